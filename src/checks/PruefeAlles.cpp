#include "checks/PruefeAlles.h"

#include "checks/AllRedLimits.h"
#include "checks/DataSetChecks.h"
#include "checks/ErrorList.h"
#include "checks/GruenBlinkenChecks.h"
#include "checks/IntergreenFaults.h"
#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "checks/PlanBefunde.h"
#include "checks/PlanChecks.h"
#include "checks/ProgramDataChecks.h"
#include "checks/SignalzeitPruefungen.h"
#include "common/AppGlobals.h"
#include "model/Database.h"
#include "model/DayPlans.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GespeicherteWerte.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalculation.h"
#include "model/ProgramChangeRecords.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/UebergangsprogrammeData.h"
#include "plan/IntergreenTest.h"
#include "plan/Licht.h"
#include "programs/EAProgLicht.h"
#include "programs/EAProgPruefung.h"
#include "programs/SchrittPruefung.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

namespace Paartests {

namespace {

// The achieved time an editor's test gives for conflicting greens that overlap.
constexpr int kUeberlappt = -1;

} // namespace

namespace {

// Pair j to k is listed as a short intergreen: greens that overlap are one finding, the
// overlap's, never an intergreen of -1 s as well; a required time that is no time cannot
// be met.
bool zuKurz(int z, const Calczs& calczs, int j, int k)
{
    const int gefunden = calczs(k, j);
    if (gefunden == kUeberlappt)
        return false;
    const int32_t soll = ZWI[z][k][j];
    return !GespeicherteWerte::imRahmen(GespeicherteWerte::Feld::Zwischenzeit, soll) || gefunden < GetZwiZeit(soll);
}

// Below -1 is no time an editor's test gives: it cannot show the greens apart.
bool ueberlappt(const Calczs& calczs, int j, int k) { return calczs(k, j) <= kUeberlappt; }

} // namespace

void zwischenzeitTest(TFehlerListe& L, int z, const Calczs& calczs, const Schreiber& W, int mitteId,
                      const Zeitzeile& zeiten)
{
    const int n = aktiveGruppen();
    const QString vorn = LoadStr(10217);
    const QString mitte = LoadStr(mitteId);
    for (int j = 0; j < n; ++j) {
        for (int k = 0; k < n; ++k) {
            if (!zuKurz(z, calczs, j, k))
                continue;
            if (!L.ZwischenUeber) {
                W(LoadStr(10216), j);
                L.ZwischenUeber = true;
                // The overlaps after these entries need their heading again, or they would
                // read as intergreen faults.
                L.UeberlappUeber = false;
            }
            ++L.ZwischenFehler;
            L.ErstelleMeldung(vorn, j, mitte, k);
            W(L.Meldung, j);
            if (zeiten)
                W(zeiten(k, j, calczs(k, j), GetZwiZeit(ZWI[z][k][j])), j);
        }
    }
}

void ueberlappTest(TFehlerListe& L, const Calczs& calczs, const Schreiber& W)
{
    const int n = aktiveGruppen();
    const QString vorn = LoadStr(10217);
    const QString mitte = LoadStr(10220);
    for (int j = 0; j < n; ++j) {
        for (int k = 0; k < n; ++k) {
            if (!ueberlappt(calczs, j, k))
                continue;
            if (!L.UeberlappUeber) {
                if (!L.ZwischenUeber)
                    L.Zeile(QStringLiteral(" "));
                W(LoadStr(10219), j);
                L.UeberlappUeber = true;
                // Intergreen entries after these need their heading again.
                L.ZwischenUeber = false;
            }
            ++L.UeberlappFehler1;
            L.ErstelleMeldung(vorn, j, mitte, k);
            W(L.Meldung, j);
        }
    }
}

int befunde(int z, const Calczs& calczs, bool ueberlappungen)
{
    const int n = aktiveGruppen();
    int zahl = 0;
    for (int j = 0; j < n; ++j) {
        for (int k = 0; k < n; ++k)
            zahl += (zuKurz(z, calczs, j, k) ? 1 : 0) + (ueberlappungen && ueberlappt(calczs, j, k) ? 1 : 0);
    }
    return zahl;
}

} // namespace Paartests

namespace {

using namespace Paartests;

// A string-table text with its named placeholders replaced.
QString ersetzt(int id, std::initializer_list<std::pair<const char*, QString>> werte)
{
    QString text = LoadStr(id);
    for (const auto& [key, wert] : werte)
        text = StringTools::substString(text, QString::fromLatin1(key), wert);
    return text;
}

void allgemein(TFehlerListe& L, const QString& text)
{
    L.FehlerEintragenAllgemein(text);
    ++L.Hinweise;
}

void allgemein(TFehlerListe& L, int id)
{
    allgemein(L, LoadStr(id));
}

void bloeckeNeu(TFehlerListe& L)
{
    L.ProgUeber = false;
    L.ZwischenUeber = false;
    L.UeberlappUeber = false;
}

// The tests the run shares: the intergreen tests of the stored programs and the plan's
// entry writer. Only the achieved intergreens of each test are read.
struct Pruefer {
    StoredIntergreenTests tests;
    TPlanBefunde befunde;
    Schaltuebergabe uebergabe;
    // The lights of the programs as the run's program-change checker read them.
    const SignalzeitPruefungen* lichter = nullptr;
};

// The timing plan, and the changes from the switch-on and into the switch-off program.
void signalplanBloecke(TFehlerListe& L, Pruefer& P, int p, int z)
{
    bloeckeNeu(L);
    TIntergreenTest& plan = P.tests.plan;
    const Calczs calczs = [&plan](int k, int j) { return plan.GetCalczs(k, j); };
    P.tests.Plan(p);
    L.GrpUeber = true;
    const Schreiber imPlan = [&](const QString& text, int g) {
        P.befunde.Eintragen(L, L.ProgUeber, L.GrpUeber, L.ErsteAusgabe, p, g, text, false);
    };
    // Each short intergreen with the second the entering green starts at.
    const Zeitzeile imPlanZeiten = [p](int k, int j, int gefunden, int soll) {
        const int sekunde = TIntergreenTest::GruenAbSekunde(&PD[p], j, k, gefunden);
        if (sekunde < 0)
            return StringTools::substPlaceholders(LoadStr(13520), {QString::number(gefunden), QString::number(soll)});
        return StringTools::substPlaceholders(LoadStr(13535), {QString::number(sekunde), QString::number(gefunden),
                                                                QString::number(soll)});
    };
    zwischenzeitTest(L, z, calczs, imPlan, 10218, imPlanZeiten);
    ueberlappTest(L, calczs, imPlan);

    // Into the plan from the switch-on program, out of it into the targeted switch-off
    // program and into the one the controller runs on a fault; each form of the switch
    // program on its own, as its editor weighs it.
    enum class Uebergang { Ein, Aus, Stoerung };
    Schaltuebergabe& messung = P.uebergabe;
    for (const Uebergang u : {Uebergang::Ein, Uebergang::Aus, Uebergang::Stoerung}) {
        const bool ein = u == Uebergang::Ein;
        L.ProgUeber = false;
        L.ZwischenUeber = false;
        const Schreiber W = [&, u, ein](const QString& text, int g) {
            if (u != Uebergang::Stoerung) {
                P.befunde.EintragenUeber(L, L.ProgUeber, ein, L.ErsteAusgabe, p, g, text);
                return;
            }
            bool keineGruppe = true;
            const QString kopf = L.ProgUeber ? QString() : LoadStr(13534) + QString::number(p + 1) + u':';
            EintragenMitProgrammKopf(L, kopf, 100, L.ProgUeber, keineGruppe, L.ErsteAusgabe, 0, text, false);
        };
        // The second of the signal program the hand-over is measured to: where the entering
        // group's release starts after the switch-on point, where the clearing group's ends
        // before the switch-off point.
        const Zeitzeile zeiten = [&messung, ein](int k, int j, int gefunden, int soll) {
            const int sekunde = messung.sekunde[ein ? k : j];
            if (sekunde < 0)
                return StringTools::substPlaceholders(LoadStr(13520), {QString::number(gefunden), QString::number(soll)});
            return StringTools::substPlaceholders(LoadStr(ein ? 13529 : 13530), {QString::number(sekunde),
                                                                                 QString::number(gefunden),
                                                                                 QString::number(soll)});
        };
        const Calczs gemessen = [&messung](int k, int j) { return messung.calczs(k, j); };
        const int planTyp = ein ? 101 : u == Uebergang::Aus ? 102 : 103;
        for (const bool schrittform : {false, true}) {
            messung.messen(planTyp, p, schrittform);
            // Every intergreen entry reads "zu", the overlap wording "mit" is the overlaps'.
            zwischenzeitTest(L, z, gemessen, W, 10218, zeiten);
        }
    }
}

// A switch program in interval and in step form, under one heading.
void schaltprogrammBloecke(TFehlerListe& L, Pruefer& P, int p, int z, int planTyp, const EAP_TYP& intervall,
                           const EAS_TYP (&schritte)[3])
{
    bloeckeNeu(L);
    using Freigaben = EAProg::TProgrammPruefungBasis::Freigaben;
    const auto pruefe = [&](EAProg::TProgrammPruefungBasis& E, const Freigaben& frei) {
        L.GrpUeber = true;
        const Calczs calczs = [&E](int k, int j) { return E.GetCalczs(k, j); };
        const Schreiber W = [&](const QString& text, int g) {
            E.Eintragen(L, L.ProgUeber, L.GrpUeber, L.ErsteAusgabe, p, g, text);
        };
        // Each short intergreen with the second it shows at, as the editor's marks give it.
        const Zeitzeile zeiten = [&frei](int k, int j, int gefunden, int soll) {
            return EAProg::TProgrammPruefungBasis::ZeitZeile(frei, j, k, gefunden, soll);
        };
        zwischenzeitTest(L, z, calczs, W, 10218, zeiten);
        ueberlappTest(L, calczs, W);
    };
    P.tests.Intervall(planTyp, intervall, p);
    pruefe(P.tests.intervall, EAProg::TEAProgPruefung::Sekunden(&intervall));
    // The group hints of a form stand under group headings: the pairs after them, of the
    // step form, need their section headings again.
    const auto hinweise = [&](int zahl) {
        L.Hinweise += zahl;
        if (zahl > 0)
            L.ZwischenUeber = L.UeberlappUeber = false;
    };
    hinweise(P.tests.intervall.AusschaltendeEintragen(L, L.ProgUeber, L.GrpUeber, L.ErsteAusgabe, p, intervall));
    hinweise(P.tests.intervall.InnereGruenzeitenEintragen(L, L.ProgUeber, L.GrpUeber, L.ErsteAusgabe, p, intervall));
    P.tests.Schritte(planTyp, schritte, p);
    pruefe(P.tests.schritte, EAProg::TSchrittPruefung::Sekunden(schritte));
    hinweise(P.tests.schritte.AusschaltendeEintragen(L, L.ProgUeber, L.GrpUeber, L.ErsteAusgabe, p, schritte));
    hinweise(P.tests.schritte.InnereGruenzeitenEintragen(L, L.ProgUeber, L.GrpUeber, L.ErsteAusgabe, p, schritte));
}

void programmBloecke(TFehlerListe& L, Pruefer& P, int p)
{
    const int z = TFehlerListe::CalcZInd(p);
    signalplanBloecke(L, P, p, z);
    schaltprogrammBloecke(L, P, p, z, 101, EP_P[p], EP_S[p]);
    schaltprogrammBloecke(L, P, p, z, 102, AP1_P[p], AP1_S[p]);
    schaltprogrammBloecke(L, P, p, z, 103, AP2_P[p], AP2_S[p]);

    using namespace PlanChecks;
    L.ProgUeber = false;
    L.BlockUeberschrift = LoadStr(10221);
    CheckDSWDehnFehler1(L, p, P.lichter);
    for (auto check : {CheckGruenUeber, CheckMinGruen, CheckGrPfeil})
        check(L, p);
    L.ProgUeber = false;
    L.BlockUeberschrift = LoadStr(10222);
    for (auto check : {CheckDSWDehnFehler2, CheckEinDauer, CheckGrvZwi, CheckDunkel, CheckProgsDa, CheckSynVerz,
                       CheckGehtAllrot, CheckAllrotZiel})
        check(L, p);
}

// Every change that runs through a transition program, weighed as the programs it joins are:
// the overlaps of conflicting groups and the intergreens inside it, from the source program
// into it and from it into the target program, each against the source program's matrix.
void uebergangsBloecke(TFehlerListe& L, Pruefer& P, const Database* database)
{
    if (!database || !VGG75())
        return;
    ZuordnungUebergangsProgData zuordnung;
    database->LoadData(&zuordnung);
    UebergangsprogrammeData programme;
    database->LoadData(&programme);
    EAProg::TEAProgPruefung& E = P.tests.intervall;
    E.database = database;
    JederGewogeneUebergang(zuordnung, programme.records, [&](const ZuordnungUebergangsProgRecord& r,
                                                             const EAP_TYP& T, int q, int z, int k) {
        E.TestZwischenZeiten(&T, q, z, k);
        bloeckeNeu(L);
        L.GrpUeber = true;
        const QString kopf = ersetzt(13528, {{"{1}", QString::number(r.Uebergangsprogramm)},
                                             {"{2}", QString::number(r.Von)},
                                             {"{3}", QString::number(r.Nach)},
                                             {"{4}", QString::number(r.Gsp)}});
        const Calczs calczs = [&E](int a, int b) { return E.GetCalczs(a, b); };
        const Schreiber W = [&](const QString& text, int g) {
            EintragenMitProgrammKopf(L, kopf, 0, L.ProgUeber, L.GrpUeber, L.ErsteAusgabe, g, text, false);
        };
        // Where it shows in the transition program, as its editor's marks give it.
        const EAProg::TProgrammPruefungBasis::Freigaben frei = EAProg::TEAProgPruefung::Sekunden(&T);
        const Zeitzeile zeiten = [&frei](int a, int b, int gefunden, int soll) {
            return EAProg::TProgrammPruefungBasis::ZeitZeile(frei, b, a, gefunden, soll);
        };
        zwischenzeitTest(L, TFehlerListe::CalcZInd(q), calczs, W, 10218, zeiten);
        ueberlappTest(L, calczs, W);
    });
}

void zusammenfassung(TFehlerListe& L)
{
    if (L.ZwischenFehler == 0 && L.UeberlappFehler1 == 0 && L.UeberlappFehler2 == 0 && L.Hinweise == 0)
        return;
    L.Zeile(QStringLiteral(" "));
    L.Zeile(QStringLiteral(" "));
    L.SetFarbe(TFehlerListe::Blau);
    L.Zeile(LoadStr(10224));
    L.Zeile(QStringLiteral("----------------"));
    L.SetFarbe(TFehlerListe::Schwarz);
    L.Zeile(QStringLiteral(" "));
    const std::pair<int, int> zeilen[] = {
        {10225, L.ZwischenFehler}, {10226, L.UeberlappFehler1}, {10227, L.UeberlappFehler2}, {10228, L.Hinweise}};
    for (const auto& [id, zahl] : zeilen) {
        if (zahl != 0)
            L.Zeile(StringTools::substResourceString(id, QStringLiteral("{1}"), QString::number(zahl)));
    }
}

} // namespace

void PruefeAlles(TFehlerListe& L, const Database* database)
{
    L.Hinweise = L.ZwischenFehler = L.UeberlappFehler1 = L.UeberlappFehler2 = 0;
    L.ProgUeber = L.GrpUeber = L.ZwischenUeber = L.UeberlappUeber = false;
    L.ErsteAusgabe = true;
    L.SetFarbe(TFehlerListe::Schwarz);
    L.SetGroesse(TFehlerListe::NormalGroesse);
    L.ListeLoeschen();
    const TFehlerListe::GruppenTexte gruppen(L);
    // Nothing changes the data set during the run: the lights this checker reads serve
    // every check after it too.
    SignalzeitPruefungen s(L, database);
    s.DatenFest = true;
    s.ZwischenFehler = &L.ZwischenFehler;
    s.UebergaengeImEigenenBlock = true;
    s.MinGruenDunkelFehlerBeiProgrammwechsel(L.ProgUeber, L.GrpUeber, L.ErsteAusgabe, L.Hinweise);
    s.ZwischenzeitfehlerBeiProgrammwechsel(L.ProgUeber, L.GrpUeber, L.ErsteAusgabe, L.Hinweise);
    s.ProgrammwechselAufAnforderung(L.ProgUeber, L.GrpUeber, L.ErsteAusgabe, L.Hinweise);
    s.MinGruenDunkelFehlerBeiEinschaltprogramm(L.ProgUeber, L.GrpUeber, L.ErsteAusgabe, L.Hinweise);
    s.MinGruenDunkelFehlerBeiAusschaltprogramm(L.ProgUeber, L.GrpUeber, L.ErsteAusgabe, L.Hinweise);
    s.MinGruenDunkelFehlerBeiStoerausschaltprogramm(L.ProgUeber, L.GrpUeber, L.ErsteAusgabe, L.Hinweise);
    s.AnforderungInGruenKeinZiel(L.ProgUeber, L.GrpUeber, L.ErsteAusgabe, L.Hinweise);
    {
        // The tests are made afresh for every run, but in storage kept from run to run: new
        // memory for their matrices costs more than clearing them.
        static thread_local std::optional<Pruefer> pruefer;
        pruefer.emplace();
        pruefer->lichter = &s;
        for (int p = 0; p < 12; ++p) {
            if (GewogenesProgramm(p))
                programmBloecke(L, *pruefer, p);
        }
        uebergangsBloecke(L, *pruefer, database);
        pruefer.reset();
    }

    using namespace AllgemeineHinweise;
    L.ProgUeber = false;
    L.BlockUeberschrift = LoadStr(10223);
    CheckGruppenzahl(L);
    CheckKoepfe(L);
    CheckSchalt(L);
    CheckWochenplan(L);
    CheckFeierplan(L);
    CheckSonderplan(L);
    CheckDVBMelder(L);
    CheckAllVorMelder(L);
    CheckHandAllrot(L);
    CheckPWAMelder(L);
    CheckZwischen(L);
    CheckZwischenzeitBerechnung(L, database);
    CheckGrv(L);
    CheckOhneFeindlichkeit(L, &s);
    CheckGSP0Gleich(L, database);
    CheckWBGelbblinken(L, database);
    CheckGBGelbblinken(L);
    if (FPruefungRotGelb == 0)
        CheckZwischenzeitenGelbZeiten(L, &s);
    CheckUebergangsprogrammeZuordnung(L, database);
    CheckSynverzoegerungVorGSP(L);

    zusammenfassung(L);
    L.SetPlanTyp(0);
}

// ---- The data-set-wide checks ----

namespace AllgemeineHinweise {

namespace {

bool inaktiveGruppe(int g)
{
    return AD.GrpAktiv[g] == 0 || g >= AD.phasenzahl;
}

// The first present program and inactive group input for which benutzt holds: one note.
template <typename Benutzt>
void melderInaktiverGruppen(TFehlerListe& L, int id, Benutzt benutzt)
{
    const int gruppen = GetGrpTypLimit(AGD);
    for (int p = 0; p < 12; ++p) {
        if (!programmFreigegeben(p))
            continue;
        for (int g = 0; g < gruppen && g < 32; ++g) {
            if (benutzt(p, g) && inaktiveGruppe(g)) {
                allgemein(L, id);
                return;
            }
        }
    }
}

} // namespace

void CheckGruppenzahl(TFehlerListe& L)
{
    if (!GespeicherteWerte::imRahmen(GespeicherteWerte::Feld::Gruppenzahl, AD.phasenzahl))
        allgemein(L, ersetzt(10321, {{"{1}", QString::number(AD.phasenzahl)}}));
}

void CheckKoepfe(TFehlerListe& L)
{
    if (Ist_VTR() && !TestAktiveSignalgeber())
        allgemein(L, 10284);
}

void CheckSchalt(TFehlerListe& L)
{
    if (!SchaltpunkteDa())
        allgemein(L, 10289);
}

void CheckWochenplan(TFehlerListe& L)
{
    if (!WochenplanDa())
        allgemein(L, 10290);
}

void CheckFeierplan(TFehlerListe& L)
{
    if (!DayPlans::FeiertageAllePlanDaten())
        allgemein(L, 10291);
}

void CheckSonderplan(TFehlerListe& L)
{
    if (!DayPlans::SonderplanAllePlanDaten())
        allgemein(L, 10292);
}

void CheckDVBMelder(TFehlerListe& L)
{
    if (Ist_KSL48A())
        melderInaktiverGruppen(L, 10285, [](int p, int g) { return (DVB[p].DAB[g] & 0x05) != 0; });
}

void CheckAllVorMelder(TFehlerListe& L)
{
    if (Ist_KSL48A() && AGD.KSLVersion > 7)
        melderInaktiverGruppen(L, 10295, [](int p, int g) { return (ALLVOR[p].AVAD[g] & 0x03) != 0; });
}

void CheckHandAllrot(TFehlerListe& L)
{
    if (!Ist_KSL48A() || AGD.KSLVersion <= 7)
        return;
    CheckAllrotStelle();
    if ((ALLROT_STELLE[0] & 0x20) == 0)
        allgemein(L, 10300);
}

void CheckPWAMelder(TFehlerListe& L)
{
    if (Ist_KSL48A())
        melderInaktiverGruppen(L, 10286, [](int p, int g) { return PWD.PAN[g][p] != 0 || PWD.PAB[g][p] != 0; });
}

void CheckZwischen(TFehlerListe& L)
{
    if (!TestZwi0())
        allgemein(L, 10287);
    // Also when no present program's pair test reads the matrix.
    if (ZwischenzeitenUngueltig())
        allgemein(L, 10320);
}

void CheckZwischenzeitBerechnung(TFehlerListe& L, const Database* database)
{
    ERechnenZwischenzeitWegDataVectorMap map;
    map.LoadAllData(database);
    for (const auto& [key, pair] : map) {
        if (pair->size() > 0 && !IntergreenCalculation::Verwendbar(pair->getTzw()))
            allgemein(L, ersetzt(6390, {{"{1}", QString::number(key.first + 1)}, {"{2}", QString::number(key.second + 1)}}));
    }
}

void CheckGrv(TFehlerListe& L)
{
    if (!TestGrv())
        allgemein(L, 10288);
}

void CheckOhneFeindlichkeit(TFehlerListe& L, const SignalzeitPruefungen* lichter)
{
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        for (int p = 0; p < GetProgTypLimit() && p < 12; ++p) {
            if (!programmFreigegeben(p))
                continue;
            const int m = TFehlerListe::CalcZInd(p);
            bool feindlich = false;
            for (int h = 0; h < 32 && !feindlich; ++h)
                feindlich = ZWI[m][g][h] != 0 || ZWI[m][h][g] != 0 || GRV[m][g][h] != 0 || GRV[m][h][g] != 0;
            if (feindlich)
                continue;
            // A group without a single conflict is one whose interlocks were lost, or one that
            // needs none: it is named where its green meets another's.
            const PD_TYP& P = PD[p];
            const auto gruen = [&](int gruppe, int t) {
                const uint8_t* reihe = lichter ? lichter->LichtReihe(p, gruppe) : nullptr;
                const int licht = reihe ? reihe[t] : Licht(&P, gruppe, t);
                return licht == LichtGruen || licht == (LichtGruen | LichtGelbDauer) || licht == (LichtGruen | LichtGelbBlink);
            };
            QString mit;
            for (int h = 0; h < n; ++h) {
                if (h == g)
                    continue;
                for (int t = 0; t < P.umlaufzeit && t < 10000; ++t) {
                    if (gruen(g, t) && gruen(h, t)) {
                        mit += (mit.isEmpty() ? QString() : QStringLiteral(", ")) + QString::number(h + 1);
                        break;
                    }
                }
            }
            if (mit.isEmpty())
                continue;
            allgemein(L, ersetzt(10322, {{"{1}", IntToS1(g + 1)},
                                         {"{BEZ1}", GetGrpBez12(g)},
                                         {"{2}", QString::number(p + 1)},
                                         {"{3}", mit}}));
            break;
        }
    }
}

void CheckGSP0Gleich(TFehlerListe& L, const Database* database)
{
    if (!TPlanBefunde::CheckGSPGleich(database))
        allgemein(L, 10293);
}

void CheckWBGelbblinken(TFehlerListe& L, const Database* database)
{
    GruenBlinkenChecks::TGelbBlinkenPruefung gelbBlinken(database);
    for (int g = 0; g < 24; ++g) {
        if (SigGrpStamm[g].KFBP == KFBPWechselblinker && gelbBlinken(g)) {
            allgemein(L, 10304);
            return;
        }
    }
}

bool CheckRotGelbBlinken(int g)
{
    const auto gelbBlinken = [](int licht) { return licht == LichtGelbBlink || licht == (LichtGelbBlink | LichtRot); };
    for (int p = 0; p < 12; ++p) {
        if (!programmFreigegeben(p))
            continue;
        for (int t = 0; t < PD[p].umlaufzeit; ++t) {
            if (gelbBlinken(Licht(&PD[p], g, t)))
                return true;
        }
        for (const EAP_TYP* X : {&EP_P[p], &AP1_P[p], &AP2_P[p]}) {
            for (int t = 0; t < X->Dauer; ++t) {
                if (gelbBlinken(EAProg::FLicht(X, g, t)))
                    return true;
            }
        }
    }
    return false;
}

void CheckGBGelbblinken(TFehlerListe& L)
{
    for (int g = 0; g < 24; ++g) {
        if (AD.GruenBlinken[g] != 0 && CheckRotGelbBlinken(g)) {
            allgemein(L, 10305);
            return;
        }
    }
}

namespace {

// The length of the first run of exactly that light: the last one of the cycle measured
// back from its last second, or the first one measured from second 0. reihe: the group's
// lights over the cycle when a checker of the run has them.
int ersterLauf(const PD_TYP& P, const uint8_t* reihe, int g, int licht, bool vomEnde)
{
    int zeit = 0;
    for (int i = 0; i < P.umlaufzeit; ++i) {
        const int t = vomEnde ? P.umlaufzeit - 1 - i : i;
        if ((reihe ? reihe[t] : Licht(&P, g, t)) == licht)
            ++zeit;
        else if (zeit > 0)
            break;
    }
    return zeit;
}

} // namespace

void CheckZwischenzeitenGelbZeiten(TFehlerListe& L, const SignalzeitPruefungen* lichter)
{
    const auto reihe = [lichter](int p, int g) { return lichter ? lichter->LichtReihe(p, g) : nullptr; };
    const int n = aktiveGruppen();
    for (int p = 0; p < GetProgTypLimit() && p < 12; ++p) {
        if (!programmFreigegeben(p))
            continue;
        const int z = TFehlerListe::CalcZInd(p);
        int rotgelb[32];
        for (int l = 0; l < n; ++l)
            rotgelb[l] = ersterLauf(PD[p], reihe(p, l), l, LichtRotGelb, false);
        for (int j = 0; j < n; ++j) {
            const int A = ersterLauf(PD[p], reihe(p, j), j, LichtGelb, true);
            for (int l = 0; l < n; ++l) {
                if (l == j)
                    continue;
                const int R = rotgelb[l];
                const int I = ZWI[z][l][j];
                if (I <= 0 || A + R <= I)
                    continue;
                allgemein(L, ersetzt(10306, {{"{1}", IntToS1(j + 1)},
                                             {"{BEZ1}", GetGrpBez12(j)},
                                             {"{2}", IntToS1(l + 1)},
                                             {"{BEZ2}", GetGrpBez12(l)}}));
            }
        }
    }
}

void CheckUebergangsprogrammeZuordnung(TFehlerListe& L, const Database* database)
{
    if (!VGG75() || !database)
        return;
    ZuordnungUebergangsProgData zuordnung;
    database->LoadData(&zuordnung);
    UebergangsprogrammeData programme;
    database->LoadData(&programme);
    const auto programm = [](int32_t nummer) { return nummer >= 1 && nummer <= 12; };
    for (const ZuordnungUebergangsProgRecord& r : zuordnung.records) {
        if (r.Uebergangsprogramm == 0)
            continue;
        // A number below 1 or beyond the set names no program: the change cannot be judged.
        const bool gespeichert = r.Uebergangsprogramm >= 1 && r.Uebergangsprogramm <= programme.size();
        if (gespeichert && programm(r.Von) && programm(r.Nach)
            && programme.records[size_t(r.Uebergangsprogramm - 1)].Dauer > 0)
            continue;
        allgemein(L, ersetzt(10308, {{"{von}", QString::number(r.Von)},
                                     {"{nach}", QString::number(r.Nach)},
                                     {"{1}", QString::number(r.Uebergangsprogramm)}}));
    }
}

void CheckSynverzoegerungVorGSP(TFehlerListe& L)
{
    for (int p = 0; p < 12; ++p) {
        if (!programmFreigegeben(p))
            continue;
        const PD_TYP& P = PD[p];
        const int U = P.umlaufzeit;
        const int s1 = P.syncv1 + 1 > U ? P.syncv1 + 1 - U : P.syncv1 + 1;
        const int s2 = P.syncv2 + 1 > U ? P.syncv2 + 1 - U : P.syncv2 + 1;
        for (int i = 0; i < 6; ++i) {
            const int G = P.gsp[i];
            if (i > 0 && G <= 0)
                continue;
            const auto melde = [&](int syn) {
                allgemein(L, ersetzt(10309, {{"{prog}", QString::number(p + 1)},
                                             {"{syn}", QString::number(syn)},
                                             {"{gsp}", QString::number(i + 1)}}));
            };
            if (P.anforderzeit1 > 0 && (s1 == G || (G == 0 && s1 == U)))
                melde(1);
            if (P.anforderzeit2 > 0 && (s2 == G || (G == 0 && s2 == U)))
                melde(2);
        }
    }
}

} // namespace AllgemeineHinweise
