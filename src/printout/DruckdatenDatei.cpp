#include "printout/DruckdatenDatei.h"

#include "platform/WholeFile.h"
#include "text/MyEncoding.h"
#include "text/Pruefwert.h"

#include <QRegularExpression>

namespace DruckdatenDatei {

namespace {

// No controller prints it: the receiver keeps its printable characters, and the line would
// have to carry the check value of all lines before it.
const QString kAbschluss = QStringLiteral("Druckdatenabschluss: ");

QString abschlussZeile(const QStringList& lines, qsizetype count)
{
    return kAbschluss + QStringLiteral("%1 Zeilen, Prüfwert %2").arg(count).arg(Pruefwert::ueberZeilen(lines, count));
}

} // namespace

bool speichern(const QStringList& lines, const QString& fileName, QString* reason)
{
    return MyEncoding::saveToFile(QStringList(lines) << abschlussZeile(lines, lines.size()), fileName, reason);
}

bool speichernOhneAbschluss(const QStringList& lines, const QString& fileName, QString* reason)
{
    return MyEncoding::saveToFile(lines, fileName, reason);
}

Befund ausBytes(const QByteArray& content, QStringList& lines)
{
    QStringList gelesen;
    switch (MyEncoding::loadFromBytes(content, gelesen)) {
    case MyEncoding::LoadResult::Ok:
        break;
    case MyEncoding::LoadResult::Cut:
        return Befund::Beschaedigt;
    case MyEncoding::LoadResult::CannotRead:
    case MyEncoding::LoadResult::NoPreamble:
    case MyEncoding::LoadResult::TooLarge:
        return Befund::NichtLesbar;
    }
    // A closing line anywhere but last, or one that does not fit the lines before it, is a
    // file changed, cut or joined to another.
    for (qsizetype i = 0; i + 1 < gelesen.size(); ++i)
        if (gelesen.at(i).startsWith(kAbschluss))
            return Befund::Beschaedigt;
    if (gelesen.isEmpty() || !gelesen.last().startsWith(kAbschluss)) {
        // A last line that carries a closing line's count and check value lost its opening.
        static const QRegularExpression abschlussForm(QStringLiteral("\\d+ Zeilen, Prüfwert [0-9A-F]{16}$"));
        if (!gelesen.isEmpty() && abschlussForm.match(gelesen.last()).hasMatch())
            return Befund::Beschaedigt;
        lines = gelesen;
        return Befund::OhneAbschluss;
    }
    const qsizetype count = gelesen.size() - 1;
    if (gelesen.last() != abschlussZeile(gelesen, count))
        return Befund::Beschaedigt;
    gelesen.removeLast();
    lines = gelesen;
    return Befund::Ganz;
}

Befund laden(const QString& fileName, QStringList& lines)
{
    QByteArray content;
    switch (WholeFile::readBounded(fileName, MyEncoding::MaxFileBytes, content)) {
    case WholeFile::ReadResult::Ok:
        return ausBytes(content, lines);
    case WholeFile::ReadResult::Unreadable:
    case WholeFile::ReadResult::TooLarge:
        break;
    }
    return Befund::NichtLesbar;
}

} // namespace DruckdatenDatei
