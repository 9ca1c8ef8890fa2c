#pragma once
// The one message box of the program: text and caption, platform-style flags choosing the
// buttons and the image (MsgBoxStyle), and the pressed button's result (MsgBoxAnswer). A
// question is never answered for the user: one asked while a box is open is shown on top of
// that box, owned by it, and its caller gets the answer the user gives. A notice (a box with
// Ok alone) asked for while a box is open is shown once that box is answered, and its caller
// goes on at once. A caller that would rather ask after the open box asks through
// WhenNoBoxOpen. No box opens inside the communication pump: a notice it asks for is shown
// from the event loop once the pump's pass has returned, so both lines go on being read while
// it is open.

#include "common/MessageHook.h" // the names of the styles and answers

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

class TMsgBox : public QDialog {
    Q_OBJECT
public:
    static int ShowMessageBox(const QString& text, const QString& caption, int flags);
    static int ShowMessageBox(int textId, int captionId, int flags);
    // A notice shown once the program is back in its event loop: a caller inside the pump
    // goes on at once, and the lines go on being read while the box is open. The notice
    // belongs to `fuer` when the caller names a window, else to the window whose code asks.
    static void ShowMessageBoxLater(const QString& text, const QString& caption, int flags, QWidget* fuer = nullptr);
    // Runs `ask` at once when no box is open, else once the open box is answered, in turn with
    // the notices waiting; from inside the pump, once its pass has returned. A question that
    // must be answered by the user is asked from here, so that an open box never answers it.
    static void WhenNoBoxOpen(std::function<void()> ask);
    static bool IsVisible() { return m_pMsgBox != nullptr; }

    // Held by the communication pump for one pass: a notice asked for meanwhile is shown
    // later, as by ShowMessageBoxLater, and answers -1 at once. A question cannot wait for
    // its answer there; the pump's callers ask theirs from the event loop.
    class PumpPass {
    public:
        PumpPass() { ++m_pumpPasses; }
        ~PumpPass() { --m_pumpPasses; }
        PumpPass(const PumpPass&) = delete;
        PumpPass& operator=(const PumpPass&) = delete;
    };
    static bool insidePump() { return m_pumpPasses > 0; }
    // Makes this box the one the non-UI code reaches through its message hook.
    static void installAsHook();

    // Developer self-test: pairs of boxes (the toolkit's own, then ours), then a button test.
    static void Test();
    static void showResultString(int result);

    // How a filled box is run; the default runs it modally. Tests script the answers here.
    using Presenter = std::function<int(TMsgBox& box)>;
    static Presenter setPresenter(Presenter presenter);
    // The alert sound for the image flags (MbIconError to MbIconInformation).
    using Beeper = std::function<void(int imageFlags)>;
    static Beeper setBeeper(Beeper beeper);

    int MessageBoxW(const QString& text, const QString& caption, int flags);

    QString messageText() const;
    int flags() const { return m_flags; }
    int maxMessageBoxWidth() const { return cMaxMessageBoxWidth; }
    // The answer of the button the box starts on, as if pressed: Enter's answer.
    int startAnswer();
    // The button with this result among the shown ones; null when none shows it.
    QPushButton* buttonFor(int result) const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    explicit TMsgBox(QWidget* parent);
    static int zeige(const QString& text, const QString& caption, int flags);
    void FormShow();
    void setClientSize(int width, int height);
    int scaled(int designValue) const;
    void placeOverMainWindow();
    // The button the box starts on: the first one, or the second where the flags say so.
    QPushButton* startButton() const;

    static TMsgBox* m_pMsgBox;
    static inline int m_pumpPasses = 0;

    QLabel* LabelMessage = nullptr;
    QLabel* LabelHelper = nullptr;
    QLabel* ImageError = nullptr;
    QLabel* ImageWarning = nullptr;
    QLabel* ImageInformation = nullptr;
    QLabel* ImageQuestion = nullptr;
    QPushButton* Btn1 = nullptr;
    QPushButton* Btn2 = nullptr;
    QPushButton* Btn3 = nullptr;

    int m_ppi = 96;
    int m_flags = 0;
    int m_OffsetMemeoDlgX = 0;
    int m_OffsetMemeoDlgY = 0;
    int m_MinSizeX = 0;
    int m_MinSizeY = 0;
    int cMaxMessageBoxWidth = 800;
    int m_startPPI = 96;
    // Distances the anchored controls keep to the right and bottom edges.
    int m_labelRight = 0;
    int m_labelBottom = 0;
    int m_buttonBottom = 0;
    int m_buttonRight[3] = {0, 0, 0};
    bool m_sized = false;
};
