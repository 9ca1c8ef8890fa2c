#pragma once
// The base of every record of the extension database: a record reads and writes itself on a
// byte stream, starting with its own version number, and the primitive values and growable
// lists have one fixed little-endian encoding shared by all records.

#include "GrowingVectors.h"
#include "common/Exception.h"

#include <QString>

#include <bit>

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

// Base of the extension records and of the extension database itself.
class DatabaseBase {
public:
    virtual ~DatabaseBase() = default;
    virtual void LoadData(QIODevice& in) = 0;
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

    static void Load(QIODevice& in, bool* value);
    static void Load(QIODevice& in, int* value);
    static void Load(QIODevice& in, float* value);
    static void Load(QIODevice& in, QString* value);
    static void Load(QIODevice& in, BoolVector* value);
    static void Load(QIODevice& in, IntVector* value);
    static void Load(QIODevice& in, IntBoolVector* value);

    // Bytes left between the read position and the end of the stream.
    static qint64 remaining(QIODevice& in);
    // Reads a count of elements each taking at least minBytesPerElement bytes; a negative
    // count or one the rest of the stream cannot hold raises EDamagedStream. A count the
    // stream no longer holds reads as 0.
    static int LoadCount(QIODevice& in, qint64 minBytesPerElement);
    // Refuses a count before anything is read for it (same rule as LoadCount).
    static void checkCount(QIODevice& in, qint64 count, qint64 minBytesPerElement);

    // The version rules: a strict record reads exactly its own version, a tolerant one
    // every version up to its own. Both raise EWrongVersion having consumed only the
    // version, and return the version read.
    static int LoadVersionExact(QIODevice& in, int version, const char* className);
    static int LoadVersionUpTo(QIODevice& in, int maxVersion, const char* className);

    // Raw bytes of a fixed record image; a cut stream leaves the rest zero.
    static void LoadBytes(QIODevice& in, void* data, qint64 size);
    static void SaveBytes(QIODevice& out, const void* data, qint64 size);

protected:
    DatabaseBase() = default;
    DatabaseBase(const DatabaseBase&) = default;
    DatabaseBase& operator=(const DatabaseBase&) = default;
};
