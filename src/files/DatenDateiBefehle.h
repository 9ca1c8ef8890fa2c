#pragma once
// What the main window's file commands need beside the data file itself: what a file's header
// says about the program that wrote it, the repairs that files of older builds need, and the
// free space on the volume a file goes to.

#include <QString>

#include <cstdint>
#include <functional>

namespace DatenDateiBefehle {

// The writing program's version (the four characters after "Version ") and build number
// (the digits after "(build:" up to ")") as a data file's header names them. The header
// counts up to its first zero byte and at most 79 bytes. The build is read whole, however
// many digits the data file's own check let through; one that is missing or no number gives
// 0, as for a file that does not say.
struct VorspannAngaben {
    bool hatVersion = false;
    QString version;
    uint32_t build = 0;
};
VorspannAngaben leseVorspann(const int8_t (&vorspann)[80]);

// Repairs of the live data set for a file of that build: before 928 a KSL 48 family data set
// at the test version becomes a planning-only one; before 1551 colour sequences above 1 of
// the group master data become 0.
void migriere(uint32_t build);

// The bytes the volume of the file's folder still takes; -1 when that cannot be found out.
qint64 freierPlatz(const QString& file);
// The volume of the file as messages name it: its mount point, or the file's folder when no
// volume can be found.
QString laufwerk(const QString& file);

// Where the free space comes from; a test puts in its own. An empty query goes back to the
// file system's.
using FreeSpaceQuery = std::function<qint64(const QString& folder)>;
FreeSpaceQuery setFreeSpaceQuery(FreeSpaceQuery query);

} // namespace DatenDateiBefehle
