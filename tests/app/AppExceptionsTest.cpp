// Exceptions that leave an event handler: the delivery catches them and the main window's
// handler tells the user; the printer's own failure has its own text.

#include "AppFixture.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/AppExceptions.h"
#include "common/Exception.h"
#include "dialogs/FMessageBox.h"
#include "text/Texts.h"

#include <QEvent>

#include <gtest/gtest.h>

#include <stdexcept>

using kvtest::MainWindowTest;

namespace {

// Adds nothing to its base, so the last case below can tell whether a derived type keeps its own
// text.
class PaperJam : public EPrinter {
public:
    using EPrinter::EPrinter;
};

// An object whose event handler fails, as a faulty handler would.
class Failing : public QObject {
public:
    std::function<void()> fail;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            fail();
        // QObject::event returns true for a user event, so a true result from deliver() means that
        // the handler ran to its end.
        return QObject::event(e);
    }
};

// Sends the event inside the guard, whose result is false when the handler threw. The event can
// live on the stack because sendEvent returns only after delivery.
bool deliver(Failing& target)
{
    QEvent event(QEvent::User);
    return AppExceptions::guard(&target, [&] { return QCoreApplication::sendEvent(&target, &event); });
}

} // namespace

TEST_F(MainWindowTest, AnExceptionLeavingAHandlerIsShownAndTheProgramGoesOn)
{
    auto main = makeMain();
    kvtest::ScriptedMessageBoxes boxes;
    Failing target;

    struct Case {
        const char* name;
        std::function<void()> fail;
        QString shown;
    };
    // The order counts: the checks after the loop pick entries 0, 3 and 4 by index. An EPrinter
    // without text is expected to show the stock text 11921, one with text its own.
    const Case cases[] = {
        {"the program's own", [] { throw Exception(QStringLiteral("Datei nicht lesbar")); },
         QStringLiteral("Datei nicht lesbar")},
        {"the library's", [] { throw std::runtime_error("bad thing"); }, QStringLiteral("bad thing")},
        {"anything else", [] { throw 42; }, QString()},
        {"the printer's", [] { throw EPrinter(QString()); }, LoadStr(11921)},
        {"the printer's file that could not be written",
         [] { throw EPrinter(QStringLiteral("Die Datei /x/a.pdf konnte nicht geschrieben werden:\r\nNo space left on device")); },
         QStringLiteral("Die Datei /x/a.pdf konnte nicht geschrieben werden:\r\nNo space left on device")},
        {"one derived from the printer's is shown plainly", [] { throw PaperJam(QStringLiteral("Papierstau")); },
         QStringLiteral("Papierstau")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.fail = c.fail;
        boxes.expectText(c.shown, 1);
        EXPECT_FALSE(deliver(target));
    }
    // Must be an ASSERT, since the lines below index into the list and a shorter one would be read
    // past its end.
    ASSERT_EQ(boxes.shown().size(), 6u);
    for (int printer : {3, 4}) {
        EXPECT_EQ(boxes.shown()[size_t(printer)].caption, LoadStr(1004));
        EXPECT_EQ(boxes.shown()[size_t(printer)].flags, 16);
    }
    EXPECT_EQ(boxes.shown()[0].flags, 16);

    // An empty lambda, not an empty std::function: calling the latter would throw
    // std::bad_function_call and the delivery would count as failed.
    target.fail = [] {};
    EXPECT_TRUE(deliver(target)) << "a handler that does not fail is delivered as usual";
}

TEST_F(MainWindowTest, WithoutAMainWindowTheMessageIsShownPlainly)
{
    // No makeMain() here, so the message has to reach the box without a main window's handler.
    kvtest::ScriptedMessageBoxes boxes;
    Failing target;
    target.fail = [] { throw Exception(QStringLiteral("vor dem Hauptfenster")); };
    boxes.expectText(QStringLiteral("vor dem Hauptfenster"), 1);
    deliver(target);
}

TEST_F(MainWindowTest, AHandlerThatFailsItselfDoesNotUnwindIntoTheToolkit)
{
    // The handler is global to the process, so the previous one is kept and put back for the tests
    // that follow.
    const AppExceptions::Handler previous =
        AppExceptions::setHandler([](QObject*, const std::exception&) { throw std::logic_error("again"); });
    Failing target;
    target.fail = [] { throw Exception(QStringLiteral("first")); };
    // EXPECT rather than ASSERT, so the test goes on to restore the handler even when this fails.
    EXPECT_NO_THROW(deliver(target));
    AppExceptions::setHandler(previous);
}

TEST_F(MainWindowTest, AnExceptionWhileShowingIsReportedAsSuch)
{
    auto main = makeMain();
    int calls = 0;
    // The first call throws in place of showing the original message; the second must be the
    // report about that failure, with the text of the new exception and not "original". The
    // presenter captures calls by reference, so it has to be removed before the test returns.
    const TMsgBox::Presenter previous = TMsgBox::setPresenter([&](TMsgBox& box) -> int {
        if (++calls == 1)
            throw std::runtime_error("box broke");
        EXPECT_EQ(box.windowTitle(), u"Exception during exception handling");
        EXPECT_EQ(box.messageText(), u"box broke ");
        return 1;
    });
    // Calls the main window's handler directly, without deliver() and its guard.
    main->AppException(main.get(), Exception(QStringLiteral("original")));
    EXPECT_EQ(calls, 2);
    TMsgBox::setPresenter(previous);
}
