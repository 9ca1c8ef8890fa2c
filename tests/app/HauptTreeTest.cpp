// The navigation tree: its shape for each kind of controller, firmware version and
// intergreen mode, the node positions, and the handlers of its context menu, selection and
// keys.

#include "OpenerFixture.h"
#include "support/Screenshot.h"

#include "app/PrintDispatch.h"
#include "model/ControllerTypes.h"
#include "model/DataFile.h"
#include "text/Texts.h"
#include "model/GeneralData.h"
#include "widgets/ContextMenuKey.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <set>
#include <vector>

using kvtest::OpenerTest;
using H = TFormHaupt;

namespace {

// Every node member and the caption its node carries.
struct MemberCaption {
    // A pointer to member instead of a copied number: each read through main.get()->*member gets
    // the position the form holds at that moment, so the table stays valid across rebuilds.
    int H::*member;
    // A text number for LoadStr, not a unique key: iTNProgrammwechselAufAnforderung and
    // iTNProgrammwechselAufAnforderungVTR both carry 11895, so a caption alone does not tell which
    // member a node belongs to.
    int textId;
};

// A new node of the tree needs a row here too. expectMembersMatchTheTree compares the number of
// positions found through this table with the number of nodes, so a node whose member is not
// listed fails as "a node without a member". The order of the rows has no effect on the checks.
const MemberCaption kMembers[] = {
    {&H::iTNMenueauswahl, 11811}, {&H::iTNEinstellungen, 11812}, {&H::iTNAllgemein, 11828},
    {&H::iTNEinstellStamm, 11829}, {&H::iTNDrucken, 11830}, {&H::iTNDatenablage, 11831},
    {&H::iTNBenutzerdaten, 11832}, {&H::iTNEinstellSimu, 11834}, {&H::iTNSteuerung, 11813},
    {&H::iTNNotsteuerung, 11835}, {&H::iTNDatensenden, 11836}, {&H::iTNDatenauslesen, 11837},
    {&H::iTNParameteronline, 11838}, {&H::iTNParameterGrünzeit, 11848}, {&H::iTNParameterGrüneWelle, 11849},
    {&H::iTNParameterSchaltzeiten, 11850}, {&H::iTNAusgänge, 11839}, {&H::iTNÜberwachungenSchalten, 11840},
    {&H::iTNDatumUhrzeit, 11841}, {&H::iTNAusgängetesten, 11842}, {&H::iTNLeistungskarten, 11845},
    {&H::iTNFlashLoeschen, 11847}, {&H::iTNMasterSlave, 11846}, {&H::iTNGrunddaten, 11814},
    {&H::iTNProgrammkommentar, 11851},
    {&H::iTNAllgemeineDaten, 11852}, {&H::iTNSignalgruppenStammdaten, 11853},
    {&H::iTNSignalgeberausstattung, 11854}, {&H::iTNGruenBlinken, 11925}, {&H::iTNMaxGruenzeiten, 11855},
    {&H::iTNProgrammfreigaben, 11856}, {&H::iTNStandardProgFrei, 11857}, {&H::iTNErwProgFrei, 11858},
    {&H::iTNZwangsumlauf, 11859}, {&H::iTNAktiveGruppen, 11860}, {&H::iTNLageplan, 11861},
    {&H::iTNZwischenzeiten, 11815}, {&H::iTNVerriegelungsmatrix, 11862},
    {&H::iTNZwischenzeitenberechnen, 11863}, {&H::iTNZwischenzeitmatrix, 11864},
    {&H::iTNProgrammerstellung, 11816}, {&H::iTNAutoUmlauf, 11865}, {&H::iTNSignalzeitenplanautomatik, 11866},
    {&H::iTNSignalzeiten, 11867}, {&H::iTNEinschaltprogramme, 11868}, {&H::iTNGezAusschaltprogramme, 11869},
    {&H::iTNStörAusschaltprogramme, 11870}, {&H::iTNZuordnungUebergangsprogramme, 11932},
    {&H::iTNUebergangsprogramme, 11933}, {&H::iTNPhasenübergänge, 11871}, {&H::iTNPhasenlogik, 11872},
    {&H::iTNSondermasken, 11817}, {&H::iTNSondermaskenMeldereingaenge, 11888}, {&H::iTNZuordnungMelder, 11873},
    {&H::iTNAutomatischeMelder, 11876}, {&H::iTNVorgespAnfLoeschen, 11900},
    {&H::iTNVerknuepfteAnforderungenBeiGruenLoeschen, 11901}, {&H::iTNAnforderungenUnterdruecken, 11928},
    {&H::iTNDaueranforderungenSetzen, 11902}, {&H::iTNMaxGruenShaltenDehnpunkt1, 11903},
    {&H::iTNMaxGruenShaltenDehnpunkt2, 11904}, {&H::iTNMeldereingaengeSetzen, 11905},
    {&H::iTNProgrammwechselAufAnforderungKnoten, 11874}, {&H::iTNProgrammwechselAufAnforderung, 11895},
    {&H::iTNProgrammwechselAufAnforderungVTR, 11895}, {&H::iTHSonderProgWechselErweitert, 11896},
    {&H::iTNVorrangschaltungen, 11894}, {&H::iTNDehnungvorzeitigbeenden, 11875}, {&H::iTNAllrotVorrang, 11906},
    {&H::iTNAusgaengeverwalten, 11877}, {&H::iTNGruppenzuordnungsliste, 11878}, {&H::iTNParameterlisten, 11889},
    {&H::iTNParameterlistenBezeichnungen, 11890}, {&H::iTNParameterlistenDehnzeit1, 11891},
    {&H::iTNParameterlistenDehnzeit2, 11892}, {&H::iTNParameterlistenOptionen, 11893},
    {&H::iTNSignalgeberVTR, 11819}, {&H::iTNRotlampenUeberwachung, 11887}, {&H::iTNSignalsicherung, 11818},
    {&H::iTNFunkuhrGrüneWelle, 11820}, {&H::iTNSynEingänge, 11879}, {&H::iTNFunkuhrParameter, 11880},
    {&H::iTNFunkuhrProtokoll, 11881}, {&H::iTNProgrammschaltpunkte, 11821}, {&H::iTNWochenautomatik, 11882},
    {&H::iTNWochenautomatikErweitert, 11883}, {&H::iTNTageWochen, 11884}, {&H::iTNFeierTage, 11885},
    {&H::iTNSonderschaltpunkte, 11886}, {&H::iTNAnlagenfunktionen, 11822}, {&H::iTNSimulation, 11823},
    {&H::iTNMitschreiben, 11824}, {&H::iTNDruckist, 11825}, {&H::iTNDruckistAuswerten, 11826},
    {&H::iTNDruckdatenAnzeigen, 11827}, {&H::iTNSignalsicherungKnoten, 11843},
    {&H::iTNSignalsicherungPruefen, 11923}, {&H::iTNSignalsicherungAuswerten, 11924},
};

// Keeps the order of the ids, so that the result can be compared directly with captionsOf, where
// the order of the nodes is part of what is checked.
QStringList texts(std::initializer_list<int> ids)
{
    QStringList list;
    for (int id : ids)
        list << LoadStr(id);
    return list;
}

// Takes the captions from column 0 in the order of the given nodes; together with roots or
// children it turns one level of the tree into a list that prints readably when a comparison
// fails.
QStringList captionsOf(const std::vector<QTreeWidgetItem*>& nodes)
{
    QStringList list;
    for (const QTreeWidgetItem* n : nodes)
        list << n->text(0);
    return list;
}

// Only the top level, from top to bottom; an empty tree gives an empty list.
std::vector<QTreeWidgetItem*> roots(const QTreeWidget* tree)
{
    std::vector<QTreeWidgetItem*> list;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        list.push_back(tree->topLevelItem(i));
    return list;
}

// Direct children only. A null parent gives an empty list, so a caption comparison on a missing
// node fails as a difference instead of reading through the null pointer.
std::vector<QTreeWidgetItem*> children(const QTreeWidgetItem* parent)
{
    std::vector<QTreeWidgetItem*> list;
    for (int i = 0; parent && i < parent->childCount(); ++i)
        list.push_back(parent->child(i));
    return list;
}

// Counts by walking the items themselves, nested and collapsed ones included, and so gives a
// figure that does not rely on the form's own TreeNodeCount.
int nodeCount(const QTreeWidget* tree)
{
    int n = 0;
    // The iterator's constructor wants a non-const widget; the cast is only for that, since the
    // loop changes nothing.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        ++n;
    return n;
}

} // namespace

// Both helpers read the positions through main at the time of the call, so they describe the tree
// of the latest build or AssembleTreeView and can be used again after every rebuild within a test.
class TreeShapes : public OpenerTest {
protected:
    // Each node has exactly one member holding its position, with the node's caption, and
    // every other member is -1.
    void expectMembersMatchTheTree()
    {
        const int count = nodeCount(main->TreeView);
        // Collects the positions in use; insert reports through its second value whether a
        // position was new, which is how two members on one node are found.
        std::set<int> positions;
        for (const MemberCaption& m : kMembers) {
            const int position = main.get()->*m.member;
            // Any negative value means no node, but only -1 is accepted, so a member that ended up
            // at some other negative number is reported too.
            if (position < 0) {
                EXPECT_EQ(position, -1);
                continue;
            }
            // Must stop here on failure: the caption check below dereferences TreeNode(position),
            // which has no node at or beyond the count.
            ASSERT_LT(position, count);
            EXPECT_TRUE(positions.insert(position).second) << "two members at " << position;
            EXPECT_EQ(main->TreeNode(position)->text(0).toStdString(), LoadStr(m.textId).toStdString())
                << "member of text " << m.textId;
        }
        // The positions are distinct and each lies between 0 and count - 1, so an equal size means
        // that no node is left over. With 93 nodes, 93 different members have to hold 0 to 92.
        EXPECT_EQ(int(positions.size()), count) << "a node without a member";
    }

    // Position 0 is a real node, the first row, hence the comparison with >= 0.
    bool has(int H::*member) const { return main.get()->*member >= 0; }
};

// Each case goes through the same general checks, and the switch at the end adds those that
// concern one type only. All cases run on the same form, one after the other.
TEST_F(TreeShapes, FollowTheControllerTypeAndVersion)
{
    struct Case {
        const char* name;
        int typ;
        // The stored version byte: 10 stands for 7.0x, 11 for 7.1x and 15 for 7.5x.
        int version;
        // Roots in order; empty: not checked.
        QStringList roots;
        // Members that must have a node in this case; the list is a selection, since the complete
        // match of members and nodes is checked separately for each case.
        std::vector<int H::*> present;
        std::vector<int H::*> absent;
        int nodes; // 0: not checked
    };
    // The full test-version tree comes first, so the cases after it show that a rebuild
    // drops the members of nodes the new tree lacks.
    const Case cases[] = {
        {"KSL 48 at the test version",
         ATypKSL48,
         KSLVersionTest,
         texts({11811, 11812, 11813, 11814, 11815, 11816, 11817, 11889, 11818, 11820, 11821, 11822, 11823, 11824,
                11843}),
         {&H::iTNParameterSchaltzeiten, &H::iTNMaxGruenzeiten, &H::iTNSignalzeitenplanautomatik,
          &H::iTNPhasenübergänge, &H::iTNPhasenlogik, &H::iTNDaueranforderungenSetzen, &H::iTNMeldereingaengeSetzen,
          &H::iTNProgrammwechselAufAnforderung, &H::iTHSonderProgWechselErweitert, &H::iTNAllrotVorrang,
          &H::iTNZuordnungUebergangsprogramme, &H::iTNFunkuhrProtokoll, &H::iTNNotsteuerung},
         {&H::iTNMasterSlave, &H::iTNProgrammwechselAufAnforderungVTR, &H::iTNGruppenzuordnungsliste,
          &H::iTNSignalgeberVTR, &H::iTNRotlampenUeberwachung},
         93},
        {"planning only",
         ATypNurPlanung,
         15,
         texts({11811, 11812, 11814, 11815, 11816, 11821}),
         {&H::iTNZuordnungUebergangsprogramme, &H::iTNUebergangsprogramme, &H::iTNWochenautomatikErweitert,
          &H::iTNTageWochen, &H::iTNFeierTage, &H::iTNSonderschaltpunkte},
         {&H::iTNSteuerung, &H::iTNSondermasken, &H::iTNMitschreiben, &H::iTNSignalsicherung,
          &H::iTNRotlampenUeberwachung, &H::iTNSignalsicherungKnoten, &H::iTNParameterGrünzeit},
         0},
        {"VTR by radio",
         ATypVTRFunk,
         15,
         texts({11811, 11812, 11813, 11814, 11815, 11816, 11817, 11819, 11887, 11821, 11824}),
         {&H::iTNProgrammwechselAufAnforderungVTR},
         {&H::iTNProgrammwechselAufAnforderung, &H::iTNStörAusschaltprogramme, &H::iTNParameteronline,
          &H::iTNGruenBlinken},
         0},
        {"first family at the test version",
         ATypKSL3900,
         KSLVersionTest,
         {},
         {&H::iTNMasterSlave, &H::iTNRotlampenUeberwachung},
         {&H::iTNSignalsicherung, &H::iTNGruenBlinken, &H::iTNNotsteuerung},
         0},
        {"KSL 12 master at 7.1x",
         ATypKSL12Master,
         11,
         {},
         {&H::iTNParameterlisten, &H::iTNGruppenzuordnungsliste, &H::iTNAusgaengeverwalten},
         {},
         0},
        {"KSL 48 at 7.0x", ATypKSL48, 10, {}, {&H::iTNAusgaengeverwalten}, {&H::iTNParameterlisten, &H::iTNGruppenzuordnungsliste}, 0},
    };

    // The order of the array matters, because each build replaces the tree the case before it
    // left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.typ, c.version);
        expectMembersMatchTheTree();
        if (!c.roots.isEmpty()) {
            EXPECT_EQ(captionsOf(roots(main->TreeView)), c.roots);
        }
        // The message gives the index within the list because a pointer to member has no name that
        // could be printed.
        for (size_t i = 0; i < c.present.size(); ++i)
            EXPECT_TRUE(has(c.present[i])) << "missing: present[" << i << "]";
        // Compared with -1 directly instead of through has, so that a failure prints the stale
        // position the member still holds.
        for (size_t i = 0; i < c.absent.size(); ++i)
            EXPECT_EQ(main.get()->*c.absent[i], -1) << "absent[" << i << "]";
        // Only the first case states a number, the 93 nodes of the test version.
        if (c.nodes) {
            EXPECT_EQ(nodeCount(main->TreeView), c.nodes);
        }

        // Chosen by type alone, so both KSL 48 cases end in the default branch without further
        // checks.
        switch (c.typ) {
        case ATypNurPlanung: {
            const auto programs = captionsOf(children(node(&H::iTNProgrammerstellung)));
            // These are the captions of iTNZuordnungUebergangsprogramme and
            // iTNUebergangsprogramme. Finding them among the children shows that they hang
            // directly below iTNProgrammerstellung, which their mere presence above does not.
            EXPECT_TRUE(programs.contains(LoadStr(11932)) && programs.contains(LoadStr(11933)));
            EXPECT_EQ(node(&H::iTNWochenautomatikErweitert)->parent(), node(&H::iTNProgrammschaltpunkte));
            EXPECT_EQ(captionsOf(children(node(&H::iTNWochenautomatikErweitert))), texts({11884, 11885, 11886}));
            break;
        }
        case ATypKSL3900:
            // Checks the place as well as the presence: the node has to be the last one in its
            // group.
            EXPECT_EQ(children(node(&H::iTNSteuerung)).back(), node(&H::iTNMasterSlave));
            break;
        case ATypKSL12Master:
            // Positions count the rows from top to bottom with children right after their parent,
            // so + 1 is the very next row. That alone could also be a child of
            // iTNAusgaengeverwalten; the parent check after it rules this out.
            EXPECT_EQ(main->iTNGruppenzuordnungsliste, main->iTNAusgaengeverwalten + 1);
            EXPECT_EQ(node(&H::iTNGruppenzuordnungsliste)->parent(), node(&H::iTNSondermasken));
            break;
        default:
            break;
        }
    }
}

// The same three nodes appear in both modes, in reversed order. Captions and member positions are
// checked separately, because a rebuild could show the right order and still leave the members
// pointing at the wrong rows.
TEST_F(TreeShapes, IntergreenModeOrdersTheIntergreenNodes)
{
    // The third argument selects the mode without calculation, in which the matrix comes first and
    // the interlocking last.
    build(ATypKSL24, 15, false);
    EXPECT_EQ(captionsOf(children(node(&H::iTNZwischenzeiten))), texts({11864, 11863, 11862}));
    // Read once and used again after the rebuild below: the mode may only reorder the rows under
    // the heading, so the heading itself has to keep its position.
    const int heading = main->iTNZwischenzeiten;
    EXPECT_EQ(main->iTNZwischenzeitmatrix, heading + 1);
    EXPECT_EQ(main->iTNZwischenzeitenberechnen, heading + 2);
    EXPECT_EQ(main->iTNVerriegelungsmatrix, heading + 3);

    // Changes the mode in the data and rebuilds directly, without another build, so nothing but
    // the mode differs between the two halves of the test.
    AD.ZwiBer = 1;
    main->AssembleTreeView();
    EXPECT_EQ(captionsOf(children(node(&H::iTNZwischenzeiten))), texts({11862, 11863, 11864}));
    EXPECT_EQ(main->iTNVerriegelungsmatrix, heading + 1);
    EXPECT_EQ(main->iTNZwischenzeitenberechnen, heading + 2);
    EXPECT_EQ(main->iTNZwischenzeitmatrix, heading + 3);
    expectMembersMatchTheTree();
}

TEST_F(TreeShapes, ThePrintMenuOffersTheSpecialMasksOfTheFirmware)
{
    build(ATypKSL48, KSLVersionTest);
    // For a QAction isVisible is a property of the action, so it can be read without the menu
    // being open.
    EXPECT_TRUE(main->Druck().menu().DSFDaueranforderungensetzen->isVisible());
    EXPECT_TRUE(main->Druck().menu().DSFAnforderungenUnterdruecken->isVisible());
    EXPECT_TRUE(main->Druck().menu().DSVPWechselErweitert->isVisible());

    // The same type again, so the difference in the entries comes from the version alone.
    build(ATypKSL48, 11);
    EXPECT_FALSE(main->Druck().menu().DSFDaueranforderungensetzen->isVisible());
    EXPECT_FALSE(main->Druck().menu().DSFMeldereingaengesetzen->isVisible());
    EXPECT_FALSE(main->Druck().menu().DSFAnforderungenUnterdruecken->isVisible());
    EXPECT_FALSE(main->Druck().menu().DSVPWechselErweitert->isVisible());

    // Planning only has no special masks and leaves the entries as they were.
    build(ATypNurPlanung, 15);
    // Still hidden from the build at version 11 just before; the expectation depends on that
    // order.
    EXPECT_FALSE(main->Druck().menu().DSVPWechselErweitert->isVisible());
}

TEST_F(TreeShapes, ContextMenuOpensAndClosesEverything)
{
    build(ATypKSL24, 15);
    const QList<QAction*> entries = main->PopupMenuTreeView->actions();
    // Stops the test on a wrong number, since the entries are read by index below.
    ASSERT_EQ(entries.size(), 3);
    // The captions with the letters that choose them.
    EXPECT_EQ(entries[0]->text(), QString::fromUtf8("&Menü Grundstellung"));
    EXPECT_EQ(entries[1]->text(), QString::fromUtf8("Menü &vollständig öffnen"));
    EXPECT_EQ(entries[2]->text(), QStringLiteral("&Funktion abbrechen"));
    // With this policy the widget emits a signal for a requested context menu and leaves it to the
    // form to open one.
    EXPECT_EQ(main->TreeView->contextMenuPolicy(), Qt::CustomContextMenu);

    // Among the nodes that have children; a leaf has nothing to open.
    auto expanded = [this] {
        QStringList open;
        for (QTreeWidgetItemIterator it(main->TreeView); *it; ++it) {
            // isExpanded tells the item's own state, so a group inside a closed group is still
            // listed when it is open itself.
            if ((*it)->childCount() > 0 && (*it)->isExpanded())
                open << (*it)->text(0);
        }
        return open;
    };
    // The counterpart of expanded in the same walking order, which lets the two lists be compared
    // as they are.
    auto withChildren = [this] {
        QStringList parents;
        for (QTreeWidgetItemIterator it(main->TreeView); *it; ++it) {
            if ((*it)->childCount() > 0)
                parents << (*it)->text(0);
        }
        return parents;
    };

    // Selects an entry first, so that the empty selection checked after the trigger is the work of
    // the menu entry and not the initial state.
    node(&H::iTNLageplan)->setSelected(true);
    main->AlleKnotenoeffnen->trigger();
    EXPECT_EQ(expanded().join(u'|'), withChildren().join(u'|'));
    EXPECT_TRUE(main->TreeView->selectedItems().isEmpty());

    // The whole tree for the screenshot: the widget as tall as its rows, as the user sees it
    // scrolling from top to bottom.
    {
        // Kept so that the widget can be put back at its place in the window once the picture is
        // taken.
        const QRect design = main->TreeView->geometry();
        // The height of the first row stands for all of them. The product below fits only while
        // the tree is fully open, because TreeNodeCount counts closed-in nodes as well: 50 nodes
        // of 20 pixels with a frame of 1 pixel give 1000 + 2 + 4 = 1006.
        const int rowHeight = main->TreeView->visualItemRect(main->TreeNode(0)).height();
        const int frame = 2 * main->TreeView->frameWidth();
        main->TreeView->resize(design.width(), rowHeight * main->TreeNodeCount() + frame + 4);
        EXPECT_FALSE(kvtest::saveScreenshot(main->TreeView, QStringLiteral("TFormHaupt_Baum")).isEmpty());
        main->TreeView->setGeometry(design);
    }

    // Called on the tree that is still fully open, so it has to close the two excepted groups and
    // not merely leave them closed.
    main->AlleKnotenoeffnen2();
    QStringList expectedOpen = withChildren();
    // The captions 11812 and 11813 belong to iTNEinstellungen and iTNSteuerung. Only these two are
    // taken out; groups nested in them stay in the expected list because their own state remains
    // open.
    expectedOpen.removeAll(LoadStr(11812));
    expectedOpen.removeAll(LoadStr(11813));
    EXPECT_EQ(expanded().join(u'|'), expectedOpen.join(u'|'));

    main->AlleKnotenschliessen->trigger();
    EXPECT_TRUE(expanded().isEmpty());
    EXPECT_TRUE(main->TreeView->selectedItems().isEmpty());
}

// The Menu key and Shift+F10 open the tree's menu below the entry the keyboard stands on;
// F10 alone stays the window's.
TEST_F(TreeShapes, MenuKeyAndShiftF10OpenTheContextMenuAtTheCurrentEntry)
{
    build(ATypKSL24, 15);
    // The pointer owns the installed object, so the key handling ends with this test and does not
    // reach into the ones that follow.
    const std::unique_ptr<QObject> keys(ContextMenuKey::installFor(*qApp));
    main->show();
    main->activateWindow();
    // The keys and the popup depend on the window having the focus, so there is no point in going
    // on without an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // Opens every group, because an entry inside a closed one has no row on the screen and
    // visualItemRect would be empty.
    main->AlleKnotenoeffnen->trigger();
    // Without a loaded data set few entries take the keyboard cursor: the last of them.
    QTreeWidgetItem* entry = nullptr;
    // Runs to the end on purpose: each enabled entry replaces the one before, which leaves the
    // last.
    for (QTreeWidgetItemIterator it(main->TreeView); *it; ++it) {
        if ((*it)->flags() & Qt::ItemIsEnabled)
            entry = *it;
    }
    ASSERT_TRUE(entry);
    main->TreeView->setCurrentItem(entry);
    ASSERT_EQ(main->TreeView->currentItem(), entry);
    // Scrolls before the rectangle is taken, as visualItemRect is relative to the visible part and
    // would be out of date after scrolling.
    main->TreeView->scrollToItem(entry);
    main->TreeView->setFocus();
    const QRect row = main->TreeView->visualItemRect(entry);
    ASSERT_GT(row.height(), 0);
    // Mapped through the viewport, because visualItemRect uses its coordinates and not those of
    // the tree widget with its frame.
    const QPoint unter = main->TreeView->viewport()->mapToGlobal(row.bottomLeft());
    // The modifiers are wrapped in Qt::KeyboardModifiers so that both pairs have the same type,
    // which the braced list in the loop needs.
    for (auto [key, mods] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers(Qt::NoModifier)},
                             std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        SCOPED_TRACE(key);
        QTest::keyClick(main->TreeView, key, mods);
        ASSERT_TRUE(main->PopupMenuTreeView->isVisible());
        EXPECT_EQ(main->TreeView->currentItem(), entry);
        // bottomLeft is the last pixel line of the row, not the line after it. For a row 20 pixels
        // high ending at 219 the menu may start between 218 and 239, which allows for a small
        // offset but not for a place elsewhere in the tree.
        EXPECT_GE(main->PopupMenuTreeView->y(), unter.y() - 1) << "at the entry, not at the pointer";
        EXPECT_LE(main->PopupMenuTreeView->y(), unter.y() + row.height());
        // Closes the popup, as an open one would take the next key; then window and tree get the
        // focus back for the second round.
        QTest::keyClick(main->PopupMenuTreeView, Qt::Key_Escape);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        main->TreeView->setFocus();
    }
    QTest::keyClick(main->TreeView, Qt::Key_F10);
    EXPECT_FALSE(main->PopupMenuTreeView->isVisible());
}

TEST_F(TreeShapes, ExpandingANodeClearsTheSelection)
{
    build(ATypKSL24, 15);
    // Selects a different entry from the one expanded below, so the test shows that the whole
    // selection goes, not just that of the opened node.
    node(&H::iTNLageplan)->setSelected(true);
    main->TreeView->expandItem(node(&H::iTNProgrammerstellung));
    EXPECT_TRUE(main->TreeView->selectedItems().isEmpty());
}

TEST_F(TreeShapes, SpaceAndEnterChooseTheSelectedNode)
{
    build(ATypKSL24, 15);
    kvtest::StandInEditor* stamm = registerEditor(EditorOpeners::FStamm);

    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        // Hidden at the start of each round, so that being visible afterwards is due to the key of
        // this round.
        stamm->hide();
        node(&H::iTNSignalgruppenStammdaten)->setSelected(true);
        QTest::keyClick(main->TreeView, key);
        EXPECT_TRUE(stamm->isVisible()) << key;
        EXPECT_TRUE(main->TreeView->selectedItems().isEmpty());
        unlock();
    }

    // The counter-check: with the same entry selected, a letter key must not open the editor.
    stamm->hide();
    node(&H::iTNSignalgruppenStammdaten)->setSelected(true);
    QTest::keyClick(main->TreeView, Qt::Key_A);
    EXPECT_FALSE(stamm->isVisible());
}

// The entry whose editor just closed is still the keyboard's: Return opens it again, though
// the choice cleared the selection.
TEST_F(TreeShapes, ReturnOpensTheEntryWhoseEditorJustClosedAgain)
{
    build(ATypKSL24, 15);
    kvtest::StandInEditor* stamm = registerEditor(EditorOpeners::FStamm);
    // Makes the entry both current and selected. The first Return clears the selection, so the
    // second round can find the entry only as the current one.
    main->TreeView->setCurrentItem(node(&H::iTNSignalgruppenStammdaten));
    for (int mal = 0; mal < 2; ++mal) {
        SCOPED_TRACE(mal);
        stamm->hide();
        QTest::keyClick(main->TreeView, Qt::Key_Return);
        EXPECT_TRUE(stamm->isVisible());
        EXPECT_TRUE(main->TreeView->selectedItems().isEmpty());
        unlock();
    }
}

TEST_F(TreeShapes, ARebuildWhileOneRunsChangesNothing)
{
    build(ATypKSL24, 15);
    const int count = main->TreeNodeCount();
    // A rebuild asked for from within the running one (a message handled inside the refresh
    // of the enable states) is ignored.
    AGD.ATyp = ATypNurPlanung;
    // Set by hand to stand for a rebuild in progress. The type was changed just before, so a call
    // that did go through would produce the visibly different planning tree.
    main->m_AssembleTreeViewIsRunning = true;
    main->AssembleTreeView();
    EXPECT_EQ(main->TreeNodeCount(), count);
    // The planning tree has no iTNSteuerung, so a valid position shows that the members were left
    // alone together with the rows.
    EXPECT_GE(main->iTNSteuerung, 0);
    // Left set, the flag would make this form ignore later calls of AssembleTreeView.
    main->m_AssembleTreeViewIsRunning = false;
}

// The nodes by position are kept between lookups: every change of the tree's rows makes them
// follow, as a walk of the tree finds them.
TEST_F(TreeShapes, TheNodesByPositionFollowEveryChangeOfTheTreesRows)
{
    build(ATypKSL24, 15);
    QTreeWidget* tree = main->TreeView;
    // Walks the widget afresh on each call and so gives an order independent of the nodes the form
    // has kept.
    const auto walked = [tree] {
        std::vector<QTreeWidgetItem*> nodes;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            nodes.push_back(*it);
        return nodes;
    };
    const auto followed = [&] {
        const std::vector<QTreeWidgetItem*> nodes = walked();
        EXPECT_EQ(main->TreeNodeCount(), int(nodes.size()));
        for (int i = 0; i < int(nodes.size()); ++i)
            EXPECT_EQ(main->TreeNode(i), nodes[size_t(i)]) << i;
        // One past the last and -1 must both give null. After the tree is emptied this means that
        // TreeNode(0) is null as well, with no old pointer left behind.
        EXPECT_EQ(main->TreeNode(int(nodes.size())), nullptr);
        EXPECT_EQ(main->TreeNode(-1), nullptr);
    };
    // The look-up before the first change matters: it makes the form keep its nodes, so that a
    // list not refreshed later would be noticed.
    followed();
    // The steps work on one tree in this order, each on what the step before left. The deleted
    // child, for instance, is the one inserted just before it, and the rebuild starts from an
    // emptied tree.
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"a top-level node added", [tree] { tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"neu"})); }},
        {"a node put first", [tree] { tree->insertTopLevelItem(0, tree->takeTopLevelItem(tree->topLevelItemCount() - 1)); }},
        {"a child added", [tree] { tree->topLevelItem(1)->insertChild(0, new QTreeWidgetItem(QStringList{"Kind"})); }},
        {"a child deleted", [tree] { delete tree->topLevelItem(1)->child(0); }},
        {"a child taken",
         [tree] {
             // Looks for the first top-level node with at least two children and removes its
             // second one. takeChild hands the item over to the caller, hence the delete.
             for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                 if (tree->topLevelItem(i)->childCount() > 1) {
                     delete tree->topLevelItem(i)->takeChild(1);
                     return;
                 }
             }
             FAIL() << "no node with children";
         }},
        {"sorted", [tree] { tree->sortItems(0, Qt::DescendingOrder); }},
        {"emptied", [tree] { tree->clear(); }},
        {"rebuilt", [this] { main->AssembleTreeView(); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        followed();
    }
}

// A rebuild for the data set in hand (another firmware, type or intergreen mode) keeps the
// groups the user opened, the entry and the row at the top, found by their members wherever
// the new tree puts them; a new or loaded data set starts with the tree as the program does.
TEST_F(TreeShapes, ARebuildKeepsTheUsersTreeANewDataSetStartsAfresh)
{
    // The directory is removed with the object at the end of the test, so the saved files do not
    // outlive it.
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Ost.kvd"));
    const struct {
        const char* name;
        std::function<void()> aendern;
        // True where the user's open groups, entry and top row must survive; false where the tree
        // must come up closed and scrolled to its start.
        bool behalten;
    } faelle[] = {
        {"intergreens by hand", [this] { build(ATypKSL48, KSLVersionTest, false); }, true},
        // The online switching times, above the top row, go.
        {"the firmware 7.5x", [this] { build(ATypKSL48, 15); }, true},
        {"an older firmware", [this] { build(ATypKSL48, 6); }, true},
        {"a new data set", [this] { main->NeuesProgrammSetzen(); }, false},
        {"a data file loaded", [this, &datei] { main->DatenLaden(datei); }, false},
    };
    main->show();
    QTreeWidget* tree = main->TreeView;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case begins with the full tree of the test version again, so the cases do not
        // depend on one another.
        build(ATypKSL48, KSLVersionTest);
        // Writes the file the last case loads; saving it in each round keeps the preparation the
        // same for all.
        ASSERT_TRUE(AllesSpeichern(datei));
        QFile kommentar(dir.filePath(QStringLiteral("Ost.txt")));
        ASSERT_TRUE(kommentar.open(QIODevice::WriteOnly));
        kommentar.close();
        main->AlleKnotenoeffnenClick();
        // Two groups closed again, one above the row that will be at the top and one below it, so
        // that keeping the state also means keeping groups closed.
        node(&H::iTNEinstellungen)->setExpanded(false);
        node(&H::iTNSondermasken)->setExpanded(false);
        // NoUpdate moves the keyboard's entry without selecting it. This comes before the
        // scrolling because making an item current can scroll the view by itself.
        tree->setCurrentItem(node(&H::iTNZwischenzeitmatrix), 0, QItemSelectionModel::NoUpdate);
        tree->scrollToItem(node(&H::iTNGrunddaten), QAbstractItemView::PositionAtTop);
        // A point just inside the viewport's corner lies in the top row. If the view were tall
        // enough to show everything it could not scroll there, and the check after the change
        // would prove nothing.
        ASSERT_EQ(tree->itemAt(QPoint(1, 1)), node(&H::iTNGrunddaten)) << "the view scrolls";
        // Members are remembered instead of items, since the rebuilt tree has new items and only
        // the members lead to the same entries in it.
        std::vector<int H::*> offen;
        for (const MemberCaption& m : kMembers) {
            if (has(m.member) && node(m.member)->isExpanded())
                offen.push_back(m.member);
        }

        f.aendern();
        if (!f.behalten) {
            // Goes through all nodes, nested ones included, so a group left open inside a closed
            // one is found as well.
            for (QTreeWidgetItem* n : main->treeNodes())
                EXPECT_FALSE(n->isExpanded()) << n->text(0).toStdString();
            EXPECT_EQ(tree->itemAt(QPoint(1, 1)), main->TreeNode(0));
            continue;
        }
        for (int H::*m : offen) {
            // A group the new tree no longer has cannot be open and is passed over.
            if (has(m)) {
                EXPECT_TRUE(node(m)->isExpanded()) << node(m)->text(0).toStdString();
            }
        }
        EXPECT_FALSE(node(&H::iTNEinstellungen)->isExpanded());
        // An older firmware may lack this group; has comes first so that the node is looked up
        // only where there is one.
        EXPECT_FALSE(has(&H::iTNSondermasken) && node(&H::iTNSondermasken)->isExpanded());
        EXPECT_EQ(tree->currentItem(), node(&H::iTNZwischenzeitmatrix));
        // The same entry at the top, not the same row number: when a row above it disappears, its
        // position drops by one and the view has to follow.
        EXPECT_EQ(tree->itemAt(QPoint(1, 1)), node(&H::iTNGrunddaten));
    }
}
