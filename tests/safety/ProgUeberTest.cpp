/*
 * Exercises the editor of the stored all-red settings. The tests seed the global records AD, PD
 * and ZWI, open the form, work its widgets and then read AD back. A test therefore writes its
 * records before open(), or makes the form read them again through ComboBoxProgChange(). Two
 * released programs with different cycle times and change points decide the defaults and limits
 * that are expected. OK writes the entries to AD, while opening the form leaves AD as it is unless
 * a stored value is out of bounds.
 */
#include "safety/SafetyFixture.h"

#include "support/Screenshot.h"

#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "safety/ProgUeber.h"
#include "widgets/UpDown.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The lookup helpers search the form that open() creates, so they can be used only after it;
// stored() belongs before it.
class ProgUeberTest : public kvtest::SafetyFormTest<TFormProgUeber> {
protected:
    void SetUp() override
    {
        // The base prepares the data set first, and the values below are laid over it.
        SafetyFormTest::SetUp();
        // The flags are indexed from zero: program 2 is entry 1 and program 5 is entry 4. In the
        // list the same two stand at positions 0 and 1, so a mixed-up index shows in the tests.
        std::fill(std::begin(AD.ProgDa), std::end(AD.ProgDa), uint8_t(0));
        // Programs 2 and 5 released: 2 with a 60 s cycle, change point 7 and largest
        // intergreen 6; 5 with a 90 s cycle, change point 12 and no intergreens.
        AD.ProgDa[1] = AD.ProgDa[4] = 1;
        PD[1].umlaufzeit = 60;
        PD[1].gsp[0] = 7;
        PD[4].umlaufzeit = 90;
        PD[4].gsp[0] = 12;
        // 1000 stands for a pair without an intergreen and must not count as a time: with 1000, 6
        // and 4 in the matrix the expected maximum is 6.
        for (auto& zeile : ZWI[1])
            std::fill(std::begin(zeile), std::end(zeile), 1000);
        ZWI[1][0][1] = 6;
        ZWI[1][1][0] = 4;
        for (auto& zeile : ZWI[4])
            std::fill(std::begin(zeile), std::end(zeile), 1000);
        // A zero does not count as an intergreen either, so this program is still expected to
        // default to 99 s and not to 0.
        ZWI[4][2][3] = 0;
    }
    void stored(bool funkt, int prog, int sek, int dauer)
    {
        AD.AllrotFunkt = funkt;
        AD.AllrotProg = prog;
        AD.AllrotSekunde = sek;
        AD.AllrotDauer = dauer;
    }
    QComboBox* liste() { return child<QComboBox>(QStringLiteral("ComboBoxProg")); }
    QPlainTextEdit* memo(const char* name) { return child<QPlainTextEdit>(QLatin1String(name)); }
    QString text(const char* name) { return memo(name)->toPlainText(); }
    QWidget* w(const char* name) { return child<QWidget>(QLatin1String(name)); }
    QStringList eintraege()
    {
        QStringList e;
        for (int i = 0; i < liste()->count(); ++i)
            e << liste()->itemText(i);
        return e;
    }
    void expectStored(bool funkt, int prog, int sek, int dauer)
    {
        EXPECT_EQ(AD.AllrotFunkt, funkt);
        EXPECT_EQ(AD.AllrotProg, prog);
        EXPECT_EQ(AD.AllrotSekunde, sek);
        EXPECT_EQ(AD.AllrotDauer, dauer);
    }
};

// The defaults come from the program records: the second from gsp[0], the all-red time from the
// largest entry of the intergreen matrix.
TEST_F(ProgUeberTest, SwitchingOnGivesTheFirstReleasedProgramsDefaults)
{
    open();
    EXPECT_TRUE(EditorOpeners::isOpen(EditorOpeners::FProgUeber));
    EXPECT_EQ(eintraege(), QStringList{QStringLiteral("Deaktiviert")});
    EXPECT_FALSE(liste()->isEnabled());
    EXPECT_EQ(text("MemoSekunde"), QStringLiteral("0"));
    EXPECT_EQ(text("MemoAllrot"), QStringLiteral("0"));

    box("CheckBoxAktiv")->click();
    EXPECT_EQ(eintraege(), (QStringList{QStringLiteral("Programm 2"), QStringLiteral("Programm 5")}));
    EXPECT_EQ(liste()->currentText(), QStringLiteral("Programm 2"));
    EXPECT_EQ(text("MemoSekunde"), QStringLiteral("7"));
    EXPECT_EQ(text("MemoAllrot"), QStringLiteral("6"));
    // Seconds count from 0, so the highest one is the cycle time less one: 60 - 1 = 59.
    EXPECT_EQ(child<TUpDown>(QStringLiteral("UpDownSekunde"))->max(), 59);

    // A program without intergreens: 99 s all-red.
    liste()->setCurrentIndex(1);
    // The handler is called directly, so the result does not depend on which combo box signal a
    // change made in code sends out.
    form->ComboBoxProgChange();
    EXPECT_EQ(text("MemoSekunde"), QStringLiteral("12"));
    EXPECT_EQ(text("MemoAllrot"), QStringLiteral("99"));
    kvtest::saveScreenshot(form.get(), QStringLiteral("FormProgUeber"));

    press("ButtonOk");
    EXPECT_FALSE(form->isVisible());
    // What is stored is the program number 5, neither list position 1 nor array index 4.
    expectStored(true, 5, 12, 99);
    EXPECT_FALSE(EditorOpeners::isOpen(EditorOpeners::FProgUeber));
}

TEST_F(ProgUeberTest, StoredValuesAndTheBoundsReset)
{
    // Three outcomes are told apart. A usable value is shown, with the all-red time raised to the
    // largest intergreen: 3 becomes 6, 9 stays. An unusable one is replaced on screen only: second
    // 60 exceeds 59 and gives change point 7, and program 13, which is not released, gives program
    // 2. Program 15, second 1000 or all-red 100 clears the whole record. Without intergreens a
    // stored 0 stays 0, as 99 is the default for a newly chosen program.
    const struct {
        const char* name;
        int funkt, prog, sek, dauer;
        const char* programm; // empty: the cleared state
        const char* sekunde;
        const char* allrot;
        bool reset;
    } faelle[] = {
        {"stored program and second", 1, 2, 20, 3, "Programm 2", "20", "6", false},
        {"stored all-red above the intergreens", 1, 2, 20, 9, "Programm 2", "20", "9", false},
        {"second at the cycle time", 1, 2, 60, 3, "Programm 2", "7", "6", false},
        {"no intergreens: the stored time", 1, 5, 5, 0, "Programm 5", "5", "0", false},
        {"program 13 passes the bounds", 1, 13, 5, 2, "Programm 2", "5", "6", false},
        {"program 14 passes the bounds", 1, 14, 5, 2, "Programm 2", "5", "6", false},
        {"function off shows the cleared state", 0, 5, 5, 2, "", "0", "0", false},
        {"program 15 resets", 1, 15, 5, 2, "", "0", "0", true},
        {"second 1000 resets", 1, 2, 1000, 2, "", "0", "0", true},
        {"all-red 100 resets", 1, 2, 5, 100, "", "0", "0", true},
        {"no stored options: the defaults", 1, 0, 30, 0, "Programm 2", "7", "6", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        stored(f.funkt, f.prog, f.sek, f.dauer);
        open();
        // An empty string has the terminator as its first character, which selects the cleared
        // state.
        if (*f.programm) {
            EXPECT_TRUE(box("CheckBoxAktiv")->isChecked());
            EXPECT_EQ(liste()->currentText(), QLatin1String(f.programm));
            EXPECT_TRUE(liste()->isEnabled());
        } else {
            EXPECT_FALSE(box("CheckBoxAktiv")->isChecked());
            EXPECT_EQ(liste()->currentText(), QStringLiteral("Deaktiviert"));
        }
        EXPECT_EQ(text("MemoSekunde"), QLatin1String(f.sekunde));
        EXPECT_EQ(text("MemoAllrot"), QLatin1String(f.allrot));
        // Values corrected on screen must not reach AD by opening alone; a reset is the one case
        // here in which opening writes.
        if (f.reset)
            expectStored(false, 0, 0, 0);
        else
            expectStored(f.funkt, f.prog, f.sek, f.dauer);
        form->ButtonCancelClick();
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(ProgUeberTest, EnabledControlsFollowTheState)
{
    const auto expectEnabled = [this](std::initializer_list<const char*> an, std::initializer_list<const char*> aus) {
        for (const char* n : an)
            EXPECT_TRUE(w(n)->isEnabled()) << n;
        for (const char* n : aus)
            EXPECT_FALSE(w(n)->isEnabled()) << n;
    };
    open();
    expectEnabled({"ButtonOk", "ButtonCancel"},
                  {"Label1", "Label2", "Label3", "Label4", "MemoSekunde", "UpDownSekunde", "MemoAllrot", "UpDownAllrot"});

    box("CheckBoxAktiv")->click();
    expectEnabled({"Label1", "Label2", "Label3", "Label4", "MemoSekunde", "UpDownSekunde", "MemoAllrot", "UpDownAllrot",
                   "ButtonOk", "ButtonCancel"},
                  {});

    // A second above the cycle time minus one blocks OK, Cancel and the arrows.
    kvtest::typeInto(memo("MemoSekunde"), QStringLiteral("60"));
    // 60 is the first value past the limit of 59, and 59 below is the last one allowed.
    EXPECT_TRUE(form->einErr());
    expectEnabled({"MemoSekunde", "MemoAllrot"}, {"ButtonOk", "ButtonCancel", "UpDownSekunde", "UpDownAllrot"});
    // Called directly because click() does nothing on a disabled button; the handler itself has to
    // refuse to close.
    form->ButtonCancelClick();
    EXPECT_TRUE(form->isVisible()) << "no close while an entry is invalid";
    kvtest::typeInto(memo("MemoSekunde"), QStringLiteral("59"));
    EXPECT_FALSE(form->einErr());
    expectEnabled({"ButtonOk", "ButtonCancel", "UpDownSekunde", "UpDownAllrot"}, {});

    // The all-red field takes two characters.
    kvtest::typeInto(memo("MemoAllrot"), QStringLiteral("100"));
    EXPECT_EQ(text("MemoAllrot"), QStringLiteral("10"));
    memo("MemoAllrot")->selectAll();
    QTest::keyClick(memo("MemoAllrot"), Qt::Key_Backspace);
    EXPECT_EQ(text("MemoAllrot"), QString());
    EXPECT_TRUE(form->einErr()) << "an empty field is invalid";
    kvtest::typeInto(memo("MemoAllrot"), QStringLiteral("8"));

    // A cycle time of 0: the second is fixed at 0.
    PD[1].umlaufzeit = 0;
    // Makes the form read the changed cycle time; the limit becomes 0 and not 0 - 1.
    form->ComboBoxProgChange();
    EXPECT_FALSE(w("MemoSekunde")->isEnabled());
    EXPECT_FALSE(w("UpDownSekunde")->isEnabled());
    EXPECT_EQ(child<TUpDown>(QStringLiteral("UpDownSekunde"))->max(), 0);
    // The field is disabled now, so its text is set from code instead of typed. The check still
    // runs on it: 0 is valid, 1 is not.
    SetMemoText(memo("MemoSekunde"), QStringLiteral("0"));
    EXPECT_FALSE(form->einErr());
    SetMemoText(memo("MemoSekunde"), QStringLiteral("1"));
    EXPECT_TRUE(form->einErr());
    // The entry has to be valid again, or OK would stay disabled and the click below would do
    // nothing.
    SetMemoText(memo("MemoSekunde"), QStringLiteral("0"));

    // Off again and OK: everything cleared.
    box("CheckBoxAktiv")->click();
    press("ButtonOk");
    expectStored(false, 0, 0, 0);
}

TEST_F(ProgUeberTest, NoReleasedProgramStoresProgramZero)
{
    // Takes back the releases made in SetUp(), which leaves the list empty even when the function
    // is on.
    std::fill(std::begin(AD.ProgDa), std::end(AD.ProgDa), uint8_t(0));
    PD[0].umlaufzeit = 40;
    PD[0].gsp[0] = 3;
    open();
    box("CheckBoxAktiv")->click();
    EXPECT_EQ(liste()->count(), 0);
    EXPECT_EQ(text("MemoSekunde"), QStringLiteral("3")) << "the first program's values";
    press("ButtonOk");
    EXPECT_EQ(AD.AllrotProg, 0);
    // The function is stored as on together with program 0, the combination that the table above
    // expects to open with the defaults.
    EXPECT_EQ(AD.AllrotFunkt, 1);
}

} // namespace
