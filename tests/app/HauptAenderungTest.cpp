// Whether the data set counts as changed since its last snapshot and as different from a new
// one: what counts, what does not, and where the snapshot is renewed.

#include "LifecycleFixture.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/Database.h"
#include "model/SitePlanServices.h"
#include "support/ScriptedMessageBoxes.h"

#include <cstring>

namespace {

// Each test puts the main window into the state of a new data set, edits the global records, and
// then compares two answers. AndersAlles measures against the last snapshot, which PutPufferAlles
// renews; KeinDefault measures against the reference that a new data set leaves behind. The two
// can part: an edited site plan or a database flag moves AndersAlles alone, and a snapshot resets
// AndersAlles alone. Edits go straight into globals such as AD, AGD and ZB, so a test has to
// restore the new state before an edit can be judged on its own.
class Aenderung : public kvtest::LifecycleTest {
protected:
    // The answer is scripted before the click, as the box comes up inside the handler. The script
    // ends with this call, so a test that expects further boxes sets up its own.
    void startNew()
    {
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expect(11716, 1);
        main->MNeuesProgrammClick();
    }
};

// A site plan that only reports whether the user changed it.
class EditedSitePlan : public ISitePlanServices {
public:
    void LoadLageplan(const QString&) override {}
    void SaveLageplan(const QString&) override {}
    void Clear() override {}
    bool changed() const override { return edited; }
    bool edited = false;
};

TEST_F(Aenderung, ANewDataSetIsNeitherChangedNorDifferentFromTheDefaults)
{
    startNew();
    EXPECT_FALSE(main->AndersAlles());
    EXPECT_FALSE(main->KeinDefault());
}

TEST_F(Aenderung, TheControllerRecordAloneKeepsANewDataSetEmpty)
{
    startNew();
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 10;
    EXPECT_FALSE(main->KeinDefault());
    EXPECT_FALSE(main->AndersAlles()) << "another controller for an empty data set is no change";

    nameGroup(2, "F3");
    EXPECT_TRUE(main->KeinDefault());
    EXPECT_TRUE(main->AndersAlles());

    // Once the data set holds data, a change of the controller alone counts.
    main->PutPufferAlles();
    EXPECT_FALSE(main->AndersAlles());
    // The version goes from 10 to 11 and is the one difference from the snapshot taken just
    // before.
    AGD.KSLVersion = 11;
    EXPECT_TRUE(main->AndersAlles());
}

TEST_F(Aenderung, ACommentCountsAndDeletingItAgainUndoesThat)
{
    startNew();
    comment->setText(QStringLiteral("Baustelle"));
    EXPECT_TRUE(main->KeinDefault());
    EXPECT_TRUE(main->AndersAlles());
    comment->setText(QString());
    EXPECT_FALSE(main->KeinDefault());
    EXPECT_FALSE(main->AndersAlles());
}

// Each part of the data set outside the snapshot's bytes counts on its own.
TEST_F(Aenderung, EveryRecordOfTheDataFileCountsAlsoTheIntergreenCalculation)
{
    struct Edit {
        const char* name;
        void (*apply)();
    };
    // The lambdas capture nothing, so they convert to the plain function pointers of Edit and
    // write to the globals directly.
    const Edit edits[] = {
        {"a path length of the intergreen calculation", [] { Wegstrecken.UWeg[1][0] = 12.5f; }},
        {"a speed of the intergreen calculation", [] { ZB.Ev[0][1] = 40.0f; }},
        {"calculation with vehicle lengths", [] { ZB.MitFahrzeuglaenge = 1; }},
        {"the all-red switching, last of the fixed records", [] { ALLVOR[11].SprungInSek = 3; }},
        {"the general data at its start", [] { AD.Auslieferung = 1; }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        // Every row starts from a fresh reference. Otherwise the edit of the row before would
        // still count, and a record that the comparison misses would pass unnoticed.
        main->NeuesProgrammSetzen();
        e.apply();
        EXPECT_TRUE(main->AndersAlles());
        EXPECT_TRUE(main->KeinDefault());
    }
}

TEST_F(Aenderung, TheResultsOfTheIntergreenChecksAreNoEdit)
{
    startNew();
    // ZB also holds input such as the speeds and MitFahrzeuglaenge, which do count, so the
    // comparison has to leave out these four results and not the whole record.
    ZB.ZwPhasenplanOK = 2;
    ZB.ZwEinOK = 1;
    ZB.ZwAus1OK = 3;
    ZB.ZwAus2OK = 1;
    EXPECT_FALSE(main->AndersAlles());
    EXPECT_FALSE(main->KeinDefault());
}

TEST_F(Aenderung, TheExtensionDatabaseAndTheSitePlanReportTheirOwnChanges)
{
    startNew();
    EditedSitePlan sitePlan;
    setSitePlanServices(&sitePlan);
    sitePlan.edited = true;
    EXPECT_TRUE(main->AndersAlles());
    EXPECT_FALSE(main->KeinDefault()) << "the defaults do not look at the site plan";
    sitePlan.edited = false;
    // The registered pointer leads to a local object, so it is withdrawn before the test ends. The
    // database check below then stands on its own flag.
    setSitePlanServices(nullptr);

    // The flags are fetched, one is set and the set is handed back; a single flag is enough to
    // count as a change.
    Database::ChangedFlags flags = main->pDatabase->changedFlags();
    flags[3] = true;
    main->pDatabase->setChangedFlags(flags);
    EXPECT_TRUE(main->AndersAlles());
    EXPECT_FALSE(main->KeinDefault());
}

TEST_F(Aenderung, DataFromAControllerCountAsChangedUntilSaved)
{
    startNew();
    // No record is edited here: the source of the data alone makes the data set count as changed.
    DataSetOrigin::setDatenquelle(DatenquelleSteuerung);
    EXPECT_TRUE(main->AndersAlles());
    DataSetOrigin::setDatenquelle(DatenquelleGespeichert);
    EXPECT_FALSE(main->AndersAlles());
}

TEST_F(Aenderung, TheDefaultReferenceIsRenewedByNewOnly)
{
    startNew();
    nameGroup(0, "A");
    main->PutPufferAlles();
    EXPECT_FALSE(main->AndersAlles());
    EXPECT_TRUE(main->KeinDefault()) << "a snapshot is not the reference of a new data set";
    startNew();
    EXPECT_FALSE(main->KeinDefault());
}

} // namespace
