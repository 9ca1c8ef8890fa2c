/*
 * Holds the global variables through which the step machines, the receivers and the dialogs share
 * the link's state; both step variables start at 0, which is idle. DatenLaenge gives the receivers
 * the least data length of a record, and LinkAbbrechen takes both machines back to idle.
 */
#include "link/LinkState.h"

int32_t S_Sch = 0;
int8_t STEU_TYP = 0;
int8_t Code[7] = {};
int8_t S_VPC[4] = {0, 0, 0, 0};
int8_t GFunkt = 0;
int8_t OnlineParTyp = 0;
uint8_t PS_START = 255;
bool DrAktivShow = false;
int8_t E_Name[32] = {};
int8_t AG12_UGL = 0;
int8_t RANG_UGL = 0;
int32_t ZuAn12[12] = {};
int8_t Ignore_UGL = 0;
bool SimuRufen = false;

int32_t E_Sch = 0;
namespace {
bool g_steuerungGelesen = false;
}
// Other code reads the flag through this const reference; the variable itself is local to this
// file, so a change has to go through setSteuerungGelesen.
const bool& SteuerungGelesen = g_steuerungGelesen;
void setSteuerungGelesen(bool gelesen) { g_steuerungGelesen = gelesen; }
int32_t DfueErg = 0;
int32_t FZ = 0;
bool EmpfQ = false;
bool EmpfD = false;
uint8_t DSErgeb = 0;
int8_t EUstNum = 0;
uint8_t EP_ERG[256] = {};
uint8_t EP_ERGA[256] = {};
bool DS1Da = false;
bool DS2Da = false;
bool DS121Da = false;
bool DS122Da = false;
bool DS123Da = false;
bool DS124Da = false;
bool DS130Da = false;
bool DS131Da = false;
bool DS132Da = false;
bool DS133Da = false;
bool DS134Da = false;
bool DS135Da = false;
uint8_t DSKurz = 0;

int DatenLaenge(uint8_t record)
{
    switch (record) {
    // The poll answer of the safety test: its state bytes up to the emergency stop's.
    case 2: return 18;
    // The simulation's live state, its configuration and its group names.
    case 122: return 240;
    case 123: return 108;
    case 124: return 240;
    // The installation as the safety test reads it.
    case 130: return 189;
    case 131: return 240;
    case 132: return 108;
    case 133: return 144;
    case 134: return 144;
    case 135: return 180;
    // With 0 a record of any data length passes the receiver's length test.
    default: return 0;
    }
}
uint8_t VERS_OK = 0;
uint8_t GRPZ_OK = 0;
uint8_t ANUM_OK = 0;
uint8_t E_Bereit = 0;
uint8_t CodeErgeb = 0;
int32_t DSCount = 0;
int8_t E_Vers[4] = {};
uint8_t TempPuff[256] = {};
uint8_t ATyp_P = 0;
uint8_t ATyp_E = 0;
QString ProgAusDar;
uint8_t FehAnf[48] = {};
int8_t Kartei = ' ';
int8_t DNr = 0;
int8_t UDNr = 0;
bool NeustartNoetig = false;

void LinkAbbrechen()
{
    S_Sch = 0;
    E_Sch = 0;
    EmpfQ = false;
    EmpfD = false;
    // With E_Sch at 0 the next EmpfDaten returns 0 and no failure result, so the broken link is
    // recorded here.
    DfueErg = 1;
}
