// The main of the core test program: a QCoreApplication and no UI at all, fresh homes, and
// a message hook that fails a test on any message the core puts to the user, since no box
// is there to script.

#include "RunTests.h"
#include "TempHome.h"

#include "common/MessageHook.h"

#include <QCoreApplication>


namespace {

int unexpectedMessage(const QString& text, const QString& caption, int flags)
{
    ADD_FAILURE() << "unexpected message \"" << qPrintable(caption) << "\": " << qPrintable(text);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    kvtest::installTempHomes();
    QCoreApplication app(argc, argv);
    MessageHook::install(&unexpectedMessage);
    return kvtest::runAllTests();
}
