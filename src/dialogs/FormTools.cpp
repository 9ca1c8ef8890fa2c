/*
 * Supplies windows with shared helpers for help keys, opening documents, moving the focus,
 * selecting memos, hatching and setting up matrix grids. A key event goes through swallowed, which
 * lets a handler act and takes the event only if the handler set the key to 0. F1 leads to
 * Documents::open, which uses the opener set by setOpener or, if that is empty, the desktop's.
 * This opener is the one piece of state kept here, and it holds for the whole process.
 */
#include "FormTools.h"

#include "printing/Canvas.h"
#include "FMessageBox.h"
#include "MainWindowServices.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/ContextMenuKey.h"
#include "widgets/DrawGrid.h"
#include "widgets/SelectOnEntry.h"

#include <QApplication>
#include <QColor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeDatabase>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace {

Documents::Opener& opener()
{
    static Documents::Opener current;
    return current;
}

// Whether the desktop names a program for the file's type. The desktop's opener reports
// success once it has started, even when it then finds no program, so the question is asked
// first; a desktop that cannot be asked is left to try.
bool desktopHasViewer(const QUrl& url)
{
    // MatchExtension goes by the file name alone, so the content is not read.
    const QString type = QMimeDatabase().mimeTypeForFile(url.toLocalFile(), QMimeDatabase::MatchExtension).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForStarted())
        return true;
    // The wait blocks the caller for up to 5 seconds. After the kill, the second wait lets the
    // process end before query is destroyed.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished();
        return true;
    }
    // Exit code 0 is not enough: an empty answer means that no program is registered for the type.
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
           && !query.readAllStandardOutput().trimmed().isEmpty();
}

bool openOnDesktop(const QUrl& url) { return desktopHasViewer(url) && QDesktopServices::openUrl(url); }

// A document that exists but that nothing shows is said, so F1 never passes in silence.
void openDocument(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile() || Documents::open(fileName))
        return;
    TMsgBox::ShowMessageBox(StringTools::substString(LoadStr(11699), QStringLiteral("{1}"),
                                                     QFileInfo(fileName).absoluteFilePath()),
                            LoadStr(1002), MbIconInformation);
}

void focusMainWindow()
{
    IMainWindowServices* services = mainWindowServices();
    if (!services)
        return;
    // An empty string means success; other text is shown as the error.
    const QString error = services->focusMainWindow();
    if (!error.isEmpty())
        TMsgBox::ShowMessageBox(error, LoadStr(1005), MbYesNo | MbIconError);
}

// Tab navigation runs in the window, not in the focused control, so a memo that takes
// Tab as text does not get a tab character.
void sendNavigationKey(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(focus->window(), &press);
}

// findChildren also returns derived widgets; comparing the meta object leaves them out. A subclass
// without Q_OBJECT shares its parent's meta object and is still found.
template <typename Widget>
QList<Widget*> exactly(QWidget* window)
{
    QList<Widget*> found;
    for (Widget* w : window->findChildren<Widget*>()) {
        if (w->metaObject() == &Widget::staticMetaObject)
            found.append(w);
    }
    return found;
}

} // namespace

// Setting key to 0 is the sign to swallow the event, which happens for F10 alone. F1 and F12 act
// but leave the key, so the event travels on.
void HelpGrund(int& key)
{
    switch (key) {
    case Qt::Key_F1:
        Help();
        return;
    case Qt::Key_F12:
        focusMainWindow();
        return;
    case Qt::Key_F10:
        key = 0;
        return;
    default:
        return;
    }
}

namespace {

// Runs a key handler on the event's key; a key it turned into 0 ends the event.
bool swallowed(QKeyEvent* event, void (*handler)(int&))
{
    // Shift+F10 is the context-menu key of the focused control, not the swallowed F10.
    if (ContextMenuKey::matches(event))
        return false;
    // The handler gets a copy, so the event itself keeps its key.
    int key = event->key();
    handler(key);
    if (key != 0)
        return false;
    event->accept();
    return true;
}

} // namespace

bool HelpGrund(QKeyEvent* event)
{
    // The parameter type void (*)(int&) selects the overload above, so this does not call itself.
    return swallowed(event, HelpGrund);
}

// Follows the same rule for key as HelpGrund, but F12 does nothing here.
void HelpF1(int& key)
{
    if (key == Qt::Key_F1)
        Help();
    else if (key == Qt::Key_F10)
        key = 0;
}

bool HelpF1(QKeyEvent* event)
{
    return swallowed(event, HelpF1);
}

// Tab moves the focus on and Backtab normally brings it back, so the control is left and entered
// again. Queuing runs both keys only after the current handler has returned to the event loop.
void SimTABST()
{
    QMetaObject::invokeMethod(
        qApp,
        [] {
            sendNavigationKey(Qt::Key_Tab, Qt::NoModifier);
            sendNavigationKey(Qt::Key_Backtab, Qt::ShiftModifier);
        },
        Qt::QueuedConnection);
}

QString HilfeFile() { return QCoreApplication::applicationDirPath() + u'/' + LoadStr(11696); }
QString BeschreibungFile() { return QCoreApplication::applicationDirPath() + u'/' + LoadStr(11697); }

void Help() { openDocument(HilfeFile()); }
void Beschreibung() { openDocument(BeschreibungFile()); }

namespace Documents {

// After the swap, replacement holds the former opener, so the caller can put it back later. An
// empty one brings the desktop's opener back.
Opener setOpener(Opener replacement)
{
    std::swap(opener(), replacement);
    return replacement;
}

bool open(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    // The path is made absolute because a URL built from a relative name would not locate the
    // file.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath());
    return opener() ? opener()(url) : openOnDesktop(url);
}

} // namespace Documents

void SelectAllMemos(QWidget* window)
{
    if (!window)
        return;
    for (QPlainTextEdit* memo : exactly<QPlainTextEdit>(window)) {
        // Both tests look at the state relative to the window, so they also work while the window
        // itself is still hidden or disabled.
        if (memo->isEnabledTo(window) && memo->isVisibleTo(window)) {
            hideSelectionWithoutFocus(memo);
            memo->selectAll();
        }
    }
}

void SetSpeedButtonsEnable(QWidget* window, bool flag)
{
    if (!window)
        return;
    for (QToolButton* button : exactly<QToolButton>(window)) {
        button->setEnabled(flag);
        button->setProperty("tag", flag ? 1 : 0);
    }
}

// Draws 45 degree lines rising to the right, spacing apart, each with its mirror image about the
// vertical middle, which gives the crossed pattern. The caller's pen colour and width are put back
// at the end.
void DiagCross(ICanvas& canvas, const QRect& rect, const QColor& colour, int spacing)
{
    if (spacing <= 0)
        return;
    const QColor colourBefore = canvas.penColour();
    const int widthBefore = canvas.penWidth();
    canvas.setPenColour(colour);
    canvas.setPenWidth(1);

    const int left = rect.left(), top = rect.top();
    const int right = left + rect.width(), bottom = top + rect.height();
    const int h = bottom - top;
    // This counts candidates, and the range test in the loop drops those that miss the rectangle.
    // With width 50, height 16 and spacing 8, n is 18 and x starts at left - 16; only x from left
    // - 8 to left + 48 is drawn, 8 lines with their mirrors.
    const int n = 3 * (rect.width() / spacing);
    const auto line = [&canvas](QPoint from, QPoint to) {
        canvas.moveTo(from.x(), from.y());
        canvas.lineTo(to.x(), to.y());
    };
    int x = left - h;
    for (int i = 0; i < n; ++i, x += spacing) {
        if (!(x + h > left && x < right))
            continue;
        QPoint start(x, bottom - 1), end(x + h, top - 1);
        // At 45 degrees a cut sideways shifts y by the same amount: a line starting 8 left of the
        // edge starts 8 higher at the edge.
        if (x < left)
            start = QPoint(left, bottom - 1 - (left - x));
        if (x + h > right)
            end = QPoint(right, top - 1 + (x + h - right));
        line(start, end);
        const auto mirror = [&](QPoint p) { return QPoint(left + right - p.x(), p.y()); };
        line(mirror(start), mirror(end));
    }
    canvas.setPenColour(colourBefore);
    canvas.setPenWidth(widthBefore);
}

void DiagCross(QPainter& painter, const QRect& rect, const QColor& colour, int spacing)
{
    // Saving the painter also covers state that the canvas wrapper may change besides pen colour
    // and width.
    painter.save();
    TPainterCanvas canvas(painter);
    DiagCross(canvas, rect, colour, spacing);
    painter.restore();
}

QTabBar* MatrixTabs(QWidget* parent, std::function<void()> changed)
{
    auto* tabs = new QTabBar(parent);
    tabs->setObjectName(QStringLiteral("TabP"));
    tabs->setExpanding(false);
    // tabBarClicked comes from clicks only, so setting the tab in code does not run changed. A
    // click beside the tabs reports -1. The index is set first, so changed can read
    // currentIndex(); it must hold a function.
    QObject::connect(tabs, &QTabBar::tabBarClicked, parent, [tabs, changed = std::move(changed)](int index) {
        if (index >= 0 && index != tabs->currentIndex()) {
            tabs->setCurrentIndex(index);
            changed();
        }
    });
    return tabs;
}

// Widens the corner only when the text needs it: with offset 2, text 60 and blank 3 the result is
// 65 for a designWidth of 52, while text 40 needs 45 and leaves 52.
int MatrixCornerWidth(const TDrawGrid* grid, const QString& text, int offset, int designWidth)
{
    const QFontMetrics metrics(toQFont(CanvasFont{QStringLiteral("MS Sans Serif"), 8, false, Qt::black}),
                               grid->viewport());
    // The text from its offset, a blank's room before the cell's line.
    return std::max(designWidth, offset + metrics.horizontalAdvance(text) + metrics.horizontalAdvance(u' '));
}

// Makes a new grid owned by parent, with 32 by 32 data cells after the headings. The scroll bars
// are off, so the caller sizes it; at these defaults the cells take 33 * 52 = 1716 by 33 * 16 =
// 528 pixels, without grid lines.
TDrawGrid* MatrixGrid(QWidget* parent)
{
    auto* grid = new TDrawGrid(parent);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setColCount(33);
    grid->setRowCount(33);
    grid->setFixedCols(1);
    grid->setFixedRows(1);
    grid->setDefaultColWidth(52);
    grid->setDefaultRowHeight(16);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}
