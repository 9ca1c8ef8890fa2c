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

// Copies the setup-data archive out of the open setup file into SetupTempDir and unpacks it;
// 0 on success, else the fatal error code (21, 22, 23).
int ExtractSetupData(SetupState& state, QIODevice& file, const PackageTrailer& trailer);

// The bytes of one entry of the setup-data archive read straight from the package; empty
// when the package or the entry cannot be read.
QByteArray ReadPackagedSetupFile(const QString& hostPackage, const QString& name);

// ExtraVar from the setup program's file name ("setup_ABC.exe" gives "ABC"); empty when the
// name carries none.
QString ExtraVarFromFileName(const QString& fileName, bool cutAtBracket);

QString FatalStartErrorText(int code);
// Shows the text unless silent, logs it, cleans up unless elevated and ends with the code.
[[noreturn]] void FatalStartError(SetupState& state, int code);
// Ends the process at once, without log or clean-up.
[[noreturn]] void EndProcessNow(int code);

// The keys of the state section an elevated child takes from the wizard run; everything else
// comes from the package again.
void TakeStateSection(IniDocument& target, const IniDocument& handedOver);

// The state file is written owner-only: it tells the elevated child what to install.
bool SaveStateFile(const IniDocument& data, const QString& hostPath);

} // namespace setup
