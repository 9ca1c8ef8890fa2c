/*
 * Checks the functions that turn typed text into numbers and those that ask the user a question.
 * Message boxes are scripted: a test first states which text or text id it expects and which
 * button is pressed, then calls the function, then looks at the caption and flags of what was
 * shown. A box that was not scripted fails the test, so a script left empty also proves silence.
 * Answer 6 stands for Ja and 7 for Nein throughout.
 */
#include "support/ScriptedMessageBoxes.h"

#include "common/MessageHook.h"
#include "common/InputChecks.h"

#include <gtest/gtest.h>

#include <functional>

using kvtest::ScriptedMessageBoxes;

namespace {

// Shared by the rows that break the range 0 to 99 in different ways: letter, blank, decimal point
// and foreign digit all get the same message as a number out of range.
const QString kRange0to99 = QString::fromUtf8("Eingabe muß 0 bis 99 sein");

} // namespace

// The text must consist of ASCII digits only, and the value must lie within both bounds, which are
// included. Otherwise the result is -1 after one box. Empty text gets a message of its own.
TEST(InputChecks, NurZiffernAnswersAndMessages)
{
    const struct {
        const char* name;
        QString text;
        int32_t from, to;
        int32_t expected;
        QString message; // empty: no box
    } rows[] = {
        {"in range", QStringLiteral("12"), 0, 99, 12, {}},
        {"leading zeros", QStringLiteral("007"), 0, 10, 7, {}},
        {"upper bound included", QStringLiteral("99"), 0, 99, 99, {}},
        {"below range", QStringLiteral("0"), 1, 12, -1, QString::fromUtf8("Eingabe muß 1 bis 12 sein")},
        {"letter", QStringLiteral("1a"), 0, 99, -1, kRange0to99},
        {"minus sign even within bounds", QStringLiteral("-5"), -10, 10, -1,
         QString::fromUtf8("Eingabe muß -10 bis 10 sein")},
        {"blank", QStringLiteral(" 5"), 0, 99, -1, kRange0to99},
        {"decimal point", QStringLiteral("5.0"), 0, 99, -1, kRange0to99},
        {"non-ASCII digit", QString::fromUtf8("٣"), 0, 99, -1, kRange0to99},
        {"beyond 32 bits", QStringLiteral("4294967296"), 0, 2147483647, -1,
         QString::fromUtf8("Eingabe muß 0 bis 2147483647 sein")},
        {"largest 32-bit value", QStringLiteral("2147483647"), 0, 2147483647, 2147483647, {}},
        {"many leading zeros", QStringLiteral("000000000000042"), 0, 99, 42, {}},
        {"empty", QString(), 0, 99, -1, QStringLiteral("Eingabe fehlt.")},
    };
    for (const auto& r : rows) {
        // A new script for each row, so boxes of one row are not counted in the next.
        ScriptedMessageBoxes boxes;
        if (!r.message.isEmpty())
            boxes.expectText(r.message, 1);
        EXPECT_EQ(NurZiffern(r.text, r.from, r.to), r.expected) << r.name;
        // Catches the opposite of an unexpected box: a message that was scripted but never came.
        EXPECT_EQ(boxes.pending(), 0) << r.name;
        if (!r.message.isEmpty()) {
            // Stops here when the count is wrong, as the lines below index the first box.
            ASSERT_EQ(boxes.shown().size(), 1u) << r.name;
            EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Fehler")) << r.name;
            EXPECT_EQ(boxes.shown()[0].flags, 16) << r.name;
        }
    }
}

TEST(InputChecks, SilentForms)
{
    // No box is scripted: any message would fail the test.
    EXPECT_EQ(NurZiffernOM(QString(), 0, 99), -1);
    EXPECT_EQ(NurZiffernOM(QStringLiteral("12"), 0, 99), 12);
    EXPECT_EQ(NurZiffernOM(QStringLiteral("100"), 0, 99), -1);
    // A plus sign is refused although the value 1 lies in the range.
    EXPECT_EQ(NurZiffernOM(QStringLiteral("+1"), 0, 99), -1);
    EXPECT_EQ(NurZiffernOM(QStringLiteral("99999999999"), 0, 2147483647), -1);
    // GetInt answers 0 for empty or unreadable text and for a number beyond 32 bits, so a typed
    // "0" looks the same as a failure.
    EXPECT_EQ(GetInt(QString()), 0);
    EXPECT_EQ(GetInt(QStringLiteral("42")), 42);
    EXPECT_EQ(GetInt(QStringLiteral("4x")), 0);
    // One more than the largest 32-bit value.
    EXPECT_EQ(GetInt(QStringLiteral("2147483648")), 0);
}

TEST(InputChecks, StandardQuestions)
{
    {
        ScriptedMessageBoxes boxes;
        // The boxes are expected in this order. FrageProgClear takes an index counted from 0 and
        // shows it counted from 1: 0 asks about "Programm 1" and 11 about "Programm 12".
        boxes.expect(14402, 6).expectText(QString::fromUtf8("Programm 1 löschen ?"), 7)
            .expectText(QString::fromUtf8("Programm 12 löschen ?"), 6);
        EXPECT_EQ(FrageClear(), MsgBoxAnswer::Ja);
        EXPECT_EQ(FrageProgClear(0), MsgBoxAnswer::Nein);
        EXPECT_EQ(FrageProgClear(11), MsgBoxAnswer::Ja);
        for (const auto& shown : boxes.shown()) {
            EXPECT_EQ(shown.caption, QString::fromUtf8("Bitte bestätigen"));
            EXPECT_EQ(shown.flags, MbYesNo | MbDefButton2) << "its safe answer is Nein";
        }
    }

    // These questions differ only in their text id, so one loop covers them.
    const struct {
        const char* name;
        std::function<bool()> ask;
        int textId;
        int flags;
        QString caption;
    } questions[] = {
        {"Stammdaten", FrageStammdaten, 14405, 52, QStringLiteral("Warnung")},
        {"Zwischen", FrageZwischen, 14406, 52, QStringLiteral("Warnung")},
        {"Verriegelungen", FrageVerriegelungen, 14407, 52, QStringLiteral("Warnung")},
        {"Berechnen", FrageBerechnen, 14408, 52, QStringLiteral("Warnung")},
        {"Signalzeiten", FrageSignalzeiten, 14409, 52, QStringLiteral("Warnung")},
    };
    for (const auto& q : questions) {
        ScriptedMessageBoxes boxes;
        // Asked twice, first answered with Ja and then with Nein, so a function that ignores the
        // answer fails.
        boxes.expect(q.textId, 6).expect(q.textId, 7);
        EXPECT_TRUE(q.ask()) << q.name;
        EXPECT_FALSE(q.ask()) << q.name;
        ASSERT_EQ(boxes.shown().size(), 2u) << q.name;
        EXPECT_EQ(boxes.shown()[0].flags, q.flags) << q.name;
        EXPECT_EQ(boxes.shown()[0].caption, q.caption) << q.name;
    }
}

// The close question after an edit offers a way back: "Abbrechen", and a box that could not
// open, keep the window and its edits; an answer given beforehand is not asked again.
TEST(InputChecks, TheCloseQuestionOffersAWayBack)
{
    const struct {
        int antwort;
        Uebernahme erwartet;
    } faelle[] = {
        {MsgBoxAnswer::Ja, Uebernahme::Ja},
        {MsgBoxAnswer::Nein, Uebernahme::Nein},
        {MsgBoxAnswer::Abbrechen, Uebernahme::Bleiben},
    };
    for (const auto& f : faelle) {
        ScriptedMessageBoxes boxes;
        boxes.expect(9400, f.antwort);
        EXPECT_EQ(FrageUebernehmen(9400), f.erwartet) << f.antwort;
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].flags, MbYesNoCancel | MbIconQuestion);
        EXPECT_EQ(boxes.shown()[0].caption, QString::fromUtf8("Bitte bestätigen"));
    }
    // This presenter shows nothing and returns -1, which matches no button, as when a box could
    // not open.
    const MessageHook::Presenter vorher =
        MessageHook::install([](const QString&, const QString&, int) { return -1; });
    EXPECT_EQ(FrageUebernehmen(), Uebernahme::Bleiben) << "no box";
    // The presenter is global, so the former one must be put back before anything else asks.
    MessageHook::install(vorher);
    ScriptedMessageBoxes keine;
    for (const bool ja : {true, false}) {
        // The answer given beforehand holds while this object lives, so each pass declares its
        // own.
        const UebernehmenBeantwortet beantwortet(ja);
        EXPECT_EQ(FrageUebernehmen(), ja ? Uebernahme::Ja : Uebernahme::Nein);
    }
    // Confirms that neither pass showed a box.
    EXPECT_TRUE(keine.shown().empty());
}
