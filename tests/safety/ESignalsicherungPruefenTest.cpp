// The online safety-test window against a controller on a real pseudo-terminal: the records
// and polls on the wire, the commands and log-book entries of the test choices, the ends of a
// run, and saving and deleting the result list.

#include "safety/SafetyFixture.h"
#include "safety/GanzLesbar.h"
#include "safety/ProtokollPdf.h"
#include "safety/SignalsicherungTestFixture.h"

#include "support/Bytes.h"
#include "support/ControllerPeer.h"
#include "support/PdfTools.h"
#include "support/PseudoTerminal.h"
#include "support/SafetyController.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/FMessageBox.h"
#include "link/BytePort.h"
#include "link/EmpfDaten.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "link/RS232BytePort.h"
#include "link/RS232Port.h"
#include "link/Telegram.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "printing/Printer.h"
#include "safety/ESignalsicherungPruefen.h"
#include "safety/SignalsicherungLegende.h"
#include "safety/SignalsicherungPruefenDrucken.h"
#include "safety/SisiShape.h"
#include "text/MyEncoding.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <set>
#include <string>

namespace {

using namespace kvtest;
using namespace MsgBoxAnswer;

class PruefenTest : public SafetyTest {
protected:
    void SetUp() override
    {
        SafetyTest::SetUp();
        ASSERT_TRUE(pty.ok());
        ASSERT_TRUE(ordner.isValid());
        port.setDeviceName(pty.devicePath());
        port.setbaudRate(TRS232Port::br57600);
        port.Open();
        ASSERT_TRUE(port.active());
        m_previous = BytePorts::install([this] { return &bytePort; });
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 7;
        PS_START = 0;
        UstNum = 2;
        DSCount = 0;
        S_Sch = E_Sch = 0;
        Empfang.reset();
        DirDatenSimu = ordner.path();
        SisiBytes::linkZuruecksetzen();
        peer = std::make_unique<ControllerPeer>(pty, 2, 0);
        form = std::make_unique<TFormESignalsicherungPruefen>();
    }
    void TearDown() override
    {
        form.reset();
        BytePorts::install(std::move(m_previous));
        SisiBytes::linkZuruecksetzen();
        PS_START = 255;
        Empfang.reset();
        SafetyTest::TearDown();
    }

    // The payload of the next telegram from the window: after LEN and the station byte.
    QByteArray naechstes()
    {
        const QByteArray t = peer->nextTelegram();
        return t.size() > 4 ? t.mid(4) : QByteArray("none");
    }
    // A record from the controller, filed as the communication timer files it, then a tick.
    void antworte(uint8_t record, const QByteArray& data)
    {
        const QByteArray t = peer->record(record, data);
        const int vorher = port.InputCount();
        peer->send(t);
        QElapsedTimer uhr;
        uhr.start();
        while (port.InputCount() < vorher + int(ControllerPeer::wire(t).size()) && uhr.elapsed() < 2000)
            QTest::qWait(2);
        EmpfDatenAllgemein();
        form->TimerActivateIOTimer();
    }
    void oeffnen()
    {
        form->show();
        ASSERT_EQ(naechstes().toHex(' '), hex("82").toHex(' '));
    }
    void anlage(char typ = char(ATypKSL48 + 46), uint32_t aktiv = 0x3, const QByteArray& r135 = SisiBytes::record135())
    {
        QByteArray r130 = SisiBytes::record130(typ, 3, 1, aktiv);
        const QByteArray records[] = {r130, SisiBytes::record131(), SisiBytes::record132(), QByteArray(144, 'a'),
                                      QByteArray(144, 'b'), r135};
        for (int i = 0; i < 6; ++i) {
            antworte(uint8_t(130 + i), records[i]);
            if (i < 5) {
                EXPECT_EQ(naechstes().toHex(' '), QByteArray(1, char(131 + i)).toHex(' ')) << i;
            }
        }
    }
    static QByteArray poll(uint8_t s, const std::vector<std::pair<int, uint8_t>>& bytes = {})
    {
        return SisiBytes::pollAntwort(s, bytes);
    }
    // Shown, the installation read, green/green chosen: its request, log-book entry and test
    // command taken off the line.
    void gruenGruenGewaehlt()
    {
        oeffnen();
        anlage();
        naechstes();
        waehle(1);
        naechstes();
        naechstes();
    }
    void waehle(int index)
    {
        form->findChild<QComboBox*>(QStringLiteral("ComboBoxTestWahl"))->setCurrentIndex(index);
        form->engine().auswahl.testWahlIndex = index;
        form->ComboBoxTestWahlCloseUp();
    }
    static QByteArray tagebuch(uint16_t nr, const QByteArray& text)
    {
        return QByteArray("T") + char(text.size()) + char(nr / 256) + char(nr % 256) + text;
    }
    // The test request: code '4' and the eight request bytes.
    static QByteArray anfrage(std::initializer_list<uint8_t> acht)
    {
        QByteArray b("4");
        for (uint8_t v : acht)
            b += char(v);
        return b;
    }

    PseudoTerminal pty;
    TRS232Port port;
    RS232BytePort bytePort{port};
    std::unique_ptr<ControllerPeer> peer;
    QTemporaryDir ordner;
    std::unique_ptr<TFormESignalsicherungPruefen> form;

private:
    BytePorts::Provider m_previous;
};

TEST_F(PruefenTest, RecordsThenPollsAndTheTelegramsOfEachChoice)
{
    oeffnen();
    anlage();
    EXPECT_EQ(S_Sch, 0);
    // The first request, with the 48 family's counter behind the eight bytes.
    EXPECT_TRUE(naechstes().startsWith(anfrage({0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(form->windowTitle(), StringTools::substResourceString(7201, QStringLiteral("{1}"), ComSteu,
                                                                     QStringLiteral("{2}"), QStringLiteral("P-0042                  ")));
    waehle(1);
    EXPECT_EQ(naechstes(), tagebuch(311, "01"));
    EXPECT_EQ(naechstes(), QByteArray("9") + char(2) + char(1));
    form->findChild<QCheckBox*>(QStringLiteral("GGCheckboxGruen1"))->setChecked(true);
    antworte(2, poll(0x10));
    EXPECT_TRUE(naechstes().startsWith(anfrage({2, 0, 0, 4, 0, 1, 0, 0})));
    // Second change: the log-book entry only.
    waehle(2);
    EXPECT_EQ(naechstes(), tagebuch(311, "02"));
    form->findChild<QCheckBox*>(QStringLiteral("SCheckBoxRotB"))->setChecked(true);
    antworte(2, poll(0x10));
    EXPECT_TRUE(naechstes().startsWith(anfrage({1, 0, 0, 8, 0, 0, 0, 0})));
    waehle(3);
    EXPECT_EQ(naechstes(), tagebuch(311, "03"));
    form->findChild<QCheckBox*>(QStringLiteral("LCheckBoxRot"))->setChecked(true);
    antworte(2, poll(0x10));
    EXPECT_TRUE(naechstes().startsWith(anfrage({4, 0, 0, 9, 0, 0, 0, 0})));
    waehle(4);
    EXPECT_EQ(naechstes(), tagebuch(311, "04"));
    antworte(2, poll(0x10));
    EXPECT_TRUE(naechstes().startsWith(QByteArray("4")));
    // The key switch leaves "Takten": test mode ends, the choice falls back.
    antworte(2, poll(0x00));
    EXPECT_EQ(naechstes(), QByteArray("9") + char(2) + char(2));
    EXPECT_EQ(naechstes(), tagebuch(311, "00"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LabelStatus"))->text(), LoadStr(7205));
    EXPECT_FALSE(form->findChild<QComboBox*>(QStringLiteral("ComboBoxTestWahl"))->isEnabled());
    EXPECT_EQ(S_Sch, 0);
}

TEST_F(PruefenTest, WrongTypeHidesTheWindowAndAsksNoMore)
{
    ScriptedMessageBoxes boxen;
    boxen.expectContaining(LoadStr(14414), Ok);
    oeffnen();
    antworte(130, SisiBytes::record130(char(ATypKSL24 + 46), 3, 1, 0x3));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(peer->silent());
    EXPECT_EQ(boxen.pending(), 0);
}

TEST_F(PruefenTest, NoAnswerClosesOnTheFifthTickAndALostOneRestartsTheRecords)
{
    oeffnen();
    anlage();
    naechstes();
    waehle(2);
    naechstes();
    naechstes();
    for (int i = 0; i < 4; ++i)
        form->TimerActivateIOTimer();
    EXPECT_TRUE(peer->silent());
    form->TimerActivateIOTimer();
    EXPECT_EQ(naechstes().toHex(' '), hex("82").toHex(' '));
    anlage();
    EXPECT_TRUE(naechstes().startsWith(QByteArray("4")));
    EXPECT_EQ(form->engine().TestWahl, 2);

    form->hide();
    ScriptedMessageBoxes boxen;
    boxen.expectText(LoadStr(7216), Ok);
    oeffnen();
    for (int i = 0; i < 5; ++i)
        form->TimerActivateIOTimer();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(boxen.pending(), 0);
}

TEST_F(PruefenTest, ThreeCardFaultsEndTheRunWithCommandFour)
{
    gruenGruenGewaehlt();
    ScriptedMessageBoxes boxen;
    boxen.expectContaining(LoadStr(7210), Ok);
    for (int i = 0; i < 3; ++i) {
        antworte(2, poll(0x10, {{11, 0x3E}}));
        EXPECT_TRUE(naechstes().startsWith(QByteArray("4"))) << i;
    }
    EXPECT_TRUE(form->isVisible());
    antworte(2, poll(0x10, {{11, 0x3E}}));
    EXPECT_EQ(naechstes(), QByteArray("9") + char(2) + char(4));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(boxen.pending(), 0);
}

class PruefenListeTest : public PruefenTest {
protected:
    void SetUp() override
    {
        PruefenTest::SetUp();
        oeffnen();
        anlage();
        naechstes();
    }
    void zeilen()
    {
        form->AddDGAuswertung(QStringLiteral("Prüfen - Grünverriegelung Gruppe 1 zu Gruppe 2"), LoadStr(7214), false);
        form->AddDGAuswertung(QStringLiteral("Rot Gruppe 01 (K1)"), LoadStr(7254), true);
    }
    static ScriptedDialogs::Action waehleDatei(const QString& datei, QString* vorschlag = nullptr)
    {
        return [datei, vorschlag](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Protokoll speichern"));
            EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(DirDatenSimu).canonicalPath());
            if (vorschlag && !dialog.selectedFiles().isEmpty())
                *vorschlag = QFileInfo(dialog.selectedFiles().constFirst()).fileName();
            if (datei.isEmpty()) {
                dialog.reject();
                return;
            }
            dialog.selectFile(datei);
            d.accept();
        };
    }
};

TEST_F(PruefenListeTest, SavesTheProtocolUnderTheProposedName)
{
    zeilen();
    ScriptedDialogs dialoge;
    QString vorschlag;
    const QString datei = ordner.filePath(QStringLiteral("prot.kvs"));
    dialoge.expect(QStringLiteral("SaveDialog"), waehleDatei(datei, &vorschlag));
    form->BtnProtokollSpeichernClick();
    EXPECT_EQ(vorschlag, QStringLiteral("PROGP-0042.kvs")) << "the fields' padding is no part of the name";
    AuswertungDataVector gelesen;
    gelesen.LoadFromFile(datei, MyEncoding());
    EXPECT_EQ(gelesen.size(), 2u);
    EXPECT_EQ(gelesen.Protokollnummer, QStringLiteral("P-0042"));
    EXPECT_TRUE(gelesen[1].SchriftRot);
    EXPECT_FALSE(form->auswertung().Modified);

    // An existing file is replaced only on "Ja".
    form->AddDGAuswertung(QStringLiteral("drei"), QString(), false);
    ScriptedMessageBoxes boxen;
    boxen.expect(7260, Nein);
    dialoge.expect(QStringLiteral("SaveDialog"), waehleDatei(datei));
    form->BtnProtokollSpeichernClick();
    EXPECT_TRUE(form->auswertung().Modified);
    EXPECT_EQ(boxen.pending(), 0);
    EXPECT_EQ(dialoge.pending(), 0);
}

TEST_F(PruefenListeTest, ProposedNameKeepsControllerBytesOutOfThePath)
{
    form->engine().anlage.ProgName = QByteArray("  ../a/b\x01", 9) + QByteArray(3, ' ');
    form->engine().anlage.protokollnummer = QByteArray("N\0/\x1f", 4);
    EXPECT_EQ(form->dateiVorschlag(), QStringLiteral(".._a_b_N___.kvs"));

    // Both fields come padded to their width; blanks at either end of each are cut.
    form->engine().anlage.ProgName = QByteArray("Kreuzung Hauptstr./Lindenweg").leftJustified(32, ' ');
    form->engine().anlage.protokollnummer = QByteArray("  P-2025-0042").leftJustified(24, ' ');
    EXPECT_EQ(form->dateiVorschlag(), QStringLiteral("Kreuzung Hauptstr._LindenwegP-2025-0042.kvs"));
}

TEST_F(PruefenListeTest, DeletingAfterYesSaveFirstNeedsTheSaveToSucceed)
{
    const struct {
        const char* name;
        QString datei; // empty: the save dialog is cancelled
        bool geloescht;
    } faelle[] = {
        {"save cancelled", QString(), false},
        {"save failed", QStringLiteral("/nonexistent-folder/x.kvs"), false},
        {"saved", QStringLiteral("gut.kvs"), true},
    };
    for (const auto& f : faelle) {
        form->LoescheDGAuswertung();
        zeilen();
        ScriptedMessageBoxes boxen;
        ScriptedDialogs dialoge;
        boxen.expect(7262, Ja).expect(7263, Ja);
        const QString datei = f.datei.isEmpty() || f.datei.startsWith(u'/') ? f.datei : ordner.filePath(f.datei);
        dialoge.expect(QStringLiteral("SaveDialog"), waehleDatei(datei));
        if (f.datei.startsWith(u'/'))
            boxen.expectContaining(QStringLiteral("Daten konnten nicht gespeichert werden."), Ok);
        form->BtnProtokollLoeschenClick();
        EXPECT_EQ(form->auswertung().empty(), f.geloescht) << f.name;
        EXPECT_EQ(boxen.pending(), 0) << f.name;
        EXPECT_EQ(dialoge.pending(), 0) << f.name;
    }
    // "Nein" deletes without saving; a saved list goes without a question.
    zeilen();
    {
        ScriptedMessageBoxes boxen;
        boxen.expect(7262, Ja).expect(7263, Nein);
        form->BtnProtokollLoeschenClick();
        EXPECT_TRUE(form->auswertung().empty());
    }
}

TEST_F(PruefenListeTest, ClosingWithUnsavedResultsStaysUntilTheSaveSucceeds)
{
    zeilen();
    {
        ScriptedMessageBoxes boxen;
        ScriptedDialogs dialoge;
        boxen.expect(7263, Ja);
        dialoge.expect(QStringLiteral("SaveDialog"), waehleDatei(QString()));
        form->BtnCloseClick();
        EXPECT_TRUE(form->isVisible());
        boxen.expect(7263, Abbrechen);
        form->BtnCloseClick();
        EXPECT_TRUE(form->isVisible());
        boxen.expect(7263, Ja);
        dialoge.expect(QStringLiteral("SaveDialog"), waehleDatei(ordner.filePath(QStringLiteral("zu.kvs"))));
        form->BtnCloseClick();
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(QFileInfo::exists(ordner.filePath(QStringLiteral("zu.kvs"))));
    }
}

TEST_F(PruefenListeTest, ACheckedGreenRefusesClosingUntilATimeOut)
{
    waehle(1);
    naechstes();
    naechstes();
    form->findChild<QCheckBox*>(QStringLiteral("GGCheckboxGruen1"))->setChecked(true);
    antworte(2, poll(0x10));
    naechstes();
    ScriptedMessageBoxes boxen;
    // Refused with a word.
    boxen.expect(7297, Ok);
    form->BtnCloseClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(boxen.pending(), 0);
    EXPECT_FALSE(form->findChild<QPushButton*>(QStringLiteral("BtnClose"))->isEnabled());
    // The lost answer restarts the records; when they do not come either, the run ends.
    boxen.expectText(LoadStr(7216), Ok);
    for (int i = 0; i < 10; ++i)
        form->TimerActivateIOTimer();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(boxen.pending(), 0);
}

// A list longer than the grid scrolls down only: its two columns fit beside the vertical
// scroll bar, and the newest line is in view, its check and its verdict whole.
TEST_F(PruefenListeTest, ALongListScrollsDownOnlyAndShowsItsLastLineWhole)
{
    auto* grid = form->findChild<QTableView*>(QStringLiteral("DGAuswertung"));
    for (int i = 0; i < 40; ++i) {
        form->AddDGAuswertung(QStringLiteral("Prüfen - Grünverriegelung Gruppe %1 / Karte 01 (K%1) zu Gruppe 2 / Karte 01 (K2) ").arg(i + 1),
                              LoadStr(i % 2 ? 7275 : 7214), i % 2);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_LE(grid->columnViewportPosition(1) + grid->columnWidth(1), grid->viewport()->width());
    const QModelIndex letzte = grid->model()->index(39, 1);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(letzte)));
    EXPECT_EQ(abgeschnitteneZellen(*grid), QStringList{});
    saveScreenshot(form.get(), QStringLiteral("FormESignalsicherungPruefenLangeListe"));
}

TEST_F(PruefenListeTest, ScreenshotWithResults)
{
    waehle(3);
    naechstes();
    naechstes();
    form->findChild<QCheckBox*>(QStringLiteral("LCheckBoxRot"))->setChecked(true);
    antworte(2, poll(0x10));
    naechstes();
    form->engine().LampeClick(0);
    // Red stays on: the controller keeps it switched with red A alone defective.
    for (int i = 0; i < 8; ++i) {
        antworte(2, poll(0x10, {{5, 0x10}}));
        naechstes();
    }
    zeilen();
    EXPECT_GE(form->findChild<QTableView*>(QStringLiteral("DGAuswertung"))->model()->rowCount(), 4);
    saveScreenshot(form.get(), QStringLiteral("FormESignalsicherungPruefen"));
}

TEST_F(PruefenListeTest, LegendShowsBesideTheTestAndClosesOnANewChoice)
{
    auto legende = std::make_unique<TFormSignalsicherungLegende>();
    FormSignalsicherungLegende = legende.get();
    form->BtnLegendeClick();
    EXPECT_TRUE(legende->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(legende->size(), QSize(768, 294));
    // The red line of the result list is explained too, in red, and fits its place.
    auto* rot = legende->findChild<QLabel*>(QStringLiteral("LabelRoteZeile"));
    ASSERT_NE(rot, nullptr);
    EXPECT_EQ(rot->text(), LoadStr(7289));
    EXPECT_EQ(rot->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_LE(rot->heightForWidth(rot->width()), rot->height());
    EXPECT_FALSE(rot->geometry().intersects(legende->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->geometry()));
    saveScreenshot(legende.get(), QStringLiteral("FormSignalsicherungLegende"));
    // Each of its boxes is titled as the test it explains is in the window.
    QStringList titel, imFenster;
    for (const QGroupBox* b : legende->findChildren<QGroupBox*>())
        titel << b->title();
    for (const char* gb : {"GBGruenGruen", "GBStatus", "GBLampenDefekt"})
        imFenster << form->findChild<QGroupBox*>(QLatin1String(gb))->title();
    EXPECT_EQ(titel.join(u'|').toStdString(), imFenster.join(u'|').toStdString());
    waehle(2);
    EXPECT_FALSE(legende->isVisible());
    FormSignalsicherungLegende = nullptr;
}


class PruefenLaufTest : public PruefenTest {
protected:
    // Answers the window's test requests, keeping what else it sends, until fertig holds or
    // n requests were answered; each request is handed to pruefe before it is answered.
    void laufe(int n, const std::function<bool()>& fertig, const std::function<void(const QByteArray&)>& pruefe = {})
    {
        for (int i = 0; i < n && !fertig(); ++i) {
            QByteArray t = naechstes();
            while (!t.startsWith('4') && t != "none") {
                gesendet << t;
                folge << t;
                t = naechstes();
            }
            ASSERT_NE(t, "none") << "the window stopped polling";
            folge << t;
            if (pruefe)
                pruefe(t);
            antworte(2, steuerung.antwort(t));
        }
    }
    std::vector<AuswertungData> zeilen() const
    {
        const AuswertungDataVector& v = form->auswertung();
        return {v.begin(), v.end()};
    }
    QCheckBox* box(const char* name) { return form->findChild<QCheckBox*>(QLatin1String(name)); }
    void tippe(const char* feld, int wert)
    {
        form->findChild<QPlainTextEdit*>(QLatin1String(feld))->setPlainText(QString::number(wert));
    }
    int feldWert(const char* feld)
    {
        return form->findChild<QPlainTextEdit*>(QLatin1String(feld))->toPlainText().toInt();
    }
    bool autotestLaeuft() { return form->engine().a_ControlDataState != atsNone; }
    // A request switches no signal whose check the window does not show ticked, on the group
    // and card it shows.
    void zeigtWasErFordert(const QByteArray& t)
    {
        const uint8_t spz = uint8_t(t[1]), grp = uint8_t(t[2]), ka = uint8_t(t[3]), sb = uint8_t(t[4]);
        const uint8_t grp2 = uint8_t(t[6]), ka2 = uint8_t(t[7]), sb2 = uint8_t(t[8]);
        const QString wo = QStringLiteral("request %1").arg(QString::fromLatin1(t.left(9).toHex(' ')));
        if (spz == 1 && sb != 0) {
            const char* boxen[9] = {nullptr, "SCheckBoxRotA", "SCheckBoxGelb", nullptr, "SCheckBoxGruen",
                                    nullptr, nullptr, nullptr, "SCheckBoxRotB"};
            ASSERT_TRUE(sb < 9 && boxen[sb]) << qPrintable(wo);
            EXPECT_TRUE(box(boxen[sb])->isChecked()) << qPrintable(wo);
            EXPECT_EQ(feldWert("SEditGruppe"), grp + 1) << qPrintable(wo);
            EXPECT_EQ(feldWert("SEditKarte"), ka + 1) << qPrintable(wo);
        }
        if (spz == 2 && sb == 4) {
            EXPECT_TRUE(box("GGCheckboxGruen1")->isChecked()) << qPrintable(wo);
            EXPECT_EQ(feldWert("GGEditGruppe1"), grp + 1) << qPrintable(wo);
        }
        if (spz == 2 && sb2 == 4) {
            EXPECT_TRUE(box("GGCheckboxGruen2")->isChecked()) << qPrintable(wo);
            EXPECT_EQ(feldWert("GGEditGruppe2"), grp2 + 1) << qPrintable(wo);
            EXPECT_EQ(feldWert("GGEditKarte2"), ka2 + 1) << qPrintable(wo);
        }
        if (spz == 4 && sb != 0) {
            const char* boxName = sb == 9 ? "LCheckBoxRot" : sb == 2 ? "LCheckBoxGelb" : "LCheckBoxGruen";
            EXPECT_TRUE(box(boxName)->isChecked()) << qPrintable(wo);
            EXPECT_EQ(feldWert("LEditGruppe"), grp + 1) << qPrintable(wo);
        }
    }
    // Only the chosen phases of the autotest, started from the window.
    void starteAutotest(bool gruenGruen, bool status, bool lampen, bool nurRotA = false)
    {
        waehle(4);
        box("ACheckBoxGruenGruenVerriegelung")->setChecked(gruenGruen);
        box("ACheckBoxStatus")->setChecked(status);
        box("ACheckBoxLampenDefekt")->setChecked(lampen);
        if (nurRotA)
            for (const char* farbe : {"ACheckBoxStatusRotB", "ACheckBoxStatusGelb", "ACheckBoxStatusGruen"})
                box(farbe)->setChecked(false);
        laufe(1, [] { return false; });
        auto* start = form->findChild<QToolButton*>(QStringLiteral("ABtnStart"));
        ASSERT_TRUE(start->isEnabled());
        start->click();
    }
    QString fortschritt() { return form->findChild<QLabel*>(QStringLiteral("ALabelFortschritt"))->text(); }

    // A protocol file printed to PDF and read back; empty without the PDF tools.
    QString drucke(const AuswertungDataVector& gelesen, const QString& name)
    {
        if (!kvtest::pdfToolsAvailable())
            return {};
        const QString pdf = ordner.filePath(name + QStringLiteral(".pdf"));
        druckeProtokoll(gelesen, pdf);
        kvtest::pdfPageToScreenshot(pdf, 1, QStringLiteral("SignalsicherungVerdikt_") + name, 60);
        return kvtest::pdfText(pdf);
    }
    // The list saved as a protocol through the window's button, and that file printed; kopf
    // takes the file as read.
    std::vector<AuswertungData> speichereUndDrucke(const QString& name, QString& pdfText, AuswertungDataVector* kopf = nullptr)
    {
        const QString datei = ordner.filePath(name + QStringLiteral(".kvs"));
        ScriptedDialogs dialoge;
        dialoge.expect(QStringLiteral("SaveDialog"), [datei](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(datei);
            d.accept();
        });
        form->findChild<QToolButton*>(QStringLiteral("BtnProtokollSpeichern"))->click();
        EXPECT_EQ(dialoge.pending(), 0);
        AuswertungDataVector gelesen;
        gelesen.LoadFromFile(datei, MyEncoding());
        EXPECT_EQ(gelesen.Befund, Dateibefund::Ganz) << "the saved protocol ends with its closing row";
        pdfText = drucke(gelesen, name);
        if (kopf)
            *kopf = gelesen;
        return {gelesen.begin(), gelesen.end()};
    }
    // A controller that interlocks its hostile pair, read, with the line of that pair in the list.
    void mitEinemPaar()
    {
        steuerung.gruen = SisiSteuerung::Gruen::Sperrt;
        oeffnen();
        anlage();
        gruenPaar();
        ASSERT_FALSE(zeilen().empty());
    }
    // Both greens of the controller's hostile pair 1-2 asked for by hand until its line is in.
    void gruenPaar()
    {
        waehle(1);
        box("GGCheckboxGruen1")->setChecked(true);
        box("GGCheckboxGruen2")->setChecked(true);
        const size_t vorher = form->auswertung().size();
        laufe(30, [this, vorher] { return form->auswertung().size() >= vorher + 1 && !box("GGCheckboxGruen2")->isChecked(); });
        box("GGCheckboxGruen1")->setChecked(false);
        laufe(3, [] { return false; });
    }

    // A lamp check's verdict (log-book entry 110) came from what the controller did with the
    // defect itself: none of the requests that carried the channel's defect up to its verdict
    // told the controller to switch the whole colour off.
    void keinGanzAusVorDemVerdikt()
    {
        int verdikte = 0;
        for (qsizetype i = 0; i < folge.size(); ++i) {
            const QByteArray& t = folge[i];
            if (!t.startsWith('T') || t.size() < 22 || t[2] != char(0) || t[3] != char(110))
                continue;
            const QByteArray text = t.mid(4);
            // Not checked: the controller's own report made the check impossible.
            if (text.mid(16, 2) == "02")
                continue;
            ++verdikte;
            const int g = text.left(2).toInt() - 1;
            const int karte = std::max(text.mid(2, 2).toInt(), 1) - 1;
            const int farbe = text.mid(14, 2).toInt(); // 1 red A, 2 red B, 3 amber, 4 green
            const uint8_t sb = farbe <= 2 ? 9 : farbe == 3 ? 2 : 4;
            const uint8_t bit = uint8_t(farbe == 2 ? 16 << karte : 1 << karte);
            const uint8_t ganz = sb == 9 ? 255 : 15;
            int anfragen = 0;
            for (qsizetype j = i - 1; j >= 0; --j) {
                const QByteArray& a = folge[j];
                if (!a.startsWith('4'))
                    continue;
                if (uint8_t(a[1]) != 4 || uint8_t(a[2]) != g || uint8_t(a[4]) != sb || !(uint8_t(a[5]) & bit))
                    break;
                ++anfragen;
                EXPECT_NE(uint8_t(a[5]), ganz) << "whole colour ordered off before the verdict " << text.toStdString();
            }
            EXPECT_GT(anfragen, 0) << "a verdict without a request that carried its defect " << text.toStdString();
        }
        EXPECT_GT(verdikte, 0);
    }

    SisiSteuerung steuerung;
    QList<QByteArray> gesendet;
    // Everything the window sent, in order: the peer's log.
    QList<QByteArray> folge;
};

// A status check is about what the controller did: with its status monitoring dead, a
// monitored red A is written as not triggered, in red, and the log-book entry says so.
TEST_F(PruefenLaufTest, AStatusCheckTheControllerDidNotTripIsWrittenAsNotTriggered)
{
    oeffnen();
    anlage();
    waehle(2);
    steuerung.statusLebt = false;
    box("SCheckBoxRotA")->setChecked(true);
    laufe(40, [this] { return !form->auswertung().empty(); });
    ASSERT_EQ(zeilen().size(), 1u);
    EXPECT_EQ(zeilen()[0].Pruefung, QStringLiteral("Prüfen - Statusüberwachung Rot A Gruppe 1 / Karte 01 (K1) "));
    EXPECT_EQ(zeilen()[0].Meldung, LoadStr(7215) + LoadStr(7251));
    EXPECT_TRUE(zeilen()[0].SchriftRot);
    laufe(1, [] { return false; });
    EXPECT_TRUE(gesendet.contains(tagebuch(111, "0101K1        010000"))) << "not triggered";

    // A controller that trips: the same check is triggered, in black.
    gesendet.clear();
    steuerung.statusLebt = true;
    box("SCheckBoxRotA")->setChecked(true);
    laufe(40, [this] { return form->auswertung().size() == 2; });
    ASSERT_EQ(zeilen().size(), 2u);
    EXPECT_EQ(zeilen()[1].Meldung, LoadStr(7214));
    EXPECT_FALSE(zeilen()[1].SchriftRot);
    laufe(1, [] { return false; });
    EXPECT_TRUE(gesendet.contains(tagebuch(111, "0101K1        010100")));
}

// The data set in memory is the controller's: its name as a send gave it, its group count
// and its site as record 130 reports them.
class EigenerDatensatz {
public:
    EigenerDatensatz(const char* name = "PROG", int gruppen = 3)
    {
        m_host.name = QString::fromLatin1(name);
        m_vorher = LinkHosts::install(&m_host);
        AD.phasenzahl = gruppen;
        std::memset(AD.standort1, 0, sizeof AD.standort1);
        std::memset(AD.standort2, 0, sizeof AD.standort2);
        std::memcpy(AD.standort1, "Ort 1", 5);
        std::memcpy(AD.standort2, "Ort 2", 5);
    }
    ~EigenerDatensatz() { LinkHosts::install(m_vorher); }

private:
    struct Host : LinkHost {
        QString Get_ProgName() override { return name; }
        QString name;
    };
    Host m_host;
    LinkHost* m_vorher = nullptr;
};

// Where the data set's interlock between groups 2 and 3 lies: the one matrix all programs
// share, or only the own matrix of one released program other than the first.
struct PlanMatrix {
    const char* name;
    int eineZwMaske;
    int programm; // 0-based, released besides program 1
};

void PrintTo(const PlanMatrix& m, std::ostream* os) { *os << m.name; }

class PruefenPlanFeindTest : public PruefenLaufTest, public ::testing::WithParamInterface<PlanMatrix> {};

// Groups 2 and 3 are hostile in the loaded data set and not in the controller, which lets
// both be green: the pair is a red line by hand, and the autotest of hostile pairs tests it.
// The controller's own pairs (1 and 2) it interlocks: their lines say that the data set
// calls them not hostile.
TEST_P(PruefenPlanFeindTest, APairHostileInThePlanThatTheControllerLetsBeGreenIsARedLine)
{
    const PlanMatrix& m = GetParam();
    EigenerDatensatz datensatz;
    AGD.EineZwMaske = m.eineZwMaske;
    AD.ProgDa[0] = 1;
    AD.ProgDa[size_t(m.programm)] = 1;
    GRV[m.programm][1][2] = GRV[m.programm][2][1] = 1;
    steuerung.gruen = SisiSteuerung::Gruen::Sperrt;
    oeffnen();
    anlage(char(ATypKSL48 + 46), 0x7);
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("LabelDatensatz"))->text().isEmpty());
    waehle(1);
    tippe("GGEditGruppe1", 2);
    tippe("GGEditGruppe2", 3);
    box("GGCheckboxGruen1")->setChecked(true);
    box("GGCheckboxGruen2")->setChecked(true);
    laufe(12, [this] { return form->auswertung().size() == 2; });
    ASSERT_EQ(zeilen().size(), 2u);
    EXPECT_EQ(zeilen()[0].Pruefung, QStringLiteral("Feindliche Gruppen verglichen mit Datensatz PROG"));
    EXPECT_EQ(zeilen()[1].Pruefung,
              QStringLiteral("Prüfen - Grünverriegelung Gruppe 2 / Karte 01 (K2) zu Gruppe 3 / Karte 01 (K3) "));
    EXPECT_EQ(zeilen()[1].Meldung, LoadStr(7266) + LoadStr(7277)) << "the red line says the controller allows the pair";
    EXPECT_EQ(abgeschnitteneZellen(*form->findChild<QTableView*>(QStringLiteral("DGAuswertung"))), QStringList{});
    EXPECT_TRUE(zeilen()[1].SchriftRot);
    laufe(1, [] { return false; });
    EXPECT_TRUE(gesendet.contains(tagebuch(115, "0201K2        0301K3        01")))
        << "the controller's log-book holds the pair as tested hostile, as the data set calls it";
    EXPECT_FALSE(box("GGCheckboxGruen2")->isChecked()) << "hostile greens left on are switched off";
    box("GGCheckboxGruen1")->setChecked(false);
    laufe(3, [] { return false; });
    form->LoescheDGAuswertung();

    ScriptedMessageBoxes boxen;
    boxen.expectText(QStringLiteral("Autotest abgeschlossen!\n2 von 4 Prüfungen nicht bestanden!"), Ok);
    starteAutotest(true, false, false);
    laufe(400, [this] { return !autotestLaeuft(); },
          [this](const QByteArray& t) { zeigtWasErFordert(t); });
    EXPECT_EQ(boxen.pending(), 0);
    std::vector<std::string> befunde;
    for (const AuswertungData& z : zeilen())
        befunde.push_back((z.Pruefung + u'|' + z.Meldung + (z.SchriftRot ? QStringLiteral("|rot") : QString())).toStdString());
    const auto paar = [](int a, int b, const QString& meldung) {
        return QStringLiteral("Prüfen - Grünverriegelung Gruppe %1 / Karte 01 (K%1) zu Gruppe %2 / Karte 01 (K%2) |")
            .arg(a)
            .arg(b)
            .append(meldung)
            .toStdString();
    };
    const QString verriegelt = LoadStr(7274) + LoadStr(7276);
    const std::vector<std::string> erwartet = {"Feindliche Gruppen verglichen mit Datensatz PROG|",
                                               paar(1, 2, verriegelt), paar(2, 1, verriegelt),
                                               paar(2, 3, LoadStr(7266) + LoadStr(7277) + QStringLiteral("|rot")),
                                               paar(3, 2, LoadStr(7266) + LoadStr(7277) + QStringLiteral("|rot")),
                                               "Autotest abgeschlossen nach 4 Prüfungen|2 von 4 Prüfungen nicht bestanden!|rot"};
    EXPECT_EQ(befunde, erwartet);
    EXPECT_EQ(fortschritt(), QStringLiteral("Fortschritt: 4 von 4"));
    EXPECT_EQ(steuerung.tat, (std::set<std::string>{"1-2 verriegelt", "2-1 verriegelt"}));

    // The other way round: the controller's own pair 1-2, which the data set allows, left
    // green together. The red line says that the data set allows it.
    steuerung.gruen = SisiSteuerung::Gruen::Laesst;
    steuerung.tat.clear();
    form->LoescheDGAuswertung();
    waehle(1);
    box("GGCheckboxGruen1")->setChecked(true);
    box("GGCheckboxGruen2")->setChecked(true);
    laufe(20, [this] { return form->auswertung().size() == 2; });
    ASSERT_EQ(zeilen().size(), 2u);
    EXPECT_EQ(zeilen()[1].Meldung, LoadStr(7275) + LoadStr(7276));
    EXPECT_TRUE(zeilen()[1].SchriftRot);
    EXPECT_EQ(steuerung.tat, std::set<std::string>{"1-2 beide an"});
}

INSTANTIATE_TEST_SUITE_P(Matrix, PruefenPlanFeindTest,
                         ::testing::Values(PlanMatrix{"shared", 2, 0}, PlanMatrix{"program3", 0, 2},
                                           PlanMatrix{"program12", 1, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

// A data set that differs from the controller in all three: the warning, with a name of some
// length, is read whole in the row while no status is shown, and beside a status it leaves
// the status its text.
TEST_F(PruefenTest, TheWarningAboutAForeignDataSetIsReadWhole)
{
    EigenerDatensatz datensatz("Korvalindedaten", 2);
    std::memcpy(AD.standort1, "Markt", 5);
    oeffnen();
    anlage();
    auto* label = form->findChild<QLabel*>(QStringLiteral("LabelDatensatz"));
    auto* status = form->findChild<QLabel*>(QStringLiteral("LabelStatus"));
    const QString ganz = QStringLiteral("Datensatz Korvalindedaten passt nicht zur Steuerung (Programmname, Gruppenzahl, Standort)");
    EXPECT_TRUE(status->text().isEmpty());
    EXPECT_EQ(label->text(), ganz);
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    EXPECT_TRUE(form->rect().contains(label->geometry()));
    saveScreenshot(form.get(), QStringLiteral("FormESignalsicherungPruefenDreiUnterschiede"));
    // The key switch leaves "Takten": the status comes, and the warning makes room for it.
    naechstes();
    antworte(2, poll(0x00));
    ASSERT_EQ(status->text(), LoadStr(7205));
    EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->width());
    EXPECT_FALSE(status->geometry().intersects(label->geometry()));
    EXPECT_EQ(label->toolTip(), ganz);
    EXPECT_TRUE(form->rect().contains(label->geometry()));
}

// The data set in memory counts as the controller's only where its name, its group count and
// both site lines agree with what record 130 reports: each changed alone makes it another
// junction's, named with what differs.
TEST_F(PruefenTest, TheDataSetInMemoryIsTheControllersOnlyWhereEveryFieldAgrees)
{
    const struct {
        const char* name;
        const char* programm;
        int gruppen;
        const char* ort1;
        const char* ort2;
        const char* abweichung; // empty: the controller's own
    } faelle[] = {
        {"own", "PROG", 3, "Ort 1", "Ort 2", ""},
        {"other program name", "PROX", 3, "Ort 1", "Ort 2", "Programmname"},
        {"other group count", "PROG", 4, "Ort 1", "Ort 2", "Gruppenzahl"},
        {"other first site line", "PROG", 3, "Ort 7", "Ort 2", "Standort"},
        {"other second site line", "PROG", 3, "Ort 1", "Ort 9", "Standort"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EigenerDatensatz datensatz(f.programm, f.gruppen);
        std::memcpy(AD.standort1, f.ort1, 5);
        std::memcpy(AD.standort2, f.ort2, 5);
        oeffnen();
        anlage();
        EXPECT_TRUE(naechstes().startsWith('4'));
        const QString erwartet =
            *f.abweichung ? QStringLiteral("Datensatz %1 passt nicht zur Steuerung (%2)").arg(QLatin1String(f.programm), QLatin1String(f.abweichung))
                          : QString();
        EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LabelDatensatz"))->text(), erwartet);
        form->hide();
    }
}

// Another junction's data set is loaded: the window says so as the records come in, and the
// pairs are compared with the controller's matrix alone, which the protocol says.
TEST_F(PruefenLaufTest, AForeignDataSetIsNamedAndNoPairIsComparedWithIt)
{
    EigenerDatensatz datensatz("ANDERS", 2);
    AD.ProgDa[0] = 1;
    GRV[0][1][2] = GRV[0][2][1] = 1;
    oeffnen();
    anlage(char(ATypKSL48 + 46), 0x7);
    auto* label = form->findChild<QLabel*>(QStringLiteral("LabelDatensatz"));
    EXPECT_EQ(label->text(), QStringLiteral("Datensatz ANDERS passt nicht zur Steuerung (Programmname, Gruppenzahl)"))
        << qPrintable(label->text());
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << qPrintable(label->text());
    saveScreenshot(form.get(), QStringLiteral("FormESignalsicherungPruefenFremderDatensatz"));
    // The status beside it: neither covers the other.
    EXPECT_FALSE(form->findChild<QLabel*>(QStringLiteral("LabelStatus"))->geometry().intersects(label->geometry()));
    waehle(1);
    tippe("GGEditGruppe1", 2);
    tippe("GGEditGruppe2", 3);
    box("GGCheckboxGruen1")->setChecked(true);
    box("GGCheckboxGruen2")->setChecked(true);
    laufe(12, [this] { return form->auswertung().size() == 2; });
    ASSERT_EQ(zeilen().size(), 2u);
    EXPECT_EQ(zeilen()[0].Pruefung, QStringLiteral("Kein Vergleich mit Datensatz ANDERS"));
    EXPECT_EQ(zeilen()[0].Meldung, QStringLiteral("passt nicht zur Steuerung (Programmname, Gruppenzahl)"));
    EXPECT_EQ(zeilen()[1].Meldung, LoadStr(7215)) << "the foreign set's interlock is not the controller's";
    EXPECT_FALSE(zeilen()[1].SchriftRot);
    EXPECT_TRUE(form->findChild<TSisiShape*>(QStringLiteral("GGShapeGruen1"))->anzeige().rund == false);
}

// What a controller did with each check of an autotest, and what the list, the saved
// protocol and its printout say about it: the three agree with each other and with the peer.
struct Verdikt {
    const char* name;
    bool gruenGruen, status, lampen;
    SisiSteuerung::Gruen gruen;
    int statusNach; // answers until a status trip
    SisiSteuerung::Lampen lampenModus;
    std::set<std::string> tat;
    // The lines' messages and colours after the first line of a green/green phase, which
    // names the data set.
    std::vector<std::pair<int, bool>> zeilen; // text id (0 to 3: see below), red
    int fehler;
    // Lamp failures the controller reports on card 1 (bits as in its answer); the group
    // whose red lamps are not monitored (-1: none).
    uint8_t gemeldet = 0;
    int rotUnueberwacht = -1;
};

// A line that is a check of its own, not the configuration written beside one.
bool istPruefung(int id) { return id != 7241 && id != 7254; }

void PrintTo(const Verdikt& v, std::ostream* os) { *os << v.name; }

// Text ids of the lines; 0 stands for "Keine Auslösung (überwacht)", 1 for "Ausgelöst
// (überwacht)", 2 and 3 for the same "(nicht überwacht)".
QString verdiktText(int id)
{
    if (id == 0)
        return LoadStr(7215) + LoadStr(7251);
    if (id == 1)
        return LoadStr(7214) + LoadStr(7251);
    if (id == 2)
        return LoadStr(7215) + LoadStr(7252);
    if (id == 3)
        return LoadStr(7214) + LoadStr(7252);
    return LoadStr(id);
}

class PruefenVerdiktTest : public PruefenLaufTest, public ::testing::WithParamInterface<Verdikt> {};

TEST_P(PruefenVerdiktTest, TheListTheProtocolAndItsPrintoutSayWhatTheControllerDid)
{
    const Verdikt& v = GetParam();
    steuerung.gruen = v.gruen;
    steuerung.statusLebt = v.statusNach >= 0;
    steuerung.verzoegerung = v.statusNach;
    steuerung.lampenModus = v.lampenModus;
    steuerung.lampen[0] = v.gemeldet;
    QByteArray r135 = SisiBytes::record135();
    if (v.rotUnueberwacht >= 0) {
        const int i = 24 * 9 + v.rotUnueberwacht;
        r135[i / 2] = char(uint8_t(r135[i / 2]) & (i % 2 ? 0xF0 : 0x0F));
    }
    oeffnen();
    anlage(char(ATypKSL48 + 46), 0x3, r135);
    ScriptedMessageBoxes boxen;
    const int pruefungen =
        int(std::count_if(v.zeilen.begin(), v.zeilen.end(), [](const auto& z) { return istPruefung(z.first); }));
    const QString abgeschlossen =
        v.fehler == 0 ? LoadStr(7253)
                      : LoadStr(7253) + QStringLiteral("\n%1 von %2 Prüfungen nicht bestanden!").arg(v.fehler).arg(pruefungen);
    boxen.expectText(abgeschlossen, Ok);
    starteAutotest(v.gruenGruen, v.status, v.lampen, true);
    laufe(3000, [this] { return !autotestLaeuft(); }, [this](const QByteArray& t) { zeigtWasErFordert(t); });
    EXPECT_EQ(boxen.pending(), 0) << "the autotest ends complete";
    EXPECT_EQ(fortschritt(), QStringLiteral("Fortschritt: %1 von %1").arg(form->engine().GesTestZahl));
    EXPECT_EQ(steuerung.tat, v.tat);

    std::vector<std::pair<QString, bool>> erwartet;
    if (v.gruenGruen)
        erwartet.emplace_back(QStringLiteral("passt nicht zur Steuerung (Programmname, Gruppenzahl, Standort)"), false);
    for (const auto& [id, rot] : v.zeilen)
        erwartet.emplace_back(verdiktText(id), rot);
    // The closing line of the complete run, with its failures.
    erwartet.emplace_back(v.fehler == 0 ? LoadStr(7299) : QStringLiteral("%1 von %2 Prüfungen nicht bestanden!").arg(v.fehler).arg(pruefungen),
                          v.fehler > 0);
    const auto verdikte = [](const std::vector<AuswertungData>& z) {
        std::vector<std::pair<QString, bool>> r;
        for (const AuswertungData& d : z)
            r.emplace_back(d.Meldung, d.SchriftRot);
        return r;
    };
    EXPECT_EQ(verdikte(zeilen()), erwartet) << "the list";
    EXPECT_EQ(abgeschnitteneZellen(*form->findChild<QTableView*>(QStringLiteral("DGAuswertung"))), QStringList{})
        << "every verdict is read whole";
    // The next answer enables saving, as a technician sees it.
    laufe(1, [] { return false; });
    QString pdf;
    const std::vector<AuswertungData> datei = speichereUndDrucke(QString::fromLatin1(v.name), pdf);
    EXPECT_EQ(datei, zeilen()) << "the protocol file";
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no PDF tools";
    // Each line of the file is a row of the printout, in order, its check and its message
    // side by side.
    const QStringList reihen = pdf.split(u'\n');
    qsizetype ab = 0;
    for (const AuswertungData& z : datei) {
        while (ab < reihen.size() &&
               !(reihen[ab].contains(z.Pruefung.trimmed()) && reihen[ab].contains(z.Meldung.trimmed())))
            ++ab;
        ASSERT_LT(ab, reihen.size()) << "the printout lacks " << qPrintable(z.Pruefung + u'|' + z.Meldung) << "\n"
                                     << qPrintable(pdf);
        ++ab;
    }
    // The lamp checks' log-book entries say a shutdown only where the controller made one.
    int eintraege = 0;
    for (const QByteArray& t : gesendet) {
        if (!t.startsWith('T') || t.size() < 22 || t[2] != char(0) || t[3] != char(110))
            continue;
        ++eintraege;
        const QByteArray text = t.mid(4);
        const bool aus = text.mid(16, 2) == "01";
        const bool peerAus = steuerung.tat.count(std::to_string(text.left(2).toInt()) + " rot aus") && text.mid(14, 2) == "02";
        EXPECT_EQ(aus, peerAus) << text.toStdString();
    }
    // A channel not checked for a defect the controller reports has entry 119 instead.
    EXPECT_EQ(eintraege, int(std::count_if(v.zeilen.begin(), v.zeilen.end(), [v](const auto& z) {
                  return v.lampen && istPruefung(z.first) && z.first != 7256;
              })));
    if (v.lampen && v.gemeldet == 0)
        keinGanzAusVorDemVerdikt();
}

using G = SisiSteuerung::Gruen;
using L = SisiSteuerung::Lampen;

INSTANTIATE_TEST_SUITE_P(
    Steuerung, PruefenVerdiktTest,
    ::testing::Values(
        Verdikt{"gruenVerriegelt", true, false, false, G::Sperrt, 0, L::Schaltet, {"1-2 verriegelt", "2-1 verriegelt"},
                {{7274, false}, {7274, false}}, 0},
        Verdikt{"gruenAusgeloest", true, false, false, G::LoestAus, 0, L::Schaltet, {"1-2 ausgelöst", "2-1 ausgelöst"},
                {{7214, false}, {7214, false}}, 0},
        Verdikt{"gruenBeideAn", true, false, false, G::Laesst, 0, L::Schaltet, {"1-2 beide an", "2-1 beide an"},
                {{7275, true}, {7275, true}}, 2},
        Verdikt{"gruenNurGemeldet", true, false, false, G::MeldetNur, 0, L::Schaltet,
                {"1-2 gemeldet, beide an", "2-1 gemeldet, beide an"}, {{15100, true}, {15100, true}}, 2},
        Verdikt{"statusNach8", false, true, false, G::Laesst, 8, L::Schaltet, {}, {{7214, false}, {7214, false}}, 0},
        Verdikt{"lampenSchaltet", false, false, true, G::Laesst, 0, L::Schaltet, {"1 rot aus", "2 rot aus"},
                {{0, false}, {7241, false}, {1, false}, {7241, false}, {0, false}, {7241, false}, {1, false}, {7241, false}},
                0},
        Verdikt{"lampenIgnoriert", false, false, true, G::Laesst, 0, L::Ignoriert, {},
                {{0, false}, {7241, false}, {0, true}, {7241, false}, {0, false}, {7241, false}, {0, true}, {7241, false}},
                2},
        Verdikt{"gruenDunkel", true, false, false, G::Dunkel, 0, L::Schaltet, {"1-2 dunkel", "2-1 dunkel"},
                {{7290, true}, {7290, true}}, 2},
        Verdikt{"gruenVertauscht", true, false, false, G::Vertauscht, 0, L::Schaltet, {"1-2 vertauscht", "2-1 vertauscht"},
                {{7291, true}, {7291, true}}, 2},
        Verdikt{"lampenNurGanz", false, false, true, G::Laesst, 0, L::NurGanz, {"1 rot ganz aus", "2 rot ganz aus"},
                {{0, false}, {7241, false}, {0, true}, {7241, false}, {0, false}, {7241, false}, {0, true}, {7241, false}},
                2},
        Verdikt{"statusTot", false, true, false, G::Laesst, -1, L::Schaltet, {}, {{0, true}, {0, true}}, 2},
        Verdikt{"lampenUnueberwacht", false, false, true, G::Laesst, 0, L::Schaltet, {"1 rot aus", "2 rot aus"},
                {{2, false}, {7241, false}, {3, false}, {7241, false}, {0, false}, {7241, false}, {1, false}, {7241, false}},
                0, 0, 0},
        Verdikt{"lampenGemeldet", false, false, true, G::Laesst, 0, L::Schaltet, {"1 rot aus", "2 rot aus"},
                {{7254, true}, {7255, true}, {7241, false}, {7256, true}, {7241, false},
                 {7254, true}, {7255, true}, {7241, false}, {7256, true}, {7241, false}},
                4, 0x01},
        Verdikt{"lampenStumm", false, false, true, G::Laesst, 0, L::Stumm, {},
                {{7279, false}, {7241, false}, {7278, true}, {7241, false}, {7279, false}, {7241, false}, {7278, true},
                 {7241, false}},
                2}),
    [](const auto& info) { return std::string(info.param.name); });

// Moving from one group to the next the autotest asks nothing of a check it does not show,
// and its progress ends at its total: with a status monitoring that trips at once, one that
// trips late, when the autotest would move on already, and a dead one, whose checks stay
// ticked until the autotest moves on. The parameter: answers until a trip, -1 for none.
class PruefenAutotestTest : public PruefenLaufTest, public ::testing::WithParamInterface<int> {};

TEST_P(PruefenAutotestTest, TheAutotestAsksOnlyForTheChecksItShowsAndEndsAtItsTotal)
{
    steuerung.statusLebt = GetParam() >= 0;
    steuerung.verzoegerung = GetParam();
    // Green's status is monitored nowhere: its checks stay ticked until the autotest moves on.
    steuerung.ohneStatus = 4;
    QByteArray r135 = SisiBytes::record135();
    for (int g = 0; g < 24; ++g) {
        const int i = 24 * 8 + g;
        r135[i / 2] = char(uint8_t(r135[i / 2]) & (i % 2 ? 0xF0 : 0x0F));
    }
    oeffnen();
    anlage(char(ATypKSL48 + 46), 0x7, r135);
    ScriptedMessageBoxes boxen;
    boxen.expectContaining(LoadStr(7253), Ok);
    starteAutotest(false, true, true);
    laufe(2000, [this] { return !autotestLaeuft(); }, [this](const QByteArray& t) { zeigtWasErFordert(t); });
    EXPECT_EQ(boxen.pending(), 0);
    const int gesamt = form->engine().GesTestZahl;
    EXPECT_EQ(gesamt, 3 * 4 + 3 * 2);
    EXPECT_EQ(fortschritt(), QStringLiteral("Fortschritt: %1 von %1").arg(gesamt));
    EXPECT_EQ(form->engine().TestCount, gesamt);
    auto* balken = form->findChild<QProgressBar*>(QStringLiteral("AProgressBarFortschritt"));
    EXPECT_EQ(balken->value(), balken->maximum());
    // Every status line in the order of the groups, each triggered.
    std::vector<std::string> status;
    for (const AuswertungData& z : zeilen())
        if (z.Pruefung.contains(QStringLiteral("Statusüberwachung")))
            status.push_back((z.Pruefung + u'|' + z.Meldung).toStdString());
    std::vector<std::string> erwartet;
    for (int g = 1; g <= 3; ++g)
        for (const char* f : {"Rot A", "Rot B", "Gelb", "Grün"})
            erwartet.push_back(QStringLiteral("Prüfen - Statusüberwachung %1 Gruppe %2 / Karte 01 (K%2) |%3")
                                   .arg(QString::fromUtf8(f))
                                   .arg(g)
                                   .arg(QString::fromUtf8(f) == QStringLiteral("Grün") ? LoadStr(7215) + LoadStr(7252)
                                        : GetParam() >= 0                        ? LoadStr(7214)
                                                                                 : LoadStr(7215) + LoadStr(7251))
                                   .toStdString());
    EXPECT_EQ(status, erwartet);
    laufe(1, [] { return false; });
    EXPECT_TRUE(gesendet.contains(tagebuch(303, "00")));
}

INSTANTIATE_TEST_SUITE_P(Statusueberwachung, PruefenAutotestTest, ::testing::Values(0, 4, 8, 20, -1), [](const auto& info) {
    return info.param < 0 ? std::string("dead")
                          : info.param == 0 ? std::string("trips") : "tripsAfter" + std::to_string(info.param);
});

// By hand a check waits for the controller as the autotest does: a refused second green is a
// line of its own, a late status trip gives its check one line, and a trip after a silent
// check's line, its request still held, adds none.
TEST_F(PruefenLaufTest, ByHandEveryCheckEndsInOneLineFromWhatTheControllerDid)
{
    oeffnen();
    anlage();
    waehle(1);
    steuerung.gruen = SisiSteuerung::Gruen::Sperrt;
    box("GGCheckboxGruen1")->setChecked(true);
    box("GGCheckboxGruen2")->setChecked(true);
    laufe(20, [this] { return form->auswertung().size() == 2; });
    ASSERT_EQ(zeilen().size(), 2u) << "the data set line and the pair";
    EXPECT_EQ(zeilen()[1].Meldung, LoadStr(7274));
    EXPECT_FALSE(zeilen()[1].SchriftRot);
    EXPECT_FALSE(box("GGCheckboxGruen2")->isChecked()) << "the refused green is not asked for again";
    EXPECT_EQ(steuerung.tat, std::set<std::string>{"1-2 verriegelt"});
    box("GGCheckboxGruen1")->setChecked(false);
    laufe(8, [] { return false; });
    form->LoescheDGAuswertung();

    const struct {
        const char* name;
        int nach;       // answers until the trip
        bool ueberwacht; // the configuration monitors red A
        QString meldung;
    } faelle[] = {
        {"trips after 8", 8, true, LoadStr(7214)},
        {"trips after 20", 20, true, LoadStr(7214)},
        {"not monitored, trips after its line", 40, false, LoadStr(7215) + LoadStr(7252)},
    };
    waehle(2);
    for (const auto& f : faelle) {
        form->LoescheDGAuswertung();
        form->engine().anlage.SISI_DAT[24 * 5] = f.ueberwacht ? 1 : 0;
        steuerung.verzoegerung = f.nach;
        box("SCheckBoxRotA")->setChecked(true);
        laufe(60, [] { return false; });
        std::vector<std::string> meldungen;
        for (const AuswertungData& z : zeilen())
            meldungen.push_back(z.Meldung.toStdString());
        EXPECT_EQ(meldungen, std::vector<std::string>{f.meldung.toStdString()}) << f.name;
        box("SCheckBoxRotA")->setChecked(false);
        laufe(3, [] { return false; });
    }
}


// A controller of each family that only reports a trip in its status bits while both hostile
// greens stay on has not tripped: the pair is a red line of its own, the program switches the
// second green off itself, and that untick makes no second verdict.
TEST_F(PruefenLaufTest, ATripReportedWhileBothGreensStayOnIsARedLineForEveryFamily)
{
    const struct {
        const char* name;
        int typ;
    } typen[] = {{"KSL 24", ATypKSL24}, {"KSL 48", ATypKSL48}, {"VTR", ATypVTRKabel}};
    for (const auto& t : typen) {
        SCOPED_TRACE(t.name);
        AGD.ATyp = t.typ;
        UstNum = Ist_VTR() ? 1 : 2;
        peer->setStation(uint8_t(UstNum));
        steuerung = SisiSteuerung{};
        steuerung.gruen = SisiSteuerung::Gruen::MeldetNur;
        steuerung.ausloeseNach = 1;
        gesendet.clear();
        oeffnen();
        anlage(char(t.typ + 46));
        waehle(1);
        box("GGCheckboxGruen1")->setChecked(true);
        box("GGCheckboxGruen2")->setChecked(true);
        laufe(30, [this] { return form->auswertung().size() == 2; });
        ASSERT_EQ(zeilen().size(), 2u);
        EXPECT_EQ(zeilen()[1].Meldung, LoadStr(15100));
        EXPECT_TRUE(zeilen()[1].SchriftRot);
        EXPECT_FALSE(box("GGCheckboxGruen2")->isChecked()) << "the greens left on are switched off";
        EXPECT_EQ(steuerung.tat, std::set<std::string>{"1-2 gemeldet, beide an"});
        laufe(12, [] { return false; });
        EXPECT_EQ(zeilen().size(), 2u) << "the program's own untick is no verdict";
        const QString k = Ist_KSL12() ? QStringLiteral("00") : QStringLiteral("01");
        EXPECT_TRUE(gesendet.contains(tagebuch(115, ("01" + k + "K1        02" + k + "K2        01").toLatin1())));
        box("GGCheckboxGruen1")->setChecked(false);
        laufe(3, [] { return false; });
        ScriptedMessageBoxes boxen;
        boxen.expect(7263, Nein);
        form->close();
        EXPECT_EQ(boxen.pending(), 0);
        // The test mode ends with the window; what the window sent before is taken with it.
        const QByteArray ende = QByteArray("9") + char(2) + char(0);
        QByteArray t;
        do
            t = naechstes();
        while (t != "none" && t != ende);
        EXPECT_EQ(t, ende);
    }
}

// The stop button ends the autotest after one of its two checks: the list, the protocol file
// and its printout say so, and the file keeps the time the test ran.
TEST_F(PruefenLaufTest, AStoppedAutotestSaysSoInTheListTheFileAndThePrintout)
{
    oeffnen();
    anlage();
    starteAutotest(true, false, false);
    laufe(200, [this] { return form->engine().TestCount == 1; });
    ASSERT_EQ(form->engine().GesTestZahl, 2);
    form->findChild<QToolButton*>(QStringLiteral("ABtnStopp"))->click();
    laufe(2, [] { return false; });
    EXPECT_TRUE(gesendet.contains(tagebuch(303, "02")));
    ASSERT_FALSE(zeilen().empty());
    const AuswertungData mark = zeilen().back();
    EXPECT_EQ(mark.Pruefung, QStringLiteral("Autotest gestoppt nach 1 von 2 Prüfungen"));
    EXPECT_EQ(mark.Meldung, LoadStr(7270));
    EXPECT_TRUE(mark.SchriftRot);

    const double zeit = form->auswertung().Zeit;
    const QString datei = ordner.filePath(QStringLiteral("gestoppt.kvs"));
    ScriptedDialogs dialoge;
    dialoge.expect(QStringLiteral("SaveDialog"), [datei](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(datei);
        d.accept();
    });
    form->BtnProtokollSpeichernClick();
    EXPECT_EQ(dialoge.pending(), 0);
    AuswertungDataVector gelesen;
    gelesen.LoadFromFile(datei, MyEncoding());
    ASSERT_EQ(gelesen.size(), form->auswertung().size());
    EXPECT_EQ(gelesen.back(), mark);
    EXPECT_EQ(QString::number(gelesen.Zeit, 'g', 15), QString::number(zeit, 'g', 15))
        << "the time of the test, not of saving";
    EXPECT_EQ(form->auswertung().Zeit, zeit);

    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no PDF tools";
    const QString pdf = ordner.filePath(QStringLiteral("gestoppt.pdf"));
    druckeProtokoll(gelesen, pdf);
    const QString text = kvtest::pdfText(pdf, false);
    EXPECT_TRUE(text.contains(QStringLiteral("Autotest gestoppt nach 1 von 2 Prüfungen"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(LoadStr(7270)));
    kvtest::pdfPageToScreenshot(pdf, 1, QStringLiteral("SignalsicherungPruefenDruckenGestoppt"), 100);
}

// The line ends during an autotest: the technician is told so first, then asked about the
// results, which end in a line that says after how many checks the test was cut short.
TEST_F(PruefenLaufTest, WhenTheLineEndsTheWindowSaysSoFirstAndMarksTheCutShortAutotest)
{
    oeffnen();
    anlage();
    starteAutotest(true, false, false);
    laufe(200, [this] { return form->engine().TestCount == 1; });
    // The line's loss is the main window's to tell, which makes it the active one: the
    // window's reason and question still stand over the window with the results.
    QWidget haupt;
    haupt.setObjectName(QStringLiteral("Hauptfenster"));
    haupt.show();
    haupt.activateWindow();
    (void)QTest::qWaitForWindowActive(&haupt, 500);
    ASSERT_EQ(QApplication::activeWindow(), &haupt);
    ScriptedMessageBoxes boxen;
    QStringList ueber;
    boxen.setInspector([&ueber](TMsgBox& box) {
        ueber << (box.parentWidget() ? box.parentWidget()->objectName() : QStringLiteral("-"));
    });
    boxen.expectText(LoadStr(7216), Ok).expect(7263, Nein);
    for (int i = 0; i < 12 && form->isVisible(); ++i)
        form->TimerActivateIOTimer();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(boxen.pending(), 0);
    EXPECT_EQ(ueber, (QStringList{QStringLiteral("FormESignalsicherungPruefen"), QStringLiteral("FormESignalsicherungPruefen")}));
    ASSERT_FALSE(zeilen().empty());
    EXPECT_EQ(zeilen().back().Pruefung,
              QStringLiteral("Autotest abgebrochen, keine Verbindung zur Steuerung, nach 1 von 2 Prüfungen"));
    EXPECT_TRUE(zeilen().back().SchriftRot);
}

// The controller reports a state in which no test may run while an autotest is under way:
// the autotest ends, and its protocol says after how many checks.
TEST_F(PruefenLaufTest, AStateThatEndsTheTestCutsTheAutotestShortWithItsLine)
{
    const struct {
        const char* name;
        uint8_t zustand, lauf;
        int text;
    } faelle[] = {
        {"key switch off Takten", 0x00, 0, 7205},
        {"not switched off by LSA Aus", 0x90, 0, 7204},
        {"running", 0x10, 2, 7206},
        {"data bus fault", 0x30, 0, 7203},
    };
    for (const auto& f : faelle) {
        oeffnen();
        anlage();
        steuerung = SisiSteuerung{};
        starteAutotest(true, false, false);
        laufe(200, [this] { return form->engine().TestCount == 1; });
        steuerung.zustand = f.zustand;
        steuerung.lauf = f.lauf;
        laufe(2, [] { return false; });
        EXPECT_FALSE(autotestLaeuft()) << f.name;
        EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LabelStatus"))->text(), LoadStr(f.text)) << f.name;
        ASSERT_FALSE(zeilen().empty()) << f.name;
        EXPECT_EQ(zeilen().back().Pruefung, QStringLiteral("Autotest abgebrochen nach 1 von 2 Prüfungen")) << f.name;
        EXPECT_EQ(zeilen().back().Meldung, LoadStr(7270)) << f.name;
        EXPECT_TRUE(zeilen().back().SchriftRot) << f.name;
        form->LoescheDGAuswertung();
        form->hide();
        // The request the window sent after the last answer, and what came before it.
        QByteArray t;
        do
            t = naechstes();
        while (!t.startsWith('4') && t != "none");
        gesendet.clear();
    }
}

// A lamp failure the controller reports is named in the lamp box, and its channel shows
// hatched in its own colour while the colour is not under test.
TEST_F(PruefenLaufTest, ALampFailureTheControllerReportsIsNamed)
{
    oeffnen();
    anlage();
    waehle(3);
    steuerung.lampen[0] = 0x01 | 0x02; // card 1: red A and amber
    laufe(3, [] { return false; });
    auto* label = form->findChild<QLabel*>(QStringLiteral("LabelLampenGemeldet"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Steuerung meldet Leuchtmittel defekt: Rot A Karte 1, Gelb Karte 1"));
    EXPECT_FALSE(box("LCheckBoxRot")->isEnabled());
    EXPECT_TRUE(box("LCheckBoxGruen")->isEnabled());
    const SisiAnzeige rotA = form->findChild<TSisiShape*>(QStringLiteral("LShapeRotA1"))->anzeige();
    EXPECT_EQ(rotA.farbe, SisiFarbe::Lila) << "red A and B with logic und";
    EXPECT_TRUE(rotA.schraffiert);
    EXPECT_EQ(form->findChild<TSisiShape*>(QStringLiteral("LShapeGelb1"))->anzeige().farbe, SisiFarbe::Gelb);
    EXPECT_EQ(form->findChild<TSisiShape*>(QStringLiteral("LShapeRotB1"))->anzeige().farbe, SisiFarbe::Weiss);
    EXPECT_LE(label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, label->text()).height(),
              label->height());
    // Shown with the blinking channel visible.
    for (int i = 0; i < 10 && !form->findChild<TSisiShape*>(QStringLiteral("LShapeRotA1"))->anzeige().sichtbar; ++i)
        laufe(1, [] { return false; });
    saveScreenshot(form.get(), QStringLiteral("FormESignalsicherungPruefenLampen"));

    steuerung.lampen = {};
    laufe(5, [] { return false; });
    EXPECT_TRUE(label->text().isEmpty()) << "the report held for three answers is gone";
}

// A poll answer cut short on the line ends before the state bytes: it is a fault of the
// transmission, said in the status line, never read as the controller's emergency stop. Its
// silence runs out as a lost answer's, and the records are read again.
TEST_F(PruefenTest, AShortenedPollAnswerIsAFaultOfTheLineNotAnEmergencyStop)
{
    gruenGruenGewaehlt();
    for (int i = 0; i < 3; ++i) {
        // The state bytes up to the emergency stop's, one short.
        antworte(2, poll(0x10).left(17));
        EXPECT_TRUE(form->isVisible()) << i;
    }
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LabelStatus"))->text(), LoadStr(7292));
    EXPECT_TRUE(peer->silent()) << "no command 4, and no request on an answer not read";
    for (int i = 0; i < 5; ++i)
        form->TimerActivateIOTimer();
    EXPECT_EQ(naechstes().toHex(' '), hex("82").toHex(' '));
    anlage();
    EXPECT_TRUE(naechstes().startsWith(QByteArray("4")));
    // A whole answer is read again: the status line is free.
    antworte(2, poll(0x10));
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("LabelStatus"))->text().isEmpty());
    EXPECT_EQ(form->engine().TestWahl, 1);
}

// A controller of each family whose line cuts an installation record short: what came is
// not taken, the record is asked for again, and the whole one that follows is the
// installation the test runs on. A line that keeps cutting the same record ends the test with
// a message naming it, and nothing more is asked of that controller.
TEST_F(PruefenTest, ARecordCutShortIsAskedForAgainAndNeverTaken)
{
    const struct {
        const char* name;
        int typ;
    } typen[] = {{"KSL 24", ATypKSL24}, {"KSL 48", ATypKSL48}, {"VTR", ATypVTRKabel}};
    // Where a line cut the records in the field: 135 after 60 of its bytes, 132 after the protocol
    // number, 130 inside its second site line; 131, 133 and 134 in the middle.
    const int schnitt[] = {100, 120, 24, 72, 72, 60};
    for (const auto& t : typen) {
        AGD.ATyp = t.typ;
        UstNum = Ist_VTR() ? 1 : 2;
        peer->setStation(uint8_t(UstNum));
        QByteArray records[] = {SisiBytes::record130(char(t.typ + 46), 3, 1, 0x3), SisiBytes::record131(),
                                SisiBytes::record132(), QByteArray(144, 'a'), QByteArray(144, 'b'), SisiBytes::record135()};
        for (int r = 0; r < 6; ++r) {
            SCOPED_TRACE(std::string(t.name) + " record " + std::to_string(130 + r));
            oeffnen();
            for (int i = 0; i < r; ++i) {
                antworte(uint8_t(130 + i), records[i]);
                ASSERT_EQ(naechstes(), QByteArray(1, char(131 + i)));
            }
            antworte(uint8_t(130 + r), records[r].left(schnitt[r]));
            ASSERT_EQ(naechstes(), QByteArray(1, char(130 + r))) << "asked for again";
            antworte(uint8_t(130 + r), records[r].left(int(records[r].size()) - 1));
            ASSERT_EQ(naechstes(), QByteArray(1, char(130 + r))) << "one byte short is cut too";
            for (int i = r; i < 6; ++i) {
                antworte(uint8_t(130 + i), records[i]);
                if (i < 5) {
                    ASSERT_EQ(naechstes(), QByteArray(1, char(131 + i)));
                }
            }
            EXPECT_TRUE(naechstes().startsWith('4')) << "the test runs";
            const SisiAnlage& a = form->engine().anlage;
            EXPECT_EQ(a.GrpZahl, 3);
            EXPECT_EQ(a.Standort2, SisiBytes::text("Ort 2", 32));
            EXPECT_TRUE(a.AktiveGruppen[0] && a.AktiveGruppen[1] && !a.AktiveGruppen[2]);
            EXPECT_EQ(a.GrpNamen, SisiBytes::record131());
            EXPECT_EQ(a.protokollnummer, SisiBytes::text(SisiBytes::kProgrammName, 24));
            EXPECT_TRUE(a.Feind[0][1] && a.Feind[1][0]);
            EXPECT_EQ(std::count(&a.Feind[0][0], &a.Feind[0][0] + 576, true), 2);
            EXPECT_TRUE(a.Kartenliste[0] && a.Kartenliste[4] && a.Kartenliste[8]);
            EXPECT_EQ(a.VersUebLei, QByteArray(144, 'b'));
            EXPECT_EQ(a.sisi(5, 1), 1) << "red A of group 2 monitored, as the whole record says";
            EXPECT_EQ(a.sisi(14, 2), 0);
            form->hide();
        }

        // Three times cut: the test ends and names the record.
        SCOPED_TRACE(t.name);
        ScriptedMessageBoxes boxen;
        boxen.expectText(StringTools::substResourceString(15101, QStringLiteral("{1}"), QStringLiteral("132")), Ok);
        oeffnen();
        for (int i = 0; i < 2; ++i) {
            antworte(uint8_t(130 + i), records[i]);
            naechstes();
        }
        for (int i = 0; i < 3; ++i) {
            antworte(132, records[2].left(24));
            if (i < 2) {
                EXPECT_EQ(naechstes(), QByteArray(1, char(132)));
            }
        }
        EXPECT_EQ(boxen.pending(), 0);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(peer->silent()) << "nothing more is asked";
    }
}

// After "Löschen" the next protocol of the window names the controller it is connected to,
// in the file and on paper.
TEST_F(PruefenLaufTest, AfterDeletingTheListTheNextProtocolNamesTheController)
{
    mitEinemPaar();
    {
        ScriptedMessageBoxes boxen;
        boxen.expect(7262, Ja).expect(7263, Nein);
        form->findChild<QToolButton*>(QStringLiteral("BtnProtokollLoeschen"))->click();
        EXPECT_EQ(boxen.pending(), 0);
    }
    ASSERT_TRUE(zeilen().empty());
    gruenPaar();
    ASSERT_FALSE(zeilen().empty());
    laufe(1, [] { return false; });
    QString pdf;
    AuswertungDataVector kopf;
    speichereUndDrucke(QStringLiteral("nachLoeschen"), pdf, &kopf);
    EXPECT_EQ(kopf.Programmname, QStringLiteral("PROG"));
    EXPECT_EQ(kopf.Standort1, QStringLiteral("Ort 1"));
    EXPECT_EQ(kopf.Standort2, QStringLiteral("Ort 2"));
    EXPECT_EQ(kopf.Auftraggeber, QStringLiteral("Kunde"));
    EXPECT_EQ(kopf.Protokollnummer, QString::fromLatin1(SisiBytes::kProgrammName));
    EXPECT_EQ(kopf.Anlagentyp, ATypKSL48);
    EXPECT_EQ(kopf.AnzahlGruppen, QStringLiteral("3"));
    EXPECT_EQ(kopf.VersionSteuerung, QStringLiteral("V7.0"));
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no PDF tools";
    for (const char* steht : {"PROG", "Ort 1", "Kunde", SisiBytes::kProgrammName})
        EXPECT_TRUE(pdf.contains(QLatin1String(steht))) << steht << "\n" << qPrintable(pdf);
}

// After lost answers another installation answers the re-read of the records: the test ends
// with a message that names it, nothing more is switched on it, and the protocol keeps the
// lines under the header of the controller they were made on.
TEST_F(PruefenLaufTest, AnotherInstallationAnsweringTheReReadEndsTheTest)
{
    const QByteArray eigen130 = SisiBytes::record130(char(ATypKSL48 + 46), 3, 1, 0x3);
    QByteArray andere130 = eigen130;
    andere130.replace(27, 32, SisiBytes::text("ANDERS", 32));
    QByteArray andererOrt2 = eigen130;
    andererOrt2.replace(91, 32, SisiBytes::text("Ort 9", 32));
    const QByteArray vierGruppen = SisiBytes::record130(char(ATypKSL48 + 46), 4, 1, 0x3);
    QByteArray andere132 = SisiBytes::record132();
    andere132.replace(0, 24, SisiBytes::text("P-0099", 24));
    // The same protocol number over another matrix: groups 1 and 3 hostile as well.
    QByteArray andereMatrix = SisiBytes::record132();
    andereMatrix[24 + 2 / 8] = char(uint8_t(andereMatrix[24 + 2 / 8]) | (1 << 2));
    // Card 2 of group 1 present as well.
    QByteArray andereKarten = SisiBytes::record132();
    andereKarten[96] = char(uint8_t(andereKarten[96]) | 0x02);
    QByteArray andereNamen = SisiBytes::record131();
    andereNamen.replace(10, 10, SisiBytes::text("X2", 10));
    QByteArray andereUeberwachung = SisiBytes::record135();
    andereUeberwachung[(24 * 9) / 2] = char(0);
    const QString hier = QStringLiteral("PROG, Ort 1, Ort 2");
    const QString hierNummer = hier + QStringLiteral(" - ") + QString::fromLatin1(SisiBytes::kProgrammName);
    // Each field the test weighs changed alone.
    const struct {
        const char* name;
        int record; // the record that differs
        QByteArray daten;
        QString nennt;
    } faelle[] = {
        {"other program name", 130, andere130, QStringLiteral("ANDERS, Ort 1, Ort 2")},
        {"other second site line", 130, andererOrt2, QStringLiteral("PROG, Ort 1, Ort 9")},
        {"other group count", 130, vierGruppen, hier},
        {"other group names", 131, andereNamen, hier},
        {"other protocol number", 132, andere132, QStringLiteral("PROG, Ort 1, Ort 2 - P-0099")},
        {"other hostility matrix, same protocol number", 132, andereMatrix, hierNummer},
        {"other card list, same protocol number", 132, andereKarten, hierNummer},
        {"other monitoring", 135, andereUeberwachung, hier},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        steuerung = SisiSteuerung{};
        mitEinemPaar();
        const std::vector<AuswertungData> vorher = zeilen();
        ASSERT_EQ(vorher.size(), 2u);
        // The answer to the request in hand is lost; the records are asked for again.
        naechstes();
        for (int i = 0; i < 5; ++i)
            form->TimerActivateIOTimer();
        ASSERT_EQ(naechstes().toHex(' '), hex("82").toHex(' '));
        const QString datei = ordner.filePath(QString::fromLatin1(f.name) + QStringLiteral(".kvs"));
        ScriptedMessageBoxes boxen;
        ScriptedDialogs dialoge;
        boxen.expectText(StringTools::substResourceString(7293, QStringLiteral("{1}"), f.nennt), Ok).expect(7263, Ja);
        dialoge.expect(QStringLiteral("SaveDialog"), [datei](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(datei);
            d.accept();
        });
        const QByteArray records[] = {eigen130, SisiBytes::record131(), SisiBytes::record132(), QByteArray(144, 'a'),
                                      QByteArray(144, 'b')};
        for (int r = 130; r <= f.record; ++r) {
            antworte(uint8_t(r), r == f.record ? f.daten : records[r - 130]);
            if (r < f.record)
                naechstes();
        }
        EXPECT_EQ(boxen.pending(), 0);
        EXPECT_EQ(dialoge.pending(), 0);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(peer->silent()) << "no request and no command to the other installation";
        AuswertungDataVector gelesen;
        gelesen.LoadFromFile(datei, MyEncoding());
        EXPECT_EQ(std::vector<AuswertungData>(gelesen.begin(), gelesen.end()), vorher);
        EXPECT_EQ(gelesen.Programmname, QStringLiteral("PROG"));
        EXPECT_EQ(gelesen.Protokollnummer, QString::fromLatin1(SisiBytes::kProgrammName));
        const QString pdf = drucke(gelesen, QStringLiteral("andereAnlage"));
        if (kvtest::pdfToolsAvailable()) {
            EXPECT_TRUE(pdf.contains(QLatin1String(SisiBytes::kProgrammName))) << qPrintable(pdf);
            EXPECT_FALSE(pdf.contains(QStringLiteral("P-0099")));
            EXPECT_FALSE(pdf.contains(QStringLiteral("ANDERS")));
        }
    }
}

// The test ended by itself and "Abbrechen" was the answer to the save question: the window
// stays with its results, says that the test has ended, offers nothing of the test, and its
// ticks send nothing. The results can be saved, and the window closed.
TEST_F(PruefenLaufTest, AbbrechenAfterTheTestEndedItselfLeavesAWindowThatSaysSo)
{
    mitEinemPaar();
    {
        ScriptedMessageBoxes boxen;
        boxen.expectContaining(LoadStr(7210), Ok).expect(7263, Abbrechen);
        laufe(1, [] { return false; });
        // The fault counts from the answer after the first that reports it.
        for (int i = 0; i < 4; ++i) {
            naechstes();
            antworte(2, poll(0x10, {{11, 0x3E}}));
        }
        EXPECT_EQ(boxen.pending(), 0);
    }
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LabelStatus"))->text(), LoadStr(7294));
    EXPECT_FALSE(form->findChild<QComboBox*>(QStringLiteral("ComboBoxTestWahl"))->isEnabled());
    for (const char* g : {"GBGruenGruen", "GBStatus", "GBLampenDefekt", "GBAutotest"})
        EXPECT_FALSE(form->findChild<QGroupBox*>(QLatin1String(g))->isEnabled()) << g;
    EXPECT_FALSE(form->findChild<QPushButton*>(QStringLiteral("BtnReset"))->isEnabled());
    EXPECT_TRUE(form->findChild<QPushButton*>(QStringLiteral("BtnClose"))->isEnabled());
    EXPECT_TRUE(form->findChild<QToolButton*>(QStringLiteral("BtnProtokollSpeichern"))->isEnabled());
    // The command that ended the test went; after it nothing.
    QByteArray t;
    do
        t = naechstes();
    while (t != "none" && t != QByteArray("9") + char(2) + char(4));
    for (int i = 0; i < 12; ++i)
        form->TimerActivateIOTimer();
    EXPECT_TRUE(peer->silent());
    EXPECT_TRUE(form->isVisible());
    saveScreenshot(form.get(), QStringLiteral("FormESignalsicherungPruefenBeendet"));
    QString pdf;
    const std::vector<AuswertungData> datei = speichereUndDrucke(QStringLiteral("beendet"), pdf);
    EXPECT_EQ(datei, zeilen());
    form->findChild<QPushButton*>(QStringLiteral("BtnClose"))->click();
    EXPECT_FALSE(form->isVisible());
}

// A lamp the group's card does not have gets no line: clicked by hand nothing is written, and
// the autotest passes it over and still ends at its total.
TEST_F(PruefenLaufTest, ALampTheGroupDoesNotHaveGetsNoLine)
{
    // Group 2's card 1 has no red B lamp.
    QByteArray r135 = SisiBytes::record135();
    const int i = 24 * 1 + 1;
    r135[i / 2] = char(uint8_t(r135[i / 2]) & (i % 2 ? 0xF0 : 0x0F));
    oeffnen();
    anlage(char(ATypKSL48 + 46), 0x3, r135);
    waehle(3);
    tippe("LEditGruppe", 2);
    box("LCheckBoxRot")->setChecked(true);
    laufe(3, [] { return false; });
    QTest::mouseClick(form->findChild<TSisiShape*>(QStringLiteral("LShapeRotB1")), Qt::LeftButton);
    laufe(15, [] { return false; });
    EXPECT_TRUE(zeilen().empty()) << qPrintable(zeilen().empty() ? QString() : zeilen()[0].Pruefung);
    box("LCheckBoxRot")->setChecked(false);
    laufe(3, [] { return false; });

    ScriptedMessageBoxes boxen;
    boxen.expectContaining(LoadStr(7253), Ok);
    starteAutotest(false, false, true);
    laufe(3000, [this] { return !autotestLaeuft(); });
    EXPECT_EQ(boxen.pending(), 0) << "the autotest ends complete";
    EXPECT_EQ(form->engine().GesTestZahl, 3) << "red A and B of group 1, red A of group 2";
    EXPECT_EQ(fortschritt(), QStringLiteral("Fortschritt: 3 von 3"));
    QStringList rotB;
    for (const AuswertungData& z : zeilen())
        if (z.Pruefung.startsWith(QStringLiteral("Prüfen - Lampenüberwachung Rot B")))
            rotB << z.Pruefung;
    EXPECT_EQ(rotB, QStringList{QStringLiteral("Prüfen - Lampenüberwachung Rot B Gruppe 1 / Karte 01 (K1) ")});
}

// The status test switches no signal a group does not have and writes no line for it: red B
// of group 2, which has none, and amber and red B of the pedestrian group 3. By hand the
// box stays greyed and a tick asks nothing; the autotest passes them over and ends at its
// total.
TEST_F(PruefenLaufTest, AStatusCheckOfASignalTheGroupLacksIsNeitherAskedNorWritten)
{
    QByteArray r135 = SisiBytes::record135();
    const auto ohne = [&r135](int reihe, int g) {
        const int i = 24 * reihe + g;
        r135[i / 2] = char(uint8_t(r135[i / 2]) & (i % 2 ? 0xF0 : 0x0F));
    };
    ohne(1, 1);
    ohne(1, 2);
    ohne(2, 2);
    // What the configuration says of the group's signal presence.
    const auto hat = [](int sb, int g) { return !((sb == 8 && g >= 1) || (sb == 2 && g == 2)); };
    oeffnen();
    anlage(char(ATypKSL48 + 46), 0x7, r135);
    waehle(2);
    tippe("SEditGruppe", 2);
    laufe(2, [] { return false; });
    EXPECT_FALSE(box("SCheckBoxRotB")->isEnabled());
    EXPECT_TRUE(box("SCheckBoxGelb")->isEnabled());
    box("SCheckBoxRotB")->setChecked(true);
    laufe(40, [] { return false; }, [](const QByteArray& t) { EXPECT_NE(uint8_t(t[4]), 8) << "red B of group 2 switched"; });
    EXPECT_TRUE(zeilen().empty());
    box("SCheckBoxRotB")->setChecked(false);
    laufe(3, [] { return false; });

    ScriptedMessageBoxes boxen;
    boxen.expectContaining(LoadStr(7253), Ok);
    starteAutotest(false, true, false);
    laufe(2000, [this] { return !autotestLaeuft(); }, [this, &hat](const QByteArray& t) {
        zeigtWasErFordert(t);
        if (uint8_t(t[1]) == 1 && uint8_t(t[4]) != 0) {
            EXPECT_TRUE(hat(uint8_t(t[4]), uint8_t(t[2]))) << "signal " << int(t[4]) << " of group " << int(t[2]) + 1;
        }
        // Nor does it tick the box of a signal the group shown lacks.
        const int g = feldWert("SEditGruppe") - 1;
        EXPECT_FALSE(box("SCheckBoxRotB")->isChecked() && !hat(8, g)) << "group " << g + 1;
        EXPECT_FALSE(box("SCheckBoxGelb")->isChecked() && !hat(2, g)) << "group " << g + 1;
    });
    EXPECT_EQ(boxen.pending(), 0) << "the autotest ends complete";
    EXPECT_EQ(form->engine().GesTestZahl, 4 + 3 + 2);
    EXPECT_EQ(fortschritt(), QStringLiteral("Fortschritt: 9 von 9"));
    QStringList pruefungen;
    for (const AuswertungData& z : zeilen())
        if (z.Pruefung.startsWith(QStringLiteral("Prüfen - Statusüberwachung")))
            pruefungen << z.Pruefung.section(QStringLiteral(" / "), 0, 0).mid(27);
    EXPECT_EQ(pruefungen, (QStringList{QStringLiteral("Rot A Gruppe 1"), QStringLiteral("Rot B Gruppe 1"),
                                       QStringLiteral("Gelb Gruppe 1"), QStringLiteral("Grün Gruppe 1"),
                                       QStringLiteral("Rot A Gruppe 2"), QStringLiteral("Gelb Gruppe 2"),
                                       QStringLiteral("Grün Gruppe 2"), QStringLiteral("Rot A Gruppe 3"),
                                       QStringLiteral("Grün Gruppe 3")}));
}

// The options of an autotest phase are greyed at once while its main box is not ticked.
TEST_F(PruefenLaufTest, TheOptionsOfAnUntickedAutotestPhaseAreGreyed)
{
    oeffnen();
    anlage();
    waehle(4);
    laufe(1, [] { return false; });
    const struct {
        const char* haupt;
        std::vector<const char*> optionen;
    } phasen[] = {
        {"ACheckBoxGruenGruenVerriegelung", {"ACheckBoxAusloesen", "ERadioButtonNurFeindlicheGruppen", "ERadioButtonAlleGruppen"}},
        {"ACheckBoxStatus", {"ACheckBoxStatusRotA", "ACheckBoxStatusRotB", "ACheckBoxStatusGelb", "ACheckBoxStatusGruen"}},
        {"ACheckBoxLampenDefekt", {"ACheckBoxLampenRot", "ACheckBoxLampenGelb", "ACheckBoxLampenGruen"}},
    };
    for (const auto& p : phasen) {
        for (bool an : {false, true}) {
            box(p.haupt)->setChecked(an);
            for (const char* o : p.optionen)
                EXPECT_EQ(form->findChild<QWidget*>(QLatin1String(o))->isEnabled(), an) << p.haupt << " " << an << " " << o;
        }
    }
}

} // namespace
