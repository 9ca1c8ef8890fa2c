#pragma once
// The print menu "Drucken": the printouts made on the PC from the data set ("PC-Daten"),
// "Alles Drucken", the current error list, the print requests to the controller ("Aus
// Steuerung") and the printer set-up. The print dispatch builds it, connects its entries to
// their handlers and keeps their enable states.

#include <array>

class QAction;
class QMenu;
class QMenuBar;

struct TPrintMenu {
    // Adds the menu to the end of the bar. Every entry starts disabled; the enable states
    // offer what the program can print.
    void build(QMenuBar* bar);

    QMenu* DruckenMenu = nullptr;
    QMenu* DruckAusPC = nullptr;
    QAction* DKommentar = nullptr;
    QAction* DLageplan = nullptr;
    QMenu* DGruppendaten = nullptr;
    QMenu* DSignalzeiten = nullptr;
    QMenu* MinSignal = nullptr;
    QMenu* MaxSignal = nullptr;
    QMenu* BeideSignal = nullptr;
    QAction* IndMaxSignal = nullptr;
    QAction* DSchaltpunkteDB = nullptr;
    QMenu* DPlanauto = nullptr;
    QAction* DAutoUmlauf = nullptr;
    QAction* DMaxGrn = nullptr;
    QAction* DGruenBlinken = nullptr;
    QAction* DProgrammfreigabe = nullptr;
    QAction* DAktiveGruppen = nullptr;
    QMenu* DGrnverriegelungen1 = nullptr;
    QAction* DGrnverriegelungen2 = nullptr;
    QAction* DBerechnung = nullptr;
    QMenu* DZwischenzeiten1 = nullptr;
    QAction* DZwischenzeiten2 = nullptr;
    QMenu* Einschaltprogramme1 = nullptr;
    QMenu* DrAusGez = nullptr;
    QMenu* DrAusSt = nullptr;
    QMenu* DUebergangsprogramme = nullptr;
    QAction* DUeberProgAlle = nullptr;
    QAction* DUeberZuordnung = nullptr;
    QAction* DSignalgeber = nullptr;
    QAction* DSignalgeberausstattung = nullptr;
    QAction* DSignalsicherung = nullptr;
    QAction* DGrueneWelle = nullptr;
    QAction* DErwSchalt = nullptr;
    QAction* DAnlagenfunktionen = nullptr;
    QMenu* DSondermasken = nullptr;
    QMenu* DSFMeldereingaenge = nullptr;
    QMenu* DZuordnungAnfEin = nullptr;
    QAction* DAutoMeldervorsp = nullptr;
    QAction* DVorgespLoeschen = nullptr;
    QAction* DSFVerknuepfteAnfBeiGruenLoeschen = nullptr;
    QAction* DSFAnforderungenUnterdruecken = nullptr;
    QAction* DSFDaueranforderungensetzen = nullptr;
    QAction* DSFMaxGruenschaltenDehnpunkt1 = nullptr;
    QAction* DSFMaxGruenschaltenDehnpunkt2 = nullptr;
    QAction* DSFMeldereingaengesetzen = nullptr;
    QMenu* DSProgrammwechsel = nullptr;
    QAction* DrPWechselAnf = nullptr;
    QAction* DSVPWechselErweitert = nullptr;
    QMenu* DSVorrang = nullptr;
    QAction* DruckDVB = nullptr;
    QAction* DruckAllVor = nullptr;
    QAction* DrZu12 = nullptr;
    QAction* DRangier = nullptr;
    QMenu* DParameterlisten = nullptr;
    QAction* DPDehnzeit1 = nullptr;
    QAction* DPDehnzeit2 = nullptr;
    QAction* DPOptionen = nullptr;
    QAction* DAbnahmeprotokollLinie = nullptr;
    QAction* DAbnahmeprotokoll = nullptr;
    // The per-program entries "Programm 1" .. "Programm 12" of each family: element n - 1 is
    // the entry named <family><n> (DMin1, DGrv12 ...), or D<n>Aus1 / D<n>Aus2; the
    // "Alle freigegebenen" entry follows each family.
    std::array<QAction*, 12> DPlanautoItems{};
    std::array<QAction*, 12> DMinItems{};
    std::array<QAction*, 12> DMaxItems{};
    std::array<QAction*, 12> DBeideItems{};
    std::array<QAction*, 12> DGrpDatItems{};
    std::array<QAction*, 12> DEinItems{};
    std::array<QAction*, 12> DAus1Items{};
    std::array<QAction*, 12> DAus2Items{};
    std::array<QAction*, 12> DZuAnfItems{};
    std::array<QAction*, 12> DGrvItems{};
    std::array<QAction*, 12> DZwiItems{};
    std::array<QAction*, 12> DUeberProgItems{};
    QAction* DPlanautoAlle = nullptr;
    QAction* DMinAlle = nullptr;
    QAction* DMaxAlle = nullptr;
    QAction* DBeideAlle = nullptr;
    QAction* DGrpDatAlle = nullptr;
    QAction* DEinAlle = nullptr;
    QAction* DAus1Alle = nullptr;
    QAction* DAus2Alle = nullptr;
    QAction* DZuAnfAlle = nullptr;
    QAction* DGrvAlle = nullptr;
    QAction* DZwiAlle = nullptr;
    QMenu* DAllesDrucken = nullptr;
    QAction* DAllesDruckenStart = nullptr;
    QAction* DKonfig = nullptr;
    QAction* DFehlerliste = nullptr;
    QAction* DruckerEinrichten = nullptr;
    QMenu* DruckSteuer = nullptr;
    QAction* Einzelausdruck = nullptr;
    QAction* DruckSollSt = nullptr;
    QAction* DruckStSeiten = nullptr;
    QAction* DruckPWSeiten = nullptr;
    QAction* DruckIsteinSt = nullptr;
    QAction* DruckIstausSt = nullptr;
    QAction* DruckStZeilein = nullptr;
    QAction* DruckStZeilaus = nullptr;
    QAction* DruckPWZeilein = nullptr;
    QAction* DruckPWZeilaus = nullptr;
};
