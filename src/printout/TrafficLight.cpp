/*
 * Turns the ticks of a time scale into a bar of signal states, drawn as coloured and patterned
 * segments. UpdateData joins neighbouring ticks with the same state code into one span, and each
 * span becomes a RectangleTrafficLight that builds its shapes from one row of a state table. The
 * bar then gives the segment its start, end and duration texts, depending on the state, the width
 * and the segment before. Drawing comes later and uses what was built, with one time row shared by
 * the bar's segments and restarted on each pass. A change of position empties the bar, so
 * UpdateData has to fill it again.
 */
#include "printout/TrafficLight.h"

#include "printout/DisplayDataLines.h"
#include "text/Texts.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Graphics2D {

namespace {

using TLT = RectangleTrafficLight::TrafficLightType;

constexpr TColor Red = rgbColor(255, 0, 0);
constexpr TColor Yellow = rgbColor(255, 255, 0);
constexpr TColor Green = rgbColor(0, 255, 0);
constexpr TColor White = rgbColor(255, 255, 255);
constexpr TColor Black = rgbColor(0, 0, 0);

// The patterns laid over the fill, in the order they are built.
enum Pattern : unsigned {
    // One bit each, so that a state can join several: tltDark has both diagonals, 8 | 16 = 24.
    Checkerboard = 1u << 0,
    Squares = 1u << 1,
    Bands = 1u << 2,
    RisingDiagonal = 1u << 3,
    FallingDiagonal = 1u << 4,
    LowerDiagonal = 1u << 5,
    HatchFullHeight = 1u << 6,
    HatchLowerHalf = 1u << 7,
    Crosses = 1u << 8,
    Chevrons = 1u << 9,
    WaitingBar = 1u << 10,
};

// The down colour fills the lower half, or the pieces of the checkerboard and the bands; for the
// other whole fills it is only reported by getColor. The text colour is the background behind the
// duration, not the colour of its digits. The upBW colour goes to whole fills and to the frame of
// the bands, while halves do not use it.
struct LightState {
    int nameId;
    TColor up, upBW, down, text;
    bool halves; // two halves, upper and lower colour, instead of one whole fill
    unsigned patterns;
};

// Indexed by the type's value.
constexpr LightState kStates[] = {
    {11500, White, clDefault, White, White, false, 0},                                 // tltNone
    {11501, Red, clDefault, Red, Red, true, 0},                                        // tltRed
    {11503, Yellow, clDefault, Yellow, Yellow, false, RisingDiagonal},                 // tltYellow
    {11504, Green, clDefault, Green, Green, false, 0},                                 // tltGreen
    {11505, White, clDefault, White, White, false, RisingDiagonal | FallingDiagonal},  // tltDark
    {11507, Red, clDefault, Yellow, White, true, RisingDiagonal},                      // tltRedYellow
    {11508, Yellow, clDefault, Yellow, Yellow, false, HatchFullHeight},                // tltFlashing
    {11509, Red, clDefault, Yellow, White, true, HatchLowerHalf},                      // tltRedFlashing
    {11511, Green, clDefault, Yellow, Green, true, HatchLowerHalf},                    // tltGreenAndFlashing
    {11518, Green, clDefault, Yellow, Green, true, LowerDiagonal | Chevrons},          // tltGreenFlashingAndYellow
    {11512, Red, clDefault, Yellow, White, true, LowerDiagonal},                       // tltRedAndYellow
    {11513, Green, clDefault, Yellow, Green, true, LowerDiagonal},                     // tltGreenAndYellow
    {11514, White, clDefault, White, White, false, 0},                                 // tltOff
    {11510, Green, clDefault, Green, Green, false, Crosses},                           // tltGreenFlashing
    {11517, Green, clDefault, Yellow, Green, true, HatchLowerHalf | Chevrons},         // tltGreenFlashingAndFlashing
    {11515, Yellow, Black, White, White, false, Checkerboard},                         // tltSwitchFlashing
    {11516, Yellow, Black, White, White, false, Bands},                                // tltAcknowledge
    {11519, White, clDefault, White, White, false, Squares},                           // tltPilotton
    {11520, Red, clDefault, Red, Red, true, Squares},                                  // tltRedPilotton
    {11521, Green, clDefault, Green, Green, false, Squares},                           // tltGreenPilotton
    {11502, Red, clDefault, Red, Red, true, WaitingBar},                               // tltRedWaiting
    {11506, White, clDefault, White, White, false, RisingDiagonal | FallingDiagonal | WaitingBar}, // tltDarkWaiting
};
// Checks the number of rows but not their order: a new type needs its row at the place of its
// value.
static_assert(std::size(kStates) == RectangleTrafficLight::tltDarkWaiting + 1);

// The state codes of a plan-as-run line in the order they are tried.
struct CodeType {
    // Codes are two characters long, short ones being filled up with a space. The comparison is
    // exact but for case, so "GR" is found while "r" without its space is not.
    const char* code;
    TLT type;
};
constexpr CodeType kCodes[] = {
    {"- ", RectangleTrafficLight::tltDark},
    {"-w", RectangleTrafficLight::tltDarkWaiting},
    {"r ", RectangleTrafficLight::tltRed},
    {"rw", RectangleTrafficLight::tltRedWaiting},
    {"gr", RectangleTrafficLight::tltGreen},
    {"rg", RectangleTrafficLight::tltRedYellow},
    {"ry", RectangleTrafficLight::tltRedYellow},
    {"ge", RectangleTrafficLight::tltYellow},
    {"ye", RectangleTrafficLight::tltYellow},
    {"b ", RectangleTrafficLight::tltFlashing},
    {"f ", RectangleTrafficLight::tltFlashing},
    {"rd", RectangleTrafficLight::tltRedAndYellow},
    {"rb", RectangleTrafficLight::tltRedFlashing},
    {"rf", RectangleTrafficLight::tltRedFlashing},
    {"gd", RectangleTrafficLight::tltGreenAndYellow},
    {"gy", RectangleTrafficLight::tltGreenAndYellow},
    {"xd", RectangleTrafficLight::tltGreenFlashingAndYellow},
    {"gb", RectangleTrafficLight::tltGreenAndFlashing},
    {"gf", RectangleTrafficLight::tltGreenAndFlashing},
    {"xb", RectangleTrafficLight::tltGreenFlashingAndFlashing},
    {"wb", RectangleTrafficLight::tltSwitchFlashing},
    {"x ", RectangleTrafficLight::tltGreenFlashing},
    {"qs", RectangleTrafficLight::tltAcknowledge},
    {"p ", RectangleTrafficLight::tltPilotton},
    {"rp", RectangleTrafficLight::tltRedPilotton},
    {"gp", RectangleTrafficLight::tltGreenPilotton},
};

// The type of a state code, compared in lower case; the fallback for a code not in the table.
TLT typeOfCode(QStringView code, TLT fallback)
{
    for (const CodeType& entry : kCodes) {
        if (code.compare(QLatin1StringView(entry.code), Qt::CaseInsensitive) == 0)
            return entry.type;
    }
    return fallback;
}

// Null for a value outside the table. Each caller deals with that in its own way: no shapes, an
// empty name, or the colours of tltNone.
const LightState* stateOf(TLT type)
{
    return type >= 0 && type < TLT(std::size(kStates)) ? &kStates[type] : nullptr;
}

// Hands back a bare pointer, which the callers pass on to AddElement.
Rectangle* filledRectangle(double x, double y, double toX, double toY, TColor brush, bool border)
{
    auto* rectangle = new Rectangle(x, y, toX, toY);
    rectangle->setBrushColor(brush);
    rectangle->setDrawBorder(border);
    return rectangle;
}

Text* timeText(double fromX, double fromY, double toX, double toY, int value, TextAlignment alignment)
{
    auto* text = new Text(fromX, fromY, toX, toY, QString::number(value));
    text->setAlignment(alignment);
    text->setStyle(bsClear);
    return text;
}

} // namespace

// Builds no shapes yet; setLightType or OnPositionChanged does that.
RectangleTrafficLight::RectangleTrafficLight() = default;

RectangleTrafficLight::RectangleTrafficLight(double fromX, double fromY, double toX, double toY)
    : GraphicGroupBase(fromX, fromY, toX, toY)
{
    // Called here because a base constructor cannot reach an override of this class.
    OnPositionChanged();
}

RectangleTrafficLight::RectangleTrafficLight(double fromX, double fromY, double toX, double toY,
                                             TrafficLightType type)
    : GraphicGroupBase(fromX, fromY, toX, toY), m_TrafficLightType(type)
{
    OnPositionChanged();
}

RectangleTrafficLight::~RectangleTrafficLight() = default;

// Fill and pattern come first, so that the texts lie on top. Start and end times go through the
// shared time row if one is set; the duration is drawn directly.
void RectangleTrafficLight::Draw(DrawingArea* area)
{
    GraphicGroupBase::Draw(area);
    for (Text* text : {m_pStartText.get(), m_pEndText.get()}) {
        if (text && m_pTimeRow)
            m_pTimeRow->draw(*text, area);
        else if (text)
            text->Draw(area);
    }
    if (m_pCenterText)
        m_pCenterText->Draw(area);
}

// Builds all shapes anew from the current corners and type. Shapes are added from the ground up:
// fill first, then the patterns over it. Times and duration are not made here but come in through
// the setters.
void RectangleTrafficLight::OnPositionChanged()
{
    Clear();
    const LightState* state = stateOf(m_TrafficLightType);
    // Checked after Clear, so an unknown type leaves no shapes of the former one behind.
    if (!state)
        return;
    const double x0 = m_startX, y0 = m_startY, x1 = m_toX, y1 = m_toY;
    const double W = x1 - x0, H = y1 - y0;

    if (state->halves) {
        AddElement(filledRectangle(x0, y0, x0 + W, y0 + H / 2, state->up, true));
        AddElement(filledRectangle(x0, y0 + H / 2, x0 + W, y0 + H, state->down, true));
    } else {
        Rectangle* whole = filledRectangle(x0, y0, x1, y1, state->up, true);
        whole->setBrushColorBW(state->upBW);
        AddElement(whole);
    }
    // Every pattern below divides by the height.
    if (!(H > 0))
        return;
    // The height is above zero from here on; the negated test turns back a NaN as well. A flat
    // segment keeps its plain fill.
    const unsigned patterns = state->patterns;
    // Outlines the segment once more after the borderless pieces of a pattern, which reach up to
    // its edges.
    const auto frame = [&](TColor brushBW) {
        Rectangle* border = filledRectangle(x0, y0, x1, y1, clDefault, true);
        border->m_BrushStyle = bsClear;
        border->setBrushColorBW(brushBW);
        AddElement(border);
    };
    if (patterns & (Checkerboard | Squares)) {
        // Rounds to the number of columns about half the height wide. For W = 9 and H = 4 that is
        // floor(4.5 + 0.5) = 5 columns of 1.8. At least one is kept, as the step divides by the
        // count.
        const int count = std::max(static_cast<int>(std::floor(W / H * 2.0 + 0.5)), 1);
        const double step = W / count;
        if (patterns & Checkerboard) {
            for (int i = 0; i < count; ++i) {
                // Even columns fill the upper half and odd ones the lower half, and the fill shows
                // through in the others.
                const double x = x0 + i * step, y = y0 + (i % 2) * H / 2;
                AddElement(filledRectangle(x, y, x + step, y + H / 2, state->down, false));
            }
            frame(clDefault);
        } else {
            // Every second column gets a mark a quarter of the height tall, standing on the y1
            // edge: 5 columns give marks at 0, 2 and 4.
            for (int i = 0; i < count; i += 2) {
                const double x = x0 + i * step;
                Rectangle* square = filledRectangle(x, y1, x + step, y1 - H / 4, Black, false);
                // Black in both modes: in black and white the pilot-tone states would
                // otherwise look like a segment without state.
                square->setBrushColorBW(Black);
                AddElement(square);
            }
        }
    }
    // Covers the outer thirds and leaves the fill visible in the middle: white, yellow, white for
    // tltAcknowledge.
    if (patterns & Bands) {
        AddElement(filledRectangle(x0, y0, x0 + W, y0 + H / 3, state->down, false));
        AddElement(filledRectangle(x0, y0 + 2 * H / 3, x0 + W, y0 + H, state->down, false));
        frame(state->upBW);
    }
    if (patterns & RisingDiagonal)
        AddElement(new Line(x0, y1, x1, y0));
    if (patterns & FallingDiagonal)
        AddElement(new Line(x0, y0, x1, y1));
    // Stops at half height on the right, so the line stays within the lower half.
    if (patterns & LowerDiagonal)
        AddElement(new Line(x0, y1, x1, y1 - H / 2));

    // The number of marks grows with the width, about one for each third of the height. W = 10 and
    // H = 5 give 6 marks at 10 / 7 = 1.43 apart; dividing by n + 1 keeps them off both edges. A
    // segment narrower than a third of its height gets none.
    const int n = static_cast<int>(3.0 * W / H);
    const double offset = W / (n + 1);
    if (patterns & (HatchFullHeight | HatchLowerHalf)) {
        const double top = patterns & HatchFullHeight ? y0 : y0 + H / 2;
        for (int j = 1; j <= n; ++j)
            AddElement(new Line(x0 + j * offset, top, x0 + j * offset, y0 + H));
    }
    if (patterns & Crosses) {
        for (int k = 1; k <= n; ++k)
            AddElement(new XLine(x0 + k * offset, y0 + H / 2, offset / 2));
    }
    if (patterns & Chevrons) {
        const double yc = y0 + H / 2;
        // Each pair of strokes forms a V with its tip at mid height. Its arms reach half a spacing
        // to either side, so neighbours touch and make a zigzag.
        for (int l = 1; l <= n; ++l) {
            const double xl = x0 + l * offset;
            AddElement(new Line(xl - offset / 2, yc - H / 4, xl, yc));
            AddElement(new Line(xl + offset / 2, yc - H / 4, xl, yc));
        }
    }
    if (patterns & WaitingBar) {
        auto* bar = new Line(x0 + 0.5, y0 + 3 * H / 4, x1 - 0.5, y0 + 3 * H / 4);
        bar->setPenWidth(1.0);
        AddElement(bar);
    }
}

void RectangleTrafficLight::setLightType(TrafficLightType type)
{
    m_TrafficLightType = type;
    OnPositionChanged();
}

// Gives the state's name from the text table, whereas setLightTypeAsString takes a code such as
// "gr", so the result is not meant to be fed back in.
QString RectangleTrafficLight::getLightTypeAsString() const
{
    const LightState* state = stateOf(m_TrafficLightType);
    return state ? LoadStr(state->nameId) : QString();
}

// An unknown code keeps the present state here, while the bar turns it into a tltNone segment.
void RectangleTrafficLight::setLightTypeAsString(const QString& code)
{
    // No code of the table stands for tltNone, so it marks a code that changes nothing.
    const TLT type = typeOfCode(code, tltNone);
    if (type != tltNone)
        setLightType(type);
}

TColor RectangleTrafficLight::getColor(TrafficLightType type, UpDownText part)
{
    const LightState* state = stateOf(type);
    if (!state)
        state = &kStates[tltNone];
    switch (part) {
    case udUp: return state->up;
    case udUpBW: return state->upBW;
    case udDown: return state->down;
    case udText: return state->text;
    }
    // Reached only with a part outside the four values above.
    return White;
}

// These three setters take the text over and release the one held before; null removes it.
void RectangleTrafficLight::setStartText(Text* text) { m_pStartText.reset(text); }
void RectangleTrafficLight::setEndText(Text* text) { m_pEndText.reset(text); }
void RectangleTrafficLight::setCenterText(Text* text) { m_pCenterText.reset(text); }

// The index picks this bar's signal out of every data line, for its state code, its detector and
// its duration alike.
TrafficLightBar::TrafficLightBar(int index, double fromX, double fromY, double toX, double toY)
    : GraphicGroupBase(fromX, fromY, toX, toY), m_index(index)
{
    OnPositionChanged();
}

void TrafficLightBar::Draw(DrawingArea* area)
{
    // Must come before the segments are drawn, as they all write their times into this one row.
    m_timeRow.restart();
    GraphicGroupBase::Draw(area);
}

void TrafficLightBar::OnPositionChanged()
{
    // The previous segment was one of the children just destroyed.
    Clear();
    // A pointer left here would dangle, and addTrafficLight reads the width and end text of the
    // previous segment through it.
    m_pPrevTrafficLight = nullptr;
}

// Walks the visible ticks and closes a segment whenever the code changes. With ticks at 0, 1, 2, 3
// coded "r ", "r ", "gr", "gr" and a bar starting at 0, the first tick closes an empty span that
// is dropped. The third closes red from 0 to 2, and the end adds green from 2 to 4.
void TrafficLightBar::UpdateData(XScale* scale)
{
    OnPositionChanged();
    if (!scale)
        return;
    const DisplayDataList* list = scale->getDataList();
    QStringView code;
    double startX = m_startX;
    const DisplayDataPhase* startLine = nullptr;
    QStringView lastCode;
    double lastX = m_startX;
    bool flag = false;
    double detectorStartX = m_startX;

    // Times and duration of the segment that begins at startLine.
    const auto fromTime = [&] { return startLine && !(startX < m_startX) ? getDisplayTime(startLine) : -1; };
    const auto duration = [&] { return startLine && list ? list->getDurationTime(startLine, m_index) : 0; };

    const std::uint32_t count = scale->getCountTicks();
    for (std::uint32_t i = 0; i < count; ++i) {
        // Ticks that are hidden or have no data do not end a segment; a code that is the same on
        // both sides runs on across them.
        const XScaleTick* tick = scale->getTick(i);
        if (!tick || !tick->getDisplayData() || !tick->getVisible())
            continue;
        const DisplayDataPhase* line = tick->getDisplayData();
        lastCode = line->PhaseView(m_index);
        lastX = tick->getStartX();
        if (lastCode != code) {
            // The time of the new line is both the end of the segment closed here and the start of
            // the next one. If the first tick lies right of the bar's start, the gap becomes a
            // tltNone segment without times.
            addTrafficLight(startX, m_startY, lastX, m_toY, code, fromTime(), getDisplayTime(line), duration());
            code = lastCode;
            startX = lastX;
            startLine = line;
        }
        const bool detector = line->Melder(m_index);
        // Detector spans follow the same scheme with their own start, independent of the state
        // changes. They begin as off, and AddDetector draws nothing for spans that are off.
        if (detector != flag) {
            AddDetector(detectorStartX, m_startY, lastX, m_toY, flag);
            flag = detector;
            detectorStartX = lastX;
        }
    }
    // The last tick shown is a whole second too: its run and its detector span end a tick
    // further on, or a page would leave out its last second and a capture its final one.
    const double endX = startLine ? lastX + scale->getTickDistance() : lastX;
    // No line follows the last segment, so its end time is passed as -1 and not shown.
    if (startX != endX)
        addTrafficLight(startX, m_startY, endX, m_toY, lastCode, fromTime(), -1, duration());
    if (detectorStartX != endX)
        AddDetector(detectorStartX, m_startY, endX, m_toY, flag);
}

void TrafficLightBar::AddTrafficLight(double startX, double startY, double toX, double toY, const QString& code,
                                      int fromTime, int toTime, int diffTime)
{
    addTrafficLight(startX, startY, toX, toY, QStringView(code), fromTime, toTime, diffTime);
}

// Makes one segment and decides which numbers it carries. Only the type found for the code is
// kept, so the view need not outlive the call.
void TrafficLightBar::addTrafficLight(double startX, double startY, double toX, double toY, QStringView code,
                                      int fromTime, int toTime, int diffTime)
{
    // Drops spans without width, which UpdateData produces at the first tick. They do not become
    // the previous segment either.
    if (!(toX > startX))
        return;
    auto* segment = new RectangleTrafficLight(startX, startY, toX, toY, typeOfCode(code, RectangleTrafficLight::tltNone));
    segment->setTimeRow(&m_timeRow);
    AddElement(segment);
    const RectangleTrafficLight* previous = m_pPrevTrafficLight;
    const double width = toX - startX;
    const double previousWidth = previous ? previous->getToX() - previous->getStartX() : 0;
    using RTL = RectangleTrafficLight;
    const RTL::TrafficLightType type = segment->getLightType();
    const bool greenOrRed = type == RTL::tltGreen || type == RTL::tltRed;

    if (fromTime >= 0) {
        // The first segment of a bar shows no start time. Green and red write theirs inside their
        // own width. Other states centre it on the boundary, provided the segment before is at
        // least 6 wide and does not already show the same time as its end. After a green 7 wide,
        // too narrow for an end time, yellow therefore shows it.
        if (previous) {
            if (greenOrRed)
                segment->setStartText(timeText(startX + 0.5, startY - 4.0, toX, startY, fromTime, taLeftJustify));
            else if (previousWidth >= 6.0 && !previous->getEndText())
                segment->setStartText(timeText(startX - 2.0, startY - 4.0, startX + 2.0, startY, fromTime, taCenter));
        }
        // Needs 8 units of width, as the start time may stand in the same space above the segment.
        if (greenOrRed && toTime >= 0 && width >= 8.0)
            segment->setEndText(timeText(startX, startY - 4.0, toX - 0.5, startY, toTime, taRightJustify));
    }
    if (diffTime > 0) {
        // Three switches cover the groups of states below; those not listed show their duration
        // regardless.
        bool show = true;
        switch (type) {
        case RTL::tltRed:
        case RTL::tltRedPilotton:
        case RTL::tltRedWaiting: show = m_bShowRedDuration; break;
        case RTL::tltYellow:
        case RTL::tltRedYellow:
        case RTL::tltRedAndYellow:
        case RTL::tltSwitchFlashing: show = m_bShowRedyellowYellowDuration; break;
        case RTL::tltGreen:
        case RTL::tltGreenPilotton: show = m_bShowGreenDuration; break;
        default: break;
        }
        if (show) {
            auto* text = new Text(startX, startY, toX, toY, QString::number(diffTime));
            text->setAlignment(taCenter);
            text->setLayout(tlCenter);
            text->setShowOnlyIfTextFit(true);
            text->setStyle(bsSolid);
            // Puts a plain ground under the number: for tltRedYellow it is white over the red and
            // yellow halves.
            text->setBrushColor(RTL::getColor(type, RTL::udText));
            segment->setCenterText(text);
        }
    }
    m_pPrevTrafficLight = segment;
}

// Draws short strokes one unit outward from the startY edge. A span 4 wide on a bar 8 high has n =
// 3 and offset 1, so strokes stand at 0, 1, 2 and 3, and the last line adds the one at 4. Without
// height only the two ends are marked.
void TrafficLightBar::AddDetector(double startX, double startY, double toX, double toY, bool flag)
{
    if (!(startX < toX) || !flag)
        return;
    const double height = toY - startY;
    const int n = height > 0 ? static_cast<int>(6.0 * (toX - startX) / height) : 0;
    const double offset = (toX - startX) / (n + 1);
    for (int i = 0; i <= n; ++i) {
        const double x = startX + i * offset;
        AddElement(new Line(x, startY, x, startY - 1.0));
    }
    AddElement(new Line(toX, startY, toX, startY - 1.0));
}

// A missing line gives -1, which addTrafficLight reads as no time to show.
int TrafficLightBar::getDisplayTime(const DisplayDataPhase* line) const
{
    if (!line)
        return -1;
    return m_bShowAbsTime ? line->m_AbsTime : line->m_Time;
}

} // namespace Graphics2D
