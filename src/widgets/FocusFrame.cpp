/*
 * Shows keyboard focus and the default button through event filters and a proxy style, without
 * subclassing the widgets. One filter on the application marks windows as they show; the two
 * painting filters sit on single controls, let the control paint first and then draw a frame over
 * it. Each painting filter is a child of its control and goes with it. The proxy style is shared
 * by the buttons it is set on and changes only how a default button's panel and caption are drawn.
 */
#include "widgets/FocusFrame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace {

class ShowFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application filter sees the events of all kinds of objects, hence the test before the
        // cast. The attribute belongs to the window; style options filled by initFrom() take their
        // keyboard focus state from there.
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
        // Calling event() directly bypasses the event filters, so this one is not entered again.
        // The call goes through QObject because event() is protected in QWidget.
        static_cast<QObject*>(control)->event(event);
        QPainter painter(control);
        QStyleOptionFocusRect option;
        option.initFrom(control);
        option.backgroundColor = control->palette().color(control->backgroundRole());
        control->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, control);
        // The control has painted already; passing the event on would paint it again over the
        // frame.
        return true;
    }
};

// Paints a field's frame in the highlight colour while it has the focus: the style frames a
// focused line but not a one-line memo, which then showed its focus by a thin cursor alone.
class FieldFramePainter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* field = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
        // The frame depends on the focus, so each change asks for a repaint; false leaves the
        // focus event to the field.
        case QEvent::FocusOut: field->update(); return false;
        case QEvent::Paint: break;
        default: return false;
        }
        if (!field->hasFocus())
            return false;
        static_cast<QObject*>(field)->event(event);
        QPainter painter(field);
        painter.setPen(field->palette().color(QPalette::Active, QPalette::Highlight));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel beyond its rectangle's width and height: a field
        // of 100 by 20 needs 99 by 19 to keep the right and bottom edges inside.
        painter.drawRect(field->rect().adjusted(0, 0, -1, -1));
        return true;
    }
};

// Over the program's style: a default button without the outline, with a bold caption.
class DefaultApartStyle : public QProxyStyle {
public:
    explicit DefaultApartStyle(const QString& base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element == PE_PanelButtonCommand && button && (button->features & QStyleOptionButton::DefaultButton)) {
            // The option is const, so a copy loses the flag. The caller's option keeps it, and
            // drawControl() can still tell the default button by it when the caption is drawn.
            QStyleOptionButton plain(*button);
            plain.features &= ~QStyleOptionButton::DefaultButton;
            QProxyStyle::drawPrimitive(element, &plain, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element == CE_PushButtonLabel && button && (button->features & QStyleOptionButton::DefaultButton)) {
            painter->save();
            QFont bold = painter->font();
            bold.setBold(true);
            painter->setFont(bold);
            QProxyStyle::drawControl(element, option, painter, widget);
            painter->restore();
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

namespace FocusFrame {

void markDefaultApart(QPushButton* button)
{
    // One style for all such buttons, owned by the application, which outlives them.
    static QPointer<QStyle> style;
    if (!style) {
        // Built from the name, the proxy gets a base style instance of its own; given the pointer,
        // it would take ownership of the application's style.
        style = new DefaultApartStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    button->setStyle(style);
}

void drawOn(QWidget* control)
{
    // Tab reaches the control, while a click leaves the focus where it was.
    control->setFocusPolicy(Qt::TabFocus);
    control->installEventFilter(new FramePainter(control));
}

void frameFocusedField(QWidget* field)
{
    static const QString name = QStringLiteral("FieldFramePainter");
    // The painter's object name marks a field as done, so a repeated call adds no second one. Only
    // direct children count: a painter on a field nested inside this one does not.
    if (field->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* painter = new FieldFramePainter(field);
    painter->setObjectName(name);
    field->installEventFilter(painter);
}

// Works from the next Show event on: a window already visible is marked only when it is shown
// again.
QObject* installFor(QApplication& app)
{
    auto* filter = new ShowFilter(&app);
    app.installEventFilter(filter);
    return filter;
}

} // namespace FocusFrame
