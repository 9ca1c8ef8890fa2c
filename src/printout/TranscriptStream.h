#pragma once
// The little-endian fields of a transcript. Reading works on the bytes in memory: a field the
// bytes can no longer supply reads as 0 and notes that the transcript ended early, and a text
// length that does not fit in what is left marks the transcript as damaged.

#include "common/Exception.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;

// The transcript ended inside a field that cannot be left at 0 (the creation time).
class ETranscriptRead : public Exception {
public:
    ETranscriptRead();
};

// A stored length does not fit in the transcript: nothing behind it can be trusted.
class EDamagedTranscript : public Exception {
public:
    EDamagedTranscript();
};

class TranscriptReader {
public:
    explicit TranscriptReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    int32_t readInt32();
    // Raises ETranscriptRead when fewer than 8 bytes are left.
    double readFloat64();
    // A length L followed by L bytes of Windows-1252 text, of which the first 200 bytes are
    // kept. Raises EDamagedTranscript unless 0 <= L <= the bytes left.
    QString readText();

    qsizetype pos() const { return m_pos; }
    void seek(qsizetype pos) { m_pos = pos; }
    qsizetype left() const { return m_bytes.size() - m_pos; }
    const QByteArray& bytes() const { return m_bytes; }
    // Whether a field was asked for that the bytes no longer held: the transcript was cut.
    bool ranOut() const { return m_ranOut; }

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
    bool m_ranOut = false;
};

class TranscriptWriter {
public:
    void writeInt32(int32_t v);
    void writeFloat64(double v);
    // The length in bytes, then the Windows-1252 bytes.
    void writeText(const QString& text);

    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The most bytes of a stored text that stay in a line or key.
constexpr int MaxStoredTextBytes = 200;
