#include "DatabaseBase.h"

#include <QIODevice>

#include <cstdint>
#include <cstring>
#include <limits>

EWrongVersion::EWrongVersion(int fileVersion, int supportedVersion, const QString& className)
    : Exception(QStringLiteral("not supported version"))
    , m_currentVersion(fileVersion)
    , m_maxVersion(supportedVersion)
    , m_className(className)
{
}

EDamagedStream::EDamagedStream()
    : Exception(QStringLiteral("damaged data"))
{
}

namespace {

// Reads size bytes whole or not at all: a partial value is consumed and reads as zero.
void readExact(StreamIn& in, void* data, qint64 size)
{
    // The common case copies a size known here, which the compiler makes a plain move.
    if (const char* bytes = in.remaining() >= size ? in.take(size) : nullptr) {
        std::memcpy(data, bytes, static_cast<size_t>(size));
        return;
    }
    // A short read has consumed what was left.
    if (in.read(data, size) != size)
        std::memset(data, 0, static_cast<size_t>(size));
}

} // namespace

qint64 DatabaseBase::remaining(StreamIn& in)
{
    return in.remaining();
}

void DatabaseBase::checkCount(StreamIn& in, qint64 count, qint64 minBytesPerElement)
{
    if (count < 0)
        throw EDamagedStream();
    if (minBytesPerElement <= 0)
        return;
    // Counts of the stream and sizes of its records multiply within 64 bits; a larger count
    // is compared by division, which costs more.
    constexpr qint64 kFaktorMax = std::numeric_limits<int32_t>::max();
    const bool produktPasst = count <= kFaktorMax && minBytesPerElement <= kFaktorMax;
    if (produktPasst ? count * minBytesPerElement > remaining(in) : count > remaining(in) / minBytesPerElement)
        throw EDamagedStream();
}

int DatabaseBase::LoadCount(StreamIn& in, qint64 minBytesPerElement)
{
    int count = 0;
    Load(in, &count);
    checkCount(in, count, minBytesPerElement);
    return count;
}

int DatabaseBase::LoadVersionExact(StreamIn& in, int version, const char* className)
{
    int stored = 0;
    Load(in, &stored);
    if (stored != version)
        throw EWrongVersion(stored, version, QString::fromLatin1(className));
    return stored;
}

int DatabaseBase::LoadVersionUpTo(StreamIn& in, int maxVersion, const char* className)
{
    int stored = 0;
    Load(in, &stored);
    if (stored > maxVersion)
        throw EWrongVersion(stored, maxVersion, QString::fromLatin1(className));
    return stored;
}

void DatabaseBase::LoadBytes(StreamIn& in, void* data, qint64 size)
{
    std::memset(data, 0, static_cast<size_t>(size));
    in.read(data, size);
}

void DatabaseBase::SaveBytes(QIODevice& out, const void* data, qint64 size)
{
    out.write(static_cast<const char*>(data), size);
}

void DatabaseBase::Save(QIODevice& out, const bool* value)
{
    const char b = *value ? 1 : 0;
    out.write(&b, 1);
}

void DatabaseBase::Save(QIODevice& out, const int* value)
{
    out.write(reinterpret_cast<const char*>(value), sizeof(int));
}

void DatabaseBase::Save(QIODevice& out, const float* value)
{
    out.write(reinterpret_cast<const char*>(value), sizeof(float));
}

void DatabaseBase::Save(QIODevice& out, const QString* value)
{
    const int n = int(value->size());
    Save(out, &n);
    out.write(reinterpret_cast<const char*>(value->utf16()), qint64(n) * 2);
}

void DatabaseBase::Save(QIODevice& out, const BoolVector* value)
{
    const int n = int(value->size());
    Save(out, &n);
    for (bool b : *value)
        Save(out, &b);
}

void DatabaseBase::Save(QIODevice& out, const IntVector* value)
{
    const int n = int(value->size());
    Save(out, &n);
    for (int v : *value)
        Save(out, &v);
}

void DatabaseBase::Save(QIODevice& out, const IntBoolVector* value)
{
    const int n = int(value->size());
    Save(out, &n);
    for (const BoolVector& row : *value)
        Save(out, &row);
}

// A byte other than 0 or 1 is never written; reading it as true keeps any set flag set.
void DatabaseBase::Load(StreamIn& in, bool* value)
{
    unsigned char b = 0;
    readExact(in, &b, 1);
    *value = b != 0;
}

void DatabaseBase::Load(StreamIn& in, int* value)
{
    readExact(in, value, sizeof(int));
}

void DatabaseBase::Load(StreamIn& in, float* value)
{
    readExact(in, value, sizeof(float));
}

// The text's own storage is reused; a text that already holds these characters is left as
// it is, so a text shared with a copy stays shared.
void DatabaseBase::Load(StreamIn& in, QString* value)
{
    const int n = LoadCount(in, 2);
    const char* chars = in.take(qint64(n) * 2);
    if (n == 0) {
        value->resize(0);
        return;
    }
    if (value->size() == n && std::memcmp(value->constData(), chars, size_t(n) * 2) == 0)
        return;
    value->resize(n);
    std::memcpy(value->data(), chars, size_t(n) * 2);
}

void DatabaseBase::Load(StreamIn& in, BoolVector* value)
{
    value->clear();
    const int n = LoadCount(in, 1);
    const char* flags = in.take(n);
    value->resize(size_t(n));
    auto flag = value->begin();
    for (int i = 0; i < n; ++i, ++flag)
        *flag = flags[i] != 0;
}

void DatabaseBase::Load(StreamIn& in, IntVector* value) { LoadWords<int>(in, *value); }

void DatabaseBase::Load(StreamIn& in, IntBoolVector* value)
{
    value->clear();
    const int n = LoadCount(in, 4);
    for (int i = 0; i < n; ++i) {
        BoolVector row;
        Load(in, &row);
        value->push_back(std::move(row));
    }
}
