#include "files/DatenVergleich.h"

#include "model/DataSet.h"

#include <cstddef>

namespace {

constexpr int Programme6 = 6;
constexpr int Programme12 = 12;
constexpr int Gruppen = 24;
constexpr int Melder = 24;

// Counts the differing items one at a time.
class Zaehler {
public:
    int32_t anzahl() const { return m_anzahl; }

    template <typename T>
    void wert(const T& a, const T& b)
    {
        if (a != b)
            ++m_anzahl;
    }
    template <typename T>
    void werte(const T* a, const T* b, int n)
    {
        for (int i = 0; i < n; ++i)
            wert(a[i], b[i]);
    }
    void flag(uint8_t a, uint8_t b)
    {
        if ((a & 1) != (b & 1))
            ++m_anzahl;
    }
    void flags(const uint8_t* a, const uint8_t* b, int n)
    {
        for (int i = 0; i < n; ++i)
            flag(a[i], b[i]);
    }
    // A value that is not a number equals nothing, itself included.
    void gleitend(float a, float b)
    {
        if (!(a == b))
            ++m_anzahl;
    }

private:
    int32_t m_anzahl = 0;
};

void allgemein(Zaehler& z, const AD_TYP& a, const AD_TYP& b)
{
    z.wert(a.phasenzahl, b.phasenzahl);
    z.werte(a.standort1, b.standort1, 32);
    z.werte(a.standort2, b.standort2, 32);
    z.werte(a.auftrag, b.auftrag, 32);
    z.flag(a.festzeit, b.festzeit);
    z.wert(a.fehla1, b.fehla1);
    z.wert(a.fehla2, b.fehla2);
    z.flag(a.Gr2, b.Gr2);
    z.flags(a.ProgDa, b.ProgDa, Programme12);
    z.wert(a.NotProg, b.NotProg);
    z.werte(a.Bauwerksnummer, b.Bauwerksnummer, 32);
    z.wert(a.StartProg, b.StartProg);
    z.wert(a.HandProg, b.HandProg);
    z.flags(a.ProgTast, b.ProgTast, Programme12);
    z.flags(a.ProgEing, b.ProgEing, Programme12);
    z.flags(a.GrpAktiv, b.GrpAktiv, Gruppen);
    z.wert(a.SynAus1, b.SynAus1);
    z.wert(a.SynAus2, b.SynAus2);
    z.wert(a.RueckRechen, b.RueckRechen);
    z.werte(a.ProgVersatz, b.ProgVersatz, Programme12);
    z.flag(a.Stoer1Imp, b.Stoer1Imp);
    z.flag(a.Stoer2Imp, b.Stoer2Imp);
    z.wert(a.StoerAus1, b.StoerAus1);
    z.wert(a.StoerAus2, b.StoerAus2);
    z.flag(a.Auslieferung, b.Auslieferung);
    z.flag(a.KeinNeuStart, b.KeinNeuStart);
    z.wert(a.LeuchtDauer, b.LeuchtDauer);
    z.flag(a.JedeTaste, b.JedeTaste);
    z.flag(a.LSAAusDunkel, b.LSAAusDunkel);
    z.wert(a.BaudDrucker, b.BaudDrucker);
    z.wert(a.StoerFrei, b.StoerFrei);
    z.wert(a.NeustartNach, b.NeustartNach);
    z.wert(a.MaxNeustart, b.MaxNeustart);
    z.wert(a.WahlNeu, b.WahlNeu);
    // The synchronisation modes are bit masks, not flags.
    z.wert(a.FSynDCF, b.FSynDCF);
    z.wert(a.FSyn1, b.FSyn1);
    z.wert(a.FSyn2, b.FSyn2);
}

void programm(Zaehler& z, const PD_TYP& a, const PD_TYP& b)
{
    z.wert(a.lfnummer, b.lfnummer);
    z.wert(a.umlaufzeit, b.umlaufzeit);
    z.wert(a.anforderzeit1, b.anforderzeit1);
    z.wert(a.anforderzeit2, b.anforderzeit2);
    z.wert(a.weiterzeit1, b.weiterzeit1);
    z.wert(a.weiterzeit2, b.weiterzeit2);
    z.wert(a.ezp, b.ezp);
    z.wert(a.azp, b.azp);
    z.werte(a.gsp, b.gsp, 6);
    z.flag(a.NAnf, b.NAnf);
    z.flag(a.festzeitprog, b.festzeitprog);
    z.flag(a.zwangallrot, b.zwangallrot);
    z.wert(a.zwangmin, b.zwangmin);
    z.wert(a.syncp1, b.syncp1);
    z.wert(a.syncp2, b.syncp2);
    z.wert(a.syncv1, b.syncv1);
    z.wert(a.syncv2, b.syncv2);
    for (int g = 0; g < Gruppen; ++g) {
        z.wert(a.gruenvon1[g], b.gruenvon1[g]);
        z.wert(a.gruenvon2[g], b.gruenvon2[g]);
        z.wert(a.gruenbis1[g], b.gruenbis1[g]);
        z.wert(a.gruenbis2[g], b.gruenbis2[g]);
        z.wert(a.gelbblinkv1[g], b.gelbblinkv1[g]);
        z.wert(a.gelbblinkv2[g], b.gelbblinkv2[g]);
        z.wert(a.gelbblinkb1[g], b.gelbblinkb1[g]);
        z.wert(a.gelbblinkb2[g], b.gelbblinkb2[g]);
        z.wert(a.gelbdauerv1[g], b.gelbdauerv1[g]);
        z.wert(a.gelbdauerv2[g], b.gelbdauerv2[g]);
        z.wert(a.gelbdauerb1[g], b.gelbdauerb1[g]);
        z.wert(a.gelbdauerb2[g], b.gelbdauerb2[g]);
        z.wert(a.wartepunkt[g], b.wartepunkt[g]);
        z.wert(a.daueranforderung[g], b.daueranforderung[g]);
        z.flag(a.BlOhneAnf[g], b.BlOhneAnf[g]);
        for (int k = 0; k < 2; ++k) {
            z.wert(a.Dehnpunkt[k][g], b.Dehnpunkt[k][g]);
            z.wert(a.Dehnzeit[k][g], b.Dehnzeit[k][g]);
            z.wert(a.Verlaenger[k][g], b.Verlaenger[k][g]);
        }
        z.wert(a.AbfrageAnf1[g], b.AbfrageAnf1[g]);
        z.wert(a.AbfrageAnf2[g], b.AbfrageAnf2[g]);
        z.wert(a.Ziel1[g], b.Ziel1[g]);
        z.wert(a.Ziel2[g], b.Ziel2[g]);
        z.wert(a.verlueDehn[g], b.verlueDehn[g]);
        z.flag(a.Wartesignal[g], b.Wartesignal[g]);
    }
}

void schritte(Zaehler& z, const EAS_TYP (&a)[12][3], const EAS_TYP (&b)[12][3])
{
    for (int p = 0; p < Programme6; ++p) {
        for (int s = 0; s < 3; ++s) {
            const EAS_TYP& x = a[p][s];
            const EAS_TYP& y = b[p][s];
            z.wert(x.dauer, y.dauer);
            for (int g = 0; g < Gruppen; ++g) {
                z.flag(x.rotan[g], y.rotan[g]);
                z.flag(x.gelban[g], y.gelban[g]);
                z.flag(x.gruenan[g], y.gruenan[g]);
            }
        }
    }
}

void intervalle(Zaehler& z, const EAP_TYP (&a)[12], const EAP_TYP (&b)[12])
{
    for (int p = 0; p < Programme6; ++p) {
        const EAP_TYP& x = a[p];
        const EAP_TYP& y = b[p];
        z.wert(x.Dauer, y.Dauer);
        for (int g = 0; g < Gruppen; ++g) {
            z.wert(x.BlinkenV[g], y.BlinkenV[g]);
            z.wert(x.BlinkenB[g], y.BlinkenB[g]);
            z.wert(x.GelbV[g], y.GelbV[g]);
            z.wert(x.GelbB[g], y.GelbB[g]);
            z.wert(x.RotV[g], y.RotV[g]);
            z.wert(x.RotB[g], y.RotB[g]);
            z.wert(x.RGeV[g], y.RGeV[g]);
            z.wert(x.RGeB[g], y.RGeB[g]);
            z.wert(x.GruenV[g], y.GruenV[g]);
            z.wert(x.GruenB[g], y.GruenB[g]);
        }
    }
}

void schaltpunkte(Zaehler& z, const SCH_TYP& a, const SCH_TYP& b)
{
    constexpr int eintraege[] = {0, 1, 2, 3, 4, 5, 12, 13};
    for (int plan = 0; plan < 10; ++plan) {
        for (int tag = 0; tag < 7; ++tag) {
            for (int e : eintraege)
                z.wert(a.Punkt[plan][tag][e], b.Punkt[plan][tag][e]);
        }
    }
}

void matrix(Zaehler& z, const int32_t (&a)[12][32][32], const int32_t (&b)[12][32][32])
{
    for (int p = 0; p < Programme6; ++p) {
        for (int i = 0; i < Gruppen; ++i)
            z.werte(a[p][i], b[p][i], Gruppen);
    }
}

void melder(Zaehler& z, const MELDER_TYP& a, const MELDER_TYP& b)
{
    for (int d = 0; d < Melder; ++d)
        z.flags(a[d], b[d], Programme6);
}

void mitnahme(Zaehler& z, const MWA_TYP (&a)[12], const MWA_TYP (&b)[12])
{
    for (int p = 0; p < Programme6; ++p) {
        for (int i = 0; i < Gruppen; ++i)
            z.flags(a[p].VN[i], b[p].VN[i], Gruppen);
        z.werte(a[p].Zeit, b[p].Zeit, Gruppen);
    }
}

void stammdaten(Zaehler& z, const STAMM_TYP (&a)[32], const STAMM_TYP (&b)[32])
{
    for (int g = 0; g < Gruppen; ++g) {
        z.werte(a[g].Bezeichnung, b[g].Bezeichnung, 10);
        z.wert(a[g].RG, b[g].RG);
        z.wert(a[g].Ge, b[g].Ge);
        z.flag(a[g].StBlinken, b[g].StBlinken);
        z.wert(a[g].MinGr, b[g].MinGr);
    }
}

void programmwechsel(Zaehler& z, const PW_TYP& a, const PW_TYP& b)
{
    for (int e = 0; e < Melder; ++e) {
        z.flags(a.PAN[e], b.PAN[e], Programme6);
        z.flags(a.PAB[e], b.PAB[e], Programme6);
    }
    z.werte(a.PZIEL, b.PZIEL, Programme6);
    z.werte(a.PZEIT, b.PZEIT, Programme6);
    z.werte(a.PGRP, b.PGRP, Programme6);
    z.werte(a.PFREIZ, b.PFREIZ, Programme6);
}

void rangierung(Zaehler& z, const RANGIER_TYP (&a)[32][4], const RANGIER_TYP (&b)[32][4])
{
    for (int g = 0; g < Gruppen; ++g) {
        for (int e = 0; e < 4; ++e) {
            z.wert(a[g][e].GrpZiel, b[g][e].GrpZiel);
            z.wert(a[g][e].AusZiel, b[g][e].AusZiel);
        }
    }
}

void ueberwachungen(Zaehler& z, const UEBER_TYP& a, const UEBER_TYP& b)
{
    z.werte(a.Kartenzahl, b.Kartenzahl, Gruppen);
    for (int g = 0; g < Gruppen; ++g) {
        z.flags(a.UlaUe[g], b.UlaUe[g], 4);
        z.werte(a.Leistung[g], b.Leistung[g], 4);
    }
    for (int p = 0; p < Programme12; ++p) {
        for (int g = 0; g < Gruppen; ++g) {
            z.flag(a.RotAusOder[p][g], b.RotAusOder[p][g]);
            z.flag(a.GelbAusOder[p][g], b.GelbAusOder[p][g]);
            z.flag(a.GruenAusOder[p][g], b.GruenAusOder[p][g]);
            z.flags(a.RotAus[p][g], b.RotAus[p][g], 4);
            z.flags(a.GelbAus[p][g], b.GelbAus[p][g], 4);
            z.flags(a.GruenAus[p][g], b.GruenAus[p][g], 4);
        }
    }
    for (int p = 0; p < Programme12; ++p) {
        for (int g = 0; g < Gruppen; ++g) {
            for (int l = 0; l < 4; ++l) {
                z.flag(a.RotADef[p][g][l], b.RotADef[p][g][l]);
                z.flag(a.RotBDef[p][g][l], b.RotBDef[p][g][l]);
                z.flag(a.GelbDef[p][g][l], b.GelbDef[p][g][l]);
                z.flag(a.GruenDef[p][g][l], b.GruenDef[p][g][l]);
                z.flag(a.RotDefOder[p][g][l], b.RotDefOder[p][g][l]);
                z.flag(a.RotAStatus[p][g][l], b.RotAStatus[p][g][l]);
                z.flag(a.RotBStatus[p][g][l], b.RotBStatus[p][g][l]);
                z.flag(a.GelbStatus[p][g][l], b.GelbStatus[p][g][l]);
                z.flag(a.GruenStatus[p][g][l], b.GruenStatus[p][g][l]);
            }
        }
    }
}

void dehnungsende(Zaehler& z, const DEHNVB_TYP (&a)[12], const DEHNVB_TYP (&b)[12])
{
    for (int p = 0; p < Programme12; ++p) {
        // The entries of DAB are bit sets of what each input does.
        z.werte(a[p].DAB, b[p].DAB, Melder);
        z.werte(a[p].Haltepunkt, b[p].Haltepunkt, 8);
        z.werte(a[p].NachHaltepunkt, b[p].NachHaltepunkt, 8);
        z.wert(a[p].AutoDeakt, b[p].AutoDeakt);
        z.wert(a[p].AutoDeaktUS, b[p].AutoDeaktUS);
        z.flag(a[p].ZSA, b[p].ZSA);
    }
}

void allrotVorrang(Zaehler& z, const ALLVOR_TYP (&a)[12], const ALLVOR_TYP (&b)[12])
{
    for (int p = 0; p < Programme12; ++p) {
        const ALLVOR_TYP& x = a[p];
        const ALLVOR_TYP& y = b[p];
        z.werte(x.AVAD, y.AVAD, Melder);
        z.wert(x.SprungInSek, y.SprungInSek);
        z.wert(x.HaltepunktInSek, y.HaltepunktInSek);
        z.wert(x.AutoDeakt, y.AutoDeakt);
        z.wert(x.WeiterInSek, y.WeiterInSek);
        z.flag(x.SpringInSek, y.SpringInSek);
        z.flag(x.ZSA, y.ZSA);
        z.flag(x.Vorrangschaltung, y.Vorrangschaltung);
        z.flag(x.MelderVorJa, y.MelderVorJa);
        z.flag(x.VorgespLoeschen, y.VorgespLoeschen);
    }
}

void parameter(Zaehler& z, const PARM_TYP (&a)[12], const PARM_TYP (&b)[12])
{
    for (int p = 0; p < Programme12; ++p) {
        z.wert(a[p].q1, b[p].q1);
        z.wert(a[p].q2, b[p].q2);
        z.wert(a[p].qs1, b[p].qs1);
        z.wert(a[p].qs2, b[p].qs2);
        z.wert(a[p].qsi, b[p].qsi);
        z.gleitend(a[p].TUmR, b[p].TUmR);
        z.wert(a[p].TUmW, b[p].TUmW);
        z.wert(a[p].Gr1, b[p].Gr1);
        z.wert(a[p].Gr2, b[p].Gr2);
    }
}

void meldungen(Zaehler& z, const SMS_TYP& a, const SMS_TYP& b)
{
    z.werte(a.standort, b.standort, 33);
    z.wert(a.Flags1, b.Flags1);
    z.wert(a.Flags2, b.Flags2);
    z.wert(a.Flags3, b.Flags3);
    z.wert(a.Flags4, b.Flags4);
    z.werte(a.Telefon1, b.Telefon1, 26);
    z.werte(a.Telefon2, b.Telefon2, 26);
    z.werte(a.Telefon3, b.Telefon3, 26);
    z.werte(a.Telefon4, b.Telefon4, 26);
    z.werte(a.Email1, b.Email1, 51);
    z.werte(a.Email2, b.Email2, 51);
    z.werte(a.Email3, b.Email3, 51);
    z.werte(a.Email4, b.Email4, 51);
}

void schaltErweitert(Zaehler& z, const SCHERW_TYP& a, const SCHERW_TYP& b)
{
    for (int plan = 0; plan < 10; ++plan)
        z.werte(a.PlanBez[plan], b.PlanBez[plan], 20);
    for (int plan = 0; plan < 10; ++plan) {
        z.werte(a.Startzeit[plan], b.Startzeit[plan], 90);
        z.werte(a.Prog[plan], b.Prog[plan], 90);
    }
    z.werte(a.WoPlan, b.WoPlan, 7);
    z.werte(a.FeierPlanFest, b.FeierPlanFest, 100);
    z.werte(a.FeierPlanBew, b.FeierPlanBew, 100);
    for (int s = 0; s < 20; ++s)
        z.werte(a.SonderPlan[s], b.SonderPlan[s], 4);
}

} // namespace

int32_t ZaehleUnterschiede(const SAVE_TYP& D1, const SAVE_TYP& D2)
{
    Zaehler z;
    allgemein(z, D1.AD, D2.AD);
    for (int p = 0; p < Programme6; ++p)
        programm(z, D1.PD[p], D2.PD[p]);
    schritte(z, D1.EP_S, D2.EP_S);
    schritte(z, D1.AP1_S, D2.AP1_S);
    schritte(z, D1.AP2_S, D2.AP2_S);
    intervalle(z, D1.EP_P, D2.EP_P);
    intervalle(z, D1.AP1_P, D2.AP1_P);
    intervalle(z, D1.AP2_P, D2.AP2_P);
    schaltpunkte(z, D1.SCHALT, D2.SCHALT);
    matrix(z, D1.GRV, D2.GRV);
    matrix(z, D1.ZWI, D2.ZWI);
    melder(z, D1.MEL_VOR, D2.MEL_VOR);
    melder(z, D1.ANF_LOE, D2.ANF_LOE);
    mitnahme(z, D1.MW, D2.MW);
    stammdaten(z, D1.SigGrpStamm, D2.SigGrpStamm);
    programmwechsel(z, D1.PWD, D2.PWD);
    rangierung(z, D1.RANGIER, D2.RANGIER);
    ueberwachungen(z, D1.UEBERWACHUNGEN, D2.UEBERWACHUNGEN);
    dehnungsende(z, D1.DVB, D2.DVB);
    allrotVorrang(z, D1.ALLVOR, D2.ALLVOR);
    for (int p = 0; p < Programme12; ++p)
        z.werte(D1.PROGBEZ[p], D2.PROGBEZ[p], 32);
    z.werte(D1.Zu12, D2.Zu12, 12);
    parameter(z, D1.BPARMS, D2.BPARMS);
    meldungen(z, D1.SMS_DATEN, D2.SMS_DATEN);
    schaltErweitert(z, D1.SCH_ERW, D2.SCH_ERW);
    return z.anzahl();
}
