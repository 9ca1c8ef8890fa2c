#pragma once
// The generic matrix and list records of the extension database: a matrix of flags, a matrix
// of numbers and a list of names, with the growable containers the editors exchange with
// them.

#include "DatabaseBase.h"

#include <QString>

#include <vector>

// Rows of flags; indexing a row beyond the end appends empty rows.
class BoolVectorVector : public std::vector<BoolVector> {
public:
    using std::vector<BoolVector>::vector;

    BoolVector& operator[](int idx)
    {
        GrowingVectors::growTo(*this, idx);
        return std::vector<BoolVector>::operator[](static_cast<size_t>(idx));
    }
};

// The flag matrices of the four grid editors of the demand and detector functions.
class AnfBeiGruenLoeschenDataVector : public BoolVectorVector {};
class DaueranforderungenSetzenDataVector : public BoolVectorVector {};
class MaxGruenSchaltenDehnpunktDataVector : public BoolVectorVector {};
class MeldereingangSetzenDataVector : public BoolVectorVector {};

// A list of texts; indexing beyond the end appends empty texts.
class SaveStringVector : public std::vector<QString> {
public:
    using std::vector<QString>::vector;

    QString& operator[](int idx)
    {
        GrowingVectors::growTo(*this, idx);
        return std::vector<QString>::operator[](static_cast<size_t>(idx));
    }
};

// A list of text lists; indexing beyond the end appends empty lists.
class SaveStringVectorVector : public std::vector<SaveStringVector> {
public:
    using std::vector<SaveStringVector>::vector;

    SaveStringVector& operator[](int idx)
    {
        GrowingVectors::growTo(*this, idx);
        return std::vector<SaveStringVector>::operator[](static_cast<size_t>(idx));
    }
};

// A stored matrix of flags, rows of equal length; cleared it is 32 rows of 12 flags.
class BoolVectorVectorData : public DatabaseBase {
public:
    static constexpr int version = 1;

    explicit BoolVectorVectorData(bool clearValue);

    void LoadData(StreamIn& in) override;
    // Writes every row with the length of row 0: shorter rows are first extended with
    // false, flags beyond it are not written.
    void SaveData(QIODevice& out) override;
    // Copies the rows that have flags into the editor's matrix; the target is replaced.
    void LoadData(BoolVectorVector* target) const;
    void SaveData(const BoolVectorVector* source);
    void clear();

    const bool defaultClearValue;
    BoolVectorVector m_BoolVectorVectorData;
};

// A stored matrix of numbers, rows of equal length.
class DBIntIntVectorData : public DatabaseBase {
public:
    static constexpr int version = 1;

    void LoadData(StreamIn& in) override;
    void SaveData(QIODevice& out) override;
    void LoadData(IntIntVector* target);
    void SaveData(const IntIntVector* source);
    void clear();

    IntIntVector m_IntIntVector;
};

// The stored names of the parameter lists.
class DBParameterlisteBezeichnungenData : public DatabaseBase {
public:
    static constexpr int version = 1;

    void LoadData(StreamIn& in) override;
    void SaveData(QIODevice& out) override;
    void LoadData(SaveStringVector* target) const;
    void SaveData(const SaveStringVector* source);
    void clear();

    SaveStringVector m_Bezeichnungen;
};
