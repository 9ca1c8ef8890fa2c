#pragma once
// The protocol of an online signal-safety test: a header naming site, controller and test,
// and the result lines in the order the checks ran. It is stored as a ".kvs" file, one value
// a line, in the protocol encoding, and closed by a row that counts the rows and carries a
// check value over everything before it, so that a reader tells a protocol written whole
// from one cut, changed by hand or joined to another.

#include "common/Exception.h"
#include "text/MyEncoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>


// One result line: the check, its finding, and whether the check failed.
struct AuswertungData {
    QString Pruefung;
    QString Meldung;
    bool SchriftRot = false;

    bool operator==(const AuswertungData&) const = default;
};

// A protocol file that cannot be read or written; the message says why.
class EAuswertungDatei : public Exception {
public:
    using Exception::Exception;
};

// What a read found the file to be. Files of earlier builds have no closing row and cannot
// prove that they are whole.
enum class Dateibefund { Ganz, OhneAbschluss, NichtLesbar, Abgeschnitten, Veraendert, ZweiProtokolle };

// The protocol: itself the ordered sequence of its lines, with the header beside it.
class AuswertungDataVector : public std::vector<AuswertungData> {
public:
    AuswertungDataVector();
    virtual ~AuswertungDataVector() = default;
    AuswertungDataVector(const AuswertungDataVector&) = default;
    AuswertungDataVector& operator=(const AuswertungDataVector&) = default;

    QString Standort1;
    QString Standort2;
    QString Auftraggeber;
    int32_t Anlagentyp = 0;
    QString VersionSteuerung;
    QString VersionSignalsicherung;
    QString Programmname;
    QString AnzahlGruppen;
    QString AktuellerBenutzer;
    QString Protokollnummer;
    // When the test ran: days since 30 December 1899, the time of day as the fraction.
    double Zeit = 0;
    bool IstSimu = false;
    QString DateiName;
    bool Modified = false;
    // Ganz for a protocol made in memory; a read sets what it found.
    Dateibefund Befund = Dateibefund::Ganz;
    // The last row is the mark that says the file was not found whole: a range printed or
    // stored from this protocol takes it along.
    bool MarkeAmEnde = false;

    void Clear();
    void AddDGAuswertung(const QString& Pruefung, const QString& Meldung, bool SchriftRot);

    // Writes the file with the protocol's own time, when its test ran, not when it is
    // stored, and its closing row; the old file stays whole when the write fails, which
    // raises EAuswertungDatei.
    void SaveToFile(const QString& fileName, const MyEncoding& encoding);
    // Reads the file into a cleared protocol and sets Befund. A file that is not whole raises
    // EAuswertungDatei and leaves what was read before the fault (all rows when only the
    // closing row disagrees); a file without a closing row loads as OhneAbschluss. The bytes
    // read go to `content` when given, so a copy is of what was shown.
    void LoadFromFile(const QString& fileName, const MyEncoding& encoding, QByteArray* content = nullptr);
    // The same on a file's content already in memory; fileName is only where it came from.
    void LoadFromBytes(const QByteArray& content, const QString& fileName);

    // The lines of the file, as SaveToFile writes them, the closing row last. Raises
    // EAuswertungDatei for a type code no reader gets back.
    QStringList lines() const;

    // The row that says, naming the file, why the protocol read is not one proven whole;
    // only for a Befund other than Ganz.
    AuswertungData markenZeile() const;
    // Appends that row when the Befund calls for it.
    void markeAnhaengen();

    // Steps the enumerator to the next line and returns it; past the end it raises.
    static const QString& getNextString(const QStringList& lines, qsizetype& index);

private:
    void lesen(MyEncoding::LoadResult decoded, const QStringList& text);
    // Raises unless the closing row counts the rows read and carries their check value.
    void pruefeAbschluss(const AuswertungData& abschluss, qsizetype rot, const QString& pruefwert) const;
    void take(const QString& fileName, const QByteArray& bytes, MyEncoding::LoadResult decoded, const QStringList& text);
};

namespace AuswertungFormat {
inline const QString TagAllgemein = QStringLiteral("Allgemein_003");
inline const QString TagZeile = QStringLiteral("AuswertungData_001");
// The check of the closing row. Its finding holds "<rows> Zeilen, <red rows> rot, Prüfwert
// <16 hex digits>", the check value over every line before the closing row's tag; its flag is
// "false". A reader of earlier builds shows it as one more black row.
inline const QString Abschluss = QStringLiteral("Protokollabschluss");
// A time as the file holds it: up to 15 significant digits, decimal comma.
QString zeitText(double zeit);
// The reverse; raises on anything but a number with a decimal comma.
double zeitWert(const QString& text);
} // namespace AuswertungFormat
