#pragma once
// The base of every record of the extension database: a record reads and writes itself on a
// byte stream, starting with its own version number, and the primitive values and growable
// lists have one fixed little-endian encoding shared by all records.

#include "common/GrowingVectors.h"
#include "common/Exception.h"

#include <QByteArrayView>
#include <QString>

#include <bit>
#include <cstring>
#include <type_traits>
#include <vector>

class QIODevice;

static_assert(std::endian::native == std::endian::little, "the stream encodings are the memory images");

// A record met a version of its own that this program does not read.
class EWrongVersion : public Exception {
public:
    EWrongVersion(int fileVersion, int supportedVersion, const QString& className);

    int m_currentVersion;
    int m_maxVersion;
    QString m_className;
};

// A stream that cannot be what a writer produced: a count that is negative or needs more
// bytes than the stream still holds. Reading stops at once instead of trusting the count.
class EDamagedStream : public Exception {
public:
    EDamagedStream();
};

// The stored bytes being read, held in memory. Records read many small values; reading them
// straight from memory keeps a load close to the cost of reading the file itself. The bytes
// must outlive the stream.
class StreamIn {
public:
    explicit StreamIn(QByteArrayView bytes)
        : m_data(bytes.data())
        , m_size(bytes.size())
    {
    }

    qint64 pos() const { return m_pos; }
    qint64 remaining() const { return m_size - m_pos; }
    bool atEnd() const { return m_pos >= m_size; }
    // Some read wanted more bytes than were left: the stream is shorter than its layout.
    bool cut() const { return m_cut; }

    // Copies up to size bytes and answers how many there were.
    qint64 read(void* data, qint64 size)
    {
        const qint64 n = size < remaining() ? size : remaining();
        if (n < size)
            m_cut = true;
        if (n > 0) {
            std::memcpy(data, m_data + m_pos, size_t(n));
            m_pos += n;
        }
        return n;
    }

    // The next size bytes where they lie, for a caller that has checked they are there; when
    // fewer remain it consumes the rest like a short read and answers null.
    const char* take(qint64 size)
    {
        if (size < 0 || size > remaining()) {
            m_cut = true;
            m_pos = m_size;
            return nullptr;
        }
        const char* p = m_data + m_pos;
        m_pos += size;
        return p;
    }

private:
    const char* m_data;
    qint64 m_size;
    qint64 m_pos = 0;
    bool m_cut = false;
};

// Base of the extension records and of the extension database itself.
class DatabaseBase {
public:
    virtual ~DatabaseBase() = default;
    virtual void LoadData(StreamIn& in) = 0;
    virtual void SaveData(QIODevice& out) = 0;

    // A value that the stream no longer holds whole reads as 0 (false, empty): every value
    // starts from 0, so a cut stream never yields a number taken from memory. Counts of
    // strings and lists are checked against the bytes that remain (EDamagedStream).
    static void Save(QIODevice& out, const bool* value);
    static void Save(QIODevice& out, const int* value);
    static void Save(QIODevice& out, const float* value);
    static void Save(QIODevice& out, const QString* value);
    static void Save(QIODevice& out, const BoolVector* value);
    static void Save(QIODevice& out, const IntVector* value);
    static void Save(QIODevice& out, const IntBoolVector* value);

    static void Load(StreamIn& in, bool* value);
    static void Load(StreamIn& in, int* value);
    static void Load(StreamIn& in, float* value);
    static void Load(StreamIn& in, QString* value);
    static void Load(StreamIn& in, BoolVector* value);
    static void Load(StreamIn& in, IntVector* value);
    static void Load(StreamIn& in, IntBoolVector* value);

    // Bytes left between the read position and the end of the stream.
    static qint64 remaining(StreamIn& in);
    // Reads a count of elements each taking at least minBytesPerElement bytes; a negative
    // count or one the rest of the stream cannot hold raises EDamagedStream. A count the
    // stream no longer holds reads as 0.
    static int LoadCount(StreamIn& in, qint64 minBytesPerElement);
    // Refuses a count before anything is read for it (same rule as LoadCount).
    static void checkCount(StreamIn& in, qint64 count, qint64 minBytesPerElement);

    // The version rules: a strict record reads exactly its own version, a tolerant one
    // every version up to its own. Both raise EWrongVersion having consumed only the
    // version, and return the version read.
    static int LoadVersionExact(StreamIn& in, int version, const char* className);
    static int LoadVersionUpTo(StreamIn& in, int maxVersion, const char* className);

    // A counted list of four-byte values (numbers, colours, enumerations), copied whole.
    template <typename T>
    static void LoadWords(StreamIn& in, std::vector<T>& list)
    {
        static_assert(sizeof(T) == 4 && std::is_trivially_copyable_v<T>);
        list.clear();
        const int n = LoadCount(in, 4);
        const char* words = in.take(qint64(n) * 4);
        list.resize(static_cast<std::size_t>(n));
        if (n > 0)
            std::memcpy(list.data(), words, static_cast<std::size_t>(n) * 4);
    }

    // Reads count records into the list, each into the record already at its place, so that
    // a list read again reuses the storage of its records. A record whose read fails is
    // dropped with those after it: the list then holds what it would hold read afresh.
    template <typename Record>
    static void LoadRecords(StreamIn& in, std::vector<Record>& list, int count)
    {
        list.resize(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < list.size(); ++i) {
            try {
                list[i].LoadData(in);
            } catch (...) {
                list.resize(i);
                throw;
            }
        }
    }

    // Raw bytes of a fixed record image; a cut stream leaves the rest zero.
    static void LoadBytes(StreamIn& in, void* data, qint64 size);
    static void SaveBytes(QIODevice& out, const void* data, qint64 size);

protected:
    DatabaseBase() = default;
    DatabaseBase(const DatabaseBase&) = default;
    DatabaseBase& operator=(const DatabaseBase&) = default;
};
