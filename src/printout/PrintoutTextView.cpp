#include "printout/PrintoutTextView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <iterator>

namespace {

// Space between the frame and the text, as an editor leaves it.
constexpr int kMargin = 4;

QColor qColor(TColor color) { return QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff); }

} // namespace

TPrintoutTextView::TPrintoutTextView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(1);
    m_menu = new QMenu(this);
    QAction* copyAction = m_menu->addAction(QStringLiteral("Kopieren"));
    copyAction->setObjectName(QStringLiteral("Kopieren"));
    connect(copyAction, &QAction::triggered, this, [this] { copy(); });
    QAction* allAction = m_menu->addAction(QStringLiteral("Alles auswählen"));
    allAction->setObjectName(QStringLiteral("AllesAuswaehlen"));
    connect(allAction, &QAction::triggered, this, [this] { selectAll(); });
    connect(m_menu, &QMenu::aboutToShow, this, [this, copyAction] { copyAction->setEnabled(hasSelection()); });
    updateScrollBars();
}

void TPrintoutTextView::appendText(const QString& text, TColor color) { append(text, {{0, color}}); }

void TPrintoutTextView::append(const QString& text, const std::vector<Run>& runs)
{
    if (text.isEmpty())
        return;
    QScrollBar* bar = verticalScrollBar();
    const bool followEnd = bar->value() == bar->maximum();
    const qsizetype base = m_text.size();
    m_text += text;
    for (const Run& run : runs) {
        const qsizetype start = base + run.start;
        if (!m_runs.empty() && m_runs.back().start == start)
            m_runs.pop_back();
        if (m_runs.empty() || m_runs.back().color != run.color)
            m_runs.push_back({start, run.color});
    }
    // The lines the text ends and begins, and the longest of them.
    const QStringView all(m_text);
    int line = lineCount() - 1;
    for (qsizetype end = all.indexOf(u'\n', base); end >= 0; end = all.indexOf(u'\n', end + 1)) {
        if (end - m_lineStarts.back() > m_longestLength) {
            m_longestLength = end - m_lineStarts.back();
            m_longestLine = line;
        }
        m_lineStarts.push_back(end + 1);
        ++line;
    }
    if (m_text.size() - m_lineStarts.back() > m_longestLength) {
        m_longestLength = m_text.size() - m_lineStarts.back();
        m_longestLine = line;
    }
    updateScrollBars();
    if (followEnd)
        bar->setValue(bar->maximum());
    viewport()->update();
}

void TPrintoutTextView::clear()
{
    m_text.clear();
    m_lineStarts.assign(1, 0);
    m_runs.clear();
    m_longestLine = 0;
    m_longestLength = 0;
    m_anchor = m_position = 0;
    updateScrollBars();
    viewport()->update();
}

qsizetype TPrintoutTextView::lineEnd(int line) const
{
    return line + 1 < lineCount() ? m_lineStarts[size_t(line) + 1] - 1 : m_text.size();
}

QString TPrintoutTextView::lineText(int line) const
{
    if (line < 0 || line >= lineCount())
        return {};
    const qsizetype start = m_lineStarts[size_t(line)];
    return m_text.sliced(start, lineEnd(line) - start);
}

std::vector<TPrintoutTextView::ColourRun> TPrintoutTextView::lineRuns(int line) const
{
    std::vector<ColourRun> result;
    if (line < 0 || line >= lineCount())
        return result;
    qsizetype at = m_lineStarts[size_t(line)];
    const qsizetype end = lineEnd(line);
    auto run = std::upper_bound(m_runs.begin(), m_runs.end(), at, [](qsizetype p, const Run& r) { return p < r.start; });
    while (at < end) {
        const TColor color = run == m_runs.begin() ? clBlack : std::prev(run)->color;
        const qsizetype next = run == m_runs.end() ? end : std::min(end, run->start);
        result.emplace_back(m_text.sliced(at, next - at), color);
        at = next;
        if (run != m_runs.end() && run->start <= at)
            ++run;
    }
    return result;
}

QString TPrintoutTextView::selectedText() const
{
    const qsizetype from = std::min(m_anchor, m_position);
    return m_text.sliced(from, std::max(m_anchor, m_position) - from);
}

void TPrintoutTextView::selectAll()
{
    m_anchor = 0;
    m_position = m_text.size();
    viewport()->update();
}

void TPrintoutTextView::copy() const
{
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

int TPrintoutTextView::firstVisibleLine() const { return verticalScrollBar()->value(); }

int TPrintoutTextView::lineHeight() const { return std::max(1, QFontMetrics(font()).lineSpacing()); }

int TPrintoutTextView::visibleLines() const
{
    return std::max(1, (viewport()->height() - 2 * kMargin) / lineHeight());
}

void TPrintoutTextView::updateScrollBars()
{
    const int visible = visibleLines();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(visible);
    vertical->setRange(0, std::max(0, lineCount() - visible));
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(lineText(m_longestLine)) + 2 * kMargin;
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setSingleStep(std::max(1, metrics.averageCharWidth()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setRange(0, std::max(0, width - viewport()->width()));
}

void TPrintoutTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int height = lineHeight();
    const int left = kMargin - horizontalScrollBar()->value();
    const qsizetype selFrom = std::min(m_anchor, m_position);
    const qsizetype selTo = std::max(m_anchor, m_position);
    const QPalette& pal = palette();
    int y = kMargin;
    for (int line = firstVisibleLine(); line < lineCount() && y < viewport()->height(); ++line, y += height) {
        qsizetype at = m_lineStarts[size_t(line)];
        const qsizetype end = lineEnd(line);
        auto run = std::upper_bound(m_runs.begin(), m_runs.end(), at,
                                    [](qsizetype p, const Run& r) { return p < r.start; });
        int x = left;
        while (at < end) {
            const TColor color = run == m_runs.begin() ? clBlack : std::prev(run)->color;
            qsizetype next = run == m_runs.end() ? end : std::min(end, run->start);
            const bool selected = at >= selFrom && at < selTo;
            if (selected)
                next = std::min(next, selTo);
            else if (selFrom > at)
                next = std::min(next, selFrom);
            const QStringView piece = QStringView(m_text).sliced(at, next - at);
            const int width = metrics.horizontalAdvance(piece.toString());
            if (selected) {
                painter.fillRect(x, y, width, height, pal.highlight());
                painter.setPen(pal.highlightedText().color());
            } else {
                painter.setPen(qColor(color));
            }
            painter.drawText(x, y + metrics.ascent(), piece.toString());
            x += width;
            at = next;
            if (run != m_runs.end() && run->start <= at)
                ++run;
        }
        // A selected line end shows as a little room after the line.
        if (end < m_text.size() && end >= selFrom && end < selTo)
            painter.fillRect(x, y, metrics.averageCharWidth(), height, pal.highlight());
    }
}

void TPrintoutTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TPrintoutTextView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateScrollBars();
}

void TPrintoutTextView::scrollContentsBy(int, int) { viewport()->update(); }

qsizetype TPrintoutTextView::positionAt(const QPoint& point) const
{
    const int line = std::clamp(firstVisibleLine() + (point.y() - kMargin) / lineHeight(), 0, lineCount() - 1);
    const QFontMetrics metrics(font());
    const qsizetype end = lineEnd(line);
    int x = kMargin - horizontalScrollBar()->value();
    for (qsizetype at = m_lineStarts[size_t(line)]; at < end; ++at) {
        const int width = metrics.horizontalAdvance(m_text.at(at));
        if (point.x() < x + width / 2)
            return at;
        x += width;
    }
    return end;
}

void TPrintoutTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_position = positionAt(event->position().toPoint());
    if (!(event->modifiers() & Qt::ShiftModifier))
        m_anchor = m_position;
    viewport()->update();
}

void TPrintoutTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    // Dragging past the top or bottom edge scrolls on.
    if (at.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (at.y() > viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    m_position = positionAt(at);
    viewport()->update();
}

void TPrintoutTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QAbstractScrollArea::mouseReleaseEvent(event);
}

void TPrintoutTextView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TPrintoutTextView::contextMenuEvent(QContextMenuEvent* event) { m_menu->popup(event->globalPos()); }
