/*
 * Writes a shell link as bytes and reads back links of the same layout. The writer derives the
 * flag word from the fields that are filled, then puts out a fixed header, the strings and a zero
 * end mark. The reader uses the flags to know which strings follow. The strings carry no tags, so
 * their order must stay the same in both functions. Numbers are little-endian on every host.
 */
#include "ShellLink.h"

#include <QtEndian>

namespace setup {

namespace {

constexpr quint32 kHeaderSize = 0x4C;
constexpr quint32 kHasName = 0x04;
constexpr quint32 kHasRelativePath = 0x08;
constexpr quint32 kHasWorkingDir = 0x10;
constexpr quint32 kHasArguments = 0x20;
constexpr quint32 kHasIconLocation = 0x40;
constexpr quint32 kIsUnicode = 0x80;
constexpr quint32 kHasLinkTargetIdList = 0x01;
constexpr quint32 kHasLinkInfo = 0x02;
// 00021401-0000-0000-C000-000000000046 as stored.
const QByteArray kLinkClsid = QByteArray::fromHex("0114020000000000c000000000000046");

void put16(QByteArray& b, quint16 v)
{
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}

void put32(QByteArray& b, quint32 v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

void putString(QByteArray& b, const QString& text)
{
    // The length counts UTF-16 units, not bytes, and no terminator follows: "AB" is stored as 02
    // 00 41 00 42 00.
    put16(b, quint16(text.size()));
    for (QChar c : text)
        put16(b, c.unicode());
}

quint32 get32(const QByteArray& b, qsizetype at)
{
    // There is no range check here; the caller must know that four bytes lie at this offset.
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 get16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

} // namespace

QByteArray WriteShellLink(const ShellLink& link)
{
    // The target travels in the relative-path string, which is written even when it is empty.
    quint32 flags = kIsUnicode | kHasRelativePath;
    if (!link.description.isEmpty())
        flags |= kHasName;
    if (!link.workingFolder.isEmpty())
        flags |= kHasWorkingDir;
    if (!link.arguments.isEmpty())
        flags |= kHasArguments;
    if (!link.iconFile.isEmpty())
        flags |= kHasIconLocation;
    if (link.runAsAdmin)
        flags |= kShellLinkRunAsUser;
    QByteArray b;
    put32(b, kHeaderSize);
    b += kLinkClsid;
    put32(b, flags);
    put32(b, 0);                          // file attributes
    b += QByteArray(24, '\0');            // creation, access and write times
    put32(b, 0);                          // file size
    // The cast keeps the bits, so a negative index survives the round trip. This field lands at
    // offset 56 and the show command at 60, where the reader fetches them.
    put32(b, quint32(link.iconIndex));
    put32(b, quint32(link.showCommand));
    put16(b, 0);                          // hot key
    b += QByteArray(10, '\0');            // reserved
    if (flags & kHasName)
        putString(b, link.description);
    putString(b, link.target);
    if (flags & kHasWorkingDir)
        putString(b, link.workingFolder);
    if (flags & kHasArguments)
        putString(b, link.arguments);
    if (flags & kHasIconLocation)
        putString(b, link.iconFile);
    put32(b, 0); // no extra data
    return b;
}

std::optional<ShellLink> ReadShellLink(const QByteArray& b)
{
    // The size test comes first, so the header reads behind it stay inside the data.
    if (b.size() < qsizetype(kHeaderSize) || get32(b, 0) != kHeaderSize || b.mid(4, 16) != kLinkClsid)
        return std::nullopt;
    const quint32 flags = get32(b, kShellLinkFlagsOffset);
    // Links of other makers may carry an item list or link info first; this reader only
    // understands its own.
    if ((flags & (kHasLinkTargetIdList | kHasLinkInfo)) || !(flags & kIsUnicode))
        return std::nullopt;
    ShellLink link;
    link.iconIndex = qint32(get32(b, 56));
    link.showCommand = qint32(get32(b, 60));
    link.runAsAdmin = flags & kShellLinkRunAsUser;
    qsizetype at = kHeaderSize;
    bool ok = true;
    // Reads one counted string and moves the position past it. After the first failure the later
    // calls do nothing, so a single test of ok after the last string is enough.
    const auto next = [&](QString* out) {
        if (!ok || at + 2 > b.size()) {
            ok = false;
            return;
        }
        const qsizetype count = get16(b, at);
        at += 2;
        // At position 78 a count of 3 needs the data to reach byte 84; a shorter file is rejected
        // before a character is read.
        if (at + 2 * count > b.size()) {
            ok = false;
            return;
        }
        out->clear();
        for (qsizetype i = 0; i < count; ++i)
            out->append(QChar(get16(b, at + 2 * i)));
        at += 2 * count;
    };
    if (flags & kHasName)
        next(&link.description);
    if (flags & kHasRelativePath)
        next(&link.target);
    if (flags & kHasWorkingDir)
        next(&link.workingFolder);
    if (flags & kHasArguments)
        next(&link.arguments);
    if (flags & kHasIconLocation)
        next(&link.iconFile);
    // A link cut off in its strings is refused as a whole, not returned half filled.
    if (!ok)
        return std::nullopt;
    return link;
}

} // namespace setup
