/*
 * Works on day plans, the week plan, holidays and special dates, either in arrays the caller
 * passes or in the stored SCH_ERW, and turns their codes and numbers into text. Zero marks what is
 * unused: start time 0 a free slot, day 0 a free date entry, plan number 0 no plan. SCH_ERW and AD
 * are only read here; Sort, SortSonder and FeiertageZuweisen write to the arrays they are given.
 * ZielCodes, PositionZuCode and CodeZuPosition share one list order, so a change to one needs the
 * other two.
 */
#include "model/DayPlans.h"

#include "model/BoolVectorVectorData.h"
#include "model/Database.h"
#include "model/DataSetHost.h"
#include "model/GeneralData.h"
#include "model/ProgramRelease.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace DayPlans {

namespace {

const QString kPlanEins = QStringLiteral("{1}");
const QString kPlanZwei = QStringLiteral("{2}");

// Pads but does not cut: 5 gives "05", 123 stays "123".
QString zweiStellen(int v) { return QString::number(v).rightJustified(2, u'0'); }

} // namespace

// The range test comes first, so ProgDa is read only at 0..11; a code such as 98 never counts as
// missing.
bool ProgrammFehlt(int code) { return istProgramm(code) && AD.ProgDa[code - 1] == 0; }

void Sort(uint16_t (&zeit)[kPunkte], uint8_t (&prog)[kPunkte])
{
    struct Punkt {
        uint16_t zeit;
        uint8_t prog;
    };
    std::array<Punkt, kPunkte> sortiert;
    for (int i = 0; i < kPunkte; ++i)
        sortiert[i] = {zeit[i], prog[i]};
    // Free slots have time 0 and gather at the front, where the loop below skips them; the last
    // element holds the greatest time.
    std::stable_sort(sortiert.begin(), sortiert.end(), [](const Punkt& a, const Punkt& b) { return a.zeit < b.zeit; });
    // Clearing both arrays also drops a code left in a slot that has no time.
    std::memset(zeit, 0, sizeof zeit);
    std::memset(prog, 0, sizeof prog);
    auto ende = sortiert.end();
    int slot = 0;
    // Times 600, 0, 1440, 300 become 1440, 300, 600, 0. Of several 1440 entries only the last
    // moves; the others stay behind the earlier times.
    if (sortiert.back().zeit == kMitternacht) {
        zeit[0] = sortiert.back().zeit;
        prog[0] = sortiert.back().prog;
        --ende;
        slot = 1;
    }
    for (auto it = sortiert.begin(); it != ende; ++it) {
        if (it->zeit == 0)
            continue;
        zeit[slot] = it->zeit;
        prog[slot] = it->prog;
        ++slot;
    }
}

bool PlanHatDaten(const uint16_t (&zeit)[kPunkte], const uint8_t (&prog)[kPunkte])
{
    for (int i = 0; i < kPunkte; ++i) {
        // A plan with nothing but parameter list codes gives false here, while PlanDatenDa looks
        // at the times alone and gives true.
        if (zeit[i] != 0 && !istParameterliste(prog[i]))
            return true;
    }
    return false;
}

bool PlanDatenDa(int planIndex)
{
    // Callers pass the plan number less one, so a stored number 11 arrives as 10 and is refused
    // before the lookup.
    if (planIndex < 0 || planIndex >= kPlaene)
        return false;
    const auto& zeit = SCH_ERW.Startzeit[planIndex];
    return std::any_of(std::begin(zeit), std::end(zeit), [](uint16_t t) { return t != 0; });
}

bool PlanDa(const bool (&planDa)[kPlaene], int n) { return gueltigerPlan(n) && planDa[n - 1]; }

bool SchaltpunktVorhanden(const uint16_t (&zeit)[kPunkte], const uint8_t (&prog)[kPunkte], int wert, int code,
                          int ownSlot)
{
    for (int i = 0; i < kPunkte; ++i) {
        // Skipping ownSlot lets an edited point keep its own time. At 600, code 3 collides with a
        // used 98 but not with 101, since a list may switch together with a program.
        if (i == ownSlot || zeit[i] == 0)
            continue;
        if (zeit[i] == wert && istParameterliste(prog[i]) == istParameterliste(code))
            return true;
    }
    return false;
}

int WochenplanFehler(const uint8_t (&woPlan)[7], const bool (&planDa)[kPlaene])
{
    const bool irgendeinPlan = std::any_of(std::begin(planDa), std::end(planDa), [](bool b) { return b; });
    const bool gesetzt = std::any_of(std::begin(woPlan), std::end(woPlan), [](uint8_t n) { return n != 0; });
    const bool vollstaendig = std::all_of(std::begin(woPlan), std::end(woPlan), [](uint8_t n) { return n != 0; });
    // As soon as one day plan has data, all seven days need a number; with no data at all, every
    // day must be 0.
    if (irgendeinPlan && !vollstaendig)
        return 6611;
    if (!irgendeinPlan && gesetzt)
        return 6612;
    for (uint8_t n : woPlan) {
        // Catches both a plan without data and a number above 10, which PlanDa rejects before
        // indexing.
        if (n != 0 && !PlanDa(planDa, n))
            return 6613;
    }
    return 0;
}

std::vector<int> ZielCodes(int kslVersion)
{
    std::vector<int> codes;
    for (int p = 0; p < 12; ++p) {
        if (AD.ProgDa[p])
            codes.push_back(p + 1);
    }
    codes.push_back(kDunkel);
    codes.push_back(kBlinken);
    if (kslVersion > 10) {
        codes.push_back(kAllrot);
        codes.push_back(kDunkelschaltung);
        codes.push_back(kParameterAus);
        for (int n = kParameterErste; n <= kParameterLetzte; ++n)
            codes.push_back(n);
    }
    return codes;
}

int PositionZuCode(int i, int k)
{
    if (i < 0)
        return -1;
    if (i < k)
        return NProgFrei(i + 1);
    switch (i - k) {
    case 0: return kDunkel;
    case 1: return kBlinken;
    case 2: return kAllrot;
    case 3: return kDunkelschaltung;
    case 4: return kParameterAus;
    }
    // Continues the list after the five fixed codes: position k+5 gives 101, k+28 gives 124. No
    // upper limit applies, so the caller keeps i within the list.
    return i - k + 96;
}

int CodeZuPosition(int code, int k)
{
    switch (code) {
    case kDunkel: return k;
    case kBlinken: return k + 1;
    case kAllrot: return k + 2;
    case kDunkelschaltung: return k + 3;
    case kParameterAus: return k + 4;
    }
    if (code >= kParameterErste && code <= kParameterLetzte)
        return k + code - 96;
    // With programs 1, 3 and 4 present, code 4 gives 2; the absent code 2 gives 0, the position of
    // program 1.
    int vorher = 0;
    for (int p = 0; p < std::min(code, 12); ++p) {
        if (AD.ProgDa[p])
            ++vorher;
    }
    return vorher - 1;
}

QString ParameterlistenName(const std::vector<QString>& names, int n)
{
    if (n < 1 || n > int(names.size()))
        return {};
    return names[size_t(n - 1)];
}

std::vector<QString> ParameterlistenNamen()
{
    Database* db = hostDatabase();
    if (!db)
        return {};
    SaveStringVector names;
    db->LoadData(&names);
    return {names.begin(), names.end()};
}

QString KurzText(int code)
{
    switch (code) {
    case 0: return {};
    case kDunkelschaltung: return LoadStr(6643);
    case kAllrot: return LoadStr(6641);
    case kDunkel: return LoadStr(6601);
    case kBlinken: return LoadStr(6602);
    case kParameterAus: return LoadStr(6647);
    }
    if (code >= kParameterErste && code <= kParameterLetzte)
        return StringTools::substResourceString(6645, kPlanEins, QString::number(code - 100));
    return QString::number(code);
}

QString LangText(int code, const std::vector<QString>& names)
{
    switch (code) {
    case 0: return {};
    case kDunkelschaltung: return LoadStr(6642);
    case kAllrot: return LoadStr(6641);
    case kDunkel: return LoadStr(6601);
    case kBlinken: return LoadStr(6602);
    case kParameterAus: return LoadStr(6646);
    }
    if (code >= kParameterErste && code <= kParameterLetzte) {
        const QString n = QString::number(code - 100);
        const QString name = ParameterlistenName(names, code - 100);
        // A list without a name, or beyond the end of names, falls back to the text with the
        // number alone.
        if (name.isEmpty())
            return StringTools::substResourceString(6644, kPlanEins, n);
        return StringTools::substResourceString(6648, kPlanEins, n, kPlanZwei, name);
    }
    if (istProgramm(code))
        return QString::number(code) + GetProgBez(code - 1);
    return QString::number(code);
}

QString IntToZeit(int minuten)
{
    // 0 is a free slot, not midnight; midnight is stored as 1440 and comes out as "24:00".
    if (minuten == 0)
        return {};
    return zweiStellen(minuten / 60) + u':' + zweiStellen(minuten % 60);
}

QString GetTag(int tag)
{
    if (tag < 1 || tag > 7)
        return {};
    return LoadStr(6613 + tag);
}

QString GetFeierTagFest(int zeile)
{
    // Row 19 reads text 3818, the last of this block; row 20 would already read 3819, the first
    // text of GetFeierTagBew.
    if (zeile < 1 || zeile > 19)
        return {};
    return LoadStr(3800 + zeile - 1);
}

QString GetFeierTagBew(int zeile)
{
    if (zeile < 1 || zeile > kFeiertagZeilen)
        return {};
    return LoadStr(3818 + zeile);
}

QString SonderDatumText(const uint8_t (&e)[4])
{
    if (e[0] == 0)
        return {};
    return zweiStellen(e[0]) + u'.' + zweiStellen(e[1]) + QStringLiteral(".20") + zweiStellen(e[2]);
}

QString GetSonderDatum(int j)
{
    if (j < 0 || j >= kSonderDaten)
        return {};
    return SonderDatumText(SCH_ERW.SonderPlan[j]);
}

QString GetPlanNrBez(int n)
{
    if (n < 1)
        return {};
    QString text = QStringLiteral(": ") + IntToS2(n) + u' ';
    // A number above 10 still shows as a number, but without a name, because PlanBez has no entry
    // for it.
    if (gueltigerPlan(n))
        text += GetStringNKlammer(SCH_ERW.PlanBez[n - 1], 20);
    return text;
}

bool SonderDatumGueltig(const uint8_t (&eintrag)[4])
{
    return eintrag[0] != 0 && eintrag[2] <= 99 && QDate::isValid(2000 + eintrag[2], eintrag[1], eintrag[0]);
}

void SortSonder(uint8_t (&plan)[kSonderDaten][4])
{
    struct Eintrag {
        int rang; // 0 a date, 1 bytes that are no date
        int datum;
        std::array<uint8_t, 4> bytes;
    };
    std::vector<Eintrag> eintraege;
    for (auto& e : plan) {
        if (e[0] == 0)
            continue;
        const bool gueltig = SonderDatumGueltig(e);
        // The key grows with the date because a day stays below 32: 31.12.24 gives 300 * 32 + 31 =
        // 9631, 01.01.25 gives 301 * 32 + 1 = 9633. Entries that are no date all get 0, so the
        // stable sort keeps their order.
        eintraege.push_back({gueltig ? 0 : 1, gueltig ? (e[2] * 12 + e[1]) * 32 + e[0] : 0, {e[0], e[1], e[2], e[3]}});
    }
    std::stable_sort(eintraege.begin(), eintraege.end(), [](const Eintrag& a, const Eintrag& b) {
        return a.rang != b.rang ? a.rang < b.rang : a.datum < b.datum;
    });
    std::memset(plan, 0, sizeof plan);
    for (size_t i = 0; i < eintraege.size(); ++i)
        std::memcpy(plan[i], eintraege[i].bytes.data(), 4);
}

int IndexOfDatum(const uint8_t (&plan)[kSonderDaten][4], int tag, int monat, int jahr)
{
    for (int i = 0; i < kSonderDaten; ++i) {
        // jahr is the stored two-digit year, 25 for 2025. The test for day 0 keeps a search for 0,
        // 0, 0 from finding a free entry.
        if (plan[i][0] != 0 && plan[i][0] == tag && plan[i][1] == monat && plan[i][2] == jahr)
            return i + 1;
    }
    return -1;
}

bool FeiertageAllePlanDaten()
{
    for (const auto* liste : {&SCH_ERW.FeierPlanFest, &SCH_ERW.FeierPlanBew}) {
        for (uint8_t n : *liste) {
            if (n != 0 && !PlanDatenDa(n - 1))
                return false;
        }
    }
    return true;
}

bool SonderplanAllePlanDaten()
{
    for (const auto& e : SCH_ERW.SonderPlan) {
        if (e[3] != 0 && !PlanDatenDa(e[3] - 1))
            return false;
    }
    return true;
}

int FeiertageZuweisen(uint8_t (&fest)[kFeiertage], uint8_t (&bew)[kFeiertage], const QStringList& idsFest,
                      const QStringList& idsBew, int plan)
{
    int uebergangen = 0;
    // Both lists pass through this before either array is written, and they share one counter of
    // skipped ids. A repeated id is not counted; it just writes the same plan twice.
    auto gueltige = [&uebergangen](const QStringList& texte) {
        std::vector<int> ids;
        for (const QString& t : texte) {
            bool ok = false;
            const int id = t.toInt(&ok, 10);
            if (ok && id >= 0 && id < kFeiertage)
                ids.push_back(id);
            else
                ++uebergangen;
        }
        return ids;
    };
    const std::vector<int> f = gueltige(idsFest);
    const std::vector<int> b = gueltige(idsBew);
    // The id is the array index itself, without the shift by one that plan numbers need.
    for (int id : f)
        fest[id] = uint8_t(plan);
    for (int id : b)
        bew[id] = uint8_t(plan);
    return uebergangen;
}

} // namespace DayPlans
