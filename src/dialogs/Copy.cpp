/*
 * Runs a modal picker whose list entries and copy button text come from its user. The one instance
 * is kept between runs, so Clear has to come first, then AddItem and CaptionGruppe, then
 * ShowModal. The two buttons do no copying; they end the run with 2 or 6, and the selection is
 * read from the list afterwards.
 */
#include "Copy.h"

#include "DialogLook.h"
#include "FormTools.h"
#include "MainWindowServices.h"
#include "ModalRunner.h"
#include "text/StringTools.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

TFormCopy* FormCopy = nullptr;

TFormCopy::TFormCopy(QWidget* parent) : QDialog(parent, DialogLook::fixedDialogFlags())
{
    setObjectName(QStringLiteral("FormCopy"));
    setModal(true);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    auto s = [this](int v) { return DialogLook::scaled(this, v); };

    // English texts are longer.
    const int extra = StringTools().getIsEnglish() ? s(98) : 0;

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DialogLook::yellowList(ListBox);
    ListBox->setGeometry(0, 0, s(200) + extra, s(160));

    ButtonCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(s(3), s(163), s(95), s(25));
    ButtonKopiere = new QPushButton(QStringLiteral("Gruppe"), this);
    ButtonKopiere->setObjectName(QStringLiteral("ButtonKopiere"));
    ButtonKopiere->setGeometry(s(102), s(163), s(95), s(25));
    // Kept because CaptionGruppe overwrites the button text and Clear must be able to put the
    // design text back.
    CaptionAbbrechen = ButtonCancel->text();
    CaptionKopieren = ButtonKopiere->text();
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(ButtonKopiere, &QPushButton::clicked, this, [this] { done(6); });

    // At 96 pixels per inch the window is 200 wide, or 298 with English texts; the list takes the
    // extra width and the buttons keep their places.
    setFixedSize(s(200) + extra, s(189));
    centreOverMainWindow(this);
}

TFormCopy* TFormCopy::getInstance()
{
    if (!FormCopy)
        FormCopy = new TFormCopy;
    return FormCopy;
}

void TFormCopy::Clear()
{
    ButtonCancel->setText(CaptionAbbrechen);
    ButtonKopiere->setText(CaptionKopieren);
    ButtonCancel->setVisible(true);
    ButtonKopiere->setVisible(true);
    ListBox->clear();
}

void TFormCopy::AddItem(const QString& item)
{
    ListBox->addItem(item);
}

void TFormCopy::CaptionGruppe(const QString& caption)
{
    ButtonKopiere->setText(caption);
}

int TFormCopy::ShowModal()
{
    return ModalRunner::run(*this);
}

void TFormCopy::reject()
{
    // QDialog's own reject would end with 0; Escape and the close box must give the same 2 as the
    // cancel button.
    done(2);
}

void TFormCopy::keyPressEvent(QKeyEvent* event)
{
    if (!HelpF1(event))
        QDialog::keyPressEvent(event);
}
