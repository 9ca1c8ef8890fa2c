// The navigation tree: its rebuild for the controller type, firmware version and intergreen
// mode, the node positions every other part finds a node by, and the small handlers of
// selection, expansion, its context menu and its keys.

#include "app/Haupt.h"
#include "app/PrintDispatch.h"

#include "model/ControllerTypes.h"
#include "text/Texts.h"
#include "model/GeneralData.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Appends nodes at the end of the depth-first order, so the count before a node is its
// position, and writes that position into the node's member.
class TreeBuilder {
public:
    // Holds references only and starts counting at 0, so each rebuild needs a new builder on a
    // tree just cleared. With nodes already present, the positions written would be too small.
    TreeBuilder(TFormHaupt& main, QTreeWidget& tree) : m_main(main), m_tree(tree) {}

    // Adds a top-level node, which closes the branch before it: a child added to an earlier root
    // after this call would shift later nodes in the tree but not in their members. The tree owns
    // the node.
    QTreeWidgetItem* root(const QString& caption, int TFormHaupt::*member)
    {
        auto* node = new QTreeWidgetItem(QStringList{caption});
        m_tree.addTopLevelItem(node);
        return placed(node, member);
    }

    // The parent must be the node added last or one of its ancestors, because only then does the
    // new node land at the end of the depth-first order. In AssembleTreeView the online
    // parameters' own children are therefore added before the next child of the control branch.
    QTreeWidgetItem* child(QTreeWidgetItem* parent, const QString& caption, int TFormHaupt::*member)
    {
        auto* node = new QTreeWidgetItem(QStringList{caption});
        parent->addChild(node);
        return placed(node, member);
    }

private:
    // The member takes the count before the increment: the first node gets 0, the second 1. The
    // position holds only as long as nothing is inserted or removed outside the builder.
    QTreeWidgetItem* placed(QTreeWidgetItem* node, int TFormHaupt::*member)
    {
        m_main.*member = m_count++;
        return node;
    }

    TFormHaupt& m_main;
    QTreeWidget& m_tree;
    // Nodes added so far, which is also the position the next one will get.
    int m_count = 0;
};

// Every node position member, so a rebuild starts with none of them set.
constexpr int TFormHaupt::*kNodeMembers[] = {
    &TFormHaupt::iTNMenueauswahl,
    &TFormHaupt::iTNEinstellungen,
    &TFormHaupt::iTNAllgemein,
    &TFormHaupt::iTNEinstellStamm,
    &TFormHaupt::iTNDrucken,
    &TFormHaupt::iTNDatenablage,
    &TFormHaupt::iTNBenutzerdaten,
    &TFormHaupt::iTNEinstellSimu,
    &TFormHaupt::iTNSteuerung,
    &TFormHaupt::iTNNotsteuerung,
    &TFormHaupt::iTNDatensenden,
    &TFormHaupt::iTNDatenauslesen,
    &TFormHaupt::iTNParameteronline,
    &TFormHaupt::iTNParameterGrünzeit,
    &TFormHaupt::iTNParameterGrüneWelle,
    &TFormHaupt::iTNParameterSchaltzeiten,
    &TFormHaupt::iTNAusgänge,
    &TFormHaupt::iTNÜberwachungenSchalten,
    &TFormHaupt::iTNDatumUhrzeit,
    &TFormHaupt::iTNAusgängetesten,
    &TFormHaupt::iTNLeistungskarten,
    &TFormHaupt::iTNFlashLoeschen,
    &TFormHaupt::iTNMasterSlave,
    &TFormHaupt::iTNGrunddaten,
    &TFormHaupt::iTNProgrammkommentar,
    &TFormHaupt::iTNAllgemeineDaten,
    &TFormHaupt::iTNSignalgruppenStammdaten,
    &TFormHaupt::iTNSignalgeberausstattung,
    &TFormHaupt::iTNGruenBlinken,
    &TFormHaupt::iTNMaxGruenzeiten,
    &TFormHaupt::iTNProgrammfreigaben,
    &TFormHaupt::iTNStandardProgFrei,
    &TFormHaupt::iTNErwProgFrei,
    &TFormHaupt::iTNZwangsumlauf,
    &TFormHaupt::iTNAktiveGruppen,
    &TFormHaupt::iTNLageplan,
    &TFormHaupt::iTNZwischenzeiten,
    &TFormHaupt::iTNVerriegelungsmatrix,
    &TFormHaupt::iTNZwischenzeitenberechnen,
    &TFormHaupt::iTNZwischenzeitmatrix,
    &TFormHaupt::iTNProgrammerstellung,
    &TFormHaupt::iTNAutoUmlauf,
    &TFormHaupt::iTNSignalzeitenplanautomatik,
    &TFormHaupt::iTNSignalzeiten,
    &TFormHaupt::iTNEinschaltprogramme,
    &TFormHaupt::iTNGezAusschaltprogramme,
    &TFormHaupt::iTNStörAusschaltprogramme,
    &TFormHaupt::iTNZuordnungUebergangsprogramme,
    &TFormHaupt::iTNUebergangsprogramme,
    &TFormHaupt::iTNPhasenübergänge,
    &TFormHaupt::iTNPhasenlogik,
    &TFormHaupt::iTNSondermasken,
    &TFormHaupt::iTNSondermaskenMeldereingaenge,
    &TFormHaupt::iTNZuordnungMelder,
    &TFormHaupt::iTNAutomatischeMelder,
    &TFormHaupt::iTNVorgespAnfLoeschen,
    &TFormHaupt::iTNVerknuepfteAnforderungenBeiGruenLoeschen,
    &TFormHaupt::iTNAnforderungenUnterdruecken,
    &TFormHaupt::iTNDaueranforderungenSetzen,
    &TFormHaupt::iTNMaxGruenShaltenDehnpunkt1,
    &TFormHaupt::iTNMaxGruenShaltenDehnpunkt2,
    &TFormHaupt::iTNMeldereingaengeSetzen,
    &TFormHaupt::iTNProgrammwechselAufAnforderungKnoten,
    &TFormHaupt::iTNProgrammwechselAufAnforderung,
    &TFormHaupt::iTNProgrammwechselAufAnforderungVTR,
    &TFormHaupt::iTHSonderProgWechselErweitert,
    &TFormHaupt::iTNVorrangschaltungen,
    &TFormHaupt::iTNDehnungvorzeitigbeenden,
    &TFormHaupt::iTNAllrotVorrang,
    &TFormHaupt::iTNAusgaengeverwalten,
    &TFormHaupt::iTNGruppenzuordnungsliste,
    &TFormHaupt::iTNParameterlisten,
    &TFormHaupt::iTNParameterlistenBezeichnungen,
    &TFormHaupt::iTNParameterlistenDehnzeit1,
    &TFormHaupt::iTNParameterlistenDehnzeit2,
    &TFormHaupt::iTNParameterlistenOptionen,
    &TFormHaupt::iTNSignalgeberVTR,
    &TFormHaupt::iTNRotlampenUeberwachung,
    &TFormHaupt::iTNSignalsicherung,
    &TFormHaupt::iTNFunkuhrGrüneWelle,
    &TFormHaupt::iTNSynEingänge,
    &TFormHaupt::iTNFunkuhrParameter,
    &TFormHaupt::iTNFunkuhrProtokoll,
    &TFormHaupt::iTNProgrammschaltpunkte,
    &TFormHaupt::iTNWochenautomatik,
    &TFormHaupt::iTNWochenautomatikErweitert,
    &TFormHaupt::iTNTageWochen,
    &TFormHaupt::iTNFeierTage,
    &TFormHaupt::iTNSonderschaltpunkte,
    &TFormHaupt::iTNAnlagenfunktionen,
    &TFormHaupt::iTNSimulation,
    &TFormHaupt::iTNMitschreiben,
    &TFormHaupt::iTNDruckist,
    &TFormHaupt::iTNDruckistAuswerten,
    &TFormHaupt::iTNDruckdatenAnzeigen,
    &TFormHaupt::iTNSignalsicherungKnoten,
    &TFormHaupt::iTNSignalsicherungPruefen,
    &TFormHaupt::iTNSignalsicherungAuswerten,
};

// The tree as the user left it, its nodes known by their members: a rebuild for another
// type or mode moves them to other positions, and the members follow.
struct BaumZustand {
    // Filled in the order of kNodeMembers, not in the order of the tree.
    std::vector<int TFormHaupt::*> offen;
    std::vector<int TFormHaupt::*> gewaehlt;
    // Null when no listed node was current; zurueck then leaves the current entry alone.
    int TFormHaupt::*aktuell = nullptr;
    // The node in the tree's first visible row.
    int TFormHaupt::*oben = nullptr;

    // Finds the nodes through the positions of the existing tree, so it must run before the
    // members are set to -1 and before the tree is cleared. On an empty tree TreeNode returns null
    // for every member and the state stays empty.
    static BaumZustand von(const TFormHaupt& main)
    {
        BaumZustand z;
        const QTreeWidget* tree = main.TreeView;
        const QTreeWidgetItem* current = tree->currentItem();
        // A point just inside the viewport's top left corner; the result is null when no entry
        // lies there.
        const QTreeWidgetItem* top = tree->itemAt(QPoint(1, 1));
        for (int TFormHaupt::*member : kNodeMembers) {
            // A member of -1, a node the present type does not have, gives null and is skipped.
            const QTreeWidgetItem* node = main.TreeNode(main.*member);
            if (!node)
                continue;
            if (node->isExpanded())
                z.offen.push_back(member);
            if (node->isSelected())
                z.gewaehlt.push_back(member);
            // A null current or top entry matches nothing here, since node is not null at this
            // point.
            if (node == current)
                z.aktuell = member;
            if (node == top)
                z.oben = member;
        }
        return z;
    }

    // Runs after the rebuild, when the members hold the new positions. A node that stood at 12 and
    // now stands at 10 is found at 10; one the new tree lacks has -1, gives null and is passed
    // over.
    void zurueck(TFormHaupt& main) const
    {
        QTreeWidget* tree = main.TreeView;
        // The member pointer itself is tested first: aktuell and oben may be null, and reading
        // through a null member pointer is undefined.
        const auto node = [&main](int TFormHaupt::*member) { return member ? main.TreeNode(main.*member) : nullptr; };
        // Each expansion clears the selection, so the selection comes after them.
        for (int TFormHaupt::*member : offen) {
            if (QTreeWidgetItem* n = node(member))
                n->setExpanded(true);
        }
        // NoUpdate moves the keyboard cursor without selecting the entry. The current node need
        // not have been selected, as AlleSelectsWeg leaves the cursor where it is, so the two are
        // restored separately.
        if (QTreeWidgetItem* n = node(aktuell))
            tree->setCurrentItem(n, 0, QItemSelectionModel::NoUpdate);
        for (int TFormHaupt::*member : gewaehlt) {
            if (QTreeWidgetItem* n = node(member))
                n->setSelected(true);
        }
        // Last: making the entry current scrolls to it.
        if (QTreeWidgetItem* n = node(oben))
            tree->scrollToItem(n, QAbstractItemView::PositionAtTop);
    }
};

} // namespace

// To be called once, as a second call would connect every signal twice and run each click twice.
// It must also come before the first use of treeNodes on a tree that still changes, because these
// connections are what makes the kept list expire.
void TFormHaupt::connectTree()
{
    TreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the viewport's coordinates, so the viewport, not the tree widget,
    // does the mapping to the screen.
    connect(TreeView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenuTreeView->popup(TreeView->viewport()->mapToGlobal(pos)); });
    AlleKnotenschliessen->setEnabled(true);
    AlleKnotenoeffnen->setEnabled(true);
    connect(AlleKnotenschliessen, &QAction::triggered, this, [this] { AlleKnotenschliessenClick(); });
    connect(AlleKnotenoeffnen, &QAction::triggered, this, [this] { AlleKnotenoeffnenClick(); });
    // The click chooses the node it was made on. A click that brings the window to the front
    // may reach the tree after the activation has cleared the selection its press made.
    connect(TreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        // A disabled or unselectable node is not selected here, yet TreeViewClick still runs. It
        // receives only the tree and not the node, so the selection has to be right before the
        // call.
        if (node && !node->isSelected() && (node->flags() & Qt::ItemIsSelectable) && !node->isDisabled()) {
            TreeView->clearSelection();
            node->setSelected(true);
        }
        TreeViewClick(TreeView);
    });
    // Also fires for expansions made by code, so zurueck and the commands that open nodes pass
    // through TreeViewExpanding too.
    connect(TreeView, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) { TreeViewExpanding(node); });
    // The nodes by position are looked up hundreds of times a refresh: the list of them is
    // kept until the tree gains, loses or reorders a node.
    QAbstractItemModel* model = TreeView->model();
    // Only drops the flag; the list is refilled at the next lookup. A rebuild that adds some
    // eighty nodes thus does not walk the tree after each of them.
    const auto forget = [this] { m_treeNodesValid = false; };
    // The receiver is a member object instead of the window. Members are destroyed before the
    // QObject base ends its own connections, so with the window as receiver a late model signal
    // could still write to m_treeNodesValid after the member's lifetime.
    QObject* listener = &m_treeRowsListener;
    connect(model, &QAbstractItemModel::rowsInserted, listener, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, listener, forget);
    connect(model, &QAbstractItemModel::rowsMoved, listener, forget);
    connect(model, &QAbstractItemModel::modelReset, listener, forget);
    connect(model, &QAbstractItemModel::layoutChanged, listener, forget);
}

// The iterator walks depth first, each parent before its children and closed branches included,
// which is the order TreeBuilder counts in; that makes an index here equal to a node member. The
// reference is to the kept list itself, so a caller must not add or remove nodes while looping
// over it. The pointers belong to the tree and end with its next clear.
const std::vector<QTreeWidgetItem*>& TFormHaupt::treeNodes() const
{
    if (!m_treeNodesValid) {
        m_treeNodes.clear();
        for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
            m_treeNodes.push_back(*it);
        m_treeNodesValid = true;
    }
    return m_treeNodes;
}

int TFormHaupt::TreeNodeCount() const
{
    return int(treeNodes().size());
}

// Null for -1 and for anything past the end: with 50 nodes, 49 gives the last one and 50 gives
// null. Loops bounded by TreeNodeCount can use the result untested as long as they leave the
// tree's structure alone.
QTreeWidgetItem* TFormHaupt::TreeNode(int index) const
{
    const std::vector<QTreeWidgetItem*>& nodes = treeNodes();
    if (index < 0 || index >= int(nodes.size()))
        return nullptr;
    return nodes[size_t(index)];
}

// The values that decide which nodes the tree has and in which order. A condition added to
// AssembleTreeView that depends on anything else must be added here as well, otherwise
// BaumZumDatensatz sees no difference and keeps the old tree.
TFormHaupt::BaumFuer TFormHaupt::BaumFuer::jetzt()
{
    return {AGD.ATyp == ATypNurPlanung, Ist_VTR(), Ist_KSL48A(), Ist_KSL12(), KSL4824(), AGD.ATyp == ATypKSL3900,
            AGD.KSLVersion, AD.ZwiBer};
}

// Does nothing until a first build has filled m_baumFuer. After that it rebuilds only when a value
// differs, for instance when AD.ZwiBer was switched; with equal values the tree and its positions
// stay untouched.
void TFormHaupt::BaumZumDatensatz()
{
    if (m_baumFuer && *m_baumFuer != BaumFuer::jetzt())
        AssembleTreeView();
}

// Notes the user's state, marks all positions as absent, clears the tree and appends the branches
// from top to bottom, then restores the state through the new positions. Item pointers and
// positions taken before the call are no longer valid after it.
void TFormHaupt::AssembleTreeView(BaumStand stand)
{
    // Something the rebuild sets off may ask for a rebuild again. Letting it through would delete
    // the nodes whose pointers the outer run still holds. This return comes before Done exists, so
    // the inner call does not reset the outer run's flag.
    if (m_AssembleTreeViewIsRunning)
        return;
    m_AssembleTreeViewIsRunning = true;
    // Whatever leaves the rebuild, the tree paints again and a later rebuild may run.
    struct Done {
        TFormHaupt& main;
        // Runs at the end of the function, after zurueck, so the restored expansions and the
        // scrolling are not painted step by step.
        ~Done()
        {
            main.TreeView->setUpdatesEnabled(true);
            main.m_AssembleTreeViewIsRunning = false;
        }
    } done{*this};

    // Taken while tree and members still match. For any other stand the state is empty, and
    // zurueck then changes nothing.
    const BaumZustand zustand = stand == BaumStand::Behalten ? BaumZustand::von(*this) : BaumZustand{};
    // A node not built below keeps -1, which TreeNode answers with null. Every member passed to
    // the builder must be in kNodeMembers, or it would keep its position from the previous tree
    // and point at some other node.
    for (int TFormHaupt::*member : kNodeMembers)
        this->*member = -1;
    m_baumFuer = BaumFuer::jetzt();

    const bool planningOnly = AGD.ATyp == ATypNurPlanung;
    const bool vtr = Ist_VTR();
    const int version = AGD.KSLVersion;

    TreeView->setUpdatesEnabled(false);
    // Deletes all items; the model reset it signals also makes the list kept by treeNodes expire.
    TreeView->clear();
    TreeBuilder b(*this, *TreeView);

    // Always position 0, the entry AlleKnotenschliessenClick moves the cursor to.
    b.root(LoadStr(11811), &TFormHaupt::iTNMenueauswahl);

    QTreeWidgetItem* settings = b.root(LoadStr(11812), &TFormHaupt::iTNEinstellungen);
    b.child(settings, LoadStr(11828), &TFormHaupt::iTNAllgemein);
    b.child(settings, LoadStr(11829), &TFormHaupt::iTNEinstellStamm);
    b.child(settings, LoadStr(11830), &TFormHaupt::iTNDrucken);
    b.child(settings, LoadStr(11831), &TFormHaupt::iTNDatenablage);
    b.child(settings, LoadStr(11832), &TFormHaupt::iTNBenutzerdaten);
    b.child(settings, LoadStr(11834), &TFormHaupt::iTNEinstellSimu);

    // The nodes so far take positions 0 to 7. Position 8 is therefore iTNSteuerung here, but
    // iTNGrunddaten when only planning, which is why nodes are looked up by member and never by a
    // fixed number.
    if (!planningOnly) {
        QTreeWidgetItem* control = b.root(LoadStr(11813), &TFormHaupt::iTNSteuerung);
        // Shifts all that follows: with this node iTNDatensenden is at 10, without it at 9.
        if (Ist_KSL48A())
            b.child(control, LoadStr(11835), &TFormHaupt::iTNNotsteuerung);
        b.child(control, LoadStr(11836), &TFormHaupt::iTNDatensenden);
        b.child(control, LoadStr(11837), &TFormHaupt::iTNDatenauslesen);
        if (Ist_KSL48A_Plan()) {
            QTreeWidgetItem* online = b.child(control, LoadStr(11838), &TFormHaupt::iTNParameteronline);
            b.child(online, LoadStr(11848), &TFormHaupt::iTNParameterGrünzeit);
            b.child(online, LoadStr(11849), &TFormHaupt::iTNParameterGrüneWelle);
            // A KSLVersion of 39 leaves the node out, 40 brings it in. The same test decides on
            // the phase transitions and the phase logic further down.
            if (!vtr && version >= 40)
                b.child(online, LoadStr(11850), &TFormHaupt::iTNParameterSchaltzeiten);
        }
        b.child(control, LoadStr(11839), &TFormHaupt::iTNAusgänge);
        b.child(control, LoadStr(11840), &TFormHaupt::iTNÜberwachungenSchalten);
        b.child(control, LoadStr(11841), &TFormHaupt::iTNDatumUhrzeit);
        if (Ist_KSL48A_Plan())
            b.child(control, LoadStr(11842), &TFormHaupt::iTNAusgängetesten);
        if (Ist_KSL48A_Plan())
            b.child(control, LoadStr(11845), &TFormHaupt::iTNLeistungskarten);
        // Controller maintenance: deleting its flash memory.
        b.child(control, LoadStr(11847), &TFormHaupt::iTNFlashLoeschen);
        if (AGD.ATyp == ATypKSL3900)
            b.child(control, LoadStr(11846), &TFormHaupt::iTNMasterSlave);
    }

    QTreeWidgetItem* basic = b.root(LoadStr(11814), &TFormHaupt::iTNGrunddaten);
    b.child(basic, LoadStr(11851), &TFormHaupt::iTNProgrammkommentar);
    b.child(basic, LoadStr(11852), &TFormHaupt::iTNAllgemeineDaten);
    b.child(basic, LoadStr(11853), &TFormHaupt::iTNSignalgruppenStammdaten);
    b.child(basic, LoadStr(11854), &TFormHaupt::iTNSignalgeberausstattung);
    if (TypHat::GruenBlinken())
        b.child(basic, LoadStr(11925), &TFormHaupt::iTNGruenBlinken);
    if (TypHat::MaxGruenzeiten())
        b.child(basic, LoadStr(11855), &TFormHaupt::iTNMaxGruenzeiten);
    // Its children have to follow at once, before the next child of the basic data is added.
    QTreeWidgetItem* release = b.child(basic, LoadStr(11856), &TFormHaupt::iTNProgrammfreigaben);
    b.child(release, LoadStr(11857), &TFormHaupt::iTNStandardProgFrei);
    if (!vtr && version >= 6 && Ist_KSL48A_Plan())
        b.child(release, LoadStr(11858), &TFormHaupt::iTNErwProgFrei);
    b.child(basic, LoadStr(11859), &TFormHaupt::iTNZwangsumlauf);
    if (TypHat::AktiveGruppen())
        b.child(basic, LoadStr(11860), &TFormHaupt::iTNAktiveGruppen);
    b.child(basic, LoadStr(11861), &TFormHaupt::iTNLageplan);

    // With computed intergreens the user works from the interlocks to the matrix; with
    // manual ones the matrix comes first.
    QTreeWidgetItem* intergreens = b.root(LoadStr(11815), &TFormHaupt::iTNZwischenzeiten);
    // AD.ZwiBer changes only the order. With the branch at n, the interlocks are at n+1 and the
    // matrix at n+3 when computed, and the other way round when manual; the calculation stays at
    // n+2. No node appears or vanishes, but the positions change, so BaumFuer has to include the
    // mode.
    if (AD.ZwiBer) {
        b.child(intergreens, LoadStr(11862), &TFormHaupt::iTNVerriegelungsmatrix);
        b.child(intergreens, LoadStr(11863), &TFormHaupt::iTNZwischenzeitenberechnen);
        b.child(intergreens, LoadStr(11864), &TFormHaupt::iTNZwischenzeitmatrix);
    } else {
        b.child(intergreens, LoadStr(11864), &TFormHaupt::iTNZwischenzeitmatrix);
        b.child(intergreens, LoadStr(11863), &TFormHaupt::iTNZwischenzeitenberechnen);
        b.child(intergreens, LoadStr(11862), &TFormHaupt::iTNVerriegelungsmatrix);
    }

    QTreeWidgetItem* programs = b.root(LoadStr(11816), &TFormHaupt::iTNProgrammerstellung);
    b.child(programs, LoadStr(11865), &TFormHaupt::iTNAutoUmlauf);
    if (TypHat::Signalzeitenplanautomatik())
        b.child(programs, LoadStr(11866), &TFormHaupt::iTNSignalzeitenplanautomatik);
    b.child(programs, LoadStr(11867), &TFormHaupt::iTNSignalzeiten);
    b.child(programs, LoadStr(11868), &TFormHaupt::iTNEinschaltprogramme);
    b.child(programs, LoadStr(11869), &TFormHaupt::iTNGezAusschaltprogramme);
    if (TypHat::StoerAusschaltprogramme())
        b.child(programs, LoadStr(11870), &TFormHaupt::iTNStörAusschaltprogramme);
    if (TypHat::Uebergangsprogramme())
        b.child(programs, LoadStr(11932), &TFormHaupt::iTNZuordnungUebergangsprogramme);
    if (TypHat::Uebergangsprogramme())
        b.child(programs, LoadStr(11933), &TFormHaupt::iTNUebergangsprogramme);
    if (!vtr && version >= 40)
        b.child(programs, LoadStr(11871), &TFormHaupt::iTNPhasenübergänge);
    if (!vtr && version >= 40)
        b.child(programs, LoadStr(11872), &TFormHaupt::iTNPhasenlogik);

    if (TypHat::Steuerung()) {
        QTreeWidgetItem* special = b.root(LoadStr(11817), &TFormHaupt::iTNSondermasken);
        QTreeWidgetItem* detectors = b.child(special, LoadStr(11888), &TFormHaupt::iTNSondermaskenMeldereingaenge);
        b.child(detectors, LoadStr(11873), &TFormHaupt::iTNZuordnungMelder);
        b.child(detectors, LoadStr(11876), &TFormHaupt::iTNAutomatischeMelder);
        if (TypHat::VorgespAnfLoeschen())
            b.child(detectors, LoadStr(11900), &TFormHaupt::iTNVorgespAnfLoeschen);
        if (TypHat::VerknuepfteAnfBeiGruenLoeschen())
            b.child(detectors, LoadStr(11901), &TFormHaupt::iTNVerknuepfteAnforderungenBeiGruenLoeschen);
        if (TypHat::AnforderungenUnterdruecken())
            b.child(detectors, LoadStr(11928), &TFormHaupt::iTNAnforderungenUnterdruecken);
        if (TypHat::Testmasken()) {
            b.child(detectors, LoadStr(11902), &TFormHaupt::iTNDaueranforderungenSetzen);
            b.child(detectors, LoadStr(11903), &TFormHaupt::iTNMaxGruenShaltenDehnpunkt1);
            b.child(detectors, LoadStr(11904), &TFormHaupt::iTNMaxGruenShaltenDehnpunkt2);
            b.child(detectors, LoadStr(11905), &TFormHaupt::iTNMeldereingaengeSetzen);
        }
        // The print menu offers the printouts of exactly these masks.
        m_druck->showSpecialMaskEntries();

        QTreeWidgetItem* change = b.child(special, LoadStr(11874), &TFormHaupt::iTNProgrammwechselAufAnforderungKnoten);
        // One caption, two members: only the one for the present type gets the position, the other
        // stays at -1. Code that compares a position with both can thus tell which of the two the
        // node stands for.
        b.child(change, LoadStr(11895),
                vtr ? &TFormHaupt::iTNProgrammwechselAufAnforderungVTR : &TFormHaupt::iTNProgrammwechselAufAnforderung);
        if (TypHat::ProgrammwechselErweitert())
            b.child(change, LoadStr(11896), &TFormHaupt::iTHSonderProgWechselErweitert);

        // The parent is made only if at least one child will follow, so it never stands empty.
        if (TypHat::AllrotVorrang() || TypHat::DehnenVorzeitigBeenden()) {
            QTreeWidgetItem* priority = b.child(special, LoadStr(11894), &TFormHaupt::iTNVorrangschaltungen);
            if (TypHat::DehnenVorzeitigBeenden())
                b.child(priority, LoadStr(11875), &TFormHaupt::iTNDehnungvorzeitigbeenden);
            if (TypHat::AllrotVorrang())
                b.child(priority, LoadStr(11906), &TFormHaupt::iTNAllrotVorrang);
        }
        if (TypHat::AusgaengeVerwalten()) {
            b.child(special, LoadStr(11877), &TFormHaupt::iTNAusgaengeverwalten);
            // Nested on purpose of the order: the list appears only where the outputs can be
            // managed as well.
            if (TypHat::GruppenzuordnungslisteKSL12())
                b.child(special, LoadStr(11878), &TFormHaupt::iTNGruppenzuordnungsliste);
        }
    }

    if (TypHat::Parameterlisten()) {
        QTreeWidgetItem* lists = b.root(LoadStr(11889), &TFormHaupt::iTNParameterlisten);
        b.child(lists, LoadStr(11890), &TFormHaupt::iTNParameterlistenBezeichnungen);
        b.child(lists, LoadStr(11891), &TFormHaupt::iTNParameterlistenDehnzeit1);
        b.child(lists, LoadStr(11892), &TFormHaupt::iTNParameterlistenDehnzeit2);
        b.child(lists, LoadStr(11893), &TFormHaupt::iTNParameterlistenOptionen);
    }

    if (TypHat::SignalgeberVTR())
        b.root(LoadStr(11819), &TFormHaupt::iTNSignalgeberVTR);
    if (TypHat::RotlampenUeberwachung())
        b.root(LoadStr(11887), &TFormHaupt::iTNRotlampenUeberwachung);
    if (TypHat::Signalsicherung())
        b.root(LoadStr(11818), &TFormHaupt::iTNSignalsicherung);

    if (TypHat::FunkuhrGrueneWelle()) {
        QTreeWidgetItem* clock = b.root(LoadStr(11820), &TFormHaupt::iTNFunkuhrGrüneWelle);
        b.child(clock, LoadStr(11879), &TFormHaupt::iTNSynEingänge);
        // Only the two further nodes depend on this; the branch itself and the inputs above are
        // there without it.
        if (Ist_KSL48A() && version >= 6) {
            b.child(clock, LoadStr(11880), &TFormHaupt::iTNFunkuhrParameter);
            b.child(clock, LoadStr(11881), &TFormHaupt::iTNFunkuhrProtokoll);
        }
    }

    QTreeWidgetItem* switching = b.root(LoadStr(11821), &TFormHaupt::iTNProgrammschaltpunkte);
    b.child(switching, LoadStr(11882), &TFormHaupt::iTNWochenautomatik);
    if (TypHat::WochenautomatikErweitert()) {
        QTreeWidgetItem* dcf = b.child(switching, LoadStr(11883), &TFormHaupt::iTNWochenautomatikErweitert);
        b.child(dcf, LoadStr(11884), &TFormHaupt::iTNTageWochen);
        b.child(dcf, LoadStr(11885), &TFormHaupt::iTNFeierTage);
        b.child(dcf, LoadStr(11886), &TFormHaupt::iTNSonderschaltpunkte);
    }

    if (TypHat::Anlagenfunktionen())
        b.root(LoadStr(11822), &TFormHaupt::iTNAnlagenfunktionen);
    if (!planningOnly && Ist_KSL48A())
        b.root(LoadStr(11823), &TFormHaupt::iTNSimulation);
    if (!planningOnly) {
        QTreeWidgetItem* capture = b.root(LoadStr(11824), &TFormHaupt::iTNMitschreiben);
        b.child(capture, LoadStr(11825), &TFormHaupt::iTNDruckist);
        b.child(capture, LoadStr(11826), &TFormHaupt::iTNDruckistAuswerten);
        b.child(capture, LoadStr(11827), &TFormHaupt::iTNDruckdatenAnzeigen);
    }
    // Unlike the simulation above, this branch does not ask planningOnly; Ist_KSL48A() alone
    // decides.
    if (Ist_KSL48A()) {
        QTreeWidgetItem* safety = b.root(LoadStr(11843), &TFormHaupt::iTNSignalsicherungKnoten);
        b.child(safety, LoadStr(11923), &TFormHaupt::iTNSignalsicherungPruefen);
        b.child(safety, LoadStr(11924), &TFormHaupt::iTNSignalsicherungAuswerten);
    }

    // Called once all nodes exist and their members are final.
    SetECStatus();
    // Must follow the last builder call, since it finds every node by its new position.
    zustand.zurueck(*this);
}

// Takes away the selection but not the current entry, so the keyboard cursor stays and
// treeKeyPress can still choose the entry it stands on.
void TFormHaupt::AlleSelectsWeg()
{
    const int count = TreeNodeCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* node = TreeNode(i);
        if (node->isSelected())
            node->setSelected(false);
    }
}

// Connected to itemExpanded, so it runs after each expansion and clears the selection in the whole
// tree, whichever node was opened. Code that both opens and selects must therefore select last, as
// zurueck does.
void TFormHaupt::TreeViewExpanding(QTreeWidgetItem* /*Node*/)
{
    // Deselecting an unselected node changes nothing but still asks the selection model.
    for (QTreeWidgetItem* node : treeNodes()) {
        if (node->isSelected())
            node->setSelected(false);
    }
}

void TFormHaupt::AlleKnotenschliessenClick()
{
    // The cursor goes to the first entry before the branches close, so it is not left on a node
    // hidden inside one. The selection this makes is removed again at the end; an empty tree skips
    // the step.
    if (QTreeWidgetItem* first = TreeNode(0))
        TreeView->setCurrentItem(first, 0, QItemSelectionModel::ClearAndSelect);
    TreeView->collapseAll();
    TreeView->clearSelection();
}

void TFormHaupt::AlleKnotenoeffnenClick()
{
    const int count = TreeNodeCount();
    for (int i = 0; i < count; ++i)
        TreeNode(i)->setExpanded(true);
    // Needed although expansions clear the selection: a node that is already open sends no
    // itemExpanded, so with everything open nothing would have been deselected.
    AlleSelectsWeg();
}

// Opens everything except the settings and control branches and closes those two if they were
// open. They are recognised by caption, so the texts must be the ones the tree was built with.
// Nodes below them are still opened, such as the online parameters, and show open once the control
// branch is opened.
void TFormHaupt::AlleKnotenoeffnen2()
{
    const QString settings = LoadStr(11812);
    const QString control = LoadStr(11813);
    const int count = TreeNodeCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* node = TreeNode(i);
        const QString caption = node->text(0);
        node->setExpanded(caption != settings && caption != control);
    }
    AlleSelectsWeg();
}

// Returns true when the key was a choice and is used up, false when the caller should let the tree
// handle it. Return and the keypad's Enter both become '\r', so the handler knows just two keys.
bool TFormHaupt::treeKeyPress(QKeyEvent* event)
{
    int key = 0;
    if (event->key() == Qt::Key_Space)
        key = ' ';
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = '\r';
    if (key == 0)
        return false;
    // Each choice clears the selection, so that a click chooses anew; the keys choose the
    // entry the keyboard cursor stands on, also the one whose editor has just closed.
    QTreeWidgetItem* current = TreeView->currentItem();
    // The same conditions as for a mouse click, so a disabled or unselectable entry is not
    // selected by key either.
    if (current && !current->isSelected() && (current->flags() & Qt::ItemIsSelectable) && !current->isDisabled()) {
        TreeView->clearSelection();
        current->setSelected(true);
    }
    TreeViewKeyPress(TreeView, key);
    // The tree's own handling would select the current node again after the choice cleared
    // the selection.
    return true;
}

// Leads the keys into the same TreeViewClick as the mouse, so both ways of choosing an entry
// behave alike. Key is not changed here.
void TFormHaupt::TreeViewKeyPress(QObject* Sender, int& Key)
{
    if ((Key == ' ' || Key == '\r') && Sender == TreeView)
        TreeViewClick(Sender);
}
