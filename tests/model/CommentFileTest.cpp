#include "support/Bytes.h"
#include "model/CommentFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kvtest::readAll;

class CommentFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path() const { return dir.filePath(QStringLiteral("a.txt")); }
    QTemporaryDir dir;
};

TEST_F(CommentFile, LinesRoundTripAsWindowsTextWithCrLf)
{
    struct Row {
        const char* name;
        QStringList lines;
        QByteArray bytes;
        QStringList readBack;
    };
    const Row rows[] = {
        {"two lines", {"A", "B"}, QByteArray("A\r\nB\r\n"), {"A", "B"}},
        {"no lines", {}, QByteArray(), {}},
        {"empty lines kept", {"", "A", ""}, QByteArray("\r\nA\r\n\r\n"), {"", "A", ""}},
        {"code page", {QStringLiteral("Grün 5 €")}, QByteArray("Gr\xfcn 5 \x80\r\n"), {QStringLiteral("Grün 5 €")}},
        {"outside the code page", {QStringLiteral("a\u0101b")}, QByteArray("a?b\r\n"), {"a?b"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(StoreKommentarPfad(path(), row.lines));
        EXPECT_EQ(readAll(path()), row.bytes);
        QStringList lines{QStringLiteral("left over")};
        EXPECT_TRUE(ReadKommentarPfad(path(), lines));
        EXPECT_EQ(lines, row.readBack);
    }
}

TEST_F(CommentFile, ReadingSplitsAtEveryKindOfLineEnd)
{
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("A\nB\rC\r\nD");
    f.close();

    QStringList lines;
    EXPECT_TRUE(ReadKommentarPfad(path(), lines));
    EXPECT_EQ(lines, (QStringList{"A", "B", "C", "D"}));
}

TEST_F(CommentFile, FailuresLeaveNoOldTextAndReportFalse)
{
    QStringList lines{QStringLiteral("previous data set")};
    EXPECT_FALSE(ReadKommentarPfad(dir.filePath(QStringLiteral("missing.txt")), lines));
    EXPECT_TRUE(lines.isEmpty());

    EXPECT_FALSE(StoreKommentarPfad(dir.filePath(QStringLiteral("no folder/a.txt")), {"A"}));

    // At the limit the comment is read; one byte more and it is refused unread.
    const QString big = dir.filePath(QStringLiteral("big.txt"));
    for (qint64 size : {KommentarMaxBytes, KommentarMaxBytes + 1, qint64(64) << 20}) {
        SCOPED_TRACE(size);
        {
            QFile f(big);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_TRUE(f.resize(size));
        }
        lines = QStringList{QStringLiteral("previous")};
        EXPECT_EQ(ReadKommentarPfad(big, lines), size <= KommentarMaxBytes);
        EXPECT_EQ(lines.isEmpty(), size > KommentarMaxBytes);
    }
}

} // namespace
