#include "AccessCodes.h"

#include "platform/CodePage1252.h"
#include "platform/WholeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <crypt.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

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

// What the reader made of a codes file: the five values, and where each stands, so that
// setting a code changes that value alone and leaves every other byte (the comments too).
struct Parsed {
    bool ok = false;
    QString damage; // where and why the file cannot be read, when not ok
    std::array<QString, 5> values;
    std::array<qsizetype, 5> valueStart{-1, -1, -1, -1, -1};
    std::array<qsizetype, 5> valueEnd{-1, -1, -1, -1, -1};
    // Where a missing entry goes: behind the last line of the codes' section; -1 without one.
    qsizetype sectionEnd = -1;
    QByteArray lineEnd = "\n";
};

constexpr const char* section = "Zugangscodes";

bool blank(char c) { return c == ' ' || c == '\t'; }

uint hexDigit(char c)
{
    return std::isdigit(uchar(c)) ? uint(c - '0') : uint(std::tolower(uchar(c)) - 'a' + 10);
}

std::optional<size_t> kindIndex(const QByteArray& key)
{
    for (size_t i = 0; i < kinds.size(); ++i)
        if (key == AccessCodes::keyOf(kinds[i]).toLatin1())
            return i;
    return std::nullopt;
}

// One value as the settings files of this program write it: plain, or in double quotes;
// "\\", "\"" and "\x" with up to four hex digits are escapes; ';' outside quotes begins a
// comment; a leading "@@" stands for "@". Nothing when the value cannot be read.
std::optional<QString> decodeValue(const QByteArray& line, qsizetype from, qsizetype& valueStart, qsizetype& valueEnd)
{
    qsizetype i = from;
    while (i < line.size() && blank(line[i]))
        ++i;
    valueStart = i;
    const bool quoted = i < line.size() && line[i] == '"';
    if (quoted)
        ++i;
    QByteArray bytes;
    qsizetype lastNonBlank = bytes.size();
    bool closed = !quoted;
    while (i < line.size()) {
        const char c = line[i];
        if (quoted && c == '"') {
            closed = true;
            ++i;
            break;
        }
        if (!quoted && c == ';')
            break;
        if (c == '\\') {
            if (i + 1 >= line.size())
                return std::nullopt;
            const char e = line[i + 1];
            if (e == '\\' || e == '"') {
                bytes.append(e);
                i += 2;
            } else if (e == 'x') {
                qsizetype j = i + 2;
                uint code = 0;
                for (; j < line.size() && j < i + 6 && std::isxdigit(uchar(line[j])); ++j)
                    code = code * 16 + hexDigit(line[j]);
                if (j == i + 2 || code == 0)
                    return std::nullopt;
                bytes.append(QString(QChar(char16_t(code))).toUtf8());
                i = j;
            } else {
                return std::nullopt;
            }
            lastNonBlank = bytes.size();
            continue;
        }
        bytes.append(c);
        if (!blank(c) || quoted)
            lastNonBlank = bytes.size();
        ++i;
    }
    if (!closed)
        return std::nullopt;
    if (quoted) {
        valueEnd = i;
        // Behind the closing quote only blanks and a comment.
        while (i < line.size() && blank(line[i]))
            ++i;
        if (i < line.size() && line[i] != ';')
            return std::nullopt;
    } else {
        bytes.truncate(lastNonBlank);
        valueEnd = valueStart;
        // The value's end in the line: behind its last character that is no blank.
        for (qsizetype k = valueStart; k < i; ++k)
            if (!blank(line[k]))
                valueEnd = k + 1;
    }
    QString value = QString::fromUtf8(bytes);
    if (value.startsWith(QStringLiteral("@@")))
        value.remove(0, 1);
    return value;
}

// The codes file as the program reads it. A line it cannot read, a control character or a
// byte that is no UTF-8 makes the whole file damaged: what it meant to say cannot be known,
// so no entry of it counts.
Parsed parseCodes(const QByteArray& content)
{
    Parsed parsed;
    const auto damaged = [&](int line, const char* why) {
        parsed.damage = QStringLiteral("line ") + QString::number(line) + QStringLiteral(": ") + QLatin1String(why);
        return parsed;
    };
    bool inSection = false;
    std::array<bool, 5> seen{};
    // Some editors begin a UTF-8 file with a byte-order mark: it is no part of the first line,
    // and a change keeps it where it stands.
    qsizetype pos = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    int lineNo = 0;
    while (pos < content.size()) {
        ++lineNo;
        qsizetype next = content.indexOf('\n', pos);
        const qsizetype lineStop = next < 0 ? content.size() : next;
        next = next < 0 ? content.size() : next + 1;
        QByteArray line = content.mid(pos, lineStop - pos);
        if (line.endsWith('\r')) {
            line.chop(1);
            if (lineNo == 1)
                parsed.lineEnd = "\r\n";
        }
        for (const char c : line)
            if ((uchar(c) < 0x20 && c != '\t') || uchar(c) == 0x7F)
                return damaged(lineNo, "a control character");
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)QString(utf8(line));
        if (utf8.hasError())
            return damaged(lineNo, "no UTF-8 text");
        const QByteArray text = line.trimmed();
        const qsizetype lineBegin = pos;
        pos = next;
        if (text.isEmpty() || text.startsWith(';') || text.startsWith('#'))
            continue;
        if (text.startsWith('[')) {
            if (!text.endsWith(']'))
                return damaged(lineNo, "a section name without its closing bracket");
            inSection = text.mid(1, text.size() - 2).trimmed() == section;
            if (inSection)
                parsed.sectionEnd = next;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            return damaged(lineNo, "neither a section, an entry nor a comment");
        const QByteArray key = line.left(equals).trimmed();
        if (key.isEmpty())
            return damaged(lineNo, "an entry without a name");
        qsizetype valueStart = 0;
        qsizetype valueEnd = 0;
        const std::optional<QString> value = decodeValue(line, equals + 1, valueStart, valueEnd);
        if (!value)
            return damaged(lineNo, "a value that cannot be read");
        if (!inSection)
            continue;
        parsed.sectionEnd = next;
        const std::optional<size_t> index = kindIndex(key);
        if (!index)
            continue;
        if (seen[*index])
            return damaged(lineNo, "an entry given twice");
        seen[*index] = true;
        parsed.values[*index] = *value;
        parsed.valueStart[*index] = lineBegin + valueStart;
        parsed.valueEnd[*index] = lineBegin + valueEnd;
    }
    parsed.ok = true;
    return parsed;
}

// The codes file through the bounded reader, so a device or a pipe in the file's place, or a
// huge file, is refused before a byte of it is taken.
Parsed readParsed(const QString& file, QString* reason = nullptr)
{
    QByteArray content;
    QString why;
    switch (WholeFile::readBounded(file, AccessCodes::MaxFileBytes, content, &why)) {
    case WholeFile::ReadResult::Ok:
        return parseCodes(content);
    case WholeFile::ReadResult::TooLarge:
        why = QStringLiteral("larger than a codes file can be (")
              + QString::number(AccessCodes::MaxFileBytes >> 10) + QStringLiteral(" KiB)");
        break;
    case WholeFile::ReadResult::Unreadable:
        break;
    }
    if (reason)
        *reason = why;
    return {};
}

Codes readCodes()
{
    Codes codes;
    const Parsed parsed = readParsed(AccessCodes::fileName());
    if (!parsed.ok)
        return codes;
    codes.values = parsed.values;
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

// The method and the costs a stored hash may name: those the library's yescrypt takes for
// the costs up to the one it chooses itself, which is the one `--set-code` writes. A higher
// cost would make every check of a typed code of its kind take as long and as much memory as
// the file says; such an entry counts as damaged.
const std::vector<QByteArray>& acceptedSettings()
{
    static const std::vector<QByteArray> settings = [] {
        const auto params = [](unsigned long count) {
            char setting[CRYPT_GENSALT_OUTPUT_SIZE];
            if (!crypt_gensalt_rn("$y$", count, nullptr, 0, setting, int(sizeof setting)))
                return QByteArray();
            const QByteArray text(setting);
            // "$y$" and the cost parameters up to the '$' before the salt.
            return text.left(text.indexOf('$', 3) + 1);
        };
        const QByteArray chosen = params(0);
        std::vector<QByteArray> found;
        for (unsigned long count = 1; count <= 11 && !chosen.isEmpty(); ++count) {
            const QByteArray p = params(count);
            if (p.isEmpty())
                break;
            found.push_back(p);
            if (p == chosen)
                return found;
        }
        // The library chooses a cost outside its own range: only that one is taken.
        return chosen.isEmpty() ? std::vector<QByteArray>{} : std::vector<QByteArray>{chosen};
    }();
    return settings;
}

bool acceptedSetting(const QByteArray& stored)
{
    for (const QByteArray& prefix : acceptedSettings())
        if (stored.startsWith(prefix))
            return true;
    return false;
}

// The hash of the typed text made with the stored entry's salt and cost; empty when the entry
// is no hash of the method and costs written here (a code in the clear, a damaged entry, an
// old DES hash, a cost that would block the program).
QByteArray hashWithSetting(const QString& typed, const QString& stored)
{
    const QByteArray setting = stored.toLatin1();
    if (stored.isEmpty() || QString::fromLatin1(setting) != stored || !acceptedSetting(setting)
        || crypt_checksalt(setting.constData()) != CRYPT_SALT_OK)
        return {};
    // The library takes the code as a C string: a code holding U+0000 would be hashed as its
    // part before it.
    if (typed.contains(QChar(0)))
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

namespace {

// Two changes of the codes at once would each read the file, write their own entry and
// rename over the other's: the later one wins and the other code is lost though its command
// said it was set. Every change holds this lock on a file beside the codes file from its read
// to its rename. The lock goes with the process, so a command that was killed locks nobody out.
class ChangeLock {
public:
    explicit ChangeLock(const QString& codesFile)
        : m_path(codesFile + QStringLiteral(".lock"))
    {
        const QByteArray name = QFile::encodeName(m_path);
        m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        int failure = errno;
        if (m_fd < 0 && (failure == EACCES || failure == EROFS)) {
            // A lock file that is there can be locked for reading; one that is not leaves
            // the creation's cause as the one to tell.
            m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            if (m_fd < 0 && errno != ENOENT)
                failure = errno;
        }
        if (m_fd < 0) {
            m_error = QString::fromLocal8Bit(std::strerror(failure));
            return;
        }
        // Another change takes a moment (one hash); one that holds the lock far longer is
        // stuck, and this one gives up rather than wait on it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
                m_locked = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                m_error = QString::fromLocal8Bit(std::strerror(errno));
                return;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                m_error = QStringLiteral("another change of the codes is still going on");
                return;
            }
            ::usleep(20000);
        }
    }
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;
    ~ChangeLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool locked() const { return m_locked; }
    const QString& path() const { return m_path; }
    const QString& error() const { return m_error; }

private:
    QString m_path;
    QString m_error;
    int m_fd = -1;
    bool m_locked = false;
};

} // namespace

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
    const QString target = file.isEmpty() ? fileName() : file;
    const QFileInfo info(target);
    // Beside the file a link leads to, which is the one replaced, also while that file is
    // missing: the runs before and after its creation take the same lock.
    const ChangeLock lock(info.exists() ? info.canonicalFilePath() : info.isSymLink() ? info.symLinkTarget() : target);
    if (!lock.locked())
        return refuse(QStringLiteral("cannot lock ") + lock.path() + QStringLiteral(": ") + lock.error());
    const bool exists = QFileInfo::exists(target);
    QByteArray content;
    Parsed before;
    if (exists) {
        QString reason;
        switch (WholeFile::readBounded(target, MaxFileBytes, content, &reason)) {
        case WholeFile::ReadResult::Ok: break;
        case WholeFile::ReadResult::TooLarge:
            return refuse(target + QStringLiteral(" is larger than a codes file can be (") + QString::number(MaxFileBytes >> 10)
                          + QStringLiteral(" KiB)"));
        case WholeFile::ReadResult::Unreadable: return refuse(QStringLiteral("cannot read ") + target + QStringLiteral(": ") + reason);
        }
        before = parseCodes(content);
        // The program refuses every code of such a file; rewriting it would lose what its
        // administrator meant, so it is left for them to mend.
        if (!before.ok)
            return refuse(QStringLiteral("the codes file ") + target + QStringLiteral(" is damaged (") + before.damage
                          + QStringLiteral(") and the program reads no code of it"));
    } else {
        before.ok = true;
    }
    const QString value = isHashed(kind) ? hashCode(code) : code;
    if (value.isEmpty())
        return refuse(QStringLiteral("no hash could be made"));

    // The entry's value alone changes; a missing entry goes behind the last line of the
    // section, a missing section at the end.
    QByteArray encoded = value.startsWith(u'@') ? QByteArray("@") : QByteArray();
    bool quote = false;
    for (const QChar c : value) {
        if (c == u'"' || c == u'\\')
            encoded.append('\\');
        if (c == u';' || c == u',' || c == u'=' || c == u'#')
            quote = true;
        encoded.append(QString(c).toUtf8());
    }
    if (quote)
        encoded = '"' + encoded + '"';
    const size_t index = size_t(kind);
    QByteArray written = content;
    if (before.valueStart[index] >= 0) {
        written.replace(before.valueStart[index], before.valueEnd[index] - before.valueStart[index], encoded);
    } else {
        const QByteArray line = keyOf(kind).toLatin1() + '=' + encoded + before.lineEnd;
        if (before.sectionEnd >= 0) {
            QByteArray insert = line;
            // A section whose last line has no line end gets one first.
            if (before.sectionEnd > 0 && written[before.sectionEnd - 1] != '\n')
                insert.prepend(before.lineEnd);
            written.insert(before.sectionEnd, insert);
        } else {
            if (!written.isEmpty() && written != "\xEF\xBB\xBF" && !written.endsWith('\n'))
                written.append(before.lineEnd);
            written.append('[' + QByteArray(section) + ']' + before.lineEnd + line);
        }
    }
    if (written.size() > MaxFileBytes)
        return refuse(QStringLiteral("with the new code the codes file ") + target + QStringLiteral(" would be larger than a codes file can be (")
                      + QString::number(MaxFileBytes >> 10) + QStringLiteral(" KiB)"));

    // Written beside the file, then read back as the program reads it: the file is replaced
    // only when it gives the new code and every other entry as it was. A link keeps pointing
    // where it did: the file it names is the one replaced.
    WholeFile::Staged staged;
    QString reason;
    if (!staged.write(target, written, &reason))
        return refuse(QStringLiteral("cannot write ") + target + QStringLiteral(": ") + reason);
    const Parsed after = readParsed(staged.staged(), &reason);
    bool same = after.ok && after.values[index] == value;
    for (size_t i = 0; same && i < kinds.size(); ++i)
        same = i == index || after.values[i] == before.values[i];
    const bool accepted = isHashed(kind) ? sameHash(hashWithSetting(code, after.values[index]), value.toLatin1())
                                         : sameText(code, after.values[index]);
    if (!same || !accepted)
        return refuse(QStringLiteral("the written codes file would not give the new code back") +
                      (after.ok ? QString() : QStringLiteral(" (") + after.damage + reason + u')'));
    if (!staged.rename(&reason))
        return refuse(QStringLiteral("cannot replace ") + target + QStringLiteral(": ") + reason);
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
