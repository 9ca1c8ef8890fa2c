#include "StringTools.h"

#include "Texts.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The internal name of "no serial port" as the settings hold it.
const QString kNoPort = QStringLiteral("Keine");

// A value that contains its own key would otherwise expand for ever.
constexpr int kMaxReplacements = 10;

bool klammerIn(QStringView s)
{
    for (const QChar c : s) {
        if (c == u'{' || c == u'}')
            return true;
    }
    return false;
}

// The source with its placeholders {1} … {9} filled in one pass; none when the source or a
// value holds a brace that is no placeholder, or a key comes more often than substString
// replaces it, where filling one key after the other could differ. Long runs of findings
// fill tens of thousands of texts: the pieces are found first, then copied into a text
// made at its final length.
std::optional<QString> inEinemZug(const QString& text, std::initializer_list<QString> werte)
{
    const QString* wert = werte.begin();
    const qsizetype anzahl = qsizetype(werte.size());
    for (const QString& w : werte) {
        if (klammerIn(w))
            return std::nullopt;
    }
    // Each piece is a run of the source or a value.
    struct Stueck {
        const QChar* von;
        qsizetype laenge;
    };
    constexpr int kMaxStuecke = 32;
    Stueck stuecke[kMaxStuecke];
    int stueckZahl = 0;
    int ersetzt[9] = {};
    qsizetype gesamt = 0;
    const auto dazu = [&](const QChar* von, qsizetype laenge) {
        if (laenge == 0)
            return true;
        if (stueckZahl == kMaxStuecke)
            return false;
        stuecke[stueckZahl++] = {von, laenge};
        gesamt += laenge;
        return true;
    };
    const QChar* quelle = text.constData();
    const qsizetype n = text.size();
    qsizetype lauf = 0; // start of the plain text not yet taken
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = quelle[i].unicode();
        // One comparison passes over everything but the braces and '|' between them.
        if (char16_t(c - u'{') > 2)
            continue;
        if (c == u'|')
            continue;
        if (c == u'}')
            return std::nullopt;
        if (i + 2 >= n || quelle[i + 2] != u'}' || quelle[i + 1] < u'1' || quelle[i + 1] > u'9')
            return std::nullopt;
        if (!dazu(quelle + lauf, i - lauf))
            return std::nullopt;
        const qsizetype k = quelle[i + 1].unicode() - u'1';
        const bool gefuellt = k < anzahl;
        if (gefuellt && ++ersetzt[k] > kMaxReplacements)
            return std::nullopt;
        if (!(gefuellt ? dazu(wert[k].constData(), wert[k].size()) : dazu(quelle + i, 3)))
            return std::nullopt;
        i += 2;
        lauf = i + 1;
    }
    if (!dazu(quelle + lauf, n - lauf))
        return std::nullopt;
    QString ergebnis(gesamt, Qt::Uninitialized);
    QChar* ziel = ergebnis.data();
    for (int s = 0; s < stueckZahl; ++s) {
        std::copy_n(stuecke[s].von, stuecke[s].laenge, ziel);
        ziel += stuecke[s].laenge;
    }
    return ergebnis;
}

} // namespace

StringTools::StringTools()
{
    const QString tag = LoadStr(1000);
    if (tag == u"de")
        m_currentLanguage = stclGerman;
    else if (tag == u"en")
        m_currentLanguage = stclEnglish;
}

QString StringTools::substPlaceholders(const QString& source, std::initializer_list<QString> values)
{
    if (std::optional<QString> gefuellt = inEinemZug(source, values))
        return *std::move(gefuellt);
    QString result = source;
    int i = 1;
    for (const QString& value : values)
        result = substString(result, u'{' + QString::number(i++) + u'}', value);
    return result;
}

QString StringTools::substString(const QString& source, const QString& key, const QString& value)
{
    QString result = source;
    if (key.isEmpty())
        return result;
    for (int n = 0; n < kMaxReplacements; ++n) {
        const qsizetype pos = result.indexOf(key);
        if (pos < 0)
            break;
        result.replace(pos, key.size(), value);
    }
    return result;
}

QString StringTools::substString(const QString& source, const QString& key1, const QString& value1,
                                 const QString& key2, const QString& value2)
{
    return substString(substString(source, key1, value1), key2, value2);
}

QString StringTools::substResourceString(int id, const QString& key, const QString& value)
{
    return substString(LoadStr(id), key, value);
}

QString StringTools::substResourceString(int id, const QString& key1, const QString& value1,
                                         const QString& key2, const QString& value2)
{
    return substString(LoadStr(id), key1, value1, key2, value2);
}

QString StringTools::number(int value)
{
    constexpr int kGeteilt = 1000;
    static const std::array<QString, kGeteilt> geteilt = [] {
        std::array<QString, kGeteilt> zahlen;
        for (int i = 0; i < kGeteilt; ++i)
            zahlen[size_t(i)] = QString::number(i);
        return zahlen;
    }();
    if (value >= 0 && value < kGeteilt)
        return geteilt[size_t(value)];
    return QString::number(value);
}

QString StringTools::intToStr(int value, int width)
{
    const QString digits = QString::number(value);
    return width > 0 ? digits.rightJustified(width, u' ') : digits;
}

QString StringTools::intToStrFillZeros(int value, int width)
{
    if (width <= 0)
        return QString::number(value);
    // "%w.wd": the precision counts digits, the sign comes in front of the zeros.
    const qint64 v = value;
    const QString digits = QString::number(v < 0 ? -v : v).rightJustified(width, u'0');
    return v < 0 ? u'-' + digits : digits;
}

QString StringTools::getCOMDisplayString(const QString& name)
{
    return name == kNoPort ? LoadStr(1007) : name;
}

QString StringTools::getCOMInternalString(const QString& text)
{
    return text == LoadStr(1007) ? kNoPort : text;
}

QString StringTools::replaceDoubleSpaceWithCRLF(const QString& text)
{
    QString result = text;
    // The last pair is deliberately not examined: blanks at the very end stay.
    for (qsizetype i = 0; i + 2 < result.size(); ++i) {
        if (result[i] == u' ' && result[i + 1] == u' ') {
            result[i] = u'\n';
            result[i + 1] = u'\r';
        }
    }
    return result;
}
