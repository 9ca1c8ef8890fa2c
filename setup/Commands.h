#pragma once
// The [Commands] list: programs to start and small built-in actions, each at the moment its
// own when field names, and the records of those the uninstaller runs later.

#include <QString>

namespace setup {

struct SetupState;

// Scoped, so that no moment's name hides a type of the same name (the uninstall records).
enum class CommandMoment : int {
    BeforeInstallation = 1,
    AtUserInformationDialog = 2,
    AtFolderSelectDialog = 3,
    ClickInstall = 4,
    AfterInstallation = 5,
    UninstallRecords = 6,
};

// One [Commands] entry at one moment; HALT and STOP come back through the run state.
void ProcessCommand(SetupState& state, CommandMoment when, const QString& entry);
// Every entry of [Commands] in key order at the moment; false as soon as one asked for HALT
// or STOP, which the caller then acts on.
bool ProcessCommands(SetupState& state, CommandMoment when);

// Entries that would overwrite what the user answered at the first installation are left
// out of an update.
bool SkipsUserInputOnUpdate(const SetupState& state, const QString& entry);

// Why an archive was not unpacked: the cause its log line names, whether the archive was
// refused for what it is or holds (damaged, a name twice, a link entry, a place outside the
// target, fetched without https), and whether the file system refused a folder or a file of
// it (full, read-only, no permission). Neither is an archive that could not be read at all.
struct ExtractFailure {
    QString cause;
    bool refused = false;
    bool notWritten = false;
};

// Extracts a whole archive into a folder; false at the first entry that cannot be written,
// with why when asked.
bool ExtractArchive(SetupState& state, const QString& archive, const QString& folder, ExtractFailure* failure = nullptr);

} // namespace setup
