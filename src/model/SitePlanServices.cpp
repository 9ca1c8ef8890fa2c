#include "model/SitePlanServices.h"

namespace {
ISitePlanServices* g_sitePlan = nullptr;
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
