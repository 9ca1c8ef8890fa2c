// The language menu and the texts loaded at start: the ticks show the stored choice of this
// program file, a change is stored and announced once, and the English file lays its texts
// over the German ones.

#include "AppFixture.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"
#include "support/TempHome.h"

#include "app/LanguageChoice.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QUrl>

#include <gtest/gtest.h>

using kvtest::MainWindowTest;

namespace {

QString ticks(const TFormHaupt& main)
{
    QString t;
    for (QAction* a : {main.SpracheDeutschMenu, main.SpracheEnglischMenu, main.SpracheSystemMenu})
        t += a->isChecked() ? u'x' : u'-';
    return t;
}

void writeEnglishFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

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
        if (c.stored.isEmpty())
            LanguageChoice::remove();
        else
            ASSERT_TRUE(LanguageChoice::store(c.stored));
        main->SpracheEnglischMenu->setChecked(true);
        main->SpracheMenuClick();
        EXPECT_EQ(ticks(*main), QString::fromLatin1(c.ticks)) << c.name;
    }
}

TEST_F(MainWindowTest, AChangeIsStoredAndAnnouncedOnce)
{
    auto main = makeMain();
    kvtest::ScriptedMessageBoxes boxes;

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
    EXPECT_TRUE(LanguageChoice::stored().isEmpty());
    main->SpracheSystemMenuClick();

    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1001));
    EXPECT_EQ(boxes.shown()[0].flags, 0x40);
}

TEST_F(MainWindowTest, EachProgramFileHasItsOwnChoice)
{
    const QString other = QStringLiteral("/opt/andere Kopie/Korvalinde100");
    ASSERT_TRUE(LanguageChoice::store(LanguageChoice::English, other));
    auto main = makeMain();
    kvtest::ScriptedMessageBoxes boxes;
    boxes.expect(11600, 1);
    main->SpracheDeutschMenuClick();
    boxes.expect(11600, 1);
    main->SpracheSystemMenuClick();
    EXPECT_EQ(LanguageChoice::stored(other), u"ENU") << "another copy's value is never touched";
    EXPECT_TRUE(LanguageChoice::stored().isEmpty());
}

TEST_F(MainWindowTest, TheEnglishFileReplacesTheTextsItHoldsAndGermanStaysForTheRest)
{
    const QString file = kvtest::tempHome() + QStringLiteral("/en.tsv");
    writeEnglishFile(file, "1000\ten\n11600\tThe display language changes at the next start.\n");
    ASSERT_TRUE(LanguageChoice::store(LanguageChoice::English));
    ASSERT_TRUE(LanguageChoice::loadTexts(file));
    EXPECT_TRUE(StringTools().getIsEnglish());
    EXPECT_EQ(LoadStr(11600), u"The display language changes at the next start.");
    EXPECT_EQ(LoadStr(11607), u"Neu") << "a text the file lacks stays German";
    EXPECT_FALSE(LanguageChoice::englishFileMissing());
    {
        kvtest::ScriptedMessageBoxes none;
        LanguageChoice::checkAtStart();
    }
    Texts::replace({});

    ASSERT_TRUE(LanguageChoice::store(LanguageChoice::German));
    EXPECT_FALSE(LanguageChoice::loadTexts(file));
    EXPECT_EQ(LoadStr(1000), u"de");
}

TEST_F(MainWindowTest, EnglishChosenWithoutItsFileStaysGermanAndSaysSoOnceShown)
{
    ASSERT_TRUE(LanguageChoice::store(LanguageChoice::English));
    EXPECT_FALSE(LanguageChoice::loadTexts(kvtest::tempHome() + QStringLiteral("/fehlt.tsv")));
    EXPECT_EQ(LoadStr(1000), u"de");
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
    ASSERT_TRUE(LanguageChoice::store(LanguageChoice::German));
    LanguageChoice::checkAtStart();
}

namespace {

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
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setFileMode(QFileDialog::ExistingFile);
    files.show();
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

    LanguageChoice::removeToolkitTexts();
    QMessageBox english(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("?"), QMessageBox::Cancel);
    EXPECT_EQ(english.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancel"))
        << "taken out again, the toolkit speaks its own English";
}
