#pragma once
// The working objects of the intergreen calculation: one row per clearing/entering path, the
// rows of one group pair with the pair's chosen intergreen, and the pairs in key order. The
// calculation dialog holds one map as its working copy; the silent recalculation and the
// printout build their own.

#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class Database;
class ERechnenZwischenzeitWegDataVector;
class ERechnenZwischenzeitWegDataVectorMap;

// The program version the calculation record carries after every save.
constexpr int VersionsEintragAnzNum = 110;

// An intergreen in seconds truncated toward zero, as the matrices and the path record store
// it. A value no int can hold (an infinite time from a speed of 0) gives the largest int,
// which every limit test refuses.
int IntergreenSeconds(float seconds);

// Polymorphic base of the calculation rows.
class ERechnenData {
public:
    virtual ~ERechnenData() = default;
};

// One clearing and entering path of a group pair. A 0 in a speed, the vehicle length or the
// passing time means "not entered": the calculation then takes the group's value.
class ERechnenZwischenzeitWegData : public ERechnenData {
public:
    explicit ERechnenZwischenzeitWegData(ERechnenZwischenzeitWegDataVector* parent);
    ~ERechnenZwischenzeitWegData() override = default;

    ERechnenZwischenzeitWegDataVector* parent() const { return m_parent; }
    int getVon() const;
    int getNach() const;
    int getGruppenNumber() const;

    void setSpurkennungR(const QString& value);
    void setSpurkennungE(const QString& value);
    void ResetData();
    // Back to the group values and a computed intergreen; distances and lane ids stay.
    void SetDefaults();

    // The pair's chosen intergreen, forwarded.
    void setTzw(float value);
    float getTzw() const;
    void setTzwM(bool handEntered);
    bool getTzwM() const;
    bool getIsMAxTzRow() const;

    // The values the calculation uses: the row's own, else the group's.
    float getRvOrDefault() const;
    float getEvOrDefault() const;
    float getFLOrDefault() const;
    float getTueOrDefault() const;
    // A typed value equal to the group's is kept as "not entered".
    void setRvOrDefault(float value);
    void setEvOrDefault(float value);
    void setFLOrDefault(float value);
    void setTueOrDefault(float value);
    bool getIsDefault() const;

    float getRWeg() const;
    float getRZeit() const;
    // The entering distance counts only while the data set works with entering times.
    float getEWeg() const;
    float getEZeit() const;
    // Every input the row's time is made from is within the bounds of stored values, the
    // group values standing in for its zeros included.
    bool getBerechenbar() const;
    // NaN when the row is not computable.
    float getTzr() const;

    QString m_SpurkennungR;
    QString m_SpurkennungE;
    float m_UWeg = 0;
    float m_EWeg = 0;
    float m_Ev = 0;
    float m_Rv = 0;
    float m_FL = 0;
    float m_Tue = 0;
    bool m_SpurkennungNochNichtGesetzt = true;

private:
    ERechnenZwischenzeitWegDataVector* m_parent;
};

// The rows of one (clearing group, entering group) pair; it owns them. Rows point back to
// it, and it to its map, so it is neither copied nor moved.
class ERechnenZwischenzeitWegDataVector {
public:
    ERechnenZwischenzeitWegDataVector(ERechnenZwischenzeitWegDataVectorMap* parent, int von, int nach);
    virtual ~ERechnenZwischenzeitWegDataVector() = default;
    ERechnenZwischenzeitWegDataVector(const ERechnenZwischenzeitWegDataVector&) = delete;
    ERechnenZwischenzeitWegDataVector& operator=(const ERechnenZwischenzeitWegDataVector&) = delete;

    int getVon() const { return m_von; }
    int getNach() const { return m_nach; }
    int getGruppenNumber() const;

    // A value >= 0 makes the pair's intergreen hand-entered, -1 computed.
    void setTzw(float value) { m_Tzw = value; }
    // Only false is taken: the hand-entered state comes with a value through setTzw.
    void setTzwM(bool handEntered);
    bool getTzwM() const { return m_Tzw >= 0; }
    // The hand-entered value, else the largest row intergreen raised to the next second;
    // NaN when a row has no time.
    float getTzw() const;
    // The first row with the largest computed intergreen.
    bool getIsMAxTzRow(const ERechnenZwischenzeitWegData* row) const;

    int size() const { return int(m_rows.size()); }
    ERechnenZwischenzeitWegData* operator[](int i) const { return m_rows.at(size_t(i)).get(); }
    void append(std::unique_ptr<ERechnenZwischenzeitWegData> row);
    void insert(int position, std::unique_ptr<ERechnenZwischenzeitWegData> row);
    void removeAt(int position);
    void clear();

private:
    void rowsChanged();

    ERechnenZwischenzeitWegDataVectorMap* m_parent;
    int m_von;
    int m_nach;
    float m_Tzw = -1;
    std::vector<std::unique_ptr<ERechnenZwischenzeitWegData>> m_rows;
};

// The row vectors of all group pairs, ordered by clearing group, then entering group. Rows
// are numbered from 0 over all pairs in that order.
class ERechnenZwischenzeitWegDataVectorMap {
public:
    using Key = std::pair<int, int>;
    using Map = std::map<Key, std::unique_ptr<ERechnenZwischenzeitWegDataVector>>;

    ERechnenZwischenzeitWegDataVectorMap() = default;
    virtual ~ERechnenZwischenzeitWegDataVectorMap() = default;
    ERechnenZwischenzeitWegDataVectorMap(const ERechnenZwischenzeitWegDataVectorMap&) = delete;
    ERechnenZwischenzeitWegDataVectorMap& operator=(const ERechnenZwischenzeitWegDataVectorMap&) = delete;

    // Rebuilds the map from the fixed records and the stored paths of db (none without one).
    void LoadAllData(const Database* db);
    // Writes the map into the fixed records and the stored paths of db.
    void SaveData(Database* db) const;
    // Every pair keeps only its first row, emptied.
    void InitData();
    void InsertNewRow(int index);
    void RemoveRow(int index);

    int getCount() const;
    // Null when there is no such row and noException is true; an invalid index with false
    // is the caller's fault.
    ERechnenZwischenzeitWegData* getERechnenZwischenzeitWegData(int index, bool noException = false) const;
    ERechnenZwischenzeitWegDataVector* getERechnenZwischenzeitWegDataVector(int index) const;

    int Von(int index) const { return row(index).getVon(); }
    int Nach(int index) const { return row(index).getNach(); }
    QString SpurkennungR(int index) const { return row(index).m_SpurkennungR; }
    QString SpurkennungE(int index) const { return row(index).m_SpurkennungE; }
    float UWeg(int index) const { return row(index).m_UWeg; }
    float Ev(int index) const { return row(index).m_Ev; }
    float Rv(int index) const { return row(index).m_Rv; }
    float EWeg(int index) const { return row(index).getEWeg(); }
    float RWeg(int index) const { return row(index).getRWeg(); }
    float RZeit(int index) const { return row(index).getRZeit(); }
    float EZeit(int index) const { return row(index).getEZeit(); }
    float Tzr(int index) const { return row(index).getTzr(); }
    float Tzw(int index) const { return row(index).getTzw(); }
    bool TzwM(int index) const { return row(index).getTzwM(); }
    float EvOrDefault(int index) const { return row(index).getEvOrDefault(); }
    float RvOrDefault(int index) const { return row(index).getRvOrDefault(); }
    float FLOrDefault(int index) const { return row(index).getFLOrDefault(); }
    float TueOrDefault(int index) const { return row(index).getTueOrDefault(); }
    bool IsDefault(int index) const { return row(index).getIsDefault(); }

    // The pair's vector, or null when the map lacks the pair.
    ERechnenZwischenzeitWegDataVector* find(int von, int nach) const;
    // The pair's vector, created empty when missing.
    ERechnenZwischenzeitWegDataVector& add(int von, int nach);
    // Position of the pair in map order; -1 when it is not in this map.
    int indexOf(const ERechnenZwischenzeitWegDataVector* pair) const;

    int size() const { return int(m_map.size()); }
    void clear();
    Map::const_iterator begin() const { return m_map.begin(); }
    Map::const_iterator end() const { return m_map.end(); }

private:
    friend class ERechnenZwischenzeitWegDataVector;
    struct Slot {
        ERechnenZwischenzeitWegData* row;
        ERechnenZwischenzeitWegDataVector* pair;
        int position;
    };
    const ERechnenZwischenzeitWegData& row(int index) const { return *getERechnenZwischenzeitWegData(index); }
    // The grid and the printout look rows up by index many times per paint; the index is
    // rebuilt only after rows or pairs came or went.
    void invalidate() { m_indexValid = false; }
    void buildIndex() const;
    const Slot* slot(int index) const;

    Map m_map;
    mutable bool m_indexValid = false;
    mutable std::vector<Slot> m_rowIndex;
    mutable std::map<const ERechnenZwischenzeitWegDataVector*, int> m_pairIndex;
};
