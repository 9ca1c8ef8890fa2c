// The stored profiles of default group data: the built-in table, storing and reading back
// under any name, deleting, and loading the current profile.

#include "../app/AppFixture.h"

#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "text/Texts.h"
#include "files/ProfileStore.h"
#include "platform/SettingsLocation.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <cstring>

using kvtest::MainWindowTest;

namespace {

class ProfileStoreTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Readies the settings file that the store works on, before a test touches a profile.
        SettingsLocation::prepare(SettingsLocation::filePath());
        // VORSTAMM is global and survives from test to test; zeroed here, a value found in it
        // later comes from a load in the same test.
        std::memset(VORSTAMM, 0, sizeof VORSTAMM);
    }
};

// Gives each record values of its own, so swapped records or fields are noticed: with base 3,
// record 2 gets RG 5, Ge 15 and MinGr 25. The array is taken by reference with its length, so only
// a full set of six is accepted.
void fill(VORSTAMM_TYP (&records)[6], int base)
{
    for (int r = 0; r < 6; ++r) {
        records[r].RG = base + r;
        records[r].Ge = base + 10 + r;
        records[r].MinGr = base + 20 + r;
        records[r].Rv = float(base) + 0.5f;
        records[r].FLang = 7.25f;
        records[r].DimkmhRv = r % 2;
        records[r].Tue = r;
        records[r].Ev = 12.5f;
        // The opposite of DimkmhRv in every record, so that mixing up the two flags cannot go
        // unseen.
        records[r].DimkmhEv = 1 - r % 2;
        // The reserved bytes get a pattern because storing is expected to turn them into 0.
        std::memset(records[r].pad21, 0xEE, 3);
        std::memset(records[r].pad33, 0xEE, 3);
    }
}

} // namespace

TEST_F(ProfileStoreTest, TheBuiltInProfile)
{
    VORSTAMM_TYP v[6];
    // Fills the records with a pattern first, so a field or reserved byte that SetDefault does not
    // write fails the comparison.
    std::memset(v, 0x55, sizeof v);
    ProfileStore::SetDefault(v);
    struct Row {
        int rg, ge, minGr;
        float rv;
        bool kmhRv;
        float lang;
        int tue;
        float ev;
        bool kmhEv;
    };
    const Row rows[6] = {
        {1, 4, 10, 30.0f, true, 6.0f, 4, 40.0f, true},     {0, 0, 8, 4.32f, false, 0.0f, 0, 5.4f, false},
        {0, 0, 10, 30.0f, true, 15.0f, 5, 20.0f, true},    {0, 0, 10, 30.0f, true, 6.0f, 4, 40.0f, true},
        {1, 4, 10, 14.4f, false, 6.0f, 1, 18.0f, false},   {0, 0, 0, 0.0f, false, 0.0f, 0, 0.0f, false},
    };
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(v[r].RG, rows[r].rg);
        EXPECT_EQ(v[r].Ge, rows[r].ge);
        EXPECT_EQ(v[r].MinGr, rows[r].minGr);
        EXPECT_FLOAT_EQ(v[r].Rv, rows[r].rv);
        EXPECT_EQ(v[r].DimkmhRv, rows[r].kmhRv ? 1 : 0);
        EXPECT_FLOAT_EQ(v[r].FLang, rows[r].lang);
        EXPECT_EQ(v[r].Tue, rows[r].tue);
        EXPECT_FLOAT_EQ(v[r].Ev, rows[r].ev);
        EXPECT_EQ(v[r].DimkmhEv, rows[r].kmhEv ? 1 : 0);
        // The six reserved bytes joined by OR give 0 only if each of them is 0.
        EXPECT_EQ(v[r].pad21[0] | v[r].pad21[1] | v[r].pad21[2] | v[r].pad33[0] | v[r].pad33[1] | v[r].pad33[2], 0);
    }
}

TEST_F(ProfileStoreTest, AProfileIsStoredAs216BytesUnderItsNameWhateverTheName)
{
    // Asked before the first write, as writing a profile is what creates the section.
    EXPECT_FALSE(ProfileStore::exists()) << "a first start has no profile section";
    EXPECT_TRUE(ProfileStore::names().isEmpty());
    VORSTAMM_TYP written[6];
    fill(written, 3);
    // These names are awkward as settings keys: QSettings takes / as a separator between groups,
    // and "Stadt" and "stadt" differ only in case yet must remain two profiles.
    const QStringList names = {QStringLiteral("Stadt"), QStringLiteral("A/B\\C"), QStringLiteral("Größe 100%"),
                               QStringLiteral("stadt")};
    for (const QString& name : names)
        ASSERT_TRUE(ProfileStore::write(name, written)) << qPrintable(name);
    EXPECT_TRUE(ProfileStore::exists());
    QStringList listed = ProfileStore::names();
    // Both lists are sorted because the order in which the store lists its names is not promised.
    listed.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(listed, expected);

    for (const QString& name : names) {
        VORSTAMM_TYP read[6];
        std::memset(read, 0x55, sizeof read);
        ASSERT_TRUE(ProfileStore::read(name, read)) << qPrintable(name);
        // What should come back is the written data with the reserved bytes cleared; the remaining
        // bytes have to match exactly.
        VORSTAMM_TYP expectedRecords[6];
        std::memcpy(expectedRecords, written, sizeof written);
        for (VORSTAMM_TYP& r : expectedRecords) {
            std::memset(r.pad21, 0, 3);
            std::memset(r.pad33, 0, 3);
        }
        EXPECT_EQ(std::memcmp(read, expectedRecords, sizeof read), 0) << "reserved bytes are stored as 0";
    }

    EXPECT_TRUE(ProfileStore::remove(QStringLiteral("A/B\\C")));
    EXPECT_FALSE(ProfileStore::remove(QStringLiteral("A/B\\C"))) << "already gone";
    // Of the four stored names one is gone, and the second, failed removal must not have cost
    // another.
    EXPECT_EQ(ProfileStore::names().size(), 3);
}

TEST_F(ProfileStoreTest, AValueThatIsNoProfileIsRefused)
{
    VORSTAMM_TYP records[6];
    fill(records, 1);
    ASSERT_TRUE(ProfileStore::write(QStringLiteral("gut"), records));
    {
        // The inner block ends the life of this settings object, which writes its values to the
        // file before the store reads them.
        QSettings ini(SettingsLocation::filePath(), QSettings::IniFormat);
        // A profile is 216 bytes long, six records of 36. These entries have 100 and 300 bytes,
        // the third is a text, and "fehlt" has no entry at all.
        ini.setValue(QStringLiteral("Profile/kurz"), QByteArray(100, '\1'));
        ini.setValue(QStringLiteral("Profile/lang"), QByteArray(300, '\1'));
        ini.setValue(QStringLiteral("Profile/Text"), QStringLiteral("kein Profil"));
    }
    for (const char* name : {"kurz", "lang", "Text", "fehlt"}) {
        VORSTAMM_TYP read[6];
        std::memset(read, 0x55, sizeof read);
        EXPECT_FALSE(ProfileStore::read(QString::fromLatin1(name), read)) << name;
        // Four bytes of 0x55 read as one int: the refused read has not written to the caller's
        // records.
        EXPECT_EQ(read[0].RG, 0x55555555) << name << ": left untouched";
    }
}

TEST_F(ProfileStoreTest, LoadingTheCurrentProfile)
{
    // Names a profile while nothing is stored yet. Loading then falls back to the built-in table
    // and also changes the current name to text 3600, which is why the name has to be set again
    // below.
    ProgramSettings::setProfilAktuell(QStringLiteral("Land"));
    ProfileStore::LadeProfil();
    EXPECT_EQ(ProfilAktuell, LoadStr(3600)) << "without a profile section the built-in profile is current";
    EXPECT_EQ(VORSTAMM[0].MinGr, 10);

    VORSTAMM_TYP land[6];
    fill(land, 20);
    ASSERT_TRUE(ProfileStore::write(QStringLiteral("Land"), land));
    ProgramSettings::setProfilAktuell(QStringLiteral("Land"));
    ProfileStore::LadeProfil();
    EXPECT_EQ(VORSTAMM[0].RG, 20);
    EXPECT_EQ(ProfilAktuell, u"Land");

    // Now the section exists and only this profile is missing. Unlike before there is no fall back
    // to the built-in table, and the values of the last load stay.
    ProgramSettings::setProfilAktuell(QStringLiteral("Verschwunden"));
    ProfileStore::LadeProfil();
    EXPECT_EQ(VORSTAMM[0].RG, 20) << "a missing profile leaves the values as they were";

    // The name of the built-in profile brings its table back although no entry was ever stored
    // under it.
    ProgramSettings::setProfilAktuell(LoadStr(3600));
    ProfileStore::LadeProfil();
    EXPECT_EQ(VORSTAMM[0].RG, 1);
    EXPECT_EQ(VORSTAMM[4].Tue, 1);
}
