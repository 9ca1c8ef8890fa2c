/*
 * Supplies the captions of a stored grid editor from the text resources, one for the dialog and
 * one for other uses.
 */
#include "inputs/VerknuepfteAnfBeiGruenLoeschen.h"

#include "text/Texts.h"

TFormVerknuepfteAnfBeiGruenLoeschen* FormVerknuepfteAnfBeiGruenLoeschen = nullptr;

TFormVerknuepfteAnfBeiGruenLoeschen::TFormVerknuepfteAnfBeiGruenLoeschen()
    : TFormStoredGrid(EditorOpeners::FVerknuepfteAnforderungenbeiGruenloeschen, true)
{
}

QString TFormVerknuepfteAnfBeiGruenLoeschen::GetCaption(bool dialogCaption)
{
    return LoadStr(dialogCaption ? 8200 : 8201);
}
