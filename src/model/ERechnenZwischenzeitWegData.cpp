/*
 * Turns the distances, speeds and surcharges of each path into an intergreen time, and keeps those
 * paths as rows of a group pair inside an ordered map. LoadAllData fills the map from the global
 * records GRV, Wegstrecken and ZB, then lets the database add to it; SaveData goes the other way.
 * A row reaches its groups and the chosen intergreen through its pair, so setting that value on
 * one row changes it for the whole pair. Rows and pairs are also found by running number through
 * an index that is built on demand, and whatever adds or removes rows or pairs has to invalidate
 * it.
 */
#include "ERechnenZwischenzeitWegData.h"

#include "Database.h"
#include "GespeicherteWerte.h"
#include "GeneralData.h"
#include "GroupMasterData.h"
#include "GroupMatrices.h"
#include "IntergreenCalcRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// A row without a pair reports group -1; the clamp turns that into 0, so the getters below still
// read a real entry and not memory before the array.
const STAMM_TYP& gruppe(int g)
{
    return SigGrpStamm[std::clamp(g, 0, 31)];
}

// Loading asks for both speeds of both groups; a group without them takes part in no pair.
bool hatGeschwindigkeiten(int g)
{
    // Written as >= so that a NaN speed fails the test as well.
    return double(SigGrpStamm[g].Ev) >= 0.1 && double(SigGrpStamm[g].Rv) >= 0.1;
}

} // namespace

int IntergreenSeconds(float seconds)
{
    // getTzw answers NaN for a pair that has no time, and converting NaN to int is undefined; such
    // a pair is stored as 0.
    if (std::isnan(seconds))
        return 0;
    // 2147483520 is the largest float below 2^31. The next one is 2^31 itself, which an int cannot
    // hold, so the cast has to be avoided from here on.
    if (seconds >= 2147483520.0f)
        return std::numeric_limits<int>::max();
    if (seconds <= -2147483520.0f)
        return std::numeric_limits<int>::min();
    // Computed intergreens arrive already raised to whole seconds; only a hand-entered value can
    // lose a fraction here, as 7.9 becomes 7.
    return int(seconds);
}

// ---- row ----

ERechnenZwischenzeitWegData::ERechnenZwischenzeitWegData(ERechnenZwischenzeitWegDataVector* parent)
    : m_parent(parent)
{
}

int ERechnenZwischenzeitWegData::getVon() const
{
    return m_parent ? m_parent->getVon() : -1;
}

int ERechnenZwischenzeitWegData::getNach() const
{
    return m_parent ? m_parent->getNach() : -1;
}

int ERechnenZwischenzeitWegData::getGruppenNumber() const
{
    return m_parent ? m_parent->getGruppenNumber() : -1;
}

void ERechnenZwischenzeitWegData::setSpurkennungR(const QString& value)
{
    // Even an empty text counts as set: the flag drops on every call, whatever the value.
    m_SpurkennungR = value;
    m_SpurkennungNochNichtGesetzt = false;
}

void ERechnenZwischenzeitWegData::setSpurkennungE(const QString& value)
{
    m_SpurkennungE = value;
    m_SpurkennungNochNichtGesetzt = false;
}

void ERechnenZwischenzeitWegData::ResetData()
{
    // Going through the setters leaves the lane ids empty but marked as set, unlike those of a
    // newly constructed row.
    setSpurkennungR(QString());
    setSpurkennungE(QString());
    m_UWeg = 0;
    m_EWeg = 0;
    // Acts on the pair: its other rows lose the hand-entered intergreen too.
    setTzwM(false);
    m_Ev = 0;
    m_Rv = 0;
    m_FL = 0;
    m_Tue = 0;
}

void ERechnenZwischenzeitWegData::SetDefaults()
{
    m_Tue = 0;
    m_FL = 0;
    m_Ev = 0;
    m_Rv = 0;
    setTzwM(false);
}

void ERechnenZwischenzeitWegData::setTzw(float value)
{
    if (m_parent)
        m_parent->setTzw(value);
}

float ERechnenZwischenzeitWegData::getTzw() const
{
    return m_parent ? m_parent->getTzw() : 0.0f;
}

void ERechnenZwischenzeitWegData::setTzwM(bool handEntered)
{
    if (m_parent)
        m_parent->setTzwM(handEntered);
}

bool ERechnenZwischenzeitWegData::getTzwM() const
{
    return m_parent && m_parent->getTzwM();
}

bool ERechnenZwischenzeitWegData::getIsMAxTzRow() const
{
    return m_parent && m_parent->getIsMAxTzRow(this);
}

float ERechnenZwischenzeitWegData::getRvOrDefault() const
{
    // Clearing values come from the group getVon names, the entering speed from the one getNach
    // names; swapping them would give plausible but wrong times.
    return m_Rv != 0 ? m_Rv : gruppe(getVon()).Rv;
}

float ERechnenZwischenzeitWegData::getEvOrDefault() const
{
    return m_Ev != 0 ? m_Ev : gruppe(getNach()).Ev;
}

float ERechnenZwischenzeitWegData::getFLOrDefault() const
{
    // With vehicle lengths switched off even the row's own length is ignored, though m_FL keeps it
    // for when they are switched on again.
    if (ZB.MitFahrzeuglaenge == 0)
        return 0;
    return m_FL != 0 ? m_FL : gruppe(getVon()).FLang;
}

float ERechnenZwischenzeitWegData::getTueOrDefault() const
{
    return m_Tue != 0 ? m_Tue : float(gruppe(getVon()).Tue);
}

void ERechnenZwischenzeitWegData::setRvOrDefault(float value)
{
    // Storing 0 keeps the row tied to its group. With a group speed of 30, typing 30 stores 0, and
    // a later change of the group to 25 reaches this row; a typed 28 would stay 28.
    m_Rv = value == gruppe(getVon()).Rv ? 0.0f : value;
}

void ERechnenZwischenzeitWegData::setEvOrDefault(float value)
{
    m_Ev = value == gruppe(getNach()).Ev ? 0.0f : value;
}

void ERechnenZwischenzeitWegData::setFLOrDefault(float value)
{
    // getFLOrDefault answers 0 in this state, so writing back a displayed value would wipe the
    // length kept in m_FL.
    if (ZB.MitFahrzeuglaenge == 0)
        return;
    m_FL = value == gruppe(getVon()).FLang ? 0.0f : value;
}

void ERechnenZwischenzeitWegData::setTueOrDefault(float value)
{
    m_Tue = value == float(gruppe(getVon()).Tue) ? 0.0f : value;
}

bool ERechnenZwischenzeitWegData::getIsDefault() const
{
    const STAMM_TYP& von = gruppe(getVon());
    const STAMM_TYP& nach = gruppe(getNach());
    // A row that explicitly holds the group's own value counts as default too, as can happen with
    // loaded data. Distances and a hand-entered intergreen play no part.
    return (m_Ev == 0 || m_Ev == nach.Ev) && (m_Rv == 0 || m_Rv == von.Rv) && (m_FL == 0 || m_FL == von.FLang)
        && (m_Tue == 0 || m_Tue == float(von.Tue));
}

float ERechnenZwischenzeitWegData::getRWeg() const
{
    // Without a clearing distance the vehicle length alone must not produce a way.
    if (m_UWeg == 0)
        return 0;
    return m_UWeg + getFLOrDefault();
}

float ERechnenZwischenzeitWegData::getRZeit() const
{
    if (m_UWeg == 0)
        return 0;
    // 3.6 converts km/h to m/s. A distance of 20 plus a length of 6 at speed 36 gives 3.6 * 26 /
    // 36 = 2.6 seconds. A speed of 0 would give infinity, which getTzr rules out beforehand
    // through getBerechenbar.
    return float(3.6 * double(getRWeg()) / double(getRvOrDefault()));
}

float ERechnenZwischenzeitWegData::getEWeg() const
{
    return ZB.MitEinfahrzeiten != 0 ? m_EWeg : 0.0f;
}

float ERechnenZwischenzeitWegData::getEZeit() const
{
    // Leaving before the division matters: the entering speed may be 0 while entering times are
    // off, and 0 / 0 would be NaN.
    if (ZB.MitEinfahrzeiten == 0)
        return 0;
    return float(3.6 * double(getEWeg()) / double(getEvOrDefault()));
}

bool ERechnenZwischenzeitWegData::getBerechenbar() const
{
    using namespace GespeicherteWerte;
    if (!imRahmen(Feld::Weg, m_UWeg) || !imRahmen(Feld::Weg, m_EWeg) || !imRahmen(Feld::Geschwindigkeit, m_Ev)
        || !imRahmen(Feld::Geschwindigkeit, m_Rv) || !imRahmen(Feld::Fahrzeuglaenge, m_FL)
        || !imRahmen(Feld::Ueberfahrzeit, m_Tue))
        return false;
    // getTzr answers 0 for such a row without using speeds, so the group values need no check.
    if (m_UWeg == 0)
        return true;
    // The group values stand in for the row's own zeros: they must make a time too.
    const bool einfahren = ZB.MitEinfahrzeiten != 0;
    // The speeds are divisors, hence the separate test for > 0 beside the bounds. The entering
    // speed matters only while entering times are in use.
    return getRvOrDefault() > 0 && imRahmen(Feld::Geschwindigkeit, getRvOrDefault())
        && (!einfahren || (getEvOrDefault() > 0 && imRahmen(Feld::Geschwindigkeit, getEvOrDefault())))
        && imRahmen(Feld::Fahrzeuglaenge, getFLOrDefault()) && imRahmen(Feld::Ueberfahrzeit, getTueOrDefault());
}

float ERechnenZwischenzeitWegData::getTzr() const
{
    // A time made from a negative or missing input would read as a short intergreen, which
    // no check can tell from a true one.
    if (!getBerechenbar())
        return std::numeric_limits<float>::quiet_NaN();
    if (m_UWeg == 0)
        return 0;
    // Only whole seconds of the passing time count. With 2.6 s clearing, 0.9 s entering and a
    // passing time of 3.7 the result is 2.6 - 0.9 + 3 = 4.7.
    const float tz = getRZeit() - getEZeit() + std::trunc(getTueOrDefault());
    // Entering can take longer than clearing and passing together; the intergreen then stops at 0,
    // since a negative one would look like the pair's "computed" marker.
    return tz < 0 ? 0.0f : tz;
}

// ---- pair ----

ERechnenZwischenzeitWegDataVector::ERechnenZwischenzeitWegDataVector(ERechnenZwischenzeitWegDataVectorMap* parent,
                                                                     int von, int nach)
    : m_parent(parent)
    , m_von(von)
    , m_nach(nach)
{
}

int ERechnenZwischenzeitWegDataVector::getGruppenNumber() const
{
    return m_parent ? m_parent->indexOf(this) : -1;
}

void ERechnenZwischenzeitWegDataVector::setTzwM(bool handEntered)
{
    if (!handEntered)
        m_Tzw = -1;
}

float ERechnenZwischenzeitWegDataVector::getTzw() const
{
    // A hand-entered value wins before any row is looked at, so a pair with rows that cannot be
    // computed still has an intergreen.
    if (m_Tzw >= 0)
        return m_Tzw;
    // Starts from the negative marker, so a pair without rows answers -1.
    float tzw = m_Tzw;
    for (const auto& row : m_rows) {
        const float tz = row->getTzr();
        // One row without a time leaves the pair without one: std::max would drop the NaN.
        if (!std::isfinite(tz))
            return std::numeric_limits<float>::quiet_NaN();
        // Rows of 4.2 and 4.7 both rise to 5; an exact 3.0 stays 3.
        tzw = std::max(tzw, std::ceil(tz));
    }
    return tzw;
}

bool ERechnenZwischenzeitWegDataVector::getIsMAxTzRow(const ERechnenZwischenzeitWegData* row) const
{
    const ERechnenZwischenzeitWegData* kept = nullptr;
    float keptTz = 0;
    for (const auto& candidate : m_rows) {
        const float tz = candidate->getTzr();
        // Compares the unrounded times, so 4.7 beats 4.2 although both round to 5. The strict
        // comparison leaves the first of equal rows in place.
        if (!kept || tz > keptTz) {
            kept = candidate.get();
            keptTz = tz;
        }
    }
    return kept != nullptr && kept == row;
}

void ERechnenZwischenzeitWegDataVector::append(std::unique_ptr<ERechnenZwischenzeitWegData> row)
{
    m_rows.push_back(std::move(row));
    rowsChanged();
}

void ERechnenZwischenzeitWegDataVector::insert(int position, std::unique_ptr<ERechnenZwischenzeitWegData> row)
{
    // Positions outside the vector would make the iterator arithmetic below undefined; too large a
    // position appends instead.
    position = std::clamp(position, 0, size());
    m_rows.insert(m_rows.begin() + position, std::move(row));
    rowsChanged();
}

void ERechnenZwischenzeitWegDataVector::removeAt(int position)
{
    // The position is not checked: the caller must pass one from 0 to size() - 1.
    m_rows.erase(m_rows.begin() + position);
    rowsChanged();
}

void ERechnenZwischenzeitWegDataVector::clear()
{
    m_rows.clear();
    rowsChanged();
}

void ERechnenZwischenzeitWegDataVector::rowsChanged()
{
    // The map's index holds raw row pointers, so each change of m_rows has to end here.
    if (m_parent)
        m_parent->invalidate();
}

// ---- map ----

void ERechnenZwischenzeitWegDataVectorMap::LoadAllData(const Database* db)
{
    clear();
    const int n = aktiveGruppen();
    for (int von = 0; von < n; ++von) {
        for (int nach = 0; nach < n; ++nach) {
            if (GRV[0][von][nach] == 0 || !hatGeschwindigkeiten(von) || !hatGeschwindigkeiten(nach))
                continue;
            ERechnenZwischenzeitWegDataVector& pair = add(von, nach);
            auto first = std::make_unique<ERechnenZwischenzeitWegData>(&pair);
            // Fields are assigned directly, not through setters, so the lane ids still count as
            // not set.
            first->m_UWeg = Wegstrecken.UWeg[von][nach];
            first->m_EWeg = Wegstrecken.EWeg[von][nach];
            first->m_Ev = ZB.Ev[von][nach];
            first->m_Rv = ZB.Rv[von][nach];
            first->m_FL = ZB.FLang210[von][nach];
            first->m_Tue = ZB.Tue210[von][nach];
            // The separate flag lets a hand-entered 0 survive loading: flag 1 with value 0 gives
            // 0.0, which is still >= 0 and so hand-entered.
            pair.setTzw(Wegstrecken.ZwZeitM[von][nach] != 0 ? float(Wegstrecken.ZwZeit[von][nach]) : -1.0f);
            pair.append(std::move(first));
        }
    }
    // Comes last, when each accepted pair already exists with its first row.
    if (db)
        db->LoadData(this);
}

void ERechnenZwischenzeitWegDataVectorMap::SaveData(Database* db) const
{
    // The loop below writes only pairs that have rows; without clearing, removed pairs would leave
    // their old values in the records.
    std::memset(Wegstrecken.UWeg, 0, sizeof Wegstrecken.UWeg);
    std::memset(Wegstrecken.EWeg, 0, sizeof Wegstrecken.EWeg);
    std::memset(Wegstrecken.ZwZeit, 0, sizeof Wegstrecken.ZwZeit);
    std::memset(Wegstrecken.ZwZeitM, 0, sizeof Wegstrecken.ZwZeitM);
    std::memset(ZB.Ev, 0, sizeof ZB.Ev);
    std::memset(ZB.Rv, 0, sizeof ZB.Rv);
    std::memset(ZB.FLang210, 0, sizeof ZB.FLang210);
    std::memset(ZB.Tue210, 0, sizeof ZB.Tue210);
    for (const auto& [key, pair] : m_map) {
        if (pair->size() == 0)
            continue;
        const auto [von, nach] = key;
        // The fixed records have room for one path per pair, so only the first row goes there,
        // while the intergreen is that of the whole pair.
        const ERechnenZwischenzeitWegData& first = *(*pair)[0];
        Wegstrecken.UWeg[von][nach] = first.m_UWeg;
        Wegstrecken.EWeg[von][nach] = first.getEWeg();
        Wegstrecken.ZwZeit[von][nach] = IntergreenSeconds(pair->getTzw());
        Wegstrecken.ZwZeitM[von][nach] = pair->getTzwM() ? 1 : 0;
        // The raw field, not the OrDefault value: a 0 must stay 0, or the row would no longer
        // follow its group after loading.
        ZB.Ev[von][nach] = first.m_Ev;
        ZB.Rv[von][nach] = first.m_Rv;
        ZB.FLang210[von][nach] = first.m_FL;
        ZB.Tue210[von][nach] = first.m_Tue;
    }
    ZB.Version = VersionsEintragAnzNum;
    if (db)
        db->SaveData(this);
}

void ERechnenZwischenzeitWegDataVectorMap::InitData()
{
    for (const auto& [key, pair] : m_map) {
        // Removes from the back so that row 0 survives. This changes the pair's vector, not m_map,
        // so the outer iteration stays valid.
        while (pair->size() > 1)
            pair->removeAt(pair->size() - 1);
        if (pair->size() == 1)
            (*pair)[0]->ResetData();
    }
}

void ERechnenZwischenzeitWegDataVectorMap::InsertNewRow(int index)
{
    const Slot* found = slot(index);
    if (!found)
        return;
    // The slot lies in the index and is good only until the next rebuild, so the pair pointer is
    // taken out before rows change.
    ERechnenZwischenzeitWegDataVector* pair = found->pair;
    pair->insert(found->position + 1, std::make_unique<ERechnenZwischenzeitWegData>(pair));
}

void ERechnenZwischenzeitWegDataVectorMap::RemoveRow(int index)
{
    const Slot* found = slot(index);
    // A pair keeps at least one row: every pair stands for a conflict that needs one.
    if (!found || found->pair->size() < 2)
        return;
    ERechnenZwischenzeitWegDataVector* pair = found->pair;
    pair->removeAt(found->position);
    // Goes through the setters, so the emptied lane ids of the remaining row still count as set.
    if (pair->size() == 1) {
        (*pair)[0]->setSpurkennungR(QString());
        (*pair)[0]->setSpurkennungE(QString());
    }
}

int ERechnenZwischenzeitWegDataVectorMap::getCount() const
{
    buildIndex();
    return int(m_rowIndex.size());
}

ERechnenZwischenzeitWegData* ERechnenZwischenzeitWegDataVectorMap::getERechnenZwischenzeitWegData(int index,
                                                                                                 bool noException) const
{
    const Slot* found = slot(index);
    if (!found && !noException)
        throw std::out_of_range("ERechnenZwischenzeitWegDataVectorMap: no row " + std::to_string(index));
    return found ? found->row : nullptr;
}

ERechnenZwischenzeitWegDataVector* ERechnenZwischenzeitWegDataVectorMap::getERechnenZwischenzeitWegDataVector(int index) const
{
    const Slot* found = slot(index);
    if (!found)
        throw std::out_of_range("ERechnenZwischenzeitWegDataVectorMap: no row " + std::to_string(index));
    return found->pair;
}

ERechnenZwischenzeitWegDataVector* ERechnenZwischenzeitWegDataVectorMap::find(int von, int nach) const
{
    const auto it = m_map.find({von, nach});
    return it == m_map.end() ? nullptr : it->second.get();
}

ERechnenZwischenzeitWegDataVector& ERechnenZwischenzeitWegDataVectorMap::add(int von, int nach)
{
    // operator[] leaves a null entry for a new key, which is filled at once. Pairs live on the
    // heap, so the returned reference stays valid while further pairs are added.
    auto& entry = m_map[{von, nach}];
    if (!entry) {
        entry = std::make_unique<ERechnenZwischenzeitWegDataVector>(this, von, nach);
        // Needed even though the new pair has no rows: it already takes a number in map order and
        // shifts the pairs after it.
        invalidate();
    }
    return *entry;
}

int ERechnenZwischenzeitWegDataVectorMap::indexOf(const ERechnenZwischenzeitWegDataVector* pair) const
{
    buildIndex();
    const auto it = m_pairIndex.find(pair);
    return it == m_pairIndex.end() ? -1 : it->second;
}

void ERechnenZwischenzeitWegDataVectorMap::clear()
{
    // Destroys the pairs with their rows; pointers handed out earlier are dangling afterwards.
    m_map.clear();
    invalidate();
}

void ERechnenZwischenzeitWegDataVectorMap::buildIndex() const
{
    if (m_indexValid)
        return;
    m_rowIndex.clear();
    m_pairIndex.clear();
    int pairNumber = 0;
    for (const auto& [key, pair] : m_map) {
        // Pairs without rows are numbered too. With two rows in the first pair and one in the
        // second, the second pair has number 1 and its row has index 2 at position 0.
        m_pairIndex[pair.get()] = pairNumber++;
        for (int i = 0; i < pair->size(); ++i)
            m_rowIndex.push_back({(*pair)[i], pair.get(), i});
    }
    m_indexValid = true;
}

const ERechnenZwischenzeitWegDataVectorMap::Slot* ERechnenZwischenzeitWegDataVectorMap::slot(int index) const
{
    buildIndex();
    // Tested while still signed: a negative index cast to size_t would become huge.
    if (index < 0 || index >= int(m_rowIndex.size()))
        return nullptr;
    return &m_rowIndex[size_t(index)];
}
