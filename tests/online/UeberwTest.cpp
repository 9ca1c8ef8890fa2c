// The live monitoring switches driven tick by tick with replies put into the link's buffer:
// header and rows, the presets taken over at the second reply, the commands handed to the
// poll, the fault-memory message, and the windows made and freed through the code dialog's
// hooks.

#include "support/ManualTicks.h"
#include "support/Screenshot.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "common/FormHooks.h"
#include "dialogs/EditorOpeners.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "online/Ueberw.h"
#include "online/UeberwKSL48.h"
#include "text/Texts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace EO = EditorOpeners;

class UeberwTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Texts::replace({});
        m_agd = AGD;
        S_Sch = 0;
        E_Sch = 0;
        Speichern = 0;
        ComSteu = QStringLiteral("COM2");
        registerFormsUeberw();
    }
    void TearDown() override
    {
        unregisterFormsUeberw();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AGD = m_agd;
        S_Sch = 0;
        DS1Da = false;
        Speichern = 0;
        UstNum = 2;
        STEU_TYP = 0;
        std::memset(UeSchalterPC, 0, sizeof UeSchalterPC);
    }

    void plane(int typ, int station)
    {
        AGD.ATyp = typ;
        AGD.KSLVersion = 3;
        STEU_TYP = int8_t(typ);
        UstNum = int8_t(station);
    }

    // A poll reply: header texts at their positions (shifted for the VTR family), the user
    // number always at 60; for the VTR family that is inside the program name, whose 'G' it is.
    void antwort(int shift, const QByteArray& zustand, uint8_t benutzer = 'G')
    {
        std::memset(EP_ERG, ' ', sizeof EP_ERG);
        std::memcpy(EP_ERG + 62, "Kreuzung Hauptstrasse / Ring     ", 32);
        std::memcpy(EP_ERG + 13 + shift, "090", 3);
        std::memcpy(EP_ERG + 16 + shift, "012", 3);
        std::memcpy(EP_ERG + 19 + shift, "16.12.26", 8);
        std::memcpy(EP_ERG + 28 + shift, "06:00:00", 8);
        std::memcpy(EP_ERG + 36 + shift, "7.40", 4);
        std::memcpy(EP_ERG + 40 + shift, "PROG 1  ", 8);
        std::memcpy(EP_ERG + 48 + shift, zustand.constData(), size_t(zustand.size()));
        EP_ERG[60] = benutzer;
        DS1Da = true;
        ticks.tick();
    }

    QString zelle(QWidget* w, int r, int c) const
    {
        return w->findChild<QLabel*>(QStringLiteral("Wert%1_%2").arg(r).arg(c))->text();
    }

    kvtest::ManualTicks ticks;

private:
    AGD_TYP m_agd;
};

TEST_F(UeberwTest, TheHooksMakeTheWindowOnFirstUseAndDiscardFreesIt)
{
    plane(ATypKSL3900, 2);
    EXPECT_EQ(FormUeberw, nullptr);
    ASSERT_TRUE(FormHooks::run(FormHooks::Hook::OpenUeberw));
    ASSERT_NE(FormUeberw, nullptr);
    EXPECT_TRUE(FormUeberw->isVisible());
    EXPECT_EQ(S_Sch, 5150) << "the KSL type checks the user code first";
    EXPECT_TRUE(FormHooks::run(FormHooks::Hook::FocusUeberw));
    EXPECT_FALSE(FormHooks::run(FormHooks::Hook::FocusUeberwKSL48));

    S_Sch = 0; // the link refused the code
    ASSERT_TRUE(FormHooks::run(FormHooks::Hook::DiscardUeberw));
    EXPECT_EQ(FormUeberw, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(FormHooks::run(FormHooks::Hook::OpenUeberw));
    EXPECT_NE(FormUeberw, nullptr) << "opening again makes a fresh one";

    plane(ATypKSL48, 2);
    EXPECT_EQ(EO::existingWindow(EO::FUeberwachen), nullptr) << "the 48 family has its own window";
    EXPECT_NE(dynamic_cast<TFormUeberwKSL48*>(EO::window(EO::FUeberwachen)), nullptr);
}

TEST_F(UeberwTest, RowsAppearFromTheThirdReplyWithThePresetsOfTheSecond)
{
    const struct {
        const char* name;
        int typ;
        int station;
        int shift;
        int anfrage;
        bool vorgabeZeile;
    } rows[] = {
        {"KSL, station 2", ATypKSL3900, 2, 0, 5150, true},
        {"VTR, station 1: 17 bytes on, no controller presets", ATypVTRKabel, 1, 17, 5200, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        plane(row.typ, row.station);
        ASSERT_TRUE(FormHooks::run(FormHooks::Hook::OpenUeberw));
        TFormUeberw* w = FormUeberw;
        EXPECT_EQ(S_Sch, row.anfrage);
        EXPECT_EQ(w->LabelVorgabe->isHidden(), !row.vorgabeZeile);

        // Controller: red on, green off...; permanently off: intergreen; presets: status off.
        const QByteArray zustand("\0\1\0\0" "\0\0\1\0" "\0\0\0\1", 12);
        antwort(row.shift, zustand);
        EXPECT_EQ(w->Umlaufzeit->text(), QStringLiteral("090"));
        EXPECT_EQ(w->Prog->text(), QStringLiteral("PROG 1  "));
        EXPECT_EQ(w->Benutzer->text(), QStringLiteral("071"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Überwachungen schalten (COM2) - PROG 1  "));
        EXPECT_TRUE(zelle(w, 0, 0).isEmpty());
        antwort(row.shift, zustand);
        EXPECT_TRUE(zelle(w, 0, 0).isEmpty()) << "the second reply only takes the presets";
        EXPECT_EQ(QByteArray(UeSchalterPC, 4), QByteArray("\0\0\1\0", 4));
        antwort(row.shift, zustand);
        EXPECT_EQ(zelle(w, 0, 0), QStringLiteral("Ein"));
        EXPECT_EQ(zelle(w, 0, 1), QStringLiteral("Aus"));
        EXPECT_EQ(zelle(w, 1, 2), QStringLiteral("Ja"));
        EXPECT_EQ(zelle(w, 1, 0), QStringLiteral("---"));
        EXPECT_EQ(zelle(w, 2, 3), QStringLiteral("Aus"));
        EXPECT_EQ(zelle(w, 3, 2), QStringLiteral("Aus")) << "the PC presets follow the permanent state";
        EXPECT_EQ(zelle(w, 3, 0), QStringLiteral("Ein"));
        kvtest::saveScreenshot(w, row.station == 2 ? QStringLiteral("FormUeberw") : QStringLiteral("FormUeberw_VTR"));
        w->ButtonEndeClick();
        EXPECT_EQ(S_Sch, 0);
        EXPECT_FALSE(w->timerActive());
    }
}

TEST_F(UeberwTest, RedClickedTwiceSendsCommandOneOnce)
{
    plane(ATypKSL3900, 2);
    ASSERT_TRUE(FormHooks::run(FormHooks::Hook::OpenUeberw));
    QPushButton* rot = FormUeberw->findChild<QPushButton*>(QStringLiteral("ButtonRot"));
    rot->click();
    EXPECT_EQ(UeSchalterPC[0], 1) << "switching off travels with the preset";
    EXPECT_EQ(Speichern, 0);
    rot->click();
    EXPECT_EQ(UeSchalterPC[0], 0);
    EXPECT_EQ(Speichern, 1);
    rot->click();
    EXPECT_EQ(UeSchalterPC[0], 0) << "nothing while the command waits for its poll";
    EXPECT_EQ(Speichern, 1);
}

TEST_F(UeberwTest, Ksl48GreenGreenFlipsItsBitAndSendsSeven)
{
    plane(ATypKSL48, 2);
    ASSERT_TRUE(FormHooks::run(FormHooks::Hook::OpenUeberwKSL48));
    TFormUeberwKSL48* w = FormUeberwKSL48;
    EXPECT_EQ(S_Sch, 5150);
    // On: red defect, green/green; permanently off: all but intergreen.
    const QByteArray zustand("\x09\0\0\0\x7F", 5);
    for (int i = 0; i < 3; ++i)
        antwort(0, zustand);
    EXPECT_EQ(uint8_t(UeSchalterPC[0]), 0x7F);
    EXPECT_EQ(zelle(w, 0, 0), QStringLiteral("Ein"));
    EXPECT_EQ(zelle(w, 0, 1), QStringLiteral("Aus"));
    EXPECT_EQ(zelle(w, 1, 7), QStringLiteral("Ja"));
    EXPECT_EQ(zelle(w, 1, 6), QStringLiteral("---"));
    EXPECT_EQ(w->Prog->text(), QStringLiteral("Kreuzun..."));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Überwachungen schalten (COM2) - Kreuzung Hauptstrasse / Ring    "));

    QPushButton* feind = w->findChild<QPushButton*>(QStringLiteral("ButtonFeind"));
    feind->click();
    EXPECT_EQ(uint8_t(UeSchalterPC[0]), 0x77);
    EXPECT_EQ(Speichern, 7);
    feind->click();
    EXPECT_EQ(uint8_t(UeSchalterPC[0]), 0x77) << "a second click before the poll does nothing";
    Speichern = 0; // the poll carried it
    antwort(0, zustand);
    EXPECT_EQ(zelle(w, 2, 6), QStringLiteral("Aus"));
    kvtest::saveScreenshot(w, QStringLiteral("FormUeberwKSL48"));

    STEU_TYP = ATypKSL24;
    kvtest::ScriptedMessageBoxes boxes;
    boxes.expectContaining(QStringLiteral("Falscher Anlagentyp"), 1);
    antwort(0, zustand);
    EXPECT_FALSE(w->isVisible()) << "a controller of another type ends the dialog";
    EXPECT_EQ(S_Sch, 0);
}

// The message tells that the memory was cleared: it waits for the poll that carried the
// command to be answered, and the command waits for a pending one instead of replacing it.
TEST_F(UeberwTest, TheFaultMemoryMessageWaitsForTheAnswerToTheCarryingPoll)
{
    plane(ATypKSL3900, 2);
    ASSERT_TRUE(FormHooks::run(FormHooks::Hook::OpenUeberw));
    TFormUeberw* w = FormUeberw;
    const QByteArray zustand(12, '\0');
    antwort(0, zustand);

    FormUeberw->findChild<QPushButton*>(QStringLiteral("ButtonGruen"))->click();
    FormUeberw->findChild<QPushButton*>(QStringLiteral("ButtonGruen"))->click();
    ASSERT_EQ(Speichern, 2);
    w->ButtonStSpeicherClick();
    EXPECT_EQ(Speichern, 2) << "the pending command is not overwritten";
    ticks.tick();
    EXPECT_EQ(Speichern, 2);

    Speichern = 0; // the poll carried the green command
    ticks.tick();
    EXPECT_EQ(Speichern, 6) << "now the clear command goes to the poll";
    antwort(0, zustand); // the answer to a poll sent before

    Speichern = 0; // the next poll carried it
    antwort(0, zustand); // this reply may answer the poll before the carrying one
    EXPECT_EQ(Speichern, 0);

    kvtest::ScriptedMessageBoxes boxes;
    boxes.expect(14105, 1);
    antwort(0, zustand);
    EXPECT_EQ(boxes.pending(), 0);
    antwort(0, zustand);
    EXPECT_EQ(boxes.shown().size(), 1u) << "told once";
}

} // namespace
