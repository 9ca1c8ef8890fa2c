/*
 * Derives the picture's file name from the data file and forwards the site-plan calls to the one
 * registered service, held in a file-local pointer.
 */
#include "model/SitePlanServices.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Not owned: nothing here deletes the service, so it must be deregistered with a null pointer
// before it is destroyed.
ISitePlanServices* g_sitePlan = nullptr;
}

QString getLageplanFileName(const QString& dataFile)
{
    if (dataFile.isEmpty())
        return {};
    const QFileInfo info(dataFile);
    if (!info.exists() || info.isDir())
        return {};
    const QString name = info.fileName();
    // Searching the bare file name keeps dots in folder names out of it; a name without a dot is
    // used whole.
    const int dot = name.lastIndexOf(u'.');
    const QString stem = dot < 0 ? name : name.left(dot);
    return QDir(info.absolutePath()).filePath(stem + QStringLiteral(".jpg"));
}

ISitePlanServices* sitePlanServices()
{
    return g_sitePlan;
}

void setSitePlanServices(ISitePlanServices* services)
{
    g_sitePlan = services;
}

void LoadLageplan(const QString& dataFile)
{
    if (g_sitePlan)
        g_sitePlan->LoadLageplan(dataFile);
}

void SaveLageplan(const QString& dataFile)
{
    if (g_sitePlan)
        g_sitePlan->SaveLageplan(dataFile);
}

void ClearLageplan()
{
    if (g_sitePlan)
        g_sitePlan->Clear();
}

bool LageplanGeaendert()
{
    return g_sitePlan && g_sitePlan->changed();
}
