#include "model/DataSetHost.h"

namespace {
IDataSetHost* g_host = nullptr;
}

IDataSetHost* dataSetHost()
{
    return g_host;
}

void setDataSetHost(IDataSetHost* host)
{
    g_host = host;
}
