#pragma once
// The state of the serial link that code outside the link reads or resets: the send step
// machine's position and the type the connected controller reported.

#include <QString>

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
// follows the firmware version chosen in the main window, 255 before one is chosen.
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

// ---- Steps, results and replies of the send and read step machines ----

// Step of the read step machine; 0 is idle.
extern int32_t E_Sch;
// The data set in memory was read from a controller and not saved under a name since. The
// read step machine sets it when a read ends complete; the data-file commands clear it and
// the transfer dialog puts back what it was before a read it does not take over.
extern const bool& SteuerungGelesen;
void setSteuerungGelesen(bool gelesen);
// Result of the last wait for the controller: 0 fine, 1 no valid reply after one resend.
extern int32_t DfueErg;
// Time-outs of the current wait (0, 1, 2).
extern int32_t FZ;
// The send step machine awaits a reply; the read step machine awaits data.
extern bool EmpfQ;
extern bool EmpfD;

// Record number and station byte of the last accepted reply.
extern uint8_t DSErgeb;
extern int8_t EUstNum;
// The stored replies, frame bytes included (record data from index 5): EP_ERG for records 1
// and 121, EP_ERGA for the online replies 122 to 124 and the unsolicited telegrams. Bytes
// behind the telegram are 0, never left over from an earlier one.
extern uint8_t EP_ERG[256];
extern uint8_t EP_ERGA[256];

// Set when a reply of that record arrived; the dialog that takes it clears it.
extern bool DS1Da;
extern bool DS2Da;
extern bool DS121Da;
extern bool DS122Da;
extern bool DS123Da;
extern bool DS124Da;
extern bool DS130Da;
extern bool DS131Da;
extern bool DS132Da;
extern bool DS133Da;
extern bool DS134Da;
extern bool DS135Da;
// The number of the last record the controller sent shorter than its layout (0: none since
// the consumer cleared it). Such a record is a fault of the transmission: it is not stored and
// raises no flag above, so no consumer takes its missing bytes for data.
extern uint8_t DSKurz;
// The data bytes each record the receivers hand out must carry; 0 for a record without a
// fixed layout.
int DatenLaenge(uint8_t record);

// The controller's status of record 1; 0 means no.
extern uint8_t VERS_OK;
extern uint8_t GRPZ_OK;
extern uint8_t ANUM_OK;
extern uint8_t E_Bereit;

// The controller's answer to the user code of record 102: 1 accepted. It holds 255 from the
// moment the code is sent until the answer comes.
extern uint8_t CodeErgeb;

// Records transferred in the current transfer; the transfer dialog counts them, and the 48
// family sends the count with every checked telegram.
extern int32_t DSCount;

// Firmware version characters of the connected controller (record 1).
extern int8_t E_Vers[4];

// Scratch buffer of the link: the data set's 96 routing bytes while reply 102 is compared.
extern uint8_t TempPuff[256];

// Master/slave type of reply 106: as planned and as installed.
extern uint8_t ATyp_P;
extern uint8_t ATyp_E;

// Status display of record 1: the running program as text, the fault and demand flags, and
// '*' or ' ' for the card index mark.
extern QString ProgAusDar;
extern uint8_t FehAnf[48];
extern int8_t Kartei;

// Printout number and sub-number of record 105, set by the print request before it is built.
extern int8_t DNr;
extern int8_t UDNr;

// The transfer dialog found that the controller must restart after the transfer; record 252
// carries it.
extern bool NeustartNoetig;

// A port failure ended the link's work: no request and no wait is left running, so a port
// opened again later starts idle.
void LinkAbbrechen();
