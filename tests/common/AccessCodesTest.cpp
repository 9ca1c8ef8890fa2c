#include "support/TempHome.h"

#include "common/AccessCodes.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <array>

namespace {

const QString shipped = QStringLiteral(KV_SOURCE_DIR "/resources/config/Zugangscodes.ini");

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
    EXPECT_TRUE(AccessCodes::isMasterCode(QStringLiteral("KePoTr")));
    EXPECT_TRUE(AccessCodes::isServiceCode(QStringLiteral("861790")));
    EXPECT_TRUE(AccessCodes::isUnlockCode(QStringLiteral("Kimplor")));
    EXPECT_TRUE(AccessCodes::isKeywordCode(QStringLiteral("EtLos")));
    EXPECT_EQ(AccessCodes::replaceMasterCode(QStringLiteral("KePoTr")), QStringLiteral("qqqqqq"));

    const struct {
        const char* name;
        AccessCodes::Kind kind;
        const char* typed;
    } refused[] = {
        {"case differs", AccessCodes::Kind::Master, "kepotr"},
        {"one short", AccessCodes::Kind::Service, "86179"},
        {"one more", AccessCodes::Kind::Service, "8617900"},
        {"trailing blank", AccessCodes::Kind::Keyword, "EtLos "},
        {"another kind's code", AccessCodes::Kind::Unlock, "861790"},
        {"empty", AccessCodes::Kind::Keyword, ""},
    };
    for (const auto& row : refused)
        EXPECT_FALSE(AccessCodes::matches(row.kind, QString::fromLatin1(row.typed))) << row.name;
    EXPECT_EQ(AccessCodes::replaceMasterCode(QStringLiteral("861790")), QStringLiteral("861790"));
}

TEST_F(AccessCodesTest, WithoutTheFileEveryCodeIsRefused)
{
    // The test executable has no codes file beside it.
    EXPECT_EQ(AccessCodes::fileName(), QCoreApplication::applicationDirPath() + QStringLiteral("/Zugangscodes.ini"));
    EXPECT_FALSE(AccessCodes::available());
    for (const char* typed : {"KePoTr", "qqqqqq", "861790", "Kimplor", "EtLos", ""}) {
        for (auto kind : {AccessCodes::Kind::Master, AccessCodes::Kind::FixedUser, AccessCodes::Kind::Service,
                          AccessCodes::Kind::Unlock, AccessCodes::Kind::Keyword})
            EXPECT_FALSE(AccessCodes::matches(kind, QString::fromLatin1(typed))) << typed;
    }
    EXPECT_EQ(AccessCodes::replaceMasterCode(QStringLiteral("KePoTr")), QStringLiteral("KePoTr"));
}

TEST_F(AccessCodesTest, AnInstallationChangesItsCodesAndEmptyEntriesRefuse)
{
    AccessCodes::setFileName(writeFile("[Zugangscodes]\nMastercode=Haupt1\nFesterBenutzercode=\nServicecode=123456\n"
                                       "Freischaltcode=\n"));
    EXPECT_TRUE(AccessCodes::isServiceCode(QStringLiteral("123456")));
    EXPECT_FALSE(AccessCodes::isServiceCode(QStringLiteral("861790")));
    EXPECT_FALSE(AccessCodes::isUnlockCode(QString()));
    EXPECT_FALSE(AccessCodes::isKeywordCode(QString()));
    // Without a fixed user code the master code leads to nothing that could pass.
    EXPECT_TRUE(AccessCodes::isMasterCode(QStringLiteral("Haupt1")));
    EXPECT_EQ(AccessCodes::replaceMasterCode(QStringLiteral("Haupt1")), QString());
}

TEST_F(AccessCodesTest, LinkCodeIsScrambledByPositionAndPaddedWithBlanks)
{
    const struct {
        const char* name;
        QString text;
        std::array<uint8_t, 7> bytes;
    } rows[] = {
        {"six digits", QStringLiteral("861790"), {0x0d, 0x79, 0x80, 0x6a, 0x64, 0x6b, 0}},
        {"equal letters give different bytes", QStringLiteral("qqqqqq"), {0x44, 0x34, 0x40, 0x30, 0x1c, 0x2c, 0}},
        {"short code padded", QStringLiteral("ab"), {0x54, 0x25, 0x71, 0x7f, 0x4d, 0x5b, 0}},
        {"only six characters", QStringLiteral("8617901234"), {0x0d, 0x79, 0x80, 0x6a, 0x64, 0x6b, 0}},
        {"code page byte", QString::fromUtf8("€"), {0xb5, 0x63, 0x71, 0x7f, 0x4d, 0x5b, 0}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(stored(row.text), row.bytes) << row.name;
}
