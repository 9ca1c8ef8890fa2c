#pragma once
// Which of the twelve signal programs are released (programs are indexed 0..11). Questions
// about the data set only: they change nothing and show nothing.

// Program release.
int GetProgFrei();            // released programs among all twelve
bool AnyProgFrei();           // some program the planned controller has is released
int ErstProgFrei();           // index of the first such program; -1 when none
int NProgFrei(int n);         // number (1-based) of the n-th released program; -1 when fewer
bool P12Frei();               // programs 1 and 2 both released
bool P34Frei();               // programs 3 and 4 both released
// Some program at or above the limit of the wished type and version is released.
bool ZuvieleProgs(int WT, unsigned char WV);
