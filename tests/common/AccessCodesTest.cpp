#include "support/ShippedCodes.h"
#include "support/TempHome.h"

#include "common/AccessCodes.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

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
