#pragma once
// The ways out of an editor that keeps its working copy until OK: OK and Abbrechen, each also
// after Löschen (answered "Ja"), and the close box whose question 14404 is answered "Ja" (take
// the changes) or "Nein" (drop them).

#include "support/ScriptedMessageBoxes.h"

#include "common/MessageHook.h"

#include <QPushButton>
#include <QWidget>

#include <functional>
#include <vector>

namespace kvtest {

struct WayOut {
    const char* name;
    // Löschen first.
    bool clear;
    std::function<void(QWidget&, ScriptedMessageBoxes&)> leave;
    // Whether the editor's data are stored on the way out.
    bool stored;
};

inline const std::vector<WayOut>& waysOut()
{
    static const auto press = [](QWidget& form, const char* name) {
        form.findChild<QPushButton*>(QLatin1String(name))->click();
    };
    // The close box, its question answered as given.
    static const auto closeAnswering = [](int answer) {
        return [answer](QWidget& f, ScriptedMessageBoxes& boxes) {
            boxes.expect(14404, answer);
            f.close();
        };
    };
    static const std::vector<WayOut> ways = {
        {"OK", false, [](QWidget& f, ScriptedMessageBoxes&) { press(f, "ButtonOk"); }, true},
        {"Abbrechen", false, [](QWidget& f, ScriptedMessageBoxes&) { press(f, "ButtonAbbruch"); }, false},
        {"Löschen, then Abbrechen", true, [](QWidget& f, ScriptedMessageBoxes&) { press(f, "ButtonAbbruch"); }, false},
        {"Löschen, then OK", true, [](QWidget& f, ScriptedMessageBoxes&) { press(f, "ButtonOk"); }, true},
        {"close box, Ja", false, closeAnswering(MsgBoxAnswer::Ja), true},
        {"close box, Nein", false, closeAnswering(MsgBoxAnswer::Nein), false},
    };
    return ways;
}

} // namespace kvtest
