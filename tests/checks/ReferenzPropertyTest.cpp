// Every hostile hand-over the independent reference check finds in a random data set is
// listed by the whole check, as the gate before a save or a send runs it, as an error under
// the place where it happens. The sets are valid ones a planner could make: 2 to 32 groups,
// 1 to 12 programs with greens over the cycle's end, one matrix for all programs (with stale
// copies left in the other slots) or one per program, switch-on, targeted switch-off and
// fault switch-off programs in interval or step form or in both, change points and transition programs, greens
// shown dark, sync delays and sync points, minimum greens, and VTR sets with changes on demand.
// Every green shorter than its minimum the reference finds, inside a switch program too, is
// listed as a minimum green finding of that group at that place.

#include "../model/DataSetFixture.h"
#include "../model/TestDataSetHost.h"
#include "ReferenzPruefung.h"

#include "checks/ErrorList.h"
#include "checks/IntergreenFaults.h"
#include "checks/PruefeAlles.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/ProgramChangeRecords.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/UebergangsprogrammeData.h"
#include "programs/EAProgPruefung.h"
#include "programs/SchrittPruefung.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

namespace {

class ReferenzPropertyTest : public kvtest::DataSetTest {
protected:
    kvtest::TestDataSetHost host;
    TFehlerListe list;
};

struct Zufall {
    QRandomGenerator r;
    int zahl(int von, int bis) { return int(r.bounded(von, bis + 1)); }
    bool ja(int prozent) { return zahl(1, 100) <= prozent; }
};

// A green of `laenge` seconds from `von`, over the cycle's end when it reaches past it.
void planGruen(PD_TYP& P, int g, int von, int laenge)
{
    const int U = P.umlaufzeit;
    int bis = von + laenge;
    if (bis > U)
        bis -= U;
    P.gruenvon1[g] = von;
    P.gruenbis1[g] = bis;
}

void intervall(Zufall& z, EAP_TYP& P, int n)
{
    std::memset(&P, 0, sizeof P);
    if (z.ja(25))
        return;
    P.Dauer = z.zahl(1, 14);
    for (int g = 0; g < n; ++g) {
        if (z.ja(40))
            continue;
        const int v = z.zahl(0, P.Dauer - 1);
        const int b = z.zahl(v + 1, P.Dauer);
        // Dark at the start (signals still off) or at the end (switched off), else green.
        if (z.ja(25)) {
            P.AusV[g] = v == 0 || z.ja(50) ? 0 : v;
            P.AusB[g] = P.AusV[g] == 0 ? b : P.Dauer;
        } else {
            P.GruenV[g] = v;
            P.GruenB[g] = b;
        }
    }
}

void schritte(Zufall& z, EAS_TYP (&S)[3], int n)
{
    std::memset(S, 0, sizeof S);
    if (z.ja(25))
        return;
    for (EAS_TYP& s : S) {
        s.dauer = z.zahl(0, 6);
        for (int g = 0; g < n; ++g) {
            s.gruenan[g] = z.ja(35);
            s.rotan[g] = !s.gruenan[g];
        }
    }
}

// A second of the cycle none of the program's switch and change points nor sync seconds
// falls on: a planner keeps sync delays off them (the checks name such a delay) and a sync
// point off a delay.
int freieSekunde(Zufall& z, const PD_TYP& P)
{
    for (;;) {
        const int t = z.zahl(1, P.umlaufzeit - 1);
        if (t != P.ezp % P.umlaufzeit && t != P.azp % P.umlaufzeit && t != P.gsp[0] && t != P.gsp[1]
            && t != P.syncv1 && t != P.syncv2 && t != P.anforderzeit1 && t != P.anforderzeit2)
            return t;
    }
}

// Sync delays with their points, for some programs: a point of 0 is none.
void synchron(Zufall& z, PD_TYP& P)
{
    if (!z.ja(30))
        return;
    P.syncv1 = freieSekunde(z, P);
    P.anforderzeit1 = z.ja(30) ? 0 : freieSekunde(z, P);
    if (z.ja(40)) {
        P.syncv2 = freieSekunde(z, P);
        P.anforderzeit2 = z.ja(30) ? 0 : freieSekunde(z, P);
    }
}

// A second a change on demand leaves or enters at, 1 up to the cycle time, off the delays.
int wechselSekunde(Zufall& z, const PD_TYP& P)
{
    for (;;) {
        const int t = z.zahl(1, P.umlaufzeit);
        if (t % P.umlaufzeit != P.syncv1 && t % P.umlaufzeit != P.syncv2)
            return t;
    }
}

// One random data set into the globals and the database.
void datensatz(Zufall& z, kvtest::TestDataSetHost& host)
{
    const bool vtr = z.ja(20);
    AGD.ATyp = vtr ? ATypVTRFunk : ATypKSL48;
    AGD.KSLVersion = 40;
    AGD.VTRVersion = 2;
    const int n = z.ja(20) ? z.zahl(17, 32) : z.zahl(2, 8);
    AD.phasenzahl = n;
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    std::memset(PD, 0, sizeof PD);
    std::memset(ZWI, 0, sizeof ZWI);
    std::memset(GRV, 0, sizeof GRV);
    for (int g = 0; g < 32; ++g) {
        SigGrpStamm[g].RG = 1;
        SigGrpStamm[g].Ge = 3;
        SigGrpStamm[g].MinGr = z.ja(50) ? 1 : z.zahl(2, 9);
    }
    const int programme = vtr ? z.zahl(1, 4) : z.ja(50) ? 1 : z.zahl(2, z.ja(20) ? 12 : 3);
    for (int p = 0; p < programme; ++p) {
        AD.ProgDa[p] = 1;
        PD_TYP& P = PD[p];
        P.lfnummer = p + 1;
        P.umlaufzeit = z.zahl(20, 90);
        for (int g = 0; g < n; ++g) {
            if (g > 0 && z.ja(10))
                continue; // red all cycle
            planGruen(P, g, z.zahl(0, P.umlaufzeit - 1), z.zahl(2, P.umlaufzeit / 2));
            P.Gr1Dunkel[g] = z.ja(8);
        }
        // A switch point may be written as the cycle time, second 0 again.
        P.ezp = z.zahl(0, P.umlaufzeit);
        P.azp = z.zahl(0, P.umlaufzeit);
        P.gsp[0] = z.zahl(0, P.umlaufzeit - 1);
        if (z.ja(30))
            P.gsp[1] = z.zahl(1, P.umlaufzeit - 1);
        synchron(z, P);
    }
    // Changes on demand between programs 1 and 2, and 3 and 4, out of and into any second
    // of the cycle, the cycle time being second 0 again.
    std::memset(&PWVTR_DAT, 0, sizeof PWVTR_DAT);
    PWVTR_DAT.VTRVersion = 2;
    for (int k = 0; vtr && k < 2; ++k) {
        if (2 * k + 1 >= programme || !z.ja(70))
            continue;
        PWVTR_DAT.PAN[z.zahl(0, 11)][k] = 1;
        PWVTR_DAT.VONP13[k] = wechselSekunde(z, PD[2 * k]);
        PWVTR_DAT.NACH24[k] = wechselSekunde(z, PD[2 * k + 1]);
        PWVTR_DAT.VONP24[k] = wechselSekunde(z, PD[2 * k + 1]);
        PWVTR_DAT.NACH13[k] = wechselSekunde(z, PD[2 * k]);
    }
    // The matrices: conflicting pairs carry an interlock and a time each way.
    AGD.EineZwMaske = z.ja(50) ? 2 : 1;
    const int feindlich = z.zahl(10, 60);
    const int eigene = AGD.EineZwMaske == 2 ? 1 : 12;
    for (int m = 0; m < 12; ++m) {
        const bool gueltig = m < eigene;
        for (int a = 0; a < n; ++a) {
            for (int b = a + 1; b < n; ++b) {
                if (!z.ja(gueltig ? feindlich : 30))
                    continue;
                // Now and then a pair is marked only by a 0 s intergreen one way.
                if (z.ja(8)) {
                    const bool unten = z.ja(50); // the lower group entering
                    ZWI[m][unten ? a : b][unten ? b : a] = ZwiNullSekunden;
                    continue;
                }
                GRV[m][a][b] = GRV[m][b][a] = 1;
                ZWI[m][a][b] = z.ja(5) ? ZwiNullSekunden : z.zahl(0, 8);
                ZWI[m][b][a] = z.ja(5) ? ZwiNullSekunden : z.zahl(0, 8);
            }
        }
    }
    // Switch programs of a kind in one form for all programs, or for each program in one form
    // or in both.
    std::memset(EP_P, 0, sizeof EP_P);
    std::memset(AP1_P, 0, sizeof AP1_P);
    std::memset(AP2_P, 0, sizeof AP2_P);
    std::memset(EP_S, 0, sizeof EP_S);
    std::memset(AP1_S, 0, sizeof AP1_S);
    std::memset(AP2_S, 0, sizeof AP2_S);
    enum class Form { Intervall, Schritte, JeProgramm };
    const auto form = [&z] { return z.ja(40) ? Form::Intervall : z.ja(50) ? Form::Schritte : Form::JeProgramm; };
    const auto schaltprogramm = [&](Form f, EAP_TYP& P, EAS_TYP (&S)[3]) {
        const int je = f == Form::JeProgramm ? z.zahl(0, 2) : f == Form::Schritte ? 1 : 0;
        if (je != 1)
            intervall(z, P, n);
        if (je != 0)
            schritte(z, S, n);
    };
    const Form ein = form();
    const Form aus = form();
    const Form stoerung = form();
    for (int p = 0; p < programme; ++p) {
        schaltprogramm(ein, EP_P[p], EP_S[p]);
        schaltprogramm(aus, AP1_P[p], AP1_S[p]);
        // The editor draws no green into a fault switch-off program, but a file or a
        // controller's read-back can carry one, and the controller runs it on a fault.
        schaltprogramm(stoerung, AP2_P[p], AP2_S[p]);
    }
    // Transition programs for some changes.
    ZuordnungUebergangsProgData zuordnung;
    UebergangsprogrammeData uebergaenge;
    if (!vtr && programme > 1 && z.ja(60)) {
        const int anzahl = z.zahl(1, 4);
        for (int i = 0; i < anzahl; ++i) {
            EAP_TYP& T = uebergaenge[i];
            T.Dauer = z.zahl(1, 12);
            for (int g = 0; g < n; ++g) {
                if (z.ja(50))
                    continue;
                const int v = z.zahl(0, T.Dauer - 1);
                T.GruenV[g] = v;
                T.GruenB[g] = z.zahl(v + 1, T.Dauer);
            }
        }
        const int zuordnungen = z.zahl(1, 4);
        for (int i = 0; i < zuordnungen; ++i) {
            ZuordnungUebergangsProgRecord& r = zuordnung[i];
            r.Von = z.zahl(1, programme);
            do {
                r.Nach = z.zahl(1, programme);
            } while (r.Nach == r.Von);
            r.Gsp = z.ja(80) ? 1 : 2;
            r.Uebergangsprogramm = z.zahl(1, anzahl);
        }
    }
    host.db.SaveData(&zuordnung);
    host.db.SaveData(&uebergaenge);
}

// What the list names: (place, lower group, higher group) for every pair line, the place
// being the red heading above it or, for a direct change, the change its next line names.
std::set<std::tuple<std::string, int, int>> gelistet(const QStringList& lines)
{
    static const QRegularExpression kopf(QStringLiteral(
        "^(Signalzeitenplan - Programm \\d+:|Einschaltprogramm - Programm \\d+:|"
        "Ausschaltprogramm(?: bei Störung)? - Programm \\d+:|"
        "Bei Einschaltprogramm nach Signalzeitenplan - Programm \\d+:|"
        "Bei Signalzeitenplan nach Ausschaltprogramm(?: bei Störung)? - Programm \\d+:|"
        "Übergangsprogramm \\d+ - Programm \\d+ nach Programm \\d+ \\(GSP \\d+\\):|Sonstige Hinweise.*|Allgemeine Hinweise)$"));
    static const QRegularExpression paar(QStringLiteral("^Gruppe +(\\d+) .*(zu|mit) Gruppe +(\\d+) "));
    static const QRegularExpression wechsel(QStringLiteral(
        "^(Programm \\d+ nach Programm \\d+ \\((?:GSP \\d+|Wechsel auf Anforderung aus Sekunde \\d+ in Sekunde \\d+)\\)) - "
        "ermittelte Zwischenzeit"));
    std::set<std::tuple<std::string, int, int>> s;
    std::string ort;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (kopf.match(lines[i]).hasMatch()) {
            ort = lines[i].toStdString();
            continue;
        }
        const QRegularExpressionMatch p = paar.match(lines[i]);
        if (!p.hasMatch())
            continue;
        const int a = p.captured(1).toInt();
        const int b = p.captured(3).toInt();
        std::string hier = ort;
        if (i + 1 < lines.size()) {
            const QRegularExpressionMatch w = wechsel.match(lines[i + 1]);
            if (w.hasMatch())
                hier = w.captured(1).toStdString();
        }
        s.insert({hier, std::min(a, b), std::max(a, b)});
    }
    return s;
}

// What the list names as a minimum green finding: (place, group), the place named as the
// reference names it.
std::set<std::pair<std::string, int>> gelistetGruen(const QStringList& lines)
{
    static const QRegularExpression programm(
        QStringLiteral("^(?:Signalzeitenplan|Gruppen bezogene Hinweise) - Programm (\\d+)"));
    static const QRegularExpression gruppe(QStringLiteral("^Gruppe +(\\d+)(?: [^:]*)?:$"));
    static const QRegularExpression wechsel(QStringLiteral(
        "^(Programm \\d+ nach Programm \\d+ \\((?:GSP \\d+|Wechsel auf Anforderung aus Sekunde \\d+ in Sekunde \\d+)\\)) - "
        "ermittelte Grün / Dunkelzeit"));
    static const QRegularExpression gruppenZeile(QStringLiteral("^Gruppe +(\\d+) .*:\\s+- ermittelte Grün / Dunkelzeit"));
    static const QRegularExpression uebergang(QStringLiteral("Übergangsprogramm (\\d+)"));
    static const QRegularExpression plan(QStringLiteral("Unterschreitung Mindest Grünzeit bei Gruppe (\\d+)"));
    static const QRegularExpression schaltprogramm(
        QStringLiteral("^(?:Einschaltprogramm|Ausschaltprogramm|Ausschaltprogramm bei Störung) - Programm \\d+:$"));
    static const QRegularExpression innen(QStringLiteral("^Min Freigabezeit unterschritten: Grün ab Sekunde"));
    std::set<std::pair<std::string, int>> s;
    std::string prog;
    int g = 0;
    std::string wo; // the place of the next group line
    std::string schalt; // the switch program whose block the lines are in
    for (const QString& l : lines) {
        if (const auto m = programm.match(l); m.hasMatch()) {
            prog = m.captured(1).toStdString();
            wo.clear();
            schalt.clear();
        }
        if (schaltprogramm.match(l).hasMatch())
            schalt = l.toStdString();
        if (innen.match(l).hasMatch() && !schalt.empty())
            s.insert({schalt, g});
        if (const auto m = gruppe.match(l); m.hasMatch())
            g = m.captured(1).toInt();
        if (l == QStringLiteral("Min Freigabezeit Einschaltprogramm nach EZP:"))
            wo = "Bei Einschaltprogramm nach Signalzeitenplan - Programm " + prog + ":";
        else if (l == QStringLiteral("Min Freigabezeit unterschritten AZP nach Ausschaltprogramm:"))
            wo = "Bei Signalzeitenplan nach Ausschaltprogramm - Programm " + prog + ":";
        else if (l == QStringLiteral("Min Freigabezeit unterschritten AZP nach Ausschaltprogramm bei Störung:"))
            wo = "Bei Signalzeitenplan nach Ausschaltprogramm bei Störung - Programm " + prog + ":";
        else if (const auto m = uebergang.match(l); m.hasMatch() && !l.startsWith(QStringLiteral("Gruppe")))
            wo = "Übergangsprogramm " + m.captured(1).toStdString() + " - Programm " + prog;
        if (const auto m = wechsel.match(l); m.hasMatch())
            s.insert({m.captured(1).toStdString(), g});
        else if (const auto m = gruppenZeile.match(l); m.hasMatch() && !wo.empty())
            s.insert({wo, m.captured(1).toInt()});
        else if (const auto m = plan.match(l); m.hasMatch())
            s.insert({"Signalzeitenplan - Programm " + prog + ":", m.captured(1).toInt()});
    }
    return s;
}

// The entries of the intergreen sections that are not followed by the time found and the one
// required (and, where the place has one, the second it shows at).
long ohneZeiten(const QStringList& lines, std::string& beispiel)
{
    static const QRegularExpression paar(QStringLiteral("^Gruppe +\\d+ .*(zu|mit) Gruppe +\\d+ "));
    long ohne = 0;
    bool zwischen = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i] == QStringLiteral("Zwischenzeitfehler:"))
            zwischen = true;
        else if (lines[i] == QStringLiteral("feindliche Überlappungen:") || lines[i].trimmed().isEmpty())
            zwischen = false;
        if (!zwischen || !paar.match(lines[i]).hasMatch())
            continue;
        const QString naechste = i + 1 < lines.size() ? lines[i + 1] : QString();
        if (naechste.contains(QStringLiteral("rmittelte Zwischenzeit = ")) && naechste.contains(QStringLiteral("(erforderlich = ")))
            continue;
        if (ohne++ == 0)
            beispiel = lines.mid(std::max<qsizetype>(0, i - 4), 6).join(u'|').toStdString();
    }
    return ohne;
}

// A released program keeps one of its switch programs in both forms.
bool beideFormen()
{
    const auto beide = [](const EAP_TYP& P, const EAS_TYP (&S)[3]) {
        return P.Dauer > 0 && (S[0].dauer != 0 || S[1].dauer != 0 || S[2].dauer != 0);
    };
    for (int p = 0; p < 12; ++p) {
        if (AD.ProgDa[p] && (beide(EP_P[p], EP_S[p]) || beide(AP1_P[p], AP1_S[p]) || beide(AP2_P[p], AP2_S[p])))
            return true;
    }
    return false;
}

// The kind of place, for the count of kinds the sets reach.
std::string art(const std::string& ort)
{
    if (ort.find("Wechsel auf Anforderung") != std::string::npos)
        return "Wechsel auf Anforderung";
    // The longer names first: a fault switch-off program's place begins as a targeted one's.
    for (const char* a : {"Signalzeitenplan", "Einschaltprogramm", "Ausschaltprogramm bei Störung", "Ausschaltprogramm",
                          "Bei Einschaltprogramm", "Bei Signalzeitenplan nach Ausschaltprogramm bei Störung",
                          "Bei Signalzeitenplan", "Übergangsprogramm"}) {
        if (ort.rfind(a, 0) == 0)
            return a;
    }
    return "Programmwechsel";
}

TEST_F(ReferenzPropertyTest, EveryHostileHandOverTheReferenceFindsIsListedAsAnError)
{
    // KV_REFERENZ_SAETZE sets another count for a longer run.
    const int kSaetze = qEnvironmentVariableIsSet("KV_REFERENZ_SAETZE") ? qEnvironmentVariableIntValue("KV_REFERENZ_SAETZE") : 800;
    Zufall z{QRandomGenerator(20261225)};
    long paare = 0, verstoesse = 0, verpasst = 0, saetzeMitVerstoss = 0;
    long gruenzeiten = 0, gruenVerstoesse = 0, gruenVerpasst = 0, saetzeBeideFormen = 0;
    std::set<std::string> orte;
    // Entries the whole check lists under a place where the reference finds nothing, by
    // kind: its conservative rules, not misses.
    std::map<std::string, long> mehr, mehrGruen;
    for (int i = 0; i < kSaetze; ++i) {
        datensatz(z, host);
        ZuordnungUebergangsProgData zuordnung;
        host.db.LoadData(&zuordnung);
        UebergangsprogrammeData programme;
        host.db.LoadData(&programme);
        const referenz::Ergebnis ref = referenz::pruefe(zuordnung, programme);
        PruefeAlles(list, &host.db);
        const QStringList lines = list.WasDa() ? list.text().split(u'\n') : QStringList();
        const auto liste = gelistet(lines);
        std::string beispiel;
        const long ohne = ohneZeiten(lines, beispiel);
        EXPECT_EQ(ohne, 0) << "set " << i << ": " << beispiel;
        const auto listeGruen = gelistetGruen(lines);
        paare += ref.paare;
        gruenzeiten += ref.gruenzeiten;
        std::set<std::tuple<std::string, int, int>> gefunden;
        std::set<std::pair<std::string, int>> gefundenGruen;
        bool zwischen = false, gruen = false;
        for (const referenz::Verstoss& v : ref.verstoesse) {
            if (v.art == referenz::Art::Mindestgruen) {
                gefundenGruen.insert({v.ort, v.X});
                gruen = true;
            } else {
                gefunden.insert({v.ort, std::min(v.X, v.Y), std::max(v.X, v.Y)});
                zwischen = true;
            }
        }
        saetzeMitVerstoss += ref.verstoesse.empty() ? 0 : 1;
        saetzeBeideFormen += beideFormen() ? 1 : 0;
        if (zwischen) {
            EXPECT_GT(list.ZwischenFehler + list.UeberlappFehler1, 0) << "set " << i;
        }
        if (gruen) {
            EXPECT_GT(list.Hinweise, 0) << "set " << i;
        }
        for (const auto& eintrag : liste) {
            const std::string& ort = std::get<0>(eintrag);
            if (!ort.empty() && ort.rfind("Sonstige", 0) != 0 && ort.rfind("Allgemeine", 0) != 0 && !gefunden.count(eintrag))
                ++mehr[art(ort)];
        }
        for (const auto& eintrag : listeGruen) {
            if (!gefundenGruen.count(eintrag))
                ++mehrGruen[art(eintrag.first)];
        }
        int gezeigt = 0;
        for (const referenz::Verstoss& v : ref.verstoesse) {
            const bool mindest = v.art == referenz::Art::Mindestgruen;
            orte.insert(art(v.ort) + (v.art == referenz::Art::Ueberlappung ? " (green together)"
                                      : mindest                            ? " (minimum green)"
                                                                           : ""));
            if (mindest) {
                ++gruenVerstoesse;
                if (listeGruen.count({v.ort, v.X}))
                    continue;
                ++gruenVerpasst;
            } else {
                ++verstoesse;
                if (liste.count({v.ort, std::min(v.X, v.Y), std::max(v.X, v.Y)}))
                    continue;
                ++verpasst;
            }
            if (gezeigt++ < 3) {
                ADD_FAILURE() << "set " << i << ": " << v.ort << " group " << v.X
                              << (mindest ? std::string(" green") : " to " + std::to_string(v.Y))
                              << (v.art == referenz::Art::Ueberlappung ? " green together" : "") << ", found "
                              << v.gefunden << " s, required " << v.soll << " s, not listed\n"
                              << lines.join(u'\n').toStdString();
            }
        }
    }
    std::ostringstream bericht;
    bericht << kSaetze << " sets (" << saetzeMitVerstoss << " with a violation, " << saetzeBeideFormen
            << " with a switch program in both forms); intergreens and overlaps: " << paare
            << " conflicting pairs compared, " << verstoesse << " violations, " << verstoesse - verpasst
            << " listed, " << verpasst << " missed; minimum greens: " << gruenzeiten << " greens weighed, "
            << gruenVerstoesse << " violations, " << gruenVerstoesse - gruenVerpasst << " listed, " << gruenVerpasst
            << " missed; " << orte.size() << " kinds of place reached; pairs listed beyond the reference:";
    for (const auto& [kind, anzahl] : mehr)
        bericht << ' ' << kind << ' ' << anzahl << ';';
    bericht << " minimum greens listed beyond the reference:";
    for (const auto& [kind, anzahl] : mehrGruen)
        bericht << ' ' << kind << ' ' << anzahl << ';';
    RecordProperty("bericht", bericht.str());
    std::cout << bericht.str() << '\n';
    EXPECT_EQ(verpasst, 0);
    EXPECT_EQ(gruenVerpasst, 0);
    EXPECT_GT(saetzeBeideFormen, kSaetze / 20) << "the sets hold switch programs in both forms";
    // The sets reach every place the reference measures.
    EXPECT_GE(orte.size(), 25u) << [&] {
        std::string s;
        for (const auto& o : orte)
            s += o + "; ";
        return s;
    }();
}

} // namespace

// ---- One verdict everywhere ----

namespace {

// A pair entry of a list: the place's kind (101 switch-on, 102 targeted and 103 fault
// switch-off, 104 transition program) and program, the two groups and whether the entry is
// an overlap.
using Eintrag = std::tuple<int, int, int, int, bool>;

// The switch and transition program places of the whole list, by kind and program.
std::multiset<Eintrag> ganzeListe(const QStringList& lines)
{
    static const QRegularExpression kopf(QStringLiteral(
        "^(Einschaltprogramm|Ausschaltprogramm|Ausschaltprogramm bei Störung|Bei Einschaltprogramm nach Signalzeitenplan|"
        "Bei Signalzeitenplan nach Ausschaltprogramm|Bei Signalzeitenplan nach Ausschaltprogramm bei Störung) - "
        "Programm (\\d+):$"));
    static const QRegularExpression uebergang(
        QStringLiteral("^Übergangsprogramm (\\d+) - Programm \\d+ nach Programm \\d+ \\(GSP \\d+\\):$"));
    static const QRegularExpression andererKopf(
        QStringLiteral("^(Signalzeitenplan - Programm|Gruppen bezogene Hinweise|Sonstige Hinweise|Allgemeine Hinweise)"));
    static const QRegularExpression paar(QStringLiteral("^Gruppe +(\\d+) .*(zu|mit) Gruppe +(\\d+) "));
    std::multiset<Eintrag> s;
    int art = 0, programm = 0;
    for (const QString& l : lines) {
        if (const auto m = kopf.match(l); m.hasMatch()) {
            const QString k = m.captured(1);
            art = k.contains(QStringLiteral("Störung")) ? 103 : k.contains(QStringLiteral("Ausschalt")) ? 102 : 101;
            programm = m.captured(2).toInt();
        } else if (const auto m = uebergang.match(l); m.hasMatch()) {
            art = 104;
            programm = m.captured(1).toInt();
        } else if (andererKopf.match(l).hasMatch()) {
            art = 0;
        } else if (const auto m = paar.match(l); m.hasMatch() && art != 0) {
            s.insert({art, programm, m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2) == u"mit"});
        }
    }
    return s;
}

// An editor's program-check list: its pair entries under the program headings, and its two
// count lines.
struct EditorListe {
    std::multiset<Eintrag> eintraege;
    int zwischen = 0;
    int ueberlapp = 0;
};

EditorListe editorListe(const TFehlerListe& L, int art)
{
    static const QRegularExpression kopf(QStringLiteral(
        "^(?:Einschaltprogramm|Ausschaltprogramm|Ausschaltprogramm bei Störung|Übergangsprogramm) - Programm (\\d+):$"));
    static const QRegularExpression marke(QStringLiteral("^Gruppe (\\d+) (zu|mit) Gruppe (\\d+),"));
    static const QRegularExpression zwischen(QStringLiteral("^Zwischenzeit Fehler : (\\d+)$"));
    static const QRegularExpression ueberlapp(QStringLiteral("^Überlappungen +: (\\d+)$"));
    EditorListe e;
    if (!L.WasDa())
        return e;
    int programm = 0;
    for (const QString& l : L.text().split(u'\n')) {
        if (const auto m = kopf.match(l); m.hasMatch())
            programm = m.captured(1).toInt();
        else if (const auto m = marke.match(l); m.hasMatch())
            e.eintraege.insert({art, programm, m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2) == u"mit"});
        else if (const auto m = zwischen.match(l); m.hasMatch())
            e.zwischen = m.captured(1).toInt();
        else if (const auto m = ueberlapp.match(l); m.hasMatch())
            e.ueberlapp = m.captured(1).toInt();
    }
    return e;
}

long zahl(const std::multiset<Eintrag>& s, bool ueberlappungen)
{
    return std::count_if(s.begin(), s.end(), [&](const Eintrag& e) { return std::get<4>(e) == ueberlappungen; });
}

std::string zeigen(const std::multiset<Eintrag>& s)
{
    std::ostringstream o;
    for (const auto& [art, p, a, b, mit] : s)
        o << art << "/" << p << ":" << a << (mit ? " mit " : " zu ") << b << "; ";
    return o.str();
}

// Beyond the sets of the reference: programs left unreleased between released ones, programs
// released beyond the type's count, transition programs without a duration (a change through
// one runs straight from program to program) and transition programs numbered as signal
// programs that are not released.
void mehrVielfalt(Zufall& z, kvtest::TestDataSetHost& host)
{
    int freigegeben = 0;
    for (int p = 0; p < 12; ++p)
        freigegeben += AD.ProgDa[p] ? 1 : 0;
    for (int p = 0; p < 12 && freigegeben > 1; ++p) {
        if (AD.ProgDa[p] && z.ja(15)) {
            AD.ProgDa[p] = 0;
            --freigegeben;
        }
    }
    // A firmware that runs six programs, with a program beyond them released: a copy of
    // program 1 and its switch programs as program 7 or later.
    if (!Ist_VTR() && z.ja(25)) {
        AGD.KSLVersion = 10;
        const int p = z.zahl(6, 11);
        if (!AD.ProgDa[p] && AD.ProgDa[0]) {
            AD.ProgDa[p] = 1;
            PD[p] = PD[0];
            PD[p].lfnummer = p + 1;
            EP_P[p] = EP_P[0];
            AP1_P[p] = AP1_P[0];
            AP2_P[p] = AP2_P[0];
            std::memcpy(EP_S[p], EP_S[0], sizeof EP_S[0]);
            std::memcpy(AP1_S[p], AP1_S[0], sizeof AP1_S[0]);
            std::memcpy(AP2_S[p], AP2_S[0], sizeof AP2_S[0]);
        }
    }
    UebergangsprogrammeData programme;
    host.db.LoadData(&programme);
    for (EAP_TYP& T : programme.records) {
        if (z.ja(25))
            T.Dauer = 0;
    }
    host.db.SaveData(&programme);
}

} // namespace

// Every list a user meets names the same findings and counts them alike: the editors'
// program checks (each switch program kind in both forms, the transition programs), the
// whole check's list that gates a save or a send, the tree's verdicts, the verdict that
// decides whether the editors open after a load and the failures that choose them.
TEST_F(ReferenzPropertyTest, EveryListTheTreeAndTheDeferredCheckAgreeWithTheWholeList)
{
    const int kSaetze = qEnvironmentVariableIsSet("KV_EINIG_SAETZE") ? qEnvironmentVariableIntValue("KV_EINIG_SAETZE") : 300;
    Zufall z{QRandomGenerator(20261226)};
    std::map<int, long> befundeJeArt, saetzeJeArt;
    long unterschiede = 0, wechselBefunde = 0, saetzeMitWechsel = 0, uebergangOhneDauer = 0, saetzeBeideFormen = 0;
    long jenseitsGrenze = 0, ungenutzteNummer = 0, ueberschriften = 0;
    const auto pruefeGleich = [&](bool gleich, int i, const std::string& was, const QStringList& lines) {
        if (gleich)
            return;
        if (unterschiede++ < 4)
            ADD_FAILURE() << "set " << i << ": " << was << "\n" << lines.join(u'\n').toStdString();
    };
    for (int i = 0; i < kSaetze; ++i) {
        datensatz(z, host);
        mehrVielfalt(z, host);
        saetzeBeideFormen += beideFormen() ? 1 : 0;
        for (int p = GetProgTypLimit(); p < 12; ++p)
            jenseitsGrenze += AD.ProgDa[p] ? 1 : 0;

        PruefeAlles(list, &host.db);
        const QStringList lines = list.WasDa() ? list.text().split(u'\n') : QStringList();
        const std::multiset<Eintrag> ganz = ganzeListe(lines);
        const long fehler = list.ZwischenFehler + list.UeberlappFehler1;

        // No entry stands under another section's heading, nor after group hints without one.
        {
            QString sektion;
            for (const QString& l : lines) {
                if (l == QStringLiteral("Zwischenzeitfehler:") || l.startsWith(QStringLiteral("Zwischenzeitfehler bei")))
                    sektion = QStringLiteral("zu");
                else if (l == QStringLiteral("feindliche Überlappungen:"))
                    sektion = QStringLiteral("mit");
                else if (l.startsWith(QStringLiteral("Min Freigabezeit")) || l.startsWith(QStringLiteral("Ausschaltprogramm endet"))
                         || l.startsWith(QStringLiteral("Grün nach Gelb")) || l.endsWith(u':'))
                    sektion.clear();
                static const QRegularExpression paar(QStringLiteral("^Gruppe +\\d+ .*(zu|mit) Gruppe +\\d+ "));
                const auto m = paar.match(l);
                if (m.hasMatch() && m.captured(1) != sektion) {
                    ++ueberschriften;
                    pruefeGleich(false, i, "an entry without its section heading: " + l.toStdString(), lines);
                }
            }
        }

        // The editors' lists, as the deferred check and OK run them.
        std::multiset<Eintrag> editoren;
        const auto editor = [&](const EditorListe& e, int art, long wechsel) {
            editoren.insert(e.eintraege.begin(), e.eintraege.end());
            pruefeGleich(e.zwischen == zahl(e.eintraege, false) + wechsel && e.ueberlapp == zahl(e.eintraege, true), i,
                         "kind " + std::to_string(art) + ": the editor's counts " + std::to_string(e.zwischen) + "/"
                             + std::to_string(e.ueberlapp) + " against its entries " + zeigen(e.eintraege),
                         lines);
        };
        const struct {
            int art;
            EAP_TYP (&intervalle)[12];
            EAS_TYP (&schritte)[12][3];
        } arten[] = {{101, EP_P, EP_S}, {102, AP1_P, AP1_S}, {103, AP2_P, AP2_S}};
        for (const auto& a : arten) {
            EAProg::TEAProgPruefung intervall;
            intervall.database = &host.db;
            intervall.PlanTyp = a.art;
            TFehlerListe L1;
            intervall.ProgrammCheck(a.intervalle, L1);
            editor(editorListe(L1, a.art), a.art, 0);
            EAProg::TSchrittPruefung schritte;
            schritte.PlanTyp = a.art;
            TFehlerListe L2;
            schritte.ProgrammCheck(&a.schritte[0][0], L2);
            editor(editorListe(L2, a.art), a.art, 0);
        }
        const ProgramChangeFindings wechsel = CountProgramChangeFindings(&host.db);
        if (VGG75()) {
            UebergangsprogrammeData programme;
            host.db.LoadData(&programme);
            ZuordnungUebergangsProgData zuordnung;
            host.db.LoadData(&zuordnung);
            for (const ZuordnungUebergangsProgRecord& r : zuordnung.records) {
                const int t = r.Uebergangsprogramm;
                if (t >= 1 && t <= programme.size()) {
                    uebergangOhneDauer += programme.records[size_t(t - 1)].Dauer <= 0 ? 1 : 0;
                    ungenutzteNummer += !AD.ProgDa[t - 1] ? 1 : 0;
                }
            }
            EAProg::TEAProgPruefung uebergaenge;
            uebergaenge.database = &host.db;
            uebergaenge.PlanTyp = 104;
            TFehlerListe L;
            uebergaenge.ProgrammCheck(programme.records, L);
            editor(editorListe(L, 104), 104, wechsel.direkt + wechsel.uebergang);
        }
        pruefeGleich(editoren == ganz, i, "editors " + zeigen(editoren) + "\nwhole list " + zeigen(ganz), lines);

        // The same findings counted by kind, as the tree and the deferred check weigh them.
        StoredIntergreenTests tests;
        long plan = 0;
        std::map<int, long> jeArt;
        for (int p = 0; p < 12; ++p) {
            if (!GewogenesProgramm(p))
                continue;
            plan += SignalPlanFindings(tests, p);
            for (const int art : {101, 102, 103})
                jeArt[art] += SwitchProgramFindings(tests, art, p);
        }
        jeArt[104] = TransitionBlockFindings(host.db);
        for (const int art : {101, 102, 103, 104}) {
            const long gelistet = std::count_if(ganz.begin(), ganz.end(), [&](const Eintrag& e) { return std::get<0>(e) == art; });
            pruefeGleich(jeArt[art] == gelistet, i,
                         "kind " + std::to_string(art) + ": " + std::to_string(jeArt[art]) + " counted, "
                             + std::to_string(gelistet) + " listed",
                         lines);
            befundeJeArt[art] += gelistet;
            saetzeJeArt[art] += gelistet > 0 ? 1 : 0;
        }
        wechselBefunde += wechsel.direkt + wechsel.uebergang;
        saetzeMitWechsel += wechsel.direkt + wechsel.uebergang > 0 ? 1 : 0;
        pruefeGleich(fehler == plan + jeArt[101] + jeArt[102] + jeArt[103] + jeArt[104] + wechsel.direkt + wechsel.uebergang,
                     i, "the whole list counts " + std::to_string(fehler) + " errors", lines);

        // The tree's marks and the deferred check.
        pruefeGleich(SwitchOnIntergreenFault() == (jeArt[101] > 0), i, "switch-on mark", lines);
        pruefeGleich(SwitchOffIntergreenFault() == (jeArt[102] > 0), i, "targeted switch-off mark", lines);
        pruefeGleich(FaultSwitchOffIntergreenFault() == (jeArt[103] > 0), i, "fault switch-off mark", lines);
        pruefeGleich((SignalPlanIntergreenFault() || ProgramChangeIntergreenFault(&host.db)) == (plan + wechsel.direkt > 0), i,
                     "signal timing mark", lines);
        if (jeArt[104] + wechsel.uebergang > 0)
            pruefeGleich(TransitionProgramFault(host.db), i, "transition mark", lines);
        pruefeGleich(AllIntergreensKept(host.db) == (fehler == 0), i, "the verdict after a load", lines);
        const IntergreenFailures f = CountIntergreenFailures();
        pruefeGleich((f.phasenplan > 0) == (plan > 0) && (f.ein > 0) == (jeArt[101] > 0) && (f.aus1 > 0) == (jeArt[102] > 0)
                         && (f.aus2 > 0) == (jeArt[103] > 0),
                     i, "the kinds the deferred check opens", lines);
    }
    std::ostringstream bericht;
    bericht << kSaetze << " sets (" << saetzeBeideFormen << " with a switch program in both forms, " << jenseitsGrenze
            << " programs released beyond the type's count, " << uebergangOhneDauer
            << " assignments of a transition program without a duration, " << ungenutzteNummer
            << " of one numbered as an unreleased signal program); findings by kind (sets):";
    for (const int art : {101, 102, 103, 104})
        bericht << ' ' << art << ' ' << befundeJeArt[art] << " (" << saetzeJeArt[art] << ");";
    bericht << " at program changes " << wechselBefunde << " (" << saetzeMitWechsel << "); " << unterschiede
            << " disagreements, " << ueberschriften << " entries without their heading";
    RecordProperty("bericht", bericht.str());
    std::cout << bericht.str() << '\n';
    EXPECT_EQ(unterschiede, 0);
    for (const int art : {101, 102, 103, 104})
        EXPECT_GT(saetzeJeArt[art], 0) << "the sets reach findings of kind " << art;
    EXPECT_GT(saetzeMitWechsel, 0);
    EXPECT_GT(jenseitsGrenze, 0);
    EXPECT_GT(uebergangOhneDauer, 0);
    EXPECT_GT(ungenutzteNummer, 0);
}
