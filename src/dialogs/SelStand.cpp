/*
 * Lets the user choose an existing folder by browsing directories and drives. The directory list
 * holds the current choice; the path line, the drive list and Laufwerk are derived from it in
 * DirectoryListBoxChange(). Pfad carries the folder in and out: FormShow() opens the list there
 * and OKClick() writes the choice back. The caller sets folder and caption before ShowModal(),
 * because hiding the dialog resets the caption and restores the process's current folder.
 */
#include "SelStand.h"

#include "EditorOpeners.h"

#include "DialogLook.h"
#include "widgets/DirectoryListBox.h"
#include "widgets/DriveComboBox.h"
#include "FMessageBox.h"
#include "FormTools.h"
#include "MainWindowServices.h"
#include "ModalRunner.h"
#include "Ordner.h"
#include "text/Texts.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

TFormGetStandDir* FormGetStandDir = nullptr;

TFormGetStandDir::TFormGetStandDir(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormGetStandDir"));
    setWindowTitle(LoadStr(12902));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    auto s = [this](int v) { return DialogLook::scaled(this, v); };

    Label2 = new QLabel(QStringLiteral("gewähltes Standardverzeichnis:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(s(40), s(8));
    SpeedButtonNOrdner = new QToolButton(this);
    SpeedButtonNOrdner->setObjectName(QStringLiteral("SpeedButtonNOrdner"));
    SpeedButtonNOrdner->setToolTip(QStringLiteral("Neuen Ordner erstellen"));
    SpeedButtonNOrdner->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    SpeedButtonNOrdner->setAutoRaise(true);
    // Without focus of its own, a click here leaves the focus in the list where the user was
    // browsing.
    SpeedButtonNOrdner->setFocusPolicy(Qt::NoFocus);
    SpeedButtonNOrdner->setGeometry(s(8), s(24), s(25), s(25));
    MemoPfad = new QLineEdit(this);
    MemoPfad->setObjectName(QStringLiteral("MemoPfad"));
    // The path follows the directory list and cannot be typed; a click still puts the cursor in,
    // so the text can be selected and copied.
    MemoPfad->setReadOnly(true);
    MemoPfad->setFocusPolicy(Qt::ClickFocus);
    MemoPfad->setGeometry(s(40), s(29), s(377), s(19));

    Label1 = new QLabel(QStringLiteral("Verzeichnisse:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(s(8), s(56));
    DirectoryListBox = new TDirectoryListBox(this);
    DirectoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
    DirectoryListBox->setGeometry(s(8), s(72), s(225), s(161));

    Label3 = new QLabel(QStringLiteral("Laufwerke:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->move(s(240), s(56));
    DriveComboBox = new TDriveComboBox(this);
    DriveComboBox->setObjectName(QStringLiteral("DriveComboBox"));
    DriveComboBox->setGeometry(s(240), s(70), s(177), s(19));

    ButtonCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(s(248), s(207), s(75), s(25));
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(s(334), s(207), s(75), s(25));

    setTabOrder(DirectoryListBox, DriveComboBox);
    setTabOrder(DriveComboBox, ButtonCancel);
    setTabOrder(ButtonCancel, OK);

    connect(DirectoryListBox, &TDirectoryListBox::changed, this, [this] { DirectoryListBoxChange(); });
    connect(DriveComboBox, &TDriveComboBox::driveChosen, this, [this] { DriveComboBoxChange(); });
    connect(SpeedButtonNOrdner, &QToolButton::clicked, this, [this] { SpeedButtonNOrdnerClick(); });
    connect(OK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });

    setFixedSize(s(419), s(242));
}

int TFormGetStandDir::ShowModal()
{
    return ModalRunner::run(*this);
}

void TFormGetStandDir::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event from the window system, such as restoring a minimised window, must not run
    // FormShow(): it would send the list back to Pfad and lose the folder browsed to.
    if (event->spontaneous())
        return;
    setResult(2);
    FormShow();
    centreOverMainWindow(this);
}

void TFormGetStandDir::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Minimising also brings a hide event, a spontaneous one. The dialog is still in use then, so
    // its caption has to stay.
    if (!event->spontaneous())
        FormHide();
}

void TFormGetStandDir::FormShow()
{
    OK->setDefault(true);
    // Taken before anything else in the showing, so that FormHide() puts back the folder that was
    // current on entry.
    ArbVerz = QDir::currentPath();
    DirectoryListBox->setDirectory(QDir::rootPath());
    DirectoryListBox->setDirectory(Pfad);
    // Called directly, so that the path line fits the folder even if the list reported no change.
    DirectoryListBoxChange();
    // A medium attached since the last showing is listed.
    DriveComboBox->refresh();
    // DirectoryListBoxChange() chose the drive before the refresh, so it is chosen again from the
    // refreshed list; Laufwerk is read last and matches what the box then shows.
    DriveComboBox->setDrive(DriveComboBox->driveOf(DirectoryListBox->directory()));
    Laufwerk = DriveComboBox->drive();
}

void TFormGetStandDir::FormHide()
{
    // A caption from SetCaption() therefore lasts for one showing; the caller sets it again before
    // the next.
    setWindowTitle(LoadStr(12902));
    // Browsing never changes the process's current folder; this keeps that promise for
    // anything a dialog opened from here may have changed.
    if (!ArbVerz.isEmpty())
        QDir::setCurrent(ArbVerz);
}

void TFormGetStandDir::DirectoryListBoxChange()
{
    const QString folder = DirectoryListBox->directory();
    MemoPfad->setText(folder);
    DriveComboBox->setDrive(DriveComboBox->driveOf(folder));
    // Kept as the drive to return to when the user picks one that is not ready.
    Laufwerk = DriveComboBox->drive();
}

void TFormGetStandDir::DriveComboBoxChange()
{
    const QString drive = DriveComboBox->drive();
    if (TDriveComboBox::isReady(drive)) {
        // Moving the list is enough: its changed signal brings path line, drive list and Laufwerk
        // along through DirectoryListBoxChange().
        DirectoryListBox->setDirectory(drive);
        return;
    }
    // Back to the place the folder list still shows.
    DriveComboBox->setDrive(Laufwerk);
    TMsgBox::ShowMessageBox(12901, 1004, MbOk);
}

void TFormGetStandDir::OKClick()
{
    // Apart from SetPfad(), this is the one place that writes Pfad. Browsing leaves it alone, so
    // cancelling needs no copy of the caller's folder to restore.
    Pfad = DirectoryListBox->directory();
    done(1);
}

void TFormGetStandDir::SpeedButtonNOrdnerClick()
{
    // Without the program's own, a dialog of this one's.
    if (!EditorOpeners::heldOrMade(FormOrdner, EditorOpeners::FOrdner)) {
        FormOrdner = new TFormOrdner(this);
        // The dialog made here is a child of this one and is deleted with it; clearing the global
        // pointer then keeps later users from reaching a deleted object.
        connect(FormOrdner, &QObject::destroyed, [] { FormOrdner = nullptr; });
    }
    // Set before each run, so the new-folder dialog works on this dialog's list and not on one
    // given to it elsewhere.
    FormOrdner->setFolderList(DirectoryListBox);
    FormOrdner->ShowModal();
}

void TFormGetStandDir::keyPressEvent(QKeyEvent* event)
{
    // Keys that HelpGrund() takes stop here; the others get QDialog's usual treatment, Escape and
    // Enter included.
    if (!HelpGrund(event))
        QDialog::keyPressEvent(event);
}
