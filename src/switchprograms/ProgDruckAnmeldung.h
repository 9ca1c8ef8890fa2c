#pragma once
// The switch-program printouts join the main window's print menu: the interval form prints
// switch-on, switch-off and transition programs, the step form the step programs. Both are
// printout objects of their own, kept by their registrations: they read the stored programs,
// so no editor needs to be made to print or to tell whether there is anything to print.

namespace ProgDruckAnmeldung {

// Every print command hands over the program 1 .. 12, or 20 for all released programs.
void anmelden();
void abmelden();

} // namespace ProgDruckAnmeldung
