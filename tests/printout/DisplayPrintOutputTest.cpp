// The raw print-data window against a controller on a real pseudo-terminal: the line limit,
// a new text after saving or loading, the questions on closing, the print-data file and its
// printout, and the LED and message after the error limit.

#include "common/FileNames.h"
#include "CaptureFixture.h"

#include "support/FileSizeLimit.h"
#include "support/PdfTools.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/MessageHook.h"
#include "printing/Printer.h"
#include "printout/FDisplayPrintOutput.h"
#include "printout/DruckdatenDatei.h"
#include "text/MyEncoding.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/Shape.h"

#include <cerrno>
#include <cstring>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace kvtest;
using namespace MsgBoxAnswer;

namespace {

class DisplayPrintOutputTest : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        form = std::make_unique<TFormDisplayPrintOutput>();
        FormDisplayPrintOutput = form.get();
        holdTimers(form.get(), {{QStringLiteral("TimerNoData"), 2000},
                                {QStringLiteral("TimerFlash"), 500},
                                {QStringLiteral("TimerShowError"), 10}});
    }
    void TearDown() override
    {
        if (form && form->isVisible()) {
            form->SetModified(false);
            form->close();
        }
        form.reset();
        CaptureTest::TearDown();
    }

    void open()
    {
        form->show();
        ASSERT_TRUE(main.ports.printout().active());
    }
    void burst(const QByteArray& bytes)
    {
        send(bytes);
        form->ComPortPrintRxChar();
    }
    QStringList shownLines() const
    {
        QString text = form->RichEditData->toPlainText();
        if (text.endsWith(u'\n'))
            text.chop(1);
        return text.isEmpty() ? QStringList() : text.split(u'\n');
    }
    QString file(const QString& name) const { return QDir(DirDatenSimu).filePath(name); }

    static ScriptedDialogs::Action pick(const QString& title, const QString& path, QString* proposed = nullptr)
    {
        return [title, path, proposed](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            EXPECT_EQ(dialog.windowTitle(), title);
            EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(DirDatenSimu).canonicalPath());
            if (proposed && !dialog.selectedFiles().isEmpty())
                *proposed = QFileInfo(dialog.selectedFiles().constFirst()).fileName();
            if (path.isEmpty()) {
                d.reject();
                return;
            }
            dialog.selectFile(path);
            d.accept();
        };
    }
    static ScriptedDialogs::Action saveAs(const QString& path, QString* proposed = nullptr)
    {
        return pick(QStringLiteral("Druckdaten speichern"), path, proposed);
    }
    static ScriptedDialogs::Action loadFrom(const QString& path)
    {
        return pick(QStringLiteral("Druckdaten laden"), path);
    }

    std::unique_ptr<TFormDisplayPrintOutput> form;
};

TEST_F(DisplayPrintOutputTest, NoFileDialogIsMadeBeforeItIsNeeded)
{
    // A file dialog reads its folder as soon as it exists, through the message loop that the
    // capture window's drain turns for every line.
    open();
    EXPECT_TRUE(form->findChildren<QFileDialog*>().isEmpty());
}

TEST_F(DisplayPrintOutputTest, ALineIsKeptUpToEightyCharacters)
{
    const QString eighty(80, u'x');
    const QString eightyOne(81, u'y');
    const struct {
        const char* name;
        QString line;
        bool kept;
    } rows[] = {
        {"exactly 80 characters", eighty, true},
        {"81 characters", eightyOne, false},
        {"an empty line", QString(), true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        open();
        burst(lines({r.line}));
        EXPECT_EQ(*form->dataList(), r.kept ? QStringList{r.line} : QStringList{});
        EXPECT_EQ(form->RichEditData->toPlainText(), r.kept ? r.line + u'\n' : QString());
        EXPECT_TRUE(form->modified()) << "a dropped line counts as a change too";
        form->SetModified(false);
        form->close();
    }
}

TEST_F(DisplayPrintOutputTest, TheFirstLineAfterASaveOrALoadStartsANewText)
{
    const QString saved = file(QStringLiteral("a.kvr"));
    open();
    burst(lines({"erste", "zweite"}));
    ASSERT_EQ(*form->dataList(), (QStringList{"erste", "zweite"}));
    {
        ScriptedDialogs dialogs;
        QString proposed;
        dialogs.expect(QStringLiteral("SaveDialog"), saveAs(saved, &proposed));
        form->SpeedButtonSaveClick();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(proposed, QStringLiteral("Druckdaten.kvr"));
    }
    EXPECT_FALSE(form->modified());
    burst(lines({"dritte"}));
    EXPECT_EQ(*form->dataList(), QStringList{"dritte"});
    EXPECT_EQ(shownLines(), QStringList{"dritte"});

    {
        ScriptedMessageBoxes boxes;
        boxes.expect(9701, Nein);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenDialog"), loadFrom(saved));
        form->SpeedButtonLadenClick();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(*form->dataList(), (QStringList{"erste", "zweite"}));
    EXPECT_EQ(shownLines(), (QStringList{"erste", "zweite"}));
    EXPECT_EQ(form->RichEditData->textCursor().position(), 0);
    burst(lines({"vierte"}));
    EXPECT_EQ(*form->dataList(), QStringList{"vierte"});
}

TEST_F(DisplayPrintOutputTest, TheAnswersOnClosingWithUnsavedLines)
{
    const QString path = file(QStringLiteral("zu.kvr"));
    const struct {
        const char* name;
        int answer;
        bool saveDialog;
        bool staysOpen;
    } rows[] = {
        {"Ja saves, then closes", Ja, true, false},
        {"Nein closes and loses the lines", Nein, false, false},
        {"Abbrechen keeps the window open", Abbrechen, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QFile::remove(path);
        open();
        burst(lines({"Zeile"}));
        ScriptedMessageBoxes boxes;
        boxes.expect(9701, r.answer);
        ScriptedDialogs dialogs;
        if (r.saveDialog)
            dialogs.expect(QStringLiteral("SaveDialog"), saveAs(path));
        form->BtnCloseClick();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(boxes.shown().at(0).caption, QStringLiteral("Druckdaten aus Steuerung"));
        EXPECT_EQ(form->isVisible(), r.staysOpen);
        EXPECT_EQ(main.ports.printout().active(), r.staysOpen);
        EXPECT_EQ(QFileInfo::exists(path), r.saveDialog);
        if (r.staysOpen) {
            EXPECT_EQ(*form->dataList(), QStringList{"Zeile"});
            form->SetModified(false);
            form->close();
        }
        EXPECT_EQ(form->dataList(), nullptr) << "closing drops the lines";
    }
}

TEST_F(DisplayPrintOutputTest, ASavedFileLoadsBackAndABadOneIsRefused)
{
    const QString path = file(QStringLiteral("rund.kvr"));
    const QStringList sent{"Seite 1", "  Gruppe 01 02", "", "\u00c4nderung \u00df"};
    open();
    burst(lines(sent));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveDialog"), saveAs(path));
        EXPECT_EQ(form->SaveData(true, false), Ja);
    }
    QFile stored(path);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(stored.readAll().startsWith("KVR01"));
    QStringList direct;
    ASSERT_EQ(MyEncoding::loadFromFile(path, direct), MyEncoding::LoadResult::Ok);
    ASSERT_EQ(direct.size(), sent.size() + 1);
    EXPECT_EQ(direct.mid(0, sent.size()), sent);
    EXPECT_TRUE(direct.last().startsWith(QStringLiteral("Druckdatenabschluss: 4 Zeilen, Prüfwert "))) << qPrintable(direct.last());

    form->SpeedButtonNeuClick();
    EXPECT_TRUE(form->dataList()->isEmpty()) << "saved lines are cleared without asking";
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenDialog"), loadFrom(path));
        EXPECT_TRUE(form->LoadData());
    }
    EXPECT_EQ(*form->dataList(), sent);
    EXPECT_EQ(shownLines(), sent);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Druckdaten aus Steuerung"));

    // A file of an earlier build loads as unproven, and saving it again does not prove it.
    const QString alt = file(QStringLiteral("alt.kvr"));
    ASSERT_TRUE(MyEncoding::saveToFile(sent, alt));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(9701, Nein);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenDialog"), loadFrom(alt));
        EXPECT_TRUE(form->LoadData());
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(*form->dataList(), sent);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Druckdaten aus Steuerung - ") + LoadStr(15006));
    const QString wieder = file(QStringLiteral("wieder.kvr"));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveDialog"), saveAs(wieder));
        EXPECT_EQ(form->SaveData(true, false), Ja);
    }
    QStringList gelesen;
    EXPECT_EQ(DruckdatenDatei::laden(wieder, gelesen), DruckdatenDatei::Befund::OhneAbschluss);
    EXPECT_EQ(gelesen, sent);

    const QString bad = file(QStringLiteral("kaputt.kvr"));
    QFile plain(bad);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("keine Druckdaten\r\n");
    plain.close();
    ScriptedMessageBoxes boxes;
    boxes.expect(9701, Nein);
    boxes.expectText(StringTools::substResourceString(9705, QStringLiteral("{1}"), bad), Ok);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("OpenDialog"), loadFrom(bad));
    EXPECT_TRUE(form->LoadData()) << "the file existed";
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(form->dataList()->isEmpty());
    EXPECT_TRUE(form->RichEditData->toPlainText().isEmpty());
}

TEST_F(DisplayPrintOutputTest, SaveDataAnswersWhatHappened)
{
    const QString path = file(QStringLiteral("ziel.kvr"));
    const struct {
        const char* name;
        bool askFree;
        int question; // answer to 9701, 0 when not asked
        QString chosen; // empty: the dialog is cancelled
        int overwrite; // answer to 9703, 0 when not asked
        int expected;
    } rows[] = {
        {"asked and declined", false, Nein, {}, 0, Nein},
        {"asked and cancelled", false, Abbrechen, {}, 0, Abbrechen},
        {"the file dialog cancelled", true, 0, {}, 0, -1},
        {"overwriting declined", true, 0, path, Nein, -1},
        {"overwriting accepted", true, 0, path, Ja, Ja},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old");
        old.close();
        open();
        burst(lines({"Zeile"}));
        ScriptedMessageBoxes boxes;
        if (r.question)
            boxes.expect(9701, r.question);
        ScriptedDialogs dialogs;
        if (r.question == 0 || r.question == Ja)
            dialogs.expect(QStringLiteral("SaveDialog"), saveAs(r.chosen));
        if (r.overwrite)
            boxes.expect(9703, r.overwrite);
        EXPECT_EQ(form->SaveData(r.askFree, false), r.expected);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(form->modified(), r.expected != Ja);
        form->SetModified(false);
        form->close();
    }
    open();
    EXPECT_EQ(form->SaveData(false, false), 1) << "nothing to save";
}

TEST_F(DisplayPrintOutputTest, AFailedWriteIsReportedAndTheOldFileStays)
{
    const QString path = file(QStringLiteral("voll.kvr"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    open();
    burst(lines({QString(60, u'z'), QString(60, u'z')}));
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("SaveDialog"), saveAs(path));
    ScriptedMessageBoxes boxes;
    boxes.expect(9703, Ja);
    boxes.expectText(StringTools::substResourceString(9704, QStringLiteral("{1}"), path) + SchreibFehlerGrund(path, QString::fromLocal8Bit(std::strerror(EFBIG))), Ok);
    int result = 0;
    {
        FileSizeLimit full(16);
        result = form->SaveData(true, false);
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(form->modified());
    QFile now(path);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll(), QByteArray("old"));
}

TEST_F(DisplayPrintOutputTest, TheLedStaysRedAfterTheErrorLimitUntilALineEndOrADeviceChange)
{
    open();
    const QByteArray eleven(11, '\x02');
    burst(eleven);
    EXPECT_EQ(form->flashColor(), rgbColor(255, 0, 0));
    EXPECT_EQ(form->ShapeLED->brushColor(), QColor(Qt::red));
    EXPECT_EQ(form->showError(), SESShow);
    EXPECT_EQ(form->lastCharacters().size(), 11u);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(9700, Ok);
        form->TimerShowErrorTimer();
        EXPECT_EQ(boxes.pending(), 0);
    }
    burst(eleven + eleven);
    EXPECT_EQ(form->showError(), SESNotShowAgain) << "the message comes once";
    form->TimerShowErrorTimer();
    EXPECT_EQ(form->flashColor(), rgbColor(255, 0, 0));
    burst(lines({"weiter"}));
    EXPECT_EQ(*form->dataList(), QStringList{"weiter"}) << "receiving goes on";
    EXPECT_EQ(form->flashColor(), rgbColor(0, 255, 0));

    burst(eleven);
    form->cbDevicetype->setCurrentIndex(1);
    form->cbDevicetypeChange();
    EXPECT_EQ(main.calls.last(), QStringLiteral("SetComPortPrintSpeed 1"));
    EXPECT_EQ(form->flashColor(), rgbColor(0, 255, 0));
    EXPECT_EQ(form->showError(), SESNo);
    EXPECT_EQ(form->errorCount(), 0);

    burst(QByteArray(120, 'a') + '\n');
    EXPECT_EQ(int(form->lastCharacters().size()), TFormDisplayPrintOutput::kLastCharacters);
    EXPECT_EQ(form->lastCharacters().front(), uint8_t('\n')) << "newest first";
}

TEST_F(DisplayPrintOutputTest, TheButtonsRestWhileDataFlow)
{
    open();
    EXPECT_TRUE(form->SpeedButtonLaden->isEnabled());
    EXPECT_FALSE(form->SpeedButtonSave->isEnabled()) << "nothing to save yet";
    burst(lines({"Zeile"}));
    for (QWidget* w : std::initializer_list<QWidget*>{form->SpeedButtonNeu, form->SpeedButtonLaden,
                                                      form->SpeedButtonSave, form->SpeedButtonPrinting,
                                                      form->cbDevicetype})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    main.calls.clear();
    form->TimerNoDataTimer();
    EXPECT_EQ(main.calls, QStringList{"DruckIstausSt"});
    for (QWidget* w : std::initializer_list<QWidget*>{form->SpeedButtonNeu, form->SpeedButtonLaden,
                                                      form->SpeedButtonSave, form->SpeedButtonPrinting,
                                                      form->cbDevicetype})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(DisplayPrintOutputTest, TheCopyEntryNeedsASelection)
{
    open();
    burst(lines({"Zeile eins", "Zeile zwei"}));
    form->PopupMenuPopup();
    EXPECT_FALSE(form->PopupMenuCopy->isEnabled());
    form->PopupMenuSelectAllClick();
    form->PopupMenuPopup();
    EXPECT_TRUE(form->PopupMenuCopy->isEnabled());
    EXPECT_EQ(form->RichEditData->textCursor().selectedText(), QStringLiteral("Zeile eins\u2029Zeile zwei\u2029"));
}

class PrintDataPrintoutTest : public DisplayPrintOutputTest {
protected:
    // Prints the lines into a PDF the way the window's printer does and returns its pages'
    // texts.
    QStringList printPages(const QStringList& lines, const QString& name)
    {
        const QString pdf = QDir(tempHome()).filePath(name + QStringLiteral(".pdf"));
        QPdfWriter writer(pdf);
        setUpPrintDevice(writer, false);
        {
            TPaintPrinter printer(writer);
            EXPECT_TRUE(printer.beginDoc());
            printPrintData(printer, lines);
            EXPECT_TRUE(printer.endDoc());
        }
        lastPdf = pdf;
        QStringList pages = pdfText(pdf).split(u'\f');
        if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }
    static int linesOn(const QString& page, const QString& prefix)
    {
        int n = 0;
        for (const QString& l : page.split(u'\n'))
            n += l.trimmed().startsWith(prefix) ? 1 : 0;
        return n;
    }
    static QStringList numbered(int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("Zeile %1 ").arg(i, 3, 10, QChar(u'0')) + QString(70, u'-');
        return lines;
    }
    QString lastPdf;
};

TEST_F(PrintDataPrintoutTest, PagesCarrySeiteIVonNAndTheLastPageHoldsTheRest)
{
    if (!pdfToolsAvailable())
        GTEST_SKIP() << "no PDF tools";
    const QStringList many = printPages(numbered(150), QStringLiteral("viele"));
    ASSERT_GE(many.size(), 2);
    const int perPage = linesOn(many.at(0), QStringLiteral("Zeile"));
    ASSERT_GT(perPage, 10);
    const int pages = (150 + perPage - 1) / perPage;
    ASSERT_EQ(many.size(), pages);
    for (int i = 0; i < pages; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(many.at(i).contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(pages)));
        EXPECT_EQ(linesOn(many.at(i), QStringLiteral("Zeile")), i + 1 < pages ? perPage : 150 - perPage * (pages - 1));
    }
    EXPECT_TRUE(many.at(0).contains(numbered(1).at(0))) << "a whole 80-character line fits";
    EXPECT_FALSE(pdfPageToScreenshot(lastPdf, 1, QStringLiteral("PrintDataPage1")).isEmpty());

    const QStringList two = printPages(numbered(perPage + 1), QStringLiteral("zwei"));
    ASSERT_EQ(two.size(), 2);
    EXPECT_TRUE(two.at(0).contains(QStringLiteral("Seite 1 von 2")));
    EXPECT_TRUE(two.at(1).contains(QStringLiteral("Seite 2 von 2")));
    EXPECT_EQ(linesOn(two.at(1), QStringLiteral("Zeile")), 1);

    const QStringList none = printPages({}, QStringLiteral("leer"));
    EXPECT_FALSE(none.join(QString()).contains(QStringLiteral("Seite"))) << "no lines, nothing printed";
    EXPECT_LE(pdfPageCount(lastPdf), 1);
}

TEST_F(PrintDataPrintoutTest, ThePrintButtonPrintsThePortraitJobWithItsTitle)
{
    if (!pdfToolsAvailable())
        GTEST_SKIP() << "no PDF tools";
    const int previous = Druckerauswahl;
    Druckerauswahl = 0;
    open();
    burst(lines({"Seite 1", "Zeile"}));
    form->TimerNoDataTimer();
    const QString pdf = QDir(tempHome()).filePath(QStringLiteral("knopf.pdf"));
    form->printer().setOutputFormat(QPrinter::PdfFormat);
    form->printer().setOutputFileName(pdf);
    form->SpeedButtonPrintingClick();
    Druckerauswahl = previous;
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Seite 1 von 1")));
    EXPECT_EQ(form->printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(form->printer().docName(), QStringLiteral("Korvalinde Druckdaten"));

    Druckerauswahl = 1;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("PrintDialog"), [](QDialog& d) { d.reject(); });
    QFile::remove(pdf);
    form->SpeedButtonPrintingClick();
    Druckerauswahl = previous;
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "a cancelled print dialog prints nothing";
}

TEST_F(DisplayPrintOutputTest, Screenshot)
{
    open();
    burst(lines({"        Seite 1", "Gruppe 01 02 03 04", " P1 045  R  G  R  G", " P1 046  R  G  R  G"}));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("FormDisplayPrintOutput")).isEmpty());
}

} // namespace
