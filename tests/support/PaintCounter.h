#pragma once
// Counts the paint events of a window and of every control it holds at the time of counting
// from then on: what a "no repaint" rule is measured with.

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace kvtest {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window)
    {
        window->installEventFilter(this);
        for (QWidget* w : window->findChildren<QWidget*>())
            w->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace kvtest
