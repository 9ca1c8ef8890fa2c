/*
 * Turns a list of text lines into the bytes of a masked file and back. Saving joins the lines into
 * one text, masks it unit by unit and puts the preamble in front; loading checks size and
 * preamble, unmasks, checks the ending and splits. Both directions XOR with the same table byte at
 * the same unit position, counted from the first byte behind the preamble, so a text has to pass
 * through GetBytes or GetChars in one call from its start.
 */
#include "MyEncoding.h"

#include "platform/WholeFile.h"


#include <algorithm>
#include <vector>

namespace {

const QByteArray kPreamble = QByteArrayLiteral("KVR01");

// Splits at CR LF, a lone CR or a lone LF; a line break at the end starts no further line.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        lines.append(text.mid(pos, end - pos));
        pos = end;
        // CR is consumed before LF, so CR LF counts as one break but LF CR as two. "a\r\n\r\nb"
        // gives "a", an empty line and "b".
        if (pos < text.size() && text.at(pos) == u'\r')
            ++pos;
        if (pos < text.size() && text.at(pos) == u'\n')
            ++pos;
    }
    return lines;
}

} // namespace

// Any fixed table serves, as long as writer and reader share it.
const std::array<uint8_t, MyEncoding::keyCount> MyEncoding::key = {
    0x46, 0x8A, 0xB1, 0x1C, 0x94, 0xC1, 0x03, 0x1B, 0x82, 0xB1, 0x3B, 0x45,
    0x64, 0xA3, 0x98, 0xE4, 0x30, 0x64, 0x52, 0x91, 0x44, 0x57, 0xE4, 0xFC,
    0x16, 0xE8, 0x8A, 0xD3, 0x03, 0x85, 0xC1, 0xD5, 0xA1, 0xE7, 0x0C, 0xE1,
    0x78, 0xF2, 0x37, 0x17, 0xAF, 0x28, 0x80, 0xA4, 0xE4, 0xEC, 0xB6, 0xA3,
    0xC6, 0x5D, 0xB9, 0x25, 0x9A, 0xD5, 0x95, 0x7B, 0xDD, 0x98, 0x66, 0x61,
};

QByteArray MyEncoding::GetPreamble() const { return kPreamble; }

// A character outside the basic plane is two units and so takes four bytes.
int MyEncoding::GetByteCount(const QChar*, int count) const { return count * 2; }

int MyEncoding::GetBytes(const QChar* chars, int charCount, uint8_t* bytes, int byteCount) const
{
    const int n = std::min(charCount * 2, byteCount);
    for (int i = 0; i < n / 2; ++i) {
        const uint8_t k = key[size_t(i % keyCount)];
        const char16_t unit = chars[i].unicode();
        // The letter A (0x0041) at position 0 meets 0x46 and becomes 0x46 0x07; position 60 starts
        // the table again.
        bytes[2 * i] = uint8_t(unit >> 8) ^ k;
        bytes[2 * i + 1] = uint8_t(unit & 0xFF) ^ k;
    }
    return n;
}

int MyEncoding::GetCharCount(const uint8_t*, int byteCount) const { return byteCount / 2; }

int MyEncoding::GetChars(const uint8_t* bytes, int byteCount, QChar* chars, int charCount) const
{
    const int m = std::min(charCount * 2, byteCount) / 2;
    for (int i = 0; i < m; ++i) {
        const uint8_t k = key[size_t(i % keyCount)];
        chars[i] = QChar(char16_t((uint8_t(bytes[2 * i] ^ k) << 8) | uint8_t(bytes[2 * i + 1] ^ k)));
    }
    return m;
}

QByteArray MyEncoding::encodeFile(const QString& text) const
{
    QByteArray out = GetPreamble();
    const int count = int(text.size());
    std::vector<uint8_t> bytes(size_t(GetByteCount(text.constData(), count)));
    const int n = GetBytes(text.constData(), count, bytes.data(), int(bytes.size()));
    out.append(reinterpret_cast<const char*>(bytes.data()), n);
    return out;
}

bool MyEncoding::saveToFile(const QStringList& lines, const QString& fileName, QString* reason)
{
    QString text;
    // The last line gets its CR LF too, since loadFromBytes takes a text that has the preamble but
    // lacks this ending as cut. A line must hold no CR or LF of its own, or it comes back split.
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return WholeFile::save(fileName, MyEncoding().encodeFile(text), reason);
}

MyEncoding::LoadResult MyEncoding::loadFromFile(const QString& fileName, QStringList& lines, Preamble preamble)
{
    QByteArray content;
    switch (WholeFile::readBounded(fileName, MaxFileBytes, content)) {
    case WholeFile::ReadResult::Ok:
        return loadFromBytes(content, lines, preamble);
    case WholeFile::ReadResult::Unreadable:
        return LoadResult::CannotRead;
    case WholeFile::ReadResult::TooLarge:
        break;
    }
    return LoadResult::TooLarge;
}

MyEncoding::LoadResult MyEncoding::loadFromBytes(const QByteArray& content, QStringList& lines, Preamble preamble)
{
    // Content handed over in memory has not passed the bounded read. The limit also keeps the int
    // conversions below in range.
    if (content.size() > MaxFileBytes)
        return LoadResult::TooLarge;
    const bool hasPreamble = content.startsWith(kPreamble);
    if (!hasPreamble && preamble == Preamble::Required)
        return LoadResult::NoPreamble;

    const MyEncoding encoding;
    const qsizetype skip = hasPreamble ? kPreamble.size() : 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(content.constData()) + skip;
    const int byteCount = int(content.size() - skip);
    QString text(encoding.GetCharCount(bytes, byteCount), Qt::Uninitialized);
    text.resize(encoding.GetChars(bytes, byteCount, text.data(), int(text.size())));
    // Files without the preamble come from writers that did not promise the last line end.
    if (hasPreamble && (byteCount % 2 != 0 || (!text.isEmpty() && !text.endsWith(QStringLiteral("\r\n")))))
        return LoadResult::Cut;
    // Assigned only behind the checks, so a refusal leaves the caller's list alone. A preamble
    // with no text behind it is valid and gives an empty list.
    lines = splitLines(text);
    return LoadResult::Ok;
}
