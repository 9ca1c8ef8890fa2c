// The windows as a window manager frames them, on a laptop screen whose lower 40 pixels a
// panel takes: every editor, opened the first time, lies with its title bar in the work area.
// The offscreen platform draws no frames; this program runs on a virtual display with a
// window manager (window-manager-test.sh).

#include "AppFixture.h"
#include "BoxWays.h"
#include "RegistryKeys.h"
#include "TreeWindows.h"
#include "WindowStacking.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "checks/MonitoringChecks.h"
#include "model/AuswertungData.h"
#include "text/MyEncoding.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QAction>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <iostream>

namespace EO = EditorOpeners;

namespace {

class WindowManagerTest : public kvtest::MainWindowTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a window manager's frames: run through window-manager-test.sh";
        MainWindowTest::SetUp();
        forms = showProgramWithFullSet();
        ASSERT_TRUE(kvtest::wirdGerahmt(FormHaupt));
        previousBoxes = TMsgBox::setPresenter([](TMsgBox& box) {
            box.close();
            return box.result();
        });
        previousDialogs = ModalRunner::install([](QDialog&) { return 2; });
    }
    void TearDown() override
    {
        if (!forms)
            return;
        TMsgBox::setPresenter(previousBoxes);
        ModalRunner::install(previousDialogs);
        forms.reset();
        MainWindowTest::TearDown();
    }

    std::unique_ptr<TProgramForms> forms;
    std::function<int(TMsgBox&)> previousBoxes;
    ModalRunner::Runner previousDialogs;
};

TEST_F(WindowManagerTest, EveryEditorsFirstOpeningLiesInTheWorkArea)
{
    const QRect work = FormHaupt->screen()->availableGeometry();
    ASSERT_EQ(work.height(), 680) << "the panel takes its 40 pixels";
    QStringList faults;
    int opened = 0;
    kvtest::jedesFensterDerRegistry([&](const QString& key, QWidget* w) {
        ++opened;
        if (!kvtest::wirdGerahmt(w)) {
            faults << key + QStringLiteral(": never framed (%1, %2,%3 %4x%5)")
                                .arg(w->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                                .arg(w->x())
                                .arg(w->y())
                                .arg(w->width())
                                .arg(w->height());
        } else {
            // The frame as the window manager left it after all it was asked, not mid-way.
            kvtest::abgeglichen();
            const QRect frame = kvtest::rahmenVon(w).value_or(QRect());
            if (!work.contains(frame))
                faults << key + QStringLiteral(": frame %1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
        }
        if (key == EO::FGrnVer)
            kvtest::saveWindowScreenshot(w, QStringLiteral("FormGrVer_WindowManager"));
        w->hide();
        FormHaupt->TimerEnHauptTimer();
    });
    EXPECT_GT(opened, 30) << "the editors were opened";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A protocol chosen by typing its name and Return: the file dialog's completion list goes
// with the dialog, and the user's next click lands in the evaluation list it loaded.
TEST_F(WindowManagerTest, TheFirstClickAfterChoosingAProtocolByNameReachesTheList)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString vorher = DirDatenSimu;
    DirDatenSimu = ordner.path();
    const auto zurueck = qScopeGuard([vorher] { DirDatenSimu = vorher; });
    // Two names with a common start, so that the list offers them while the name is typed.
    for (const char* name : {"Kreuzung1.kvs", "Kreuzung2.kvs"}) {
        AuswertungDataVector v;
        v.Programmname = QStringLiteral("PROG");
        for (int i = 0; i < 30; ++i)
            v.AddDGAuswertung(QStringLiteral("Prüfung %1").arg(i + 1), QStringLiteral("Ausgelöst"), false);
        v.SaveToFile(ordner.filePath(QLatin1String(name)), MyEncoding());
    }
    QWidget* w = EO::window(EO::FSignalsicherungPruefenAuswerten);
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, 5000));
    {
        kvtest::ScriptedDialogs dialoge;
        dialoge.expect(QStringLiteral("OpenDialog"), [](QDialog& d) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d, 5000));
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // The user types once the dialog lists the folder.
            auto* modell = d.findChild<QFileSystemModel*>();
            ASSERT_NE(modell, nullptr);
            const QString ordnerPfad = static_cast<QFileDialog&>(d).directory().absolutePath();
            // The limits bound a hang only; a loaded machine may take its time.
            ASSERT_TRUE(QTest::qWaitFor([&] { return modell->rowCount(modell->index(ordnerPfad)) >= 2; }, 60000));
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("Kreuz"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ung1.kvs"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.isVisible(); }, 60000)) << "Return closes the dialog";
        });
        w->findChild<QToolButton*>(QStringLiteral("BtnLaden"))->click();
        EXPECT_EQ(dialoge.pending(), 0);
    }
    auto* liste = w->findChild<QTableView*>(QStringLiteral("DGData"));
    ASSERT_NE(liste, nullptr);
    ASSERT_GE(liste->model()->rowCount(), 30);
    // The file system model hands in what it finds from its own thread: what it found by now
    // has come.
    QTest::qWait(300);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a list is left open over the window";
    int klicks = 0;
    struct Zaehler : QObject {
        int& n;
        explicit Zaehler(int& z) : n(z) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonPress)
                ++n;
            return false;
        }
    } zaehler(klicks);
    liste->viewport()->installEventFilter(&zaehler);
    const QRect zeile = liste->visualRect(liste->model()->index(2, 0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zeile.center());
    QTest::qWait(50);
    liste->viewport()->removeEventFilter(&zaehler);
    EXPECT_EQ(klicks, 1) << "the first click reaches the list";
    EXPECT_EQ(liste->currentIndex().row(), 2);
    w->hide();
}

using kvtest::ueberHaupt;

class OwnerSweep : public WindowManagerTest, public ::testing::WithParamInterface<int> {};

// Every window of the tree, for one controller kind per run, with the main window maximised
// and active: a box asked from the window's own timer, from a queued notice and after a
// modal dialog stands over that window; answered, the window is active and above the main
// window, and stays above it when the main window is raised; "Fensterliste" names it.
TEST_P(OwnerSweep, EveryWindowOfTheTreeStaysAboveTheMainWindowAfterItsBoxes)
{
    FormHaupt->showMaximized();
    ASSERT_TRUE(kvtest::sobald([] { return FormHaupt->isMaximized(); }));
    kvtest::setFuerAlleFenster();
    AD.SisiNotcheck = TestUeberDefault();
    QPointer<QWidget> besitzer;
    bool pruefen = false;
    const kvtest::BoxenZeigen antworten(pruefen, besitzer);
    const auto sichtbar = kvtest::fensterlisteSichtbar;
    const auto& wege = kvtest::boxWege();
    int gefegt = 0;
    QStringList fehler;
    QSet<QAction*> vorher;
    kvtest::jedesFensterDerBaeume([&] { vorher = sichtbar(); },
        [&](int typ, QTreeWidgetItem* item, QWidget* w) {
            const QString name = QStringLiteral("type %1, %2 (%3)").arg(typ).arg(item->text(0), w->objectName());
            ++gefegt;
            if (!kvtest::wirdGerahmt(w))
                fehler << name + QStringLiteral(": never framed");
            if (sichtbar().subtract(vorher).isEmpty())
                fehler << name + QStringLiteral(": not named in Fensterliste");
            for (const auto& weg : wege) {
                if (!kvtest::hauptfensterGeklickt()) {
                    fehler << name + QStringLiteral(": the main window did not become active");
                    break;
                }
                besitzer = nullptr;
                pruefen = true;
                weg.fragen(w);
                const bool gefragt = kvtest::sobald([&] { return !besitzer.isNull(); });
                pruefen = false;
                if (!gefragt || besitzer != w) {
                    fehler << name + QStringLiteral(": a box ") + QLatin1String(weg.wie) + QStringLiteral(" belonged to ")
                                  + (besitzer ? besitzer->objectName() : QStringLiteral("nobody"));
                    continue;
                }
                if (!kvtest::sobald([w] { return QApplication::activeWindow() == w; }))
                    fehler << name + QStringLiteral(": not active after a box ") + QLatin1String(weg.wie);
                if (!kvtest::sobald([w] { return ueberHaupt(w); }))
                    fehler << name + QStringLiteral(": below the main window after a box ") + QLatin1String(weg.wie);
            }
            // A click on the main window raises it; the window it owns stays above it.
            if (w->isVisible()) {
                if (!kvtest::hauptfensterGeklickt())
                    fehler << name + QStringLiteral(": the main window could not be raised");
                else if (!ueberHaupt(w))
                    fehler << name + QStringLiteral(": went below the raised main window");
            }
            w->close();
            w->hide();
        },
        {GetParam()});
    FProgPlanung = 0;
    std::cout << "owner rule swept under the window manager in " << gefegt << " windows of type " << GetParam()
              << std::endl;
    EXPECT_GT(gefegt, 10);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << "\n" << fehler.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Typ, OwnerSweep, ::testing::ValuesIn(kvtest::baumTypen()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Typ" + std::to_string(info.param); });

} // namespace
