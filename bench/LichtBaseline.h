#pragma once
// B of the plan benchmarks: one light per program, group and second of the data set's 12
// programs with 32 groups.

#include "model/SignalPrograms.h"
#include "plan/Licht.h"

inline long lichterAllerProgramme(int umlauf)
{
    long summe = 0;
    for (int p = 0; p < 12; ++p)
        for (int g = 0; g < 32; ++g)
            for (int s = 0; s < umlauf; ++s)
                summe += Licht(&PD[p], g, s);
    return summe;
}
