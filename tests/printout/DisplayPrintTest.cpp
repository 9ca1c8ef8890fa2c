// The capture window against a controller on a real pseudo-terminal: how bytes become lines,
// the error limit, the backlog while a batch is parsed, the validation messages that end a
// capture, saving the transcript, Start and Stop, and the live drawing in the analysis window.

#include "common/FileNames.h"
#include "CaptureFixture.h"
#include "PrintoutTestSupport.h"

#include "support/FileSizeLimit.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/MessageHook.h"
#include "dialogs/FMessageBox.h"
#include "printout/FDisplayPrint.h"
#include "printout/PrintoutTextView.h"
#include "text/Texts.h"
#include "text/StringTools.h"
#include "widgets/ContextMenuKey.h"
#include "widgets/Shape.h"

#include <cerrno>
#include <cstring>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

using namespace kvtest;
using namespace MsgBoxAnswer;
namespace EO = EditorOpeners;
namespace PL = kvtest::PrintoutLines;

namespace {

// What the analysis window does for the capture, noted: its showing, the list it is lent and
// one redraw per notification of that list.
class AnalysisStandIn : public QWidget, public EO::IPrintAnalysis {
public:
    bool getShowPrintDataActive() override { return list != nullptr; }
    void ShowAnalysedData() override {}
    bool getShowAnalysedDataActive() override { return showingFile; }
    void ShowPrintData() override
    {
        ++shownForLive;
        show();
    }
    void setDisplayData(DisplayDataList* l, bool owned) override
    {
        list = l;
        listOwned = owned;
        if (list)
            list->setOnModifiedEvent([this](DisplayDataList*) { ++redraws; });
    }
    void setOnFormClose(std::function<void()> handler) override { onClose = std::move(handler); }

    // The user closes the window.
    void userCloses()
    {
        hide();
        if (onClose)
            onClose();
    }

    DisplayDataList* list = nullptr;
    bool listOwned = true;
    bool showingFile = false;
    int shownForLive = 0;
    int redraws = 0;
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closedByCapture;
        QWidget::closeEvent(event);
    }

public:
    int closedByCapture = 0;
};

// Runs at every turn of the message loop, the turns a drain takes among them: it posts
// itself again each time, and what is posted while posted messages are sent waits for the
// next turn.
class EveryTurn : public QObject {
public:
    explicit EveryTurn(std::function<void(int turn)> act) : m_act(std::move(act)) { post(); }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != kTurn)
            return QObject::event(e);
        m_act(++m_turn);
        post();
        return true;
    }

private:
    static constexpr QEvent::Type kTurn = QEvent::Type(QEvent::User + 100);
    void post() { QCoreApplication::postEvent(this, new QEvent(kTurn)); }
    std::function<void(int)> m_act;
    int m_turn = 0;
};

// A line of text as runs of one colour each.
using ColourRun = std::pair<QString, TColor>;
using Runs = std::vector<ColourRun>;

void addRun(Runs& runs, const QString& text, TColor color)
{
    if (text.isEmpty())
        return;
    if (!runs.empty() && runs.back().second == color)
        runs.back().first += text;
    else
        runs.emplace_back(text, color);
}

class DisplayPrintTest : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        form = std::make_unique<TFormDisplayPrint>();
        FormDisplayPrint = form.get();
        holdTimers(form.get(), {{QStringLiteral("TimerFlash"), 500},
                                {QStringLiteral("TimerNoData"), 2000},
                                {QStringLiteral("TimerShowError"), 10},
                                {QStringLiteral("TimerButtonsEnable"), 200}});
    }
    void TearDown() override
    {
        if (form && form->isVisible()) {
            // Whatever a test left recorded is not saved on the way out.
            form->displayDataList()->clear();
            form->close();
        }
        form.reset();
        EO::remove(EO::FDruckIstAuswerten);
        analysis.reset();
        CaptureTest::TearDown();
    }

    void open()
    {
        form->show();
        ASSERT_TRUE(main.ports.printout().active());
    }
    // Every line of a drain seems to take a millisecond, so the drain turns the message loop
    // once for each line: tests that act at a given turn then know which line it belongs to.
    void turnAtEveryLine()
    {
        form->setDrainClock([now = qint64(0)]() mutable { return now += TFormDisplayPrint::kTurnNanoseconds; });
    }
    // One tick of the pump that finds these bytes waiting, then the posted message.
    void burst(const QByteArray& bytes, bool drain = true)
    {
        send(bytes);
        form->ComPortPrintRxChar();
        if (drain)
            deliverPosted(form.get());
    }
    QStringList recorded() const
    {
        QStringList texts;
        for (const IDisplayData* item : *form->displayDataList())
            texts << item->originalLine();
        return texts;
    }
    // The lines of the text area, each as its runs of one colour.
    std::vector<Runs> shownLines() const
    {
        std::vector<Runs> shown;
        const TPrintoutTextView* view = form->RichEditData;
        for (int line = 0; line < view->lineCount(); ++line) {
            Runs runs;
            for (const auto& [text, color] : view->lineRuns(line))
                addRun(runs, text, color);
            shown.push_back(runs);
        }
        // After the last line feed the area holds an empty line.
        if (!shown.empty() && shown.back().empty())
            shown.pop_back();
        return shown;
    }
    // What the recording's lines write into a text area, line by line.
    std::vector<Runs> linesOfTheRecording() const
    {
        std::vector<Runs> expected;
        for (const IDisplayData* item : *form->displayDataList()) {
            RecordingRichText written;
            item->setRichEditLine(&written);
            Runs runs;
            for (auto [text, color] : written.runs) {
                if (text.endsWith(u'\n'))
                    text.chop(1);
                addRun(runs, text, color);
            }
            expected.push_back(runs);
        }
        return expected;
    }
    AnalysisStandIn* registerAnalysis()
    {
        analysis = std::make_unique<AnalysisStandIn>();
        AnalysisStandIn* w = analysis.get();
        EO::add(EO::FDruckIstAuswerten, {[w]() -> QWidget* { return w; }, [w]() -> QWidget* { return w; }, {}});
        return w;
    }

    std::unique_ptr<TFormDisplayPrint> form;
    std::unique_ptr<AnalysisStandIn> analysis;
};

TEST_F(DisplayPrintTest, LineEndsAndCharactersMakeTheQueuedLines)
{
    open();
    const struct {
        const char* name;
        QByteArray bytes;
        int queued;
        QStringList parsed;
        QString pending;
    } rows[] = {
        {"CR LF ends one line", "Seite 1\r\n", 1, {"Seite 1"}, ""},
        {"LF LF adds an empty line, queued but skipped", "Seite 1\n\n", 2, {"Seite 1"}, ""},
        {"LF FF likewise", "Seite 1\n\f", 2, {"Seite 1"}, ""},
        {"a lone CR ends nothing", "Seite\r 1", 0, {}, "Seite 1"},
        {"tilde and DEL are unexpected, a-umlaut as 228 is printable", "Gr\x7e\x7f\xe4n\n", 1, {"Gr\u00e4n"}, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        form->Reset();
        burst(r.bytes, false);
        EXPECT_EQ(form->backlog(), r.queued);
        EXPECT_EQ(form->dataLine(), r.pending);
        deliverPosted(form.get());
        EXPECT_EQ(form->backlog(), 0);
        EXPECT_EQ(recorded(), r.parsed);
    }
}

TEST_F(DisplayPrintTest, TheErrorLimitStopsACaptureOfGarbageAndDiscardsTheRecording)
{
    const QByteArray ten(10, '\x01');
    const struct {
        const char* name;
        QByteArray bytes;
        bool stopped;
        int errorCount;
    } rows[] = {
        {"ten unexpected bytes are tolerated", ten, false, 10},
        {"the eleventh stops the capture", ten + '\x01', true, 0},
        {"a line end in between starts the count again", ten + "\n" + ten, false, 10},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        open();
        // Garbage that still ends its line, as wrong line settings give: no line the line
        // model recognises came before the noise.
        burst(lines({QStringLiteral("x?x")}));
        // The blink of that line is over.
        form->TimerFlashTimer();
        form->TimerFlashTimer();
        main.calls.clear();
        burst(r.bytes);
        EXPECT_EQ(form->errorCount(), r.errorCount);
        EXPECT_EQ(form->showError(), r.stopped ? SESShow : SESNo);
        EXPECT_EQ(main.calls, r.stopped ? QStringList{"DruckIstausSt"} : QStringList{});
        EXPECT_EQ(form->TimerShowError->isActive(), r.stopped);
        if (r.stopped) {
            EXPECT_EQ(form->ShapeLED->brushColor(), QColor(Qt::red)) << "the LED flashes red";
            ScriptedMessageBoxes boxes;
            boxes.expect(9605, Ok);
            form->TimerShowErrorTimer();
            EXPECT_EQ(boxes.pending(), 0);
            EXPECT_EQ(boxes.shown().at(0).caption, QStringLiteral("Mitschreiben aus CPU"));
            EXPECT_TRUE(recorded().isEmpty()) << "the recording is discarded";
            EXPECT_EQ(form->showError(), SESNotShowAgain);

            burst(lines({PL::heading()}));
            EXPECT_TRUE(recorded().isEmpty()) << "no line is parsed after the limit";
            form->TimerNoDataTimer();
            EXPECT_EQ(form->showError(), SESNo);
            EXPECT_TRUE(form->cbDevicetype->isEnabled());
            burst(lines({PL::heading()}));
            EXPECT_EQ(recorded(), QStringList{PL::heading()}) << "the no-data timeout lets lines in again";
        }
        form->displayDataList()->clear();
        form->close();
    }
}

TEST_F(DisplayPrintTest, TheBacklogCountsTheLinesStillQueuedWhileOneIsParsed)
{
    open();
    turnAtEveryLine();
    QStringList seen;
    EveryTurn observer([&](int) { seen << form->StaticTextDelayCount->text(); });
    burst(lines({PL::heading(), PL::heading(), PL::heading(), PL::heading(), PL::heading()}));
    const QString five = StringTools::substResourceString(9604, QStringLiteral("{1}"), QStringLiteral("5"));
    EXPECT_EQ(five, QStringLiteral("noch zu verabeitete Datensätze: 5"));
    const auto left = [](int n) {
        return StringTools::substResourceString(9604, QStringLiteral("{1}"), QString::number(n));
    };
    // One turn of the message loop for each line taken, the line counted among those left.
    EXPECT_EQ(seen, (QStringList{five, left(4), left(3), left(2), QString()}))
        << "with one line left the text is cleared";
    EXPECT_TRUE(form->StaticTextDelayCount->text().isEmpty());
    EXPECT_EQ(recorded().size(), 5);
}

TEST_F(DisplayPrintTest, ALongDrainLetsATimerTickAtLeastEvery20ms)
{
    // The drain's clock stands in for the time parsing takes, line by line, so a loaded
    // machine changes nothing; the test's timer is due at every turn of the message loop.
    constexpr int kLines = 3000;
    QStringList printout{PL::heading(), PL::title(), PL::groupHeader()};
    while (printout.size() < kLines)
        printout << PL::phase(1 + int(printout.size()) % 90);
    const struct {
        const char* name;
        qint64 perLine; // nanoseconds a line takes on the drain's clock
        int linesApart; // the most lines parsed between two ticks
    } rows[] = {
        {"lines that parse at once: a turn every few hundred lines", 0, TFormDisplayPrint::kLinesPerTurn},
        {"lines of 0.3 ms: a turn every millisecond", 300'000, 4},
        {"lines of 2 ms: a turn at every line", 2'000'000, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DisplayDataPhase::resetGroupCount();
        open();
        const auto parsed = [this] { return qint64(form->displayDataList()->size()); };
        const auto clock = [&] { return parsed() * r.perLine; };
        form->setDrainClock(clock);
        std::vector<std::pair<qint64, qint64>> ticks{{0, 0}}; // lines parsed, drain time
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] { ticks.emplace_back(parsed(), clock()); });
        timer.start();
        for (const QString& line : printout)
            form->analyseDataLine(line);
        deliverPosted(form.get());
        timer.stop();
        ASSERT_EQ(parsed(), kLines);
        ticks.emplace_back(parsed(), clock());
        qint64 mostLines = 0;
        qint64 longest = 0;
        for (size_t i = 1; i < ticks.size(); ++i) {
            mostLines = std::max(mostLines, ticks[i].first - ticks[i - 1].first);
            longest = std::max(longest, ticks[i].second - ticks[i - 1].second);
        }
        EXPECT_EQ(mostLines, r.linesApart);
        EXPECT_LE(longest, 20'000'000);
        EXPECT_LE(longest, TFormDisplayPrint::kTurnNanoseconds + r.perLine);
        form->displayDataList()->clear();
        form->close();
    }
}

TEST_F(DisplayPrintTest, TheTextAreaShowsTheParsedLinesInTheirColours)
{
    // Detector flags in the first and third column.
    const QString starred = PL::phase(46).replace(7, 1, QStringLiteral("*")).replace(13, 1, QStringLiteral("*"));
    const QStringList printout{PL::heading(), PL::heading(), PL::title(),           PL::groupHeader(),
                               PL::phase(45), starred,       QStringLiteral("Zeile ?")};
    const struct {
        const char* name;
        int resetAtTurn; // the recording is discarded at this turn of the drain (0: never)
        int waitAtTurn;  // the drain is held up this long at this turn, in ms (0: never)
        int lookAtTurn;  // the lines shown at this turn are counted (0: never)
        int shownThen;
    } rows[] = {
        {"a whole drain", 0, 0, 0, 0},
        {"a reset during the drain drops what was parsed before it", 3, 0, 0, 0},
        {"a drain that has run a while shows what it parsed so far", 0, 3, 4, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DisplayDataPhase::resetGroupCount();
        open();
        turnAtEveryLine();
        int shownThen = -1;
        EveryTurn observer([&](int turn) {
            if (turn == r.resetAtTurn)
                form->Reset();
            if (turn == r.waitAtTurn)
                std::this_thread::sleep_for(std::chrono::milliseconds(60));
            if (turn == r.lookAtTurn)
                shownThen = int(shownLines().size());
        });
        burst(lines(printout));
        ASSERT_EQ(recorded(), printout.mid(r.resetAtTurn ? r.resetAtTurn - 1 : 0));
        EXPECT_EQ(shownLines(), linesOfTheRecording());
        if (r.lookAtTurn) {
            EXPECT_EQ(shownThen, r.shownThen);
        }
        form->displayDataList()->clear();
        form->close();
    }
    // The starred line: each "*" in red amid the line's own colour; the unknown line red.
    const auto shown = shownLines();
    ASSERT_EQ(shown.size(), 7u);
    ASSERT_EQ(shown[5].size(), 5u);
    EXPECT_EQ(shown[5][1], (ColourRun{QStringLiteral("*"), clRed}));
    EXPECT_EQ(shown[5][3], (ColourRun{QStringLiteral("*"), clRed}));
    EXPECT_EQ(shown[6], (Runs{{QStringLiteral("Zeile ?"), clRed}}));
}

// What the window says when it is left with a recording that is not saved.
const QString kVerwerfen =
    QStringLiteral("Die Mitschrift ist nicht gespeichert.\r\nFenster schließen und die Mitschrift verwerfen ?");

// The message of a capture a damaged line ended: the line, and how many lines are kept.
QString damagedLineMessage(int line, const QString& text, int kept)
{
    return QStringLiteral("Mitschreiben beendet: Zeile %1 ist beschädigt oder unvollständig:\r\n%2\r\n\r\n"
                          "Die ersten %3 Zeilen bleiben erhalten und können beim Schließen gespeichert werden.\r\n"
                          "Ab Zeile %4 ist nichts mehr mitgeschrieben.")
        .arg(line)
        .arg(text)
        .arg(kept)
        .arg(kept + 1);
}

class DisplayPrintSaveTest : public DisplayPrintTest {
protected:
    static ScriptedDialogs::Action pick(const QString& file, QString* proposed = nullptr)
    {
        return [file, proposed](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Mitschrift speichern"));
            EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(DirDatenSimu).canonicalPath());
            if (proposed && !dialog.selectedFiles().isEmpty())
                *proposed = QFileInfo(dialog.selectedFiles().constFirst()).fileName();
            if (file.isEmpty()) {
                dialog.reject();
                return;
            }
            dialog.selectFile(file);
            d.accept();
        };
    }
    void record()
    {
        open();
        burst(lines({PL::heading(), PL::title(), PL::groupHeader(), PL::phase(1), PL::phase(2)}));
        ASSERT_EQ(recorded().size(), 5);
    }
    static QStringList readBack(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        DisplayDataList list;
        list.readFromStream(&file);
        QStringList texts;
        for (const IDisplayData* item : list)
            texts << QString::number(item->getType()) + u' ' + item->originalLine();
        return texts;
    }
    // "Beenden", the recording saved under this name in the data folder; what the file holds.
    QStringList closeSavingAs(const QString& name)
    {
        const QString path = QDir(DirDatenSimu).filePath(name);
        QFile::remove(path);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveDialog"), pick(path));
        form->BtnCloseClick();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_FALSE(form->isVisible());
        DisplayDataPhase::resetGroupCount();
        return readBack(path);
    }
    QStringList recordedWithTypes() const
    {
        QStringList texts;
        for (const IDisplayData* item : *form->displayDataList())
            texts << QString::number(item->getType()) + u' ' + item->originalLine();
        return texts;
    }
};

// A line that makes the capture invalid stops it with its message: the line is shown in red
// before the message, the controller stops printing, nothing later is recorded, and the
// window stays open with what came before, which closing saves.
TEST_F(DisplayPrintSaveTest, AValidationErrorStopsTheCaptureAndKeepsWhatCameBeforeForSaving)
{
    const QString damaged = QStringLiteral("Zeile ?");
    // A plan-as-run line that lost its end on the way.
    const QString cut = PL::phase(3).left(19);
    const struct {
        const char* name;
        QStringList lines;
        QString text;
        int offending; // index of the line that caused the message
    } rows[] = {
        // An unknown line ends the as-run table: the next plan-as-run line is no as-run data.
        // The message names the damaged line and says what is kept: the six lines before the
        // stopping one, which the file below holds.
        {"a damaged line after the header",
         {PL::heading(), PL::title(), PL::groupHeader(), PL::phase(1), PL::phase(2), damaged, PL::phase(4), PL::phase(5)},
         damagedLineMessage(6, damaged, 6),
         6},
        {"a cut plan-as-run line",
         {PL::heading(), PL::title(), PL::groupHeader(), PL::phase(1), PL::phase(2), cut, PL::phase(4)},
         damagedLineMessage(6, cut, 6),
         6},
        {"plan-as-run line before any group header", {PL::title(), PL::phase(), PL::heading()}, LoadStr(9606), 1},
        {"separators without a title", {PL::dashes(), PL::dashes(), PL::dashes(), PL::heading()}, LoadStr(9607), 2},
        {"a second printout after the first",
         {PL::heading(), PL::title(), PL::groupHeader(), PL::phase(), PL::heading(), PL::title()},
         LoadStr(9608),
         4},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DisplayDataPhase::resetGroupCount();
        open();
        main.calls.clear();
        const QStringList before = r.lines.mid(0, r.offending);
        Runs lastShown;
        ScriptedMessageBoxes boxes;
        boxes.expectText(r.text, Ok);
        boxes.setInspector([&](TMsgBox& box) {
            const auto shown = shownLines();
            if (!shown.empty())
                lastShown = shown.back();
            if (&r == &rows[0])
                saveScreenshot(&box, QStringLiteral("FormDisplayPrintDamagedLine"));
        });
        burst(lines(r.lines));
        EXPECT_EQ(boxes.pending(), 0);
        ASSERT_EQ(boxes.shown().size(), 1u) << "later lines bring no second message";
        EXPECT_EQ(boxes.shown().at(0).caption, QStringLiteral("Mitschreiben aus CPU"));
        EXPECT_EQ(lastShown, (Runs{{r.lines.at(r.offending), clRed}})) << "the line is shown before the message";
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(main.ports.printout().active());
        EXPECT_EQ(main.calls, QStringList{"DruckIstausSt"}) << "the capture stops as the Stop button stops it";
        EXPECT_EQ(recorded(), r.lines.mid(0, r.offending + 1)) << "nothing after the offending line";
        ASSERT_NE(form->stopLine(), nullptr);
        EXPECT_EQ(form->stopLine()->originalLine(), r.lines.at(r.offending));
        burst(lines({PL::phase(7)}));
        EXPECT_EQ(recorded().size(), r.offending + 1) << "the stopped capture takes no further line";

        const QStringList kept = recordedWithTypes().mid(0, r.offending);
        EXPECT_EQ(closeSavingAs(QStringLiteral("gestoppt.kvm")), kept) << "the file holds the lines before the offending one";
    }
}

TEST_F(DisplayPrintSaveTest, ClosingOffersThePresetSaveDialogAndTheFileReadsBackEqual)
{
    record();
    const QString path = QDir(DirDatenSimu).filePath(QStringLiteral("Kreuzung.kvm"));
    ScriptedDialogs dialogs;
    QString proposed;
    dialogs.expect(QStringLiteral("SaveDialog"), pick(path, &proposed));
    form->BtnCloseClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(proposed, QStringLiteral("Mitschrieb1.kvm"));
    EXPECT_FALSE(form->isVisible());
    DisplayDataPhase::resetGroupCount();
    EXPECT_EQ(readBack(path), recordedWithTypes());
}

// Cancelling the save dialog, or declining to replace a file, returns to the window with
// the recording, whether the window was closing or a new capture starting.
TEST_F(DisplayPrintSaveTest, ACancelledSaveKeepsTheRecordingInTheWindow)
{
    record();
    const QString existing = QDir(DirDatenSimu).filePath(QStringLiteral("alt.kvm"));
    {
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QStringList recording = recorded();
    const auto shownText = form->RichEditData->toPlainText();
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("SaveDialog"), pick(QString()));
    dialogs.expect(QStringLiteral("SaveDialog"), pick(existing));
    dialogs.expect(QStringLiteral("SaveDialog"), pick(QString()));
    ScriptedMessageBoxes boxes;
    boxes.expectText(kVerwerfen, Nein);
    boxes.expect(9602, Nein);
    boxes.expectText(kVerwerfen, Nein);
    boxes.expect(9600, Ja);
    // "Beenden", the dialog cancelled, the recording not to be discarded.
    form->BtnCloseClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(recorded(), recording);
    EXPECT_EQ(form->RichEditData->toPlainText(), shownText);
    // Closing, the existing file not to be replaced, nor the recording discarded.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(recorded(), recording);
    // Start, "Ja" to saving, the dialog cancelled: nothing starts.
    main.calls.clear();
    form->BtnStartClick(form->BtnStart);
    EXPECT_EQ(recorded(), recording);
    EXPECT_FALSE(main.calls.contains(QStringLiteral("DruckIsteinSt")));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(QDir(DirDatenSimu).entryList(QDir::Files), QStringList{"alt.kvm"});

    // Saved at last, the window closes.
    const QString path = QDir(DirDatenSimu).filePath(QStringLiteral("spaeter.kvm"));
    ScriptedDialogs saving;
    saving.expect(QStringLiteral("SaveDialog"), pick(path));
    const QStringList withTypes = recordedWithTypes();
    form->BtnCloseClick();
    EXPECT_FALSE(form->isVisible());
    DisplayDataPhase::resetGroupCount();
    EXPECT_EQ(readBack(path), withTypes);
}

TEST_F(DisplayPrintSaveTest, AnExistingFileIsReplacedOnlyOnYes)
{
    const QString path = QDir(DirDatenSimu).filePath(QStringLiteral("alt.kvm"));
    for (int answer : {Nein, Ja}) {
        SCOPED_TRACE(answer);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old");
        old.close();
        record();
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveDialog"), pick(path));
        ScriptedMessageBoxes boxes;
        boxes.expect(9602, answer);
        form->saveData();
        EXPECT_EQ(boxes.pending(), 0);
        QFile now(path);
        ASSERT_TRUE(now.open(QIODevice::ReadOnly));
        if (answer == Nein)
            EXPECT_EQ(now.readAll(), QByteArray("old"));
        else
            EXPECT_NE(now.readAll(), QByteArray("old"));
        form->displayDataList()->clear();
        form->close();
    }
}

TEST_F(DisplayPrintSaveTest, AFailedWriteIsReportedAndTheOldFileStays)
{
    record();
    const QString path = QDir(DirDatenSimu).filePath(QStringLiteral("voll.kvm"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("SaveDialog"), pick(path));
    ScriptedMessageBoxes boxes;
    boxes.expect(9602, Ja);
    boxes.expectText(StringTools::substResourceString(9704, QStringLiteral("{1}"), path) + SchreibFehlerGrund(path, QString::fromLocal8Bit(std::strerror(EFBIG))), Ok);
    {
        FileSizeLimit full(8);
        form->saveData();
    }
    EXPECT_EQ(boxes.pending(), 0);
    QFile now(path);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll(), QByteArray("old"));
}

TEST_F(DisplayPrintSaveTest, ARecordingWhoseFileCouldNotBeWrittenIsKept)
{
    record();
    const QString path = QDir(DirDatenSimu).filePath(QStringLiteral("voll.kvm"));
    const QString failed = StringTools::substResourceString(9704, QStringLiteral("{1}"), path) + SchreibFehlerGrund(path, QString::fromLocal8Bit(std::strerror(EFBIG)));
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("SaveDialog"), pick(path));
    dialogs.expect(QStringLiteral("SaveDialog"), pick(path));
    ScriptedMessageBoxes boxes;
    boxes.expectText(failed, Ok);
    boxes.expectText(kVerwerfen, Nein);
    boxes.expect(9600, Ja);
    boxes.expectText(failed, Ok);
    {
        FileSizeLimit full(8);
        // Closing, the recording not to be discarded: the window stays open with it.
        EXPECT_FALSE(form->close());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(recorded().size(), 5);
        // Starting again after "Ja": the recording is not discarded.
        form->BtnStartClick(form->BtnStart);
        EXPECT_EQ(recorded().size(), 5);
    }
    EXPECT_EQ(boxes.pending(), 0);
}

// Without a controller line Start, whose question discards a recording, is not offered: the
// window is still left without saving, after one question, or stays with its recording.
TEST_F(DisplayPrintSaveTest, WithoutAControllerPortTheWindowIsLeftWithoutSavingAfterOneQuestion)
{
    NoComSteu = true;
    record();
    form->TimerButtonsEnableTimer();
    ASSERT_FALSE(form->BtnStart->isEnabled());
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("SaveDialog"), pick(QString()));
    dialogs.expect(QStringLiteral("SaveDialog"), pick(QString()));
    ScriptedMessageBoxes boxes;
    boxes.expectText(kVerwerfen, Nein);
    boxes.expectText(kVerwerfen, Ja);
    // "Beenden", the dialog cancelled, "Nein": the window stays with the recording.
    form->BtnCloseClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(recorded().size(), 5);
    // The close box, the dialog cancelled, "Ja": the window goes, nothing is written.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(boxes.shown().size(), 2u) << "asked once each time";
    EXPECT_TRUE(QDir(DirDatenSimu).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(main.ports.printout().active()) << "the window let its port go";
}

// The discard question starts on "Nein" and Escape answers it: neither Enter nor Escape
// throws the recording away.
TEST_F(DisplayPrintSaveTest, EnterAndEscapeInTheDiscardQuestionKeepTheRecording)
{
    NoComSteu = true;
    record();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveDialog"), pick(QString()));
        QString asked;
        const auto previous = TMsgBox::setPresenter([key, &asked](TMsgBox& box) {
            asked = box.messageText();
            QString start;
            const int answer = kvtest::answerByKey(box, key, &start);
            EXPECT_EQ(start, LoadStr(10803)) << "it starts on Nein";
            return answer;
        });
        EXPECT_FALSE(form->close());
        TMsgBox::setPresenter(previous);
        EXPECT_EQ(asked, QString(kVerwerfen).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(recorded().size(), 5);
    }
}

// Noise amid a printout the line settings fit is a fault of the line, not of the device type:
// the lines before it, those still queued among them, stay and are offered for saving, the
// message says after which line it came, and nothing after it is taken.
TEST_F(DisplayPrintSaveTest, NoiseAfterRecognisedLinesEndsTheCaptureAndKeepsTheLinesBeforeIt)
{
    open();
    const QStringList good{PL::heading(), PL::title(), PL::groupHeader(), PL::phase(1), PL::phase(2), PL::phase(3)};
    // The good lines, the noise and a line after it arrive in one tick, before any is parsed.
    burst(lines(good) + QByteArray(11, '\x01') + lines({PL::phase(4)}), false);
    EXPECT_EQ(main.calls.last(), QStringLiteral("DruckIstausSt")) << "the controller stops printing";
    deliverPosted(form.get());
    EXPECT_EQ(recorded(), good) << "the lines queued before the noise are parsed, the one after it is not";

    const QString message =
        QStringLiteral("Mitschreiben beendet: Die Leitung hat nach Zeile 6 unlesbare Zeichen geliefert.\r\n\r\n"
                       "Die 6 Zeilen bis dahin bleiben erhalten und können beim Schließen gespeichert werden.\r\n"
                       "Was danach empfangen wurde, ist nicht mitgeschrieben.");
    ScriptedMessageBoxes boxes;
    boxes.expectText(message, Ok);
    boxes.setInspector([](TMsgBox& box) { saveScreenshot(&box, QStringLiteral("FormDisplayPrintNoise")); });
    form->TimerShowErrorTimer();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(recorded(), good) << "the recording is kept";
    EXPECT_TRUE(form->captureEnded());

    // Neither later lines nor the end of the pause bring anything into the ended capture.
    burst(lines({PL::phase(5)}));
    form->TimerNoDataTimer();
    burst(lines({PL::phase(6)}));
    EXPECT_EQ(recorded(), good);

    const QStringList withTypes = recordedWithTypes();
    EXPECT_EQ(closeSavingAs(QStringLiteral("gestoert.kvm")), withTypes) << "the file holds the lines before the noise";
}

TEST_F(DisplayPrintSaveTest, StartingAgainAsksWhetherToSaveAndDiscardsEitherWay)
{
    record();
    ScriptedMessageBoxes boxes;
    boxes.expect(9600, Nein);
    form->BtnStartClick(form->BtnStart);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(recorded().isEmpty());
    EXPECT_EQ(main.calls.last(), QStringLiteral("DruckIsteinSt"));
}

TEST_F(DisplayPrintTest, StartAndStopFollowTheBurstsOfPlanAsRunLines)
{
    open();
    const auto buttons = [this] {
        form->TimerButtonsEnableTimer();
        return std::make_pair(form->BtnStart->isEnabled(), form->BtnStop->isEnabled());
    };
    EXPECT_EQ(buttons(), std::make_pair(true, false));
    burst(lines({PL::title(), PL::groupHeader()}));
    EXPECT_EQ(buttons(), std::make_pair(false, true)) << "right after showing, the first burst does it";

    form->BtnStartClick(form->BtnStop);
    EXPECT_EQ(main.calls.last(), QStringLiteral("DruckIstausSt"));
    EXPECT_EQ(buttons(), std::make_pair(true, false));
    form->displayDataList()->clear();
    main.calls.clear();
    form->BtnStartClick(form->BtnStart);
    EXPECT_EQ(main.calls, QStringList{"DruckIsteinSt"});
    EXPECT_EQ(buttons(), std::make_pair(false, true));

    // Stop again, then three bursts whose last line was a plan-as-run line switch back.
    form->BtnStartClick(form->BtnStop);
    burst(lines({PL::title(), PL::groupHeader(), PL::phase(1)}));
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons(), std::make_pair(true, false));
        burst(lines({PL::phase(1 + i)}));
    }
    EXPECT_EQ(buttons(), std::make_pair(false, true));

    ComSteuAktiv = true;
    EXPECT_EQ(buttons(), std::make_pair(false, false)) << "an online function holds the controller port";
}

TEST_F(DisplayPrintTest, WithoutTheLinkOrTheDeviceStartAndStopStayOffAndTheCaptureRecords)
{
    const struct {
        const char* name;
        bool link;
        bool noComSteu;
        int device;
    } rows[] = {
        {"no link", false, false, 0},
        {"no controller port", true, true, 0},
        {"a device whose printing the controller does not switch", true, false, 5},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.link)
            installLink();
        else
            removeLink();
        NoComSteu = r.noComSteu;
        TSettings::getInstance()->WriteInteger(QStringLiteral("DP_Devicetype"), r.device);
        open();
        main.calls.clear();
        form->BtnStartClick(form->BtnStart);
        burst(lines({PL::heading(), PL::title(), PL::groupHeader(), PL::phase()}));
        form->BtnStartClick(form->BtnStop);
        form->TimerButtonsEnableTimer();
        EXPECT_FALSE(form->BtnStart->isEnabled());
        EXPECT_FALSE(form->BtnStop->isEnabled());
        EXPECT_FALSE(main.calls.contains(QStringLiteral("DruckIsteinSt")));
        EXPECT_FALSE(main.calls.contains(QStringLiteral("DruckIstausSt")));
        EXPECT_EQ(recorded().size(), 4);
        form->displayDataList()->clear();
        form->close();
    }
}

TEST_F(DisplayPrintTest, TheStoredDeviceTypeChoosesThePortSettings)
{
    const struct {
        int stored;
        int index;
        TRS232Port::TBaudRate baud;
    } rows[] = {
        {1, 1, TRS232Port::br9600},
        {2, 2, TRS232Port::br19200},
        {9, 9, TRS232Port::br9600},
        // A changed settings store: the first device type, not a port left at defaults.
        {10, 0, TRS232Port::br1200},
        {-1, 0, TRS232Port::br1200},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stored);
        TSettings::getInstance()->WriteInteger(QStringLiteral("DP_Devicetype"), r.stored);
        open();
        EXPECT_EQ(form->cbDevicetype->currentIndex(), r.index);
        EXPECT_EQ(main.calls.last(), QStringLiteral("ActivateComPrint %1").arg(r.index));
        EXPECT_EQ(main.ports.printout().baudRate(), r.baud);
        form->close();
        EXPECT_EQ(TSettings::getInstance()->ReadInteger(QStringLiteral("DP_Devicetype"), -5), r.index);
    }
}

TEST_F(DisplayPrintTest, ChoosingADeviceTypeReconfiguresThePort)
{
    open();
    form->cbDevicetype->setCurrentIndex(8);
    form->cbDevicetypeChange();
    EXPECT_EQ(main.calls.last(), QStringLiteral("SetComPortPrintSpeed 8"));
    EXPECT_TRUE(main.ports.printout().active());
    EXPECT_EQ(main.ports.printout().stopBits(), TRS232Port::sb1);
    EXPECT_FALSE(form->deviceEnableStartStop());
    burst(lines({PL::heading()}));
    EXPECT_FALSE(form->cbDevicetype->isEnabled()) << "no change while data flow";
}

TEST_F(DisplayPrintTest, TheLiveDrawingBorrowsTheListAndRedrawsOncePerBatch)
{
    AnalysisStandIn* w = registerAnalysis();
    open();
    ASSERT_TRUE(form->CBAnalysePrint->isEnabled());
    form->CBAnalysePrint->setChecked(true);
    EXPECT_EQ(w->shownForLive, 1);
    EXPECT_EQ(w->list, form->displayDataList());
    EXPECT_FALSE(w->listOwned);

    burst(lines({PL::heading(), PL::title(), PL::groupHeader(), PL::phase(1), PL::phase(2)}));
    EXPECT_EQ(w->redraws, 1) << "five lines, one batch";
    burst(lines({PL::phase(3)}));
    EXPECT_EQ(w->redraws, 2);

    w->userCloses();
    EXPECT_FALSE(form->CBAnalysePrint->isChecked());
    EXPECT_EQ(w->closedByCapture, 0);
    // The window that let the recording go is no longer told about it.
    EXPECT_FALSE(form->displayDataList()->getOnModifiedEvent());
    burst(lines({PL::phase(4)}));
    EXPECT_EQ(w->redraws, 2);

    form->CBAnalysePrint->setChecked(true);
    ASSERT_TRUE(w->isVisible());
    form->CBAnalysePrint->setChecked(false);
    EXPECT_EQ(w->closedByCapture, 1) << "unticking closes the analysis window";
    EXPECT_FALSE(w->onClose);

    form->CBAnalysePrint->setChecked(true);
    form->displayDataList()->clear();
    form->close();
    EXPECT_FALSE(form->CBAnalysePrint->isChecked()) << "hiding unticks the box";
    EXPECT_FALSE(w->isVisible());

    form.reset();
    EXPECT_EQ(w->list, nullptr) << "the destroyed capture takes its list back";
}

TEST_F(DisplayPrintTest, TheLiveDrawingWaitsWhileTheAnalysisShowsAFile)
{
    AnalysisStandIn* w = registerAnalysis();
    w->showingFile = true;
    open();
    ScriptedMessageBoxes boxes;
    boxes.expect(9603, Ok);
    form->CBAnalysePrint->setChecked(true);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(form->CBAnalysePrint->isChecked());
    EXPECT_EQ(w->shownForLive, 0);
    EXPECT_EQ(w->closedByCapture, 0) << "the program's own untick leaves the window open";
}

TEST_F(DisplayPrintTest, WithoutTheAnalysisWindowTheLiveDrawingIsNotOffered)
{
    open();
    EXPECT_FALSE(form->CBAnalysePrint->isEnabled());
}

TEST_F(DisplayPrintTest, CtrlCCopiesTheTextDumpOfTheRecording)
{
    open();
    burst(lines({PL::heading(), PL::title()}));
    QGuiApplication::clipboard()->clear();
    QApplication::setActiveWindow(form.get());
    form->RichEditData->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form->RichEditData);
    QTest::keyClick(form->RichEditData, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), form->displayDataList()->clipboardText());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(PL::title()));

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(form->RichEditData, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

// In the window, among its own keys and the program's menu keys, the Menu key and Shift+F10
// open the text area's menu once, at its text cursor, and leave the window open.
TEST_F(DisplayPrintTest, TheMenuKeysOpenTheTextAreasMenu)
{
    const std::unique_ptr<QObject> keys(ContextMenuKey::installFor(*qApp));
    open();
    burst(lines({PL::heading(), PL::title()}));
    auto* menu = form->RichEditData->findChild<QMenu*>();
    ASSERT_TRUE(menu);
    int shown = 0;
    QObject::connect(menu, &QMenu::aboutToShow, [&shown] { ++shown; });
    for (auto [key, mods] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers(Qt::NoModifier)},
                             std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        SCOPED_TRACE(key);
        QApplication::setActiveWindow(form.get());
        form->RichEditData->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form->RichEditData);
        shown = 0;
        QTest::keyClick(form->RichEditData, key, mods);
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(menu->pos(), form->RichEditData->cursorMenuPos());
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(DisplayPrintTest, TheLedBlinksAtMostOnceASecond)
{
    open();
    burst(lines({PL::heading()}));
    EXPECT_EQ(form->ShapeLED->brushColor(), QColor(0, 255, 0));
    EXPECT_TRUE(form->TimerFlash->isActive());
    EXPECT_TRUE(form->TimerNoData->isActive());
    form->TimerFlashTimer();
    EXPECT_EQ(form->ShapeLED->brushColor(), QColor(255, 251, 240));
    burst(lines({PL::heading()}));
    EXPECT_EQ(form->ShapeLED->brushColor(), QColor(255, 251, 240)) << "still within the blink";
    form->TimerFlashTimer();
    EXPECT_FALSE(form->TimerFlash->isActive());
}

TEST_F(DisplayPrintTest, TheDeveloperReplaysATextPrintoutAsIfReceived)
{
    open();
    EXPECT_FALSE(form->ButtonLoadMitschrift->isVisible());
    form->close();
    main.entwickler = true;
    open();
    ASSERT_TRUE(form->ButtonLoadMitschrift->isVisible());

    const QString path = QDir(DirDatenSimu).filePath(QStringLiteral("druck.txt"));
    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(lines({PL::heading(), PL::title(), PL::groupHeader(), PL::phase(1)}) + "Gr\xfcn\r\n");
    text.close();
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("OpenFileDialog"), [path](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(path);
        d.accept();
    });
    form->ButtonLoadMitschriftClick();
    EXPECT_EQ(form->backlog(), 5);
    deliverPosted(form.get());
    EXPECT_EQ(recorded(), (QStringList{PL::heading(), PL::title(), PL::groupHeader(), PL::phase(1), "Gr\u00fcn"}));
}

TEST_F(DisplayPrintTest, NoFileDialogIsMadeBeforeItIsNeeded)
{
    // A file dialog reads its folder as soon as it exists and hands in what it found through
    // the message loop, which a drain turns.
    open();
    turnAtEveryLine();
    burst(lines({PL::heading(), PL::title()}));
    EXPECT_TRUE(form->findChildren<QFileDialog*>().isEmpty());
}

TEST_F(DisplayPrintTest, Screenshot)
{
    open();
    burst(lines({PL::heading(), PL::title(), PL::groupHeader(), PL::phase(1), PL::phase(2), PL::phase(3)}));
    form->TimerButtonsEnableTimer();
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("FormDisplayPrint")).isEmpty());
}

} // namespace
