/*
 * Turns volumes, saturation flows and intergreen time into a proposed cycle, then splits a chosen
 * cycle into two greens. UmlaufBerechnen proposes the cycle, GruenBerechnen divides it, and
 * BenoetigterUmlauf adds the split up again. KleinsterPassenderUmlauf repeats the last two until a
 * cycle holds its own split. No state is kept between calls, and the divisors must not be 0, which
 * Rechenbar can check beforehand.
 */
#include "coordination/AutoUmlaufRechnung.h"

#include <algorithm>
#include <cmath>

namespace AutoUmlaufRechnung {

bool UmlaufImBereich(double C) { return !(C < 1.0 || C > kUmlaufMax); }

bool Rechenbar(std::initializer_list<QString> felder)
{
    for (const QString& f : felder) {
        if (f.isEmpty())
            return false;
    }
    for (const QString& f : felder) {
        bool ok = false;
        if (f.toInt(&ok) == 0 || !ok)
            return false;
    }
    return true;
}

Umlauf UmlaufBerechnen(int q1, int q2, int qs1, int qs2, int tz)
{
    Umlauf u;
    const double Y = double(q1) / double(qs1) + double(q2) / double(qs2);
    const double D = 1.0 - Y;
    // At Y of 1 or more the formula has no usable result, so 1000 stands in; it lies above
    // kUmlaufMax and leaves the proposal at 0. With 500 and 500 against 2000 each and tz 12, C is
    // 19.6 / 0.5 = 39.2, cut to 39 and then made even at 40.
    u.C = D > 0.0 ? (1.3 * double(tz) + 4.0) / D : 1000.0;
    u.imBereich = UmlaufImBereich(u.C);
    if (!u.imBereich)
        return u;
    u.TUmR = float(u.C);
    u.gewaehlt = int(u.C);
    // Equal volumes give an even cycle, so both phases can get the same share.
    if (q1 == q2 && u.gewaehlt % 2 == 1 && u.gewaehlt < 999)
        ++u.gewaehlt;
    return u;
}

Gruen GruenBerechnen(int q1, int q2, int qs1, int qs2, int qsi, int cw, int tz, int minGr1, int minGr2)
{
    const double H = (double(cw) - double(tz)) / (double(q1) / double(qs1) + double(q2) / double(qs2)) / double(qsi);
    const bool eins = q1 >= q2;
    const double g = H * double(eins ? q1 : q2);
    // Both greens stay 0 here, which BenoetigterUmlauf reads as no split.
    if (g < 1.0 || g > 997.0)
        return {};
    const int minFuehrend = eins ? minGr1 : minGr2;
    const int minAnderer = eins ? minGr2 : minGr1;
    int fuehrend = int(std::floor(g + 0.5));
    if (fuehrend < minFuehrend)
        fuehrend = minFuehrend;
    int anderer = cw - tz - fuehrend;
    if (anderer < minAnderer)
        anderer = minAnderer;
    return eins ? Gruen{fuehrend, anderer} : Gruen{anderer, fuehrend};
}

int BenoetigterUmlauf(const Gruen& g, int tz)
{
    if (g.gr1 == 0 && g.gr2 == 0)
        return 0;
    return g.gr1 + g.gr2 + tz;
}

int KleinsterPassenderUmlauf(int q1, int q2, int qs1, int qs2, int qsi, int tz, int minGr1, int minGr2, int ab,
                             int bis)
{
    // Volumes 600 and 400, all flows 2000, tz 10 and a minimum of 25 for group 2 give 72: greens
    // 37 and 25.
    for (int cw = std::max(ab, 1); cw <= bis; ++cw) {
        const int noetig = BenoetigterUmlauf(GruenBerechnen(q1, q2, qs1, qs2, qsi, cw, tz, minGr1, minGr2), tz);
        if (noetig != 0 && noetig <= cw)
            return cw;
    }
    return 0;
}

QString FloatToStrF(double value, int precision, int digits, const QLocale& locale)
{
    const double betrag = std::fabs(value);
    int stellen = 1;
    for (double grenze = 10.0; betrag >= grenze && stellen < 18; grenze *= 10.0)
        ++stellen;
    // Whole digits use up the precision first: 1234.56 with precision 5 and 2 digits is rounded to
    // 1234.6 and shown with decimals .60.
    const int nachkomma = std::max(0, std::min(digits, precision - stellen));
    const double faktor = std::pow(10.0, nachkomma);
    // std::round goes half away from zero, as the classic conversion rounds.
    const double gerundet = std::round(value * faktor) / faktor;
    QLocale ohneGruppen = locale;
    ohneGruppen.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return ohneGruppen.toString(gerundet, 'f', digits);
}

} // namespace AutoUmlaufRechnung
