#pragma once
// The package this program carries: the trailer at the end of its own file, the private
// temporary folder, the setup-data archive unpacked into it, the value the file name gives
// ExtraVar, and the fatal errors of the start.

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace setup {

struct SetupState;
class IniDocument;

struct PackageTrailer {
    bool found = false;
    bool elevate = false;
    quint32 position = 0; // where "ZYX" starts; the setup-data archive ends here
    quint32 size = 0;     // D, the setup-data archive's size
};

inline constexpr int kTrailerLength = 14;
// The engine alone is larger than this, so the search never looks below it.
inline constexpr qint64 kTrailerLowestPosition = 1000000;

// Searches backwards from size - 14 down to lowest; a "ZYX" counts only with exactly ten
// digits after its flag byte giving 1 < D <= its position, any other is passed over.
PackageTrailer FindPackageTrailer(QIODevice& file, qint64 lowest = kTrailerLowestPosition);

// "<temp>\QXTMP0", or the first of QXTMP1 to QXTMP20 that does not exist; QXTMP20 when all do.
QString ChooseSetupTempDir(const SetupState& state);

// Removes the temporary folders that no live run holds (what killed runs left), then takes the
// first of QXTMP0 to QXTMP20 that does not exist, made in one step and held for the run; empty
// when none can be made.
QString TakeSetupTempDir(SetupState& state, QString* why = nullptr);

// Copies the setup-data archive out of the open setup file into SetupTempDir (made here, or
// taken by this run before) and unpacks it; 0 on success, else the fatal error code (21, 22,
// 23). When the archive itself is at fault, reason tells what is wrong with it.
int ExtractSetupData(SetupState& state, QIODevice& file, const PackageTrailer& trailer, QString* reason = nullptr);

// The bytes of one entry of the setup-data archive read straight from the package; empty
// when the package or the entry cannot be read.
QByteArray ReadPackagedSetupFile(const QString& hostPackage, const QString& name);

// ExtraVar from the setup program's file name ("setup_ABC.exe" gives "ABC"); empty when the
// name carries none.
QString ExtraVarFromFileName(const QString& fileName, bool cutAtBracket);

// One setup at a time for one installation of one user: the product the package installs (its
// GUID, else its name) and, before installing, the installation folder. A lock is held until
// the run ends; false when another run holds it.
bool HoldInstallationLock(SetupState& state, const IniDocument& setupData);
bool HoldInstallFolderLock(SetupState& state);
// The host path of the journal of the product's uninstall records: what a run records while it
// installs, kept when it is killed, so that the next run takes it over.
QString InstallationJournal(const SetupState& state, const IniDocument& setupData);
inline constexpr int kSecondRunExitCode = 30;
inline constexpr const char* kSecondRunText =
    "Another setup of this installation is running.\r\n\r\nWait until it has ended, then start this one again.";
// Tells that another run holds the installation (unless silent) and ends with 30; the other
// run's log and folders stay untouched.
[[noreturn]] void RefuseSecondRun(SetupState& state);

// reason: what is wrong with the package when it, not the file system, refused.
QString FatalStartErrorText(int code, const QString& reason = {});
// Shows the text unless silent, logs it (the reason as the Error= line), cleans up unless
// elevated and ends with the code.
[[noreturn]] void FatalStartError(SetupState& state, int code, const QString& reason = {});
// Ends the process at once, without log or clean-up.
[[noreturn]] void EndProcessNow(int code);

// The keys of the state section an elevated child takes from the wizard run; everything else
// comes from the package again.
void TakeStateSection(IniDocument& target, const IniDocument& handedOver);

// The state file is written owner-only: it tells the elevated child what to install.
bool SaveStateFile(const IniDocument& data, const QString& hostPath);

// The user the run acts for: the one who asked for elevation in a child started through
// pkexec, else the process's own user.
uint InvokingUserId();
// A plain file (no link) of that user that no one else may read or write.
bool IsOwnerOnlyFile(const QString& hostPath);
// Hands a file the elevated child wrote back to the user it acts for.
void GiveToInvokingUser(const QString& hostPath);

// pkexec starts its program with an empty environment: what the child needs of the wizard's
// goes into an owner-only file beside the state file, the tree's root among it.
bool WriteHandOverFile(const QString& hostPath, const QString& root);
// Takes the environment back from that file, before anything reads it; false (and nothing
// taken) unless the file passes the owner-only check. The file is removed once read.
bool ApplyHandOverFile(const QString& hostPath);

} // namespace setup
