// The main window's frame: its design as the user sees it, the data folders, the console
// switch, the version texts and caption, the services it registers, its keys and the load
// button's version box, the English layout and the forms of the run.

#include "AppFixture.h"
#include "app/Version.h"
#include "support/Screenshot.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempHome.h"

#include "app/DataSetGate.h"
#include "app/LinkWindowHost.h"
#include "app/PrintDispatch.h"
#include "app/ProgramForms.h"
#include "dialogs/About.h"
#include "checks/AllRedLimits.h"
#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "dialogs/EKommentar.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/Fehlerliste.h"
#include "dialogs/FConsole.h"
#include "dialogs/FKey.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "model/ControllerTypes.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "dialogs/Warnung.h"
#include "common/FormHooks.h"
#include "common/PrintoutFacts.h"
#include "inputs/GrVer.h"
#include "inputs/Pha_Aut.h"
#include "inputs/ZuAnf.h"
#include "model/GroupMatrices.h"
#include "link/LinkState.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "printing/PrintContributors.h"
#include "printing/PrintService.h"
#include "platform/UserName.h"
#include "safety/ESignalsicherungPruefenAuswerten.h"
#include "safety/ProgUeber.h"
#include "printout/FDisplayPrint.h"
#include "printout/FDisplayPrintOutput.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QLineEdit>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

using kvtest::MainWindowTest;

namespace {

// The names contain umlauts in UTF-8, so the tests turn them into paths with QString::fromUtf8.
// There are eight of them, the number the folder test counts at its end.
const char* const kDataFolders[] = {"Korvalindedaten", "Quintreldaten", "Epromfiles", "Daten ÖPNV-Modul",
                                    "Daten Simulation", "Eigene Masken", "Lagepläne", "Temp"};

// The window as the desktop shows it: a title bar with the caption above what the window
// paints itself (an offscreen window has no frame of its own).
void saveWithCaption(QWidget* window, const QString& name)
{
    // Grabs the window's own painting without a frame; the picture built from it is 24 pixels
    // higher to make room for the bar.
    const QPixmap content = window->grab();
    const int bar = 24;
    QPixmap framed(content.width(), content.height() + bar);
    framed.fill(QColor(0, 84, 166));
    QPainter painter(&framed);
    painter.setPen(Qt::white);
    QFont font = window->font();
    font.setBold(true);
    painter.setFont(font);
    // The text begins 8 pixels from the left and ends at least 8 before the right edge, hence the
    // width less 16.
    painter.drawText(QRect(8, 0, content.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft, window->windowTitle());
    painter.drawPixmap(0, bar, content);
    // Painting must be finished before the pixmap is handed on, so the painter is ended here and
    // not left to its destructor at the end of the function.
    painter.end();
    // saveScreenshot takes a widget, so the finished picture is put on a label resized to exactly
    // its size.
    QLabel shot;
    shot.setPixmap(framed);
    shot.resize(framed.size());
    ASSERT_FALSE(kvtest::saveScreenshot(&shot, name).isEmpty());
}

} // namespace

TEST_F(MainWindowTest, ShowsItsDesignAndComesBackAfterMinimising)
{
    auto main = makeMain();
    main->show();
    // The checks below need the window on the screen: the first showing starts the timers, and the
    // layout has then given the widgets their sizes.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));

    EXPECT_EQ(main->windowTitle(), u"Korvalinde V 1.00 - Neu");
    // Tree and panel fill the width without a gap: 351 + 667 = 1018.
    EXPECT_EQ(main->centralWidget()->width(), 1018);
    EXPECT_EQ(main->centralWidget()->height() + main->StatusBar->height(), 562);
    EXPECT_EQ(main->TreeView->width(), 351);
    EXPECT_EQ(main->PanelGrund->width(), 667);
    EXPECT_FALSE(main->windowFlags() & Qt::WindowMaximizeButtonHint);
    QStringList menus;
    for (QAction* a : main->menuBar()->actions()) {
        if (a->isVisible())
            menus << a->text();
    }
    EXPECT_EQ(menus, (QStringList{"&Datei", "&Fensterliste", "D&rucken", "&Sprache / Language", " &?"}));
    QStringList boxes;
    // findChildren also reaches boxes nested deeper. Its result follows the order of creation, so
    // the titles are sorted and the expected list is alphabetical.
    for (QGroupBox* g : main->PanelGrund->findChildren<QGroupBox*>())
        boxes << g->title();
    boxes.sort();
    EXPECT_EQ(boxes, (QStringList{"Allgemeine Daten", "Anlagentyp / Version", "Betriebsart", "Freigegebene Programme",
                                  "Schnittstellen", "Toolbox", "Zwischenzeiten"}));
    // The date, time and window-count panels are at least their design widths, show their
    // texts whole, and all four fit into the window.
    main->mS250Timer();
    // The 0 holds the place of the folder panel, which has no fixed width; the loop below leaves
    // out index 2.
    const int designWidths[] = {65, 54, 0, 75};
    for (int i : {0, 1, 3})
        EXPECT_GE(main->StatusBarPanels[size_t(i)]->width(), designWidths[i]) << i;
    for (QLabel* shown : {main->StatusBarPanels[0], main->StatusBarPanels[1], main->LabelFenster}) {
        EXPECT_FALSE(shown->text().isEmpty()) << qPrintable(shown->objectName());
        // Compares the drawn width of the text with the room inside the label's margins, so a
        // larger font that would cut the text off fails here.
        EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), shown->contentsRect().width())
            << qPrintable(shown->objectName()) << ": " << qPrintable(shown->text());
    }
    EXPECT_EQ(main->LabelFenster->text(), LoadStr(11622) + u'0');
    QLabel* last = main->StatusBarPanels[3];
    // The panel's right edge is translated into the main window's coordinates, because x() alone
    // counts from the panel's parent.
    EXPECT_LE(last->mapTo(main.get(), QPoint(last->width(), 0)).x(), main->width()) << "the last panel is inside";
    EXPECT_GT(main->StatusBarPanels[2]->width(), 400) << "the folder panel takes the rest";
    kvtest::saveScreenshot(main->StatusBar, QStringLiteral("TFormHaupt_Statusleiste"));
    EXPECT_FALSE(main->PanelProgress->isVisible());
    EXPECT_TRUE(main->mS250->isActive()) << "the first showing starts the tick";
    EXPECT_TRUE(main->IO->isActive()) << "and the communication pump";
    EXPECT_FALSE(main->TimerEnHaupt->isActive()) << "the lock only follows an opener";
    for (QAction* entry : main->FensterMenu->actions())
        EXPECT_FALSE(entry->isVisible()) << qPrintable(entry->objectName()) << ": no window is open";
    EXPECT_TRUE(main->Druck().menu().DAbnahmeprotokoll->isVisible()) << "German texts offer the acceptance protocol";
    saveWithCaption(main.get(), QStringLiteral("TFormHaupt"));

    // The window system minimises and restores the window itself; no start window helps.
    main->showMinimized();
    // Lets the change of state be handled before the window is restored; otherwise the two
    // requests could fall together.
    QCoreApplication::processEvents();
    main->showNormal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->isMinimized());
    const QWidgetList windows = QApplication::topLevelWidgets();
    // A window at most 2 pixels wide would be a helper that stands in for the main window in the
    // task list.
    EXPECT_EQ(std::count_if(windows.cbegin(), windows.cend(),
                            [](QWidget* w) { return w->isVisible() && w->width() <= 2; }),
              0)
        << "no tiny helper window";
}

// Opened at its design size, the window can be made larger: the tree takes the added width,
// tree and panel the added height; it does not go below its design size.
TEST_F(MainWindowTest, AnEnlargedWindowGivesTheRoomToTheTreeAndThePanel)
{
    auto main = makeMain();
    main->show();
    // The size is taken from the window as it stands and not written as a number, because it
    // contains the menu bar, whose height depends on the style.
    const QSize design = main->size();
    EXPECT_EQ(main->minimumSize(), design);
    main->resize(design + QSize(300, 150));
    QCoreApplication::processEvents();
    QWidget* client = main->centralWidget();
    // The 300 added pixels all go to the tree: 651 wide, while the panel keeps its 667.
    EXPECT_EQ(main->TreeView->width(), 351 + 300);
    EXPECT_EQ(main->TreeView->height(), client->height());
    EXPECT_EQ(main->PanelGrund->width(), 667);
    // QRect::right() is x + width - 1, so the last pixel column of the client area is its width
    // less 1.
    EXPECT_EQ(main->PanelGrund->geometry().right(), client->width() - 1) << "the panel keeps to the right edge";
    EXPECT_EQ(main->PanelGrund->height(), client->height());
    // The status bar does not grow; the 150 added pixels go to the client area and the sum becomes
    // 712.
    EXPECT_EQ(client->height() + main->StatusBar->height(), 562 + 150);
    main->resize(design);
    QCoreApplication::processEvents();
    EXPECT_EQ(main->TreeView->width(), 351);
    // Back at the design size, the panel again begins directly where the tree ends.
    EXPECT_EQ(main->PanelGrund->x(), 351);
}

TEST_F(MainWindowTest, CreatesTheDataFoldersOnceBelowTheUserDataRoot)
{
    auto main = makeMain();
    for (const char* folder : kDataFolders) {
        const QString path = userDataRoot() + u'/' + QString::fromUtf8(folder);
        EXPECT_TRUE(QFileInfo(path).isDir()) << folder;
        // The marker tells a folder that was left alone from one that was deleted and made again
        // under the same name.
        QFile marker(path + QStringLiteral("/marker"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(DirUserMasken, userDataRoot() + QStringLiteral("/Eigene Masken"));
    EXPECT_EQ(DirLageplaene, userDataRoot() + QStringLiteral("/Lagepläne"));
    EXPECT_EQ(DirTemp, userDataRoot() + QStringLiteral("/Temp"));
    // The first window is destroyed before the second is made. A plain assignment would run
    // makeMain while the first still lives.
    main.reset();

    main = makeMain();
    for (const char* folder : kDataFolders)
        EXPECT_TRUE(QFile::exists(userDataRoot() + u'/' + QString::fromUtf8(folder) + QStringLiteral("/marker")))
            << folder << " was made anew";
    // Exactly the eight folders: a second start must not add one under another name.
    EXPECT_EQ(QDir(userDataRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 8);
}

TEST_F(MainWindowTest, AStoredFolderThatWasDeletedGivesWayToTheDefaultForThisRun)
{
    // This path is only named and never made, while the other one is created. That is the whole
    // difference between the two settings.
    const QString gone = kvtest::tempHome() + QStringLiteral("/geloescht");
    const QString kept = kvtest::tempHome() + QStringLiteral("/anderswo");
    QDir().mkpath(kept);
    {
        // The inner block ends the life of the settings object, whose destructor writes the file
        // before the main window reads it.
        QSettings ini(settingsFile(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("SecStrings/ST_VERZ"), gone);
        ini.setValue(QStringLiteral("SecStrings/QN_VERZ"), kept);
    }
    auto main = makeMain();
    EXPECT_EQ(DirDatenStandard, userDataRoot() + QStringLiteral("/Korvalindedaten"));
    EXPECT_EQ(DirDatenQuin, kept) << "an existing folder stays in use wherever it lies";
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_EQ(DirDaten, DirDatenStandard);
    EXPECT_EQ(DirDatenSp, DirDatenStandard);
    EXPECT_EQ(main->ExportDirectory(), DirDatenStandard);
    // The name is the last part of the default folder's path, as no data file is loaded.
    EXPECT_EQ(main->Get_ProgName(), u"Korvalindedaten");

    // The folder in use now differs from the stored one. Writing the settings must not put the
    // replacement into the file, or a folder that is merely absent for a while would be forgotten.
    ASSERT_TRUE(main->WriteEinstell(main->Einstellungen.get()));
    QSettings ini(settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("SecStrings/ST_VERZ")).toString(), gone)
        << "kept as stored until the folders dialog is confirmed";
}

TEST_F(MainWindowTest, TheConsoleSwitchCountsAnywhereOnTheCommandLineInAnyCase)
{
    // One command line, its first entry the program path, and whether it asks for the console.
    struct Case {
        const char* name;
        QStringList line;
        bool console;
    };
    // The rule behind the rows: /console must occur within a single argument, in any case and at
    // any place. So -x/consoles counts, as does a program path containing it, but /con followed by
    // sole does not, since the arguments are not joined.
    const Case cases[] = {
        {"alone", {"Korvalinde100", "/console"}, true},
        {"capitals", {"Korvalinde100", "/CONSOLE"}, true},
        {"mixed case", {"Korvalinde100", "/CoNsOlE"}, true},
        {"inside a longer argument", {"Korvalinde100", "-x/consoles"}, true},
        {"after other arguments", {"Korvalinde100", "daten.kvd", "/Console"}, true},
        {"in the program path", {"/opt/console/Korvalinde100"}, true},
        {"without the slash", {"Korvalinde100", "console"}, false},
        {"a backslash", {"Korvalinde100", "\\console"}, false},
        {"nothing", {"Korvalinde100"}, false},
        {"split over two arguments", {"Korvalinde100", "/con", "sole"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFormHaupt::hasConsoleSwitch(c.line), c.console) << c.name;

    // The program started as the user types it, in each case and place.
    std::unique_ptr<TFormHaupt> main;
    for (const QStringList& line : {QStringList{QStringLiteral("Korvalinde100"), QStringLiteral("/Console")},
                                    QStringList{QStringLiteral("Korvalinde100"), QStringLiteral("/CONSOLE")},
                                    QStringList{QStringLiteral("Korvalinde100"), QStringLiteral("/console")},
                                    QStringList{QStringLiteral("Korvalinde100"), QStringLiteral("a.kvd"),
                                                QStringLiteral("/cOnSoLe")}}) {
        // Ends the window of the previous line before the next one is made.
        main.reset();
        main = makeMain(line);
        EXPECT_TRUE(main->MConsole->isVisible()) << line.join(u' ').toStdString();
        // The switch opens the console entry alone; the test entry depends on the configured user.
        EXPECT_FALSE(main->MenuTestDorvik->isVisible());
    }
    main = makeMain();
    EXPECT_FALSE(main->MConsole->isVisible());
}

TEST_F(MainWindowTest, TheConfiguredDeveloperSeesTheTestEntryAndTheConsole)
{
    {
        QSettings ini(settingsFile(), QSettings::IniFormat);
        // The setting is compared with the name of the user running the test, so the real one is
        // entered here.
        ini.setValue(QStringLiteral("Entwicklung/Benutzer"), UserName::current());
    }
    auto main = makeMain();
    // Where the system gives no user name, the setting is empty too, and an empty name must not
    // make a developer. The expectation follows that instead of a fixed true.
    EXPECT_EQ(main->IstDorvik, !UserName::current().isEmpty());
    EXPECT_EQ(main->MenuTestDorvik->isVisible(), main->IstDorvik);
    EXPECT_EQ(main->MConsole->isVisible(), main->IstDorvik);
    main.reset();

    {
        QSettings ini(settingsFile(), QSettings::IniFormat);
        // The added x makes the entry differ even where the user name already consists of
        // capitals.
        ini.setValue(QStringLiteral("Entwicklung/Benutzer"), UserName::current().toUpper() + u'x');
    }
    main = makeMain();
    EXPECT_FALSE(main->IstDorvik) << "the name is compared exactly";
}

TEST_F(MainWindowTest, VersionTextsAndCaption)
{
    auto main = makeMain();
    EXPECT_EQ(main->Versionsnummer, u"1.00");
    EXPECT_EQ(main->VersionsnummerKomplett, u"1.0.0.2000");
    EXPECT_EQ(main->VersionsBuild, u"2000");
    EXPECT_EQ(main->VersionBuildNr, 2000);
    EXPECT_EQ(main->BuildMitDemGeladeneProgrammErstelltWurde, 2000);
    EXPECT_EQ(main->VersionMitDemGeladeneProgrammErstelltWurde, u"1.00");
    // The four bytes are compared by length, so the check does not rely on a terminating zero
    // behind them.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(S_VPC), 4), "1.00");
    EXPECT_EQ(main->ProgBezeichnung, u"Korvalinde 1.00");
    EXPECT_EQ(main->VersionsEintrag, u"Version 1.00");
    // Month, day and year in the form of the __DATE__ macro, where a day below ten has a blank in
    // place of its first digit. That is why the pattern allows a blank there.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4}$"))
                    .match(main->VersionsDatum)
                    .hasMatch())
        << qPrintable(main->VersionsDatum);
    EXPECT_EQ(Default_Daten, userDataRoot());

    EXPECT_EQ(main->GetCaption(), u"Korvalinde V 1.00 - Neu");
    // With NeuAnfang false the caption shows ProgCaption in place of "Neu". Both are globals and
    // are put back after the check.
    DataSetOrigin::setNeuAnfang(false);
    ProgCaption = QStringLiteral("Kreuzung Mitte");
    main->SetCaption();
    EXPECT_EQ(main->windowTitle(), u"Korvalinde V 1.00 - Kreuzung Mitte");
    DataSetOrigin::setNeuAnfang(true);
    ProgCaption.clear();

    // The firmware shown is the one of whichever version list is visible.
    main->ComboBoxVersion->addItem(QStringLiteral("7.5x"));
    main->ComboBoxVTRVersion->addItem(QStringLiteral("6.00"));
    // With both lists filled, visibility alone decides which one is read; with both hidden the
    // result is empty.
    EXPECT_EQ(main->getAppVersion(), u"7.5x");
    main->ComboBoxVersion->hide();
    main->ComboBoxVTRVersion->show();
    EXPECT_EQ(main->getAppVersion(), u"6.00");
    main->ComboBoxVTRVersion->hide();
    EXPECT_TRUE(main->getAppVersion().isEmpty());

    // The version always becomes four characters here: "3" is filled up to "3.00", and "2.4567" is
    // cut to "2.45", not rounded to 2.46. The last check shows that S_VPC follows the same text.
    main->SetzeProgrammBuidVersions(QStringLiteral("3"));
    EXPECT_EQ(main->VersionMitDemGeladeneProgrammErstelltWurde, u"3.00");
    main->SetzeProgrammBuidVersions(QStringLiteral("2.4567"));
    EXPECT_EQ(main->VersionMitDemGeladeneProgrammErstelltWurde, u"2.45");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(S_VPC), 4), "2.45");
}

TEST_F(MainWindowTest, PrintableCharactersStopBeforeTheTilde)
{
    auto main = makeMain();
    const QString& chars = main->printableCharacters();
    // From the blank (0x20) to the closing brace (0x7D) there are 94 characters, and the umlauts
    // with ß add 7, which makes 101.
    EXPECT_EQ(chars.size(), 94 + 7);
    EXPECT_EQ(chars.front(), u' ');
    EXPECT_TRUE(chars.contains(u'}'));
    EXPECT_FALSE(chars.contains(u'~'));
    EXPECT_TRUE(chars.endsWith(u"}äÄöÖüÜß"));
}

TEST_F(MainWindowTest, OffersItsServicesWhileItLives)
{
    auto main = makeMain();
    ASSERT_NE(dataSetHost(), nullptr);
    // The same object, not a copy: what another window stores through the host ends up in the main
    // window's database.
    EXPECT_EQ(dataSetHost()->database(), main->pDatabase.get());
    EXPECT_EQ(dataSetHost()->VersionsEintrag(), u"Version 1.00");
    EXPECT_EQ(dataSetHost()->VersionsBuild(), u"2000") << "data files carry the build number alone";
    EXPECT_EQ(mainWindowServices()->versionsBuild(), QStringLiteral("2000") + QLatin1String(ProgramVersion::suffix))
        << "the about box tells the build as --version and the package do";
    ASSERT_NE(mainWindowServices(), nullptr);
    EXPECT_EQ(mainWindowServices()->mainWidget(), main.get());
    EXPECT_EQ(mainWindowServices()->versionsnummerKomplett(), u"1.0.0.2000");
    EXPECT_EQ(PrintoutFacts::progBezeichnung(), u"Korvalinde 1.00") << "the printouts' footer names the program";
    mainWindowServices()->setKommentarEntryVisible(true);
    EXPECT_TRUE(main->FKommentar->isVisible());
    EXPECT_EQ(FormHaupt, main.get());
    EXPECT_EQ(printService(), &main->Druck()) << "the windows that print reach its dispatch";

    // The all-red version check sees the transition programs of the window's database.
    UebergangsprogrammeData programs;
    programs[0].Dauer = 300;
    // The check reads the database and not the local array, so the programs must be saved before
    // TestTVU is asked.
    main->pDatabase->SaveData(&programs);
    EXPECT_TRUE(TestTVU(5) & TVUUebergang);

    // From here on the globals must be empty, since they would otherwise point into a destroyed
    // window. The same TestTVU(5) as above then loses its transition bit, because the programs
    // went with the database.
    main.reset();
    EXPECT_EQ(dataSetHost(), nullptr);
    EXPECT_EQ(mainWindowServices(), nullptr);
    EXPECT_EQ(printService(), nullptr);
    EXPECT_EQ(PrintoutFacts::installed(), nullptr);
    EXPECT_EQ(FormHaupt, nullptr);
    EXPECT_FALSE(TestTVU(5) & TVUUebergang);
}

TEST_F(MainWindowTest, TheAboutBoxShowsTheVersionAndItsWindowListEntry)
{
    // Made after the main window and therefore destroyed before it, so the box can still reach the
    // main window's services when it goes.
    auto main = makeMain();
    TAboutBox about;
    about.show();
    EXPECT_TRUE(main->FAbout->isVisible());
    EXPECT_TRUE(about.findChild<QLabel*>(QStringLiteral("LabelKorvalinde"))->text().contains(u"Version 1.00"));
    // The list entry follows both showing and hiding; a hidden box must not stay in the window
    // list.
    about.hide();
    EXPECT_FALSE(main->FAbout->isVisible());
}

TEST_F(MainWindowTest, TheConsoleMarkShowsOnlyWithTheConsoleEntry)
{
    // Started with the switch, because the mark is tied to the console entry, which is hidden
    // otherwise.
    auto main = makeMain({QStringLiteral("Korvalinde100"), QStringLiteral("/console")});
    TFormConsole console;
    // The global points at a local object here. It is emptied at the end of the test, before the
    // console is destroyed.
    FormConsole = &console;
    console.show();
    console.WriteLine(QStringLiteral("eine Zeile"));
    EXPECT_TRUE(main->MStern->isVisible());
    // The entry does not toggle: a console that is open already stays open.
    main->MConsoleClick();
    EXPECT_TRUE(console.isVisible());
    FormConsole = nullptr;
}

// A hidden console keeps only the lines forced on it, and one not made yet is hidden: the
// link's first forced line makes it, and the user finds that line when opening it.
TEST_F(MainWindowTest, TheConsoleIsMadeByTheFirstLineItKeeps)
{
    // Builds the forms of a run, the main window among them, without a console. Its destructor
    // takes them down again when the test ends.
    TProgramForms forms({QStringLiteral("Korvalinde100")});
    LinkWindowHost host;
    // The second argument says whether a line is forced. Without it the line is lost while no
    // console is open, and it must not turn up later.
    host.WriteLine(QStringLiteral("nur im offenen Fenster"), false);
    EXPECT_EQ(FormConsole, nullptr) << "a line a hidden console drops makes nothing";
    host.WriteLine(QStringLiteral("Überlauf 1"), true);
    ASSERT_NE(FormConsole, nullptr);
    EXPECT_FALSE(FormConsole->isVisible());
    // Opens the console made by the forced line and not a new one, or that line would be missing
    // from the text.
    FormHaupt->MConsoleClick();
    EXPECT_TRUE(FormConsole->isVisible());
    EXPECT_TRUE(FormConsole->text().contains(QStringLiteral("Überlauf 1")));
    EXPECT_FALSE(FormConsole->text().contains(QStringLiteral("nur im offenen Fenster")));
    FormConsole->hide();
}

TEST_F(MainWindowTest, KeysOfTheWindowAndItsFields)
{
    auto main = makeMain();
    QStringList opened;
    // Records the path instead of starting a viewer. The lambda refers to a local list, so the
    // opener must be taken out again before the test ends.
    Documents::setOpener([&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    QFile manual(HilfeFile());
    // Remembers whether the manual was there. If not, an empty one is put in its place for F1 to
    // open, and only that one is deleted at the end.
    const bool manualPresent = manual.exists();
    if (!manualPresent) {
        ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    }

    // after is the key's value once the handler has run: 0 means it was swallowed, an unchanged
    // value that it goes on to the control. help says whether the manual must have been opened.
    struct Case {
        const char* name;
        QObject* sender;
        int key;
        Qt::KeyboardModifiers modifiers;
        int after;
        bool help;
    };
    const Case cases[] = {
        {"F10 is swallowed", main.get(), Qt::Key_F10, Qt::NoModifier, 0, false},
        {"Alt+F10 passes", main.get(), Qt::Key_F10, Qt::AltModifier, Qt::Key_F10, false},
        {"F1 opens the manual", main->TreeView, Qt::Key_F1, Qt::NoModifier, Qt::Key_F1, true},
        {"Alt+F1 does not", main->TreeView, Qt::Key_F1, Qt::AltModifier, Qt::Key_F1, false},
        {"other keys pass", main->MemoStandort1, Qt::Key_A, Qt::NoModifier, Qt::Key_A, false},
        {"the controller port list leaves the arrows alone", main->ComboBoxCOMSteu, Qt::Key_Down, Qt::NoModifier,
         Qt::Key_Down, false},
        {"and the printout port list Alt and a letter", main->ComboBoxCOMPrint, Qt::Key_C, Qt::AltModifier, Qt::Key_C,
         false},
    };
    for (const Case& c : cases) {
        opened.clear();
        // The handler gets the key by reference and may set it to 0, so it works on a copy and the
        // row keeps the value sent.
        int key = c.key;
        main->FormKeyDown(c.sender, key, c.modifiers);
        EXPECT_EQ(key, c.after) << c.name;
        EXPECT_EQ(opened.size(), c.help ? 1 : 0) << c.name;
    }

    // The port lists take no typed character, which would choose a port by its letter; an
    // arrow chooses as in every list.
    for (QComboBox* ports : {main->ComboBoxCOMSteu, main->ComboBoxCOMPrint}) {
        SCOPED_TRACE(ports->objectName().toStdString());
        // A fixed list replaces the machine's own ports. With these names K would jump to "Keine"
        // and C to "COM 2" in an ordinary list, so an index still at 0 shows that the letters were
        // dropped.
        ports->clear();
        ports->addItems({QStringLiteral("COM 1"), QStringLiteral("Keine"), QStringLiteral("COM 2")});
        // A disabled list takes no keys at all, and the check for index 0 would then prove
        // nothing.
        ports->setEnabled(true);
        ports->setCurrentIndex(0);
        QTest::keyClick(ports, Qt::Key_K);
        QTest::keyClick(ports, Qt::Key_C, Qt::ShiftModifier);
        EXPECT_EQ(ports->currentIndex(), 0);
        QTest::keyClick(ports, Qt::Key_Down);
        EXPECT_EQ(ports->currentIndex(), 1);
    }

    Documents::setOpener({});
    if (!manualPresent)
        QFile::remove(HilfeFile());
}

// Tab and Shift+Tab go through the port lists as through every control: forwards from the
// tree to the controller's list and on, backwards to the printout's list and on.
TEST_F(MainWindowTest, TabLeavesBothPortListsBothWays)
{
    auto main = makeMain();
    main->show();
    // QApplication::focusWidget() is empty while no window of the program is active, so the test
    // waits for the activation before it sends keys.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    for (QComboBox* ports : {main->ComboBoxCOMSteu, main->ComboBoxCOMPrint}) {
        // Filled only when the machine offers no ports, so that the lists are not empty while the
        // keys go through them.
        if (ports->count() == 0)
            ports->addItems({QStringLiteral("COM 1"), QStringLiteral("Keine")});
        // Tab passes over a disabled control, so without this the lists might never be reached.
        ports->setEnabled(true);
    }
    // One way through the controls: the key that is pressed again and again, and the list it must
    // arrive at.
    struct Weg {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QComboBox* liste;
    };
    // Both keys are tried on both lists. Qt reports Shift+Tab as a key of its own, Key_Backtab,
    // together with the Shift modifier.
    const Weg wege[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, main->ComboBoxCOMSteu},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, main->ComboBoxCOMPrint},
        {"Tab to the printout's list", Qt::Key_Tab, Qt::NoModifier, main->ComboBoxCOMPrint},
        {"Shift+Tab to the controller's list", Qt::Key_Backtab, Qt::ShiftModifier, main->ComboBoxCOMSteu},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        // Each way begins at the tree, so the result does not depend on where the one before it
        // ended.
        main->TreeView->setFocus();
        // The key goes to whichever control has the focus at that moment. The bound of 200 ends
        // the loop if the list cannot be reached, and the check below then reports it.
        for (int i = 0; i < 200 && QApplication::focusWidget() != w.liste; ++i)
            QTest::keyClick(QApplication::focusWidget(), w.key, w.modifiers);
        ASSERT_EQ(QApplication::focusWidget(), w.liste);
        // One more press while the list has the focus: a list that keeps the key for itself would
        // hold the user there.
        QTest::keyClick(w.liste, w.key, w.modifiers);
        EXPECT_NE(QApplication::focusWidget(), w.liste) << "the focus left the list";
    }
}

// A question box comes up while the user is in a field and is answered: the main window
// comes back to the front, and what the user types next goes into that field, not to the
// tree the window's activation otherwise focuses.
TEST_F(MainWindowTest, KeysTypedAfterAQuestionBoxReachTheFieldTheUserWasIn)
{
    auto main = makeMain();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->MemoStandort1->setFocus();
    // Emptied so that the text compared later consists of the typed characters alone.
    main->MemoStandort1->clear();
    ASSERT_TRUE(main->MemoStandort1->hasFocus());

    // The box as the program shows it, modal and in front, answered by its OK.
    const auto previous = TMsgBox::setPresenter([](TMsgBox& box) {
        // The modality makes the box take the activation from the main window as in the running
        // program; without that, the return of the focus would not be tested.
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        box.activateWindow();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // must return the answer.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        box.hide();
        return 1;
    });
    TMsgBox::ShowMessageBox(11716, 1005, MbOkCancel | MbIconInformation);
    // The presenter is global and is put back at once, before any further box can come up.
    TMsgBox::setPresenter(previous);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));

    // The keys go to whatever has the focus and not directly to the field. Sent to the field
    // itself, they would arrive there even if the focus had gone to the tree.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, QStringLiteral("Ost"));
    EXPECT_EQ(main->MemoStandort1->text(), QStringLiteral("Ost"));
    EXPECT_EQ(focus, main->MemoStandort1) << focus->objectName().toStdString();

    // Brought back from another window of the program, the window focuses its tree.
    QWidget other;
    // The opposite case: after another ordinary window of the program the focus goes to the tree,
    // even though the user was last in the field.
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    EXPECT_TRUE(main->TreeView->hasFocus());
}

TEST_F(MainWindowTest, ARightClickOnTheLoadButtonTellsWhichProgramWroteTheFile)
{
    auto main = makeMain();
    // Declared before the first click, so that a box coming up too early is recorded here instead
    // of waiting for an answer.
    kvtest::ScriptedMessageBoxes boxes;
    main->SpeedButtonLadenMouseDown(Qt::RightButton, Qt::NoModifier);
    EXPECT_TRUE(boxes.shown().empty()) << "nothing before a file was loaded";

    // Stands in for loading a file: the flag and the three values below are all the version box
    // draws on.
    main->bDateiGeladen = true;
    main->VersionMitDemGeladeneProgrammErstelltWurde = QStringLiteral("0.98");
    main->pDatabase->version = 14;
    // Build 0 means that the file names no build, and the text then leaves that part out. With
    // 1873 the first line ends in " - Build: 1873".
    main->BuildMitDemGeladeneProgrammErstelltWurde = 0;
    boxes.expectText(QStringLiteral("Datei Version: 0.98\nVersion: 14"), 1);
    main->SpeedButtonLadenMouseDown(Qt::RightButton, Qt::NoModifier);
    main->BuildMitDemGeladeneProgrammErstelltWurde = 1873;
    boxes.expectText(QStringLiteral("Datei Version: 0.98 - Build: 1873\nVersion: 14"), 1);
    main->SpeedButtonLadenMouseDown(Qt::RightButton, Qt::NoModifier);
    // The left button must add no box, so the count below stays at 2.
    main->SpeedButtonLadenMouseDown(Qt::LeftButton, Qt::NoModifier);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1001));
    EXPECT_EQ(boxes.shown()[0].flags, 64);

    // The right button on the button itself reaches the handler, a fast second press too;
    // a disabled button takes none.
    main->show();
    // Makes sure that the clicks below can arrive at all, as a disabled button takes none.
    ASSERT_TRUE(main->SpeedButtonLaden->isEnabled());
    boxes.expectText(QStringLiteral("Datei Version: 0.98 - Build: 1873\nVersion: 14"), 1);
    QTest::mouseClick(main->SpeedButtonLaden, Qt::RightButton);
    EXPECT_EQ(boxes.shown().size(), 3u);
    boxes.expectText(QStringLiteral("Datei Version: 0.98 - Build: 1873\nVersion: 14"), 1);
    // A double click consists of several mouse events, so the test asks for at least one box more
    // and not for an exact number.
    QTest::mouseDClick(main->SpeedButtonLaden, Qt::RightButton);
    EXPECT_GE(boxes.shown().size(), 4u);
    // Noted after the double click, since the number is not fixed by then; the disabled button
    // must leave it as it is.
    const size_t shown = boxes.shown().size();
    main->SpeedButtonLaden->setEnabled(false);
    QTest::mouseClick(main->SpeedButtonLaden, Qt::RightButton);
    EXPECT_EQ(boxes.shown().size(), shown);
}

TEST_F(MainWindowTest, EnglishTextsMoveTheReleasedProgramValuesAndHideTheAcceptanceProtocol)
{
    // The German window gives the reference positions. The English ones are compared with these,
    // so a change of the design does not break the test.
    auto german = makeMain();
    const int notLeft = german->LabelNotProg->x();
    const int startLeft = german->LabelStartProg->x();
    const int handLeft = german->LabelHandProg->x();
    german.reset();

    // A copy of the built-in table in which only text 1000 is changed. The other texts stay
    // German, so the shift and the hidden entry hang on this one text.
    Texts::Table english = Texts::builtIn();
    english.insert(1000, QStringLiteral("en"));
    Texts::replace(english);
    // Made after the texts were replaced, since the positions are already compared before the
    // window is shown.
    auto main = makeMain();
    EXPECT_EQ(main->LabelNotProg->x(), notLeft + 10);
    EXPECT_EQ(main->LabelStartProg->x(), startLeft + 10);
    EXPECT_EQ(main->LabelHandProg->x(), handLeft + 10);
    main->show();
    EXPECT_FALSE(main->Druck().menu().DAbnahmeprotokoll->isVisible());
    EXPECT_FALSE(main->Druck().menu().DAbnahmeprotokollLinie->isVisible());
}

TEST_F(MainWindowTest, TheFormsOfTheRunComeInTheirOrderAndGoAgain)
{
    {
        // The block marks one run of the program: at its end the forms go, and the checks behind
        // it look at what they leave.
        TProgramForms forms({QStringLiteral("Korvalinde100")});
        // A copy of the list as it is right after the start. The windows opened further down do
        // not enter it, so the loop over it concerns the first forms alone.
        const std::vector<QWidget*> created = forms.forms();
        ASSERT_FALSE(created.empty());
        EXPECT_EQ(created.front(), FormHaupt) << "the main window first, so every form can reach it";
        EXPECT_EQ(AboutBox, nullptr) << "made when it is first opened";
        EXPECT_NE(FormKommentar, nullptr);
        // The common dialogs and the console are made at their first use, and go with the rest.
        EXPECT_EQ(FormWarnung, nullptr);
        EXPECT_EQ(FormConsole, nullptr);
        EXPECT_EQ(FormKey, nullptr);
        // Asking the opener for a window is what makes it; until then the global pointer is empty.
        EXPECT_NE(EditorOpeners::window(EditorOpeners::FWarnung), nullptr);
        EXPECT_NE(EditorOpeners::window(EditorOpeners::FConsole), nullptr);
        // The key dialog has its own access function and does not go through the openers, but it
        // is made at the first request as well.
        EXPECT_NE(keyDialog(), nullptr);
        EXPECT_NE(FormKey, nullptr);
        for (QWidget* form : created)
            EXPECT_FALSE(form->isVisible()) << qPrintable(form->objectName());
        // The comment editor and the about box are there for the main window's openers.
        EXPECT_EQ(EditorOpeners::window(EditorOpeners::FKommentar), FormKommentar);
        QWidget* about = EditorOpeners::window(EditorOpeners::FAbout);
        ASSERT_NE(about, nullptr);
        // The opener and the global name the same box, so the about box exists once however it is
        // reached.
        EXPECT_EQ(about, AboutBox);
        EXPECT_TRUE(FormHaupt->About->isEnabled());
        EXPECT_FALSE(FormHaupt->SpeedButtonSimu->isEnabled()) << "nothing registered for it";
    }
    // The registrations must go together with the forms; an opener left behind would hand out a
    // destroyed window or make one without a main window.
    EXPECT_FALSE(EditorOpeners::has(EditorOpeners::FKommentar));
    EXPECT_FALSE(EditorOpeners::has(EditorOpeners::FAbout));
    EXPECT_EQ(FormHaupt, nullptr);
    EXPECT_EQ(AboutBox, nullptr);
    EXPECT_EQ(FormWarnung, nullptr);
    EXPECT_EQ(FormConsole, nullptr);
    EXPECT_EQ(FormKey, nullptr);
}

// The interlocks, the plan automatic and the detector assignment are made when first opened
// or printed, and whether there is something to print is known without them.
TEST_F(MainWindowTest, TheMatrixEditorsAreMadeOnFirstUse)
{
    {
        TProgramForms forms({QStringLiteral("Korvalinde100")});
        EXPECT_EQ(FormGrVer, nullptr);
        EXPECT_TRUE(FormHooks::installed(FormHooks::Hook::GrVerSetzeStatus)) << "the code dialog reaches it";
        // The hook answers true even without the window, and the check after it shows that it did
        // not make one just to set its state.
        EXPECT_TRUE(FormHooks::run(FormHooks::Hook::GrVerSetzeStatus));
        EXPECT_EQ(FormGrVer, nullptr) << "a window not made has no edit state to set";
        QWidget* grVer = EditorOpeners::window(EditorOpeners::FGrnVer);
        ASSERT_NE(grVer, nullptr);
        EXPECT_EQ(grVer, FormGrVer);
        // Making the window must not lose the hook that was installed before it existed.
        EXPECT_TRUE(FormHooks::installed(FormHooks::Hook::GrVerSetzeStatus));
        EXPECT_EQ(FormPha_Aut, nullptr);
        EXPECT_EQ(FormZuAnf, nullptr);

        // The array is global and may hold values of an earlier test, so it is cleared before the
        // single entry is set.
        std::memset(PHA_AUT, 0, sizeof PHA_AUT);
        // The first index counts programs from 0, so this entry belongs to program 1. That one has
        // something to print, while program 2 is empty and answers kNichts.
        PHA_AUT[0][1][2] = 1;
        const PrintContributors::Contributor* automatic = PrintContributors::find(PrintContributors::Signalzeitenplanautomatik);
        ASSERT_NE(automatic, nullptr);
        EXPECT_EQ(automatic->missing(PrintChoice::program(1)), 0);
        EXPECT_EQ(automatic->missing(PrintChoice::program(2)), PrintContributors::kNichts);
        EXPECT_EQ(FormPha_Aut, nullptr) << "asked without its window";
        // Unlike missing, this call needs the window itself, so it makes it. The opener below must
        // then return this same window and not a second one.
        automatic->setCopies(false, 2);
        EXPECT_NE(FormPha_Aut, nullptr) << "printing makes it";
        EXPECT_EQ(EditorOpeners::window(EditorOpeners::FPha_Aut), FormPha_Aut);
        EXPECT_TRUE(PrintContributors::has(PrintContributors::Verriegelungsmatrix));
        EXPECT_TRUE(PrintContributors::has(PrintContributors::ZuordnungMelder));
        EXPECT_NE(EditorOpeners::window(EditorOpeners::FZuAnf), nullptr);
        EXPECT_NE(FormZuAnf, nullptr);
    }
    // The windows made later go with the run just like those made at the start, and so do their
    // print entries and the hook.
    EXPECT_EQ(FormGrVer, nullptr);
    EXPECT_EQ(FormPha_Aut, nullptr);
    EXPECT_EQ(FormZuAnf, nullptr);
    EXPECT_FALSE(EditorOpeners::has(EditorOpeners::FPha_Aut));
    EXPECT_FALSE(PrintContributors::has(PrintContributors::Verriegelungsmatrix));
    EXPECT_FALSE(FormHooks::installed(FormHooks::Hook::GrVerSetzeStatus));
}

// The protocol window is made when first opened and then lives for the run; the switch-over
// options are made when the main window first asks them before saving or sending.
TEST_F(MainWindowTest, TheSafetyProtocolWindowAndTheSwitchOverOptionsAreRegistered)
{
    {
        TProgramForms forms({QStringLiteral("Korvalinde100")});
        EXPECT_EQ(FormESignalsicherungPruefenAuswerten, nullptr) << "made on first use";
        QWidget* protokoll = EditorOpeners::window(EditorOpeners::FSignalsicherungPruefenAuswerten);
        ASSERT_NE(FormESignalsicherungPruefenAuswerten, nullptr);
        EXPECT_EQ(protokoll, FormESignalsicherungPruefenAuswerten);
        // A second request returns the window made by the first, so the protocol is kept for the
        // whole run.
        EXPECT_EQ(EditorOpeners::window(EditorOpeners::FSignalsicherungPruefenAuswerten), protokoll);
        EXPECT_EQ(FormProgUeber, nullptr);
        // With these three values set, CallUeberprog opens the options dialog; that it really came
        // is shown by pending() being 0 afterwards.
        AbfrageUeberProg = 1;
        AGD.ATyp = ATypKSL48;
        AD.Auslieferung = 0;
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormProgUeber"), [](QDialog& d) {
            // Checked from inside the action, because the dialog counts as open only while the
            // call below is still running.
            EXPECT_TRUE(EditorOpeners::isOpen(EditorOpeners::FProgUeber));
            d.reject();
        });
        FormHaupt->CallUeberprog();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_NE(FormProgUeber, nullptr);
        // existingWindow only looks and makes nothing, so it shows that CallUeberprog had
        // registered the window it made.
        EXPECT_EQ(EditorOpeners::existingWindow(EditorOpeners::FProgUeber), FormProgUeber);
        // The value is global and outlives the forms, so it is taken back before the block ends.
        AbfrageUeberProg = 0;
    }
    EXPECT_EQ(FormESignalsicherungPruefenAuswerten, nullptr);
    EXPECT_EQ(FormProgUeber, nullptr);
    EXPECT_FALSE(EditorOpeners::has(EditorOpeners::FSignalsicherungPruefenAuswerten));
    EXPECT_FALSE(EditorOpeners::has(EditorOpeners::FProgUeber));
}

// The capture windows are made when first opened and go with the forms; the main window lends
// them its printout port, its device types and its printable characters.
TEST_F(MainWindowTest, TheCaptureWindowsAreMadeOnFirstUse)
{
    namespace EO = EditorOpeners;
    {
        TProgramForms forms({QStringLiteral("Korvalinde100")});
        EXPECT_EQ(FormDisplayPrint, nullptr);
        EXPECT_EQ(FormDisplayPrintOutput, nullptr);
        // The two openers do not bear the names of their windows: FDruckIst gives
        // FormDisplayPrint, and FDisplayPrint gives FormDisplayPrintOutput. windowAs makes the
        // window and returns it as the capture interface, or null if it does not offer that.
        EXPECT_NE(EO::windowAs<EO::IPrintoutCapture>(EO::FDruckIst), nullptr);
        EXPECT_EQ(EO::existingWindow(EO::FDruckIst), FormDisplayPrint);
        EXPECT_NE(FormDisplayPrint, nullptr);
        EXPECT_NE(EO::windowAs<EO::IPrintoutCapture>(EO::FDisplayPrint), nullptr);
        EXPECT_EQ(EO::existingWindow(EO::FDisplayPrint), FormDisplayPrintOutput);

        IMainWindowServices* services = mainWindowServices();
        ASSERT_NE(services, nullptr);
        // The addresses are compared: the capture windows work on the main window's own port
        // object, not on a second one for the same port.
        EXPECT_EQ(services->comPortPrint(), &FormHaupt->LinkPorts.printout());
        EXPECT_EQ(services->printableCharacters(), FormHaupt->printableCharacters());
        const QStringList devices = services->GetComPrintDeviceTypeList();
        // Asserted before front and back are read, which must not be called on an empty list.
        ASSERT_EQ(devices.size(), 10);
        EXPECT_EQ(devices.front(), QStringLiteral("KSL 48/24/12 - 1200 Baud"));
        EXPECT_EQ(devices.back(), QStringLiteral("Interface 4 Gruppen"));
        EXPECT_EQ(services->istEntwickler(), FormHaupt->IstDorvik);
    }
    EXPECT_EQ(FormDisplayPrint, nullptr);
    EXPECT_EQ(FormDisplayPrintOutput, nullptr);
    EXPECT_FALSE(EO::has(EO::FDruckIst));
    EXPECT_FALSE(EO::has(EO::FDisplayPrint));
}

namespace {

TEST_F(MainWindowTest, TheErrorListChecksTheWholeDataSetAndPrintsWhatItFinds)
{
    {
        TProgramForms forms({QStringLiteral("Korvalinde100")});
        // With two phases and one program value the data set is incomplete enough for the check to
        // report something, which WasDa() confirms below.
        AD.phasenzahl = 2;
        AD.ProgDa[0] = 1;
        // The addresses are compared, because window and gate must share one list: what Pruefen()
        // enters there is what the window shows, with no copying between them.
        ASSERT_EQ(&FormFehlerliste->Fehlerliste(), &FormHaupt->Pruefung().Liste())
            << "the window shows the list of the main window's gate";

        FormHaupt->Pruefung().Pruefen();
        ASSERT_TRUE(FormFehlerliste->Fehlerliste().WasDa());
        const QStringList lines = FormFehlerliste->Fehlerliste().text().split(u'\n');
        // Every test ran: the list names none that was left out.
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains(u"übersprungen")) << line.toStdString();
        EXPECT_EQ(FormFehlerliste->Fehlerliste().PlanTyp(), 0);
        FormFehlerliste->Abgleichen();
        FormFehlerliste->resize(800, 500);
        kvtest::saveScreenshot(FormFehlerliste, QStringLiteral("FormFehlerlisteGesamt"));

        const PrintContributors::Contributor* print = PrintContributors::find(PrintContributors::Fehlerliste);
        ASSERT_NE(print, nullptr);
        // The list is emptied first, so the 0 from missing below can only come from a check that
        // it runs itself, not from the entries found above.
        FormFehlerliste->Fehlerliste().ListeLoeschen();
        EXPECT_EQ(print->missing({}), 0) << "its check builds the list afresh";
        EXPECT_TRUE(print->printOwnJob);
    }
    // The print entry refers to a window that is gone after the block, so it must have been taken
    // out.
    EXPECT_FALSE(PrintContributors::has(PrintContributors::Fehlerliste));
}

} // namespace
