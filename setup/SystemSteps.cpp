/*
 * Carries out single registry, INI file and environment entries of the package. Each entry is
 * split into a fixed number of fields, its texts are expanded, the change is made through the
 * platform services, and what the uninstaller has to undo is recorded. An entry with the wrong
 * number of fields is passed over without a message. Failures are logged, set ErrorInstall and are
 * shown unless the run is silent; only a registry entry lets the user stop the installation,
 * through its return value. What existed before has to be found out ahead of each change, because
 * the records depend on it.
 */
#include "SystemSteps.h"

#include "CommandLine.h"
#include "Commands.h"
#include "Components.h"
#include "Expander.h"
#include "Launcher.h"
#include "SetupData.h"
#include "SetupMessages.h"
#include "SetupState.h"
#include "Services.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

namespace setup {

namespace {

// Anything but YES, in whatever case, counts as no, an empty field included.
bool yes(const QString& field)
{
    return field.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
}

// Off unless the package asks for an uninstaller; without one no records are kept.
bool recording(const SetupState& state)
{
    return state.SetupData.readBool(QStringLiteral("Setup"), QStringLiteral("Uninstall"), false);
}

QString languageMessage(const SetupState& state, const char* number, const char* fallback)
{
    return state.LanguageFile.readString(QStringLiteral("Messages"), QLatin1String(number), QLatin1String(fallback));
}

// A failure box with "Continue anyway?"; true when the user goes on (always when silent).
bool continueAfter(const SetupState& state, const QString& text)
{
    if (state.SilentMode)
        return true;
    const QString question = ExpandText(state, text + QStringLiteral("<#><#>") + languageMessage(state, "36", "Continue anyway?"));
    return ShowSetupMessage(question, QStringLiteral("Setup"), MB_YESNO | MB_ICONERROR) == IDYES;
}

void errorBox(const SetupState& state, const QString& text)
{
    if (!state.SilentMode)
        ShowSetupMessage(ExpandText(state, text), QStringLiteral("Setup"), MB_OK | MB_ICONERROR);
}

// Expects upper case, as the comparisons are exact. The short forms have three or four letters, so
// longer names pass straight through. An unknown short name comes back unchanged and is turned
// away by the caller's list of roots.
QString fullRoot(const QString& root)
{
    if (root.size() >= 5)
        return root;
    if (root == QLatin1String("HKCU"))
        return QStringLiteral("HKEY_CURRENT_USER");
    if (root == QLatin1String("HKLM"))
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    // Not a root of Windows: ApplyRegistryEntry replaces it according to the installation's scope.
    if (root == QLatin1String("HKDE"))
        return QStringLiteral("HKEY_DEFAULT");
    if (root == QLatin1String("HKCR"))
        return QStringLiteral("HKEY_CLASSES_ROOT");
    if (root == QLatin1String("HKU"))
        return QStringLiteral("HKEY_USERS");
    return root;
}

// Reads decimal numbers, or hexadecimal ones after "$", and keeps the low 32 bits: "$1F" gives 31
// and "-1" gives 0xFFFFFFFF. A "0x" prefix is refused.
bool parseDword(const QString& text, quint64* value)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qint64 n = t.startsWith(u'$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    *value = quint64(n) & 0xFFFFFFFFu;
    return ok;
}

} // namespace

// Reads two hexadecimal digits, then steps over one separator of whatever kind: "0A,FF" gives the
// bytes 0A and FF. A single character left at the end is ignored, empty text gives no bytes and is
// valid, and reading stops at 4096 bytes without an error. On false, the bytes read so far remain
// in the result.
bool ParseBinaryData(const QString& text, QByteArray* bytes)
{
    bytes->clear();
    QString rest = text;
    while (rest.size() > 1 && bytes->size() < 4096) {
        bool ok = false;
        const int b = rest.left(2).toInt(&ok, 16);
        if (!ok)
            return false;
        bytes->append(char(b));
        rest = rest.mid(3);
    }
    return true;
}

// Fields: key, value name, type, data, overwrite, remove at uninstall, registry view. False means
// that the user chose not to continue after an error; an entry that is passed over returns true.
bool ApplyRegistryEntry(SetupState& state, const QString& entry)
{
    if (entry.isEmpty() || SkipsUserInputOnUpdate(state, entry))
        return true;
    const QStringList f = SplitFields(entry);
    if (f.size() != 7)
        return true;
    QString keyText = ExpandText(state, f[0]);
    // A trailing backslash would leave an empty last level in the path. "HKCU\" loses its only one
    // and is then passed over for lack of a subkey.
    if (keyText.endsWith(u'\\'))
        keyText.chop(1);
    const qsizetype slash = keyText.indexOf(u'\\');
    if (slash < 0)
        return true;
    QString root = fullRoot(keyText.left(slash).toUpper());
    QString path = keyText.mid(slash + 1);
    const QString viewField = f[6].toUpper();
    // Anything other than 32-BIT selects the 64-bit view.
    const Registry::View view = viewField == QLatin1String("32-BIT") ? Registry::View::Bits32 : Registry::View::Bits64;
    if (root == QLatin1String("HKEY_DEFAULT"))
        root = state.AllUsers ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
    // Without administrator rights a per-user installation cannot count on writing machine-wide
    // keys, so they go to the user's own branch: "HKCR\.abc" becomes
    // "HKEY_CURRENT_USER\Software\Classes\.abc". An administrator's per-user installation keeps
    // the root it names.
    if (!state.AllUsers && !state.IsAdmin) {
        if (root == QLatin1String("HKEY_LOCAL_MACHINE")) {
            root = QStringLiteral("HKEY_CURRENT_USER");
        } else if (root == QLatin1String("HKEY_CLASSES_ROOT")) {
            root = QStringLiteral("HKEY_CURRENT_USER");
            path.prepend(QStringLiteral("Software\\Classes\\"));
        }
    }
    static const QStringList kRoots{"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT", "HKEY_USERS"};
    if (!kRoots.contains(root))
        return true;
    const QString key = root + u'\\' + path;
    // Stands in front of the root in the registry records and keeps the view with the key:
    // "32-BIT" gives "3".
    const QString letter = viewField.left(1);
    const QString name = ExpandText(state, f[1]);
    const bool record = recording(state);
    const bool removeAtUninstall = yes(f[5]);
    Registry& registry = state.Platform.registry;

    bool recorded = false;
    // Has to run before createKey, after which new levels could not be told from old ones.
    if (record && removeAtUninstall && !registry.keyExists(key, view)) {
        // The added backslash makes the loop stop at the full path too. "Software\A\B" is tested
        // as "Software", "Software\A" and "Software\A\B", and the missing levels are recorded from
        // the top down.
        const QString walk = path + u'\\';
        for (qsizetype at = walk.indexOf(u'\\'); at >= 0; at = walk.indexOf(u'\\', at + 1)) {
            const QString level = root + u'\\' + walk.left(at);
            if (!registry.keyExists(level, view)) {
                AppendUninstallRecord(state, QStringLiteral("RegistryKeys"), letter + level);
                recorded = true;
            }
        }
    }
    if (!registry.createKey(key, view)) {
        const QString cause = registry.lastError();
        AppendLog(state, QStringLiteral("Error creating registry key: ") + key);
        AppendLog(state, QStringLiteral("Error=") + cause);
        state.ErrorInstall = true;
        const bool goOn = continueAfter(
            state, WithSystemCause(FormatAndExpand(state, languageMessage(state, "17", "Error creating registry key:<#>%s<#><#>Access is denied."), key), cause));
        // The key could not be made, so its own record is withdrawn, whatever the user answered.
        if (recorded)
            RemoveUninstallRecord(state, QStringLiteral("RegistryKeys"), letter + key);
        return goOn;
    }
    // Without the overwrite flag an existing value stays. Returning here also keeps it out of the
    // records, so uninstalling does not remove a value that was there before.
    if (registry.readValue(key, name, view) && !yes(f[4]))
        return true;
    const QString type = f[2].toUpper();
    const QString data = ExpandText(state, f[3]);
    bool written = true;
    // Data the type cannot hold is the package's fault, not the system's.
    QString cause;
    if (type == QLatin1String("REG_SZ") || type == QLatin1String("REG_EXPAND_SZ")) {
        const auto kind = type == QLatin1String("REG_SZ") ? Registry::Type::String : Registry::Type::ExpandString;
        written = registry.writeValue(key, name, {kind, data, 0}, view);
    } else if (type == QLatin1String("REG_DWORD")) {
        quint64 n = 0;
        if (!parseDword(data, &n))
            cause = QStringLiteral("the data is no number: ") + data;
        // Unreadable data never reaches the registry: a filled cause skips the write, and below it
        // is reported in place of the system's last error.
        written = cause.isEmpty() && registry.writeValue(key, name, {Registry::Type::Dword, {}, n}, view);
    } else if (type == QLatin1String("REG_BINARY")) {
        QByteArray bytes;
        if (!ParseBinaryData(data, &bytes))
            cause = QStringLiteral("the data is not hexadecimal: ") + data;
        // Binary data travels in the text field of the value, as hexadecimal digits without
        // separators.
        written = cause.isEmpty() && registry.writeValue(key, name, {Registry::Type::Binary, QString::fromLatin1(bytes.toHex()), 0}, view);
    }
    if (!written) {
        if (cause.isEmpty())
            cause = registry.lastError();
        const QString where = key + QStringLiteral(": ") + name;
        AppendLog(state, QStringLiteral("Error writing registry value: ") + where);
        AppendLog(state, QStringLiteral("Error=") + cause);
        state.ErrorInstall = true;
        return continueAfter(
            state, WithSystemCause(FormatAndExpand(state, languageMessage(state, "18", "Error creating registry value:<#>%s<#><#>Access is denied."), where), cause));
    }
    if (record) {
        // A record reads like "6HKEY_CURRENT_USER\Software\App*?Path". If the value is to stay,
        // the key's own record is taken back instead, since removing the key would take the value
        // with it.
        if (removeAtUninstall)
            AppendUninstallRecord(state, QStringLiteral("RegistryValues"), letter + key + QStringLiteral("*?") + name);
        else
            RemoveUninstallRecord(state, QStringLiteral("RegistryKeys"), letter + key);
    }
    return true;
}

// Fields: file, section, key, value, mode, remove at uninstall, only if the file exists. Errors
// are reported here and the installation goes on.
void ApplyIniEntry(SetupState& state, const QString& entry)
{
    if (state.UpdateMode
        && (state.SetupData.readBool(QStringLiteral("Setup"), QStringLiteral("INISkipOnUpdate"), false) || SkipsUserInputOnUpdate(state, entry)))
        return;
    const QStringList f = SplitFields(entry);
    if (f.size() != 7)
        return;
    // Compares the name as written in the entry, before its expansion.
    if (NamesSkippedFile(state, f[0])) {
        AppendLog(state, QStringLiteral("INI File skipped as linked component not selected: ") + f[0]);
        return;
    }
    // One full path for the folders made, the records and the log, which the uninstaller finds.
    const QString named = ExpandText(state, f[0]);
    const QString resolved = state.Platform.paths.fullPath(named);
    const QString file = resolved.isEmpty() ? named : resolved;
    // Once a file could not be written, further entries for it are dropped without a message, so
    // one locked file does not raise a box for each of its keys.
    if (!state.FailedIniFile.isEmpty() && file.compare(state.FailedIniFile, Qt::CaseInsensitive) == 0)
        return;
    // Must be read before the file is saved: it decides at the end whether a value or the whole
    // file is recorded.
    const bool existed = WindowsFileExists(state, file);
    if (yes(f[6]) && !existed) {
        AppendLog(state, QStringLiteral("INI File skipped as file does not exist: ") + file);
        return;
    }
    const bool record = recording(state) && yes(f[5]);
    const QString failureText = FormatAndExpand(state, languageMessage(state, "19", "Error writing INI value:<#>%s<#><#>Access is denied."), file);
    QString failedFolder;
    QString why;
    if (!existed && !WindowsFolderExists(state, ExtractFileDir(file)))
        failedFolder = CreateFolderLevels(
            state, file,
            [&](const QString& folder) {
                // Called for the folders as they are made, so that the uninstaller can remove them
                // again.
                if (record)
                    AppendUninstallRecord(state, QStringLiteral("Folders"), folder);
            },
            &why);
    if (!failedFolder.isEmpty()) {
        AppendLog(state, QStringLiteral("Error creating directory for INI file: ") + failedFolder);
        AppendLog(state, QStringLiteral("Error editing INI file: ") + file);
        AppendLog(state, QStringLiteral("Error=") + why);
        errorBox(state, WithSystemCause(failureText, why));
        state.ErrorInstall = true;
        state.FailedIniFile = file;
        return;
    }
    const QString section = ExpandText(state, f[1]);
    const QString key = ExpandText(state, f[2]);
    const QString value = ExpandText(state, f[3]);
    const QString mode = f[4].toUpper();
    // Written raw, a line break would end the entry and make its rest one of its own.
    if (HoldsLineBreak(section) || HoldsLineBreak(key) || HoldsLineBreak(value)) {
        const QString cause = QStringLiteral("the entry holds a line break");
        // The breaks are spelled out as \r and \n, so that the key stays on one line of the log.
        AppendLog(state, QStringLiteral("Error writing INI file (") + cause + QStringLiteral("): ") + file + QStringLiteral(" . Key=")
                      + QString(key).replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n")));
        errorBox(state, WithSystemCause(failureText, cause));
        // FailedIniFile is left alone: the fault lies in this entry, and the next one for the same
        // file may be fine.
        state.ErrorInstall = true;
        return;
    }
    IniFileEdit doc;
    const QString host = state.Platform.paths.toHost(file);
    // The present content is loaded first, so that saving keeps the other keys.
    doc.load(host);
    bool deleted = false;
    if (doc.hasKey(section, key)) {
        const QString old = doc.readString(section, key);
        // Leaves before the save, so the file is not touched and nothing is recorded.
        if (mode == QLatin1String("SKIP"))
            return;
        // Joined without a separator: an old "a" and a new "b" give "ab" here and "ba" for
        // PREPEND. The package must bring its own comma or space.
        if (mode == QLatin1String("APPEND"))
            doc.writeString(section, key, old + value);
        else if (mode == QLatin1String("PREPEND"))
            doc.writeString(section, key, value + old);
        else if (mode == QLatin1String("REMOVE"))
            doc.deleteKey(section, key), deleted = true;
        else
            doc.writeString(section, key, value);
    } else {
        doc.writeString(section, key, value);
    }
    if (!doc.encodable()) {
        // Written in another encoding the file would change in every key the package does
        // not name; left as it is, the value is missing, which the run reports.
        const QString cause = QStringLiteral("the value cannot be written in the file's encoding");
        AppendLog(state, QStringLiteral("Error writing INI file (") + cause + QStringLiteral("): ") + file + QStringLiteral(" . Key=") + key);
        errorBox(state, WithSystemCause(failureText, cause));
        state.ErrorInstall = true;
        return;
    }
    // Preset for the case that faulted reports the file, because save is then not called and could
    // not supply a reason.
    why = QString::fromLocal8Bit(std::strerror(EACCES));
    if (state.Platform.paths.faulted(file) || !doc.save(host, &why)) {
        AppendLog(state, QStringLiteral("Error writing INI file (") + why + QStringLiteral("): ") + file + QStringLiteral(" . Key=") + key);
        errorBox(state, WithSystemCause(failureText, why));
        state.FailedIniFile = file;
        state.ErrorInstall = true;
        return;
    }
    // A successful save lifts the block.
    state.FailedIniFile.clear();
    // A deleted key leaves nothing for the uninstaller to remove.
    if (!record || deleted)
        return;
    // In a file that was there before, only this key is recorded for removal; a file made by this
    // entry is recorded as a whole. Later entries for it find it existing and add their keys.
    if (existed)
        AppendUninstallRecord(state, QStringLiteral("INIValues"), file + QStringLiteral("*?") + section + QStringLiteral("*?") + key);
    else
        AppendUninstallRecord(state, QStringLiteral("Files"), file);
}

// Fields: name, value, mode, undo at uninstall, scope. The variable is changed in the registry key
// that holds the environment of the system or of the user.
void ApplyEnvironmentEntry(SetupState& state, const QString& entry)
{
    if (SkipsUserInputOnUpdate(state, entry))
        return;
    const QStringList f = SplitFields(entry);
    if (f.size() != 5)
        return;
    const QString name = ExpandText(state, f[0]);
    const QString value = ExpandText(state, f[1]);
    const QString mode = f[2].toUpper();
    const bool record = recording(state) && yes(f[3]);
    QString scope = f[4].toUpper();
    if (scope == QLatin1String("DEFAULT"))
        scope = state.AllUsers ? QStringLiteral("SYSTEM") : QStringLiteral("USER");
    const QString key = scope == QLatin1String("SYSTEM")
        ? QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment")
        : QStringLiteral("HKEY_CURRENT_USER\\Environment");
    // "S" or "U", the second letter of each record.
    const QString scopeLetter = scope.left(1);
    Registry& registry = state.Platform.registry;
    const Registry::View view = Registry::View::Bits64;
    // Missing rights are told as the language file tells them; any other cause (a full or
    // read-only volume) as the system said it.
    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
    // Shared end of the failures below. Called without a cause it asks the registry for its last
    // error, so it must follow the failed call directly.
    const auto fail = [&](QString cause = {}) {
        if (cause.isEmpty())
            cause = registry.lastError();
        AppendLog(state, QStringLiteral("Access Denied: Unable to set environment variable (") + scope + QStringLiteral("): ") + name);
        AppendLog(state, QStringLiteral("Error=") + cause);
        state.ErrorInstall = true;
        const QString why = cause == denied || cause.isEmpty()
            ? languageMessage(state, "27", "You don't have enough rights to perform this operation.<#><#>Log in as an administrator or contact your system administrator.")
            : cause + u'.';
        errorBox(state, languageMessage(state, "32", "Unable to set Environment Variable:") + u' ' + name + QStringLiteral("<#><#>") + why);
    };
    if (scope != QLatin1String("SYSTEM") && scope != QLatin1String("USER")) {
        fail(QStringLiteral("the scope is neither SYSTEM nor USER: ") + scope);
        return;
    }
    // Windows always has both environment keys; a fresh tree gets them as it would have them.
    if (!registry.keyExists(key, view) && !registry.createKey(key, view)) {
        fail();
        return;
    }
    // PATH is exempt from REMOVE, and APPEND and PREPEND write it as an expandable string, so that
    // references such as %SystemRoot% in it keep working.
    const bool isPath = name.compare(QLatin1String("PATH"), Qt::CaseInsensitive) == 0;
    const auto write = [&](const QString& text, bool expandable) {
        const auto type = expandable ? Registry::Type::ExpandString : Registry::Type::String;
        if (registry.writeValue(key, name, {type, text, 0}, view))
            return true;
        fail();
        return false;
    };
    // A record is made of kind, scope letter, name and what undoing needs: W carries the former
    // text, U the part that was added, and D nothing more, for a variable that did not exist.
    // Adding C:\App to the system's PATH gives "USPATH*?C:\App".
    const auto recordAs = [&](const QString& kind, const QString& rest) {
        if (record)
            AppendUninstallRecord(state, QStringLiteral("Environment"), kind + scopeLetter + name + rest);
    };
    const std::optional<Registry::Value> current = registry.readValue(key, name, view);
    if (mode == QLatin1String("REMOVE")) {
        if (!current || isPath)
            return;
        // The old text was copied into current beforehand, so it can still be recorded after the
        // deletion.
        if (!registry.deleteValue(key, name, view)) {
            fail();
            return;
        }
        recordAs(QStringLiteral("W"), QStringLiteral("*?") + current->text);
        return;
    }
    if (current && mode == QLatin1String("APPEND")) {
        QString old = current->text;
        // Brings the list into the form "A;B;" so that the value can be attached directly; an
        // empty variable gets no leading semicolon.
        if (!old.isEmpty() && !old.endsWith(u';'))
            old += u';';
        if (old.startsWith(u';'))
            old.remove(0, 1);
        // The semicolons on both sides make this a comparison of whole entries, without regard to
        // case: "C:\App" is not found in "C:\App2;". An entry already present is neither written
        // nor recorded, so uninstalling leaves it in place.
        if ((u';' + old).toUpper().contains((u';' + value + u';').toUpper()))
            return;
        if (write(old + value, isPath))
            recordAs(QStringLiteral("U"), QStringLiteral("*?") + value);
        return;
    }
    if (current && mode == QLatin1String("PREPEND")) {
        QString old = current->text;
        if (old.endsWith(u';'))
            old.chop(1);
        if (old.startsWith(u';'))
            old.remove(0, 1);
        // Wrapped so that the first and last entries can be found like those in the middle.
        // Position 0 means that the value already leads the list.
        const QString wrapped = u';' + old + u';';
        const qsizetype p = wrapped.toUpper().indexOf((u';' + value + u';').toUpper());
        if (p < 0) {
            if (write(value + u';' + old, isPath))
                recordAs(QStringLiteral("U"), QStringLiteral("*?") + value);
            return;
        }
        if (p == 0)
            return;
        QString rest = wrapped;
        // Moves an entry to the front. With "A;B;C" and B, the wrapped ";A;B;C;" has ";B;" at 2;
        // replacing those three characters by ";" gives ";A;C;", trimmed "A;C", and "B;A;C" is
        // written.
        rest.replace(p, value.size() + 2, QStringLiteral(";"));
        if (rest.startsWith(u';'))
            rest.remove(0, 1);
        if (rest.endsWith(u';'))
            rest.chop(1);
        // Not recorded: the entry was there before the installation, only further back.
        write(value + u';' + rest, isPath);
        return;
    }
    if (current) {
        // The former text is recorded before it is overwritten. Should the write fail, the record
        // still matches what the variable holds.
        recordAs(QStringLiteral("W"), QStringLiteral("*?") + current->text);
        write(value, false);
        return;
    }
    // Reached when the variable does not exist yet, also for APPEND and PREPEND, which then have
    // nothing to join and write the value alone.
    if (write(value, false))
        recordAs(QStringLiteral("D"), QString());
}

} // namespace setup
