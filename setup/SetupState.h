#pragma once
// Everything one setup run has learnt and decided, in one record that every part of the
// program reads and changes by these names; the elevated child run gets its copy of the
// choices through the state section of the setup data.

#include "IniDocument.h"
#include "platform/SetupPlatform.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace setup {

// The "Please wait" label with its moving dots, owned by the main window.
class IWaitLabel {
public:
    virtual ~IWaitLabel() = default;
    virtual void showLabel() = 0;
    virtual void advanceDots() = 0;
    virtual void hideLabel() = 0;
    virtual bool labelVisible() const = 0;
};

// What the record operations on the uninstall data keep between calls: the counters and base
// numbers, the option flags read once before the file loop, and an index of the stored values
// so the duplicate test does not read every record again for each new one.
struct UninstallRecords {
    int filesCounter = 0;
    int registryValuesCounter = 0;
    int filesBase = 0;
    int registryValuesBase = 0;
    bool duplicateTest = true;
    bool duplicateLimit = true;
    bool exactComparison = false;

    struct Index {
        quint64 revision = ~quint64(0);
        bool exact = false;
        QHash<QString, int> lowestKey; // value (folded unless exact) -> lowest record number
    };
    QHash<QString, Index> indexes; // by upper-cased section name
};

struct SetupState {
    SetupPlatform Platform;

    IniDocument SetupData;
    IniDocument LanguageFile;
    IniDocument UninstallData;
    UninstallRecords Uninstall;
    // Mutable: the expander, which only reads the state, logs a text it refuses to expand.
    mutable QStringList LogList;

    // The process command line as Windows would hand it over, and its split.
    QString RawCommandLine;
    QStringList Arguments;
    // Windows path of the setup program itself.
    QString SetupExe;

    QString SetupTempDir;
    bool IsAdmin = false;
    bool Win64Bit = false;
    bool SilentMode = false;
    bool ActiveSetupRun = false;
    bool ElevatedRun = false;
    bool AllUsers = true;
    bool UpdateMode = false;
    bool ErrorInstall = false;
    // A step reported an error that leaves the installation complete (a shortcut not made):
    // the log is kept and the finish page warns, though the run does not count as failed.
    bool StepErrorReported = false;
    QString InstallDir;
    QString MainExe;
    QString ProgramGroup;
    QString Language;
    QString User;
    QString ExtraVar;
    QString QueryText;
    QString QueryCustom;
    QString ComboBox;
    qint32 ComboBoxIndex = -1;
    qint32 CheckBoxPreset = -1;
    bool CheckBoxChecked = false;
    QString DataFile;
    qint32 VariablesCount = 0;
    qint64 TotalSize = 0;
    qint64 SourceSize = 0;
    qint64 AddonSize = 0;
    quint32 EngineSize = 0;
    quint32 QXDataFileSize = 0;
    bool UninstallWanted = false;
    QString UninstallFile = QStringLiteral("Uninstall.exe");
    QString AppNameVersion;
    QString LastExitCode = QStringLiteral("-1");
    QString CurrentAppVer;
    QString CurrentAppUninstall;
    QString InstalledGuid;
    bool InstalledForAllUsers = false;
    QString CustomFontFile;
    qint32 FoundProcessId = 0;
    bool StartupDone = false;
    bool FirstActivation = true;
    bool OptionsConfirmed = false;
    bool LicenseViewed = false;
    bool UserInfoDone = true;
    bool ElevationRequired = false;
    bool InstallRunning = false;
    bool InstallFinished = false;
    bool CancelRequested = false;
    bool HaltRequested = false;
    bool StopRequested = false;
    bool NoPrefix = false;
    bool SaveLogOnError = true;

    // Seams the later parts of the program fill; while they are empty the expander and the
    // launcher see no components, no RegAsm and no wait label.
    std::function<int()> ComponentCount;
    std::function<bool(int)> ComponentTicked; // 1-based
    std::function<QString()> FindRegAsm;
    // Sets the wizard's pages and option controls up again after the variables changed.
    std::function<void()> RefreshPagesAndOptions;
    IWaitLabel* WaitLabel = nullptr;
    // Removes the font resource the window template added; true when it was removed.
    std::function<bool(const QString&)> RemoveFontResource;

    // What the install procedure keeps between its steps: the raw targets left out for
    // unselected components (upper-cased, each followed by ";"), the Yes/No-to-all answer of
    // the overwrite question, and the INI file whose last write failed.
    QString SkippedFiles;
    bool SkipSourceFiles = false;
    bool SkipAddonFiles = false;
    int OverwriteToAll = 0; // 0 not given, 1 overwrite all, 3 keep all
    QString FailedIniFile;
    // Host path of the journal of this installation's uninstall records (empty: none kept).
    QString JournalFile;
    // Host paths of the files fetched without https: they are never run or unpacked.
    QStringList PlainDownloads;
    // The ticks of the options dialog the install steps read.
    bool CheckAssociate = true;
    bool CheckDesktop = true;
    bool CheckPrograms = true;
    bool CheckStartup = false;
    // Adds a font to the system's font table until the next start; false when refused.
    std::function<bool(const QString&)> AddFontResource;

    // The two version slots of the version parser.
    int VersionA[4] = {0, 0, 0, 0};
    int VersionB[4] = {0, 0, 0, 0};
};

} // namespace setup
