#include "printout/AnalysePrintDruck.h"

#include "common/AppGlobals.h"
#include "common/Exception.h"
#include "common/PrintoutFacts.h"
#include "link/Telegram.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "platform/CodePage1252.h"
#include "platform/DayCount.h"
#include "printing/Printer.h"
#include "printout/AnalysePrintDrawingArea.h"
#include "printout/Graphics2DElements.h"
#include "printout/XScale.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// Dates in the footer are written alike whatever the machine's locale.
const QString kDateTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

QString deviceTitle(QPagedPaintDevice& device)
{
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        return printer->docName();
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&device))
        return pdf->title();
    return {};
}

void setDeviceTitle(QPagedPaintDevice& device, const QString& title)
{
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setDocName(title);
    else if (auto* pdf = dynamic_cast<QPdfWriter*>(&device))
        pdf->setTitle(title);
}

// The sheet of a drawing area on a part of the page, drawn there line by line and text by
// text. The sheet is fitted into the part as its picture was, each axis on its own; its
// font sizes, pixels of the sheet, become pixels of the page, at the scale of the narrower
// axis so that no text needs more room than the sheet gave it. The drawing measures its
// texts here in the sheet's pixels. In black and white every colour becomes black or white
// as a monochrome picture of the sheet would have it.
class SheetOnPage : public ICanvas {
public:
    SheetOnPage(ICanvas& page, const QRect& part, const QSize& sheet, bool blackWhite)
        : m_page(page), m_origin(part.topLeft()),
          m_sx(sheet.width() > 0 ? double(part.width()) / sheet.width() : 1.0),
          m_sy(sheet.height() > 0 ? double(part.height()) / sheet.height() : 1.0), m_fontScale(std::min(m_sx, m_sy)),
          m_blackWhite(blackWhite)
    {
    }

    CanvasFont font() const override { return m_font; }
    void setFont(const CanvasFont& font) override
    {
        m_font = font;
        CanvasFont onPage = font;
        onPage.pixelSize = std::max(1, int(std::lround(font.size * m_fontScale)));
        onPage.colour = shade(font.colour);
        m_page.setFont(onPage);
    }
    int penWidth() const override { return m_penWidth; }
    void setPenWidth(int width) override
    {
        m_penWidth = width;
        m_page.setPenWidth(std::max(1, int(std::lround(width * m_fontScale))));
    }
    QColor penColour() const override { return m_penColour; }
    void setPenColour(const QColor& colour) override
    {
        m_penColour = colour;
        m_page.setPenColour(shade(colour));
    }
    QColor brushColour() const override { return m_brushColour; }
    void setBrushColour(const QColor& colour) override
    {
        m_brushColour = colour;
        m_page.setBrushColour(shade(colour));
    }
    bool brushSolid() const override { return m_page.brushSolid(); }
    void setBrushSolid(bool solid) override { m_page.setBrushSolid(solid); }
    QPoint penPos() const override { return m_penPos; }
    void moveTo(int x, int y) override
    {
        m_penPos = QPoint(x, y);
        m_page.moveTo(mapX(x), mapY(y));
    }
    void lineTo(int x, int y) override
    {
        m_penPos = QPoint(x, y);
        m_page.lineTo(mapX(x), mapY(y));
    }
    void rectangle(int x1, int y1, int x2, int y2) override { m_page.rectangle(mapX(x1), mapY(y1), mapX(x2), mapY(y2)); }
    void fillRect(const QRect& rect) override { m_page.fillRect(mapped(rect)); }
    void textOut(int x, int y, const QString& text) override { m_page.textOut(mapX(x), mapY(y), text); }
    int textWidth(const QString& text) const override { return int(std::lround(m_page.textWidth(text) / m_sx)); }
    int textHeight(const QString& text) const override { return int(std::lround(m_page.textHeight(text) / m_sy)); }
    void stretchDraw(const QRect& rect, const QImage& picture) override { m_page.stretchDraw(mapped(rect), picture); }
    void stretchDraw(const QRect& rect, const LogoPicture& picture) override { m_page.stretchDraw(mapped(rect), picture); }

private:
    int mapX(int x) const { return m_origin.x() + int(std::lround(x * m_sx)); }
    int mapY(int y) const { return m_origin.y() + int(std::lround(y * m_sy)); }
    QRect mapped(const QRect& rect) const
    {
        return QRect(QPoint(mapX(rect.left()), mapY(rect.top())),
                     QPoint(mapX(rect.left() + rect.width()) - 1, mapY(rect.top() + rect.height()) - 1));
    }
    QColor shade(const QColor& colour) const
    {
        if (!m_blackWhite)
            return colour;
        return qGray(colour.rgb()) < 128 ? QColor(Qt::black) : QColor(Qt::white);
    }

    ICanvas& m_page;
    QPoint m_origin;
    double m_sx, m_sy, m_fontScale;
    bool m_blackWhite;
    CanvasFont m_font;
    int m_penWidth = 1;
    QColor m_penColour = Qt::black;
    QColor m_brushColour = Qt::white;
    QPoint m_penPos;
};

} // namespace

AnalysePrintSettings AnalysePrintSettings::current()
{
    AnalysePrintSettings s;
    s.druckDruckInfo = DruckDruckInfo;
    s.druckDatenpfad = DruckDatenpfad;
    s.druckInFarbe = DruckInFarbe;
    s.druckRGGelb = DruckRGGelb;
    s.druckGrEndeAnfang = DruckGrEndeAnfang;
    return s;
}

AnalysePrintDruck::AnalysePrintDruck(const DisplayDataList& shown, IDisplayDataList::const_iterator from,
                                     IDisplayDataList::const_iterator to, const AnalysePrintSettings& settings,
                                     const QString& fileName, const QString& designation, const QDateTime& now)
    : m_settings(settings)
{
    // Each line is made anew from its text, so the copy holds its own objects.
    m_copy.CopyParameter(&shown);
    for (auto it = from; it != to; ++it)
        m_copy.push_back((*it)->CreateNewInstance(&m_copy, (*it)->originalLine()));

    if (settings.druckDruckInfo == 1)
        m_footerLines << StringTools::substString(LoadStr(9303), QStringLiteral("{PROG}"), designation,
                                                  QStringLiteral("{DATE}"), now.toString(kDateTimeFormat));
    if (!fileName.isEmpty() && settings.druckDatenpfad == 1)
        m_footerLines << StringTools::substResourceString(9304, QStringLiteral("{1}"), fileName);
    QStringList parts;
    if (shown.m_creationTime != 0)
        parts << StringTools::substResourceString(9318, QStringLiteral("{1}"),
                                                  DayCount::toDateTime(shown.m_creationTime).toString(kDateTimeFormat));
    const std::pair<int, const QString*> named[] = {
        {9305, &shown.m_Location}, {9306, &shown.m_Customer}, {9307, &shown.m_ProgramName}};
    for (const auto& [text, value] : named) {
        if (!value->isEmpty())
            parts << StringTools::substResourceString(text, QStringLiteral("{1}"), *value);
    }
    // The transcript carries no type: it is the planned controller's only where the open data
    // set is the recording's own, as its program name or its site tells; a recording of
    // another junction is not given the type of whatever set is open, and the reader is told
    // that it is not known rather than left to guess. A footer the print settings leave empty
    // stays empty.
    if (!parts.isEmpty() || !m_footerLines.isEmpty()) {
        const QString planned = PrintoutFacts::anlagenTypKurz();
        const bool known = !planned.isEmpty() && gehoertZumOffenenSatz(shown);
        parts << StringTools::substResourceString(9319, QStringLiteral("{1}"), known ? planned : LoadStr(13416));
    }
    if (!parts.isEmpty())
        m_footerLines << parts.join(QStringLiteral(", "));
}

AnalysePrintDruck::~AnalysePrintDruck() = default;

bool AnalysePrintDruck::gehoertZumOffenenSatz(const DisplayDataList& shown)
{
    // The name as a send gives it the controller, cut to the controller's length.
    const QString programm =
        CodePage1252::toUnicode(GesendeterProgrammname().left(Ist_KSL48A() ? 32 : 8)).trimmed();
    const QString genannt = shown.m_ProgramName.trimmed();
    if (!genannt.isEmpty() && genannt == programm)
        return true;
    const QString ort = shown.m_Location.trimmed();
    const QString ort1 = GetString32(AD.standort1).trimmed();
    const QString beide = (ort1 + u' ' + GetString32(AD.standort2).trimmed()).trimmed();
    return !ort.isEmpty() && (ort == ort1 || ort == beide);
}
void AnalysePrintDruck::markUnproven() { m_footerLines << LoadStr(15006); }

QString AnalysePrintDruck::pageLine(const QString& line, int n, int pages)
{
    return StringTools::substString(line, QStringLiteral("{1}"), QString::number(n), QStringLiteral("{2}"),
                                    QString::number(pages));
}

AnalysePrintMetrics AnalysePrintDruck::metricsOf(QPagedPaintDevice& device)
{
    AnalysePrintMetrics m;
    m.dpiX = device.logicalDpiX();
    m.dpiY = device.logicalDpiY();
    const QRect paint = device.pageLayout().paintRectPixels(m.dpiX);
    m.offsetX = paint.left();
    m.offsetY = paint.top();
    m.width = device.width();
    m.height = device.height();
    return m;
}

void AnalysePrintDruck::Print(QPagedPaintDevice& device, const QString& title)
{
    const QString previous = deviceTitle(device);
    // The device's own title comes back on every way out.
    struct Title {
        QPagedPaintDevice& device;
        QString title;
        ~Title() { setDeviceTitle(device, title); }
    } restore{device, previous};
    const AnalysePrintMetrics metrics = metricsOf(device);
    TPaintPrinter printer(device);
    printer.setTitle(title);
    if (!printer.beginDoc())
        throw EPrinter(printer.failure());
    PrintPages(printer, metrics);
    if (!printer.endDoc())
        throw EPrinter(printer.failure());
}

void AnalysePrintDruck::PrintPages(IPrinter& P, const AnalysePrintMetrics& m)
{
    const double footerHeightMM = kFooterLineMM * m_footerLines.size();

    // Rectangles as left, top, right and bottom, the right and bottom edges outside.
    const int printLeft = m.offsetX;
    const int printTop = m.offsetY;
    const int printRight = m.width - m.offsetX;
    const int printBottom = m.height - m.offsetY;
    const int imageBottom = int(printBottom - footerHeightMM * m.dpiY / kMMPerInch);
    m_imageArea = QRect(QPoint(printLeft, printTop), QPoint(printRight - 1, imageBottom - 1));
    m_footerArea = QRect(QPoint(printLeft, imageBottom), QPoint(printRight - 1, printBottom - 1));

    // No page is laid out narrower than this, whatever the printer reports.
    int w = int(std::max(6993.75, double(m.width)));
    w = int(std::max(7804.6875, double(w)));

    const double pixelPerMM = m.dpiX / kMMPerInch;
    // The page is drawn with lines and texts, not pictures: no picture of the sheet is kept.
    AnalysePrintDrawingArea area;
    area.setDrawsElsewhere(true);
    area.getDefaultBrush()->Color = Graphics2D::clWhite;
    area.setColorPixelFormat(Graphics2D::pf8bit);
    area.setPixelPerMM(pixelPerMM);
    // Each axis in millimetres with its own resolution.
    area.setHeight(m_imageArea.height() * kMMPerInch / m.dpiY);
    area.setWidth(m_imageArea.width() * kMMPerInch / m.dpiX);
    area.setShowLegendeKurz(true);
    area.Init();
    Graphics2D::XScale* scale = area.getXScale();
    scale->setTickDistance(kTickDistance);
    const double maxTicksWidth = kTickDistance * kSecondsPerPage;
    const Graphics2D::XScaleTick* first = scale->getTick(0);
    const double tick0 = first ? first->getStartX() : scale->getStartX();
    const double maxXWidth = std::min(tick0 + 5 + 1 + maxTicksWidth, w / double(m.dpiX) * kMMPerInch);
    const int maxXWidthPx = int(area.MMToPixel(maxXWidth));
    scale->setToX(maxXWidth);
    area.setDisplayData(&m_copy, false, {});
    area.setSupressDoubleText(true);
    area.setContinueTimeTicks(false);
    area.setShowRedYellowTime(m_settings.druckRGGelb != 0);
    area.setShowRedDuration(true);
    area.setShowGreenDuration(m_settings.druckGrEndeAnfang != 0);
    area.setShowAbsTime(false);
    area.setDrawBlackWhite(m_settings.druckInFarbe == 0);
    area.RecalculateDisplay(maxXWidthPx);
    const uint32_t allTicks = area.getAllTicks();
    const uint32_t displayTicks = area.getDisplayTicks();
    m_displayTicks = int(displayTicks);
    m_pages = displayTicks == 0 ? 0 : int((allTicks + displayTicks - 1) / displayTicks);
    if (onCounted)
        onCounted(m_pages);

    Graphics2D::DrawingArea footer;
    footer.setDrawsElsewhere(true);
    footer.getDefaultBrush()->Color = Graphics2D::clWhite;
    footer.setDrawBlackWhite(m_settings.druckInFarbe == 0);
    footer.setPixelPerMM(pixelPerMM);
    const double footerHeight = m_footerArea.height() * kMMPerInch / m.dpiY;
    const double footerWidth = m_footerArea.width() * kMMPerInch / m.dpiX;
    footer.setHeight(footerHeight);
    footer.setWidth(footerWidth);
    Graphics2D::Text* pageText = nullptr;
    for (int i = 0; i < m_footerLines.size(); ++i) {
        auto* text = new Graphics2D::Text(0, kFooterLineMM * i, footerWidth, footerHeight, m_footerLines[i]);
        text->setAlignment(Graphics2D::taCenter);
        footer.AddElement(text);
        if (i == 0 && m_settings.druckDruckInfo == 1)
            pageText = text;
    }

    ICanvas& canvas = P.canvas();
    const bool blackWhite = m_settings.druckInFarbe == 0;
    int n = 1;
    for (uint32_t pageStart = 0; displayTicks > 0 && pageStart < allTicks; pageStart += displayTicks, ++n) {
        area.setStartOffsetTick(pageStart);
        area.RecalculateDisplay(maxXWidthPx);
        if (onPage)
            onPage(n, m_pages);
        if (pageText)
            pageText->setValue(pageLine(m_footerLines.constFirst(), n, m_pages));
        if (onDrawn)
            onDrawn(area, footer);

        const QSize sheet = area.sheetPixels();
        QRect target = m_imageArea;
        // The drawing is fitted to the width only, never stretched upwards.
        if (sheet.height() < target.height())
            target.setHeight(sheet.height());
        canvas.setBrushSolid(true);
        canvas.setBrushColour(Qt::white);
        canvas.fillRect(target);
        SheetOnPage drawing(canvas, target, sheet, blackWhite);
        area.DrawOn(drawing);
        if (!m_footerArea.isEmpty()) {
            canvas.setBrushSolid(true);
            canvas.setBrushColour(Qt::white);
            canvas.fillRect(m_footerArea);
            SheetOnPage footerOnPage(canvas, m_footerArea, footer.sheetPixels(), blackWhite);
            footer.DrawOn(footerOnPage);
        }
        if (n != m_pages)
            P.newPage();
    }
}
