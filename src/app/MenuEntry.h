#pragma once
// A menu entry under its object name, by which the program's parts and the tests find it.

#include <QAction>
#include <QLatin1String>
#include <QMenu>
#include <QString>

inline QAction* menuEntry(QMenu* menu, const char* name, const QString& caption, bool enabled = false)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setEnabled(enabled);
    return a;
}
