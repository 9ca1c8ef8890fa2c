#include "model/GespeicherteWerte.h"

#include "model/DBZwischenzeitWegData.h"

#include <cmath>
#include <algorithm>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace GespeicherteWerte {

namespace {

// Every value within the field's bounds, without leaving early: a file's check runs this over
// tens of thousands of stored numbers, and a loop without a branch checks several at once.
// Whole numbers are compared with the whole bounds they imply, in their own type. The bounds
// are finite, so a NaN or an infinity fails the comparison itself.
template <typename T>
bool alleImRahmen(Feld feld, const T* values, std::size_t n)
{
    const Grenze& g = grenze(feld);
    const bool nullAuch = g.nullAuch;
    if constexpr (std::is_same_v<T, int32_t>) {
        constexpr double kMin = std::numeric_limits<int32_t>::min();
        constexpr double kMax = std::numeric_limits<int32_t>::max();
        const double ab = std::ceil(g.kleinster);
        const double bis = std::floor(g.groesster);
        if (ab > kMax || bis < kMin) {
            // No whole number of this type lies within: only a zero that stands for none.
            bool ok = true;
            for (std::size_t i = 0; i < n; ++i)
                ok &= nullAuch & (values[i] == 0);
            return ok;
        }
        const int32_t kleinster = int32_t(std::max(ab, kMin));
        const int32_t groesster = int32_t(std::min(bis, kMax));
        int32_t ausserhalb = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const int32_t v = values[i];
            const int32_t draussen = (v < kleinster) | (v > groesster);
            const int32_t nullStehtFrei = nullAuch & (v == 0);
            ausserhalb |= draussen & (nullStehtFrei ^ 1);
        }
        return ausserhalb == 0;
    } else {
        const double kleinster = g.kleinster;
        const double groesster = g.groesster;
        bool ok = true;
        for (std::size_t i = 0; i < n; ++i) {
            const double wert = double(values[i]);
            ok &= ((wert >= kleinster) & (wert <= groesster)) | (nullAuch & (wert == 0));
        }
        return ok;
    }
}

bool sekunden(const int32_t* values, int n) { return alleImRahmen(Feld::Programmzeit, values, std::size_t(n)); }

template <typename T, std::size_t N>
bool alle(Feld feld, const T (&matrix)[N][N])
{
    bool ok = true;
    for (const auto& row : matrix)
        ok &= alleImRahmen(feld, row, N);
    return ok;
}

} // namespace

bool imRahmen(const AD_TYP& general)
{
    const auto programm = [](int32_t nummer, int32_t groesster) { return nummer >= 1 && nummer <= groesster; };
    return programm(general.StartProg, 13) && programm(general.HandProg, 13)
        && (programm(general.NotProg, 12) || general.NotProg == 98 || general.NotProg == 99);
}

bool imRahmen(const PD_TYP& P)
{
    for (int32_t v : {P.umlaufzeit, P.anforderzeit1, P.anforderzeit2, P.weiterzeit1, P.weiterzeit2, P.ezp, P.azp,
                      P.zwangmin, P.syncp1, P.syncp2, P.syncv1, P.syncv2}) {
        if (!imRahmen(Feld::Programmzeit, v))
            return false;
    }
    if (!sekunden(P.gsp, 6))
        return false;
    for (const int32_t* a : {P.gruenvon1, P.gruenvon2, P.gruenbis1, P.gruenbis2, P.gelbblinkv1, P.gelbblinkv2,
                             P.gelbblinkb1, P.gelbblinkb2, P.gelbdauerv1, P.gelbdauerv2, P.gelbdauerb1, P.gelbdauerb2,
                             P.wartepunkt, P.AbfrageAnf1, P.AbfrageAnf2, P.Ziel1, P.Ziel2, P.Dehnpunkt[0],
                             P.Dehnpunkt[1], P.Dehnzeit[0], P.Dehnzeit[1], P.Verlaenger[0], P.Verlaenger[1]}) {
        if (!sekunden(a, 32))
            return false;
    }
    return true;
}

bool imRahmen(const EAS_TYP& step) { return imRahmen(Feld::Programmzeit, step.dauer); }

bool imRahmen(const EAP_TYP& P)
{
    if (!imRahmen(Feld::Programmzeit, P.Dauer))
        return false;
    for (EapGroupField field : kEapArrays) {
        if (!sekunden(P.*field, 32))
            return false;
    }
    return true;
}

bool imRahmen(const STAMM_TYP& group)
{
    for (int32_t v : {group.RG, group.Ge, group.MinGr, group.Tue}) {
        if (!imRahmen(Feld::Gruppenzeit, v))
            return false;
    }
    return imRahmen(Feld::Gruppenmass, group.Rv) && imRahmen(Feld::Gruppenmass, group.FLang)
        && imRahmen(Feld::Gruppenmass, group.Ev);
}

bool imRahmen(const WEGE_TYP& wege)
{
    // The flag of a hand-entered intergreen is read as zero or not, so any value is one.
    return alle(Feld::Weg, wege.UWeg) && alle(Feld::Weg, wege.EWeg) && alle(Feld::GewaehlteZwischenzeit, wege.ZwZeit);
}

bool imRahmen(const ZB_TYP& zb)
{
    return alle(Feld::Geschwindigkeit, zb.Ev) && alle(Feld::Geschwindigkeit, zb.Rv)
        && alle(Feld::Fahrzeuglaenge, zb.FLang210) && alle(Feld::Ueberfahrzeit, zb.Tue210);
}

bool imRahmen(const DBZwischenzeitWegData& path)
{
    return imRahmen(Feld::Weg, path.m_UWeg) && imRahmen(Feld::Weg, path.m_EWeg)
        && imRahmen(Feld::Geschwindigkeit, path.m_Ev) && imRahmen(Feld::Geschwindigkeit, path.m_Rv)
        && imRahmen(Feld::Fahrzeuglaenge, path.m_FL) && imRahmen(Feld::Ueberfahrzeit, path.m_Tue);
}

} // namespace GespeicherteWerte
