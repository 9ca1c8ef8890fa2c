// The step editor's mouse and its step-duration dialog: a click paints a whole step cell,
// copies, inserts or deletes a group; the dialog takes three durations 0..240 and a step set
// to 0 loses its lights.

#include "SwitchEditorFixture.h"

#include "common/MessageHook.h"
#include "dialogs/DigitField.h"
#include "dialogs/SmallDialog.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "switchprograms/SchrittDauer.h"
#include "switchprograms/Varianten.h"
#include "widgets/UpDown.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace MsgBoxAnswer;

bool lichter(const EAS_TYP& step, int g, bool rot, bool gelb, bool gruen)
{
    return (step.rotan[g] != 0) == rot && (step.gelban[g] != 0) == gelb && (step.gruenan[g] != 0) == gruen;
}

// Program 1 in steps of 4, 6 and 0 s: group 1 red in step 1 and green in step 2.
class SchrittMausTest : public kvtest::SwitchEditorTest {
protected:
    void SetUp() override
    {
        SwitchEditorTest::SetUp();
        EP_S[0][0] = {4, {1}, {}, {}};
        EP_S[0][1] = {6, {}, {}, {1}};
        EP_S[0][2] = {0, {}, {}, {}};
        dialog = std::make_unique<TFormSchrittDauer>();
        FormSchrittDauer = dialog.get();
        vorher = TFormSchritt::setSchrittdauer(SSchritteAendernClick);
    }
    void TearDown() override
    {
        if (form)
            form->hide();
        form.reset();
        TFormSchritt::setSchrittdauer(vorher);
        FormSchrittDauer = nullptr;
        dialog.reset();
        SwitchEditorTest::TearDown();
    }
    TFormSchritt& zeige()
    {
        form = std::make_unique<TFormEinSchritt>();
        form->SetPlanTyp(101);
        form->show();
        return *form;
    }
    QPoint punkt(int g, int t) const
    {
        const TEAProgBild& b = form->Bild;
        return {5 * b.FZAbst + b.XOffset + t * b.FPpS, 3 * b.FZAbst + b.FDick / 4 + g * b.FZAbst + 2};
    }
    void klick(int g, int t)
    {
        QTest::mouseMove(form->Image, punkt(g, t) - QPoint(1, 0));
        QTest::mouseMove(form->Image, punkt(g, t));
        QTest::mouseClick(form->Image, Qt::LeftButton, {}, punkt(g, t));
    }
    QPlainTextEdit* memo(int k) const { return dialog->feld(k)->memo(); }

    std::unique_ptr<TFormSchritt> form;
    std::unique_ptr<TFormSchrittDauer> dialog;
    TFormSchritt::Schrittdauer vorher;
};

TEST_F(SchrittMausTest, EveryClickPaintsAWholeStepCell)
{
    TFormSchritt& f = zeige();
    const EAS_TYP* E = f.Satz.EA_EDIT;
    f.SDauergelb->click();
    klick(2, 5);
    EXPECT_TRUE(lichter(E[1], 1, false, true, false)) << "second 5 lies in step 2 (4..10)";
    EXPECT_EQ(f.Info.LabelFunktion2->text(), QStringLiteral("Von 4  bis 10"));
    EXPECT_TRUE(f.SDauergelb->isChecked()) << "paint tools stay chosen";

    f.SRot->click();
    klick(1, 7);
    EXPECT_TRUE(lichter(E[1], 0, true, false, false)) << "red replaces the green";

    // The dark tool switches all three off, exactly as deleting the time does.
    f.SDunkel->click();
    klick(1, 1);
    EXPECT_TRUE(lichter(E[0], 0, false, false, false));

    // Beyond the last step with a duration nothing is hit.
    f.SGruen->click();
    const EAS_TYP vorher[3] = {E[0], E[1], E[2]};
    klick(2, 10);
    EXPECT_EQ(std::memcmp(vorher, E, sizeof vorher), 0);
    EXPECT_EQ(f.Info.LabelFunktion1->text(), QString()) << "no step: the panel's lines stay empty";
}

TEST_F(SchrittMausTest, CopyInsertAndDeleteAGroup)
{
    TFormSchritt& f = zeige();
    const EAS_TYP* E = f.Satz.EA_EDIT;
    f.SGrpKopieren->click();
    klick(1, 2);
    EXPECT_EQ(f.KopieDa, 1);
    EXPECT_FALSE(f.SGrpKopieren->isChecked());

    f.SGrpEinfuegen->click();
    klick(2, 2);
    EXPECT_TRUE(lichter(E[0], 1, true, false, false));
    EXPECT_TRUE(lichter(E[1], 1, false, false, true));
    EXPECT_FALSE(f.SGrpEinfuegen->isChecked());

    // Into a group with lights only after yes; into itself is no refusal.
    f.SGrpEinfuegen->click();
    boxes.expect(6715, Ja);
    klick(1, 2);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(lichter(E[1], 0, false, false, true));

    f.SGrpLoeschen->click();
    klick(2, 8);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(lichter(E[k], 1, false, false, false)) << "step " << k + 1;
    EXPECT_TRUE(lichter(E[1], 0, false, false, true)) << "group 1 keeps its lights";
}

TEST_F(SchrittMausTest, TheDurationDialogChecksItsThreeFields)
{
    dialog->SetDauer(5, 6, 7);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Bitte wählen"));
    EXPECT_EQ(MemoText(memo(1)), QStringLiteral("6"));
    const struct {
        const char* text;
        bool fehler;
    } rows[] = {{"", true}, {"241", true}, {"240", false}, {"007", false}, {"1a", true}, {"0", false}};
    for (const auto& r : rows) {
        memo(0)->setPlainText(QString::fromLatin1(r.text));
        EXPECT_EQ(dialog->einErr(), r.fehler) << '"' << r.text << '"';
        EXPECT_EQ(dialog->ButtonOk->isEnabled(), !r.fehler) << '"' << r.text << '"';
    }

    // One flag over the three fields: a valid change of another field does not clear it.
    memo(0)->setPlainText(QStringLiteral("241"));
    memo(2)->setPlainText(QStringLiteral("9"));
    EXPECT_TRUE(dialog->einErr());
    dialog->ButtonOkClick();
    EXPECT_TRUE(dialog->isVisible()) << "no close while an entry is invalid";
    EXPECT_EQ(dialog->GetDauer1(), 5) << "and nothing taken";
    EXPECT_FALSE(dialog->closeBox());

    // The up-down wraps from 240 to 0 and the entry is valid again.
    memo(0)->setPlainText(QStringLiteral("240"));
    dialog->feld(0)->upDown()->click(true);
    EXPECT_EQ(MemoText(memo(0)), QStringLiteral("0"));
    EXPECT_FALSE(dialog->einErr());

    memo(0)->setPlainText(QStringLiteral("007"));
    dialog->ButtonOkClick();
    EXPECT_EQ(dialog->modalResult(), 1);
    EXPECT_EQ(dialog->GetDauer1(), 7);
    EXPECT_EQ(dialog->GetDauer3(), 9);

    dialog->show();
    EXPECT_TRUE(dialog->closeBox());
    EXPECT_EQ(dialog->modalResult(), 2) << "the close box counts as cancel";
}

TEST_F(SchrittMausTest, AStepSetToZeroLosesItsLights)
{
    EP_S[0][2] = {3, {1, 1}, {}, {}};
    TFormSchritt& f = zeige();
    ASSERT_TRUE(f.SSchritteAendern->isEnabled());
    const struct {
        const char* name;
        int d[3];
        bool ok;
    } rows[] = {{"cancel", {4, 0, 3}, false}, {"step 2 to 0", {4, 0, 3}, true}};
    for (const auto& r : rows) {
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormSchrittDauer"), [&](QDialog& d) {
            auto* sd = static_cast<TFormSchrittDauer*>(&d);
            for (int k = 0; k < 3; ++k)
                sd->feld(k)->memo()->setPlainText(QString::number(r.d[k]));
            if (r.ok)
                sd->ButtonOkClick();
            else
                sd->ButtonAbbruchClick();
        });
        f.SSchritteAendern->click();
        EXPECT_EQ(dialogs.pending(), 0) << r.name;
        const EAS_TYP* E = f.Satz.EA_EDIT;
        EXPECT_EQ(E[1].dauer, r.ok ? 0 : 6) << r.name;
        EXPECT_EQ(f.Satz.Gesamtdauer, r.ok ? 7 : 13) << r.name;
        EXPECT_EQ(f.Bild.FLLS, f.Satz.Gesamtdauer) << r.name;
        EXPECT_TRUE(lichter(E[1], 0, false, false, !r.ok)) << r.name;
        EXPECT_TRUE(lichter(E[0], 0, true, false, false)) << r.name << ": step 1 keeps its lights";
        EXPECT_TRUE(lichter(E[2], 1, true, false, false)) << r.name << ": step 3 keeps its lights";
    }
    kvtest::saveScreenshot(dialog.get(), QStringLiteral("FormSchrittDauer"));
}

// A mark as the panel shows it: where it is, then what was measured, indented.
QString schrittMarke(const QString& t)
{
    const qsizetype i = t.indexOf(QStringLiteral(": "));
    return i < 0 ? t : t.left(i + 1) + QStringLiteral("\n    ") + t.mid(i + 2);
}

// Every mark beside a row reads, under the pointer, as the whole list would give it: the
// other group, the second, the time found and the one required; the switch-on program's
// hand-over into the signal program at its switch-on point is marked too. Steps of 3, 6 and
// 7 s (seconds 0..3, 3..9, 9..16); groups 1 and 2 conflict with 6 s each way.
TEST_F(SchrittMausTest, EveryMarkReadsAsGroupSecondFoundAndRequired)
{
    struct Fall {
        const char* name;
        bool gruen1[3]; // group 1 green in the three steps
        bool gruen2[3];
        int planVon1, planBis1; // group 1's green in signal program 1, switch-on point 0
        int zeile;              // the row hovered
        const char* marke;      // what the row shows
        const char* text;       // what the panel spells out
    };
    const Fall faelle[] = {
        {"green handed straight on after two steps", {false, false, true}, {true, true, false}, 20, 30, 2, "1",
         "Gruppe 2 zu Gruppe 1, Grün ab Sekunde 9: ermittelte Zwischenzeit = 0 Sek. (erforderlich = 6 Sek.)"},
        {"cut short by a step", {false, false, true}, {false, true, false}, 20, 30, 2, "1",
         "Gruppe 2 zu Gruppe 1, Grün ab Sekunde 9: ermittelte Zwischenzeit = 0 Sek. (erforderlich = 6 Sek.)"},
        {"six seconds in between", {true, false, false}, {false, false, true}, 20, 30, 1, "", ""},
        {"green together", {false, true, false}, {false, true, true}, 20, 30, 1, "2Ü",
         "Gruppe 1 mit Gruppe 2, Sekunde 3: gleichzeitig Grün (erforderlich = 6 Sek.)"},
        {"handed over into the signal program", {false, false, false}, {false, false, true}, 2, 10, 2, "1SZP",
         "Gruppe 2 zu Gruppe 1, bei Signalzeitenplan Grün ab Sekunde 2: ermittelte Zwischenzeit = 2 Sek. (erforderlich = 6 Sek.)"},
        {"handed over in time", {false, false, false}, {false, false, true}, 6, 10, 2, "", ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int dauer[3] = {3, 6, 7};
        for (int i = 0; i < 3; ++i) {
            EP_S[0][i] = {};
            EP_S[0][i].dauer = dauer[i];
            EP_S[0][i].gruenan[0] = fall.gruen1[i];
            EP_S[0][i].gruenan[1] = fall.gruen2[i];
            EP_S[0][i].rotan[0] = !fall.gruen1[i];
            EP_S[0][i].rotan[1] = !fall.gruen2[i];
        }
        ZWI[0][0][1] = ZWI[0][1][0] = 6;
        GRV[0][0][1] = GRV[0][1][0] = 1;
        PD[0].umlaufzeit = 40;
        PD[0].ezp = 0;
        PD[0].gruenvon1[0] = fall.planVon1;
        PD[0].gruenbis1[0] = fall.planBis1;
        PD[0].gruenvon1[1] = PD[0].gruenbis1[1] = 0;
        TFormSchritt& f = zeige();
        const QString erwartet = QString::fromUtf8(fall.text);
        EXPECT_EQ(f.Pruefung.ZwZeitenAktuell[fall.zeile - 1], QString::fromUtf8(fall.marke));
        QTest::mouseMove(f.Image, punkt(fall.zeile, 5) - QPoint(1, 0));
        QTest::mouseMove(f.Image, punkt(fall.zeile, 5));
        EXPECT_EQ(f.Info.LabelMarken->text(), erwartet.isEmpty() ? erwartet : schrittMarke(erwartet));
        EXPECT_EQ(f.Info.LabelMarken->isVisibleTo(f.PanelInfo), fall.text[0] != 0);
        if (fall.text[0] != 0) {
            const QRect marken = f.Info.LabelMarken->geometry();
            EXPECT_GE(marken.width(), f.Info.LabelMarken->fontMetrics().size(0, f.Info.LabelMarken->text()).width());
            EXPECT_TRUE(QRect(QPoint(0, 0), f.PanelInfo->size()).contains(marken)) << "the panel holds the lines";
            EXPECT_LE(f.PanelInfo->x() + f.PanelInfo->width(), f.PanelInfo->parentWidget()->width())
                << "the panel ends inside the view";
        }
        if (std::string(fall.name) == "handed over into the signal program")
            kvtest::saveScreenshot(&f, QStringLiteral("FormEinSchritt_Uebergabe"));
        form->hide();
        form.reset();
    }
}

} // namespace
