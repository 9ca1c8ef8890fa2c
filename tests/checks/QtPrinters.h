#pragma once
// Readable failure messages for texts and line lists.

#include <QString>
#include <QStringList>

#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(u'|').toStdString() << ']'; }

// Compares texts and line lists as readable strings: a failure shows the lines.
inline std::string zeilenText(const QStringList& list) { return list.join(u'|').toStdString(); }
inline std::string zeilenText(const QString& text) { return text.toStdString(); }
inline std::string zeilenText(const char* text) { return text; }
#define EXPECT_ZEILEN(a, b) EXPECT_EQ(zeilenText(a), zeilenText(b))
