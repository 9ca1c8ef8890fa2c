// The language menu and the texts loaded at start: the ticks show the stored choice of this
// program file, a change is stored and announced once, and the English file lays its texts
// over the German ones.

#include "AppFixture.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"
#include "support/TempHome.h"

#include "app/LanguageChoice.h"
#include "dialogs/FPickDatum.h"
#include "link/LinkState.h"
#include "online/Uhrzeit.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QSettings>
#include <QTableView>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

using kvtest::MainWindowTest;

namespace {

// Gives the ticks of German, English and system as three characters in that order, "x" for ticked
// and "-" for not. "-x-" means that English alone is ticked, so one comparison also catches a
// second tick left standing.
QString ticks(const TFormHaupt& main)
{
    QString t;
    for (QAction* a : {main.SpracheDeutschMenu, main.SpracheEnglischMenu, main.SpracheSystemMenu})
        t += a->isChecked() ? u'x' : u'-';
    return t;
}

// A failed open ends only this helper, not the test that called it. The file closes as f goes out
// of scope, so the content is on disk before the caller loads it.
void writeEnglishFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

// The stored text is matched exactly: "ENU" ticks English, while "enu" falls back to the system
// entry just as an unrelated locale does.
TEST_F(MainWindowTest, TheMenuTicksTheStoredChoice)
{
    auto main = makeMain();
    struct Case {
        const char* name;
        QString stored;
        const char* ticks;
    };
    const Case cases[] = {
        {"nothing stored", QString(), "--x"},
        {"English", QStringLiteral("ENU"), "-x-"},
        {"German", QStringLiteral("de-DE"), "x--"},
        {"English in small letters", QStringLiteral("enu"), "--x"},
        {"another locale", QStringLiteral("fr-FR"), "--x"},
    };
    for (const Case& c : cases) {
        // An empty text stands for no stored value at all, so the entry is removed instead of an
        // empty one being stored.
        if (c.stored.isEmpty())
            LanguageChoice::remove();
        else
            ASSERT_TRUE(LanguageChoice::store(c.stored));
        // One window serves all cases. With English ticked beforehand, the cases that expect
        // another tick pass only if opening the menu sets the ticks afresh from the store.
        main->SpracheEnglischMenu->setChecked(true);
        main->SpracheMenuClick();
        EXPECT_EQ(ticks(*main), QString::fromLatin1(c.ticks)) << c.name;
    }
}

// Each real change is followed by a second click on the same entry, for which no box is scripted.
// The count at the end then shows that the repeats stayed silent.
TEST_F(MainWindowTest, AChangeIsStoredAndAnnouncedOnce)
{
    auto main = makeMain();
    kvtest::ScriptedMessageBoxes boxes;

    // With nothing stored the system language already applies, so this click is no change: it
    // brings no box and writes nothing.
    main->SpracheSystemMenuClick();
    EXPECT_FALSE(LanguageChoice::sectionExists()) << "choosing the system language creates nothing";

    boxes.expect(11600, 1);
    main->SpracheDeutschMenuClick();
    EXPECT_EQ(LanguageChoice::stored(), u"de-DE");
    main->SpracheDeutschMenuClick();

    boxes.expect(11600, 1);
    main->SpracheEnglischMenuClick();
    EXPECT_EQ(LanguageChoice::stored(), u"ENU");
    main->SpracheEnglischMenuClick();

    boxes.expect(11600, 1);
    main->SpracheSystemMenuClick();
    // Going back to the system language reads back as an empty choice, not as a code of its own.
    EXPECT_TRUE(LanguageChoice::stored().isEmpty());
    main->SpracheSystemMenuClick();

    // Seven clicks, three changes, three boxes. This is an assertion because the lines below index
    // into the list.
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1001));
    EXPECT_EQ(boxes.shown()[0].flags, 0x40);
}

// The choice is kept per path of the program file. Calls without a path mean the running program,
// those with one mean the copy at that path.
TEST_F(MainWindowTest, EachProgramFileHasItsOwnChoice)
{
    const QString other = QStringLiteral("/opt/andere Kopie/Korvalinde100");
    ASSERT_TRUE(LanguageChoice::store(LanguageChoice::English, other));
    auto main = makeMain();
    kvtest::ScriptedMessageBoxes boxes;
    boxes.expect(11600, 1);
    // This program first stores a value and then, with the system entry, gives it up. Both ways of
    // writing must leave the other copy's value alone.
    main->SpracheDeutschMenuClick();
    boxes.expect(11600, 1);
    main->SpracheSystemMenuClick();
    EXPECT_EQ(LanguageChoice::stored(other), u"ENU") << "another copy's value is never touched";
    EXPECT_TRUE(LanguageChoice::stored().isEmpty());
}

TEST_F(MainWindowTest, TheEnglishFileReplacesTheTextsItHoldsAndGermanStaysForTheRest)
{
    const QString file = kvtest::tempHome() + QStringLiteral("/en.tsv");
    // One text per line: its number, a tab, the text. Number 1000 carries the language code, "en"
    // here and "de" in the German texts.
    writeEnglishFile(file, "1000\ten\n11600\tThe display language changes at the next start.\n");
    // The choice has to be stored before loading, because loadTexts goes by it: with German
    // stored, the same file is refused further down.
    ASSERT_TRUE(LanguageChoice::store(LanguageChoice::English));
    ASSERT_TRUE(LanguageChoice::loadTexts(file));
    EXPECT_TRUE(StringTools().getIsEnglish());
    EXPECT_EQ(LoadStr(11600), u"The display language changes at the next start.");
    EXPECT_EQ(LoadStr(11607), u"Neu") << "a text the file lacks stays German";
    EXPECT_FALSE(LanguageChoice::englishFileMissing());
    {
        // No box is scripted here, as the start check has nothing to report when the English file
        // was found.
        kvtest::ScriptedMessageBoxes none;
        LanguageChoice::checkAtStart();
    }
    // Drops the English texts, so that the second half starts from the German ones again.
    Texts::replace({});

    ASSERT_TRUE(LanguageChoice::store(LanguageChoice::German));
    // False although the file exists: the result tells whether English texts were laid over, not
    // whether the file could be read.
    EXPECT_FALSE(LanguageChoice::loadTexts(file));
    EXPECT_EQ(LoadStr(1000), u"de");
}

TEST_F(MainWindowTest, EnglishChosenWithoutItsFileStaysGermanAndSaysSoOnceShown)
{
    ASSERT_TRUE(LanguageChoice::store(LanguageChoice::English));
    EXPECT_FALSE(LanguageChoice::loadTexts(kvtest::tempHome() + QStringLiteral("/fehlt.tsv")));
    EXPECT_EQ(LoadStr(1000), u"de");
    // The failed load above leaves this state behind, and the message at the first showing depends
    // on it. The load therefore comes before the window is shown.
    EXPECT_TRUE(LanguageChoice::englishFileMissing());

    auto main = makeMain();
    kvtest::ScriptedMessageBoxes boxes;
    boxes.expect(11897, 1);
    main->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1001));
    EXPECT_EQ(boxes.shown()[0].flags, 0);
    EXPECT_EQ(LanguageChoice::stored(), u"ENU") << "the stored choice stays";

    // Showing the window a second time must not repeat the message, though the file is still
    // missing.
    main->hide();
    main->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.shown().size(), 1u) << "only at the first showing";
}

TEST_F(MainWindowTest, GermanOrNoChoiceGivesNoMessageAtStart)
{
    kvtest::ScriptedMessageBoxes none;
    auto main = makeMain();
    main->show();
    QCoreApplication::processEvents();
    // The first showing has passed with no choice stored, so the German case is tested by calling
    // the start check directly.
    ASSERT_TRUE(LanguageChoice::store(LanguageChoice::German));
    LanguageChoice::checkAtStart();
}

namespace {

// Collects the labels of all buttons at any depth, without the shortcut marks: "&Abbrechen"
// becomes "Abbrechen". Buttons without text, such as those with only an icon, are left out. text()
// returns a copy, so the buttons themselves keep their marks.
QStringList buttonTexts(const QWidget& w)
{
    QStringList texts;
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        if (!b->text().isEmpty())
            texts << b->text().remove(u'&');
    }
    return texts;
}

} // namespace

TEST_F(MainWindowTest, TheToolkitsDialogsSpeakGermanWithTheGermanTexts)
{
    ASSERT_FALSE(StringTools().getIsEnglish());
    ASSERT_TRUE(LanguageChoice::installToolkitTexts()) << "the toolkit's German translations are installed";

    QFileDialog files(nullptr, QStringLiteral("Daten laden"));
    // A native dialog would be drawn by the desktop and have no child widgets to search for labels
    // and buttons.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setFileMode(QFileDialog::ExistingFile);
    files.show();
    // This is the object name the toolkit gives the label inside its own dialog.
    const auto* lookIn = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text().remove(u'&'), QStringLiteral("Suchen in:"));
    const QStringList fileButtons = buttonTexts(files);
    EXPECT_TRUE(fileButtons.contains(QStringLiteral("Abbrechen"))) << fileButtons.join(u'|').toStdString();
    EXPECT_TRUE(fileButtons.contains(QStringLiteral("Öffnen"))) << fileButtons.join(u'|').toStdString();
    for (const char* english : {"Cancel", "Open", "Look in"})
        EXPECT_FALSE(fileButtons.contains(QLatin1String(english))) << english;
    kvtest::saveScreenshot(&files, QStringLiteral("QFileDialog_Deutsch"));
    files.hide();

    QPrinter printer(QPrinter::HighResolution);
    // Writing to PDF needs no printer set up on the machine.
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog print(&printer);
    print.show();
    const QStringList printButtons = buttonTexts(print);
    EXPECT_TRUE(printButtons.contains(QStringLiteral("Drucken"))) << printButtons.join(u'|').toStdString();
    EXPECT_FALSE(printButtons.contains(QStringLiteral("Print")));
    EXPECT_FALSE(printButtons.contains(QStringLiteral("Cancel")));
    print.hide();

    QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Abbrechen"));

    // The translation goes out again before the next box is built, which shows that removal works
    // and keeps German out of later tests in the same process.
    LanguageChoice::removeToolkitTexts();
    QMessageBox english(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("?"), QMessageBox::Cancel);
    EXPECT_EQ(english.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancel"))
        << "taken out again, the toolkit speaks its own English";
}

namespace {

// The default locale as the test found it, back after the test.
struct DefaultLocale {
    ~DefaultLocale() { QLocale::setDefault(before); }
    // A default-constructed QLocale takes the current default, so this object must be made before
    // the test sets another one.
    const QLocale before;
};

} // namespace

// A system without a language of its own (LANG=C) still gets German month and day names, in
// the date picker and the controller clock, once the start has set the locale from the texts.
TEST_F(MainWindowTest, DatesSpeakTheLanguageOfTheTextsWhateverTheSystemSays)
{
    ASSERT_FALSE(StringTools().getIsEnglish());
    const DefaultLocale restore;
    // Starts from the neutral C locale, whose names are English, so German names can come only
    // from installLocale. Both calls precede the windows.
    QLocale::setDefault(QLocale::c());
    LanguageChoice::installLocale();

    TFormPickDatum pick;
    pick.SetDate(QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
    pick.show();
    QCoreApplication::processEvents();
    auto* calendar = pick.findChild<QCalendarWidget*>(QStringLiteral("MonthCalendar"));
    ASSERT_NE(calendar, nullptr);
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QStringLiteral("Dezember"));
    auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QStringList heads;
    // Row 0 of the toolkit's calendar model holds the day heads and column 0 is kept for week
    // numbers, so the days are columns 1 to 7. Monday comes first, as German usage has it.
    for (int column = 1; column <= 7; ++column)
        heads << days->model()->data(days->model()->index(0, column)).toString();
    EXPECT_EQ(heads, (QStringList{"Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So."}));
    kvtest::saveScreenshot(&pick, QStringLiteral("TFormPickDatum_Deutsch"));
    pick.ButtonAbbruchClick();

    TFormUhrzeit::setUhr([] { return QDateTime(QDate(2026, 12, 17), QTime(8, 30)); });
    // The time source is static and would outlive the test. The guard is declared before the
    // window, so the window is destroyed first and the source reset after it.
    const auto clockBack = qScopeGuard([] { TFormUhrzeit::setUhr({}); });
    TFormUhrzeit clock;
    clock.show();
    QCoreApplication::processEvents();
    auto* date = clock.findChild<QDateEdit*>(QStringLiteral("DatePicker"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text(), QStringLiteral("Donnerstag, 17. Dezember 2026"));
    kvtest::saveScreenshot(&clock, QStringLiteral("TFormUhrzeit"));
    // The longest weekday with the longest month fits the field.
    QStringList faults;
    // Tries every day of 2027, so each month meets each weekday. It stops at the first day with a
    // fault, whose faults are then reported, or when the date reaches 2028.
    for (QDate day(2027, 1, 1); day.year() == 2027 && faults.isEmpty(); day = day.addDays(1)) {
        date->setDate(day);
        faults = kvtest::layoutFaults(&clock);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    clock.hide();
    // A polled controller's clock asks for its status; nobody here answers.
    S_Sch = 0;
}
