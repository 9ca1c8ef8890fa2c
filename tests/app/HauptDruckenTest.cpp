// The print menu and the print dispatch: the per-program entries for the programs the
// controller has and has released, the printouts offered for the controller type and only
// where registered, the print requests to the controller behind the link, the messages of a
// busy printer, of nothing to print and of programs without data, the print dialog's copies,
// "Alles Drucken" into a PDF, and printable objects.

#include "StatusFixture.h"
#include "support/PdfTools.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FWahlMaxSignal.h"
#include "model/ControllerTypes.h"
#include "printing/IDrucken.h"
#include "model/IntergreenQueries.h"
#include "printing/PrintContributors.h"
#include "printing/PrintTools.h"
#include "printing/Printer.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "files/EEinstellDruck.h"
#include "link/PrintRequests.h"
#include "model/CycleParameters.h"
#include "model/DataSet.h"
#include "dialogs/FMessageBox.h"
#include "app/PrintDispatch.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using kvtest::StatusTest;
namespace EO = EditorOpeners;
namespace PC = PrintContributors;

namespace {

using namespace MsgBoxAnswer;

// Short names for the expected choices: all stands for all released programs, program(p) for one
// program counted from 1.
constexpr PrintChoice all = PrintChoice::allReleased();
constexpr PrintChoice program(int p) { return PrintChoice::program(p); }
using Choices = std::vector<PrintChoice>;

// A printout of a later area as the dispatch sees it: it answers a fixed count of missing
// programs, notes what it is asked and told, and prints one page with its name and the
// program it was given (0 for its whole part, 20 for all released programs).
struct FakePrintout {
    explicit FakePrintout(QString name) : name(std::move(name)) {}

    // The functions handed out point back to this object, so it must outlive its registration.
    // PrintTest sees to that by owning the fakes and removing their keys in TearDown. In order
    // they answer what is missing, take the copies, print, leave one slot empty and take the plan
    // kind.
    PC::Contributor contributor()
    {
        return {[this](PrintChoice what) {
                    asked.push_back(what);
                    return missing;
                },
                [this](bool c, int n) {
                    collate = c;
                    copies = n;
                },
                [this](IPrinter& printer, PrintChoice what) {
                    // A job of several parts runs them once more first, only to count its pages.
                    if (!JobPageNumbers::countingOnly())
                        printed.push_back(what);
                    printer.canvas().setFont({QStringLiteral("Arial"), 24, true, Qt::black});
                    // The whole part is sorted out first because it has no program number.
                    // program(7) under the key's name prints "NAME 7", all released programs print
                    // "NAME 20", and the PDF tests look for these texts.
                    const int shown = what.isWhole() ? 0 : what.programArgument();
                    printer.canvas().textOut(600, 600, name + u' ' + QString::number(shown));
                },
                {},
                [this](int typ) { planTyp = typ; }};
    }

    QString name;
    // 0 means everything is there, a positive number counts the programs without data while the
    // others still print, and kNichts means there is nothing to print at all.
    int missing = 0;
    // Filled by the question for missing data, so it can grow without anything being printed.
    std::vector<PrintChoice> asked;
    // Grows over the whole test unless it is cleared, so later expectations repeat the earlier
    // jobs.
    std::vector<PrintChoice> printed;
    bool collate = false;
    int copies = 0;
    // Stays 0 until the dispatch passes a kind; the switch program tests expect 101, 102 and 104
    // here.
    int planTyp = 0;
};

} // namespace

// How a failed expectation shows a choice: the program (0 the whole part, 20 all released)
// and the plan kind.
void PrintTo(const PrintChoice& c, std::ostream* os)
{
    *os << (c.isWhole() ? 0 : c.programArgument()) << '/' << int(c.plan());
}

// Fixture that puts a PDF file in place of the printer and fakes in place of the printouts. A test
// registers fakes, calls SetECStatus so that the menu takes notice of them, calls a click handler
// and then reads what the fakes noted or what the PDF contains.
class PrintTest : public StatusTest {
protected:
    void SetUp() override
    {
        StatusTest::SetUp();
        // With 0 a job starts without the print dialog; the tests of the dialogs set it to 1
        // themselves.
        Druckerauswahl = 0;
        DruckMaxSignalzeiten = 0;
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf());
        // The dispatch gets a plain pointer while the fixture keeps the ownership, so TearDown
        // takes it back before the printer is destroyed.
        main->Druck().setPrinter(printer.get());
        build(ATypKSL48, 15);
    }
    void TearDown() override
    {
        // The registry is reached through free functions and would keep functions pointing into
        // fakes that go away with this fixture.
        for (const auto& [key, fake] : fakes)
            PC::remove(key);
        // An empty function stands for no link, which is the state the request test starts from.
        PrintRequests::install({});
        main->Druck().setPrinter(nullptr);
        // These settings are global, so they are put back for the tests that follow.
        Druckerauswahl = 1;
        DruckMaxSignalzeiten = 0;
        main->Druck().setDruckAktiv({});
        // The base comes last, in the reverse order of SetUp, because the lines above still use
        // the main window.
        StatusTest::TearDown();
    }

    // Makes a fake, registers it under the key and returns it for the expectations. A second call
    // with the same key destroys the first fake, so a reference from the earlier call must not be
    // used any more.
    FakePrintout& fake(const QString& key)
    {
        auto& slot = fakes[key];
        slot = std::make_unique<FakePrintout>(key.toUpper());
        PC::add(key, slot->contributor());
        return *slot;
    }
    void registerAllPrintouts()
    {
        for (const QString& key :
             {PC::Kommentar, PC::Lageplan, PC::AktiveGruppen, PC::Programmfreigabe, PC::Verriegelungsmatrix,
              PC::Zwischenzeitberechnung, PC::Zwischenzeitmatrix, PC::Signalgeberausstattung, PC::GruenBlinken,
              PC::MaxGruen, PC::Signalzeitenplanautomatik, PC::AutoUmlauf, PC::Gruppendaten, PC::SignalgeberVTR,
              PC::RotUeber, PC::Ueberwachung, PC::GrueneWelle, PC::ZuordnungMelder, PC::AutoMelder,
              PC::VorgespAnfLoeschen, PC::PwD, PC::PwD_VTR, PC::DvAb, PC::AllVor, PC::Zu12, PC::Rangier,
              PC::WochenautomatikDCF, PC::Anlagenfunktionen, PC::Signalzeiten, PC::SchaltprogrammeIntervall,
              PC::SchaltprogrammeSchritt})
            fake(key);
        // One update after all registrations is enough, since the menu works out its states from
        // what is registered at that moment.
        main->SetECStatus();
    }

    // The print menu's entries.
    const TPrintMenu& menu() const { return main->Druck().menu(); }
    // Every job of the fixture's printer writes to this one path, so the file holds the latest
    // job.
    QString pdf() const { return dir.filePath(QStringLiteral("Druck.pdf")); }
    // The pages come separated by form feeds. Empty pieces are dropped, which removes the one
    // behind the last form feed but would also hide a page without any text.
    QStringList pages() const { return kvtest::pdfText(pdf(), false).split(u'\f', Qt::SkipEmptyParts); }

    // Declared before the printer and so destroyed after it: the directory is still there when the
    // printer lets go of its file.
    QTemporaryDir dir;
    std::unique_ptr<QPrinter> printer;
    // Held by pointer, so the address of a fake stays the same while others are added to the map.
    std::map<QString, std::unique_ptr<FakePrintout>> fakes;
};

// Two conditions are kept apart: an entry is visible if the type has the program, and enabled if
// that program is released. All programs but number 3 are released, so for a type with 6 programs
// the entries 1 to 6 show, 3 is grey, and 7 to 12 are hidden.
TEST_F(PrintTest, PerProgramEntriesShowForTheProgramsOfTheTypeAndOpenForTheReleasedOnes)
{
    registerAllPrintouts();
    for (uint8_t& p : AD.ProgDa)
        p = 1;
    // Index 2 is program 3; the arrays count from 0, the programs from 1.
    AD.ProgDa[2] = 0;
    const struct {
        const char* name;
        int typ, version;
        int8_t station;
        int programs;
        bool planTables; // the tree shows the maximum greens and the plan automatic
    } cases[] = {
        {"VTR family", ATypVTRFunk, 0, 1, 4, false},
        {"type 0", ATypKSL3900, 15, 2, 6, false},
        {"first family", ATypKSL48, 15, 2, 6, false},
        {"test firmware", ATypKSL48, KSLVersionTest, 2, 12, true},
        {"planning only", ATypNurPlanung, 15, 2, 12, false},
    };
    using M = TPrintMenu;
    // Pointers to the menu's arrays, so that the eleven families go through the same check without
    // a copy of the loop for each.
    const std::array<QAction*, 12> M::*families[] = {
        &M::DPlanautoItems, &M::DMinItems, &M::DMaxItems, &M::DBeideItems, &M::DGrpDatItems, &M::DEinItems,
        &M::DAus1Items,     &M::DAus2Items, &M::DZuAnfItems, &M::DGrvItems,  &M::DZwiItems};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UstNum = c.station;
        build(c.typ, c.version);
        // Checked first, because the expectations below rest on this number of programs.
        ASSERT_EQ(GetProgTypLimit(), c.programs);
        for (const auto family : families) {
            for (int i = 1; i <= 12; ++i) {
                QAction* item = (menu().*family)[size_t(i - 1)];
                EXPECT_EQ(item->isVisible(), i <= c.programs) << item->objectName().toStdString();
                // A hidden entry counts as disabled anyway.
                if (i <= c.programs) {
                    EXPECT_EQ(item->isEnabled(), i != 3) << item->objectName().toStdString();
                }
            }
        }
        // Offered where the tree shows their editors: from version 40, not for 12 programs alone.
        EXPECT_EQ(menu().DMaxGrn->isEnabled(), c.planTables);
        EXPECT_EQ(menu().DPlanauto->menuAction()->isEnabled(), c.planTables);
    }
}

TEST_F(PrintTest, TheVtrFamilyPrintsOneMatrixItsSignalHeadsAndNothingOnTheController)
{
    registerAllPrintouts();
    // A link is present, so the controller menu found disabled below is due to the type and not to
    // a missing link.
    PrintRequests::install([](int8_t, int8_t) {});
    UstNum = 1;
    build(ATypVTRFunk, 0);
    // While all programs share one matrix the menu shows a single entry for it; the submenus with
    // one entry per program appear when this no longer holds.
    ASSERT_TRUE(ZwischenGleich());
    EXPECT_TRUE(menu().DGrnverriegelungen2->isVisible());
    EXPECT_FALSE(menu().DGrnverriegelungen1->menuAction()->isVisible());
    EXPECT_FALSE(menu().DGrvAlle->isVisible());
    EXPECT_TRUE(menu().DZwischenzeiten2->isVisible());
    EXPECT_FALSE(menu().DZwiAlle->isVisible());
    EXPECT_TRUE(menu().DSignalgeber->isEnabled());
    EXPECT_FALSE(menu().DrAusSt->menuAction()->isEnabled());
    EXPECT_FALSE(menu().DruckSteuer->menuAction()->isEnabled());

    // Programs with matrices of their own get one entry each, and "Programm 7" prints 7.
    UstNum = 2;
    build(ATypKSL48, KSLVersionTest);
    FakePrintout& matrix = *fakes[PC::Verriegelungsmatrix];
    // Index 6 is the entry of program 7. With a shared matrix the dispatch turns it into program
    // 1.
    main->Druck().Grnverriegelungen1Click(menu().DGrvItems[6]);
    EXPECT_EQ(matrix.printed, Choices{program(1)}) << "all programs share program 1's matrix";
    // One differing value in the matrix of index 6, program 7, ends the sharing; SetECStatus then
    // swaps the single entry for the submenu.
    GRV[6][0][1] = 1;
    main->SetECStatus();
    ASSERT_FALSE(ZwischenGleich());
    EXPECT_TRUE(menu().DGrvAlle->isVisible());
    EXPECT_FALSE(menu().DGrnverriegelungen2->isVisible());
    main->Druck().Grnverriegelungen1Click(menu().DGrvItems[6]);
    main->Druck().Grnverriegelungen1Click(menu().DGrvAlle);
    // The first element is still the print from before the change; the two new ones are program 7
    // and the entry for all.
    EXPECT_EQ(matrix.printed, (Choices{program(1), program(7), all}));
}

TEST_F(PrintTest, AnEntryWhosePrintoutNobodyRegisteredStaysDisabled)
{
    for (QAction* a : {menu().DKommentar, menu().DLageplan, menu().DBerechnung, menu().DSignalsicherung,
                       menu().DMinItems[0], menu().DEinItems[0], menu().DGrvAlle, menu().DAllesDruckenStart,
                       menu().DFehlerliste, menu().IndMaxSignal})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Setting up the printer needs no printout, so this entry is open even with an empty registry.
    EXPECT_TRUE(menu().DruckerEinrichten->isEnabled());
    FakePrintout& comment = fake(PC::Kommentar);
    main->SetECStatus();
    EXPECT_TRUE(menu().DKommentar->isEnabled());
    // "Alles Drucken" opens as soon as there is one printout to take.
    EXPECT_TRUE(menu().DAllesDruckenStart->isEnabled());

    // Removed without SetECStatus, so the entry is still enabled from before. The click handler
    // has to find the gap itself and report 14950. The fake lives on in the fixture, so it can
    // still be read below.
    PC::remove(PC::Kommentar);
    ScriptedMessageBoxes boxes;
    boxes.expect(14950, Ok);
    main->Druck().DKommentarClick();
    EXPECT_TRUE(comment.printed.empty());
}

TEST_F(PrintTest, ThePcPrintoutsFollowTheTypeAndAnOpenEditorLocksThemAll)
{
    registerAllPrintouts();
    EXPECT_TRUE(menu().DruckAusPC->menuAction()->isEnabled());
    for (QAction* a : {menu().DSignalsicherung, menu().DAutoMeldervorsp, menu().DrPWechselAnf,
                       menu().DProgrammfreigabe, menu().DAktiveGruppen, menu().DRangier})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(menu().DZuordnungAnfEin->menuAction()->isEnabled());
    EXPECT_TRUE(menu().DSignalzeiten->menuAction()->isEnabled()) << "program 1 is released";

    // An open editor locks the whole submenu of the PC printouts, not single entries.
    open(EO::FStamm);
    EXPECT_FALSE(menu().DruckAusPC->menuAction()->isEnabled());
    close(EO::FStamm);

    // A pure planning type has no controller, which is why the controller submenu closes as well.
    build(ATypNurPlanung, 15);
    for (QAction* a : {menu().DSignalsicherung, menu().DAutoMeldervorsp, menu().DrPWechselAnf})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(menu().DProgrammfreigabe->isEnabled()) << "a plan has its program release too, as the tree shows";
    EXPECT_FALSE(menu().DZuordnungAnfEin->menuAction()->isEnabled());
    EXPECT_FALSE(menu().DruckSteuer->menuAction()->isEnabled());

    // The signal plans need at least one released program; with none the submenu closes although
    // its printout is registered.
    for (uint8_t& p : AD.ProgDa)
        p = 0;
    main->SetECStatus();
    EXPECT_FALSE(menu().DSignalzeiten->menuAction()->isEnabled()) << "no released program";
}

// Three print modes each have an entry that starts them and one that ends them. While a mode runs,
// the entry that ends it is the only one enabled. The requests are recorded as pairs, so the test
// sees exactly what would go to the controller.
TEST_F(PrintTest, ControllerRequestsNeedTheLinkAndLockEachOtherWhileAPrintModeRuns)
{
    const QList<QAction*> requests = menu().DruckSteuer->actions();
    for (QAction* a : requests) {
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_EQ(a->toolTip(), LoadStr(14950)) << "it says why";
    }
    // Qt menus do not show the tooltips of their actions unless this is switched on, and the
    // reason above would stay unseen.
    EXPECT_TRUE(menu().DruckSteuer->toolTipsVisible());

    std::vector<std::pair<int, int>> sent;
    // Stands in for the link and notes both numbers of a request.
    PrintRequests::install([&sent](int8_t n, int8_t u) { sent.emplace_back(n, u); });
    main->SetECStatus();
    for (QAction* a : requests)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();

    // Lists the enabled requests by name, so one comparison shows both the open entry and that the
    // others are locked.
    const auto onlyEnabled = [&] {
        QStringList names;
        for (QAction* a : requests) {
            if (a->isEnabled())
                names << a->objectName();
        }
        return names;
    };
    main->Druck().DruckStZeileinClick();
    EXPECT_EQ(onlyEnabled(), QStringList{"DruckStZeilaus"});
    main->Druck().DruckStZeilausClick();
    main->Druck().DruckIsteinStClick();
    // The mode is running already, so this second call must not send anything.
    main->Druck().DruckIsteinStClick();
    EXPECT_EQ(onlyEnabled(), QStringList{"DruckIstausSt"});
    main->Druck().DruckIstausStClick();
    // The mode has ended with the call before, so there is nothing left to switch off.
    main->Druck().DruckIstausStClick();
    main->Druck().DruckPWZeileinClick();
    EXPECT_EQ(onlyEnabled(), QStringList{"DruckPWZeilaus"});
    main->Druck().DruckPWZeilausClick();
    main->Druck().DruckSollStClick();
    // Nine calls give seven requests. In the order of the calls: 5 and 6 for the first mode, 2 and
    // 3 for "Ist", 9 and 10 for the third mode, then 1 for the single request.
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{5, 0}, {6, 0}, {2, 0}, {3, 0}, {9, 0}, {10, 0}, {1, 0}}))
        << "\"Ist Ein\" twice sends once, \"Ist Aus\" without it nothing";

    // Editors leave the controller alone; the link's users do not.
    open(EO::FStamm);
    EXPECT_TRUE(menu().DruckSteuer->menuAction()->isEnabled());
    close(EO::FStamm);
    // FAusgang is one of the windows that use the link themselves, so it locks the submenu, while
    // FStamm left it open.
    open(EO::FAusgang);
    EXPECT_FALSE(menu().DruckSteuer->menuAction()->isEnabled());
}

TEST_F(PrintTest, ABusyPrinterRefusesAndAnEntryWithoutDataSaysSo)
{
    FakePrintout& comment = fake(PC::Kommentar);
    FakePrintout& permanent = fake(PC::Daueranforderungen);
    permanent.missing = PC::kNichts;
    {
        // A document begun on the same printer makes it busy until this block ends.
        TPaintPrinter busy(*printer);
        ASSERT_TRUE(busy.beginDoc());
        ScriptedMessageBoxes boxes;
        // The comment has data and is stopped by the busy printer with 11790. The second entry has
        // none and gets 11791, although the printer is just as busy.
        boxes.expect(11790, Ok).expect(11791, Ok);
        main->Druck().DKommentarClick();
        // This entry checks its data before it asks the printer.
        main->Druck().DSFDaueranforderungensetzenClick();
        // Stops the test here if a box is missing, since the lines below read the list by index.
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1004));
        EXPECT_EQ(boxes.shown()[0].flags, 16);
    }
    EXPECT_TRUE(comment.printed.empty());

    // The printer is free again, so the refusal now comes from the missing data.
    comment.missing = PC::kNichts;
    ScriptedMessageBoxes boxes;
    boxes.expect(11791, Ok);
    main->Druck().DKommentarClick();
    EXPECT_TRUE(comment.printed.empty());
}

TEST_F(PrintTest, SignalPlansNameTheProgramsWithoutAPlanAndPrintTheOthers)
{
    for (uint8_t& p : AD.ProgDa)
        p = 0;
    // Programs 1 to 5 are released, as indexes 0 to 4.
    for (int p : {0, 1, 2, 3, 4})
        AD.ProgDa[p] = 1;
    FakePrintout& plans = fake(PC::Signalzeiten);
    main->SetECStatus();
    // Two of the five released programs lack a plan: the message names the number, and the job
    // still runs for the others.
    plans.missing = 2;
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(QStringLiteral("Für 2 Programm(e) sind\r\nkeine Daten vorhanden."), Ok);
        main->Druck().DMin1Click(menu().DMinAlle);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1001));
        EXPECT_EQ(boxes.shown()[0].flags, 0x40);
    }
    EXPECT_EQ(plans.printed, Choices{all.plans(PlanKind::Minimum)});
    EXPECT_EQ(kvtest::pdfPageCount(pdf()), 1);

    plans.missing = 0;
    // One handler serves the minimum, maximum and combined entries; the entry passed in decides
    // both the program and the plan kind. DMaxItems[4] becomes program 5 with the maximum plan.
    main->Druck().DMin1Click(menu().DMaxItems[4]);
    main->Druck().DMin1Click(menu().DBeideAlle);
    // From here on a minimum entry prints both plans. An entry for both is not changed by it, so
    // the last two jobs are the same.
    DruckMaxSignalzeiten = 1;
    main->Druck().DMin1Click(menu().DMinItems[4]);
    main->Druck().DMin1Click(menu().DBeideItems[4]);
    EXPECT_EQ(plans.printed, (Choices{all.plans(PlanKind::Minimum), program(5).plans(PlanKind::Maximum),
                                      all.plans(PlanKind::Both), program(5).plans(PlanKind::Both),
                                      program(5).plans(PlanKind::Both)}))
        << "with maximum plans set a minimum plan prints as both";

    // Nothing at all to print, unlike the count of 2 above: 11791 comes and no job is started.
    plans.missing = PC::kNichts;
    ScriptedMessageBoxes boxes;
    boxes.expect(11791, Ok);
    main->Druck().DMin1Click(menu().DMinItems[0]);
}

TEST_F(PrintTest, TheSwitchProgramsPrintTheFormThatHoldsTheProgram)
{
    FakePrintout& interval = fake(PC::SchaltprogrammeIntervall);
    FakePrintout& steps = fake(PC::SchaltprogrammeSchritt);
    main->SetECStatus();
    // The interval form has nothing, so the dispatch goes on to the step form. Entry index 1 is
    // program 2.
    interval.missing = PC::kNichts;
    main->Druck().DEin1Click(menu().DEinItems[1]);
    // The plan kind tells a form which switch programs are meant: 101 switch-on, 102 targeted
    // switch-off, 104 transitions.
    EXPECT_EQ(steps.planTyp, 101);
    EXPECT_EQ(steps.printed, Choices{program(2)});
    EXPECT_TRUE(interval.printed.empty());

    // Now both forms have data, and the one that is asked first gets the job.
    interval.missing = 0;
    main->Druck().D1Aus1Click(menu().DAus1Alle);
    EXPECT_EQ(interval.planTyp, 102);
    EXPECT_EQ(interval.printed, Choices{all}) << "the interval form comes first in the 48 family";

    // Without a program in either form nothing is printed.
    steps.missing = PC::kNichts;
    interval.missing = PC::kNichts;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11791, Ok);
        main->Druck().D1Aus2Click(menu().DAus2Items[0]);
    }

    // Every transition program present prints into one job, the lowest first, each on a page
    // of its own; the PDF file holds them all.
    interval.printed.clear();
    PC::Contributor transitions = interval.contributor();
    // Replaces the fixed answer by one per program: 2 and 9 are present, the others are not.
    // Printing still goes through the fake, so its notes stay usable.
    transitions.missing = [](PrintChoice p) { return p == program(2) || p == program(9) ? 0 : PC::kNichts; };
    // Adding under the same key replaces the earlier entry of the fake.
    PC::add(PC::SchaltprogrammeIntervall, transitions);
    main->Druck().DUeberProgAlleClick();
    EXPECT_EQ(interval.planTyp, 104);
    EXPECT_EQ(interval.printed, (Choices{program(2), program(9)}));
    if (kvtest::pdfToolsAvailable()) {
        const QStringList printed = pages();
        // One page for each program present also shows that the second did not begin a new job,
        // which would have overwritten the file.
        ASSERT_EQ(printed.size(), 2);
        EXPECT_TRUE(printed[0].contains(QStringLiteral("SCHALTPROGRAMMEINTERVALL 2"))) << printed[0].toStdString();
        EXPECT_TRUE(printed[1].contains(QStringLiteral("SCHALTPROGRAMMEINTERVALL 9"))) << printed[1].toStdString();
    }

    // A single transition program takes the interval form too, on every type: the step form
    // holds none.
    interval.printed.clear();
    build(ATypVTRKabel, 0);
    // Index 8 is program 9, one of the two the replaced answer knows.
    main->Druck().DUeberProgClick(menu().DUeberProgItems[8]);
    EXPECT_EQ(interval.printed, Choices{program(9)});
    // The step form is told the plan kind as well, even though it gets nothing to print.
    EXPECT_EQ(steps.planTyp, 104);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11791, Ok);
        main->Druck().DUeberProgClick(menu().DUeberProgItems[0]);
    }
    EXPECT_EQ(interval.printed, Choices{program(9)}) << "nothing printed for a program without data";
}

TEST_F(PrintTest, ProgramsWithoutDataAreReportedOnlyWhenAllArePrinted)
{
    FakePrintout& interval = fake(PC::SchaltprogrammeIntervall);
    // The step form is empty, so both clicks below end at the interval form.
    fake(PC::SchaltprogrammeSchritt).missing = PC::kNichts;
    PC::Contributor c = interval.contributor();
    // One program missing when all are asked for, none when a single one is.
    c.missing = [](PrintChoice what) { return what.isAllReleased() ? 1 : 0; };
    PC::add(PC::SchaltprogrammeIntervall, c);
    main->SetECStatus();
    {
        // No box is scripted, because a single program that has data prints without a message.
        ScriptedMessageBoxes boxes;
        main->Druck().DEin1Click(menu().DEinItems[0]);
    }
    {
        ScriptedMessageBoxes boxes;
        // The expected text is built from the same resource as the message, with 1 in the place of
        // {1}.
        boxes.expectText(StringTools::substResourceString(11792, QStringLiteral("{1}"), QStringLiteral("1")), Ok);
        main->Druck().DEin1Click(menu().DEinAlle);
    }
    EXPECT_EQ(interval.printed, (Choices{program(1), all}));
}

// A PDF file is asked for once: the print dialog shows no file of its own, and the one file
// question proposes the file chosen before, or one named after the data set.
TEST_F(PrintTest, ThePdfFileIsAskedForOnce)
{
    FakePrintout& comment = fake(PC::Kommentar);
    Druckerauswahl = 1;
    // The second case derives its proposal from this caption: "Kreuzung Nord" becomes "Kreuzung
    // Nord.pdf" in the home directory.
    ProgCaption = QStringLiteral("Kreuzung Nord");
    DataSetOrigin::setNeuAnfang(false);
    const QString chosen = dir.filePath(QStringLiteral("gewaehlt.pdf"));
    struct Case {
        const char* name;
        bool pdfBefore;
        QString proposal;
    };
    const Case cases[] = {
        {"a PDF file chosen before", true, pdf()},
        {"a system printer before", false, QDir::home().filePath(QStringLiteral("Kreuzung Nord.pdf"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old printer is destroyed here while the dispatch still points to it, so setPrinter
        // has to follow before anything prints.
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (c.pdfBefore) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf());
        }
        main->Druck().setPrinter(printer.get());
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("PrintDialog"), [](QDialog& d) {
            for (const QLineEdit* field : d.findChildren<QLineEdit*>()) {
                // isVisibleTo asks whether the field would show inside this dialog, whatever the
                // state of the dialog itself. Hidden fields may hold a file name without harm.
                EXPECT_FALSE(field->isVisibleTo(&d) && field->text().contains(QStringLiteral(".pdf")))
                    << "the print dialog offers a file of its own: " << field->text().toStdString();
            }
            auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(printers, nullptr);
            // The test relies on the PDF file being the last entry in the list of printers.
            printers->setCurrentIndex(printers->count() - 1); // the PDF file
            d.accept();
        });
        dialogs.expect(QStringLiteral("PrintFileDialog"), [&](QDialog& d) {
            auto& files = static_cast<QFileDialog&>(d);
            // value(0) gives an empty string for an empty list, so a missing proposal fails the
            // comparison and does not crash.
            EXPECT_EQ(files.selectedFiles().value(0), c.proposal);
            files.selectFile(chosen);
            d.accept();
        });
        main->Druck().DKommentarClick();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(main->Druck().currentPrinter()->outputFileName(), chosen);
        // Removed so that the second case does not meet an existing file under the same name.
        QFile::remove(chosen);
    }
    // One print for each of the two cases.
    EXPECT_EQ(comment.printed.size(), 2u);
    ProgCaption.clear();
    DataSetOrigin::setNeuAnfang(true);
}

TEST_F(PrintTest, ThePrintDialogChoosesTheCopiesAndThePrinterPrintsOne)
{
    FakePrintout& comment = fake(PC::Kommentar);
    Druckerauswahl = 1;
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("PrintDialog"), [this](QDialog& d) {
            EXPECT_TRUE(static_cast<QPrintDialog&>(d).testOption(QAbstractPrintDialog::PrintToFile))
                << "the PDF file is a printer too";
            // Set from inside the dialog, as the user would do it, so the dispatch finds the
            // values when the dialog returns.
            main->Druck().currentPrinter()->setCopyCount(3);
            main->Druck().currentPrinter()->setCollateCopies(true);
            d.done(QDialog::Accepted);
        });
        // The PDF file is named next, starting from the one the printer has.
        dialogs.expect(QStringLiteral("PrintFileDialog"), [this](QDialog& d) {
            EXPECT_EQ(static_cast<QFileDialog&>(d).selectedFiles().value(0), pdf());
            d.done(QDialog::Accepted);
        });
        main->Druck().DKommentarClick();
    }
    // Collated copies are whole jobs, one after the other: the printout prints itself once in each.
    EXPECT_FALSE(comment.collate);
    // Three copies become three whole runs, so the printout is told one copy, uncollated, and is
    // called three times. If the printer kept its count of 3 as well, nine copies would come out.
    EXPECT_EQ(comment.copies, 1);
    EXPECT_EQ(main->Druck().currentPrinter()->copyCount(), 1) << "the program repeats the pages itself";
    EXPECT_EQ(main->Druck().currentPrinter()->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(comment.printed.size(), 3u);

    {
        ScriptedDialogs dialogs;
        // Only the first dialog is scripted, since the question for the file does not follow a
        // rejected one.
        dialogs.expect(QStringLiteral("PrintDialog"), [](QDialog& d) { d.done(QDialog::Rejected); });
        main->Druck().DKommentarClick();
    }
    EXPECT_EQ(comment.printed.size(), 3u) << "a cancelled dialog prints nothing and says nothing";

    // Without the printer choice: one copy, not collated, landscape.
    Druckerauswahl = 0;
    main->Druck().DKommentarClick();
    EXPECT_FALSE(comment.collate);
    EXPECT_EQ(comment.copies, 1);
    // Three from the collated copies and one from this job without a dialog.
    EXPECT_EQ(comment.printed.size(), 4u);
}

TEST_F(PrintTest, AllesDruckenPrintsTheChosenPartsInTheirOrderEachOnANewPage)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    // Registered the other way round: the order is the printout's, not the registry's.
    FakePrintout& matrix = fake(PC::Zwischenzeitmatrix);
    FakePrintout& comment = fake(PC::Kommentar);
    main->SetECStatus();
    // Both ticks on; the parts of the other ticks cannot take part as long as nobody registered
    // them.
    DruckKommentar = DruckZwiZtMatrix = 1;
    main->Druck().DAllesDruckenClick();
    EXPECT_EQ(matrix.printed, Choices{all}) << "all released programs";
    EXPECT_EQ(comment.copies, 1);
    const QStringList printed = pages();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("KOMMENTAR 0")));
    // 20 is the fake's mark for all released programs, 0 on the page before its mark for a whole
    // part.
    EXPECT_TRUE(printed[1].contains(QStringLiteral("ZWISCHENZEITMATRIX 20")));

    // Parts the settings leave out are not printed, parts without data neither.
    DruckKommentar = 0;
    main->Druck().DAllesDruckenClick();
    // The file was written anew by this job, so its single page shows that the comment was left
    // out.
    ASSERT_EQ(pages().size(), 1);
    EXPECT_TRUE(pages()[0].contains(QStringLiteral("ZWISCHENZEITMATRIX")));

    // Registered after the last SetECStatus, and the job still takes it, so this part does not
    // wait for the menu.
    FakePrintout& plans = fake(PC::Signalzeiten);
    DruckSignalzeiten = 1;
    // With maximum plans switched on the part is printed with both plans instead of the minimum
    // alone.
    DruckMaxSignalzeiten = 1;
    matrix.missing = PC::kNichts;
    main->Druck().DAllesDruckenClick();
    EXPECT_EQ(plans.printed, Choices{all.plans(PlanKind::Both)}) << "both plans of all released programs";
    // The two entries come from the first two jobs; the third adds none because the matrix has no
    // data.
    EXPECT_EQ(matrix.printed, (Choices{all, all}));
    DruckKommentar = 1;
}

// The further parts come along where the print menu offers their entry and their tick is on,
// after the parts of old, each on pages of its own.
TEST_F(PrintTest, AllesDruckenTakesTheFurtherPartsTheMenuOffersAndTheirTicksAllow)
{
    FakePrintout& comment = fake(PC::Kommentar);
    FakePrintout& release = fake(PC::Programmfreigabe);
    FakePrintout& clock = fake(PC::GrueneWelle);
    FakePrintout& list12 = fake(PC::Zu12);
    FakePrintout& lists = fake(PC::Dehnzeit1);
    main->SetECStatus();
    // A premise of the test: the part left out later has to be one the menu does not offer.
    ASSERT_FALSE(menu().DrZu12->isEnabled()) << "a KSL 48 with its groups one to one";
    main->Druck().DAllesDruckenClick();
    EXPECT_EQ(comment.printed.size(), 1u);
    EXPECT_EQ(release.printed.size(), 1u);
    EXPECT_EQ(clock.printed.size(), 1u);
    EXPECT_TRUE(list12.printed.empty()) << "not offered for the type";
    EXPECT_EQ(lists.printed.size(), 1u) << "offered from version 11, as the list opens";
    if (kvtest::pdfToolsAvailable()) {
        const QStringList printed = pages();
        // Five fakes are registered and four pages come out, one for each part but Zu12.
        ASSERT_EQ(printed.size(), 4);
        EXPECT_TRUE(printed[0].contains(QStringLiteral("KOMMENTAR")));
        EXPECT_TRUE(printed[1].contains(QStringLiteral("PROGRAMMFREIGABE")));
        EXPECT_TRUE(printed[2].contains(QStringLiteral("GRUENEWELLE")));
    }

    // DruckAllesTeil hands out the tick itself, so it can be assigned. It is put back right after
    // the job because the setting is global.
    DruckAllesTeil(AllesTeil::Programmfreigabe) = 0;
    main->Druck().DAllesDruckenClick();
    DruckAllesTeil(AllesTeil::Programmfreigabe) = 1;
    EXPECT_EQ(release.printed.size(), 1u) << "its tick is off";
    EXPECT_EQ(clock.printed.size(), 2u);

    // Only further parts to print: the job is made of them.
    comment.missing = PC::kNichts;
    main->Druck().DAllesDruckenClick();
    EXPECT_EQ(comment.printed.size(), 2u);
    EXPECT_EQ(release.printed.size(), 2u);
}

TEST_F(PrintTest, AllesDruckenWithNothingButTheBlankFormsRefuses)
{
    FakePrintout& form = fake(PC::Abnahmeprotokoll);
    FakePrintout& flashing = fake(PC::GruenBlinken);
    main->SetECStatus();
    // The form is ticked, so it is missing from the first job because it does not count as
    // content, not because of its setting.
    DruckAbnahmeprotokoll = 1;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11791, Ok);
        main->Druck().DAllesDruckenClick();
    }
    EXPECT_TRUE(form.printed.empty());
    EXPECT_TRUE(flashing.printed.empty());

    // With something to print the blank form and the green flashing come along.
    FakePrintout& comment = fake(PC::Kommentar);
    main->Druck().DAllesDruckenClick();
    EXPECT_EQ(comment.printed.size(), 1u);
    EXPECT_EQ(flashing.printed.size(), 1u);
    // The blank form and the flashing are carried by the comment: the same settings that were
    // refused above now print all three.
    EXPECT_EQ(form.printed.size(), 1u);
    DruckAbnahmeprotokoll = 0;
}

TEST_F(PrintTest, APrintableObjectGetsTheCopiesAndAJobOfItsOwn)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    // A smallest printable object: the dispatch first gives it the copies and then lets it draw on
    // a job that is already open, so it starts pages but no document.
    struct Report : IDrucken {
        void SetKopieen(bool s, int n) override
        {
            sorted = s;
            copies = n;
        }
        void Drucken(IPrinter& p) override
        {
            p.canvas().setFont({QStringLiteral("Arial"), 20, false, Qt::black});
            p.canvas().textOut(500, 500, QStringLiteral("Pruefbericht"));
            p.newPage();
            p.canvas().textOut(500, 500, QStringLiteral("Seite zwei"));
        }
        // Both start values differ from the expected ones, so the checks fail if SetKopieen is not
        // called.
        bool sorted = true;
        int copies = 0;
    } report;
    main->Druck().Drucken(&report);
    EXPECT_FALSE(report.sorted);
    EXPECT_EQ(report.copies, 1);
    const QStringList printed = pages();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("Pruefbericht")));
}

// The test meets all conditions first and then breaks one at a time, restoring it before the next,
// so each refusal has a single cause.
TEST_F(PrintTest, TheAutomaticCycleNeedsTwoGroupsEnteredCyclesAndNoOpenPlanAutomatic)
{
    AD.phasenzahl = 2;
    AGD.EineZwMaske = 2;
    // An intergreen in both directions between the two groups.
    ZWI[0][0][1] = 4;
    ZWI[0][1][0] = 5;
    BPARMS[0].TUmW = 70;
    AutoUmlauf = 1;
    EXPECT_TRUE(main->KannAutoUmlauf());
    open(EO::FPha_Aut);
    EXPECT_FALSE(main->KannAutoUmlauf());
    close(EO::FPha_Aut);
    // Only the count changes; the intergreens entered are still those of two groups, and the
    // answer turns to no.
    AD.phasenzahl = 3;
    EXPECT_FALSE(main->KannAutoUmlauf());
    AD.phasenzahl = 2;
    AutoUmlauf = 0;
    EXPECT_FALSE(main->KannAutoUmlauf()) << "the program option is off";
}

TEST_F(PrintTest, TheChosenMaximumPlansGoToThePlanEditorAndPrintLikeThePlans)
{
    FakePrintout& chosen = fake(PC::IndMaxSignal);
    main->SetECStatus();
    EXPECT_TRUE(menu().IndMaxSignal->isEnabled());
    // The dialog for choosing the plans reaches the dispatch through this interface alone, so the
    // test uses it in the same way.
    IIndMaxSignalPrint* target = indMaxSignalPrint();
    ASSERT_NE(target, nullptr);
    // Numbers arrive unchanged: 3 and 7 are read back below under the same indexes, without a
    // shift.
    target->SetPListIndMax(3, true);
    target->SetDListIndMax(7, true);
    target->TextUeberschrift(QStringLiteral("Spitzenstunde"));
    kvtest::StandInEditor* plans = editor(EO::FPhasenplan);
    EXPECT_TRUE(plans->indMaxPrograms[3]);
    EXPECT_TRUE(plans->indMaxGroups[7]);
    EXPECT_EQ(plans->indMaxHeading, QStringLiteral("Spitzenstunde"));

    // A count of 1 gives the message and still prints; kNichts further down gives 11791 and leaves
    // the number of prints at 1.
    chosen.missing = 1;
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(QStringLiteral("Für 1 Programm(e) sind\r\nkeine Daten vorhanden."), Ok);
        target->IndMaxSignalPrint();
    }
    EXPECT_EQ(chosen.printed.size(), 1u);
    chosen.missing = PC::kNichts;
    ScriptedMessageBoxes boxes;
    boxes.expect(11791, Ok);
    target->IndMaxSignalPrint();
    EXPECT_EQ(chosen.printed.size(), 1u);
}

TEST_F(PrintTest, ConfiguringPrintsEverythingOnceTheOptionsAreConfirmed)
{
    // The program makes the print options dialog at its first opening: what it registered
    // under the key decides. The fixture's stand-in there is no print options dialog.
    EO::remove(EO::FEinstellDruck);
    main->SetECStatus();
    EXPECT_FALSE(menu().DKonfig->isEnabled()) << "no print options dialog";
    TEinstellDruck options;
    // The dispatch works with the global pointer, so it has to be set together with the
    // registration.
    EinstellDruck = &options;
    EO::addForm(EO::FEinstellDruck, EinstellDruck);
    FakePrintout& comment = fake(PC::Kommentar);
    main->SetECStatus();
    EXPECT_TRUE(menu().DKonfig->isEnabled());

    // Opens the options and returns at once; printing waits for the OK button, which rufeDrucken
    // notes.
    main->Druck().DKonfigClick();
    EXPECT_TRUE(options.isVisible());
    EXPECT_TRUE(options.rufeDrucken());
    EXPECT_TRUE(main->FEinstellDruck->isVisible());
    EXPECT_TRUE(comment.printed.empty()) << "nothing before the options are confirmed";
    options.ButtonOkClick();
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(comment.printed.size(), 1u);

    // The dialog is a local object, so its key and the global pointer are cleared before it goes
    // out of scope.
    EO::remove(EO::FEinstellDruck);
    EinstellDruck = nullptr;
}

TEST_F(PrintTest, AGroupCountTypedInIsTakenOverWhenTheMouseMovesOverThePanel)
{
    AD.ZwiBer = 0;
    AD.phasenzahl = 4;
    // Entering the field remembers the present count, 4, in GrpZahlEnter.
    main->MemoGrpZahlEnter();
    main->MemoGrpZahl->setText(QStringLiteral("6"));
    // The typed 6 reaches phasenzahl at once, while GrpZahlEnter keeps the old 4 until the count
    // is taken over.
    main->MemoGrpZahlChange();
    ASSERT_EQ(AD.phasenzahl, 6);
    ASSERT_EQ(GrpZahlEnter, 4);
    // sendEvent does not take ownership, so the event may live on the stack. No button is pressed:
    // the movement alone is enough.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main->GroupBoxAllgemeineDaten, &move);
    EXPECT_EQ(GrpZahlEnter, 6) << "the count was taken over";
    EXPECT_EQ(AD.phasenzahl, 6);
}
