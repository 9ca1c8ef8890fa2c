/*
 * Checks how programs are kept on disk: the undo history of the editor, saved designs of twelve
 * programs and single saved windows, plus the repair of one program record. All of them store raw
 * record images, so the tests compare exact sizes and byte offsets: 8272 bytes for a program and
 * twelve times that for a design. The undo tests take snapshots with SEdit and walk them with
 * Rueck and Vor after a successful Oeffnen. The file tests save, load and then check that a
 * refused load or a failed save leaves the earlier data as it was.
 */
#include "model/GroupMasterData.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "plan/PlanEntwurf.h"
#include "plan/PlanUndo.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Builds a program with one green, 5 .. 25, and zeros elsewhere. Starting from zero matters
// because the tests compare whole records byte by byte.
PD_TYP programm(int nr, int umlauf)
{
    PD_TYP P;
    RecordImage::zero(P);
    P.lfnummer = nr;
    P.umlaufzeit = umlauf;
    P.gruenvon1[0] = 5;
    P.gruenbis1[0] = 25;
    return P;
}

// Writes bytes past the save functions, to get files of a wrong length. The file is closed on
// return, so a load straight after sees all of it. A failed assertion here ends only this helper,
// not the calling test.
void schreibeRoh(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

TEST(PlanUndo, RecordsAreFixedAndStepBackAndForth)
{
    // Declared before the undo object and so destroyed after it, which keeps the folder in place
    // while the history is in use.
    QTemporaryDir dir;
    TPlanUndo undo;
    ASSERT_TRUE(undo.Oeffnen(dir.path()));
    STAMM_TYP stamm[32];
    RecordImage::zero(stamm);
    PD_TYP P = programm(3, 60);
    // The first snapshot is the starting state, so undo becomes possible only with the second one.
    undo.SEdit(P, stamm);
    EXPECT_FALSE(undo.RueckMoeglich()) << "one snapshot: nothing to undo";
    P.umlaufzeit = 70;
    stamm[4].MinGr = 9;
    undo.SEdit(P, stamm);
    P.umlaufzeit = 80;
    undo.SEdit(P, stamm);
    // Three snapshots, one record of 10968 bytes each.
    EXPECT_EQ(QFileInfo(undo.RFile()).size(), 3 * 10968);
    EXPECT_EQ(QFileInfo(undo.RFile()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);

    // The second record: the program at 0, the group master data right behind it.
    QFile roh(undo.RFile());
    ASSERT_TRUE(roh.open(QIODevice::ReadOnly));
    ASSERT_TRUE(roh.seek(10968 + 4));
    int32_t umlauf = 0;
    // Reads through a second handle while the history is still open, so the snapshot must already
    // have reached the file.
    roh.read(reinterpret_cast<char*>(&umlauf), 4);
    EXPECT_EQ(umlauf, 70);
    // The program takes 8272 bytes, then 84 bytes follow for each group; index 4 starts at 4 * 84
    // and its MinGr lies 28 bytes in.
    ASSERT_TRUE(roh.seek(10968 + 8272 + 4 * 84 + 28));
    int32_t minGr = 0;
    roh.read(reinterpret_cast<char*>(&minGr), 4);
    EXPECT_EQ(minGr, 9);

    // P equals the third snapshot (80), so the first step back gives the second one (70), not the
    // state just saved. The next gives 60, and a third has nowhere to go and returns false.
    ASSERT_TRUE(undo.Rueck(P, stamm));
    EXPECT_EQ(P.umlaufzeit, 70);
    ASSERT_TRUE(undo.Rueck(P, stamm));
    EXPECT_EQ(P.umlaufzeit, 60);
    EXPECT_EQ(stamm[4].MinGr, 0) << "undo restores the master data of the snapshot";
    EXPECT_FALSE(undo.Rueck(P, stamm));
    ASSERT_TRUE(undo.Vor(P, stamm));
    EXPECT_EQ(P.umlaufzeit, 70);
    // Two steps back and one forward leave a count of 1.
    EXPECT_EQ(undo.HRueckNum, 1);

    // A new edit discards the redo states.
    P.umlaufzeit = 90;
    // The edit is made at the second of three states, so it takes the place of the third: 60, 70,
    // 90, again three in all.
    undo.SEdit(P, stamm);
    EXPECT_FALSE(undo.VorMoeglich());
    EXPECT_EQ(undo.SpLNum, 3);

    // The name is fetched before closing, to check afterwards that the file is gone.
    const QString datei = undo.RFile();
    undo.Schliessen();
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_EQ(undo.SpLNum, 0);
}

TEST(PlanUndo, TwoHistoriesInOneFolderStayApart)
{
    QTemporaryDir dir;
    TPlanUndo a, b;
    ASSERT_TRUE(a.Oeffnen(dir.path()));
    ASSERT_TRUE(b.Oeffnen(dir.path()));
    EXPECT_NE(a.RFile(), b.RFile());
    STAMM_TYP stamm[32];
    RecordImage::zero(stamm);
    // The writes of b come after those of a. With one file between them, a's step back would read
    // the 90 of b instead of its own 60.
    a.SEdit(programm(1, 60), stamm);
    a.SEdit(programm(1, 61), stamm);
    b.SEdit(programm(2, 90), stamm);
    b.SEdit(programm(2, 91), stamm);
    PD_TYP P;
    ASSERT_TRUE(a.Rueck(P, stamm));
    EXPECT_EQ(P.umlaufzeit, 60);
}

TEST(PlanUndo, AFolderThatCannotHoldTheFileMakesEveryStepDoNothing)
{
    TPlanUndo undo;
    EXPECT_FALSE(undo.Oeffnen(QStringLiteral("/nonexistent/folder")));
    STAMM_TYP stamm[32];
    RecordImage::zero(stamm);
    PD_TYP P = programm(1, 60);
    // After a failed Oeffnen the calls stay harmless to make: no snapshot is counted, and Rueck
    // reports false.
    undo.SEdit(P, stamm);
    undo.SEdit(P, stamm);
    EXPECT_EQ(undo.SpLNum, 0);
    EXPECT_FALSE(undo.Rueck(P, stamm));
}

TEST(PlanEntwurf, DesignImagesAreRawRecordsAndOnlyExactLengthsLoad)
{
    QTemporaryDir dir;
    PD_TYP programme[12];
    // Each program gets its own number and cycle, so a swapped or shifted record shows up: the
    // fourth has number 4 and cycle 63.
    for (int p = 0; p < 12; ++p)
        programme[p] = programm(p + 1, 60 + p);
    const QString kve = dir.filePath(QStringLiteral("a.kve"));
    ASSERT_TRUE(PlanEntwurf::EntwurfSpeichern(kve, programme));
    QFile f(kve);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // 12 * 8272 bytes, with no room for a header or separators.
    ASSERT_EQ(bytes.size(), 99264);
    // Program 4 starts at 3 × 8272: its number, then its cycle; its first green at 80.
    int32_t v[2];
    std::memcpy(v, bytes.constData() + 3 * 8272, 8);
    EXPECT_EQ(v[0], 4);
    EXPECT_EQ(v[1], 63);
    std::memcpy(v, bytes.constData() + 3 * 8272 + 80, 4);
    EXPECT_EQ(v[0], 5);

    PD_TYP geladen[12];
    RecordImage::zero(geladen);
    ASSERT_EQ(PlanEntwurf::EntwurfLaden(kve, geladen), PlanEntwurf::Laden::Geladen);
    EXPECT_EQ(std::memcmp(geladen, programme, sizeof geladen), 0);

    // One byte short or long, or no file: refused, nothing changes.
    PD_TYP vorher[12];
    // geladen now holds a good design; each refused load below gets it as its target and must
    // leave it alone.
    std::memcpy(vorher, geladen, sizeof geladen);
    for (int delta : {-1, 1}) {
        const QString kurz = dir.filePath(QStringLiteral("b%1.kve").arg(delta));
        // For -1 the image is cut to 99263 bytes; for +1 the whole image is padded with one zero
        // byte to 99265.
        schreibeRoh(kurz, bytes.left(99264 + delta).leftJustified(99264 + delta, '\0'));
        EXPECT_EQ(PlanEntwurf::EntwurfLaden(kurz, geladen), PlanEntwurf::Laden::Abgelehnt) << delta;
        const QString fenster = dir.filePath(QStringLiteral("b%1.kvf").arg(delta));
        // Needs no padding: the design is long enough to give 8271 or 8273 bytes.
        schreibeRoh(fenster, bytes.left(8272 + delta));
        EXPECT_EQ(PlanEntwurf::FensterLaden(fenster, geladen[0], 0), PlanEntwurf::Laden::Abgelehnt) << delta;
    }
    EXPECT_EQ(PlanEntwurf::EntwurfLaden(dir.filePath(QStringLiteral("fehlt.kve")), geladen),
              PlanEntwurf::Laden::Abgelehnt);
    EXPECT_EQ(std::memcmp(geladen, vorher, sizeof geladen), 0);
}

TEST(PlanEntwurf, AWindowTakesTheNumberOfItsSlotAndADamagedRecordIsRefused)
{
    QTemporaryDir dir;
    const QString kvf = dir.filePath(QStringLiteral("f.kvf"));
    ASSERT_TRUE(PlanEntwurf::FensterSpeichern(kvf, programm(3, 70)));
    EXPECT_EQ(QFileInfo(kvf).size(), 8272);
    PD_TYP P;
    // Slot index 4 gives number 5 and replaces the 3 stored in the file.
    ASSERT_EQ(PlanEntwurf::FensterLaden(kvf, P, 4), PlanEntwurf::Laden::Geladen);
    EXPECT_EQ(P.lfnummer, 5);
    EXPECT_EQ(P.umlaufzeit, 70);

    // Each case breaks one value at a byte offset in a record of the right length, so the load
    // fails on content (Beschaedigt) and not on size (Abgelehnt).
    struct Fall {
        const char* name;
        int offset;
        int32_t wert;
    } faelle[] = {
        {"cycle past the longest", 4, 1000},
        {"negative green", 80, -1},
        {"flag 2", 56, 2},
        {"extension point far out", 1840 + 4 * 3, 100000},
    };
    for (const Fall& fall : faelle) {
        PD_TYP kaputt = programm(1, 60);
        // The flag is a single byte; copying four bytes here would also overwrite its neighbours.
        if (fall.offset == 56)
            reinterpret_cast<uint8_t*>(&kaputt)[56] = uint8_t(fall.wert);
        else
            std::memcpy(reinterpret_cast<char*>(&kaputt) + fall.offset, &fall.wert, 4);
        // Saving does not check the values, so the broken record does reach the file.
        ASSERT_TRUE(PlanEntwurf::FensterSpeichern(kvf, kaputt));
        // The 33 s cycle marks the target, to show that a damaged record is not copied into it.
        PD_TYP ziel = programm(9, 33);
        EXPECT_EQ(PlanEntwurf::FensterLaden(kvf, ziel, 0), PlanEntwurf::Laden::Beschaedigt) << fall.name;
        EXPECT_EQ(ziel.umlaufzeit, 33) << fall.name;
    }
}

TEST(PlanEntwurf, ASaveThatCannotBeCompletedReportsFailureAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    PD_TYP programme[12];
    RecordImage::zero(programme);
    EXPECT_FALSE(PlanEntwurf::EntwurfSpeichern(dir.filePath(QStringLiteral("fehlt/a.kve")), programme));
    // A folder in the file's place cannot be replaced.
    const QString ordner = dir.filePath(QStringLiteral("ordner.kvf"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner.kvf")));
    EXPECT_FALSE(PlanEntwurf::FensterSpeichern(ordner, programme[0]));
    EXPECT_TRUE(QFileInfo(ordner).isDir());

    // A volume that fills part way: failure, and the design that was there stays whole.
    for (int p = 0; p < 12; ++p)
        programme[p] = programm(p + 1, 60);
    const QString kve = dir.filePath(QStringLiteral("alt.kve"));
    const QString kvf = dir.filePath(QStringLiteral("alt.kvf"));
    ASSERT_TRUE(PlanEntwurf::EntwurfSpeichern(kve, programme));
    ASSERT_TRUE(PlanEntwurf::FensterSpeichern(kvf, programme[0]));
    QFile alt(kve);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    const QByteArray altBytes = alt.readAll();
    alt.close();
    PD_TYP neu[12];
    for (int p = 0; p < 12; ++p)
        neu[p] = programm(p + 1, 90);
    // The limits include one byte less than a window (8271) and one byte less than a design
    // (99263), so a write that fails only at its very end is covered too.
    for (rlim_t limit : {rlim_t(0), rlim_t(100), rlim_t(8271), rlim_t(99263)}) {
        SCOPED_TRACE(int(limit));
        kvtest::FileSizeLimit full(limit);
        EXPECT_FALSE(PlanEntwurf::EntwurfSpeichern(kve, neu));
        // At 99263 bytes a window of 8272 still fits, so its save is expected to fail only under
        // the smaller limits.
        if (limit < 8272) {
            EXPECT_FALSE(PlanEntwurf::FensterSpeichern(kvf, neu[0]));
        }
    }
    PD_TYP geladen[12];
    // After four failed saves the design still has the old 60 s programs, not the 90 s ones.
    ASSERT_EQ(PlanEntwurf::EntwurfLaden(kve, geladen), PlanEntwurf::Laden::Geladen);
    EXPECT_EQ(std::memcmp(geladen, programme, sizeof geladen), 0);
    ASSERT_EQ(PlanEntwurf::FensterLaden(kvf, geladen[0], 0), PlanEntwurf::Laden::Geladen);
    EXPECT_EQ(geladen[0].umlaufzeit, 60);
    // The two are alt.kve and alt.kvf; ordner.kvf is a folder and is not counted by this filter.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file stays";
}

TEST(CheckPD, RepairsOutOfRangeValuesAndNumbersBySlot)
{
    PD_TYP P = programm(77, 60);
    // Returns whether a value had to be repaired. Setting the number from 77 to 3 does not count
    // as a repair, so the result is false.
    EXPECT_FALSE(CheckPD(P, 2));
    EXPECT_EQ(P.lfnummer, 3) << "the number comes from the slot, not the record";
    // Three values out of range in different arrays; one call puts all of them back to 0.
    P.gsp[5] = 1000;
    P.Wartesignal[31] = 7;
    P.verlueDehn[0] = 4;
    EXPECT_TRUE(CheckPD(P, 2));
    EXPECT_EQ(P.gsp[5], 0);
    EXPECT_EQ(P.Wartesignal[31], 0);
    EXPECT_EQ(P.verlueDehn[0], 0);
    // A second pass finds nothing more to repair.
    EXPECT_FALSE(CheckPD(P, 2));
}
