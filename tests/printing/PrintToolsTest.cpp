// The print primitives, the page frame and the page footer, on a recording printer.

#include "PrintFixture.h"

#include "common/AppGlobals.h"
#include "printing/PrintTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include "model/GroupMasterData.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstring>

using kvtest::DrawOp;
using kvtest::ofKind;
using kvtest::TRecordingPrinter;

namespace {

// The canvas is a reference into the recording printer, so printer has to stay declared before it.
// The base SetUp runs first and resets the print settings; the font set after it gives the width
// measurements a defined start.
class PrintToolsTest : public kvtest::PrintTest {
protected:
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    ICanvas& canvas = printer.canvas();

    void SetUp() override
    {
        PrintTest::SetUp();
        canvas.setFont({QStringLiteral("Times New Roman"), 8, false, Qt::black});
    }
    const kvtest::Page& page() const { return printer.pages().back(); }
};

} // namespace

TEST_F(PrintToolsTest, CuttingTextsToAWidth)
{
    const int wide = 1'000'000;
    const int abcd = canvas.textWidth(QStringLiteral("ABCD"));
    struct Case {
        const char* name;
        QByteArray field; // 40 bytes of field, padded with blanks
        int maxL;
        QString expected;
    };
    const auto field = [](const char* text) {
        QByteArray bytes(text);
        bytes.append(QByteArray(40 - bytes.size(), ' '));
        return bytes;
    };
    // The width limit is inclusive: abcd pixels keep ABCD, abcd - 1 loses the whole D. The two
    // fields with a zero byte state their lengths, 5 and 7, because a plain literal would end at
    // that byte; the x bytes after the second would show in the result if reading went on past the
    // zero.
    const Case cases[] = {
        {"40 characters that fit: only 32 are read", QByteArray(40, 'W'), wide, QString(32, u'W')},
        {"fits: unchanged", field("ABCD"), wide, QStringLiteral("ABCD")},
        {"exactly the width", field("ABCDEFGH"), abcd, QStringLiteral("ABCD")},
        {"one pixel short of the width", field("ABCDEFGH"), abcd - 1, QStringLiteral("ABC")},
        {"width 0", field("ABCD"), 0, QString()},
        {"negative width", field("ABCD"), -7, QString()},
        {"first byte zero", QByteArray("\0ABCD", 5) + QByteArray(35, ' '), wide, QString()},
        {"only blanks", field(""), wide, QString()},
        {"up to a zero byte, blanks before it removed", QByteArray("AB  \0CD", 7) + QByteArray(33, 'x'), wide,
         QStringLiteral("AB")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text256Cut(printer, c.field.constData(), c.maxL), c.expected) << c.name;

    // A text is not limited to 32 characters, and prints as the code page holds it.
    EXPECT_EQ(AnsiText256Cut(printer, QString(40, u'W'), wide), QString(40, u'W'));
    // The euro sign survives, while the omega, which the code page does not hold, comes back as a
    // question mark.
    EXPECT_EQ(AnsiText256Cut(printer, QStringLiteral("5 € Ω"), wide), QStringLiteral("5 € ?"));
    EXPECT_EQ(AnsiText256Cut(printer, QStringLiteral("ABCDEFGH"), abcd), QStringLiteral("ABCD"));
    EXPECT_TRUE(page().empty()) << "cutting paints nothing";
}

TEST_F(PrintToolsTest, PlacingTextsAndNumbersInACell)
{
    const int X = 100, Y = 200, XB = 1000, YB = 300;
    struct Case {
        const char* name;
        std::function<void()> print;
        QString text;
        // x of the text from its measured width w
        std::function<int(int w)> x;
    };
    // With X = 100 and XB = 1000 the left text starts at 200, a tenth into the cell, and the
    // right-aligned one ends at 1000, a tenth before the cell's right edge at 1100. Centring
    // halves the free width in whole pixels.
    const Case cases[] = {
        {"left", [&] { TextLinks(printer, QStringLiteral("Abc"), X, Y, XB, YB); }, QStringLiteral("Abc"),
         [&](int) { return X + XB / 10; }},
        {"centred", [&] { TextZentriert(printer, QStringLiteral("Abc"), X, Y, XB, YB); }, QStringLiteral("Abc"),
         [&](int w) { return X + (XB - w) / 2; }},
        {"negative number centred", [&] { LongZentriert(printer, -42, X, Y, XB, YB); }, QStringLiteral("-42"),
         [&](int w) { return X + (XB - w) / 2; }},
        {"number right", [&] { LongRechts(printer, 7, X, Y, XB, YB); }, QStringLiteral("7"),
         [&](int w) { return X + XB * 9 / 10 - w; }},
        {"yes sign", [&] { BoolZentriert(printer, true, X, Y, XB, YB); }, QStringLiteral("X"),
         [&](int w) { return X + (XB - w) / 2; }},
    };
    for (const Case& c : cases) {
        printer.newPage();
        c.print();
        const auto texts = ofKind(printer, int(printer.pages().size()) - 1, DrawOp::Text);
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_EQ(texts[0].text, c.text) << c.name;
        EXPECT_EQ(texts[0].from.x(), c.x(texts[0].textSize.width())) << c.name;
        EXPECT_EQ(texts[0].from.y(), Y + (YB - texts[0].textSize.height()) / 2) << c.name;
    }

    printer.newPage();
    BoolZentriert(printer, false, X, Y, XB, YB);
    EXPECT_TRUE(page().empty()) << "no to print: nothing at all";

    // A number wider than nine tenths of the cell starts left of the cell.
    printer.newPage();
    // Nine tenths of 40 are 36, so the text starts at 136 less its width and falls left of 100 as
    // soon as it is wider than 36 pixels.
    LongRechts(printer, 123456789, X, Y, 40, YB);
    EXPECT_LT(page().at(0).from.x(), X);

    // A text taller than its cell starts above it by half the difference, truncated toward
    // zero (an odd difference does not round the other way).
    printer.newPage();
    const int h = canvas.textHeight(QStringLiteral("Abc"));
    // With h = 12 the cell is 9 and the free height -3, which C++ halves to -1: the text starts at
    // 199, where rounding down would give 198.
    const int cell = (h % 2 == 0) ? 9 : 10; // so that h - cell is odd
    TextZentriert(printer, QStringLiteral("Abc"), X, Y, XB, cell);
    EXPECT_EQ(page().at(0).from.y(), Y - (h - cell) / 2);
    // The remainder is 1 only for a positive odd difference; a cell taller than the text would
    // give -1 or 0, so this also confirms that the text overhangs.
    EXPECT_EQ((h - cell) % 2, 1);
}

TEST_F(PrintToolsTest, LinesKeepTheirPenWidth)
{
    StrichW(printer, 10, 500, 2, 40);
    EXPECT_EQ(canvas.penWidth(), 2);
    StrichS(printer, 20, 300, 3, 60);
    EXPECT_EQ(canvas.penWidth(), 3);
    ASSERT_EQ(page().size(), 2u);
    EXPECT_EQ(page()[0].from, QPoint(10, 40));
    EXPECT_EQ(page()[0].to, QPoint(500, 40));
    EXPECT_EQ(page()[0].penWidth, 2);
    EXPECT_EQ(page()[1].from, QPoint(60, 20));
    EXPECT_EQ(page()[1].to, QPoint(60, 300));
    EXPECT_EQ(page()[1].penWidth, 3);
}

TEST_F(PrintToolsTest, GroupLabelsByNumberOrByName)
{
    // Groups are numbered from 1 and stored from 0, so index 2 holds the name of group 3 and index
    // 3 the empty one of group 4.
    PutString10(QStringLiteral("K1 links"), SigGrpStamm[2].Bezeichnung);
    PutString10(QString(), SigGrpStamm[3].Bezeichnung);
    canvas.setFontSize(9);

    BezZwStandard = 1;
    PGrpNum(printer, 3, 0, 0, 400, 100);
    BezZwStandard = 0;
    PGrpNum(printer, 3, 0, 0, 400, 100);
    PGrpNum(printer, 4, 0, 0, 400, 100); // no name
    PGrpNum(printer, 40, 0, 0, 400, 100); // no such group

    const auto texts = ofKind(printer, 0, DrawOp::Text);
    ASSERT_EQ(texts.size(), 2u) << "an empty name prints nothing";
    EXPECT_EQ(texts[0].text, QStringLiteral("3"));
    EXPECT_EQ(texts[0].font.size, 9);
    EXPECT_EQ(texts[1].text, QStringLiteral("K1 li"));
    EXPECT_EQ(texts[1].font.size, 6);
    EXPECT_EQ(canvas.font().size, 9) << "the font size is put back, after an empty name too";
}

TEST_F(PrintToolsTest, PageFrame)
{
    const int W = printer.pageWidth(), H = printer.pageHeight();
    // The yellow brush, the odd rectangle and the -1 values are there to be overwritten or
    // ignored: the frame has to choose its own brush, leave the rectangle alone and fill in all
    // three results.
    canvas.setBrushColour(Qt::yellow);
    QRect rect(5, 6, 7, 8);
    int pRand = -1, pStartX = -1, pStartY = -1;
    MaskeOhneInfoBlockDrucken(printer, rect, QStringLiteral("Überschrift"), pRand, pStartX, pStartY);
    EXPECT_EQ(rect, QRect(5, 6, 7, 8));
    EXPECT_EQ(printer.title(), QStringLiteral("Korvalinde"));
    // The margin is 7.1 percent of the width, cut to whole pixels: a width of 1100 gives 78 and a
    // right edge of 1022. The lower edge is at 93.1 percent of the height.
    EXPECT_EQ(pRand, int(W * 0.071));
    EXPECT_EQ(pStartX, W - pRand);
    EXPECT_EQ(pStartY, int(H * 0.931));

    // The values do not depend on the rectangle.
    int again[3];
    // This draws a second frame on the same page, so the line check below stops once it has the
    // first five.
    MaskeOhneInfoBlockDrucken(printer, QRect(-100, -100, 50000, 50000), QStringLiteral("x"), again[0], again[1],
                              again[2]);
    EXPECT_EQ(again[0], pRand);
    EXPECT_EQ(again[1], pStartX);
    EXPECT_EQ(again[2], pStartY);

    const kvtest::Page& ops = printer.pages()[0];
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0].kind, DrawOp::Fill);
    EXPECT_EQ(ops[0].rect, QRect(0, 0, W, H));
    EXPECT_EQ(ops[0].brushColour, QColor(Qt::white));

    const DrawOp* headline = printer.findText(0, QStringLiteral("Überschrift"));
    ASSERT_NE(headline, nullptr);
    // Both halves are truncated separately: page width 1000 and text width 501 give 500 - 250 =
    // 250, whereas halving the difference would give 249.
    EXPECT_EQ(headline->from, QPoint(W / 2 - headline->textSize.width() / 2, int(H * 0.05)));
    EXPECT_EQ(headline->font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(headline->font.size, 11);
    EXPECT_TRUE(headline->font.bold);

    std::set<std::tuple<int, int, int, int>> lines;
    for (const DrawOp& op : ofKind(printer, 0, DrawOp::Line)) {
        if (lines.size() == 5)
            break;
        EXPECT_EQ(op.penWidth, 2);
        lines.insert({op.from.x(), op.from.y(), op.to.x(), op.to.y()});
    }
    const int top = int(H * 0.046), band = int(H * 0.076), bottom = int(H * 0.931);
    const std::set<std::tuple<int, int, int, int>> expected = {
        {pRand, top, pRand, bottom},         {W - pRand, top, W - pRand, bottom}, {pRand, top, W - pRand, top},
        {pRand, band, W - pRand, band},      {pRand, bottom, W - pRand, bottom},
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(canvas.penWidth(), 2);
    EXPECT_EQ(canvas.brushColour(), QColor(Qt::white));

    // A headline wider than the page is centred all the same.
    printer.newPage();
    const QString wide(400, u'W');
    MaskeOhneInfoBlockDrucken(printer, rect, wide, pRand, pStartX, pStartY);
    const DrawOp* wideHeadline = printer.findText(1, wide);
    ASSERT_NE(wideHeadline, nullptr);
    EXPECT_LT(wideHeadline->from.x(), 0);
    EXPECT_GT(wideHeadline->from.x() + wideHeadline->textSize.width(), W);
}

TEST_F(PrintToolsTest, FooterLinesFollowTheirSettings)
{
    const int H = printer.pageHeight();
    // The product is taken in float and then truncated, and has to match to the pixel; a double
    // product may fall on the other side of a whole number.
    const int first = int(float(H) * 0.945f), second = int(float(H) * 0.965f);
    struct Case {
        int info, path;
        std::vector<std::pair<QString, int>> lines; // text start, y
    };
    const QString created = QStringLiteral("Erstellt mit ");
    const QString project = QStringLiteral("Projekt /daten/Kreuzung.kvd");
    // The project line has no fixed place: it takes the upper line when the other one is switched
    // off, and the lower one when both are printed. Only line starts are compared, because the
    // first line carries a date and time.
    const Case cases[] = {
        {1, 1, {{created, first}, {project, second}}},
        {0, 1, {{project, first}}},
        {1, 0, {{created, first}}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        DruckDruckInfo = c.info;
        DruckDatenpfad = c.path;
        printer.newPage();
        // A font unlike the footer's in name, size and weight shows that the footer sets its own.
        // Afterwards the canvas is left with Times New Roman 10 without bold, so the caller's font
        // is not put back.
        canvas.setFont({QStringLiteral("Arial"), 7, true, Qt::black});
        SeitenEnde(printer, 3, 12, QStringLiteral("/daten/Kreuzung.kvd"));
        const auto texts = ofKind(printer, int(printer.pages().size()) - 1, DrawOp::Text);
        ASSERT_EQ(texts.size(), c.lines.size()) << c.info << c.path;
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(texts[i].text.startsWith(c.lines[i].first)) << texts[i].text.toStdString();
            EXPECT_EQ(texts[i].from.y(), c.lines[i].second);
            EXPECT_EQ(texts[i].from.x(), printer.pageWidth() / 2 - texts[i].textSize.width() / 2);
            EXPECT_EQ(texts[i].font.name, QStringLiteral("Times New Roman"));
            EXPECT_EQ(texts[i].font.size, 10);
            EXPECT_TRUE(texts[i].font.bold);
        }
        EXPECT_FALSE(canvas.font().bold);
        EXPECT_EQ(canvas.font().size, 10);
        EXPECT_EQ(canvas.font().name, QStringLiteral("Times New Roman"));
    }

    // Page 0 stays empty because newPage precedes each case, so page 1 belongs to the first case,
    // which prints both lines; at(0) is the upper one. Its program name comes from the designation
    // of the fake main window.
    const DrawOp line = ofKind(printer, 1, DrawOp::Text).at(0);
    const QRegularExpression pattern(QStringLiteral(
        "^Erstellt mit Korvalinde 1\\.00, \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d, Seite 3 von 12$"));
    EXPECT_TRUE(pattern.match(line.text).hasMatch()) << line.text.toStdString();
}
