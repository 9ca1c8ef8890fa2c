// Writing a data set as a simulator folder: the bytes of the fixed files, the size of every
// file, the report, and files that cannot be written.

#include "QuinFolderFixture.h"

#include "text/TextFields.h"
#include "files/Store_Quin.h"
#include "model/ControllerImage.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/IntergreenCalcRecords.h"
#include "model/RecordImage.h"
#include "model/TimeSwitching.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using kvtest::readFile;

// The raw bytes of the integer are copied, so the result has the low byte first on a little-endian
// host: le32(5) is 05 00 00 00.
QByteArray le32(int32_t v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), 4);
}

// A 32-character text field as the folder holds it: the length byte, then the blank-filled text.
QByteArray text32(const QByteArray& text)
{
    // The length byte is 32 however short the text is; the blanks make up the difference. "Nord"
    // becomes 1 + 4 + 28 = 33 bytes. A text longer than 32 bytes would break the fixed width.
    return QByteArray(1, '\x20') + text + QByteArray(32 - text.size(), ' ');
}

// Sizes as the simulator expects them, spelled out independently of the writer.
const std::pair<const char*, int> FileSizes[] = {
    {"ALL.DAT", 123},    {"AUS1.DAT", 1368},     {"AUS2.DAT", 1368},   {"EIN.DAT", 1368},      {"PROG.DAT", 17490},
    {"SCH.DAT", 1120},   {"ZWI.DAT", 17280},     {"KOPF.DAT", 96},     {"PARA.DAT", 3456},     {"PARSPERR.DAT", 3456},
    {"ANF.DAT", 3456},   {"MIT.DAT", 4032},      {"VERSATZ.DAT", 13824}, {"GSP.DAT", 126},     {"MELDER.DAT", 144},
    {"SUPER.DAT", 960},  {"PW.DAT", 384},        {"GRMINTAB.DAT", 576}, {"NAMEN.DAT", 240},   {"KONF.DAT", 8},
    {"KSL48.DAT", 150000}, {"PH_UEB.DAT", 300000}, {"INDEX.DAT", 35},
};

class StoreQuin : public kvtest::QuinFolderTest {};

TEST_F(StoreQuin, GeneralDataAndIndexHaveTheirExactBytes)
{
    // The numbers are mostly different from each other, so two fields written in the wrong order
    // show up in the byte comparison below.
    AD.phasenzahl = 5;
    PutString32(QStringLiteral("Hauptstraße / Ring"), AD.standort1);
    PutString32(QStringLiteral("Nord"), AD.standort2);
    PutString32(QStringLiteral("A-17"), AD.auftrag);
    AD.festzeit = 0;
    AD.fehla1 = 3;
    AD.fehla2 = 12;
    AD.Gr2 = 1;
    // All switches are cleared first, so that just the ones set below can appear as 01 in the
    // file.
    for (uint8_t& frei : AD.ProgDa)
        frei = 0;
    AD.ProgDa[0] = 1;
    AD.ProgDa[2] = 1;
    AD.ProgDa[7] = 1; // program 8 has no place in the 6-program file
    AD.NotProg = 2;

    const QuinExportErgebnis result = exportTo(folder());
    ASSERT_TRUE(result.AlleGespeichert);

    // The literal is split after \xdf because a hex escape takes in every hex digit that follows,
    // and the "e" of "Straße" is one. Byte strings with zeros in them are given an explicit
    // length, as a plain literal would end at the first zero.
    const QByteArray all = le32(5) + text32("Hauptstra\xdf" "e / Ring") + text32("Nord") + text32("A-17") +
                           QByteArray("\x00", 1) + le32(3) + le32(12) + QByteArray("\x01", 1) +
                           QByteArray("\x01\x00\x01\x00\x00\x00", 6) + le32(2);
    // The parts add up as 4 + 3 * 33 + 1 + 4 + 4 + 1 + 6 + 4 = 123. Checking the expectation
    // itself first keeps a mistake in it from looking like a writer error.
    ASSERT_EQ(all.size(), 123);
    // Compared as spaced hex, so a failure shows which byte differs.
    EXPECT_EQ(readFile(file("ALL.DAT")).toHex(' '), all.toHex(' '));

    // Five records of seven bytes, the last one all zero, give the 35 bytes the size table names
    // for INDEX.DAT.
    const QByteArray index = QByteArray::fromHex("362E30300D0A00"
                                                 "362E31300D0A00"
                                                 "362E32300D0A00"
                                                 "362E33300D0A00"
                                                 "00000000000000");
    EXPECT_EQ(readFile(file("INDEX.DAT")), index);
}

TEST_F(StoreQuin, EveryFileHasItsFixedSizeAndTheReportListsThemInOrder)
{
    // A fixed seed gives the same generator sequence on each run, so a failure can be repeated.
    std::mt19937 random(4113);
    kvtest::randomExportableDataSet(random);
    // A failure recorded inside the helper does not end this test by itself; going on with a
    // half-built data set would just add misleading errors.
    if (HasFailure())
        return;

    const QuinExportErgebnis result = exportTo(folder(), {QStringLiteral("Zeile")});
    ASSERT_TRUE(result.AlleGespeichert);
    EXPECT_EQ(result.ersterFehler(), nullptr);

    QStringList expectedLines;
    // The path in the heading is shortened by the same GetDirMax call with 45, and the underline
    // has to be as long as the heading that results, so neither can be a fixed text here.
    const QString heading = QStringLiteral("Schreibe Daten nach: ") + GetDirMax(folder(), 45);
    expectedLines << heading << QString(heading.size(), u'-') << QString();
    // The table doubles as the expected order of the report: moving an entry in it changes the
    // expected lines.
    for (const auto& [name, size] : FileSizes) {
        SCOPED_TRACE(name);
        EXPECT_EQ(QFileInfo(file(QString::fromLatin1(name))).size(), size);
        expectedLines << QString::fromLatin1(name) + QStringLiteral(" gespeichert");
    }
    // Three heading lines and 23 file lines are compared as a prefix. Komment.txt gets no line of
    // its own when it is written, so whatever follows belongs to the note on data left out.
    EXPECT_EQ(result.zeilen.mid(0, expectedLines.size()), expectedLines);
    // What the random set holds that the folder cannot carry follows, in one line.
    const QStringList rest = result.zeilen.mid(expectedLines.size());
    ASSERT_EQ(rest.size(), 2);
    EXPECT_EQ(rest[0], QString());
    EXPECT_TRUE(rest[1].startsWith(QStringLiteral("Nicht im Ordner: "))) << qPrintable(rest[1]);
    EXPECT_FALSE(QFileInfo::exists(file("INFO.DAT")));

    // Records no conversion fills carry their zero defaults; the blocks carry their fill.
    for (const char* zeros : {"PARA.DAT", "PARSPERR.DAT", "ANF.DAT", "VERSATZ.DAT", "SUPER.DAT"})
        EXPECT_EQ(readFile(file(zeros)).count('\0'), QFileInfo(file(zeros)).size()) << zeros;
    EXPECT_EQ(readFile(file("PH_UEB.DAT")), QByteArray(300000, '.'));
    // Of the 150000 bytes, the last 18800 lie behind the data and hold fill; the first 131200 are
    // not compared here.
    EXPECT_EQ(readFile(file("KSL48.DAT")).right(18800), QByteArray(18800, '.'));
    EXPECT_EQ(readFile(file("Komment.txt")), QByteArray("Zeile\r\n"));
}

TEST_F(StoreQuin, CommentLinesOfAnyLengthAreWrittenEachWithCrLf)
{
    const QString longLine(1000, u'x');
    // The three lines cover a character outside ASCII, which must come out as the single byte
    // \xfc, an empty line, which leaves just its CR LF, and a length that a fixed line buffer
    // might cut.
    exportTo(folder(), {QStringLiteral("Grün"), QString(), longLine});
    EXPECT_EQ(readFile(file("Komment.txt")), QByteArray("Gr\xfcn\r\n\r\n") + QByteArray(1000, 'x') + "\r\n");

    // Exporting again over the same folder with no lines must leave an existing but empty file,
    // with none of the earlier text remaining.
    exportTo(folder(), {});
    EXPECT_TRUE(QFileInfo::exists(file("Komment.txt")));
    EXPECT_EQ(QFileInfo(file("Komment.txt")).size(), 0);
}

TEST_F(StoreQuin, AFileThatCannotBeWrittenIsReportedAndTheRestAreStillWritten)
{
    // Something that is not a file stands where the program and the comment are to go.
    ASSERT_TRUE(QDir(folder()).mkdir("PROG.DAT"));
    ASSERT_TRUE(QDir(folder()).mkdir("Komment.txt"));

    const QuinExportErgebnis result = exportTo(folder(), {QStringLiteral("Zeile")});

    EXPECT_FALSE(result.AlleGespeichert);
    // An assertion that ends the test, because the pointer is dereferenced right after it.
    ASSERT_NE(result.ersterFehler(), nullptr);
    EXPECT_EQ(result.ersterFehler()->DateiName, "PROG.DAT");
    EXPECT_FALSE(result.ersterFehler()->grund.isEmpty());
    int failed = 0;
    // Each comparison adds 0 or 1. The comment file is counted among the results too, which is why
    // two failures are expected while ersterFehler() names PROG.DAT, the earlier one.
    for (const QuinDateiErgebnis& d : result.dateien)
        failed += d.status != QuinDateiStatus::Ok;
    EXPECT_EQ(failed, 2);

    EXPECT_TRUE(result.zeilen.contains("Fehler beim Schreiben von PROG.DAT !"));
    EXPECT_FALSE(result.zeilen.contains("PROG.DAT gespeichert"));
    EXPECT_TRUE(result.zeilen.contains("Fehler beim Schreiben von Komment.txt !"));
    EXPECT_TRUE(result.zeilen.contains("SCH.DAT gespeichert"));
    EXPECT_TRUE(result.zeilen.contains("INDEX.DAT gespeichert"));
    // The closing message starts five lines from the end; the two lines after these three are not
    // checked.
    EXPECT_EQ(result.zeilen.mid(result.zeilen.size() - 5, 3),
              (QStringList{QString(), "Dateien nicht vollständig gespeichert !", "Bitte überprüfen !"}));

    for (const auto& [name, size] : FileSizes) {
        if (QByteArray(name) != "PROG.DAT") {
            EXPECT_EQ(QFileInfo(file(QString::fromLatin1(name))).size(), size) << name;
        }
    }
    // No half-written temporary file is left behind.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), int(std::size(FileSizes)) - 1);
}

TEST_F(StoreQuin, ACompleteEarlierExportIsRecognisedByItsTwentyRecordFiles)
{
    EXPECT_FALSE(Store_Quin::AlleDa(folder()));
    exportTo(folder());
    EXPECT_TRUE(Store_Quin::AlleDa(folder()));

    // Of the 23 names in the size table, NAMEN.DAT, KONF.DAT and INDEX.DAT are not looked at,
    // which leaves the twenty; Komment.txt is not in the table at all.
    for (const char* notLookedAt : {"NAMEN.DAT", "KONF.DAT", "Komment.txt", "INDEX.DAT"})
        ASSERT_TRUE(QFile::remove(file(notLookedAt)));
    EXPECT_TRUE(Store_Quin::AlleDa(folder()));
    EXPECT_TRUE(Store_Quin::AlleDa(folder() + u'/'));

    // One missing record file is enough to make the export count as incomplete.
    ASSERT_TRUE(QFile::remove(file("PH_UEB.DAT")));
    EXPECT_FALSE(Store_Quin::AlleDa(folder()));
}

TEST_F(StoreQuin, InfoAndPrintTimeTablesAreWrittenOnRequest)
{
    RecordImage::zero(InfoDaten);
    // Four different byte values, so a wrong byte order cannot pass: the file has to begin 04 03
    // 02 01.
    InfoDaten.DatenQuelle = 0x01020304;
    // Seven bytes without a terminator; the rest of the field stays zero from the call above.
    std::memcpy(InfoDaten.Sender, "Planung", 7);
    // The last element of the record: it must land in bytes 3996 to 3999, which shows that nothing
    // before it was moved or padded.
    InfoDaten.Reserve[974] = 0x0A0B0C0D;
    ASSERT_TRUE(Store_Quin::StoreInfo(folder()));
    const QByteArray info = readFile(file("INFO.DAT"));
    ASSERT_EQ(info.size(), 4000);
    EXPECT_EQ(info.left(4), le32(0x01020304));
    EXPECT_EQ(info.mid(4, 7), "Planung");
    EXPECT_EQ(info.right(4), le32(0x0A0B0C0D));

    ASSERT_TRUE(Store_Quin::StoreDrTime(file("Druckzeiten.dat")));
    EXPECT_EQ(QFileInfo(file("Druckzeiten.dat")).size(), 1280);
    // The folder "fehlt" does not exist, so the call has to report failure through its return
    // value.
    EXPECT_FALSE(Store_Quin::StoreDrTime(file("fehlt/Druckzeiten.dat")));
}

} // namespace
