#pragma once
// The controller's front-panel text display, 4 rows of 40 characters with a backlight, drawn
// into a draw grid of the owning window. It keeps the characters in the controller's own code
// (0..4 are its arrow symbols, drawn as pictures; seven codes are German letters) and draws
// every cell from memory; the owner writes the characters and repaints.

#include <QColor>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <vector>

class QByteArray;
class QChar;
class QPainter;
class QRect;
class QWidget;
class TDrawGrid;

// Rows of 16-bit character cells; rows may differ in length.
class TDisplayMatrix {
public:
    using Row = std::vector<uint16_t>;

    // A row of one cell per byte, each byte widened as a signed character.
    void AddLine(const QByteArray& line);

    std::vector<Row> Lines;
};

class LCDDisplay {
public:
    // The pictures are looked up under the image set name followed by their file names.
    explicit LCDDisplay(const QString& imageSetName = QString());
    ~LCDDisplay();
    LCDDisplay(const LCDDisplay&) = delete;
    LCDDisplay& operator=(const LCDDisplay&) = delete;

    void InitDisplay(TDrawGrid* grid);
    void Repaint();
    void Clear();
    void setBackgroundLight(bool on) { m_BackgroundLightOn = on; }
    bool getBackgroundLight() const { return m_BackgroundLightOn; }
    void ShowTimeoutMessage();
    void ShowKeineSchnittstelleMessage();
    void DisplayDrawCell(QPainter& painter, int col, int row, const QRect& rect);

    // What a character code of the controller shows as text (codes 0..4 are pictures).
    static QChar displayChar(uint8_t code);
    // The picture of an arrow code 0..4; null for other codes and for a missing picture.
    const QPixmap& arrowPicture(uint8_t code) const;
    // The file name of the picture of an arrow code 0..4.
    static QString arrowFileName(uint8_t code);

    TDrawGrid* grid() const { return m_Display; }

    const QColor BackgroundLightColorOn{255, 255, 0};
    const QColor BackgroundLightColorOff{192, 220, 192};
    TDisplayMatrix DisplayMatrix;
    TDisplayMatrix TimeOutMeldung;
    TDisplayMatrix KeineSchnittstelleMeldung;

private:
    void showMessage(const TDisplayMatrix& message);

    TDrawGrid* m_Display = nullptr;
    bool m_BackgroundLightOn = false;
    // By code: down, double left, double right, up and down, up.
    QPixmap m_arrows[5];
    QString ImageSetName;
};

// The display grid as both owning windows design it: 40 × 4 cells in 604 × 64 pixels, no
// fixed cells, no scroll bars, no grid lines, taking no focus.
TDrawGrid* designDisplayGrid(QWidget* parent);
