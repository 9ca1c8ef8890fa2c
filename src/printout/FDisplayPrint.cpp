#include "printout/FDisplayPrint.h"

#include "common/FileNames.h"
#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "common/Settings.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/ModalRunner.h"
#include "link/PrintRequests.h"
#include "link/RS232Port.h"
#include "model/ImageConversion.h"
#include "platform/CodePage1252.h"
#include "platform/WholeFile.h"
#include "printing/PrintService.h"
#include "text/MyEncoding.h"
#include "printout/PrintoutTextView.h"
#include "printout/RichTextSink.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/Shape.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <chrono>

TFormDisplayPrint* FormDisplayPrint = nullptr;

namespace EO = EditorOpeners;

namespace DisplayPrintShared {

QColor toQColor(TColor color) { return QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff); }

int storedDeviceType(int deviceTypeCount)
{
    const int stored = TSettings::getInstance()->ReadInteger(QStringLiteral("DP_Devicetype"), 0);
    return stored >= 0 && stored < deviceTypeCount ? stored : 0;
}

ByteKind kindOf(uint8_t byte, const QString& printable)
{
    if (printable.contains(QChar(byte)))
        return ByteKind::Printable;
    if (byte == 13)
        return ByteKind::Ignored;
    if (byte == 10 || byte == 12)
        return ByteKind::LineEnd;
    return ByteKind::Unexpected;
}

QString lineLostText(const QString& port)
{
    return StringTools::substString(QStringLiteral("Die Verbindung zum Mitschreiben über {1} ist unterbrochen."),
                                    QStringLiteral("{1}"), port);
}

TRS232Port* printoutPort()
{
    IMainWindowServices* services = mainWindowServices();
    return services ? services->comPortPrint() : nullptr;
}

int receivePrintout(TRS232Port& port, LineAssembly assembly, const ReceiveHandlers& handlers)
{
    IMainWindowServices* services = mainWindowServices();
    const QString printable = services ? services->printableCharacters() : QString();
    try {
        const int waiting = port.InputCount();
        for (int i = 0; i < waiting && port.active(); ++i) {
            const uint8_t byte = port.ReadByte();
            if (handlers.byteRead)
                handlers.byteRead(byte);
            switch (kindOf(byte, printable)) {
            case ByteKind::Printable:
                assembly.line.append(QChar(byte));
                break;
            case ByteKind::Ignored:
                break;
            case ByteKind::LineEnd: {
                const QString line = std::exchange(assembly.line, QString());
                handlers.lineEnded(line);
                assembly.errorCount = 0;
                assembly.flashColor = clLime;
                break;
            }
            case ByteKind::Unexpected:
                if (++assembly.errorCount > assembly.maxErrorCount) {
                    assembly.errorCount = 0;
                    assembly.flashColor = clRed;
                    handlers.errorLimit();
                }
                break;
            }
        }
        return waiting;
    } catch (const EComError&) {
        return -1;
    }
}

} // namespace DisplayPrintShared

using namespace DisplayPrintShared;

namespace {

constexpr int kDeviceTypeCount = 10;

// The message the receive routine posts itself.
const QEvent::Type kUpdateDataEvent = QEvent::Type(QEvent::User + 1);

} // namespace

// The text area as the line model sees it: each run appended at the end in its colour.
// A visible area repaints at each turn of the message loop that follows a change, and a
// drain turns the loop once per line; so while a drain holds the sink, the runs are
// collected and go in together when the drain ends or has run for a while (a long backlog
// still shows its progress). Each collection goes into the area without being copied.
// A line the capture is still judging stays collected until it is judged, so that the line
// that stops a capture can still be marked.
class TFormDisplayPrint::RichEditSink : public IRichTextSink {
public:
    explicit RichEditSink(TPrintoutTextView* view) : m_view(view) { m_text.reserve(kCollectChars + 256); }
    void appendText(const QString& text, TColor color) override
    {
        if (m_runs.empty() || m_runs.back().color != color)
            m_runs.push_back({qsizetype(m_text.size()), color});
        m_text += text;
        if (!m_judging && text.endsWith(QLatin1Char('\n')))
            showWhenDue();
    }
    void hold()
    {
        m_holding = true;
        m_sinceShown.start();
    }
    void release()
    {
        m_holding = false;
        show();
    }
    // The area is being cleared: what was collected for it goes too.
    void discard()
    {
        m_text.resize(0);
        m_runs.clear();
        m_judging = false;
    }
    // What is written from here on is one line, kept back until it is judged.
    void beginLine()
    {
        m_judging = true;
        m_lineStart = m_text.size();
    }
    // The line is judged: a line that stopped the capture is shown in red, and at once.
    void endLine(bool stoppedHere)
    {
        m_judging = false;
        if (!stoppedHere) {
            if (m_text.endsWith(QLatin1Char('\n')))
                showWhenDue();
            return;
        }
        if (m_lineStart < m_text.size()) {
            while (!m_runs.empty() && m_runs.back().start >= m_lineStart)
                m_runs.pop_back();
            if (m_runs.empty() || m_runs.back().color != clRed)
                m_runs.push_back({m_lineStart, clRed});
        }
        show();
    }

private:
    static constexpr qint64 kShowEveryMs = 50;
    static constexpr qsizetype kCollectChars = 16 * 1024;

    void showWhenDue()
    {
        if (!m_holding || m_text.size() >= kCollectChars || m_sinceShown.elapsed() >= kShowEveryMs)
            show();
    }
    void show()
    {
        if (!m_text.isEmpty()) {
            // The area keeps the collected text as it is; the next collection gets new room.
            m_view->append(std::exchange(m_text, QString()), m_runs);
            m_text.reserve(kCollectChars + 256);
            m_runs.clear();
        }
        m_sinceShown.start();
    }

    TPrintoutTextView* m_view;
    // Collected and not yet in the area: the text and where each colour starts in it.
    QString m_text;
    std::vector<TPrintoutTextView::Run> m_runs;
    bool m_holding = false;
    // A line is being judged; it starts here in the collected text.
    bool m_judging = false;
    qsizetype m_lineStart = 0;
    QElapsedTimer m_sinceShown;
};

TFormDisplayPrint::TFormDisplayPrint()
    : TEditorForm(EO::FDruckIst, Announce::Open),
      m_drainClock([] {
          return qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count());
      })
{
    setObjectName(QStringLiteral("FormDisplayPrint"));
    setWindowTitle(QStringLiteral("Mitschreiben aus CPU"));
    setWindowFlags(DialogLook::fixedDialogFlags());
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(620, 484);

    Label1 = new QLabel(QStringLiteral("Datenflusskontrolle"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setGeometry(8, 8, 300, 16);

    // A text area that paints only the lines it shows: a long capture appends tens of
    // thousands.
    RichEditData = new TPrintoutTextView(this);
    RichEditData->setObjectName(QStringLiteral("RichEditData"));
    RichEditData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixedPitch(QStringLiteral("Courier New"), 9);
    fixedPitch.setStyleHint(QFont::TypeWriter);
    RichEditData->setFont(fixedPitch);
    RichEditData->setGeometry(8, 28, 604, 300);

    GroupBox1 = new QGroupBox(QStringLiteral("Optionen"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 336, 420, 50);
    CBAnalysePrint = new QCheckBox(QStringLiteral("Grafische Darstellung während der Übertragung"), GroupBox1);
    CBAnalysePrint->setObjectName(QStringLiteral("CBAnalysePrint"));
    CBAnalysePrint->setGeometry(10, 22, 400, 20);

    Label2 = new QLabel(QStringLiteral("Empfang:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(452, 346, 70, 16);
    ShapeLED = new TShape(this);
    ShapeLED->setObjectName(QStringLiteral("ShapeLED"));
    ShapeLED->setShape(TShape::stCircle);
    ShapeLED->setBrushColor(toQColor(clCream));
    ShapeLED->setGeometry(526, 344, 20, 20);

    lbDevicetype = new QLabel(QStringLiteral("Gerätetyp"), this);
    lbDevicetype->setObjectName(QStringLiteral("lbDevicetype"));
    lbDevicetype->setGeometry(8, 398, 80, 16);
    cbDevicetype = new QComboBox(this);
    cbDevicetype->setObjectName(QStringLiteral("cbDevicetype"));
    cbDevicetype->setMaxVisibleItems(9);
    cbDevicetype->setGeometry(92, 394, 260, 24);

    StaticTextDelayCount = new QLabel(this);
    StaticTextDelayCount->setObjectName(QStringLiteral("StaticTextDelayCount"));
    StaticTextDelayCount->setTextFormat(Qt::PlainText);
    StaticTextDelayCount->setGeometry(364, 398, 248, 16);
    // A drain sets the text for every line; at a fixed size that asks no new layout.
    StaticTextDelayCount->setFixedSize(248, 16);

    BtnStart = editorButton(this, "BtnStart", QStringLiteral("Start"), QRect(8, 446, 96, 28));
    BtnStart->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    BtnStop = editorButton(this, "BtnStop", QStringLiteral("Stopp"), QRect(112, 446, 96, 28));
    BtnStop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    BtnStop->setEnabled(false);
    ButtonLoadMitschrift = editorButton(this, "ButtonLoadMitschrift", QStringLiteral("Test: Load Mitschrift"),
                                        QRect(216, 446, 160, 28));
    ButtonLoadMitschrift->hide();
    BtnClose = editorButton(this, "BtnClose", QStringLiteral("Beenden"), QRect(516, 446, 96, 28));

    const auto timer = [this](const char* name, int ms) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        return t;
    };
    TimerFlash = timer("TimerFlash", 500);
    TimerNoData = timer("TimerNoData", 2000);
    TimerShowError = timer("TimerShowError", 10);
    TimerButtonsEnable = timer("TimerButtonsEnable", 200);

    connect(BtnStart, &QPushButton::clicked, this, [this] { BtnStartClick(BtnStart); });
    connect(BtnStop, &QPushButton::clicked, this, [this] { BtnStartClick(BtnStop); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    // A programmatic tick runs the handler too, as the program unticks the box itself.
    connect(CBAnalysePrint, &QCheckBox::toggled, this, [this] { CBAnalysePrintClick(); });
    connect(cbDevicetype, &QComboBox::activated, this, [this] { cbDevicetypeChange(); });
    connect(ButtonLoadMitschrift, &QPushButton::clicked, this, [this] { ButtonLoadMitschriftClick(); });
    connect(TimerFlash, &QTimer::timeout, this, [this] { TimerFlashTimer(); });
    connect(TimerNoData, &QTimer::timeout, this, [this] { TimerNoDataTimer(); });
    connect(TimerShowError, &QTimer::timeout, this, [this] { TimerShowErrorTimer(); });
    connect(TimerButtonsEnable, &QTimer::timeout, this, [this] { TimerButtonsEnableTimer(); });

    m_sink = std::make_unique<RichEditSink>(RichEditData);
    m_pDisplayDataList = std::make_unique<DisplayDataList>(m_sink.get());
    m_pDataLineListLock = std::make_unique<std::mutex>();
    m_MaxErrorCount = TSettings::getInstance()->ReadInteger(QStringLiteral("DP_MaxErrorCount"), 10);

    routeKeys();
    FormCreate();
}

TFormDisplayPrint::~TFormDisplayPrint()
{
    if (auto* analysis = EO::existingWindowAs<EO::IPrintAnalysis>(EO::FDruckIstAuswerten)) {
        analysis->setOnFormClose({});
        analysis->setDisplayData(nullptr, false);
    }
    if (m_pDisplayDataList)
        m_pDisplayDataList->setOnModifiedEvent({});
    m_pDisplayDataList.reset();
    if (FormDisplayPrint == this)
        FormDisplayPrint = nullptr;
}

void TFormDisplayPrint::FormCreate()
{
    if (!StringTools().getIsEnglish())
        return;
    const int shift = int(7 * TDisplayScaling(this).displaySkalierungsFaktor);
    Label2->move(Label2->x() - shift, Label2->y());
    ShapeLED->move(ShapeLED->x(), ShapeLED->y() - shift);
}

// The file dialogs are made when first needed: a file dialog starts reading its folder at
// once and hands in what it found through the message loop, which a drain turns per line.
QFileDialog* TFormDisplayPrint::saveDialog()
{
    if (!SaveDialog) {
        SaveDialog = new QFileDialog(this);
        SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
        SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
        // The window asks its own question before an existing file is replaced.
        SaveDialog->setOption(QFileDialog::DontConfirmOverwrite);
        SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
        SaveDialog->setWindowTitle(QStringLiteral("Mitschrift speichern"));
        SaveDialog->setNameFilters(
            {QStringLiteral("Korvalinde Mitschrift (*.kvm)"), QStringLiteral("alle Dateien (*.*)")});
        SaveDialog->setDefaultSuffix(QStringLiteral("kvm"));
    }
    return SaveDialog;
}

QFileDialog* TFormDisplayPrint::openFileDialog()
{
    if (!OpenFileDialog) {
        OpenFileDialog = new QFileDialog(this);
        OpenFileDialog->setObjectName(QStringLiteral("OpenFileDialog"));
        OpenFileDialog->setOption(QFileDialog::DontUseNativeDialog);
        OpenFileDialog->setAcceptMode(QFileDialog::AcceptOpen);
        OpenFileDialog->setFileMode(QFileDialog::ExistingFile);
    }
    return OpenFileDialog;
}

// ---- Receiving ----

void TFormDisplayPrint::ComPortPrintRxChar()
{
    TRS232Port* p = printoutPort();
    if (!p)
        return;
    const int waiting = receivePrintout(*p, {m_dataLine, m_errorCount, m_MaxErrorCount, m_flashColor},
                                        {{},
                                         [this](const QString& line) { analyseDataLine(line); },
                                         [this] {
                                             if (m_ShowError == SESNo) {
                                                 m_ShowError = SESShow;
                                                 m_noiseAfter = m_linesQueued;
                                             }
                                             BtnStartClick(BtnStop);
                                         }});
    if (waiting > 0)
        FlashLED(m_flashColor);
}

int TFormDisplayPrint::analyseDataLine(const QString& line)
{
    std::lock_guard<std::mutex> lock(*m_pDataLineListLock);
    m_dataLineList.push_back(line);
    ++m_linesQueued;
    QCoreApplication::postEvent(this, new QEvent(kUpdateDataEvent));
    return 0;
}

int TFormDisplayPrint::backlog() const
{
    std::lock_guard<std::mutex> lock(*m_pDataLineListLock);
    return int(m_dataLineList.size());
}

bool TFormDisplayPrint::event(QEvent* event)
{
    if (event->type() == kUpdateDataEvent) {
        UpdateDataAsync();
        return true;
    }
    return TEditorForm::event(event);
}

// ---- Parsing ----

void TFormDisplayPrint::UpdateDataAsync()
{
    if (m_bUpdateDataAsyncRunning)
        return;
    // Every queued line posts a message; a drain takes all lines queued by then, so the
    // messages left over find nothing and must not count as a batch of their own.
    if (backlog() == 0)
        return;
    m_bUpdateDataAsyncRunning = true;
    // The list stays the window's for its whole life, so it is safe to hold across the
    // message processing below; the queue and its lines are not.
    DisplayDataList* list = m_pDisplayDataList.get();
    if (list)
        list->setDeactivateOnModfied(true);
    m_sink->hold();
    const auto finish = [this, list] {
        m_sink->release();
        if (list)
            list->setDeactivateOnModfied(false);
        m_bUpdateDataAsyncRunning = false;
    };
    QPointer<TFormDisplayPrint> self(this);
    // The backlog text is shown anew for every line; its wording is looked up once, split
    // around where the number goes.
    const QString backlogText = LoadStr(9604);
    const qsizetype numberAt = backlogText.indexOf(QStringLiteral("{1}"));
    const QString beforeNumber = numberAt < 0 ? backlogText : backlogText.first(numberAt);
    const QString afterNumber = numberAt < 0 ? QString() : backlogText.sliced(numberAt + 3);
    qint64 lastTurn = m_drainClock();
    int linesSinceTurn = 0;
    try {
        for (;;) {
            QString line;
            qint64 index = 0;
            {
                std::lock_guard<std::mutex> lock(*m_pDataLineListLock);
                if (m_dataLineList.empty())
                    break;
                const int length = int(m_dataLineList.size());
                line = std::move(m_dataLineList.front());
                m_dataLineList.pop_front();
                index = m_linesTaken++;
                if (length >= 2)
                    StaticTextDelayCount->setText(beforeNumber + QString::number(length) + afterNumber);
                else if (!StaticTextDelayCount->text().isEmpty())
                    StaticTextDelayCount->clear();
            }
            // The window stays responsive and the pump keeps receiving; a message posted
            // meanwhile returns through the guard, its line is drained by this loop. The
            // message that started the drain was a turn of its own, so the first lines
            // need none.
            const qint64 now = m_drainClock();
            if (++linesSinceTurn >= kLinesPerTurn || now - lastTurn >= kTurnNanoseconds) {
                QCoreApplication::processEvents();
                if (!self)
                    return;
                lastTurn = now;
                linesSinceTurn = 0;
            }
            if (line.isEmpty())
                continue;
            m_lastDataType = IDisplayData::dtNone;
            // An ended capture takes no further line until it starts anew; after noise on
            // the line, only the lines that came before it are taken.
            const bool beforeNoise = m_noiseAfter >= 0 && index < m_noiseAfter;
            if (!list || m_captureEnded || (m_ShowError != SESNo && !beforeNoise))
                continue;
            m_sink->beginLine();
            m_lastDataType = list->analyseDataLine(line);
            const DisplayDataList::ValidateError error = list->checkValidDataLine(m_lastDataType);
            m_sink->endLine(error != DisplayDataList::veNone);
            if (error == DisplayDataList::veNone)
                continue;
            // The lines before it stay, to be saved; the controller stops printing.
            m_pStopLine = list->empty() ? nullptr : list->back();
            m_captureEnded = true;
            BtnStartClick(BtnStop);
            showValidationError(error);
            if (!self)
                return;
        }
    } catch (...) {
        if (self)
            finish();
        throw;
    }
    finish();
}

void TFormDisplayPrint::setDrainClock(DrainClock clock)
{
    m_drainClock = std::move(clock);
}

void TFormDisplayPrint::showValidationError(DisplayDataList::ValidateError error)
{
    int id = 0;
    switch (error) {
    case DisplayDataList::veNone:
        return;
    case DisplayDataList::vePrintInProgress:
        id = 9606;
        break;
    case DisplayDataList::veOnlyOneProtocol:
        id = 9608;
        break;
    case DisplayDataList::veNoIstData:
        id = 9607;
        break;
    }
    // After the title of an as-run printout only a line the line model could not read makes
    // the data no as-run data: that line was damaged or cut on its way, and what came
    // before it is kept.
    int number = 0;
    int damaged = 0;
    QString damagedText;
    bool title = false;
    for (const IDisplayData* item : *m_pDisplayDataList) {
        if (item == m_pStopLine)
            break;
        ++number;
        if (item->getType() == IDisplayData::dtIstPhasenplan) {
            title = true;
            damaged = 0;
        } else if (item->getType() == IDisplayData::dtUnknown && title && damaged == 0) {
            damaged = number;
            damagedText = item->originalLine();
        }
    }
    if (error != DisplayDataList::veNoIstData || damaged == 0) {
        TMsgBox::ShowMessageBox(LoadStr(id), windowTitle(), MbOk);
        return;
    }
    // The line's own text goes in last: it may hold braces of its own.
    const QString text = StringTools::substPlaceholders(
        QStringLiteral("Mitschreiben beendet: Zeile {1} ist beschädigt oder unvollständig:\r\n{2}\r\n\r\n"
                       "Die ersten {3} Zeilen bleiben erhalten und können beim Schließen gespeichert werden.\r\n"
                       "Ab Zeile {4} ist nichts mehr mitgeschrieben."),
        {QString::number(damaged), QStringLiteral("{2}"), QString::number(number), QString::number(number + 1)});
    TMsgBox::ShowMessageBox(StringTools::substString(text, QStringLiteral("{2}"), damagedText), windowTitle(), MbOk);
}

bool TFormDisplayPrint::recognisedLines() const
{
    return std::any_of(m_pDisplayDataList->cbegin(), m_pDisplayDataList->cend(),
                       [](const IDisplayData* item) { return item->getType() != IDisplayData::dtUnknown; });
}

bool TFormDisplayPrint::EingabenOffen()
{
    return m_pDisplayDataList && std::size_t(m_pDisplayDataList->size()) > m_gesicherteZeilen;
}

void TFormDisplayPrint::Reset()
{
    m_gesicherteZeilen = 0;
    m_pStopLine = nullptr;
    m_captureEnded = false;
    m_sink->discard();
    RichEditData->clear();
    if (m_pDisplayDataList) {
        m_pDisplayDataList->clear();
        // A drain holds the change reports back; the live drawing must let go of the lines
        // now, not when the drain ends.
        if (m_bUpdateDataAsyncRunning) {
            m_pDisplayDataList->setDeactivateOnModfied(false);
            m_pDisplayDataList->setDeactivateOnModfied(true);
        }
    }
    m_dataLine.clear();
    m_errorCount = 0;
}

void TFormDisplayPrint::printoutLineLost(const QString& port)
{
    // The silence that follows is the line's, not the controller's: the capture neither ends
    // by itself nor switches the controller's printing off, and goes on when the line does.
    TimerNoData->stop();
    // What the loss cut off is no line of the printout.
    m_dataLine.clear();
    m_errorCount = 0;
    const qsizetype kept = m_pDisplayDataList ? m_pDisplayDataList->size() : 0;
    // The main window's pump finds the loss; the notice is this window's.
    TMsgBox::ShowMessageBoxLater(
        lineLostText(port)
            + StringTools::substString(QStringLiteral("\r\n\r\nDie {1} Zeilen bis dahin bleiben erhalten.\r\nSobald die "
                                                      "Schnittstelle wieder vorhanden ist, wird weiter mitgeschrieben."),
                                       QStringLiteral("{1}"), QString::number(kept)),
        windowTitle(), MbOk | MbIconWarning, this);
}

// ---- LED, timers and buttons ----

void TFormDisplayPrint::FlashLED(TColor color)
{
    TimerNoData->start();
    if (!TimerFlash->isActive()) {
        TimerFlash->start();
        ShapeLED->setBrushColor(toQColor(color));
    }
    if (m_lockBtnCount > 0 && m_lastDataType == IDisplayData::dtPhase)
        --m_lockBtnCount;
    if (m_ButtonStartEnabled && m_lockBtnCount == 0) {
        // A printout is evidently running.
        m_ButtonStartEnabled = false;
        m_ButtonStopEnabled = startStopBtnEnabled();
    }
    if (m_ShowError == SESShow)
        TimerShowError->start();
    cbDevicetype->setEnabled(false);
}

void TFormDisplayPrint::TimerFlashTimer()
{
    // Cream on the next tick, the timer off on the tick after: one blink a second at most.
    const QColor cream = toQColor(clCream);
    if (ShapeLED->brushColor() == cream)
        TimerFlash->stop();
    else
        ShapeLED->setBrushColor(cream);
}

void TFormDisplayPrint::TimerNoDataTimer()
{
    TimerNoData->stop();
    BtnStartClick(BtnStop);
    cbDevicetype->setEnabled(true);
    m_ShowError = SESNo;
    m_noiseAfter = -1;
}

void TFormDisplayPrint::TimerShowErrorTimer()
{
    TimerShowError->stop();
    if (m_ShowError != SESShow || m_CloseDialogWithoutSaving)
        return;
    // The lines that came before the noise decide what it was: they are parsed first.
    if (m_linesTaken < m_noiseAfter) {
        TimerShowError->start();
        return;
    }
    m_ShowError = SESNotShowAgain;
    // A capture a line has stopped is kept for saving; what came after it is not recorded.
    if (m_captureEnded)
        return;
    if (recognisedLines()) {
        // The line settings fit what came before: the line itself delivered the noise. The
        // lines so far stay, to be saved; nothing after them is taken.
        m_captureEnded = true;
        // A box open now is answered first; the notice follows it.
        const QString lines = QString::number(m_pDisplayDataList->size());
        TMsgBox::ShowMessageBox(
            StringTools::substString(
                QStringLiteral("Mitschreiben beendet: Die Leitung hat nach Zeile {1} unlesbare Zeichen geliefert.\r\n\r\n"
                               "Die {1} Zeilen bis dahin bleiben erhalten und können beim Schließen gespeichert werden.\r\n"
                               "Was danach empfangen wurde, ist nicht mitgeschrieben."),
                QStringLiteral("{1}"), lines),
            windowTitle(), MbOk);
        return;
    }
    if (TMsgBox::IsVisible())
        return;
    m_CloseDialogWithoutSaving = true;
    TMsgBox::ShowMessageBox(LoadStr(9605), windowTitle(), MbOk);
    m_CloseDialogWithoutSaving = false;
    Reset();
}

void TFormDisplayPrint::TimerButtonsEnableTimer()
{
    BtnStart->setEnabled(m_ButtonStartEnabled && !ComSteuAktiv);
    BtnStop->setEnabled(m_ButtonStopEnabled && !ComSteuAktiv);
}

bool TFormDisplayPrint::startStopBtnEnabled() const
{
    // Without the link no print command can reach the controller.
    return m_bDeviceEnableStartStop && !NoComSteu && PrintRequests::installed();
}

void TFormDisplayPrint::BtnStartClick(QObject* sender)
{
    m_lockBtnCount = 3;
    IPrintService* service = printService();
    if (sender == BtnStart) {
        if (m_pDisplayDataList && !m_pDisplayDataList->empty()) {
            // A recording that was to be saved and is not (the file dialog cancelled, the
            // file not written) is kept.
            if (TMsgBox::ShowMessageBox(LoadStr(9600), windowTitle(), MbYesNo) == MsgBoxAnswer::Ja
                && !saveData())
                return;
            Reset();
        }
        if (startStopBtnEnabled() && service)
            service->DruckIsteinStClick();
        m_ButtonStartEnabled = false;
        m_ButtonStopEnabled = startStopBtnEnabled();
        return;
    }
    if (startStopBtnEnabled() && service)
        service->DruckIstausStClick();
    m_ButtonStartEnabled = startStopBtnEnabled();
    m_ButtonStopEnabled = false;
}

void TFormDisplayPrint::BtnCloseClick() { closeForm(); }

void TFormDisplayPrint::ActivateComPrint()
{
    if (IMainWindowServices* services = mainWindowServices())
        services->ActivateComPrint(cbDevicetype->currentIndex(), m_bDeviceEnableStartStop);
}

void TFormDisplayPrint::DeactivateComPrint()
{
    if (IMainWindowServices* services = mainWindowServices())
        services->DeactivateComPrint();
}

void TFormDisplayPrint::cbDevicetypeChange()
{
    if (IMainWindowServices* services = mainWindowServices())
        services->SetComPortPrintSpeed(cbDevicetype->currentIndex(), m_bDeviceEnableStartStop);
    m_ButtonStartEnabled = startStopBtnEnabled();
    m_ButtonStopEnabled = false;
}

// ---- Saving ----

bool TFormDisplayPrint::saveData()
{
    if (!m_pDisplayDataList || m_pDisplayDataList->empty())
        return true;
    QFileDialog* dialog = saveDialog();
    dialog->setDirectory(DirDatenSimu);
    dialog->selectFile(LoadStr(9601));
    if (ModalRunner::run(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    const QString name = dialog->selectedFiles().constFirst();
    if (name.isEmpty())
        return false;
    if (QFileInfo::exists(name)
        && TMsgBox::ShowMessageBox(LoadStr(9602), windowTitle(), MbYesNo | MbDefButton2) != MsgBoxAnswer::Ja)
        return false;
    // The whole transcript first, then one checked write: a failure leaves the old file.
    // The line that stopped a capture is not part of the printout; the file holds what came
    // before it, which the analysis can read.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const DisplayDataList& list = *m_pDisplayDataList;
    bool ok = mitschriftSchreiben(&buffer);
    QString grund;
    ok = ok && WholeFile::save(name, buffer.data(), &grund);
    if (!ok)
        TMsgBox::ShowMessageBox(StringTools::substResourceString(9704, QStringLiteral("{1}"), name)
                                    + (grund.isEmpty() ? QString() : SchreibFehlerGrund(name, grund)),
                                windowTitle(), MbOk | MbIconError);
    else
        m_gesicherteZeilen = std::size_t(list.size());
    return ok;
}

bool TFormDisplayPrint::mitschriftSchreiben(QIODevice* out) const
{
    const DisplayDataList& list = *m_pDisplayDataList;
    const auto end = m_pStopLine ? std::find(list.cbegin(), list.cend(), m_pStopLine) : list.cend();
    return m_pDisplayDataList->writeIntoStream(out, end);
}

std::optional<IOffeneEingaben::EigeneArbeit> TFormDisplayPrint::EigeneArbeitSichern()
{
    TSettings::getInstance()->WriteInteger(QStringLiteral("DP_Devicetype"), std::max(0, cbDevicetype->currentIndex()));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!mitschriftSchreiben(&buffer))
        return std::nullopt;
    return EigeneArbeit{entryKey(), buffer.data()};
}

void TFormDisplayPrint::EigeneArbeitZurueck(const QByteArray& bytes)
{
    Reset();
    // The kept work is a transcript as a save writes it, not text: its lines are taken from its
    // entries, never from splitting its bytes at whatever byte reads as a line end.
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    DisplayDataList gelesen;
    if (gelesen.readFromStream(&in) == DisplayDataList::StreamRead::Read) {
        for (const IDisplayData* eintrag : gelesen)
            analyseDataLine(eintrag->originalLine());
    }
    // Kept, not saved: the end asks for it again.
    m_gesicherteZeilen = 0;
}

void TFormDisplayPrint::mitschriftEinlesen(const QByteArray& bytes)
{
    QString text = CodePage1252::toUnicode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    // A last line end gives no further line.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (const QString& line : std::as_const(lines))
        analyseDataLine(line);
}

// ---- Live analysis ----

void TFormDisplayPrint::CBAnalysePrintClick()
{
    const auto untick = [this] {
        m_bDontCloseFormAnalyse = true;
        CBAnalysePrint->setChecked(false);
        m_bDontCloseFormAnalyse = false;
    };
    if (CBAnalysePrint->isChecked()) {
        auto* analysis = EO::windowAs<EO::IPrintAnalysis>(EO::FDruckIstAuswerten);
        if (!analysis) {
            untick();
            return;
        }
        if (analysis->getShowAnalysedDataActive()) {
            TMsgBox::ShowMessageBox(LoadStr(9603), windowTitle(), MbOk);
            untick();
            return;
        }
        analysis->ShowPrintData();
        analysis->setOnFormClose([self = QPointer<TFormDisplayPrint>(this)] {
            if (self)
                self->AnalyseFormClose();
        });
        analysis->setDisplayData(m_pDisplayDataList.get(), false);
        return;
    }
    // The analysis window no longer draws this recording: its handler goes from the list,
    // else the window would go on following the recording when it shows a file.
    if (m_pDisplayDataList)
        m_pDisplayDataList->setOnModifiedEvent({});
    if (m_bDontCloseFormAnalyse)
        return;
    auto* analysis = EO::existingWindowAs<EO::IPrintAnalysis>(EO::FDruckIstAuswerten);
    if (!analysis)
        return;
    analysis->setOnFormClose({});
    QWidget* window = EO::existingWindow(EO::FDruckIstAuswerten);
    if (window && window->isVisible())
        window->close();
}

void TFormDisplayPrint::AnalyseFormClose()
{
    m_bDontCloseFormAnalyse = true;
    CBAnalysePrint->setChecked(false);
    m_bDontCloseFormAnalyse = false;
}

// ---- Keys and the developer's replay ----

bool TFormDisplayPrint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != this)
            target = this;
        if (watched == target)
            FormShortCut(static_cast<QKeyEvent*>(event));
    }
    return TEditorForm::eventFilter(watched, event);
}

void TFormDisplayPrint::FormShortCut(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (event->key() != Qt::Key_C || !(mods & Qt::ControlModifier) || (mods & Qt::ShiftModifier))
        return;
    if (m_pDisplayDataList)
        QGuiApplication::clipboard()->setText(m_pDisplayDataList->clipboardText());
}

void TFormDisplayPrint::ButtonLoadMitschriftClick()
{
    QFileDialog* dialog = openFileDialog();
    if (ModalRunner::run(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const QString name = dialog->selectedFiles().constFirst();
    QByteArray bytes;
    if (!WholeFile::read(name, MyEncoding::MaxFileBytes, bytes))
        return;
    mitschriftEinlesen(bytes);
}

// ---- Showing and closing ----

void TFormDisplayPrint::FormShow()
{
    IMainWindowServices* services = mainWindowServices();
    // Only the configured developer replays text printouts as if received.
    ButtonLoadMitschrift->setVisible(services && services->istEntwickler());
    cbDevicetype->clear();
    if (services)
        cbDevicetype->addItems(services->GetComPrintDeviceTypeList());
    cbDevicetype->setCurrentIndex(
        cbDevicetype->count() > 0 ? storedDeviceType(std::min(cbDevicetype->count(), kDeviceTypeCount)) : -1);
    TimerButtonsEnable->start();
    AD_to_Steu();
    cbDevicetype->setEnabled(true);
    // Without the analysis window there is no live drawing to offer.
    CBAnalysePrint->setEnabled(EO::has(EO::FDruckIstAuswerten));
    if (services)
        services->SetECStatus();
    DeactivateComPrint();
    ActivateComPrint();
    m_errorCount = 0;
    m_flashColor = clLime;
    m_lockBtnCount = 0;
    m_CloseDialogWithoutSaving = false;
    m_ButtonStartEnabled = startStopBtnEnabled();
    m_ButtonStopEnabled = false;
    m_bUpdateDataAsyncRunning = false;
    StaticTextDelayCount->clear();
    m_ShowError = SESNo;
    m_noiseAfter = -1;
    Reset();
}

void TFormDisplayPrint::FormCloseQuery(bool& CanClose)
{
    CanClose = FormClose();
}

bool TFormDisplayPrint::FormClose()
{
    if (TimerNoData->isActive() && startStopBtnEnabled() && printService())
        printService()->DruckIstausStClick();
    TSettings* settings = TSettings::getInstance();
    settings->WriteInteger(QStringLiteral("DP_Devicetype"), std::max(0, cbDevicetype->currentIndex()));
    settings->WriteInteger(QStringLiteral("DP_MaxErrorCount"), m_MaxErrorCount);
    if (!m_CloseDialogWithoutSaving && EingabenOffen() && !saveData() && !discardUnsaved())
        return false;
    DeactivateComPrint();
    return true;
}

bool TFormDisplayPrint::discardUnsaved()
{
    // Without this the window could only be left by saving: without a controller line
    // Start, whose question discards the recording, is not offered.
    return TMsgBox::ShowMessageBox(
               QStringLiteral("Die Mitschrift ist nicht gespeichert.\r\nFenster schließen und die Mitschrift verwerfen ?"),
               windowTitle(), MbYesNo | MbDefButton2)
           == MsgBoxAnswer::Ja;
}

void TFormDisplayPrint::FormHide()
{
    if (IMainWindowServices* services = mainWindowServices())
        services->SetECStatus();
    TimerButtonsEnable->stop();
    TimerShowError->stop();
    CBAnalysePrint->setChecked(false);
}
