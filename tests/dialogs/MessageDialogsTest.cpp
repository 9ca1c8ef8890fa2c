/*
 * Runs small modal dialogs without a user. A test fills the form, queues a callback under the
 * dialog's name and calls ShowModal; the callback runs while the window is up, checks labels,
 * buttons and sizes, and ends by closing it, after which ShowModal returns the answer. What the
 * dialogs ask of the main window comes from FakeMain, handed over with setMainWindowServices and
 * taken back before the fake goes out of scope. The last test shows nothing and sends key events
 * straight to the dialogs.
 */
#include "support/Children.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "dialogs/AbUm.h"
#include "dialogs/About.h"
#include "dialogs/EFehler.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/Ordner.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "dialogs/Warnung.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using kvtest::ScriptedDialogs;

namespace {

using kvtest::button;
using kvtest::child;


// Left positions of the shown buttons, from Button1 to Button3.
std::vector<int> shownLefts(TFormFehler& form)
{
    // Goes by name, not by position, so ascending values also prove that the buttons stand in the
    // order of their numbers. A hidden button leaves no entry.
    std::vector<int> lefts;
    for (const char* name : {"Button1", "Button2", "Button3"}) {
        QPushButton* b = button(form, name);
        if (!b->isHidden())
            lefts.push_back(b->x());
    }
    return lefts;
}

// The missing-input report of the intergreen input, as its caller fills it.
void fillMissingInput(TFormFehler& form)
{
    // Typ 2 brings up ImageError. Zeile3 stays unset, so Label3 has to come up empty.
    form.Typ = 2;
    form.Ueberschrift = LoadStr(6347);
    form.Button1Caption = LoadStr(6348);
    form.Button2Caption = LoadStr(6377);
    form.Button3Caption = LoadStr(6349);
    form.Zeile1 = StringTools::substResourceString(6350, QStringLiteral("{1}"), QStringLiteral("3"));
    form.Zeile2 = StringTools::substResourceString(6351, QStringLiteral("{1}"), QStringLiteral("K1"),
                                                   QStringLiteral("{2}"), QStringLiteral("F2"));
}

// Answers with fixed texts, so the labels of the about box can be compared word for word.
// aboutEntry is -1 until setAboutEntryVisible is first called, which keeps a missing call apart
// from a call with false.
struct FakeMain : IMainWindowServices {
    QWidget* mainWidget() override { return nullptr; }
    QString versionsnummerKomplett() const override { return QStringLiteral("1.00.0.17"); }
    bool consoleMenuVisible() const override { return false; }
    void setConsoleMarkVisible(bool) override {}
    QString versionsEintrag() const override { return QStringLiteral("Version 1.00"); }
    QString versionsDatum() const override { return QStringLiteral("Mar 05 2024"); }
    QString versionsnummer() const override { return QStringLiteral("1.00"); }
    QString versionsBuild() const override { return QStringLiteral("17"); }
    void setAboutEntryVisible(bool visible) override { aboutEntry = visible ? 1 : 0; }
    int aboutEntry = -1;
};

// sendEvent delivers the key at once to the given widget, even if that has no focus or is not
// shown.
void press(QWidget& w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&w, &e);
}

} // namespace

// Each button in use takes 96 and the edges 16, so three give 3 * 96 + 16 = 304 and two give 208.
// The first stands at 16 and the next ones 96 further right; without Button2, Button3 moves up to
// 112 but still answers 3.
TEST(FormFehler, ButtonsShareTheWidthAndAnswerTheirNumber)
{
    const struct {
        const char* name;
        bool b1, b2, b3;
        int width;
        std::vector<int> lefts;
    } rows[] = {
        {"three buttons", true, true, true, 304, {16, 112, 208}},
        {"first and third", true, false, true, 208, {16, 112}},
        {"third alone", false, false, true, 112, {16}},
    };
    for (const auto& r : rows) {
        TFormFehler form;
        form.Typ = 1;
        form.Ueberschrift = QStringLiteral("Test");
        // An empty caption is what hides a button. Button3 is there in every row, so the callback
        // can close the form with it.
        form.Button1Caption = r.b1 ? QStringLiteral("Eins") : QString();
        form.Button2Caption = r.b2 ? QStringLiteral("Zwei") : QString();
        form.Button3Caption = r.b3 ? QStringLiteral("Drei") : QString();
        // Short enough that the buttons, not the text, decide the width.
        form.Zeile1 = QStringLiteral("kurz");
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormFehler"), [&](QDialog&) {
            EXPECT_EQ(form.width(), r.width) << r.name;
            EXPECT_EQ(form.height(), 106) << r.name;
            EXPECT_EQ(shownLefts(form), r.lefts) << r.name;
            EXPECT_EQ(form.Taste, 0);
            button(form, "Button3")->click();
        });
        EXPECT_EQ(form.ShowModal(), 3) << r.name;
        EXPECT_EQ(form.Taste, 3);
    }
}

TEST(FormFehler, ImagesLinesAndCaption)
{
    TFormFehler form;
    fillMissingInput(form);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormFehler"), [&](QDialog&) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Fehlende Eingabe"));
        // isVisible is only of use here because the form is up; before ShowModal it would be false
        // for every label.
        EXPECT_FALSE(child<QLabel>(form, "ImageInfo")->isVisible());
        EXPECT_TRUE(child<QLabel>(form, "ImageError")->isVisible());
        EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("Eingabe in Zeile 3 fehlt !"));
        EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("Gruppe K1 nach Gruppe F2"));
        EXPECT_TRUE(child<QLabel>(form, "Label3")->text().isEmpty());
        EXPECT_EQ(child<QLabel>(form, "Label1")->x(), 67);
        EXPECT_EQ(form.focusWidget(), button(form, "Button1"));
        EXPECT_EQ(button(form, "Button2")->text(), QStringLiteral("Alle Ignorieren"));
        kvtest::saveScreenshot(&form, QStringLiteral("TFormFehler"));
        button(form, "Button2")->click();
    });
    EXPECT_EQ(form.ShowModal(), 2);

    // Shown again with other fields: nothing of the first showing stays.
    form.Typ = 0;
    // Typ 0 has to hide the image of the first showing, and the emptied Zeile1 has to clear
    // Label1.
    form.Zeile1.clear();
    form.Zeile2 = QStringLiteral("zweite");
    dialogs.expect(QStringLiteral("FormFehler"), [&](QDialog&) {
        EXPECT_FALSE(child<QLabel>(form, "ImageInfo")->isVisible());
        EXPECT_FALSE(child<QLabel>(form, "ImageError")->isVisible());
        EXPECT_TRUE(child<QLabel>(form, "Label1")->text().isEmpty());
        EXPECT_EQ(child<QLabel>(form, "Label2")->x(), 67) << "no image: the text keeps its place";
        button(form, "Button1")->click();
    });
    EXPECT_EQ(form.ShowModal(), 1);
}

TEST(FormFehler, OnlyAButtonClosesIt)
{
    TFormFehler form;
    form.Button1Caption = QStringLiteral("OK");
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormFehler"), [&](QDialog&) {
        // A plain QDialog would close on Escape, and its close() would return true.
        press(form, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible()) << "Escape";
        EXPECT_FALSE(form.close()) << "the close key";
        EXPECT_TRUE(form.isVisible());
        int f10 = Qt::Key_F10;
        // FormKeyDown takes the key by reference and sets it to 0 when it must go no further, as
        // for F10; F1 keeps its value.
        form.FormKeyDown(f10);
        EXPECT_EQ(f10, 0) << "F10 goes no further";
        int f1 = Qt::Key_F1;
        // Another test of this program may have put a manual beside it for a moment; what F1
        // opens then is not this test's matter, and no desktop is asked.
        const Documents::Opener vorher = Documents::setOpener([](const QUrl&) { return true; });
        form.FormKeyDown(f1);
        Documents::setOpener(vorher);
        EXPECT_EQ(f1, Qt::Key_F1);
        form.Button1Click();
    });
    EXPECT_EQ(form.ShowModal(), 1);
}

TEST(FormFehler, ALongLineWidensTheWindowToShowItWhole)
{
    TFormFehler form;
    form.Button1Caption = QStringLiteral("OK");
    form.Zeile3 = QStringLiteral("Eine sehr lange Zeile, die deutlich breiter ist als die Knöpfe darunter");
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormFehler"), [&](QDialog&) {
        QLabel* line = child<QLabel>(form, "Label3");
        EXPECT_GE(form.width(), line->x() + line->width() + 8);
        EXPECT_EQ(line->width(), line->fontMetrics().horizontalAdvance(form.Zeile3));
        QPushButton* ok = button(form, "Button1");
        // An 80 wide button in a form of 112 would get (112 - 16 - 80) / 2 + 8 = 16, the place of
        // the lone button in the first test.
        EXPECT_EQ(ok->x(), (form.width() - 16 - ok->width()) / 2 + 8) << "one button in the middle";
        button(form, "Button1")->click();
    });
    form.ShowModal();
}

// zCount is the highest index in use plus one, not the number of texts: index 4 gives 5, and the
// empty rows between keep their place. Each row adds 13, so the height is 57 + 5 * 13 = 122 and
// the buttons stand at 24 + 65 = 89; with no text, 57 and 24 remain.
TEST(FormWarnung, GrowsToTheLastLineInUse)
{
    TFormWarnung form;
    form.AlleWeg();
    form.SetLabLinks(QStringLiteral("Steuerung: Ausgang 1 = K1"), 0);
    form.SetLabRechts(QStringLiteral("Daten: Ausgang 1 = K2"), 0);
    form.SetLabRechts(QStringLiteral("Daten: Ausgang 5 = F1"), 4);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormWarnung"), [&](QDialog&) {
        EXPECT_EQ(form.zCount(), 5);
        EXPECT_EQ(form.size(), QSize(638, 122));
        EXPECT_EQ(button(form, "ButtonJa")->geometry(), QRect(232, 89, 75, 25));
        EXPECT_EQ(button(form, "ButtonNein")->y(), 89);
        EXPECT_EQ(form.focusWidget(), button(form, "ButtonJa"));
        // The left side has no text in the last row, so its label stays hidden although the row
        // counts.
        EXPECT_FALSE(child<QLabel>(form, "LabelLinks4")->isVisible());
        EXPECT_EQ(child<QLabel>(form, "LabelRechts4")->geometry(), QRect(352, 16 + 4 * 13, 280, 13));
        kvtest::saveScreenshot(&form, QStringLiteral("TFormWarnung"));
        button(form, "ButtonJa")->click();
    });
    EXPECT_EQ(form.ShowModal(), 6);

    // Texts stay until AlleWeg.
    dialogs.expect(QStringLiteral("FormWarnung"), [&](QDialog&) {
        EXPECT_EQ(form.zCount(), 5);
        button(form, "ButtonNein")->click();
    });
    EXPECT_EQ(form.ShowModal(), 7);

    form.AlleWeg();
    dialogs.expect(QStringLiteral("FormWarnung"), [&](QDialog&) {
        EXPECT_EQ(form.zCount(), 0);
        EXPECT_EQ(form.height(), 57);
        EXPECT_EQ(button(form, "ButtonJa")->y(), 24);
        form.close();
    });
    EXPECT_EQ(form.ShowModal(), 2) << "the close box";
}

TEST(FormWarnung, KeysJAndNAnswer)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int result;
    } rows[] = {{Qt::Key_J, Qt::NoModifier, 6},
                {Qt::Key_J, Qt::ShiftModifier, 6},
                {Qt::Key_N, Qt::NoModifier, 7},
                {Qt::Key_N, Qt::ShiftModifier, 7}};
    // One form serves all four rounds, so each showing must start without the result of the last
    // one.
    TFormWarnung form;
    ScriptedDialogs dialogs;
    for (const auto& r : rows) {
        dialogs.expect(QStringLiteral("FormWarnung"), [&](QDialog&) {
            press(form, Qt::Key_Escape);
            EXPECT_TRUE(form.isVisible()) << "Escape does nothing";
            // The key goes to ButtonJa each time, so N has to answer 7 even from the other button.
            press(*button(form, "ButtonJa"), r.key, r.modifiers);
        });
        EXPECT_EQ(form.ShowModal(), r.result) << r.key << " " << int(r.modifiers);
    }
}

TEST(AboutBox, ShowsTheMainWindowsVersionFields)
{
    FakeMain main;
    setMainWindowServices(&main);
    TAboutBox about;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("AboutBox"), [&](QDialog&) {
        EXPECT_EQ(about.windowTitle(), QStringLiteral("Info"));
        EXPECT_EQ(child<QLabel>(about, "LabelKorvalinde")->text(), QStringLiteral("Korvalinde Version 1.00"));
        EXPECT_EQ(child<QLabel>(about, "Label4")->text(), QStringLiteral("Letzte Änderung: Mar 05 2024"));
        EXPECT_EQ(child<QLabel>(about, "LabelVersion")->text(),
                  QStringLiteral("Korvalinde 1.00  (64Bit -  Version) - Build 17"));
        EXPECT_EQ(child<QLabel>(about, "Label2")->text(),
                  QStringLiteral("KSL 5000 R, KSL 700, KSL 3900 - ab Version 5.0x"));
        EXPECT_EQ(main.aboutEntry, 1) << "the window-list entry shows while the box is open";
        kvtest::saveScreenshot(&about, QStringLiteral("TAboutBox"));
        button(about, "OKButton")->click();
    });
    EXPECT_EQ(about.ShowModal(), 1);
    EXPECT_EQ(main.aboutEntry, 0);

    // The design text is a template: {v} becomes 1.00, and a text set after one showing has to be
    // used in the next.
    about.setVersionDesignText(QStringLiteral("Korvalinde {v}"));
    dialogs.expect(QStringLiteral("AboutBox"), [&](QDialog&) {
        EXPECT_EQ(child<QLabel>(about, "LabelVersion")->text(), QStringLiteral("Korvalinde 1.00"))
            << "no build number without its key";
        about.OKButtonClick();
    });
    about.ShowModal();
    // main is a local object; without this a dialog in a later test could ask it after its end.
    setMainWindowServices(nullptr);
}

// No services are set here, which relies on the other tests taking theirs back. The name keeps its
// trailing space before the empty version.
TEST(AboutBox, WithoutAMainWindowTheFieldsStayEmpty)
{
    TAboutBox about;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("AboutBox"), [&](QDialog&) {
        EXPECT_EQ(child<QLabel>(about, "LabelKorvalinde")->text(), QStringLiteral("Korvalinde "));
        about.OKButtonClick();
    });
    EXPECT_EQ(about.ShowModal(), 1);
}

TEST(FormAbUm, WithoutLeaveOnlyUmschaltenCloses)
{
    TFormAbUm form;
    form.label1()->setText(QStringLiteral("Anlagentyp umschalten ?"));
    form.listBox()->addItems({QStringLiteral("Programm 1"), QStringLiteral("Programm 2")});
    // With false, Abbrechen, the close box and Escape must leave the form open, so the callback
    // ends it through ButtonUmschalten.
    form.SetDarfBeenden(false);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormAbUm"), [&](QDialog&) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Information"));
        EXPECT_TRUE(button(form, "ButtonMarkierungLoeschen")->isVisible());
        kvtest::saveScreenshot(&form, QStringLiteral("TFormAbUm"));
        button(form, "ButtonAbbrechen")->click();
        EXPECT_TRUE(form.isVisible()) << "Abbrechen";
        EXPECT_FALSE(form.close());
        press(form, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible()) << "close box and Escape";
        button(form, "ButtonUmschalten")->click();
    });
    EXPECT_EQ(form.ShowModal(), 6);
    // The ban does not outlast the showing: afterwards leaving is allowed again, so a caller has
    // to set false before each showing that needs it.
    EXPECT_TRUE(form.darfBeenden());
}

TEST(FormAbUm, AbbrechenAndCloseAnswerCancelWhenAllowed)
{
    TFormAbUm form;
    form.SetDarfBeenden(true);
    ScriptedDialogs dialogs;
    // The two callbacks are used up in order, one for each ShowModal: the first clicks Abbrechen,
    // the second closes the window.
    dialogs.expect(QStringLiteral("FormAbUm"), [&](QDialog&) { button(form, "ButtonAbbrechen")->click(); });
    dialogs.expect(QStringLiteral("FormAbUm"), [&](QDialog&) { form.close(); });
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_EQ(form.ShowModal(), 2);
}

TEST(FormAbUm, ClearingTheMarksKeepsTheLines)
{
    TFormAbUm form;
    QListWidget* list = form.listBox();
    list->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    for (int i : {0, 1, 3})
        list->item(i)->setSelected(true);
    form.ButtonMarkierungLoeschenClick();
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(list->count(), 4);
    // The mode must survive the clearing, or the user could no longer mark several lines.
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);

    // Marks cannot be changed by hand in a disabled list, and the button for clearing them
    // disappears with it.
    list->setEnabled(false);
    form.SetDarfBeenden(true);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormAbUm"), [&](QDialog&) {
        EXPECT_FALSE(button(form, "ButtonMarkierungLoeschen")->isVisible()) << "list disabled";
        form.ButtonUmschaltenClick();
    });
    form.ShowModal();
}

TEST(DialogKeys, HandedToTheSharedKeyHandling)
{
    struct Main : FakeMain {
        int focusCalls = 0;
        QString focusMainWindow() override
        {
            ++focusCalls;
            return {};
        }
    } main;
    setMainWindowServices(&main);
    TFormAbUm question;
    TAboutBox about;
    TFormOrdner folder;
    press(question, Qt::Key_F12);
    EXPECT_EQ(main.focusCalls, 0) << "the small question dialog leaves F12 alone";
    press(about, Qt::Key_F12);
    EXPECT_EQ(main.focusCalls, 1);
    // The key is sent to the line edit inside, so it has to get from there to the dialog's key
    // handling.
    press(*child<QLineEdit>(folder, "MemoPfad"), Qt::Key_F12);
    EXPECT_EQ(main.focusCalls, 2) << "from a control of the dialog";
    setMainWindowServices(nullptr);
}
