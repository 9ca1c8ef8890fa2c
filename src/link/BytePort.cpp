/*
 * Keeps one replaceable Provider and hands out its port only while open; install returns the
 * previous Provider for putting back.
 */
#include "link/BytePort.h"

#include <utility>

namespace BytePorts {

namespace {

Provider& provider()
{
    static Provider p;
    return p;
}

} // namespace

Provider install(Provider p)
{
    return std::exchange(provider(), std::move(p));
}

BytePort* controller()
{
    const Provider& p = provider();
    BytePort* port = p ? p() : nullptr;
    return port && port->isOpen() ? port : nullptr;
}

} // namespace BytePorts
