// The windows as a window manager frames them, on a laptop screen whose lower 40 pixels a
// panel takes: every editor, opened the first time, lies with its title bar in the work area.
// The offscreen platform draws no frames; this program runs on a virtual display with a
// window manager (window-manager-test.sh).

#include "AppFixture.h"
#include "RegistryKeys.h"
#include "support/Screenshot.h"

#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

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
        ASSERT_TRUE(framed(FormHaupt));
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

    // Shown, and the window manager has put its frame around it. A loaded machine's window
    // manager may take its time; the wait ends as soon as the frame is there.
    static bool framed(QWidget* window)
    {
        return QTest::qWaitFor([window] { return window->frameGeometry() != window->geometry(); }, 60000);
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
    for (const QString& key : kvtest::declaredRegistryKeys()) {
        if (kvtest::registryCommandKeys().contains(key))
            continue;
        QPointer<QWidget> w = EO::window(key);
        if (!w)
            continue;
        EO::open(key);
        QApplication::processEvents();
        if (!w || !w->isVisible())
            continue;
        ++opened;
        if (!framed(w)) {
            faults << key + QStringLiteral(": never framed (%1, %2,%3 %4x%5)")
                                .arg(w->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                                .arg(w->x())
                                .arg(w->y())
                                .arg(w->width())
                                .arg(w->height());
        } else {
            QApplication::processEvents();
            const QRect frame = w->frameGeometry();
            if (!work.contains(frame))
                faults << key + QStringLiteral(": frame %1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
        }
        if (key == EO::FGrnVer)
            kvtest::saveWindowScreenshot(w, QStringLiteral("FormGrVer_WindowManager"));
        w->hide();
        FormHaupt->TimerEnHauptTimer();
    }
    EXPECT_GT(opened, 30) << "the editors were opened";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
