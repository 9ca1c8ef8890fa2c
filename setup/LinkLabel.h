#pragma once
// A label that acts as a link: underlined, a hand cursor, and a click handler.

#include <QLabel>
#include <QMouseEvent>

#include <functional>

namespace setup {

class LinkLabel : public QLabel {
public:
    explicit LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
    {
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
    }
    std::function<void()> onClick;
    void click()
    {
        if (onClick)
            onClick();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            click();
    }
};

} // namespace setup
