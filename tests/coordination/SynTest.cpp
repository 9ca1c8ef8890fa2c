/*
 * Tests the TFormSyn dialog for one synchronisation point, first on its own and then as the plan
 * editor opens it. The caller hands over the plan, the cycle time and the point's values through
 * setters, shows the form, and reads the result from modalResult() and the getters. Entries are
 * validated as they change, and an invalid one disables both buttons and blocks closing. The last
 * test runs the whole path from a double click in TFormGrafik to the values in PEDIT and AD.
 */
#include "../timeplans/PlanFixture.h"

#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "coordination/Syn.h"
#include "dialogs/EditorOpeners.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "dialogs/SmallDialog.h"
#include "timeplans/FormGrafik.h"
#include "widgets/UpDown.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace EO = EditorOpeners;

namespace {

class SynTest : public kvtest::PlanFixture {
protected:
    void SetUp() override
    {
        PlanFixture::SetUp();
        // The cycle time bounds the sync delay, so the cases below count on seconds 0 to 59 with
        // 60 as an allowed entry.
        program.umlaufzeit = 60;
    }
    void TearDown() override
    {
        form.hide();
        PlanFixture::TearDown();
    }
    // The dialog shown as the plan editor prepares it.
    void zeigen(int prog, bool neu, int weiter, int punkt, int verz, int fehl, int nr = 1)
    {
        // The form keeps a pointer to the fixture's plan and fills its fields from these values on
        // showing, so they all have to be set before show().
        form.aktuelleProgramm = &program;
        form.SetUmlaufzeit(program.umlaufzeit);
        form.SetSynNr(nr);
        form.SetProg(prog);
        form.SetDefault(neu);
        form.SetWeiterzeit(weiter);
        form.SetAnforderzeit(punkt);
        form.SetSynVerz(verz);
        form.SetFehlAnz(fehl);
        form.show();
    }
    template <typename W>
    W* child(const char* name)
    {
        W* w = form.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char* memo) { return MemoText(child<QPlainTextEdit>(memo)); }
    void tippen(const char* memo, const QString& t) { child<QPlainTextEdit>(memo)->setPlainText(t); }
    bool buttonsAn()
    {
        // OK and Abbrechen are expected to switch together; the caller gets their common state.
        const bool ok = child<QPushButton>("ButtonOK")->isEnabled();
        EXPECT_EQ(child<QPushButton>("ButtonAbbruch")->isEnabled(), ok);
        return ok;
    }

    PD_TYP program{};
    TFormSyn form;
};

} // namespace

TEST_F(SynTest, SyncDelayDirectlyBeforeAGspIsRefused)
{
    // A value is refused when the second after it, counted round the cycle, is a GSP: 59 + 1 = 60
    // is second 0 again. An entry of 60 means second 0 and is refused when a GSP stands at 1. GSP
    // 1 counts even at 0, while 0 in the others means unset.
    const struct {
        const char* name;
        int gsp[6];
        int wert;
        bool vorGsp;
    } rows[] = {
        {"GSP 1 at 0: the cycle's last second", {0, 0, 0, 0, 0, 0}, 59, true},
        {"GSP 1 at 0: 58 is free", {0, 0, 0, 0, 0, 0}, 58, false},
        {"GSP 1 at 0: the cycle time is free", {0, 0, 0, 0, 0, 0}, 60, false},
        {"GSP 1 at 1: second 0", {1, 0, 0, 0, 0, 0}, 0, true},
        {"GSP 1 at 1: the cycle time is second 0", {1, 0, 0, 0, 0, 0}, 60, true},
        {"GSP 1 at 1: second 1 is free", {1, 0, 0, 0, 0, 0}, 1, false},
        {"GSP 1 at 5", {5, 0, 20, 0, 0, 0}, 4, true},
        {"GSP 3 at 20, GSP 2 unset", {5, 0, 20, 0, 0, 0}, 19, true},
        {"an unset GSP 2 is no point at 0", {5, 0, 20, 0, 0, 0}, 59, false},
        {"GSP 6 counts", {5, 0, 0, 0, 0, 41}, 40, true},
    };
    // The check needs just the plan and the cycle time, so the dialog is not shown here.
    form.aktuelleProgramm = &program;
    form.SetUmlaufzeit(60);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::copy(std::begin(row.gsp), std::end(row.gsp), program.gsp);
        EXPECT_EQ(form.istWertDirektVorGsp(row.wert), row.vorGsp);
    }
}

TEST_F(SynTest, ShowingProposesDefaultsForANewPoint)
{
    // Programs count from 0. A new point gets 30 and 0 in place of the continue time and delay
    // passed in; an existing one keeps its values, except that a point at second 0 with no
    // continue time also proposes 30.
    const struct {
        const char* name;
        int prog;
        bool neu;
        int weiter, punkt, verz, fehl;
        const char *zeigtWeiter, *zeigtVerz, *zeigtFehl;
        bool brueckeFrei;
    } rows[] = {
        {"new point in program 2 keeps the controller-wide bridge count", 1, true, 12, 25, 7, 3, "30", "0", "3", false},
        {"new point in program 1 starts the bridge count from 0", 0, true, 12, 25, 7, 3, "30", "0", "0", true},
        {"an existing point shows a continue time of 0", 0, false, 0, 25, 7, 3, "0", "7", "3", true},
        {"a point at second 0 proposes 30", 2, false, 0, 0, 7, 3, "30", "7", "3", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        zeigen(row.prog, row.neu, row.weiter, row.punkt, row.verz, row.fehl, 2);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Synpunkt 2 (%1)").arg(row.punkt));
        EXPECT_EQ(text("MemoWeiterzeit"), QString::fromLatin1(row.zeigtWeiter));
        EXPECT_EQ(text("MemoSynVerz"), QString::fromLatin1(row.zeigtVerz));
        EXPECT_EQ(text("MemoAnfImp"), QString::fromLatin1(row.zeigtFehl));
        // The bridge count applies to the whole controller, so its field, arrows and labels are
        // enabled in program 1 alone.
        for (const char* name : {"MemoAnfImp", "UpDownFA", "LabelF1", "LabelF2"})
            EXPECT_EQ(child<QWidget>(name)->isEnabled(), row.brueckeFrei) << name;
        EXPECT_TRUE(buttonsAn());
        if (row.prog == 1)
            kvtest::saveScreenshot(&form, QStringLiteral("FormSyn"));
        form.ButtonOKClick();
        EXPECT_FALSE(form.isVisible());
        // The dialog ends with 1 for OK and with 2 for Abbrechen or the close box.
        EXPECT_EQ(form.modalResult(), 1);
        // Nothing was edited, so OK has to return exactly the proposals that were shown.
        EXPECT_EQ(form.GetWeiterzeit(), QString::fromLatin1(row.zeigtWeiter).toInt());
        EXPECT_EQ(form.GetFehlAnz(), QString::fromLatin1(row.zeigtFehl).toInt());
    }
}

TEST_F(SynTest, AnInvalidEntryDisablesBothButtonsAndRefusesEveryClose)
{
    // The fixture's plan has all GSPs at 0 and a cycle of 60, so 61 is above the range and 59 is
    // the second before GSP 1.
    const struct {
        const char* name;
        const char* memo;
        const char* text;
    } rows[] = {
        {"empty continue time", "MemoWeiterzeit", ""},
        {"letter in the continue time", "MemoWeiterzeit", "3a"},
        {"sync delay above the cycle time", "MemoSynVerz", "61"},
        {"sync delay directly before GSP 1", "MemoSynVerz", "59"},
        {"empty bridge count", "MemoAnfImp", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        zeigen(0, false, 20, 25, 10, 1);
        tippen(row.memo, QString::fromLatin1(row.text));
        EXPECT_TRUE(form.einErr());
        EXPECT_FALSE(buttonsAn());
        EXPECT_FALSE(form.closeBox());
        // Called directly, past the disabled button, to show that the handler itself refuses as
        // well.
        form.ButtonOKClick();
        EXPECT_TRUE(form.isVisible()) << "neither the close box nor OK ends the dialog";
        // A valid entry in another field does not hide the invalid one.
        tippen(std::string(row.memo) == "MemoWeiterzeit" ? "MemoSynVerz" : "MemoWeiterzeit", QStringLiteral("12"));
        // The state of the buttons depends on all fields together, not on the one edited last.
        EXPECT_FALSE(buttonsAn());
        // 1 is valid in each of the three fields, so the same repair serves every row.
        tippen(row.memo, QStringLiteral("1"));
        EXPECT_TRUE(buttonsAn());
        EXPECT_TRUE(form.closeBox());
        EXPECT_EQ(form.modalResult(), 2) << "the close box cancels";
    }
}

TEST_F(SynTest, TheContinueTimeTakesAtMostThreeDigits)
{
    zeigen(0, false, 20, 25, 10, 1);
    auto* memo = child<QPlainTextEdit>("MemoWeiterzeit");
    memo->setFocus();
    memo->selectAll();
    // The selected text is replaced by the first digit; the fourth key finds three digits and is
    // dropped.
    QTest::keyClicks(memo, QStringLiteral("1000"));
    EXPECT_EQ(MemoText(memo), QStringLiteral("100"));
}

TEST_F(SynTest, SteppingTheSyncDelayWrapsAndTestsTheTarget)
{
    // Stepping treats 0 and the cycle time as two ends next to each other, so down from 0 gives
    // 60. The arrows do not skip a refused target: with GSP 1 at 30, stepping up from 28 shows 29
    // and disables the buttons.
    const struct {
        const char* name;
        int gsp1;
        int von;
        bool auf;
        const char* zeigt;
        bool frei;
    } rows[] = {
        {"down from 0 to the cycle time", 30, 0, false, "60", true},
        {"up from the cycle time to 0", 30, 60, true, "0", true},
        {"down from 0 onto a GSP at second 1", 1, 0, false, "60", false},
        {"up onto the second before GSP 1", 30, 28, true, "29", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        program.gsp[0] = row.gsp1;
        zeigen(0, false, 20, 25, row.von, 1);
        child<TUpDown>("UpDownSynVerz")->click(row.auf);
        EXPECT_EQ(text("MemoSynVerz"), QString::fromLatin1(row.zeigt));
        EXPECT_EQ(buttonsAn(), row.frei);
        // A refused target leaves the dialog in error, so a valid delay goes in before it is
        // cancelled; 10 is free for a GSP at 1 as well as at 30.
        if (!row.frei)
            tippen("MemoSynVerz", QStringLiteral("10"));
        form.ButtonAbbruchClick();
        EXPECT_EQ(form.modalResult(), 2);
    }
}

TEST_F(SynTest, ThePlanEditorsDoubleClickRunsTheDialogAndTakesItsValues)
{
    AD.ProgDa[0] = 1;
    PD[0].lfnummer = 1;
    PD[0].umlaufzeit = 60;
    // The bridge count is kept in AD for the whole controller, while the continue time and the
    // delay belong to the plan being edited in PEDIT.
    AD.fehla1 = 4;
    EO::addForm(EO::FSyn, FormSyn);
    TFormSyn* const vorher = FormSyn;
    // The editor reaches the dialog through the global pointer, which is lent the fixture's form
    // for this test and put back at the end.
    FormSyn = &form;
    auto grafik = std::make_unique<TFormGrafik>();
    grafik->show();
    PEDIT.anforderzeit1 = 20;
    PEDIT.weiterzeit1 = 8;
    PEDIT.syncv1 = 5;
    // Abbrechen comes first: it has to leave 8, 5 and 4 in place, which the OK pass then finds as
    // its starting values.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        kvtest::ScriptedDialogs dialogs;
        // Registered before the double click, because the dialog runs inside that call; the
        // handler edits the fields and its last click ends the dialog.
        dialogs.expect(QStringLiteral("FormSyn"), [ok](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Synpunkt 1 (20)"));
            EXPECT_EQ(MemoText(d.findChild<QPlainTextEdit*>(QStringLiteral("MemoWeiterzeit"))), QStringLiteral("8"));
            d.findChild<QPlainTextEdit*>(QStringLiteral("MemoWeiterzeit"))->setPlainText(QStringLiteral("45"));
            d.findChild<QPlainTextEdit*>(QStringLiteral("MemoSynVerz"))->setPlainText(QStringLiteral("12"));
            d.findChild<QPlainTextEdit*>(QStringLiteral("MemoAnfImp"))->setPlainText(QStringLiteral("2"));
            d.findChild<QPushButton*>(ok ? QStringLiteral("ButtonOK") : QStringLiteral("ButtonAbbruch"))->click();
        });
        grafik->EditSYN1DblClick();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(PEDIT.weiterzeit1, ok ? 45 : 8);
        EXPECT_EQ(PEDIT.syncv1, ok ? 12 : 5);
        EXPECT_EQ(AD.fehla1, ok ? 2 : 4);
    }
    // The editor is destroyed while FormSyn still points at the fixture's form; after that the
    // pointer and the list of openers are restored for later tests.
    grafik.reset();
    FormSyn = vorher;
    EO::remove(EO::FSyn);
    EO::clearOpen();
}
