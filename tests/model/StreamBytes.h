#pragma once
// Byte builders and stream helpers for the extension record tests: records are written to
// and read from memory, and expected streams are spelled out value by value.

#include "model/DatabaseBase.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <cstring>
#include <memory>

namespace kvtest {

// Little-endian stream content built value by value.
class Bytes {
public:
    Bytes& i32(int v)
    {
        m_data.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    Bytes& f32(float v)
    {
        m_data.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    Bytes& f64(double v)
    {
        m_data.append(reinterpret_cast<const char*>(&v), 8);
        return *this;
    }
    Bytes& b(bool v)
    {
        m_data.append(v ? '\1' : '\0');
        return *this;
    }
    Bytes& raw(const QByteArray& bytes)
    {
        m_data.append(bytes);
        return *this;
    }
    Bytes& str(const QString& s)
    {
        i32(int(s.size()));
        m_data.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
        return *this;
    }
    Bytes& zeros(int n)
    {
        m_data.append(QByteArray(n, '\0'));
        return *this;
    }
    operator QByteArray() const { return m_data; }
    const QByteArray& data() const { return m_data; }

private:
    QByteArray m_data;
};

inline QByteArray saved(DatabaseBase& record)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    record.SaveData(buffer);
    return buffer.data();
}

// A read-only stream over bytes, positioned at the start.
class InStream {
public:
    explicit InStream(const QByteArray& bytes)
        : m_bytes(bytes)
        , m_in(m_bytes)
    {
    }
    InStream(const InStream&) = delete;
    InStream& operator=(const InStream&) = delete;
    StreamIn& dev() { return m_in; }
    operator StreamIn&() { return m_in; }
    qint64 pos() const { return m_in.pos(); }
    bool atEnd() const { return m_in.atEnd(); }

private:
    QByteArray m_bytes;
    StreamIn m_in;
};

inline QByteArray hex(const QByteArray& bytes)
{
    return bytes.toHex(' ');
}

} // namespace kvtest
