/*
 * Lays out a signal-time picture on a drawing area and fills it for one window of seconds. Init()
 * creates the elements once; setDisplayData() attaches a list, whose modified event is the owner's
 * cue to call RecalculateDisplay(). That pass assigns phase lines to scale ticks, rebuilds labels
 * and markers, and only then lets the bars read the scale. It also leaves the total and the
 * fitting number of ticks behind, from which CalculateScrollBar() derives the start offset for the
 * next pass. Positions are in millimetres, while the client width and text measurements are in
 * pixels.
 */
#include "printout/AnalysePrintDrawingArea.h"

#include "printing/Canvas.h"
#include "printout/DisplayDataLines.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QScrollBar>

#include <algorithm>
#include <array>

using namespace Graphics2D;

namespace {

// Bar index i stands for group i + 1, so group ids 1 to 24 have a bar. The vector filled by Init()
// and the named array in RecalculateDisplay() both rely on this size.
constexpr int kBars = 24;
constexpr double kLegendSampleWidth = 18.0;
// The 40 mm left of the scale hold the group names from 5 to 35 mm and the failure-flashing marks
// from 35 to 40 mm.
constexpr double kScaleStartX = 40.0;
constexpr double kScaleEndX = 200.0;
constexpr double kTickDistancePerZoom = 1.6;

Text* placedText(double x, double y, const QString& value)
{
    return new Text(x, y, x, y, value);
}

Text* boxText(double fromX, double fromY, double toX, double toY, const QString& value, TextAlignment alignment,
              TextLayout layout)
{
    auto* text = new Text(fromX, fromY, toX, toY, value);
    text->setAlignment(alignment);
    text->setLayout(layout);
    return text;
}

// A sample's caption in lines that fit its box, broken after blanks, '+' and '/': the box
// is narrower than most captions on one line. A word wider than the box stays whole.
QStringList captionLines(ICanvas& canvas, const QString& caption, int width)
{
    // The text is first cut into words that keep their separator at the end, then words are joined
    // while they fit. "Red+Yellow" becomes "Red+" and "Yellow"; if both together are wider than
    // the box, each gets its own line.
    QStringList words;
    QString word;
    for (const QChar c : caption) {
        word += c;
        if (c == u' ' || c == u'+' || c == u'/') {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    QStringList lines;
    QString line;
    for (const QString& w : words) {
        const QString longer = line + w;
        // The width is measured without outer blanks, so a trailing blank never forces a break.
        // The test for an empty line lets an overlong word stand alone instead of producing an
        // empty line before it.
        if (!line.isEmpty() && canvas.textWidth(longer.trimmed()) > width) {
            lines << line.trimmed();
            line = w;
        } else {
            line = longer;
        }
    }
    if (!line.trimmed().isEmpty())
        lines << line.trimmed();
    return lines;
}

// "05" for group 5, "12" for group 12.
QString groupNumber(int id)
{
    return id < 10 ? QStringLiteral("0") + QString::number(id) : QString::number(id);
}

} // namespace

AnalysePrintDrawingArea::AnalysePrintDrawingArea() = default;

AnalysePrintDrawingArea::~AnalysePrintDrawingArea()
{
    // The elements point into the list; they go first.
    Clear();
    if (m_bDeleteDisplayDataList)
        delete m_pDisplayDataList;
}

void AnalysePrintDrawingArea::Init()
{
    // The member pointers and the bar vector only refer to elements handed to AddElement(), so
    // they are reset together with Clear() and filled again below.
    Clear();
    m_pXScaleSelection = nullptr;
    m_pXScale = nullptr;
    m_pGroupNames = m_pFailureFlashings = m_pTuGroup = m_pProgGroup = nullptr;
    m_pTrafficLightBarVector = std::make_unique<TrafficLightBarVector>();

    m_pXScaleSelection = new XScaleSelection;
    AddElement(m_pXScaleSelection);

    // One text line of the default font, as a redraw sets it.
    ICanvas* canvas = getCanvas();
    CanvasFont font = canvas->font();
    font.name = getDefaultFont()->Name;
    font.size = canvasFontSize(static_cast<int>(-MMToPixel(3.0, 0)));
    canvas->setFont(font);
    const int textHeightPx = canvas->textHeight(QStringLiteral("="));
    m_TextHeightMM = PixelToMM(textHeightPx);

    // Without a legend two text lines stay free above the scale: addProgramMarker() starts two
    // text heights above it and addCycleMarker() one.
    double y0 = 2 * m_TextHeightMM;
    if (m_ShowLegende) {
        buildLegend();
        y0 = 24;
    }

    m_pXScale = new XScale(kScaleStartX, y0, kScaleEndX, y0 + 9);
    AddElement(m_pXScale);
    m_pXScaleSelection->setXScale(m_pXScale);

    // Rows in whole pixels: the bar holds a text line with a margin above and below, and the
    // pitch is the smallest whole number of pixels above 10 mm.
    const int yPart = static_cast<int>(MMToPixel((5 - m_TextHeightMM) / 2) + 1);
    // With 10 pixels per mm and a text 30 pixels high, yPart is 10 + 1 = 11, the bar is 30 + 22 +
    // 5 = 57 pixels high and the pitch is 101 pixels, or 10.1 mm.
    const double barHeight = PixelToMM(static_cast<int>(textHeightPx + 2 * yPart + getPixelPerMM() / 2));
    const double pitch = PixelToMM(static_cast<int>(MMToPixel(10) + 1));
    double y = y0 + 9 + 5;
    for (int index = 0; index < kBars; ++index) {
        auto* bar = new TrafficLightBar(index, kScaleStartX, y, kScaleEndX, y + barHeight);
        // The position in the vector must equal the bar's index, since labels and flashing marks
        // look bars up by it.
        m_pTrafficLightBarVector->push_back(bar);
        AddElement(bar);
        y += pitch;
    }

    // The groups stay in place until the next Init(); RecalculateDisplay() only empties and
    // refills them.
    for (GraphicGroupBase** group : {&m_pGroupNames, &m_pFailureFlashings, &m_pProgGroup, &m_pTuGroup}) {
        *group = new GraphicGroupBase;
        AddElement(*group);
    }
}

void AnalysePrintDrawingArea::buildLegend()
{
    // A caption keeps a millimetre to its neighbours.
    ICanvas& canvas = *getCanvas();
    // Pixels, because captionLines() compares it with the canvas's text width.
    const int captionWidth = static_cast<int>(MMToPixel(kLegendSampleWidth - 1.0));
    double x = kScaleStartX;
    for (int type = RectangleTrafficLight::tltRed; type <= RectangleTrafficLight::tltPilotton; ++type) {
        // The short legend skips these two states without advancing x, so the following samples
        // close up.
        if (m_ShowLegendeKurz
            && (type == RectangleTrafficLight::tltGreenFlashingAndYellow
                || type == RectangleTrafficLight::tltGreenFlashingAndFlashing))
            continue;
        auto* sample = new RectangleTrafficLight(x, 9, x + kLegendSampleWidth, 14);
        sample->setLightType(RectangleTrafficLight::TrafficLightType(type));
        const QStringList lines = captionLines(canvas, sample->getLightTypeAsString(), captionWidth);
        // The lines stand centred in the 9 mm above the sample.
        double y = std::max(0.0, (9 - lines.size() * m_TextHeightMM) / 2);
        // With 3 mm text, two lines start at 1.5 and 4.5 mm. Four lines would need 12 mm, so they
        // start at 0 rather than above the sheet.
        for (const QString& line : lines) {
            AddElement(boxText(x, y, x + kLegendSampleWidth, y + m_TextHeightMM, line, taCenter, tlCenter));
            y += m_TextHeightMM;
        }
        AddElement(sample);
        x += kLegendSampleWidth;
    }
    // x is now the right end of the last sample, 40 + 18 mm for each one drawn; five samples would
    // end at 130. RecalculateDisplay() never makes the sheet narrower than this.
    m_minXWidth = std::max(m_minXWidth, x);

    AddElement(placedText(5, 1, LoadStr(1200)));
    AddElement(placedText(5, 7, QStringLiteral("||")));
    AddElement(placedText(8, 7, LoadStr(1201)));
    AddElement(placedText(5, 12, LoadStr(1202)));
    AddElement(placedText(8, 12, LoadStr(1203)));
    // Half a text height below 17 mm puts the stroke level with the middle of the caption beside
    // it.
    const double waitingY = 17 + m_TextHeightMM / 2;
    auto* waiting = new Line(5, waitingY, 7, waitingY);
    waiting->setPenWidth(1.0);
    AddElement(waiting);
    AddElement(placedText(8, 17, LoadStr(1204)));
    AddElement(placedText(5, 27, LoadStr(1205)));
}

// Must run while m_pDisplayDataList still points to the old list and before that list is deleted,
// because band, ticks and bars may hold its lines.
void AnalysePrintDrawingArea::releaseLines()
{
    if (m_pXScaleSelection && m_pXScale) {
        // The band takes lines only while its scale has a list.
        DisplayDataList* shown = m_pXScale->getDataList();
        // The scale may have a different list or none, so the old one is set just for emptying the
        // band, and the scale's own is put back afterwards.
        m_pXScale->setDataList(m_pDisplayDataList);
        m_pXScaleSelection->SetDisplayDataStart(nullptr);
        m_pXScaleSelection->SetDisplayDataEnd(nullptr);
        m_pXScaleSelection->setVisible(false);
        m_pXScale->setDataList(shown);
    }
    if (m_pXScale) {
        // Goes over all children of the scale, not just the ticks in the window, since a tick
        // outside it can still hold a line of an earlier pass.
        for (std::uint64_t i = 0; i < m_pXScale->getCount(); ++i) {
            if (XScaleTick* tick = m_pXScale->childTick(i); tick && tick->getDisplayData())
                tick->setDisplayData(nullptr);
        }
        m_pXScale->HideAllTicks();
    }
    if (m_pTrafficLightBarVector) {
        for (TrafficLightBar* bar : *m_pTrafficLightBarVector)
            bar->UpdateData(nullptr);
    }
}

void AnalysePrintDrawingArea::setDisplayData(DisplayDataList* list, bool bDeleteDisplayDataList,
                                             DisplayDataList::ModifiedEvent onDataListModified)
{
    // Passing the list already shown changes neither its handler nor the ownership flag.
    if (list == m_pDisplayDataList)
        return;
    if (m_pDisplayDataList && m_bDeleteDisplayDataList) {
        releaseLines();
        delete m_pDisplayDataList;
    }
    m_pDisplayDataList = list;
    m_bDeleteDisplayDataList = bDeleteDisplayDataList;
    // Before Init() there is no scale; RecalculateDisplay() then attaches the list later.
    if (m_pXScale)
        m_pXScale->setDataList(list);
    if (!list)
        return;
    // Comes last because installing the handler reports at once, and a handler that recalculates
    // needs the members and the scale to hold the new list already.
    list->setOnModifiedEvent(std::move(onDataListModified));
    list->setDeactivateOnModfied(false);
}

bool AnalysePrintDrawingArea::clearSelection()
{
    if (!m_pXScaleSelection)
        return false;
    m_pXScaleSelection->SetDisplayDataEnd(nullptr);
    m_pXScaleSelection->SetDisplayDataStart(nullptr);
    m_pXScaleSelection->setVisible(false);
    Redraw();
    return true;
}

void AnalysePrintDrawingArea::addCycleMarker(const DisplayDataPhase* line, double x, int previousTime)
{
    // The plan-as-run lines since the last second 0, which a complete cycle of previousTime
    // + 1 seconds would match.
    const std::vector<DisplayDataPhase*>& lines = m_pDisplayDataList->planLines();
    const int position = m_pDisplayDataList->planPosition(line);
    int count = -1;
    // Searches the whole plan index rather than the window, so a second 0 that has been scrolled
    // out is still found. With none before this line, count stays -1.
    for (int i = position - 1; i >= 0; --i) {
        if (lines[size_t(i)]->m_Time == 0) {
            count = position - i;
            break;
        }
    }
    const QString cycle = QString::number(previousTime + 1);
    // After second 59 the cycle is 60. If the last 0 lies 60 lines back, text 1207 names just the
    // cycle; if it lies 50 lines back, text 1206 gives 60 and 50.
    const QString value = count >= 0 && count != previousTime + 1
        ? StringTools::substString(LoadStr(1206), QStringLiteral("{1}"), cycle, QStringLiteral("{2}"),
                                   QString::number(count))
        : StringTools::substString(LoadStr(1207), QStringLiteral("{1}"), cycle);
    const double y = m_pXScale->getStartY() - m_TextHeightMM;
    m_pTuGroup->AddElement(new Line(x, y, x, getHeight()));
    m_pTuGroup->AddElement(boxText(x + 0.5, y, x + 10, y, value, taLeftJustify, tlTop));
}

void AnalysePrintDrawingArea::addProgramMarker(int program, double x)
{
    // One text height higher than the cycle marker, so both captions can be read when a program
    // change and a new cycle fall on the same second.
    const double y = m_pXScale->getStartY() - 2 * m_TextHeightMM;
    m_pProgGroup->AddElement(new Line(x, y, x, getHeight()));
    m_pProgGroup->AddElement(boxText(x + 0.5, y, x + 10, y,
                                     StringTools::substString(LoadStr(1208), QStringLiteral("{1}"),
                                                              QString::number(program)),
                                     taLeftJustify, tlTop));
}

void AnalysePrintDrawingArea::addGroupLabel(const QString& label, int barIndex)
{
    // barIndex is not checked here; callers pass 0 to 23.
    const TrafficLightBar* bar = (*m_pTrafficLightBarVector)[size_t(barIndex)];
    // A long name ends before the failure-flashing mark that may stand behind it.
    Text* text = boxText(5, bar->getStartY(), bar->getStartX() - 5, bar->getStartY() + 5, label, taLeftJustify, tlCenter);
    text->setCutToBox(true);
    m_pGroupNames->AddElement(text);
}

void AnalysePrintDrawingArea::RecalculateDisplay(int clientWidth)
{
    if (!m_pXScale || !m_pDisplayDataList)
        return;
    XScale* scale = m_pXScale;
    DisplayDataList* list = m_pDisplayDataList;
    std::uint32_t visible = 0;
    m_allTicks = 0;
    scale->HideAllTicks();
    scale->setSupressDoubleText(m_SupressDoubleText);
    m_pGroupNames->Clear();
    m_pFailureFlashings->Clear();
    m_pTuGroup->Clear();
    m_pProgGroup->Clear();
    // -1 means no line seen in this window yet. The first visible second therefore gets no cycle
    // marker, even if it is 0.
    int previousTime = -1;
    XScaleTick* previousTick = nullptr;
    int previousProgram = -1;
    // A scale created by Init() after the list was set does not know the list yet.
    if (scale->getDataList() != list)
        scale->setDataList(list);
    double width = scale->getToX();
    const double distance = scale->getTickDistance();

    // For example 1000 pixels at 5 pixels per mm are 200 mm; less 40 and 5 that leaves 155 mm, and
    // at 1.6 mm per tick 96 ticks fit. A negative result becomes 0, as it could not be cast to an
    // unsigned number.
    const double fitting = (clientWidth / getPixelPerMM() - scale->getStartX() - 5) / distance;
    m_displayTicks = fitting > 0 ? static_cast<std::uint32_t>(fitting) : 0;

    std::array<bool, kBars> named{};
    // Must be called in plan order: m_allTicks is the index of the line at hand and goes up with
    // every call, whether or not the line lies in the window. visible counts just the lines that
    // got a tick.
    const auto takePhase = [&](DisplayDataPhase* line) {
        if (visible < m_displayTicks && m_allTicks >= m_startOffsetTick) {
            // The scale has run out of ticks and is lengthened, with a legend by 20 ticks at once
            // (32 mm at zoom 1), otherwise by one.
            if (visible >= scale->getCountTicks()) {
                const double step = (m_ShowLegende ? 20 : 1) * distance;
                scale->setToX(scale->getToX() + step);
                width += step;
            }
            if (XScaleTick* tick = scale->getTick(visible)) {
                tick->setDisplayData(line);
                tick->setShowValue(false);
                int factor = 1;
                const int t = line->m_Time;
                if (m_ContinueTimeTicks) {
                    // Continuous numbering uses the index in the whole plan, so it does not
                    // restart at the window's left edge: 20 gets a tall tick and its number, 25 a
                    // medium tick, 26 a short one.
                    if (m_allTicks % 10 == 0) {
                        factor = 3;
                        tick->setShowValue(true);
                        tick->setText(QString::number(m_allTicks));
                    } else if (m_allTicks % 5 == 0) {
                        factor = 2;
                    }
                } else {
                    if (t % 10 == 0) {
                        factor = 3;
                        tick->setShowValue(true);
                    } else if (t % 5 == 0) {
                        factor = 2;
                    }
                    // Besides the tens, irregular seconds are labelled. After 12 a 15 shows its
                    // value; with 12 twice the first of them does; after 59 a 3 is labelled,
                    // whereas a 0 loses the label it got as a multiple of ten.
                    if (previousTime > -1 && previousTime < t - 1)
                        tick->setShowValue(true); // seconds missing before this one
                    if (previousTime == t && previousTick)
                        previousTick->setShowValue(true); // a repeated second
                    if (previousTime > t)
                        tick->setShowValue(t != 0); // the cycle wrapped; 0 gets its marker
                }
                tick->setTickHeightFactor(factor);
                if (t == 0 && previousTime > 0)
                    addCycleMarker(line, tick->getStartX(), previousTime);
                // A line with 255 is not remembered, so in 30, 255, 31 the last one is compared
                // with 30 and no gap is seen.
                if (t != 255)
                    previousTime = t;
                // The first line of the window differs from the initial -1 and so gets a marker,
                // which names the program even when the window starts in the middle of it.
                if (line->m_Prog != previousProgram) {
                    previousProgram = line->m_Prog;
                    addProgramMarker(line->m_Prog, tick->getStartX());
                }
                previousTick = tick;
                ++visible;
            }
        }
        ++m_allTicks;
    };
    // The plan-as-run lines are indexed in list order; once every other line has been met,
    // the rest of the list is the tail of that index, and only the lines in the window need
    // to be looked at.
    const std::vector<DisplayDataPhase*>& plan = list->planLines();
    // Phase lines do not count down, so the loop ends right behind the last line of another type.
    // The phases met until then have gone through takePhase(), and m_allTicks is the plan index of
    // the first one left.
    std::size_t othersLeft = list->size() - plan.size();
    for (auto it = list->begin(); othersLeft > 0 && it != list->end(); ++it) {
        IDisplayData* item = *it;
        if (item->getType() == IDisplayData::dtPhase) {
            takePhase(static_cast<DisplayDataPhase*>(item));
            continue;
        }
        --othersLeft;
        switch (item->getType()) {
        case IDisplayData::dtGroup: {
            const auto* group = static_cast<const DisplayDataGroup*>(item);
            // An id without a bar is passed over, since it would index outside the named array and
            // the bar vector.
            if (group->m_id < 1 || group->m_id > kBars)
                break;
            addGroupLabel(groupNumber(group->m_id) + QStringLiteral(" / ") + group->m_Name, group->m_id - 1);
            named[size_t(group->m_id - 1)] = true;
            break;
        }
        case IDisplayData::dtFlashing: {
            const auto* flashing = static_cast<const DisplayDataFlashing*>(item);
            // One line can mark several groups. The mark fills the 5 mm directly before the bar
            // and uses text 1202, which the legend shows too.
            for (int i = 0; i < kBars; ++i) {
                if (!flashing->isFlashing(i))
                    continue;
                const TrafficLightBar* bar = (*m_pTrafficLightBarVector)[size_t(i)];
                m_pFailureFlashings->AddElement(boxText(bar->getStartX() - 5, bar->getStartY(), bar->getStartX(),
                                                        bar->getStartY() + 5, LoadStr(1202), taLeftJustify,
                                                        tlCenter));
            }
            break;
        }
        default:
            break;
        }
    }
    // With 500 plan lines, 10 of them already taken and an offset of 200, next jumps from 10 to
    // 200. m_allTicks has to follow, because takePhase() tests the window and numbers the ticks
    // with it.
    std::size_t next = m_allTicks;
    if (next < m_startOffsetTick)
        next = std::min<std::size_t>(m_startOffsetTick, plan.size());
    m_allTicks = static_cast<std::uint32_t>(next);
    for (; next < plan.size() && visible < m_displayTicks; ++next)
        takePhase(plan[next]);
    // The loop stops once the window is full, so the total is set from the index;
    // CalculateScrollBar() needs all seconds, not just those visited.
    m_allTicks = static_cast<std::uint32_t>(plan.size());
    // A longer scale of an earlier layout makes all its ticks visible again; those the
    // window did not reach would show the seconds of the last pass.
    for (std::uint32_t i = visible; i < scale->getCountTicks(); ++i)
        scale->getTick(i)->setVisible(false);

    // The sheet is only resized when its size changes; the owner redraws.
    width = std::max(m_minXWidth, width);
    const double sheetWidth = m_ShowLegende ? width + scale->getStartX() : width;
    if (sheetWidth != getWidth())
        setWidth(sheetWidth);

    // The count from the description takes precedence over that of the table. If both are 0 the
    // number of groups is unknown and every bar is shown.
    const int groupCount = list->m_groupCountDescription ? list->m_groupCountDescription : list->m_groupCountTable;
    bool anyVisible = false;
    double bottom = 0;
    for (TrafficLightBar* bar : *m_pTrafficLightBarVector) {
        bar->setShowRedyellowYellowDuration(m_ShowRedYellowTime);
        bar->setShowRedDuration(m_ShowRedDuration);
        bar->setShowGreenDuration(m_ShowGreenDuration);
        bar->setShowAbsTime(m_ShowAbsTime);
        // Only now do the ticks hold the lines of this window, so the bars must not be updated
        // earlier.
        bar->UpdateData(scale);
        const int index = bar->getIndex();
        const bool shown = index < groupCount || groupCount == 0;
        bar->setVisible(shown);
        if (!shown)
            continue;
        anyVisible = true;
        // Bars come from top to bottom, so the last one shown decides the height of the sheet.
        bottom = bar->getToY();
        // Only a bar without a name label gets its number as the label.
        if (!named[size_t(index)])
            addGroupLabel(groupNumber(index + 1), index);
    }
    if (!anyVisible)
        return;
    if (bottom + 5 != getHeight())
        setHeight(bottom + 5);
    // The band ends 1 mm above the lower edge of the sheet.
    m_pXScaleSelection->setToY(bottom + 4);
}

// Works with the tick counts of the last RecalculateDisplay(). A changed start offset takes effect
// in the picture with the next one.
bool AnalysePrintDrawingArea::CalculateScrollBar(QScrollBar* scrollBar)
{
    if (!scrollBar || !m_pDisplayDataList || m_displayTicks == 0)
        return false;
    const bool needed = m_allTicks > m_displayTicks;
    if (!needed) {
        // Everything fits, so an offset from a longer list or a narrower window must not hide the
        // first seconds.
        m_startOffsetTick = 0;
        scrollBar->setVisible(false);
        return false;
    }
    // The bar's range is Max in the sense of a classic scroll bar: its positions reach
    // Max - PageSize + 1. A position outlives a change of the range, as it did there.
    const auto maxOf = [](const QScrollBar* bar) { return qint64(bar->maximum()) + bar->pageStep() - 1; };
    std::int64_t position = scrollBar->value();
    // For 300 seconds and a page of 100 the range set below ends at 201, and 201 + 100 - 1 gives
    // 300 again. If the list has shrunk to 250, the old position belongs to other content and goes
    // back to 0; a list that has grown keeps it.
    if (maxOf(scrollBar) > qint64(m_allTicks)) {
        scrollBar->setPageStep(1);
        position = 0;
    }
    const qint64 max = m_allTicks;
    const int pageSize = m_pXScale && m_pXScale->getCountTicks() > 0 ? int(m_displayTicks) : 1;
    if (pageSize == 1)
        position = 0;
    position = std::clamp<std::int64_t>(position, 0, max);
    // Lets the window run at most 5 ticks past the end: with 300 seconds and 100 ticks the last
    // offset is 205, which fills 95 ticks.
    const std::int64_t limit = std::int64_t(m_allTicks) - std::int64_t(m_displayTicks) + 5;
    if (position > limit)
        position = limit;
    // Stored before the bar is changed, because setRange() and setValue() can emit valueChanged
    // and a connected slot should find the new offset.
    m_startOffsetTick = static_cast<std::uint32_t>(position);
    scrollBar->setRange(0, int(std::max<qint64>(max - pageSize + 1, 0)));
    scrollBar->setPageStep(pageSize);
    scrollBar->setSingleStep(1);
    scrollBar->setValue(int(position));
    scrollBar->setVisible(true);
    return true;
}

double AnalysePrintDrawingArea::getZoom() const
{
    return m_pXScale ? m_pXScale->getTickDistance() / kTickDistancePerZoom : 1.0;
}

void AnalysePrintDrawingArea::setZoom(double zoom)
{
    if (!m_pXScale)
        return;
    const double distance = kTickDistancePerZoom * zoom;
    if (distance == m_pXScale->getTickDistance())
        return;
    m_pXScale->setTickDistance(distance);
    // Nothing is recalculated here. Calling the list's own handler makes the owner do it, just as
    // after a change of the list.
    if (m_pDisplayDataList && m_pDisplayDataList->getOnModifiedEvent())
        m_pDisplayDataList->getOnModifiedEvent()(m_pDisplayDataList);
}
