/*
 * Enters one re-routing: a source group and output, and the target group and output or "off".
 * FormShow fills the fields from the presets GV, AV, GN and AN; each change of a group number runs
 * through gruppeGeaendert, each choice in an output list through the handlers in the constructor,
 * and both end in EnableButtonOk. The data set is untouched until speichern checks the input,
 * clears the entry that was opened, writes the new one and has the list window rebuild itself.
 * EinErr, set when either group field holds a bad number, locks the buttons and closing; OkAb
 * tells CloseQuery that the user has already decided.
 */
#include "inputs/Verschieben2.h"

#include "common/MessageHook.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "inputs/Verschieben1.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/OutputRecords.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TFormVerschieben2* FormVerschieben2 = nullptr;

namespace {

constexpr int kBitteWaehlen = 8406;
// Follows the four lamp outputs 0 to 3 and is stored as AusZiel, where the list and the printout
// read 4 as switched off.
constexpr int kAusgangAus = 4;

QLabel* verschiebenLabel(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    return label;
}

QComboBox* verschiebenCombo(QWidget* parent, const char* name, int y)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setGeometry(120, y, 150, 21);
    return combo;
}

// The output list: the placeholder first when asked, then the outputs up to the last one.
void verschiebenItems(QComboBox* combo, bool bMitBW, int selectIdx, int letzter)
{
    // With the placeholder in front, each output sits one place further down, so callers that ask
    // for it select entry 0. Without it the position equals the output number.
    combo->clear();
    if (bMitBW)
        combo->addItem(LoadStr(kBitteWaehlen));
    for (int a = 0; a <= letzter; ++a)
        combo->addItem(LoadStr(8401 + a));
    // An index beyond the list leaves nothing selected, which GetAusgangIndex reports as -1.
    combo->setCurrentIndex(selectIdx < combo->count() ? selectIdx : -1);
}

} // namespace

TFormVerschieben2::TFormVerschieben2()
{
    setObjectName(QStringLiteral("FormVerschieben2"));
    setWindowTitle(QStringLiteral("Ausgang verschieben"));
    setClientSize(306, 243);

    GroupBoxVon = new QGroupBox(LoadStr(8407), this);
    GroupBoxVon->setObjectName(QStringLiteral("GroupBoxVon"));
    GroupBoxVon->setGeometry(8, 4, 290, 90);
    verschiebenLabel(GroupBoxVon, "Label1", QStringLiteral("Gruppe"), 12, 26);
    verschiebenLabel(GroupBoxVon, "Label2", QStringLiteral("Ausgang"), 120, 6 + 14);
    GruppeVon = new TDigitField(GroupBoxVon, "MemoGruppeVon", "UpDownGruppeVon", QRect(12, 52, 30, 21), 0, 24, 2);
    ComboBoxGruppeVon = verschiebenCombo(GroupBoxVon, "ComboBoxGruppeVon", 52);

    GroupBoxNach = new QGroupBox(LoadStr(8409), this);
    GroupBoxNach->setObjectName(QStringLiteral("GroupBoxNach"));
    GroupBoxNach->setGeometry(8, 100, 290, 90);
    LabelGruppeNach = verschiebenLabel(GroupBoxNach, "LabelGruppeNach", QStringLiteral("Gruppe"), 12, 26);
    verschiebenLabel(GroupBoxNach, "Label4", QStringLiteral("Ausgang"), 120, 20);
    GruppeNach = new TDigitField(GroupBoxNach, "MemoGruppeNach", "UpDownGruppeNach", QRect(12, 52, 30, 21), 0, 24, 2);
    ComboBoxGruppeNach = verschiebenCombo(GroupBoxNach, "ComboBoxGruppeNach", 52);
    for (TDigitField* field : {GruppeVon, GruppeNach})
        MakeOneLineMemo(field->memo(), 2, true);

    // Lies entirely behind the button "Löschen", which has the same corner and is wider; lower()
    // keeps it there.
    ButtonDummy = makeButton(QStringLiteral("Dummy"), QStringLiteral("ButtonDummy"), QRect(66, 206, 60, 25));
    ButtonDummy->lower();
    ButtonClear = makeButton(QStringLiteral("Löschen"), QStringLiteral("ButtonClear"), QRect(66, 206, 75, 25));
    ButtonCancel = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("ButtonCancel"), QRect(146, 206, 75, 25));
    ButtonOk = makeButton(QStringLiteral("OK"), QStringLiteral("ButtonOk"), QRect(226, 206, 75, 25));
    ButtonDummy->lower();

    connect(GruppeVon, &TDigitField::changed, this, [this] { gruppeGeaendert(true); });
    connect(GruppeNach, &TDigitField::changed, this, [this] { gruppeGeaendert(false); });
    // Qt sends activated for a choice by the user, not for changes made in code, so refilling the
    // lists does not lead back into these handlers. The placeholder goes first, then the target is
    // loaded for the chosen source, and the enabling follows from both.
    connect(ComboBoxGruppeVon, &QComboBox::activated, this, [this] {
        CL_Waehlen(ComboBoxGruppeVon);
        UpDateDataNach();
        SetEnables();
        EnableButtonOk();
    });
    connect(ComboBoxGruppeNach, &QComboBox::activated, this, [this] {
        CL_Waehlen(ComboBoxGruppeNach);
        SetEnables();
        SetGrpNach();
        EnableButtonOk();
    });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    routeKeys();
}

QString TFormVerschieben2::GetAusgang(int a) { return a >= 0 && a <= 3 ? LoadStr(8401 + a) : QString(); }

int TFormVerschieben2::GetAusgangIndex(const QComboBox* combo)
{
    const QString text = combo->currentText();
    if (combo->currentIndex() < 0 || text.isEmpty())
        return -1;
    // Compares texts, not positions, because the placeholder shifts the list by one: with it,
    // output 1 stands at position 2 and is still returned as 1. The placeholder's own text is not
    // among those compared.
    for (int a = 0; a <= kAusgangAus; ++a) {
        if (text == LoadStr(8401 + a))
            return a;
    }
    return -1;
}

int TFormVerschieben2::GetGruppeIndex(const TDigitField* field) const
{
    // EinErr covers both fields, so a bad number in one makes the other unusable too. Group 0 also
    // gives -1, so callers need a single test for "no group".
    return EinErr ? -1 : field->value() - 1;
}

QString TFormVerschieben2::HoleGrpBez2(int group)
{
    const QString name = GetGrpBez(group);
    return name.isEmpty() ? QString() : QStringLiteral(" (") + name + u')';
}

void TFormVerschieben2::ResetVonItems(bool bMitBW, int selectIdx)
{
    // A source must be one of the four lamp outputs; "off" is offered as a target only.
    verschiebenItems(ComboBoxGruppeVon, bMitBW, selectIdx, kAusgangAus - 1);
}

void TFormVerschieben2::ResetNachItems(bool bMitBW, int selectIdx)
{
    verschiebenItems(ComboBoxGruppeNach, bMitBW, selectIdx, kAusgangAus);
}

void TFormVerschieben2::SetDataNach(int G, int A)
{
    GruppeNach->setValue(G);
    // A source without a re-routing has GrpZiel 0 and AusZiel 0, which shows the placeholder. A
    // stored target, such as group 5 with output 4, selects position 4, "off", in a list without
    // placeholder.
    ResetNachItems(G == 0, A);
}

void TFormVerschieben2::ClearVon()
{
    GruppeVon->setValue(0);
    ResetVonItems(true, 0);
}

// Resets the output list alone; the target group number stays as it is.
void TFormVerschieben2::ClearNach() { ResetNachItems(true, 0); }

void TFormVerschieben2::CL_Waehlen(QComboBox* combo)
{
    // Once a real output is chosen the placeholder is dropped and cannot be picked again. Qt moves
    // the current index along, so a choice at position 3 stays selected at position 2.
    if (combo->count() > 0 && combo->itemText(0) == LoadStr(kBitteWaehlen) && combo->currentIndex() > 0)
        combo->removeItem(0);
}

void TFormVerschieben2::UpDateDataNach()
{
    // Shows what is already stored for the chosen source, so the user sees an existing re-routing
    // before replacing it. Until group and output are both known, the target is emptied.
    const int g = GetGruppeIndex(GruppeVon);
    const int a = GetAusgangIndex(ComboBoxGruppeVon);
    if (g < 0 || a < 0)
        SetDataNach(0, 0);
    else
        SetDataNach(RANGIER[g][a].GrpZiel, RANGIER[g][a].AusZiel);
    SetGrpNach();
}

void TFormVerschieben2::SetFreigaben()
{
    // Must run before SetEnables and EnableButtonOk: it enables everything as soon as the numbers
    // are valid, and those two then take back what is still incomplete.
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonCancel, ButtonOk, ButtonClear, GruppeVon->upDown(),
                                                      GruppeNach->upDown()})
        w->setEnabled(!EinErr);
    ButtonDummy->setEnabled(EinErr);
}

void TFormVerschieben2::SetEnables()
{
    // Without a source group there is nothing to re-route, so both output lists fall back to the
    // placeholder and are locked. During an input error they are left as they are.
    if (MemoText(GruppeVon->memo()) == QStringLiteral("0")) {
        ClearVon();
        ClearNach();
        ComboBoxGruppeVon->setEnabled(false);
        ComboBoxGruppeNach->setEnabled(false);
    } else if (!EinErr) {
        ComboBoxGruppeVon->setEnabled(true);
    }
    // The target group opens up only after a source output is chosen; until then the source list
    // shows the placeholder.
    const bool nach = ComboBoxGruppeVon->currentText() != LoadStr(kBitteWaehlen);
    GruppeNach->memo()->setEnabled(nach);
    GruppeNach->upDown()->setEnabled(nach && !EinErr);
    if (MemoText(GruppeNach->memo()) == QStringLiteral("0")) {
        ClearNach();
        ComboBoxGruppeNach->setEnabled(false);
    } else if (!EinErr) {
        ComboBoxGruppeNach->setEnabled(true);
    }
}

void TFormVerschieben2::SetGrpNach()
{
    // For "off" the target group is hidden and filled with the source group, because an entry with
    // GrpZiel 0 would count as not re-routed. Group 5 switched off is thus stored as GrpZiel 5,
    // AusZiel 4.
    const bool aus = GetAusgangIndex(ComboBoxGruppeNach) == kAusgangAus;
    LabelGruppeNach->setVisible(!aus);
    GruppeNach->memo()->setVisible(!aus);
    GruppeNach->upDown()->setVisible(!aus);
    // A switched-off output stays with its own group.
    if (aus)
        SetMemoText(GruppeNach->memo(), MemoText(GruppeVon->memo()));
}

void TFormVerschieben2::gruppenTitel(QGroupBox* box, const TDigitField* field, int ohneName, int mitName) const
{
    // RangierGrpBez gives "x" for an unnamed group; the plain title is then used instead of the
    // one with the name in it.
    const QString name = RangierGrpBez(GetGruppeIndex(field));
    box->setTitle(EinErr || name == QStringLiteral("x")
                      ? LoadStr(ohneName)
                      : StringTools::substResourceString(mitName, QStringLiteral("{1}"), name));
}

void TFormVerschieben2::GrpBezVon() { gruppenTitel(GroupBoxVon, GruppeVon, 8407, 8408); }

void TFormVerschieben2::GrpBezNach() { gruppenTitel(GroupBoxNach, GruppeNach, 8409, 8410); }

void TFormVerschieben2::EnableButtonOk()
{
    // The same four conditions that speichern tests again before it writes, as it can also be
    // reached from CloseQuery.
    ButtonOk->setEnabled(GetGruppeIndex(GruppeVon) >= 0 && GetAusgangIndex(ComboBoxGruppeVon) >= 0
                         && GetGruppeIndex(GruppeNach) >= 0 && GetAusgangIndex(ComboBoxGruppeNach) >= 0);
}

void TFormVerschieben2::gruppeGeaendert(bool von)
{
    // The calls below set the group fields themselves; without this guard their change signals
    // would start the handler again in the middle of its work.
    if (m_imHandler)
        return;
    m_imHandler = true;
    // Has to be set first, since GetGruppeIndex and all enabling below depend on it.
    EinErr = GruppeVon->fehler() || GruppeNach->fehler();
    SetFreigaben();
    if (von && !EinErr)
        UpDateDataNach();
    // The target follows the source, so its caption does too.
    if (von)
        GrpBezVon();
    GrpBezNach();
    SetEnables();
    EnableButtonOk();
    m_imHandler = false;
}

void TFormVerschieben2::FormShow()
{
    // A leftover from the last use would let the window close without asking.
    OkAb = false;
    EditorOpeners::setOpen(EditorOpeners::FVerschieben2, true);
    if (IMainWindowServices* services = mainWindowServices()) {
        services->SonderDialogShow(this);
        services->SetECStatus();
    }
    // The controller type limits the groups: 8 or 12 for the two KSL12 types, otherwise all 24.
    GMax = AGD.ATyp == ATypKSL12Master ? 8 : AGD.ATyp == ATypKSL12MasterSlave ? 12 : kRangierGruppen;
    // Keeps gruppeGeaendert out while the presets are loaded; otherwise setting the source could
    // replace the preset target. The limits are set before the values they apply to.
    m_imHandler = true;
    GruppeVon->setMax(GMax);
    GruppeNach->setMax(GMax);
    GruppeVon->setValue(GV);
    ResetVonItems(GV == 0, AV);
    SetDataNach(GN, AN);
    EinErr = false;
    SetFreigaben();
    SetEnables();
    SetGrpNach();
    GrpBezVon();
    GrpBezNach();
    ButtonDummy->lower();
    GruppeVon->memo()->setFocus();
    EnableButtonOk();
    m_imHandler = false;
}

void TFormVerschieben2::FormHide()
{
    EditorOpeners::setOpen(EditorOpeners::FVerschieben2, false);
    if (IMainWindowServices* services = mainWindowServices()) {
        services->SonderDialogHide(this);
        services->SetECStatus();
    }
}

bool TFormVerschieben2::ZielSchonBesetzt(int QG, int QA, int ZG, int ZA, int& GDa, int& ADa) const
{
    // Target groups count from 1 here, so 0 means there is no target to compare.
    if (ZG == 0)
        return false;
    for (int g = 1; g <= GMax; ++g) {
        for (int a = 0; a < 4; ++a) {
            // Skips the source being entered and the entry that was opened, as speichern replaces
            // both. Example: 2/0 -> 5/1 is changed to 3/0 -> 5/1; the old entry is still stored
            // and would otherwise report its own target as taken.
            if ((g == QG && a == QA) || (GV >= 1 && g == GV && a == AV))
                continue;
            const RANGIER_TYP& r = RANGIER[g - 1][a];
            if (r.GrpZiel == ZG && r.AusZiel == ZA) {
                GDa = g;
                ADa = a;
                return true;
            }
        }
    }
    return false;
}

bool TFormVerschieben2::speichern()
{
    const int gv = GetGruppeIndex(GruppeVon);
    const int av = GetAusgangIndex(ComboBoxGruppeVon);
    const int gn = GetGruppeIndex(GruppeNach);
    const int an = GetAusgangIndex(ComboBoxGruppeNach);
    if (gv < 0 || av < 0 || gn < 0 || an < 0)
        return false;
    int GDa = 0;
    int ADa = 0;
    // Checked before anything is written, so a refused entry leaves the data set as it was. GDa
    // counts from 1 and needs - 1 for the name.
    if (ZielSchonBesetzt(gv + 1, av, gn + 1, an, GDa, ADa)) {
        QString text = StringTools::substResourceString(8400, QStringLiteral("{1}"),
                                                        QString::number(gn + 1) + HoleGrpBez2(gn), QStringLiteral("{2}"),
                                                        GetAusgang(an));
        text = StringTools::substString(text, QStringLiteral("{3}"), QString::number(GDa) + HoleGrpBez2(GDa - 1),
                                        QStringLiteral("{4}"), GetAusgang(ADa));
        TMsgBox::ShowMessageBox(text, LoadStr(1004), MbOk | MbIconError);
        return false;
    }
    // The old entry is cleared before the new one is written. With an unchanged source both are
    // the same record, and the reverse order would erase the new target. For a new entry GV is 0
    // and nothing is cleared.
    if (GV >= 1 && AV >= 0 && AV < 4) {
        RANGIER_TYP& alt = RANGIER[GV - 1][AV];
        alt.LBIndex = RangierNichtVerschoben;
        alt.GrpZiel = 0;
        alt.AusZiel = 0;
    }
    RANGIER[gv][av].GrpZiel = uint8_t(gn + 1);
    RANGIER[gv][av].AusZiel = uint8_t(an);
    // Renumbers the lines, which also gives the new entry its LBIndex, and resets an output that
    // was sent to itself.
    if (FormVerschieben1)
        FormVerschieben1->ListBoxNeu();
    return true;
}

void TFormVerschieben2::ButtonOkClick()
{
    if (!speichern())
        return;
    // Set after saving has succeeded and before closing, so that CloseQuery neither asks nor saves
    // a second time.
    OkAb = true;
    closeWith(1);
}

void TFormVerschieben2::ButtonCancelClick()
{
    OkAb = true;
    closeWith(2);
}

void TFormVerschieben2::ButtonClearClick()
{
    // Empties the inputs only; the stored re-routing stays, and deleting it is done from the list
    // window.
    ClearVon();
    ClearNach();
    GruppeVon->memo()->setFocus();
}

bool TFormVerschieben2::CloseQuery()
{
    // With a bad number the window stays open until it is corrected, whichever way it is being
    // closed.
    if (EinErr)
        return false;
    // The flag counts for one closing and is used up here.
    if (OkAb) {
        OkAb = false;
        return true;
    }
    switch (FrageUebernehmen()) {
    // If saving is refused, for instance because the target is taken, the window stays open for a
    // correction.
    case Uebernahme::Ja: return speichern();
    case Uebernahme::Nein: return true;
    case Uebernahme::Bleiben: return false;
    }
    return false;
}

void TFormVerschieben2::FormKeyDown(int& key, QWidget*) { HelpF1(key); }

bool TFormVerschieben2::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a group memo selects both, so typing replaces the number.
    if (event->type() == QEvent::FocusIn && (watched == GruppeVon->memo() || watched == GruppeNach->memo())) {
        // Coming back from another window or from a popup is not a new entry into the field, so
        // the cursor and a partly typed number are left alone.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            SelectAllMemos(this);
    }
    // The event is passed on, so the field still gets its normal focus handling.
    return TSmallDialog::eventFilter(watched, event);
}
