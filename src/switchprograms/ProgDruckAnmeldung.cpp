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
            {[ia](PrintChoice what) { return ia->WasDa(what.programArgument()) ? ia->GetPoD() : PC::kNichts; },
             [ia](bool collate, int copies) { ia->SetProgKopieen(collate, copies); },
             [ia](IPrinter& printer, PrintChoice what) {
                 ia->WasDa(what.programArgument());
                 if (ia->Druck.PlanTyp == 104)
                     ia->DruckenUebergang(printer, what.programArgument());
                 else
                     ia->Drucken(printer, what.programArgument());
             },
             {},
             [ia](int typ) { ia->Druck.PlanTyp = typ; }});
    PC::add(PC::SchaltprogrammeSchritt,
            {[sf](PrintChoice what) { return sf->WasDa(what.programArgument()) ? sf->GetPoD() : PC::kNichts; },
             [sf](bool collate, int copies) { sf->SetProgKopieen(collate, copies); },
             [sf](IPrinter& printer, PrintChoice what) {
                 sf->WasDa(what.programArgument());
                 sf->Drucken(printer, what.programArgument() - 1);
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
