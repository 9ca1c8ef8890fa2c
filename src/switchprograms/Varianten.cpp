/*
 * Defines the global editor pointers, which start as null, and the constructors that hand each
 * editor its opener; the settings behind each editor are bound in the header's template arguments.
 */
#include "switchprograms/Varianten.h"

#include "common/AppGlobals.h"

TFormEinProg* FormEinProg = nullptr;
TFormAus1Prog* FormAus1Prog = nullptr;
TFormAus2Prog* FormAus2Prog = nullptr;
TFormEUebergangsprogramm* FormUebergangsprogramm = nullptr;
TFormEinSchritt* FormEinSchritt = nullptr;
TFormAus1Schritt* FormAus1Schritt = nullptr;
TFormAus2Schritt* FormAus2Schritt = nullptr;

TFormEinProg::TFormEinProg() : TEAProgVariante(EditorOpeners::FEinProg) {}
TFormAus1Prog::TFormAus1Prog() : TEAProgVariante(EditorOpeners::FAus1Prog) {}
TFormAus2Prog::TFormAus2Prog() : TEAProgVariante(EditorOpeners::FAus2Prog) {}
TFormEUebergangsprogramm::TFormEUebergangsprogramm() : TEAProgVariante(EditorOpeners::FUebergangsprogramme)
{
    // This editor sets its plan type itself, the 104 that TSchrittDruck answers from the stored
    // transition programs.
    SetPlanTyp(104);
}
TFormEinSchritt::TFormEinSchritt() : TSchrittVariante(EditorOpeners::FEinSchritt) {}
TFormAus1Schritt::TFormAus1Schritt() : TSchrittVariante(EditorOpeners::FAus1Schritt) {}
TFormAus2Schritt::TFormAus2Schritt() : TSchrittVariante(EditorOpeners::FAus2Schritt) {}
