#pragma once
// Helpers around data files and folders: the data-file name without its extension, whether
// a folder can be written, and the user's name.

#include <QString>

// The name without ".kvd", ".Phd" or ".epd" (compared case-sensitively, as the names are
// proposed from files this program wrote); any other name comes back unchanged.
QString DeleteExtension(const QString& fileName);

// Whether a folder can be created and removed inside the folder: the probe "WrTst.tst" is
// created when it does not exist and then removed. Every failure answers false.
bool SchreibTest(const QString& folder);

// The line a message of a failed write ends with: the file and what the system said.
QString SchreibFehlerGrund(const QString& path, const QString& reason);

// The message for a file the program reads beside itself that is missing or cannot be read.
QString DateiUngueltigText(const QString& path);

// The logon name of the user (at most 256 characters, as an 8-bit text could hold it);
// text 14419 when the system knows none.
QString GetBenutzer();
