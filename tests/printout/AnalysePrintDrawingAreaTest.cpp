// The analysis picture: the fixed layout with and without legend, the window of seconds with
// its tick numbering, cycle and program markers, the group labels and failure marks, the
// scroll bar, the zoom, and what happens to a list handed over with ownership.

#include "PrintoutTestSupport.h"

#include "printout/AnalysePrintDrawingArea.h"
#include "checks/QtPrinters.h"
#include "support/Screenshot.h"

#include <QImage>
#include <QLabel>
#include <QScrollBar>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Graphics2D;
using RTL = RectangleTrafficLight;

namespace {

// Four pixels to a millimetre make one pixel 0.25 mm, so sizes rounded to whole pixels come out as
// multiples of 0.25 mm, such as the bar pitch of 41 pixels or 10.25 mm.
constexpr double kPixelPerMM = 4.0;

// A transcript built from line objects, so each second says exactly what it holds.
class Recording {
public:
    explicit Recording(int groups = 8) { list.m_groupCountTable = groups; }

    // Codes hold two characters per group, detectors one, with a star for true: codes "R Gr" with
    // detectors " *" give group 1 "R " and false, group 2 "Gr" and true. A lone last character is
    // dropped, and groups past the end of detectors get false. Without codes the line has a time
    // and a program but no groups. The returned pointer stays owned by the list.
    DisplayDataPhase* second(int time, int program = 1, const QString& codes = {}, const QString& detectors = {})
    {
        auto line = std::make_unique<DisplayDataPhase>();
        line->m_Time = time;
        line->m_Prog = program;
        for (qsizetype i = 0; i + 1 < codes.size(); i += 2) {
            line->m_PhaseVector.push_back(QStringView(codes).mid(i, 2));
            line->m_MelderVector.push_back(i / 2 < detectors.size() && detectors[i / 2] == u'*');
        }
        DisplayDataPhase* raw = line.get();
        list.push_back(std::move(line));
        return raw;
    }
    void seconds(const std::vector<int>& times, int program = 1)
    {
        for (int t : times)
            second(t, program);
    }
    // The id counts from 1, as the label shows it, whereas flashing() takes indexes from 0: id 7
    // and flag 6 mean the same bar.
    void groupName(int id, const QString& name)
    {
        auto line = std::make_unique<DisplayDataGroup>();
        line->m_id = id;
        line->m_Name = name;
        list.push_back(std::move(line));
    }
    void flashing(const std::vector<int>& groups)
    {
        auto line = std::make_unique<DisplayDataFlashing>();
        for (int g : groups)
            line->flags()[g] = true;
        list.push_back(std::move(line));
    }

    // The area gets a bare pointer to this list from show(), so the Recording has to stay alive
    // while the area draws from it.
    DisplayDataList list;
};

std::vector<int> secondsFromTo(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

// Marker groups mix lines and texts; only the texts are collected, in the order they were added. A
// null group gives an empty list, so a comparison with expected texts fails instead of crashing.
QStringList textsOf(const GraphicGroupBase* group)
{
    QStringList texts;
    for (std::uint32_t i = 0; group && i < group->getCount(); ++i) {
        if (const auto* text = dynamic_cast<const Text*>(group->getElement(i)))
            texts << text->getValue();
    }
    return texts;
}

// The width in pixels that holds exactly `seconds` ticks at the given tick distance.
int clientWidthFor(std::uint32_t seconds, double distance = 1.6)
{
    // The scale starts at 40 mm, and 5 mm stay free on the right. The extra half tick keeps
    // rounding from costing the last second: 50 seconds at 1.6 mm need 45 + 80.8 = 125.8 mm, or
    // 503.2 pixels, rounded up to 504.
    return static_cast<int>(std::ceil((40 + 5 + (seconds + 0.5) * distance) * kPixelPerMM));
}

class AnalyseAreaTest : public kvtest::PrintoutTest {
protected:
    void SetUp() override
    {
        kvtest::PrintoutTest::SetUp();
        area.setImage(&image);
        area.setPixelPerMM(kPixelPerMM);
        area.setHeight(200);
        area.setWidth(260);
    }

    // The order matters: Init builds the elements, the list is attached to them, and only then is
    // the window worked out for the width. A start offset or display switch set beforehand stays
    // in force, which some tests use. The empty callback leaves recalculation to the explicit
    // call, and ownership stays with the transcript.
    void show(Recording& transcript, int clientWidth = 2000)
    {
        area.Init();
        area.setDisplayData(&transcript.list, false, [](DisplayDataList*) {});
        area.RecalculateDisplay(clientWidth);
    }

    // The visible ticks in order, as "time:factor" with "=value" where one is shown.
    QStringList ticks() const
    {
        // The scale can hold more ticks than the window shows, so hidden ones are skipped. The
        // height factor is 3 at tens, 2 at other fives and 1 elsewhere; "10:3=10" is a tall tick
        // at second 10 with its value, and -1 as the time means a visible tick without a line.
        QStringList result;
        const XScale* scale = area.getXScale();
        for (std::uint32_t i = 0; i < scale->getCountTicks(); ++i) {
            const XScaleTick* tick = scale->getTick(i);
            if (!tick->getVisible())
                continue;
            QString s = QString::number(tick->getDisplayData() ? tick->getDisplayData()->m_Time : -1) + u':'
                + QString::number(tick->getTickHeightFactor());
            if (!tick->getText().isEmpty())
                s += u'=' + tick->getText();
            result << s;
        }
        return result;
    }

    QLabel image;
    AnalysePrintDrawingArea area;
};

} // namespace

TEST_F(AnalyseAreaTest, LegendReservesItsWidthAndPlacesSamplesAboveTheScale)
{
    // The widths fit 18 mm per sample after the 40 mm start: 40 + 15 * 18 = 310 and 40 + 17 * 18 =
    // 346. The short legend leaves out the two types named in the sample loop below.
    const struct {
        const char* name;
        bool legend, shortLegend;
        double minWidth;
        int samples;
    } rows[] = {
        {"full legend", true, false, 346, 15 + 2},
        {"short legend", true, true, 310, 15},
        {"no legend", false, false, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AnalysePrintDrawingArea drawing;
        drawing.setPixelPerMM(kPixelPerMM);
        drawing.setShowLegende(row.legend);
        drawing.setShowLegendeKurz(row.shortLegend);
        drawing.Init();
        EXPECT_DOUBLE_EQ(drawing.getMinXWidth(), row.minWidth);
        std::vector<const RTL*> samples;
        for (const IGraphic* e : drawing.getDisplayList())
            if (const auto* s = dynamic_cast<const RTL*>(e))
                samples.push_back(s);
        ASSERT_EQ(int(samples.size()), row.samples);
        if (!samples.empty()) {
            EXPECT_EQ(samples.front()->getLightType(), RTL::tltRed);
            EXPECT_EQ(samples.back()->getLightType(), RTL::tltPilotton);
            EXPECT_DOUBLE_EQ(samples.front()->getStartX(), 40);
            EXPECT_DOUBLE_EQ(samples.front()->getStartY(), 9);
            EXPECT_DOUBLE_EQ(samples.back()->getToX(), row.minWidth);
            EXPECT_DOUBLE_EQ(samples.back()->getToY(), 14);
            for (const RTL* s : samples) {
                // With the full legend no type is left out, so the comparison falls back to
                // tltNone, which no sample may have either.
                EXPECT_NE(s->getLightType(), row.shortLegend ? RTL::tltGreenFlashingAndYellow : RTL::tltNone);
                EXPECT_NE(s->getLightType(), row.shortLegend ? RTL::tltGreenFlashingAndFlashing : RTL::tltNone);
            }
        }
        const QStringList texts = [&] {
            QStringList t;
            for (const IGraphic* e : drawing.getDisplayList())
                if (const auto* text = dynamic_cast<const Text*>(e))
                    t << text->getValue();
            return t;
        }();
        EXPECT_EQ(texts.contains("Legende:"), row.legend);
        EXPECT_EQ(texts.contains("= Störungsblinken"), row.legend);
        EXPECT_EQ(texts.contains("Rot/Gelb"), row.legend);
        // A caption wider than its sample is broken into lines.
        EXPECT_EQ(!texts.filter(QRegularExpression(QStringLiteral("^Grün Bl\\+"))).isEmpty(),
                  row.legend && !row.shortLegend);

        // The scale starts below the legend, or two text lines down without it; the bars
        // follow 14 mm below its top at a pitch of whole pixels just above 10 mm.
        const double th = drawing.getTextHeightMM();
        EXPECT_GT(th, 2.0);
        EXPECT_LT(th, 5.0);
        const XScale* scale = drawing.getXScale();
        EXPECT_DOUBLE_EQ(scale->getStartY(), row.legend ? 24 : 2 * th);
        EXPECT_DOUBLE_EQ(scale->getStartX(), 40);
        EXPECT_DOUBLE_EQ(scale->getToX(), 200);
        const TrafficLightBarVector& bars = *drawing.getTrafficBarVector();
        // Init creates all 24 bars before any list is known; the group count later only decides
        // which of them are visible.
        ASSERT_EQ(bars.size(), 24u);
        EXPECT_DOUBLE_EQ(bars[0]->getStartY(), scale->getStartY() + 14);
        EXPECT_DOUBLE_EQ(bars[1]->getStartY() - bars[0]->getStartY(), 41 / kPixelPerMM);
        const double barPixels = (bars[0]->getToY() - bars[0]->getStartY()) * kPixelPerMM;
        EXPECT_DOUBLE_EQ(barPixels, std::round(barPixels)) << "a whole number of pixels";
        EXPECT_GT(barPixels, th * kPixelPerMM);
        EXPECT_EQ(bars[23]->getIndex(), 23);
    }
}

TEST_F(AnalyseAreaTest, InitReplacesEveryElementAndTheOrderPutsTheBandUnderneath)
{
    area.Init();
    const auto first = area.getDisplayList().size();
    area.Init();
    EXPECT_EQ(area.getDisplayList().size(), first);
    const DisplayList& elements = area.getDisplayList();
    EXPECT_EQ(elements.front(), area.getXScaleSelection());
    EXPECT_EQ(area.getXScaleSelection()->getXScale(), area.getXScale());
    // Position in the list is painting order, later elements covering earlier ones. A missing
    // element yields the list's size, which the exact check of the last position would catch for
    // the cycle markers.
    const auto at = [&](const void* e) { return std::find(elements.begin(), elements.end(), e) - elements.begin(); };
    EXPECT_LT(at(area.getXScale()), at(area.getTrafficBarVector()->front()));
    EXPECT_LT(at(area.getTrafficBarVector()->back()), at(area.getGroupNames()));
    EXPECT_LT(at(area.getGroupNames()), at(area.getFailureFlashings()));
    EXPECT_LT(at(area.getFailureFlashings()), at(area.getProgGroup()));
    EXPECT_EQ(at(area.getTuGroup()), std::ptrdiff_t(elements.size()) - 1) << "cycle markers on top";
}

TEST_F(AnalyseAreaTest, CycleMarkersCompareTheCountWithTheCycleLength)
{
    // The length is the last second before the wrap plus one, and the number of recorded seconds
    // is added where one is missing: 59 of 60 gives "Tu (60/59)". A recording that starts at 30
    // has only 30 seconds but is not marked as short, since its first cycle was not seen from 0.
    // The marker belongs to the 0 that ends the cycle, so a list without a wrap has none.
    const struct {
        const char* name;
        std::vector<int> times;
        QStringList markers;
    } rows[] = {
        {"complete cycle", [] { auto t = secondsFromTo(0, 59); t.push_back(0); return t; }(), {"Tu (60)"}},
        {"second 17 missing", [] { auto t = secondsFromTo(0, 16); auto r = secondsFromTo(18, 59); t.insert(t.end(), r.begin(), r.end()); t.push_back(0); return t; }(), {"Tu (60/59)"}},
        {"recording starts inside the cycle", [] { auto t = secondsFromTo(30, 59); t.push_back(0); return t; }(), {"Tu (60)"}},
        {"two cycles", [] { auto t = secondsFromTo(0, 9); auto r = secondsFromTo(0, 9); t.insert(t.end(), r.begin(), r.end()); t.push_back(0); return t; }(), {"Tu (10)", "Tu (10)"}},
        {"no wrap", secondsFromTo(0, 30), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Recording transcript;
        transcript.seconds(row.times);
        show(transcript);
        EXPECT_EQ(textsOf(area.getTuGroup()), row.markers);
    }

    // The marker stands at the tick of the second 0: a line down to the bottom of the sheet
    // and the text beside it, one text line above the scale.
    Recording transcript;
    transcript.seconds({8, 9, 0, 1});
    show(transcript);
    const GraphicGroupBase* tu = area.getTuGroup();
    ASSERT_EQ(tu->getCount(), 2u);
    const auto* line = dynamic_cast<const Line*>(tu->getElement(0));
    const auto* text = dynamic_cast<const Text*>(tu->getElement(1));
    ASSERT_TRUE(line && text);
    const double x = area.getXScale()->getTick(2)->getStartX();
    const double y = area.getXScale()->getStartY() - area.getTextHeightMM();
    EXPECT_DOUBLE_EQ(line->getStartX(), x);
    EXPECT_DOUBLE_EQ(line->getStartY(), y);
    EXPECT_DOUBLE_EQ(text->getStartX(), x + 0.5);
    EXPECT_DOUBLE_EQ(text->getToX(), x + 10);
    EXPECT_EQ(text->getValue(), "Tu (10)");
}

TEST_F(AnalyseAreaTest, EverySecondShownFromTheFirstOnCarriesAProgramMarkerAtAChange)
{
    Recording transcript;
    transcript.seconds({5, 6, 7}, 3);
    transcript.seconds({8, 9}, 4);
    transcript.seconds({10}, 3);
    show(transcript);
    EXPECT_EQ(textsOf(area.getProgGroup()), (QStringList{"P3", "P4", "P3"}));

    // Scrolled past the start: the first second in the window gets its marker too.
    area.setStartOffsetTick(4);
    // Offset 4 skips seconds 5 to 8 and starts at 9. Program 4 already ran at 8, but a marker
    // there would be out of sight, so 9 gets one; 10 follows with P3.
    area.RecalculateDisplay(2000);
    EXPECT_EQ(textsOf(area.getProgGroup()), (QStringList{"P4", "P3"}));
    EXPECT_EQ(ticks().front(), "9:1");
    // A line from two text lines above the scale down to the sheet's bottom.
    const auto* first = dynamic_cast<const Line*>(area.getProgGroup()->getElement(0));
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->getStartX(), area.getXScale()->getTick(0)->getStartX());
    // Program markers start one text line above the cycle markers, which keeps the two texts apart
    // when both fall on one tick.
    EXPECT_DOUBLE_EQ(first->getStartY(), area.getXScale()->getStartY() - 2 * area.getTextHeightMM());
    EXPECT_DOUBLE_EQ(first->getToY(), area.getHeight());
}

TEST_F(AnalyseAreaTest, TicksShowTheirSecondAtTensGapsRepeatsAndWraps)
{
    // A value is shown at tens and after a jump, while other fives only get a taller tick: 4 and 9
    // show theirs because 3 and 8 are missing, 5 does not. Second 255 shows its value but does not
    // become the predecessor, so 41 is still compared with 40 and counts as no jump. In continuous
    // numbering both height and value come from the line's index: second 57 at index 0 shows 0,
    // second 7 at index 10 shows 10.
    const struct {
        const char* name;
        std::vector<int> times;
        bool continuous;
        QStringList ticks;
    } rows[] = {
        {"tens, fives and gaps", {0, 1, 4, 5, 6, 9, 10, 11}, false,
         {"0:3=0", "1:1", "4:1=4", "5:2", "6:1", "9:1=9", "10:3=10", "11:1"}}, // 2, 3, 7, 8 missing
        {"a gap shows the second after it", {21, 22, 25, 26}, false, {"21:1", "22:1", "25:2=25", "26:1"}},
        {"a repeated second shows the earlier tick", {31, 32, 32, 33}, false, {"31:1", "32:1=32", "32:1", "33:1"}},
        {"a wrap to another second than 0 shows it", {58, 59, 3, 4}, false, {"58:1", "59:1", "3:1=3", "4:1"}},
        {"the 0 after a wrap shows nothing", {58, 59, 0, 1}, false, {"58:1", "59:1", "0:3", "1:1"}},
        {"the first second shows its 0", {0, 1}, false, {"0:3=0", "1:1"}},
        {"255 does not become the previous second", {40, 255, 41}, false, {"40:3=40", "255:2=255", "41:1"}},
        {"continuous numbering counts the lines", {57, 58, 59, 0, 1, 2, 3, 4, 5, 6, 7, 8}, true,
         {"57:3=0", "58:1", "59:1", "0:1", "1:1", "2:2", "3:1", "4:1", "5:1", "6:1", "7:3=10", "8:1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Recording transcript;
        transcript.seconds(row.times);
        area.setContinueTimeTicks(row.continuous);
        show(transcript);
        EXPECT_EQ(ticks(), row.ticks);
        EXPECT_EQ(area.getAllTicks(), row.times.size());
    }

    // Continuous values count from the start of the transcript, also in a scrolled window.
    Recording transcript;
    transcript.seconds(secondsFromTo(0, 39));
    area.setContinueTimeTicks(true);
    area.setStartOffsetTick(15);
    show(transcript);
    // Lines before the window count too: offset 15 gives the first tick index 15, a five, and the
    // sixth index 20 with its value.
    EXPECT_EQ(ticks().value(5), "20:3=20");
    EXPECT_EQ(ticks().value(0), "15:2");
}

TEST_F(AnalyseAreaTest, TheWindowHoldsTheSecondsThatFitBeforeTheRightMargin)
{
    Recording transcript;
    transcript.seconds(secondsFromTo(0, 499));
    show(transcript, clientWidthFor(122));
    EXPECT_EQ(area.getDisplayTicks(), 122u);
    EXPECT_EQ(area.getAllTicks(), 500u);
    EXPECT_EQ(ticks().size(), 122);

    // A wider window lengthens the scale in steps of 20 ticks; a narrower one afterwards
    // hides every tick beyond it, also those that held seconds of the wider pass.
    area.RecalculateDisplay(clientWidthFor(290));
    EXPECT_EQ(area.getDisplayTicks(), 290u);
    EXPECT_EQ(ticks().size(), 290);
    EXPECT_GE(area.getXScale()->getCountTicks(), 290u);
    EXPECT_GE(area.getWidth(), area.getXScale()->getToX() + 40) << "the sheet holds the scale and the margin";
    // Scrolled, then zoomed in and back at the start with a window that lengthens the
    // scale into ticks that held seconds 351 and on.
    area.setStartOffsetTick(200);
    // Offset 200 puts seconds 200 to 489 on the 290 ticks. Zoom 2 then doubles the distance to 3.2
    // mm, so 160 ticks need more length than the 290 did, in a window of 2235 pixels against 2040.
    // The last visible tick must be 159 from the new pass, with nothing left over from the old
    // one.
    area.RecalculateDisplay(clientWidthFor(290));
    area.setZoom(2);
    area.setStartOffsetTick(0);
    area.RecalculateDisplay(clientWidthFor(160, 3.2));
    EXPECT_EQ(area.getDisplayTicks(), 160u);
    EXPECT_EQ(ticks().size(), 160);
    EXPECT_EQ(ticks().back(), "159:1");

    // 10 pixels are 2.5 mm, well before the scale's start at 40 mm; the unsigned count has to stop
    // at 0 and not wrap round.
    area.RecalculateDisplay(10);
    EXPECT_EQ(area.getDisplayTicks(), 0u) << "narrower than the scale's start";
    EXPECT_TRUE(ticks().isEmpty());
}

TEST_F(AnalyseAreaTest, OtherLinesAnywhereInTheListLeaveTheWindowAndCountAsTheyAre)
{
    // 300 seconds, a window of 50 from second 120 on; a group name and a flashing line put
    // before, inside or after the window, or one each side of it.
    Recording plain;
    // The window of the plain list, seconds 120 to 169, is the reference that the rows below must
    // reproduce with the two extra lines mixed in.
    plain.seconds(secondsFromTo(0, 299));
    show(plain, clientWidthFor(50));
    area.setStartOffsetTick(120);
    area.RecalculateDisplay(clientWidthFor(50));
    const QStringList window = ticks();
    ASSERT_EQ(window.size(), 50);
    // Scrolled past the end, nothing is shown and every second is still counted.
    area.setStartOffsetTick(400);
    area.RecalculateDisplay(clientWidthFor(50));
    EXPECT_EQ(area.getAllTicks(), 300u);
    EXPECT_TRUE(ticks().isEmpty());

    const struct {
        const char* name;
        int groupAfter;    // seconds before the group name
        int flashingAfter; // seconds before the flashing line
    } rows[] = {
        {"both first", 0, 0},
        {"both before the window", 60, 100},
        {"both inside it", 130, 150},
        {"both after it", 200, 250},
        {"both at the end", 300, 300},
        {"one each side", 10, 290},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Recording transcript;
        // The loop runs one step past the last second so that a position of 300 puts a line behind
        // all the seconds; no second is added in that step.
        for (int s = 0; s <= 300; ++s) {
            if (s == row.groupAfter)
                transcript.groupName(3, "Fg Nord");
            if (s == row.flashingAfter)
                transcript.flashing({6});
            if (s < 300)
                transcript.second(s);
        }
        show(transcript, clientWidthFor(50));
        // show() keeps the offset left by the pass before, 400 in the first row, so the window is
        // set and worked out again.
        area.setStartOffsetTick(120);
        area.RecalculateDisplay(clientWidthFor(50));
        EXPECT_EQ(area.getAllTicks(), 300u);
        EXPECT_EQ(ticks(), window);
        EXPECT_EQ(textsOf(area.getGroupNames()).value(0), "03 / Fg Nord");
        EXPECT_EQ(textsOf(area.getFailureFlashings()), QStringList{"B"});
    }
}

TEST_F(AnalyseAreaTest, GroupLabelsNameTheBarsAndTheOthersGetTheirNumber)
{
    // Named groups are labelled first, in the order of their lines, then each remaining bar within
    // the group count gets its number. A name may lie beyond the group count but not beyond the 24
    // bars: with three groups, 12 still gets its label, while 0 and 25 are ignored.
    const struct {
        const char* name;
        int groups;
        std::vector<std::pair<int, const char*>> names;
        QStringList labels; // in the order they were added
        int visibleBars;
    } rows[] = {
        {"no names", 8, {}, {"01", "02", "03", "04", "05", "06", "07", "08"}, 8},
        // Each bar without a name gets its number, and none gets two labels.
        {"names for groups 3 and 5", 8, {{3, "K3"}, {5, "Fg Nord"}},
         {"03 / K3", "05 / Fg Nord", "01", "02", "04", "06", "07", "08"}, 8},
        {"numbers 0 and 25 draw nothing", 3, {{0, "null"}, {25, "over"}, {12, "Bus"}}, {"12 / Bus", "01", "02", "03"}, 3},
        {"group count 0 shows all 24 bars", 0, {{24, "Last"}}, {}, 24},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Recording transcript(row.groups);
        for (const auto& [id, name] : row.names)
            transcript.groupName(id, QString::fromUtf8(name));
        transcript.seconds({0, 1, 2});
        show(transcript);
        const QStringList labels = textsOf(area.getGroupNames());
        if (!row.labels.isEmpty()) {
            EXPECT_EQ(labels, row.labels);
        }
        int visible = 0;
        for (const TrafficLightBar* bar : *area.getTrafficBarVector())
            visible += bar->getVisible() ? 1 : 0;
        EXPECT_EQ(visible, row.visibleBars);
        // Sheet and band end with the last visible bar, not with the 24th: with 8 bars shown, the
        // sheet ends 5 mm below the bar at index 7 and the band 4 mm below it.
        const TrafficLightBar* last = (*area.getTrafficBarVector())[size_t(row.visibleBars - 1)];
        EXPECT_DOUBLE_EQ(area.getHeight(), last->getToY() + 5) << "the sheet ends 5 mm below the last bar";
        EXPECT_DOUBLE_EQ(area.getXScaleSelection()->getToY(), last->getToY() + 4);
    }

    // The label's box: left of the bar, vertically centred over its first 5 mm.
    Recording transcript;
    transcript.groupName(5, "Fg Nord");
    show(transcript);
    const auto* label = dynamic_cast<const Text*>(area.getGroupNames()->getElement(0));
    ASSERT_NE(label, nullptr);
    // Group 5 is the bar at index 4. Its label box ends at 35 mm and leaves the 5 mm up to the
    // scale for the failure mark.
    const TrafficLightBar* bar = (*area.getTrafficBarVector())[4];
    EXPECT_EQ(label->getValue(), "05 / Fg Nord");
    EXPECT_DOUBLE_EQ(label->getStartX(), 5);
    EXPECT_DOUBLE_EQ(label->getToX(), 35);
    EXPECT_DOUBLE_EQ(label->getStartY(), bar->getStartY());
    EXPECT_DOUBLE_EQ(label->getToY(), bar->getStartY() + 5);
    EXPECT_EQ(label->getLayout(), tlCenter);
}

TEST_F(AnalyseAreaTest, FailureFlashingMarksTheGroupsThatFlash)
{
    Recording transcript;
    // Flags count from 0, so these are the first, seventh and last bars. The last one gets its
    // mark although the group count here is 8.
    transcript.flashing({0, 6, 23});
    transcript.seconds({0, 1});
    show(transcript);
    const GraphicGroupBase* marks = area.getFailureFlashings();
    ASSERT_EQ(marks->getCount(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        const auto* mark = dynamic_cast<const Text*>(marks->getElement(i));
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getValue(), "B");
        EXPECT_DOUBLE_EQ(mark->getStartX(), 35);
        EXPECT_DOUBLE_EQ(mark->getToX(), 40);
    }
    EXPECT_DOUBLE_EQ(dynamic_cast<const Text*>(marks->getElement(1))->getStartY(),
                     (*area.getTrafficBarVector())[6]->getStartY());
}

TEST_F(AnalyseAreaTest, BarsTakeTheSwitchesAndShowTheWindowsSegments)
{
    Recording transcript(2);
    // Group 1 has red for seconds 0 to 5 and green from 6 to 11, group 2 the other way round.
    // Twelve lines thus become two segments per bar, each six seconds long.
    for (int t = 0; t < 12; ++t)
        transcript.second(t, 1, t < 6 ? "R Gr" : "GrR ");
    area.setShowRedDuration(true);
    area.setShowGreenDuration(false);
    area.setShowRedYellowTime(true);
    area.setShowAbsTime(true);
    show(transcript);
    const TrafficLightBar* bar = (*area.getTrafficBarVector())[0];
    EXPECT_TRUE(bar->getShowRedDuration());
    EXPECT_FALSE(bar->getShowGreenDuration());
    EXPECT_TRUE(bar->getShowRedyellowYellowDuration());
    EXPECT_TRUE(bar->getShowAbsTime());
    ASSERT_EQ(bar->getCount(), 2u);
    const auto* red = dynamic_cast<const RTL*>(bar->getElement(0));
    const auto* green = dynamic_cast<const RTL*>(bar->getElement(1));
    ASSERT_TRUE(red && green);
    EXPECT_EQ(red->getLightType(), RTL::tltRed);
    EXPECT_EQ(green->getLightType(), RTL::tltGreen);
    ASSERT_NE(red->getCenterText(), nullptr);
    EXPECT_EQ(red->getCenterText()->getValue(), "6");
    EXPECT_EQ(green->getCenterText(), nullptr) << "green durations are off";
    // This is the second bar's red from second 6 to the end of the list. No change of signal
    // closes it, so its length comes from the seconds recorded so far.
    const RTL* second = dynamic_cast<const RTL*>((*area.getTrafficBarVector())[1]->getElement(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getLightType(), RTL::tltRed);
    ASSERT_NE(second->getCenterText(), nullptr);
    EXPECT_EQ(second->getCenterText()->getValue(), "6") << "still open at the end of the list: six recorded";
}

TEST_F(AnalyseAreaTest, ScrollBarReachesTheEndAndStopsFiveSecondsPastIt)
{
    Recording transcript;
    transcript.seconds(secondsFromTo(0, 499));
    show(transcript, clientWidthFor(122));
    QScrollBar bar(Qt::Horizontal);
    // Positions the bar held for a narrower window.
    const struct {
        const char* name;
        int position;
        std::uint32_t offset;
        int value;
    } rows[] = {
        {"beyond the limit", 450, 383, 379},
        {"inside", 300, 300, 300},
        {"at the end of the bar", 379, 379, 379},
    };
    // The offset is limited to 500 - 122 + 5 = 383, but the bar ends at 500 - 122 + 1 = 379.
    // Position 450 therefore gives offset 383 while the bar itself shows 379. The last row leaves
    // the offset at 379, so 121 seconds are visible after the next recalculation.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bar.setRange(0, 461);
        bar.setPageStep(1);
        bar.setValue(row.position);
        EXPECT_TRUE(area.CalculateScrollBar(&bar));
        EXPECT_EQ(area.getStartOffsetTick(), row.offset);
        EXPECT_EQ(bar.maximum(), 500 - 122 + 1) << "Max 500 with a page of 122";
        EXPECT_EQ(bar.pageStep(), 122);
        EXPECT_EQ(bar.value(), row.value);
        EXPECT_FALSE(bar.isHidden());
    }
    area.RecalculateDisplay(clientWidthFor(122));
    EXPECT_EQ(ticks().size(), 500 - 379);

    // A bar that reaches beyond the list starts again at 0.
    bar.setRange(0, 900);
    bar.setPageStep(1);
    bar.setValue(250);
    EXPECT_TRUE(area.CalculateScrollBar(&bar));
    EXPECT_EQ(area.getStartOffsetTick(), 0u);

    // Everything fits: no scrolling, window from the start, bar hidden.
    area.setStartOffsetTick(40);
    // The window has room for 600 seconds and only 500 exist, so the offset of 40 is dropped as
    // well; otherwise the first seconds would be out of reach with the bar hidden.
    area.RecalculateDisplay(clientWidthFor(600));
    EXPECT_FALSE(area.CalculateScrollBar(&bar));
    EXPECT_EQ(area.getStartOffsetTick(), 0u);
    EXPECT_TRUE(bar.isHidden());
    EXPECT_FALSE(area.CalculateScrollBar(nullptr));
}

TEST_F(AnalyseAreaTest, ATranscriptWithoutSecondsDrawsLegendScaleAndBarsOnly)
{
    Recording transcript;
    transcript.groupName(1, "K1");
    show(transcript);
    EXPECT_EQ(area.getAllTicks(), 0u);
    EXPECT_TRUE(ticks().isEmpty());
    QScrollBar bar(Qt::Horizontal);
    EXPECT_FALSE(area.CalculateScrollBar(&bar));
    EXPECT_EQ(area.getTrafficBarVector()->front()->getCount(), 0u);
    EXPECT_TRUE(area.getTrafficBarVector()->front()->getVisible());
    area.Redraw();
    EXPECT_FALSE(area.getBitmap().isNull());

    // Before Init there is no scale, band or list, and each of these calls has to cope with that.
    AnalysePrintDrawingArea empty;
    EXPECT_FALSE(empty.clearSelection()) << "no band before Init";
    empty.RecalculateDisplay(1000); // neither scale nor list: nothing happens
    EXPECT_EQ(empty.getAllTicks(), 0u);
    EXPECT_FALSE(empty.CalculateScrollBar(&bar));
}

TEST_F(AnalyseAreaTest, ZoomIsTheTickDistanceAndAChangeAsksTheOwnerToRecalculate)
{
    Recording transcript;
    transcript.seconds(secondsFromTo(0, 9));
    area.Init();
    int reports = 0;
    area.setDisplayData(&transcript.list, false, [&](DisplayDataList* changed) {
        EXPECT_EQ(changed, &transcript.list);
        ++reports;
    });
    EXPECT_EQ(reports, 1) << "a list set reports at once";
    EXPECT_EQ(area.getXScale()->getDataList(), &transcript.list);
    // The whole call is ignored, callback included: the empty one passed here is not taken over,
    // since the zoom change below still reports to the first.
    area.setDisplayData(&transcript.list, false, {});
    EXPECT_EQ(reports, 1) << "the same list again changes nothing";

    EXPECT_DOUBLE_EQ(area.getZoom(), 1.0);
    area.setZoom(2.5);
    EXPECT_DOUBLE_EQ(area.getXScale()->getTickDistance(), 4.0);
    EXPECT_DOUBLE_EQ(area.getZoom(), 2.5);
    EXPECT_EQ(reports, 2);
    area.setZoom(2.5);
    EXPECT_EQ(reports, 2) << "an unchanged distance";
    // Zoom 1 is a tick distance of 1.6 mm, so 0.1 would be 0.64 pixels here. The distance is
    // refused, yet the owner is told, unlike with an unchanged value.
    area.setZoom(0.1); // 0.16 mm is less than a screen pixel: the scale keeps its distance
    EXPECT_DOUBLE_EQ(area.getZoom(), 2.5);
    EXPECT_EQ(reports, 3);
}

namespace {

// Sets a flag of the test when it is destroyed, so deletion can be checked without touching the
// list. The flag has to outlive the list, because the destructor writes to it.
class WatchedList : public DisplayDataList {
public:
    explicit WatchedList(bool& gone) : m_gone(gone) {}
    ~WatchedList() override { m_gone = true; }

private:
    bool& m_gone;
};

} // namespace

TEST_F(AnalyseAreaTest, AListHandedOverIsDestroyedWhenReplacedAndTheSelectionLetsGoOfIt)
{
    bool ownedGone = false, lentGone = false;
    auto* owned = new WatchedList(ownedGone);
    for (int t = 0; t < 20; ++t)
        owned->push_back(std::make_unique<DisplayDataPhase>());
    area.Init();
    area.setDisplayData(owned, true, {});
    area.RecalculateDisplay(2000);
    XScaleSelection* band = area.getXScaleSelection();
    band->SetDisplayDataStart(owned->planLines()[2]);
    band->SetDisplayDataEnd(owned->planLines()[8]);
    ASSERT_TRUE(band->getVisible());

    {
        WatchedList lent(lentGone);
        // Attaching another list deletes the owned one, so the band's ends and the ticks' lines
        // have to be cleared in the same call. The Redraw further down would otherwise read
        // destroyed lines.
        area.setDisplayData(&lent, false, {});
        EXPECT_TRUE(ownedGone);
        EXPECT_EQ(band->getDisplayDataStart(), nullptr);
        EXPECT_EQ(band->getDisplayDataEnd(), nullptr);
        EXPECT_FALSE(band->getVisible());
        for (std::uint64_t i = 0; i < area.getXScale()->getCount(); ++i)
            EXPECT_EQ(area.getXScale()->childTick(i)->getDisplayData(), nullptr);
        area.Redraw();
        // Detaches the lent list before its scope ends, so the area is not left pointing at a
        // destroyed object.
        area.setDisplayData(nullptr, false, {});
    }
    EXPECT_TRUE(lentGone); // by its owner, not by the area

    bool lastGone = false;
    {
        AnalysePrintDrawingArea drawing;
        drawing.Init();
        drawing.setDisplayData(new WatchedList(lastGone), true, {});
    }
    EXPECT_TRUE(lastGone) << "with the area";
}

TEST_F(AnalyseAreaTest, ClearSelectionHidesTheBand)
{
    Recording transcript;
    transcript.seconds(secondsFromTo(0, 20));
    show(transcript);
    XScaleSelection* band = area.getXScaleSelection();
    band->SetDisplayDataStart(transcript.list.planLines()[3]);
    band->SetDisplayDataEnd(transcript.list.planLines()[9]);
    ASSERT_TRUE(band->getVisible());
    EXPECT_TRUE(area.clearSelection());
    EXPECT_FALSE(band->getVisible());
    EXPECT_EQ(band->getDisplayDataStart(), nullptr);
    EXPECT_EQ(band->getDisplayDataEnd(), nullptr);
}

TEST_F(AnalyseAreaTest, PictureOfEightGroupsOverTwoMinutes)
{
    // Eight groups in a cycle of 60 s: vehicles red, red-amber, green, amber; pedestrians red
    // and green; one group flashing amber; detectors on some seconds; program 2 after 70 s.
    Recording transcript(8);
    const QString names[] = {"K1 Hauptstrasse", "K2 Hauptstrasse", "K3 Nebenstrasse", "K4 Linksabbieger",
                             "Fg Nord", "Fg Sued", "Bus", "Blinker"};
    for (int g = 0; g < 8; ++g)
        transcript.groupName(g + 1, names[g]);
    transcript.flashing({7});
    // Red-amber lasts the one second before green and amber the three after it; greenTo itself is
    // no longer green. With 5 and 25 that is RG at 4, Gr from 5 to 24, Ge from 25 to 27 and red
    // otherwise.
    const auto vehicle = [](int t, int greenFrom, int greenTo) {
        if (t == greenFrom - 1)
            return QStringLiteral("RG");
        if (t >= greenFrom && t < greenTo)
            return QStringLiteral("Gr");
        if (t >= greenTo && t < greenTo + 3)
            return QStringLiteral("Ge");
        return QStringLiteral("R ");
    };
    // 124 seconds run through two full cycles and four seconds of a third, so there are two wraps,
    // at 60 and 120, and two cycle markers.
    for (int s = 0; s < 124; ++s) {
        const int t = s % 60;
        // The parts follow the order of the names, and each must be exactly two characters long,
        // blank included, or the groups after it would shift.
        const QString codes = vehicle(t, 5, 25) + vehicle(t, 5, 25) + vehicle(t, 32, 52) + vehicle(t, 32, 40)
            + (t >= 8 && t < 20 ? QStringLiteral("Gr") : QStringLiteral("R "))
            + (t >= 35 && t < 47 ? QStringLiteral("Gr") : QStringLiteral("R "))
            + (t >= 26 && t < 30 ? QStringLiteral("Gr") : QStringLiteral("rw")) + QStringLiteral("b ");
        // Only position 2, the third group, ever has its detector set, during the first three of
        // every seven seconds of the cycle: 0 to 2, 7 to 9 and so on.
        const QString detectors = QString(8, u' ').replace(2, 1, t % 7 < 3 ? u'*' : u' ');
        transcript.second(t, s < 70 ? 1 : 2, codes, detectors);
    }
    area.setShowRedDuration(true);
    area.setShowRedYellowTime(true);
    const int clientWidth = clientWidthFor(124);
    show(transcript, clientWidth);
    area.Redraw();
    EXPECT_EQ(textsOf(area.getTuGroup()), (QStringList{"Tu (60)", "Tu (60)"}));
    EXPECT_EQ(textsOf(area.getProgGroup()), (QStringList{"P1", "P2"}));
    const QImage bitmap = area.getBitmap();
    EXPECT_EQ(bitmap.width(), int(area.getWidth() * kPixelPerMM));
    QLabel shot;
    shot.setPixmap(QPixmap::fromImage(bitmap));
    shot.resize(bitmap.size());
    EXPECT_FALSE(kvtest::saveScreenshot(&shot, QStringLiteral("AnalysePrintDrawingArea")).isEmpty());
}
