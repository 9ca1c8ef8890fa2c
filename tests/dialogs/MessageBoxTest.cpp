/*
 * Checks the message box from the outside: which buttons, image and size a set of flags and a text
 * give, and which answer reaches the caller. No user is needed, because a script or a presenter
 * set by the test stands in for the person and presses a button or a key. The open box is read by
 * an inspector or by the presenter, and most checks follow once the call has returned. Presenter,
 * beeper and density are static settings, so a test that changes one replaces it again before it
 * ends.
 */
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "widgets/DisplayScaling.h"
#include "dialogs/FMessageBox.h"
#include "common/MessageHook.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include <stdexcept>

using kvtest::ScriptedMessageBoxes;

namespace {

struct Seen {
    QSize client;
    QStringList buttons; // left to right
    QString image;
    QRect label;
    QFont labelFont;
    QRect imageRect;
    int maxWidth = 0;
};

// Buttons and images are judged by isHidden, which asks whether the widget itself was hidden;
// isVisible would also be false for a usable button in a window that is not up yet.
Seen inspect(TMsgBox& box)
{
    Seen s;
    s.client = box.size();
    QList<QPushButton*> shown;
    for (auto* b : box.findChildren<QPushButton*>()) {
        if (!b->isHidden())
            shown << b;
    }
    std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    for (auto* b : shown)
        s.buttons << b->text();
    // All four labels have to exist in the box, shown or not, since the result of findChild is
    // used at once.
    for (const char* name : {"ImageError", "ImageWarning", "ImageInformation", "ImageQuestion"}) {
        auto* image = box.findChild<QLabel*>(QLatin1String(name));
        if (!image->isHidden()) {
            s.image = QLatin1String(name);
            s.imageRect = image->geometry();
        }
    }
    s.label = box.findChild<QLabel*>(QStringLiteral("LabelMessage"))->geometry();
    s.labelFont = box.findChild<QLabel*>(QStringLiteral("LabelMessage"))->font();
    s.maxWidth = box.maxMessageBoxWidth();
    return s;
}

// Shows one box through the script and answers it; returns what it looked like.
Seen show(const QString& text, int flags, int answer = 1, int* result = nullptr)
{
    ScriptedMessageBoxes boxes;
    boxes.expectText(text, answer);
    Seen seen;
    boxes.setInspector([&](TMsgBox& box) { seen = inspect(box); });
    const int r = TMsgBox::ShowMessageBox(text, QStringLiteral("Test"), flags);
    if (result)
        *result = r;
    return seen;
}

const QString OK = QStringLiteral("&OK"), Abbrechen = QStringLiteral("&Abbrechen"),
              Ja = QStringLiteral("&Ja"), Nein = QStringLiteral("&Nein"),
              Wiederholen = QStringLiteral("&Wiederholen"), Ignorieren = QStringLiteral("&Ignorieren");

} // namespace

// The low four bits of the flags choose the buttons and the next four the image: 0x43 is 3 plus
// 0x40, so Ja, Nein and Abbrechen with ImageInformation. Values without a meaning fall back, 0x0F
// to a single OK and 0x50 to no image.
TEST(MessageBox, ButtonsAndImagesByFlags)
{
    const struct {
        int flags;
        QStringList buttons;
        int answer;
        const char* image;
        int width;
    } rows[] = {
        {0x00, {OK}, 1, "", 206},
        {0x01, {OK, Abbrechen}, 2, "", 206},
        {0x02, {Abbrechen, Wiederholen, Ignorieren}, 5, "", 304},
        {0x03, {Ja, Nein, Abbrechen}, 6, "", 304},
        {0x04, {Ja, Nein}, 7, "", 206},
        {0x05, {Wiederholen, Abbrechen}, 4, "", 206},
        {0x06, {OK}, 1, "", 206},
        {0x0F, {OK}, 1, "", 206},
        {0x10, {OK}, 1, "ImageError", 206},
        {0x24, {Ja, Nein}, 7, "ImageQuestion", 206},
        {0x31, {OK, Abbrechen}, 1, "ImageWarning", 206},
        {0x43, {Ja, Nein, Abbrechen}, 2, "ImageInformation", 304},
        {0x50, {OK}, 1, "", 206},
        {0xF4, {Ja, Nein}, 6, "", 206},
        {0x100, {OK}, 1, "", 206}, // higher bits are ignored
    };
    for (const auto& r : rows) {
        int seenFlags = -1;
        TMsgBox::setBeeper([&](int f) { seenFlags = f; });
        int result = 0;
        const Seen s = show(QString(), r.flags, r.answer, &result);
        // The beeper above writes to a local of this round, so one that does nothing replaces it
        // before that local is gone.
        TMsgBox::setBeeper([](int) {});
        SCOPED_TRACE(r.flags);
        EXPECT_EQ(s.buttons, r.buttons);
        EXPECT_EQ(result, r.answer);
        EXPECT_EQ(s.image, QLatin1String(r.image));
        // With 0x31 the beeper gets 0x30, the image part alone. With 0x50 there is no image, so it
        // must not be called although the masked bits are not zero.
        EXPECT_EQ(seenFlags, *r.image ? (r.flags & 0xF0) : -1) << "the alert sounds with the image";
        // an empty text gives exactly the minimum size
        EXPECT_EQ(s.client, QSize(r.width, 125));
        // the text moves right of the image; without one it keeps the full width
        const int imageWidth = *r.image ? 34 : 0;
        // With 0x24 the label starts at 10 + 34 = 44 and is 206 - 20 - 34 = 152 wide; the 20 is a
        // margin of 10 on both sides.
        EXPECT_EQ(s.label.left(), 10 + imageWidth);
        EXPECT_EQ(s.label.width(), r.width - 20 - imageWidth);
        if (*r.image) {
            // The text area is 125 - 54 = 71 high, so the image of 34 starts at 37 / 2 + 10 = 28,
            // the half pixel being dropped.
            EXPECT_EQ(s.imageRect.top(), (125 - 54 - 34) / 2 + 10) << "centred beside the text";
        }
    }
}

TEST(MessageBox, CloseBoxAnswersCancelAndEscapeDoesNothing)
{
    for (int flags : {0, 1, 2, 3, 4, 5}) {
        int result = 0;
        show(QStringLiteral("x"), flags, ScriptedMessageBoxes::CloseBox, &result);
        EXPECT_EQ(result, 2) << flags;
    }

    bool stillOpen = false;
    // The presenter takes the place of the modal loop, and what it returns becomes the answer of
    // ShowMessageBox. The box is shown first, since its visibility is what tells whether Escape
    // closed it.
    const auto previous = TMsgBox::setPresenter([&](TMsgBox& box) {
        box.show();
        QTest::keyClick(&box, Qt::Key_Escape);
        stillOpen = box.isVisible();
        // Enter presses the focused, leftmost button: "&Ja"
        QTest::keyClick(box.focusWidget(), Qt::Key_Return);
        return box.result();
    });
    EXPECT_EQ(TMsgBox::ShowMessageBox(QStringLiteral("Frage"), QStringLiteral("T"), MbYesNo | MbIconQuestion), MsgBoxAnswer::Ja);
    TMsgBox::setPresenter(previous);
    EXPECT_TRUE(stillOpen);
}

// Esc gives the way back where the box offers one beside "Ja" and "Nein", and the safe answer
// a box names; in any other box it does nothing.
TEST(MessageBox, EscapeGivesTheWayBackOrTheSafeAnswer)
{
    // 0 is none of the answers expected here, so it can stand for a box that Escape left open.
    constexpr int offen = 0;
    const struct {
        const char* name;
        int flags;
        int esc;
    } faelle[] = {
        {"Ja/Nein/Abbrechen", MbYesNoCancel | MbIconQuestion, MsgBoxAnswer::Abbrechen},
        {"Ja/Nein/Abbrechen, second button first", MbYesNoCancel | MbDefButton2, MsgBoxAnswer::Abbrechen},
        {"Ja/Nein", MbYesNo | MbIconQuestion, offen},
        {"Ja/Nein, safe Nein", MbYesNo | MbDefButton2, MsgBoxAnswer::Nein},
        {"Ok", MbOk, offen},
    };
    for (const auto& f : faelle) {
        int nachEsc = offen;
        const auto previous = TMsgBox::setPresenter([&](TMsgBox& box) {
            box.show();
            QTest::keyClick(&box, Qt::Key_Escape);
            // The state is read before hide, as a hidden box would look closed in every case.
            // Boxes that ignored Escape are still up at this point.
            nachEsc = box.isVisible() ? offen : box.result();
            box.hide();
            return nachEsc;
        });
        TMsgBox::ShowMessageBox(QStringLiteral("Frage"), QStringLiteral("T"), f.flags);
        TMsgBox::setPresenter(previous);
        EXPECT_EQ(nachEsc, f.esc) << f.name;
    }
}

TEST(MessageBox, GrowsWithTheTextAndWrapsAtTheLimit)
{
    // Six lines: text height plus the 8 px margin plus the space around the text.
    const QString lines = QStringLiteral("1. Zeile\r\n2. Zeile\r\n3. Zeile\r\n4. Zeile\r\n5. Zeile\r\n6. Zeile");
    Seen s = show(lines, 0);
    EXPECT_EQ(s.client.width(), 206) << "narrow text keeps the minimum width";
    EXPECT_GT(s.client.height(), 125);
    EXPECT_EQ(s.client.height() - s.label.height(), 54);
    // Each \r\n counts as one line break, so six lines and not twelve.
    EXPECT_EQ(s.label.height(), 6 * QFontMetrics(s.labelFont).height() + 8);

    QString longLine;
    while (longLine.size() < 400)
        longLine += QStringLiteral("Wort ");
    s = show(longLine.trimmed(), 0x30);
    EXPECT_EQ(s.maxWidth, 800);
    const int offsetX = 20 + 34;
    // The limit of 800 is for the text, and margins and image come on top, so the window may reach
    // 854. Wrapping happens between words and need not fill the line, hence a lower bound instead
    // of an exact width.
    EXPECT_LE(s.client.width(), 800 + offsetX);
    EXPECT_GT(s.client.width(), 700 + offsetX);
    EXPECT_EQ(s.client.width() - s.label.width(), offsetX);
}

TEST(MessageBox, AtAHigherDensityTheDesignSizeIsScaled)
{
    // 144 is one and a half times the usual 96: 206 gives 309, 125 gives 187.5 and is rounded up
    // to 188, the third button adds 98 * 1.5 = 147, and the limit of 800 becomes 1200.
    TDisplayScaling::setPpiOverride(144);
    const Seen two = show(QString(), 0x04, 6);
    const Seen three = show(QString(), 0x03, 6);
    TDisplayScaling::setPpiOverride(0);
    EXPECT_EQ(two.client, QSize(309, 188));
    EXPECT_EQ(three.client, QSize(309 + 147, 188));
    EXPECT_EQ(two.maxWidth, 1200);
}

// A question is never answered for the user: asked while a box is open, it is shown on top of
// that box, owned by it, and its caller gets the answer given there. A notice asked for
// meanwhile follows once the open box is answered, in the order asked.
TEST(MessageBox, AQuestionAskedWhileABoxIsOpenIsShownOnTopAndANoticeFollows)
{
    std::vector<int> nested;
    bool wasVisible = false;
    QString textAfter;
    QWidget* frageGehoert = nullptr;
    TMsgBox* erste = nullptr;
    ScriptedMessageBoxes boxes;
    // Listed in the order the boxes appear, not the order they are asked for: zweite is asked for
    // before Frage but waits until erste is answered, while Frage comes up at once.
    boxes.expectText(QStringLiteral("erste"), 1);
    boxes.expectText(QStringLiteral("Frage"), MsgBoxAnswer::Nein);
    boxes.expectText(QStringLiteral("zweite"), 1);
    boxes.expectText(QStringLiteral("dritte"), 1);
    boxes.setInspector([&](TMsgBox& box) {
        if (box.messageText() == QStringLiteral("Frage"))
            frageGehoert = box.parentWidget();
        // The inspector also runs for the other boxes; only erste may ask for more, or each box
        // would open further ones.
        if (box.messageText() != QStringLiteral("erste"))
            return;
        erste = &box;
        wasVisible = TMsgBox::IsVisible();
        nested.push_back(TMsgBox::ShowMessageBox(QStringLiteral("zweite"), QStringLiteral("T"), MbOk | MbIconWarning));
        nested.push_back(TMsgBox::ShowMessageBox(QStringLiteral("Frage"), QStringLiteral("T"), MbYesNo));
        nested.push_back(TMsgBox::ShowMessageBox(QStringLiteral("dritte"), QStringLiteral("T"), MbOk));
        textAfter = box.messageText();
    });
    EXPECT_EQ(TMsgBox::ShowMessageBox(QStringLiteral("erste"), QStringLiteral("T"), MbOk), MsgBoxAnswer::Ok);
    EXPECT_TRUE(wasVisible);
    EXPECT_EQ(nested, (std::vector<int>{-1, MsgBoxAnswer::Nein, -1})) << "the notices go on, the question is answered";
    EXPECT_EQ(frageGehoert, erste) << "the question belongs to the open box";
    EXPECT_EQ(textAfter, QStringLiteral("erste"));
    EXPECT_FALSE(TMsgBox::IsVisible());
    ASSERT_EQ(boxes.shown().size(), 4u);
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("Frage"));
    EXPECT_EQ(boxes.shown()[2].flags, MbOk | MbIconWarning);
    EXPECT_EQ(boxes.pending(), 0);
}

// From inside another box's own event loop (a timer or a queued call running while it is up)
// and directly from the code that shows it, each kind of box gets the answer the user gives,
// never -1 unseen: a notice shown later answers nobody, a question is answered on top.
TEST(MessageBox, NoCallerReceivesAnAnswerTheUserDidNotGive)
{
    struct Art {
        const char* name;
        int flags;
        int antwort;
    };
    const Art arten[] = {
        {"Ja/Nein", MbYesNo | MbIconQuestion, MsgBoxAnswer::Ja},
        {"Ja/Nein, Nein", MbYesNo | MbIconQuestion, MsgBoxAnswer::Nein},
        {"Ja/Nein/Abbrechen", MbYesNoCancel | MbIconQuestion, MsgBoxAnswer::Abbrechen},
        {"Ja/Nein/Abbrechen, Nein", MbYesNoCancel | MbIconWarning, MsgBoxAnswer::Nein},
    };
    for (const bool warteschlange : {true, false}) {
        for (const Art& art : arten) {
            SCOPED_TRACE(std::string(art.name) + (warteschlange ? ", queued" : ", direct"));
            int tiefe = 0;
            // -2 is neither an answer nor the -1 of a postponed notice, so a question that was
            // never asked is noticed.
            int bekommen = -2;
            QString gezeigt;
            QWidget* gehoert = nullptr;
            TMsgBox* offen = nullptr;
            const auto frage = [&] {
                bekommen = TMsgBox::ShowMessageBox(QStringLiteral("Frage"), QStringLiteral("T"), art.flags);
            };
            const auto vorher = TMsgBox::setPresenter([&](TMsgBox& box) {
                // The presenter is entered twice: with tiefe 1 for the notice and, from within
                // that call, with tiefe 2 for the question.
                if (++tiefe > 1) {
                    // The question, answered by the user's button.
                    gezeigt = box.messageText();
                    gehoert = box.parentWidget();
                    --tiefe;
                    box.buttonFor(art.antwort)->click();
                    return box.result();
                }
                offen = &box;
                if (warteschlange) {
                    // Runs in this box's event loop, then the user closes the box.
                    QMetaObject::invokeMethod(qApp, frage, Qt::QueuedConnection);
                    // Both calls are posted before exec and run in that order, so the question has
                    // been answered by the time OK is clicked and exec returns.
                    QMetaObject::invokeMethod(qApp, [&box] { box.buttonFor(MsgBoxAnswer::Ok)->click(); },
                                              Qt::QueuedConnection);
                    const int r = box.exec();
                    --tiefe;
                    return r;
                }
                // No event loop of the notice runs on this way: the question is asked straight
                // from the presenter, and the result is read after a click.
                frage();
                --tiefe;
                box.buttonFor(MsgBoxAnswer::Ok)->click();
                return box.result();
            });
            EXPECT_EQ(TMsgBox::ShowMessageBox(QStringLiteral("Hinweis"), QStringLiteral("T"), MbOk), MsgBoxAnswer::Ok);
            TMsgBox::setPresenter(vorher);
            EXPECT_EQ(gezeigt, QStringLiteral("Frage"));
            EXPECT_EQ(bekommen, art.antwort);
            EXPECT_EQ(gehoert, offen);
            EXPECT_FALSE(TMsgBox::IsVisible());
        }
    }
}

// The exception has to reach the caller and still leave no box behind: one that counted as open
// would make the next notice wait and return -1.
TEST(MessageBox, AnExceptionWhileShownClosesTheBox)
{
    const auto previous = TMsgBox::setPresenter([](TMsgBox&) -> int { throw std::runtime_error("x"); });
    EXPECT_THROW(TMsgBox::ShowMessageBox(QStringLiteral("a"), QStringLiteral("b"), MbOk), std::runtime_error);
    TMsgBox::setPresenter(previous);
    EXPECT_FALSE(TMsgBox::IsVisible());
}

TEST(MessageBox, TableTextsAndTheCoreHookReachTheBox)
{
    ScriptedMessageBoxes boxes;
    // The same text number is expected twice with different answers: the direct call takes 6 and
    // the hook 7, which shows that each caller got its own box.
    boxes.expect(14403, 6).expect(14403, 7);
    EXPECT_EQ(TMsgBox::ShowMessageBox(14403, 1005, MbYesNo | MbIconQuestion), MsgBoxAnswer::Ja);
    EXPECT_EQ(MessageHook::show(14403, 1005, MbYesNo | MbIconQuestion), MsgBoxAnswer::Nein);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1005));
    EXPECT_EQ(boxes.shown()[1].flags, 0x24);
}

TEST(MessageBox, Screenshots)
{
    ScriptedMessageBoxes boxes;
    // Only the flags choose the file name, so a box with flags other than 0x24 is saved as
    // TMsgBox_wrapped.
    boxes.setInspector([](TMsgBox& box) {
        kvtest::saveScreenshot(&box, box.flags() == 0x24 ? QStringLiteral("TMsgBox_0x24")
                                                         : QStringLiteral("TMsgBox_wrapped"));
    });
    const QString question = StringTools::substResourceString(14403, QStringLiteral("{1}"), QStringLiteral("3"));
    QString longText;
    for (int i = 0; i < 6; ++i)
        longText += QString::fromUtf8("Die Zwischenzeit zwischen den Gruppen ist kleiner als die Mindestzwischenzeit. ");
    boxes.expectText(question, 7).expectText(longText, 1);
    EXPECT_EQ(TMsgBox::ShowMessageBox(question, LoadStr(1005), MbYesNo | MbIconQuestion), MsgBoxAnswer::Nein);
    EXPECT_EQ(TMsgBox::ShowMessageBox(longText, LoadStr(1003), MbIconInformation), MsgBoxAnswer::Ok);
}
