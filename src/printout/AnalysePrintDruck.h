#pragma once
// The printout of the analysis: a range of a transcript's lines as landscape pages, each the
// drawing of the screen for 180 printout seconds at 1.4 mm per second with the short legend,
// and a footer of up to three centred lines. Drawing and footer are drawn onto the page
// with lines and texts at the printer's resolution, not as pictures, so that a page stays
// small; the printout works on a copy of the range, so the window's drawing is not touched.

#include "printout/DisplayData.h"

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;
class IPrinter;

// What the printout takes of the program's print settings (1 or non-zero means yes).
struct AnalysePrintSettings {
    int druckDruckInfo = 1;   // footer line 1: title, date, page
    int druckDatenpfad = 1;   // footer line 2: the file, when one is loaded
    int druckInFarbe = 1;     // 0: black and white
    int druckRGGelb = 1;      // bars show the durations of the amber kinds of state
    int druckGrEndeAnfang = 1; // bars show the durations of the green kinds of state

    // The settings as the program holds them now.
    static AnalysePrintSettings current();
};

// Printer metrics the page layout needs, in device pixels and dots per inch.
struct AnalysePrintMetrics {
    int offsetX = 0;
    int offsetY = 0;
    int width = 0;  // printable width
    int height = 0; // printable height
    int dpiX = 0;
    int dpiY = 0;
};

namespace Graphics2D {
class DrawingArea;
}

class AnalysePrintDruck {
public:
    // Seconds per page and millimetres per second.
    static constexpr int kSecondsPerPage = 180;
    static constexpr double kTickDistance = 1.4;
    // Millimetres per inch throughout this printout.
    static constexpr double kMMPerInch = 25.6;
    // Height of one footer line.
    static constexpr double kFooterLineMM = 5.0;

    // fileName is the loaded file ("" when none), designation the program's.
    AnalysePrintDruck(const DisplayDataList& shown, IDisplayDataList::const_iterator from,
                      IDisplayDataList::const_iterator to, const AnalysePrintSettings& settings,
                      const QString& fileName, const QString& designation, const QDateTime& now);
    ~AnalysePrintDruck();
    AnalysePrintDruck(const AnalysePrintDruck&) = delete;
    AnalysePrintDruck& operator=(const AnalysePrintDruck&) = delete;

    // Before printing: the file shown could not prove itself whole (it has no closing
    // record), which the footer says below its other lines.
    void markUnproven();
    // The footer lines that are printed, in order; line 1 still holds {1} and {2}.
    const QStringList& footerLines() const { return m_footerLines; }
    // The copy of the range that is printed.
    const DisplayDataList& lines() const { return m_copy; }
    // Footer line 1 as page n of N prints it.
    static QString pageLine(const QString& line, int n, int pages);
    // Whether the data set open now is the one the recording was made of: the recording names
    // its program as the controller holds it, or its site.
    static bool gehoertZumOffenenSatz(const DisplayDataList& shown);

    // Told once the pages are counted, then before each page (1-based) is painted.
    std::function<void(int pages)> onCounted;
    std::function<void(int page, int pages)> onPage;
    // Told of each page's drawing and footer once they are laid out, before they are drawn
    // onto the page, for those who look at what they hold.
    std::function<void(Graphics2D::DrawingArea& drawing, Graphics2D::DrawingArea& footer)> onDrawn;

    // The whole job on the device, which is set up landscape by the caller, under the title.
    // The device's previous title comes back afterwards. Raises EPrinter when the job cannot
    // be started or finished.
    void Print(QPagedPaintDevice& device, const QString& title);
    // The pages into a started document with the given metrics.
    void PrintPages(IPrinter& printer, const AnalysePrintMetrics& metrics);

    // The layout of the last PrintPages, for those who measure it.
    int pageCount() const { return m_pages; }
    int displayTicks() const { return m_displayTicks; }
    const QRect& imageArea() const { return m_imageArea; }
    const QRect& footerArea() const { return m_footerArea; }

    static AnalysePrintMetrics metricsOf(QPagedPaintDevice& device);

private:
    DisplayDataList m_copy;
    AnalysePrintSettings m_settings;
    QStringList m_footerLines;
    int m_pages = 0;
    int m_displayTicks = 0;
    QRect m_imageArea;
    QRect m_footerArea;
};
