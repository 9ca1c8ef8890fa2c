/*
 * Drives the TFormFunkuhr dialog through its own controls and compares what it shows with what it
 * leaves in the global AD. A test fills AD, shows the form, edits, and ends it with OK, Abbrechen
 * or the close box; AD then tells whether the edit was taken over. Offset rows count from 1 in the
 * dialog and from 0 in AD.ProgVersatz.
 */
#include "FormProbe.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "coordination/Funkuhr.h"
#include "dialogs/SmallDialog.h"
#include "model/GeneralData.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

using kvtest::ScriptedMessageBoxes;

namespace {

class FunkuhrTest : public kvtest::FormProbeTest {
protected:
    void SetUp() override
    {
        FormProbeTest::SetUp();
        // zeile and child take no form argument, so the fixture has to name the one to search.
        probe = &form;
    }
    QPlainTextEdit* memo(int p) { return zeile("MemoPV", p); }
    TUpDown* upDown(int p) { return zeile<TUpDown>("UpDownPV", p); }
    // Reads the OK button and expects Abbrechen and Löschen to agree with it, so a half-enabled
    // set fails whichever state the caller wants.
    bool buttonsAn()
    {
        const bool an = child<QPushButton>(QStringLiteral("ButtonOk"))->isEnabled();
        for (const char* b : {"ButtonAbbruch", "ButtonClear"})
            EXPECT_EQ(child<QPushButton>(QString::fromLatin1(b))->isEnabled(), an) << b;
        return an;
    }
    void loeschen()
    {
        // The answer is scripted ahead of the click, since the question comes up while click()
        // runs; 6 is Ja.
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, 6);
        child<QPushButton>(QStringLiteral("ButtonClear"))->click();
    }

    TFormFunkuhr form;
};

} // namespace

TEST_F(FunkuhrTest, AMethodOutsideTheListIsRepairedOnShowingAndStaysRepairedAfterAbbrechen)
{
    // List entries count from 0 and stored methods from 1, so 7 has no entry here and the first
    // entry stands for 1. Showing writes that 1 into AD at once, which is why Abbrechen does not
    // bring 7 back.
    AD.RueckRechen = 7;
    form.show();
    EXPECT_EQ(child<QComboBox>(QStringLiteral("ComboBoxRueckRechen"))->currentText(),
              QStringLiteral("Jahresanfang (Siemens 2)"));
    EXPECT_EQ(AD.RueckRechen, 1);
    form.ButtonAbbruchClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(AD.RueckRechen, 1);
}

TEST_F(FunkuhrTest, OkWritesTheControlsAndTheRowsStandInTwoLinesOfSix)
{
    AD.RueckRechen = 2;
    for (int p = 0; p < 12; ++p)
        AD.ProgVersatz[p] = 10 * p;
    AD.BeiSYN1 = 0;
    form.show();
    EXPECT_EQ(child<QComboBox>(QStringLiteral("ComboBoxRueckRechen"))->currentIndex(), 1);
    // Row 12 is ProgVersatz[11], hence 10 * 11 = 110.
    EXPECT_EQ(MemoText(memo(12)), QStringLiteral("110"));
    EXPECT_FALSE(child<QCheckBox>(QStringLiteral("CBSyn1"))->isChecked());
    EXPECT_EQ(child<QLabel>(QStringLiteral("LabelPV7"))->text(), QStringLiteral("Programm 7"));
    // Rows 1 and 7 share a column, rows 1 and 6 a line, so the second line starts at row 7.
    EXPECT_EQ(memo(7)->x(), memo(1)->x());
    EXPECT_GT(memo(7)->y(), memo(1)->y());
    EXPECT_EQ(memo(6)->y(), memo(1)->y());
    kvtest::saveScreenshot(&form, QStringLiteral("FormFunkuhr"));

    child<QComboBox>(QStringLiteral("ComboBoxRueckRechen"))->setCurrentIndex(3);
    SetMemoText(memo(1), QStringLiteral("999"));
    SetMemoText(memo(12), QStringLiteral("0"));
    child<QCheckBox>(QStringLiteral("CBSyn1"))->setChecked(true);
    child<QCheckBox>(QStringLiteral("CBDCF"))->setChecked(false);
    form.ButtonOkClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(AD.RueckRechen, 4);
    EXPECT_EQ(AD.ProgVersatz[0], 999);
    // Row 6 was not edited, so OK writes back the 10 * 5 it was shown with.
    EXPECT_EQ(AD.ProgVersatz[5], 50);
    EXPECT_EQ(AD.ProgVersatz[11], 0);
    EXPECT_EQ(AD.BeiSYN1, 1);
    EXPECT_EQ(AD.BeiDCF, 0);
}

TEST_F(FunkuhrTest, AnInvalidOffsetDisablesTheButtonsUntilItsOwnArrowsRepairIt)
{
    for (const char* falsch : {"1a", "", "x"}) {
        SCOPED_TRACE(falsch);
        form.show();
        memo(3)->setFocus();
        SetMemoText(memo(3), QString::fromLatin1(falsch));
        EXPECT_FALSE(buttonsAn());
        EXPECT_TRUE(upDown(3)->isEnabled()) << "the field in error keeps its arrows";
        EXPECT_FALSE(upDown(4)->isEnabled());
        // Taken while the bad text stands in the field, so the comparison after Abbrechen covers
        // the refused close and the arrow step alike.
        const AD_TYP vorher = AD;
        form.close();
        EXPECT_TRUE(form.isVisible()) << "the close box refuses, without a question";
        upDown(3)->click(true);
        EXPECT_TRUE(buttonsAn());
        EXPECT_TRUE(upDown(4)->isEnabled());
        const int wert = MemoText(memo(3)).toInt();
        EXPECT_TRUE(wert >= 0 && wert <= 999);
        form.ButtonAbbruchClick();
        EXPECT_EQ(std::memcmp(&vorher, &AD, sizeof AD), 0);
    }
    // 999 steps up to 0.
    form.show();
    SetMemoText(memo(2), QStringLiteral("999"));
    upDown(2)->click(true);
    EXPECT_EQ(MemoText(memo(2)), QStringLiteral("0"));
}

TEST_F(FunkuhrTest, AClickIntoAnOffsetAndTypingReplacesItsValue)
{
    // With a value already in the field, a click that merely set the caret would leave something
    // like 304 in row 5 instead of 4.
    AD.ProgVersatz[0] = 0;
    AD.ProgVersatz[4] = 30;
    kvtest::showActive(form);
    kvtest::clickAndType(memo(1), QStringLiteral("12"));
    kvtest::clickAndType(memo(5), QStringLiteral("4"));
    EXPECT_EQ(MemoText(memo(1)), QStringLiteral("12"));
    EXPECT_EQ(MemoText(memo(5)), QStringLiteral("4"));
    child<QPushButton>(QStringLiteral("ButtonOk"))->click();
    EXPECT_EQ(AD.ProgVersatz[0], 12);
    EXPECT_EQ(AD.ProgVersatz[4], 4);
}

TEST_F(FunkuhrTest, LoeschenChangesOnlyTheControls)
{
    AD.RueckRechen = 3;
    AD.ProgVersatz[4] = 17;
    AD.BeiDCF = 0;
    const AD_TYP vorher = AD;
    form.show();
    loeschen();
    EXPECT_EQ(MemoText(memo(5)), QStringLiteral("0"));
    form.ButtonAbbruchClick();
    EXPECT_EQ(std::memcmp(&vorher, &AD, sizeof AD), 0);
    // Abbrechen left 3, 17 and 0 in AD, so they still differ from the defaults; the second pass
    // clears again and stores through OK.
    EXPECT_FALSE(TestDefVersatzzeiten());

    form.show();
    loeschen();
    form.ButtonOkClick();
    EXPECT_TRUE(TestDefVersatzzeiten());
}

TEST_F(FunkuhrTest, TheCloseBoxAsksWhetherToTakeTheControlsOver)
{
    for (const int antwort : {7, 6}) {
        SCOPED_TRACE(antwort);
        // Set anew in each pass, so that neither answer is judged against a leftover value.
        AD.ProgVersatz[0] = 5;
        form.show();
        SetMemoText(memo(1), QStringLiteral("44"));
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, antwort);
        form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(AD.ProgVersatz[0], antwort == 6 ? 44 : 5);
    }
}
