// The close question of the windows that edit a grid, a plan or data of their own, opened
// from the tree as the user opens them: the close box and Esc close a window that was only
// looked at without a question, and one real change, made by keys or the mouse, is asked
// about.

#include "AppFixture.h"
#include "TreeWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "checks/MonitoringChecks.h"
#include "common/MessageHook.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "model/SitePlanServices.h"
#include "model/SwitchPrograms.h"
#include "model/TimeSwitching.h"
#include "text/TextFields.h"
#include "widgets/DirectoryListBox.h"
#include "widgets/DrawGrid.h"
#include "widgets/UpDown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;
using H = TFormHaupt;
using kvtest::jedesFensterDerBaeume;
using kvtest::setFuerAlleFenster;

// The program as main() builds it with a data set of four groups with interlocks and
// intergreens, one program with an on-program of 30 s.
class CloseQueryTest : public kvtest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        forms = std::make_unique<TProgramForms>(QStringList{QStringLiteral("Korvalinde100")});
        ASSERT_NE(FormHaupt, nullptr);
        FormHaupt->ShowInitExecuted = true;
        FormHaupt->FormShowInit();
        FormHaupt->mS250->stop();
        FormHaupt->IO->stop();
        FormHaupt->show();
        DefAlles();
        AGD.ATyp = ATypKSL24;
        AGD.KSLVersion = 75;
        AD.phasenzahl = 4;
        AD.ZwiBer = 1;
        AD.ProgDa[0] = 1;
        PD[0].lfnummer = 1;
        PD[0].umlaufzeit = 60;
        for (int g = 0; g < 4; ++g)
            PutString10(QStringLiteral("K%1").arg(g + 1), SigGrpStamm[g].Bezeichnung);
        for (auto [von, nach] : {std::pair{0, 1}, {0, 2}, {1, 3}}) {
            GRV[0][von][nach] = GRV[0][nach][von] = 1;
            ZWI[0][von][nach] = ZWI[0][nach][von] = 5;
        }
        for (EAP_TYP* programme : {EP_P, AP1_P, AP2_P})
            programme[0].Dauer = 30;
        FormHaupt->SetData();
        FormHaupt->AssembleTreeView();
        FormHaupt->PutPufferAlles();
    }
    void TearDown() override
    {
        forms.reset();
        MainWindowTest::TearDown();
    }

    // Chooses the tree's entry as a click does and gives the window that it opened, active.
    static QWidget* oeffnen(int H::*knoten)
    {
        std::set<QWidget*> vorher;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                vorher.insert(w);
        }
        QTreeWidgetItem* item = FormHaupt->TreeNode(FormHaupt->*knoten);
        if (!item)
            return nullptr;
        FormHaupt->TreeView->clearSelection();
        item->setSelected(true);
        FormHaupt->TreeViewClick(FormHaupt->TreeView);
        FormHaupt->TimerEnHauptTimer();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !vorher.count(w)) {
                w->activateWindow();
                (void)QTest::qWaitForWindowActive(w, 2000);
                return w;
            }
        }
        return nullptr;
    }

    std::unique_ptr<TProgramForms> forms;
};

QWidget* fokus() { return QApplication::focusWidget(); }

template <typename T = QWidget>
T* kind(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A click in the middle of a cell of the grid, as the user looks at it.
void zelleKlicken(QWidget* w, const char* grid, int col = 1, int row = 1)
{
    if (auto* g = kind<TDrawGrid>(w, grid))
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
}

// A click on a cell and the arrow keys about it.
void zelleAnsehen(QWidget* w, const char* grid, int col = 1, int row = 1)
{
    zelleKlicken(w, grid, col, row);
    for (Qt::Key taste : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left})
        QTest::keyClick(fokus(), taste);
}

// Space on the grid's current cell, which toggles it.
void zelleUmschalten(QWidget* w, const char* grid)
{
    if (auto* g = kind<TDrawGrid>(w, grid)) {
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Space);
    }
}

// A double click on a cell, which toggles it.
void zelleDoppelklicken(QWidget* w, const char* grid, int col = 1, int row = 1)
{
    if (auto* g = kind<TDrawGrid>(w, grid))
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
}

void tippen(QWidget* control, const QString& text)
{
    if (!control)
        return;
    control->setFocus();
    QTest::keyClicks(control, text);
}

// A button pressed with the mouse.
void klicken(QWidget* w, const char* name)
{
    if (auto* b = kind<QAbstractButton>(w, name))
        QTest::mouseClick(b, Qt::LeftButton);
}

struct Fenster {
    const char* name;
    int H::*knoten;
    // A look as the user takes one: clicks and keys that move about and change nothing.
    std::function<void(QWidget*)> ansehen;
    // One real change, by keys or the mouse; it may answer the boxes and dialogs it brings.
    std::function<void(QWidget*, ScriptedMessageBoxes&, kvtest::ScriptedDialogs&)> aendern;
    int frage = 14404;
};

const std::vector<Fenster>& fenster()
{
    using B = ScriptedMessageBoxes;
    using D = kvtest::ScriptedDialogs;
    static const std::vector<Fenster> liste = {
        {"Datenablage", &H::iTNDatenablage, {},
         [](QWidget* w, B&, D& dialoge) {
             dialoge.expect(QStringLiteral("FormGetStandDir"), [](QDialog& d) {
                 d.findChild<TDirectoryListBox*>(QStringLiteral("DirectoryListBox"))->setDirectory(QDir::tempPath());
                 d.findChild<QPushButton*>(QStringLiteral("OK"))->click();
             });
             klicken(w, "ButtonChangeStandard");
         }},
        {"Signalgeberausstattung", &H::iTNSignalgeberausstattung, {},
         [](QWidget* w, B&, D&) {
             for (QLineEdit* e : w->findChildren<QLineEdit*>(QStringLiteral("EditBezeichnung"))) {
                 if (e->isVisible() && e->isEnabled()) {
                     tippen(e, QStringLiteral("Mast"));
                     return;
                 }
             }
             ADD_FAILURE() << "no head's name to type";
         },
         6904},
        {"Zwischenzeitberechnung", &H::iTNZwischenzeitenberechnen,
         [](QWidget* w) { zelleAnsehen(w, "Grid", 5, 1); },
         [](QWidget* w, B&, D&) {
             zelleKlicken(w, "Grid", 5, 1);
             QTest::keyClicks(fokus(), QStringLiteral("12"));
             QTest::keyClick(fokus(), Qt::Key_Return);
         }},
        {"Einschaltprogramme", &H::iTNEinschaltprogramme, {},
         [](QWidget* w, B& boxen, D&) {
             boxen.expectContaining(QStringLiteral("löschen"), Ja);
             boxen.expectContaining(QStringLiteral("0 Sekunden"), Ja);
             klicken(w, "ButtonClear");
         }},
        {"Ausschaltprogramme", &H::iTNGezAusschaltprogramme, {},
         [](QWidget* w, B& boxen, D&) {
             boxen.expectContaining(QStringLiteral("löschen"), Ja);
             boxen.expectContaining(QStringLiteral("0 Sekunden"), Ja);
             klicken(w, "ButtonClear");
         }},
        {"Ausschaltprogramme bei Störung", &H::iTNStörAusschaltprogramme, {},
         [](QWidget* w, B& boxen, D&) {
             boxen.expectContaining(QStringLiteral("löschen"), Ja);
             boxen.expectContaining(QStringLiteral("0 Sekunden"), Ja);
             klicken(w, "ButtonClear");
         }},
        {"Zuordnung Meldereingänge", &H::iTNZuordnungMelder, [](QWidget* w) { zelleAnsehen(w, "Grid", 2, 1); },
         [](QWidget* w, B&, D&) {
             zelleKlicken(w, "Grid", 2, 1);
             QTest::keyClick(fokus(), Qt::Key_Space);
         }},
        {"Automatische Meldervorspeicherung", &H::iTNAutomatischeMelder, [](QWidget* w) { zelleAnsehen(w, "Grid"); },
         [](QWidget* w, B&, D&) { zelleUmschalten(w, "Grid"); }},
        {"Vorgespeicherte Anf. löschen", &H::iTNVorgespAnfLoeschen, [](QWidget* w) { zelleAnsehen(w, "Grid"); },
         [](QWidget* w, B&, D&) { zelleUmschalten(w, "Grid"); }},
        {"Verknüpfte Anf. bei Grün löschen", &H::iTNVerknuepfteAnforderungenBeiGruenLoeschen,
         [](QWidget* w) { zelleAnsehen(w, "Grid"); }, [](QWidget* w, B&, D&) { zelleUmschalten(w, "Grid"); }},
        {"Anforderungen unterdrücken", &H::iTNAnforderungenUnterdruecken, [](QWidget* w) { zelleAnsehen(w, "Grid2"); },
         [](QWidget* w, B&, D&) { zelleDoppelklicken(w, "Grid1"); }},
        {"Programmwechsel Standard", &H::iTNProgrammwechselAufAnforderung,
         [](QWidget* w) { zelleAnsehen(w, "GridAb", 2, 1); },
         [](QWidget* w, B&, D&) { zelleUmschalten(w, "GridAnf"); }},
        {"Programmwechsel Erweitert", &H::iTHSonderProgWechselErweitert,
         [](QWidget* w) { zelleAnsehen(w, "GridFktDeaktivieren"); },
                  // The grids take entries once a basic position is chosen.
         [](QWidget* w, B&, D&) {
             if (auto* grund = kind<QComboBox>(w, "CBGrundstellung")) {
                 grund->setFocus();
                 QTest::keyClick(grund, Qt::Key_Down);
             }
             zelleUmschalten(w, "GridFktAktivieren");
         }},
        {"Dehnung vorzeitig beenden", &H::iTNDehnungvorzeitigbeenden, [](QWidget* w) { zelleAnsehen(w, "Grid3"); },
         [](QWidget* w, B&, D&) { zelleUmschalten(w, "Grid1"); }},
        {"Allrot/Vorrangschaltung", &H::iTNAllrotVorrang, [](QWidget* w) { zelleAnsehen(w, "GridDeAkt"); },
         [](QWidget* w, B&, D&) { zelleUmschalten(w, "GridAkt"); }},
        {"Bezeichnungen Parameterlisten", &H::iTNParameterlistenBezeichnungen, {},
         [](QWidget* w, B&, D&) { tippen(kind(w, "EditParam1"), QStringLiteral("Nord")); }, 9400},
        {"Dehnzeit 1", &H::iTNParameterlistenDehnzeit1, [](QWidget* w) { zelleAnsehen(w, "Grid", 2, 2); },
         [](QWidget* w, B&, D&) {
             zelleKlicken(w, "Grid", 2, 2);
             QTest::keyClick(fokus(), Qt::Key_5);
         }},
        {"Dehnzeit 2", &H::iTNParameterlistenDehnzeit2, [](QWidget* w) { zelleAnsehen(w, "Grid", 2, 2); },
         [](QWidget* w, B&, D&) {
             if (auto* pfeile = kind<TUpDown>(w, "UpDownWert")) {
                 zelleKlicken(w, "Grid", 2, 2);
                 QTest::mouseClick(pfeile, Qt::LeftButton, {}, QPoint(pfeile->width() / 2, 2));
             }
         }},
        {"Optionen Parameterlisten", &H::iTNParameterlistenOptionen, {},
         [](QWidget* w, B&, D&) {
             if (auto* liste = kind<QComboBox>(w, "CBBetriebsart")) {
                 liste->setFocus();
                 QTest::keyClick(liste, Qt::Key_Down);
             }
         },
         11200},
        {"Signalsicherung", &H::iTNSignalsicherung, [](QWidget* w) { klicken(w, "SpeedButton2"); },
         [](QWidget* w, B&, D&) {
             if (auto* karten = kind<QPlainTextEdit>(w, "MemoKarten")) {
                 karten->setFocus();
                 karten->selectAll();
                 QTest::keyClick(karten, Qt::Key_2);
             }
         }},
        {"Protokollmodus Funkuhr", &H::iTNFunkuhrProtokoll, {},
         [](QWidget* w, B&, D&) {
             if (auto* betrieb = kind<QComboBox>(w, "ComboBoxBetrieb")) {
                 betrieb->setFocus();
                 QTest::keyClick(betrieb, Qt::Key_Down);
             }
         }},
        {"Wochenautomatik", &H::iTNWochenautomatik, [](QWidget* w) { zelleAnsehen(w, "Grid", 2, 3); },
         [](QWidget* w, B&, D&) {
             zelleKlicken(w, "Grid", 2, 3);
             klicken(w, "Button24");
         }},
        {"Tagespläne / Wochenpläne", &H::iTNTageWochen,
         [](QWidget* w) { zelleAnsehen(w, "GridWochentag", 1, 2); },
         [](QWidget* w, B&, D&) {
             if (auto* uhr = kind<QCheckBox>(w, "CheckBoxWUV"))
                 QTest::mouseClick(uhr, Qt::LeftButton, {}, QPoint(6, uhr->height() / 2));
         }},
    };
    return liste;
}

// After no change neither the close box nor Esc asks, also after a look about the window;
// after one change both ask the window's question, and "Nein" closes the window.
TEST_F(CloseQueryTest, TheCloseBoxAsksOnlyAfterAChange)
{
    ASSERT_EQ(fenster().size(), 23u);
    for (const Fenster& f : fenster()) {
        SCOPED_TRACE(f.name);
        for (const bool esc : {false, true}) {
            ScriptedMessageBoxes boxen; // any box fails the test
            QWidget* w = oeffnen(f.knoten);
            ASSERT_NE(w, nullptr) << "the tree opened no window";
            if (f.ansehen)
                f.ansehen(w);
            for (Qt::Key taste : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab})
                QTest::keyClick(fokus(), taste);
            if (esc)
                QTest::keyClick(fokus(), Qt::Key_Escape);
            else
                w->close();
            EXPECT_FALSE(w->isVisible()) << (esc ? "Esc" : "the close box") << " left the window open";
            EXPECT_TRUE(boxen.shown().empty()) << (esc ? "Esc" : "the close box") << " asked without a change";
            w->hide();
        }
        for (const bool esc : {false, true}) {
            QWidget* w = oeffnen(f.knoten);
            ASSERT_NE(w, nullptr);
            ScriptedMessageBoxes boxen;
            kvtest::ScriptedDialogs dialoge;
            f.aendern(w, boxen, dialoge);
            EXPECT_EQ(boxen.pending(), 0);
            EXPECT_EQ(dialoge.pending(), 0);
            boxen.expect(f.frage, Nein);
            if (esc)
                QTest::keyClick(fokus(), Qt::Key_Escape);
            else
                w->close();
            EXPECT_EQ(boxen.pending(), 0) << (esc ? "Esc" : "the close box") << " did not ask after the change";
            EXPECT_FALSE(w->isVisible());
            w->hide();
        }
    }
}

// Every window the tree opens, for each kind of controller, closes by its close box without a
// question when nothing was changed in it.
TEST_F(CloseQueryTest, EveryWindowOfTheTreeClosesUnchangedWithoutAQuestion)
{
    setFuerAlleFenster();
    QStringList gefragt;
    bool schliessen = false;
    const auto boxen = TMsgBox::setPresenter([&](TMsgBox& box) {
        if (schliessen)
            gefragt << box.messageText();
        box.close();
        return box.result();
    });
    const auto dialoge = ModalRunner::install([](QDialog&) { return 2; });
    int geoeffnet = 0;
    jedesFensterDerBaeume([] {}, [&](int typ, QTreeWidgetItem* item, QWidget* w) {
        ++geoeffnet;
        gefragt.clear();
        schliessen = true;
        w->close();
        schliessen = false;
        EXPECT_TRUE(gefragt.isEmpty()) << "type " << typ << ", " << qPrintable(item->text(0)) << ": "
                                       << qPrintable(gefragt.join(u'|'));
        EXPECT_FALSE(w->isVisible()) << "type " << typ << ", " << qPrintable(item->text(0));
        w->hide();
    });
    TMsgBox::setPresenter(boxen);
    ModalRunner::install(dialoge);
    FProgPlanung = 0;
    EXPECT_GT(geoeffnet, 150) << "the windows of every tree were opened";
}

// OK, or "Schliessen" where a window has no OK, in a window the user changed nothing in
// leaves the data set as it was: quitting would not ask to save it.
TEST_F(CloseQueryTest, EveryWindowOfTheTreeLeavesTheDataSetUnchangedByOkWithoutAChange)
{
    setFuerAlleFenster();
    // The monitoring's defaults confirmed, as the first Ok in its window does: that Ok is a
    // confirmation the data set keeps, not a look.
    AD.SisiNotcheck = TestUeberDefault();
    const auto boxen = TMsgBox::setPresenter([](TMsgBox& box) {
        box.close();
        return box.result();
    });
    const auto dialoge = ModalRunner::install([](QDialog&) { return 2; });
    const auto okKnopf = [](QWidget* w) -> QAbstractButton* {
        QAbstractButton* schliessen = nullptr;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || !b->isEnabled())
                continue;
            const QString text = b->text().remove(u'&').trimmed();
            if (text.compare(QStringLiteral("OK"), Qt::CaseInsensitive) == 0)
                return b;
            if (text == QStringLiteral("Schliessen") || text == QStringLiteral("Schließen"))
                schliessen = b;
        }
        return schliessen;
    };
    // What a save leaves: the snapshot taken, the extension data and the site plan stored.
    const auto gespeichert = [] {
        FormHaupt->PutPufferAlles();
        if (FormHaupt->pDatabase)
            FormHaupt->pDatabase->setChangedFlags({});
        if (ISitePlanServices* lageplan = sitePlanServices())
            lageplan->SaveLageplan(QString());
    };
    int gedrueckt = 0;
    QStringList geaendert;
    jedesFensterDerBaeume(gespeichert, [&](int typ, QTreeWidgetItem* item, QWidget* w) {
        const QString name = QStringLiteral("type %1, %2 (%3)").arg(typ).arg(item->text(0), w->objectName());
        if (FormHaupt->AndersAlles())
            geaendert << name + QStringLiteral(": by opening");
        gespeichert();
        if (QAbstractButton* ok = okKnopf(w)) {
            ++gedrueckt;
            ok->click();
            if (FormHaupt->AndersAlles())
                geaendert << name;
        }
        w->close();
        w->hide();
    });
    TMsgBox::setPresenter(boxen);
    ModalRunner::install(dialoge);
    FProgPlanung = 0;
    EXPECT_TRUE(geaendert.isEmpty()) << qPrintable(geaendert.join(u'\n'));
    EXPECT_GT(gedrueckt, 150) << "OK was pressed in the windows of every tree";
}

} // namespace
