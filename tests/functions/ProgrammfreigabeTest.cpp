/*
 * Tests the dialog that releases signal programs, names them and picks the emergency-off, start
 * and manual program. Showing the dialog fills its controls from the global data set, the tests
 * then work the controls, and OK writes everything back and tells the main window. Deleting the
 * data of an unticked program is the exception: it takes effect at once and can be taken back when
 * the dialog is left without OK. Message boxes are scripted in the order they must appear. The
 * printouts are checked too, from a recording printer and from a PDF.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "functions/FormProbe.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "checks/ProgramDataChecks.h"
#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "functions/ErwProgFrei.h"
#include "functions/Programmfreigabe.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/ProgramChangeRecords.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"
#include "text/TextFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

// Stands in for the main window and counts the SetData calls, by which the tests see whether OK
// has passed the data on.
class FreigabeMainWindow : public kvtest::EditorMainWindow {
public:
    void SetData() override { ++setData; }
    int setData = 0;
};

class ProgrammfreigabeTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Comes after the base set-up so that the counting window is the one in place when the
        // dialog calls for its services.
        setMainWindowServices(&freigabeMain);
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = KSLVersionTest; // twelve programs, every printout column
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        // The indexes 0, 2 and 4 release programs 1, 3 and 5. The gaps make a mix-up of list
        // position and program number visible, since program 3 is the second list entry.
        for (int p : {0, 2, 4})
            AD.ProgDa[p] = 1;
        // The three choices are stored 1-based, so 1 is program 1.
        AD.NotProg = 1;
        AD.StartProg = 1;
        AD.HandProg = 1;
    }
    void TearDown() override
    {
        // The opener refers to the form that erweitert owns, so it is removed before that form is
        // destroyed. This runs after each test, also where no opener was added.
        EditorOpeners::remove(EditorOpeners::FErwProgFrei);
        // The dialogs go before the base class takes down the set-up they work on.
        form.reset();
        erweitert.reset();
        EditorTest::TearDown();
    }
    void open()
    {
        // Makes a new dialog on each call, so no state of an earlier case is carried over. Tests
        // that want to show the same dialog again call showActive directly.
        form = std::make_unique<TFormProgrammfreigabe>();
        ScriptedMessageBoxes boxes; // filling the boxes asks nothing
        kvtest::showActive(*form);
    }
    // The dialog has been shown long enough for the deletion question.
    void eingeschwungen()
    {
        // Calls the timer handler eleven times by hand instead of waiting. A test that expects the
        // deletion question on unticking has to do this after open().
        for (int i = 0; i < 11; ++i)
            form->TimerFormTimer();
    }
    QCheckBox* box(int p) { return kvtest::named<QCheckBox>(*form, QStringLiteral("CheckBoxPr") + QString::number(p + 1)); }
    QComboBox* liste(const char* name) { return kvtest::named<QComboBox>(*form, QLatin1String(name)); }
    QPlainTextEdit* name(int p)
    {
        // The first name field carries no number; the others count from 2, so index 1 is
        // "MemoProgBez2".
        return kvtest::named<QPlainTextEdit>(*form, p == 0 ? QStringLiteral("MemoProgBez")
                                                            : QStringLiteral("MemoProgBez") + QString::number(p + 1));
    }
    void click(const char* name) { kvtest::named<QPushButton>(*form, QLatin1String(name))->click(); }
    static QStringList items(const QComboBox* b)
    {
        QStringList l;
        for (int i = 0; i < b->count(); ++i)
            l << b->itemText(i);
        return l;
    }
    // Builds the deletion question for program n, counted from 1, so box(4) belongs to
    // frage5919(5).
    static QString frage5919(int n)
    {
        return QStringLiteral("Sollen die Daten des\r\nProgramms ") + QString::number(n) + QStringLiteral(" gelöscht werden ?");
    }

    FreigabeMainWindow freigabeMain;
    std::unique_ptr<TFormProgrammfreigabe> form;
    std::unique_ptr<TFormErwProgFrei> erweitert;
    // A member and not a local of the test, so that it is still there when TearDown removes the
    // opener.
    TFormErwProgFrei* erweiterterZeiger = nullptr;
};

// Showing fills boxes, lists and names from the data set without any question, also for
// programs that hold data and are not released; the 48 family shows start and manual
// program, other types do not.
TEST_F(ProgrammfreigabeTest, ShowingFillsEverythingAndAsksNothing)
{
    PutString32(QStringLiteral("Nacht"), PROGBEZ[1]); // data, not released
    PutString32(QStringLiteral("Früh"), PROGBEZ[2]);
    // Gives program 4 data although it is not released, a second program besides the named program
    // 2 that could wrongly raise a question.
    PWD.PFREIZ[3] = 4;
    // The three values cover the kinds of choice: 99 is flashing, 13 is the entry after the
    // programs, and 5 is an ordinary program.
    AD.NotProg = 99;
    AD.StartProg = 13;
    AD.HandProg = 5;
    open();
    for (int p = 0; p < 12; ++p)
        EXPECT_EQ(box(p)->isChecked(), p == 0 || p == 2 || p == 4) << p;
    // Only released programs are offered, in ascending order, followed by the fixed entries of the
    // list. An index in the list is therefore not a program number.
    const QStringList programme{QStringLiteral("Programm 1"), QStringLiteral("Programm 3"), QStringLiteral("Programm 5")};
    const QStringList notListe = programme + QStringList{QStringLiteral("Dunkel"), QStringLiteral("Blinken")};
    EXPECT_EQ(items(liste("ComboBoxNotPr")), notListe);
    EXPECT_EQ(items(liste("ComboBoxStartPr")), programme + QStringList(QStringLiteral("Aktuell")));
    EXPECT_EQ(items(liste("ComboBoxHandPr")), programme + QStringList(QStringLiteral("Keines")));
    EXPECT_EQ(liste("ComboBoxNotPr")->currentText(), QStringLiteral("Blinken"));
    EXPECT_EQ(liste("ComboBoxStartPr")->currentText(), QStringLiteral("Aktuell"));
    EXPECT_EQ(liste("ComboBoxHandPr")->currentText(), QStringLiteral("Programm 5"));
    EXPECT_EQ(name(1)->toPlainText(), QStringLiteral("Nacht"));
    EXPECT_EQ(name(2)->toPlainText(), QStringLiteral("Früh"));
    EXPECT_TRUE(liste("ComboBoxStartPr")->isVisibleTo(form.get()));
    // Showing registers the dialog as open and "Abbrechen" takes that back.
    EXPECT_TRUE(EditorOpeners::isOpen(EditorOpeners::FProgrammfreigabe));
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormProgrammfreigabe"));
    click("ButtonAbbruch");
    EXPECT_FALSE(EditorOpeners::isOpen(EditorOpeners::FProgrammfreigabe));

    // Below the test firmware six programs; another type has no start and manual program.
    AGD.KSLVersion = 7;
    // The same dialog is shown again with another controller, so the limits have to be worked out
    // on each showing and not just when the dialog is made.
    AGD.ATyp = ATypKSL3900;
    kvtest::showActive(*form);
    for (int p = 0; p < 12; ++p) {
        EXPECT_EQ(box(p)->isEnabled(), p < 6) << p;
        EXPECT_EQ(name(p)->isEnabled(), p < 6) << p;
    }
    EXPECT_FALSE(liste("ComboBoxStartPr")->isVisibleTo(form.get()));
    EXPECT_FALSE(liste("ComboBoxHandPr")->isVisibleTo(form.get()));
    click("ButtonAbbruch");
}

// The three lists follow the ticks: a program losing its tick gives way to the first ticked
// program, and with none ticked to dark, current and none; dark and flashing stay.
TEST_F(ProgrammfreigabeTest, ListsFallBackWhenTheirProgramLosesItsTick)
{
    // weg holds the 0-based programs to untick, one after the other. In "every tick goes" the
    // start program 1 first gives way to program 3, then to program 5, and only the last unticking
    // leaves "Aktuell".
    struct Fall {
        const char* name;
        int notProg, startProg, handProg;
        std::vector<int> weg;
        const char* notText;
        const char* startText;
        const char* handText;
    } faelle[] = {
        {"the chosen programs lose their tick", 3, 5, 3, {2, 4}, "Programm 1", "Programm 1", "Programm 1"},
        {"the first program goes", 1, 1, 1, {0}, "Programm 3", "Programm 3", "Programm 3"},
        {"every tick goes", 5, 1, 3, {0, 2, 4}, "Dunkel", "Aktuell", "Keines"},
        {"flashing stays", 99, 13, 13, {0, 2}, "Blinken", "Aktuell", "Keines"},
        {"dark stays", 98, 3, 1, {4}, "Dunkel", "Programm 3", "Programm 1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The choices have to be in the data set before the dialog is shown, since showing fills
        // the lists from there.
        AD.NotProg = f.notProg;
        AD.StartProg = f.startProg;
        AD.HandProg = f.handProg;
        open();
        eingeschwungen();
        {
            ScriptedMessageBoxes boxes; // programs without data are emptied silently
            for (int p : f.weg)
                box(p)->setChecked(false);
        }
        EXPECT_EQ(liste("ComboBoxNotPr")->currentText(), QLatin1String(f.notText));
        EXPECT_EQ(liste("ComboBoxStartPr")->currentText(), QLatin1String(f.startText));
        EXPECT_EQ(liste("ComboBoxHandPr")->currentText(), QLatin1String(f.handText));
        // Leaving without OK keeps programs 1, 3 and 5 released in the data set, which the next
        // case starts from.
        click("ButtonAbbruch");
        form.reset();
    }
}

// A list choice is taken over at OK as the stored value: program n + 1, dark 98, flashing
// 99, current and none 13.
TEST_F(ProgrammfreigabeTest, ListChoicesAreStoredPlusOne)
{
    open();
    auto waehle = [this](const char* name, const QString& text) {
        QComboBox* b = liste(name);
        const int i = b->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        b->setCurrentIndex(i);
        // QComboBox emits activated only when the user picks an entry, not on setCurrentIndex, so
        // the signal is sent by hand to reach the dialog's handler.
        Q_EMIT b->activated(i);
    };
    waehle("ComboBoxNotPr", QStringLiteral("Blinken"));
    waehle("ComboBoxStartPr", QStringLiteral("Aktuell"));
    waehle("ComboBoxHandPr", QStringLiteral("Programm 5"));
    // Inside the dialog the choices are 0-based: 98, 12 and 4 here become 99, 13 and 5 in the data
    // set after OK.
    EXPECT_EQ(form->np(), 98);
    EXPECT_EQ(form->startp(), 12);
    EXPECT_EQ(form->handp(), 4);
    kvtest::typeInto(name(4), QStringLiteral("Schule"));
    click("ButtonOk");
    EXPECT_EQ(AD.NotProg, 99);
    EXPECT_EQ(AD.StartProg, 13);
    EXPECT_EQ(AD.HandProg, 5);
    EXPECT_EQ(GetString32(PROGBEZ[4]), QStringLiteral("Schule"));
    // A stored name is 32 bytes long: the six letters of "Schule" and 26 blanks behind them.
    EXPECT_EQ(std::memcmp(PROGBEZ[4] + 6, "                          ", 26), 0) << "blank-padded";
    EXPECT_EQ(freigabeMain.setData, 1);
    EXPECT_FALSE(form->isVisible());
}

// Unticking a program with data asks before deleting it; one without data loses its name
// field silently. "Nein" keeps the data with the box unticked.
TEST_F(ProgrammfreigabeTest, UntickingAProgramWithDataAsksFirst)
{
    // Program 3 gets nothing but a name and program 5 nothing but other data, as either must be
    // enough to raise the question.
    PutString32(QStringLiteral("Nur Name"), PROGBEZ[2]);
    PWD.PFREIZ[4] = 7;
    PD[4].gsp[2] = 9;
    // Both flags start at 0, so that their return to 1 after the deletion can be seen.
    AD.ProgTast[2] = AD.ProgEing[2] = 0;
    open();
    eingeschwungen();
    // The typed name is only in the field and not in the data set, so program 1 still counts as
    // having no data. Unticking it empties the field without a question.
    kvtest::typeInto(name(0), QStringLiteral("getippt"));
    {
        ScriptedMessageBoxes boxes;
        box(0)->setChecked(false);
        EXPECT_TRUE(boxes.shown().empty());
    }
    EXPECT_EQ(name(0)->toPlainText(), QString());
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(frage5919(5), Nein);
        box(4)->setChecked(false);
        EXPECT_EQ(boxes.pending(), 0);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Bitte auswählen"));
        EXPECT_EQ(boxes.shown()[0].flags, MbYesNo | MbIconInformation | MbDefButton2) << "its safe answer is Nein";
    }
    // The answer decides about the data alone; the tick is gone either way.
    EXPECT_FALSE(box(4)->isChecked());
    EXPECT_EQ(PWD.PFREIZ[4], 7);
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(frage5919(3), Ja);
        box(2)->setChecked(false);
        EXPECT_EQ(boxes.pending(), 0);
    }
    // The confirmed deletion acts on the data set at once, before OK, and sets both selection
    // flags of the program back to 1.
    EXPECT_FALSE(CheckProgAlles(2));
    EXPECT_EQ(name(2)->toPlainText(), QString());
    EXPECT_EQ(AD.ProgTast[2], 1);
    EXPECT_EQ(AD.ProgEing[2], 1);
    {
        ScriptedMessageBoxes boxes; // the question is asked once per unticking
        box(0)->setChecked(true);
        // The second call changes nothing, as the box is already ticked, and ticking a program
        // raises no question.
        box(0)->setChecked(true);
    }
    // OK stores the unticked program 5 as not released with its data.
    {
        ScriptedMessageBoxes boxes;
        click("ButtonOk");
    }
    // A program can be stored as not released and still hold its data: after "Nein" only the
    // release flag goes to 0.
    EXPECT_EQ(AD.ProgDa[4], 0);
    EXPECT_EQ(PWD.PFREIZ[4], 7);
    EXPECT_EQ(PD[4].gsp[2], 9);
}

// Closing without OK after a confirmed deletion offers to take it back: exactly the deleted
// program's data come back; what other editors changed meanwhile stays.
TEST_F(ProgrammfreigabeTest, CancelAfterADeletionTakesBackOnlyTheDeletion)
{
    struct Fall {
        const char* name;
        int antwort;
        bool zurueck;
    } faelle[] = {{"Ja restores", Ja, true}, {"Nein keeps the deletion", Nein, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The data are set afresh for each case, because a case can end with them deleted. They
        // are spread over name, change times, change points and selection flag, so that each part
        // has to come back.
        AD.ProgDa[2] = 1;
        AD.ProgTast[2] = 0;
        PutString32(QStringLiteral("Abend"), PROGBEZ[2]);
        PWD.PAN[3][2] = 1;
        PD[2].gsp[0] = 12;
        // A value of a program that is not deleted. It goes from 60 to 90 while the dialog is
        // open, so restoring the whole data set instead of the one program would bring back the
        // 60.
        PD[0].umlaufzeit = 60;
        open();
        eingeschwungen();
        {
            ScriptedMessageBoxes boxes;
            boxes.expectText(frage5919(3), Ja);
            box(2)->setChecked(false);
        }
        // The deletion must already be in the data set here; otherwise there would be nothing to
        // take back.
        ASSERT_FALSE(CheckProgAlles(2));
        // Another editor confirms a change while the dialog is open.
        PD[0].umlaufzeit = 90;
        {
            ScriptedMessageBoxes boxes;
            // The question comes only because a deletion was confirmed before; it is answered with
            // yes or no according to the case.
            boxes.expect(5901, f.antwort);
            click("ButtonAbbruch");
            EXPECT_EQ(boxes.pending(), 0);
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Bestätigung"));
            EXPECT_EQ(boxes.shown()[0].flags, MbYesNo | MbIconQuestion);
        }
        EXPECT_FALSE(form->isVisible());
        // After "Ja" program 3 holds data again; after "Nein" it stays empty and its selection
        // flag keeps the 1 that the deletion gave it.
        EXPECT_EQ(CheckProgAlles(2), f.zurueck);
        EXPECT_EQ(GetString32(PROGBEZ[2]), f.zurueck ? QStringLiteral("Abend") : QString());
        EXPECT_EQ(PWD.PAN[3][2], f.zurueck ? 1 : 0);
        EXPECT_EQ(PD[2].gsp[0], f.zurueck ? 12 : 0);
        EXPECT_EQ(AD.ProgTast[2], f.zurueck ? 0 : 1);
        EXPECT_EQ(AD.ProgDa[2], 1) << "the release was never written";
        EXPECT_EQ(PD[0].umlaufzeit, 90) << "the other editor's change stays";
        form.reset();
    }
}

// After OK the deletions are confirmed: hiding asks nothing.
TEST_F(ProgrammfreigabeTest, OkConfirmsTheDeletions)
{
    PWD.PZIEL[2] = 1;
    open();
    eingeschwungen();
    {
        // One script covers the unticking and OK. The deletion question is its only entry, so the
        // question about taking deletions back has no place here.
        ScriptedMessageBoxes boxes;
        boxes.expectText(frage5919(3), Ja);
        box(2)->setChecked(false);
        click("ButtonOk");
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(PWD.PZIEL[2], 0);
    EXPECT_EQ(AD.ProgDa[2], 0);
}

// OK refuses without a released program below the limit; with exactly one released program
// it offers to clear that program's change points.
TEST_F(ProgrammfreigabeTest, OkChecksTheReleaseAndTheChangePoints)
{
    AGD.KSLVersion = 7; // six programs
    // Program 8 is released in the data set but lies beyond the six programs of this firmware, so
    // unticking 1, 3 and 5 leaves none that counts.
    AD.ProgDa[7] = 1;   // beyond the limit: does not count
    open();
    eingeschwungen();
    {
        ScriptedMessageBoxes boxes;
        for (int p : {0, 2, 4})
            box(p)->setChecked(false);
        // Queued only after the unticking, which must pass without a box because none of the three
        // programs holds data.
        boxes.expect(5921, Ok);
        click("ButtonOk");
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Fehler"));
        EXPECT_EQ(boxes.shown()[0].flags, MbOk | MbIconError);
    }
    // The refusal keeps the dialog open, the release flags unwritten and the main window
    // uninformed.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(AD.ProgDa[0], 1) << "nothing written";
    EXPECT_EQ(freigabeMain.setData, 0);
    click("ButtonAbbruch");

    // gsp is the change point before OK and danach the one after it. An answer of 0 marks the case
    // without a question, which works as neither Ja nor Nein is 0.
    struct Fall {
        const char* name;
        int gsp;
        int antwort; // 0: no question
        int danach;
    } faelle[] = {{"Ja clears", 14, Ja, 0}, {"Nein keeps", 14, Nein, 14}, {"no points, no question", 0, 0, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Leaves program 2 as the only released one. Showing the dialog again below reads this
        // state, as it was closed by "Abbrechen" or by the OK of the case before.
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        AD.ProgDa[1] = 1;
        PD[1].gsp[5] = f.gsp;
        kvtest::showActive(*form);
        ScriptedMessageBoxes boxes;
        // The question is expected only when the single released program has a change point; with
        // gsp at 0 the script stays empty.
        if (f.antwort)
            boxes.expectText(QStringLiteral("Es ist nur Programm 2 freigegeben.\r\nSollen die GSPs des Programms 2 gelöscht werden ?"),
                             f.antwort);
        click("ButtonOk");
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(PD[1].gsp[5], f.danach);
        EXPECT_FALSE(form->isVisible());
    }
}

// With no released program selectable manually or by clock and external input OK stores,
// tells what is missing and opens the extended release for the correction.
TEST_F(ProgrammfreigabeTest, OkOpensTheExtendedReleaseWhenNoProgramIsSelectable)
{
    const QString tast = QStringLiteral("\r\nMindestens 1 Programm muss über die Tastatur wählbar sein !");
    const QString ein = QStringLiteral("\r\nMindestens 1 Programm muss in den Betriebsarten DCF/Uhr und Extern wählbar sein !");
    struct Fall {
        const char* name;
        bool tastatur, extern_;
        QString meldung;
    } faelle[] = {{"keyboard missing", false, true, tast},
                  {"clock and external missing", true, false, ein},
                  {"both missing", false, false, tast + ein},
                  {"both there", true, true, QString()}};
    // The extended release dialog is made here and registered with the openers, so that OK finds a
    // form to show. Its visibility tells whether it was called.
    erweitert = std::make_unique<TFormErwProgFrei>();
    erweiterterZeiger = erweitert.get();
    EditorOpeners::addForm(EditorOpeners::FErwProgFrei, erweiterterZeiger);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (int p = 0; p < 12; ++p) {
            // A program that is not released does not count.
            AD.ProgTast[p] = p == 1 || (f.tastatur && p == 2);
            AD.ProgEing[p] = p == 1 || (f.extern_ && p == 4);
        }
        // Reset for each case, so that the 1 expected below stands for one call by this OK.
        freigabeMain.setData = 0;
        open();
        kvtest::typeInto(name(0), QStringLiteral("Haupt"));
        {
            ScriptedMessageBoxes boxes;
            if (!f.meldung.isEmpty())
                boxes.expectText(f.meldung, Ok);
            click("ButtonOk");
            EXPECT_EQ(boxes.pending(), 0);
            if (!boxes.shown().empty()) {
                EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Fehler"));
            }
        }
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(GetString32(PROGBEZ[0]), QStringLiteral("Haupt")) << "written before the message";
        EXPECT_EQ(freigabeMain.setData, 1);
        // The extended dialog must appear exactly when a message was due. It is hidden afterwards
        // so that the next case starts without it.
        EXPECT_EQ(erweitert->isVisible(), !f.meldung.isEmpty());
        erweitert->hide();
        form.reset();
    }
}

// The close box asks whether to take the data over: Ja runs OK, Nein writes nothing.
TEST_F(ProgrammfreigabeTest, CloseBoxAsksToTakeOver)
{
    // "Nein" has to run first: its check expects an empty stored name, and the "Ja" pass leaves
    // "Markt" in the data set.
    for (int antwort : {Nein, Ja}) {
        SCOPED_TRACE(antwort);
        open();
        kvtest::typeInto(name(2), QStringLiteral("Markt"));
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(14404, antwort);
            // Goes through the close event, as the window's close box does, and not through one of
            // the buttons.
            form->close();
            EXPECT_EQ(boxes.pending(), 0);
        }
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(GetString32(PROGBEZ[2]), antwort == Ja ? QStringLiteral("Markt") : QString());
        form.reset();
    }
}

// "Löschen" keeps program 1 alone, asks once per unticked program that holds data and sets
// all three lists to program 1.
TEST_F(ProgrammfreigabeTest, ClearKeepsProgramOneAndAsksPerProgramWithData)
{
    // The emergency-off and manual choices start away from program 1, so that their reset by
    // "Löschen" can be seen; the start program is already there.
    AD.NotProg = 3;
    AD.HandProg = 13;
    PWD.PFREIZ[2] = 4;
    PutString32(QStringLiteral("Fünf"), PROGBEZ[4]);
    open();
    eingeschwungen();
    {
        // The boxes have to come in this order: first the question about clearing, then the
        // programs with data from the lowest number up. Program 1 stays ticked and raises none.
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, Ja);
        boxes.expectText(frage5919(3), Ja);
        boxes.expectText(frage5919(5), Nein);
        click("ButtonClear");
        EXPECT_EQ(boxes.pending(), 0);
    }
    for (int p = 0; p < 12; ++p)
        EXPECT_EQ(box(p)->isChecked(), p == 0) << p;
    for (const char* l : {"ComboBoxNotPr", "ComboBoxStartPr", "ComboBoxHandPr"})
        EXPECT_EQ(liste(l)->currentText(), QStringLiteral("Programm 1")) << l;
    // The name fields are emptied for all twelve programs, including program 5, whose data were
    // kept by "Nein".
    for (int p = 0; p < 12; ++p)
        EXPECT_TRUE(name(p)->toPlainText().isEmpty()) << p;
    EXPECT_EQ(PWD.PFREIZ[2], 0);
    // The refusal keeps the stored name for now. OK later writes the empty field over it, so
    // "Nein" does not save a name in the end.
    EXPECT_EQ(GetString32(PROGBEZ[4]), QStringLiteral("Fünf"));
    ScriptedMessageBoxes boxes;
    click("ButtonOk");
    EXPECT_EQ(AD.NotProg, 1);
    EXPECT_EQ(AD.HandProg, 1);
    EXPECT_EQ(GetString32(PROGBEZ[4]), QString()) << "the emptied name field is taken over";
}

// The printout: twelve rows from the 6.7x firmware of the 48 family on, the selection
// columns from 6.6x, start and manual program in the 48 family only.
TEST_F(ProgrammfreigabeTest, PrintoutRowsColumnsAndProgramLines)
{
    // The flags tell which parts must be printed: twelve rows instead of six, the selection
    // columns, and the lines for start and manual program. The last case has version 99 and
    // expects none of them, so the version alone does not decide.
    struct Fall {
        const char* name;
        int typ;
        int version;
        bool zwoelf, spalten, start;
    } faelle[] = {{"48 family 7.x", ATypKSL48, 7, true, true, true},
                  {"48 family 6.6x", ATypKSL48, 6, false, true, true},
                  {"48 family 5.x", ATypKSL48, 5, false, false, true},
                  {"another type", ATypKSL3900, 99, false, false, false}};
    PutString32(QStringLiteral("Nacht"), PROGBEZ[2]);
    // Locks program 3 against selection by keyboard, which puts "gesperrt" into the printout where
    // the selection columns exist.
    AD.ProgTast[2] = 0;
    // 98 is dark, which is printed for each controller, while 13 as start program and 3 as manual
    // program appear only with the 48 family.
    AD.NotProg = 98;
    AD.StartProg = 13;
    AD.HandProg = 3;
    // The dialog is never shown: printing takes its values from the data set and the controller at
    // the time of the call, so one object serves all cases.
    TFormProgrammfreigabe druck;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        AGD.ATyp = f.typ;
        AGD.KSLVersion = uint8_t(f.version);
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
        druck.SetKopieen(false, 0);
        druck.Drucken(printer);
        ASSERT_EQ(printer.pages().size(), 1u);
        const QStringList t = printer.texts(0);
        EXPECT_TRUE(t.contains(QStringLiteral("Programmfreigabe")));
        EXPECT_TRUE(t.contains(QStringLiteral("Nacht")));
        // The number 12 can be found only if the twelfth row is printed; the number 6 must be
        // there in each case.
        EXPECT_EQ(t.contains(IntToS2(12)), f.zwoelf);
        EXPECT_TRUE(t.contains(IntToS2(6)));
        EXPECT_EQ(t.contains(QStringLiteral("Programmwahl")), f.spalten);
        EXPECT_EQ(t.contains(QStringLiteral("gesperrt")), f.spalten);
        EXPECT_TRUE(t.contains(QStringLiteral("Dunkel")));
        EXPECT_EQ(t.contains(QStringLiteral("Startprogramm")), f.start);
        EXPECT_EQ(t.contains(QStringLiteral("Aktuell")), f.start);
        EXPECT_EQ(t.contains(QStringLiteral("Prog.")), f.start) << "manual program 3";
    }
    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
    // Two copies give two pages, while the 0 used above and the 1 in the PDF test both give a
    // single page.
    druck.SetKopieen(true, 2);
    druck.Drucken(printer);
    EXPECT_EQ(printer.pages().size(), 2u);
}

// Prints through the real PDF path, where the test above only records the drawing calls, and reads
// the text back from the file.
TEST_F(ProgrammfreigabeTest, Pdf)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no pdf tools";
    PutString32(QStringLiteral("Morgenspitze"), PROGBEZ[0]);
    PutString32(QStringLiteral("Abendspitze"), PROGBEZ[2]);
    // Makes program 5 not selectable by clock and external input, so the printout has an entry
    // that differs from the other programs.
    AD.ProgEing[4] = 0;
    AD.NotProg = 3;
    AD.StartProg = 13;
    AD.HandProg = 13;
    AGD.KSLVersion = 7;
    TFormProgrammfreigabe druck;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Programmfreigabe.pdf"));
    {
        // The writer lives only in this block and is gone before the page count and the text are
        // read from the file.
        QPdfWriter writer(file);
        setUpPrintDevice(writer, false);
        TPaintPrinter printer(writer);
        ASSERT_TRUE(printer.beginDoc());
        druck.SetKopieen(false, 1);
        druck.Drucken(printer);
        ASSERT_TRUE(printer.endDoc());
    }
    EXPECT_EQ(kvtest::pdfPageCount(file), 1);
    const QString text = kvtest::pdfText(file, false);
    EXPECT_TRUE(text.contains(QStringLiteral("Abendspitze")));
    EXPECT_TRUE(text.contains(QStringLiteral("Handprogramm")));
    kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("ProgrammfreigabeDruck"));
}

} // namespace
