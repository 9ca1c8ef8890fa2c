/*
 * Edits the stored list Zu12 through twelve number fields and prints it. FormShow refreshes the
 * limits, loads the list into the fields and records in WarOK whether the stored list is valid.
 * Typing changes the fields alone; ButtonOkClick checks them and writes them back. EinErr and
 * WarOK together decide in SetFreigaben which buttons work and in FormCloseQuery whether the
 * window may close. GLimit and AGruppen must be current before groups are counted, so the public
 * checks fetch them anew.
 */
#include "inputs/Zu12.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DigitField.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/SmallDialog.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/OutputRecords.h"
#include "printing/PrintTools.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/UpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

TFormZu12* FormZu12 = nullptr;

namespace {

// Where the entry field of each output position stands, in design pixels.
constexpr int kZu12Left[TFormZu12::kPositionen] = {92, 92, 328, 328, 92, 92, 328, 328, 580, 580, 580, 580};
constexpr int kZu12Top[TFormZu12::kPositionen] = {78, 102, 78, 102, 190, 214, 190, 214, 78, 102, 190, 214};
// Index of the first slave position: 0 to 7 are the master's outputs, 8 to 11 the slave's.
constexpr int kSlaveErste = 8;

QGroupBox* zu12Rahmen(QWidget* parent, const QString& caption, const QRect& geometry, const char* colour)
{
    auto* box = new QGroupBox(caption, parent);
    box->setGeometry(geometry);
    QString style = QStringLiteral("QGroupBox { font-weight: bold; }");
    if (colour)
        style += QStringLiteral(" QGroupBox::title { color: %1; }").arg(QLatin1String(colour));
    box->setStyleSheet(style);
    return box;
}

void zu12Text(QWidget* parent, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
}

} // namespace

TFormZu12::TFormZu12() : TEditorForm(EditorOpeners::FZu12)
{
    setWindowTitle(QStringLiteral("Gruppen-Zuordnungsliste KSL 12"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(748, 293);

    // The two outer frames are siblings of the slot boxes and entry fields, not their parents, so
    // they go to the bottom of the stack and cover none of them.
    zu12Rahmen(this, QStringLiteral("Zuordnung Master"), QRect(16, 8, 480, 250), nullptr)->lower();
    zu12Rahmen(this, QStringLiteral("Zuordnung Slave"), QRect(504, 8, 237, 250), nullptr)->lower();
    const struct {
        int x, y, nummer;
        const char* colour;
    } steckplaetze[] = {{24, 32, 1, "blue"}, {260, 32, 2, "blue"}, {24, 144, 3, "blue"}, {260, 144, 4, "blue"},
                        {512, 32, 1, "red"}, {512, 144, 2, "red"}};
    for (const auto& s : steckplaetze) {
        auto* box = zu12Rahmen(this, QStringLiteral("Steckplatz %1").arg(s.nummer), QRect(s.x, s.y, 229, 97), s.colour);
        zu12Text(box, QStringLiteral("Ausgang"), 8, 22);
        zu12Text(box, QStringLiteral("Gruppe"), 68, 22);
        zu12Text(box, QStringLiteral("1"), 28, 48);
        zu12Text(box, QStringLiteral("2"), 28, 72);
    }

    const TDisplayScaling scaling(this);
    const float f = scaling.displaySkalierungsFaktor;
    for (int i = 0; i < kPositionen; ++i) {
        // Object names count from 1, so index 0 becomes Memo1, UpDown1 and LabelGrpBez1.
        const QByteArray n = QByteArray::number(i + 1);
        const int x = int(kZu12Left[i] * f);
        const int y = int(kZu12Top[i] * f);
        PFeld[i] = new TDigitField(this, ("Memo" + n).constData(), ("UpDown" + n).constData(), QRect(x, y, 26, 19), 0,
                                   12, 2);
        MakeOneLineMemo(PFeld[i]->memo(), 2, true);
        PFeld[i]->upDown()->setGeometry(x + 26, y, 15, 19);
        PFeld[i]->upDown()->setPosition(1);
        PLabel[i] = new QLabel(this);
        PLabel[i]->setObjectName(QString::fromLatin1("LabelGrpBez" + n));
        PLabel[i]->setTextFormat(Qt::PlainText);
        PLabel[i]->setGeometry(x + 47, y, 100, 19);
        connect(PFeld[i], &TDigitField::changed, this, [this] { feldGeaendert(); });
        onEnter(PFeld[i]->memo(), [this] { SelectAllMemos(this); });
        // A step of the arrows lifts the error lock at once; feldGeaendert works it out again over
        // all fields when the field reports its change.
        connect(PFeld[i]->upDown(), &TUpDown::changing, this, [this] {
            EinErr = false;
            SetFreigaben();
        });
    }

    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(506, 264, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(586, 264, 75, 25));
    ButtonOK = editorButton(this, "ButtonOK", QStringLiteral("OK"), QRect(666, 264, 75, 25));
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys();
}

void TFormZu12::SetAGruppen()
{
    const Zu12Umfang umfang = Zu12Grenzen();
    GLimit = umfang.positionen;
    AGruppen = umfang.gruppen;
}

int TFormZu12::feldGruppe(int p) const { return PFeld[p]->value(); }

// All twelve positions are collected, but the limits passed on decide how many of them count.
// CheckDoppelt sets nurDoppelte to look for repeated groups alone, while CheckZuord12 asks for the
// full check.
bool TFormZu12::zaehleGruppen(int Quelle, bool nurDoppelte)
{
    int32_t liste[kPositionen] = {};
    for (int p = 0; p < kPositionen; ++p)
        liste[p] = Quelle == 1 ? feldGruppe(p) : Quelle == 2 ? Zu12[p] : 0;
    return Zu12JedeGruppeEinmal(liste, GLimit, AGruppen, nurDoppelte);
}

bool TFormZu12::CheckZuord12(int Quelle)
{
    SetAGruppen();
    return zaehleGruppen(Quelle, false);
}

// Uses the limits of the last SetAGruppen call, which FormShow has made before OK can be pressed.
bool TFormZu12::CheckDoppelt() { return zaehleGruppen(1, true); }

bool TFormZu12::Check1Zu1()
{
    SetAGruppen();
    return Zu12EinsZuEins();
}

// Fields count groups from 1 and the name lookup from 0, so group 5 asks for index 4 and an entry
// of 0 asks for -1.
void TFormZu12::SetGrpBez()
{
    for (int i = 0; i < kPositionen; ++i)
        PLabel[i]->setText(GetGrpBezKlammer(feldGruppe(i) - 1));
}

// Cancel needs a valid stored list as well, because leaving through it would keep that list as it
// is.
void TFormZu12::SetFreigaben()
{
    ButtonOK->setEnabled(!EinErr);
    ButtonAbbruch->setEnabled(!EinErr && WarOK);
    ButtonClear->setEnabled(!EinErr);
}

void TFormZu12::feldGeaendert()
{
    // Any field in error blocks storing, not only the last one changed: its text is no
    // group and must not reach the list.
    EinErr = TEditorForm::EinErr();
    if (InitWar && !EinErr)
        SetGrpBez();
    SetFreigaben();
}

// The order matters: the limits come before the check of the stored list, and the fields are
// filled before EinErr is read from them, since setting a value can itself run feldGeaendert.
// WarOK must be known before SetFreigaben decides on the Cancel button.
void TFormZu12::FormShow()
{
    EinErr = false;
    if (IMainWindowServices* services = mainWindowServices())
        services->SetECStatus();
    SetAGruppen();
    setWindowTitle(StringTools::substResourceString(8800, QStringLiteral("{1}"), QString::number(AGruppen)));
    const bool slave = AGD.ATyp == ATypKSL12MasterSlave;
    // Slave fields stay visible without a slave but take no input.
    for (int i = kSlaveErste; i < kPositionen; ++i) {
        PFeld[i]->memo()->setEnabled(slave);
        PFeld[i]->upDown()->setEnabled(slave);
    }
    for (int i = 0; i < kPositionen; ++i)
        PFeld[i]->setValue(Zu12[i]);
    WarOK = CheckZuord12(2);
    EinErr = TEditorForm::EinErr();
    SetGrpBez();
    SetFreigaben();
    PFeld[0]->memo()->setFocus();
}

// After a yes, fills the fields with the 1:1 list, position 0 with group 1 up to position 11 with
// group 12. Zu12 itself stays unchanged until OK.
void TFormZu12::ButtonClearClick()
{
    if (TMsgBox::ShowMessageBox(8803, 1006, MbYesNo | MbIconInformation | MbDefButton2) != MsgBoxAnswer::Ja)
        return;
    for (int i = 0; i < kPositionen; ++i)
        PFeld[i]->setValue(i + 1);
    EinErr = false;
    SetGrpBez();
    SetFreigaben();
}

// Duplicates are tested first so that they get their own message; the full check then catches what
// is left, such as an active group without an output. Nothing is written unless both pass.
void TFormZu12::ButtonOkClick()
{
    if (!CheckDoppelt()) {
        TMsgBox::ShowMessageBox(8801, 1004, MbOk | MbIconError);
        return;
    }
    if (!CheckZuord12(1)) {
        TMsgBox::ShowMessageBox(8802, 1004, MbOk | MbIconError);
        return;
    }
    for (int i = 0; i < kPositionen; ++i)
        Zu12[i] = feldGruppe(i);
    // Must be set before closing, because FormCloseQuery refuses while WarOK is false.
    WarOK = true;
    closeByButton();
}

void TFormZu12::ButtonAbbruchClick() { closeByButton(); }

void TFormZu12::FormCloseQuery(bool& CanClose)
{
    // An invalid stored list may be left only through an OK that mends it.
    if (EinErr || !WarOK) {
        CanClose = false;
        // Takes back the mark of a button close, so that it does not outlast the refused attempt.
        OkAb = false;
        return;
    }
    TEditorForm::FormCloseQuery(CanClose);
}

// Prints Kopieen copies of one page each, with a page break between copies but none after the
// last. L, 2 % of the page height, is the line step.
void TFormZu12::Drucken(IPrinter& P)
{
    const QString headline = LoadStr(8804);
    const int L = frac(P.pageHeight(), 0.02);
    auto zeile = [](int platz, int ausgang, int gruppe) {
        QString text = StringTools::substResourceString(8806, QStringLiteral("{1}"), QString::number(platz),
                                                        QStringLiteral("{2}"), QString::number(ausgang));
        return StringTools::substString(text, QStringLiteral("{3}"), IntToS2_0(gruppe), QStringLiteral("{4}"),
                                        GetGrpBezKlammer12(gruppe - 1));
    };
    for (int K = 0; K < Kopieen; ++K) {
        int PRand = 0;
        int PStartX = 0;
        int PStartY = 0;
        MaskeDrucken(P, Rechteck1, headline, PRand, PStartX, PStartY);
        // MaskeDrucken has put its own values into these variables; the list starts at its own
        // left edge and height instead.
        PRand = frac(P.pageWidth(), 0.29);
        PStartY = frac(P.pageHeight(), 0.13);
        CanvasFont font = P.canvas().font();
        font.name = QStringLiteral("Courier New");
        font.size = 10;
        // Prints a bold heading, returns to the normal font for the lines that follow, and moves
        // down two line steps.
        auto fett = [&](const QString& text) {
            font.bold = true;
            P.canvas().setFont(font);
            P.canvas().textOut(PRand, PStartY, text);
            font.bold = false;
            P.canvas().setFont(font);
            PStartY += 2 * L;
        };
        fett(LoadStr(8805));
        for (int j = 0; j < 8; ++j) {
            // Two outputs share a slot: j = 5 gives slot 5 / 2 + 1 = 3 and output 5 % 2 + 1 = 2.
            P.canvas().textOut(PRand, PStartY, zeile(j / 2 + 1, j % 2 + 1, Zu12[j]));
            PStartY += L;
        }
        if (AGD.ATyp == ATypKSL12MasterSlave) {
            PStartY += 3 * L;
            fett(LoadStr(8807));
            for (int k = 0; k < 4; ++k) {
                // Slot numbers start again at 1 for the slave: k = 3 is slot 2, output 2, read
                // from Zu12[11].
                P.canvas().textOut(PRand, PStartY, zeile(k / 2 + 1, k % 2 + 1, Zu12[kSlaveErste + k]));
                PStartY += L;
            }
        }
        SeitenEnde(P, 1, 1, DirDaten);
        if (K < Kopieen - 1)
            P.newPage();
    }
}
