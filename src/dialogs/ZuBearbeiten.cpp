/*
 * Lists the entries of a fixed table whose test holds and takes them away one by one until the
 * dialog can end. Opening an entry's editor sets its flag and starts a timer, which polls until
 * that editor is closed and then removes the row; dismissing an entry removes it directly. Both
 * ways meet in EintragEntfernen, with the row handed over in LetzteWahl. Rows and table entries
 * are matched by their text, and closing is refused while a row is left.
 */
#include "ZuBearbeiten.h"

#include "common/AppGlobals.h"
#include "checks/DataSetChecks.h"
#include "DialogLook.h"
#include "EditorOpeners.h"
#include "FormTools.h"
#include "MaskenListe.h"
#include "MainWindowServices.h"
#include "checks/ProgramDataChecks.h"
#include "text/Texts.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// Chooses between the two tests and editors of the second entry, and is asked anew at each call.
// That entry's open test looks at both editors, so a change of UstNum while one is open does not
// make it seem closed.
bool vtrFamilie()
{
    return UstNum == 1;
}

} // namespace

// One entry of the list: its text, the flag that its editor was opened from the list, the
// test that lists it, the editor it opens and whether that editor is open.
struct TFormZuBearbeiten::Entry {
    int textId;
    // Text and flag are pointers to members because the table is shared while the values belong to
    // the window: this->*e.text reaches them.
    QString TFormZuBearbeiten::*text;
    bool TFormZuBearbeiten::*opened;
    bool (*listed)();
    // A function rather than a fixed value, since the second entry's editor depends on UstNum.
    QString (*editor)();
    bool (*editorOpen)();
};

// In list order, which is also the order the timer looks at the opened editors.
const TFormZuBearbeiten::Entry TFormZuBearbeiten::kEntries[] = {
    {TextId(14700), &TFormZuBearbeiten::S1, &TFormZuBearbeiten::S1B, [] { return TestMWAlle(false); },
     [] { return EditorOpeners::FZuAnf; }, [] { return EditorOpeners::isOpen(EditorOpeners::FZuAnf); }},
    {TextId(14701), &TFormZuBearbeiten::S2, &TFormZuBearbeiten::S2B,
     [] { return vtrFamilie() ? TestPWVTR_DAT() : TestPWDAlle(false); },
     [] { return vtrFamilie() ? EditorOpeners::FPwD_VTR : EditorOpeners::FPWD; },
     [] { return EditorOpeners::isOpen(EditorOpeners::FPWD) || EditorOpeners::isOpen(EditorOpeners::FPwD_VTR); }},
    {TextId(14702), &TFormZuBearbeiten::S3, &TFormZuBearbeiten::S3B, [] { return TestDVBAlle(false); },
     [] { return EditorOpeners::FDvAb; }, [] { return EditorOpeners::isOpen(EditorOpeners::FDvAb); }},
    {TextId(14703), &TFormZuBearbeiten::S4, &TFormZuBearbeiten::S4B, [] { return TestMEL_VORAlle(false); },
     [] { return EditorOpeners::FMelder; }, [] { return EditorOpeners::isOpen(EditorOpeners::FMelder); }},
    {TextId(14706), &TFormZuBearbeiten::S7, &TFormZuBearbeiten::S7B, [] { return TestANF_LOEAlle(false); },
     [] { return EditorOpeners::FVorgespAnf; }, [] { return EditorOpeners::isOpen(EditorOpeners::FVorgespAnf); }},
    {TextId(14704), &TFormZuBearbeiten::S5, &TFormZuBearbeiten::S5B, [] { return TestPhaAutAlle(false); },
     [] { return EditorOpeners::FPha_Aut; }, [] { return EditorOpeners::isOpen(EditorOpeners::FPha_Aut); }},
    {TextId(14705), &TFormZuBearbeiten::S6, &TFormZuBearbeiten::S6B, [] { return TestGRMAXAlle(false); },
     [] { return EditorOpeners::FGrMax; }, [] { return EditorOpeners::isOpen(EditorOpeners::FGrMax); }},
};

TFormZuBearbeiten::TFormZuBearbeiten(QWidget* parent) : QDialog(parent, DialogLook::fixedDialogFlags())
{
    setObjectName(QStringLiteral("FormZuBearbeiten"));
    setWindowTitle(QStringLiteral("Bitte Daten überprüfen"));
    setWindowModality(Qt::WindowModal);
    // The editors it opens stay usable beside it.
    pauseOwnershipWhileShown(this);
    const TMaskenListe l = baueMaskenListe(*this, QStringLiteral("Zu überprüfende Masken"), "ButtonAnsehen",
                                           QStringLiteral("Ansehen"));
    GroupBox = l.GroupBox;
    ListBox = l.ListBox;
    ButtonAnsehen = l.ButtonOeffnen;
    ButtonIgnorieren = l.ButtonIgnorieren;
    TimerBearbeiten = l.Timer;

    connect(ButtonAnsehen, &QPushButton::clicked, this, [this] { ButtonAnsehenClick(); });
    connect(ButtonIgnorieren, &QPushButton::clicked, this, [this] { ButtonIgnorierenClick(); });
    // A double click also arrives for an entry whose button is disabled, so the handler makes its
    // own checks.
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { ButtonAnsehenClick(); });
    connect(ListBox, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    connect(TimerBearbeiten, &QTimer::timeout, this, [this] { TimerBearbeitenTimer(); });
}

void TFormZuBearbeiten::FormShow()
{
    TimerBearbeiten->stop();
    ListBox->clear();
    // All texts are loaded before a row is added, since rows are traced back to their entries by
    // comparing these texts.
    for (const Entry& e : kEntries)
        this->*e.text = LoadStr(e.textId);
    for (const Entry& e : kEntries) {
        this->*e.opened = false;
        if (!e.listed())
            continue;
        auto* item = new QListWidgetItem(this->*e.text, ListBox);
        // An editor the program does not have yet is listed but cannot be opened.
        if (!EditorOpeners::has(e.editor()))
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
    if (ListBox->count() > 0)
        ListBox->setCurrentRow(0);
    // An empty list may bring no row signal, so the buttons are set here in any case.
    updateButtons();
    ButtonAnsehen->setFocus();
    LetzteWahl = 0;
}

bool TFormZuBearbeiten::anyOpened() const
{
    for (const Entry& e : kEntries) {
        if (this->*e.opened)
            return true;
    }
    return false;
}

// The row number cannot index the table: with the first entry not listed, row 0 is the second
// entry. The first equal text wins, so the texts must differ. Row -1, which an empty list gives,
// has no item and answers null.
const TFormZuBearbeiten::Entry* TFormZuBearbeiten::entryOfRow(int row) const
{
    const QListWidgetItem* item = ListBox->item(row);
    if (!item)
        return nullptr;
    for (const Entry& e : kEntries) {
        if (this->*e.text == item->text())
            return &e;
    }
    return nullptr;
}

void TFormZuBearbeiten::updateButtons()
{
    const bool rest = ListBox->count() > 0;
    const Entry* e = entryOfRow(ListBox->currentRow());
    ButtonAnsehen->setEnabled(rest && e && EditorOpeners::has(e->editor()));
    ButtonIgnorieren->setEnabled(rest);
}

void TFormZuBearbeiten::ButtonAnsehenClick()
{
    // One editor at a time: its entry goes when it is closed again.
    if (anyOpened())
        return;
    LetzteWahl = ListBox->currentRow();
    const Entry* e = entryOfRow(LetzteWahl);
    // The flag is set only after the opening succeeded; otherwise the timer would take the
    // unopened editor for a closed one and remove the entry.
    if (!e || !EditorOpeners::open(e->editor()))
        return;
    this->*e->opened = true;
    TimerBearbeiten->start();
}

void TFormZuBearbeiten::ButtonIgnorierenClick()
{
    LetzteWahl = ListBox->currentRow();
    const Entry* e = entryOfRow(LetzteWahl);
    if (!e)
        return;
    // A dismissed entry whose editor is still open is no longer waited for.
    this->*e->opened = false;
    EintragEntfernen();
}

// Removes the row in LetzteWahl, which the caller must have set, and whose flag it must have
// cleared, since the timer stops only when no flag is left. takeItem hands the item over, so it is
// deleted here.
void TFormZuBearbeiten::EintragEntfernen()
{
    delete ListBox->takeItem(LetzteWahl);
    const int rest = ListBox->count();
    // The selection moves to the row above: after removing row 3 it is row 2, after removing row 0
    // the new row 0.
    if (rest >= 1)
        ListBox->setCurrentRow(LetzteWahl > 0 ? LetzteWahl - 1 : 0);
    updateButtons();
    LetzteWahl = 0;
    if (!anyOpened())
        TimerBearbeiten->stop();
    if (rest == 0)
        done(2);
}

// Deals with at most one closed editor per tick and returns at once, because removing the last row
// ends the dialog.
void TFormZuBearbeiten::TimerBearbeitenTimer()
{
    for (const Entry& e : kEntries) {
        if (!(this->*e.opened) || e.editorOpen())
            continue;
        // Cleared before the removal, so that EintragEntfernen finds no opened entry and stops the
        // timer.
        this->*e.opened = false;
        // The entry by its text: entries above it may have been dismissed meanwhile.
        const QList<QListWidgetItem*> items = ListBox->findItems(this->*e.text, Qt::MatchExactly);
        if (!items.isEmpty()) {
            LetzteWahl = ListBox->row(items.first());
            EintragEntfernen();
        } else if (!anyOpened()) {
            // With no row to remove, EintragEntfernen does not run, so the timer is stopped here.
            TimerBearbeiten->stop();
        }
        return;
    }
}

void TFormZuBearbeiten::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a showing by the program refills the list; a restore by the window system would
    // otherwise bring dismissed entries back.
    if (event->spontaneous())
        return;
    FormShow();
    centreOverMainWindow(this);
}

// With an empty list QDialog's handler goes on to reject(), which ends with 2.
void TFormZuBearbeiten::closeEvent(QCloseEvent* event)
{
    if (ListBox->count() > 0) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape comes here without a close event, so the list is tested here as well.
void TFormZuBearbeiten::reject()
{
    if (ListBox->count() == 0)
        done(2);
}

void TFormZuBearbeiten::keyPressEvent(QKeyEvent* event)
{
    // QDialog gets the key only when HelpGrund has not taken it.
    if (!HelpGrund(event))
        QDialog::keyPressEvent(event);
}
