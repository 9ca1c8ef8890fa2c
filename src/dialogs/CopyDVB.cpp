/*
 * Offers the possible target programs for copying one program's settings and records whether the
 * user confirmed. SetQuelle has to run before ShowModal, because the show event rebuilds the list
 * from QuellProg. Both buttons store their outcome in Wahl before they end the modal run. The list
 * is left as it is on closing, so the selection can be read until the next show.
 */
#include "CopyDVB.h"

#include "DialogLook.h"
#include "FormTools.h"
#include "MainWindowServices.h"
#include "ModalRunner.h"
#include "model/ControllerTypes.h"
#include "text/Texts.h"
#include "model/GeneralData.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TFormCopyDVB* FormCopyDVB = nullptr;

TFormCopyDVB::TFormCopyDVB(QWidget* parent) : QDialog(parent, DialogLook::fixedDialogFlags())
{
    setObjectName(QStringLiteral("FormCopyDVB"));
    setWindowTitle(QStringLiteral("Bitte wählen"));
    setModal(true);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    auto s = [this](int v) { return DialogLook::scaled(this, v); };

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setGeometry(s(8), s(21), s(190), s(16));

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DialogLook::yellowList(ListBox);
    ListBox->setGeometry(s(8), s(40), s(190), s(169));

    ButtonCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(s(8), s(215), s(92), s(25));
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(s(106), s(215), s(92), s(25));
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });

    setFixedSize(s(205), s(246));
    centreOverMainWindow(this);
}

TFormCopyDVB* TFormCopyDVB::getInstance()
{
    if (!FormCopyDVB)
        FormCopyDVB = new TFormCopyDVB;
    return FormCopyDVB;
}

int TFormCopyDVB::ShowModal()
{
    return ModalRunner::run(*this);
}

void TFormCopyDVB::FormShow()
{
    // The dialog is reused, so an OK from the run before must not survive into this one.
    Wahl = 0;
    Label1->setText(LoadStr(1400) + QString::number(QuellProg + 1) + LoadStr(1401));
    ListBox->clear();
    const int limit = GetProgTypLimit();
    for (int p = 0; p < limit && p < 12; ++p) {
        // Left-out programs make no gap, so a row number is not a program number. With a limit of
        // 4, ProgDa set for programs 0, 1 and 3 and source 1, row 0 reads 1 and row 1 reads 4.
        if (AD.ProgDa[p] != 0 && p != QuellProg)
            ListBox->addItem(LoadStr(1402) + QString::number(p + 1));
    }
}

void TFormCopyDVB::ButtonOkClick()
{
    Wahl = 1;
    done(1);
}

void TFormCopyDVB::ButtonCancelClick()
{
    Wahl = 0;
    done(2);
}

void TFormCopyDVB::reject()
{
    // Escape and the close box must also set Wahl back to 0 and end with 2.
    ButtonCancelClick();
}

void TFormCopyDVB::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; refilling the list then would lose the selection.
    if (!event->spontaneous())
        FormShow();
}

void TFormCopyDVB::keyPressEvent(QKeyEvent* event)
{
    if (!HelpF1(event))
        QDialog::keyPressEvent(event);
}
