#pragma once
// The checks at the first activation of the main window: an installed copy (uninstall it,
// update it or install beside it), late variables, prerequisites, the start commands and the
// external data file. A refusal ends the setup with its own exit code.

#include <QString>

namespace setup {

struct SetupState;

// What the start checks need of the main window and the wizard.
class IStartChecksView {
public:
    virtual ~IStartChecksView() = default;
    // The wait label, out of sight below the window or above the options link.
    virtual void showWaitLabel(bool outOfSight) = 0;
    virtual void setBusyCursor(bool busy) = 0;
    virtual void processEvents() = 0;
    // An update keeps the installed copy's folder and scope.
    virtual void lockInstallFolderAndScope() = 0;
    virtual void applyLanguageTexts() = 0;
    virtual void resolveInstallFolders() = 0;
    // The file dialog for the external data file; empty when cancelled.
    virtual QString chooseDataFile(const QString& folder, const QString& fileName) = 0;
    virtual void prepareOptions() = 0;
    // Wait label hidden, options link shown, install button enabled, options font adjusted.
    virtual void makeReady(bool resetSystemCursor) = 0;
};

void RunStartChecks(SetupState& state, IStartChecksView& view);

// One step of the moving dots, after an optional half-second pause.
void AdvanceWaitDots(SetupState& state, bool pause);

// The interactive uninstall of one installed copy is tried this many times at most.
inline constexpr int kUninstallPasses = 3;

} // namespace setup
