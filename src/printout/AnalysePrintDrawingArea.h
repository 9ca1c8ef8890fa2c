#pragma once
// The graphical analysis of a captured printout: a legend, a time scale with one tick per
// printout second, one signal-state bar per group, group labels, failure-flashing marks and
// markers at every program change and every completed cycle. The screen shows a window of
// the seconds at a time; the printout draws its pages with the same class.

#include "printout/DisplayData.h"
#include "printout/TrafficLight.h"

#include <cstdint>
#include <memory>
#include <vector>

class QScrollBar;

using TrafficLightBarVector = std::vector<Graphics2D::TrafficLightBar*>;

// A drawing area that builds the analysis picture of a transcript. The list is never copied:
// area, scale and ticks point into the caller's list, which must outlive its showing.
class AnalysePrintDrawingArea : public Graphics2D::DrawingArea {
public:
    AnalysePrintDrawingArea();
    ~AnalysePrintDrawingArea() override;

    // Builds the fixed layout (legend, scale, the 24 bars, the label and marker groups); may
    // be called again, which replaces every element.
    void Init();
    // Nothing when the list is the one shown. Installs the handler as the list's modified
    // event, which reports at once so that the owner recalculates. A list handed over with
    // ownership is destroyed when another list replaces it and with the area.
    void setDisplayData(DisplayDataList* list, bool bDeleteDisplayDataList,
                        DisplayDataList::ModifiedEvent onDataListModified);
    // False without a selection band; otherwise hides the band and redraws.
    bool clearSelection();
    // Rebuilds ticks, markers, labels and bars for the window of seconds that fits into the
    // client width (pixels). Does not redraw.
    void RecalculateDisplay(int clientWidth);
    // Sets the scroll bar up for the window; answers whether scrolling is needed.
    bool CalculateScrollBar(QScrollBar* scrollBar);
    // Zoom 1 is a tick distance of 1.6 mm per printout second.
    double getZoom() const;
    void setZoom(double zoom);

    Graphics2D::XScaleSelection* getXScaleSelection() const { return m_pXScaleSelection; }
    Graphics2D::XScale* getXScale() const { return m_pXScale; }
    Graphics2D::GraphicGroupBase* getGroupNames() const { return m_pGroupNames; }
    TrafficLightBarVector* getTrafficBarVector() const { return m_pTrafficLightBarVector.get(); }
    Graphics2D::GraphicGroupBase* getFailureFlashings() const { return m_pFailureFlashings; }
    Graphics2D::GraphicGroupBase* getTuGroup() const { return m_pTuGroup; }
    Graphics2D::GraphicGroupBase* getProgGroup() const { return m_pProgGroup; }
    DisplayDataList* getDisplayData() const { return m_pDisplayDataList; }
    std::uint32_t getAllTicks() const { return m_allTicks; }
    std::uint32_t getDisplayTicks() const { return m_displayTicks; }

    std::uint32_t getStartOffsetTick() const { return m_startOffsetTick; }
    void setStartOffsetTick(std::uint32_t tick) { m_startOffsetTick = tick; }
    bool getSupressDoubleText() const { return m_SupressDoubleText; }
    void setSupressDoubleText(bool suppress) { m_SupressDoubleText = suppress; }
    bool getContinueTimeTicks() const { return m_ContinueTimeTicks; }
    void setContinueTimeTicks(bool continuous) { m_ContinueTimeTicks = continuous; }
    bool getShowRedYellowTime() const { return m_ShowRedYellowTime; }
    void setShowRedYellowTime(bool show) { m_ShowRedYellowTime = show; }
    bool getShowRedDuration() const { return m_ShowRedDuration; }
    void setShowRedDuration(bool show) { m_ShowRedDuration = show; }
    bool getShowGreenDuration() const { return m_ShowGreenDuration; }
    void setShowGreenDuration(bool show) { m_ShowGreenDuration = show; }
    bool getShowAbsTime() const { return m_ShowAbsTime; }
    void setShowAbsTime(bool show) { m_ShowAbsTime = show; }
    bool getShowLegende() const { return m_ShowLegende; }
    void setShowLegende(bool show) { m_ShowLegende = show; }
    bool getShowLegendeKurz() const { return m_ShowLegendeKurz; }
    void setShowLegendeKurz(bool shortLegend) { m_ShowLegendeKurz = shortLegend; }

    // The height of one text line on the area's canvas, measured by Init (mm).
    double getTextHeightMM() const { return m_TextHeightMM; }
    // The least drawing width: the right end of the legend (mm).
    double getMinXWidth() const { return m_minXWidth; }

private:
    void buildLegend();
    void addCycleMarker(const DisplayDataPhase* line, double x, int previousTime);
    void addProgramMarker(int program, double x);
    void addGroupLabel(const QString& label, int barIndex);
    // Lets go of the lines of the list shown before it is destroyed.
    void releaseLines();

    Graphics2D::XScaleSelection* m_pXScaleSelection = nullptr;
    Graphics2D::XScale* m_pXScale = nullptr;
    std::unique_ptr<TrafficLightBarVector> m_pTrafficLightBarVector;
    Graphics2D::GraphicGroupBase* m_pGroupNames = nullptr;
    Graphics2D::GraphicGroupBase* m_pFailureFlashings = nullptr;
    Graphics2D::GraphicGroupBase* m_pTuGroup = nullptr;
    Graphics2D::GraphicGroupBase* m_pProgGroup = nullptr;
    DisplayDataList* m_pDisplayDataList = nullptr;
    bool m_bDeleteDisplayDataList = false;
    double m_minXWidth = 0;
    std::uint32_t m_allTicks = 0;
    std::uint32_t m_displayTicks = 0;
    std::uint32_t m_startOffsetTick = 0;
    bool m_SupressDoubleText = false;
    bool m_ContinueTimeTicks = false;
    bool m_ShowRedYellowTime = false;
    bool m_ShowRedDuration = false;
    bool m_ShowGreenDuration = true;
    bool m_ShowAbsTime = false;
    bool m_ShowLegende = true;
    bool m_ShowLegendeKurz = false;
    double m_TextHeightMM = 0;
};
