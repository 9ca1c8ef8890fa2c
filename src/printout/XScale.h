#pragma once
// The time axis of the printout analysis: one tick per printout second at a fixed distance in
// millimetres, and the grey band of a selected range between two ticks.

#include "printout/Graphics2DElements.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class DisplayDataList;
class DisplayDataPhase;

namespace Graphics2D {

class XScaleTick;

// The axis: its children are the ticks, child i being the tick with index i.
class XScale : public GraphicGroupBase {
public:
    XScale();
    XScale(double fromX, double fromY, double toX, double toY);

    void Draw(DrawingArea* area) override;
    void InitDraw(DrawingArea* area) override;
    void OnPositionChanged() override;

    double getTickDistance() const { return m_TickDistance; }
    // A distance of one screen pixel or less is refused.
    void setTickDistance(double distance);
    double getTickHeight() const { return m_TickHeight; }
    void setTickHeight(double height);
    bool getSupressDoubleText() const { return m_bSupressDoubleText; }
    void setSupressDoubleText(bool suppress) { m_bSupressDoubleText = suppress; }
    std::uint32_t getCountTicks() const { return m_CountTicks; }
    // Null unless the index is below the count of ticks in use.
    XScaleTick* getTick(std::uint64_t index) const;
    DisplayDataList* getDataList() const { return m_pDisplayDataList; }
    void setDataList(DisplayDataList* list) { m_pDisplayDataList = list; }
    const Line& getBaseLine() const { return m_baseLine; }

    void HideAllTicks();
    // The visible tick nearest to x (mm), or null.
    XScaleTick* nearestTick(double x) const;

    // The tick that stands at any child index, in use or not; null for other elements.
    XScaleTick* childTick(std::uint64_t index) const;

    // The row of the ticks' value texts while the scale draws; the ticks are drawn from
    // left to right.
    TextRow& valueRow() { return m_valueRow; }

protected:
    Line m_baseLine;
    double m_TickDistance = 1.6;
    double m_TickHeight = 1.6;
    std::uint32_t m_CountTicks = 0;
    bool m_bSupressDoubleText = true;
    DisplayDataList* m_pDisplayDataList = nullptr;

private:
    // The grid of the last layout.
    // The ticks this scale made, by index; a child counts as tick i only while it still
    // stands at child index i, so no cast is needed to tell.
    std::vector<XScaleTick*> m_ticks;
    TextRow m_valueRow;
    bool m_laidOut = false;
    double m_laidStartX = 0;
    double m_laidDistance = 0;
    double m_laidTickHeight = 0;
};

// One tick of the scale; its start point is its foot on the axis line.
class XScaleTick : public GraphicBase {
public:
    XScaleTick(XScale* parent, std::uint64_t index, double fromX, double fromY, double height);
    ~XScaleTick() override;
    XScaleTick(const XScaleTick&) = delete;
    XScaleTick& operator=(const XScaleTick&) = delete;

    void Draw(DrawingArea* area) override;
    void OnPositionChanged() override;

    XScale* getParent() const { return m_pParent; }
    std::uint64_t getMyIndex() const { return m_MyIndex; }
    int getTickHeightFactor() const { return static_cast<int>(m_TickHeightFactor); }
    void setTickHeightFactor(int factor);
    // The value text; empty without one.
    QString getText() const;
    void setText(const QString& text);
    bool getShowValue() const { return m_bShowValue; }
    void setShowValue(bool show);
    bool getVisible() const { return m_bVisible; }
    void setVisible(bool visible);
    DisplayDataPhase* getDisplayData() const { return m_pDisplayData; }
    void setDisplayData(DisplayDataPhase* line);
    double getHeight() const { return m_Height; }
    void setHeight(double height) { m_Height = height; }

    // The parts as laid out, for those who measure them.
    const Line& getLine() const { return m_Line; }
    const Rectangle& getRectangle() const { return m_Rectangle; }
    const Line& getRectangleLine() const { return m_RectangleLine; }
    const Text* getTextElement() const { return m_pText.get(); }

protected:
    // The tick before this one, when it is a tick of the scale.
    XScaleTick* previousTick() const;

    bool m_bShowValue = false;
    bool m_bVisible = false;
    DisplayDataPhase* m_pDisplayData = nullptr;
    Line m_Line;
    Rectangle m_Rectangle;
    Line m_RectangleLine;
    double m_TickHeightFactor = 1;
    std::unique_ptr<Text> m_pText;
    XScale* m_pParent = nullptr;
    std::uint64_t m_MyIndex = 0;
    double m_Height = 0;
};

// The grey band of the selected range of seconds, from the axis down to its end y.
class XScaleSelection : public Rectangle {
public:
    XScaleSelection();

    void Draw(DrawingArea* area) override;
    void InitDraw(DrawingArea* area) override;

    XScale* getXScale() const { return m_pXScale; }
    void setXScale(XScale* scale) { m_pXScale = scale; }
    DisplayDataPhase* getDisplayDataStart() const { return m_pDisplayDataStart; }
    void SetDisplayDataStart(DisplayDataPhase* line);
    DisplayDataPhase* getDisplayDataEnd() const { return m_pDisplayDataEnd; }
    void SetDisplayDataEnd(DisplayDataPhase* line);
    bool getVisible() const { return m_Visible; }
    void setVisible(bool visible) { m_Visible = visible; }
    XScaleTick* getTickStart() const { return m_pTickStart; }
    XScaleTick* getTickEnd() const { return m_pTickEnd; }

    // Finds the ticks at the two ends and places the band between them.
    void CalculateTicks();

protected:
    XScale* m_pXScale = nullptr;
    XScaleTick* m_pTickStart = nullptr;
    XScaleTick* m_pTickEnd = nullptr;
    DisplayDataPhase* m_pDisplayDataStart = nullptr;
    DisplayDataPhase* m_pDisplayDataEnd = nullptr;
    bool m_Visible = false;
};

} // namespace Graphics2D
