/*
 * Carries out the closing steps that the [Setup] section of the setup data switches on, in a fixed
 * order: closing message, custom action, program launch, restart. RunFinishActions drives the
 * sequence, while the small helpers read flags and texts and set the working folder before
 * something is started. The restart comes last because nothing could run after it, and a silent
 * run skips the whole sequence.
 */
#include "FinishActions.h"

#include "CommandLine.h"
#include "Expander.h"
#include "Services.h"
#include "SetupMessages.h"
#include "SetupState.h"
#include "Versions.h"

#include <QDir>

namespace setup {

namespace {

bool finishFlag(const SetupState& state, const char* key)
{
    return state.SetupData.readBool(QStringLiteral("Setup"), QLatin1String(key), false);
}

QString finishText(const SetupState& state, const char* key)
{
    return ExpandText(state, state.SetupData.readString(QStringLiteral("Setup"), QLatin1String(key)));
}

// Returns the text unexpanded, unlike finishText, so that callers can join several pieces and
// expand the result once.
QString completeText(const SetupState& state, const char* key, const QString& fallback = {})
{
    return state.LanguageFile.readString(QStringLiteral("SetupComplete"), QLatin1String(key), fallback);
}

// The folder of what is started, or the installation folder when that is missing.
void enterFolderOf(const SetupState& state, const QString& command)
{
    if (!finishFlag(state, "FinishCurrentDir"))
        return;
    // Quotes are removed first, since a quoted path would otherwise carry its opening quote into
    // the folder name.
    const QString folder = ExtractFileDir(QString(command).remove(u'"'));
    const QString chosen = !folder.isEmpty() && WindowsFolderExists(state, folder) ? folder : state.InstallDir;
    QDir::setCurrent(state.Platform.paths.toHost(LongPathPrefix(state, chosen)));
}

} // namespace

void RunFinishActions(SetupState& state)
{
    if (state.SilentMode)
        return;
    const QString caption = state.AppNameVersion;
    if (finishFlag(state, "ShowMsgAfterInstall"))
        ShowSetupMessage(finishText(state, "ShowMsgText"), caption, MB_OK | MB_ICONINFORMATION);
    if (finishFlag(state, "CustomAction")) {
        const QString question = ExpandText(state, state.LanguageFile.readString(QStringLiteral("Messages"), QStringLiteral("30"))
                                                       + u' ' + finishText(state, "CustomActionName"));
        if (ShowSetupMessage(question, caption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            const QString command = finishText(state, "CustomActionCommand");
            // The working folder is switched first, so it is already in place when the command
            // starts.
            enterFolderOf(state, command);
            RunCommand(state, command, false, false, finishFlag(state, "CustomActionAdmin"));
        }
    }
    if (finishFlag(state, "LaunchFile")) {
        const QString file = finishText(state, "LaunchFileName");
        enterFolderOf(state, file);
        RunCommand(state, file, false, false, finishFlag(state, "LaunchFileAdmin"));
    }
    if (!finishFlag(state, "RestartComputer"))
        return;
    const QString reason = completeText(state, "6");
    // With this option the message has only an OK button and its result is ignored: the restart
    // follows however it is closed.
    if (HasSetupOption(state, "-forcerestart")) {
        const QString warning = completeText(state, "10", QStringLiteral("WARNING! Your computer will restart now.<#><#>Save your work and click OK."));
        ShowSetupMessage(ExpandText(state, reason + QStringLiteral("\r\n\r\n") + warning), caption, MB_OK | MB_ICONWARNING);
        RestartWindows(state);
        return;
    }
    const QString question = ExpandText(state, reason + QStringLiteral("\r\n\r\n") + completeText(state, "7") + u'?');
    // The second button, No, is the default, so pressing Enter without reading does not restart
    // the computer.
    if (ShowSetupMessage(question, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        RestartWindows(state);
}

} // namespace setup
