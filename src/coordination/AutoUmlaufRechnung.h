#pragma once
// The cycle time and green split of a two-phase junction (group 1 against group 2) from the
// traffic volumes, the saturation flows and the two intergreens between the groups. Pure
// functions: the editor hands in what its fields hold and writes back what comes out.

#include <QLocale>
#include <QString>

#include <initializer_list>

namespace AutoUmlaufRechnung {

// The largest computed cycle still taken; anything above it counts as a saturated junction.
constexpr double kUmlaufMax = 998.0;

// A computed cycle that is taken: from 1.0 up to and including 998.0.
bool UmlaufImBereich(double C);

// The inputs of a calculation as the fields hold them: false when any of them is empty or,
// after that, any of them is 0 (or not a number at all), in which case nothing is computed.
bool Rechenbar(std::initializer_list<QString> felder);

struct Umlauf {
    double C = 0.0;        // the cycle as computed
    bool imBereich = false; // 1.0 <= C <= 998.0
    float TUmR = 0.0f;     // what is stored as the computed cycle: C, or 0 out of range
    int gewaehlt = 0;      // the proposed chosen cycle: C cut to whole seconds, 0 out of range
};

// tz is the sum of both intergreens between the groups in whole seconds.
Umlauf UmlaufBerechnen(int q1, int q2, int qs1, int qs2, int tz);

struct Gruen {
    int gr1 = 0;
    int gr2 = 0;
};

// The greens of both groups for the chosen cycle cw. The leading group (group 1 on a tie)
// gets its share rounded half up; the other one what remains of the cycle. Both are raised
// to the groups' minimum greens, even when the sum then exceeds the cycle.
Gruen GruenBerechnen(int q1, int q2, int qs1, int qs2, int qsi, int cw, int tz, int minGr1, int minGr2);

// The cycle a split takes: both greens and the intergreens between them; 0 without a split
// (no green computed).
int BenoetigterUmlauf(const Gruen& g, int tz);

// The least chosen cycle from `ab` to `bis` whose split fits into it, 0 when none does. A
// raised minimum green can make the split longer than the cycle it was computed for.
int KleinsterPassenderUmlauf(int q1, int q2, int qs1, int qs2, int qsi, int tz, int minGr1, int minGr2, int ab,
                             int bis);

// A number in fixed notation with `digits` decimals, rounded half away from zero to at most
// `precision` significant digits, with the decimal separator of the locale.
QString FloatToStrF(double value, int precision, int digits, const QLocale& locale = QLocale());

} // namespace AutoUmlaufRechnung
