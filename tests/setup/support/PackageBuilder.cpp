/*
 * Encodes setup data fields: ScrambleField maps each character through the tables and flips its
 * low two bits, and FieldEntry joins the fields.
 */
#include "PackageBuilder.h"

namespace setuptest {

namespace {

// The tool's table: letters and digits are substituted, then XORed with 3; '"' and ' ' stay.
const QString kPlainUpper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kCodeUpper = QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNM");
const QString kPlainDigits = QStringLiteral("0123456789");
const QString kCodeDigits = QStringLiteral("7305918264");

// Looks c up in the code row and returns the plain character at the same index: 'Q' gives 'A',
// which the XOR turns into 'B'. Other characters pass unchanged.
QChar encode(QChar c)
{
    qsizetype at = kCodeUpper.indexOf(c);
    if (at >= 0)
        return kPlainUpper[at];
    at = kCodeUpper.toLower().indexOf(c);
    if (at >= 0)
        return kPlainUpper.toLower()[at];
    at = kCodeDigits.indexOf(c);
    if (at >= 0)
        return kPlainDigits[at];
    return c;
}

} // namespace

QString ScrambleField(const QString& text)
{
    QString out;
    for (QChar c : text)
        out += (c == u'"' || c == u' ') ? c : QChar(char16_t(encode(c).unicode() ^ 3));
    return out;
}

QString FieldEntry(const QStringList& fields, bool scrambled)
{
    QStringList parts;
    for (const QString& f : fields)
        parts << (scrambled ? ScrambleField(f) : f);
    // The separator is added after scrambling, so it stays literal.
    return parts.join(QStringLiteral("*?"));
}

} // namespace setuptest
