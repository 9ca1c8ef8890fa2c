/*
 * Reads, changes and writes INI text through two models. IniDocument parses it into sections and
 * entries, dropping comments and blank lines, and writes it out in one uniform layout; IniFileEdit
 * keeps the lines as they are and touches just the one being changed, so comments, spacing and
 * encoding survive. Both compare names without regard to case and save through WriteWholeFile,
 * which replaces the target by a rename. IniDocument also raises a revision number when its
 * content is changed.
 */
#include "IniDocument.h"

#include "platform/CodePage.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

namespace setup {

namespace {

// An empty view counts as no digits, so a bare "$" or "0x" is rejected as a number.
bool allHexDigits(QStringView digits)
{
    if (digits.isEmpty())
        return false;
    for (QChar c : digits)
        if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7F)
            return false;
    return true;
}

} // namespace

// Accepts decimal with an optional sign, or hexadecimal after "$" or "0x": "$1F" and "0x1f" both
// give 31. On failure *value is left as it was, so the result must be checked before it is used.
bool parseSetupInteger(const QString& raw, qint64* value)
{
    const QString text = raw.trimmed();
    qsizetype prefix = 0;
    if (text.startsWith(u'$'))
        prefix = 1;
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        prefix = 2;
    bool ok = false;
    qint64 v = 0;
    if (prefix > 0) {
        const QStringView hex = QStringView(text).mid(prefix);
        // Conversion alone would also take a sign after the prefix.
        if (!allHexDigits(hex))
            return false;
        // Going through the unsigned type lets a full 64-bit pattern pass: "$FFFFFFFFFFFFFFFF"
        // becomes -1, where a signed conversion would report overflow.
        v = qint64(hex.toULongLong(&ok, 16));
    } else {
        v = text.toLongLong(&ok, 10);
    }
    if (ok)
        *value = v;
    return ok;
}

// Replaces the whole content. A section header that appears again continues the earlier section,
// and entries ahead of the first header are dropped because they belong to no section.
void IniDocument::parse(const QString& text)
{
    m_sections.clear();
    ++m_revision;
    Section* current = nullptr;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            const QString name = trimmed.mid(1, trimmed.size() - 2);
            // The pointer is fetched anew at each header, so adding a section, which may move the
            // others in memory, leaves no stale pointer in use.
            current = find(name);
            if (!current) {
                m_sections.push_back({name, {}});
                current = &m_sections.back();
            }
            continue;
        }
        if (!current)
            continue;
        // Only the first "=" divides the line, so "a=b=c" gives key "a" and value "b=c". The key
        // is trimmed, but the value keeps its spaces; a line without "=" becomes a key with an
        // empty value.
        const qsizetype eq = line.indexOf(u'=');
        const QString key = (eq < 0 ? line : line.left(eq)).trimmed();
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        if (key.isEmpty())
            continue;
        // For a repeated key the last value wins but stays in the first one's position: "x=1",
        // "y=2", "x=3" gives x=3, then y=2.
        bool replaced = false;
        for (Entry& e : current->entries) {
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
                e.value = value;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            current->entries.push_back({key, value});
    }
}

QString IniDocument::text() const
{
    QString out;
    for (const Section& s : m_sections) {
        out += u'[' + s.name + QLatin1String("]\r\n");
        for (const Entry& e : s.entries)
            out += e.key + u'=' + e.value + QLatin1String("\r\n");
        out += QLatin1String("\r\n");
    }
    return out;
}

bool IniDocument::load(const QString& hostPath, Encoding encoding)
{
    // Clearing comes before the open, so a file that can't be read leaves an empty document rather
    // than the previous content.
    clear();
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (encoding == Encoding::Utf8)
        parse(QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes));
    else
        parse(decodeByBom(bytes));
    return true;
}

bool IniDocument::save(const QString& hostPath, QString* why) const
{
    // A line break would end the entry in the file: read back, the value would be cut there
    // and its rest an entry of its own. Such a document is not written at all.
    for (const Section& s : m_sections)
        for (const Entry& e : s.entries)
            if (HoldsLineBreak(e.key) || HoldsLineBreak(e.value) || HoldsLineBreak(s.name)) {
                if (why)
                    *why = QStringLiteral("the entry ") + e.key + QStringLiteral(" of [") + s.name + QStringLiteral("] holds a line break");
                return false;
            }
    // The output is UTF-8 without a byte order mark, whichever encoding the document was loaded
    // with.
    return WriteWholeFile(hostPath, text().toUtf8(), why);
}

bool HoldsLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

namespace {

// The view points into the given string, so that string must stay alive and unchanged while the
// view is used.
QStringView withoutCr(const QString& line)
{
    return line.endsWith(u'\r') ? QStringView(line).chopped(1) : QStringView(line);
}

bool isHeader(QStringView trimmed)
{
    return trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

} // namespace

// Byte order marks are tested first, then valid UTF-8, and code page 1252 is what remains, since
// almost any bytes could be read as that. Plain ASCII therefore counts as UTF-8. The form found is
// kept so that encoded() can write the file back the same way.
bool IniFileEdit::load(const QString& hostPath)
{
    m_lines.clear();
    m_form = Form::Utf8;
    m_crlf = true;
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_form = Form::Utf8Bom;
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        m_form = Form::Utf16LE;
        text = QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        m_form = Form::Utf16BE;
        text = QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(2));
    } else if (isValidUtf8(bytes)) {
        text = QString::fromUtf8(bytes);
    } else {
        m_form = Form::Cp1252;
        text = fromCp1252(bytes);
    }
    // Lines keep their "\r", and a final line end shows up as an empty last element: "a\r\nb\r\n"
    // becomes "a\r", "b\r", "". Joining with "\n" restores the text exactly.
    if (!text.isEmpty())
        m_lines = text.split(u'\n');
    // New lines end as the file's first line does.
    if (m_lines.size() > 1)
        m_crlf = m_lines.first().endsWith(u'\r');
    return true;
}

// Looks only in the first section of that name and reports the first line holding the key. For
// "[A]", "x=1", "", "[B]" and the missing key y in A, the header is 0 and lastEntry is 1, so a new
// entry goes in at 2, ahead of the blank line.
IniFileEdit::Place IniFileEdit::find(const QString& section, const QString& key) const
{
    Place place;
    bool inside = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QStringView trimmed = withoutCr(m_lines[i]).trimmed();
        if (isHeader(trimmed)) {
            if (inside)
                break;
            if (trimmed.mid(1, trimmed.size() - 2).compare(section, Qt::CaseInsensitive) == 0) {
                inside = true;
                place.header = place.lastEntry = i;
            }
            continue;
        }
        if (!inside || trimmed.isEmpty())
            continue;
        // Set before the comment test, so comments count as part of the section and a new entry
        // lands below them; blank lines do not count.
        place.lastEntry = i;
        if (trimmed.startsWith(u';') || place.line >= 0)
            continue;
        const QStringView line = withoutCr(m_lines[i]);
        const qsizetype eq = line.indexOf(u'=');
        if ((eq < 0 ? line : line.left(eq)).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            place.line = i;
    }
    return place;
}

bool IniFileEdit::hasKey(const QString& section, const QString& key) const
{
    return find(section, key).line >= 0;
}

// The value comes back with its spaces but without the line's "\r". A missing key and an empty
// value look alike here; hasKey tells them apart.
QString IniFileEdit::readString(const QString& section, const QString& key) const
{
    const Place place = find(section, key);
    if (place.line < 0)
        return {};
    const QStringView line = withoutCr(m_lines[place.line]);
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1).toString();
}

// Three cases: an existing key has its line rewritten in place, a missing key goes after the
// section's last line that isn't blank, and a missing section is appended to the file.
void IniFileEdit::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString end = m_crlf ? QStringLiteral("\r") : QString();
    const Place place = find(section, key);
    if (place.line >= 0) {
        // The key keeps its own spelling and spacing before the "=".
        const QString& old = m_lines[place.line];
        // The line keeps its own ending, whatever the rest of the file uses, and a key that stood
        // without "=" gains one.
        m_lines[place.line] = old.left(old.indexOf(u'=') < 0 ? withoutCr(old).size() : old.indexOf(u'=')) + u'=' + value
            + (old.endsWith(u'\r') ? QStringLiteral("\r") : QString());
        return;
    }
    if (place.header >= 0) {
        m_lines.insert(place.lastEntry + 1, key + u'=' + value + end);
        return;
    }
    // A new section at the end, after a line end of its own when the file lacks one.
    if (m_lines.isEmpty())
        m_lines << QString();
    // A last element that isn't empty means the file does not end in a line end. Finishing that
    // line and adding an empty element gives the header a line of its own.
    if (!m_lines.last().isEmpty()) {
        m_lines.last() += end;
        m_lines << QString();
    }
    m_lines.last() = u'[' + section + u']' + end;
    // The empty element at the end becomes the final line end. Starting from no lines, section S
    // with k=v gives "[S]\r\nk=v\r\n".
    m_lines << key + u'=' + value + end << QString();
}

void IniFileEdit::deleteKey(const QString& section, const QString& key)
{
    const Place place = find(section, key);
    if (place.line >= 0)
        m_lines.removeAt(place.line);
}

QByteArray IniFileEdit::encoded() const
{
    const QString text = m_lines.join(u'\n');
    switch (m_form) {
    case Form::Utf8: return text.toUtf8();
    case Form::Utf8Bom: return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Form::Utf16LE: return QByteArray("\xFF\xFE") + QStringEncoder(QStringConverter::Utf16LE)(text);
    case Form::Utf16BE: return QByteArray("\xFE\xFF") + QStringEncoder(QStringConverter::Utf16BE)(text);
    case Form::Cp1252: return toCp1252(text);
    }
    return {};
}

// Characters that code page 1252 lacks do not survive the trip there and back, so comparing the
// result with the original text reveals a loss before anything is written.
bool IniFileEdit::encodable() const
{
    if (m_form != Form::Cp1252)
        return true;
    const QString text = m_lines.join(u'\n');
    return fromCp1252(toCp1252(text)) == text;
}

bool IniFileEdit::save(const QString& hostPath, QString* why) const
{
    return encodable() && WriteWholeFile(hostPath, encoded(), why);
}

// Returns true once the target holds the new bytes. On failure the temporary file is removed, the
// target keeps its old content, and *why, if given, receives the system's message.
bool WriteWholeFile(const QString& hostPath, const QByteArray& bytes, QString* why)
{
    // What the system said at the first call that failed.
    int failure = 0;
    // Keeps only the first error, because later clean-up calls may fail for reasons that say
    // little. Returning false lets it end an || chain directly.
    const auto failed = [&](int error) {
        if (failure == 0)
            failure = error;
        return false;
    };
    const auto told = [&]() {
        if (why)
            *why = QString::fromLocal8Bit(std::strerror(failure != 0 ? failure : EIO));
        return false;
    };
    if (hostPath.isEmpty()) {
        failed(ENOENT);
        return told();
    }
    // The new content goes to a file of its own beside the target and replaces the target in
    // one rename once every byte is written; a short write (disk full, a file-size limit)
    // leaves the old file as it was. The new file keeps the old one's permissions and owner.
    const QByteArray target = QFile::encodeName(hostPath);
    // The temporary file sits in the target's folder, since a rename can't cross file systems.
    const QByteArray temp = target + ".kvnew";
    struct stat old {};
    const bool existed = ::stat(target.constData(), &old) == 0;
    ::unlink(temp.constData());
    // O_EXCL insists on creating the file, which is why a leftover from an interrupted run is
    // unlinked beforehand. A new target gets 0666 less the process umask.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existed ? (old.st_mode & 07777) : 0666);
    if (fd < 0) {
        failed(errno);
        return told();
    }
    // The mode passed to open is cut down by the umask, so the old permissions are set again
    // explicitly.
    bool ok = !existed || ::fchmod(fd, old.st_mode & 07777) == 0 || failed(errno);
    // An elevated run rewriting a user's file leaves it the user's.
    if (ok && existed && ::geteuid() == 0 && (old.st_uid != 0 || old.st_gid != 0))
        ok = ::fchown(fd, old.st_uid, old.st_gid) == 0 || failed(errno);
    // One write may take only part of the bytes, so the loop goes on from where it stopped. A call
    // interrupted by a signal is repeated, and a write that takes nothing is reported as a full
    // disk.
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = failed(n < 0 ? errno : ENOSPC);
        else
            done += n;
    }
    // close runs even after an earlier failure, so the descriptor is not leaked, and its own
    // result counts because some file systems report write errors only then.
    ok = (::close(fd) == 0 || failed(errno)) && ok;
    ok = ok && (::rename(temp.constData(), target.constData()) == 0 || failed(errno));
    if (!ok) {
        ::unlink(temp.constData());
        return told();
    }
    return true;
}

const IniDocument::Section* IniDocument::find(const QString& section) const
{
    for (const Section& s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// Reuses the const search; casting the const away is allowed because this overload is called on an
// object that isn't const. The pointer holds only until sections are added or removed.
IniDocument::Section* IniDocument::find(const QString& section)
{
    return const_cast<Section*>(std::as_const(*this).find(section));
}

const IniDocument::Entry* IniDocument::findEntry(const Section& s, const QString& key)
{
    for (const Entry& e : s.entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

bool IniDocument::hasSection(const QString& section) const
{
    return find(section) != nullptr;
}

bool IniDocument::hasKey(const QString& section, const QString& key) const
{
    const Section* s = find(section);
    return s && findEntry(*s, key);
}

// The fallback stands in for a missing section or key only; a key with an empty value gives empty
// text.
QString IniDocument::readString(const QString& section, const QString& key, const QString& fallback) const
{
    const Section* s = find(section);
    const Entry* e = s ? findEntry(*s, key) : nullptr;
    return e ? e->value : fallback;
}

// The fallback also covers a value that isn't a number as a whole, such as "12abc" or an empty
// one.
qint64 IniDocument::readInteger(const QString& section, const QString& key, qint64 fallback) const
{
    const Section* s = find(section);
    const Entry* e = s ? findEntry(*s, key) : nullptr;
    qint64 v = 0;
    return e && parseSetupInteger(e->value, &v) ? v : fallback;
}

// Booleans are numbers here: "0" and "$0" are false, other numbers are true, and words such as
// "yes" give the fallback.
bool IniDocument::readBool(const QString& section, const QString& key, bool fallback) const
{
    const Section* s = find(section);
    const Entry* e = s ? findEntry(*s, key) : nullptr;
    qint64 v = 0;
    return e && parseSetupInteger(e->value, &v) ? v != 0 : fallback;
}

// Missing sections and keys are created at the end. The revision rises even when the value stays
// the same. Line breaks are accepted here and refused later by save.
void IniDocument::writeString(const QString& section, const QString& key, const QString& value)
{
    ++m_revision;
    Section* s = find(section);
    if (!s) {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    if (Entry* e = const_cast<Entry*>(findEntry(*s, key))) {
        e->value = value;
        return;
    }
    s->entries.push_back({key, value});
}

void IniDocument::deleteKey(const QString& section, const QString& key)
{
    Section* s = find(section);
    if (!s)
        return;
    // Counted once the section is known to exist, even if the key then turns out to be absent.
    ++m_revision;
    std::erase_if(s->entries, [&](const Entry& e) { return e.key.compare(key, Qt::CaseInsensitive) == 0; });
}

void IniDocument::eraseSection(const QString& section)
{
    ++m_revision;
    std::erase_if(m_sections, [&](const Section& s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
}

void IniDocument::clear()
{
    // The revision goes up instead of back to zero, so a number remembered from before the
    // clearing no longer matches.
    ++m_revision;
    m_sections.clear();
}

QStringList IniDocument::sections() const
{
    QStringList names;
    for (const Section& s : m_sections)
        names << s.name;
    return names;
}

// Keys come in stored order with the spelling first seen; an unknown section gives an empty list.
QStringList IniDocument::keys(const QString& section) const
{
    QStringList names;
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            names << e.key;
    return names;
}

// Zero means either an empty section or none at all; hasSection tells which.
int IniDocument::keyCount(const QString& section) const
{
    const Section* s = find(section);
    return s ? int(s->entries.size()) : 0;
}

} // namespace setup
