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
    static const std::vector<WayOut> ways = {
        {"OK", false, [](QWidget& f, ScriptedMessageBoxes&) { press(f, "ButtonOk"); }, true},
        {"Abbrechen", false, [](QWidget& f, ScriptedMessageBoxes&) { press(f, "ButtonAbbruch"); }, false},
        {"Löschen, then Abbrechen", true, [](QWidget& f, ScriptedMessageBoxes&) { press(f, "ButtonAbbruch"); }, false},
        {"Löschen, then OK", true, [](QWidget& f, ScriptedMessageBoxes&) { press(f, "ButtonOk"); }, true},
        {"close box, Ja",
         false,
         [](QWidget& f, ScriptedMessageBoxes& boxes) {
             boxes.expect(14404, MsgBoxAnswer::Ja);
             f.close();
         },
         true},
        {"close box, Nein",
         false,
         [](QWidget& f, ScriptedMessageBoxes& boxes) {
             boxes.expect(14404, MsgBoxAnswer::Nein);
             f.close();
         },
         false},
    };
    return ways;
}

} // namespace kvtest
