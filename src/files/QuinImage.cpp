/*
 * Treats the image records as one set of references, so the same code can work on the live globals
 * or on a private copy. A staging object allocates its own records, fills them from the live set,
 * hands out references for changes and writes all of them back on commit. Dropping it without a
 * commit leaves the live records untouched. The references from its bild() are valid only while
 * the staging object lives.
 */
#include "files/QuinImage.h"

#include <cstring>
#include <type_traits>

// Neither table belongs to QuinBild, so staging and commit do not carry them.
PHASENUEBER_TYPE PH_UEB;
DRTIME_TYPE DRT_BEF[8][10];

namespace {

template <typename T>
void kopiere(const T& von, T& nach)
{
    static_assert(std::is_trivially_copyable_v<T>);
    // The size of a reference to an array is that of the whole array, so the six entries of PROG
    // go in one copy.
    std::memcpy(&nach, &von, sizeof nach);
}

} // namespace

QuinBild liveBild()
{
    // The order must follow the members of QuinBild: swapping neighbours of one type, such as
    // AUSSCH1 and AUSSCH2, would still compile.
    return QuinBild{ALLDAT,   PROG,     EINSCH,    AUSSCH1,    AUSSCH2, SCHALT10, GRV_P1_6, ZWI_P1_6,
                    KOEPFE,   PARA_P1_6, PS_P1_6,  ANF_P1_6,   MIT_P1_6, VER_P1_6, GSP_LIST, MELDER_V,
                    SUPERDAT, PWDAT,    GR_MIN_T,  GrpBezeich, Konfig,  KSL48,    InfoDaten};
}

// The two sets must be distinct, because memcpy does not allow overlapping memory.
void kopiereBild(const QuinBild& von, const QuinBild& nach)
{
    kopiere(von.ALLDAT, nach.ALLDAT);
    kopiere(von.PROG, nach.PROG);
    kopiere(von.EINSCH, nach.EINSCH);
    kopiere(von.AUSSCH1, nach.AUSSCH1);
    kopiere(von.AUSSCH2, nach.AUSSCH2);
    kopiere(von.SCHALT10, nach.SCHALT10);
    kopiere(von.GRV_P1_6, nach.GRV_P1_6);
    kopiere(von.ZWI_P1_6, nach.ZWI_P1_6);
    kopiere(von.KOEPFE, nach.KOEPFE);
    kopiere(von.PARA_P1_6, nach.PARA_P1_6);
    kopiere(von.PS_P1_6, nach.PS_P1_6);
    kopiere(von.ANF_P1_6, nach.ANF_P1_6);
    kopiere(von.MIT_P1_6, nach.MIT_P1_6);
    kopiere(von.VER_P1_6, nach.VER_P1_6);
    kopiere(von.GSP_LIST, nach.GSP_LIST);
    kopiere(von.MELDER_V, nach.MELDER_V);
    kopiere(von.SUPERDAT, nach.SUPERDAT);
    kopiere(von.PWDAT, nach.PWDAT);
    kopiere(von.GR_MIN_T, nach.GR_MIN_T);
    kopiere(von.GrpBezeich, nach.GrpBezeich);
    kopiere(von.Konfig, nach.Konfig);
    kopiere(von.KSL48, nach.KSL48);
    kopiere(von.InfoDaten, nach.InfoDaten);
}

struct QuinStaging::Speicher {
    ALLTYPE ALLDAT;
    PROGTYPE PROG[6];
    EATYPE EINSCH[6][3];
    EATYPE AUSSCH1[6][3];
    EATYPE AUSSCH2[6][3];
    SCHTYPE SCHALT10;
    uint8_t GRV_P1_6[6][24][24];
    int32_t ZWI_P1_6[6][24][24];
    KOPFTYPE KOEPFE;
    PARTYPE PARA_P1_6[6];
    PARTYPE PS_P1_6[6];
    PARTYPE ANF_P1_6[6];
    VERZTYPE MIT_P1_6[6];
    VERSATZTYPE VER_P1_6[6];
    GSPTYPE GSP_LIST;
    MELDERTYPE MELDER_V;
    SUPERTYPE SUPERDAT[6];
    PWTYPE PWDAT;
    GRMINTABTYPE GR_MIN_T;
    BEZEICHTYPE GrpBezeich;
    KONF_TYPE Konfig;
    KSL48_TYPE KSL48;
    INFO_TYPE InfoDaten;

    QuinBild bild()
    {
        return QuinBild{ALLDAT,   PROG,     EINSCH,    AUSSCH1,    AUSSCH2, SCHALT10, GRV_P1_6, ZWI_P1_6,
                        KOEPFE,   PARA_P1_6, PS_P1_6,  ANF_P1_6,   MIT_P1_6, VER_P1_6, GSP_LIST, MELDER_V,
                        SUPERDAT, PWDAT,    GR_MIN_T,  GrpBezeich, Konfig,  KSL48,    InfoDaten};
    }
};

QuinStaging::QuinStaging()
    : m_speicher(std::make_unique<Speicher>())
{
    kopiereBild(liveBild(), m_speicher->bild());
}

// Defined here because unique_ptr needs the complete Speicher to delete it.
QuinStaging::~QuinStaging() = default;

QuinBild QuinStaging::bild() { return m_speicher->bild(); }

void QuinStaging::commit() { kopiereBild(m_speicher->bild(), liveBild()); }
