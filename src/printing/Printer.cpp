#include "Printer.h"

#include "dialogs/ModalRunner.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

TPaintPrinter::TPaintPrinter(QPagedPaintDevice& device)
    : m_device(device), m_canvas(std::make_unique<TPainterCanvas>(m_painter))
{
}

TPaintPrinter::~TPaintPrinter()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool TPaintPrinter::beginDoc()
{
    if (m_painter.isActive())
        return true;
    if (auto* printer = dynamic_cast<QPrinter*>(&m_device))
        printer->setDocName(m_title);
    else if (auto* pdf = dynamic_cast<QPdfWriter*>(&m_device))
        pdf->setTitle(m_title);
    return m_painter.begin(&m_device);
}

bool TPaintPrinter::endDoc()
{
    if (!m_painter.isActive())
        return false;
    return m_painter.end();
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

bool runPrintDialog(QPrinter& printer, QWidget* parent, bool offerCollation)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (offerCollation)
        dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    return ModalRunner::run(dialog) == QDialog::Accepted;
}

void setUpPrintDevice(QPagedPaintDevice& device, bool landscape)
{
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setResolution(kPrintResolution);
    else if (auto* pdf = dynamic_cast<QPdfWriter*>(&device))
        pdf->setResolution(kPrintResolution);
    const auto orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0))))
        return;
    // A printer that cannot print to the edge keeps its least margins.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(orientation);
}

bool printOwnJob(QPagedPaintDevice& device, bool landscape, const std::function<void(IPrinter&)>& pages)
{
    setUpPrintDevice(device, landscape);
    TPaintPrinter printer(device);
    if (!printer.beginDoc())
        return false;
    pages(printer);
    return printer.endDoc();
}
