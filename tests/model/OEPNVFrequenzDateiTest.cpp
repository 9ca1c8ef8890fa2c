// The receiver's frequency list file and the frequency texts: lines read whatever their
// ends, the shape of one empty line kept for the placeholder, a byte-order mark kept on
// rewriting, a failed write leaving the old file, and the entry dialog's validity rule.

#include "support/TempHome.h"

#include "model/OEPNVFrequenzDatei.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace F = OEPNVFrequenzen;

namespace {

// Opened without text mode, so the line ends reach the file exactly as given. Each call writes to
// the same path and replaces the file of the call before.
QString datei(const QByteArray& inhalt)
{
    const QString path = kvtest::tempHome() + QStringLiteral("/oepnv.frq");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
    return path;
}

// Reads without text mode as well; otherwise a CR LF could be turned into LF and the comparison
// would miss a wrong line end.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(OEPNVFrequenzDateiTest, EveryLineIsOneEntry)
{
    // An end closes a line and does not open another: one CR LF is one empty entry, while an empty
    // file has none. The UTF-8 mark stands in a literal of its own because a hex escape would
    // swallow the digits that follow it.
    const struct {
        const char* name;
        QByteArray inhalt;
        QStringList eintraege;
    } faelle[] = {
        {"empty file", "", {}},
        {"one empty line", "\r\n", {QString()}},
        {"CR LF", "170.1250\r\n140.0000\r\n", {QStringLiteral("170.1250"), QStringLiteral("140.0000")}},
        {"mixed ends, last unended", "1\n2\r3", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {"blank line inside", "1\r\n\r\n2\r\n", {QStringLiteral("1"), QString(), QStringLiteral("2")}},
        {"UTF-8 mark", "\xEF\xBB\xBF" "170.1250\r\n", {QStringLiteral("170.1250")}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        bool gelesen = false;
        EXPECT_EQ(F::lesen(datei(f.inhalt), &gelesen).eintraege, f.eintraege);
        EXPECT_TRUE(gelesen);
    }
    // Preset to the opposite of what is expected, so the check fails if the call does not set it.
    bool gelesen = true;
    EXPECT_TRUE(F::lesen(kvtest::tempHome() + QStringLiteral("/fehlt.frq"), &gelesen).eintraege.isEmpty());
    EXPECT_FALSE(gelesen);
    // At the limit the file is read; a byte more and it is refused unread.
    EXPECT_EQ(F::lesen(datei(QByteArray(F::kMaxDateiBytes - 2, '1') + "\r\n"), &gelesen).eintraege.size(), 1);
    // Two bytes less than the limit plus CR LF make exactly the limit, which is still accepted.
    EXPECT_TRUE(gelesen);
    EXPECT_TRUE(F::lesen(datei(QByteArray(F::kMaxDateiBytes + 1, '1')), &gelesen).eintraege.isEmpty());
    EXPECT_FALSE(gelesen);
}

QByteArray utf16(const char16_t* text)
{
    // The string needs a name because the byte array is copied from its buffer. Each UTF-16 unit
    // takes two bytes in the machine's own order, which fits the FF FE mark on a little-endian
    // machine.
    const QString s = QString::fromUtf16(text);
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

TEST(OEPNVFrequenzDateiTest, WritingEndsEveryLineAndKeepsTheMarkItWasReadWith)
{
    const struct {
        const char* name;
        QByteArray vorher;
        QByteArray nachher;
    } faelle[] = {
        {"8-bit", "170.1250\n", "170.1250\r\n410.0000\r\n"},
        {"UTF-8 mark", "\xEF\xBB\xBF" "170.1250\n", "\xEF\xBB\xBF" "170.1250\r\n410.0000\r\n"},
        {"UTF-16 mark", QByteArray("\xFF\xFE") + utf16(u"1\n"), QByteArray("\xFF\xFE") + utf16(u"1\r\n410.0000\r\n")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString path = datei(f.vorher);
        // The list returned by reading carries the form of the file along with the entries. Adding
        // to this same list, instead of building a new one, is what keeps the mark on writing.
        F::Liste liste = F::lesen(path);
        liste.eintraege << QStringLiteral("410.0000");
        ASSERT_TRUE(F::schreiben(path, liste));
        EXPECT_EQ(bytesOf(path), f.nachher);
    }
    const QString path = datei("170.1250\r\n");
    // The folder does not exist, so the file cannot be created and the call has to report it.
    EXPECT_FALSE(F::schreiben(kvtest::tempHome() + QStringLiteral("/kein/ordner.frq"), F::lesen(path)));
    EXPECT_TRUE(F::schreiben(path, {}));
    EXPECT_EQ(bytesOf(path), QByteArray()) << "an empty list is an empty file";
}

TEST(OEPNVFrequenzDateiTest, OnlyBothBandsWithFourFractionDigitsMakeAFrequency)
{
    // An empty result stands for a refused pair. The cases sit on the edges: 140 to 174 and 410 to
    // 470 are accepted with any four digits, so 174.9999 passes and 175.0000 does not; three
    // digits, a letter or a sign are refused.
    const struct {
        const char* mhz;
        const char* fraktal;
        const char* frequenz;
    } faelle[] = {
        {"140", "0000", "140.0000"}, {"174", "9999", "174.9999"}, {"410", "0000", "410.0000"},
        {"470", "9999", "470.9999"}, {"139", "0000", ""},         {"175", "0000", ""},
        {"409", "0000", ""},         {"471", "0000", ""},         {"170", "125", ""},
        {"170", "12a5", ""},         {"", "1250", ""},            {"170", "-125", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.mhz) + " " + f.fraktal);
        EXPECT_EQ(F::gueltigeFrequenz(QString::fromLatin1(f.mhz), QString::fromLatin1(f.fraktal)),
                  QString::fromLatin1(f.frequenz));
    }
    // The point goes in after the third digit and at most four digits follow: 170125000 gives
    // 170.1250. A short text is cut the same way, not divided, so 1701 gives 170.1.
    EXPECT_EQ(F::ausHertz(QStringLiteral("170125000")), QStringLiteral("170.1250"));
    EXPECT_EQ(F::ausHertz(QStringLiteral("1701")), QStringLiteral("170.1"));
    // The command carries hertz: 170.1250 loses its point and gains two zeros.
    EXPECT_EQ(F::befehl(QStringLiteral("170.1250")), QStringLiteral("frq=170125000"));
    // What is no frequency gives no command, so nothing of its text reaches the receiver.
    for (const char* keine : {"", "----", "1701", "abc.defg", "999.0000", "170.12500", " 170.1250", "170,1250"}) {
        // The cases include a fifth fraction digit, a leading blank and a decimal comma, so the
        // text must match as a whole, not just contain a frequency.
        SCOPED_TRACE(keine);
        EXPECT_FALSE(F::istFrequenz(QString::fromLatin1(keine)));
        EXPECT_EQ(F::befehl(QString::fromLatin1(keine)), QString());
    }
    EXPECT_TRUE(F::istFrequenz(QStringLiteral("470.9999")));
}

} // namespace
