/*
 * Keeps two growing lists, the assignments and the interval records, and moves them to and from a
 * stream. The DB classes hold their own copy in m_data: LoadData fills it from the stream,
 * SaveData writes it as version, count and records, and the overloads in the header exchange it
 * with the working data. Reader and writer must keep the same order of fields.
 */
#include "UebergangsprogrammeData.h"

#include "common/GrowingVectors.h"

#include <algorithm>
#include <tuple>

// Leaves sortId as it is, just as changed() ignores it.
void ZuordnungUebergangsProgRecord::clear()
{
    Von = 0;
    Nach = 0;
    Uebergangsprogramm = 0;
    Gsp = 0;
}

bool ZuordnungUebergangsProgRecord::changed() const
{
    return Von != 0 || Nach != 0 || Uebergangsprogramm != 0 || Gsp != 0;
}

// Growing may move the vector's storage, so a reference got from an earlier index must not be used
// after a call with a higher one.
ZuordnungUebergangsProgRecord& ZuordnungUebergangsProgData::operator[](int idx)
{
    GrowingVectors::growTo(records, idx);
    return records[size_t(idx)];
}

void ZuordnungUebergangsProgData::erase(int idx)
{
    if (idx < 0 || idx >= size())
        return;
    records.erase(records.begin() + idx);
}

bool ZuordnungUebergangsProgData::changed() const
{
    return std::any_of(records.begin(), records.end(), [](const auto& r) { return r.changed(); });
}

bool ZuordnungUebergangsProgData::gleicheZuordnungen(const ZuordnungUebergangsProgData& other) const
{
    const auto zeile = [](const std::vector<ZuordnungUebergangsProgRecord>& r, size_t i) {
        const ZuordnungUebergangsProgRecord leer;
        // Stands in for a row past the end: a list of two rows equals one of three whose third is
        // all zero.
        const ZuordnungUebergangsProgRecord& z = i < r.size() ? r[i] : leer;
        return std::make_tuple(z.Von, z.Nach, z.Uebergangsprogramm, z.Gsp);
    };
    const size_t n = std::max(records.size(), other.records.size());
    for (size_t i = 0; i < n; ++i) {
        if (zeile(records, i) != zeile(other.records, i))
            return false;
    }
    return true;
}

bool ZuordnungUebergangsProgData::compareRecords(ZuordnungUebergangsProgRecord x, ZuordnungUebergangsProgRecord y)
{
    // Von values 0, 5, 3 sort as 3, 5, 0. Rows equal in all four fields may swap places, as
    // std::sort is not stable.
    const auto key = [](const ZuordnungUebergangsProgRecord& r) {
        return std::make_tuple(r.Von == 0 ? 100 : r.Von, r.Nach, r.Uebergangsprogramm, r.Gsp);
    };
    return key(x) < key(y);
}

void ZuordnungUebergangsProgData::sortRecords()
{
    std::sort(records.begin(), records.end(), compareRecords);
}

// Searches linearly, so the list need not be sorted.
int ZuordnungUebergangsProgData::gibtEsEinUebergangsprogramm(int gsp, int vonProgramm, int nachProgramm) const
{
    for (int i = 0; i < size(); ++i) {
        const auto& r = records[size_t(i)];
        if (r.Gsp == gsp && r.Von == vonProgramm && r.Nach == nachProgramm)
            return i;
    }
    return -1;
}

EAP_TYP& EAPTYPData::operator[](int idx)
{
    KV_ASSERT(idx >= 0, "idx >= 0");
    while (records.size() <= size_t(idx)) {
        EAP_TYP zero;
        RecordImage::zero(zero);
        records.push_back(zero);
    }
    return records[size_t(idx)];
}

bool EAPTYPData::changed() const
{
    return std::any_of(records.begin(), records.end(), [](const EAP_TYP& r) { return !RecordImage::allBytesAre(r, 0); });
}

void DBZuordnungUebergangsProgData::LoadData(StreamIn& in)
{
    const int stored = LoadVersionUpTo(in, version, "DBZuordnungUebergangsProgData");
    m_data.clear();
    if (stored < 1)
        return;
    // The list is sized before its records are read: refuse a count the stream cannot hold.
    const int n = LoadCount(in, 16);
    // The list was cleared before, so every row is new and its sortId starts at 0. The 16 above is
    // four fields of 4 bytes.
    m_data.records.resize(size_t(n));
    for (auto& r : m_data.records) {
        Load(in, &r.Von);
        Load(in, &r.Nach);
        Load(in, &r.Uebergangsprogramm);
        Load(in, &r.Gsp);
    }
}

void DBZuordnungUebergangsProgData::SaveData(QIODevice& out)
{
    Save(out, &version);
    const int n = m_data.size();
    Save(out, &n);
    for (const auto& r : m_data.records) {
        Save(out, &r.Von);
        Save(out, &r.Nach);
        Save(out, &r.Uebergangsprogramm);
        Save(out, &r.Gsp);
    }
}

void DBEAPTYPData::LoadData(StreamIn& in)
{
    const int stored = LoadVersionUpTo(in, version, "DBEAPTYPData");
    m_data.clear();
    if (stored < 1)
        return;
    const int n = LoadCount(in, sizeof(EAP_TYP));
    // Indexing the last record makes all n at once; with n = 0 the index would be -1.
    if (n > 0)
        m_data[n - 1];
    for (auto& r : m_data.records)
        LoadBytes(in, &r, sizeof r);
}

void DBEAPTYPData::SaveData(QIODevice& out)
{
    Save(out, &version);
    const int n = m_data.size();
    Save(out, &n);
    // The bytes follow the memory layout of EAP_TYP, so a change to that layout changes the stored
    // format.
    for (const auto& r : m_data.records)
        SaveBytes(out, &r, sizeof r);
}
