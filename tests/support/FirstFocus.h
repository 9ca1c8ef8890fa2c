#pragma once
// What a window shows of its focus when it opens, as the program opens it: the control that
// has the focus, a screenshot of the window and whether the control looks otherwise with the
// focus than without it.

#include "support/Screenshot.h"

#include "widgets/FocusFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QString>
#include <QWidget>

#include <memory>

namespace kvtest {

struct FirstFocus {
    QWidget* control = nullptr;
    bool seen = false;
    // The screenshot written, empty when none could be.
    QString screenshot;
    // Space presses a focused button: the focus must not open on one that closes the window.
    bool closes() const
    {
        const auto* button = qobject_cast<QAbstractButton*>(control);
        const QString text = button ? QString(button->text()).remove(u'&') : QString();
        return text.compare(QLatin1String("Ok"), Qt::CaseInsensitive) == 0 || text == QLatin1String("Abbrechen");
    }
};

inline FirstFocus firstFocus(QWidget& window, const QString& name)
{
    const std::unique_ptr<QObject> frames(FocusFrame::installFor(*qApp));
    window.show();
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window, 2000);
    FirstFocus result;
    result.control = QApplication::focusWidget();
    if (!result.control || result.control->window() != &window) {
        result.control = nullptr;
        return result;
    }
    const QImage mit = result.control->grab().toImage();
    result.screenshot = saveWindowScreenshot(&window, name);
    result.control->clearFocus();
    const QImage ohne = result.control->grab().toImage();
    result.control->setFocus(Qt::OtherFocusReason);
    result.seen = mit != ohne;
    return result;
}

} // namespace kvtest
