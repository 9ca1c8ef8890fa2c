/*
 * Tests the TFormSynEin dialog, whose three groups of five check boxes edit the low bits of three
 * bytes in AD: CB1 for FSynDCF, CB2 for FSyn1 and CB3 for FSyn2. A test stores the bytes, shows
 * the form, ticks boxes and ends it by OK, Abbrechen or the close box. What matters is which bits
 * come from the boxes and which are carried over from the stored byte.
 */
#include "../inputs/EditorFixture.h"

#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "coordination/SynEin.h"
#include "dialogs/EditorOpeners.h"
#include "model/GeneralData.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <string>

using kvtest::ScriptedMessageBoxes;

namespace {

class SynEinTest : public kvtest::EditorTest {
protected:
    void TearDown() override
    {
        // The form is a member and outlives TearDown, so it is hidden while the base fixture is
        // still in place, even after a test that failed halfway.
        form.hide();
        EditorTest::TearDown();
    }
    QCheckBox* box(const char* name)
    {
        auto* c = form.findChild<QCheckBox*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Ticks exactly the boxes of one group whose bits are set.
    void tick(const char* prefix, uint8_t bits)
    {
        // The order gives the bits: Man 16, Uhr 8, DCF 4, Extern 2, Not 1. With 27 every box but
        // DCF is ticked; boxes whose bit is clear are unticked.
        const char* namen[5] = {"Man", "Uhr", "DCF", "Extern", "Not"};
        for (int i = 0; i < 5; ++i)
            box((std::string(prefix) + namen[i]).c_str())->setChecked((bits & (16 >> i)) != 0);
    }
    void setBytes(uint8_t dcf, uint8_t s1, uint8_t s2)
    {
        AD.FSynDCF = dcf;
        AD.FSyn1 = s1;
        AD.FSyn2 = s2;
    }

    TFormSynEin form;
};

} // namespace

TEST_F(SynEinTest, OkWritesTheShownBitsAndKeepsBits5To7OfTheTerminalInputs)
{
    // For FSyn1 and FSyn2 the result is the stored byte's upper three bits plus the ticks: 97 with
    // 2 ticked gives 96 + 2 = 98. FSynDCF takes the ticks alone, so 228 with 4 ticked becomes 4.
    const struct {
        const char* name;
        uint8_t dcf, s1, s2;           // stored before
        uint8_t tickDcf, tick1, tick2; // boxes ticked
        uint8_t nachDcf, nach1, nach2; // stored after "Ok"
    } rows[] = {
        {"fixed continue time kept whatever is ticked", 4, 128 + 27, 27, 4, 0, 31, 4, 128, 31},
        {"bits 5 and 6 kept as well", 4, 96 + 1, 224 + 16, 4, 2, 8, 4, 96 + 2, 224 + 8},
        {"the radio clock's byte is written whole", 224 + 4, 27, 27, 4, 27, 27, 4, 27, 27},
        {"nothing ticked", 31, 155, 31, 0, 0, 0, 0, 128, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        setBytes(row.dcf, row.s1, row.s2);
        form.show();
        // The boxes show the stored evaluation bits.
        EXPECT_EQ(box("CB2Man")->isChecked(), (row.s1 & 16) != 0);
        EXPECT_EQ(box("CB1DCF")->isChecked(), (row.dcf & 4) != 0);
        tick("CB1", row.tickDcf);
        tick("CB2", row.tick1);
        tick("CB3", row.tick2);
        form.ButtonOkClick();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(AD.FSynDCF, row.nachDcf);
        EXPECT_EQ(AD.FSyn1, row.nach1);
        EXPECT_EQ(AD.FSyn2, row.nach2);
    }
}

TEST_F(SynEinTest, LoeschenProposesTheDefaultsAndOnlyOkStoresThem)
{
    // The stored bytes differ from the defaults in each group, so the ticks checked below can come
    // only from Löschen.
    setBytes(31, 128 + 4, 0);
    form.show();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, 6);
        form.ButtonClearClick();
    }
    EXPECT_TRUE(box("CB1DCF")->isChecked());
    EXPECT_FALSE(box("CB1Man")->isChecked());
    EXPECT_FALSE(box("CB2DCF")->isChecked());
    EXPECT_TRUE(box("CB3Not")->isChecked());
    form.ButtonAbbruchClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(AD.FSynDCF, 31);
    EXPECT_EQ(AD.FSyn1, 128 + 4);
    EXPECT_EQ(AD.FSyn2, 0);

    // With bit 7 clear, the defaults stored by "Ok" are the data set's defaults again.
    setBytes(31, 4, 0);
    form.show();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, 6);
        form.ButtonClearClick();
    }
    form.ButtonOkClick();
    EXPECT_TRUE(TestDefSynEingaenge());
}

TEST_F(SynEinTest, TheCloseBoxAsksWhetherToTakeTheBoxesOver)
{
    const struct {
        const char* name;
        int antwort;
        uint8_t nach1;
    } rows[] = {{"Nein leaves the bytes", 7, 128 + 1}, {"Ja stores what Ok would", 6, 128 + 16}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Written again for each answer, because Ja changes FSyn1: 129 with box 16 ticked becomes
        // 128 + 16.
        setBytes(4, 128 + 1, 27);
        form.show();
        tick("CB2", 16);
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, row.antwort);
        form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(AD.FSyn1, row.nach1);
        // Nothing left over means the close box did ask its question.
        EXPECT_EQ(boxes.pending(), 0);
    }
}

TEST_F(SynEinTest, ShowingMarksTheWindowOpenAndHidingClearsIt)
{
    form.show();
    EXPECT_TRUE(EditorOpeners::isOpen(EditorOpeners::FSynEin));
    kvtest::saveScreenshot(&form, QStringLiteral("FormSynEin"));
    form.ButtonAbbruchClick();
    EXPECT_FALSE(EditorOpeners::isOpen(EditorOpeners::FSynEin));
}
