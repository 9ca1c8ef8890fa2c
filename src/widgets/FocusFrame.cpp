#include "widgets/FocusFrame.h"

#include <QApplication>
#include <QEvent>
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

} // namespace

namespace FocusFrame {

QObject* installFor(QApplication& app)
{
    auto* filter = new ShowFilter(&app);
    app.installEventFilter(filter);
    return filter;
}

} // namespace FocusFrame
