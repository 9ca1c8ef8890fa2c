#include "link/LinkState.h"

int32_t S_Sch = 0;
int8_t STEU_TYP = 0;
int8_t Code[7] = {};
int8_t S_VPC[4] = {0, 0, 0, 0};
int8_t GFunkt = 0;
int8_t OnlineParTyp = 0;
uint8_t PS_START = 0;
bool DrAktivShow = false;
int8_t E_Name[32] = {};
int8_t AG12_UGL = 0;
int8_t RANG_UGL = 0;
int32_t ZuAn12[12] = {};
int8_t Ignore_UGL = 0;
bool SimuRufen = false;
