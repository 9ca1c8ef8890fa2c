#pragma once
// The choices of the dialog for individual maximum plans: the programs to print, the groups
// whose extensions stretch the plan, and the page heading. The plan editor keeps them; the
// printout takes them before it counts and prints.

#include <QString>

struct TIndMaxWahl {
    bool Programme[12] = {};
    bool Gruppen[32] = {};
    QString Ueberschrift;
};
