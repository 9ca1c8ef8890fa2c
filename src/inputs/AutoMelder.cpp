#include "inputs/AutoMelder.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "model/DetectorRecords.h"
#include "text/Texts.h"

TFormAutoMelder* FormAutoMelder = nullptr;

namespace {

constexpr int kMelderGruppen = 32;
constexpr int kMelderProgramme = 12;

} // namespace

TFormAutoMelder::TFormAutoMelder()
    : TFormGridBase(EditorOpeners::FMelder, QStringLiteral("Automatische Meldervorspeicherung"))
{
}

void TFormAutoMelder::ClearData()
{
    for (int g = 0; g < kMelderGruppen; ++g)
        for (int p = 0; p < kMelderProgramme; ++p)
            TempMD[g][p] = true;
}

void TFormAutoMelder::LoadData()
{
    LadeGespeichert(TempMD);
    m_pDataVector = &TempMD;
}

void TFormAutoMelder::SaveData()
{
    // The whole record goes back, the cells outside the editable block included.
    for (int g = 0; g < kMelderGruppen; ++g)
        for (int p = 0; p < kMelderProgramme; ++p)
            MEL_VOR[g][p] = TempMD[g][p] ? 1 : 0;
}

void TFormAutoMelder::LadeGespeichert(BoolVectorVector& target)
{
    target.clear();
    for (int g = 0; g < kMelderGruppen; ++g)
        for (int p = 0; p < kMelderProgramme; ++p)
            target[g][p] = MEL_VOR[g][p] != 0;
}

QString TFormAutoMelder::GetCaption(bool dialogCaption) { return LoadStr(dialogCaption ? 5400 : 5403); }

bool TFormAutoMelder::GetChanged()
{
    for (int g = 0; g < kMelderGruppen; ++g)
        for (int p = 0; p < kMelderProgramme; ++p)
            if (MEL_VOR[g][p] == 0)
                return true;
    return false;
}

QString TFormAutoMelder::EckText() const { return LoadStr(UstNum == 2 ? 5404 : 5402); }
QString TFormAutoMelder::GruppeText() const { return LoadStr(5401); }
QString TFormAutoMelder::DruckEckText() const { return LoadStr(5405); }
