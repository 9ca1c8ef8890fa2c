#pragma once
// Finds a window's control by its object name; a missing one fails the test. And the texts a
// list shows, top to bottom.

#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace kvtest {

template <typename T>
T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(c) << name;
    return c;
}

inline QPushButton* button(QWidget& w, const char* name)
{
    return child<QPushButton>(w, name);
}

inline QStringList itemTexts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

} // namespace kvtest
