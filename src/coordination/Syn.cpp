/*
 * Lets the user edit three numbers of one sync point in a modal dialog. Synpunkt loads the
 * caller's values into members, and on showing FormShow fills in defaults for missing ones and
 * moves them into the digit fields. Each later change runs pruefen, which recomputes the shared
 * flag EinErr, and Freigaben puts that flag on the buttons. OK copies the fields back into the
 * members, and Synpunkt passes them on only if the modal result is 1. That result travels in
 * Taste, which CloseQuery hands to the dialog base.
 */
#include "coordination/Syn.h"

#include "dialogs/DigitField.h"
#include "dialogs/FormTools.h"
#include "model/SignalPrograms.h"
#include "text/StringTools.h"
#include "widgets/DisplayScaling.h"
#include "widgets/UpDown.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TFormSyn* FormSyn = nullptr;

namespace {

QLabel* synLabel(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->move(x, y);
    l->adjustSize();
    return l;
}

} // namespace

TFormSyn::TFormSyn(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormSyn"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint & ~Qt::WindowMaximizeButtonHint);

    LabelWeiterzeit = synLabel(this, "LabelWeiterzeit", QStringLiteral("Weiterzeit"), 10, 12);
    Weiter = new TDigitField(this, "MemoWeiterzeit", "UpDownWeiterzeit", QRect(120, 8, 34, 21), 0, 999, 3, true);
    Label1 = synLabel(this, "Label1", QStringLiteral("Synverzögerung"), 10, 40);
    Verz = new TDigitField(this, "MemoSynVerz", "UpDownSynVerz", QRect(120, 36, 34, 21), 0, 999, 3, true);
    LabelF1 = synLabel(this, "LabelF1", QStringLiteral("Automatische Brücke nach"), 10, 68);
    Fehl = new TDigitField(this, "MemoAnfImp", "UpDownFA", QRect(184, 64, 22, 21), 0, 9, 1, true);
    LabelF2 = synLabel(this, "LabelF2", QStringLiteral("mal fehlen"), 228, 68);
    ButtonAbbruch = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("ButtonAbbruch"), QRect(132, 100, 75, 25));
    ButtonOK = makeButton(QStringLiteral("OK"), QStringLiteral("ButtonOK"), QRect(216, 100, 75, 25));
    int breite = 300;

    if (StringTools().getIsEnglish()) {
        const float f = TDisplayScaling(this).displaySkalierungsFaktor;
        const auto rechts = [f](QWidget* w, int um) { w->move(w->x() + int(um * f), w->y()); };
        breite += int(32 * f);
        rechts(Label1, 19);
        rechts(ButtonAbbruch, 16);
        rechts(ButtonOK, 16);
        rechts(Verz->memo(), 10);
        rechts(Verz->upDown(), 10);
    }
    setClientSize(breite, 134);

    for (TDigitField* feld : {Weiter, Verz, Fehl}) {
        connect(feld, &TDigitField::changed, this, [this] { pruefen(); });
        feld->memo()->installEventFilter(this);
    }
    // The arrows always leave a number of the range; only the sync delay can still be one
    // directly before a GSP, which its text check then finds.
    for (TDigitField* feld : {Weiter, Fehl}) {
        connect(feld->upDown(), &TUpDown::changing, this, [this] {
            EinErr = false;
            Freigaben();
        });
    }
    connect(Verz->upDown(), &TUpDown::clicked, this, [this] { Freigaben(); });
    connect(ButtonOK, &QPushButton::clicked, this, &TFormSyn::ButtonOKClick);
    connect(ButtonAbbruch, &QPushButton::clicked, this, &TFormSyn::ButtonAbbruchClick);
    routeKeys();
}

// Goes through the six GSP entries and compares wert with the second before each, wrapping at the
// cycle end. With a cycle of 60, a GSP at 25 matches 24, a GSP at 1 matches both 0 and 60, and a
// first entry of 0 matches 59. Without a program nothing matches.
bool TFormSyn::istWertDirektVorGsp(int wert) const
{
    if (!aktuelleProgramm)
        return false;
    for (int i = 0; i < 6; ++i) {
        const int gsp = aktuelleProgramm->gsp[i];
        // Zero or less means an unset entry, except in the first one, which is tested whatever it
        // holds.
        if (i > 0 && gsp <= 0)
            continue;
        int davor = gsp - 1;
        if (davor < 0)
            davor += Umlaufzeit;
        if (wert == davor || (davor == 0 && wert == Umlaufzeit))
            return true;
    }
    return false;
}

// Keeps only the address of program, so the record must live as long as the dialog may check
// against it. After a cancel werte is left as it was; after OK three of its values are replaced,
// but not synpunkt.
bool TFormSyn::Synpunkt(const PD_TYP& program, int umlaufzeit, int SNr, int pWahl, bool vorgabe,
                        EditorOpeners::SynpunktWerte& werte)
{
    aktuelleProgramm = &program;
    SetUmlaufzeit(umlaufzeit);
    SetSynNr(SNr);
    SetProg(pWahl);
    SetDefault(vorgabe);
    SetWeiterzeit(werte.weiterzeit);
    SetAnforderzeit(werte.synpunkt);
    SetSynVerz(werte.syncv);
    SetFehlAnz(werte.fehla);
    if (ShowModal() != 1)
        return false;
    werte.weiterzeit = GetWeiterzeit();
    werte.syncv = GetSynVerz();
    werte.fehla = GetFehlAnz();
    return true;
}

void TFormSyn::FormShow()
{
    Taste = 2;
    EinErr = false;
    // With Default set, -1 marks the values as missing, and the tests below turn that into 30, 0
    // and 0. The bridge count is reset only with Prog 0, since the other programs show the number
    // without being able to change it.
    if (Default) {
        Weiterzeit = -1;
        SynVerz = -1;
        if (Prog == 0)
            FehlAnz = -1;
    }
    if (Weiterzeit < 0 || Anforderzeit == 0)
        Weiterzeit = 30;
    if (SynVerz < 0)
        SynVerz = 0;
    if (FehlAnz < 0)
        FehlAnz = 0;
    setWindowTitle(StringTools::substResourceString(7700, QStringLiteral("{1}"), QString::number(SNum),
                                                    QStringLiteral("{2}"), QString::number(Anforderzeit)));
    // pruefen returns at once while this is set; otherwise it could judge a mix of old and new
    // values against the new cycle time.
    m_fuellen = true;
    Verz->setMax(Umlaufzeit);
    Weiter->setValue(Weiterzeit);
    Verz->setValue(SynVerz);
    Fehl->setValue(FehlAnz);
    m_fuellen = false;
    const bool bruecke = Prog == 0;
    for (QWidget* w : {static_cast<QWidget*>(LabelF1), static_cast<QWidget*>(LabelF2),
                       static_cast<QWidget*>(Fehl->memo()), static_cast<QWidget*>(Fehl->upDown())})
        w->setEnabled(bruecke);
    Freigaben();
    Weiter->memo()->setFocus();
}

void TFormSyn::pruefen()
{
    if (m_fuellen)
        return;
    // One flag for the three entries: a valid entry in one field never hides an invalid one
    // in another.
    const int verz = Verz->value();
    // A negative number from Verz counts as an invalid entry and is caught before the GSP test.
    EinErr = Weiter->fehler() || Fehl->fehler() || verz < 0 || istWertDirektVorGsp(verz);
    Freigaben();
}

void TFormSyn::Freigaben()
{
    ButtonOK->setEnabled(!EinErr);
    ButtonAbbruch->setEnabled(!EinErr);
}

void TFormSyn::ButtonOKClick()
{
    if (EinErr)
        return;
    Taste = 1;
    Weiterzeit = Weiter->value();
    SynVerz = Verz->value();
    FehlAnz = Fehl->value();
    closeWith(Taste);
}

void TFormSyn::ButtonAbbruchClick()
{
    Taste = 2;
    closeWith(Taste);
}

// Refuses while an entry is invalid. Otherwise the modal result becomes Taste, which FormShow set
// to 2, so leaving by a way other than OK counts as a cancel.
bool TFormSyn::CloseQuery()
{
    if (EinErr)
        return false;
    setModalResult(Taste);
    return true;
}

bool TFormSyn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn
        && (watched == Weiter->memo() || watched == Verz->memo() || watched == Fehl->memo()))
        SelectAllMemos(this);
    return TSmallDialog::eventFilter(watched, event);
}
