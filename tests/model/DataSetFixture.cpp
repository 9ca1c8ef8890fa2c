#include "DataSetFixture.h"

#include "common/AppGlobals.h"
#include "model/CycleParameters.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"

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
    Datenquelle = DatenquelleNeu;
    DefUmlauf = 120;
}

void defaultDataSet()
{
    zeroDataSet();
    DefAGD();
    DefAD();
    DefStamm();
    DefPD_All();
    DefZwischen();
    DefGRMAX();
    DefProgBez();
    DefPHA_AUT();
    Def_BPARMS();
}

} // namespace kvtest
