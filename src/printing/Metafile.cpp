#include "Metafile.h"

#include <QXmlStreamReader>
#include <QtEndian>

#include <emf2svg.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Metafile {

namespace {

constexpr uint32_t kHeader = 1;
constexpr uint32_t kEndOfFile = 14;
// A header record holds at least the fields up to the device's size in millimetres; the end
// record its palette count, offset and the size repeated.
constexpr uint32_t kHeaderSize = 88;
constexpr uint32_t kEndSize = 20;
constexpr qsizetype kSignatureAt = 40;
constexpr uint32_t kSignature = 0x464D4520; // " EMF"
// Text records whose characters are glyph numbers of a font file: the converter looks the
// font up through fontconfig and reads its file to map them back, and it ends the font
// library's state in the process, which the application's own font handling shares.
constexpr uint32_t kExtTextOutA = 83;
constexpr uint32_t kExtTextOutW = 84;
constexpr uint32_t kSmallTextOut = 108;
constexpr uint32_t kGlyphIndexOption = 0x10;
// Where a text record holds its options, and so how long it is at least.
constexpr qsizetype kExtTextOutOptionsAt = 52;
constexpr qsizetype kSmallTextOutOptionsAt = 20;
// What such a record becomes: one the converter reads a flag of and draws nothing for.
constexpr uint32_t kSetMapperFlags = 16;
// The converter reads a record's fixed fields without comparing them with the record's size;
// zeros behind the last record keep a short one from reading past the buffer.
constexpr qsizetype kSlack = 4096;

uint32_t u32(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<uint32_t>(bytes.constData() + at); }

// Whether the document stays within itself: a reference to a file or a network address
// would be fetched while the logo is drawn.
bool selfContained(const QByteArray& svg)
{
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (attribute.name() == u"href" && !attribute.value().startsWith(u"data:") &&
                !attribute.value().startsWith(u'#'))
                return false;
        }
    }
    return !xml.hasError();
}

// Turns the text records the converter would map through a font file, and those too short
// to say whether it would, into records that draw nothing. The records are framed already.
void dropGlyphIndexTexts(QByteArray& records, qsizetype length)
{
    for (qsizetype at = 0; at < length; at += u32(records, at + 4)) {
        const uint32_t type = u32(records, at);
        qsizetype optionsAt = 0;
        if (type == kExtTextOutA || type == kExtTextOutW)
            optionsAt = kExtTextOutOptionsAt;
        else if (type == kSmallTextOut)
            optionsAt = kSmallTextOutOptionsAt;
        else
            continue;
        const qsizetype size = u32(records, at + 4);
        if (size < optionsAt + 4 || (u32(records, at + optionsAt) & kGlyphIndexOption) != 0)
            qToLittleEndian<uint32_t>(kSetMapperFlags, records.data() + at);
    }
}

} // namespace

Framing checkFraming(const QByteArray& bytes, qsizetype* length)
{
    const qsizetype size = bytes.size();
    if (size < qsizetype(kHeaderSize) || u32(bytes, 0) != kHeader || u32(bytes, 4) < kHeaderSize ||
        u32(bytes, kSignatureAt) != kSignature)
        return Framing::NoHeader;
    qsizetype at = 0;
    while (at < size) {
        if (size - at < 8)
            return Framing::RecordBeyondEnd;
        const uint32_t type = u32(bytes, at);
        const uint32_t recordSize = u32(bytes, at + 4);
        if (recordSize < 8 || recordSize % 4 != 0)
            return Framing::BadRecordSize;
        if (recordSize > uint64_t(size - at))
            return Framing::RecordBeyondEnd;
        if (type == kEndOfFile) {
            if (recordSize < kEndSize)
                return Framing::BadRecordSize;
            if (length)
                *length = at + recordSize;
            return Framing::Ok;
        }
        at += recordSize;
    }
    return Framing::NoEndRecord;
}

QByteArray toSvg(const QByteArray& bytes)
{
    qsizetype length = 0;
    if (checkFraming(bytes, &length) != Framing::Ok)
        return {};
    // The converter takes a writable buffer; it gets a copy with the slack behind it.
    QByteArray records(length + kSlack, '\0');
    std::memcpy(records.data(), bytes.constData(), size_t(length));
    dropGlyphIndexTexts(records, length);

    generatorOptions options{};
    options.nameSpace = const_cast<char*>("svg");
    options.verbose = false;
    // A dual metafile carries its drawing in plain records too; those are what is drawn.
    options.emfplus = false;
    options.svgDelimiter = true;
    char* out = nullptr;
    size_t outLength = 0;
    const int converted = emf2svg(records.data(), size_t(length), &out, &outLength, &options);
    QByteArray svg;
    if (converted == 1 && out && outLength > 0)
        svg = QByteArray(out, qsizetype(outLength));
    std::free(out);
    if (svg.isEmpty() || !selfContained(svg))
        return {};
    return svg;
}

} // namespace Metafile
