#include "StringTools.h"

#include "Texts.h"

namespace {

// The internal name of "no serial port" as the settings hold it.
const QString kNoPort = QStringLiteral("Keine");

// A value that contains its own key would otherwise expand for ever.
constexpr int kMaxReplacements = 10;

} // namespace

StringTools::StringTools()
{
    const QString tag = LoadStr(1000);
    if (tag == u"de")
        m_currentLanguage = stclGerman;
    else if (tag == u"en")
        m_currentLanguage = stclEnglish;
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
