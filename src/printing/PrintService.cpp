/*
 * Holds the one process-wide print service pointer, without owning it.
 */
#include "PrintService.h"

namespace {
IPrintService* g_service = nullptr;
}

IPrintService* printService() { return g_service; }
void setPrintService(IPrintService* service) { g_service = service; }
