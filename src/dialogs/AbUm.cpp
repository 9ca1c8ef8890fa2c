/*
 * Runs a modal question with two text lines and a selectable list, which the caller can fill
 * through the accessors. ShowModal shows the window, showEvent lets FormShow reset the result, and
 * a button ends it through done with 6 or 2. DarfBeenden decides whether cancelling works at all:
 * the cancel button, Escape and the close box are all subject to it. It is kept between showings,
 * so a caller that depends on it has to set it before each one.
 */
#include "AbUm.h"

#include "DialogLook.h"
#include "FormTools.h"
#include "MainWindowServices.h"
#include "ModalRunner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

TFormAbUm* FormAbUm = nullptr;

TFormAbUm::TFormAbUm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAbUm"));
    setWindowTitle(QStringLiteral("Information"));
    // CustomizeWindowHint switches off the default title bar hints, so only the ones listed apply.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    auto s = [this](int v) { return DialogLook::scaled(this, v); };

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(s(32)));
    Image1->setScaledContents(true);
    Image1->setGeometry(s(16), s(16), s(32), s(32));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setGeometry(s(64), s(16), s(330), s(15));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setGeometry(s(64), s(34), s(330), s(15));

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QPalette pal = ListBox->palette();
    pal.setColor(QPalette::Base, Qt::yellow);
    ListBox->setPalette(pal);
    ListBox->setGeometry(s(16), s(60), s(378), s(150));

    ButtonMarkierungLoeschen = new QPushButton(QStringLiteral("Markierung löschen"), this);
    ButtonMarkierungLoeschen->setObjectName(QStringLiteral("ButtonMarkierungLoeschen"));
    ButtonMarkierungLoeschen->setGeometry(s(16), s(222), s(120), s(25));
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    ButtonAbbrechen->setGeometry(s(224), s(222), s(80), s(25));
    ButtonUmschalten = new QPushButton(QStringLiteral("Umschalten"), this);
    ButtonUmschalten->setObjectName(QStringLiteral("ButtonUmschalten"));
    ButtonUmschalten->setGeometry(s(314), s(222), s(80), s(25));
    // With autoDefault the focused button takes over Enter from the default button set below.
    for (QPushButton* b : {ButtonMarkierungLoeschen, ButtonAbbrechen, ButtonUmschalten})
        b->setAutoDefault(true);
    // Enter outside a button takes the harmless way; a switch-over needs its own click.
    ButtonAbbrechen->setDefault(true);
    connect(ButtonUmschalten, &QPushButton::clicked, this, [this] { ButtonUmschaltenClick(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this, [this] { ButtonAbbrechenClick(); });
    connect(ButtonMarkierungLoeschen, &QPushButton::clicked, this,
            [this] { ButtonMarkierungLoeschenClick(); });

    setFixedSize(s(410), s(259));
}

int TFormAbUm::ShowModal()
{
    return ModalRunner::run(*this);
}

void TFormAbUm::FormShow()
{
    // Replaces a 6 left from an earlier showing.
    setResult(2);
    // The list's own state: while the whole window is disabled the list reports false.
    ButtonMarkierungLoeschen->setVisible(ListBox->isEnabledTo(this));
}

void TFormAbUm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window system sends spontaneous events too, such as on restoring a minimised window;
    // those must not reset the result or move the window.
    if (event->spontaneous())
        return;
    FormShow();
    centreOverMainWindow(this);
}

void TFormAbUm::ButtonUmschaltenClick()
{
    // Stays true after closing, so a later showing can be cancelled unless the caller forbids it
    // again.
    DarfBeenden = true;
    done(6);
}

void TFormAbUm::ButtonAbbrechenClick()
{
    if (DarfBeenden)
        done(2);
}

void TFormAbUm::ButtonMarkierungLoeschenClick()
{
    ListBox->clearSelection();
}

// Ends with 2 like the cancel button; the inherited reject would give 0.
void TFormAbUm::reject()
{
    // Escape and the close box: allowed only while leaving is allowed.
    if (DarfBeenden)
        done(2);
}

void TFormAbUm::keyPressEvent(QKeyEvent* event)
{
    // A key used for help stops here; the rest must reach QDialog, which turns Escape into reject
    // and Enter into a click on the default button.
    if (!HelpF1(event))
        QDialog::keyPressEvent(event);
}
