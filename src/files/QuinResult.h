#pragma once
// What writing or reading a simulator folder reports to the window that started it: one
// entry per file with the reason of a failure, and the report lines the window lists.

#include <QList>
#include <QString>
#include <QStringList>

enum class QuinDateiStatus {
    Ok,             // written, or read whole
    Fehlt,          // not in the folder: its record takes the defaults
    FalscheGroesse, // present with another size than the format's: refused
    Fehler,         // could not be written, or present but could not be read
};

struct QuinDateiErgebnis {
    QString DateiName;
    QuinDateiStatus status = QuinDateiStatus::Ok;
    qint64 groesse = 0;   // the size found, for a file of the wrong size
    QString grund;        // the system's reason of a failure
};

struct QuinExportErgebnis {
    // True only when every file, the comment included, was written and closed.
    bool AlleGespeichert = true;
    QStringList zeilen;                // report: heading, one line per record file, summary
    QList<QuinDateiErgebnis> dateien;  // every file attempted, in the order written

    // The first file that failed, or null.
    const QuinDateiErgebnis* ersterFehler() const
    {
        for (const QuinDateiErgebnis& d : dateien) {
            if (d.status != QuinDateiStatus::Ok)
                return &d;
        }
        return nullptr;
    }
};

struct QuinImportErgebnis {
    // True when the image records were taken over; false leaves them as they were.
    bool uebernommen = false;
    QStringList zeilen;
    QList<QuinDateiErgebnis> dateien;  // every file looked for, in the order read
    QStringList kommentar;             // the comment lines, for the comment editor
    bool anlagentypErsetzt = false;    // an unknown controller type was replaced by KSL 48

    // The first file that refused the import, or null.
    const QuinDateiErgebnis* ersterFehler() const
    {
        for (const QuinDateiErgebnis& d : dateien) {
            if (d.status == QuinDateiStatus::FalscheGroesse || d.status == QuinDateiStatus::Fehler)
                return &d;
        }
        return nullptr;
    }
};
