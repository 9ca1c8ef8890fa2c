#pragma once
// Plan design files: ".kve" holds the images of the 12 working programs, ".kvf" the image of
// one program; no header, no checksum. A file is taken only when its length is exact and every
// record lies in the ranges the editor relies on.

#include "model/SignalPrograms.h"

#include <QByteArray>
#include <QString>

namespace PlanEntwurf {

constexpr qint64 EntwurfGroesse = qint64(sizeof(PD_TYP)) * 12;
constexpr qint64 FensterGroesse = qint64(sizeof(PD_TYP));
static_assert(EntwurfGroesse == 99264);

enum class Laden {
    Geladen,
    // Does not open or has another length: refused without a word.
    Abgelehnt,
    // The length fits but some value lies outside its range: refused with a message.
    Beschaedigt,
};

// Reads into the programs only when the whole file is accepted; else they stay as they were.
Laden EntwurfLaden(const QString& file, PD_TYP (&programs)[12]);
// The program gets the number of the slot (0-based) it is loaded into.
Laden FensterLaden(const QString& file, PD_TYP& program, int slot);
// The same on a file's content already in memory.
Laden EntwurfAusBytes(const QByteArray& bytes, PD_TYP (&programs)[12]);
Laden FensterAusBytes(const QByteArray& bytes, PD_TYP& program, int slot);

// True only when every byte was written and the file replaced the old one.
bool EntwurfSpeichern(const QString& file, const PD_TYP (&programs)[12]);
bool FensterSpeichern(const QString& file, const PD_TYP& program);

} // namespace PlanEntwurf
