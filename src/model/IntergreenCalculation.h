#pragma once
// Taking the intergreens of the calculation rows over into the intergreen matrices: the
// limit every written intergreen must pass, the take-over of the dialog's OK and the silent
// recalculation that other windows run after group data or options changed.

#include "ERechnenZwischenzeitWegData.h"

class Database;

namespace IntergreenCalculation {

// Rows per printed page.
constexpr int kZeilenProSeite = 25;

// The largest intergreen the planned controller takes: 999 with 12 programs, else 99. A
// value of 1000 or more would read as "0 s" in the matrix.
int Limit();
// The value exceeds the limit.
bool UeberLimit(int seconds);
// Index of the first row of the first pair whose chosen intergreen exceeds the limit; -1
// when every pair passes.
int ErsteZeileUeberLimit(const ERechnenZwischenzeitWegDataVectorMap& map);
// A chosen intergreen that can go into a matrix: a number of seconds, at least 0.
bool Verwendbar(float tzw);
// Index of the first row of the first pair without a usable intergreen; -1 when every pair
// has one.
int ErsteZeileOhneZwischenzeit(const ERechnenZwischenzeitWegDataVectorMap& map);
// Printed pages for that many rows.
int Seiten(int rows);

// Conflicting pairs of program 1 without an intergreen get 1000 (0 s).
void TestF0();
// Program 1's matrix from the pairs (0 where there is no pair), TestF0, programs 2 to 12
// emptied; true when program 1's matrix changed.
bool Uebernehmen(const ERechnenZwischenzeitWegDataVectorMap& map);

enum class Neuberechnung { Unveraendert, Geaendert, UeberLimit, OhneZwischenzeit };
// Rebuilds map from the data set; with rechneManuelleNeu the rows' own speeds, lengths and
// passing times go back to the group values. seiten gets the printed pages. When a pair has
// no usable intergreen, or one beyond the limit, nothing is written and the answer says so;
// otherwise the map is saved, program 1 gets the pairs' intergreens and programs 2 to 12
// copies of program 1.
Neuberechnung RZNeuBerechnen(ERechnenZwischenzeitWegDataVectorMap& map, Database* db, bool rechneManuelleNeu,
                             int& seiten);

} // namespace IntergreenCalculation
