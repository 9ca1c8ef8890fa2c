/*
 * Checks the two routines that put a whole data set back to its defaults: DefAlles for a new set
 * and DefAllesOTZ for one about to be read from a controller. A test first dirties global records
 * and, where a host exists, its database, then runs the routine and looks at which marks survived.
 * The records are globals, so the base fixture's SetUp runs before the host is created.
 */
#include "DataSetFixture.h"
#include "TestDataSetHost.h"

#include "model/DataSet.h"
#include "model/SignalgeberausstattungData.h"
#include "model/UebergangsprogrammeData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class WholeSetDefaults : public kvtest::DataSetTest {
protected:
    void SetUp() override
    {
        kvtest::DataSetTest::SetUp();
        host = std::make_unique<kvtest::TestDataSetHost>();
    }

    // Content in the database: signal-head equipment and one transition program.
    void fillDatabase()
    {
        SignalgeberausstattungDataGruppeVector equipment;
        equipment.emplace_back(0);
        host->db.SaveData(&equipment);
        UebergangsprogrammeData programs;
        programs[0].Dauer = 18;
        host->db.SaveData(&programs);
    }

    // The stored programs are loaded into a fresh object, so the answer comes from the database
    // itself. Clearing the content is not enough: the changed flag must be off as well.
    bool databaseEmpty()
    {
        UebergangsprogrammeData programs;
        host->db.LoadData(&programs);
        return !host->db.SignalgeberausstattungDatenVorhanden() && programs.size() == 0 && !host->db.getChanged();
    }

    // Marks in the four records that newer controllers deliver themselves.
    static void markLateRecords()
    {
        SMS_DATEN.standort[0] = 'S';
        SCH_ERW.WoPlan[0] = 3;
        ANF_LOE[0][0] = 1;
        ALLVOR[0].SprungInSek = 7;
    }

    std::unique_ptr<kvtest::TestDataSetHost> host;
};

TEST_F(WholeSetDefaults, NewSetIsTheNewestKslWithAllDefaultTestsTrueAndAnEmptyDatabase)
{
    // A fill with 0x11 leaves no record at its defaults, so the default tests below pass only if
    // DefAlles really wrote.
    RecordImage::fill(PD, 0x11);
    AGD.ATyp = 3;
    AGD.KSLVersion = 2;
    SigGrpStamm[4].RG = 9;
    fillDatabase();

    DefAlles();

    EXPECT_EQ(AGD.ATyp, 7);
    EXPECT_EQ(AGD.KSLVersion, 15);
    EXPECT_TRUE(TestDefADGrundeinstellungen());
    EXPECT_TRUE(TestDefFUPDaten());
    EXPECT_TRUE(TestDefPD_All(true));
    EXPECT_TRUE(TestDefAutoUmlauf_All(true));
    EXPECT_TRUE(TestDefStamm());
    EXPECT_TRUE(databaseEmpty());
    EXPECT_EQ(host->sitePlan.calls, QStringList{QStringLiteral("clear")});
}

TEST_F(WholeSetDefaults, ControllerReadKeepsWhatTheFirmwareDelivers)
{
    struct Row {
        const char* name;
        bool checkVers;
        uint8_t version;
        bool smsKept, schaltErwKept, anfLoeAllVorKept;
    };
    // With checkVers set, version 5 keeps SMS_DATEN, 7 also SCH_ERW, and 8 also ANF_LOE and
    // ALLVOR. Without it nothing is kept, even at version 15.
    const Row rows[] = {
        {"complete transfer", false, 15, false, false, false},
        {"version 4", true, 4, false, false, false},
        {"version 5", true, 5, true, false, false},
        {"version 7", true, 7, true, true, false},
        {"version 8", true, 8, true, true, true},
        {"test version", true, 99, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        kvtest::defaultDataSet();
        AGD.KSLVersion = row.version;
        AGD.ATyp = 3;
        AGD.Reserve[0] = 5;
        markLateRecords();
        PD[0].umlaufzeit = 77;
        fillDatabase();
        // Calls made while preparing the row are dropped, because DefAllesOTZ itself must leave
        // the site plan alone, unlike DefAlles, which clears it.
        host->sitePlan.calls.clear();

        DefAllesOTZ(row.checkVers);

        EXPECT_EQ(SMS_DATEN.standort[0] == 'S', row.smsKept);
        EXPECT_EQ(SCH_ERW.WoPlan[0] == 3, row.schaltErwKept);
        EXPECT_EQ(ANF_LOE[0][0] == 1, row.anfLoeAllVorKept);
        EXPECT_EQ(ALLVOR[0].SprungInSek == 7, row.anfLoeAllVorKept);
        EXPECT_EQ(AGD.ATyp, 3);
        EXPECT_EQ(AGD.KSLVersion, row.version);
        EXPECT_EQ(AGD.Reserve[0], 5);
        EXPECT_TRUE(TestDefPD(0));
        EXPECT_TRUE(databaseEmpty());
        EXPECT_TRUE(host->sitePlan.calls.isEmpty());
    }
}

TEST_F(WholeSetDefaults, WithoutMainWindowTheRecordsStillTakeTheirDefaults)
{
    host.reset();
    PD[3].umlaufzeit = 55;

    DefAlles();
    EXPECT_TRUE(TestDefPD_All(true));

    PD[3].umlaufzeit = 55;
    DefAllesOTZ(false);
    EXPECT_TRUE(TestDefPD_All(true));
}

} // namespace
