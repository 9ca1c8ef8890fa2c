#pragma once
// The windows of the outputs and the parameter lists: the KSL 12 output assignment, the
// re-routed lamp outputs and the parameter-list editors, with their printouts. Each window
// is made on its first use and goes when the forms are unregistered.

namespace OutputForms {

void registerForms();
void unregisterForms();

} // namespace OutputForms
