#pragma once
// The command and online records the PC sends: clock, user code, printout, master/slave
// type, online parameters, flash delete, fault memory, memory blocks and the steering of the
// controller around a transfer. Each builds its record and sends it at once; false when
// nothing was sent (no open line, a record that does not fit, or values a window must supply
// and cannot).

#include <QByteArray>

#include <cstdint>

// The date-time text du of 17 characters; AktZeit: the controller takes it as the time now.
bool SendDS101(const QByteArray& du, bool AktZeit);
// Six code bytes, passed on unchanged.
bool SendDS102(const int8_t* code);
bool SendDS105();
bool SendDS106();
bool SendDS107(uint8_t ATyp);
bool SendDS108(uint8_t Prog, uint8_t Gruppe);
bool SendDS109(uint8_t Prog, uint8_t Gruppe);
bool SendDS110(uint8_t Prog, uint8_t Gruppe);
bool SendDS111(uint8_t Prog, uint8_t Gruppe);
bool SendDS112(uint8_t LKennung);
bool SendClSto();
bool SendDS200(int Bank, int Sorte, int Offset, int Laenge);
bool SendDS201(int Bank, int Sorte, int Offset, int Laenge, const uint8_t* data);
bool SendDS252();
bool SendDS253();
bool SendDS254();
bool SendDS255();
