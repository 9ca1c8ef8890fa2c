/*
 * Exercises Database as a whole: storing working data section by section, writing the stream,
 * reading it and copying the sections out again. One table, sectionCases, gives for each section
 * its bytes, a way to store it and two probes, for a marker value and for the cleared state.
 * Several tests walk that table, and streamForVersion joins its bytes into the stream of a chosen
 * version, so a new section needs an entry at its place in stream order. The DatabaseSet fixture
 * resets the data-set globals before each test.
 */
#include "DataSetFixture.h"
#include "support/ScriptedMessageBoxes.h"
#include "StreamBytes.h"

#include "common/IShowLoadSaveProgressForm.h"
#include "model/Database.h"
#include "model/ERechnenZwischenzeitWegData.h"
#include "model/IntergreenCalcRecords.h"
#include "model/SignalgeberausstattungData.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <functional>

using kvtest::Bytes;
using kvtest::InStream;
using kvtest::saved;

namespace {

// Stands in for the progress window and counts the steps reported, so a test can tell how often a
// read or write advances it.
class CountingProgress : public IShowLoadSaveProgressForm {
public:
    void ShowLoadSaveProgressStep() override { ++steps; }
    int steps = 0;
};

// Writing also clears the changed flags of the database, so a test that cares about getChanged has
// to ask before calling this.
QByteArray streamOf(Database& db)
{
    return saved(db);
}

// Does not report how far the read came; tests that check the position build their own InStream.
void load(Database& db, const QByteArray& bytes)
{
    InStream in(bytes);
    db.LoadData(in.dev());
}

// The map of the intergreen calculation with one unnamed row for each pair given.
std::unique_ptr<ERechnenZwischenzeitWegDataVectorMap> mapWithRows(std::initializer_list<std::pair<int, int>> pairs)
{
    auto map = std::make_unique<ERechnenZwischenzeitWegDataVectorMap>();
    for (const auto& [von, nach] : pairs) {
        // rows has to be a reference into the map, because the row is built with the address of
        // the very list it is then moved into.
        auto& rows = map->add(von, nach);
        rows.append(std::make_unique<ERechnenZwischenzeitWegData>(&rows));
    }
    return map;
}

// Calling this again with the same pair adds a second row to that pair's list, in call order. The
// returned reference lets the caller set further fields, such as m_Ev, on the row now owned by the
// map.
ERechnenZwischenzeitWegData& addRow(ERechnenZwischenzeitWegDataVectorMap& map, int von, int nach, float uWeg,
                                    const QString& lane = QString())
{
    auto& rows = map.add(von, nach);
    auto row = std::make_unique<ERechnenZwischenzeitWegData>(&rows);
    row->m_UWeg = uWeg;
    row->setSpurkennungR(lane);
    // Taken before the move, since row is null afterwards; the row object itself stays where it
    // is, so the reference remains good.
    auto& ref = *row;
    rows.append(std::move(row));
    return ref;
}

// One section of the stream as an older or the current program writes it, with a marker
// value that tells whether a read took it.
struct SectionCase {
    const char* name;
    // The first stream version that contains the section. Sections may share a gate, as the two
    // parameter lists do with 6.
    int gate;
    // The section alone, without the leading stream version.
    std::function<QByteArray()> bytes;
    // Puts the marker into the database through SaveData, the way an editor would, and not through
    // a stream.
    std::function<void(Database&)> store;
    std::function<bool(Database&)> hasMarker;
    // Not simply the opposite of hasMarker: it tests for the exact state a section has when
    // nothing was read for it, which for the flag matrices is a full 32-row matrix and not an
    // empty one.
    std::function<bool(Database&)> isCleared;
};

// Copies working data into its stream record and writes that record by itself. This gives the
// expected bytes of a section without going through Database, so the two can be compared.
template <typename Record, typename Working>
QByteArray recordBytes(const Working& working)
{
    // BoolVectorVectorData is constructed with a flag, the other records without arguments. The
    // choice is made at compile time, so just the branch that fits Record is instantiated.
    if constexpr (std::is_same_v<Record, BoolVectorVectorData>) {
        BoolVectorVectorData record(false);
        record.SaveData(&working);
        return saved(record);
    } else {
        Record record;
        record.SaveData(&working);
        return saved(record);
    }
}

// The type of the pointer selects the section. The parameter lists and the two extension points
// need a number besides the type, so their entries call LoadData themselves.
template <typename Working>
Working copiedOut(Database& db)
{
    Working w;
    db.LoadData(&w);
    return w;
}

// The row count is enough to tell the states apart: the marker matrix has 1 row, the cleared one
// 32.
template <typename Matrix>
int matrixRows(Database& db)
{
    Matrix m;
    db.LoadData(&m);
    return int(m.size());
}

// One group serves two sections: the name S1 travels with the equipment, the adjustment -1 with
// the supplements. The -1 differs from the 0 that is seen when the supplements are absent, so a
// skipped supplement section shows.
SignalgeberausstattungDataGruppeVector markerEquipment()
{
    SignalgeberausstattungDataGruppeVector v;
    v.emplace_back(0);
    v[0].Signalgeber[0].setBezeichnung(QStringLiteral("S1"));
    v[0].Signalgeber[0].setAnzahlMaskenAnpassung(-1);
    return v;
}

std::vector<SectionCase> sectionCases()
{
    // path and equipment are static because the lambdas below outlive this call inside the
    // returned table. They use both without capturing them, and one takes the address of a group.
    static const DBZwischenzeitWegData path = [] {
        DBZwischenzeitWegData p;
        p.m_von = 1;
        p.m_nach = 2;
        p.m_SpurkennungR = QStringLiteral("R1");
        return p;
    }();
    static const SignalgeberausstattungDataGruppeVector equipment = markerEquipment();
    // A matrix of one row and one flag, far smaller than the 32 by 12 cleared form, so its size
    // alone marks it as stored.
    const auto oneFlag = [](bool value) {
        BoolVectorVector m;
        m[0][0] = value;
        return m;
    };
    const auto options = [] {
        OptionenParameterlistenData o;
        o.SetAktion(atAllrot, 1, aParameterliste1);
        return o;
    };
    const auto pwd = [] {
        PwDErweitertData d;
        d.GrundstellungMinZeit = 10;
        return d;
    };
    const auto suppression = [] {
        AnforderungUnterdrueckenData d;
        d.Sperrzeit[0] = 16;
        return d;
    };
    const auto assignments = [] {
        ZuordnungUebergangsProgData d;
        d[0].Von = 17;
        return d;
    };
    const auto programs = [] {
        UebergangsprogrammeData d;
        d[0].Dauer = 18;
        return d;
    };
    // Copying out paths fills only pairs the map already holds. The probes therefore start from a
    // map with an unnamed row for 1, 2; an empty map would come back empty whatever the database
    // held.
    const auto pairMap = [] { return mapWithRows({{1, 2}}); };

    // The order of the entries is the order of the sections in the stream. streamForVersion joins
    // them as they stand here, so a misplaced entry breaks the byte comparison and the versioned
    // reads.
    return {
        {"intergreen paths", 1,
         [] {
             DBZwischenzeitWegData p = path;
             // The section is a count followed by that many records, here one.
             return QByteArray(Bytes().i32(1).raw(saved(p)));
         },
         [](Database& db) {
             auto map = std::make_unique<ERechnenZwischenzeitWegDataVectorMap>();
             // The pair, the lane and the distance 0 have to give the same record as path, since
             // the stored form is compared byte for byte with it.
             addRow(*map, 1, 2, 0, QStringLiteral("R1"));
             db.SaveData(map.get());
         },
         [pairMap](Database& db) {
             auto map = pairMap();
             db.LoadData(map.get());
             return (*map->find(1, 2))[0]->m_SpurkennungR == u"R1";
         },
         [pairMap](Database& db) {
             auto map = pairMap();
             db.LoadData(map.get());
             // The row exists either way, so the probe asks whether its lane is still marked as
             // not set.
             return (*map->find(1, 2))[0]->m_SpurkennungNochNichtGesetzt;
         }},
        {"signal-head equipment", 2,
         [] {
             DBSignalgeberausstattungDataGruppe g(&equipment[0]);
             return QByteArray(Bytes().i32(1).raw(saved(g)));
         },
         [](Database& db) { db.SaveData(&equipment); },
         [](Database& db) {
             const auto v = copiedOut<SignalgeberausstattungDataGruppeVector>(db);
             return v.size() == 1 && v[0].Signalgeber[0].m_Bezeichnung == u"S1";
         },
         [](Database& db) { return !db.SignalgeberausstattungDatenVorhanden(); }},
        {"equipment supplements", 3,
         [] {
             QBuffer b;
             b.open(QIODevice::WriteOnly);
             // The supplements carry no count of their own: they are written per group, and the
             // number of groups comes from the equipment section before them. An empty database
             // therefore writes nothing here.
             DBSignalgeberausstattungDataGruppe(&equipment[0]).SavePatchDataVersion2(b);
             return b.data();
         },
         [](Database&) {},
         [](Database& db) {
             const auto v = copiedOut<SignalgeberausstattungDataGruppeVector>(db);
             return v.size() == 1 && v[0].Signalgeber[0].m_AnzahlMaskenAnpassung == -1;
         },
         [](Database& db) {
             // Two states count as cleared: no groups at all, as after reading version 1, or a
             // group with adjustment 0, as after version 2, which has the equipment but not the
             // supplements.
             const auto v = copiedOut<SignalgeberausstattungDataGruppeVector>(db);
             return v.empty() || v[0].Signalgeber[0].m_AnzahlMaskenAnpassung == 0;
         }},
        {"linked demands cleared at green", 4,
         [oneFlag] { return recordBytes<BoolVectorVectorData>(oneFlag(false)); },
         [oneFlag](Database& db) {
             AnfBeiGruenLoeschenDataVector m;
             // The base part is assigned so that the small matrix replaces the whole content,
             // while the derived type still selects the right SaveData overload.
             static_cast<BoolVectorVector&>(m) = oneFlag(false);
             db.SaveData(&m);
         },
         [](Database& db) { return matrixRows<AnfBeiGruenLoeschenDataVector>(db) == 1; },
         [](Database& db) {
             // This matrix clears to true, unlike the other flag matrices, which is why its marker
             // flag is false. Looking at row 31 also shows that the fill reaches the last row.
             const auto m = copiedOut<AnfBeiGruenLoeschenDataVector>(db);
             return m.size() == 32 && m.at(31) == BoolVector(12, true);
         }},
        {"parameter list names", 5,
         [] { return recordBytes<DBParameterlisteBezeichnungenData>(SaveStringVector{"P1"}); },
         [](Database& db) {
             const SaveStringVector names{"P1"};
             db.SaveData(&names);
         },
         [](Database& db) { return copiedOut<SaveStringVector>(db) == SaveStringVector{"P1"}; },
         [](Database& db) { return copiedOut<SaveStringVector>(db).empty(); }},
        {"parameter list 1", 6, [] { return recordBytes<DBIntIntVectorData>(IntIntVector{{1}}); },
         [](Database& db) {
             const IntIntVector v{{1}};
             db.SaveData(1, &v);
         },
         [](Database& db) {
             IntIntVector v;
             db.LoadData(1, &v);
             return v == IntIntVector{{1}};
         },
         [](Database& db) {
             // Starts with a 5 in it, so an empty result proves that LoadData overwrote the
             // target.
             IntIntVector v{{5}};
             db.LoadData(1, &v);
             return v.size() == 0;
         }},
        {"parameter list 2", 6, [] { return recordBytes<DBIntIntVectorData>(IntIntVector{{2}}); },
         [](Database& db) {
             // The value differs from list 1, so mixing up the two ids would be noticed.
             const IntIntVector v{{2}};
             db.SaveData(2, &v);
         },
         [](Database& db) {
             IntIntVector v;
             db.LoadData(2, &v);
             return v == IntIntVector{{2}};
         },
         [](Database& db) {
             IntIntVector v{{5}};
             db.LoadData(2, &v);
             return v.size() == 0;
         }},
        {"parameter list options", 7, [options] { return recordBytes<DBOptionenParameterlistenData>(options()); },
         [options](Database& db) {
             const auto o = options();
             db.SaveData(&o);
         },
         [](Database& db) { return copiedOut<OptionenParameterlistenData>(db).GetAktion(atAllrot, 1) == aParameterliste1; },
         [](Database& db) { return !copiedOut<OptionenParameterlistenData>(db).changed(); }},
        {"program change on demand", 8,
         [] {
             ProgrammwechselAufAnforderungData d;
             d.clear();
             d.Anforderungssperre = 8;
             return recordBytes<DBProgrammwechselAufAnforderungData>(d);
         },
         [](Database& db) {
             ProgrammwechselAufAnforderungData d;
             d.clear();
             d.Anforderungssperre = 8;
             db.SaveData(&d);
         },
         [](Database& db) { return copiedOut<ProgrammwechselAufAnforderungData>(db).Anforderungssperre == 8; },
         [](Database& db) {
             const auto d = copiedOut<ProgrammwechselAufAnforderungData>(db);
             return d.Anforderungssperre == 0 && d.AbmeldungNachZeit.size() == 0;
         }},
        {"all-red priority", 9,
         [] {
             EAllRotVorrangschaltungData d;
             d.Anforderungssperre = {9};
             return recordBytes<DBEAllRotVorrangschaltungData>(d);
         },
         [](Database& db) {
             EAllRotVorrangschaltungData d;
             d.Anforderungssperre = {9};
             db.SaveData(&d);
         },
         [](Database& db) { return copiedOut<EAllRotVorrangschaltungData>(db).Anforderungssperre == IntVector{9}; },
         [](Database& db) { return copiedOut<EAllRotVorrangschaltungData>(db).Anforderungssperre.size() == 0; }},
        {"extended program change", 10, [pwd] { return recordBytes<DBPwDErweitertData>(pwd()); },
         [pwd](Database& db) {
             const auto d = pwd();
             db.SaveData(&d);
         },
         [](Database& db) { return copiedOut<PwDErweitertData>(db).GrundstellungMinZeit == 10; },
         [](Database& db) { return !copiedOut<PwDErweitertData>(db).changed(); }},
        {"permanent demands", 11, [oneFlag] { return recordBytes<BoolVectorVectorData>(oneFlag(true)); },
         [oneFlag](Database& db) {
             DaueranforderungenSetzenDataVector m;
             static_cast<BoolVectorVector&>(m) = oneFlag(true);
             db.SaveData(&m);
         },
         [](Database& db) { return matrixRows<DaueranforderungenSetzenDataVector>(db) == 1; },
         [](Database& db) { return copiedOut<DaueranforderungenSetzenDataVector>(db).at(0) == BoolVector(12, false); }},
        {"maximum green point 1", 11, [oneFlag] { return recordBytes<BoolVectorVectorData>(oneFlag(true)); },
         [oneFlag](Database& db) {
             // Both extension points use this type and the same gate; the second argument alone
             // decides which one is meant.
             MaxGruenSchaltenDehnpunktDataVector m;
             static_cast<BoolVectorVector&>(m) = oneFlag(true);
             db.SaveData(&m, 1);
         },
         [](Database& db) {
             MaxGruenSchaltenDehnpunktDataVector m;
             db.LoadData(&m, 1);
             return m.size() == 1;
         },
         [](Database& db) {
             MaxGruenSchaltenDehnpunktDataVector m;
             db.LoadData(&m, 1);
             return m.size() == 32 && m.at(0) == BoolVector(12, false);
         }},
        {"maximum green point 2", 11, [oneFlag] { return recordBytes<BoolVectorVectorData>(oneFlag(true)); },
         [oneFlag](Database& db) {
             MaxGruenSchaltenDehnpunktDataVector m;
             static_cast<BoolVectorVector&>(m) = oneFlag(true);
             db.SaveData(&m, 2);
         },
         [](Database& db) {
             MaxGruenSchaltenDehnpunktDataVector m;
             db.LoadData(&m, 2);
             return m.size() == 1;
         },
         [](Database& db) {
             MaxGruenSchaltenDehnpunktDataVector m;
             db.LoadData(&m, 2);
             return m.size() == 32;
         }},
        {"detector inputs", 11, [oneFlag] { return recordBytes<BoolVectorVectorData>(oneFlag(true)); },
         [oneFlag](Database& db) {
             MeldereingangSetzenDataVector m;
             static_cast<BoolVectorVector&>(m) = oneFlag(true);
             db.SaveData(&m);
         },
         [](Database& db) { return matrixRows<MeldereingangSetzenDataVector>(db) == 1; },
         [](Database& db) { return matrixRows<MeldereingangSetzenDataVector>(db) == 32; }},
        {"plant functions", 12,
         [] {
             AnlagenfunktionenData d;
             d.KeineBeschraenkung = true;
             return recordBytes<DBAnlagenfunktionenData>(d);
         },
         [](Database& db) {
             AnlagenfunktionenData d;
             d.KeineBeschraenkung = true;
             db.SaveData(&d);
         },
         [](Database& db) { return copiedOut<AnlagenfunktionenData>(db).changed(); },
         [](Database& db) { return !copiedOut<AnlagenfunktionenData>(db).changed(); }},
        {"demand suppression", 13, [suppression] { return recordBytes<DBAnforderungUnterdrueckenData>(suppression()); },
         [suppression](Database& db) {
             const auto d = suppression();
             db.SaveData(&d);
         },
         [](Database& db) { return copiedOut<AnforderungUnterdrueckenData>(db).Sperrzeit == IntVector{16}; },
         [](Database& db) { return !copiedOut<AnforderungUnterdrueckenData>(db).changed(); }},
        {"transition assignments", 14, [assignments] { return recordBytes<DBZuordnungUebergangsProgData>(assignments()); },
         [assignments](Database& db) {
             const auto d = assignments();
             db.SaveData(&d);
         },
         [](Database& db) { return copiedOut<ZuordnungUebergangsProgData>(db).size() == 1; },
         [](Database& db) { return copiedOut<ZuordnungUebergangsProgData>(db).size() == 0; }},
        {"transition programs", 15, [programs] { return recordBytes<DBEAPTYPData>(programs()); },
         [programs](Database& db) {
             const auto d = programs();
             db.SaveData(&d);
         },
         [](Database& db) {
             const auto d = copiedOut<UebergangsprogrammeData>(db);
             return d.size() == 1 && d.records[0].Dauer == 18;
         },
         [](Database& db) { return copiedOut<UebergangsprogrammeData>(db).size() == 0; }},
    };
}

// The stream an older (or this) program writes for the given version: each section from
// its gate on, the trailing block from version 16. Sections 1 and 2 carry a count 0 when
// their content is left out.
QByteArray streamForVersion(int version)
{
    // Version 6 gives the version number and seven sections: paths, equipment, supplements, the
    // matrix of gate 4, the names and both lists. Version 0 is the four version bytes alone.
    Bytes b;
    b.i32(version);
    for (const SectionCase& s : sectionCases()) {
        if (version >= s.gate)
            b.raw(s.bytes());
    }
    // The trailing block is its own version 1 followed by two zeros.
    if (version >= 16)
        b.i32(1).i32(0).i32(0);
    return b;
}

// SetUp of the base class runs defaultDataSet, which also removes a registered intergreen clearer,
// so each test begins without one.
class DatabaseSet : public kvtest::DataSetTest {
protected:
    // Runs through the stores in table order. The entry for the supplements does nothing, as the
    // equipment entry has already brought them along.
    void fillEverySection(Database& db)
    {
        for (const SectionCase& s : sectionCases())
            s.store(db);
    }
};

} // namespace

TEST_F(DatabaseSet, NewAndClearedDatabaseHoldsNothingChanged)
{
    // A null progress form is accepted; reading and writing then run without reporting steps.
    Database db(nullptr);
    EXPECT_FALSE(db.getChanged());
    EXPECT_FALSE(db.SignalgeberausstattungDatenVorhanden());
    EXPECT_EQ(db.version, 0);
    for (const SectionCase& s : sectionCases())
        EXPECT_TRUE(s.isCleared(db)) << s.name;

    fillEverySection(db);
    EXPECT_TRUE(db.getChanged());
    EXPECT_TRUE(db.SignalgeberausstattungDatenVorhanden());
    // Checked after a fill as well, since clearing has to restore the full cleared matrices and
    // not merely empty them.
    db.clear();
    EXPECT_FALSE(db.getChanged());
    for (const SectionCase& s : sectionCases())
        EXPECT_TRUE(s.isCleared(db)) << s.name;
}

TEST_F(DatabaseSet, StoringAnySectionMarksTheDatabaseChanged)
{
    for (const SectionCase& s : sectionCases()) {
        if (s.gate == 3)
            continue; // the supplements travel with the equipment
        // A fresh database for each section, so the changed flag can only come from that one
        // store.
        Database db(nullptr);
        s.store(db);
        EXPECT_TRUE(db.getChanged()) << s.name;
        EXPECT_TRUE(s.hasMarker(db)) << s.name;
    }
}

TEST_F(DatabaseSet, AnEmptyDatabaseWritesEveryRecordInItsClearedForm)
{
    CountingProgress progress;
    Database db(&progress);
    const QByteArray bytes = streamOf(db);
    // 12 version and counts, 396 x 5 flag matrices, 8 names, 12 x 2 number matrices, 196
    // options, 12 program change, 8 all-red, 58 extended program change, 5 plant function,
    // 28 suppression, 8 assignments, 8 transition programs, 12 trailing block
    EXPECT_EQ(bytes.size(), 12 + 5 * 396 + 8 + 24 + 196 + 12 + 8 + 58 + 5 + 28 + 8 + 8 + 12);
    // Stream version 16, no paths, no equipment groups, and then directly the leading 1 of the
    // first flag matrix, since the supplements take no bytes without groups.
    EXPECT_EQ(bytes.left(16), QByteArray(Bytes().i32(16).i32(0).i32(0).i32(1)));
    EXPECT_EQ(bytes.right(12), QByteArray(Bytes().i32(1).i32(0).i32(0)));
    EXPECT_EQ(progress.steps, 3);
}

TEST_F(DatabaseSet, TheWriterPutsEverySectionInStreamOrder)
{
    Database db(nullptr);
    fillEverySection(db);
    // The expected stream is joined from single records, so this checks what Database itself adds:
    // the version, the counts, the order and the trailing block.
    EXPECT_EQ(streamOf(db), streamForVersion(16));
    EXPECT_FALSE(db.getChanged()) << "writing clears every changed flag";
}

// Every stored version reads exactly the sections it has; the others are cleared, even when
// they held data before the read.
TEST_F(DatabaseSet, EachStoredVersionReadsExactlyItsSections)
{
    // Covers the empty stream body, the first sections one by one, gates shared by several
    // sections (6 and 11), the last section and the trailing block.
    for (int version : {0, 1, 2, 3, 6, 11, 15, 16}) {
        CountingProgress progress;
        Database db(&progress);
        // Filling first means that a section missing from the stream counts as cleared only if the
        // read itself cleared it.
        fillEverySection(db);
        const QByteArray bytes = streamForVersion(version);
        InStream in(bytes);
        db.LoadData(in.dev());
        // Nothing may be left over: a section read too far or not far enough shifts all that
        // follow it.
        EXPECT_TRUE(in.atEnd()) << version;
        EXPECT_EQ(db.version, version);
        // The fill had set the changed flags, so the read has to reset them, including those of
        // sections it did not find.
        EXPECT_FALSE(db.getChanged()) << version;
        EXPECT_EQ(progress.steps, 2) << version;
        for (const SectionCase& s : sectionCases()) {
            if (version >= s.gate) {
                EXPECT_TRUE(s.hasMarker(db)) << "version " << version << ": " << s.name << " not read";
            } else {
                EXPECT_TRUE(s.isCleared(db)) << "version " << version << ": " << s.name << " not cleared";
            }
        }
    }

    Database db(nullptr);
    fillEverySection(db);
    // With no bytes at all the version reads as 0, so this must end like a stream of version 0:
    // everything cleared, no exception.
    load(db, QByteArray());
    for (const SectionCase& s : sectionCases())
        EXPECT_TRUE(s.isCleared(db)) << "nothing at all: " << s.name;
}

TEST_F(DatabaseSet, ANewerStreamVersionIsReportedAndReadAsSixteen)
{
    QByteArray bytes = streamForVersion(16);
    // Changes the lowest byte of the version, turning 16 into 17; the other three bytes are zero.
    bytes[0] = 17;
    bytes += QByteArray("appended by a newer program");
    // Has to exist before the load, which puts up the message while it reads.
    kvtest::ScriptedMessageBoxes boxes;
    boxes.expectText(QString::fromUtf8("Daten wurden durch eine neuere Version erstellt, zusätzliche Daten werden "
                                       "verloren gehen.\r\n(geladene Version: 17 erwartete Version: 16)"),
                     1);
    Database db(nullptr);
    InStream in(bytes);
    db.LoadData(in.dev());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Daten Laden"));
    EXPECT_EQ(boxes.shown()[0].flags, 16);
    // The version found in the stream is kept, although the content is read by the rules of 16.
    EXPECT_EQ(db.version, 17);
    // The read stops where a version 16 stream ends, so the appended text is left unread and does
    // no harm.
    EXPECT_EQ(in.pos(), streamForVersion(16).size());
    for (const SectionCase& s : sectionCases())
        EXPECT_TRUE(s.hasMarker(db)) << s.name;
}

TEST_F(DatabaseSet, TrailingBlockVersions)
{
    // No section has a gate above 15, so this holds every section, and the tests can put their own
    // version and trailing block around it. The first four bytes, the old version, are cut off.
    const QByteArray body = streamForVersion(15).mid(4);
    {
        Database db(nullptr);
        InStream in(Bytes().i32(16).raw(body).i32(2).i32(0).i32(0));
        try {
            db.LoadData(in.dev());
            FAIL() << "a trailing block of version 2 was read";
        } catch (const EWrongVersion& e) {
            EXPECT_EQ(e.m_currentVersion, 2);
            EXPECT_EQ(e.m_maxVersion, 1);
            EXPECT_EQ(e.m_className, QStringLiteral("Database"));
        }
    }
    Database db(nullptr);
    // The two fives would be the numbers of a version 1 block. With block version 0 they are not
    // part of it, so the read ends 8 bytes before the end.
    const QByteArray withBlock0 = Bytes().i32(16).raw(body).i32(0).i32(5).i32(5);
    InStream in(withBlock0);
    db.LoadData(in.dev());
    EXPECT_EQ(in.pos(), withBlock0.size() - 8) << "block version 0 is the four bytes alone";
}

TEST_F(DatabaseSet, ARefusedRecordLeavesTheLaterSectionsAsTheyWere)
{
    Database empty(nullptr);
    // 440 bytes: version and two counts, the first flag matrix, the names and both parameter
    // lists. The next thing read is the version of the options record, which is set to 3 below and
    // refused.
    const QByteArray upToOptions = streamOf(empty).left(12 + 396 + 8 + 24);
    Database db(nullptr);
    fillEverySection(db);
    InStream in(Bytes().raw(upToOptions).i32(3).zeros(64));
    EXPECT_THROW(db.LoadData(in.dev()), EWrongVersion);
    // Only the four bytes of the refused version were read, so the position is 444 and the 64
    // zeros are untouched.
    EXPECT_EQ(in.pos(), upToOptions.size() + 4);
    // A failed read is not rolled back: sections before the refusal already hold the new state,
    // later ones still the old. The options, gate 7, are the record that failed, and nothing is
    // claimed about them. A caller that catches the exception must not take the database for
    // either the old or the new one.
    for (const SectionCase& s : sectionCases()) {
        if (s.gate <= 6) {
            EXPECT_TRUE(s.isCleared(db)) << s.name << " was read before the refusal";
        } else if (s.gate > 7) {
            EXPECT_TRUE(s.hasMarker(db)) << s.name << " after the refusal was touched";
        }
    }
}

TEST_F(DatabaseSet, DamagedCountsFailTheRead)
{
    // A negative path count, 1000 paths in 100 bytes, and, behind an empty path section, a group
    // count far beyond the 40 bytes that follow.
    const QByteArray rows[] = {
        Bytes().i32(1).i32(-1),
        Bytes().i32(1).i32(1000).zeros(100),
        Bytes().i32(2).i32(0).i32(0x40000000).zeros(40),
    };
    for (const QByteArray& bytes : rows) {
        Database db(nullptr);
        InStream in(bytes);
        EXPECT_THROW(db.LoadData(in.dev()), EDamagedStream) << kvtest::hex(bytes).constData();
    }
}

TEST_F(DatabaseSet, EquipmentWithoutSupplementsHasNoAdjustmentUntilSavedAgain)
{
    Database db(nullptr);
    // The equipment was built with adjustment -1, but version 2 ends before the supplements, so
    // the value is not in the stream.
    load(db, streamForVersion(2));
    auto v = copiedOut<SignalgeberausstattungDataGruppeVector>(db);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].Signalgeber[0].m_AnzahlMaskenAnpassung, 0);
    EXPECT_FALSE(v[0].getModified()) << "copied-out groups are not modified";
    v[0].Signalgeber[0].setAnzahlMaskenAnpassung(2);
    db.SaveData(&v);

    Database again(nullptr);
    // Saving writes the current version, supplements included, so the 2 survives the round trip
    // that a version 2 stream could not give it.
    load(again, streamOf(db));
    EXPECT_EQ(copiedOut<SignalgeberausstattungDataGruppeVector>(again)[0].Signalgeber[0].m_AnzahlMaskenAnpassung, 2);
}

TEST_F(DatabaseSet, StoringPathsMarksOnlyRealChanges)
{
    auto paths = std::make_unique<ERechnenZwischenzeitWegDataVectorMap>();
    addRow(*paths, 1, 2, 10, QStringLiteral("a"));
    addRow(*paths, 1, 2, 11, QStringLiteral("b"));
    addRow(*paths, 3, 1, 12);
    Database source(nullptr);
    // Saved once through a source database so that each row below can start from a loaded one,
    // whose changed flag is down.
    source.SaveData(paths.get());
    const QByteArray stored = streamOf(source);

    // Paths are compared as a set: neither the order of the pairs nor that of the rows within a
    // pair counts. A distance going from 12 to 12.5 does, and so does a lane differing only in
    // case. Clearing the rows of 3, 1 counts as removing the path, although the pair itself stays
    // in the map.
    const struct {
        const char* name;
        std::function<void(ERechnenZwischenzeitWegDataVectorMap&)> edit;
        bool changed;
    } rows[] = {
        {"unchanged", [](auto&) {}, false},
        {"reordered",
         [](auto& map) {
             map.clear();
             addRow(map, 3, 1, 12);
             addRow(map, 1, 2, 11, QStringLiteral("b"));
             addRow(map, 1, 2, 10, QStringLiteral("a"));
         },
         false},
        {"one distance changed", [](auto& map) { (*map.find(3, 1))[0]->m_UWeg = 12.5f; }, true},
        {"one lane renamed", [](auto& map) { (*map.find(1, 2))[1]->m_SpurkennungR = QStringLiteral("B"); }, true},
        {"one path removed", [](auto& map) { map.find(3, 1)->clear(); }, true},
        {"one path added", [](auto& map) { addRow(map, 4, 4, 1); }, true},
    };
    for (const auto& r : rows) {
        Database db(nullptr);
        load(db, stored);
        auto map = std::make_unique<ERechnenZwischenzeitWegDataVectorMap>();
        addRow(*map, 1, 2, 10, QStringLiteral("a"));
        addRow(*map, 1, 2, 11, QStringLiteral("b"));
        addRow(*map, 3, 1, 12);
        r.edit(*map);
        db.SaveData(map.get());
        EXPECT_EQ(db.getChanged(), r.changed) << r.name;
        // a change stays recorded when the same paths are stored once more
        db.SaveData(map.get());
        // After the first store the database already holds the edited paths, so the second
        // comparison finds no difference. The flag must stay up all the same, or a change would be
        // lost before it was written.
        EXPECT_EQ(db.getChanged(), r.changed) << r.name << ", stored twice";
    }
}

TEST_F(DatabaseSet, CopyOutOfPathsNamesTheExistingRowFirst)
{
    auto paths = std::make_unique<ERechnenZwischenzeitWegDataVectorMap>();
    addRow(*paths, 1, 2, 10, QStringLiteral("a")).m_Ev = 30;
    addRow(*paths, 1, 2, 11, QStringLiteral("b"));
    addRow(*paths, 5, 6, 12, QStringLiteral("c"));
    Database db(nullptr);
    db.SaveData(paths.get());

    // The target knows only 1, 2 and has one row there, against two stored paths for that pair and
    // one for 5, 6.
    auto target = mapWithRows({{1, 2}});
    (*target->find(1, 2))[0]->m_UWeg = 99;
    db.LoadData(target.get());
    const auto& rows = *target->find(1, 2);
    ASSERT_EQ(rows.size(), 2);
    // The first stored path gives its lane to the row already there and nothing else: the distance
    // stays 99, not 10, and m_Ev stays 0, not 30. The second path has no row to name and is
    // appended whole, with its distance 11.
    EXPECT_EQ(rows[0]->m_SpurkennungR, QStringLiteral("a"));
    EXPECT_EQ(rows[0]->m_UWeg, 99.0f) << "the first path only names the lanes";
    EXPECT_EQ(rows[0]->m_Ev, 0.0f);
    EXPECT_EQ(rows[1]->m_SpurkennungR, QStringLiteral("b"));
    EXPECT_EQ(rows[1]->m_UWeg, 11.0f);
    EXPECT_EQ(target->size(), 1) << "a pair the map lacks is skipped";
}

TEST_F(DatabaseSet, ParameterListIdsAndExtensionPoints)
{
    Database db(nullptr);
    // Only 1 and 2 are valid list ids. Others throw on storing and on copying out, before the
    // target or the changed flag is touched.
    const IntIntVector list{{4}};
    try {
        db.SaveData(3, &list);
        FAIL() << "id 3 was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("not supported id"));
    }
    IntIntVector untouched{{7}};
    EXPECT_THROW(db.LoadData(0, &untouched), Exception);
    EXPECT_EQ(untouched, IntIntVector{{7}});
    EXPECT_FALSE(db.getChanged());

    MaxGruenSchaltenDehnpunktDataVector point2;
    point2[0][0] = true;
    db.SaveData(&point2, 2);
    MaxGruenSchaltenDehnpunktDataVector out;
    // Extension points are more lenient than list ids: 0 does not throw but reads point 2, seen by
    // the single row stored there.
    db.LoadData(&out, 0);
    EXPECT_EQ(out.size(), 1u) << "any point other than 1 is point 2";
    // Reuses the one-row matrix, so 32 rows show that point 1 is still cleared and that the copy
    // replaces old content.
    db.LoadData(&out, 1);
    EXPECT_EQ(out.size(), 32u);
}

TEST_F(DatabaseSet, IntergreenDistanceDefaultsClearOnlyThePaths)
{
    {
        Database db(nullptr);
        fillEverySection(db);
        // Gets no database passed in. It reaches the paths through the clearer, which setup had
        // removed, so it is the living Database that provides it.
        DefRe_Erg();
        for (const SectionCase& s : sectionCases()) {
            if (s.gate == 1) {
                EXPECT_TRUE(s.isCleared(db)) << s.name;
            } else {
                EXPECT_TRUE(s.hasMarker(db)) << s.name;
            }
        }
    }
    // The destructor has to take the clearer back; a later DefRe_Erg, such as the one in
    // defaultDataSet, would otherwise call into an object that no longer exists.
    EXPECT_FALSE(HasIntergreenDistanceClearer()) << "a destroyed database is not cleared any more";
}

// The editors' blocks as an editor stores them after merely showing them, grown with defaults,
// leave the database unchanged and its bytes as they were; one value set counts.
TEST_F(DatabaseSet, StoringWhatASectionHoldsByValueChangesNothing)
{
    struct Block {
        const char* name;
        // Copies the block out, writes to a high index and stores it again. With wert false the
        // vectors merely grow by default values; with true one entry gets a real value.
        std::function<void(Database&, bool wert)> store;
    };
    const Block blocks[] = {
        {"demand suppression",
         [](Database& db, bool wert) {
             AnforderungUnterdrueckenData d;
             db.LoadData(&d);
             d.FunktionAktivieren[11][23] = wert;
             // On the empty vector of a new database this creates 12 entries of 0. The database
             // has to treat them as equal to none, or just opening an editor would count as a
             // change.
             d.Sperrzeit[11] = 0;
             d.FunktionDeaktivierenInUmlaufsekunde[11] = 0;
             db.SaveData(&d);
         }},
        {"program change on demand",
         [](Database& db, bool wert) {
             ProgrammwechselAufAnforderungData d;
             db.LoadData(&d);
             d.AbmeldungNachZeit[11] = wert ? 3 : 0;
             db.SaveData(&d);
         }},
        {"extended program change",
         [](Database& db, bool wert) {
             PwDErweitertData d;
             db.LoadData(&d);
             d.VorrangKanal[7] = false;
             d.KanalAbmeldenInSekunde[7] = wert ? 5 : 0;
             db.SaveData(&d);
         }},
        {"all-red demand lock",
         [](Database& db, bool wert) {
             EAllRotVorrangschaltungData d;
             db.LoadData(&d);
             d.Anforderungssperre[11] = wert ? 1 : 0;
             db.SaveData(&d);
         }},
        {"parameter list names",
         [](Database& db, bool wert) {
             SaveStringVector d;
             db.LoadData(&d);
             // Grows the list to 16 names, all of them empty when wert is false.
             d[15] = wert ? QStringLiteral("P16") : QString();
             db.SaveData(&d);
         }},
        {"extension time list 1",
         [](Database& db, bool wert) {
             IntIntVector d;
             db.LoadData(1, &d);
             // Grows all 32 rows to 18 entries of 0, and then only the last entry of the last row
             // takes the value that counts.
             for (int g = 0; g < 32; ++g)
                 d[g][17] = 0;
             d[31][17] = wert ? 9 : 0;
             db.SaveData(1, &d);
         }},
        {"parameter list options",
         [](Database& db, bool wert) {
             OptionenParameterlistenData d;
             db.LoadData(&d);
             d.BetriebsartVector[9] = wert;
             db.SaveData(&d);
         }},
    };
    const auto bytes = [](Database& db) {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        db.SaveData(b);
        return b.data();
    };
    Database leer(nullptr);
    // The bytes of an untouched database. Comparing with them catches grown vectors that were kept
    // although no change was flagged.
    const QByteArray vorher = bytes(leer);
    for (const Block& block : blocks) {
        SCOPED_TRACE(block.name);
        Database db(nullptr);
        block.store(db, false);
        EXPECT_FALSE(db.getChanged());
        // Writing clears the changed flags, so the flag is checked before this, and the flag seen
        // after the next store can only come from that store.
        EXPECT_EQ(bytes(db), vorher);
        block.store(db, true);
        EXPECT_TRUE(db.getChanged()) << "a value set is a change";
    }
}
