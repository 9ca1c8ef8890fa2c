#pragma once
// The stored form of one intergreen calculation path: the two groups, the lane identifiers
// and the six distances, speeds and times, taken over from a calculation row and turned back
// into one.

#include "DatabaseBase.h"

#include <memory>

class ERechnenZwischenzeitWegData;
class ERechnenZwischenzeitWegDataVector;

// One stored intergreen path.
class DBZwischenzeitWegData : public DatabaseBase {
public:
    static constexpr int version = 1;
    // Bytes of a record with two empty lane identifiers, the least a record takes.
    static constexpr qint64 minSize = 44;

    DBZwischenzeitWegData() = default;
    // The entering distance comes through the row's getEWeg: without entering times it is 0.
    explicit DBZwischenzeitWegData(const ERechnenZwischenzeitWegData* row);

    void LoadData(StreamIn& in) override;
    void SaveData(QIODevice& out) override;

    // A new calculation row of that parent with the stored values; its lane identifiers
    // count as set. The caller adds it to the parent or drops it.
    std::unique_ptr<ERechnenZwischenzeitWegData>
    CreateNewERechnenZwischenzeitWegData(ERechnenZwischenzeitWegDataVector* parent) const;

    bool operator==(const DBZwischenzeitWegData& other) const;

    int m_von = 0;
    int m_nach = 0;
    QString m_SpurkennungR;
    QString m_SpurkennungE;
    float m_UWeg = 0;
    float m_EWeg = 0;
    float m_Ev = 0;
    float m_Rv = 0;
    float m_FL = 0;
    float m_Tue = 0;
};
