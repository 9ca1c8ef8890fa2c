#pragma once
// The frame the small common dialogs share: cream background and design font, centred over
// the main window, every key shown to the form before the control gets it, and a modal
// result that the form's close query may refuse. The program runs a dialog with
// ShowModal() through the modal runner; tests show it and call its handlers, or script it,
// so none waits in a modal loop.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TSmallDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSmallDialog(QWidget* parent = nullptr);

    // Runs the dialog modally and returns its modal result.
    int ShowModal();

    int modalResult() const { return m_modalResult; }

    // A close request with this modal result; the close query may refuse it or change the
    // result. Returns whether the dialog closed.
    bool closeWith(int result);

    // The close box of the window: a close request with the cancel result 2.
    bool closeBox() { return closeWith(2); }

protected:
    void setModalResult(int result) { m_modalResult = result; }
    void setClientSize(int width, int height);

    // Whether the dialog may close now; it may change the modal result.
    virtual bool CloseQuery() { return true; }
    // Runs before a control sees a key pressed in the dialog; setting the key to 0
    // swallows it. The default hands it to the shared key handling.
    virtual void FormKeyDown(int& key, QWidget* target);
    virtual void FormShow() {}
    virtual void FormHide() {}

    // A push button that only a click or Enter on itself presses: no button of these
    // dialogs is pressed by Enter typed into another control.
    QPushButton* makeButton(const QString& text, const QString& name, const QRect& geometry);

    // Shows the keys of every control made so far to FormKeyDown; call at the end of the
    // constructor.
    void routeKeys();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_modalResult = 0;
    bool m_closing = false;
};

// Makes a plain memo a one-line entry of at most maxLength characters: Enter adds no line,
// typing stops at the limit, pasted text loses its line breaks and is cut to the limit.
// Entered by Tab or by a click, it selects its text, so typing replaces the value.
// Called again on the same memo, it only changes the limit.
void MakeOneLineMemo(QPlainTextEdit* memo, int maxLength, bool centred = false);
// Sets a one-line memo's text as the program shows a value: the typing limit does not cut it
// (a stored value too long for the field shows as it is, to be corrected).
void SetMemoText(QPlainTextEdit* memo, const QString& text);
// The text of a one-line memo.
QString MemoText(const QPlainTextEdit* memo);
