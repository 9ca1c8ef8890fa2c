#pragma once
// The data records a controller sends when its data set is read: each accepted telegram is
// stored into the controller image, some data set records, the link state the read step
// machine evaluates, and the general buffer Puff_Allg that the transfer dialog moves into the
// extension database once the read is confirmed.

#include <cstdint>

// Record number of the last accepted telegram; the read step machine sets it.
extern uint8_t DSNum;
// Program, row or plan number and part or first row of the last stored record.
extern int32_t pnr;
extern int32_t DS1Num;
// A program-change record of the VTR family arrived during this read.
extern bool PWD_VTR_Da;
// The controller's firmware matches the plan; the controller reports hand-box operation.
extern bool VersOk;
extern bool Handbox;

// Stores the telegram in the receive buffer whose record number is DSNum. Records the
// controller does not send for the data set, and records whose program, row or block number
// lies outside the image, are ignored.
void PutData();
