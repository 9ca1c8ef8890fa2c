#include "functions/AnforderungLoeschen.h"

#include "checks/ProgramDataChecks.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "model/DetectorRecords.h"
#include "text/Texts.h"

TFormAnfLoeschen* FormAnfLoeschen = nullptr;

namespace {

constexpr int kAnfLoeGruppen = 32;
constexpr int kAnfLoeProgramme = 12;

} // namespace

TFormAnfLoeschen::TFormAnfLoeschen()
    : TFormGridBase(EditorOpeners::FVorgespAnf, QStringLiteral("Vorgespeicherte Anforderungen löschen"))
{
}

void TFormAnfLoeschen::ClearData()
{
    for (int g = 0; g < kAnfLoeGruppen; ++g)
        for (int p = 0; p < kAnfLoeProgramme; ++p)
            TempMD[g][p] = false;
}

void TFormAnfLoeschen::LoadData()
{
    LadeGespeichert(TempMD);
    m_pDataVector = &TempMD;
}

void TFormAnfLoeschen::LadeGespeichert(BoolVectorVector& target)
{
    target.clear();
    for (int g = 0; g < kAnfLoeGruppen; ++g)
        for (int p = 0; p < kAnfLoeProgramme; ++p)
            target[g][p] = ANF_LOE[g][p] != 0;
}

void TFormAnfLoeschen::SaveData()
{
    for (int g = 0; g < kAnfLoeGruppen; ++g)
        for (int p = 0; p < kAnfLoeProgramme; ++p)
            ANF_LOE[g][p] = TempMD[g][p] ? 1 : 0;
}

QString TFormAnfLoeschen::GetCaption(bool dialogCaption) { return LoadStr(dialogCaption ? 2400 : 2403); }

bool TFormAnfLoeschen::GetChanged() { return TestANF_LOEAlle(true); }

QString TFormAnfLoeschen::EckText() const { return LoadStr(UstNum == 2 ? 2404 : 2402); }
QString TFormAnfLoeschen::GruppeText() const { return LoadStr(2401); }
QString TFormAnfLoeschen::DruckEckText() const { return LoadStr(2405); }
