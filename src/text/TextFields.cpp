/*
 * Moves text between QString and blank-filled byte fields, and builds the padded numbers, names
 * and shortened paths that are displayed. The name functions read the global tables SigGrpStamm
 * and PROGBEZ through the field readers, so an empty field and a negative index both end as an
 * empty name, which the callers turn into nothing or into blanks. The clock text takes its
 * patterns from the string table and converts them before Qt formats with them.
 */
#include "TextFields.h"

#include "DateTimePattern.h"
#include "Texts.h"

#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "platform/CodePage1252.h"

#include <QLocale>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kGroupNameWidth = 10;
constexpr int kProgramNameWidth = 32;

// Only blanks count as fill; a zero byte or any other character belongs to the text.
int withoutTrailingBlanks(const char* field, int length)
{
    while (length > 0 && field[length - 1] == ' ')
        --length;
    return length;
}

QString blanks(int count) { return QString(count, u' '); }

// The sign is tested before the table is touched; keeping the index below the table's end is up to
// the caller.
QString groupName(int group) { return group < 0 ? QString() : GetString10(SigGrpStamm[group].Bezeichnung); }

QString programName(int program) { return program < 0 ? QString() : GetString32(PROGBEZ[program]); }

} // namespace

QString GetStringN(const char* field, int width)
{
    if (width <= 0)
        return {};
    return CodePage1252::toUnicode(field, withoutTrailingBlanks(field, width));
}

QString GetString10(const char* field) { return GetStringN(field, kGroupNameWidth); }

QString GetString32(const char* field)
{
    // Unlike GetString10, this reader ends the text at the first zero byte. The search is bounded
    // by the width because a full field has no terminator. "Morgen", two blanks and a zero give
    // end 8, then "Morgen".
    const void* zero = std::memchr(field, 0, kProgramNameWidth);
    const int end = zero ? int(static_cast<const char*>(zero) - field) : kProgramNameWidth;
    return CodePage1252::toUnicode(field, withoutTrailingBlanks(field, end));
}

QString GetStringNKlammer(const char* field, int width)
{
    const QString text = GetStringN(field, width);
    return text.isEmpty() ? QString() : QStringLiteral(" (") + text + u')';
}

void PutStringN(const QString& text, char* field, int width)
{
    if (width <= 0)
        return;
    // Clearing first removes the rest of a longer old text. Blanks at the end of the new text
    // cannot be told from the fill and are lost on reading.
    std::memset(field, ' ', size_t(width));
    const QByteArray bytes = CodePage1252::fromUnicode(text);
    std::memcpy(field, bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), width)));
}

void PutString10(const QString& text, char* field) { PutStringN(text, field, 10); }
void PutString32(const QString& text, char* field) { PutStringN(text, field, 32); }
void PutString256(const QString& text, char* field) { PutStringN(text, field, 256); }

void SetzeNull(void* area, int count)
{
    // A negative count would turn into a huge size_t.
    if (count > 0)
        std::memset(area, 0, size_t(count));
}

bool TesteNull(const void* area, int count)
{
    const auto* bytes = static_cast<const uint8_t*>(area);
    // An area of no bytes, or of a negative count, passes as all zero.
    return std::all_of(bytes, bytes + std::max(count, 0), [](uint8_t b) { return b == 0; });
}

QString IntToS1(int32_t value) { return (value < 10 ? QStringLiteral(" ") : QString()) + QString::number(value); }

QString IntToS2(int32_t value)
{
    // One blank always leads, and the missing digit is replaced by two: 7 gets three blanks, 42
    // gets one. IntToS3 and IntToS4 go on in the same way, so 7 gets five and seven.
    return blanks(1 + (value < 10 ? 2 : 0)) + QString::number(value);
}

QString IntToS3(int32_t value)
{
    return blanks(1 + (value < 100 ? 2 : 0) + (value < 10 ? 2 : 0)) + QString::number(value);
}

QString IntToS4(int32_t value)
{
    return blanks(1 + (value < 1000 ? 2 : 0) + (value < 100 ? 2 : 0) + (value < 10 ? 2 : 0))
           + QString::number(value);
}

QString IntToAS(int32_t value) { return blanks(1 + (value < 10 ? 1 : 0)) + QString::number(value); }

// Here a missing digit costs a single blank, so 7, 42 and 142 all become four characters long.
QString IntToAS2(int32_t value)
{
    return blanks(1 + (value < 100 ? 1 : 0) + (value < 10 ? 1 : 0)) + QString::number(value);
}

QString IntToS2_0(int32_t value) { return (value < 10 ? QStringLiteral("0") : QString()) + QString::number(value); }

QString IntToS3_0(int32_t value)
{
    // The two comparisons add up to the number of zeros: 7 gives "007" and 42 gives "042".
    return QString(int(value < 100) + int(value < 10), u'0') + QString::number(value);
}

QString GetGrpBez(int group) { return groupName(group); }

QString GetGrpBezKlammer(int group)
{
    const QString name = groupName(group);
    return name.isEmpty() ? QString() : QStringLiteral(" (") + name + u')';
}

QString GetGrpBez5(int group) { return groupName(group).left(5); }

QString GetGrpBez12(int group)
{
    const QString name = groupName(group);
    if (name.isEmpty())
        return blanks(12);
    // A name has at most ten characters, so the brackets bring it to twelve at the longest.
    return (u'(' + name + u')').leftJustified(12, u' ');
}

QString GetGrpBezKlammer12(int group)
{
    const QString name = groupName(group);
    if (name.isEmpty())
        return blanks(12);
    return GetGrpBezKlammer(group).leftJustified(12, u' ');
}

QString GetProgBez(int program)
{
    const QString name = programName(program);
    return name.isEmpty() ? QString() : QStringLiteral(" (") + name + u')';
}

QString GetProgNrBez(int program, QString (*zahl)(int32_t))
{
    // Programs are indexed from 0 but shown from 1.
    return (zahl ? zahl(program + 1) : QString::number(program + 1)) + GetProgBez(program);
}

QString BlancsWeg(const QString& text)
{
    qsizetype length = text.size();
    // The first character is kept whatever it is, so a text of blanks alone shrinks to one blank,
    // not to an empty text.
    while (length > 1 && text.at(length - 1) == u' ')
        --length;
    return text.left(length);
}

QString MaxLaenge(const QString& text, int maximum)
{
    if (text.size() <= maximum)
        return text;
    // The dots count towards the maximum: "Hauptstrasse" with 10 becomes "Hauptst...". A maximum
    // below 3 still gives all three dots.
    return text.left(std::max(maximum - 3, 0)) + QStringLiteral("...");
}

namespace {

// The drive part of a Windows path ("C:" or "\\server\share"); paths of this system have none.
QString drivePart(const QString& path)
{
    if (path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter())
        return path.left(2);
    if (!path.startsWith(QStringLiteral("\\\\")))
        return {};
    // The search starts behind the two leading backslashes; a path with no further part after
    // server or share is returned whole.
    const qsizetype server = path.indexOf(u'\\', 2);
    if (server < 0)
        return path;
    const qsizetype share = path.indexOf(u'\\', server + 1);
    return share < 0 ? path : path.left(share);
}

} // namespace

QString GetDirMax(const QString& path, int maximum)
{
    if (path.size() <= maximum)
        return path;
    // A Windows path keeps its backslashes; a path of this system gets the same marker
    // with its own separator.
    const QChar sep = path.contains(u'\\') || !drivePart(path).isEmpty() ? u'\\' : u'/';
    QString folder = path;
    // With the closing separator left on, the last name would come out empty.
    if (folder.endsWith(sep))
        folder.chop(1);
    const QString lastName = folder.mid(folder.lastIndexOf(sep) + 1);
    const QString marker = QString(sep) + QStringLiteral("... ") + sep;
    // "C:\Data\Plans\Nord" has 18 characters; with a maximum of 17 it becomes "C:\... \Nord". A
    // last name that is still too long is cut at its end by MaxLaenge.
    return MaxLaenge(drivePart(path) + marker + lastName, maximum);
}

QString JaNein(bool flag) { return LoadStr(flag ? 14412 : 14413); }

QString GetDateTimeSteuer(const QDateTime& dateTime, QChar timeSeparator)
{
    // The date separator comes from the system locale even when the caller sets the one for the
    // time.
    const QChar dateSep = DateTimePattern::dateSeparator(QLocale::system());
    const QString date = DateTimePattern::toQtFormat(LoadStr(14410), dateSep, timeSeparator);
    const QString time = DateTimePattern::toQtFormat(LoadStr(14411), dateSep, timeSeparator);
    return dateTime.toString(date) + u' ' + dateTime.toString(time);
}

QString GetDateTimeSteuer(const QDateTime& dateTime)
{
    return GetDateTimeSteuer(dateTime, DateTimePattern::timeSeparator(QLocale::system()));
}
