// The status icons of the navigation tree: the 32 pictures and their loading, the icon of
// open, default, entered and faulty nodes, the disabled picture, the checks of one node's
// icon, and the intergreen checks of the switch and transition programs behind the icons.

#include "StatusFixture.h"
#include "support/CheckDataSets.h"
#include "support/Screenshot.h"
#include "support/ScriptedMessageBoxes.h"
#include "checks/ErrorList.h"
#include "checks/PruefeAlles.h"

#include "app/TreeIcons.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "model/ControllerTypes.h"
#include "model/RecordImage.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/Database.h"
#include "model/TimeSwitching.h"
#include "model/UebergangsprogrammeData.h"
#include "dialogs/FMessageBox.h"

#include <QAction>
#include <functional>
#include <QLineEdit>
#include <QImage>
#include <QPainter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

using kvtest::ScriptedMessageBoxes;
using kvtest::StatusTest;
using H = TFormHaupt;
namespace EO = EditorOpeners;

namespace {

using namespace MsgBoxAnswer;

} // namespace

// Each test here starts from a freshly built main window, writes straight into the global data or
// opens and closes editor windows, and then compares the picture number of a tree node with the
// expected one. Data written directly reach the tree only through refresh(), so a test that skips
// it reads the icons of the state before. icon() turns the position in the image list back into
// the picture number, so the expected values are picture numbers throughout. A test may call
// build() again with other arguments and go on using the same helpers.
class StatusIcons : public StatusTest {
protected:
    void SetUp() override
    {
        StatusTest::SetUp();
        build(ATypKSL48, 15);
    }

    // The picture number (0 .. 31) the node shows; -1 for none.
    int icon(int H::*member) const
    {
        // A node that does not exist gives -2, so it cannot be mistaken for a node that is there
        // but shows no known picture.
        const QTreeWidgetItem* n = node(member);
        if (!n)
            return -2;
        const int index = TreeIcons::imageIndex(n);
        // IndIcons leads from picture number to list position, so the way back is a search. The
        // first match wins, which makes the answer unique only while the 32 entries differ, as
        // they do after a full load.
        for (int k = 0; k < 32; ++k) {
            if (IndIcons[size_t(k)] == index)
                return k;
        }
        return -1;
    }
    // Opening or closing a window changes the node's icon without this call; the tests read the
    // icon right after open() and close().
    void refresh() { main->SetECStatus(); }
};

TEST_F(StatusIcons, ThePicturesLoadUnderTheirFileNamesAndOneMissingLeavesTheTreeWithoutAny)
{
    // After a full load each picture sits at the list position equal to its number, so entry k
    // holds k.
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(IndIcons[size_t(k)], k);
    EXPECT_EQ(main->ImageList.size(), 32);
    ASSERT_NE(main->TreeImages(), nullptr);
    EXPECT_FALSE(node(&H::iTNMenueauswahl)->icon(0).isNull());

    // The file names run from Icon1.ico to Icon32.ico while the table counts from 0, so Icon0.ico
    // and Icon33.ico are the nearest names outside the range on either side.
    QIcon spare;
    EXPECT_EQ(main->Icon_to_List(spare, QStringLiteral("Icon33.ico")), -1);
    EXPECT_EQ(main->Icon_to_List(spare, QStringLiteral("Icon0.ico")), -1);
    EXPECT_EQ(main->ImageList.size(), 32) << "a picture that failed is not added";
    // The result is the position of the added picture: with 32 entries at 0 to 31 the next one
    // gets 32. The folder in the name plays no part.
    EXPECT_EQ(main->Icon_to_List(spare, QStringLiteral("/opt/x/Icon7.ico")), 32) << "the file's name counts";

    // Loading again first makes sure that entry 5, spoiled on the next line, is the only one that
    // counts as failed.
    main->LoadTreeIcons();
    IndIcons[5] = -1;
    refresh();
    // One entry of -1 is enough to take the whole image list away from the tree, and every node
    // loses its picture, not just those that would show number 5.
    EXPECT_EQ(main->TreeImages(), nullptr);
    for (QTreeWidgetItemIterator it(main->TreeView); *it; ++it)
        EXPECT_TRUE((*it)->icon(0).isNull()) << (*it)->text(0).toStdString();
    // Puts entry 5 back, so that the table is complete again when the test ends.
    main->LoadTreeIcons();
}

// A tree picture painted only when it is first shown looks exactly like the one painted at
// once: in every mode, at its own size and scaled, drawn into a row or taken as a pixmap.
TEST(TreePictures, PaintedWhenFirstShownTheyAreThePicturesPaintedAtOnce)
{
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Selected, QIcon::Active, QIcon::Disabled};
    for (int n = 1; n <= 32; ++n) {
        const QString name = QStringLiteral("Icon%1.ico").arg(n);
        // The reference is painted straight away and serves all four modes of this picture.
        const QIcon now = TreeIcons::iconOf(TreeIcons::picture(name));
        for (QIcon::Mode mode : modes) {
            // A new icon is made for each mode, so that its first painting happens in that very
            // mode and not from something an earlier mode already painted.
            const QIcon later = TreeIcons::iconNamed(name);
            ASSERT_FALSE(later.isNull()) << n;
            // The image is larger than the 16 x 16 target at (3, 2), which leaves a border on all
            // sides: painting outside the rectangle would show up as a difference.
            QImage drawn(24, 20, QImage::Format_ARGB32_Premultiplied);
            QImage expected = drawn;
            for (QImage* image : {&drawn, &expected}) {
                // A new QImage holds undefined pixels. The white ground makes the two images
                // comparable and shows how half-transparent edges blend.
                image->fill(Qt::white);
                // The painter lives for one pass of the loop only, so it has finished with the
                // image before the two are compared.
                QPainter p(image);
                (image == &drawn ? later : now).paint(&p, QRect(3, 2, 16, 16), Qt::AlignCenter, mode);
            }
            EXPECT_EQ(drawn, expected) << n << " drawn in mode " << int(mode);
            // QImage compares size and content, so a pixmap that comes back in another size than
            // the reference fails here too.
            for (int size : {16, 12, 32})
                EXPECT_EQ(later.pixmap(size, mode).toImage(), now.pixmap(size, mode).toImage()) << n << " at " << size;
            // Besides squares there are a wide, a tall and a zero-width space, where the answer
            // depends on how the picture is fitted. The unpainted icon has to give the same size
            // as the painted one.
            for (const QSize space : {QSize(32, 32), QSize(16, 16), QSize(8, 8), QSize(20, 10), QSize(10, 40), QSize(0, 5)})
                EXPECT_EQ(later.actualSize(space, mode), now.actualSize(space, mode)) << n << " in " << space.width() << "x"
                                                                                      << space.height();
            EXPECT_EQ(later.availableSizes(mode), now.availableSizes(mode));
        }
    }
    // An unknown name must give a null icon at once, although painting is put off; otherwise the
    // caller would learn of the failure only from an empty row.
    for (const char* other : {"Icon0.ico", "Icon33.ico", "logo.bmp"})
        EXPECT_TRUE(TreeIcons::iconNamed(QString::fromLatin1(other)).isNull()) << other;
}

TEST_F(StatusIcons, DefaultDataShowTheirRowsDefaultPicture)
{
    // The nodes are held as pointers to members, so the table itself contains no handle; the
    // handle is read from the current main window when a row is checked.
    const struct {
        int H::*node;
        int icon;
    } cases[] = {
        {&H::iTNMenueauswahl, 0},           {&H::iTNEinstellungen, 1},           {&H::iTNAllgemein, 2},
        {&H::iTNSteuerung, 3},              {&H::iTNParameteronline, 4},         {&H::iTNDatumUhrzeit, 4},
        {&H::iTNAnlagenfunktionen, 5},      {&H::iTNSimulation, 6},              {&H::iTNMitschreiben, 7},
        {&H::iTNGrunddaten, 9},             {&H::iTNZwischenzeiten, 9},          {&H::iTNStandardProgFrei, 10},
        {&H::iTNGezAusschaltprogramme, 10}, {&H::iTNZwangsumlauf, 11},           {&H::iTNGruenBlinken, 11},
        {&H::iTNSignalgruppenStammdaten, 12}, {&H::iTNVerriegelungsmatrix, 12}, {&H::iTNSignalzeiten, 12},
        {&H::iTNEinschaltprogramme, 12},    {&H::iTNAllgemeineDaten, 13},        {&H::iTNProgrammkommentar, 13},
        {&H::iTNSondermasken, 16},           {&H::iTNSignalsicherung, 26},
        {&H::iTNSignalsicherungKnoten, 31}, {&H::iTNSignalsicherungAuswerten, 4}, {&H::iTNFeierTage, 28},
        {&H::iTNProgrammschaltpunkte, 25},  {&H::iTNWochenautomatik, 13},
    };
    // memberOf() gets the handle just read, so that a failure names the node and not only two
    // numbers.
    for (const auto& c : cases)
        EXPECT_EQ(icon(c.node), c.icon) << memberOf(main.get()->*c.node).toStdString();
}

TEST_F(StatusIcons, EnteredDataOpenWindowsAndFaultsEachWinOverTheNext)
{
    enterMasterData();
    enterInterlock(0, 1);
    // This entry alone takes the signal safety node from its default picture 26 to 27.
    AD.SisiNotcheck = 1;
    refresh();
    EXPECT_EQ(icon(&H::iTNSignalgruppenStammdaten), 14);
    EXPECT_EQ(icon(&H::iTNVerriegelungsmatrix), 14);
    EXPECT_EQ(icon(&H::iTNGrunddaten), 22) << "master data there, releases at their defaults";
    EXPECT_EQ(icon(&H::iTNSignalsicherung), 27);

    // An open window shows so, even over faulty data.
    open(EO::FStamm);
    EXPECT_EQ(icon(&H::iTNSignalgruppenStammdaten), 23);
    close(EO::FStamm);
    // No week plan is set at this point, so the single holiday entry is a fault and the node goes
    // from 28 to 19.
    SCH_ERW.FeierPlanFest[0] = 1;
    refresh();
    EXPECT_EQ(icon(&H::iTNFeierTage), 19) << "a holiday without a week plan";
    // The faulty holiday is still stored here, so 23 shows that the open window outranks the fault
    // mark.
    open(EO::FFeierTage);
    EXPECT_EQ(icon(&H::iTNFeierTage), 23);
    close(EO::FFeierTage);

    // This node still holds default data. It goes from 11 to 23 and back to 11, so closing
    // restores the picture that the data call for.
    open(EO::MGruenBlinken);
    EXPECT_EQ(icon(&H::iTNGruenBlinken), 23);
    close(EO::MGruenBlinken);
    EXPECT_EQ(icon(&H::iTNGruenBlinken), 11);
}

TEST_F(StatusIcons, TheSignalPlansShowAnIntergreenFaultOnlyOnceTheyHoldPrograms)
{
    // A switch-on program that fails while the plans are at their defaults.
    enterIntergreens();
    kvtest::zuKnapp(EP_P[0]);
    refresh();
    EXPECT_EQ(icon(&H::iTNSignalzeiten), 12) << "default programs";
    EXPECT_EQ(icon(&H::iTNProgrammerstellung), 19) << "an intergreen fault marks the parent";

    // Brings the programs back to a state without faults, so that the 18 below comes from the
    // signal plan alone.
    kvtest::sauberesPaar();
    kvtest::planZuKnapp(1);
    refresh();
    EXPECT_EQ(icon(&H::iTNSignalzeiten), 18);
    EXPECT_EQ(icon(&H::iTNProgrammerstellung), 19);
    // The plan stays as it is; only the required time in the matrix of program 2 changes. That is
    // enough to clear the fault, so the verdict follows the matrices as well as the programs.
    ZWI[1][1][0] = 5;
    refresh();
    EXPECT_EQ(icon(&H::iTNSignalzeiten), 14);
    // The parent is partly complete with plans and switch-on programs, complete with the
    // targeted switch-off programs too.
    EXPECT_EQ(icon(&H::iTNProgrammerstellung), 9) << "plans alone";
    // One stored duration is enough for a kind of program to count as entered, whether in the step
    // form as here or in the interval form as with AP1_P below. The parent goes from 9 to 22 and
    // then to 15.
    EP_S[0][0].dauer = 5;
    refresh();
    EXPECT_EQ(icon(&H::iTNProgrammerstellung), 22);
    AP1_P[0].Dauer = 7;
    refresh();
    EXPECT_EQ(icon(&H::iTNProgrammerstellung), 15);
}

TEST_F(StatusIcons, TheSwitchProgramsShowTheIntergreenFaultsOfTheirStoredPrograms)
{
    kvtest::sauberesPaar();
    EP_S[0][0].dauer = 5;
    AP1_P[0].Dauer = 7;
    refresh();
    EXPECT_EQ(icon(&H::iTNEinschaltprogramme), 14);
    EXPECT_EQ(icon(&H::iTNGezAusschaltprogramme), 14);
    // Program 1 stays in order, so one failing program is enough to mark the node. Program 2 is
    // judged because it is released; a program that is not released is passed over.
    kvtest::zuKnapp(EP_S[1]);
    refresh();
    EXPECT_EQ(icon(&H::iTNEinschaltprogramme), 18);
    // The fault stays with its own kind: the switch-off node keeps 14, while the common parent
    // already shows 19.
    EXPECT_EQ(icon(&H::iTNGezAusschaltprogramme), 14);
    EXPECT_EQ(icon(&H::iTNProgrammerstellung), 19);
    kvtest::zuKnapp(AP1_P[1]);
    refresh();
    EXPECT_EQ(icon(&H::iTNGezAusschaltprogramme), 18);
}

// Whenever the whole check lists an intergreen fault or an overlap of a switch program, inside
// it or where it hands over to the signal program, the program's node shows the error mark:
// the fault switch-off programs' as the others'.
TEST_F(StatusIcons, ASwitchProgramNodeShowsTheErrorMarkWheneverTheWholeCheckListsOne)
{
    // Of the three nodes, only knoten may change when einbauen has run. The fault must go to index
    // 1, because kopf names program 2 and is searched for literally.
    struct Fall {
        const char* name;
        int H::*knoten;
        std::function<void()> einbauen; // into program 2
        const char* kopf;               // where the whole check lists it
    };
    // Group 2 is green over the whole length of the program, 0 to 10, and azp is set to 25. The
    // whole check is expected to list this under the hand-over heading. Taking the program by
    // reference lets the targeted and the fault switch-off programs share the same setup.
    const auto zuNahAus = [](EAP_TYP& P) {
        P.Dauer = 10;
        P.GruenV[1] = 0;
        P.GruenB[1] = 10;
        PD[1].azp = 25;
    };
    // The lambdas that use zuNahAus capture it by reference; this works because it outlives the
    // table and the loop that calls them.
    const Fall faelle[] = {
        {"switch-on program, intervals", &H::iTNEinschaltprogramme, [] { kvtest::zuKnapp(EP_P[1]); },
         "Einschaltprogramm - Programm 2:"},
        {"switch-on program, steps", &H::iTNEinschaltprogramme, [] { kvtest::zuKnapp(EP_S[1]); },
         "Einschaltprogramm - Programm 2:"},
        {"switch-on program handing over", &H::iTNEinschaltprogramme,
         [] {
             // The counterpart for switching on: group 1 is green for the full length of 5, and
             // ezp is set to 35, so the fault is listed where the signal program follows.
             EP_P[1].Dauer = 5;
             EP_P[1].GruenV[0] = 0;
             EP_P[1].GruenB[0] = 5;
             PD[1].ezp = 35;
         },
         "Bei Einschaltprogramm nach Signalzeitenplan - Programm 2:"},
        {"targeted switch-off program, intervals", &H::iTNGezAusschaltprogramme, [] { kvtest::zuKnapp(AP1_P[1]); },
         "Ausschaltprogramm - Programm 2:"},
        {"targeted switch-off program taking over", &H::iTNGezAusschaltprogramme, [&] { zuNahAus(AP1_P[1]); },
         "Bei Signalzeitenplan nach Ausschaltprogramm - Programm 2:"},
        {"fault switch-off program, intervals", &H::iTNStörAusschaltprogramme, [] { kvtest::zuKnapp(AP2_P[1]); },
         "Ausschaltprogramm bei Störung - Programm 2:"},
        {"fault switch-off program, steps", &H::iTNStörAusschaltprogramme, [] { kvtest::zuKnapp(AP2_S[1]); },
         "Ausschaltprogramm bei Störung - Programm 2:"},
        {"fault switch-off program taking over", &H::iTNStörAusschaltprogramme, [&] { zuNahAus(AP2_P[1]); },
         "Bei Signalzeitenplan nach Ausschaltprogramm bei Störung - Programm 2:"},
    };
    // These are pointers to const members while icon() takes plain ones, hence the const_cast
    // below. Nothing is written through them.
    const int H::*knoten[] = {&H::iTNEinschaltprogramme, &H::iTNGezAusschaltprogramme, &H::iTNStörAusschaltprogramme};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Removes the fault of the case before; without it the nodes of earlier cases would still
        // show 18.
        kvtest::sauberesPaar();
        // Every kind holds data, so that each node shows a verdict.
        EP_S[0][0].dauer = 5;
        AP1_P[0].Dauer = 7;
        AP2_P[0].Dauer = 7;
        refresh();
        // The starting point has to be 14 for all three, otherwise an 18 further down would not
        // prove that this fault caused it.
        for (const auto k : knoten)
            EXPECT_EQ(icon(const_cast<int H::*>(k)), 14) << "without the fault";
        f.einbauen();
        refresh();
        // A new list for each case, so that headings and counters come from this fault alone.
        TFehlerListe liste;
        PruefeAlles(liste, main->pDatabase.get());
        const QStringList zeilen = liste.text().split(u'\n');
        // The text is split so that the heading must match a whole line. As a mere substring, the
        // switch-off heading could also be found within a longer hand-over heading.
        EXPECT_TRUE(zeilen.contains(QString::fromUtf8(f.kopf))) << zeilen.join(u'\n').toStdString();
        // Depending on the case the fault is counted as an intergreen fault or as an overlap, so
        // the sum is tested.
        EXPECT_GT(liste.ZwischenFehler + liste.UeberlappFehler1, 0);
        // Exactly the node of this case turns to 18; the other two keep 14, so a fault does not
        // spread to the other kinds.
        for (const auto k : knoten)
            EXPECT_EQ(icon(const_cast<int H::*>(k)), k == f.knoten ? 18 : 14);
    }
}

TEST_F(StatusIcons, TheTimeSwitchingParentsCountTheReleasedPrograms)
{
    EXPECT_EQ(icon(&H::iTNProgrammschaltpunkte), 25);
    EXPECT_EQ(icon(&H::iTNWochenautomatikErweitert), 25);
    // Releases programs 2 and 3. The parent leaves 25 for 9, and the weekly automatic goes from
    // its default 13 to 12, although no switching time has been entered.
    AD.ProgDa[1] = AD.ProgDa[2] = 1;
    refresh();
    EXPECT_EQ(icon(&H::iTNProgrammschaltpunkte), 9);
    EXPECT_EQ(icon(&H::iTNWochenautomatik), 12);
    EXPECT_EQ(icon(&H::iTNTageWochen), 12);
}

// A holiday or special date on a day plan that holds nothing is a fault of the time switching.
// The stored dates tell, as the holiday and special-date windows themselves answer: the
// windows need not be made, and what stands in their place is not asked.
TEST_F(StatusIcons, ADateOnAnEmptyDayPlanIsAFaultOfTheTimeSwitching)
{
    const uint8_t wochenplan = SCH_ERW.WoPlan[0];
    SCH_ERW.WoPlan[0] = 1; // a week plan, so that dates on their own are no fault
    refresh();
    // The week plan alone gives 17. If this did not hold, the 19 expected below would say nothing
    // about the dates.
    ASSERT_EQ(icon(&H::iTNProgrammschaltpunkte), 17);
    // The pointers lead straight into the stored data. The entries chosen lie beyond the start of
    // their arrays, so a check that looked only at the first date would miss them.
    const struct {
        const char* name;
        uint8_t* entry;
    } dates[] = {
        {"a fixed holiday", &SCH_ERW.FeierPlanFest[99]},
        {"a movable holiday", &SCH_ERW.FeierPlanBew[20]},
        {"a special date", &SCH_ERW.SonderPlan[0][3]},
    };
    for (const auto& d : dates) {
        SCOPED_TRACE(d.name);
        // Each entry is put back at the end of its round, so that every case has just one date at
        // fault.
        const uint8_t vorher = *d.entry;
        *d.entry = 4;
        refresh();
        EXPECT_EQ(icon(&H::iTNProgrammschaltpunkte), 19);
        EXPECT_EQ(icon(&H::iTNWochenautomatikErweitert), 19);
        *d.entry = vorher;
    }
    SCH_ERW.WoPlan[0] = wochenplan;
}

TEST_F(StatusIcons, EveryDisabledNodeShowsTheDisabledPictureAndASelectedNodeKeepsItsOwn)
{
    // With a window open, the walk below also meets a node that shows the open picture.
    open(EO::FStamm);
    // The iterator visits child nodes as well as top-level ones, whether or not their branch is
    // expanded.
    for (QTreeWidgetItemIterator it(main->TreeView); *it; ++it) {
        const QTreeWidgetItem* n = *it;
        // This holds in one direction only: a disabled node must show picture 28, while nothing is
        // said about the picture of an enabled one.
        if (n->isDisabled()) {
            EXPECT_EQ(TreeIcons::imageIndex(n), IndIcons[28]) << n->text(0).toStdString();
        }
        EXPECT_EQ(TreeIcons::selectedIndex(n), TreeIcons::imageIndex(n)) << n->text(0).toStdString();
    }
    // Expanding and enlarging serve the saved picture, so that more rows are visible in it; the
    // checks above do not depend on them.
    main->TreeView->expandAll();
    main->resize(main->width(), 900);
    kvtest::saveScreenshot(main->TreeView, QStringLiteral("TFormHauptTreeIcons"));
}

TEST_F(StatusIcons, OneNodesIconReportsBadNumbersAndTheFailureOfTheNodeBefore)
{
    QTreeWidgetItem* n = node(&H::iTNAllgemeineDaten);
    {
        ScriptedMessageBoxes boxes;
        // The answer has to be lined up before the call that raises the box. The text lists all
        // four numbers, not only those out of range.
        boxes.expectText(QStringLiteral("Ungültiger Index\nNode: ") + n->text(0) + QStringLiteral("\nI1:23\nI2:20\nI3:32\nI4:-1\n"),
                         Ok);
        // Valid numbers are 0 to 31, so 32 and -1 lie just outside at either end. Though 23 and 20
        // are in range, the node ends up with picture 29.
        main->SetIcon(n, false, true, false, 23, 20, 32, -1);
        // Stops here if no box appeared, because the next lines read the first entry.
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("TreeError !"));
        EXPECT_EQ(boxes.shown()[0].flags, 16);
    }
    EXPECT_EQ(TreeIcons::imageIndex(n), IndIcons[29]);

    // The earlier script ended with its block, so this one starts with its own expectations.
    ScriptedMessageBoxes boxes;
    boxes.expectText(QStringLiteral("ungültige Node"), Ok);
    main->SetIcon(nullptr, true, false, false, 23, 20, 14, 13);
    // Sets the state that a failed earlier call leaves behind. The next call reports it, clears
    // the flag and still gives its node the proper picture: the first flag is true, so the first
    // number, 23, is taken.
    main->bShowNextNodeName = true;
    // The text in the message is that of the node now being set, the one after the failure.
    boxes.expectText(QStringLiteral("die vorherige Node hat eine Exception geworfen.\nText: '") + n->text(0) + u'\'', Ok);
    main->SetIcon(main->iTNAllgemeineDaten, true, false, false, 23, 20, 14, 13);
    EXPECT_FALSE(main->bShowNextNodeName);
    EXPECT_EQ(TreeIcons::imageIndex(n), IndIcons[23]);
}

TEST_F(StatusIcons, TheTransitionProgramsAreCheckedOnlyWhereTheFirmwareHasThem)
{
    kvtest::sauberesPaar();
    // The braces set all fields to zero, so nothing but what the helper writes decides the
    // verdict.
    EAP_TYP zuKnapp{};
    kvtest::zuKnapp(zuKnapp);
    kvtest::uebergang(*main->pDatabase, zuKnapp);

    // The failing program is already stored and stays so through both builds. Only the second
    // argument differs, and with 14 the check reports no fault.
    build(ATypKSL48, 14);
    EXPECT_FALSE(main->TesteUebergangsprogramme());

    build(ATypKSL48, 15);
    EXPECT_TRUE(main->TesteUebergangsprogramme()) << "its intergreens fail";
    refresh();
    EXPECT_EQ(icon(&H::iTNUebergangsprogramme), 18);

    kvtest::uebergang(*main->pDatabase, kvtest::kurzesGruen());
    EXPECT_TRUE(main->TesteUebergangsprogramme()) << "a minimum green time fails";
    // The stored program is unchanged; with a minimum of 1 for group 1 its short green is long
    // enough, and the check finds nothing more.
    SigGrpStamm[0].MinGr = 1;
    EXPECT_FALSE(main->TesteUebergangsprogramme());
    refresh();
    EXPECT_EQ(icon(&H::iTNUebergangsprogramme), 14);
}

// No editor window is registered: every verdict comes from the stored programs.
class SwitchProgramChecksWithoutEditors : public kvtest::OpenerTest {};

TEST_F(SwitchProgramChecksWithoutEditors, TheReleasedStoredProgramsOfEachKindDecide)
{
    build(ATypKSL48, 15);
    kvtest::sauberesPaar();
    // These checks return true when they find a fault, so false means that all programs examined
    // passed.
    EXPECT_FALSE(main->TesteZwischenEinschalt());
    EXPECT_FALSE(main->TesteZwischenAusschalt());

    // The failing step program stays stored while only the release changes: with 0 it is skipped,
    // with 1 the same data give a fault.
    AD.ProgDa[1] = 0;
    kvtest::zuKnapp(AP1_S[1]);
    EXPECT_FALSE(main->TesteZwischenAusschalt()) << "program 2 is not released";
    AD.ProgDa[1] = 1;
    EXPECT_TRUE(main->TesteZwischenAusschalt()) << "the step form";
    EXPECT_FALSE(main->TesteZwischenEinschalt()) << "the switch-on programs are another kind";

    kvtest::zuKnapp(EP_P[0]);
    EXPECT_TRUE(main->TesteZwischenEinschalt()) << "the interval form";

    // Clears the faults from above, so that the fault switch-off program is the only one left that
    // fails.
    kvtest::sauberesPaar();
    kvtest::zuKnapp(AP2_P[0]);
    EXPECT_FALSE(main->TesteZwischenAusschalt()) << "the switch-off program on fault is not one of them";
    EXPECT_TRUE(main->TesteZwischenStoerausschalt()) << "it is a kind of its own";
}

// After the group count 6 -> 5 with the matrices of group 6 deleted, and back to 6, the tree
// marks the matrices as the data hold them: emptied where group 6 held their only pair,
// still filled where another pair is left.
TEST_F(StatusIcons, TheMatricesAreMarkedAsTheGroupRoundTripLeavesThem)
{
    const struct {
        const char* name;
        bool andererPaar; // groups 1 and 2 conflict too
        int verriegelung, zwischenzeiten, beide;
    } rows[] = {
        {"group 6 held the only pair", false, 12, 12, 9},
        {"groups 1 and 2 are left", true, 14, 14, 15},
    };
    // Runs the field's handlers in the order of real input: entering, changing the text, leaving.
    // The new count is taken from the text of the field.
    const auto gruppen = [this](const QString& text) {
        main->MemoGrpZahlEnter();
        main->MemoGrpZahl->setText(text);
        main->MemoGrpZahlExit(main->MemoGrpZahl);
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        build(ATypKSL48, 15, false);
        // The stored count and the text of the field must both say 6 before the first change.
        AD.phasenzahl = 6;
        main->MemoGrpZahl->setText(QStringLiteral("6"));
        // Any pair still present would keep the matrices filled after group 6 is deleted and spoil
        // the result of the first row.
        std::memset(ZWI, 0, sizeof ZWI);
        std::memset(GRV, 0, sizeof GRV);
        // All 12 programs get the pair, in both directions. Index 5 is group 6, so these are the
        // cells that the reduction to 5 deletes.
        for (int p = 0; p < 12; ++p) {
            ZWI[p][0][5] = ZWI[p][5][0] = 5;
            GRV[p][0][5] = GRV[p][5][0] = 1;
            if (row.andererPaar) {
                ZWI[p][0][1] = ZWI[p][1][0] = 4;
                GRV[p][0][1] = GRV[p][1][0] = 1;
            }
        }
        refresh();
        ASSERT_EQ(icon(&H::iTNVerriegelungsmatrix), 14) << "filled before";
        ASSERT_EQ(icon(&H::iTNZwischenzeitmatrix), 14);
        {
            ScriptedMessageBoxes boxes;
            // One answer is provided for the two changes, and pending() at 0 shows that the
            // question was really asked.
            boxes.expect(11725, Ja);
            gruppen(QStringLiteral("5"));
            gruppen(QStringLiteral("6"));
            EXPECT_EQ(boxes.pending(), 0);
        }
        // The count is 6 again, but the deleted cells do not come back. In the first row both
        // matrices fall to 12 and their parent to 9; in the second the pair of groups 1 and 2
        // keeps them at 14 and the parent at 15.
        EXPECT_EQ(AD.phasenzahl, 6);
        EXPECT_EQ(icon(&H::iTNVerriegelungsmatrix), row.verriegelung);
        EXPECT_EQ(icon(&H::iTNZwischenzeitmatrix), row.zwischenzeiten);
        EXPECT_EQ(icon(&H::iTNZwischenzeiten), row.beide);
    }
}
