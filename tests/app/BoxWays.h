#pragma once
// What the owner sweeps ask of every window they open: a box asked by the window's own code in
// the three ways the program asks them, and the answers that show boxes and dialogs for real
// while a sweep watches and pass them unseen otherwise.

#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QDialog;
class QWidget;
class TMsgBox;

namespace kvtest {

struct BoxWeg {
    const char* wie;
    std::function<void(QWidget*)> fragen;
};
// From the window's timer, as a queued notice, and after a modal dialog the window ran.
const std::vector<BoxWeg>& boxWege();

// The entries "Fensterliste" shows now.
QSet<QAction*> fensterlisteSichtbar();

// Installs, for the life of the object, answers to boxes and modal dialogs: while watched
// holds, a box is shown, its owner noted in owner, and answered with its first button, and a
// dialog is shown and cancelled; otherwise both are cancelled unseen, the box handed to unseen
// first.
class BoxenZeigen {
public:
    BoxenZeigen(const bool& watched, QPointer<QWidget>& owner, std::function<void(TMsgBox&)> unseen = {});
    ~BoxenZeigen();
    BoxenZeigen(const BoxenZeigen&) = delete;
    BoxenZeigen& operator=(const BoxenZeigen&) = delete;

private:
    std::function<int(TMsgBox&)> m_boxes;
    std::function<int(QDialog&)> m_dialogs;
};

} // namespace kvtest
