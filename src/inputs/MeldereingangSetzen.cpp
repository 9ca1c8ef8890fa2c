/*
 * Gives the shared stored-grid editor its window key and its two captions, 5500 for the dialog.
 */
#include "inputs/MeldereingangSetzen.h"

#include "text/Texts.h"

TFormMeldereingangSetzen* FormMeldereingangSetzen = nullptr;

TFormMeldereingangSetzen::TFormMeldereingangSetzen() : TFormStoredGrid(EditorOpeners::FMeldereingaengesetzen, false) {}

QString TFormMeldereingangSetzen::GetCaption(bool dialogCaption) { return LoadStr(dialogCaption ? 5500 : 5501); }
