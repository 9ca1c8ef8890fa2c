/*
 * Reads the optional components of a package from the [Components] section and works out their
 * conditions, their sizes and the files to leave out. Which components are chosen is not kept here
 * but asked through the ComponentCount and ComponentTicked callbacks of SetupState.
 * CollectSkippedComponentFiles turns the unticked ones into SkippedFiles and two skip flags, and
 * NamesSkippedFile looks single paths up in that result, so the collection has to run again after
 * a choice changes and before files are tested.
 */
#include "Components.h"

#include "CommandLine.h"
#include "Expander.h"
#include "SetupState.h"
#include "Versions.h"

namespace setup {

namespace {

const QString kComponents = QStringLiteral("Components");

QString entryOf(const SetupState& state, int index)
{
    return state.SetupData.readString(kComponents, QString::number(index));
}

// Text that is no whole number, the empty one included, counts as 0 instead of failing.
qint64 number(const QString& text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

qint64 setupSize(const SetupState& state, const char* key)
{
    return number(state.SetupData.readString(QStringLiteral("Setup"), QLatin1String(key), QStringLiteral("0")));
}

// The entries are numbered from 0 but the callback counts from 1. Without a callback nothing is
// ticked.
bool ticked(const SetupState& state, int index)
{
    return state.ComponentTicked && state.ComponentTicked(index + 1);
}

int componentCount(const SetupState& state)
{
    return state.ComponentCount ? state.ComponentCount() : 0;
}

} // namespace

// Steps over one "*?" for each field before the wanted one. In "a*?b*?c" field 1 starts at 3 and
// ends at the separator at 4, giving "b".
QString ComponentField(const SetupState& state, int index, int field)
{
    const QString entry = entryOf(state, index);
    const QString separator = QStringLiteral("*?");
    qsizetype start = 0;
    for (int i = 0; i < field; ++i) {
        start = entry.indexOf(separator, start);
        if (start < 0)
            return {};
        start += 2;
    }
    const qsizetype end = entry.indexOf(separator, start);
    // A field has to be closed by a separator; only field 5, the last, may run to the end. In
    // "a*?b*?c" field 2 is therefore empty, not "c".
    if (end < 0)
        return field == 5 ? entry.mid(start).trimmed() : QString();
    return entry.mid(start, end - start).trimmed();
}

// The tokens are expanded before the operator is looked for. > and < compare versions, while = and
// != compare plain text in any letter case.
bool EvalComponentCondition(const SetupState& state, const QString& condition)
{
    if (condition.isEmpty())
        return false;
    const QString text = ExpandText(state, condition).trimmed();
    const auto sides = [&](const QString& op, QString* left, QString* right) {
        const qsizetype at = text.indexOf(op);
        if (at < 0)
            return false;
        *left = text.left(at).trimmed();
        *right = text.mid(at + op.size()).trimmed();
        return true;
    };
    QString left;
    QString right;
    if (sides(QStringLiteral(">"), &left, &right))
        return IsNewerVersion(state, left, right, false);
    if (sides(QStringLiteral("<"), &left, &right))
        return IsNewerVersion(state, right, left, false);
    // Has to come before "=", which would also be found inside "!=".
    if (sides(QStringLiteral("!="), &left, &right))
        return left.compare(right, Qt::CaseInsensitive) != 0;
    if (sides(QStringLiteral("="), &left, &right))
        return left.compare(right, Qt::CaseInsensitive) == 0;
    // This option turns a bare value round: only 0 is then true, and 1 or YES no longer is.
    if (HasSetupOption(state, "-compotrueif0"))
        return text == QLatin1String("0");
    return text == QLatin1String("1") || text.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
}

qint64 ComponentSize(const SetupState& state, int index)
{
    const QString size = ComponentField(state, index, 3);
    if (size.isEmpty())
        return 0;
    if (size.compare(QLatin1String("$SIZE"), Qt::CaseInsensitive) != 0)
        return number(size);
    // $SIZE stands for a total the package stores in [Setup]; which one depends on the file group
    // named anywhere in the entry.
    const QString entry = entryOf(state, index).toUpper();
    if (entry.contains(QLatin1String("$ALLFILES")))
        return setupSize(state, "TotalSize");
    if (entry.contains(QLatin1String("$SOURCEDIR")))
        return setupSize(state, "SourceSize");
    if (entry.contains(QLatin1String("$ADDONFILES")))
        return setupSize(state, "AddonSize");
    return 0;
}

qint64 ComputeComponentsSize(SetupState& state)
{
    qint64 total = setupSize(state, "SetupFSize");
    const int count = componentCount(state);
    for (int i = 0; i < count; ++i) {
        const QString entry = entryOf(state, i).toUpper();
        if (!ticked(state, i) || entry.isEmpty())
            continue;
        const QString s = ComponentField(state, i, 3).toUpper();
        const bool whole = s == QLatin1String("$SIZE");
        // $ALLFILES replaces the sum so far, since it covers everything, and later components add
        // to it. With SetupFSize 100, a component of 50, then all files at 400, then one of 30,
        // the total goes 100, 150, 400, 430.
        if (entry.contains(QLatin1String("$ALLFILES")))
            total = whole ? setupSize(state, "TotalSize") : number(s);
        else if (entry.contains(QLatin1String("$SOURCEDIR")))
            total += whole ? setupSize(state, "SourceSize") : number(s);
        else if (entry.contains(QLatin1String("$ADDONFILES")))
            total += whole ? setupSize(state, "AddonSize") : number(s);
        else if (!s.isEmpty() && !whole)
            total += number(s);
    }
    state.TotalSize = total;
    return total;
}

void CollectSkippedComponentFiles(SetupState& state)
{
    state.SkippedFiles.clear();
    state.SkipSourceFiles = false;
    state.SkipAddonFiles = false;
    const int count = componentCount(state);
    for (int i = 0; i < count; ++i) {
        if (ticked(state, i))
            continue;
        QString files = ComponentField(state, i, 2).toUpper();
        if (files.isEmpty())
            continue;
        // Without the closing semicolon the group names below can match exactly; the plain list
        // gets one back when it is added.
        if (files.endsWith(u';'))
            files.chop(1);
        if (files == QLatin1String("$SOURCEDIR"))
            state.SkipSourceFiles = true;
        else if (files == QLatin1String("$ADDONFILES"))
            state.SkipAddonFiles = true;
        else if (files == QLatin1String("$ALLFILES"))
            state.SkipSourceFiles = state.SkipAddonFiles = true;
        else
            state.SkippedFiles += files + u';';
    }
}

bool NamesSkippedFile(const SetupState& state, const QString& rawPath)
{
    // With no list collected or the option set, no path counts as skipped.
    if (state.SkippedFiles.isEmpty() || HasSetupOption(state, "-AllowSkippedFiles"))
        return false;
    QString path = rawPath.toUpper();
    // The main program may be written as a token in the path but by name in the component's list.
    // Both sides are in upper case, so letter case plays no part.
    const QString mainExe = ExpandText(state, state.SetupData.readString(QStringLiteral("Setup"), QStringLiteral("MainExe"))).toUpper();
    path.replace(QLatin1String("<MAINEXECUTABLE>"), mainExe).replace(QLatin1String("<MAINEXE>"), mainExe);
    return state.SkippedFiles.contains(path + u';');
}

} // namespace setup
