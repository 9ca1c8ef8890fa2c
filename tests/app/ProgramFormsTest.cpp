// The program as main() builds it: every window and command the main window can ask the
// editor registry for is there, so no entry of the main window says that a function is not
// available.

#include "AppFixture.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/ProgramForms.h"
#include "common/FormHooks.h"
#include "dialogs/EditorOpeners.h"
#include "link/PrintRequests.h"

#include <QFile>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>

using kvtest::MainWindowTest;
namespace EO = EditorOpeners;

namespace {

// Every key the registry headers declare, read from the headers themselves so that a key
// added later is walked too.
QStringList declaredKeys()
{
    QStringList keys;
    const QRegularExpression declaration(
        QString::fromLatin1(R"re(inline const QString (\w+)\s*=\s*QStringLiteral\("(\w+)"\);)re"));
    for (const char* header : {"/src/dialogs/EditorOpeners.h", "/src/checks/EditorChecks.h"}) {
        QFile file(QStringLiteral(KV_SOURCE_DIR) + QLatin1String(header));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << header;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : declaration.globalMatch(text)) {
            EXPECT_EQ(m.captured(1), m.captured(2)) << "a key is named as it reads";
            keys << m.captured(2);
        }
    }
    return keys;
}

// The keys registered as commands rather than windows.
const QStringList kCommands = {QStringLiteral("SpeedButtonSenden"),     QStringLiteral("SpeedButtonEmpfangen"),
                               QStringLiteral("SpeedButtonAus"),        QStringLiteral("MNeuesProgramm"),
                               QStringLiteral("MDatenLaden"),           QStringLiteral("MDatenSpeichern"),
                               QStringLiteral("MDatenSpeichernUnter"),  QStringLiteral("MMorvanedatenerstellen"),
                               QStringLiteral("MEmailVersenden")};

} // namespace

TEST_F(MainWindowTest, EveryRegistryKeyIsServedByTheWholeProgram)
{
    const QStringList keys = declaredKeys();
    ASSERT_GT(keys.size(), 90) << "the headers were read";
    {
        TProgramForms forms({QStringLiteral("Korvalinde100")});
        // Making a window on first use asks nothing; any box here fails the test.
        kvtest::ScriptedMessageBoxes boxes;
        for (const QString& key : keys) {
            SCOPED_TRACE(qPrintable(key));
            ASSERT_TRUE(EO::has(key)) << "nothing registered";
            if (kCommands.contains(key))
                continue;
            // The transfer window is made by the transfer commands; until then it has none.
            if (key == EO::FSend)
                continue;
            EXPECT_NE(EO::window(key), nullptr) << "registered without a window";
        }
        // What the openers and checks ask of the windows besides showing them; a window
        // without it would have its opener say that the function is not available.
        const struct {
            const QString* key;
            std::function<bool()> offers;
        } capabilities[] = {
            {&EO::FPhasenplan, [] { return EO::windowAs<EO::IPlanTypEditor>(EO::FPhasenplan) != nullptr; }},
            {&EO::FPhasenplan, [] { return EO::windowAs<EO::IPlanEditorClose>(EO::FPhasenplan) != nullptr; }},
            {&EO::FEinProg, [] { return EO::windowAs<EO::IPlanTypEditor>(EO::FEinProg) != nullptr; }},
            {&EO::FAus1Prog, [] { return EO::windowAs<EO::IPlanTypEditor>(EO::FAus1Prog) != nullptr; }},
            {&EO::FAus2Prog, [] { return EO::windowAs<EO::IPlanTypEditor>(EO::FAus2Prog) != nullptr; }},
            {&EO::FEinSchritt, [] { return EO::windowAs<EO::IPlanTypEditor>(EO::FEinSchritt) != nullptr; }},
            {&EO::FAus1Schritt, [] { return EO::windowAs<EO::IPlanTypEditor>(EO::FAus1Schritt) != nullptr; }},
            {&EO::FAus2Schritt, [] { return EO::windowAs<EO::IPlanTypEditor>(EO::FAus2Schritt) != nullptr; }},
            {&EO::FZu12, [] { return EO::windowAs<EO::IGroupAssignmentList>(EO::FZu12) != nullptr; }},
            {&EO::FVerschieben1, [] { return EO::windowAs<EO::IKeywordEditor>(EO::FVerschieben1) != nullptr; }},
            {&EO::FAutoUmlauf, [] { return EO::windowAs<EO::IAutoUmlaufDialog>(EO::FAutoUmlauf) != nullptr; }},
            {&EO::FBerechnen, [] { return EO::windowAs<EO::IIntergreenCalculation>(EO::FBerechnen) != nullptr; }},
            {&EO::FTueLang, [] { return EO::windowAs<EO::IValueDialog>(EO::FTueLang) != nullptr; }},
            {&EO::FSyn, [] { return EO::windowAs<EO::ISyncPointDialog>(EO::FSyn) != nullptr; }},
            {&EO::FFehlerHinweise, [] { return EO::windowAs<EO::IErrorList>(EO::FFehlerHinweise) != nullptr; }},
            {&EO::FFehlerHinweise, [] { return EO::windowAs<EO::IErrorListChecks>(EO::FFehlerHinweise) != nullptr; }},
            {&EO::FFortgeschritten, [] { return EO::windowAs<EO::IMissingDataDialog>(EO::FFortgeschritten) != nullptr; }},
            {&EO::FDruckIstAuswerten, [] { return EO::windowAs<EO::IPrintAnalysis>(EO::FDruckIstAuswerten) != nullptr; }},
            {&EO::MGruenBlinken, [] { return EO::windowAs<EO::IGruenBlinken>(EO::MGruenBlinken) != nullptr; }},
        };
        for (const auto& c : capabilities)
            EXPECT_TRUE(c.offers()) << qPrintable(*c.key);
        // The actions the common dialogs take in the windows of later areas.
        for (int h = 0; h <= int(FormHooks::Hook::DiscardUeberw); ++h)
            EXPECT_TRUE(FormHooks::installed(FormHooks::Hook(h))) << "hook " << h;
        EXPECT_TRUE(PrintRequests::installed()) << "the print requests travel over the link";
        // No tree node stays disabled for want of its window.
        int index = 0;
        for (QTreeWidgetItemIterator it(FormHaupt->TreeView); *it; ++it, ++index)
            EXPECT_TRUE(FormHaupt->TreeNodeAvailable(index)) << qPrintable((*it)->text(0));
        EXPECT_EQ(boxes.pending(), 0);
    }
    for (const QString& key : keys)
        EXPECT_FALSE(EO::has(key)) << qPrintable(key) << " stays registered after the forms went";
}
