#pragma once
// What the planned controller supports, answered from the device record AGD at the moment
// of the call. Free functions without state: a type or version change in AGD changes every
// answer at once.

#include <QString>

#include <cstdint>

struct AGD_TYP;

// Type codes of ATyp that the program names.
enum ATypCode : int {
    ATypKSL3900 = 0,
    ATypVTRFunk = 1,
    ATypVTRKabel = 2,
    ATypKSL48 = 3,
    ATypKSL12Master = 4,
    ATypKSL12MasterSlave = 5,
    ATypVTR88M = 6,
    ATypKSL24 = 7,
    ATypNurPlanung = 10,
};

// KSLVersion of the test firmware; it passes every numeric version gate.
constexpr uint8_t KSLVersionTest = 99;

// Families. The 48 family is types 3, 4, 5 and 7; "planning only" (10) joins it for planning.
bool Ist_KSL48A();
bool Ist_KSL48A_Plan();
bool Ist_KSL12();
bool KSL4824();
bool Ist_VTR();

// Firmware gates of the 48 family; VGG69..VGG75 are also open for planning only.
bool MV6_KSL48();
bool MV7_KSL48();
bool MV8_KSL48();
bool VGG69();
bool VGG70();
bool VGG71();
bool VGG72();
bool VGG73();
bool VGG74();
bool VGG75();
bool VGGTest();

// The parts of a data set the planned controller holds, where not every type holds them: the
// tree shows an editor for exactly these, and the print menu offers their printouts.
namespace TypHat {
bool Steuerung();                // the controller's own functions and special masks: no plan only
bool GruenBlinken();
bool MaxGruenzeiten();
bool Signalzeitenplanautomatik();
bool StoerAusschaltprogramme();
bool Uebergangsprogramme();      // and their assignment
bool SignalgeberVTR();
bool RotlampenUeberwachung();
bool Signalsicherung();
bool FunkuhrGrueneWelle();
bool WochenautomatikErweitert();
bool Anlagenfunktionen();
bool AktiveGruppen();
bool VorgespAnfLoeschen();
bool VerknuepfteAnfBeiGruenLoeschen();
bool AnforderungenUnterdruecken();
bool Testmasken();               // permanent demands, max green at the extension points, inputs set
bool ProgrammwechselErweitert();
bool DehnenVorzeitigBeenden();
bool AllrotVorrang();
bool AusgaengeVerwalten();
bool GruppenzuordnungslisteKSL12();
bool Parameterlisten();
} // namespace TypHat

// Number of signal programs of the planned controller: 4, 6 or 12.
int GetProgTypLimit();

// The program count a type and KSL version would give once stored in AGD; the main window
// asks it before it changes either.
int GetProgTypWunschLimit(int32_t typ, uint8_t version);

// The planned controller offers 12 programs.
bool M7P();

// Number of signal groups the record's type and VTR version give: 4, 8, 12, 24 or 32.
int GetGrpTypLimit(const AGD_TYP& record);

// Programs whose intergreen tables the switch-program tests consult: 1 for the VTR family.
int GetMaxProgZahl();

// How many counting steps the link waits for an answer before it sends again.
int GetMaxTime();

// Default cycle time of new programs in seconds: the setting DefUmlauf, but 120 when it is
// no cycle a stored program may have, or exceeds 240 and the controller does not offer 12
// programs.
int GetDefUmlauf();

// The type code written into the serial frames.
int GetATyp(int32_t typ);

// Text number of a type's name as the type list shows it; kurz gives the short form where
// the table has one (type 5), the full name otherwise.
int ATypTextId(int32_t typ, bool kurz = false);

// The name of a KSL firmware byte as the version list shows it ("6.0x" .. "7.5x", "Test");
// empty for a byte the list does not offer.
QString KSLVersionText(uint8_t version);

// The byte a version list text stands for: 6.nx is n, 7.nx is 10 + n, anything else 99.
uint8_t KSLVersionFromText(const QString& text);
