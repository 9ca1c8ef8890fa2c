/*
 * Builds the Options dialog, fills it from the package data and the command line, and stores the
 * user's confirmed choices in the shared SetupState. The constructor creates the controls with the
 * optional ones hidden; PrepareOptions then decides which of them this package shows and ends in
 * SetUpOptionsDialog, which writes the texts. FormActivate stacks whatever is visible when the
 * dialog opens. The click handlers mostly change the fields, while ButtonOKClick checks them and
 * writes the state, so PrepareOptions has to run before the dialog is shown or confirmed. Folder
 * and group resolution are free functions that work on the state without a dialog.
 */
#include "UnitOptions.h"

#include "SetupState.h"
#include "CommandLine.h"
#include "Commands.h"
#include "Components.h"
#include "Expander.h"
#include "Launcher.h"
#include "Services.h"
#include "SetupDialogs.h"
#include "SetupKeys.h"
#include "SetupMessages.h"
#include "SetupState.h"
#include "platform/CodePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace setup {

namespace {

// Returns the raw language text, with its variables and placeholders still in it, because
// FormatAndExpand needs them unexpanded. Texts without arguments go through expandedLang.
QString langText(const SetupState& state, const char* section, const char* key, const QString& fallback = {})
{
    return state.LanguageFile.readString(QLatin1String(section), QLatin1String(key), fallback);
}

// The fallback is expanded as well, so a default given in the code may contain variables.
QString expandedLang(const SetupState& state, const char* section, const char* key, const QString& fallback = {})
{
    return ExpandText(state, langText(state, section, key, fallback));
}

// Trims blanks first, then removes every trailing delimiter: "C:\Foo\\" gives "C:\Foo" and "C:\"
// gives "C:". The size test keeps a lone "\" as it is. Callers that need a usable drive root must
// add the delimiter again, as completedFolder does.
QString withoutTrailingDelimiter(QString folder)
{
    folder = folder.trimmed();
    while (folder.size() > 1 && folder.endsWith(u'\\'))
        folder.chop(1);
    return folder;
}

// A control variable counts as defined when it expands to something other than its name.
bool controlVariable(const SetupState& state, const QString& name, QString* value)
{
    // An unknown name is expected to come back unchanged from the expansion, which is why the
    // comparison is with the name itself. A variable defined as empty text therefore still counts
    // as defined, and value is left untouched when the result is false.
    const QString expanded = ExpandText(state, name);
    if (expanded.compare(name, Qt::CaseInsensitive) == 0)
        return false;
    *value = expanded;
    return true;
}

// The items of the author's selection list, or of the one file it names.
QStringList comboItems(const SetupState& state, bool splitLines)
{
    // With splitLines both "##" and real line breaks separate items; without it only "##" does,
    // and a line break stays inside its item. PrepareOptions fills the list the first way,
    // SetUpOptionsDialog the second.
    QString raw = SetupKeyText(state, "CustomComboBoxItems");
    QStringList items;
    if (splitLines)
        items = raw.replace(QLatin1String("##"), QLatin1String("\n")).split(u'\n');
    else
        items = raw.split(QLatin1String("##"));
    for (QString& item : items)
        item = ExpandText(state, item);
    // Blank items go before the count is tested, so "list.txt##" still leaves one item and can
    // name a file.
    items.removeAll(QString());
    // A single item is tried as a file name. If that file does not exist or cannot be opened, the
    // item simply stays as the one choice in the list.
    if (items.size() == 1) {
        const QString file = PickLanguageText(state, items[0]);
        QFile in(state.Platform.paths.toHost(file));
        if (!file.isEmpty() && WindowsFileExists(state, file) && in.open(QIODevice::ReadOnly)) {
            QStringList lines = decodeByBom(in.readAll()).split(u'\n');
            for (QString& line : lines)
                if (line.endsWith(u'\r'))
                    line.chop(1);
            // Drops only the blank lines at the end of the file. A blank line in the middle stays
            // as an item, so the indexes of the items after it do not shift.
            while (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            items = lines;
        }
    }
    return items;
}

// Works out the index to preselect: "#LAST" with 4 items gives 3, and with an empty list -1, which
// means no selection. Text that is not a number also gives -1. The number is not compared with
// count here; SetUpOptionsDialog resets an index past the end.
int comboDefault(const SetupState& state, int count)
{
    const QString def = SetupKeyText(state, "CustomComboDefItem", QStringLiteral("-1"));
    if (def.compare(QLatin1String("#LAST"), Qt::CaseInsensitive) == 0)
        return count - 1;
    bool ok = false;
    const int n = ExpandText(state, def).trimmed().toInt(&ok);
    return ok ? n : -1;
}

// Enabled by "<QueryTextEnabled>" and "<QueryCustomEnabled>".
void applyFieldVariable(const SetupState& state, QWidget* field, const char* variable)
{
    // An undefined variable leaves the field as the caller set it, so the QueryTextDis and
    // QueryCustomDis keys decide in that case.
    QString value;
    if (!controlVariable(state, QLatin1String(variable), &value))
        return;
    // The option reverses the meaning: the field is enabled for "0" and disabled for any other
    // value. Without it, "1" or "true" enables.
    if (HasSetupOption(state, "-enabledifvar0")) {
        field->setEnabled(value == QLatin1String("0"));
    } else {
        // With -disablediffalse this first result is overwritten, and everything except "false"
        // enables the field. A value of "yes" is thus disabled without the option and enabled with
        // it.
        field->setEnabled(value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        if (HasSetupOption(state, "-disablediffalse"))
            field->setEnabled(value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0);
    }
}

// Whether the installation can make the folder and write in it: its nearest folder that is
// there already must be a folder this user may write. A folder without a place in the tree is
// left to the installation, which refuses it with its own message.
bool installFolderWritable(const SetupState& state, const QString& folder)
{
    QString host = state.Platform.paths.toHost(folder);
    if (host.isEmpty())
        return true;
    QFileInfo info(host);
    // Climbs to the nearest path that exists. For /a/b/c with only /a present, /a is the folder
    // tested. The root is its own parent, which ends the loop. If the path found is a file, isDir
    // makes the result false, since no folder can be made below it.
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return true;
        info = QFileInfo(parent);
    }
    return info.isDir() && info.isWritable();
}

// The group boxes share these two: 420 less 8 on each side leaves an inner width of 404, from
// which the constructor derives the widths of the controls.
constexpr int kDialogWidth = 420;
constexpr int kGroupLeft = 8;

} // namespace

// Sets InstallDir, MainExe and ProgramGroup from the package keys. A /D switch with a value
// replaces the package's folder, while /D without one leaves it. It overwrites whatever folder the
// state held, so a call after the user has chosen a folder discards that choice.
void ResolveInstallFolders(SetupState& state)
{
    QString dir = ExpandText(state, SetupKeyText(state, "InstallDir"));
    const QString given = SwitchValue(state, QStringLiteral("/D"));
    if (FindSwitch(state, QStringLiteral("/D")) > 0 && !given.isEmpty())
        dir = ExpandText(state, given);
    dir = dir.trimmed();
    if (dir.endsWith(u'\\'))
        dir.chop(1);
    // Stored before MainExe and the group are expanded, so that an expansion which reads the
    // install folder gets the new one.
    state.InstallDir = dir;
    state.MainExe = ExpandText(state, SetupKeyText(state, "MainExe")).trimmed();
    QString group = ExpandText(state, SetupKeyText(state, "ProgramGroup"));
    // An empty group falls back to the application name. A group without ":\" is taken as a name
    // below the programs menu of the current scope; one with a full path is kept as it is.
    if (group.isEmpty())
        group = ExpandText(state, QStringLiteral("<APPNAME>"));
    if (!group.contains(QLatin1String(":\\")))
        group = ExpandText(state, state.AllUsers ? QStringLiteral("<COMMONPROGRAMSMENU>") : QStringLiteral("<PROGRAMSMENU>"))
            + u'\\' + group;
    state.ProgramGroup = group;
}

// Moves the group from the menu of one scope to that of the other by swapping the leading path and
// keeping the rest. With AllUsers set, <user menu>\Foo becomes <common menu>\Foo. A group that
// does not start with the other scope's menu is left alone, so a full path chosen by the package
// survives.
void PlaceProgramGroupInScope(SetupState& state)
{
    const QString user = ExpandText(state, QStringLiteral("<PROGRAMSMENU>")) + u'\\';
    const QString common = ExpandText(state, QStringLiteral("<COMMONPROGRAMSMENU>")) + u'\\';
    const QString& from = state.AllUsers ? user : common;
    const QString& to = state.AllUsers ? common : user;
    // The delimiter was already added to both paths, so a size of 1 means that the menu expanded
    // to nothing. Without that test any group starting with "\" would be taken for one in this
    // menu.
    if (from.size() > 1 && from != to && state.ProgramGroup.startsWith(from, Qt::CaseInsensitive))
        state.ProgramGroup = to + state.ProgramGroup.mid(from.size());
}

// The texts set here are placeholders that SetUpOptionsDialog replaces where a control is in use.
// The vertical positions are starting values too, as FormActivate moves the groups once it is
// known which are visible.
TFormOptions::TFormOptions(SetupState& state, QWidget* parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("FormOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(11);
    setFont(f);
    resize(kDialogWidth, 400);
    const int inner = kDialogWidth - 2 * kGroupLeft;
    // The object names repeat the member names, so that a control can be found by name from
    // outside, for example with findChild.
    auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };

    RadioGroup1 = named(new QGroupBox(QStringLiteral("Install Product for"), this), "RadioGroup1");
    RadioGroup1->setGeometry(kGroupLeft, 8, inner, 64);
    RadioCurrentUser = named(new QRadioButton(QStringLiteral("Current User"), RadioGroup1), "RadioCurrentUser");
    RadioCurrentUser->setGeometry(12, 18, inner - 24, 20);
    RadioAllUsers = named(new QRadioButton(QStringLiteral("All Users"), RadioGroup1), "RadioAllUsers");
    RadioAllUsers->setGeometry(12, 38, inner - 24, 20);
    RadioGroup1->hide();

    GroupBox1 = named(new QGroupBox(QStringLiteral("Installation Folder"), this), "GroupBox1");
    GroupBox1->setGeometry(kGroupLeft, 8, inner, 92);
    EInstallDir = named(new QLineEdit(GroupBox1), "EInstallDir");
    EInstallDir->setGeometry(12, 22, inner - 62, 22);
    Button1 = named(new QPushButton(QStringLiteral("..."), GroupBox1), "Button1");
    Button1->setGeometry(inner - 44, 21, 32, 24);
    Label2 = named(new QLabel(QStringLiteral("Required free space:"), GroupBox1), "Label2");
    Label2->setGeometry(12, 50, inner - 24, 16);
    Label3 = named(new QLabel(QStringLiteral("Available free space:"), GroupBox1), "Label3");
    Label3->setGeometry(12, 68, inner - 24, 16);
    for (QLabel* l : {Label2, Label3})
        l->setTextFormat(Qt::PlainText);

    GroupBox3 = named(new QGroupBox(QStringLiteral("Select"), this), "GroupBox3");
    GroupBox3->setGeometry(kGroupLeft, 110, inner, 54);
    ComboBox1 = named(new QComboBox(GroupBox3), "ComboBox1");
    ComboBox1->setGeometry(12, 22, inner - 24, 22);
    GroupBox3->hide();

    GroupBox4 = named(new QGroupBox(QStringLiteral("Components"), this), "GroupBox4");
    GroupBox4->setGeometry(kGroupLeft, 110, inner, 90);
    CheckListBox1 = named(new QListWidget(GroupBox4), "CheckListBox1");
    CheckListBox1->setGeometry(12, 20, inner / 2 - 12, 62);
    LCDesc = named(new QLabel(QStringLiteral("Description"), GroupBox4), "LCDesc");
    LCDesc->setGeometry(inner / 2 + 8, 20, inner / 2 - 20, 62);
    LCDesc->setWordWrap(true);
    LCDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LCDesc->setTextFormat(Qt::PlainText);
    GroupBox4->hide();

    GroupBox5 = named(new QGroupBox(QStringLiteral("User Information"), this), "GroupBox5");
    GroupBox5->setGeometry(kGroupLeft, 110, inner, 150);
    Label1 = named(new QLabel(QStringLiteral("Please enter your user information. Required fields are marked with an asterisk (*)."), GroupBox5), "Label1");
    Label1->setGeometry(12, 18, inner - 24, 30);
    Label1->setWordWrap(true);
    LUser = named(new QLabel(QStringLiteral("Name:"), GroupBox5), "LUser");
    LUser->setGeometry(12, 54, inner - 24, 16);
    EQueryText = named(new QLineEdit(GroupBox5), "EQueryText");
    EQueryText->setGeometry(12, 72, inner - 24, 22);
    LCompany = named(new QLabel(QStringLiteral("Company:"), GroupBox5), "LCompany");
    LCompany->hide();
    ECompany = named(new QLineEdit(GroupBox5), "ECompany");
    ECompany->hide();
    LCustomInfo = named(new QLabel(QStringLiteral("Custom:"), GroupBox5), "LCustomInfo");
    LCustomInfo->setGeometry(12, 100, inner - 24, 16);
    ECustomInfo = named(new QLineEdit(GroupBox5), "ECustomInfo");
    ECustomInfo->setGeometry(12, 118, inner - 62, 22);
    Button3 = named(new QPushButton(QStringLiteral("..."), GroupBox5), "Button3");
    Button3->setGeometry(inner - 44, 117, 32, 24);
    for (QLabel* l : {Label1, LUser, LCompany, LCustomInfo})
        l->setTextFormat(Qt::PlainText);
    // Each control is hidden on its own, not just through its group, because the later code asks
    // every field separately whether it is in use.
    for (QWidget* w : std::initializer_list<QWidget*>{LUser, EQueryText, LCustomInfo, ECustomInfo, Button3})
        w->hide();
    GroupBox5->hide();

    GroupBox2 = named(new QGroupBox(QStringLiteral("Additional Tasks"), this), "GroupBox2");
    GroupBox2->setGeometry(kGroupLeft, 210, inner, 130);
    CheckDesktop = named(new QCheckBox(QStringLiteral("Create shortcuts on Desktop"), GroupBox2), "CheckDesktop");
    CheckDesktop->setGeometry(12, 20, inner - 24, 18);
    CheckPrograms = named(new QCheckBox(QStringLiteral("Create shortcuts in Start Menu"), GroupBox2), "CheckPrograms");
    CheckPrograms->setGeometry(12, 40, inner - 24, 18);
    CheckStartup = named(new QCheckBox(QStringLiteral("Launch on startup"), GroupBox2), "CheckStartup");
    CheckStartup->setGeometry(12, 60, inner - 24, 18);
    CheckAddTask = named(new QCheckBox(QStringLiteral("Check Additional"), GroupBox2), "CheckAddTask");
    CheckAddTask->setGeometry(12, 80, inner - 24, 18);
    CheckAssociate = named(new QCheckBox(QStringLiteral("Associate "), GroupBox2), "CheckAssociate");
    CheckAssociate->setGeometry(12, 100, inner - 24, 18);
    // PrepareOptions relies on the boxes starting hidden: it shows and ticks a shortcut box at the
    // first matching entry and skips the box from then on.
    for (QCheckBox* box : {CheckDesktop, CheckPrograms, CheckStartup, CheckAddTask, CheckAssociate}) {
        box->setChecked(false);
        box->hide();
    }

    ButtonOK = named(new QPushButton(QStringLiteral("OK"), this), "ButtonOK");
    ButtonOK->setGeometry((kDialogWidth - 90) / 2, 350, 90, 26);
    ButtonOK->setDefault(true);

    connect(ButtonOK, &QPushButton::clicked, this, &TFormOptions::ButtonOKClick);
    connect(Button1, &QPushButton::clicked, this, &TFormOptions::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TFormOptions::Button3Click);
    // clicked is emitted for the user's action and not for setChecked, so PrepareOptions can
    // preselect a scope without RadioGroup1Click rewriting the folder.
    connect(RadioCurrentUser, &QRadioButton::clicked, this, &TFormOptions::RadioGroup1Click);
    connect(RadioAllUsers, &QRadioButton::clicked, this, &TFormOptions::RadioGroup1Click);
    // activated reports a choice by the user. The setCurrentIndex in SetUpOptionsDialog does not
    // emit it, so refilling the list does not run ComboBox1Change.
    connect(ComboBox1, &QComboBox::activated, this, &TFormOptions::ComboBox1Change);
    connect(CheckListBox1, &QListWidget::currentRowChanged, this, &TFormOptions::CheckListBox1Click);
    // itemChanged is also emitted when code changes an item's text, flags or tick, so the handler
    // runs while the list is being filled and must cope with a half-built list.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { CheckListBox1ClickCheck(); });
    connect(EInstallDir, &QLineEdit::returnPressed, this, &TFormOptions::ButtonOKClick);

    // The expander and the install steps read the component ticks through the run state.
    m_state.ComponentCount = [this] { return componentCount(); };
    // Callers count components from 1, the list from 0: component 1 is row 0.
    m_state.ComponentTicked = [this](int oneBased) { return componentTicked(oneBased - 1); };
}

TFormOptions::~TFormOptions()
{
    // Both functions capture this dialog. Left in the state, which can outlive the dialog, they
    // would be called on a destroyed object.
    m_state.ComponentCount = nullptr;
    m_state.ComponentTicked = nullptr;
}

int TFormOptions::componentCount() const
{
    return CheckListBox1->count();
}

// An index outside the list yields a null item and therefore false, so callers need no range
// check.
bool TFormOptions::componentTicked(int index) const
{
    const QListWidgetItem* item = CheckListBox1->item(index);
    return item && item->checkState() == Qt::Checked;
}

// A size of zero or less keeps the current size and changes the family alone.
void TFormOptions::TakeFont(const QString& family, int pixelSize)
{
    QFont f = font();
    f.setFamily(family);
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    setFont(f);
}

// Changes the flag and tells the listener in one step, so that whatever shows the need for
// elevation follows it. Code that writes ElevationRequired directly would leave the listener
// behind. The listener is optional and is called even when the value stays the same.
void TFormOptions::setElevationRequired(bool required)
{
    m_state.ElevationRequired = required;
    if (ElevationChanged)
        ElevationChanged(required);
}

// Turns the package keys, options and switches into visible, enabled and ticked controls. Later
// blocks override earlier ones on purpose, so their order is part of the rules. The state is
// updated along the way, which gives a run that never opens the dialog its defaults too.
void TFormOptions::PrepareOptions()
{
    SetupState& s = m_state;
    // Folder.
    if (EInstallDir->isEnabled()
        && (SetupKeyInteger(s, "SelectFolderMode", 0) == 3 || FindSwitch(s, QStringLiteral("/DFC")) > 0 || HasSetupOption(s, "-nofolderchange"))) {
        // SelectFolderMode 3, the /DFC switch or the -nofolderchange option locks the folder.
        // RadioGroup1Click looks at this same enabled flag, so a change of scope does not replace
        // a locked folder either.
        EInstallDir->setEnabled(false);
        Button1->setEnabled(false);
    }
    // Install level.
    const qint64 level = SetupKeyInteger(s, "InstallLevel", 1);
    // Above level 1 the user may choose the scope: level 2 preselects all users, higher levels the
    // current user. Otherwise the group stays hidden and AllUsers keeps the value it came with,
    // unless a switch below changes it.
    if (level > 1) {
        RadioGroup1->show();
        (level == 2 ? RadioAllUsers : RadioCurrentUser)->setChecked(true);
    }
    // A scope given by switch is final: the disabled group makes ButtonOKClick skip its scope
    // block. /CU is handled after /ALL and so wins when both are given.
    if (FindSwitch(s, QStringLiteral("/ALL")) > 0) {
        s.AllUsers = true;
        if (RadioGroup1->isVisibleTo(this)) {
            RadioAllUsers->setChecked(true);
            RadioGroup1->setEnabled(false);
        }
    }
    if (FindSwitch(s, QStringLiteral("/CU")) > 0) {
        s.AllUsers = false;
        if (RadioGroup1->isVisibleTo(this)) {
            RadioCurrentUser->setChecked(true);
            RadioGroup1->setEnabled(false);
        }
    }
    if (s.AllUsers && !s.IsAdmin)
        setElevationRequired(true);
    // The group was put under a menu before the switches chose the scope.
    PlaceProgramGroupInScope(s);

    // Shortcut, association and start-up tasks.
    const int shortcuts = s.SetupData.keyCount(QStringLiteral("Shortcuts"));
    // The entries are read under the keys 0 to count - 1. The search text leaves out the opening
    // "<", so a longer variable name with the same ending matches as well.
    for (int i = 0; i < shortcuts; ++i) {
        const QString entry = s.SetupData.readString(QStringLiteral("Shortcuts"), QString::number(i)).toUpper();
        if (CheckDesktop->isHidden() && entry.contains(QLatin1String("DESKTOP>"))) {
            CheckDesktop->show();
            CheckDesktop->setChecked(true);
        }
        if (CheckPrograms->isHidden()
            && (entry.contains(QLatin1String("PROGRAMGROUP>")) || entry.contains(QLatin1String("PROGRAMSMENU>")) || entry.contains(QLatin1String("STARTMENU>")))) {
            CheckPrograms->show();
            CheckPrograms->setChecked(true);
        }
    }
    if (s.SetupData.hasSection(QStringLiteral("Extensions"))) {
        CheckAssociate->show();
        CheckAssociate->setChecked(true);
    }
    if (SetupKeyOn(s, "LaunchOnStatup")) {
        CheckStartup->show();
        CheckStartup->setChecked(!HasSetupOption(s, "-runstartupunchecked"));
    }

    // The author's check box.
    if (SetupKeyOn(s, "InfoCustomBox")) {
        CheckAddTask->show();
        CheckAddTask->setChecked(SetupKeyOn(s, "InfoCustomBoxReq"));
        // A preset of -1 means none was given, and the tick from InfoCustomBoxReq stays. Otherwise
        // 0 ticks the box, or 1 does with -altcheckbox, and -inversecheckbox flips the result.
        // Preset 0 alone gives ticked; preset 0 with -inversecheckbox gives unticked.
        if (s.CheckBoxPreset != -1) {
            bool ticked = HasSetupOption(s, "-altcheckbox") ? s.CheckBoxPreset == 1 : s.CheckBoxPreset == 0;
            if (HasSetupOption(s, "-inversecheckbox"))
                ticked = !ticked;
            CheckAddTask->setChecked(ticked);
        }
        QString value;
        // With -discheckkbox0 the box is disabled for "0" and enabled for any other value; without
        // it, nothing but "1" enables it.
        if (controlVariable(s, QStringLiteral("<ENABLECHECKBOX>"), &value))
            CheckAddTask->setEnabled(HasSetupOption(s, "-discheckkbox0") ? value != QLatin1String("0") : value == QLatin1String("1"));
        if (HasSetupOption(s, "-DisableCheckBox")) {
            CheckAddTask->setEnabled(false);
            // Together the two options lock the box only while it is ticked. Alone,
            // -DisableCheckBox locks it in either state.
            if (HasSetupOption(s, "-DisCheCkBoxIfChecked"))
                CheckAddTask->setEnabled(!CheckAddTask->isChecked());
        }
        // The update options come after the preset and the variable, so they have the last word.
        // If both tick options are given, the box ends up unticked, as that one is applied last.
        if (s.UpdateMode) {
            if (HasSetupOption(s, "-CheckBoxHideOnUpdate"))
                CheckAddTask->hide();
            if (HasSetupOption(s, "-CheckBoxDisableOnUpdate"))
                CheckAddTask->setEnabled(false);
            if (HasSetupOption(s, "-CheckBoxCheckOnUpdate"))
                CheckAddTask->setChecked(true);
            if (HasSetupOption(s, "-CheckBoxUnCheckOnUpdate"))
                CheckAddTask->setChecked(false);
        }
        // Recorded now for a run in which the dialog is never confirmed; ButtonOKClick records it
        // again.
        s.CheckBoxChecked = CheckAddTask->isChecked();
    }

    // The author's selection list.
    if (SetupKeyOn(s, "CustomComboBox")) {
        GroupBox3->show();
        // Has to come before the -enablecombobox test below, because filling the list also sets
        // the default index. That option then enables the list only if there is neither an earlier
        // choice nor a default.
        fillComboBox(true);
        QString value;
        // With -discombobox0 any value but "0" enables the list. Without it, a defined variable
        // enables the list only when its value is empty.
        if (controlVariable(s, QStringLiteral("<ENABLECOMBOBOX>"), &value))
            ComboBox1->setEnabled(HasSetupOption(s, "-discombobox0") ? value != QLatin1String("0") : value.isEmpty());
        if (HasSetupOption(s, "-enablecombobox"))
            ComboBox1->setEnabled(s.ComboBoxIndex == -1);
        if (HasSetupOption(s, "-disablecombobox") || (s.UpdateMode && SetupKeyOn(s, "ComboBoxDisableOnUpgrade")))
            ComboBox1->setEnabled(false);
    }

    // Components.
    if (SetupKeyOn(s, "CustomComponents")) {
        GroupBox4->show();
        CheckListBox1->clear();
        const QString section = QStringLiteral("Components");
        const int count = s.SetupData.keyCount(section);
        for (int i = 0; i < count; ++i) {
            const QString entry = s.SetupData.readString(section, QString::number(i));
            if (entry.isEmpty())
                continue;
            // An entry holds fields separated by "*?", and the first is the name. Passing the list
            // to the constructor adds the item at once, and the list owns it from then on.
            auto* item = new QListWidgetItem(ExpandText(s, entry.section(QStringLiteral("*?"), 0, 0)), CheckListBox1);
            // Field 4 decides whether the user may change the tick, field 5 whether it is set at
            // first. A disabled component keeps its tick and still counts in componentTicked, so a
            // package can force a component on.
            const bool enabled = EvalComponentCondition(s, ComponentField(s, i, 4));
            item->setFlags(enabled ? item->flags() | Qt::ItemIsUserCheckable : (item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEnabled);
            item->setCheckState(EvalComponentCondition(s, ComponentField(s, i, 5)) ? Qt::Checked : Qt::Unchecked);
        }
        // More than five components triple the height of the group from 90 to 270, which gives the
        // list 242 instead of 62. FormActivate later moves the groups below to suit.
        if (CheckListBox1->count() > 5)
            GroupBox4->resize(GroupBox4->width(), GroupBox4->height() * 3);
        CheckListBox1->resize(CheckListBox1->width(), GroupBox4->height() - 28);
    }

    // User information.
    if (SetupKeyOn(s, "DialogUserInfo")) {
        GroupBox5->show();
        // Marks the user information as still missing until ButtonOKClick accepts it, or until it
        // turns out below that no field is shown.
        s.UserInfoDone = false;
        Label1->setText(expandedLang(s, "UserInformation", "2"));
        Label1->setVisible(!Label1->text().isEmpty());
        // y is the top of the next row inside the group. An introduction text starts it at 54,
        // below the text; without one it starts at 18, in the text's place.
        int y = Label1->text().isEmpty() ? Label1->y() : LUser->y();
        if (SetupKeyOn(s, "QueryText") && !(s.UpdateMode && SetupKeyOn(s, "QueryTextHide"))) {
            LUser->show();
            EQueryText->show();
            LUser->move(LUser->x(), y);
            EQueryText->move(EQueryText->x(), y + EQueryText->height());
            // From 54 the label stays at 54, the field goes to 76 and the next row starts at 76 +
            // 22 + 16 = 114. The custom field then has its label at 114 and its edit line at 146,
            // and the group becomes 190 high.
            y = EQueryText->y() + EQueryText->height() + LUser->height();
            EQueryText->setEnabled(!SetupKeyOn(s, "QueryTextDis"));
            applyFieldVariable(s, EQueryText, "<QueryTextEnabled>");
        }
        if (SetupKeyOn(s, "QueryCustom") && !(s.UpdateMode && SetupKeyOn(s, "QueryCustomHide"))) {
            LCustomInfo->show();
            ECustomInfo->show();
            LCustomInfo->move(LCustomInfo->x(), y);
            ECustomInfo->move(ECustomInfo->x(), y + LCustomInfo->height() + LUser->height());
            y = ECustomInfo->y() + 2 * ECustomInfo->height();
            // Types below 2 are typed by hand, so the field takes over the room of the browse
            // button. Types 2 and 3 are a file and a folder and keep the button.
            if (SetupKeyInteger(s, "QueryCustomType", 0) < 2) {
                ECustomInfo->resize(EQueryText->width(), ECustomInfo->height());
            } else {
                Button3->show();
                Button3->move(Button3->x(), ECustomInfo->y() - 1);
            }
            ECustomInfo->setEnabled(!SetupKeyOn(s, "QueryCustomDis"));
            applyFieldVariable(s, ECustomInfo, "<QueryCustomEnabled>");
            // The browse button follows the field; otherwise a locked value could still be changed
            // through it.
            Button3->setEnabled(ECustomInfo->isEnabled());
        }
        GroupBox5->resize(GroupBox5->width(), y);
        // With neither field shown there is nothing to ask, so the group goes and the information
        // counts as done. The key is switched off as well, so that later readers of DialogUserInfo
        // do not expect an answer.
        if (EQueryText->isHidden() && ECustomInfo->isHidden()) {
            s.UserInfoDone = true;
            GroupBox5->hide();
            s.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("DialogUserInfo"), QStringLiteral("0"));
        }
    }
    SetUpOptionsDialog();
}

// Refills the list and returns its items, so that the caller can search them without expanding
// them again. The default index is taken only while none is set, which keeps an earlier choice. An
// empty list hides the group, and ButtonOKClick then asks for no selection.
QStringList TFormOptions::fillComboBox(bool splitLines)
{
    const QStringList items = comboItems(m_state, splitLines);
    ComboBox1->clear();
    ComboBox1->addItems(items);
    if (items.isEmpty())
        GroupBox3->hide();
    if (m_state.ComboBoxIndex == -1)
        m_state.ComboBoxIndex = comboDefault(m_state, int(items.size()));
    return items;
}

// Measures the folder in the field, which may not be stored yet. SetUpOptionsDialog measures
// InstallDir of the state instead.
void TFormOptions::refreshFreeSpace()
{
    Label3->setText(FormatAndExpand(m_state, langText(m_state, "DestinationFolder", "6"), SizeText(m_state, FreeSpace(m_state, EInstallDir->text()))));
}

// Writes the texts in the current language and can run again after that language changes. It is
// more than a text update: it refills the selection list, restores the choice in it and, with some
// options, resolves the install folders again.
void TFormOptions::SetUpOptionsDialog()
{
    SetupState& s = m_state;
    if (RadioGroup1->isVisibleTo(this)) {
        RadioGroup1->setTitle(expandedLang(s, "AdditionalTasks", "10"));
        RadioCurrentUser->setText(expandedLang(s, "AdditionalTasks", "12"));
        RadioAllUsers->setText(expandedLang(s, "AdditionalTasks", "11"));
    }
    GroupBox1->setTitle(expandedLang(s, "DestinationFolder", "4"));
    Label2->setText(FormatAndExpand(s, langText(s, "DestinationFolder", "5"), SizeText(s, s.TotalSize)));
    Label3->setText(FormatAndExpand(s, langText(s, "DestinationFolder", "6"), SizeText(s, FreeSpace(s, s.InstallDir))));
    // Where sizes are calculated per component, the sum of the components replaces the fixed total
    // just written.
    if (GroupBox4->isVisibleTo(this) && SetupKeyOn(s, "CalcCompoSize"))
        Label2->setText(FormatAndExpand(s, langText(s, "DestinationFolder", "5"), SizeText(s, ComputeComponentsSize(s))));

    GroupBox2->setTitle(expandedLang(s, "AdditionalTasks", "0"));
    CheckPrograms->setText(expandedLang(s, "AdditionalTasks", "3"));
    CheckDesktop->setText(expandedLang(s, "AdditionalTasks", "4"));
    CheckStartup->setText(expandedLang(s, "AdditionalTasks", "9", QStringLiteral("Launch on Windows startup")));
    if (CheckAddTask->isVisibleTo(this))
        CheckAddTask->setText(ExpandText(s, SetupKeyText(s, "InfoCustomBoxName")));
    if (CheckAssociate->isVisibleTo(this)) {
        QString list;
        const QString section = QStringLiteral("Extensions");
        // Builds the list for the placeholder in the text: the extensions "abc" and "xyz" give "
        // .abc, .xyz," and, after the last comma is cut, " .abc, .xyz".
        for (const QString& key : s.SetupData.keys(section))
            list += QStringLiteral(" .") + s.SetupData.readString(section, key).section(QStringLiteral("*?"), 0, 0) + u',';
        if (list.endsWith(u','))
            list.chop(1);
        CheckAssociate->setText(FormatAndExpand(s, langText(s, "AdditionalTasks", "6"), list));
    }

    if (GroupBox3->isVisibleTo(this)) {
        GroupBox3->setTitle(ExpandText(s, SetupKeyText(s, "CustomComboBoxName")));
        const QStringList items = fillComboBox(false);
        // The stored text takes precedence over the index, so a choice survives a changed order of
        // items. The comparison ignores case and the first match wins. If the text is not found,
        // for example because the items are now in another language, the index stands.
        if (!s.ComboBox.isEmpty())
            for (int i = 0; i < items.size(); ++i)
                if (items[i].compare(s.ComboBox, Qt::CaseInsensitive) == 0) {
                    s.ComboBoxIndex = i;
                    break;
                }
        // A default or an earlier index past the end of the list becomes no selection. This must
        // come before the index is used to read items below.
        if (s.ComboBoxIndex >= items.size())
            s.ComboBoxIndex = -1;
        ComboBox1->setCurrentIndex(s.ComboBoxIndex);
        // Takes the text as it reads now, so that ComboBox and ComboBoxIndex agree before the
        // folder is resolved from them.
        if (s.ComboBoxIndex != -1)
            s.ComboBox = items[s.ComboBoxIndex];
        if (SetupKeyOn(s, "ComboBoxUpdateInstallDir"))
            ResolveInstallFolders(s);
    }

    if (SetupKeyOn(s, "CustomComponents")) {
        GroupBox4->show();
        GroupBox4->setTitle(ExpandText(s, SetupKeyText(s, "CustomComponentsText")));
        LCDesc->setText(ExpandText(s, SetupKeyText(s, "CustomComponentsDesc")));
        const QString section = QStringLiteral("Components");
        for (int i = 0; i < CheckListBox1->count(); ++i) {
            const QString name = s.SetupData.readString(section, QString::number(i)).section(QStringLiteral("*?"), 0, 0);
            if (!name.isEmpty())
                CheckListBox1->item(i)->setText(ExpandText(s, name));
        }
    }

    if (GroupBox5->isVisibleTo(this)) {
        GroupBox5->setTitle(expandedLang(s, "UserInformation", "0"));
        Label1->setText(expandedLang(s, "UserInformation", "2"));
        if (EQueryText->isVisibleTo(this))
            LUser->setText(ExpandText(s, SetupKeyText(s, "QueryTextName")) + (SetupKeyOn(s, "QueryTextReq") ? QStringLiteral("*") : QString()));
        if (ECustomInfo->isVisibleTo(this))
            LCustomInfo->setText(ExpandText(s, SetupKeyText(s, "QueryCustomName")) + (SetupKeyOn(s, "QueryCustomReq") ? QStringLiteral("*") : QString()));
    }
    if (HasSetupOption(s, "-updateinstalldir"))
        ResolveInstallFolders(s);
}

// A selection is invalid only when the package demands one and nothing is ticked. A silent run
// gets the same false without the message, so callers must act on the result.
bool TFormOptions::ComponentSelectionValid()
{
    if (!SetupKeyOn(m_state, "CompoMustSelect"))
        return true;
    for (int i = 0; i < componentCount(); ++i)
        if (componentTicked(i))
            return true;
    if (!m_state.SilentMode) {
        const QString caption = parentWidget() ? parentWidget()->windowTitle() : m_state.AppNameVersion;
        ShowSetupMessage(ExpandText(m_state, langText(m_state, "Messages", "34", QStringLiteral("Please select at least one component."))),
                         caption, MB_OK | MB_ICONWARNING | MB_TOPMOST);
    }
    return false;
}

void TFormOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Those must not lay the dialog out again and move it.
    if (!event->spontaneous())
        FormActivate();
}

// Stacks the visible groups from top to bottom and fits the dialog to them. It asks isVisibleTo
// instead of isVisible, since the latter is false for every child as long as the dialog itself is
// not on screen.
void TFormOptions::FormActivate()
{
    int bottom = 0;
    if (RadioGroup1->isVisibleTo(this)) {
        // With the scope group shown, the folder group starts at 8 + 64 + 10 = 82; without it, it
        // moves up to 8.
        GroupBox1->move(GroupBox1->x(), RadioGroup1->y() + RadioGroup1->height() + 10);
    } else {
        GroupBox1->move(GroupBox1->x(), 8);
    }
    bottom = GroupBox1->y() + GroupBox1->height();
    // These three are first created at the same place, so they would cover each other without this
    // step. Hidden ones take no room: below a folder group that ends at 100, the first visible one
    // starts at 110.
    for (QGroupBox* group : {GroupBox3, GroupBox4, GroupBox5}) {
        if (!group->isVisibleTo(this))
            continue;
        group->move(group->x(), bottom + 10);
        bottom = group->y() + group->height();
    }
    const QList<QCheckBox*> boxes{CheckDesktop, CheckPrograms, CheckStartup, CheckAddTask, CheckAssociate};
    int visible = 0;
    for (QCheckBox* box : boxes)
        visible += box->isVisibleTo(this) ? 1 : 0;
    int height = 0;
    if (visible == 0) {
        GroupBox2->hide();
        height = bottom + 2 * ButtonOK->height();
    } else {
        GroupBox2->show();
        GroupBox2->move(GroupBox2->x(), bottom + 12);
        // With all five boxes the positions from the constructor fit as they are. With fewer, the
        // gaps are closed: a desktop box at 20 sets y to 56, an additional box then goes to 46,
        // and the group ends at 74.
        if (visible < 5) {
            int y = CheckDesktop->y();
            for (QCheckBox* box : {CheckDesktop, CheckPrograms, CheckStartup}) {
                if (!box->isVisibleTo(this))
                    continue;
                box->move(box->x(), y);
                y += 2 * box->height();
            }
            for (QCheckBox* box : {CheckAddTask, CheckAssociate}) {
                if (!box->isVisibleTo(this))
                    continue;
                box->move(box->x(), y - 10);
                y = box->y() + box->height() + 10;
            }
            GroupBox2->resize(GroupBox2->width(), y);
        }
        height = GroupBox2->y() + GroupBox2->height() + 2 * ButtonOK->height();
    }
    // Two button heights were reserved below the last group. With a height of 26 the button starts
    // 13 below that group and leaves 13 under itself.
    ButtonOK->move(ButtonOK->x(), height - ButtonOK->height() - ButtonOK->height() / 2);
    // The minimum from the previous opening has to be lifted first, or the dialog could not shrink
    // when fewer groups are shown.
    setMinimumHeight(0);
    resize(width(), height);
    setMinimumHeight(height);
    // Only the vertical position is set here; x stays where the dialog was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(x(), screen->availableGeometry().top() + (screen->availableGeometry().height() - height) / 2);
    if (ButtonOK->isEnabled())
        ButtonOK->setFocus();
}

void TFormOptions::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Keeps the button in the middle at any width; its height in the dialog is left to
    // FormActivate.
    ButtonOK->move((width() - ButtonOK->width()) / 2, ButtonOK->y());
}

void TFormOptions::keyPressEvent(QKeyEvent* event)
{
    // Leaves without going through ButtonOKClick, so OptionsConfirmed is not set and the fields
    // are not stored. What other handlers have already written to the state remains.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormOptions::RadioGroup1Click()
{
    SetupState& s = m_state;
    // A locked folder, or one given with /D, does not follow the scope.
    if (!EInstallDir->isEnabled() || FindSwitch(s, QStringLiteral("/D")) > 0)
        return;
    const qint64 level = SetupKeyInteger(s, "InstallLevel", 1);
    const bool all = RadioAllUsers->isChecked();
    const QString alternative = ExpandText(s, SetupKeyText(s, "AltInstallDir"));
    // The regular folder belongs to the scope that the level preselects, all users for 2 and the
    // current user for 3, and AltInstallDir to the other one. Only the field changes here; the
    // scope and the folder reach the state with OK.
    if (level == 2)
        EInstallDir->setText(all ? s.InstallDir : alternative);
    else if (level == 3)
        EInstallDir->setText(all ? alternative : s.InstallDir);
    refreshFreeSpace();
}

void TFormOptions::Button1Click()
{
    SetupState& s = m_state;
    const QString current = withoutTrailingDelimiter(EInstallDir->text());
    EInstallDir->setText(current);
    QString start = current;
    // Opens the folder dialog at the nearest existing parent, as the install folder itself is
    // usually not there yet. The loop also ends when a path is its own parent, which would
    // otherwise repeat forever.
    while (!start.isEmpty() && !WindowsFolderExists(s, start) && start != ExtractFileDir(start))
        start = ExtractFileDir(start);
    const QString chosenHost = SetupDialogs().selectFolder(s.Platform.paths.toHost(start));
    const QString chosenWindows = s.Platform.paths.toWindows(chosenHost);
    // An empty host path means the user cancelled, and that is handled below without a message. A
    // host path without a Windows form lies outside the tree.
    if (!chosenHost.isEmpty() && chosenWindows.isEmpty()) {
        // Only folders of the package's tree can be install folders.
        ShowSetupMessage(QStringLiteral("The folder\r\n") + chosenHost
                             + QStringLiteral("\r\nlies outside the folders this setup installs into:\r\n") + s.Platform.paths.root(),
                         s.AppNameVersion, MB_OK | MB_ICONWARNING);
        return;
    }
    QString chosen = chosenWindows;
    if (chosen.isEmpty() || chosen == current || chosen.size() <= 1)
        return;
    // Mode 0 treats the choice as a parent and appends the last part of the previous folder: from
    // "C:\Apps\Foo", choosing "D:\Tools" gives "D:\Tools\Foo". Mode 2 keeps only the drive, so the
    // same choice gives "D:" and, below, "D:\". Other modes take the folder as chosen.
    switch (SetupKeyInteger(s, "SelectFolderMode", 0)) {
    case 0: chosen = withoutTrailingDelimiter(chosen) + u'\\' + ExtractFileName(current); break;
    case 2: chosen = chosen.left(2); break;
    default: break;
    }
    if (chosen.size() == 2 && chosen.endsWith(u':'))
        chosen += u'\\';
    EInstallDir->setText(chosen);
    refreshFreeSpace();
}

void TFormOptions::Button3Click()
{
    SetupState& s = m_state;
    const qint64 type = SetupKeyInteger(s, "QueryCustomType", 0);
    if (type == 2) {
        const QString file = SetupDialogs().openFile(QStringLiteral("Any Files (*.*)|*.*"));
        // A file outside the package's tree has no Windows form and is entered with its host path.
        // A cancelled dialog leaves the field as it was.
        if (!file.isEmpty())
            ECustomInfo->setText(s.Platform.paths.toWindows(file).isEmpty() ? file : s.Platform.paths.toWindows(file));
    } else if (type == 3) {
        const QString folder = SetupDialogs().selectFolder(QString());
        // Unlike the file dialog, a cancelled folder dialog empties the field.
        ECustomInfo->setText(folder.isEmpty() ? QString() : s.Platform.paths.toWindows(folder));
    }
}

void TFormOptions::ComboBox1Change()
{
    SetupState& s = m_state;
    // Without this key the folder does not depend on the list, and the choice is read when OK is
    // pressed.
    if (!SetupKeyOn(s, "ComboBoxUpdateInstallDir"))
        return;
    // The choice goes into the state before the folder and the main program are expanded, so that
    // an expansion which reads it sees the new one.
    s.ComboBoxIndex = ComboBox1->currentIndex();
    if (s.ComboBoxIndex != -1)
        s.ComboBox = ComboBox1->currentText();
    // An update keeps the folder and main program it already has; only the choice itself is
    // recorded.
    if (s.UpdateMode)
        return;
    const QString given = SwitchValue(s, QStringLiteral("/D"));
    EInstallDir->setText(ExpandText(s, FindSwitch(s, QStringLiteral("/D")) > 0 && !given.isEmpty() ? given : SetupKeyText(s, "InstallDir")).trimmed());
    s.MainExe = ExpandText(s, SetupKeyText(s, "MainExe")).trimmed();
}

void TFormOptions::CheckListBox1Click()
{
    const int i = CheckListBox1->currentRow();
    // The current row is -1 when there is no selection, for example after the list has been
    // cleared.
    if (i < 0)
        return;
    QString text = ExpandText(m_state, ComponentField(m_state, i, 1));
    const qint64 size = ComponentSize(m_state, i);
    // The size is put in brackets after a description and stands alone when there is none. A size
    // of zero or less is not shown.
    if (size > 0)
        text = text.isEmpty() ? SizeText(m_state, size) : text + QStringLiteral(" (") + SizeText(m_state, size) + u')';
    LCDesc->setText(text);
}

void TFormOptions::CheckListBox1ClickCheck()
{
    if (SetupKeyOn(m_state, "CalcCompoSize"))
        Label2->setText(FormatAndExpand(m_state, langText(m_state, "DestinationFolder", "5"), SizeText(m_state, ComputeComponentsSize(m_state))));
}

// Reports a rejected entry and puts the focus on its field. A silent run shows no message but is
// refused all the same. The constant false lets a caller return the result directly; ButtonOKClick
// ignores it and returns by itself, which keeps the dialog open.
bool TFormOptions::refuse(QWidget* field, const QString& text, int icon, bool userInfo)
{
    if (!m_state.SilentMode) {
        const QString caption = userInfo ? m_state.AppNameVersion : (parentWidget() ? parentWidget()->windowTitle() : windowTitle());
        ShowSetupMessage(text, caption, MB_OK | icon);
    }
    if (field)
        field->setFocus();
    return false;
}

// Makes a full path from what was typed. "D:" becomes "D:\", while paths with ":\" and network
// paths starting with "\\" stay as they are. Anything else is placed beside the setup program:
// with the setup in "C:\Pkg", both "Foo" and "\Foo" give "C:\Pkg\Foo".
QString TFormOptions::completedFolder(QString folder) const
{
    if (folder.size() == 2 && folder.endsWith(u':'))
        return folder + u'\\';
    if (!folder.contains(QLatin1String(":\\")) && !folder.startsWith(QLatin1String("\\\\"))) {
        if (folder.startsWith(u'\\'))
            folder.remove(0, 1);
        QString base = ExtractFileDir(m_state.SetupExe);
        // The folder of a program in a drive root already ends with the delimiter, so it is added
        // only where it is missing.
        if (!base.endsWith(u'\\'))
            base += u'\\';
        return base + folder;
    }
    return folder;
}

// Checks the entries from top to bottom and stops at the first one refused. The state is written
// as the checks go along, so values accepted before a refusal remain in it; OptionsConfirmed, set
// at the very end, is what tells a completed dialog from an abandoned one.
void TFormOptions::ButtonOKClick()
{
    SetupState& s = m_state;
    s.CheckBoxChecked = CheckAddTask->isChecked();
    EInstallDir->setText(withoutTrailingDelimiter(EInstallDir->text()));
    // The shortest folder accepted here has two characters, such as "C:".
    if (EInstallDir->text().size() < 2) {
        refuse(EInstallDir, expandedLang(s, "DestinationFolder", "1"), MB_ICONWARNING, false);
        return;
    }
    const QString folder = completedFolder(EInstallDir->text());
    EInstallDir->setText(folder);
    // Asks before installing into an existing folder whose path does not contain the version. This
    // applies with IfInstalled 3 and UpgradeMode off. Any answer but Yes puts the stored folder
    // back in the field; a silent run goes on without the question.
    if (!SetupKeyOn(s, "UpgradeMode") && SetupKeyInteger(s, "IfInstalled", 0) == 3 && WindowsFolderExists(s, folder)
        && !folder.contains(ExpandText(s, QStringLiteral("<APPVERSION>")))) {
        const QString question = QStringLiteral("Are you sure you want to install \"") + s.AppNameVersion + QStringLiteral("\" in folder:\r\n") + folder;
        if (!s.SilentMode && ShowSetupMessage(question, windowTitle(), MB_YESNO | MB_ICONWARNING) != IDYES) {
            EInstallDir->setText(s.InstallDir);
            return;
        }
    }
    s.InstallDir = withoutTrailingDelimiter(folder);
    if (!s.UpdateMode)
        s.MainExe = ExpandText(s, SetupKeyText(s, "MainExe"));
    // Runs only where the user really had the choice, not when a switch fixed the scope. It must
    // come before the write test below, because that test is skipped for a run that needs
    // elevation, and this block settles whether it does.
    if (RadioGroup1->isVisibleTo(this) && RadioGroup1->isEnabled()) {
        if (RadioCurrentUser->isChecked()) {
            s.AllUsers = false;
            setElevationRequired(false);
        } else {
            s.AllUsers = true;
            if (!s.IsAdmin)
                setElevationRequired(true);
        }
        PlaceProgramGroupInScope(s);
    }
    // A folder this run could not write is told now, while the choice can still be made again,
    // not after Install has ended the wizard. The elevated part writes for a run that needs it.
    if (!s.ElevationRequired && !installFolderWritable(s, s.InstallDir)) {
        refuse(EInstallDir, QStringLiteral("Access denied:\r\n") + s.InstallDir + QStringLiteral("\r\n\r\nPlease choose another folder."),
               MB_ICONWARNING, false);
        return;
    }
    if (GroupBox3->isVisibleTo(this)) {
        // A disabled list may stay without a selection, since the user could not make one. The
        // title of the group serves as the message.
        if (ComboBox1->isEnabled() && ComboBox1->currentIndex() == -1) {
            refuse(ComboBox1, GroupBox3->title(), MB_ICONINFORMATION, false);
            return;
        }
        s.ComboBoxIndex = ComboBox1->currentIndex();
        if (s.ComboBoxIndex != -1)
            s.ComboBox = ComboBox1->currentText();
    }
    if (GroupBox4->isVisibleTo(this) && !ComponentSelectionValid())
        return;
    if (GroupBox5->isVisibleTo(this)) {
        s.QueryText = EQueryText->text();
        s.QueryCustom = ECustomInfo->text();
        // Normally a disabled field is exempt from the checks, as the user cannot fill it in. This
        // option makes the required checks apply to disabled fields too.
        const bool strict = HasSetupOption(s, "-noallowifdisabledcustom");
        const QString required = expandedLang(s, "UserInformation", "7", QStringLiteral("Please fill in all the required fields."));
        if (EQueryText->isVisibleTo(this) && SetupKeyOn(s, "QueryTextReq") && (EQueryText->isEnabled() || strict)
            && EQueryText->text().trimmed().isEmpty()) {
            refuse(EQueryText, required, MB_ICONINFORMATION, true);
            return;
        }
        if (ECustomInfo->isVisibleTo(this)) {
            // The trimmed text goes back into the field and the state, so that the checks below
            // and later users see the same value. QueryText, by contrast, is stored as typed and
            // trimmed only for the test for emptiness.
            ECustomInfo->setText(ECustomInfo->text().trimmed());
            s.QueryCustom = ECustomInfo->text();
            // The number and existence tests depend on this flag as well, so an optional field
            // accepts any text.
            const bool checked = SetupKeyOn(s, "QueryCustomReq") && (ECustomInfo->isEnabled() || strict);
            const QString text = ECustomInfo->text();
            const qint64 type = SetupKeyInteger(s, "QueryCustomType", 0);
            if (checked && text.isEmpty()) {
                refuse(ECustomInfo, required, MB_ICONINFORMATION, true);
                return;
            }
            bool number = false;
            // Accepts whole numbers that fit in 64 bits: "-5" passes, while "12a" and "1.5" do
            // not.
            text.toLongLong(&number);
            if (checked && type == 1 && !number) {
                refuse(ECustomInfo, expandedLang(s, "UserInformation", "8", QStringLiteral("Only numbers are allowed in this field.")), MB_ICONWARNING, true);
                return;
            }
            if (checked && SetupKeyOn(s, "QueryCustomMustExists")) {
                if (type == 2 && !WindowsFileExists(s, text)) {
                    refuse(ECustomInfo, expandedLang(s, "UserInformation", "9", QStringLiteral("File does not exist.")), MB_ICONWARNING, true);
                    return;
                }
                if (type == 3 && !WindowsFolderExists(s, text)) {
                    refuse(ECustomInfo, expandedLang(s, "UserInformation", "10", QStringLiteral("Folder does not exist.")), MB_ICONWARNING, true);
                    return;
                }
            }
        }
    }
    // Set before the folder is expanded again and the commands run, so that whatever reads the
    // flag there finds the user information complete.
    s.UserInfoDone = true;
    const QString rawDir = SetupKeyText(s, "InstallDir").toUpper();
    // A package folder built from the user's entries can be worked out only now. The result
    // replaces the folder taken from the field above, though a folder given with /D still comes
    // first. Updates keep their folder.
    if (!s.UpdateMode && (rawDir.contains(QLatin1String("<QUERYTEXT>")) || rawDir.contains(QLatin1String("<QUERYCUSTOM>")))) {
        const QString given = SwitchValue(s, QStringLiteral("/D"));
        s.InstallDir = withoutTrailingDelimiter(ExpandText(s, FindSwitch(s, QStringLiteral("/D")) > 0 && !given.isEmpty() ? given : SetupKeyText(s, "InstallDir")));
        s.MainExe = ExpandText(s, SetupKeyText(s, "MainExe")).trimmed();
    }
    const QString commands = QStringLiteral("Commands");
    const int count = s.SetupData.keyCount(commands);
    for (int i = 0; i < count; ++i) {
        const QString entry = s.SetupData.readString(commands, QString::number(i));
        // Every entry is offered for both moments before the next one is read, so the order of the
        // entries in the package decides the order in which they run.
        ProcessCommand(s, CommandMoment::AtUserInformationDialog, entry);
        ProcessCommand(s, CommandMoment::AtFolderSelectDialog, entry);
        // A stop leaves the dialog open and unconfirmed, so the user can change the entries and
        // press OK again, which goes through the commands from the start. It is tested before the
        // halt, which ends the whole setup.
        if (s.StopRequested)
            return;
        if (s.HaltRequested)
            ExitSetup(s, 16);
    }
    s.OptionsConfirmed = true;
    accept();
}

} // namespace setup
