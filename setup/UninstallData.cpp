/*
 * Builds the INI document that the uninstaller reads and registers the product in the system's
 * list of installed programs. PrepareUninstallData starts from an empty document or, on an update,
 * from the stored one, and fills its General section and texts from the setup keys.
 * SaveUninstallData later writes that same in-memory document to the setup temp folder and, when
 * an uninstaller is wanted, beside the product. Both work on state.UninstallData, so preparing
 * comes first and saving after the steps that add to it. WriteUninstallEntry writes to the
 * registry instead, following the same rule on when an earlier name and version stay.
 */
#include "UninstallData.h"

#include "CommandLine.h"
#include "Expander.h"
#include "Launcher.h"
#include "SetupData.h"
#include "SetupMessages.h"
#include "SetupKeys.h"
#include "SetupState.h"
#include "Services.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

namespace setup {

namespace {

const QString kGeneral = QStringLiteral("General");

QString expandedSetup(const SetupState& state, const char* key)
{
    return ExpandText(state, SetupKeyText(state, key));
}

QString boolText(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

QString uninstallFileName(const SetupState& state)
{
    return SetupKeyText(state, "UninstallFile", QStringLiteral("Uninstall.exe"));
}

QString withIniExtension(const QString& name)
{
    // Only a dot after the first character starts an extension: "Uninstall.exe" gives
    // "Uninstall.ini", "remove" gives "remove.ini", and ".exe" gives ".exe.ini".
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot > 0 ? name.left(dot) : name) + QStringLiteral(".ini");
}

bool copyWindowsFile(const SetupState& state, const QString& from, const QString& to)
{
    if (state.Platform.paths.faulted(to))
        return false;
    const QString target = state.Platform.paths.toHost(to);
    // QFile::copy refuses an existing target, so an older copy has to go first.
    QFile::remove(target);
    return QFile::copy(state.Platform.paths.toHost(from), target);
}

void writeGeneral(SetupState& state, const char* key, const QString& value)
{
    state.UninstallData.writeString(kGeneral, QLatin1String(key), value);
}

void removeGeneral(SetupState& state, const char* key)
{
    state.UninstallData.deleteKey(kGeneral, QLatin1String(key));
}

// The key is removed when the option is absent because an update starts from the stored document,
// where the flag of the earlier package may still be set.
void optionFlag(SetupState& state, const char* key, const char* option)
{
    if (HasSetupOption(state, option))
        writeGeneral(state, key, QStringLiteral("1"));
    else
        removeGeneral(state, key);
}

// True only with both keys on. The uninstall data and the registry entry then keep the name and
// version they have, and the uninstaller's texts are not rewritten either.
bool keepsEarlierIdentity(const SetupState& state)
{
    return SetupKeyOn(state, "UpgradeMode") && SetupKeyOn(state, "CheckNoUpdate");
}

bool shortcutsUseProgramGroup(const SetupState& state)
{
    // The entry is upper-cased and searched without the opening bracket, so the spelling does not
    // matter and a longer variable name that ends in PROGRAMGROUP counts too.
    for (const QString& entry : ReadList(state.SetupData, QStringLiteral("Shortcuts")))
        if (entry.toUpper().contains(QLatin1String("PROGRAMGROUP>")))
            return true;
    return false;
}

void writeUninstallerOptions(SetupState& state)
{
    // A silent run with the option forces "1"; in the other cases the SilentUninstall key alone
    // decides.
    const bool silent = state.SilentMode && HasSetupOption(state, "-silentuninst");
    writeGeneral(state, "SilentMode", silent ? QStringLiteral("1") : boolText(SetupKeyOn(state, "SilentUninstall")));
    // Removing the whole folder is granted only for a folder of the product's own: with
    // "C:\Program Files" as InstallDir the flag is "0" even if the package asks for it.
    const bool full = SetupKeyOn(state, "UninstallFull") && !IsProtectedFolder(state, state.InstallDir);
    writeGeneral(state, "UninstallFull", boolText(full));
    writeGeneral(state, "UninstallRestart", boolText(SetupKeyOn(state, "UninstallRestart")));
    // An empty text is written rather than nothing, so that a command taken over from the earlier
    // version is replaced.
    writeGeneral(state, "UninstallSettingsCommand", SetupKeyOn(state, "UninstallSettings") ? expandedSetup(state, "UninstallSettingsCommand") : QString());
    writeGeneral(state, "UninstallURL", SetupKeyOn(state, "VisitUninstallPage") ? expandedSetup(state, "UninstallURL") : QString());
    writeGeneral(state, "CloseMainExe", boolText(SetupKeyOn(state, "CloseMainExe")));
    if (SetupKeyOn(state, "UninstallCloseApp")) {
        writeGeneral(state, "CloseApp", expandedSetup(state, "UninstallCloseAppFile"));
        writeGeneral(state, "CloseAppName", expandedSetup(state, "UninstallCloseAppText"));
        writeGeneral(state, "ForceCloseApp", boolText(SetupKeyOn(state, "UninstallForceCloseApp")));
    } else {
        removeGeneral(state, "CloseApp");
    }
    optionFlag(state, "NoCmdIfSilent", "-nocmdifsilent");
    optionFlag(state, "NoCmdIfReinstall", "-nocmdifreinstall");
    optionFlag(state, "CmdNoHideIfSilent", "-cmdnohideifsilent");
    optionFlag(state, "DontAskUninstall", "-dontaskuninstall");
    optionFlag(state, "DontAskOnReinstall", "-dontaskonreinstall");
    optionFlag(state, "DontInformOnReinstall", "-dontinformonreinstall");
    optionFlag(state, "AltMethod", "-unaltmethod");
}

void writeUpdaterSettings(SetupState& state)
{
    const auto integer = [&](const char* key, qint64 fallback) {
        return QString::number(SetupKeyInteger(state, key, fallback));
    };
    writeGeneral(state, "UpdateURL", expandedSetup(state, "UpdateURL"));
    writeGeneral(state, "GetVerFrom", integer("GetVerFrom", 0));
    // The two keys above are written for any updater; the rest apply only when this key is on.
    if (!SetupKeyOn(state, "VestrinUpdater"))
        return;
    writeGeneral(state, "VestrinUpdater", QStringLiteral("1"));
    writeGeneral(state, "CheckUpdaterTitle", SetupKeyText(state, "CheckUpdaterTitle"));
    writeGeneral(state, "AllowChangeUpdate", SetupKeyText(state, "AllowChangeUpdate"));
    writeGeneral(state, "UpdateMethod", integer("UpdateMethod", 0));
    writeGeneral(state, "CheckUseDownloader", SetupKeyText(state, "CheckUseDownloader"));
    const bool autoCheck = SetupKeyOn(state, "AutoCheckUpdate");
    writeGeneral(state, "AutoCheckUpdate", SetupKeyText(state, "AutoCheckUpdate"));
    // With automatic checks off the frequency is "0" whatever the package says; with them on, a
    // missing frequency becomes -1.
    writeGeneral(state, "UpdateFrequency", autoCheck ? integer("UpdateFrequency", -1) : QStringLiteral("0"));
    if (autoCheck && SetupKeyOn(state, "AutoSilentUpdate"))
        writeGeneral(state, "AutoSilentUpdate", QStringLiteral("1"));
    if (SetupKeyOn(state, "CheckUpdateOnLaunch"))
        writeGeneral(state, "CheckUpdateOnLaunch", QStringLiteral("1"));
    writeGeneral(state, "CheckSmartNotification", SetupKeyText(state, "CheckSmartNotification"));
    if (SetupKeyOn(state, "CheckSmartNotification"))
        writeGeneral(state, "UpdateSmartMethod", integer("UpdateSmartMethod", 0));
    writeGeneral(state, "CheckUpdaterParam", expandedSetup(state, "CheckUpdaterParam"));
    const QString parameters = expandedSetup(state, "UpdaterParameters");
    if (!parameters.isEmpty())
        writeGeneral(state, "UpdaterParameters", parameters);
}

// Expands the texts now, in the language of this run, so that the stored data holds finished
// sentences. Messages 0 to 10 keep their numbers. The updater's texts are renumbered by position:
// keys "3" and "7" become "0" and "1".
void writeLanguageSections(SetupState& state)
{
    const QString uninstall = QStringLiteral("Uninstall");
    for (int i = 0; i <= 10; ++i)
        state.UninstallData.writeString(QStringLiteral("Messages"), QString::number(i),
                                        ExpandText(state, state.LanguageFile.readString(uninstall, QString::number(i))));
    if (!SetupKeyOn(state, "Updater"))
        return;
    const QString updater = QStringLiteral("Updater");
    const QStringList keys = state.LanguageFile.keys(updater);
    for (int i = 0; i < keys.size(); ++i)
        state.UninstallData.writeString(updater, QString::number(i), ExpandText(state, state.LanguageFile.readString(updater, keys[i])));
}

} // namespace

QString UninstallWorkFile(const SetupState& state)
{
    return state.SetupTempDir + QStringLiteral("\\Uninstall.ini");
}

QString StoredUninstallFile(const SetupState& state)
{
    return state.InstallDir + u'\\' + withIniExtension(uninstallFileName(state));
}

// Compares the path as text, without regard to case, against three sources: fixed patterns, the
// system's special folders and the setup's own variables. Only the folder itself is protected, not
// what lies below it. An empty path counts as protected, so an unset folder never allows a full
// removal.
bool IsProtectedFolder(const SetupState& state, const QString& folderText)
{
    QString folder = QString(folderText).trimmed();
    // Without its backslashes "C:\" becomes "C:", which the pattern below takes as a drive root,
    // since the part after the colon is optional.
    while (folder.endsWith(u'\\'))
        folder.chop(1);
    // Anchored at both ends: "D:\Windows\System32" matches on any drive letter, "C:\Program
    // Files\App" does not.
    static const QRegularExpression driveRelative(
        QStringLiteral("^[A-Za-z]:(\\\\(Windows(\\\\System32|\\\\SysWOW64)?|Program Files|Program Files \\(x86\\)))?$"),
        QRegularExpression::CaseInsensitiveOption);
    if (folder.isEmpty() || driveRelative.match(folder).hasMatch())
        return true;
    static const int kUserFolders[] = {
        CSIDL_WINDOWS, CSIDL_SYSTEM, CSIDL_PROGRAM_FILES, CSIDL_PROGRAM_FILESX86, CSIDL_PROGRAM_FILES_COMMON, CSIDL_PROFILE,
        CSIDL_APPDATA, CSIDL_LOCAL_APPDATA, CSIDL_COMMON_APPDATA, CSIDL_PERSONAL, CSIDL_COMMON_DOCUMENTS, CSIDL_DESKTOPDIRECTORY,
        CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_STARTMENU, CSIDL_COMMON_STARTMENU, CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS,
        CSIDL_STARTUP, CSIDL_COMMON_STARTUP, CSIDL_FAVORITES, CSIDL_MYMUSIC, CSIDL_MYPICTURES, CSIDL_SENDTO, CSIDL_FONTS,
    };
    for (int csidl : kUserFolders) {
        QString special = SpecialFolder(state, csidl);
        while (special.endsWith(u'\\'))
            special.chop(1);
        if (!special.isEmpty() && special.compare(folder, Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const char* variable : {"<APPDATA>", "<MYDOCUMENTS>", "<DESKTOP>", "<COMMONDESKTOP>"}) {
        QString value = ExpandText(state, QLatin1String(variable));
        while (value.endsWith(u'\\'))
            value.chop(1);
        if (!value.isEmpty() && value.compare(folder, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

namespace {

// A run of this installation that was killed left what it had made in the journal: this run
// records it as its own, so that its uninstall takes that back too.
void takeOverInterruptedRecords(SetupState& state)
{
    if (state.JournalFile.isEmpty())
        return;
    QFile journal(state.JournalFile);
    if (!journal.open(QIODevice::ReadOnly))
        return;
    // Everything is read into memory first, since the file is deleted before its records are
    // appended again.
    const QStringList lines = QString::fromUtf8(journal.readAll()).split(u'\n', Qt::SkipEmptyParts);
    journal.close();
    // Removed rather than emptied: it may be another user's file (an elevated run's); the
    // records go back into a new one as they are recorded again.
    QFile::remove(state.JournalFile);
    for (const QString& line : lines) {
        // A record is a section name, a tab and the value. Only the first tab separates, so the
        // value may hold others; a line without a tab or with an empty name is skipped.
        const qsizetype tab = line.indexOf(u'\t');
        if (tab > 0)
            AppendUninstallRecord(state, line.left(tab), line.mid(tab + 1));
    }
    if (!lines.isEmpty())
        AppendLog(state, QStringLiteral("Records taken over from an interrupted setup: ") + QString::number(lines.size()));
}

} // namespace

// The order matters: counters are reset and the base document is loaded before a value is written,
// as loading afterwards would lose it. The stored document is used only for an update outside an
// active setup run, and only if it exists and can be copied.
void PrepareUninstallData(SetupState& state)
{
    state.Uninstall.filesCounter = 0;
    state.Uninstall.registryValuesCounter = 0;
    state.Uninstall.filesBase = 0;
    state.Uninstall.registryValuesBase = 0;
    state.Uninstall.indexes.clear();
    const QString work = UninstallWorkFile(state);
    const PathMap& paths = state.Platform.paths;
    bool takenOver = false;
    if (state.UpdateMode && !state.ActiveSetupRun && WindowsFileExists(state, StoredUninstallFile(state)))
        takenOver = copyWindowsFile(state, StoredUninstallFile(state), work);
    // A working file left in the temp folder must not pass for this run's data; the load below
    // then starts without one.
    if (!takenOver)
        QFile::remove(paths.toHost(work));
    state.UninstallData.clear();
    state.UninstallData.load(paths.toHost(work), IniDocument::Encoding::Utf8);
    if (takenOver) {
        // Numbering starts behind the records taken over; for a new document both bases stay 0.
        state.Uninstall.filesBase = NextRecordNumber(state.UninstallData, QStringLiteral("Files"));
        state.Uninstall.registryValuesBase = NextRecordNumber(state.UninstallData, QStringLiteral("RegistryValues"));
    }
    // Commands of the earlier version would otherwise stay in the document beside those of the new
    // package; the option keeps them.
    if (state.UpdateMode && !state.ActiveSetupRun && !HasSetupOption(state, "-nodelcmdonupdate"))
        for (const char* section : {"ExecAtUninstallStart", "ExecBeforeUninstall", "ExecAfterUninstall"})
            state.UninstallData.eraseSection(QLatin1String(section));

    const bool identity = !keepsEarlierIdentity(state);
    if (identity) {
        writeGeneral(state, "AppName", expandedSetup(state, "AppName"));
        if (!HasSetupOption(state, "-noappedition"))
            writeGeneral(state, "AppEdition", expandedSetup(state, "AppEdition"));
        writeGeneral(state, "AppVersion", expandedSetup(state, "AppVersion"));
    }
    writeGeneral(state, "GUID", expandedSetup(state, "GUID"));
    writeGeneral(state, "AllUsers", boolText(state.AllUsers));
    writeGeneral(state, "Admin", boolText(state.IsAdmin));
    writeGeneral(state, "x64", QStringLiteral("1"));
    writeGeneral(state, "InstallDir", state.InstallDir);
    if (state.UpdateMode)
        removeGeneral(state, "MainExecutable");
    if (!state.MainExe.isEmpty())
        writeGeneral(state, "MainExe", state.MainExe);
    // The program group is recorded only when a shortcut refers to it.
    if (shortcutsUseProgramGroup(state))
        writeGeneral(state, "ProgramGroupDir", state.ProgramGroup);
    if (state.UninstallWanted)
        writeUninstallerOptions(state);
    if (SetupKeyOn(state, "Updater") && !state.ActiveSetupRun)
        writeUpdaterSettings(state);
    if (identity)
        writeLanguageSections(state);
    // Comes after the resets above, so that nothing here clears what it records.
    takeOverInterruptedRecords(state);
}

bool SaveUninstallData(SetupState& state, QString* unsaved, QString* why)
{
    // The one way out for both writes: it marks the installation as faulty, logs the line and
    // fills whichever of the optional results the caller passed.
    const auto failed = [&](const QString& file, const QString& cause, const char* line) {
        state.ErrorInstall = true;
        AppendLog(state, QLatin1String(line));
        if (unsaved)
            *unsaved = file;
        if (why)
            *why = cause;
        return false;
    };
    const PathMap& paths = state.Platform.paths;
    const QString work = UninstallWorkFile(state);
    // Preset because a faulted path skips WriteWholeFile, which would otherwise supply the cause;
    // it is set again before the second write.
    QString cause = QStringLiteral("the file cannot be written");
    if (paths.faulted(work) || !WriteWholeFile(paths.toHost(work), state.UninstallData.text().toUtf8(), &cause))
        return failed(work, cause, "Error saving file: Uninstall.ini");
    if (SetupKeyOn(state, "Uninstall")) {
        const QString stored = StoredUninstallFile(state);
        cause = QStringLiteral("the file cannot be written");
        if (paths.faulted(stored) || !WriteWholeFile(paths.toHost(stored), state.UninstallData.text().toUtf8(), &cause))
            return failed(stored, cause, "Error copying file: Uninstall.ini");
        return true;
    }
    // Without an uninstaller the updater still needs its settings. An Updater.ini that is already
    // there is left alone, and the outcome of this copy does not change the result.
    const QString updaterIni = state.InstallDir + QStringLiteral("\\Updater.ini");
    if (SetupKeyOn(state, "Updater") && !WindowsFileExists(state, updaterIni))
        copyWindowsFile(state, work, updaterIni);
    return true;
}

void WriteUninstallEntry(SetupState& state)
{
    Registry& registry = state.Platform.registry;
    const Registry::View view = Registry::View::Bits64;
    const QString root = state.AllUsers ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
    QString key = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + expandedSetup(state, "GUID");
    const bool beside = SetupKeyInteger(state, "IfInstalled", 0) == 3;
    if (beside && registry.keyExists(root + u'\\' + key, view)) {
        // Installing beside an existing product needs a key of its own: if the GUID's key and its
        // "_qx1" are taken, "_qx2" is used. With all nine taken the plain key stays and its entry
        // is written over.
        for (int n = 1; n <= 9; ++n) {
            const QString candidate = key + QStringLiteral("_qx") + QString::number(n);
            if (!registry.keyExists(root + u'\\' + candidate, view)) {
                key = candidate;
                break;
            }
        }
    }
    const QString full = root + u'\\' + key;
    bool ok = registry.createKey(full, view);
    // After the first failure ok stays false and no further value is written, so lastError below
    // still speaks of that failure.
    const auto text = [&](const char* name, const QString& value) {
        ok = ok && registry.writeValue(full, QLatin1String(name), {Registry::Type::String, value, 0}, view);
    };
    const auto dword = [&](const char* name, quint64 value) {
        ok = ok && registry.writeValue(full, QLatin1String(name), {Registry::Type::Dword, {}, value & 0xFFFFFFFFu}, view);
    };
    if (ok && !keepsEarlierIdentity(state)) {
        const bool withVersion = beside || HasSetupOption(state, "-useappver");
        text("DisplayName", withVersion ? ExpandText(state, QStringLiteral("<APPNAMEVERSION>")) : expandedSetup(state, "AppName"));
        const QString version = expandedSetup(state, "AppVersion");
        text("DisplayVersion", version);
        const VersionNumbers numbers = ParseVersionNumbers(version, HasSetupOption(state, "-doubledots"));
        dword("VersionMajor", quint64(qMax(0, numbers[0])));
        dword("VersionMinor", quint64(qMax(0, numbers[1])));
    }
    QString icon = state.InstallDir + QStringLiteral("\\ProductIcon.ico");
    const qint64 productIcon = SetupKeyInteger(state, "ProductIcon", 0);
    const bool mainThere = !state.MainExe.isEmpty() && WindowsFileExists(state, state.MainExe);
    // Without a package icon the main program supplies it if it exists; with one, it does so only
    // when ProductIcon.ico is missing. The value is written only if the chosen file exists.
    if ((productIcon == 0 && mainThere) || (productIcon > 0 && !WindowsFileExists(state, icon)))
        icon = state.MainExe;
    if (ok && !icon.isEmpty() && WindowsFileExists(state, icon))
        text("DisplayIcon", icon);
    // Bytes become the kilobytes Windows expects here: 10485760 gives 10240. A negative total
    // counts as 0.
    const quint64 kilobytes = quint64(qMax<qint64>(0, state.TotalSize)) / 1024;
    // An upgrade adds its size to the recorded one, so 5000 and 10240 give 15240; without a
    // recorded size nothing is written.
    if (ok && SetupKeyOn(state, "UpgradeMode")) {
        if (const auto existing = registry.readValue(full, QStringLiteral("EstimatedSize"), view))
            dword("EstimatedSize", existing->number + kilobytes);
    } else {
        dword("EstimatedSize", kilobytes);
    }
    text("InstallLocation", state.InstallDir);
    text("UninstallString", state.InstallDir + u'\\' + uninstallFileName(state));
    text("InstallDate", QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    text("HelpLink", ExpandText(state, QStringLiteral("<SUPPORTLINK>")));
    text("Publisher", ExpandText(state, QStringLiteral("<COMPANYNAME>")));
    text("URLInfoAbout", ExpandText(state, QStringLiteral("<WEBSITE>")));
    dword("NoModify", 1);
    dword("NoRepair", 1);
    dword("NoRemove", 0);
    if (!ok) {
        const QString cause = registry.lastError();
        AppendLog(state, QStringLiteral("Error creating registry key: ") + full);
        AppendLog(state, QStringLiteral("Error=") + cause);
        if (!state.SilentMode)
            ShowSetupMessage(WithSystemCause(FormatAndExpand(state, state.LanguageFile.readString(QStringLiteral("Messages"), QStringLiteral("15")), full), cause),
                             QStringLiteral("Setup"), MB_OK | MB_ICONERROR);
        state.ErrorInstall = true;
        return;
    }
    // An update leaves the key's record to the data of the first installation.
    if (!state.UpdateMode)
        AppendUninstallRecord(state, QStringLiteral("RegistryKeys"), QStringLiteral("D") + full);
}

} // namespace setup
