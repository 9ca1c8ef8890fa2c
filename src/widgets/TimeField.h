#pragma once
// A time entry ("HH:mm" or "HH:mm:ss") that takes what is typed: entering it by Tab, or as the
// field the window opens on, chooses the hours, a click chooses the section under the
// pointer, and typing replaces the chosen section; two digits complete a section and move to
// the next, so four digits after entering give the whole time. A digit that cannot be taken
// (a 7 after a 3 in the hours) is refused aloud and leaves the value as it was; nothing
// typed is dropped without a sound. Tab leaves the field as it leaves any other.

#include <QTimeEdit>

#include <functional>

class TTimeField : public QTimeEdit {
    Q_OBJECT
public:
    explicit TTimeField(QWidget* parent = nullptr);

    // What a refusal sounds like; the previous one is returned (tests listen to it).
    using Refuser = std::function<void()>;
    static Refuser setRefuser(Refuser refuser);

    // The section typing goes into (0: hours).
    int chosenSection() const { return m_index; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void waehle(int index);
    void setzeAbschnitt(int value);
    static void refuse();

    int m_index = 0;
    // The first digit of the chosen section, typed and waiting for its second (-1: none).
    int m_erste = -1;
};
