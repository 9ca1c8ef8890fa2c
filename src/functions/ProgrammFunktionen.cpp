/*
 * Works out the copy, clear and tick rules for two kinds of program record on plain data, without
 * a widget. A run of copies goes through one AllVorKopie or DvAbKopie object: each ProgCopy either
 * overwrites the target in the caller's array or notes the refused target, and Meldung, called
 * after the run, turns the notes into one text. The notes add up and are not reset here, so each
 * run needs a fresh object.
 */
#include "functions/ProgrammFunktionen.h"

#include "common/GrowingVectors.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <cstring>

namespace ProgrammFunktionen {

namespace {

const QString kEins = QStringLiteral("{1}");

// One reason's part: the single text names its program, the list text is followed by one
// line per program in ascending order.
QString teil(const Verweigert& v, int einzelText, int listenText)
{
    if (v.Anzahl == 0)
        return {};
    if (v.Anzahl == 1) {
        for (int p : v.Liste) {
            if (p != 0)
                return StringTools::substResourceString(einzelText, kEins, QString::number(p));
        }
    }
    // Two or more refusals give the list: targets 2 and 5 are stored as 3 and 6, and each gets its
    // own line from text 2305.
    QString s = LoadStr(listenText);
    for (int p : v.Liste) {
        if (p != 0)
            s += StringTools::substResourceString(2305, kEins, QString::number(p));
    }
    return s;
}

// Empty parts are left out, so a blank line stands between two reasons but not before the first or
// after the last.
QString verbinden(std::initializer_list<QString> teile)
{
    QString s;
    for (const QString& t : teile) {
        if (t.isEmpty())
            continue;
        if (!s.isEmpty())
            s += QStringLiteral("\n\n");
        s += t;
    }
    return s;
}

} // namespace

void AllVorLeeren(ALLVOR_TYP& r)
{
    std::memset(r.AVAD, 0, sizeof r.AVAD);
    r.SprungInSek = 0;
    r.HaltepunktInSek = 0;
    r.AutoDeakt = 0;
    r.WeiterInSek = 0;
    r.SpringInSek = 0;
    r.ZSA = 0;
    r.Vorrangschaltung = 1;
    r.MelderVorJa = 1;
    r.VorgespLoeschen = 0;
}

bool AllVorKopie::ProgCopy(ALLVOR_TYP (&temp)[12], IntVector& sperre, int Pv, int Pn, int U)
{
    const ALLVOR_TYP& q = temp[Pv];
    // All three seconds are compared before the return, so one target can be listed under several
    // reasons. With U = 60 a second of 60 passes and 61 is refused; a refused target keeps its old
    // data.
    const bool sgu = q.SprungInSek > U;
    const bool hgu = q.HaltepunktInSek > U;
    const bool ugu = q.WeiterInSek > U;
    if (sgu)
        SGU.eintragen(Pn);
    if (hgu)
        HGU.eintragen(Pn);
    if (ugu)
        UGU.eintragen(Pn);
    if (sgu || hgu || ugu)
        return false;
    ALLVOR_TYP& z = temp[Pn];
    z.SprungInSek = q.SprungInSek;
    z.HaltepunktInSek = q.HaltepunktInSek;
    z.AutoDeakt = q.AutoDeakt;
    z.WeiterInSek = q.WeiterInSek;
    z.Vorrangschaltung = q.Vorrangschaltung;
    z.MelderVorJa = q.MelderVorJa;
    z.VorgespLoeschen = q.VorgespLoeschen;
    z.SpringInSek = q.SpringInSek;
    z.ZSA = q.ZSA;
    std::memcpy(z.AVAD, q.AVAD, sizeof z.AVAD);
    sperre[Pn] = sperre[Pv];
    return true;
}

QString AllVorKopie::Meldung() const
{
    return verbinden({teil(SGU, 2302, 2304), teil(HGU, 2301, 2303), teil(UGU, 2306, 2307)});
}

void AllVorAktivierungWechseln(ALLVOR_TYP& r, int c)
{
    // Setting bit 0 drops the deactivation bit: 2 becomes 3 and is cut to 1. A second tick gives
    // 0, not the earlier 2.
    r.AVAD[c] ^= 1;
    if (r.AVAD[c] & 1)
        r.AVAD[c] = 1;
}

bool AllVorDeaktivierungWechseln(ALLVOR_TYP& r, int c)
{
    if (r.AVAD[c] & 1)
        return false;
    r.AVAD[c] ^= 2;
    return true;
}

void DvAbLeeren(DEHNVB_TYP& r)
{
    std::memset(r.DAB, 0, sizeof r.DAB);
    std::memset(r.Haltepunkt, 0, sizeof r.Haltepunkt);
    std::memset(r.NachHaltepunkt, 0, sizeof r.NachHaltepunkt);
    r.AutoDeakt = 0;
    r.AutoDeaktUS = 0;
    r.ZSA = 0;
}

bool DvAbKopie::ProgCopy(DEHNVB_TYP (&temp)[12], int Pv, int Pn, int U, int KSLVersion)
{
    const DEHNVB_TYP& q = temp[Pv];
    const bool ugu = q.AutoDeaktUS > U;
    bool hgu = false;
    // Only the comparison is cut to one hold point below version 3; the copy further down still
    // takes the whole array.
    const int punkte = KSLVersion < 3 ? 1 : 8;
    for (int k = 0; k < punkte; ++k)
        hgu = hgu || q.Haltepunkt[k] > U;
    if (hgu)
        HGU.eintragen(Pn);
    if (ugu)
        UGU.eintragen(Pn);
    if (hgu || ugu)
        return false;
    DEHNVB_TYP& z = temp[Pn];
    z.AutoDeakt = q.AutoDeakt;
    z.AutoDeaktUS = q.AutoDeaktUS;
    std::memcpy(z.DAB, q.DAB, sizeof z.DAB);
    std::memcpy(z.Haltepunkt, q.Haltepunkt, sizeof z.Haltepunkt);
    std::memcpy(z.NachHaltepunkt, q.NachHaltepunkt, sizeof z.NachHaltepunkt);
    z.ZSA = q.ZSA;
    return true;
}

QString DvAbKopie::Meldung(int KSLVersion) const
{
    const bool alt = KSLVersion < 3;
    QString halte = teil(HGU, alt ? 3202 : 3201, 3203);
    // Below version 3 the list names the one hold point there is.
    if (alt && HGU.Anzahl > 1)
        halte.replace(QStringLiteral("mindestens ein Haltepunkt"), LoadStr(3204));
    return verbinden({halte, teil(UGU, 3206, 3207)});
}

bool DvAbWechseln(DEHNVB_TYP& r, int grid, int c)
{
    uint8_t& b = r.DAB[c];
    if (grid == 0) {
        b ^= 1;
        if (b & 1)
            b = 1;
        return true;
    }
    if (b & 1)
        return false;
    // grid counts from 0 here: grid 1 toggles the value 2 and grid 2 the value 4, independently,
    // so 2 becomes 6 after a tick in grid 2.
    b ^= grid == 1 ? 2 : 4;
    return true;
}

} // namespace ProgrammFunktionen
