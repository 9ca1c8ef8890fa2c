/*
 * Gives the yes/no grid of TFormMelderGrid its record MEL_VOR, its texts and its test for entered
 * data.
 */
#include "inputs/AutoMelder.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "model/DetectorRecords.h"
#include "text/Texts.h"

TFormAutoMelder* FormAutoMelder = nullptr;

TFormAutoMelder::TFormAutoMelder()
    : TFormMelderGrid(EditorOpeners::FMelder, QStringLiteral("Automatische Meldervorspeicherung"), MEL_VOR, true)
{
}

QString TFormAutoMelder::GetCaption(bool dialogCaption) { return LoadStr(dialogCaption ? 5400 : 5403); }

bool TFormAutoMelder::GetChanged()
{
    // Reads the record itself, not the working copy behind tempMD; one zero in it is enough.
    for (int g = 0; g < kGruppen; ++g)
        for (int p = 0; p < kProgramme; ++p)
            if (MEL_VOR[g][p] == 0)
                return true;
    return false;
}

QString TFormAutoMelder::EckText() const { return LoadStr(UstNum == 2 ? 5404 : 5402); }
QString TFormAutoMelder::GruppeText() const { return LoadStr(5401); }
QString TFormAutoMelder::DruckEckText() const { return LoadStr(5405); }
