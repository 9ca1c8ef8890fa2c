/*
 * Drives the TFormPwD dialog as a user would and compares its widgets, the working copy behind
 * temp(), the stored record PWD and the extension record in the database. A test fills the globals
 * and records first and then opens the form, which takes its lists, limits and values from them.
 * Entries change the working copy; the stored data follow at OK. ScriptedMessageBoxes has to exist
 * before the action that raises a box. The print tests call Drucken on a form that is not shown
 * and read back recorded or PDF text.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "functions/FormProbe.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/FlagGrid.h"
#include "functions/PwD.h"
#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/ProgramChangeRecords.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"
#include "text/TextFields.h"
#include "widgets/UpDown.h"

#include <QComboBox>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

// Widget names and the values in PZIEL use program numbers from 1, while the arrays count from 0:
// program 3 is ComboBoxP3, PD[2] and PWD.PZIEL[2].
class PwDTest : public kvtest::FormTest<TFormPwD> {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // InitWar outlives the test, so its value is kept here and put back in TearDown.
        initWarVorher = InitWar;
        InitWar = true;
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = KSLVersionTest;
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        // Releases programs 1, 2, 3 and 5. Program 4 stays unreleased, which gives the tests a
        // target that locks a program.
        for (int p : {0, 1, 2, 4})
            AD.ProgDa[p] = 1;
        // The cycles run from 60 for program 1 to 71 for program 12, so a limit taken from the
        // wrong program shows up as a wrong number.
        for (int p = 0; p < 12; ++p)
            PD[p].umlaufzeit = 60 + p;
        // Zeroing has to come before the marker in Reserve, which later shows that OK keeps the
        // bytes the dialog does not edit.
        std::memset(&PWD, 0, sizeof PWD);
        PWD.Reserve[999] = 0x5A5A; // carried unchanged
    }
    void TearDown() override
    {
        // The form goes first, so its destruction still runs with InitWar true and before the base
        // fixture is torn down.
        form.reset();
        InitWar = initWarVorher;
        FormTest::TearDown();
    }
    // Joins stem and program number to the object name: memo("MemoSek", 2) looks up "MemoSek2".
    QPlainTextEdit* memo(const char* stamm, int p) { return child<QPlainTextEdit>(QLatin1String(stamm) + QString::number(p)); }
    QComboBox* ziel(int p) { return child<QComboBox>(QStringLiteral("ComboBoxP") + QString::number(p)); }
    static QStringList items(const QComboBox* b)
    {
        QStringList l;
        for (int i = 0; i < b->count(); ++i)
            l << b->itemText(i);
        return l;
    }
    // Expected content of a target list, "Keines" first and then the numbers in the given order.
    // Comparing it with items() therefore checks the order too.
    static QStringList programme(std::initializer_list<int> n)
    {
        QStringList l{QStringLiteral("Keines")};
        for (int i : n)
            l << QStringLiteral("Programm ") + QString::number(i);
        return l;
    }

    bool initWarVorher = false;
};

// The target lists offer the other released programs; a program that is its own target
// shows "Keines"; a program whose target is not released is locked, keeps its target in the
// list and has its fields disabled.
TEST_F(PwDTest, TargetListsAndLocking)
{
    // PZIEL holds the number of the target and 0 for none: index 0 with value 2 sends program 1 to
    // program 2.
    PWD.PZIEL[0] = 2;
    PWD.PZIEL[1] = 2; // itself
    PWD.PZIEL[2] = 4; // not released
    open();
    EXPECT_EQ(items(ziel(1)), programme({2, 3, 5}));
    EXPECT_EQ(ziel(1)->currentText(), QStringLiteral("Programm 2"));
    EXPECT_EQ(items(ziel(2)), programme({1, 3, 5}));
    EXPECT_EQ(ziel(2)->currentText(), QStringLiteral("Keines"));
    // The self target is dropped from the working copy at opening, not just left out of the list.
    EXPECT_EQ(form->temp().PZIEL[1], 0);
    // The released programs besides 3 are 1, 2 and 5. Program 4 joins because program 3 still
    // points at it; without it the list could not show the stored target.
    EXPECT_EQ(items(ziel(3)), programme({1, 2, 4, 5})) << "locked: the targets in use join";
    EXPECT_EQ(ziel(3)->currentText(), QStringLiteral("Programm 4"));
    EXPECT_EQ(items(ziel(4)), programme({1, 2, 3, 5})) << "not released, so locked too";
    for (const char* name : {"ComboBoxP3", "MemoP3", "UpDownP3", "MemoSek3", "MemoZeit3", "ComboBoxP4", "MemoP4"})
        EXPECT_FALSE(enabled(QLatin1String(name))) << name;
    for (const char* name : {"ComboBoxP1", "MemoP1", "UpDownP1", "MemoSek5", "MemoZeit5", "MemoAnforderungssperre"})
        EXPECT_TRUE(enabled(QLatin1String(name))) << name;
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormPwD"));
}

// The text of a target list gives the stored target program; "Keines" gives 0.
TEST_F(PwDTest, TargetTextGivesTheProgramNumber)
{
    // With all twelve released, a position in the list and a program number differ behind the gap
    // left by the program itself: "Programm 12" is at index 11 in program 1's list, "Programm 10"
    // at index 10 in program 12's.
    for (int p = 0; p < 12; ++p)
        AD.ProgDa[p] = 1;
    open();
    struct Fall {
        int programm;
        const char* text;
        int nummer;
    } faelle[] = {{1, "Programm 12", 12}, {2, "Programm 1", 1}, {5, "Keines", 0}, {12, "Programm 10", 10}};
    for (const Fall& f : faelle) {
        // findText gives -1 for a missing text, and the assertion stops the test before that would
        // be selected.
        const int i = ziel(f.programm)->findText(QLatin1String(f.text));
        ASSERT_GE(i, 0) << f.text;
        ziel(f.programm)->setCurrentIndex(i);
        EXPECT_EQ(form->GetPZiel(f.programm - 1), f.nummer) << f.text;
    }
    click("ButtonOk");
    for (const Fall& f : faelle)
        EXPECT_EQ(PWD.PZIEL[f.programm - 1], f.nummer) << f.programm;
    EXPECT_EQ(PWD.Reserve[999], 0x5A5A);
}

// Locked programs with a release second are offered to be set back when the dialog opens.
TEST_F(PwDTest, LockedReleaseSecondsCanBeSetBackOnShowing)
{
    for (int antwort : {Nein, Ja}) {
        SCOPED_TRACE(antwort);
        // Program 3 is locked through its target and program 4 by being unreleased, and both have
        // a release second, so the question covers both.
        PWD.PZIEL[2] = 4;
        PWD.PFREIZ[2] = 9;
        PWD.PFREIZ[3] = 5; // program 4 is not released
        // The question comes up while the form is being shown, so the answer has to be queued
        // between construction and showActive.
        form = std::make_unique<TFormPwD>();
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(6020, antwort);
            kvtest::showActive(*form);
            EXPECT_EQ(boxes.pending(), 0);
            ASSERT_FALSE(boxes.shown().empty());
            EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Bestätigung"));
            EXPECT_EQ(boxes.shown()[0].flags, MbYesNo | MbIconQuestion);
        }
        const bool ja = antwort == Ja;
        // With Ja the target goes along with the seconds: program 3 loses its target 4, is no
        // longer locked, and MemoP3 can be edited. With Nein the values 4, 9 and 5 and the lock
        // stay.
        EXPECT_EQ(form->temp().PZIEL[2], ja ? 0 : 4);
        EXPECT_EQ(form->temp().PFREIZ[2], ja ? 0 : 9);
        EXPECT_EQ(form->temp().PFREIZ[3], ja ? 0 : 5);
        EXPECT_EQ(ziel(3)->currentText(), ja ? QStringLiteral("Keines") : QStringLiteral("Programm 4"));
        EXPECT_EQ(enabled(QStringLiteral("MemoP3")), ja);
        EXPECT_EQ(PWD.PZIEL[2], 4) << "stored only at OK";
        click("ButtonAbbruch");
        form.reset();
    }
}

// A release or log-off second is checked against its program's cycle while typed, and
// aloud when left; a wrong entry locks the buttons and the other arrows.
TEST_F(PwDTest, SecondsAreCheckedAgainstTheCycle)
{
    // A cycle of 0 leaves program 5 no second but 0: its arrows stop at 0 and the entry 1 is
    // already too large.
    PD[4].umlaufzeit = 0;
    // stamm and programm together name the field. Program 2 has a cycle of 61, which appears in
    // the range text; program 3 has 62, so 63 is the first value beyond it.
    struct Fall {
        const char* name;
        const char* stamm;
        int programm;
        const char* eingabe;
        QString text;
        const char* caption;
    } faelle[] = {
        {"empty", "MemoP", 1, "", QStringLiteral("Eingabe fehlt."), "Fehler"},
        {"a letter", "MemoSek", 2, "1a", QStringLiteral("Eingabe muß 0 bis 61 sein"), "Ungültiger Wert"},
        {"beyond the cycle", "MemoP", 3, "63", QStringLiteral("Eingabe darf nicht größer als die Umlaufzeit sein"),
         "Ungültiger Wert"},
        {"no cycle", "MemoSek", 5, "1", QStringLiteral("Eingabe darf nicht größer als die Umlaufzeit sein"),
         "Ungültiger Wert"},
    };
    open();
    EXPECT_EQ(child<TUpDown>(QStringLiteral("UpDownP5"))->max(), 0);
    EXPECT_EQ(child<TUpDown>(QStringLiteral("UpDownSek2"))->max(), 61);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QPlainTextEdit* m = memo(f.stamm, f.programm);
        kvtest::typeOver(m, QLatin1String(f.eingabe));
        EXPECT_TRUE(form->EinErr());
        for (const char* b : {"ButtonOk", "ButtonAbbruch", "ButtonClear"})
            EXPECT_FALSE(enabled(QLatin1String(b))) << b;
        EXPECT_FALSE(enabled(QStringLiteral("UpDownZeit1")));
        // The arrows of the wrong field itself stay usable, which leaves a second way to correct
        // it. "MemoSek" becomes "UpDownSek" for the lookup.
        EXPECT_TRUE(enabled(QLatin1String(QByteArray(f.stamm).replace("Memo", "UpDown")) + QString::number(f.programm)));
        {
            ScriptedMessageBoxes boxes;
            boxes.expectText(f.text, Ok);
            // Moving the focus sets off the check on leaving; processEvents runs what that has
            // queued while the scripted answer still exists.
            child<QWidget>(QStringLiteral("MemoZeit1"))->setFocus();
            QCoreApplication::processEvents();
            EXPECT_EQ(boxes.pending(), 0);
            ASSERT_FALSE(boxes.shown().empty());
            EXPECT_EQ(boxes.shown()[0].caption, QString::fromUtf8(f.caption));
        }
        EXPECT_EQ(form->focusWidget(), m) << "the focus comes back";
        // Typing needs an active window, and the message box can have taken the activation.
        kvtest::showActive(*form);
        // 0 is valid in each case, even with program 5's cycle of 0, so the next case starts
        // without an error.
        kvtest::typeInto(m, QStringLiteral("0"));
        EXPECT_FALSE(form->EinErr());
        EXPECT_TRUE(enabled(QStringLiteral("ButtonOk")));
    }
}

// An entry in error stores nothing: neither the close box nor OK reached otherwise.
TEST_F(PwDTest, AnEntryInErrorStoresNothing)
{
    PWD.PFREIZ[0] = 20;
    open();
    kvtest::typeInto(memo("MemoP", 1), QStringLiteral("99"));
    ASSERT_TRUE(form->EinErr());
    {
        ScriptedMessageBoxes boxes; // no question while the entry is wrong
        form->close();
    }
    EXPECT_TRUE(form->isVisible());
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(6003, Ok);
        // The disabled button would not pass a click on. Calling the handler directly shows that
        // it checks for itself, answers with message 6003 and leaves the focus in the wrong field.
        form->ButtonOkClick();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(PWD.PFREIZ[0], 20);
    EXPECT_EQ(form->focusWidget(), memo("MemoP", 1));
}

// A demand blocks the log-off of the same input and program and the other way round; the
// controller type limits columns and rows; the caption names the selected input's group.
TEST_F(PwDTest, GridsBlockEachOtherAndStopAtTheLimits)
{
    AGD.ATyp = ATypKSL12Master; // eight groups
    AGD.KSLVersion = 7;         // six programs
    PutString10(QStringLiteral("Bus"), SigGrpStamm[2].Bezeichnung);
    open();
    auto* anf = child<TFlagGrid>(QStringLiteral("GridAnf"));
    auto* ab = child<TFlagGrid>(QStringLiteral("GridAb"));
    EXPECT_EQ(anf->maxCol(), 8);
    EXPECT_EQ(anf->maxRow(), 6);
    // setCurrentCell returns false for a refused move, so the limits are tested at the first
    // column and the first row beyond them.
    EXPECT_FALSE(anf->setCurrentCell(9, 1)) << "column 9 beyond the groups";
    EXPECT_FALSE(ab->setCurrentCell(1, 7)) << "row 7 beyond the programs";
    anf->setFocus();
    // Cells count from 1 here, the column being the input and the row the program, so cell (3, 2)
    // lands in PAN[2][1].
    ASSERT_TRUE(anf->setCurrentCell(3, 2));
    QTest::keyClick(anf, Qt::Key_Space);
    EXPECT_EQ(form->temp().PAN[2][1], 1);
    // The group number is padded to two places. The name follows in parentheses when the group has
    // one; group 4 further down has none.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Programmwechsel auf Anforderung : Gruppe  3 (Bus)"));
    ab->setFocus();
    ASSERT_TRUE(ab->setCurrentCell(3, 2));
    QTest::keyClick(ab, Qt::Key_Space);
    QTest::mouseDClick(ab->viewport(), Qt::LeftButton, {}, ab->cellRect(3, 2).center());
    EXPECT_EQ(form->temp().PAB[2][1], 0) << "blocked by the demand";
    // Input 4 has no demand for program 2, so the same double click is accepted: the block works
    // per cell, not per row.
    QTest::mouseDClick(ab->viewport(), Qt::LeftButton, {}, ab->cellRect(4, 2).center());
    EXPECT_EQ(form->temp().PAB[3][1], 1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Programmwechsel auf Anforderung : Gruppe  4"));
    EXPECT_EQ(PWD.PAB[3][1], 0) << "stored only at OK";
    click("ButtonOk");
    EXPECT_EQ(PWD.PAN[2][1], 1);
    EXPECT_EQ(PWD.PAB[3][1], 1);
}

// The log-off after a time and the demand lock are edited from the 7.2x firmware of the 48
// family on; below it they are disabled and OK stores the cleared extension record.
TEST_F(PwDTest, ExtensionFieldsFollowTheFirmware)
{
    struct Fall {
        const char* name;
        int version;
        bool erweitert;
    } faelle[] = {{"7.2x", 12, true}, {"7.1x", 11, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        AGD.KSLVersion = uint8_t(f.version);
        // Saved anew in each pass and before open, because the OK of the previous pass has stored
        // its own values.
        ProgrammwechselAufAnforderungData gespeichert;
        gespeichert.Anforderungssperre = 30;
        gespeichert.AbmeldungNachZeit[1] = 45;
        host.db.SaveData(&gespeichert);
        open();
        EXPECT_EQ(enabled(QStringLiteral("MemoAnforderungssperre")), f.erweitert);
        EXPECT_EQ(enabled(QStringLiteral("MemoZeit2")), f.erweitert);
        EXPECT_EQ(memo("MemoZeit", 2)->toPlainText(), f.erweitert ? QStringLiteral("45") : QStringLiteral("0"));
        // 120 is beyond program 5's cycle of 64 and still accepted: this field is a duration and
        // not bound to the cycle.
        if (f.erweitert)
            kvtest::typeInto(memo("MemoZeit", 5), QStringLiteral("120"));
        click("ButtonOk");
        // A freshly loaded record shows what reached the database. Below the firmware limit the
        // old 30 and 45 must come back as 0.
        ProgrammwechselAufAnforderungData danach;
        host.db.LoadData(&danach);
        EXPECT_EQ(danach.Anforderungssperre, f.erweitert ? 30 : 0);
        EXPECT_EQ(danach.AbmeldungNachZeit[1], f.erweitert ? 45 : 0);
        EXPECT_EQ(danach.AbmeldungNachZeit[4], f.erweitert ? 120 : 0);
        form.reset();
    }
}

// "Löschen" empties both working copies; OK stores them.
TEST_F(PwDTest, ClearEmptiesTheWorkingCopies)
{
    // Each array gets a value at some index, so one left out by the clearing would show in the
    // comparison at the end.
    PWD.PAN[0][0] = PWD.PAB[5][2] = 1;
    PWD.PZIEL[0] = 3;
    PWD.PZEIT[1] = 8;
    PWD.PGRP[2] = 4;
    PWD.PFREIZ[4] = 6;
    ProgrammwechselAufAnforderungData gespeichert;
    gespeichert.Anforderungssperre = 12;
    host.db.SaveData(&gespeichert);
    open();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, Ja);
        click("ButtonClear");
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(ziel(1)->currentText(), QStringLiteral("Keines"));
    EXPECT_EQ(memo("MemoP", 5)->toPlainText(), QStringLiteral("0"));
    EXPECT_EQ(child<QPlainTextEdit>(QStringLiteral("MemoAnforderungssperre"))->toPlainText(), QStringLiteral("0"));
    EXPECT_EQ(PWD.PZIEL[0], 3) << "stored only at OK";
    click("ButtonOk");
    // memcmp covers the whole record, so the expected one needs the marker too: clearing leaves
    // Reserve as it was.
    PW_TYP leer = {};
    leer.Reserve[999] = 0x5A5A;
    EXPECT_EQ(std::memcmp(&PWD, &leer, sizeof leer), 0);
    ProgrammwechselAufAnforderungData danach;
    host.db.LoadData(&danach);
    EXPECT_EQ(danach.Anforderungssperre, 0);
}

// The printout: 12 program rows from the 6.7x firmware of the 48 family on, else 6; the
// demand lock and the log-off after a time from 7.2x on; 24 input columns always.
TEST_F(PwDTest, PrintoutRowsAndExtensionValues)
{
    struct Fall {
        const char* name;
        int typ, version;
        bool zwoelf, erweitert;
    } faelle[] = {{"7.2x", ATypKSL48, 12, true, true},
                  {"6.7x", ATypKSL48, 7, true, false},
                  {"6.6x", ATypKSL48, 6, false, false},
                  {"eight-group type", ATypKSL12Master, 99, true, true}};
    // Input 24 lies beyond the eight groups of the last case, and program 6 is the last row of the
    // short table. Both marks must still be printed, hence two X in each case.
    PWD.PAN[23][0] = 1;
    PWD.PAB[0][5] = 1;
    PWD.PZIEL[0] = 3;
    PWD.PFREIZ[0] = 7;
    PWD.PZEIT[5] = 21;
    ProgrammwechselAufAnforderungData gespeichert;
    gespeichert.Anforderungssperre = 30;
    gespeichert.AbmeldungNachZeit[0] = 45;
    host.db.SaveData(&gespeichert);
    // One form serves all cases, so Drucken has to evaluate type and firmware anew at each call.
    TFormPwD druck;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        AGD.ATyp = f.typ;
        AGD.KSLVersion = uint8_t(f.version);
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
        druck.SetKopieen(0);
        druck.Drucken(printer);
        ASSERT_EQ(printer.pages().size(), 1u);
        const QStringList t = printer.texts(0);
        EXPECT_TRUE(t.contains(QStringLiteral("Programmwechsel auf Anforderung")));
        EXPECT_EQ(t.contains(QStringLiteral("P12")), f.zwoelf);
        EXPECT_TRUE(t.contains(QStringLiteral("P6")));
        // count compares whole strings, so a 24 inside a longer text would not be counted.
        EXPECT_EQ(t.count(QStringLiteral("24")), 2) << "both tables have 24 columns";
        EXPECT_EQ(t.count(QStringLiteral("X")), 2);
        EXPECT_TRUE(t.contains(QStringLiteral("Programm   3")));
        EXPECT_TRUE(t.contains(QStringLiteral("keines")));
        // Seconds are printed with three digits, 7 as 007 and 21 as 021.
        EXPECT_TRUE(t.contains(QStringLiteral("007")));
        EXPECT_TRUE(t.contains(QStringLiteral("021")));
        // Without the extension the line stays but shows 0 although 30 is stored, and the 45 is
        // not printed.
        EXPECT_TRUE(t.contains(f.erweitert ? QStringLiteral("Anforderungssperre 30 Sekunden")
                                           : QStringLiteral("Anforderungssperre 0 Sekunden")));
        EXPECT_EQ(t.contains(QStringLiteral("045")), f.erweitert);
    }
    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
    druck.SetKopieen(3);
    druck.Drucken(printer);
    EXPECT_EQ(printer.pages().size(), 3u);
}

// Prints through a real PDF writer and reads the file back as text. Firmware 12 gives twelve rows
// with the extension and 6 gives six rows without it, so zwoelf serves for both expectations.
TEST_F(PwDTest, PdfsWithSixAndTwelveRows)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no pdf tools";
    PWD.PAN[0][0] = PWD.PAN[4][1] = PWD.PAN[23][5] = 1;
    // PAB[10][11] belongs to program 12 and has a row in the long layout only.
    PWD.PAB[1][0] = PWD.PAB[10][11] = 1;
    PWD.PZIEL[0] = 2;
    PWD.PZIEL[1] = 1;
    PWD.PFREIZ[0] = 10;
    PWD.PZEIT[1] = 33;
    ProgrammwechselAufAnforderungData gespeichert;
    gespeichert.Anforderungssperre = 15;
    gespeichert.AbmeldungNachZeit[0] = 90;
    host.db.SaveData(&gespeichert);
    TFormPwD druck;
    for (const auto& [version, name, zwoelf] :
         {std::tuple{12, QStringLiteral("PwDDruck12"), true}, std::tuple{6, QStringLiteral("PwDDruck6"), false}}) {
        SCOPED_TRACE(name.toStdString());
        AGD.KSLVersion = uint8_t(version);
        QTemporaryDir dir;
        const QString file = dir.filePath(name + QStringLiteral(".pdf"));
        {
            // The inner scope destroys the printer and then the writer it draws on, so the file is
            // finished before it is read.
            QPdfWriter writer(file);
            setUpPrintDevice(writer, false);
            TPaintPrinter printer(writer);
            ASSERT_TRUE(printer.beginDoc());
            druck.SetKopieen(1);
            druck.Drucken(printer);
            ASSERT_TRUE(printer.endDoc());
        }
        EXPECT_EQ(kvtest::pdfPageCount(file), 1);
        const QString text = kvtest::pdfText(file, false);
        EXPECT_TRUE(text.contains(QStringLiteral("Abmeldung durch Meldereingang")));
        EXPECT_EQ(text.contains(QStringLiteral("P12")), zwoelf);
        EXPECT_EQ(text.contains(QStringLiteral("Anforderungssperre 15 Sekunden")), zwoelf);
        kvtest::pdfPageToScreenshot(file, 1, name);
    }
}

} // namespace
