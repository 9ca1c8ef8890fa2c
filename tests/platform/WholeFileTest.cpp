// The bounded reader every file of the program goes through, and the readers on top of it:
// devices and pipes in a file's place are refused without waiting or reading without end,
// and a file larger than its reader's limit is refused whatever size it reports.

#include "common/AccessCodes.h"
#include "common/XMLSettings.h"
#include "model/CommentFile.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/OEPNVFrequenzDatei.h"
#include "plan/PlanEntwurf.h"
#include "platform/WholeFile.h"
#include "text/MyEncoding.h"

#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

using WholeFile::ReadResult;

// Gives each test its own temporary folder and the means to put regular files, pipes and links
// into it. The folder goes away with the fixture, contents included.
class SpecialFiles : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with paths in a
    // folder that does not exist.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // A failed ASSERT leaves only this helper; the calling test continues with the failure
    // recorded.
    void write(const QString& file, const QByteArray& bytes) const
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A pipe nobody writes to: opening it the usual way waits for ever.
    void fifo(const QString& file) const { ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0); }
    void link(const QString& target, const QString& file) const { ASSERT_TRUE(QFile::link(target, file)); }
    QTemporaryDir dir;
};

TEST_F(SpecialFiles, TheBoundedReaderTakesRegularFilesUpToItsLimitOnly)
{
    write(path(QStringLiteral("ten")), "0123456789");
    link(path(QStringLiteral("ten")), path(QStringLiteral("link to ten")));
    // Read with limit 0 below: an empty file fits even that, and its empty result must not be
    // mistaken for a failure.
    write(path(QStringLiteral("empty")), {});
    fifo(path(QStringLiteral("fifo")));
    link(path(QStringLiteral("fifo")), path(QStringLiteral("link to fifo")));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("folder"))));
    struct Row {
        const char* name;
        QString file;
        // The limit is inclusive: the ten bytes pass with 10 and are too large with 9.
        qint64 limit;
        ReadResult result;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"a regular file", path(QStringLiteral("ten")), 100, ReadResult::Ok, "0123456789"},
        {"exactly the limit", path(QStringLiteral("ten")), 10, ReadResult::Ok, "0123456789"},
        {"one byte over the limit", path(QStringLiteral("ten")), 9, ReadResult::TooLarge, {}},
        {"a link to a regular file", path(QStringLiteral("link to ten")), 100, ReadResult::Ok, "0123456789"},
        {"an empty file", path(QStringLiteral("empty")), 0, ReadResult::Ok, {}},
        {"a missing file", path(QStringLiteral("missing")), 100, ReadResult::Unreadable, {}},
        {"a folder", path(QStringLiteral("folder")), 100, ReadResult::Unreadable, {}},
        {"/dev/zero", QStringLiteral("/dev/zero"), 100, ReadResult::Unreadable, {}},
        {"/dev/null", QStringLiteral("/dev/null"), 100, ReadResult::Unreadable, {}},
        {"a FIFO without a writer", path(QStringLiteral("fifo")), 100, ReadResult::Unreadable, {}},
        {"a link to a FIFO", path(QStringLiteral("link to fifo")), 100, ReadResult::Unreadable, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting with content proves that the reader empties the buffer when it refuses a file,
        // instead of leaving old bytes for the caller.
        QByteArray bytes = "left over";
        QString reason;
        EXPECT_EQ(WholeFile::readBounded(row.file, row.limit, bytes, &reason), row.result);
        EXPECT_EQ(bytes, row.bytes);
        // A reason is given only for Unreadable; Ok and TooLarge leave it empty.
        EXPECT_EQ(reason.isEmpty(), row.result != ReadResult::Unreadable);
        // This check knows no limit, so a file that is merely too large still counts as readable.
        EXPECT_EQ(WholeFile::isReadableFile(row.file), row.result != ReadResult::Unreadable);
    }
    // A file whose size reads as 0 but that holds bytes (as files below /proc do) is still
    // read to its end and held to the limit.
    QByteArray bytes;
    EXPECT_EQ(WholeFile::readBounded(QStringLiteral("/proc/self/status"), 1 << 20, bytes), ReadResult::Ok);
    EXPECT_FALSE(bytes.isEmpty());
    // The reported size of 0 lies below the limit, so this refusal can only come from the bytes
    // met while reading.
    EXPECT_EQ(WholeFile::readBounded(QStringLiteral("/proc/self/status"), 10, bytes), ReadResult::TooLarge);
}

// Each reader of the program's own files, through the path it is given: /dev/zero, a FIFO or
// a link to one in the file's place is refused at once with that reader's answer for a file
// that cannot be read.
TEST_F(SpecialFiles, EveryReaderRefusesDevicesAndPipes)
{
    // fileName is the name the file gets in the test folder. refuses runs one reader on it and
    // returns true only if the reader reports its own kind of failure. Output values start with
    // the opposite of what is expected, so a reader that leaves them untouched does not pass.
    struct Reader {
        const char* name;
        const char* fileName;
        std::function<bool(const QString& file)> refuses;
    };
    const Reader readers[] = {
        {"data file", "d.kvd",
         [](const QString& file) {
             // Static storage keeps the structure off the stack; all calls of this lambda share
             // it.
             static SAVE_TYP copy;
             DatenDateiErgebnis result = DatenDateiErgebnis::Ok;
             return !AllesLaden(file, &copy, &result) && result == DatenDateiErgebnis::NichtGeoeffnet;
         }},
        {"comment file", "d.txt",
         [](const QString& file) {
             QStringList lines{QStringLiteral("alt")};
             return !ReadKommentarPfad(file, lines) && lines.isEmpty();
         }},
        {"holiday table", "FeiertageNachBundesland.xml",
         [](const QString& file) {
             // The reader reports through a message, so one is expected in advance; pending() is 0
             // only once it has appeared.
             kvtest::ScriptedMessages messages;
             messages.expectContaining(QStringLiteral("File ") + file + QStringLiteral(" not found or invalid."), 1);
             // The constructor takes the folder and not the file, so the entry's file name must be
             // the one TXMLSettings looks for there.
             const TXMLSettings table(QFileInfo(file).absolutePath());
             return !table.isLoaded() && table.getAlleBundeslaender().isEmpty() && messages.pending() == 0;
         }},
        {"frequency list", "oepnv.frq",
         [](const QString& file) {
             bool gelesen = true;
             return OEPNVFrequenzen::lesen(file, &gelesen).eintraege.isEmpty() && !gelesen;
         }},
        {"access-code file", "codes.ini",
         [](const QString& file) {
             // The file name is state shared by the whole process. The answer is taken first and
             // the name reset before returning, so later code is not left with a path in a deleted
             // folder.
             AccessCodes::setFileName(file);
             const bool refused = !AccessCodes::available();
             AccessCodes::setFileName({});
             return refused;
         }},
        {"transcript or protocol", "p.kvs",
         [](const QString& file) {
             QStringList lines;
             return MyEncoding::loadFromFile(file, lines, MyEncoding::Preamble::Optional)
                    == MyEncoding::LoadResult::CannotRead;
         }},
        {"plan design", "p.kve",
         [](const QString& file) {
             static PD_TYP programs[12];
             return PlanEntwurf::EntwurfLaden(file, programs) == PlanEntwurf::Laden::Abgelehnt;
         }},
    };
    for (const char* kind : {"/dev/zero", "FIFO", "a link to a FIFO"}) {
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(reader.name) + " as " + kind);
            // Each combination gets a fresh folder, because creating a pipe or link fails if the
            // name is already taken. The X characters are replaced by a unique name.
            QTemporaryDir folder(dir.filePath(QStringLiteral("XXXXXX")));
            const QString file = folder.filePath(QLatin1String(reader.fileName));
            const QString k = QLatin1String(kind);
            if (k == u"/dev/zero") {
                link(QStringLiteral("/dev/zero"), file);
            } else if (k == u"FIFO") {
                fifo(file);
            } else {
                // The pipe sits beside the link, so the reader has to judge what the link leads to
                // and not the link itself.
                fifo(folder.filePath(QStringLiteral("pipe")));
                link(folder.filePath(QStringLiteral("pipe")), file);
            }
            // A reader that opened the pipe in the usual way would hang here instead of failing
            // the check.
            EXPECT_TRUE(reader.refuses(file));
        }
    }
}

TEST_F(SpecialFiles, AStagedFileChangesNothingUntilItIsRenamed)
{
    const QString target = path(QStringLiteral("t.kvd"));
    write(target, "old");
    // Owner-only permissions differ from what a new file commonly gets, which gives the permission
    // check after the rename something to detect.
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    {
        // The inner block ends without a rename, so the destructor has to remove the staged file.
        WholeFile::Staged staged;
        ASSERT_TRUE(staged.write(target, "new content"));
        QByteArray bytes;
        ASSERT_TRUE(WholeFile::read(target, 100, bytes));
        EXPECT_EQ(bytes, "old") << "written beside the target";
        // The target and the staged file. Hidden entries are listed too, so a staged name with a
        // leading dot is counted.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("t.kvd")})
        << "a file not renamed is removed";

    WholeFile::Staged staged;
    ASSERT_TRUE(staged.write(target, "new content"));
    // Only this step puts the new content under the target's name; the listing below shows that no
    // second file remains.
    ASSERT_TRUE(staged.rename());
    QByteArray bytes;
    ASSERT_TRUE(WholeFile::read(target, 100, bytes));
    EXPECT_EQ(bytes, "new content");
    EXPECT_EQ(QFile::permissions(target) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions())
        << "the new file keeps the old one's permissions";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("t.kvd")});

    // The folder does not exist, so there is nowhere to stage the file. After the failed write,
    // rename must refuse as well.
    WholeFile::Staged intoNowhere;
    QString reason;
    EXPECT_FALSE(intoNowhere.write(path(QStringLiteral("no folder/x.kvd")), "x", &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(intoNowhere.rename());
}

} // namespace
