/*
 * Builds the hover panel's texts from a snapshot of the editor's state and writes nothing but its
 * result. PlanInfoBerechnen lets werkzeugZeile fill the two function lines for the armed tool;
 * where that has no line for the code, punktInfo looks for an extension or sync point at the
 * pointer's second, and without a hit the default dashes stay. Position, group and hostile groups
 * follow, and for codes 23 and 73 the differing programs, which displace the hostile groups. Rows
 * and displayed numbers count from 1, array indices from 0.
 */
#include "timeplans/PlanInfo.h"

#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"
#include "plan/PlanIntervals.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <vector>

namespace {

QString infoText(int id, int a)
{
    return StringTools::substResourceString(id, QStringLiteral("{1}"), QString::number(a));
}

QString infoText(int id, int a, int b)
{
    return StringTools::substResourceString(id, QStringLiteral("{1}"), QString::number(a), QStringLiteral("{2}"),
                                            QString::number(b));
}

// Numbers in the order found, each once: a number that is part of another still counts.
class NummernListe {
public:
    // Dropping a repeat here lets feindlicheGruppen find a pair in both directions and still show
    // the group once.
    void dazu(int n)
    {
        for (int m : m_nummern) {
            if (m == n)
                return;
        }
        m_nummern.push_back(n);
    }
    QString text() const
    {
        QString s;
        for (int n : m_nummern) {
            if (!s.isEmpty())
                s += QStringLiteral(", ");
            s += QString::number(n);
        }
        return s;
    }

private:
    std::vector<int> m_nummern;
};

// A title with the length of the interval from V to B, as the plan counts it: the seconds of
// a sync delay do not count, a sync point with a delay adds one.
QString mitLaenge(const PD_TYP* P, const QString& titel, int V, int B)
{
    return titel + QStringLiteral(" (") + QString::number(Gett(V, B, P)) + u')';
}

// The title with the drawn interval: its start before the first click, then its length
// and both ends, each wrapped into the cycle.
void intervallAnzeige(const PlanInfoEingabe& e, int titel, PlanInfoZeilen& z)
{
    const PD_TYP* P = e.PEDIT;
    if (e.ZVon) {
        z.Funktion1 = LoadStr(titel);
        z.Funktion2 = infoText(4450, TestUmlauf(P, e.XS));
        return;
    }
    const int V = TestUmlauf(P, e.Grp.Von);
    const int B = TestUmlauf(P, e.XS);
    z.Funktion1 = mitLaenge(P, LoadStr(titel), V, B);
    z.Funktion2 = infoText(4451, V, B);
}

// A held edge: the other edge stays where it was, the held one follows the pointer.
void zeitAendernAnzeige(const PlanInfoEingabe& e, PlanInfoZeilen& z)
{
    const PD_TYP* P = e.PEDIT;
    const int V = TestUmlauf(P, e.VorneSchieben ? e.XS : e.MerkZeitVorneAendern);
    const int B = TestUmlauf(P, e.VorneSchieben ? e.Grp.Bis : e.XS);
    z.Funktion1 = mitLaenge(P, LoadStr(4452), V, B);
    z.Funktion2 = infoText(4453, V, B);
}

// False means the code has no line of its own, and the caller falls back to punktInfo. A case that
// sets Funktion1 alone leaves the dashes in Funktion2.
bool werkzeugZeile(const PlanInfoEingabe& e, PlanInfoZeilen& z)
{
    const PD_TYP* P = e.PEDIT;
    const auto nur1 = [&](int id) { z.Funktion1 = LoadStr(id); };
    switch (e.ZFunktion) {
    case 1: {
        // The row is checked before it indexes the group table, since the pointer may stand
        // outside the 32 rows. GrD takes precedence over the row's KFBP.
        const bool pfeil = e.YS >= 1 && e.YS <= 32 && SigGrpStamm[e.YS - 1].KFBP == 3;
        intervallAnzeige(e, e.Grp.GrD ? 4454 : pfeil ? 4455 : 4456, z);
        return true;
    }
    case 3: nur1(4457); return true;
    case 4: intervallAnzeige(e, 4458, z); return true;
    case 5: intervallAnzeige(e, 4459, z); return true;
    case 6: intervallAnzeige(e, 4629, z); return true;
    case 7: intervallAnzeige(e, 4630, z); return true;
    case 11: nur1(4460); z.Funktion2 = LoadStr(4461); return true;
    case 18: nur1(4460); z.Funktion2 = LoadStr(4462); return true;
    case 12: nur1(4463); return true;
    case 13: nur1(4464); return true;
    case 14: nur1(4465); return true;
    case 15:
        nur1(4466);
        // Both edges travel as far as the pointer has since VX: an interval from 10 to 20 taken at
        // 12, with the pointer now at 15, shows 13 and 23.
        z.Funktion2 = e.ZVon ? QString()
                             : infoText(4467, TestUmlauf(P, e.Grp.Von + e.XS - e.Grp.VX),
                                        TestUmlauf(P, e.Grp.Bis + e.XS - e.Grp.VX));
        return true;
    case 16:
        if (e.ZVon) {
            nur1(4468);
            return true;
        }
        zeitAendernAnzeige(e, z);
        return true;
    case 17: nur1(4469); return true;
    case 21: nur1(4470); return true;
    case 22: nur1(4471); return true;
    case 23: nur1(4472); return true;
    case 73: z.Funktion1 = infoText(4473, e.GSPIndex + 1); return true;
    case 51: nur1(4474); return true;
    case 52: nur1(4475); return true;
    case 71: nur1(4476); return true;
    case 72: nur1(4477); return true;
    case 31: nur1(4478); return true;
    case 32: nur1(4479); return true;
    case 59: nur1(4480); return true;
    case 60: nur1(4481); return true;
    case 33: nur1(4482); return true;
    case 34: nur1(4483); return true;
    case 40: nur1(4484); return true;
    case 53: nur1(4485); return true;
    case 55: nur1(4486); return true;
    case 62: nur1(4487); return true;
    case 64: nur1(4488); return true;
    case 54: nur1(4489); return true;
    case 56: nur1(4490); return true;
    case 63: nur1(4491); return true;
    case 65: nur1(4492); return true;
    case 42: nur1(e.RotAnders < 0 ? 4493 : 4494); return true;
    case 41:
        nur1(e.MinZwAnpassbar ? 4507 : 4495);
        z.Funktion2 = e.ZVon ? infoText(4496, e.Grp.Nr == 0 ? e.YS : e.Grp.Nr) : infoText(4497, e.Grp.Nr);
        return true;
    case 74: nur1(4622); return true;
    case 75:
    case 76: nur1(4610); return true;
    default: return false;
    }
}

bool gruenCode(int L)
{
    return L == 2 || L == 10 || L == 18;
}

// The length of the green of group g that holds second t: green 1 when t lies in it.
int gruenDauerAm(const PD_TYP* P, int g, int t)
{
    // Outside green 1 the second green is taken untested, so the caller must know that t is green,
    // as punktInfo does through gruenCode. The wrapped difference covers a green across the
    // cycle's end: 50 to 5 in a cycle of 60 gives -45, wrapped to 15.
    const bool inGruen1 = TestOn(P->gruenvon1[g], P->gruenbis1[g], t);
    const int von = inGruen1 ? P->gruenvon1[g] : P->gruenvon2[g];
    const int bis = inGruen1 ? P->gruenbis1[g] : P->gruenbis2[g];
    return TestUmlauf(P, bis - von);
}

void punktInfo(const PlanInfoEingabe& e, PlanInfoZeilen& z)
{
    const PD_TYP* P = e.PEDIT;
    // A point field holding 0 would otherwise match a pointer at second 0.
    if (e.XS <= 0)
        return;
    const int n = aktiveGruppen();
    if (e.YS >= 1 && e.YS <= n) {
        const int g = e.YS - 1;
        int slot = -1;
        if (P->Dehnpunkt[0][g] == e.XS)
            slot = 0;
        // With both extension points on one second, the later slot wins.
        if (P->Dehnpunkt[1][g] == e.XS)
            slot = 1;
        if (slot >= 0) {
            const int DZ = P->Dehnzeit[slot][g];
            z.Funktion1 = LoadStr(slot == 0 ? 4498 : 4499) + infoText(4500, DZ, P->Verlaenger[slot][g]);
            if (gruenCode(Licht(P, g, e.XS))) {
                const int GD = gruenDauerAm(P, g, e.XS);
                z.Funktion2 = infoText(4501, GD, GD + DZ);
            }
        }
    }
    const struct {
        int32_t punkt, weiter, verz, fehl;
        int text;
    } syn[] = {{P->anforderzeit1, P->weiterzeit1, P->syncv1, AD.fehla1, 4502},
               {P->anforderzeit2, P->weiterzeit2, P->syncv2, AD.fehla2, 4504}};
    // This runs last, so a sync point replaces the extension's lines, and the second sync point
    // replaces the first.
    for (const auto& s : syn) {
        if (s.punkt != e.XS)
            continue;
        z.Syn = true;
        z.Funktion1 = infoText(s.text, s.weiter, s.verz);
        z.Funktion2 = infoText(4503, s.fehl);
    }
}

// Compares the edited program's lights at the pointer with those of each other program at its own
// gsp[GSPIndex]. One differing group is enough to list the program.
QString abweichendeProgramme(const PlanInfoEingabe& e)
{
    if (!CheckProgFarben(e.PEDIT))
        return {};
    const int n = aktiveGruppen();
    NummernListe PL;
    for (int p = 0; p < 12; ++p) {
        const PD_TYP& Q = e.Programme[p];
        if (p == e.PWahl || !CheckProgFarben(&Q))
            continue;
        // For GSPIndex above 0 a second of 0 counts as no point and is skipped; for index 0 it is
        // compared like any other second.
        if (e.GSPIndex > 0 && (e.XS == 0 || Q.gsp[e.GSPIndex] == 0))
            continue;
        for (int g = 0; g < n; ++g) {
            if (Licht(e.PEDIT, g, e.XS) != Licht(&Q, g, Q.gsp[e.GSPIndex])) {
                PL.dazu(p + 1);
                break;
            }
        }
    }
    return PL.text();
}

QString feindlicheGruppen(const PlanInfoEingabe& e)
{
    if (e.YS <= 0 || !e.ZwZeitenAktuellInt)
        return {};
    const int n = aktiveGruppen();
    NummernListe Z;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const int v = e.ZwZeitenAktuellInt[i][j];
            // Row YS - 1 holds the groups that enter after this one; in the other rows a value
            // equal to YS names this group as the entering one, so the row itself is the hostile
            // group. For YS 3, [2][4] = 5 lists group 5 and [6][2] = 3 lists group 7.
            if (i == e.YS - 1 ? v > 0 : v == e.YS)
                Z.dazu(i == e.YS - 1 ? v : i + 1);
        }
    }
    return Z.text();
}

} // namespace

PlanInfoZeilen PlanInfoBerechnen(const PlanInfoEingabe& e)
{
    PlanInfoZeilen z;
    if (!werkzeugZeile(e, z))
        punktInfo(e, z);
    z.Position = QString::number(e.XS);
    // After the first click the pointer may leave the row, so the held group is named; tool 41
    // keeps naming the row.
    z.Gruppe = QString::number(e.ZVon || e.ZFunktion == 41 ? e.YS : e.Grp.Nr);
    if ((e.ZFunktion == 23 || e.ZFunktion == 73) && e.Programme)
        z.Programme = abweichendeProgramme(e);
    z.Feindlich = feindlicheGruppen(e);
    if (!z.Programme.isEmpty())
        z.Feindlich.clear();
    return z;
}
