/*
 * Checks how the settings records are stored and when they count as changed. A stream starts with
 * a 32-bit version number, and the tests compare saved bytes with streams built by hand. A DB
 * record keeps its data in m_data: SaveData with a data object takes that object in, LoadData with
 * a data object hands it out, and LoadData with a device reads a stream. Older versions must still
 * load, while a version above the supported one is refused.
 */
#include "StreamBytes.h"

#include "model/OptionenParameterlistenData.h"
#include "model/ProgrammwechselAufAnforderungData.h"
#include "model/PwDErweitertData.h"
#include "model/UebergangsprogrammeData.h"

#include <gtest/gtest.h>

using kvtest::Bytes;
using kvtest::InStream;
using kvtest::saved;

namespace {

// Reads into a newly made record, so whatever the stream does not supply shows the record's
// initial state. With endPos the caller also learns how many bytes were consumed.
template <typename Record>
Record readBack(const QByteArray& bytes, qint64* endPos = nullptr)
{
    InStream in(bytes);
    Record record;
    record.LoadData(in.dev());
    if (endPos)
        *endPos = in.pos();
    return record;
}

// Expects a version that is too new to be refused with the stored version, the supported one and
// the class name in the exception. The zeros behind the version give a reader something to read on
// into, so a position of 4 proves that it stopped right after the version.
template <typename Record>
void expectRefused(int stored, int supported, const char* className)
{
    InStream in(Bytes().i32(stored).zeros(16));
    Record record;
    try {
        record.LoadData(in.dev());
        // Reached only if no exception came; the failure is recorded and the position is still
        // checked below.
        ADD_FAILURE() << className << " accepted version " << stored;
    } catch (const EWrongVersion& e) {
        EXPECT_EQ(e.m_currentVersion, stored);
        EXPECT_EQ(e.m_maxVersion, supported);
        EXPECT_EQ(e.m_className, QString::fromLatin1(className));
    }
    EXPECT_EQ(in.pos(), 4) << className;
}

} // namespace

TEST(OptionenParameterlistenData, DefaultStateIsSixFullRowsOneShortRowAndEightFlags)
{
    DBOptionenParameterlistenData record;
    Bytes expected;
    // The version, then the number of rows; each row in turn starts with its own count.
    expected.i32(2).i32(7);
    for (int row = 0; row < 6; ++row) {
        expected.i32(6);
        // Rows 0 to 3 hold no action, while rows 4 and 5 and the short last row end the active
        // parameter list.
        for (int p = 0; p < 6; ++p)
            expected.i32(row < 4 ? aKeineAktion : aAktiveParameterlistebeenden);
    }
    expected.i32(1).i32(aAktiveParameterlistebeenden);
    expected.i32(8);
    for (int b = 0; b < 8; ++b)
        expected.b(true);
    EXPECT_EQ(saved(record), expected.data());
    // 8 bytes of version and row count, 6 rows of 28, 8 for the short row and 12 for the flags
    // with their count make 196.
    EXPECT_EQ(saved(record).size(), 196);

    const auto back = readBack<DBOptionenParameterlistenData>(saved(record));
    EXPECT_FALSE(back.m_data.changed());
}

TEST(OptionenParameterlistenData, ReadingAnActionLengthensItsRow)
{
    OptionenParameterlistenData o;
    EXPECT_FALSE(o.changed());
    // Programs count from one, so program 3 is entry 2 and the short row grows to three entries. A
    // mere query thus alters the object and makes it count as changed.
    EXPECT_EQ(o.GetAktion(atNotProgramm, 3), aKeineAktion);
    EXPECT_EQ(o.AktionVectorVector[atNotProgramm].size(), 3u);
    EXPECT_TRUE(o.changed()) << "a lengthened row differs from the defaults";

    o.reset();
    o.SetAktion(atDunkelschaltung, 6, aParameterliste1);
    EXPECT_TRUE(o.changed());
    EXPECT_EQ(o.GetAktion(atDunkelschaltung, 6), aParameterliste1);

    o.reset();
    // Mode 9 lies beyond the eight default flags. The list grows to ten, and the skipped entry 8
    // becomes false although the defaults are true.
    o.SetBetriebsart(static_cast<Betriebsart>(9), true);
    ASSERT_EQ(o.BetriebsartVector.size(), 10u);
    EXPECT_FALSE(o.BetriebsartVector[8]);
    EXPECT_TRUE(o.BetriebsartVector[9]);
    DBOptionenParameterlistenData record;
    record.SaveData(&o);
    // The offset leads to the count of the flags: version, row count, six rows of 28 bytes and the
    // short row of 8, together 184.
    EXPECT_EQ(saved(record).mid(4 + 4 + 6 * 28 + 8, 4), QByteArray(Bytes().i32(10)));
}

TEST(OptionenParameterlistenData, FirstVersionIsConsumedAndLeavesEmptyOptions)
{
    // Version 1 held lists of texts instead: here two lists of two texts each, one of them empty.
    const QByteArray v1 = Bytes().i32(1).i32(2).i32(2).str("a").str("bc").i32(2).str(QString()).str("d");
    qint64 end = 0;
    // The extra bytes show that reading stops exactly where the old block ends, as needed when
    // another block follows it.
    auto record = readBack<DBOptionenParameterlistenData>(v1 + QByteArray("tail"), &end);
    EXPECT_EQ(end, v1.size());
    // Options without entries are not the default state, so they count as changed; a missing
    // action reads as none and a missing flag as false.
    EXPECT_TRUE(record.m_data.changed());
    EXPECT_EQ(record.m_data.GetAktion(atManuell, 1), aKeineAktion);
    EXPECT_FALSE(record.m_data.GetBetriebsart(bManuellDunkel));

    expectRefused<DBOptionenParameterlistenData>(3, 2, "DBOptionenParameterlistenData");
    // The stream announces five rows but ends after the count of the first, which is 0.
    InStream damaged(Bytes().i32(2).i32(5).i32(0));
    EXPECT_THROW(record.LoadData(damaged.dev()), EDamagedStream);
}

// The number is made zero-based before the range check, so 7 becomes 6 and 0 becomes -1, and both
// fail it. The text must match the condition printed when the process stops. In the threadsafe
// style the test program is started afresh for each death check.
TEST(OptionenParameterlistenDataDeathTest, ProgramOutsideOneToSixStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH({ OptionenParameterlistenData o; o.SetAktion(atAllrot, 7, aKeineAktion); }, "programm>=0 && programm<6");
    EXPECT_DEATH({ OptionenParameterlistenData o; o.GetAktion(atAllrot, 0); }, "programm>=0 && programm<6");
}

TEST(SettingsBlocks, LayoutsSizesAndChangedRules)
{
    DBAnforderungUnterdrueckenData suppression;
    suppression.clear();
    EXPECT_EQ(saved(suppression), QByteArray(Bytes().i32(1).zeros(24)));
    EXPECT_FALSE(readBack<DBAnforderungUnterdrueckenData>(saved(suppression)).changed());
    // Writing to a position beyond the end lengthens the list even when the value is zero, so
    // changed() has to judge by values and not by list sizes.
    suppression.m_data.FunktionAktivieren[3][4] = false;
    suppression.m_data.AutomatischDeaktivieren[2] = 0;
    EXPECT_FALSE(suppression.changed()) << "zeros and false flags count as empty";
    suppression.m_data.Sperrzeit[0] = 1;
    EXPECT_TRUE(suppression.changed());
    EXPECT_EQ(readBack<DBAnforderungUnterdrueckenData>(saved(suppression)).m_data.Sperrzeit, IntVector{1});

    DBAnlagenfunktionenData plant;
    plant.clear();
    EXPECT_FALSE(plant.changed());
    plant.m_data.KeineBeschraenkung = true;
    EXPECT_EQ(saved(plant), QByteArray(Bytes().i32(1).b(true)));
    EXPECT_TRUE(readBack<DBAnlagenfunktionenData>(saved(plant)).changed());

    // A version 0 stream holds nothing after the version, and the record stays empty.
    const auto oldChange = readBack<DBProgrammwechselAufAnforderungData>(Bytes().i32(0));
    EXPECT_EQ(oldChange.m_data.Anforderungssperre, 0);
    EXPECT_TRUE(oldChange.m_data.AbmeldungNachZeit.size() == 0);
    DBProgrammwechselAufAnforderungData change;
    change.m_data.Anforderungssperre = 12;
    // Entry 1 of an empty list creates entry 0 as well, so 0 and 30 come back.
    change.m_data.AbmeldungNachZeit[1] = 30;
    const auto changeBack = readBack<DBProgrammwechselAufAnforderungData>(saved(change));
    EXPECT_EQ(changeBack.m_data.Anforderungssperre, 12);
    EXPECT_EQ(changeBack.m_data.AbmeldungNachZeit, (IntVector{0, 30}));

    // Version 1 with a count of three; the zero in the middle must be kept, as the position of an
    // entry carries meaning.
    const auto allRed = readBack<DBEAllRotVorrangschaltungData>(Bytes().i32(1).i32(3).i32(5).i32(0).i32(7));
    EXPECT_EQ(allRed.m_data.Anforderungssperre, (IntVector{5, 0, 7}));

    expectRefused<DBProgrammwechselAufAnforderungData>(2, 1, "DBProgrammwechselAufAnforderungData");
    expectRefused<DBEAllRotVorrangschaltungData>(2, 1, "DBEAllRotVorrangschaltungData");
    expectRefused<DBAnlagenfunktionenData>(2, 1, "DBAnlagenfunktionenData");
    expectRefused<DBAnforderungUnterdrueckenData>(2, 1, "DBAnforderungUnterdrueckenData");
}

TEST(PwDErweitertData, ClearedStateIsFiftyEightBytesAndNotChanged)
{
    DBPwDErweitertData record;
    // The cleared state is not all zero: the lock, the contact control and the last deactivation
    // option are on. Twelve 32-bit numbers and ten flags of one byte make 58.
    const QByteArray expected = Bytes()
                                    .i32(2)
                                    .i32(0).i32(0)             // activation and deactivation inputs
                                    .i32(0).i32(0)             // basic position and its minimum time
                                    .i32(0).i32(0).i32(0)      // channel targets, priority, next
                                    .b(1).b(0).b(0).b(0).b(1)  // lock, activation options
                                    .b(0).b(0).b(1)            // deactivation options
                                    .i32(0).i32(0).i32(0)      // release and log-off seconds
                                    .i32(0).b(0).b(0);         // items of the second version
    EXPECT_EQ(saved(record), expected);
    EXPECT_EQ(expected.size(), 58);
    EXPECT_FALSE(record.changed());

    // Each row changes a single field, so a failure names the field that changed() overlooks or
    // that gets lost in storing.
    const struct {
        const char* name;
        void (*change)(PwDErweitertData&);
    } rows[] = {
        {"priority lock off", [](PwDErweitertData& d) { d.Vorrangsperre = false; }},
        {"forced triggering on", [](PwDErweitertData& d) { d.Zwangsausloesung = true; }},
        {"contact control off", [](PwDErweitertData& d) { d.AktivierenVorrangKontaktsteuerung = false; }},
        {"minimum time", [](PwDErweitertData& d) { d.GrundstellungMinZeit = 3; }},
        {"a release second", [](PwDErweitertData& d) { d.FreigabeProgrammInSekunde[5] = 20; }},
        {"a priority channel", [](PwDErweitertData& d) { d.VorrangKanal[7] = true; }},
    };
    for (const auto& r : rows) {
        PwDErweitertData d;
        r.change(d);
        EXPECT_TRUE(d.changed()) << r.name;
        DBPwDErweitertData stored;
        stored.SaveData(&d);
        PwDErweitertData back;
        // The value goes from the data object into a record, through the bytes into a second
        // record and out into a new data object, so a field forgotten in any of these steps shows
        // up.
        readBack<DBPwDErweitertData>(saved(stored)).LoadData(&back);
        EXPECT_TRUE(back.changed()) << r.name;
    }
    // This makes a list of eight zeros, which still counts as unchanged.
    PwDErweitertData zeros;
    zeros.KanalWechselnNach[7] = 0;
    EXPECT_FALSE(zeros.changed());
}

TEST(PwDErweitertData, FirstVersionLacksTheLastThreeItemsInStreamOrder)
{
    QByteArray v1 = Bytes().i32(1);
    v1 += Bytes().i32(1).i32(1).b(true);               // FunktionAktivieren: one row, one flag
    v1 += Bytes().i32(0);                              // FunktionDeaktivieren
    v1 += Bytes().i32(2).i32(15);                      // basic position and its minimum time
    v1 += Bytes().i32(2).i32(3).i32(4);                // KanalWechselnNach 3, 4
    v1 += Bytes().i32(1).b(true);                      // VorrangKanal
    v1 += Bytes().i32(1);                              // VorrangWeiterMit
    // Each flag is the opposite of its cleared value, so one that was not read would keep its
    // default and be noticed.
    v1 += Bytes().b(0).b(1).b(1).b(1).b(0).b(1).b(1).b(0); // lock and the seven options flipped
    v1 += Bytes().i32(1).i32(11);                      // FreigabeKanalInSekunde
    v1 += Bytes().i32(1).i32(22);                      // AbmeldungProgrammInSekunde
    v1 += Bytes().i32(1).i32(33);                      // KanalAbmeldenInSekunde
    qint64 end = 0;
    auto record = readBack<DBPwDErweitertData>(v1, &end);
    EXPECT_EQ(end, v1.size());
    const PwDErweitertData& d = record.m_data;
    EXPECT_EQ(d.GrundstellungCBIndex, 2);
    EXPECT_EQ(d.GrundstellungMinZeit, 15);
    EXPECT_EQ(d.KanalWechselnNach, (IntVector{3, 4}));
    EXPECT_EQ(d.VorrangWeiterMit, 1);
    EXPECT_FALSE(d.Vorrangsperre);
    EXPECT_TRUE(d.AktivierenMeldevorspeicherung);
    EXPECT_FALSE(d.AktivierenVorrangKontaktsteuerung);
    EXPECT_TRUE(d.DeaktivierenVorgespeicherteGruppeLoeschen);
    EXPECT_FALSE(d.DeaktivierenRuecksprungUeberGrundstellung);
    EXPECT_EQ(d.FreigabeKanalInSekunde, IntVector{11});
    EXPECT_EQ(d.AbmeldungProgrammInSekunde, IntVector{22});
    EXPECT_EQ(d.KanalAbmeldenInSekunde, IntVector{33});
    // Items the old version lacks keep their cleared values.
    EXPECT_TRUE(d.FreigabeProgrammInSekunde.size() == 0);
    EXPECT_FALSE(d.VorzeitigeAbmeldung);
    EXPECT_FALSE(d.Zwangsausloesung);

    QByteArray v2 = v1;
    // The low byte of the version comes first, so this turns 1 into 2. A record read from version
    // 1 is saved as version 2, with an empty list and two false flags added, six bytes in all.
    v2[0] = 2;
    EXPECT_EQ(saved(record), v2 + QByteArray(Bytes().i32(0).b(0).b(0)));

    EXPECT_TRUE(readBack<DBPwDErweitertData>(Bytes().i32(0)).m_data.Vorrangsperre) << "version 0 leaves the cleared state";
    expectRefused<DBPwDErweitertData>(3, 2, "DBPwDErweitertData");
}

TEST(ZuordnungUebergangsProgData, SortsEmptyAssignmentsLastAndFindsTheFirstMatch)
{
    const auto make = [](int von, int nach, int prog, int gsp) {
        ZuordnungUebergangsProgRecord r;
        r.Von = von;
        r.Nach = nach;
        r.Uebergangsprogramm = prog;
        r.Gsp = gsp;
        return r;
    };
    ZuordnungUebergangsProgData list;
    // The order is ascending by Von, and the two records that agree in Von, Nach and program are
    // ordered by Gsp. Plain ascending order would put the all-zero record first, but it has to
    // come last.
    list.records = {make(0, 0, 0, 0), make(2, 1, 5, 0), make(1, 3, 2, 1), make(1, 3, 2, 0)};
    list.sortRecords();
    std::vector<std::array<int, 4>> order;
    for (const auto& r : list.records)
        order.push_back({r.Von, r.Nach, r.Uebergangsprogramm, r.Gsp});
    EXPECT_EQ(order, (std::vector<std::array<int, 4>>{{1, 3, 2, 0}, {1, 3, 2, 1}, {2, 1, 5, 0}, {0, 0, 0, 0}}));
    // The comparison answers true for an empty record against one with a Von of 150, although the
    // sort above puts the empty record behind Von 1 and 2.
    EXPECT_TRUE(ZuordnungUebergangsProgData::compareRecords(make(0, 0, 0, 0), make(150, 0, 0, 0)));

    list.records = {make(1, 2, 7, 3), make(3, 1, 8, 1), make(1, 2, 9, 3)};
    // Records 0 and 2 both fit Gsp 3 from 1 to 2, and the lower index is returned.
    EXPECT_EQ(list.gibtEsEinUebergangsprogramm(3, 1, 2), 0);
    EXPECT_EQ(list.gibtEsEinUebergangsprogramm(1, 3, 1), 1) << "the first argument is the GSP";
    // The change from 1 to 2 exists only with Gsp 3, so asking for Gsp 1 gives -1.
    EXPECT_EQ(list.gibtEsEinUebergangsprogramm(1, 1, 2), -1);

    // With three records -1 and 3 lie just outside the list, and erasing there must do nothing.
    list.erase(-1);
    list.erase(3);
    EXPECT_EQ(list.size(), 3);
    // The later records move up, so the one with program 8 goes from index 1 to 0; an index found
    // before an erase may no longer fit.
    list.erase(0);
    EXPECT_EQ(list.records.at(0).Uebergangsprogramm, 8);

    ZuordnungUebergangsProgData grown;
    // Indexing alone creates the records up to that index, here six. Empty ones do not count as a
    // change, but a single non-zero field does.
    grown[5];
    EXPECT_EQ(grown.size(), 6);
    EXPECT_FALSE(grown.changed());
    grown[2].Gsp = 1;
    EXPECT_TRUE(grown.changed());
}

TEST(TransitionRecords, StreamSizesAndCounts)
{
    DBZuordnungUebergangsProgData assignments;
    EXPECT_EQ(saved(assignments), QByteArray(Bytes().i32(1).i32(0)));
    assignments.m_data[1].Von = 4;
    assignments.m_data[1].sortId = 9;
    // Each assignment takes 16 bytes for its four numbers. The first 16 are zero because writing
    // to index 1 also created record 0.
    EXPECT_EQ(saved(assignments), QByteArray(Bytes().i32(1).i32(2).zeros(16).i32(4).i32(0).i32(0).i32(0)));
    const auto back = readBack<DBZuordnungUebergangsProgData>(saved(assignments));
    EXPECT_EQ(back.m_data.records.at(1).Von, 4);
    EXPECT_EQ(back.m_data.records.at(1).sortId, 0) << "the order number is not stored";

    DBEAPTYPData programs;
    EXPECT_FALSE(programs.changed());
    programs.m_data[0].Reserve[31][15] = 1;
    EXPECT_TRUE(programs.changed()) << "a byte in the reserve counts";
    programs.m_data[0].GruenV[4] = 12;
    const QByteArray bytes = saved(programs);
    // 8 bytes of version and count, then 3588 for the one program.
    EXPECT_EQ(bytes.size(), 8 + 3588);
    EXPECT_EQ(bytes.right(4), QByteArray(Bytes().i32(1)));
    UebergangsprogrammeData out;
    readBack<DBEAPTYPData>(bytes).LoadData(&out);
    ASSERT_EQ(out.size(), 1);
    // Comparing the raw memory also covers the reserve, which a comparison of named fields could
    // miss.
    EXPECT_EQ(std::memcmp(&out.records[0], &programs.m_data.records[0], sizeof(EAP_TYP)), 0);

    expectRefused<DBZuordnungUebergangsProgData>(2, 1, "DBZuordnungUebergangsProgData");
    expectRefused<DBEAPTYPData>(2, 1, "DBEAPTYPData");
    // the lists are sized by the count before any record is read
    for (const QByteArray& damaged :
         {QByteArray(Bytes().i32(1).i32(-1)), QByteArray(Bytes().i32(1).i32(0x10000000).zeros(16))}) {
        // One count is negative, the other is 268435456, which would ask for 4 GiB of assignments
        // while only 16 bytes follow. Each record type gets its own stream because loading moves
        // the position.
        InStream a(damaged);
        DBZuordnungUebergangsProgData x;
        EXPECT_THROW(x.LoadData(a.dev()), EDamagedStream);
        InStream b(damaged);
        DBEAPTYPData y;
        EXPECT_THROW(y.LoadData(b.dev()), EDamagedStream);
    }
    // Version 0 has not even a count, and the list stays empty.
    EXPECT_EQ(readBack<DBEAPTYPData>(Bytes().i32(0)).m_data.size(), 0);
}
