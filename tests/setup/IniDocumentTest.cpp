#include "IniDocument.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include <sys/resource.h>

using setup::IniDocument;

namespace {

TEST(IniDocument, KeepsValuesAsWrittenAndIgnoresCase)
{
    IniDocument doc;
    doc.parse(QStringLiteral("[Setup]\r\nAppName=Korvalinde, Planung; Signal\r\nTemp=C:\\Temp\r\nEmpty=\r\n"
                             "[files]\r\n0=C:\\Program Files\\A=B.txt\r\n"));
    EXPECT_EQ(doc.readString(QStringLiteral("SETUP"), QStringLiteral("appname")), QStringLiteral("Korvalinde, Planung; Signal"));
    EXPECT_EQ(doc.readString(QStringLiteral("Setup"), QStringLiteral("Temp")), QStringLiteral("C:\\Temp"));
    // Only the first "=" separates key and value.
    EXPECT_EQ(doc.readString(QStringLiteral("Files"), QStringLiteral("0")), QStringLiteral("C:\\Program Files\\A=B.txt"));
    EXPECT_TRUE(doc.hasKey(QStringLiteral("setup"), QStringLiteral("EMPTY")));
    EXPECT_EQ(doc.readString(QStringLiteral("Setup"), QStringLiteral("Missing"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_EQ(doc.keys(QStringLiteral("Setup")), (QStringList{"AppName", "Temp", "Empty"}));
}

TEST(IniDocument, RoundTripsThroughAFileInOrder)
{
    QTemporaryDir dir;
    IniDocument doc;
    doc.writeString(QStringLiteral("Z"), QStringLiteral("b"), QStringLiteral("1,2;3"));
    doc.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("ä€"));
    doc.writeString(QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("C:\\Temp\\"));
    doc.writeString(QStringLiteral("Z"), QStringLiteral("B"), QStringLiteral("replaced"));
    const QString path = dir.filePath(QStringLiteral("u.ini"));
    ASSERT_TRUE(doc.save(path));

    IniDocument back;
    ASSERT_TRUE(back.load(path, IniDocument::Encoding::Utf8));
    EXPECT_EQ(back.sections(), (QStringList{"Z", "A"}));
    EXPECT_EQ(back.keys(QStringLiteral("Z")), (QStringList{"b", "a"}));
    EXPECT_EQ(back.readString(QStringLiteral("Z"), QStringLiteral("b")), QStringLiteral("replaced"));
    EXPECT_EQ(back.readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("ä€"));
    EXPECT_EQ(back.readString(QStringLiteral("Z"), QStringLiteral("a")), QStringLiteral("C:\\Temp\\"));
}

// A line break in a name or value would end the entry in the file and read back cut, its
// rest an entry of its own: such a document is refused whole and the file stays as it was.
TEST(IniDocument, ALineBreakInAnEntryIsRefusedAndLeavesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("u.ini"));
    IniDocument old;
    old.writeString(QStringLiteral("Files"), QStringLiteral("0"), QStringLiteral("C:\\App\\a.txt"));
    ASSERT_TRUE(old.save(path));
    const struct {
        const char* name;
        QString section, key, value;
    } rows[] = {
        {"LF in a value", QStringLiteral("Files"), QStringLiteral("1"), QStringLiteral("C:\\App\\a\nb.txt")},
        {"CR in a value", QStringLiteral("Files"), QStringLiteral("1"), QStringLiteral("C:\\App\\a\rb.txt")},
        {"LF in a key", QStringLiteral("Files"), QStringLiteral("1\n2"), QStringLiteral("x")},
        {"LF in a section", QStringLiteral("Fi\nles"), QStringLiteral("1"), QStringLiteral("x")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        IniDocument doc = old;
        doc.writeString(row.section, row.key, row.value);
        QString why;
        EXPECT_FALSE(doc.save(path, &why));
        EXPECT_TRUE(why.contains(QLatin1String("holds a line break"))) << why.toStdString();
        IniDocument back;
        ASSERT_TRUE(back.load(path, IniDocument::Encoding::Utf8));
        EXPECT_EQ(back.text(), old.text());
    }
}

// An edit of someone else's file changes the named key's line and nothing else, in the
// encoding the file had; the key is found however it is spelt and spaced.
TEST(IniFileEdit, ChangesOnlyTheNamedLineInTheFilesEncoding)
{
    struct Row {
        const char* name;
        QByteArray before;
        const char* section;
        const char* key;
        const char* value; // nullptr deletes the key
        QByteArray after;
        setup::IniFileEdit::Form form;
    };
    using Form = setup::IniFileEdit::Form;
    for (const Row& r : std::vector<Row>{
             {"a value in its line, spacing kept", "[Main]\r\n  Dir = old\r\n", "main", "DIR", "new", "[Main]\r\n  Dir =new\r\n", Form::Utf8},
             {"a new key ends its section before the blank line", "[A]\nx=1\n\n[B]\ny=2", "A", "k", "v", "[A]\nx=1\nk=v\n\n[B]\ny=2", Form::Utf8},
             {"a new section after a last line without its end", "[A]\r\nx=1", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n", Form::Utf8},
             {"a new file", "", "S", "K", "V", "[S]\r\nK=V\r\n", Form::Utf8},
             {"code page 1252 stays", "[A]\r\nName=M\xFCller\r\n", "A", "Ort", "K\u00F6ln", "[A]\r\nName=M\xFCller\r\nOrt=K\xF6ln\r\n", Form::Cp1252},
             {"a mark stays", "\xEF\xBB\xBF[A]\r\nx=\xC3\xA4\r\n", "A", "x", nullptr, "\xEF\xBB\xBF[A]\r\n", Form::Utf8Bom},
             {"UTF-16 stays", QByteArray("\xFF\xFE[\0A\0]\0\n\0", 10), "A", "k", "\u20AC", QByteArray("\xFF\xFE[\0A\0]\0\n\0k\0=\0\xAC\x20\n\0", 18), Form::Utf16LE},
             {"a comment is no key", "[A]\r\n;x=1\r\n", "A", "x", "2", "[A]\r\n;x=1\r\nx=2\r\n", Form::Utf8},
         }) {
        SCOPED_TRACE(r.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("their.ini"));
        if (!r.before.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(r.before);
        }
        setup::IniFileEdit edit;
        EXPECT_EQ(edit.load(path), !r.before.isEmpty());
        EXPECT_EQ(edit.form(), r.form);
        if (r.value)
            edit.writeString(QLatin1String(r.section), QLatin1String(r.key), QString::fromUtf8(r.value));
        else
            edit.deleteKey(QLatin1String(r.section), QLatin1String(r.key));
        ASSERT_TRUE(edit.save(path));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), r.after);
    }
}

// A value the file's code page cannot hold is refused and the file stays as it was.
TEST(IniFileEdit, AValueTheCodePageCannotHoldIsNotWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("their.ini"));
    const QByteArray before = "[A]\r\nName=M\xFCller\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    setup::IniFileEdit edit;
    ASSERT_TRUE(edit.load(path));
    EXPECT_EQ(edit.readString(QStringLiteral("a"), QStringLiteral("name")), QStringLiteral("M\u00FCller"));
    edit.writeString(QStringLiteral("A"), QStringLiteral("City"), QStringLiteral("\u0141\u00F3d\u017A"));
    EXPECT_FALSE(edit.encodable());
    EXPECT_FALSE(edit.save(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// A write cut short (here by a file-size limit, as a full disk would) is reported and leaves
// the file that was there, permissions included.
TEST(IniDocument, ACutWriteFailsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.ini"));
    IniDocument old;
    old.writeString(QStringLiteral("Old"), QStringLiteral("Key"), QStringLiteral("kept"));
    ASSERT_TRUE(old.save(path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QFileDevice::Permissions oldPermissions = QFile::permissions(path);
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = before.readAll();
    before.close();

    IniDocument big;
    for (int i = 0; i < 60; ++i)
        big.writeString(QStringLiteral("Section"), QStringLiteral("Key%1").arg(i), QStringLiteral("a value of some length"));
    ASSERT_GT(big.text().toUtf8().size(), 1000);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit low = saved;
    low.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    const bool saved100 = big.save(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved100);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), oldBytes);
    EXPECT_EQ(QFile::permissions(path), oldPermissions);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("registry.ini")});
    // Unlimited again, the same document is written whole.
    EXPECT_TRUE(big.save(path));
    IniDocument back;
    ASSERT_TRUE(back.load(path, IniDocument::Encoding::Utf8));
    EXPECT_EQ(back.text(), big.text());
}

TEST(IniDocument, IntegerAndBooleanLookup)
{
    struct Row {
        const char* value;
        qint64 integer; // with fallback 7
        bool boolean;   // with fallback true
    };
    const Row rows[] = {
        {"12", 12, true},      {"-3", -3, true},   {"0", 0, false},     {"$1F", 31, true},
        {"0x1f", 31, true},    {"0X10", 16, true}, {"$", 7, true},      {"0x", 7, true},
        {"$-1", 7, true},      {"12a", 7, true},   {"abc", 7, true},    {"", 7, true},
        {" 5 ", 5, true},      {"$0", 0, false},
    };
    for (const Row& row : rows) {
        IniDocument doc;
        doc.writeString(QStringLiteral("S"), QStringLiteral("k"), QString::fromLatin1(row.value));
        EXPECT_EQ(doc.readInteger(QStringLiteral("S"), QStringLiteral("k"), 7), row.integer) << row.value;
        EXPECT_EQ(doc.readBool(QStringLiteral("S"), QStringLiteral("k"), true), row.boolean) << row.value;
    }
}

TEST(IniDocument, LanguageFilesAreReadByTheirByteOrderMark)
{
    QTemporaryDir dir;
    struct Row {
        const char* name;
        QByteArray bytes;
    };
    const QByteArray utf16le("\xFF\xFE[\0I\0n\0f\0o\0]\0\n\0l\0n\0g\0=\0\xE4\0\x20\x20", 28);
    const Row rows[] = {
        {"utf8", QByteArray("\xEF\xBB\xBF[Info]\nlng=\xC3\xA4\xE2\x80\xA0")},
        {"utf16le", utf16le},
        {"cp1252", QByteArray("[Info]\nlng=\xE4\x86")},
    };
    for (const Row& row : rows) {
        const QString path = dir.filePath(QString::fromLatin1(row.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(row.bytes);
        f.close();
        IniDocument doc;
        ASSERT_TRUE(doc.load(path, IniDocument::Encoding::ByBom));
        EXPECT_EQ(doc.readString(QStringLiteral("Info"), QStringLiteral("lng")), QString::fromUtf8("ä†")) << row.name;
    }
}

TEST(CodePage, MapsTheBytesWhereLatin1Differs)
{
    EXPECT_EQ(setup::fromCp1252(QByteArray("\x80\x8A\x9F\xFC")), QString::fromUtf8("€ŠŸü"));
    EXPECT_EQ(setup::toCp1252(QString::fromUtf8("€ŠŸü\u4E2D")), QByteArray("\x80\x8A\x9F\xFC?"));
}

} // namespace
