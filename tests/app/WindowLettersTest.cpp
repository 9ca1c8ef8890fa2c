// Alt and a letter reach one control in every window of the trees: no two buttons, check
// boxes, radio buttons, group titles or labels that lead to a control show the same
// underlined letter at once.

#include "AppFixture.h"
#include "TreeWindows.h"

#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "text/TextFields.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <map>

namespace {

// The underlined letter of a caption ("&&" is a plain ampersand), null without one.
QChar buchstabe(const QString& text)
{
    // Stopping one short of the end keeps text[i + 1] in range, so a lone "&" at the very end
    // counts as no letter. "A && &B" passes the pair at 2 and 3, meets the single "&" at 5 and
    // gives 'b'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            // Steps over the second half of the pair; without it "&&B" would give 'b', since that
            // half would look like a marker of its own.
            ++i;
            continue;
        }
        // Lower case, so that "&Save" and "&start" count as the same letter.
        return text[i + 1].toLower();
    }
    return {};
}

class WindowLettersTest : public kvtest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A fatal failure inside a called function only leaves that function; the macro ends SetUp
        // as well.
        ASSERT_NO_FATAL_FAILURE(showProgram(forms));
        DefAlles();
        AD.phasenzahl = 4;
        for (int g = 0; g < 4; ++g)
            PutString10(QStringLiteral("K%1").arg(g + 1), SigGrpStamm[g].Bezeichnung);
        kvtest::setFuerAlleFenster();
    }
    void TearDown() override
    {
        FProgPlanung = 0;
        // Released before the base class tears down; left to the member's destructor, the forms
        // would outlive that step.
        forms.reset();
        MainWindowTest::TearDown();
    }
    std::unique_ptr<TProgramForms> forms;
};

TEST_F(WindowLettersTest, EveryWindowOfTheTreesGivesEachLetterToOneControl)
{
    // Boxes are answered without a user, so none holds up the sweep; the earlier presenter is kept
    // and put back after it.
    const auto boxen = TMsgBox::setPresenter([](TMsgBox& box) {
        box.close();
        return box.result();
    });
    const auto dialoge = ModalRunner::install([](QDialog&) { return 2; });
    int fenster = 0, buchstaben = 0;
    QStringList doppelt;
    kvtest::jedesFensterDerBaeume([] {}, [&](int typ, QTreeWidgetItem* item, QWidget* w) {
        ++fenster;
        // New for each window: the same letter in two different windows is no clash.
        std::map<QChar, QString> vergeben;
        const auto pruefen = [&](const QString& text, const QWidget* c) {
            const QChar b = buchstabe(text);
            if (b.isNull())
                return;
            ++buchstaben;
            const QString wer = c->objectName() + QStringLiteral(" \"") + text + u'"';
            // The first holder of a letter stays in the map, so three controls on one letter give
            // two messages, both naming the first.
            const auto [it, neu] = vergeben.emplace(b, wer);
            if (!neu)
                doppelt << QStringLiteral("type %1, %2 (%3): '%4' in %5 and %6")
                               .arg(typ)
                               .arg(item->text(0), w->objectName(), QString(b), it->second, wer);
        };
        for (QWidget* c : w->findChildren<QWidget*>()) {
            // Children that are windows of their own are left out, and so are hidden controls: two
            // tab pages may share a letter, as they never show together.
            if (c->window() != w || !c->isVisible())
                continue;
            // A label counts only with a buddy, the control its letter leads to, and a group title
            // only when the box can be checked.
            if (auto* b = qobject_cast<QAbstractButton*>(c))
                pruefen(b->text(), c);
            else if (auto* g = qobject_cast<QGroupBox*>(c); g && g->isCheckable())
                pruefen(g->title(), c);
            else if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy() && l->textFormat() != Qt::PlainText)
                pruefen(l->text(), c);
        }
        // A window may refuse to close; hiding it gets it out of the way of the next one
        // regardless.
        w->close();
        w->hide();
    });
    TMsgBox::setPresenter(boxen);
    ModalRunner::install(dialoge);
    std::printf("%d windows, %d letters\n", fenster, buchstaben);
    EXPECT_TRUE(doppelt.isEmpty()) << qPrintable(doppelt.join(u'\n'));
    // A sweep that opened nothing would find no clash either; this floor keeps it from passing.
    EXPECT_GT(fenster, 150);
}

} // namespace

namespace {

// Every window of the trees, opened and in front, has a control with the focus, so a user
// who goes on by the keyboard sees where the keys go.
TEST_F(WindowLettersTest, EveryWindowOfTheTreesOpensWithAControlFocused)
{
    const auto boxen = TMsgBox::setPresenter([](TMsgBox& box) {
        box.close();
        return box.result();
    });
    const auto dialoge = ModalRunner::install([](QDialog&) { return 2; });
    int fenster = 0;
    QStringList ohne;
    kvtest::jedesFensterDerBaeume([] {}, [&](int typ, QTreeWidgetItem* item, QWidget* w) {
        // Other windows left open could hold the activation, and the focus with it; only the main
        // window may stay.
        for (QWidget* anderes : QApplication::topLevelWidgets()) {
            if (anderes != w && anderes != FormHaupt && anderes->isVisible())
                anderes->hide();
        }
        (void)QTest::qWaitForWindowExposed(w, 1000);
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w, 500);
        // Where the window system has not granted the activation in time, Qt is told directly,
        // since focusWidget() is null while no window of the program is active.
        if (QApplication::activeWindow() != w)
            QApplication::setActiveWindow(w);
        QCoreApplication::processEvents(); // the opening's own focus round
        ++fenster;
        QWidget* fokus = QApplication::focusWidget();
        // Focus in another window or on a hidden control counts as missing too; the message then
        // names that control.
        if (!fokus || fokus->window() != w || !fokus->isVisible())
            ohne << QStringLiteral("type %1, %2 (%3): %4")
                        .arg(typ)
                        .arg(item->text(0), w->objectName(), fokus ? fokus->objectName() : QStringLiteral("no focus"));
        w->close();
        w->hide();
    });
    TMsgBox::setPresenter(boxen);
    ModalRunner::install(dialoge);
    EXPECT_TRUE(ohne.isEmpty()) << ohne.size() << " windows:\n" << qPrintable(ohne.join(u'\n'));
    EXPECT_GT(fenster, 150);
}

} // namespace
