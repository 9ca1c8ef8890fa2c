#pragma once
// The Options dialog: installation folder, tasks, scope, the author's selection list, the
// components and the user information, prepared once at the start checks and set up again
// whenever the language or the variables change.

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace setup {

struct SetupState;

// The installation folder, the main program and the program group from the setup data.
void ResolveInstallFolders(SetupState& state);
// Moves a program group that lies in the programs menu of the other scope (the current user's
// or all users') into that of the scope the run now has, so that every shortcut of an
// all-users installation goes to the all-users places.
void PlaceProgramGroupInScope(SetupState& state);

class TFormOptions : public QDialog {
public:
    explicit TFormOptions(SetupState& state, QWidget* parent = nullptr);
    ~TFormOptions() override;

    // Which controls the package uses, their states and presets (once, in the start checks).
    void PrepareOptions();
    // Captions, lists and the combo box choice from the language file and the setup data.
    void SetUpOptionsDialog();
    // Refuses (with a box unless silent) when a component must be chosen and none is.
    bool ComponentSelectionValid();
    // The font the main window's template chose, unless the package keeps the standard one.
    void TakeFont(const QString& family, int pixelSize);

    // Handlers as the form binds them.
    void FormActivate();
    void RadioGroup1Click();
    void Button1Click();
    void Button3Click();
    void ComboBox1Change();
    void CheckListBox1Click();
    void CheckListBox1ClickCheck();
    void ButtonOKClick();

    int componentCount() const;
    bool componentTicked(int index) const; // 0-based

    QGroupBox* GroupBox1;
    QLineEdit* EInstallDir;
    QPushButton* Button1;
    QLabel* Label2;
    QLabel* Label3;
    QGroupBox* GroupBox2;
    QCheckBox* CheckDesktop;
    QCheckBox* CheckPrograms;
    QCheckBox* CheckStartup;
    QCheckBox* CheckAddTask;
    QCheckBox* CheckAssociate;
    QGroupBox* RadioGroup1;
    QRadioButton* RadioCurrentUser;
    QRadioButton* RadioAllUsers;
    QGroupBox* GroupBox3;
    QComboBox* ComboBox1;
    QGroupBox* GroupBox4;
    QListWidget* CheckListBox1;
    QLabel* LCDesc;
    QGroupBox* GroupBox5;
    QLabel* Label1;
    QLabel* LUser;
    QLineEdit* EQueryText;
    QLabel* LCompany;
    QLineEdit* ECompany;
    QLabel* LCustomInfo;
    QLineEdit* ECustomInfo;
    QPushButton* Button3;
    QPushButton* ButtonOK;
    // Told when the installation comes to need administrator rights or no longer does.
    std::function<void(bool required)> ElevationChanged;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshFreeSpace();
    // The author's list into the combo box, and its default choice while none was made.
    QStringList fillComboBox(bool splitLines);
    void setElevationRequired(bool required);
    bool refuse(QWidget* field, const QString& text, int icon, bool userInfo);
    QString completedFolder(QString folder) const;

    SetupState& m_state;
};

} // namespace setup
