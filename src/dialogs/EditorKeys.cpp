#include "dialogs/EditorKeys.h"

#include "dialogs/OffeneEingaben.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

#include <initializer_list>

namespace {

const char* const kTakesEnter = "kvTakesEnter";

// The names the editors give their buttons, in the order they are looked for.
constexpr std::initializer_list<const char*> kOkNames = {"ButtonOk", "ButtonOK", "BtnOk", "btnOK"};
constexpr std::initializer_list<const char*> kCancelNames = {
    "ButtonAbbruch", "ButtonAbbrechen", "ButtonCancel", "BtnAbbruch", "btnCancel",
    "BtnClose",      "ButtonSchliessen", "ButtonEnde",  "btnEnd",     "ButtonBeenden"};

// The first of the named buttons the user could press now.
QAbstractButton* pressable(QWidget* window, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>(QLatin1String(name))) {
            if (b->window() == window && b->isVisibleTo(window) && b->isEnabled())
                return b;
        }
    }
    return nullptr;
}

bool usesEnter(const QWidget* focus, const QWidget* window)
{
    for (const QWidget* w = focus; w && w != window; w = w->parentWidget()) {
        if (w->property(kTakesEnter).toBool() || qobject_cast<const QTreeView*>(w))
            return true;
    }
    return false;
}

// A button Enter presses when it has the focus; a check box or radio button does not change
// its state by Enter.
bool pressedByEnter(const QWidget* focus)
{
    if (qobject_cast<const QPushButton*>(focus))
        return true;
    const auto* tool = qobject_cast<const QToolButton*>(focus);
    return tool && !tool->isCheckable();
}

} // namespace

namespace EditorKeys {

bool handle(QWidget* window, QKeyEvent* event)
{
    if (!window || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const bool escape = event->key() == Qt::Key_Escape;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!escape && !enter)
        return false;
    // Escape after an edit is the close box, which asks whether to take the data over; only
    // the "Abbrechen" button throws an edit away unasked.
    if (auto* offen = dynamic_cast<IOffeneEingaben*>(window); escape && offen && offen->EingabenOffen()) {
        window->close();
        return true;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != window)
        focus = nullptr;
    if (enter && usesEnter(focus, window))
        return false;
    if (enter && focus && focus->isEnabled() && pressedByEnter(focus)) {
        static_cast<QAbstractButton*>(focus)->click();
        return true;
    }
    if (QAbstractButton* button = pressable(window, escape ? kCancelNames : kOkNames)) {
        button->click();
        return true;
    }
    if (!escape)
        return false;
    window->close();
    return true;
}

void takesEnter(QWidget* control) { control->setProperty(kTakesEnter, true); }

} // namespace EditorKeys
