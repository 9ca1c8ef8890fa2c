#pragma once
// The window "Mitschreiben aus CPU": records the as-run printout a controller sends to the
// printout port, parses each line into the line list, shows it in colour, checks that it is
// one as-run printout, switches the controller's as-run printing on and off, saves the
// recording as a transcript and lends it to the analysis window for a live drawing.
//
// Receiving only assembles and queues lines and posts the window a message; the message's
// handler drains the queue, so the 10 ms pump tick stays short.

#include "dialogs/EditorForm.h"
#include "dialogs/LinkWindows.h"
#include "printout/DisplayData.h"

#include <QColor>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class TRS232Port;
class TPrintoutTextView;
class TShape;

// Whether the message of a wrong device type is due.
enum ShowErrorState : int {
    SESNo = 0,
    SESShow = 1,
    SESNotShowAgain = 2,
};

using DataLineList = std::deque<QString>;

class TFormDisplayPrint : public TEditorForm, public EditorOpeners::IPrintoutCapture {
    Q_OBJECT
public:
    // The window message the receive routine posts itself once a line is queued.
    static constexpr int WM_UpdateData = 1025;
    // A drain lets the message loop run after this long on its clock or after this many
    // lines, whichever comes first: often enough that the pump keeps receiving and the
    // window keeps answering, seldom enough that the turns cost little beside the parsing.
    static constexpr qint64 kTurnNanoseconds = 1'000'000;
    static constexpr int kLinesPerTurn = 256;
    // The drain's clock in nanoseconds; tests hand in one of their own.
    using DrainClock = std::function<qint64()>;

    TFormDisplayPrint();
    ~TFormDisplayPrint() override;

    // IPrintoutCapture
    void ComPortPrintRxChar() override;
    void printoutLineLost(const QString& port) override;

    // Queues a complete line and posts the message; parses nothing. Returns 0.
    int analyseDataLine(const QString& line);
    // Drains the queue and parses its lines.
    void UpdateDataAsync();
    void setDrainClock(DrainClock clock);
    void Reset();
    // Asks for a file and saves the recording. True when it is saved or there is none;
    // false when it stays unsaved (the dialog cancelled, the file not to be replaced, or not
    // written), and so is kept.
    bool saveData();
    bool startStopBtnEnabled() const;
    void ActivateComPrint();
    void DeactivateComPrint();
    void FlashLED(TColor color);
    void AnalyseFormClose();

    void BtnStartClick(QObject* sender);
    void BtnCloseClick();
    void CBAnalysePrintClick();
    void cbDevicetypeChange();
    void TimerFlashTimer();
    void TimerNoDataTimer();
    void TimerShowErrorTimer();
    void TimerButtonsEnableTimer();
    void ButtonLoadMitschriftClick();

    DisplayDataList* displayDataList() const { return m_pDisplayDataList.get(); }
    int backlog() const;
    int errorCount() const { return m_errorCount; }
    ShowErrorState showError() const { return m_ShowError; }
    bool closeDialogWithoutSaving() const { return m_CloseDialogWithoutSaving; }
    // The line at which a validation error stopped the capture; null while it runs.
    const IDisplayData* stopLine() const { return m_pStopLine; }
    // A fault of the data or the line ended the capture: what came before stays to be saved,
    // and nothing more is taken until a new capture starts.
    bool captureEnded() const { return m_captureEnded; }
    const QString& dataLine() const { return m_dataLine; }
    IDisplayData::Type lastDataType() const { return m_lastDataType; }
    bool deviceEnableStartStop() const { return m_bDeviceEnableStartStop; }

    QLabel* Label1 = nullptr;
    TPrintoutTextView* RichEditData = nullptr;
    QPushButton* BtnClose = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CBAnalysePrint = nullptr;
    QLabel* Label2 = nullptr;
    TShape* ShapeLED = nullptr;
    QPushButton* BtnStart = nullptr;
    QPushButton* BtnStop = nullptr;
    QLabel* StaticTextDelayCount = nullptr;
    QLabel* lbDevicetype = nullptr;
    QComboBox* cbDevicetype = nullptr;
    QPushButton* ButtonLoadMitschrift = nullptr;
    QTimer* TimerFlash = nullptr;
    QTimer* TimerNoData = nullptr;
    QTimer* TimerShowError = nullptr;
    QTimer* TimerButtonsEnable = nullptr;
    // Made on first use (saveDialog, openFileDialog).
    QFileDialog* SaveDialog = nullptr;
    QFileDialog* OpenFileDialog = nullptr;

protected:
    void FormShow() override;
    void FormHide() override;
    // A recording not yet saved is work the program's end must not drop unasked; its close
    // asks its own questions (the save dialog, then whether to discard it).
    bool EingabenOffen() override;
    bool FragtSelbst() const override { return true; }
    // At a session end the recording is kept as its save writes it, with the device type.
    std::optional<EigeneArbeit> EigeneArbeitSichern() override;
    void EigeneArbeitZurueck(const QByteArray& bytes) override;
    void FormCloseQuery(bool& CanClose) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class RichEditSink;

    void FormCreate();
    QFileDialog* saveDialog();
    QFileDialog* openFileDialog();
    // False when the recording could not be saved: the window then stays open with it.
    bool FormClose();
    // Ctrl+C (without Shift) copies the recording's text dump; the key goes on as usual.
    void FormShortCut(const QKeyEvent* event);
    void showValidationError(DisplayDataList::ValidateError error);
    // The recording holds a line the line model recognised: the line settings fit.
    bool recognisedLines() const;
    // The recording stays but is not saved: whether the user lets it go.
    bool discardUnsaved();
    // The printout as a save writes it: up to the line that stopped the capture.
    bool mitschriftSchreiben(QIODevice* out) const;
    // Lines of a transcript queued as if received.
    void mitschriftEinlesen(const QByteArray& bytes);

    std::unique_ptr<RichEditSink> m_sink;
    std::unique_ptr<DisplayDataList> m_pDisplayDataList;
    bool m_bDontCloseFormAnalyse = false;
    bool m_bDeviceEnableStartStop = false;
    bool m_ButtonStartEnabled = false;
    bool m_ButtonStopEnabled = false;
    bool m_CloseDialogWithoutSaving = false;
    // The lines the last save wrote: a recording saved as it stands is no open work.
    std::size_t m_gesicherteZeilen = 0;
    IDisplayData* m_pStopLine = nullptr;
    bool m_captureEnded = false;
    // Lines queued and taken from the queue so far, and how many had been queued when the
    // line delivered more unexpected bytes than the limit (-1: none since the last start):
    // the lines before the noise are still parsed, those after it are not.
    qint64 m_linesQueued = 0;
    qint64 m_linesTaken = 0;
    qint64 m_noiseAfter = -1;
    QString m_dataLine;
    int m_errorCount = 0;
    TColor m_flashColor = 0;
    int m_lockBtnCount = 0;
    IDisplayData::Type m_lastDataType = IDisplayData::dtNone;
    DataLineList m_dataLineList;
    std::unique_ptr<std::mutex> m_pDataLineListLock;
    bool m_bUpdateDataAsyncRunning = false;
    DrainClock m_drainClock;
    ShowErrorState m_ShowError = SESNo;
    int m_MaxErrorCount = 10;
};

extern TFormDisplayPrint* FormDisplayPrint;

// What both printout windows share: the colours of their receive LED and the device type
// restored from the settings.
namespace DisplayPrintShared {
constexpr TColor clLime = rgbColor(0, 255, 0);
constexpr TColor clCream = rgbColor(255, 251, 240);
QColor toQColor(TColor color);
// The stored device type; a value no device type has (a changed settings store) reads as
// the first, since the port has settings only for the listed ones.
int storedDeviceType(int deviceTypeCount);
// Whether the byte ends a printout line (LF, FF), is dropped silently (CR), or is taken
// (one of the printable characters); anything else is unexpected.
enum class ByteKind { Printable, Ignored, LineEnd, Unexpected };
ByteKind kindOf(uint8_t byte, const QString& printable);

// What a window says first when its printout line has failed.
QString lineLostText(const QString& port);

// The main window's printout port; null without a main window.
TRS232Port* printoutPort();

// The line a window assembles from the printout port, its run of unexpected bytes and the
// colour its LED shows next.
struct LineAssembly {
    QString& line;
    int& errorCount;
    int maxErrorCount;
    TColor& flashColor;
};
// What a window does with what it receives; byteRead may be empty.
struct ReceiveHandlers {
    std::function<void(uint8_t)> byteRead;
    // Gets the line already taken out of the assembly: a handler may start a new text.
    std::function<void(const QString&)> lineEnded;
    // More unexpected bytes in a row than the window's limit.
    std::function<void()> errorLimit;
};
// Reads the bytes waiting at the port into the line, while the port stays active. A line
// end hands the line on, clears the error run and turns the LED lime; passing the error
// limit clears the run, turns the LED red and calls errorLimit. Returns the number of bytes
// waiting, or -1 when the port reported a line error (the next tick reads on).
int receivePrintout(TRS232Port& port, LineAssembly assembly, const ReceiveHandlers& handlers);
} // namespace DisplayPrintShared
