/*
 * Exercises how a DisplayDataList is stored and read back: the binary transcript in its successive
 * versions, the plain text import, and the print-data file of DruckdatenDatei. Tests either write
 * a list and read the bytes back, or build the bytes by hand with Bytes, so that earlier, newer
 * and damaged streams can be fed in. The messages a read raises are answered by ScriptedMessages
 * where the text matters, and by CountedMessages in the bulk damage test, where only their number
 * does. The group count of DisplayDataPhase is static and outlives a list, so tests that depend on
 * it set or reset it before reading. The last two tests cut a file at each byte and flip each bit
 * to show that no damaged copy passes as proven whole.
 */
#include "PrintoutTestSupport.h"

#include "printout/DruckdatenDatei.h"
#include "printout/TranscriptStream.h"
#include "model/StreamBytes.h"
#include "support/Bytes.h"
#include "support/ScriptedMessages.h"
#include "text/MyEncoding.h"
#include "text/Pruefwert.h"
#include "text/Texts.h"

#include "common/MessageHook.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

using namespace kvtest;

namespace {

// A base line record (version 1, length, text, colour) and the state's own part behind it,
// as an older or newer program would have written them.
QByteArray lineRecord(const QByteArray& text, TColor color)
{
    // The length is the number of bytes in text, not of characters, so a caller passes text
    // already in the stored encoding.
    return Bytes().i32(1).i32(int(text.size())).raw(text).i32(color);
}

// Follows lineRecord directly in a state entry. It has its own version number, so the reader can
// judge it separately from the base record.
QByteArray stateKeyPart(const QByteArray& key)
{
    return Bytes().i32(1).i32(int(key.size())).raw(key);
}

// The unit is days since 30 December 1899 with the time of day as the fraction, so .5 is noon. The
// value has an exact double representation, which lets tests compare it with EXPECT_EQ.
constexpr double SomeTime = 45000.5; // 15 March 2023, 12:00

// Drops the result of readFromStream. Tests that need to tell Read, Damaged and NewerVersion apart
// open their own buffer and call it directly.
void readTranscript(DisplayDataList& list, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    list.readFromStream(&buffer);
}

// The list is not const because writing can change it: a list without a creation time gets one on
// its first write.
QByteArray writtenTranscript(DisplayDataList& list)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value and
    // so cannot stand in a function that returns one.
    EXPECT_TRUE(list.writeIntoStream(&buffer));
    return buffer.data();
}

// The cast is unchecked, so item must really be a state line. Check the type with typesOf before
// relying on the key.
QString stateKeyOf(const IDisplayData* item)
{
    return static_cast<const DisplayDataState*>(item)->m_key;
}

class Transcript : public PrintoutTest {};

TEST_F(Transcript, WritesVersion8FieldByField)
{
    DisplayDataList list;
    list.analyseDataLine(" G.o.An");
    list.analyseDataLine(QStringLiteral("Grü"));
    // Fixed before writing. Left at 0, the time would be filled in by the write and the expected
    // bytes could not be spelled out.
    list.m_creationTime = SomeTime;
    const QByteArray bytes = writtenTranscript(list);
    // Numbers are little-endian: revision 2372 is 0x944 and appears as 44 09 00 00. A colour holds
    // red in its lowest byte, so blue 0xFF0000 is written 0000ff00 and red 0x0000FF is written
    // ff000000. The text length counts bytes after encoding, so "Grü" has length 3 with ü as fc.
    const QByteArray entries = hex("08000000"          // stream version
                                 "00000000 10f9e540" // 45000.5
                                 "44090000"          // revision 2372
                                 "02000000"          // two lines
                                 "04000000"          // dtState
                                 "01000000 07000000 20472e6f2e416e 0000ff00" // record, " G.o.An", blue
                                 "01000000 06000000 472e6f2e416e"            // key part, "G.o.An"
                                 "01000000"                                  // dtUnknown
                                 "01000000 03000000 4772fc ff000000");       // "Grü" in 1252, red
    // Comparing the entries and the closing record separately tells a changed line format from a
    // changed ending.
    EXPECT_EQ(bytes.left(entries.size()), entries);
    // The closing record: its tag, the line count again, the check value over what precedes it.
    EXPECT_EQ(bytes.mid(entries.size()), QByteArrayLiteral("KVM-ENDE") + hex("02000000") +
                                             Pruefwert::ueberBytes(entries).toLatin1());
}

TEST_F(Transcript, EmptyListIsTheHeaderAloneAndKeepsItsCreationTime)
{
    DisplayDataList list;
    const QByteArray first = writtenTranscript(list);
    // The header is 4 bytes version, 8 creation time, 4 revision and 4 line count, 20 in all. The
    // closing record is an 8 byte tag, 4 bytes line count and a 16 character check value, 28 in
    // all.
    ASSERT_EQ(first.size(), 20 + 28) << "the header and the closing record";
    EXPECT_EQ(first.left(4), hex("08000000"));
    // Skips bytes 4 to 11, the creation time, because it differs from run to run.
    EXPECT_EQ(first.mid(12, 8), hex("44090000 00000000"));
    EXPECT_EQ(first.mid(20, 12), QByteArrayLiteral("KVM-ENDE") + hex("00000000"));
    EXPECT_NE(list.m_creationTime, 0);
    EXPECT_EQ(writtenTranscript(list), first) << "the first write stores the time in the list";
}

TEST_F(Transcript, RoundTripKeepsLinesColoursTypesAndDetails)
{
    DisplayDataList list;
    // One line of each of several kinds: title, location, group header, plan second, state,
    // flashing groups and an unrecognised text. The order matters, because the group header comes
    // before the plan line that is split by it, and the checks below address lines by position.
    for (const char* line : {"        I Ist Phasenplan", "Standort      : Kreuzung Nord", "Gruppe 01 02 03",
                             " P1 045*Gr R  R ", " Verl. 3", " St.Bli x     x  ", "Stoerung"})
        list.analyseDataLine(line);
    static_cast<DisplayData*>(*std::next(list.begin()))->m_color = Grey; // not the class's own colour

    QTemporaryDir dir;
    const QString path = dir.filePath("aufnahme.kvm");
    {
        // QSaveFile puts the data under its final name only on commit, so the commit has to
        // succeed before the path is opened for reading below.
        QSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(list.writeIntoStream(&file));
        ASSERT_TRUE(file.commit());
    }
    // Analysing the lines above left a group count of three in the class. Without the reset the
    // plan line could be split correctly even if reading did not restore the count from the stored
    // group header.
    DisplayDataPhase::resetGroupCount();
    RecordingRichText area;
    DisplayDataList back(&area);
    int notified = 0;
    back.setOnModifiedEvent([&](DisplayDataList*) { ++notified; });
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    back.readFromStream(&file);

    EXPECT_EQ(back.m_streamVersion, 8);
    EXPECT_EQ(back.m_creationTime, list.m_creationTime);
    // One notification for the whole read, not one for each of the seven lines.
    EXPECT_EQ(notified, 1);
    // Lines read as stored are not shown again; the unknown one is recognised anew.
    ASSERT_EQ(area.runs.size(), 1u);
    EXPECT_EQ(area.runs[0].first, "Stoerung\n");
    // Fatal on purpose: the loop below ends by the first list alone, and the casts after it depend
    // on the types being as expected.
    ASSERT_EQ(typesOf(back), typesOf(list));
    for (auto a = list.begin(), b = back.begin(); a != list.end(); ++a, ++b) {
        EXPECT_EQ((*b)->originalLine(), (*a)->originalLine());
        EXPECT_EQ((*b)->color(), (*a)->color());
    }
    auto it = back.begin();
    std::advance(it, 3);
    const auto* phase = static_cast<const DisplayDataPhase*>(*it);
    EXPECT_EQ(phase->m_PhaseVector.toList(), (QStringList{"Gr", "R ", "R "}));
    // The * ahead of the first state in " P1 045*Gr R  R " is the detector mark of group index 0.
    EXPECT_TRUE(phase->Melder(0));
    EXPECT_EQ(stateKeyOf(*std::next(it)), "Verl. ");
    // The two x stand at columns 8 and 14 of the line. With three columns to a group that is a
    // distance of two groups, so they belong to indexes 0 and 2.
    EXPECT_TRUE(static_cast<const DisplayDataFlashing*>(*std::next(it, 2))->isFlashing(2));
    EXPECT_EQ(back.m_Location, "Kreuzung Nord");
    EXPECT_EQ(back.m_printCount, 0);
}

TEST_F(Transcript, Version4LinesAreRecognisedAnewInTheEarlierNumbering)
{
    // A version 4 header goes from the creation time straight to the line count, with no revision
    // between them. The stored type numbers here are 3, 1 and 16, and each has to end up as the
    // current constant checked below.
    const QByteArray bytes = Bytes()
                                 .i32(4)
                                 .f64(SomeTime)
                                 .i32(3)
                                 .i32(3) // state in the earlier numbering
                                 .raw(lineRecord(" G.o.An", Blue))
                                 .raw(stateKeyPart("G.o.An"))
                                 .i32(1) // stored as unknown, a title today
                                 .raw(lineRecord("        I Ist Phasenplan", rgbColor(255, 0, 0)))
                                 .i32(16) // last program changes title in the earlier numbering
                                 .raw(lineRecord("        I Letzte Programmwechsel", rgbColor(255, 0, 0)))
                                 .data();
    RecordingRichText area;
    DisplayDataList list(&area);
    readTranscript(list, bytes);
    EXPECT_EQ(list.m_streamVersion, 4);
    EXPECT_EQ(list.m_creationTime, SomeTime);
    EXPECT_EQ(typesOf(list), (std::vector<int>{IDisplayData::dtState, IDisplayData::dtIstPhasenplan,
                                                IDisplayData::dtLetzteProgWechsel}));
    EXPECT_EQ(stateKeyOf(list.front()), "G.o.An");
    EXPECT_EQ(list.front()->color(), Blue);
    EXPECT_EQ(area.runs.size(), 3u) << "re-analysed lines are shown";
    EXPECT_TRUE(list.m_bPrintFoundIstPhasenplan);
}

TEST_F(Transcript, Version5IsReadInWhicheverNumberingItWasWrittenIn)
{
    // Both streams have the same header and differ only in two type numbers, 3 and 11 against 4
    // and 12. Version 5 alone therefore does not tell the numbering; the reader has to find it
    // from the entries, for instance from whether a key part follows the base record.
    const auto stream = [](int stateType, int titleType) {
        return Bytes()
            .i32(5)
            .f64(SomeTime)
            .i32(3)
            .i32(stateType)
            .raw(lineRecord(" Dauer.", Blue))
            .raw(stateKeyPart("Dauer."))
            .i32(titleType)
            .raw(lineRecord("        I Ist Phasenplan", Grey))
            .i32(1)
            .raw(lineRecord("        I Soll Phasenplan", clRed)) // unknown to the writer, a title today
            .data();
    };
    // One expectation serves both numberings. The last line was stored as type 1, unknown, and
    // becomes dtSolldruck only by being analysed again.
    const std::vector<int> expected{IDisplayData::dtState, IDisplayData::dtIstPhasenplan, IDisplayData::dtSolldruck};
    for (const auto& [name, bytes] : {std::pair{"earlier numbering", stream(3, 11)}, std::pair{"current numbering", stream(4, 12)}}) {
        SCOPED_TRACE(name);
        RecordingRichText area;
        DisplayDataList list(&area);
        readTranscript(list, bytes);
        EXPECT_EQ(list.m_streamVersion, 5);
        EXPECT_EQ(typesOf(list), expected);
        EXPECT_EQ(stateKeyOf(list.front()), "Dauer.");
        ASSERT_EQ(area.runs.size(), 1u) << "only the re-analysed line is shown";
        EXPECT_EQ(area.runs[0].first, "        I Soll Phasenplan\n");
    }
}

TEST_F(Transcript, NewerVersionIsRefusedAndTheListKeepsItsLines)
{
    DisplayDataList list;
    list.analyseDataLine("        Seite 1");
    ScriptedMessages boxes;
    boxes.expectContaining(LoadStr(1702), MsgBoxAnswer::Ok);
    QBuffer buffer;
    // A complete and well-formed stream apart from its version 9, so the version is the only
    // ground for refusal.
    buffer.setData(Bytes().i32(9).f64(SomeTime).i32(2372).i32(1).i32(1).raw(lineRecord("neu", clRed)).data());
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(list.readFromStream(&buffer), DisplayDataList::StreamRead::NewerVersion);
    // The line analysed before the read is still the only one; "neu" from the stream is not added.
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list.m_printCount, 0);
    // Version and creation time are taken from the refused stream's header although none of its
    // lines are, so these two fields do not describe the lines in the list after a refusal.
    EXPECT_EQ(list.m_streamVersion, 9);
    EXPECT_EQ(list.m_creationTime, SomeTime);
}

TEST_F(Transcript, UnknownTypeStopsReadingAndKeepsTheLinesSoFar)
{
    // The message for an unknown type depends on the stream version: text 1700 for version 4, text
    // 1703 for versions 5 and 8.
    const struct {
        const char* name;
        int version;
        int textId;
    } rows[] = {{"version 4", 4, 1700}, {"version 5", 5, 1703}, {"version 8", 8, 1703}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes bytes;
        bytes.i32(row.version).f64(SomeTime);
        // The revision field exists from version 6 on. Writing it for version 5 would shift the
        // line count and each entry behind it by four bytes.
        if (row.version >= 6)
            bytes.i32(2372);
        // Three entries are announced: a heading of type 2, one of the unknown type 19, and
        // another heading. The last is well formed, so its absence shows that reading stops at
        // type 19 instead of skipping it.
        bytes.i32(3).i32(2).raw(lineRecord("        Seite 1", Grey)).i32(19).raw(lineRecord("neu", clRed)).i32(2).raw(lineRecord("nie", Grey));
        DisplayDataList list;
        int notified = 0;
        list.setOnModifiedEvent([&](DisplayDataList*) { ++notified; });
        ScriptedMessages boxes;
        boxes.expectContaining(LoadStr(row.textId), MsgBoxAnswer::Ok);
        readTranscript(list, bytes.data());
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list.front()->originalLine(), "        Seite 1");
        // Stopping early still reports the change, once, because a line was added before the stop.
        EXPECT_EQ(notified, 1);
    }
}

TEST_F(Transcript, StatePartOfAnotherVersionLeavesTheKeyAndReadingGoesOnBehindIt)
{
    DisplayDataList list;
    // The state part consists of its version number 2 alone. The reader must consume just those
    // four bytes, so that the 1 behind them is taken as the type of the next entry and not as a
    // key length.
    readTranscript(list, Bytes()
                   .i32(8)
                   .f64(SomeTime)
                   .i32(2372)
                   .i32(2)
                   .i32(4)
                   .raw(lineRecord(" G.o.An", Blue))
                   .i32(2) // a state part this program does not know
                   .i32(1)
                   .raw(lineRecord("Weiter", clRed))
                   .data());
    EXPECT_EQ(typesOf(list), (std::vector<int>{IDisplayData::dtState, IDisplayData::dtUnknown}));
    EXPECT_EQ(stateKeyOf(list.front()), "");
    EXPECT_EQ(list.back()->originalLine(), "Weiter");
}

TEST_F(Transcript, StoredLengthsAreUsedOnlyWhenTheyFit)
{
    // Base records keep at most 200 bytes of text. The 100 bytes beyond that must still be
    // consumed, or the next type number would be read from the middle of the text.
    const QByteArray long300(300, 'a');
    // What follows the entry's type; a state entry takes the state's number of the version.
    const struct {
        const char* name;
        bool state;
        QByteArray entry;
        bool damaged;
    } rows[] = {
        {"negative text length", false, Bytes().i32(1).i32(-1).data(), true},
        {"text length beyond the end", false, Bytes().i32(1).i32(1000).raw("kurz").data(), true},
        {"key length beyond the end", true, Bytes().raw(lineRecord(" G.o.An", Blue)).i32(1).i32(257).raw("G.o.An").data(), true},
        {"negative key length", true, Bytes().raw(lineRecord(" G.o.An", Blue)).i32(1).i32(-6).data(), true},
        {"text of 300 bytes keeps 200", false, Bytes().raw(lineRecord(long300, clRed)).data(), false},
    };
    for (const auto& row : rows) {
        for (int version : {4, 8}) {
            SCOPED_TRACE(std::string(row.name) + " in version " + std::to_string(version));
            Bytes bytes;
            bytes.i32(version).f64(SomeTime);
            if (version == 8)
                bytes.i32(2372);
            // A state entry is number 3 in version 4 and 4 in version 8; the rows without a key
            // part use 1, unknown, in both.
            const int type = row.state ? (version == 4 ? 3 : 4) : 1;
            // The entry under test stands between two sound ones. The heading before it must
            // survive in each case, and "danach" is reached only if exactly the right number of
            // bytes was consumed.
            bytes.i32(3).i32(2).raw(lineRecord("        Seite 1", Grey)).i32(type).raw(row.entry).i32(1).raw(lineRecord("danach", clRed));
            DisplayDataList list;
            ScriptedMessages boxes;
            if (row.damaged)
                boxes.expectContaining(LoadStr(1705), MsgBoxAnswer::Ok);
            readTranscript(list, bytes.data());
            // Damage keeps the heading and drops the rest, giving 1 line; the row with the long
            // text yields all 3.
            ASSERT_EQ(list.size(), row.damaged ? 1u : 3u);
            EXPECT_EQ(list.front()->originalLine(), "        Seite 1");
            if (!row.damaged) {
                EXPECT_EQ((*std::next(list.begin()))->originalLine(), QString(200, 'a'));
                EXPECT_EQ(list.back()->originalLine(), "danach");
            }
        }
    }
}

// A creation time that is no date (NaN, infinity, far beyond any clock) is a damaged file:
// said, and nothing of it is read.
TEST_F(Transcript, ACreationTimeThatIsNoDateIsRefused)
{
    // Covers values that are not finite, and finite ones outside the signed 64-bit range. -9.3e18
    // is just past its lower end of about -9.22e18, where converting a double to such an integer
    // is undefined.
    for (double time : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -9.3e18}) {
        SCOPED_TRACE(time);
        DisplayDataList list;
        ScriptedMessages boxes;
        boxes.expectContaining(LoadStr(1705), MsgBoxAnswer::Ok);
        readTranscript(list, Bytes().i32(8).f64(time).i32(2372).i32(1).i32(1).raw(lineRecord("eins", clRed)).data());
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_TRUE(list.empty());
        // The refused time is not stored, so the list keeps 0 and counts as having no creation
        // time.
        EXPECT_EQ(list.m_creationTime, 0);
    }
}

// A transcript cut anywhere, inside its header, at an entry's start or inside one, is a
// damaged file: the one message says so, never that a newer program wrote it.
TEST_F(Transcript, ACutTranscriptIsDamagedWhereverItEnds)
{
    // These versions cover the different headers: 2 has no creation time, 4 and 5 have one, and 8
    // has the revision as well.
    for (int version : {2, 4, 5, 8}) {
        Bytes bytes;
        bytes.i32(version);
        if (version > 3)
            bytes.f64(SomeTime);
        if (version >= 6)
            bytes.i32(2372);
        // A heading and a state line with its own part. In version 5 a cut right behind the
        // state's base record leaves a complete file of the earlier numbering, which it is
        // taken for; there the second line is one without a part of its own.
        bytes.i32(2).i32(2).raw(lineRecord("        Seite 1", Grey));
        if (version == 5)
            bytes.i32(1).raw(lineRecord("Stoerung", clRed));
        else
            bytes.i32(version <= 4 ? 3 : 4).raw(lineRecord(" G.o.An", Blue)).raw(stateKeyPart("G.o.An"));
        const QByteArray whole = bytes.data();
        // Runs up to and including the full length. That last round is the control: the same bytes
        // uncut must read as two lines without a message.
        for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
            SCOPED_TRACE("version " + std::to_string(version) + " cut at " + std::to_string(cut));
            DisplayDataList list;
            ScriptedMessages boxes;
            const bool complete = cut == whole.size();
            if (!complete)
                boxes.expectContaining(LoadStr(1705), MsgBoxAnswer::Ok);
            QBuffer buffer;
            buffer.setData(whole.left(cut));
            buffer.open(QIODevice::ReadOnly);
            EXPECT_EQ(list.readFromStream(&buffer),
                      complete ? DisplayDataList::StreamRead::Read : DisplayDataList::StreamRead::Damaged);
            EXPECT_EQ(boxes.pending(), 0);
            // The flag must be down again however the read ends, including the early exits at a
            // cut.
            EXPECT_FALSE(list.m_bDeactivateOnModfied);
            if (complete) {
                EXPECT_EQ(list.size(), 2u);
            }
        }
    }
}

TEST_F(Transcript, TextImportSplitsAtLineEndsOnly)
{
    // Only text closed by a CR or LF counts as a line, so a remainder such as "B" or "drei" is
    // dropped, and empty lines are left out. The long rows are placed around offset 65536: 65535
    // letters put the CR on the last byte of the first block, 65534 letters put two LF before the
    // block end and two behind it, and 140000 letters reach into a third block. Unlike the binary
    // records, text lines are not shortened to 200.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } rows[] = {
        {"CR LF CR LF between two lines", "A\r\n\r\nB", {"A"}},
        {"FF inside a line", "A\fB\n", {QStringLiteral("A\fB")}},
        {"byte 228", "Stra\xe4" "e\n", {QStringLiteral("Straäe")}},
        {"last line without a line end", "eins\nzwei\rdrei", {"eins", "zwei"}},
        {"a CR ends a line before the next LF", "A\rB\nC\r", {"A", "B", "C"}},
        {"line ends only", "\r\n\n\r", {}},
        // The bytes are read in blocks of 64 KiB: lines and line ends that cross a block end.
        {"CR as the last byte of a block, LF behind it", QByteArray(65535, 'a') + "\r\nB\n", {QString(65535, u'a'), "B"}},
        {"a line longer than a block", "A\n" + QByteArray(140000, 'b') + "\nC", {"A", QString(140000, u'b')}},
        {"empty lines across a block end", QByteArray(65534, 'c') + "\n\n\n\nD\n", {QString(65534, u'c'), "D"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QBuffer buffer;
        buffer.setData(row.bytes);
        buffer.open(QIODevice::ReadOnly);
        DisplayDataList list;
        // Set to a binary version first, so that the -1 checked below is shown to come from the
        // import and not from a fresh list.
        list.m_streamVersion = 8;
        EXPECT_EQ(list.readFromTextStream(&buffer), DisplayDataList::veNone);
        QStringList lines;
        for (const IDisplayData* item : list)
            lines << item->originalLine();
        EXPECT_EQ(lines, row.lines);
        EXPECT_EQ(list.m_streamVersion, -1);
    }
}

TEST_F(Transcript, TextImportStopsAtTheFirstInvalidLine)
{
    QBuffer buffer;
    // The group header arrives after a plan line has been accepted, which ends the import with
    // vePrintInProgress. The title and the first plan line remain; the second plan line is not
    // reached.
    buffer.setData("        I Ist Phasenplan\n P1 045 R  R \nGruppe 01 02\n P1 046 R  R \n");
    buffer.open(QIODevice::ReadOnly);
    DisplayDataPhase::setGroupCount(2, 1); // left by an earlier recording
    DisplayDataList list;
    int notified = 0;
    list.setOnModifiedEvent([&](DisplayDataList*) { ++notified; });
    EXPECT_EQ(list.readFromTextStream(&buffer), DisplayDataList::vePrintInProgress);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(notified, 1);
}

} // namespace

namespace {

// An as-run printout as a controller sends it: heading, site, group names, the table header
// and a plan as run of four groups over `seconds` seconds.
QStringList asRunLines(int seconds)
{
    QStringList lines{QStringLiteral("        Seite 1"), QStringLiteral("        I Ist Phasenplan"),
                      QStringLiteral("Standort      : Kreuzung Nord"), QStringLiteral(" 1: Kfz Nord"),
                      QStringLiteral(" 2: Kfz Sued"), QStringLiteral("Gruppe 01 02 03 04")};
    for (int t = 0; t < seconds; ++t) {
        QString line = QString::asprintf(" P1 %03d", t % 60);
        for (int g = 0; g < 4; ++g) {
            // Each group runs the same 60 second cycle, 15 seconds behind the group before it;
            // adding 60 keeps the value from going negative. At t = 0 the four groups are at 0,
            // 45, 30 and 15, which gives Gr, R, R, Gr: Gr below 20, Ge to 22, R to 57, rg for 58
            // and 59.
            const int s = (t + 60 - g * 15) % 60;
            line += QLatin1String(s < 20 ? " Gr" : s < 23 ? " Ge" : s < 58 ? " R " : " rg");
        }
        lines << line;
    }
    return lines;
}

// A copy of what is compared, independent of the list it came from, so the written lines can be
// held against thousands of later reads.
struct LineView {
    int type;
    QString text;
    TColor color;
    bool operator==(const LineView&) const = default;
};

std::vector<LineView> viewOf(const DisplayDataList& list)
{
    std::vector<LineView> v;
    for (const IDisplayData* item : list)
        v.push_back({item->getType(), item->originalLine(), static_cast<const DisplayData*>(item)->m_color});
    return v;
}

// Counts the messages a read puts to the user instead of showing them.
class CountedMessages {
public:
    // Keeps the presenter found on construction and puts it back on destruction, so instances must
    // be destroyed in reverse order. The count starts at 0 for each instance.
    CountedMessages() : m_previous(MessageHook::install(&present)) { count() = 0; }
    ~CountedMessages() { MessageHook::install(m_previous); }
    // Static because the presenter is installed as a plain function without an object to reach;
    // the counter is therefore shared by all instances.
    static int& count()
    {
        static int n = 0;
        return n;
    }

private:
    // Answers Ok at once, so a read that reports damage goes on without waiting for a user.
    static int present(const QString&, const QString&, int)
    {
        ++count();
        return MsgBoxAnswer::Ok;
    }
    MessageHook::Presenter m_previous;
};

// readOnce puts each read into exactly one of equal, unproven and refused, so these three add up
// to reads.
struct Tally {
    int reads = 0, equal = 0, unproven = 0, refused = 0;
};

// Sorts one read into the three permitted outcomes. Only a result that claims to be proven is
// compared with the written lines; an unproven one may differ, since it is marked as such.
void readOnce(const QByteArray& bytes, const std::vector<LineView>& written, Tally& t, const std::string& what)
{
    // Keeps a group count taken from one damaged copy from influencing how the next is read.
    DisplayDataPhase::resetGroupCount();
    DisplayDataList list;
    const int before = CountedMessages::count();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const DisplayDataList::StreamRead result = list.readFromStream(&buffer);
    ++t.reads;
    if (result != DisplayDataList::StreamRead::Read) {
        ++t.refused;
        EXPECT_EQ(CountedMessages::count(), before + 1) << what << ": a refused transcript says so once";
        return;
    }
    if (!list.m_streamProven) {
        ++t.unproven;
        return;
    }
    // Counts proven reads, whether or not the comparison below holds. A test that expects equal to
    // be 0 thus demands that no damaged copy is even reported as proven.
    ++t.equal;
    EXPECT_EQ(viewOf(list), written) << what << ": proven whole but not what was written";
}

} // namespace

// A transcript written by the program, cut at every byte and with every single bit changed:
// each read is refused as damaged, shown as unproven, or gives exactly the lines written.
// One changed state, stray bytes behind the last line and two joined transcripts are damage.
TEST_F(Transcript, NoDamagedTranscriptReadsAsWhole)
{
    DisplayDataList written;
    for (const QString& line : asRunLines(60))
        written.analyseDataLine(line);
    const QByteArray whole = writtenTranscript(written);
    const std::vector<LineView> lines = viewOf(written);
    CountedMessages messages;
    {
        // Control run: the untouched bytes must read as proven, otherwise the zeros expected below
        // would mean nothing.
        Tally t;
        readOnce(whole, lines, t, "as written");
        ASSERT_EQ(t.equal, 1);
    }
    Tally cuts;
    for (qsizetype n = 0; n < whole.size(); ++n)
        readOnce(whole.left(n), lines, cuts, "cut at " + std::to_string(n));
    EXPECT_EQ(cuts.equal, 0);
    Tally flips;
    QByteArray changed = whole;
    for (qsizetype i = 0; i < whole.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            // One bit is flipped in place and the byte restored after the read, so each copy
            // differs from the original in a single bit. This avoids building a new array for each
            // round.
            changed[i] = char(uint8_t(whole[i]) ^ (1u << bit));
            readOnce(changed, lines, flips, "bit " + std::to_string(bit) + " of byte " + std::to_string(i));
            changed[i] = whole[i];
        }
    EXPECT_EQ(flips.equal, 0);
    std::printf("transcript of %lld bytes: cuts %d (equal %d, unproven %d, refused %d), bit flips %d (equal %d, "
                "unproven %d, refused %d)\n",
                static_cast<long long>(whole.size()), cuts.reads, cuts.equal, cuts.unproven, cuts.refused, flips.reads,
                flips.equal, flips.unproven, flips.refused);

    QByteArray ge = whole;
    // The last Gr belongs to the fourth group in the last second, t = 59, where its cycle stands
    // at 14. Turning r into e gives the equally valid " Ge" with all lengths unchanged, so only
    // the check value can reveal it.
    const qsizetype gr = ge.lastIndexOf(" Gr");
    ASSERT_GT(gr, 0);
    ge[gr + 2] = 'e';
    // Removes tag, count and check value of the closing record, leaving header and entries. That
    // is the form without an ending, which is read but reported as unproven.
    const QByteArray old = whole.chopped(8 + 4 + 16);
    const struct {
        const char* name;
        QByteArray bytes;
        bool refused;
    } byHand[] = {
        {"a green second made amber", ge, true},
        {"27 stray bytes behind the closing record", whole + QByteArray(27, 'x'), true},
        {"27 stray bytes behind the last line of an earlier build's transcript", old + QByteArray(27, 'x'), true},
        {"two transcripts joined", whole + whole, true},
        {"an earlier build's transcript", old, false},
    };
    for (const auto& f : byHand) {
        // None of these cases may count as proven: each is either refused or, for the transcript
        // without a closing record, unproven.
        Tally t;
        readOnce(f.bytes, lines, t, f.name);
        EXPECT_EQ(t.refused, f.refused ? 1 : 0) << f.name;
        EXPECT_EQ(t.unproven, f.refused ? 0 : 1) << f.name;
    }
}

// The same for a print-data file: every cut and every single bit changed either reads as the
// lines written, proven, or is refused or shown as unproven; a file of an earlier build is
// unproven, a changed line and two joined files are refused.
TEST_F(Transcript, NoDamagedPrintDataFileReadsAsWhole)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Druckdaten.kvr"));
    const QStringList lines = asRunLines(24);
    ASSERT_TRUE(DruckdatenDatei::speichern(lines, file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    int reads = 0, equal = 0, unproven = 0, refused = 0;
    const auto once = [&](const QByteArray& bytes, const std::string& what) {
        // The placeholder shows whether ausBytes touched its output. A refused file must leave the
        // caller's lines as they were.
        QStringList read{QStringLiteral("vorher")};
        const DruckdatenDatei::Befund b = DruckdatenDatei::ausBytes(bytes, read);
        ++reads;
        if (b == DruckdatenDatei::Befund::Ganz) {
            ++equal;
            EXPECT_EQ(read, lines) << what << ": proven whole but not what was written";
        } else if (b == DruckdatenDatei::Befund::OhneAbschluss) {
            ++unproven;
        } else {
            ++refused;
            EXPECT_EQ(read, QStringList{QStringLiteral("vorher")}) << what;
        }
        return b;
    };
    ASSERT_EQ(once(whole, "as written"), DruckdatenDatei::Befund::Ganz);
    // Takes the control read out of the figures; it was Ganz, so the other two counters are still
    // 0.
    reads = equal = 0;
    for (qsizetype n = 0; n < whole.size(); ++n)
        once(whole.left(n), "cut at " + std::to_string(n));
    EXPECT_EQ(equal, 0);
    // Set aside for the printout, because the same counters are used again for the bit flips.
    const int cutReads = reads, cutUnproven = unproven, cutRefused = refused;
    reads = unproven = refused = 0;
    QByteArray changed = whole;
    for (qsizetype i = 0; i < whole.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            changed[i] = char(uint8_t(whole[i]) ^ (1u << bit));
            once(changed, "bit " + std::to_string(bit) + " of byte " + std::to_string(i));
            changed[i] = whole[i];
        }
    EXPECT_EQ(equal, 0);
    std::printf("print data of %lld bytes: cuts %d (unproven %d, refused %d), bit flips %d (unproven %d, refused %d)\n",
                static_cast<long long>(whole.size()), cutReads, cutUnproven, cutRefused, reads, unproven, refused);

    QStringList read;
    // saveToFile writes the bare lines without the closing line that speichern adds, which is why
    // the result is OhneAbschluss and the lines are still delivered.
    ASSERT_TRUE(MyEncoding::saveToFile(lines, file));
    EXPECT_EQ(DruckdatenDatei::laden(file, read), DruckdatenDatei::Befund::OhneAbschluss) << "an earlier build's file";
    EXPECT_EQ(read, lines);
    // MyEncoding knows nothing of the closing line and returns it as an ordinary last line. Saving
    // the list again therefore keeps the original ending with content it no longer fits.
    QStringList ge;
    ASSERT_EQ(MyEncoding::loadFromBytes(whole, ge), MyEncoding::LoadResult::Ok);
    // Six lines precede second 0 in asRunLines, so index 20 is second 14, when the first group
    // shows Gr.
    ge[20].replace(QStringLiteral(" Gr"), QStringLiteral(" Ge"));
    ASSERT_TRUE(MyEncoding::saveToFile(ge, file));
    EXPECT_EQ(DruckdatenDatei::laden(file, read), DruckdatenDatei::Befund::Beschaedigt) << "a changed state";
    QStringList opening;
    ASSERT_EQ(MyEncoding::loadFromBytes(whole, opening), MyEncoding::LoadResult::Ok);
    // Damages the first character by which the closing line is recognised. The file must not then
    // pass for an earlier build's, with the broken ending taken as one more line of data.
    opening.last().replace(0, 1, QStringLiteral("d"));
    ASSERT_TRUE(MyEncoding::saveToFile(opening, file));
    EXPECT_EQ(DruckdatenDatei::laden(file, read), DruckdatenDatei::Befund::Beschaedigt) << "the closing line's opening changed";
    QStringList twice;
    ASSERT_EQ(MyEncoding::loadFromBytes(whole, twice), MyEncoding::LoadResult::Ok);
    // Leaves a closing line in the middle as well as at the end, so a valid ending alone must not
    // be enough.
    ASSERT_TRUE(MyEncoding::saveToFile(twice + twice, file));
    EXPECT_EQ(DruckdatenDatei::laden(file, read), DruckdatenDatei::Befund::Beschaedigt) << "two files joined";
}
