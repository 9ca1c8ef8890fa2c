#pragma once
// The result codes the link's step machines end a request with, which the communication
// pump turns into messages and into the closing of the windows that waited.

namespace LinkResults {

enum Ergebnis : int {
    KeineVerbindung = 1,
    Gelesen = 99,
    DruckKeineVerbindung = 5001,
    AusgaengeKeineVerbindung = 5101,
    TestAusgangKeineVerbindung = 5121,
    VersionenKeineVerbindung = 5131,
    UeberwKeineVerbindung = 5201,
    UeberwAbgelehnt = 5202,
    ParaOnlineKeineVerbindung = 5261,
    ParaOnlineAbgelehnt = 5262,
    ParaOnlineVABetrieb = 5263,
    UhrzeitKeineVerbindung = 5301,
    MasterKeineVerbindung = 5601,
    MasterNichtBestaetigt = 5602,
    ToolsKeineVerbindung = 5901,
    ZuordnungAnders = 7000,
};

} // namespace LinkResults
