#include "Printer.h"

#include "dialogs/ModalRunner.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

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

namespace {

// A PDF file that is not named yet starts as one in the user's home folder.
QString proposedPdfFile(const QPrinter& printer)
{
    if (!printer.outputFileName().isEmpty())
        return printer.outputFileName();
    const QString name = printer.docName().isEmpty() ? QStringLiteral("Korvalinde") : printer.docName();
    return QDir::home().filePath(name + QStringLiteral(".pdf"));
}

// A name in the temporary folder that no file has.
QString unusedFileName()
{
    QTemporaryFile probe(QDir::temp().filePath(QStringLiteral("Korvalinde-XXXXXX.pdf")));
    if (!probe.open())
        return QDir::temp().filePath(QStringLiteral("Korvalinde.pdf"));
    const QString name = probe.fileName();
    probe.remove();
    return name;
}

// The toolkit's print dialog without its own file field. The dialog fills and shows that
// field each time it is shown, so it is hidden once the dialog is on the screen; otherwise
// the user would be asked for the PDF file twice.
class PrintDialogOhneDateifeld : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;
    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        for (const char* field : {"filename", "fileBrowser", "lOutput"}) {
            if (auto* widget = findChild<QWidget*>(QString::fromLatin1(field)))
                widget->setVisible(false);
        }
        // Whatever the dialog proposed there, it must find nothing to ask about.
        if (auto* field = findChild<QLineEdit*>(QStringLiteral("filename")))
            field->setText(unusedFileName());
    }
};

// The toolkit's dialog with the PDF file offered beside the system's printers; page
// numbers, a selection and the current page are no choices. The file is asked for after it,
// in the program's language, as a PDF printer asks. The hidden field holds a name no file
// has meanwhile, so the dialog finds nothing to ask about it.
bool runToolkitDialog(QPrinter& printer, QWidget* parent, const QString& name, bool offerCollation)
{
    const bool wasPdf = printer.outputFormat() == QPrinter::PdfFormat;
    const QString original = printer.outputFileName();
    const QString wanted = proposedPdfFile(printer);
    if (wasPdf)
        printer.setOutputFileName(unusedFileName());
    PrintDialogOhneDateifeld dialog(&printer, parent);
    dialog.setObjectName(name);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (offerCollation)
        dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    if (ModalRunner::run(dialog) != QDialog::Accepted) {
        if (wasPdf) {
            // An empty name alone would make the printer a system printer.
            printer.setOutputFileName(original);
            printer.setOutputFormat(QPrinter::PdfFormat);
        }
        return false;
    }
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return true;
    printer.setOutputFileName(wanted);
    return askPdfFile(printer, parent);
}

} // namespace

bool askPdfFile(QPrinter& printer, QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PrintFileDialog"));
    // The program's own dialog, so that it speaks the program's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(QStringLiteral("Druckausgabe speichern unter"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF-Dokument (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposedPdfFile(printer));
    if (ModalRunner::run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dialog.selectedFiles().constFirst());
    return true;
}

bool runPrintDialog(QPrinter& printer, QWidget* parent, bool offerCollation)
{
    return runToolkitDialog(printer, parent, QStringLiteral("PrintDialog"), offerCollation);
}

bool choosePrinter(QPrinter& printer, QWidget* parent, bool ask, bool offerCollation)
{
    if (ask)
        return runPrintDialog(printer, parent, offerCollation);
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        return askPdfFile(printer, parent);
    return true;
}

bool runPrinterSetup(QPrinter& printer, QWidget* parent)
{
    // Copies are chosen with each print, not here.
    const int copies = printer.copyCount();
    const bool collate = printer.collateCopies();
    const bool confirmed = runToolkitDialog(printer, parent, QStringLiteral("PrinterSetupDialog"), false);
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    return confirmed;
}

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
