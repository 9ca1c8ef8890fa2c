#pragma once
// The state of the serial link that code outside the link reads or resets: the send step
// machine's position and the type the connected controller reported.

#include <cstdint>

// Send step of the link; 0 is idle, and writing 0 ends a pending send request at once.
extern int32_t S_Sch;

// Type code the connected controller reported, in the codes of ATyp.
extern int8_t STEU_TYP;

// The user code to send to the controller when the link checks a code or writes protected
// data: six bytes scrambled by position (AccessCodes::storeLinkCode) and a terminating 0.
extern int8_t Code[7];

// The program version sent to the controller with the data set: four characters such as "1.00",
// of this program for a new data set, of the program that wrote it for a loaded one.
extern int8_t S_VPC[4];

// What the link sends with the user code in data record 102: 3 switching monitors, 4 an
// online parameter change; the transfer commands set it too.
extern int8_t GFunkt;

// The online parameter window the link opens once the controller accepted the user code:
// 1 green times, 2 green wave.
extern int8_t OnlineParTyp;

// Start value of the XOR and sum checksums of the serial frames for the KSL 48 family; it
// follows the firmware version chosen in the main window.
extern uint8_t PS_START;

// A print request went out to the controller: the main window may show its notice that the
// controller is printing.
extern bool DrAktivShow;

// ---- What the link reads from the controller before it sends, for the pump's comparison ----

// The name the controller sent with the data set, as it arrived (not terminated).
extern int8_t E_Name[32];
// Not 0 when the controller's assignment of groups to slots, or of routed outputs, differs
// from the data set being sent.
extern int8_t AG12_UGL;
extern int8_t RANG_UGL;
// Group per output as the controller holds it; 0 or a value above the group count: unused.
extern int32_t ZuAn12[12];
// The user chose to ignore the assignment differences in this transfer.
extern int8_t Ignore_UGL;
// The live simulation is to start after the transfer; a failed link clears it.
extern bool SimuRufen;
