// The program started with a data file on its command line, as a double-click in the file
// manager starts it: the file is loaded as "Daten laden" loads it, with the load's own
// messages for a file that is damaged or not there.

#include "AppFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "dialogs/FMessageBox.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using kvtest::MainWindowTest;
using kvtest::ScriptedMessageBoxes;

class StartDatei : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        newProcess();
    }

    // What a new process of the program starts from.
    static void newProcess()
    {
        DefAlles();
        DataSetOrigin::setDatenquelle(DatenquelleNeu);
        DataSetOrigin::setNeuAnfang(true);
        ProgCaption.clear();
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // A data file of another planner's, with its comment beside it, written by a run of the
    // program before.
    void writeDataFile(const QString& file, const char* site)
    {
        {
            const auto forms = start({QStringLiteral("Korvalinde100")});
            PutString32(QString::fromLatin1(site), AD.standort1);
            ASSERT_TRUE(AllesSpeichern(file));
            FormHaupt->hide();
        }
        QFile comment(QString(file).replace(QStringLiteral(".kvd"), QStringLiteral(".txt")));
        ASSERT_TRUE(comment.open(QIODevice::WriteOnly));
        comment.write("Anmerkung\r\n");
        comment.close();
        newProcess();
    }

    // The program as main() builds and shows it, up to the first turn of its event loop.
    static std::unique_ptr<TProgramForms> start(const QStringList& commandLine)
    {
        auto forms = std::make_unique<TProgramForms>(commandLine);
        FormHaupt->show();
        FormHaupt->mS250->stop();
        FormHaupt->IO->stop();
        QApplication::processEvents();
        return forms;
    }

    static QString site() { return FormHaupt->MemoStandort1->text().trimmed(); }

    QTemporaryDir folder;
};

TEST_F(StartDatei, TheDataFileOfTheCommandLineIsItsFirstArgumentThatIsNoSwitch)
{
    const QString here = QDir::currentPath();
    const struct {
        const char* name;
        QStringList line;
        QString file;
    } cases[] = {
        {"nothing", {"Korvalinde100"}, {}},
        {"only the console switch", {"Korvalinde100", "/CONSOLE"}, {}},
        {"only the console switch, as it is written", {"Korvalinde100", "/Console"}, {}},
        {"the switch in capitals before the file", {"Korvalinde100", "/CONSOLE", "/a/x.kvd"}, "/a/x.kvd"},
        {"the switch in mixed case before the file", {"Korvalinde100", "/cOnSoLe", "/a/x.kvd"}, "/a/x.kvd"},
        {"a whole path", {"Korvalinde100", "/daten/Nord.kvd"}, "/daten/Nord.kvd"},
        {"after the switch, the rest ignored", {"Korvalinde100", "/console", "/a/x.kvd", "/b/y.kvd"}, "/a/x.kvd"},
        {"before the switch", {"Korvalinde100", "/a/x.kvd", "/console"}, "/a/x.kvd"},
        {"relative to the folder of the start", {"Korvalinde100", "Nord.kvd"}, here + QStringLiteral("/Nord.kvd")},
        {"an empty argument skipped", {"Korvalinde100", "", "/a/x.kvd"}, "/a/x.kvd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFormHaupt::dataFileOfCommandLine(c.line), c.file) << c.name;
}

TEST_F(StartDatei, AFileOnTheCommandLineIsLoadedAsTheLoadCommandLoadsIt)
{
    const QString file = path(QStringLiteral("Bahnhofplatz.kvd"));
    writeDataFile(file, "Bahnhofplatz / Lindenweg");

    ScriptedMessageBoxes boxes;
    // The load checks the whole data set and lists what it found, as after "Daten laden".
    kvtest::ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormFehlerliste"), [](QDialog& list) {
        list.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    });
    const auto forms = start({QStringLiteral("Korvalinde100"), file});
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(boxes.shown().size(), 0u);
    EXPECT_EQ(FormHaupt->windowTitle(), u"Korvalinde V 1.00 - Bahnhofplatz");
    EXPECT_EQ(site(), u"Bahnhofplatz / Lindenweg");
    EXPECT_EQ(Datenquelle, DatenquelleGeladen);
    EXPECT_EQ(DirDatenSp, file);
    EXPECT_TRUE(FormHaupt->bDateiGeladen);
    EXPECT_FALSE(FormHaupt->AndersAlles()) << "the loaded state is the reference of the changes";
    EXPECT_EQ(QDir::currentPath(), Application_Dir);
    FormHaupt->hide();
}

TEST_F(StartDatei, ADamagedOrMissingFileIsToldAndTheProgramStartsWithANewDataSet)
{
    const QString good = path(QStringLiteral("gut.kvd"));
    writeDataFile(good, "Nicht halb geladen");
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    in.close();

    const QString damaged = path(QStringLiteral("kaputt.kvd"));
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Cut inside a record the file must hold: the reader has begun to fill the data set when
    // it finds the end.
    out.write(bytes.left(int(DatenDatei::PflichtteilEnde) + 10));
    out.close();
    const QString missing = path(QStringLiteral("fehlt.kvd"));

    const struct {
        const char* name;
        QString file;
        int text;
        int caption;
    } cases[] = {
        {"damaged", damaged, 7301, 1004},
        {"missing", missing, 11786, 11784},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessageBoxes boxes;
        boxes.expectText(StringTools::substResourceString(c.text, QStringLiteral("{1}"), c.file), MsgBoxAnswer::Ok);
        const auto forms = start({QStringLiteral("Korvalinde100"), c.file});
        EXPECT_EQ(boxes.pending(), 0);
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_EQ(boxes.shown().back().caption, LoadStr(c.caption));
        EXPECT_EQ(FormHaupt->windowTitle(), u"Korvalinde V 1.00 - Neu");
        EXPECT_EQ(site(), QString()) << "nothing of the file reached the data set";
        EXPECT_EQ(GetString32(AD.standort1).trimmed(), QString());
        EXPECT_EQ(Datenquelle, DatenquelleNeu);
        EXPECT_EQ(DirDatenSp, DirDatenStandard);
        EXPECT_FALSE(FormHaupt->bDateiGeladen);
        FormHaupt->hide();
    }
}

} // namespace
