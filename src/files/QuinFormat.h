#pragma once
// The simulator's folder format: one file per controller image record, fields packed one
// after the other without padding, little-endian, flags as one byte, 32-character texts with
// a leading length byte. The byte primitives below copy a field as it lies in memory and
// return the pointer advanced past it; QuinLayout.h lists the fields of every file once for
// both directions.

#include <QString>

#include <array>
#include <cstdint>

namespace QuinFormat {

// A file of the folder and its fixed size.
struct Datei {
    const char* name;
    int groesse;
};

inline constexpr Datei ALL_DAT{"ALL.DAT", 123};
inline constexpr Datei AUS1_DAT{"AUS1.DAT", 1368};
inline constexpr Datei AUS2_DAT{"AUS2.DAT", 1368};
inline constexpr Datei EIN_DAT{"EIN.DAT", 1368};
inline constexpr Datei PROG_DAT{"PROG.DAT", 17490};
inline constexpr Datei SCH_DAT{"SCH.DAT", 1120};
inline constexpr Datei ZWI_DAT{"ZWI.DAT", 17280};
inline constexpr Datei KOPF_DAT{"KOPF.DAT", 96};
inline constexpr Datei PARA_DAT{"PARA.DAT", 3456};
inline constexpr Datei PARSPERR_DAT{"PARSPERR.DAT", 3456};
inline constexpr Datei ANF_DAT{"ANF.DAT", 3456};
inline constexpr Datei MIT_DAT{"MIT.DAT", 4032};
inline constexpr Datei VERSATZ_DAT{"VERSATZ.DAT", 13824};
inline constexpr Datei GSP_DAT{"GSP.DAT", 126};
inline constexpr Datei MELDER_DAT{"MELDER.DAT", 144};
inline constexpr Datei SUPER_DAT{"SUPER.DAT", 960};
inline constexpr Datei PW_DAT{"PW.DAT", 384};
inline constexpr Datei GRMINTAB_DAT{"GRMINTAB.DAT", 576};
inline constexpr Datei NAMEN_DAT{"NAMEN.DAT", 240};
inline constexpr Datei KONF_DAT{"KONF.DAT", 8};
inline constexpr Datei KSL48_DAT{"KSL48.DAT", 150000};
inline constexpr Datei PH_UEB_DAT{"PH_UEB.DAT", 300000};
inline constexpr Datei INDEX_DAT{"INDEX.DAT", 35};
inline constexpr Datei INFO_DAT{"INFO.DAT", 4000};

inline constexpr const char* Kommentar = "Komment.txt";

// The version list the simulator expects: four texts in 7-byte slots, then an empty slot.
inline constexpr std::array<uint8_t, 35> IndexBytes = {
    '6', '.', '0', '0', 0x0D, 0x0A, 0, //
    '6', '.', '1', '0', 0x0D, 0x0A, 0, //
    '6', '.', '2', '0', 0x0D, 0x0A, 0, //
    '6', '.', '3', '0', 0x0D, 0x0A, 0, //
    0,   0,   0,   0,   0,    0,    0,
};

// The files whose presence marks a complete earlier export (names, comment, index and info
// files are not among them).
inline constexpr std::array<Datei, 20> VollstaendigerExport = {
    ALL_DAT,  AUS1_DAT,     AUS2_DAT, EIN_DAT,     PROG_DAT,    SCH_DAT,    ZWI_DAT,
    KOPF_DAT, PARA_DAT,     PARSPERR_DAT, ANF_DAT, MIT_DAT,     VERSATZ_DAT, GSP_DAT,
    MELDER_DAT, SUPER_DAT,  PW_DAT,   GRMINTAB_DAT, KSL48_DAT,  PH_UEB_DAT,
};

// The path of a file in the folder. A folder copied from Windows may spell a name in
// another letter case; an existing file of that name in any case is taken, else the name as
// given.
QString DateiPfad(const QString& folder, const QString& name);

// Writers: `von` is the field in memory.
char* PutLong(char* nach, const void* von);
char* PutWord(char* nach, const void* von);
char* PutChar(char* nach, const void* von);
char* PutPascalString32(char* nach, const void* von);
char* PutBool(char* nach, const void* von, int Anzahl);

// Readers: `nach` is the field in memory.
const char* LoadLong(const char* von, void* nach);
const char* LoadWord(const char* von, void* nach);
const char* LoadChar(const char* von, void* nach);
const char* LoadPascalString32(const char* von, void* nach);
const char* LoadBool(const char* von, void* nach, int Anzahl);

} // namespace QuinFormat
