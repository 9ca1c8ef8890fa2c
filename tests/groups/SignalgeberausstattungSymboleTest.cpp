/*
 * Checks how the signal head editor loads its chamber pictures, how the picker offers them, and
 * which targets the chooser dialog lists for copying and deleting. Pictures are read from a
 * program folder and a user folder while make() runs, so the fixture tests fill these folders
 * first, then build the editor and show it. A click on a chamber opens the picker, and the choice
 * is written to the head of the active group as a name plus a flag for the set it came from.
 * Message boxes and dialogs are scripted before the call that raises them. Chooser and picker are
 * also tested alone, without the editor around them.
 */
#include "EquipmentFixture.h"

#include "support/Children.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/MessageHook.h"
#include "groups/ESignalgeberausstattungAuswahl.h"
#include "groups/ESignalgeberausstattungSymbole.h"
#include "groups/SignalgeberausstattungDataSignalgeber.h"
#include "text/Texts.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;
using Auswahl = TFormESignalgeberausstattungAuswahl;
using Symbole = TFormESignalgeberausstattungSymbole;

namespace {

// Has no SetUp() of its own that builds the editor: each test first prepares folders or group data
// and then calls make() itself.
class EquipmentSymbols : public kvtest::EquipmentTest {
protected:
    QStringList names(const ImageMap& map) const
    {
        // Keeps the order in which the map is walked, so a comparison with a list checks the order
        // of the names too.
        QStringList result;
        for (const auto& [name, entry] : map)
            result << name;
        return result;
    }
};

QStringList rows(const QListWidget* list) { return kvtest::itemTexts(*list); }

} // namespace

TEST(EquipmentChooser, ModesOfferTheirTargets)
{
    // Counts and indexes are mixed here: gruppen and signalgeber are counts, while aktiveGruppe
    // and quelle count from 0 and the captions from 1. So quelle 1 is shown as "Signalgeber 2".
    // The indizes are the numbers of the targets, not the rows of the list.
    struct Row {
        const char* name;
        bool kopieren;
        const char* button; // "Btn1" .. "Btn3"
        int gruppen, aktiveGruppe, signalgeber, quelle;
        Auswahl::Mode mode;
        const char* caption;
        const char* label;
        QStringList texts;
        IntVector indizes;
        bool btn3;
    };
    // Copying leaves out the source: with four heads and source 1 the three rows stand for 0, 2
    // and 3. Deleting heads leaves out the first head, so three heads give 1 and 2. Deleting
    // groups offers the active group as well, and deleting all of them shrinks to one row with
    // index 0.
    const Row table[] = {
        {"head copy from head 2", true, "Btn1", 5, 0, 4, 1, Auswahl::modeSignalgeberKopieren, "Bitte wählen",
         "Signalgeber 2 nach:", {"Signalgeber 1", "Signalgeber 3", "Signalgeber 4"}, {0, 2, 3}, false},
        {"head copy, one head", true, "Btn1", 5, 0, 1, 0, Auswahl::modeSignalgeberKopieren, "Bitte wählen",
         "Signalgeber 1 nach:", {}, {}, false},
        {"group copy", true, "Btn2", 4, 2, 2, 0, Auswahl::modeGruppeKopieren, "Bitte wählen", "Gruppe 3 nach:",
         {"Gruppe 1", "Gruppe 2", "Gruppe 4"}, {0, 1, 3}, false},
        {"head delete", false, "Btn1", 5, 1, 3, 0, Auswahl::modeSignalgeberLoeschen, "Bitte bestätigen", "Gruppe 2",
         {"Signalgeber 2", "Signalgeber 3"}, {1, 2}, true},
        {"head delete, one head", false, "Btn1", 5, 1, 1, 0, Auswahl::modeSignalgeberLoeschen, "Bitte bestätigen",
         "Gruppe 2", {}, {}, true},
        {"group delete", false, "Btn2", 3, 1, 2, 0, Auswahl::modeGruppenLoeschen, "Bitte bestätigen", "Gruppe",
         {"Gruppe 1", "Gruppe 2", "Gruppe 3"}, {0, 1, 2}, true},
        {"all groups", false, "Btn3", 12, 1, 2, 0, Auswahl::modeGruppenLoeschenAlle, "Bitte bestätigen", "Gruppen",
         {"Gruppe 1 bis 12"}, {0}, true},
    };
    // One dialog goes through all rows, so InitListe() and the button click must replace whatever
    // list, caption and selection the row before has left.
    Auswahl dialog;
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("ListBoxZiele"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("BtnOk"));
    for (const Row& r : table) {
        dialog.m_aktiverSignalgeber = r.quelle;
        dialog.InitListe(r.gruppen, r.aktiveGruppe, r.signalgeber, r.kopieren);
        // The same button has two meanings: Btn1 stands for heads and Btn2 for groups, while the
        // kopieren flag given to InitListe() decides between copying and deleting.
        dialog.findChild<QPushButton*>(QLatin1String(r.button))->click();
        EXPECT_EQ(dialog.DialogModus, r.mode) << r.name;
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(r.caption)) << r.name;
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("LabelCaption"))->text(), QLatin1String(r.label)) << r.name;
        EXPECT_EQ(rows(list), r.texts) << r.name;
        // The dialog is never shown in this test, so isVisible() would be false for its children;
        // isVisibleTo() asks whether the button would appear with the dialog.
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("Btn3"))->isVisibleTo(&dialog), r.btn3) << r.name;
        EXPECT_FALSE(ok->isEnabled()) << r.name;
        list->selectAll();
        // On an empty list selectAll() selects nothing, so OK has to stay disabled where there is
        // no target, as with a single head.
        EXPECT_EQ(ok->isEnabled(), !r.texts.isEmpty()) << r.name;
        EXPECT_EQ(dialog.SelektierteElemente(), r.indizes) << r.name;
    }
    // Switching lists keeps the counts and clears the choice.
    dialog.findChild<QPushButton*>(QStringLiteral("Btn2"))->click();
    EXPECT_EQ(dialog.SelektierteElemente().size(), 0u);
    // The last row worked with 12 groups collapsed into one line; Btn2 lists the same 12 singly
    // again without another InitListe().
    EXPECT_EQ(list->count(), 12);
    EXPECT_FALSE(ok->isEnabled());
}

TEST_F(EquipmentSymbols, FoldersGiveNamesAndHintsByTheirRules)
{
    // The part before the dash becomes the name and the part after it the hint. A file without a
    // dash has an empty hint, the ending may be in capitals, and liesmich.png must not turn up in
    // the set.
    symbol(standardDir(), QStringLiteral("0150 - Fußgänger rot.jpg"));
    symbol(standardDir(), QStringLiteral("0002.JPG"), Qt::green);
    symbol(standardDir(), QStringLiteral("0001-Kreis.jpg"));
    symbol(standardDir(), QStringLiteral("0001 - zweiter Kreis.jpg"));
    symbol(standardDir(), QStringLiteral("liesmich.png"));
    // In the user folder the whole file name without its ending serves as both name and hint;
    // nothing is split at the dash.
    symbol(DirUserMasken, QStringLiteral("0150 - Fußgänger rot.jpg"), Qt::blue);
    damaged(DirUserMasken, QStringLiteral("kaputt.jpg"));
    damaged(DirUserMasken, QStringLiteral("auch kaputt.jpg"));
    {
        // Both boxes come up while make() reads the folders, so their answers have to be queued
        // before it.
        ScriptedMessageBoxes boxes;
        // Files are visited in name order: "0001 - zweiter" sorts before "0001-Kreis".
        boxes.expectText(QStringLiteral("Symbol '0001' existiert schon\r\n")
                             + QDir::toNativeSeparators(QDir(standardDir()).filePath(QStringLiteral("0001-Kreis.jpg"))),
                         Ok);
        boxes.expectContaining(LoadStr(2800), Ok);
        make();
        ASSERT_EQ(boxes.shown().size(), 2u);
        // The text "kaputt.jpg" is found twice because "auch kaputt.jpg" contains it as well; both
        // damaged files thus stand in the one message.
        EXPECT_EQ(boxes.shown()[1].text.count(QStringLiteral("kaputt.jpg")), 2) << "one message for all";
    }
    const ImageMap& system = data().imageSystemMap();
    EXPECT_EQ(names(system), (QStringList{"0001", "0002", "0150"}));
    EXPECT_EQ(system.at("0150").first, QString::fromUtf8("Fußgänger rot"));
    // The file visited first keeps the name "0001"; the later one is reported and does not replace
    // its hint.
    EXPECT_EQ(system.at("0001").first, QStringLiteral("zweiter Kreis"));
    EXPECT_EQ(system.at("0002").first, QString());
    const ImageMap& user = data().imageUserMap();
    EXPECT_EQ(names(user), (QStringList{QString::fromUtf8("0150 - Fußgänger rot")}));
    EXPECT_EQ(user.begin()->second.first, QString::fromUtf8("0150 - Fußgänger rot"));

    // The colours are compared with a threshold because JPEG does not keep pixel values exactly.
    EXPECT_GT(data().getSymbol("0002", true).pixelColor(25, 25).green(), 200);
    EXPECT_GT(data().getSymbol(QString::fromUtf8("0150 - Fußgänger rot"), false).pixelColor(25, 25).blue(), 200);
    // The addresses are compared: a name that is not found yields the shared placeholder picture
    // itself, so no pixels need to be looked at.
    EXPECT_EQ(&data().getSymbol("0150", false), &data().SymbolNichtGefunden) << "the user set has no such name";
    EXPECT_EQ(&data().getSymbol("0400", true), &data().SymbolNichtGefunden);

    // Added while the program runs: not shown until the next start.
    symbol(standardDir(), QStringLiteral("0400.jpg"));
    EXPECT_EQ(system.count("0400"), 0u);
}

TEST_F(EquipmentSymbols, WithoutPicturesTheFirstClickTellsOnce)
{
    // No picture is placed before make(), so the picker would have nothing to offer.
    make();
    form->show();
    auto* image = data().panel(0)->maskLabel(0, "ImageMaske");
    {
        ScriptedMessageBoxes boxes;
        // One answer is queued for two clicks; the second click must stay silent, which the count
        // of one shown box confirms.
        boxes.expect(6905, Ok);
        QTest::mouseClick(image, Qt::LeftButton);
        QTest::mouseClick(image, Qt::LeftButton);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(boxes.shown().size(), 1u);
    }
    form->hide();
    form->show();
    // Hiding and showing the form makes the message due again: it comes once per showing, not once
    // per program run.
    ScriptedMessageBoxes boxes;
    boxes.expect(6905, Ok);
    form->ImageMouseDown(image, Qt::LeftButton, QPoint(3, 4));
    form->ImageMouseDown(image, Qt::RightButton, QPoint(3, 4)); // only the left button acts
}

TEST_F(EquipmentSymbols, ThePickerOffersBothSetsAndWritesTheChoice)
{
    // Eleven pictures named "0001" to "0011" with hues from 30 to 330, so that no two have the
    // same colour.
    for (int i = 1; i <= 11; ++i)
        symbol(standardDir(), QStringLiteral("%1 - Symbol %2.jpg").arg(i, 4, 10, QChar(u'0')).arg(i),
               QColor::fromHsv(i * 30, 200, 220));
    symbol(DirUserMasken, QStringLiteral("Eigenes.jpg"), Qt::darkCyan);
    make();
    form->show();
    data().aktiveGruppe()->Signalgeber[1].setBezeichnung(QStringLiteral("K2"));
    auto* image = data().panel(1)->maskLabel(2, "ImageMaske");

    // The flag is checked along with the name, because the name alone does not say which of the
    // two sets it belongs to.
    struct Pick {
        const char* tab; // the flow panel picked from
        const char* symbol;
        bool system;
    };
    // Both picks go to the same chamber, so the second replaces the first; the checks after the
    // loop rely on "Eigenes" being the last one.
    for (const Pick& pick : {Pick{"FlowPanelSystem", "0007", true}, Pick{"FlowPanelBenutzer", "Eigenes", false}}) {
        ScriptedDialogs dialogs;
        // Queued before the mouse press, because the picker is open while ImageMouseDown() runs.
        // Head index 1 and chamber index 2 appear in the info line as 2 and 3, with the head's
        // name in brackets.
        dialogs.expect(QStringLiteral("FormESignalgeberausstattungSymbole"), [&](QDialog& d) {
            EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LabelInfo"))->text(),
                      QStringLiteral("Signalgeber 2 (K2) - Kammer 3 von 3"));
            EXPECT_EQ(d.findChild<QTabWidget*>()->currentIndex(), 0);
            EXPECT_TRUE(d.findChild<QTabWidget*>()->isTabVisible(1));
            // Eleven system pictures need two rows of 54 and the single user picture needs one.
            EXPECT_EQ(d.findChild<QWidget*>(QStringLiteral("FlowPanelSystem"))->height(), 108);
            EXPECT_EQ(d.findChild<QWidget*>(QStringLiteral("FlowPanelBenutzer"))->height(), 54);
            // Searching inside the one flow panel keeps a picture of the same name in the other
            // set from being found.
            auto* picture = d.findChild<QWidget*>(QLatin1String(pick.tab))
                                ->findChild<TNamedImage*>(QStringLiteral("Symbol_") + QLatin1String(pick.symbol));
            ASSERT_NE(picture, nullptr);
            // isHidden() is asked instead of isVisible(), since the user pictures lie on a tab
            // that is not the current one when they are picked.
            EXPECT_FALSE(picture->isHidden()) << "pictures made at the first showing are shown";
            if (pick.system) {
                EXPECT_EQ(picture->toolTip(), QStringLiteral("Symbol 7"));
                kvtest::saveScreenshot(&d, QStringLiteral("TFormESignalgeberausstattungSymbole"));
            }
            QTest::mouseClick(picture, Qt::LeftButton);
        });
        form->ImageMouseDown(image, Qt::LeftButton, QPoint(5, 5));
        const auto& head = data().aktiveGruppe()->Signalgeber[1];
        EXPECT_EQ(head.getMaskeSymbolName(2), QLatin1String(pick.symbol));
        EXPECT_EQ(head.getMaskeSymbolSystem(2), pick.system);
    }
    EXPECT_EQ(form->LastPopupMenuSignalgeberNr, 1);
    EXPECT_EQ(form->LastPopupMenuPanelNr, 2);
    // Compared with the loaded picture and not with Qt::darkCyan, so the loss from JPEG is the
    // same on both sides.
    EXPECT_EQ(image->pixmap().toImage().pixelColor(12, 12).name(),
              data().getSymbol("Eigenes", false).pixelColor(12, 12).name());

    // The close picture after an earlier choice is a cancel.
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormESignalgeberausstattungSymbole"), [](QDialog& d) {
        QTest::mouseClick(d.findChild<TNamedImage*>(QStringLiteral("ImageClose")), Qt::LeftButton);
        // The result 2 differs from Qt's Accepted (1) and Rejected (0), so a caller has to compare
        // with this value to notice the cancel.
        EXPECT_EQ(d.result(), 2);
    });
    form->ImageMouseDown(data().panel(0)->maskLabel(0, "ImageMaske"), Qt::LeftButton, QPoint(1, 1));
    EXPECT_EQ(data().aktiveGruppe()->Signalgeber[0].getMaskeSymbolName(0), QStringLiteral("0001"));
    // The name picked before must be cleared on cancel, otherwise "Eigenes" could be written to
    // this chamber, which has to keep "0001".
    EXPECT_TRUE(form->symbole()->SelectName.isEmpty());
}

TEST(EquipmentPicker, RowsInfoLineAndTheHiddenUserTab)
{
    // The height is a multiple of 54 and never less than one row, even without symbols. The
    // argument is twice the number of symbols, in line with the two stack entries checked below
    // for one symbol.
    const struct {
        int symbols, height;
    } heights[] = {{0, 54}, {1, 54}, {2, 108}, {9, 108}, {10, 108}, {11, 108}, {20, 162}, {21, 162}};
    for (const auto& h : heights)
        EXPECT_EQ(Symbole::flowHoehe(2 * h.symbols), h.height) << h.symbols << " symbols";

    Symbole picker;
    picker.setSignalgeber(0);
    picker.setKammer(0);
    picker.setAnzahlKammern(2);
    // Without a name for the head the brackets are left out of the info line.
    EXPECT_EQ(picker.findChild<QLabel*>(QStringLiteral("LabelInfo"))->text(), QStringLiteral("Signalgeber 1 - Kammer 1 von 2"));

    ImageMap system;
    const ImageMap user;
    QImage bild(50, 50, QImage::Format_RGB32);
    bild.fill(Qt::red);
    system.emplace(QStringLiteral("0001"), std::make_pair(QString(), bild));
    picker.ImageSystemMap = &system;
    picker.ImageUserMap = &user;
    picker.show();
    EXPECT_FALSE(picker.findChild<QTabWidget*>()->isTabVisible(1)) << "no user symbols, no user tab";
    EXPECT_EQ(picker.stack(true).size(), 2u);
    picker.hide();
    // The picker holds a pointer to this map, so it could see the new entry; the stack still has
    // its two entries because a second showing does not lay out the pictures again.
    system.emplace(QStringLiteral("0002"), std::make_pair(QString(), bild));
    picker.show();
    EXPECT_EQ(picker.stack(true).size(), 2u) << "the pictures are laid out once";
}

TEST_F(EquipmentSymbols, AFreshInstallationShowsTheShippedSymbols)
{
    // The folder beside the program as the build leaves it; the user's own folder does not
    // exist yet, as after a fresh installation.
    useProgramFolder();
    ASSERT_FALSE(QDir(DirUserMasken).exists());
    // Twenty active groups, one for each kind: group 1 gets kind 0 and group 20 kind 19. This has
    // to be in place before make() and show().
    AD.phasenzahl = 20;
    for (int kind = 0; kind < 20; ++kind)
        SigGrpStamm[kind].KFBP = kind;
    make();
    form->show();

    const ImageMap& system = data().imageSystemMap();
    // A lower bound, so that adding shipped pictures does not break the test.
    ASSERT_GE(system.size(), 40u);
    for (const auto& [name, entry] : system)
        EXPECT_FALSE(entry.first.isEmpty()) << name.toStdString() << " has a hint";
    // The defaults of every group kind name shipped symbols: no chamber shows the question mark.
    for (int g = 1; g <= 20; ++g) {
        // Groups are counted from 1 here, heads, panels and chambers from 0. The panels show the
        // active group, so the click must come before they are read.
        data().ClickGruppe(g);
        const auto& gruppe = *data().aktiveGruppe();
        for (int j = 0; j < gruppe.m_AnzahlSignalgeber; ++j) {
            const auto& head = gruppe.Signalgeber[size_t(j)];
            for (int k = 0; k < head.getAnzahlMaskenGesamt(); ++k) {
                const QString name = head.getMaskeSymbolName(k);
                EXPECT_NE(&data().getSymbol(name, head.getMaskeSymbolSystem(k)), &data().SymbolNichtGefunden)
                    << "kind " << g - 1 << " chamber " << k << " symbol " << name.toStdString();
                const QImage shown = data().panel(j)->maskLabel(k, "ImageMaske")->pixmap().toImage();
                EXPECT_EQ(shown.size(), QSize(100, 100)) << "kind " << g - 1 << " chamber " << k;
            }
        }
    }

    // The picker offers every shipped picture; no message says there are none.
    data().ClickGruppe(1);
    struct Choice {
        int head, chamber;
        const char* symbol;
    };
    // Covers the first three chambers of the first two heads of group 1, each with a different
    // picture.
    const Choice choices[] = {{0, 0, "0002"}, {0, 1, "0032"}, {0, 2, "0053"}, {1, 0, "0021"}, {1, 1, "0003"},
                              {1, 2, "0023"}};
    for (const Choice& c : choices) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormESignalgeberausstattungSymbole"), [&](QDialog& d) {
            auto* flow = d.findChild<QWidget*>(QStringLiteral("FlowPanelSystem"));
            const auto pictures = flow->findChildren<TNamedImage*>();
            // Counts the pictures inside the system panel, which must match the loaded set one to
            // one.
            EXPECT_EQ(pictures.size(), qsizetype(system.size()));
            EXPECT_FALSE(d.findChild<QTabWidget*>()->isTabVisible(1)) << "no user symbols yet";
            if (c.head == 0 && c.chamber == 0)
                kvtest::saveScreenshot(&d, QStringLiteral("TFormESignalgeberausstattungSymbole_Standard"));
            auto* picture = flow->findChild<TNamedImage*>(QStringLiteral("Symbol_") + QLatin1String(c.symbol));
            ASSERT_NE(picture, nullptr) << c.symbol;
            QTest::mouseClick(picture, Qt::LeftButton);
        });
        form->ImageMouseDown(data().panel(c.head)->maskLabel(c.chamber, "ImageMaske"), Qt::LeftButton, QPoint(5, 5));
        EXPECT_EQ(data().aktiveGruppe()->Signalgeber[size_t(c.head)].getMaskeSymbolName(c.chamber),
                  QLatin1String(c.symbol));
    }
    // What the window shows is the chosen picture: a red full disc in the first chamber.
    const QImage rot = data().panel(0)->maskLabel(0, "ImageMaske")->pixmap().toImage();
    // The point (50, 50) is the middle of the 100 by 100 picture; much red and little green there
    // tells the disc from a dark or yellow one.
    EXPECT_GT(rot.pixelColor(50, 50).red(), 200);
    EXPECT_LT(rot.pixelColor(50, 50).green(), 80);
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormESignalgeberausstattung_Symbole"));
}
