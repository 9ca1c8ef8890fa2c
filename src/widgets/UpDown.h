#pragma once
// A pair of arrow buttons attached to a one-line memo that steps the number in it: the
// memo's value (or the last position when the memo holds no number) goes one up or down
// within min..max, wrapping at the ends when asked, and is written back into the memo.

#include <QWidget>

class QPlainTextEdit;

class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    void setAssociate(QPlainTextEdit* memo) { m_associate = memo; }
    int min() const { return m_min; }
    int max() const { return m_max; }
    int position() const { return m_position; }
    bool wrap() const { return m_wrap; }
    void setMin(int value) { m_min = value; }
    void setMax(int value) { m_max = value; }
    void setPosition(int value) { m_position = value; }
    void setWrap(bool wrap) { m_wrap = wrap; }

    // One step up or down, as a click on the upper or lower arrow does.
    void click(bool up);

Q_SIGNALS:
    // Before a step: handlers may take the focus and reset states.
    void changing(bool up);
    // After the step was written into the memo.
    void clicked(bool up);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPlainTextEdit* m_associate = nullptr;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    bool m_wrap = false;
};
