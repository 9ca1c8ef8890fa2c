#pragma once
// The short requests of the send step machine (codes 5000 and above): print command, the
// online windows' polls, user-code checks, clock, master/slave mode, online parameters and
// flash delete. The windows start them by writing their code into S_Sch; SendeDaten runs
// them.

#include <cstdint>
#include <optional>

namespace Anfragen {

bool istAnfrage(int schritt);
// The link still waits for the reply to a request that has ended since: a window wrote its
// own code before the pump's next pass.
bool wartetFuerAndere();
// Sends the telegram of the current request step; a value is the call's result.
std::optional<int> schritt();
// The wait of a request step ended: the call's result, 0 when nothing is to be reported.
int antwort();

} // namespace Anfragen

// A print command on the controller: hd main print number, ud sub number. While another
// request runs it goes out at once between that request's telegrams.
void DruckSenden(int8_t hd, int8_t ud);
