/*
 * Lays ticks along an axis at a fixed distance, draws them with their values, and turns two
 * selected data lines into a band between two ticks. A change of distance or height lays the scale
 * out again, which reuses the ticks it has, adds those it lacks and hides the surplus. A tick
 * reaches its left neighbour through the scale, to mark a second that repeats the one before. The
 * band is found by comparing the lines the ticks carry, so the ticks need their lines first, and
 * CalculateTicks has to run again once ticks have moved or carry other lines.
 */
#include "printout/XScale.h"

#include "printout/DisplayDataLines.h"

#include <cmath>

namespace Graphics2D {

XScale::XScale() = default;

XScale::XScale(double fromX, double fromY, double toX, double toY) : GraphicGroupBase(fromX, fromY, toX, toY)
{
    OnPositionChanged();
}

void XScale::Draw(DrawingArea* area)
{
    // The ticks drawn next put their values into this one row, so it has to start afresh for each
    // drawing pass.
    m_valueRow.restart();
    GraphicGroupBase::Draw(area);
    m_baseLine.Draw(area);
}

void XScale::InitDraw(DrawingArea* area)
{
    GraphicGroupBase::InitDraw(area);
}

void XScale::OnPositionChanged()
{
    const double distance = m_TickDistance;
    // The line overhangs the scale by half a step at both ends: from 10 to 26 with a distance of
    // 1.6 it runs from 9.2 to 26.8.
    m_baseLine.SetFromTo(m_startX - distance / 2, m_toY, m_toX + distance / 2, m_toY);
    // A scale that only grows or shrinks at its end leaves the ticks it keeps where they
    // are, and their layout as it was: the analysis lengthens its scale step by step.
    const bool sameGrid = m_laidOut && m_laidStartX == m_startX && m_laidDistance == distance &&
                          m_laidTickHeight == m_TickHeight;
    m_laidOut = true;
    m_laidStartX = m_startX;
    m_laidDistance = distance;
    m_laidTickHeight = m_TickHeight;
    // The positions are accumulated, as the ticks always stood, not multiplied out.
    double x = m_startX;
    std::uint64_t i = 0;
    // A tick that falls exactly on the end still belongs to the scale: from 0 to 4 at a distance
    // of 2 there are three ticks. They are placed in rising order because a tick's block reaches
    // back to its left neighbour, which must already stand in its new place.
    while (!(x > m_toX)) {
        if (XScaleTick* tick = childTick(i)) {
            if (!sameGrid || tick->getStartX() != x)
                tick->setStartX(x);
            tick->setVisible(true);
        } else {
            // A new tick starts hidden. It shows once it is given a text or a line, or when a
            // later layout finds it in use.
            auto* made = new XScaleTick(this, i, x, m_toY, m_toY - m_startY);
            AddElement(made);
            // The tick is recorded under the child position it was appended at, since childTick
            // accepts it only while the display list holds it there.
            const std::size_t at = getCount() - 1;
            if (m_ticks.size() <= at)
                m_ticks.resize(at + 1, nullptr);
            m_ticks[at] = made;
        }
        ++i;
        x += distance;
    }
    m_CountTicks = static_cast<std::uint32_t>(i);
    // Surplus ticks are kept hidden for a scale that grows again.
    for (std::uint64_t j = i; j < getCount(); ++j)
        if (XScaleTick* tick = childTick(j))
            tick->setVisible(false);
}

void XScale::setTickDistance(double distance)
{
    // The smallest step is one screen pixel, worked out once.
    static const double mmPerPixel = 25.4 / DrawingArea::screenPixelsPerInch();
    if (!(distance > mmPerPixel))
        return;
    m_TickDistance = distance;
    OnPositionChanged();
}

void XScale::setTickHeight(double height)
{
    m_TickHeight = height;
    OnPositionChanged();
}

XScaleTick* XScale::getTick(std::uint64_t index) const
{
    return index < m_CountTicks ? childTick(index) : nullptr;
}

XScaleTick* XScale::childTick(std::uint64_t index) const
{
    if (index >= m_ticks.size() || index >= m_DisplayList.size())
        return nullptr;
    XScaleTick* tick = m_ticks[index];
    // Only the pointers are compared, so a recorded tick that has left the display list is not
    // dereferenced here.
    return tick && m_DisplayList[index] == tick ? tick : nullptr;
}

void XScale::HideAllTicks()
{
    for (std::uint64_t i = 0; i < getCount(); ++i)
        if (XScaleTick* tick = childTick(i))
            tick->setVisible(false);
}

// Walks from left to right to the first visible tick beyond x and weighs it against the visible
// one before it. With ticks at 0, 2 and 4, x = 2.8 gives the tick at 2 and x = 3.2 the one at 4; a
// tie such as 3 goes to the right. Past the last visible tick that one is returned. Before the
// first visible one, the distance to the scale's start decides: with the start at 0 and the first
// visible tick at 4, x = 1 gives null.
XScaleTick* XScale::nearestTick(double x) const
{
    double diff = x - m_startX;
    XScaleTick* previous = nullptr;
    XScaleTick* candidate = nullptr;
    for (std::uint64_t i = 0; i < getCount(); ++i) {
        XScaleTick* tick = childTick(i);
        if (!tick || !tick->getVisible())
            continue;
        candidate = tick;
        const double d = x - tick->getStartX();
        if (d < 0)
            return std::fabs(d) > std::fabs(diff) ? previous : tick;
        diff = d;
        previous = tick;
    }
    return candidate;
}

XScaleTick::XScaleTick(XScale* parent, std::uint64_t index, double fromX, double fromY, double height)
    : GraphicBase(fromX, fromY), m_pParent(parent), m_MyIndex(index), m_Height(height)
{
    m_Rectangle.setBrushColor(clBlack);
}

XScaleTick::~XScaleTick() = default;

XScaleTick* XScaleTick::previousTick() const
{
    // Index 0 asks for the largest index, which no scale has.
    return m_pParent ? m_pParent->childTick(m_MyIndex - 1) : nullptr;
}

void XScaleTick::OnPositionChanged()
{
    const double x = m_startX, y = m_startY;
    const double tickHeight = m_pParent ? m_pParent->getTickHeight() : 0.0;
    const double h = tickHeight * m_TickHeightFactor;
    m_Line.SetFromTo(x, y - h, x, y);
    if (const XScaleTick* previous = previousTick()) {
        m_Rectangle.SetFromTo(previous->getStartX(), y - tickHeight / 2, x, y);
        m_RectangleLine.SetFromTo(x, y - tickHeight, x, y);
    }
    if (m_pText) {
        // The box is 20 wide around the tick and ends 1 above its top: with the foot at 50, a tick
        // 1.6 high and m_Height 10 it spans 38.4 to 47.4.
        m_pText->SetFromTo(x - 10, y - h - m_Height, x + 10, y - h - 1);
        m_pText->setAlignment(taCenter);
    }
}

void XScaleTick::setTickHeightFactor(int factor)
{
    m_TickHeightFactor = factor;
    OnPositionChanged();
}

QString XScaleTick::getText() const
{
    return m_pText ? m_pText->getValue() : QString();
}

void XScaleTick::setText(const QString& text)
{
    if (!m_pText) {
        m_pText = std::make_unique<Text>();
        m_pText->setLayout(tlBottom);
    }
    m_pText->setValue(text);
    m_bVisible = true;
    OnPositionChanged();
}

void XScaleTick::setShowValue(bool show)
{
    if (show == m_bShowValue)
        return;
    m_bShowValue = show;
    // The time is copied into the text at the moment of switching on, so the line has to be set
    // before. Switching off, or on without a line, drops the text.
    if (show && m_pDisplayData) {
        setText(QString::number(m_pDisplayData->m_Time));
        return;
    }
    m_pText.reset();
    OnPositionChanged();
}

void XScaleTick::setVisible(bool visible)
{
    if (visible == m_bVisible)
        return;
    m_bVisible = visible;
    OnPositionChanged();
}

void XScaleTick::setDisplayData(DisplayDataPhase* line)
{
    m_pDisplayData = line;
    m_bVisible = true;
    OnPositionChanged();
}

void XScaleTick::Draw(DrawingArea* area)
{
    if (!m_bVisible)
        return;
    InitDraw(area);
    int previousTime = -1;
    if (const XScaleTick* previous = previousTick(); previous && previous->m_pDisplayData)
        previousTime = previous->m_pDisplayData->m_Time;
    // Two neighbouring ticks with the same time, say 37 and 37, are joined by a black block. With
    // double texts suppressed, a plain stroke of the scale's tick height then replaces the tick's
    // own line and value.
    const bool repeated = m_pDisplayData && m_pDisplayData->m_Time == previousTime;
    if (repeated)
        m_Rectangle.Draw(area);
    if (repeated && m_pParent && m_pParent->getSupressDoubleText()) {
        m_RectangleLine.Draw(area);
        return;
    }
    m_Line.Draw(area);
    if (!m_pText)
        return;
    // Values that would run into each other at a small zoom are thinned out as they come.
    if (m_pParent)
        m_pParent->valueRow().draw(*m_pText, area);
    else
        m_pText->Draw(area);
}

XScaleSelection::XScaleSelection()
{
    m_BrushColor = clLightGrey;
}

void XScaleSelection::Draw(DrawingArea* area)
{
    if (m_Visible)
        Rectangle::Draw(area);
}

void XScaleSelection::InitDraw(DrawingArea* area)
{
    Rectangle::InitDraw(area);
}

void XScaleSelection::SetDisplayDataStart(DisplayDataPhase* line)
{
    // Without a scale that has a data list the new line is dropped, not kept for later, so the
    // scale must be set first. The same holds for the other end.
    if (line == m_pDisplayDataStart || !m_pXScale || !m_pXScale->getDataList())
        return;
    m_pDisplayDataStart = line;
    CalculateTicks();
}

void XScaleSelection::SetDisplayDataEnd(DisplayDataPhase* line)
{
    if (line == m_pDisplayDataEnd || !m_pXScale || !m_pXScale->getDataList())
        return;
    m_pDisplayDataEnd = line;
    CalculateTicks();
}

void XScaleSelection::CalculateTicks()
{
    if (!m_pDisplayDataStart || !m_pDisplayDataEnd || !m_pXScale || !m_pXScale->getDataList())
        return;
    XScaleTick* first = m_pXScale->getTick(0);
    if (!first)
        return;
    const bool sameLine = m_pDisplayDataStart == m_pDisplayDataEnd;
    const auto isSelected = [this](const IDisplayData* line) {
        return line && (line == m_pDisplayDataStart || line == m_pDisplayDataEnd);
    };
    XScaleTick* tickStart = first;
    XScaleTick* tickEnd = nullptr;
    const IDisplayData* firstShown = first->getDisplayData();
    // Which ends lie before the first second shown.
    bool endBefore = false;
    for (const IDisplayData* line : *m_pXScale->getDataList()) {
        if (firstShown && line == firstShown)
            break;
        if (line->getType() != IDisplayData::dtPhase || !isSelected(line))
            continue;
        // Both ends lie before the window. As endBefore stays true, the search through the ticks
        // cannot set a start any more, and the null start hides the band.
        if (endBefore || sameLine) {
            tickStart = nullptr;
            tickEnd = nullptr;
            endBefore = true;
            break;
        }
        endBefore = true;
    }
    // With one end before the window the band begins at tick 0, and the first selected tick found
    // is already its right end.
    bool inside = endBefore;
    bool endInside = false;
    for (std::uint32_t i = 0; i < m_pXScale->getCountTicks(); ++i) {
        XScaleTick* tick = m_pXScale->getTick(i);
        if (!tick || !tick->getVisible() || !isSelected(tick->getDisplayData()))
            continue;
        endInside = true;
        // The first selected tick met becomes the left edge, whichever of the two ends it is, so
        // start and end may be set in either order.
        if (!inside) {
            tickStart = tick;
            inside = true;
            if (sameLine) {
                tickEnd = tick;
                break;
            }
            continue;
        }
        tickEnd = tick;
        break;
    }
    // The far end lies after the window: the band reaches its last second.
    if ((endBefore || endInside) && !tickEnd) {
        for (std::uint32_t i = m_pXScale->getCountTicks(); i-- > 0;) {
            XScaleTick* tick = m_pXScale->getTick(i);
            if (tick && tick->getVisible()) {
                tickEnd = tick;
                break;
            }
        }
    }
    m_pTickStart = tickStart;
    m_pTickEnd = tickEnd;
    if (!tickStart || !tickEnd) {
        m_Visible = false;
        return;
    }
    SetFromTo(tickStart->getStartX(), m_pXScale->getToY(), tickEnd->getStartX(), m_toY);
    // A band without width, as when both ends are the same line, is not shown.
    m_Visible = tickStart->getStartX() != tickEnd->getStartX();
}

} // namespace Graphics2D
