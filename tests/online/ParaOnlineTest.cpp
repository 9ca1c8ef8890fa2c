// The online green-time and green-wave dialogs: the gap times' up-downs, the record layouts
// they fill from and pack into, the guards of their requests, and one read and one write of
// each through the program's link with the controller peer on a pseudo-terminal.

#include "support/ControllerPeer.h"
#include "support/PseudoTerminal.h"
#include "support/Screenshot.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TransferController.h"

#include "app/Haupt.h"
#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "common/FormHooks.h"
#include "common/MessageHook.h"
#include "common/Settings.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/SmallDialog.h"
#include "link/LinkState.h"
#include "link/RS232Port.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "online/ParaOnlineGrueneWelle.h"
#include "online/Ueberw.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using W = TFormParaOnlineGrueneWelle::Zeile;

// Pads with spaces to exactly n bytes and cuts longer text, so the fields after it keep their
// offsets. "FS Nord" in 10 bytes gets three spaces.
QByteArray feld(const char* text, int n) { return QByteArray(text).leftJustified(n, ' ', true); }

// Record 108's data: per program extension 1, extension 2, gap 1, gap 2; caption; group name.
QByteArray satz108()
{
    QByteArray d;
    // Six programs of four bytes, 24 in all; with the 32 and 10 bytes of text the record has the
    // 66 bytes the tests pass as its length. The values differ per program so that a swapped row
    // or column shows: program 1 is 10 20 3 0, program 2 is 11 21 1 0. Program 2's gap of 1 is a
    // value the up-down skips, which shows that a received value is displayed unaltered.
    for (int p = 0; p < 6; ++p)
        for (int b : {10 + p, 20 + p, p == 1 ? 1 : 3 + p, 0})
            d.append(char(b));
    d += feld("Kreuzung Mitte 1", 32);
    d += feld("FS Nord", 10);
    return d;
}

// Record 110's data for program 1 only, with the other programs zero.
QByteArray satz110()
{
    // Program blocks of 16 bytes fill 0 to 95, the 16-bit offsets 96 to 107 and the caption 108 to
    // 139. All bytes not set below stay zero, the limits of the other programs included.
    QByteArray d(162, '\0');
    // 16-bit fields have the high byte first, so 0x01 0x2C is 300. The leading 0xA5 is not part of
    // sync point 1, which reads as 12; it is nonzero so that the packing test can see whether it
    // is kept or replaced by a zero high byte.
    const unsigned char p1[16] = {0xA5, 12, 0x00, 40, 0x01, 0x2C, 0x01, 0x2C, 0, 5, 0, 6, 0, 7, 0, 8};
    for (int i = 0; i < 16; ++i)
        d[i] = char(p1[i]);
    d[96] = 0x01; // offset of program 1: 300
    d[97] = 0x2C;
    d.replace(108, 32, feld("Welle Ost", 32));
    d[151] = 60; // limit of program 1
    return d;
}

// Creates the program's whole set of forms, because the dialogs work through FormHaupt, its
// controller port and its pump. A test that only looks at S_Sch or at packed records can do
// without verbinde; pumpe needs it, as it reads from the peer created there.
class ParaOnlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Texts::replace({});
        TSettings::saveAndDeleteInstance();
        // The tests change AGD and the image's version, which are program globals, so both are
        // saved before the forms are made and put back in TearDown.
        m_agd = AGD;
        m_version = KSL48.ALL48.QuintrelVersion;
        forms = std::make_unique<TProgramForms>(QStringList{QStringLiteral("Korvalinde100")});
        // Both windows are made on their first opening; the tests work them from the start.
        EditorOpeners::window(EditorOpeners::FOnlineAendernGruenzeiten);
        EditorOpeners::window(EditorOpeners::FOnlineAendernGrueneWelle);
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 7;
        STEU_TYP = ATypKSL48;
        UstNum = 2;
        S_Sch = 0;
        E_Sch = 0;
        // The window titles the tests compare carry this name in brackets.
        ComSteu = QStringLiteral("COM3");
    }
    void TearDown() override
    {
        for (QWidget* w : {static_cast<QWidget*>(FormParaOnlineGruenzeiten), static_cast<QWidget*>(FormParaOnlineGrueneWelle)}) {
            if (w)
                w->hide();
        }
        forms.reset();
        // Deletes what the forms queued with deleteLater, before the globals are restored and the
        // next test builds new forms.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AGD = m_agd;
        KSL48.ALL48.QuintrelVersion = m_version;
        S_Sch = 0;
        E_Sch = 0;
        STEU_TYP = 0;
        TSettings::saveAndDeleteInstance();
    }

    // The program's controller line on the pseudo-terminal, the peer on its other end.
    void verbinde()
    {
        PS_START = 0;
        // UstNum is read here, so a test that needs another value has to set it before calling
        // verbinde.
        peer = std::make_unique<kvtest::ControllerPeer>(line, uint8_t(UstNum), 0);
        ASSERT_TRUE(line.ok());
        FormHaupt->LinkPorts.controller().setDeviceName(line.devicePath());
        FormHaupt->LinkPorts.controller().Open();
        ASSERT_TRUE(FormHaupt->LinkPorts.controller().active());
    }

    // Runs the communication pump until the request is idle; the controller answers each
    // telegram through antwort. The telegrams it got are returned.
    std::vector<QByteArray> pumpe(const std::function<QByteArray(const QByteArray&)>& antwort)
    {
        std::vector<QByteArray> erhalten;
        // The bound ends the loop when a request never becomes idle; the caller's expectations
        // then fail instead of the test hanging.
        for (int tick = 0; tick < 400; ++tick) {
            FormHaupt->IOTimer();
            kvtest::afterThePump();
            QByteArray a;
            // Every telegram of the pass is recorded, but only the last non-empty answer is kept,
            // so at most one reply goes back per pass.
            for (QByteArray t = peer->takenNow(); !t.isEmpty(); t = peer->takenNow()) {
                erhalten.push_back(t);
                const QByteArray r = antwort(t);
                if (!r.isEmpty())
                    a = r;
            }
            // Tested before the reply is sent: an answer built in the very pass that ended the
            // request is dropped, so it cannot be taken for the reply to the next one. With no
            // request running, pumpe returns after a single pass.
            if (S_Sch == 0 && !EmpfQ)
                break;
            if (!a.isEmpty())
                sende(a);
        }
        return erhalten;
    }

    void sende(const QByteArray& telegram)
    {
        peer->sendInto(FormHaupt->LinkPorts.controller(), telegram);
    }

    // The data of the one telegram of this record (after record, program and group).
    static QByteArray daten(const std::vector<QByteArray>& telegrams, int record)
    {
        // The first match is returned whole, head included. Callers skip six bytes to reach
        // program and group, and an empty array means the record was not among the telegrams.
        for (const QByteArray& t : telegrams) {
            if (kvtest::TransferController::recordOf(t) == record)
                return t;
        }
        return {};
    }

    std::unique_ptr<TProgramForms> forms;
    kvtest::PseudoTerminal line;
    std::unique_ptr<kvtest::ControllerPeer> peer;

private:
    AGD_TYP m_agd;
    uint8_t m_version = 0;
};

TEST_F(ParaOnlineTest, GapTimeUpDownsSkipOneAndTwoInTheDirectionOfTheStep)
{
    TFormParaOnlineGruenzeiten* w = FormParaOnlineGruenzeiten;
    w->show();
    w->GruenZeitenEintragen(reinterpret_cast<const uint8_t*>(satz108().constData()), 66); // caption only
    // The same record again: with the caption taken, this second call is the one that fills the
    // fields.
    w->GruenZeitenEintragen(reinterpret_cast<const uint8_t*>(satz108().constData()), 66);
    // Gap times run from 0 to 240 without 1 and 2. Stepping up from 240 lands on 3 and not on 0,
    // while stepping down from 0 lands on 240.
    const struct {
        const char* name;
        int von;
        bool hoch;
        int nach;
    } rows[] = {
        {"0 up", 0, true, 3},   {"3 down", 3, false, 0}, {"240 up wraps past 1 and 2", 240, true, 3},
        {"0 down wraps", 0, false, 240}, {"3 up", 3, true, 4}, {"4 down", 4, false, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows 1 and 3 of the window are the gap times, 0 and 2 the extension times. The record
        // has another order, with both extensions before both gaps.
        for (int r : {1, 3}) {
            TDigitField* f = w->feld(2, r);
            f->setValue(row.von);
            f->upDown()->click(row.hoch);
            EXPECT_EQ(f->value(), row.nach);
            EXPECT_FALSE(w->einErr());
        }
        TDigitField* dehn = w->feld(2, 0);
        dehn->setValue(row.von);
        dehn->upDown()->click(row.hoch);
        // Extension times use all 241 values, and adding 240 modulo 241 is one step down: 3 gives
        // 243 % 241 = 2, and 0 gives 240. Upwards, 240 gives 0.
        EXPECT_EQ(dehn->value(), (row.von + (row.hoch ? 1 : 240)) % 241) << "extension times step plainly";
    }
    // Typing bypasses the up-down's skipping, so a 2 stays in the field as an error that blocks
    // both OK and closing until it is corrected.
    w->feld(0, 1)->memo()->setPlainText(QStringLiteral("2"));
    EXPECT_TRUE(w->einErr()) << "a typed gap time of 2";
    EXPECT_FALSE(w->ButtonOk->isEnabled());
    w->close();
    EXPECT_TRUE(w->isVisible()) << "closing is refused while the entry is wrong";
    w->feld(0, 1)->memo()->setPlainText(QStringLiteral("0"));
    EXPECT_TRUE(w->ButtonOk->isEnabled());
}

TEST_F(ParaOnlineTest, ReadAndWriteOnlyForAGroupAndAnIdleLink)
{
    verbinde();
    TFormParaOnlineGruenzeiten* w = FormParaOnlineGruenzeiten;
    w->show();
    EXPECT_EQ(S_Sch, 5800) << "showing asks for the caption";
    // The caption request is dropped by hand without pumping, which leaves the link idle for the
    // rows below.
    S_Sch = 0;
    // Each row has one reason to refuse. The first three have an idle link but no usable group,
    // the last a valid group while step 5100 is running, and that step must survive both clicks.
    const struct {
        const char* name;
        QString gruppe;
        int laeuft;
    } rows[] = {
        {"group 0", QStringLiteral("0"), 0},
        {"garbage", QStringLiteral("x1"), 0},
        {"empty", QString(), 0},
        {"a request still running", QStringLiteral("5"), 5100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        w->Gruppe->memo()->setPlainText(row.gruppe);
        S_Sch = row.laeuft;
        w->BitBtnLesenClick();
        EXPECT_EQ(S_Sch, row.laeuft);
        // Enabled by hand because no read has done so; the refusal then has to come from the
        // handler's own check and not from the button's state.
        w->BitBtnSchreiben->setEnabled(true);
        w->BitBtnSchreibenClick(); // no question for what could not be sent
        EXPECT_EQ(S_Sch, row.laeuft);
    }
    S_Sch = 0;
    w->Gruppe->memo()->setPlainText(QStringLiteral("5"));
    w->BitBtnLesenClick();
    EXPECT_EQ(S_Sch, 5800);
    EXPECT_EQ(w->GetGruppe().value_or(0), 5);
}

TEST_F(ParaOnlineTest, GreenWaveTakesBigEndianFieldsAndTheLowByteOfTheSecondContinueTime)
{
    TFormParaOnlineGrueneWelle* w = FormParaOnlineGrueneWelle;
    // Set before show, so that the window opens for a firmware whose offset row is locked.
    AGD.KSLVersion = 5;
    w->show();
    EXPECT_EQ(S_Sch, 5810);
    EXPECT_FALSE(w->BitBtnSchreiben->isEnabled());
    EXPECT_TRUE(w->feld(0, W::Syn1)->memo()->isEnabled()) << "editable before the first reply";
    EXPECT_FALSE(w->feld(0, W::Versatzzeit)->memo()->isEnabled()) << "offsets need firmware 6.6x";

    const QByteArray d = satz110();
    w->GrueneWelleEintragen(reinterpret_cast<const uint8_t*>(d.constData()), int(d.size()));
    // 0x01 0x2C reads as 300 in the first continue time and in the offset, which is filled
    // although its field is locked. The second continue time holds the same two bytes, but only
    // the low one counts: 0x2C is 44.
    const struct {
        W zeile;
        int wert;
    } rows[] = {{W::Syn1, 12},     {W::Syn2, 40},     {W::Weiterzeit1, 300}, {W::Weiterzeit2, 44},
                {W::SynAusg1, 5},  {W::SynAusg2, 6},  {W::SynVerz1, 7},      {W::SynVerz2, 8},
                {W::Versatzzeit, 300}};
    for (const auto& row : rows)
        EXPECT_EQ(w->feld(0, row.zeile)->value(), row.wert) << int(row.zeile);
    // The caption is appended with its padding, so the expected title ends in the 23 spaces that
    // fill "Welle Ost" up to 32 bytes.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Parameter Grüne Welle online ändern (COM3) - ") + QString::fromLatin1(feld("Welle Ost", 32)));
    EXPECT_TRUE(w->BitBtnSchreiben->isEnabled());

    // The limit byte sets the maxima of the synchronisation rows, not of the continue times.
    w->feld(0, W::Syn2)->memo()->setPlainText(QStringLiteral("61"));
    EXPECT_TRUE(w->einErr());
    w->feld(0, W::Syn2)->memo()->setPlainText(QStringLiteral("60"));
    EXPECT_FALSE(w->einErr());
    w->feld(0, W::Weiterzeit1)->memo()->setPlainText(QStringLiteral("999"));
    EXPECT_FALSE(w->einErr());
    EXPECT_EQ(w->feld(1, W::Syn2)->max(), 0) << "program 2's limit byte was 0";
    // Put back because the packed bytes below are expected to hold 01 2c here. Sync point 2 stays
    // at the 60 typed above and goes out as 00 3c.
    w->feld(0, W::Weiterzeit1)->memo()->setPlainText(QStringLiteral("300"));
    kvtest::saveScreenshot(w, QStringLiteral("FormParaOnlineGrueneWelle"));

    const struct {
        const char* name;
        uint8_t version;
        QByteArray syn1;
    } versionen[] = {
        {"older than 6.8x: sync point 1 as 16 bits", 7, QByteArray("\x00\x0c", 2)},
        {"6.8x on: the all-red byte, then the low byte", 8, QByteArray("\xa5\x0c", 2)},
    };
    for (const auto& v : versionen) {
        SCOPED_TRACE(v.name);
        // The packing follows the version in the controller image; AGD.KSLVersion stays at 5 for
        // both rows. Below 8 the value 12 is packed as 00 0c, from 8 on the received 0xA5 returns
        // in the first byte.
        KSL48.ALL48.QuintrelVersion = v.version;
        const QByteArray out = w->GrueneWelleAusgeben();
        // 96 bytes of program blocks and 12 of offsets. The caption and the limits that came with
        // record 110 are not part of what is written.
        ASSERT_EQ(out.size(), 108);
        EXPECT_EQ(out.mid(0, 2), v.syn1);
        // The second continue time leaves as 00 2c: its field held 44, so the high byte of the
        // received 300 does not come back.
        EXPECT_EQ(out.mid(2, 14).toHex(' '), "00 3c 01 2c 00 2c 00 05 00 06 00 07 00 08");
        EXPECT_EQ(out.mid(96, 2).toHex(' '), "01 2c");
        EXPECT_EQ(out.mid(16, 2).toHex(' '), "00 00");
    }
    EXPECT_TRUE(w->gesendet());
}

// One read and one write of each dialog through the link as the program runs it.
TEST_F(ParaOnlineTest, EachDialogReadsAndWritesThroughTheLink)
{
    verbinde();
    // Plays the controller: reads of 108 and 110 get their data, writes of 109 and 111 an empty
    // record of the same number as acknowledgement, and other telegrams no reply.
    const auto steuerung = [this](const QByteArray& t) -> QByteArray {
        switch (kvtest::TransferController::recordOf(t)) {
        case 108:
            return peer->record(108, satz108());
        case 110:
            return peer->record(110, satz110());
        case 109:
        case 111:
            return peer->record(uint8_t(kvtest::TransferController::recordOf(t)), {});
        default:
            return {};
        }
    };

    TFormParaOnlineGruenzeiten* g = FormParaOnlineGruenzeiten;
    g->show();
    pumpe(steuerung);
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Parameter Grünzeiten online ändern (COM3) - ") + QString::fromLatin1(feld("Kreuzung Mitte 1", 32)));
    EXPECT_EQ(g->feld(0, 0)->value(), 0) << "the first reply only names the controller";
    EXPECT_FALSE(g->BitBtnSchreiben->isEnabled());

    g->Gruppe->setValue(4);
    g->BitBtnLesenClick();
    const auto lesen = pumpe(steuerung);
    const QByteArray anfrage = daten(lesen, 108);
    ASSERT_FALSE(anfrage.isEmpty());
    EXPECT_EQ(anfrage.mid(6, 2).toHex(' '), "00 04") << "program 0, group 4";
    // Program 2: extension 1 11, gap 1 1 (shown as received), extension 2 21, gap 2 0.
    EXPECT_EQ(g->feld(1, 0)->value(), 11);
    EXPECT_EQ(g->feld(1, 1)->value(), 1);
    EXPECT_EQ(g->feld(1, 2)->value(), 21);
    EXPECT_EQ(g->feld(6, 0)->value(), 0) << "programs 7 to 12 do not travel";
    EXPECT_EQ(MemoText(g->MemoBezeichnung), QStringLiteral("FS Nord   "));
    EXPECT_TRUE(g->BitBtnSchreiben->isEnabled());
    // Changes a single value, the gap time received as 1, so that the write below must show it as
    // 05 among otherwise unchanged bytes.
    g->feld(1, 1)->setValue(5);
    kvtest::saveScreenshot(g, QStringLiteral("FormParaOnlineGruenzeiten"));

    {
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expect(12603, MsgBoxAnswer::Ja);
        g->BitBtnSchreibenClick();
    }
    // Answering Ja only sets the step; the telegram itself goes out in the pumpe call that
    // follows.
    EXPECT_EQ(S_Sch, 5850);
    const auto schreiben = pumpe(steuerung);
    const QByteArray t109 = daten(schreiben, 109);
    ASSERT_FALSE(t109.isEmpty());
    // Program and group follow this offset, and the values start at byte 8. The window's rows go
    // back into the record's order there: 0a 14 03 00 is 10, 20, 3, 0 for program 1, and 0b 15 05
    // 00 is 11, 21, 5, 0 for program 2 with the edited gap.
    const int at = 5;
    EXPECT_EQ(t109.mid(at + 1, 2).toHex(' '), "00 04");
    // Program 1 then 2, each extension 1, extension 2, gap 1, gap 2.
    EXPECT_EQ(t109.mid(at + 3, 8).toHex(' '), "0a 14 03 00 0b 15 05 00");
    {
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expect(12606, MsgBoxAnswer::Nein);
        g->close();
        EXPECT_EQ(boxes.pending(), 0) << "after a write the close asks to read back";
    }

    TFormParaOnlineGrueneWelle* w = FormParaOnlineGrueneWelle;
    KSL48.ALL48.QuintrelVersion = 7; // the image of a 6.7x controller: sync point 1 as 16 bits
    w->show();
    const auto welle = pumpe(steuerung);
    ASSERT_FALSE(daten(welle, 110).isEmpty());
    EXPECT_EQ(w->feld(0, W::Weiterzeit2)->value(), 44);
    w->feld(0, W::Syn1)->setValue(13);
    {
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expect(12501, MsgBoxAnswer::Ja);
        w->BitBtnSchreibenClick();
    }
    const auto welleSchreiben = pumpe(steuerung);
    const QByteArray t111 = daten(welleSchreiben, 111);
    ASSERT_FALSE(t111.isEmpty());
    // Same layout as record 109, but a green wave has no group, so program and group are both 0.
    // The edited 13 goes out as 00 0d and the untouched 40 as 00 28.
    const int at111 = 5;
    EXPECT_EQ(t111.mid(at111 + 1, 2).toHex(' '), "00 00");
    EXPECT_EQ(t111.mid(at111 + 3, 8).toHex(' '), "00 0d 00 28 01 2c 00 2c");
    EXPECT_EQ(S_Sch, 0);
}

TEST_F(ParaOnlineTest, ARefusedCodeEndsTheSwitchesAndFreesTheirWindow)
{
    verbinde();
    AGD.ATyp = ATypKSL3900;
    STEU_TYP = ATypKSL3900;
    ASSERT_TRUE(FormHooks::run(FormHooks::Hook::OpenUeberw));
    ASSERT_NE(FormUeberw, nullptr);
    ASSERT_EQ(S_Sch, 5150);
    kvtest::ScriptedMessageBoxes boxes;
    // Has to be scripted before the pump starts, because the box comes up while pumpe is still
    // running.
    boxes.expect(11637, 1);
    pumpe([this](const QByteArray& t) -> QByteArray {
        // Three zero bytes in record 102 are the refusal. Telegrams of other records get no
        // answer, so nothing else can end the request.
        if (kvtest::TransferController::recordOf(t) == 102)
            return peer->record(102, QByteArray(3, '\0'));
        return {};
    });
    EXPECT_EQ(boxes.pending(), 0);
    // The window was deleted during the pump, so the global is asked; a pointer copied before
    // would dangle by now.
    EXPECT_EQ(FormUeberw, nullptr);
    EXPECT_EQ(S_Sch, 0);
}

} // namespace
