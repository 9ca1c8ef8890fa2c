#include "PrintRequests.h"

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
    Sender previous = std::move(sender());
    sender() = std::move(s);
    return previous;
}

bool installed() { return bool(sender()); }

bool DruckSenden(int8_t DNr, int8_t UDNr)
{
    if (!sender())
        return false;
    const Sender s = sender();
    s(DNr, UDNr);
    return true;
}

} // namespace PrintRequests
