#pragma once
// The access codes of the installation (master, fixed user, service, unlock and keyword
// code). They are not part of the program: they are read from a small file, which an
// installed program finds beside itself as a link to its settings below /etc, so an
// installation can change them, and every part that compares a typed code asks here. The four
// codes that are only compared with what a user types are kept as salted hashes (yescrypt,
// through the system's libcrypt), so the file gives none of them away; the fixed user code,
// which the link sends to the controller, is kept as it is. A missing or damaged file (a line
// the reader cannot read, a control character, a byte that is no UTF-8) refuses every code; a
// missing, empty or damaged entry, or a hash of another method or a higher cost than the
// program writes, refuses every code of that kind. Nothing here logs or returns a typed code or
// a stored one.

#include <QString>

#include <cstdint>

namespace AccessCodes {

enum class Kind { Master, FixedUser, Service, Unlock, Keyword };

// Name of the codes file beside the program.
QString defaultFileName();
// The file the codes are read from: the one beside the program unless set otherwise.
QString fileName();
// Reads the codes from this file from now on (the default when empty); drops the codes read.
void setFileName(const QString& path);

// Five short entries; a larger file is no codes file and is not read.
inline constexpr qint64 MaxFileBytes = qint64(64) << 10;

// Whether the codes file could be read.
bool available();

// Whether the typed text is that code; false when the installation has none of that kind.
bool matches(Kind kind, const QString& typed);
inline bool isMasterCode(const QString& typed) { return matches(Kind::Master, typed); }
inline bool isServiceCode(const QString& typed) { return matches(Kind::Service, typed); }
inline bool isUnlockCode(const QString& typed) { return matches(Kind::Unlock, typed); }
inline bool isKeywordCode(const QString& typed) { return matches(Kind::Keyword, typed); }

// Whether the codes of this kind are kept as hashes: all but the fixed user code.
inline constexpr bool isHashed(Kind kind) { return kind != Kind::FixedUser; }
// The longest code of the kind the access-code dialog lets a user type.
int maxLength(Kind kind);
// The file's key of the kind.
QString keyOf(Kind kind);

// A salted hash of the code as the file keeps it; empty when none could be made.
QString hashCode(const QString& code);
// Writes the code of the kind into the codes file (the file a link leads to), hashed where
// the kind is: only that entry's value changes, every other byte (comments, other entries)
// stays; an empty file name means fileName(). The new file is staged and read back as the
// program reads it before it replaces the old one. False with the reason, the file left as it
// was, when the code does not fit the kind, the file is damaged or too large, or the new one
// would not read back, or another change of the file (the lock file "<file>.lock" beside it)
// does not end within a few seconds. One change at a time: from its read to its rename it holds
// that lock. The codes read are dropped, so the next question reads the file anew.
bool setCode(Kind kind, const QString& code, const QString& file, QString* error);

// The text to go on with: the fixed user code in place of the master code (empty when the
// installation has no fixed user code), any other text unchanged.
QString replaceMasterCode(const QString& typed);

// Length of a code as the controller link stores it.
inline constexpr int LinkCodeLength = 6;

// Stores the first six characters of the text in a 7-byte buffer for the controller link,
// each byte scrambled by its position; positions behind a shorter text hold a scrambled
// blank, and the seventh byte is 0. Characters outside the code page count as '?'.
void storeLinkCode(const QString& text, int8_t* buffer);

} // namespace AccessCodes
