/*
 * Checks that entering a field by keyboard or mouse selects its whole text, so that the next key
 * typed replaces it, while a click in a field that already has the focus just places the cursor.
 * The same steps run for a line edit and for a one-line memo through the kFields table, which
 * hides how each is clicked, filled and read. Selection is not queried directly: the tests type a
 * character and compare the resulting text. Each case needs an active window, because typing goes
 * to the application's focus widget.
 */
#include "widgets/SelectOnEntry.h"

#include "dialogs/SmallDialog.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window with a field before the one under test, so Tab and a click both enter it.
struct EntryWindow {
    // The fields are created without a parent and handed to window by the layout, which makes
    // window their owner. The order in which they are added also gives the tab chain: vorher,
    // zahl, memo, and back to vorher.
    EntryWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(vorher);
        layout->addWidget(zahl);
        layout->addWidget(memo);
        selectOnEntry(zahl);
        MakeOneLineMemo(memo, 6);
        memo->setFixedHeight(22); // one line high, as the forms make them
        window.show();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // tippe and the focus checks depend on it.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    QLineEdit* vorher = new QLineEdit;
    QLineEdit* zahl = new QLineEdit;
    QPlainTextEdit* memo = new QPlainTextEdit;
};

// The line edit and the one-line memo, seen the same way.
struct EntryField {
    const char* name;
    // The widget that holds the keyboard focus.
    std::function<QWidget*(EntryWindow&)> widget;
    // The widget that receives the mouse. A QPlainTextEdit is a scroll area, so clicks go to its
    // viewport while the focus stays with the editor itself; for the line edit both are the same.
    std::function<QWidget*(EntryWindow&)> clicks;
    std::function<void(EntryWindow&, const QString&)> setText;
    std::function<QString(EntryWindow&)> text;
};

const EntryField kFields[] = {
    {"line edit", [](EntryWindow& w) { return w.zahl; }, [](EntryWindow& w) { return w.zahl; },
     [](EntryWindow& w, const QString& t) { w.zahl->setText(t); }, [](EntryWindow& w) { return w.zahl->text(); }},
    {"one-line memo", [](EntryWindow& w) { return w.memo; }, [](EntryWindow& w) { return w.memo->viewport(); },
     [](EntryWindow& w, const QString& t) { SetMemoText(w.memo, t); }, [](EntryWindow& w) { return MemoText(w.memo); }},
};

// Types into whatever has the focus, so a field that failed to take it shows up as unchanged text.
void tippe(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }

} // namespace

TEST(SelectOnEntry, TabIntoAFieldAndTypingReplacesTheValue)
{
    const struct {
        Qt::Key key;
        const char* typed;
    } ways[] = {{Qt::Key_Tab, "0"}, {Qt::Key_Backtab, "7"}};
    // A new window per field and direction keeps the text, cursor and focus of one case out of the
    // next.
    for (const EntryField& f : kFields) {
        for (const auto& way : ways) {
            EntryWindow w;
            f.setText(w, QStringLiteral("1a"));
            // From the first field, forwards or round the chain backwards.
            w.vorher->setFocus(Qt::OtherFocusReason);
            // Tab reaches zahl after one press and memo after two; Backtab reaches memo first and
            // zahl second. Coming back to vorher means the field was missed, and the assertion
            // ends what would otherwise be an endless loop.
            while (QApplication::focusWidget() != f.widget(w)) {
                QTest::keyClick(QApplication::focusWidget(), way.key);
                ASSERT_NE(QApplication::focusWidget(), w.vorher) << f.name << ": the chain went round without it";
            }
            tippe(QLatin1String(way.typed));
            // With nothing selected, typing 0 would leave the old characters in place, as in 01a
            // or 1a0.
            EXPECT_EQ(f.text(w), QLatin1String(way.typed)) << f.name << " entered by " << QKeySequence(way.key).toString().toStdString();
        }
    }
}

TEST(SelectOnEntry, TheEnteringClickSelectsALaterClickPlacesTheCursor)
{
    for (const EntryField& f : kFields) {
        EntryWindow w;
        f.setText(w, QStringLiteral("1a"));
        w.vorher->setFocus(Qt::OtherFocusReason);
        QWidget* clicks = f.clicks(w);
        // Close to the left edge, so that a click which places the cursor puts it before the first
        // character.
        const QPoint links(4, clicks->height() / 2);
        QTest::mouseClick(clicks, Qt::LeftButton, {}, links);
        ASSERT_EQ(QApplication::focusWidget(), f.widget(w)) << f.name;
        tippe(QStringLiteral("0"));
        EXPECT_EQ(f.text(w), QStringLiteral("0")) << f.name << ": the entering click selects everything";

        tippe(QStringLiteral("5"));
        QTest::mouseClick(clicks, Qt::LeftButton, {}, links);
        tippe(QStringLiteral("9"));
        // The text is 05 before the second click. The cursor then stands at the front and 9 gives
        // 905; selecting again would give 9, and an unmoved cursor 059.
        EXPECT_EQ(f.text(w), QStringLiteral("905")) << f.name << ": a click in the focused field only moves the cursor";
    }
}

TEST(SelectOnEntry, TheEnteringClickReplacesWhatTheWindowSelectedOnEntering)
{
    // The editors select their fields' text on entering before the click reaches the field; a
    // press inside that selection must not leave the cursor where it landed.
    for (const EntryField& f : kFields) {
        EntryWindow w;
        f.setText(w, QStringLiteral("5"));
        QWidget* field = f.widget(w);
        // Stands in for the editor window: it selects the text when the focus arrives and returns
        // false, so the field still gets the event. Qt calls the filter installed last first,
        // which puts this selection ahead of any filter the field already has.
        struct SelectsOnFocusIn : QObject {
            std::function<void()> select;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::FocusIn)
                    select();
                return false;
            }
        } entering;
        entering.select = [&w, field] {
            if (field == w.zahl)
                w.zahl->selectAll();
            else
                w.memo->selectAll();
        };
        field->installEventFilter(&entering);
        w.vorher->setFocus(Qt::OtherFocusReason);
        QWidget* clicks = f.clicks(w);
        // One point lies at the start of the text, the other near the right edge, past the single
        // character.
        for (const QPoint at : {QPoint(4, clicks->height() / 2), QPoint(clicks->width() - 4, clicks->height() / 2)}) {
            // Takes the focus away again, so the second click is an entering click too.
            w.vorher->setFocus(Qt::OtherFocusReason);
            QTest::mouseClick(clicks, Qt::LeftButton, {}, at);
            ASSERT_EQ(QApplication::focusWidget(), field) << f.name;
            tippe(QStringLiteral("1"));
            // A cursor left by the press would give 15 or 51 in the first round and 11 in the
            // second.
            EXPECT_EQ(f.text(w), QStringLiteral("1")) << f.name << " clicked at x " << at.x();
        }
        field->removeEventFilter(&entering);
    }
}
