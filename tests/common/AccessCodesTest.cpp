#include "support/ShippedCodes.h"
#include "support/TempHome.h"

#include "common/AccessCodes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <crypt.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace {

using Kind = AccessCodes::Kind;
using kvtest::shippedCode;

const QString shipped = kvtest::shippedCodesFile();

class AccessCodesTest : public testing::Test {
protected:
    void TearDown() override { AccessCodes::setFileName({}); }

    QString writeFile(const QByteArray& content)
    {
        const QString path = kvtest::tempHome() + QStringLiteral("/codes.ini");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
};

std::array<uint8_t, 7> stored(const QString& text)
{
    int8_t buffer[7];
    std::fill(std::begin(buffer), std::end(buffer), int8_t(0x55));
    AccessCodes::storeLinkCode(text, buffer);
    std::array<uint8_t, 7> bytes{};
    for (int i = 0; i < 7; ++i)
        bytes[size_t(i)] = uint8_t(buffer[i]);
    return bytes;
}

} // namespace

TEST_F(AccessCodesTest, ShippedFileHoldsTheDeliveredCodesComparedExactly)
{
    AccessCodes::setFileName(shipped);
    ASSERT_TRUE(AccessCodes::available());
    const QString master = shippedCode(Kind::Master);
    const QString service = shippedCode(Kind::Service);
    const QString unlock = shippedCode(Kind::Unlock);
    const QString keyword = shippedCode(Kind::Keyword);
    // The delivered forms: six letters, six digits, seven and five letters.
    EXPECT_EQ(master.size(), 6);
    EXPECT_EQ(shippedCode(Kind::FixedUser).size(), 6);
    EXPECT_EQ(service.size(), 6);
    EXPECT_EQ(unlock.size(), 7);
    EXPECT_EQ(keyword.size(), 5);
    EXPECT_TRUE(AccessCodes::isMasterCode(master));
    EXPECT_TRUE(AccessCodes::isServiceCode(service));
    EXPECT_TRUE(AccessCodes::isUnlockCode(unlock));
    EXPECT_TRUE(AccessCodes::isKeywordCode(keyword));
    EXPECT_EQ(AccessCodes::replaceMasterCode(master), shippedCode(Kind::FixedUser));

    const struct {
        const char* name;
        Kind kind;
        QString typed;
    } refused[] = {
        {"case differs", Kind::Master, master.toLower() == master ? master.toUpper() : master.toLower()},
        {"one short", Kind::Service, service.chopped(1)},
        {"one more", Kind::Service, service + u'0'},
        {"trailing blank", Kind::Keyword, keyword + u' '},
        {"another kind's code", Kind::Unlock, service},
        {"empty", Kind::Keyword, QString()},
    };
    for (const auto& row : refused)
        EXPECT_FALSE(AccessCodes::matches(row.kind, row.typed)) << row.name;
    EXPECT_EQ(AccessCodes::replaceMasterCode(service), service);
}

TEST_F(AccessCodesTest, WithoutTheFileEveryCodeIsRefused)
{
    // The test executable has no codes file beside it.
    EXPECT_EQ(AccessCodes::fileName(), QCoreApplication::applicationDirPath() + QStringLiteral("/Zugangscodes.ini"));
    EXPECT_FALSE(AccessCodes::available());
    for (Kind shippedKind : {Kind::Master, Kind::FixedUser, Kind::Service, Kind::Unlock, Kind::Keyword}) {
        const QString typed = shippedCode(shippedKind);
        for (Kind kind : {Kind::Master, Kind::FixedUser, Kind::Service, Kind::Unlock, Kind::Keyword})
            EXPECT_FALSE(AccessCodes::matches(kind, typed));
    }
    EXPECT_FALSE(AccessCodes::matches(Kind::Service, QString()));
    const QString master = shippedCode(Kind::Master);
    EXPECT_EQ(AccessCodes::replaceMasterCode(master), master);
}

// The file gives none of the compared codes away: each is a salted hash, two hashes of one
// code differ, and only the fixed user code, which goes to the controller, stands as it is.
TEST_F(AccessCodesTest, TheShippedFileKeepsTheComparedCodesAsSaltedHashesOnly)
{
    QFile file(shipped);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    for (Kind kind : {Kind::Master, Kind::Service, Kind::Unlock, Kind::Keyword}) {
        SCOPED_TRACE(AccessCodes::keyOf(kind).toStdString());
        EXPECT_FALSE(content.contains(shippedCode(kind).toUtf8()));
        EXPECT_TRUE(content.contains(AccessCodes::keyOf(kind).toUtf8() + "=$y$"));
    }
    EXPECT_TRUE(content.contains("FesterBenutzercode=" + shippedCode(Kind::FixedUser).toUtf8()));
    const QString once = AccessCodes::hashCode(shippedCode(Kind::Service));
    EXPECT_TRUE(once.startsWith(u"$y$"));
    EXPECT_NE(once, AccessCodes::hashCode(shippedCode(Kind::Service))) << "salted";
}

TEST_F(AccessCodesTest, AnInstallationChangesItsCodesAndEmptyOrDamagedEntriesRefuse)
{
    const QString file = writeFile("[Zugangscodes]\nFreischaltcode=\n");
    QString error;
    ASSERT_TRUE(AccessCodes::setCode(Kind::Service, QStringLiteral("123456"), file, &error)) << error.toStdString();
    ASSERT_TRUE(AccessCodes::setCode(Kind::Master, QStringLiteral("Haupt1"), file, &error)) << error.toStdString();
    AccessCodes::setFileName(file);
    EXPECT_TRUE(AccessCodes::isServiceCode(QStringLiteral("123456")));
    EXPECT_FALSE(AccessCodes::isServiceCode(shippedCode(Kind::Service)));
    EXPECT_FALSE(AccessCodes::isServiceCode(QStringLiteral("12345")));
    EXPECT_FALSE(AccessCodes::isUnlockCode(QString()));
    EXPECT_FALSE(AccessCodes::isKeywordCode(QString()));
    // Without a fixed user code the master code leads to nothing that could pass.
    EXPECT_TRUE(AccessCodes::isMasterCode(QStringLiteral("Haupt1")));
    EXPECT_EQ(AccessCodes::replaceMasterCode(QStringLiteral("Haupt1")), QString());
    // A code set anew replaces the old one at once and leaves the others.
    ASSERT_TRUE(AccessCodes::setCode(Kind::Service, QStringLiteral("654321"), file, &error));
    EXPECT_FALSE(AccessCodes::isServiceCode(QStringLiteral("123456")));
    EXPECT_TRUE(AccessCodes::isServiceCode(QStringLiteral("654321")));
    EXPECT_TRUE(AccessCodes::isMasterCode(QStringLiteral("Haupt1")));
    ASSERT_TRUE(AccessCodes::setCode(Kind::FixedUser, QStringLiteral("abcdef"), file, &error));
    EXPECT_EQ(AccessCodes::replaceMasterCode(QStringLiteral("Haupt1")), u"abcdef");

    // What does not fit the kind is not written.
    for (const auto& [kind, code] : {std::pair{Kind::Keyword, QStringLiteral("sechs6")}, {Kind::Service, QString()},
                                     {Kind::Unlock, QStringLiteral("mit Leer")}}) {
        EXPECT_FALSE(AccessCodes::setCode(kind, code, file, &error)) << code.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }

    // An entry that is no hash of a strong method refuses every code of its kind, the text
    // it holds included.
    const QString hash = AccessCodes::hashCode(QStringLiteral("123456"));
    const struct {
        const char* name;
        QString entry;
    } damaged[] = {
        {"in the clear", QStringLiteral("123456")},
        {"hash cut short", hash.chopped(3)},
        {"hash changed", hash.left(hash.size() - 1) + (hash.endsWith(u'A') ? u'B' : u'A')},
        {"old DES hash of the code", QStringLiteral("12tir.zIbWQ3c")},
        {"salt alone", hash.left(hash.lastIndexOf(u'$'))},
    };
    for (const auto& row : damaged) {
        SCOPED_TRACE(row.name);
        AccessCodes::setFileName(writeFile("[Zugangscodes]\nServicecode=" + row.entry.toLatin1() + "\n"));
        EXPECT_FALSE(AccessCodes::isServiceCode(QStringLiteral("123456")));
        EXPECT_FALSE(AccessCodes::isServiceCode(row.entry));
    }
}

TEST_F(AccessCodesTest, LinkCodeIsScrambledByPositionAndPaddedWithBlanks)
{
    const struct {
        const char* name;
        QString text;
        std::array<uint8_t, 7> bytes;
    } rows[] = {
        {"six digits", QStringLiteral("123456"), {0x04, 0x75, 0x7e, 0x6b, 0x60, 0x69, 0}},
        {"equal letters give different bytes", QStringLiteral("aaaaaa"), {0x54, 0x24, 0x30, 0x40, 0x0c, 0x1c, 0}},
        {"short code padded", QStringLiteral("ab"), {0x54, 0x25, 0x71, 0x7f, 0x4d, 0x5b, 0}},
        {"only six characters", QStringLiteral("1234567890"), {0x04, 0x75, 0x7e, 0x6b, 0x60, 0x69, 0}},
        {"code page byte", QString::fromUtf8("€"), {0xb5, 0x63, 0x71, 0x7f, 0x4d, 0x5b, 0}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(stored(row.text), row.bytes) << row.name;
}

namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray shippedContent() { return contentOf(shipped); }

// A stored hash made with the given cost of the library's yescrypt.
QString hashWithCost(const QString& code, unsigned long count)
{
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn("$y$", count, nullptr, 0, setting, int(sizeof setting)))
        return {};
    crypt_data data{};
    const char* hash = crypt_rn(code.toUtf8().constData(), setting, &data, int(sizeof data));
    return hash && hash[0] != '*' ? QString::fromLatin1(hash) : QString();
}

} // namespace

// A file the reader cannot read whole refuses every code of every kind, as a missing one does,
// and setting a code in it leaves it as it is, byte for byte, and says why.
TEST_F(AccessCodesTest, ADamagedFileRefusesEveryCodeAndIsNotRewritten)
{
    const QByteArray sound = shippedContent();
    ASSERT_TRUE(sound.contains("\nFesterBenutzercode="));
    const auto planted = [&](const QByteArray& from, const QByteArray& to) {
        QByteArray c = sound;
        return c.replace(from, to);
    };
    const struct {
        const char* name;
        QByteArray content;
    } rows[] = {
        {"a NUL line", planted("[Zugangscodes]\n", "[Zugangscodes]\n\0\n"_qba)},
        {"a NUL in a comment", planted("; Access codes", ";\0 Access codes"_qba)},
        {"a control byte in a value", planted("FesterBenutzercode=qqqqqq", "FesterBenutzercode=qq\x01qqqq")},
        {"a lone carriage return", planted("FesterBenutzercode=qqqqqq\n", "FesterBenutzercode=qqqqqq\rX=1\n")},
        {"no UTF-8", planted("; Access codes", "; Acc\xE9s codes")},
        {"a line that is no entry", planted("FesterBenutzercode=", "FesterBenutzercode\n")},
        {"a section without its bracket", planted("[Zugangscodes]", "[Zugangscodes")},
        {"an entry twice", planted("FesterBenutzercode=qqqqqq", "FesterBenutzercode=qqqqqq\nFesterBenutzercode=abcdef")},
        {"a quote left open", planted("FesterBenutzercode=qqqqqq", "FesterBenutzercode=\"qqqqqq")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.content, sound);
        const QString file = writeFile(row.content);
        AccessCodes::setFileName(file);
        EXPECT_FALSE(AccessCodes::available());
        for (Kind kind : {Kind::Master, Kind::FixedUser, Kind::Service, Kind::Unlock, Kind::Keyword})
            EXPECT_FALSE(AccessCodes::matches(kind, shippedCode(kind)));
        EXPECT_EQ(AccessCodes::replaceMasterCode(shippedCode(Kind::Master)), shippedCode(Kind::Master));
        QString error;
        EXPECT_FALSE(AccessCodes::setCode(Kind::Service, QStringLiteral("424242"), file, &error));
        EXPECT_TRUE(error.contains(u"damaged")) << error.toStdString();
        EXPECT_EQ(contentOf(file), row.content) << "left byte for byte";
    }
    // The same file mended reads again.
    AccessCodes::setFileName(writeFile(sound));
    EXPECT_TRUE(AccessCodes::isServiceCode(shippedCode(Kind::Service)));
}

// Setting a code changes that entry's value and nothing else: the comments, the other entries
// and their order stay; a missing entry or section is added; what the file held in the forms
// the settings writer used reads as before.
TEST_F(AccessCodesTest, SettingACodeChangesItsValueAloneAndKeepsTheComments)
{
    const QByteArray sound = shippedContent();
    const QString file = writeFile(sound);
    QString error;
    ASSERT_TRUE(AccessCodes::setCode(Kind::Service, QStringLiteral("424242"), file, &error)) << error.toStdString();
    const QByteArray after = contentOf(file);
    const QList<QByteArray> linesBefore = sound.split('\n');
    const QList<QByteArray> linesAfter = after.split('\n');
    ASSERT_EQ(linesAfter.size(), linesBefore.size());
    for (qsizetype i = 0; i < linesBefore.size(); ++i) {
        if (linesBefore[i].startsWith("Servicecode="))
            EXPECT_NE(linesAfter[i], linesBefore[i]);
        else
            EXPECT_EQ(linesAfter[i], linesBefore[i]) << "line " << i + 1;
    }
    AccessCodes::setFileName(file);
    EXPECT_TRUE(AccessCodes::isServiceCode(QStringLiteral("424242")));
    EXPECT_TRUE(AccessCodes::isUnlockCode(shippedCode(Kind::Unlock)));

    // Fixed user codes that need quotes or escapes, kept in a file with CR LF line ends and an
    // inline comment; each reads back as typed.
    const QString crlf = writeFile("; codes\r\n[Zugangscodes]\r\nFesterBenutzercode = old ; kept\r\n[Andere]\r\nx=1\r\n");
    for (const QString& code : {QStringLiteral("a;b\"c"), QStringLiteral("@x\\y,z"), QStringLiteral("\u00e4\u20ac#=")}) {
        SCOPED_TRACE(code.toStdString());
        ASSERT_TRUE(AccessCodes::setCode(Kind::FixedUser, code, crlf, &error)) << error.toStdString();
        AccessCodes::setFileName(crlf);
        EXPECT_EQ(AccessCodes::replaceMasterCode(QString()), QString());
        EXPECT_TRUE(AccessCodes::matches(Kind::FixedUser, code));
        const QByteArray text = contentOf(crlf);
        EXPECT_TRUE(text.startsWith("; codes\r\n[Zugangscodes]\r\nFesterBenutzercode = "));
        EXPECT_TRUE(text.endsWith(" ; kept\r\n[Andere]\r\nx=1\r\n")) << text.toStdString();
    }
    ASSERT_TRUE(AccessCodes::setCode(Kind::Keyword, QStringLiteral("Wort1"), crlf, &error));
    EXPECT_TRUE(contentOf(crlf).contains(" ; kept\r\nSchluesselwortcode=$y$"));
    AccessCodes::setFileName(crlf);
    EXPECT_TRUE(AccessCodes::isKeywordCode(QStringLiteral("Wort1")));

    // A file without the section, its last line without a line end; and no file at all.
    const QString other = writeFile("; nur ein Kommentar");
    ASSERT_TRUE(AccessCodes::setCode(Kind::FixedUser, QStringLiteral("abcdef"), other, &error));
    EXPECT_EQ(contentOf(other), "; nur ein Kommentar\n[Zugangscodes]\nFesterBenutzercode=abcdef\n");
    const QString none = kvtest::tempHome() + QStringLiteral("/neu.ini");
    QFile::remove(none);
    ASSERT_TRUE(AccessCodes::setCode(Kind::FixedUser, QStringLiteral("abcdef"), none, &error));
    EXPECT_EQ(contentOf(none), "[Zugangscodes]\nFesterBenutzercode=abcdef\n");

    // Entries as the settings writer kept them, quoted and escaped, still read.
    AccessCodes::setFileName(writeFile("[Zugangscodes]\nFesterBenutzercode=\"a;b\\\"c\"\nMastercode=" +
                                       AccessCodes::hashCode(QStringLiteral("Haupt1")).toLatin1() + "\n"));
    EXPECT_EQ(AccessCodes::replaceMasterCode(QStringLiteral("Haupt1")), u"a;b\"c");
}

// A stored entry is taken only with the method and the costs the program writes itself: one
// with a higher cost would block the program for as long as it names, and is refused at
// once. A typed code is hashed whole, so one holding U+0000 does not pass for its start.
TEST_F(AccessCodesTest, OnlyTheWrittenHashCostsAreTakenAndACodeIsHashedWhole)
{
    const QString usual = AccessCodes::hashCode(QStringLiteral("123456"));
    const QString costly = hashWithCost(QStringLiteral("123456"), 11);
    ASSERT_FALSE(costly.isEmpty());
    ASSERT_NE(costly.left(7), usual.left(7));
    AccessCodes::setFileName(writeFile("[Zugangscodes]\nServicecode=" + costly.toLatin1() + "\nFreischaltcode=" +
                                       usual.toLatin1() + "\n"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(AccessCodes::isServiceCode(QStringLiteral("123456")));
    EXPECT_LT(clock.elapsed(), 500) << "refused before any hash is worked out";
    EXPECT_TRUE(AccessCodes::isUnlockCode(QStringLiteral("123456")));
    // A lower cost of the same method is still taken.
    AccessCodes::setFileName(writeFile("[Zugangscodes]\nServicecode=" + hashWithCost(QStringLiteral("123456"), 1).toLatin1() + "\n"));
    EXPECT_TRUE(AccessCodes::isServiceCode(QStringLiteral("123456")));

    AccessCodes::setFileName(writeFile("[Zugangscodes]\nServicecode=" + usual.toLatin1() + "\nMastercode=" + usual.toLatin1() + "\n"));
    const QString withNul = QStringLiteral("123456") + QChar(0) + QStringLiteral("zz");
    EXPECT_TRUE(AccessCodes::isServiceCode(QStringLiteral("123456")));
    EXPECT_FALSE(AccessCodes::isServiceCode(withNul));
    EXPECT_FALSE(AccessCodes::isMasterCode(withNul));
    EXPECT_FALSE(AccessCodes::isServiceCode(QStringLiteral("123456") + QChar(0)));
}

// A file near the reader's bound: a value that needs more room than the file has left is not
// written, and the file stays as it was; one that fits is written and read back.
TEST_F(AccessCodesTest, ACodeThatWouldTakeTheFilePastItsBoundIsNotWritten)
{
    QByteArray content = "[Zugangscodes]\nFesterBenutzercode=abcdef\n";
    const QByteArray comment = "; " + QByteArray(76, 'x') + '\n';
    while (content.size() + comment.size() <= AccessCodes::MaxFileBytes - 40)
        content += comment;
    const QString file = writeFile(content);
    QString error;
    EXPECT_FALSE(AccessCodes::setCode(Kind::Service, QStringLiteral("424242"), file, &error));
    EXPECT_TRUE(error.contains(u"larger")) << error.toStdString();
    EXPECT_EQ(contentOf(file), content);
    ASSERT_TRUE(AccessCodes::setCode(Kind::FixedUser, QStringLiteral("uvwxyz"), file, &error)) << error.toStdString();
    AccessCodes::setFileName(file);
    EXPECT_TRUE(AccessCodes::matches(Kind::FixedUser, QStringLiteral("uvwxyz")));
}

// A codes file some editor began with a byte-order mark reads as the same file without it,
// and a change keeps the mark and every other byte but the value.
TEST_F(AccessCodesTest, AByteOrderMarkIsNoPartOfTheFileAndStaysThroughAChange)
{
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray sound = shippedContent();
    const struct {
        const char* name;
        QByteArray content;
    } rows[] = {
        {"the shipped file", bom + sound},
        {"with CR LF", bom + QByteArray(sound).replace("\n", "\r\n")},
        {"the mark alone", bom},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = writeFile(row.content);
        AccessCodes::setFileName(file);
        const bool withCodes = row.content.size() > bom.size();
        EXPECT_EQ(AccessCodes::available(), true);
        if (withCodes) {
            for (Kind kind : {Kind::Master, Kind::FixedUser, Kind::Service, Kind::Unlock, Kind::Keyword})
                EXPECT_TRUE(AccessCodes::matches(kind, shippedCode(kind))) << AccessCodes::keyOf(kind).toStdString();
        }
        QString error;
        ASSERT_TRUE(AccessCodes::setCode(Kind::Service, QStringLiteral("424242"), file, &error)) << error.toStdString();
        const QByteArray after = contentOf(file);
        EXPECT_TRUE(after.startsWith(bom + (withCodes ? row.content.mid(3, 20) : QByteArray("[Zugangscodes]"))))
            << after.left(40).toStdString();
        EXPECT_FALSE(after.mid(3).contains(bom)) << "one mark";
        EXPECT_TRUE(AccessCodes::isServiceCode(QStringLiteral("424242")));
        if (withCodes) {
            EXPECT_TRUE(AccessCodes::isUnlockCode(shippedCode(Kind::Unlock)));
            // Only the service entry's value differs.
            const auto withoutService = [](QByteArray c) {
                const qsizetype at = c.indexOf("\nServicecode=");
                return c.remove(at, c.indexOf('\n', at + 1) - at);
            };
            EXPECT_EQ(withoutService(after), withoutService(row.content));
        }
    }
}

// While another change of the codes holds the lock beside the file, a change waits; one that
// cannot take it within its few seconds changes nothing and says why.
TEST_F(AccessCodesTest, AChangeWhileAnotherHoldsTheFileChangesNothing)
{
    const QString file = writeFile(shippedContent());
    const QByteArray before = contentOf(file);
    const int held = ::open(QFile::encodeName(file + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    QString error;
    EXPECT_FALSE(AccessCodes::setCode(Kind::Service, QStringLiteral("424242"), file, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("another change of the codes is still going on"))) << error.toStdString();
    EXPECT_EQ(contentOf(file), before);
    ::close(held);
    EXPECT_TRUE(AccessCodes::setCode(Kind::Service, QStringLiteral("424242"), file, &error)) << error.toStdString();
    AccessCodes::setFileName(file);
    EXPECT_TRUE(AccessCodes::isServiceCode(QStringLiteral("424242")));
}

// With the file a link leads to deleted, a change creates it anew where the link points, and
// its lock lies beside that file, never beside the link: the runs before and after its
// creation take the same lock, and the link's folder holds nothing but the link.
TEST_F(AccessCodesTest, TheLockOfALinkedCodesFileLiesBesideTheFileEvenWhileItIsMissing)
{
    const QString home = kvtest::tempHome();
    QDir().mkpath(home + QStringLiteral("/lib"));
    QDir().mkpath(home + QStringLiteral("/etc"));
    const QString link = home + QStringLiteral("/lib/Zugangscodes.ini");
    const QString file = home + QStringLiteral("/etc/Zugangscodes.ini");
    QFile::remove(link);
    QFile::remove(file);
    ASSERT_TRUE(QFile::link(file, link));
    QString error;
    for (const char* code : {"424242", "434343"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(AccessCodes::setCode(Kind::Service, QLatin1String(code), link, &error)) << error.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral(".lock")));
        EXPECT_EQ(QDir(home + QStringLiteral("/lib")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("Zugangscodes.ini")});
        AccessCodes::setFileName(link);
        EXPECT_TRUE(AccessCodes::isServiceCode(QLatin1String(code)));
    }
}

// A codes file in a folder nobody may write, with no lock file yet: the refusal names what the
// system said when the lock was to be made, not that no lock file was there to open.
TEST_F(AccessCodesTest, ALockThatCannotBeMadeIsRefusedWithTheSystemsCause)
{
    const QString folder = kvtest::tempHome() + QStringLiteral("/readonly");
    QDir().mkpath(folder);
    static const bool own = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    const QByteArray where = QFile::encodeName(folder);
    if (!own || ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no volume of its own can be mounted here";
    const QString file = folder + QStringLiteral("/Zugangscodes.ini");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(shippedContent());
    }
    ASSERT_EQ(::mount("none", where.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    QString error;
    EXPECT_FALSE(AccessCodes::setCode(Kind::Service, QStringLiteral("424242"), file, &error));
    EXPECT_EQ(error, QStringLiteral("cannot lock ") + file + QStringLiteral(".lock: Read-only file system"));
    ::umount2(where.constData(), MNT_DETACH);
}
