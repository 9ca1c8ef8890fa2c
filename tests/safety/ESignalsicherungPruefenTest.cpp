// The online safety-test window against a controller on a real pseudo-terminal: the records
// and polls on the wire, the commands and log-book entries of the test choices, the ends of a
// run, and saving and deleting the result list.

#include "safety/SafetyFixture.h"
#include "safety/SignalsicherungTestFixture.h"

#include "support/Bytes.h"
#include "support/ControllerPeer.h"
#include "support/PseudoTerminal.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "link/BytePort.h"
#include "link/EmpfDaten.h"
#include "link/LinkState.h"
#include "link/RS232BytePort.h"
#include "link/RS232Port.h"
#include "link/Telegram.h"
#include "safety/ESignalsicherungPruefen.h"
#include "safety/SignalsicherungLegende.h"
#include "text/MyEncoding.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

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
    void anlage(char typ = char(ATypKSL48 + 46))
    {
        QByteArray r130 = SisiBytes::record130(typ, 3, 1, 0x3);
        const QByteArray records[] = {r130, SisiBytes::record131(), SisiBytes::record132(), QByteArray(144, 'a'),
                                      QByteArray(144, 'b'), SisiBytes::record135()};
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
    oeffnen();
    anlage();
    naechstes();
    waehle(1);
    naechstes();
    naechstes();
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
    form->BtnCloseClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->findChild<QPushButton*>(QStringLiteral("BtnClose"))->isEnabled());
    // The lost answer restarts the records; when they do not come either, the run ends.
    ScriptedMessageBoxes boxen;
    boxen.expectText(LoadStr(7216), Ok);
    for (int i = 0; i < 10; ++i)
        form->TimerActivateIOTimer();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(boxen.pending(), 0);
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
    antworte(2, poll(0x10));
    naechstes();
    antworte(2, poll(0x10));
    naechstes();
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
    saveScreenshot(legende.get(), QStringLiteral("FormSignalsicherungLegende"));
    waehle(2);
    EXPECT_FALSE(legende->isVisible());
    FormSignalsicherungLegende = nullptr;
}

} // namespace
