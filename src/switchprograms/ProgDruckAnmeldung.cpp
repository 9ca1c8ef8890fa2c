#include "switchprograms/ProgDruckAnmeldung.h"

#include "printing/PrintContributors.h"
#include "switchprograms/FormEAProg.h"
#include "switchprograms/FormSchritt.h"

namespace PC = PrintContributors;

namespace ProgDruckAnmeldung {

void anmelden(TFormEAProg& intervall, TFormSchritt& schritt)
{
    TFormEAProg* ia = &intervall;
    TFormSchritt* sf = &schritt;
    // Each print selects again: a check for all programs may have come in between.
    PC::add(PC::SchaltprogrammeIntervall,
            {[ia](int what) { return ia->WasDa(what) ? ia->GetPoD() : PC::kNichts; },
             [ia](bool collate, int copies) { ia->SetProgKopieen(collate, copies); },
             [ia](IPrinter& printer, int what) {
                 ia->WasDa(what);
                 if (ia->Druck.PlanTyp == 104)
                     ia->DruckenUebergang(printer, what);
                 else
                     ia->Drucken(printer, what);
             },
             {},
             [ia](int typ) { ia->Druck.PlanTyp = typ; }});
    PC::add(PC::SchaltprogrammeSchritt,
            {[sf](int what) { return sf->WasDa(what) ? sf->GetPoD() : PC::kNichts; },
             [sf](bool collate, int copies) { sf->SetProgKopieen(collate, copies); },
             [sf](IPrinter& printer, int what) {
                 sf->WasDa(what);
                 sf->Drucken(printer, what - 1);
             },
             {},
             [sf](int typ) { sf->Druck.PlanTyp = typ; }});
}

void abmelden()
{
    PC::remove(PC::SchaltprogrammeIntervall);
    PC::remove(PC::SchaltprogrammeSchritt);
}

} // namespace ProgDruckAnmeldung
