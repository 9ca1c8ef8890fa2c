#pragma once
// The few values of the fixed data-set records that the extension classes read: whether the
// intergreen calculation uses entering times, and a group's kind and colour sequence for its
// default signal-head equipment. Group indices outside the data set read as a plain group.

namespace RecordAccess {

bool mitEinfahrzeiten();
int stammKFBP(int gruppeIdx);
int stammFarbfolge(int gruppeIdx);

// Until the fixed records are part of the build these values stand in for them.
struct StandIn {
    int mitEinfahrzeiten = 1;
    int kfbp[32] = {};
    int farbfolge[32] = {};
};
StandIn& standIn();

} // namespace RecordAccess
