#include "StringTools.h"

#include "Texts.h"

#include <algorithm>
#include <optional>

namespace {

// The internal name of "no serial port" as the settings hold it.
const QString kNoPort = QStringLiteral("Keine");

// A value that contains its own key would otherwise expand for ever.
constexpr int kMaxReplacements = 10;

// The source with its placeholders {1} … {9} filled in one pass; none when the source or a
// value holds a brace that is no placeholder, where filling one key after the other could
// differ. Long runs of findings fill tens of thousands of texts.
std::optional<QString> inEinemZug(const QString& text, std::initializer_list<QString> werte)
{
    const QString* wert = werte.begin();
    const auto braceIn = [](const QString& s) { return s.contains(u'{') || s.contains(u'}'); };
    if (std::any_of(werte.begin(), werte.end(), braceIn))
        return std::nullopt;
    QString ergebnis;
    ergebnis.reserve(text.size() + 16 * qsizetype(werte.size()));
    const QStringView quelle(text);
    qsizetype lauf = 0; // start of the plain text not yet copied
    for (qsizetype i = 0; i < quelle.size(); ++i) {
        const QChar c = quelle[i];
        if (c == u'}')
            return std::nullopt;
        if (c != u'{')
            continue;
        if (i + 2 >= quelle.size() || quelle[i + 2] != u'}' || quelle[i + 1] < u'1' || quelle[i + 1] > u'9')
            return std::nullopt;
        ergebnis += quelle.sliced(lauf, i - lauf);
        const qsizetype n = quelle[i + 1].unicode() - u'1';
        if (n < qsizetype(werte.size()))
            ergebnis += wert[n];
        else
            ergebnis += quelle.sliced(i, 3);
        i += 2;
        lauf = i + 1;
    }
    ergebnis += quelle.sliced(lauf);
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
