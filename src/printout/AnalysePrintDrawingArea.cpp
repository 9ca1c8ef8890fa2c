#include "printout/AnalysePrintDrawingArea.h"

#include <QScrollBar>

AnalysePrintDrawingArea::AnalysePrintDrawingArea() = default;
AnalysePrintDrawingArea::~AnalysePrintDrawingArea() = default;
void AnalysePrintDrawingArea::Init() {}
void AnalysePrintDrawingArea::setDisplayData(DisplayDataList*, bool, DisplayDataList::ModifiedEvent) {}
bool AnalysePrintDrawingArea::clearSelection() { return false; }
void AnalysePrintDrawingArea::RecalculateDisplay(int) {}
bool AnalysePrintDrawingArea::CalculateScrollBar(QScrollBar*) { return false; }
double AnalysePrintDrawingArea::getZoom() const { return 1.0; }
void AnalysePrintDrawingArea::setZoom(double) {}
void AnalysePrintDrawingArea::buildLegend() {}
void AnalysePrintDrawingArea::addCycleMarker(const DisplayDataPhase*, double, int) {}
void AnalysePrintDrawingArea::addProgramMarker(int, double) {}
void AnalysePrintDrawingArea::addGroupLabel(const QString&, int) {}
void AnalysePrintDrawingArea::releaseLines() {}
