/*
 * Binds the stored-grid base to its editor identifier and picks the caption for the dialog or for
 * other uses.
 */
#include "functions/Daueranforderung.h"

#include "text/Texts.h"

TFormDaueranforderungenSetzen* FormDaueranforderungenSetzen = nullptr;

TFormDaueranforderungenSetzen::TFormDaueranforderungenSetzen()
    : TFormStoredGrid(EditorOpeners::FDaueranforderungenSetzen, false)
{
}

QString TFormDaueranforderungenSetzen::GetCaption(bool dialogCaption) { return LoadStr(dialogCaption ? 2900 : 2901); }
