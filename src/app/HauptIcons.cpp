// The status icons of the navigation tree: each node shows whether its window is open, its
// data are faulty, entered or still the defaults; a few nodes that need data tests get their
// enable state here too, and every disabled node shows the disabled picture. Also the loading
// of the 32 pictures into the tree's image list.
//
// A test that only a window of a later area can make counts as no finding here while that
// window is not in the program; its node is disabled then and shows the disabled picture.

#include "app/Haupt.h"
#include "app/HauptOpenersShared.h"
#include "app/TreeIcons.h"
#include "common/MessageHook.h"

#include "common/AppGlobals.h"
#include "checks/DataSetChecks.h"
#include "dialogs/EKommentar.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "inputs/BezeichnungenParameterlisten.h"
#include "inputs/DehnzeitParameterlisten.h"
#include "inputs/MaxGruenSchaltenDehnpunkt.h"
#include "inputs/MeldereingangSetzen.h"
#include "inputs/VerknuepfteAnfBeiGruenLoeschen.h"
#include "functions/Daueranforderung.h"
#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "checks/MonitoringChecks.h"
#include "checks/PlanPointChecks.h"
#include "checks/ProgramDataChecks.h"
#include "text/TextFields.h"
#include "checks/IntergreenFaults.h"
#include "model/CycleParameters.h"
#include "model/Database.h"
#include "model/DayPlans.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/OptionenParameterlistenData.h"
#include "model/OutputRecords.h"
#include "model/PwDErweitertData.h"
#include "model/ProgrammwechselAufAnforderungData.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/TimeSwitching.h"
#include "model/UebergangsprogrammeData.h"

#include <QAction>
#include <QFileInfo>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace EO = EditorOpeners;

namespace {


const QString kTreeError = QStringLiteral("TreeError !");

// Tells whether a window is showing, which is not the same as made: the helpers below treat a made
// but closed window separately.
bool formOpen(const QString& key) { return EO::isOpen(key); }

// What a window of a later area tells of its data; nothing while it is not there.
bool windowHasData(const QString& key)
{
    // A window that is not made, or does not offer IDataPresence, gives null here and counts as no
    // data; stored records are not asked, unlike in the two helpers below.
    auto* w = EO::existingWindowAs<EO::IDataPresence>(key);
    return w && w->DatenVorhanden();
}

// The open editor's data when it is showing, else the stored ones.
template <typename Stored>
bool editorOrStoredData(const QString& key, const Database& db)
{
    // A made window answers only while it is open. Once it is closed, the record in the database
    // decides, so what a closed window still holds has no influence on the icon.
    auto* w = EO::existingWindowAs<EO::IDataPresence>(key);
    if (w && EO::isOpen(key))
        return w->DatenVorhanden();
    // Stored needs a default constructor and changed(); a freshly built record is filled by
    // LoadData and then asked whether it differs from its defaults.
    Stored stored;
    db.LoadData(&stored);
    return stored.changed();
}

// What a window made on first use tells of its data, or, before it is made, what the stored
// data tell, as the window would.
bool windowOrStoredData(const QString& key, bool (*stored)())
{
    // Three cases: a key the program does not know gives false without reading anything, a known
    // key whose window is not made asks stored(), and a made window answers itself even while it
    // is closed. The last case is the difference from editorOrStoredData.
    if (!EO::has(key))
        return false;
    auto* w = EO::existingWindowAs<EO::IDataPresence>(key);
    return w ? w->DatenVorhanden() : stored();
}

// Every date of the holiday or special-date window refers to a day plan with data. The
// windows answer from the stored dates themselves, so the stored dates answer while a window
// is not made yet; a part without its window has nothing to say.
bool dayPlansComplete(const QString& key, bool (*stored)())
{
    // The missing window gives true, not false, because the callers negate the result: T6 and T7
    // in SetIcons must not raise a fault for a window nobody can open.
    return !EO::has(key) || stored();
}

// Counts the entries of AD.ProgDa that are not zero. SetIcons enables the assignment of transition
// programs only from two upwards.
int releasedCount() { return int(std::count_if(std::begin(AD.ProgDa), std::end(AD.ProgDa), [](uint8_t d) { return d != 0; })); }

} // namespace

const QList<QIcon>* TFormHaupt::TreeImages() const
{
    // One picture missing leaves the whole tree without pictures.
    const bool all = std::all_of(IndIcons.begin(), IndIcons.end(), [](int i) { return i >= 0; });
    // Gives out the member list itself, not a copy, so pictures appended later are seen through
    // the same pointer.
    return all ? &ImageList : nullptr;
}

// Returns the picture's position in ImageList, or -1 when it cannot be found. A missing picture
// takes no place, so the later ones move up: if Icon5.ico is missing, Icon4.ico has position 3 and
// Icon6.ico gets 4. Picture numbers must therefore go through IndIcons and never be used as list
// positions directly.
int TFormHaupt::Icon_to_List(QIcon& icon, const QString& file)
{
    icon = TreeIcons::iconNamed(QFileInfo(file).fileName());
    if (icon.isNull())
        return -1;
    ImageList.append(icon);
    return int(ImageList.size()) - 1;
}

void TFormHaupt::LoadTreeIcons()
{
    // Without the clearing, a second load would append behind the old pictures, and the positions
    // in IndIcons would start after them.
    ImageList.clear();
    // File names count from 1, the slots from 0. The picture numbers used in SetIcons are slots,
    // so number 23 means Icon24.ico and number 31 means Icon32.ico.
    for (int n = 1; n <= 32; ++n)
        IndIcons[size_t(n - 1)] = Icon_to_List(Icon[size_t(n - 1)], QStringLiteral("Icon%1.ico").arg(n));
}

// Picks one of four picture numbers by rank: I1 for an open window, then I2 for a fault, I3 for
// entered data, I4 for the defaults. A closed node with both a fault and data shows I2. An
// exception is not passed on, so one node that fails does not stop the pictures of the nodes after
// it.
void TFormHaupt::SetIcon(QTreeWidgetItem* Node, bool Visible, bool KeinDefault, bool Err, int I1, int I2, int I3,
                         int I4)
{
    // Stands before the try block, so a null node is reported at once and leaves bShowNextNodeName
    // as it is.
    if (!Node) {
        TMsgBox::ShowMessageBox(QStringLiteral("ungültige Node"), kTreeError, MbIconError);
        return;
    }
    try {
        const auto valid = [](int i) { return i >= 0 && i <= 31; };
        // All four numbers are checked although only one is used, so a wrong number shows up at
        // the first call and not only when the node reaches that state.
        if (valid(I1) && valid(I2) && valid(I3) && valid(I4)) {
            const int icon = Visible ? I1 : Err ? I2 : KeinDefault ? I3 : I4;
            TreeIcons::setImage(Node, IndIcons[size_t(icon)], TreeImages());
        } else {
            // With a bad number the node still gets a picture, the one in slot 29, and the message
            // lists all four numbers to show which is out of range.
            TreeIcons::setImage(Node, IndIcons[29], TreeImages());
            QString text = QStringLiteral("Ungültiger Index\nNode: ") + Node->text(0) + u'\n';
            const int numbers[] = {I1, I2, I3, I4};
            for (int k = 0; k < 4; ++k)
                text += QStringLiteral("I%1:%2\n").arg(k + 1).arg(numbers[k]);
            TMsgBox::ShowMessageBox(text, kTreeError, MbIconError);
        }
        // Reports a failure of the preceding call. The text shown is that of the current node, so
        // the node that failed is the one handled before it. The flag is cleared after the
        // message, so each failure is told once.
        if (bShowNextNodeName) {
            TMsgBox::ShowMessageBox(QStringLiteral("die vorherige Node hat eine Exception geworfen.\nText: '")
                                        + Node->text(0) + u'\'',
                                    kTreeError, MbIconError);
            bShowNextNodeName = false;
        }
    } catch (...) {
        // Only remembers the failure. The message waits for the next call that gets through; if
        // that one fails too, the flag simply stays set.
        bShowNextNodeName = true;
    }
}

void TFormHaupt::SetIcon(int nodeIndex, bool Visible, bool KeinDefault, bool Err, int I1, int I2, int I3, int I4)
{
    // The result of TreeNode is passed on unchecked; a null node ends in the message of the other
    // overload.
    SetIcon(TreeNode(nodeIndex), Visible, KeinDefault, Err, I1, I2, I3, I4);
}

namespace {

// The icons are set again at every change of the command states, at every window opened or
// closed; the plan tests walk every second of every program, so their answers are kept until
// something they read changes. One for the process: they depend on the data set alone.
bool checkDSW()
{
    // The object has to be static: it carries the remembered answer from one call to the next, and
    // a plain local would run the whole test again at every call.
    static GemerkterCheckDSW gemerkt;
    return gemerkt();
}

bool checkDehnHalt()
{
    static GemerkterCheckDehnHalt gemerkt;
    return gemerkt();
}

bool signalPlanIntergreenFault()
{
    static GemerkterSignalPlanIntergreenFault gemerkt;
    return gemerkt();
}

} // namespace

// Works in three passes: first all flags are computed from the data, then each node gets its
// enable state and picture, and at the end the disabled picture is laid over the disabled nodes.
// Many flags serve several nodes, parents among them, so a changed flag can alter more than one
// picture.
void TFormHaupt::SetIcons()
{
    // Name of the node handled last, for the exception at the end. The helpers set it on entry,
    // after their arguments are evaluated, so a test that throws inside the arguments of a row is
    // reported under the node before it, and one that throws among the shared flags under "start".
    const char* step = "start";
    if (TreeNodeCount() == 0)
        return;
    try {
        using H = TFormHaupt;
        // Reads the state of a window from the visibility of its QAction instead of asking
        // EditorOpeners. The action must exist, as the pointer is not checked.
        const auto listed = [this](QAction* H::*entry) { return (this->*entry)->isVisible(); };
        // A negative index means that the node is not in the tree; data behind such a node must
        // not mark a parent, since the user could not find them.
        const auto present = [this](int H::*member) { return this->*member >= 0; };
        const auto row = [&](const char* name, int index, bool open, bool data, bool fault, int i1, int i2, int i3,
                             int i4) {
            // Nodes that are not in the tree are skipped silently here; passed on, they would risk
            // the message about an invalid node. The flags in the arguments have been evaluated by
            // then all the same.
            if (index < 0)
                return;
            step = name;
            SetIcon(index, open, data, fault, i1, i2, i3, i4);
        };
        // For nodes whose picture does not depend on a window, a fault or data. It goes past
        // SetIcon and so past its checks: the number must lie in 0 to 31, and an exception here
        // ends the whole pass.
        const auto fixed = [&](const char* name, int index, int icon) {
            if (index < 0)
                return;
            step = name;
            if (QTreeWidgetItem* node = TreeNode(index))
                TreeIcons::setImage(node, IndIcons[size_t(icon)], TreeImages());
        };
        // Changes only the enable state. The disabled picture comes from the loop at the end, so
        // every call of enable has to stand before that loop.
        const auto enable = [&](const char* name, int index, bool enabled) {
            if (index < 0)
                return;
            step = name;
            if (QTreeWidgetItem* node = TreeNode(index))
                node->setDisabled(!enabled);
        };

        // ---- The shared flags ----
        const bool S1 = TestEASAlle(EP_S) || TestEAPAlle(EP_P);
        // S1, S2 and S3 are built alike and serve as the data flags of the switch-on, the Gez and
        // the Stör switch-off programs, in this order.
        const bool S2 = TestEASAlle(AP1_S) || TestEAPAlle(AP1_P);
        const bool S3 = TestEASAlle(AP2_S) || TestEAPAlle(AP2_P);
        // The weaker of the two findings on the signal plans: it shows only where S5 does not, and
        // it is left out of S9 for that reason.
        const bool S4 = checkDSW() || checkDehnHalt();
        // The signal timing node also marks an intergreen cut short where one signal
        // program changes to another directly or on demand.
        const bool S5 = signalPlanIntergreenFault() || ProgramChangeIntergreenFault(pDatabase.get());
        // S6, S7, S8 and S11 each do two things: they change the picture of their own node from 14
        // to 18, and through S9 they mark the parent iTNProgrammerstellung.
        const bool S6 = TesteZwischenEinschalt();
        const bool S7 = TesteZwischenAusschalt();
        const bool S8 = TesteUebergangsprogramme();
        const bool S11 = TesteZwischenStoerausschalt();
        const bool S9 = S5 || S6 || S7 || S8 || S11;
        // Two grades for the parent node: if only S4 is set, S9 stays false and S10 is true, which
        // gives picture 21; as soon as one of the five others joins, S9 is true and gives 19.
        const bool S10 = S9 || S4;
        // One flag for four parent nodes: iTNSondermasken, iTNSondermaskenMeldereingaenge,
        // iTNProgrammwechselAufAnforderungKnoten and iTNVorrangschaltungen. Data under one of them
        // therefore mark all four. Apart from the first test, each counts only while its node is
        // in the tree.
        const bool F = TestMWAlle(true) || (TestPWDAlle(true) && present(&H::iTNProgrammwechselAufAnforderung))
                       || (TestPWVTR_DAT() && present(&H::iTNProgrammwechselAufAnforderungVTR))
                       || (TestDVBAlle(true) && present(&H::iTNDehnungvorzeitigbeenden))
                       || (TestMEL_VORAlle(true) && present(&H::iTNAutomatischeMelder))
                       || (TestANF_LOEAlle(true) && present(&H::iTNVorgespAnfLoeschen))
                       || (TestAllVorAlle(true) && present(&H::iTNAllrotVorrang))
                       || (TestRangier() && present(&H::iTNAusgaengeverwalten))
                       || (!HauptOpeners::groupAssignmentOneToOne() && present(&H::iTNGruppenzuordnungsliste));
        // The names tell from what is stored before their window is made.
        const bool bezeichnungen = windowOrStoredData(EO::FParameterlistenBezeichnungen,
                                                      &TFormBezeichnungenParameterlisten::NamenGespeichert);
        // The extension-time lists tell from what is stored before their windows are made.
        const bool dehnzeit1 = TFormDehnzeitParameterlisten::DatenVorhanden(FormDehnzeit1Parameterlisten, 1);
        const bool dehnzeit2 = TFormDehnzeitParameterlisten::DatenVorhanden(FormDehnzeit2Parameterlisten, 2);
        // Other than the names above, the options are taken from their window only while it is
        // open, otherwise from the database.
        const bool optionen = editorOrStoredData<OptionenParameterlistenData>(EO::FParameterlistenOptionen, *pDatabase);
        const bool P = bezeichnungen || dehnzeit1 || dehnzeit2 || optionen;
        // Kept in a variable because both the node itself and its parent need it and the test may
        // load a record from the database.
        const bool pwdErweitert = editorOrStoredData<PwDErweitertData>(EO::FPWDE, *pDatabase);
        // The whole block is handed over with its size, so any entry in it counts as data, not
        // just particular fields.
        const bool T1 = !TesteNull(&SCHALT, sizeof SCHALT);
        const bool T2 = SCH_ERW.WoPlan[0] != 0;
        const bool T3 = !TesteNull(SCH_ERW.FeierPlanFest, sizeof SCH_ERW.FeierPlanFest)
                        || !TesteNull(SCH_ERW.FeierPlanBew, sizeof SCH_ERW.FeierPlanBew);
        const bool T4 = !TesteNull(SCH_ERW.SonderPlan, sizeof SCH_ERW.SonderPlan);
        // Decides only between default pictures: with more than one free program, the empty time
        // switching nodes show 9 or 12 in place of 25 or 13.
        const bool T5 = GetProgFrei() > 1;
        const bool T6 = dayPlansComplete(EO::FSonderPlan, &DayPlans::SonderplanAllePlanDaten);
        const bool T7 = dayPlansComplete(EO::FFeierTage, &DayPlans::FeiertageAllePlanDaten);
        // The type of controller decides which test speaks for the monitoring. In the second case
        // a set AD.SisiNotcheck counts as a deviation even when the monitoring data are the
        // defaults.
        const bool M = (Ist_VTR() || AGD.ATyp == ATypKSL3900) ? TestRotUeberAlle()
                                                                : (!TestUeberDefault() || AD.SisiNotcheck);
        // Fault flag for the two parents of time switching: holidays or special dates are entered
        // without a week plan in WoPlan[0], or a date refers to a day plan without data. With T2
        // false and T3 true it is set; with T2 true it depends on T6 and T7 alone.
        const bool R3 = (!T2 && (T3 || T4)) || !T6 || !T7;
        const int version = AGD.KSLVersion;

        // ---- The nodes, in their order ----
        fixed("iTNMenueauswahl", iTNMenueauswahl, 0);
        fixed("iTNEinstellungen", iTNEinstellungen, 1);
        row("iTNAllgemein", iTNAllgemein, formOpen(EO::FEinstellAllg), false, false, 23, 20, 2, 2);
        row("iTNDrucken", iTNDrucken, formOpen(EO::FEinstellDruck), false, false, 23, 20, 2, 2);
        row("iTNDatenablage", iTNDatenablage, formOpen(EO::FDatenablage), false, false, 23, 20, 2, 2);
        row("iTNBenutzerdaten", iTNBenutzerdaten, formOpen(EO::FBenutzerdaten), false, false, 23, 20, 2, 2);
        row("iTNEinstellStamm", iTNEinstellStamm, formOpen(EO::FEinstellStamm), false, false, 23, 20, 2, 2);
        row("iTNEinstellSimu", iTNEinstellSimu, formOpen(EO::FSimulationmitCPUNotsteuerung), false, false, 23, 20, 2,
            2);
        fixed("iTNSteuerung", iTNSteuerung, 3);
        // With all three flags false a row always ends at its fourth number, here 4; the other
        // three only have to be valid.
        row("iTNNotsteuerung", iTNNotsteuerung, false, false, false, 23, 20, 4, 4);
        // Sending and reading out share one window, so its being open does not tell which node is
        // active; IstSenden does. Open and sending gives 23 on iTNDatensenden and 4 on
        // iTNDatenauslesen, and the other way round while not sending.
        const bool sendenOpen = formOpen(EO::FSend);
        auto* transfer = EO::existingWindowAs<EO::ITransferWindow>(EO::FSend);
        const bool sending = transfer && transfer->IstSenden();
        row("iTNDatensenden", iTNDatensenden, sendenOpen && transfer && sending, false, false, 23, 20, 4, 4);
        row("iTNDatenauslesen", iTNDatenauslesen, sendenOpen && transfer && !sending, false, false, 23, 20, 4, 4);
        fixed("iTNParameteronline", iTNParameteronline, 4);
        row("iTNParameterGrünzeit", iTNParameterGrünzeit, formOpen(EO::FOnlineAendernGruenzeiten), false, false, 23,
            20, 4, 4);
        row("iTNParameterGrüneWelle", iTNParameterGrüneWelle, formOpen(EO::FOnlineAendernGrueneWelle), false, false,
            23, 20, 4, 4);
        fixed("iTNParameterSchaltzeiten", iTNParameterSchaltzeiten, 4);
        row("iTNAusgänge", iTNAusgänge, formOpen(EO::FAusgang), false, false, 23, 20, 4, 4);
        row("iTNÜberwachungenSchalten", iTNÜberwachungenSchalten, formOpen(EO::FUeberwachen), false,
            false, 23, 20, 4, 4);
        row("iTNDatumUhrzeit", iTNDatumUhrzeit, formOpen(EO::FDU), false, false, 23, 20, 4, 4);
        row("iTNAusgängetesten", iTNAusgängetesten, formOpen(EO::FTestAusgang), false, false, 23, 20, 4, 4);
        enable("iTNSignalsicherungKnoten", iTNSignalsicherungKnoten, version >= 9);
        // The constant true makes picture 31 the fixed choice. For a version below 9 the node was
        // disabled just before, and the last loop replaces the picture.
        row("iTNSignalsicherungKnoten", iTNSignalsicherungKnoten, true, false, false, 31, 20, 4, 4);
        const bool pruefenOpen = formOpen(EO::FSignalsicherungPruefen);
        // The node is also locked while its own window is open, so the disabled picture from the
        // last loop then covers the one chosen in the next row.
        enable("iTNSignalsicherungPruefen", iTNSignalsicherungPruefen,
               version >= 9 && !pruefenOpen && !ComSteuAktiv && !NoComSteu);
        row("iTNSignalsicherungPruefen", iTNSignalsicherungPruefen, pruefenOpen, false, false, 4, 20, 4, 4);
        enable("iTNSignalsicherungAuswerten", iTNSignalsicherungAuswerten, version >= 9);
        row("iTNSignalsicherungAuswerten", iTNSignalsicherungAuswerten, true, false, false, 4, 20, 4, 4);
        row("iTNLeistungskarten", iTNLeistungskarten, formOpen(EO::FVersLeist), false, false, 23, 20, 4, 4);
        row("iTNFlashLoeschen", iTNFlashLoeschen, formOpen(EO::FTools), false, false, 23, 20, 4, 4);
        row("iTNMasterSlave", iTNMasterSlave, formOpen(EO::FMaster), false, false, 23, 20, 4, 4);

        // A window that is not made counts as no comment; the order of the two tests keeps lines()
        // from being called on null.
        const bool kommentar = FormKommentar && !FormKommentar->lines().isEmpty();
        row("iTNProgrammkommentar", iTNProgrammkommentar, formOpen(EO::FKommentar), kommentar, false, 23, 20, 14, 13);
        row("iTNAllgemeineDaten", iTNAllgemeineDaten, formOpen(EO::FAllgemein), !TestDefADGrundeinstellungen(), false,
            23, 20, 14, 13);
        // Read once for three uses: this node, the fault flag of iTNSignalgeberausstattung and the
        // lock of iTNUebergangsprogramme.
        const bool stammOpen = formOpen(EO::FStamm);
        row("iTNSignalgruppenStammdaten", iTNSignalgruppenStammdaten, stammOpen, !TestDefStamm(), false, 23, 20, 14, 12);
        // The fault place is used for a lock sign: while the master data window is open and this
        // one is closed, picture 30 shows, whether data are entered or not.
        row("iTNSignalgeberausstattung", iTNSignalgeberausstattung, formOpen(EO::MSignalgeberausstattung),
            pDatabase->SignalgeberausstattungDatenVorhanden(), stammOpen, 23, 30, 14, 13);
        // Data and fault are constantly false, so only 23 and 11 can appear.
        row("iTNGruenBlinken", iTNGruenBlinken, formOpen(EO::MGruenBlinken), false, false, 23, 30, 23, 11);
        row("iTNMaxGruenzeiten", iTNMaxGruenzeiten, formOpen(EO::FGrMax), TestGRMAXAlle(true), false, 23, 20, 14, 13);
        row("iTNStandardProgFrei", iTNStandardProgFrei, formOpen(EO::FProgrammfreigabe), !TestDefProgrammfreigaben(),
            false, 23, 20, 14, 10);
        row("iTNErwProgFrei", iTNErwProgFrei, formOpen(EO::FErwProgFrei), !TestDefProgrammfreigabenErw(), false, 23,
            20, 14, 11);
        row("iTNZwangsumlauf", iTNZwangsumlauf, formOpen(EO::FZwang), !TestDefZwangsumlauf(), false, 23, 20, 14, 11);
        row("iTNAktiveGruppen", iTNAktiveGruppen, formOpen(EO::FAktiveGruppen), !TestDefAktiveGruppen(), false, 23,
            20, 14, 11);
        row("iTNLageplan", iTNLageplan, formOpen(EO::FLageplan), windowHasData(EO::FLageplan), false, 23, 20, 14, 13);
        row("iTNProgrammfreigaben", iTNProgrammfreigaben, false, !TestDefProgrammfreigaben(), false, 23, 20, 14, 10);
        // Sums up two tests: default master data give 9 whatever the releases are, changed master
        // data with default releases give 22, and both changed give 15.
        fixed("iTNGrunddaten", iTNGrunddaten, TestDefStamm() ? 9 : !TestDefProgrammfreigaben() ? 15 : 22);

        row("iTNVerriegelungsmatrix", iTNVerriegelungsmatrix, formOpen(EO::FGrnVer), TestGRVDa(0, 32), false, 23, 20,
            14, 12);
        // Without AD.ZwiBer a closed window shows 13 whether or not calculated times exist; only
        // with it do entered data and defaults differ, as 14 and 12.
        if (AD.ZwiBer)
            row("iTNZwischenzeitenberechnen", iTNZwischenzeitenberechnen, formOpen(EO::FBerechnen), AnyZwischenDa(),
                false, 23, 20, 14, 12);
        else
            row("iTNZwischenzeitenberechnen", iTNZwischenzeitenberechnen, formOpen(EO::FBerechnen), AnyZwischenDa(),
                false, 23, 20, 13, 13);
        row("iTNZwischenzeitmatrix", iTNZwischenzeitmatrix, formOpen(EO::FZwischen), TestZWIDa(0, 32), false, 23, 20,
            14, 12);
        // Complete only with the locking matrix and intergreen times together, the times either
        // from the matrix or from the calculation. A filled locking matrix alone still shows 9.
        row("iTNZwischenzeiten", iTNZwischenzeiten, false, TestGRVDa(0, 32) && (TestZWIDa(0, 32) || AnyZwischenDa()),
            false, 23, 20, 15, 9);

        row("iTNAutoUmlauf", iTNAutoUmlauf, formOpen(EO::FAutoUmlauf), !TestDefAutoUmlauf_All(true), false, 23, 20, 14,
            13);
        row("iTNSignalzeitenplanautomatik", iTNSignalzeitenplanautomatik, formOpen(EO::FPha_Aut),
            !TesteNull(PHA_AUT, sizeof PHA_AUT), false, 23, 20, 14, 13);
        // The faults only replace the picture for entered data, S5 before S4. While the plans are
        // still the defaults the node shows 12, even if one of the flags is set.
        row("iTNSignalzeiten", iTNSignalzeiten, formOpen(EO::FPhasenplan), !TestDefPD_All(true), false, 23, 20,
            S5 ? 18 : S4 ? 20 : 14, 12);
        // Program window and step window belong to the same node; either of them open marks it.
        row("iTNEinschaltprogramme", iTNEinschaltprogramme, formOpen(EO::FEinProg) || formOpen(EO::FEinSchritt), S1,
            false, 23, 20, S6 ? 18 : 14, 12);
        row("iTNGezAusschaltprogramme", iTNGezAusschaltprogramme,
            formOpen(EO::FAus1Prog) || formOpen(EO::FAus1Schritt), S2, false, 23, 20, S7 ? 18 : 14, 10);
        row("iTNStörAusschaltprogramme", iTNStörAusschaltprogramme,
            formOpen(EO::FAus2Prog) || formOpen(EO::FAus2Schritt), S3, false, 23, 20, S11 ? 18 : 14, 13);

        // Set by hand because the loading below runs before the first helper call and would
        // otherwise be reported under the preceding node.
        step = "iTNZuordnungUebergangsprogramme";
        ZuordnungUebergangsProgData zuordnung;
        pDatabase->LoadData(&zuordnung);
        const bool zuordnungDa = zuordnung.changed();
        // Needs at least two released programs. It is locked while a window that changes the
        // releases is open, and while the transition programs are open; those in turn are locked
        // while the assignment is open, so neither can be opened from the tree beside the other.
        enable("iTNZuordnungUebergangsprogramme", iTNZuordnungUebergangsprogramme,
               releasedCount() > 1 && !formOpen(EO::FProgrammfreigabe) && !formOpen(EO::FErwProgFrei)
                   && !formOpen(EO::FUebergangsprogramme));
        row("iTNZuordnungUebergangsprogramme", iTNZuordnungUebergangsprogramme,
            formOpen(EO::FZuordnungUebergangsProgs), zuordnungDa, false, 23, 20, 14, 11);
        // The index is tested here and not only in the helpers, to save loading the record for a
        // node that is not in the tree.
        if (iTNUebergangsprogramme >= 0) {
            step = "iTNUebergangsprogramme";
            UebergangsprogrammeData programme;
            pDatabase->LoadData(&programme);
            // Needs a stored assignment and none of the listed windows in use. The intergreen
            // matrix is the exception: it blocks only while AD.ZwiBer is off, so with FZwischen
            // visible and ZwiBer set the last term is still true.
            enable("iTNUebergangsprogramme", iTNUebergangsprogramme,
                   zuordnungDa && !formOpen(EO::FZuordnungUebergangsProgs) && !formOpen(EO::MGruenBlinken) && !stammOpen
                       && !listed(&H::FBerechnen) && !listed(&H::FGrnVer) && (!listed(&H::FZwischen) || AD.ZwiBer));
            row("iTNUebergangsprogramme", iTNUebergangsprogramme, formOpen(EO::FUebergangsprogramme),
                programme.changed(), false, 23, 20, S8 ? 18 : 14, 13);
        }
        row("iTNPhasenübergänge", iTNPhasenübergänge, false, false, false, 23, 20, 13, 13);
        row("iTNPhasenlogik", iTNPhasenlogik, false, false, false, 23, 20, 13, 13);
        // The same number in all four places makes the row independent of its flags, so the fault
        // shows in every case.
        if (S10) {
            const int icon = S9 ? 19 : 21;
            row("iTNProgrammerstellung", iTNProgrammerstellung, false, false, false, icon, icon, icon, icon);
        } else {
            // Reached only without any finding. The plans and the switch-on programs must both be
            // entered, otherwise 9 shows; S2 then decides between 15 and 22.
            row("iTNProgrammerstellung", iTNProgrammerstellung, false, !TestDefPD_All(true) && S1, false, 23, 20,
                S2 ? 15 : 22, 9);
        }

        row("iTNZuordnungMelder", iTNZuordnungMelder, formOpen(EO::FZuAnf), TestMWAlle(true), false, 23, 20, 14, 11);
        row("iTNProgrammwechselAufAnforderung", iTNProgrammwechselAufAnforderung, formOpen(EO::FPWD),
            TestPWDAlle(true), false, 23, 20, 14, 13);
        row("iTNProgrammwechselAufAnforderungVTR", iTNProgrammwechselAufAnforderungVTR, formOpen(EO::FPwD_VTR),
            TestPWVTR_DAT(), false, 23, 20, 14, 13);
        row("iTNDehnungvorzeitigbeenden", iTNDehnungvorzeitigbeenden, formOpen(EO::FDvAb), TestDVBAlle(true), false,
            23, 20, 14, 13);
        row("iTNAllrotVorrang", iTNAllrotVorrang, formOpen(EO::FAllrotVorrang), TestAllVorAlle(true), false, 23, 20, 14,
            13);
        row("iTNAutomatischeMelder", iTNAutomatischeMelder, formOpen(EO::FMelder), TestMEL_VORAlle(true), false, 23, 20,
            14, 11);
        row("iTNVorgespAnfLoeschen", iTNVorgespAnfLoeschen, formOpen(EO::FVorgespAnf), TestANF_LOEAlle(true), false,
            23, 20, 14, 11);
        // The grids answer from their stored records, as their windows do, before the windows
        // are made.
        struct GridRow {
            const char* name;
            int H::*member;
            const QString& key;
            // A plain function pointer, so the lambdas in the table must not capture anything.
            // Null marks the row that hasData answers from a database record.
            bool (*stored)();
        };
        const GridRow grids[] = {
            {"iTNVerknuepfteAnforderungenBeiGruenLoeschen", &H::iTNVerknuepfteAnforderungenBeiGruenLoeschen,
             EO::FVerknuepfteAnforderungenbeiGruenloeschen, [] { return TFormVerknuepfteAnfBeiGruenLoeschen::JaGespeichert(); }},
            {"iTNDaueranforderungenSetzen", &H::iTNDaueranforderungenSetzen, EO::FDaueranforderungenSetzen,
             [] { return TFormDaueranforderungenSetzen::JaGespeichert(); }},
            {"iTNMaxGruenShaltenDehnpunkt1", &H::iTNMaxGruenShaltenDehnpunkt1, EO::FMaxGruenschaltenDehnpunkt1,
             [] { return TFormMaxGruenSchaltenDehnpunkt::JaGespeichert(1); }},
            {"iTNMaxGruenShaltenDehnpunkt2", &H::iTNMaxGruenShaltenDehnpunkt2, EO::FMaxGruenschaltenDehnpunkt2,
             [] { return TFormMaxGruenSchaltenDehnpunkt::JaGespeichert(2); }},
            {"iTNMeldereingaengeSetzen", &H::iTNMeldereingaengeSetzen, EO::FMeldereingaengesetzen,
             [] { return TFormMeldereingangSetzen::JaGespeichert(); }},
            {"iTNAnforderungenUnterdruecken", &H::iTNAnforderungenUnterdruecken, EO::FAnforderungenUnterdruecken,
             nullptr},
        };
        const auto hasData = [this](const GridRow& g) {
            // The record type is fixed here, so a further row with null would be judged by the
            // data of AnforderungUnterdrueckenData as well; it needs a function of its own.
            if (!g.stored)
                return EO::has(g.key) && editorOrStoredData<AnforderungUnterdrueckenData>(g.key, *pDatabase);
            return windowOrStoredData(g.key, g.stored);
        };
        for (const GridRow& g : grids)
            row(g.name, this->*g.member, formOpen(g.key), hasData(g), false, 23, 20, 14, 11);
        row("iTNAusgaengeverwalten", iTNAusgaengeverwalten, formOpen(EO::FVerschieben1), TestRangier(), false, 23, 20,
            14, 13);
        row("iTNGruppenzuordnungsliste", iTNGruppenzuordnungsliste, formOpen(EO::FZu12), !HauptOpeners::groupAssignmentOneToOne(),
            false, 23, 20, 14, 11);
        // Parent nodes have no window of their own, hence the constant false: they show 17 when F
        // is set and 16 otherwise.
        row("iTNSondermasken", iTNSondermasken, false, F, false, 23, 20, 17, 16);
        row("iTNSondermaskenMeldereingaenge", iTNSondermaskenMeldereingaenge, false, F, false, 23, 20, 17, 16);
        row("iTNParameterlisten", iTNParameterlisten, false, P, false, 23, 20, 17, 16);
        row("iTNParameterlistenBezeichnungen", iTNParameterlistenBezeichnungen,
            formOpen(EO::FParameterlistenBezeichnungen), bezeichnungen, false, 23, 20, 14, 11);
        row("iTNParameterlistenDehnzeit1", iTNParameterlistenDehnzeit1, formOpen(EO::FParameterlistenDehnzeit1),
            dehnzeit1, false, 23, 20, 14, 11);
        row("iTNParameterlistenDehnzeit2", iTNParameterlistenDehnzeit2, formOpen(EO::FParameterlistenDehnzeit2),
            dehnzeit2, false, 23, 20, 14, 11);
        row("iTNParameterlistenOptionen", iTNParameterlistenOptionen, formOpen(EO::FParameterlistenOptionen), optionen,
            false, 23, 20, 14, 11);
        row("iTNProgrammwechselAufAnforderungKnoten", iTNProgrammwechselAufAnforderungKnoten, false, F || pwdErweitert,
            false, 23, 20, 17, 16);
        row("iTNVorrangschaltungen", iTNVorrangschaltungen, false, F, false, 23, 20, 17, 16);
        row("iTHSonderProgWechselErweitert", iTHSonderProgWechselErweitert, formOpen(EO::FPWDE), pwdErweitert, false,
            23, 20, 14, 13);
        row("iTNSignalgeberVTR", iTNSignalgeberVTR, formOpen(EO::FSignal), !TesteNull(&VTR_KOEPFE, sizeof VTR_KOEPFE),
            false, 23, 20, 14, 12);
        // Three windows and two nodes share this flag, so both nodes always change their picture
        // together.
        const bool monitoringOpen =
            formOpen(EO::FRotUeber) || formOpen(EO::FUeberwachung) || formOpen(EO::FUeberwachungKSL12);
        row("iTNSignalsicherung", iTNSignalsicherung, monitoringOpen, M, false, 23, 20, 27, 26);
        row("iTNRotlampenUeberwachung", iTNRotlampenUeberwachung, monitoringOpen, M, false, 23, 20, 27, 26);

        row("iTNSynEingänge", iTNSynEingänge, formOpen(EO::FSynEin), !TestDefSynEingaenge(), false, 23, 20, 14, 11);
        row("iTNFunkuhrParameter", iTNFunkuhrParameter, listed(&H::FFunkuhr), !TestDefVersatzzeiten(), false, 23, 20,
            14, 11);
        row("iTNFunkuhrProtokoll", iTNFunkuhrProtokoll, listed(&H::FFunkuhrProtokoll), !TestDefFUPDaten(), false, 23,
            20, 14, 11);
        // The parent counts offsets and protocol data only while their nodes are in the tree; the
        // synchronising inputs count without that test.
        row("iTNFunkuhrGrüneWelle", iTNFunkuhrGrüneWelle, false,
            !TestDefSynEingaenge() || (!TestDefVersatzzeiten() && present(&H::iTNFunkuhrParameter))
                || (!TestDefFUPDaten() && present(&H::iTNFunkuhrProtokoll)),
            false, 23, 20, 17, 16);
        // The condition binds before the choice: 12 needs both WoInUhr equal to 0 and more than
        // one free program, everything else gives 13.
        row("iTNWochenautomatik", iTNWochenautomatik, formOpen(EO::FSchalt), T1, false, 23, 20, 14,
            SCH_ERW.WoInUhr == 0 && T5 ? 12 : 13);
        row("iTNTageWochen", iTNTageWochen, formOpen(EO::FSchaltErw), T2, false, 23, 20, 14, T5 ? 12 : 13);
        // The fault ranks before the data: holidays entered without a week plan show 19 and not
        // 14, until the window is opened.
        row("iTNFeierTage", iTNFeierTage, listed(&H::FFeierTage), T3, (!T2 && T3) || !T7, 23, 19, 14, 13);
        row("iTNSonderschaltpunkte", iTNSonderschaltpunkte, listed(&H::FSonderPlan), T4, (!T2 && T4) || !T6, 23, 19, 14,
            13);
        // Differs from the next node only in that T1, the simple week switching, counts as data
        // here too. R3 goes before both, so a fault below is visible at the parent even when data
        // are entered.
        row("iTNProgrammschaltpunkte", iTNProgrammschaltpunkte, false, T1 || T2, R3, 23, 19, 17, T5 ? 9 : 25);
        row("iTNWochenautomatikErweitert", iTNWochenautomatikErweitert, false, T2, R3, 23, 19, 17, T5 ? 9 : 25);
        row("iTNAnlagenfunktionen", iTNAnlagenfunktionen, formOpen(EO::FAnlagenfunktionen), false, false, 23, 20, 5, 5);
        fixed("iTNSimulation", iTNSimulation, 6);
        fixed("iTNMitschreiben", iTNMitschreiben, 7);
        row("iTNDruckist", iTNDruckist, false, false, false, 23, 20, 4, 4);
        row("iTNDruckistAuswerten", iTNDruckistAuswerten, false, false, false, 23, 20, 4, 4);
        row("iTNDruckdatenAnzeigen", iTNDruckdatenAnzeigen, false, false, false, 23, 20, 4, 4);

        // Every disabled node shows the disabled picture; selected, a node keeps its picture.
        for (QTreeWidgetItemIterator it(TreeView); *it; ++it) {
            // Goes over all items of the tree, also those that got no row above. It has to come
            // last, since each row sets a picture without regard to the enable state.
            QTreeWidgetItem* node = *it;
            if (node->isDisabled())
                TreeIcons::setImage(node, IndIcons[28], TreeImages());
            // Copies the picture just set, so it must follow the replacement for disabled nodes;
            // before it, a selected disabled node would show its former picture.
            node->setData(0, TreeIcons::SelectedIndexRole, TreeIcons::imageIndex(node));
        }
    } catch (...) {
        // Only the name of the step is passed on, the original exception is not. The names hold
        // umlauts, hence the conversion from UTF-8.
        throw ESetECStatus(QString::fromUtf8(step));
    }
}

bool HauptOpeners::groupAssignmentOneToOne()
{
    // Without the window the assignment counts as one to one, that is, as not changed, so neither
    // the node nor the flag F in SetIcons reports data.
    if (!EO::has(EO::FZu12))
        return true;
    auto* list = EO::existingWindowAs<EO::IGroupAssignmentList>(EO::FZu12);
    // A window already made answers with its own state; otherwise the stored assignment is tested.
    return list ? list->Check1Zu1() : Zu12EinsZuEins();
}

bool HauptOpeners::groupAssignmentValid()
{
    // Has no test for a window missing from the program, unlike the function above: without a list
    // the stored assignment is checked in every case.
    auto* list = EO::existingWindowAs<EO::IGroupAssignmentList>(EO::FZu12);
    return list ? list->CheckZuord12(2) : Zu12Gueltig();
}
