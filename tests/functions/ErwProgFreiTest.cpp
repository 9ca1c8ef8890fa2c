#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "functions/FormProbe.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/MessageHook.h"
#include "functions/ErwProgFrei.h"
#include "model/GeneralData.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

const QString kTast = QStringLiteral("\r\nMindestens 1 Programm muss über die Tastatur wählbar sein !");
const QString kEin = QStringLiteral("\r\nMindestens 1 Programm muss in den Betriebsarten DCF/Uhr und Extern wählbar sein !");

class ErwProgFreiTest : public kvtest::FormTest<TFormErwProgFrei> {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        AD.ProgDa[0] = AD.ProgDa[3] = 1;
        for (int p = 0; p < 12; ++p) {
            AD.ProgTast[p] = p % 2;
            AD.ProgEing[p] = 1 - p % 2;
        }
    }
    QCheckBox* tast(int p) { return child<QCheckBox>(QStringLiteral("CheckBoxT") + QString::number(p + 1)); }
    QCheckBox* ein(int p) { return child<QCheckBox>(QStringLiteral("CheckBoxE") + QString::number(p + 1)); }
};

// The boxes show the stored flags; only those of released programs can be changed, and only
// they count. OK writes all twelve programs, the disabled ones as they were.
TEST_F(ErwProgFreiTest, OnlyReleasedProgramsCountAndOkWritesAll)
{
    open();
    for (int p = 0; p < 12; ++p) {
        EXPECT_EQ(tast(p)->isChecked(), p % 2 == 1) << p;
        EXPECT_EQ(ein(p)->isChecked(), p % 2 == 0) << p;
        EXPECT_EQ(tast(p)->isEnabled(), p == 0 || p == 3) << p;
    }
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormErwProgFrei"));
    ein(0)->setChecked(false); // the only released program selectable by clock and external input
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(kEin, Ok);
        click("ButtonOk");
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Fehler"));
        EXPECT_EQ(boxes.shown()[0].flags, MbOk | MbIconError);
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(AD.ProgEing[0], 1) << "nothing written";
    ein(3)->setChecked(true);
    click("ButtonOk");
    EXPECT_FALSE(form->isVisible());
    for (int p = 0; p < 12; ++p) {
        EXPECT_EQ(AD.ProgTast[p], p % 2) << p;
        EXPECT_EQ(AD.ProgEing[p], p == 3 ? 1 : (p == 0 ? 0 : 1 - p % 2)) << p;
    }
}

// The check runs on Ok and on Ja to the close question only: Abbrechen and Nein leave
// without writing, also when no box may be ticked at all.
TEST_F(ErwProgFreiTest, CancelAndNeinAlwaysLeaveWithoutWriting)
{
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    struct Fall {
        const char* name;
        std::function<void(TFormErwProgFrei&)> schliessen;
        std::vector<std::pair<QString, int>> boxen;
        bool offen;
    } faelle[] = {
        {"Ok", [this](TFormErwProgFrei&) { click("ButtonOk"); }, {{kTast + kEin, Ok}}, true},
        {"close box, Ja", [](TFormErwProgFrei& f) { f.close(); }, {{QStringLiteral("Sollen die Daten übernommen werden ?"), Ja}, {kTast + kEin, Ok}}, true},
        {"Abbrechen", [this](TFormErwProgFrei&) { click("ButtonAbbruch"); }, {}, false},
        {"close box, Nein", [](TFormErwProgFrei& f) { f.close(); }, {{QStringLiteral("Sollen die Daten übernommen werden ?"), Nein}}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        open();
        tast(5)->setChecked(false); // a disabled box, as the program may set it
        {
            ScriptedMessageBoxes boxes;
            for (const auto& [text, antwort] : f.boxen)
                boxes.expectText(text, antwort);
            f.schliessen(*form);
            EXPECT_EQ(boxes.pending(), 0);
        }
        EXPECT_EQ(form->isVisible(), f.offen);
        EXPECT_EQ(AD.ProgTast[5], 1) << "nothing written";
        form.reset();
    }
}

// "Löschen" ticks every box, enabled or not; only OK stores it.
TEST_F(ErwProgFreiTest, ClearTicksEveryBox)
{
    open();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, Ja);
        click("ButtonClear");
    }
    for (int p = 0; p < 12; ++p) {
        EXPECT_TRUE(tast(p)->isChecked()) << p;
        EXPECT_TRUE(ein(p)->isChecked()) << p;
    }
    click("ButtonAbbruch");
    EXPECT_EQ(AD.ProgTast[0], 0);
    kvtest::showActive(*form);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, Ja);
        click("ButtonClear");
    }
    click("ButtonOk");
    for (int p = 0; p < 12; ++p) {
        EXPECT_EQ(AD.ProgTast[p], 1) << p;
        EXPECT_EQ(AD.ProgEing[p], 1) << p;
    }
}

} // namespace
