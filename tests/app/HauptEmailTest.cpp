// Sending the data set by e-mail from the main window through a recording mail launcher: the
// attachments that exist, the subject, the refusals of a data set that is not stored or was
// changed, and a mail client that does not take the message.

#include "OpenerFixture.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "text/TextFields.h"
#include "platform/MailLauncher.h"
#include "model/GeneralData.h"
#include "dialogs/FMessageBox.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kvtest::OpenerTest;
using kvtest::ScriptedMessageBoxes;

namespace {

using namespace MsgBoxAnswer;

// Takes down the command line instead of starting a mail client.
struct RecordingLauncher : IMailLauncher {
    // Holds the arguments of the latest run; a further call overwrites them, so a test reads them
    // before it sends again.
    QStringList arguments;
    int calls = 0;
    int exitCode = 0;
    // The program name is ignored. The return value is whatever the test put into exitCode, and
    // the default 0 is the case in which the main window shows no failure box.
    int run(const QString&, const QStringList& a) override
    {
        arguments = a;
        ++calls;
        return exitCode;
    }
};

// The value after each occurrence of the option.
QStringList valuesOf(const QStringList& args, const QString& option)
{
    QStringList values;
    // The bound i + 1 < size leaves out an option that stands last without a value. The ++i in the
    // body steps over the value taken, so a value that looks like the option is not read as one:
    // {"--attach", "a", "--attach", "b"} gives {"a", "b"}.
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == option)
            values << args[++i];
    }
    return values;
}

class EmailTest : public OpenerTest {
protected:
    void SetUp() override
    {
        OpenerTest::SetUp();
        // The launcher is a member of the test, so the global pointer to it must be put back in
        // TearDown before the test object goes.
        previous = setMailLauncher(&launcher);
        ASSERT_TRUE(dir.isValid());
        // The path is set but no file is made here. A test that needs the data file calls touch
        // first.
        DirDatenSp = dir.filePath(QStringLiteral("Kreuzung.kvd"));
        ProgCaption = QStringLiteral("Kreuzung");
        DataSetOrigin::setDatenquelle(DatenquelleGeladen);
        // Takes the present data as the state to compare with, so the data set counts as unchanged
        // until a test alters AD.
        main->PutPufferAlles();
    }
    void TearDown() override
    {
        setMailLauncher(previous);
        OpenerTest::TearDown();
    }

    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }
    static void touch(const QString& path)
    {
        // An empty file is enough, as the tests look at existence and names. A failed ASSERT
        // leaves this helper, not the test that called it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    RecordingLauncher launcher;
    IMailLauncher* previous = nullptr;
    QTemporaryDir dir;
};

} // namespace

TEST_F(EmailTest, AttachesTheStoredFilesThatExistBesideEachOther)
{
    const struct {
        const char* name;
        std::vector<const char*> present;
        std::vector<const char*> attached;
    } rows[] = {
        {"a file loaded without comment or picture", {"Kreuzung.kvd"}, {"Kreuzung.kvd"}},
        {"with its comment and site plan",
         {"Kreuzung.kvd", "Kreuzung.txt", "Kreuzung.jpg"},
         {"Kreuzung.kvd", "Kreuzung.txt", "Kreuzung.jpg"}},
        {"the data file deleted since", {"Kreuzung.txt"}, {"Kreuzung.txt"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // All three files go first, so a row does not inherit what the row before it left in the
        // folder.
        for (const char* name : {"Kreuzung.kvd", "Kreuzung.txt", "Kreuzung.jpg"})
            QFile::remove(file(name));
        for (const char* name : r.present)
            touch(file(name));
        QStringList expected;
        for (const char* name : r.attached)
            expected << file(name);

        // The launcher lives through all rows, so the count starts again for the check of exactly
        // one call.
        launcher.calls = 0;
        main->MEmailVersendenClick();
        ASSERT_EQ(launcher.calls, 1);
        // Lists are compared, so the order counts too: data file, then comment, then picture.
        EXPECT_EQ(valuesOf(launcher.arguments, QStringLiteral("--attach")), expected);
        EXPECT_EQ(valuesOf(launcher.arguments, QStringLiteral("--subject")),
                  QStringList{QStringLiteral("Versand Korvalinde Daten - Kreuzung")});
        EXPECT_TRUE(valuesOf(launcher.arguments, QStringLiteral("--body")).isEmpty());
        EXPECT_FALSE(launcher.arguments.last().startsWith(QStringLiteral("mailto:"))) << "the user adds the recipients";
    }
}

TEST_F(EmailTest, OnlyAStoredUnchangedDataSetGoesOut)
{
    // The stored file exists for all rows, so a refusal comes from the origin or the change and
    // not from a missing file.
    touch(file("Kreuzung.kvd"));
    const struct {
        const char* name;
        int datenquelle;
        bool changed;
        int text;
    } refusals[] = {
        {"a new data set", DatenquelleNeu, false, 11807},
        {"read from the controller", DatenquelleSteuerung, false, 11807},
        {"loaded, then changed", DatenquelleGeladen, true, 11808},
        {"saved, then changed", DatenquelleGespeichert, true, 11808},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        // Must come before the change below: it clears the change the previous row left in AD, and
        // a call after PutString32 would make the altered text the accepted state.
        main->PutPufferAlles();
        DataSetOrigin::setDatenquelle(r.datenquelle);
        // The row's name serves as the new text. It differs from row to row, so the fourth row is
        // a real change against the buffer that already holds the third row's text.
        if (r.changed)
            PutString32(QString::fromLatin1(r.name), AD.standort1);
        ScriptedMessageBoxes boxes;
        boxes.expect(r.text, Ok);
        main->MEmailVersendenClick();
        // The count is not reset between rows, so 0 here covers the rows before as well.
        EXPECT_EQ(launcher.calls, 0);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Information"));
        EXPECT_EQ(boxes.shown()[0].flags, 0x40);
    }

    // Saved again, it goes.
    DataSetOrigin::setDatenquelle(DatenquelleGespeichert);
    // The last row's text is still in AD; taking it into the buffer is what makes the data set
    // unchanged again.
    main->PutPufferAlles();
    main->MEmailVersendenClick();
    EXPECT_EQ(launcher.calls, 1);
}

TEST_F(EmailTest, AMailClientThatDoesNotTakeTheMessageIsSaid)
{
    touch(file("Kreuzung.kvd"));
    // A positive and a negative code both count as a failure, so a test for greater than 0 alone
    // in the main window would not do.
    for (int exitCode : {1, -1}) {
        SCOPED_TRACE(exitCode);
        launcher.exitCode = exitCode;
        ScriptedMessageBoxes boxes;
        boxes.expect(11810, Ok);
        main->MEmailVersendenClick();
    }
}
