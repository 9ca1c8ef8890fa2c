/*
 * Offers a list of heads or groups and hands back the ones the user marks. InitListe stores the
 * counts and the copy flag and loads the first mode; from then on the buttons and the source box
 * change what is listed, always by way of LoadListe. That method rebuilds captions, visible
 * controls, rows and the parallel vector indizes together, so that a row can be turned back into a
 * head or group index. The dialog ends with 1 for "OK" and 2 for a cancel, and the indices of
 * SelektierteElemente mean something only together with DialogModus.
 */
#include "groups/ESignalgeberausstattungAuswahl.h"

#include "dialogs/DialogLook.h"
#include "dialogs/ModalRunner.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

TFormESignalgeberausstattungAuswahl* FormESignalgeberausstattungAuswahl = nullptr;

namespace {

// The number goes in as given: callers add 1 to an index first, while text 7014 gets a plain
// count.
QString mitNummer(int text, int nummer) { return StringTools::substResourceString(text, QStringLiteral("{1}"), QString::number(nummer)); }

} // namespace

TFormESignalgeberausstattungAuswahl::TFormESignalgeberausstattungAuswahl(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FormESignalgeberausstattungAuswahl"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setFixedSize(312, 376);
    // Auto-default is off so that Return does not press a button merely because it has the focus.
    auto button = [this](const char* name, const QRect& r) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(r);
        b->setAutoDefault(false);
        return b;
    };
    Btn1 = button("Btn1", QRect(8, 27, 128, 25));
    Btn2 = button("Btn2", QRect(8, 58, 128, 25));
    Btn3 = button("Btn3", QRect(8, 89, 128, 25));
    LabelCaption = new QLabel(this);
    LabelCaption->setObjectName(QStringLiteral("LabelCaption"));
    LabelCaption->setTextFormat(Qt::PlainText);
    LabelCaption->setGeometry(139, 8, 165, 16);
    LabelQuelle = new QLabel(QStringLiteral("Kopieren von:"), this);
    LabelQuelle->setObjectName(QStringLiteral("LabelQuelle"));
    // Lies within the rectangle of Btn3, which covers y 89 to 113, so LoadListe must not show both
    // at once.
    LabelQuelle->setGeometry(8, 96, 128, 16);
    ComboQuelle = new QComboBox(this);
    ComboQuelle->setObjectName(QStringLiteral("ComboQuelle"));
    ComboQuelle->setGeometry(8, 114, 128, 22);
    LabelQuelle->setBuddy(ComboQuelle);
    // Shown for a head copy only, where the third button is not.
    LabelQuelle->hide();
    ComboQuelle->hide();
    ListBoxZiele = new QListWidget(this);
    ListBoxZiele->setObjectName(QStringLiteral("ListBoxZiele"));
    ListBoxZiele->setGeometry(139, 27, 165, 311);
    ListBoxZiele->setSelectionMode(QAbstractItemView::MultiSelection);
    ListBoxZiele->setStyleSheet(QStringLiteral("QListWidget { background: yellow; }"));
    BtnAbbruch = button("BtnAbbruch", QRect(148, 344, 75, 25));
    BtnAbbruch->setText(QStringLiteral("Abbrechen"));
    BtnOk = button("BtnOk", QRect(229, 344, 75, 25));
    BtnOk->setText(QStringLiteral("OK"));
    connect(Btn1, &QPushButton::clicked, this, [this] { Btn1Click(); });
    connect(Btn2, &QPushButton::clicked, this, [this] { Btn2Click(); });
    connect(Btn3, &QPushButton::clicked, this, [this] { Btn3Click(); });
    // Only a choice by the user raises activated, so the setCurrentIndex in LoadListe does not
    // lead back here. The new source has to leave the targets and the old one has to return, hence
    // the full reload, which also drops the marks made so far.
    connect(ComboQuelle, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || DialogModus != modeSignalgeberKopieren)
            return;
        m_aktiverSignalgeber = index;
        LoadListe(modeSignalgeberKopieren);
    });
    connect(ListBoxZiele, &QListWidget::itemSelectionChanged, this, [this] { ListBoxZieleClick(); });
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] { done(2); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { done(1); });
}

// The source head is not a parameter: m_aktiverSignalgeber keeps its value and has to be right
// before this call, because Btn1Click fills the list at once. For the same reason Kopiermodus is
// set before it.
void TFormESignalgeberausstattungAuswahl::InitListe(int maxGruppen, int aktiveGruppe, int maxSignalgeber, bool kopieren)
{
    m_maxGruppen = maxGruppen;
    m_aktiveGruppe = aktiveGruppe;
    m_maxSignalgeber = maxSignalgeber;
    Kopiermodus = kopieren;
    Btn1Click();
}

// Goes through the rows from top to bottom, so the result ascends. Copying from head 2 of 4 lists
// the indices 0, 2, 3; marking the last two rows returns 2 and 3. In modeGruppenLoeschenAlle the
// single 0 stands for the one row, not for the first group.
IntVector TFormESignalgeberausstattungAuswahl::SelektierteElemente() const
{
    IntVector result;
    for (int row = 0; row < ListBoxZiele->count(); ++row) {
        if (ListBoxZiele->item(row)->isSelected())
            result.push_back(indizes.at(size_t(row)));
    }
    return result;
}

// Text and index are added as a pair; a row put into the list any other way would shift the lookup
// in SelektierteElemente.
void TFormESignalgeberausstattungAuswahl::addRow(const QString& text, int index)
{
    ListBoxZiele->addItem(text);
    indizes.push_back(index);
}

void TFormESignalgeberausstattungAuswahl::LoadListe(Mode mode)
{
    DialogModus = mode;
    BtnOk->setEnabled(false);
    {
        // Clearing marked rows can report a changed selection, which would run ListBoxZieleClick
        // in the middle of the rebuild.
        const QSignalBlocker block(ListBoxZiele);
        ListBoxZiele->clear();
    }
    indizes.clear();
    const bool kopie = mode == modeSignalgeberKopieren || mode == modeGruppeKopieren;
    setWindowTitle(LoadStr(kopie ? 7009 : 7010));
    Btn1->setText(LoadStr(kopie ? 7004 : 7006));
    Btn2->setText(LoadStr(kopie ? 7005 : 7007));
    Btn3->setText(kopie ? QString() : LoadStr(7008));
    Btn3->setVisible(!kopie);
    const bool quelle = mode == modeSignalgeberKopieren;
    LabelQuelle->setVisible(quelle);
    ComboQuelle->setVisible(quelle);
    if (quelle) {
        const QSignalBlocker block(ComboQuelle);
        ComboQuelle->clear();
        // Lists every head, the source too, so that a position in the box is the head index itself
        // and needs no table like indizes.
        for (int j = 0; j < m_maxSignalgeber; ++j)
            ComboQuelle->addItem(mitNummer(7001, j + 1));
        ComboQuelle->setCurrentIndex(m_aktiverSignalgeber);
    }
    switch (mode) {
    case modeSignalgeberKopieren:
        LabelCaption->setText(mitNummer(7015, m_aktiverSignalgeber + 1));
        // The source is left out as its own target. With three heads and source index 1 the rows
        // read 1 and 3 and stand for the indices 0 and 2.
        for (int j = 0; j < m_maxSignalgeber; ++j) {
            if (j != m_aktiverSignalgeber)
                addRow(mitNummer(7001, j + 1), j);
        }
        break;
    case modeSignalgeberLoeschen:
        LabelCaption->setText(mitNummer(7011, m_aktiveGruppe + 1));
        // Starts at 1, so the first head is never offered for deletion. With a single head the
        // list stays empty and "OK" disabled.
        for (int k = 1; k < m_maxSignalgeber; ++k)
            addRow(mitNummer(7001, k + 1), k);
        break;
    case modeGruppeKopieren:
        LabelCaption->setText(mitNummer(7002, m_aktiveGruppe + 1));
        for (int i = 0; i < m_maxGruppen; ++i) {
            if (i != m_aktiveGruppe)
                addRow(mitNummer(7000, i + 1), i);
        }
        break;
    case modeGruppenLoeschen:
        LabelCaption->setText(LoadStr(7012));
        // Unlike in the group copy, the active group is listed as well.
        for (int i = 0; i < m_maxGruppen; ++i)
            addRow(mitNummer(7000, i + 1), i);
        break;
    case modeGruppenLoeschenAlle:
        LabelCaption->setText(LoadStr(7013));
        // One row stands for all groups and must still be marked before "OK" is enabled. Its index
        // 0 only keeps indizes as long as the list.
        addRow(mitNummer(7014, m_maxGruppen), 0);
        break;
    case modeNone:
        LabelCaption->clear();
        break;
    }
}

void TFormESignalgeberausstattungAuswahl::Btn1Click() { LoadListe(Kopiermodus ? modeSignalgeberKopieren : modeSignalgeberLoeschen); }
void TFormESignalgeberausstattungAuswahl::Btn2Click() { LoadListe(Kopiermodus ? modeGruppeKopieren : modeGruppenLoeschen); }
void TFormESignalgeberausstattungAuswahl::Btn3Click() { LoadListe(modeGruppenLoeschenAlle); }

void TFormESignalgeberausstattungAuswahl::ListBoxZieleClick() { BtnOk->setEnabled(!ListBoxZiele->selectedItems().isEmpty()); }

// A spontaneous event comes from the window system, for instance after a minimised window is
// restored; the focus then stays where the user left it.
void TFormESignalgeberausstattungAuswahl::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Btn1->setFocus();
}

int TFormESignalgeberausstattungAuswahl::ShowModal() { return ModalRunner::run(*this); }
