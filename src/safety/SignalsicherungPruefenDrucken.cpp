/*
 * Prints the lines of a test protocol in two columns, check and finding, on pages that each repeat
 * the frame and the info block. Drucken limits the range, works out the page count and walks the
 * lines; neueSeite closes the page before, draws the next and resets the writing position. Both
 * share Seite, Zeile, PStartY and the column positions, so a line may be written only after
 * neueSeite has run for that copy.
 */
#include "SignalsicherungPruefenDrucken.h"

#include "ESignalsicherungPruefenAuswerten.h"

#include "common/AppGlobals.h"
#include "model/AuswertungData.h"
#include "platform/DayCount.h"
#include "printing/InfoBlock.h"
#include "printing/PrintTools.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

SignalsicherungPruefenDrucken::SignalsicherungPruefenDrucken(TFormESignalsicherungPruefenAuswerten* form)
    : SignalsicherungPruefenDrucken(form, 0, -1)
{
}

SignalsicherungPruefenDrucken::SignalsicherungPruefenDrucken(TFormESignalsicherungPruefenAuswerten* form, int32_t von,
                                                             int32_t bis)
    : m_pForm(form), m_von(von), m_bis(bis)
{
}

// The count drives the copy loop in Drucken, so 0 or less prints nothing.
void SignalsicherungPruefenDrucken::SetKopieen(bool Sortiert, int Anzahl)
{
    Kopieen = Anzahl;
    Collate = Sortiert;
}

QString SignalsicherungPruefenDrucken::getAnlageTyp(int32_t typ, bool simu)
{
    // Types other than 3, 4, 5 and 7 keep this text.
    int id = 13416;
    switch (typ) {
    case 3: id = 13414; break;
    case 4: id = 13412; break;
    case 5: id = 13413; break;
    case 7: id = 13415; break;
    default: break;
    }
    const QString text = LoadStr(id);
    return simu ? StringTools::substResourceString(13417, QStringLiteral("{1}"), text) : text;
}

// Pairs legends and values by position in three arrays of eleven, so a new entry needs a place in
// each. The second location line has no legend because it continues the first.
DruckDaten SignalsicherungPruefenDrucken::druckDaten(const AuswertungDataVector& d)
{
    const QDateTime zeit = DayCount::toDateTime(d.Zeit);
    const QLocale locale;
    const struct {
        int legende; // 0: none
        QString wert;
    } paare[11] = {
        {13401, d.Standort1},
        {0, d.Standort2},
        {13402, d.Auftraggeber},
        {13403, getAnlageTyp(d.Anlagentyp, d.IstSimu)},
        {13404, d.VersionSteuerung},
        {13405, d.VersionSignalsicherung},
        {13406, d.Programmname},
        {13407, d.AnzahlGruppen},
        {13408, d.AktuellerBenutzer},
        {13409, d.Protokollnummer},
        {13410, locale.toString(zeit.date(), QLocale::ShortFormat) + u' ' +
                    locale.toString(zeit.time(), QStringLiteral("HH:mm:ss"))},
    };
    DruckDaten info;
    QString* legenden[11] = {&info.Legende1, &info.Legende2, &info.Legende3, &info.Legende4,
                             &info.Legende5, &info.Legende6, &info.Legende7, &info.Legende8,
                             &info.Legende9, &info.Legende10, &info.Legende11};
    QString* werte[11] = {&info.Value1, &info.Value2, &info.Value3, &info.Value4, &info.Value5, &info.Value6,
                          &info.Value7, &info.Value8, &info.Value9, &info.Value10, &info.Value11};
    for (int i = 0; i < 11; ++i) {
        if (paare[i].legende)
            *legenden[i] = LoadStr(paare[i].legende);
        *werte[i] = paare[i].wert;
    }
    // The column follows the language file, so a translation can move it.
    bool ok = false;
    // Read with German rules, where the comma is the decimal sign, whatever the system's locale. A
    // text that is no number leaves the preset position.
    const double position = QLocale(QLocale::German).toDouble(LoadStr(13411), &ok);
    if (ok)
        info.PositionVariablenQuerformat = float(position);
    return info;
}

void SignalsicherungPruefenDrucken::Drucken(IPrinter& P)
{
    if (m_pForm)
        Drucken(P, m_pForm->getData());
}

QString SignalsicherungPruefenDrucken::dokumentName() const
{
    if (!m_pForm)
        return {};
    const AuswertungDataVector& d = m_pForm->getData();
    if (!d.DateiName.isEmpty())
        return QFileInfo(d.DateiName).completeBaseName();
    // Trimming removes the joining blank when either part is empty.
    return (d.Programmname + u' ' + d.Protokollnummer).trimmed();
}

void SignalsicherungPruefenDrucken::neueSeite(IPrinter& P, const DruckDaten& info, int seiten, const QString& datei)
{
    // The footer belongs to the page just filled, so it is drawn before the page change and before
    // Seite is raised. The first page of a copy has none to close.
    if (Seite > 0) {
        SeitenEnde(P, Seite, seiten, datei);
        P.newPage();
    }
    const int B = P.pageWidth();
    const int H = P.pageHeight();
    MaskeOhneInfoBlockDrucken(P, Rechteck1, LoadStr(13400), PRand, PStartX, PStartY);
    InfoBlockLinien(P, PRand, frac(H, 0.651));
    InfoBlockText(P, PRand, frac(H, 0.651), info);
    P.canvas().setBold(false);
    // Moved to the text column only now, because the frame and info block calls above work with
    // the earlier margin.
    PRand = frac(B, 0.088);
    PMitte = frac(B, 0.6);
    PStartY = frac(H, 0.1);
    Zeile = 1;
    ++Seite;
}

void SignalsicherungPruefenDrucken::Drucken(IPrinter& P, const AuswertungDataVector& daten)
{
    const int32_t anzahl = int32_t(daten.size());
    if (anzahl == 0)
        return;
    const int32_t von = std::max<int32_t>(m_von, 0);
    // For ten lines, both -1 and 20 end at index 9.
    const int32_t bis = m_bis < 0 ? anzahl - 1 : std::min(m_bis, anzahl - 1);
    if (von > bis)
        return;
    const DruckDaten info = druckDaten(daten);
    const int H = P.pageHeight();
    const int zeilenAbstand = frac(H, 0.02);
    ICanvas& canvas = P.canvas();
    const QColor farbe = canvas.font().colour;
    // A range of a protocol not found whole is printed with the mark that says so.
    const bool marke = daten.MarkeAmEnde && bis < anzahl - 1;
    const int zeilen = bis - von + 1 + (marke ? 1 : 0);
    // Rounds up: 26 lines need one page, 27 need two.
    const int seiten = (zeilen + ZeilenProSeite - 1) / ZeilenProSeite;

    for (int kopie = 0; kopie < Kopieen; ++kopie) {
        Seite = 0;
        for (int32_t k = 0; k < zeilen; ++k) {
            // The extra step past the range fetches the protocol's last line, its mark: with 100
            // lines and a range of 0 to 49, step 50 prints index 99.
            const int32_t i = von + k <= bis ? von + k : anzahl - 1;
            if (Seite == 0 || Zeile > ZeilenProSeite)
                neueSeite(P, info, seiten, daten.DateiName);
            const AuswertungData& d = daten[size_t(i)];
            canvas.textOut(PRand, PStartY, d.Pruefung);
            CanvasFont f = canvas.font();
            if (d.SchriftRot) {
                f.colour = Qt::red;
                canvas.setFont(f);
            }
            canvas.textOut(PMitte, PStartY, d.Meldung);
            // Restored after every line, so the next check text is not printed red.
            f.colour = farbe;
            canvas.setFont(f);
            PStartY += zeilenAbstand;
            ++Zeile;
        }
        // neueSeite closes only pages that are followed by another, so the last one of a copy gets
        // its footer here.
        SeitenEnde(P, Seite, seiten, daten.DateiName);
        // Seite starts again at 0 for the next copy, where neueSeite makes no page change, so it
        // has to happen here.
        if (kopie + 1 < Kopieen)
            P.newPage();
    }
}
