#pragma once
// What the tests of the program-change dialogs share: finding a control by its name and
// typing over a memo's whole text.

#include <QPlainTextEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kvtest {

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
