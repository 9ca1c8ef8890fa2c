/*
 * Forwards each fact to the installed source, asking it anew at every call.
 */
#include "PrintoutFacts.h"

namespace {
// Not owned: a source must be replaced or removed before it is destroyed.
PrintoutFacts::Source* g_source = nullptr;
}

namespace PrintoutFacts {

Source* install(Source* source)
{
    Source* previous = g_source;
    g_source = source;
    return previous;
}

Source* installed() { return g_source; }

QString progBezeichnung() { return g_source ? g_source->progBezeichnung() : QString(); }
QString anlagenTypKurz() { return g_source ? g_source->anlagenTypKurz() : QString(); }
QString getAppVersion() { return g_source ? g_source->getAppVersion() : QString(); }

} // namespace PrintoutFacts
