#pragma once
// What the mouse editing of the interval and the step editor shares: the cell under the
// pointer, the cursor shapes of the tool numbers, the labels of the info panel and the
// forwarding of the panel's and the position line's mouse to the picture.

#include <QObject>
#include <QString>
#include <QStringList>
#include <Qt>

#include <cstdint>
#include <functional>

class QFrame;
class QLabel;

namespace ProgMaus {

// The plot second of a pointer x: the nearest second line, exactly half going to the lower
// second. The time axis starts 5 row pitches from the left edge.
int plotSekunde(int X, int FZAbst, int FPpS);

// The row under a pointer y (1-based group, 0 above the first row) and whether the pointer
// is in the row's upper half.
struct Zeile {
    int YS = 0;
    bool YOben = false;
};
Zeile zeile(int Y, int FZAbst, int FDick);

// The groups in intergreen conflict with the 1-based group YS: the entries of its row and
// every other row that names it, each once, in the order found.
QString feindListe(const int32_t (*zwi)[32], int YS, int n);

// The labels of the info panel at their design places.
struct InfoLabels {
    QLabel* LabelFunktion1 = nullptr;
    QLabel* LabelFunktion2 = nullptr;
    QLabel* LabelGruppe = nullptr;
    QLabel* LabelPosition = nullptr;
    QLabel* LabelZF = nullptr;
    QLabel* LabelFeindZu = nullptr;
    QLabel* LabelFeindGrp = nullptr;
    // The marks of the row under the pointer spelt out, one a line, under the conflict list.
    QLabel* LabelMarken = nullptr;

    void bauen(QFrame* panel, int breite);
    // Shows the conflict list, or hides its lines when it is empty, and sizes the panel:
    // as wide as the widest of the given texts plus 8 when that exceeds minBreite.
    void feind(QFrame* panel, const QString& liste, bool zeichen, float scale, int minBreite, int textBreite);
    // Shows the marks below what feind() left (hidden when there are none) and makes the
    // panel tall and wide enough for them.
    void marken(QFrame* panel, const QStringList& zeilen);
    int breite(const QLabel* label) const;
};

// Hands the mouse of a control to the picture's handlers: moves translated by the given
// offset, presses (double clicks too) at the control's own coordinates.
class Weiterleitung : public QObject {
public:
    Weiterleitung(QObject* parent, std::function<void(int x, int y)> move,
                  std::function<void(Qt::MouseButton button, int x, int y)> press);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(int x, int y)> m_move;
    std::function<void(Qt::MouseButton button, int x, int y)> m_press;
};

} // namespace ProgMaus
