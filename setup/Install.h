#pragma once
// The installation itself: the payload copied out of the setup program, every file of the
// [Files] list extracted by its overwrite rule, then the system steps, the Add/Remove entry
// and the uninstall data stored beside the product. A failure ends the run through
// AbortInstall, which lets the package's uninstaller take back what was done.

#include <QDateTime>
#include <QString>

namespace setup {

struct SetupState;
struct ZipEntry;
class ZipReader;
enum class ZipFault;

// The wizard's title and description labels, its progress bar and the message pump.
class IInstallView {
public:
    virtual ~IInstallView() = default;
    // The language button, the install button and the licence and options links go away.
    virtual void hideStartControls() = 0;
    virtual void setTitle(const QString& text) = 0;
    virtual void setDescription(const QString& text) = 0;
    // Shows and repaints the bar; only called when the value changes.
    virtual void setProgress(int percent) = 0;
    virtual void processEvents() = 0;
    virtual void beep() = 0;
};

void PerformInstall(SetupState& state, IInstallView& view);
[[noreturn]] void AbortInstall(SetupState& state, int exitCode, bool runUninstaller);

// done × (span / total), rounded to the nearest integer with halves to even.
int ProgressShare(qint64 done, qint64 total, int span);

bool IsEngineFile(const SetupState& state, const QString& rawTarget);
bool IsPackagedFileNewer(const SetupState& state, const QString& newFile, const QString& target, const QDateTime& zipTime);
void DropOthersForFile(SetupState& state, const QString& path);

// Writes an archive entry's bytes to the host path, whole or not at all (a link in its place
// is replaced, never written through), with the entry's time and attributes where asked;
// false with the cause.
bool WriteEntryFile(const QString& host, const QByteArray& data, const ZipEntry& entry, bool keepTime, bool keepAttributes,
                    QString* cause);
// Streams the entry into the file so; a link entry is refused. fault tells what the archive
// is at fault for (the reader's cause), None when the target refused.
bool WriteZipEntry(ZipReader& zip, const ZipEntry& entry, const QString& host, bool keepTime, bool keepAttributes, QString* cause,
                   ZipFault* fault = nullptr);
// The text of a refused archive: corrupted, or what else is wrong with it.
QString RefusedArchiveText(ZipFault fault, const QString& cause);
// A target with no place in the installation's folder tree ends the run with 9, before it is
// written; with runUninstaller what the run installed is taken back.
[[noreturn]] void RefuseTargetOutsideTree(SetupState& state, const QString& target, bool runUninstaller);

// The name of the payload copy in the setup temp folder.
inline constexpr const char* kPayloadCopyName = "qxdatafile.zip";

} // namespace setup
