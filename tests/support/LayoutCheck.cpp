#include "LayoutCheck.h"

#include "PageChecks.h"
#include "RecordingPrinter.h"

#include "printout/Graphics2D.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <utility>
#include <vector>

namespace kvtest {

namespace {

// The text as drawn: a single '&' marks a mnemonic and is not shown, "&&" shows one '&'.
QString withoutMnemonics(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

// The room the widest line takes: its advance in the control's font.
int widestLine(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

QString describe(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    return name;
}

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString tooNarrow(const QWidget* w, const QString& text, int needed, int room)
{
    return QStringLiteral("%1 %2 needs %3 px, has %4").arg(describe(w), quoted(text)).arg(needed).arg(room);
}

void checkLabel(const QLabel* label, QStringList& faults)
{
    if (!label->pixmap().isNull() || label->movie() || label->text().isEmpty())
        return;
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return;
    const QString text = label->buddy() ? withoutMnemonics(label->text()) : label->text();
    const QFontMetrics fm = label->fontMetrics();
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                       -label->margin());
    if (label->wordWrap()) {
        const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000),
                                           int(Qt::TextWordWrap | label->alignment()), text);
        if (need.width() > room.width() || need.height() > room.height())
            faults << QStringLiteral("%1 %2 needs %3 x %4 px, has %5 x %6")
                          .arg(describe(label), quoted(text))
                          .arg(need.width())
                          .arg(need.height())
                          .arg(room.width())
                          .arg(room.height());
        return;
    }
    const int width = widestLine(fm, text);
    if (width > room.width())
        faults << tooNarrow(label, text, width, room.width());
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    const int height = fm.height() + (lines - 1) * fm.lineSpacing();
    // The font's height ends a pixel below its deepest descender; losing that pixel cuts no ink.
    if (height - 1 > room.height())
        faults << QStringLiteral("%1 %2 needs %3 px height, has %4")
                      .arg(describe(label), quoted(text))
                      .arg(height)
                      .arg(room.height());
}

void checkPushButton(const QPushButton* button, QStringList& faults)
{
    if (button->text().isEmpty())
        return;
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    if (button->autoDefault())
        opt.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->menu())
        opt.features |= QStyleOptionButton::HasMenu;
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    const QString text = withoutMnemonics(button->text());
    int needed = widestLine(button->fontMetrics(), text);
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    if (needed > room.width())
        faults << tooNarrow(button, text, needed, room.width());
}

void checkIndicatorButton(const QAbstractButton* button, QStyle::SubElement contents, QStringList& faults)
{
    if (button->text().isEmpty())
        return;
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    const QRect room = button->style()->subElementRect(contents, &opt, button);
    const QString text = withoutMnemonics(button->text());
    const int needed = widestLine(button->fontMetrics(), text);
    if (needed > room.width())
        faults << tooNarrow(button, text, needed, room.width());
    if (button->fontMetrics().height() - 1 > button->height())
        faults << QStringLiteral("%1 %2 needs %3 px height, has %4")
                      .arg(describe(button), quoted(text))
                      .arg(button->fontMetrics().height())
                      .arg(button->height());
}

void checkToolButton(const QToolButton* button, QStringList& faults)
{
    const bool textShown = button->toolButtonStyle() != Qt::ToolButtonIconOnly || button->icon().isNull();
    if (!textShown || button->text().isEmpty())
        return;
    if (button->toolButtonStyle() != Qt::ToolButtonTextOnly && button->toolButtonStyle() != Qt::ToolButtonIconOnly)
        return; // text beside or under an icon: the style lays it out
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int room = button->width() - 2 * frame;
    const QString text = withoutMnemonics(button->text());
    const int needed = widestLine(button->fontMetrics(), text);
    if (needed > room)
        faults << tooNarrow(button, text, needed, room);
}

void checkGroupBox(const QGroupBox* box, QStringList& faults)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = box->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    if (label.left() < 0 || label.right() > box->rect().right())
        faults << QStringLiteral("%1 title %2 runs from %3 to %4 px, the box is %5 px wide")
                      .arg(describe(box), quoted(withoutMnemonics(box->title())))
                      .arg(label.left())
                      .arg(label.right() + 1)
                      .arg(box->width());
}

void checkComboBox(const QComboBox* combo, QStringList& faults)
{
    if (combo->count() == 0)
        return;
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    opt.subControls = QStyle::SC_All;
    const QRect edit = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    // The label is drawn a pixel in from each side of the edit field.
    const int room = edit.width() - 2;
    const QFontMetrics fm = combo->fontMetrics();
    int cut = 0;
    QString first;
    int firstNeeded = 0;
    // The chosen item shows in the box; the others in the list, which may open wider.
    const int listRoom = std::max(room, combo->view()->minimumWidth() - 2 * combo->view()->frameWidth() - 4);
    for (int i = 0; i < combo->count(); ++i) {
        int needed = fm.horizontalAdvance(combo->itemText(i));
        if (!combo->itemIcon(i).isNull())
            needed += combo->iconSize().width() + 4;
        if (needed <= room || (i != combo->currentIndex() && needed <= listRoom))
            continue;
        if (cut++ == 0) {
            first = combo->itemText(i);
            firstNeeded = needed;
        }
    }
    if (cut > 0)
        faults << tooNarrow(combo, first, firstNeeded, room)
                      + (cut > 1 ? QStringLiteral(" (and %1 more items)").arg(cut - 1) : QString());
}

// A spin box or date field shows its value in the line edit within it; a long date (a month
// and a weekday written out) must fit there whole.
void checkSpinBox(const QAbstractSpinBox* spin, QStringList& faults)
{
    const auto* edit = spin->findChild<const QLineEdit*>();
    if (!edit || edit->text().isEmpty())
        return;
    // The line edit draws its text two pixels in from each side.
    const QMargins margins = edit->textMargins();
    const int room = edit->contentsRect().width() - margins.left() - margins.right() - 4;
    const int needed = edit->fontMetrics().horizontalAdvance(edit->text());
    if (needed > room)
        faults << tooNarrow(spin, edit->text(), needed, room);
}

// Every line of a list shows whole in the list's width, without scrolling it sideways.
void checkListWidget(const QListWidget* list, QStringList& faults)
{
    const QFontMetrics fm = list->fontMetrics();
    // The view draws an item's text a few pixels in from each side of its row.
    const int room = list->viewport()->width() - 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text();
        const int width = fm.horizontalAdvance(text);
        if (width > room)
            faults << QStringLiteral("%1 line %2 %3 needs %4 px, has %5")
                          .arg(describe(list))
                          .arg(i + 1)
                          .arg(quoted(text))
                          .arg(width)
                          .arg(room);
    }
}

void checkTexts(const QWidget* w, QStringList& faults)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        checkLabel(label, faults);
    else if (auto* push = qobject_cast<const QPushButton*>(w))
        checkPushButton(push, faults);
    else if (auto* check = qobject_cast<const QCheckBox*>(w))
        checkIndicatorButton(check, QStyle::SE_CheckBoxContents, faults);
    else if (auto* radio = qobject_cast<const QRadioButton*>(w))
        checkIndicatorButton(radio, QStyle::SE_RadioButtonContents, faults);
    else if (auto* tool = qobject_cast<const QToolButton*>(w))
        checkToolButton(tool, faults);
    else if (auto* box = qobject_cast<const QGroupBox*>(w))
        checkGroupBox(box, faults);
    else if (auto* combo = qobject_cast<const QComboBox*>(w))
        checkComboBox(combo, faults);
    else if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        checkSpinBox(spin, faults);
    else if (auto* list = qobject_cast<const QListWidget*>(w))
        checkListWidget(list, faults);
}



// Controls whose inner widgets are the toolkit's own business.
bool closed(const QWidget* w)
{
    if (qobject_cast<const QScrollArea*>(w))
        return false;
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w)
        || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w)
        || qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QProgressBar*>(w);
}

// A widget that shows something of its own; others (plain panels, bevels, group boxes)
// may carry siblings laid on them.
bool control(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w)
        || qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QProgressBar*>(w)
        || qobject_cast<const QTabBar*>(w) || qobject_cast<const QTabWidget*>(w);
}

// The viewport of a scroll area holds a widget larger than itself on purpose.
bool scrolls(const QWidget* parent)
{
    auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    return area && area->viewport() == parent;
}

// Where a widget draws: a line frame draws its line across the middle of its rectangle only.
QRect drawn(const QWidget* w)
{
    const QRect r = w->geometry();
    if (auto* frame = qobject_cast<const QFrame*>(w)) {
        const int line = std::max(1, frame->lineWidth() + 2 * frame->midLineWidth());
        if (frame->frameShape() == QFrame::HLine)
            return QRect(r.x(), r.center().y() - line / 2, r.width(), line + 1);
        if (frame->frameShape() == QFrame::VLine)
            return QRect(r.center().x() - line / 2, r.y(), line + 1, r.height());
    }
    return r;
}

// A label that paints its own background over the top edge of a frame is that frame's
// title, as a group box draws its own.
bool caption(const QWidget* label, const QWidget* frame)
{
    auto* l = qobject_cast<const QLabel*>(label);
    if (!l || !l->autoFillBackground() || control(frame) || !qobject_cast<const QFrame*>(frame))
        return false;
    const QRect t = l->geometry();
    const QRect f = frame->geometry();
    return t.top() < f.top() && t.bottom() > f.top() && t.left() >= f.left() && t.right() <= f.right();
}

// The part of a widget its window shows, in the widget's coordinates: each parent cuts
// what lies outside it, a scroll area's viewport what is scrolled away.
QRect visiblePart(const QWidget* w)
{
    QRect part = w->rect();
    QPoint offset; // of w in the widget climbed to
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        offset += p->pos();
        const QWidget* parent = p->parentWidget();
        if (!parent)
            break;
        part &= parent->rect().translated(-offset);
    }
    return part;
}

// A widget may name a part of what it paints that must be seen whole without scrolling
// (a legend drawn into a scrolled picture), as the property "mustBeSeen".
void checkMustBeSeen(const QWidget* w, QStringList& faults)
{
    const QRect must = w->property("mustBeSeen").toRect();
    if (must.isEmpty())
        return;
    const QRect seen = visiblePart(w);
    if (!seen.contains(must))
        faults << QStringLiteral("%1 must show (%2,%3 %4 x %5) whole, shows only (%6,%7 %8 x %9)")
                      .arg(describe(w))
                      .arg(must.x())
                      .arg(must.y())
                      .arg(must.width())
                      .arg(must.height())
                      .arg(seen.x())
                      .arg(seen.y())
                      .arg(seen.width())
                      .arg(seen.height());
}

// A label that holds a unit of measure alone.
bool unitLabel(const QWidget* w)
{
    static const QStringList units = {QStringLiteral("s"),   QStringLiteral("ms"),  QStringLiteral("m"),
                                      QStringLiteral("min"), QStringLiteral("h"),   QStringLiteral("%"),
                                      QStringLiteral("km/h"), QStringLiteral("m/s")};
    auto* label = qobject_cast<const QLabel*>(w);
    return label && units.contains(label->text().trimmed());
}

// Where a label's text is drawn in its parent, by its alignment.
std::pair<int, int> textSpan(const QLabel* label)
{
    const QRect room = label->contentsRect().translated(label->pos());
    const int width = widestLine(label->fontMetrics(), label->text());
    if (label->alignment() & Qt::AlignRight)
        return {room.right() + 1 - width, room.right() + 1};
    if (label->alignment() & Qt::AlignHCenter)
        return {room.center().x() - width / 2, room.center().x() - width / 2 + width};
    return {room.left(), room.left() + width};
}

// A unit stands a blank or two after the number it belongs to, the label just left of it on
// its line; further away it reads as belonging to nothing.
void checkUnits(const std::vector<QWidget*>& children, QStringList& faults)
{
    for (QWidget* u : children) {
        if (!unitLabel(u))
            continue;
        auto* unit = static_cast<const QLabel*>(u);
        const QLabel* number = nullptr;
        for (QWidget* c : children) {
            auto* label = qobject_cast<const QLabel*>(c);
            if (!label || label == unit || label->text().isEmpty() || label->geometry().right() >= unit->geometry().right())
                continue;
            const bool sameLine = label->geometry().top() <= unit->geometry().bottom()
                               && unit->geometry().top() <= label->geometry().bottom();
            if (sameLine && (!number || label->geometry().right() > number->geometry().right()))
                number = label;
        }
        if (!number)
            continue;
        const int gap = textSpan(unit).first - textSpan(number).second;
        const int blanks = 2 * unit->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        if (gap > blanks)
            faults << QStringLiteral("%1 %2 stands %3 px after %4 %5, more than two blanks")
                          .arg(describe(unit), quoted(unit->text()))
                          .arg(gap)
                          .arg(describe(number), quoted(number->text()));
    }
}

std::vector<QWidget*> shownChildren(QWidget* parent)
{
    std::vector<QWidget*> children;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && w->isVisibleTo(parent) && !w->size().isEmpty())
            children.push_back(w);
    }
    return children;
}

void walk(QWidget* parent, QStringList& faults)
{
    const std::vector<QWidget*> children = shownChildren(parent);
    for (QWidget* c : children) {
        checkTexts(c, faults);
        checkMustBeSeen(c, faults);
        if (!scrolls(parent) && !parent->rect().contains(c->geometry()))
            faults << QStringLiteral("%1 at (%2,%3 %4 x %5) lies outside %6 (%7 x %8)")
                          .arg(describe(c))
                          .arg(c->x())
                          .arg(c->y())
                          .arg(c->width())
                          .arg(c->height())
                          .arg(describe(parent))
                          .arg(parent->width())
                          .arg(parent->height());
    }
    checkUnits(children, faults);
    for (size_t i = 0; i < children.size(); ++i) {
        for (size_t j = i + 1; j < children.size(); ++j) {
            QWidget* a = children[i];
            QWidget* b = children[j];
            const QRect common = drawn(a) & drawn(b);
            if (common.isEmpty())
                continue;
            if ((!control(a) && a->geometry().contains(b->geometry()))
                || (!control(b) && b->geometry().contains(a->geometry())))
                continue;
            // A control wholly behind a later sibling is not seen at all (a focus keeper).
            if (drawn(b).contains(drawn(a)))
                continue;
            if (caption(a, b) || caption(b, a))
                continue;
            faults << QStringLiteral("%1 and %2 overlap by %3 x %4 px at (%5,%6)")
                          .arg(describe(a), describe(b))
                          .arg(common.width())
                          .arg(common.height())
                          .arg(common.x())
                          .arg(common.y());
        }
    }
    for (QWidget* c : children) {
        if (auto* area = qobject_cast<QScrollArea*>(c)) {
            walk(area->viewport(), faults);
            continue;
        }
        if (!closed(c))
            walk(c, faults);
    }
}

} // namespace

QStringList layoutFaults(QWidget* window)
{
    QStringList faults;
    checkTexts(window, faults);
    walk(window, faults);
    const QSize size = window->frameGeometry().size();
    if (window->isWindow() && (size.width() > kSmallScreenWidth || size.height() > kSmallScreenHeight))
        faults << QStringLiteral("the window is %1 x %2 px, larger than a %3 x %4 screen")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(kSmallScreenWidth)
                      .arg(kSmallScreenHeight);
    return faults;
}

QString captionFault(const QWidget* window)
{
    if (!window->isWindow() || window->windowTitle().isEmpty())
        return {};
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(window->windowTitle()) + kTitleBarRoom;
    const int room = window->frameGeometry().width();
    if (needed <= room)
        return {};
    return QStringLiteral("the caption %1 needs %2 px with the title bar's icon and buttons, the window has %3")
        .arg(quoted(window->windowTitle()))
        .arg(needed)
        .arg(room);
}

QStringList drawingFaults(Graphics2D::DrawingArea& area)
{
    // A sheet measures its texts at 72 dots per inch, its font sizes being its pixels.
    std::vector<Page> pages{Page{}};
    TRecordingCanvas canvas(pages, 72, 72);
    area.DrawOn(canvas);
    QStringList faults = textCollisions(pages.front());
    for (const QString& off : outsidePage(pages.front(), area.sheetPixels())) {
        if (off.startsWith(u'"'))
            faults << off + QStringLiteral(" reaches off the sheet");
    }
    return faults;
}

} // namespace kvtest
