/*
 * Holds the detector tables as globals and resets them in place, one function per table.
 * ALLROT_STELLE and ALLVOR_STATUS are left alone by these functions.
 */
#include "model/DetectorRecords.h"

#include <algorithm>
#include <iterator>

MELDER_TYP MEL_VOR;
MELDER_TYP ANF_LOE;
MWA_TYP MW[12];
DEHNVB_TYP DVB[12];
ALLVOR_TYP ALLVOR[12];
uint8_t ALLROT_STELLE[12];
uint8_t ALLVOR_STATUS[12];

void DefMelder()
{
    RecordImage::fill(MEL_VOR, 1);
}

void DefAnfLoe()
{
    RecordImage::zero(ANF_LOE);
}

void DefMIT()
{
    for (MWA_TYP& program : MW) {
        RecordImage::zero(program.VN);
        // Sets each 32-bit element to 1; filling the bytes with 1 would make every element
        // 16843009.
        std::fill(std::begin(program.Zeit), std::end(program.Zeit), 1);
    }
}

void DefDVB()
{
    RecordImage::zero(DVB);
}

void DefAllVor()
{
    // Field by field: the padding is carried as loaded.
    for (ALLVOR_TYP& program : ALLVOR) {
        RecordImage::zero(program.AVAD);
        program.SprungInSek = 0;
        program.HaltepunktInSek = 0;
        program.AutoDeakt = 0;
        program.WeiterInSek = 0;
        program.SpringInSek = 0;
        program.ZSA = 0;
        program.Vorrangschaltung = 1;
        program.MelderVorJa = 1;
        program.VorgespLoeschen = 0;
        RecordImage::zero(program.Reserve);
    }
}
