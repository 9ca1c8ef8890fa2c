// The signal-state segments and bars: fill and pattern of every state, the state codes, the
// time and duration texts a bar gives its segments, the detector strokes, and what a bar
// builds from the ticks of a time scale.

#include "AnalysePrintFixture.h"
#include "PrintoutTestSupport.h"
#include "support/RecordingPrinter.h"

#include "checks/QtPrinters.h"
#include "printout/AnalysePrintDruck.h"
#include "printout/TrafficLight.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <typeinfo>

using namespace Graphics2D;
using RTL = RectangleTrafficLight;

namespace {

// Graphic groups are checked here by turning their children into comparable values: describe gives
// one child as a line of text, childrenOf lists a whole group in element order, and kindsOf only
// counts the kinds. The segment tests set a state on a single segment and compare its colours and
// children with tables, or read pixels of a rendered image. The bar tests first call the bar's
// building steps directly with coordinates and times. Then BarFixture feeds transcript lines
// through a list and a scale, so that UpdateData has to find the same segments from the ticks. The
// last test sends a two-page printout through the whole drawing path.
constexpr TColor Red = rgbColor(255, 0, 0);
constexpr TColor Yellow = rgbColor(255, 255, 0);
constexpr TColor Green = rgbColor(0, 255, 0);
constexpr TColor White = rgbColor(255, 255, 255);
constexpr TColor Black = rgbColor(0, 0, 0);

// Rounds to three decimals, so 4.0 / 7 becomes "0.571". Expected positions that are not round
// numbers go through the same function, so both sides lose the same digits and the texts can be
// compared exactly.
QString num(double v)
{
    return QString::number(std::round(v * 1000) / 1000);
}

// One child as text: kind, geometry, and what sets it apart from the defaults.
QString describe(const IGraphic* element)
{
    // A framed rectangle starts with R and a borderless one with F; the colour parts follow only
    // where they differ from the default. An outline with a black-and-white colour thus reads "R
    // 0,0-4,2 clear bw#000000".
    if (const auto* r = dynamic_cast<const Rectangle*>(element)) {
        QString s = QStringLiteral("%1 %2,%3-%4,%5")
                        .arg(r->getDrawBorder() ? QStringLiteral("R") : QStringLiteral("F"), num(r->getStartX()),
                             num(r->getStartY()), num(r->getToX()), num(r->getToY()));
        // A clear brush hides the brush colour, so the text says "clear" and leaves the colour out
        // even if one is set.
        if (r->m_BrushStyle == bsClear)
            s += QStringLiteral(" clear");
        else if (r->getBrushColor() != clDefault)
            s += QStringLiteral(" #%1").arg(r->getBrushColor(), 6, 16, QLatin1Char('0'));
        if (r->getBrushColorBW() != clDefault)
            s += QStringLiteral(" bw#%1").arg(r->getBrushColorBW(), 6, 16, QLatin1Char('0'));
        return s;
    }
    if (const auto* l = dynamic_cast<const Line*>(element)) {
        QString s = QStringLiteral("L %1,%2-%3,%4").arg(num(l->getStartX()), num(l->getStartY()), num(l->getToX()),
                                                        num(l->getToY()));
        // The width appears only when it was set explicitly, as in "L 0.5,1.5-3.5,1.5 w1"; pattern
        // lines with the default pen stay short.
        if (l->getPenWidth() != DefaultSize)
            s += QStringLiteral(" w%1").arg(num(l->getPenWidth()));
        return s;
    }
    if (const auto* x = dynamic_cast<const XLine*>(element))
        return QStringLiteral("X %1,%2 d%3").arg(num(x->getStartX()), num(x->getStartY()), num(x->getDelta()));
    // A child of another kind yields its type name, so it shows up as a mismatch instead of
    // vanishing. A null element passes through the casts above and throws std::bad_typeid here.
    return QString::fromLatin1(typeid(*element).name());
}

// Element order is kept, and the tests rely on it: they take the fill from the front of the list
// and pick pattern lines by index.
QStringList childrenOf(const GraphicGroupBase& group)
{
    QStringList list;
    for (std::uint32_t i = 0; i < group.getCount(); ++i)
        list << describe(group.getElement(i));
    return list;
}

// How many children of each kind: framed rectangles, borderless ones, lines, crosses.
struct Kinds {
    int framed = 0, filled = 0, lines = 0, crosses = 0;
    // Compares all four counts, which is what lets EXPECT_EQ take a Kinds directly.
    bool operator==(const Kinds&) const = default;
};

// Children that are neither rectangle, line nor cross are left out of the counts. A stray child of
// such a kind is therefore noticed only by tests that use childrenOf or getCount.
Kinds kindsOf(const GraphicGroupBase& group)
{
    Kinds k;
    for (std::uint32_t i = 0; i < group.getCount(); ++i) {
        const IGraphic* e = group.getElement(i);
        if (const auto* r = dynamic_cast<const Rectangle*>(e))
            ++(r->getDrawBorder() ? k.framed : k.filled);
        else if (dynamic_cast<const Line*>(e))
            ++k.lines;
        else if (dynamic_cast<const XLine*>(e))
            ++k.crosses;
    }
    return k;
}

// GoogleTest picks this operator up to print both values when a comparison fails; without it the
// message would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Kinds& k)
{
    return os << "{framed " << k.framed << ", filled " << k.filled << ", lines " << k.lines << ", crosses "
              << k.crosses << "}";
}

// The bar with its protected steps open to the tests.
class OpenBar : public TrafficLightBar {
public:
    using TrafficLightBar::AddDetector;
    using TrafficLightBar::AddTrafficLight;
    using TrafficLightBar::getDisplayTime;
    using TrafficLightBar::TrafficLightBar;

    // Gives null when child i is something else, such as a detector stroke. Tests that dereference
    // the result directly depend on the bar holding only segments up to that index.
    RTL* segment(std::uint32_t i) const { return dynamic_cast<RTL*>(getElement(i)); }
};

// Keeps a missing text (nullopt) apart from a text that is present but empty, and spares the
// tables a null check.
std::optional<QString> textOf(const Text* text)
{
    return text ? std::optional<QString>(text->getValue()) : std::nullopt;
}

} // namespace

TEST(RectangleTrafficLight, EveryStateHasItsNameColoursFillAndPattern)
{
    // A segment 10 mm wide and 2 mm high: 15 hatch lines, crosses or chevrons, 10 squares of
    // the checkerboard, 5 pilot-tone squares.
    const struct {
        RTL::TrafficLightType type;
        const char* name;
        TColor up, upBW, down, text;
        Kinds kinds;
    } rows[] = {
        {RTL::tltNone, "Keine", White, clDefault, White, White, {1, 0, 0, 0}},
        {RTL::tltRed, "Rot", Red, clDefault, Red, Red, {2, 0, 0, 0}},
        {RTL::tltYellow, "Gelb", Yellow, clDefault, Yellow, Yellow, {1, 0, 1, 0}},
        {RTL::tltGreen, "Grün", Green, clDefault, Green, Green, {1, 0, 0, 0}},
        {RTL::tltDark, "Dunkel", White, clDefault, White, White, {1, 0, 2, 0}},
        {RTL::tltRedYellow, "Rot/Gelb", Red, clDefault, Yellow, White, {2, 0, 1, 0}},
        {RTL::tltFlashing, "Blinken", Yellow, clDefault, Yellow, Yellow, {1, 0, 15, 0}},
        {RTL::tltRedFlashing, "Rot+Blinken", Red, clDefault, Yellow, White, {2, 0, 15, 0}},
        {RTL::tltGreenAndFlashing, "Grün+Blinken", Green, clDefault, Yellow, Green, {2, 0, 15, 0}},
        {RTL::tltGreenFlashingAndYellow, "Grün Bl+Gelb", Green, clDefault, Yellow, Green, {2, 0, 31, 0}},
        {RTL::tltRedAndYellow, "Rot+Gelb", Red, clDefault, Yellow, White, {2, 0, 1, 0}},
        {RTL::tltGreenAndYellow, "Grün+Gelb", Green, clDefault, Yellow, Green, {2, 0, 1, 0}},
        {RTL::tltOff, "Signal Aus", White, clDefault, White, White, {1, 0, 0, 0}},
        {RTL::tltGreenFlashing, "Grün Blinken", Green, clDefault, Green, Green, {1, 0, 0, 15}},
        {RTL::tltGreenFlashingAndFlashing, "Grün Bl+Bl", Green, clDefault, Yellow, Green, {2, 0, 45, 0}},
        {RTL::tltSwitchFlashing, "W - Blinken", Yellow, Black, White, White, {2, 10, 0, 0}},
        {RTL::tltAcknowledge, "QS-Signal", Yellow, Black, White, White, {2, 2, 0, 0}},
        {RTL::tltPilotton, "Pilotton", White, clDefault, White, White, {1, 5, 0, 0}},
        {RTL::tltRedPilotton, "Rot+Pilotton", Red, clDefault, Red, Red, {2, 5, 0, 0}},
        {RTL::tltGreenPilotton, "Grün+Pilotton", Green, clDefault, Green, Green, {1, 5, 0, 0}},
        {RTL::tltRedWaiting, "Rot & Wartesignal", Red, clDefault, Red, Red, {2, 0, 1, 0}},
        {RTL::tltDarkWaiting, "Dunkel & Wartesignal", White, clDefault, White, White, {1, 0, 3, 0}},
    };
    // The number of rows matches the value 22 used at the end of this test as the first type
    // beyond the table. A new state needs a row here and a higher value there.
    ASSERT_EQ(std::size(rows), 22u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RTL::getColor(row.type, RTL::udUp), row.up);
        EXPECT_EQ(RTL::getColor(row.type, RTL::udUpBW), row.upBW);
        EXPECT_EQ(RTL::getColor(row.type, RTL::udDown), row.down);
        EXPECT_EQ(RTL::getColor(row.type, RTL::udText), row.text);
        RTL segment(0, 0, 10, 2);
        segment.setLightType(row.type);
        EXPECT_EQ(segment.getLightTypeAsString(), QString::fromUtf8(row.name));
        EXPECT_EQ(kindsOf(segment), row.kinds);
        // The fill comes first: one rectangle in the upper colour, or two halves.
        const QStringList children = childrenOf(segment);
        // Must write colours exactly as describe does, with six padded hex digits, because the
        // results are compared as text.
        const auto hex = [](TColor c) { return QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0')); };
        // Equal colours alone do not mean a single rectangle: tltRed is red in both parts but is
        // still drawn as two framed halves, so the framed count decides. The comparison is by
        // prefix because a black-and-white colour may follow.
        if (row.up == row.down && row.kinds.framed == 1) {
            EXPECT_TRUE(children.value(0).startsWith(QStringLiteral("R 0,0-10,2 ") + hex(row.up))) << children.value(0).toStdString();
        } else if (row.type != RTL::tltSwitchFlashing && row.type != RTL::tltAcknowledge) {
            // tltSwitchFlashing and tltAcknowledge are kept out of this branch because their
            // second framed rectangle is an outline round the whole segment, not a lower half. The
            // exact match also proves that the halves carry no black-and-white colour of their
            // own.
            EXPECT_EQ(children.value(0), QStringLiteral("R 0,0-10,1 ") + hex(row.up));
            EXPECT_EQ(children.value(1), QStringLiteral("R 0,1-10,2 ") + hex(row.down));
        }
    }

    // Beyond the table: the colours of tltNone, no fill, no name; an unknown part is white.
    RTL beyond(0, 0, 10, 2);
    // The cast goes past the last named state on purpose. Such a type must leave the segment
    // without children, while getColor still answers with usable defaults for values too high as
    // well as negative.
    beyond.setLightType(RTL::TrafficLightType(22));
    EXPECT_EQ(beyond.getCount(), 0u);
    EXPECT_TRUE(beyond.getLightTypeAsString().isEmpty());
    EXPECT_EQ(RTL::getColor(RTL::TrafficLightType(22), RTL::udUpBW), clDefault);
    EXPECT_EQ(RTL::getColor(RTL::TrafficLightType(-1), RTL::udUp), White);
    EXPECT_EQ(RTL::getColor(RTL::tltRed, RTL::UpDownText(4)), White);
}

TEST(RectangleTrafficLight, PatternsLieWhereTheirStateDrawsThem)
{
    // 4 mm wide, 2 mm high: six hatch lines, crosses or chevrons at 4/7 mm, four checkerboard
    // squares of 1 mm, two pilot-tone squares.
    const QString o = num(4.0 / 7);
    const struct {
        // Geometry is the only thing that separates some states: tltRedYellow and tltRedAndYellow
        // share colours and counts, but the line of the first rises over the full height (2 to 0)
        // and that of the second only over the lower half (2 to 1).
        RTL::TrafficLightType type;
        QStringList children; // without the fill, which the table above pins
    } rows[] = {
        {RTL::tltRedYellow, {"L 0,2-4,0"}},
        {RTL::tltDark, {"L 0,2-4,0", "L 0,0-4,2"}},
        {RTL::tltRedAndYellow, {"L 0,2-4,1"}},
        {RTL::tltFlashing,
         {"L " + o + ",0-" + o + ",2", "L " + num(8.0 / 7) + ",0-" + num(8.0 / 7) + ",2",
          "L " + num(12.0 / 7) + ",0-" + num(12.0 / 7) + ",2", "L " + num(16.0 / 7) + ",0-" + num(16.0 / 7) + ",2",
          "L " + num(20.0 / 7) + ",0-" + num(20.0 / 7) + ",2", "L " + num(24.0 / 7) + ",0-" + num(24.0 / 7) + ",2"}},
        {RTL::tltSwitchFlashing,
         {"F 0,0-1,1 #ffffff", "F 1,1-2,2 #ffffff", "F 2,0-3,1 #ffffff", "F 3,1-4,2 #ffffff",
          "R 0,0-4,2 clear"}},
        {RTL::tltAcknowledge, {"F 0,0-4," + num(2.0 / 3) + " #ffffff", "F 0," + num(4.0 / 3) + "-4,2 #ffffff",
                               "R 0,0-4,2 clear bw#000000"}},
        // Pilot-tone squares stand on the bottom edge, black in both modes.
        {RTL::tltPilotton, {"F 0,2-1,1.5 #000000 bw#000000", "F 2,2-3,1.5 #000000 bw#000000"}},
        {RTL::tltRedWaiting, {"L 0.5,1.5-3.5,1.5 w1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.type));
        RTL segment(0, 0, 4, 2);
        segment.setLightType(row.type);
        QStringList children = childrenOf(segment);
        // The fill has to be there, since removeFirst must not be called on an empty list. With
        // tltRedYellow three children remain as two halves and a line: one half goes here, and as
        // two are still more than the one expected, the other goes next.
        children.removeFirst();
        if (children.size() > row.children.size())
            children.removeFirst(); // the second half
        EXPECT_EQ(children, row.children);
    }

    // The lower half only, and the chevrons pointing down onto the middle line.
    RTL flashing(0, 0, 4, 2);
    flashing.setLightType(RTL::tltGreenFlashingAndFlashing);
    const QStringList children = childrenOf(flashing);
    // Indices 0 and 1 are the halves and 2 to 7 the six hatch lines, so the chevrons begin at 8.
    EXPECT_EQ(children.value(2), "L " + o + ",1-" + o + ",2");
    // The two legs of the first chevron start half a step (2/7) to either side of its tip and meet
    // at 4/7 on the middle line, y = 1. They begin at y = 0.5, halfway down the upper half.
    EXPECT_EQ(children.value(8), "L " + num(2.0 / 7) + ",0.5-" + o + ",1");
    EXPECT_EQ(children.value(9), "L " + num(6.0 / 7) + ",0.5-" + o + ",1");
    RTL crosses(0, 0, 4, 2);
    crosses.setLightType(RTL::tltGreenFlashing);
    EXPECT_EQ(childrenOf(crosses).value(1), "X " + o + ",1 d" + num(2.0 / 7));

    // A new span rebuilds the pattern; a new type keeps the texts.
    RTL moved(0, 0, 4, 2);
    moved.setLightType(RTL::tltFlashing);
    moved.setCenterText(new Text(0, 0, 4, 2, QStringLiteral("3")));
    // Widening the span from 4 to 10 mm has to raise the hatch from 6 to 15 lines; a pattern
    // merely stretched or left alone would keep 6.
    moved.SetFromTo(0, 0, 10, 2);
    EXPECT_EQ(kindsOf(moved), (Kinds{1, 0, 15, 0}));
    moved.setLightType(RTL::tltGreen);
    EXPECT_EQ(kindsOf(moved), (Kinds{1, 0, 0, 0}));
    // The centre text was set before both the new span and the new type, so finding it here shows
    // that rebuilding the children does not discard it.
    EXPECT_EQ(textOf(moved.getCenterText()), QStringLiteral("3"));
}

TEST(RectangleTrafficLight, StateCodesAreComparedInLowerCaseAsAWhole)
{
    // Codes are two characters long and the blank counts: "r " is red, while "r" alone is rejected
    // below. Case does not matter, so "GR" and "Gr" give the same state.
    const struct {
        const char* code;
        RTL::TrafficLightType type;
    } rows[] = {
        {"- ", RTL::tltDark},         {"-w", RTL::tltDarkWaiting},
        {"r ", RTL::tltRed},          {"R ", RTL::tltRed},
        {"rw", RTL::tltRedWaiting},   {"GR", RTL::tltGreen},
        {"Gr", RTL::tltGreen},        {"rg", RTL::tltRedYellow},
        {"ry", RTL::tltRedYellow},    {"ge", RTL::tltYellow},
        {"ye", RTL::tltYellow},       {"b ", RTL::tltFlashing},
        {"f ", RTL::tltFlashing},     {"rd", RTL::tltRedAndYellow},
        {"rb", RTL::tltRedFlashing},  {"rf", RTL::tltRedFlashing},
        {"gd", RTL::tltGreenAndYellow}, {"gy", RTL::tltGreenAndYellow},
        {"xd", RTL::tltGreenFlashingAndYellow}, {"gb", RTL::tltGreenAndFlashing},
        {"gf", RTL::tltGreenAndFlashing}, {"xb", RTL::tltGreenFlashingAndFlashing},
        {"wb", RTL::tltSwitchFlashing}, {"x ", RTL::tltGreenFlashing},
        {"qs", RTL::tltAcknowledge},  {"p ", RTL::tltPilotton},
        {"rp", RTL::tltRedPilotton},  {"gp", RTL::tltGreenPilotton},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        RTL segment;
        segment.setLightTypeAsString(QString::fromLatin1(row.code));
        EXPECT_EQ(segment.getLightType(), row.type);
    }
    // No code reaches tltNone or tltOff; anything else leaves the type as it was.
    for (const char* code : {"g r", "r", "", "zz", "gr ", " r"}) {
        SCOPED_TRACE(code);
        RTL segment(0, 0, 4, 2);
        segment.setLightTypeAsString(QString::fromLatin1(code));
        EXPECT_EQ(segment.getLightType(), RTL::tltNone);
        // The second round starts from yellow because a code that wrongly reset the type to
        // tltNone would go unnoticed on a fresh segment, which is tltNone already.
        segment.setLightType(RTL::tltYellow);
        segment.setLightTypeAsString(QString::fromLatin1(code));
        EXPECT_EQ(segment.getLightType(), RTL::tltYellow);
    }
}

TEST(RectangleTrafficLight, InBlackAndWhiteTheStatesKeepTheirLines)
{
    // At 4 pixels per mm: each segment 10 mm wide and 4 mm high, side by side.
    QLabel image;
    // Declared after the label it draws to, so it is destroyed first and never holds a pointer to
    // a dead label.
    DrawingArea area;
    area.setImage(&image);
    area.setPixelPerMM(4);
    area.setWidth(50);
    area.setHeight(10);
    area.setDrawBlackWhite(true);
    const RTL::TrafficLightType types[] = {RTL::tltRed, RTL::tltGreen, RTL::tltSwitchFlashing, RTL::tltPilotton};
    for (int i = 0; i < 4; ++i) {
        // In pixels each segment is 40 wide and reaches from y = 8 to y = 24 with its middle at
        // 16; segment i starts at x = 40 * i. All the sample points below follow from this.
        auto* segment = new RTL(10.0 * i, 2, 10.0 * i + 10, 6);
        segment->setLightType(types[i]);
        area.AddElement(segment);
    }
    // The segments and the black-and-white flag have to be in place before this call, as the
    // bitmap read next is the result of this drawing.
    area.Redraw();
    const QImage bitmap = area.getBitmap();
    // Splits at mid-grey, so a pixel softened at an edge still counts as one or the other.
    const auto black = [&](int x, int y) { return qGray(bitmap.pixel(x, y)) < 128; };
    // Red: two default-coloured halves with the line between them at y = 16.
    EXPECT_FALSE(black(20, 12));
    EXPECT_TRUE(black(20, 16));
    EXPECT_FALSE(black(20, 20));
    // Green: one rectangle, nothing in the middle.
    EXPECT_FALSE(black(60, 16));
    // The top border at 2 mm * 4 = 8 shows that the segment was drawn at all; otherwise the white
    // middle would prove nothing.
    EXPECT_TRUE(black(60, 8));
    // Switch flashing: black, with default-coloured squares alternating between the halves.
    EXPECT_TRUE(black(90, 12));
    // The squares are half the segment height wide, 2 mm or 8 pixels. Square 0 covers x 80 to 88
    // above the middle and square 1 covers x 88 to 96 below it, so (86, 13) and (94, 20) hit
    // squares, and (90, 12) and (86, 20) the black beside them.
    EXPECT_FALSE(black(86, 13)) << "square 0 in the upper half";
    EXPECT_TRUE(black(86, 20));
    EXPECT_FALSE(black(94, 20)) << "square 1 in the lower half";
    // Pilot tone: black squares on the bottom edge, a quarter of the height tall.
    EXPECT_TRUE(black(123, 22));
    EXPECT_FALSE(black(123, 17));
    // Squares are 8 pixels wide and repeat every 16: the first covers x 120 to 128 and the next
    // starts at 136, so 133 lies in the gap.
    EXPECT_FALSE(black(133, 22)) << "every second square";
}

TEST(TrafficLightBar, TimesStandAboveGreenAndRedAndAtWideEnoughNeighbours)
{
    // A time of -1 means there is none. A start of -1 suppresses both texts, as the lead-in row
    // shows, where the end 20 is given but not printed.
    struct Seg {
        const char* code;
        double width;
        int from, to;
    };
    // The rows come in pairs around the limits: a green end time needs 8.0 mm of its own width, a
    // yellow start time 6.0 mm of the segment before. Yellow also stays silent when that segment
    // already prints its end time, as the same number would stand twice at one edge.
    const struct {
        const char* name;
        std::optional<Seg> previous;
        Seg segment;
        std::optional<QString> start, end;
        const char* startBox; // "left" (x + 0.5 .. end) or "edge" (x - 2 .. x + 2, centred)
    } rows[] = {
        {"green 7.9 mm after a segment", Seg{"r ", 10, 0, 10}, {"gr", 7.9, 10, 18}, "10", std::nullopt, "left"},
        {"green 8.0 mm after a segment", Seg{"r ", 10, 0, 10}, {"gr", 8.0, 10, 18}, "10", "18", "left"},
        {"first segment of the bar", std::nullopt, {"gr", 10, 5, 15}, std::nullopt, "15", ""},
        {"red without an end time", Seg{"gr", 10, 0, 10}, {"r ", 10, 10, -1}, "10", std::nullopt, "left"},
        {"lead-in without times", Seg{"gr", 10, 0, 10}, {"r ", 10, -1, 20}, std::nullopt, std::nullopt, ""},
        {"yellow after 5.9 mm", Seg{"rg", 5.9, 0, 10}, {"ge", 4, 10, 13}, std::nullopt, std::nullopt, ""},
        {"yellow after 6.0 mm without end time", Seg{"rg", 6.0, 0, 10}, {"ge", 4, 10, 13}, "10", std::nullopt, "edge"},
        {"yellow after green with end time", Seg{"gr", 10, 0, 10}, {"ge", 4, 10, 13}, std::nullopt, std::nullopt, ""},
        {"yellow after narrow green without end", Seg{"gr", 7, 0, 10}, {"ge", 4, 10, 13}, "10", std::nullopt, "edge"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OpenBar bar(0, 40, 20, 200, 25);
        double x = 40;
        if (row.previous) {
            // The previous segment is added through the bar itself, because the texts of the next
            // one depend on what the bar remembers of it: that there was one, its width and
            // whether it got an end time.
            bar.AddTrafficLight(x, 20, x + row.previous->width, 25, row.previous->code, row.previous->from,
                                row.previous->to, 0);
            x += row.previous->width;
        }
        bar.AddTrafficLight(x, 20, x + row.segment.width, 25, row.segment.code, row.segment.from, row.segment.to, 0);
        const RTL* segment = bar.segment(bar.getCount() - 1);
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(textOf(segment->getStartText()), row.start);
        EXPECT_EQ(textOf(segment->getEndText()), row.end);
        if (const Text* t = segment->getStartText()) {
            const bool left = QString::fromLatin1(row.startBox) == "left";
            // Left-aligned times begin 0.5 mm inside their segment and may use its full width.
            // Times at an edge get a 4 mm box centred on the boundary, so they reach over the
            // neighbour too.
            EXPECT_DOUBLE_EQ(t->getStartX(), left ? x + 0.5 : x - 2.0);
            EXPECT_DOUBLE_EQ(t->getToX(), left ? x + row.segment.width : x + 2.0);
            EXPECT_EQ(t->getAlignment(), left ? taLeftJustify : taCenter);
            EXPECT_DOUBLE_EQ(t->getStartY(), 16.0);
            EXPECT_DOUBLE_EQ(t->getToY(), 20.0);
            EXPECT_EQ(t->getStyle(), bsClear);
        }
        if (const Text* t = segment->getEndText()) {
            EXPECT_DOUBLE_EQ(t->getToX(), x + row.segment.width - 0.5);
            EXPECT_EQ(t->getAlignment(), taRightJustify);
            EXPECT_EQ(t->getStyle(), bsClear);
        }
    }

    // Nothing for a span that does not run to the right; the bar forgets its previous
    // segment once it is empty again.
    OpenBar bar(0, 40, 20, 200, 25);
    // Zero width and negative width are both refused, before any child or text is created.
    bar.AddTrafficLight(50, 20, 50, 25, "gr", 1, 2, 3);
    bar.AddTrafficLight(50, 20, 45, 25, "gr", 1, 2, 3);
    EXPECT_EQ(bar.getCount(), 0u);
    bar.AddTrafficLight(40, 20, 50, 25, "r ", 0, 10, 0);
    // Empties the bar, and with it the memory of the red segment. Otherwise the green one added
    // next would count as a follower and print its start time 10.
    bar.OnPositionChanged();
    EXPECT_EQ(bar.getCount(), 0u);
    bar.AddTrafficLight(50, 20, 60, 25, "gr", 10, 20, 0);
    EXPECT_EQ(bar.segment(0)->getStartText(), nullptr) << "the first segment after emptying";
}

TEST(TrafficLightBar, DurationsFollowTheSwitchesOfTheirKind)
{
    // Red-yellow, yellow and switch flashing obey the second switch, so "rg" ignores the red one.
    // Flashing "b " and "xd" appear with all three switches off. A duration of 0 or less is not
    // shown whatever the switches say.
    const struct {
        const char* code;
        int duration;
        bool red, redYellow, green; // the three switches
        bool shown;
    } rows[] = {
        {"r ", 5, true, true, true, true},     {"r ", 5, false, true, true, false},
        {"rp", 5, false, true, true, false},   {"rw", 5, false, true, true, false},
        {"rg", 5, false, true, true, true},    {"rg", 5, true, false, true, false},
        {"ge", 5, true, false, true, false},   {"rd", 5, true, false, true, false},
        {"wb", 5, true, false, true, false},   {"gr", 5, true, true, false, false},
        {"gp", 5, true, true, false, false},   {"gr", 5, false, false, true, true},
        {"b ", 5, false, false, false, true},  {"xd", 5, false, false, false, true},
        {"r ", 0, true, true, true, false},    {"gr", -1, true, true, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.code) + " " + std::to_string(row.duration));
        OpenBar bar(0, 40, 20, 200, 25);
        bar.setShowRedDuration(row.red);
        bar.setShowRedyellowYellowDuration(row.redYellow);
        bar.setShowGreenDuration(row.green);
        bar.AddTrafficLight(40, 20, 60, 25, row.code, -1, -1, row.duration);
        const Text* text = bar.segment(0)->getCenterText();
        // A mismatch ends the whole test here, so the rows after it are not tried; this guards the
        // dereferences below.
        ASSERT_EQ(text != nullptr, row.shown);
        if (!text)
            continue;
        EXPECT_EQ(text->getValue(), QString::number(row.duration));
        EXPECT_EQ(text->getBrushColor(), RTL::getColor(bar.segment(0)->getLightType(), RTL::udText));
        // The solid background in the state's text colour covers the pattern behind the number;
        // the times above the bar use a clear one instead.
        EXPECT_EQ(text->getStyle(), bsSolid);
        EXPECT_TRUE(text->getShowOnlyIfTextFit());
        EXPECT_EQ(text->getAlignment(), taCenter);
        EXPECT_EQ(text->getLayout(), tlCenter);
        EXPECT_DOUBLE_EQ(text->getStartX(), 40);
        EXPECT_DOUBLE_EQ(text->getToY(), 25);
    }
}

TEST(TrafficLightBar, DetectorStrokesCombTheSpanWhileTheFlagIsSet)
{
    OpenBar bar(0, 0, 10, 100, 12);
    bar.AddDetector(0, 10, 10, 12, true);
    const QStringList strokes = childrenOf(bar);
    // n inner strokes plus one at each end give 30 + 2 = 32, spaced 10/31 mm apart. Each rises 1
    // mm from the bar's top edge.
    ASSERT_EQ(strokes.size(), 32) << "n = 30 on a bar 2 mm high";
    EXPECT_EQ(strokes.front(), "L 0,10-0,9");
    EXPECT_EQ(strokes.value(1), "L " + num(10.0 / 31) + ",10-" + num(10.0 / 31) + ",9");
    EXPECT_EQ(strokes.value(30), "L " + num(300.0 / 31) + ",10-" + num(300.0 / 31) + ",9");
    EXPECT_EQ(strokes.back(), "L 10,10-10,9");

    OpenBar none(0, 0, 10, 100, 12);
    // A cleared flag, an empty span and a reversed span must each add nothing, not even the two
    // end strokes.
    none.AddDetector(0, 10, 10, 12, false);
    none.AddDetector(5, 10, 5, 12, true);
    none.AddDetector(6, 10, 5, 12, true);
    EXPECT_EQ(none.getCount(), 0u);
}

namespace {

// A transcript of group 1 (codes and detector flags per second) beside a second group that
// stays red, and a scale whose ticks show its seconds.
class BarFixture : public kvtest::PrintoutTest {
protected:
    // Builds lines like " P1 050*R  R ": the second in three digits, the detector flag, the
    // two-character code of group 1 and a constant red for group 2. The codes must keep their
    // trailing blank, or the columns after them shift.
    void load(const std::vector<std::pair<const char*, bool>>& seconds, int firstTime)
    {
        // Has to be set before the first line is analysed, or the seconds already read would go
        // without their numbers.
        list.setOnModifiedEvent([](DisplayDataList*) {}); // numbers the seconds
        list.analyseDataLine("Gruppe 01 02");
        int t = firstTime;
        for (const auto& [code, detector] : seconds) {
            list.analyseDataLine(QStringLiteral(" P1 %1").arg(t++, 3, 10, QLatin1Char('0'))
                                 + (detector ? QStringLiteral("*") : QStringLiteral(" ")) + QString::fromLatin1(code)
                                 + QStringLiteral(" R "));
            // A failed ASSERT leaves only load, not the calling test, which then goes on with a
            // scale that has no lines.
            ASSERT_EQ(list.back()->getType(), IDisplayData::dtPhase);
        }
        // At 3 mm per second, tick i stands at 40 + 3 * i, which is where the expected edges in
        // the tests come from: second 3 is at 49.
        scale.setTickDistance(3.0);
        scale.setDataList(&list);
        const auto& lines = list.planLines();
        for (size_t i = 0; i < lines.size(); ++i)
            scale.getTick(i)->setDisplayData(lines[i]);
    }

    // The scale points into the list and its ticks hold the list's lines, so the list is declared
    // first and destroyed last.
    DisplayDataList list;
    XScale scale{40, 10, 200, 19};
    // Starts at the same x as the scale, so nothing lies between the bar's start and the first
    // tick.
    OpenBar bar{0, 40, 20, 200, 25};
};

} // namespace

TEST_F(BarFixture, UpdateCutsTheBarIntoRunsOfEqualState)
{
    // Three red seconds from 50 on, two green, one yellow and two red. At 3 mm each, the widths
    // are 9, 6, 3 and 6 mm.
    load({{"R ", false}, {"R ", true}, {"R ", true}, {"Gr", false}, {"Gr", false}, {"Ge", true}, {"R ", false},
          {"R ", false}},
         50);
    bar.UpdateData(&scale);
    // The lead-in from the bar's start to the first tick is empty: both stand at 40.
    struct Expected {
        RTL::TrafficLightType type;
        double from, to;
        std::optional<QString> start, end, duration;
    };
    // The 6 mm green is too narrow for its end time 55, so the yellow after it prints 55 as its
    // start. Green prints 53 although the red before it already shows it as its end, because only
    // yellow holds back.
    const Expected expected[] = {
        {RTL::tltRed, 40, 49, std::nullopt, "53", "3"},
        {RTL::tltGreen, 49, 55, "53", std::nullopt, "2"},
        {RTL::tltYellow, 55, 58, "55", std::nullopt, "1"},
        {RTL::tltRed, 58, 64, "56", std::nullopt, "2"}, // open at the end: both seconds, to the last one's end
    };
    std::vector<const RTL*> segments;
    // Strokes and segments share the bar's child list, and where they interleave depends on when a
    // detector span ends, so they are sorted apart before being compared.
    QStringList strokes;
    for (std::uint32_t i = 0; i < bar.getCount(); ++i) {
        if (const auto* s = dynamic_cast<const RTL*>(bar.getElement(i)))
            segments.push_back(s);
        else
            strokes << describe(bar.getElement(i));
    }
    ASSERT_EQ(segments.size(), std::size(expected));
    for (size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        const RTL* s = segments[i];
        EXPECT_EQ(s->getLightType(), expected[i].type);
        EXPECT_NEAR(s->getStartX(), expected[i].from, 1e-9);
        EXPECT_NEAR(s->getToX(), expected[i].to, 1e-9);
        EXPECT_DOUBLE_EQ(s->getStartY(), 20);
        EXPECT_DOUBLE_EQ(s->getToY(), 25);
        EXPECT_EQ(textOf(s->getStartText()), expected[i].start);
        EXPECT_EQ(textOf(s->getEndText()), expected[i].end);
        EXPECT_EQ(textOf(s->getCenterText()), expected[i].duration);
    }
    // The detector set at seconds 1, 2 and 5: strokes from tick 1 to tick 3 (6 mm, n = 7)
    // and from tick 5 to tick 6 (3 mm, n = 3).
    ASSERT_EQ(strokes.size(), 9 + 5);
    // The first span gives 7 + 2 strokes and the second 3 + 2, both ends included. Index 8 is
    // therefore the last stroke at tick 3 (49) and index 9 the first at tick 5 (55).
    EXPECT_EQ(strokes.front(), "L 43,20-43,19");
    EXPECT_EQ(strokes.value(8), "L 49,20-49,19");
    EXPECT_EQ(strokes.value(9), "L 55,20-55,19");
    EXPECT_EQ(strokes.back(), "L 58,20-58,19");

    // Absolute time: the seconds of the recording instead of those of the cycle.
    bar.setShowAbsTime(true);
    // The time texts are made while the bar is built, so the switch shows in the segments only
    // after another update. getDisplayTime, by contrast, follows the switch at once, as the calls
    // below show.
    bar.UpdateData(&scale);
    const RTL* green = nullptr;
    for (std::uint32_t i = 0; i < bar.getCount() && !green; ++i) {
        const auto* s = dynamic_cast<const RTL*>(bar.getElement(i));
        green = s && s->getLightType() == RTL::tltGreen ? s : nullptr;
    }
    ASSERT_NE(green, nullptr);
    // The recording starts at cycle second 50, so cycle second 53 is its second 3.
    EXPECT_EQ(textOf(green->getStartText()), QStringLiteral("3"));
    EXPECT_EQ(bar.getDisplayTime(list.planLines()[2]), 2);
    bar.setShowAbsTime(false);
    EXPECT_EQ(bar.getDisplayTime(list.planLines()[2]), 52);
    // No line gives -1, the same value AddTrafficLight takes as having no time.
    EXPECT_EQ(bar.getDisplayTime(nullptr), -1);
}

TEST_F(BarFixture, UpdateSkipsHiddenTicksAndTicksWithoutALine)
{
    load({{"R ", false}, {"Gr", false}, {"Gr", false}, {"R ", false}, {"R ", false}}, 0);
    // Tick 1 is the first green one. With it hidden the change is seen only at tick 2, 40 + 2 * 3
    // = 46, instead of 43.
    scale.getTick(1)->setVisible(false);
    bar.UpdateData(&scale);
    // Red now runs from tick 0 to tick 2, the first tick left that shows green.
    ASSERT_GE(bar.getCount(), 2u);
    EXPECT_NEAR(bar.segment(0)->getToX(), 46, 1e-9);
    EXPECT_EQ(bar.segment(1)->getLightType(), RTL::tltGreen);

    scale.HideAllTicks();
    bar.UpdateData(&scale);
    EXPECT_EQ(bar.getCount(), 0u) << "no tick left: no segment";
    // Puts strokes into the bar that the hidden ticks had left empty; without them the next check
    // would pass even if nothing was cleared.
    bar.AddDetector(40, 20, 50, 25, true);
    bar.UpdateData(nullptr);
    EXPECT_EQ(bar.getCount(), 0u) << "without a scale the bar is only emptied";
}

TEST_F(BarFixture, ADetectorSpanInsideTheFirstRunLeavesNoTraceOfTheLastUpdate)
{
    // The detector goes off inside the first red run, so its strokes are the bar's first
    // children; the red segment that follows is still the bar's first segment.
    load({{"R ", true}, {"R ", false}, {"R ", false}, {"Gr", false}, {"Gr", false}, {"R ", false}}, 10);
    // One update could not show the fault guarded against: only from the second on is there a last
    // segment of an earlier update that might be taken for the predecessor, which would print 10
    // above the first red.
    for (int update = 0; update < 3; ++update) {
        SCOPED_TRACE(update);
        bar.UpdateData(&scale);
        const RTL* first = nullptr;
        // Steps over the detector strokes at the front; element 0 is not a segment here.
        for (std::uint32_t i = 0; i < bar.getCount() && !first; ++i)
            first = dynamic_cast<const RTL*>(bar.getElement(i));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getLightType(), RTL::tltRed);
        EXPECT_EQ(first->getStartText(), nullptr) << "the first segment of a bar has no start time";
        EXPECT_EQ(textOf(first->getEndText()), QStringLiteral("13"));
    }
}

TEST(TrafficLightBar, APrintoutWhosePagesStartWithADetectorSpanDrawsEveryPage)
{
    // Each page of 180 seconds is a new recalculation of the same bars; group 1's detector
    // is on in the first second of each page, inside its green run.
    QStringList lines = kvtest::asRunPrintout(360);
    // The last 360 lines are the seconds, one line each, so whatever comes before them is the
    // header.
    const int header = int(lines.size()) - 360;
    for (int second : {0, 1, 180, 181})
        lines[header + second][7] = u'*';
    DisplayDataList shown;
    for (const QString& line : lines)
        shown.analyseDataLine(line);
    // Works on iterators into the list, so the list must stay alive and unchanged until the pages
    // are printed.
    AnalysePrintDruck druck(shown, shown.cbegin(), shown.cend(), AnalysePrintSettings(), {}, {},
                            QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    kvtest::TRecordingPrinter printer(1754, 1240, false, 150);
    druck.PrintPages(printer, {0, 0, printer.pageWidth(), printer.pageHeight(), 150, 150});
    // 360 seconds at 180 per page make two pages, and the second is reached only if redrawing the
    // same bars after the first succeeds.
    EXPECT_EQ(printer.pages().size(), 2u);
}
