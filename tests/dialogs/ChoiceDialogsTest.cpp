/*
 * Checks four small dialogs that return a choice, a date or a name: their modal results, their
 * layout and the limits of their input. Most tests show a dialog without blocking, call its click
 * handlers or send keys, and read modalResult() once it is hidden; the last test goes through
 * ShowModal() with scripted answers. One dialog object is shown several times within a test, so
 * each showing must start afresh and not carry over the earlier result. The result numbers differ
 * between the dialogs, and callers depend on them.
 */
#include "DialogTestSupport.h"

#include "support/LayoutCheck.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "dialogs/FClear.h"
#include "dialogs/FKmh.h"
#include "dialogs/FPickDatum.h"
#include "dialogs/FProfilName.h"
#include "text/Texts.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>

using kvtest::ScriptedMessageBoxes;

TEST(FormKmh, EnterAnswersKmhAndTheCloseBoxMetresPerSecond)
{
    TFormKmh kmh;
    kvtest::showActive(kmh);
    auto* button = kmh.findChild<QPushButton*>(QStringLiteral("Buttonkmh"));
    EXPECT_TRUE(button->hasFocus());
    kvtest::saveScreenshot(&kmh, QStringLiteral("TFormKmh"));
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_FALSE(kmh.isVisible());
    EXPECT_EQ(kmh.modalResult(), 1);

    // The result is still 1 from the Enter key. The close box must replace it with 2, the same
    // answer as the metres per second button gives.
    kvtest::showActive(kmh);
    EXPECT_TRUE(kmh.closeBox());
    EXPECT_EQ(kmh.modalResult(), 2);

    kvtest::showActive(kmh);
    kmh.ButtonmpsClick();
    EXPECT_EQ(kmh.modalResult(), 2);
}

TEST(FormClear, ShowsTheGivenChoicesAndAnswersByPlace)
{
    TFormClear clear;
    const int itemHeight = clear.itemHeight();
    EXPECT_EQ(itemHeight, 30);
    auto* group = clear.findChild<QGroupBox*>(QStringLiteral("RadioGroup"));
    auto* ok = clear.findChild<QPushButton*>(QStringLiteral("ButtonOk"));

    // The second and fourth texts are left unset on purpose. Choices without a text take no room,
    // so the third text becomes items()[1].
    clear.SetStr1(QStringLiteral("Nur aktuelles Programm"));
    clear.SetStr3(QStringLiteral("Alle Gruppen"));
    kvtest::showActive(clear);
    ASSERT_EQ(clear.items().size(), 2);
    EXPECT_EQ(clear.items()[1]->text(), QStringLiteral("Alle Gruppen"));
    // The group box is 35 high plus one item height per choice: 35 + 2 * 30 = 95 here, 35 when
    // there is no choice and 155 with all four. The buttons and the lower edge of the dialog
    // follow it at distances of 8.
    EXPECT_EQ(group->height(), 35 + 2 * itemHeight);
    EXPECT_EQ(ok->y(), group->y() + group->height() + 8);
    EXPECT_EQ(clear.height(), ok->y() + ok->height() + 8);
    EXPECT_TRUE(clear.items()[0]->isChecked());
    kvtest::saveScreenshot(&clear, QStringLiteral("TFormClear"));
    clear.items()[1]->setChecked(true);
    clear.ButtonOkClick();
    // The answer is 10 plus the position among the choices shown, not the number of the setter:
    // "Alle Gruppen" came in through SetStr3 but stands at position 1, hence 11.
    EXPECT_EQ(clear.modalResult(), 11);

    // The texts were forgotten when it hid.
    kvtest::showActive(clear);
    EXPECT_TRUE(clear.items().isEmpty());
    EXPECT_EQ(group->height(), 35);
    clear.ButtonAbbrechenClick();
    EXPECT_EQ(clear.modalResult(), 2);

    // Goes through the four setters by member pointer, so that every choice is filled for the
    // largest layout.
    for (auto set : {&TFormClear::SetStr1, &TFormClear::SetStr2, &TFormClear::SetStr3, &TFormClear::SetStr4})
        (clear.*set)(QStringLiteral("x"));
    kvtest::showActive(clear);
    EXPECT_EQ(clear.items().size(), 4);
    EXPECT_EQ(group->height(), 35 + 4 * itemHeight);
    // Opens with the first choice: "Löschen" at once answers 10.
    clear.ButtonOkClick();
    EXPECT_EQ(clear.modalResult(), 10);

    // A choice is on offer and the first one is preselected, yet the close box must answer 2 and
    // not 10.
    clear.SetStr2(QStringLiteral("y"));
    kvtest::showActive(clear);
    EXPECT_TRUE(clear.closeBox());
    EXPECT_EQ(clear.modalResult(), 2);
}

// The longest choices the editors give: the dialog grows to them, keeps its buttons centred
// beneath, and returns to its design width for short ones.
TEST(FormClear, GrowsToItsLongestChoice)
{
    TFormClear clear;
    auto* group = clear.findChild<QGroupBox*>(QStringLiteral("RadioGroup"));
    auto* ok = clear.findChild<QPushButton*>(QStringLiteral("ButtonOk"));
    // The check of the margins below relies on QRect::right() being x + width - 1, so the free
    // space to the right of this button is the dialog width minus right() minus 1. One pixel of
    // difference is allowed for a remainder that cannot be halved.
    auto* abbrechen = clear.findChild<QPushButton*>(QStringLiteral("ButtonAbbrechen"));
    const int designWidth = clear.width();
    const struct {
        const char* editor;
        QStringList texts;
        const char* screenshot;
    } rows[] = {
        {"day and week plans", {LoadStr(6603).replace(QStringLiteral("{1}"), QStringLiteral("12")), LoadStr(6604), LoadStr(6605), LoadStr(6606)},
         "TFormClear_Wochenautomatik"},
        {"holidays", {LoadStr(3844), LoadStr(3845), LoadStr(3846)}, "TFormClear_Feiertage"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.editor);
        const auto sets = {&TFormClear::SetStr1, &TFormClear::SetStr2, &TFormClear::SetStr3, &TFormClear::SetStr4};
        int i = 0;
        for (auto set : sets)
            (clear.*set)(row.texts.value(i++));
        kvtest::showActive(clear);
        ASSERT_EQ(clear.items().size(), row.texts.size());
        const QStringList faults = kvtest::layoutFaults(&clear);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        EXPECT_GT(clear.width(), designWidth);
        EXPECT_EQ(group->x() + group->width() + 8, clear.width());
        // The pair of buttons is as far from the left edge as from the right one.
        EXPECT_LE(std::abs(ok->x() - (clear.width() - abbrechen->geometry().right() - 1)), 1);
        kvtest::saveScreenshot(&clear, QString::fromLatin1(row.screenshot));
        clear.ButtonAbbrechenClick();
    }

    // After the wide rounds a single short text must bring back the design width and the original
    // place of the button, so the growth may not add up from one showing to the next.
    clear.SetStr1(QStringLiteral("x"));
    kvtest::showActive(clear);
    EXPECT_EQ(clear.width(), designWidth);
    EXPECT_EQ(ok->x(), 62);
    clear.ButtonAbbrechenClick();
}

TEST(FormPickDatum, DayStaysWithinTheCalendarRange)
{
    TFormPickDatum pick;
    // Dates outside 2000-01-01 to 2099-12-31 are moved to the nearer end of that range: the last
    // day of 1999 becomes the first of 2000. The leap day lies inside and stays as it is.
    const struct {
        QDate set;
        QDate got;
    } rows[] = {
        {QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {QDate(1999, 12, 31), QDate(2000, 1, 1)},
        {QDate(2100, 1, 1), QDate(2099, 12, 31)},
    };
    for (const auto& row : rows) {
        // The time of 13:05 is given to show that it is dropped: GetDate returns midnight of the
        // day.
        pick.SetDate(QDateTime(row.set, QTime(13, 5)));
        EXPECT_EQ(pick.GetDate(), QDateTime(row.got, QTime(0, 0))) << row.set.toString().toStdString();
    }
    kvtest::showActive(pick);
    kvtest::saveScreenshot(&pick, QStringLiteral("TFormPickDatum"));
    pick.ButtonOkClick();
    EXPECT_EQ(pick.modalResult(), 1);
    kvtest::showActive(pick);
    pick.ButtonAbbruchClick();
    EXPECT_EQ(pick.modalResult(), 2);
    kvtest::showActive(pick);
    pick.closeBox();
    EXPECT_EQ(pick.modalResult(), 2);
}

// The results are the other way round than in the date dialog: here 1 means cancelled and 2 means
// confirmed.
TEST(FormProfilName, NameIsCheckedOnlyWhenConfirmed)
{
    TFormProfilName dialog;
    auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("MemoProfil"));

    // Cancelling or the close box never checks the name.
    dialog.SetProfilName(QString());
    kvtest::showActive(dialog);
    EXPECT_TRUE(dialog.closeBox());
    EXPECT_EQ(dialog.modalResult(), 1);
    kvtest::showActive(dialog);
    dialog.Button1Click();
    EXPECT_EQ(dialog.modalResult(), 1);

    // Only the empty name and the exact word "Standard" are refused. The comparison minds upper
    // and lower case and trims nothing, so "standard", "Standard " and a name of three blanks are
    // accepted.
    const struct {
        const char* name;
        int refusal; // 0: accepted
    } rows[] = {
        {"", 5800}, {"Standard", 5801}, {"standard", 0}, {"   ", 0}, {"Standard ", 0}, {"Kreuzung Nord", 0},
    };
    for (const auto& row : rows) {
        dialog.SetProfilName(QString::fromLatin1(row.name));
        kvtest::showActive(dialog);
        ScriptedMessageBoxes boxes;
        if (row.refusal)
            boxes.expect(row.refusal, 1);
        dialog.Button2Click();
        if (!row.refusal) {
            EXPECT_FALSE(dialog.isVisible()) << row.name;
            EXPECT_EQ(dialog.modalResult(), 2) << row.name;
            // The accepted name comes back exactly as it was given, including its blanks.
            EXPECT_EQ(dialog.GetProfilName(), QLatin1String(row.name));
            continue;
        }
        EXPECT_TRUE(dialog.isVisible()) << row.name;
        EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1004));
        EXPECT_EQ(boxes.shown()[0].flags, 16);
        // After a refusal through the button the focus is in the memo, ready for correction. When
        // Enter in the memo caused the refusal, it ends on Button2 instead, as the next test
        // shows.
        EXPECT_EQ(dialog.focusWidget(), memo);
        // A second attempt with the close box is a cancel.
        EXPECT_TRUE(dialog.closeBox()) << row.name;
        EXPECT_EQ(dialog.modalResult(), 1) << row.name;
    }
}

TEST(FormProfilName, EnterConfirmsAndTheMemoTakesOneLineOf25)
{
    TFormProfilName dialog;
    auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("MemoProfil"));
    dialog.SetProfilName(QString());
    kvtest::showActive(dialog);
    EXPECT_TRUE(memo->hasFocus());
    // Thirty characters are typed and the first 25 stay, "a" to "y"; the rest is dropped without a
    // message.
    QTest::keyClicks(memo, QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
    kvtest::saveScreenshot(&dialog, QStringLiteral("TFormProfilName"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    // Text set by the program can contain a line break that typing would not produce. It is turned
    // into a blank, which keeps the name on one line.
    memo->setPlainText(QStringLiteral("zeile1\nzeile2"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("zeile1 zeile2"));

    // Enter on a refused name: the message, then the focus on OK.
    memo->setPlainText(QStringLiteral("Standard"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(5801, 1);
        QTest::keyClick(memo, Qt::Key_Return);
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QPushButton*>(QStringLiteral("Button2")));
    memo->setPlainText(QStringLiteral("Profil 2"));
    // The refusal left the focus on Button2, so it is moved back before the key is sent. Key_Enter
    // is the key of the number pad; it has to confirm just as Key_Return does.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Enter);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.modalResult(), 2);
    EXPECT_EQ(dialog.GetProfilName(), QStringLiteral("Profil 2"));
}

// The scripted handlers are registered under the dialogs' names before ShowModal is called, in the
// order in which the dialogs open. Each handler plays the user and ends its dialog, and ShowModal
// then returns the result: 2 for metres per second, 11 for the second choice.
TEST(SmallDialogs, ShowModalRunsThroughTheModalRunner)
{
    TFormKmh kmh;
    TFormClear clear;
    kvtest::ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormKmh"), [](QDialog& d) { static_cast<TFormKmh&>(d).ButtonmpsClick(); })
        .expect(QStringLiteral("FormClear"), [](QDialog& d) {
            auto& form = static_cast<TFormClear&>(d);
            form.items()[1]->setChecked(true);
            form.ButtonOkClick();
        });
    EXPECT_EQ(kmh.ShowModal(), 2);
    clear.SetStr1(QStringLiteral("a"));
    clear.SetStr2(QStringLiteral("b"));
    EXPECT_EQ(clear.ShowModal(), 11);
}
