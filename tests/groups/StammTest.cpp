#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/Children.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/AppGlobals.h"
#include "common/FormHooks.h"
#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FClear.h"
#include "dialogs/FKey.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FConsole.h"
#include "groups/Stamm.h"
#include "model/GeneralData.h"
#include "model/GroupKinds.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/MonitoringRecords.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;
namespace EO = EditorOpeners;

namespace {

// The notice timer, fired by the test.
class FakeTimer : public IOneShotTimer {
public:
    // Only records the request; no time passes. A test reads startedWith for the delay and calls
    // fire itself at the moment it wants the notice.
    void start(int ms) override
    {
        startedWith = ms;
        active = true;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }

    // -1 tells a timer that was never started from one started with 0 ms.
    int startedWith = -1;
    bool active = false;
    // The form's callback, put here by the factory in StammTest::SetUp. Calling it leaves active
    // as it is, so the timer counts as stopped only once stop() is called.
    std::function<void()> fire;
};

// What the confirmation calls, in order, with what the data set held at that moment.
using Log = std::vector<std::string>;

// Has to be a QWidget as well as the interface, because the registered opener hands it out as a
// QWidget*.
class RecordingCalculation : public QWidget, public EO::IIntergreenCalculation {
public:
    explicit RecordingCalculation(Log& log) : m_log(log) {}
    bool RZNeuBerechnen(bool manuell) override
    {
        // Reads the stored array at the moment of the call, which shows whether the new speed was
        // written before the recomputation. Index 2 is group 3, and int() drops any fraction: a
        // stored 60.0 gives "Rv3=60".
        m_log.push_back(std::string("RZNeuBerechnen(") + (manuell ? "true" : "false") + ") Rv3="
                        + std::to_string(int(SigGrpStamm[2].Rv)));
        // Changes an intergreen other than the [0][0][1] the confirmation fixture sets, so the
        // table really differs after the call.
        ZWI[0][1][0] = 9;
        return true;
    }
    void SetAutoAnf(bool) override {}
    void SpeicherEingaben() override { m_log.push_back("SpeicherEingaben"); }

private:
    // A reference, not a copy: the recorders and the main window write into one list, and the list
    // must outlive them.
    Log& m_log;
};

// Records the two settings made before the dialog runs. Its run is answered by a ScriptedDialogs
// entry, which looks for the object name set in the constructor; under another name the script
// would not match.
class RecordingAutoUmlauf : public QDialog, public EO::IAutoUmlaufDialog {
public:
    explicit RecordingAutoUmlauf(Log& log) : m_log(log) { setObjectName(QStringLiteral("FormAutoUmlauf")); }
    void SetUMWNeu(bool neu) override { m_log.push_back(std::string("SetUMWNeu(") + (neu ? "true" : "false") + ")"); }
    void SetShowInfo(bool show) override
    {
        m_log.push_back(std::string("SetShowInfo(") + (show ? "true" : "false") + ")");
    }

private:
    Log& m_log;
};

// Has no interface to call, so the show event is the evidence that this step was reached. A
// confirmation can leave it visible, which is why StammConfirmTest::TearDown hides it.
class RecordingZwang : public QWidget {
public:
    explicit RecordingZwang(Log& log) : m_log(log) {}

protected:
    void showEvent(QShowEvent*) override { m_log.push_back("FormZwang shown"); }

private:
    Log& m_log;
};

// Main window services that log CheckAnf and let a test switch the cycle dialog off: with
// autoUmlauf false, a confirmation runs without FormAutoUmlauf and needs no script for it.
class StammMainWindow : public kvtest::EditorMainWindow {
public:
    explicit StammMainWindow(Log& log) : m_log(log) {}
    void CheckAnf() override { m_log.push_back("CheckAnf"); }
    bool KannAutoUmlauf() override { return autoUmlauf; }
    bool autoUmlauf = true;

private:
    Log& m_log;
};

class StammTest : public kvtest::EditorTest {
protected:
    // Fills global data, so each test starts from the same values whatever the test before it
    // stored. Tests then change single entries before they call show().
    void SetUp() override
    {
        EditorTest::SetUp();
        setMainWindowServices(&main);
        InitWar = true;
        // Twelve active groups: the first tab is full, and on the second tab rows 0 to 3 (groups 9
        // to 12) are open while the rest stay closed.
        AD.phasenzahl = 12;
        AD.ZwiBer = 1;
        ZB.MitFahrzeuglaenge = 1;
        AGD.ATyp = 3;
        // The presets differ in MinGr (5 to 10) and Rv (10 to 15), so a test can tell from the
        // value which entry a kind change has taken.
        for (int e = 0; e < 6; ++e) {
            VORSTAMM[e] = {};
            VORSTAMM[e].RG = 1;
            VORSTAMM[e].Ge = 3;
            VORSTAMM[e].MinGr = 5 + e;
            VORSTAMM[e].Rv = 10.0f + e;
            // Entry 1 alone carries 0, the flag under which the form shows m/s; the others carry 1
            // and show km/h.
            VORSTAMM[e].DimkmhRv = e == 1 ? 0 : 1;
            VORSTAMM[e].Ev = 40;
            VORSTAMM[e].DimkmhEv = 1;
            VORSTAMM[e].Tue = 3;
            VORSTAMM[e].FLang = 6;
        }
        for (int g = 0; g < 32; ++g) {
            STAMM_TYP& s = SigGrpStamm[g];
            s = {};
            // Names run from K1 to K32. They must not be blank, since a missing name stops both a
            // tab change and the confirmation.
            PutString10(QStringLiteral("K") + QString::number(g + 1), s.Bezeichnung);
            s.RG = 1;
            s.Ge = 3;
            s.MinGr = 5;
            // With the flag 1 beside it, this 50 is shown as "50 km/h (13,889 m/s)"; 50 / 3.6 =
            // 13.889.
            s.Rv = 50;
            s.DimkmhRv = 1;
            s.Ev = 40;
            s.DimkmhEv = 1;
            s.Tue = 3;
            s.FLang = 6;
        }
        // The form receives a factory rather than a timer. The FakeTimer it makes passes into the
        // form's ownership, and the fixture keeps a plain pointer to read it and fire it.
        form = std::make_unique<TFormStamm>([this](std::function<void()> fire) {
            auto t = std::make_unique<FakeTimer>();
            t->fire = std::move(fire);
            timer = t.get();
            return t;
        });
    }
    void TearDown() override
    {
        // The form goes first, while the main window and the log it reports to still exist. The
        // plain timer pointer must not be used after this.
        form.reset();
        // The openers live in a registry outside the fixture, and those added by StammConfirmTest
        // capture its this pointer. Left registered, they would refer to a destroyed fixture in
        // the next test.
        for (const QString& key : {EO::FBerechnen, EO::FAutoUmlauf, EO::FZwang})
            EO::remove(key);
        InitWar = false;
        EditorTest::TearDown();
    }

    void show() { kvtest::showActive(*form); }
    // Finds the control of a row. Rows count from 0 but control names from 1, so
    // row<QLabel>("LabelSignal", 1) returns "LabelSignal2". On a later tab the same controls show
    // other groups: the group index is tab * 8 + row.
    template <typename T>
    T* row(const char* stem, int r)
    {
        const QByteArray name = QByteArray(stem) + QByteArray::number(r + 1);
        return kvtest::child<T>(*form, name.constData());
    }
    QPlainTextEdit* memo(const char* stem, int r) { return row<QPlainTextEdit>(stem, r); }
    TUpDown* upDown(const char* stem, int r) { return row<TUpDown>(stem, r); }
    QComboBox* combo(const char* stem, int r) { return row<QComboBox>(stem, r); }
    QPushButton* button(const char* name) { return kvtest::button(*form, name); }
    // Acts as a user picking a kind. Qt emits activated only for user choices, so setCurrentIndex
    // alone would change the display without running the handler under test; the signal is
    // therefore emitted by hand.
    void chooseKind(int r, int kind)
    {
        QComboBox* box = combo("ComboBoxTyp", r);
        box->setFocus();
        box->setCurrentIndex(kind);
        Q_EMIT box->activated(kind);
    }
    // The window active again after a message box, with the focus the box's caller set.
    void reactivate() { kvtest::showActive(*form); }
    // Moves the focus on and lets the check of the control left run.
    void leaveTo(QWidget* next)
    {
        next->setFocus();
        QCoreApplication::processEvents();
    }
    // Replaces the text of a speed box and leaves the focus in it. The typed text is parsed while
    // typing, but it reaches the working copy only when the focus moves, so callers that want it
    // stored follow with leaveTo().
    void typeSpeed(const char* stem, int r, const QString& text)
    {
        QComboBox* box = combo(stem, r);
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
    }

    // Declared ahead of main because main keeps a reference to it, and members are destroyed in
    // reverse order. The form comes last in the list and so would go first.
    Log log;
    StammMainWindow main{log};
    FakeTimer* timer = nullptr;
    std::unique_ptr<TFormStamm> form;
};

} // namespace

// The column headings stand side by side over the rows: each ends at least a blank before the
// next begins, whatever the face's widths, so "Länge (m)" and "Blinken" never read as one.
TEST_F(StammTest, TheColumnHeadingsKeepABlankBetweenThem)
{
    show();
    std::vector<const QLabel*> koepfe;
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        // A heading is recognised by its place: a direct child of the form at y = 30. The
        // visibility test needs the form to be shown already.
        if (label->parentWidget() == form.get() && label->y() == 30 && label->isVisible())
            koepfe.push_back(label);
    }
    // Guards the comparison below, which would pass without checking anything if no label matched.
    ASSERT_GE(koepfe.size(), 13u);
    std::sort(koepfe.begin(), koepfe.end(), [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
    for (size_t i = 0; i + 1 < koepfe.size(); ++i) {
        const QFontMetrics fm = koepfe[i]->fontMetrics();
        // A heading can have several lines, so its width is that of the widest one, not of the
        // whole text.
        int breit = 0;
        for (const QString& zeile : koepfe[i]->text().split(u'\n'))
            breit = std::max(breit, fm.horizontalAdvance(zeile));
        // Measures the text and not the label's own width. For example, a heading at x = 100 with
        // 40 px of text and a 4 px blank needs the next one at 144 or later.
        EXPECT_LE(koepfe[i]->x() + breit + fm.horizontalAdvance(u' '), koepfe[i + 1]->x())
            << koepfe[i]->text().toStdString() << " | " << koepfe[i + 1]->text().toStdString();
    }
    // The row beneath moves with its heading.
    const QLabel* blinken = *std::find_if(koepfe.begin(), koepfe.end(),
                                          [](const QLabel* l) { return l->text() == QStringLiteral("Blinken"); });
    EXPECT_GE(row<QCheckBox>("CBBlink", 0)->x(), blinken->x());
    kvtest::saveScreenshot(form.get(), QStringLiteral("FormStammKoepfe"));
}

// Each row label reads "Signalgruppe" with its whole number, on every tab: the two-digit
// numbers need more room than the design's label gives.
TEST_F(StammTest, EveryRowLabelShowsItsWholeGroupNumber)
{
    // All 32 groups are made active before showing, since the loop visits the four tabs.
    AD.phasenzahl = 32;
    show();
    auto* tabs = form->findChild<QTabBar*>(QStringLiteral("TabS"));
    ASSERT_TRUE(tabs);
    // Covers one-digit and two-digit numbers on all tabs. Group 20, for example, is on tab (20 -
    // 1) / 8 = 2 in row 19 % 8 = 3.
    for (const int gruppe : {1, 9, 10, 19, 20, 32}) {
        SCOPED_TRACE(gruppe);
        tabs->setCurrentIndex((gruppe - 1) / 8);
        const QLabel* label = row<QLabel>("LabelSignal", (gruppe - 1) % 8);
        const QString text = QStringLiteral("Signalgruppe ") + QString::number(gruppe);
        EXPECT_EQ(label->text(), text);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(text), label->contentsRect().width());
        // The name field beside it begins after it.
        EXPECT_LE(label->geometry().right(), memo("MemoBez", (gruppe - 1) % 8)->x());
    }
    tabs->setCurrentIndex(3);
    kvtest::saveScreenshot(form.get(), QStringLiteral("FormStamm_Gruppe25bis32"));
    tabs->setCurrentIndex(1);
    kvtest::saveScreenshot(form.get(), QStringLiteral("FormStamm_Gruppe9bis16"));
}

// What the user sees with a motor-vehicle, a pedestrian and an acknowledge row.
TEST_F(StammTest, FirstTabFollowsTheKinds)
{
    SigGrpStamm[1].KFBP = 1;
    SigGrpStamm[1].DimkmhRv = 0;
    // The stored number stays in km/h even when the flag selects m/s: 4.32 / 3.6 = 1.2, shown as
    // "1,2 m/s".
    SigGrpStamm[1].Rv = 4.32f;
    SigGrpStamm[2].KFBP = 8;
    SigGrpStamm[2].MinGr = 0;
    show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Signalgruppen Stammdaten - (Profil ") + ProfilAktuell + u')');
    auto* tabs = form->findChild<QTabBar*>(QStringLiteral("TabS"));
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Gruppe 1 - 8"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Gruppe 25 - 32"));
    EXPECT_EQ(row<QLabel>("LabelSignal", 1)->text(), QStringLiteral("Signalgruppe 2"));
    EXPECT_EQ(MemoText(memo("MemoBez", 1)), QStringLiteral("K2"));
    EXPECT_EQ(combo("ComboBoxRv", 1)->currentText(), QStringLiteral("1,2 m/s"));
    EXPECT_EQ(combo("ComboBoxRv", 0)->currentText(), QStringLiteral("50 km/h (13,889 m/s)"));
    EXPECT_EQ(combo("ComboBoxRv", 1)->itemText(2), QStringLiteral("1,5 m/s"));
    EXPECT_EQ(combo("ComboBoxEv", 0)->itemText(0), QStringLiteral("40 km/h (11,111 m/s)"));

    // What is expected to be open in a row. tue and tueUpDown are separate because in row 1 the
    // field is closed while its up-down stays usable; rgMax is the up-down's upper end, 20 in that
    // row and 9 in the others.
    struct Row {
        int r;
        bool rgGe, minGr, tue, tueUpDown, lang;
        int rgMax;
    };
    const Row rows[] = {{0, true, true, true, true, true, 9}, {1, true, true, false, true, false, 20},
                        {2, false, false, true, true, true, 9}};
    for (const Row& x : rows) {
        EXPECT_EQ(memo("MemoRG", x.r)->isEnabled(), x.rgGe) << x.r;
        EXPECT_EQ(upDown("UpDownGe", x.r)->isEnabled(), x.rgGe) << x.r;
        EXPECT_EQ(memo("MemoMinGr", x.r)->isEnabled(), x.minGr) << x.r;
        EXPECT_EQ(upDown("UpDownMinGr", x.r)->isEnabled(), x.minGr) << x.r;
        EXPECT_EQ(memo("MemoTue", x.r)->isEnabled(), x.tue) << x.r;
        EXPECT_EQ(upDown("UpDownTue", x.r)->isEnabled(), x.tueUpDown) << x.r;
        EXPECT_EQ(memo("MemoLang", x.r)->isEnabled(), x.lang) << x.r;
        EXPECT_EQ(upDown("UpDownRG", x.r)->max(), x.rgMax) << x.r;
    }
    // The stored value of this row is 0, so the lower end has to admit it instead of the usual 5.
    EXPECT_EQ(upDown("UpDownMinGr", 2)->min(), 0);
    // Group 13 on is not active.
    form->findChild<QTabBar*>(QStringLiteral("TabS"))->setCurrentIndex(1);
    // Row 3 of the second tab is index 8 + 3 = 11, group 12, the last active one.
    EXPECT_TRUE(memo("MemoBez", 3)->isEnabled());
    EXPECT_FALSE(memo("MemoBez", 4)->isEnabled());
    tabs->setCurrentIndex(0);
    EXPECT_FALSE(kvtest::saveScreenshot(form.get(), QStringLiteral("FormStamm")).isEmpty());
}

// With the intergreen computation off the speeds show a blank, passing time and length 0,
// and confirming keeps what is stored.
TEST_F(StammTest, WithoutIntergreenComputationStoredSpeedsStay)
{
    AD.ZwiBer = 0;
    show();
    EXPECT_EQ(combo("ComboBoxRv", 0)->currentText(), QStringLiteral(" "));
    EXPECT_EQ(MemoText(memo("MemoTue", 0)), QStringLiteral("0"));
    EXPECT_EQ(MemoText(memo("MemoLang", 0)), QStringLiteral("0"));
    EXPECT_FALSE(combo("ComboBoxEv", 0)->isEnabled());
    button("ButtonOk")->click();
    EXPECT_FALSE(form->isVisible());
    // The field showed 0 while 3 was stored. If confirming wrote the displayed values back, the
    // passing time and the length would be lost as soon as someone opened and confirmed the dialog
    // with the computation off.
    EXPECT_EQ(SigGrpStamm[0].Tue, 3);
    EXPECT_EQ(SigGrpStamm[0].FLang, 6.0f);
    EXPECT_EQ(SigGrpStamm[0].Rv, 50.0f);
}

// The field holds 5 before the click. The expected result is 7; typing that merely inserted the
// digit would give 57 or 75.
TEST_F(StammTest, AClickIntoAFieldAndTypingReplacesItsValue)
{
    show();
    kvtest::clickAndType(memo("MemoMinGr", 1), QStringLiteral("7"));
    EXPECT_EQ(MemoText(memo("MemoMinGr", 1)), QStringLiteral("7"));
    button("ButtonOk")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(SigGrpStamm[1].MinGr, 7);
}

// A stored minimum green below 5 s: the notice comes once the timer fires; until then no
// limit is raised, afterwards the first change raises it, and the service code lowers it
// again on every tab until the next showing.
TEST_F(StammTest, MinimumGreenNoticeAndRelease)
{
    // One low value on the first tab and one on the second. Both must be in place before show(),
    // which is where the notice timer is started.
    SigGrpStamm[0].MinGr = 3;
    SigGrpStamm[9].MinGr = 2;
    show();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->startedWith, 400);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(MemoText(memo("MemoMinGr", 0)), QStringLiteral("3"));
    // The row with the low value starts with a lower end of 1 so that its 3 can be displayed; its
    // neighbour, which holds 5, has the normal end of 5.
    EXPECT_EQ(upDown("UpDownMinGr", 0)->min(), 1);
    EXPECT_EQ(upDown("UpDownMinGr", 1)->min(), 5);

    kvtest::typeInto(memo("MemoMinGr", 0), QStringLiteral("2"));
    EXPECT_FALSE(form->einErr()) << "no limit is raised while the notice waits";
    EXPECT_EQ(upDown("UpDownMinGr", 0)->min(), 1);

    {
        ScriptedMessageBoxes boxes;
        boxes.expect(7623, Ok);
        timer->fire();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(boxes.shown().front().caption, QStringLiteral("Information"));
    }
    // Firing does not clear the flag in FakeTimer, so this passes only if the form stops the timer
    // itself.
    EXPECT_FALSE(timer->isActive());
    // The same 3 that was accepted on showing is now an error: the notice has been given, and this
    // first change raises the lower end to 5.
    kvtest::typeInto(memo("MemoMinGr", 0), QStringLiteral("3"));
    EXPECT_TRUE(form->einErr());
    EXPECT_EQ(upDown("UpDownMinGr", 0)->min(), 5);
    EXPECT_FALSE(button("ButtonOk")->isEnabled());
    EXPECT_FALSE(button("ButtonClear")->isEnabled());

    // Goes through the hook, the way the service code reaches the form, and not through
    // SetGrMinLim0() directly as the next test does.
    EXPECT_TRUE(FormHooks::run(FormHooks::Hook::StammSetGrMinLim0));
    EXPECT_TRUE(form->minFrei());
    kvtest::typeInto(memo("MemoMinGr", 0), QStringLiteral("1"));
    EXPECT_FALSE(form->einErr());
    EXPECT_TRUE(button("ButtonOk")->isEnabled());
    // The release lowers the limit to 1 and no further, so 0 is still refused for a kind with
    // green.
    kvtest::typeInto(memo("MemoMinGr", 0), QStringLiteral("0"));
    EXPECT_TRUE(form->einErr());
    // Leaves a valid entry behind. An entry in error would block the tab change that follows, and
    // this 4 is looked up in the working copy at the end.
    kvtest::typeInto(memo("MemoMinGr", 0), QStringLiteral("4"));

    form->findChild<QTabBar*>(QStringLiteral("TabS"))->setCurrentIndex(1);
    ASSERT_EQ(form->karte(), 1);
    // Row 3 here is group 12, which stores the normal 5. Its lower end of 1 can therefore come
    // only from the release, not from a low stored value.
    EXPECT_EQ(upDown("UpDownMinGr", 3)->min(), 1) << "the release holds on every tab";
    kvtest::typeInto(memo("MemoMinGr", 3), QStringLiteral("1"));
    EXPECT_FALSE(form->einErr());
    EXPECT_EQ(form->tempStamm(0).MinGr, 4);

    // The next showing takes the release back.
    form->hide();
    form->show();
    EXPECT_FALSE(form->minFrei());
}

// A kind without green keeps its field closed; the service code opens it until the tab is
// filled again.
TEST_F(StammTest, ReleaseOpensClosedMinimumGreenUntilRefill)
{
    SigGrpStamm[2].KFBP = 8;
    SigGrpStamm[2].MinGr = 0;
    show();
    EXPECT_FALSE(memo("MemoMinGr", 2)->isEnabled());
    form->SetGrMinLim0();
    EXPECT_TRUE(memo("MemoMinGr", 2)->isEnabled());
    EXPECT_TRUE(upDown("UpDownMinGr", 2)->isEnabled());
    // For a kind without green the release goes down to 0, since that is what such a group stores;
    // other rows stop at 1.
    EXPECT_EQ(upDown("UpDownMinGr", 2)->min(), 0);
    EXPECT_EQ(upDown("UpDownMinGr", 0)->min(), 1);
    auto* tabs = form->findChild<QTabBar*>(QStringLiteral("TabS"));
    // Going to another tab and back fills the rows again, and the filling applies the rule of the
    // kind, which closes the field once more.
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    EXPECT_FALSE(memo("MemoMinGr", 2)->isEnabled());
    EXPECT_FALSE(upDown("UpDownMinGr", 2)->isEnabled());
}

// The passing time a tram needs at its clearing speed, asked after a clearing-speed entry.
TEST_F(StammTest, TramPassingTimeAroundItsThresholds)
{
    struct Case {
        const char* speed;
        int32_t tue;
    };
    // Below 30 km/h the time is 3, from 30 to below 50 it is 5, and from 50 on it is 7. The
    // entries sit on both sides of each threshold, 15 m/s is 54 km/h and so gives 7, and both
    // comma and point are taken as decimal sign.
    const Case cases[] = {{"29,9 km/h", 3}, {"30 km/h", 5}, {"49.9 km/h", 5}, {"50 km/h", 7}, {"15 m/s", 7}};
    for (const Case& c : cases) {
        SigGrpStamm[2].KFBP = 2;
        // 0 fits none of the expected times, so the question comes in each case.
        SigGrpStamm[2].Tue = 0;
        // Hiding and showing reloads the working copy; otherwise the time adapted in the case
        // before would remain in it.
        form->hide();
        show();
        typeSpeed("ComboBoxRv", 2, QString::fromUtf8(c.speed));
        // Scripted only after the typing, because typing asks nothing; the question comes when the
        // focus leaves the box.
        ScriptedMessageBoxes boxes;
        boxes.expect(7616, Ja);
        leaveTo(memo("MemoBez", 3));
        EXPECT_EQ(boxes.pending(), 0) << c.speed;
        EXPECT_EQ(form->tempStamm(2).Tue, c.tue) << c.speed;
        EXPECT_EQ(MemoText(memo("MemoTue", 2)), QString::number(c.tue)) << c.speed;
    }
}

TEST_F(StammTest, TramQuestionOnlyWhenThePassingTimeDoesNotFit)
{
    SigGrpStamm[2].KFBP = 2;
    SigGrpStamm[2].Tue = 5;
    SigGrpStamm[0].Tue = 0;
    show();
    // Fits: no question; a motor vehicle is never asked; "Nein" keeps the time.
    typeSpeed("ComboBoxRv", 2, QStringLiteral("40 km/h"));
    leaveTo(memo("MemoBez", 3));
    typeSpeed("ComboBoxRv", 0, QStringLiteral("60 km/h"));
    leaveTo(memo("MemoBez", 3));
    EXPECT_EQ(form->tempStamm(0).Rv, 60.0f);
    // Created after the two entries that must stay silent. At 40 km/h the tram needs 5 and has 5,
    // and row 0 is a motor vehicle although its time is 0.
    ScriptedMessageBoxes boxes;
    boxes.expect(7616, Nein);
    // At 60 km/h the tram would need 7 but has 5, so it is asked. Answering "Nein" refuses the
    // time alone; the new speed is kept.
    typeSpeed("ComboBoxRv", 2, QStringLiteral("60 km/h"));
    leaveTo(memo("MemoBez", 3));
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(form->tempStamm(2).Tue, 5);
    EXPECT_EQ(form->tempStamm(2).Rv, 60.0f);
}

// A tram on tab 3: the adapted time shows in the row of that tab.
TEST_F(StammTest, TramAdaptedOnALaterTab)
{
    AD.phasenzahl = 24;
    // Index 18 is tab 2, row 2. A handler that used the row number without the tab would change
    // group 3 instead.
    SigGrpStamm[18].KFBP = 2;
    SigGrpStamm[18].Tue = 0;
    show();
    form->findChild<QTabBar*>(QStringLiteral("TabS"))->setCurrentIndex(2);
    ASSERT_EQ(form->karte(), 2);
    QComboBox* box = combo("ComboBoxRv", 2);
    box->setFocus();
    ScriptedMessageBoxes boxes;
    boxes.expect(7616, Ja);
    box->setCurrentIndex(1); // "30 km/h (8,333 m/s)" picked from the list
    // A picked entry is checked and stored inside this handler, so the question appears here and
    // no leaveTo() is needed.
    Q_EMIT box->activated(1);
    EXPECT_EQ(form->tempStamm(18).Tue, 5);
    EXPECT_EQ(form->tempStamm(18).Rv, 30.0f);
    EXPECT_EQ(MemoText(memo("MemoTue", 2)), QStringLiteral("5"));
}

// Typing a speed parses it silently; only a picked list entry is stored at once.
TEST_F(StammTest, TypedSpeedIsCheckedSilently)
{
    show();
    typeSpeed("ComboBoxEv", 0, QStringLiteral("120 km/h"));
    EXPECT_TRUE(form->einErr());
    EXPECT_FALSE(button("ButtonOk")->isEnabled());
    typeSpeed("ComboBoxEv", 0, QStringLiteral("12 m/s"));
    EXPECT_FALSE(form->einErr());
    // Valid text clears the error, yet the working copy keeps the old 40 until the focus leaves
    // the box.
    EXPECT_EQ(form->tempStamm(0).Ev, 40.0f);
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(QStringLiteral("Eingabe muß 1 bis 99 sein"), Ok);
        typeSpeed("ComboBoxEv", 0, QStringLiteral("120 km/h"));
        leaveTo(memo("MemoBez", 3));
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(boxes.shown().front().caption, QStringLiteral("Ungültiger Wert"));
    }
    reactivate();
    // After the message the focus is back in the box that was left, and the error state is gone,
    // so the user can go on from there.
    EXPECT_TRUE(combo("ComboBoxEv", 0)->hasFocus());
    EXPECT_FALSE(form->einErr());
    typeSpeed("ComboBoxEv", 0, QStringLiteral("12 m/s"));
    leaveTo(memo("MemoBez", 3));
    // Stored in km/h although entered in m/s: 12 * 3.6 = 43.2. The flag beside it becomes 0, so
    // the box shows "12 m/s" again.
    EXPECT_FLOAT_EQ(form->tempStamm(0).Ev, 43.2f);
    EXPECT_EQ(form->tempStamm(0).DimkmhEv, 0);
    EXPECT_EQ(combo("ComboBoxEv", 0)->currentText(), QStringLiteral("12 m/s"));
}

// Choosing a kind takes the preset of its profile entry.
TEST_F(StammTest, KindChangeTakesItsPreset)
{
    SigGrpStamm[0].StBlinken = 1;
    SigGrpStamm[0].Anf = 1;
    // Made of the list index plus 100 for the checkbox CBDunkelFangsignal, so 103 stands for index
    // 3 with the box ticked. The kind change must reset both parts.
    SigGrpStamm[0].Farbfolge = 103;
    show();
    // Kind 7 takes Rv and its unit flag from preset entry 1, yet its minimum green is 5 and not
    // the 6 of that entry.
    chooseKind(1, 7);
    EXPECT_EQ(form->tempStamm(1).KFBP, 7);
    EXPECT_EQ(form->tempStamm(1).MinGr, 5);
    EXPECT_EQ(form->tempStamm(1).Rv, VORSTAMM[1].Rv);
    EXPECT_EQ(form->tempStamm(1).DimkmhRv, 0);
    EXPECT_EQ(combo("ComboBoxRv", 1)->itemText(0), QStringLiteral("1 m/s"));
    // Kind 6 uses the same preset entry but does take its minimum green, 6.
    chooseKind(3, 6);
    EXPECT_EQ(form->tempStamm(3).MinGr, VORSTAMM[1].MinGr);
    // Kind 18 takes entry 5, whose minimum green is 10. The flags set at the start of the test are
    // cleared as well, while the name is kept.
    chooseKind(0, 18);
    EXPECT_EQ(form->tempStamm(0).MinGr, VORSTAMM[5].MinGr);
    EXPECT_EQ(form->tempStamm(0).StBlinken, 0);
    EXPECT_EQ(form->tempStamm(0).Anf, 0);
    EXPECT_EQ(form->tempStamm(0).Farbfolge, 0);
    EXPECT_FALSE(row<QCheckBox>("CBDunkelFangsignal", 0)->isChecked());
    EXPECT_EQ(MemoText(memo("MemoBez", 0)), QStringLiteral("K1"));
    EXPECT_TRUE(form->typVeraendert());
    // Other rows keep what they show: a programmatic fill applies no preset.
    EXPECT_EQ(form->tempStamm(2).Rv, 50.0f);
    EXPECT_EQ(form->tempStamm(2).MinGr, 5);
}

TEST_F(StammTest, KindChangeRefusedWhenTheGroupHasTimes)
{
    // Green times in entry 11 alone are enough to refuse the change, so a check that looked at the
    // first entry only would fail here. Index 1 is group 2, the row chosen below.
    PD[11].gruenvon1[1] = 4;
    PD[11].gruenbis1[1] = 10;
    show();
    ScriptedMessageBoxes boxes;
    boxes.expect(7624, Ok);
    chooseKind(1, 5);
    EXPECT_EQ(boxes.pending(), 0);
    // After the refusal the box is put back to the old kind, so display and working copy agree
    // again.
    EXPECT_EQ(combo("ComboBoxTyp", 1)->currentIndex(), 0);
    EXPECT_EQ(form->tempStamm(1).KFBP, 0);
    EXPECT_FALSE(form->typVeraendert());
}

TEST_F(StammTest, ColourSequenceAboveOneWarns)
{
    show();
    QComboBox* box = combo("ComboBoxODu", 0);
    box->setFocus();
    box->setCurrentIndex(1);
    // Index 1 is picked with no message box scripted: the warning begins above 1.
    Q_EMIT box->activated(1);
    ScriptedMessageBoxes boxes;
    boxes.expect(7626, Ok);
    box->setCurrentIndex(4);
    Q_EMIT box->activated(4);
    EXPECT_EQ(boxes.pending(), 0);
    row<QCheckBox>("CBDunkelFangsignal", 0)->setChecked(true);
    // PutData() carries the fields of the tab into the working copy. Index 4 and the ticked box
    // are combined there: 4 + 100 = 104.
    form->PutData();
    EXPECT_EQ(form->tempStamm(0).Farbfolge, 104);
}

// An up-down beside a closed field stays closed after the first change on the tab, so its
// value can never reach the working copy.
TEST_F(StammTest, UpDownsFollowTheirOwnFieldsRule)
{
    // Closes the length field of row 0, which would otherwise be open for a motor vehicle. The
    // kinds below close the fields of the other two rows.
    ZB.MitFahrzeuglaenge = 0;
    SigGrpStamm[1].KFBP = 6;
    SigGrpStamm[2].KFBP = 8;
    SigGrpStamm[2].MinGr = 0;
    show();
    // A change elsewhere runs the enable states again.
    kvtest::typeInto(memo("MemoGe", 0), QStringLiteral("4"));
    struct Case {
        const char* upDown;
        int r;
        int32_t STAMM_TYP::*field;
    };
    const Case cases[] = {{"UpDownRG", 1, &STAMM_TYP::RG},
                          {"UpDownGe", 1, &STAMM_TYP::Ge},
                          {"UpDownMinGr", 2, &STAMM_TYP::MinGr},
                          {"UpDownLang", 0, nullptr}};
    for (const Case& c : cases) {
        TUpDown* u = upDown(c.upDown, c.r);
        EXPECT_FALSE(u->isEnabled()) << c.upDown << c.r;
        // Clicked although disabled. If the click counted, PutData() would carry the raised value
        // into the working copy.
        u->click(true);
    }
    form->PutData();
    EXPECT_EQ(form->tempStamm(1).RG, 1);
    EXPECT_EQ(form->tempStamm(1).Ge, 3);
    EXPECT_EQ(form->tempStamm(2).MinGr, 0);
    EXPECT_EQ(form->tempStamm(0).FLang, 6.0f);
    // The ordinary entry in the same pass does arrive, which shows that PutData() really ran and
    // that the unchanged values above mean something.
    EXPECT_EQ(form->tempStamm(0).Ge, 4);
    EXPECT_TRUE(upDown("UpDownRG", 0)->isEnabled());
}

TEST_F(StammTest, VehicleLengthAbove25IsAnInputError)
{
    show();
    TUpDown* u = upDown("UpDownLang", 0);
    // The up-down reaches 90 while entries are accepted up to 25, so the limit has to be checked
    // on the entry and cannot rest on the up-down's range.
    EXPECT_EQ(u->max(), 90);
    kvtest::typeInto(memo("MemoLang", 0), QStringLiteral("26"));
    EXPECT_TRUE(form->einErr());
    for (const char* name : {"ButtonClear", "ButtonAbbruch", "ButtonOk"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    // Only the own up-down stays usable.
    EXPECT_TRUE(u->isEnabled());
    // While one entry is in error the other rows are closed, so a second error cannot be added to
    // the first.
    EXPECT_FALSE(upDown("UpDownLang", 1)->isEnabled());
    kvtest::typeInto(memo("MemoLang", 0), QStringLiteral("25"));
    EXPECT_FALSE(form->einErr());
    EXPECT_TRUE(button("ButtonOk")->isEnabled());
}

// While an entry is in error neither a close nor a tab change goes through. A close says
// which entry holds it (that field's own message, the focus on it) and asks nothing else.
TEST_F(StammTest, InputErrorRefusesCloseOkAndTabChange)
{
    show();
    kvtest::typeInto(memo("MemoRG", 0), QStringLiteral("x"));
    ASSERT_TRUE(form->einErr());
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(QStringLiteral("Eingabe muß 0 bis 9 sein"), Ok);
        EXPECT_FALSE(form->close());
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(boxes.shown().size(), 1u) << "no question about taking the data over";
    }
    reactivate();
    EXPECT_TRUE(memo("MemoRG", 0)->hasFocus());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(button("ButtonOk")->isEnabled());
    // The tab bar has already moved when the form hears of it, so refusing means setting it back;
    // both the form's own tab number and the bar are checked.
    form->findChild<QTabBar*>(QStringLiteral("TabS"))->setCurrentIndex(2);
    EXPECT_EQ(form->karte(), 0);
    EXPECT_EQ(form->findChild<QTabBar*>(QStringLiteral("TabS"))->currentIndex(), 0);
    EXPECT_EQ(SigGrpStamm[0].RG, 1);
}

// A speed box reports its error on close with the same text and caption as when it is left,
// although the focus never moved away.
TEST_F(StammTest, ACloseRefusedForAWrongSpeedNamesTheSpeed)
{
    show();
    typeSpeed("ComboBoxRv", 2, QStringLiteral("120 km/h"));
    ASSERT_TRUE(form->einErr());
    ScriptedMessageBoxes boxes;
    boxes.expectText(QStringLiteral("Eingabe muß 1 bis 99 sein"), Ok);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(boxes.shown().front().caption, QStringLiteral("Ungültiger Wert"));
    reactivate();
    EXPECT_TRUE(combo("ComboBoxRv", 2)->hasFocus());
    EXPECT_TRUE(form->isVisible());
}

// Emptying a name is no input error, since a blank field is allowed while typing. It is looked for
// only when the tab is about to change, and the form then stays on the tab with the focus in the
// empty field.
TEST_F(StammTest, TabChangeNeedsNamesOnTheTab)
{
    show();
    memo("MemoBez", 5)->setFocus();
    memo("MemoBez", 5)->selectAll();
    QTest::keyClick(memo("MemoBez", 5), Qt::Key_Backspace);
    ScriptedMessageBoxes boxes;
    boxes.expectText(QStringLiteral("Bezeichnung bei Signalgruppe 6 fehlt!"), Ok);
    form->findChild<QTabBar*>(QStringLiteral("TabS"))->setCurrentIndex(1);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(form->karte(), 0);
    reactivate();
    EXPECT_TRUE(memo("MemoBez", 5)->hasFocus());
}

TEST_F(StammTest, ClearChoices)
{
    AD.phasenzahl = 32;
    SigGrpStamm[2].StReserve[0] = 7;
    TFormClear clearDialog;
    // The form finds the dialog through this global pointer. The dialog is a local object, so the
    // pointer is cleared again before the test ends.
    FormClear = &clearDialog;
    show();
    // Choice 0 clears the group whose row has the focus, here index 2. Calling click() on the
    // button does not move the focus.
    memo("MemoBez", 2)->setFocus();
    // Runs the modal dialog once: a negative choice cancels, any other ticks that item and
    // confirms. The script has to exist before the click, because the click does not return until
    // the dialog has closed.
    const auto clear = [this](int choice) {
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormClear"), [choice](QDialog& d) {
            auto& c = static_cast<TFormClear&>(d);
            if (choice < 0) {
                c.ButtonAbbrechenClick();
                return;
            }
            c.items()[choice]->setChecked(true);
            c.ButtonOkClick();
        });
        button("ButtonClear")->click();
    };
    clear(-1);
    EXPECT_TRUE(form->BezDa(2));
    clear(0);
    // Only the chosen group loses its name; the neighbour checked next keeps its own.
    EXPECT_FALSE(form->BezDa(2));
    EXPECT_TRUE(form->BezDa(1));
    EXPECT_EQ(form->tempStamm(2).MinGr, VORSTAMM[0].MinGr);
    EXPECT_EQ(form->tempStamm(2).StReserve[0], 7) << "the reserves stay";
    clear(2);
    for (int i = 0; i < 32; ++i)
        EXPECT_FALSE(form->BezDa(i)) << i;
    EXPECT_EQ(SigGrpStamm[2].Bezeichnung[0], 'K') << "clearing touches only the working copy";
    FormClear = nullptr;
}

// A typed backslash opens the code dialog for the minimum-green release and never reaches
// the field; Enter in a name field goes to the next name field.
TEST_F(StammTest, BackslashAndEnterInTheFields)
{
    TFormKey keyDialog;
    FormKey = &keyDialog;
    show();
    // Filled by the handler while the dialog is open, since the form sets the mode before running
    // it.
    uint32_t mode = 0;
    {
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormKey"), [&mode](QDialog& d) {
            auto& key = static_cast<TFormKey&>(d);
            mode = key.getSForm();
            key.ButtonAbbrechenClick();
        });
        kvtest::typeInto(memo("MemoBez", 0), QStringLiteral("A\\"));
        EXPECT_EQ(dialogs.pending(), 0);
    }
    FormKey = nullptr;
    EXPECT_EQ(mode, 0xA3u);
    EXPECT_EQ(MemoText(memo("MemoBez", 0)), QStringLiteral("A"));
    QTest::keyClick(memo("MemoBez", 0), Qt::Key_Return);
    EXPECT_TRUE(memo("MemoBez", 1)->hasFocus());
    // The last row has no next name field. Enter keeps the focus there and must not put a line
    // break into the name.
    memo("MemoBez", 7)->setFocus();
    QTest::keyClick(memo("MemoBez", 7), Qt::Key_Return);
    EXPECT_TRUE(memo("MemoBez", 7)->hasFocus());
    EXPECT_EQ(MemoText(memo("MemoBez", 7)), QStringLiteral("K8"));
}

// ---- confirmation ----

class StammConfirmTest : public StammTest {
protected:
    void SetUp() override
    {
        StammTest::SetUp();
        // An intergreen in the first program is what makes a changed speed or length worth a
        // warning; without it the confirmation asks nothing about them.
        ZWI[0][0][1] = 5;
        // The openers hand out members of this fixture, so the form gets objects it does not own.
        // StammTest::TearDown removes the entries before those members are destroyed.
        EO::add(EO::FBerechnen, {[this]() -> QWidget* { return &calculation; }, {}, {}});
        EO::add(EO::FAutoUmlauf, {[this]() -> QWidget* { return &autoUmlauf; }, {}, {}});
        EO::add(EO::FZwang, {[this]() -> QWidget* { return &zwang; }, {}, {}});
    }
    void TearDown() override
    {
        zwang.hide();
        StammTest::TearDown();
    }

    // Built after the base class and destroyed before it, so the log they refer to exists for
    // their whole life.
    RecordingCalculation calculation{log};
    RecordingAutoUmlauf autoUmlauf{log};
    RecordingZwang zwang{log};
};

TEST_F(StammConfirmTest, ConfirmationRunsInItsOrder)
{
    // With Anf set on a group the expected log ends in "FormZwang shown". The warning test further
    // down sets it on none, and its confirmed cases log "CheckAnf" alone.
    SigGrpStamm[1].Anf = 1;
    show();
    typeSpeed("ComboBoxRv", 2, QStringLiteral("60 km/h"));
    leaveTo(memo("MemoBez", 3));
    // Changing a kind is what brings the monitoring question, the second box in the expected
    // order.
    chooseKind(4, 1);
    kvtest::ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormAutoUmlauf"), [this](QDialog& d) {
        // Looks at the stored array from inside the running dialog: the new kind must already be
        // written by then, because the dialog works on stored data.
        log.push_back(std::string("FormAutoUmlauf run, written=") + (SigGrpStamm[4].KFBP == 1 ? "yes" : "no"));
        d.done(1);
    });
    ScriptedMessageBoxes boxes;
    boxes.expectText(LoadStr(7608) + LoadStr(7612), Ok).expect(7628, Ja);
    boxes.setInspector([this](TMsgBox&) { log.push_back("box"); });
    button("ButtonOk")->click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(boxes.shown().front().caption, QStringLiteral("Warnung"));
    // The warning stands first, so declining it can still leave everything untouched. The
    // recomputation already sees the new speed, the dialog is set up before it runs, and the
    // monitoring question waits until the dialog has closed.
    const Log expected = {"box",
                          "RZNeuBerechnen(false) Rv3=60",
                          "SetUMWNeu(true)",
                          "SetShowInfo(true)",
                          "FormAutoUmlauf run, written=yes",
                          "box",
                          "CheckAnf",
                          "FormZwang shown"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(SigGrpStamm[2].Rv, 60.0f);
    EXPECT_FALSE(form->isVisible());
    // The pedestrian group now has both red lamps watched.
    EXPECT_EQ(UEBERWACHUNGEN.RotBDef[11][4][3], 1);
}

// Whole metres are shown; a stored fraction is no change until another length is entered.
TEST_F(StammConfirmTest, FractionalVehicleLengthStaysUntilChanged)
{
    // Shown as 6, the fraction cut off. If confirming read the field back without comparing, 6.5
    // would become 6 and also raise a length warning; no box is scripted for the first
    // confirmation, where only the name changes.
    SigGrpStamm[2].FLang = 6.5f;
    main.autoUmlauf = false;
    show();
    EXPECT_EQ(MemoText(memo("MemoLang", 2)), QStringLiteral("6"));
    kvtest::typeInto(memo("MemoBez", 2), QStringLiteral("Neu"));
    button("ButtonOk")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(SigGrpStamm[2].FLang, 6.5f);
    show();
    kvtest::typeInto(memo("MemoLang", 2), QStringLiteral("8"));
    ScriptedMessageBoxes boxes;
    boxes.expectText(LoadStr(7611) + LoadStr(7612), Ok);
    button("ButtonOk")->click();
    EXPECT_EQ(SigGrpStamm[2].FLang, 8.0f);
}

TEST_F(StammConfirmTest, DeclinedWarningWritesNothing)
{
    SigGrpStamm[1].Anf = 1;
    show();
    typeSpeed("ComboBoxEv", 2, QStringLiteral("30 km/h"));
    leaveTo(memo("MemoBez", 3));
    ScriptedMessageBoxes boxes;
    boxes.expectText(LoadStr(7610) + LoadStr(7612), Abbrechen);
    button("ButtonOk")->click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(SigGrpStamm[2].Ev, 40.0f);
    EXPECT_EQ(form->tempStamm(2).Ev, 30.0f);
    // Not even CheckAnf is called: a declined warning leaves the dialog open, with the edited 30
    // still in the working copy.
    EXPECT_TRUE(log.empty());
}

// The warning needs intergreens in program 1 and the computation on; a vehicle length
// counts only while the lengths are used.
TEST_F(StammConfirmTest, WarningOnlyWhereTheIntergreensDependOnTheChange)
{
    // The conditions of one case and the change made under them. The change works on the form
    // directly and so skips the questions that typing could bring.
    struct Case {
        const char* name;
        bool zwi;
        uint8_t zwiBer;
        int32_t mitLaenge;
        std::function<void(TFormStamm&)> change;
        QString warning; // empty: none
    };
    const auto speed = [](TFormStamm& f) { f.tempStamm(2).Rv = 60; };
    const auto laenge = [](TFormStamm& f) {
        // The length is also sent to the fields with SetData(). Otherwise the field would still
        // show 6 while the working copy held 7.
        f.tempStamm(2).FLang = f.tempStamm(2).FLang + 1;
        f.SetData();
    };
    const Case cases[] = {
        {"no intergreen in program 1", false, 1, 1, speed, {}},
        {"computation off", true, 0, 1, speed, {}},
        {"length not used", true, 1, 0, laenge, {}},
        {"length used", true, 1, 1, laenge, LoadStr(7611) + LoadStr(7612)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        ZWI[0][0][1] = c.zwi ? 5 : 0;
        AD.ZwiBer = c.zwiBer;
        ZB.MitFahrzeuglaenge = c.mitLaenge;
        main.autoUmlauf = false;
        form->hide();
        show();
        c.change(*form);
        ScriptedMessageBoxes boxes;
        // Cancelling means no step runs and the form stays open, so its visibility below also
        // tells whether the warning came.
        if (!c.warning.isEmpty())
            boxes.expectText(c.warning, Abbrechen);
        button("ButtonOk")->click();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(form->isVisible(), !c.warning.isEmpty());
        if (c.warning.isEmpty()) {
            EXPECT_EQ(log, Log{"CheckAnf"});
        }
    }
}

// Without the calculation, the cycle dialog and the forced cycle their steps are left out and
// the warning does not promise a recomputation.
TEST_F(StammConfirmTest, MissingProvidersAreSkipped)
{
    for (const QString& key : {EO::FBerechnen, EO::FAutoUmlauf, EO::FZwang})
        EO::remove(key);
    // Catches what the confirmation writes to the console, so the test can show that left-out
    // steps are not reported there. The pointer is reset before the local console goes.
    TFormConsole console;
    FormConsole = &console;
    SigGrpStamm[0].Anf = 1;
    show();
    kvtest::typeInto(memo("MemoMinGr", 2), QStringLiteral("9"));
    kvtest::typeInto(memo("MemoTue", 2), QStringLiteral("6"));
    ScriptedMessageBoxes boxes;
    // Compared with the other warnings, LoadStr(7612) is missing here: that part is added only
    // when a calculation is registered.
    boxes.expectText(LoadStr(7609), Ok);
    button("ButtonOk")->click();
    FormConsole = nullptr;
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(SigGrpStamm[2].Tue, 6);
    EXPECT_EQ(SigGrpStamm[2].MinGr, 9);
    EXPECT_FALSE(console.text().contains(u"übersprungen")) << console.text().toStdString();
    EXPECT_EQ(log, Log{"CheckAnf"});
}

TEST_F(StammConfirmTest, MissingNameStopsTheConfirmationOnItsTab)
{
    // Index 10 is group 11, on the second tab in row 2. The form opens on the first tab, so the
    // confirmation has to find the gap there and switch tabs before it can set the focus.
    RecordImage::blanks(SigGrpStamm[10].Bezeichnung);
    show();
    ScriptedMessageBoxes boxes;
    boxes.expectText(QStringLiteral("Bezeichnung bei Signalgruppe 11 fehlt!"), Ok);
    button("ButtonOk")->click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(form->karte(), 1);
    reactivate();
    EXPECT_TRUE(memo("MemoBez", 2)->hasFocus());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(log.empty());
}

// Both answers let the form close; they differ in whether the working copy is written. After
// "Nein" the stored name is still K1, and showing again starts from it.
TEST_F(StammConfirmTest, CloseBoxAsksToTakeTheDataOver)
{
    show();
    kvtest::typeInto(memo("MemoBez", 0), QStringLiteral("Neu"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, Nein);
        EXPECT_TRUE(form->close());
    }
    EXPECT_EQ(GetString10(SigGrpStamm[0].Bezeichnung), QStringLiteral("K1"));
    show();
    kvtest::typeInto(memo("MemoBez", 0), QStringLiteral("Neu"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, Ja);
        EXPECT_TRUE(form->close());
    }
    EXPECT_EQ(GetString10(SigGrpStamm[0].Bezeichnung), QStringLiteral("Neu"));
    EXPECT_FALSE(form->isVisible());
}

// Unlike the close box, the cancel button asks nothing, even with a changed name. It still calls
// CheckAnf, although nothing was stored.
TEST_F(StammConfirmTest, CancelDiscardsAndSetsChecksDue)
{
    show();
    kvtest::typeInto(memo("MemoBez", 0), QStringLiteral("Neu"));
    button("ButtonAbbruch")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(GetString10(SigGrpStamm[0].Bezeichnung), QStringLiteral("K1"));
    EXPECT_EQ(log, Log{"CheckAnf"});
}

// The monitoring question comes only where a kind or colour sequence changed and the
// monitoring differs from the kinds' pattern.
TEST_F(StammConfirmTest, MonitoringAdaptationAsksOnlyWhenNeeded)
{
    // matchFirst sets the monitoring to the pattern of the new kind before the confirmation, which
    // leaves nothing to adapt. asked tells whether box 7628 must come; the controller types 0 and
    // 2 are not asked even when a kind changed.
    struct Case {
        const char* name;
        int aTyp;
        bool changeKind;
        bool matchFirst;
        bool asked;
    };
    const Case cases[] = {{"name only", 3, false, false, false},
                          {"kind changed", 3, true, false, true},
                          {"kind changed, already matching", 3, true, true, false},
                          {"controller type 0", 0, true, false, false},
                          {"VTR family", 2, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AGD.ATyp = c.aTyp;
        // An earlier case may have stored kind 15 here. Choosing 15 again would then be no change,
        // and the question would rightly stay away.
        SigGrpStamm[3].KFBP = 0;
        std::memset(&UEBERWACHUNGEN, 0, sizeof UEBERWACHUNGEN);
        // No intergreens: the speeds of the new kind's preset warn of nothing.
        ZWI[0][0][1] = 0;
        main.autoUmlauf = false;
        form->hide();
        show();
        if (c.changeKind)
            chooseKind(3, 15);
        else
            kvtest::typeInto(memo("MemoBez", 3), QStringLiteral("X"));
        if (c.matchFirst) {
            // A copy of the stored groups with the new kind already entered, because the stored
            // array itself does not have it until OK. From it the monitoring is brought to the
            // state the confirmation will compare with.
            STAMM_TYP after[32];
            std::memcpy(after, SigGrpStamm, sizeof after);
            after[3].KFBP = 15;
            GroupKinds::UeberwachungAnpassen(UEBERWACHUNGEN, after);
        }
        ScriptedMessageBoxes boxes;
        if (c.asked)
            boxes.expect(7628, Ja);
        button("ButtonOk")->click();
        EXPECT_EQ(boxes.pending(), 0);
        // 1 is expected both when the question was answered with "Ja" and when the pattern was set
        // beforehand. In the other cases the zeros from the memset must survive, so nothing is
        // adapted without asking.
        EXPECT_EQ(UEBERWACHUNGEN.GelbStatus[7][3][2], c.asked || c.matchFirst ? 1 : 0);
    }
}
