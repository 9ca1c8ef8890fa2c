#pragma once
// The one window of the setup: welcome page, progress page and finish page at once. Its
// creation runs the start-up of the package, its first activation the start checks and, in a
// silent run, the whole installation.

#include "Install.h"
#include "SetupState.h"
#include "StartChecks.h"

#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace setup {

// The elevated child that cannot take over the wizard's environment ends with the code the
// broker gives for an elevation not granted, so the wizard takes it the same way: the
// installation with administrator rights did not start.
inline constexpr int kHandOverRefusedExitCode = 127;

class LinkLabel;
class TFormOptions;
struct PackageTrailer;

class TFormMain : public QWidget, public IStartChecksView, public IInstallView, public IWaitLabel {
public:
    explicit TFormMain(SetupState& state);
    ~TFormMain() override;

    // The Options dialog is made after the start-up sequence.
    void setOptions(TFormOptions* options);
    TFormOptions* options() const { return m_options; }

    // Handlers as the form binds them.
    void FormCreate();
    void FormActivate();
    void BInstallClick();
    void LOptionsClick();
    void LLicenseClick();
    void LPublisherClick();
    void SpeedButton1Click();
    void LanguageMenuItemClick(const QString& language);

    void SelectLanguage();
    void ApplyLanguageTexts();
    void ApplyCustomTemplate();
    void LayoutLogoAndControls();
    void ShowFinishPage();
    void ShowLanguageFlag();
    // A press on the logo drags a borderless window; true when the press started a drag.
    bool Image1MouseDown(Qt::MouseButton button);
    // How the window is moved with the pointer; the window system's own move by default.
    std::function<void()> StartWindowMove;
    // Closing with the result a close of the window has at this moment.
    void requestClose();
    // Called once the first activation is over and the window waits for the user.
    std::function<void()> Ready;
    // The install button's mark that the installation asks for administrator rights.
    void ShowElevationShield(bool shown);

    // IStartChecksView
    void showWaitLabel(bool outOfSight) override;
    void setBusyCursor(bool busy) override;
    void processEvents() override;
    void lockInstallFolderAndScope() override;
    void applyLanguageTexts() override { ApplyLanguageTexts(); }
    void resolveInstallFolders() override;
    QString chooseDataFile(const QString& folder, const QString& fileName) override;
    void prepareOptions() override;
    void makeReady(bool resetSystemCursor) override;

    // IInstallView
    void hideStartControls() override;
    void setTitle(const QString& text) override;
    void setDescription(const QString& text) override;
    void setProgress(int percent) override;
    void beep() override;

    // IWaitLabel
    void showLabel() override;
    void advanceDots() override;
    void hideLabel() override;
    bool labelVisible() const override;

    QLabel* Image1;
    QLabel* LTitle;
    QLabel* LDesc;
    QPushButton* BInstall;
    LinkLabel* LOptions;
    QLabel* LWait;
    QProgressBar* ProgressBar1;
    QLabel* LLicenseText;
    LinkLabel* LLicense;
    QLabel* LCopyright;
    LinkLabel* LPublisher;
    QToolButton* SpeedButton1;
    QMenu* MenuLng;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void elevatedChildStart();
    void firstStart();
    [[noreturn]] void restartElevated();
    void commonStart();
    void systemChecks();
    void publisherLine();
    void licenseLine();
    void handOver();
    void writeStateSection();
    void readStateSection();
    bool installChecks();
    void centre(QWidget* w) const;
    QString lang(const char* section, const char* key, const QString& fallback = {}) const;
    QString hostTemp(const QString& name) const;
    QString logFileHost() const;

    SetupState& m_state;
    TFormOptions* m_options = nullptr;
    QStringList m_languages;
    QPixmap m_logo;
    bool m_closingAllowed = false;
    QPoint m_centredAt;
    bool m_shownOnce = false;
    int m_dots = 0;
};

bool SystemUsesDarkTheme(const SetupState& state);
// The picture of a language in the flag list; -1 for a language without one.
int LanguageFlagIndex(const QString& language);
// The flag of that index, drawn small; a null picture for an index without a flag.
QPixmap LanguageFlagPicture(int index);
// The mark of a step that asks for administrator rights: the desktop's own icon where its
// theme has one, else a shield drawn here.
QIcon ElevationShieldIcon();
// Where a window of that size opens: centred on the parent when there is a visible one,
// else on the screen that holds it (the primary one before it is shown).
QPoint CentredPosition(const QWidget& window, const QWidget* parent);

// Runs the Options dialog modally; tests replace it and look at the dialog instead.
using OptionsRunner = std::function<void(TFormOptions&)>;
OptionsRunner SetOptionsRunner(OptionsRunner runner);

} // namespace setup
