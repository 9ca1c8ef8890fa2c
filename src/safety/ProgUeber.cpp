/*
 * Lets the user choose the program and cycle second that follow an all-red phase, and how long
 * that phase lasts. FormShow fills the controls from AD and zeroes stored values that are out of
 * range; ticking the box or picking another program refills them from PD and ZWI. Field changes go
 * through pruefeEingaben to SetFreigaben, which locks the buttons while EinErr is set, and OK
 * writes the result to AD. Program numbers are 1 to 12 in AD and in the list texts, while PIndex,
 * PD, ZWI and ProgDa count from 0.
 */
#include "ProgUeber.h"

#include "checks/DataSetChecks.h"
#include "common/AppGlobals.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FormTools.h"
#include "functions/FunktionsWidgets.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

TFormProgUeber* FormProgUeber = nullptr;

namespace {

constexpr int kProgrammText = 12699; // + program number 1..12
// Follows directly on the text of program 12 (12699 + 12 = 12711), so a search running to 13 would
// take the deactivated entry for a program.
constexpr int kDeaktiviert = 12712;

} // namespace

TFormProgUeber::TFormProgUeber(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormProgUeber"));
    setWindowTitle(QStringLiteral("Bitte wählen"));
    setClientSize(330, 176);

    GroupBox1 = new QGroupBox(QStringLiteral("Optionen Überprogrammierung bei laufender Anlage"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 6, 314, 124);
    CheckBoxAktiv = new QCheckBox(QStringLiteral("Funktion aktiv"), GroupBox1);
    CheckBoxAktiv->setObjectName(QStringLiteral("CheckBoxAktiv"));
    CheckBoxAktiv->setGeometry(12, 22, 140, 18);
    Label2 = FunktionsWidgets::label(GroupBox1, "Label2", QStringLiteral("Weiter mit:"), 12, 54);
    ComboBoxProg = new QComboBox(GroupBox1);
    ComboBoxProg->setObjectName(QStringLiteral("ComboBoxProg"));
    ComboBoxProg->setGeometry(84, 51, 110, 21);
    Label1 = FunktionsWidgets::label(GroupBox1, "Label1", QStringLiteral("in Sekunde"), 196, 54);
    // The upper limit of 0 is only a start; setSekundeGrenze replaces it once a program's cycle
    // time is known.
    Sekunde = new TDigitField(GroupBox1, "MemoSekunde", "UpDownSekunde", QRect(262, 51, 30, 21), 0, 0, 3);
    Label3 = FunktionsWidgets::label(GroupBox1, "Label3", QStringLiteral("Allrotzeit:"), 12, 90);
    Allrot = new TDigitField(GroupBox1, "MemoAllrot", "UpDownAllrot", QRect(84, 87, 24, 21), 0, 99, 2);
    Label4 = FunktionsWidgets::label(GroupBox1, "Label4", QStringLiteral("Sekunden"), 132, 90);
    for (TDigitField* f : {Sekunde, Allrot}) {
        SetMemoText(f->memo(), QStringLiteral("0"));
        f->memo()->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    }
    ButtonCancel = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("ButtonCancel"), QRect(8, 142, 90, 25));
    ButtonOk = makeButton(QStringLiteral("OK"), QStringLiteral("ButtonOk"), QRect(232, 142, 90, 25));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);

    // The English texts are wider.
    if (StringTools().getIsEnglish()) {
        Label1->setGeometry(Label1->geometry().adjusted(14, 0, 20, 0));
        Label3->setGeometry(Label3->geometry().adjusted(-58, 0, -45, 0));
        Label4->resize(Label4->width() + 11, Label4->height());
        ComboBoxProg->move(ComboBoxProg->x() + 26, ComboBoxProg->y());
        for (QWidget* w : {static_cast<QWidget*>(Sekunde->memo()), static_cast<QWidget*>(Sekunde->upDown()),
                           static_cast<QWidget*>(Allrot->memo()), static_cast<QWidget*>(Allrot->upDown())})
            w->move(w->x() + 6, w->y());
    }

    // Connected only after both fields hold their starting 0, so that filling them does not run
    // the checks on a half-built window.
    connect(CheckBoxAktiv, &QCheckBox::clicked, this, &TFormProgUeber::CheckBoxAktivClick);
    connect(ComboBoxProg, &QComboBox::activated, this, &TFormProgUeber::ComboBoxProgChange);
    connect(Sekunde, &TDigitField::changed, this, &TFormProgUeber::pruefeEingaben);
    connect(Allrot, &TDigitField::changed, this, &TFormProgUeber::pruefeEingaben);
    for (TDigitField* f : {Sekunde, Allrot}) {
        // An arrow click starts from a clean state; the field's new text is checked again.
        connect(f->upDown(), &TUpDown::changing, this, [this] {
            EinErr = false;
            SetFreigaben();
        });
    }
    connect(ButtonOk, &QPushButton::clicked, this, &TFormProgUeber::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormProgUeber::ButtonCancelClick);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        // The list is disabled again if the box was unticked within the 100 ms, and then the focus
        // goes to the box instead.
        if (ComboBoxProg->isEnabled() && ComboBoxProg->isVisible())
            ComboBoxProg->setFocus();
        else
            CheckBoxAktiv->setFocus();
    });
    routeKeys();
}

void TFormProgUeber::FormShow()
{
    EditorOpeners::setOpen(EditorOpeners::FProgUeber, true);
    EinErr = false;
    // One value out of range discards all four: a stored second of 1000 also clears a valid
    // program 3, and the box then comes up unticked.
    if (AD.AllrotProg > 14 || AD.AllrotSekunde > 999 || AD.AllrotDauer > 99) {
        AD.AllrotFunkt = 0;
        AD.AllrotProg = 0;
        AD.AllrotSekunde = 0;
        AD.AllrotDauer = 0;
    }
    // setChecked does not emit clicked, so CheckBoxAktivClick stays out of this and cannot replace
    // stored values with defaults.
    CheckBoxAktiv->setChecked(AD.AllrotFunkt != 0);
    if (CheckBoxAktiv->isChecked()) {
        if (TestALLROTDat())
            VorhandeneDaten();
        else
            DefaultDaten();
    } else {
        NullDaten();
    }
    pruefeEingaben();
    CheckBoxAktiv->setFocus();
    // A timer still pending from an earlier tick would otherwise pull the focus away from the box.
    Timer1->stop();
}

void TFormProgUeber::FormHide()
{
    Timer1->stop();
    if (!Ende)
        EditorOpeners::setOpen(EditorOpeners::FProgUeber, false);
}

// An entry error keeps the window open, for Cancel as well as for OK.
bool TFormProgUeber::CloseQuery() { return !EinErr; }

void TFormProgUeber::FormKeyDown(int& key, QWidget*) { HelpF1(key); }

bool TFormProgUeber::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == Sekunde->memo() || watched == Allrot->memo()))
        SelectAllMemos(this);
    return TSmallDialog::eventFilter(watched, event);
}

// Searches by text because the list position is not the program number. The deactivated entry
// matches none of the twelve texts and gives 0, which is what OK stores as the program when the
// function is off.
int TFormProgUeber::programmNummer(const QString& text)
{
    for (int n = 1; n <= 12; ++n) {
        if (text == LoadStr(kProgrammText + n))
            return n;
    }
    return 0;
}

int TFormProgUeber::groessteZwischenzeit(int p)
{
    int groesste = 0;
    for (const auto& zeile : ZWI[p])
        for (int32_t wert : zeile)
            groesste = std::max(groesste, int(GetZwiZeit(wert)));
    return groesste;
}

// Programs without data are left out, so positions shift: with only programs 1 and 4 present,
// position 1 is program 4.
void TFormProgUeber::SetItems()
{
    ComboBoxProg->clear();
    for (int n = 1; n <= 12; ++n) {
        if (AD.ProgDa[n - 1])
            ComboBoxProg->addItem(LoadStr(kProgrammText + n));
    }
}

// Selects program p, or the first one listed when p is outside 1 to 12 or has no data;
// DefaultDaten passes 0 for just that. An empty list is left without a selection.
void TFormProgUeber::SetComboBoxAkt(int p)
{
    SetItems();
    const int index = p >= 1 && p <= 12 ? ComboBoxProg->findText(LoadStr(kProgrammText + p)) : -1;
    ComboBoxProg->setCurrentIndex(index >= 0 ? index : (ComboBoxProg->count() > 0 ? 0 : -1));
    ComboBoxProg->setEnabled(true);
}

void TFormProgUeber::NullDaten()
{
    ComboBoxProg->clear();
    ComboBoxProg->addItem(LoadStr(kDeaktiviert));
    ComboBoxProg->setCurrentIndex(0);
    ComboBoxProg->setEnabled(false);
    Sekunde->setValue(0);
    Allrot->setValue(0);
}

void TFormProgUeber::setSekundeGrenze()
{
    // Seconds count from 0, so a cycle of 60 allows 0 to 59. A limit of 0 makes SetFreigaben lock
    // the field.
    Sekunde->setMax(Umlaufzeit > 0 ? Umlaufzeit - 1 : 0);
}

// Proposes values for the selected program and overwrites whatever was entered before. The limit
// is set before the second, so that GSP is entered under this program's range and not the previous
// one's.
void TFormProgUeber::ProgDaten()
{
    const int n = programmNummer(ComboBoxProg->currentText());
    // A text that names no program leaves PIndex at the program used last.
    if (n > 0)
        PIndex = n - 1;
    GSP = PD[PIndex].gsp[0];
    Umlaufzeit = PD[PIndex].umlaufzeit;
    GrZwischenzeit = groessteZwischenzeit(PIndex);
    setSekundeGrenze();
    Sekunde->setValue(GSP);
    // A program without any intergreen time gets the longest all-red time, 99; otherwise the
    // largest one is proposed, such as 7 for entries of 4, 5 and 7.
    Allrot->setValue(GrZwischenzeit == 0 ? 99 : GrZwischenzeit);
}

void TFormProgUeber::DefaultDaten()
{
    SetComboBoxAkt(0);
    ProgDaten();
}

// Shows the stored choice, adjusted to the program actually selected, which is the first one
// listed if the stored program no longer has data.
void TFormProgUeber::VorhandeneDaten()
{
    PNummer = AD.AllrotProg;
    SetComboBoxAkt(PNummer);
    const int n = programmNummer(ComboBoxProg->currentText());
    if (n > 0)
        PIndex = n - 1;
    Umlaufzeit = PD[PIndex].umlaufzeit;
    setSekundeGrenze();
    // With a cycle of 60 a stored 59 is kept, while 60 is replaced by the program's gsp[0].
    if (AD.AllrotSekunde < Umlaufzeit)
        Sekunde->setValue(AD.AllrotSekunde);
    else
        SetMemoText(Sekunde->memo(), QString::number(PD[PIndex].gsp[0]));
    // The stored time is raised to the largest intergreen time if shorter: 5 stored against 8
    // gives 8. Unlike in ProgDaten, a largest time of 0 does not lead to 99 here.
    Allrot->setValue(std::max(int(AD.AllrotDauer), groessteZwischenzeit(PIndex)));
}

void TFormProgUeber::ComboBoxProgChange()
{
    ProgDaten();
    SetFreigaben();
}

void TFormProgUeber::CheckBoxAktivClick()
{
    if (CheckBoxAktiv->isChecked()) {
        DefaultDaten();
        Timer1->start();
    } else {
        NullDaten();
    }
    pruefeEingaben();
}

void TFormProgUeber::pruefeEingaben()
{
    EinErr = Sekunde->fehler() || Allrot->fehler();
    SetFreigaben();
}

void TFormProgUeber::SetFreigaben()
{
    const bool an = CheckBoxAktiv->isChecked();
    for (QLabel* l : {Label1, Label2, Label3, Label4})
        l->setEnabled(an);
    ButtonCancel->setEnabled(!EinErr);
    ButtonOk->setEnabled(!EinErr);
    // The text fields stay open during an entry error so that it can be corrected; only the arrows
    // and the two buttons are locked.
    Sekunde->memo()->setEnabled(an && Sekunde->max() > 0);
    Sekunde->upDown()->setEnabled(an && Sekunde->max() > 0 && !EinErr);
    Allrot->memo()->setEnabled(an);
    Allrot->upDown()->setEnabled(an && !EinErr);
}

void TFormProgUeber::ButtonOkClick()
{
    if (EinErr)
        return;
    AD.AllrotFunkt = CheckBoxAktiv->isChecked() ? 1 : 0;
    // Must be read from the text, since the list position skips programs without data.
    AD.AllrotProg = programmNummer(ComboBoxProg->currentText());
    AD.AllrotSekunde = std::max(Sekunde->value(), 0);
    AD.AllrotDauer = std::max(Allrot->value(), 0);
    closeWith(1);
}

void TFormProgUeber::ButtonCancelClick() { closeWith(2); }
