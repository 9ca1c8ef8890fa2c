#pragma once
// The printer a printout paints on: its canvas, page size and resolution in device pixels,
// orientation, job title and page feed. The printouts take this interface so that tests
// can hand them a recording printer and the program a real printer or a PDF file.

#include "Canvas.h"
#include "PrinterChoice.h"

#include <QPageSize>
#include <QPainter>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QTemporaryFile;
namespace WholeFile {
class Staged;
}

// A printer with a started document.
class IPrinter {
public:
    virtual ~IPrinter() = default;

    virtual ICanvas& canvas() = 0;
    // The printable page in device pixels, origin at its top-left corner.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    virtual bool portrait() const = 0;
    virtual int pixelsPerInchX() const = 0;
    virtual int pixelsPerInchY() const = 0;
    // The job's title names the document in the spooler; set during a job it names the
    // next one, as a job takes its title when it starts.
    virtual QString title() const = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual void newPage() = 0;
};

// Printouts at 600 dots per inch: the layouts with fixed dot counts assume a printer of
// that class.
constexpr int kPrintResolution = 600;

// IPrinter on a QPrinter or a QPdfWriter the caller has set up (paper, orientation,
// resolution). beginDoc starts the job, endDoc finishes it; the destructor ends a job still
// open. A printer that prints into a file never writes that file itself: the PDF engine answers
// success whatever its writes did, so the job goes to a temporary file first, and only a whole
// document, written and flushed beside the target, replaces it. A job that fails leaves the
// user's earlier file as it was.
class TPaintPrinter : public IPrinter {
public:
    explicit TPaintPrinter(QPagedPaintDevice& device);
    ~TPaintPrinter() override;
    TPaintPrinter(const TPaintPrinter&) = delete;
    TPaintPrinter& operator=(const TPaintPrinter&) = delete;

    // False when the device could not be opened (no printer, file not writable).
    bool beginDoc();
    // False when the job could not be finished (the file was not written completely).
    bool endDoc();
    // Why the last beginDoc or endDoc failed on a file, with the file's name and the system's
    // words; empty where the printer itself gave no reason.
    const QString& failure() const { return m_failure; }
    bool printing() const { return m_painter.isActive(); }
    // Jobs started and not yet ended, over every printer of the run: a printer is busy
    // only while one of them runs.
    static int jobsRunning() { return s_running; }

    ICanvas& canvas() override { return *m_canvas; }
    int pageWidth() const override;
    int pageHeight() const override;
    bool portrait() const override;
    int pixelsPerInchX() const override;
    int pixelsPerInchY() const override;
    QString title() const override { return m_title; }
    void setTitle(const QString& title) override;
    void newPage() override;

private:
    bool stageFile(QPrinter& printer);
    bool commitFile();
    void unstage();
    void fail(const QString& cause);

    QPagedPaintDevice& m_device;
    QPainter m_painter;
    std::unique_ptr<TPainterCanvas> m_canvas;
    QString m_title;
    bool m_counted = false;
    // The file the user chose while the engine writes the temporary one.
    QString m_target;
    std::unique_ptr<QTemporaryFile> m_engineFile;
    std::unique_ptr<WholeFile::Staged> m_out;
    QString m_failure;
    static int s_running;
};

// Whether the bytes are a PDF document written to its end: the trailer's cross-reference
// offset points at the table and the end-of-file mark closes it. A file cut anywhere after the
// header fails this.
bool isWholePdf(const QByteArray& bytes);

// Sets a QPrinter or QPdfWriter up as the printouts expect it: 600 dots per inch, the paper
// (A4 unless told) in the given orientation, no margins of its own where the printer can
// print to the edge (the page frame keeps its own margins), else the printer's least ones.
void setUpPrintDevice(QPagedPaintDevice& device, bool landscape, const QPageSize& paper = QPageSize(QPageSize::A4));

// A printer whose last job failed stays set up as it was but can start no new job: a fresh
// printer with the same choice takes its place. Returns the printer to print on.
QPrinter& renewedPrinter(std::unique_ptr<QPrinter>& own, QPrinter* current);

// A job of its own on the device, set up before it begins (the orientation of a started page
// is fixed), with the pages the printout paints. A job that could not be started or finished
// throws EPrinter with the printer's reason (for a file: its name and the system's words).
bool printOwnJob(QPagedPaintDevice& device, bool landscape, const std::function<void(IPrinter&)>& pages);
