#pragma once
// The rules of the extended time switching (SCH_ERW) that the editors, the printout, the
// error list and the main window share: ordering a day plan and the special dates, what
// counts as a day plan with data, the switching targets and their texts, the week-plan
// checks, the holiday names and the texts of plan references.
//
// Plan numbers come from the data file as bytes; a number outside 1..10 names no day plan
// and counts as a plan without data everywhere, it never indexes the ten plans.

#include "model/TimeSwitching.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace DayPlans {

constexpr int kPlaene = 10;
constexpr int kPunkte = 90;
constexpr int kSonderDaten = 20;
constexpr int kFeiertage = 100;
// Rows each holiday grid shows.
constexpr int kFeiertagZeilen = 21;
// A switching point entered as 00:00.
constexpr uint16_t kMitternacht = 1440;

// Switching target codes.
constexpr int kDunkelschaltung = 14;
constexpr int kAllrot = 15;
constexpr int kDunkel = 98;
constexpr int kBlinken = 99;
constexpr int kParameterAus = 100;
constexpr int kParameterErste = 101;
constexpr int kParameterLetzte = 124;

inline bool gueltigerPlan(int n) { return n >= 1 && n <= kPlaene; }
// Codes of 100 and above switch a parameter list; the others are program-like.
inline bool istParameterliste(int code) { return code >= kParameterAus; }
inline bool istProgramm(int code) { return code >= 1 && code <= 12; }
// A program code whose program is not present in the data set.
bool ProgrammFehlt(int code);

// Orders one day plan: used slots by start time, stable, empty slots last; the last entry at
// 1440 (00:00) moves to the first slot.
void Sort(uint16_t (&zeit)[kPunkte], uint8_t (&prog)[kPunkte]);

// The day plan has a used slot with a program-like code (the rule of the day-plan editor).
bool PlanHatDaten(const uint16_t (&zeit)[kPunkte], const uint8_t (&prog)[kPunkte]);
// The day plan has any used slot (the looser rule of holidays and special dates), on the
// stored record.
bool PlanDatenDa(int planIndex);
// The plan number n (1-based, any byte) has data by the given per-plan flags.
bool PlanDa(const bool (&planDa)[kPlaene], int n);

// Another used slot than ownSlot (-1 for none) has the start time and a code of the same
// class.
bool SchaltpunktVorhanden(const uint16_t (&zeit)[kPunkte], const uint8_t (&prog)[kPunkte], int wert, int code,
                          int ownSlot);

// The first failed check of the week plan against the day plans, as its text number (6611,
// 6612, 6613), or 0 when the week plan fits.
int WochenplanFehler(const uint8_t (&woPlan)[7], const bool (&planDa)[kPlaene]);

// ---- Switching targets ----
// The codes of the target list in list order: the present programs, dark, flashing, and from
// firmware index 11 on all-red, dark switching, parameter list off and the 24 lists.
std::vector<int> ZielCodes(int kslVersion);
// The code at list position i with k present programs; -1 before the list.
int PositionZuCode(int i, int k);
// The list position of a code with k present programs; for a program code the number of
// present programs up to it, less one (-1 for one before the first present program).
int CodeZuPosition(int code, int k);

// "Dunkel", "Param. 3" … as the grid shows a code; other non-zero codes as their number.
QString KurzText(int code);
// The text of the target list for a code; names[0] is the name of parameter list 1.
QString LangText(int code, const std::vector<QString>& names);
// The name of parameter list n (1..24), empty when it has none.
QString ParameterlistenName(const std::vector<QString>& names, int n);
// The names of the parameter lists from the extension database; empty without one.
std::vector<QString> ParameterlistenNamen();

// ---- Texts ----
// "HH:MM" of minutes, empty for 0.
QString IntToZeit(int minuten);
// "Montag" .. "Sonntag" for 1..7, else empty.
QString GetTag(int tag);
// The holiday names of list row 1..21; empty for the fixed rows 20 and 21 and any other row.
QString GetFeierTagFest(int zeile);
QString GetFeierTagBew(int zeile);
// A special date as "DD.MM.20YY", also when its bytes make no date; empty for an empty entry.
QString SonderDatumText(const uint8_t (&eintrag)[4]);
// The stored special date j (0..19); empty for an empty entry and any other j.
QString GetSonderDatum(int j);
// ": " with the padded plan number and the plan's stored name in parentheses; empty below 1.
QString GetPlanNrBez(int n);

// ---- Special dates ----
// A used entry whose bytes make a date of the calendar's range.
bool SonderDatumGueltig(const uint8_t (&eintrag)[4]);
// Orders the special dates: valid dates ascending and stable, then entries whose date bytes
// are no date in their old order, then the empty entries (all bytes 0).
void SortSonder(uint8_t (&plan)[kSonderDaten][4]);
// The 1-based row of the first used entry with the date bytes; -1 when there is none.
int IndexOfDatum(const uint8_t (&plan)[kSonderDaten][4], int tag, int monat, int jahr);

// ---- Checks on the stored record ----
// Every holiday entry that is not 0 names a plan with any used slot.
bool FeiertageAllePlanDaten();
// Every special date with a plan names a plan with any used slot.
bool SonderplanAllePlanDaten();

// ---- Holidays by federal state ----
// Gives the plan to every listed holiday; the ids are checked first, and ids that are no
// number or lie outside 0..99 are skipped. Returns the number skipped.
int FeiertageZuweisen(uint8_t (&fest)[kFeiertage], uint8_t (&bew)[kFeiertage], const QStringList& idsFest,
                      const QStringList& idsBew, int plan);

} // namespace DayPlans
