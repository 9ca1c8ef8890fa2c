/*
 * Turns the stored monitoring record into a flat list of text lines and prints that list page by
 * page. Bericht does all the paging: it pads with blank lines so that each page starts at a
 * multiple of ZA, and the drawing code merely cuts the list every ZA lines. Drucken fetches the
 * list, works out the page totals and calls DruckenSeite once per sheet, with PIZ as the shared
 * read position in the list. SetKopieen must run before Drucken to have an effect on it.
 */
#include "safety/UeberwachungDruck.h"

#include "checks/MonitoringChecks.h"
#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/MonitoringRecords.h"
#include "printing/PrintTools.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <algorithm>

namespace {

const QString kUeLeer = QStringLiteral(" ");
// This prefix and the next are also markers: DruckenSeite recognises heading lines by them and
// picks the font accordingly.
const QString kUeProgramm = QStringLiteral("Programm : ");
const QString kUeGruppe = QStringLiteral("Gruppe   : ");

QString ueTick(uint8_t flag) { return flag ? QStringLiteral("X") : kUeLeer; }

QString ueBlanks(int n) { return QString(n, QLatin1Char(' ')); }

QString ueKartenZeile(const UEBER_TYP& u, int p, int g, int k, bool karten48)
{
    QString z = karten48 ? QStringLiteral("Karte : ") + StringTools::intToStr(k + 1, 2) : ueBlanks(10);
    z += ueBlanks(3) + ueTick(u.RotADef[p][g][k]);
    z += ueBlanks(7) + ueTick(u.RotBDef[p][g][k]);
    // All three branches add exactly 28 characters, so the columns to the right stay aligned
    // whether or not the red logic is printed.
    if (u.RotADef[p][g][k] && u.RotBDef[p][g][k])
        z += u.RotDefOder[p][g][k] ? QStringLiteral("     Rot A oder Rot B defekt")
                                   : QStringLiteral("     Rot A und Rot B defekt ");
    else
        z += ueBlanks(28);
    z += ueBlanks(5) + ueTick(u.GelbDef[p][g][k]);
    z += ueBlanks(6) + ueTick(u.GruenDef[p][g][k]);
    // UlaUe is inverted, 0 means the adaptation is on, and it has no program index, so the mark is
    // the same in every program's block.
    z += ueBlanks(6) + (u.UlaUe[g][k] == 0 ? QStringLiteral("X") : kUeLeer);
    z += ueBlanks(14) + ueTick(u.RotAStatus[p][g][k]);
    z += ueBlanks(7) + ueTick(u.RotBStatus[p][g][k]);
    z += ueBlanks(7) + ueTick(u.GelbStatus[p][g][k]);
    z += ueBlanks(6) + ueTick(u.GruenStatus[p][g][k]);
    return z;
}

// One colour's fault-shutdown line: the selected cards joined by the colour's logic.
QString ueLogikZeile(const QString& anfang, const uint8_t (&aus)[12][32][4], const uint8_t (&oder)[12][32], int p, int g,
                   int karten)
{
    const QString Verk = oder[p][g] ? QStringLiteral(" oder ") : QStringLiteral(" und ");
    QString Zeile = anfang;
    // Becomes true with the first card found, so the joining word goes only between cards: cards 1
    // and 3 flagged with the "und" logic give "Karte 1 und Karte 3".
    bool KaGed = false;
    for (int c = 0; c < karten; ++c) {
        if (!aus[p][g][c])
            continue;
        if (KaGed)
            Zeile += Verk;
        Zeile += QStringLiteral("Karte ") + QString::number(c + 1);
        KaGed = true;
    }
    return KaGed ? Zeile : Zeile + QStringLiteral("Keine");
}

// The longest block has 21 lines: 3 for the program, 3 for the group, 5 for the table head, 4
// cards and 6 for the logic. It must stay below ZA, as Bericht cannot split a block.
QStringList ueGruppenBlock(const UEBER_TYP& u, int p, int g, bool kopf, bool karten48)
{
    QStringList b;
    if (kopf)
        b << kUeLeer << kUeLeer << kUeProgramm + StringTools::intToStr(p + 1, 2) + GetProgBez(p);
    b << kUeLeer << kUeLeer << kUeGruppe + StringTools::intToStr(g + 1, 2) + kUeLeer + GetGrpBez12(g);
    b << kUeLeer << LoadStr(8047) << kUeLeer << LoadStr(8048) << kUeLeer;
    // A stored count from outside the 1..4 range prints no card the record does not hold.
    const int karten = std::clamp<int>(u.Kartenzahl[g], 0, KartenzahlMax);
    for (int k = 0; k < karten; ++k)
        b << ueKartenZeile(u, p, g, k, karten48);
    if (karten48) {
        b << kUeLeer << QStringLiteral("Logik Auslösung Lampenstörung") << kUeLeer;
        b << ueLogikZeile(QStringLiteral("Rot   : "), u.RotAus, u.RotAusOder, p, g, karten);
        b << ueLogikZeile(QStringLiteral("Gelb  : "), u.GelbAus, u.GelbAusOder, p, g, karten);
        b << ueLogikZeile(QStringLiteral("Grün  : "), u.GruenAus, u.GruenAusOder, p, g, karten);
    } else if (karten > 0) {
        // The other types drive one card a group and switch the controller off per colour of
        // that card, as their editor sets it; a configuration signed off on paper shows it.
        const auto jaNein = [](uint8_t flag) { return flag ? QStringLiteral("Ja") : QStringLiteral("Nein"); };
        b << kUeLeer << QStringLiteral("Fehlerabschaltung Steuerung") << kUeLeer;
        b << QStringLiteral("Rot   : ") + jaNein(u.RotAus[p][g][0]);
        b << QStringLiteral("Gelb  : ") + jaNein(u.GelbAus[p][g][0]);
        b << QStringLiteral("Grün  : ") + jaNein(u.GruenAus[p][g][0]);
    }
    return b;
}

} // namespace

void TUeberwachungDruck::SetKopieen(bool C, int Z)
{
    Collate = C;
    // Zero copies counts as one, otherwise the print loops would produce nothing.
    Kopieen = Z == 0 ? 1 : Z;
}

QStringList TUeberwachungDruck::Bericht()
{
    const UEBER_TYP& u = UEBERWACHUNGEN;
    const bool karten48 = KSL4824();
    QStringList zeilen;
    if (karten48) {
        zeilen << kUeLeer << kUeLeer << QStringLiteral("----- Legende -----") << kUeLeer
               << QStringLiteral("Logik Auslösung Lampenstörung:") << kUeLeer
               << QStringLiteral("Und   : Für Fehlerauslösung müssen alle Karten Defekt melden")
               << QStringLiteral("Oder  : Für Fehlerauslösung muss nur eine Karte Defekt melden");
        for (int i = 0; i < 7; ++i)
            zeilen << kUeLeer;
    }
    // With all programs alike, one pass stands for the twelve, and the program heading is left out
    // because it is tied to programme == 12.
    const int programme = UeberProgrammeGleich(u, 12, 24, KartenzahlMax) ? 1 : 12;
    const int gruppen = aktiveGruppen();
    // n is the number of lines used on the current page; the legend has already taken 15 of them
    // on the 48/24 types.
    int n = int(zeilen.size());
    for (int p = 0; p < programme; ++p) {
        for (int g = 0; g < gruppen; ++g) {
            const QStringList block = ueGruppenBlock(u, p, g, g == 0 && programme == 12, karten48);
            const int k = int(block.size());
            // A block that no longer fits moves to the next page whole. After the 15 legend lines
            // a 21-line block would end at 36, so 19 blanks fill the page and n becomes 21.
            if (n + k > ZA) {
                for (; n < ZA; ++n)
                    zeilen << kUeLeer;
                zeilen << block;
                n = k;
                continue;
            }
            zeilen << block;
            n += k;
            if (n == ZA)
                n = 0;
        }
    }
    return zeilen;
}

void TUeberwachungDruck::Drucken(IPrinter& P)
{
    const QStringList zeilen = Bericht();
    // Without a legend and without active groups there are no lines, and no sheet is started.
    if (zeilen.isEmpty())
        return;
    // Rounds up: 34 lines make one page, 35 make two.
    Seiten = int((zeilen.size() + ZA - 1) / ZA);
    SeitenGes = Seiten * Kopieen;
    SCountGes = 0;
    if (Collate) {
        for (int kopie = 0; kopie < Kopieen; ++kopie) {
            // Each collated copy reads the list from the start; within the copy DruckenSeite moves
            // PIZ on from page to page.
            PIZ = 0;
            for (SCount = 1; SCount <= Seiten; ++SCount)
                DruckenSeite(P, zeilen);
        }
        return;
    }
    for (SCount = 1; SCount <= Seiten; ++SCount) {
        for (int kopie = 0; kopie < Kopieen; ++kopie) {
            PIZ = (SCount - 1) * ZA;
            DruckenSeite(P, zeilen);
        }
    }
}

void TUeberwachungDruck::DruckenSeite(IPrinter& P, const QStringList& zeilen)
{
    MaskeDrucken(P, Rechteck1, LoadStr(8100), PRand, PStartX, PStartY);
    CanvasFont font;
    // The columns are aligned with blanks alone, which needs a fixed-pitch font.
    font.name = QStringLiteral("Courier New");
    font.size = 10;
    P.canvas().setFont(font);
    Sp1TA = int(P.pageWidth() * 0.11);
    const int H = P.pageHeight();
    const int h = int(H * 0.016);
    // Ends after ZA rows or at the end of the list, so the last page may be shorter.
    for (int r = 0; r < ZA && PIZ < zeilen.size(); ++r, ++PIZ) {
        const QString& Zeile = zeilen[PIZ];
        PStartY = int(H * 0.086 + r * h);
        const bool programm = Zeile.startsWith(kUeProgramm);
        font.bold = programm || Zeile.startsWith(kUeGruppe);
        font.underline = programm;
        P.canvas().setFont(font);
        P.canvas().textOut(Sp1TA, PStartY, Zeile);
    }
    // The page number counts within one copy, while SCountGes counts the sheets of all copies.
    SeitenEnde(P, SCount, Seiten, DirDaten);
    ++SCountGes;
    // No new page after the very last sheet, which would otherwise leave an empty one.
    if (SCountGes < SeitenGes)
        P.newPage();
}
