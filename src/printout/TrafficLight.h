#pragma once
// The signal-state bars of the printout analysis: one bar per signal group along the time
// scale, cut into segments of equal state. A segment fills its span with the colours of its
// state and lays a pattern over it, so that the states can be told apart in black and white.

#include "printout/XScale.h"

#include <QString>

#include <cstdint>
#include <memory>

class DisplayDataPhase;

namespace Graphics2D {

// One run of equal state codes: fill and pattern over its span, and the start, end and
// duration texts that the bar gives it.
class RectangleTrafficLight : public GraphicGroupBase {
public:
    enum TrafficLightType : std::int32_t {
        tltNone = 0,
        tltRed = 1,
        tltYellow = 2,
        tltGreen = 3,
        tltDark = 4,
        tltRedYellow = 5,
        tltFlashing = 6,
        tltRedFlashing = 7,
        tltGreenAndFlashing = 8,
        tltGreenFlashingAndYellow = 9,
        tltRedAndYellow = 10,
        tltGreenAndYellow = 11,
        tltOff = 12,
        tltGreenFlashing = 13,
        tltGreenFlashingAndFlashing = 14,
        tltSwitchFlashing = 15,
        tltAcknowledge = 16,
        tltPilotton = 17,
        tltRedPilotton = 18,
        tltGreenPilotton = 19,
        tltRedWaiting = 20,
        tltDarkWaiting = 21,
    };
    // Which colour of a state: the upper part, the upper part in black-and-white mode, the
    // lower part, the background of the duration text.
    enum UpDownText : std::int32_t { udUp = 0, udUpBW = 1, udDown = 2, udText = 3 };

    RectangleTrafficLight();
    // Builds the fill of tltNone at once.
    RectangleTrafficLight(double fromX, double fromY, double toX, double toY);
    // Builds the fill of the given type at once.
    RectangleTrafficLight(double fromX, double fromY, double toX, double toY, TrafficLightType type);
    ~RectangleTrafficLight() override;

    void Draw(DrawingArea* area) override;
    // Rebuilds fill and pattern for the span and the type.
    void OnPositionChanged() override;

    TrafficLightType getLightType() const { return m_TrafficLightType; }
    void setLightType(TrafficLightType type);
    // The display name of the type; empty for a value outside the table.
    QString getLightTypeAsString() const;
    // Takes the type of a state code of a plan-as-run line, compared in lower case; a code
    // that is not in the table changes nothing.
    void setLightTypeAsString(const QString& code);
    static TColor getColor(TrafficLightType type, UpDownText part);

    // The texts are owned by the segment but are not among its children; a setter replaces
    // (and destroys) the text it had.
    Text* getStartText() const { return m_pStartText.get(); }
    void setStartText(Text* text);
    Text* getEndText() const { return m_pEndText.get(); }
    void setEndText(Text* text);
    Text* getCenterText() const { return m_pCenterText.get(); }
    void setCenterText(Text* text);
    // The row the start and end texts are written in with those of the other segments of
    // a bar (not owned); without one they are written as they are.
    void setTimeRow(TextRow* row) { m_pTimeRow = row; }

protected:
    TrafficLightType m_TrafficLightType = tltNone;
    TextRow* m_pTimeRow = nullptr;
    std::unique_ptr<Text> m_pStartText;
    std::unique_ptr<Text> m_pEndText;
    std::unique_ptr<Text> m_pCenterText;
};

// The bar of one signal group: its segments and the detector strokes above it, rebuilt from
// the ticks of the time scale by UpdateData.
class TrafficLightBar : public GraphicGroupBase {
public:
    TrafficLightBar(int index, double fromX, double fromY, double toX, double toY);

    // The times above the bar that would run into each other are left out as they come.
    void Draw(DrawingArea* area) override;
    // Destroys segments and strokes; only UpdateData fills the bar again.
    void OnPositionChanged() override;
    void UpdateData(XScale* scale);

    int getIndex() const { return m_index; }
    bool getShowRedyellowYellowDuration() const { return m_bShowRedyellowYellowDuration; }
    void setShowRedyellowYellowDuration(bool show) { m_bShowRedyellowYellowDuration = show; }
    bool getShowRedDuration() const { return m_bShowRedDuration; }
    void setShowRedDuration(bool show) { m_bShowRedDuration = show; }
    bool getShowGreenDuration() const { return m_bShowGreenDuration; }
    void setShowGreenDuration(bool show) { m_bShowGreenDuration = show; }
    bool getShowAbsTime() const { return m_bShowAbsTime; }
    void setShowAbsTime(bool show) { m_bShowAbsTime = show; }

protected:
    void AddTrafficLight(double startX, double startY, double toX, double toY, const QString& code, int fromTime,
                         int toTime, int diffTime);
    // The same without a copy of the code.
    void addTrafficLight(double startX, double startY, double toX, double toY, QStringView code, int fromTime,
                         int toTime, int diffTime);
    void AddDetector(double startX, double startY, double toX, double toY, bool flag);
    // -1 without a line.
    int getDisplayTime(const DisplayDataPhase* line) const;

    int m_index;
    RectangleTrafficLight* m_pPrevTrafficLight = nullptr;
    bool m_bShowRedyellowYellowDuration = true;
    bool m_bShowRedDuration = true;
    bool m_bShowGreenDuration = true;
    bool m_bShowAbsTime = false;
    TextRow m_timeRow;
};

} // namespace Graphics2D
