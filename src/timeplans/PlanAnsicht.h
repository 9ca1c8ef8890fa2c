#pragma once
// The plan editor's view: the plan painted into a persistent picture at its scale, the scroll
// box around it with the position line, and the hit test from pixels to rows and seconds. It
// paints whichever program it is handed, the stored one or the working copy of an edit still
// pending, and draws a begun interval as a rubber band over the picture. It knows no tools:
// the window forwards the pointer to the current tool and tells the view what to paint.

#include "model/SignalPrograms.h"
#include "timeplans/PlanBild.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

class QFrame;
class QScrollArea;
class QTimer;

// The painting surface: shows the plan image and reports the pointer over it.
class TPlanImage : public QWidget {
    Q_OBJECT
public:
    explicit TPlanImage(QWidget* parent);
    QImage Picture;
    // Where the pointer events go, in image pixels.
    std::function<void(int x, int y)> onMove;
    std::function<void(Qt::MouseButton button, int x, int y)> onPress;
    std::function<void(Qt::MouseButton button, int x, int y)> onRelease;
    std::function<void(int x, int y)> onDoubleClick;
    std::function<void()> onLeave;
    // The keys while the picture has the focus; true when the key was taken.
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> onKey;
    // The focus came (true) or went.
    std::function<void(bool da, Qt::FocusReason reason)> onFokus;
    // The frame of the keyboard cursor, drawn over the picture while the picture has the
    // focus; asked at each painting, so it follows a new scale or cycle.
    std::function<QRect()> cursor;
    // The pieces of an interval begun and not yet stored, drawn over the picture as a rubber
    // band so they never pass for stored data; empty when nothing is pending.
    QList<QRect> Vorschau;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class TPlanAnsicht {
public:
    TPlanAnsicht() = default;
    TPlanAnsicht(const TPlanAnsicht&) = delete;
    TPlanAnsicht& operator=(const TPlanAnsicht&) = delete;

    // Builds the scroll box with the picture and the position line, and the scroll timer, as
    // children of fenster, at the scale of its screen; the window places the scroll box.
    void bauen(QWidget* fenster);

    TPlanBild Bild;
    QScrollArea* ScrollBox = nullptr;
    TPlanImage* Image = nullptr;
    QFrame* PanelPos = nullptr;
    QTimer* TimerScroll = nullptr;
    // Distances of the pointer from the edges of the visible plan while dragging.
    int AbRechts = 1000, AbLinks = 1000, AbUnten = 1000, AbOben = 1000;

    // ---- Painting ----
    // Runs a painting step on the picture, made at its first painting, and shows the result.
    void male(const std::function<void()>& schritt);
    // Within a painting step: the rows of every active group of P.
    void zeilen(const PD_TYP& P);
    // Within a painting step: the measuring line's marks, while it is shown.
    void messlinie();
    // The scale for the plan length FLLS at the grid setting; the picture grows to fit it.
    void masstab(int raster);
    // The height for the groups in use, with the position line along all their rows.
    void hoeheFuer(int gruppen);
    // The rubber band of a pending interval; empty when nothing is pending.
    void vorschau(const QList<QRect>& band);
    // The rubber band's pieces for the interval von..bis of row g (0-based); an interval of
    // no length is a mark at its start, one through the cycle end is two pieces.
    QList<QRect> band(int g, int von, int bis) const;

    // ---- Hit test ----
    // The second whose line is nearest to image x X (may lie outside the plan).
    int sekundeBei(int X) const;
    // The row under image y Y, 1-based, 0 above the first; oben: in its upper half.
    int zeileBei(int Y, bool& oben) const;
    // The pixel the hit test reads as row zeile (1-based) at second s: the middle of the
    // row's box on the second's line.
    QPoint punktBei(int zeile, int s) const;
    // The frame of the keyboard cursor around that pixel, over the row's box.
    QRect cursorBei(int zeile, int s) const;

    // ---- Scrolling and pointer ----
    QPoint scrollPos() const;
    void scrollZumAnfang();
    // The pointer's distances from the visible edges, measured from its previous place vorher
    // for the right and bottom edges; near an edge the scroll timer starts.
    void randAbstaende(QPoint jetzt, QPoint vorher, QSize fenster);
    // One tick of the scroll timer: a few pixels towards the near edges, then it stops.
    void scrollSchritt();
    // The position line at second s of the plan.
    void positionslinie(int s);
    void zeiger(Qt::CursorShape shape);
};
