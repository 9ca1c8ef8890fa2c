/*
 * Carries out three kinds of setup-data entries: shortcuts, file associations, and the
 * registration of libraries, assemblies, fonts and the like. Each Apply function splits its entry
 * into fields, quietly drops one with a wrong field count or a skipped source file, expands the
 * variables and then acts on the platform held in the state. Uninstall records for links, keys,
 * assemblies and fonts are added only after the step has succeeded. A failed shortcut only marks
 * the run with StepErrorReported, while a failed association or registration sets ErrorInstall.
 * Failures are logged in silent runs too, but the boxes are left out.
 */
#include "ShellSteps.h"

#include "CommandLine.h"
#include "Components.h"
#include "Expander.h"
#include "IniDocument.h"
#include "Launcher.h"
#include "SetupData.h"
#include "SetupKeys.h"
#include "SetupMessages.h"
#include "SetupState.h"
#include "Services.h"
#include "ShellLink.h"
#include "SystemSteps.h"
#include "UninstallData.h"

#include <QDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace setup {

namespace {

bool isYes(const QString& field)
{
    // Case does not matter but blanks do: "yes" counts, " yes" does not.
    return field.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
}

bool recordingOn(const SetupState& state)
{
    return SetupKeyOn(state, "Uninstall");
}

void setupErrorBox(const SetupState& state, const QString& text)
{
    if (!state.SilentMode)
        ShowSetupMessage(ExpandText(state, text), QStringLiteral("Setup"), MB_OK | MB_ICONERROR);
}

// A failure that leaves the installation complete: no error flag, but the run keeps its log
// and the finish page warns; a silent run, whose boxes nobody sees, says it on its error
// output too.
void reportStepError(SetupState& state, const QString& logLine, const QString& cause, const QString& boxText)
{
    AppendLog(state, logLine);
    AppendLog(state, QStringLiteral("Error=") + cause);
    state.StepErrorReported = true;
    if (state.SilentMode)
        std::fprintf(stderr, "%s: %s\n", qPrintable(logLine), qPrintable(cause));
    setupErrorBox(state, WithSystemCause(boxText, cause));
}

QString languageText(const SetupState& state, const char* number, const char* fallback)
{
    return state.LanguageFile.readString(QStringLiteral("Messages"), QLatin1String(number), QLatin1String(fallback));
}

// The folder variables of a per-user and of an all-users installation.
void switchFolderScope(const SetupState& state, QString& folder)
{
    // The two tables run in parallel: an entry is swapped for the one at the same index in the
    // other table.
    static const char* const kUser[] = {"<Desktop>", "<StartMenu>", "<ProgramsMenu>", "<StartUp>"};
    static const char* const kCommon[] = {"<CommonDesktop>", "<CommonStartMenu>", "<CommonProgramsMenu>", "<CommonStartUp>"};
    // Only clear cases are switched. An administrator who installs for one user, or an all-users
    // run without administrator rights, keeps the folder as the entry names it.
    const bool perUser = !state.AllUsers && !state.IsAdmin;
    const bool common = state.AllUsers && state.IsAdmin && !HasSetupOption(state, "-shortcutcu");
    if (!perUser && !common)
        return;
    for (int i = 0; i < 4; ++i) {
        const QString from = QLatin1String(perUser ? kCommon[i] : kUser[i]);
        const qsizetype at = folder.indexOf(from, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        // "<Desktop>" is also the tail of "<CommonDesktop>": only a whole variable counts.
        if (!perUser && at >= 6 && folder.mid(at - 6, 7).compare(QLatin1String("<Common"), Qt::CaseInsensitive) == 0)
            continue;
        // One variable is replaced and the search ends. In a per-user run "<CommonDesktop>\Tools"
        // becomes "<Desktop>\Tools".
        folder.replace(at, from.size(), QLatin1String(perUser ? kUser[i] : kCommon[i]));
        return;
    }
}

bool createLinkFolders(SetupState& state, const QString& linkPath, bool record)
{
    QString why;
    const QString failed = CreateFolderLevels(
        state, linkPath,
        [&](const QString& folder) {
            // A desktop or menu folder this run had to make is its own and goes with it; the
            // system's and the user's folders that were there before are never made here.
            if (record)
                AppendUninstallRecord(state, QStringLiteral("Folders"), folder);
        },
        &why);
    // The result names the folder that could not be made; an empty one means that the link's
    // folder is ready.
    if (failed.isEmpty())
        return true;
    reportStepError(state, QStringLiteral("Error creating directory: ") + failed, why,
                    FormatAndExpand(state, languageText(state, "13", "Error creating directory:<#>%s<#><#>Access is denied."), failed));
    return false;
}

int showCommandOf(const QString& window)
{
    const QString w = window.toUpper();
    // Any other word, an empty field included, gives 1, the same as ShellLink's own default.
    return w == QLatin1String("MAXIMIZED") ? 3 : w == QLatin1String("MINIMIZED") ? 7 : 1;
}

void runAsAdminRegistry(SetupState& state, const QString& target)
{
    // Goes through the normal registry step by building an entry in its "*?"-separated form.
    // Windows looks in this key for a value named after the program's path, so the target is the
    // value name and RUNASADMIN its data.
    ApplyRegistryEntry(state, QStringLiteral("HKCU\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers*?") + target
                                  + QStringLiteral("*?REG_SZ*?RUNASADMIN*?Yes*?Yes*?Default"));
}

// Copies a key with its values and sub-keys.
void copyKey(Registry& registry, const QString& from, const QString& to, Registry::View view)
{
    // Created before the values are copied, so a key without values or sub-keys still exists in
    // the copy.
    registry.createKey(to, view);
    for (const QString& name : registry.valueNames(from, view))
        if (const auto v = registry.readValue(from, name, view))
            registry.writeValue(to, name, *v, view);
    // The target must not lie below the source: it would then be listed as one of the source's
    // sub-keys and copied into itself without end. The caller uses a sibling name ending in
    // "_copy".
    for (const QString& sub : registry.subKeys(from, view))
        copyKey(registry, from + u'\\' + sub, to + u'\\' + sub, view);
}

} // namespace

// The ten fields are folder, link name, target, description, arguments, working folder, icon file,
// icon index, window state and YES for running as administrator.
void ApplyShortcutEntry(SetupState& state, const QString& entry)
{
    const QString upper = entry.toUpper();
    // The whole raw entry is searched, so a menu variable in any field counts. Leaving off the
    // opening bracket lets "PROGRAMSMENU>" match both "<ProgramsMenu>" and "<CommonProgramsMenu>".
    if (!state.CheckPrograms
        && (upper.contains(QLatin1String("<PROGRAMGROUP>")) || upper.contains(QLatin1String("PROGRAMSMENU>")) || upper.contains(QLatin1String("STARTMENU>"))))
        return;
    if (!state.CheckDesktop && upper.contains(QLatin1String("DESKTOP>")))
        return;
    QStringList f = SplitFields(entry);
    // The count is tested first because f[2] and the later fields exist only in a complete entry.
    if (f.size() != 10 || NamesSkippedFile(state, f[2]))
        return;
    // Has to come before the folder is expanded, since both the test for an existing link and the
    // final link path are built from f[0].
    switchFolderScope(state, f[0]);
    // When IfInstalled is 3 and a link with the plain application name is already there, the new
    // one is named after AppNameVersion. The earlier link then stays in place instead of being
    // overwritten.
    if (SetupKeyInteger(state, "IfInstalled", 0) == 3 && !HasSetupOption(state, "-shortcutnomulti")
        && f[1].compare(QLatin1String("<AppName>"), Qt::CaseInsensitive) == 0
        && WindowsFileExists(state, ExpandText(state, f[0] + QStringLiteral("\\<AppName>.lnk"))))
        f[1] = state.AppNameVersion;
    const QString linkPath = ExpandText(state, f[0]) + u'\\' + ExpandText(state, f[1]) + QStringLiteral(".lnk");
    ShellLink link;
    link.target = ExpandText(state, f[2]);
    link.description = ExpandText(state, f[3]);
    link.arguments = ExpandText(state, f[4]);
    link.workingFolder = ExpandText(state, f[5]);
    link.iconFile = ExpandText(state, f[6]);
    bool ok = false;
    link.iconIndex = f[7].trimmed().toInt(&ok);
    if (!ok)
        link.iconIndex = 0;
    link.showCommand = showCommandOf(f[8]);
    const QString updater = state.InstallDir + QStringLiteral("\\Updater.exe");
    // Only a link to the main program is redirected, and only when the updater is really on disk;
    // otherwise the shortcut would lead nowhere.
    if (SetupKeyOn(state, "Updater") && SetupKeyOn(state, "CheckUpdateOnLaunch") && !state.MainExe.isEmpty()
        && link.target.compare(state.MainExe, Qt::CaseInsensitive) == 0 && WindowsFileExists(state, updater)) {
        // The link keeps the program's icon but starts the updater, with the program as its
        // argument. For C:\App\App.exe the target becomes C:\App\Updater.exe and the arguments /L
        // "C:\App\App.exe", in place of those from the entry.
        link.iconFile = state.MainExe;
        link.arguments = QStringLiteral("/L \"") + state.MainExe + u'"';
        link.target = updater;
    }
    // Runs after the redirection, so the folder is taken from the final target. A target that does
    // not exist leaves the field empty.
    if (link.workingFolder.isEmpty() && WindowsFileExists(state, link.target))
        link.workingFolder = ExtractFileDir(link.target);
    const bool record = recordingOn(state);
    // createLinkFolders has already reported its failure, so nothing more is said here.
    if (!createLinkFolders(state, linkPath, record))
        return;
    // Set beforehand because a faulted path skips the write, and then nothing else would fill in
    // the cause.
    QString why = QString::fromLocal8Bit(std::strerror(EACCES));
    if (state.Platform.paths.faulted(linkPath) || !WriteWholeFile(state.Platform.paths.toHost(linkPath), WriteShellLink(link), &why)) {
        reportStepError(state, QStringLiteral("Error creating shortcut: ") + linkPath, why,
                        FormatAndExpand(state, languageText(state, "16", "Error creating shortcut:<#>%s<#><#>Access is denied."), linkPath));
        return;
    }
    if (record)
        AppendUninstallRecord(state, QStringLiteral("Files"), linkPath);
    if (!isYes(f[9]))
        return;
    // The link file must already be written, because the administrator mark is set in the file on
    // disk. The registry is used instead when the option asks for it, or when marking the file
    // failed and the target exists.
    if (HasSetupOption(state, "-shortcutadminreg"))
        runAsAdminRegistry(state, link.target);
    else if (!SetShortcutRunAsAdmin(state, linkPath) && WindowsFileExists(state, link.target))
        runAsAdminRegistry(state, link.target);
}

// The eight fields are extension, program, description, type name, content type, perceived type,
// icon file and icon index.
void ApplyAssociationEntry(SetupState& state, const QString& entry)
{
    const QStringList f = SplitFields(entry);
    if (f.size() != 8 || NamesSkippedFile(state, f[1]))
        return;
    const QString root = state.AllUsers ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
    const Registry::View view = Registry::View::Bits64;
    Registry& registry = state.Platform.registry;
    // "txt" and ".txt" mean the same: one leading dot is cut off here and put back where a key
    // name is built.
    QString extension = f[0].trimmed();
    if (extension.startsWith(u'.'))
        extension.remove(0, 1);
    const QString program = ExpandText(state, f[1]);
    const QString description = ExpandText(state, f[2]);
    QString typeName = ExpandText(state, f[3]);
    // Without a type name "txt" gets "txtfile".
    if (typeName.isEmpty())
        typeName = extension + QStringLiteral("file");
    const QString contentType = ExpandText(state, f[4]).trimmed();
    const QString perceived = ExpandText(state, f[5]).trimmed();
    QString icon = ExpandText(state, f[6]);
    if (icon.isEmpty())
        icon = program;
    bool numeric = false;
    int iconIndex = f[7].trimmed().toInt(&numeric);
    if (!numeric)
        iconIndex = 0;
    const QString classes = root + QStringLiteral("\\SOFTWARE\\Classes\\");
    const QString extensionKey = classes + u'.' + extension;
    const QString typeKey = classes + typeName;
    // Must be read before the key is created further down. It decides later whether the
    // uninstaller gets a record for the extension key: one that was there before is not recorded
    // as this program's own.
    const bool existed = registry.keyExists(extensionKey, view);
    const bool record = recordingOn(state);
    QString oldType;
    if (existed) {
        if (const auto v = registry.readValue(extensionKey, QString(), view))
            oldType = v->text;
        // The type key is rebuilt below, so an earlier one of the same name is first saved beside
        // it: "txtfile" moves to "txtfile_copy". An old type with another name is not touched and
        // needs no copy. Updates skip this, as do runs that keep no uninstall records.
        if (record && !state.UpdateMode && !HasSetupOption(state, "-noextbackup")
            && oldType.compare(typeName, Qt::CaseInsensitive) == 0 && registry.keyExists(classes + oldType, view)) {
            copyKey(registry, classes + oldType, classes + oldType + QStringLiteral("_copy"), view);
            registry.deleteKey(classes + oldType, view);
        }
        // The old type name has been read by now, so it can still be listed under OpenWithProgIds
        // after the key is gone.
        if (HasSetupOption(state, "-delext"))
            registry.deleteKey(extensionKey, view);
    }
    const auto text = [&](const QString& key, const QString& name, const QString& value) {
        return registry.writeValue(key, name, {Registry::Type::String, value, 0}, view);
    };
    registry.createKey(extensionKey, view);
    text(extensionKey, QString(), typeName);
    if (!contentType.isEmpty())
        text(extensionKey, QStringLiteral("Content Type"), contentType);
    if (!perceived.isEmpty())
        text(extensionKey, QStringLiteral("PerceivedType"), perceived);
    // The type name is the name of the value and its data stays empty. The former type is listed
    // as well, so Windows can go on offering its program under "Open with".
    text(extensionKey + QStringLiteral("\\OpenWithProgIds"), typeName, QString());
    if (existed && !oldType.isEmpty())
        text(extensionKey + QStringLiteral("\\OpenWithProgIds"), oldType, QString());

    // Starting from an empty key keeps commands and values of an earlier registration from mixing
    // with the new ones.
    if (registry.keyExists(typeKey, view))
        registry.deleteKey(typeKey, view);
    // Only missing quotes are added, so a program field that is already quoted is not quoted
    // twice. C:\My App\a.exe ends up as "C:\My App\a.exe" "%1".
    QString command = program;
    if (!command.startsWith(u'"'))
        command.prepend(u'"');
    if (!command.endsWith(u'"'))
        command.append(u'"');
    // The chain stops at the first write that fails.
    const bool written = registry.createKey(typeKey, view) && text(typeKey, QString(), description)
        && text(typeKey + QStringLiteral("\\DefaultIcon"), QString(), icon + u',' + QString::number(iconIndex))
        && text(typeKey + QStringLiteral("\\shell\\open\\command"), QString(), command + QStringLiteral(" \"%1\""));
    if (written && record) {
        if (!existed)
            AppendUninstallRecord(state, QStringLiteral("RegistryKeys"), QStringLiteral("3") + extensionKey);
        AppendUninstallRecord(state, QStringLiteral("RegistryKeys"), QStringLiteral("3") + typeKey);
    }
    if (!written) {
        // Read before any further registry call, so the cause belongs to the write that failed.
        const QString cause = registry.lastError();
        AppendLog(state, QStringLiteral("Error creating association: .") + extension);
        AppendLog(state, QStringLiteral("Error=") + cause);
        setupErrorBox(state, WithSystemCause(FormatAndExpand(state, languageText(state, "20", "Error creating association for:<#>%s<#><#>Access is denied."), u'.' + extension),
                                             cause));
        state.ErrorInstall = true;
    }
    const QString user = QStringLiteral("HKEY_CURRENT_USER\\Software\\");
    // Windows prefers a user's own classes to the machine's, so leftovers there would hide the new
    // association. In a per-user run these are the very keys just written, so they stay.
    if (state.AllUsers && !HasSetupOption(state, "-nodeluserext")) {
        registry.deleteKey(user + QStringLiteral("Classes\\.") + extension, view);
        registry.deleteKey(user + QStringLiteral("Classes\\") + typeName, view);
    }
    // Explorer keeps the user's own choice of program for the extension here, and it would win
    // over the new association in either scope.
    if (!HasSetupOption(state, "-nodeluserprefext"))
        registry.deleteKey(user + QStringLiteral("Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.") + extension, view);
}

// The three fields are the kind, the file and YES when the uninstaller should get a record. A kind
// that matches no branch does nothing.
void ApplyOthersEntry(SetupState& state, const QString& entry)
{
    if (entry.isEmpty())
        return;
    const QStringList f = SplitFields(entry);
    if (f.size() != 3 || NamesSkippedFile(state, f[1]))
        return;
    const QString kind = f[0].toUpper();
    const QString path = ExpandText(state, f[1]);
    const bool record = recordingOn(state) && isYes(f[2]);
    // Returns true when the file is absent, and has by then logged it, shown the box and marked
    // the run as failed, so callers only have to leave.
    const auto missing = [&](const QString& logText) {
        if (WindowsFileExists(state, path))
            return false;
        AppendLog(state, logText + path);
        setupErrorBox(state, FormatAndExpand(state, QStringLiteral("File not found:<#>%s"), path));
        state.ErrorInstall = true;
        return true;
    };
    // A path that expands to nothing is dropped without an error, before a file check could report
    // it as missing.
    if (path.isEmpty())
        return;
    if (kind == QLatin1String("DLL/ACTIVEX")) {
        // Does not use the shared check, because an option can switch this one off and its message
        // is worded differently.
        if (!HasSetupOption(state, "-RegDLLnoCheckFile") && !WindowsFileExists(state, path)) {
            AppendLog(state, QStringLiteral("Error: Registration of DLL/ActiveX failed, file not found: ") + path);
            setupErrorBox(state, FormatAndExpand(state, QStringLiteral("Error: Registration of DLL/ActiveX failed, file not found: %s"), path));
            state.ErrorInstall = true;
            return;
        }
        // There is no component model to load the server into: the registration tool's
        // "LoadLibrary failed", unless the package asked not to look at its code.
        if (HasSetupOption(state, "-noCheckRegSvrCode")) {
            AppendLog(state, QStringLiteral("DLL/ActiveX not registered, no component model on this system: ") + path);
            return;
        }
        // Quotes are removed before new ones are added, so a path that came quoted does not end up
        // with two pairs.
        const QString quoted = u'"' + QString(path).remove(u'"') + u'"';
        AppendLog(state, QStringLiteral("Error: Registration of DLL/ActiveX failed: ") + quoted + QStringLiteral(" with code 3:LoadLibrary failed"));
        setupErrorBox(state, FormatAndExpand(state, languageText(state, "22", "Unable to register DLL/OCX:<#>%s"), path)
                                 + QStringLiteral("\r\n\r\n3:LoadLibrary failed"));
        state.ErrorInstall = true;
        return;
    }
    if (kind == QLatin1String(".NET ASSEMBLY")) {
        if (missing(QStringLiteral(".NET Assembly file not found: ")))
            return;
        // Calling an empty std::function would throw, so an unset finder counts as a tool that was
        // not found.
        const QString tool = state.FindRegAsm ? state.FindRegAsm() : QString();
        if (tool.isEmpty()) {
            AppendLog(state, QStringLiteral("RegAsm.exe file not found: ") + path);
            setupErrorBox(state, QStringLiteral("File RegAsm.exe not found."));
            state.ErrorInstall = true;
            return;
        }
        if (!LaunchProcess(state, tool, u'"' + path + QStringLiteral("\" /codebase /s"), SW_SHOWNORMAL, true, false, true)) {
            AppendLog(state, QStringLiteral("Error .NET Assembly: ") + path);
            setupErrorBox(state, FormatAndExpand(state, languageText(state, "22", "Unable to register DLL/OCX:<#>%s"), path));
            state.ErrorInstall = true;
            return;
        }
        if (record)
            AppendUninstallRecord(state, QStringLiteral(".NET-Assembly"), path);
        // The tool's path is stored even when the entry asked for no record of the assembly.
        state.UninstallData.writeString(QStringLiteral("General"), QStringLiteral("RegAsmExe"), tool);
        return;
    }
    if (kind == QLatin1String("TYPE LIBRARY")) {
        // A missing file fails the run, while an existing one is only logged and leaves no error
        // and no uninstall record.
        if (!missing(QStringLiteral("TypeLibrary file not found: ")))
            AppendLog(state, QStringLiteral("Type library not registered, no component model on this system: ") + path);
        return;
    }
    if (kind == QLatin1String("FONT")) {
        if (missing(QStringLiteral("Font file not found: ")))
            return;
        // An unset font function is treated like a refusal, so the entry fails and no font is
        // recorded.
        if (!state.AddFontResource || !state.AddFontResource(path)) {
            AppendLog(state, QStringLiteral("Error registering font: ") + path);
            setupErrorBox(state, FormatAndExpand(state, languageText(state, "21", "Error registering font:<#>%s"), path));
            state.ErrorInstall = true;
            return;
        }
        AppendLog(state, QStringLiteral("Font added; no running program is told on this system: ") + path);
        if (record)
            AppendUninstallRecord(state, QStringLiteral("Fonts"), path);
        return;
    }
    if (kind == QLatin1String("SCREENSAVER")) {
        // Handled like a type library: only a missing file counts as an error.
        if (!missing(QStringLiteral("ScreenSaver file not found: ")))
            AppendLog(state, QStringLiteral("Screen savers cannot be installed on this system: ") + path);
    }
}

} // namespace setup
