/*
 * Reads the lists and fields of the setup documents and keeps the records the uninstaller works
 * from. Entries come out of numbered keys, are split at "*?" and, for sensitive packages,
 * descrambled field by field. AppendUninstallRecord writes to the journal first and then to the
 * uninstall data, numbering by counters on a new installation and after the older records on an
 * update. Duplicate tests use an index per section that is tied to the document's revision.
 * ReadUninstallRecordOptions has to run before the first append, since it sets how values are
 * compared.
 */
#include "SetupData.h"

#include "CommandLine.h"
#include "IniDocument.h"
#include "Launcher.h"
#include "SetupState.h"

#include <QFile>

#include <cctype>

namespace setup {

// The key count is the upper bound, so the numbering must have no gaps: with keys "0", "2" and
// "3", n is 3 and key "3" is not read. An emptied record still counts, which keeps those after it
// in reach.
QStringList ReadList(const IniDocument& doc, const QString& section)
{
    QStringList entries;
    const int n = doc.keyCount(section);
    for (int i = 0; i < n; ++i) {
        const QString entry = doc.readString(section, QString::number(i));
        if (!entry.isEmpty())
            entries << entry;
    }
    return entries;
}

// Empty fields in the middle stay, so positions hold: "a*?*?b" gives "a", "" and "b". Only one
// empty field at the end is dropped, and an empty entry gives no fields. A real line break in the
// entry separates fields as well.
QStringList SplitFields(const QString& entry)
{
    QStringList fields = QString(entry).replace(QLatin1String("*?"), QLatin1String("\n")).split(u'\n');
    // A text ending in a line break has no further line.
    if (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

QStringList ReadSensitiveFields(const SetupState& state, const QString& entry)
{
    // The split has to come first, because descrambling would change the "*" and "?" of the
    // separators.
    QStringList fields = SplitFields(entry);
    if (state.SetupData.readBool(QStringLiteral("Setup"), QStringLiteral("DataSens"), false))
        for (QString& field : fields)
            field = DescrambleField(field);
    return fields;
}

namespace {

// Our building tool's scrambling: each character but '"' and ' ' is XORed with the constant,
// then letters and digits go through this substitution.
constexpr char16_t kScrambleXor = 0x03;
constexpr char kUpperTable[] = "QWERTYUIOPASDFGHJKLZXCVBNM";
constexpr char kDigitTable[] = "7305918264";

// Small letters go through the same table as capitals and are lowered again, so case survives.
// Characters other than ASCII letters and digits come back unchanged.
QChar substitute(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return QChar(char16_t(kUpperTable[u - u'A']));
    if (u >= u'a' && u <= u'z')
        return QChar(char16_t(std::tolower(kUpperTable[u - u'a'])));
    if (u >= u'0' && u <= u'9')
        return QChar(char16_t(kDigitTable[u - u'0']));
    return c;
}

bool keptAsIs(QChar c)
{
    return c == u'"' || c == u' ';
}

} // namespace

// The XOR comes before the table, and swapping the two would give another text. Each character
// yields exactly one, so the length stays the same.
QString DescrambleField(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out += keptAsIs(c) ? c : substitute(QChar(char16_t(c.unicode() ^ kScrambleXor)));
    return out;
}

// Goes by the last key the document lists, not by the highest number: keys "0", "1", "7" give 8,
// while three keys ending in "x" give 3.
int NextRecordNumber(const IniDocument& doc, const QString& section)
{
    const QStringList keys = doc.keys(section);
    if (keys.isEmpty())
        return 0;
    bool ok = false;
    const int last = keys.last().trimmed().toInt(&ok);
    return ok ? last + 1 : int(keys.size());
}

// The first two options switch a test or limit off, the third switches exact comparison on.
// Without options, duplicates are tested, the limit holds and case is ignored.
void ReadUninstallRecordOptions(SetupState& state)
{
    state.Uninstall.duplicateTest = !HasSetupOption(state, QStringLiteral("-nocheckfileuninst"));
    state.Uninstall.duplicateLimit = !HasSetupOption(state, QStringLiteral("-nochecklimit"));
    state.Uninstall.exactComparison = HasSetupOption(state, QStringLiteral("-nocasesenscheck"));
}

namespace {

// Files and registry values are numbered by counters in the run state; the other lists take their
// next number from the document.
enum class ListKind { Files, RegistryValues, Other };

ListKind kindOf(const QString& section)
{
    if (section.compare(QLatin1String("Files"), Qt::CaseInsensitive) == 0)
        return ListKind::Files;
    if (section.compare(QLatin1String("RegistryValues"), Qt::CaseInsensitive) == 0)
        return ListKind::RegistryValues;
    return ListKind::Other;
}

QString foldFor(const UninstallRecords& records, const QString& value)
{
    return records.exactComparison ? value : value.toUpper();
}

// The record number a key names when it is written the way the lists write it.
int recordNumber(const QString& key)
{
    bool ok = false;
    const int n = key.toInt(&ok);
    return ok && n >= 0 && QString::number(n) == key ? n : -1;
}

// Maps each stored value to the lowest record number that holds it, so a lookup need not read the
// whole list again. The index is rebuilt when the document's revision or the way of comparing has
// changed.
UninstallRecords::Index& indexFor(SetupState& state, const QString& section)
{
    UninstallRecords& records = state.Uninstall;
    UninstallRecords::Index& index = records.indexes[section.toUpper()];
    const IniDocument& doc = state.UninstallData;
    if (index.revision == doc.revision() && index.exact == records.exactComparison)
        return index;
    index.lowestKey.clear();
    index.exact = records.exactComparison;
    for (const QString& key : doc.keys(section)) {
        const int number = recordNumber(key);
        // Keys such as "007" or "x" are left out, because reading records by number would not find
        // them.
        if (number < 0)
            continue;
        const QString folded = foldFor(records, doc.readString(section, key));
        auto it = index.lowestKey.find(folded);
        // The lowest number must win: for a value in records 2 and 9, a test of the first 5 has to
        // find 2, while 9 would wrongly say it is absent.
        if (it == index.lowestKey.end() || number < *it)
            index.lowestKey.insert(folded, number);
    }
    index.revision = doc.revision();
    return index;
}

// Whether one of the records 0 to n-1 holds the value.
bool holdsAmongFirst(SetupState& state, const QString& section, const QString& value, int n)
{
    if (value.isEmpty()) {
        // A missing record reads as empty too, which no index of stored values knows.
        for (int i = 0; i < n; ++i)
            if (state.UninstallData.readString(section, QString::number(i)).isEmpty())
                return true;
        return false;
    }
    const UninstallRecords::Index& index = indexFor(state, section);
    const auto it = index.lowestKey.constFind(foldFor(state.Uninstall, value));
    return it != index.lowestKey.constEnd() && *it < n;
}

// Writes the record and, where possible, carries the index along, so that a long run of appends
// does not rebuild it each time.
void writeRecord(SetupState& state, const QString& section, int number, const QString& value)
{
    IniDocument& doc = state.UninstallData;
    const QString key = QString::number(number);
    const bool overwrites = doc.hasKey(section, key);
    UninstallRecords::Index& index = state.Uninstall.indexes[section.toUpper()];
    // Must be worked out before the write, after which the document's revision no longer tells
    // whether the index was up to date.
    const bool current = index.revision == doc.revision() && index.exact == state.Uninstall.exactComparison;
    doc.writeString(section, key, value);
    // An overwritten record may leave its old value in the index. The index then keeps its old
    // revision, and the next lookup rebuilds it.
    if (!current || overwrites)
        return;
    const QString folded = foldFor(state.Uninstall, value);
    auto it = index.lowestKey.find(folded);
    if (it == index.lowestKey.end() || number < *it)
        index.lowestKey.insert(folded, number);
    index.revision = doc.revision();
}

} // namespace

// A value with a line break is refused before the journal is touched, as the journal holds one
// record per line: section, tab, value. The journal also gets values that the duplicate test below
// then leaves out.
void AppendUninstallRecord(SetupState& state, const QString& section, const QString& value)
{
    // Cut at the break, the record would name another path, which the uninstaller would
    // remove in the installed one's place.
    if (HoldsLineBreak(value)) {
        // The breaks are written out as "\r" and "\n" so that the message stays on one line of the
        // log.
        AppendLog(state, QStringLiteral("Error=Not recorded for the uninstall, the path holds a line break: [") + section + QStringLiteral("] ")
                      + QString(value).replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n")));
        state.ErrorInstall = true;
        return;
    }
    // Written at once, so a run that is killed leaves its records to the next one.
    if (!state.JournalFile.isEmpty()) {
        QFile journal(state.JournalFile);
        if (journal.open(QIODevice::WriteOnly | QIODevice::Append))
            journal.write(section.toUtf8() + '\t' + value.toUtf8() + '\n');
    }
    UninstallRecords& records = state.Uninstall;
    const ListKind kind = kindOf(section);
    if (!state.UpdateMode) {
        switch (kind) {
        case ListKind::Files:
            writeRecord(state, section, records.filesCounter++, value);
            return;
        case ListKind::RegistryValues:
            writeRecord(state, section, records.registryValuesCounter++, value);
            return;
        case ListKind::Other:
            // The key count is the next free number only while the section's keys run from 0
            // without a gap.
            writeRecord(state, section, state.UninstallData.keyCount(section), value);
            return;
        }
    }
    // On an update, n is how many records the duplicate test covers. For files and registry values
    // that is the base, so records added during this run are not compared.
    int n = 0;
    switch (kind) {
    case ListKind::Files: n = records.filesBase; break;
    case ListKind::RegistryValues: n = records.registryValuesBase; break;
    case ListKind::Other: n = NextRecordNumber(state.UninstallData, section); break;
    }
    // From 1000 records on the test is skipped, unless "-nochecklimit" lifts the limit; 999 are
    // still tested.
    const bool test = records.duplicateTest && (!records.duplicateLimit || n < 1000);
    if (test && holdsAmongFirst(state, section, value, n))
        return;
    switch (kind) {
    case ListKind::Files:
        // With a base of 40 and a counter at 3 this writes record 43. A skipped duplicate returns
        // before this point, so the counter stays and no gap arises.
        writeRecord(state, section, records.filesBase + records.filesCounter++, value);
        return;
    case ListKind::RegistryValues:
        writeRecord(state, section, records.registryValuesBase + records.registryValuesCounter++, value);
        return;
    case ListKind::Other:
        writeRecord(state, section, n, value);
        return;
    }
}

// Empties the matching records instead of deleting their keys, so the other records keep their
// numbers and ReadList still reaches them.
void RemoveUninstallRecord(SetupState& state, const QString& section, const QString& value)
{
    if (HasSetupOption(state, QStringLiteral("-nocheckregkeys")))
        return;
    IniDocument& doc = state.UninstallData;
    if (!doc.hasSection(section))
        return;
    const bool registryKeys = section.compare(QLatin1String("RegistryKeys"), Qt::CaseInsensitive) == 0;
    const QString upperValue = value.toUpper();
    for (const QString& key : doc.keys(section)) {
        const QString stored = doc.readString(section, key);
        // An emptied record must be passed over here, since every text contains the empty one.
        if (stored.isEmpty())
            continue;
        if (registryKeys) {
            // A parent key's record goes too: the uninstaller would otherwise remove it.
            if (upperValue.contains(stored.toUpper()))
                doc.writeString(section, key, QString());
            continue;
        }
        // Outside the registry keys only the first match is emptied. Case is ignored here whatever
        // exactComparison says.
        if (stored.compare(value, Qt::CaseInsensitive) == 0) {
            doc.writeString(section, key, QString());
            return;
        }
    }
}

} // namespace setup
