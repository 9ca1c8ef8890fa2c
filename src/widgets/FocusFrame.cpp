#include "widgets/FocusFrame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace {

class ShowFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow())
                window->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        return false;
    }
};

// Paints the control as it paints itself, then the frame over it.
class FramePainter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* control = static_cast<QWidget*>(watched);
        if (!control->hasFocus())
            return false;
        static_cast<QObject*>(control)->event(event);
        QPainter painter(control);
        QStyleOptionFocusRect option;
        option.initFrom(control);
        option.backgroundColor = control->palette().color(control->backgroundRole());
        control->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, control);
        return true;
    }
};

} // namespace

namespace FocusFrame {

void drawOn(QWidget* control)
{
    control->setFocusPolicy(Qt::TabFocus);
    control->installEventFilter(new FramePainter(control));
}

QObject* installFor(QApplication& app)
{
    auto* filter = new ShowFilter(&app);
    app.installEventFilter(filter);
    return filter;
}

} // namespace FocusFrame
