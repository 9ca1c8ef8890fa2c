#pragma once
// Small operations on files, folders, processes and the system that the whole setup program
// shares. None shows a message: failure is an empty text, 0 or false.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace setup {

struct SetupState;

using VersionNumbers = std::array<int, 4>;

// "major.minor.release.build" of a program file; empty without version information.
QString FileVersion(const SetupState& state, const QString& path);
// The four numbers of a version text; "-doubledots" folds ".." into ".".
VersionNumbers ParseVersionNumbers(const QString& text, bool foldDoubleDots);
// Parses into slot A (true) or slot B (false) of the run state.
void ParseVersion(SetupState& state, const QString& text, bool slotA);
QString GreatestVersion(SetupState& state, const QStringList& names);
QString SizeText(const SetupState& state, qint64 bytes);
qint64 FreeSpace(const SetupState& state, const QString& path);
QString LongPathPrefix(const SetupState& state, const QString& path);
QString LongPathName(const SetupState& state, const QString& path);
QString SpecialFolder(const SetupState& state, int csidl);
QString TempFolder(const SetupState& state);
QString EnvironmentValue(const QString& name);
QString NewGuid();
// The process of this user whose program is the file; a bare name means the file of that
// name in the installation folder. 0 when there is none.
qint32 FindProcessId(const SetupState& state, const QString& file);
bool IsProgramRunning(SetupState& state, const QString& file);
bool KillProcess(const SetupState& state, qint64 id);
bool IsAdminOrPowerUser(const SetupState& state);
bool SetShortcutRunAsAdmin(const SetupState& state, const QString& lnkFile);
void RestartWindows(const SetupState& state);

// The Windows file-name parts: folder without trailing "\" (a drive root keeps it), name.
QString ExtractFileDir(const QString& path);
QString ExtractFileName(const QString& path);
bool WindowsFileExists(const SetupState& state, const QString& path);
// Makes each missing folder that leads to the path's last "\" (or "/"), below its drive or
// share, handing each one made to created in its full form (PathMap::fullPath); the folder
// that could not be made, empty when all are there; why then names what the system said.
QString CreateFolderLevels(const SetupState& state, const QString& path, const std::function<void(const QString&)>& created,
                           QString* why = nullptr);
bool WindowsFolderExists(const SetupState& state, const QString& path);

} // namespace setup
