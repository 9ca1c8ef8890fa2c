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
#include "dialogs/OffeneEingaben.h"
#include "app/Wiederherstellung.h"
#include "model/DataFile.h"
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
#include "text/Texts.h"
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
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QAction>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <optional>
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
        ASSERT_NO_FATAL_FAILURE(starten());
    }
    // The program started anew on the same data set.
    void starten()
    {
        forms.reset();
        ASSERT_NO_FATAL_FAILURE(showProgram(forms));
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
// after one change both ask the window's question: "Abbrechen" keeps the window and its edit,
// "Nein" closes the window.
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
            const auto schliessen = [&] {
                if (esc)
                    QTest::keyClick(fokus() && fokus()->window() == w ? fokus() : w, Qt::Key_Escape);
                else
                    w->close();
            };
            // "Abbrechen" is the way back to the window with its edit.
            boxen.expect(f.frage, Abbrechen);
            schliessen();
            EXPECT_EQ(boxen.pending(), 0) << (esc ? "Esc" : "the close box") << " did not ask after the change";
            EXPECT_TRUE(w->isVisible()) << "Abbrechen closed the window";
            EXPECT_TRUE(dynamic_cast<IOffeneEingaben*>(w)->EingabenOffen()) << "Abbrechen dropped the edit";
            boxen.expect(f.frage, Nein);
            schliessen();
            EXPECT_EQ(boxen.pending(), 0) << (esc ? "Esc" : "the close box") << " did not ask again";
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

// One change of a value in the window by keys, in the first control that takes one: a check
// box is turned by Space, a list goes one entry on, a spin box one step. Gives the control and
// its value before, or none when no control of the window counts as an edit of its data.
struct Aenderung {
    QPointer<QWidget> control;
    QString vorher;
    QString nachher;
};

QString wertVon(const QWidget* c)
{
    if (const auto* box = qobject_cast<const QCheckBox*>(c))
        return QString::number(int(box->checkState()));
    if (const auto* liste = qobject_cast<const QComboBox*>(c))
        return QString::number(liste->currentIndex()) + u'|' + liste->currentText();
    if (const auto* zahl = qobject_cast<const QAbstractSpinBox*>(c))
        return zahl->text();
    return {};
}

std::optional<Aenderung> bearbeiten(QWidget* w)
{
    auto* offen = dynamic_cast<IOffeneEingaben*>(w);
    if (!offen)
        return std::nullopt;
    // Keys count where the user typed them: in the active window's focused control.
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w, 2000);
    std::vector<QWidget*> kandidaten;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c->window() != w || !c->isVisible() || !c->isEnabled())
            continue;
        if (qobject_cast<QCheckBox*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c))
            kandidaten.push_back(c);
    }
    for (QWidget* c : kandidaten) {
        if (!c->isVisible() || !c->isEnabled())
            continue;
        const QString vorher = wertVon(c);
        c->setFocus(Qt::TabFocusReason);
        if (qobject_cast<QCheckBox*>(c)) {
            QTest::keyClick(c, Qt::Key_Space);
        } else if (auto* liste = qobject_cast<QComboBox*>(c)) {
            QTest::keyClick(c, liste->currentIndex() + 1 < liste->count() ? Qt::Key_Down : Qt::Key_Up);
        } else {
            auto* zahl = static_cast<QAbstractSpinBox*>(c);
            QTest::keyClick(c, Qt::Key_Up);
            if (wertVon(c) == vorher)
                QTest::keyClick(c, Qt::Key_Down);
            zahl->interpretText();
        }
        if (w->isVisible() && wertVon(c) != vorher && offen->EingabenOffen())
            return Aenderung{c, vorher, wertVon(c)};
        if (!w->isVisible())
            return std::nullopt;
    }
    return std::nullopt;
}

// Esc in every window of the tree, for each kind of controller: without an edit it closes the
// window and asks nothing (the plan editor stays: Esc there only drops a drag). After an edit
// Esc asks with a way back: "Abbrechen" keeps the window and the edit, "Nein" closes and drops
// the edit, "Ja" closes and takes it over, so the window shows it when it opens again.
TEST_F(CloseQueryTest, EscInEveryWindowOfTheTreeAsksOnlyAfterAnEditAndOffersAWayBack)
{
    setFuerAlleFenster();
    AD.SisiNotcheck = TestUeberDefault();
    struct Gefragt {
        QString text;
        int flags;
    };
    std::vector<Gefragt> gefragt;
    int antwort = 0;
    const auto boxen = TMsgBox::setPresenter([&](TMsgBox& box) {
        gefragt.push_back({box.messageText(), box.flags()});
        if (antwort)
            return std::exchange(antwort, 0);
        // What follows an answer is taken as it comes: a notice read, a question agreed to.
        switch (box.flags() & MbButtonsMask) {
        case MbOk:
        case MbOkCancel: return int(Ok);
        case MbYesNo:
        case MbYesNoCancel: return int(Ja);
        default: return 0;
        }
    });
    const auto dialoge = ModalRunner::install([](QDialog&) { return 2; });
    const auto esc = [](QWidget* w) {
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w, 2000);
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f && f->window() == w ? f : w, Qt::Key_Escape);
    };
    const auto nochmal = [](QTreeWidgetItem* item) {
        FormHaupt->TreeView->clearSelection();
        item->setSelected(true);
        FormHaupt->TreeViewClick(FormHaupt->TreeView);
        FormHaupt->TimerEnHauptTimer();
    };
    const auto gespeichert = [] {
        FormHaupt->PutPufferAlles();
        if (FormHaupt->pDatabase)
            FormHaupt->pDatabase->setChangedFlags({});
    };
    const auto istFrage = [](const Gefragt& g, QWidget* w) {
        const QString frage = LoadStr(dynamic_cast<IOffeneEingaben*>(w)->UebernehmenFrage());
        return (g.flags & MbButtonsMask) == MbYesNoCancel && g.text == QString(frage).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    int geschlossen = 0;
    int bearbeitet = 0;
    QStringList fehler;
    QStringList ohneAenderung;
    QStringList verweigert;
    QStringList vonPruefungGehalten;
    jedesFensterDerBaeume(gespeichert, [&](int typ, QTreeWidgetItem* item, QWidget* w) {
        const QString name = QStringLiteral("type %1, %2 (%3)").arg(typ).arg(item->text(0), w->objectName());
        const bool planEditor = w->objectName() == QStringLiteral("FormGrafik");
        gefragt.clear();
        esc(w);
        if (!gefragt.empty())
            fehler << name + QStringLiteral(": Esc without an edit asked ") + gefragt.front().text;
        if (w->isVisible() == planEditor) {
            ++geschlossen;
        } else if (planEditor) {
            fehler << name + QStringLiteral(": Esc closed the plan editor");
        } else {
            // A window that refuses every close while it shows an error refuses Esc alike.
            w->close();
            if (!w->isVisible())
                fehler << name + QStringLiteral(": Esc left it open");
            else
                verweigert << name;
        }
        w->close();
        w->hide();
        if (!dynamic_cast<IOffeneEingaben*>(w))
            return;
        for (const int wahl : {int(Abbrechen), int(Nein), int(Ja)}) {
            gespeichert();
            nochmal(item);
            if (!w->isVisible())
                return;
            gefragt.clear();
            const std::optional<Aenderung> a = bearbeiten(w);
            if (!a) {
                if (wahl == Abbrechen)
                    ohneAenderung << name;
                w->close();
                w->hide();
                return;
            }
            const QString was = name + QStringLiteral(" [") + a->control->objectName() + QStringLiteral("] ");
            gefragt.clear();
            antwort = wahl;
            (planEditor ? static_cast<void>(w->close()) : esc(w));
            antwort = 0;
            if (gefragt.empty() || !istFrage(gefragt.front(), w)) {
                fehler << was + QStringLiteral("did not ask with Ja/Nein/Abbrechen after the edit");
            } else if (wahl == Abbrechen) {
                ++bearbeitet;
                if (!w->isVisible() || wertVon(a->control) != a->nachher)
                    fehler << was + QStringLiteral("Abbrechen did not keep the window and its edit");
            } else if (w->isVisible() && wahl == Ja && gefragt.size() > 1
                       && (gefragt.back().flags & MbIconMask) == MbIconError) {
                // Ja runs the window's OK, whose check may refuse the value the edit made.
                vonPruefungGehalten << was + gefragt.back().text;
            } else if (w->isVisible()) {
                fehler << was + (wahl == Ja ? QStringLiteral("Ja") : QStringLiteral("Nein")) + QStringLiteral(" kept the window: ")
                          + gefragt.back().text;
            } else {
                if (wahl == Nein && FormHaupt->AndersAlles())
                    fehler << was + QStringLiteral("Nein changed the data set");
                gefragt.clear();
                nochmal(item);
                if (w->isVisible() && a->control && wertVon(a->control) != (wahl == Ja ? a->nachher : a->vorher))
                    fehler << was + (wahl == Ja ? QStringLiteral("Ja did not take the edit over")
                                                : QStringLiteral("Nein did not drop the edit"));
            }
            antwort = Nein;
            w->close();
            antwort = 0;
            w->hide();
        }
    });
    TMsgBox::setPresenter(boxen);
    ModalRunner::install(dialoge);
    FProgPlanung = 0;
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << "\n" << qPrintable(fehler.join(u'\n'));
    std::cout << "Esc swept in " << geschlossen << " windows; edited and asked in " << bearbeitet
              << "; editors without a generic edit: " << ohneAenderung.size() << "\n"
              << qPrintable(ohneAenderung.join(u'\n')) << "\nrefusing every close: " << qPrintable(verweigert.join(u'|'))
              << "\nJa refused by the window's check: " << qPrintable(vonPruefungGehalten.join(u'|')) << std::endl;
    EXPECT_GT(geschlossen, 150);
}

// Every window of the tree, for each kind of controller, owns the boxes its code asks: from
// its own timer and from a queued notice while the main window is the active one, and after
// a modal dialog it ran. The box stands over that window, and answered, the window is active
// again; the window itself is owned by the main window and named in "Fensterliste".
TEST_F(CloseQueryTest, EveryWindowOfTheTreeOwnsTheBoxesItsCodeAsks)
{
    setFuerAlleFenster();
    AD.SisiNotcheck = TestUeberDefault();
    QPointer<QWidget> besitzer;
    bool pruefen = false;
    const auto boxen = TMsgBox::setPresenter([&](TMsgBox& box) {
        if (pruefen)
            besitzer = box.parentWidget();
        return int(Ok);
    });
    const auto dialoge = ModalRunner::install([](QDialog&) { return 2; });
    const auto sichtbareEintraege = [] {
        int n = 0;
        for (const QAction* a : FormHaupt->FensterMenu->actions())
            n += a->isVisible() && !a->isSeparator();
        return n;
    };
    const auto hauptAktiv = [] {
        FormHaupt->activateWindow();
        return QTest::qWaitForWindowActive(FormHaupt, 2000);
    };
    int gefegt = 0;
    QStringList fehler;
    int eintraegeVorher = 0;
    jedesFensterDerBaeume([&] { eintraegeVorher = sichtbareEintraege(); }, [&](int typ, QTreeWidgetItem* item, QWidget* w) {
        const QString name = QStringLiteral("type %1, %2 (%3)").arg(typ).arg(item->text(0), w->objectName());
        ++gefegt;
        if (!w->windowHandle() || w->windowHandle()->transientParent() != FormHaupt->windowHandle())
            fehler << name + QStringLiteral(": not owned by the main window");
        if (sichtbareEintraege() <= eintraegeVorher)
            fehler << name + QStringLiteral(": no entry in Fensterliste");
        const struct {
            const char* wie;
            std::function<void()> fragen;
        } wege[] = {
            {"from its timer",
             [w] {
                 auto* timer = new QTimer(w);
                 timer->setSingleShot(true);
                 QObject::connect(timer, &QTimer::timeout, w, [timer] {
                     TMsgBox::ShowMessageBox(QStringLiteral("Zeitgeber"), QStringLiteral("T"), MbOk);
                     timer->deleteLater();
                 });
                 timer->start(0);
             }},
            {"as a queued notice",
             [w] {
                 auto* timer = new QTimer(w);
                 timer->setSingleShot(true);
                 QObject::connect(timer, &QTimer::timeout, w, [timer] {
                     TMsgBox::ShowMessageBoxLater(QStringLiteral("Hinweis"), QStringLiteral("T"), MbOk);
                     timer->deleteLater();
                 });
                 timer->start(0);
             }},
            {"after a modal dialog",
             [w] {
                 auto* timer = new QTimer(w);
                 timer->setSingleShot(true);
                 QObject::connect(timer, &QTimer::timeout, w, [w, timer] {
                     QDialog dialog(w);
                     ModalRunner::run(dialog);
                     TMsgBox::ShowMessageBox(QStringLiteral("Danach"), QStringLiteral("T"), MbOk);
                     timer->deleteLater();
                 });
                 timer->start(0);
             }},
        };
        for (const auto& weg : wege) {
            if (!hauptAktiv()) {
                fehler << name + QStringLiteral(": the main window could not be made active");
                break;
            }
            besitzer = nullptr;
            pruefen = true;
            weg.fragen();
            const bool gefragt = QTest::qWaitFor([&] { return !besitzer.isNull(); }, 2000);
            pruefen = false;
            if (!gefragt || besitzer != w)
                fehler << name + QStringLiteral(": a box ") + QLatin1String(weg.wie) + QStringLiteral(" belonged to ")
                          + (besitzer ? besitzer->objectName() : QStringLiteral("nobody"));
            else if (!QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000))
                fehler << name + QStringLiteral(": not active after a box ") + QLatin1String(weg.wie);
        }
        w->close();
        w->hide();
    });
    TMsgBox::setPresenter(boxen);
    ModalRunner::install(dialoge);
    FProgPlanung = 0;
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << "\n" << qPrintable(fehler.join(u'\n'));
    std::cout << "owner rule swept in " << gefegt << " windows" << std::endl;
    EXPECT_GT(gefegt, 150);
}

} // namespace

namespace {

QByteArray gespeichert(const QString& datei)
{
    EXPECT_TRUE(AllesSpeichern(datei));
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A logout ends the program while a window holds a change not yet taken over: what the end
// keeps is the data set that "Ja" to the window's close question gives, for every window,
// each box the taking over asks answered by the button it starts on.
TEST_F(CloseQueryTest, ASessionEndKeepsEveryWindowsChangeAsJaToItsQuestionWould)
{
    int beendet = 0;
    const auto vorher = Wiederherstellung::setBeenden([&beendet] { ++beendet; });
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    std::size_t verglichen = 0;
    QStringList abgelehnt;
    for (const Fenster& f : fenster()) {
        SCOPED_TRACE(f.name);
        QByteArray erwartet;
        QByteArray gesichert;
        for (const bool signal : {false, true}) {
            ASSERT_NO_FATAL_FAILURE(starten());
            QWidget* w = oeffnen(f.knoten);
            ASSERT_NE(w, nullptr);
            {
                ScriptedMessageBoxes boxen;
                kvtest::ScriptedDialogs dialoge;
                f.aendern(w, boxen, dialoge);
                EXPECT_EQ(boxen.pending(), 0);
                EXPECT_EQ(dialoge.pending(), 0);
            }
            auto* offen = dynamic_cast<IOffeneEingaben*>(w);
            ASSERT_TRUE(offen && offen->EingabenOffen());
            if (!signal) {
                const auto boxen = TMsgBox::setPresenter([](TMsgBox& box) { return box.startAnswer(); });
                const auto dialoge = ModalRunner::install([](QDialog&) { return int(QDialog::Rejected); });
                // A take-over its window refuses (data of the window that do not pass its
                // checks) keeps the window open at a normal end; the session end then keeps
                // the set as it stands.
                if (!OffeneEingabenVorDemEnde())
                    abgelehnt << QString::fromUtf8(f.name);
                TMsgBox::setPresenter(boxen);
                ModalRunner::install(dialoge);
                erwartet = gespeichert(ordner.filePath(QStringLiteral("ja.kvd")));
                continue;
            }
            const int vorDemEnde = beendet;
            std::raise(SIGTERM);
            for (int i = 0; i < 100 && beendet == vorDemEnde; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            ASSERT_EQ(beendet, vorDemEnde + 1);
            QFile datei(Wiederherstellung::datei());
            gesichert = datei.open(QIODevice::ReadOnly) ? datei.readAll()
                                                        : gespeichert(ordner.filePath(QStringLiteral("ende.kvd")));
            Wiederherstellung::entfernen();
        }
        EXPECT_EQ(gesichert, erwartet) << "the change is kept as Ja would take it over";
        ++verglichen;
    }
    Wiederherstellung::setBeenden(vorher);
    EXPECT_EQ(verglichen, fenster().size());
    // The head without a name in this set: its window refuses every take-over.
    EXPECT_EQ(abgelehnt, QStringList{QStringLiteral("Signalgeberausstattung")});
    std::cout << "[ session end ] " << verglichen << " windows kept as Ja would, refused: "
              << qPrintable(abgelehnt.join(u',')) << std::endl;
}
