#pragma once
// The switch-program printouts join the main window's print menu: the interval form prints
// switch-on, switch-off and transition programs, the step form the step programs.

class TFormEAProg;
class TFormSchritt;

namespace ProgDruckAnmeldung {

// Every print command hands over the program 1 .. 12, or 20 for all released programs.
void anmelden(TFormEAProg& intervall, TFormSchritt& schritt);
void abmelden();

} // namespace ProgDruckAnmeldung
