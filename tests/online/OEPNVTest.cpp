// The public-transport receiver dialog end to end: the main window's pump hands it the
// controller port while it is shown, a receiver on a real pseudo-terminal answers its
// command lines, the ".kvo" file is written and read back byte for byte, the frequency
// list file follows the list, the cell editor checks what is typed, and the printout.

#include "support/FileSizeLimit.h"
#include "support/OEPNVPeer.h"
#include "support/PdfTools.h"
#include "support/PseudoTerminal.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempHome.h"

#include "app/Haupt.h"
#include "common/AppGlobals.h"
#include "common/FileNames.h"
#include "common/MessageHook.h"
#include "common/Settings.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "link/RS232Port.h"
#include "model/DatabaseBase.h"
#include "model/OEPNVFrequenzDatei.h"
#include "online/OEPNV.h"
#include "online/OEPNVData.h"
#include "online/OEPNVDrucken.h"
#include "online/OEPNVFrequenzen.h"
#include "printing/Printer.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <cerrno>
#include <cstring>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QValidator>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>

namespace EO = EditorOpeners;
using namespace MsgBoxAnswer;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;

namespace {

// Plays the receiver at the far end of a pseudo-terminal and compares command lines, files, grid
// and printout with values worked out here. The fixture builds the main window, registers the
// dialog and points the controller port at the terminal before anything is shown, since showing
// the dialog opens the port. An operation started by a click moves on only through bisZumEnde,
// which reads a command, has antwortAuf choose the answer, passes it through the main window's
// pump and then ticks the transfer timer. The byte helpers build the ".kvo" format without the
// program's own writer, so that a mistake there cannot confirm itself. Message boxes and file
// dialogs have to be scripted before the step that opens them.
QByteArray inhalt(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Replaces the whole file; it is flushed and closed when f goes out of scope, so the dialog can
// read it right after the call. The assert needs a void function and leaves only this one.
void schreibe(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The ".kvo" encoding written out by hand: 32-bit little-endian integers, texts as their
// UTF-16 code unit count and the code units.
QByteArray le32(int v)
{
    QByteArray b(4, '\0');
    // The lowest byte comes first: 300 is 0x12C and becomes 2C 01 00 00. The cast to unsigned
    // keeps the shift well defined for negative values, so -1 becomes four FF bytes.
    for (int i = 0; i < 4; ++i)
        b[i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
    return b;
}
// "vtr" takes 4 + 3 * 2 = 10 bytes, an empty text only the four bytes of its zero count.
QByteArray text(const QString& s)
{
    QByteArray b = le32(int(s.size()));
    for (QChar c : s) {
        b += char(c.unicode() & 0xFF);
        b += char(c.unicode() >> 8);
    }
    return b;
}
// The fields stand in the order version, site, mode, frequency, filter, row count, column count,
// cells row by row. The column count is taken from the first row and nothing is checked, so the
// tests can also build files that must be refused.
QByteArray kvo(int version, const QString& standort, const QString& modus, const QString& frequenz,
               const QString& filter, const std::vector<QStringList>& zeilen)
{
    QByteArray b = le32(version) + text(standort) + text(modus) + text(frequenz) + text(filter);
    b += le32(int(zeilen.size())) + le32(zeilen.empty() ? 0 : int(zeilen[0].size()));
    for (const QStringList& z : zeilen)
        for (const QString& c : z)
            b += text(c);
    return b;
}
// One channel without a reporting point: registration point, time-out, deregistration point,
// overrun time. Points are padded to five digits, times to three. The same row serves as file
// content and as the expected text of grid columns 1 to 4.
const QStringList kNullZeile{QStringLiteral("00000"), QStringLiteral("000"), QStringLiteral("00000"), QStringLiteral("000")};

// Holds both ends of the line for one test: the dialog under test and the peer that answers it. A
// test either fills script for fixed answers or sets empfaenger for a receiver with a memory, then
// starts an operation and runs it with bisZumEnde.
class OEPNVTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Texts::replace({});
        TSettings::saveAndDeleteInstance();
        // Both directories are set before the dialog exists, as its frequency file lies under
        // Default_Daten and its file dialogs must open in DirDatenOEPNV. This keeps every test
        // inside a temporary home.
        Default_Daten = kvtest::tempHome();
        DirDatenOEPNV = kvtest::tempHome();
        main = std::make_unique<TFormHaupt>(nullptr, QStringList{QStringLiteral("Korvalinde100")});
        registerFormOEPNV();
        ASSERT_TRUE(pty.ok());
        // Set while the dialog is still hidden, because showing it opens the port under this name.
        ComSteu = pty.devicePath();
        dlg = dynamic_cast<TFormOEPNV*>(EO::window(EO::MOEPNV));
        ASSERT_NE(dlg, nullptr);
    }
    void TearDown() override
    {
        // The dialog is hidden while the main window still lives, since hiding hands the port back
        // to the controller link that the main window owns.
        dlg->hide();
        unregisterFormOEPNV();
        // Carries out deletions queued with deleteLater now, as no event loop runs between here
        // and the end of the main window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
        TSettings::saveAndDeleteInstance();
    }

    QString frq() const { return dlg->frequenzFileName; }
    TRS232Port& port() { return main->LinkPorts.controller(); }

    // The receiver answers; the main window's pump reads all of it.
    void antworten(const QStringList& lines)
    {
        // The number of bytes that must be waiting before the pump runs: what is there already
        // plus each line and its two line-end characters, so "OK" adds 4. The lines hold one-byte
        // characters only, otherwise their length would not be their byte count.
        int n = port().InputCount();
        for (const QString& l : lines)
            n += int(l.size()) + 2;
        peer.sendLines(lines);
        QElapsedTimer clock;
        clock.start();
        // The answer crosses a real terminal and arrives in pieces. Waiting for all of it lets a
        // single run of the pump see whole lines; after two seconds the test goes on with what has
        // come, and its own checks then fail.
        while (port().InputCount() < n && clock.elapsed() < 2000)
            QThread::msleep(2);
        main->IOTimer();
        kvtest::afterThePump();
    }
    // Runs the operation to its end, the receiver answering each command from its script;
    // returns the command lines in the order they came.
    QString bisZumEnde()
    {
        QStringList lines;
        // The timer stays enabled as long as an operation is under way, so its end ends the loop;
        // 200 ticks are the limit for one that never finishes. Without a running operation the
        // loop is not entered and the result is empty, which the tests use to show that nothing
        // was sent.
        for (int tick = 0; tick < 200 && dlg->befehle().timerEnabled(); ++tick) {
            // Waits for a command only while an answer is outstanding; otherwise it just looks,
            // and the tick below brings the next command or the end.
            const QString c = peer.nextCommand(dlg->befehle().EmpfangResult() == TOEPNVBefehle::erRunning ? 500 : 0);
            if (!c.isEmpty()) {
                lines << c;
                antworten(antwortAuf(c));
            }
            // The tick comes after the answer, so that it finds the answer already taken in. When
            // no answer comes, these same ticks carry the operation to its time-out.
            dlg->TimerTransferTimer();
        }
        // The commands are separated by bars, so a complete send of 13 commands contains 12 of
        // them.
        return lines.join(QLatin1Char('|'));
    }
    // A receiver set in empfaenger goes before the script. A command missing from the script is
    // answered with "OK"; one entered with an empty list gets no line at all, which is how a
    // silent receiver is played.
    QStringList antwortAuf(const QString& c)
    {
        if (empfaenger)
            return empfaenger(c);
        const auto it = script.find(c);
        return it == script.end() ? QStringList{QStringLiteral("OK")} : it->second;
    }

    // The file dialog of the button, named and titled as it is, picks the file.
    void dateiDialog(const char* name, const char* titel, const QString& path, const std::function<void()>& schritt)
    {
        ScriptedDialogs dialoge;
        dialoge.expect(QLatin1String(name), [titel, path](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(titel));
            // Canonical paths are compared, so a temporary directory reached through a symbolic
            // link still counts as the same one.
            EXPECT_EQ(QDir(static_cast<QFileDialog&>(d).directory()).canonicalPath(), QDir(DirDatenOEPNV).canonicalPath());
            static_cast<QFileDialog&>(d).selectFile(path);
            d.accept();
        });
        // Runs while the scripted answer is in force; the file dialog opens and closes within this
        // call.
        schritt();
        EXPECT_EQ(dialoge.pending(), 0);
    }
    void laden(const QString& path)
    {
        dateiDialog("OpenDialog", "Konfiguration ÖPNV-Empfänger laden", path, [this] { dlg->SpeedButtonLadenClick(); });
    }
    void speichern(const QString& path)
    {
        dateiDialog("SaveDialog", "Konfiguration ÖPNV-Empfänger speichern", path, [this] { dlg->SpeedButtonSaveClick(); });
    }

    // What the dialog shows, for telling whether a failed load changed anything.
    QString ansicht() const
    {
        QStringList a{dlg->EditStandort->text(), dlg->CBBetriebsart->currentText(),
                      dlg->CBEmpfangsfrequenz->currentText(), dlg->CBTelegrammfilter->currentText(),
                      QString::number(dlg->GridMeldepunkte->rowCount()), dlg->windowTitle()};
        // Row 0 and column 0 are included, so a changed heading or channel title shows up as well
        // as a changed value.
        for (int r = 0; r < dlg->GridMeldepunkte->rowCount(); ++r)
            for (int c = 0; c < dlg->GridMeldepunkte->columnCount(); ++c)
                a << dlg->cell(c, r);
        return a.join(QLatin1Char('|'));
    }
    // Loading the file through the button says it failed and leaves the dialog as it was.
    void ladenScheitert(const QString& path, const QString& vorher)
    {
        // The view in vorher has to be taken before the file is first touched; the comparison then
        // covers everything done since, not just this load.
        ScriptedMessageBoxes boxes;
        boxes.expect(11011, Ok);
        laden(path);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(ansicht(), vorher);
    }
    // Row r holds channel r - 1, and column 0 with the channel's title is left out.
    QString zeile(int r) const
    {
        QStringList z;
        for (int c = 1; c <= 4; ++c)
            z << dlg->cell(c, r);
        return z.join(QLatin1Char(' '));
    }
    void taste(QWidget* w, int key, const QString& t = {})
    {
        // Only the press is sent, directly to the widget, so the focus plays no part. Posted
        // events are worked off afterwards, so that whatever the key has queued is done before the
        // test looks.
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, t);
        QCoreApplication::sendEvent(w, &e);
        QCoreApplication::sendPostedEvents();
    }

    std::unique_ptr<TFormHaupt> main;
    kvtest::PseudoTerminal pty;
    // Built on pty and therefore declared after it: members are constructed in the order of
    // declaration and destroyed in reverse.
    kvtest::OEPNVPeer peer{pty};
    // Fetched from the window registry in SetUp and never deleted here; it is gone once the form
    // is unregistered.
    TFormOEPNV* dlg = nullptr;
    // The key is the exact command line without its CR, the value the lines sent back.
    std::map<QString, QStringList> script;
    // A receiver that answers from what it holds instead of the script, when set.
    std::function<QStringList(const QString&)> empfaenger;
};

TEST_F(OEPNVTest, WhileShownTheReceiverAloneUsesThePortAtItsLineSettings)
{
    EXPECT_EQ(dlg->frequenzFileName, Default_Daten + QStringLiteral("/oepnv.frq"));
    dlg->show();
    ASSERT_TRUE(port().active());
    EXPECT_EQ(port().parity(), TRS232Port::None);
    const termios t = pty.lineSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
    EXPECT_EQ(t.c_cflag & CSTOPB, 0u) << "one stop bit";
    EXPECT_TRUE(EO::isOpen(EO::MOEPNV));

    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Konfiguration ÖPNV-Modul"));
    EXPECT_EQ(dlg->CBBetriebsart->currentText(), QStringLiteral("VTR-Modus"));
    EXPECT_EQ(dlg->CBTelegrammfilter->currentText(), QStringLiteral("R09.16"));
    // The title row and one row for each of the channels 0 to 4.
    ASSERT_EQ(dlg->GridMeldepunkte->rowCount(), 6);
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(dlg->cell(0, r), QStringLiteral("Bus %1").arg(r - 1));
        EXPECT_EQ(zeile(r), kNullZeile.join(QLatin1Char(' ')));
    }
    EXPECT_EQ(dlg->cell(2, 0), QStringLiteral("Timeout"));

    antworten({QStringLiteral("Command mode enabled")});
    EXPECT_EQ(dlg->MemoRueckmeldungen->toPlainText(), QStringLiteral("Programmiermodus aktiv\n"))
        << "the pump feeds the receiver, not the controller link";
    kvtest::saveScreenshot(dlg, QStringLiteral("FormOEPNV"));

    // A read is under way when the dialog goes: it ends at once, and no receiver command
    // follows on the controller's line.
    dlg->BtnMeldepunkteAbfragenClick();
    // Pressed while the channel query is still running, so the mode query has to wait in the send
    // stack. This gives the hide below something queued to throw away.
    dlg->BtnModeClick();
    EXPECT_EQ(peer.nextCommand(), QStringLiteral("showbus"));
    dlg->hide();
    EXPECT_FALSE(dlg->befehle().timerEnabled());
    EXPECT_TRUE(dlg->befehle().SendeStack().empty());
    EXPECT_EQ(port().parity(), TRS232Port::Even) << "the controller's settings again";
    EXPECT_FALSE(EO::isOpen(EO::MOEPNV));
    // An answer that arrives late and several more ticks would be enough to send the queued
    // command if it had survived the hiding.
    antworten({QStringLiteral("OK")});
    for (int i = 0; i < 8; ++i)
        dlg->TimerTransferTimer();
    EXPECT_TRUE(peer.silent()) << "the queued mode query never goes out";
}

TEST_F(OEPNVTest, ReadingTheConfigurationAsksOneThingAfterAnotherAndFillsTheDialog)
{
    // The list starts with another frequency than the receiver will report, so the reported one
    // has to be added to it.
    schreibe(frq(), "140.0000\r\n");
    dlg->show();
    script[QStringLiteral("rblmode?")] = {QStringLiteral("RBL mode is 1"), QStringLiteral("OK")};
    script[QStringLiteral("frq?")] = {QStringLiteral("Current frequency is 170125000 Hz"), QStringLiteral("OK")};
    script[QStringLiteral("rbltel?")] = {QStringLiteral("rbltel: 0912"), QStringLiteral("OK")};
    // An "Anm" line carries columns 1 and 2, an "Abm" line columns 3 and 4. The list mixes good
    // lines with a missing "DTime", a channel out of range, values out of range, and channel 8,
    // which has an "Abm" line only and adds no row.
    script[QStringLiteral("showbus")] = {
        QStringLiteral("Bus 0 Anm: 1234   TOut:  0"), QStringLiteral("Bus 0 Abm: 77   DTime: 15"),
        QStringLiteral("Bus 6 Anm: 12   TOut: 30"),  QStringLiteral("Bus 6 Abm: 13"),
        QStringLiteral("Bus 100 Anm: 1   TOut: 6"),  QStringLiteral("Bus 8 Abm: 5   DTime: 1"),
        QStringLiteral("Bus 2 Anm: 65536   TOut:  30"), QStringLiteral("Bus 2 Abm: 5   DTime: 1000"),
        QStringLiteral("OK")};
    dlg->SpeedButtonEmpfangenClick();
    // Each command counts 100 steps: four queries make 400, the thirteen lines of a full send
    // 1300.
    EXPECT_EQ(dlg->befehle().progressMax(), 400);
    const QString lines = bisZumEnde();
    EXPECT_EQ(lines, QStringLiteral("rblmode?|frq?|rbltel?|showbus"));
    EXPECT_EQ(peer.wire(), QByteArray("rblmode?\rfrq?\rrbltel?\rshowbus\r"));

    EXPECT_EQ(dlg->CBBetriebsart->currentText(), QStringLiteral("KSL-Modus"));
    // The receiver reports hertz and the list shows megahertz with four decimals: 170125000
    // becomes 170.1250.
    EXPECT_EQ(dlg->CBEmpfangsfrequenz->currentText(), QStringLiteral("170.1250"));
    EXPECT_EQ(dlg->CBEmpfangsfrequenz->count(), 2);
    EXPECT_EQ(dlg->CBTelegrammfilter->currentText(), QStringLiteral("R09.12"));
    // A time-out of 0 is shown in its padded zero form, other values without padding.
    EXPECT_EQ(zeile(1), QStringLiteral("1234 000 77 15"));
    ASSERT_EQ(dlg->GridMeldepunkte->rowCount(), 8) << "channel 6 grows the grid, channel 100 is ignored";
    EXPECT_EQ(dlg->cell(0, 7), QStringLiteral("Bus 6"));
    EXPECT_EQ(zeile(7), QStringLiteral("12 30 13 000")) << "a new row starts from the zero forms";
    // One bad value drops its whole line: with the point 65536 the valid time-out 30 is not taken
    // either, and with the overrun time 1000 the valid point 5 is not.
    EXPECT_EQ(zeile(3), kNullZeile.join(QLatin1Char(' '))) << "values no cell editor admits are not taken";
    EXPECT_TRUE(dlg->MemoRueckmeldungen->toPlainText().contains(QStringLiteral("Bus 6 Anm: 12   TOut: 30\n")));

    // The list is written back when the dialog is hidden, so the file may only be read after this.
    dlg->hide();
    EXPECT_EQ(inhalt(frq()), QByteArray("140.0000\r\n170.1250\r\n")) << "the reported frequency joins the file";
}

TEST_F(OEPNVTest, WritingTheConfigurationSendsItsThirteenLinesUntilAnError)
{
    schreibe(frq(), "170.1250\r\n");
    dlg->show();
    dlg->CBBetriebsart->setCurrentIndex(1);
    dlg->CBTelegrammfilter->setCurrentIndex(dlg->CBTelegrammfilter->findText(QStringLiteral("Alle Telegramme")));
    // The arguments are column, then row. Row 1 is channel 0, so "12" and "7" must come out as
    // busan=0,12,7, and column 3 of row 5 as the point in busab=4.
    dlg->setCell(1, 1, QStringLiteral("12"));
    dlg->setCell(2, 1, QStringLiteral("7"));
    dlg->setCell(3, 5, QStringLiteral("65535"));
    // Makes the grid longer than the receiver's five channels without putting a value into the new
    // rows; they must neither be sent nor cause a question.
    dlg->GridMeldepunkte->setRowCount(9);
    dlg->SpeedButtonSendenClick();
    EXPECT_EQ(dlg->befehle().progressMax(), 1300);
    // Three settings and two lines for each of five channels make 3 + 5 * 2 = 13 commands. The
    // cells go out as they stand, so 12 is not padded while an untouched cell sends its zeros.
    EXPECT_EQ(bisZumEnde(), QStringLiteral("rblmode=1|frq=170125000|rbltel=0000|busan=0,12,7|busab=0,00000,000|"
                                           "busan=1,00000,000|busab=1,00000,000|busan=2,00000,000|"
                                           "busab=2,00000,000|busan=3,00000,000|busab=3,00000,000|"
                                           "busan=4,00000,000|busab=4,65535,000"))
        << "channels 0 to 4 only, the cells as shown";

    const struct {
        const char* name;
        QString fehler;
        int meldung;
    } faelle[] = {
        {"frequency refused", QStringLiteral("Error: Frequency is not inside the allowed range"), 11035},
        {"other error", QStringLiteral("Error: unknown command"), 11009},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The refusal comes on the second command. The eleven after it must stay away, and the
        // wording of the error decides which message the user gets.
        script[QStringLiteral("frq=170125000")] = {f.fehler};
        ScriptedMessageBoxes boxes;
        boxes.expect(f.meldung, Ok);
        dlg->SpeedButtonSendenClick();
        EXPECT_EQ(bisZumEnde(), QStringLiteral("rblmode=1|frq=170125000"));
        EXPECT_EQ(boxes.pending(), 0);
    }

    script.clear();
    // An empty answer list means silence, not an empty line.
    script[QStringLiteral("rblmode=1")] = {};
    ScriptedMessageBoxes boxes;
    boxes.expect(11007, Ok);
    dlg->CBBetriebsartSenden();
    EXPECT_EQ(bisZumEnde(), QStringLiteral("rblmode=1"));
    EXPECT_EQ(boxes.pending(), 0) << "a silent receiver ends the operation with the time-out";
}

// The receiver refuses a command of "send all": the operation ends there, with its message,
// and a row sent at once after it, before the transfer timer's next tick, sends that row
// alone, none of the refused operation's commands before it.
TEST_F(OEPNVTest, AnErrorEndsTheSendAllAtOnceSoARowSentRightAfterGoesAlone)
{
    schreibe(frq(), "170.1250\r\n");
    dlg->show();
    dlg->CBBetriebsart->setCurrentIndex(1);
    dlg->CBTelegrammfilter->setCurrentIndex(dlg->CBTelegrammfilter->findText(QStringLiteral("Alle Telegramme")));
    dlg->setCell(1, 3, QStringLiteral("12"));
    dlg->setCell(2, 3, QStringLiteral("7"));
    ScriptedMessageBoxes boxes;
    boxes.expect(11009, Ok);
    dlg->SpeedButtonSendenClick();
    // Goes step by step instead of through bisZumEnde, which would go on ticking after the
    // refusal; the test needs the moment between the error and the next tick.
    EXPECT_EQ(peer.nextCommand(500), QStringLiteral("rblmode=1"));
    antworten({QStringLiteral("OK")});
    dlg->TimerTransferTimer();
    EXPECT_EQ(peer.nextCommand(500), QStringLiteral("frq=170125000"));
    antworten({QStringLiteral("Error: busy")});
    EXPECT_EQ(boxes.pending(), 0) << "the refusal is told when it comes";
    // Row 3 is channel 2; sent before the next tick.
    dlg->GridMeldepunkte->setCurrentCell(3, 1);
    dlg->PMMeldepunktSendenClick();
    script.clear();
    // Commands left over from the refused operation, such as rbltel or busan=0, would appear here
    // in front of the row's own two.
    EXPECT_EQ(bisZumEnde(), QStringLiteral("busan=2,12,7|busab=2,00000,000"));
}

// Channels the receiver listed beyond its five are read, saved and printed; before the
// configuration is sent the dialog says which of them the receiver will not get, from the
// first of them on, and the question starts on "Nein".
TEST_F(OEPNVTest, ChannelsBeyondTheReceiversFiveAreToldBeforeSending)
{
    schreibe(frq(), "170.1250\r\n");
    dlg->show();
    // The second pass runs on the grid the first has left. The new listing names channel 6 alone,
    // so channel 5 must lose its point again.
    for (const int kanal : {5, 6}) {
        SCOPED_TRACE(kanal);
        const QString bus = QStringLiteral("Bus %1").arg(kanal);
        script[QStringLiteral("showbus")] = {bus + QStringLiteral(" Anm: 12   TOut: 30"), bus + QStringLiteral(" Abm: 13"),
                                             QStringLiteral("OK")};
        dlg->BtnMeldepunkteAbfragenClick();
        EXPECT_EQ(bisZumEnde(), QStringLiteral("showbus"));
        // Row kanal + 1 is the channel's own, and with the title row that makes kanal + 2 rows: 7
        // for channel 5, 8 for channel 6.
        ASSERT_EQ(dlg->GridMeldepunkte->rowCount(), kanal + 2);
        if (kanal == 6) {
            EXPECT_EQ(zeile(6), kNullZeile.join(QLatin1Char(' '))) << "channel 5 only fills the way";
        }

        // One channel left out is named in the singular.
        const QString frage = StringTools::substResourceString(11042, QStringLiteral("{1}"), QString::number(kanal));
        {
            ScriptedMessageBoxes boxes;
            boxes.expectText(frage, Nein);
            dlg->SpeedButtonSendenClick();
            EXPECT_EQ(boxes.pending(), 0);
            EXPECT_TRUE(bisZumEnde().isEmpty()) << "nothing is sent after No";
        }
        // Return takes the button the question starts on: "Nein", and nothing goes out.
        {
            QString gefragt;
            QString start;
            int antwort = 0;
            // Takes the place of the usual box display, to press a real key and note which button
            // had the focus. The function refers to the local variables above, so the former
            // presenter is put back before this block ends.
            const auto vorher = TMsgBox::setPresenter([&](TMsgBox& box) {
                gefragt = box.messageText();
                antwort = kvtest::answerByKey(box, Qt::Key_Return, &start);
                return antwort;
            });
            dlg->SpeedButtonSendenClick();
            TMsgBox::setPresenter(vorher);
            // The box shows its text with plain line feeds, so the carriage returns of the text
            // table are removed before comparing.
            EXPECT_EQ(gefragt, QString(frage).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            EXPECT_EQ(start, LoadStr(10803)) << "it starts on Nein";
            EXPECT_EQ(antwort, Nein);
            EXPECT_TRUE(bisZumEnde().isEmpty());
        }
        {
            ScriptedMessageBoxes boxes;
            boxes.expectText(frage, Ja);
            dlg->SpeedButtonSendenClick();
            EXPECT_EQ(boxes.pending(), 0);
            const QString gesendet = bisZumEnde();
            EXPECT_TRUE(gesendet.endsWith(QStringLiteral("busab=4,00000,000"))) << qPrintable(gesendet);
            // The channel number stands between "=" and "," in both channel commands, so "=5,"
            // finds a command for channel 5 but not a value 5 elsewhere.
            EXPECT_FALSE(gesendet.contains(QStringLiteral("=%1,").arg(kanal))) << qPrintable(gesendet);
        }
        // "Meldepunkt senden" on the channel's row says why nothing goes.
        {
            ScriptedMessageBoxes boxes;
            boxes.expectText(StringTools::substResourceString(11039, QStringLiteral("{1}"), QString::number(kanal)), Ok);
            dlg->GridMeldepunkte->setCurrentCell(kanal + 1, 1);
            dlg->PMMeldepunktSendenClick();
            EXPECT_EQ(boxes.pending(), 0);
            EXPECT_TRUE(bisZumEnde().isEmpty());
        }
        // Rows beyond channel 4 in their zero forms hold nothing to lose: no question.
        dlg->setCell(1, kanal + 1, kNullZeile[0]);
        dlg->setCell(2, kanal + 1, kNullZeile[1]);
        dlg->setCell(3, kanal + 1, kNullZeile[2]);
        dlg->SpeedButtonSendenClick();
        EXPECT_EQ(bisZumEnde().count(u'|'), 12);
    }
}

// A receiver that holds what it is sent: channels 0 to 4 take reporting points, "busdel"
// clears them all, and "showbus" lists each channel that holds one.
struct HaltenderEmpfaenger {
    // Per channel: registration point, time-out, deregistration point, overrun time.
    std::map<int, std::array<int, 4>> kanaele;

    // Answers one command line and changes the stored channels accordingly. Commands it does not
    // store, the mode and frequency queries among them, get a bare "OK" without a value.
    QStringList antwort(const QString& c)
    {
        if (c == QStringLiteral("busdel")) {
            kanaele.clear();
            return {QStringLiteral("OK")};
        }
        if (c.startsWith(QStringLiteral("busan=")) || c.startsWith(QStringLiteral("busab="))) {
            // Cuts off the six characters of the command name. From "busan=2,12,7" remain 2, 12
            // and 7: channel 2, point 12, time-out 7.
            const QStringList teile = c.mid(6).split(u',');
            const int k = teile.value(0).toInt();
            if (teile.size() != 3 || k > 4)
                return {QStringLiteral("Error: invalid channel")};
            // Registration fills places 0 and 1 of the channel, deregistration places 2 and 3;
            // either command leaves the other half as it was.
            const int i = c.startsWith(QStringLiteral("busan=")) ? 0 : 2;
            // Access by index creates a missing channel with four zeros, so the first of the two
            // commands already finds a complete entry.
            std::array<int, 4>& z = kanaele[k];
            z[size_t(i)] = teile[1].toInt();
            z[size_t(i + 1)] = teile[2].toInt();
            // A channel without either point is not held, whatever its times are. So sending the
            // zero forms to an empty channel leaves no entry behind and "showbus" does not list
            // it.
            if (z[0] == 0 && z[2] == 0)
                kanaele.erase(k);
            return {QStringLiteral("OK")};
        }
        if (c == QStringLiteral("showbus")) {
            QStringList zeilen;
            // The map is sorted by channel, so the channels are listed in ascending order.
            for (const auto& [k, z] : kanaele) {
                zeilen << QStringLiteral("Bus %1 Anm: %2   TOut:  %3").arg(k).arg(z[0]).arg(z[1]);
                zeilen << QStringLiteral("Bus %1 Abm: %2   DTime: %3").arg(k).arg(z[2]).arg(z[3]);
            }
            return zeilen << QStringLiteral("OK");
        }
        return {QStringLiteral("OK")};
    }
};

// What a read-back shows is what the receiver holds: after its points were deleted and the
// configuration sent, the rows of channels 5 and 6 it never took are gone, a channel it lost
// is empty, and the printout lists what the grid shows; rows the receiver does not get are
// marked in the grid and the printout.
TEST_F(OEPNVTest, AReadBackShowsOnlyWhatTheReceiverHolds)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no PDF tools";
    schreibe(frq(), "170.1250\r\n");
    dlg->show();
    HaltenderEmpfaenger empf;
    // Another tool filled channels 0 to 6.
    for (int k = 0; k <= 6; ++k)
        empf.kanaele[k] = {100 + k, 30, 200 + k, 15};
    // Holds a reference to empf, so changes the test makes to it directly show in the next answer.
    empfaenger = [&empf](const QString& c) { return empf.antwort(c); };
    // Prints what the dialog holds at the moment to a PDF of that name and returns its text. Page
    // size and orientation are set before beginDoc, and endDoc comes before the file is read,
    // because the PDF is complete only then.
    const auto drucke = [this](const QString& name) {
        const QString pdf = kvtest::tempHome() + QStringLiteral("/") + name + QStringLiteral(".pdf");
        QPdfWriter writer(pdf);
        writer.setResolution(kPrintResolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        TPaintPrinter printer(writer);
        EXPECT_TRUE(printer.beginDoc());
        OEPNVDrucken druck(dlg, 1);
        druck.Drucken(printer);
        EXPECT_TRUE(printer.endDoc());
        kvtest::pdfPageToScreenshot(pdf, 1, name, 60);
        return kvtest::pdfText(pdf);
    };

    dlg->SpeedButtonEmpfangenClick();
    EXPECT_EQ(bisZumEnde(), QStringLiteral("rblmode?|frq?|rbltel?|showbus"));
    ASSERT_EQ(dlg->GridMeldepunkte->rowCount(), 8);
    EXPECT_EQ(zeile(7), QStringLiteral("106 30 206 15"));
    for (int r = 1; r <= 7; ++r) {
        const QTableWidgetItem* titel = dlg->GridMeldepunkte->item(r, 0);
        // Channels 0 to 4 stand in rows 1 to 5; only the rows after them are grey and explain
        // themselves in a tool tip.
        EXPECT_EQ(titel->foreground().color() == QColor(Qt::gray), r > 5) << r;
        EXPECT_EQ(titel->toolTip().isEmpty(), r <= 5) << r;
    }
    kvtest::saveScreenshot(dlg, QStringLiteral("FormOEPNVUngesendeteKanaele"));
    QString t = drucke(QStringLiteral("OEPNVDruckenUngesendet"));
    EXPECT_TRUE(t.contains(QStringLiteral("Bus 5 *"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Bus 6 *")));
    EXPECT_FALSE(t.contains(QStringLiteral("Bus 4 *")));
    // The explanatory note belongs to the asterisk and is printed only when there is a marked row;
    // the second printout below has neither.
    EXPECT_TRUE(t.contains(LoadStr(11041)));

    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11005, Ja);
        dlg->BtnMeldepunkteLoeschenClick();
        EXPECT_EQ(bisZumEnde(), QStringLiteral("busdel"));
        // Deleting in the receiver leaves the grid filled, so sending still has to ask about
        // channels 5 and 6. Several channels are named as a list in text 11038, a single one in
        // text 11042.
        boxes.expectText(StringTools::substResourceString(11038, QStringLiteral("{1}"), QStringLiteral("5, 6")), Ja);
        dlg->SpeedButtonSendenClick();
        EXPECT_EQ(bisZumEnde().count(u'|'), 12);
        EXPECT_EQ(boxes.pending(), 0);
    }
    // The receiver loses channel 3 before it is read back.
    empf.kanaele.erase(3);
    {
        ScriptedMessageBoxes boxes;
        // The dialog holds unsaved changes by now, so reading first offers to save them; "Nein"
        // goes on with the read and does not cancel it.
        boxes.expect(11033, Nein);
        dlg->SpeedButtonEmpfangenClick();
        EXPECT_EQ(bisZumEnde(), QStringLiteral("rblmode?|frq?|rbltel?|showbus"));
        EXPECT_EQ(boxes.pending(), 0);
    }
    ASSERT_EQ(dlg->GridMeldepunkte->rowCount(), 6) << "channels 0 to 4, as the receiver lists them";
    for (int k = 0; k <= 4; ++k) {
        // Channel 3 was erased above and must show zeros; channel 2, for example, reads "102 30
        // 202 15".
        EXPECT_EQ(zeile(k + 1), k == 3 ? kNullZeile.join(QLatin1Char(' ')) : QStringLiteral("%1 30 %2 15").arg(100 + k).arg(200 + k))
            << k;
    }
    t = drucke(QStringLiteral("OEPNVDruckenZurueckgelesen"));
    EXPECT_TRUE(t.contains(QStringLiteral("Bus 4")));
    EXPECT_FALSE(t.contains(QStringLiteral("Bus 5"))) << qPrintable(t);
    // 206 was the deregistration point of channel 6, so its values have to be gone from the page
    // as well as its title.
    EXPECT_FALSE(t.contains(QStringLiteral("206")));
    EXPECT_FALSE(t.contains(LoadStr(11041)));

    // A read the receiver does not answer leaves the grid as it was.
    empfaenger = [](const QString&) { return QStringList{}; };
    ScriptedMessageBoxes boxes;
    boxes.expect(11007, Ok);
    dlg->BtnMeldepunkteAbfragenClick();
    bisZumEnde();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(zeile(1), QStringLiteral("100 30 200 15"));
}

TEST_F(OEPNVTest, TheCellEditorTakesWhatIsTypedWithinEachColumnsRange)
{
    dlg->show();
    QTableWidget* grid = dlg->GridMeldepunkte;
    // In the refused cases zelle is not an expected value but the one put back into the cell
    // afterwards. editorDanach is what the editor offers after the refusal.
    const struct {
        const char* name;
        int col, row;
        QString getippt;
        int meldung;
        QString editorDanach;
        QString zelle;
    } faelle[] = {
        {"time-out 7 as typed", 2, 1, QStringLiteral("7"), 0, {}, QStringLiteral("7")},
        {"time-out 3 refused", 2, 1, QStringLiteral("3"), 11030, QStringLiteral("000"), QStringLiteral("000")},
        {"time-out 0 padded", 2, 2, QStringLiteral("0"), 0, {}, QStringLiteral("000")},
        {"point 12 stays 12", 1, 1, QStringLiteral("12"), 0, {}, QStringLiteral("12")},
        {"point above 65535", 3, 1, QStringLiteral("65536"), 11028, QStringLiteral("00000"), QStringLiteral("00000")},
        {"overrun above 999 cannot be typed", 4, 1, QStringLiteral("1000"), 0, {}, QStringLiteral("100")},
        {"empty", 4, 3, QString(), 11034, QStringLiteral("0"), QStringLiteral("000")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        grid->setCurrentCell(f.row, f.col);
        // The editor opens on a typed digit, so the empty case types one and then clears the field
        // before pressing Return.
        if (f.getippt.isEmpty()) {
            taste(grid, Qt::Key_5, QStringLiteral("5"));
            dlg->EditValue->clear();
        } else {
            for (int i = 0; i < f.getippt.size(); ++i) {
                const QString z = f.getippt.mid(i, 1);
                // The first digit goes to the grid and opens the editor, the others go into the
                // editor. With "1000" in the overrun column the fourth digit finds no room, which
                // leaves 100.
                taste(i == 0 ? static_cast<QWidget*>(grid) : dlg->EditValue, Qt::Key_0 + z.toInt(), z);
            }
        }
        ASSERT_TRUE(dlg->EditValue->isVisibleTo(dlg));
        ScriptedMessageBoxes boxes;
        if (f.meldung != 0)
            boxes.expect(f.meldung, Ok);
        taste(dlg->EditValue, Qt::Key_Return);
        EXPECT_EQ(boxes.pending(), 0);
        if (f.meldung != 0) {
            EXPECT_TRUE(dlg->EditValue->isVisibleTo(dlg)) << "the editor stays open";
            EXPECT_EQ(dlg->EditValue->text(), f.editorDanach);
            // Escape closes the editor without taking its value. The cell is then set by hand so
            // that the next case starts from a known state.
            taste(dlg->EditValue, Qt::Key_Escape);
            EXPECT_FALSE(dlg->EditValue->isVisibleTo(dlg));
            dlg->setCell(f.col, f.row, f.zelle);
            continue;
        }
        EXPECT_FALSE(dlg->EditValue->isVisibleTo(dlg));
        EXPECT_EQ(dlg->cell(f.col, f.row), f.zelle);
        // Return moves one column to the right and from the last column back to column 1.
        EXPECT_EQ(grid->currentColumn(), f.col == 4 ? 1 : f.col + 1) << "on to the next cell";
    }

    // Delete puts back the zero form of the column, five digits for a point and three for a time,
    // without opening the editor.
    grid->setCurrentCell(1, 1);
    taste(grid, Qt::Key_Delete);
    grid->setCurrentCell(1, 2);
    taste(grid, Qt::Key_Delete);
    EXPECT_EQ(dlg->cell(1, 1), QStringLiteral("00000"));
    EXPECT_EQ(dlg->cell(2, 1), QStringLiteral("000"));

    grid->setCurrentCell(5, 4);
    taste(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 5);
    EXPECT_EQ(grid->currentColumn(), 4) << "the last cell keeps the current cell";

    // Leaving the grid takes away its current cell, which the digit typed below depends on.
    dlg->GridMeldepunkteExit();
    const QString standort = dlg->EditStandort->text();
    taste(dlg->EditStandort, Qt::Key_Delete);
    taste(grid, Qt::Key_7, QStringLiteral("7"));
    EXPECT_FALSE(dlg->EditValue->isVisibleTo(dlg)) << "without a current cell digits open no editor";

    const struct {
        const char* name;
        int row, col;
        bool angeboten;
    } klicks[] = {{"title row", 0, 2, false}, {"title column", 3, 0, true}, {"a cell", 2, 3, true}};
    // The mouse press, the selection and the menu's popup step are called by hand in the order of
    // a right click. A row is offered from its title cell too, but the heading row holds no
    // channel and is not.
    for (const auto& k : klicks) {
        SCOPED_TRACE(k.name);
        const QRect r = grid->visualRect(grid->model()->index(k.row, k.col));
        dlg->GridMeldepunkteMouseDown(Qt::RightButton, r.center());
        grid->setCurrentCell(k.row, k.col);
        EXPECT_EQ(grid->currentRow(), k.row);
        dlg->PMMeldepunktePopup();
        EXPECT_EQ(dlg->MMeldepunktLoeschen->isEnabled(), k.angeboten);
        EXPECT_EQ(dlg->MMeldepunktSenden->isEnabled(), k.angeboten);
    }
    // Gives row 3 a value first, so that the zeros checked below come from the deletion.
    dlg->setCell(1, 3, QStringLiteral("4711"));
    grid->setCurrentCell(3, 1);
    dlg->PMMeldepunktLoeschenClick();
    EXPECT_EQ(zeile(3), kNullZeile.join(QLatin1Char(' ')));
    EXPECT_TRUE(peer.silent()) << "deleting a reporting point in the grid sends nothing";
}

TEST_F(OEPNVTest, TheConfigurationFileHoldsKeysAndIsReadBackAsWritten)
{
    dlg->show();
    const QString datei = kvtest::tempHome() + QStringLiteral("/Kreuzung.kvo");
    const std::vector<QStringList> fuenf(5, kNullZeile);
    speichern(datei);
    const QByteArray golden = kvo(1, {}, QStringLiteral("vtr"), {}, QStringLiteral("0916"), fuenf);
    // 34 bytes for the version and the four texts (4 + 4 + 10 + 4 + 12), 8 for the two counts and
    // 5 rows of 48 bytes (14 + 10 + 14 + 10): 34 + 8 + 240 = 282.
    EXPECT_EQ(golden.size(), 282);
    EXPECT_EQ(inhalt(datei), golden);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Konfiguration ÖPNV-Modul - Kreuzung"));

    // A file written with other display texts reads the same, its keys being what counts.
    std::vector<QStringList> acht(8, kNullZeile);
    // Row 7 of the file is channel 7 and stands in grid row 8. Four different numbers show that
    // the columns keep their order.
    acht[7] = {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
    const QString andere = kvtest::tempHome() + QStringLiteral("/andere.kvo");
    schreibe(andere, kvo(1, QStringLiteral("Hauptstraße / Ring"), QStringLiteral("ksl"), QStringLiteral("410.0000"),
                         QStringLiteral("0000"), acht));
    laden(andere);
    EXPECT_EQ(dlg->EditStandort->text(), QStringLiteral("Hauptstraße / Ring"));
    EXPECT_EQ(dlg->CBBetriebsart->currentText(), QStringLiteral("KSL-Modus"));
    EXPECT_EQ(dlg->CBTelegrammfilter->currentText(), QStringLiteral("Alle Telegramme"));
    EXPECT_EQ(dlg->CBEmpfangsfrequenz->currentText(), QStringLiteral("410.0000"));
    ASSERT_EQ(dlg->GridMeldepunkte->rowCount(), 9);
    EXPECT_EQ(dlg->cell(0, 8), QStringLiteral("Bus 7"));
    EXPECT_EQ(zeile(8), acht[7].join(QLatin1Char(' ')));
    // The file keeps the rows beyond the receiver's five; loaded, they show that it does
    // not get them.
    for (int r = 1; r <= 8; ++r) {
        const QTableWidgetItem* titel = dlg->GridMeldepunkte->item(r, 0);
        EXPECT_EQ(titel->foreground().color() == QColor(Qt::gray), r > 5) << r;
        EXPECT_EQ(titel->toolTip(),
                  r <= 5 ? QString() : StringTools::substResourceString(11039, QStringLiteral("{1}"), QString::number(r - 1)))
            << r;
    }
    EXPECT_FALSE(dlg->daten()->DatenImDialogGeaendert());
    dlg->setCell(2, 4, QStringLiteral("30"));
    EXPECT_TRUE(dlg->daten()->DatenImDialogGeaendert());
    // Whether something changed is judged by comparing contents: putting the old text back makes
    // the dialog unchanged again.
    dlg->setCell(2, 4, QStringLiteral("000"));
    EXPECT_FALSE(dlg->daten()->DatenImDialogGeaendert());

    const QString zurueck = kvtest::tempHome() + QStringLiteral("/zurueck.kvo");
    speichern(zurueck);
    // The dialog keeps the rows and the spelling of the cells as loaded; padding a cell or
    // dropping rows 6 to 8 would change the bytes.
    EXPECT_EQ(inhalt(zurueck), inhalt(andere)) << "read back and written again, byte for byte";

    // Files that are not a configuration of this version, or are damaged, change nothing.
    const QByteArray ganz = inhalt(andere);
    // The version is judged first, so an empty file counts as one of the wrong version. The other
    // damaged files carry version 1 and fail later: in a text, in the counts or in a cell.
    const struct {
        const char* name;
        QByteArray bytes;
        bool falscheVersion;
    } faelle[] = {
        {"version 2", kvo(2, {}, QStringLiteral("vtr"), {}, QStringLiteral("0916"), fuenf), true},
        {"version 0", kvo(0, {}, QStringLiteral("vtr"), {}, QStringLiteral("0916"), fuenf), true},
        {"empty file", QByteArray(), true},
        {"cut in the last cell", ganz.left(ganz.size() - 1), false},
        {"cut after the counts", ganz.left(ganz.indexOf(le32(8) + le32(4)) + 8), false},
        {"cut in the site", ganz.left(10), false},
        {"a text longer than the file", le32(1) + le32(1000000) + QByteArray(8, 'x'), false},
        {"a negative row count", kvo(1, {}, {}, {}, {}, {}).left(20) + le32(-1) + le32(4), false},
        {"rows beyond the channels", kvo(1, {}, {}, {}, {}, {}).left(20) + le32(101) + le32(4) +
                                        QByteArray(101 * 4 * 4, '\0'), false},
        {"three columns", kvo(1, {}, {}, {}, {}, std::vector<QStringList>(2, {"1", "2", "3"})), false},
    };
    // In the table above, left(20) keeps version 1 and four empty texts, 5 * 4 bytes, and forged
    // counts are put behind it. The 101 rows come with all their cells, each an empty text of 4
    // bytes, so only the number of rows can be the reason for refusing them.
    const QString kaputt = kvtest::tempHome() + QStringLiteral("/kaputt.kvo");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        schreibe(kaputt, f.bytes);
        // Taken before both loads, so the direct one, which must throw, is held to leaving the
        // dialog alone as well as the one through the button.
        const QString vorher = ansicht();
        if (f.falscheVersion)
            EXPECT_THROW(dlg->daten()->LoadDialog(kaputt), EWrongVersion);
        else
            EXPECT_THROW(dlg->daten()->LoadDialog(kaputt), EDamagedStream);
        ladenScheitert(kaputt, vorher);
    }
}

// A file's fields reach the receiver's command line: each must be what its editor would
// have let through, or the file is refused and the dialog keeps what it showed.
TEST_F(OEPNVTest, AConfigurationFileWithFieldsNoEditorGivesIsRefusedAndNothingOfItIsSent)
{
    schreibe(frq(), "170.1250\r\n");
    dlg->show();
    const std::vector<QStringList> fuenf(5, kNullZeile);
    // Changes one cell of the first row, channel 0, in an otherwise valid file. The column counts
    // from 0 here and from 1 in the grid: 0 is the registration point, 1 the time-out, 2 the
    // deregistration point, 3 the overrun time.
    const auto mitZelle = [&](int spalte, const QString& wert) {
        std::vector<QStringList> z = fuenf;
        z[0][spalte] = wert;
        return kvo(1, {}, QStringLiteral("vtr"), {}, QStringLiteral("0916"), z);
    };
    const QString tausend = QString(3000, QLatin1Char('7'));
    const struct {
        const char* name;
        QByteArray bytes;
    } faelle[] = {
        {"a line feed in a time-out", mitZelle(1, QStringLiteral("7\nbusdel"))},
        {"a NUL in a point", mitZelle(2, QStringLiteral("12") + QChar(0))},
        {"a negative overrun", mitZelle(3, QStringLiteral("-1"))},
        {"3,000 digits", mitZelle(0, tausend)},
        {"a point above 65535", mitZelle(2, QStringLiteral("65536"))},
        {"six characters in a point", mitZelle(0, QStringLiteral("000012"))},
        {"a time-out of 3", mitZelle(1, QStringLiteral("3"))},
        {"an overrun above 999", mitZelle(3, QStringLiteral("1000"))},
        {"an empty cell", mitZelle(0, QString())},
        {"a sign", mitZelle(0, QStringLiteral("+5"))},
        {"a blank", mitZelle(1, QStringLiteral(" 12"))},
        {"a frequency with a command", kvo(1, {}, QStringLiteral("vtr"), QStringLiteral("170.1250\rbusdel"),
                                           QStringLiteral("0916"), fuenf)},
        {"a frequency that is none",
         kvo(1, {}, QStringLiteral("vtr"), QStringLiteral("abc"), QStringLiteral("0916"), fuenf)},
        {"a control character in the site", kvo(1, QStringLiteral("Ring\rbusdel"), QStringLiteral("vtr"), {},
                                                 QStringLiteral("0916"), fuenf)},
        {"a site longer than its field", kvo(1, QString(51, QLatin1Char('x')), QStringLiteral("vtr"), {},
                                              QStringLiteral("0916"), fuenf)},
        // Last, so that a load that took it would leave it for the sending below.
        {"a second command in a point", mitZelle(0, QStringLiteral("12\rbusdel\r"))},
    };
    const QString datei = kvtest::tempHome() + QStringLiteral("/fremd.kvo");
    // Taken once for all cases: no file may change anything, so a trace of one would also be
    // noticed in the cases after it.
    const QString vorher = ansicht();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        schreibe(datei, f.bytes);
        EXPECT_THROW(dlg->daten()->LoadDialog(datei), EDamagedStream);
        ladenScheitert(datei, vorher);
    }
    EXPECT_TRUE(peer.silent()) << "loading sends nothing";

    dlg->SpeedButtonSendenClick();
    const QStringList gesendet = bisZumEnde().split(QLatin1Char('|'));
    EXPECT_EQ(gesendet.size(), 13);
    // The fourth command, after mode, frequency and filter, carries the cells most of the files
    // above tried to replace; it must still send the zero forms.
    EXPECT_EQ(gesendet.value(3), QStringLiteral("busan=0,00000,000"));
    EXPECT_FALSE(peer.wire().contains("busdel"));
    EXPECT_EQ(peer.wire().count('\r'), 13) << "one CR a command, none inside one";

    QString eingefuegt = QStringLiteral("Ring\r\nbusdel");
    int pos = 0;
    // A missing validator has to end the test here, as the next check goes through the pointer.
    ASSERT_NE(dlg->EditStandort->validator(), nullptr);
    EXPECT_EQ(dlg->EditStandort->validator()->validate(eingefuegt, pos), QValidator::Invalid)
        << "the site field takes no line end either, so what it saves loads";

    // The greatest values each column admits still load.
    std::vector<QStringList> rand = fuenf;
    // Both rows lie on the limits: 65535 for points, 999 for times, and 6 as a small time-out,
    // where 3 was refused above. The site has exactly the 50 characters allowed, and the
    // placeholder "----" is accepted as a frequency.
    rand[0] = {QStringLiteral("65535"), QStringLiteral("999"), QStringLiteral("0"), QStringLiteral("999")};
    rand[1] = {QStringLiteral("00012"), QStringLiteral("6"), QStringLiteral("65535"), QStringLiteral("0")};
    schreibe(datei, kvo(1, QString(50, QLatin1Char('x')), QStringLiteral("ksl"), QStringLiteral("----"),
                        QStringLiteral("0000"), rand));
    laden(datei);
    EXPECT_EQ(zeile(1), rand[0].join(QLatin1Char(' ')));
    // "00012" and "6" come back as they were written; loading checks the number but does not
    // reformat it.
    EXPECT_EQ(zeile(2), rand[1].join(QLatin1Char(' ')));
}

// Whatever field a command is built from, it goes out as one line: the writer refuses a
// command holding a line end or a NUL before anything of it reaches the line.
TEST_F(OEPNVTest, TheCommandWriterSendsOneLineOrNothing)
{
    dlg->show();
    // The commands are given straight to the writer, past the checks of editors and files, because
    // it is the last place where a second line could be stopped.
    for (const QString& befehl : {QStringLiteral("busan=0,12\rbusdel\r,000"), QStringLiteral("busab=0,1\nbusdel,000"),
                                  QStringLiteral("busan=0,12") + QChar(0) + QStringLiteral("busdel,000")}) {
        SCOPED_TRACE(befehl.toLatin1().toPercentEncoding().constData());
        EXPECT_THROW(dlg->befehle().Sende(befehl), Exception);
        // The refusal comes before the writer changes its own state. A command left in the stack
        // or a started timer would send something on a later tick.
        EXPECT_TRUE(dlg->befehle().SendeStack().empty());
        EXPECT_EQ(dlg->befehle().EmpfangResult(), TOEPNVBefehle::erNone) << "no operation started";
        EXPECT_FALSE(dlg->befehle().timerEnabled());
    }
    EXPECT_TRUE(peer.silent());
    EXPECT_TRUE(peer.wire().isEmpty());
}

TEST_F(OEPNVTest, ClosingWithChangesOffersToSaveAndClosesEitherWay)
{
    const struct {
        const char* name;
        int antwort;
        bool gespeichert;
    } faelle[] = {{"no", Nein, false}, {"yes", Ja, true}};
    // Both answers close the dialog; "Ja" opens the save dialog first, which is why only that case
    // scripts one.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = kvtest::tempHome() + QStringLiteral("/") + QLatin1String(f.name) + QStringLiteral(".kvo");
        dlg->show();
        dlg->EditStandort->setText(QStringLiteral("Markt"));
        ScriptedMessageBoxes boxes;
        boxes.expect(11033, f.antwort);
        if (f.gespeichert)
            dateiDialog("SaveDialog", "Konfiguration ÖPNV-Empfänger speichern", datei, [this] { dlg->BtnCloseClick(); });
        else
            dlg->BtnCloseClick();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(QFile::exists(datei), f.gespeichert);
    }
    // The last case saved the site, so the dialog now matches its file and may close without
    // asking.
    dlg->show();
    dlg->BtnCloseClick();
    EXPECT_FALSE(dlg->isVisible()) << "unchanged: no question";
}

TEST_F(OEPNVTest, AFailedSaveSaysSoAndKeepsTheOldFile)
{
    dlg->show();
    const QString datei = kvtest::tempHome() + QStringLiteral("/alt.kvo");
    schreibe(datei, "alter Inhalt");
    // Fifty characters take 100 bytes, and with the version and the count in front the file passes
    // the limit of 100 before the site is complete, so the write is sure to fail.
    dlg->EditStandort->setText(QString(50, QLatin1Char('x')));
    {
        kvtest::FileSizeLimit limit(100);
        ScriptedMessageBoxes boxes;
        // The first box asks about replacing the existing file, the second gives the failure with
        // the reason from the system.
        boxes.expect(11012, Ja).expectText(LoadStr(11013) + SchreibFehlerGrund(datei, QString::fromLocal8Bit(std::strerror(EFBIG))), Ok);
        speichern(datei);
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(inhalt(datei), QByteArray("alter Inhalt"));
    // A save that failed gives the dialog no file name, so the title stays without one.
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Konfiguration ÖPNV-Modul"));

    // The limit ended with the block above, so this time only the answer "Nein" can keep the file
    // from being replaced.
    ScriptedMessageBoxes nein;
    nein.expect(11012, Nein);
    speichern(datei);
    EXPECT_EQ(inhalt(datei), QByteArray("alter Inhalt")) << "only Yes replaces the file";
}

TEST_F(OEPNVTest, TheFrequencyListFollowsItsFile)
{
    // A file with nothing but a blank line holds no frequency, so the list shows its placeholder.
    schreibe(frq(), "\r\n");
    dlg->show();
    EXPECT_EQ(dlg->CBEmpfangsfrequenz->currentText(), QStringLiteral("----"));
    dlg->PMFrequenzPopup();
    EXPECT_FALSE(dlg->MFrequenzSenden->isEnabled());
    EXPECT_TRUE(dlg->MFrequenzHinzufuegen->isEnabled());

    const auto hinzufuegen = [this](const QString& mhz, const QString& fraktal) {
        ScriptedDialogs dialoge;
        dialoge.expect(QStringLiteral("FormOEPNVFrequenz"), [mhz, fraktal](QDialog& d) {
            auto& e = static_cast<TFormOEPNVFrequenz&>(d);
            EXPECT_EQ(e.EditMHz->text(), QStringLiteral("000"));
            // The dialog opens with 000, which is no valid frequency, so OK becomes available only
            // once both parts have been filled in.
            EXPECT_FALSE(e.BtnOK->isEnabled());
            e.EditMHz->setText(mhz);
            e.EditMHzFraktal->setText(fraktal);
            ASSERT_TRUE(e.BtnOK->isEnabled());
            e.BtnOK->click();
        });
        dlg->EmpfangsfrequenzhinzufgenClick();
        EXPECT_EQ(dialoge.pending(), 0);
    };
    hinzufuegen(QStringLiteral("170"), QStringLiteral("1250"));
    hinzufuegen(QStringLiteral("150"), QStringLiteral("0000"));
    // The same frequency twice is allowed. Deleting then takes away one copy, and the other is
    // still there to be sent and saved.
    hinzufuegen(QStringLiteral("150"), QStringLiteral("0000"));
    EXPECT_EQ(dlg->CBEmpfangsfrequenz->currentText(), QStringLiteral("150.0000"));
    ScriptedMessageBoxes boxes;
    boxes.expect(11026, Ja);
    dlg->EmpfangsfrequenzloeschenClick();
    dlg->CBEmpfangsfrequenzSenden();
    EXPECT_EQ(peer.nextCommand(), QStringLiteral("frq=150000000"));
    dlg->hide();
    // 150.0000 stands first in the file although it was added last: the entries are kept in
    // ascending order.
    EXPECT_EQ(inhalt(frq()), QByteArray("150.0000\r\n170.1250\r\n")) << "the placeholder replaced, one copy deleted";

    // Lines that are no frequency are left out and said; none reaches the receiver, nor does
    // the placeholder. The file itself stays as it is.
    const QByteArray beschaedigt("170.1250\r\nabc\r\n999.0000\r\n17.1250\r\n-----\r\n" + QByteArray(300, 'x')
                                 + "\r\n" + QByteArray(2, '\0') + "\r\n2147483647\r\n410.0000\r\n");
    schreibe(frq(), beschaedigt);
    {
        ScriptedMessageBoxes gesagt;
        // The list is read while the dialog is being shown, so the message has to be expected
        // before show.
        gesagt.expectText(DateiUngueltigText(frq()), Ok);
        dlg->show();
        EXPECT_EQ(gesagt.pending(), 0);
    }
    QStringList eintraege;
    for (int i = 0; i < dlg->CBEmpfangsfrequenz->count(); ++i)
        eintraege << dlg->CBEmpfangsfrequenz->itemText(i);
    // 999.0000 and 17.1250 are written like frequencies but lie outside the bands, and five dashes
    // are not the placeholder, which has four.
    EXPECT_EQ(eintraege, QStringList({QStringLiteral("170.1250"), QStringLiteral("410.0000")}));
    dlg->hide();
    EXPECT_EQ(inhalt(frq()), beschaedigt);
    // Far too large to be a list: said, and the list keeps what it held.
    schreibe(frq(), QByteArray(OEPNVFrequenzen::kMaxDateiBytes + 1, '1'));
    {
        ScriptedMessageBoxes gesagt;
        gesagt.expectText(DateiUngueltigText(frq()), Ok);
        dlg->show();
        EXPECT_EQ(gesagt.pending(), 0);
    }
    EXPECT_EQ(dlg->CBEmpfangsfrequenz->count(), 2);
    dlg->hide();
    // An empty result stands for "nothing to send"; the placeholder can be selected in the list
    // but has no command.
    EXPECT_EQ(OEPNVFrequenzen::befehl(QStringLiteral("----")), QString());
    EXPECT_EQ(OEPNVFrequenzen::befehl(QStringLiteral("abc")), QString());

    // Showing and hiding without a change leaves the file alone.
    schreibe(frq(), "170.1250\n");
    dlg->show();
    dlg->hide();
    EXPECT_EQ(inhalt(frq()), QByteArray("170.1250\n"));

    TFormOEPNVFrequenz eingabe;
    eingabe.show();
    const struct {
        const char* name;
        QString mhz, fraktal;
        int meldung;
        QString mhzDanach, fraktalDanach;
    } faelle[] = {
        {"below the lower band", QStringLiteral("139"), QStringLiteral("0000"), 11100, QStringLiteral("000"), QStringLiteral("0000")},
        {"between the bands", QStringLiteral("409"), QStringLiteral("1250"), 11100, QStringLiteral("000"), QStringLiteral("1250")},
        {"three fraction digits", QStringLiteral("170"), QStringLiteral("125"), 11101, QStringLiteral("170"), QStringLiteral("0000")},
        {"valid", QStringLiteral("470"), QStringLiteral("9999"), 0, QStringLiteral("470"), QStringLiteral("9999")},
    };
    // The validation is called directly instead of waiting for its timer. Only the faulty part is
    // reset: 409 becomes 000 and keeps its 1250, while the short fraction 125 becomes 0000 and
    // keeps its 170.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        eingabe.EditMHz->setText(f.mhz);
        eingabe.EditMHzFraktal->setText(f.fraktal);
        // Checked before the validation runs, since that replaces the faulty text.
        EXPECT_EQ(eingabe.BtnOK->isEnabled(), f.meldung == 0);
        ScriptedMessageBoxes b;
        if (f.meldung != 0)
            b.expect(f.meldung, Ok);
        eingabe.TimerValidierungTimer();
        EXPECT_EQ(b.pending(), 0);
        EXPECT_EQ(eingabe.EditMHz->text(), f.mhzDanach);
        EXPECT_EQ(eingabe.EditMHzFraktal->text(), f.fraktalDanach);
    }
    kvtest::saveScreenshot(&eingabe, QStringLiteral("FormOEPNVFrequenz"));
}

TEST_F(OEPNVTest, ThePrintoutIsOneLandscapePagePerCopyWithoutTheCreatedWithLine)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no PDF tools";
    schreibe(frq(), "170.1250\r\n");
    dlg->show();
    dlg->EditStandort->setText(QStringLiteral("Hauptstraße / Ring"));
    dlg->setCell(1, 1, QStringLiteral("1234"));
    dlg->setCell(2, 1, QStringLiteral("30"));
    // Only the name is set, there is no such file; the printout takes it from here.
    dlg->daten()->Dateiname = QStringLiteral("/daten/Kreuzung.kvo");
    SFirma = QStringLiteral("Ingenieurbüro Nord");
    STelefon = QStringLiteral("0123 4567");
    // Switched on deliberately: the printout has to leave out the created-with line by itself and
    // put the setting back afterwards, which is checked below.
    DruckDruckInfo = 1;
    DruckDatenpfad = 1;

    const QString pdf = kvtest::tempHome() + QStringLiteral("/oepnv.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setResolution(kPrintResolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        TPaintPrinter printer(writer);
        ASSERT_TRUE(printer.beginDoc());
        OEPNVDrucken druck(dlg, 1);
        // Three copies are printed as three pages of the same document, so each channel title must
        // be found three times.
        druck.SetKopieen(false, 3);
        druck.Drucken(printer);
        ASSERT_TRUE(printer.endDoc());
    }
    EXPECT_EQ(DruckDruckInfo, 1) << "the setting is back";
    EXPECT_EQ(kvtest::pdfPageCount(pdf), 3);
    const QString t = kvtest::pdfText(pdf, false);
    // The units come from the printout: the grid holds only "30" and the list only "170.1250".
    for (const char* s : {"Konfiguration ÖPNV-Empfänger", "Betriebsart:", "VTR-Modus", "170.1250 MHz", "R09.16",
                          "Meldepunkte:", "Bus 0", "Bus 4", "1234", "30 Sekunden", "Standort:", "Hauptstraße / Ring",
                          "Ingenieurbüro Nord", "Tel.: 0123 4567", "Kreuzung.kvo"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(t.contains(QStringLiteral("Erstellt mit"))) << "no created-with line";
    EXPECT_FALSE(t.contains(QStringLiteral("Bus 5")));
    EXPECT_EQ(t.count(QStringLiteral("Bus 0")), 3) << "three identical pages";
    kvtest::pdfPageToScreenshot(pdf, 1, QStringLiteral("OEPNVDrucken"));
}

} // namespace
