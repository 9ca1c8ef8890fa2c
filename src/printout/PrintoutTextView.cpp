/*
 * Keeps a growing coloured text in pieces, with tables of where lines and colours start, and
 * paints the part in view. Text enters through append, which brings the colour runs, line starts,
 * longest line and scroll ranges up to date in that order. Painting, hit testing and copying then
 * find their place in those tables by binary search. Every position is an offset into the whole
 * text, the selection being two such offsets. The vertical scroll bar counts lines, the horizontal
 * one pixels.
 */
#include "printout/PrintoutTextView.h"

#include "widgets/ContextMenuKey.h"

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

// Red sits in the lowest byte, so 65535 (0x00FFFF) gives red 255, green 255, blue 0: yellow.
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
    // Asked each time the menu opens, so no code that changes the selection has to keep the action
    // up to date.
    connect(m_menu, &QMenu::aboutToShow, this, [this, copyAction] { copyAction->setEnabled(hasSelection()); });
    measureLongestLine();
    updateScrollBars();
}

void TPrintoutTextView::appendText(const QString& text, TColor color) { append(text, {{0, color}}); }

// Takes the text by value so that it can become a piece of the store itself. Empty text returns
// before any table is touched.
void TPrintoutTextView::append(QString text, const std::vector<Run>& runs)
{
    if (text.isEmpty())
        return;
    QScrollBar* bar = verticalScrollBar();
    // Read before the range grows, as afterwards the old value would no longer be the maximum. A
    // user who has scrolled up stays where they are.
    const bool followEnd = bar->value() == bar->maximum();
    const qsizetype base = m_size;
    for (const Run& run : runs) {
        const qsizetype start = base + run.start;
        // A run that starts where the last one does leaves that one without characters, so it
        // replaces it and the starts stay strictly rising.
        if (!m_runs.empty() && m_runs.back().start == start)
            m_runs.pop_back();
        // Neighbours of one colour share a run: a thousand black lines add a single entry.
        if (m_runs.empty() || m_runs.back().color != run.color)
            m_runs.push_back({start, run.color});
    }
    // The lines the text ends and begins, and the longest of them.
    const qsizetype longestBefore = m_longestLength;
    // Taken before the loop adds line starts. It is where the last line so far begins, and it
    // equals base when the earlier text ended with a line feed.
    const qsizetype openLine = m_lineStarts.back();
    int line = lineCount() - 1;
    for (qsizetype end = text.indexOf(u'\n'); end >= 0; end = text.indexOf(u'\n', end + 1)) {
        if (base + end - m_lineStarts.back() > m_longestLength) {
            m_longestLength = base + end - m_lineStarts.back();
            m_longestLine = line;
        }
        m_lineStarts.push_back(base + end + 1);
        ++line;
    }
    m_size += text.size();
    // The rest after the last line feed is a line too, though later text may still lengthen it.
    if (m_size - m_lineStarts.back() > m_longestLength) {
        m_longestLength = m_size - m_lineStarts.back();
        m_longestLine = line;
    }
    // A line left open by the last piece moves over to this one, so that each line lies in
    // one piece.
    if (openLine < base) {
        // With "ab\nc" stored, appending "d\n" has base 4 and openLine 3. The last piece is cut to
        // "ab\n" and the new one becomes "cd\n", starting at 3.
        QString& last = m_pieces.back();
        const qsizetype from = openLine - m_pieceStarts.back();
        text.prepend(QStringView(last).sliced(from));
        // The piece held nothing but the open line. It goes altogether, so that no two pieces
        // start at the same offset.
        if (from == 0) {
            m_pieces.pop_back();
            m_pieceStarts.pop_back();
        } else {
            last.truncate(from);
        }
    }
    // Room the caller kept for more text goes back: a slow capture appends a line at a time.
    if (text.capacity() - text.size() > 256)
        text.squeeze();
    m_pieceStarts.push_back(std::min(openLine, base));
    m_pieces.push_back(std::move(text));
    // Also true when the same line has merely grown. Otherwise the stored width still holds, and
    // measuring a line's text again is saved.
    if (m_longestLength != longestBefore)
        measureLongestLine();
    updateScrollBars();
    if (followEnd)
        bar->setValue(bar->maximum());
    viewport()->update();
}

// One line start remains, since append reads the last entry unasked. The selection goes back to 0
// because its offsets would point past the emptied text.
void TPrintoutTextView::clear()
{
    m_pieces.clear();
    m_pieceStarts.clear();
    m_size = 0;
    m_lineStarts.assign(1, 0);
    m_runs.clear();
    m_longestLine = 0;
    m_longestLength = 0;
    m_longestWidth = 0;
    m_anchor = m_position = 0;
    updateScrollBars();
    viewport()->update();
}

// Both offsets must lie in the same line. The early return also covers an empty store, where there
// is no piece to step back to. The view points into the stored piece, so it must not be kept
// across append or clear.
QStringView TPrintoutTextView::lineView(qsizetype from, qsizetype to) const
{
    if (from >= to)
        return {};
    const auto piece = std::upper_bound(m_pieceStarts.begin(), m_pieceStarts.end(), from) - 1;
    return QStringView(m_pieces[size_t(piece - m_pieceStarts.begin())]).sliced(from - *piece, to - from);
}

// Unlike lineView this may cross pieces: it copies up to the end of each piece and goes on at the
// start of the next.
QString TPrintoutTextView::textBetween(qsizetype from, qsizetype to) const
{
    QString result;
    if (from >= to)
        return result;
    result.reserve(to - from);
    auto piece = std::upper_bound(m_pieceStarts.begin(), m_pieceStarts.end(), from) - 1;
    for (; from < to; ++piece) {
        const QString& text = m_pieces[size_t(piece - m_pieceStarts.begin())];
        const qsizetype end = std::min(to, *piece + text.size());
        result += QStringView(text).sliced(from - *piece, end - from);
        from = end;
    }
    return result;
}

// The colour in force at the position is that of the run before the returned one; if the result is
// the first run, no colour is set there.
std::vector<TPrintoutTextView::Run>::const_iterator TPrintoutTextView::runAfter(qsizetype at) const
{
    return std::upper_bound(m_runs.begin(), m_runs.end(), at, [](qsizetype p, const Run& r) { return p < r.start; });
}

qsizetype TPrintoutTextView::lineEnd(int line) const
{
    return line + 1 < lineCount() ? m_lineStarts[size_t(line) + 1] - 1 : m_size;
}

QString TPrintoutTextView::lineText(int line) const
{
    if (line < 0 || line >= lineCount())
        return {};
    const qsizetype start = m_lineStarts[size_t(line)];
    return lineView(start, lineEnd(line)).toString();
}

// Cuts the line at each colour start inside it. With black from 0 and red from 2, a line from 0 to
// 4 gives 0 to 2 in black and 2 to 4 in red.
std::vector<TPrintoutTextView::ColourRun> TPrintoutTextView::lineRuns(int line) const
{
    std::vector<ColourRun> result;
    if (line < 0 || line >= lineCount())
        return result;
    qsizetype at = m_lineStarts[size_t(line)];
    const qsizetype end = lineEnd(line);
    auto run = runAfter(at);
    while (at < end) {
        const TColor color = run == m_runs.begin() ? clBlack : std::prev(run)->color;
        const qsizetype next = run == m_runs.end() ? end : std::min(end, run->start);
        result.emplace_back(lineView(at, next).toString(), color);
        at = next;
        if (run != m_runs.end() && run->start <= at)
            ++run;
    }
    return result;
}

QString TPrintoutTextView::selectedText() const
{
    const qsizetype from = std::min(m_anchor, m_position);
    return textBetween(from, std::max(m_anchor, m_position));
}

// Covers the text present now; what is appended later stays outside the selection.
void TPrintoutTextView::selectAll()
{
    m_anchor = 0;
    m_position = m_size;
    viewport()->update();
}

void TPrintoutTextView::copy() const
{
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

int TPrintoutTextView::firstVisibleLine() const { return verticalScrollBar()->value(); }

QPoint TPrintoutTextView::cursorMenuPos() const
{
    const int line = int(std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), m_position) - m_lineStarts.begin()) - 1;
    const int row = line - firstVisibleLine();
    const int x = kMargin - horizontalScrollBar()->value()
                + QFontMetrics(font()).horizontalAdvance(lineView(m_lineStarts[size_t(line)], m_position).toString());
    const int bottom = kMargin + (row + 1) * lineHeight();
    if (row < 0 || bottom > viewport()->height() || x < 0 || x > viewport()->width())
        return viewport()->mapToGlobal(QPoint(0, 0));
    return viewport()->mapToGlobal(QPoint(x, bottom));
}

// At least 1, because visibleLines and positionAt divide by it.
int TPrintoutTextView::lineHeight() const { return std::max(1, QFontMetrics(font()).lineSpacing()); }

// Counts whole lines only: a viewport 100 high with lines of 15 gives (100 - 8) / 15 = 6.
int TPrintoutTextView::visibleLines() const
{
    return std::max(1, (viewport()->height() - 2 * kMargin) / lineHeight());
}

// The vertical range ends where the last page is full: 100 lines with 6 visible stop at 94. It
// uses the stored width, so measureLongestLine has to run first when text or font has changed.
void TPrintoutTextView::updateScrollBars()
{
    const int visible = visibleLines();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(visible);
    vertical->setRange(0, std::max(0, lineCount() - visible));
    const int width = m_longestWidth + 2 * kMargin;
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setPageStep(viewport()->width());
    horizontal->setRange(0, std::max(0, width - viewport()->width()));
}

// The line was chosen by its number of characters, which makes it the widest only in a fixed-pitch
// font.
void TPrintoutTextView::measureLongestLine()
{
    const QFontMetrics metrics(font());
    m_longestWidth = metrics.horizontalAdvance(lineText(m_longestLine));
    horizontalScrollBar()->setSingleStep(std::max(1, metrics.averageCharWidth()));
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
        auto run = runAfter(at);
        int x = left;
        while (at < end) {
            const TColor color = run == m_runs.begin() ? clBlack : std::prev(run)->color;
            // Each stretch ends at the nearest colour change, selection edge or line end. With red
            // from 4 and 2 to 6 selected, a line of 10 is painted as 0-2, 2-4, 4-6 and 6-10.
            qsizetype next = run == m_runs.end() ? end : std::min(end, run->start);
            const bool selected = at >= selFrom && at < selTo;
            if (selected)
                next = std::min(next, selTo);
            else if (selFrom > at)
                next = std::min(next, selFrom);
            const QString piece = lineView(at, next).toString();
            const int width = metrics.horizontalAdvance(piece);
            if (selected) {
                painter.fillRect(x, y, width, height, pal.highlight());
                painter.setPen(pal.highlightedText().color());
            } else {
                painter.setPen(qColor(color));
            }
            painter.drawText(x, y + metrics.ascent(), piece);
            x += width;
            at = next;
            if (run != m_runs.end() && run->start <= at)
                ++run;
        }
        // A selected line end shows as a little room after the line.
        if (end < m_size && end >= selFrom && end < selTo)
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
    if (event->type() == QEvent::FontChange) {
        measureLongestLine();
        updateScrollBars();
    }
}

// Repaints everything instead of shifting pixels, as a vertical step is a line and not a pixel.
void TPrintoutTextView::scrollContentsBy(int, int) { viewport()->update(); }

qsizetype TPrintoutTextView::positionAt(const QPoint& point) const
{
    // Points above or below the text fall on the first or last line. The upper bound is never
    // negative, since there is always one line.
    const int line = std::clamp(firstVisibleLine() + (point.y() - kMargin) / lineHeight(), 0, lineCount() - 1);
    const QFontMetrics metrics(font());
    const qsizetype start = m_lineStarts[size_t(line)];
    const QStringView text = lineView(start, lineEnd(line));
    int x = kMargin - horizontalScrollBar()->value();
    for (qsizetype at = 0; at < text.size(); ++at) {
        const int width = metrics.horizontalAdvance(text.at(at));
        // The nearer side of a character wins: with one 8 wide at x 4, a click at 7 lands before
        // it and a click at 8 after it.
        if (point.x() < x + width / 2)
            return start + at;
        x += width;
    }
    return start + text.size();
}

void TPrintoutTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_position = positionAt(event->position().toPoint());
    // With Shift the anchor stays, so the click extends the selection.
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
    // Found after the scroll step, because positionAt counts from the first line in view.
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
    // The view asks for its menu itself: its policy is the default one, which the keys of
    // the program's other controls leave alone.
    if (ContextMenuKey::matches(event)) {
        const QPoint global = cursorMenuPos();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, viewport()->mapFromGlobal(global), global,
                               event->modifiers());
        contextMenuEvent(&menu);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Unlike exec, popup returns at once, and the chosen action arrives later through its signal.
void TPrintoutTextView::contextMenuEvent(QContextMenuEvent* event) { m_menu->popup(event->globalPos()); }
