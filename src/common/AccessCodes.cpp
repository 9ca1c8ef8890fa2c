#include "AccessCodes.h"

#include "platform/CodePage1252.h"
#include "platform/WholeFile.h"

#include <QCoreApplication>
#include <QSettings>

#include <array>
#include <optional>

namespace {

struct Codes {
    bool read = false;
    std::array<QString, 5> values;
};

QString& configuredFile()
{
    static QString file;
    return file;
}

std::optional<Codes>& cache()
{
    static std::optional<Codes> codes;
    return codes;
}

QString keyOf(AccessCodes::Kind kind)
{
    switch (kind) {
    case AccessCodes::Kind::Master: return QStringLiteral("Mastercode");
    case AccessCodes::Kind::FixedUser: return QStringLiteral("FesterBenutzercode");
    case AccessCodes::Kind::Service: return QStringLiteral("Servicecode");
    case AccessCodes::Kind::Unlock: return QStringLiteral("Freischaltcode");
    case AccessCodes::Kind::Keyword: return QStringLiteral("Schluesselwortcode");
    }
    return {};
}

constexpr std::array<AccessCodes::Kind, 5> kinds = {
    AccessCodes::Kind::Master, AccessCodes::Kind::FixedUser, AccessCodes::Kind::Service,
    AccessCodes::Kind::Unlock, AccessCodes::Kind::Keyword};

Codes readCodes()
{
    Codes codes;
    const QString file = AccessCodes::fileName();
    // Checked through the bounded reader first, so a device or a pipe in the file's place, or a
    // huge file, is refused before the INI reader opens it.
    QByteArray content;
    if (!WholeFile::read(file, AccessCodes::MaxFileBytes, content))
        return codes;
    QSettings ini(file, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return codes;
    ini.beginGroup(QStringLiteral("Zugangscodes"));
    for (size_t i = 0; i < kinds.size(); ++i)
        codes.values[i] = ini.value(keyOf(kinds[i])).toString();
    codes.read = true;
    return codes;
}

const Codes& codes()
{
    if (!cache())
        cache() = readCodes();
    return *cache();
}

const QString& valueOf(AccessCodes::Kind kind) { return codes().values[size_t(kind)]; }

// Compares without stopping at the first differing character.
bool sameCode(const QString& typed, const QString& code)
{
    if (code.isEmpty() || typed.size() != code.size())
        return false;
    char16_t difference = 0;
    for (qsizetype i = 0; i < code.size(); ++i)
        difference |= typed[i].unicode() ^ code[i].unicode();
    return difference == 0;
}

// The controller undoes this: each byte is combined with a value that depends on its
// position, so equal characters give different bytes.
uint8_t scramble(uint8_t byte, int position) { return uint8_t((byte ^ uint8_t(0x35 + 11 * position)) + 3 * position); }

} // namespace

namespace AccessCodes {

QString defaultFileName() { return QStringLiteral("Zugangscodes.ini"); }

QString fileName()
{
    if (!configuredFile().isEmpty())
        return configuredFile();
    return QCoreApplication::applicationDirPath() + u'/' + defaultFileName();
}

void setFileName(const QString& path)
{
    configuredFile() = path;
    cache().reset();
}

bool available() { return codes().read; }

bool matches(Kind kind, const QString& typed) { return sameCode(typed, valueOf(kind)); }

QString replaceMasterCode(const QString& typed)
{
    return isMasterCode(typed) ? valueOf(Kind::FixedUser) : typed;
}

void storeLinkCode(const QString& text, int8_t* buffer)
{
    const QByteArray bytes = CodePage1252::fromUnicode(text.left(LinkCodeLength));
    for (int i = 0; i < LinkCodeLength; ++i) {
        const uint8_t byte = i < bytes.size() ? uint8_t(bytes[i]) : uint8_t(' ');
        buffer[i] = int8_t(scramble(byte, i));
    }
    buffer[LinkCodeLength] = 0;
}

} // namespace AccessCodes
