#pragma once
// The text fields of the controller's status reply as the link keeps it in EP_ERG. The
// positions are those of the KSL family; a controller of the VTR family (station number 1)
// sends every text field 17 bytes further on.

#include <QString>

// Anzahl bytes from Index on, each through the Windows-1252 table. What would lie behind the
// reply buffer is left out.
QString ChrOut(int Index, int Anzahl);
// The same with the shift of the text fields given by the caller.
QString ChrOut(int Index, int Anzahl, int Versatz);

// How far the VTR family's text fields lie behind the KSL family's.
inline constexpr int kVtrTextVersatz = 17;
