/*
 * Prints the stored record, one page per copy. The constructor loads the record once; Drucken then
 * draws the page frame, derives print area and scale from the printer and lets SeiteDrucken place
 * the entries in millimetres. Text and Linie turn these into pixels relative to zeichenflaeche,
 * and Grid and CheckBox draw through them. All of this relies on m_P, the two scales and
 * textHeight, which Drucken sets beforehand, so the drawing methods must not run outside it.
 */
#include "functions/PwDErweitertDruck.h"

#include "common/AppGlobals.h"
#include "functions/PwDErweitert.h"
#include "model/Database.h"
#include "printing/PrintTools.h"
#include "text/StringTools.h"
#include "text/TextFields.h"

TDruckenPwDErweitert::TDruckenPwDErweitert(Database* database)
    : m_pDatabase(database)
    , m_pwDErweitertData(std::make_unique<PwDErweitertData>())
{
    if (m_pDatabase)
        m_pDatabase->LoadData(m_pwDErweitertData.get());
}

TDruckenPwDErweitert::~TDruckenPwDErweitert() = default;

bool TDruckenPwDErweitert::DatenVorhanden() const { return m_pwDErweitertData->changed(); }

void TDruckenPwDErweitert::Drucken(IPrinter& printer)
{
    // A count of 0 prints one page and is written back to m_Copies; a negative count prints none.
    if (m_Copies == 0)
        m_Copies = 1;
    m_P = &printer;
    const QString titel = QStringLiteral("Programmwechsel auf Anforderung erweitert / Dunkelschaltung");
    dpmmX = dpmm(printer.pixelsPerInchX());
    dpmmY = dpmm(printer.pixelsPerInchY());
    for (int k = 0; k < m_Copies; ++k) {
        if (k > 0)
            printer.newPage();
        MaskeDrucken(printer, Rechteck1, titel, PRand, PStartX, PStartY);
        zeichenflaeche = QRect(PRand, int(printer.pageHeight() * 0.076), PStartX - PRand, 0);
        CanvasFont font = printer.canvas().font();
        font.bold = false;
        printer.canvas().setFont(font);
        // Row height of the whole layout, in millimetres. It is measured after the switch to the
        // regular weight, since MaskeDrucken may have left another font behind.
        textHeight = float(printer.canvas().textHeight(QStringLiteral("X"))) / dpmmY;
        SeiteDrucken();
        SeitenEnde(printer, 1, 1, DirDaten);
    }
    m_P = nullptr;
}

float TDruckenPwDErweitert::breiteMm(const QString& text) const
{
    return float(m_P->canvas().textWidth(text)) / dpmmX;
}

void TDruckenPwDErweitert::Text(float x, float y, bool fett, const QString& text, float width)
{
    ICanvas& c = m_P->canvas();
    // The weight is set before breiteMm measures: bold text can be wider, and centring or right
    // alignment would otherwise be off.
    CanvasFont font = c.font();
    font.bold = fett;
    c.setFont(font);
    float links = x;
    // For a text 8 mm wide at x = 5, width 20 gives 5 + 12 / 2 = 11, width 0 leaves 5, and width
    // -20 gives 5 + 20 - 8 = 17, so that the text ends at 25.
    if (width > 0)
        links = x + (width - breiteMm(text)) / 2;
    else if (width < 0)
        links = x - width - breiteMm(text);
    c.textOut(int(zeichenflaeche.left() + links * dpmmX), int(zeichenflaeche.top() + y * dpmmY), text);
}

void TDruckenPwDErweitert::Linie(float x1, float y1, float x2, float y2)
{
    ICanvas& c = m_P->canvas();
    c.moveTo(int(zeichenflaeche.left() + x1 * dpmmX), int(zeichenflaeche.top() + y1 * dpmmY));
    c.lineTo(int(zeichenflaeche.left() + x2 * dpmmX), int(zeichenflaeche.top() + y2 * dpmmY));
}

void TDruckenPwDErweitert::CheckBox(float x, float y, bool value, float width)
{
    if (value && aktiv())
        Text(x, y, false, QStringLiteral("X"), width);
}

float TDruckenPwDErweitert::Grid(float startX, float startY, const QString& titel, IntBoolVector& daten)
{
    const float th = textHeight;
    // The columns are as wide as these sample texts in the current font. Text leaves its weight on
    // the canvas, so the caller must arrive with the regular one; otherwise the two grids of the
    // page would differ in width.
    const float tw = breiteMm(QStringLiteral(" Kanal 8 "));
    const float tz = breiteMm(QStringLiteral(" 24 "));
    const float breite = tw + 24 * tz;
    Text(startX, startY - th - 1.0f, true, titel, breite);
    for (int j = 1; j <= 24; ++j)
        Text(startX + tw + float(j - 1) * tz, startY, false, QString::number(j), tz);
    for (int i = 1; i <= 8; ++i) {
        const float y = startY + float(i) * th;
        Text(startX, y, false, QStringLiteral("Kanal ") + QString::number(i), tw);
        BoolVector& zeile = daten[i - 1];
        for (int j = 1; j <= 24; ++j)
            CheckBox(startX + tw + float(j - 1) * tz, y, zeile[j - 1], tz);
    }
    // Nine rows, the header and 8 channels, need ten horizontal lines. Of the vertical ones below,
    // l = 0 closes the channel column and l = 24 is the right edge at startX + breite.
    for (int k = 0; k <= 9; ++k)
        Linie(startX, startY + float(k) * th, startX + breite, startY + float(k) * th);
    Linie(startX, startY, startX, startY + 9 * th);
    for (int l = 0; l <= 24; ++l) {
        const float x = startX + tw + float(l) * tz;
        Linie(x, startY, x, startY + 9 * th);
    }
    return breite;
}

QString TDruckenPwDErweitert::sekunden(int wert, bool gilt) const
{
    return IntToS3_0(gilt ? wert : 0);
}

void TDruckenPwDErweitert::SeiteDrucken()
{
    PwDErweitertData& d = *m_pwDErweitertData;
    const float th = textHeight;
    // Indexes above 100 are programs as base position. With index 5, for example, aktiv() is true
    // and the crosses print, but the release seconds are formatted as 0.
    const bool programm = d.GrundstellungCBIndex > 100;

    const float startGridX = 5.0f;
    const float G = Grid(startGridX, 7.5f, QStringLiteral("Aktivierung durch Meldereingang:"), d.FunktionAktivieren);
    const float X = startGridX + G;
    // The four columns right of the grid share what is left of the print area: at 180 mm in total
    // and X = 100, C is 20 and the priority column is centred between 160 and 180.
    const float C = (float(zeichenflaeche.width()) / dpmmX - X) / 4.0f;

    Text(X, 7.5f - th - 1.0f, true, QStringLiteral("Freigabe"), 2 * C);
    Text(X, 7.5f, true, QStringLiteral("Kanal in Sekunde"), C);
    Text(X + C, 7.5f, true, QStringLiteral("Programm in Sekunde"), C);
    Text(X + 2 * C, 7.5f, true, QStringLiteral("Wechsel nach"), C);
    Text(X + 3 * C, 7.5f, true, QStringLiteral("Vorrang"), C);
    for (int i = 1; i <= 8; ++i) {
        const float y = 7.5f + float(i) * th;
        Text(X, y, false, sekunden(d.FreigabeKanalInSekunde[i - 1], programm), C);
        Text(X + C, y, false, sekunden(d.FreigabeProgrammInSekunde[i - 1], programm), C);
        Text(X + 2 * C, y, false,
             TFormPwDErweitert::GetNormierterIndexKanalWechsel(aktiv() ? d.KanalWechselnNach[i - 1] : 0), C);
        CheckBox(X + 3 * C, y, d.VorrangKanal[i - 1], C);
    }

    const float s = G / 6.0f;
    const float zeilenabstand = 1.2f;
    const float wertX = 5.0f + 2 * s + 5.0f;
    const float rechtsX = 5.0f + 4 * s;
    const float kreuzEnde = -(5.0f + 6 * s);
    float textStartY = 7.5f + 9.5f * th;
    // textStartY is captured by reference, so the new assignment after the second grid moves these
    // rows to the lower block. With th = 3 the upper block starts at 7.5 + 28.5 = 36, and row 2
    // lies at 36 + 1.2 * 2 * 3 = 43.2.
    auto zeile = [&](int r) { return textStartY + zeilenabstand * float(r) * th; };
    const QString minZeit = StringTools::substString(QStringLiteral("{1} Sekunden"), QStringLiteral("{1}"),
                                                     sekunden(d.GrundstellungMinZeit, aktiv()));
    Text(5.0f, zeile(0), false, QStringLiteral("Grundstellung:"), 0);
    Text(wertX, zeile(0), false, TFormPwDErweitert::GetNormierterIndexGrundstellung(d.GrundstellungCBIndex), 0);
    Text(5.0f, zeile(1), false, QStringLiteral("Min Zeit Grundstellung:"), 0);
    Text(wertX, zeile(1), false, minZeit, 0);
    Text(5.0f, zeile(2), false, QStringLiteral("Weiter mit:"), 0);
    Text(wertX, zeile(2), false, TFormPwDErweitert::GetWeiterMitText(aktiv() ? d.VorrangWeiterMit : 0), 0);
    Text(5.0f, zeile(3), false, QStringLiteral("Meldervorspeicherung vorsetzen:"), 0);
    CheckBox(wertX, zeile(3), d.AktivierenMeldevorspeicherung, 0);
    Text(5.0f, zeile(4), false, QStringLiteral("Meldervorspeicherung löschen:"), 0);
    CheckBox(wertX, zeile(4), d.AktivierenVorgespeicherteGruppeLoeschen, 0);
    // The labels hold umlauts in narrow strings, hence fromUtf8 in the loop, whose bound of 5 has
    // to follow the length of this table.
    const struct {
        const char* text;
        bool wert;
    } rechts[] = {{"Vorrangsperre:", d.Vorrangsperre},
                  {"Vorrang Kontaktsteuerung:", d.AktivierenVorrangKontaktsteuerung},
                  {"Allrot / Vorrang auslösen:", d.AktivierenAllrotVorrang},
                  {"Vorzeitige Abmeldung:", d.VorzeitigeAbmeldung},
                  {"Zwangsauslösung:", d.Zwangsausloesung}};
    for (int r = 0; r < 5; ++r) {
        Text(rechtsX, zeile(r), false, QString::fromUtf8(rechts[r].text), 0);
        CheckBox(5.0f + 5 * s, zeile(r), rechts[r].wert, kreuzEnde);
    }

    // The returned width is not needed: this grid is measured in the same regular weight as the
    // first, so X and C also fit the log-off columns beside it.
    Grid(5.0f, 70.0f, QStringLiteral("Funktion beenden durch Meldereingang:"), d.FunktionDeaktivieren);
    textStartY = 70.0f + 9.5f * th;
    Text(5.0f, zeile(0), false, QStringLiteral("Meldervorspeicherung vorsetzen:"), 0);
    CheckBox(wertX, zeile(0), d.DeaktivierenMeldevorspeicherung, 0);
    Text(5.0f, zeile(1), false, QStringLiteral("Meldervorspeicherung löschen:"), 0);
    CheckBox(wertX, zeile(1), d.DeaktivierenVorgespeicherteGruppeLoeschen, 0);
    Text(5.0f, zeile(2), false, QStringLiteral("Rücksprung über Grundstellung:"), 0);
    CheckBox(wertX, zeile(2), d.DeaktivierenRuecksprungUeberGrundstellung, 0);

    Text(X, 70.0f - th - 1.0f, true, QStringLiteral("Abmeldung"), 2 * C);
    Text(X, 70.0f, true, QStringLiteral("nach Sekunden"), C);
    Text(X + C, 70.0f, true, QStringLiteral("in Umlaufsekunde"), C);
    // The second column holds two texts: the program name starts at X + C, and the width of -C
    // makes the seconds end at X + 2 * C.
    for (int i = 1; i <= 8; ++i) {
        const float y = 70.0f + float(i) * th;
        Text(X, y, false, sekunden(d.KanalAbmeldenInSekunde[i - 1], aktiv()), C);
        Text(X + C, y, false, QStringLiteral("Programm ") + QString::number(i), 0);
        Text(X + C, y, false, sekunden(d.AbmeldungProgrammInSekunde[i - 1], aktiv()), -C);
    }
}
