// Where each field lands in its file: one marked element per row in an otherwise zero image,
// found at the byte offset the simulator reads it from, and read back from there.

#include "../model/ImageRecords.h"

#include "files/QuinImage.h"
#include "files/QuinLayout.h"
#include "model/RecordImage.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>

namespace {

namespace L = QuinLayout;

using Encode = std::function<void(L::Schreiber&, const QuinBild&)>;
using Decode = std::function<void(L::Leser&, const QuinBild&)>;

// One file's field list in both directions, and the file of a zero image.
struct FileLayout {
    // Exact length of the file in bytes: expectAt() demands that the writer produces this many and
    // that the reader consumes this many.
    int size;
    Encode encode;
    // Decoding changes the image although it takes a const QuinBild&. The members refer to records
    // stored elsewhere, so the const covers the references and not the data behind them.
    Decode decode;
    QByteArray zeroFile;
};

// Builds both directions from one generic lambda. It is instantiated once with the writer and once
// with the reader, so a single field list decides the order of the bytes for both.
template <typename F>
FileLayout layout(int size, F f, QByteArray zeroFile = {})
{
    // An empty array means that a zero image gives a file of plain zero bytes. A file with fixed
    // bytes of its own has to pass its content here.
    if (zeroFile.isEmpty())
        zeroFile = QByteArray(size, '\0');
    return {size, [f](L::Schreiber& s, const QuinBild& b) { f(s, b); },
            [f](L::Leser& l, const QuinBild& b) { f(l, b); }, zeroFile};
}

// The texts of the general data keep their length byte also when empty.
QByteArray zeroAll()
{
    QByteArray bytes(123, '\0');
    // One length byte and 32 characters make 33 bytes for a text, so from offset 4 the next length
    // bytes stand at 37 and 70. The value 0x20 is that 32, the full field length and not the
    // length of the text in it.
    for (int offset : {4, 37, 70})
        bytes[offset] = '\x20';
    return bytes;
}

// The sizes in this table are literals rather than sums taken from the records, so a field that is
// added, dropped or widened makes the length check fail. The 123 bytes end with ProgDa at 113 to
// 118 and NotProg at 119 to 122.
const FileLayout All = layout(123, [](auto& k, const QuinBild& b) { L::ALLDAT(k, b.ALLDAT); }, zeroAll());
// A step takes 76 bytes, 4 for the duration and 3 * 24 for the three signal arrays. Six programs
// of three steps give 18 * 76 = 1368.
const FileLayout Ein = layout(1368, [](auto& k, const QuinBild& b) { L::Schritte(k, b.EINSCH); });
// Six programs of 2915 bytes.
const FileLayout Prog = layout(17490, [](auto& k, const QuinBild& b) { L::PROG(k, b.PROG); });
// 10 plans * 7 days * 8 points * 2 bytes.
const FileLayout Sch = layout(1120, [](auto& k, const QuinBild& b) { L::SCHALT10(k, b.SCHALT10); });
// The two matrices alternate by program: 24 * 24 = 576 interlock bytes, then 576 * 4 = 2304 bytes
// of intergreen times. That makes 2880 for a program and 17280 for six.
const FileLayout Zwi = layout(17280, [](auto& k, const QuinBild& b) { L::ZWISCHEN(k, b.GRV_P1_6, b.ZWI_P1_6); });
const FileLayout Kopf = layout(96, [](auto& k, const QuinBild& b) { L::KOPFZAHLEN(k, b.KOEPFE); });
const FileLayout Para = layout(3456, [](auto& k, const QuinBild& b) { L::Matrizen(k, b.PARA_P1_6); });
// A program has a 576 byte matrix followed by 24 delays of 4 bytes, so 672 bytes, and 6 * 672 =
// 4032.
const FileLayout Mit = layout(4032, [](auto& k, const QuinBild& b) { L::MIT(k, b.MIT_P1_6); });
const FileLayout Versatz = layout(13824, [](auto& k, const QuinBild& b) { L::VERSATZ(k, b.VER_P1_6); });
// 5 * 6 longs take 120 bytes, and the 6 demand bytes follow at 120 to 125.
const FileLayout Gsp = layout(126, [](auto& k, const QuinBild& b) { L::GSPS(k, b.GSP_LIST); });
const FileLayout Melder = layout(144, [](auto& k, const QuinBild& b) { L::Melder(k, b.MELDER_V); });
// A program takes 160 bytes: four arrays of 4 longs fill the first 64, and 4 * 24 group bytes fill
// the other 96.
const FileLayout Super = layout(960, [](auto& k, const QuinBild& b) { L::SUPER(k, b.SUPERDAT); });
// Two byte matrices of 24 * 6 = 144 end at 288. Four arrays of 6 longs, 24 bytes apiece, fill the
// rest up to 384.
const FileLayout Pw = layout(384, [](auto& k, const QuinBild& b) { L::PWDAT(k, b.PWDAT); });
const FileLayout GrMin = layout(576, [](auto& k, const QuinBild& b) { L::GRMINTAB(k, b.GR_MIN_T); });
const FileLayout Namen = layout(240, [](auto& k, const QuinBild& b) { L::GrpBez(k, b.GrpBezeich); });
const FileLayout Konf = layout(8, [](auto& k, const QuinBild& b) { L::Konfig(k, b.Konfig); });
// DatenQuelle takes 4 bytes and three texts of 32 bytes end at 100. The 975 reserve longs then
// reach 100 + 3900 = 4000. Unlike the texts of ALL.DAT, these have no length byte in front.
const FileLayout Info = layout(4000, [](auto& k, const QuinBild& b) { L::Info(k, b.InfoDaten); });

// The four bytes differ from one another, so a wrong byte order or a field shifted by one byte
// cannot give the expected pattern. The file holds the low byte first: 01 02 03 04.
constexpr int32_t Long = 0x04030201;
constexpr uint16_t Word = 0x0201;
constexpr uint8_t Byte = 0x5A;

struct Probe {
    const char* name;
    // A reference to one of the constants above, which live as long as the program; a temporary
    // FileLayout would not outlive the row's construction.
    const FileLayout& file;
    std::function<void(const QuinBild&)> mark;
    int offset;
    QByteArray bytes;
};

const QByteArray LongBytes("\x01\x02\x03\x04", 4);
const QByteArray WordBytes("\x01\x02", 2);
const QByteArray ByteBytes("\x5A", 1);

// In an otherwise zero image the marked field gives exactly the bytes at `offset` of the
// file, and the file read back gives the marked image again.
void expectAt(const FileLayout& file, const std::function<void(const QuinBild&)>& mark, int offset,
              const QByteArray& bytes)
{
    // The image refers to the live records, so clearing imageRecords() also clears what b shows,
    // and a mark set through b appears in the snapshot. The mark therefore has to follow the
    // clearing.
    const QuinBild b = liveBild();
    kvtest::fillBytes(kvtest::imageRecords(), 0);
    mark(b);
    const kvtest::Snapshot marked = kvtest::snapshot(kvtest::imageRecords());

    L::Schreiber schreiber(file.size);
    file.encode(schreiber, b);
    // Stops here on a wrong length, because the comparison by position below makes sense only for
    // a complete file.
    ASSERT_EQ(schreiber.geschrieben(), file.size);
    QByteArray expected = file.zeroFile;
    // Replaces as many bytes as it inserts, so the expected file keeps its length.
    expected.replace(offset, bytes.size(), bytes);
    const QByteArray& written = schreiber.puffer();
    if (written != expected) {
        // The loop has no bound of its own: the arrays are known to differ, and with equal lengths
        // it stops at the first differing byte. Reporting that position avoids printing two files
        // of up to 17490 bytes.
        int i = 0;
        while (written.at(i) == expected.at(i))
            ++i;
        ADD_FAILURE() << "the file differs first at byte " << i;
    }

    // Without this second clearing the mark would still be in the image, and a reader that did
    // nothing would pass.
    kvtest::fillBytes(kvtest::imageRecords(), 0);
    L::Leser leser(schreiber.puffer());
    file.decode(leser, b);
    EXPECT_EQ(leser.gelesen(), file.size);
    // Compares the complete set of image records, so a value that the reader also puts into a
    // wrong field or record is noticed.
    EXPECT_TRUE(kvtest::snapshot(kvtest::imageRecords()) == marked);
}

TEST(QuinLayout, EveryFieldLiesAtItsOffsetAndComesBackFromThere)
{
    // An offset is the element's index times its stride plus the place inside the element. For
    // green 24 in step 3 the step starts at 2 * 76 = 152; duration, red and amber take 4 + 24 + 24
    // = 52 bytes, and index 23 gives 75, so the mark lies at 227. Rows with a last element or a
    // second program also prove the array lengths and strides before them.
    const Probe probes[] = {
        {"ALL.DAT NotProg", All, [](const QuinBild& b) { b.ALLDAT.NotProg = Long; }, 119, LongBytes},
        {"ALL.DAT ProgDa 6", All, [](const QuinBild& b) { b.ALLDAT.ProgDa[5] = Byte; }, 118, ByteBytes},
        {"EIN.DAT step 3 of program 1 green 24", Ein, [](const QuinBild& b) { b.EINSCH[0][2].gruenan[23] = Byte; },
         2 * 76 + 75, ByteBytes},
        {"EIN.DAT red", Ein, [](const QuinBild& b) { b.EINSCH[0][0].rotan[0] = Byte; }, 4, ByteBytes},
        {"EIN.DAT amber", Ein, [](const QuinBild& b) { b.EINSCH[0][0].gelban[0] = Byte; }, 28, ByteBytes},
        {"EIN.DAT duration of program 3 step 2", Ein, [](const QuinBild& b) { b.EINSCH[2][1].dauer = Long; },
         7 * 76, LongBytes},
        {"PROG.DAT zwangallrot", Prog, [](const QuinBild& b) { b.PROG[0].zwangallrot = Byte; }, 38, ByteBytes},
        {"PROG.DAT zwangmin", Prog, [](const QuinBild& b) { b.PROG[0].zwangmin = Long; }, 39, LongBytes},
        {"PROG.DAT gruenvon1 1", Prog, [](const QuinBild& b) { b.PROG[0].gruenvon1[0] = Long; }, 59, LongBytes},
        {"PROG.DAT wartepunkt 24", Prog, [](const QuinBild& b) { b.PROG[0].wartepunkt[23] = Long; }, 1691 + 92,
         LongBytes},
        {"PROG.DAT daueranforderung 6", Prog, [](const QuinBild& b) { b.PROG[0].daueranforderung[5] = Byte; },
         1835 + 5, ByteBytes},
        {"PROG.DAT Dehnpunkt second row", Prog, [](const QuinBild& b) { b.PROG[0].Dehnpunkt[1][0] = Long; },
         1907 + 96, LongBytes},
        {"PROG.DAT AbfrageAnf1", Prog, [](const QuinBild& b) { b.PROG[0].AbfrageAnf1[0] = Long; }, 2483, LongBytes},
        {"PROG.DAT verlueDehn", Prog, [](const QuinBild& b) { b.PROG[0].verlueDehn[0] = Byte; }, 2867, ByteBytes},
        {"PROG.DAT program 2 number", Prog, [](const QuinBild& b) { b.PROG[1].lfnummer = Long; }, 2915, LongBytes},
        {"PROG.DAT last byte", Prog, [](const QuinBild& b) { b.PROG[5].Wartesignal[23] = Byte; }, 17489, ByteBytes},
        {"SCH.DAT last point", Sch, [](const QuinBild& b) { b.SCHALT10.punkt[9][6][7] = Word; }, 1118, WordBytes},
        {"SCH.DAT day 2 of plan 1", Sch, [](const QuinBild& b) { b.SCHALT10.punkt[0][1][0] = Word; }, 16, WordBytes},
        {"ZWI.DAT interlock of program 2", Zwi, [](const QuinBild& b) { b.GRV_P1_6[1][0][1] = Byte; }, 2880 + 1,
         ByteBytes},
        {"ZWI.DAT intergreen of program 2", Zwi, [](const QuinBild& b) { b.ZWI_P1_6[1][2][3] = Long; },
         2880 + 576 + (2 * 24 + 3) * 4, LongBytes},
        {"KOPF.DAT group 24", Kopf, [](const QuinBild& b) { b.KOEPFE[23] = Long; }, 92, LongBytes},
        {"PARA.DAT last flag", Para, [](const QuinBild& b) { b.PARA_P1_6[5].matrix[23][23] = Byte; }, 3455,
         ByteBytes},
        {"MIT.DAT delay of program 2", Mit, [](const QuinBild& b) { b.MIT_P1_6[1].VerzZeiten[0] = Long; },
         672 + 576, LongBytes},
        {"VERSATZ.DAT program 2", Versatz, [](const QuinBild& b) { b.VER_P1_6[1].matrix[0][1] = Long; }, 2304 + 4,
         LongBytes},
        {"GSP.DAT last value", Gsp, [](const QuinBild& b) { b.GSP_LIST.Gsps[4][5] = Long; }, 116, LongBytes},
        {"GSP.DAT demand 6", Gsp, [](const QuinBild& b) { b.GSP_LIST.NAnf[5] = Byte; }, 125, ByteBytes},
        {"MELDER.DAT input 24 program 6", Melder, [](const QuinBild& b) { b.MELDER_V[23][5] = Byte; }, 143,
         ByteBytes},
        {"SUPER.DAT SGRP", Super, [](const QuinBild& b) { b.SUPERDAT[0].SGRP[0] = Long; }, 0, LongBytes},
        {"SUPER.DAT SAN", Super, [](const QuinBild& b) { b.SUPERDAT[0].SAN[0] = Long; }, 16, LongBytes},
        {"SUPER.DAT SAB", Super, [](const QuinBild& b) { b.SUPERDAT[0].SAB[0] = Long; }, 32, LongBytes},
        {"SUPER.DAT time of program 2", Super, [](const QuinBild& b) { b.SUPERDAT[1].SZEIT[0] = Long; }, 160 + 48,
         LongBytes},
        {"SUPER.DAT groups of program 2", Super, [](const QuinBild& b) { b.SUPERDAT[1].SABGRP[0][1] = Byte; },
         160 + 64 + 1, ByteBytes},
        {"PW.DAT PAN of input 24", Pw, [](const QuinBild& b) { b.PWDAT.PAN[23][5] = Byte; }, 143, ByteBytes},
        {"PW.DAT PAB", Pw, [](const QuinBild& b) { b.PWDAT.PAB[0][0] = Byte; }, 144, ByteBytes},
        {"PW.DAT PZIEL", Pw, [](const QuinBild& b) { b.PWDAT.PZIEL[0] = Long; }, 288, LongBytes},
        {"PW.DAT PZEIT", Pw, [](const QuinBild& b) { b.PWDAT.PZEIT[0] = Long; }, 312, LongBytes},
        {"PW.DAT PGRP", Pw, [](const QuinBild& b) { b.PWDAT.PGRP[0] = Long; }, 336, LongBytes},
        {"PW.DAT last PFREIZ", Pw, [](const QuinBild& b) { b.PWDAT.PFREIZ[5] = Long; }, 380, LongBytes},
        {"GRMINTAB.DAT group 24 program 6", GrMin, [](const QuinBild& b) { b.GR_MIN_T[23][5] = Long; }, 572,
         LongBytes},
        {"NAMEN.DAT group 2", Namen, [](const QuinBild& b) { b.GrpBezeich[1][0] = Byte; }, 10, ByteBytes},
        {"KONF.DAT type", Konf, [](const QuinBild& b) { b.Konfig.ATyp = Long; }, 0, LongBytes},
        {"KONF.DAT intergreen mode", Konf, [](const QuinBild& b) { b.Konfig.EineZwMaske = Long; }, 4, LongBytes},
        {"INFO.DAT source", Info, [](const QuinBild& b) { b.InfoDaten.DatenQuelle = Long; }, 0, LongBytes},
        {"INFO.DAT version", Info, [](const QuinBild& b) { b.InfoDaten.Version[0] = Byte; }, 36, ByteBytes},
        {"INFO.DAT sender", Info, [](const QuinBild& b) { b.InfoDaten.Sender[0] = Byte; }, 4, ByteBytes},
        {"INFO.DAT controller version", Info, [](const QuinBild& b) { b.InfoDaten.VersionSteuerung[31] = Byte; }, 99,
         ByteBytes},
        {"INFO.DAT reserve", Info, [](const QuinBild& b) { b.InfoDaten.Reserve[974] = Long; }, 3996, LongBytes},
    };
    for (const Probe& probe : probes) {
        // Names the row in a failure, which would otherwise point only into expectAt(). An ASSERT
        // in there leaves just that function, so the remaining rows still run.
        SCOPED_TRACE(probe.name);
        expectAt(probe.file, probe.mark, probe.offset, probe.bytes);
    }
}

// Every field of a program, marked in program 2 to take the program's stride along.
TEST(QuinLayout, EveryProgramFieldLiesAtItsOffset)
{
    struct Field {
        const char* name;
        // The place in memory and the place in the file are kept apart because the file is packed.
        // There zwangmin follows three flag bytes directly at 39, while a compiler may pad the
        // struct to align it.
        std::size_t inMemory;
        int inFile;
        bool isLong;
    };
// Takes the name and the memory offset from the same token, so the label cannot drift from the
// field, and a field that is renamed stops the build.
#define KV_FIELD(f, inFile, isLong) Field{#f, offsetof(PROGTYPE, f), inFile, isLong}
    // Neighbouring offsets show the array sizes: gruenvon1 runs from 59 to 155, which is 24 longs,
    // and Dehnpunkt from 1907 to 2099, which is 2 * 24 longs. Wartesignal ends at 2891 + 24 =
    // 2915, the stride of a program.
    const Field fields[] = {
        KV_FIELD(lfnummer, 0, true),        KV_FIELD(umlaufzeit, 4, true),      KV_FIELD(anforderzeit1, 8, true),
        KV_FIELD(anforderzeit2, 12, true),  KV_FIELD(weiterzeit1, 16, true),    KV_FIELD(weiterzeit2, 20, true),
        KV_FIELD(ezp, 24, true),            KV_FIELD(azp, 28, true),            KV_FIELD(gsp, 32, true),
        KV_FIELD(festzeitprog, 36, false),  KV_FIELD(verkehrsab, 37, false),    KV_FIELD(zwangallrot, 38, false),
        KV_FIELD(zwangmin, 39, true),       KV_FIELD(syncp1, 43, true),         KV_FIELD(syncp2, 47, true),
        KV_FIELD(syncv1, 51, true),         KV_FIELD(syncv2, 55, true),         KV_FIELD(gruenvon1, 59, true),
        KV_FIELD(gruenvon2, 155, true),     KV_FIELD(gruenbis1, 251, true),     KV_FIELD(gruenbis2, 347, true),
        KV_FIELD(gruenmax, 443, true),      KV_FIELD(gruenver, 539, true),      KV_FIELD(gruenNachl, 635, true),
        KV_FIELD(rotgelb, 731, true),       KV_FIELD(gelb, 827, true),          KV_FIELD(gelbblinkv1, 923, true),
        KV_FIELD(gelbblinkv2, 1019, true),  KV_FIELD(gelbblinkb1, 1115, true),  KV_FIELD(gelbblinkb2, 1211, true),
        KV_FIELD(gelbdauerv1, 1307, true),  KV_FIELD(gelbdauerv2, 1403, true),  KV_FIELD(gelbdauerb1, 1499, true),
        KV_FIELD(gelbdauerb2, 1595, true),  KV_FIELD(wartepunkt, 1691, true),   KV_FIELD(StBlinken, 1787, false),
        KV_FIELD(rotueber, 1811, false),    KV_FIELD(daueranforderung, 1835, false), KV_FIELD(verluemax, 1859, false),
        KV_FIELD(BlOhneAnf, 1883, false),   KV_FIELD(Dehnpunkt, 1907, true),    KV_FIELD(Dehnzeit, 2099, true),
        KV_FIELD(Verlaenger, 2291, true),   KV_FIELD(AbfrageAnf1, 2483, true),  KV_FIELD(AbfrageAnf2, 2579, true),
        KV_FIELD(Ziel1, 2675, true),        KV_FIELD(Ziel2, 2771, true),        KV_FIELD(verlueDehn, 2867, false),
        KV_FIELD(Wartesignal, 2891, false),
    };
#undef KV_FIELD
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        const QByteArray bytes = f.isLong ? LongBytes : ByteBytes;
        auto mark = [&](const QuinBild& b) {
            // Copying raw bytes to an offset lets one lambda mark fields of either width. On a
            // little-endian machine the four bytes read as Long, the same value that the other
            // test assigns.
            std::memcpy(reinterpret_cast<char*>(&b.PROG[1]) + f.inMemory, bytes.constData(), std::size_t(bytes.size()));
        };
        // The mark sits in PROG[1], hence one stride is added: zwangmin is expected at 2915 + 39 =
        // 2954.
        expectAt(Prog, mark, 2915 + f.inFile, bytes);
    }
}

// Does by hand what expectAt() does, because here the file is altered between writing and reading.
TEST(QuinLayout, TextFieldsCarryALengthByteThatTheReaderSkips)
{
    kvtest::fillBytes(kvtest::imageRecords(), 0);
    const QuinBild b = liveBild();
    std::memcpy(b.ALLDAT.standort1, "Nord", 4);
    L::Schreiber schreiber(123);
    L::ALLDAT(schreiber, b.ALLDAT);
    const QByteArray bytes = schreiber.puffer();
    // The byte is 32 for the four letters of "Nord" as well as for the two empty texts, so it does
    // not depend on the content.
    for (int offset : {4, 37, 70})
        EXPECT_EQ(bytes.at(offset), '\x20') << offset;
    EXPECT_EQ(bytes.mid(5, 4), "Nord");

    QByteArray other = bytes;
    // Offset 37 belongs to standort2. If the reader took this byte for text or as a count, the
    // fields after it would move.
    other[37] = '\x07'; // another length byte changes nothing
    // Clears the record so that "Nord" can only come back from the bytes.
    RecordImage::zero(b.ALLDAT);
    L::Leser leser(other);
    L::ALLDAT(leser, b.ALLDAT);
    EXPECT_EQ(std::memcmp(b.ALLDAT.standort1, "Nord", 4), 0);
    // Still zero, so the altered length byte did not end up as the first character.
    EXPECT_EQ(b.ALLDAT.standort2[0], 0);
}

} // namespace
