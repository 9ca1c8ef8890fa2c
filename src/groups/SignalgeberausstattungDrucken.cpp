#include "groups/SignalgeberausstattungDrucken.h"

#include "common/AppGlobals.h"
#include "groups/SignalgeberausstattungData.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "printing/PrintTools.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QPainter>

#include <algorithm>
#include <initializer_list>

namespace {

// The layout's fixed dot counts: a chamber line, and a head block of five lines.
constexpr int kDruckZeile = 620 / 5;
constexpr int kBlock = 620;

} // namespace

SignalgeberausstattungDrucken::SignalgeberausstattungDrucken(const Database* database, bool collate, int copies,
                                                             const SignalgeberausstattungData* symbole)
    : m_pDatabase(database)
    , m_Collate(collate)
    , m_Copies(copies <= 0 ? 1 : copies)
    , m_pSymbole(symbole)
{
}

const QImage& SignalgeberausstattungDrucken::bitmap(const QString& name, bool system)
{
    const auto key = std::make_pair(name, system);
    auto it = m_Bitmaps.find(key);
    if (it != m_Bitmaps.end())
        return it->second;
    if (m_NichtGefunden.isNull())
        m_NichtGefunden = SignalgeberausstattungData::standardSymbolNichtGefunden();
    const QImage& bild = m_pSymbole ? m_pSymbole->getSymbol(name, system) : m_NichtGefunden;
    // The picture on a white bitmap of its own size, as the page takes it.
    QImage bmp(bild.size(), QImage::Format_RGB32);
    bmp.fill(Qt::white);
    QPainter p(&bmp);
    p.drawImage(0, 0, bild);
    p.end();
    return m_Bitmaps.emplace(key, std::move(bmp)).first->second;
}

void SignalgeberausstattungDrucken::Drucken(IPrinter& P)
{
    const QString titel = LoadStr(13300);
    dpmmX = float(P.pixelsPerInchX()) / 25.6f;
    dpmmY = float(P.pixelsPerInchY()) / 25.6f;
    m_pSignalgeberausstattung.clear();
    if (m_pDatabase)
        m_pDatabase->LoadData(&m_pSignalgeberausstattung);
    // The equipment of groups above the group count stays stored, so that raising the count
    // brings it back, but those groups are not in the data set and not on the paper.
    maxGruppen = std::min(int(m_pSignalgeberausstattung.size()), std::clamp(int(AD.phasenzahl), 0, 32));
    const int seiten = seitenProKopie();
    SeitenGes = seiten * m_Copies;
    SCountGes = 0;
    if (m_Collate) {
        for (int k = 0; k < m_Copies; ++k) {
            for (int p = 1; p <= seiten; ++p)
                druckeSeite(P, p, seiten, titel);
        }
        return;
    }
    for (int p = 1; p <= seiten; ++p) {
        for (int k = 0; k < m_Copies; ++k)
            druckeSeite(P, p, seiten, titel);
    }
}

void SignalgeberausstattungDrucken::druckeSeite(IPrinter& P, int seite, int seiten, const QString& titel)
{
    SCount = seite;
    MaskeDrucken(P, Rechteck1, titel, PRand, PStartX, PStartY);
    SeiteDrucken(P, (seite - 1) * AnzahlGruppenProSeite);
    SeitenEnde(P, seite, seiten, DirDaten);
    ++SCountGes;
    if (SCountGes < SeitenGes)
        P.newPage();
}

void SignalgeberausstattungDrucken::SeiteDrucken(IPrinter& P, int ersteGruppe)
{
    spaltenbreite = float((P.pageWidth() - 2 * PRand) / AnzahlGruppenProSeite);
    PStartY = int(P.pageHeight() * 0.076);
    for (int i = 0; i < AnzahlGruppenProSeite; ++i) {
        const int g = ersteGruppe + i;
        if (g < maxGruppen)
            GruppeDrucken(P, g, int(PRand + i * spaltenbreite + 5 * dpmmX), int(PStartY + 5 * dpmmY));
    }
}

void SignalgeberausstattungDrucken::Spalten(ICanvas& c, int X, int spalte[5]) const
{
    // Each column takes a share of the group's width as large as its widest heading or label
    // with a blank behind it, measured in the fonts they print in; so the headings of
    // neighbouring columns stand apart, and the last column ends a blank before the next
    // group or the page frame.
    const auto breitester = [&c](std::initializer_list<QString> texte) {
        int b = 0;
        for (const QString& t : texte)
            b = std::max(b, c.textWidth(t));
        return b + c.textWidth(QStringLiteral(" "));
    };
    double verteilung[5];
    c.setFontSize(8);
    verteilung[0] = breitester(
        {StringTools::substResourceString(13301, QStringLiteral("{1}"), QString::number(std::max(maxGruppen, 1))),
         LoadStr(13302), LoadStr(13309)});
    c.setFontSize(6);
    verteilung[1] = std::max(breitester({LoadStr(13303)}), int(0.9 * kDruckZeile) + c.textWidth(QStringLiteral(" ")));
    verteilung[2] = breitester({LoadStr(13304)});
    verteilung[3] = breitester({LoadStr(13305), LoadStr(13307)});
    verteilung[4] = breitester({LoadStr(13306), LoadStr(13308)});
    double summe = 0;
    for (double v : verteilung)
        summe += v;
    // The room from the group's left edge to the next group's, or to the frame for the last.
    const double breite = double(spaltenbreite) - 5 * double(dpmmX);
    double davor = 0;
    for (int k = 0; k < 5; ++k) {
        spalte[k] = X + int(breite / summe * davor);
        davor += verteilung[k];
    }
}

void SignalgeberausstattungDrucken::GruppeDrucken(IPrinter& P, int gruppe, int X, int Y)
{
    ICanvas& c = P.canvas();
    int spalte[5];
    Spalten(c, X, spalte);
    // The group's texts stand on empty paper, where the white cell the page frame's opaque
    // brush paints under each text shows nothing but doubles the page's drawing commands.
    const bool deckend = c.brushSolid();
    c.setBrushSolid(false);
    c.setFontSize(8);
    c.textOut(spalte[0], Y, StringTools::substResourceString(13301, QStringLiteral("{1}"), QString::number(gruppe + 1)));
    const int h8 = c.textHeight(LoadStr(13302));
    c.setFontSize(6);
    const int h6 = c.textHeight(LoadStr(13303));
    c.textOut(spalte[1], Y, LoadStr(13303));
    c.textOut(spalte[2], Y, LoadStr(13304));
    c.textOut(spalte[3], Y, LoadStr(13305));
    c.textOut(spalte[4], Y, LoadStr(13306));
    c.textOut(spalte[3], Y + h6, LoadStr(13307));
    c.textOut(spalte[4], Y + h6, LoadStr(13308));

    const auto& heads = m_pSignalgeberausstattung[size_t(gruppe)].Signalgeber;
    for (size_t n = 0; n < heads.size(); ++n) {
        const SignalgeberausstattungDataGruppeSignalgeber& head = heads[n];
        const int sY = int(Y + kDruckZeile + int(n) * kBlock + 2 * dpmmY);
        c.setFontSize(8);
        c.textOut(spalte[0], sY, LoadStr(13302));
        c.textOut(spalte[0], sY + h8, Ansi(head.m_Bezeichnung));
        if (head.m_Kontrastblende)
            c.textOut(spalte[0], sY + 2 * h8, LoadStr(13309));
        c.setFontSize(6);
        for (int k = 0; k < head.getAnzahlMaskenGesamt() && head.hasMaske(k); ++k) {
            int zy = sY + k * kDruckZeile;
            const int seite = int(0.9 * kDruckZeile);
            c.stretchDraw(QRect(spalte[1], zy, seite, seite), bitmap(head.getMaskeSymbolName(k), head.getMaskeSymbolSystem(k)));
            zy = int(zy + (kDruckZeile - h6) / 2 - 0.05 * kDruckZeile);
            c.textOut(spalte[2], zy, head.getMaskFarbeToString(k));
            if (head.getMaskeDurchmesser(k) > 0)
                c.textOut(spalte[3], zy, QString::number(double(head.getMaskeDurchmesser(k))));
            c.textOut(spalte[4], zy, LeuchtmittelToString(head.getMaskeLeuchtmittel(k)));
        }
    }
    c.setBrushSolid(deckend);
}
