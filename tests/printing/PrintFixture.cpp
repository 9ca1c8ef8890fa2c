/*
 * Puts the settings, user data and globals the printouts read into a known state before each test,
 * withdraws the fake main window and the logo source afterwards, and picks recorded drawing
 * operations by kind.
 */
#include "PrintFixture.h"

#include "model/DataSetFixture.h"
#include "common/ProgramSettings.h"
#include "common/DataSetOrigin.h"

#include "common/AppGlobals.h"
#include "printing/InfoBlock.h"

namespace kvtest {

void PrintTest::SetUp()
{
    zeroDataSet();
    DruckDruckInfo = 1;
    DruckDatenpfad = 1;
    BezZwStandard = 1;
    KeinLogo = 0;
    ProgramSettings::setDirLogo({});
    LogoExt.clear();
    LogoGeladen = false;
    for (QString* s : {&SFirma, &SStrasse, &SPLZ, &SOrt, &STelefon, &SFax, &SEmailAdresse})
        s->clear();
    DataSetOrigin::setDirDaten({});
    Ende = false;
    setMainWindowServices(&main);
}

void PrintTest::TearDown()
{
    // The fixture's window is destroyed after this, so its address is withdrawn first.
    setMainWindowServices(nullptr);
    UserLogo::setSource({});
}

std::vector<DrawOp> ofKind(const TRecordingPrinter& printer, int page, DrawOp::Kind kind)
{
    return printer.ops(page, [kind](const DrawOp& op) { return op.kind == kind; });
}

} // namespace kvtest
