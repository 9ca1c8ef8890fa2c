// The main window's data-file commands: new, load and save with the user's dialogs scripted,
// the origin of the data set and the caption they leave, the comment file beside the data
// file, the repairs of files from older builds, and the failures that must leave the data set
// and its file as they were.

#include "LifecycleFixture.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "common/FileNames.h"
#include "dialogs/EKommentar.h"
#include "model/ControllerTypes.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "files/DatenDateiBefehle.h"
#include "files/ControllerName.h"
#include "files/Store_Quin.h"
#include "link/LinkState.h"
#include "model/DataFile.h"
#include "model/OEPNVFrequenzDatei.h"
#include "platform/WholeFile.h"
#include "text/MyEncoding.h"
#include "model/CycleParameters.h"
#include "model/DataSet.h"
#include "model/DetectorRecords.h"
#include "model/MonitoringRecords.h"
#include "model/TimeSwitching.h"
#include "support/ScriptedDialogs.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedMessageBoxes.h"
#include "dialogs/FMessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QMap>
#include <QTest>

#include <QElapsedTimer>

#include <cerrno>
#include <cstring>
#include <functional>
#include <linux/capability.h>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <random>

namespace {

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;

using namespace MsgBoxAnswer;

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QString groupName(int g)
{
    return QString::fromLatin1(reinterpret_cast<const char*>(SigGrpStamm[g].Bezeichnung), 10).trimmed();
}

QString vpc()
{
    return QString::fromLatin1(reinterpret_cast<const char*>(S_VPC), 4);
}

// The records that builds after the first appended to the data file, as bytes.
QByteArray recordBytes()
{
    QByteArray bytes;
    const auto add = [&bytes](const auto& record) {
        bytes.append(reinterpret_cast<const char*>(&record), qsizetype(sizeof record));
    };
    add(BPARMS);
    add(SMS_DATEN);
    add(SCH_ERW);
    add(ANF_LOE);
    add(ALLVOR);
    return bytes;
}

// The first switch-over record within such bytes.
ALLVOR_TYP defaultsOf(const QByteArray& bytes)
{
    ALLVOR_TYP first;
    std::memcpy(&first, bytes.constData() + bytes.size() - qsizetype(sizeof ALLVOR), sizeof first);
    return first;
}

class DateiBefehle : public kvtest::LifecycleTest {
protected:
    void SetUp() override
    {
        kvtest::LifecycleTest::SetUp();
        registerCheckWindows();
    }
    // A data set of the user's, written to the file with the program's own save command.
    void saveEdited(const QString& file, const char* name)
    {
        nameGroup(0, name);
        ScriptedDialogs dialogs;
        chooseToSave(dialogs, file);
        main->MDatenSpeichernUnterClick();
        ASSERT_EQ(dialogs.pending(), 0);
        ASSERT_TRUE(QFileInfo::exists(file));
    }
    // The load command on the file, the data set unchanged before.
    void load(const QString& file)
    {
        ScriptedDialogs dialogs;
        chooseToOpen(dialogs, file);
        main->MDatenLadenClick();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    void startNew()
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11716, Ok);
        main->MNeuesProgrammClick();
        EXPECT_EQ(boxes.pending(), 0);
    }
};

TEST_F(DateiBefehle, RoundTripFromNewThroughSaveAsToLoad)
{
    EXPECT_EQ(Datenquelle, DatenquelleNeu) << "the first showing's data set is a new one";
    EXPECT_FALSE(main->AndersAlles());

    startNew();
    EXPECT_EQ(Datenquelle, DatenquelleNeu);
    EXPECT_EQ(main->windowTitle(), u"Korvalinde V 1.00 - Neu");
    EXPECT_TRUE(main->FrageNachFahrzeuglaenge);
    EXPECT_EQ(DirDatenSp, DirDatenStandard);

    nameGroup(0, "K1");
    comment->setText(QStringLiteral("Kreuzung Nord\nzweite Zeile"));
    EXPECT_TRUE(main->AndersAlles());

    ScriptedDialogs dialogs;
    chooseToSave(dialogs, path(QStringLiteral("Nordkreuz.kvd")));
    main->MDatenSpeichernUnterClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(Datenquelle, DatenquelleGespeichert);
    EXPECT_EQ(main->windowTitle(), u"Korvalinde V 1.00 - Nordkreuz");
    EXPECT_EQ(DirDatenSp, path(QStringLiteral("Nordkreuz.kvd")));
    EXPECT_FALSE(main->AndersAlles()) << "the saved state is the new reference";
    EXPECT_EQ(readAll(path(QStringLiteral("Nordkreuz.txt"))), QByteArray("Kreuzung Nord\r\nzweite Zeile\r\n"));
    EXPECT_EQ(main->BuildMitDemGeladeneProgrammErstelltWurde, main->VersionBuildNr);

    startNew();
    EXPECT_EQ(groupName(0), QString());
    EXPECT_TRUE(comment->lines().isEmpty());

    load(path(QStringLiteral("Nordkreuz.kvd")));
    EXPECT_EQ(Datenquelle, DatenquelleGeladen);
    EXPECT_EQ(main->windowTitle(), u"Korvalinde V 1.00 - Nordkreuz");
    EXPECT_EQ(groupName(0), u"K1");
    EXPECT_EQ(comment->lines(), (QStringList{"Kreuzung Nord", "zweite Zeile"}));
    EXPECT_FALSE(main->AndersAlles());
    EXPECT_TRUE(main->bDateiGeladen);
    EXPECT_EQ(main->BuildMitDemGeladeneProgrammErstelltWurde, main->VersionBuildNr);
    EXPECT_EQ(main->VersionMitDemGeladeneProgrammErstelltWurde, u"1.00");
    EXPECT_EQ(vpc(), u"1.00") << "the version that wrote the file goes to the controller";
    EXPECT_EQ(DirDatenSp, path(QStringLiteral("Nordkreuz.kvd")));
    EXPECT_GT(main->TreeNodeCount(), 0);
    EXPECT_EQ(editor(EditorOpeners::FFehlerHinweise)->checksRun, 2) << "the save and the load each check the whole data set";

    // A second save asks before it overwrites, with the file as the box's caption.
    nameGroup(1, "K2");
    ScriptedMessageBoxes boxes;
    boxes.expect(11778, Ja);
    main->MDatenSpeichernClick();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, path(QStringLiteral("Nordkreuz.kvd")));
    EXPECT_EQ(Datenquelle, DatenquelleGespeichert);
    EXPECT_FALSE(main->AndersAlles());
    EXPECT_FALSE(main->bDateiGeladen);
}

TEST_F(DateiBefehle, SaveOfANewDataSetIsSaveAsWithoutCheckingTwice)
{
    auto* list = registerEditor(EditorOpeners::FFehlerHinweise);
    nameGroup(0, "A");
    ScriptedDialogs dialogs;
    chooseToSave(dialogs, path(QStringLiteral("neu.kvd")));
    main->MDatenSpeichernClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(list->checksRun, 1);
    EXPECT_EQ(Datenquelle, DatenquelleGespeichert);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("neu.kvd"))));
}

TEST_F(DateiBefehle, NewAsksOnlyWhatFitsTheDataSet)
{
    {
        SCOPED_TRACE("unchanged, the user declines");
        ScriptedMessageBoxes boxes;
        boxes.expect(11716, Abbrechen);
        nameGroup(0, "X");
        main->PutPufferAlles();
        main->MNeuesProgrammClick();
        EXPECT_EQ(groupName(0), u"X");
    }
    {
        SCOPED_TRACE("changed, the changes dropped");
        nameGroup(0, "Y");
        ScriptedMessageBoxes boxes;
        boxes.expect(11707, Nein);
        main->MNeuesProgrammClick();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(boxes.shown().size(), 1u) << "no second question";
        EXPECT_EQ(groupName(0), QString());
    }
}

// The user says to save first; when that save does not happen, the command stops and the
// changes stay.
TEST_F(DateiBefehle, ASaveFirstThatDoesNotHappenStopsNewAndLoad)
{
    saveEdited(path(QStringLiteral("a.kvd")), "A");
    nameGroup(0, "Neu");

    {
        SCOPED_TRACE("new, save dialog cancelled");
        ScriptedMessageBoxes boxes;
        boxes.expect(11707, Ja);
        ScriptedDialogs dialogs;
        cancelSave(dialogs);
        main->MNeuesProgrammClick();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(groupName(0), u"Neu");
        EXPECT_EQ(Datenquelle, DatenquelleGespeichert);
    }
    {
        SCOPED_TRACE("load, the save fails");
        ScriptedMessageBoxes boxes;
        boxes.expect(11707, Ja);
        // The comment goes first; its failure is said and the data file is not written.
        boxes.expectContaining(QStringLiteral("kein Ordner/b.txt"), Ok);
        ScriptedDialogs dialogs;
        chooseToSave(dialogs, path(QStringLiteral("kein Ordner/b.kvd")));
        main->MDatenLadenClick();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(dialogs.pending(), 0) << "no open dialog follows";
        EXPECT_EQ(groupName(0), u"Neu");
        EXPECT_EQ(DirDatenSp, path(QStringLiteral("a.kvd")));
    }
    {
        SCOPED_TRACE("load, saved first");
        ScriptedMessageBoxes boxes;
        boxes.expect(11707, Ja);
        ScriptedDialogs dialogs;
        chooseToSave(dialogs, path(QStringLiteral("c.kvd")));
        chooseToOpen(dialogs, path(QStringLiteral("a.kvd")));
        main->MDatenLadenClick();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(groupName(0), u"A");
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("c.kvd"))));
    }
}

// A file that cannot be read leaves the data set and its file alone, and a save afterwards
// goes to the data set's own file, never over the unreadable one.
TEST_F(DateiBefehle, AFileThatCannotBeReadLeavesTheDataSetAndItsFile)
{
    // Another data set whose extension data come from a newer program.
    nameGroup(0, "Fremd");
    ASSERT_TRUE(AllesSpeichern(path(QStringLiteral("fremd.kvd"))));
    QByteArray newer = readAll(path(QStringLiteral("fremd.kvd")));
    const int32_t newerVersion = 2;
    std::memcpy(newer.data() + newer.size() - 12, &newerVersion, 4);

    saveEdited(path(QStringLiteral("gut.kvd")), "G1");
    const QByteArray good = readAll(path(QStringLiteral("gut.kvd")));
    nameGroup(1, "offen");
    comment->setText(QStringLiteral("Notiz"));

    struct Case {
        const char* name;
        QByteArray bytes; // empty: no file at all
    };
    const Case cases[] = {
        {"missing", {}},
        {"too short", good.left(1000)},
        {"cut inside a record", good.left(int(DatenDatei::PflichtteilEnde) + 10)},
        {"extension data of a newer program", newer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString bad = path(QStringLiteral("schlecht.kvd"));
        QFile::remove(bad);
        if (!c.bytes.isEmpty())
            writeAll(bad, c.bytes);
        ScriptedMessageBoxes boxes;
        boxes.expect(11707, Nein);
        boxes.expectText(StringTools::substResourceString(7301, QStringLiteral("{1}"), bad), Ok);
        load(bad);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(boxes.shown().back().caption, LoadStr(1004));
        EXPECT_EQ(groupName(0), u"G1");
        EXPECT_EQ(groupName(1), u"offen");
        EXPECT_EQ(comment->lines(), QStringList{"Notiz"});
        EXPECT_EQ(DirDatenSp, path(QStringLiteral("gut.kvd")));
        EXPECT_EQ(DirDaten, path(QStringLiteral("gut.kvd")));
        EXPECT_EQ(Datenquelle, DatenquelleGespeichert);
        EXPECT_EQ(readAll(bad), c.bytes) << "the file is left as it is";
    }

    ScriptedMessageBoxes boxes;
    boxes.expect(11778, Ja);
    main->MDatenSpeichernClick();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(readAll(path(QStringLiteral("schlecht.kvd"))), cases[3].bytes);
    ASSERT_TRUE(AllesLaden(path(QStringLiteral("gut.kvd")), &D1));
    EXPECT_EQ(QString::fromLatin1(reinterpret_cast<const char*>(D1.SigGrpStamm[1].Bezeichnung), 10).trimmed(),
              u"offen");
}

TEST_F(DateiBefehle, AMissingCommentFileIsToldAndTheDataSetStaysLoaded)
{
    saveEdited(path(QStringLiteral("ohne.kvd")), "O");
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("ohne.txt"))));
    startNew();
    ScriptedMessageBoxes boxes;
    boxes.expectText(StringTools::substResourceString(11786, QStringLiteral("{1}"), path(QStringLiteral("ohne.txt"))),
                     Ok);
    load(path(QStringLiteral("ohne.kvd")));
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(boxes.shown()[0].caption, LoadStr(11784));
    EXPECT_EQ(boxes.shown()[0].flags, 0x10);
    EXPECT_EQ(groupName(0), u"O");
    EXPECT_EQ(Datenquelle, DatenquelleGeladen);
}

// Damaged files through the load command: each is refused with the data set left as it was,
// or loaded with every value that bounds a loop in range; none keeps the program busy. The
// sanitizer build stops the test on any overflow or bad access.
TEST_F(DateiBefehle, DamagedFilesAreRefusedOrLoadedWithoutHanging)
{
    saveEdited(path(QStringLiteral("gut.kvd")), "G1");
    const QByteArray good = readAll(path(QStringLiteral("gut.kvd")));
    constexpr qint64 programs = 36456;    // PD
    constexpr qint64 cycles = programs + 4; // PD[p].umlaufzeit, 8272 bytes apart
    constexpr qint64 switchProgramsEnd = programs + qint64(sizeof PD) + 3 * qint64(sizeof EP_S + sizeof EP_P);
    constexpr qint64 master = switchProgramsEnd + qint64(sizeof SCHALT) + qint64(sizeof ZWI) + qint64(sizeof GRV)
                              + qint64(sizeof VTR_KOEPFE) + qint64(sizeof MEL_VOR) + qint64(sizeof MW); // SigGrpStamm
    constexpr qint64 cards = 404552;      // UEBERWACHUNGEN.Kartenzahl
    constexpr qint64 agd = 702276;        // the controller record, kept so the type is known
    constexpr qint64 agdSize = 1012;
    const auto put = [](QByteArray& bytes, qint64 offset, int32_t value) {
        std::memcpy(bytes.data() + offset, &value, 4);
    };
    const auto randomFixedPart = [&](bool inRange) {
        QByteArray bytes = good;
        std::mt19937 random(74);
        for (qint64 i = 80; i < DatenDatei::FesterTeilEnde; ++i)
            bytes[i] = char(random());
        bytes.replace(agd, agdSize, good.mid(agd, agdSize));
        if (inRange) {
            // Every word of the programs and switch programs a second of some plan, and the
            // times and measures of the master data too: what the load lets through.
            for (qint64 i = programs; i < switchProgramsEnd; i += 4)
                put(bytes, i, int32_t(random() % 1000));
            for (int g = 0; g < 32; ++g) {
                for (qint64 field : {20, 24, 28, 48})
                    put(bytes, master + 84 * g + field, int32_t(random() % 100));
                for (qint64 field : {32, 36, 52}) {
                    const float measure = float(random() % 100);
                    std::memcpy(bytes.data() + master + 84 * g + field, &measure, 4);
                }
            }
            for (int g = 0; g < 32; ++g)
                put(bytes, cards + 4 * g, int32_t(random() % 5));
            // The intergreen calculation's distances, speeds, lengths, passing times and
            // chosen intergreens, per pair.
            constexpr qint64 zb = 487012;
            constexpr qint64 wege = 614148;
            for (qint64 matrix : {zb + 148, zb + 4256, zb + 8352, zb + 12448, wege, wege + 4096}) {
                for (qint64 i = 0; i < 4096; i += 4) {
                    const float measure = float(random() % 25);
                    std::memcpy(bytes.data() + matrix + i, &measure, 4);
                }
            }
            for (qint64 i = 0; i < 4096; i += 4)
                put(bytes, wege + 8192 + i, int32_t(random() % 100));
            // The emergency, start and manual programs of the general data: program numbers.
            put(bytes, 80 + 128, int32_t(1 + random() % 12));
            put(bytes, 80 + 172, int32_t(1 + random() % 13));
            put(bytes, 80 + 176, int32_t(1 + random() % 13));
        }
        return bytes;
    };
    const auto with = [&](qint64 offset, int32_t value, int count, int step) {
        QByteArray bytes = good;
        for (int i = 0; i < count; ++i)
            put(bytes, offset + qint64(i) * step, value);
        return bytes;
    };
    const auto withHeader = [&](const QByteArray& header) {
        QByteArray bytes = good;
        bytes.replace(0, 80, header.leftJustified(80, '.', true));
        return bytes;
    };

    struct Case {
        const char* name;
        QByteArray bytes;
        bool loads;
    };
    const Case cases[] = {
        {"random fixed part", randomFixedPart(false), false},
        {"random fixed part, cycles and cards in range", randomFixedPart(true), true},
        {"longest cycle in every program", with(cycles, 999, 12, 8272), true},
        {"huge cycle time", with(cycles + 8272 * 3, 2147483647, 1, 0), false},
        {"one bit flipped in a cycle time", with(cycles + 8272 * 11, 67108864, 1, 0), false},
        {"huge card counts", with(cards, 2147483647, 32, 4), false},
        {"cut inside the stream version", good.left(DatenDatei::FesterTeilEnde + 2), false},
        {"cut just after the stream version", good.left(DatenDatei::FesterTeilEnde + 4), false},
        {"foreign header", withHeader(QByteArray("%PDF-1.7\n%\xe2\xe3\xcf\xd3")), false},
        {"header without date, build no number", withHeader("Version 0.99 (build:15x1)"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("schaden.kvd"));
        writeAll(file, c.bytes);
        writeAll(path(QStringLiteral("schaden.txt")), QByteArray());
        nameGroup(1, "offen");
        main->PutPufferAlles();
        ScriptedMessageBoxes boxes;
        if (!c.loads)
            boxes.expectText(StringTools::substResourceString(7301, QStringLiteral("{1}"), file), Ok);
        else // cycles above 240 on a type that runs 240 at most
            boxes.expectContaining(LoadStr(11734).left(40), Ok);
        QElapsedTimer clock;
        clock.start();
        load(file);
        main->SetIcons();
        const qint64 ms = clock.elapsed();
        RecordProperty(c.name, int(ms));
        // About a tenth to four tenths of a second in the sanitizer build; the bound only
        // tells a slow machine from loops over billions of seconds.
        EXPECT_LT(ms, 10000) << "the load and the checks of the plans it starts";
        EXPECT_EQ(boxes.pending(), 0);
        if (c.loads) {
            EXPECT_EQ(DirDatenSp, file);
            EXPECT_EQ(Datenquelle, DatenquelleGeladen);
        } else {
            EXPECT_EQ(groupName(0), u"G1");
            EXPECT_EQ(groupName(1), u"offen");
            EXPECT_EQ(DirDatenSp, path(QStringLiteral("gut.kvd")));
        }
        ASSERT_TRUE(AllesLaden(path(QStringLiteral("gut.kvd")), nullptr));
        DirDatenSp = path(QStringLiteral("gut.kvd"));
    }
}

// The header of a file written by another build: its version and build number, and the
// repairs a file of an older build needs.
TEST_F(DateiBefehle, FilesOfOlderBuildsAreRepairedAtTheBuildsThatChangedThem)
{
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = KSLVersionTest;
    SigGrpStamm[0].Farbfolge = 2;
    SigGrpStamm[1].Farbfolge = 1;
    ASSERT_TRUE(AllesSpeichern(path(QStringLiteral("basis.kvd"))));
    const QByteArray basis = readAll(path(QStringLiteral("basis.kvd")));

    struct Case {
        const char* header;
        uint32_t build;
        int typ;
        int farbfolge;
        bool testVersion;
    };
    const Case cases[] = {
        {"Version 0.95Mar 02 2009 (build:927)", 927, ATypNurPlanung, 0, false},
        {"Version 0.95Mar 02 2009 (build:928)", 928, ATypKSL48, 0, true},
        {"Version 0.99Mar 02 2011 (build:1550)", 1550, ATypKSL48, 0, true},
        {"Version 0.99Mar 02 2011 (build:1551)", 1551, ATypKSL48, 2, true},
        {"Version 0.90Mar 02 2008", 0, ATypNurPlanung, 0, false},
        // Past 16 bits the build is still later than every repair; the field keeps its top.
        {"Version 1.00Mar 02 2030 (build:65536)", 65535, ATypKSL48, 2, true},
        {"Version 1.00Mar 02 2030 (build:999999999)", 65535, ATypKSL48, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        QByteArray bytes = basis;
        const QByteArray header = QByteArray(c.header).leftJustified(80, '.');
        bytes.replace(0, 80, header);
        const QString file = path(QStringLiteral("alt.kvd"));
        writeAll(file, bytes);
        writeAll(path(QStringLiteral("alt.txt")), QByteArray());
        main->PutPufferAlles();
        main->bTestVersionGeladen = false;
        load(file);
        EXPECT_EQ(main->BuildMitDemGeladeneProgrammErstelltWurde, c.build);
        EXPECT_EQ(main->VersionMitDemGeladeneProgrammErstelltWurde, QString::fromLatin1(c.header + 8, 4));
        EXPECT_EQ(AGD.ATyp, c.typ);
        EXPECT_EQ(SigGrpStamm[0].Farbfolge, c.farbfolge);
        EXPECT_EQ(SigGrpStamm[1].Farbfolge, 1) << "1 is a sequence of its own";
        EXPECT_EQ(main->bTestVersionGeladen, c.testVersion);
    }
}

// A file of a build before the records that later builds append: what it lacks takes the
// defaults of a new data set, whatever the data set open before held there.
TEST_F(DateiBefehle, AnOlderShorterFileOpenedAfterAnotherSetHasTheDefaultsOfWhatItLacks)
{
    DefAlles();
    const QByteArray defaults = recordBytes();
    nameGroup(0, "Alt");
    ASSERT_TRUE(AllesSpeichern(path(QStringLiteral("alt.kvd"))));
    QByteArray old = readAll(path(QStringLiteral("alt.kvd")));
    old.truncate(int(DatenDatei::PflichtteilEnde));
    writeAll(path(QStringLiteral("alt.kvd")), old);
    writeAll(path(QStringLiteral("alt.txt")), QByteArray());

    // The set open before, with a value of its own in each record the old file lacks.
    ALLVOR[0].SprungInSek = 7;
    ALLVOR[11].WeiterInSek = 9;
    reinterpret_cast<uint8_t*>(&BPARMS)[5] ^= 0x5a;
    reinterpret_cast<uint8_t*>(&SMS_DATEN)[3] ^= 0x5a;
    reinterpret_cast<uint8_t*>(&SCH_ERW)[2] ^= 0x5a;
    reinterpret_cast<uint8_t*>(&ANF_LOE)[1] ^= 0x5a;
    saveEdited(path(QStringLiteral("neu.kvd")), "Neu");
    load(path(QStringLiteral("neu.kvd")));
    ASSERT_NE(recordBytes(), defaults) << "the newer set holds values of its own there";

    load(path(QStringLiteral("alt.kvd")));
    EXPECT_EQ(groupName(0), u"Alt");
    EXPECT_EQ(Datenquelle, DatenquelleGeladen);
    EXPECT_EQ(ALLVOR[0].SprungInSek, defaultsOf(defaults).SprungInSek);
    EXPECT_TRUE(recordBytes() == defaults) << "a record the file lacks kept the values of the set before";
}

// A comment file written elsewhere with Unix line ends: every line, the empty ones included,
// reaches the comment editor.
TEST_F(DateiBefehle, ACommentWithUnixLineEndsKeepsItsEmptyLines)
{
    saveEdited(path(QStringLiteral("lf.kvd")), "LF");
    startNew();
    writeAll(path(QStringLiteral("lf.txt")), QByteArray("A\n\nB\n\n\nC"));
    load(path(QStringLiteral("lf.kvd")));
    EXPECT_EQ(comment->lines(), (QStringList{"A", "", "B", "", "", "C"}));
}

TEST_F(DateiBefehle, AnUnknownControllerTypeBecomesKSL48At68)
{
    struct Case {
        int stored;
        int typ;
        int version;
    };
    for (const Case& c : {Case{8, ATypKSL48, 8}, Case{9, ATypKSL48, 8}, Case{ATypNurPlanung, ATypNurPlanung, 12}}) {
        SCOPED_TRACE(c.stored);
        AGD.ATyp = c.stored;
        AGD.KSLVersion = 12;
        ASSERT_TRUE(AllesSpeichern(path(QStringLiteral("typ.kvd"))));
        writeAll(path(QStringLiteral("typ.txt")), QByteArray());
        main->PutPufferAlles();
        ScriptedMessageBoxes boxes;
        if (c.stored != c.typ)
            boxes.expect(11783, Ok);
        load(path(QStringLiteral("typ.kvd")));
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(AGD.ATyp, c.typ);
        EXPECT_EQ(AGD.KSLVersion, c.version);
    }
}

} // namespace

namespace {

class Speichern : public DateiBefehle {};

TEST_F(Speichern, NotEnoughRoomOnTheTargetsVolumeWritesNothing)
{
    QStringList asked;
    DatenDateiBefehle::setFreeSpaceQuery([&asked](const QString& folder) {
        asked << folder;
        return qint64(1000000) + 5;
    });
    comment->setText(QStringLiteral("sechs!"));
    nameGroup(0, "Voll");
    Verlassen = true;
    ScriptedDialogs dialogs;
    chooseToSave(dialogs, path(QStringLiteral("voll.kvd")));
    ScriptedMessageBoxes boxes;
    boxes.expectText(StringTools::substResourceString(11781, QStringLiteral("{1}"),
                                                      DatenDateiBefehle::laufwerk(path(QStringLiteral("voll.kvd")))),
                     Ok);
    EXPECT_FALSE(main->DatenSpeichernUnter(false));
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(asked, QStringList{folder.path()}) << "the volume of the target's folder is asked";
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("voll.kvd"))));
    EXPECT_EQ(DirDatenSp, DirDatenStandard);
    EXPECT_FALSE(Verlassen);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(main->AndersAlles());

    // With one byte more than the data need, the file is written; so it is on a volume that
    // cannot tell its free space.
    for (qint64 frei : {qint64(1000000) + 7, qint64(-1)}) {
        SCOPED_TRACE(frei);
        QFile::remove(path(QStringLiteral("voll.kvd")));
        DatenDateiBefehle::setFreeSpaceQuery([frei](const QString&) { return frei; });
        chooseToSave(dialogs, path(QStringLiteral("voll.kvd")));
        EXPECT_TRUE(main->DatenSpeichernUnter(false));
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("voll.kvd"))));
    }
}

TEST_F(Speichern, AFolderThatDoesNotExistHasNoRoomToTell)
{
    const QString file = path(QStringLiteral("gibt es nicht/x.kvd"));
    EXPECT_EQ(DatenDateiBefehle::freierPlatz(file), -1);
    EXPECT_EQ(DatenDateiBefehle::laufwerk(file), path(QStringLiteral("gibt es nicht")));
    // An existing folder tells its room, also where the mount table does not show its volume
    // (a plain chroot).
    EXPECT_GT(DatenDateiBefehle::freierPlatz(path(QStringLiteral("x.kvd"))), 0);
}

TEST_F(Speichern, AWriteThatFailsKeepsThePreviousFileAndTheChangedState)
{
    saveEdited(path(QStringLiteral("a.kvd")), "A");
    nameGroup(0, "B");
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("ordner.kvd"))));
    Verlassen = true;
    ScriptedDialogs dialogs;
    chooseToSave(dialogs, path(QStringLiteral("ordner.kvd")));
    ScriptedMessageBoxes boxes;
    boxes.expectText(StringTools::substResourceString(11779, QStringLiteral("{1}"),
                                                      DatenDateiBefehle::laufwerk(path(QStringLiteral("ordner.kvd"))))
                         + SchreibFehlerGrund(path(QStringLiteral("ordner.kvd")), QString::fromLocal8Bit(std::strerror(EISDIR))),
                     Ok);
    EXPECT_FALSE(main->DatenSpeichernUnter(true));
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1004));
    EXPECT_EQ(DirDatenSp, path(QStringLiteral("a.kvd")));
    EXPECT_EQ(main->windowTitle(), u"Korvalinde V 1.00 - a");
    EXPECT_TRUE(main->AndersAlles());
    EXPECT_FALSE(Verlassen);
    EXPECT_EQ(ended, 0);
}

TEST_F(Speichern, OverwritingTheDataSetsOwnFileIsAskedFirst)
{
    saveEdited(path(QStringLiteral("a.kvd")), "A");
    const QByteArray before = readAll(path(QStringLiteral("a.kvd")));
    nameGroup(0, "B");
    Verlassen = true;
    ScriptedMessageBoxes boxes;
    boxes.expect(11778, Nein);
    main->MDatenSpeichernClick();
    EXPECT_EQ(readAll(path(QStringLiteral("a.kvd"))), before);
    EXPECT_FALSE(Verlassen);
    EXPECT_TRUE(main->AndersAlles());
}

TEST_F(Speichern, DataReadFromAControllerProposeTheirNameWithoutTrailingBlanks)
{
    DataSetOrigin::setDatenquelle(DatenquelleSteuerung);
    setSteuerungGelesen(true);
    ProgCaption = QStringLiteral("Kreuzung Ost   ");
    EXPECT_TRUE(main->AndersAlles()) << "data from a controller count as changed";
    QString proposed;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("SaveDialogDaten"), [&](QDialog& d) {
        auto& chooser = static_cast<QFileDialog&>(d);
        EXPECT_EQ(chooser.windowTitle(), LoadStr(11780));
        EXPECT_EQ(chooser.directory().absolutePath(), QDir(DirDatenStandard).absolutePath());
        proposed = QFileInfo(chooser.selectedFiles().value(0)).fileName();
        chooser.selectFile(path(QStringLiteral("ost.kvd")));
        static_cast<QDialog&>(chooser).done(QDialog::Accepted);
    });
    EXPECT_TRUE(main->DatenSpeichernUnter(true));
    EXPECT_EQ(proposed, u"Kreuzung Ost.kvd");
    EXPECT_FALSE(SteuerungGelesen);
    EXPECT_EQ(Datenquelle, DatenquelleGespeichert);
    EXPECT_FALSE(main->AndersAlles());
}

namespace {

// The names the file dialog lists in the folder it shows, once its model has read them.
QStringList listed(const QFileDialog& chooser)
{
    QStringList names;
    const auto* view = chooser.findChild<QListView*>(QStringLiteral("listView"));
    if (!view || !view->model())
        return names;
    const QModelIndex folder = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(folder); ++row)
        names << view->model()->index(row, 0, folder).data().toString();
    return names;
}

} // namespace

// The user sees what a save would overwrite and can go into a subfolder; only files that
// cannot be written are left out.
TEST_F(Speichern, TheSaveDialogListsTheDataFilesAndTheFolders)
{
    ASSERT_TRUE(QDir().mkpath(DirDatenStandard + QStringLiteral("/Unterordner")));
    writeAll(DirDatenStandard + QStringLiteral("/vorhanden.kvd"), "x");
    const QString schreibgeschuetzt = DirDatenStandard + QStringLiteral("/schreibgeschuetzt.kvd");
    writeAll(schreibgeschuetzt, "x");
    ASSERT_TRUE(QFile::setPermissions(schreibgeschuetzt, QFile::ReadOwner | QFile::ReadUser));
    QStringList seen;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("SaveDialogDaten"), [&](QDialog& d) {
        auto& chooser = static_cast<QFileDialog&>(d);
        (void)QTest::qWaitFor([&] {
            seen = listed(chooser);
            return seen.contains(QStringLiteral("vorhanden.kvd")) && seen.contains(QStringLiteral("Unterordner"));
        }, 10000);
        d.done(QDialog::Rejected);
    });
    EXPECT_FALSE(main->DatenSpeichernUnter(false));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(seen.contains(QStringLiteral("vorhanden.kvd"))) << seen.join(u'|').toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("Unterordner"))) << seen.join(u'|').toStdString();
    // The superuser may write every file: for it no file is read-only.
    if (!QFileInfo(schreibgeschuetzt).isWritable()) {
        EXPECT_FALSE(seen.contains(QStringLiteral("schreibgeschuetzt.kvd"))) << seen.join(u'|').toStdString();
    }
    QFile::setPermissions(schreibgeschuetzt, QFile::ReadOwner | QFile::WriteOwner);
}

// A set that has its file starts "Speichern unter" beside that file with its name; a new set
// starts in the standard data folder with no name.
TEST_F(Speichern, SaveAsStartsBesideTheSetsFileWithItsName)
{
    const QString ordner = DirDatenStandard + QStringLiteral("/Projekt");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const auto zeigt = [this](QString& verzeichnis, QStringList& gewaehlt) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveDialogDaten"), [&](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            verzeichnis = chooser.directory().absolutePath();
            gewaehlt = chooser.selectedFiles();
            d.done(QDialog::Rejected);
        });
        EXPECT_FALSE(main->DatenSpeichernUnter(false));
        EXPECT_EQ(dialogs.pending(), 0);
    };
    QString verzeichnis;
    QStringList gewaehlt;
    zeigt(verzeichnis, gewaehlt);
    EXPECT_EQ(verzeichnis, QDir(DirDatenStandard).absolutePath()) << "a new set";

    const QString datei = ordner + QStringLiteral("/kreuzung.kvd");
    ASSERT_TRUE(AllesSpeichern(datei));
    DataSetOrigin::setNeuAnfang(false);
    zeigt(verzeichnis, gewaehlt);
    EXPECT_EQ(verzeichnis, ordner);
    EXPECT_EQ(gewaehlt, QStringList{datei});
}

// A controller whose program name is blank, or would make a hidden file, still gets a name
// the user sees proposed; Enter on it writes a file that "Daten laden" lists.
TEST_F(Speichern, TheProposedNameOfAReadControllerIsAlwaysAVisibleFile)
{
    const struct {
        const char* name;
        const char* fromController;
        QString proposed;
    } rows[] = {
        {"blank", "", QStringLiteral("Steuerung.kvd")},
        {"only dots", "..", QStringLiteral("Steuerung.kvd")},
        {"a dot first", ".Nord", QStringLiteral("Nord.kvd")},
        {"trailing blanks", "Kreuzung Ost", QStringLiteral("Kreuzung Ost.kvd")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AGD.ATyp = ATypKSL48;
        std::memset(E_Name, ' ', sizeof E_Name);
        std::memcpy(E_Name, row.fromController, std::strlen(row.fromController));
        // As the completed read takes it over.
        ProgCaption = GelesenerSteuerungsname();
        DataSetOrigin::setDatenquelle(DatenquelleSteuerung);
        setSteuerungGelesen(true);
        QString proposed;
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveDialogDaten"), [&](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            proposed = QFileInfo(chooser.selectedFiles().value(0)).fileName();
            static_cast<QDialog&>(chooser).accept(); // Enter on the proposal
        });
        EXPECT_TRUE(main->DatenSpeichernUnter(false));
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(proposed, row.proposed);
        EXPECT_TRUE(QFileInfo::exists(DirDatenStandard + u'/' + row.proposed));
        EXPECT_FALSE(QFileInfo::exists(DirDatenStandard + QStringLiteral("/.kvd")));
        // A hidden file left behind would stop the next row at the dialog's overwrite question.
        for (const QString& file : {row.proposed, QStringLiteral(".kvd"), QStringLiteral(".txt")})
            QFile::remove(DirDatenStandard + u'/' + file);
        QFile::remove(DirDatenStandard + u'/' + QFileInfo(row.proposed).completeBaseName() + QStringLiteral(".txt"));
        DirDatenSp = DirDatenStandard;
    }
}

// A name typed as nothing but the extension is no name: the dialog comes again.
TEST_F(Speichern, ANameOfOnlyTheExtensionIsRefused)
{
    nameGroup(0, "Nord");
    ScriptedDialogs dialogs;
    const auto type = [](const QString& name) {
        return [name](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            chooser.selectFile(name);
            static_cast<QDialog&>(chooser).accept(); // Enter
        };
    };
    dialogs.expect(QStringLiteral("SaveDialogDaten"), type(QStringLiteral(".kvd")));
    dialogs.expect(QStringLiteral("SaveDialogDaten"), type(QStringLiteral("Nord")));
    ScriptedMessageBoxes boxes;
    boxes.expect(5800, Ok);
    EXPECT_TRUE(main->DatenSpeichernUnter(false));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(QFileInfo::exists(DirDatenStandard + QStringLiteral("/.kvd")));
    EXPECT_FALSE(QFileInfo::exists(DirDatenStandard + QStringLiteral("/.txt")));
    EXPECT_TRUE(QFileInfo::exists(DirDatenStandard + QStringLiteral("/Nord.kvd")));
    EXPECT_EQ(DirDatenSp, DirDatenStandard + QStringLiteral("/Nord.kvd"));
}

TEST_F(Speichern, IncompleteDataAreRefusedUnlessTheAdvancedModeStoresThem)
{
    FSpeichern = 0;
    auto* list = registerEditor(EditorOpeners::FFortgeschritten);
    Verlassen = true;
    ScriptedMessageBoxes boxes;
    boxes.expectText(main->GetFortInfo(), Ok);
    ScriptedDialogs dialogs;
    dialogs.expect(EditorOpeners::FFortgeschritten, [&](QDialog& d) {
        EXPECT_EQ(list->callMode, 2);
        d.reject();
    });
    main->MDatenSpeichernUnterClick();
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1001));
    EXPECT_EQ(boxes.shown()[0].flags, 0x10);
    EXPECT_FALSE(Verlassen) << "the end asked for is dropped";
    EXPECT_EQ(Datenquelle, DatenquelleNeu);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("x.kvd"))));
}

TEST_F(Speichern, AnErrorListLeftByItsCancelButtonStopsTheSave)
{
    auto* list = registerEditor(EditorOpeners::FFehlerHinweise);
    list->listEntries = true;
    bool offeredCancel = false;
    ScriptedDialogs dialogs;
    dialogs.expect(EditorOpeners::FFehlerHinweise, [&](QDialog& d) {
        offeredCancel = !list->withoutCancel;
        list->result = 2;
        d.reject();
    });
    Verlassen = true;
    EXPECT_FALSE(main->DatenSpeichernUnter(true));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(offeredCancel);
    EXPECT_FALSE(Verlassen);
    EXPECT_EQ(openEditors(), QStringList{}) << "every program keeps its intergreens: no editor is opened";

    // Left by its OK ("Ignorieren") the list lets the save go on.
    dialogs.expect(EditorOpeners::FFehlerHinweise, [](QDialog& d) { d.accept(); });
    chooseToSave(dialogs, path(QStringLiteral("trotzdem.kvd")));
    EXPECT_TRUE(main->DatenSpeichernUnter(true));
}

} // namespace

namespace {

TEST_F(DateiBefehle, TheLoadedControllerBringsItsNotices)
{
    auto* list = registerEditor(EditorOpeners::FZu12);
    list->oneToOne = false;
    struct Case {
        const char* name;
        int typ;
        int vtr;
        int textId;
    };
    for (const Case& c : {Case{"KSL 12 with its outputs not one to one", ATypKSL12Master, 0, 11698},
                          Case{"VTR by radio at 7.00", ATypVTRFunk, 2, 11920}}) {
        SCOPED_TRACE(c.name);
        AGD.ATyp = c.typ;
        AGD.VTRVersion = uint8_t(c.vtr);
        ASSERT_TRUE(AllesSpeichern(path(QStringLiteral("typ.kvd"))));
        writeAll(path(QStringLiteral("typ.txt")), QByteArray());
        main->PutPufferAlles();
        ScriptedMessageBoxes boxes;
        boxes.expect(c.textId, c.textId == 11698 ? Nein : Ok);
        load(path(QStringLiteral("typ.kvd")));
        EXPECT_EQ(boxes.pending(), 0);
    }
}

TEST_F(Speichern, ACommentThatCannotBeWrittenIsTold)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("k.txt"))));
    comment->setText(QStringLiteral("wichtig"));
    ScriptedDialogs dialogs;
    chooseToSave(dialogs, path(QStringLiteral("k.kvd")));
    ScriptedMessageBoxes boxes;
    boxes.expectText(StringTools::substResourceString(7261, QStringLiteral("{1}"), path(QStringLiteral("k.txt")))
                         + SchreibFehlerGrund(path(QStringLiteral("k.txt")), QString::fromLocal8Bit(std::strerror(EISDIR))),
                     Ok);
    Verlassen = true;
    EXPECT_FALSE(main->DatenSpeichernUnter(false)) << "the data set is not saved whole";
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("k.kvd")))) << "no data file without its comment";
    EXPECT_TRUE(main->AndersAlles()) << "the comment is still to be saved";
    EXPECT_FALSE(Verlassen);
    EXPECT_EQ(ended, 0);
}

// A full volume while saving: the data file at three points, the comment beside it, an
// export's files. Each keeps its old content, the failure is told, and the data set still
// counts as changed, so nothing can be dropped as if saved.
TEST_F(Speichern, AFullVolumeKeepsEveryOldFileAndTheChangedState)
{
    const QString data = path(QStringLiteral("voll.kvd"));
    const QString note = path(QStringLiteral("voll.txt"));
    comment->setText(QStringLiteral("alt"));
    saveEdited(data, "A");
    const QByteArray oldData = readAll(data);
    const QByteArray oldNote = readAll(note);
    const qint64 size = oldData.size();
    // The volume stands in as a file-size limit, whose refusal the system words as its own.
    const QString tellFull = StringTools::substResourceString(11779, QStringLiteral("{1}"), DatenDateiBefehle::laufwerk(data))
                             + SchreibFehlerGrund(data, QString::fromLocal8Bit(std::strerror(EFBIG)));

    struct Row {
        const char* name;
        qint64 limit;
    };
    const Row rows[] = {
        {"just behind the fixed records", DatenDatei::FesterTeilEnde + 16},
        {"inside the stream", (DatenDatei::FesterTeilEnde + size) / 2},
        {"at the last byte", size - 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        nameGroup(0, "B");
        // The comment is written first; a data file that then fails takes it back.
        comment->setText(QStringLiteral("neu"));
        Verlassen = true;
        ScriptedMessageBoxes boxes;
        boxes.expect(11778, Ja);
        boxes.expectText(tellFull, Ok);
        {
            const kvtest::FileSizeLimit full(rlim_t(row.limit));
            main->MDatenSpeichernClick();
        }
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(readAll(data), oldData);
        EXPECT_EQ(readAll(note), oldNote);
        EXPECT_TRUE(main->AndersAlles());
        EXPECT_FALSE(Verlassen);
        EXPECT_EQ(ended, 0);
    }

    {
        SCOPED_TRACE("the comment file");
        // A comment larger than the room left once the data file is written.
        comment->setText(QString(100, u'k').append(u'\n').repeated(9000));
        Verlassen = true;
        ScriptedMessageBoxes boxes;
        boxes.expect(11778, Ja);
        boxes.expectText(StringTools::substResourceString(7261, QStringLiteral("{1}"), note)
                             + SchreibFehlerGrund(note, QString::fromLocal8Bit(std::strerror(EFBIG))),
                         Ok);
        {
            const kvtest::FileSizeLimit full(rlim_t(size + 1000));
            main->MDatenSpeichernClick();
        }
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(readAll(note), oldNote);
        EXPECT_TRUE(main->AndersAlles());
        EXPECT_FALSE(Verlassen);
        EXPECT_EQ(ended, 0);
    }

    {
        SCOPED_TRACE("an export file");
        const QString folder = path(QStringLiteral("export"));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(Store_Quin::Export(folder, {QStringLiteral("alt")}).AlleGespeichert);
        QMap<QString, QByteArray> before;
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            before[name] = readAll(QDir(folder).filePath(name));
        nameGroup(0, "C");
        QuinExportErgebnis result;
        {
            const kvtest::FileSizeLimit full(4);
            result = Store_Quin::Export(folder, {QStringLiteral("neu")});
        }
        EXPECT_FALSE(result.AlleGespeichert);
        QMap<QString, QByteArray> after;
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            after[name] = readAll(QDir(folder).filePath(name));
        EXPECT_EQ(after, before);
    }
}

// A volume of its own over a folder, seen by this test process alone (a mount namespace of
// its own, root only); false where none can be made.
bool ownVolume(const QString& folder, bool readOnly, const QByteArray& oldBytes, const QString& oldName)
{
    static const bool own = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0
        && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    if (!own || ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0)
        return false;
    QFile old(QDir(folder).filePath(oldName));
    if (!old.open(QIODevice::WriteOnly) || old.write(oldBytes) != oldBytes.size())
        return false;
    old.close();
    if (readOnly)
        return ::mount("none", QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    // Full but for two pages: a data set's small comment still fits, the data file does not.
    QFile filler(QDir(folder).filePath(QStringLiteral("fueller")));
    filler.open(QIODevice::WriteOnly);
    const QByteArray block(1024, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    return filler.resize(std::max<qint64>(0, filler.size() - 8192));
}

// The rights of a user who is not the folder's owner, for this thread while it lives: root
// keeps its other powers but passes over no file's rights.
class OthersRights {
public:
    OthersRights()
    {
        if (::geteuid() != 0)
            return;
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, m_saved, sizeof reduced);
        const unsigned drop = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        reduced[0].effective &= ~drop;
        m_dropped = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~OthersRights()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    OthersRights(const OthersRights&) = delete;
    OthersRights& operator=(const OthersRights&) = delete;

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Every place the program writes a file the user chose or keeps, on a full volume, in a
// read-only folder and in a folder that is not the user's: each either writes the whole file
// or tells the file's name and what the system said, and the user's earlier file stays as it
// was, with nothing left beside it.
TEST_F(Speichern, EveryWritePlaceTellsTheFileAndTheCauseAndKeepsTheEarlierFile)
{
    // The write itself is what is weighed here, not the room asked for before it.
    DatenDateiBefehle::setFreeSpaceQuery([](const QString&) { return qint64(-1); });
    comment->setText(QStringLiteral("neu"));
    nameGroup(0, "B");
    struct Place {
        const char* name;
        QString file;
        // Writes the file as the program does and answers what the user was told.
        std::function<QString(const QString& path)> write;
    };
    const auto toldByBox = [this](const std::function<void()>& act) {
        ScriptedMessageBoxes boxes;
        boxes.expectContaining(QString(), Ok);
        act();
        return boxes.shown().empty() ? QString() : boxes.shown().back().text;
    };
    const std::vector<Place> places{
        {"the data file, Speichern (its comment first)", QStringLiteral("a.kvd"),
         [&](const QString& file) {
             DirDatenSp = file;
             ScriptedMessageBoxes boxes;
             boxes.expect(11778, Ja);
             boxes.expectContaining(QString(), Ok);
             main->MDatenSpeichernClick();
             return boxes.shown().size() < 2 ? QString() : boxes.shown().back().text;
         }},
        {"the data file, Speichern unter", QStringLiteral("b.kvd"),
         [&](const QString& file) {
             ScriptedDialogs dialogs;
             chooseToSave(dialogs, file);
             return toldByBox([&] { main->DatenSpeichernUnter(false); });
         }},
        {"the print data of the controller's printout", QStringLiteral("c.kvr"),
         [](const QString& file) {
             QString grund;
             const QStringList lines(2000, QStringLiteral("Zeile"));
             return MyEncoding::saveToFile(lines, file, &grund) ? QString() : SchreibFehlerGrund(file, grund);
         }},
        {"the receiver's frequency list", QStringLiteral("d.txt"),
         [](const QString& file) {
             QString grund;
             OEPNVFrequenzen::Liste liste;
             for (int n = 0; n < 2000; ++n)
                 liste.eintraege << QStringLiteral("123.45");
             return OEPNVFrequenzen::schreiben(file, liste, &grund) ? QString() : SchreibFehlerGrund(file, grund);
         }},
        {"a transcript, a recording or an export (one write each)", QStringLiteral("e.kvm"),
         [](const QString& file) {
             QString grund;
             return WholeFile::save(file, QByteArray(20000, 't'), &grund) ? QString() : SchreibFehlerGrund(file, grund);
         }},
        {"the settings", QStringLiteral("V1.00.ini"),
         [](const QString& file) { return SchreibFehlerGrund(file, WholeFile::whyNotWritable(file, 65536)); }},
    };
    struct Case {
        const char* name;
        int error;
        std::function<bool(const QString& folder, const QString& oldName)> prepare;
        bool othersRights;
    };
    const QByteArray oldBytes("alte Datei");
    const std::vector<Case> cases{
        {"a full volume", ENOSPC,
         [&](const QString& folder, const QString& oldName) { return ownVolume(folder, false, oldBytes, oldName); }, false},
        {"a read-only folder", EROFS,
         [&](const QString& folder, const QString& oldName) { return ownVolume(folder, true, oldBytes, oldName); }, false},
        {"a folder that is not the user's", EACCES,
         [&](const QString& folder, const QString& oldName) {
             QFile old(QDir(folder).filePath(oldName));
             if (!old.open(QIODevice::WriteOnly) || old.write(oldBytes) != oldBytes.size())
                 return false;
             old.close();
             const QByteArray name = QFile::encodeName(folder);
             if (::geteuid() != 0)
                 return ::chmod(name.constData(), 0555) == 0;
             return ::chown(name.constData(), 65534, 65534) == 0 && ::chmod(name.constData(), 0755) == 0;
         },
         true},
    };
    int told = 0;
    for (const Case& c : cases) {
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(c.name) + " / " + place.name);
            const QString folderPath = path(QString::fromLatin1(c.name).replace(u' ', u'_') + u'_' + QFileInfo(place.file).suffix());
            ASSERT_TRUE(QDir().mkpath(folderPath));
            if (!c.prepare(folderPath, place.file)) {
                ADD_FAILURE() << "the folder could not be prepared";
                continue;
            }
            const QString file = QDir(folderPath).filePath(place.file);
            const QStringList before = QDir(folderPath).entryList(QDir::Files | QDir::Hidden);
            QString said;
            {
                std::optional<OthersRights> others;
                if (c.othersRights)
                    others.emplace();
                said = place.write(file);
            }
            // A data set's comment is written first: on a read-only or foreign folder it is the file named.
            const QString comment = QDir(folderPath).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".txt"));
            const bool dataFile = place.file.endsWith(QStringLiteral(".kvd"));
            const QString named = dataFile && c.error != ENOSPC ? comment : file;
            EXPECT_TRUE(said.contains(QDir::toNativeSeparators(named))) << said.toStdString();
            EXPECT_TRUE(said.contains(systemText(c.error))) << said.toStdString();
            EXPECT_EQ(readAll(file), oldBytes) << "the earlier file stays as it was";
            EXPECT_EQ(QDir(folderPath).entryList(QDir::Files | QDir::Hidden), before) << "nothing is left beside it";
            told += said.contains(systemText(c.error)) ? 1 : 0;
        }
    }
    EXPECT_EQ(told, int(cases.size() * places.size()));
}

} // namespace
