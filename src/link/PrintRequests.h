#pragma once
// Print requests to the controller's own printer: a print number and a sub-number that the
// link sends on its next ticks. The link installs the sender when it joins the program; until
// then no request can be made, and the print commands to the controller are not available.

#include <cstdint>
#include <functional>

namespace PrintRequests {

using Sender = std::function<void(int8_t DNr, int8_t UDNr)>;

// Installs the sender and returns the one it replaces; an empty sender removes it.
Sender install(Sender sender);
bool installed();
// Hands the request to the link; false, and nothing is sent, without a link.
bool DruckSenden(int8_t DNr, int8_t UDNr);

} // namespace PrintRequests
