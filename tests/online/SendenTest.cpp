// The transfer dialog: reading a controller's data set end to end through the main window's
// pump and a controller on a real pseudo-terminal, the data set put back whenever a read does
// not complete, the questions before a send, the code entry and what the user sees.

#include "support/ControllerPeer.h"
#include "support/PseudoTerminal.h"
#include "support/ReadController.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "dialogs/FMessageBox.h"
#include "support/ShippedCodes.h"
#include "TransferFixture.h"

#include "app/Haupt.h"
#include "checks/DataSetChecks.h"
#include "common/AccessCodes.h"
#include "common/DataSetOrigin.h"
#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/EKommentar.h"
#include "dialogs/EditorOpeners.h"
#include "link/EmpfDaten.h"
#include "link/LinkState.h"
#include "link/ReadRecords.h"
#include "link/Telegram.h"
#include "link/SendeDaten.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/Database.h"
#include "model/DataSetHost.h"
#include "model/ImageConversion.h"
#include "model/ProgrammwechselAufAnforderungData.h"
#include "model/ReadImport.h"
#include "online/Senden.h"
#include "text/Texts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace EO = EditorOpeners;
using kvtest::ReadController;
using namespace MsgBoxAnswer;

namespace {

template <typename T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

QByteArray bytesOf(const void* p, size_t n) { return QByteArray(static_cast<const char*>(p), qsizetype(n)); }

Database& db() { return *dataSetHost()->database(); }

class SendenTest : public kvtest::TransferTest {
public:
    // The case tables reach the main window.
    using kvtest::TransferTest::main;

    void plane(int typ)
    {
        AGD.ATyp = typ;
        AGD.KSLVersion = 0;
        // The main window follows the family first: a change of family reopens its line.
        main->SetData();
        PS_START = 0;
        UstNum = Ist_VTR() ? 1 : 2;
        peer = std::make_unique<kvtest::ControllerPeer>(line, uint8_t(UstNum), typ == 6 ? 0x40 : 0);
        controller = std::make_unique<ReadController>(*peer);
        ASSERT_TRUE(line.ok());
        main->LinkPorts.controller().setDeviceName(line.devicePath());
        main->LinkPorts.controller().Open();
        ASSERT_TRUE(main->LinkPorts.controller().active());
        m_agd = AGD;
    }

    // A new data set for the planned controller: the main window's line stays as it is.
    void neuerDatensatz()
    {
        DefAlles();
        AGD = m_agd;
    }

    // The controller's data set: a small plan of its family in the image, as records.
    void steuerungHat(bool ksl, bool festzeit = true)
    {
        const int z = ksl ? 24 : 12;
        ALLDAT.phasenzahl = z;
        ALLDAT.festzeit = festzeit ? 1 : 0;
        for (int p = 0; p < (ksl ? 6 : 4); ++p) {
            ALLDAT.ProgDa[p] = p < 2;
            PROG[p].umlaufzeit = 60 + p;
            for (int g = 0; g < z; ++g) {
                PROG[p].gruenvon1[g] = g + 1;
                PROG[p].gruenbis1[g] = 30 + g;
            }
        }
        KOEPFE[3] = 2;
        controller->records = ksl ? ReadController::type0DataSet("5.04", "PLAN0001", uint8_t(46 + AGD.ATyp))
                                  : ReadController::vtrDataSet("6.10", "VTRPLAN1");
    }

    // The data set the user has before the read: something of every kind a read replaces.
    void eigenerDatensatz()
    {
        AD.phasenzahl = 5;
        PD[0].Gr1Dunkel[2] = 1;
        ZB.Ev[0][1] = 4.5f;
        Wegstrecken.UWeg[1][2] = 17.0f;
        PwDErweitertData e;
        db().LoadData(&e);
        e.GrundstellungMinZeit = 33;
        db().SaveData(&e);
        FormKommentar->setText(QStringLiteral("mein Kommentar"));
        DataSetOrigin::setDirDaten(QStringLiteral("/daten/meine.kvd"));
    }

    void TearDown() override
    {
        ProgCaption.clear();
        DataSetOrigin::setNeuAnfang(true);
        DataSetOrigin::setDatenquelle(DatenquelleNeu);
        kvtest::TransferTest::TearDown();
    }

    // The user's data set as loaded from its file: the title names it and nothing is changed.
    void geladen()
    {
        eigenerDatensatz();
        ProgCaption = QStringLiteral("meine");
        DataSetOrigin::setNeuAnfang(false);
        DataSetOrigin::setDatenquelle(DatenquelleGeladen);
        main->SetCaption();
        db().setChangedFlags({});
        main->PutPufferAlles();
        ASSERT_FALSE(main->AndersAlles());
    }

    // What the user had before the read, and whether it is all still there.
    struct Vorher {
        QByteArray daten = kvtest::wholeDataSet();
        QString titel;
        bool gelesen = SteuerungGelesen;
    };
    void wieVorher(const Vorher& v)
    {
        EXPECT_TRUE(kvtest::wholeDataSet() == v.daten) << "the data set";
        EXPECT_EQ(FormKommentar->lines(), QStringList{QStringLiteral("mein Kommentar")});
        EXPECT_EQ(DirDaten, QStringLiteral("/daten/meine.kvd"));
        EXPECT_EQ(main->windowTitle(), v.titel) << "the title keeps the file's name";
        EXPECT_FALSE(main->AndersAlles()) << "nothing was taken over, so nothing changed";
        EXPECT_EQ(SteuerungGelesen, v.gelesen);
    }

    // A type 0 controller with its data set, the user's data set loaded, and the read started.
    TFormSenden* liesUeberGeladenen(Vorher& vorher)
    {
        plane(ATypKSL3900);
        neuerDatensatz();
        steuerungHat(true);
        geladen();
        vorher = Vorher{kvtest::wholeDataSet(), main->windowTitle()};
        TFormSenden* d = oeffneLesen();
        starte(d);
        return d;
    }

    TFormSenden* oeffneLesen()
    {
        auto* d = dynamic_cast<TFormSenden*>(EO::window(EO::FSend));
        EXPECT_NE(d, nullptr);
        d->Zeit->stop(); // the test keeps the reply clock
        d->SetSE(false);
        d->SetFirst();
        d->SetModified(false);
        child<QPushButton>(d, "ButtonStart")->setText(LoadStr(UstNum == 2 ? 11713 : 11714));
        d->show();
        return d;
    }

    void starte(TFormSenden* d)
    {
        if (UstNum == 2) {
            child<QLineEdit>(d, "EditCode")->setText(QStringLiteral("ABCDEF"));
        }
        ASSERT_EQ(child<QPushButton>(d, "ButtonStart")->text(), LoadStr(3102));
        d->ButtonStartClick();
        ASSERT_EQ(E_Sch, 10);
    }

    // Ticks the pump, the controller answering, until the read is idle or `bis` records went.
    int pumpe(int bis = 1 << 30)
    {
        int ticks = 0;
        for (; ticks < 6000; ++ticks) {
            main->IOTimer();
            kvtest::afterThePump();
            QByteArray antwort;
            for (QByteArray t = peer->takenNow(); !t.isEmpty(); t = peer->takenNow()) {
                const QByteArray a = controller->answer(t);
                if (!a.isEmpty())
                    antwort = a;
            }
            if (E_Sch == 0 && !EmpfD)
                break;
            if (controller->sent() >= bis)
                break;
            if (!antwort.isEmpty())
                antworte(antwort);
        }
        return ticks;
    }

    void antworte(const QByteArray& telegramm) { peer->sendInto(main->LinkPorts.controller(), telegramm); }

    void fertig(TFormSenden* d)
    {
        for (int i = 0; i < 16; ++i)
            d->TimerFertigTimer();
    }

    kvtest::PseudoTerminal line;
    std::unique_ptr<kvtest::ControllerPeer> peer;
    std::unique_ptr<ReadController> controller;

private:
    AGD_TYP m_agd{};
};

} // namespace

TEST_F(SendenTest, BothTransferCommandsAreOfferedOnceTheDialogIsThere)
{
    main->registerTransferCommands();
    EXPECT_TRUE(EO::has(EO::SpeedButtonSenden));
    EXPECT_TRUE(EO::has(EO::SpeedButtonEmpfangen));
    EO::remove(EO::FSend);
    main->registerTransferCommands();
    EXPECT_FALSE(EO::has(EO::SpeedButtonSenden));
    EXPECT_FALSE(EO::has(EO::SpeedButtonEmpfangen));
}

TEST_F(SendenTest, AConfirmedReadMakesTheControllersDataSetTheDataSet)
{
    struct Fall {
        const char* name;
        int typ;
        int zahl;
        const char* programmname;
    };
    for (const Fall& f : {Fall{"VTR", ATypVTRKabel, 108, "VTRPLAN1"}, Fall{"type 0", ATypKSL3900, 233, "PLAN0001"}}) {
        SCOPED_TRACE(f.name);
        plane(f.typ);
        const bool ksl = UstNum == 2;
        // The image starts from the user's data set, as the dialog's showing converts it; the
        // records replace what the controller holds.
        neuerDatensatz();
        eigenerDatensatz();
        Tools_to_Steu();
        steuerungHat(ksl);
        // What the peer holds, each record stored as it is, then taken over: the data set the
        // read has to end with.
        for (const kvtest::ReadRecord& r : controller->records) {
            const QByteArray t = peer->record(r.number, r.data).remove(1, 1);
            std::memset(Empfang.E_Puffer, 0, sizeof Empfang.E_Puffer);
            std::memcpy(Empfang.E_Puffer, t.constData(), size_t(t.size()));
            DSNum = r.number;
            PutData();
        }
        // A completed read has made the controller the data set's source.
        DataSetOrigin::setDatenquelle(DatenquelleSteuerung);
        GelesenUebernehmen(db());
        const QByteArray erwartet = kvtest::wholeDataSet();
        DataSetOrigin::setDatenquelle(DatenquelleNeu);

        neuerDatensatz();
        eigenerDatensatz();
        TFormSenden* d = oeffneLesen();
        EXPECT_EQ(child<QLineEdit>(d, "EditCode")->isVisible(), ksl) << "only the KSL family asks for a code";
        starte(d);
        pumpe();
        EXPECT_EQ(E_Sch, 0);
        EXPECT_EQ(DSCount, f.zahl);
        EXPECT_EQ(child<QProgressBar>(d, "ProgressBar")->value(), f.zahl);
        EXPECT_EQ(child<QProgressBar>(d, "ProgressBar")->maximum(), f.zahl);
        QLabel* meldung = child<QLabel>(d, "LabelMeldung");
        EXPECT_TRUE(meldung->isVisibleTo(d));
        EXPECT_EQ(meldung->text(), QStringLiteral("gelesen: ") + QString::fromLatin1(f.programmname));
        EXPECT_EQ(meldung->palette().color(QPalette::WindowText), QColor(Qt::black)) << "a completed read is no fault";
        EXPECT_EQ(meldung->font().pointSize(), 10);
        EXPECT_FALSE(child<QLabel>(d, "LabelStatus")->isVisibleTo(d)) << "the message takes the status line's place";
        EXPECT_FALSE(child<QPushButton>(d, "ButtonOk")->isEnabled()) << "not before Fertig";
        fertig(d);
        EXPECT_TRUE(child<QLabel>(d, "LabelFertig")->isVisibleTo(d));
        if (ksl)
            kvtest::saveScreenshot(d, QStringLiteral("FormSenden-fertig"));
        d->ButtonOkClick();
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(kvtest::wholeDataSet() == erwartet) << "the data set is the controller's";
        EXPECT_EQ(ProgCaption, QString::fromLatin1(f.programmname));
        EXPECT_TRUE(main->windowTitle().endsWith(ProgCaption)) << "the title names the controller";
        EXPECT_EQ(Datenquelle, DatenquelleSteuerung);
        EXPECT_TRUE(FormKommentar->lines().isEmpty()) << "the controller's data set has no comment";
        EXPECT_EQ(DirDatenSp, DirDatenStandard);
        EXPECT_EQ(AD.phasenzahl, ksl ? 24 : 12);
        EXPECT_EQ(PD[1].umlaufzeit, 61);
        PwDErweitertData e;
        db().LoadData(&e);
        EXPECT_EQ(e.GrundstellungMinZeit, 0) << "the extension database is the controller's too";
        main->LinkPorts.controller().Close();
    }
}

TEST_F(SendenTest, AReadThatDoesNotCompleteLeavesTheDataSetAsItWas)
{
    struct Fall {
        const char* name;
        int typ;
        bool festzeit;
        std::function<void(SendenTest&, TFormSenden*)> ende;
    };
    const std::vector<Fall> faelle{
        {"cancelled after records arrived", ATypKSL3900, true,
         [](SendenTest& t, TFormSenden* d) {
             t.pumpe(20);
             EXPECT_GT(DSCount, 10);
             d->ButtonAbbrechenClick();
         }},
        {"the user closes a complete read without OK", ATypVTRKabel, true,
         [](SendenTest& t, TFormSenden* d) {
             t.pumpe();
             t.fertig(d);
             EXPECT_TRUE(d->closeBox());
         }},
        {"the controller falls silent", ATypKSL3900, true,
         [](SendenTest& t, TFormSenden* d) {
             t.pumpe(30);
             kvtest::ScriptedMessageBoxes boxes;
             boxes.expect(11623, Ok);
             for (int i = 0; i < 100 && FormSenden; ++i) {
                 d->ZeitTimer();
                 for (int k = 0; k < 12 && FormSenden; ++k)
                     d->ZeitTimer();
                 t.main->IOTimer();
                 kvtest::afterThePump();
             }
             EXPECT_EQ(boxes.pending(), 0);
             EXPECT_EQ(FormSenden, nullptr) << "no connection ends the dialog";
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        {"not a fixed-time plan", ATypVTRKabel, false,
         [](SendenTest& t, TFormSenden* d) {
             kvtest::ScriptedMessageBoxes boxes;
             boxes.expect(3104, Ok);
             t.pumpe();
             EXPECT_EQ(boxes.pending(), 0);
             EXPECT_FALSE(d->isVisible());
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        plane(f.typ);
        neuerDatensatz();
        steuerungHat(UstNum == 2, f.festzeit);
        std::memset(PROG, 0, sizeof PROG);
        eigenerDatensatz();
        const QByteArray vorher = kvtest::wholeDataSet();
        const QByteArray zb = bytesOf(&ZB, sizeof ZB);
        const QByteArray wege = bytesOf(&Wegstrecken, sizeof Wegstrecken);

        TFormSenden* d = oeffneLesen();
        starte(d);
        f.ende(*this, d);

        EXPECT_TRUE(kvtest::wholeDataSet() == vorher) << "the fixed records";
        EXPECT_EQ(bytesOf(&ZB, sizeof ZB), zb);
        EXPECT_EQ(bytesOf(&Wegstrecken, sizeof Wegstrecken), wege);
        PwDErweitertData e;
        db().LoadData(&e);
        EXPECT_EQ(e.GrundstellungMinZeit, 33) << "the extension database";
        EXPECT_EQ(FormKommentar->lines(), QStringList{QStringLiteral("mein Kommentar")});
        EXPECT_EQ(DirDaten, QStringLiteral("/daten/meine.kvd"));
        E_Sch = 0;
        main->LinkPorts.controller().Close();
    }
}

// The controller ends the read with its end record before every record came: the read ends
// there and says so, and what the user had is kept, before and after Abbrechen.
TEST_F(SendenTest, AReadTheControllerEndsShortEndsAndKeepsTheDataSet)
{
    Vorher vorher;
    TFormSenden* d = liesUeberGeladenen(vorher);
    auto& records = controller->records;
    ASSERT_EQ(records.back().number, 99);
    records.erase(records.end() - 11, records.end() - 1);
    pumpe();
    EXPECT_EQ(E_Sch, 0) << "the end record ended the read";
    EXPECT_FALSE(EmpfD);
    EXPECT_EQ(DSCount, 223);
    QLabel* meldung = child<QLabel>(d, "LabelMeldung");
    EXPECT_TRUE(meldung->isVisibleTo(d));
    EXPECT_EQ(meldung->text(), QStringLiteral("Lesen unvollständig: 223 von 233\n"
                                              "Daten im Speicher unverändert."));
    EXPECT_FALSE(child<QPushButton>(d, "ButtonOk")->isEnabled()) << "nothing to confirm";
    EXPECT_FALSE(d->TimerFertig->isActive());
    EXPECT_TRUE(child<QPushButton>(d, "ButtonStart")->isEnabled()) << "the read can start again";
    kvtest::saveScreenshot(d, QStringLiteral("FormSenden-unvollstaendig"));
    wieVorher(vorher);

    d->ButtonAbbrechenClick();
    EXPECT_FALSE(d->isVisible());
    wieVorher(vorher);
    main->LinkPorts.controller().Close();
}

// A controller's records can carry numbers no editor gives, which a load would refuse or
// repair: a read holding one is not taken over. OK says so, and what the user had is kept.
TEST_F(SendenTest, AReadBeyondTheBoundsALoadKeepsIsRefusedAndKeepsTheDataSet)
{
    const struct {
        const char* name;
        std::function<void(std::vector<kvtest::ReadRecord>&)> aendern;
    } faelle[] = {
        {"9 power cards at group 1",
         [](std::vector<kvtest::ReadRecord>& records) {
             // The monitoring record: the card counts of 24 groups, their lamp flags, their
             // power values.
             QByteArray ueberwachung(24 + 24 + 24 * 4, '\0');
             ueberwachung[0] = 9;
             records.insert(records.end() - 1, {30, ueberwachung});
         }},
        {"40 groups", [](std::vector<kvtest::ReadRecord>& records) { records.front().data[0] = 40; }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Vorher vorher;
        TFormSenden* d = liesUeberGeladenen(vorher);
        f.aendern(controller->records);
        pumpe();
        EXPECT_EQ(E_Sch, 0);
        fertig(d);
        ASSERT_TRUE(child<QPushButton>(d, "ButtonOk")->isEnabled()) << "the read itself completed";
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expect(3109, Ok);
        d->ButtonOkClick();
        EXPECT_EQ(boxes.pending(), 0) << "the refusal is told";
        EXPECT_FALSE(d->isVisible());
        wieVorher(vorher);
        EXPECT_EQ(Datenquelle, DatenquelleGeladen);
        EXPECT_EQ(ProgCaption, QStringLiteral("meine"));
        main->LinkPorts.controller().Close();
    }
}

// Abbrechen keeps the title with the file's name, and the data set counts as changed only
// when records had been taken over, which a cancelled read never does: in the middle of
// the read, and after it was complete and named the controller.
TEST_F(SendenTest, ACancelledReadKeepsTheTitleAndTheChangedState)
{
    const struct {
        const char* name;
        bool komplett;
    } faelle[] = {{"in the middle", false}, {"after the read completed", true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Vorher vorher;
        TFormSenden* d = liesUeberGeladenen(vorher);
        pumpe(f.komplett ? 1 << 30 : 40);
        ASSERT_GT(DSCount, 30);
        if (f.komplett) {
            fertig(d);
            ASSERT_TRUE(child<QPushButton>(d, "ButtonOk")->isEnabled());
            EXPECT_EQ(child<QLabel>(d, "LabelMeldung")->text(), QStringLiteral("gelesen: PLAN0001"));
        }
        d->ButtonAbbrechenClick();
        for (int i = 0; i < 3; ++i) {
            main->IOTimer();
            kvtest::afterThePump();
        }
        EXPECT_EQ(E_Sch, 0);
        wieVorher(vorher);
        EXPECT_EQ(Datenquelle, DatenquelleGeladen);
        main->LinkPorts.controller().Close();
    }
}

// The controller falls silent in the middle of a read: the read asks once for a repeat when
// the reply clock runs out, and ends with the link's error when it runs out again.
TEST_F(SendenTest, AReadThatStallsEndsWithTheLinksErrorWithinTheReplyTime)
{
    Vorher vorher;
    TFormSenden* d = liesUeberGeladenen(vorher);
    pumpe(30);
    ASSERT_GT(DSCount, 20);
    while (!peer->takenNow().isEmpty()) {
    }

    kvtest::ScriptedMessageBoxes boxes;
    // The read names the record after which it stopped.
    boxes.expectText(LoadStr(11623) + QStringLiteral("\r\n\r\nDas Lesen wurde nach Datensatz %1 von %2 unterbrochen.")
                                          .arg(DSCount)
                                          .arg(d->DSZahl()),
                     Ok);
    // Two waits of the reply time, counted on the link's own clock.
    const int grenze = 2 * (GetMaxTime() + 1);
    int uhr = 0;
    int wiederholungen = 0;
    main->IOTimer();
    kvtest::afterThePump();
    while (FormSenden && uhr <= grenze) {
        d->ZeitTimer();
        ++uhr;
        main->IOTimer();
        kvtest::afterThePump();
        for (QByteArray t = peer->takenNow(); !t.isEmpty(); t = peer->takenNow())
            ++wiederholungen;
    }
    EXPECT_EQ(boxes.pending(), 0) << "the link's error";
    EXPECT_EQ(FormSenden, nullptr) << "the read ended";
    EXPECT_EQ(uhr, grenze);
    EXPECT_EQ(wiederholungen, 1) << "one repeat request in between";
    EXPECT_EQ(E_Sch, 0);
    EXPECT_FALSE(EmpfD);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    wieVorher(vorher);
}

// A KSL 3900 with four groups and all red, and the controller's state reply to the send: its
// state, its all-red byte and its group count, the data set's or another.
void zustandsAntwort(uint8_t zustand, uint8_t allrot, bool gleicheGruppen)
{
    UstNum = 2;
    AGD.ATyp = ATypKSL3900;
    AD.phasenzahl = 4;
    AD.AllrotFunkt = 1;
    AD.Auslieferung = 0;
    for (int g = 0; g < 4; ++g) {
        UEBERWACHUNGEN.Kartenzahl[g] = 1;
        AD.GrpAktiv[g] = 1;
    }
    std::memset(EP_ERG, 0, sizeof EP_ERG);
    EP_ERG[5] = zustand;
    EP_ERG[6] = allrot;
    EP_ERG[7] = gleicheGruppen ? 4 : 5;
    for (int g = 0; g < 4; ++g) {
        EP_ERG[8 + g] = 1;
        EP_ERG[32 + g] = 1;
    }
}

TEST_F(SendenTest, TheStateReplyDecidesHowTheControllerIsPreparedForASend)
{
    struct Fall {
        const char* name;
        uint8_t zustand, allrot, schluessel;
        bool gleicheGruppen;
        int frage;     // the box shown after the tick, 0 none
        int antwort;   // its answer
        int anweisung; // the request TimerSend starts, 0 none
        bool offen;    // the dialog stays
    };
    const Fall faelle[] = {
        {"key switch on cycling", 3, 2, 2, true, 3107, Ok, 0, false},
        {"no all red in the controller", 3, 1, 0, true, 0, 0, 17, true},
        {"all red possible", 3, 2, 0, true, 0, 0, 16, true},
        {"other groups, switch off", 3, 2, 0, false, 3108, Ja, 17, true},
        {"other groups, not sent", 3, 2, 0, false, 3108, Nein, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        zustandsAntwort(f.zustand, f.allrot, f.gleicheGruppen);
        EP_ERG[56] = f.schluessel;
        auto* d = dynamic_cast<TFormSenden*>(EO::window(EO::FSend));
        d->SetSE(true);
        d->show();
        S_Sch = 0;

        kvtest::ScriptedMessageBoxes boxes;
        if (f.frage)
            boxes.expect(f.frage, f.antwort);
        d->TestAllrot();
        EXPECT_EQ(boxes.shown().size(), 0u) << "no box inside the communication tick";
        QCoreApplication::sendPostedEvents(d);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(NeustartNoetig, !f.gleicheGruppen);
        EXPECT_EQ(d->isVisible(), f.offen);
        EXPECT_EQ(d->TimerSend->isActive(), f.anweisung != 0);
        if (f.anweisung) {
            EXPECT_EQ(d->TimerSend->interval(), 300);
            d->TimerSendTimer();
        }
        EXPECT_EQ(S_Sch, f.anweisung);
        S_Sch = 0;
        d->hide();
    }
}

// The controller's groups differ while a notice of the program is open: the question whether
// to send with the controller switched off is asked on top of the notice, and Ja goes on
// with the send.
TEST_F(SendenTest, TheAllRedQuestionAskedWhileANoticeIsOpenIsAskedAndItsAnswerTaken)
{
    zustandsAntwort(3, 2, false);
    auto* d = dynamic_cast<TFormSenden*>(EO::window(EO::FSend));
    d->SetSE(true);
    d->show();
    S_Sch = 0;
    const QString hinweis = QStringLiteral("Ein Hinweis, der noch offen ist");
    kvtest::ScriptedMessageBoxes boxes;
    boxes.expectText(hinweis, Ok).expect(3108, Ja);
    boxes.setInspector([&](TMsgBox& box) {
        if (box.messageText() == hinweis)
            QCoreApplication::sendPostedEvents(d); // the queued question runs in the notice's loop
    });
    d->TestAllrot();
    TMsgBox::ShowMessageBox(hinweis, LoadStr(1002), MbOk);
    EXPECT_EQ(boxes.pending(), 0) << "the question was asked";
    EXPECT_TRUE(d->isVisible()) << "the transfer goes on";
    ASSERT_TRUE(d->TimerSend->isActive());
    d->TimerSendTimer();
    EXPECT_EQ(S_Sch, 17) << "the controller is switched off for the send";
    S_Sch = 0;
    d->hide();
}

TEST_F(SendenTest, WaitingForAllRedPollsAndSaysSoFromTheEleventhPoll)
{
    auto* d = dynamic_cast<TFormSenden*>(EO::window(EO::FSend));
    d->SetSE(true);
    d->show();
    QLabel* status = child<QLabel>(d, "LabelStatus");
    std::memset(EP_ERG, 0, sizeof EP_ERG);
    EP_ERG[5] = 3; // still running
    for (int poll = 1; poll <= 11; ++poll) {
        d->WarteAllrot();
        EXPECT_EQ(d->TimerSend->interval(), 100);
        EXPECT_EQ(status->isVisibleTo(d), poll == 11) << "poll " << poll;
        d->TimerSendTimer();
        EXPECT_EQ(S_Sch, 16);
        S_Sch = 0;
    }
    EXPECT_EQ(status->text(), LoadStr(3106));
    kvtest::saveScreenshot(d, QStringLiteral("FormSenden-wartet"));
    EP_ERG[6] = 1; // all red reached
    d->WarteAllrot();
    EXPECT_FALSE(status->isVisibleTo(d));
    EXPECT_EQ(d->TimerSend->interval(), 1000);
    d->TimerSendTimer();
    EXPECT_EQ(S_Sch, 20);
    S_Sch = 0;
}

TEST_F(SendenTest, TheCodeTurnsTheButtonIntoStartAtItsSixthCharacter)
{
    UstNum = 2;
    AGD.ATyp = ATypKSL3900;
    TFormSenden* d = oeffneLesen();
    QLineEdit* code = child<QLineEdit>(d, "EditCode");
    QPushButton* start = child<QPushButton>(d, "ButtonStart");
    EXPECT_EQ(start->text(), LoadStr(3103));
    EXPECT_EQ(code->echoMode(), QLineEdit::Password) << "a code is never shown";
    kvtest::saveScreenshot(d, QStringLiteral("FormSenden-bereit"));
    QTest::keyClicks(code, QStringLiteral("ABCDE"));
    EXPECT_EQ(start->text(), LoadStr(3103));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(E_Sch, 0) << "Return does nothing while the caption is Code";
    QTest::keyClicks(code, QStringLiteral("F"));
    EXPECT_EQ(start->text(), LoadStr(3102));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(E_Sch, 10);
    int8_t erwartet[7];
    AccessCodes::storeLinkCode(QStringLiteral("ABCDEF"), erwartet);
    EXPECT_EQ(d->GetCode(), QByteArray(reinterpret_cast<const char*>(erwartet), 6));
    EXPECT_TRUE(code->text().isEmpty()) << "the field keeps no code";
    E_Sch = 0;
}

TEST_F(SendenTest, TheMasterCodeGoesOutAsTheFixedUserCode)
{
    UstNum = 2;
    AGD.ATyp = ATypKSL3900;
    TFormSenden* d = oeffneLesen();
    child<QLineEdit>(d, "EditCode")->setText(kvtest::shippedCode(AccessCodes::Kind::Master));
    d->ButtonStartClick();
    int8_t erwartet[7];
    AccessCodes::storeLinkCode(kvtest::shippedCode(AccessCodes::Kind::FixedUser), erwartet);
    ASSERT_EQ(E_Sch, 10);
    EXPECT_EQ(d->GetCode(), QByteArray(reinterpret_cast<const char*>(erwartet), 6));
    E_Sch = 0;
}

TEST_F(SendenTest, AFailedReadShowsItsMessageAndCanBeStartedAgain)
{
    plane(ATypKSL3900);
    neuerDatensatz();
    steuerungHat(true);
    controller->codeAntwort = 0;
    TFormSenden* d = oeffneLesen();
    starte(d);
    kvtest::saveScreenshot(d, QStringLiteral("FormSenden-laeuft"));
    pumpe();
    QLabel* meldung = child<QLabel>(d, "LabelMeldung");
    EXPECT_TRUE(meldung->isVisibleTo(d));
    EXPECT_EQ(meldung->text(), LoadStr(11630));
    EXPECT_EQ(meldung->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(meldung->font().pointSize(), 10);
    EXPECT_FALSE(child<QLabel>(d, "LabelStatus")->isVisibleTo(d));
    EXPECT_TRUE(child<QPushButton>(d, "ButtonStart")->isEnabled());
    EXPECT_EQ(child<QPushButton>(d, "ButtonStart")->text(), LoadStr(11659));
    kvtest::saveScreenshot(d, QStringLiteral("FormSenden-fehler"));
    main->LinkPorts.controller().Close();
}

// A planned set sent through the program's conversion, held by the controller as it came and
// read back through the transfer dialog: the compare of the two files finds them equal, and
// one changed group unequal, named.
TEST_F(SendenTest, TheCompareFindsAFaithfulReadBackEqualToThePlannedSet)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    plane(ATypKSL3900);
    neuerDatensatz();
    AD.phasenzahl = 4;
    AD.ProgDa[0] = AD.ProgDa[1] = 1;
    for (int g = 0; g < 4; ++g) {
        SigGrpStamm[g].RG = g < 3 ? 1 : 0;
        SigGrpStamm[g].Ge = g < 3 ? 3 : 0;
        SigGrpStamm[g].KFBP = g < 3 ? 0 : 1;
        SigGrpStamm[g].MinGr = 5;
    }
    for (int p = 0; p < 2; ++p) {
        PD[p].umlaufzeit = 60 + 10 * p;
        for (int g = 0; g < 4; ++g) {
            PD[p].gruenvon1[g] = 1 + 12 * g;
            PD[p].gruenbis1[g] = 9 + 12 * g;
        }
    }
    for (int p = 0; p < 12; ++p) {
        ZWI[p][1][0] = 5;
        ZWI[p][0][1] = 4;
        GRV[p][1][0] = GRV[p][0][1] = 1;
    }
    const QString geplant = dir.filePath(QStringLiteral("geplant.kvd"));
    ASSERT_TRUE(AllesSpeichern(geplant));
    // The controller holds what it was sent.
    Tools_to_Steu();
    controller->records = ReadController::type0DataSet("5.04", "PLAN0001", uint8_t(46 + ATypKSL3900));

    neuerDatensatz();
    TFormSenden* d = oeffneLesen();
    starte(d);
    pumpe();
    ASSERT_EQ(E_Sch, 0);
    fertig(d);
    d->ButtonOkClick();
    const QString gelesen = dir.filePath(QStringLiteral("gelesen.kvd"));
    ASSERT_TRUE(AllesSpeichern(gelesen));
    SigGrpStamm[1].MinGr = 9;
    const QString geaendert = dir.filePath(QStringLiteral("geaendert.kvd"));
    ASSERT_TRUE(AllesSpeichern(geaendert));

    const auto vergleiche = [this](const QString& erste, const QString& zweite) {
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectContaining(QStringLiteral("Dateien"), Ok);
        kvtest::ScriptedDialogs dialogs;
        for (const QString& datei : {erste, zweite})
            dialogs.expect(QStringLiteral("OpenDialogDaten"), [datei](QDialog& dialog) {
                static_cast<QFileDialog&>(dialog).selectFile(datei);
                dialog.accept();
            });
        main->DateiVergleich();
        EXPECT_EQ(dialogs.pending(), 0);
        return boxes.shown().empty() ? std::string() : boxes.shown()[0].text.toStdString();
    };
    EXPECT_EQ(vergleiche(geplant, gelesen), LoadStr(11805).toStdString());
    EXPECT_EQ(vergleiche(geplant, geaendert),
              (LoadStr(11806) + QStringLiteral("\n\nAnzahl der Unterschiede: 1\nGruppe 2: Mindestgrünzeit 5 / 9")).toStdString());
    main->LinkPorts.controller().Close();
}
