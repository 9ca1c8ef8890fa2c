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
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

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

    // The frame the window manager has put around the window, as it tells it in the window's
    // _NET_FRAME_EXTENTS; empty while there is none. Qt's own frame geometry is not asked: it
    // keeps margins it measured once, and a loaded machine's window manager may move the
    // client inside its frame after Qt measured, so that Qt goes on reporting no frame at all.
    static std::optional<QRect> frameOf(QWidget* window)
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("_NET_FRAME_EXTENTS")});
        if (!xprop.waitForFinished(10000))
            return std::nullopt;
        static const QRegularExpression extents(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
        const QRegularExpressionMatch m = extents.match(QString::fromLocal8Bit(xprop.readAllStandardOutput()));
        if (!m.hasMatch())
            return std::nullopt;
        const int left = m.captured(1).toInt(), right = m.captured(2).toInt();
        const int top = m.captured(3).toInt(), bottom = m.captured(4).toInt();
        if (left + right + top + bottom == 0)
            return std::nullopt;
        return window->geometry().adjusted(-left, -top, right, bottom);
    }

    // Shown, and the window manager has put its frame around it. A loaded machine's window
    // manager may take its time; the wait ends as soon as the frame is there.
    static bool framed(QWidget* window)
    {
        return QTest::qWaitFor([window] { return frameOf(window).has_value(); }, 60000);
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
            const QRect frame = frameOf(w).value_or(QRect());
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
