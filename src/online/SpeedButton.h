#pragma once
// A tool button that can stay down: with a group index of 0 it springs back after every
// click; with another index a click pushes it down, and, when all buttons may be up, a click
// on a button that is down lets it up again. It remembers the mouse button and keys of the
// last press and release, which its click handlers read.

#include <QToolButton>

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    int groupIndex() const { return m_groupIndex; }
    // Index 0 lets the button up.
    void setGroupIndex(int index);
    bool down() const { return isChecked(); }
    // A button of group index 0 cannot stay down.
    void setDown(bool down);
    bool allowAllUp() const { return m_allowAllUp; }
    void setAllowAllUp(bool allow) { m_allowAllUp = allow; }

    Qt::KeyboardModifiers lastModifiers() const { return m_lastModifiers; }
    Qt::MouseButton lastButton() const { return m_lastButton; }

protected:
    void nextCheckState() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_groupIndex = 0;
    bool m_allowAllUp = true;
    Qt::KeyboardModifiers m_lastModifiers;
    Qt::MouseButton m_lastButton = Qt::NoButton;
};
