#pragma once
// What the planned controller supports, answered from the device record AGD at the moment
// of the call. Free functions without state: a type or version change in AGD changes every
// answer at once.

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

// The planned controller belongs to the VTR family (types 1, 2 and 6).
bool Ist_VTR();

// Number of signal programs of the planned controller: 4, 6 or 12.
int GetProgTypLimit();

// The planned controller offers 12 programs.
bool M7P();

// Default cycle time of new programs in seconds: the setting DefUmlauf, but 120 when it
// exceeds 240 and the controller does not offer 12 programs.
int GetDefUmlauf();
