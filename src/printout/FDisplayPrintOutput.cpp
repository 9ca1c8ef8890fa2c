/*
 * Gathers the lines a controller sends to the printout port and lets the user view, copy, print,
 * save and reload them. Bytes enter at ComPortPrintRxChar, pass through the shared receivePrintout
 * and come back as finished lines to AddData, which puts accepted ones into both the text view and
 * m_dataList. Saving and printing read m_dataList, not the view, so the two must change together.
 * m_bModified decides whether closing asks about saving and whether the next received line starts
 * a new text. While data comes in the buttons are locked, and a timer unlocks them after a
 * silence. FormShow creates the list and activates the port; an accepted FormCloseQuery releases
 * both, so methods check the list for null.
 */
#include "printout/FDisplayPrintOutput.h"

#include "common/FileNames.h"
#include "common/AppGlobals.h"
#include "common/Exception.h"
#include "common/MessageHook.h"
#include "common/Settings.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FConsole.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/ModalRunner.h"
#include "dialogs/PrintDialogs.h"
#include "link/RS232Port.h"
#include "printing/PrintService.h"
#include "printing/Printer.h"
#include "printout/DruckdatenDatei.h"
#include "text/MyEncoding.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/Shape.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <utility>

TFormDisplayPrintOutput* FormDisplayPrintOutput = nullptr;

namespace EO = EditorOpeners;
using namespace DisplayPrintShared;

namespace {

// Upper limit for the stored device type: FormShow passes the smaller of this and the number of
// entries in the combo box to storedDeviceType.
constexpr int kDeviceTypeCount = 10;
constexpr int kWidth = 701;
constexpr int kMinHeight = 461;
// The diagnostics write this many bytes to a console line.
constexpr int kBytesPerConsoleLine = 11;

// Does nothing while there is no console window, so callers need no check of their own.
void console(const QObject* sender, int place, const QString& line)
{
    if (FormConsole)
        FormConsole->WriteLine(sender, place, line, false);
}

} // namespace

// Divides the page into rows of equal height and fills them from the list, page by page. With 7000
// pixels of page height, 600 pixels per inch and a row height of 120, M is 117, n is 56 rows, t is
// 140 and p is 54 text rows; 120 lines then need (120 + 53) / 54 = 3 pages.
void printPrintData(IPrinter& printer, const QStringList& lines)
{
    ICanvas& canvas = printer.canvas();
    CanvasFont font;
    font.name = QStringLiteral("Courier New");
    font.size = 10;
    canvas.setFont(font);
    const int H = printer.pageHeight();
    const int W = printer.pageWidth();
    const int D = printer.pixelsPerInchY();
    // 25.6 mm to the inch, as every printout of the program reckons.
    const int M = int(D * 5 / 25.6);
    // The factor 1.2 adds line spacing to the bare text height.
    const int h = int(1.2 * canvas.textHeight(QStringLiteral("Hi there!")));
    // The ruler string stands for a full 80-character row. The block is centred by that width and
    // not by the longest line, so the left edge is the same on all pages.
    const int x = (W - canvas.textWidth(QStringLiteral(
                           "12345678911234567892123456789312345678941234567895123456789612345678971234567898")))
        / 2;
    // Guards the division below against a font height of zero.
    if (h <= 0)
        return;
    const int n = (H - 2 * M) / h;
    // Half of what the whole rows leave over, so top and bottom margins are equal and at least M.
    const int t = (H - h * n) / 2;
    // Two rows are held back: one stays blank, and the last one, row p + 1, takes the footer.
    const int p = n - 2;
    if (p <= 0 || lines.isEmpty())
        return;
    const int count = int(lines.size());
    const int pages = (count + p - 1) / p;
    for (int i = 0; i < pages; ++i) {
        // A new page is begun only between pages; the first one is there already when the job
        // starts, and a call after the last would add a blank sheet.
        if (i > 0)
            printer.newPage();
        // The second condition ends the last page early when the lines run out.
        for (int j = 0; j < p && i * p + j < count; ++j)
            canvas.textOut(x, t + j * h, lines.at(i * p + j));
        const QString footer = StringTools::substResourceString(9707, QStringLiteral("{1}"), QString::number(i + 1),
                                                                QStringLiteral("{2}"), QString::number(pages));
        canvas.textOut((W - canvas.textWidth(footer)) / 2, h * (p + 1) + t, footer);
    }
}

TFormDisplayPrintOutput::TFormDisplayPrintOutput() : TEditorForm(EO::FDisplayPrint, Announce::Open)
{
    setObjectName(QStringLiteral("FormDisplayPrintOutput"));
    setWindowTitle(QStringLiteral("Druckdaten aus Steuerung"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setFixedWidth(kWidth);
    setMinimumHeight(kMinHeight);
    // The window is still hidden, so Qt holds the resize event back until it is shown. By then the
    // children that resizeEvent places have been created.
    resize(kWidth, kMinHeight);
    m_caption = windowTitle();

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 4, kWidth - 16, 44);
    const auto speedButton = [this](const char* name, const QString& hint, QStyle::StandardPixmap icon, int x) {
        auto* b = new QToolButton(GroupBox1);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setIcon(style()->standardIcon(icon));
        b->setGeometry(x, 10, 28, 28);
        return b;
    };
    const auto bevel = [this](int x) {
        auto* f = new QFrame(GroupBox1);
        f->setFrameShape(QFrame::VLine);
        f->setFrameShadow(QFrame::Sunken);
        f->setGeometry(x, 10, 4, 28);
    };
    SpeedButtonNeu = speedButton("SpeedButtonNeu", QStringLiteral("Neue Druckdaten"), QStyle::SP_FileIcon, 8);
    bevel(40);
    SpeedButtonLaden = speedButton("SpeedButtonLaden", QStringLiteral("Daten laden"), QStyle::SP_DialogOpenButton, 48);
    SpeedButtonSave = speedButton("SpeedButtonSave", QStringLiteral("Daten speichern"), QStyle::SP_DialogSaveButton, 80);
    bevel(112);
    SpeedButtonPrinting = speedButton("SpeedButtonPrinting", QStringLiteral("Daten drucken"),
                                      QStyle::SP_FileDialogDetailedView, 120);
    bevel(152);
    lbDevicetype = new QLabel(QStringLiteral("Gerätetyp"), GroupBox1);
    lbDevicetype->setObjectName(QStringLiteral("lbDevicetype"));
    lbDevicetype->setGeometry(168, 16, 70, 16);
    cbDevicetype = new QComboBox(GroupBox1);
    cbDevicetype->setObjectName(QStringLiteral("cbDevicetype"));
    cbDevicetype->setMaxVisibleItems(9);
    cbDevicetype->setGeometry(240, 12, 260, 24);

    Label1 = new QLabel(QStringLiteral("Datenflusskontrolle"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 54, 300, 16);

    RichEditData = new QTextEdit(this);
    RichEditData->setObjectName(QStringLiteral("RichEditData"));
    RichEditData->setReadOnly(true);
    RichEditData->setLineWrapMode(QTextEdit::NoWrap);
    RichEditData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEditData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEditData->setFont(QFont(QStringLiteral("Courier New"), 9));
    RichEditData->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    PopupMenuCopy = PopupMenu->addAction(QStringLiteral("Kopieren"));
    PopupMenuCopy->setObjectName(QStringLiteral("PopupMenuCopy"));
    PopupMenuSelectAll = PopupMenu->addAction(QStringLiteral("Alles auswählen"));
    PopupMenuSelectAll->setObjectName(QStringLiteral("PopupMenuSelectAll"));

    Label2 = new QLabel(QStringLiteral("Empfang:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ShapeLED = new TShape(this);
    ShapeLED->setObjectName(QStringLiteral("ShapeLED"));
    ShapeLED->setShape(TShape::stCircle);
    ShapeLED->setBrushColor(toQColor(clCream));
    BtnClose = editorButton(this, "BtnClose", QStringLiteral("Beenden"), QRect(0, 0, 96, 28));

    // These timers repeat until stopped, so each timeout handler has to stop its own timer when
    // its work is done.
    const auto timer = [this](const char* name, int ms) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        return t;
    };
    TimerNoData = timer("TimerNoData", 2000);
    TimerFlash = timer("TimerFlash", 500);
    TimerShowError = timer("TimerShowError", 10);

    connect(SpeedButtonNeu, &QToolButton::clicked, this, [this] { SpeedButtonNeuClick(); });
    connect(SpeedButtonLaden, &QToolButton::clicked, this, [this] { SpeedButtonLadenClick(); });
    connect(SpeedButtonSave, &QToolButton::clicked, this, [this] { SpeedButtonSaveClick(); });
    connect(SpeedButtonPrinting, &QToolButton::clicked, this, [this] { SpeedButtonPrintingClick(); });
    // activated comes only from a choice by the user, not from setCurrentIndex. FormShow can
    // therefore set the index without running cbDevicetypeChange, and activates the port itself.
    connect(cbDevicetype, &QComboBox::activated, this, [this] { cbDevicetypeChange(); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    // The Copy entry is brought up to date before the menu appears. The position arrives in
    // viewport coordinates, hence the mapping through the viewport and not through the editor.
    connect(RichEditData, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenuPopup();
        PopupMenu->popup(RichEditData->viewport()->mapToGlobal(at));
    });
    connect(PopupMenuCopy, &QAction::triggered, this, [this] { PopupMenuCopyClick(); });
    connect(PopupMenuSelectAll, &QAction::triggered, this, [this] { PopupMenuSelectAllClick(); });
    connect(TimerNoData, &QTimer::timeout, this, [this] { TimerNoDataTimer(); });
    connect(TimerFlash, &QTimer::timeout, this, [this] { TimerFlashTimer(); });
    connect(TimerShowError, &QTimer::timeout, this, [this] { TimerShowErrorTimer(); });

    // There is no control for this limit in the window; it comes from the settings and is written
    // back unchanged on closing, which leaves an entry there to edit.
    m_MaxErrorCount = TSettings::getInstance()->ReadInteger(QStringLiteral("DP_MaxErrorCount"), 10);
    routeKeys();
}

TFormDisplayPrintOutput::~TFormDisplayPrintOutput()
{
    // Cleared only if it still points here, so that destroying one window does not wipe the
    // pointer to another.
    if (FormDisplayPrintOutput == this)
        FormDisplayPrintOutput = nullptr;
}

// Only the height can vary, as the width is fixed. The text view takes what is left between the 74
// pixels above it and the 44 below: at the minimum height of 461 it is 343 high and ends at 417,
// with the button at 425. The LED is placed from the button and the label from the LED, so this
// order must stay.
void TFormDisplayPrintOutput::resizeEvent(QResizeEvent* event)
{
    TEditorForm::resizeEvent(event);
    const int h = height();
    RichEditData->setGeometry(8, 74, kWidth - 16, h - 74 - 44);
    BtnClose->move(kWidth - 8 - BtnClose->width(), h - 36);
    ShapeLED->setGeometry(BtnClose->x() - 32, h - 32, 20, 20);
    Label2->setGeometry(ShapeLED->x() - 72, h - 30, 66, 16);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// ---- Receiving ----

void TFormDisplayPrintOutput::ComPortPrintRxChar()
{
    TRS232Port* p = printoutPort();
    if (!p)
        return;
    const int waiting = receivePrintout(
        *p, {m_dataLine, m_errorCount, m_MaxErrorCount, m_flashColor},
        {[this](uint8_t byte) {
             // Newest byte in front, oldest dropped at the back, so the queue holds at most
             // kLastCharacters bytes. writeDiagnostics relies on this order.
             m_lastCharacters.push_front(byte);
             while (int(m_lastCharacters.size()) > kLastCharacters)
                 m_lastCharacters.pop_back();
         },
         [this](const QString& line) { AddData(line); },
         // Unlike the capture window, receiving goes on.
         [this, p] {
             // m_ShowError limits the notice to one per run of data. Here it goes from SESNo to
             // SESShow, TimerShowErrorTimer moves it on to SESNotShowAgain, and the silence timer,
             // a new device type or showing the window sets it back to SESNo. Further errors in
             // between write no diagnostics and raise no box.
             if (m_ShowError == SESNo) {
                 writeDiagnostics(*p);
                 m_ShowError = SESShow;
             }
         }});
    if (waiting > 0)
        FlashLED(m_flashColor);
}

void TFormDisplayPrintOutput::printoutLineLost(const QString& port)
{
    // The silence is the line's: the controller's printing is not switched off, and what
    // comes once the line is open again is received on. What was received can be saved.
    TimerNoData->stop();
    // An unfinished line is dropped, so that what comes after the reopening is not joined to a
    // fragment.
    m_dataLine.clear();
    m_errorCount = 0;
    // The timer stopped above would have unlocked the buttons, so it has to be done here.
    EnableButtons(true);
    // The main window's pump finds the loss; the notice is this window's.
    TMsgBox::ShowMessageBoxLater(lineLostText(port)
                                + QStringLiteral("\r\n\r\nDas bisher Empfangene bleibt erhalten.\r\nSobald die "
                                                 "Schnittstelle wieder vorhanden ist, wird weiter empfangen."),
                            windowTitle(), MbOk | MbIconWarning, this);
}

void TFormDisplayPrintOutput::writeDiagnostics(const TRS232Port& port)
{
    console(this, __LINE__, QStringLiteral("show error dialog"));
    // Building the byte dump is skipped unless someone can see it.
    if (!FormConsole || !FormConsole->isVisible())
        return;
    console(this, __LINE__,
            QStringLiteral("Get ComPortPrint gesetzt. ") + QString::number(int(port.baudRate())) + QStringLiteral(", ")
                + QString::number(int(port.stopBits())) + QStringLiteral(", ") + QString::number(int(port.parity())));
    console(this, __LINE__,
            QStringLiteral("last ") + QString::number(m_lastCharacters.size()) + QStringLiteral(" Zeichen"));
    QString line;
    int inLine = 0;
    // The list keeps the newest first; the console shows them as they came.
    for (auto it = m_lastCharacters.rbegin(); it != m_lastCharacters.rend(); ++it) {
        // Each byte appears as its number and its character, for example 65 as "65 (A) ".
        line += QString::number(*it) + QStringLiteral(" (") + QChar(*it) + QStringLiteral(") ");
        if (++inLine == kBytesPerConsoleLine) {
            console(this, __LINE__, line);
            line.clear();
            inLine = 0;
        }
    }
    // Writes the incomplete last row. A full queue of 100 bytes gives nine rows of 11 and one row
    // with the remaining byte.
    if (inLine > 0)
        console(this, __LINE__, line);
}

// Inserts through a cursor on the document, which works although the view is read-only for the
// user. Setting the view's own cursor to the end first makes it follow the incoming text; a
// selection made by the user is lost by this.
void TFormDisplayPrintOutput::appendToText(const QString& text)
{
    QTextCursor cursor(RichEditData->document());
    cursor.movePosition(QTextCursor::End);
    RichEditData->setTextCursor(cursor);
    cursor.insertText(text);
}

void TFormDisplayPrintOutput::AddData(const QString& line)
{
    // The first line after a save or a load starts a new text.
    if (!m_bModified && m_dataList && !m_dataList->isEmpty())
        Reset();
    // A line of exactly 80 characters is kept, one of 81 is left out of both the view and the
    // list.
    if (m_dataList && line.size() <= kMaxLineLength) {
        appendToText(line + u'\n');
        m_dataList->append(line);
    }
    SetModified(true);
}

// Empties the text but keeps the list object, so reception can go on at once. The buttons are not
// refreshed here; callers that need it call UpdateButtons afterwards.
void TFormDisplayPrintOutput::Reset()
{
    RichEditData->clear();
    m_dataLine.clear();
    if (m_dataList)
        m_dataList->clear();
    m_errorCount = 0;
    SetModified(false);
    m_ohneAbschluss = false;
    setWindowTitle(m_caption);
}

// ---- LED, timers and buttons ----

void TFormDisplayPrintOutput::FlashLED(TColor color)
{
    // Starting a running timer begins its interval anew, so TimerNoData fires only after two
    // seconds without data.
    TimerNoData->start();
    // A flash in progress is left alone; otherwise steady reception would keep the LED lit without
    // a blink.
    if (!TimerFlash->isActive()) {
        TimerFlash->start();
        ShapeLED->setBrushColor(toQColor(color));
    }
    // The box is opened from a timer and not here, so that it does not run inside the receive
    // handler.
    if (m_ShowError == SESShow)
        TimerShowError->start();
    EnableButtons(false);
}

// Works in two ticks: the first turns the LED back to cream, the second finds it cream and stops
// the timer. The LED is thus lit for 500 ms and dark for at least another 500 ms before it can
// flash again.
void TFormDisplayPrintOutput::TimerFlashTimer()
{
    const QColor cream = toQColor(clCream);
    if (ShapeLED->brushColor() == cream)
        TimerFlash->stop();
    else
        ShapeLED->setBrushColor(cream);
}

void TFormDisplayPrintOutput::EnableButtons(bool enabled)
{
    // Without a change of state nothing is refreshed. After a change to the lines alone,
    // UpdateButtons has to be called directly.
    if (enabled == m_bEnabledButtons)
        return;
    m_bEnabledButtons = enabled;
    UpdateButtons();
}

void TFormDisplayPrintOutput::UpdateButtons()
{
    // New, save and print need lines to work on, while loading and the device type depend on the
    // lock alone.
    const bool lines = m_bEnabledButtons && m_dataList && !m_dataList->isEmpty();
    cbDevicetype->setEnabled(m_bEnabledButtons);
    SpeedButtonLaden->setEnabled(m_bEnabledButtons);
    SpeedButtonNeu->setEnabled(lines);
    SpeedButtonSave->setEnabled(lines);
    SpeedButtonPrinting->setEnabled(lines);
}

// Runs when a transmission is taken as ended: the buttons are unlocked, the print service is told,
// and a later transmission may report errors again.
void TFormDisplayPrintOutput::TimerNoDataTimer()
{
    TimerNoData->stop();
    EnableButtons(true);
    if (IPrintService* service = printService())
        service->DruckIstausStClick();
    m_ShowError = SESNo;
}

void TFormDisplayPrintOutput::TimerShowErrorTimer()
{
    // Stopped before the box opens, because the box runs its own message loop in which the
    // repeating timer would fire again.
    TimerShowError->stop();
    if (m_ShowError != SESShow)
        return;
    // Set before the box for the same reason: data may arrive while it is open and must not ask
    // for a second one.
    m_ShowError = SESNotShowAgain;
    // A box open now is answered first; the notice follows it.
    TMsgBox::ShowMessageBox(LoadStr(9700), m_caption, MbOk);
    m_errorCount = 0;
}

void TFormDisplayPrintOutput::cbDevicetypeChange()
{
    // This window never commands the controller; the flag is of no use here.
    bool startStop = false;
    if (IMainWindowServices* services = mainWindowServices())
        services->SetComPortPrintSpeed(cbDevicetype->currentIndex(), startStop);
    // A red LED colour belongs to the previous device type, so the change starts again with lime
    // and a count of zero.
    if (m_flashColor == clRed) {
        m_flashColor = clLime;
        m_errorCount = 0;
    }
    m_ShowError = SESNo;
}

// ---- Files ----

// Made when first needed: a file dialog starts reading its folder at once and hands in
// what it found through the message loop, which the capture window's drain turns per line.
QFileDialog* TFormDisplayPrintOutput::fileDialog(QFileDialog*& dialog, bool save)
{
    if (dialog)
        return dialog;
    dialog = new QFileDialog(this);
    dialog->setObjectName(save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowTitle(save ? QStringLiteral("Druckdaten speichern") : QStringLiteral("Druckdaten laden"));
    dialog->setNameFilters({QStringLiteral("Korvalinde Duckdaten (*.kvr)"), QStringLiteral("alle Dateien (*.*)")});
    dialog->setDefaultSuffix(QStringLiteral("kvr"));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        // The window asks its own question before an existing file is replaced.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    else
        dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

// askFree skips the question whether to save; changesOnly returns early when nothing has changed.
// Both the early return and a completed save leave the list as it is.
int TFormDisplayPrintOutput::SaveData(bool askFree, bool changesOnly)
{
    int result = 1;
    if ((changesOnly && !m_bModified) || !m_dataList || m_dataList->isEmpty())
        return result;
    result = askFree ? MsgBoxAnswer::Ja : TMsgBox::ShowMessageBox(LoadStr(9701), m_caption, MbYesNoCancel);
    if (result != MsgBoxAnswer::Ja)
        return result;
    // From here on each early exit means that a wanted save did not take place, which
    // FormCloseQuery must be able to tell from a declined one.
    result = -1;
    QFileDialog* dialog = fileDialog(SaveDialog, true);
    // The dialog is reused, so folder and suggested name are set again each time and do not carry
    // over from the last save.
    dialog->setDirectory(DirDatenSimu);
    dialog->selectFile(LoadStr(9702));
    if (ModalRunner::run(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return result;
    const QString name = dialog->selectedFiles().constFirst();
    if (name.isEmpty())
        return result;
    // The second button is the default, so pressing Enter by reflex does not overwrite the file.
    if (QFileInfo::exists(name) && TMsgBox::ShowMessageBox(LoadStr(9703), m_caption, MbYesNo | MbDefButton2) != MsgBoxAnswer::Ja)
        return result;
    // Lines of a file that could not prove itself whole are not made a proven file by saving.
    QString grund;
    const bool gespeichert = m_ohneAbschluss ? DruckdatenDatei::speichernOhneAbschluss(*m_dataList, name, &grund)
                                             : DruckdatenDatei::speichern(*m_dataList, name, &grund);
    if (!gespeichert) {
        TMsgBox::ShowMessageBox(StringTools::substResourceString(9704, QStringLiteral("{1}"), name)
                                    + SchreibFehlerGrund(name, grund),
                                m_caption, MbOk);
        return result;
    }
    // From now on the saved text counts as finished: the next received line clears it and begins a
    // new one.
    SetModified(false);
    return MsgBoxAnswer::Ja;
}

// Returns true once the old text has been replaced, which includes a file that could not be read:
// the window is then empty. False means that the text was left as it was.
bool TFormDisplayPrintOutput::LoadData()
{
    // With changesOnly false the question comes even for an unchanged text.
    if (SaveData(false, false) == MsgBoxAnswer::Abbrechen)
        return false;
    QFileDialog* dialog = fileDialog(OpenDialog, false);
    dialog->setDirectory(DirDatenSimu);
    if (ModalRunner::run(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    const QString name = dialog->selectedFiles().constFirst();
    if (!QFileInfo::exists(name))
        return false;
    Reset();
    if (!m_dataList)
        m_dataList = std::make_unique<QStringList>();
    // Read into a local list first, so lines from a rejected file do not get into m_dataList.
    QStringList lines;
    const DruckdatenDatei::Befund befund = DruckdatenDatei::laden(name, lines);
    if (befund != DruckdatenDatei::Befund::Ganz && befund != DruckdatenDatei::Befund::OhneAbschluss) {
        Reset();
        TMsgBox::ShowMessageBox(StringTools::substResourceString(9705, QStringLiteral("{1}"), name), m_caption, MbOk);
        return true;
    }
    *m_dataList = lines;
    // A file of an earlier build is shown, as one whose wholeness is unproven.
    m_ohneAbschluss = befund == DruckdatenDatei::Befund::OhneAbschluss;
    // The mark in the title stays until Reset restores the plain caption.
    if (m_ohneAbschluss)
        setWindowTitle(m_caption + QStringLiteral(" - ") + LoadStr(15006));
    // Loaded lines keep their length: the limit is for what the port delivers.
    RichEditData->setPlainText(lines.join(u'\n') + (lines.isEmpty() ? QString() : QStringLiteral("\n")));
    return true;
}

// Lines are joined with line feeds as UTF-8: "A", an empty line and "B" become "A\n\nB".
// EigeneArbeitZurueck splits at the same character and keeps empty parts, so the two must be
// changed together. A closed window has no list and hands over nothing.
std::optional<IOffeneEingaben::EigeneArbeit> TFormDisplayPrintOutput::EigeneArbeitSichern()
{
    if (!m_dataList)
        return std::nullopt;
    return EigeneArbeit{entryKey(), m_dataList->join(u'\n').toUtf8()};
}

void TFormDisplayPrintOutput::EigeneArbeitZurueck(const QByteArray& bytes)
{
    // Has to come before SetModified(true), as it clears that flag. With the flag clear, the first
    // received line would wipe the restored text.
    Reset();
    if (!m_dataList)
        m_dataList = std::make_unique<QStringList>();
    *m_dataList = QString::fromUtf8(bytes).split(u'\n');
    RichEditData->setPlainText(m_dataList->join(u'\n') + u'\n');
    // Kept, not saved: the end asks for it again.
    SetModified(true);
    UpdateButtons();
}

void TFormDisplayPrintOutput::SpeedButtonNeuClick()
{
    if (SaveData(false, true) != MsgBoxAnswer::Abbrechen)
        Reset();
    UpdateButtons();
}

void TFormDisplayPrintOutput::SpeedButtonLadenClick()
{
    // Shows the beginning of the loaded text.
    if (LoadData())
        RichEditData->moveCursor(QTextCursor::Start);
    UpdateButtons();
}

void TFormDisplayPrintOutput::SpeedButtonSaveClick()
{
    // The click itself answers the question, so none is asked, and an unchanged text can be saved
    // again under another name.
    SaveData(true, false);
    UpdateButtons();
}

// ---- Printing ----

QPrinter& TFormDisplayPrintOutput::printer()
{
    // The program's printer, as the printer setup chose it; a window of its own only without
    // a main window.
    if (IPrintService* service = printService())
        if (QPrinter* shared = service->programPrinter())
            return *shared;
    // Kept in the member, so later calls return the same object with its settings.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    return *m_printer;
}

void TFormDisplayPrintOutput::SpeedButtonPrintingClick()
{
    QPrinter& device = printer();
    setUpPrintDevice(device, false, device.pageLayout().pageSize());
    // Cancelling the choice leaves before a job is begun.
    if (!choosePrinter(device, this, Druckerauswahl == 1))
        return;
    TPaintPrinter job(device);
    job.setTitle(LoadStr(9706));
    if (!job.beginDoc())
        throw EPrinter(job.failure());
    printPrintData(job, m_dataList ? *m_dataList : QStringList());
    // A failure may show only when the job is finished, so this result is checked as well as that
    // of beginDoc.
    if (!job.endDoc())
        throw EPrinter(job.failure());
}

// ---- Popup menu ----

void TFormDisplayPrintOutput::PopupMenuPopup() { PopupMenuCopy->setEnabled(RichEditData->textCursor().hasSelection()); }

void TFormDisplayPrintOutput::PopupMenuCopyClick() { RichEditData->copy(); }

void TFormDisplayPrintOutput::PopupMenuSelectAllClick() { RichEditData->selectAll(); }

// ---- Showing and closing ----

void TFormDisplayPrintOutput::BtnCloseClick() { closeForm(); }

void TFormDisplayPrintOutput::FormShow()
{
    IMainWindowServices* services = mainWindowServices();
    cbDevicetype->clear();
    if (services)
        cbDevicetype->addItems(services->GetComPrintDeviceTypeList());
    // The list must be filled first, as its count limits the stored index. An empty list gets -1,
    // which means no selection.
    cbDevicetype->setCurrentIndex(
        cbDevicetype->count() > 0 ? storedDeviceType(std::min(cbDevicetype->count(), kDeviceTypeCount)) : -1);
    RichEditData->clear();
    if (!m_dataList)
        m_dataList = std::make_unique<QStringList>();
    SetModified(false);
    // Forces a real change, since EnableButtons returns at once if the state is already the wanted
    // one, and the buttons would keep their old look.
    m_bEnabledButtons = false;
    EnableButtons(true);
    m_ShowError = SESNo;
    if (services) {
        bool startStop = false;
        // Ends an activation that may still be in force before the port is set up for the selected
        // type.
        services->DeactivateComPrint();
        services->ActivateComPrint(cbDevicetype->currentIndex(), startStop);
        services->SetECStatus();
    }
}

void TFormDisplayPrintOutput::FormCloseQuery(bool& CanClose)
{
    // "Abbrechen" keeps the window, and so does a save the user wanted that did not happen
    // (the file dialog cancelled, the file not written): the lines are never dropped unasked.
    const int antwort = SaveData(false, true);
    // Passes are 6 for saved, 7 for declined and 1 for nothing to save; 2 and -1 keep the window
    // open.
    if (antwort != MsgBoxAnswer::Ja && antwort != MsgBoxAnswer::Nein && antwort != MsgBoxAnswer::Ok) {
        CanClose = false;
        return;
    }
    CanClose = true;
    TSettings* settings = TSettings::getInstance();
    // With nothing selected the index is -1, which is stored as 0.
    settings->WriteInteger(QStringLiteral("DP_Devicetype"), std::max(0, cbDevicetype->currentIndex()));
    settings->WriteInteger(QStringLiteral("DP_MaxErrorCount"), m_MaxErrorCount);
    if (IMainWindowServices* services = mainWindowServices())
        services->DeactivateComPrint();
    // After a declined save m_bModified is still set. EingabenOffen also tests the list, so the
    // dropped lines no longer count as open work.
    m_dataList.reset();
}

// The port is not released here but in FormCloseQuery; hiding alone does not end reception.
void TFormDisplayPrintOutput::FormHide()
{
    if (IMainWindowServices* services = mainWindowServices())
        services->SetECStatus();
}
