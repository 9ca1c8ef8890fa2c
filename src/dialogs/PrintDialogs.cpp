#include "dialogs/PrintDialogs.h"

#include "dialogs/ModalRunner.h"

#include <QDir>
#include <QFileDialog>
#include <QAbstractButton>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>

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
        // The toolkit's dialog keeps its page choices selectable whatever its options say; a
        // printout always prints whole, so the choices it would not honour are greyed.
        for (const char* choice : {"printRange", "pagesRadioButton", "printCurrentPage", "printSelection"}) {
            if (auto* button = findChild<QAbstractButton*>(QString::fromLatin1(choice)))
                button->setEnabled(false);
        }
        if (auto* all = findChild<QAbstractButton*>(QStringLiteral("printAll")))
            all->setChecked(true);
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
