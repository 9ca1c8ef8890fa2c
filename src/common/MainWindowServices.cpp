#include "MainWindowServices.h"

namespace {
IMainWindowServices* g_services = nullptr;
}

IMainWindowServices* mainWindowServices() { return g_services; }
void setMainWindowServices(IMainWindowServices* services) { g_services = services; }
