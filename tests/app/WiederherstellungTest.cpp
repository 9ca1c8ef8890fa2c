// A logout or a shutdown ends the program with SIGTERM or SIGHUP: the changed data set is kept
// in a recovery file beside the settings, never over the user's file, offered at the next
// start and restored as it would have been saved; an unchanged set and a normal end leave no
// recovery file. A recovery belongs to the run that wrote it: a second end, a start file or
// another copy of the program never removes it, and one that cannot be read is kept.

#include "AppFixture.h"
#include "TreeWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempHome.h"

#include "app/ProgramForms.h"
#include "common/Settings.h"
#include "dialogs/EKommentar.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/OffeneEingaben.h"
#include "model/CommentFile.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SwitchPrograms.h"
#include "printout/FDisplayPrint.h"
#include "text/TextFields.h"
#include "timeplans/FormGrafik.h"
#include "widgets/DrawGrid.h"
#include "app/Wiederherstellung.h"
#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/FMessageBox.h"
#include "model/DataFile.h"
#include "model/SignalPrograms.h"
#include "platform/SettingsLocation.h"
#include "text/Texts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSocketNotifier>
#include <QDialog>
#include <QPushButton>
#include <QAbstractButton>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ordnerDerEinstellungen() { return QFileInfo(SettingsLocation::filePath()).absolutePath(); }

// Every file of recoveries in the settings' folder, kept or damaged.
QStringList gesicherte()
{
    return QDir(ordnerDerEinstellungen())
        .entryList({QStringLiteral("*Wiederherstellung*")}, QDir::Files, QDir::Name);
}

QByteArray inhalt(const QString& f)
{
    QFile file(f);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WiederherstellungTest : public kvtest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(ordner.isValid());
        vorher = Wiederherstellung::setBeenden([this] { ++beendet; });
        Wiederherstellung::entfernen();
        starten();
    }
    void TearDown() override
    {
        forms.reset();
        Wiederherstellung::entfernen();
        Wiederherstellung::setBeenden(vorher);
        MainWindowTest::TearDown();
    }
    // The program as main() builds it, shown, its queued start work done.
    void starten()
    {
        forms.reset();
        showProgram(forms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    // The same started with a data file, as a double-click in the file manager starts it.
    void startenMit(const QString& startDatei)
    {
        forms.reset();
        forms = std::make_unique<TProgramForms>(QStringList{QStringLiteral("Korvalinde100"), startDatei});
        FormHaupt->show();
        FormHaupt->mS250->stop();
        FormHaupt->IO->stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    // The end a logout sends, taken by the program in its event loop.
    void sitzungsende(int signal)
    {
        const int vorherBeendet = beendet;
        std::raise(signal);
        for (int i = 0; i < 100 && beendet == vorherBeendet; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(beendet, vorherBeendet + 1) << "the program ends";
    }
    // A set saved in its file, then changed and taken over, not saved.
    QString geaendert(const QString& name)
    {
        const QString datei = ordner.filePath(name);
        EXPECT_TRUE(AllesSpeichern(datei));
        FormHaupt->PutPufferAlles();
        EXPECT_FALSE(FormHaupt->AndersAlles());
        PD[0].umlaufzeit = 77;
        PD[0].gruenvon1[0] = 3;
        PD[0].gruenbis1[0] = 33;
        EXPECT_TRUE(FormHaupt->AndersAlles());
        return datei;
    }

    QTemporaryDir ordner;
    std::unique_ptr<TProgramForms> forms;
    std::function<void()> vorher;
    int beendet = 0;
};

TEST_F(WiederherstellungTest, ASessionEndKeepsTheChangedSetAndTheNextStartRestoresIt)
{
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGHUP");
        starten();
        const QString datei = geaendert(QStringLiteral("kreuzung%1.kvd").arg(signal));
        const QByteArray gespeichert = inhalt(datei);
        sitzungsende(signal);
        ASSERT_TRUE(QFileInfo::exists(Wiederherstellung::datei())) << "the changed set is kept";
        ASSERT_EQ(Wiederherstellung::vorhandene().size(), 0) << "a run does not offer its own";
        EXPECT_EQ(inhalt(datei), gespeichert) << "the user's file is not written";
        // What a save would have written then.
        const QString soGespeichert = ordner.filePath(QStringLiteral("so.kvd"));
        ASSERT_TRUE(AllesSpeichern(soGespeichert));

        // The next start offers it; Ja brings the set back as a change of the same file.
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectContaining(datei, MsgBoxAnswer::Ja);
        // Read back as a load reads a file: the whole check's list follows.
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormFehlerliste"), [](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
        });
        starten();
        EXPECT_EQ(boxes.pending(), 0) << "the recovery is offered";
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(PD[0].umlaufzeit, 77);
        EXPECT_EQ(DirDaten, datei) << "the set belongs to its file again";
        EXPECT_TRUE(FormHaupt->AndersAlles()) << "and is a change to be saved";
        EXPECT_EQ(Wiederherstellung::vorhandene(), QStringList()) << "taken, so gone";
        const QString danach = ordner.filePath(QStringLiteral("danach.kvd"));
        ASSERT_TRUE(AllesSpeichern(danach));
        EXPECT_EQ(inhalt(danach), inhalt(soGespeichert)) << "restored byte for byte";
    }
}

TEST_F(WiederherstellungTest, NeinDropsTheRecoveryAndNothingIsKeptWithoutAChangeOrAfterANormalEnd)
{
    geaendert(QStringLiteral("a.kvd"));
    sitzungsende(SIGTERM);
    ASSERT_TRUE(QFileInfo::exists(Wiederherstellung::datei()));
    {
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectContaining(ordner.filePath(QStringLiteral("a.kvd")), MsgBoxAnswer::Nein);
        starten();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_NE(PD[0].umlaufzeit, 77) << "dropped";
    EXPECT_EQ(Wiederherstellung::vorhandene(), QStringList());

    // Nothing changed: nothing to keep, and none asked at the next start.
    sitzungsende(SIGTERM);
    EXPECT_FALSE(QFileInfo::exists(Wiederherstellung::datei()));

    // A normal end leaves none behind.
    geaendert(QStringLiteral("b.kvd"));
    sitzungsende(SIGTERM);
    ASSERT_TRUE(QFileInfo::exists(Wiederherstellung::datei()));
    EXPECT_TRUE(FormHaupt->BevorBeenden());
    EXPECT_FALSE(QFileInfo::exists(Wiederherstellung::datei()));
}

} // namespace

namespace {

// Answers the offer of a recovery, and lists what the next box shows.
kvtest::ScriptedMessageBoxes& angeboten(kvtest::ScriptedMessageBoxes& boxes, const QString& datei, int antwort)
{
    return boxes.expectContaining(datei, antwort);
}

void fehlerlisteBestaetigen(kvtest::ScriptedDialogs& dialogs, std::function<void()> dabei = {})
{
    dialogs.expect(QStringLiteral("FormFehlerliste"), [dabei](QDialog& d) {
        if (dabei)
            dabei();
        d.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    });
}

} // namespace

// The end a logout sends comes a second time while the offer is on the screen or while the
// recovered set is read in: what was kept stays for the next start, and nothing half read is
// kept in its place.
TEST_F(WiederherstellungTest, ASecondEndWhileTheOfferStandsOrTheSetIsReadKeepsTheRecovery)
{
    const QString datei = geaendert(QStringLiteral("zweimal.kvd"));
    sitzungsende(SIGTERM);
    const QByteArray gesichert = inhalt(Wiederherstellung::datei());
    ASSERT_FALSE(gesichert.isEmpty());

    for (const bool beimLesen : {false, true}) {
        SCOPED_TRACE(beimLesen ? "while the set is read" : "while the offer stands");
        kvtest::ScriptedMessageBoxes boxes;
        kvtest::ScriptedDialogs dialogs;
        // The box the end takes down answers as its close box does; an answer given just
        // before the end is no more the user's than that.
        angeboten(boxes, datei, beimLesen ? MsgBoxAnswer::Ja : MsgBoxAnswer::Nein);
        if (beimLesen)
            fehlerlisteBestaetigen(dialogs, [this] { sitzungsende(SIGTERM); });
        else
            boxes.setInspector([this](TMsgBox&) { sitzungsende(SIGTERM); });
        starten();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(dialogs.pending(), 0);
        const QStringList kept = Wiederherstellung::vorhandene();
        ASSERT_EQ(kept.size(), 1) << "kept, and nothing half read beside it";
        EXPECT_EQ(inhalt(kept.constFirst()), gesichert);
    }

    // The next start still offers it, whole.
    kvtest::ScriptedMessageBoxes boxes;
    angeboten(boxes, datei, MsgBoxAnswer::Ja);
    kvtest::ScriptedDialogs dialogs;
    fehlerlisteBestaetigen(dialogs);
    starten();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(PD[0].umlaufzeit, 77);
    EXPECT_EQ(Wiederherstellung::vorhandene(), QStringList());
}

// Recoveries cannot be read: each is kept beside the settings under a name of its own, with
// all it came with, and the user is told where; the next start does not offer it again.
TEST_F(WiederherstellungTest, ARecoveryThatCannotBeReadIsKeptAndItsPathSaid)
{
    const QString datei = geaendert(QStringLiteral("kaputt.kvd"));
    sitzungsende(SIGTERM);
    const QString gesichert = Wiederherstellung::datei();
    QByteArray bytes = inhalt(gesichert);
    bytes.truncate(bytes.size() / 2);
    {
        QFile f(gesichert);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    const QString kommentar = QString(gesichert).replace(QStringLiteral(".kvd"), QStringLiteral(".txt"));
    const QByteArray kommentarBytes = inhalt(kommentar);
    ASSERT_TRUE(QFileInfo::exists(kommentar));

    const QString name = QFileInfo(gesichert).fileName();
    const QString behalten = ordnerDerEinstellungen() + QStringLiteral("/Beschaedigt-") + name;
    kvtest::ScriptedMessageBoxes boxes;
    angeboten(boxes, datei, MsgBoxAnswer::Ja);
    boxes.expectContaining(QStringLiteral("Fehler beim Lesen der Datei"), MsgBoxAnswer::Ok);
    boxes.expectText(LoadStr(15300).replace(QStringLiteral("{1}"), behalten), MsgBoxAnswer::Ok);
    starten();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_NE(PD[0].umlaufzeit, 77) << "the set in memory stays as it was";
    EXPECT_EQ(inhalt(behalten), bytes) << "nothing that could be rescued is gone";
    EXPECT_EQ(inhalt(QString(behalten).replace(QStringLiteral(".kvd"), QStringLiteral(".txt"))), kommentarBytes);
    EXPECT_EQ(Wiederherstellung::vorhandene(), QStringList());

    kvtest::ScriptedMessageBoxes keine;
    starten();
    EXPECT_EQ(keine.shown().size(), 0u) << "not offered again";
}

// What the recovery holds is the user's data and may hold access codes: readable by the owner
// alone, as the settings beside it; and a recovery that could not be written whole leaves no
// part of it behind to be offered.
TEST_F(WiederherstellungTest, TheRecoveryIsOwnerOnlyAndAFailedOneLeavesNoPart)
{
    const mode_t vorher = ::umask(022);
    geaendert(QStringLiteral("rechte.kvd"));
    sitzungsende(SIGTERM);
    ::umask(vorher);
    const QStringList dateien = gesicherte();
    ASSERT_GE(dateien.size(), 3) << dateien.join(u' ').toStdString();
    for (const QString& f : dateien) {
        struct stat st = {};
        ASSERT_EQ(::stat(QFile::encodeName(ordnerDerEinstellungen() + u'/' + f).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << f.toStdString();
    }

    // The data file cannot be written: a folder stands where it goes.
    {
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectContaining(QStringLiteral("rechte.kvd"), MsgBoxAnswer::Nein);
        starten();
    }
    Wiederherstellung::entfernen();
    geaendert(QStringLiteral("voll.kvd"));
    ASSERT_TRUE(QDir().mkpath(Wiederherstellung::datei()));
    const QStringList vorDemEnde = gesicherte();
    sitzungsende(SIGTERM);
    EXPECT_EQ(gesicherte(), vorDemEnde) << "no comment or origin of a set that is not there";
    QDir().rmdir(Wiederherstellung::datei());
}

// The offer comes first and alone: a data file the program was started with loads only once
// the offer is answered, and where a recovered set was taken, the user decides whether the
// start file replaces it.
TEST_F(WiederherstellungTest, TheOfferComesBeforeTheStartFileLoads)
{
    const QString startDatei = ordner.filePath(QStringLiteral("start.kvd"));
    PD[0].umlaufzeit = 55;
    ASSERT_TRUE(AllesSpeichernMitKommentar(startDatei, ordner.filePath(QStringLiteral("start.txt")), QByteArray())
                == PaarErgebnis::Ganz);
    const QString datei = ordner.filePath(QStringLiteral("offen.kvd"));
    const struct {
        const char* name;
        int angebot;
        int frageVorDemLaden; // 0: no question before the start file
        int umlaufzeit;
        bool bleibtGeaendert;
    } faelle[] = {
        {"dropped: the start file loads", MsgBoxAnswer::Nein, 0, 55, false},
        {"taken, then the start file replaces it unsaved", MsgBoxAnswer::Ja, MsgBoxAnswer::Nein, 55, false},
        {"taken, and kept against the start file", MsgBoxAnswer::Ja, MsgBoxAnswer::Abbrechen, 77, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts from the same kept set; the one before took or dropped its own.
        starten();
        geaendert(QStringLiteral("offen.kvd"));
        sitzungsende(SIGTERM);
        kvtest::ScriptedMessageBoxes boxes;
        kvtest::ScriptedDialogs dialogs;
        // While the offer stands, its box's loop runs what is queued, and nothing of the start
        // file is read.
        boxes.setInspector([&](TMsgBox& box) {
            if (!box.messageText().contains(datei))
                return;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            EXPECT_NE(DirDatenSp, startDatei);
        });
        angeboten(boxes, datei, f.angebot);
        if (f.angebot == MsgBoxAnswer::Ja)
            fehlerlisteBestaetigen(dialogs);
        if (f.frageVorDemLaden)
            boxes.expect(11707, f.frageVorDemLaden);
        if (f.umlaufzeit == 55)
            fehlerlisteBestaetigen(dialogs);
        startenMit(startDatei);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(PD[0].umlaufzeit, f.umlaufzeit);
        EXPECT_EQ(FormHaupt->AndersAlles(), f.bleibtGeaendert);
        EXPECT_EQ(DirDatenSp, f.umlaufzeit == 55 ? startDatei : datei);
    }
}

// A copy of the program in a process of its own, for the test of two copies: it starts as
// the program does in the home it is given, changes its set to the cycle time it is given and
// runs until it is ended by a signal, or normally when its input closes.
TEST(WiederherstellungKopie, DISABLED_EineKopieDesProgramms)
{
    const QByteArray home = qgetenv("KV_KOPIE_HOME");
    if (home.isEmpty())
        GTEST_SKIP() << "run by the test of two copies";
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    Texts::replace({});
    std::unique_ptr<TProgramForms> forms;
    kvtest::MainWindowTest::showProgram(forms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    FormHaupt->PutPufferAlles();
    PD[0].umlaufzeit = qgetenv("KV_KOPIE_UMLAUF").toInt();
    ASSERT_TRUE(FormHaupt->AndersAlles());
    QSocketNotifier eingabe(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&eingabe, &QSocketNotifier::activated, &eingabe, [&eingabe] {
        char c = 0;
        if (::read(STDIN_FILENO, &c, 1) > 0)
            return;
        eingabe.setEnabled(false);
        // The end the user asks for, having let the changes go.
        FormHaupt->BevorBeenden();
        QCoreApplication::exit(0);
    });
    std::fputs("bereit\n", stdout);
    std::fflush(stdout);
    QCoreApplication::exec();
    forms.reset();
}

namespace {

struct Kopie {
    std::unique_ptr<QProcess> prozess = std::make_unique<QProcess>();

    void starten(int umlauf)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KV_KOPIE_HOME"), kvtest::tempHome());
        env.insert(QStringLiteral("KV_KOPIE_UMLAUF"), QString::number(umlauf));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        prozess->setProcessEnvironment(env);
        prozess->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=WiederherstellungKopie.*"),
                        QStringLiteral("--gtest_also_run_disabled_tests")});
    }
    bool bereit()
    {
        // The test runner writes its own lines first.
        for (;;) {
            while (!prozess->canReadLine())
                if (!prozess->waitForReadyRead(120000))
                    return false;
            if (prozess->readLine().startsWith("bereit"))
                return true;
        }
    }
    void signal(int s) { ::kill(pid_t(prozess->processId()), s); }
    bool beendet()
    {
        return prozess->waitForFinished(120000) && prozess->exitStatus() == QProcess::NormalExit
               && prozess->exitCode() == 0;
    }
};

} // namespace

// Four copies run for one user. One is ended by a logout, then another ends normally, then
// two more are ended by the same logout: the normal end leaves the first one's recovery alone,
// and the two that end at once do not overwrite each other. The next start offers all three.
TEST_F(WiederherstellungTest, CopiesOfTheProgramKeepAndRemoveOnlyTheirOwnRecovery)
{
    forms.reset();
    Kopie kopien[4];
    const int umlauf[4] = {61, 62, 63, 64};
    for (int i = 0; i < 4; ++i)
        kopien[i].starten(umlauf[i]);
    for (Kopie& k : kopien)
        ASSERT_TRUE(k.bereit()) << k.prozess->readAllStandardError().toStdString();

    kopien[1].signal(SIGTERM);
    ASSERT_TRUE(kopien[1].beendet());
    ASSERT_EQ(Wiederherstellung::vorhandene().size(), 1);
    kopien[0].prozess->closeWriteChannel();
    ASSERT_TRUE(kopien[0].beendet());
    EXPECT_EQ(Wiederherstellung::vorhandene().size(), 1) << "another copy's normal end removes none of it";
    kopien[2].signal(SIGTERM);
    kopien[3].signal(SIGHUP);
    ASSERT_TRUE(kopien[2].beendet());
    ASSERT_TRUE(kopien[3].beendet());
    ASSERT_EQ(Wiederherstellung::vorhandene().size(), 3) << "one each";

    // Each is offered; taking a second one asks first about the one taken before.
    kvtest::ScriptedMessageBoxes boxes;
    kvtest::ScriptedDialogs dialogs;
    boxes.expectContaining(LoadStr(11972), MsgBoxAnswer::Ja);
    fehlerlisteBestaetigen(dialogs);
    boxes.expectContaining(LoadStr(11972), MsgBoxAnswer::Ja);
    boxes.expect(11707, MsgBoxAnswer::Nein);
    fehlerlisteBestaetigen(dialogs);
    boxes.expectContaining(LoadStr(11972), MsgBoxAnswer::Nein);
    starten();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(PD[0].umlaufzeit == 63 || PD[0].umlaufzeit == 64) << "the second taken: " << PD[0].umlaufzeit;
    EXPECT_EQ(Wiederherstellung::vorhandene(), QStringList());
}

namespace {

namespace EO = EditorOpeners;

// The editor as the user opens it, in front and active.
QWidget* oeffnen(const QString& key)
{
    EXPECT_TRUE(EO::open(key)) << key.toStdString();
    QWidget* w = EO::existingWindow(key);
    if (!w)
        return nullptr;
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w, 2000);
    if (QApplication::activeWindow() != w)
        QApplication::setActiveWindow(w);
    EXPECT_EQ(QApplication::activeWindow(), w) << key.toStdString() << " active: " << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "none");
    return w;
}

void tippen(QPlainTextEdit* memo, const QString& text)
{
    ASSERT_NE(memo, nullptr);
    memo->setFocus();
    memo->selectAll();
    QTest::keyClicks(memo, text);
}

void zelleTippen(TDrawGrid* grid, int col, int row, Qt::Key taste)
{
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(col, row).center());
    QTest::keyClick(grid, taste);
}

// Two groups in conflict with intergreens typed by hand, one program with an on-program.
void grundstand()
{
    DefAlles();
    AGD.ATyp = ATypKSL24;
    AGD.KSLVersion = 75;
    AD.phasenzahl = 2;
    AD.ZwiBer = 0;
    AD.ProgDa[0] = 1;
    PD[0].lfnummer = 1;
    PD[0].umlaufzeit = 60;
    PutString10(QStringLiteral("K1"), SigGrpStamm[0].Bezeichnung);
    PutString10(QStringLiteral("K2"), SigGrpStamm[1].Bezeichnung);
    for (int g = 0; g < 2; ++g) {
        SigGrpStamm[g].RG = 1;
        SigGrpStamm[g].Ge = 3;
        SigGrpStamm[g].MinGr = 5;
    }
    GRV[0][0][1] = GRV[0][1][0] = 1;
    ZWI[0][0][1] = ZWI[0][1][0] = 3;
    EP_P[0].Dauer = 30;
    FormHaupt->SetData();
    FormHaupt->AssembleTreeView();
    FormHaupt->PutPufferAlles();
}

constexpr int kMitschriftZeilen = 250;

void schaltprogrammLoeschen()
{
    kvtest::ScriptedMessageBoxes boxen;
    boxen.expectContaining(QStringLiteral("löschen"), MsgBoxAnswer::Ja);
    boxen.expectContaining(QStringLiteral("0 Sekunden"), MsgBoxAnswer::Ja);
    QTreeWidgetItem* item = FormHaupt->TreeNode(FormHaupt->iTNEinschaltprogramme);
    ASSERT_NE(item, nullptr);
    const QList<QWidget*> offen = kvtest::eintragOeffnen(item);
    ASSERT_EQ(offen.size(), 1);
    auto* loeschen = offen.constFirst()->findChild<QAbstractButton*>(QStringLiteral("ButtonClear"));
    ASSERT_NE(loeschen, nullptr);
    QTest::mouseClick(loeschen, Qt::LeftButton);
    EXPECT_EQ(boxen.pending(), 0);
}

// A green of group 1 from second 10 to 30, drawn with the plan's green tool.
void planZeichnen()
{
    QTreeWidgetItem* signalzeiten = FormHaupt->TreeNode(FormHaupt->iTNSignalzeiten);
    ASSERT_NE(signalzeiten, nullptr);
    kvtest::ScriptedMessageBoxes boxen;
    // An empty plan offers to be worked out from traffic volumes; the user draws it.
    boxen.expectContaining(QStringLiteral("Verkehrsstärken"), MsgBoxAnswer::Nein);
    const QList<QWidget*> geoeffnet = kvtest::eintragOeffnen(signalzeiten);
    ASSERT_EQ(geoeffnet.size(), 1);
    auto* plan = dynamic_cast<TFormGrafik*>(geoeffnet.constFirst());
    ASSERT_NE(plan, nullptr);
    kvtest::fensterAktivieren(plan);
    plan->werkzeug("SGruen")->click();
    const TPlanBild& b = plan->einblick().ansicht.Bild;
    QWidget* bild = &plan->einblick().ansicht.Image;
    for (const int sekunde : {10, 30}) {
        const QPoint punkt(b.x0() + sekunde * b.FPpS, 3 * b.FZAbst + b.FDick / 4 + b.FZAbst + 2);
        // The pointer passes the pixel before its target, as a hand does.
        for (const QPoint p : {punkt - QPoint(1, 0), punkt}) {
            QMouseEvent bewegt(QEvent::MouseMove, p, bild->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(bild, &bewegt);
        }
        QTest::mousePress(bild, Qt::LeftButton, {}, punkt);
        QTest::mouseRelease(bild, Qt::LeftButton, {}, punkt);
    }
    ASSERT_EQ(PEDIT.gruenbis1[0], 30);
    ASSERT_EQ(PD[0].gruenbis1[0], 0) << "not taken over yet";
}

// The switch programs and the timing plan are never open together: the one refuses to open
// beside the other.
enum class Arbeit { Schaltprogramm, Plan };

// Work in every kind of editor, none of it taken over: the on-program cleared or a green
// drawn in the timing plan; two intergreen cells typed into the matrix, a comment and a
// group's name typed; and a capture recording lines from the printout line.
void arbeiten(Arbeit arbeit)
{
    if (arbeit == Arbeit::Schaltprogramm)
        ASSERT_NO_FATAL_FAILURE(schaltprogrammLoeschen());
    else
        ASSERT_NO_FATAL_FAILURE(planZeichnen());

    QWidget* kommentar = oeffnen(EO::FKommentar);
    ASSERT_NE(kommentar, nullptr);
    tippen(kommentar->findChild<QPlainTextEdit*>(), QStringLiteral("Baustelle Nord"));

    if (arbeit == Arbeit::Schaltprogramm) {
        auto* zwischen = oeffnen(EO::FZwischen);
        ASSERT_NE(zwischen, nullptr);
        auto* grid = zwischen->findChild<TDrawGrid*>(QStringLiteral("Grid"));
        zelleTippen(grid, 2, 1, Qt::Key_5);
        zelleTippen(grid, 1, 2, Qt::Key_7);
        ASSERT_EQ(ZWI[0][1][0], 3) << "not taken over yet";

        QWidget* stamm = oeffnen(EO::FStamm);
        ASSERT_NE(stamm, nullptr);
        tippen(stamm->findChild<QPlainTextEdit*>(QStringLiteral("MemoBez1")), QStringLiteral("Nord"));
        ASSERT_EQ(GetString10(SigGrpStamm[0].Bezeichnung).trimmed(), QStringLiteral("K1")) << "not taken over yet";
    }

    FormHaupt->FDruckIstClick();
    auto* capture = dynamic_cast<TFormDisplayPrint*>(EO::existingWindow(EO::FDruckIst));
    ASSERT_TRUE(capture && capture->isVisible());
    capture->cbDevicetype->setCurrentIndex(1);
    capture->analyseDataLine(QStringLiteral("        Seite 1"));
    for (int i = 1; i < kMitschriftZeilen; ++i)
        capture->analyseDataLine(QString::asprintf(" P1 %03d", i % 90) + QStringLiteral("  R  G"));
    capture->UpdateDataAsync();
    ASSERT_EQ(capture->displayDataList()->size(), kMitschriftZeilen);
}

QByteArray kommentarBytes() { return KommentarBytes(FormKommentar->lines()); }

} // namespace

// A logout while work is open in every kind of editor and a capture records: the next start
// brings every typed value back, the recording in its window, and a save then writes what
// "Ja" to each editor's question and a save would have written.
TEST_F(WiederherstellungTest, ASessionEndKeepsTheWorkOfEveryOpenEditorAndTheRecording)
{
    for (const Arbeit arbeit : {Arbeit::Schaltprogramm, Arbeit::Plan}) {
        SCOPED_TRACE(arbeit == Arbeit::Plan ? "with the timing plan" : "with a switch program");
        // What "Ja" to each editor's question, then a save, writes.
        starten();
        grundstand();
        ASSERT_NO_FATAL_FAILURE(arbeiten(arbeit));
        const QString ja = ordner.filePath(QStringLiteral("ja.kvd"));
        {
            const auto boxen = TMsgBox::setPresenter([](TMsgBox& box) { return box.startAnswer(); });
            // The recording is no part of the set, and asks its own questions.
            EO::existingWindow(EO::FDruckIst)->hide();
            EXPECT_TRUE(OffeneEingabenVorDemEnde());
            TMsgBox::setPresenter(boxen);
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<IOffeneEingaben*>(w)) {
                EXPECT_FALSE(w->isVisible()) << "taken over: " << qPrintable(w->objectName());
            }
        ASSERT_EQ(AllesSpeichernMitKommentar(ja, ordner.filePath(QStringLiteral("ja.txt")), kommentarBytes()),
                  PaarErgebnis::Ganz);

        starten();
        grundstand();
        ASSERT_NO_FATAL_FAILURE(arbeiten(arbeit));
        sitzungsende(SIGTERM);
        ASSERT_TRUE(QFileInfo::exists(Wiederherstellung::datei()));

        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectContaining(LoadStr(11972), MsgBoxAnswer::Ja);
        kvtest::ScriptedDialogs dialogs;
        fehlerlisteBestaetigen(dialogs);
        starten();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(dialogs.pending(), 0);

        if (arbeit == Arbeit::Schaltprogramm) {
            EXPECT_EQ(ZWI[0][1][0], 5);
            EXPECT_EQ(ZWI[0][0][1], 7);
            EXPECT_NE(EP_P[0].Dauer, 30) << "cleared";
            EXPECT_EQ(GetString10(SigGrpStamm[0].Bezeichnung).trimmed(), QStringLiteral("Nord"));
        } else {
            EXPECT_EQ(PD[0].gruenvon1[0], 10);
            EXPECT_EQ(PD[0].gruenbis1[0], 30);
        }
        EXPECT_EQ(FormKommentar->lines(), QStringList{QStringLiteral("Baustelle Nord")});
        auto* capture = dynamic_cast<TFormDisplayPrint*>(EO::existingWindow(EO::FDruckIst));
        ASSERT_NE(capture, nullptr);
        EXPECT_TRUE(capture->isVisible()) << "the recording is back in its window";
        capture->UpdateDataAsync();
        EXPECT_EQ(capture->displayDataList()->size(), kMitschriftZeilen);
        EXPECT_EQ(capture->cbDevicetype->currentIndex(), 1) << "with its device type";
        EXPECT_TRUE(dynamic_cast<IOffeneEingaben*>(capture)->EingabenOffen()) << "and still to be saved";

        const QString danach = ordner.filePath(QStringLiteral("danach.kvd"));
        ASSERT_EQ(AllesSpeichernMitKommentar(danach, ordner.filePath(QStringLiteral("danach.txt")), kommentarBytes()),
                  PaarErgebnis::Ganz);
        EXPECT_EQ(inhalt(danach), inhalt(ja)) << "the same bytes as Ja and a save";
        EXPECT_EQ(inhalt(ordner.filePath(QStringLiteral("danach.txt"))),
                  inhalt(ordner.filePath(QStringLiteral("ja.txt"))));
        EXPECT_EQ(gesicherte(), QStringList()) << "taken, so gone";
        capture->hide();
    }
}
