#include "EquipmentFixture.h"

#include "support/PageChecks.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"

#include "groups/SignalgeberausstattungDrucken.h"
#include "printing/Printer.h"

#include <QPdfWriter>

#include <gtest/gtest.h>

using kvtest::DrawOp;
using kvtest::TRecordingPrinter;
using Head = SignalgeberausstattungDataGruppeSignalgeber;

namespace {

class EquipmentPrint : public kvtest::EquipmentTest {
protected:
    // Stores groups of the data set's defaults, each head named after its group.
    void store(int groups)
    {
        SignalgeberausstattungDataGruppeVector v;
        for (int i = 0; i < groups; ++i) {
            v.emplace_back(i);
            for (auto& h : v.back().Signalgeber)
                h.setBezeichnung(QStringLiteral("K%1").arg(i + 1));
        }
        db().SaveData(&v);
    }
    void store(SignalgeberausstattungDataGruppeVector& v) { db().SaveData(&v); }

    QString printPdf(const QString& name, bool collate, int copies, const SignalgeberausstattungData* symbole = nullptr)
    {
        const QString file = dir.filePath(name);
        QPdfWriter writer(file);
        setUpPrintDevice(writer, true); // landscape, as the program prints it
        TPaintPrinter printer(writer);
        EXPECT_TRUE(printer.beginDoc());
        SignalgeberausstattungDrucken(&db(), collate, copies, symbole).Drucken(printer);
        EXPECT_TRUE(printer.endDoc());
        return file;
    }
};

std::vector<const DrawOp*> texts(const TRecordingPrinter& p, int page, const QString& text)
{
    std::vector<const DrawOp*> result;
    for (const DrawOp& op : p.pages()[size_t(page)]) {
        if (op.kind == DrawOp::Text && op.text == text)
            result.push_back(&op);
    }
    return result;
}

} // namespace

TEST_F(EquipmentPrint, PagesFollowTheCollateChoice)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    const struct {
        const char* name;
        int groups;
        bool collate;
        int copies;
        std::vector<int> pages; // the page of the document each sheet shows
        int inTheSet = 5;       // the data set's group count
    } rows[] = {
        {"5 groups, 1 copy", 5, false, 1, {1, 2}},
        {"5 groups, 2 copies collated", 5, true, 2, {1, 2, 1, 2}},
        {"5 groups, 2 copies not collated", 5, false, 2, {1, 1, 2, 2}},
        {"4 groups, 0 copies", 4, true, 0, {1}},
        {"no equipment", 0, true, 1, {0}},
        // The count lowered to 4 after five groups were equipped: the fifth is not in the set.
        {"5 groups stored, 4 in the set", 5, false, 1, {1}, 4},
    };
    for (const auto& r : rows) {
        db().clear();
        store(r.groups);
        AD.phasenzahl = r.inTheSet;
        const QString file = printPdf(QStringLiteral("Ausstattung.pdf"), r.collate, r.copies);
        ASSERT_EQ(kvtest::pdfPageCount(file), int(r.pages.size())) << r.name;
        const QStringList sheets = kvtest::pdfText(file, false).split(QChar(u'\f'));
        for (size_t s = 0; s < r.pages.size(); ++s) {
            const QString& t = sheets[int(s)];
            EXPECT_TRUE(t.contains(QStringLiteral("Signalgeberausstattung"))) << r.name << " sheet " << s;
            const int page = r.pages[s];
            EXPECT_EQ(t.contains(QStringLiteral("Gruppe 1")), page == 1) << r.name << " sheet " << s;
            EXPECT_EQ(t.contains(QStringLiteral("Gruppe 4")), page == 1) << r.name << " sheet " << s;
            EXPECT_EQ(t.contains(QStringLiteral("Gruppe 5")), page == 2) << r.name << " sheet " << s;
            EXPECT_EQ(t.contains(QStringLiteral("Maske")), page != 0) << r.name << " sheet " << s;
        }
    }
}

TEST_F(EquipmentPrint, ChamberLinesShowWhatTheHeadReports)
{
    SigGrpStamm[1].KFBP = 6; // tactile: a pseudo colour
    SignalgeberausstattungDataGruppeVector v;
    for (int i = 0; i < 5; ++i)
        v.emplace_back(i);
    v[0].Signalgeber[0].setAnzahlMaskenAnpassung(-1);
    v[0].Signalgeber[0].setBezeichnung(QStringLiteral("ohne"));
    v[0].Signalgeber[1].setKontrastblende(true);
    v[0].Signalgeber[1].setBezeichnung(QStringLiteral("mit"));
    store(v);
    TRecordingPrinter printer = TRecordingPrinter::a4(false);
    SignalgeberausstattungDrucken(&db(), false, 1).Drucken(printer);
    ASSERT_EQ(printer.pages().size(), 2u);

    const std::vector<DrawOp> pictures = printer.ops(0, [](const DrawOp& op) { return op.kind == DrawOp::Picture; });
    // Group 1: 2 + 3 chambers; group 2: one tactile chamber per head; groups 3 and 4: 3 + 3.
    EXPECT_EQ(pictures.size(), size_t(2 + 3 + 1 + 1 + 6 + 6));
    for (const DrawOp& p : pictures)
        EXPECT_EQ(p.rect.size(), QSize(111, 111));

    const auto signalgeber = texts(printer, 0, QStringLiteral("Signalgeber"));
    ASSERT_GE(signalgeber.size(), 2u);
    const int block = signalgeber[1]->from.y() - signalgeber[0]->from.y();
    EXPECT_EQ(block, 620);
    // The chamber lines begin at the same place whether or not a head has a contrast screen.
    EXPECT_EQ(pictures[2].rect.top() - pictures[0].rect.top(), 620);
    EXPECT_EQ(pictures[1].rect.top() - pictures[0].rect.top(), 124);
    ASSERT_EQ(texts(printer, 0, QStringLiteral("Kontrastblende")).size(), 1u);
    EXPECT_GT(texts(printer, 0, QStringLiteral("Kontrastblende"))[0]->from.y(), texts(printer, 0, QStringLiteral("mit"))[0]->from.y());

    EXPECT_EQ(texts(printer, 0, QStringLiteral("Ton / Vibration")).size(), 2u);
    // Group 1 shows 5 lit chambers, groups 3 and 4 six each; the tactile ones have no diameter or lamp.
    EXPECT_EQ(texts(printer, 0, QStringLiteral("200")).size(), size_t(5 + 6 + 6));
    EXPECT_EQ(texts(printer, 0, QStringLiteral("LED")).size(), size_t(5 + 6 + 6));

    // Four columns; group 5 alone in the leftmost column of page 2.
    const int x1 = texts(printer, 0, QStringLiteral("Gruppe 1"))[0]->from.x();
    const int x2 = texts(printer, 0, QStringLiteral("Gruppe 2"))[0]->from.x();
    ASSERT_EQ(texts(printer, 1, QStringLiteral("Gruppe 5")).size(), 1u);
    EXPECT_EQ(texts(printer, 1, QStringLiteral("Gruppe 5"))[0]->from.x(), x1);
    EXPECT_GT(x2 - x1, 1000);
    EXPECT_EQ(texts(printer, 0, QStringLiteral("Gruppe 1"))[0]->font.size, 8);
    EXPECT_EQ(texts(printer, 0, QStringLiteral("Farbe"))[0]->font.size, 6);
}

// The column headings of every group stand apart from each other, the last group's stay
// inside the page frame, and a head's labels keep clear of its symbols, on a landscape page
// with and without a printer's margins.
TEST_F(EquipmentPrint, HeadingsAndLabelsStandApartAndInsideTheFrame)
{
    SigGrpStamm[1].KFBP = 6; // tactile: the longest colour texts
    SignalgeberausstattungDataGruppeVector v;
    for (int i = 0; i < 5; ++i) {
        v.emplace_back(i);
        for (auto& h : v.back().Signalgeber) {
            h.setBezeichnung(QStringLiteral("K%1").arg(i + 1));
            h.setKontrastblende(true);
        }
    }
    store(v);
    for (const int margin : {0, 118}) {
        SCOPED_TRACE(testing::Message() << "margins " << margin);
        TRecordingPrinter printer(7016 - 2 * margin, 4960 - 2 * margin, false);
        SignalgeberausstattungDrucken(&db(), false, 1).Drucken(printer);
        ASSERT_EQ(printer.pages().size(), 2u);
        const QSize page(printer.pageWidth(), printer.pageHeight());
        for (const kvtest::Page& p : printer.pages()) {
            EXPECT_EQ(kvtest::textCollisions(p).join(u'\n').toStdString(), "");
            EXPECT_EQ(kvtest::textsOnFrame(p, page).join(u'\n').toStdString(), "");
        }
        // Column 0's labels end before the chamber symbols begin.
        const std::vector<DrawOp> pictures = printer.ops(0, [](const DrawOp& op) { return op.kind == DrawOp::Picture; });
        ASSERT_FALSE(pictures.empty());
        for (const QString& label : {QStringLiteral("Signalgeber"), QStringLiteral("Kontrastblende")}) {
            const DrawOp* text = texts(printer, 0, label).at(0);
            EXPECT_LT(text->from.x() + text->textSize.width() + text->blankWidth / 2, pictures[0].rect.left()) << qPrintable(label);
        }
    }
}

TEST_F(EquipmentPrint, APageWithTheEditorsSymbols)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    symbol(standardDir(), QStringLiteral("0001 - Kreis.jpg"), Qt::darkRed);
    symbol(standardDir(), QStringLiteral("0150 - Fußgänger.jpg"), Qt::darkGreen);
    SigGrpStamm[1].KFBP = 1;
    SigGrpStamm[2].KFBP = 6;
    store(3);
    make();
    const QString file = printPdf(QStringLiteral("AusstattungSymbole.pdf"), false, 1, form->controller());
    const QString text = kvtest::pdfText(file, false);
    EXPECT_TRUE(text.contains(QStringLiteral("Ton / Vibration")));
    EXPECT_TRUE(text.contains(QStringLiteral("K3")));
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("SignalgeberausstattungDrucken"), 80).isEmpty());
}

namespace {

// Pixels of a page picture that are clearly red, amber or green (the lit colours of symbols;
// the page's text and frame are black, the missing-symbol picture grey).
struct Farben {
    int rot = 0, gelb = 0, gruen = 0;
};

Farben leuchtend(const QImage& seite)
{
    Farben f;
    for (int y = 0; y < seite.height(); ++y) {
        for (int x = 0; x < seite.width(); ++x) {
            const QColor c = seite.pixelColor(x, y).toHsv();
            if (c.saturation() < 150 || c.value() < 150)
                continue;
            const int h = c.hue();
            if (h < 15 || h > 345)
                ++f.rot;
            else if (h >= 30 && h <= 50)
                ++f.gelb;
            else if (h >= 120 && h <= 170)
                ++f.gruen;
        }
    }
    return f;
}

} // namespace

TEST_F(EquipmentPrint, TheShippedSymbolsArePrinted)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    useProgramFolder();
    SigGrpStamm[1].KFBP = 1; // pedestrians
    SigGrpStamm[2].KFBP = 4; // cyclists
    SigGrpStamm[3].KFBP = 7; // amber flashing
    SignalgeberausstattungDataGruppeVector v;
    for (int i = 0; i < 4; ++i) {
        v.emplace_back(i);
        for (auto& h : v.back().Signalgeber)
            h.setBezeichnung(QStringLiteral("K%1").arg(i + 1));
    }
    // Group 1: coloured full discs on the first head, arrows on the second.
    const char* symbole[2][3] = {{"0002", "0003", "0004"}, {"0011", "0022", "0053"}};
    ASSERT_GE(v[0].Signalgeber.size(), 2u);
    for (int j = 0; j < 2; ++j) {
        for (int k = 0; k < 3; ++k)
            v[0].Signalgeber[size_t(j)].setMaskeSymbolName(k, QLatin1String(symbole[j][k]));
    }
    store(v);
    make();

    const QString mit = kvtest::pdfPageToScreenshot(printPdf(QStringLiteral("Symbole.pdf"), false, 1, form->controller()), 1,
                                                    QStringLiteral("SignalgeberausstattungDrucken_Symbole"), 100);
    ASSERT_FALSE(mit.isEmpty());
    const Farben f = leuchtend(QImage(mit));
    // At 100 dpi a symbol is about 18 pixels square: every colour shows on several of them.
    EXPECT_GT(f.rot, 200);
    EXPECT_GT(f.gelb, 200);
    EXPECT_GT(f.gruen, 200);

    const QString ohne = kvtest::pdfPageToScreenshot(printPdf(QStringLiteral("Ohne.pdf"), false, 1), 1,
                                                     QStringLiteral("SignalgeberausstattungDrucken_OhneSymbole"), 100);
    ASSERT_FALSE(ohne.isEmpty());
    const Farben o = leuchtend(QImage(ohne));
    EXPECT_EQ(o.rot + o.gelb + o.gruen, 0) << "without the symbols the page has no lit colour";
}
