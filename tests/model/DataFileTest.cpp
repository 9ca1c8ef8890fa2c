#include "support/Bytes.h"
#include "StreamBytes.h"
#include "DataSetFixture.h"
#include "TestDataSetHost.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "model/ControllerTypes.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/Database.h"
#include "model/DBSignalgeberausstattungData.h"
#include "model/PwDErweitertData.h"
#include "model/SignalgeberausstattungData.h"
#include "plan/PlanAutomatik.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedMessages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

using kvtest::readAll;

struct Place {
    const char* name;
    qint64 offset;
    qint64 size;
    void* live;
};

// Where each record of the data set sits in a file, as the format fixes it.
const std::vector<Place>& filePlaces()
{
    static const std::vector<Place> places = {
        {"AD", 80, 36376, &AD},
        {"PD", 36456, 99264, &PD},
        {"EP_S", 135720, 3600, &EP_S},
        {"AP1_S", 139320, 3600, &AP1_S},
        {"AP2_S", 142920, 3600, &AP2_S},
        {"EP_P", 146520, 43056, &EP_P},
        {"AP1_P", 189576, 43056, &AP1_P},
        {"AP2_P", 232632, 43056, &AP2_P},
        {"SCHALT", 275688, 7840, &SCHALT},
        {"ZWI", 283528, 49152, &ZWI},
        {"GRV", 332680, 49152, &GRV},
        {"VTR_KOEPFE", 381832, 96, &VTR_KOEPFE},
        {"MEL_VOR", 381928, 384, &MEL_VOR},
        {"MW", 382312, 13824, &MW},
        {"SigGrpStamm", 396136, 2688, &SigGrpStamm},
        {"PWD", 398824, 4960, &PWD},
        {"RANGIER", 403784, 768, &RANGIER},
        {"UEBERWACHUNGEN", 404552, 32640, &UEBERWACHUNGEN},
        {"DVB", 437192, 49296, &DVB},
        {"PROGBEZ", 486488, 384, &PROGBEZ},
        {"Zu12", 486872, 48, &Zu12},
        {"PWVTR_DAT", 486920, 92, &PWVTR_DAT},
        {"ZB", 487012, 37024, &ZB},
        {"Wegstrecken", 614148, 36864, &Wegstrecken},
        {"GRMAX", 651012, 1536, &GRMAX},
        {"PHA_AUT", 652548, 49152, &PHA_AUT},
        {"RotUeber", 701700, 576, &RotUeber},
        {"AGD", 702276, 1012, &AGD},
        {"BPARMS", 703288, 1200, &BPARMS},
        {"SMS_DATEN", 704488, 1345, &SMS_DATEN},
        {"SCH_ERW", 705833, 5988, &SCH_ERW},
        {"ANF_LOE", 711821, 384, &ANF_LOE},
        {"ALLVOR", 712205, 48576, &ALLVOR},
    };
    return places;
}

constexpr qint64 kRemovedOffset = 524036;
constexpr qint64 kRemovedSize = 90112;
const QByteArray kHeader = QByteArray("Version 3.31Mar 22 2026 (build:1873)") + QByteArray(44, '.');

QByteArray bytesOf(const void* p, qint64 size)
{
    return QByteArray(static_cast<const char*>(p), size);
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

void putInt(QByteArray& bytes, qint64 offset, int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

class DataFile : public kvtest::DataSetTest {
protected:
    void SetUp() override
    {
        kvtest::DataSetTest::SetUp();
        host = std::make_unique<kvtest::TestDataSetHost>();
        DefAlles();
        RecordImage::zero(Vorspann);
        DataSetOrigin::setDirDaten({});
        ASSERT_TRUE(dir.isValid());
        host->sitePlan.calls.clear();
    }

    // The database's stream; its changed flags and the step count are left as they were.
    QByteArray databaseStream()
    {
        const Database::ChangedFlags flags = host->db.changedFlags();
        const int steps = host->stepsReceived;
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        host->db.SaveData(out);
        host->db.setChangedFlags(flags);
        host->stepsReceived = steps;
        return bytes;
    }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Values away from the defaults in fixed records, the appended ones included, and in the
    // database; all of them pass the load checks.
    void setMarkers()
    {
        AGD.KSLVersion = 12;
        AD.standort1[0] = 'X';
        PD[0].umlaufzeit = 90;
        ZWI[2][3][4] = 5;
        BPARMS[0].q1 = 321;
        SMS_DATEN.standort[0] = 'S';
        SCH_ERW.WoPlan[0] = 3;
        ANF_LOE[0][0] = 1;
        ALLVOR[0].SprungInSek = 7;
        setDatabaseMarker(10);
    }

    void setDatabaseMarker(int value)
    {
        PwDErweitertData d;
        d.GrundstellungMinZeit = value;
        host->db.SaveData(&d);
    }

    int databaseMarker()
    {
        PwDErweitertData d;
        host->db.LoadData(&d);
        return d.GrundstellungMinZeit;
    }

    // Every live record, the reference copy of the group master data, the header and the
    // database with its flags, as bytes: equal bytes, unchanged data set.
    QByteArray liveState()
    {
        QByteArray state = bytesOf(Vorspann, sizeof Vorspann) + bytesOf(SigGrpStM, sizeof SigGrpStM);
        for (const Place& p : filePlaces())
            state += bytesOf(p.live, p.size);
        state += databaseStream();
        for (bool changed : host->db.changedFlags())
            state += changed ? '1' : '0';
        return state;
    }

    // A file of the marked data set; the live set is back at its defaults afterwards.
    QByteArray markedFile(const QString& file)
    {
        setMarkers();
        EXPECT_TRUE(AllesSpeichern(file));
        const QByteArray bytes = readAll(file);
        DefAlles();
        DataSetOrigin::setDirDaten({});
        host->sitePlan.calls.clear();
        host->console.clear();
        host->stepsReceived = 0;
        return bytes;
    }

    // A file the loader refuses as damaged: the data set, the file name and the site plan
    // stay as they were, and no progress panel is left showing.
    void expectRefusedAsDamaged(const QByteArray& bytes)
    {
        DefAlles();
        setPreviousSet();
        host->sitePlan.calls.clear();
        const QByteArray before = liveState();
        writeAll(path("bad.kvd"), bytes);

        DatenDateiErgebnis result{};
        EXPECT_FALSE(AllesLaden(path("bad.kvd"), nullptr, &result));

        EXPECT_EQ(result, DatenDateiErgebnis::Beschaedigt);
        EXPECT_EQ(liveState(), before);
        EXPECT_TRUE(host->db.getChanged());
        EXPECT_EQ(DirDaten, QStringLiteral("previous.kvd"));
        EXPECT_TRUE(host->sitePlan.calls.isEmpty());
        EXPECT_FALSE(host->progress.isShown());
    }

    // A live set different from the defaults and from the markers, with a changed database:
    // besides a record, lists the read replaces as it goes (the equipment, a flag matrix), so
    // a refused file must give back those a read replaced and leave those it never reached.
    void setPreviousSet()
    {
        PD[5].umlaufzeit = 66;
        SigGrpStM[1].RG = 4;
        Vorspann[0] = 'P';
        setDatabaseMarker(22);
        SignalgeberausstattungDataGruppeVector equipment;
        for (int g = 0; g < 3; ++g)
            equipment.emplace_back(g);
        equipment[1].Signalgeber[0].setBezeichnung(QStringLiteral("S2"));
        host->db.SaveData(&equipment);
        AnfBeiGruenLoeschenDataVector matrix;
        matrix[2][3] = false;
        host->db.SaveData(&matrix);
        DataSetOrigin::setDirDaten(QStringLiteral("previous.kvd"));
    }

    std::unique_ptr<kvtest::TestDataSetHost> host;
    QTemporaryDir dir;
};

TEST_F(DataFile, GoldenLayoutOfAWrittenFile)
{
    int fill = 1;
    for (const Place& p : filePlaces())
        std::memset(p.live, fill++, std::size_t(p.size));
    setDatabaseMarker(10);

    ASSERT_TRUE(AllesSpeichern(path("a.kvd")));
    const QByteArray file = readAll(path("a.kvd"));

    EXPECT_EQ(file.left(80), kHeader);
    for (const Place& p : filePlaces())
        EXPECT_EQ(file.mid(p.offset, p.size), bytesOf(p.live, p.size)) << p.name;
    EXPECT_EQ(file.mid(kRemovedOffset, kRemovedSize), QByteArray(kRemovedSize, '\0'));
    EXPECT_EQ(filePlaces()[27].offset + filePlaces()[27].size, DatenDatei::PflichtteilEnde);
    EXPECT_EQ(filePlaces().back().offset + filePlaces().back().size, DatenDatei::FesterTeilEnde);
    EXPECT_EQ(file.mid(DatenDatei::FesterTeilEnde), databaseStream());

    EXPECT_FALSE(host->db.getChanged());
    EXPECT_EQ(DirDaten, path("a.kvd"));
    EXPECT_EQ(host->sitePlan.calls, QStringList{QStringLiteral("save ") + path("a.kvd")});
    // 38 steps shown, 41 given; the bar stops at its end.
    EXPECT_EQ(host->stepsReceived, 41);
    EXPECT_EQ(host->progress.position(), 380);
    EXPECT_EQ(host->progress.maximum(), 380);
    EXPECT_FALSE(host->progress.isShown());
}

TEST_F(DataFile, SaveLoadSaveGivesTheSameBytesAndTheLoadedStateDescribesTheFile)
{
    const QByteArray first = markedFile(path("a.kvd"));

    DatenDateiErgebnis result{};
    ASSERT_TRUE(AllesLaden(path("a.kvd"), nullptr, &result));
    EXPECT_EQ(result, DatenDateiErgebnis::Ok);
    EXPECT_EQ(databaseMarker(), 10);
    EXPECT_FALSE(host->db.getChanged());
    EXPECT_EQ(DirDaten, path("a.kvd"));
    EXPECT_EQ(bytesOf(Vorspann, 80), kHeader);
    EXPECT_EQ(std::memcmp(SigGrpStM, SigGrpStamm, sizeof SigGrpStM), 0);
    EXPECT_EQ(host->sitePlan.calls, QStringList{QStringLiteral("load ") + path("a.kvd")});
    EXPECT_EQ(host->console, (QStringList{QString(), QStringLiteral("KSLVersion: 12"), QStringLiteral("VTRVersion: 0")}));
    EXPECT_EQ(host->stepsReceived, 37);
    EXPECT_EQ(host->progress.position(), 370);

    ASSERT_TRUE(AllesSpeichern(path("b.kvd")));
    EXPECT_EQ(readAll(path("b.kvd")), first);
}

TEST_F(DataFile, FileSizeDecidesWhichAppendedRecordsAreRead)
{
    const QByteArray full = markedFile(path("full.kvd"));
    ASSERT_TRUE(AllesSpeichern(path("defaults.kvd")));
    const QByteArray defaults = readAll(path("defaults.kvd"));

    struct Row {
        const char* name;
        qint64 size;
        int appendedRead;
        bool database;
    };
    const Row rows[] = {
        {"mandatory part only", 703288, 0, false},
        {"with cycle parameters", 704488, 1, false},
        {"with message recipients", 705833, 2, false},
        {"every fixed record", 760781, 5, false},
        {"complete", full.size(), 5, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DefAlles();
        setDatabaseMarker(33);
        host->stepsReceived = 0;
        writeAll(path("cut.kvd"), full.left(row.size));

        ASSERT_TRUE(AllesLaden(path("cut.kvd"), nullptr));

        EXPECT_EQ(PD[0].umlaufzeit, 90);
        for (int i = 0; i < 5; ++i) {
            const Place& p = filePlaces()[std::size_t(28 + i)];
            const QByteArray& expected = i < row.appendedRead ? full : defaults;
            EXPECT_EQ(bytesOf(p.live, p.size), expected.mid(p.offset, p.size)) << p.name;
        }
        EXPECT_EQ(databaseMarker(), row.database ? 10 : 0);
        EXPECT_FALSE(host->db.getChanged());
        EXPECT_EQ(host->stepsReceived, row.database ? 37 : 35);
    }
}

TEST_F(DataFile, ADamagedFileIsRefusedAndTheDataSetStaysAsItWas)
{
    QByteArray full = markedFile(path("full.kvd"));
    const auto changed = [&full](qint64 offset, int32_t value) {
        QByteArray bytes = full;
        putInt(bytes, offset, value);
        return bytes;
    };
    const auto withHeader = [&full](const QByteArray& header) {
        QByteArray bytes = full;
        bytes.replace(0, 80, header.leftJustified(80, '.', true));
        return bytes;
    };
    constexpr qint64 cycle = 36456 + 4;      // PD[0].umlaufzeit
    constexpr qint64 cards = 404552;         // UEBERWACHUNGEN.Kartenzahl[0]
    constexpr qint64 stream = DatenDatei::FesterTeilEnde;
    constexpr qint64 general = 80; // AD
    constexpr qint64 programs = 36456;
    constexpr qint64 steps = programs + qint64(sizeof PD);                               // EP_S
    constexpr qint64 intervals = steps + 3 * qint64(sizeof EP_S);                        // EP_P
    constexpr qint64 master = intervals + 3 * qint64(sizeof EP_P) + qint64(sizeof SCHALT) + qint64(sizeof ZWI)
                              + qint64(sizeof GRV) + qint64(sizeof VTR_KOEPFE) + qint64(sizeof MEL_VOR)
                              + qint64(sizeof MW); // SigGrpStamm
    constexpr int32_t nanBits = 0x7fc00000;

    struct Row {
        const char* name;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"empty", QByteArray()},
        {"header only", full.left(80)},
        {"one byte short of the mandatory part", full.left(703287)},
        {"cut inside the cycle parameters", full.left(703289)},
        {"cut inside the last fixed record", full.left(760780)},
        {"damaged database stream", changed(stream + 4, -1)}, // a negative path count
        {"cut just after the stream version", full.left(stream + 4)},
        {"cut inside the path count", full.left(stream + 6)},
        {"cut before the trailing block", full.left(full.size() - 12)},
        {"cut inside the trailing block", full.left(full.size() - 1)},
        {"a byte behind the stream", full + QByteArray(1, '\0')},
        {"cycle time beyond the longest cycle", changed(cycle + 8272 * 11, 1000)},
        {"negative cycle time", changed(cycle, -1)},
        {"cycle time flipped high", changed(cycle, 67108864)},
        {"card count beyond four", changed(cards + 4 * 31, 5)},
        {"largest card count", changed(cards, 2147483647)},
        // Times the checks add and multiply: beyond any plan, they would compute past int.
        {"green ending at minus two billion", changed(programs + 80 + 2 * 128, -2000000000)},
        {"switch-off step of two billion seconds", changed(steps + qint64(sizeof EP_S) + 100, 2000000000)},
        {"switch-on program of the largest duration", changed(intervals + 3588 * 4, 2147483647)},
        {"interval end beyond a million seconds", changed(intervals + 2 * qint64(sizeof EP_P) + 1412, 1000001)},
        {"minimum green of the smallest number", changed(master + 84 * 5 + 28, -2147483647 - 1)},
        {"clearing speed NaN", changed(master + 32, nanBits)},
        // Program numbers the checks count from: one below the smallest int has no value.
        {"start program of the smallest number", changed(general + 172, -2147483647 - 1)},
        {"start program 0", changed(general + 172, 0)},
        {"start program 14", changed(general + 172, 14)},
        {"manual program 14", changed(general + 176, 14)},
        {"emergency program 13", changed(general + 128, 13)},
        {"emergency program 0", changed(general + 128, 0)},
        // Beside the programs only dark (98) and flashing (99) are emergency programs.
        {"emergency program 97", changed(general + 128, 97)},
        {"emergency program 100", changed(general + 128, 100)},
        {"emergency program of the largest number", changed(general + 128, 2147483647)},
        {"manual program 0", changed(general + 176, 0)},
        {"manual program of the largest number", changed(general + 176, 2147483647)},
        {"zero header", withHeader(QByteArray(80, '\0'))},
        {"foreign header", withHeader("PK\x03\x04 archive")},
        {"header without date", withHeader("Version 0.99 (build:1551)")},
        {"build that is no number", withHeader("Version 0.99Mar 02 2011 (build:15x1)")},
        {"no dots behind the build", withHeader("Version 3.31Mar 22 2026 (build:1873)xyz")},
        {"build of more digits than a number holds", withHeader("Version 3.31Mar 22 2026 (build:4294967296)")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expectRefusedAsDamaged(row.bytes);
    }
}

namespace {

using DBHead = DBSignalgeberausstattungDataGruppeSignalgeber;
using DBGroup = DBSignalgeberausstattungDataGruppe;

// A stored head whose per-mask lists hold `masks` entries each, the name list one more when
// `uneven` (a file may hold lists of unequal length; they are kept as they are). `salt`
// changes every value but no length.
DBHead headWith(int masks, const QString& name, const QString& symbol, bool uneven, int adjustment, int salt = 0)
{
    DBHead h;
    h.m_AnzahlMasken = masks;
    h.m_Bezeichnung = name;
    h.m_Kontrastblende = (masks + salt) % 2 == 1;
    for (int m = 0; m < masks; ++m) {
        h.m_MaskeSymbolName.push_back(symbol + QString::number((m + salt) % 10));
        h.m_MaskeSymbolSystem.push_back((m + salt) % 2 == 0);
        h.m_MaskeFarbe.push_back(TColor(0x10000 * m + 255 + salt));
        h.m_MaskeDurchmesser.push_back(100.0f + 0.25f * float(m + salt));
        h.m_MaskeLeuchtmittel.push_back((m + salt) % 2 == 0 ? lmLampe : lmLED);
    }
    if (uneven)
        h.m_MaskeSymbolName.push_back(QStringLiteral("x"));
    h.m_AnzahlMaskenAnpassung = adjustment;
    return h;
}

// The stream's version and path count, the groups and, from version 3, their patches.
QByteArray equipmentPart(const std::vector<DBGroup>& groups, int version = Database::currentVersion)
{
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    for (int v : {version, 0, int(groups.size())})
        stream.write(reinterpret_cast<const char*>(&v), 4);
    for (DBGroup g : groups)
        g.SaveData(stream);
    for (const DBGroup& g : groups) {
        if (version >= 3)
            g.SavePatchDataVersion2(stream);
    }
    return stream.data();
}

// The database stream of these groups with every other section as an empty database
// writes it; with rows given, the first flag matrix holds rows × columns flags in a pattern.
QByteArray streamWith(const std::vector<DBGroup>& groups, int rows = -1, int columns = 0)
{
    Database empty(nullptr);
    if (rows >= 0) {
        AnfBeiGruenLoeschenDataVector matrix;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                matrix[r][c] = (r + c) % 3 == 0;
        }
        empty.SaveData(&matrix);
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    empty.SaveData(out);
    // Behind the version, no paths and no groups the sections follow.
    return equipmentPart(groups) + out.data().mid(12);
}

} // namespace

// Each load reads the equipment into the records and texts an earlier load made; whatever
// they held, what the set holds afterwards is the file's equipment and nothing else: its
// database stream is the file's byte for byte, and so is the file saved again.
TEST_F(DataFile, EquipmentLoadedOverOtherEquipmentIsExactlyTheFilesEquipment)
{
    ASSERT_TRUE(AllesSpeichern(path("fixed.kvd")));
    const QByteArray fixedPart = readAll(path("fixed.kvd")).left(DatenDatei::FesterTeilEnde);

    // The widest the editors give: 32 groups of four heads with ten-character names, and
    // every mask count up to four; a longer symbol name of the user's own library. The
    // second has the same shape and lengths, every value different.
    const auto wideSet = [](int salt, const char* name) {
        std::vector<DBGroup> groups(32);
        for (int g = 0; g < 32; ++g) {
            groups[g].m_KFBP = (g + salt) % 20;
            groups[g].m_AnzahlSignalgeber = 4;
            groups[g].m_AnzahlBegriffig = 1 + g % 4;
            for (int h = 0; h < 4; ++h)
                groups[g].m_Signalgeber.push_back(headWith(1 + (g + h) % 4, QString::fromUtf8(name).arg(h),
                                                           QStringLiteral("Eigenes Sinnbild "), false, h - 2 + salt, salt));
        }
        return groups;
    };
    const std::vector<DBGroup> wide = wideSet(0, "Südwest Ä%1");
    const std::vector<DBGroup> wideOther = wideSet(1, "Nordost Ö%1");
    // Lists of every size from none to beyond the editor's four, some of unequal length,
    // shorter names and symbols than above, a stored head count below the heads stored.
    std::vector<DBGroup> uneven(5);
    for (int g = 0; g < 5; ++g) {
        uneven[g].m_KFBP = 3;
        uneven[g].m_AnzahlSignalgeber = g == 4 ? 1 : 3;
        uneven[g].m_AnzahlBegriffig = g;
        for (int h = 0; h < 3; ++h)
            uneven[g].m_Signalgeber.push_back(headWith((g + h) % 6, h == 0 ? QString() : QStringLiteral("S"),
                                                       QStringLiteral("0"), (g + h) % 2 == 0, 0));
    }
    std::vector<DBGroup> small(2);
    for (DBGroup& g : small) {
        g.m_AnzahlSignalgeber = 1;
        g.m_Signalgeber.push_back(headWith(1, QString(), QStringLiteral("000"), false, 0));
    }
    // A stream of version 2 has no patches: its heads have no adjustment, whatever the heads
    // read into held before.
    std::vector<DBGroup> wideUnadjusted = wideOther;
    for (DBGroup& g : wideUnadjusted) {
        for (DBHead& h : g.m_Signalgeber)
            h.m_AnzahlMaskenAnpassung = 0;
    }

    const struct {
        const char* name;
        QByteArray stream;   // what the file holds
        QByteArray expected; // what the database holds and writes afterwards
    } sets[] = {
        {"wide", streamWith(wide, 40, 20), streamWith(wide, 40, 20)},
        {"wide, other values", streamWith(wideOther, 32, 12), streamWith(wideOther, 32, 12)},
        {"uneven", streamWith(uneven, 3, 2), streamWith(uneven, 3, 2)},
        {"small", streamWith(small, 32, 12), streamWith(small, 32, 12)},
        {"none", streamWith({}, 0, 0), streamWith({}, 0, 0)},
        {"version 2", equipmentPart(wideOther, 2), streamWith(wideUnadjusted)},
    };
    // Every set over every other and over itself; a read takes the storage of the read two
    // before it, so the pairs two apart matter too.
    for (int i : {0, 2, 1, 3, 0, 4, 1, 0, 5, 2, 0, 3, 3, 5, 0, 1, 0, 4, 4, 2, 5, 5, 1}) {
        SCOPED_TRACE(sets[i].name);
        DatenDateiErgebnis result{};
        ASSERT_TRUE(AllesLadenAusBytes(fixedPart + sets[i].stream, path("set.kvd"), nullptr, &result));
        EXPECT_EQ(result, DatenDateiErgebnis::Ok);
        EXPECT_TRUE(databaseStream() == sets[i].expected) << "the database differs from the file's";
        ASSERT_TRUE(AllesSpeichern(path("again.kvd")));
        EXPECT_TRUE(readAll(path("again.kvd")) == fixedPart + sets[i].expected) << "saved again, the file differs";
    }
}

// A file refused after the equipment was read into the storage of earlier loads gives the
// set back the equipment it held, and the next load is again exactly its file.
TEST_F(DataFile, ARefusedFileAfterReusedEquipmentGivesBackTheEquipmentItReplaced)
{
    ASSERT_TRUE(AllesSpeichern(path("fixed.kvd")));
    const QByteArray fixedPart = readAll(path("fixed.kvd")).left(DatenDatei::FesterTeilEnde);
    std::vector<DBGroup> first(3);
    std::vector<DBGroup> second(2);
    for (int g = 0; g < 3; ++g) {
        first[g].m_AnzahlSignalgeber = 2;
        for (int h = 0; h < 2; ++h)
            first[g].m_Signalgeber.push_back(headWith(4, QStringLiteral("Nord"), QStringLiteral("A"), false, 1));
    }
    for (DBGroup& g : second) {
        g.m_AnzahlSignalgeber = 1;
        g.m_Signalgeber.push_back(headWith(2, QStringLiteral("Ost"), QStringLiteral("Bb"), true, -1));
    }
    const QByteArray firstStream = streamWith(first, 32, 12);
    const QByteArray firstFile = fixedPart + firstStream;
    const QByteArray secondFile = fixedPart + streamWith(second, 8, 4);
    ASSERT_TRUE(AllesLadenAusBytes(firstFile, path("first.kvd"), nullptr));
    ASSERT_TRUE(AllesLadenAusBytes(secondFile, path("second.kvd"), nullptr));

    // The first file with its equipment read and the flag matrix behind it refused (a row
    // count of -1; the matrix is the first section behind the groups and their patches, its
    // row count follows its version), and the first file cut inside its second group.
    const qint64 sections = streamWith({}, 32, 12).size() - 12;
    QByteArray badMatrix = firstFile;
    putInt(badMatrix, DatenDatei::FesterTeilEnde + firstStream.size() - sections + 4, -1);
    const QByteArray groupCut = firstFile.left(DatenDatei::FesterTeilEnde + 12 + (firstStream.size() - sections) / 4);
    for (const QByteArray& damaged : {badMatrix, groupCut}) {
        const QByteArray before = liveState();
        DatenDateiErgebnis result{};
        EXPECT_FALSE(AllesLadenAusBytes(damaged, path("bad.kvd"), nullptr, &result));
        EXPECT_EQ(result, DatenDateiErgebnis::Beschaedigt);
        EXPECT_EQ(liveState(), before);
        EXPECT_EQ(databaseStream(), streamWith(second, 8, 4));
    }

    ASSERT_TRUE(AllesLadenAusBytes(firstFile, path("first.kvd"), nullptr));
    EXPECT_EQ(databaseStream(), firstStream);
    ASSERT_TRUE(AllesLadenAusBytes(secondFile, path("second.kvd"), nullptr));
    EXPECT_EQ(databaseStream(), streamWith(second, 8, 4));
}

// What every build wrote loads: the longest cycles, four cards, headers with and without a
// build number, and a stream version of a newer program with what it appended.
TEST_F(DataFile, TheFilesOfEveryBuildPassTheChecks)
{
    const QByteArray full = markedFile(path("full.kvd"));
    struct Row {
        const char* name;
        qint64 offset; // -1: header only
        int32_t value;
        const char* header;
    };
    const Row rows[] = {
        {"cycle time 999", 36456 + 4 + 8272 * 11, 999, nullptr},
        {"four cards", 404552 + 4 * 31, 4, nullptr},
        {"start program 12", 80 + 172, 12, nullptr},
        {"start program the current one", 80 + 172, 13, nullptr},
        {"manual program none", 80 + 176, 13, nullptr},
        {"emergency program 12", 80 + 128, 12, nullptr},
        {"emergency program dark", 80 + 128, 98, nullptr},
        {"emergency program flashing", 80 + 128, 99, nullptr},
        {"header of an unnumbered build", -1, 0, "Version 0.90Mar  2 2008"},
        {"header of build 928", -1, 0, "Version 0.95Mar 02 2009 (build:928)"},
        {"header of a two-digit major version", -1, 0, "Version 12.05Dec 31 2030 (build:65535)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray bytes = full;
        if (row.offset >= 0)
            putInt(bytes, row.offset, row.value);
        if (row.header)
            bytes.replace(0, 80, QByteArray(row.header).leftJustified(80, '.'));
        writeAll(path("ok.kvd"), bytes);
        DatenDateiErgebnis result{};
        EXPECT_TRUE(AllesLaden(path("ok.kvd"), nullptr, &result));
        EXPECT_EQ(result, DatenDateiErgebnis::Ok);
        EXPECT_TRUE(AllesLaden(path("ok.kvd"), &D1));
    }

    QByteArray newer = full;
    putInt(newer, DatenDatei::FesterTeilEnde, 17);
    newer += QByteArray(20, '\x7f');
    writeAll(path("newer.kvd"), newer);
    kvtest::ScriptedMessages boxes;
    boxes.expectContaining(QStringLiteral("(geladene Version: 17 erwartete Version: 16)"), 1);
    EXPECT_TRUE(AllesLaden(path("newer.kvd"), nullptr));
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(databaseMarker(), 10);
}

TEST_F(DataFile, NewerRecordVersionKeepsTheFixedRecordsRunsTheChecksAndFails)
{
    QByteArray bytes = markedFile(path("a.kvd"));
    putInt(bytes, bytes.size() - 12, 2); // the trailing block of a newer program
    putInt(bytes, 80, 99);               // a group count out of range
    writeAll(path("newer.kvd"), bytes);

    DatenDateiErgebnis result{};
    EXPECT_FALSE(AllesLaden(path("newer.kvd"), nullptr, &result));

    EXPECT_EQ(result, DatenDateiErgebnis::NeuereVersion);
    EXPECT_EQ(PD[0].umlaufzeit, 90);
    EXPECT_EQ(ALLVOR[0].SprungInSek, 7);
    EXPECT_EQ(databaseMarker(), 10);
    EXPECT_EQ(AD.phasenzahl, 2);
    EXPECT_EQ(DirDaten, path("newer.kvd"));
    EXPECT_EQ(host->sitePlan.calls, QStringList{QStringLiteral("load ") + path("newer.kvd")});
}

TEST_F(DataFile, MissingFileGivesTheDefaultSetOrADefaultCopy)
{
    ASSERT_TRUE(AllesSpeichern(path("defaults.kvd")));
    ASSERT_TRUE(AllesLaden(path("defaults.kvd"), &D2));

    setPreviousSet();
    host->sitePlan.calls.clear();
    DatenDateiErgebnis result{};
    EXPECT_FALSE(AllesLaden(path("missing.kvd"), nullptr, &result));
    EXPECT_EQ(result, DatenDateiErgebnis::NichtGeoeffnet);
    EXPECT_TRUE(TestDefPD_All(true));
    EXPECT_EQ(databaseMarker(), 0);
    EXPECT_EQ(host->sitePlan.calls, QStringList{QStringLiteral("clear")});

    // A copy that held another file before holds no trace of it after a failed read.
    std::memset(&D1, 0xAB, sizeof D1);
    EXPECT_FALSE(AllesLaden(path("missing.kvd"), &D1, &result));
    EXPECT_EQ(result, DatenDateiErgebnis::NichtGeoeffnet);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&D1) + 80, reinterpret_cast<const char*>(&D2) + 80,
                          sizeof D1 - 80),
              0);
}

TEST_F(DataFile, LoadingIntoACopyLeavesTheLiveSetAlone)
{
    const QByteArray full = markedFile(path("full.kvd"));
    ASSERT_TRUE(AllesSpeichern(path("defaults.kvd")));
    ASSERT_TRUE(AllesLaden(path("defaults.kvd"), &D2));
    writeAll(path("old.kvd"), full.left(DatenDatei::PflichtteilEnde));
    setPreviousSet();
    host->sitePlan.calls.clear();
    host->stepsReceived = 0;
    const QByteArray before = liveState();

    ASSERT_TRUE(AllesLaden(path("full.kvd"), &D1));
    EXPECT_EQ(bytesOf(D1.Vorspann, 80), kHeader);
    EXPECT_EQ(bytesOf(D1.PD, sizeof D1.PD), full.mid(36456, 99264));
    EXPECT_EQ(bytesOf(D1.AGD.Reserve, 4), full.mid(702276 + 10, 4));
    EXPECT_EQ(D1.ALLVOR[0].SprungInSek, 7);
    EXPECT_EQ(bytesOf(D1.Re_Erg, sizeof D1.Re_Erg), QByteArray(kRemovedSize, '\0'));

    // An older file: the records it lacks hold defaults in the copy, not the last file's.
    ASSERT_TRUE(AllesLaden(path("old.kvd"), &D1));
    EXPECT_EQ(D1.PD[0].umlaufzeit, 90);
    EXPECT_EQ(std::memcmp(&D1.BPARMS, &D2.BPARMS, sizeof D1.BPARMS), 0);
    EXPECT_EQ(std::memcmp(&D1.ALLVOR, &D2.ALLVOR, sizeof D1.ALLVOR), 0);

    EXPECT_EQ(liveState(), before);
    EXPECT_TRUE(host->db.getChanged());
    EXPECT_EQ(DirDaten, QStringLiteral("previous.kvd"));
    EXPECT_TRUE(host->sitePlan.calls.isEmpty());
    EXPECT_EQ(host->stepsReceived, 35 + 35);
}

// A full volume at each point of the file: in the fixed records, just behind them, inside the
// extension database stream, at the very last byte.
TEST_F(DataFile, ASaveThatDoesNotReachTheDiskKeepsTheOldFileAndTheChangedState)
{
    const QByteArray old = markedFile(path("a.kvd"));
    setPreviousSet();
    SignalgeberausstattungDataGruppeVector equipment;
    for (int g = 0; g < 8; ++g)
        equipment.emplace_back(g);
    host->db.SaveData(&equipment);
    ASSERT_TRUE(AllesSpeichern(path("probe.kvd")));
    const qint64 size = QFileInfo(path("probe.kvd")).size();
    ASSERT_TRUE(QFile::remove(path("probe.kvd")));
    ASSERT_GT(size, DatenDatei::FesterTeilEnde + 4096) << "the stream outgrows a write buffer";
    setDatabaseMarker(23);
    DataSetOrigin::setDirDaten(QStringLiteral("previous.kvd"));

    struct Row {
        const char* name;
        qint64 limit;
    };
    const Row rows[] = {
        {"inside the fixed records", 100000},
        {"just behind the fixed records", DatenDatei::FesterTeilEnde + 16},
        {"inside the stream", (DatenDatei::FesterTeilEnde + size) / 2},
        {"at the last byte", size - 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host->sitePlan.calls.clear();
        DatenDateiErgebnis result{};
        {
            const kvtest::FileSizeLimit full(rlim_t(row.limit));
            EXPECT_FALSE(AllesSpeichern(path("a.kvd"), &result));
        }
        EXPECT_EQ(result, DatenDateiErgebnis::NichtGespeichert);
        EXPECT_EQ(readAll(path("a.kvd")), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.kvd")});
        EXPECT_TRUE(host->db.getChanged());
        EXPECT_EQ(DirDaten, QStringLiteral("previous.kvd"));
        EXPECT_TRUE(host->sitePlan.calls.isEmpty());
        EXPECT_FALSE(host->progress.isShown());
    }

    {
        SCOPED_TRACE("room for exactly the file");
        const kvtest::FileSizeLimit full{rlim_t(size)};
        EXPECT_TRUE(AllesSpeichern(path("a.kvd")));
    }
    EXPECT_EQ(QFileInfo(path("a.kvd")).size(), size);

    DatenDateiErgebnis result{};
    EXPECT_FALSE(AllesSpeichern(path("no such folder/a.kvd"), &result));
    EXPECT_EQ(result, DatenDateiErgebnis::NichtGeoeffnet);
}

TEST_F(DataFile, WithoutMainWindowOnlyCopiesCanBeLoaded)
{
    const QByteArray full = markedFile(path("a.kvd"));
    host.reset();
    DatenDateiErgebnis result{};

    EXPECT_FALSE(AllesSpeichern(path("b.kvd"), &result));
    EXPECT_EQ(result, DatenDateiErgebnis::KeineDatenbank);
    EXPECT_FALSE(QFile::exists(path("b.kvd")));

    EXPECT_FALSE(AllesLaden(path("a.kvd"), nullptr, &result));
    EXPECT_EQ(result, DatenDateiErgebnis::KeineDatenbank);
    EXPECT_TRUE(TestDefPD_All(true));

    EXPECT_TRUE(AllesLaden(path("a.kvd"), &D1));
    EXPECT_EQ(D1.PD[0].umlaufzeit, 90);
}

} // namespace

// The inputs of the intergreen calculation, in the fixed records and in the stored paths:
// a NaN, a negative distance or a value beyond any junction would compute a short or no
// intergreen for a conflicting pair, so the file is damaged. Values at the bounds the
// calculation window and its dialogs give load.
class IntergreenInputs : public DataFile {
protected:
    static constexpr qint64 kWege = 614148;
    static constexpr qint64 kZB = 487012;
    // Pair [0][1] of a float matrix of the record at that offset.
    static constexpr qint64 paar(qint64 matrix) { return matrix + 4; }

    static QByteArray floatBytes(float v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); }

    // The file with one stored path of pair (0, 1) holding these six values.
    static QByteArray mitPfad(QByteArray bytes, const std::array<float, 6>& werte)
    {
        QByteArray pfad;
        for (int32_t v : {1, 0, 1, 0, 0}) // version, von, nach, two empty lane ids
            pfad.append(reinterpret_cast<const char*>(&v), 4);
        for (float v : werte)
            pfad += floatBytes(v);
        const qint64 anzahl = DatenDatei::FesterTeilEnde + 4;
        EXPECT_EQ(bytes.mid(anzahl, 4), QByteArray(4, '\0')) << "the file has no stored paths";
        putInt(bytes, anzahl, 1);
        bytes.insert(anzahl + 4, pfad);
        return bytes;
    }

    static QByteArray mitFloat(QByteArray bytes, qint64 offset, float v)
    {
        bytes.replace(offset, 4, floatBytes(v));
        return bytes;
    }
};

TEST_F(IntergreenInputs, ADistanceSpeedLengthOrTimeBeyondItsBoundsIsRefusedAndTheSetStays)
{
    const QByteArray full = markedFile(path("full.kvd"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    QByteArray negativeIntergreen = full;
    putInt(negativeIntergreen, kWege + 8192 + 4, -1);
    struct Row {
        const char* name;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"passing distance NaN", mitFloat(full, paar(kWege), nan)},
        {"passing distance -50 m", mitFloat(full, paar(kWege), -50)},
        {"entering distance of 20 km", mitFloat(full, paar(kWege + 4096), 20000)},
        {"chosen intergreen -1", negativeIntergreen},
        {"entering speed infinite", mitFloat(full, paar(kZB + 148), inf)},
        {"clearing speed NaN", mitFloat(full, paar(kZB + 4256), nan)},
        {"clearing speed negative", mitFloat(full, paar(kZB + 4256), -36)},
        {"passing time NaN", mitFloat(full, paar(kZB + 8352), nan)},
        {"vehicle length -6 m", mitFloat(full, paar(kZB + 12448), -6)},
        {"stored path with a NaN passing distance", mitPfad(full, {nan, 0, 0, 0, 0, 0})},
        {"stored path with -50 m entering distance", mitPfad(full, {20, -50, 0, 0, 0, 0})},
        {"stored path with an infinite entering speed", mitPfad(full, {20, 0, inf, 0, 0, 0})},
        {"stored path with a negative clearing speed", mitPfad(full, {20, 0, 0, -1, 0, 0})},
        {"stored path with a NaN vehicle length", mitPfad(full, {20, 0, 0, 0, nan, 0})},
        {"stored path with a passing time of a day", mitPfad(full, {20, 0, 0, 0, 0, 86400})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expectRefusedAsDamaged(row.bytes);
    }

    const Row edges[] = {
        {"passing distance 9999.99 m", mitFloat(full, paar(kWege), 9999.99f)},
        {"clearing speed 99 km/h", mitFloat(full, paar(kZB + 4256), 99)},
        {"vehicle length 1e-8 m, the explicit 0 m", mitFloat(full, paar(kZB + 12448), 1e-8f)},
        {"stored path at the dialogs' largest values", mitPfad(full, {9999.99f, 9999.99f, 99, 99, 25, 9})},
    };
    for (const Row& row : edges) {
        SCOPED_TRACE(row.name);
        writeAll(path("ok.kvd"), row.bytes);
        DatenDateiErgebnis result{};
        EXPECT_TRUE(AllesLaden(path("ok.kvd"), nullptr, &result));
        EXPECT_EQ(result, DatenDateiErgebnis::Ok);
    }
}

// A default cycle time in the settings that no stored program may have: every program the
// plan editor creates takes 120 s instead, so what it saves, it loads.
TEST_F(DataFile, ANewProgramNeverTakesACycleTheLoaderRefuses)
{
    struct Row {
        const char* name;
        int32_t type;
        uint8_t version;
        int defUmlauf;
        int32_t expected;
    };
    const Row rows[] = {
        {"0", ATypKSL48, 99, 0, 120},
        {"smallest int", ATypKSL48, 99, std::numeric_limits<int>::min(), 120},
        {"-1", ATypKSL24, 15, -1, 120},
        {"1000 with twelve programs", ATypKSL48, 99, 1000, 120},
        {"largest int", ATypKSL48, 99, std::numeric_limits<int>::max(), 120},
        {"999 with twelve programs", ATypKSL48, 99, 999, 999},
        {"1", ATypKSL24, 15, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DefAlles();
        AGD.ATyp = row.type;
        AGD.KSLVersion = row.version;
        DefUmlauf = row.defUmlauf;
        AD.ProgDa[1] = 1;
        DefPROG(&PD[1], 1, true);
        EXPECT_EQ(PD[1].umlaufzeit, row.expected);
        ASSERT_TRUE(AllesSpeichern(path("neu.kvd")));
        DefAlles();
        DatenDateiErgebnis result{};
        EXPECT_TRUE(AllesLaden(path("neu.kvd"), nullptr, &result));
        EXPECT_EQ(result, DatenDateiErgebnis::Ok);
        EXPECT_EQ(PD[1].umlaufzeit, row.expected);
    }
    DefUmlauf = 120;
}
