/*
 * Exercises signal head equipment in two forms: the editable Group with its Head entries, and the
 * DBGroup and DBHead records that are written to streams. A Group takes its kind from the global
 * SigGrpStamm, so setGroupKind has to run before the constructor. Data passes from a Group into a
 * DBGroup, through SaveData and a separate patch block into bytes, back through LoadData and
 * LoadUpdateDataVersion2, and by copyData into another Group. Setters raise modified flags only on
 * real changes; copying and resetting clear them.
 */
#include "StreamBytes.h"

#include "model/DBSignalgeberausstattungData.h"
#include "DataSetFixture.h"
#include "model/Database.h"
#include "model/GroupMasterData.h"
#include "model/SignalgeberausstattungData.h"

#include <gtest/gtest.h>

using kvtest::Bytes;
using kvtest::InStream;
using kvtest::saved;
using Head = SignalgeberausstattungDataGruppeSignalgeber;
using Group = SignalgeberausstattungDataGruppe;
using DBHead = DBSignalgeberausstattungDataGruppeSignalgeber;
using DBGroup = DBSignalgeberausstattungDataGruppe;

namespace {

// The master data of one group as a test needs it; the fixture resets the data set.
void setGroupKind(int group, int kind, int farbfolge = 0)
{
    SigGrpStamm[group].KFBP = kind;
    SigGrpStamm[group].Farbfolge = farbfolge;
}

std::vector<TColor> visibleColours(const Head& h)
{
    // The mask vectors have maxMasken entries whatever the chamber count is, so the copy stops at
    // the total including the adjustment. Comparing whole vectors would mix in hidden chambers.
    return {h.MaskeFarbeVec.begin(), h.MaskeFarbeVec.begin() + h.getAnzahlMaskenGesamt()};
}

std::vector<QString> visibleSymbols(const Head& h)
{
    return {h.MaskeSymbolNameVec.begin(), h.MaskeSymbolNameVec.begin() + h.getAnzahlMaskenGesamt()};
}

DBGroup loadedGroup(const QByteArray& bytes)
{
    // An exception from LoadData passes straight to the caller; the tests for refused head counts
    // rely on that.
    InStream in(bytes);
    DBGroup g;
    g.LoadData(in);
    return g;
}

} // namespace

// These fixtures add nothing to DataSetTest; they sort the tests into groups, single heads and
// stored records.
class EquipmentGroup : public kvtest::DataSetTest {};
class EquipmentHead : public kvtest::DataSetTest {};
class EquipmentRecords : public kvtest::DataSetTest {};

TEST_F(EquipmentGroup, NewGroupCarriesTheDefaultsOfItsKind)
{
    // The length of a row's colour list is also its expected m_AnzahlBegriffig: kind 0 has 3
    // chambers, but with farbfolge 100 it loses green and has 2.
    constexpr TColor rot = Head::clRot, gelb = Head::clGelb, gruen = Head::clGruen;
    const struct {
        int kind;
        int farbfolge;
        std::vector<TColor> colours;
        std::vector<QString> symbols;
    } rows[] = {
        {0, 0, {rot, gelb, gruen}, {"0001", "0001", "0001"}},
        {0, 100, {rot, gelb}, {"0001", "0001"}},
        {1, 0, {rot, gruen}, {"0150", "0151"}},
        {3, 0, {gruen}, {"0001"}},
        {4, 0, {rot, gelb, gruen}, {"0400", "0400", "0400"}},
        {5, 0, {Head::clHilfssignal}, {"0075"}},
        {6, 0, {Head::clTonVibration}, {"0154"}},
        {7, 0, {gelb, gelb}, {"0152", "0152"}},
        {12, 0, {Head::clWeiss}, {"0001"}},
        {55, 0, {rot, gelb, gruen}, {"0001", "0001", "0001"}}, // unknown kind: a plain group
    };
    for (const auto& r : rows) {
        setGroupKind(4, r.kind, r.farbfolge);
        // Group index 4 serves every row, because the constructor reads the master data again each
        // time.
        const Group g(4);
        EXPECT_EQ(g.m_KFBP, r.kind);
        EXPECT_EQ(g.m_AnzahlSignalgeber, 2);
        EXPECT_EQ(g.m_AnzahlBegriffig, int(r.colours.size())) << r.kind;
        ASSERT_EQ(g.Signalgeber.size(), 2u);
        for (const Head& h : g.Signalgeber) {
            EXPECT_EQ(visibleColours(h), r.colours) << "kind " << r.kind;
            EXPECT_EQ(visibleSymbols(h), r.symbols) << "kind " << r.kind;
            EXPECT_EQ(h.MaskeSymbolNameVec.size(), size_t(maxMasken));
            EXPECT_EQ(h.MaskeLeuchtmittelVec.size(), size_t(maxMasken));
            EXPECT_EQ(h.MaskeDurchmesserVec[0], 200.0f);
            EXPECT_EQ(h.MaskeLeuchtmittelVec[0], lmLED);
        }
        // A head's id is its position in the group, counted from 0.
        EXPECT_EQ(g.Signalgeber[1].id, 1);
        EXPECT_FALSE(g.getModified()) << r.kind;
    }
}

TEST_F(EquipmentGroup, CountsAdjustTheHeadsAndMarkOnlyRealChanges)
{
    setGroupKind(0, 1);
    Group g(0);
    // Kind 1 starts with 2 heads and 2 chambers, so both calls repeat the current values.
    g.setAnzahlSignalgeber(2);
    g.setAnzahlBegriffig(2);
    EXPECT_FALSE(g.getModified()) << "equal values change nothing";

    // The new count is passed on to the existing heads, which keep what their first two chambers
    // hold.
    g.setAnzahlBegriffig(3);
    EXPECT_TRUE(g.m_modified);
    EXPECT_EQ(g.Signalgeber[0].m_AnzahlMasken, 3);
    EXPECT_EQ(g.Signalgeber[0].MaskeSymbolNameVec[1], QStringLiteral("0151")) << "existing chambers keep their data";

    g.setAnzahlSignalgeber(3);
    // This reference points into the vector and dies when the count drops to 1 below, so its
    // checks must come before that. Kind 1 defines chambers 0 and 1, which is why index 2 is
    // blank.
    const Head& added = g.Signalgeber.at(2);
    EXPECT_EQ(added.id, 2);
    EXPECT_EQ(added.MaskeFarbeVec[2], 0) << "beyond the kind's chambers a new head gets blank chambers";
    EXPECT_EQ(added.MaskeDurchmesserVec[2], 0.0f);
    EXPECT_EQ(added.MaskeLeuchtmittelVec[2], lmNone);
    EXPECT_EQ(added.MaskeSymbolNameVec[2], QStringLiteral("0001"));

    g.setAnzahlSignalgeber(1);
    EXPECT_EQ(g.Signalgeber.size(), 1u);
    g.setAnzahlSignalgeber(-4); // only a damaged file brings one
    EXPECT_TRUE(g.Signalgeber.empty());

    g.setModified(false);
    EXPECT_FALSE(g.getModified());
}

TEST_F(EquipmentHead, SettersMarkChangesAndTheVisibleCountIsClamped)
{
    Head h;
    h.setAnzahlMasken(3);
    // The flag is lowered by hand after the setup, so the three calls that follow are judged
    // alone. A null name equals the name a new head has.
    h.m_modified = false;
    h.setBezeichnung(QString());
    h.setKontrastblende(false);
    h.setAnzahlMasken(3);
    EXPECT_FALSE(h.m_modified);
    h.setKontrastblende(true);
    EXPECT_TRUE(h.m_modified);

    const struct {
        // The total is count plus adjustment, held within 1 to 4: 3 - 5 = -2 becomes 1, 3 + 3 = 6
        // becomes 4, 2 + 1 stays 3, and 0 + 0 becomes 1.
        int masken, anpassung, gesamt;
    } rows[] = {{3, -5, 1}, {3, 3, 4}, {2, 1, 3}, {0, 0, 1}};
    for (const auto& r : rows) {
        h.setAnzahlMasken(r.masken);
        h.setAnzahlMaskenAnpassung(r.anpassung);
        EXPECT_EQ(h.getAnzahlMaskenGesamt(), r.gesamt) << r.masken << " " << r.anpassung;
    }
}

TEST_F(EquipmentRecords, GroupsAndHeadsSurviveTheStreamWithTheirPatch)
{
    setGroupKind(2, 1);
    Group source(2);
    source.setAnzahlSignalgeber(3);
    // The edits are spread over different heads, so a head that is skipped or swapped on the way
    // shows up in the comparison.
    source.Signalgeber[1].setBezeichnung(QString::fromUtf8("Süd links"));
    source.Signalgeber[1].setKontrastblende(true);
    source.Signalgeber[1].setAnzahlMaskenAnpassung(-1);
    source.Signalgeber[2].setMaskeFarbe(0, Head::clWeiss);
    DBGroup original(&source);
    ASSERT_EQ(original.m_Signalgeber.size(), 3u);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The record and its patch go into one buffer one after the other, so they must be read back
    // in the same order. The plain record leaves out the adjustment of -1, and the two sides are
    // equal only once the patch is loaded.
    original.SaveData(out);
    original.SavePatchDataVersion2(out);
    InStream in(out.data());
    DBGroup back;
    back.LoadData(in);
    EXPECT_EQ(back.m_Signalgeber[1].m_AnzahlMaskenAnpassung, 0) << "the adjustment comes with the patch";
    EXPECT_FALSE(back == original);
    back.LoadUpdateDataVersion2(in);
    EXPECT_TRUE(back == original);
    EXPECT_TRUE(in.atEnd());

    Group target(7);
    // copyData brings kind and head count along, replacing what the constructor gave group 7.
    // Turning the target into a record again closes the round trip.
    back.copyData(target);
    EXPECT_EQ(target.m_KFBP, 1);
    ASSERT_EQ(target.Signalgeber.size(), 3u);
    EXPECT_EQ(target.Signalgeber[1].m_Bezeichnung, QString::fromUtf8("Süd links"));
    EXPECT_EQ(target.Signalgeber[1].m_AnzahlMaskenAnpassung, -1);
    EXPECT_EQ(target.Signalgeber[2].MaskeFarbeVec[0], Head::clWeiss);
    EXPECT_FALSE(target.Signalgeber[1].m_modified) << "the copy clears the head's flag last";
    EXPECT_TRUE(DBGroup(&target) == original);
}

TEST_F(EquipmentRecords, GroupWithoutHeadsAndItsPatchHaveFixedBytes)
{
    DBGroup g;
    g.m_KFBP = 5;
    g.m_AnzahlBegriffig = 1;
    // The five integers are version 1, kind 5, head count 0, chamber count 1 and the number of
    // stored heads, 0. The head count and the number of stored heads are separate values and can
    // disagree in a stream.
    EXPECT_EQ(saved(g), QByteArray(Bytes().i32(1).i32(5).i32(0).i32(1).i32(0)));
    QBuffer patch;
    patch.open(QIODevice::WriteOnly);
    g.SavePatchDataVersion2(patch);
    // With no heads to follow, the patch is just its version number, 2.
    EXPECT_EQ(patch.data(), QByteArray(Bytes().i32(2)));

    DBHead h;
    h.m_AnzahlMasken = 1;
    h.m_Bezeichnung = QStringLiteral("A");
    h.m_MaskeSymbolName = {QStringLiteral("0001")};
    h.m_MaskeSymbolSystem = {true};
    h.m_MaskeFarbe = {255};
    h.m_MaskeDurchmesser = {200.0f};
    h.m_MaskeLeuchtmittel = {lmLampe};
    h.m_AnzahlMaskenAnpassung = -2;
    // After version, chamber count, name and contrast flag come five lists, each led by its own
    // length: symbol names, system flags, colours, diameters and lamps. The adjustment of -2 is
    // absent here and appears in the patch below.
    const QByteArray expected = Bytes()
                                    .i32(1).i32(1).str("A").b(false)
                                    .i32(1).str("0001")
                                    .i32(1).b(true)
                                    .i32(1).i32(255)
                                    .i32(1).f32(200)
                                    .i32(1).i32(2);
    EXPECT_EQ(saved(h), expected);
    QBuffer headPatch;
    headPatch.open(QIODevice::WriteOnly);
    h.SavePatchDataVersion2(headPatch);
    EXPECT_EQ(headPatch.data(), QByteArray(Bytes().i32(2).i32(-2)));
}

TEST_F(EquipmentRecords, UnevenMaskListsAreWrittenBackUnchanged)
{
    // The chamber count is 3, but the lists have 2, 4, 0, 1 and 3 entries. Loading must keep each
    // length as it is; trimming or filling up to 3 would change the bytes on the next save.
    const QByteArray bytes = Bytes()
                                 .i32(1).i32(3).str("X").b(true)
                                 .i32(2).str("0001").str("eigen")
                                 .i32(4).b(true).b(false).b(true).b(true)
                                 .i32(0)
                                 .i32(1).f32(100)
                                 .i32(3).i32(1).i32(0).i32(2);
    InStream in(bytes);
    DBHead h;
    h.LoadData(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(saved(h), bytes);
}

TEST_F(EquipmentRecords, EqualityCoversTheAdjustmentAndEveryMaskList)
{
    setGroupKind(0, 0);
    const Group source(0);
    const DBGroup a(&source);
    DBGroup adjusted = a;
    adjusted.m_Signalgeber[1].m_AnzahlMaskenAnpassung = 1;
    DBGroup recoloured = a;
    // Kind 0 shows chambers 0 to 2, so index 3 is hidden, and a difference there still makes the
    // records unequal.
    recoloured.m_Signalgeber[0].m_MaskeFarbe[3] = 65535;
    DBGroup beyondCount = a;
    // The vector now has 3 heads while m_AnzahlSignalgeber stays at 2, so the extra head is not
    // compared.
    beyondCount.m_Signalgeber.push_back(a.m_Signalgeber[0]);

    EXPECT_TRUE(a == DBGroup(a));
    EXPECT_FALSE(adjusted == a);
    EXPECT_FALSE(recoloured == a);
    EXPECT_FALSE(recoloured.m_Signalgeber[0] == a.m_Signalgeber[0]);
    EXPECT_TRUE(beyondCount == a) << "only heads up to the head count are compared";
}

TEST_F(EquipmentRecords, StrictVersionsAndAReadThatFailsHalfway)
{
    // saved() takes a non-const reference, so the record needs a name and cannot be a temporary.
    DBHead head;
    const QByteArray goodHead = saved(head);
    const struct {
        const char* name;
        QByteArray bytes;
        int stored;
        int expected;
        void (*load)(StreamIn&);
    } rows[] = {
        {"head version 0", Bytes().i32(0), 0, 1, [](StreamIn& in) { DBHead h; h.LoadData(in); }},
        {"head version 2", Bytes().i32(2), 2, 1, [](StreamIn& in) { DBHead h; h.LoadData(in); }},
        {"group version 0", Bytes().i32(0), 0, 1, [](StreamIn& in) { DBGroup g; g.LoadData(in); }},
        {"group version 2", Bytes().i32(2), 2, 1, [](StreamIn& in) { DBGroup g; g.LoadData(in); }},
        {"head patch version 1", Bytes().i32(1).i32(5), 1, 2,
         [](StreamIn& in) { DBHead h; h.LoadUpdateDataVersion2(in); }},
        {"group patch version 3", Bytes().i32(3), 3, 2,
         [](StreamIn& in) { DBGroup g; g.LoadUpdateDataVersion2(in); }},
    };
    for (const auto& r : rows) {
        InStream in(r.bytes);
        try {
            r.load(in);
            // Reached only if the load returns normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << r.name << " accepted";
        } catch (const EWrongVersion& e) {
            // The exception reports the version found and the one required. Older versions are
            // refused just like newer ones: 0 fails where 1 is required.
            EXPECT_EQ(e.m_currentVersion, r.stored) << r.name;
            EXPECT_EQ(e.m_maxVersion, r.expected) << r.name;
        }
        // Reading stops right after the 4-byte version; in the head patch row the value 5 behind
        // it stays unread.
        EXPECT_EQ(in.pos(), 4) << r.name;
    }

    // Three heads are announced and the third carries version 2. The zeros behind it keep the
    // stream from ending there, so the version is what stops the read. The two heads read before
    // the exception stay in the record, so a failed load can leave it partly filled.
    const QByteArray thirdHeadNewer = Bytes().i32(1).i32(0).i32(3).i32(3).i32(3).raw(goodHead).raw(goodHead).i32(2).zeros(40);
    InStream in(thirdHeadNewer);
    DBGroup g;
    EXPECT_THROW(g.LoadData(in), EWrongVersion);
    EXPECT_EQ(g.m_Signalgeber.size(), 2u);
}

TEST_F(EquipmentRecords, HeadCountsAFileCannotMeanAreRefused)
{
    DBHead emptyHead;
    const QByteArray head = saved(emptyHead);
    // count 3 with one stored head: the copy builds default heads for the missing ones
    DBGroup shortList = loadedGroup(Bytes().i32(1).i32(0).i32(3).i32(3).i32(1).raw(head));
    // Kind 0 has to be set before the target is built, since the red first chamber expected in
    // head 2 comes from that kind's defaults.
    setGroupKind(1, 0);
    Group target(1);
    shortList.copyData(target);
    EXPECT_EQ(target.Signalgeber.size(), 3u);
    EXPECT_EQ(target.Signalgeber[2].MaskeFarbeVec[0], Head::clRot);
    EXPECT_FALSE(shortList == DBGroup(&target));

    // The third integer is the head count and the fifth the number of stored heads. Both are
    // checked: the third row announces 2 stored heads but supplies bytes for one.
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"huge head count", Bytes().i32(1).i32(0).i32(100000000).i32(3).i32(1).raw(head)},
        {"negative head count", Bytes().i32(1).i32(0).i32(-1).i32(3).i32(0)},
        {"more stored heads than bytes", Bytes().i32(1).i32(0).i32(2).i32(3).i32(2).raw(head)},
        {"negative stored heads", Bytes().i32(1).i32(0).i32(0).i32(3).i32(-7)},
    };
    for (const auto& r : rows)
        EXPECT_THROW(loadedGroup(r.bytes), EDamagedStream) << r.name;
}

TEST_F(EquipmentHead, ChambersWithoutLightReportNeitherDiameterNorLamp)
{
    // Kind 5 gives its chamber the colour clHilfssignal, which has no light. The vectors still
    // hold 200 and LED, and the getters hide them by looking at the colour when called, so
    // switching to red brings both values back without setting them again.
    setGroupKind(0, 5);
    Group g(0);
    Head& h = g.Signalgeber[0];
    EXPECT_EQ(h.MaskeDurchmesserVec[0], 200.0f) << "stored as a lit chamber";
    EXPECT_EQ(h.MaskeLeuchtmittelVec[0], lmLED);
    EXPECT_EQ(h.getMaskeDurchmesser(0), 0.0f);
    EXPECT_EQ(h.getMaskeLeuchtmittel(0), lmNone);
    EXPECT_EQ(h.getMaskFarbeToString(0), QStringLiteral("Hilfssignal"));
    h.setMaskeFarbe(0, Head::clRot);
    EXPECT_EQ(h.getMaskeDurchmesser(0), 200.0f);
    EXPECT_EQ(h.getMaskeLeuchtmittel(0), lmLED);

    // Only 9996 to 9999 are pseudo colours; 9995 and 10000 test the values just outside. A colour
    // that is not known gives an empty text, not an error.
    const struct {
        TColor farbe;
        const char* text;
        bool pseudo;
    } rows[] = {{255, "Rot", false},          {65535, "Gelb", false},   {32768, "Grün", false},
                {16777215, "Weiß", false},    {9999, "Ton / Vibration", true}, {9998, "Ton", true},
                {9997, "Vibration", true},    {9996, "Hilfssignal", true},     {0, "", false},
                {9995, "", false},            {10000, "", false}};
    for (const auto& r : rows) {
        EXPECT_EQ(FarbeToString(r.farbe), QString::fromUtf8(r.text)) << r.farbe;
        EXPECT_EQ(istPseudoFarbe(r.farbe), r.pseudo) << r.farbe;
    }
    EXPECT_EQ(LeuchtmittelToString(lmLED), QStringLiteral("LED"));
    EXPECT_EQ(LeuchtmittelToString(lmLampe), QStringLiteral("Lampe"));
    EXPECT_EQ(LeuchtmittelToString(lmNone), QString());
}

TEST_F(EquipmentHead, DroppingTheAdjustmentResetsTheChambersItAdded)
{
    setGroupKind(0, 0);
    Group g(0);
    Head& h = g.Signalgeber[1];
    // The adjustment raises the total from 3 to 4, which makes index 3 visible. The edit at index
    // 1 lies within the base count and must outlive the reset.
    h.setAnzahlMaskenAnpassung(1);
    h.setMaskeFarbe(3, Head::clWeiss);
    h.setMaskeFarbe(1, Head::clGruen);
    ASSERT_TRUE(h.getKammerSichtbar(3));
    // This static is shared by all heads. It starts at 0 so that the 1 expected later can only
    // come from resetting the head with id 1.
    Head::LetzterGeaenderterSignalgeber = 0;
    h.ResetAnzahlMaskenAnpassung();
    EXPECT_EQ(h.m_AnzahlMaskenAnpassung, 0);
    EXPECT_EQ(h.getAnzahlMaskenGesamt(), 3);
    EXPECT_FALSE(h.getKammerSichtbar(3));
    EXPECT_EQ(h.MaskeFarbeVec[3], Head::clRot) << "the chamber beyond the count is a default chamber again";
    EXPECT_EQ(h.MaskeFarbeVec[1], Head::clGruen) << "visible chambers keep their data";
    EXPECT_EQ(Head::LetzterGeaenderterSignalgeber, 1);
}

TEST_F(EquipmentGroup, ChamberCountChangesKeepDataAndReinitialisedHeadsGetBlankChambers)
{
    setGroupKind(3, 1);
    Group g(3);
    g.setAnzahlBegriffig(3);
    // Initialising again after the count went up to 3 refills the chambers: two from kind 1, and a
    // blank third with symbol 0001, colour 0 and no lamp.
    g.InitSignalgeber(g.Signalgeber[0], 0);
    const Head& h = g.Signalgeber[0];
    EXPECT_EQ(visibleSymbols(h), (std::vector<QString>{"0150", "0151", "0001"}));
    EXPECT_EQ(h.MaskeFarbeVec[2], 0);
    EXPECT_EQ(h.MaskeDurchmesserVec[2], 0.0f);
    EXPECT_EQ(h.MaskeLeuchtmittelVec[2], lmNone);

    setGroupKind(4, 0);
    Group vehicle(4);
    // Going down to 1 hides yellow and green without erasing them, so going back to 3 shows the
    // same colours again.
    vehicle.setAnzahlBegriffig(1);
    EXPECT_EQ(vehicle.Signalgeber[0].getAnzahlMaskenGesamt(), 1);
    vehicle.setAnzahlBegriffig(3);
    EXPECT_EQ(visibleColours(vehicle.Signalgeber[0]), (std::vector<TColor>{Head::clRot, Head::clGelb, Head::clGruen}))
        << "the model alone keeps hidden chambers";

    setGroupKind(5, 7);
    Group blinker(5);
    blinker.setAnzahlBegriffig(3);
    // Kind 7 differs from kind 1 here: its third chamber becomes yellow as well instead of blank.
    blinker.InitSignalgeber(blinker.Signalgeber[1], 1);
    EXPECT_EQ(visibleColours(blinker.Signalgeber[1]), (std::vector<TColor>{Head::clGelb, Head::clGelb, Head::clGelb}));
}

TEST_F(EquipmentGroup, ResetRestoresTheDefaultsOfTheKindAndClearsTheFlags)
{
    setGroupKind(1, 4);
    Group g(1);
    g.setAnzahlSignalgeber(4);
    g.Signalgeber[2].setBezeichnung(QStringLiteral("K3"));
    g.Signalgeber[0].setMaskeSymbolName(1, QStringLiteral("0777"));
    // Without a raised flag beforehand, the check after Reset would prove nothing. Reset also
    // takes the head count from 4 back to 2, dropping the named head.
    ASSERT_TRUE(g.getModified());
    g.Reset();
    EXPECT_FALSE(g.getModified());
    ASSERT_EQ(g.Signalgeber.size(), 2u);
    EXPECT_EQ(visibleSymbols(g.Signalgeber[0]), (std::vector<QString>{"0400", "0400", "0400"}));
}

TEST_F(EquipmentRecords, TheDatabaseBuildsGroupsInStoredOrderWithoutFlags)
{
    setGroupKind(0, 1);
    setGroupKind(1, 3);
    // This local name hides the helper kvtest::saved for the rest of the test.
    SignalgeberausstattungDataGruppeVector saved;
    saved.emplace_back(0);
    saved.emplace_back(1);
    saved[1].setAnzahlSignalgeber(3);
    saved[1].Signalgeber[2].setBezeichnung(QStringLiteral("Nord"));
    Database db(nullptr);
    db.SaveData(&saved);
    EXPECT_TRUE(db.getChanged());
    EXPECT_TRUE(db.SignalgeberausstattungDatenVorhanden());

    SignalgeberausstattungDataGruppeVector loaded;
    // The list starts with a group of index 9, so a size of 2 afterwards shows that loading
    // replaces the content and does not append to it.
    loaded.emplace_back(9);
    db.LoadData(&loaded);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].m_GruppeIdx, 1);
    EXPECT_EQ(loaded[1].m_KFBP, 3);
    ASSERT_EQ(loaded[1].Signalgeber.size(), 3u);
    EXPECT_EQ(loaded[1].Signalgeber[2].m_Bezeichnung, QStringLiteral("Nord"));
    EXPECT_FALSE(loaded[1].getModified());
}
