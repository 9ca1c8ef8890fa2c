/*
 * Drives the editor of the general plan data through its widgets and checks the fixed-size byte
 * fields of the global AD behind it. Showing the form loads the fields into the text boxes, typing
 * changes the boxes alone, and OK writes them back and sets ZB.AllgDatenDa. The tests therefore
 * prepare AD first, then show, edit and confirm, and look at the bytes last. Questions the form
 * asks are answered by scripted message boxes, and today's date comes from a replaceable clock.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/MessageHook.h"
#include "coordination/Allgemein.h"
#include "dialogs/SmallDialog.h"
#include "model/GeneralData.h"
#include "model/IntergreenCalcRecords.h"
#include "text/TextFields.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using kvtest::ScriptedMessageBoxes;

namespace {

// Owns a fresh form for each test and pins the clock to 5 March 2024. The clock is a static
// setting of the form class, so it outlives the form and has to be put back.
class AllgemeinTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Starts at 0 so that a 1 after OK can only come from the form.
        ZB.AllgDatenDa = 0;
        // setUhr hands back the clock it replaces, which is kept for TearDown.
        m_uhr = TFormAllgemein::setUhr([] { return QDate(2024, 3, 5); });
        form = std::make_unique<TFormAllgemein>();
    }
    // Undoes SetUp in reverse: the form goes while the test clock is still set, and the base
    // fixture comes last.
    void TearDown() override
    {
        form.reset();
        TFormAllgemein::setUhr(m_uhr);
        EditorTest::TearDown();
    }
    QPlainTextEdit* memo(const char* name)
    {
        auto* m = form->findChild<QPlainTextEdit*>(QLatin1String(name));
        EXPECT_NE(m, nullptr) << name;
        return m;
    }
    // click() runs the handler before it returns, so AD and the visibility can be checked right
    // after it.
    void ok() { form->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click(); }

    std::unique_ptr<TFormAllgemein> form;
    TFormAllgemein::Uhr m_uhr;
};

// The stored bytes as the editor reads them: up to the first NUL, at most 32, trailing
// blanks cut.
TEST_F(AllgemeinTest, ShowsTheFieldsAsStored)
{
    std::memset(AD.PlanNr, 'A', 40); // 32 characters shown, the rest ignored
    std::memcpy(AD.Erstellt, "Meier   ", 8);
    // The explicit length of 7 carries the NUL and the bytes behind it into the field; the text
    // shown must stop at "Amt".
    std::memcpy(AD.Behoerde, "Amt\0XYZ", 7);
    kvtest::showActive(*form);
    EXPECT_EQ(memo("MemoPlanNr")->toPlainText(), QString(32, u'A'));
    EXPECT_EQ(memo("MemoErstellt")->toPlainText(), QStringLiteral("Meier"));
    EXPECT_EQ(memo("MemoBehoerde")->toPlainText(), QStringLiteral("Amt"));
    EXPECT_TRUE(memo("MemoPlanNr")->hasFocus());
}

// Plan number and dates blank their first 32 bytes only, the other texts all 256; nothing
// ends with a terminator; other AD fields changed meanwhile survive.
TEST_F(AllgemeinTest, OkWritesTheByteRulesOfEachField)
{
    // Different filler letters in all 256 bytes make visible afterwards how far each field was
    // overwritten.
    std::memset(AD.PlanNr, 'x', 256);
    std::memset(AD.ErstelltDatum, 'y', 256);
    std::memset(AD.Bauvorhaben, 'z', 256);
    kvtest::showActive(*form);
    // OK must write the text fields alone; a form that put back a whole copy of AD taken at
    // showing would undo this change.
    AD.GrpAktiv[5] = 0; // confirmed by another editor meanwhile
    kvtest::typeInto(memo("MemoPlanNr"), QStringLiteral("P-7"));
    kvtest::typeInto(memo("MemoErstelltDatum"), QStringLiteral("01.02.2024"));
    // Typed keys are ASCII only; the umlaut is set as a paste would.
    SetMemoText(memo("MemoBauvorhaben"), QStringLiteral("Kreuzung Süd"));
    ok();
    EXPECT_FALSE(form->isVisible());

    // Built with an explicit length so that all 256 bytes are compared and not just those up to a
    // NUL.
    QByteArray plan(reinterpret_cast<const char*>(AD.PlanNr), 256);
    EXPECT_EQ(plan.left(32), QByteArray("P-7").leftJustified(32, ' '));
    EXPECT_EQ(plan.mid(32), QByteArray(224, 'x'));
    QByteArray datum(reinterpret_cast<const char*>(AD.ErstelltDatum), 256);
    EXPECT_EQ(datum.left(32), QByteArray("01.02.2024").leftJustified(32, ' '));
    EXPECT_EQ(datum.mid(32), QByteArray(224, 'y'));
    // The expected literal is split after \xfc because the following d would otherwise be read as
    // part of the hex escape.
    QByteArray bau(reinterpret_cast<const char*>(AD.Bauvorhaben), 256);
    EXPECT_EQ(bau, QByteArray("Kreuzung S\xfc" "d").leftJustified(256, ' ')) << "ANSI ü";
    EXPECT_EQ(AD.GrpAktiv[5], 0);
    EXPECT_EQ(ZB.AllgDatenDa, 1);
}

// Stored blanks cannot be told from the padding, so the three typed ones vanish when the field is
// loaded again.
TEST_F(AllgemeinTest, TrailingBlanksGoAtTheNextShowing)
{
    kvtest::showActive(*form);
    kvtest::typeInto(memo("MemoSachbearbeiter"), QStringLiteral("Frau Ohm   "));
    ok();
    kvtest::showActive(*form);
    EXPECT_EQ(memo("MemoSachbearbeiter")->toPlainText(), QStringLiteral("Frau Ohm"));
}

TEST_F(AllgemeinTest, ClearThenOkEmptiesAllTwelve)
{
    for (int8_t* f : {AD.PlanNr, AD.Erstellt, AD.Anders3Datum, AD.Sachbearbeiter})
        std::memcpy(f, "alt", 3);
    kvtest::showActive(*form);
    {
        ScriptedMessageBoxes boxes;
        // The first click is answered with No and must leave the boxes alone; the second is
        // answered with Yes.
        boxes.expect(14402, MsgBoxAnswer::Nein).expect(14402, MsgBoxAnswer::Ja);
        form->findChild<QPushButton*>(QStringLiteral("ButtonClear"))->click();
        EXPECT_EQ(memo("MemoPlanNr")->toPlainText(), QStringLiteral("alt"));
        form->findChild<QPushButton*>(QStringLiteral("ButtonClear"))->click();
    }
    EXPECT_EQ(GetString32(AD.PlanNr), QStringLiteral("alt")) << "AD changes at OK only";
    ok();
    for (int8_t* f : {AD.PlanNr, AD.Erstellt, AD.ErstelltDatum, AD.Anders1, AD.Anders1Datum, AD.Anders2,
                      AD.Anders2Datum, AD.Anders3, AD.Anders3Datum, AD.Bauvorhaben, AD.Behoerde, AD.Sachbearbeiter})
        EXPECT_EQ(GetString32(f), QString());
    // The flag records that the data was confirmed, even if every field is empty.
    EXPECT_EQ(ZB.AllgDatenDa, 1);
}

// F5 fills today's date: the plan number as yyyymmdd-0001, a date field by the pattern of
// text 2200, whose "mm" is the month; elsewhere F5 does nothing.
TEST_F(AllgemeinTest, F5FillsTodaysDate)
{
    kvtest::showActive(*form);
    struct Fall {
        const char* feld;
        const char* erwartet;
    } faelle[] = {{"MemoPlanNr", "20240305-0001"}, {"MemoErstelltDatum", "05.03.2024"},
                  {"MemoAnders1Datum", "05.03.2024"}, {"MemoAnders3Datum", "05.03.2024"}, {"MemoErstellt", "vorher"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld);
        QPlainTextEdit* m = memo(f.feld);
        // A known text first, to show that F5 replaces the content where it applies and leaves it
        // alone in MemoErstellt.
        kvtest::typeInto(m, QStringLiteral("vorher"));
        QTest::keyClick(m, Qt::Key_F5);
        EXPECT_EQ(m->toPlainText(), QLatin1String(f.erwartet));
    }
}

TEST_F(AllgemeinTest, CloseBoxAsksToTakeOver)
{
    for (int antwort : {MsgBoxAnswer::Nein, MsgBoxAnswer::Ja}) {
        // Blanked for each pass, so that after No the field reads as empty.
        std::memset(AD.Erstellt, ' ', 256);
        kvtest::showActive(*form);
        kvtest::typeInto(memo("MemoErstellt"), QStringLiteral("Neu"));
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, antwort);
        // The question, and after Yes the storing, run inside close(); the window goes with either
        // answer.
        form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(GetString32(AD.Erstellt), antwort == MsgBoxAnswer::Ja ? QStringLiteral("Neu") : QString());
    }
}

} // namespace
