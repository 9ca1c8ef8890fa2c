#pragma once
// The read-only text area of the capture window: lines of printout in their colours, in a
// fixed-pitch font, without wrapping. It keeps the text as one string with where each line
// and each colour starts, and paints only the lines in view, so appending costs little more
// than copying the characters however long a capture grows. The user can select with the
// mouse, select all and copy the selection as plain text; its menu opens by a right click and,
// at the text cursor, by the Menu key or Shift+F10.

#include "printout/RichTextSink.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QString>

#include <utility>
#include <vector>

class QMenu;

class TPrintoutTextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Where a colour starts, as an offset into the text it belongs to.
    struct Run {
        qsizetype start;
        TColor color;
    };
    using ColourRun = std::pair<QString, TColor>;

    explicit TPrintoutTextView(QWidget* parent = nullptr);

    // Appends text whose colours start where the runs say (offsets into text, the first at 0);
    // a line feed ends a line. Text that ends a line is kept as it is given, not copied.
    void append(QString text, const std::vector<Run>& runs);
    void appendText(const QString& text, TColor color);
    void clear();

    // The lines as shown: after a last line feed an empty line follows, as in an editor.
    int lineCount() const { return int(m_lineStarts.size()); }
    QString lineText(int line) const;
    // The line as runs of one colour each (empty for an empty line).
    std::vector<ColourRun> lineRuns(int line) const;
    QString toPlainText() const { return textBetween(0, m_size); }

    bool hasSelection() const { return m_anchor != m_position; }
    QString selectedText() const;
    void selectAll();
    void copy() const;
    // The first line in view.
    int firstVisibleLine() const;
    // Below the text cursor (the end of the selection) where its line is in view, else the
    // view's top left corner, in global coordinates: where the menu opens by key.
    QPoint cursorMenuPos() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    qsizetype lineEnd(int line) const;
    // The first colour run that starts after a text position.
    std::vector<Run>::const_iterator runAfter(qsizetype at) const;
    // The text of one line, or part of it (a line lies in one piece of the store).
    QStringView lineView(qsizetype from, qsizetype to) const;
    QString textBetween(qsizetype from, qsizetype to) const;
    int lineHeight() const;
    int visibleLines() const;
    // The text position under a point of the viewport.
    qsizetype positionAt(const QPoint& point) const;
    void updateScrollBars();
    void measureLongestLine();

    // The text in the pieces it was appended in, and where each piece starts in the whole.
    // A line never spans two pieces.
    std::vector<QString> m_pieces;
    std::vector<qsizetype> m_pieceStarts;
    qsizetype m_size = 0;
    // Where each line starts in the text; never empty (an empty area has one empty line).
    std::vector<qsizetype> m_lineStarts{0};
    // Where each colour starts in the text, in order.
    std::vector<Run> m_runs;
    // The line with the most characters: the width the horizontal scroll bar covers.
    int m_longestLine = 0;
    qsizetype m_longestLength = 0;
    // Its width in pixels, measured when it changes.
    int m_longestWidth = 0;
    // The selection: from the anchor to the position, either way round.
    qsizetype m_anchor = 0;
    qsizetype m_position = 0;
    QMenu* m_menu = nullptr;
};
