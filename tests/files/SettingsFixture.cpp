/*
 * Gives a test of the settings dialogs a main window and the two small dialogs, and drives dialogs
 * through their real buttons and close events. SetUp() drops the settings object before building
 * the window, and restart() repeats that cycle in the middle of a test. The dialogs are reached
 * through global pointers, which the fixture sets but does not own through them.
 */
#include "SettingsFixture.h"

#include "common/AppGlobals.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/FKmh.h"
#include "dialogs/FProfilName.h"
#include "common/Settings.h"
#include "text/Texts.h"

#include <QAbstractButton>
#include <QSettings>

namespace kvtest {

std::string closingName(Closing closing)
{
    switch (closing) {
    case Closing::Ok:
        return "Ok";
    case Closing::Abbrechen:
        return "Abbrechen";
    case Closing::CloseBoxJa:
        return "CloseBoxJa";
    case Closing::CloseBoxNein:
        return "CloseBoxNein";
    }
    // Reached only by a value outside the enumeration.
    return {};
}

void SettingsDialogTest::SetUp()
{
    Texts::replace({});
    TSettings::saveAndDeleteInstance();
    Ende = false;
    SpeicherPfad = false;
    main = std::make_unique<TFormHaupt>(nullptr, QStringList{QStringLiteral("Korvalinde100")});
    profilName = std::make_unique<TFormProfilName>();
    FormProfilName = profilName.get();
    kmh = std::make_unique<TFormKmh>();
    FormKmh = kmh.get();
}

void SettingsDialogTest::TearDown()
{
    // The globals are cleared before their dialogs are destroyed, so they never point to a deleted
    // one.
    FormKmh = nullptr;
    FormProfilName = nullptr;
    kmh.reset();
    profilName.reset();
    main.reset();
    TSettings::saveAndDeleteInstance();
    Texts::replace({});
    Ende = false;
}

void SettingsDialogTest::restart()
{
    // The settings are written while the window still exists. It then has to go before the
    // settings object is saved and dropped, so that the new window starts with a fresh one.
    ASSERT_TRUE(main->WriteEinstell(main->Einstellungen.get()));
    main.reset();
    TSettings::saveAndDeleteInstance();
    main = std::make_unique<TFormHaupt>(nullptr, QStringList{QStringLiteral("Korvalinde100")});
}

void SettingsDialogTest::show(QWidget& dialog)
{
    showActive(dialog);
    settle();
}

void SettingsDialogTest::settleAfterBox(QWidget& dialog)
{
    settle();
    // A dialog that has closed meanwhile is left alone, since showing it would open it again.
    if (dialog.isVisible() && !dialog.isActiveWindow())
        showActive(dialog);
}

ScriptedMessageBoxes::Shown SettingsDialogTest::lastBox(const ScriptedMessageBoxes& boxes)
{
    if (boxes.shown().empty()) {
        ADD_FAILURE() << "no message box was shown";
        return {};
    }
    return boxes.shown().back();
}

void SettingsDialogTest::click(QWidget& dialog, const char* button)
{
    auto* b = dialog.findChild<QAbstractButton*>(QLatin1String(button));
    ASSERT_NE(b, nullptr) << button;
    // QAbstractButton::click() does nothing on a disabled button, so without this check the step
    // would be skipped silently.
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
}

void SettingsDialogTest::close(QWidget& dialog, Closing how, ScriptedMessageBoxes& boxes)
{
    switch (how) {
    case Closing::Ok:
        click(dialog, "ButtonOk");
        break;
    case Closing::Abbrechen:
        click(dialog, "ButtonAbbruch");
        break;
    case Closing::CloseBoxJa:
        // The answer is registered before close(), because the question comes up while that call
        // runs.
        boxes.expect(14404, 6);
        dialog.close();
        break;
    case Closing::CloseBoxNein:
        boxes.expect(14404, 7);
        dialog.close();
        break;
    }
}

} // namespace kvtest
