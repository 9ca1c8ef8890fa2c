/*
 * Lets the user choose first a kind of target and then the targets themselves, for copying or for
 * clearing. SetMode and SetQuelle have to run before ShowModal, since FormShow sets texts, enabled
 * buttons and layout from their values. Each of the three kind buttons refills the one list and
 * stores its number in Wahl, so list and Wahl belong together. Both stay readable after the window
 * closes, until the next show resets them.
 */
#include "CopyUeb.h"

#include "DialogLook.h"
#include "FormTools.h"
#include "MainWindowServices.h"
#include "ModalRunner.h"
#include "model/ControllerTypes.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "model/GeneralData.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TFormCopyUeb* FormCopyUeb = nullptr;

namespace {

// Groups the monitoring editors offer for the planned controller.
int gruppenZahl()
{
    if (AGD.ATyp == ATypKSL12Master)
        return 8;
    if (AGD.ATyp == ATypKSL12MasterSlave)
        return 12;
    // Types not named above get 24 groups, so a type with fewer needs its own case here.
    return 24;
}

} // namespace

TFormCopyUeb::TFormCopyUeb(QWidget* parent) : QDialog(parent, DialogLook::fixedDialogFlags())
{
    setObjectName(QStringLiteral("FormCopyUeb"));
    setWindowTitle(QStringLiteral("Bitte wählen"));
    setModal(true);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    auto s = [this](int v) { return DialogLook::scaled(this, v); };

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(s(128), s(5), s(190), s(15));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(s(128), s(21), s(190), s(15));
    for (QLabel* label : {Label1, Label2})
        label->setTextFormat(Qt::PlainText);

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DialogLook::yellowList(ListBox);
    ListBox->setGeometry(s(128), s(37), s(190), s(321));

    ButtonCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(s(128), s(365), s(92), s(25));
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(s(226), s(365), s(92), s(25));

    Button1 = new QPushButton(QStringLiteral("Taste 1"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(s(9), s(37), s(116), s(25));
    Button2 = new QPushButton(QStringLiteral("Taste 2"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(s(9), s(77), s(116), s(25));
    Button3 = new QPushButton(QStringLiteral("Taste 3"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(s(9), s(117), s(116), s(25));

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    // OK keeps the kind the last of the three buttons chose.
    connect(ButtonOk, &QPushButton::clicked, this, [this] { done(1); });

    setFixedSize(s(322), s(395));
    centreOverMainWindow(this);
}

TFormCopyUeb* TFormCopyUeb::getInstance()
{
    if (!FormCopyUeb)
        FormCopyUeb = new TFormCopyUeb;
    return FormCopyUeb;
}

// Grp, Karte and Prog count from 0, as the texts add 1 to them. Karten is a count, and ProgGleich
// tells that the programs share their settings. The values are read at the next show and at each
// click, so they must be set before the window opens.
void TFormCopyUeb::SetQuelle(int Grp, int Karte, int Prog, int Karten, bool ProgGleich)
{
    QuellGruppe = Grp;
    QuellKarte = Karte;
    QuellProg = Prog;
    Kartenzahl = Karten;
    AlleGleich = ProgGleich;
}

int TFormCopyUeb::ShowModal()
{
    return ModalRunner::run(*this);
}

// Reads the positions the constructor gave. It must run before the first applyLayout, which moves
// and shrinks these same widgets.
void TFormCopyUeb::measureLayout()
{
    StartClientHeight = height();
    TopButton1 = Button1->y();
    ButtonAbstand = Button2->y() - Button1->y();
    TopButtonCancel = ButtonCancel->y();
    HeightListBox = ListBox->height();
}

void TFormCopyUeb::applyLayout()
{
    // Without the card button the buttons move up a row and the window is shorter.
    const bool karten = KSL4824();
    // At 96 pixels per inch the short form takes 150 off: the window goes from 395 to 245, the
    // list from 321 to 171 and the lower buttons from 365 to 215.
    const int kuerzer = karten ? 0 : DialogLook::scaled(this, 150);
    Button1->setVisible(karten);
    // The row counter closes the gap of the hidden button. At 96 pixels per inch the rows stand 40
    // apart from 37, so Button2 and Button3 are at 77 and 117 with the card button, and at 37 and
    // 77 without it.
    int reihe = 0;
    if (karten)
        Button1->move(Button1->x(), TopButton1 + reihe++ * ButtonAbstand);
    Button2->move(Button2->x(), TopButton1 + reihe++ * ButtonAbstand);
    Button3->move(Button3->x(), TopButton1 + reihe * ButtonAbstand);
    // Counted from the measured design height, not from the present one, so that repeated shows do
    // not shrink the window further and a change of controller type brings the full height back.
    setFixedSize(width(), StartClientHeight - kuerzer);
    ButtonCancel->move(ButtonCancel->x(), TopButtonCancel - kuerzer);
    ButtonOk->move(ButtonOk->x(), TopButtonCancel - kuerzer);
    ListBox->resize(ListBox->width(), HeightListBox - kuerzer);
}

void TFormCopyUeb::FormShow()
{
    // A height of 0 means not yet measured; measuring again later would take an already shortened
    // layout for the design.
    if (StartClientHeight == 0)
        measureLayout();
    applyLayout();
    // No kind is chosen at first. OK pressed in this state ends with 1 but leaves Wahl at 0, so
    // the return value alone does not tell that there is something to do.
    Wahl = 0;
    ListBox->clear();
    Label1->clear();
    Label2->clear();
    if (Kopie) {
        Button1->setText(LoadStr(1500));
        Button2->setText(LoadStr(1501));
        Button3->setText(LoadStr(1502));
        // With a single card there is no other card to copy to.
        Button1->setEnabled(Kartenzahl > 1);
        Button2->setEnabled(true);
        // The programs are no targets when they all share their settings, hence the condition on
        // Button3 below.
        Button3->setEnabled(!AlleGleich);
        return;
    }
    // When clearing, the second label names the program concerned; with shared settings no single
    // program is meant and the label stays empty.
    if (!AlleGleich)
        Label2->setText(LoadStr(1506) + QString::number(QuellProg + 1));
    Button1->setText(LoadStr(1507));
    Button2->setText(LoadStr(1508));
    Button3->setText(LoadStr(1509));
    // Clearing offers every kind; shared settings are cleared through the one all-programs entry.
    for (QPushButton* b : {Button1, Button2, Button3})
        b->setEnabled(true);
}

// g counts from 0 and is shown from 1, so group 0 reads as 1, followed by what GetGrpBezKlammer
// gives for it.
QString TFormCopyUeb::gruppenText(int g) const
{
    return LoadStr(1503) + QString::number(g + 1) + GetGrpBezKlammer(g);
}

void TFormCopyUeb::Button1Click()
{
    ListBox->clear();
    Wahl = 1;
    if (Kopie) {
        Label1->setText(gruppenText(QuellGruppe));
        Label2->setText(LoadStr(1504) + QString::number(QuellKarte + 1) + LoadStr(1505));
    }
    // Copying leaves out the source card, clearing lists every card. With 4 cards and source 1,
    // copying shows 1, 3 and 4, so from the source on a row number is one less than the card
    // index.
    for (int k = 0; k < Kartenzahl; ++k) {
        if (!Kopie || k != QuellKarte)
            ListBox->addItem(LoadStr(1504) + QString::number(k + 1));
    }
}

void TFormCopyUeb::Button2Click()
{
    ListBox->clear();
    Wahl = 2;
    if (Kopie) {
        Label1->setText(LoadStr(1510) + QString::number(QuellProg + 1));
        Label2->setText(gruppenText(QuellGruppe) + LoadStr(1505));
    }
    // Copying from group 0 with 8 groups gives 7 entries, 2 to 8; row 0 then stands for group
    // index 1. Clearing gives all 8, with row and index equal.
    const int gruppen = gruppenZahl();
    for (int g = 0; g < gruppen; ++g) {
        if (!Kopie || g != QuellGruppe)
            ListBox->addItem(gruppenText(g));
    }
}

void TFormCopyUeb::Button3Click()
{
    ListBox->clear();
    Wahl = 3;
    if (Kopie) {
        Label1->clear();
        Label2->setText(LoadStr(1510) + QString::number(QuellProg + 1) + LoadStr(1505));
    } else if (AlleGleich) {
        Label2->clear();
        // The single row stands for all programs together, so here row 0 must not be read as
        // program 0. Wahl is 3 just as with the full program list; AlleGleich makes the
        // difference.
        ListBox->addItem(LoadStr(1511));
        return;
    }
    // All 12 programs are offered without a look at whether they are in use; copying drops the
    // source and so shows 11.
    for (int p = 0; p < 12; ++p) {
        if (!Kopie || p != QuellProg)
            ListBox->addItem(LoadStr(1510) + QString::number(p + 1));
    }
}

void TFormCopyUeb::ButtonCancelClick()
{
    Wahl = 0;
    done(2);
}

void TFormCopyUeb::reject()
{
    // The close box and Escape cancel too, or a kind chosen before would still be acted on.
    ButtonCancelClick();
}

void TFormCopyUeb::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event from the window system, as after minimising, must not reset the kind and the
    // list the user has already chosen.
    if (!event->spontaneous())
        FormShow();
}

void TFormCopyUeb::keyPressEvent(QKeyEvent* event)
{
    if (!HelpF1(event))
        QDialog::keyPressEvent(event);
}
