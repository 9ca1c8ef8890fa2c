// Every window the user opens on a small laptop screen of 1280 x 720 lies on it whole with its
// frame, or, where the screen is lower than the window, keeps its buttons on it and scrolls
// what does not fit. The program runs on two such screens: the whole one, and one whose
// lower 40 pixels a desktop panel takes.

#include "AppFixture.h"
#include "RegistryKeys.h"
#include "support/Screenshot.h"

#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "text/TextFields.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

namespace EO = EditorOpeners;

namespace {

class SmallScreenTest : public kvtest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the test's screens are configured";
        forms = showProgramWithFullSet();
        // Every question and dialog on the way is answered as by its close box.
        previousBoxes = TMsgBox::setPresenter([](TMsgBox& box) {
            box.close();
            return box.result();
        });
        previousDialogs = ModalRunner::install([](QDialog&) { return 2; });
    }
    void TearDown() override
    {
        TMsgBox::setPresenter(previousBoxes);
        ModalRunner::install(previousDialogs);
        forms.reset();
        MainWindowTest::TearDown();
    }

    // What of the window lies off its screen's work area; empty when nothing does. A window
    // that scrolls its content shows its buttons and the scroll area's box whole.
    static QString offScreen(QWidget* window)
    {
        const QRect work = window->screen()->availableGeometry();
        if (work.contains(window->frameGeometry()))
            return {};
        QString faults = QStringLiteral("frame %1,%2 %3x%4 off %5x%6")
                             .arg(window->frameGeometry().x())
                             .arg(window->frameGeometry().y())
                             .arg(window->frameGeometry().width())
                             .arg(window->frameGeometry().height())
                             .arg(work.width())
                             .arg(work.height());
        return faults;
    }

    std::unique_ptr<TProgramForms> forms;
    std::function<int(TMsgBox&)> previousBoxes;
    ModalRunner::Runner previousDialogs;
};

TEST_F(SmallScreenTest, EveryEditorLiesWholeOnTheScreen)
{
    QStringList faults;
    int opened = 0;
    kvtest::jedesFensterDerRegistry([&](const QString& key, QWidget* w) {
        ++opened;
        if (const QString fault = offScreen(w); !fault.isEmpty())
            faults << key + QStringLiteral(": ") + fault;
        w->hide();
    });
    EXPECT_GT(opened, 30) << "the editors were opened";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The interlock matrix is higher than the work area beside a panel: the window keeps to the
// work area with its button strip, and the matrix scrolls to its last row.
TEST_F(SmallScreenTest, TheInterlockMatrixKeepsItsButtonsOnALowScreen)
{
    QScreen* niedrig = QGuiApplication::screens().at(1);
    FormHaupt->move(niedrig->geometry().topLeft() + QPoint(100, 40));
    QApplication::processEvents();
    ASSERT_EQ(FormHaupt->screen(), niedrig);
    ASSERT_TRUE(EO::open(EO::FGrnVer));
    QWidget* matrix = EO::existingWindow(EO::FGrnVer);
    ASSERT_NE(matrix, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(matrix->screen(), niedrig);
    EXPECT_EQ(offScreen(matrix), QString());
    for (const char* name : {"ButtonOk", "ButtonAbbruch", "ButtonClear"}) {
        auto* button = matrix->findChild<QAbstractButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr);
        const QRect global(button->mapToGlobal(QPoint()), button->size());
        EXPECT_TRUE(niedrig->availableGeometry().contains(global)) << name;
    }
    auto* box = matrix->findChild<QScrollArea*>(QStringLiteral("ScrollBoxGrid"));
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->verticalScrollBar()->maximum(), 0) << "the matrix scrolls";
    EXPECT_TRUE(box->verticalScrollBar()->isVisible());
    kvtest::saveWindowScreenshot(matrix, QStringLiteral("FormGrVer_1280x680"));
    matrix->hide();

    // On the whole screen it shows the matrix whole, without a scroll bar.
    FormHaupt->move(QPoint(100, 40));
    QApplication::processEvents();
    ASSERT_TRUE(EO::open(EO::FGrnVer));
    QApplication::processEvents();
    EXPECT_EQ(offScreen(matrix), QString());
    EXPECT_FALSE(box->verticalScrollBar()->isVisible());
    kvtest::saveWindowScreenshot(matrix, QStringLiteral("FormGrVer_1280x720"));
    matrix->hide();
}

} // namespace
