/*
 * Moves the receiver's configuration between three places: the dialog's controls, a record of
 * strings, and the bytes of a file. A load runs from the bytes through LoadData, which checks the
 * content, into the record and from there into the controls; a save starts at the controls,
 * refreshes the record and then writes it out. The record is also the yardstick for unsaved
 * changes, since DatenImDialogGeaendert compares the controls with it. The dialog must have its
 * controls and key texts ready before the record is constructed, because construction already
 * fills the controls.
 */
#include "online/OEPNVData.h"

#include "link/OEPNVBefehle.h"
#include "model/OEPNVFrequenzDatei.h"
#include "online/OEPNV.h"
#include "platform/WholeFile.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>

namespace {

// A table row per bus channel the receiver can report.
constexpr int kMaxZeilen = TOEPNVBefehle::kMaxKanal + 1;
// The least a stored text takes: its count.
constexpr qint64 kTextMin = 4;

// The file's texts go into the dialog and, from there, into the receiver's command lines.
bool ohneSteuerzeichen(const QString& text)
{
    // Refuses the C0 range, DEL and the C1 range, so a tab or line feed fails while a letter such
    // as U+00E4 passes. An empty text passes as well.
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || (u >= 0x7F && u <= 0x9F);
    });
}

bool standortGueltig(const QString& text)
{
    return text.size() <= TFOEPNVData::kStandortLaenge && ohneSteuerzeichen(text);
}

// What the frequency list can hold and so a configuration can have saved: nothing, the
// placeholder of an emptied list, or a frequency.
bool frequenzGueltig(const QString& text)
{
    return text.isEmpty() || text == OEPNVFrequenzen::kPlatzhalter || OEPNVFrequenzen::istFrequenz(text);
}

void waehle(QComboBox* list, const QString& text)
{
    // findText gives -1 for a text the list lacks, and that index clears the selection instead of
    // leaving the earlier one standing.
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

const QString TFOEPNVData::kNullPunkt = QStringLiteral("00000");
const QString TFOEPNVData::kNullZeit = QStringLiteral("000");

QString TFOEPNVData::kanalTitel(int kanal)
{
    return StringTools::substResourceString(11031, QStringLiteral("{1}"), QString::number(kanal));
}

namespace {

using GespeicherteWerte::Feld;

// The field of each table column: registration point, time-out, deregistration point, overrun.
constexpr Feld kSpaltenFelder[TFOEPNVData::kSpalten] = {Feld::Meldepunkt, Feld::Meldezeit, Feld::Meldepunkt,
                                                        Feld::Nachlaufzeit};

} // namespace

int TFOEPNVData::zellenBreite(int spalte)
{
    // A column outside 0 to 3 has width 0, so zelleGueltig refuses whatever text is offered for
    // it.
    return spalte >= 0 && spalte < kSpalten ? GespeicherteWerte::ziffern(kSpaltenFelder[spalte]) : 0;
}

bool TFOEPNVData::wertImBereich(int spalte, int wert)
{
    return spalte >= 0 && spalte < kSpalten && GespeicherteWerte::imRahmen(kSpaltenFelder[spalte], wert);
}

bool TFOEPNVData::zelleGueltig(int spalte, const QString& text)
{
    // The length is checked first, which keeps toInt below from overflowing: at most five digits
    // reach it. "65536" fits the width of a point column and is turned down by the range alone.
    if (text.isEmpty() || text.size() > zellenBreite(spalte))
        return false;
    // toInt alone would also take a sign or surrounding blanks, as in "+12", so the characters are
    // checked one by one.
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return false;
    return wertImBereich(spalte, text.toInt());
}

TFOEPNVData::TFOEPNVData(TFormOEPNV* dialog) : pDialog(dialog) { ResetValues(); }

void TFOEPNVData::ResetValues()
{
    Dateiname.clear();
    standort.clear();
    betriebsart = pDialog->GetText(QStringLiteral("vtr"));
    // The default frequency is the first entry of the list; with an empty list it is the empty
    // text, which selects nothing.
    frequenz = pDialog->CBEmpfangsfrequenz->count() > 0 ? pDialog->CBEmpfangsfrequenz->itemText(0) : QString();
    filter = pDialog->GetText(QStringLiteral("0916"));
    // Row 0 and column 0 of the grid carry titles, so a grid of 6 rows and 5 columns gives 5
    // channels with 4 values. At least kSpalten columns are made, because the loop below writes to
    // indices 0 to 3 even when the grid has fewer.
    const int zeilen = std::max(pDialog->GridMeldepunkte->rowCount() - 1, 0);
    const int spalten = std::max(pDialog->GridMeldepunkte->columnCount() - 1, kSpalten);
    meldepunkte.assign(size_t(zeilen), std::vector<QString>(size_t(spalten)));
    for (auto& zeile : meldepunkte) {
        zeile[0] = kNullPunkt;
        zeile[1] = kNullZeit;
        zeile[2] = kNullPunkt;
        zeile[3] = kNullZeit;
    }
    SchreibeDatenInDialog();
}

void TFOEPNVData::SchreibeDatenInDialog()
{
    TFormOEPNV& d = *pDialog;
    d.EditStandort->setText(standort);
    waehle(d.CBBetriebsart, betriebsart);
    // An empty frequency is no entry: a configuration without one selects nothing rather
    // than putting an empty line into the list.
    if (frequenz.isEmpty()) {
        d.CBEmpfangsfrequenz->setCurrentIndex(-1);
    } else if (d.CBEmpfangsfrequenz->findText(frequenz, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        // A configuration can name a frequency the list does not hold. It is added so that it can
        // be selected, and the flag marks the list as changed.
        d.addFrequenz(frequenz);
        d.frequenzFileNameModified = true;
    }
    // Looked up by its text after a possible insertion, because an entry put in its sorted place
    // shifts the indices behind it.
    if (!frequenz.isEmpty())
        waehle(d.CBEmpfangsfrequenz, frequenz);
    waehle(d.CBTelegrammfilter, filter);
    const int R = int(meldepunkte.size());
    const int C = R > 0 ? int(meldepunkte[0].size()) : kSpalten;
    // The grid takes its size from the record, so a file with fewer channels shrinks it. setCell
    // takes the column before the row, the record the row before the column: meldepunkte[2][0]
    // goes to column 1, row 3.
    d.GridMeldepunkte->setRowCount(R + 1);
    d.GridMeldepunkte->setColumnCount(C + 1);
    for (int i = 0; i < R; ++i) {
        d.setCell(0, i + 1, kanalTitel(i));
        for (int j = 0; j < C; ++j)
            d.setCell(j + 1, i + 1, meldepunkte[size_t(i)][size_t(j)]);
    }
}

// Makes the controls' present content the new record. Edits taken over here no longer count as
// changes in DatenImDialogGeaendert, so a caller who wants to know about them must ask before.
void TFOEPNVData::LeseDatenAusDialog()
{
    const TFormOEPNV& d = *pDialog;
    standort = d.EditStandort->text();
    betriebsart = d.CBBetriebsart->currentText();
    frequenz = d.CBEmpfangsfrequenz->currentText();
    filter = d.CBTelegrammfilter->currentText();
    const int R = std::max(d.GridMeldepunkte->rowCount() - 1, 0);
    const int C = std::max(d.GridMeldepunkte->columnCount() - 1, 0);
    meldepunkte.assign(size_t(R), std::vector<QString>(size_t(C)));
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j)
            meldepunkte[size_t(i)][size_t(j)] = d.cell(j + 1, i + 1);
}

bool TFOEPNVData::DatenImDialogGeaendert() const
{
    const TFormOEPNV& d = *pDialog;
    if (d.EditStandort->text() != standort || d.CBBetriebsart->currentText() != betriebsart ||
        d.CBEmpfangsfrequenz->currentText() != frequenz || d.CBTelegrammfilter->currentText() != filter)
        return true;
    // The sizes are compared before the cells, so the loops below visit positions both sides have.
    // Without rows there is no meldepunkte[0] to take the column count from, hence the early
    // return.
    const int R = int(meldepunkte.size());
    if (d.GridMeldepunkte->rowCount() - 1 != R)
        return true;
    if (R == 0)
        return false;
    const int C = int(meldepunkte[0].size());
    if (d.GridMeldepunkte->columnCount() - 1 != C)
        return true;
    // Cells are compared as text: "5" against "005" counts as a change although the number is the
    // same.
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j)
            if (d.cell(j + 1, i + 1) != meldepunkte[size_t(i)][size_t(j)])
                return true;
    return false;
}

bool TFOEPNVData::LoadDialog(const QString& path)
{
    Dateiname = path;
    QByteArray bytes;
    if (!WholeFile::read(path, kMaxDateiBytes, bytes))
        return false;
    // What LoadData throws for bad content passes through to the caller, which has to handle it
    // beside the false return.
    LoadBytes(bytes);
    return true;
}

void TFOEPNVData::LoadBytes(const QByteArray& bytes)
{
    StreamIn in(bytes);
    LoadData(in);
}

bool TFOEPNVData::SaveDialog(const QString& path, QString* reason)
{
    Dateiname = path;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The content is put together in memory first, so an exception while serialising comes before
    // the file is touched.
    SaveData(buffer);
    return WholeFile::save(path, bytes, reason);
}

void TFOEPNVData::LoadData(StreamIn& in)
{
    LoadVersionExact(in, version, "TFOEPNVData");
    // Everything is read before anything is taken over: a damaged file leaves the record
    // and the dialog as they were.
    QString neuStandort, modus, neuFrequenz, filterKey;
    // The order of these reads is the file format and must match SaveData: site, mode key,
    // frequency, filter key, row count, column count, then the cells row by row.
    Load(in, &neuStandort);
    Load(in, &modus);
    Load(in, &neuFrequenz);
    Load(in, &filterKey);
    int R = 0;
    int C = 0;
    Load(in, &R);
    Load(in, &C);
    // R and C come from the file and size the table below, so they are limited before memory is
    // taken for it.
    if (in.cut() || R < 1 || R > kMaxZeilen || C != kSpalten)
        throw EDamagedStream();
    checkCount(in, qint64(R) * C, kTextMin);
    TMeldepunkte tabelle{size_t(R), std::vector<QString>(size_t(C))};
    for (auto& zeile : tabelle)
        for (QString& zelle : zeile)
            Load(in, &zelle);
    // The cell loop does not look at the stream's state, so a file that ends inside the table is
    // caught here, before its cells are judged.
    if (in.cut())
        throw EDamagedStream();
    // A field no editor of the dialog would have let through is not a configuration this
    // program wrote: a cell holding a line end would become a second command.
    const bool felderGueltig = standortGueltig(neuStandort) && ohneSteuerzeichen(modus) && ohneSteuerzeichen(filterKey)
                               && frequenzGueltig(neuFrequenz);
    if (!felderGueltig)
        throw EDamagedStream();
    for (const auto& zeile : tabelle)
        for (int j = 0; j < C; ++j)
            if (!zelleGueltig(j, zeile[size_t(j)]))
                throw EDamagedStream();
    standort = neuStandort;
    // The file holds keys, the record the texts as shown, so that it can be compared with the
    // controls directly.
    betriebsart = pDialog->GetText(modus);
    frequenz = neuFrequenz;
    filter = pDialog->GetText(filterKey);
    meldepunkte = std::move(tabelle);
    SchreibeDatenInDialog();
}

void TFOEPNVData::SaveData(QIODevice& out)
{
    // Saves what the controls show, not what the record held before.
    LeseDatenAusDialog();
    const int v = version;
    Save(out, &v);
    Save(out, &standort);
    const QString modus = pDialog->GetKey(betriebsart);
    Save(out, &modus);
    Save(out, &frequenz);
    const QString filterKey = pDialog->GetKey(filter);
    Save(out, &filterKey);
    const int R = int(meldepunkte.size());
    const int C = R > 0 ? int(meldepunkte[0].size()) : 0;
    Save(out, &R);
    Save(out, &C);
    for (const auto& zeile : meldepunkte)
        for (const QString& zelle : zeile)
            Save(out, &zelle);
}
