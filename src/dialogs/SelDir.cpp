/*
 * Lets the user pick a folder from a directory list, a drive list and a typed sub-folder name, and
 * makes the result if it is missing. The directory list leads: directoryChanged() copies its
 * folder to the label, the file list and the drive list, and a newly chosen drive sends it to that
 * drive. OKClick() joins the list's folder and the typed name into NeuVerz, and either ends the
 * dialog or starts it afresh through FormShow(). The caller sets type, folder and sub-folder
 * before ShowModal() and reads TellDirectory() afterwards.
 */
#include "SelDir.h"

#include "DialogLook.h"
#include "widgets/DirectoryListBox.h"
#include "widgets/DriveComboBox.h"
#include "widgets/FileListBox.h"
#include "FMessageBox.h"
#include "FormTools.h"
#include "MainWindowServices.h"
#include "ModalRunner.h"
#include "text/Texts.h"
#include "widgets/SelectOnEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormGetDir* FormGetDir = nullptr;

TFormGetDir::TFormGetDir(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormGetDir"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    auto s = [this](int v) { return DialogLook::scaled(this, v); };

    LabelEV = new QLabel(this);
    LabelEV->setObjectName(QStringLiteral("LabelEV"));
    LabelEV->setGeometry(s(8), s(8), s(409), s(15));
    DirEingabe = new QLineEdit(this);
    DirEingabe->setObjectName(QStringLiteral("DirEingabe"));
    selectOnEntry(DirEingabe);
    DirEingabe->setGeometry(s(8), s(24), s(409), s(19));
    LabelDirAlt = new QLabel(this);
    LabelDirAlt->setObjectName(QStringLiteral("LabelDirAlt"));
    LabelDirAlt->setTextFormat(Qt::PlainText);
    LabelDirAlt->setGeometry(s(8), s(24), s(409), s(15));
    // The folder shows either as the field to type into or as the text in its place.
    LabelDirAlt->hide();

    Label1 = new QLabel(QStringLiteral("Verzeichnisse:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(s(8), s(56));
    DirectoryListBox = new TDirectoryListBox(this);
    DirectoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
    DirectoryListBox->setGeometry(s(8), s(72), s(225), s(161));

    Label2 = new QLabel(QStringLiteral("Dateien: (*.DAT)"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(s(240), s(56));
    FileListBox = new TFileListBox(this);
    FileListBox->setObjectName(QStringLiteral("FileListBox"));
    FileListBox->setMask(QStringLiteral("*.DAT"));
    // No signal of this list is connected: it shows which *.DAT files the chosen folder holds and
    // picks nothing. So Tab passes it by, and it is left out of the tab order below.
    FileListBox->setFocusPolicy(Qt::ClickFocus);
    FileListBox->setGeometry(s(240), s(72), s(177), s(113));

    Label3 = new QLabel(QStringLiteral("Laufwerke:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->move(s(240), s(200));
    DriveComboBox = new TDriveComboBox(this);
    DriveComboBox->setObjectName(QStringLiteral("DriveComboBox"));
    DriveComboBox->setGeometry(s(240), s(214), s(177), s(19));

    Abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    Abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    Abbrechen->setGeometry(s(240), s(246), s(75), s(25));
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(s(341), s(246), s(75), s(25));

    setTabOrder(DirEingabe, DirectoryListBox);
    setTabOrder(DirectoryListBox, DriveComboBox);
    setTabOrder(DriveComboBox, Abbrechen);
    setTabOrder(Abbrechen, OK);

    connect(DirectoryListBox, &TDirectoryListBox::changed, this, [this] { directoryChanged(); });
    connect(DriveComboBox, &TDriveComboBox::driveChosen, this, [this] { DriveComboBoxChange(); });
    connect(OK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(Abbrechen, &QPushButton::clicked, this, [this] { AbbrechenClick(); });

    setFixedSize(s(419), s(275));
}

void TFormGetDir::SetSubDir(const QString& subDir)
{
    // FormShow() does not touch this field, so a name set before ShowModal() is still there when
    // the dialog appears, and a refused name stays for correction.
    DirEingabe->setText(subDir);
}

int TFormGetDir::ShowModal()
{
    return ModalRunner::run(*this);
}

void TFormGetDir::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Going on then would throw the folder list back to Verz in the middle of the user's
    // browsing.
    if (event->spontaneous())
        return;
    // Stands as the result until done() replaces it.
    setResult(2);
    FormShow();
    centreOverMainWindow(this);
}

// Runs at each showing and again after a refused OK, so it must work from whatever Verz holds at
// that moment. A DirTyp other than 1 leaves the title, the caption and the choice between field
// and label as they were.
void TFormGetDir::FormShow()
{
    // A medium attached since the last showing is listed.
    DriveComboBox->refresh();
    LabelDirAlt->setText(Verz);
    if (DirTyp == 1) {
        setWindowTitle(LoadStr(12802));
        LabelEV->setText(LoadStr(12803));
        DirEingabe->show();
        LabelDirAlt->hide();
    }
    OK->setDefault(true);

    DirectoryListBox->setDirectory(QDir::rootPath());
    DirectoryListBox->setDirectory(Verz);
    // Called directly, so that label, file list and drive fit the folder whether or not the list
    // reported a change.
    directoryChanged();
    // Clears the refusal that led here from OKClick(); otherwise the next OK would be refused even
    // with a good folder.
    WechselOk = true;
}

// The folder list drives the current-folder label, the file list and the drive list.
void TFormGetDir::directoryChanged()
{
    const QString folder = DirectoryListBox->directory();
    LabelDirAlt->setText(folder);
    FileListBox->setDirectory(folder);
    DriveComboBox->setDrive(DriveComboBox->driveOf(folder));
    // Remembered as the drive to go back to when DriveComboBoxChange() meets one that is not
    // ready.
    Laufwerk = DriveComboBox->drive();
}

void TFormGetDir::DriveComboBoxChange()
{
    const QString drive = DriveComboBox->drive();
    if (TDriveComboBox::isReady(drive)) {
        DirectoryListBox->setDirectory(drive);
        FileListBox->setDirectory(DirectoryListBox->directory());
        return;
    }
    // Back to the place the folder list still shows.
    DriveComboBox->setDrive(Laufwerk);
    TMsgBox::ShowMessageBox(12806, 1004, MbOk);
}

void TFormGetDir::OKClick()
{
    // From here on Verz is the list's folder, so after a refusal FormShow() reopens there and not
    // at the caller's folder.
    Verz = DirectoryListBox->directory();
    SubVerz = DirEingabe->text();
    // The name is always a folder inside the one of the list: a leading separator (either
    // kind, as users of the earlier product type it) does not make it a path of its own, and
    // no ".." may climb out of the chosen folder.
    const QStringList teile = SubVerz.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
    // Compares whole parts: "a/../b" is refused, while a name such as "a..b" passes.
    if (teile.contains(QStringLiteral(".."))) {
        TMsgBox::ShowMessageBox(LoadStr(12808), Verz + u'/' + SubVerz, MbOk);
        WechselOk = false;
        FormShow();
        return;
    }
    // With the list at "D:/Export" and "\Neu/Test" typed, the parts "Neu" and "Test" give
    // "D:/Export/Neu/Test". An empty field gives the list's folder itself. cleanPath also removes
    // the double slash that a drive root brings: "D:/" and "Neu" become "D:/Neu".
    NeuVerz = QDir::cleanPath(teile.isEmpty() ? Verz : Verz + u'/' + teile.join(u'/'));

    if (QFileInfo(NeuVerz).isDir()) {
        Verz = NeuVerz;
    } else {
        TempString = NeuVerz;
        if (TMsgBox::ShowMessageBox(LoadStr(12807), TempString, MbYesNo) == MsgBoxAnswer::Ja) {
            QDir().mkpath(NeuVerz);
            // mkpath also makes missing folders in between. Its return value is not used; what
            // counts is whether the folder is there afterwards.
            if (QFileInfo(NeuVerz).isDir()) {
                Verz = NeuVerz;
            } else {
                TMsgBox::ShowMessageBox(LoadStr(12808), TempString, MbOk);
                WechselOk = false;
            }
        } else {
            WechselOk = false;
        }
    }

    if (!WechselOk) {
        FormShow();
        return;
    }
    done(1);
}

void TFormGetDir::AbbrechenClick()
{
    // OKClick() may have changed Verz before a refusal, hence the separate copy.
    Verz = m_callerVerz;
    done(2);
}

void TFormGetDir::keyPressEvent(QKeyEvent* event)
{
    // A key that HelpGrund() takes must not reach QDialog as well, which has its own handling of
    // Escape and Enter.
    if (!HelpGrund(event))
        QDialog::keyPressEvent(event);
}
