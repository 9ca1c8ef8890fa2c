#pragma once
// Date-time patterns of the string table are written in the Windows notation: "mm" is the
// month, or the minutes right after an hour; "nn" is always minutes; "hh" is the hour 00-23;
// "/" and ":" stand for the locale's date and time separators. Qt reads "mm" as minutes and
// "MM" as the month, so such a pattern must be converted before Qt formats with it.

#include <QChar>
#include <QLocale>
#include <QString>

namespace DateTimePattern {

// The Qt format that gives the same text. Letters without a meaning and quoted parts
// ("..." or '...') stay literal.
QString toQtFormat(const QString& windowsPattern, QChar dateSeparator, QChar timeSeparator);

// The separators a locale writes between hours and minutes and between day, month and year.
QChar timeSeparator(const QLocale& locale);
QChar dateSeparator(const QLocale& locale);

} // namespace DateTimePattern
