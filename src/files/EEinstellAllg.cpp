/*
 * Builds and runs the dialog for twelve on/off program options and the default cycle time in
 * seconds. A table made in the constructor ties each of the twelve check boxes to its global
 * setting and its default; showing, OK and "Löschen" all walk that table. Edits stay in the
 * controls until OK writes them, so cancelling has nothing to undo. The cycle time is checked
 * whenever its text changes, and the result in EinErr decides whether the buttons can be pressed
 * and whether the window may close.
 */
#include "files/EEinstellAllg.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "widgets/DisplayScaling.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "common/InputChecks.h"
#include "dialogs/SmallDialog.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"
#include "platform/SettingsLocation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TEinstellAllg* EinstellAllg = nullptr;

namespace {

using namespace MsgBoxAnswer;

} // namespace

using namespace EinstellControls;

TEinstellAllg::TEinstellAllg(QWidget* parent)
    : TEinstellFenster(EditorOpeners::FEinstellAllg, parent)
{
    setObjectName(QStringLiteral("EinstellAllg"));
    setWindowTitle(QStringLiteral("Allgemeine Einstellungen"));
    setClientSize(664, 296);

    GroupBoxAllgemein = groupBox(this, "GroupBoxAllgemein", QStringLiteral("Allgemein"), QRect(8, 8, 340, 96));
    CBAutoUeberProg = checkBox(GroupBoxAllgemein, "CBAutoUeberProg",
                               QStringLiteral("Automatische Abfrage Überprogrammierung"), 22, 320);
    CBAutoBerechnen = checkBox(GroupBoxAllgemein, "CBAutoBerechnen",
                               QStringLiteral("Automatische Abfrage Berechnung Fahrzeuglängen"), 46, 320);
    CBAutoUmlauf = checkBox(GroupBoxAllgemein, "CBAutoUmlauf", QStringLiteral("Automatische Abfrage Ermittlung Umlaufzeit"),
                            70, 320);

    GroupBoxEditoren = groupBox(this, "GroupBoxEditoren", QStringLiteral("Optionen Editoren"), QRect(356, 8, 300, 124));
    Label13 = new QLabel(QStringLiteral("Vorgabe Umlaufzeit"), GroupBoxEditoren);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setGeometry(12, 24, 110, 14);
    MemoUmlauf = new QPlainTextEdit(GroupBoxEditoren);
    MemoUmlauf->setObjectName(QStringLiteral("MemoUmlauf"));
    MemoUmlauf->setGeometry(126, 20, 34, 21);
    MakeOneLineMemo(MemoUmlauf, 3, true);
    UpDownUmlauf = new TUpDown(GroupBoxEditoren);
    UpDownUmlauf->setObjectName(QStringLiteral("UpDownUmlauf"));
    UpDownUmlauf->setGeometry(160, 20, 16, 21);
    UpDownUmlauf->setAssociate(MemoUmlauf);
    UpDownUmlauf->setMin(1);
    // The arrows get the same range as the text checks, 1 to 999; changing one without the other
    // would let a stepped number be refused.
    UpDownUmlauf->setMax(MaxUmlauf());
    UpDownUmlauf->setWrap(true);
    Label14 = new QLabel(QStringLiteral("Sekunden"), GroupBoxEditoren);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setGeometry(184, 24, 60, 14);
    CBAutoFuell = checkBox(GroupBoxEditoren, "CBAutoFuell", QStringLiteral("Automatisch füllen"), 50, 280);
    CBGrpFliessend = checkBox(GroupBoxEditoren, "CBGrpFliessend", QStringLiteral("Gruppen fließend zeichnen"), 74, 280);
    CBAutoEin = checkBox(GroupBoxEditoren, "CBAutoEin", QStringLiteral("Nur bei Fehler automatisch einblenden"), 98, 280);

    GroupBoxFortgeschritten = groupBox(this, "GroupBoxFortgeschritten", QStringLiteral("Fortgeschrittenen Modus"),
                                       QRect(8, 112, 340, 142));
    CBFProgPlanung = checkBox(GroupBoxFortgeschritten, "CBFProgPlanung", QStringLiteral("Programmplanung"), 22, 320);
    CBFSenden = checkBox(GroupBoxFortgeschritten, "CBFSenden", QStringLiteral("Daten senden"), 46, 320);
    CBFSpeichern = checkBox(GroupBoxFortgeschritten, "CBFSpeichern", QStringLiteral("Daten speichern"), 70, 320);
    CBFPruefung = checkBox(GroupBoxFortgeschritten, "CBFPruefung",
                           QStringLiteral("Prüfung nicht feindlicher Fußgänger"), 94, 320);
    CBFPruefungRotGelb = checkBox(GroupBoxFortgeschritten, "CBFPruefungRotGelb",
                                  QStringLiteral("Prüfung Rotgelb / Gelbzeit kleiner Zwischenzeit"), 118, 320);

    GroupBoxProgrammfehlerpruefung = groupBox(this, "GroupBoxProgrammfehlerpruefung",
                                              QStringLiteral("Optionen Programmfehlerprüfung"), QRect(356, 140, 300, 50));
    CBAutoOeffnen = checkBox(GroupBoxProgrammfehlerpruefung, "CBAutoOeffnen",
                             QStringLiteral("Editoren automatisch öffnen im Fehlerfall"), 22, 280);

    ButtonClear = button(this, "ButtonClear", QStringLiteral("Löschen"), 419, 263);
    ButtonAbbruch = button(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), 500, 263);
    ButtonOk = button(this, "ButtonOk", QStringLiteral("Ok"), 581, 263);

    // In the order OK stores them, each with the state "Löschen" restores: its default.
    m_options = {
        {CBAutoUeberProg, &AbfrageUeberProg, false}, {CBAutoBerechnen, &AbfrageBerechnen, false},
        {CBAutoUmlauf, &AutoUmlauf, true},          {CBAutoFuell, &AutoFuell, true},
        {CBGrpFliessend, &GrpFliessend, true},      {CBAutoEin, &AutoEin, true},
        {CBFProgPlanung, &FProgPlanung, false},     {CBFSpeichern, &FSpeichern, false},
        {CBFSenden, &FSenden, false},               {CBFPruefung, &FPruefung, false},
        {CBFPruefungRotGelb, &FPruefungRotGelb, false}, {CBAutoOeffnen, &AutoOeffnen, true},
    };

    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    // Connected only here because the handler ends in SetFreigaben, which uses the three buttons;
    // they must exist before a text change can reach it.
    connect(MemoUmlauf, &QPlainTextEdit::textChanged, this, [this] { MemoUmlaufChange(); });
    connect(UpDownUmlauf, &TUpDown::changing, this, [this] { UpDownUmlaufChanging(); });
    // Both a click and the space bar end in this signal, after the box toggled.
    connect(CBAutoOeffnen, &QCheckBox::clicked, this, [this] { CBAutoOeffnenClicked(); });
    // The enabling is refreshed on entry because the arrows' state also depends on the field
    // having the focus.
    onEnter(MemoUmlauf, [this] {
        SelectAllMemos(this);
        SetFreigaben();
    });
    onExit(MemoUmlauf, [this](QWidget* newFocus) { MemoUmlaufExit(newFocus); });

    // Must follow the geometry set above, since it adds to the positions and sizes it finds; a
    // second run would widen and shift everything again.
    FormCreate();
    routeKeys();
}

// Adjusts the layout for English only; for other languages the constructor's geometry stays.
void TEinstellAllg::FormCreate()
{
    if (!StringTools().getIsEnglish())
        return;
    const float f = TDisplayScaling(this).displaySkalierungsFaktor;
    // Only the amount is scaled, not the value it is added to, and the sum is cut to a whole
    // pixel: at a factor of 1.5, plus(100, 13) reaches 119.5 and gives 119.
    const auto plus = [f](int value, int amount) { return int(float(value) + float(amount) * f); };
    const auto widen = [&](QWidget* w, int amount) { w->resize(plus(w->width(), amount), w->height()); };
    const auto shift = [&](QWidget* w, int amount) { w->move(plus(w->x(), amount), w->y()); };
    setClientSize(plus(width(), 13), height());
    widen(GroupBoxAllgemein, 14);
    widen(CBAutoUmlauf, 63);
    shift(GroupBoxEditoren, 13);
    shift(Label14, 15);
    shift(MemoUmlauf, 14);
    shift(UpDownUmlauf, 14);
    widen(GroupBoxFortgeschritten, 14);
    for (QWidget* b : {ButtonClear, ButtonAbbruch, ButtonOk})
        shift(b, 13);
    shift(GroupBoxProgrammfehlerpruefung, 13);
    widen(CBAutoOeffnen, 23);
}

// Reloads the controls from the settings at every showing, so edits dropped by an earlier
// "Abbrechen" do not reappear.
void TEinstellAllg::FormShow()
{
    Meldung = LoadStr(3400);
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    OkAb = false;
    showEntry();
    // Any value but 0 ticks the box, while OK writes back only 0 or 1, so a stored 2 becomes 1.
    for (const Option& o : m_options)
        o.box->setChecked(*o.variable != 0);
    UpDownUmlauf->setMax(MaxUmlauf());
    // A stored value outside the range shows as invalid at once.
    SetMemoText(MemoUmlauf, QString::number(DefUmlauf));
    // Called directly so that EinErr is set afresh even if writing the text signals no change.
    MemoUmlaufChange();
    CBAutoUeberProg->setFocus();
    SimTABST();
}

// A negative result of the check marks the entry as wrong. An accepted number lifts the mark
// again, so the buttons follow the typing.
void TEinstellAllg::MemoUmlaufChange()
{
    EinErr = NurZiffernOM(MemoText(MemoUmlauf), 1, MaxUmlauf()) < 0;
    SetFreigaben();
}

// Holds the focus in the field while its number is wrong. Moving to the arrows is let through,
// because they can correct the number, and so is losing the focus in a window that is no longer
// visible.
void TEinstellAllg::MemoUmlaufExit(QWidget* newFocus)
{
    SetFreigaben();
    if (newFocus == UpDownUmlauf || !isVisible())
        return;
    if (NurZiffern(MemoText(MemoUmlauf), 1, MaxUmlauf()) < 0)
        MemoUmlauf->setFocus();
}

// Stepping with the arrows replaces a wrong entry by a number within their range, so the error is
// lifted here. EinErr must be cleared before SetFreigaben, which reads it.
void TEinstellAllg::UpDownUmlaufChanging()
{
    UpDownUmlauf->setMax(MaxUmlauf());
    UpDownUmlauf->setFocus();
    EinErr = false;
    SetFreigaben();
}

// Locks "Abbrechen" as well as OK and "Löschen" while the cycle time is wrong; FormCloseQuery
// refuses the other ways of closing under the same condition.
void TEinstellAllg::SetFreigaben()
{
    for (QPushButton* b : {ButtonClear, ButtonAbbruch, ButtonOk})
        b->setEnabled(!EinErr);
    // A wrong value can still be stepped right with the arrows while it is being typed.
    UpDownUmlauf->setEnabled(!EinErr || MemoUmlauf->hasFocus());
}

// Asks only when the box was just unticked; ticking it needs no confirmation.
void TEinstellAllg::CBAutoOeffnenClicked()
{
    if (CBAutoOeffnen->isChecked())
        return;
    // Any answer but yes ticks the box again. This does not ask twice, because setChecked does not
    // emit the clicked signal.
    if (TMsgBox::ShowMessageBox(Meldung, LoadStr(3401), MbYesNo | MbIconWarning) != Ja)
        CBAutoOeffnen->setChecked(true);
}

void TEinstellAllg::ButtonOkClick()
{
    SettingsLocation::userSavedSettings();
    for (const Option& o : m_options)
        *o.variable = o.box->isChecked() ? 1 : 0;
    // The text can be converted unchecked here, since the OK button is disabled while EinErr is
    // set.
    DefUmlauf = GetInt(MemoText(MemoUmlauf));
    // Set before closeForm, because closing runs through FormCloseQuery and the mark must already
    // be there.
    OkAb = true;
    closeForm();
}

void TEinstellAllg::ButtonAbbruchClick()
{
    OkAb = true;
    closeForm();
}

// Resets the controls only; the settings keep their values until OK, so "Abbrechen" still discards
// the reset.
void TEinstellAllg::ButtonClearClick()
{
    if (FrageClear() != Ja)
        return;
    // Setting the boxes from code emits no clicked signal, so the question of CBAutoOeffnenClicked
    // does not appear.
    for (const Option& o : m_options)
        o.box->setChecked(o.cleared);
    // The change of text runs MemoUmlaufChange, which accepts 120 as lying within 1 to 999.
    MemoUmlauf->setPlainText(QStringLiteral("120"));
    CBAutoUeberProg->setFocus();
}

void TEinstellAllg::FormCloseQuery(bool& CanClose)
{
    if (EinErr) {
        // The cycle time must be put right first.
        CanClose = false;
        // The window stays open, so a mark left by OK or "Abbrechen" must not carry over to the
        // next attempt to close.
        OkAb = false;
        return;
    }
    TEditorForm::FormCloseQuery(CanClose);
}
