/*
 * Brings the global records of the data set to one of two known states: all zero, or zero followed
 * by the defaults. The second state builds on the first, so whatever an earlier test in the same
 * process left behind is wiped before the Def functions run. The callback for intergreen
 * distances, the data source and two plain settings are reset as well, since they lie outside the
 * record images.
 */
#include "DataSetFixture.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "model/CycleParameters.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/MonitoringRecords.h"
#include "model/OutputRecords.h"
#include "model/ProgramChangeRecords.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/TimeSwitching.h"

namespace kvtest {

void zeroDataSet()
{
    RecordImage::zero(AGD);
    RecordImage::zero(AD);
    RecordImage::zero(PD);
    RecordImage::zero(PROGBEZ);
    RecordImage::zero(BPARMS);
    RecordImage::zero(ZWI);
    RecordImage::zero(GRV);
    RecordImage::zero(PHA_AUT);
    RecordImage::zero(GRMAX);
    RecordImage::zero(SigGrpStamm);
    RecordImage::zero(SigGrpStM);
    RecordImage::zero(VORSTAMM);
    RecordImage::zero(ZB);
    RecordImage::zero(Wegstrecken);
    RecordImage::zero(VTR_KOEPFE);
    RecordImage::zero(RANGIER);
    RecordImage::zero(Zu12);
    RecordImage::zero(RotUeber);
    RecordImage::zero(EP_S);
    RecordImage::zero(AP1_S);
    RecordImage::zero(AP2_S);
    RecordImage::zero(EP_P);
    RecordImage::zero(AP1_P);
    RecordImage::zero(AP2_P);
    RecordImage::zero(SCHALT);
    RecordImage::zero(SCH_ERW);
    RecordImage::zero(MEL_VOR);
    RecordImage::zero(ANF_LOE);
    RecordImage::zero(MW);
    RecordImage::zero(DVB);
    RecordImage::zero(ALLVOR);
    RecordImage::zero(ALLROT_STELLE);
    RecordImage::zero(ALLVOR_STATUS);
    RecordImage::zero(PWD);
    RecordImage::zero(PWVTR_DAT);
    RecordImage::zero(UEBERWACHUNGEN);
    RecordImage::zero(SMS_DATEN);
    // An empty function drops any callback still registered, so DefRe_Erg in defaultDataSet finds
    // no Database to reach.
    SetIntergreenDistanceClearer({});
    DataSetOrigin::setDatenquelle(DatenquelleNeu);
    // The zero state is not zero throughout: this setting starts at 120.
    DefUmlauf = 120;
    AutoUmlauf = 0;
}

void defaultDataSet()
{
    // Has to come first, as after the Def calls it would wipe what they had set.
    zeroDataSet();
    DefAGD();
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
    DefSchaltErw();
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
    DefRe_Erg();
    DefPHA_AUT();
    DefRotUeber();
    Def_BPARMS();
    DefSMS();
}

} // namespace kvtest
