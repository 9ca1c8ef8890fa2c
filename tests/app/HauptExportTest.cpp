// The export of the data set as a simulator folder from the main window, end to end into a
// temporary folder: the folder choice, the overwrite question, the write test, the free-space
// check and the writer window's report, a file that cannot be written among them.

#include "OpenerFixture.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "dialogs/EKommentar.h"
#include "dialogs/SelDir.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "files/FormStore.h"
#include "files/DatenDateiBefehle.h"
#include "model/DataSet.h"
#include "dialogs/FMessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using kvtest::OpenerTest;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;

namespace {

using namespace MsgBoxAnswer;

class ExportTest : public OpenerTest {
protected:
    void SetUp() override
    {
        OpenerTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, but TearDown still runs, with
        // the window pointers possibly empty.
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("Korvalindedaten"));
        QDir(root.path()).mkpath(QStringLiteral("Quintreldaten"));
        // Both data folders lie in the temporary folder, so an export under test does not write
        // into the user's own data.
        DirDatenStandard = root.path() + QStringLiteral("/Korvalindedaten");
        DirDatenQuin = root.path() + QStringLiteral("/Quintreldaten");
        DataSetOrigin::setDirDaten(DirDatenStandard);
        // The windows belong to the fixture; the global pointers the program uses merely refer to
        // them. The tests script the chooser and the writer window by their object names.
        getDir = std::make_unique<TFormGetDir>();
        FormGetDir = getDir.get();
        store = std::make_unique<TFormStore>();
        FormStore = store.get();
        kommentar = std::make_unique<TFormKommentar>();
        FormKommentar = kommentar.get();
    }
    void TearDown() override
    {
        // The free-space test installs a lambda that refers to its local variables. These are gone
        // by now, so the query must not stay installed for the next test.
        DatenDateiBefehle::setFreeSpaceQuery({});
        // The globals are emptied before the windows are destroyed, so nothing that runs meanwhile
        // finds a pointer to a window already gone.
        FormKommentar = nullptr;
        FormStore = nullptr;
        FormGetDir = nullptr;
        kommentar.reset();
        store.reset();
        getDir.reset();
        // OK in the writer window leaves NeuAnfang false, and the value is global. It is set back
        // so that the next test begins with a new data set.
        DataSetOrigin::setNeuAnfang(true);
        OpenerTest::TearDown();
    }

    QString quin(const QString& name) const { return DirDatenQuin + u'/' + name; }

    // The chooser as the user works it: a sub-folder name typed over the proposal, then OK.
    ScriptedDialogs::Action choose(const QString& subDir, QString* proposed = nullptr)
    {
        // The action runs later, inside ExportQuintrel, so the name is captured by value. The
        // variable behind proposed must live until then.
        return [subDir, proposed](QDialog& d) {
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("DirEingabe"));
            // Read before setText; afterwards the field would hold the test's own name instead of
            // the chooser's proposal.
            if (proposed)
                *proposed = name->text();
            name->setText(subDir);
            // The cast relies on the action being queued for FormGetDir; for a dialog of another
            // type it would be undefined.
            static_cast<TFormGetDir&>(d).OKClick();
        };
    }
    // The writer window: its list is noted, then OK.
    ScriptedDialogs::Action report(QStringList& lines, bool screenshot = false)
    {
        // The list is captured by reference and filled while the export runs, so the caller's
        // variable must outlive that call.
        return [&lines, screenshot](QDialog& d) {
            // split keeps empty parts, so the blank lines of the report appear in the list and
            // must be in an expected list too. The text is read before OK ends the dialog.
            lines = d.findChild<QPlainTextEdit*>(QStringLiteral("EditStore"))->toPlainText().split(u'\n');
            if (screenshot)
                kvtest::saveScreenshot(&d, QStringLiteral("TFormStore"));
            d.findChild<QPushButton*>(QStringLiteral("OK"))->click();
        };
    }

    QTemporaryDir root;
    std::unique_ptr<TFormGetDir> getDir;
    std::unique_ptr<TFormStore> store;
    std::unique_ptr<TFormKommentar> kommentar;
};

// Gives one report line for each name in the order of the names, so the order of the two lists
// below is part of what is tested.
QStringList savedLines(const QStringList& names)
{
    QStringList lines;
    for (const QString& n : names)
        lines << n + QStringLiteral(" gespeichert");
    return lines;
}

// The 20 files stand in the order in which the writer reports them. A file added to the writer
// must be entered at its place here, or the comparison of the whole report fails.
const QStringList kRecordFiles{"ALL.DAT",   "AUS1.DAT",   "AUS2.DAT",    "EIN.DAT",     "PROG.DAT",
                               "SCH.DAT",   "ZWI.DAT",    "KOPF.DAT",    "PARA.DAT",    "PARSPERR.DAT",
                               "ANF.DAT",   "MIT.DAT",    "VERSATZ.DAT", "GSP.DAT",     "MELDER.DAT",
                               "SUPER.DAT", "PW.DAT",     "GRMINTAB.DAT", "NAMEN.DAT",  "KONF.DAT"};
// Reported after the record files; together the two lists make 23 files.
const QStringList kBlocks{"KSL48.DAT", "PH_UEB.DAT", "INDEX.DAT"};

} // namespace

TEST_F(ExportTest, WritesTheChosenFolderAndAsksBeforeReplacingAnExport)
{
    // Set with a bare \n on purpose: the file read back below must have \r\n after both lines, the
    // last one included.
    kommentar->setText(QStringLiteral("Erste Zeile\nZweite Zeile"));
    const QString folder = quin(QStringLiteral("Kreuzung"));
    // Starts as "-", so the empty string found later proves that the chooser ran and had an empty
    // field.
    QString proposed = QStringLiteral("-");
    QStringList lines;
    {
        ScriptedMessageBoxes boxes;
        // The folder does not exist yet in this export. The other tests that choose a folder make
        // it first with mkpath and do not expect this box.
        boxes.expect(12807, Ja);
        ScriptedDialogs dialogs;
        // The two dialogs are scripted in the order in which they come: first the choice, then the
        // writer window.
        dialogs.expect(QStringLiteral("FormGetDir"), choose(QStringLiteral("Kreuzung"), &proposed))
            .expect(QStringLiteral("FormStore"), report(lines, true));
        main->ExportQuintrel();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(proposed, QString()) << "no data file of its own: no name proposed";
    EXPECT_EQ(DirDaten, DirDatenStandard) << "the printouts go on naming the data set's own place";
    EXPECT_FALSE(NeuAnfang) << "OK of the writer window";

    // The fixed part of the heading has 21 characters, so the underline has 21 dashes more than
    // the path text from GetDirMax has characters. The whole report has 28 lines: 3 for the head,
    // 23 for the files and 2 at the end.
    const QString heading = QStringLiteral("Schreibe Daten nach: ") + GetDirMax(folder, 45);
    const QStringList expected = QStringList{heading, QString(heading.size(), u'-'), QString()}
                                 + savedLines(kRecordFiles) + savedLines(kBlocks)
                                 + QStringList{QString(), QStringLiteral("Nicht im Ordner: Zwischenzeitberechnung")};
    EXPECT_EQ(lines, expected);
    for (const QString& name : kRecordFiles + kBlocks)
        EXPECT_TRUE(QFileInfo::exists(folder + u'/' + name)) << qPrintable(name);
    QFile comment(folder + QStringLiteral("/Komment.txt"));
    ASSERT_TRUE(comment.open(QIODevice::ReadOnly));
    EXPECT_EQ(comment.readAll(), QByteArray("Erste Zeile\r\nZweite Zeile\r\n"));

    // The next export proposes the folder's name and asks before it replaces the export.
    for (int answer : {Nein, Ja}) {
        SCOPED_TRACE(answer == Ja ? "replaced" : "kept");
        // Cuts the file to 5 bytes as a mark. The size afterwards tells whether the export touched
        // it: still 5 after Nein, 17490 after Ja.
        QFile::resize(folder + QStringLiteral("/PROG.DAT"), 5);
        ScriptedMessageBoxes boxes;
        boxes.expect(11708, answer);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormGetDir"), choose(QStringLiteral("Kreuzung"), &proposed));
        // After Nein the export must end without the writer window, so none is scripted for that
        // answer.
        if (answer == Ja)
            dialogs.expect(QStringLiteral("FormStore"), report(lines));
        main->ExportQuintrel();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(proposed, QString()) << "the export named no data file";
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, folder);
        // The second button, No, is the default, so a hasty Enter keeps the export that is there.
        EXPECT_EQ(boxes.shown()[0].flags, MbYesNo | MbDefButton2);
        EXPECT_EQ(QFileInfo(folder + QStringLiteral("/PROG.DAT")).size(), answer == Ja ? 17490 : 5);
    }
}

TEST_F(ExportTest, ACancelledChoiceAndAFolderThatCannotBeWrittenWriteNothing)
{
    {
        ScriptedDialogs dialogs;
        // No writer window is scripted: after a cancel the export must end with the chooser.
        dialogs.expect(QStringLiteral("FormGetDir"),
                       [](QDialog& d) { static_cast<TFormGetDir&>(d).AbbrechenClick(); });
        main->ExportQuintrel();
    }
    EXPECT_EQ(DirDaten, DirDatenStandard);

    // The probe of the write test cannot be made where a file of its name lies.
    const QString folder = quin(QStringLiteral("Gesperrt"));
    QDir().mkpath(folder);
    // An empty file with the probe's name is enough to make the write test fail. It needs no
    // read-only folder, whose effect would depend on the rights of the user running the test.
    QFile probe(folder + QStringLiteral("/WrTst.tst"));
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    probe.close();
    {
        // The failed write test is reported, never a silent stop.
        ScriptedMessageBoxes boxes;
        // The expected text is put together as the program does it: text 4522 with the volume in
        // place of {1}, followed by text 4524. The volume comes from laufwerk, as it differs from
        // machine to machine.
        boxes.expectText(StringTools::substResourceString(4522, QStringLiteral("{1}"),
                                                          DatenDateiBefehle::laufwerk(folder + QStringLiteral("/ALL.DAT")))
                             + LoadStr(4524),
                         1);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormGetDir"), choose(QStringLiteral("Gesperrt")));
        main->ExportQuintrel();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1004));
        EXPECT_EQ(boxes.shown()[0].flags, 16);
    }
    EXPECT_EQ(DirDaten, DirDatenStandard) << "the folder is the export's alone";
    // No first record file means that the export stopped at the write test, before any writing of
    // data.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/ALL.DAT")));
}

TEST_F(ExportTest, TheVolumeMustHoldTheExportAndTheComment)
{
    // Ten characters, so the limits in the rows below come to 200010 bytes for a first export and
    // 4010 for a replaced one.
    kommentar->setText(QStringLiteral("1234567890"));
    const qint64 comment = QStringLiteral("1234567890").size();
    const QString folder = quin(QStringLiteral("Platz"));
    QDir().mkpath(folder);
    // The query refers to this variable, so a row changes the answer by assigning it, without
    // installing the query again.
    qint64 frei = 0;
    QString asked;
    DatenDateiBefehle::setFreeSpaceQuery([&](const QString& f) {
        asked = f;
        return frei;
    });
    // Its mount point, or the folder itself where the machine shows no mounts.
    const QString volume = DatenDateiBefehle::laufwerk(folder + QStringLiteral("/ALL.DAT"));
    // Where the system knows no volume for the folder, there is no mount point to compare with,
    // and the check is left out.
    if (QStorageInfo(folder).isValid()) {
        EXPECT_EQ(volume, QStorageInfo(folder).rootPath());
    }

    // The rows sit on both sides of the limit: 200009 bytes are refused and 200010 accepted, and
    // for a replaced export 4009 and 4010. A negative answer means unknown and must not stop the
    // export.
    const struct {
        const char* name;
        bool replace;
        qint64 frei;
        bool written;
    } rows[] = {
        {"a first export: one byte short", false, 200000 + comment - 1, false},
        {"a first export: just enough", false, 200000 + comment, true},
        {"a replaced export: one byte short", true, 4000 + comment - 1, false},
        {"a replaced export: just enough", true, 4000 + comment, true},
        {"a volume that cannot tell its free space", false, -1, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Without emptying the folder, files from the row before would bring up the overwrite
        // question in a row that does not expect it.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        if (r.replace) {
            // Empty files under all 23 names make the folder count as an earlier export.
            for (const QString& name : kRecordFiles + kBlocks) {
                QFile f(folder + u'/' + name);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
        }
        frei = r.frei;
        QStringList lines;
        ScriptedMessageBoxes boxes;
        // Queued first because the overwrite question comes before the space check; the box about
        // missing space follows it.
        if (r.replace)
            boxes.expect(11708, Ja);
        if (!r.written)
            boxes.expectText(QStringLiteral("Nicht genügend Platz auf Laufwerk ") + volume +
                                 QStringLiteral("\r\nDaten können nicht gespeichert werden"),
                             1);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormGetDir"), choose(QStringLiteral("Platz")));
        if (r.written)
            dialogs.expect(QStringLiteral("FormStore"), report(lines));
        main->ExportQuintrel();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(asked, folder) << "the volume of the export folder";
        // QFileInfo gives size 0 for a missing file as well. So 0 fits both refused cases: no file
        // at all in a first export, and the untouched empty file in a replaced one.
        EXPECT_EQ(QFileInfo(folder + QStringLiteral("/ALL.DAT")).size(), r.written ? 123 : 0);
        if (!r.written) {
            // The last box is looked at, since in a replaced export the overwrite question is the
            // first one.
            EXPECT_EQ(boxes.shown().back().caption, LoadStr(1004));
            EXPECT_EQ(boxes.shown().back().flags, 16);
        }
    }
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsReportedAndNeverListedAsSaved)
{
    const QString folder = quin(QStringLiteral("Teilweise"));
    // A folder named PROG.DAT cannot be opened as a file, so this one write fails while the files
    // around it can be written.
    QDir().mkpath(folder + QStringLiteral("/PROG.DAT"));
    QStringList lines;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormGetDir"), choose(QStringLiteral("Teilweise")))
        .expect(QStringLiteral("FormStore"), report(lines));
    main->ExportQuintrel();

    EXPECT_TRUE(lines.contains(QStringLiteral("Fehler beim Schreiben von PROG.DAT !")));
    EXPECT_FALSE(lines.contains(QStringLiteral("PROG.DAT gespeichert")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ZWI.DAT gespeichert"))) << "the files after it are still written";
    // Keeps the start index of the mid below from becoming negative.
    ASSERT_GE(lines.size(), 5);
    // Three lines from the fifth last on: the blank line and the two lines of the warning. The two
    // lines after them are not compared.
    EXPECT_EQ(lines.mid(lines.size() - 5, 3),
              (QStringList{QString(), QStringLiteral("Dateien nicht vollständig gespeichert !"),
                           QStringLiteral("Bitte überprüfen !")}));
    // The result can still be read after the dialog has ended, because the fixture owns the
    // window.
    EXPECT_FALSE(store->Ergebnis().AlleGespeichert);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/PROG.DAT")).isDir()) << "what was there stays";
}
