#include "model/GespeicherteWerte.h"

#include "model/DBZwischenzeitWegData.h"

#include <cmath>
#include <initializer_list>

namespace GespeicherteWerte {

namespace {

bool sekunden(const int32_t* values, int n)
{
    for (int i = 0; i < n; ++i) {
        if (!imRahmen(Feld::Programmzeit, values[i]))
            return false;
    }
    return true;
}

template <typename T, std::size_t N>
bool alle(Feld feld, const T (&matrix)[N][N])
{
    for (const auto& row : matrix) {
        for (T v : row) {
            if (!imRahmen(feld, double(v)))
                return false;
        }
    }
    return true;
}

} // namespace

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
