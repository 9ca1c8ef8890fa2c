#pragma once
// A number entry of the editors: a one-line memo with an up-down attached. Every change of
// the text is checked silently, so the window knows at once whether the entry is valid; when
// the focus leaves the memo for another control of its window the entry is checked aloud
// ("Eingabe fehlt." or the allowed range) and the focus goes back to it. Going to its own
// up-down is no leaving: the arrows step from the typed text.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class QPlainTextEdit;
class QWidget;
class TUpDown;

class TDigitField : public QObject {
    Q_OBJECT
public:
    // The memo and the up-down are made on the parent, the up-down right beside the memo;
    // centred, the memo shows its number in the middle.
    TDigitField(QWidget* parent, const char* memoName, const char* upDownName, const QRect& memoGeometry,
                int min, int max, int maxLength, bool centred = false);

    QPlainTextEdit* memo() const { return m_memo; }
    TUpDown* upDown() const { return m_upDown; }
    int min() const { return m_min; }
    int max() const { return m_max; }
    // A limit that follows other data (a cycle time); the entry is checked against it anew.
    void setMax(int max);
    // The entry is not a number within min..max.
    bool fehler() const { return m_fehler; }
    // The value; -1 while the entry is not valid.
    int value() const;
    // Shows a value as the program sets it.
    void setValue(int value);
    // The check made aloud when the entry is left: the value, or a negative code after its
    // message. Without one, the common range check and its texts.
    using Pruefung = std::function<int(const QString& text, int min, int max)>;
    void setPruefung(Pruefung pruefung) { m_pruefung = std::move(pruefung); }

Q_SIGNALS:
    // The text changed, by typing, by the up-down or by the program.
    void changed();

private:
    void focusChanged(QWidget* old, QWidget* now);
    void pruefeLaut();

    QPlainTextEdit* m_memo = nullptr;
    TUpDown* m_upDown = nullptr;
    int m_min;
    int m_max;
    bool m_fehler = false;
    Pruefung m_pruefung;
    // A check is showing its box: the focus changes it causes start no second one.
    bool m_pruefend = false;
    bool m_queued = false;
};
