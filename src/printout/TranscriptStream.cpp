/*
 * Copies transcript fields between native values and a byte buffer, the reader moving a cursor
 * past what it takes and the writer appending at the end. A text fetches its length through the
 * integer call, so one cut off inside that length reads as empty and sets the ran-out flag.
 */
#include "printout/TranscriptStream.h"

#include "platform/CodePage1252.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little);

ETranscriptRead::ETranscriptRead() : Exception(QStringLiteral("transcript ended inside the creation time")) {}

EDamagedTranscript::EDamagedTranscript() : Exception(QStringLiteral("transcript holds a text length beyond its end")) {}

int32_t TranscriptReader::readInt32()
{
    if (left() < 4) {
        m_pos = m_bytes.size();
        m_ranOut = true;
        return 0;
    }
    int32_t v;
    std::memcpy(&v, m_bytes.constData() + m_pos, 4);
    m_pos += 4;
    return v;
}

double TranscriptReader::readFloat64()
{
    if (left() < 8)
        throw ETranscriptRead();
    double v;
    std::memcpy(&v, m_bytes.constData() + m_pos, 8);
    m_pos += 8;
    return v;
}

QString TranscriptReader::readText()
{
    const int32_t length = readInt32();
    if (length < 0 || length > left())
        throw EDamagedTranscript();
    const int kept = std::min(length, int32_t(MaxStoredTextBytes));
    const QString text = CodePage1252::toUnicode(m_bytes.constData() + m_pos, kept);
    // The cursor passes the whole stored length, not just the kept part: of 250 stored bytes 200
    // are decoded, and the next field starts 250 further on.
    m_pos += length;
    return text;
}

void TranscriptWriter::writeInt32(int32_t v)
{
    m_bytes.append(reinterpret_cast<const char*>(&v), 4);
}

void TranscriptWriter::writeFloat64(double v)
{
    m_bytes.append(reinterpret_cast<const char*>(&v), 8);
}

void TranscriptWriter::writeText(const QString& text)
{
    const QByteArray encoded = CodePage1252::fromUnicode(text);
    writeInt32(int32_t(encoded.size()));
    m_bytes.append(encoded);
}
