/*
 * Turns each package variable entry into one value and stores it where the rest of the setup reads
 * it. An entry is split into six fields: name, source, source detail, value type, default and
 * registry view. The default is expanded first, then the source (a dialog, a download, a file or
 * the registry) may replace it. When nothing was obtained, a default written as MSG(…) or HALT(…)
 * shows its message, and HALT also ends the setup. Reserved names then change the run state, and
 * other names become numbered lines in the setup data. Entries run in key order, so one that
 * changes the scope affects later registry reads.
 */
#include "UserVariables.h"

#include "CommandLine.h"
#include "Downloads.h"
#include "Expander.h"
#include "IniDocument.h"
#include "Launcher.h"
#include "Services.h"
#include "SetupData.h"
#include "SetupDialogs.h"
#include "SetupMessages.h"
#include "SetupState.h"
#include "platform/CodePage.h"

#include <QFile>

namespace setup {

namespace {

const QString kVariablesSetup = QStringLiteral("Setup");

// Surrounding blanks are ignored; text that does not parse, including empty text, gives the
// fallback, so each caller chooses what a bad number means.
qint64 integerOr(const QString& text, qint64 fallback)
{
    qint64 value = 0;
    return parseSetupInteger(text.trimmed(), &value) ? value : fallback;
}

bool sameName(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The reserved names that set the run state instead of [VariablesResult]; false for others.
bool applyReserved(SetupState& state, const QString& name, const QString& v)
{
    // The first name adds to the running total, the second replaces it: with a total of 1000, an
    // extra size of 500 gives 1500, while a total size of 200 gives 200. Unreadable text counts as
    // 0. The sum is written back to the setup data so that both copies agree.
    if (sameName(name, "<ExtraDataFileSize>") || sameName(name, "<TotalSize>")) {
        const qint64 n = integerOr(v, 0);
        state.TotalSize = sameName(name, "<TotalSize>") ? n : state.TotalSize + n;
        state.SetupData.writeString(kVariablesSetup, QStringLiteral("TotalSize"), QString::number(state.TotalSize));
    } else if (sameName(name, "<QueryText>")) {
        state.QueryText = v;
    } else if (sameName(name, "<QueryCustom>")) {
        state.QueryCustom = v;
    } else if (sameName(name, "<CheckBox>")) {
        // Unreadable text presets 1 here, whereas the combo box index below falls back to -1.
        state.CheckBoxPreset = qint32(integerOr(v, 1));
    } else if (sameName(name, "<ComboBoxIndex>")) {
        state.ComboBoxIndex = qint32(integerOr(v, -1));
    } else if (sameName(name, "<ComboBox>")) {
        state.ComboBox = v;
    } else if (sameName(name, "<Language>")) {
        state.Language = v;
    } else if (sameName(name, "<IfInstalled>")) {
        state.SetupData.writeString(kVariablesSetup, QStringLiteral("IfInstalled"), QString::number(integerOr(v, 0)));
    } else if (sameName(name, "<InstallLevel>")) {
        const qint64 n = integerOr(v, 0);
        state.SetupData.writeString(kVariablesSetup, QStringLiteral("InstallLevel"), QString::number(n));
        // Levels 0 and 3 mean the current user only; other numbers, such as 1, select all users.
        // Unreadable text becomes 0 and therefore the current user.
        state.AllUsers = n != 0 && n != 3;
    } else {
        return false;
    }
    return true;
}

// Without an option the text is cut at its first line break: "1.2\r\n3" gives "1.2". With
// -geturlremnl the breaks are dropped and the lines joined, giving "1.23"; this option wins over
// -geturlall, which keeps all lines. The ends are trimmed in each case.
QString firstLineOf(const SetupState& state, QString text)
{
    if (HasSetupOption(state, "-geturlremnl")) {
        text.remove(u'\r');
        text.remove(u'\n');
    } else if (!HasSetupOption(state, "-geturlall")) {
        for (const QChar cut : {u'\n', u'\r'}) {
            const int at = text.indexOf(cut);
            if (at >= 0)
                text.truncate(at);
        }
    }
    return text.trimmed();
}

QString chosenPath(const SetupState& state, const QString& path)
{
    // A path with no Windows form is kept as the dialog returned it, so a choice is not lost as an
    // empty value.
    const QString windows = state.Platform.paths.toWindows(path);
    return windows.isEmpty() ? path : windows;
}

bool readFileSource(const SetupState& state, const QStringList& f, QString* v)
{
    const QString hostPath = state.Platform.paths.toHost(f[1]);
    // A semicolon in the detail field selects an INI read. Only the first one separates, so
    // "A;B;C" means section A and key "B;C". A missing key returns false, which leaves the default
    // in place.
    if (f[2].contains(u';')) {
        IniDocument ini;
        if (!ini.load(hostPath, IniDocument::Encoding::ByBom))
            return false;
        const QString section = f[2].section(u';', 0, 0);
        const QString key = f[2].section(u';', 1);
        if (!ini.hasKey(section, key))
            return false;
        *v = f[3] == QLatin1String("STRING") ? ini.readString(section, key, *v)
                                               : QString::number(ini.readInteger(section, key, 0));
        return true;
    }
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = decodeByBom(file.readAll());
    if (text.isEmpty())
        return false;
    if (HasSetupOption(state, "-geturlremnl")) {
        *v = QString(text).remove(u'\r').remove(u'\n');
        return true;
    }
    QStringList lines = text.split(u'\n');
    // A final line break leaves an empty last item that is not a line of its own. "a\r\nb\r\n"
    // thus has two lines: number 0 is "a", 1 is "b", and 2 fails.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    const qint64 number = integerOr(f[2], 0);
    if (number < 0 || number >= lines.size())
        return false;
    *v = lines[int(number)];
    return true;
}

QString registryText(const Registry::Value& value)
{
    if (value.type == Registry::Type::Dword || value.type == Registry::Type::Qword)
        return QString::number(value.number);
    return value.text;
}

bool readRegistrySource(SetupState& state, const QStringList& f, QString* v)
{
    // These comparisons are exact because EvaluateVariable has already put the field in upper
    // case. Any other text, even an empty field, selects the 32-bit view.
    const Registry::View view = f[5] == QLatin1String("DEFAULT") || f[5] == QLatin1String("64-BIT")
        ? Registry::View::Bits64
        : Registry::View::Bits32;
    const int slash = f[1].indexOf(u'\\');
    const QString root = slash >= 0 ? f[1].left(slash).toUpper() : f[1];
    // HKDE follows the scope at this moment: "HKDE\Software\X" is read under HKEY_CURRENT_USER, or
    // under HKEY_LOCAL_MACHINE once the run is for all users. An unknown root counts as nothing
    // obtained.
    QString hive;
    if (root == QLatin1String("HKDE") || root == QLatin1String("HKEY_DEFAULT"))
        hive = state.AllUsers ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
    else if (root == QLatin1String("HKCU") || root == QLatin1String("HKEY_CURRENT_USER"))
        hive = QStringLiteral("HKEY_CURRENT_USER");
    else if (root == QLatin1String("HKLM") || root == QLatin1String("HKEY_LOCAL_MACHINE"))
        hive = QStringLiteral("HKEY_LOCAL_MACHINE");
    else if (root == QLatin1String("HKCR") || root == QLatin1String("HKEY_CLASSES_ROOT"))
        hive = QStringLiteral("HKEY_CLASSES_ROOT");
    else if (root == QLatin1String("HKU") || root == QLatin1String("HKEY_USERS"))
        hive = QStringLiteral("HKEY_USERS");
    else
        return false;
    const QString key = hive + u'\\' + (slash >= 0 ? f[1].mid(slash + 1) : QString());
    const Registry& registry = state.Platform.registry;
    if (!registry.keyExists(key, view))
        return false;
    // These two words take the place of a value name and pick the greatest version among the
    // subkey or value names. A key without such names fails.
    const QString what = f[2].toUpper();
    if (what == QLatin1String("GETMAXREGKEY") || what == QLatin1String("GETMAXREGVAL")) {
        const QStringList names = what == QLatin1String("GETMAXREGKEY") ? registry.subKeys(key, view)
                                                                         : registry.valueNames(key, view);
        if (names.isEmpty())
            return false;
        *v = GreatestVersion(state, names);
        return true;
    }
    const auto value = registry.readValue(key, f[2], view);
    if (!value)
        return false;
    // Text values are accepted only when a string is asked for. Otherwise a number is required and
    // its low 32 bits are kept, so a stored 4294967298 yields 2.
    const bool asString = HasSetupOption(state, "-getasstr") || f[3] == QLatin1String("STRING");
    if (asString) {
        *v = registryText(*value);
        return true;
    }
    // A 32-bit integer read, shown unsigned, whatever width the stored number has.
    if (value->type != Registry::Type::Dword && value->type != Registry::Type::Qword)
        return false;
    *v = QString::number(quint32(value->number));
    return true;
}

// On entry the value holds the expanded default, and it is overwritten only when true is returned.
// Callers rely on this: after false the default is still there, possibly with its MSG(…) or
// HALT(…) form.
bool evaluateKind(SetupState& state, const QStringList& f, QString* v)
{
    const QString kind = f[1].toUpper();
    const DialogPresenter& dialogs = SetupDialogs();
    const auto info = [&](int icon) {
        if (!state.SilentMode && !f[2].isEmpty())
            ShowSetupMessage(f[2], state.AppNameVersion, MB_OK | icon);
    };
    // The picker opens only after a Yes. A silent run or an empty question counts as No, so the
    // default stays.
    const auto askFirst = [&] {
        return !state.SilentMode && !f[2].isEmpty()
            && ShowSetupMessage(f[2], state.AppNameVersion, MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
    const auto pickFile = [&] {
        const QString file = dialogs.openFile(QStringLiteral("All files (*.*)|*.*"));
        if (file.isEmpty())
            return false;
        *v = chosenPath(state, file);
        return true;
    };
    const auto pickFolder = [&] {
        // The default doubles as the folder the dialog is given to start from.
        const QString folder = dialogs.selectFolder(*v);
        if (folder.isEmpty())
            return false;
        *v = chosenPath(state, folder);
        return true;
    };
    if (kind == QLatin1String("INPUTBOX")) {
        QString answer;
        if (!dialogs.input(state.AppNameVersion, f[2], &answer)) {
            if (dialogs.unattended)
                AppendLog(state, QStringLiteral("Variable=") + f[0] + QStringLiteral(" keeps its default, nobody can answer the input box: ") + *v);
            return false;
        }
        // With this option a blank answer is treated like a cancelled box, so the default applies;
        // without it, an empty answer is a valid value.
        if (answer.trimmed().isEmpty() && HasSetupOption(state, "-noemptyanswer"))
            return false;
        *v = answer;
        return true;
    }
    if (kind == QLatin1String("SELECTFILE")) {
        info(MB_ICONINFORMATION);
        return pickFile();
    }
    if (kind == QLatin1String("SELECTFILEASK"))
        return askFirst() && pickFile();
    if (kind == QLatin1String("SELECTDIR")) {
        info(MB_ICONINFORMATION);
        return pickFolder();
    }
    if (kind == QLatin1String("SELECTDIRASK"))
        return askFirst() && pickFolder();
    if (!f[2].isEmpty()) {
        if (kind == QLatin1String("GETURL")) {
            const QString text = DownloadText(state, f[2]);
            if (text.isEmpty())
                return false;
            *v = firstLineOf(state, text);
            return true;
        }
        if (kind == QLatin1String("GETFILE")) {
            // The variable only receives "1" as a sign of success; the content is in this file.
            // The name is fixed, so every GETFILE entry shares the same target.
            const QString target = state.SetupTempDir + QStringLiteral("\\qxtempfile.txt");
            if (!DownloadFile(state, f[2], target, HasSetupOption(state, "-varonactivate")))
                return false;
            *v = QStringLiteral("1");
            return true;
        }
        if (kind == QLatin1String("GETVERSION")) {
            if (!WindowsFileExists(state, f[2]))
                return false;
            const QString version = FileVersion(state, f[2]);
            if (version.isEmpty())
                return false;
            *v = version;
            return true;
        }
    }
    // Text beginning with HK is always taken as a registry key. A path whose file does not exist
    // also reaches the registry reader, where a root such as "C:" matches no hive and the result
    // is false.
    if (f[1].size() >= 3 && !f[1].startsWith(QLatin1String("HK"), Qt::CaseInsensitive)
        && WindowsFileExists(state, f[1]))
        return readFileSource(state, f, v);
    return readRegistrySource(state, f, v);
}

// The text between the opening bracket and ")[" … "]" is the message, the bracketed rest the
// value; without that form the whole inside is the message and the value is empty.
QString takeMessage(QString& v, int prefix)
{
    const int close = v.indexOf(QLatin1String(")["));
    if (close >= 0 && v.endsWith(u']')) {
        // The message must be copied out before the value is overwritten. For "MSG(Not found)[7]"
        // with prefix 4, the bracket pair is at 13, so the message is "Not found" and the value
        // becomes "7".
        const QString message = v.mid(prefix, close - prefix);
        v = v.mid(close + 2, v.size() - close - 3);
        return message;
    }
    const QString message = v.mid(prefix, v.size() - prefix - 1);
    v.clear();
    return message;
}

} // namespace

void EvaluateVariable(SetupState& state, const QString& entry)
{
    if (entry.isEmpty())
        return;
    QStringList f = ReadSensitiveFields(state, entry);
    if (f.size() != 6)
        return;
    f[1] = ExpandText(state, f[1]);
    f[2] = ExpandText(state, f[2]);
    f[3] = f[3].toUpper();
    QString v = ExpandText(state, f[4]);
    f[5] = f[5].toUpper();
    const QString& name = f[0];
    // The two sizes take the expanded default directly: no source is queried and no message form
    // is looked for.
    if (sameName(name, "<ExtraDataFileSize>") || sameName(name, "<TotalSize>")) {
        applyReserved(state, name, v);
        return;
    }
    const bool obtained = evaluateKind(state, f, &v);
    v = ExpandText(state, v);
    if (!obtained && v.size() > 5) {
        if (v.startsWith(QLatin1String("MSG("), Qt::CaseInsensitive)) {
            const QString message = takeMessage(v, 4);
            if (!state.SilentMode)
                ShowSetupMessage(message, state.AppNameVersion, MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
        }
        // This test sees what the MSG step left, so the two can be chained: "MSG(a)[HALT(b)]"
        // shows a, then b, and ends the setup. A silent run skips the boxes but still exits.
        if (v.startsWith(QLatin1String("HALT("), Qt::CaseInsensitive)) {
            const QString message = takeMessage(v, 5);
            if (!state.SilentMode && !message.isEmpty())
                ShowSetupMessage(message, state.AppNameVersion, MB_OK | MB_ICONWARNING | MB_TOPMOST);
            ExitSetup(state, kHaltVariableExitCode);
        }
    }
    if (applyReserved(state, name, v))
        return;
    // The running count is the key, so with a count of 3 the line is 3 = "Dir=C:\X". It must grow
    // after each write, or the next variable would replace this one. Repeated names are not
    // merged; each gets its own number.
    state.SetupData.writeString(QStringLiteral("VariablesResult"), QString::number(state.VariablesCount),
                                name + u'=' + v);
    ++state.VariablesCount;
}

void EvaluateAllVariables(SetupState& state)
{
    const QString section = QStringLiteral("Variables");
    for (const QString& key : state.SetupData.keys(section))
        EvaluateVariable(state, state.SetupData.readString(section, key));
}

} // namespace setup
