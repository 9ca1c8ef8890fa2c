// The power-card list against a controller on a pseudo-terminal: whole inventories of each
// size, the inventory states that end the read with a message, "Aktualisieren" in the middle
// of a read, late replies that must not repeat a row, a lost link; and the cell texts.

#include "OnlineLinkFixture.h"
#include "support/Screenshot.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "model/ControllerTypes.h"
#include "online/VersLeist.h"
#include "widgets/DrawGrid.h"
#include "text/Texts.h"

#include <QPushButton>
#include <QCoreApplication>
#include <QEvent>

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cstring>

namespace EO = EditorOpeners;
using kvtest::OnlineController;
using kvtest::ScriptedMessageBoxes;

namespace {

class VersLeistTest : public kvtest::OnlineLinkTest {
protected:
    void SetUp() override
    {
        OnlineLinkTest::SetUp();
        plane(ATypKSL48, 6);
    }
    TFormVersLeist* oeffne()
    {
        auto* w = dynamic_cast<TFormVersLeist*>(EO::window(EO::FVersLeist));
        EXPECT_EQ(w, FormVersLeist);
        if (w)
            w->show();
        return w;
    }
    // n cards, every third on bus 2, numbered by their address.
    void karten(int n)
    {
        controller->karten.clear();
        for (int i = 0; i < n; ++i)
            controller->karten.push_back(OnlineController::karte(0x21, 0x21, i + 1, 1, i + 1, i % 3 != 2));
    }
    // The addresses shown in a list, up to the first empty row.
    static std::vector<QString> adressen(const TFormVersLeist* w, int liste)
    {
        std::vector<QString> r;
        for (int i = 0; i < TFormVersLeist::kKarten && !w->GetWert(i, 0, liste).isEmpty(); ++i)
            r.push_back(w->GetWert(i, 0, liste));
        return r;
    }
    static std::vector<QString> erwartet(int n, bool bus1)
    {
        std::vector<QString> r;
        for (int i = 0; i < n; ++i) {
            if ((i % 3 != 2) == bus1)
                r.push_back(QString::asprintf("%02d/1", i + 1));
        }
        return r;
    }
};

TEST_F(VersLeistTest, ReadsTheWholeInventoryCardByCard)
{
    const struct {
        const char* name;
        int karten;
        int indizes; // asked for
        int vi1, vi2; // the end record counts as a row
    } rows[] = {
        {"no cards: only the end record", 0, 1, 1, 0},
        {"five cards", 5, 6, 5, 1},
        {"48 cards end the read without an end record", 50, 48, 32, 16},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        karten(r.karten);
        controller->telegramme.clear();
        TFormVersLeist* w = oeffne();
        ASSERT_TRUE(w);
        tick(r.karten + 5);
        EXPECT_EQ(S_Sch, 0);
        EXPECT_TRUE(w->timerActive()) << "the read has ended; while shown it watches its line";
        EXPECT_TRUE(w->isVisible()) << "state 0 leaves the list on screen";
        EXPECT_EQ(w->Vi1, r.vi1);
        EXPECT_EQ(w->Vi2, r.vi2);
        const int gelesen = std::min(r.karten, TFormVersLeist::kKarten);
        EXPECT_EQ(adressen(w, 1), erwartet(gelesen, true));
        EXPECT_EQ(adressen(w, 2), erwartet(gelesen, false));
        // The link repeats the poll until the window takes the reply: every index is asked
        // for, in order, and none beyond the end.
        int gefragt = 0;
        for (const QByteArray& poll : controller->of('6')) {
            const int index = uint8_t(poll[5]);
            EXPECT_TRUE(index == gefragt || index == gefragt + 1) << index;
            gefragt = std::max(gefragt, index);
        }
        EXPECT_EQ(gefragt + 1, r.indizes);
        w->hide();
    }
    karten(5);
    TFormVersLeist* w = oeffne();
    tick(8);
    kvtest::saveScreenshot(w, QStringLiteral("FormVersLeist"));
}

// The columns show their headings and their widest values whole ("ABCD" in the last), and
// the second list stands beside the first inside the window.
TEST_F(VersLeistTest, EveryColumnShowsItsHeadingAndWidestValueWhole)
{
    TFormVersLeist* w = oeffne();
    ASSERT_TRUE(w);
    auto* grid1 = w->findChild<TDrawGrid*>(QStringLiteral("Grid1"));
    auto* grid2 = w->findChild<TDrawGrid*>(QStringLiteral("Grid2"));
    ASSERT_TRUE(grid1 && grid2);
    const QFontMetrics fm(grid1->canvasFont());
    for (int c = 0; c < 8; ++c)
        EXPECT_LE(fm.horizontalAdvance(LoadStr(14602 + c)), grid1->colWidth(c)) << c;
    EXPECT_LE(fm.horizontalAdvance(QStringLiteral("ABCD")) + 6, grid1->colWidth(7));
    EXPECT_GT(grid2->x(), grid1->geometry().right());
    EXPECT_LE(grid2->geometry().right(), w->width());
    w->hide();
}

TEST_F(VersLeistTest, AnUnreadableInventoryEndsTheReadAndCloses)
{
    const struct {
        uint8_t status;
        int text; // 0: no message
    } rows[] = {{1, 14614}, {3, 14615}, {2, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.status);
        karten(2);
        controller->inventar = r.status;
        TFormVersLeist* w = oeffne();
        ScriptedMessageBoxes boxes;
        if (r.text)
            boxes.expect(r.text, MsgBoxAnswer::Ok);
        tick(6);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(S_Sch, 0);
    }
}

TEST_F(VersLeistTest, AktualisierenInTheMiddleReadsAgainFromTheFirstCard)
{
    karten(12);
    TFormVersLeist* w = oeffne();
    tick(4);
    ASSERT_GT(w->Vi1, 0);
    ASSERT_EQ(S_Sch, 5130) << "still reading";
    w->findChild<QPushButton*>(QStringLiteral("ButtonAkt"))->click();
    EXPECT_TRUE(adressen(w, 1).empty());
    tick(20);
    EXPECT_EQ(S_Sch, 0);
    EXPECT_EQ(adressen(w, 1), erwartet(12, true)) << "each card once";
    EXPECT_EQ(adressen(w, 2), erwartet(12, false));
}

TEST_F(VersLeistTest, LateRepliesNeverRepeatARowNorOverrunTheList)
{
    TFormVersLeist* w = oeffne();
    controller->stumm = true; // the test writes the replies itself
    const auto antwort = [w](int index, int adresse, bool bus1) {
        std::memset(EP_ERG, 0, 100);
        EP_ERG[4] = 121;
        EP_ERG[5] = uint8_t(index);
        const QByteArray k = OnlineController::karte(0x21, 0x21, adresse, 0, adresse, bus1);
        std::memcpy(EP_ERG + 6, k.constData(), 16);
        DS121Da = true;
        w->NeueDatenTimer();
    };
    antwort(0, 1, true);
    antwort(1, 2, true);
    antwort(1, 2, true); // the answer to a repeated poll
    antwort(0, 1, true); // one still under way from index 0
    EXPECT_EQ(VersNr, 2);
    EXPECT_EQ(w->Vi1, 2);
    EXPECT_EQ(adressen(w, 1), (std::vector<QString>{QStringLiteral("01/0"), QStringLiteral("02/0")}));

    // 48 cards on one bus fill its list; the read then ends.
    for (int i = 2; i < TFormVersLeist::kKarten + 5; ++i)
        antwort(i, i + 1, true);
    EXPECT_EQ(w->Vi1, TFormVersLeist::kKarten);
    EXPECT_EQ(S_Sch, 0);
}

TEST_F(VersLeistTest, ASilentControllerDestroysTheList)
{
    karten(3);
    oeffne();
    stumm();
    ScriptedMessageBoxes boxes;
    boxes.expect(11635, MsgBoxAnswer::Ok);
    tick(2);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(FormVersLeist, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(EO::window(EO::FVersLeist), nullptr) << "made anew";
}

TEST(VersLeistZelle, CardRecordsAsTheirCellTexts)
{
    const QByteArray vnt48 = OnlineController::karte(0x21, 0x22, 7, 2, 9, true, "123", "045", "AB12");
    const QByteArray vnt12 = OnlineController::karte(0x22, 0x21, 3, 0, 4, true, "012", "210");
    const QByteArray fremd = OnlineController::karte(0x30, 0x40, 11, 1, 12, false);
    QByteArray leer = vnt48;
    leer[2] = ' ';
    const struct {
        const char* name;
        const QByteArray& karte;
        int spalte;
        QString text;
    } rows[] = {
        {"address and sub-address", vnt48, 0, QStringLiteral("07/2")},
        {"second address", vnt48, 1, QStringLiteral("09/2")},
        {"VNT 12 without sub-address", vnt12, 0, QStringLiteral("  03")},
        {"VNT 12 second address", vnt12, 1, QStringLiteral("  04")},
        {"type VNT 48", vnt48, 2, LoadStr(14610)},
        {"type VNT 12", vnt12, 2, LoadStr(14611)},
        {"unknown type", fremd, 2, QString()},
        {"LED 0x22", vnt48, 3, QStringLiteral("X")},
        {"LED 0x21", vnt12, 3, QStringLiteral(" ")},
        {"LED other", fremd, 3, QStringLiteral("?")},
        {"control version", vnt48, 4, QStringLiteral("V1.23")},
        {"no control version", vnt12, 4, QStringLiteral("    ?")},
        {"safety version", vnt12, 5, QStringLiteral("V2.10")},
        {"no safety version", vnt48, 5, QStringLiteral("    ?")},
        {"reserve", vnt48, 6, QStringLiteral("AB12")},
        {"end record", leer, 2, QString()},
    };
    for (const auto& r : rows)
        EXPECT_EQ(TFormVersLeist::Zelle(r.karte.constData(), r.spalte), r.text) << r.name;
}

} // namespace
