#pragma once
// The protocol of an online signal-safety test: a header naming site, controller and test,
// and the result lines in the order the checks ran. It is stored as a ".kvs" file, one value
// a line, in the protocol encoding.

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

    void Clear();
    void AddDGAuswertung(const QString& Pruefung, const QString& Meldung, bool SchriftRot);

    // Writes the file with the protocol's own time, when its test ran, not when it is
    // stored; the old file stays whole when the write fails, which raises EAuswertungDatei.
    void SaveToFile(const QString& fileName, const MyEncoding& encoding);
    // Reads the file into a cleared protocol. A fault raises EAuswertungDatei and leaves what
    // was read before it.
    void LoadFromFile(const QString& fileName, const MyEncoding& encoding);
    // The same on a file's content already in memory; fileName is only where it came from.
    void LoadFromBytes(const QByteArray& content, const QString& fileName);

    // The lines of the file, as SaveToFile writes them.
    QStringList lines() const;

    // Steps the enumerator to the next line and returns it; past the end it raises.
    static const QString& getNextString(const QStringList& lines, qsizetype& index);

private:
    void take(const QString& fileName, MyEncoding::LoadResult decoded, const QStringList& text);
};

namespace AuswertungFormat {
inline const QString TagAllgemein = QStringLiteral("Allgemein_003");
inline const QString TagZeile = QStringLiteral("AuswertungData_001");
// A time as the file holds it: up to 15 significant digits, decimal comma.
QString zeitText(double zeit);
// The reverse; raises on anything but a number with a decimal comma.
double zeitWert(const QString& text);
} // namespace AuswertungFormat
