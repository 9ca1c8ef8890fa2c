// The pictures of the interval and the step programs, recorded on a canvas at scale 1.

#include "SwitchEditorFixture.h"

#include "programs/EAProgLicht.h"
#include "support/RecordingPrinter.h"
#include "switchprograms/EAProgBild.h"
#include "switchprograms/SchrittBild.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

namespace {

using kvtest::DrawOp;
using kvtest::Page;

class ProgBildTest : public kvtest::SwitchEditorTest {
protected:
    void SetUp() override
    {
        SwitchEditorTest::SetUp();
        std::memset(&P, 0, sizeof P);
        bild.Canvas = &canvas;
        bild.Edit = &P;
        bild.SetzeMasse(1.0f);
    }

    // Geometry for the duration, then everything painted once; the record starts afresh.
    void male(int planTyp, int dauer)
    {
        bild.PlanTyp = planTyp;
        P.Dauer = dauer;
        bild.FLLS = dauer;
        pages.assign(1, Page{});
        bild.FBild();
    }

    std::vector<DrawOp> texte(int y) const
    {
        std::vector<DrawOp> found;
        for (const DrawOp& op : pages.back())
            if (op.kind == DrawOp::Text && op.from.y() == y)
                found.push_back(op);
        return found;
    }

    EAP_TYP P;
    std::vector<Page> pages{Page{}};
    kvtest::TRecordingCanvas canvas{pages, 96, 96};
    TEAProgBild bild;
};

TEST_F(ProgBildTest, RulerLabelsOfA25SecondProgramAtMedium)
{
    male(101, 25);
    // Top ruler labels stand at y 80, centred on their seconds; the room left after 20 is 30 px.
    std::vector<int> mitten;
    QStringList labels;
    for (const DrawOp& op : texte(80)) {
        labels << op.text;
        mitten.push_back(op.from.x() + op.textSize.width() / 2);
    }
    QStringList erwartet{"0", "10"};
    if (canvas.textWidth(QStringLiteral("20 ")) <= 30)
        erwartet << "20";
    erwartet << "25";
    EXPECT_EQ(labels, erwartet);
    ASSERT_EQ(mitten.size(), size_t(erwartet.size()));
    for (size_t i = 0; i < mitten.size(); ++i) {
        const int sekunde = erwartet[int(i)].toInt();
        EXPECT_NEAR(mitten[i], 160 + 6 * sekunde, 1) << erwartet[int(i)].toStdString();
    }
    EXPECT_EQ(bild.Caption, QStringLiteral("Einschaltprogramm, Programm 1, Dauer 25 s"));
}

TEST_F(ProgBildTest, ZeroDurationPaintsNoBoxesAndOneZeroPerRuler)
{
    rot(P, 0, 0, 10);
    male(101, 0);
    // Each ruler: a single "0" at second 0.
    const auto oben = texte(80);
    ASSERT_EQ(oben.size(), 1u);
    EXPECT_EQ(oben[0].text, QStringLiteral("0"));
    const int untenY = 162 + 32 * 2;
    const auto unten = texte(untenY);
    ASSERT_EQ(unten.size(), 1u);
    EXPECT_EQ(unten[0].text, QStringLiteral("0"));
    // No fill inside the rows.
    for (const DrawOp& op : pages.back()) {
        if (op.kind == DrawOp::Fill) {
            EXPECT_FALSE(op.rect.top() >= 136 && op.rect.top() < 136 + 64) << op.rect.top();
        }
    }
}

TEST_F(ProgBildTest, PixelsPerSecondFollowRasterAndTheAxisLimit)
{
    struct Row {
        const char* name;
        int raster, dauer, pps;
    };
    const Row rows[] = {
        {"large 300 s halves to 6", 12, 300, 6},
        {"small 1500 s", 3, 1500, 1},
        {"small 3500 s stops at 1", 3, 3500, 1},
        {"medium 25 s", 6, 25, 6},
    };
    for (const Row& r : rows) {
        bild.Raster = r.raster;
        bild.FLLS = r.dauer;
        bild.CalcPpS();
        EXPECT_EQ(bild.FPpS, r.pps) << r.name;
    }
}

// At one pixel a second a ruler of 50,000 s spans 50,000 pixels: every label stands on its
// second, though the axis length times the second is beyond a 32-bit int.
TEST_F(ProgBildTest, RulerOfAProgramLongerThanTheSquareRootOfInt)
{
    male(101, 50000);
    ASSERT_EQ(bild.FLSP, 50000);
    int geprueft = 0;
    for (const DrawOp& op : texte(80)) {
        const int sekunde = op.text.toInt();
        if (sekunde % 10000 != 0)
            continue;
        EXPECT_NEAR(op.from.x() + op.textSize.width() / 2, 160 + sekunde, 1) << op.text.toStdString();
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 6) << "0, 10000, ..., 50000";
}

TEST_F(ProgBildTest, SecondZeroByPlanTypeAndTheExcerptRoom)
{
    const struct {
        int planTyp, x0;
    } rows[] = {{101, 160}, {102, 160 + 20 * 6}, {103, 160}};
    for (const auto& r : rows) {
        bild.PlanTyp = r.planTyp;
        bild.FLLS = 20;
        bild.CalcPpS();
        EXPECT_EQ(bild.xZeit(0), r.x0) << r.planTyp;
    }
}

TEST_F(ProgBildTest, LegendFieldsPerKind)
{
    struct Row {
        const char* name;
        int planTyp;
        int version;
        int felder;
    };
    const Row rows[] = {
        {"switch-on without dark", 101, 14, 13},
        {"switch-on with dark", 101, 15, 14},
        {"targeted switch-off without dark", 102, 14, 13},
        {"fault switch-off", 103, 15, 5},
        {"transition program with dark", 104, 14, 14},
    };
    for (const Row& r : rows) {
        AGD.KSLVersion = r.version;
        male(r.planTyp, 10);
        // "Legende:" and the field labels share the line at y 8.
        EXPECT_EQ(int(texte(8).size()) - 1, r.felder) << r.name;
    }
}

TEST_F(ProgBildTest, StartLabelsSkipALeadingNothingAndShiftAtTheEndOfRed)
{
    rot(P, 0, 0, 10);
    gruen(P, 0, 10, 20);
    gruen(P, 1, 5, 20);
    male(101, 20);
    const int y0 = 136 - 13; // 0.8 of a box height above the box
    QStringList zeile0, zeile1;
    for (const DrawOp& op : texte(y0))
        zeile0 << op.text;
    for (const DrawOp& op : texte(y0 + 32))
        zeile1 << op.text;
    EXPECT_EQ(zeile0, (QStringList{"0", "10", "20"}));
    EXPECT_EQ(zeile1, (QStringList{"5", "20"})) << "no label for the leading run without light";
    std::optional<DrawOp> zehn;
    for (const DrawOp& op : texte(y0)) {
        if (op.text == QLatin1String("10"))
            zehn = op;
    }
    ASSERT_TRUE(zehn);
    const int w = zehn->textSize.width();
    EXPECT_EQ(zehn->from.x(), 160 + 60 - w / 2 - 3 * w / 4);
}

TEST_F(ProgBildTest, UnchangedRowIsNotPaintedAgain)
{
    rot(P, 0, 0, 10);
    rot(P, 1, 0, 10);
    male(101, 10);
    EXPECT_EQ(bild.GemalteZeilen, 2);
    // Something else painted over row 2 leaves its cache valid; only the changed row 1 goes.
    bild.GemalteZeilen = 0;
    pages.assign(1, Page{});
    rot(P, 0, 0, 5);
    bild.FGruppeSoll(&P, 1);
    bild.FGruppeSoll(&P, 2);
    EXPECT_EQ(bild.GemalteZeilen, 1);
    for (const DrawOp& op : pages.back()) {
        const int y = op.kind == DrawOp::Line || op.kind == DrawOp::Text ? op.from.y() : op.rect.top();
        EXPECT_LT(y, 136 + 32) << "only row 1 is painted";
    }
    // A new fault text is a change too.
    QString fehler[32];
    fehler[1] = QStringLiteral("Z");
    bild.ZwZeitenAktuell = fehler;
    bild.GemalteZeilen = 0;
    bild.FGruppeSoll(&P, 2);
    EXPECT_EQ(bild.GemalteZeilen, 1);
}

TEST_F(ProgBildTest, MeasuringMarksAreFilledRedTriangles)
{
    bild.ZeigeMesslinie = true;
    bild.Messpunkt = 4;
    male(101, 10);
    const int xm = 160 + 4 * 6;
    int roteZeilen = 0;
    for (const DrawOp& op : pages.back()) {
        if (op.kind == DrawOp::Line && op.horizontal() && op.penColour == QColor(255, 0, 0)) {
            EXPECT_LE(op.from.x(), xm);
            EXPECT_GT(op.to.x(), xm);
            ++roteZeilen;
        }
    }
    // Top and bottom triangle, each FDick / 2 + 1 lines high, painted twice (before and
    // after the rows).
    EXPECT_EQ(roteZeilen, 2 * 2 * (16 / 2 + 1));
}

class SchrittBildTest : public ProgBildTest {
protected:
    void male(int planTyp)
    {
        satz.Gesamtdauer = satz.EA_EDIT[0].dauer + satz.EA_EDIT[1].dauer + satz.EA_EDIT[2].dauer;
        schritt.Canvas = &canvas;
        schritt.Satz = &satz;
        schritt.SetzeMasse(1.0f);
        schritt.PlanTyp = planTyp;
        schritt.FLLS = satz.Gesamtdauer;
        pages.assign(1, Page{});
        schritt.FBild();
    }
    // The step times share their line with the ruler's "Tx".
    QStringList schrittZeiten() const
    {
        QStringList zeiten;
        for (const DrawOp& op : texte(5 * 16 - 16))
            if (op.text != QLatin1String("Tx"))
                zeiten << op.text;
        return zeiten;
    }
    EAProg::SchrittSatz satz;
    TSchrittBild schritt;
};

TEST_F(SchrittBildTest, StepEndsAreDashedLinesWithTheirTimes)
{
    satz.EA_EDIT[0].dauer = 5;
    satz.EA_EDIT[2].dauer = 7;
    satz.EA_EDIT[0].rotan[0] = 1;
    satz.EA_EDIT[2].rotan[0] = 1;
    male(101);
    QStringList zeiten = schrittZeiten();
    EXPECT_EQ(zeiten, (QStringList{"5", "12"}));
    // Dash pieces at seconds 5 and 12 only, below the rulers' line of the step times.
    std::set<int> xs;
    for (const DrawOp& op : pages.back())
        if (op.vertical() && std::abs(op.to.y() - op.from.y()) <= 6 && op.from.y() > 112
            && op.from.y() < 136 + 64)
            xs.insert(op.from.x());
    EXPECT_EQ(xs, (std::set<int>{160 + 30, 160 + 72}));
    // Group 1 is red in steps 1 and 3: two boxes with a border at second 5.
    int roteFelder = 0;
    for (const DrawOp& op : pages.back())
        if (op.kind == DrawOp::Fill && op.brushColour == QColor(255, 0, 0) && op.rect.top() == 137)
            ++roteFelder;
    EXPECT_EQ(roteFelder, 2);
    EXPECT_EQ(schritt.Caption, QStringLiteral("Einschaltprogramm, Programm 1, Dauer 12 s"));
}

TEST_F(SchrittBildTest, LegendAndEmptyProgram)
{
    male(103);
    EXPECT_EQ(int(texte(8).size()) - 1, 3);
    male(101);
    EXPECT_EQ(int(texte(8).size()) - 1, 4);
    // No steps: no step line, the rulers' single "0".
    const auto oben = texte(80);
    ASSERT_EQ(oben.size(), 1u);
    EXPECT_EQ(oben[0].text, QStringLiteral("0"));
    EXPECT_TRUE(schrittZeiten().isEmpty());
}

} // namespace
