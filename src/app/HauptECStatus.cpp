// The refresh of the main window's enable states: which tool buttons, menu entries, panel
// fields and tree nodes can be used, from the open windows, the controller type and version,
// the serial ports and a running transfer. Windows that work on the same data exclude each
// other: an open editor locks the file commands and every node whose editor holds its data,
// an open online window locks the other online functions; no window locks its own node.

#include "app/Haupt.h"
#include "app/PrintDispatch.h"
#include "app/TreeIcons.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "checks/ProgramDataChecks.h"
#include "model/ControllerTypes.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "model/CycleParameters.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/TimeSwitching.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <vector>

namespace EO = EditorOpeners;

namespace {

// Why the data set rules out the automatic cycle, which splits one cycle between groups 1
// and 2: told on its greyed entry, so the user need not guess. Empty when the data set allows it.
QString autoUmlaufGesperrtWeil()
{
    // The checks run in order and the first that fails supplies the text, so the user sees one
    // reason at a time. With phasenzahl 4 and EineZwMaske 1, the result is text 2725 with {1}
    // replaced by 4, and the mask is not mentioned.
    if (AD.phasenzahl != 2)
        return StringTools::substResourceString(2725, QStringLiteral("{1}"), QString::number(AD.phasenzahl));
    if (AGD.EineZwMaske != 2)
        return LoadStr(2726);
    // Both directions between the two groups must have a nonzero time; a zero in either one is
    // enough to rule the cycle out.
    if (GetZwiZeit(ZWI[0][0][1]) == 0 || GetZwiZeit(ZWI[0][1][0]) == 0)
        return LoadStr(2727);
    // Empty also covers the case where only an open window greys the entry, because this function
    // looks at the data and not at windows.
    return {};
}

// The open windows as the tables read them: a window-list entry is shown while its window is
// open; some rows ask the window itself.
struct OpenState {
    explicit OpenState(const TFormHaupt& h) : h(h) {}

    // Takes a pointer to member, so the tables can name window-list entries without fetching them
    // first. A missing entry throws; inside the refresh's try block the "start" text is replaced
    // by the name of the row being worked on, while the flags computed before it let the exception
    // out as it is.
    bool operator()(QAction* TFormHaupt::*entry) const
    {
        QAction* a = h.*entry;
        if (!a)
            throw ESetECStatus(QStringLiteral("start"));
        return a->isVisible();
    }
    // Stops at the first open window, so entries after it are not looked at and a missing one
    // among them goes unnoticed in that call. An empty list counts as nothing open.
    bool any(std::initializer_list<QAction* TFormHaupt::*> entries) const
    {
        for (QAction* TFormHaupt::*e : entries) {
            if ((*this)(e))
                return true;
        }
        return false;
    }
    // Asks by key whether the window is open instead of reading a window-list entry. It is static,
    // so the refresh can keep it as a plain function pointer and call it without an OpenState.
    static bool form(const QString& key) { return EO::isOpen(key); }

    const TFormHaupt& h;
};

// The step being set, named in the failure that stops the refresh.
class Pass {
public:
    explicit Pass(TFormHaupt& h) : m_h(h) {}

    // For work between the rows, such as evaluating a long condition or calling SetIcons: without
    // it, an exception there would be reported under the previous row's name. Only the pointer is
    // kept, so pass a string literal.
    void step(const char* name) { m_step = name; }
    const char* currentStep() const { return m_step; }

    void set(const char* name, QWidget* w, bool enabled)
    {
        // The name is stored before the null check and before the call, so the handler in
        // SetECStatus can name this row whichever of the two fails.
        m_step = name;
        if (!w)
            throw ESetECStatus(QString::fromUtf8(name));
        // Some step names contain umlauts, which is why the failure text is built with fromUtf8.
        w->setEnabled(enabled);
    }
    void set(const char* name, QAction* a, bool enabled)
    {
        m_step = name;
        if (!a)
            throw ESetECStatus(QString::fromUtf8(name));
        a->setEnabled(enabled);
    }
    // A node that is not in the tree is skipped.
    void node(const char* name, int index, bool enabled)
    {
        // A negative index marks a node the tree does not have. The step name stays at the earlier
        // row, since nothing is done here. An index of zero or more that yields no node is an
        // error and throws below.
        if (index < 0)
            return;
        m_step = name;
        QTreeWidgetItem* n = m_h.TreeNode(index);
        if (!n)
            throw ESetECStatus(QString::fromUtf8(name));
        // Qt hands a disabled state down to the children, so greying a parent node greys its whole
        // branch, whatever the rows of the children say.
        n->setDisabled(!enabled);
    }

private:
    TFormHaupt& m_h;
    const char* m_step = "start";
};

// While the refresh enables every node, disables some again and sets their pictures, the
// tree's model keeps quiet: each change would have the view find the node and mark it for
// repainting, hundreds of times a refresh, though most nodes end as they began. At the end
// each node whose enable state or picture did change tells the view once, and only those rows
// paint again. The refresh adds and removes no node and changes no caption.
class QuietTree {
public:
    // blockSignals returns the previous blocking state, which close() puts back. The call goes
    // through m_model, and members are initialised in declaration order, so m_model has to stay
    // declared ahead of m_was.
    QuietTree(QTreeWidget* tree, std::vector<QTreeWidgetItem*> nodes)
        : m_tree(tree), m_model(tree->model()), m_nodes(std::move(nodes)), m_was(m_model->blockSignals(true))
    {
        // The snapshot must be taken before the first node is touched. Entry i of m_before belongs
        // to entry i of m_nodes, and close() relies on this pairing.
        m_before.reserve(m_nodes.size());
        for (const QTreeWidgetItem* n : m_nodes)
            m_before.push_back(state(n));
    }
    // Covers the path where a row throws: the model would otherwise stay silent after the refresh
    // was abandoned, and the view would miss later changes.
    ~QuietTree() { close(); }
    // A copy would restore the signals a second time and report the same nodes again, so the
    // object cannot be copied.
    QuietTree(const QuietTree&) = delete;
    QuietTree& operator=(const QuietTree&) = delete;

    void close()
    {
        // The refresh calls close() itself and the destructor calls it again, so the second call
        // has to do nothing.
        if (!m_open)
            return;
        m_open = false;
        // Signals must be restored before the loop, because a dataChanged emitted by a blocked
        // model reaches nobody.
        m_model->blockSignals(m_was);
        // If the model was already blocked when this object was built, it is blocked again now and
        // the notifications would be lost, so the comparison is skipped.
        if (m_was)
            return;
        // Only the end states count. A node that was disabled, was enabled by the sweep and
        // disabled again by its row compares equal and sends nothing; one that was enabled and
        // ends disabled sends one signal.
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            if (state(m_nodes[i]) != m_before[i]) {
                const QModelIndex index = indexOf(m_nodes[i]);
                emit m_model->dataChanged(index, index);
            }
        }
    }

private:
    // The enable state is a bit in flags. The tooltip is not part of the comparison, so a changed
    // tooltip alone causes no repaint.
    struct State {
        Qt::ItemFlags flags;
        QVariant image;
        QVariant selectedImage;
        qint64 icon;
        bool operator==(const State&) const = default;
    };
    // QIcon has no equality operator, so its cache key stands in for it. Copies of one icon share
    // the key; an icon built anew counts as a change even if it looks the same.
    static State state(const QTreeWidgetItem* n)
    {
        return {n->flags(), n->data(0, TreeIcons::ImageIndexRole), n->data(0, TreeIcons::SelectedIndexRole),
                n->icon(0).cacheKey()};
    }
    // Builds the index from the root down by recursion, since a child's index needs its parent's.
    // The third child of the second top-level node becomes index(2, 0, index(1, 0)). The casts are
    // there because Qt's lookup functions take non-const pointers, and the item is not altered.
    QModelIndex indexOf(const QTreeWidgetItem* n) const
    {
        const QTreeWidgetItem* parent = n->parent();
        if (!parent)
            return m_model->index(m_tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(n)), 0);
        return m_model->index(parent->indexOfChild(const_cast<QTreeWidgetItem*>(n)), 0, indexOf(parent));
    }

    QTreeWidget* m_tree;
    QAbstractItemModel* m_model;
    // The tree owns the items. These raw pointers are read again in close(), so no node may be
    // deleted in between.
    std::vector<QTreeWidgetItem*> m_nodes;
    std::vector<State> m_before;
    bool m_was;
    bool m_open = true;
};

} // namespace

// Works in two stages: it first derives the flags from the open windows, then applies them row by
// row to buttons, menus, fields and nodes. Later rows reuse conditions computed for earlier ones,
// so a tool button and its node agree. A failure stops the refresh at that row; what was already
// set stays set, and the caller gets an ESetECStatus.
void TFormHaupt::SetECStatus()
{
    // With an empty tree nothing is refreshed at all: buttons, menus and the three activity flags
    // keep their earlier values.
    if (TreeNodeCount() == 0)
        return;

    using H = TFormHaupt;
    const OpenState open(*this);
    const auto form = &OpenState::form;

    // ---- The window groups and the three flags ----
    const bool W1 = open.any({&H::FStamm, &H::FGrMax, &H::FProgrammfreigabe, &H::FErwProgFrei, &H::FZwang,
                              &H::FAktiveGruppen});
    // W2 is part of W4 but is also asked alone, by rows such as the intergreen nodes that must not
    // be locked by the other windows in W4.
    const bool W2 = open.any({&H::FEinSchritt, &H::FAus1Schritt, &H::FEinProg, &H::FAus1Prog});
    const bool W3 = open.any({&H::FGrnVer, &H::FBerechnen, &H::FZwischen});
    const bool W4 = open.any({&H::FPha_Aut, &H::FPhasenplan, &H::FAus2Schritt, &H::FAus2Prog}) || W2;
    const bool W5 = !offeneSonderdialoge.empty();
    const bool W6 = open.any({&H::FUeberwachung, &H::FUeberwachungKSL12, &H::FRotUeber});
    const bool W7 = open.any({&H::FSchalt, &H::FSchaltErw, &H::FFeierTage, &H::FSonderPlan});

    // Assigned to a variable that outlives this call, as are the next two flags, so they hold the
    // state of the latest refresh that got this far.
    EditAktiv = W1 || W3 || W4 || W5 || W6 || W7
                || open.any({&H::FSignal, &H::FVersatz, &H::FKommentar, &H::FVersLeist, &H::FAllgemein,
                             &H::FDatenablage, &H::FEinstellAllg, &H::FEinstellDruck, &H::FBenutzerdaten,
                             &H::FAnlagenfunktionen, &H::FSynEin, &H::FFunkuhr, &H::FAutoUmlauf,
                             &H::FSimulationmitCPUNotsteuerung})
                || form(EO::FParameterlistenDehnzeit1) || form(EO::FParameterlistenDehnzeit2)
                || form(EO::FParameterlistenBezeichnungen) || form(EO::FParameterlistenOptionen)
                || form(EO::FZuordnungUebergangsProgs) || form(EO::FUebergangsprogramme);
    // FVersLeist appears in both lists, so while it is open it locks the editing commands and the
    // online functions alike.
    ComSteuAktiv = open.any({&H::FVersLeist, &H::FAusgang, &H::FUeberwachen, &H::FDU, &H::FMaster, &H::FSend,
                             &H::FTestAusgang, &H::FProgUeber, &H::FSignalsicherungPruefen, &H::FNotSteuerung,
                             &H::FSimuWahl, &H::FLifeTest})
                   || form(EO::FEinzelDr) || form(EO::MOEPNV) || form(EO::FTools);
    // FSend also counts in ComSteuAktiv, so a running transfer always implies an active online
    // window. The reverse does not hold: with FMaster open, noOnline is false while noTransfer
    // stays true.
    IOAktiv = open(&H::FSend);

    const bool noEditor = !EditAktiv;
    const bool noOnline = !ComSteuAktiv;
    const bool noTransfer = !IOAktiv;
    const bool controllerPort = !NoComSteu;
    const bool printoutPort = !NoComPrint;
    const bool notPlanningOnly = AGD.ATyp != ATypNurPlanung;
    const bool ksl48 = Ist_KSL48A();
    const int version = AGD.KSLVersion;
    // An open FZwischen window locks the rows that use this flag only while AD.ZwiBer is unset.
    // Closed window: true; open with ZwiBer set: true; open with ZwiBer unset: false.
    const bool intergreenExcused = !open(&H::FZwischen) || AD.ZwiBer;
    const auto notOpen = [&open](std::initializer_list<QAction* TFormHaupt::*> entries) { return !open.any(entries); };

    // Declared outside the try block so that the handler can still read the current step. The
    // handler replaces whatever was thrown by an ESetECStatus carrying that step's name.
    Pass pass(*this);
    try {
        // ---- Table A: tool buttons ----
        const bool neu = noEditor && noOnline;
        pass.set("SpeedButtonNeu", SpeedButtonNeu, neu);
        const bool laden = neu;
        pass.set("SpeedButtonLaden", SpeedButtonLaden, laden);
        const bool save = noEditor && noTransfer;
        pass.set("SpeedButtonSave", SpeedButtonSave, save);
        const bool saveAs = noEditor && noTransfer;
        pass.set("SpeedButtonSaveAs", SpeedButtonSaveAs, saveAs);
        const bool senden = noEditor && noOnline && controllerPort && notPlanningOnly;
        pass.set("SpeedButtonSenden", SpeedButtonSenden, senden);
        const bool empfangen = senden;
        pass.set("SpeedButtonEmpfangen", SpeedButtonEmpfangen, empfangen);
        // Editors are not asked here, so this stays usable while one is open. It needs both
        // version 5 or higher and a controller for which Ist_KSL48A() holds.
        const bool notsteuerung = noOnline && controllerPort && version >= 5 && ksl48;
        pass.set("SpeedButtonNotsteuerung", SpeedButtonNotsteuerung, notsteuerung);
        const bool aus = noOnline && controllerPort && notPlanningOnly;
        pass.set("SpeedButtonAus", SpeedButtonAus, aus);
        // The FSimulationmitCPUNotsteuerung window counts as an editor and not as an online
        // window, so noOnline does not cover it and it has to be asked for separately.
        const bool simu = noOnline && controllerPort && !open(&H::FSimulationmitCPUNotsteuerung) && version >= 5 && ksl48;
        pass.set("SpeedButtonSimu", SpeedButtonSimu, simu);
        pass.set("SpeedButtonUeber", SpeedButtonUeber, aus);
        // Depends on the printout port, not the controller port, and is locked by a transfer but
        // not by other online windows.
        const bool druckIst = printoutPort && notPlanningOnly && noTransfer;
        pass.set("SpeedButtonDruckIst", SpeedButtonDruckIst, druckIst);
        const bool druckdaten = druckIst;
        pass.set("SpeedButtonDruckdaten", SpeedButtonDruckdaten, druckdaten);
        pass.set("SpeedButtonKopplung", SpeedButtonKopplung, noOnline && controllerPort && AGD.ATyp == ATypKSL3900);
        pass.set("SpeedButtonOEPNV", SpeedButtonOEPNV, noEditor && noOnline && controllerPort);

        // ---- Table B: menus ----
        pass.set("DateiMenu", DateiMenu ? DateiMenu->menuAction() : nullptr, noEditor && noTransfer);
        // A menu is enabled through its menuAction. A missing menu is turned into a null action,
        // which set() reports as a failed step instead of the menu being dereferenced here.
        pass.set("DateiMenu", FensterMenu ? FensterMenu->menuAction() : nullptr, true);
        QMenu* drucken = m_druck->menu().DruckenMenu;
        pass.set("DateiMenu", drucken ? drucken->menuAction() : nullptr, true);
        pass.set("MNeuesProgramm", MNeuesProgramm, laden);
        pass.set("MDatenLaden", MDatenLaden, laden);
        pass.set("MDatenSpeichern", MDatenSpeichern, save);
        pass.set("MDatenSpeichernUnter", MDatenSpeichernUnter, saveAs);
        pass.set("MMorvanedatenerstellen", MMorvanedatenerstellen, saveAs);
        pass.set("MEmailVersenden", MEmailVersenden, noEditor && noTransfer);

        // ---- Table C: fields of the main window ----
        // An online window holds the port only while there is a line: one whose line has
        // ended stays open to say why, and the user chooses the port again meanwhile.
        const bool comSteu = (noOnline || !controllerPort) && notPlanningOnly;
        pass.set("ComboBoxCOMSteu", ComboBoxCOMSteu, comSteu);
        pass.set("LabelSteuerung", LabelSteuerung, comSteu);
        // With a printout port, both printout windows must be closed before another port can be
        // chosen; without one the choice stays free even while they are open.
        const bool comPrint =
            notPlanningOnly && (!printoutPort || (!open(&H::FDruckIst) && !open(&H::FDisplayPrint)));
        pass.set("ComboBoxCOMPrint", ComboBoxCOMPrint, comPrint);
        pass.set("LabelDrucker", LabelDrucker, comPrint);
        pass.set("ComboBoxTyp", ComboBoxTyp, noEditor && noOnline);
        pass.set("ComboBoxVersion", ComboBoxVersion, noEditor && noOnline);
        pass.set("ComboBoxVTRVersion", ComboBoxVTRVersion, noEditor && noOnline && AGD.ATyp != ATypVTR88M);
        pass.set("MemoGrpZahl", MemoGrpZahl, noEditor && noOnline);
        pass.set("TrackBarGrpZahl", TrackBarGrpZahl, noEditor && noOnline);
        pass.set("CheckBoxAuslieferung", CheckBoxAuslieferung, noTransfer);
        // Disabling the widget locks the whole tree during a transfer. The node states below are
        // still worked out, so they are right once it is enabled again.
        pass.set("TreeView", TreeView, noTransfer);
        const bool stammShowing = form(EO::FStamm);
        const bool berechnen = noTransfer && !form(EO::FGrnVer) && !form(EO::FZwischen) && !form(EO::FBerechnen)
                               && !stammShowing;
        pass.set("RadioButtonBerechnen", RadioButtonBerechnen, berechnen);
        pass.set("RadioButtonManuell", RadioButtonManuell, berechnen && !stammShowing);
        pass.set("CBMitFahrzeuglaenge", CBMitFahrzeuglaenge, AD.ZwiBer && berechnen && !stammShowing);
        pass.set("RadioButtonFest", RadioButtonFest, noTransfer);
        // The phase-transition mode is never offered.
        pass.set("RadioButtonPhasen", RadioButtonPhasen, noTransfer);
        pass.set("RadioButtonPhasen", RadioButtonPhasen, false);
        pass.set("MemoStandort1", MemoStandort1, noTransfer);
        pass.set("MemoStandort2", MemoStandort2, noTransfer);
        pass.set("MemoAuftrag", MemoAuftrag, noTransfer);
        pass.set("MemoBauwerk", MemoBauwerk, noTransfer);

        // ---- Table D: the tree nodes ----
        QuietTree quiet(TreeView, treeNodes());
        // Nodes that no row names are always usable.
        for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
            (*it)->setDisabled(false);

        // The sweep above enabled every node, so each row from here on sets the final state of its
        // node and a node without a row stays usable.
        pass.node("iTNEinstellSimu", iTNEinstellSimu, !open(&H::FLifeTest));
        pass.node("iTNEinstellStamm", iTNEinstellStamm, notOpen({&H::FStamm, &H::FBerechnen}));
        pass.node("iTNNotsteuerung", iTNNotsteuerung, notsteuerung);
        pass.node("iTNDatensenden", iTNDatensenden, senden);
        pass.node("iTNDatenauslesen", iTNDatenauslesen, empfangen);
        const bool parameterOnline = noEditor && noOnline && controllerPort;
        pass.node("iTNParameterGrünzeit", iTNParameterGrünzeit, parameterOnline);
        pass.node("iTNParameterGrüneWelle", iTNParameterGrüneWelle, parameterOnline);
        pass.node("iTNParameterSchaltzeiten", iTNParameterSchaltzeiten, parameterOnline);
        pass.node("iTNParameteronline", iTNParameteronline, parameterOnline);
        pass.node("iTNAusgänge", iTNAusgänge, aus);
        const bool online = noOnline && controllerPort;
        pass.node("iTNÜberwachungenSchalten", iTNÜberwachungenSchalten, online);
        pass.node("iTNDatumUhrzeit", iTNDatumUhrzeit, online);
        pass.node("iTNAusgängetesten", iTNAusgängetesten, online);
        pass.node("iTNSignalsicherungPruefen", iTNSignalsicherungPruefen, online);
        pass.node("iTNLeistungskarten", iTNLeistungskarten, online);
        pass.node("iTNFlashLoeschen", iTNFlashLoeschen, online);
        pass.node("iTNMasterSlave", iTNMasterSlave, online);
        // Lists the windows of W1 one by one without FStamm, because using W1 would let that
        // window lock this node.
        pass.node("iTNSignalgruppenStammdaten", iTNSignalgruppenStammdaten,
                  notOpen({&H::FGrMax, &H::FProgrammfreigabe, &H::FErwProgFrei, &H::FZwang, &H::FAktiveGruppen})
                      && !W3 && !W4 && !W5 && !W6 && !W7
                      && notOpen({&H::FSignal, &H::FAutoUmlauf, &H::FEinstellStamm})
                      && !form(EO::MSignalgeberausstattung) && !form(EO::FUebergangsprogramme));
        pass.node("iTNSignalgeberausstattung", iTNSignalgeberausstattung, !stammShowing);
        pass.node("iTNMaxGruenzeiten", iTNMaxGruenzeiten, !open(&H::FStamm));
        // W3 is not used as a whole: FGrnVer locks this node in every case, FZwischen only when
        // intergreenExcused is false, and FBerechnen does not lock it.
        pass.node("iTNStandardProgFrei", iTNStandardProgFrei,
                  notOpen({&H::FStamm, &H::FErwProgFrei, &H::FGrnVer}) && !W4 && !W6 && !W7
                      && notOpen({&H::FZuAnf, &H::FPwD_VTR, &H::FPWD, &H::FDvAb, &H::FAutoUmlauf})
                      && intergreenExcused && !W5 && !form(EO::FParameterlistenOptionen)
                      && !form(EO::FZuordnungUebergangsProgs));
        pass.node("iTNErwProgFrei", iTNErwProgFrei,
                  notOpen({&H::FStamm, &H::FProgrammfreigabe, &H::FAutoUmlauf})
                      && !form(EO::FZuordnungUebergangsProgs));
        pass.node("iTNZwangsumlauf", iTNZwangsumlauf, !open(&H::FStamm));
        pass.node("iTNAktiveGruppen", iTNAktiveGruppen, !open(&H::FStamm));
        pass.node("iTNGruenBlinken", iTNGruenBlinken,
                  notOpen({&H::FPhasenplan, &H::FEinProg, &H::FAus1Prog}) && !form(EO::FUebergangsprogramme));
        pass.node("iTNVerriegelungsmatrix", iTNVerriegelungsmatrix,
                  !W2 && notOpen({&H::FPhasenplan, &H::FBerechnen, &H::FZwischen, &H::FStamm, &H::FProgrammfreigabe})
                      && !form(EO::FUebergangsprogramme));
        pass.node("iTNZwischenzeitenberechnen", iTNZwischenzeitenberechnen,
                  !W2
                      && notOpen({&H::FPhasenplan, &H::FStamm, &H::FGrnVer, &H::FAutoUmlauf, &H::FEinstellStamm})
                      && !form(EO::FUebergangsprogramme));
        // With AD.ZwiBer set, only the windows in the first line lock the matrix. With it unset,
        // FProgrammfreigabe, FPhasenplan and the W2 windows lock it too.
        pass.node("iTNZwischenzeitmatrix", iTNZwischenzeitmatrix,
                  notOpen({&H::FStamm, &H::FGrnVer, &H::FAutoUmlauf}) && !form(EO::FUebergangsprogramme)
                      && (AD.ZwiBer || (!open(&H::FProgrammfreigabe) && !W2 && !open(&H::FPhasenplan))));
        // Named before the condition is evaluated, because node() would set the name only
        // afterwards and an exception from the data checks would be blamed on the row before.
        pass.step("iTNAutoUmlauf");
        // Combines open windows with the same data conditions that the tooltip explains. If
        // TestPhaAutAlle(true) holds, the node is locked, unless the tree has no
        // iTNSignalzeitenplanautomatik node, in which case its index is negative.
        const bool autoUmlauf = notOpen({&H::FStamm, &H::FProgrammfreigabe, &H::FBerechnen}) && intergreenExcused
                                && !open(&H::FPhasenplan) && AD.phasenzahl == 2 && AGD.EineZwMaske == 2
                                && GetZwiZeit(ZWI[0][0][1]) != 0 && GetZwiZeit(ZWI[0][1][0]) != 0
                                && !form(EO::FPha_Aut)
                                && (!TestPhaAutAlle(true) || iTNSignalzeitenplanautomatik < 0);
        pass.node("iTNAutoUmlauf", iTNAutoUmlauf, autoUmlauf);
        // Set on every refresh whether or not the node is usable, so a reason from earlier data is
        // cleared once the data allows the cycle.
        if (QTreeWidgetItem* n = iTNAutoUmlauf >= 0 ? TreeNode(iTNAutoUmlauf) : nullptr)
            n->setToolTip(0, autoUmlaufGesperrtWeil());
        // Needs TestDefAutoUmlauf_All(true) to hold, whereas KannAutoUmlauf needs it to fail, so
        // the two are not available together for the same data.
        pass.node("iTNSignalzeitenplanautomatik", iTNSignalzeitenplanautomatik,
                  notOpen({&H::FStamm, &H::FProgrammfreigabe}) && !form(EO::FAutoUmlauf)
                      && TestDefAutoUmlauf_All(true));
        pass.node("iTNSignalzeiten", iTNSignalzeiten,
                  !W2
                      && notOpen({&H::FGrnVer, &H::FBerechnen, &H::FStamm, &H::FProgrammfreigabe, &H::FRotUeber,
                                  &H::FAutoUmlauf, &H::MGruenBlinken})
                      && intergreenExcused);
        const bool switchPrograms =
            notOpen({&H::FPhasenplan, &H::FGrnVer, &H::FBerechnen, &H::FStamm, &H::FProgrammfreigabe,
                     &H::MGruenBlinken})
            && intergreenExcused;
        pass.node("iTNEinschaltprogramme", iTNEinschaltprogramme, switchPrograms);
        pass.node("iTNGezAusschaltprogramme", iTNGezAusschaltprogramme, switchPrograms);
        const bool stammFrei = notOpen({&H::FStamm, &H::FProgrammfreigabe});
        pass.node("iTNStörAusschaltprogramme", iTNStörAusschaltprogramme, stammFrei);
        const bool phasen = notOpen({&H::FProgrammfreigabe, &H::FStamm, &H::FGrnVer, &H::FBerechnen})
                            && intergreenExcused;
        pass.node("iTNPhasenübergänge", iTNPhasenübergänge, phasen);
        pass.node("iTNPhasenlogik", iTNPhasenlogik, phasen);
        pass.node("iTNZuordnungMelder", iTNZuordnungMelder, stammFrei);
        pass.node("iTNProgrammwechselAufAnforderungVTR", iTNProgrammwechselAufAnforderungVTR, stammFrei);
        pass.node("iTNProgrammwechselAufAnforderung", iTNProgrammwechselAufAnforderung, stammFrei);
        pass.node("iTHSonderProgWechselErweitert", iTHSonderProgWechselErweitert, stammFrei);
        pass.node("iTNDehnungvorzeitigbeenden", iTNDehnungvorzeitigbeenden, stammFrei);
        pass.node("iTNAllrotVorrang", iTNAllrotVorrang, stammFrei);
        const bool ohneStamm = !open(&H::FStamm);
        pass.node("iTNAutomatischeMelder", iTNAutomatischeMelder, ohneStamm);
        pass.node("iTNVorgespAnfLoeschen", iTNVorgespAnfLoeschen, ohneStamm);
        pass.node("iTNVerknuepfteAnforderungenBeiGruenLoeschen", iTNVerknuepfteAnforderungenBeiGruenLoeschen,
                  ohneStamm);
        pass.node("iTNAusgaengeverwalten", iTNAusgaengeverwalten, ohneStamm);
        pass.node("iTNGruppenzuordnungsliste", iTNGruppenzuordnungsliste, ohneStamm);
        pass.node("iTNParameterlistenOptionen", iTNParameterlistenOptionen, !form(EO::FProgrammfreigabe));
        pass.node("iTNSignalgeberVTR", iTNSignalgeberVTR, ohneStamm);
        // An open FPhasenplan window locks these two nodes unless Ist_KSL48A_Plan() holds.
        const bool sicherung = stammFrei && (!open(&H::FPhasenplan) || Ist_KSL48A_Plan());
        pass.node("iTNSignalsicherung", iTNSignalsicherung, sicherung);
        pass.node("iTNRotlampenUeberwachung", iTNRotlampenUeberwachung, sicherung);
        pass.node("iTNProgrammschaltpunkte", iTNProgrammschaltpunkte, stammFrei);
        pass.node("iTNWochenautomatik", iTNWochenautomatik, stammFrei);
        pass.node("iTNWochenautomatikErweitert", iTNWochenautomatikErweitert, stammFrei);
        pass.node("iTNTageWochen", iTNTageWochen, stammFrei && notOpen({&H::FFeierTage, &H::FSonderPlan}));
        // Holidays and special dates need a week plan to fall back on, unless some are entered.
        const bool wochenplan = SCH_ERW.WoPlan[0] != 0;
        pass.step("iTNFeierTage");
        // sizeof covers each whole table, so one entry anywhere is enough. With no week plan,
        // empty fixed holidays and one movable holiday, the node is usable; with all three empty
        // it is greyed, leaving nothing to edit against.
        const bool feiertage =
            stammFrei && !open(&H::FSchaltErw)
            && (wochenplan || !TesteNull(SCH_ERW.FeierPlanFest, sizeof SCH_ERW.FeierPlanFest)
                || !TesteNull(SCH_ERW.FeierPlanBew, sizeof SCH_ERW.FeierPlanBew));
        pass.node("iTNFeierTage", iTNFeierTage, feiertage);
        pass.step("iTNSonderschaltpunkte");
        const bool sonderschaltpunkte = stammFrei && !open(&H::FSchaltErw)
                                        && (wochenplan || !TesteNull(SCH_ERW.SonderPlan, sizeof SCH_ERW.SonderPlan));
        pass.node("iTNSonderschaltpunkte", iTNSonderschaltpunkte, sonderschaltpunkte);
        pass.node("iTNSimulation", iTNSimulation, simu);
        pass.node("iTNDruckist", iTNDruckist, druckIst);
        pass.node("iTNDruckistAuswerten", iTNDruckistAuswerten, true);
        pass.node("iTNDruckdatenAnzeigen", iTNDruckdatenAnzeigen, druckdaten);

        // Has to run while the tree is still quiet, so that picture changes join the enable states
        // in one comparison and each node is reported at most once.
        pass.step("SetIcons");
        SetIcons();
        pass.step("TreeView");
        // Closed by hand instead of at the end of the block, so that the view is told under the
        // step name TreeView and the model signals normally again before the print menu is set.
        quiet.close();
        pass.step("SetDruckMenu");
        m_druck->SetDruckMenu();
    } catch (...) {
        // A failure inside the icons is reported as the icons' step, whatever node it was at.
        throw ESetECStatus(QString::fromUtf8(pass.currentStep()));
    }
    // Reached only when every row succeeded. It lies outside the try block, so an exception from
    // it is passed on unchanged, without a step name.
    SetOpenerStates();
}
