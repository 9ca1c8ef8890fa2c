#pragma once
// The data records of a data set as the PC sends them to the controller, one telegram each,
// cut from the controller image and, for newer firmware, from the data set and the extension
// database. Each builder writes its telegram into the send buffer and sends it at once; false
// when nothing went out (no open line). The send step machine fills the working buffers EA,
// FDat and BDat just before it calls the builders that read them.

#include "common/AppGlobals.h"
#include "model/ControllerImage.h"

#include <QDateTime>

#include <cstdint>
#include <functional>

// Switch-on and switch-off steps of records 4, 5 and 6: 9 programs of 3 step slots.
extern EATYPE EA[9][3];
// One 24 x 24 flag matrix per program 1..6, and the same packed: bit p = program p + 1.
extern bool FDat[6][24][24];
extern uint8_t BDat[24][24];

// n flags into one byte, the first in bit 0; and back.
uint8_t LadeBits(const uint8_t* flags, int n);
void SpeicherBits(uint8_t value, uint8_t* flags, int n);
// BDat unpacked into FDat.
void KonvToBit();
// Slots 1 and 2 of the 9 rows of EA into 18 consecutive steps of the target.
void Copy_EAR(EATYPE* target);
// The intergreens and interlocks of programs 2..6 in the image cleared.
void CL_ZWI_P2_6();
void CL_GRV_P2_6();

namespace DataRecords {
// The records are laid out for the KSL family (station 2), else for the VTR family.
inline bool ksl() { return UstNum == 2; }

// The clock record 1 sends; the local time unless a test sets another. An empty clock goes
// back to the local time.
void setClock(std::function<QDateTime()> clock);
} // namespace DataRecords

bool SendDS1();
bool SendDS2();
bool SendDS25();
// Record 3 of program p (0..5), parts 1..19.
bool SendDS31(uint8_t p);
bool SendDS32(uint8_t p);
bool SendDS33(uint8_t p);
bool SendDS34(uint8_t p);
bool SendDS35(uint8_t p);
bool SendDS36(uint8_t p);
bool SendDS37(uint8_t p);
bool SendDS38(uint8_t p);
bool SendDS39(uint8_t p);
bool SendDS3A(uint8_t p);
bool SendDS3B(uint8_t p);
bool SendDS3C(uint8_t p);
bool SendDS3D(uint8_t p);
bool SendDS3E(uint8_t p);
bool SendDS3F(uint8_t p);
bool SendDS3G(uint8_t p);
bool SendDS3H(uint8_t p);
bool SendDS3I(uint8_t p);
bool SendDS3J(uint8_t p);
// Records 4, 5, 6 (n) of row p of EA.
bool SendDS456(uint8_t p, uint8_t n);
bool SendDS4(uint8_t p);
bool SendDS5(uint8_t p);
bool SendDS6(uint8_t p);
bool SendDS7(uint8_t p);
// First row r (0, 8, 16) of BDat.
bool SendDS8(uint8_t r);
bool SendDS9(uint8_t p, uint8_t r, bool useFirst);
bool SendDS10();
bool SendDS24();
// Records 11, 12, 13 (n) from column c (0, 8, 16) of BDat.
bool SendDS11bis13(uint8_t c, uint8_t n);
bool SendDS11(uint8_t c);
bool SendDS12(uint8_t c);
bool SendDS13(uint8_t c);
bool SendDS14(uint8_t p, uint8_t c);
bool SendDS15(uint8_t p);
bool SendDS16(uint8_t p, uint8_t r);
bool SendDS17();
bool SendDS18();
bool SendDS19();
bool SendDS20();
bool SendDS21();
bool SendDS22(uint8_t p);
bool SendDS23();
bool SendDS30();
