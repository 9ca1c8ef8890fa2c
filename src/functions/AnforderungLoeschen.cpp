/*
 * Adapts the shared detector grid form to the ANF_LOE flags: the constructor hands them to the
 * base, and the overrides supply only the texts and the test for set flags.
 */
#include "functions/AnforderungLoeschen.h"

#include "checks/ProgramDataChecks.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "model/DetectorRecords.h"
#include "text/Texts.h"

TFormAnfLoeschen* FormAnfLoeschen = nullptr;

TFormAnfLoeschen::TFormAnfLoeschen()
    : TFormMelderGrid(EditorOpeners::FVorgespAnf, QStringLiteral("Vorgespeicherte Anforderungen löschen"), ANF_LOE,
                      false)
{
}

QString TFormAnfLoeschen::GetCaption(bool dialogCaption) { return LoadStr(dialogCaption ? 2400 : 2403); }

bool TFormAnfLoeschen::GetChanged() { return TestANF_LOEAlle(true); }

// UstNum 2 has its own corner text; other values share one.
QString TFormAnfLoeschen::EckText() const { return LoadStr(UstNum == 2 ? 2404 : 2402); }
QString TFormAnfLoeschen::GruppeText() const { return LoadStr(2401); }
QString TFormAnfLoeschen::DruckEckText() const { return LoadStr(2405); }
