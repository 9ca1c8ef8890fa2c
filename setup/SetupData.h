#pragma once
// How the setup program reads its three documents: numbered lists, the "*?" field lists of
// an entry, the scrambled fields of sensitive packages, and the two record operations on
// the lists of the uninstall data.

#include <QString>
#include <QStringList>

namespace setup {

class IniDocument;
struct SetupState;

// The entries of a numbered list: keys "0" to n-1 where n counts every key of the section;
// missing and empty entries are left out.
QStringList ReadList(const IniDocument& doc, const QString& section);
// The fields of one entry; a trailing separator adds no empty field.
QStringList SplitFields(const QString& entry);
// The fields of an entry of [Variables], [Commands] or [Prerequisites], unscrambled one by
// one when the package stores them scrambled.
QStringList ReadSensitiveFields(const SetupState& state, const QString& entry);

QString DescrambleField(const QString& text);

// The next free record number of a list: the last key's number plus 1, the key count when
// the last key is no number, 0 for an empty or missing section.
int NextRecordNumber(const IniDocument& doc, const QString& section);

// Reads the options that steer the record operations; done once before the file loop.
void ReadUninstallRecordOptions(SetupState& state);
void AppendUninstallRecord(SetupState& state, const QString& section, const QString& value);
void RemoveUninstallRecord(SetupState& state, const QString& section, const QString& value);

} // namespace setup
