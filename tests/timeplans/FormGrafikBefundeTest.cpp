#include "support/LayoutCheck.h"
#include "support/Screenshot.h"
#include "support/ScriptedMessageBoxes.h"
#include "timeplans/FormGrafik.h"
#include "support/Children.h"
#include "timeplans/PlanFixture.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/Fehlerliste.h"
#include "model/IntergreenCalcRecords.h"
#include "text/Texts.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace EO = EditorOpeners;

namespace {

// The editor and the error list, both registered as the main window registers them;
// program 1 of 60 s with group 1 green 5-25 (red-amber 1 s, amber 3 s).
class FormGrafikBefundeTest : public kvtest::PlanFixture {
protected:
    void SetUp() override
    {
        PlanFixture::SetUp();
        RecordImage::blanks(PROGBEZ);
        std::memcpy(savedStM, SigGrpStM, sizeof SigGrpStM);
        saved = {AutoEin, AutoOeffnen, FPruefung};
        FPruefung = 0;
        for (int g = 0; g < 2; ++g)
            stamm(g, 1, 3);
        programm(0);
        gruen1(PD[0], 0, 5, 25);
        std::memcpy(SigGrpStM, SigGrpStamm, sizeof SigGrpStM);
        liste = new TFormFehlerliste(befunde);
        form = new TFormGrafik();
        EO::addForm(EO::FFehlerHinweise, liste);
        EO::addForm(EO::FPhasenplan, form);
    }
    void TearDown() override
    {
        EO::remove(EO::FPhasenplan);
        EO::remove(EO::FFehlerHinweise);
        delete form;
        delete liste;
        EO::clearOpen();
        std::memcpy(SigGrpStM, savedStM, sizeof SigGrpStM);
        AutoEin = saved[0];
        AutoOeffnen = saved[1];
        FPruefung = saved[2];
        PlanFixture::TearDown();
    }
    static void programm(int p)
    {
        AD.ProgDa[p] = 1;
        PD[p].lfnummer = p + 1;
        PD[p].umlaufzeit = 60;
    }
    QStringList zeilen() const { return liste->Fehlerliste().text().split(u'\n'); }
    static QString gruppe(int g) { return QStringLiteral("Gruppe %1 %2:").arg(g).arg(QString(12, u' ')); }

    TFehlerListe befunde;
    TFormFehlerliste* liste = nullptr;
    TFormGrafik* form = nullptr;
    STAMM_TYP savedStM[32];
    std::array<int, 3> saved{};
};

} // namespace

TEST_F(FormGrafikBefundeTest, OkWithAFailingProgramAdaptsTheWorkingCopiesAndKeepsTheShownOnesAdaptation)
{
    // Program 2 leaves group 2 only 5 s after group 1 (9 required), and group 2's 25 s
    // green is below its new minimum of 30 s.
    programm(1);
    gruen1(PD[1], 0, 0, 20);
    gruen1(PD[1], 1, 25, 50);
    ZWI[1][1][0] = 9;
    SigGrpStamm[1].MinGr = 30;
    PD_TYP vorher[12];
    std::memcpy(vorher, PD, sizeof PD);
    form->show();
    kvtest::button(*form, "ButtonOk")->click();

    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->einblick().programm.PWahl, 1);
    EXPECT_EQ(form->einblick().programm.ProgErstFehler, 1);
    EXPECT_EQ(PE_A[1].gruenbis1[1], 55) << "lengthened in the working copy";
    EXPECT_EQ(PEDIT.gruenbis1[1], 55) << "and shown, so storing the edit keeps it";
    EXPECT_EQ(std::memcmp(PD, vorher, sizeof PD), 0) << "nothing is written to the data set";
    ASSERT_TRUE(liste->isVisible());
    EXPECT_NE(liste->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->text(), LoadStr(10214))
        << "shown without the choice to cancel";
    const QStringList z = zeilen();
    EXPECT_TRUE(z.contains(QStringLiteral("Die Grünzeit wurde wegen Unterschreitung der mindest Grünzeit erhöht.")));
    EXPECT_TRUE(z.contains(QStringLiteral("Zwischenzeitfehler:")));
    EXPECT_EQ(z.last(), QStringLiteral("Hinweise            : 1"));
    EXPECT_FALSE(kvtest::child<QFrame>(*form, "PanelInfo")->isVisible());

    form->MP1Click(0);
    EXPECT_EQ(PE_A[1].gruenbis1[1], 55) << "a program switch stores the adapted program";
    kvtest::saveScreenshot(liste, QStringLiteral("FehlerlisteAnpassung"));
}

TEST_F(FormGrafikBefundeTest, HintsAtOkAreListedWithIgnoreWhichThenCloses)
{
    PD[0].Dehnpunkt[0][0] = 26; // in group 1's amber
    form->show();
    kvtest::button(*form, "ButtonOk")->click();
    EXPECT_TRUE(form->isVisible()) << "the editor stays open on hints";
    ASSERT_TRUE(liste->isVisible());
    EXPECT_EQ(zeilen(), (QStringList{"Signalzeitenplan - Programm 1:", gruppe(1), "Dehnpunkt 1 in Gelb", " ",
                                     "Hinweise            : 1"}));
    auto* ok = liste->findChild<QPushButton*>(QStringLiteral("ButtonOk"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), u'&' + LoadStr(10214)); // with its letter
    kvtest::saveScreenshot(liste, QStringLiteral("FehlerlisteHinweise"));
    ok->click();
    EXPECT_FALSE(form->isVisible()) << "Ignorieren finishes the OK";
    EXPECT_FALSE(liste->isVisible());

    // A later check without hints closes a list still open.
    liste->show();
    PD[0].Dehnpunkt[0][0] = 0;
    EXPECT_FALSE(form->CheckDSW(PD));
    EXPECT_FALSE(liste->isVisible());
}

TEST_F(FormGrafikBefundeTest, AdaptationFromTheTimerShowsAsTheSettingsSay)
{
    struct Row {
        const char* name;
        int autoEin, autoOeffnen;
        bool liste, editor;
    } rows[] = {
        {"notes while shown automatically only on errors", 1, 1, false, false},
        {"notes shown", 0, 0, true, false},
        {"notes shown with the editor", 0, 1, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        liste->hide();
        form->hide();
        AutoEin = row.autoEin;
        AutoOeffnen = row.autoOeffnen;
        AD.ProgDa[2] = 1;
        PD[2] = PD[0];
        PD[2].Wartesignal[0] = 1; // not allowed with amber times: removed, a note
        form->SetPlanTyp(100);
        form->ProgrammModify(PD);
        EXPECT_EQ(PD[2].Wartesignal[0], 0);
        EXPECT_EQ(ZB.ZwPhasenplanOK, 1);
        EXPECT_EQ(liste->isVisible(), row.liste);
        EXPECT_EQ(form->isVisible(), row.editor);
        if (row.editor) {
            EXPECT_EQ(form->einblick().programm.PWahl, 2) << "the editor opens on the first program with an entry";
        }
    }
}

// A new junction's course: the master data set before any plan existed, the plans drawn in
// the editor, then one conflict added and its intergreen computed. The adaptation lists the
// conflict's faults and no hint about amber or red-amber, which did not change since the
// plans were drawn; a change made after them is still named, for the group it concerns.
TEST_F(FormGrafikBefundeTest, AConflictAddedAfterThePlansListsNoChangeThatDidNotHappen)
{
    AD.phasenzahl = 4;
    // The master-data window opened on the defaults of a new data set ...
    for (int g = 0; g < 4; ++g) {
        stamm(g, 1, 4);
        SigGrpStamm[g].MinGr = 5;
    }
    std::memcpy(SigGrpStM, SigGrpStamm, sizeof SigGrpStM);
    // ... and took amber 3, and the pedestrian groups 3 and 4 without red-amber and amber.
    stamm(0, 1, 3);
    stamm(1, 1, 3);
    stamm(2, 0, 0, 1);
    stamm(3, 0, 0, 1);
    programm(1);
    gruen1(PD[0], 0, 0, 0);
    form->show();
    ASSERT_TRUE(form->isVisible());

    const auto zeichne = [this](int r, int von, int bis) {
        const TPlanBild& b = form->einblick().ansicht.Bild;
        const auto punkt = [&b, r](int s) {
            return QPoint(b.x0() + s * b.FPpS, 3 * b.FZAbst + b.FDick / 4 + r * b.FZAbst + 2);
        };
        // A click at the start and one at the end, the way the plans were drawn.
        for (int s : {von, bis}) {
            QTest::mouseMove(&form->einblick().ansicht.Image, punkt(s) - QPoint(1, 0));
            QTest::mouseMove(&form->einblick().ansicht.Image, punkt(s));
            QTest::mouseClick(&form->einblick().ansicht.Image, Qt::LeftButton, {}, punkt(s));
        }
    };
    const struct {
        int gruen[4][2];
    } plaene[] = {{{{5, 25}, {30, 50}, {5, 20}, {30, 45}}}, {{{0, 20}, {26, 50}, {0, 15}, {26, 40}}}};
    for (int p = 0; p < 2; ++p) {
        form->MP1Click(p);
        form->werkzeug("SGruen")->click();
        for (int g = 0; g < 4; ++g)
            zeichne(g + 1, plaene[p].gruen[g][0], plaene[p].gruen[g][1]);
        for (int g = 0; g < 4; ++g) {
            SCOPED_TRACE(testing::Message() << "program " << p + 1 << " group " << g + 1);
            ASSERT_EQ(PEDIT.gruenvon1[g], plaene[p].gruen[g][0]);
            ASSERT_EQ(PEDIT.gruenbis1[g], plaene[p].gruen[g][1]);
        }
    }
    kvtest::button(*form, "ButtonOk")->click();
    if (form->isVisible() && liste->isVisible())
        liste->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click(); // "Ignorieren" the hints
    ASSERT_FALSE(form->isVisible());
    ASSERT_EQ(PD[1].gruenbis1[3], 40) << "the plans are in the data set";

    // The conflict 1 / 4 with 8 s, as the calculation confirmed it, in every matrix.
    for (auto& matrix : ZWI) {
        matrix[3][0] = 8;
        matrix[0][3] = 8;
    }
    const auto anpassen = [this] {
        form->SetPlanTyp(100);
        form->ProgrammModify(PD);
        return zeilen();
    };
    const QStringList z = anpassen();
    EXPECT_TRUE(z.contains(QStringLiteral("Zwischenzeitfehler:"))) << z.join(u'\n').toStdString();
    for (const QString& zeile : z) {
        EXPECT_FALSE(zeile.contains(QStringLiteral("wurde verändert"))) << zeile.toStdString();
        EXPECT_FALSE(zeile.startsWith(QStringLiteral("Hinweise"))) << zeile.toStdString();
    }

    // Amber 4 for group 2 after the plans: named for group 2 in both programs, and only there.
    SigGrpStamm[1].Ge = 4;
    const QStringList danach = anpassen();
    EXPECT_EQ(danach.count(LoadStr(4562)), 2) << danach.join(u'\n').toStdString();
    EXPECT_EQ(danach.count(LoadStr(4560)), 0);
    EXPECT_TRUE(danach.contains(QStringLiteral("Hinweise            : 2")));
}

// ---- The hover panel ----

class HoverPanelTest : public FormGrafikBefundeTest {
protected:
    void SetUp() override
    {
        FormGrafikBefundeTest::SetUp();
        PD[0].Dehnpunkt[0][0] = 10;
        PD[0].Dehnzeit[0][0] = 4;
        PD[0].Verlaenger[0][0] = 2;
        PD[0].anforderzeit1 = 30;
        PD[0].weiterzeit1 = 3;
        PD[0].syncv1 = 31;
        AD.fehla1 = 2;
        form->show();
    }
    // The pointer over second s of row r (1-based), in image pixels.
    void ueber(int r, int s)
    {
        const TPlanBild& b = form->einblick().ansicht.Bild;
        form->ImageMouseMove(b.x0() + s * b.FPpS, 3 * b.FZAbst + b.FDick / 4 + (r - 1) * b.FZAbst + 2 + b.FZAbst);
    }
    // The same, the pointer lying on the panel.
    void ueberDasPanel(int r, int s)
    {
        const TPlanBild& b = form->einblick().ansicht.Bild;
        auto* panelInfo = kvtest::child<QFrame>(*form, "PanelInfo");
        const QScrollArea& box = form->einblick().ansicht.ScrollBox;
        const QPoint bild(b.x0() + s * b.FPpS, 3 * b.FZAbst + b.FDick / 4 + (r - 1) * b.FZAbst + 2 + b.FZAbst);
        const QPoint lokal = bild - panelInfo->pos()
                             - QPoint(box.horizontalScrollBar()->value(), box.verticalScrollBar()->value());
        QMouseEvent bewegung(QEvent::MouseMove, QPointF(lokal), QPointF(panelInfo->mapToGlobal(lokal)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panelInfo, &bewegung);
    }
    QStringList panel() const
    {
        return {kvtest::child<QLabel>(*form, "LabelGruppe")->text(), kvtest::child<QLabel>(*form, "LabelPosition")->text(), kvtest::child<QLabel>(*form, "LabelFunktion1")->text(),
                kvtest::child<QLabel>(*form, "LabelFunktion2")->text()};
    }
};

TEST_F(HoverPanelTest, TheLinesFollowToolAndPoint)
{
    struct Row {
        const char* name;
        int werkzeug;
        int r, s;
        QStringList erwartet;
    } rows[] = {
        {"extension point in green", 0, 1, 10, {"1", "10", "DP1: DZ 4 s  Zeitl. 2 s", "Grün Min 20 s / Max 24 s"}},
        {"no point information at second 0", 0, 1, 0, {"1", "0", "----", "----"}},
        {"sync point", 0, 2, 30, {"2", "30", "Weiterzeit 1: 3 s / Synverz.31 s", "Autom. Brücke nach 2 mal fehlen"}},
        {"green before the first click", 1, 2, 12, {"2", "12", "Grün", "Von 12"}},
        {"red", 3, 1, 7, {"1", "7", "Rot", "----"}},
        {"group move", 11, 1, 7, {"1", "7", "Gruppe Verschieben", "Von"}},
        {"intergreen reduction", 41, 2, 7, {"2", "7", "Auf min. Zw. Zeit reduz.", "Von Gruppe  2"}},
        {"cycle time", 40, 1, 7, {"1", "7", "Umlaufzeit setzen", "----"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        form->einblick().werkzeug.ZFunktion = row.werkzeug;
        form->einblick().werkzeug.ZVon = true;
        ueber(row.r, row.s);
        EXPECT_TRUE(kvtest::child<QFrame>(*form, "PanelInfo")->isVisible());
        EXPECT_EQ(panel(), row.erwartet);
    }
    form->einblick().werkzeug.ZFunktion = 0;
    ueber(1, 10);
    kvtest::saveScreenshot(form, QStringLiteral("FormGrafikPanelInfo"));
}

// Beside and below the plan there is no group and second to tell of: the panel goes. A plan
// that moves under a resting pointer, by a scroll or an undo, has the panel tell of the cell
// now under it.
TEST_F(HoverPanelTest, OutsideThePlanItTellsNothingAndAfterAScrollOrUndoTheCellUnderThePointer)
{
    auto* panelInfo = kvtest::child<QFrame>(*form, "PanelInfo");
    ueber(1, 10);
    ASSERT_TRUE(panelInfo->isVisible());
    struct Ort {
        const char* name;
        int r, s;
    };
    for (const Ort o : {Ort{"below the last group", 4, 10}, Ort{"beyond the cycle", 1, 63}, Ort{"both", 4, 63}}) {
        SCOPED_TRACE(o.name);
        ueber(1, 10);
        ueber(o.r, o.s);
        EXPECT_FALSE(panelInfo->isVisible()) << panel().join(u'|').toStdString();
        // The panel follows the pointer, so the pointer often comes there over the panel.
        ueber(1, 10);
        ueberDasPanel(o.r, o.s);
        EXPECT_FALSE(panelInfo->isVisible()) << "over the panel: " << panel().join(u'|').toStdString();
    }

    // A scroll by five seconds under the resting pointer.
    form->resize(420, form->height());
    QApplication::processEvents();
    QScrollBar* h = form->einblick().ansicht.ScrollBox.horizontalScrollBar();
    h->setValue(0);
    ASSERT_GT(h->maximum(), 5 * form->einblick().ansicht.Bild.FPpS);
    ueber(1, 10);
    ASSERT_EQ(panel()[1], QStringLiteral("10"));
    h->setValue(5 * form->einblick().ansicht.Bild.FPpS);
    EXPECT_EQ(panel()[1], QStringLiteral("15"));
    h->setValue(0);

    // An undo brings back the extension point under the pointer.
    ueber(1, 10);
    ASSERT_EQ(panel()[2], QStringLiteral("DP1: DZ 4 s  Zeitl. 2 s"));
    form->werkzeug("SDehnpunktLoeschen")->click();
    ueber(1, 10);
    const TPlanBild& b = form->einblick().ansicht.Bild;
    form->ImageMouseDown(Qt::LeftButton, b.x0() + 10 * b.FPpS, 3 * b.FZAbst + b.FDick / 4 + 2 + b.FZAbst);
    form->AlleFunktionenAus();
    ueber(1, 10);
    ASSERT_EQ(panel()[2], QStringLiteral("----")) << "the point is gone";
    QToolButton* rueck = form->werkzeug("SRueck");
    ASSERT_TRUE(rueck->isEnabled());
    rueck->click();
    EXPECT_TRUE(panelInfo->isVisible());
    EXPECT_EQ(panel()[2], QStringLiteral("DP1: DZ 4 s  Zeitl. 2 s"));

    // Gone off the plan to the button, the pointer has nothing under it: no stale panel.
    form->werkzeug("SVor")->click();
    ueber(1, 10);
    ASSERT_TRUE(panelInfo->isVisible());
    QEvent weg(QEvent::Leave);
    QCoreApplication::sendEvent(&form->einblick().ansicht.Image, &weg);
    rueck->click();
    EXPECT_FALSE(panelInfo->isVisible());
}

TEST_F(HoverPanelTest, HostileGroupsAndDifferingProgramsAreListedOnceEach)
{
    AD.phasenzahl = 12;
    // Group 2 under the pointer: group 12 enters too early after it, group 1 clears too
    // late before it; 1 is part of 12 and still listed.
    std::memset(form->einblick().programm.Zwi.ZwZeitenAktuellInt, 0, sizeof form->einblick().programm.Zwi.ZwZeitenAktuellInt);
    form->einblick().programm.Zwi.ZwZeitenAktuellInt[1][11] = 12;
    form->einblick().programm.Zwi.ZwZeitenAktuellInt[0][1] = 2;
    form->einblick().programm.Zwi.ZwZeitenAktuellInt[0][5] = 6; // not about group 2
    form->einblick().werkzeug.ZFunktion = 1;
    ueber(2, 12);
    EXPECT_EQ(kvtest::child<QLabel>(*form, "LabelFehler1")->text(), QStringLiteral("Feindlich zu:"));
    EXPECT_EQ(kvtest::child<QLabel>(*form, "LabelFehler2")->text(), QStringLiteral("1, 12"));
    EXPECT_TRUE(kvtest::child<QLabel>(*form, "LabelFehler1")->isVisible());
    EXPECT_TRUE(kvtest::child<QLabel>(*form, "LabelZF")->isVisible()) << "with the green tool";

    // The GSP tool: program 2 shows group 1 red at its GSP while the pointer's second is green.
    std::memset(form->einblick().programm.Zwi.ZwZeitenAktuellInt, 0, sizeof form->einblick().programm.Zwi.ZwZeitenAktuellInt);
    programm(1);
    PE_A[1] = PD[0];
    PE_A[1].gsp[0] = 40;
    form->einblick().werkzeug.ZFunktion = 23;
    ueber(1, 12);
    EXPECT_EQ(kvtest::child<QLabel>(*form, "LabelFehler1")->text(), QStringLiteral("Signalbild nicht gleich wie in Programm:"));
    EXPECT_EQ(kvtest::child<QLabel>(*form, "LabelFehler2")->text(), QStringLiteral("2"));
    ueber(1, 45);
    EXPECT_FALSE(kvtest::child<QLabel>(*form, "LabelFehler1")->isVisible()) << "red in both";
}

// The panel goes when the pointer leaves the plan, so it tells of no second the pointer
// has left; a pointer gone onto the panel itself keeps it.
TEST_F(HoverPanelTest, GoesWhenThePointerLeavesThePlanUnlessOntoThePanel)
{
    auto* panel = kvtest::child<QFrame>(*form, "PanelInfo");
    QWidget* bild = &form->einblick().ansicht.Image;
    ueber(1, 10);
    ASSERT_TRUE(panel->isVisible());
    QEvent leave(QEvent::Leave);
    QCursor::setPos(panel->mapToGlobal(panel->rect().center()));
    QCoreApplication::sendEvent(bild, &leave);
    EXPECT_TRUE(panel->isVisible()) << "the pointer went onto the panel";
    QCursor::setPos(form->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(panel, &leave);
    EXPECT_FALSE(panel->isVisible()) << "the pointer left the panel and the plan";
    ueber(1, 10);
    ASSERT_TRUE(panel->isVisible());
    QCoreApplication::sendEvent(bild, &leave);
    EXPECT_FALSE(panel->isVisible()) << "the pointer left the plan";
}

TEST_F(HoverPanelTest, HiddenInTheMaximumViewAndBehindTheErrorListUnlessOnThePanel)
{
    ueber(1, 10);
    ASSERT_TRUE(kvtest::child<QFrame>(*form, "PanelInfo")->isVisible());
    form->einblick().ansicht.Bild.MaxPlan = true;
    ueber(1, 10);
    EXPECT_FALSE(kvtest::child<QFrame>(*form, "PanelInfo")->isVisible());
    form->einblick().ansicht.Bild.MaxPlan = false;

    liste->show();
    ueber(1, 10);
    EXPECT_FALSE(kvtest::child<QFrame>(*form, "PanelInfo")->isVisible());
    // A move over the panel itself reaches the editor shifted by the panel's place.
    kvtest::child<QFrame>(*form, "PanelInfo")->show();
    const QPoint imBild = kvtest::child<QFrame>(*form, "PanelInfo")->pos() + QPoint(3, 3)
                        + QPoint(form->einblick().ansicht.ScrollBox.horizontalScrollBar()->value(), form->einblick().ansicht.ScrollBox.verticalScrollBar()->value());
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), kvtest::child<QFrame>(*form, "PanelInfo")->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(kvtest::child<QFrame>(*form, "PanelInfo"), &move);
    EXPECT_TRUE(kvtest::child<QFrame>(*form, "PanelInfo")->isVisible());
    EXPECT_EQ(form->einblick().werkzeug.XM, imBild.x());
    EXPECT_EQ(form->einblick().werkzeug.YM, imBild.y());
}

namespace {

// The coordination area's sync point dialog, answering with the values set here.
class SynAntwort : public QWidget, public EO::ISyncPointDialog {
public:
    bool Synpunkt(const PD_TYP&, int, int, int, bool, EO::SynpunktWerte& werte) override
    {
        werte = antwort;
        return true;
    }
    EO::SynpunktWerte antwort;
};

} // namespace

// The interval tools show the length the plan counts: a sync delay inside the interval does
// not count, a sync point with its delay adds a second.
TEST_F(HoverPanelTest, IntervalLinesCountTheSyncPointsAndFollowTheHeldEdge)
{
    PEDIT.anforderzeit1 = 30;
    PEDIT.syncv1 = 20;
    const auto klick = [this](int r, int s) {
        ueber(r, s);
        const TPlanBild& b = form->einblick().ansicht.Bild;
        form->ImageMouseDown(Qt::LeftButton, b.x0() + s * b.FPpS,
                             3 * b.FZAbst + b.FDick / 4 + (r - 1) * b.FZAbst + 2 + b.FZAbst);
    };
    struct Row {
        const char* name;
        const char* werkzeug;
        int r, von, nach;
        QStringList erwartet;
    } rows[] = {
        {"green across the sync delay", "SGruen", 2, 12, 27, {"Grün (14)", "Von 12  bis 27"}},
        {"green across delay and sync point", "SGruen", 2, 12, 35, {"Grün (23)", "Von 12  bis 35"}},
        {"end edge held", "SZeitAendern", 1, 25, 28, {"Zeit Ändern (22)", "Von 5  bis 28"}},
        {"start edge held", "SZeitAendern", 1, 5, 8, {"Zeit Ändern (16)", "Von 8  bis 25"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        form->AlleFunktionenAus();
        form->werkzeug(row.werkzeug)->click();
        klick(row.r, row.von);
        ASSERT_FALSE(form->einblick().werkzeug.ZVon) << "the first click took hold";
        ueber(row.r, row.nach);
        EXPECT_EQ(QStringList({kvtest::child<QLabel>(*form, "LabelFunktion1")->text(), kvtest::child<QLabel>(*form, "LabelFunktion2")->text()}), row.erwartet);
    }
    form->AlleFunktionenAus();
}

// "Abbrechen" drops the missing-pulse count the sync point dialog wrote, and the editor
// shown again shows nothing of the dropped edit.
TEST_F(HoverPanelTest, CancelDropsTheSyncPointDialogsCountAndThePanelOfTheDroppedEdit)
{
    SynAntwort dialog;
    dialog.antwort = {3, 30, 31, 5};
    EO::add(EO::FSyn, {[&dialog]() -> QWidget* { return &dialog; }, {}, {}});
    form->EditSYN1DblClick();
    ASSERT_EQ(AD.fehla1, 5);
    ueber(2, 30);
    ASSERT_TRUE(kvtest::child<QFrame>(*form, "PanelInfo")->isVisible());
    EXPECT_EQ(kvtest::child<QLabel>(*form, "LabelFunktion2")->text().toStdString(), "Autom. Brücke nach 5 mal fehlen");

    kvtest::button(*form, "ButtonAbbruch")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(AD.fehla1, 2) << "the count as it was when the editor was shown";
    form->show();
    EXPECT_FALSE(kvtest::child<QFrame>(*form, "PanelInfo")->isVisible()) << "no panel before the pointer moves";
    ueber(2, 30);
    EXPECT_EQ(kvtest::child<QLabel>(*form, "LabelFunktion2")->text().toStdString(), "Autom. Brücke nach 2 mal fehlen");

    // OK keeps what the dialog wrote.
    form->EditSYN1DblClick();
    kvtest::button(*form, "ButtonOk")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(AD.fehla1, 5);
    EO::remove(EO::FSyn);
}

// The unit of the position stands beside its number, on the narrow panel and on the wide one
// a sync point gives.
TEST_F(HoverPanelTest, ThePositionsUnitStandsBesideItsNumber)
{
    for (int s : {10, 30}) {
        SCOPED_TRACE(s);
        ueber(1, s);
        ASSERT_TRUE(kvtest::child<QFrame>(*form, "PanelInfo")->isVisible());
        kvtest::child<QFrame>(*form, "PanelInfo")->layout()->activate();
        const QStringList faults = kvtest::layoutFaults(kvtest::child<QFrame>(*form, "PanelInfo"));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    kvtest::saveScreenshot(kvtest::child<QFrame>(*form, "PanelInfo"), QStringLiteral("FormGrafikInfoPanel"));
}
