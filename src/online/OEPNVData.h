#pragma once
// The public-transport receiver's configuration as last reset, loaded or saved: it copies
// itself into and out of the receiver dialog's controls, tells whether the dialog still shows
// it, and reads and writes its ".kvo" file. Mode and filter are stored by their
// language-independent keys and shown by the texts of the current language.

#include "model/DatabaseBase.h"
#include "model/GespeicherteWerte.h"

#include <QString>

#include <vector>

class QIODevice;
class TFormOEPNV;

class TFOEPNVData : public DatabaseBase {
public:
    static constexpr int version = 1;
    // The table's column count; a file with another is not one this program wrote.
    static constexpr int kSpalten = 4;

    // How a zero is held: in the point columns, in the time columns.
    static const QString kNullPunkt;
    static const QString kNullZeit;
    // The title of a channel's row ("Bus 3").
    static QString kanalTitel(int kanal);

    // The site field holds at most this many characters.
    static constexpr int kStandortLaenge =
        int(GespeicherteWerte::grenze(GespeicherteWerte::Feld::Standortzeichen).groesster);
    // The characters a cell of table column spalte (0 .. 3) holds at most: the digits of its
    // greatest value, 5 for the points, 3 for the times.
    static int zellenBreite(int spalte);
    // Whether a value lies in the range of table column spalte, as the bounds table has it:
    // points 0 .. 65535, time-out 0 or 6 .. 999, overrun 0 .. 999.
    static bool wertImBereich(int spalte, int wert);
    // What the column's cell editor lets through: decimal digits only, no more than its width,
    // a value within its range.
    static bool zelleGueltig(int spalte, const QString& text);

    using TMeldepunkte = std::vector<std::vector<QString>>;

    // A configuration is a few lines of text and a small table; a larger file is none.
    static constexpr qint64 kMaxDateiBytes = qint64(1) << 20;

    explicit TFOEPNVData(TFormOEPNV* dialog);

    void ResetValues();
    void SchreibeDatenInDialog();
    void LeseDatenAusDialog();
    bool DatenImDialogGeaendert() const;

    // False when the file cannot be opened, is no regular file or is larger than
    // kMaxDateiBytes; a file that is not a configuration of this version, or holds a field
    // its editor would not have let through, raises EWrongVersion or EDamagedStream and
    // leaves the record as it was.
    bool LoadDialog(const QString& path);
    // The same on a file's content already in memory.
    void LoadBytes(const QByteArray& bytes);
    // False when the file cannot be written whole; the old file then stays.
    // False with what the system said in `reason` when the file could not be written whole.
    bool SaveDialog(const QString& path, QString* reason = nullptr);

    void LoadData(StreamIn& in) override;
    void SaveData(QIODevice& out) override;

    QString Dateiname;
    QString standort;
    QString betriebsart;
    QString frequenz;
    QString filter;
    TMeldepunkte meldepunkte;

private:
    TFormOEPNV* pDialog;
};
