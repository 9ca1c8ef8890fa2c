/*
 * Brings the main window to a settled state and scripts what a test cannot let run freely. SetUp
 * puts the two windows it owns behind the globals FormKommentar and FormConsole, and TearDown
 * clears each global before destroying its window. The dialog helpers only queue an answer, so a
 * test calls them before the command that opens the dialog.
 */
#include "LifecycleFixture.h"

#include "app/HauptLifecycle.h"
#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "files/DatenDateiBefehle.h"
#include "model/DataSet.h"
#include "platform/CodePage1252.h"

#include <QFileDialog>
#include <QTimer>

#include <cstring>

namespace kvtest {

void LifecycleTest::SetUp()
{
    OpenerTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    comment = std::make_unique<TFormKommentar>();
    FormKommentar = comment.get();
    consoleWindow = std::make_unique<TFormConsole>();
    FormConsole = consoleWindow.get();
    HauptLifecycle::setTerminator([this] { ++ended; });
    // The advanced mode stores incomplete data sets; tests of the refusal switch it off.
    FSpeichern = 1;
    DataSetOrigin::setDatenquelle(DatenquelleNeu);
    DataSetOrigin::setNeuAnfang(true);
    Verlassen = Ende = IOAktiv = false;
    main->ShowInitExecuted = true;
    main->FormShowInit();
    // Stopped last, so that nothing in the calls above can leave them running.
    main->mS250->stop();
    main->IO->stop();
}

void LifecycleTest::TearDown()
{
    // The terminator captures this fixture, so it is taken out before the fixture goes.
    HauptLifecycle::setTerminator({});
    DatenDateiBefehle::setFreeSpaceQuery({});
    FSpeichern = 0;
    Verlassen = Ende = IOAktiv = false;
    // Destroyed first, while both globals still point to living windows.
    main.reset();
    FormConsole = nullptr;
    consoleWindow.reset();
    FormKommentar = nullptr;
    comment.reset();
    OpenerTest::TearDown();
}

void LifecycleTest::chooseToSave(ScriptedDialogs& dialogs, const QString& file)
{
    // The handler runs later, so it keeps its own copy of the file name.
    dialogs.expect(QStringLiteral("SaveDialogDaten"), [file](QDialog& d) {
        auto& chooser = static_cast<QFileDialog&>(d);
        chooser.selectFile(file);
        // Past the dialog's own overwrite question: the user has answered it.
        static_cast<QDialog&>(chooser).done(QDialog::Accepted);
    });
}

void LifecycleTest::chooseToOpen(ScriptedDialogs& dialogs, const QString& file)
{
    dialogs.expect(QStringLiteral("OpenDialogDaten"), [file](QDialog& d) {
        auto& chooser = static_cast<QFileDialog&>(d);
        chooser.selectFile(file);
        static_cast<QDialog&>(chooser).done(QDialog::Accepted);
    });
}

void LifecycleTest::cancelSave(ScriptedDialogs& dialogs)
{
    dialogs.expect(QStringLiteral("SaveDialogDaten"), [](QDialog& d) { d.reject(); });
}

void LifecycleTest::cancelOpen(ScriptedDialogs& dialogs)
{
    dialogs.expect(QStringLiteral("OpenDialogDaten"), [](QDialog& d) { d.reject(); });
}

void LifecycleTest::nameGroup(int g, const char* name)
{
    // Pads or cuts to exactly 10 bytes, as the copy below reads that many and adds no closing
    // zero: "Nord" becomes four letters and six blanks.
    const QByteArray bytes = CodePage1252::fromUnicode(QString::fromUtf8(name)).leftJustified(10, ' ', true);
    std::memcpy(SigGrpStamm[g].Bezeichnung, bytes.constData(), 10);
}

} // namespace kvtest
