/*
 * Shares one host pointer, null until set, with all callers.
 */
#include "model/DataSetHost.h"

namespace {
IDataSetHost* g_host = nullptr;
}

IDataSetHost* dataSetHost()
{
    return g_host;
}

Database* hostDatabase()
{
    return g_host ? g_host->database() : nullptr;
}

void setDataSetHost(IDataSetHost* host)
{
    // The previous host is not deleted; null unregisters.
    g_host = host;
}
