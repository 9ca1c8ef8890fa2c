/*
 * Writes a test protocol as text, one value a line, and reads it back while finding out whether
 * the file is whole. lines() puts out 13 header lines, four lines a row and a closing row whose
 * check value covers everything before it. Both load methods end in take, which clears the object,
 * lets lesen parse the lines and turns a fault into a Befund and an exception. The order of the
 * values in lines() and lesen must stay the same, and so must the escape rules of maskiert and
 * demaskiert, because values are told apart by position alone.
 */
#include "AuswertungData.h"

#include "platform/DayCount.h"
#include "platform/WholeFile.h"
#include "text/MyEncoding.h"
#include "text/Pruefwert.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <QLocale>

namespace AuswertungFormat {

QString zeitText(double zeit)
{
    // QString::number ignores the system's locale, so the text holds one point at most: 45000.5
    // becomes "45000,5".
    return QString::number(zeit, 'g', 15).replace(u'.', u',');
}

double zeitWert(const QString& text)
{
    // The locale is named outright, so that a file reads the same under any regional setting.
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

// A read that found the file not whole: what it found travels with the message.
class EBefund : public EAuswertungDatei {
public:
    EBefund(Dateibefund befund, const QString& message) : EAuswertungDatei(message), befund(befund) {}
    Dateibefund befund;
};

[[noreturn]] void fehler(Dateibefund befund, const QString& message) { throw EBefund(befund, message); }

// A value line never holds a line break, or the reader would split it: CR, LF and the escape
// itself are written as the escape followed by the character moved into the private-use
// area. A check that reads as the closing row's has its first letter written so too.
constexpr char16_t kEscape = 0xE000;

void maskiere(QString& out, QChar c)
{
    out += QChar(kEscape);
    // CR becomes E000 E00D and LF becomes E000 E00A. The escape is doubled instead of moved, since
    // 0xE000 + 0xE000 does not fit 16 bits and demaskiert would refuse what is left.
    out += QChar(char16_t(c == QChar(kEscape) ? kEscape : kEscape + c.unicode()));
}

QString maskiert(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == u'\r' || c == u'\n' || c == QChar(kEscape))
            maskiere(out, c);
        else
            out += c;
    }
    return out;
}

QString pruefungMaskiert(const QString& pruefung)
{
    // The reader looks for the closing row in the raw line, before unescaping. A result row with
    // the same check text is therefore written as E000 E050 and the rest of the word, and comes
    // back as an ordinary row.
    if (pruefung != AuswertungFormat::Abschluss)
        return maskiert(pruefung);
    QString out;
    maskiere(out, pruefung.front());
    return out + pruefung.mid(1);
}

QString demaskiert(const QString& line)
{
    if (!line.contains(QChar(kEscape)))
        return line;
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c != QChar(kEscape)) {
            out += c;
            continue;
        }
        // An escape at the very end of the line yields 0, which falls through to the error below.
        const char16_t next = i + 1 < line.size() ? line.at(++i).unicode() : 0;
        if (next == kEscape)
            out += QChar(kEscape);
        else if (next > kEscape && next <= kEscape + 0xFF)
            out += QChar(char16_t(next - kEscape));
        else
            fehler(Dateibefund::Veraendert, QStringLiteral("invalid escape"));
    }
    return out;
}

// The type code as the one character the file holds. A controller's type is a signed byte:
// the negative ones are written as earlier builds wrote them, sign-extended, so that their
// files read the same.
QString typZeile(int32_t typ)
{
    // Codes from 0xFF80 up are taken by the negative types: -3 is stored as 0xFFFD and typWert
    // turns it back into -3. A positive code in that range would come back negative, so it is
    // refused. The masking matters here too, as type 13 would otherwise be a carriage return.
    if (typ < -128 || typ >= 0xFF80)
        throw EAuswertungDatei(QStringLiteral("Type code %1 cannot be stored").arg(typ));
    return maskiert(QString(QChar(char16_t(typ < 0 ? 0x10000 + typ : typ))));
}

int32_t typWert(const QString& line)
{
    const QString typ = demaskiert(line);
    // The length is tested after unescaping, because a masked code takes two characters in the
    // file.
    if (typ.size() != 1)
        fehler(Dateibefund::Veraendert, QStringLiteral("String index out of range"));
    const int32_t code = typ.at(0).unicode();
    return code >= 0xFF80 ? code - 0x10000 : code;
}

bool flagWert(const QString& line)
{
    if (line == QStringLiteral("true"))
        return true;
    if (line != QStringLiteral("false"))
        fehler(Dateibefund::Veraendert, QStringLiteral("'%1' is not a valid boolean value").arg(line));
    return false;
}

QString abschlussBefund(qsizetype zeilen, qsizetype rot, const QString& pruefwert)
{
    // The writer and pruefeAbschluss both build the text here and compare it as a whole. A change
    // of wording makes files already stored fail the check, and the pattern at the end of lesen
    // has to follow it.
    return QStringLiteral("%1 Zeilen, %2 rot, Prüfwert %3").arg(zeilen).arg(rot).arg(pruefwert);
}

const QString& naechste(const QStringList& lines, qsizetype& index)
{
    // Tested ahead of getNextString, whose plain exception take would record as Veraendert; lines
    // that run out mean a file cut short.
    if (index + 1 >= lines.size())
        fehler(Dateibefund::Abgeschnitten, QStringLiteral("List index out of bounds (%1)").arg(index + 1));
    return AuswertungDataVector::getNextString(lines, index);
}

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
    Befund = Dateibefund::Ganz;
    MarkeAmEnde = false;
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
    out << AuswertungFormat::TagAllgemein << AuswertungFormat::zeitText(Zeit) << maskiert(Standort1)
        << maskiert(Standort2) << maskiert(Auftraggeber) << typZeile(Anlagentyp) << maskiert(VersionSteuerung)
        << maskiert(VersionSignalsicherung) << maskiert(Programmname) << maskiert(AnzahlGruppen)
        << maskiert(AktuellerBenutzer) << maskiert(Protokollnummer) << flagText(IstSimu);
    qsizetype rot = 0;
    for (const AuswertungData& d : *this) {
        out << AuswertungFormat::TagZeile << pruefungMaskiert(d.Pruefung) << maskiert(d.Meldung) << flagText(d.SchriftRot);
        rot += d.SchriftRot ? 1 : 0;
    }
    // Taken before the closing row is added. With two rows it covers 13 + 8 = 21 lines, and the
    // reader finds the closing tag at index 21 and checks the same 21.
    const QString pruefwert = Pruefwert::ueberZeilen(out, out.size());
    // The closing check is written unmasked, which is what sets it apart from a result row with
    // the same text.
    out << AuswertungFormat::TagZeile << AuswertungFormat::Abschluss
        << abschlussBefund(qsizetype(size()), rot, pruefwert) << flagText(false);
    return out;
}

void AuswertungDataVector::SaveToFile(const QString& fileName, const MyEncoding& encoding)
{
    // lines() may raise for the type code before the file is touched. Modified is cleared only
    // after a successful write, so a failed one leaves the protocol marked as changed.
    if (!encoding.saveToFile(lines(), fileName))
        throw EAuswertungDatei(QStringLiteral("Cannot create file \"%1\"").arg(fileName));
    Modified = false;
}

const QString& AuswertungDataVector::getNextString(const QStringList& lines, qsizetype& index)
{
    // Steps first, so an enumeration starts with index -1. The reference returned points into
    // lines and is valid only as long as that list is unchanged.
    ++index;
    if (index < 0 || index >= lines.size())
        throw EAuswertungDatei(QStringLiteral("List index out of bounds (%1)").arg(index));
    return lines.at(index);
}

void AuswertungDataVector::LoadFromFile(const QString& fileName, const MyEncoding&, QByteArray* content)
{
    QByteArray bytes;
    QStringList text;
    // This start value stands when the file is unreadable, as no text is decoded then.
    MyEncoding::LoadResult decoded = MyEncoding::LoadResult::CannotRead;
    switch (WholeFile::readBounded(fileName, MyEncoding::MaxFileBytes, bytes)) {
    case WholeFile::ReadResult::Ok:
        decoded = MyEncoding::loadFromBytes(bytes, text, MyEncoding::Preamble::Optional);
        break;
    case WholeFile::ReadResult::Unreadable:
        break;
    case WholeFile::ReadResult::TooLarge:
        decoded = MyEncoding::LoadResult::TooLarge;
        break;
    }
    // Handed over before take can raise, so the caller has the bytes of a faulty file as well.
    if (content)
        *content = bytes;
    take(fileName, bytes, decoded, text);
}

void AuswertungDataVector::LoadFromBytes(const QByteArray& content, const QString& fileName)
{
    QStringList text;
    take(fileName, content, MyEncoding::loadFromBytes(content, text, MyEncoding::Preamble::Optional), text);
}

void AuswertungDataVector::take(const QString& fileName, const QByteArray& bytes, MyEncoding::LoadResult decoded,
                                const QStringList& text)
{
    Clear();
    // Set after Clear, which empties it, and before lesen, whose messages name the file.
    DateiName = fileName;
    try {
        lesen(decoded, text);
    } catch (const EBefund& e) {
        // Two files joined byte for byte: the second one's preamble stands inside the first.
        const qsizetype zweite = bytes.indexOf(MyEncoding().GetPreamble(), 1);
        // A second preamble outranks the fault lesen met first, which may only be a consequence of
        // the joining.
        Befund = zweite > 0 && e.befund != Dateibefund::OhneAbschluss ? Dateibefund::ZweiProtokolle : e.befund;
        // Raised anew as the base class, since EBefund is known only in this source file; callers
        // read the finding from Befund.
        throw EAuswertungDatei(e.Message());
    } catch (const EAuswertungDatei&) {
        // A value line that does not read as its value.
        Befund = Dateibefund::Veraendert;
        throw;
    }
    Modified = false;
}

void AuswertungDataVector::lesen(MyEncoding::LoadResult decoded, const QStringList& text)
{
    switch (decoded) {
    case MyEncoding::LoadResult::Ok:
        break;
    case MyEncoding::LoadResult::Cut:
        // fehler does not return, so this case does not run on into the next.
        fehler(Dateibefund::Abgeschnitten, QStringLiteral("File \"%1\" ends inside a line").arg(DateiName));
    case MyEncoding::LoadResult::CannotRead:
    case MyEncoding::LoadResult::NoPreamble:
    case MyEncoding::LoadResult::TooLarge:
        fehler(Dateibefund::NichtLesbar, QStringLiteral("Cannot open file \"%1\"").arg(DateiName));
    }
    // A protocol is one header, then its rows, then the closing row; the program never wrote
    // an empty file.
    if (text.isEmpty())
        fehler(Dateibefund::Abgeschnitten, QStringLiteral("File \"%1\" is empty").arg(DateiName));
    // From here on i is the index of the line read last, which is why it starts before the first
    // one.
    qsizetype i = -1;
    if (naechste(text, i) != AuswertungFormat::TagAllgemein)
        fehler(Dateibefund::NichtLesbar, QStringLiteral("invalid Datatype"));
    Zeit = AuswertungFormat::zeitWert(naechste(text, i));
    Standort1 = demaskiert(naechste(text, i));
    Standort2 = demaskiert(naechste(text, i));
    Auftraggeber = demaskiert(naechste(text, i));
    Anlagentyp = typWert(naechste(text, i));
    VersionSteuerung = demaskiert(naechste(text, i));
    VersionSignalsicherung = demaskiert(naechste(text, i));
    Programmname = demaskiert(naechste(text, i));
    AnzahlGruppen = demaskiert(naechste(text, i));
    AktuellerBenutzer = demaskiert(naechste(text, i));
    Protokollnummer = demaskiert(naechste(text, i));
    IstSimu = flagWert(naechste(text, i));
    qsizetype rot = 0;
    while (i + 1 < text.size()) {
        // The index of the tag is also the number of lines before it, the count the check value
        // was formed over.
        const qsizetype tagAt = i + 1;
        const QString& tag = naechste(text, i);
        if (tag == AuswertungFormat::TagAllgemein)
            fehler(Dateibefund::ZweiProtokolle, QStringLiteral("second header"));
        if (tag != AuswertungFormat::TagZeile)
            fehler(Dateibefund::NichtLesbar, QStringLiteral("invalid Datatype"));
        AuswertungData d;
        const QString& pruefung = naechste(text, i);
        d.Pruefung = demaskiert(pruefung);
        d.Meldung = demaskiert(naechste(text, i));
        d.SchriftRot = flagWert(naechste(text, i));
        // Compares the raw line, not d.Pruefung, in which a masked result row would look the same
        // as the closing row.
        if (pruefung == AuswertungFormat::Abschluss) {
            pruefeAbschluss(d, rot, Pruefwert::ueberZeilen(text, tagAt));
            // Nothing may follow the closing row. A header there means a second protocol, anything
            // else a later change.
            if (i + 1 < text.size())
                fehler(text.at(i + 1) == AuswertungFormat::TagAllgemein ? Dateibefund::ZweiProtokolle
                                                                         : Dateibefund::Veraendert,
                       QStringLiteral("lines after the closing row"));
            return;
        }
        rot += d.SchriftRot ? 1 : 0;
        // The closing row never gets here, so size() counts result rows only, as pruefeAbschluss
        // expects.
        push_back(std::move(d));
    }
    // A last row that carries a closing row's finding is a closing row whose check was changed.
    static const QRegularExpression abschlussForm(QStringLiteral("^\\d+ Zeilen, \\d+ rot, Prüfwert "));
    if (!empty() && abschlussForm.match(back().Meldung).hasMatch())
        fehler(Dateibefund::Veraendert, QStringLiteral("closing row changed"));
    // No exception here: the load succeeds, and Befund alone tells the caller that the file could
    // not be proven whole.
    Befund = Dateibefund::OhneAbschluss;
}

void AuswertungDataVector::pruefeAbschluss(const AuswertungData& abschluss, qsizetype rot, const QString& pruefwert) const
{
    // Compared as text, so a differing row count, red count or check value each fails: 11 rows
    // read against "12 Zeilen" raises. The rows are already stored by then and stay.
    if (abschluss.SchriftRot || abschluss.Meldung != abschlussBefund(qsizetype(size()), rot, pruefwert))
        fehler(Dateibefund::Veraendert, QStringLiteral("closing row does not match the protocol"));
}

AuswertungData AuswertungDataVector::markenZeile() const
{
    // The name without its path, as it is put into the row's text.
    const QString datei = QFileInfo(DateiName).fileName();
    int pruefung = 7295;
    // A cut, changed or joined file replaces only the check text and keeps this finding; a missing
    // closing row has a finding of its own.
    int meldung = 7296;
    switch (Befund) {
    case Dateibefund::Ganz:
    case Dateibefund::NichtLesbar:
        break;
    case Dateibefund::OhneAbschluss:
        pruefung = 15003;
        meldung = 15004;
        break;
    case Dateibefund::Abgeschnitten:
        pruefung = 15000;
        break;
    case Dateibefund::Veraendert:
        pruefung = 15001;
        break;
    case Dateibefund::ZweiProtokolle:
        pruefung = 15002;
        break;
    }
    return {StringTools::substResourceString(pruefung, QStringLiteral("{1}"), datei), LoadStr(meldung), true};
}

void AuswertungDataVector::markeAnhaengen()
{
    // MarkeAmEnde keeps a second call from adding the row twice.
    if (Befund == Dateibefund::Ganz || MarkeAmEnde)
        return;
    // Goes past AddDGAuswertung, so the mark does not set Modified. From then on lines() counts it
    // as a red row like the others.
    push_back(markenZeile());
    MarkeAmEnde = true;
}
