/*
 * Drives the analysis window the way a user would and checks what it shows, stores and reports. A
 * test writes a generated printout into its own folder and opens it through a scripted file
 * dialog, or feeds it line by line as a live recording; it then sends mouse, wheel and key events
 * and reads the result from titles, status texts, edits, menus and the drawing. Expected dialogs
 * and messages have to be queued before the action that raises them. The window lives between the
 * base fixture's setup and teardown, since both replace global services, folder and settings.
 */
#include "common/FileNames.h"
#include "AnalysePrintFixture.h"

#include "support/FileSizeLimit.h"
#include "support/LayoutCheck.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "common/Settings.h"
#include "dialogs/EditorOpeners.h"
#include "printout/FAnalysePrint.h"
#include "printout/XScale.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <cerrno>
#include <cstring>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {

using namespace kvtest;
using namespace MsgBoxAnswer;
namespace EO = EditorOpeners;

const QString kCaption = QStringLiteral("Auswertung Mitschreiben aus CPU");

// Works a file dialog like a user: the file typed in and confirmed, or cancelled.
ScriptedDialogs::Action choose(const QString& path)
{
    // The path is captured by value, because the action runs later, when the dialog opens. An
    // empty path stands for cancelling.
    return [path](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        // Canonical paths are compared, since the temporary folder may be reached through a
        // symbolic link and the two spellings would then differ.
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(DirDatenSimu).canonicalPath());
        if (path.isEmpty()) {
            dialog.reject();
            return;
        }
        dialog.selectFile(path);
        // Past the dialog's own checks, as the window does its own.
        d.done(QDialog::Accepted);
    };
}

// Adds the window under test and the input helpers. The window is remade for each test, so nothing
// it remembers in itself carries over.
class AnalysePrintTest : public AnalysePrintFixture {
protected:
    void SetUp() override
    {
        // The base goes first, so the window is constructed with this test's services, folder and
        // settings in place.
        AnalysePrintFixture::SetUp();
        form = std::make_unique<TFormAnalysePrint>();
    }
    void TearDown() override
    {
        // Closing stores the window's settings and clears its open mark, so it happens while the
        // test's services are still registered.
        if (form && form->isVisible())
            form->close();
        // Destroyed here by hand: as a member the window would otherwise outlive the base's
        // TearDown and the services withdrawn there.
        form.reset();
        AnalysePrintFixture::TearDown();
    }

    // Loads the file through the window's own menu.
    void load(const QString& path)
    {
        // The dialog answer is queued before the window is asked to load; a count of 0 afterwards
        // proves that it really opened the file dialog.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenData"), choose(path));
        form->ShowAnalysedData();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    QString transcript(const QString& name, int seconds, int cycle = 60)
    {
        const QString path = file(name);
        writeTranscript(path, asRunPrintout(seconds, cycle));
        return path;
    }

    Graphics2D::XScale* scale() { return form->drawing().getXScale(); }
    // The pixel position of the tick of the index-th second shown, below the axis.
    QPoint atSecond(int index)
    {
        // The index counts ticks, not plan seconds: with a cycle of 60, index 70 reads as second
        // 10 in plan numbering. The extra pixel makes up for int() cutting off the fraction, so
        // the point does not fall left of the tick.
        Graphics2D::XScaleTick* tick = scale()->getTick(uint64_t(index));
        EXPECT_NE(tick, nullptr);
        const double x = tick ? tick->getStartX() : 0;
        return QPoint(int(form->drawing().MMToPixel(x)) + 1, int(form->drawing().MMToPixel(scale()->getToY() + 8)));
    }
    void drag(int from, int to)
    {
        // The end point may lie left of the start. A press on an end of an existing range moves
        // that end instead of beginning a new range.
        QTest::mousePress(form->ImageTraffic, Qt::LeftButton, {}, atSecond(from));
        QTest::mouseMove(form->ImageTraffic, atSecond(to));
        QTest::mouseRelease(form->ImageTraffic, Qt::LeftButton, {}, atSecond(to));
    }
    QStringList selection() const
    {
        // Visibility is asked relative to the window, so hidden fields mean no range even if the
        // window itself is not on screen. Otherwise the list holds start, end and length in that
        // order.
        if (!form->EditStartSel->isVisibleTo(form.get()))
            return {};
        return {form->EditStartSel->text(), form->EditEndSel->text(), form->EditDiff->text()};
    }
    // A key as the user presses it: at the control with the focus.
    void key(int k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(keyTarget(), Qt::Key(k), modifiers);
    }
    // A key as a keyboard layout reports it: its code, the shift keys held and the text it types.
    void typed(int k, Qt::KeyboardModifiers modifiers, const QString& text)
    {
        // The events are built by hand, so that key code and typed text can be chosen apart, as
        // for the = key that types a plus with Shift. The release looks up its target again,
        // because the press may have moved the focus.
        QKeyEvent press(QEvent::KeyPress, k, modifiers, text);
        QApplication::sendEvent(keyTarget(), &press);
        QKeyEvent release(QEvent::KeyRelease, k, modifiers, text);
        QApplication::sendEvent(keyTarget(), &release);
    }
    QWidget* keyTarget() const
    {
        // The focus can be nowhere or in another window; the key then goes to the window under
        // test.
        QWidget* target = QApplication::focusWidget();
        return target && target->window() == form.get() ? target : form.get();
    }
    void wheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        // The delta is the angle in Qt's units, 120 for one notch of a usual wheel; a negative one
        // turns towards the user.
        QWheelEvent event(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->ImageTraffic, &event);
    }

    std::unique_ptr<TFormAnalysePrint> form;
};

TEST_F(AnalysePrintTest, LoadsTranscriptsTextAndPrintDataAndNamesTheFileInTheCaption)
{
    const QStringList lines = asRunPrintout(100);
    const struct {
        const char* name;
        const char* file;
        void (*write)(const QString&, const QStringList&);
        const char* caption;
        int note = 0; // the status bar's text, 0 for none
    } rows[] = {
        {"transcript", "Mitschrieb1.kvm", writeTranscript, " - Mitschrieb1"},
        {"transcript in capitals", "ALT.KVM", writeTranscript, " - ALT"},
        {"text printout keeps its ending", "Terminal.txt", writeTextPrintout, " - Terminal.txt"},
        {"print data", "Druckdaten.kvr", writePrintData, " - Druckdaten.kvr"},
        // Files of earlier builds are shown, as unproven.
        {"transcript of an earlier build", "Alt1.kvm", writeOldTranscript, " - Alt1", 15006},
        {"print data of an earlier build", "Alt.kvr", writeOldPrintData, " - Alt.kvr", 15006},
    };
    // One window serves all rows: it is closed at the end of each and shown again by the next
    // load.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = file(QLatin1String(row.file));
        row.write(path, lines);
        load(path);
        ASSERT_TRUE(form->isVisible());
        EXPECT_TRUE(form->getShowAnalysedDataActive());
        EXPECT_EQ(form->windowTitle(), kCaption + QLatin1String(row.caption));
        EXPECT_EQ(form->captionFilename(), path);
        EXPECT_EQ(form->statusText(1), row.note ? LoadStr(row.note) : QString());
        const DisplayDataList* shown = form->getDisplayDataList();
        // Every line becomes an entry: 3 heading lines, 4 names, the table header and 100 plan
        // lines make 108. Only the plan lines count as ticks, hence the 100 below.
        EXPECT_EQ(int(shown->size()), lines.size());
        EXPECT_EQ(shown->m_Location, QStringLiteral("Kreuzung Nord"));
        EXPECT_EQ(shown->m_printCount, 1);
        EXPECT_EQ(form->drawing().getAllTicks(), 100u);
        EXPECT_TRUE(form->MDateiDatenLaden->isEnabled());
        form->close();
        EXPECT_EQ(form->displayMode(), TFormAnalysePrint::dmNone);
        EXPECT_EQ(form->windowTitle(), kCaption + QLatin1String(row.caption)) << "the caption stays until the next file";
    }

    // A file loaded while one is shown, with a range marked, takes its place.
    load(file(QStringLiteral("Mitschrieb1.kvm")));
    drag(10, 20);
    ASSERT_TRUE(form->drawing().getXScaleSelection()->getVisible());
    // There is no close in between: the range marked in the first file refers to entries of the
    // old list and has to go with them.
    load(file(QStringLiteral("Druckdaten.kvr")));
    EXPECT_EQ(form->windowTitle(), kCaption + QStringLiteral(" - Druckdaten.kvr"));
    EXPECT_EQ(int(form->getDisplayDataList()->size()), lines.size());
    EXPECT_FALSE(form->drawing().getXScaleSelection()->getVisible());
    EXPECT_FALSE(form->EditStartSel->isVisibleTo(form.get()));
}

TEST_F(AnalysePrintTest, FilesThatAreNotOneAsRunPrintoutAreReported)
{
    QStringList twice = asRunPrintout(10);
    twice << asRunPrintout(10);
    QStringList withoutTitle = asRunPrintout(10);
    withoutTitle.removeAt(1);
    QStringList beforeTheHeader = asRunPrintout(10);
    beforeTheHeader.insert(2, planLine(0));
    // A transcript as a newer program or a broken copy would leave it.
    const auto asVersion9 = [](QByteArray bytes) { return bytes.replace(0, 1, "\x09"); };
    // Cut where the last line's entry would begin: the count promises one entry more.
    const auto cut = [](QByteArray bytes) { return bytes.left(bytes.size() - 16 - planLine(9).size()); };
    const auto asWritten = [](QByteArray bytes) { return bytes; };
    // message and caption are text numbers; staysOpen tells whether the window remains shown after
    // the message. It does so where the file could not be decoded, and closes in the other rows.
    const struct {
        const char* name;
        const char* file;
        QStringList lines;
        int message;
        int caption;
        bool staysOpen;
        std::function<QByteArray(QByteArray)> alter;
    } rows[] = {
        {"two printouts", "zwei.kvm", twice, 9315, 9317, false, asWritten},
        {"no as-run title", "ohne.txt", withoutTitle, 9316, 9317, false, asWritten},
        {"a plan line before the table header", "vorher.txt", beforeTheHeader, 9314, 9317, false, asWritten},
        // A file that cannot be decoded is reported; nothing was read that could be checked.
        {"print data without its preamble", "roh.kvr", asRunPrintout(10), 9309, 9310, true, asWritten},
        // One message each, the one that names the fault.
        {"a transcript cut short", "kurz.kvm", asRunPrintout(10), 1705, 1704, false, cut},
        {"a transcript of a newer version", "neu.kvm", asRunPrintout(10), 1702, 1704, false, asVersion9},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The plan lines are read in the columns the last table header analysed set.
        DisplayDataPhase::setGroupCount(4, 1);
        const QString path = file(QLatin1String(row.file));
        // The ending picks the writer, so the .kvr row gets plain text, which is what makes it
        // undecodable.
        if (path.endsWith(QLatin1String(".kvm")))
            writeTranscript(path, row.lines);
        else
            writeTextPrintout(path, row.lines);
        {
            // The file is read whole, altered and written back; the end of the block closes it
            // before the window reads it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray altered = row.alter(f.readAll());
            f.close();
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(altered), altered.size());
        }
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(row.message, Ok);
            load(path);
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown().back().caption, LoadStr(row.caption));
        }
        EXPECT_EQ(form->isVisible(), row.staysOpen);
        EXPECT_EQ(form->getShowAnalysedDataActive(), row.staysOpen);
        // The next row has to start with a closed window, as the rows that close by themselves
        // leave it.
        if (row.staysOpen)
            form->close();
    }
}

TEST_F(AnalysePrintTest, AMissingFileLeavesTheWindowOpenAndEmptyAndCancellingDoesNothing)
{
    load(QString());
    EXPECT_FALSE(form->isVisible()) << "cancelled";
    // No message is queued for the missing file: the window opens empty and without a file name in
    // its title.
    load(file(QStringLiteral("fehlt.kvm")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->getShowAnalysedDataActive());
    EXPECT_TRUE(form->getDisplayDataList()->empty());
    EXPECT_EQ(form->windowTitle(), kCaption);
}

TEST_F(AnalysePrintTest, ZoomStepsByTenPercentBetweenTwentyAndFiveHundred)
{
    load(transcript(QStringLiteral("z.kvm"), 100));
    EXPECT_EQ(form->statusText(0), QStringLiteral("100%"));
    QStringList seen;
    // Eight notches lead from 100% to 20%; the ninth shows that the lower limit holds.
    for (int i = 0; i < 9; ++i) {
        wheel(-120, Qt::ControlModifier);
        seen << form->statusText(0);
    }
    EXPECT_EQ(seen.join(u' '), QStringLiteral("90% 80% 70% 60% 50% 40% 30% 20% 20%"));
    EXPECT_NEAR(form->drawing().getZoom(), 0.2, 1e-9);

    // Two halves of 60 make one notch up, which also shows that the ninth notch above left no
    // remainder behind at the limit.
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(form->statusText(0), QStringLiteral("20%")) << "half a notch waits for the other half";
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(form->statusText(0), QStringLiteral("30%"));

    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* zoom;
    } keys[] = {
        {"+ of the main keyboard: one step", Qt::Key_Plus, {}, "40%"},
        {"+ of the keypad", Qt::Key_Plus, Qt::KeypadModifier, "50%"},
        {"- of the main keyboard", Qt::Key_Minus, {}, "40%"},
        {"- of the keypad", Qt::Key_Minus, Qt::KeypadModifier, "30%"},
        {"/ of the keypad is Kleiner", Qt::Key_Slash, Qt::KeypadModifier, "20%"},
        {"/ of the main keyboard does nothing", Qt::Key_Slash, {}, "20%"},
        {"Ctrl+O is 100%", Qt::Key_O, Qt::ControlModifier, "100%"},
        {"Shift - does nothing", Qt::Key_Minus, Qt::ShiftModifier, "100%"},
    };
    // The rows build on one another, starting from 30%: each expected zoom follows from the row
    // before, so an added or moved row can change those after it.
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        key(k.key, k.modifiers);
        EXPECT_EQ(form->statusText(0), QLatin1String(k.zoom));
    }
    // "+" zooms in whichever key types it on the user's keyboard layout.
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* zoom;
    } layouts[] = {
        {"a key of its own (German layout)", Qt::Key_Plus, {}, "+", "110%"},
        {"Shift and the = key (US layout)", Qt::Key_Equal, Qt::ShiftModifier, "+", "120%"},
        {"Shift and + reported as Key_Plus", Qt::Key_Plus, Qt::ShiftModifier, "+", "130%"},
        {"the = key itself is no zoom", Qt::Key_Equal, {}, "=", "130%"},
        {"Ctrl with + is not the zoom key", Qt::Key_Plus, Qt::ControlModifier, "+", "130%"},
    };
    // These rows continue from 100% and add 10% where the text typed is a plus without Ctrl.
    for (const auto& k : layouts) {
        SCOPED_TRACE(k.name);
        typed(k.key, k.modifiers, QLatin1String(k.text));
        EXPECT_EQ(form->statusText(0), QLatin1String(k.zoom));
    }

    form->ZoomScale(500, false);
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(form->statusText(0), QStringLiteral("500%")) << "no step above 500 %";
    form->ZoomScale(25, false);
    EXPECT_EQ(form->statusText(0), QStringLiteral("20%")) << "to the tenth, half to even";
    // 2.5 tenths went to 2 and 3.5 go to 4. Only the pair shows rounding to even: half up would
    // give 30% and 40%, half down 20% and 30%.
    form->ZoomScale(35, false);
    EXPECT_EQ(form->statusText(0), QStringLiteral("40%"));
    form->MAnsichtZoom150->trigger();
    // The check marks are looked at after the menu's aboutToShow, emitted by hand as the menu is
    // not opened here.
    emit form->MAnsichtZoom->aboutToShow();
    EXPECT_TRUE(form->MAnsichtZoom150->isChecked());
    EXPECT_FALSE(form->MAnsichtZoom100->isChecked());
    // The distance between ticks is 1.6 at 100%, so 150% gives 2.4.
    EXPECT_NEAR(scale()->getTickDistance(), 2.4, 1e-9);
}

TEST_F(AnalysePrintTest, TheWheelWithoutKeysScrollsTheDrawingUpAndDown)
{
    const QString path = file(QStringLiteral("w.kvm"));
    writeTranscript(path, asRunPrintout(100, 60, {}, 24));
    load(path);
    form->resize(form->minimumSize());
    QScrollBar* bar = form->ScrollBox->verticalScrollBar();
    // Without a range to scroll, the checks for 0 below would pass on their own.
    ASSERT_GT(bar->maximum(), 0) << "the drawing is higher than the smallest window";
    wheel(-120, {});
    EXPECT_EQ(bar->value(), bar->singleStep());
    wheel(240, {});
    EXPECT_EQ(bar->value(), 0);
    wheel(-120, Qt::ShiftModifier);
    EXPECT_EQ(bar->value(), 0) << "other keys do nothing";
}

TEST_F(AnalysePrintTest, SettingsAreReadWhenShownAndWrittenWhenClosed)
{
    TSettings* settings = TSettings::getInstance();
    // Written after the window was constructed in SetUp, so the values can reach it only when it
    // is shown. RotgelbGelbZeiten is left out and comes up as its default, on.
    settings->WriteDouble(QStringLiteral("FormAnalysePrint_TickDistance"), 2.4);
    settings->WriteBool(QStringLiteral("FormAnalysePrint_DisplayContinueTime"), true);
    settings->WriteBool(QStringLiteral("FormAnalysePrint_AutomaticScrolling"), false);
    settings->WriteBool(QStringLiteral("FormAnalysePrint_Rotzeiten"), false);
    load(transcript(QStringLiteral("s.kvm"), 100));
    EXPECT_EQ(form->statusText(0), QStringLiteral("150%"));
    EXPECT_TRUE(form->MSekundenanzeigeFortlaufend->isChecked());
    EXPECT_FALSE(form->MSekundenanzeigeWieSignalzeitenplan->isChecked());
    EXPECT_FALSE(form->MAnsichtAutomatischScrollen->isChecked());
    EXPECT_TRUE(form->MAnsichtRotgelbUndGelbzeiten->isChecked());
    EXPECT_FALSE(form->MAnsichtRotzeiten->isChecked());
    EXPECT_TRUE(form->drawing().getContinueTimeTicks());
    EXPECT_FALSE(form->drawing().getShowRedDuration());

    form->MSekundenanzeigeWieSignalzeitenplan->trigger();
    form->MAnsichtRotgelbUndGelbzeiten->trigger();
    form->MAnsichtZoom200->trigger();
    EXPECT_FALSE(form->MSekundenanzeigeFortlaufend->isChecked());
    EXPECT_FALSE(form->drawing().getShowRedYellowTime());
    form->close();
    // 200% of 1.6 is 3.2. The fallback values differ from the expected ones, so a setting that was
    // not written fails the check.
    EXPECT_NEAR(settings->ReadDouble(QStringLiteral("FormAnalysePrint_TickDistance"), 0), 3.2, 1e-9);
    EXPECT_FALSE(settings->ReadBool(QStringLiteral("FormAnalysePrint_DisplayContinueTime"), true));
    EXPECT_FALSE(settings->ReadBool(QStringLiteral("FormAnalysePrint_RotgelbGelbZeiten"), true));

    // The window comes up with the settings just stored, 200% among them, so the standard command
    // has something to put back.
    load(transcript(QStringLiteral("s.kvm"), 100));
    form->AlleAnzeigenStandard1->trigger();
    EXPECT_TRUE(form->MSekundenanzeigeWieSignalzeitenplan->isChecked());
    EXPECT_FALSE(form->MSekundenanzeigeFortlaufend->isChecked());
    EXPECT_TRUE(form->MAnsichtAutomatischScrollen->isChecked());
    EXPECT_TRUE(form->MAnsichtRotgelbUndGelbzeiten->isChecked());
    EXPECT_TRUE(form->MAnsichtRotzeiten->isChecked());
    EXPECT_EQ(form->statusText(0), QStringLiteral("100%"));
}

TEST_F(AnalysePrintTest, MarkingARangeWithTheMouseShowsItsSecondsAndEscRemovesIt)
{
    load(transcript(QStringLiteral("m.kvm"), 100));
    EXPECT_EQ(selection(), QStringList());
    EXPECT_FALSE(form->MDateiDatenBereichSpeichern->isEnabled());

    // Within the first cycle of 60 the tick index and the plan second agree, so index 10 reads
    // 10s.
    drag(10, 20);
    EXPECT_EQ(selection(), (QStringList{"10s", "20s", "10s"}));
    EXPECT_TRUE(form->MDateiDatenBereichSpeichern->isEnabled());
    EXPECT_TRUE(form->drawing().getXScaleSelection()->getVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the release puts the cursor back";

    // The band's end is taken and moved; the other end stays.
    drag(20, 25);
    EXPECT_EQ(selection(), (QStringList{"10s", "25s", "15s"}));
    drag(10, 5);
    EXPECT_EQ(selection(), (QStringList{"5s", "25s", "20s"}));

    key(Qt::Key_Escape);
    EXPECT_EQ(selection(), QStringList());
    EXPECT_FALSE(form->MDateiDatenBereichSpeichern->isEnabled());

    drag(30, 30);
    EXPECT_EQ(selection(), QStringList()) << "a single second is no range";
    EXPECT_FALSE(form->MDateiDatenBereichSpeichern->isEnabled());
    emit form->MDrucken->aboutToShow();
    EXPECT_FALSE(form->MDruckenMarkiertenBereich->isEnabled());

    // With continuous numbering the same ticks read as the running seconds.
    form->MSekundenanzeigeFortlaufend->trigger();
    drag(70, 65);
    EXPECT_EQ(selection(), (QStringList{"65s", "70s", "5s"}));
    form->MSekundenanzeigeWieSignalzeitenplan->trigger();
    // 65 and 70 become 5 and 10 modulo 60, without a new drag; the length stays 5.
    EXPECT_EQ(selection(), (QStringList{"5s", "10s", "5s"})) << "cycle seconds after the wrap at 60";
}

TEST_F(AnalysePrintTest, SavingTheRangeKeepsTheHeadLinesAndThePlanLinesBetweenTheMarks)
{
    load(transcript(QStringLiteral("quelle.kvm"), 100));
    drag(20, 10);
    const QString target = file(QStringLiteral("Bereich1.kvm"));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveData"), [&](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Markierten Bereich speichern"));
            EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("kvm"));
            choose(target)(d);
        });
        form->MDateiDatenBereichSpeichern->trigger();
    }
    DisplayDataList saved;
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    saved.readFromStream(&f);
    QStringList lines;
    for (const IDisplayData* item : saved)
        lines << item->originalLine();
    // With 0 seconds the generator returns just the 8 head lines. Both marks belong to the range,
    // so 11 plan lines follow.
    QStringList expected = asRunPrintout(0);
    for (int s = 10; s <= 20; ++s)
        expected << planLine(s);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(saved.m_Location, QStringLiteral("Kreuzung Nord"));

    // A file that cannot be written whole is reported and the old one stays.
    QFile before(target);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    // Another range is marked, so a save that went through would change the file's bytes.
    drag(10, 50);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveData"), choose(target));
        ScriptedMessageBoxes boxes;
        boxes.expectText(StringTools::substResourceString(9704, QStringLiteral("{1}"), target)
                             + SchreibFehlerGrund(target, QString::fromLocal8Bit(std::strerror(EFBIG))),
                         Ok);
        // The limit makes the write fail with EFBIG, whose text goes into the message queued
        // above. Declared last in the block, it is lifted first, before the scripted boxes and
        // dialogs are destroyed.
        const FileSizeLimit full(200);
        form->MDateiDatenBereichSpeichernClick();
    }
    QFile after(target);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
}

TEST_F(AnalysePrintTest, LiveDrawingFollowsEachBatchAndAutomaticScrollingKeepsTheNewestInView)
{
    DisplayDataList live;
    // The head lines come first, so the table header has set the columns by the time plan lines
    // arrive.
    for (const QString& line : asRunPrintout(0))
        live.analyseDataLine(line);
    form->ShowPrintData();
    int closed = 0;
    form->setOnFormClose([&closed] { ++closed; });
    form->setDisplayData(&live, false);
    EXPECT_TRUE(form->getShowPrintDataActive());
    EXPECT_FALSE(form->MDateiDatenLaden->isEnabled());
    EXPECT_EQ(form->statusText(1), LoadStr(9311));
    EXPECT_EQ(form->windowTitle(), kCaption);

    // Each batch of the capture reports once.
    int reports = 0;
    // The window's own handler is taken after setDisplayData and called from the counting one;
    // replacing it outright would cut the window off from the list.
    const DisplayDataList::ModifiedEvent handler = live.getOnModifiedEvent();
    live.setOnModifiedEvent([&](DisplayDataList* l) {
        ++reports;
        handler(l);
    });
    const auto batch = [&live](int from, int n) {
        // Reports are held back during the batch; switching them on again yields one for all its
        // lines, which the count of 6 below relies on.
        live.setDeactivateOnModfied(true);
        for (int s = from; s < from + n; ++s)
            live.analyseDataLine(planLine(s % 60));
        live.setDeactivateOnModfied(false);
    };
    int second = 0;
    for (int i = 0; i < 6; ++i, second += 100) {
        batch(second, 100);
        const uint32_t all = form->drawing().getAllTicks();
        EXPECT_EQ(all, uint32_t(second + 100));
        // The offset bar gives the first tick in view. If 200 of 600 ticks fit, for example, it
        // has to stand at 400 for the newest to be visible.
        if (form->ScrollBarOffset->isVisibleTo(form.get())) {
            EXPECT_EQ(uint32_t(form->ScrollBarOffset->value()), all - form->drawing().getDisplayTicks());
        }
    }
    EXPECT_EQ(reports, 6);
    ASSERT_TRUE(form->ScrollBarOffset->isVisibleTo(form.get()));
    // However wide the picture grows (at a large display scale), one horizontal bar shows.
    form->ImageTraffic->resize(form->ScrollBox->width() * 2, form->ImageTraffic->height());
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->ScrollBox->horizontalScrollBar()->isVisibleTo(form.get()));

    form->MAnsichtAutomatischScrollen->trigger();
    ASSERT_FALSE(form->MAnsichtAutomatischScrollen->isChecked());
    const int kept = form->ScrollBarOffset->value();
    batch(second, 100);
    EXPECT_EQ(form->ScrollBarOffset->value(), kept);

    {
        ScriptedMessageBoxes boxes;
        boxes.expect(9312, Ok);
        // Called directly, because the menu entry is disabled during live drawing and trigger()
        // would do nothing.
        form->MDateiDatenLadenClick();
        EXPECT_EQ(boxes.shown().at(0).caption, kCaption);
    }

    // A second printout ends the live drawing.
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(9300, Ok);
        // The lines are fed without a batch, so the message comes up from within analyseDataLine
        // and has to be queued before the loop.
        for (const QString& line : asRunPrintout(1))
            live.analyseDataLine(line);
        EXPECT_EQ(boxes.shown().at(0).caption, LoadStr(9301));
    }
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(form->displayMode(), TFormAnalysePrint::dmNone);
    live.analyseDataLine(planLine(1)); // reaches a window that no longer shows it
}

TEST_F(AnalysePrintTest, EmptyingTheLiveRecordingRemovesTheMarkedRange)
{
    DisplayDataList live;
    for (const QString& line : asRunPrintout(100))
        live.analyseDataLine(line);
    form->ShowPrintData();
    form->setDisplayData(&live, false);
    drag(10, 20);
    ASSERT_EQ(selection(), (QStringList{"10s", "20s", "10s"}));
    ASSERT_TRUE(form->MDateiDatenBereichSpeichern->isEnabled());

    // The capture starts again: the marked seconds are gone, and so is the range.
    live.clear();
    // The range points at entries of the list, which clear() has removed; both ends have to be
    // null so that nothing follows them later.
    EXPECT_EQ(form->drawing().getXScaleSelection()->getDisplayDataStart(), nullptr);
    EXPECT_EQ(form->drawing().getXScaleSelection()->getDisplayDataEnd(), nullptr);
    EXPECT_FALSE(form->MDateiDatenBereichSpeichern->isEnabled());
    EXPECT_EQ(selection(), QStringList());
    // live ends with this function while the window lasts until TearDown, so the window is
    // detached from it first.
    form->setDisplayData(nullptr, false);
}

TEST_F(AnalysePrintTest, ShowingMarksTheWindowOpenAndCtrlCCopiesTheTranscript)
{
    load(transcript(QStringLiteral("c.kvm"), 20));
    EXPECT_TRUE(EO::isOpen(EO::FDruckIstAuswerten));
    QGuiApplication::clipboard()->clear();
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), form->getDisplayDataList()->clipboardText());
    form->close();
    EXPECT_FALSE(EO::isOpen(EO::FDruckIstAuswerten));
}

// The picture reads at every zoom and numbering: seconds labels that would run into each
// other are left out, a long group name ends before the failure-flashing mark behind it.
TEST_F(AnalysePrintTest, NoTextOfThePictureRunsIntoAnotherAtAnyZoomOrNumbering)
{
    // 3000 seconds give the running numbers four digits from 1000 on, while plan seconds stay
    // below 90.
    QStringList lines = asRunPrintout(3000, 90);
    lines.replace(lines.indexOf(QStringLiteral(" 1: Kfz Nord")),
                  QStringLiteral(" 1: Kfz Nord Hauptstrasse stadteinwaerts"));
    // Three places behind the second name is just after the fourth, in front of the table header.
    // The marks stand in the columns of groups 1 and 3, and group 1 has the long name.
    lines.insert(lines.indexOf(QStringLiteral(" 2: Kfz Sued")) + 3, QStringLiteral(" St.Bli x     x  "));
    const QString path = file(QStringLiteral("lang.kvm"));
    writeTranscript(path, lines);
    load(path);
    const struct {
        const char* name;
        int zoom;
        bool continuous;
        int scrolledTo; // the first second shown
    } rows[] = {
        {"20 %, seconds as in the plan", 20, false, 0},
        {"20 %, seconds counted on, four digits", 20, true, 2300},
        {"40 %, seconds counted on, four digits", 40, true, 2600},
        {"50 %, seconds counted on, four digits", 50, true, 2600},
        {"100 %, seconds as in the plan", 100, false, 0},
        {"100 %, seconds counted on, four digits", 100, true, 2850},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        (row.continuous ? form->MSekundenanzeigeFortlaufend : form->MSekundenanzeigeWieSignalzeitenplan)->trigger();
        // Zoom comes before the offset, because it decides how many seconds fit and so how far the
        // bar can go.
        form->ZoomScale(row.zoom, false);
        form->ScrollBarOffset->setValue(row.scrolledTo);
        // A scroll bar clamps a value beyond its maximum; these checks make sure the row really
        // shows the part it names.
        ASSERT_EQ(form->statusText(0), QStringLiteral("%1%").arg(row.zoom));
        ASSERT_EQ(form->drawing().getStartOffsetTick(), uint32_t(row.scrolledTo));
        EXPECT_EQ(drawingFaults(form->drawing()).join(u'\n').toStdString(), "");
        if (row.zoom == 20 && !row.continuous)
            saveScreenshot(form.get(), QStringLiteral("FormAnalysePrint20"));
        if (row.zoom == 50)
            saveScreenshot(form.get(), QStringLiteral("FormAnalysePrint50Fortlaufend"));
    }
}

TEST_F(AnalysePrintTest, Screenshot)
{
    load(transcript(QStringLiteral("Mitschrieb1.kvm"), 150));
    // A range is marked so that the picture contains the band and its fields.
    drag(12, 40);
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("FormAnalysePrint")).isEmpty());
}

} // namespace
