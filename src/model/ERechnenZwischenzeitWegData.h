#pragma once
// The working objects of the intergreen calculation that the extension database exchanges
// with it: one row per clearing/entering path, the rows of one group pair, and the pairs in
// key order.

#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class ERechnenZwischenzeitWegDataVector;

// One clearing and entering path of a group pair. A 0 in a speed, the vehicle length or the
// transition time means "not entered": the calculation then takes the group's default.
class ERechnenZwischenzeitWegData {
public:
    explicit ERechnenZwischenzeitWegData(ERechnenZwischenzeitWegDataVector* parent);
    virtual ~ERechnenZwischenzeitWegData() = default;

    int getVon() const;
    int getNach() const;
    // The entering distance counts only while the data set works with entering times.
    float getEWeg() const;

    void setSpurkennungR(const QString& value);
    void setSpurkennungE(const QString& value);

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
// it for their group numbers, so it is neither copied nor moved.
class ERechnenZwischenzeitWegDataVector {
public:
    ERechnenZwischenzeitWegDataVector(int von, int nach);
    ERechnenZwischenzeitWegDataVector(const ERechnenZwischenzeitWegDataVector&) = delete;
    ERechnenZwischenzeitWegDataVector& operator=(const ERechnenZwischenzeitWegDataVector&) = delete;

    int getVon() const { return m_von; }
    int getNach() const { return m_nach; }

    int size() const { return int(m_rows.size()); }
    ERechnenZwischenzeitWegData* operator[](int i) const { return m_rows.at(size_t(i)).get(); }
    void append(std::unique_ptr<ERechnenZwischenzeitWegData> row);
    void clear() { m_rows.clear(); }

private:
    int m_von;
    int m_nach;
    std::vector<std::unique_ptr<ERechnenZwischenzeitWegData>> m_rows;
};

// The row vectors of all group pairs, ordered by clearing group, then entering group.
class ERechnenZwischenzeitWegDataVectorMap {
public:
    using Key = std::pair<int, int>;
    using Map = std::map<Key, std::unique_ptr<ERechnenZwischenzeitWegDataVector>>;

    // The pair's vector, or null when the map lacks the pair.
    ERechnenZwischenzeitWegDataVector* find(int von, int nach) const;
    // The pair's vector, created empty when missing.
    ERechnenZwischenzeitWegDataVector& add(int von, int nach);

    int size() const { return int(m_map.size()); }
    void clear() { m_map.clear(); }
    Map::const_iterator begin() const { return m_map.begin(); }
    Map::const_iterator end() const { return m_map.end(); }

private:
    Map m_map;
};
