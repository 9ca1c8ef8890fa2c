/*
 * Checks the settings store against real files below a temporary home. TSettings keeps the values
 * of a run in one instance: it loads them from an INI file, answers reads with a value or the
 * caller's default, and writes them back on saveAndDeleteInstance, or at once in direct-write
 * mode. Tests delete the instance and fetch a new one to act as the next start of the program, and
 * look into the file with a separate QSettings to see what was stored. The rest covers window
 * places, and how SettingsLocation finds, restricts and replaces the file.
 */
#include "support/TempHome.h"

#include "common/Settings.h"
#include "common/SettingsKeys.h"
#include "platform/SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include <sys/stat.h>

namespace {

// The owner must be able to read and write, and group and others may have no right at all. Mode
// 0600 passes and 0644 fails; the owner's execute bit is not looked at.
bool ownerOnly(const QString& file)
{
    const QFileDevice::Permissions p = QFileInfo(file).permissions();
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return !(p & others) && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner);
}

// Gives each test fixed organisation and application names, since the default path of the settings
// file is built from them, and puts the former ones back afterwards.
class Settings : public testing::Test {
protected:
    void SetUp() override
    {
        m_org = QCoreApplication::organizationName();
        m_app = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QStringLiteral("Valmerik"));
        QCoreApplication::setApplicationName(QStringLiteral("Korvalinde"));
    }
    void TearDown() override
    {
        // A test may have chosen another file or direct-write mode. Both outlast the instance, so
        // they are set back here for the next test.
        TSettings::setIniFileName(QString(), false);
        QCoreApplication::setOrganizationName(m_org);
        QCoreApplication::setApplicationName(m_app);
    }

    // Must match the two names set in SetUp, as the path is spelled out here and not asked of the
    // store.
    static QString expectedFile() { return kvtest::tempHome() + QStringLiteral("/.config/Valmerik/Korvalinde/V1.00.ini"); }

    // What the file holds, read past the store.
    static QVariant stored(const QString& section, const QString& key, const QString& file = expectedFile())
    {
        // Opened anew on each call. A missing key gives an invalid QVariant, which turns into an
        // empty string or 0.
        QSettings raw(file, QSettings::IniFormat);
        return raw.value(section + u'/' + key);
    }

    // Puts values into the file by hand, as a user or an earlier run would have.
    static void place(const QString& section, const QString& key, const QString& value)
    {
        // The value reaches the file when this object goes out of scope. Call it before the store
        // is fetched, as the tests do, so that the store finds the value when it loads.
        QSettings raw(expectedFile(), QSettings::IniFormat);
        raw.setValue(section + u'/' + key, value);
    }

    // Stricter than ==, which takes 0.0 and -0.0 as equal. It shows that a double came back bit
    // for bit.
    static bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

private:
    QString m_org, m_app;
};

} // namespace

// Reading a key that does not exist returns the default and also enters it, so the first save
// leaves a file listing the settings the program asked for. Const strings are the exception.
TEST_F(Settings, FirstRunStoresWhatWasReadOrWrittenInAnOwnerOnlyFile)
{
    TSettings* s = TSettings::getInstance();
    EXPECT_EQ(s->ReadString(QStringLiteral("Drucker"), QStringLiteral("PDF")), QStringLiteral("PDF"));
    EXPECT_EQ(s->ReadInteger(QStringLiteral("Zoom"), 3), 3);
    EXPECT_EQ(s->ReadBool(QStringLiteral("Raster"), true), true);
    EXPECT_EQ(s->ReadDouble(QStringLiteral("Faktor"), 1.5), 1.5);
    EXPECT_EQ(s->ReadConstString(QStringLiteral("Server"), QStringLiteral("none")), QStringLiteral("none"));
    s->WriteInteger(QStringLiteral("Zoom"), 4);
    // QFileInfo gives size 0 for a missing file, so this holds whether the file is absent or
    // empty.
    EXPECT_FALSE(QFileInfo(expectedFile()).size() > 0) << "nothing is written before the save";

    ASSERT_TRUE(TSettings::saveAndDeleteInstance());

    const QFileInfo file(expectedFile());
    ASSERT_TRUE(file.exists());
    EXPECT_TRUE(ownerOnly(expectedFile()));
    EXPECT_EQ(stored(SettingsKeys::SectionStrings, QStringLiteral("Drucker")).toString(), QStringLiteral("PDF"));
    // The written 4 has replaced the 3 that the read entered before.
    EXPECT_EQ(stored(SettingsKeys::SectionIntegers, QStringLiteral("Zoom")).toString(), QStringLiteral("4"));
    EXPECT_EQ(stored(SettingsKeys::SectionBools, QStringLiteral("Raster")).toString(), QStringLiteral("true"));
    EXPECT_EQ(stored(SettingsKeys::SectionDoubles, QStringLiteral("Faktor")).toString(), QStringLiteral("1.5"));
    QSettings raw(expectedFile(), QSettings::IniFormat);
    // The group must not even exist, although ReadConstString was asked for a key in it.
    EXPECT_FALSE(raw.childGroups().contains(SettingsKeys::SectionConstStrings));
}

TEST_F(Settings, ValuesSurviveIntoTheNextStoreExactly)
{
    // Values that lose bits when written with too few digits, or that lie at the edges of the
    // format: 0.1 and a third have no exact binary form, and denorm_min is the smallest positive
    // double.
    const double awkward[] = {0.1, 1.0 / 3.0, -2.5e-300, 1e308, std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::infinity()};
    {
        // Declared inside the block because the save deletes the instance; the pointer must not be
        // used after it.
        TSettings* s = TSettings::getInstance();
        s->WriteString(QStringLiteral("Titel"), QString::fromUtf8("Kreuzung Süd, Ausbau €; \"A\" = B"));
        // A single blank would be lost if the file trimmed its values.
        s->WriteString(QStringLiteral("Leer"), QStringLiteral(" "));
        // Differs from the next key only in case. If the store or the file ignored case, the 7
        // would overwrite the -1234.
        s->WriteInteger(QStringLiteral("FormHaupt-1920x1080_left"), -1234);
        s->WriteInteger(QStringLiteral("formhaupt-1920x1080_left"), 7); // another key: case counts
        s->WriteBool(QStringLiteral("Gitter"), true);
        for (int i = 0; i < int(std::size(awkward)); ++i)
            s->WriteDouble(QStringLiteral("d%1").arg(i), awkward[i]);
        // Kept out of the table because NaN needs isnan to check it, and its exact bits are not
        // required to survive.
        s->WriteDouble(QStringLiteral("nan"), std::nan(""));
        ASSERT_TRUE(TSettings::saveAndDeleteInstance());
    }
    TSettings* s = TSettings::getInstance();
    EXPECT_EQ(s->ReadString(QStringLiteral("Titel"), {}), QString::fromUtf8("Kreuzung Süd, Ausbau €; \"A\" = B"));
    // The defaults used for reading back differ from the stored values, so a value that was lost
    // cannot pass unnoticed.
    EXPECT_EQ(s->ReadString(QStringLiteral("Leer"), QStringLiteral("x")), QStringLiteral(" "));
    EXPECT_EQ(s->ReadInteger(QStringLiteral("FormHaupt-1920x1080_left"), 0), -1234);
    EXPECT_EQ(s->ReadInteger(QStringLiteral("formhaupt-1920x1080_left"), 0), 7);
    EXPECT_TRUE(s->ReadBool(QStringLiteral("Gitter"), false));
    for (int i = 0; i < int(std::size(awkward)); ++i)
        EXPECT_TRUE(sameBits(s->ReadDouble(QStringLiteral("d%1").arg(i), 42.0), awkward[i])) << i;
    EXPECT_TRUE(std::isnan(s->ReadDouble(QStringLiteral("nan"), 0.0)));
}

TEST_F(Settings, HandPlacedValues)
{
    // All of these are placed before getInstance, so the store meets them on loading.
    place(SettingsKeys::SectionConstStrings, QStringLiteral("Server"), QStringLiteral("srv01"));
    place(SettingsKeys::SectionIntegers, QStringLiteral("Zoom"), QStringLiteral("abc"));
    // Digits only, but beyond 32 bits; it is treated like text that is no number.
    place(SettingsKeys::SectionIntegers, QStringLiteral("Gross"), QStringLiteral("99999999999"));
    // Blanks around a number do no harm: this reads as 12.
    place(SettingsKeys::SectionIntegers, QStringLiteral("Rand"), QStringLiteral(" 12 "));
    // A decimal comma is not accepted, whatever the user's locale, and the default 2.0 is
    // returned.
    place(SettingsKeys::SectionDoubles, QStringLiteral("Faktor"), QStringLiteral("1,5"));
    place(SettingsKeys::SectionBools, QStringLiteral("Raster"), QStringLiteral("vielleicht"));
    // "1" counts as true, although the store itself writes "true".
    place(SettingsKeys::SectionBools, QStringLiteral("Alt"), QStringLiteral("1"));

    TSettings* s = TSettings::getInstance();
    EXPECT_EQ(s->ReadConstString(QStringLiteral("Server"), QStringLiteral("none")), QStringLiteral("srv01"));
    EXPECT_EQ(s->ReadConstString(QStringLiteral("Port"), QStringLiteral("4711")), QStringLiteral("4711"));
    // A value that is not of its section's type reads as the caller's default ...
    EXPECT_EQ(s->ReadInteger(QStringLiteral("Zoom"), 3), 3);
    EXPECT_EQ(s->ReadInteger(QStringLiteral("Gross"), 5), 5);
    EXPECT_EQ(s->ReadDouble(QStringLiteral("Faktor"), 2.0), 2.0);
    EXPECT_FALSE(s->ReadBool(QStringLiteral("Raster"), false));
    EXPECT_EQ(s->ReadInteger(QStringLiteral("Rand"), 0), 12);
    EXPECT_TRUE(s->ReadBool(QStringLiteral("Alt"), false));
    ASSERT_TRUE(TSettings::saveAndDeleteInstance());

    // ... and the save repairs it; a const string is never written.
    EXPECT_EQ(stored(SettingsKeys::SectionIntegers, QStringLiteral("Zoom")).toString(), QStringLiteral("3"));
    // The default of the last read has replaced "1,5"; 2.0 is written as "2".
    EXPECT_EQ(stored(SettingsKeys::SectionDoubles, QStringLiteral("Faktor")).toString(), QStringLiteral("2"));
    // An invalid QVariant: the key was read with a default but not entered in the file.
    EXPECT_EQ(stored(SettingsKeys::SectionConstStrings, QStringLiteral("Port")), QVariant());
    EXPECT_EQ(stored(SettingsKeys::SectionConstStrings, QStringLiteral("Server")).toString(), QStringLiteral("srv01"));
}

TEST_F(Settings, DirectWriteModeWritesOnlyOnAChange)
{
    // The folder is not created by the test; the store has to do it.
    const QString file = kvtest::tempHome() + QStringLiteral("/eigen/einstellungen.ini");
    ASSERT_TRUE(TSettings::setIniFileName(file, true));
    TSettings* s = TSettings::getInstance();

    s->WriteInteger(QStringLiteral("Zoom"), 4);
    // The value is in the file right after the write, with no save in between.
    EXPECT_EQ(stored(SettingsKeys::SectionIntegers, QStringLiteral("Zoom"), file).toString(), QStringLiteral("4"));
    EXPECT_TRUE(s->lastWriteOk());

    // The file disappears behind the store's back: an unchanged value does not bring it back.
    ASSERT_TRUE(QFile::remove(file));
    s->WriteInteger(QStringLiteral("Zoom"), 4);
    s->WriteInteger(QStringLiteral("Neu"), 0); // a new key with the empty value is no change either
    EXPECT_FALSE(QFile::exists(file));
    // A NaN is always a change.
    s->WriteDouble(QStringLiteral("Wert"), std::nan(""));
    EXPECT_TRUE(QFile::exists(file));
    // Removed again so that the second write of the same NaN can be seen. NaN compares unequal
    // even to itself, so it cannot count as unchanged.
    ASSERT_TRUE(QFile::remove(file));
    s->WriteDouble(QStringLiteral("Wert"), std::nan(""));
    EXPECT_TRUE(QFile::exists(file));
    // The key did not trigger a write when it was entered, but it stayed in the store and went out
    // with the next one, as the whole store is written each time.
    EXPECT_EQ(stored(SettingsKeys::SectionIntegers, QStringLiteral("Neu"), file).toString(), QStringLiteral("0"));
}

TEST_F(Settings, AFailedSaveIsReported)
{
    // A plain file used as the parent folder makes every write fail, even for the superuser, where
    // taking away permissions would not.
    QFile plain(kvtest::tempHome() + QStringLiteral("/plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(TSettings::setIniFileName(plain.fileName() + QStringLiteral("/settings.ini"), false));

    TSettings* s = TSettings::getInstance();
    // Reading still works without a usable file and gives the default.
    EXPECT_EQ(s->ReadInteger(QStringLiteral("Zoom"), 3), 3);
    s->WriteInteger(QStringLiteral("Zoom"), 5);
    EXPECT_TRUE(s->WriteSettings(false)) << "nothing to write outside direct-write mode";
    // The argument true forces the write, so the failure shows in the result and in lastWriteOk.
    EXPECT_FALSE(s->WriteSettings(true));
    EXPECT_FALSE(s->lastWriteOk());
    EXPECT_FALSE(TSettings::saveAndDeleteInstance());
}

TEST_F(Settings, WindowPlaces)
{
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // The size of the whole desktop is part of each key, for example "-1920x1080", so places are
    // kept apart for each screen layout.
    const QString suffix = QStringLiteral("-%1x%2").arg(desktop.width()).arg(desktop.height());

    QWidget fixed;
    fixed.setObjectName(QStringLiteral("FormFest"));
    fixed.setFixedSize(300, 200);
    fixed.move(40, 50);
    QWidget sizeable;
    sizeable.setObjectName(QStringLiteral("FormHaupt"));
    sizeable.setGeometry(60, 70, 400, 300);
    sizeable.show();
    // Places are of the window frame, as the window manager moves windows by it.
    const QPoint framePos = sizeable.pos();
    sizeable.showMaximized();
    // The rest depends on a window that really is maximized, so the test stops here if the
    // platform did not do it.
    ASSERT_TRUE(sizeable.isMaximized());

    TSettings* s = TSettings::getInstance();
    EXPECT_EQ(s->getKey(&sizeable), QStringLiteral("FormHaupt") + suffix);
    // Without a window there is no key, and WritePosition with null below has nothing to store.
    EXPECT_EQ(s->getKey(nullptr), QString());
    s->WritePosition(&fixed);
    s->WritePosition(&sizeable);
    s->WritePosition(nullptr);
    ASSERT_TRUE(TSettings::saveAndDeleteInstance());

    const QString fixedKey = QStringLiteral("FormFest") + suffix;
    const QString mainKey = QStringLiteral("FormHaupt") + suffix;
    // A missing key reads as 0, so the checks below use numbers other than 0 where they can.
    const auto integer = [](const QString& key) { return stored(SettingsKeys::SectionIntegers, key).toInt(); };
    // A fixed window still stores its size; a maximized one its normal bounds and state 2.
    EXPECT_EQ(integer(fixedKey + SettingsKeys::PlaceWidth), 300);
    EXPECT_EQ(integer(fixedKey + SettingsKeys::PlaceHeight), 200);
    EXPECT_EQ(integer(mainKey + SettingsKeys::PlaceLeft), framePos.x());
    EXPECT_EQ(integer(mainKey + SettingsKeys::PlaceTop), framePos.y());
    EXPECT_EQ(integer(mainKey + SettingsKeys::PlaceWidth), 400);
    EXPECT_EQ(integer(mainKey + SettingsKeys::PlaceState), 2);

    // Changes the file between two stores. The width must be ignored for a window of fixed size,
    // while the new left edge must be taken.
    place(SettingsKeys::SectionIntegers, fixedKey + SettingsKeys::PlaceWidth, QStringLiteral("500"));
    place(SettingsKeys::SectionIntegers, fixedKey + SettingsKeys::PlaceLeft, QStringLiteral("11"));

    QWidget fixedAgain;
    fixedAgain.setObjectName(QStringLiteral("FormFest"));
    fixedAgain.setFixedSize(300, 200);
    QWidget mainAgain;
    mainAgain.setObjectName(QStringLiteral("FormHaupt"));
    // Differs from the stored 400 by 300, so the restored size can be told from the window's own.
    mainAgain.resize(100, 100);
    s = TSettings::getInstance();
    s->ReadPosition(&fixedAgain);
    s->ReadPosition(&mainAgain);
    EXPECT_EQ(fixedAgain.size(), QSize(300, 200)) << "a fixed window keeps its design size";
    EXPECT_EQ(fixedAgain.pos().x(), 11);
    EXPECT_TRUE(mainAgain.windowState() & Qt::WindowMaximized);
    // Leaving the maximized state must lead to the stored normal bounds, not to the 100 by 100 set
    // above.
    mainAgain.showNormal();
    // pos() includes the window frame and size() does not, the same pairing as in the stored
    // values.
    EXPECT_EQ(QRect(mainAgain.pos(), mainAgain.size()), QRect(framePos, QSize(400, 300)));

    // A window with no stored place keeps its own and has it entered for the next save.
    QWidget fresh;
    fresh.setObjectName(QStringLiteral("FormNeu"));
    fresh.setGeometry(5, 6, 70, 80);
    s->ReadPosition(&fresh);
    EXPECT_EQ(fresh.geometry(), QRect(5, 6, 70, 80));
    ASSERT_TRUE(TSettings::saveAndDeleteInstance());
    // ReadPosition alone entered the place; WritePosition was never called for this window.
    EXPECT_EQ(integer(QStringLiteral("FormNeu") + suffix + SettingsKeys::PlaceHeight), 80);
}

// Places from a damaged settings file, or of a screen no longer there, are brought onto the
// screens present; a window never ends up where nobody can reach its title bar.
TEST_F(Settings, WindowPlacesOffEveryScreenComeBackOntoOne)
{
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // Without panels and docks, unlike the desktop area, which is used for the key and as the
    // upper limit for sizes.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QString key = QStringLiteral("FormHaupt-%1x%2").arg(desktop.width()).arg(desktop.height());
    // Kept as text because the values go into the file as a user would type them. The extreme ones
    // would overflow 32 bits if left and width were simply added.
    struct Row {
        const char* name;
        const char* left;
        const char* top;
        const char* width;
        const char* height;
    } rows[] = {
        {"far left and up", "-2147483647", "-2147483647", "400", "300"},
        {"far right and down", "2147483647", "2147483647", "400", "300"},
        {"huge size", "10", "10", "2147483647", "2147483647"},
        {"negative size", "10", "10", "-2147483647", "-5"},
        {"just off the right edge", "100000", "10", "400", "300"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        place(SettingsKeys::SectionIntegers, key + SettingsKeys::PlaceLeft, QString::fromLatin1(row.left));
        place(SettingsKeys::SectionIntegers, key + SettingsKeys::PlaceTop, QString::fromLatin1(row.top));
        place(SettingsKeys::SectionIntegers, key + SettingsKeys::PlaceWidth, QString::fromLatin1(row.width));
        place(SettingsKeys::SectionIntegers, key + SettingsKeys::PlaceHeight, QString::fromLatin1(row.height));
        // State 0, so the bounds are applied as they are and no maximized state hides them.
        place(SettingsKeys::SectionIntegers, key + SettingsKeys::PlaceState, QStringLiteral("0"));
        QWidget window;
        window.setObjectName(QStringLiteral("FormHaupt"));
        window.resize(100, 100);
        TSettings::getInstance()->ReadPosition(&window);
        // The upper left strip of the window, at most 100 wide and 20 high. If it meets the
        // available area, part of the title bar can be grabbed; checking the whole window would
        // also accept one whose lower edge alone is visible.
        const QRect titleBar(window.pos(), QSize(std::min(window.width(), 100), 20));
        EXPECT_TRUE(area.intersects(titleBar)) << window.pos().x() << "," << window.pos().y();
        EXPECT_LE(window.width(), desktop.width());
        EXPECT_LE(window.height(), desktop.height());
        EXPECT_GE(window.width(), 0);
        // Deletes the store, so the next row is loaded from the file again.
        ASSERT_TRUE(TSettings::saveAndDeleteInstance());
    }
}

TEST(SettingsLocation, PreparesAnOwnerOnlyFile)
{
    const QString file = kvtest::tempHome() + QStringLiteral("/a/b/c.ini");
    // Creates the missing folders a and b as well as the file.
    ASSERT_TRUE(SettingsLocation::prepare(file));
    EXPECT_TRUE(ownerOnly(file));
    // An existing file readable by others is restricted.
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    // The second call meets an existing file and must take the right to read away from others.
    ASSERT_TRUE(SettingsLocation::prepare(file));
    EXPECT_TRUE(ownerOnly(file));
}

namespace {

// A settings file that is far too large, a pipe, or a link to a device in its place: the
// stores of the run read none of it and start from their defaults, the user is told once, and
// the file stays as it is until the user saves settings; then a fresh file takes its place.
TEST_F(Settings, AFileTooLargeOrNoFileIsNeitherReadNorOverwrittenUntilTheUserSaves)
{
    const char* kinds[] = {"64 MB file", "FIFO", "link to /dev/zero"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        // A config folder of its own for each kind, so each is the run's first look at its file.
        const QString home = kvtest::tempHome() + u'/' + QString::fromLatin1(kind).replace(u' ', u'_');
        // Moves the default settings path into this folder. It must be set before filePath is
        // asked.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
        const QString file = SettingsLocation::filePath();
        // Guards the steps below, which put unusual files in this place: they must stay within the
        // temporary home.
        ASSERT_TRUE(file.startsWith(home));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        // A valid entry with a value of its own. If the large file were read in spite of its size,
        // the read below would answer 77 instead of the default 120.
        const QByteArray head = "[Dynamic%20Integers]\r\nDEFUMLAUF=77\r\n";
        const QLatin1String k(kind);
        if (k == QLatin1String("64 MB file")) {
            QFile big(file);
            ASSERT_TRUE(big.open(QIODevice::WriteOnly));
            ASSERT_EQ(big.write(head), head.size());
            // Extends the file to 67108864 bytes without writing them.
            ASSERT_TRUE(big.resize(qint64(64) << 20));
        } else if (k == QLatin1String("FIFO")) {
            // Opening a pipe for reading normally waits for a writer, so a store that tried it
            // would hang here.
            ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else {
            // Reading this device never reaches an end, so the link must be recognised before any
            // reading starts.
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file));
        }
        const QFileInfo before(file);

        TSettings::setIniFileName(QString(), true);
        EXPECT_EQ(TSettings::getInstance()->ReadInteger(QStringLiteral("DEFUMLAUF"), 120), 120);
        // Asking for the notice also uses it up, which is why the second call answers false.
        EXPECT_TRUE(SettingsLocation::takeRefusalNotice());
        EXPECT_FALSE(SettingsLocation::takeRefusalNotice()) << "told once";
        TSettings::getInstance()->WriteInteger(QStringLiteral("DEFUMLAUF"), 90);
        ASSERT_TRUE(TSettings::saveAndDeleteInstance());
        // After the refusal the settings go to another file, so the save above succeeds without
        // touching the refused one.
        EXPECT_NE(SettingsLocation::open()->fileName(), file);
        EXPECT_TRUE(SettingsLocation::finish());

        const QFileInfo after(file);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.lastModified(), before.lastModified()) << "the file is left as it was";
        // A new instance finds the 90, so the other file serves every store of this run.
        EXPECT_EQ(TSettings::getInstance()->ReadInteger(QStringLiteral("DEFUMLAUF"), 120), 90)
            << "the run goes on with what it wrote";
        ASSERT_TRUE(TSettings::saveAndDeleteInstance());

        // Only after this call may finish replace what lies at the path; the finish above
        // succeeded but left it alone.
        SettingsLocation::userSavedSettings();
        ASSERT_TRUE(SettingsLocation::finish());
        EXPECT_TRUE(QFileInfo(file).isFile());
        // Needed besides isFile, which follows links and would also accept a link to a regular
        // file.
        EXPECT_FALSE(QFileInfo(file).isSymLink());
        // Far below 64 MB, so this is a new file and not the old one with entries added.
        EXPECT_LT(QFileInfo(file).size(), 1000);
        EXPECT_TRUE(ownerOnly(file));
        EXPECT_EQ(stored(SettingsKeys::SectionIntegers, QStringLiteral("DEFUMLAUF"), file).toString(), u"90");
        EXPECT_EQ(SettingsLocation::storePath(), file) << "from now on the file itself";
    }
}

} // namespace
