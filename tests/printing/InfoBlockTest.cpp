// The info block: its grid on landscape and portrait pages, the texts from the data set and
// the user data, and the logo.

#include "PrintFixture.h"

#include "common/AppGlobals.h"
#include "printing/InfoBlock.h"
#include "printing/PrintTools.h"
#include "text/TextFields.h"

#include "model/GeneralData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

using kvtest::DrawOp;
using kvtest::ofKind;
using kvtest::TRecordingPrinter;

namespace {

class InfoBlockTest : public kvtest::PrintTest {
protected:
    // Takes the first rectangle recorded on the page. That is the block's frame as long as nothing
    // else draws a rectangle before it. The pointer leads into the printer's own record, so it
    // must not outlive the printer; a page without a rectangle gives null.
    static const DrawOp* blockFrame(const TRecordingPrinter& printer, int page = 0)
    {
        for (const DrawOp& op : printer.pages().at(size_t(page)))
            if (op.kind == DrawOp::Rectangle)
                return &op;
        return nullptr;
    }
    // Searches by beginning because a value may be printed cut, when a search for its full text
    // would find nothing.
    static std::vector<DrawOp> textsStartingWith(const TRecordingPrinter& printer, const QString& start)
    {
        return printer.ops(0, [&](const DrawOp& op) { return op.kind == DrawOp::Text && op.text.startsWith(start); });
    }
};

// Equal sides make any stretching show in the proportions of the target rectangle.
QImage squareLogo()
{
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    return image;
}

} // namespace

TEST_F(InfoBlockTest, OnALandscapePageTheBlockEndsOnTheBottomBorderLine)
{
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    const int W = printer.pageWidth(), H = printer.pageHeight();
    // MaskeDrucken fills these three in: the block's left edge, the x of the right border line and
    // the y of the bottom one. The checks measure the frame against them.
    int pRand = 0, pStartX = 0, pStartY = 0;
    MaskeDrucken(printer, QRect(), QStringLiteral("Plan"), pRand, pStartX, pStartY);

    const DrawOp* frame = blockFrame(printer);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->penWidth, 2);
    EXPECT_EQ(frame->rect.topLeft(), QPoint(pRand, int(H * 0.651)));
    EXPECT_EQ(frame->rect.width(), pStartX - pRand) << "fills the frame";
    EXPECT_EQ(frame->rect.height(), int(H * 0.28));
    // Top and height are truncated separately, so their sum can fall a pixel short. With H = 470
    // they are 305.97 and 131.6, giving 305 + 131 = 436, while 0.931 * 470 is 437.57.
    EXPECT_LE(std::abs(frame->rect.top() + frame->rect.height() - pStartY), 1) << "ends on the bottom line";

    // Grid lines k lie at Y + k * Za; lines 7 to 11 stop at the label/value part.
    const int Y = frame->rect.top(), Za = int(H * 0.28) / 13;
    // Keyed by height, so two lines at the same y would count once. The size check below therefore
    // asks for 12 different heights, and a further horizontal line of pen width 1 elsewhere on the
    // page would break it.
    std::map<int, int> rightEnds;
    for (const DrawOp& op : ofKind(printer, 0, DrawOp::Line))
        if (op.horizontal() && op.penWidth == 1)
            rightEnds[op.from.y()] = op.to.x();
    ASSERT_EQ(rightEnds.size(), 12u);
    // Twelve lines part 13 rows. Za is rounded down, so the last row takes the remainder: a height
    // of 142 gives rows of 10 and leaves 22 for the thirteenth.
    for (int k = 1; k <= 12; ++k) {
        ASSERT_TRUE(rightEnds.count(Y + k * Za)) << k;
        EXPECT_EQ(rightEnds[Y + k * Za], pRand + int(W * (k >= 7 && k <= 11 ? 0.411 : 0.634))) << k;
    }
    EXPECT_EQ(printer.canvas().penWidth(), 1);
    // The pen and font left behind matter to whatever prints next: the acceptance form's check
    // list takes its size 8 from here.
    EXPECT_EQ(printer.canvas().font().size, 8);
    EXPECT_TRUE(printer.canvas().font().bold);
}

TEST_F(InfoBlockTest, OnAPortraitPageTheBlockIsLowerAndNarrower)
{
    TRecordingPrinter printer = TRecordingPrinter::a4(false);
    const int W = printer.pageWidth(), H = printer.pageHeight();
    int pRand = 0, pStartX = 0, pStartY = 0;
    MaskeDrucken(printer, QRect(), QStringLiteral("Plan"), pRand, pStartX, pStartY);
    const DrawOp* frame = blockFrame(printer);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->rect.height(), int(H * 0.2));
    // The margin is truncated before it is doubled: W = 1009 gives 1009 - 2 * 100 = 809, where 0.8
    // * W would be 807.
    EXPECT_EQ(frame->rect.width(), W - 2 * int(W * 0.1));
    EXPECT_LT(frame->rect.left() + frame->rect.width(), pStartX) << "does not reach the right border line";
    EXPECT_LT(frame->rect.top() + frame->rect.height(), pStartY - H / 20) << "ends well above the bottom line";
}

TEST_F(InfoBlockTest, RecordFromTheDataSet)
{
    PutString256(QString(40, u'7'), AD.PlanNr);
    PutString256(QStringLiteral("Meier"), AD.Erstellt);
    // The site and client fields are filled with blanks to their end, without terminator.
    PutStringN(QString(32, u'S'), AD.standort1, 32);
    PutStringN(QStringLiteral("Nord"), AD.standort2, 32);
    PutStringN(QStringLiteral("Stadt"), AD.auftrag, 32);
    main.typeShort = QStringLiteral("KSL 12");
    main.appVersion = QStringLiteral("6.91");

    struct Case {
        int type;
        uint8_t option;
        QString expected;
    };
    // Types 3, 4, 5 and 7 show the option as "Ja" or "Nein". For 1 and 6 the text stays empty
    // although the option is set, so it is the type that decides whether anything appears.
    const Case cases[] = {{1, 1, QString()},
                          {4, 1, QStringLiteral("Ja")},
                          {3, 0, QStringLiteral("Nein")},
                          {5, 1, QStringLiteral("Ja")},
                          {7, 0, QStringLiteral("Nein")},
                          {6, 1, QString()}};
    for (const Case& c : cases) {
        AGD.ATyp = c.type;
        AD.AllrotFunkt = c.option;
        // A new record for each case keeps the answer of the case before from standing in for an
        // empty one. Init reads the globals, so type and option have to be set first.
        DruckDaten daten;
        daten.Init();
        EXPECT_EQ(daten.Ueberprogrammierung, c.expected) << c.type;
        EXPECT_EQ(daten.Legende1, QStringLiteral("Plan Nr.:"));
        // The padding is kept: 5 letters and 251 blanks make up the field's 256 characters.
        EXPECT_EQ(daten.Value2, QStringLiteral("Meier") + QString(251, u' '));
        EXPECT_EQ(daten.Value6, QString(32, u'S')) << "read no further than the field";
        // The seventh value continues the site of the sixth, so it has no label of its own.
        EXPECT_EQ(daten.Legende7, QString());
        EXPECT_EQ(daten.Value7.trimmed(), QStringLiteral("Nord"));
        EXPECT_EQ(daten.Anlagetyp, QStringLiteral("KSL 12"));
        EXPECT_EQ(daten.Version, QStringLiteral("6.91"));
    }
}

TEST_F(InfoBlockTest, TextsOfTheBlock)
{
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    const int W = printer.pageWidth(), H = printer.pageHeight();
    // Forty digits are more than the plan number's cell can take, which forces the cut examined
    // below.
    PutString256(QString(40, u'7'), AD.PlanNr);
    PutString256(QStringLiteral("12.03.2024"), AD.ErstelltDatum);
    PutStringN(QStringLiteral("Hauptstraße / Ecke Ring"), AD.standort1, 32);
    SFirma = QStringLiteral("Signalbau Nord GmbH");
    SPLZ = QStringLiteral("12345");
    SOrt = QStringLiteral("Neustadt");
    STelefon = QStringLiteral("0123 4567");
    AGD.ATyp = 4;
    AD.AllrotFunkt = 1;
    main.typeShort = QStringLiteral("KSL 12");

    const int X = 300, Y = 2000;
    InfoBlock(printer, X, Y);
    const int Za = int(H * 0.28) / 13, yText = int(H * 0.026);
    // Text row r begins yText below the block's top, plus r whole rows. On a page 465 pixels high,
    // yText is 12 and Za is 10, so row 5 starts at Y + 62.
    const auto rowY = [&](int r) { return Y + yText + r * Za; };

    const auto plan = textsStartingWith(printer, QStringLiteral("777"));
    ASSERT_EQ(plan.size(), 1u);
    // The cell runs from 0.117 to 0.3 of the page width. The 0.117 is multiplied in float on
    // purpose: in double the product could truncate to a neighbouring pixel.
    EXPECT_LE(plan[0].textSize.width(), int(W * 0.3) - int(float(W) * 0.117f)) << "cut at the type column";
    // Together with the check above this pins the cut exactly: the printed digits fit, and one
    // more would not.
    EXPECT_GT(printer.canvas().textWidth(plan[0].text + u'7'), int(W * 0.3) - int(float(W) * 0.117f))
        << "cut only where the column ends";
    EXPECT_EQ(plan[0].from, QPoint(X + int(float(W) * 0.117f), rowY(0)));
    EXPECT_FALSE(plan[0].font.bold);

    const DrawOp* over = printer.findText(0, QStringLiteral("Überprogrammierung Ja"));
    ASSERT_NE(over, nullptr);
    // The type column stacks its texts from row 0: the type, then the version, then this one.
    // Without a version row 1 stays blank and nothing moves up.
    EXPECT_EQ(over->from, QPoint(X + int(W * 0.3), rowY(2)));
    EXPECT_TRUE(textsStartingWith(printer, QStringLiteral("Version")).empty()) << "no version, no word";
    ASSERT_NE(printer.findText(0, QStringLiteral("KSL 12")), nullptr);
    EXPECT_EQ(printer.findText(0, QStringLiteral("KSL 12"))->from.y(), rowY(0));

    const DrawOp* site = printer.findText(0, QStringLiteral("Hauptstraße / Ecke Ring"));
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->from.y(), rowY(5));
    const DrawOp* date = printer.findText(0, QStringLiteral("12.03.2024"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->from, QPoint(X + int(W * 0.447), rowY(1)));
    ASSERT_NE(printer.findText(0, QStringLiteral("Geprüft:")), nullptr);
    EXPECT_EQ(printer.findText(0, QStringLiteral("Geprüft:"))->from, QPoint(X + int(W * 0.415), rowY(5)));

    const DrawOp* company = printer.findText(0, QStringLiteral("Signalbau Nord GmbH"));
    ASSERT_NE(company, nullptr);
    EXPECT_TRUE(company->font.bold);
    EXPECT_EQ(company->from, QPoint(X + int(W * 0.66), rowY(0)));
    ASSERT_NE(printer.findText(0, QStringLiteral("12345 Neustadt")), nullptr);
    const DrawOp* phone = printer.findText(0, QStringLiteral("0123 4567"));
    ASSERT_NE(phone, nullptr);
    // The indent is truncated apart from the column's start. With W = 1040 the two give 686 + 41 =
    // 727, whereas 0.7 * W would be 728.
    EXPECT_EQ(phone->from, QPoint(X + int(W * 0.66) + int(W * 0.04), rowY(3)));
    ASSERT_NE(printer.findText(0, QStringLiteral("Tel.:")), nullptr);

    // A version fills its place.
    main.appVersion = QStringLiteral("6.91");
    // A second printer keeps the texts of the first run out of the search. The version is read
    // anew on each call, so the changed global is enough.
    TRecordingPrinter again = TRecordingPrinter::a4(true);
    InfoBlock(again, X, Y);
    ASSERT_NE(again.findText(0, QStringLiteral("Version 6.91")), nullptr);
    EXPECT_EQ(again.findText(0, QStringLiteral("Version 6.91"))->from, QPoint(X + int(W * 0.3), rowY(1)));
}

TEST_F(InfoBlockTest, LogoIsPrintedOnlyWhenLoadedSwitchedOnAndOfAKnownKind)
{
    UserLogo::setSource(squareLogo);
    struct Case {
        const char* name;
        int keinLogo;
        bool geladen;
        const char* ext;
        bool printed;
    };
    // Each refused case differs from the printed ones in a single condition. The extension is
    // compared with its case, so ".BMP" fails where ".bmp" passes, and the picture itself is the
    // same throughout.
    const Case cases[] = {
        {"jpg", 0, true, ".jpg", true},       {"bmp", 0, true, ".bmp", true},   {"ico", 0, true, ".ico", true},
        {"emf", 0, true, ".emf", true},       {"upper case", 0, true, ".BMP", false},
        {"other kind", 0, true, ".png", false}, {"switched off", 1, true, ".jpg", false},
        {"not loaded", 0, false, ".jpg", false},
    };
    for (const Case& c : cases) {
        KeinLogo = c.keinLogo;
        LogoGeladen = c.geladen;
        LogoExt = QString::fromLatin1(c.ext);
        // A landscape page whose block is 130 pixels high: Za is 10 and the logo box 67 x 47.
        TRecordingPrinter landscape(700, 465, false);
        // 465 * 0.28 is 130.2, truncated to 130, and 130 / 13 gives the Za of 10. The fixed
        // numbers in the rectangle below hold for this page size alone, hence the ASSERT.
        ASSERT_EQ(int(landscape.pageHeight() * 0.28), 130);
        // The logo comes with the lines, not with the texts, so this call is enough to print it.
        InfoBlockLinien(landscape, 20, 30);
        const auto pictures = ofKind(landscape, 0, DrawOp::Picture);
        ASSERT_EQ(pictures.size(), c.printed ? 1u : 0u) << c.name;
        if (!c.printed)
            continue;
        // The 60 is six rows of 10: the logo starts level with text row 6. In numbers, x is 20 +
        // 462 = 482 and y is 30 + 12 + 60 = 102.
        EXPECT_EQ(pictures[0].rect, QRect(20 + int(700 * 0.66), 30 + int(465 * 0.026) + 60, 67, 47)) << c.name;
        EXPECT_EQ(pictures[0].pictureSize, QSize(50, 50)) << "a square logo is stretched wider than high";
    }

    // Without a picture from the user data there is nothing to print.
    UserLogo::setSource({});
    // The loop ends with the "not loaded" case. All three conditions are set to print again, so
    // that the missing picture is the one reason left for the empty page.
    KeinLogo = 0;
    LogoGeladen = true;
    LogoExt = QStringLiteral(".jpg");
    TRecordingPrinter printer(700, 465, false);
    DruckeLogo(printer, QRect(0, 0, 10, 10));
    EXPECT_TRUE(printer.pages()[0].empty());
}

// Every value of the block, on either page, long enough to pass 32 characters: each is printed
// whole, or cut only where the next grid line or text of its row begins.
TEST_F(InfoBlockTest, NoValueIsCutWhereItsCellHasRoom)
{
    // Builds 50 characters, for example "Q07", 46 times "i" and "E". The number makes the first
    // three characters unique, the narrow letters let many fit into a cell, and the final "E" is
    // there only if the value was printed whole.
    const auto wert = [](int n) { return QStringLiteral("Q%1").arg(n, 2, 10, QChar(u'0')) + QString(46, u'i') + u'E'; };
    int ganz = 0, ueber32 = 0, geprueft = 0;
    for (const bool quer : {true, false}) {
        SCOPED_TRACE(quer ? "landscape" : "portrait");
        DruckDaten daten;
        // Seventeen values, numbered Q00 to Q16 by their index. Postcode and town follow as the
        // eighteenth, since they are printed as one text.
        QString* werte[] = {&daten.Value1, &daten.Value2, &daten.Value3, &daten.Value4, &daten.Value5, &daten.Value6,
                            &daten.Value7, &daten.Value8, &daten.Value9, &daten.Value10, &daten.Value11,
                            &daten.Anlagetyp, &SFirma, &SStrasse, &STelefon, &SFax, &SEmailAdresse};
        std::vector<QString> erwartet;
        for (size_t i = 0; i < std::size(werte); ++i) {
            *werte[i] = wert(int(i));
            erwartet.push_back(*werte[i]);
        }
        // The postcode takes the next free number, so the joined text can be found by its first
        // three characters like the others.
        SPLZ = QStringLiteral("Q17");
        SOrt = QString(46, u'i');
        erwartet.push_back(SPLZ + u' ' + SOrt);
        TRecordingPrinter printer = TRecordingPrinter::a4(quer);
        const int X = 200, Y = 2000;
        InfoBlockLinien(printer, X, Y);
        // Lines and texts are called one by one because this call accepts a record filled by hand,
        // while InfoBlock takes just the position.
        InfoBlockText(printer, X, Y, daten);
        const DrawOp* frame = blockFrame(printer);
        ASSERT_NE(frame, nullptr);
        const auto texte = printer.ops(0, [](const DrawOp& op) { return op.kind == DrawOp::Text; });
        for (const QString& voll : erwartet) {
            SCOPED_TRACE(voll.left(3).toStdString());
            const auto gedruckt = textsStartingWith(printer, voll.left(3));
            ASSERT_EQ(gedruckt.size(), 1u);
            const DrawOp& op = gedruckt[0];
            // A cut value has to be a plain beginning of the full one, with no mark added at the
            // cut.
            ASSERT_TRUE(voll.startsWith(op.text));
            // The room of the cell: up to the next line across the row or text in it; the
            // column beside the frame keeps a margin of a fiftieth of the page to it.
            int rechts = frame->rect.right() - printer.pageWidth() / 50;
            // A vertical line limits the cell only if it crosses the height one pixel below the
            // text's top. Its ends may be recorded in either order, hence min and max.
            for (const DrawOp& l : printer.pages()[0])
                if (l.vertical() && l.from.x() > op.from.x() && std::min(l.from.y(), l.to.y()) <= op.from.y() + 1 &&
                    std::max(l.from.y(), l.to.y()) > op.from.y() + 1)
                    rechts = std::min(rechts, l.from.x());
            // Labels count as well as values, but only at exactly the same y, which is how texts
            // of one row are recognised.
            for (const DrawOp& t : texte)
                if (t.from.y() == op.from.y() && t.from.x() > op.from.x())
                    rechts = std::min(rechts, t.from.x());
            const int platz = rechts - op.from.x();
            if (op.text != voll) {
                // Adds the next character of the full value and expects it to overflow. The index
                // is valid because a beginning that differs from the whole is shorter than it.
                EXPECT_GT(printer.canvas().textWidth(op.text + voll.at(op.text.size())), platz)
                    << qPrintable(op.text) << " cut with room for more";
            }
            ganz += op.text == voll;
            // A fixed cut at 32 characters would leave this count at zero, which the check at the
            // end refuses.
            ueber32 += op.text.size() > 32;
            ++geprueft;
        }
    }
    // Eighteen values on each of the two page formats. The count shows that none was skipped on
    // the way.
    EXPECT_EQ(geprueft, 2 * 18);
    EXPECT_GT(ueber32, 0);
    std::printf("info block: %d values, %d printed whole, %d longer than 32 characters\n", geprueft, ganz, ueber32);
}
