#pragma once
// The image records a simulator folder holds, seen as one set: either the live globals or a
// staging copy. The reader fills a staging copy and puts it live only when the whole folder
// was fit to take, so a damaged folder leaves the image as it was.

#include "model/ControllerImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>

#pragma pack(push, 1)

// Reserved block of the simulator folder; it carries no data.
struct PHASENUEBER_TYPE {
    int8_t Reserve[300000];
};

// One entry of the print-time table: a date-time (days since 30 December 1899, the time of
// day as fraction), the print command and two flags.
struct DRTIME_TYPE {
    double Zeitpunkt;
    int32_t Befehl;
    uint8_t Aktiv;
    uint8_t IvAktiv;
    uint8_t pad14[2];
};

#pragma pack(pop)

static_assert(sizeof(PHASENUEBER_TYPE) == 300000);
static_assert(sizeof(DRTIME_TYPE) == 16);
static_assert(offsetof(DRTIME_TYPE, Befehl) == 8);
static_assert(offsetof(DRTIME_TYPE, Aktiv) == 12);
static_assert(offsetof(DRTIME_TYPE, IvAktiv) == 13);

extern PHASENUEBER_TYPE PH_UEB;
extern DRTIME_TYPE DRT_BEF[8][10];
static_assert(sizeof(DRT_BEF) == 1280);

// References to one full set of the folder's image records.
struct QuinBild {
    ALLTYPE& ALLDAT;
    PROGTYPE (&PROG)[6];
    EATYPE (&EINSCH)[6][3];
    EATYPE (&AUSSCH1)[6][3];
    EATYPE (&AUSSCH2)[6][3];
    SCHTYPE& SCHALT10;
    uint8_t (&GRV_P1_6)[6][24][24];
    int32_t (&ZWI_P1_6)[6][24][24];
    KOPFTYPE& KOEPFE;
    PARTYPE (&PARA_P1_6)[6];
    PARTYPE (&PS_P1_6)[6];
    PARTYPE (&ANF_P1_6)[6];
    VERZTYPE (&MIT_P1_6)[6];
    VERSATZTYPE (&VER_P1_6)[6];
    GSPTYPE& GSP_LIST;
    MELDERTYPE& MELDER_V;
    SUPERTYPE (&SUPERDAT)[6];
    PWTYPE& PWDAT;
    GRMINTABTYPE& GR_MIN_T;
    BEZEICHTYPE& GrpBezeich;
    KONF_TYPE& Konfig;
    KSL48_TYPE& KSL48;
    INFO_TYPE& InfoDaten;
};

// The live image records.
QuinBild liveBild();

// Every record of `von` byte for byte into `nach`, padding included.
void kopiereBild(const QuinBild& von, const QuinBild& nach);

// A private set of image records, started as a copy of the live ones.
class QuinStaging {
public:
    QuinStaging();
    ~QuinStaging();
    QuinStaging(const QuinStaging&) = delete;
    QuinStaging& operator=(const QuinStaging&) = delete;

    QuinBild bild();
    // The staged records become the live ones.
    void commit();

private:
    struct Speicher;
    std::unique_ptr<Speicher> m_speicher;
};
