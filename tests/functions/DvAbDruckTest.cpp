/*
 * Prints the DVB records with TDvAbDruck on a recording printer and checks the texts found on each
 * page. The fixture selects the KSL48 type and clears the records, so the numbers searched for
 * come from values the test has set. Page 1 shows the flags as X marks, page 2 the times and hold
 * points as three digits.
 */
#include "printing/PrintFixture.h"

#include "support/RecordingPrinter.h"

#include "functions/DvAbDruck.h"
#include "model/ControllerTypes.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "text/TextFields.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class DvAbDruckTest : public kvtest::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        AGD.ATyp = ATypKSL48;
        std::memset(DVB, 0, sizeof DVB);
    }
};

// The firmware decides the program rows (12 from the 7.x firmware of the 48 family on, else
// 6) and, below version 3, one hold point per program and the counter start at triggering.
TEST_F(DvAbDruckTest, RowsHoldPointsAndCounterStartByFirmware)
{
    struct Fall {
        const char* name;
        int version;
        bool zwoelf;
        bool alleHaltepunkte;
    } faelle[] = {{"7.x", 7, true, true}, {"6.x", 6, false, true}, {"below 3", 2, false, false}};
    // The values differ from one another, so a number missing from page 2 points to its rule: 055
    // and 003 need more than one hold point, 008 needs the row of program 12.
    DVB[0].Haltepunkt[0] = 11;
    DVB[0].Haltepunkt[4] = 55;
    DVB[0].NachHaltepunkt[4] = 3;
    DVB[1].AutoDeaktUS = 5;
    DVB[1].ZSA = 0;
    DVB[2].DAB[3] = 2;
    DVB[11].AutoDeakt = 8;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        AGD.KSLVersion = uint8_t(f.version);
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(true);
        TDvAbDruck druck;
        druck.SetKopieen(true, 1);
        druck.Drucken(printer);
        ASSERT_EQ(printer.pages().size(), 2u);
        const QStringList seite1 = printer.texts(0);
        const QStringList seite2 = printer.texts(1);
        EXPECT_TRUE(seite1.contains(QStringLiteral("Dehnen vorzeitig beenden - Aktivierung")));
        EXPECT_EQ(seite1.contains(QStringLiteral("P12")), f.zwoelf);
        EXPECT_GT(seite1.count(QStringLiteral("X")), 0) << "the group whose extension ends";
        EXPECT_TRUE(seite2.contains(QStringLiteral("011")));
        EXPECT_TRUE(seite2.contains(QStringLiteral("005")));
        EXPECT_EQ(seite2.contains(QStringLiteral("055")), f.alleHaltepunkte);
        EXPECT_EQ(seite2.contains(QStringLiteral("003")), f.alleHaltepunkte);
        EXPECT_EQ(seite2.contains(QStringLiteral("008")), f.zwoelf);
        EXPECT_EQ(seite2.contains(QStringLiteral("P") + IntToS2(12)), f.zwoelf);
        EXPECT_EQ(seite2.contains(QStringLiteral("im Haltepunkt")), f.alleHaltepunkte);
    }
}

TEST_F(DvAbDruckTest, EveryCopyPrintsTheSameRows)
{
    AGD.KSLVersion = 7;
    // Program 7 is printed only with twelve rows, which version 7 provides, and 99 sits in its
    // eighth hold point.
    DVB[6].Haltepunkt[7] = 99;
    for (bool collate : {true, false}) {
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(true);
        TDvAbDruck druck;
        druck.SetKopieen(collate, 2);
        druck.Drucken(printer);
        ASSERT_EQ(printer.pages().size(), 4u);
        // The second pages lie at indices 1 and 3 when collated, and at 2 and 3 when not.
        const int seite2[2] = {collate ? 1 : 2, 3};
        for (int s : seite2)
            EXPECT_TRUE(printer.texts(s).contains(QStringLiteral("099"))) << collate << s;
    }
}

} // namespace
