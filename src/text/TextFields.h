#pragma once
// The fixed-width 8-bit text fields of the data set, the padded number texts of printouts
// and grids, the displayed names of groups and programs, shortening of texts and paths,
// the yes/no words and the clock text sent to a controller.
//
// A field is an array of Windows-1252 bytes without terminator, filled with blanks behind
// the text. In memory the texts are QString; bytes are converted only at the field.

#include <QDateTime>
#include <QString>

#include <cstdint>

// Readers: at most `width` bytes are read.
QString GetStringN(const char* field, int width);
QString GetString10(const char* field);
QString GetString32(const char* field);
QString GetStringNKlammer(const char* field, int width);

// Writers: the whole field becomes blanks, then at most `width` bytes of the text are
// copied, so a text longer than the field never reaches the field behind it.
void PutStringN(const QString& text, char* field, int width);
void PutString10(const QString& text, char* field);
void PutString32(const QString& text, char* field);
void PutString256(const QString& text, char* field);

void SetzeNull(void* area, int count);
bool TesteNull(const void* area, int count);

// The records hold their fields as int8_t (signed like the stored char) or uint8_t.
inline const char* fieldChars(const int8_t* field) { return reinterpret_cast<const char*>(field); }
inline const char* fieldChars(const uint8_t* field) { return reinterpret_cast<const char*>(field); }
inline char* fieldChars(int8_t* field) { return reinterpret_cast<char*>(field); }
inline char* fieldChars(uint8_t* field) { return reinterpret_cast<char*>(field); }

inline QString GetStringN(const int8_t* f, int width) { return GetStringN(fieldChars(f), width); }
inline QString GetString10(const int8_t* f) { return GetString10(fieldChars(f)); }
inline QString GetString32(const int8_t* f) { return GetString32(fieldChars(f)); }
inline QString GetStringNKlammer(const int8_t* f, int width) { return GetStringNKlammer(fieldChars(f), width); }
inline void PutStringN(const QString& t, int8_t* f, int width) { PutStringN(t, fieldChars(f), width); }
inline void PutString10(const QString& t, int8_t* f) { PutString10(t, fieldChars(f)); }
inline void PutString32(const QString& t, int8_t* f) { PutString32(t, fieldChars(f)); }
inline void PutString256(const QString& t, int8_t* f) { PutString256(t, fieldChars(f)); }

// Number texts. "Below 10" and the like are signed comparisons, so a negative value counts
// as small and gets the full padding.
QString IntToS1(int32_t value);
QString IntToS2(int32_t value);
QString IntToS3(int32_t value);
QString IntToS4(int32_t value);
QString IntToAS(int32_t value);
QString IntToAS2(int32_t value);
QString IntToS2_0(int32_t value);
QString IntToS3_0(int32_t value);

// Names of signal groups (0..31, from SigGrpStamm) and programs (0..11, from PROGBEZ); a
// negative index means none.
QString GetGrpBez(int group);
// " (name)", or empty without a name.
QString GetGrpBezKlammer(int group);
QString GetGrpBez5(int group);
// "(name)" padded with blanks to 12 characters, 12 blanks without a name: the lists of the
// checks and plans.
QString GetGrpBez12(int group);
// " (name)" padded with blanks to 12 characters, 12 blanks without a name: the printouts of the
// KSL 12 output assignment and of the re-routed outputs.
QString GetGrpBezKlammer12(int group);
// " (name)", or empty without a name.
QString GetProgBez(int program);
// A program as captions show it: its number in the caption's format (plain without one), then
// " (name)" when it has one ("Programm" + GetProgNrBez(0, IntToAS) reads "Programm  1 (Morgen)").
QString GetProgNrBez(int program, QString (*zahl)(int32_t) = nullptr);

QString BlancsWeg(const QString& text);
QString MaxLaenge(const QString& text, int maximum);
QString GetDirMax(const QString& path, int maximum);

QString JaNein(bool flag);

// The controller clock text: date and time formatted with the table's patterns (texts 14410
// and 14411). The ':' of the time pattern becomes the given time separator.
QString GetDateTimeSteuer(const QDateTime& dateTime, QChar timeSeparator);
// The same with the time separator of the user's locale.
QString GetDateTimeSteuer(const QDateTime& dateTime);
