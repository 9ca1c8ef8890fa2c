/*
 * Searches the registry's uninstall entries for an earlier installation and leaves what it finds
 * in SetupState. DetectInstalledVersion searches the hive of the chosen scope and then, under
 * conditions, the other one; in each, the entry names are tried in turn until one passes. A
 * non-empty CurrentAppUninstall is the sign of a hit between these steps, so it is emptied before
 * the search and again after a rejected entry.
 */
#include "InstalledVersion.h"

#include "CommandLine.h"
#include "Expander.h"
#include "Services.h"
#include "SetupState.h"

namespace setup {

namespace {

const QString kUninstallKey = QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");

QString hiveFor(bool allUsers)
{
    return allUsers ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
}

bool probe(SetupState& state, const QString& hive, const QString& name)
{
    const QString key = hive + kUninstallKey + name;
    const Registry& registry = state.Platform.registry;
    if (registry.keyExists(key, Registry::View::Bits64)) {
        if (const auto v = registry.readValue(key, QStringLiteral("UninstallString"), Registry::View::Bits64))
            state.CurrentAppUninstall = v->text;
        if (const auto v = registry.readValue(key, QStringLiteral("DisplayVersion"), Registry::View::Bits64))
            state.CurrentAppVer = v->text;
    }
    QString& uninstaller = state.CurrentAppUninstall;
    const int args = uninstaller.indexOf(QLatin1String("\" /"));
    if (args >= 0)
        uninstaller.truncate(args + 1);
    uninstaller.remove(u'"');
    if (!uninstaller.isEmpty()) {
        const QString path = LongPathPrefix(state, uninstaller);
        // The data file alone is enough, so an installation whose uninstaller is gone still
        // counts; an entry with neither file is passed over.
        if (WindowsFileExists(state, path) || WindowsFileExists(state, UninstallDataFileOf(path)))
            return true;
    }
    uninstaller.clear();
    return false;
}

// The numbered entries of earlier side-by-side installations first, newest number first,
// then the plain one.
void probeHive(SetupState& state, const QString& hive, const QString& guid)
{
    if (!HasSetupOption(state, "-nocheckregqx"))
        for (int n = 9; n >= 1; --n) {
            const QString name = guid + QStringLiteral("_qx") + QString::number(n);
            if (probe(state, hive, name)) {
                state.InstalledGuid = name;
                return;
            }
        }
    if (state.CurrentAppUninstall.isEmpty() && probe(state, hive, guid))
        state.InstalledGuid = guid;
}

} // namespace

QString UninstallDataFileOf(const QString& uninstaller)
{
    const int dot = uninstaller.lastIndexOf(u'.');
    return (dot > uninstaller.lastIndexOf(u'\\') ? uninstaller.left(dot) : uninstaller) + QStringLiteral(".ini");
}

void DetectInstalledVersion(SetupState& state)
{
    const QString setup = QStringLiteral("Setup");
    state.CurrentAppVer.clear();
    state.CurrentAppUninstall.clear();
    const QString guid = ExpandText(state, state.SetupData.readString(setup, QStringLiteral("GUID")));
    // These values stand when no entry is found: the plain GUID and the scope of this run.
    state.InstalledGuid = guid;
    state.InstalledForAllUsers = state.AllUsers;
    if (HasSetupOption(state, "-nofindcurver"))
        return;
    probeHive(state, hiveFor(state.AllUsers), guid);
    if (!state.CurrentAppUninstall.isEmpty() || HasSetupOption(state, "-nocheckregrev"))
        return;
    // The other scope is searched only for an InstallLevel above 1, in upgrade mode, when the
    // installation folder exists or in an ActiveSetupRun.
    if (state.SetupData.readInteger(setup, QStringLiteral("InstallLevel"), 1) <= 1
        && !state.SetupData.readBool(setup, QStringLiteral("UpgradeMode"), false)
        && !WindowsFolderExists(state, state.InstallDir) && !state.ActiveSetupRun)
        return;
    probeHive(state, hiveFor(!state.AllUsers), guid);
    if (!state.CurrentAppUninstall.isEmpty())
        state.InstalledForAllUsers = !state.AllUsers;
}

} // namespace setup
