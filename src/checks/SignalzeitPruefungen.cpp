#include "checks/SignalzeitPruefungen.h"

#include "checks/ErrorList.h"
#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "checks/ProgramDataChecks.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/GespeicherteWerte.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/ProgramChangeRecords.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "plan/Licht.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>

namespace {

// A matrix entry a found time can be compared with.
bool istZeit(int32_t v)
{
    return GespeicherteWerte::imRahmen(GespeicherteWerte::Feld::Zwischenzeit, v);
}

const QString kLeer = QStringLiteral(" ");

// A string-table text with {1} … {n} replaced in order.
QString meldung(int id, std::initializer_list<QString> werte)
{
    return StringTools::substPlaceholders(LoadStr(id), werte);
}

QString zahl(int n)
{
    return StringTools::number(n);
}

// The measures stop after a whole cycle; a cycle that is not set still ends them.
int zyklus(const PD_TYP& P)
{
    return P.umlaufzeit;
}

bool istGruen(int licht)
{
    return licht == LichtGruen || licht == (LichtGruen | LichtGelbDauer) || licht == (LichtGruen | LichtGelbBlink);
}

// The green or dark run across a direct change, from the source's run up to its change
// second and the target's run from its own, falls short of the group's minimum.
bool minGruenKurz(const GruenDunkelzeitRec& quelle, const GruenDunkelzeitRec& ziel, int minGr)
{
    return (quelle.Zeit >= 1 || ziel.Zeit >= 1) && quelle.Zeit + ziel.Zeit < minGr;
}

// The kind of run the target must continue: green after green, dark after dark, either
// when the source had none.
int suchFarbe(const GruenDunkelzeitRec& quelle)
{
    return quelle.Farbe == LichtGruen || quelle.Farbe == LichtDunkel ? quelle.Farbe : -1;
}

// A road user sees only the green: where a dark run meets the change, the green that
// follows it from the target's point must hold the minimum on its own seconds.
bool gruenNachDunkelKurz(const GruenDunkelzeitRec& quelle, const GruenDunkelzeitRec& zielGruen, int minGr)
{
    return quelle.Farbe == LichtDunkel && zielGruen.Farbe == LichtGruen && zielGruen.Zeit >= 1 &&
           zielGruen.Zeit < minGr;
}

} // namespace

struct SignalzeitPruefungen::Ergebnis {
    bool& ProgUeber;
    bool& GrpUeber;
    bool& ErsteAusgabe;
    int& Hinweise;
};

bool CheckProgFarben(int p)
{
    return programmFreigegeben(p) && GrpDatenDa(&PD[p]);
}

SignalzeitPruefungen::SignalzeitPruefungen(TFehlerListe& liste, const Database* database) : m_liste(liste)
{
    if (database) {
        database->LoadData(&progData);
        database->LoadData(&zuordnungsData);
    }
    for (int p = 0; p < 12; ++p) {
        DaList[p] = CheckProgFarben(p);
        DaCount += DaList[p] ? 1 : 0;
    }
    lichterNeu();
}

// ---- Stepping and measuring ----

int SignalzeitPruefungen::InkrementInklSync(const PD_TYP& P, int& punkt, int i)
{
    const int U = zyklus(P);
    punkt += i;
    if (punkt >= U)
        punkt -= U;
    if (punkt < 0)
        punkt += U;
    const int richtung = i < 0 ? -1 : 1;
    int gezaehlt = 0;
    // Second 0 is never a delay second, so the walk always ends.
    while ((P.syncv1 != 0 && punkt == P.syncv1) || (P.syncv2 != 0 && punkt == P.syncv2)) {
        punkt += richtung;
        if (punkt < 0)
            punkt = U - 1;
        else if (punkt > U - 1)
            punkt = 0;
        ++gezaehlt;
    }
    return gezaehlt;
}

int SignalzeitPruefungen::GetInkrementInklVerzoegerungszeit(const PD_TYP& P, int punkt)
{
    // A sync point of 0 is none: second 0 takes its one second.
    int zeit = 1;
    if (P.syncv1 != 0 && P.anforderzeit1 != 0 && punkt == P.anforderzeit1)
        ++zeit;
    if (P.syncv2 != 0 && P.anforderzeit2 != 0 && punkt == P.anforderzeit2)
        ++zeit;
    return zeit;
}

namespace {

// Cycles longer than this are damaged data: their lights are not kept.
constexpr int kMaxTafelZyklus = 10000;

bool lichtGruenOderDunkel(int licht, int g, int vorgabe)
{
    if (SigGrpStamm[g].KFBP == VorstammGruenpfeil && licht == LichtDunkel)
        licht = LichtRot;
    if (vorgabe == -1)
        return istGruen(licht) || licht == LichtDunkel;
    if (istGruen(vorgabe))
        return istGruen(licht);
    return licht == vorgabe;
}

} // namespace

bool SignalzeitPruefungen::IstLichtGruenOderDunkel(const PD_TYP& P, int g, int z, int vorgabe)
{
    return lichtGruenOderDunkel(Licht(&P, g, z), g, vorgabe);
}

void SignalzeitPruefungen::LichtTafel::neu(const PD_TYP& P)
{
    m_P = &P;
    m_U = P.umlaufzeit;
    for (std::vector<uint8_t>& reihe : m_reihen)
        reihe.clear();
}

const uint8_t* SignalzeitPruefungen::LichtTafel::reihe(int g) const
{
    if (m_U <= 0 || m_U > kMaxTafelZyklus)
        return nullptr;
    std::vector<uint8_t>& r = m_reihen[g];
    if (r.empty()) {
        r.resize(size_t(m_U));
        GruppenLicht(m_P, g).reihe(m_U, r.data());
    }
    return r.data();
}

int SignalzeitPruefungen::LichtTafel::licht(int g, int t) const
{
    if (t < 0 || t >= m_U)
        return Licht(m_P, g, t);
    const uint8_t* r = reihe(g);
    return r ? r[t] : Licht(m_P, g, t);
}

const uint8_t* SignalzeitPruefungen::LichtReihe(int programm, int g) const
{
    if (programm < 0 || programm >= 12 || g < 0 || g >= 32)
        return nullptr;
    return m_lichter[programm].reihe(g);
}

namespace {

constexpr int kUnbekannt = std::numeric_limits<int>::min();

bool unbekannt(int wert)
{
    return wert == kUnbekannt;
}

bool unbekannt(const GruenDunkelzeitRec& rec)
{
    return rec.Zeit == kUnbekannt;
}

int unbekanntWie(int)
{
    return kUnbekannt;
}

GruenDunkelzeitRec unbekanntWie(const GruenDunkelzeitRec&)
{
    return GruenDunkelzeitRec{kUnbekannt, -1};
}

} // namespace

template <typename T, typename Messen>
T SignalzeitPruefungen::gemerkt(std::vector<T>& merk, size_t i, const Messen& messen)
{
    // Filled at the first walk a check measures: most checkers are made for a few lookups
    // of their own and never measure a change.
    if (merk.empty())
        merk.assign(merkIndex(12, 0, 0), unbekanntWie(T{}));
    if (unbekannt(merk[i]))
        merk[i] = messen();
    return merk[i];
}

void SignalzeitPruefungen::lichterNeu()
{
    if (m_gelesen && DatenFest)
        return;
    m_gelesen = true;
    for (int p = 0; p < 12; ++p) {
        m_lichter[p].neu(PD[p]);
        m_zwischenzeitSoll[p].clear();
    }
    // An empty memo is one where nothing is known yet.
    for (std::vector<int>* merk : {&m_merkAusgang, &m_merkAusgangVor, &m_merkZiel})
        merk->clear();
    for (std::vector<GruenDunkelzeitRec>* merk : {&m_merkQuelle, &m_merkZielLauf[0], &m_merkZielLauf[1], &m_merkZielLauf[2]})
        merk->clear();
}

bool SignalzeitPruefungen::gruenOderDunkel(int programm, int g, int z, int vorgabe) const
{
    return lichtGruenOderDunkel(m_lichter[programm].licht(g, z), g, vorgabe);
}

// The run of the state at punkt, walking by schritt until it changes or fills the cycle.
namespace {

// A program without sync delays steps one second at a time, each second taking one: its
// runs are counted straight along the group's row of lights.
bool ohneVerzoegerung(const PD_TYP& P, int punkt)
{
    return P.syncv1 == 0 && P.syncv2 == 0 && punkt >= 0 && punkt < P.umlaufzeit;
}

// The seconds from punkt on (schritt 1) or back (-1) whose lights pass gilt, at most a cycle.
template <typename Gilt>
int reiheZaehlen(const uint8_t* reihe, int U, int punkt, int schritt, int zeit, const Gilt& gilt)
{
    while (gilt(reihe[punkt])) {
        ++zeit;
        punkt += schritt;
        if (punkt >= U)
            punkt -= U;
        else if (punkt < 0)
            punkt += U;
        if (zeit >= U)
            break;
    }
    return zeit;
}

} // namespace

GruenDunkelzeitRec SignalzeitPruefungen::lauf(int programm, int g, int punkt, int vorgabe, int schritt,
                                               int zeit) const
{
    const PD_TYP& P = PD[programm];
    GruenDunkelzeitRec rec{zeit, -1};
    if (!gruenOderDunkel(programm, g, punkt, vorgabe))
        return rec;
    const int s = m_lichter[programm].licht(g, punkt);
    rec.Farbe = istGruen(s) ? LichtGruen : s;
    const int U = zyklus(P);
    if (const uint8_t* reihe = m_lichter[programm].reihe(g); reihe && ohneVerzoegerung(P, punkt)) {
        rec.Zeit = reiheZaehlen(reihe, U, punkt, schritt, zeit,
                                [g, s](int licht) { return lichtGruenOderDunkel(licht, g, s); });
        return rec;
    }
    while (gruenOderDunkel(programm, g, punkt, s)) {
        rec.Zeit += GetInkrementInklVerzoegerungszeit(P, punkt);
        InkrementInklSync(P, punkt, schritt);
        if (rec.Zeit >= U)
            break;
    }
    return rec;
}

int SignalzeitPruefungen::nichtLauf(int programm, int g, int punkt, int schritt, int zeit) const
{
    const PD_TYP& P = PD[programm];
    if (gruenOderDunkel(programm, g, punkt, -1))
        return 0;
    const int U = zyklus(P);
    if (const uint8_t* reihe = m_lichter[programm].reihe(g); reihe && ohneVerzoegerung(P, punkt))
        return reiheZaehlen(reihe, U, punkt, schritt, zeit,
                            [g](int licht) { return !lichtGruenOderDunkel(licht, g, -1); });
    while (!gruenOderDunkel(programm, g, punkt, -1)) {
        zeit += GetInkrementInklVerzoegerungszeit(P, punkt);
        InkrementInklSync(P, punkt, schritt);
        if (zeit >= U)
            break;
    }
    return zeit;
}

GruenDunkelzeitRec SignalzeitPruefungen::GruenDunkelZeitBisZumPunkt(int programm, int gruppe, int punkt) const
{
    const PD_TYP& P = PD[programm];
    if (P.umlaufzeit <= 0) {
        const int skipped = InkrementInklSync(P, punkt, 0);
        return lauf(programm, gruppe, punkt, -1, -1, -skipped);
    }
    // The run up to a point ends in the last second shown at or before it: a delay second
    // there is passed over backwards, never onto the seconds after the point.
    punkt %= P.umlaufzeit;
    if (punkt < 0)
        punkt += P.umlaufzeit;
    ++punkt;
    InkrementInklSync(P, punkt, -1);
    return lauf(programm, gruppe, punkt, -1, -1, 0);
}

GruenDunkelzeitRec SignalzeitPruefungen::GruenDunkelZeitAbPunkt(int programm, int gruppe, int punkt, int vorgabe) const
{
    InkrementInklSync(PD[programm], punkt, 0);
    return lauf(programm, gruppe, punkt, vorgabe, 1, 0);
}

int SignalzeitPruefungen::NichtGruenDunkelZeitBisZumPunkt(int programm, int gruppeX, int, int punkt) const
{
    if (punkt <= 0)
        punkt += zyklus(PD[programm]);
    const int synPunkteGefunden = InkrementInklSync(PD[programm], punkt, 0);
    return nichtLauf(programm, gruppeX, punkt, -1, -synPunkteGefunden);
}

int SignalzeitPruefungen::NichtGruenDunkelZeitAbPunkt(int programm, int, int gruppeY, int punkt) const
{
    InkrementInklSync(PD[programm], punkt, 0);
    return nichtLauf(programm, gruppeY, punkt, 1, 0);
}

int SignalzeitPruefungen::NichtGruenDunkelZeitVonBegin(const EAP_TYP& T, int g)
{
    if (T.Dauer <= 0)
        return 0;
    int zeit = T.Dauer;
    if (T.GruenB[g] > 0)
        zeit = T.GruenV[g];
    if (T.AusB[g] > 0 && T.AusV[g] < zeit)
        zeit = T.AusV[g];
    return zeit;
}

int SignalzeitPruefungen::NichtGruenDunkelZeitVomEnde(const EAP_TYP& T, int g)
{
    if (T.Dauer <= 0)
        return 0;
    int zeit = T.Dauer;
    if (T.GruenB[g] > 0)
        zeit = T.Dauer - T.GruenB[g];
    if (T.AusB[g] > 0 && T.Dauer - T.AusB[g] < zeit)
        zeit = T.Dauer - T.AusB[g];
    return zeit;
}

int SignalzeitPruefungen::GruenDunkelZeitVonBegin(const EAP_TYP& T, int g)
{
    if (T.Dauer <= 0)
        return 0;
    int zeit = 0;
    if (T.GruenV[g] == 0 && T.GruenB[g] > 0)
        zeit = T.GruenB[g];
    if (T.AusV[g] == 0 && T.AusB[g] > 0)
        zeit = T.AusB[g];
    return zeit;
}

int SignalzeitPruefungen::GruenDunkelZeitVomEnde(const EAP_TYP& T, int g)
{
    if (T.Dauer <= 0)
        return 0;
    int zeit = 0;
    if (T.GruenB[g] == T.Dauer)
        zeit = T.GruenB[g] - T.GruenV[g];
    if (T.AusB[g] == T.Dauer)
        zeit = T.AusB[g] - T.AusV[g];
    return zeit;
}

const EAP_TYP& SignalzeitPruefungen::uebergangsprogramm(int n) const
{
    static const EAP_TYP leer{};
    if (n < 1 || n > zuordnungsData.size())
        return leer;
    return zuordnungsData.records[size_t(n - 1)];
}

int SignalzeitPruefungen::zuordnung(int GSPNr, int programmQuelle, int programmZiel) const
{
    const int idx = progData.gibtEsEinUebergangsprogramm(GSPNr + 1, programmQuelle + 1, programmZiel + 1);
    // An assignment without a transition program number is a change without one.
    if (idx < 0 || progData.records[size_t(idx)].Uebergangsprogramm < 1)
        return -1;
    return idx;
}

// ---- Writing ----

void EintragenMitProgrammKopf(TFehlerListe& L, const QString& kopf, int planTyp, bool& ProgUeber, bool& GrpUeber,
                              bool& Erst, int Grp, QString Text, bool leer, int gruppenKopfText)
{
    const auto gruppenKopf = [&] {
        L.Zeile(meldung(gruppenKopfText, {zahl(Grp + 1), L.GruppenBez12(Grp)}));
        GrpUeber = true;
    };
    if (!ProgUeber) {
        if (Erst) {
            Erst = false;
            L.ListeLoeschen();
            L.SetPlanTyp(planTyp);
        } else {
            L.Zeile(kLeer);
        }
        L.SetFarbe(TFehlerListe::Rot);
        L.SetGroesse(12);
        L.Zeile(kopf);
        L.SetFarbe(TFehlerListe::Schwarz);
        L.SetGroesse(TFehlerListe::NormalGroesse);
        ProgUeber = true;
        if (!GrpUeber) {
            if (leer) {
                L.Zeile(kLeer);
                leer = false;
            }
            gruppenKopf();
        }
    } else if (!GrpUeber) {
        L.Zeile(kLeer);
        gruppenKopf();
    }
    if (leer)
        L.Zeile(kLeer);
    // A text that opens with a line break starts after a blank line, never an empty one.
    if (Text.startsWith(u'\n') || Text.startsWith(QStringLiteral("\r\n"))) {
        Text.remove(0, Text.startsWith(u'\n') ? 1 : 2);
        L.Zeile(kLeer);
    }
    L.Zeile(Text);
}

QString SignalzeitPruefungen::programmKopf(int Prog)
{
    if (Prog < 0 || Prog >= 12)
        return meldung(13508, {zahl(Prog + 1)});
    QString& kopf = m_programmKoepfe[Prog];
    if (kopf.isNull())
        kopf = meldung(13508, {zahl(Prog + 1)});
    return kopf;
}

void SignalzeitPruefungen::Eintragen(bool& ProgUeber, bool& GrpUeber, bool& Erst, int Prog, int Grp, QString Text,
                                     bool leerZeileZwischenDenAusgabe)
{
    if (!FehlerNichtInFehlerlisteEintragen)
        EintragenMitProgrammKopf(m_liste, programmKopf(Prog), 100, ProgUeber, GrpUeber, Erst, Grp, std::move(Text),
                                 leerZeileZwischenDenAusgabe);
    if (ErsteProgrammNrMitFehler == -1)
        ErsteProgrammNrMitFehler = Prog;
}

// ---- Minimum green and dark at program changes ----

void SignalzeitPruefungen::MinGruenDunkelFehlerBeiProgrammwechsel(bool& ProgUeber, bool& GrpUeber, bool& ErsteAusgabe,
                                                                  int& Hinweise)
{
    Ergebnis e{ProgUeber, GrpUeber, ErsteAusgabe, Hinweise};
    jederWechsel(e, [&](int q, int z, int k) {
        if (k == 0 || PD[q].gsp[k] > 0)
            MinGruenDunkelFehlerBeiProgrammwechselCheck(q, z, k, e);
    });
}

void SignalzeitPruefungen::jederWechsel(Ergebnis& e, const std::function<void(int q, int z, int k)>& check)
{
    lichterNeu();
    if (DaCount < 2)
        return;
    m_zwischenGleich = ZwischenGleich();
    for (int q = 0; q < 12; ++q) {
        e.ProgUeber = false;
        e.GrpUeber = true;
        for (int z = 0; z < 12; ++z) {
            if (!DaList[q] || !DaList[z] || z == q)
                continue;
            for (int k = 0; k < 6; ++k)
                check(q, z, k);
        }
    }
}

void SignalzeitPruefungen::MinGruenDunkelFehlerBeiProgrammwechselCheck(int q, int z, int k, Ergebnis& e)
{
    const int stepGSP = PD[q].gsp[k];
    const int stepZielGSP = PD[z].gsp[k];
    const int idx = zuordnung(k, q, z);
    int oldGruppe = -1;
    for (int g = 0; g < aktiveGruppen(); ++g) {
        if (idx >= 0 && VGG75()) {
            minGruenUeberUebergang(q, z, k, g, idx, e);
            continue;
        }
        if (Pruefe_MinGruenDunkelFehlerBeiProgrammwechsel_NurUebergangsprogramme)
            continue;
        const int minGr = SigGrpStamm[g].MinGr;
        const GruenDunkelzeitRec quelle = gemerkt(m_merkQuelle, merkIndex(q, k, g),
                                                  [&] { return GruenDunkelZeitBisZumPunkt(q, g, stepGSP); });
        const int farbe = quelle.Farbe == LichtGruen ? 0 : quelle.Farbe == LichtDunkel ? 1 : 2;
        const GruenDunkelzeitRec ziel = gemerkt(m_merkZielLauf[farbe], merkIndex(z, k, g), [&] {
            return GruenDunkelZeitAbPunkt(z, g, stepZielGSP, suchFarbe(quelle));
        });
        const int gruenGesamt = quelle.Zeit + ziel.Zeit;
        if (minGruenKurz(quelle, ziel, minGr))
            minGruenBefund(q, g, oldGruppe,
                           meldung(13501, {zahl(q + 1), zahl(z + 1), zahl(k + 1), zahl(gruenGesamt), zahl(minGr)}), e);
        if (quelle.Farbe == LichtDunkel) {
            const GruenDunkelzeitRec gruen = gemerkt(m_merkZielLauf[0], merkIndex(z, k, g), [&] {
                return GruenDunkelZeitAbPunkt(z, g, stepZielGSP, LichtGruen);
            });
            if (gruenNachDunkelKurz(quelle, gruen, minGr))
                minGruenBefund(q, g, oldGruppe,
                               meldung(13501, {zahl(q + 1), zahl(z + 1), zahl(k + 1), zahl(gruen.Zeit), zahl(minGr)}),
                               e);
        }
    }
}

void SignalzeitPruefungen::minGruenBefund(int q, int g, int& oldGruppe, const QString& zeile, Ergebnis& e)
{
    // The first finding of a group within one change writes its group heading.
    if (oldGruppe != g) {
        e.GrpUeber = false;
        oldGruppe = g;
    }
    Eintragen(e.ProgUeber, e.GrpUeber, e.ErsteAusgabe, q, g, LoadStr(13500), true);
    Eintragen(e.ProgUeber, e.GrpUeber, e.ErsteAusgabe, q, g, zeile, false);
    ++e.Hinweise;
}

void SignalzeitPruefungen::minGruenUeberUebergang(int q, int z, int k, int g, int idx, Ergebnis& e)
{
    const int n = progData.records[size_t(idx)].Uebergangsprogramm;
    const EAP_TYP& T = uebergangsprogramm(n);
    const int D = T.Dauer;
    const int minGr = SigGrpStamm[g].MinGr;
    const GruenDunkelzeitRec quelle = GruenDunkelZeitBisZumPunkt(q, g, PD[q].gsp[k] - 1);
    const GruenDunkelzeitRec ziel = GruenDunkelZeitAbPunkt(z, g, PD[z].gsp[k], -1);

    const int gruenZeit = T.GruenB[g] - T.GruenV[g];
    const int gruenStartZeit = T.GruenV[g] == 0 && T.GruenB[g] >= 1 ? gruenZeit : 0;
    const int dunkelZeit = T.AusB[g] - T.AusV[g];
    const int dunkelStartZeit = T.AusV[g] == 0 && T.AusB[g] >= 1 ? dunkelZeit : 0;
    const int gruenEndeZeit = T.GruenV[g] < T.GruenB[g] && T.GruenB[g] == D ? gruenZeit : 0;
    const int dunkelEndeZeit = T.AusV[g] < T.AusB[g] && T.AusB[g] == D ? dunkelZeit : 0;
    bool GruenTesten = true;
    bool DunkelTesten = true;

    const auto zeile = [&](int prog, int grp, const QString& text, bool leer) {
        Eintragen(e.ProgUeber, e.GrpUeber, e.ErsteAusgabe, prog, grp, text, leer);
    };
    const auto gruppenZeile = [&](int zeit) {
        zeile(q, g, meldung(13514, {zahl(g + 1), m_liste.GruppenBez12(g), zahl(zeit), zahl(minGr)}), false);
        ++e.Hinweise;
    };
    const auto imUebergang = [&](int zeit) {
        zeile(q, g, meldung(13515, {zahl(n), zahl(z + 1), zahl(k + 1)}), true);
        zeile(q, g, meldung(13516, {zahl(n)}), true);
        gruppenZeile(zeit);
    };

    const bool durchGruen = quelle.Farbe == LichtGruen && quelle.Zeit >= 1 && gruenStartZeit == D &&
                            ziel.Farbe == LichtGruen && ziel.Zeit >= 1;
    const bool durchDunkel = quelle.Farbe == LichtDunkel && quelle.Zeit >= 1 && dunkelStartZeit == D &&
                             ziel.Farbe == LichtDunkel && ziel.Zeit >= 1;
    if (durchGruen || durchDunkel) {
        GruenTesten = DunkelTesten = false;
        const int DunkelGruenZeit = quelle.Zeit + ziel.Zeit + D;
        if (DunkelGruenZeit < minGr) {
            zeile(q, 1, meldung(13517, {zahl(n), zahl(q + 1), zahl(z + 1)}), true);
            gruppenZeile(DunkelGruenZeit);
        }
    } else {
        if (quelle.Zeit >= 1) {
            const bool gruen = quelle.Farbe == LichtGruen;
            const int start = gruen ? gruenStartZeit : dunkelStartZeit;
            if (start >= 1)
                (gruen ? GruenTesten : DunkelTesten) = false;
            const int summe = quelle.Zeit + start;
            if (summe >= 1 && summe < minGr) {
                zeile(q, g, meldung(13512, {zahl(q + 1), zahl(n), zahl(k + 1)}), true);
                zeile(q, g, meldung(13513, {zahl(n)}), true);
                gruppenZeile(summe);
            }
        }
        if (ziel.Zeit >= 1) {
            const bool gruen = ziel.Farbe == LichtGruen;
            const int ende = gruen ? gruenEndeZeit : dunkelEndeZeit;
            if (ende >= 1)
                (gruen ? GruenTesten : DunkelTesten) = false;
            const int summe = ziel.Zeit + ende;
            if (summe >= 1 && summe < minGr)
                imUebergang(summe);
        }
    }
    if (GruenTesten && gruenZeit >= 1 && gruenZeit < minGr)
        imUebergang(gruenZeit);
    if (DunkelTesten && dunkelZeit >= 1 && dunkelZeit < minGr)
        imUebergang(dunkelZeit);
}

// ---- Intergreens at program changes ----

void SignalzeitPruefungen::ZwischenzeitfehlerBeiProgrammwechsel(bool& ProgUeber, bool& GrpUeber, bool& ErsteAusgabe,
                                                                int& Hinweise)
{
    Ergebnis e{ProgUeber, GrpUeber, ErsteAusgabe, Hinweise};
    jederWechsel(e, [&](int q, int z, int k) { ZwischenzeitfehlerBeiProgrammwechselCheck(q, z, k, e); });
}

const QString& SignalzeitPruefungen::paarZeile(int X, int Y)
{
    m_paarZeilen.resize(32 * 32);
    QString& zeile = m_paarZeilen[size_t(X) * 32 + size_t(Y)];
    if (zeile.isNull())
        zeile = meldung(13503, {zahl(X + 1), m_liste.GruppenBez12(X), zahl(Y + 1), m_liste.GruppenBez12(Y)});
    return zeile;
}

const int* SignalzeitPruefungen::zwischenzeitSoll(int matrix)
{
    std::vector<int>& soll = m_zwischenzeitSoll[matrix];
    if (soll.empty()) {
        soll.resize(32 * 32);
        for (int Y = 0; Y < 32; ++Y) {
            for (int X = 0; X < 32; ++X) {
                const int32_t wert = ZWI[matrix][Y][X];
                // A requirement that is no time is met by nothing.
                soll[size_t(X * 32 + Y)] = istZeit(wert) ? GetZwiZeit(wert) : std::numeric_limits<int>::max();
            }
        }
    }
    return soll.data();
}

void SignalzeitPruefungen::ZwischenzeitfehlerBeiProgrammwechselCheck(int q, int z, int k, Ergebnis& e)
{
    const int idx = zuordnung(k, q, z);
    int oldGruppeX = -1;
    int oldGruppeY = -1;
    e.ProgUeber = false;
    const int stepGSP = PD[q].gsp[k];
    if (k != 0 && stepGSP <= 0)
        return;
    const int stepZielGSP = PD[z].gsp[k];
    const int n = aktiveGruppen();
    const bool uebergang = idx >= 0 && VGG75();
    // A stored transition program is weighed in a block of its own, inside and at both ends.
    if (uebergang && UebergaengeImEigenenBlock
        && uebergangsprogramm(progData.records[size_t(idx)].Uebergangsprogramm).Dauer > 0)
        return;
    Wechselzeiten w;
    for (int g = 0; g < n; ++g) {
        w.ausgang[g] = gemerkt(m_merkAusgang, merkIndex(q, k, g),
                               [&] { return NichtGruenDunkelZeitBisZumPunkt(q, g, g, stepGSP); });
        w.ausgangVor[g] = uebergang ? gemerkt(m_merkAusgangVor, merkIndex(q, k, g), [&] {
            return NichtGruenDunkelZeitBisZumPunkt(q, g, g, stepGSP - 1);
        })
                                    : 0;
        w.ziel[g] = gemerkt(m_merkZiel, merkIndex(z, k, g),
                            [&] { return NichtGruenDunkelZeitAbPunkt(z, g, g, stepZielGSP); });
    }
    if (uebergang) {
        for (int X = 0; X < n; ++X) {
            for (int Y = 0; Y < n; ++Y) {
                if (Y != X)
                    ZwischenzeitfehlerBeiProgrammwechselUebergangsCheck(idx, q, z, X, Y, k, w, e, oldGruppeX,
                                                                        oldGruppeY);
            }
        }
        return;
    }
    direkteZwischenzeiten(q, z, w.ausgang, w.ziel, e, [&](int gesamt, int zwischenzeit) {
        return meldung(13504, {zahl(q + 1), zahl(z + 1), zahl(k + 1), zahl(gesamt), zahl(zwischenzeit)});
    });
}

void SignalzeitPruefungen::zwischenzeitFehlerZaehlen(Ergebnis& e)
{
    if (ZwischenFehler)
        ++*ZwischenFehler;
    else
        ++e.Hinweise;
}

template <typename Zeile>
void SignalzeitPruefungen::direkteZwischenzeiten(int q, int z, const int* ausgang, const int* ziel, Ergebnis& e,
                                                 const Zeile& zeile)
{
    // While one matrix serves every program the program's own slot is a stale copy.
    const int matrix = m_zwischenGleich ? 0 : MatrixSlot(q);
    const int n = aktiveGruppen();
    const int Uq = PD[q].umlaufzeit;
    const int Uz = PD[z].umlaufzeit;
    const int* soll = zwischenzeitSoll(matrix);
    // A group never green or dark in its program has no end or start to measure; sync
    // point seconds can carry the walk a little past the cycle. The others count 0 in
    // zielEin, so that the sums below are only those of groups that do enter.
    int zielEin[32] = {};
    uint8_t tritt[32] = {};
    for (int Y = 0; Y < n; ++Y) {
        if (ziel[Y] < Uz) {
            tritt[Y] = 1;
            zielEin[Y] = ziel[Y];
        }
    }
    // Most pairs keep their intergreen: each clearing group compares all entering ones at
    // once, and only the short pairs are visited, in the order of the entering groups.
    for (int X = 0; X < n; ++X) {
        if (ausgang[X] >= Uq)
            continue;
        const int* sollX = soll + X * 32;
        const int a = ausgang[X];
        uint8_t kurz[32];
        for (int Y = 0; Y < 32; ++Y)
            kurz[Y] = uint8_t(a + zielEin[Y] < sollX[Y]) & tritt[Y];
        kurz[X] = 0;
        uint64_t woerter[4];
        std::memcpy(woerter, kurz, sizeof woerter);
        if ((woerter[0] | woerter[1] | woerter[2] | woerter[3]) == 0)
            continue;
        for (int Y = 0; Y < n; ++Y) {
            if (!kurz[Y])
                continue;
            const int gesamt = a + ziel[Y];
            e.GrpUeber = true;
            Eintragen(e.ProgUeber, e.GrpUeber, e.ErsteAusgabe, q, 1, LoadStr(13502), true);
            Eintragen(e.ProgUeber, e.GrpUeber, e.ErsteAusgabe, q, 1, paarZeile(X, Y), false);
            Eintragen(e.ProgUeber, e.GrpUeber, e.ErsteAusgabe, q, X, zeile(gesamt, GetZwiZeit(ZWI[matrix][Y][X])),
                      false);
            zwischenzeitFehlerZaehlen(e);
        }
    }
}

void SignalzeitPruefungen::ZwischenzeitfehlerBeiProgrammwechselUebergangsCheck(int idx, int q, int z, int X, int Y,
                                                                               int k, const Wechselzeiten& w,
                                                                               Ergebnis& e, int& oldGruppeX,
                                                                               int& oldGruppeY)
{
    const int n = progData.records[size_t(idx)].Uebergangsprogramm;
    const EAP_TYP& T = uebergangsprogramm(n);
    const int D = T.Dauer;
    const int ausgangX = w.ausgangVor[X];
    const int xAnfang = NichtGruenDunkelZeitVonBegin(T, X);
    const int xEnde = NichtGruenDunkelZeitVomEnde(T, X);
    const int zielY = w.ziel[Y];
    const int yAnfang = NichtGruenDunkelZeitVonBegin(T, Y);
    const bool keinGruenInGruppeX = xAnfang == D;
    const bool keinGruenInGruppeY = yAnfang == D;
    const int m = MatrixSlot(q);
    const int zwischenzeit = GetZwiZeit(ZWI[m][Y][X]);
    const int anfang = ausgangX - GruenDunkelZeitVonBegin(T, X) + yAnfang + (keinGruenInGruppeY ? zielY : 0);
    const int ende = zielY - GruenDunkelZeitVomEnde(T, Y) + xEnde + (keinGruenInGruppeX ? ausgangX : 0);
    // A negative time is Y's green starting in T before X's has ended: conflicting groups
    // green together during the change, whatever intergreen they require.
    const bool feindlich = ZWI[m][Y][X] != 0 || ZWI[m][X][Y] != 0 || GRV[m][Y][X] != 0 || GRV[m][X][Y] != 0;
    const auto verletzt = [&](int zeit) { return zeit < 0 ? feindlich : zeit < zwischenzeit; };
    std::optional<int> fehler;
    if (verletzt(anfang))
        fehler = anfang;
    if (verletzt(ende))
        fehler = ende;
    if (!fehler) {
        // A requirement that is no time is met by nothing.
        if (istZeit(ZWI[m][Y][X]))
            return;
        fehler = anfang;
    }
    const bool beide = keinGruenInGruppeX && keinGruenInGruppeY;
    QString kopf;
    if (beide)
        kopf = meldung(13521, {zahl(n)});
    else if (keinGruenInGruppeY)
        kopf = meldung(13519, {zahl(n), zahl(z + 1), zahl(k + 1)});
    else
        kopf = meldung(13518, {zahl(q + 1), zahl(n), zahl(k + 1)});
    Eintragen(e.ProgUeber, e.GrpUeber, e.ErsteAusgabe, q, 1, kopf, true);
    oldGruppeX = X;
    oldGruppeY = Y;
    Eintragen(e.ProgUeber, e.GrpUeber, e.ErsteAusgabe, q, 1, paarZeile(X, Y), false);
    const QString zeile = beide ? meldung(13522, {zahl(q + 1), zahl(z + 1), zahl(k + 1), zahl(*fehler), zahl(zwischenzeit)})
                                : meldung(13520, {zahl(*fehler), zahl(zwischenzeit)});
    Eintragen(e.ProgUeber, e.GrpUeber, e.ErsteAusgabe, q, X, zeile, false);
    zwischenzeitFehlerZaehlen(e);
    if (UebergangsFehler)
        ++*UebergangsFehler;
}

// ---- Program changes on demand of the VTR family ----

namespace {

// Pair k of the changes on demand is in use: one of its inputs triggers it.
bool wechselAusgeloest(const PWVTR_TYP& t, int k)
{
    for (const auto& eingang : t.PAN) {
        if (eingang[k] != 0)
            return true;
    }
    return false;
}

// A second of the cycle a change can leave or enter at: 1 up to the cycle time, which is
// second 0 again; 0 is a point never entered.
bool wechselSekunde(int sekunde, const PD_TYP& P)
{
    return P.umlaufzeit > 0 && sekunde >= 1 && sekunde <= P.umlaufzeit;
}

} // namespace

void SignalzeitPruefungen::ProgrammwechselAufAnforderung(bool& ProgUeber, bool& GrpUeber, bool& ErsteAusgabe,
                                                          int& Hinweise)
{
    lichterNeu();
    if (!Ist_VTR())
        return;
    m_zwischenGleich = ZwischenGleich();
    Ergebnis e{ProgUeber, GrpUeber, ErsteAusgabe, Hinweise};
    const PWVTR_TYP& t = PWVTR_DAT;
    for (int k = 0; k < 2; ++k) {
        const int grund = 2 * k;
        const int anforderung = grund + 1;
        if (!DaList[grund] || !DaList[anforderung] || !wechselAusgeloest(t, k))
            continue;
        wechselAufAnforderung(grund, anforderung, t.VONP13[k], t.NACH24[k], e);
        wechselAufAnforderung(anforderung, grund, t.VONP24[k], t.NACH13[k], e);
    }
}

void SignalzeitPruefungen::wechselAufAnforderung(int q, int z, int von, int nach, Ergebnis& e)
{
    e.ProgUeber = false;
    e.GrpUeber = true;
    // Each line names the change: the two programs and the seconds it leaves and enters at.
    const auto zeile = [&](int id, int gefunden, int soll) {
        return meldung(id, {zahl(q + 1), zahl(z + 1), zahl(von), zahl(nach), zahl(gefunden), zahl(soll)});
    };
    if (!wechselSekunde(von, PD[q]) || !wechselSekunde(nach, PD[z])) {
        // A point outside the cycle leaves nothing to measure: the change cannot be judged.
        Eintragen(e.ProgUeber, e.GrpUeber, e.ErsteAusgabe, q, 1,
                  meldung(13525, {zahl(q + 1), zahl(z + 1), zahl(von), zahl(nach)}), true);
        zwischenzeitFehlerZaehlen(e);
        return;
    }
    const int n = aktiveGruppen();
    int oldGruppe = -1;
    for (int g = 0; g < n; ++g) {
        const int minGr = SigGrpStamm[g].MinGr;
        const GruenDunkelzeitRec quelle = GruenDunkelZeitBisZumPunkt(q, g, von);
        const GruenDunkelzeitRec ziel = GruenDunkelZeitAbPunkt(z, g, nach, suchFarbe(quelle));
        if (minGruenKurz(quelle, ziel, minGr))
            minGruenBefund(q, g, oldGruppe, zeile(13523, quelle.Zeit + ziel.Zeit, minGr), e);
        if (quelle.Farbe == LichtDunkel) {
            const GruenDunkelzeitRec gruen = GruenDunkelZeitAbPunkt(z, g, nach, LichtGruen);
            if (gruenNachDunkelKurz(quelle, gruen, minGr))
                minGruenBefund(q, g, oldGruppe, zeile(13523, gruen.Zeit, minGr), e);
        }
    }
    int ausgang[32];
    int ziel[32];
    for (int g = 0; g < n; ++g) {
        ausgang[g] = NichtGruenDunkelZeitBisZumPunkt(q, g, g, von);
        ziel[g] = NichtGruenDunkelZeitAbPunkt(z, g, g, nach);
    }
    e.GrpUeber = true;
    direkteZwischenzeiten(q, z, ausgang, ziel, e,
                          [&](int gesamt, int zwischenzeit) { return zeile(13524, gesamt, zwischenzeit); });
}

// ---- Switch-on, switch-off and demands ----

namespace {

// Green (or dark) of the switch program in interval form that joins the signal program: at
// the end of the switch-on program (amEnde) or at the start of the switch-off program, with
// its kind.
GruenDunkelzeitRec intervallAnteil(const EAP_TYP& P, int g, bool amEnde)
{
    if (P.Dauer > 0 && (amEnde ? P.GruenB[g] == P.Dauer : P.GruenV[g] == 0 && P.GruenB[g] > 0))
        return {amEnde ? P.GruenB[g] - P.GruenV[g] : P.GruenB[g], LichtGruen};
    if (P.Dauer > 0 && (amEnde ? P.AusB[g] == P.Dauer : P.AusV[g] == 0 && P.AusB[g] > 0))
        return {P.AusB[g] - P.AusV[g], LichtDunkel};
    return {0, -1};
}

// The same of the switch program in step form: the green of the steps next to the point.
GruenDunkelzeitRec schrittAnteil(const EAS_TYP (&S)[3], int g, bool amEnde)
{
    int zeit = 0;
    for (int i = 0; i < 3; ++i) {
        const EAS_TYP& schritt = S[amEnde ? 2 - i : i];
        if (schritt.gruenan[g] == 0 && schritt.dauer != 0)
            break;
        zeit += schritt.dauer;
    }
    return {zeit, zeit > 0 ? LichtGruen : -1};
}

// The release across a switch point: a run of one kind on both sides is one; where green
// meets dark the green is weighed alone, since the dark gives no one time to cross.
int schaltpunktFreigabe(const GruenDunkelzeitRec& signal, const GruenDunkelzeitRec& anteil)
{
    if (signal.Zeit < 1 || anteil.Zeit < 1 || signal.Farbe == anteil.Farbe)
        return std::max(signal.Zeit, 0) + std::max(anteil.Zeit, 0);
    return signal.Farbe == LichtGruen ? signal.Zeit : anteil.Zeit;
}

} // namespace

void SignalzeitPruefungen::MinGruenDunkelFehlerBeiEinschaltprogramm(bool& ProgUeber, bool& GrpUeber,
                                                                    bool& ErsteAusgabe, int& Hinweise)
{
    Ergebnis e{ProgUeber, GrpUeber, ErsteAusgabe, Hinweise};
    schaltpunktCheck(101, e);
}

void SignalzeitPruefungen::MinGruenDunkelFehlerBeiAusschaltprogramm(bool& ProgUeber, bool& GrpUeber,
                                                                    bool& ErsteAusgabe, int& Hinweise)
{
    Ergebnis e{ProgUeber, GrpUeber, ErsteAusgabe, Hinweise};
    schaltpunktCheck(102, e);
}

void SignalzeitPruefungen::MinGruenDunkelFehlerBeiStoerausschaltprogramm(bool& ProgUeber, bool& GrpUeber,
                                                                         bool& ErsteAusgabe, int& Hinweise)
{
    Ergebnis e{ProgUeber, GrpUeber, ErsteAusgabe, Hinweise};
    schaltpunktCheck(103, e);
}

void SignalzeitPruefungen::MinGruenDunkelFehlerBeiSchaltprogramm(int planTyp, bool& ProgUeber, bool& GrpUeber,
                                                                 bool& ErsteAusgabe, int& Hinweise)
{
    if (planTyp == 101 || planTyp == 102 || planTyp == 103) {
        Ergebnis e{ProgUeber, GrpUeber, ErsteAusgabe, Hinweise};
        schaltpunktCheck(planTyp, e);
    }
}

// The switch-on program's end joins the signal program at the EZP, the signal program
// joins the switch-off programs at the AZP: the targeted one on command, the one on a fault
// when the controller switches off by itself. The switch-on program leads into the start
// program only; a start number that names none (13, the current program, or a damaged one
// below 1) leaves every program to be judged.
void SignalzeitPruefungen::schaltpunktCheck(int planTyp, Ergebnis& e)
{
    lichterNeu();
    const bool ein = planTyp == 101;
    const bool einStartprogramm = AD.StartProg >= 1 && AD.StartProg <= 12;
    for (int p = 0; p < 12; ++p) {
        if (!DaList[p] || (ein && einStartprogramm && AD.StartProg - 1 != p))
            continue;
        e.ProgUeber = false;
        for (int g = 0; g < aktiveGruppen(); ++g) {
            const GruenDunkelzeitRec signal =
                ein ? GruenDunkelZeitAbPunkt(p, g, PD[p].ezp, -1) : GruenDunkelZeitBisZumPunkt(p, g, PD[p].azp);
            const EAP_TYP& intervall = ein ? EP_P[p] : planTyp == 103 ? AP2_P[p] : AP1_P[p];
            const EAS_TYP(&schritte)[3] = ein ? EP_S[p] : planTyp == 103 ? AP2_S[p] : AP1_S[p];
            // The controller holds both forms and which it runs cannot be told from the data
            // set: each form that holds data is weighed, and the shorter release is listed.
            const bool schrittform = TestEASp(schritte);
            const int soll = SigGrpStamm[g].MinGr;
            int gesamt = 0;
            const auto weigh = [&](const GruenDunkelzeitRec& anteil) {
                const int zeit = schaltpunktFreigabe(signal, anteil);
                if (zeit > 0 && zeit < soll && (gesamt <= 0 || zeit < gesamt))
                    gesamt = zeit;
            };
            if (intervall.Dauer > 0 || !schrittform)
                weigh(intervallAnteil(intervall, g, ein));
            if (schrittform)
                weigh(schrittAnteil(schritte, g, ein));
            if (gesamt <= 0)
                continue;
            e.GrpUeber = true;
            Eintragen(e.ProgUeber, e.GrpUeber, e.ErsteAusgabe, p, g, LoadStr(ein ? 13505 : planTyp == 103 ? 13532 : 13506), true);
            Eintragen(e.ProgUeber, e.GrpUeber, e.ErsteAusgabe, p, 1,
                      meldung(13507, {zahl(g + 1), m_liste.GruppenBez12(g), zahl(gesamt), zahl(soll)}), false);
            ++e.Hinweise;
        }
    }
}

void SignalzeitPruefungen::AnforderungInGruenKeinZiel(bool& ProgUeber, bool& GrpUeber, bool& ErsteAusgabe,
                                                      int& Hinweise)
{
    for (int p = 0; p < 12; ++p) {
        if (!CheckProgFarben(p))
            continue;
        const PD_TYP& P = PD[p];
        ProgUeber = false;
        for (int g = 0; g < aktiveGruppen(); ++g) {
            GrpUeber = false;
            if (P.AbfrageAnf1[g] > 0 && Licht(&P, g, P.AbfrageAnf1[g]) == LichtGruen && P.Ziel1[g] == 0) {
                Eintragen(ProgUeber, GrpUeber, ErsteAusgabe, p, g, LoadStr(13510), true);
                ++Hinweise;
            }
            if (P.AbfrageAnf2[g] > 0 && Licht(&P, g, P.AbfrageAnf2[g]) == LichtGruen && P.Ziel2[g] == 0) {
                Eintragen(ProgUeber, GrpUeber, ErsteAusgabe, p, g, LoadStr(13511), true);
                ++Hinweise;
            }
        }
    }
}

int TransitionMinGreenDarkFault(const Database* database)
{
    TFehlerListe unbenutzt;
    SignalzeitPruefungen pruefung(unbenutzt, database);
    pruefung.Pruefe_MinGruenDunkelFehlerBeiProgrammwechsel_NurUebergangsprogramme = true;
    pruefung.FehlerNichtInFehlerlisteEintragen = true;
    bool progUeber = false;
    bool grpUeber = false;
    bool erste = true;
    int hinweise = 0;
    pruefung.MinGruenDunkelFehlerBeiProgrammwechsel(progUeber, grpUeber, erste, hinweise);
    return pruefung.ErsteProgrammNrMitFehler;
}
