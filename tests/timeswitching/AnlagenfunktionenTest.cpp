/*
 * Drives TFormAnlagenfunktionen through its child controls and compares what it shows, asks and
 * writes back. open() puts index and type into AGD and shows the form, which fills its controls
 * from AD; ButtonOkClick writes the permitted controls back to AD and one flag to the database. AD
 * must therefore be prepared before open(), and the form hidden before it is opened again. Timer
 * ticks are given by hand through ticks(), and message boxes and the code dialog are answered from
 * scripts registered before the click that raises them.
 */
#include "../inputs/EditorFixture.h"

#include "support/PaintCounter.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"
#include "support/ShippedCodes.h"

#include "common/AccessCodes.h"
#include "common/AppGlobals.h"
#include "dialogs/DigitField.h"
#include "dialogs/FKey.h"
#include "dialogs/SmallDialog.h"
#include "model/ControllerTypes.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/ProgrammwechselAufAnforderungData.h"
#include "text/Texts.h"
#include "timeswitching/Anlagenfunktionen.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <set>

using kvtest::ScriptedMessageBoxes;

namespace {

class AnlagenfunktionenTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // InitWar and FormKey are globals that outlive the test, so the old value is kept here for
        // TearDown and FormKey is cleared there.
        m_initWar = InitWar;
        InitWar = true;
        AccessCodes::setFileName(kvtest::shippedCodesFile());
        FormKey = &key;
        form.useInjectedTicks();
    }
    void TearDown() override
    {
        form.hide();
        FormKey = nullptr;
        AccessCodes::setFileName({});
        InitWar = m_initWar;
        EditorTest::TearDown();
    }
    void open(int index, int typ)
    {
        AGD.KSLVersion = uint8_t(index);
        AGD.ATyp = typ;
        // Showing a visible widget does nothing in Qt, so a second open() takes effect only after
        // the form was hidden or closed.
        form.show();
    }
    template <typename W>
    W* child(const QString& name)
    {
        W* w = form.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return w;
    }
    bool enabled(const QString& name)
    {
        QWidget* w = child<QWidget>(name);
        // Takes disabled parents below the form into account but not the form itself, so a control
        // in a disabled group counts as disabled.
        return w && w->isEnabledTo(&form);
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            form.TimerFormTimer();
    }

    bool m_initWar = false;
    TFormKey key;
    TFormAnlagenfunktionen form;
};

// Covers the thresholds used by the gates below: 1, 5, 6, 8, 9, 11, 13 and 40. Each is met by the
// next listed index and missed by the one before; for 40 these are 99 and 13.
const int kIndizes[] = {0, 4, 5, 6, 8, 9, 11, 13, 99};
const int kTypen[] = {ATypKSL48, ATypKSL24, ATypKSL3900};

// Whether the firmware gate of the control holds, as the editor's table gives it.
struct Gate {
    const char* control;
    std::function<bool(int index, int typ)> open;
};

bool ab(int index, int von) { return index >= von; }

} // namespace

TEST_F(AnlagenfunktionenTest, ControlsFollowTypeAndFirmwareIndex)
{
    // Some rows depend on the type as well or alone: CBAus stays closed on ATypKSL24 at any index,
    // and the no-limit box needs index 13 and a type other than ATypKSL3900.
    const Gate gates[] = {
        {"MemoLeuchtDauer", [](int i, int) { return i > 0; }},
        {"RadioButtonSofort", [](int i, int) { return i > 0; }},
        {"RadioButton19200", [](int i, int) { return i > 0; }},
        {"MemoStoerFrei", [](int i, int) { return i > 0; }},
        {"CBAbfall1", [](int i, int) { return ab(i, 5); }},
        {"CbWarteSignale", [](int i, int) { return ab(i, 5); }},
        {"MemoDruckDauer", [](int i, int) { return ab(i, 5); }},
        {"CBNotprogramm", [](int i, int) { return ab(i, 5); }},
        {"CBSchTakten", [](int i, int) { return ab(i, 6); }},
        {"MemoVerz", [](int i, int) { return ab(i, 6); }},
        {"CBSynEin2", [](int i, int) { return ab(i, 6); }},
        {"CBAus", [](int i, int t) { return ab(i, 6) && t != ATypKSL24; }},
        {"MemoAus", [](int, int) { return false; }}, // follows "Ausschalten nach Zeit", off here
        {"CBEin20", [](int i, int) { return ab(i, 8); }},
        {"MemoMelderAus", [](int i, int) { return ab(i, 8); }},
        {"CBQuittungssignale", [](int i, int) { return ab(i, 9); }},
        {"UpDownAutoSek", [](int i, int) { return ab(i, 9); }},
        {"CBEingangExtern", [](int i, int) { return ab(i, 9); }},
        {"CBAusloesungProgrammwechsel", [](int i, int) { return ab(i, 11); }},
        {"CheckBoxKeineBeschraenkung", [](int i, int t) { return t != ATypKSL3900 && ab(i, 13); }},
        {"RadioButtonManuell", [](int i, int) { return i > 39; }},
        {"CBInformativeStoermeldungen", [](int i, int) { return i > 39; }},
        {"RadioButtonImpuls1", [](int, int t) { return t != ATypKSL3900; }},
        {"MemoDauer1", [](int, int t) { return t != ATypKSL3900; }},
        {"MemoDauImp1", [](int, int) { return true; }},
        {"RadioButtonKeinNeu", [](int, int) { return true; }},
    };
    for (int typ : kTypen) {
        for (int index : kIndizes) {
            SCOPED_TRACE(testing::Message() << "type " << typ << " index " << index);
            DefAD();
            open(index, typ);
            for (const Gate& g : gates)
                EXPECT_EQ(enabled(QString::fromLatin1(g.control)), g.open(index, typ)) << g.control;
            // Placeholders where the gate is closed, stored values otherwise.
            if (index < 5) {
                // The field is disabled below index 5 and its 20 is only shown; the next test
                // checks that such a value does not reach AD.
                EXPECT_EQ(MemoText(child<QPlainTextEdit>("MemoDruckDauer")), QStringLiteral("20"));
            }
            form.ButtonAbbruchClick();
        }
    }
}

TEST_F(AnlagenfunktionenTest, OkWritesOnlyTheFieldsTheFirmwareOffers)
{
    // One member of AD_TYP as a byte range, with the condition under which OK may change it.
    struct Field {
        size_t offset, size;
        std::function<bool(int index, int typ)> open;
    };
    auto immer = [](int, int) { return true; };
    auto ab1 = [](int i, int) { return i > 0; };
    auto ab5 = [](int i, int) { return i >= 5; };
    auto ab6 = [](int i, int) { return i >= 6; };
    auto panel = [](int i, int t) { return i >= 6 && t != ATypKSL24; };
    auto ab8 = [](int i, int) { return i >= 8; };
    auto ab9 = [](int i, int) { return i >= 9; };
// Offset and size come from the same name, so a row cannot pair one member's place with another's
// length. A member left out of the table may not change in any combination.
#define KV_FIELD(name, gate) {offsetof(AD_TYP, name), sizeof(AD.name), gate}
    const Field fields[] = {
        KV_FIELD(Stoer1Imp, immer), KV_FIELD(Stoer2Imp, immer), KV_FIELD(StoerAus1, immer),
        KV_FIELD(StoerAus2, immer), KV_FIELD(SynAus1, immer), KV_FIELD(SynAus2, immer),
        KV_FIELD(WahlNeu, immer), KV_FIELD(LSAAusDunkel, ab1), KV_FIELD(BaudDrucker, ab1),
        KV_FIELD(StoerFrei, ab1), KV_FIELD(NeustartNach, ab1), KV_FIELD(MaxNeustart, ab1),
        KV_FIELD(LeuchtDauer, ab1), KV_FIELD(JedeTaste, ab1), KV_FIELD(Abfall1, ab5),
        KV_FIELD(Abfall2, ab5), KV_FIELD(SynInv1, ab5), KV_FIELD(SynInv2, ab5),
        KV_FIELD(DruckDauer, ab5), KV_FIELD(WarteDauerSignal, ab5), KV_FIELD(GruppenHandSetzen, ab5),
        KV_FIELD(KeinTelegramm, ab5), KV_FIELD(Fehlermeldungen, ab5), KV_FIELD(StartExtern, ab5),
        KV_FIELD(StoerLoeschen, ab5), KV_FIELD(BlinkenExtern, ab5), KV_FIELD(StoerExtern, ab5),
        KV_FIELD(AnlageEin, ab5), KV_FIELD(HandbetriebExtern, ab5), KV_FIELD(Notprogramm, ab5),
        KV_FIELD(SchTakten, ab6), KV_FIELD(SchPruefen, ab6), KV_FIELD(DCFUhrVerz, ab6),
        KV_FIELD(PanelAusZeit, panel), KV_FIELD(PanelAusMin, panel), KV_FIELD(FSyn1, ab6),
        KV_FIELD(FSyn2, ab6), KV_FIELD(ExtEin20, ab8), KV_FIELD(ExtAus21, ab8),
        KV_FIELD(ExtMelEin, ab8), KV_FIELD(ExtMelAus, ab8), KV_FIELD(QuittungDauerSignal, ab9),
        KV_FIELD(GrpSetNot, ab9), KV_FIELD(MaxGruenNot, ab9), KV_FIELD(GrpSetManuellPW, ab9),
        KV_FIELD(EingangExternDauer, ab9), KV_FIELD(AutAusStd, ab9), KV_FIELD(AutAusMin, ab9),
        KV_FIELD(AutAusSek, ab9), KV_FIELD(AuslProgWechselAufAnforderung, [](int i, int) { return i >= 11; }),
        KV_FIELD(Relais, [](int i, int) { return i > 39; }),
        KV_FIELD(InformativeStoermeldung, [](int i, int) { return i > 39; }),
    };
#undef KV_FIELD
    for (int typ : kTypen) {
        for (int index : kIndizes) {
            SCOPED_TRACE(testing::Message() << "type " << typ << " index " << index);
            DefAD();
            // 0x1b leaves bit 7 clear and sets some lower bits. Ticking the sync box must turn
            // FSyn1 into 0x9b from index 6 and leave 0x1b below that, which the checks at the end
            // test in two parts.
            AD.FSyn1 = 0x1b;
            AD.FSyn2 = 0x1b;
            AD.Stoer1Imp = 1;
            open(index, typ);
            // Every control the user can reach gets another value.
            for (QCheckBox* c : form.findChildren<QCheckBox*>()) {
                // The no-limit box is left alone because ticking it disables MemoDruckDauer, which
                // would then be skipped further down.
                if (c->isEnabledTo(&form) && c->objectName() != QStringLiteral("CheckBoxKeineBeschraenkung"))
                    c->toggle();
            }
            // 1 - index swaps the entries 0 and 1, which suits boxes with two entries; an index of
            // 2 would become -1 and clear the selection.
            for (QComboBox* c : form.findChildren<QComboBox*>()) {
                if (c->isEnabledTo(&form))
                    c->setCurrentIndex(1 - c->currentIndex());
            }
            for (const char* r : {"RadioButtonDauer1", "RadioButtonDauer2", "RadioButtonDunkel", "RadioButton9600",
                                  "RadioButtonManuell"}) {
                auto* b = child<QRadioButton>(QString::fromLatin1(r));
                if (b->isEnabledTo(&form))
                    b->setChecked(true);
            }
            // No ticks have run since open(), so this change raises no question.
            child<QRadioButton>(QStringLiteral("RadioButtonKeinNeu"))->setChecked(true);
            // Fields that are locked, or whose arrows are, stay as they are; the others move by
            // one click of their own arrows, which keeps them inside their range.
            for (TDigitField* f : form.findChildren<TDigitField*>()) {
                if (!f->memo()->isEnabledTo(&form) || !f->upDown()->isEnabledTo(&form))
                    continue;
                // Downwards for the switch-off detector, so that it never equals the other.
                f->upDown()->click(f->memo()->objectName() != QStringLiteral("MemoMelderAus"));
            }
            ASSERT_FALSE(form.EinErr());
            // Taken after all the control changes, so the comparison shows what ButtonOkClick
            // itself writes.
            const AD_TYP vorher = AD;
            form.ButtonOkClick();
            EXPECT_FALSE(form.isVisible());

            std::set<size_t> erlaubt;
            for (const Field& f : fields) {
                if (f.open(index, typ)) {
                    for (size_t b = 0; b < f.size; ++b)
                        erlaubt.insert(f.offset + b);
                }
            }
            const auto* a = reinterpret_cast<const uint8_t*>(&vorher);
            const auto* b = reinterpret_cast<const uint8_t*>(&AD);
            // Works in one direction: a byte outside the permitted ranges must not change, but a
            // permitted byte may stay equal. The checks that follow therefore name some members
            // that must have changed.
            for (size_t i = 0; i < sizeof(AD_TYP); ++i)
                EXPECT_TRUE(a[i] == b[i] || erlaubt.count(i)) << "byte " << i << " changed";
            // The restart choice and the sync bits are always the user's choice.
            EXPECT_EQ(AD.WahlNeu, 1);
            EXPECT_EQ(AD.FSyn1 & 0x7f, 0x1b) << "the sync evaluation bits stay";
            EXPECT_EQ((AD.FSyn1 & 0x80) != 0, index >= 6);
            EXPECT_EQ(AD.LeuchtDauer != vorher.LeuchtDauer, index > 0);
            EXPECT_EQ(AD.AutAusSek != vorher.AutAusSek, index >= 9);
            EXPECT_EQ(AD.PanelAusZeit != vorher.PanelAusZeit, index >= 6 && typ != ATypKSL24);
        }
    }
}

TEST_F(AnlagenfunktionenTest, RestartQuestionsWaitTenTicksAfterShowingOrRestoring)
{
    open(6, ATypKSL48);
    auto* kein = child<QRadioButton>(QStringLiteral("RadioButtonKeinNeu"));
    auto* neu = child<QRadioButton>(QStringLiteral("RadioButtonNeu"));
    const struct {
        const char* name;
        int ticks;
        bool fragt;
    } rows[] = {{"at once", 0, false}, {"after nine ticks", 9, false}, {"after ten ticks", 10, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        neu->setChecked(true);
        form.RadioButtonNeuEnter();
        ticks(row.ticks);
        // The answers are the Windows message box results: 7 is Nein, 6 is Ja. click() runs the
        // handler before it returns, so the question has to be scripted beforehand.
        ScriptedMessageBoxes boxes;
        if (row.fragt)
            boxes.expectContaining(QStringLiteral("Soll diese Funktion wirklich deaktiviert werden ?"), 7);
        kein->click();
        if (row.fragt) {
            EXPECT_TRUE(neu->isChecked()) << "Nein restores the choice";
            // tag() is the tick counter; from 0, another ten ticks have to pass before the form
            // asks again.
            EXPECT_EQ(form.tag(), 0) << "and the guard starts again";
        }
        // Hiding and showing sets the counter back, so the nine ticks of one row do not add to the
        // ten of the next.
        form.hide();
        form.show();
    }
    // The counter stops at 100.
    ticks(150);
    EXPECT_EQ(form.tag(), 100);
}

TEST_F(AnlagenfunktionenTest, RestartAtOnceNeedsTheServiceCode)
{
    // The last column is what OK stores: 2 for the restart at once, or the 0 set beforehand when
    // the answer is Nein or the code is wrong.
    const struct {
        const char* name;
        int antwort;
        bool richtigerCode;
        int wahlNeu;
    } rows[] = {
        {"service code accepted", 6, true, 2},
        {"wrong code", 6, false, 0},
        {"Nein", 7, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DefAD();
        AD.WahlNeu = 0;
        open(5, ATypKSL48);
        ticks(10);
        ScriptedMessageBoxes boxes;
        boxes.expectContaining(QStringLiteral("Soll diese Funktion wirklich aktiviert werden ?"), row.antwort);
        kvtest::ScriptedDialogs dialogs;
        // The code dialog follows only a Ja, and message 5102 only a wrong code; for Nein neither
        // is scripted.
        if (row.antwort == 6) {
            if (!row.richtigerCode)
                boxes.expect(5102, 1);
            dialogs.expect(QStringLiteral("FormKey"), [&row](QDialog& d) {
                auto& k = static_cast<TFormKey&>(d);
                d.findChild<QLineEdit*>(QStringLiteral("EditCode"))
                    ->setText(row.richtigerCode ? kvtest::shippedCode(AccessCodes::Kind::Service) : QStringLiteral("falsch"));
                k.ButtonOkClick();
            });
        }
        child<QRadioButton>(QStringLiteral("RadioButtonSofort"))->click();
        EXPECT_EQ(dialogs.pending(), 0);
        form.ButtonOkClick();
        EXPECT_EQ(AD.WahlNeu, row.wahlNeu);
    }
}

TEST_F(AnlagenfunktionenTest, TicksRepaintNothingWhileNothingChanges)
{
    open(6, ATypKSL48);
    // Handles the paint events caused by showing the form, so that the counter starts from a
    // settled window.
    QApplication::processEvents();
    kvtest::PaintCounter counter(&form);
    ticks(40);
    // Qt only queues repaints, so without this a tick that asks for one would go unseen.
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(form.tickAenderungen(), 0);
    // A change is taken up by the next tick, once.
    child<QCheckBox>(QStringLiteral("CBSynInv1"))->setChecked(true);
    ticks(3);
    EXPECT_EQ(child<QCheckBox>(QStringLiteral("CBAbfall1"))->text(), LoadStr(2608));
    child<QCheckBox>(QStringLiteral("CBAus"))->setChecked(true);
    ticks(3);
    EXPECT_TRUE(enabled(QStringLiteral("MemoAus")));
    // 1 stands for the caption of CBAbfall1, 4 for what ticking CBAus changes; six ticks ran in
    // between, so repeated work would raise the sum.
    EXPECT_EQ(form.tickAenderungen(), 1 + 4);
}

TEST_F(AnlagenfunktionenTest, EntryChecksHoldTheButtonsAndTheDetectorRule)
{
    open(9, ATypKSL48);
    auto* memo = child<QPlainTextEdit>(QStringLiteral("MemoStoerFrei"));
    memo->setFocus();
    // 0 lies below the field's range and puts the form into its error state, in which even Abbruch
    // is locked until the entry is corrected.
    SetMemoText(memo, QStringLiteral("0"));
    EXPECT_TRUE(form.EinErr());
    for (const char* b : {"ButtonOk", "ButtonAbbruch", "ButtonClear"})
        EXPECT_FALSE(enabled(QString::fromLatin1(b))) << b;
    EXPECT_FALSE(enabled(QStringLiteral("UpDownMax")));
    // The field's own arrows end the error.
    auto* upDown = child<TUpDown>(QStringLiteral("UpDownStoerFrei"));
    EXPECT_TRUE(upDown->isEnabledTo(&form)) << "only the field's own arrows stay usable";
    upDown->click(true);
    EXPECT_EQ(MemoText(memo), QStringLiteral("10")) << "below the range the arrows wrap to its top";
    EXPECT_FALSE(form.EinErr());
    EXPECT_TRUE(enabled(QStringLiteral("ButtonOk")));
    EXPECT_TRUE(enabled(QStringLiteral("UpDownMax")));

    // Equal detector numbers are refused with message 2670, except 0 in both fields, which is
    // accepted and closes the form.
    const struct {
        const char* ein;
        const char* aus;
        bool refused;
    } rows[] = {{"5", "5", true}, {"0", "0", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ein);
        DefAD();
        // The refused row leaves the form open, so it is hidden first; otherwise open() would not
        // show it anew.
        form.hide();
        open(9, ATypKSL48);
        SetMemoText(child<QPlainTextEdit>(QStringLiteral("MemoMelderEin")), QString::fromLatin1(row.ein));
        SetMemoText(child<QPlainTextEdit>(QStringLiteral("MemoMelderAus")), QString::fromLatin1(row.aus));
        ScriptedMessageBoxes boxes;
        if (row.refused)
            boxes.expect(2670, 1);
        form.ButtonOkClick();
        EXPECT_EQ(form.isVisible(), row.refused);
    }
}

TEST_F(AnlagenfunktionenTest, NoLimitFlagIsStoredOnlyWhereTheFirmwareHasIt)
{
    const struct {
        const char* name;
        int index;
        bool stored;
    } rows[] = {{"7.3x", 13, true}, {"older", 12, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DefAD();
        // The database keeps its content between rows. Without this reset the second row would
        // find the flag that the first one stored.
        AnlagenfunktionenData leer;
        hostDatabase()->SaveData(&leer);
        open(row.index, ATypKSL48);
        auto* box = child<QCheckBox>(QStringLiteral("CheckBoxKeineBeschraenkung"));
        // click() has no effect on a disabled button, so at index 12 the box stays clear;
        // setChecked() would tick it all the same.
        box->click();
        EXPECT_EQ(box->isChecked(), row.stored);
        EXPECT_EQ(enabled(QStringLiteral("MemoDruckDauer")), !row.stored);
        form.ButtonOkClick();
        AnlagenfunktionenData daten;
        hostDatabase()->LoadData(&daten);
        EXPECT_EQ(daten.KeineBeschraenkung, row.stored);
    }
    form.hide();
    // The rest makes pictures of two extremes, index 99 on ATypKSL48 and index 0 on ATypKSL3900;
    // nothing is compared.
    open(99, ATypKSL48);
    kvtest::saveScreenshot(&form, QStringLiteral("TFormAnlagenfunktionen"));
    form.hide();
    open(0, ATypKSL3900);
    kvtest::saveScreenshot(&form, QStringLiteral("TFormAnlagenfunktionen_Index0"));
}
