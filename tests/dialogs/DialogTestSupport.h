#pragma once
// What the tests of the small dialogs share: showing a dialog as the active window without
// a modal loop, typing into a one-line memo, and recording the actions of later windows.

#include "common/FormHooks.h"
#include "dialogs/MainWindowServices.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace kvtest {

// Shows the window and makes it the active one, so focus moves as for a user.
inline void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window, 2000);
}

// Replaces a memo's text as typing over its selection would.
inline void typeInto(QPlainTextEdit* memo, const QString& text)
{
    memo->setFocus();
    memo->selectAll();
    QTest::keyClicks(memo, text);
}

// Works a modal dialog as under a window manager: active while it is worked, and once it is
// gone the window manager activates the main window, as it does after a dialog of no window.
inline std::function<void(QDialog&)> underTheWindowManager(std::function<void(QDialog&)> action)
{
    return [action](QDialog& dialog) {
        showActive(dialog);
        action(dialog);
        IMainWindowServices* services = mainWindowServices();
        if (QWidget* main = services ? services->mainWidget() : nullptr)
            showActive(*main);
    };
}

// Enters a memo by a click at the end of its text, as a user clicks into a field, and types.
inline void clickAndType(QPlainTextEdit* memo, const QString& text)
{
    QWidget* clicks = memo->viewport();
    QTest::mouseClick(clicks, Qt::LeftButton, {}, QPoint(clicks->width() - 3, clicks->height() / 2));
    QTest::keyClicks(memo, text);
}

// Installs recording actions for the given hooks and removes every hook afterwards.
class RecordedHooks {
public:
    explicit RecordedHooks(std::vector<FormHooks::Hook> hooks = {})
    {
        for (FormHooks::Hook hook : hooks)
            FormHooks::install(hook, [this, hook] {
                ran.push_back(hook);
                return true;
            });
    }
    ~RecordedHooks()
    {
        for (int h = 0; h <= int(FormHooks::Hook::GrVerSetzeStatus); ++h)
            FormHooks::install(FormHooks::Hook(h), {});
    }
    int count(FormHooks::Hook hook) const { return int(std::count(ran.begin(), ran.end(), hook)); }

    std::vector<FormHooks::Hook> ran;
};

} // namespace kvtest
