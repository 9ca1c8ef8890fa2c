#pragma once
// The base of the modeless editors and settings dialogs: a window of its own (no parent, so a
// list that is modal to the main window leaves it usable), created once and shown and hidden.
// It reacts to the program's showing and hiding only, never to minimising and restoring, so a
// restored editor keeps its edit. Every close request (OK, Abbrechen, the close box) goes
// through FormCloseQuery; an OK run from inside that query closes through closeForm, which the
// query honours once it returns. A window with a digit field in error refuses every close.

#include "dialogs/OffeneEingaben.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

class QPushButton;
class QRect;

// A button of an editor's button bar. It is no default button: Enter presses the editor's Ok
// (or the button that has the focus) only where the control with the focus leaves the key.
QPushButton* editorButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);

class TEditorForm : public QWidget, public IOffeneEingaben {
    Q_OBJECT
public:
    // How the window tells the main window that it is open.
    enum class Announce {
        // Its open mark (which shows its window-list entry) and its registration as an open
        // special dialog.
        OpenAndSpecial,
        // Its open mark only.
        Open,
        // Nothing: the subclass shows its entry itself.
        None,
    };

    // The key is the window's key in EditorOpeners.h.
    explicit TEditorForm(const QString& entryKey, Announce announce = Announce::OpenAndSpecial);

    const QString& entryKey() const { return m_entryKey; }
    // Some digit field of the window holds an entry that is not a valid number.
    bool EinErr() const;
    // The user worked in the window since it was shown and a value changed. A window whose
    // close asks no question of taking over answers false.
    bool EingabenOffen() override { return m_merker->bearbeitet() && WerteGeaendert(); }

protected:
    // Run when the program shows or hides the window.
    virtual void FormShow() {}
    virtual void FormHide() {}
    // Whether a close request may close the window. The editors' rule: a close by their own
    // button passes once (OkAb); any other, once a value changed, asks whether to take the
    // data over and on "Ja" runs OK, on "Nein" closes without writing back.
    virtual void FormCloseQuery(bool& CanClose);
    // What "Ja" to the close question runs.
    virtual void ButtonOkClick() {}
    // A value differs from what the window showed; one that can compare its working copy
    // does so.
    virtual bool WerteGeaendert() { return m_merker->geaendert(); }
    // Every key of the window and its controls comes here first; 0 swallows it.
    virtual void FormKeyDown(int& key);

    // What the window's edits are told by.
    TEingabeMerker& eingaben() { return *m_merker; }
    // The window's own close request.
    void closeForm();
    // The close of OK and Abbrechen: passes the close question once.
    void closeByButton();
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
    // Esc and Enter that no control took: "Abbrechen" and "Ok"; Esc after an edit asks as
    // the close box does.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool OkAb = false;

private:
    QString m_entryKey;
    Announce m_announce;
    TEingabeMerker* m_merker;
    bool m_inCloseQuery = false;
    bool m_closeAgain = false;
    std::vector<std::pair<QWidget*, std::function<void(QWidget*)>>> m_exitHandlers;
    std::vector<std::pair<QWidget*, std::function<void()>>> m_enterHandlers;
    std::set<QWidget*> m_noKeys;
};
