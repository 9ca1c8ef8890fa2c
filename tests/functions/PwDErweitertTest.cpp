/*
 * Drives the dialog TFormPwDErweitert and its conversions between stored codes and texts. The
 * fixture releases a few programs, a test fills the record stored, and open() writes that record
 * to the database before it shows the dialog. The checks then compare up to three states: what the
 * controls show, the working copy from form->daten(), and the record inDatabase() reads back.
 * Choosing a basic position or ticking a grid changes the working copy at once, while the database
 * changes only with OK or with "Ja" to the close question.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "functions/FormProbe.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/MessageHook.h"
#include "dialogs/FlagGrid.h"
#include "functions/PwDErweitert.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

// Keeps the order of the entries, so comparing the result checks the sequence of a list as well as
// its content.
QStringList items(const QComboBox* box)
{
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

// Adds to the form fixture a record to prepare and a small set of released programs. Unless a test
// changes them, programs 1 to 3 are released with cycles of 60, 100 and 70, and these cycles are
// the limits that clamped entries run into.
class PwDErweitertTest : public kvtest::FormTest<TFormPwDErweitert> {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Both tables count from zero, so ProgDa[0] releases program 1 and PD[2] holds the cycle
        // of program 3. Clearing the flags first makes the released set exactly 1, 2 and 3.
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        for (int p : {0, 1, 2})
            AD.ProgDa[p] = 1;
        // All twelve programs get the same cycle before two are changed. Programs 1 and 3 then
        // differ from the rest and from each other, so a clamped value shows whose cycle was used.
        for (int p = 0; p < 12; ++p)
            PD[p].umlaufzeit = 100;
        PD[0].umlaufzeit = 60;
        PD[2].umlaufzeit = 70;
        stored.clear();
    }
    // Hides the base class's open() to save the record first. Whatever a test wants the dialog to
    // load must be in stored before this call; later changes to stored do not reach the database
    // by themselves.
    void open()
    {
        host.db.SaveData(&stored);
        FormTest::open();
    }
    // Loads a new record on each call, so a check sees what is in the database at that moment and
    // not the dialog's working copy.
    PwDErweitertData inDatabase() const
    {
        PwDErweitertData d;
        host.db.LoadData(&d);
        return d;
    }
    QComboBox* combo(const QString& name) { return child<QComboBox>(name); }
    // Chooses the basic position as the user does.
    void grundstellung(const QString& item)
    {
        QComboBox* box = combo(QStringLiteral("CBGrundstellung"));
        const int i = box->findText(item);
        // In a helper this assertion leaves only the helper. The test goes on with the old basic
        // position, though it is marked as failed.
        ASSERT_GE(i, 0) << item.toStdString();
        box->setCurrentIndex(i);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(),
        // so the signal is sent by hand after the index is set.
        Q_EMIT box->activated(i);
    }

    // The record open() saves; SetUp() clears it, and loops over several cases have to clear it
    // themselves.
    PwDErweitertData stored;
};

// The texts of stored indexes and back, without the window; codes beyond the named ones
// are programs, negative ones too.
TEST(PwDErweitertIndex, TextsOfIndexesAndIndexesOfTexts)
{
    // The two columns differ because channel targets name the codes 0 to 5 and basic positions
    // only 0 to 2. Any other code is read as program number plus 100: 105 gives "Programm 5", 3 as
    // a basic position gives 3 - 100 = -97, and -1 gives -101.
    struct Fall {
        int index;
        const char* kanal;
        const char* grund;
    } faelle[] = {
        {0, "Keine Aktion", "Standardfunktion aktiv"},
        {1, "Allrot", "Dunkel"},
        {2, "Uhrbetrieb", "Blinken"},
        {3, "DCF-Uhr", "Programm -97"},
        {4, "Programme Extern", "Programm -96"},
        {5, "Notprogramm", "Programm -95"},
        {6, "Programm -94", "Programm -94"},
        {105, "Programm 5", "Programm 5"},
        {112, "Programm 12", "Programm 12"},
        {-1, "Programm -101", "Programm -101"},
    };
    QComboBox box;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.index);
        EXPECT_EQ(TFormPwDErweitert::GetNormierterIndexKanalWechsel(f.index), QString::fromUtf8(f.kanal));
        EXPECT_EQ(TFormPwDErweitert::GetNormierterIndexGrundstellung(f.index), QString::fromUtf8(f.grund));
        // The box overloads work from the current text. The first item added to an empty QComboBox
        // becomes the current one, so clearing and adding is enough to select it.
        box.clear();
        box.addItem(QString::fromUtf8(f.kanal));
        EXPECT_EQ(TFormPwDErweitert::GetNormierterIndexKanalWechsel(&box), f.index);
        box.clear();
        box.addItem(QString::fromUtf8(f.grund));
        EXPECT_EQ(TFormPwDErweitert::GetNormierterIndexGrundstellung(&box), f.index);
    }

    // Texts that do not come from a stored code. What is neither a named entry nor two parts with
    // a number gives 0, which is also the code of the neutral entry.
    struct Text {
        const char* text;
        int kanal;
        int grund;
    } texte[] = {
        {"Dunkel", 0, 1},           // a basic position is no channel target
        {"Allrot", 1, 0},
        {"Programm x", 0, 0},       // two parts, the second no number
        {"Programm  5", 0, 0},      // split at single blanks: three parts
        {"Standardfunktion aktiv", 0, 0},
        {"Kanal 3", 103, 103},      // any two-part text with a number
        {"", 0, 0},
    };
    for (const Text& t : texte) {
        SCOPED_TRACE(t.text);
        box.clear();
        box.addItem(QString::fromUtf8(t.text));
        EXPECT_EQ(TFormPwDErweitert::GetNormierterIndexKanalWechsel(&box), t.kanal);
        EXPECT_EQ(TFormPwDErweitert::GetNormierterIndexGrundstellung(&box), t.grund);
    }

    box.clear();
    box.addItems({QStringLiteral("Keine Aktion"), QStringLiteral("Programm 2"), QStringLiteral("Allrot")});
    // The code is looked up by its text and not used as a position: 1 is "Allrot" and stands at
    // item 2 here, while 102 is "Programm 2" at item 1.
    TFormPwDErweitert::SetNormierterIndexKanalWechsel(&box, 1);
    EXPECT_EQ(box.currentIndex(), 2);
    TFormPwDErweitert::SetNormierterIndexKanalWechsel(&box, 102);
    EXPECT_EQ(box.currentIndex(), 1);
    TFormPwDErweitert::SetNormierterIndexKanalWechsel(&box, 103);
    EXPECT_EQ(box.currentIndex(), 0) << "a target not offered selects item 0";
}

// Which programs the basic position and the targets offer, by the released programs and the
// chosen basic position.
TEST_F(PwDErweitertTest, ListsFollowTheReleasedProgramsAndTheBasicPosition)
{
    const QString standard = QStringLiteral("Standardfunktion aktiv");
    const QStringList ende{QStringLiteral("Allrot"), QStringLiteral("Uhrbetrieb"), QStringLiteral("DCF-Uhr"),
                           QStringLiteral("Programme Extern"), QStringLiteral("Notprogramm")};
    struct Fall {
        const char* name;
        std::vector<int> freigegeben;
        const char* grundstellung;
        QStringList grundListe;
        // The programs expected as channel targets. The program chosen as basic position is
        // missing from them, so "Programm 4" drops out in the first case and comes back in the
        // dark one.
        QStringList zielProgramme;
    } faelle[] = {
        {"programs 1, 2, 4 with program 4",
         {0, 1, 3},
         "Programm 4",
         {standard, "Programm 1", "Programm 2", "Programm 4", "Dunkel", "Blinken"},
         {"Programm 1", "Programm 2"}},
        {"programs 1, 2, 4 dark",
         {0, 1, 3},
         "Dunkel",
         {standard, "Programm 1", "Programm 2", "Programm 4", "Dunkel", "Blinken"},
         {"Programm 1", "Programm 2", "Programm 4"}},
        {"program 12 alone, standard function",
         {11},
         "Standardfunktion aktiv",
         {standard, "Programm 12", "Dunkel", "Blinken"},
         {"Programm 12"}},
        {"no program released", {}, "Blinken", {standard, "Dunkel", "Blinken"}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The flags set by the fixture or by the case before are wiped, and the new ones are in
        // place before the dialog opens, because the first check reads the list as opened.
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        for (int p : f.freigegeben)
            AD.ProgDa[p] = 1;
        open();
        EXPECT_EQ(items(combo(QStringLiteral("CBGrundstellung"))), f.grundListe);
        grundstellung(QString::fromUtf8(f.grundstellung));
        // The fixed targets frame the programs: "Keine Aktion" comes first and the five named ones
        // last, even when no program is released.
        const QStringList ziele = QStringList{QStringLiteral("Keine Aktion")} + f.zielProgramme + ende;
        for (int c = 1; c <= 8; ++c)
            EXPECT_EQ(items(combo(QStringLiteral("CBKanalWechseln%1").arg(c))), ziele) << c;
        click("ButtonAbbruch");
        // Destroys the dialog, so the next case starts with a new one and no lists left from this
        // one.
        form.reset();
    }
}

// What each basic position enables, the neutral values shown for the rest, and that OK
// keeps the stored values of disabled controls.
TEST_F(PwDErweitertTest, BasicPositionEnablesShowsNeutralValuesAndKeepsTheHiddenOnes)
{
    struct Fall {
        const char* name;
        int index;
        // Expected state of everything but the channel release seconds, which need a program as
        // basic position. The release seconds of the programs go with alles, so they are enabled
        // in the dark and flashing positions too.
        bool alles;
        bool freigabe;
        const char* freigabeText;
    } faelle[] = {
        {"standard function", 0, false, false, "0"},
        {"dark", 1, true, false, "0"},
        {"flashing", 2, true, false, "0"},
        {"program 3, release clamped to its cycle of 70", 103, true, true, "70"},
        {"program 2", 102, true, true, "90"},
        {"program 4 not released: shown as the standard function", 104, false, false, "0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // OK has written the previous case to the database, and this record replaces it in open(),
        // so each case starts from cleared values.
        stored.clear();
        stored.GrundstellungCBIndex = f.index;
        stored.GrundstellungMinZeit = 12;
        // Program 1 is released and is not the basic position of any case, so this target is on
        // offer in all of them and must survive OK.
        stored.KanalWechselnNach[0] = 101;
        stored.VorrangKanal[0] = true;
        stored.VorrangWeiterMit = 4;
        stored.Zwangsausloesung = true;
        // Chosen above the cycle of program 3 and below that of program 2: 90 becomes 70 under the
        // first and stays 90 under the second, whose cycle is 100.
        stored.FreigabeKanalInSekunde[0] = 90;
        stored.KanalAbmeldenInSekunde[0] = 7;
        stored.AbmeldungProgrammInSekunde[5] = 33;
        stored.DeaktivierenMeldevorspeicherung = true;
        stored.FunktionAktivieren[0][0] = true;
        open();
        EXPECT_TRUE(enabled(QStringLiteral("CBGrundstellung")));
        for (const char* name : {"GridFktAktivieren", "GridFktDeaktivieren", "CBKanalWechseln1", "CBVorrang8",
                                 "MemoKanalAbmeldenInSekunde1", "UpDownKanalAbmeldenInSekunde1",
                                 "MemoFreigabeProgrammInSekunde6", "MemoAbmeldungProgrammInSekunde1",
                                 "MemoGrundstellungMinZeit", "LabelSpring", "CBVorrangWeiterMit", "LabelWeiterMit",
                                 "CBVorrangsperre", "CBOptionenZwangsausloesung", "CBDeaktivierenRuecksprung"})
            EXPECT_EQ(enabled(QLatin1String(name)), f.alles) << name;
        for (int c = 1; c <= 8; ++c) {
            EXPECT_EQ(enabled(QStringLiteral("MemoFreigabeKanalInSekunde%1").arg(c)), f.freigabe) << c;
            EXPECT_EQ(enabled(QStringLiteral("UpDownFreigabeKanalInSekunde%1").arg(c)), f.freigabe) << c;
        }
        EXPECT_EQ(text(QStringLiteral("MemoFreigabeKanalInSekunde1")), QLatin1String(f.freigabeText));
        EXPECT_EQ(text(QStringLiteral("MemoGrundstellungMinZeit")), f.alles ? QStringLiteral("12") : QStringLiteral("0"));
        EXPECT_EQ(text(QStringLiteral("MemoKanalAbmeldenInSekunde1")), f.alles ? QStringLiteral("7") : QStringLiteral("0"));
        EXPECT_EQ(text(QStringLiteral("MemoAbmeldungProgrammInSekunde6")),
                  f.alles ? QStringLiteral("33") : QStringLiteral("0"));
        EXPECT_EQ(combo(QStringLiteral("CBKanalWechseln1"))->currentText(),
                  f.alles ? QStringLiteral("Programm 1") : QStringLiteral("Keine Aktion"));
        EXPECT_EQ(combo(QStringLiteral("CBVorrangWeiterMit"))->currentIndex(), f.alles ? 4 : 0);
        EXPECT_EQ(child<QCheckBox>(QStringLiteral("CBVorrang1"))->isChecked(), f.alles);
        // Never set in this test: the priority lock is on in a cleared record, so the tick shows
        // as soon as the basic position enables the options.
        EXPECT_EQ(child<QCheckBox>(QStringLiteral("CBVorrangsperre"))->isChecked(), f.alles);
        EXPECT_EQ(child<QCheckBox>(QStringLiteral("CBDeaktivierenMeldevorspeicherung"))->isChecked(), f.alles);

        click("ButtonOk");
        EXPECT_FALSE(form->isVisible());
        const PwDErweitertData d = inDatabase();
        // Code 104 is stored, but program 4 is not released. The dialog falls back to the standard
        // function, and OK writes that 0 over the 104.
        EXPECT_EQ(d.GrundstellungCBIndex, f.index == 104 ? 0 : f.index) << "a program no longer released is 0";
        PwDErweitertData e = d;
        EXPECT_EQ(e.KanalWechselnNach[0], 101);
        EXPECT_EQ(e.VorrangWeiterMit, 4);
        // Where channel release is disabled the control shows 0, yet the database must still hold
        // 90. Under program 3 the clamped 70 is stored, so opening the dialog and pressing OK does
        // change the value there.
        EXPECT_EQ(e.FreigabeKanalInSekunde[0], f.freigabe ? std::stoi(f.freigabeText) : 90);
        EXPECT_EQ(e.KanalAbmeldenInSekunde[0], 7);
        EXPECT_TRUE(e.Zwangsausloesung);
        EXPECT_TRUE(e.FunktionAktivieren[0][0]);
        form.reset();
    }
}

TEST_F(PwDErweitertTest, ChannelTargetFollowsTheBasicPosition)
{
    // Program 1 is the basic position here, so the limit for channel release starts at its cycle
    // of 60 and the stored 50 fits.
    stored.GrundstellungCBIndex = 101;
    stored.KanalWechselnNach[2] = 102;
    stored.FreigabeKanalInSekunde[2] = 50;
    open();
    QComboBox* ziel = combo(QStringLiteral("CBKanalWechseln3"));
    EXPECT_EQ(ziel->currentText(), QStringLiteral("Programm 2"));
    EXPECT_EQ(child<TUpDown>(QStringLiteral("UpDownFreigabeKanalInSekunde3"))->max(), 60);
    EXPECT_EQ(text(QStringLiteral("MemoFreigabeKanalInSekunde3")), QStringLiteral("50"));

    // Leaving a program for the dark position shows 0 for the release but must not write that 0
    // into the working copy, or the 50 could not return further down.
    grundstellung(QStringLiteral("Dunkel"));
    EXPECT_EQ(ziel->currentText(), QStringLiteral("Programm 2"));
    EXPECT_EQ(text(QStringLiteral("MemoFreigabeKanalInSekunde3")), QStringLiteral("0"));
    EXPECT_EQ(form->daten().FreigabeKanalInSekunde.at(2), 50) << "the hidden release stays";
    EXPECT_EQ(form->daten().GrundstellungCBIndex, 1);

    // Going back to a program shows the kept 50 again, now under the cycle of program 3, which is
    // 70.
    grundstellung(QStringLiteral("Programm 3"));
    EXPECT_EQ(text(QStringLiteral("MemoFreigabeKanalInSekunde3")), QStringLiteral("50"));
    EXPECT_EQ(child<TUpDown>(QStringLiteral("UpDownFreigabeKanalInSekunde3"))->max(), 70);

    // Program 2 is the target of channel 3 and now becomes the basic position. It drops off the
    // target list, so the channel falls back to "Keine Aktion", and unlike the hidden release
    // seconds the old target is lost: OK stores 0.
    grundstellung(QStringLiteral("Programm 2"));
    EXPECT_EQ(ziel->currentText(), QStringLiteral("Keine Aktion"));
    EXPECT_EQ(items(ziel).count(QStringLiteral("Programm 2")), 0);
    click("ButtonOk");
    PwDErweitertData d = inDatabase();
    EXPECT_EQ(d.GrundstellungCBIndex, 102);
    EXPECT_EQ(d.KanalWechselnNach[2], 0);
}

// An input never both activates and ends a channel; only presses inside the data cells
// toggle. The data test of the open dialog answers its working copy, ticks included.
TEST_F(PwDErweitertTest, GridsToggleInsideTheirLimitsAndExcludeEachOther)
{
    // The dialog exists but is not shown, so DatenVorhanden() answers from the database. Each save
    // below changes its answer without opening anything.
    form = std::make_unique<TFormPwDErweitert>();
    host.db.SaveData(&stored);
    EXPECT_FALSE(form->DatenVorhanden()) << "cleared record, dialog not shown";
    // The priority lock is on in a cleared record, so switching it off is the difference that
    // counts as data.
    stored.Vorrangsperre = false;
    host.db.SaveData(&stored);
    EXPECT_TRUE(form->DatenVorhanden()) << "only the priority lock differs";
    // Puts the record back to its cleared state, so the dialog opens on the standard function with
    // its grids disabled.
    stored.Vorrangsperre = true;
    open();
    EXPECT_FALSE(form->DatenVorhanden());
    EXPECT_FALSE(enabled(QStringLiteral("GridFktAktivieren")));
    // The grids accept no input under the standard function, so another basic position has to be
    // chosen before any cell is ticked.
    grundstellung(QStringLiteral("Dunkel"));
    EXPECT_TRUE(form->DatenVorhanden()) << "the basic position is in the working copy";

    auto* akt = child<TFlagGrid>(QStringLiteral("GridFktAktivieren"));
    auto* deakt = child<TFlagGrid>(QStringLiteral("GridFktDeaktivieren"));
    // Row 0 and column 0 are headers, so the data cells run from 1 to 24 inputs and from 1 to 8
    // channels. Cell (5, 3) is therefore input 5 of channel 3, kept as [2][4] in the record.
    EXPECT_EQ(akt->maxCol(), 24);
    EXPECT_EQ(akt->maxRow(), 8);
    akt->setFocus();
    ASSERT_TRUE(akt->setCurrentCell(5, 3));
    QTest::keyClick(akt, Qt::Key_Space);
    EXPECT_TRUE(form->daten().FunktionAktivieren.at(2)[4]);

    // The same cell as in the first grid. The double click has to be refused and must leave the
    // first tick alone, so both grids are checked afterwards.
    ASSERT_TRUE(deakt->setCurrentCell(5, 3));
    QTest::mouseDClick(deakt->viewport(), Qt::LeftButton, {}, deakt->cellRect(5, 3).center());
    EXPECT_TRUE(form->daten().FunktionDeaktivieren.empty()) << "ticked in the other grid";
    EXPECT_TRUE(form->daten().FunktionAktivieren.at(2)[4]);
    QTest::mouseDClick(deakt->viewport(), Qt::LeftButton, {}, deakt->cellRect(6, 0).center());
    EXPECT_TRUE(form->daten().FunktionDeaktivieren.empty()) << "a header cell toggles nothing";
    QTest::mouseDClick(deakt->viewport(), Qt::LeftButton, {}, deakt->cellRect(6, 3).center());
    EXPECT_TRUE(form->daten().FunktionDeaktivieren.at(2)[5]);
    QTest::mouseDClick(deakt->viewport(), Qt::LeftButton, {}, deakt->cellRect(6, 3).center());
    // Removing the last tick must leave the container empty and not just a row of cleared flags.
    EXPECT_TRUE(form->daten().FunktionDeaktivieren.empty()) << "a second double click takes it back";

    // The grids are disabled again, but the tick at (5, 3) stays in the working copy and still
    // counts as data.
    grundstellung(QStringLiteral("Standardfunktion aktiv"));
    EXPECT_EQ(form->daten().GrundstellungCBIndex, 0);
    EXPECT_TRUE(form->DatenVorhanden()) << "the tick alone counts before OK";
    click("ButtonAbbruch");
    // With the dialog closed the answer comes from the database again, which still holds the
    // cleared record.
    EXPECT_FALSE(form->DatenVorhanden()) << "cancel stored nothing";
}

// The release and program log-off seconds keep to their cycle as they are typed; every
// memo turns text that is no number into 0 when it is left.
TEST_F(PwDErweitertTest, EntriesAreClampedAndNonNumbersBecomeZero)
{
    // Channel release is limited by the cycle of the basic position, here 70 for program 3.
    // Release and log-off of a program are limited by that program's own cycle, so 61 becomes 60
    // for program 1 and 100 stays for program 2.
    stored.GrundstellungCBIndex = 103;
    open();
    struct Fall {
        const char* name;
        const char* memo;
        const char* eingabe;
        // Tells apart the two moments of correction. "1a" turns into 0 at once in a release field,
        // but stays in a channel log-off field until that field is left.
        const char* getippt;  // shown while typing
        const char* verlassen; // shown once left
    } faelle[] = {
        {"channel release above program 3's cycle", "MemoFreigabeKanalInSekunde1", "99", "70", "70"},
        {"program release above program 1's cycle", "MemoFreigabeProgrammInSekunde1", "61", "60", "60"},
        {"program log-off at its cycle", "MemoAbmeldungProgrammInSekunde2", "100", "100", "100"},
        {"release with a letter", "MemoFreigabeKanalInSekunde2", "1a", "0", "0"},
        {"channel log-off is not clamped", "MemoKanalAbmeldenInSekunde1", "999", "999", "999"},
        {"channel log-off with a letter", "MemoKanalAbmeldenInSekunde2", "1a", "1a", "0"},
        {"minimum time emptied", "MemoGrundstellungMinZeit", "", "", "0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QPlainTextEdit* m = memo(QLatin1String(f.memo));
        kvtest::typeOver(m, QLatin1String(f.eingabe));
        EXPECT_EQ(m->toPlainText(), QLatin1String(f.getippt));
        // Moving the focus is what makes the memo count as left; processing the events lets that
        // take effect before the text is read again.
        child<QWidget>(QStringLiteral("CBGrundstellung"))->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(m->toPlainText(), QLatin1String(f.verlassen));
    }
    // The corrected values are what OK stores, not the digits first typed.
    click("ButtonOk");
    PwDErweitertData d = inDatabase();
    EXPECT_EQ(d.FreigabeKanalInSekunde[0], 70);
    EXPECT_EQ(d.FreigabeProgrammInSekunde[0], 60);
    EXPECT_EQ(d.AbmeldungProgrammInSekunde[1], 100);
    EXPECT_EQ(d.KanalAbmeldenInSekunde[0], 999);
    EXPECT_EQ(d.KanalAbmeldenInSekunde[1], 0);
}

// "Ja" to the close question takes the OK path with the entry still being typed: an entry
// that is no number stores nothing and keeps the dialog open.
TEST_F(PwDErweitertTest, JaToTheCloseQuestionChecksTheEntryBeingTyped)
{
    stored.GrundstellungCBIndex = 101;
    stored.KanalAbmeldenInSekunde[0] = 5;
    open();
    QPlainTextEdit* m = memo(QStringLiteral("MemoKanalAbmeldenInSekunde1"));
    // A valid entry made before the faulty one. It shows that the refused OK stores nothing at
    // all: the database keeps 0 here until the second attempt brings the 9.
    kvtest::typeInto(memo(QStringLiteral("MemoGrundstellungMinZeit")), QStringLiteral("9"));
    // The text is typed without leaving the field, because losing the focus would turn "4x" into 0
    // and nothing would be left to refuse.
    m->setFocus();
    m->selectAll();
    QTest::keyClicks(m, QStringLiteral("4x"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, Ja);
        boxes.expectContaining(QStringLiteral("Eingabe muß 0 bis 999 sein"), Ok);
        form->close();
        // Nothing pending means that both boxes came up, the close question and then the complaint
        // about the entry.
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(inDatabase().KanalAbmeldenInSekunde[0], 5) << "nothing stored";
    EXPECT_EQ(inDatabase().GrundstellungMinZeit, 0);

    // Only the faulty field is corrected. The second close needs one box, and both entries reach
    // the database together.
    kvtest::typeInto(m, QStringLiteral("4"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, Ja);
        form->close();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(inDatabase().KanalAbmeldenInSekunde[0], 4);
    EXPECT_EQ(inDatabase().GrundstellungMinZeit, 9);
}

// "Löschen" clears the working copy only; the database follows at OK.
TEST_F(PwDErweitertTest, ClearEmptiesTheWorkingCopyUntilOk)
{
    stored.GrundstellungCBIndex = 102;
    stored.FunktionAktivieren[1][1] = true;
    // The priority lock is on in a cleared record, so switching it off makes a third difference
    // that clearing has to undo.
    stored.Vorrangsperre = false;
    open();
    {
        ScriptedMessageBoxes boxes;
        // "Nein" must leave the working copy as it was, which the basic position of 102 shows.
        boxes.expect(14402, Nein);
        click("ButtonClear");
    }
    EXPECT_EQ(form->daten().GrundstellungCBIndex, 102);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, Ja);
        click("ButtonClear");
        EXPECT_EQ(boxes.pending(), 0);
    }
    // changed() is false for a record equal to the cleared one. Controls and enabled state have to
    // follow as well, since the basic position is the standard function again.
    EXPECT_FALSE(form->daten().changed());
    EXPECT_EQ(combo(QStringLiteral("CBGrundstellung"))->currentIndex(), 0);
    EXPECT_FALSE(enabled(QStringLiteral("GridFktAktivieren")));
    EXPECT_TRUE(inDatabase().changed()) << "the database waits for OK";
    click("ButtonOk");
    EXPECT_FALSE(inDatabase().changed());
}

TEST_F(PwDErweitertTest, Screenshot)
{
    // The values fit the fixture: programs 1 and 3 are released, and the release seconds of 15 and
    // 10 lie below the cycle of 60, so the picture shows them unclamped.
    stored.GrundstellungCBIndex = 101;
    stored.GrundstellungMinZeit = 20;
    stored.FunktionAktivieren[0][0] = true;
    stored.FunktionAktivieren[1][3] = true;
    stored.FunktionDeaktivieren[0][5] = true;
    stored.KanalWechselnNach[0] = 103;
    stored.KanalWechselnNach[1] = 1;
    stored.VorrangKanal[1] = true;
    stored.FreigabeKanalInSekunde[0] = 15;
    stored.KanalAbmeldenInSekunde[0] = 120;
    stored.FreigabeProgrammInSekunde[0] = 10;
    open();
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormPwDErweitert"));
    click("ButtonAbbruch");
}

} // namespace
