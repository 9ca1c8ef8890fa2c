#pragma once
// The package's bulk data outside the setup program: an archive beside it or one fetched
// by the package's downloader, unpacked by the package's extractor into the product folder.

namespace setup {

struct SetupState;
class IInstallView;

// Returns when the data is in place; otherwise ends the run through AbortInstall with 18,
// 97 or 98.
void InstallExternalDataFile(SetupState& state, IInstallView& view);

inline constexpr int kDataFileMissingExitCode = 18;
inline constexpr int kDataDownloadExitCode = 97;
inline constexpr int kDataExtractExitCode = 98;

} // namespace setup
