// The controller line goes away (the adapter pulled, the pseudo-terminal's far end closed)
// while an online window uses it, in the program as it runs: every window ends as it does for
// a controller that stops answering, with its own text, the port stays chosen and waits to be
// there again, and a port chosen afterwards carries the window's telegrams again.

#include "LiveFixture.h"
#include "safety/SignalsicherungTestFixture.h"

#include "support/ControllerPeer.h"
#include "support/ManualTicks.h"
#include "support/OnlineController.h"
#include "support/PseudoTerminal.h"
#include "text/StringTools.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/DataSetGate.h"
#include "app/Haupt.h"
#include "app/LinkWindowHost.h"
#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "common/Settings.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "link/RS232Port.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "online/Ausgang.h"
#include "online/LCDKeyboard.h"
#include "online/LifeTest.h"
#include "online/Notsteuerung.h"
#include "online/OEPNV.h"
#include "dialogs/DigitField.h"
#include "online/ParaOnlineGrueneWelle.h"
#include "online/ParaOnlineGruenzeiten.h"
#include "online/TestAusgang.h"
#include "online/Tools.h"
#include "online/Ueberw.h"
#include "online/VersLeist.h"
#include "printout/FDisplayPrint.h"
#include "safety/ESignalsicherungPruefen.h"
#include "text/Texts.h"
#include "widgets/Shape.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

namespace EO = EditorOpeners;
using kvtest::ScriptedMessageBoxes;

// The link's reply clock stands still, so a controller that does not answer keeps the
// request waiting until the line goes; with stumm every wait runs out at once.
class StillClock : public LinkWindowHost {
public:
    bool ZeitStart() override { return true; }
    std::optional<int> Zeit() override { return stumm ? 1000 : 0; }
    bool stumm = false;
};

class LineLostTest : public ::testing::Test {
public:
    void SetUp() override
    {
        Texts::replace({});
        TSettings::saveAndDeleteInstance();
        m_agd = AGD;
        ticks = std::make_unique<kvtest::ManualTicks>();
        forms = std::make_unique<TProgramForms>(QStringList{QStringLiteral("Korvalinde100")});
        main = FormHaupt;
        ASSERT_NE(main, nullptr);
        m_previousHost = LinkHosts::install(&host);
        m_previousEnumerator = TRS232Port::setEnumerator([this] { return ports; });
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != main && w->isVisible())
                w->hide();
        }
        LinkHosts::install(m_previousHost);
        TRS232Port::setEnumerator(m_previousEnumerator);
        controller.reset();
        peer.reset();
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ticks.reset();
        AGD = m_agd;
        S_Sch = 0;
        E_Sch = 0;
        EmpfQ = EmpfD = false;
        DfueErg = 0;
        DS1Da = DS121Da = DS122Da = DS123Da = DS124Da = false;
        Speichern = 0;
        PS_START = 255;
        UstNum = 2;
        STEU_TYP = 0;
        TSettings::saveAndDeleteInstance();
    }

    void plane(int typ, int version)
    {
        AGD.ATyp = typ;
        AGD.KSLVersion = uint8_t(version);
        main->SetData();
        PS_START = 0;
        UstNum = Ist_VTR() ? 1 : 2;
        STEU_TYP = int8_t(typ);
        m_typ = typ;
    }

    // A new adapter, with the controller behind it; the system lists its port.
    void neueLeitung()
    {
        controller.reset();
        peer.reset();
        line = std::make_unique<kvtest::PseudoTerminal>();
        ASSERT_TRUE(line->ok());
        peer = std::make_unique<kvtest::ControllerPeer>(*line, uint8_t(UstNum), 0);
        controller = std::make_unique<kvtest::OnlineController>(*peer);
        controller->status[53] = uint8_t(46 + m_typ);
        controller->typCode = uint8_t(46 + m_typ);
        ports = {line->devicePath()};
    }
    // A new adapter: the user picks its port in the main window's list.
    void verbinde()
    {
        neueLeitung();
        main->SetItemsCOM();
        main->ComboBoxCOMSteu->setCurrentIndex(main->ComboBoxCOMSteu->findText(line->devicePath()));
        main->ComboBoxCOMSteuChange();
        ASSERT_EQ(ComSteu, line->devicePath());
        ASSERT_TRUE(main->LinkPorts.controller().active());
    }

    // The CPU of the simulation windows answers their handshake and their live record; the
    // records the program asked for are noted.
    void cpuAntwortet(const kvtest::Record122& live, std::vector<int>& records)
    {
        antwort = [this, &live, &records](const QByteArray& t) -> QByteArray {
            if (t.size() < 5)
                return {};
            const uint8_t was = uint8_t(t[4]);
            records.push_back(was);
            if (was == 123)
                return peer->record(123, kvtest::Record123{}.bytes());
            if (was == 124)
                return peer->record(124, kvtest::record124({"K1"}));
            if (was == '7')
                return peer->record(122, live.bytes());
            return {};
        };
    }

    // One pass of the pump; the controller answers what arrived.
    void pass()
    {
        main->IOTimer();
        kvtest::afterThePump();
        if (!peer)
            return;
        for (QByteArray t = peer->takenNow(); !t.isEmpty(); t = peer->takenNow()) {
            const QByteArray a = antwort ? antwort(t) : controller->answer(t);
            if (!a.isEmpty() && main->LinkPorts.controller().active())
                peer->sendInto(main->LinkPorts.controller(), a);
        }
    }
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            for (int p = 0; p < 10; ++p)
                pass();
            ticks->tick();
        }
    }

    // The far end goes away; the pump runs until it has found the line gone.
    void leitungWeg()
    {
        const QString port = line->devicePath();
        line->hangUp();
        for (int i = 0; i < 1000 && main->LinkPorts.controller().active(); ++i) {
            pass();
            QTest::qWait(1);
        }
        ASSERT_FALSE(main->LinkPorts.controller().active());
        gemeldet(port);
    }
    // The loss is the main window's: the choice stays, the commands that need the line go,
    // and the status bar says so.
    void gemeldet(const QString& port)
    {
        EXPECT_EQ(ComSteu, port);
        EXPECT_EQ(main->ComboBoxCOMSteu->currentText(), StringTools::getCOMDisplayString(port));
        EXPECT_TRUE(NoComSteu);
        EXPECT_TRUE(main->StatusBarPanels[2]->text().contains(port)) << main->StatusBarPanels[2]->text().toStdString();
        EXPECT_EQ(S_Sch, 0) << "no request is left running";
    }

    std::unique_ptr<kvtest::ManualTicks> ticks;
    std::unique_ptr<TProgramForms> forms;
    TFormHaupt* main = nullptr;
    StillClock host;
    QStringList ports;
    std::unique_ptr<kvtest::PseudoTerminal> line;
    std::unique_ptr<kvtest::ControllerPeer> peer;
    std::unique_ptr<kvtest::OnlineController> controller;
    // The controller's answers, when they are not the online controller's.
    std::function<QByteArray(const QByteArray&)> antwort;

private:
    AGD_TYP m_agd;
    int m_typ = 0;
    LinkHost* m_previousHost = nullptr;
    TRS232Port::Enumerator m_previousEnumerator;
};

QWidget* zeige(const QString& key)
{
    QWidget* w = EO::window(key);
    EXPECT_NE(w, nullptr) << key.toStdString();
    if (w)
        w->show();
    return w;
}

// The user opens the list with the mouse, moves to the entry with the arrow keys and takes it
// with Enter, as in a list that is not enabled none of this reaches it.
void waehle(QComboBox* list, const QString& text)
{
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    if (!view->isVisible())
        return;
    const int row = list->findText(text);
    ASSERT_GE(row, 0) << text.toStdString();
    for (int i = 0; i < list->count() && view->currentIndex().row() != row; ++i)
        QTest::keyClick(view, view->currentIndex().row() > row ? Qt::Key_Up : Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
}

template <typename T>
T* kind(QWidget* w, const char* name)
{
    T* c = w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A window's own send or read may meet the failure before the pump does: the line is lost
// all the same, and the window that waited goes with its own text.
TEST_F(LineLostTest, ALineAnotherReaderFoundGoneIsStillReportedAndKeepsItsPort)
{
    plane(ATypKSL48, 6);
    verbinde();
    zeige(EO::FAusgang);
    tick(2);
    const QString device = line->devicePath();
    line->hangUp();
    TRS232Port& port = main->LinkPorts.controller();
    for (int i = 0; i < 1000 && port.active(); ++i) {
        QTest::qWait(1);
        try {
            port.InputCount();
        } catch (const EComError&) {
        }
    }
    ASSERT_FALSE(port.active());
    ScriptedMessageBoxes boxes;
    boxes.expect(11632, MsgBoxAnswer::Ok);
    pass();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(FormAusgang, nullptr);
    gemeldet(device);
    pass();
    EXPECT_EQ(boxes.shown().size(), 1u) << "told once";
}

// The windows that wait for the controller through a request: a line that goes while they
// wait ends them as a controller that does not answer does, with their own text, not the
// transfer's; a window opened on the next line sends its telegram there.
TEST_F(LineLostTest, ARequestsWindowEndsWithItsOwnTextAndWorksOnTheNextLine)
{
    struct Fenster {
        const char* name;
        int typ;
        int version;
        // Opens the window and brings it to where the line goes; the second run is on the
        // new line.
        std::function<void(LineLostTest&, bool)> oeffne;
        int text;
        std::function<bool()> weg;
        // The telegram the window sends on the new line.
        int telegramm;
    };
    const Fenster fenster[] = {
        {"live status view", ATypKSL48, 6, [](LineLostTest& t, bool) {
             zeige(EO::FAusgang);
             t.tick(2);
         },
         11632, [] { return FormAusgang == nullptr; }, '5'},
        {"output test", ATypKSL48, 6, [](LineLostTest& t, bool neu) {
             // The key switch stands on "Takten": the lamps may be switched.
             t.controller->status[50] = 0x10;
             auto* w = dynamic_cast<TFormTestAusgang*>(zeige(EO::FTestAusgang));
             ASSERT_NE(w, nullptr);
             QPushButton* gelb = w->SpeedButtons[TFormTestAusgang::Gelb];
             t.tick(6);
             if (neu) {
                 EXPECT_FALSE(gelb->isChecked()) << "nothing is lit from before";
                 EXPECT_EQ(SB_TEST, 0);
                 return;
             }
             // Pressed with the right button it stays lit until released.
             const QPointF pos(gelb->width() / 2.0, gelb->height() / 2.0);
             QMouseEvent e(QEvent::MouseButtonPress, pos, gelb->mapToGlobal(pos), Qt::RightButton, Qt::RightButton,
                           Qt::NoModifier);
             QCoreApplication::sendEvent(gelb, &e);
             w->TimerButton1Timer();
             t.tick(2);
             ASSERT_TRUE(gelb->isChecked());
             ASSERT_EQ(SB_TEST, 2);
         },
         11634, [] { return !FormTestAusgang || !FormTestAusgang->isVisible(); }, '5'},
        {"monitoring switches", ATypVTRKabel, 3, [](LineLostTest& t, bool neu) {
             QWidget* w = zeige(EO::FUeberwachen);
             t.tick(4);
             // A command the controller never took is not reported done.
             if (!neu)
                 kind<QPushButton>(w, "ButtonStSpeicher")->click();
         },
         11636, [] { return FormUeberw == nullptr; }, '5'},
        {"power cards", ATypKSL48, 6, [](LineLostTest& t, bool neu) {
             t.controller->stumm = !neu;
             zeige(EO::FVersLeist);
             t.tick(2);
         },
         11635, [] { return FormVersLeist == nullptr; }, '6'},
        {"online green times", ATypKSL48, 7, [](LineLostTest& t, bool neu) {
             t.controller->stumm = !neu;
             zeige(EO::FOnlineAendernGruenzeiten);
             t.tick(2);
         },
         11638, [] { return !FormParaOnlineGruenzeiten || !FormParaOnlineGruenzeiten->isVisible(); }, 108},
        {"flash delete", ATypKSL48, 6, [](LineLostTest& t, bool neu) {
             t.controller->stumm = !neu;
             QWidget* w = zeige(EO::FTools);
             kind<QRadioButton>(w, "RadioButtonDaten")->click();
             ScriptedMessageBoxes boxes;
             boxes.expect(14000, MsgBoxAnswer::Ja);
             if (neu)
                 boxes.expect(14002, MsgBoxAnswer::Ok);
             kind<QPushButton>(w, "BitBtnClear")->click();
             t.tick(2);
             EXPECT_EQ(boxes.pending(), 0);
         },
         11641, [] { return FormTools == nullptr; }, 112},
    };
    for (const Fenster& f : fenster) {
        SCOPED_TRACE(f.name);
        plane(f.typ, f.version);
        verbinde();
        f.oeffne(*this, false);
        ASSERT_NE(S_Sch, 0) << "the window's request runs";
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(f.text, MsgBoxAnswer::Ok);
            leitungWeg();
            EXPECT_EQ(boxes.pending(), 0);
            EXPECT_EQ(boxes.shown().size(), 1u);
        }
        EXPECT_TRUE(f.weg());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tick(2);

        verbinde();
        f.oeffne(*this, true);
        EXPECT_FALSE(controller->of(f.telegramm).empty()) << "the window's telegram went out on the new line";
        EXPECT_FALSE(f.weg());
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != main && w->isVisible())
                w->hide();
        }
        S_Sch = 0;
        tick();
    }
}

// The flash delete waits for the user's choice with no request running: a line that ends
// then is shown in the window, and Löschen says there is no line before it asks anything.
TEST_F(LineLostTest, TheFlashDeleteTellsTheLineEndedBeforeItAsksAnything)
{
    plane(ATypKSL48, 6);
    verbinde();
    QWidget* w = zeige(EO::FTools);
    tick(2);
    auto* hinweis = kind<QLabel>(w, "LabelVerbindung");
    EXPECT_FALSE(hinweis->isVisible());
    {
        ScriptedMessageBoxes none;
        leitungWeg();
        tick(2);
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(hinweis->isVisible()) << "the window says its line has ended";
    EXPECT_EQ(hinweis->text(), QStringLiteral("Keine Verbindung zur Steuerung !"));
    kvtest::saveScreenshot(w, QStringLiteral("FormTools-ohne-Leitung"));

    kind<QRadioButton>(w, "RadioButtonDaten")->click();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11641, MsgBoxAnswer::Ok);
        kind<QPushButton>(w, "BitBtnClear")->click();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(boxes.shown().size(), 1u) << "no question before it";
    }
    EXPECT_EQ(S_Sch, 0) << "nothing was asked of the controller";

    verbinde();
    tick(2);
    EXPECT_FALSE(hinweis->isVisible()) << "a new line ends the notice";
    w->hide();
}

// The online parameter dialogs wait for the user between their read and their write: a line
// that ends then is shown in the dialog, and "Schreiben" and "Lesen" say there is no line
// before they ask anything, the typed values still in their fields.
TEST_F(LineLostTest, TheOnlineParameterDialogsTellTheLineEndedBeforeTheyAskAnything)
{
    const struct {
        const char* name;
        const QString* key;
        int satz;
        int laenge;
    } dialoge[] = {
        {"green times", &EO::FOnlineAendernGruenzeiten, 108, 70},
        {"green wave", &EO::FOnlineAendernGrueneWelle, 110, 170},
    };
    for (const auto& d : dialoge) {
        SCOPED_TRACE(d.name);
        plane(ATypKSL48, 7);
        verbinde();
        antwort = [this, &d](const QByteArray& t) -> QByteArray {
            if (kvtest::OnlineController::kindOf(t) == d.satz)
                return peer->record(uint8_t(d.satz), QByteArray(d.laenge, char(5)));
            return controller->answer(t);
        };
        auto* w = dynamic_cast<TParaOnlineFenster*>(zeige(*d.key));
        ASSERT_NE(w, nullptr);
        tick(3);
        // The values as the user reads them.
        kind<QPushButton>(w, "BitBtnLesen")->click();
        tick(3);
        ASSERT_EQ(S_Sch, 0) << "the read has ended";
        ASSERT_TRUE(w->BitBtnSchreiben->isEnabled());
        auto* hinweis = kind<QLabel>(w, "LabelVerbindung");
        EXPECT_FALSE(hinweis->isVisible());
        w->feld(1, 0)->setValue(3);
        {
            ScriptedMessageBoxes none;
            leitungWeg();
            tick(2);
        }
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(hinweis->isVisible()) << "the dialog says its line has ended";
        EXPECT_EQ(hinweis->text(), QStringLiteral("Keine Verbindung zur Steuerung !"));
        kvtest::saveScreenshot(w, QStringLiteral("%1-ohne-Leitung").arg(w->objectName()));
        for (const char* knopf : {"BitBtnSchreiben", "BitBtnLesen"}) {
            SCOPED_TRACE(knopf);
            ScriptedMessageBoxes boxes;
            boxes.expect(11638, MsgBoxAnswer::Ok);
            kind<QPushButton>(w, knopf)->click();
            tick(2);
            EXPECT_EQ(boxes.pending(), 0);
            EXPECT_EQ(boxes.shown().size(), 1u) << "no question before it";
            EXPECT_EQ(S_Sch, 0) << "nothing was asked of the controller";
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->feld(1, 0)->value(), 3) << "the typed value stays";
        }
        verbinde();
        tick(2);
        EXPECT_FALSE(hinweis->isVisible()) << "a new line ends the notice";
        w->hide();
        antwort = nullptr;
        tick();
    }
}

// The power-card list stays on screen once read: a line that ends then shows in its caption
// and its notice, and "Aktualisieren" says there is no line instead of closing the list.
TEST_F(LineLostTest, ThePowerCardListTellsTheLineEndedAndKeepsWhatItRead)
{
    plane(ATypKSL48, 6);
    verbinde();
    const QString titel = QStringLiteral("Leistungskarteninformation (%1)");
    QWidget* w = zeige(EO::FVersLeist);
    tick(3);
    ASSERT_EQ(S_Sch, 0) << "the cards are read";
    EXPECT_EQ(w->windowTitle(), titel.arg(line->devicePath()));
    auto* hinweis = kind<QLabel>(w, "LabelVerbindung");
    EXPECT_FALSE(hinweis->isVisible());
    {
        ScriptedMessageBoxes none;
        leitungWeg();
        tick(2);
    }
    ASSERT_TRUE(w->isVisible());
    const QString verloren = line->devicePath();
    EXPECT_EQ(w->windowTitle(), titel.arg(verloren)) << "the caption names the port the line waits for";
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_EQ(hinweis->text(), QStringLiteral("Keine Verbindung zur Steuerung !"));
    kvtest::saveScreenshot(w, QStringLiteral("FormVersLeist-ohne-Leitung"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11635, MsgBoxAnswer::Ok);
        kind<QPushButton>(w, "ButtonAkt")->click();
        tick(2);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(boxes.shown().size(), 1u);
    }
    EXPECT_EQ(S_Sch, 0);
    EXPECT_TRUE(w->isVisible());

    verbinde();
    tick(2);
    EXPECT_FALSE(hinweis->isVisible());
    EXPECT_EQ(w->windowTitle(), titel.arg(line->devicePath()));
    w->hide();
}

// "Störungsspeicher löschen" is reported done once the controller answered the poll that
// carried it; a controller that never answers it gets the window's no-connection text.
TEST_F(LineLostTest, TheFaultMemoryIsReportedClearedOnlyWhenTheControllerAnsweredTheCommand)
{
    for (const bool bestaetigt : {false, true}) {
        SCOPED_TRACE(bestaetigt ? "confirms" : "never confirms");
        plane(ATypVTRKabel, 3);
        verbinde();
        bool getragen = false;
        antwort = [this, &getragen, bestaetigt](const QByteArray& t) {
            // The poll '5' carries the command as a digit behind the test, step and cycle bytes.
            if (kvtest::OnlineController::kindOf(t) == '5' && t.size() > 8 && t[8] == '6') {
                getragen = true;
                if (!bestaetigt) {
                    controller->stumm = true;
                    host.stumm = true;
                }
            }
            return controller->answer(t);
        };
        QWidget* w = zeige(EO::FUeberwachen);
        ASSERT_EQ(S_Sch, 5200);
        tick(4);
        ScriptedMessageBoxes boxes;
        boxes.expect(bestaetigt ? 14105 : 11636, MsgBoxAnswer::Ok);
        kind<QPushButton>(w, "ButtonStSpeicher")->click();
        EXPECT_EQ(boxes.shown().size(), 0u) << "nothing is reported before the controller was asked";
        tick(4);
        EXPECT_TRUE(getragen);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(FormUeberw == nullptr, !bestaetigt);
        if (FormUeberw)
            FormUeberw->hide();
        antwort = nullptr;
        host.stumm = false;
        tick();
    }
}

// The two windows that talk to a CPU directly show its silence on their display, dark lamps
// and no "Ausgänge"; a new line takes the handshake up again from record 123.
TEST_F(LineLostTest, ACpuWindowShowsTheTimeOutScreenAndStartsAgainOnTheNextLine)
{
    struct Fenster {
        const char* name;
        const QString& key;
        int zeile2;
        // 500 ms ticks until the time-out screen at the latest.
        int bisAus;
        std::function<LCDDisplay&(QWidget*)> display;
        std::function<LifeTestAmpelGruppe*(QWidget*)> gruppe1;
        std::function<QPushButton*(QWidget*)> aus;
        const char* bild;
    };
    const Fenster fenster[] = {
        {"emergency control panel", EO::FNotSteuerung, 10903, 1,
         [](QWidget* w) -> LCDDisplay& { return static_cast<TFormNotsteuerung*>(w)->display(); },
         [](QWidget* w) { return static_cast<TFormNotsteuerung*>(w)->gruppe(0); },
         [](QWidget* w) { return static_cast<TFormNotsteuerung*>(w)->BitBtnAus; }, "FormNotsteuerungLineLost"},
        {"CPU simulation", EO::FLifeTest, 10603, 5,
         [](QWidget* w) -> LCDDisplay& { return static_cast<TFormLifeTest*>(w)->display(); },
         [](QWidget* w) { return static_cast<TFormLifeTest*>(w)->gruppe(0); },
         [](QWidget* w) { return static_cast<TFormLifeTest*>(w)->BitBtnAus; }, "FormLifeTestLineLost"},
    };
    kvtest::Record122 live;
    live.lampen[0] = 0x04; // group 1 green
    live.leds[0] = 0x10;
    live.text = QByteArray("PROGRAMM 1").leftJustified(160, ' ');
    std::vector<int> records;
    cpuAntwortet(live, records);
    for (const Fenster& f : fenster) {
        SCOPED_TRACE(f.name);
        plane(ATypKSL48, 9);
        verbinde();
        QWidget* w = zeige(f.key);
        ASSERT_NE(w, nullptr);
        tick(3);
        ASSERT_NE(f.gruppe1(w)->getLights(0), 0) << "the CPU's lamps are shown";
        ASSERT_TRUE(f.aus(w)->isEnabled());

        {
            ScriptedMessageBoxes none;
            leitungWeg();
            for (int i = 0; i < f.bisAus; ++i)
                ticks->tick();
        }
        EXPECT_EQ(QString::fromLatin1(kvtest::zeile(f.display(w), 1)).trimmed(), LoadStr(f.zeile2).trimmed());
        EXPECT_EQ(f.gruppe1(w)->getLights(0), 0) << "no lamp stays lit that the CPU no longer reports";
        EXPECT_FALSE(f.gruppe1(w)->getLEDSt());
        EXPECT_FALSE(f.aus(w)->isEnabled());
        EXPECT_TRUE(w->isVisible());
        kvtest::saveWindowScreenshot(w, QString::fromLatin1(f.bild));

        records.clear();
        verbinde();
        tick(3);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.front(), 123) << "the handshake starts again from record 123";
        EXPECT_NE(f.gruppe1(w)->getLights(0), 0) << "live again on the new line";
        EXPECT_TRUE(f.aus(w)->isEnabled());
        w->hide();
    }
    antwort = nullptr;
}

// The simulation's program choice waits for the CPU's record 123: a line that goes meanwhile
// ends the wait as a silent CPU does, with the choice's own text.
TEST_F(LineLostTest, TheSimulationChoiceEndsItsWaitWithItsTextAndAsksTheNextLine)
{
    plane(ATypKSL48, 9);
    verbinde();
    std::vector<int> records;
    antwort = [&records](const QByteArray& t) {
        if (t.size() >= 5)
            records.push_back(uint8_t(t[4]));
        return QByteArray();
    };
    QWidget* w = zeige(EO::FSimuWahl);
    ASSERT_NE(w, nullptr);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(13701, MsgBoxAnswer::Ok);
        leitungWeg();
        for (int i = 0; i < 8 && w->isVisible(); ++i)
            ticks->tick();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_FALSE(w->isVisible());

    verbinde();
    records.clear();
    zeige(EO::FSimuWahl);
    pass();
    EXPECT_EQ(records, std::vector<int>{123});
    w->hide();
    antwort = nullptr;
}

// The online signal-safety test runs into its time-out: the records are asked for once more,
// then the window closes with its text.
TEST_F(LineLostTest, TheSignalSafetyTestClosesWithItsTextAndReadsAgainOnTheNextLine)
{
    plane(ATypKSL48, 7);
    verbinde();
    std::vector<int> records;
    antwort = [this, &records](const QByteArray& t) -> QByteArray {
        if (t.size() < 5)
            return {};
        const uint8_t was = uint8_t(t[4]);
        records.push_back(was);
        switch (was) {
        case 130:
            return peer->record(130, kvtest::SisiBytes::record130(char(ATypKSL48 + 46), 3, 1, 0x3));
        case 131:
            return peer->record(131, kvtest::SisiBytes::record131());
        case 132:
            return peer->record(132, kvtest::SisiBytes::record132());
        case 133:
        case 134:
            return peer->record(was, QByteArray(144, 'a'));
        case 135:
            return peer->record(135, kvtest::SisiBytes::record135());
        case '4':
            return peer->record(2, kvtest::SisiBytes::pollAntwort(0x10));
        }
        return {};
    };
    auto* w = dynamic_cast<TFormESignalsicherungPruefen*>(zeige(EO::FSignalsicherungPruefen));
    ASSERT_NE(w, nullptr);
    const auto takt = [this, w] {
        for (int p = 0; p < 10; ++p)
            pass();
        w->TimerActivateIOTimer();
    };
    for (int i = 0; i < 12; ++i)
        takt();
    ASSERT_EQ(w->engine().m_ControlDataState, cdsRunning);

    {
        ScriptedMessageBoxes boxes;
        boxes.expect(7216, MsgBoxAnswer::Ok);
        leitungWeg();
        for (int i = 0; i < 12 && w->isVisible(); ++i)
            w->TimerActivateIOTimer();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_FALSE(w->isVisible());

    records.clear();
    verbinde();
    zeige(EO::FSignalsicherungPruefen);
    takt();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front(), 130);
    w->hide();
    antwort = nullptr;
}

// The receiver dialog owns the line while shown: a line that goes is the main window's to
// report, and a command given afterwards runs out with the dialog's own German message, never
// the port's English exception text.
TEST_F(LineLostTest, TheReceiverDialogSaysItsOwnTextAndSendsOnTheNextLine)
{
    plane(ATypKSL48, 6);
    verbinde();
    auto* w = dynamic_cast<TFormOEPNV*>(zeige(EO::MOEPNV));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(main->LinkPorts.controller().active());
    peer.reset(); // the receiver speaks text lines, not telegrams
    QAbstractButton* mode = kind<QAbstractButton>(w, "BtnMode");

    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11007, MsgBoxAnswer::Ok);
        leitungWeg();
        mode->click();
        EXPECT_EQ(boxes.shown().size(), 0u) << "the port's own text is for the log";
        for (int i = 0; i < 10 && boxes.pending() > 0; ++i)
            w->TimerTransferTimer();
        EXPECT_EQ(boxes.pending(), 0);
    }

    verbinde();
    peer.reset();
    mode->click();
    EXPECT_EQ(line->received(9), QByteArray("rblmode?\r"));
    line->send("RBL mode is 1\r\nOK\r\n");
    for (int i = 0; i < 200 && w->findChild<QComboBox*>(QStringLiteral("CBBetriebsart"))->currentText() != LoadStr(11015); ++i) {
        pass();
        QTest::qWait(1);
    }
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("CBBetriebsart"))->currentText(), LoadStr(11015));
    w->hide();
}

// A window whose line has ended stays open to say why, and no longer holds the port: the
// technician chooses the port of the adapter plugged in again in the main window's list, and
// the window works on the new line.
TEST_F(LineLostTest, AfterALossThePortIsChosenAgainWhileTheWindowThatLostItStaysOpen)
{
    std::vector<int> records;
    kvtest::Record122 live;
    live.text = QByteArray("PROGRAMM 1").leftJustified(160, ' ');
    struct Fenster {
        const char* name;
        const QString& key;
        bool cpu; // the window talks to a simulation CPU
        // 500 ms ticks until the window has shown that its line ended.
        int bisAus;
        // What the window does of its own on the new line; true when its telegram went out.
        std::function<bool(LineLostTest&, QWidget*, const std::vector<int>&)> arbeitet;
    };
    const auto handshake = [](LineLostTest& t, QWidget*, const std::vector<int>& r) {
        t.tick(3);
        return !r.empty() && r.front() == 123;
    };
    const Fenster fenster[] = {
        {"emergency control panel", EO::FNotSteuerung, true, 1, handshake},
        {"CPU simulation", EO::FLifeTest, true, 5, handshake},
        {"tools", EO::FTools, false, 0,
         [](LineLostTest& t, QWidget* w, const std::vector<int>&) {
             kind<QRadioButton>(w, "RadioButtonDaten")->click();
             ScriptedMessageBoxes boxes;
             boxes.expect(14000, MsgBoxAnswer::Ja);
             boxes.expect(14002, MsgBoxAnswer::Ok);
             kind<QPushButton>(w, "BitBtnClear")->click();
             t.tick(2);
             EXPECT_EQ(boxes.pending(), 0);
             return !t.controller->of(112).empty();
         }},
    };
    for (const Fenster& f : fenster) {
        SCOPED_TRACE(f.name);
        if (f.cpu)
            cpuAntwortet(live, records);
        else
            antwort = nullptr;
        plane(ATypKSL48, 9);
        // The enable states follow the tree of the planned type.
        main->AssembleTreeView();
        verbinde();
        QWidget* w = zeige(f.key);
        ASSERT_NE(w, nullptr);
        tick(3);
        EXPECT_FALSE(main->ComboBoxCOMSteu->isEnabled()) << "the open window holds the line";
        {
            ScriptedMessageBoxes none;
            leitungWeg();
            for (int i = 0; i < f.bisAus; ++i)
                ticks->tick();
        }
        ASSERT_TRUE(w->isVisible());

        neueLeitung();
        main->PortListCheck();
        EXPECT_TRUE(main->ComboBoxCOMSteu->isEnabled());
        waehle(main->ComboBoxCOMSteu, line->devicePath());
        EXPECT_EQ(ComSteu, line->devicePath());
        EXPECT_TRUE(main->LinkPorts.controller().active());
        EXPECT_TRUE(w->isVisible()) << "the window was not closed for it";
        EXPECT_FALSE(main->ComboBoxCOMSteu->isEnabled()) << "the window holds the new line";

        records.clear();
        EXPECT_TRUE(f.arbeitet(*this, w, records)) << "the window works on the new line";
        w->hide();
        S_Sch = 0;
        tick();
    }
    antwort = nullptr;
}

// A key of the emergency panel meets the line's failure before the pump does: the user reads
// in German that the line reported a fault, never the port's own words, and the loss is then
// the main window's as any other.
TEST_F(LineLostTest, ALineFaultInAWindowsOwnSendIsToldInGerman)
{
    plane(ATypKSL48, 9);
    verbinde();
    auto* w = dynamic_cast<TFormNotsteuerung*>(zeige(EO::FNotSteuerung));
    ASSERT_NE(w, nullptr);
    tick(2);
    const QString device = line->devicePath();
    TRS232Port& port = main->LinkPorts.controller();
    line->hangUp();
    for (int i = 0; i < 1000 && !port.failurePending(); ++i)
        QTest::qWait(1);
    ASSERT_TRUE(port.failurePending());
    ASSERT_TRUE(port.active()) << "no poll has met the failure yet";

    ScriptedMessageBoxes boxes;
    boxes.expectContaining(QStringLiteral("Die Leitung zur Steuerung hat einen Fehler gemeldet (Fehlercode "), MsgBoxAnswer::Ok);
    QWidget* start = w->tastatur()->getControl(QStringLiteral("ButtonStart"));
    QTest::mousePress(start, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(start, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(boxes.pending(), 0);
    ASSERT_EQ(boxes.shown().size(), 1u) << "told once, the release sends nothing on the closed line";
    const QRegularExpression german(QStringLiteral("^Die Leitung zur Steuerung hat einen Fehler gemeldet \\(Fehlercode "
                                                   "\\d+\\)\\.\\s+Die Verbindung zur Steuerung ist unterbrochen\\.$"));
    EXPECT_TRUE(german.match(boxes.shown()[0].text).hasMatch()) << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1004));
    pass();
    gemeldet(device);
    EXPECT_TRUE(w->isVisible());
    w->hide();
}

// The printout line goes while the capture records (the adapter pulled): the window says so
// with the port's name and keeps what it received; once the port is there again, reading
// goes on by itself, into the same recording.
TEST_F(LineLostTest, APrintoutLineThatGoesIsToldAndReadsOnWhenItsPortReturns)
{
    // The main window as the program shows it first: its tree decides the enable states.
    ports = {};
    main->ShowInitExecuted = true;
    main->FormShowInit();
    ASSERT_GT(main->TreeNodeCount(), 0);
    plane(ATypKSL48, 6);
    // The adapter comes back under the name it had: a link to the device end, pointed at the
    // new one when it returns.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString port = dir.filePath(QStringLiteral("kvdruck%1").arg(QCoreApplication::applicationPid()));
    auto drucker = std::make_unique<kvtest::PseudoTerminal>();
    ASSERT_TRUE(QFile::link(drucker->devicePath(), port));
    ports = {port};
    main->SetItemsCOM();
    main->ComboBoxCOMPrint->setCurrentIndex(main->ComboBoxCOMPrint->findText(port));
    main->ComboBoxCOMPrintChange();
    ASSERT_EQ(ComPrint, port);

    auto* capture = dynamic_cast<TFormDisplayPrint*>(zeige(EO::FDruckIst));
    ASSERT_NE(capture, nullptr);
    ASSERT_TRUE(main->LinkPorts.printout().active());
    const auto recorded = [capture] {
        QStringList texts;
        for (const IDisplayData* item : *capture->displayDataList())
            texts << item->originalLine();
        return texts;
    };
    const auto empfange = [&](int count) {
        for (int i = 0; i < 3000 && recorded().size() < count; ++i) {
            pass();
            QCoreApplication::sendPostedEvents(capture, 0);
            QTest::qWait(1);
        }
    };
    const auto bytes = [](const QStringList& texts) {
        QByteArray b;
        for (const QString& t : texts)
            b += t.toLatin1() + "\r\n";
        return b;
    };
    const auto phase = [](int second) { return QString::asprintf(" P1 %03d", second) + QStringLiteral("  R").repeated(24); };
    QStringList printout{QStringLiteral("        Seite 1"), QStringLiteral("        I Ist Phasenplan"),
                         QStringLiteral("Gruppe")};
    for (int i = 1; i <= 24; ++i)
        printout.last() += QString::asprintf(" %02d", i);
    for (int second = 1; printout.size() < 20; ++second)
        printout << phase(second);
    drucker->send(bytes(printout));
    empfange(20);
    ASSERT_EQ(recorded(), printout);
    auto* keineDaten = capture->findChild<QTimer*>(QStringLiteral("TimerNoData"));
    ASSERT_NE(keineDaten, nullptr);
    EXPECT_TRUE(keineDaten->isActive()) << "a running printout ends two seconds after its last line";
    main->SetECStatus();
    EXPECT_FALSE(main->ComboBoxCOMPrint->isEnabled()) << "the recording holds its port";

    // A line cut off by the loss is no line of the printout.
    drucker->send(phase(18).left(12).toLatin1());
    for (int i = 0; i < 1000 && capture->dataLine().isEmpty(); ++i) {
        pass();
        QTest::qWait(1);
    }
    ASSERT_FALSE(capture->dataLine().isEmpty());
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(QStringLiteral("Die Verbindung zum Mitschreiben über %1 ist unterbrochen.\r\n\r\n"
                                        "Die 20 Zeilen bis dahin bleiben erhalten.\r\nSobald die Schnittstelle wieder "
                                        "vorhanden ist, wird weiter mitgeschrieben.")
                             .arg(port),
                         MsgBoxAnswer::Ok);
        boxes.setInspector([](TMsgBox& box) { kvtest::saveWindowScreenshot(&box, QStringLiteral("FormDisplayPrintLineLost")); });
        drucker->hangUp();
        for (int i = 0; i < 2000 && boxes.shown().empty(); ++i) {
            pass();
            QTest::qWait(1);
        }
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_TRUE(capture->isVisible());
    EXPECT_EQ(recorded(), printout) << "what was received stays";
    EXPECT_FALSE(main->LinkPorts.printout().active());
    EXPECT_EQ(ComPrint, port) << "the choice stays for the line to go on";
    // The silence is the line's: the recording waits for it instead of ending by itself and
    // switching the controller's printing off, and the user may choose another port.
    EXPECT_FALSE(keineDaten->isActive()) << "the recording no longer waits for the line";
    EXPECT_FALSE(capture->captureEnded());
    EXPECT_TRUE(main->ComboBoxCOMPrint->isEnabled()) << "the port list stays greyed";
    EXPECT_TRUE(main->LabelDrucker->isEnabled());

    // The adapter is gone from the system's list, then back under its name.
    QFile::remove(port);
    ports = {};
    main->PortListCheck();
    drucker = std::make_unique<kvtest::PseudoTerminal>();
    ASSERT_TRUE(QFile::link(drucker->devicePath(), port));
    ports = {port};
    main->PortListCheck();
    ASSERT_TRUE(main->LinkPorts.printout().active()) << "the line opened again by itself";

    const QStringList more{phase(18), phase(19), phase(20)};
    drucker->send(bytes(more));
    empfange(23);
    EXPECT_EQ(recorded(), printout + more) << "reading goes on into the same recording";
    EXPECT_FALSE(capture->captureEnded());
    capture->displayDataList()->clear();
    capture->hide();
}

// The printout line pulled while another box is open: its box follows once that one is
// answered, and the status bar says that the line is gone until it is back.
TEST_F(LineLostTest, APrintoutLineLostWhileAnotherBoxIsOpenIsToldAfterIt)
{
    plane(ATypKSL48, 6);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString port = dir.filePath(QStringLiteral("kvdruck%1").arg(QCoreApplication::applicationPid()));
    auto drucker = std::make_unique<kvtest::PseudoTerminal>();
    ASSERT_TRUE(QFile::link(drucker->devicePath(), port));
    ports = {port};
    main->SetItemsCOM();
    main->ComboBoxCOMPrint->setCurrentIndex(main->ComboBoxCOMPrint->findText(port));
    main->ComboBoxCOMPrintChange();
    auto* capture = dynamic_cast<TFormDisplayPrint*>(zeige(EO::FDruckIst));
    ASSERT_NE(capture, nullptr);
    ASSERT_TRUE(main->LinkPorts.printout().active());

    ScriptedMessageBoxes boxes;
    boxes.expectText(QStringLiteral("Eine andere Meldung"), MsgBoxAnswer::Ok);
    boxes.expectContaining(QStringLiteral("Die Verbindung zum Mitschreiben über %1 ist unterbrochen.").arg(port),
                           MsgBoxAnswer::Ok);
    bool weg = false;
    boxes.setInspector([&](TMsgBox& box) {
        if (box.messageText() != QStringLiteral("Eine andere Meldung"))
            return;
        drucker->hangUp();
        for (int i = 0; i < 2000 && main->LinkPorts.printout().active(); ++i) {
            pass();
            QTest::qWait(1);
        }
        weg = !main->LinkPorts.printout().active();
    });
    TMsgBox::ShowMessageBox(QStringLiteral("Eine andere Meldung"), QStringLiteral("T"), MbOk);
    EXPECT_TRUE(weg) << "the line went while the first box was open";
    EXPECT_EQ(boxes.pending(), 0) << "its box followed";
    main->mS250Timer();
    EXPECT_EQ(main->StatusBarPanels[2]->text(), QStringLiteral(" Verbindung zum Mitschreiben unterbrochen (%1)").arg(port));

    QFile::remove(port);
    ports = {};
    main->PortListCheck();
    drucker = std::make_unique<kvtest::PseudoTerminal>();
    ASSERT_TRUE(QFile::link(drucker->devicePath(), port));
    ports = {port};
    main->PortListCheck();
    ASSERT_TRUE(main->LinkPorts.printout().active());
    main->mS250Timer();
    EXPECT_FALSE(main->StatusBarPanels[2]->text().contains(QStringLiteral("unterbrochen"))) << "the line is back";
    capture->hide();
}

// The lost-line box opens outside the pump: while it is open the pump goes on, so a printout
// line back on its port is read at once, not only after Ok.
TEST_F(LineLostTest, LinesKeepArrivingWhileTheLostLineBoxIsOpen)
{
    plane(ATypKSL48, 6);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString port = dir.filePath(QStringLiteral("kvdruck%1").arg(QCoreApplication::applicationPid()));
    auto drucker = std::make_unique<kvtest::PseudoTerminal>();
    ASSERT_TRUE(QFile::link(drucker->devicePath(), port));
    ports = {port};
    main->SetItemsCOM();
    main->ComboBoxCOMPrint->setCurrentIndex(main->ComboBoxCOMPrint->findText(port));
    main->ComboBoxCOMPrintChange();
    auto* capture = dynamic_cast<TFormDisplayPrint*>(zeige(EO::FDruckIst));
    ASSERT_NE(capture, nullptr);
    const auto zeilen = [capture] { return capture->displayDataList()->size(); };
    const auto zeile = [](int second) {
        return (QString::asprintf(" P1 %03d", second) + QStringLiteral("  R").repeated(24)).toLatin1() + "\r\n";
    };
    const QByteArray kopf = "        Seite 1\r\n        I Ist Phasenplan\r\nGruppe";
    QByteArray gruppen;
    for (int i = 1; i <= 24; ++i)
        gruppen += QString::asprintf(" %02d", i).toLatin1();
    drucker->send(kopf + gruppen + "\r\n" + zeile(1));
    // The program's own pump from here on.
    main->IO->start();
    for (int i = 0; i < 3000 && zeilen() < 4; ++i)
        QTest::qWait(1);
    ASSERT_EQ(zeilen(), 4);

    ScriptedMessageBoxes boxes;
    boxes.expectContaining(QStringLiteral("Die Verbindung zum Mitschreiben über %1 ist unterbrochen.").arg(port),
                           MsgBoxAnswer::Ok);
    qsizetype waehrendOffen = 0;
    boxes.setInspector([&](TMsgBox&) {
        QFile::remove(port);
        drucker = std::make_unique<kvtest::PseudoTerminal>();
        EXPECT_TRUE(QFile::link(drucker->devicePath(), port));
        main->PortListCheck();
        EXPECT_TRUE(main->LinkPorts.printout().active()) << "the line is back while the box is open";
        drucker->send(zeile(2) + zeile(3));
        for (int i = 0; i < 3000 && zeilen() < 6; ++i)
            QTest::qWait(1);
        waehrendOffen = zeilen();
    });
    drucker->hangUp();
    for (int i = 0; i < 3000 && boxes.shown().empty(); ++i)
        QTest::qWait(1);
    main->IO->stop();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(waehrendOffen, 6) << "the lines sent while the box was open were read";
    capture->displayDataList()->clear();
    capture->hide();
}

} // namespace

namespace {

// The box over the window it stands on, as the user sees the two.
void saveBoxOverWindow(TMsgBox& box, QWidget* window, const QString& name)
{
    QPixmap bild = window->grab();
    QPainter painter(&bild);
    painter.drawPixmap(box.frameGeometry().topLeft() - window->frameGeometry().topLeft(), box.grab());
    painter.end();
    QDir().mkpath(QStringLiteral(KV_SCREENSHOT_DIR));
    bild.save(QStringLiteral(KV_SCREENSHOT_DIR) + QStringLiteral("/") + name + QStringLiteral(".png"));
}

} // namespace

// The controller line goes while the live status view waits for it and a capture records
// the printout: the view's notice opens from the event loop once the pump's pass has
// returned, so the printout line goes on being read while the notice is open.
TEST_F(LineLostTest, TheOnlineWindowsNoticeLetsThePrintoutLineBeReadWhileItIsOpen)
{
    plane(ATypKSL48, 6);
    verbinde();
    zeige(EO::FAusgang);
    tick(2);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString port = dir.filePath(QStringLiteral("kvdruck%1").arg(QCoreApplication::applicationPid()));
    auto drucker = std::make_unique<kvtest::PseudoTerminal>();
    ASSERT_TRUE(QFile::link(drucker->devicePath(), port));
    ports = {line->devicePath(), port};
    main->SetItemsCOM();
    main->ComboBoxCOMPrint->setCurrentIndex(main->ComboBoxCOMPrint->findText(port));
    main->ComboBoxCOMPrintChange();
    auto* capture = dynamic_cast<TFormDisplayPrint*>(zeige(EO::FDruckIst));
    ASSERT_NE(capture, nullptr);
    const auto zeilen = [capture] { return capture->displayDataList()->size(); };
    const auto zeile = [](int second) {
        return (QString::asprintf(" P1 %03d", second) + QStringLiteral("  R").repeated(24)).toLatin1() + "\r\n";
    };
    QByteArray gruppen;
    for (int i = 1; i <= 24; ++i)
        gruppen += QString::asprintf(" %02d", i).toLatin1();
    drucker->send("        Seite 1\r\n        I Ist Phasenplan\r\nGruppe" + gruppen + "\r\n" + zeile(1));
    // The program's own pump from here on.
    main->IO->start();
    for (int i = 0; i < 3000 && zeilen() < 4; ++i)
        QTest::qWait(1);
    ASSERT_EQ(zeilen(), 4);

    ScriptedMessageBoxes boxes;
    boxes.expect(11632, MsgBoxAnswer::Ok);
    qsizetype waehrendOffen = 0;
    boxes.setInspector([&](TMsgBox& box) {
        EXPECT_EQ(box.windowTitle(), LoadStr(1004));
        EXPECT_EQ(box.flags(), MbIconError);
        saveBoxOverWindow(box, main, QStringLiteral("OnlineNoticeOverItsWindow"));
        drucker->send(zeile(2) + zeile(3));
        for (int i = 0; i < 3000 && zeilen() < 6; ++i)
            QTest::qWait(1);
        waehrendOffen = zeilen();
    });
    line->hangUp();
    for (int i = 0; i < 3000 && boxes.shown().empty(); ++i)
        QTest::qWait(1);
    main->IO->stop();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(FormAusgang, nullptr);
    EXPECT_EQ(waehrendOffen, 6) << "the printout lines sent while the notice was open were read";
    capture->displayDataList()->clear();
    capture->hide();
}

// Every online window the main window opens, the line ended while it waits for the user: it
// says so, in a box with its own no-line text or on its face, before it asks anything; what
// was typed stays in its fields. The windows the user code guards are opened as the main
// window opens them once the controller took the code.
TEST_F(LineLostTest, EveryOnlineWindowSaysItsLineEndedBeforeItAsksAnything)
{
    using H = TFormHaupt;
    struct Fenster {
        const char* name;
        // Opened through its tree entry, or through its key.
        int H::*knoten;
        const QString* key;
        int typ;
        int version;
        // What the user does before the line ends: reads, types; and whether it is still there.
        std::function<void(LineLostTest&, QWidget*)> tippe;
        std::function<bool(QWidget*)> getippt;
        // The user's action once the line has ended.
        const char* knopf;
        // For a window that shows the end on its face: whether it does, after the ticks it needs.
        std::function<bool(LineLostTest&, QWidget*)> sagt;
    };
    // The online parameters as the user reads them, then a value typed.
    const auto liest = [](LineLostTest& t, QWidget* w) {
        kind<QPushButton>(w, "BitBtnLesen")->click();
        for (int i = 0; i < 20 && S_Sch != 0; ++i)
            t.tick();
        ASSERT_EQ(S_Sch, 0) << "the values are read";
        ASSERT_TRUE(static_cast<TParaOnlineFenster*>(w)->BitBtnSchreiben->isEnabled());
        static_cast<TParaOnlineFenster*>(w)->feld(1, 0)->setValue(3);
    };
    const auto feld3 = [](QWidget* w) { return static_cast<TParaOnlineFenster*>(w)->feld(1, 0)->value() == 3; };
    const QTime zwoelf(12, 34, 56);
    const Fenster fenster[] = {
        {"emergency control panel", &H::iTNNotsteuerung, nullptr, ATypKSL48, 9, nullptr, nullptr, nullptr,
         [](LineLostTest& t, QWidget* w) {
             t.ticks->tick();
             auto* panel = static_cast<TFormNotsteuerung*>(w);
             return QString::fromLatin1(kvtest::zeile(panel->display(), 1)).trimmed() == LoadStr(10903).trimmed()
                    && !panel->BitBtnAus->isEnabled();
         }},
        {"send", &H::iTNDatensenden, nullptr, ATypKSL48, 9, nullptr, nullptr, nullptr, nullptr},
        {"read", &H::iTNDatenauslesen, nullptr, ATypKSL48, 9, nullptr, nullptr, nullptr, nullptr},
        {"send to a VTR", &H::iTNDatensenden, nullptr, ATypVTRKabel, 0, nullptr, nullptr, nullptr, nullptr},
        {"read from a VTR", &H::iTNDatenauslesen, nullptr, ATypVTRKabel, 0, nullptr, nullptr, nullptr, nullptr},
        {"online green times", nullptr, &EO::FOnlineAendernGruenzeiten, ATypKSL48, 7, liest, feld3,
         "BitBtnSchreiben", nullptr},
        {"online green wave", nullptr, &EO::FOnlineAendernGrueneWelle, ATypKSL48, 7, liest, feld3,
         "BitBtnSchreiben", nullptr},
        {"live status view", &H::iTNAusgänge, nullptr, ATypKSL48, 9, nullptr, nullptr, nullptr, nullptr},
        {"monitoring switches", nullptr, &EO::FUeberwachen, ATypVTRKabel, 3, nullptr, nullptr, nullptr, nullptr},
        {"controller clock", &H::iTNDatumUhrzeit, nullptr, ATypKSL48, 9,
         [zwoelf](LineLostTest&, QWidget* w) { kind<QTimeEdit>(w, "TimePicker")->setTime(zwoelf); },
         [zwoelf](QWidget* w) { return kind<QTimeEdit>(w, "TimePicker")->time() == zwoelf; }, "ButtonOK", nullptr},
        {"output test", &H::iTNAusgängetesten, nullptr, ATypKSL48, 9, nullptr, nullptr, nullptr, nullptr},
        {"power cards", &H::iTNLeistungskarten, nullptr, ATypKSL48, 9, nullptr, nullptr, "ButtonAkt", nullptr},
        {"flash delete", &H::iTNFlashLoeschen, nullptr, ATypKSL48, 9,
         [](LineLostTest&, QWidget* w) { kind<QRadioButton>(w, "RadioButtonDaten")->click(); },
         [](QWidget* w) { return kind<QRadioButton>(w, "RadioButtonDaten")->isChecked(); }, "BitBtnClear", nullptr},
        {"coupling switch-over", &H::iTNMasterSlave, nullptr, ATypKSL3900, 0, nullptr, nullptr, "ButtonOk", nullptr},
        {"CPU simulation choice", &H::iTNSimulation, nullptr, ATypKSL48, 9, nullptr, nullptr, nullptr, nullptr},
    };
    // The checks of the data set before a send are not what this is about.
    main->Pruefung().setPruefung([](TFehlerListe&) {});
    FSenden = 1;
    const auto keinLeitungsText = [](const QString& text) {
        return text.startsWith(QStringLiteral("Keine Verbindung zur")) || text.startsWith(QStringLiteral("Ampel 1 fehlt"));
    };
    int gezaehlt = 0;
    for (const Fenster& f : fenster) {
        SCOPED_TRACE(f.name);
        plane(f.typ, f.version);
        // The entries of the planned type, every group with its signal heads, the data set as
        // it was saved.
        main->AssembleTreeView();
        for (int g = 0; g < 24; ++g)
            VTR_KOEPFE[g] = 1;
        main->PutPufferAlles();
        verbinde();
        // The controller gives its online green times and green wave.
        antwort = [this](const QByteArray& t) -> QByteArray {
            const int satz = kvtest::OnlineController::kindOf(t);
            if (satz == 108 || satz == 110)
                return peer->record(uint8_t(satz), QByteArray(satz == 108 ? 70 : 170, char(5)));
            return controller->answer(t);
        };
        tick(2);
        std::set<QWidget*> offen;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                offen.insert(w);
        }
        QPointer<QWidget> w;
        if (f.key) {
            w = zeige(*f.key);
        } else {
            QTreeWidgetItem* n = main->TreeNode(main->*f.knoten);
            ASSERT_NE(n, nullptr) << "the main window offers it";
            main->TreeView->clearSelection();
            n->setSelected(true);
            main->TreeViewClick(main->TreeView);
            for (QWidget* t : QApplication::topLevelWidgets()) {
                if (t->isVisible() && !offen.count(t) && !qobject_cast<QMenu*>(t))
                    w = t;
            }
        }
        ASSERT_TRUE(w) << "the window opened";
        ++gezaehlt;
        tick(3);
        if (f.tippe)
            f.tippe(*this, w);
        ASSERT_TRUE(w && w->isVisible());
        {
            // However many boxes the line's end brings, each is a no-line text.
            std::vector<QString> texte;
            const auto vorher = TMsgBox::setPresenter([&texte](TMsgBox& box) {
                box.show();
                texte.push_back(box.messageText());
                if (QPushButton* ok = box.buttonFor(MsgBoxAnswer::Ok))
                    ok->click();
                else
                    box.close();
                return box.result();
            });
            leitungWeg();
            tick(2);
            TMsgBox::setPresenter(vorher);
            for (const QString& text : texte)
                EXPECT_TRUE(keinLeitungsText(text)) << text.toStdString();
            if (!w || !w->isVisible()) {
                EXPECT_EQ(texte.size(), 1u) << "a window that went said why";
            } else if (f.sagt) {
                EXPECT_TRUE(f.sagt(*this, w)) << "its face shows the line's end";
            } else {
                kvtest::saveScreenshot(w, QStringLiteral("%1-Leitung-beendet").arg(w->objectName()));
                bool hinweis = false;
                for (QLabel* l : w->findChildren<QLabel*>())
                    hinweis = hinweis || (l->isVisibleTo(w) && keinLeitungsText(l->text()));
                EXPECT_TRUE(hinweis) << "the window says its line has ended";
            }
        }
        if (w && w->isVisible() && f.knopf) {
            ScriptedMessageBoxes boxes;
            boxes.expectContaining(QStringLiteral("Keine Verbindung zur"), MsgBoxAnswer::Ok);
            kind<QAbstractButton>(w, f.knopf)->click();
            tick(2);
            EXPECT_EQ(boxes.pending(), 0);
            EXPECT_EQ(boxes.shown().size(), 1u) << "no question before it";
            EXPECT_EQ(S_Sch, 0) << "nothing was asked of the controller";
            ASSERT_TRUE(w && w->isVisible()) << "the window stays";
        }
        if (f.getippt && w) {
            EXPECT_TRUE(f.getippt(w)) << "what was typed stays";
        }
        antwort = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (t != main && t->isVisible())
                t->hide();
        }
        S_Sch = E_Sch = 0;
        tick();
    }
    EXPECT_EQ(gezaehlt, 15);
    main->Pruefung().setPruefung({});
    FSenden = 0;
}
