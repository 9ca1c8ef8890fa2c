#pragma once
// Whether two data files hold the same controller data: the items the controller works with
// are compared one by one and the differing ones counted. The file header, the device record
// (type and firmware), programs 7 to 12 of the records that hold only six programs for the
// controller, groups 25 to 32, the reserve fields, the derived records and the extension
// database do not count.

#include <cstdint>

struct SAVE_TYP;

// The number of differing items: whole numbers and characters exactly, flags by their lowest
// bit, the computed cycle time as different also when either side is not a number.
int32_t ZaehleUnterschiede(const SAVE_TYP& D1, const SAVE_TYP& D2);
