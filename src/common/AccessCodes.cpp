#include "AccessCodes.h"

#include "platform/CodePage1252.h"
#include "platform/WholeFile.h"

#include <QCoreApplication>
#include <QSettings>

#include <crypt.h>

#include <array>
#include <cstring>
#include <memory>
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
        codes.values[i] = ini.value(AccessCodes::keyOf(kinds[i])).toString();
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

// The hash of the typed text made with the stored entry's salt and cost; empty when the entry
// is no hash of a method the library still counts as strong (a code in the clear, a damaged
// entry, an old DES hash).
QByteArray hashWithSetting(const QString& typed, const QString& stored)
{
    const QByteArray setting = stored.toLatin1();
    if (stored.isEmpty() || QString::fromLatin1(setting) != stored || crypt_checksalt(setting.constData()) != CRYPT_SALT_OK)
        return {};
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* hash = crypt_rn(typed.toUtf8().constData(), setting.constData(), data.get(), int(sizeof(crypt_data)));
    // The library marks a failure with a text that begins with '*'.
    if (!hash || hash[0] == '*')
        return {};
    return QByteArray(hash);
}

// Compares without stopping at the first differing character.
template <typename Text>
bool sameText(const Text& typed, const Text& code)
{
    if (code.isEmpty() || typed.size() != code.size())
        return false;
    unsigned difference = 0;
    for (qsizetype i = 0; i < code.size(); ++i)
        difference |= unsigned(typed[i].unicode()) ^ unsigned(code[i].unicode());
    return difference == 0;
}

bool sameHash(const QByteArray& hash, const QByteArray& stored)
{
    if (hash.isEmpty() || hash.size() != stored.size())
        return false;
    unsigned difference = 0;
    for (qsizetype i = 0; i < hash.size(); ++i)
        difference |= unsigned(uint8_t(hash[i]) ^ uint8_t(stored[i]));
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

QString keyOf(Kind kind)
{
    switch (kind) {
    case Kind::Master: return QStringLiteral("Mastercode");
    case Kind::FixedUser: return QStringLiteral("FesterBenutzercode");
    case Kind::Service: return QStringLiteral("Servicecode");
    case Kind::Unlock: return QStringLiteral("Freischaltcode");
    case Kind::Keyword: return QStringLiteral("Schluesselwortcode");
    }
    return {};
}

int maxLength(Kind kind)
{
    switch (kind) {
    case Kind::Unlock: return 7;
    case Kind::Keyword: return 5;
    case Kind::Master:
    case Kind::FixedUser:
    case Kind::Service: return LinkCodeLength;
    }
    return LinkCodeLength;
}

bool matches(Kind kind, const QString& typed)
{
    const QString& stored = valueOf(kind);
    if (!isHashed(kind))
        return sameText(typed, stored);
    // Nobody types an empty code; the hash is not worked out for it.
    if (typed.isEmpty())
        return false;
    return sameHash(hashWithSetting(typed, stored), stored.toLatin1());
}

QString hashCode(const QString& code)
{
    // The library's own choice of method and cost (yescrypt on this system), with a salt from
    // the system's random source.
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, int(sizeof setting)))
        return {};
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* hash = crypt_rn(code.toUtf8().constData(), setting, data.get(), int(sizeof(crypt_data)));
    if (!hash || hash[0] == '*')
        return {};
    return QString::fromLatin1(hash);
}

bool setCode(Kind kind, const QString& code, const QString& file, QString* error)
{
    const auto refuse = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (code.isEmpty() || code.size() > maxLength(kind))
        return refuse(QStringLiteral("the code must have 1 to ") + QString::number(maxLength(kind)) + QStringLiteral(" characters"));
    for (const QChar c : code)
        if (c.unicode() < 0x21 || c.unicode() == 0x7F || (c != u'?' && CodePage1252::fromUnicode(QString(c)) == "?"))
            return refuse(QStringLiteral("the code may hold only visible characters of the Windows code page"));
    // The settings writer replaces the file a link leads to, so the link beside the program
    // stays a link.
    const QString target = file.isEmpty() ? fileName() : file;
    const QString value = isHashed(kind) ? hashCode(code) : code;
    if (value.isEmpty())
        return refuse(QStringLiteral("no hash could be made"));
    {
        QSettings ini(target, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Zugangscodes/") + keyOf(kind), value);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return refuse(QStringLiteral("cannot write ") + target);
    }
    cache().reset();
    return true;
}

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
