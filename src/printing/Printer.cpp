/*
 * Runs print jobs on a QPrinter or QPdfWriter through one QPainter, from beginDoc to endDoc. A
 * QPrinter set to a file is diverted: stageFile points the engine at a temporary file, commitFile
 * checks the result and puts it in the target's place, and unstage gives the printer its file name
 * back. The count of running jobs, shared by all printers, lets renewedPrinter tell a busy printer
 * from a stuck one. printOwnJob joins set-up, start, pages and end, and turns failures into
 * exceptions.
 */
#include "Printer.h"

#include "common/Exception.h"
#include "platform/WholeFile.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>

int TPaintPrinter::s_running = 0;

TPaintPrinter::TPaintPrinter(QPagedPaintDevice& device)
    : m_device(device), m_canvas(std::make_unique<TPainterCanvas>(m_painter))
{
}

TPaintPrinter::~TPaintPrinter()
{
    // Ended first, so that the engine is done with the temporary file before unstage deletes it.
    if (m_painter.isActive())
        m_painter.end();
    if (m_counted)
        --s_running;
    // A job left unfinished leaves the user's file as it was.
    unstage();
}

bool TPaintPrinter::beginDoc()
{
    if (m_painter.isActive())
        return true;
    m_failure.clear();
    auto* printer = dynamic_cast<QPrinter*>(&m_device);
    if (printer)
        printer->setDocName(m_title);
    else if (auto* pdf = dynamic_cast<QPdfWriter*>(&m_device))
        pdf->setTitle(m_title);
    // Only a QPrinter with an output file name is staged; other devices go straight to the
    // painter.
    if (printer && !printer->outputFileName().isEmpty() && !stageFile(*printer))
        return false;
    if (!m_painter.begin(&m_device)) {
        unstage();
        return false;
    }
    m_counted = true;
    ++s_running;
    return true;
}

bool TPaintPrinter::endDoc()
{
    if (!m_painter.isActive())
        return false;
    bool ended = m_painter.end();
    // m_counted pairs each increment with one decrement, so the destructor does not take a job off
    // again after endDoc.
    if (m_counted) {
        m_counted = false;
        --s_running;
    }
    // commitFile stands first in the condition so that it runs, and unstages, even when the
    // painter reported a failure.
    if (m_out)
        ended = commitFile() && ended;
    return ended;
}

// The chosen file is opened beside itself before a page is drawn, so a folder that is missing,
// read-only or not the user's is said at once; the engine meanwhile writes a temporary file of
// its own, which is read back whole at the end.
bool TPaintPrinter::stageFile(QPrinter& printer)
{
    m_target = printer.outputFileName();
    // Stays alive after the trial write: commitFile writes through it, and endDoc and unstage take
    // its presence as the sign of a staged job.
    m_out = std::make_unique<WholeFile::Staged>();
    QString reason;
    const bool writable = m_out->write(m_target, QByteArray(), &reason);
    m_out->discard();
    if (!writable) {
        fail(reason);
        unstage();
        return false;
    }
    m_engineFile = std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("korvalinde-druck-XXXXXX.pdf")));
    if (!m_engineFile->open()) {
        fail(m_engineFile->errorString());
        unstage();
        return false;
    }
    // Opening created the file and fixed its unique name. It is closed for the engine to write,
    // but the object must live on, as its destruction deletes the file.
    m_engineFile->close();
    printer.setOutputFileName(m_engineFile->fileName());
    return true;
}

bool TPaintPrinter::commitFile()
{
    QFile written(m_engineFile->fileName());
    QByteArray bytes;
    if (written.open(QIODevice::ReadOnly))
        bytes = written.readAll();
    const bool whole = written.error() == QFileDevice::NoError && isWholePdf(bytes);
    QString reason;
    bool ok = false;
    if (!whole)
        reason = LoadStr(15401);
    else if (m_out->write(m_target, bytes, &reason) && m_out->rename(&reason))
        ok = QFileInfo(m_target).size() == bytes.size() || (reason = LoadStr(15401), false);
    if (!ok)
        fail(reason);
    unstage();
    return ok;
}

// The printer names the user's file again, whatever became of the job.
void TPaintPrinter::unstage()
{
    // Without a staged job there is nothing to undo, so the destructor's call after endDoc does
    // nothing.
    if (!m_out)
        return;
    if (auto* printer = dynamic_cast<QPrinter*>(&m_device))
        printer->setOutputFileName(m_target);
    m_out.reset();
    m_engineFile.reset();
}

void TPaintPrinter::fail(const QString& cause)
{
    m_failure = StringTools::substResourceString(15400, QStringLiteral("{1}"), QDir::toNativeSeparators(m_target),
                                                 QStringLiteral("{2}"), cause);
}

bool isWholePdf(const QByteArray& bytes)
{
    if (!bytes.startsWith("%PDF-"))
        return false;
    // The engine closes its document with exactly this line.
    if (!bytes.endsWith("%%EOF\n"))
        return false;
    QByteArray tail = bytes.right(64);
    tail.chop(1);
    const qsizetype mark = tail.lastIndexOf("startxref");
    if (mark < 0)
        return false;
    bool number = false;
    // Reads what lies between the 9 letters of "startxref" and the 5 of "%%EOF". For a tail of
    // "startxref", 1234 and "%%EOF" on three lines, 20 bytes without the last newline, that is 6
    // bytes, trimmed to 1234.
    const qint64 offset = tail.mid(mark + 9, tail.size() - 5 - mark - 9).trimmed().toLongLong(&number);
    return number && offset > 0 && offset < bytes.size() && bytes.mid(offset, 4) == "xref";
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
    // A printer that is not idle is kept while any job runs, since it may simply be in use; with
    // no job running it is replaced.
    if (current && (current->printerState() == QPrinter::Idle || TPaintPrinter::jobsRunning() > 0))
        return *current;
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (current) {
        PrinterChoice::of(*current).applyTo(*fresh);
        fresh->setResolution(current->resolution());
        fresh->setDocName(current->docName());
    }
    // Assigned last, because current may be the very printer own holds, and this destroys it.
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
    // If pages throws, the destructor ends the job without commitFile, so a staged target keeps
    // its earlier content.
    TPaintPrinter printer(device);
    if (!printer.beginDoc())
        throw EPrinter(printer.failure());
    pages(printer);
    if (!printer.endDoc())
        throw EPrinter(printer.failure());
    return true;
}
