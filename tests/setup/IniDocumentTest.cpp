#include "IniDocument.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
