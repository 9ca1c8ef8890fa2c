#pragma once
// What the settings dialogs share: a modeless window of fixed size with a cream background,
// created once and shown and hidden; its entry in the main window's window list is visible
// while it is shown. Every close request (OK, Abbrechen, the close box) goes through
// FormCloseQuery; a dialog that answers the close box by running its OK closes through
// closeForm, which works from inside that query too.

#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QPushButton;

// The controls the settings dialogs are built of, each named for the tests and placed as its
// dialog's design has it.
namespace EinstellControls {

template <typename Control>
Control* make(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* control = new Control(caption, parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

// A check box or radio button on a line of a group box.
template <typename Button>
Button* option(QWidget* parent, const char* name, const QString& caption, int y, int width)
{
    return make<Button>(parent, name, caption, QRect(12, y, width, 17));
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int y, int width);
QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
// A button that Enter does not press: the dialogs keep Enter for their fields.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
// The same at the dialogs' usual button size.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y);

} // namespace EinstellControls

class TEinstellFenster : public QWidget {
    Q_OBJECT
public:
    // The key is the window's key in EditorOpeners.h, which names its window-list entry.
    TEinstellFenster(const QString& entryKey, QWidget* parent);

    // The window-list entry is visible (false without a main window).
    bool entryVisible() const;

protected:
    // Run when the program shows or hides the window, not for minimising and restoring.
    virtual void FormShow() {}
    // Hides the window-list entry and refreshes the main window, unless the program ends.
    virtual void FormHide();
    // Whether a close request may close the window.
    virtual void FormCloseQuery(bool& CanClose) {}
    // Every key of the window and its controls comes here first; 0 swallows it.
    virtual void FormKeyDown(int& key);

    // The window's own close request, for OK and Abbrechen.
    void closeForm();
    // Shows the window-list entry and refreshes the main window.
    void showEntry();
    void setClientSize(int width, int height);
    // Shows the keys of every control made so far to FormKeyDown, except those listed; call
    // at the end of the constructor.
    void routeKeys(std::initializer_list<QWidget*> except = {});
    // Runs the handler after the control lost the focus to another control of this window
    // (not when another window became active), once the focus change is complete, with the
    // control that has the focus now. Message boxes of the handler thus never open in the
    // middle of a focus change.
    void onExit(QWidget* control, std::function<void(QWidget* newFocus)> handler);
    // Runs the handler when the control gets the focus from another control of this window.
    void onEnter(QWidget* control, std::function<void()> handler);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setEntryVisible(bool visible);

    QString m_entryKey;
    bool m_inCloseQuery = false;
    bool m_closeAgain = false;
    std::vector<std::pair<QWidget*, std::function<void(QWidget*)>>> m_exitHandlers;
    std::vector<std::pair<QWidget*, std::function<void()>>> m_enterHandlers;
    std::set<QWidget*> m_noKeys;
};

// Text of an 8-bit setting: what the code page holds of the text.
QString AnsiText(const QString& text);
