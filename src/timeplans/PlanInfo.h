#pragma once
// What the plan editor's hover panel says about the pointer: the armed tool and the interval
// being drawn, the extension or sync point under the pointer, the groups hostile to the group
// under it, and for the GSP tools the programs whose picture differs there. Texts only; the
// editor places and sizes the panel.

#include "plan/PlanValidation.h"

#include <QString>

struct PD_TYP;

struct PlanInfoEingabe {
    int ZFunktion = 0;
    bool ZVon = true; // no first click yet
    int XS = 0;       // pointer second
    int YS = 0;       // pointer row, groups from 1
    GRPGRAF_TYP Grp;
    int GSPIndex = 0;
    int RotAnders = 0;
    bool MinZwAnpassbar = false; // tool 41: the place under the pointer can be adapted
    bool VorneSchieben = false;
    int MerkZeitVorneAendern = 0;
    const PD_TYP* PEDIT = nullptr;
    // The working copies of the 12 programs and the one shown.
    const PD_TYP* Programme = nullptr;
    int PWahl = 0;
    // [clearing][entering] of the last intergreen test: entering + 1 where too short or
    // overlapping.
    const int (*ZwZeitenAktuellInt)[32] = nullptr;
};

struct PlanInfoZeilen {
    QString Funktion1 = QStringLiteral("----");
    QString Funktion2 = QStringLiteral("----");
    QString Gruppe;
    QString Position;
    bool Syn = false;  // the pointer is on a sync point
    QString Programme; // differing programs, ", " between
    QString Feindlich; // hostile groups, ", " between
};

PlanInfoZeilen PlanInfoBerechnen(const PlanInfoEingabe& e);
