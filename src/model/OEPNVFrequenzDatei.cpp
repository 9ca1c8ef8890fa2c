/*
 * Turns the bytes of the frequency list into lines and back in the same encoding, and checks and
 * converts single frequency texts. lesen fetches the bytes and leaves the decoding to
 * lesenAusBytes, which records the encoding in the Liste; schreiben relies on that field. For the
 * texts, mhzImBereich holds the band limits that gueltigeFrequenz and istFrequenz share, and
 * befehl builds a command only from what istFrequenz accepts.
 */
#include "model/OEPNVFrequenzDatei.h"

#include "platform/CodePage1252.h"
#include "platform/WholeFile.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

namespace OEPNVFrequenzen {

namespace {

QStringConverter::Encoding converterOf(Kodierung k)
{
    switch (k) {
    case Kodierung::Utf8:
        return QStringConverter::Utf8;
    case Kodierung::Utf16LE:
        return QStringConverter::Utf16LE;
    case Kodierung::Utf16BE:
        return QStringConverter::Utf16BE;
    case Kodierung::Ansi:
        break;
    }
    // Reached for Ansi, which schreiben does not bring here: it encodes that case with
    // CodePage1252.
    return QStringConverter::Latin1;
}

} // namespace

Liste lesen(const QString& path, bool* gelesen)
{
    QByteArray bytes;
    if (!WholeFile::read(path, kMaxDateiBytes, bytes)) {
        if (gelesen)
            *gelesen = false;
        return {};
    }
    return lesenAusBytes(bytes, gelesen);
}

Liste lesenAusBytes(const QByteArray& bytes, bool* gelesen)
{
    Liste liste;
    if (gelesen)
        *gelesen = false;
    if (bytes.size() > kMaxDateiBytes)
        return liste;
    QString text;
    const auto mit = [&](Kodierung k, QStringConverter::Encoding e) {
        liste.kodierung = k;
        // The decoder drops the byte-order mark by default, so it does not end up in the first
        // entry.
        QStringDecoder decode(e);
        text = decode(bytes);
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        mit(Kodierung::Utf8, QStringConverter::Utf8);
    else if (bytes.startsWith("\xFF\xFE"))
        mit(Kodierung::Utf16LE, QStringConverter::Utf16LE);
    else if (bytes.startsWith("\xFE\xFF"))
        mit(Kodierung::Utf16BE, QStringConverter::Utf16BE);
    else
        text = CodePage1252::toUnicode(bytes);
    // The pair CR LF has to be the first alternative; otherwise it would count as two line ends
    // with an empty line between them.
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    // split keeps empty parts, so an empty file first gives one empty entry and ends with none.
    // Just one entry is removed: a file of a single empty line keeps one empty entry.
    liste.eintraege = text.split(zeilenende);
    // The line end of the last line ends no further line.
    if (!liste.eintraege.isEmpty() && liste.eintraege.constLast().isEmpty())
        liste.eintraege.removeLast();
    if (gelesen)
        *gelesen = true;
    return liste;
}

bool schreiben(const QString& path, const Liste& liste, QString* grund)
{
    QString text;
    for (const QString& e : liste.eintraege)
        text += e + QStringLiteral("\r\n");
    QByteArray bytes;
    if (liste.kodierung == Kodierung::Ansi) {
        bytes = CodePage1252::fromUnicode(text);
    } else {
        // The mark has to be written again, since lesenAusBytes knows the encoding by it alone and
        // would read the file as code page text without it.
        QStringEncoder encode(converterOf(liste.kodierung), QStringConverter::Flag::WriteBom);
        bytes = encode(text);
    }
    return WholeFile::save(path, bytes, grund);
}

bool mhzImBereich(const QString& mhz)
{
    bool ok = false;
    const int m = mhz.toInt(&ok);
    return ok && ((m >= 140 && m <= 174) || (m >= 410 && m <= 470));
}

QString gueltigeFrequenz(const QString& mhz, const QString& fraktal)
{
    if (!mhzImBereich(mhz) || fraktal.size() != 4)
        return {};
    bool ok = false;
    fraktal.toInt(&ok);
    // A sign is a number to toInt but no digit of a frequency.
    if (!ok || fraktal.contains(QLatin1Char('+')) || fraktal.contains(QLatin1Char('-')))
        return {};
    return mhz + QLatin1Char('.') + fraktal;
}

QString ausHertz(const QString& hz)
{
    // Cuts by position without testing the input: "151250000" gives "151.2500", and the digits
    // from the eighth on are dropped.
    return hz.left(3) + QLatin1Char('.') + hz.mid(3, 4);
}

bool istFrequenz(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{3}\\.[0-9]{4}$"));
    return form.match(text).hasMatch() && mhzImBereich(text.left(3));
}

QString befehl(const QString& frequenz)
{
    if (!istFrequenz(frequenz))
        return {};
    QString digits = frequenz;
    digits.remove(QLatin1Char('.'));
    // The fourth fraction digit counts 100 Hz, so two zeros complete the value in hertz:
    // "151.2500" becomes "frq=151250000".
    return QStringLiteral("frq=") + digits + QStringLiteral("00");
}

} // namespace OEPNVFrequenzen
