/*
 * Connects the two switch-program printouts to the print menu through sets of callbacks. The
 * callbacks of one entry share a single printout object, so the plan type and copy settings stored
 * by one call are what a later print call uses. Removing an entry takes its callbacks out of the
 * menu again.
 */
#include "switchprograms/ProgDruckAnmeldung.h"

#include "printing/PrintContributors.h"
#include "switchprograms/EAProgDruck.h"
#include "switchprograms/SchrittDruck.h"

#include <memory>

namespace PC = PrintContributors;

namespace ProgDruckAnmeldung {

void anmelden()
{
    auto ia = std::make_shared<TEAProgDruck>();
    auto sf = std::make_shared<TSchrittDruck>();
    // Each print selects again: a check for all programs may have come in between.
    PC::add(PC::SchaltprogrammeIntervall,
            {[ia](PrintChoice what) { return ia->WasDa(what.programArgument()) ? ia->GetPoD() : PC::kNichts; },
             [ia](bool collate, int copies) { ia->SetProgKopieen(collate, copies); },
             [ia](IPrinter& printer, PrintChoice what) {
                 // The result is not needed here; the call is made to refresh the selection the
                 // print then walks through.
                 ia->WasDa(what.programArgument());
                 if (ia->PlanTyp == 104)
                     ia->DruckenUebergang(printer, what.programArgument());
                 else
                     ia->Drucken(printer, what.programArgument());
             },
             {},
             [ia](int typ) { ia->PlanTyp = typ; }});
    PC::add(PC::SchaltprogrammeSchritt,
            {[sf](PrintChoice what) { return sf->WasDa(what.programArgument()) ? sf->GetPoD() : PC::kNichts; },
             [sf](bool collate, int copies) { sf->SetProgKopieen(collate, copies); },
             [sf](IPrinter& printer, PrintChoice what) {
                 sf->WasDa(what.programArgument());
                 // This Drucken takes the program counted from 0, unlike the interval form above:
                 // program 1 becomes 0, and 20 for all programs arrives as 19.
                 sf->Drucken(printer, what.programArgument() - 1);
             },
             {},
             [sf](int typ) { sf->PlanTyp = typ; }});
}

void abmelden()
{
    PC::remove(PC::SchaltprogrammeIntervall);
    PC::remove(PC::SchaltprogrammeSchritt);
}

} // namespace ProgDruckAnmeldung
