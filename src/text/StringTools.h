#pragma once
// Placeholder substitution in table texts, number texts with a field width, the displayed
// name of "no serial port", and the language of the loaded table.

#include <QString>

#include <initializer_list>

class StringTools {
public:
    enum STLngs { stclNone = 0, stclGerman = 1, stclEnglish = 2 };

    StringTools();
    virtual ~StringTools() = default;

    STLngs getCurrentLanguage() const { return m_currentLanguage; }
    bool getIsGerman() const { return m_currentLanguage == stclGerman; }
    bool getIsEnglish() const { return m_currentLanguage == stclEnglish; }

    static QString substString(const QString& source, const QString& key, const QString& value);
    static QString substString(const QString& source, const QString& key1, const QString& value1,
                               const QString& key2, const QString& value2);
    // {1} … {n} replaced by the values in order, as substString one key after the other would.
    static QString substPlaceholders(const QString& source, std::initializer_list<QString> values);
    static QString substResourceString(int id, const QString& key, const QString& value);
    static QString substResourceString(int id, const QString& key1, const QString& value1,
                                       const QString& key2, const QString& value2);

    // The decimal text of value, as QString::number gives it; the small numbers, which the
    // checks write tens of thousands of times, are made once and shared.
    static QString number(int value);
    static QString intToStr(int value, int width);
    static QString intToStrFillZeros(int value, int width);

    static QString getCOMDisplayString(const QString& name);
    static QString getCOMInternalString(const QString& text);

    static QString replaceDoubleSpaceWithCRLF(const QString& text);

private:
    STLngs m_currentLanguage = stclNone;
};
