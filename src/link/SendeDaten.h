#pragma once
// The send step machine of the controller link: one step per tick of the communication pump.
// Request 10 in S_Sch sends the whole data set from the controller image: handshake, user
// code, all-red test of the 48 family, every data record in the controller's order with the
// memory-area closings, and the block writes of the 48 family. The transfer dialog decides
// the steps after the state queries and counts the progress through the link host.

#include <cstdint>

// One step: 0 when idle, the step while a request runs, or a result code (1, 2, 4, 5, 6, 7,
// 7000) on the tick on which the transfer fails or needs the user.
int SendeDaten();

// n values as 16-bit words, high byte first, into TempPuff from its start; returns n.
int PackLong(const int32_t* values, int n);
// Four flags into bits 0..3.
uint8_t Pack4B(const uint8_t* q);
// 18 consecutive steps into slots 1 and 2 of the 9 rows of EA.
struct EATYPE;
void Copy_EA(const EATYPE* src);
// FDat packed into BDat; the K form first gives present programs with an empty matrix the
// matrix of program 1.
void KonvToByte();
void KonvToByteK();
