/*
 * Asks for a name and creates a folder of that name under the directory a linked list box shows.
 * Each show the program makes runs FormShow, which stores the list's directory and resets the
 * name; ButtonOkClick later builds the full path from that stored directory, so the list has to be
 * set before the dialog is shown. The outcome goes back to the caller as the code given to done.
 */
#include "Ordner.h"

#include "DialogLook.h"
#include "widgets/DirectoryListBox.h"
#include "FMessageBox.h"
#include "FormTools.h"
#include "MainWindowServices.h"
#include "ModalRunner.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/SelectOnEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormOrdner* FormOrdner = nullptr;

// Both slashes are in the set, so a name cannot spell several levels: "2024/Mai" is refused.
const QString TFormOrdner::cForbidden = QStringLiteral("<>|*?/\\");

TFormOrdner::TFormOrdner(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormOrdner"));
    setWindowTitle(QStringLiteral("Neuer Ordner"));
    // CustomizeWindowHint drops the default title bar parts, so each part wanted is listed.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    auto s = [this](int v) { return DialogLook::scaled(this, v); };

    MemoPfad = new QLineEdit(this);
    MemoPfad->setObjectName(QStringLiteral("MemoPfad"));
    MemoPfad->setMaxLength(255);
    selectOnEntry(MemoPfad);
    MemoPfad->setGeometry(s(43), s(78), s(305), s(19));

    Label4 = new QLabel(QStringLiteral("Aktueller Ordner:"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->move(s(3), s(10));
    LabelAktuell = new QLabel(this);
    LabelAktuell->setObjectName(QStringLiteral("LabelAktuell"));
    // A folder name that looks like markup is shown literally.
    LabelAktuell->setTextFormat(Qt::PlainText);
    LabelAktuell->setGeometry(s(3), s(45), s(352), s(15));
    Label1 = new QLabel(QStringLiteral("Name:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(s(3), s(80));

    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(s(361), s(8), s(75), s(25));
    ButtonAbbruch = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbruch->setObjectName(QStringLiteral("ButtonAbbruch"));
    ButtonAbbruch->setGeometry(s(361), s(40), s(75), s(25));
    for (QPushButton* b : {ButtonOk, ButtonAbbruch})
        b->setAutoDefault(true);
    setTabOrder(MemoPfad, ButtonOk);
    setTabOrder(ButtonOk, ButtonAbbruch);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });

    // Leaves a margin around the controls in the same unscaled units: the buttons end at 361 + 75
    // = 436.
    setFixedSize(s(443), s(106));
}

void TFormOrdner::setFolderList(TDirectoryListBox* list)
{
    m_folderList = list;
}

// The buttons give 1 or 2, the window's close box QDialog's own 0.
int TFormOrdner::ShowModal()
{
    return ModalRunner::run(*this);
}

void TFormOrdner::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show sent by the window system, as after minimising, must not reset the name being typed.
    if (event->spontaneous())
        return;
    FormShow();
    centreOverMainWindow(this);
}

void TFormOrdner::FormShow()
{
    Dir = m_folderList ? m_folderList->directory() : QString();
    LabelAktuell->setText(Dir);
    MemoPfad->setText(LoadStr(5603));
    MemoPfad->selectAll();
    MemoPfad->setFocus(Qt::OtherFocusReason);
}

void TFormOrdner::ButtonOkClick()
{
    const QString name = MemoPfad->text();
    const bool invalid = std::any_of(cForbidden.begin(), cForbidden.end(),
                                     [&](QChar c) { return name.contains(c); });
    if (invalid) {
        const int answer = TMsgBox::ShowMessageBox(
            StringTools::substResourceString(5601, QStringLiteral("{1}"), name, QStringLiteral("{2}"), cForbidden),
            LoadStr(5602), MbOkCancel);
        // OK returns to the field with the name selected for correction; any other answer ends the
        // dialog like its cancel button.
        if (answer == MsgBoxAnswer::Ok) {
            MemoPfad->selectAll();
            MemoPfad->setFocus(Qt::OtherFocusReason);
            return;
        }
        done(2);
        return;
    }
    // Without a folder to start from there is nothing to create the folder in.
    if (Dir.isEmpty()) {
        done(2);
        return;
    }

    // Avoids a double slash at a root: "C:/" gives "C:/Neu", "C:/Daten" gives "C:/Daten/Neu".
    DirKomplett = Dir.endsWith(u'/') ? Dir + name : Dir + u'/' + name;
    if (!QFileInfo(DirKomplett).isDir())
        QDir().mkpath(DirKomplett);
    // Looking at the disk again decides, not mkpath's result: an existing folder passes, a file of
    // that name does not.
    if (!QFileInfo(DirKomplett).isDir()) {
        TempString = DirKomplett;
        TMsgBox::ShowMessageBox(LoadStr(5600), TempString, MbOk);
    } else if (m_folderList) {
        // Opening the new folder and going back reads the list afresh with it.
        m_folderList->setDirectory(DirKomplett);
        m_folderList->setDirectory(Dir);
    }
    done(1);
}

void TFormOrdner::keyPressEvent(QKeyEvent* event)
{
    // A key HelpGrund reports as handled does not reach QDialog, which acts on Return and Escape.
    if (!HelpGrund(event))
        QDialog::keyPressEvent(event);
}
