// The printout of the calculation rows: a framed landscape page with title, two-level
// column header, 25 table lines, the information block and the page foot.

#include "intergreen/Rechnen.h"

#include "common/AppGlobals.h"
#include "text/SpeedText.h"
#include "model/DataSetHost.h"
#include "model/GroupMasterData.h"
#include "model/IntergreenCalculation.h"
#include "printing/InfoBlock.h"
#include "printing/PrintTools.h"
#include "printing/Printer.h"
#include "text/TextFields.h"
#include "text/Texts.h"

namespace IC = IntergreenCalculation;

namespace {

// Relative column widths that add up to 39. MaskeDrucken scales them to the space between the
// margins, so one unit is (1 - 2 * 0.071) / 39, about 2.2 % of the page width.
constexpr double spaltenbreite[16] = {1.0, 3.0, 3.0, 3.0, 3.0, 2.5, 2.0, 2.0, 4.0, 2.0, 2.0, 4.0, 2.0, 1.5, 2.0, 2.0};
constexpr double kRand = 0.071;
// Text numbers of the two heading lines of each column, upper line first.
constexpr int kKopf[16][2] = {
    {6301, 6343}, {6303, 6304}, {6370, 6375}, {6305, 6304}, {6370, 6374}, {6336, 6308}, {6337, 6308}, {6338, 6308},
    {6339, 6344}, {6316, 6323}, {6340, 6308}, {6341, 6344}, {6316, 6323}, {6342, 6323}, {6345, 6346}, {6328, 6329},
};
// Separators after columns 0 to 14: wide after the last column of each caption group.
int trennerBreite(int col) { return col == 4 || col == 9 || col == 12 || col == 13 ? 2 : 1; }

void schrift(IPrinter& P, int size, bool bold)
{
    P.canvas().setFont(CanvasFont{QStringLiteral("Times New Roman"), size, bold, Qt::black});
}

} // namespace

// Drucken works from the rows and the page count stored here, so this has to run first; while
// Seiten is 0, Drucken prints nothing.
void TFormRechnen::DruckVorbereiten()
{
    m_DruckMap.LoadAllData(hostDatabase());
    Seiten = IC::Seiten(m_DruckMap.getCount());
}

void TFormRechnen::SetKopieen(bool C, int Z)
{
    Collate = C;
    // Zero copies count as one; otherwise the copy loops in Drucken would not run at all.
    Kopieen = Z == 0 ? 1 : Z;
}

void TFormRechnen::WertP(IPrinter& P, float X, int NKomma, int posXR)
{
    // QString::asprintf writes a decimal point whatever the locale, hence the replacement: 12.5
    // with two decimals becomes "12,50". The text ends at posXR.
    const QString text = QString::asprintf("%.*f", NKomma, double(X)).replace(u'.', u',');
    ICanvas& canvas = P.canvas();
    canvas.textOut(posXR - canvas.textWidth(text), PStartY + int(P.pageHeight() * 0.003), text);
}

void TFormRechnen::TextZentriertP(IPrinter& P, const QString& t, int xL, int xR)
{
    ICanvas& canvas = P.canvas();
    const int breite = canvas.textWidth(t);
    int x = xL;
    // A text too wide for its column starts at the left edge and runs out to the right, so it does
    // not cover the column before it.
    if (breite < xR - xL)
        x = xL + (xR - xL - breite) / 2;
    canvas.textOut(x, PStartY + int(P.pageHeight() * 0.003), t);
}

void TFormRechnen::MaskeDrucken(IPrinter& P)
{
    const int PW = P.pageWidth();
    const int PH = P.pageHeight();
    const auto px = [PW](double f) { return int(PW * f); };
    const auto py = [PH](double f) { return int(PH * f); };
    double cum[16];
    double summe = 0;
    for (int k = 0; k < 16; ++k)
        cum[k] = summe += spaltenbreite[k];
    const double f = (1.0 - 2 * kRand) / cum[15];
    PRand = px(kRand);
    LRand = PRand;
    RRand = PW - PRand;
    // TA is the left edge for headings, WE the right edge for numbers and ST the separator line,
    // all in page units. PZeile and Trenner read them, so the mask has to be drawn before any row.
    for (int k = 0; k < 16; ++k) {
        const double vorher = k == 0 ? 0 : cum[k - 1];
        TA[k] = px(kRand + vorher * f + 0.006);
        WE[k] = px(kRand + cum[k] * f - 0.006);
        ST[k] = px(kRand + cum[k] * f);
    }
    // The last column keeps more room on its right, because PZeile puts the mark for getTzwM()
    // behind the number, starting at WE[15].
    WE[15] = px(kRand + cum[15] * f - 0.018);
    // Truncation can put the computed edge one unit beside the frame: with a page width of 1010 it
    // gives 938, while RRand is 1010 - 71 = 939.
    ST[15] = RRand;
    Rechteck1 = QRect(0, 0, PW, PH);

    ICanvas& canvas = P.canvas();
    P.setTitle(LoadStr(6368));
    schrift(P, 20, true);
    canvas.setBrushColour(Qt::white);
    canvas.setBrushSolid(true);
    canvas.fillRect(Rechteck1);
    const QString titel = LoadStr(6330);
    canvas.textOut(PW / 2 - canvas.textWidth(titel) / 2, py(0.047), titel);
    InfoBlock(P, PRand, py(0.645));
    StrichS(P, py(0.046), py(0.731), 2, PRand);
    StrichS(P, py(0.046), py(0.731), 2, PW - PRand);
    StrichW(P, PRand, PW - PRand, 2, py(0.046));
    StrichW(P, PRand, PW - PRand, 2, py(0.088));
    schrift(P, 10, true);
    // TextZentriertP takes its height from PStartY and adds 0.003 of the page height, which is
    // taken off here beforehand.
    PStartY = int(PH * 0.091 + PH * (-0.003));
    TextZentriertP(P, LoadStr(6331), LRand, ST[4]);
    TextZentriertP(P, LoadStr(6332), ST[4], ST[9]);
    TextZentriertP(P, LoadStr(6333), ST[9], ST[12]);
    TextZentriertP(P, LoadStr(6334), ST[12], ST[13]);
    TextZentriertP(P, LoadStr(6335), ST[13], RRand);
    StrichW(P, PRand, PW - PRand, 2, py(0.112));
    schrift(P, 8, false);
    for (int k = 0; k < 16; ++k) {
        canvas.textOut(TA[k], py(0.115), LoadStr(kKopf[k][0]));
        canvas.textOut(TA[k], py(0.129), LoadStr(kKopf[k][1]));
    }
    StrichW(P, PRand, PW - PRand, 2, py(0.146));
    // The lines that divide the caption groups start above the captions; the others start below
    // them, so that no line cuts through a caption. The columns here are the wide ones of
    // trennerBreite.
    for (int k : {4, 9, 12, 13})
        StrichS(P, py(0.088), py(0.146), 2, ST[k]);
    for (int k : {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 14})
        StrichS(P, py(0.112), py(0.146), 1, ST[k]);
}

void TFormRechnen::Trenner(IPrinter& P, int Z)
{
    // The row height is cut to a whole number before it is multiplied by Z. PZeile and PZeileLeer
    // do the same, which keeps separators and text in step down the page.
    const int Za = int(P.pageHeight() * 0.02);
    const int top = int(P.pageHeight() * 0.146 + Z * Za);
    for (int k = 0; k < 15; ++k)
        StrichS(P, top, top + Za, trennerBreite(k), ST[k]);
}

void TFormRechnen::PZeile(IPrinter& P, int Z)
{
    const int PH = P.pageHeight();
    const int Za = int(PH * 0.02);
    PStartY = int(PH * 0.146 + Z * Za);
    // PIZ has to be a valid row index here; SeiteDrucken sees to that before the call.
    const ERechnenZwischenzeitWegData& p = *m_DruckMap.getERechnenZwischenzeitWegData(PIZ);
    const int von = p.getVon();
    const int nach = p.getNach();
    const auto links = [this](int k) { return k == 0 ? LRand : ST[k - 1]; };
    const auto mitte = [&](int k, const QString& t) { TextZentriertP(P, t, links(k), ST[k]); };
    WertP(P, float(PIZ + 1), 0, WE[0]);
    mitte(1, GetGrpBez(von));
    mitte(2, p.m_SpurkennungR);
    mitte(3, GetGrpBez(nach));
    mitte(4, p.m_SpurkennungE);
    WertP(P, p.m_UWeg, 2, WE[5]);
    WertP(P, p.getFLOrDefault(), 0, WE[6]);
    WertP(P, p.getRWeg(), 2, WE[7]);
    // The speed format follows the master data of group von here and of group nach in column 11.
    mitte(8, SpeedText::GetV(p.getRvOrDefault(), SigGrpStamm[von].KFBP != 1));
    WertP(P, p.getRZeit(), 3, WE[9]);
    WertP(P, p.getEWeg(), 2, WE[10]);
    mitte(11, SpeedText::GetV(p.getEvOrDefault(), SigGrpStamm[nach].KFBP != 1));
    WertP(P, p.getEZeit(), 3, WE[12]);
    WertP(P, p.getTueOrDefault(), 0, WE[13]);
    WertP(P, p.getTzr(), 3, WE[14]);
    // Only the row marked by getIsMAxTzRow() carries the chosen intergreen; in the other rows the
    // column stays blank.
    if (p.getIsMAxTzRow()) {
        WertP(P, p.getTzw(), 0, WE[15]);
        if (p.getTzwM())
            P.canvas().textOut(WE[15], PStartY + int(PH * 0.003), LoadStr(6367));
    }
    Trenner(P, Z);
    PStartY = int(PStartY + PH * 0.02);
    // The look-ahead goes by row index, not by page, so a group that continues on the next page
    // gets no closing line at the page end. After the last row the result is null and the line is
    // drawn.
    const ERechnenZwischenzeitWegData* naechste = m_DruckMap.getERechnenZwischenzeitWegData(PIZ + 1, true);
    if (!naechste || naechste->getGruppenNumber() != p.getGruppenNumber())
        StrichW(P, PRand, P.pageWidth() - PRand, 1, PStartY);
}

void TFormRechnen::PZeileLeer(IPrinter& P, int Z)
{
    const int PH = P.pageHeight();
    PStartY = int(PH * 0.146 + Z * int(PH * 0.02));
    Trenner(P, Z);
    PStartY = int(PStartY + PH * 0.02);
    StrichW(P, PRand, P.pageWidth() - PRand, 1, PStartY);
}

void TFormRechnen::SeiteDrucken(IPrinter& P)
{
    MaskeDrucken(P);
    const int rows = m_DruckMap.getCount();
    // PIZ moves on over blank lines too, so each page advances it by exactly kZeilenProSeite.
    for (int Z = 0; Z < IC::kZeilenProSeite; ++Z, ++PIZ) {
        if (PIZ < rows)
            PZeile(P, Z);
        else
            PZeileLeer(P, Z);
    }
    SeitenEnde(P, SCount, Seiten, DirDaten);
    ++SCountGes;
    // SCountGes counts pages over all copies, so no empty page follows the last one.
    if (SCountGes < SeitenGes)
        P.newPage();
}

void TFormRechnen::Drucken(IPrinter& P)
{
    SeitenGes = Seiten * Kopieen;
    SCountGes = 0;
    if (Collate) {
        for (int copy = 0; copy < Kopieen; ++copy) {
            SCount = 0;
            PIZ = 0;
            // PIZ runs on from page to page within a copy. Two pages in three copies come out as
            // 1, 2, 1, 2, 1, 2.
            while (++SCount <= Seiten)
                SeiteDrucken(P);
        }
        return;
    }
    for (SCount = 1; SCount <= Seiten; ++SCount) {
        for (int copy = 0; copy < Kopieen; ++copy) {
            // Every copy of a page has to start again at that page's first row: with 25 lines a
            // page, page 3 starts at row index 50. Two pages in three copies come out as 1, 1, 1,
            // 2, 2, 2.
            PIZ = (SCount - 1) * IC::kZeilenProSeite;
            SeiteDrucken(P);
        }
    }
}
