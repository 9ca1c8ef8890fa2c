#pragma once
// The printouts of the parts of the data set. The window or print class that owns a part
// registers its printout here when its area joins the program; the main window's print menu
// offers, and "Alles Drucken" prints, only what is registered. A printout nobody registered
// is not available: its menu entries are disabled and "Alles Drucken" leaves it out.

#include "printing/PrintChoice.h"

#include <QString>

#include <functional>

class IPrinter;
class QPrinter;

namespace PrintContributors {

// The answer of a check when there is nothing to print.
constexpr int kNichts = 100;

// ---- Keys ----
inline const QString Kommentar = QStringLiteral("Kommentar");
inline const QString Lageplan = QStringLiteral("Lageplan"); // prints its own job
inline const QString AktiveGruppen = QStringLiteral("AktiveGruppen");
inline const QString Programmfreigabe = QStringLiteral("Programmfreigabe");
inline const QString Verriegelungsmatrix = QStringLiteral("Verriegelungsmatrix");
// Its check recomputes the intergreen times silently first, then counts the pages.
inline const QString Zwischenzeitberechnung = QStringLiteral("Zwischenzeitberechnung");
inline const QString Zwischenzeitmatrix = QStringLiteral("Zwischenzeitmatrix");
inline const QString Signalgeberausstattung = QStringLiteral("Signalgeberausstattung");
inline const QString GruenBlinken = QStringLiteral("GruenBlinken");
inline const QString MaxGruen = QStringLiteral("MaxGruen");
inline const QString Signalzeitenplanautomatik = QStringLiteral("Signalzeitenplanautomatik");
inline const QString AutoUmlauf = QStringLiteral("AutoUmlauf");
inline const QString Gruppendaten = QStringLiteral("Gruppendaten");
inline const QString SignalgeberVTR = QStringLiteral("SignalgeberVTR");
inline const QString RotUeber = QStringLiteral("RotUeber");         // signal safety of the VTR family and type 0
inline const QString Ueberwachung = QStringLiteral("Ueberwachung"); // signal safety of the other types
inline const QString GrueneWelle = QStringLiteral("GrueneWelle");
inline const QString ZuordnungMelder = QStringLiteral("ZuordnungMelder");
inline const QString AutoMelder = QStringLiteral("AutoMelder");
inline const QString VorgespAnfLoeschen = QStringLiteral("VorgespAnfLoeschen");
inline const QString VerknuepfteAnfBeiGruenLoeschen = QStringLiteral("VerknuepfteAnfBeiGruenLoeschen");
inline const QString Daueranforderungen = QStringLiteral("Daueranforderungen");
inline const QString MaxGruenDehnpunkt1 = QStringLiteral("MaxGruenDehnpunkt1");
inline const QString MaxGruenDehnpunkt2 = QStringLiteral("MaxGruenDehnpunkt2");
inline const QString Meldereingaenge = QStringLiteral("Meldereingaenge");
inline const QString AnforderungenUnterdruecken = QStringLiteral("AnforderungenUnterdruecken");
inline const QString PwD = QStringLiteral("PwD");
inline const QString PwD_VTR = QStringLiteral("PwD_VTR");
inline const QString PwDErweitert = QStringLiteral("PwDErweitert");
inline const QString DvAb = QStringLiteral("DvAb");
inline const QString AllVor = QStringLiteral("AllVor");
inline const QString Zu12 = QStringLiteral("Zu12");
inline const QString Rangier = QStringLiteral("Rangier");
inline const QString Dehnzeit1 = QStringLiteral("Dehnzeit1");
inline const QString Dehnzeit2 = QStringLiteral("Dehnzeit2");
inline const QString OptionenParameterlisten = QStringLiteral("OptionenParameterlisten");
inline const QString SchaltpunkteDunkelBlinken = QStringLiteral("SchaltpunkteDunkelBlinken");
inline const QString WochenautomatikDCF = QStringLiteral("WochenautomatikDCF");
inline const QString Anlagenfunktionen = QStringLiteral("Anlagenfunktionen");
inline const QString ZuordnungUebergang = QStringLiteral("ZuordnungUebergang");
inline const QString Abnahmeprotokoll = QStringLiteral("Abnahmeprotokoll");
// The signal timing plans: the minimum, maximum or both plans of one program or of all
// released programs.
inline const QString Signalzeiten = QStringLiteral("Signalzeiten");
// The individual maximum plans chosen in their dialog; they are asked for their whole part.
inline const QString IndMaxSignal = QStringLiteral("IndMaxSignal");
// The switch programs in interval and in step form, of the plan kind set last (101 switch-on,
// 102 targeted switch-off, 103 switch-off on fault, 104 transition programs, interval form
// only). Their checks count the released programs without data for "all released".
inline const QString SchaltprogrammeIntervall = QStringLiteral("SchaltprogrammeIntervall");
inline const QString SchaltprogrammeSchritt = QStringLiteral("SchaltprogrammeSchritt");
// The error and hint list; its check builds the list over the whole data set first, and it
// prints its own job.
inline const QString Fehlerliste = QStringLiteral("Fehlerliste");

struct Contributor {
    // What there is to print of the choice: 0 all of it; 1 .. 12 that many released programs
    // have nothing (the others are printed); above 12 nothing. Left empty: always something.
    std::function<int(PrintChoice what)> missing;
    // The collate choice and the number of copies, before each print.
    std::function<void(bool collate, int copies)> setCopies;
    // Prints into the started job.
    std::function<void(IPrinter& printer, PrintChoice what)> print;
    // In place of print: a printout that starts and ends its own job on the printer.
    std::function<void(QPrinter& printer, PrintChoice what)> printOwnJob;
    // The plan kind that the next check and print work on.
    std::function<void(int typ)> setPlanTyp;
};

// A check that answers only whether there is something.
std::function<int(PrintChoice what)> presentWhen(std::function<bool(PrintChoice what)> present);
// The same for a check of the program as the editors take it (1 .. 12, 20 all released).
std::function<int(PrintChoice what)> presentForProgram(std::function<bool(int program)> present);

// Registers (or replaces) a printout; one that cannot print removes it.
void add(const QString& key, Contributor contributor);
void remove(const QString& key);
bool has(const QString& key);
// The printout; null when nobody registered it.
const Contributor* find(const QString& key);

} // namespace PrintContributors
