#include "Printer.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>

int TPaintPrinter::s_running = 0;

TPaintPrinter::TPaintPrinter(QPagedPaintDevice& device)
    : m_device(device), m_canvas(std::make_unique<TPainterCanvas>(m_painter))
{
}

TPaintPrinter::~TPaintPrinter()
{
    if (m_painter.isActive())
        m_painter.end();
    if (m_counted)
        --s_running;
}

bool TPaintPrinter::beginDoc()
{
    if (m_painter.isActive())
        return true;
    if (auto* printer = dynamic_cast<QPrinter*>(&m_device))
        printer->setDocName(m_title);
    else if (auto* pdf = dynamic_cast<QPdfWriter*>(&m_device))
        pdf->setTitle(m_title);
    if (!m_painter.begin(&m_device))
        return false;
    m_counted = true;
    ++s_running;
    return true;
}

bool TPaintPrinter::endDoc()
{
    if (!m_painter.isActive())
        return false;
    const bool ended = m_painter.end();
    if (m_counted) {
        m_counted = false;
        --s_running;
    }
    return ended;
}

int TPaintPrinter::pageWidth() const { return m_device.width(); }
int TPaintPrinter::pageHeight() const { return m_device.height(); }

bool TPaintPrinter::portrait() const
{
    return m_device.pageLayout().orientation() == QPageLayout::Portrait;
}

int TPaintPrinter::pixelsPerInchX() const { return m_device.logicalDpiX(); }
int TPaintPrinter::pixelsPerInchY() const { return m_device.logicalDpiY(); }

void TPaintPrinter::setTitle(const QString& title) { m_title = title; }

void TPaintPrinter::newPage() { m_device.newPage(); }

QPrinter& renewedPrinter(std::unique_ptr<QPrinter>& own, QPrinter* current)
{
    if (current && (current->printerState() == QPrinter::Idle || TPaintPrinter::jobsRunning() > 0))
        return *current;
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (current) {
        PrinterChoice::of(*current).applyTo(*fresh);
        fresh->setResolution(current->resolution());
        fresh->setDocName(current->docName());
    }
    own = std::move(fresh);
    return *own;
}

void setUpPrintDevice(QPagedPaintDevice& device, bool landscape, const QPageSize& paper)
{
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setResolution(kPrintResolution);
    else if (auto* pdf = dynamic_cast<QPdfWriter*>(&device))
        pdf->setResolution(kPrintResolution);
    const auto orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (device.setPageLayout(QPageLayout(paper, orientation, QMarginsF(0, 0, 0, 0))))
        return;
    // A printer that cannot print to the edge keeps its least margins.
    device.setPageSize(paper);
    device.setPageOrientation(orientation);
}

bool printOwnJob(QPagedPaintDevice& device, bool landscape, const std::function<void(IPrinter&)>& pages)
{
    // A printer keeps the paper its setup chose.
    auto* qprinter = dynamic_cast<QPrinter*>(&device);
    setUpPrintDevice(device, landscape, qprinter ? qprinter->pageLayout().pageSize() : QPageSize(QPageSize::A4));
    TPaintPrinter printer(device);
    if (!printer.beginDoc())
        return false;
    pages(printer);
    return printer.endDoc();
}
