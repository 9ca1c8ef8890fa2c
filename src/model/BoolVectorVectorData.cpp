/*
 * Moves three kinds of record, a flag matrix, a number matrix and a name list, between the
 * database stream and the editors' containers. The stream overloads start with the version, then a
 * shape or count, then the values; the container overloads replace one side with a copy of the
 * other. Both matrix loads get their shape through one shared check, and row 0 sets the width when
 * a matrix is written.
 */
#include "BoolVectorVectorData.h"

namespace {

constexpr int kClearRows = 32;
constexpr int kClearColumns = 12;

// Rows and columns of a stored matrix; a shape the rest of the stream cannot hold is refused
// before any row is made.
void loadShape(StreamIn& in, int& rows, int& columns, qint64 bytesPerValue)
{
    rows = 0;
    columns = 0;
    DatabaseBase::Load(in, &rows);
    DatabaseBase::Load(in, &columns);
    // The signs are tested first, since two negative numbers have a positive product. Both loads
    // change their matrix only after this function returns, so a throw here leaves the old
    // contents in place.
    if (rows < 0 || columns < 0)
        throw EDamagedStream();
    // Widened before multiplying: 65536 rows of 65536 columns would overflow an int.
    DatabaseBase::checkCount(in, qint64(rows) * columns, bytesPerValue);
}

} // namespace

BoolVectorVectorData::BoolVectorVectorData(bool clearValue)
    : defaultClearValue(clearValue)
{
    clear();
}

// The rows already there keep their storage.
void BoolVectorVectorData::clear()
{
    // Resizing alone would leave old flags in the kept rows, so each row is then rewritten in
    // full.
    m_BoolVectorVectorData.resize(size_t(kClearRows));
    for (BoolVector& row : m_BoolVectorVectorData)
        row.assign(size_t(kClearColumns), defaultClearValue);
}

void BoolVectorVectorData::LoadData(StreamIn& in)
{
    LoadVersionExact(in, version, "BoolVectorVectorData");
    int rows = 0;
    int columns = 0;
    loadShape(in, rows, columns, 1);
    // With 0 columns the checked product is 0 whatever the row count, so the stream could still
    // claim two billion rows; none are made.
    if (columns == 0) {
        m_BoolVectorVectorData.clear();
        return;
    }
    // The shape's check made sure every flag is there.
    const char* flags = in.take(qint64(rows) * columns);
    m_BoolVectorVectorData.resize(size_t(rows));
    for (BoolVector& row : m_BoolVectorVectorData) {
        row.resize(size_t(columns));
        // The pointer runs on across the rows: with 12 columns, row 1 starts at byte 12. Any byte
        // other than 0 reads as true.
        for (auto flag = row.begin(); flag != row.end(); ++flag, ++flags)
            *flag = *flags != 0;
    }
}

void BoolVectorVectorData::SaveData(QIODevice& out)
{
    Save(out, &version);
    const int rows = int(m_BoolVectorVectorData.size());
    const int columns = rows > 0 ? int(m_BoolVectorVectorData[0].size()) : 0;
    Save(out, &rows);
    Save(out, &columns);
    for (int r = 0; r < rows; ++r) {
        BoolVector& row = m_BoolVectorVectorData[r];
        for (int c = 0; c < columns; ++c) {
            const bool flag = row[c];
            Save(out, &flag);
        }
    }
}

// A target row is made by its first flag: stored rows of length 2, 0, 3, 0 arrive as 2, 0, 3,
// since a later row fills the gap but nothing follows the last.
void BoolVectorVectorData::LoadData(BoolVectorVector* target) const
{
    target->clear();
    for (size_t r = 0; r < m_BoolVectorVectorData.size(); ++r) {
        for (bool flag : m_BoolVectorVectorData.at(r))
            (*target)[int(r)].push_back(flag);
    }
}

void BoolVectorVectorData::SaveData(const BoolVectorVector* source)
{
    // Emptied before the copy, so the source must not be this record's own matrix.
    m_BoolVectorVectorData.clear();
    for (size_t r = 0; r < source->size(); ++r) {
        for (bool flag : source->at(r))
            m_BoolVectorVectorData[int(r)].push_back(flag);
    }
}

void DBIntIntVectorData::clear()
{
    m_IntIntVector.clear();
}

void DBIntIntVectorData::LoadData(StreamIn& in)
{
    LoadVersionExact(in, version, "DBIntIntVectorData");
    int rows = 0;
    int columns = 0;
    loadShape(in, rows, columns, 4);
    m_IntIntVector.clear();
    if (columns == 0)
        return;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            int value = 0;
            Load(in, &value);
            m_IntIntVector[r].push_back(value);
        }
    }
}

void DBIntIntVectorData::SaveData(QIODevice& out)
{
    Save(out, &version);
    const int rows = int(m_IntIntVector.size());
    const int columns = rows > 0 ? int(m_IntIntVector[0].size()) : 0;
    Save(out, &rows);
    Save(out, &columns);
    for (int r = 0; r < rows; ++r) {
        IntVector& row = m_IntIntVector[r];
        for (int c = 0; c < columns; ++c)
            Save(out, &row[c]);
    }
}

void DBIntIntVectorData::LoadData(IntIntVector* target)
{
    target->clear();
    const int columns = m_IntIntVector.size() > 0 ? int(m_IntIntVector[0].size()) : 0;
    if (columns == 0)
        return;
    for (int r = 0; r < int(m_IntIntVector.size()); ++r) {
        IntVector& row = m_IntIntVector[r];
        for (int c = 0; c < columns; ++c)
            (*target)[r].push_back(row[c]);
    }
}

// Row 0 sets the width and the result is rectangular: rows (1 2 3), (4) and (5 6 7 8) are kept as
// (1 2 3), (4 0 0) and (5 6 7). An empty row 0 stores nothing.
void DBIntIntVectorData::SaveData(const IntIntVector* source)
{
    m_IntIntVector.clear();
    const int columns = source->size() > 0 ? int(source->at(0).size()) : 0;
    if (columns == 0)
        return;
    for (size_t r = 0; r < source->size(); ++r) {
        const IntVector& row = source->at(r);
        for (int c = 0; c < columns; ++c)
            m_IntIntVector[int(r)].push_back(size_t(c) < row.size() ? row.at(size_t(c)) : 0);
    }
}

void DBParameterlisteBezeichnungenData::clear()
{
    m_Bezeichnungen.clear();
}

void DBParameterlisteBezeichnungenData::LoadData(StreamIn& in)
{
    LoadVersionExact(in, version, "DBParameterlisteBezeichnungenData");
    const int n = LoadCount(in, 4);
    m_Bezeichnungen.clear();
    for (int i = 0; i < n; ++i) {
        QString name;
        Load(in, &name);
        m_Bezeichnungen.push_back(name);
    }
}

void DBParameterlisteBezeichnungenData::SaveData(QIODevice& out)
{
    Save(out, &version);
    const int n = int(m_Bezeichnungen.size());
    Save(out, &n);
    for (const QString& name : m_Bezeichnungen)
        Save(out, &name);
}

// Unlike the flag matrix copies, this keeps empty entries at the end.
void DBParameterlisteBezeichnungenData::LoadData(SaveStringVector* target) const
{
    *target = m_Bezeichnungen;
}

void DBParameterlisteBezeichnungenData::SaveData(const SaveStringVector* source)
{
    m_Bezeichnungen = *source;
}
