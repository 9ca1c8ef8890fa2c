/*
 * Checks how a setup file is taken apart: a 14-byte trailer gives the place of the zip archive in
 * front of it, and that archive is unpacked into a numbered temporary folder. Further tests cover
 * what passes to a child run through ini files, the error texts and the licence reader. The
 * extraction tests share the fixture's state, whose SetupTempDir must be set before
 * ExtractSetupData is called. They pass in a trailer filled by package() instead of searching for
 * one, so search and extraction are tested apart.
 */
#include "SetupFixture.h"
#include "ZipWriter.h"

#include "../support/FileSizeLimit.h"

#include "IniDocument.h"
#include "Package.h"
#include "RtfText.h"
#include "SetupState.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace setup;

namespace {

PackageTrailer searchBytes(const QByteArray& bytes, qint64 lowest)
{
    // QBuffer works on the array it is pointed at and does not own it, so the copy is declared
    // first and outlives the buffer.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return FindPackageTrailer(buffer, lowest);
}

TEST(PackageTrailer, SearchFindsTheLastValidTrailerOnly)
{
    const QByteArray body(100, 'b');
    struct Row {
        const char* name;
        QByteArray bytes;
        bool found;
        bool elevate;
        // Offset of the trailer's first byte, which is also where the archive ends: position 100
        // with size 40 means the archive takes bytes 60 to 99.
        quint32 position;
        quint32 size;
    };
    // Three bytes of magic, one flag character and ten decimal digits of size: here flag 1 and
    // size 40.
    const QByteArray good = "ZYX10000000040";
    // The offsets follow from the lengths. In the third row 100 bytes of body, a 14-byte trailer
    // and 20 filler bytes put the last trailer at 134. Rows with a bad candidate behind a good one
    // show that the search carries on upwards instead of giving up, while size 100 at position 100
    // is the largest that still fits in front of its trailer.
    const std::vector<Row> rows = {
        {"trailer at the very end demanding elevation", body + good, true, true, 100, 40},
        {"flag other than 1 demands nothing", body + "ZYX00000000040", true, false, 100, 40},
        {"end trailer wins over one further up", body + "ZYX00000000020" + QByteArray(20, 'c') + good, true, true, 134, 40},
        {"size 1 is passed over for the one above", body + "ZYX00000000030" + QByteArray(5, 'c') + "ZYX00000000001", true, false, 100, 30},
        {"non-digits are passed over", body + "ZYX00000000030" + "ZYX0000000x040", true, false, 100, 30},
        {"a sign or blanks do not make a size", body + "ZYX0+000000040", false, false, 0, 0},
        {"a size beyond its position is passed over", body + "ZYX00000000500", false, false, 0, 0},
        {"a size of exactly its position is taken", body + "ZYX00000000100", true, false, 100, 100},
        {"no magic at all", body + QByteArray(14, 'x'), false, false, 0, 0},
        {"shorter than a trailer", QByteArray("ZYX1"), false, false, 0, 0},
    };
    for (const Row& r : rows) {
        const PackageTrailer t = searchBytes(r.bytes, 0);
        EXPECT_EQ(t.found, r.found) << r.name;
        // Without a trailer the other fields are not compared; the zeros in those rows only fill
        // the struct.
        if (!r.found)
            continue;
        EXPECT_EQ(t.elevate, r.elevate) << r.name;
        EXPECT_EQ(t.position, r.position) << r.name;
        EXPECT_EQ(t.size, r.size) << r.name;
    }
}

TEST(PackageTrailer, SearchCrossesBlockBordersAndStopsAtItsLowestPosition)
{
    // A trailer that straddles the 1 MiB read blocks, far from the end of a file.
    QByteArray bytes(3 * 1024 * 1024, 'p');
    // This gives 3145728 - 1048576 - 7 = 2097145, so seven bytes of the trailer lie on each side
    // of the 2 MiB mark. That mark is a block border whether blocks are counted from the start or
    // from the end of the file.
    const qint64 at = qint64(bytes.size()) - (qint64(1) << 20) - 7;
    bytes.replace(at, 14, "ZYX10000001000");
    PackageTrailer t = searchBytes(bytes, 0);
    ASSERT_TRUE(t.found);
    EXPECT_EQ(qint64(t.position), at);
    EXPECT_EQ(t.size, 1000u);
    // Below the lowest position nothing is looked at.
    t = searchBytes(bytes, at + 1);
    EXPECT_FALSE(t.found);
}

TEST(PackageTrailer, FilesOfAtMostOneMillionAndThirteenBytesHaveNone)
{
    // The trailer starts at size - 14: 999999 for the first size, which is too low, and 1000000
    // for the second, which is accepted. Its size field, 33323, fits in front of either position,
    // so only the lowest position decides.
    for (const qint64 size : {qint64(1000013), qint64(1000014)}) {
        QByteArray bytes(size, 'e');
        bytes.replace(size - 14, 14, "ZYX10000033323");
        const PackageTrailer t = searchBytes(bytes, kTrailerLowestPosition);
        EXPECT_EQ(t.found, size == 1000014) << size;
    }
}

TEST(PackageExtraVar, FileNameGivesTheTextBetweenSeparatorAndExtension)
{
    struct Row {
        const char* file;
        bool bracketOption;
        const char* expected;
    };
    // The text begins after the separator that follows "setup", so later separators stay in it and
    // the one in "my-setup" does not count. A copy number after a blank, " (2)", is cut even
    // without the option; "(2)" directly behind the text is cut only with it. The first element
    // spells out Row because the type of the braced list is deduced from it.
    for (const Row r : {Row{"setup_ABC.exe", false, "ABC"}, {"setup-ABC (2).exe", false, "ABC"}, {"setup_A-B_C.EXE", false, "A-B_C"},
                        {"setup_ABC(2).exe", false, "ABC(2)"}, {"setup_ABC(2).exe", true, "ABC"}, {"setup.exe", false, ""},
                        {"setup_ABC", false, ""}, {"my-setup_X.Exe", false, "X"}}) {
        EXPECT_EQ(ExtraVarFromFileName(QLatin1String(r.file), r.bracketOption), QLatin1String(r.expected)) << r.file;
    }
}

// Adds to the fixture the temporary folder names and a small setup file to extract from.
class PackageFolders : public setuptest::SetupFixture {
protected:
    QString temp(int n) const { return QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp\\QXTMP") + QString::number(n); }
    // A setup file whose setup-data archive holds the entries given.
    QString package(const std::vector<setuptest::ZipInput>& entries, PackageTrailer* trailer)
    {
        // The file is 2000 filler bytes, the archive, then the trailer. The position is therefore
        // 2000 plus the archive's size, and position minus size leads back to 2000, where the
        // archive starts. The size is padded with zeros to the ten digits the trailer format
        // needs.
        const QByteArray zip = setuptest::WriteZip(entries);
        QByteArray bytes(2000, 'E');
        trailer->found = true;
        trailer->position = quint32(bytes.size() + zip.size());
        trailer->size = quint32(zip.size());
        writeFile(QStringLiteral("C:\\Downloads\\setup.exe"), bytes + zip + "ZYX0" + QByteArray::number(zip.size()).rightJustified(10, '0'));
        return host(QStringLiteral("C:\\Downloads\\setup.exe"));
    }
};

TEST_F(PackageFolders, TemporaryFolderTakesTheFirstFreeNumber)
{
    EXPECT_EQ(ChooseSetupTempDir(state), temp(0));
    for (int i = 0; i <= 5; ++i)
        QDir().mkpath(host(temp(i)));
    EXPECT_EQ(ChooseSetupTempDir(state), temp(6));
    for (int i = 6; i <= 20; ++i)
        QDir().mkpath(host(temp(i)));
    // Numbering ends at 20, and that name is returned even though the folder exists. The clash
    // only shows when the extraction fails with 21.
    EXPECT_EQ(ChooseSetupTempDir(state), temp(20));
}

TEST_F(PackageFolders, ExtractionUnpacksTheSetupDataOwnerOnly)
{
    PackageTrailer trailer;
    QFile file(package({{QStringLiteral("qxsetup.ini"), "[Setup]\r\nAppName=Tool\r\n"}, {QStringLiteral("sub/Englishqx.lng"), "[Info]"}}, &trailer));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The folder is only named here, not created; making it is part of the extraction.
    state.SetupTempDir = temp(0);
    ASSERT_EQ(ExtractSetupData(state, file, trailer), 0);
    EXPECT_TRUE(QFileInfo::exists(host(temp(0) + QStringLiteral("\\qxsetup.ini"))));
    EXPECT_TRUE(QFileInfo::exists(host(temp(0) + QStringLiteral("\\sub\\Englishqx.lng"))));
    // The archive must not stay behind beside the unpacked entries.
    EXPECT_FALSE(QFileInfo::exists(host(temp(0) + QStringLiteral("\\qxsetup.zip"))));
    EXPECT_EQ(QFileInfo(host(temp(0))).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
}

TEST_F(PackageFolders, ExtractionRefusesEntriesThatLeaveTheFolder)
{
    // The names climb out directly, start at the root, climb out by way of a subfolder, and name a
    // drive. One such entry fails the whole extraction, although the qxsetup.ini before it is
    // harmless.
    for (const char* bad : {"../escaped.txt", "/abs.txt", "sub/../../escaped.txt", "C:/drive.txt"}) {
        SCOPED_TRACE(bad);
        PackageTrailer trailer;
        QFile file(package({{QStringLiteral("qxsetup.ini"), "[Setup]"}, {QLatin1String(bad), "evil"}}, &trailer));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Picks a free number each round, because a folder left by the round before could turn the
        // expected 23 into 21.
        state.SetupTempDir = ChooseSetupTempDir(state);
        EXPECT_EQ(ExtractSetupData(state, file, trailer), 23);
        // Temp is the parent of the extraction folder, so both names with ".." would end up here.
        // The next check leaves out host() because a raw absolute name would reach the real root.
        EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp\\escaped.txt"))));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs.txt")));
    }
}

// A volume that fills while an entry is unpacked: the archive itself still fits (its entry
// packs to a few bytes), the unpacked entry does not. The extraction fails and leaves no cut
// entry behind.
TEST_F(PackageFolders, AnEntryThatDoesNotFitFailsTheExtraction)
{
    PackageTrailer trailer;
    const QByteArray big(1500, 'i');
    QFile file(package({{QStringLiteral("qxsetup.ini"), big}}, &trailer));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Makes sure the archive stays below the 400-byte limit set further down, so that the failure
    // comes from the 1500-byte entry and not from the archive.
    ASSERT_LT(trailer.size, 400u);
    state.SetupTempDir = temp(0);
    int result = 0;
    {
        // The limit starts only after package() has written setup.exe, which is over 2000 bytes
        // long, and the block ends it before the checks run.
        const kvtest::FileSizeLimit full(400);
        result = ExtractSetupData(state, file, trailer);
    }
    EXPECT_EQ(result, 23);
    QFile ini(host(temp(0) + QStringLiteral("\\qxsetup.ini")));
    // A missing file passes as well; only a shortened one is an error.
    if (ini.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(ini.readAll(), big) << "an entry is there whole or not at all";
    }
}

TEST_F(PackageFolders, ExtractionFailsWhenTheFolderCannotBeMade)
{
    PackageTrailer trailer;
    QFile file(package({{QStringLiteral("qxsetup.ini"), "[Setup]"}}, &trailer));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Folder 20 is the one ChooseSetupTempDir returns when all numbers are taken, so it may belong
    // to another run. The extraction must fail and leave that run's file alone.
    QDir().mkpath(host(temp(20)));
    writeFile(temp(20) + QStringLiteral("\\theirs.txt"), "another run");
    state.SetupTempDir = temp(20);
    EXPECT_EQ(ExtractSetupData(state, file, trailer), 21);
    EXPECT_TRUE(QFileInfo::exists(host(temp(20) + QStringLiteral("\\theirs.txt"))));
}

TEST(PackageState, ChildTakesOnlyTheStateKeysOfTheHandedOverFile)
{
    IniDocument packaged;
    packaged.parse(QStringLiteral("[Setup]\r\nAppName=Tool\r\nSilentInstall=0\r\nTotalSize=10\r\n[Files]\r\n0=<InstallDir>\\a.txt?11\r\n"));
    IniDocument handed;
    // Mixes keys the child may take with forged ones. Setup appears twice, and the keys of its
    // second block must be found too.
    handed.parse(QStringLiteral("[Setup]\r\nAppName=Forged\r\nSilentInstall=1\r\nTotalSize=99\r\nSetupParameters=-runselfcmd\r\n"
                                "[Files]\r\n0=C:\\Windows\\evil.dll?11\r\n[Commands]\r\n0=rm\r\n"
                                "[Install]\r\nInstallDir=C:\\Apps\\Tool\r\nAllUsers=1\r\n[SetupComponents]\r\n0=1\r\n"
                                "[VariablesResult]\r\n0=MyVar=chosen\r\n[Setup]\r\nIfInstalled=2\r\nInstallLevel=3\r\n"));
    // Changes packaged in place. Within Setup only certain keys are taken over, so AppName stays
    // "Tool" while TotalSize goes from 10 to 99. Files keeps its packaged entry, and Commands is
    // not added.
    TakeStateSection(packaged, handed);
    EXPECT_EQ(packaged.readString(QStringLiteral("Setup"), QStringLiteral("AppName")), QStringLiteral("Tool"));
    EXPECT_FALSE(packaged.hasKey(QStringLiteral("Setup"), QStringLiteral("SetupParameters")));
    EXPECT_EQ(packaged.readString(QStringLiteral("Files"), QStringLiteral("0")), QStringLiteral("<InstallDir>\\a.txt?11"));
    EXPECT_FALSE(packaged.hasSection(QStringLiteral("Commands")));
    EXPECT_EQ(packaged.readString(QStringLiteral("Setup"), QStringLiteral("SilentInstall")), QStringLiteral("1"));
    EXPECT_EQ(packaged.readString(QStringLiteral("Setup"), QStringLiteral("TotalSize")), QStringLiteral("99"));
    EXPECT_EQ(packaged.readString(QStringLiteral("Install"), QStringLiteral("InstallDir")), QStringLiteral("C:\\Apps\\Tool"));
    EXPECT_EQ(packaged.readString(QStringLiteral("SetupComponents"), QStringLiteral("0")), QStringLiteral("1"));
    // The wizard's variables and what its start checks decided go along.
    EXPECT_EQ(packaged.readString(QStringLiteral("VariablesResult"), QStringLiteral("0")), QStringLiteral("MyVar=chosen"));
    EXPECT_EQ(packaged.readString(QStringLiteral("Setup"), QStringLiteral("IfInstalled")), QStringLiteral("2"));
    EXPECT_EQ(packaged.readString(QStringLiteral("Setup"), QStringLiteral("InstallLevel")), QStringLiteral("3"));
}

// The child takes its environment only from the user's own owner-only file, and only the
// variables a hand-over carries.
TEST(PackageState, HandOverFileIsTakenOnlyWhenOwnerOnly)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/qxhandover.ini");
    setuptest::ScopedEnv home("HOME", "/home/tester");
    setuptest::ScopedEnv root("KV_SETUP_ROOT", "/before");
    ASSERT_TRUE(WriteHandOverFile(path, QStringLiteral("/srv/tree")));
    EXPECT_TRUE(IsOwnerOnlyFile(path));
    // Opened up to others, or reached through a link, it does not count.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadGroup | QFileDevice::WriteOther);
    // A refused file must stay where it is with its content, since the steps below use it again.
    EXPECT_FALSE(ApplyHandOverFile(path));
    EXPECT_EQ(qEnvironmentVariable("KV_SETUP_ROOT"), QStringLiteral("/before"));
    // Restores the owner-only mode first, so that the link is the only reason left for the next
    // refusal.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString link = dir.path() + QStringLiteral("/link.ini");
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_FALSE(ApplyHandOverFile(link));
    // Only the hand-over's own variables are taken, however the file was changed.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("LD_PRELOAD=/tmp/evil.so\r\n");
    file.close();
    setuptest::ScopedEnv preload("LD_PRELOAD", "");
    ASSERT_TRUE(ApplyHandOverFile(path));
    EXPECT_EQ(qEnvironmentVariable("KV_SETUP_ROOT"), QStringLiteral("/srv/tree"));
    EXPECT_EQ(qEnvironmentVariable("HOME"), QStringLiteral("/home/tester"));
    EXPECT_TRUE(qEnvironmentVariable("LD_PRELOAD").isEmpty());
    // A successful hand-over uses the file up; it is gone afterwards.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(PackageState, StateFileIsOwnerOnly)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/qxsetup.ini");
    IniDocument doc;
    doc.parse(QStringLiteral("[Install]\r\nUser=tester\r\n"));
    ASSERT_TRUE(SaveStateFile(doc, path));
    // Qt reports the current user's rights in the User flags besides the Owner ones, so those are
    // masked out. The comparison then demands owner read and write and no other bit.
    EXPECT_EQ(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    IniDocument back;
    ASSERT_TRUE(back.load(path, IniDocument::Encoding::Utf8));
    EXPECT_EQ(back.readString(QStringLiteral("Install"), QStringLiteral("User")), QStringLiteral("tester"));
}

// Code 100 has a text without its number, and a code with no text of its own, such as 42, gives
// the number alone.
TEST(PackageErrors, FatalTextsNameTheirCode)
{
    EXPECT_EQ(FatalStartErrorText(1), QStringLiteral("The setup file is corrupted.\r\n\r\nError code: 1\r\n\r\nPlease obtain a new copy of the file."));
    EXPECT_EQ(FatalStartErrorText(21), QStringLiteral("Error code: 21\r\n\r\nUnable to create temporary directory. Access denied. Please try again."));
    EXPECT_EQ(FatalStartErrorText(100), QStringLiteral("Access denied. Please try again."));
    EXPECT_EQ(FatalStartErrorText(42), QStringLiteral("Error code: 42"));
}

TEST(LicenseRtf, ReaderKeepsWordsAndParagraphs)
{
    struct Row {
        const char* name;
        QByteArray rtf;
        QStringList expected;
    };
    const std::vector<Row> rows = {
        {"paragraphs and tables dropped",
         R"({\rtf1\ansi{\fonttbl{\f0 Tahoma;}}{\colortbl;\red0\green0\blue0;}\f0\fs20 First line\par Second {\b bold} line\par})",
         {QStringLiteral("First line"), QStringLiteral("Second bold line")}},
        {"code page and escapes", R"({\rtf1 Gr\'fc\'dfe \{x\} \\ 5\'80\par})", {QStringLiteral("Grüße {x} \\ 5€")}},
        {"unicode with its fallback skipped", R"({\rtf1\uc1 A\u8364?B\line C\tab D})", {QStringLiteral("A€B\nC\tD")}},
        {"ignorable destinations", R"({\rtf1{\*\generator Writer;}{\info{\title T}}Text})", {QStringLiteral("Text")}},
    };
    for (const Row& r : rows) {
        EXPECT_TRUE(LooksLikeRtf(r.rtf)) << r.name;
        EXPECT_EQ(RtfParagraphs(r.rtf), r.expected) << r.name;
    }
    EXPECT_FALSE(LooksLikeRtf("Plain licence"));
}

} // namespace
