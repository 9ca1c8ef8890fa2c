/*
 * Keeps the display as a matrix of character codes and paints each grid cell from it on demand.
 * InitDisplay ties the object to a grid and has to run first, since Clear and the messages write
 * cells only when a grid is set. After that the owner, Clear or showMessage change DisplayMatrix,
 * Repaint asks for an update, and the grid calls DisplayDrawCell, which picks an arrow picture or
 * a letter by code.
 */
#include "online/LCDDisplay.h"

#include "online/ImageLight.h"
#include "text/Texts.h"
#include "widgets/DrawGrid.h"

#include <QByteArray>
#include <QChar>
#include <QFont>
#include <QPainter>
#include <QRect>

namespace {

// Blank cells hold this code and not 0, because 0 is the down arrow.
constexpr uint16_t kDisplaySpace = 32;

const char* const kArrowFiles[5] = {"down.bmp", "dpfeillinks.bmp", "dpfeilrechts.bmp", "updown.bmp", "up.bmp"};

} // namespace

// Bytes above 127 are sign-extended: 0xE4 is stored as 0xFFE4. DisplayDrawCell masks the low byte,
// so it comes out as 0xE4 again.
void TDisplayMatrix::AddLine(const QByteArray& line)
{
    Row row;
    row.reserve(size_t(line.size()));
    for (char c : line)
        row.push_back(uint16_t(int16_t(static_cast<signed char>(c))));
    Lines.push_back(std::move(row));
}

LCDDisplay::LCDDisplay(const QString& imageSetName) : ImageSetName(imageSetName)
{
    // A picture the program lacks leaves its cells blank; it never stops the window.
    for (int code = 0; code < 5; ++code)
        m_arrows[code] = displayPicture(ImageSetName, arrowFileName(uint8_t(code)));
}

LCDDisplay::~LCDDisplay() = default;

QString LCDDisplay::arrowFileName(uint8_t code)
{
    return code < 5 ? QLatin1String(kArrowFiles[code]) : QString();
}

const QPixmap& LCDDisplay::arrowPicture(uint8_t code) const
{
    static const QPixmap none;
    return code < 5 ? m_arrows[code] : none;
}

// Codes outside the table are taken as Latin-1, so ordinary letters and digits need no entry.
QChar LCDDisplay::displayChar(uint8_t code)
{
    switch (code) {
    case 0x0E:
        return QChar(0xD6); // Ö
    case 0x0F:
        return QChar(0xDC); // Ü
    case 0x84:
        return QChar(0xE4); // ä
    case 0x8E:
        return QChar(0xC4); // Ä
    case 0xE2:
        return QChar(0xDF); // ß
    case 0xEF:
        return QChar(0xF6); // ö
    case 0xF5:
        return QChar(0xFC); // ü
    default:
        return QChar(code);
    }
}

// The grid is not owned, and its draw callback holds this object, so the display must outlive the
// grid's last paint. Call it once per grid, as every call adds another row and two columns.
void LCDDisplay::InitDisplay(TDrawGrid* grid)
{
    m_Display = grid;
    grid->setDrawCell([this](QPainter& painter, int col, int row, const QRect& rect, TDrawGrid::CellState) {
        DisplayDrawCell(painter, col, row, rect);
    });
    // One row and two columns more than shown, outside the visible area.
    grid->setRowCount(grid->rowCount() + 1);
    grid->setColCount(grid->colCount() + 2);
    DisplayMatrix.Lines.assign(size_t(grid->rowCount()), TDisplayMatrix::Row(size_t(grid->colCount()), kDisplaySpace));
    const int height = grid->height();
    const int width = grid->width();
    // The extra row and columns are taken off again here: a grid of 604 × 64 pixels with 42 × 5
    // cells gets a row height of 64 / 4 = 16 and a column width of 604 / 40 = 15.
    grid->setDefaultRowHeight(height / (grid->rowCount() - 1));
    grid->setDefaultColWidth(width / (grid->colCount() - 2));
}

void LCDDisplay::Repaint()
{
    if (m_Display)
        m_Display->viewport()->update();
}

void LCDDisplay::Clear()
{
    if (m_Display) {
        for (int r = 0; r < m_Display->rowCount() && r < int(DisplayMatrix.Lines.size()); ++r) {
            TDisplayMatrix::Row& row = DisplayMatrix.Lines[size_t(r)];
            for (int c = 0; c < m_Display->colCount() && c < int(row.size()); ++c)
                row[size_t(c)] = kDisplaySpace;
        }
    }
    m_BackgroundLightOn = false;
    Repaint();
}

void LCDDisplay::ShowTimeoutMessage()
{
    // The text is fetched at the first timeout and then kept; lines the owner put in beforehand
    // are used instead.
    if (TimeOutMeldung.Lines.empty())
        TimeOutMeldung.AddLine(Texts::get(12200).toLatin1());
    showMessage(TimeOutMeldung);
}

// Adds no text of its own: while KeineSchnittstelleMeldung is empty the display just goes blank.
void LCDDisplay::ShowKeineSchnittstelleMessage() { showMessage(KeineSchnittstelleMeldung); }

void LCDDisplay::showMessage(const TDisplayMatrix& message)
{
    if (m_Display) {
        const int rows = m_Display->rowCount();
        const int cols = m_Display->colCount();
        // Only ever grows the matrix, so rows or cells beyond the grid survive. Cells the message
        // does not reach become spaces.
        DisplayMatrix.Lines.resize(std::max(DisplayMatrix.Lines.size(), size_t(rows)));
        for (int r = 0; r < rows; ++r) {
            TDisplayMatrix::Row& row = DisplayMatrix.Lines[size_t(r)];
            row.resize(std::max(row.size(), size_t(cols)), kDisplaySpace);
            const TDisplayMatrix::Row* from = r < int(message.Lines.size()) ? &message.Lines[size_t(r)] : nullptr;
            for (int c = 0; c < cols; ++c)
                row[size_t(c)] = from && c < int(from->size()) ? (*from)[size_t(c)] : kDisplaySpace;
        }
    }
    m_BackgroundLightOn = false;
    Repaint();
}

void LCDDisplay::DisplayDrawCell(QPainter& painter, int col, int row, const QRect& rect)
{
    // Painted before the range checks, so a cell without a character still gets the backlight
    // colour.
    painter.fillRect(rect, m_BackgroundLightOn ? BackgroundLightColorOn : BackgroundLightColorOff);
    if (row < 0 || row >= int(DisplayMatrix.Lines.size()))
        return;
    const TDisplayMatrix::Row& line = DisplayMatrix.Lines[size_t(row)];
    if (col < 0 || col >= int(line.size()))
        return;
    const auto code = uint8_t(line[size_t(col)] & 0xFF);
    // Arrow codes end here even without a picture and never reach the text branch.
    if (code <= 4) {
        const QPixmap& picture = m_arrows[code];
        if (!picture.isNull())
            painter.drawPixmap(rect.topLeft(), picture);
        return;
    }
    painter.setPen(Qt::black);
    // Text stands with its top-left corner at the point, as the controller's font does.
    painter.drawText(QRect(rect.left() + 4, rect.top(), rect.width(), rect.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString(displayChar(code)));
}

TDrawGrid* designDisplayGrid(QWidget* parent)
{
    auto* grid = new TDrawGrid(parent);
    grid->setObjectName(QStringLiteral("Display"));
    grid->setFrameStyle(0);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setColCount(40);
    grid->setRowCount(4);
    grid->setGridLineWidth(0);
    grid->setTopRow(0);
    grid->setLeftCol(0);
    grid->resize(604, 64);
    grid->setCanvasFont(QFont(QStringLiteral("Tahoma"), 8));
    grid->setEnabled(false);
    grid->setFocusPolicy(Qt::NoFocus);
    return grid;
}
