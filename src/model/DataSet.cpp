#include "model/DataSet.h"

#include "model/DataSetHost.h"
#include "model/Database.h"
#include "model/SitePlanServices.h"

int8_t Vorspann[80];
SAVE_TYP D1;
SAVE_TYP D2;
SAVE_TYP SICHER;

namespace {

// The first firmware of the first family that delivers each late record itself.
constexpr uint8_t KSLVersionLiefertSMS = 5;
constexpr uint8_t KSLVersionLiefertSchaltErw = 6;
constexpr uint8_t KSLVersionLiefertAnfLoeAllVor = 8;

void clearDatabase()
{
    // Without a main window there is no extension database to clear.
    if (IDataSetHost* host = dataSetHost(); host && host->database())
        host->database()->clear();
}

// The defaults that both whole-set operations share, device record aside.
void defaultsButDevice(bool withTimeSwitchingErw)
{
    DefAD();
    DefStamm();
    DefPD_All();
    DefEP_S();
    DefAP1_S();
    DefAP2_S();
    DefEP_P();
    DefAP1_P();
    DefAP2_P();
    DefSchalt();
    if (withTimeSwitchingErw)
        DefSchaltErw();
}

} // namespace

namespace {

// Every record of a whole data set at its defaults; the intergreen paths by the given default.
void recordDefaults(void (*defWege)())
{
    DefAGD();
    defaultsButDevice(true);
    DefZwischen();
    DefGRMAX();
    DefKopfzahlen();
    DefMIT();
    DefMelder();
    DefAnfLoe();
    DefPWD();
    DefRangier();
    DefUeber();
    DefDVB();
    DefAllVor();
    DefProgBez();
    DefZu12();
    DefPWVTR();
    DefZB();
    defWege();
    DefPHA_AUT();
    DefRotUeber();
    Def_BPARMS();
    DefSMS();
}

// The paths alone, leaving the live database's copy of them alone.
void zeroWege() { RecordImage::zero(Wegstrecken); }

} // namespace

void DefAlles()
{
    recordDefaults(DefRe_Erg);
    clearDatabase();
    ClearLageplan();
}

void DefAlleSaetze()
{
    recordDefaults(zeroWege);
}

void DefAllesOTZ(bool checkVers)
{
    defaultsButDevice(false);
    DefZwischen();
    DefGRMAX();
    DefKopfzahlen();
    DefMIT();
    DefMelder();
    DefPWD();
    DefRangier();
    DefUeber();
    DefDVB();
    DefProgBez();
    DefZu12();
    DefPWVTR();
    DefZB();
    DefRe_Erg();
    clearDatabase();
    DefPHA_AUT();
    DefRotUeber();
    Def_BPARMS();

    const uint8_t version = AGD.KSLVersion;
    if (!checkVers || version < KSLVersionLiefertSMS)
        DefSMS();
    if (!checkVers || version < KSLVersionLiefertSchaltErw)
        DefSchaltErw();
    if (!checkVers || version < KSLVersionLiefertAnfLoeAllVor) {
        DefAnfLoe();
        DefAllVor();
    }
}
