// Reading a simulator folder back: the image an export wrote comes back whole, a missing
// file gives defaults, a damaged folder is refused without touching the image, and the
// values the KSL 48 block cannot hold are put right.

#include "QuinFolderFixture.h"

#include "../model/ImageRecords.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "text/TextFields.h"
#include "files/Laden_Quin.h"
#include "files/QuinImage.h"
#include "files/Store_Quin.h"
#include "model/ControllerImage.h"
#include "model/RecordImage.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using kvtest::imageRecords;
using kvtest::readFile;
using kvtest::Snapshot;
using kvtest::writeFile;

// The copies stand in the order of imageRecords(), so one index serves both the copy and the live
// record. indexOf, takeNotCarried and expectImage rely on that.
Snapshot folderRecords()
{
    return kvtest::snapshot(imageRecords());
}

// An unknown name marks the test as failed but still answers 0, so that callers who index with the
// result at once stay within the list. What they compare after that has no meaning, since the test
// has failed already.
std::size_t indexOf(const char* name)
{
    for (std::size_t i = 0; i < imageRecords().size(); ++i) {
        if (std::strcmp(imageRecords()[i].name, name) == 0)
            return i;
    }
    ADD_FAILURE() << name << " is no image record";
    return 0;
}

// Views the copied bytes of a record as T without a check: T has to be the type of the record
// called name. The reference points into s and is valid only as long as s is.
template <typename T>
const T& as(const Snapshot& s, const char* name)
{
    return *reinterpret_cast<const T*>(s[indexOf(name)].data());
}

// What the folder does not carry, taken from `from`, so that a byte comparison sees only
// the folder's content: padding of the packed records and the records outside the folder.
void takeNotCarried(const Snapshot& from)
{
    const ALLTYPE& a = as<ALLTYPE>(from, "ALLDAT");
    std::memcpy(ALLDAT.pad101, a.pad101, sizeof a.pad101);
    std::memcpy(ALLDAT.pad119, a.pad119, sizeof a.pad119);
    // PROG is one record holding six programs in a row, so the address of the first gives access
    // to all six.
    const PROGTYPE* p = &as<PROGTYPE>(from, "PROG");
    for (int i = 0; i < 6; ++i)
        PROG[i].pad39[0] = p[i].pad39[0];
    std::memcpy(GSP_LIST.pad126, as<GSPTYPE>(from, "GSP_LIST").pad126, sizeof GSP_LIST.pad126);
    // These three are copied back whole, not just their padding, because the folder has no file
    // for them that an import would read.
    for (const char* name : {"InfoDaten", "EP_PP", "AP1_PP"}) {
        const std::size_t i = indexOf(name);
        std::memcpy(imageRecords()[i].data, from[i].data(), from[i].size());
    }
}

// Compares record by record and reports each one that differs by its name, so a single run shows
// the full extent of a deviation. The expected copy must hold the records in the order of
// imageRecords().
void expectImage(const Snapshot& expected)
{
    const Snapshot now = folderRecords();
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(now[i] == expected[i]) << imageRecords()[i].name << " differs";
}

// The order of the names is the order in which an import reports its files. The tests compare the
// whole list, so a file reported in another place fails them too.
QStringList notFoundLines()
{
    QStringList lines;
    for (const char* name : {"ALL.DAT", "AUS1.DAT", "AUS2.DAT", "EIN.DAT", "PROG.DAT", "SCH.DAT", "ZWI.DAT",
                             "KOPF.DAT", "MIT.DAT", "GSP.DAT", "MELDER.DAT", "PW.DAT", "GRMINTAB.DAT", "NAMEN.DAT",
                             "KONF.DAT", "KSL48.DAT"})
        lines << QString::fromLatin1(name) + QStringLiteral(" nicht gefunden. Standardwerte geladen !");
    return lines;
}

class LadenQuin : public kvtest::QuinFolderTest {};

TEST_F(LadenQuin, AnExportReadBackGivesTheSameImageRecordsAndComment)
{
    std::mt19937 random(4114);
    // Content drawn at random but limited to what an export can carry; the fixed seed makes a
    // failure repeatable.
    kvtest::randomExportableDataSet(random);
    // A failure inside the helper does not end this test by itself, so it is asked for here before
    // an export of unfit data adds misleading failures.
    if (HasFailure())
        return;
    // The lines cover what a text file could lose: an empty line in the middle, a line of 700
    // characters, and characters outside ASCII, of which the euro sign is not even in Latin-1.
    const QStringList comment{QStringLiteral("Erste Zeile"), QString(), QString(700, u'ä'), QStringLiteral("€ 5")};
    ASSERT_TRUE(exportTo(folder(), comment).AlleGespeichert);
    // Must be taken before the image is filled with other content below, as it is the only record
    // of what was exported.
    const Snapshot exported = folderRecords();

    // The import starts from other content.
    kvtest::fillRandom(imageRecords(), random);
    // Taken after the random fill, so it differs from the exported info record, and an import that
    // wrote the old one back would be noticed.
    const INFO_TYPE infoBefore = InfoDaten;

    const QuinImportErgebnis result = Laden_Quin::Import(folder());

    ASSERT_TRUE(result.uebernommen);
    EXPECT_EQ(result.ersterFehler(), nullptr);
    EXPECT_EQ(result.kommentar, comment);
    EXPECT_FALSE(result.anlagentypErsetzt);
    EXPECT_EQ(std::memcmp(&InfoDaten, &infoBefore, sizeof InfoDaten), 0) << "the info record is no part of an import";
    // Has to come after the check of InfoDaten, because it overwrites that record with the
    // exported one. From here on only bytes that the folder carries can still differ.
    takeNotCarried(exported);
    expectImage(exported);

    QStringList expectedLines;
    // The report opens with three lines: the heading with the folder name shortened by GetDirMax
    // to 50, a rule with as many dashes as the heading has characters, and an empty line.
    const QString heading = QStringLiteral("Lese Daten aus: ") + GetDirMax(folder(), 50);
    expectedLines << heading << QString(heading.size(), u'-') << QString();
    // Reuses the file order of the other list: everything before the first blank is the file name,
    // so "ALL.DAT nicht gefunden. ..." becomes "ALL.DAT gelesen".
    for (QString line : notFoundLines())
        expectedLines << line.left(line.indexOf(u' ')) + QStringLiteral(" gelesen");
    EXPECT_EQ(result.zeilen, expectedLines);
}

TEST_F(LadenQuin, AnEmptyFolderGivesTheDefaultsOfEveryRecordAndNoComment)
{
    std::mt19937 random(12103);
    kvtest::fillRandom(imageRecords(), random);
    // DefAlles works on the global image, so the random content is kept here and put back after
    // the defaults have been copied. The import then starts from the same bytes as DefAlles did: a
    // field that the defaults leave alone compares equal, and an import that does nothing fails.
    const Snapshot start = folderRecords();
    Laden_Quin::DefAlles();
    const Snapshot defaults = folderRecords();
    for (std::size_t i = 0; i < start.size(); ++i)
        std::memcpy(imageRecords()[i].data, start[i].data(), start[i].size());

    const QuinImportErgebnis result = Laden_Quin::Import(newFolder("leer"));

    EXPECT_TRUE(result.uebernommen);
    EXPECT_TRUE(result.kommentar.isEmpty());
    // Skips the heading, its rule and the empty line; what follows must be exactly one line per
    // missing file. A missing comment file is not reported.
    EXPECT_EQ(result.zeilen.mid(3), notFoundLines());
    expectImage(defaults);
}

// One way to spoil a sound export, together with the report line the import has to give for it.
struct Damage {
    const char* name;
    const char* file;
    // Gets the full path of the file named above, inside a freshly exported folder.
    std::function<void(const QString& path)> damage;
    // Held as UTF-8 because of the umlauts and compared as a whole line, including both sizes.
    const char* line;
};

TEST_F(LadenQuin, AWrongSizeOrUnreadableFileRefusesTheImportAndLeavesTheImage)
{
    // The size rows miss the expected length by one in either direction or entirely: 17490 + 1 =
    // 17491, 150000 - 1 = 149999, and 0 instead of 8. The folder rows remove the file first, since
    // a directory cannot be created under a name that is taken; the name is then there but cannot
    // be read as a file.
    const Damage rows[] = {
        {"one byte too many", "PROG.DAT",
         [](const QString& p) { writeFile(p, readFile(p) + 'x'); },
         "PROG.DAT hat falsche Größe (17491 statt 17490 Bytes) !"},
        {"one byte short", "KSL48.DAT",
         [](const QString& p) { writeFile(p, readFile(p).chopped(1)); },
         "KSL48.DAT hat falsche Größe (149999 statt 150000 Bytes) !"},
        {"empty", "KONF.DAT", [](const QString& p) { writeFile(p, {}); },
         "KONF.DAT hat falsche Größe (0 statt 8 Bytes) !"},
        {"a folder instead of a file", "ALL.DAT",
         [](const QString& p) { QFile::remove(p), QDir().mkdir(p); }, "Fehler beim Lesen von ALL.DAT !"},
        {"a folder instead of the comment", "Komment.txt",
         [](const QString& p) { QFile::remove(p), QDir().mkdir(p); }, "Fehler beim Lesen von Komment.txt !"},
    };
    std::mt19937 random(12102);
    for (const Damage& row : rows) {
        SCOPED_TRACE(row.name);
        const QString dir = newFolder(QString::fromLatin1(row.name));
        ASSERT_TRUE(exportTo(dir, {QStringLiteral("Kommentar")}).AlleGespeichert);
        row.damage(QDir(dir).filePath(QString::fromLatin1(row.file)));
        // Filled after the export, so the image no longer matches the folder. Any record taken
        // over in spite of the refusal would then show up against the copy made next.
        kvtest::fillRandom(imageRecords(), random);
        const Snapshot before = folderRecords();

        const QuinImportErgebnis result = Laden_Quin::Import(dir);

        EXPECT_FALSE(result.uebernommen);
        // Has to be an ASSERT, as the next line follows the pointer.
        ASSERT_NE(result.ersterFehler(), nullptr);
        EXPECT_EQ(result.ersterFehler()->DateiName, row.file);
        // A refused import hands out no comment either, even in the rows where the comment file
        // itself is undamaged.
        EXPECT_TRUE(result.kommentar.isEmpty());
        EXPECT_TRUE(result.zeilen.contains(QString::fromUtf8(row.line))) << result.zeilen.join('\n').toStdString();
        // Every other file is still looked at, so the report is complete.
        EXPECT_TRUE(result.zeilen.contains("GRMINTAB.DAT gelesen"));
        EXPECT_EQ(result.zeilen.last(), "Daten nicht übernommen, die vorhandenen Daten bleiben unverändert !");
        expectImage(before);
    }
}

// Where the file system tells upper from lower case, opening the files under their usual names
// would fail after the renaming. Both the check for completeness and the import therefore have to
// look the names up regardless of case.
TEST_F(LadenQuin, NamesInAnotherLetterCaseAreFound)
{
    ASSERT_TRUE(exportTo(folder(), {QStringLiteral("klein")}).AlleGespeichert);
    QDir dir(folder());
    // The list of names is fetched once before the loop, so the renaming does not disturb the walk
    // through the folder.
    for (const QString& name : dir.entryList(QDir::Files))
        ASSERT_TRUE(dir.rename(name, name.toLower()));

    EXPECT_TRUE(Store_Quin::AlleDa(folder()));
    const QuinImportErgebnis result = Laden_Quin::Import(folder());
    EXPECT_TRUE(result.uebernommen);
    EXPECT_TRUE(result.zeilen.contains("ALL.DAT gelesen"));
    EXPECT_TRUE(result.zeilen.contains("KSL48.DAT gelesen"));
    EXPECT_EQ(result.kommentar, QStringList{"klein"});
}

// A change to the files of a sound export, and what the reader makes of it.
struct Repair {
    const char* name;
    // Changes the blocks as read from the exported files; the result is written back before the
    // import.
    std::function<void(KSL48_TYPE&, KONF_TYPE&)> patch;
    std::function<void(KSL48_TYPE&, KONF_TYPE&)> expected; // the patched block as it is taken over
    // Tells whether the import must report a replaced controller type, which also brings up a
    // message box.
    bool typeReplaced;
};

// A single bad entry resets the whole list, not just itself: with 13 in Zu12[5] all twelve entries
// become 1 to 12 again.
void list1to12(KSL48_TYPE& k, KONF_TYPE&)
{
    for (int i = 0; i < 12; ++i)
        k.Zu12[i] = i + 1;
}

// For values at the edge of what is allowed: the block must arrive byte for byte as it was
// patched.
void unchanged(KSL48_TYPE&, KONF_TYPE&) {}

TEST_F(LadenQuin, OutOfRangeValuesOfTheBlockArePutRight)
{
    // Most limits are tested from both sides, with the first value that is refused and the last
    // one that stays, such as 1000 and 999 or 241 and 240. Where a limit is broken, the import
    // still succeeds, and a whole group of values is usually reset along with the offending one.
    const Repair rows[] = {
        {"lamp test 1 resets the general values",
         [](KSL48_TYPE& k, KONF_TYPE&) {
             // A lamp test of 1 is below the range. The other fields get values that differ from
             // the expected ones, so a field left out of the reset is noticed.
             ALL48_TYPE& a = k.ALL48;
             a.LeuchtDauer = 1;
             a.JedeTaste = a.LSAAusDunkel = 1;
             a.BaudDrucker = a.StoerFrei = a.NeustartNach = a.MaxNeustart = a.WahlNeu = 9;
             a.FSynDCF = a.FSyn1 = a.FSyn2 = 9;
         },
         [](KSL48_TYPE& k, KONF_TYPE&) {
             ALL48_TYPE& a = k.ALL48;
             a.LeuchtDauer = 2;
             a.JedeTaste = a.LSAAusDunkel = 0;
             a.BaudDrucker = 0;
             a.StoerFrei = 4;
             a.NeustartNach = 1;
             a.MaxNeustart = 2;
             a.WahlNeu = 0;
             a.FSynDCF = 4;
             a.FSyn1 = a.FSyn2 = 27;
         },
         false},
        {"lamp test 15 stays", [](KSL48_TYPE& k, KONF_TYPE&) { k.ALL48.LeuchtDauer = 15; }, unchanged, false},
        {"assignment 13", [](KSL48_TYPE& k, KONF_TYPE&) { k.Zu12[5] = 13; }, list1to12, false},
        {"assignment -1", [](KSL48_TYPE& k, KONF_TYPE&) { k.Zu12[0] = -1; }, list1to12, false},
        {"assignment 12 stays", [](KSL48_TYPE& k, KONF_TYPE&) { k.Zu12[0] = 12; }, unchanged, false},
        {"version 5 with text 6.00",
         [](KSL48_TYPE& k, KONF_TYPE&) {
             // Version 5 is not kept but translated with the help of the version text next to it:
             // "6.00" leads to 0, "6.10" to 15. The text field takes four characters without a
             // terminating zero, hence memcpy with 4.
             k.ALL48.QuintrelVersion = 5;
             std::memcpy(k.ALL48.Version, "6.00", 4);
         },
         [](KSL48_TYPE& k, KONF_TYPE&) { k.ALL48.QuintrelVersion = 0; }, false},
        {"version 5 with text 6.10",
         [](KSL48_TYPE& k, KONF_TYPE&) {
             k.ALL48.QuintrelVersion = 5;
             std::memcpy(k.ALL48.Version, "6.10", 4);
         },
         [](KSL48_TYPE& k, KONF_TYPE&) { k.ALL48.QuintrelVersion = 15; }, false},
        {"version 4 stays", [](KSL48_TYPE& k, KONF_TYPE&) { k.ALL48.QuintrelVersion = 4; }, unchanged, false},
        {"extension end byte 8",
         [](KSL48_TYPE& k, KONF_TYPE&) {
             // The bad byte sits in the first entry and a harmless value in the last, which shows
             // that the whole array is cleared and not only the entry at fault.
             k.DVB[0].DAB[0] = 8;
             k.DVB[11].AutoDeakt = 5;
         },
         [](KSL48_TYPE& k, KONF_TYPE&) { RecordImage::zero(k.DVB); }, false},
        {"extension end byte 7 stays", [](KSL48_TYPE& k, KONF_TYPE&) { k.DVB[0].DAB[0] = 7; }, unchanged, false},
        {"stop point 1000",
         [](KSL48_TYPE& k, KONF_TYPE&) {
             // Works like the row for the end byte: the value in entry 3 is fine in itself and
             // must vanish because of entry 0.
             k.DVB2[0].Haltepunkt[0] = 1000;
             k.DVB2[3].ZSA = 1;
         },
         [](KSL48_TYPE& k, KONF_TYPE&) { RecordImage::zero(k.DVB2); }, false},
        {"stop point 999 stays", [](KSL48_TYPE& k, KONF_TYPE&) { k.DVB2[0].Haltepunkt[0] = 999; }, unchanged, false},
        {"change time 241",
         [](KSL48_TYPE& k, KONF_TYPE&) {
             // One change time above 240 clears the tables and both Nachforder values together.
             // VTRVersion is set to 1 as a counter-check: it is not among the expected resets and
             // has to survive.
             k.PWVTR_DAT.PZEIT[0] = 241;
             k.PWVTR_DAT.PAN[3][1] = 1;
             k.PWVTR_DAT.NACH13[1] = 4;
             k.PWVTR_DAT.Nachforder2 = 1;
             k.PWVTR_DAT.VTRVersion = 1;
         },
         [](KSL48_TYPE& k, KONF_TYPE&) {
             PWVTR_TYPE& p = k.PWVTR_DAT;
             RecordImage::zero(p.PAN);
             RecordImage::zero(p.PAB);
             RecordImage::zero(p.PZEIT);
             RecordImage::zero(p.VONP13);
             RecordImage::zero(p.NACH24);
             RecordImage::zero(p.VONP24);
             RecordImage::zero(p.NACH13);
             p.Nachforder1 = p.Nachforder2 = 0;
         },
         false},
        {"change time 240 stays", [](KSL48_TYPE& k, KONF_TYPE&) { k.PWVTR_DAT.PZEIT[0] = 240; }, unchanged, false},
        {"second family version 2", [](KSL48_TYPE& k, KONF_TYPE&) { k.PWVTR_DAT.VTRVersion = 2; },
         [](KSL48_TYPE& k, KONF_TYPE&) { k.PWVTR_DAT.VTRVersion = 0; }, false},
        {"controller type 8", [](KSL48_TYPE&, KONF_TYPE& c) { c.ATyp = 8; },
         [](KSL48_TYPE& k, KONF_TYPE& c) {
             // Types 8 and -1 lie outside the range and 7 is still inside. The replacement by 3
             // also reaches into the other block, where QuintrelVersion becomes 15.
             c.ATyp = 3;
             k.ALL48.QuintrelVersion = 15;
         },
         true},
        {"controller type -1", [](KSL48_TYPE&, KONF_TYPE& c) { c.ATyp = -1; },
         [](KSL48_TYPE& k, KONF_TYPE& c) {
             c.ATyp = 3;
             k.ALL48.QuintrelVersion = 15;
         },
         true},
        {"controller type 7 stays", [](KSL48_TYPE&, KONF_TYPE& c) { c.ATyp = 7; }, unchanged, false},
    };
    for (const Repair& row : rows) {
        SCOPED_TRACE(row.name);
        const QString dir = newFolder(QString::fromLatin1(row.name));
        ASSERT_TRUE(exportTo(dir).AlleGespeichert);
        const QString kslPath = QDir(dir).filePath("KSL48.DAT");
        const QString konfPath = QDir(dir).filePath("KONF.DAT");
        KSL48_TYPE k;
        KONF_TYPE c;
        // Copies the file's bytes straight into the record, which needs a file at least as long as
        // the record; the export just made provides it.
        std::memcpy(&k, readFile(kslPath).constData(), sizeof k);
        std::memcpy(&c, readFile(konfPath).constData(), sizeof c);
        row.patch(k, c);
        writeFile(kslPath, QByteArray(reinterpret_cast<const char*>(&k), sizeof k));
        writeFile(konfPath, QByteArray(reinterpret_cast<const char*>(&c), sizeof c));
        // Applied only after both files have been written. From here on k and c hold what the
        // import should produce, while the files keep the bad values.
        row.expected(k, c);

        kvtest::ScriptedMessageBoxes boxes;
        // Message 12106 is expected only for a replaced type. It has to be announced before the
        // import, which would otherwise meet a box with no scripted reply.
        if (row.typeReplaced)
            boxes.expect(12106, 1);
        const QuinImportErgebnis result = Laden_Quin::Import(dir);

        EXPECT_TRUE(result.uebernommen);
        EXPECT_EQ(result.anlagentypErsetzt, row.typeReplaced);
        // Nothing may be left over: an announced message that never came up would still be
        // pending.
        EXPECT_EQ(boxes.pending(), 0);
        // Compares the whole block, so a repair that touches a field beyond the expected ones
        // fails as well.
        EXPECT_EQ(std::memcmp(&KSL48, &k, sizeof k), 0);
        EXPECT_EQ(Konfig.ATyp, c.ATyp);
    }
}

// The range checks depend on KSL48.DAT being there. The same type 8 that is replaced by 3 in the
// table above is taken over unchanged here.
TEST_F(LadenQuin, WithoutTheBlockNothingIsRepaired)
{
    ASSERT_TRUE(exportTo(folder()).AlleGespeichert);
    ASSERT_TRUE(QFile::remove(file("KSL48.DAT")));
    const int32_t type = 8;
    // Four bytes of type and four zero bytes make up the 8 bytes KONF.DAT must have; with another
    // length the import would be refused for its size.
    writeFile(file("KONF.DAT"), QByteArray(reinterpret_cast<const char*>(&type), 4) + QByteArray(4, '\0'));

    const QuinImportErgebnis result = Laden_Quin::Import(folder());

    EXPECT_TRUE(result.uebernommen);
    EXPECT_FALSE(result.anlagentypErsetzt);
    EXPECT_EQ(Konfig.ATyp, 8);
    EXPECT_TRUE(result.zeilen.contains("KSL48.DAT nicht gefunden. Standardwerte geladen !"));
}

TEST_F(LadenQuin, InfoAndNamesAreReadOnRequest)
{
    // Starts from zero, so the fields not set below have a known content in the stored file.
    RecordImage::zero(InfoDaten);
    InfoDaten.DatenQuelle = 7;
    std::memcpy(InfoDaten.VersionSteuerung, "6.10", 4);
    InfoDaten.Reserve[0] = 11;
    ASSERT_TRUE(Store_Quin::StoreInfo(folder()));
    // Overwrites the record with a pattern, so that fields filled by the read can be told from
    // those it leaves: the reserve must still show 0xEE bytes and not the 11 stored above.
    RecordImage::fill(InfoDaten, 0xEE);
    EXPECT_TRUE(Laden_Quin::ReadInfo(folder()));
    EXPECT_EQ(InfoDaten.DatenQuelle, 7);
    EXPECT_EQ(std::memcmp(InfoDaten.VersionSteuerung, "6.10", 4), 0);
    EXPECT_EQ(uint32_t(InfoDaten.Reserve[0]), 0xEEEEEEEEu) << "the reserve is not read";

    writeFile(file("INFO.DAT"), QByteArray(3999, '\0'));
    // The answer is false both for a wrong size and for a missing file, but the effect differs:
    // the first keeps the record as it was, the second resets it. A caller cannot tell the two
    // apart by the result alone.
    EXPECT_FALSE(Laden_Quin::ReadInfo(folder()));
    EXPECT_EQ(InfoDaten.DatenQuelle, 7) << "a wrong size leaves the record";
    EXPECT_FALSE(Laden_Quin::ReadInfo(newFolder("ohne")));
    EXPECT_EQ(InfoDaten.DatenQuelle, 0) << "a missing file gives the defaults";

    // 240 bytes are 24 names of 10 characters, padded with blanks. Offset 10 is therefore the
    // start of the second name, GrpBezeich[1], and its trailing blanks are dropped when it is read
    // as text.
    QByteArray names(240, ' ');
    names.replace(10, 4, "K2 a");
    writeFile(file("Namen.bin"), names);
    EXPECT_TRUE(Laden_Quin::ReadGrpBezAusDir(file("Namen.bin")));
    EXPECT_EQ(GetStringN(GrpBezeich[1], 10), "K2 a");
}

} // namespace
