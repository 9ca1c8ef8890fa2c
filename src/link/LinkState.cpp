#include "link/LinkState.h"

int32_t S_Sch = 0;
int8_t STEU_TYP = 0;
int8_t Code[7] = {};
