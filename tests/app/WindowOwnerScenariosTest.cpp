// The places where windows used to drop behind the main window, replayed one by one as a user
// meets them, under a window manager with the main window maximised: the switch programs a
// check opens with their duration questions, the plan editor's questions, the capture window
// after its line was lost. After each box the window that asked stands above the main window
// and is active. The program runs on a virtual display with a window manager and a panel
// (window-manager-test.sh).

#include "AppFixture.h"
#include "BoxWays.h"
#include "WindowStacking.h"
#include "support/CheckDataSets.h"
#include "support/ControllerPeer.h"
#include "support/OnlineController.h"
#include "support/PseudoTerminal.h"
#include "support/SafetyController.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/DataSetGate.h"
#include "app/HauptLifecycle.h"
#include "app/PrintDispatch.h"
#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/ModalRunner.h"
#include "link/LinkState.h"
#include "link/RS232Port.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/IntergreenQueries.h"
#include "text/StringTools.h"
#include "widgets/DrawGrid.h"
#include "online/OEPNV.h"
#include "printout/DisplayData.h"
#include "safety/ESignalsicherungPruefen.h"
#include "printout/FDisplayPrint.h"
#include "text/Texts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <QTreeWidget>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QPrinter>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <cstring>

namespace {

namespace EO = EditorOpeners;
using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

using kvtest::ueberHaupt;
using kvtest::wirdGerahmt;

// The user picks the line's port in the main window's list; the program finds that port alone
// until the finder given back is put back.
TRS232Port::Enumerator waehleLeitung(const kvtest::PseudoTerminal& leitung)
{
    TRS232Port::Enumerator vorher = TRS232Port::setEnumerator([&leitung] { return QStringList{leitung.devicePath()}; });
    FormHaupt->SetItemsCOM();
    FormHaupt->ComboBoxCOMSteu->setCurrentIndex(FormHaupt->ComboBoxCOMSteu->findText(leitung.devicePath()));
    FormHaupt->ComboBoxCOMSteuChange();
    return vorher;
}

// The program works on that line.
bool aufDerLeitung(const kvtest::PseudoTerminal& leitung)
{
    return ComSteu == leitung.devicePath() && FormHaupt->LinkPorts.controller().active() && !NoComSteu;
}

class WindowOwnerScenarios : public kvtest::MainWindowTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a window manager: run through window-manager-test.sh";
        MainWindowTest::SetUp();
        forms = showProgramWithFullSet();
        previousDialogs = ModalRunner::install([](QDialog&) { return 2; });
        FormHaupt->showMaximized();
        ASSERT_TRUE(kvtest::sobald([] { return FormHaupt->isMaximized() && kvtest::rahmenVon(FormHaupt); }));
        ASSERT_TRUE(kvtest::nachVorn(FormHaupt));
    }
    void TearDown() override
    {
        if (!forms)
            return;
        FormHaupt->mS250->stop();
        FormHaupt->IO->stop();
        ModalRunner::install(previousDialogs);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != FormHaupt && w->isVisible())
                w->hide();
        forms.reset();
        MainWindowTest::TearDown();
    }

    // Each box the script answers is really shown, framed and active first, and the window
    // it belongs to is noted.
    void boxenZeigen(ScriptedMessageBoxes& boxen)
    {
        boxen.setInspector([this](TMsgBox& box) {
            besitzer.push_back(box.parentWidget());
            EXPECT_TRUE(kvtest::wirdGezeigt(&box)) << "the box never showed";
            (void)kvtest::sobald([&box] { return QApplication::activeWindow() == &box; });
        });
    }

    // After its boxes the window is active and above the main window.
    static void vorneUndAktiv(QWidget* w, const char* wann)
    {
        EXPECT_TRUE(kvtest::sobald([w] { return QApplication::activeWindow() == w; }))
            << w->objectName().toStdString() << " not active " << wann << "; active: "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
        EXPECT_TRUE(kvtest::sobald([w] { return ueberHaupt(w); }))
            << w->objectName().toStdString() << " below the main window " << wann;
        // A click on the main window raises it; the window it owns stays above it once the
        // window manager has done the raise.
        if (kvtest::hauptfensterGeklickt())
            EXPECT_TRUE(ueberHaupt(w)) << w->objectName().toStdString() << " went below the raised main window " << wann;
        else
            ADD_FAILURE() << "the main window could not be raised " << wann;
        EXPECT_TRUE(kvtest::nachVorn(w));
    }

    // "Fensterliste" shows the window's entry.
    static bool inFensterliste(const QString& key)
    {
        IMainWindowServices* s = mainWindowServices();
        return s && s->windowEntryVisible(key);
    }

    std::unique_ptr<TProgramForms> forms;
    ModalRunner::Runner previousDialogs;
    std::vector<QPointer<QWidget>> besitzer;
};

// Programs 1 and 2 released, an intergreen between groups 1 and 2, and switch programs of the
// given kind without a duration yet, so that its editor asks for one when it shows.
void ohneDauer(EAP_TYP (&programme)[12])
{
    kvtest::sauberesPaar();
    for (EAP_TYP& p : programme)
        p.Dauer = 0;
}

// The switch-on editor opened from the tree: its program has no duration, so it asks whether
// the largest intergreen is to be its duration, and after "Nein" whether the standard value
// is. The user has gone back to the main window meanwhile; both boxes are still the
// editor's, and after them the editor is in front of the main window.
TEST_F(WindowOwnerScenarios, TheSwitchOnEditorStaysInFrontAfterItsTwoDurationQuestions)
{
    ohneDauer(EP_P);
    FormHaupt->SetData();
    ASSERT_NE(GetMaxZwi(0), 0);
    ScriptedMessageBoxes boxen;
    boxenZeigen(boxen);
    const QString frage1 = StringTools::substResourceString(3340, QStringLiteral("{TYP}"), LoadStr(3337) + u' ',
                                                            QStringLiteral("{PROG}"), QStringLiteral("1"));
    const QString frage2 = StringTools::substResourceString(3341, QStringLiteral("{TYP}"), LoadStr(3337) + u' ',
                                                            QStringLiteral("{PROG}"), QStringLiteral("1"));
    boxen.expectText(frage1, Nein).expectText(frage2, Nein);
    FormHaupt->Einschaltprog();
    QPointer<QWidget> editor = EO::existingWindow(EO::FEinProg);
    ASSERT_TRUE(editor && editor->isVisible());
    FormHaupt->activateWindow();
    ASSERT_TRUE(kvtest::sobald([&] { return boxen.pending() == 0; })) << "the duration questions never came";
    ASSERT_EQ(besitzer.size(), 2u);
    EXPECT_EQ(besitzer[0], editor) << "the first question belongs to the editor";
    EXPECT_EQ(besitzer[1], editor) << "the second question belongs to the editor";
    vorneUndAktiv(editor, "after the second duration question");
    kvtest::abgeglichen();
    if (QScreen* s = FormHaupt->screen())
        s->grabWindow(0).save(QStringLiteral(KV_SCREENSHOT_DIR "/Bildschirm_Einschaltprogramm_nach_Dauerfragen.png"));
}


// After an edit in "Zwischenzeiten" the main window's next check finds the green of group 1
// cut short where signal program 1 switches off (its switch-off program has no duration
// yet). It opens "Ausschaltprogramm" on that program and "Aktuelle Fehlerliste" beside it,
// and the editor asks twice for a duration. Both windows end above the main window, and the
// editor that asked is active.
TEST_F(WindowOwnerScenarios, AnIntergreenEditLeavesTheSwitchOffEditorAndTheErrorListAboveTheMainWindow)
{
    kvtest::sauberesPaar();
    PD[0].azp = 8; // three seconds into group 1's green
    ZWI[0][1][0] = ZWI[0][0][1] = 2;
    AD.ZwiBer = 0; // the matrix is typed in, not calculated
    FormHaupt->SetData();
    FormHaupt->FZwischenClick();
    QPointer<QWidget> matrix = EO::existingWindow(EO::FZwischen);
    ASSERT_TRUE(matrix && matrix->isVisible());
    ASSERT_TRUE(wirdGerahmt(matrix));
    auto* grid = matrix->findChild<TDrawGrid*>(QStringLiteral("Grid"));
    ASSERT_NE(grid, nullptr);
    grid->setCurrentCell(2, 1);
    QTest::keyClicks(grid, QStringLiteral("8"));
    ScriptedMessageBoxes boxen;
    boxenZeigen(boxen);
    boxen.expectContaining(QStringLiteral("Verriegelungsmatrix Programm 1"), Ja);
    QTest::mouseClick(matrix->findChild<QPushButton*>(QStringLiteral("ButtonOk")), Qt::LeftButton);
    ASSERT_EQ(boxen.pending(), 0);
    ASSERT_FALSE(matrix->isVisible());
    ASSERT_EQ(ZWI[0][1][0], 8);

    const QString typ = LoadStr(3338) + u' ';
    boxen.expectText(StringTools::substResourceString(3340, QStringLiteral("{TYP}"), typ, QStringLiteral("{PROG}"),
                                                      QStringLiteral("1")),
                     Nein)
        .expectText(StringTools::substResourceString(3341, QStringLiteral("{TYP}"), typ, QStringLiteral("{PROG}"),
                                                     QStringLiteral("1")),
                    Nein);
    besitzer.clear();
    // The main window's own tick runs the check, as it does while the user works.
    FormHaupt->mS250->start();
    QPointer<QWidget> editor;
    QPointer<QWidget> liste;
    const bool geoeffnet = kvtest::sobald(
        [&] {
            editor = EO::existingWindow(EO::FAus1Prog);
            liste = EO::existingWindow(EO::FFehlerHinweise);
            return editor && editor->isVisible() && liste && liste->isVisible();
        });
    FormHaupt->mS250->stop();
    ASSERT_TRUE(geoeffnet) << "the check did not open the switch-off editor and the error list";
    ASSERT_TRUE(wirdGerahmt(editor) && wirdGerahmt(liste));

    ASSERT_TRUE(kvtest::sobald([&] { return boxen.pending() == 0; })) << "the duration questions never came";
    ASSERT_EQ(besitzer.size(), 2u);
    EXPECT_EQ(besitzer[0], editor) << "the first duration question belongs to the editor";
    EXPECT_EQ(besitzer[1], editor) << "the second duration question belongs to the editor";
    vorneUndAktiv(editor, "after the duration questions");
    EXPECT_TRUE(kvtest::sobald([&] { return ueberHaupt(liste); })) << "the error list is below the main window";
    EXPECT_TRUE(inFensterliste(EO::FAus1Prog));
    EXPECT_TRUE(inFensterliste(EO::FFehlerHinweise));
    kvtest::abgeglichen();
    if (QScreen* s = FormHaupt->screen())
        s->grabWindow(0).save(QStringLiteral(KV_SCREENSHOT_DIR "/Bildschirm_Ausschaltprogramm_nach_Zwischenzeit.png"));
}


// The plan editor's own questions, asked by a click on its "Löschen" and by the keyboard: each
// box belongs to the editor, and answered, the editor is in front of the main window.
TEST_F(WindowOwnerScenarios, ThePlanEditorStaysInFrontAfterItsQuestions)
{
    FormHaupt->Signalzeiten();
    QPointer<QWidget> plan = EO::existingWindow(EO::FPhasenplan);
    ASSERT_TRUE(plan && plan->isVisible());
    ASSERT_TRUE(wirdGerahmt(plan));
    ASSERT_TRUE(kvtest::wirdAktiv(plan));
    auto* loeschen = plan->findChild<QPushButton*>(QStringLiteral("ButtonClear"));
    ASSERT_NE(loeschen, nullptr);
    ScriptedMessageBoxes boxen;
    boxenZeigen(boxen);
    boxen.expectContaining(QStringLiteral("löschen"), Nein);
    QTest::mouseClick(loeschen, Qt::LeftButton);
    EXPECT_EQ(boxen.pending(), 0);
    vorneUndAktiv(plan, "after the question of its button");
    boxen.expectContaining(QStringLiteral("löschen"), Nein);
    loeschen->setFocus();
    QTest::keyClick(loeschen, Qt::Key_Space);
    EXPECT_EQ(boxen.pending(), 0);
    vorneUndAktiv(plan, "after the question of its key");
    // "Datei" → "Entwurf löschen" with the mouse: the menu is a window of its own.
    auto* leiste = plan->findChild<QMenuBar*>();
    ASSERT_NE(leiste, nullptr);
    QMenu* datei = plan->findChild<QMenu*>(QStringLiteral("MDatei"));
    QAction* entwurf = plan->findChild<QAction*>(QStringLiteral("MEntwurfLoeschen"));
    ASSERT_TRUE(datei && entwurf);
    boxen.expectContaining(QStringLiteral("löschen"), Nein);
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->actionGeometry(datei->menuAction()).center());
    ASSERT_TRUE(kvtest::wirdGezeigt(datei));
    QTest::mouseClick(datei, Qt::LeftButton, {}, datei->actionGeometry(entwurf).center());
    EXPECT_TRUE(kvtest::sobald([&] { return boxen.pending() == 0; }));
    vorneUndAktiv(plan, "after the question of its menu");
    ASSERT_EQ(besitzer.size(), 3u);
    for (const QPointer<QWidget>& b : besitzer)
        EXPECT_EQ(b, plan) << (b ? b->objectName().toStdString() : "nobody");
    EXPECT_TRUE(inFensterliste(EO::FPhasenplan));
}

// The capture window receives the printout on a real line; the line goes away. The notice
// that the line was lost, queued by the main window's pump, belongs to the capture window:
// answered, the capture is in front of the main window with its lines.
TEST_F(WindowOwnerScenarios, TheCaptureStaysInFrontAfterTheNoticeOfTheLostLine)
{
    kvtest::PseudoTerminal leitung;
    ASSERT_TRUE(leitung.ok());
    FormHaupt->FDruckIstClick();
    QPointer<QWidget> capture = EO::existingWindow(EO::FDruckIst);
    ASSERT_TRUE(capture && capture->isVisible());
    ASSERT_TRUE(wirdGerahmt(capture));
    FormHaupt->LinkPorts.printout().setDeviceName(leitung.devicePath());
    FormHaupt->LinkPorts.printout().Open();
    ASSERT_TRUE(FormHaupt->LinkPorts.printout().active());
    FormHaupt->IO->start();
    QByteArray zeilen = "        Seite 1\r\n        I Ist Phasenplan\r\nGruppe 01 02 03 04\r\n";
    for (int i = 1; i <= 40; ++i)
        zeilen += QString::asprintf(" P1 %03d  R  R  G  G\r\n", i).toLatin1();
    leitung.send(zeilen);
    auto* druck = static_cast<TFormDisplayPrint*>(capture.data());
    ASSERT_TRUE(kvtest::sobald([&] { return druck->displayDataList() && druck->displayDataList()->size() > 30; }))
        << "the capture received nothing";
    const qsizetype erhalten = druck->displayDataList()->size();
    // The user works in the main window meanwhile.
    ASSERT_TRUE(kvtest::hauptfensterGeklickt());
    ScriptedMessageBoxes boxen;
    boxenZeigen(boxen);
    boxen.expectContaining(QStringLiteral("Zeilen bis dahin bleiben erhalten"), Ok);
    leitung.hangUp();
    EXPECT_TRUE(kvtest::sobald([&] { return boxen.pending() == 0; })) << "no notice of the lost line";
    FormHaupt->IO->stop();
    ASSERT_EQ(besitzer.size(), 1u);
    EXPECT_EQ(besitzer[0], capture) << "the notice belongs to "
                                    << (besitzer[0] ? besitzer[0]->objectName().toStdString() : "nobody");
    vorneUndAktiv(capture, "after the notice of the lost line");
    EXPECT_EQ(druck->displayDataList()->size(), erhalten);
    EXPECT_TRUE(inFensterliste(EO::FDruckIst));
}


// The windows the online menus and buttons of the main window open, with a controller of
// each family on the line answering as a connected one does: for each window that opens, a
// box asked from its own timer, as a queued notice and after a modal dialog belongs to it,
// and answered, the window is active, above the main window and stays above it when the main
// window is raised; "Fensterliste" names it.
class OnlineOwnerSweep : public WindowOwnerScenarios, public ::testing::WithParamInterface<int> {};

TEST_P(OnlineOwnerSweep, EveryOnlineWindowStaysAboveTheMainWindowAfterItsBoxes)
{
    const int typ = GetParam();
    AGD.ATyp = typ;
    AGD.KSLVersion = uint8_t(typ == ATypVTRKabel ? 3 : 40);
    FormHaupt->SetData();
    PS_START = 0;
    UstNum = Ist_VTR() ? 1 : 2;
    STEU_TYP = int8_t(typ);
    kvtest::PseudoTerminal leitung;
    ASSERT_TRUE(leitung.ok());
    kvtest::ControllerPeer peer(leitung, uint8_t(UstNum), 0);
    kvtest::OnlineController steuerung(peer);
    steuerung.status[53] = uint8_t(46 + typ);
    steuerung.typCode = uint8_t(46 + typ);
    kvtest::SafetyController sicherung(peer, uint8_t(46 + typ));
    struct Ports {
        TRS232Port::Enumerator vorher;
        ~Ports() { TRS232Port::setEnumerator(vorher); }
    } ports{waehleLeitung(leitung)};
    ASSERT_TRUE(aufDerLeitung(leitung));
    // The controller answers whatever the program sends, as it comes, the reads of the
    // windows that change its values and the safety test's included.
    QSocketNotifier horcher(leitung.peerDescriptor(), QSocketNotifier::Read);
    QObject::connect(&horcher, &QSocketNotifier::activated, [&] {
        for (QByteArray t = peer.takenNow(); !t.isEmpty(); t = peer.takenNow())
            if (const QByteArray a = sicherung.answer(t); !a.isEmpty())
                peer.send(a);
            else if (const QByteArray b = steuerung.answer(t); !b.isEmpty())
                peer.send(b);
    });
    // How often the controller was asked for a record.
    const auto gelesen = [&](int record) -> size_t {
        if (record >= 130 && record <= 135)
            return size_t(std::count(sicherung.angefragt.cbegin(), sicherung.angefragt.cend(), record));
        return record < 0 ? 0 : steuerung.of(record).size();
    };
    FormHaupt->IO->start();

    QPointer<QWidget> besitzerDerBox;
    bool pruefen = false;
    QStringList beimOeffnen;
    // The answers below use this test's own state: the earlier ones are back before it ends.
    const kvtest::BoxenZeigen antworten(pruefen, besitzerDerBox,
                                        [&beimOeffnen](TMsgBox& box) { beimOeffnen << box.messageText().left(60); });
    const auto sichtbar = kvtest::fensterlisteSichtbar;
    const auto& wege = kvtest::boxWege();
    using H = TFormHaupt;
    // What a window reads of the controller as it opens, when it reads a record, and the
    // button the read enables, where the window does not name the controller's program.
    const struct {
        const char* eintrag;
        void (H::*oeffnen)();
        int liest = -1;
        const char* freigegeben = nullptr;
    } eintraege[] = {
        {"Notsteuerung", &H::FNotSteuerungClick, 123},
        {"DU", &H::FDUClick},
        {"Test Ausgang", &H::FTestAusgangClick},
        {"Signalsicherung prüfen", &H::FSignalsicherungPruefenClick, 132},
        {"Signalsicherung auswerten", &H::FSignalsicherungPruefenAuswertenClick},
        {"Versorgungsleistung", &H::FVersLeistClick},
        {"Tools", &H::FToolsClick},
        {"Kopplung", &H::FMasterClick, 106, "ButtonOk"},
        {"Ausgänge", &H::FAusgangClick},
        {"Grünzeiten online", &H::FOnlineAendernGruenzeitenClick, 108},
        {"Grüne Welle online", &H::FOnlineAendernGrueneWelleClick, 110},
        {"Simulation", &H::FSimuWahlClick, 123, "ButtonOK"},
        {"Life-Test", &H::FLifeTestClick, 123},
        {"Simulationsuhr", &H::FSimuUhrClick},
        {"Mitschreiben", &H::FDruckIstClick},
        {"Druckdaten", &H::FDisplayPrintClick},
        {"Mitschrift auswerten", &H::FDruckIstAuswertenClick},
        {"ÖPNV", &H::SpeedButtonOEPNVClick},
        {"Programmübertragung", &H::FProgUeberClick},
        {"Überwachung", &H::FUeberwachenClick},
    };
    // The windows that work on the controller's line hold it while open: the safety test,
    // which needs the line to itself, waits for them (where the tree offers it).
    const QSet<QString> haltenDieLeitung{
        QStringLiteral("Notsteuerung"), QStringLiteral("DU"), QStringLiteral("Test Ausgang"),
        QStringLiteral("Signalsicherung prüfen"), QStringLiteral("Versorgungsleistung"), QStringLiteral("Tools"),
        QStringLiteral("Kopplung"), QStringLiteral("Ausgänge"), QStringLiteral("Simulation"),
        QStringLiteral("Life-Test"), QStringLiteral("ÖPNV"), QStringLiteral("Programmübertragung"),
        QStringLiteral("Überwachung")};
    // Until what an opening set going has come: a call queued behind everything it queued has
    // run, and a round of that brought no new box and no new window.
    const auto beruhigt = [&] {
        for (int runde = 0; runde < 50; ++runde) {
            const qsizetype boxenVorher = beimOeffnen.size();
            const qsizetype fensterVorher = QApplication::topLevelWidgets().size();
            bool angekommen = false;
            QMetaObject::invokeMethod(qApp, [&angekommen] { angekommen = true; }, Qt::QueuedConnection);
            if (!kvtest::sobald([&] { return angekommen; }))
                return false;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !qobject_cast<TMsgBox*>(w) && !qobject_cast<QMenu*>(w)
                    && !kvtest::wirdGezeigt(w))
                    return false;
            if (beimOeffnen.size() == boxenVorher && QApplication::topLevelWidgets().size() == fensterVorher)
                return true;
        }
        return false;
    };
    int gefegt = 0;
    QStringList fehler;
    QStringList nichtGeoeffnet;
    QStringList schlossSich;
    for (const auto& e : eintraege) {
        QSet<QWidget*> vorher;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                vorher.insert(w);
        const QSet<QAction*> eintraegeVorher = sichtbar();
        const size_t gelesenVorher = gelesen(e.liest);
        (FormHaupt->*e.oeffnen)();
        if (!beruhigt())
            fehler << QString::fromUtf8(e.eintrag) + QStringLiteral(": what its opening set going never came to rest");
        QList<QPointer<QWidget>> neu;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !vorher.contains(w) && !qobject_cast<TMsgBox*>(w) && !qobject_cast<QMenu*>(w))
                neu << w;
        if (neu.isEmpty())
            nichtGeoeffnet << QString::fromUtf8(e.eintrag);
        for (const QPointer<QWidget>& w : neu) {
            if (!w || !w->isVisible())
                continue;
            const QString name = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.eintrag), w->objectName());
            ++gefegt;
            if (!wirdGerahmt(w)) {
                fehler << name + QStringLiteral(": never framed");
                continue;
            }
            if (sichtbar().subtract(eintraegeVorher).isEmpty())
                fehler << name + QStringLiteral(": not named in Fensterliste");
            if (haltenDieLeitung.contains(QString::fromUtf8(e.eintrag))) {
                const QTreeWidgetItem* pruefen = FormHaupt->TreeNode(FormHaupt->iTNSignalsicherungPruefen);
                if (pruefen && !pruefen->isDisabled())
                    fehler << name + QStringLiteral(": works on the controller's line, yet the safety test's Prüfen stays usable");
            }
            // The read went out, came back and was taken: the window names the controller's
            // program or offers what the read allows.
            const auto genommen = [&] {
                if (gelesen(e.liest) <= gelesenVorher)
                    return false;
                if (e.freigegeben) {
                    auto* knopf = w->findChild<QPushButton*>(QLatin1String(e.freigegeben));
                    return knopf && knopf->isEnabled();
                }
                return w->windowTitle().contains(QLatin1String(e.liest >= 130 ? kvtest::SisiBytes::kProgrammName
                                                                              : steuerung.programmName.constData()));
            };
            const auto zu = [&w] { return !w || !w->isVisible(); };
            if (e.liest >= 0 && !kvtest::sobald([&] { return zu() || genommen(); }))
                fehler << name + QStringLiteral(": its read of record %1 ").arg(e.liest)
                              + (gelesen(e.liest) > gelesenVorher ? QStringLiteral("went out but nothing came back that the window took")
                                                                               : QStringLiteral("never went out"));
            if (zu()) {
                schlossSich << name;
                continue;
            }
            for (const auto& weg : wege) {
                if (!w || !w->isVisible())
                    break;
                (void)kvtest::hauptfensterGeklickt();
                besitzerDerBox = nullptr;
                pruefen = true;
                weg.fragen(w);
                const bool gefragt = kvtest::sobald([&] { return !besitzerDerBox.isNull(); });
                pruefen = false;
                // A window that ends its work closes itself; what it asked then has no window.
                if (!w || !w->isVisible()) {
                    schlossSich << name;
                    break;
                }
                if (!gefragt || besitzerDerBox != w) {
                    fehler << name + QStringLiteral(": a box ") + QLatin1String(weg.wie) + QStringLiteral(" belonged to ")
                                  + (besitzerDerBox ? besitzerDerBox->objectName() : QStringLiteral("nobody"));
                    continue;
                }
                // A window that closes itself meanwhile ends the waits; it is told below.
                const bool aktiv = kvtest::sobald([&] { return zu() || QApplication::activeWindow() == w; });
                const bool oben = kvtest::sobald([&] { return zu() || ueberHaupt(w); });
                if (!w || !w->isVisible()) {
                    schlossSich << name;
                    break;
                }
                if (!aktiv)
                    fehler << name + QStringLiteral(": not active after a box ") + QLatin1String(weg.wie) + QStringLiteral("; active: ")
                                  + (QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QStringLiteral("none"));
                if (!oben)
                    fehler << name + QStringLiteral(": below the main window after a box ") + QLatin1String(weg.wie);
            }
            if (!w || !w->isVisible())
                continue;
            if (kvtest::hauptfensterGeklickt() && !ueberHaupt(w))
                fehler << name + QStringLiteral(": went below the raised main window");
        }
        for (const QPointer<QWidget>& w : neu) {
            if (w && w->isVisible())
                w->close();
            if (w && w->isVisible())
                w->hide();
        }
        FormHaupt->setEnabled(true);
    }
    FormHaupt->IO->stop();
    // Notices an entry queued are told while this test still answers them.
    EXPECT_TRUE(beruhigt()) << "notices of the entries were still coming";
    std::cout << "online windows swept under the window manager for type " << typ << ": " << gefegt
              << "; entries that opened no window: " << nichtGeoeffnet.join(QStringLiteral(", ")).toStdString()
              << "; boxes while opening: " << beimOeffnen.size() << " (" << beimOeffnen.join(QStringLiteral(" / ")).toStdString() << ")"
              << "; closed themselves meanwhile: " << schlossSich.join(QStringLiteral(", ")).toStdString() << std::endl;
    // Every entry opens one window, on the line the user picked.
    EXPECT_EQ(gefegt, 20);
    EXPECT_TRUE(nichtGeoeffnet.isEmpty()) << nichtGeoeffnet.join(QStringLiteral(", ")).toStdString();
    // The controller answers every read, so no window ends its work meanwhile, however slow
    // the machine.
    EXPECT_TRUE(schlossSich.isEmpty()) << schlossSich.join(QStringLiteral(", ")).toStdString() << " closed themselves";
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << "\n" << fehler.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Typ, OnlineOwnerSweep, ::testing::Values(ATypKSL24, ATypKSL48, ATypVTRKabel),
                         [](const ::testing::TestParamInfo<int>& info) { return "Typ" + std::to_string(info.param); });


// The program's end with a connected controller and a window holding work not yet saved.
// The receiver configuration with a changed location, by "Beenden" and by the main window's
// close box: its question comes; "Abbrechen" keeps the program and the change, "Ja" with the
// save dialog cancelled keeps them too, "Ja" and a file chosen saves and ends, "Nein" ends
// without saving.
class WithAController : public WindowOwnerScenarios {
protected:
    void SetUp() override
    {
        WindowOwnerScenarios::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        previousTerminator = HauptLifecycle::setTerminator([this] { ++ended; });
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 40;
        FormHaupt->SetData();
        PS_START = 0;
        UstNum = 2;
        STEU_TYP = int8_t(ATypKSL48);
        ASSERT_TRUE(leitung.ok());
        peer = std::make_unique<kvtest::ControllerPeer>(leitung, uint8_t(UstNum), 0);
        steuerung = std::make_unique<kvtest::OnlineController>(*peer);
        steuerung->status[53] = steuerung->typCode = uint8_t(46 + ATypKSL48);
        sicherung = std::make_unique<kvtest::SafetyController>(*peer, uint8_t(46 + ATypKSL48));
        previousEnumerator = waehleLeitung(leitung);
        portGewaehlt = true;
        ASSERT_TRUE(aufDerLeitung(leitung));
        horcher = std::make_unique<QSocketNotifier>(leitung.peerDescriptor(), QSocketNotifier::Read);
        QObject::connect(horcher.get(), &QSocketNotifier::activated, [this] {
            for (QByteArray t = peer->takenNow(); !t.isEmpty(); t = peer->takenNow())
                if (const QByteArray a = sicherung->answer(t); !a.isEmpty())
                    peer->send(a);
                else if (const QByteArray b = steuerung->answer(t); !b.isEmpty())
                    peer->send(b);
        });
        FormHaupt->IO->start();
        ASSERT_TRUE(ordner.isValid());
    }
    void TearDown() override
    {
        if (forms)
            HauptLifecycle::setTerminator(previousTerminator);
        Ende = false;
        horcher.reset();
        if (portGewaehlt)
            TRS232Port::setEnumerator(previousEnumerator);
        WindowOwnerScenarios::TearDown();
    }

    // The configuration window, open with the location typed anew.
    TFormOEPNV* geaendert()
    {
        FormHaupt->SpeedButtonOEPNVClick();
        auto* empfaenger = dynamic_cast<TFormOEPNV*>(EO::existingWindow(EO::MOEPNV));
        if (!empfaenger || !empfaenger->isVisible())
            return nullptr;
        empfaenger->EditStandort->selectAll();
        QTest::keyClicks(empfaenger->EditStandort, QStringLiteral("Marktplatz"));
        return empfaenger;
    }
    // The file dialog of that name is answered by choosing the file.
    static void waehlt(kvtest::ScriptedDialogs& dialoge, const char* name, const QString& datei)
    {
        dialoge.expect(QLatin1String(name), [datei](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(datei);
            d.accept();
        });
    }
    // A click on a node of the tree where the user makes it, its branch opened first.
    static void klicke(int TFormHaupt::*knoten)
    {
        QTreeWidgetItem* n = FormHaupt->TreeNode(FormHaupt->*knoten);
        ASSERT_NE(n, nullptr) << "node not in the tree";
        for (QTreeWidgetItem* p = n->parent(); p; p = p->parent())
            p->setExpanded(true);
        FormHaupt->TreeView->scrollToItem(n);
        QTest::mouseClick(FormHaupt->TreeView->viewport(), Qt::LeftButton, {},
                          FormHaupt->TreeView->visualItemRect(n).center());
    }
    static bool knotenFrei(int TFormHaupt::*knoten)
    {
        const QTreeWidgetItem* n = FormHaupt->TreeNode(FormHaupt->*knoten);
        return n && !n->isDisabled();
    }
    // The safety test opened by "Prüfen", with the installation read from the controller.
    TFormESignalsicherungPruefen* testLaeuft()
    {
        klicke(&TFormHaupt::iTNSignalsicherungPruefen);
        auto* test = dynamic_cast<TFormESignalsicherungPruefen*>(EO::existingWindow(EO::FSignalsicherungPruefen));
        if (!test || !test->isVisible() || !wirdGerahmt(test))
            return nullptr;
        if (!kvtest::sobald([test] { return test->engine().m_ControlDataState == cdsRunning; }))
            return nullptr;
        return test;
    }

    bool beenden(bool schliessfeld)
    {
        const int vorher = ended;
        if (schliessfeld)
            FormHaupt->close();
        else
            FormHaupt->MBeendenClick();
        return ended > vorher;
    }

    kvtest::PseudoTerminal leitung;
    std::unique_ptr<kvtest::ControllerPeer> peer;
    std::unique_ptr<kvtest::OnlineController> steuerung;
    std::unique_ptr<kvtest::SafetyController> sicherung;
    std::unique_ptr<QSocketNotifier> horcher;
    HauptLifecycle::Terminator previousTerminator;
    TRS232Port::Enumerator previousEnumerator;
    bool portGewaehlt = false;
    QTemporaryDir ordner;
    int ended = 0;
};

TEST_F(WithAController, TheEndAsksTheChangedReceiverConfigurationAndAbbrechenOrACancelledSaveKeepsIt)
{
    TFormOEPNV* empfaenger = geaendert();
    ASSERT_NE(empfaenger, nullptr);
    for (const bool schliessfeld : {false, true}) {
        SCOPED_TRACE(schliessfeld ? "close box" : "Beenden");
        ScriptedMessageBoxes boxen;
        boxen.expect(11033, Abbrechen);
        EXPECT_FALSE(beenden(schliessfeld)) << "the program ended with the configuration unsaved";
        EXPECT_EQ(boxen.pending(), 0) << "no question";
        EXPECT_TRUE(FormHaupt->isVisible() && empfaenger->isVisible());
        EXPECT_EQ(empfaenger->EditStandort->text(), QStringLiteral("Marktplatz"));
    }
    {
        ScriptedMessageBoxes boxen;
        boxen.expect(11033, Ja);
        kvtest::ScriptedDialogs dialoge;
        dialoge.expect(QStringLiteral("SaveDialog"), [](QDialog& d) { d.reject(); });
        EXPECT_FALSE(beenden(false)) << "the save was cancelled, yet the program ended";
        EXPECT_EQ(dialoge.pending(), 0);
        EXPECT_TRUE(empfaenger->isVisible());
        EXPECT_EQ(empfaenger->EditStandort->text(), QStringLiteral("Marktplatz"));
    }
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("empfaenger.kvo"));
    ScriptedMessageBoxes boxen;
    boxen.expect(11033, Ja);
    kvtest::ScriptedDialogs dialoge;
    waehlt(dialoge, "SaveDialog", datei);
    EXPECT_TRUE(beenden(false));
    EXPECT_GT(QFileInfo(datei).size(), 0) << "the configuration was not written";
}

TEST_F(WithAController, NeinToTheReceiversQuestionEndsTheProgramWithoutSaving)
{
    ASSERT_NE(geaendert(), nullptr);
    ScriptedMessageBoxes boxen;
    boxen.expect(11033, Nein);
    EXPECT_TRUE(beenden(true));
    EXPECT_EQ(boxen.pending(), 0);
}


// The end with three editors open and the data set changed, "Ja" to saving it. Whatever the
// save shows on the way — the notice of what is missing and "Fehlende Daten" with an editor
// opened from it, or "Aktuelle Fehlerliste", the save dialog and the overprogramming
// question — each list and box is owned by one of the program's windows, and every editor
// keeps the main window as its owner and stays above it while the list or box is up and
// after it closed.
TEST_F(WithAController, EveryListAndBoxOfTheSaveAtTheEndKeepsTheEditorsAboveTheMainWindow)
{
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("ende.kvd"));
    struct Einstellungen {
        int fSpeichern = FSpeichern;
        int abfrage = AbfrageUeberProg;
        ~Einstellungen()
        {
            FSpeichern = fSpeichern;
            AbfrageUeberProg = abfrage;
        }
    } zurueck;
    const struct {
        const char* weg;
        std::function<void()> vorbereiten;
        bool fehlt; // "Fehlende Daten" comes, not the check
    } wege[] = {
        {"with data missing",
         [] {
             FSpeichern = 0;
             for (auto& g : SigGrpStamm)
                 std::memset(g.Bezeichnung, ' ', sizeof g.Bezeichnung);
         },
         true},
        {"with a finding of the check",
         [] {
             FSpeichern = 1;
             AbfrageUeberProg = 1;
             PD[0].azp = 8; // three seconds into group 1's green
             ZWI[0][1][0] = ZWI[0][0][1] = 8;
         },
         false},
    };
    for (const auto& w : wege) {
        SCOPED_TRACE(w.weg);
        kvtest::sauberesPaar();
        FormHaupt->SetData();
        FormHaupt->PutPufferAlles();
        w.vorbereiten();
        if (!w.fehlt) {
            FormHaupt->Pruefung().Pruefen();
            ASSERT_TRUE(FormHaupt->Pruefung().Liste().WasDa()) << "the check finds nothing";
        }
        EO::open(EO::FGrMax);
        FormHaupt->FZwischenClick();
        EO::open(EO::FGrnVer);
        std::vector<QPointer<QWidget>> editoren{EO::existingWindow(EO::FGrMax), EO::existingWindow(EO::FZwischen),
                                                EO::existingWindow(EO::FGrnVer)};
        for (const QPointer<QWidget>& e : editoren) {
            ASSERT_TRUE(e && e->isVisible());
            ASSERT_TRUE(wirdGerahmt(e));
        }
        const QString haupt = QString::number(FormHaupt->winId());
        QStringList gesehen;
        // Every editor is owned by the main window in the window system and stands above it.
        const auto editorenOben = [&](const QString& wann) {
            ASSERT_TRUE(kvtest::abgeglichen()) << "the window manager does not answer " << wann.toStdString();
            for (const QPointer<QWidget>& e : editoren) {
                ASSERT_TRUE(e && e->isVisible()) << wann.toStdString();
                EXPECT_EQ(kvtest::besitzerVon(e), haupt)
                    << e->objectName().toStdString() << " lost its owner " << wann.toStdString();
                EXPECT_TRUE(ueberHaupt(e)) << e->objectName().toStdString() << " below the main window "
                                           << wann.toStdString();
            }
        };
        // The list or box is framed, owned by a window of the program's, and the editors
        // stay above the main window.
        const auto oben = [&](QWidget* fenster, const QString& was) {
            gesehen << was;
            EXPECT_TRUE(wirdGerahmt(fenster)) << was.toStdString() << " not shown";
            editorenOben(QStringLiteral("while ") + was + QStringLiteral(" is up"));
            const QString besitzer = kvtest::besitzerVon(fenster);
            bool vomProgramm = besitzer == haupt;
            for (const QPointer<QWidget>& e : editoren)
                vomProgramm = vomProgramm || (e && besitzer == QString::number(e->winId()));
            EXPECT_TRUE(vomProgramm) << was.toStdString() << " has no owner of the program's";
        };
        ScriptedMessageBoxes boxen;
        boxen.setInspector([&](TMsgBox& box) { oben(&box, QStringLiteral("the box ") + box.messageText().left(30)); });
        boxen.expect(11733, Ja);
        if (w.fehlt)
            boxen.expectText(FormHaupt->GetFortInfo(), Ok);
        // The lists run as exec() runs them, modal as they are made or to the whole program.
        QPointer<QWidget> ausDerListe;
        const std::map<QString, std::function<void(QDialog&)>> antworten{
            {QStringLiteral("FormFortgeschritten"),
             [&](QDialog& d) {
                 // An editor opened from the list is usable beside it, and above the main window.
                 QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("ButtonBearbeiten")), Qt::LeftButton);
                 ausDerListe = EO::existingWindow(EO::FStamm);
                 ASSERT_TRUE(ausDerListe && ausDerListe->isVisible()) << "Bearbeiten opened nothing";
                 EXPECT_TRUE(wirdGerahmt(ausDerListe));
                 EXPECT_TRUE(kvtest::abgeglichen());
                 EXPECT_EQ(kvtest::besitzerVon(ausDerListe), haupt) << "the editor opened from the list has no owner";
                 EXPECT_TRUE(ueberHaupt(ausDerListe)) << "the editor opened from the list is below the main window";
                 editorenOben(QStringLiteral("with an editor opened from the list"));
                 if (QScreen* bild = FormHaupt->screen())
                     bild->grabWindow(0).save(QStringLiteral(KV_SCREENSHOT_DIR "/Bildschirm_Fehlende_Daten_beim_Beenden.png"));
                 ausDerListe->close();
                 d.reject();
             }},
            {QStringLiteral("FormFehlerliste"),
             [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("ButtonOk")), Qt::LeftButton); }},
            {QStringLiteral("SaveDialogDaten"),
             [&](QDialog& d) {
                 auto& wahl = static_cast<QFileDialog&>(d);
                 // The folder first, then the name typed into it, as a user does.
                 wahl.setDirectory(QFileInfo(datei).path());
                 auto* name = wahl.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                 ASSERT_NE(name, nullptr);
                 name->setText(QFileInfo(datei).fileName());
                 QTest::keyClick(name, Qt::Key_Return);
                 EXPECT_EQ(wahl.selectedFiles().value(0).toStdString(), datei.toStdString());
             }},
        };
        const ModalRunner::Runner vorher = ModalRunner::install([&](QDialog& d) {
            const Qt::WindowModality modal = d.windowModality();
            if (modal == Qt::NonModal)
                d.setWindowModality(Qt::ApplicationModal);
            d.setResult(0);
            d.show();
            oben(&d, d.objectName());
            const auto a = antworten.find(d.objectName());
            if (a != antworten.end())
                a->second(d);
            else
                d.reject(); // the overprogramming question and whatever else asks: left as it is
            EXPECT_FALSE(d.isVisible()) << d.objectName().toStdString() << " still open after its answer";
            d.setWindowModality(modal);
            editorenOben(QStringLiteral("after ") + d.objectName());
            return d.result();
        });
        const bool beendet = beenden(false);
        ModalRunner::install(vorher);
        EXPECT_EQ(boxen.pending(), 0);
        EXPECT_EQ(beendet, !w.fehlt);
        const QStringList erwartet = w.fehlt ? QStringList{QStringLiteral("the box ") + LoadStr(11733).left(30),
                                                           QStringLiteral("the box ") + FormHaupt->GetFortInfo().left(30),
                                                           QStringLiteral("FormFortgeschritten")}
                                             : QStringList{QStringLiteral("the box ") + LoadStr(11733).left(30),
                                                           QStringLiteral("FormFehlerliste"),
                                                           QStringLiteral("SaveDialogDaten"), QStringLiteral("FormProgUeber")};
        EXPECT_EQ(gesehen.join(u'|').toStdString(), erwartet.join(u'|').toStdString());
        if (!w.fehlt) {
            EXPECT_GT(QFileInfo(datei).size(), 0) << "the data set was not written";
        }
        for (const QPointer<QWidget>& e : editoren)
            if (e)
                e->hide();
        Ende = false;
        Verlassen = false;
    }
}


// The signal-safety test with results not yet saved asks its own question at the end;
// "Abbrechen" keeps the program and the results, "Nein" ends it.
TEST_F(WithAController, TheEndAsksTheSafetyTestForItsUnsavedResults)
{
    FormHaupt->FSignalsicherungPruefenClick();
    auto* test = dynamic_cast<TFormESignalsicherungPruefen*>(EO::existingWindow(EO::FSignalsicherungPruefen));
    ASSERT_TRUE(test && test->isVisible());
    test->engine().auswertungDataVector.Modified = true;
    {
        ScriptedMessageBoxes boxen;
        boxen.expect(7263, Abbrechen);
        EXPECT_FALSE(beenden(false)) << "the program ended with the results unsaved";
        EXPECT_EQ(boxen.pending(), 0) << "no question";
        EXPECT_TRUE(test->isVisible());
        EXPECT_TRUE(test->auswertung().Modified);
    }
    ScriptedMessageBoxes boxen;
    boxen.expect(7263, Nein);
    EXPECT_TRUE(beenden(true));
    EXPECT_EQ(boxen.pending(), 0);
}


// The receiver configuration printed to a PDF file by a click on its print button, then a
// question of its own: after each it is active and above the main window, "Fensterliste"
// names it, and the main window's "Prüfen" stays usable beside it.
TEST_F(WithAController, TheReceiverStaysInFrontAfterAPrintAndABoxAndLeavesPruefenUsable)
{
    QTemporaryDir pdfOrdner;
    ASSERT_TRUE(pdfOrdner.isValid());
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = QDir(pdfOrdner.path()).filePath(QStringLiteral("Empfaenger.pdf"));
    drucker.setOutputFileName(pdf);
    FormHaupt->Druck().setPrinter(&drucker);
    const int auswahl = Druckerauswahl;
    Druckerauswahl = 0;
    FormHaupt->SpeedButtonOEPNVClick();
    QPointer<QWidget> empfaenger = EO::existingWindow(EO::MOEPNV);
    ASSERT_TRUE(empfaenger && empfaenger->isVisible());
    ASSERT_TRUE(wirdGerahmt(empfaenger));
    ASSERT_TRUE(kvtest::wirdAktiv(empfaenger));
    EXPECT_TRUE(inFensterliste(EO::MOEPNV));
    auto* drucken = empfaenger->findChild<QToolButton*>(QStringLiteral("BtnDrucken"));
    ASSERT_NE(drucken, nullptr);
    QTest::mouseClick(drucken, Qt::LeftButton);
    EXPECT_TRUE(kvtest::sobald([&] { return QFileInfo(pdf).size() > 0; })) << "nothing printed";
    vorneUndAktiv(empfaenger, "after its printout");
    // A question of the window's own: the typed location changed, the window asks on closing.
    auto* standort = empfaenger->findChild<QLineEdit*>(QStringLiteral("EditStandort"));
    ASSERT_NE(standort, nullptr);
    QTest::keyClicks(standort, QStringLiteral("Nord"));
    ScriptedMessageBoxes boxen;
    boxenZeigen(boxen);
    boxen.expect(11033, Abbrechen);
    QTest::keyClick(empfaenger, Qt::Key_F4, Qt::AltModifier);
    if (boxen.pending() != 0)
        empfaenger->close();
    EXPECT_EQ(boxen.pending(), 0);
    ASSERT_TRUE(empfaenger->isVisible());
    ASSERT_EQ(besitzer.size(), 1u);
    EXPECT_EQ(besitzer[0], empfaenger);
    vorneUndAktiv(empfaenger, "after its question");
    EXPECT_TRUE(FormHaupt->isEnabled()) << "the receiver blocks the main window";
    Druckerauswahl = auswahl;
    FormHaupt->Druck().setPrinter(nullptr);
}

// The signal-safety test as a technician runs it against the controller: "Prüfen" opens the
// test window, which reads the installation; a status check of red A gives a result line.
// Closing with the result unsaved asks, and "Abbrechen" keeps the window; "Protokoll speichern"
// writes the protocol through its save dialog. After each the test window is active, above the
// main window and stays there when the main window is raised, and "Fensterliste" names it.
// Then, the test still open and running, "Auswerten" opens the evaluation, which loads that
// protocol, prints it to a PDF file and asks its own question (saving over the protocol it came
// from): after each the evaluation window stands in front the same way, and the test window
// stays above the main window.
TEST_F(WithAController, TheSafetyTestAndItsEvaluationStayInFrontAfterAPrintAndABox)
{
    QPointer<TFormESignalsicherungPruefen> test = testLaeuft();
    ASSERT_TRUE(test) << "the test window did not read the installation";
    ASSERT_TRUE(kvtest::wirdAktiv(test));
    EXPECT_TRUE(inFensterliste(EO::FSignalsicherungPruefen));
    auto* wahl = test->findChild<QComboBox*>(QStringLiteral("ComboBoxTestWahl"));
    ASSERT_NE(wahl, nullptr);
    // The choice opens once the controller reports its key switch on test.
    ASSERT_TRUE(kvtest::sobald([wahl] { return wahl->isEnabled(); })) << "the choice stays closed";
    // "Statusüberwachung", chosen by keys as from the list.
    wahl->setFocus();
    while (wahl->currentIndex() < 2)
        QTest::keyClick(wahl, Qt::Key_Down);
    ASSERT_EQ(wahl->currentIndex(), 2);
    auto* rotA = test->findChild<QCheckBox*>(QStringLiteral("SCheckBoxRotA"));
    ASSERT_TRUE(kvtest::sobald([rotA] { return rotA->isEnabled() && rotA->isVisible(); }));
    QTest::mouseClick(rotA, Qt::LeftButton, {}, QPoint(8, rotA->height() / 2));
    ASSERT_TRUE(kvtest::sobald([&] { return test && !test->auswertung().empty(); }))
        << "the run gave no result; test requests answered: " << sicherung->testAnfragen;
    const QString zeile = test->auswertung().front().Pruefung;
    EXPECT_TRUE(zeile.contains(QStringLiteral("Statusüberwachung Rot A"))) << zeile.toStdString();

    {
        ScriptedMessageBoxes boxen;
        boxenZeigen(boxen);
        boxen.expect(7263, Abbrechen);
        QTest::mouseClick(test->findChild<QPushButton*>(QStringLiteral("BtnClose")), Qt::LeftButton);
        EXPECT_EQ(boxen.pending(), 0) << "no question for the unsaved result";
        ASSERT_TRUE(test && test->isVisible()) << "Abbrechen closed the test";
        ASSERT_EQ(besitzer.size(), 1u);
        EXPECT_EQ(besitzer[0], test.data()) << "the question belongs to "
                                            << (besitzer[0] ? besitzer[0]->objectName().toStdString() : "nobody");
        vorneUndAktiv(test, "after its close question");
        EXPECT_TRUE(inFensterliste(EO::FSignalsicherungPruefen));
        besitzer.clear();
    }
    // The check ticked off ends the test; the protocol can be saved then.
    if (rotA->isChecked())
        QTest::mouseClick(rotA, Qt::LeftButton, {}, QPoint(8, rotA->height() / 2));
    // The autotest of red A's status, started, and the user back at the main window while it
    // runs: the message of its end comes from the test's timer and belongs to the test window.
    {
        while (wahl->currentIndex() < 4)
            QTest::keyClick(wahl, Qt::Key_Down);
        ASSERT_EQ(wahl->currentIndex(), 4);
        const auto setze = [&](const char* name, bool an) {
            auto* b = test->findChild<QCheckBox*>(QLatin1String(name));
            ASSERT_NE(b, nullptr) << name;
            ASSERT_TRUE(kvtest::sobald([b] { return b->isEnabled() && b->isVisible(); })) << name;
            if (b->isChecked() != an)
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
            EXPECT_EQ(b->isChecked(), an) << name;
        };
        setze("ACheckBoxGruenGruenVerriegelung", false);
        setze("ACheckBoxLampenDefekt", false);
        setze("ACheckBoxStatus", true);
        for (const char* farbe : {"ACheckBoxStatusRotB", "ACheckBoxStatusGelb", "ACheckBoxStatusGruen"})
            setze(farbe, false);
        setze("ACheckBoxStatusRotA", true);
        auto* start = test->findChild<QToolButton*>(QStringLiteral("ABtnStart"));
        ASSERT_TRUE(kvtest::sobald([start] { return start->isEnabled(); })) << "the autotest cannot start";
        const size_t vorher = test->auswertung().size();
        ScriptedMessageBoxes boxen;
        boxenZeigen(boxen);
        boxen.expectContaining(LoadStr(7253), Ok);
        QTest::mouseClick(start, Qt::LeftButton);
        FormHaupt->activateWindow();
        EXPECT_TRUE(kvtest::sobald([&] { return boxen.pending() == 0; })) << "the autotest did not end";
        ASSERT_TRUE(test && test->isVisible());
        EXPECT_GT(test->auswertung().size(), vorher) << "the autotest wrote no line";
        ASSERT_EQ(besitzer.size(), 1u);
        EXPECT_EQ(besitzer[0], test.data()) << "the autotest's message belongs to "
                                            << (besitzer[0] ? besitzer[0]->objectName().toStdString() : "nobody");
        vorneUndAktiv(test, "after the autotest's message");
        besitzer.clear();
        if (QScreen* bild = FormHaupt->screen())
            bild->grabWindow(0).save(QStringLiteral(KV_SCREENSHOT_DIR "/Bildschirm_Signalsicherung_nach_Autotest.png"));
    }
    auto* speichern = test->findChild<QToolButton*>(QStringLiteral("BtnProtokollSpeichern"));
    ASSERT_TRUE(kvtest::sobald([speichern] { return speichern->isEnabled(); })) << "the protocol cannot be saved";
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("lauf.kvs"));
    {
        kvtest::ScriptedDialogs dialoge;
        waehlt(dialoge, "SaveDialog", datei);
        QTest::mouseClick(speichern, Qt::LeftButton);
        EXPECT_EQ(dialoge.pending(), 0);
        ASSERT_GT(QFileInfo(datei).size(), 0) << "the protocol was not written";
        vorneUndAktiv(test, "after its save dialog");
    }
    // The test stays open and running beside the evaluation, as the main window allows.
    ASSERT_TRUE(kvtest::sobald([] { return FormHaupt->isEnabled(); }));
    ASSERT_TRUE(kvtest::hauptfensterGeklickt());

    const QString pdf = QDir(ordner.path()).filePath(QStringLiteral("Auswertung.pdf"));
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(pdf);
    FormHaupt->Druck().setPrinter(&drucker);
    const int auswahl = Druckerauswahl;
    Druckerauswahl = 0;

    klicke(&TFormHaupt::iTNSignalsicherungAuswerten);
    QPointer<QWidget> auswertung = EO::existingWindow(EO::FSignalsicherungPruefenAuswerten);
    ASSERT_TRUE(auswertung && auswertung->isVisible());
    ASSERT_TRUE(wirdGerahmt(auswertung));
    ASSERT_TRUE(kvtest::wirdAktiv(auswertung));
    const auto vorn = [&](const char* wann) {
        vorneUndAktiv(auswertung, wann);
        EXPECT_TRUE(inFensterliste(EO::FSignalsicherungPruefenAuswerten)) << wann;
        // The main window was raised over both: the test is still above it, and listed.
        ASSERT_TRUE(test && test->isVisible()) << "the test closed " << wann;
        ASSERT_TRUE(kvtest::abgeglichen());
        EXPECT_TRUE(ueberHaupt(test)) << "the test went below the main window " << wann;
        EXPECT_TRUE(inFensterliste(EO::FSignalsicherungPruefen)) << wann;
    };
    {
        kvtest::ScriptedDialogs dialoge;
        waehlt(dialoge, "OpenDialog", datei);
        QTest::mouseClick(auswertung->findChild<QToolButton*>(QStringLiteral("BtnLaden")), Qt::LeftButton);
        EXPECT_EQ(dialoge.pending(), 0);
    }
    auto* tabelle = auswertung->findChild<QTableView*>();
    ASSERT_NE(tabelle, nullptr);
    bool geladen = false;
    for (int r = 0; r < tabelle->model()->rowCount() && !geladen; ++r)
        for (int c = 0; c < tabelle->model()->columnCount() && !geladen; ++c)
            geladen = tabelle->model()->index(r, c).data().toString() == zeile;
    EXPECT_TRUE(geladen) << "the run's line is not in the evaluation";
    QTest::mouseClick(auswertung->findChild<QToolButton*>(QStringLiteral("BtnDrucken")), Qt::LeftButton);
    // The printout is written under a name of its own beside the printer's file.
    const auto gedruckt = [&] {
        for (const QFileInfo& f : QDir(ordner.path()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            if (f.size() > 0)
                return true;
        return false;
    };
    EXPECT_TRUE(kvtest::sobald(gedruckt)) << "nothing printed";
    vorn("after the printout");

    ScriptedMessageBoxes boxen;
    boxenZeigen(boxen);
    boxen.expect(7302, Ok);
    kvtest::ScriptedDialogs dialoge;
    waehlt(dialoge, "SaveDialog", datei);
    QTest::mouseClick(auswertung->findChild<QToolButton*>(QStringLiteral("BtnSpeichern")), Qt::LeftButton);
    EXPECT_EQ(dialoge.pending(), 0);
    EXPECT_EQ(boxen.pending(), 0) << "no question";
    ASSERT_EQ(besitzer.size(), 1u);
    EXPECT_EQ(besitzer[0], auswertung) << "the box belongs to "
                                       << (besitzer[0] ? besitzer[0]->objectName().toStdString() : "nobody");
    vorn("after its question");
    if (QScreen* bild = FormHaupt->screen())
        bild->grabWindow(0).save(QStringLiteral(KV_SCREENSHOT_DIR "/Bildschirm_Auswertung_nach_Frage.png"));
    Druckerauswahl = auswahl;
    FormHaupt->Druck().setPrinter(nullptr);
    // Saved, the test closes without a question.
    QTest::mouseClick(test->findChild<QPushButton*>(QStringLiteral("BtnClose")), Qt::LeftButton);
    EXPECT_TRUE(kvtest::sobald([&] { return !test || !test->isVisible(); }));
}

// The receiver configuration works on the controller port, so while it is open the safety
// test's "Prüfen" waits for it, greyed. Out of sight — the main window raised over it, or
// minimised — the user still finds it: it stays above the main window, and "Fensterliste"
// names it and brings it back in front. Closed, it frees "Prüfen", which opens the test; the
// test reads the controller and stands in front.
TEST_F(WithAController, AReceiverOutOfSightHoldsPruefenUntilItIsClosedAndCanBeFound)
{
    const struct {
        const char* wie;
        std::function<void(QWidget*)> wegtun;
    } faelle[] = {
        {"behind the main window", [](QWidget*) { FormHaupt->raise(); }},
        {"minimised", [](QWidget* w) { w->showMinimized(); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wie);
        FormHaupt->SpeedButtonOEPNVClick();
        QPointer<QWidget> empfaenger = EO::existingWindow(EO::MOEPNV);
        ASSERT_TRUE(empfaenger && empfaenger->isVisible());
        ASSERT_TRUE(wirdGerahmt(empfaenger));
        f.wegtun(empfaenger);
        ASSERT_TRUE(kvtest::hauptfensterGeklickt());
        // A click on the greyed node does nothing (a box would fail the test).
        klicke(&TFormHaupt::iTNSignalsicherungPruefen);
        QTest::qWait(0);
        EXPECT_FALSE(EO::isOpen(EO::FSignalsicherungPruefen)) << "the safety test started on the receiver's port";
        EXPECT_FALSE(knotenFrei(&TFormHaupt::iTNSignalsicherungPruefen)) << "Prüfen is not greyed";
        // Where the receiver is, once the window manager has done the raise.
        ASSERT_TRUE(kvtest::abgeglichen());
        if (!empfaenger->isMinimized()) {
            EXPECT_TRUE(ueberHaupt(empfaenger)) << "the receiver went below the raised main window";
        }
        ASSERT_TRUE(inFensterliste(EO::MOEPNV)) << "Fensterliste does not name the receiver";
        FormHaupt->FOEPNV->trigger();
        EXPECT_TRUE(kvtest::sobald([&] { return empfaenger && !empfaenger->isMinimized() && empfaenger->isVisible(); }));
        vorneUndAktiv(empfaenger, "brought back by Fensterliste");
        empfaenger->close();
        ASSERT_FALSE(empfaenger->isVisible()) << "the receiver did not close";
        EXPECT_TRUE(kvtest::sobald([] { return knotenFrei(&TFormHaupt::iTNSignalsicherungPruefen); }))
            << "Prüfen stays greyed after the receiver closed";
        ASSERT_TRUE(kvtest::hauptfensterGeklickt());
        QPointer<TFormESignalsicherungPruefen> test = testLaeuft();
        ASSERT_TRUE(test) << "Prüfen did not open a test that reads the controller";
        EXPECT_TRUE(kvtest::wirdAktiv(test)) << "the test window is not in front";
        EXPECT_TRUE(kvtest::sobald([&] { return ueberHaupt(test); }));
        test->close();
        ASSERT_TRUE(kvtest::sobald([&] { return !test || !test->isVisible(); }));
        FormHaupt->setEnabled(true);
    }
}

} // namespace
