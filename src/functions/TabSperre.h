#pragma once
// A tab bar whose change the window can refuse: Qt's tabs have no veto, so the user's clicks,
// keys and wheel turns are dropped while the window says no. The program's own changes pass.

#include <QTabBar>

#include <functional>

class TTabSperre : public QTabBar {
    Q_OBJECT
public:
    explicit TTabSperre(QWidget* parent = nullptr) : QTabBar(parent) {}

    void setErlaubt(std::function<bool()> erlaubt) { m_erlaubt = std::move(erlaubt); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool erlaubt() const { return !m_erlaubt || m_erlaubt(); }
    std::function<bool()> m_erlaubt;
};
