#include "AuswertungData.h"

#include "platform/DayCount.h"
#include "text/MyEncoding.h"

#include <QLocale>

namespace AuswertungFormat {

QString zeitText(double zeit)
{
    return QString::number(zeit, 'g', 15).replace(u'.', u',');
}

double zeitWert(const QString& text)
{
    QLocale german(QLocale::German, QLocale::Germany);
    // A point is the German thousands separator; in a stored time it is a fault, not a digit
    // group.
    german.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = german.toDouble(text.trimmed(), &ok);
    // "nan" and "inf" read as numbers but are no time a test was started at.
    if (!ok || !DayCount::toDateTime(value).isValid())
        throw EAuswertungDatei(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

} // namespace AuswertungFormat

namespace {

QString flagText(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

// The type code as the one character the file holds: its low byte taken with its sign.
QChar typZeichen(int32_t typ) { return QChar(char16_t(int16_t(int8_t(uint8_t(typ & 0xFF))))); }

} // namespace

AuswertungDataVector::AuswertungDataVector() { Clear(); }

void AuswertungDataVector::Clear()
{
    clear();
    Standort1.clear();
    Standort2.clear();
    Auftraggeber.clear();
    Anlagentyp = 0;
    VersionSteuerung.clear();
    VersionSignalsicherung.clear();
    Programmname.clear();
    AnzahlGruppen.clear();
    AktuellerBenutzer.clear();
    Protokollnummer.clear();
    Zeit = DayCount::now();
    IstSimu = false;
    Modified = false;
    DateiName.clear();
}

void AuswertungDataVector::AddDGAuswertung(const QString& Pruefung, const QString& Meldung, bool SchriftRot)
{
    push_back({Pruefung, Meldung, SchriftRot});
    Modified = true;
}

QStringList AuswertungDataVector::lines() const
{
    QStringList out;
    out.reserve(13 + qsizetype(size()) * 4);
    out << AuswertungFormat::TagAllgemein << AuswertungFormat::zeitText(Zeit) << Standort1 << Standort2
        << Auftraggeber << QString(typZeichen(Anlagentyp)) << VersionSteuerung << VersionSignalsicherung
        << Programmname << AnzahlGruppen << AktuellerBenutzer << Protokollnummer << flagText(IstSimu);
    for (const AuswertungData& d : *this)
        out << AuswertungFormat::TagZeile << d.Pruefung << d.Meldung << flagText(d.SchriftRot);
    return out;
}

void AuswertungDataVector::SaveToFile(const QString& fileName, const MyEncoding& encoding)
{
    if (!encoding.saveToFile(lines(), fileName))
        throw EAuswertungDatei(QStringLiteral("Cannot create file \"%1\"").arg(fileName));
    Modified = false;
}

const QString& AuswertungDataVector::getNextString(const QStringList& lines, qsizetype& index)
{
    ++index;
    if (index < 0 || index >= lines.size())
        throw EAuswertungDatei(QStringLiteral("List index out of bounds (%1)").arg(index));
    return lines.at(index);
}

void AuswertungDataVector::LoadFromFile(const QString& fileName, const MyEncoding& encoding)
{
    QStringList text;
    take(fileName, encoding.loadFromFile(fileName, text, MyEncoding::Preamble::Optional), text);
}

void AuswertungDataVector::LoadFromBytes(const QByteArray& content, const QString& fileName)
{
    QStringList text;
    take(fileName, MyEncoding::loadFromBytes(content, text, MyEncoding::Preamble::Optional), text);
}

void AuswertungDataVector::take(const QString& fileName, MyEncoding::LoadResult decoded, const QStringList& text)
{
    Clear();
    DateiName = fileName;
    if (decoded != MyEncoding::LoadResult::Ok)
        throw EAuswertungDatei(QStringLiteral("Cannot open file \"%1\"").arg(fileName));
    for (qsizetype i = -1; i + 1 < text.size();) {
        const QString& tag = getNextString(text, i);
        if (tag == AuswertungFormat::TagAllgemein) {
            Zeit = AuswertungFormat::zeitWert(getNextString(text, i));
            Standort1 = getNextString(text, i);
            Standort2 = getNextString(text, i);
            Auftraggeber = getNextString(text, i);
            const QString& typ = getNextString(text, i);
            if (typ.isEmpty())
                throw EAuswertungDatei(QStringLiteral("String index out of range"));
            Anlagentyp = int32_t(typ.at(0).unicode());
            VersionSteuerung = getNextString(text, i);
            VersionSignalsicherung = getNextString(text, i);
            Programmname = getNextString(text, i);
            AnzahlGruppen = getNextString(text, i);
            AktuellerBenutzer = getNextString(text, i);
            Protokollnummer = getNextString(text, i);
            IstSimu = getNextString(text, i) == QStringLiteral("true");
        } else if (tag == AuswertungFormat::TagZeile) {
            AuswertungData d;
            d.Pruefung = getNextString(text, i);
            d.Meldung = getNextString(text, i);
            d.SchriftRot = getNextString(text, i) == QStringLiteral("true");
            push_back(std::move(d));
        } else {
            throw EAuswertungDatei(QStringLiteral("invalid Datatype"));
        }
    }
    Modified = false;
}
