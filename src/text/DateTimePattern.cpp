/*
 * Translates a date and time pattern into a Qt format string and finds a locale's separators.
 * toQtFormat walks the pattern once from left to right: quoted text, separators and other
 * characters go to the builder as literals, runs of one letter as fields. The builder puts the
 * pieces together in order, and result must come last because it writes out the literal text still
 * waiting.
 */
#include "DateTimePattern.h"

namespace {

// Collects literal text and emits it quoted, so no Qt format letter in it takes effect.
class QtFormatBuilder {
public:
    void literal(QChar ch) { m_literal.append(ch); }
    void field(const char* qtField)
    {
        flush();
        m_out.append(QLatin1String(qtField));
    }
    QString result()
    {
        flush();
        return m_out;
    }

private:
    // Writes the waiting text as one quoted run, with inner quotes doubled: o'clock becomes
    // 'o''clock'. Runs are only written before a field or at the end, so two never touch; Qt would
    // read the touching quotes as a quote mark.
    void flush()
    {
        if (m_literal.isEmpty())
            return;
        QString quoted = m_literal;
        quoted.replace(u'\'', QStringLiteral("''"));
        m_out += u'\'' + quoted + u'\'';
        m_literal.clear();
    }
    QString m_out;
    QString m_literal;
};

qsizetype runLength(const QString& s, qsizetype from)
{
    const QChar c = s.at(from).toLower();
    qsizetype n = from;
    while (n < s.size() && s.at(n).toLower() == c)
        ++n;
    return n - from;
}

// The first character of a locale's format that is not a letter, blank or quote.
QChar firstSeparator(const QString& format, QChar fallback)
{
    // A short format such as dd.MM.yy gives the full stop; a format without any separator gives
    // the fallback.
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (!c.isLetter() && c != u' ' && c != u'\'')
            return c;
    }
    return fallback;
}

} // namespace

namespace DateTimePattern {

QString toQtFormat(const QString& pattern, QChar dateSep, QChar timeSep)
{
    QtFormatBuilder out;
    // Whether the last field was an hour: a following "m" then means minutes.
    QChar lastField;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            // Without a closing quote the rest of the pattern counts as text.
            const qsizetype stop = end < 0 ? pattern.size() : end;
            for (qsizetype k = i + 1; k < stop; ++k)
                out.literal(pattern.at(k));
            i = stop + 1;
            continue;
        }
        if (c == u'/') {
            out.literal(dateSep);
            ++i;
            continue;
        }
        if (c == u':') {
            out.literal(timeSep);
            ++i;
            continue;
        }
        if (!c.isLetter()) {
            out.literal(c);
            ++i;
            continue;
        }
        const qsizetype n = runLength(pattern, i);
        QChar field = c.toLower();
        // Separators leave lastField alone, so hh:mm becomes HH':'mm, while the mm in dd/mm stays
        // a month.
        if (field == u'm' && lastField == u'h')
            field = u'n';
        switch (field.unicode()) {
        case u'd':
            out.field(n == 1 ? "d" : n == 2 ? "dd" : n == 3 ? "ddd" : "dddd");
            break;
        case u'm':
            out.field(n == 1 ? "M" : n == 2 ? "MM" : n == 3 ? "MMM" : "MMMM");
            break;
        case u'y':
            // Qt knows years of two or four digits only, so a run of three becomes four.
            out.field(n <= 2 ? "yy" : "yyyy");
            break;
        case u'h':
            // Capital H is Qt's 24-hour form, whatever the case in the pattern.
            out.field(n == 1 ? "H" : "HH");
            break;
        case u'n':
            out.field(n == 1 ? "m" : "mm");
            break;
        case u's':
            out.field(n == 1 ? "s" : "ss");
            break;
        case u'z':
            out.field(n < 3 ? "z" : "zzz");
            break;
        default:
            for (qsizetype k = 0; k < n; ++k)
                out.literal(pattern.at(i + k));
            break;
        }
        lastField = field;
        i += n;
    }
    return out.result();
}

QChar timeSeparator(const QLocale& locale)
{
    return firstSeparator(locale.timeFormat(QLocale::ShortFormat), u':');
}

QChar dateSeparator(const QLocale& locale)
{
    return firstSeparator(locale.dateFormat(QLocale::ShortFormat), u'.');
}

} // namespace DateTimePattern
