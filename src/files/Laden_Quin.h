#pragma once
// The reader of a simulator folder and the defaults of every image record of that format.
// The writer applies the same defaults before each export; a new data set and the main
// window's first showing apply them through DefAlles.
//
// Every default operation writes only its own record (DefALLDAT also the controller type of
// Konfig before start-up has finished); what it does not name stays as it was. Without an
// argument they work on the live records.

#include "files/QuinImage.h"
#include "files/QuinResult.h"

#include <QString>

namespace Laden_Quin {

void DefKonfig(const QuinBild& b);
void DefALLDAT(const QuinBild& b);
void DefPROG(const QuinBild& b);
void DefPROGKSL48(const QuinBild& b);
void DefEINSCH(const QuinBild& b);
void DefAUSSCH1(const QuinBild& b);
void DefAUSSCH2(const QuinBild& b);
void DefSCHALT10(const QuinBild& b);
void DefZWISCHEN(const QuinBild& b);
void DefZWISCHENKSL48(const QuinBild& b);
void DefKOPFZAHLEN(const QuinBild& b);
void DefPAR(const QuinBild& b);
void DefPARSPERR(const QuinBild& b);
void DefANFORDER(const QuinBild& b);
void DefMIT(const QuinBild& b);
void DefVERSATZ(const QuinBild& b);
void DefGSPS(const QuinBild& b);
void DefMelder(const QuinBild& b);
void DefSUPER(const QuinBild& b);
void DefPWDAT(const QuinBild& b);
void DefGRMINTAB(const QuinBild& b);
void DefGrpBez(const QuinBild& b);
void DefInfo(const QuinBild& b);
void DefZu12(const QuinBild& b);
void DefPWVTR(const QuinBild& b);
void DefKSL48(const QuinBild& b);

inline void DefKonfig() { DefKonfig(liveBild()); }
inline void DefALLDAT() { DefALLDAT(liveBild()); }
inline void DefPROG() { DefPROG(liveBild()); }
inline void DefPROGKSL48() { DefPROGKSL48(liveBild()); }
inline void DefEINSCH() { DefEINSCH(liveBild()); }
inline void DefAUSSCH1() { DefAUSSCH1(liveBild()); }
inline void DefAUSSCH2() { DefAUSSCH2(liveBild()); }
inline void DefSCHALT10() { DefSCHALT10(liveBild()); }
inline void DefZWISCHEN() { DefZWISCHEN(liveBild()); }
inline void DefZWISCHENKSL48() { DefZWISCHENKSL48(liveBild()); }
inline void DefKOPFZAHLEN() { DefKOPFZAHLEN(liveBild()); }
inline void DefPAR() { DefPAR(liveBild()); }
inline void DefPARSPERR() { DefPARSPERR(liveBild()); }
inline void DefANFORDER() { DefANFORDER(liveBild()); }
inline void DefMIT() { DefMIT(liveBild()); }
inline void DefVERSATZ() { DefVERSATZ(liveBild()); }
inline void DefGSPS() { DefGSPS(liveBild()); }
inline void DefMelder() { DefMelder(liveBild()); }
inline void DefSUPER() { DefSUPER(liveBild()); }
inline void DefPWDAT() { DefPWDAT(liveBild()); }
inline void DefGRMINTAB() { DefGRMINTAB(liveBild()); }
inline void DefGrpBez() { DefGrpBez(liveBild()); }
inline void DefInfo() { DefInfo(liveBild()); }
inline void DefZu12() { DefZu12(liveBild()); }
inline void DefPWVTR() { DefPWVTR(liveBild()); }
inline void DefKSL48() { DefKSL48(liveBild()); }

// Every record of the format to its defaults except the info record, and the data set
// marked as a new one. The caller empties the comment editor, which it owns.
void DefAlles();

// Reads the folder into a staging copy of the image and takes it over only when no file
// was refused. A file that is missing gives its record the defaults; a file of the wrong
// size, or one that is there but cannot be read, refuses the whole import and leaves the
// live image as it was (every file is still looked at, so the report names them all).
// After a taken-over "KSL48.DAT" the repairs of its out-of-range values run; an unknown
// controller type in "KONF.DAT" becomes KSL 48 and is told in a message box. The
// comment comes back in the result for the comment editor; the data set is not touched.
QuinImportErgebnis Import(const QString& folder);

// The head of "INFO.DAT" of the folder (its reserve stays); true when it was read. A
// missing file gives the record its defaults; a wrong size or a read error leaves it.
bool ReadInfo(const QString& folder);

// Group names from a file laid out as "NAMEN.DAT", given by its full path; the same rules.
bool ReadGrpBezAusDir(const QString& path);

} // namespace Laden_Quin
