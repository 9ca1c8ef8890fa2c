/*
 * Keeps the one installed host pointer and hands out a host that does nothing while that pointer
 * is null.
 */
#include "link/LinkHost.h"

#include <utility>

namespace LinkHosts {

namespace {

LinkHost*& installed()
{
    static LinkHost* host = nullptr;
    return host;
}

} // namespace

LinkHost* install(LinkHost* host)
{
    return std::exchange(installed(), host);
}

LinkHost& current()
{
    static LinkHost none;
    LinkHost* host = installed();
    return host ? *host : none;
}

} // namespace LinkHosts
