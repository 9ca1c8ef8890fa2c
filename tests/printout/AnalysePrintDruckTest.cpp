/*
 * Tests the paged printout of a recorded signal transcript on two levels. The first group of tests
 * builds AnalysePrintDruck straight from parsed lines and reads its footer, page split and drawing
 * areas back from recording printers and canvases. The second drives the analysis window through
 * scripted dialogs into a PDF file, then asks the poppler tools for its page count, title, text
 * and pixels. Both rest on transcripts from the shared fixture, where a capture of N seconds is
 * split into pages of 180.
 */
#include "AnalysePrintFixture.h"

#include "support/PageChecks.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedDialogs.h"

#include "common/AppGlobals.h"
#include "common/PrintoutFacts.h"
#include "link/LinkState.h"
#include "model/GeneralData.h"
#include "platform/DayCount.h"
#include "printout/AnalysePrintDruck.h"
#include "printout/FAnalysePrint.h"
#include "printout/Graphics2D.h"
#include "printout/XScale.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>

#include <cstring>
#include <iostream>
#include <memory>

namespace {

using namespace kvtest;

// Fixed print time, so that the footer text can be compared literally: it must come out as
// 05.03.2026 14:07:09.
const QDateTime kNow(QDate(2026, 3, 5), QTime(14, 7, 9));

// Parses the lines in the given order into a new list. The caller owns the result, and the tests
// put it into a unique_ptr at once, because AnalysePrintDruck is then handed the list together
// with iterators into it.
DisplayDataList* listOf(const QStringList& lines)
{
    auto* list = new DisplayDataList;
    for (const QString& line : lines)
        list->analyseDataLine(line);
    return list;
}

// Counts only the entries of type dtPhase, so a group line standing between two seconds does not
// raise the result.
int planLinesOf(const DisplayDataList& list)
{
    int n = 0;
    for (const IDisplayData* item : list)
        n += item->getType() == IDisplayData::dtPhase ? 1 : 0;
    return n;
}

// Reads the document title from what pdfinfo prints. The multiline option lets the pattern match
// at the start of any output line, not just the first. A missing title line, or a pdfinfo that
// does not start, gives an empty string.
QString pdfTitle(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(60000);
    const auto m = QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption)
                       .match(QString::fromUtf8(process.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

class AnalysePrintDruckTest : public AnalysePrintFixture {};

TEST_F(AnalysePrintDruckTest, TheFooterHasTheLinesThePrintSettingsAndTheTranscriptGive)
{
    const QString file = QStringLiteral("/daten/Mitschrieb1.kvm");
    // The page numbers stay as placeholders here: the footer lines are made once for the whole
    // printout, and pageLine puts the numbers in page by page.
    const QString line1 = QStringLiteral("Mitschrieb Korvalinde 1.00, 05.03.2026 14:07:09, Seite {1} von {2}");
    const QString line2 = QStringLiteral("Projekt /daten/Mitschrieb1.kvm");
    const double created = DayCount::fromDateTime(QDateTime(QDate(2026, 3, 4), QTime(8, 30, 0)));
    const QString createdText = QStringLiteral("Mitschrieb erstellt am: 04.03.2026 08:30:00");
    // The planned controller as the main window names it.
    struct Facts : PrintoutFacts::Source {
        // Only the short controller type has a value. The program name and version are left empty,
        // as the title reaches AnalysePrintDruck through its constructor.
        QString progBezeichnung() const override { return {}; }
        QString anlagenTypKurz() const override { return QStringLiteral("KSL 48"); }
        QString getAppVersion() const override { return {}; }
    } facts;
    // The source is a local object, so the previous one has to be put back before the test
    // returns, or the installed pointer would dangle. The loop below uses EXPECT and not ASSERT,
    // so a failing row does not jump over that step.
    PrintoutFacts::Source* const previous = PrintoutFacts::install(&facts);
    // The open data set: its site, and the program name the controller was read with.
    const auto openSet = [](const char* site, const char* program) {
        // The names are copied without a terminator. Clearing the whole array first supplies it
        // and also removes the tail of a longer name left by the row before, as with 'Bahnhof'
        // after 'Kreuzung Nord'.
        std::memset(AD.standort1, 0, sizeof AD.standort1);
        std::memset(AD.standort2, 0, sizeof AD.standort2);
        std::memcpy(AD.standort1, site, std::strlen(site));
        std::memset(E_Name, 0, sizeof E_Name);
        std::memcpy(E_Name, program, std::strlen(program));
        setSteuerungGelesen(true);
    };
    const struct {
        const char* name;
        // A value of 1 prints the line; the rows use 2 and 0 for a line that is left out.
        int info, path;
        QString file;
        // With 0 the creation date is unknown and its part of the last footer line is dropped,
        // just as an empty customer or program name is.
        double creation;
        const char* customer;
        const char* program;
        // The controller type is printed only if the open set belongs to the recording: its site
        // equals the recorded one, or its program name equals the one in the transcript. Site
        // 'Bahnhof' with program 'P12' on both sides still gives 'KSL 48', while 'Bahnhof' with
        // 'P99' against 'P12' gives 'unbekannt'.
        const char* setSite;
        const char* setProgram;
        QStringList expected;
    } rows[] = {
        {"all three, the set of the recording's site open", 1, 1, file, created, "Stadt", "", "Kreuzung Nord", "P99",
         {line1, line2,
          createdText + QStringLiteral(", Standort 'Kreuzung Nord', Auftraggeber 'Stadt', Anlagentyp 'KSL 48'")}},
        {"no file loaded: no path line; the site names the set", 1, 1, QString(), 0, "", "", "Kreuzung Nord", "P99",
         {line1, QStringLiteral("Standort 'Kreuzung Nord', Anlagentyp 'KSL 48'")}},
        {"the transcript names the set's program, the sites differ", 1, 1, QString(), 0, "", "P12", "Bahnhof", "P12",
         {line1, QStringLiteral("Standort 'Kreuzung Nord', Programmname 'P12', Anlagentyp 'KSL 48'")}},
        {"path switched off", 2, 0, file, 0, "", "", "Kreuzung Nord", "P99",
         {QStringLiteral("Standort 'Kreuzung Nord', Anlagentyp 'KSL 48'")}},
        {"a recording of another junction, loaded from its file", 1, 1, file, 0, "", "P12", "Bahnhof", "P99",
         {line1, line2, QStringLiteral("Standort 'Kreuzung Nord', Programmname 'P12', Anlagentyp 'unbekannt'")}},
        {"another junction, no program named", 2, 0, file, 0, "", "", "Bahnhof", "P99",
         {QStringLiteral("Standort 'Kreuzung Nord', Anlagentyp 'unbekannt'")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        openSet(row.setSite, row.setProgram);
        // Three seconds are enough, since the footer depends on the list's parameters and not on
        // its length. The site 'Kreuzung Nord' in the expected lines comes from this transcript.
        std::unique_ptr<DisplayDataList> shown(listOf(asRunPrintout(3)));
        shown->m_creationTime = row.creation;
        shown->m_Customer = QLatin1String(row.customer);
        shown->m_ProgramName = QLatin1String(row.program);
        AnalysePrintSettings settings;
        settings.druckDruckInfo = row.info;
        settings.druckDatenpfad = row.path;
        const AnalysePrintDruck druck(*shown, shown->cbegin(), shown->cend(), settings, row.file,
                                      QStringLiteral("Korvalinde 1.00"), kNow);
        EXPECT_EQ(druck.footerLines(), row.expected);
    }
    PrintoutFacts::install(previous);
    // The flag is global like the printout facts, so it is taken back for the tests that follow.
    setSteuerungGelesen(false);
    EXPECT_EQ(AnalysePrintDruck::pageLine(line1, 2, 3),
              QStringLiteral("Mitschrieb Korvalinde 1.00, 05.03.2026 14:07:09, Seite 2 von 3"));
}

TEST_F(AnalysePrintDruckTest, WithoutFooterLinesTheDrawingReachesTheBottomOfThePage)
{
    std::unique_ptr<DisplayDataList> shown(listOf(asRunPrintout(5)));
    // Date and site would each fill the facts line even with both switches at 0, so they are
    // emptied as well. The controller type alone does not bring that line about.
    shown->m_creationTime = 0;
    shown->m_Location.clear();
    AnalysePrintSettings settings;
    settings.druckDruckInfo = 0;
    settings.druckDatenpfad = 0;
    AnalysePrintDruck druck(*shown, shown->cbegin(), shown->cend(), settings, QStringLiteral("x.kvm"), {}, kNow);
    EXPECT_TRUE(druck.footerLines().isEmpty());
    auto printer = TRecordingPrinter::a4(true);
    const AnalysePrintMetrics metrics{0, 0, printer.pageWidth(), printer.pageHeight(), 600, 600};
    druck.PrintPages(printer, metrics);
    EXPECT_EQ(druck.imageArea(), QRect(0, 0, printer.pageWidth(), printer.pageHeight()));
    EXPECT_TRUE(druck.footerArea().isEmpty());

    // Each footer line takes 5 mm at 25.6 mm to the inch: the print information and the
    // line that names the controller type.
    settings.druckDruckInfo = 1;
    AnalysePrintDruck withInfo(*shown, shown->cbegin(), shown->cend(), settings, {}, {}, kNow);
    ASSERT_EQ(withInfo.footerLines().size(), 2);
    auto second = TRecordingPrinter::a4(true);
    withInfo.PrintPages(second, metrics);
    // Two lines take 2 * 5 * 600 / 25.6 = 234.375 dots. Cutting the remaining height down to a
    // whole number leaves the drawing the smaller part, so the footer is 235 dots high.
    const int imageBottom = int(printer.pageHeight() - 2 * 5 * 600 / 25.6);
    // QRect::bottom() is the last row inside the rectangle, hence the 1 to reach the first row of
    // the footer. The two areas must meet without a gap or an overlap.
    EXPECT_EQ(withInfo.imageArea().bottom() + 1, imageBottom);
    EXPECT_EQ(withInfo.footerArea(), QRect(0, imageBottom, printer.pageWidth(), printer.pageHeight() - imageBottom));
}

TEST_F(AnalysePrintDruckTest, PagesHold180SecondsAndNoEmptyPageFollowsTheLast)
{
    const struct {
        int seconds;
        // 400 seconds make pages of 180, 180 and 40; 360 fill two pages exactly and must not start
        // a third; 181 need a second page for one single second; an empty capture has no page at
        // all.
        int pages;
    } rows[] = {{400, 3}, {360, 2}, {181, 2}, {0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.seconds);
        std::unique_ptr<DisplayDataList> shown(listOf(asRunPrintout(row.seconds)));
        AnalysePrintDruck druck(*shown, shown->cbegin(), shown->cend(), AnalysePrintSettings(), {}, {}, kNow);
        std::vector<std::pair<int, int>> told;
        // Starts at -1 so that a reported count of 0 differs from a callback that was never
        // called.
        int counted = -1;
        druck.onCounted = [&counted](int pages) { counted = pages; };
        druck.onPage = [&told](int page, int pages) { told.emplace_back(page, pages); };
        // A printer of 150 dots to the inch lays the pages out alike and draws them faster.
        TRecordingPrinter printer(1754, 1240, false, 150);
        // 1754 by 1240 dots at 150 to the inch is A4 landscape, the same paper as the 600 dot
        // printer of the other tests.
        druck.PrintPages(printer, {0, 0, printer.pageWidth(), printer.pageHeight(), 150, 150});
        EXPECT_EQ(druck.displayTicks(), 180);
        EXPECT_EQ(counted, row.pages);
        std::vector<std::pair<int, int>> expected;
        for (int p = 1; p <= row.pages; ++p)
            expected.emplace_back(p, row.pages);
        EXPECT_EQ(told, expected);
        // The recording printer holds one page from the beginning, so even a printout of 0 pages
        // leaves one behind. A count above the expected one would mean a page break after the last
        // page.
        EXPECT_EQ(int(printer.pages().size()), std::max(row.pages, 1)) << "a new page only between two pages";
        // Drawing and footer are drawn on every page as lines and texts, not as pictures.
        for (int p = 0; p < row.pages; ++p) {
            SCOPED_TRACE(p + 1);
            EXPECT_TRUE(printer.ops(p, [](const DrawOp& op) { return op.kind == DrawOp::Picture; }).empty());
            // The recorder counts pages from 0 and the footer from 1, hence p and p + 1. With 0
            // pages the loop is not entered, so the first footer line is asked for only when there
            // is a page to carry it.
            EXPECT_NE(printer.findText(p, AnalysePrintDruck::pageLine(druck.footerLines().constFirst(), p + 1, row.pages)),
                      nullptr);
            EXPECT_FALSE(printer.ops(p, [](const DrawOp& op) { return op.kind == DrawOp::Line; }).empty());
        }
    }
}

// The drawing is copied onto the page as a picture; its texts are looked at where they are
// drawn, on the sheet, with the legend's captions and the group labels among them.
TEST_F(AnalysePrintDruckTest, NoTextOfAPageRunsIntoAnotherOrOffTheSheet)
{
    std::unique_ptr<DisplayDataList> shown(listOf(asRunPrintout(200)));
    AnalysePrintDruck druck(*shown, shown->cbegin(), shown->cend(), AnalysePrintSettings(), QStringLiteral("x.kvm"),
                            QStringLiteral("Korvalinde 1.00"), kNow);
    int drawn = 0;
    // Called once for each page with the drawing and the footer. Both are replayed on a canvas
    // that records what is drawn, so the positions of the texts can be compared in the sheet's own
    // pixels.
    druck.onDrawn = [&drawn](Graphics2D::DrawingArea& drawing, Graphics2D::DrawingArea& footer) {
        for (Graphics2D::DrawingArea* area : {&drawing, &footer}) {
            std::vector<Page> pages{Page{}};
            TRecordingCanvas canvas(pages, 72, 72);
            area->DrawOn(canvas);
            const QSize sheet = area->sheetPixels();
            // The findings are joined and compared with an empty string, so that a failure shows
            // the texts concerned and not just a number.
            EXPECT_EQ(textCollisions(pages.front()).join(u'\n').toStdString(), "");
            const QStringList outside = outsidePage(pages.front(), sheet).filter(QStringLiteral("\""));
            EXPECT_EQ(outside.join(u'\n').toStdString(), "");
        }
        ++drawn;
    };
    auto printer = TRecordingPrinter::a4(true);
    druck.PrintPages(printer, {0, 0, printer.pageWidth(), printer.pageHeight(), 600, 600});
    // 200 seconds need two pages. Without this count the test would also pass if the callback
    // never ran and nothing was looked at.
    EXPECT_EQ(drawn, 2);
}

TEST_F(AnalysePrintDruckTest, EachAxisIsMeasuredWithItsOwnResolution)
{
    // A printer that has twice the dots across: the page is at least 7804 dots wide, which
    // at 900 dots to the inch leaves room for 126 seconds, not 180.
    std::unique_ptr<DisplayDataList> shown(listOf(asRunPrintout(0)));
    AnalysePrintSettings settings;
    settings.druckDruckInfo = 0;
    settings.druckDatenpfad = 0;
    shown->m_Location.clear();
    shown->m_creationTime = 0;
    AnalysePrintDruck druck(*shown, shown->cbegin(), shown->cend(), settings, {}, {}, kNow);
    TRecordingPrinter printer(2000, 1000, false, 450);
    // The last two numbers are the dots to the inch across and down. 7804 dots are about 8.7
    // inches at 900, but would pass for 17.3 inches if measured with the vertical 450.
    druck.PrintPages(printer, {0, 0, 2000, 1000, 900, 450});
    EXPECT_EQ(druck.displayTicks(), 126);
    // The seconds that fit on a page are worked out even when the capture has none, so the layout
    // can be checked without drawing a page.
    EXPECT_EQ(druck.pageCount(), 0);
}

// Runs the printout through the real window. Each test gets a window of its own, created after the
// base fixture is set up and destroyed before that is torn down, so the window never outlives what
// the fixture provides.
class AnalysePrintWindowDruckTest : public AnalysePrintFixture {
protected:
    void SetUp() override
    {
        AnalysePrintFixture::SetUp();
        main.pdfFile = file(QStringLiteral("druck.pdf"));
        form = std::make_unique<TFormAnalysePrint>();
    }
    void TearDown() override
    {
        // A window still shown is closed first, so that it goes through its normal closing before
        // it is destroyed.
        if (form->isVisible())
            form->close();
        form.reset();
        AnalysePrintFixture::TearDown();
    }
    // Writes the transcript to a file and opens it the way a user does. The answer to the file
    // dialog has to be registered before ShowAnalysedData, because the dialog is opened and
    // answered inside that call.
    void load(const QStringList& lines, const QString& name = QStringLiteral("Mitschrieb1.kvm"))
    {
        const QString path = file(name);
        writeTranscript(path, lines);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenData"), [path](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(path);
            d.done(QDialog::Accepted);
        });
        form->ShowAnalysedData();
    }
    // The band from the index-th to the other-th second shown.
    void mark(int from, int to)
    {
        // The positions count the seconds on the scale; a group line between them takes up none.
        // They may be given in either order, and one caller passes 60 and 40.
        Graphics2D::XScaleSelection* band = form->drawing().getXScaleSelection();
        band->SetDisplayDataStart(form->drawing().getXScale()->getTick(uint64_t(from))->getDisplayData());
        band->SetDisplayDataEnd(form->drawing().getXScale()->getTick(uint64_t(to))->getDisplayData());
        form->UpdateSelectionLabels();
    }

    std::unique_ptr<TFormAnalysePrint> form;
};

TEST_F(AnalysePrintWindowDruckTest, PrintingAllGivesLandscapePagesUnderTheFileName)
{
    if (!pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    load(asRunPrintout(360));
    // With 1 the print command opens the print dialog before it prints. The test of the marked
    // range sets 0 and scripts no dialog.
    Druckerauswahl = 1;
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("PrintDialog"), [](QDialog& d) { d.done(QDialog::Rejected); });
        form->MDruckenAlles->trigger();
    }
    // Has to be checked before the second run, which writes to the same path.
    EXPECT_FALSE(QFile::exists(main.pdfFile)) << "a cancelled print dialog prints nothing";

    // A title of its own shows both halves of the rule: the PDF carries the file name without its
    // extension, and the printer has its former title again afterwards.
    main.printer->setDocName(QStringLiteral("vorher"));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("PrintDialog"), [](QDialog& d) { d.done(QDialog::Accepted); });
        dialogs.expect(QStringLiteral("PrintFileDialog"), [](QDialog& d) { d.done(QDialog::Accepted); });
        form->MDruckenAlles->trigger();
    }
    EXPECT_EQ(pdfPageCount(main.pdfFile), 2) << "seconds 0 to 179 and 180 to 359, no third page";
    EXPECT_EQ(pdfTitle(main.pdfFile), QStringLiteral("Mitschrieb1"));
    EXPECT_EQ(main.printer->docName(), QStringLiteral("vorher")) << "the printer's title comes back";
    EXPECT_EQ(main.printer->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(main.printer->resolution(), 600);
    // What the window shows while printing must be undone at the end: the menu can be used again,
    // the progress display is hidden and no override cursor is left.
    EXPECT_TRUE(form->MDrucken->menuAction()->isEnabled());
    EXPECT_FALSE(form->ProgressBarPrint->isVisible());
    EXPECT_FALSE(form->LabelPrinting->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The hidden label keeps its last message, so it tells that progress was reported up to page 2
    // of 2.
    EXPECT_EQ(form->LabelPrinting->text(), StringTools::substResourceString(9308, QStringLiteral("{1}"),
                                                                           QStringLiteral("2"), QStringLiteral("{2}"),
                                                                           QStringLiteral("2")));
    pdfPageToScreenshot(main.pdfFile, 1, QStringLiteral("AnalysePrintDruck"), 60);
}

// A page of the printout is drawn with lines and texts: a long capture makes a PDF file
// of a few hundred kilobytes a page at most, whose texts a reader can search.
TEST_F(AnalysePrintWindowDruckTest, PrintingAllGivesPagesOfLinesAndTextsOfAtMost300KBEach)
{
    if (!pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    load(asRunPrintout(900));
    form->MDruckenAlles->trigger();
    // The size per page below is an average over five pages, 900 / 180, and means something only
    // if there are exactly five.
    ASSERT_EQ(pdfPageCount(main.pdfFile), 5);
    const qint64 perPage = QFileInfo(main.pdfFile).size() / 5;
    RecordProperty("BytesPerPage", QString::number(perPage).toStdString());
    std::cout << "analysis printout: " << QFileInfo(main.pdfFile).size() << " bytes for 5 pages, " << perPage
              << " a page\n";
    EXPECT_LE(perPage, 300 * 1024);
    const QString text = pdfText(main.pdfFile);
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 5 von 5"))) << "the footer is text";
    EXPECT_TRUE(text.contains(QStringLiteral("Kfz Nord"))) << "the group labels are text";
    pdfPageToScreenshot(main.pdfFile, 2, QStringLiteral("AnalysePrintDruckVector"), 100);
}

// A transcript of an earlier build, without its closing record, says so on paper; one the
// program wrote whole does not.
TEST_F(AnalysePrintWindowDruckTest, ATranscriptWithoutClosingIsPrintedAsUnproven)
{
    if (!pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    for (const bool alt : {true, false}) {
        SCOPED_TRACE(alt ? "earlier build" : "written whole");
        // The two writers are chosen by one conditional expression and so must have the same
        // signature. Both passes write to the same file name, the second over the first.
        const QString path = file(QStringLiteral("Alt.kvm"));
        (alt ? writeOldTranscript : writeTranscript)(path, asRunPrintout(60));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenData"), [path](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(path);
            d.done(QDialog::Accepted);
        });
        form->ShowAnalysedData();
        // Without this the second pass could read the PDF of the first if its own printing failed.
        QFile::remove(main.pdfFile);
        form->MDruckenAlles->trigger();
        const QString text = pdfText(main.pdfFile);
        EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von 1"))) << qPrintable(text);
        // Compares for equality with alt, so the note must be there for the unclosed transcript
        // and must be missing for the closed one.
        EXPECT_EQ(text.contains(LoadStr(15006)), alt) << qPrintable(text);
        // The second pass opens its file again through ShowAnalysedData, so the window starts
        // closed both times.
        form->close();
    }
}

// The colours of one bar, second by second, along a row of a page picture: green and
// amber runs, merged where only a frame or a digit lies between two of one colour.
QString coloursAlong(const QImage& page, int y)
{
    QString runs;
    for (int x = 0; x < page.width(); ++x) {
        const QColor c = page.pixelColor(x, y);
        QChar k;
        // The limits leave a gap on purpose-sized margins: a blended edge with red between 90 and
        // 190 is neither colour and adds no letter, nor does the white, grey or black of paper,
        // frames and digits.
        if (c.red() < 90 && c.green() > 190 && c.blue() < 90)
            k = u'G';
        else if (c.red() > 190 && c.green() > 190 && c.blue() < 90)
            k = u'Y';
        else
            continue;
        if (runs.isEmpty() || runs.back() != k)
            runs += k;
    }
    return runs;
}

// Every recorded second is on paper: the last second of each page of 180 and the capture's
// final second too. Group 1 changes between green and amber every second, so each second is
// a run of its own colour on the page.
TEST_F(AnalysePrintWindowDruckTest, EveryRecordedSecondIsDrawnTheLastOfEachPageIncluded)
{
    if (!pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    QStringList lines = asRunPrintout(400, 60, {1, 2, 3, 4}, 2);
    // The seconds are the last 400 lines of the transcript, one line each. What stands before them
    // is the header, which must stay as it is for the groups to be known.
    const int header = int(lines.size()) - 400;
    for (int t = 0; t < 400; ++t)
        lines[header + t] = QString::asprintf(" P1 %03d %s R ", t % 60, t % 2 == 0 ? "Gr" : "Ge");
    load(lines);
    form->MDruckenAlles->trigger();
    ASSERT_EQ(pdfPageCount(main.pdfFile), 3);
    const int seconds[] = {180, 180, 40};
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QString png = pdfPageToScreenshot(main.pdfFile, page, QStringLiteral("AnalyseSekunden%1").arg(page), 300);
        const QImage picture(png);
        ASSERT_FALSE(picture.isNull());
        // Group 1's bar is the row of the page with the most changes of colour.
        QString best;
        // Every second row is enough, as a bar is more than one row high. Rows through text or
        // other groups give shorter strings, and the longest one is taken.
        for (int y = 0; y < picture.height(); y += 2) {
            const QString runs = coloursAlong(picture, y);
            if (runs.size() > best.size())
                best = runs;
        }
        QString expected;
        // Counting from 0 on each page is right because the pages begin at seconds 0, 180 and 360,
        // all even and therefore green. If the last second were missing, page 3 would give 39
        // letters and not 40.
        for (int t = 0; t < seconds[page - 1]; ++t)
            expected += t % 2 == 0 ? u'G' : u'Y';
        EXPECT_EQ(best.toStdString(), expected.toStdString());
    }
}

TEST_F(AnalysePrintWindowDruckTest, TheMarkedRangeHoldsEveryLineBetweenItsMarksAndNoneOutside)
{
    QStringList lines = asRunPrintout(0, 60, {1, 2});
    for (int s = 0; s < 50; ++s)
        lines << planLine(s);
    // A group line in the middle of the capture, between seconds 49 and 50. It must be copied when
    // the range spans it and must not shift the seconds behind it.
    lines << QStringLiteral(" 3: Fg Ost");
    for (int s = 50; s < 100; ++s)
        lines << planLine(s);
    load(lines);
    IDisplayDataList::const_iterator first, end;
    EXPECT_FALSE(form->markedRange(first, end)) << "no band";
    // The menu entry is enabled or disabled when the menu is about to open, so the signal is sent
    // by hand before the state is read.
    emit form->MDrucken->aboutToShow();
    EXPECT_FALSE(form->MDruckenMarkiertenBereich->isEnabled());

    const struct {
        const char* name;
        // The first row marks backwards, from 60 to 40, and still expects 40 to 60 in rising
        // order: 21 seconds and the group line. Both marks belong to the range, so 10 to 20 gives
        // 11 seconds.
        int from, to;
        int firstSecond, lastSecond;
        bool groupLine;
    } rows[] = {
        {"around the group line", 60, 40, 40, 60, true},
        {"before it", 10, 20, 10, 20, false},
        {"up to the last line", 70, 99, 70, 99, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mark(row.from, row.to);
        emit form->MDrucken->aboutToShow();
        EXPECT_TRUE(form->MDruckenMarkiertenBereich->isEnabled());
        // The range is half open, like cbegin and cend: end stands behind the last marked line. In
        // the row that runs up to second 99 it is therefore the end of the list.
        ASSERT_TRUE(form->markedRange(first, end));
        const DisplayDataList* shown = form->getDisplayDataList();
        // The iterators point into the window's own list, so that same list has to be passed with
        // them.
        AnalysePrintDruck druck(*shown, first, end, AnalysePrintSettings(), {}, {}, kNow);
        QStringList printed;
        for (const IDisplayData* item : druck.lines())
            printed << item->originalLine();
        QStringList expected;
        for (int s = row.firstSecond; s <= row.lastSecond; ++s) {
            expected << planLine(s);
            if (s == 49 && row.groupLine)
                expected << QStringLiteral(" 3: Fg Ost");
        }
        EXPECT_EQ(printed, expected);
        EXPECT_EQ(planLinesOf(druck.lines()), row.lastSecond - row.firstSecond + 1);
        EXPECT_EQ(druck.lines().m_groupCountTable, 4) << "the parameters travel with the copy";
    }
    // Asked only here, because the checks above need no PDF and should run on machines without the
    // tools too.
    if (!pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    Druckerauswahl = 0;
    form->MDruckenMarkiertenBereich->trigger();
    // The band of the last row, 70 to 99, is still set. Its 30 seconds fit on one page.
    EXPECT_EQ(pdfPageCount(main.pdfFile), 1);
}

} // namespace
