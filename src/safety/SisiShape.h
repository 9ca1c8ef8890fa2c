#pragma once
// One indicator of the online safety test: a 16 x 16 circle (monitored, hostile) or square
// (not monitored), filled or hatched in its colour, hidden while it blinks off. A click is
// passed on.

#include "safety/SignalsicherungTest.h"

#include <QWidget>

#include <functional>

class TSisiShape : public QWidget {
public:
    explicit TSisiShape(QWidget* parent, const char* name);

    void setAnzeige(const SisiAnzeige& anzeige);
    const SisiAnzeige& anzeige() const { return m_anzeige; }
    // The rounded squares of the legend.
    void setAbgerundet(bool abgerundet) { m_abgerundet = abgerundet; }
    void onClick(std::function<void()> handler) { m_click = std::move(handler); }

    static QColor farbe(SisiFarbe f);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    SisiAnzeige m_anzeige;
    bool m_abgerundet = false;
    std::function<void()> m_click;
};
