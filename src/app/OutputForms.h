#pragma once
// The windows of the outputs and the parameter lists: the KSL 12 output assignment, the
// re-routed lamp outputs and the parameter-list editors, with their printouts. The forms
// made at start are created by the program's forms; these register them and make the two
// extension-time windows on first use.

namespace OutputForms {

void registerForms();
void unregisterForms();

} // namespace OutputForms
