#pragma once
// Transition programs, which bridge a change from one signal program to another: their
// interval records (the layout of the timed switch programs) and the list that assigns them
// to program changes.

#include "DatabaseBase.h"
#include "SwitchPrograms.h"

#include <vector>

// One assignment of a transition program to a program change; sortId is the editor's order
// number and is not stored.
class ZuordnungUebergangsProgRecord {
public:
    void clear();
    // Whether any stored field is non-zero.
    bool changed() const;

    int Von = 0;
    int Nach = 0;
    int Uebergangsprogramm = 0;
    int Gsp = 0;
    int sortId = 0;
};

// The assignments; indexing beyond the end appends empty assignments.
class ZuordnungUebergangsProgData {
public:
    ZuordnungUebergangsProgRecord& operator[](int idx);
    int size() const { return int(records.size()); }
    // Out-of-range indices are ignored.
    void erase(int idx);
    void clear() { records.clear(); }
    bool changed() const;

    // Sorting order: by Von (0 counting as 100, so empty assignments go last), Nach,
    // Uebergangsprogramm, Gsp.
    static bool compareRecords(ZuordnungUebergangsProgRecord x, ZuordnungUebergangsProgRecord y);
    void sortRecords();
    // Index of the first assignment for that change, -1 when there is none.
    int gibtEsEinUebergangsprogramm(int gsp, int vonProgramm, int nachProgramm) const;
    // The same stored fields row by row, a missing row counting as an empty one; the
    // editor's order numbers are not compared.
    bool gleicheZuordnungen(const ZuordnungUebergangsProgData& other) const;

    std::vector<ZuordnungUebergangsProgRecord> records;
};

// Interval records; indexing beyond the end appends all-zero records.
class EAPTYPData {
public:
    EAP_TYP& operator[](int idx);
    int size() const { return int(records.size()); }
    void clear() { records.clear(); }
    // Whether any byte of any record is non-zero.
    bool changed() const;

    std::vector<EAP_TYP> records;
};

// The transition programs.
class UebergangsprogrammeData : public EAPTYPData {};

// The stored assignment list.
class DBZuordnungUebergangsProgData : public DatabaseBase {
public:
    static constexpr int version = 1;

    void LoadData(StreamIn& in) override;
    void SaveData(QIODevice& out) override;
    void LoadData(ZuordnungUebergangsProgData* target) const { *target = m_data; }
    void SaveData(const ZuordnungUebergangsProgData* source) { m_data = *source; }
    void clear() { m_data.clear(); }
    bool changed() const { return m_data.changed(); }

    ZuordnungUebergangsProgData m_data;
};

// The stored transition programs, each record byte for byte.
class DBEAPTYPData : public DatabaseBase {
public:
    static constexpr int version = 1;

    void LoadData(StreamIn& in) override;
    void SaveData(QIODevice& out) override;
    void LoadData(UebergangsprogrammeData* target) const { static_cast<EAPTYPData&>(*target) = m_data; }
    void SaveData(const UebergangsprogrammeData* source) { m_data = *source; }
    void clear() { m_data.clear(); }
    bool changed() const { return m_data.changed(); }

    EAPTYPData m_data;
};
