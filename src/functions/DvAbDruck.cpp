/*
 * Puts the stored DVB records on paper as two pages, which the shared TFunktionsDruck helper
 * repeats for the copies. Page 1 has to run before page 2: its frame call computes the table
 * geometry, and it sets XOff, both of which page 2 only reads. The ticks of all three tables come
 * from separate bits of the same DAB entries.
 */
#include "functions/DvAbDruck.h"

#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "printing/PrintTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

void TDvAbDruck::Drucken(IPrinter& P)
{
    m_druck.Drucken(P, [this](IPrinter& p) { DruckenSeite1(p); }, [this](IPrinter& p) { DruckenSeite2(p); });
}

void TDvAbDruck::DruckenSeite1(IPrinter& P)
{
    TFunktionsDruck& d = m_druck;
    d.Rahmen(P, LoadStr(3217));
    XOff = d.breite(P, 0.22);
    YOff = d.hoehe(P, 0.28);
    d.fett(P, true);
    d.text(P, d.breite(P, 0.24), d.hoehe(P, 0.095), LoadStr(3218));
    d.text(P, d.breite(P, 0.42), int(P.pageHeight() * 0.095 + YOff), LoadStr(3222));
    d.fett(P, false);
    d.Eingabetabelle(P, [](int i, int p) { return (DVB[p].DAB[i] & 1) != 0; });
    // DAB is indexed by input in the other tables and by group here, so one entry carries bits for
    // both meanings. YOff moves the table below the first one.
    d.Gruppentabelle(P, YOff, [](int g, int p) { return (DVB[p].DAB[g] & 2) != 0; });
}

void TDvAbDruck::DruckenSeite2(IPrinter& P)
{
    TFunktionsDruck& d = m_druck;
    // Calls the mask directly instead of Rahmen, so the row count and column widths from page 1
    // stay in force.
    MaskeDrucken(P, d.Rechteck1, LoadStr(3225), d.PRand, d.PStartX, d.PStartY);
    const int yk = d.hoehe(P, 0.095);
    d.fett(P, true);
    d.text(P, d.breite(P, 0.23), yk, LoadStr(3226));
    d.text(P, d.breite(P, 0.575), yk, LoadStr(3227));
    d.text(P, d.breite(P, 0.72), yk, LoadStr(3228));
    d.text(P, d.breite(P, 0.86), yk, LoadStr(3229));
    d.fett(P, false);
    d.Eingabetabelle(P, [](int i, int p) { return (DVB[p].DAB[i] & 4) != 0; });

    const bool alt = AGD.KSLVersion < 3;
    const int X1 = d.breite(P, 0.555), X2 = d.breite(P, 0.635), X3 = d.breite(P, 0.78), X4 = d.breite(P, 0.86);
    // Row 0 is the heading, so ZCount 13 gives P1 to P12 and ZCount 7 gives P1 to P6.
    for (int j = 1; j < d.ZCount; ++j) {
        const int y = d.wertZeile(P, 0.121, j);
        const DEHNVB_TYP& r = DVB[j - 1];
        d.text(P, X1, y, QStringLiteral("P") + IntToS1(j));
        d.text(P, X2, y, IntToS3_0(r.AutoDeaktUS));
        d.text(P, X3, y, IntToS3_0(r.AutoDeakt));
        // Below KSLVersion 3 text 3230 is printed whatever ZSA holds.
        d.text(P, X4, y, LoadStr(r.ZSA || alt ? 3230 : 3231));
    }

    d.fett(P, true);
    d.text(P, d.breite(P, 0.18), d.hoehe(P, 0.38), LoadStr(3232));
    d.text(P, d.breite(P, 0.38), d.hoehe(P, 0.38), LoadStr(3233));
    d.fett(P, false);
    const int dx = d.breite(P, 0.022);
    const int x0 = d.breite(P, 0.13);
    for (int k = 0; k < 8; ++k) {
        d.text(P, x0 + k * dx, d.hoehe(P, 0.41), IntToS1(k + 1));
        d.text(P, x0 + k * dx + XOff, d.hoehe(P, 0.41), IntToS1(k + 1));
    }
    // Up to KSLVersion 2 just the first hold point is printed, although the headings still run
    // from 1 to 8.
    const int punkte = AGD.KSLVersion > 2 ? 8 : 1;
    const int xp = d.breite(P, 0.087);
    for (int l = 0; l <= d.ZCount - 2; ++l) {
        const int y = d.hoehe(P, l * 0.017 + 0.43);
        d.text(P, xp, y, QStringLiteral("P") + IntToS2(l + 1));
        for (int m = 0; m < punkte; ++m) {
            const int x = xp + d.breite(P, 0.04) + m * dx;
            d.text(P, x, y, IntToS3_0(DVB[l].Haltepunkt[m]));
            d.text(P, x + XOff, y, IntToS3_0(DVB[l].NachHaltepunkt[m]));
        }
    }
}
