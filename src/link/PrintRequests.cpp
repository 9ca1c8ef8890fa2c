/*
 * Holds one program-wide sender and passes print requests to it.
 */
#include "PrintRequests.h"

#include <utility>

namespace {

PrintRequests::Sender& sender()
{
    static PrintRequests::Sender s;
    return s;
}

} // namespace

namespace PrintRequests {

Sender install(Sender s)
{
    return std::exchange(sender(), std::move(s));
}

bool installed() { return bool(sender()); }

bool DruckSenden(int8_t DNr, int8_t UDNr)
{
    if (!sender())
        return false;
    // A copy, so a sender that calls install does not destroy itself mid-call.
    const Sender s = sender();
    s(DNr, UDNr);
    return true;
}

} // namespace PrintRequests
