#pragma once
// The six basic parts of a data set that the advanced mode expects to have been worked on
// before saving or sending, in their fixed order: group names, intergreen times, interlock
// matrix, switch-on programs, targeted switch-off programs, monitoring.

namespace FortDaten {

constexpr int kTeile = 6;

// Part i (0 .. 5 in the order above) holds data, or, for the monitoring, needs none.
bool teilDa(int i);

} // namespace FortDaten
