#include "DialogTestSupport.h"

#include "support/ScriptedMessageBoxes.h"

#include "common/MessageHook.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

// An editor with one number field from 1 to 20 and an OK button.
class ZahlEditor : public TEditorForm {
public:
    ZahlEditor() : TEditorForm(QStringLiteral("FTestZahl"), Announce::Open)
    {
        setClientSize(200, 80);
        feld = new TDigitField(this, "MemoZahl", "UpDownZahl", QRect(8, 8, 40, 21), 1, 20, 2);
        ok = new QPushButton(QStringLiteral("Ok"), this);
        ok->setObjectName(QStringLiteral("ButtonOk"));
        ok->setGeometry(100, 40, 75, 25);
        connect(ok, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
        routeKeys();
    }
    void ButtonOkClick() override
    {
        if (EinErr())
            return;
        ++oks;
        closeByButton();
    }

    TDigitField* feld = nullptr;
    QPushButton* ok = nullptr;
    int oks = 0;
};

class EditorKitTest : public testing::Test {
protected:
    void SetUp() override
    {
        kvtest::showActive(editor);
        editor.feld->setValue(5);
    }
    void TearDown() override { EditorOpeners::clearOpen(); }
    QPlainTextEdit* memo() { return editor.feld->memo(); }
    void type(const char* text)
    {
        memo()->setFocus();
        memo()->clear();
        QTest::keyClicks(memo(), QString::fromLatin1(text));
    }
    void leaveToButton()
    {
        editor.ok->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    ZahlEditor editor;
};

} // namespace

// Leaving the field checks it aloud and brings the focus back on an error.
TEST_F(EditorKitTest, LeavingTheFieldChecksTheEntry)
{
    struct Row {
        const char* text;
        QString message; // empty: no box
    };
    const Row rows[] = {
        {"", QStringLiteral("Eingabe fehlt.")},
        {"25", QStringLiteral("Eingabe muß 1 bis 20 sein")},
        {"0", QStringLiteral("Eingabe muß 1 bis 20 sein")},
        {"20", {}},
        {"07", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        type(row.text);
        EXPECT_EQ(editor.EinErr(), !row.message.isEmpty()) << "checked silently while typing";
        ScriptedMessageBoxes boxes;
        if (!row.message.isEmpty())
            boxes.expectText(row.message, Ok);
        leaveToButton();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(boxes.shown().size(), row.message.isEmpty() ? 0u : 1u);
        EXPECT_EQ(editor.focusWidget() == memo(), !row.message.isEmpty());
        // The box took the activation; the user comes back to the editor.
        kvtest::showActive(editor);
    }
}

// The field's own arrows are no leaving: no box, and they step from the typed text and wrap.
TEST_F(EditorKitTest, TheUpDownStepsFromTheTextWithoutABox)
{
    struct Row {
        const char* text;
        bool up;
        const char* result;
    };
    const Row rows[] = {{"20", true, "1"}, {"1", false, "20"}, {"7", true, "8"}, {"", true, "6"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        type(row.text);
        TUpDown* arrows = editor.feld->upDown();
        const QPoint at(arrows->width() / 2, row.up ? 2 : arrows->height() - 2);
        QTest::mouseClick(arrows, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(memo()->toPlainText(), QString::fromLatin1(row.result));
        EXPECT_TRUE(arrows->hasFocus());
        EXPECT_FALSE(editor.EinErr());
        editor.feld->setValue(5);
    }
}

// A field in error refuses every close, without asking; the close box of a valid editor whose
// values changed asks and on Ja closes through OK, from inside the close request.
TEST_F(EditorKitTest, AFieldInErrorRefusesEveryClose)
{
    memo()->clear();
    ASSERT_TRUE(editor.EinErr());
    editor.close();
    EXPECT_TRUE(editor.isVisible());
    editor.ok->click();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.oks, 0);

    editor.feld->setValue(3);
    ScriptedMessageBoxes boxes;
    boxes.expect(14404, Ja);
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.oks, 1);
    EXPECT_FALSE(EditorOpeners::isOpen(QStringLiteral("FTestZahl")));

    // Once OK closed the editor, a close request without a change asks nothing; after a
    // change it asks again.
    kvtest::showActive(editor);
    EXPECT_TRUE(EditorOpeners::isOpen(QStringLiteral("FTestZahl")));
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(boxes.shown().size(), 1u);
    kvtest::showActive(editor);
    editor.feld->setValue(4);
    boxes.expect(14404, Nein);
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.oks, 1);
    EXPECT_EQ(boxes.pending(), 0);
}

// The number field shows where the keys go: its frame is drawn in the highlight colour while
// it has the focus, and plainly once the focus has left it.
TEST_F(EditorKitTest, TheFocusedFieldShowsItsFocusInItsFrame)
{
    const QColor markiert = memo()->palette().color(QPalette::Active, QPalette::Highlight);
    const auto rand = [this] {
        const QImage bild = memo()->grab().toImage();
        return QColor(bild.pixel(0, bild.height() / 2));
    };
    memo()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(memo()->hasFocus());
    EXPECT_EQ(rand().rgb(), markiert.rgb()) << qPrintable(rand().name());
    leaveToButton();
    ASSERT_FALSE(memo()->hasFocus());
    EXPECT_NE(rand().rgb(), markiert.rgb());
}
