#pragma once
// What the tests of the program-change dialogs share: finding a control by its name,
// typing over a memo's whole text and leaving a field whose check speaks up.

#include "common/MessageHook.h"
#include "dialogs/FMessageBox.h"
#include "support/Screenshot.h"
#include "support/ScriptedMessageBoxes.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kvtest {

// Moves the focus from the memo to next and expects the one box the memo's check shows, with
// its caption (saved as a screenshot when a name is given); the memo keeps the focus.
inline void leaveWithMessage(QWidget& form, QPlainTextEdit* memo, QWidget* next, const QString& message,
                             const QString& caption, const QString& screenshot = QString())
{
    ScriptedMessageBoxes boxes;
    boxes.expectText(message, MsgBoxAnswer::Ok);
    boxes.setInspector([&](TMsgBox& box) {
        EXPECT_EQ(box.windowTitle(), caption);
        if (!screenshot.isEmpty())
            saveWindowScreenshot(&box, screenshot);
    });
    next->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(form.focusWidget(), memo) << "the field keeps the focus";
}

// The control of the form by its name; a missing one fails the test.
template <typename T>
T* named(const QWidget& form, const QString& name)
{
    T* w = form.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

// Replaces the memo's text as typing over its selection does; an empty text leaves the memo
// empty, as deleting the selection does.
inline void typeOver(QPlainTextEdit* memo, const QString& text)
{
    memo->setFocus();
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClicks(memo, text);
}

} // namespace kvtest
