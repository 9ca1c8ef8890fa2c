#include "model/GespeicherteWerte.h"

#include <cmath>
#include <initializer_list>

namespace GespeicherteWerte {

namespace {

bool sekunde(int32_t v) { return v >= -kSekundenMax && v <= kSekundenMax; }

bool sekunden(const int32_t* values, int n)
{
    for (int i = 0; i < n; ++i) {
        if (!sekunde(values[i]))
            return false;
    }
    return true;
}

bool mass(float v) { return std::isfinite(v) && std::fabs(v) <= kMassMax; }

} // namespace

bool imRahmen(const PD_TYP& P)
{
    for (int32_t v : {P.umlaufzeit, P.anforderzeit1, P.anforderzeit2, P.weiterzeit1, P.weiterzeit2, P.ezp, P.azp,
                      P.zwangmin, P.syncp1, P.syncp2, P.syncv1, P.syncv2}) {
        if (!sekunde(v))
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

bool imRahmen(const EAS_TYP& step) { return sekunde(step.dauer); }

bool imRahmen(const EAP_TYP& P)
{
    if (!sekunde(P.Dauer))
        return false;
    for (EapGroupField field : kEapArrays) {
        if (!sekunden(P.*field, 32))
            return false;
    }
    return true;
}

bool imRahmen(const STAMM_TYP& group)
{
    return sekunde(group.RG) && sekunde(group.Ge) && sekunde(group.MinGr) && sekunde(group.Tue) && mass(group.Rv)
        && mass(group.FLang) && mass(group.Ev);
}

} // namespace GespeicherteWerte
