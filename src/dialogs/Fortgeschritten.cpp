#include "dialogs/Fortgeschritten.h"

#include "checks/FortDaten.h"
#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "dialogs/DialogLook.h"
#include "dialogs/FormTools.h"
#include "dialogs/MaskenListe.h"
#include "dialogs/MainWindowServices.h"
#include "model/GeneralData.h"
#include "text/Texts.h"
#include "widgets/FocusFrame.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <iterator>

TFormFortgeschritten* FormFortgeschritten = nullptr;

namespace EO = EditorOpeners;

namespace {

bool einerOffen(std::initializer_list<const QString*> keys)
{
    for (const QString* key : keys) {
        if (EO::isOpen(*key))
            return true;
    }
    return false;
}

void mitHauptfenster(void (IMainWindowServices::*call)())
{
    if (IMainWindowServices* services = mainWindowServices())
        (services->*call)();
}

} // namespace

// One entry: its text, the flag that its editor was opened from the list, the part of the
// data set it stands for, how its editor is opened and whether that editor is still open.
struct TFormFortgeschritten::Entry {
    int textId;
    QString TFormFortgeschritten::*text;
    bool TFormFortgeschritten::*opened;
    void (*open)(TFormFortgeschritten& form);
    bool (*editorOpen)();
};

// In list order, which is also the order the timer looks at the opened editors.
const TFormFortgeschritten::Entry TFormFortgeschritten::kEntries[] = {
    {TextId(11300), &TFormFortgeschritten::S1, &TFormFortgeschritten::GrpBez,
     [](TFormFortgeschritten&) { EO::open(EO::FStamm); }, [] { return einerOffen({&EO::FStamm}); }},
    {TextId(11301), &TFormFortgeschritten::S2, &TFormFortgeschritten::Zwi,
     [](TFormFortgeschritten& f) { f.oeffneZwischenzeiten(); },
     [] { return einerOffen({&EO::FZwischen, &EO::FGrnVer, &EO::FBerechnen}); }},
    {TextId(11302), &TFormFortgeschritten::S3, &TFormFortgeschritten::Grv,
     [](TFormFortgeschritten&) { EO::open(EO::FGrnVer); }, [] { return einerOffen({&EO::FGrnVer}); }},
    {TextId(11303), &TFormFortgeschritten::S4, &TFormFortgeschritten::Ein,
     [](TFormFortgeschritten&) { mitHauptfenster(&IMainWindowServices::Einschaltprog); },
     [] { return einerOffen({&EO::FEinSchritt, &EO::FEinProg}); }},
    {TextId(11304), &TFormFortgeschritten::S5, &TFormFortgeschritten::AusGez,
     [](TFormFortgeschritten&) { mitHauptfenster(&IMainWindowServices::Ausschaltprog1); },
     [] { return einerOffen({&EO::FAus1Schritt, &EO::FAus1Prog}); }},
    {TextId(11305), &TFormFortgeschritten::S6, &TFormFortgeschritten::Ueber,
     [](TFormFortgeschritten&) { EO::open(KSL4824() ? EO::FUeberwachung : EO::FUeberwachungKSL12); },
     [] { return einerOffen({&EO::FUeberwachung, &EO::FUeberwachungKSL12}); }},
};

TFormFortgeschritten::TFormFortgeschritten(QWidget* parent) : QDialog(parent, DialogLook::fixedDialogFlags())
{
    setObjectName(QStringLiteral("FormFortgeschritten"));
    setWindowTitle(QStringLiteral("Fehlende Daten"));
    setWindowModality(Qt::WindowModal);
    // The editors it opens stay usable beside it.
    pauseOwnershipWhileShown(this);
    const TMaskenListe l = baueMaskenListe(*this, QStringLiteral("Noch nicht bearbeitete Masken"), "ButtonBearbeiten",
                                           QStringLiteral("Bearbeiten"));
    GroupBox = l.GroupBox;
    ListBox = l.ListBox;
    ButtonBearbeiten = l.ButtonOeffnen;
    ButtonIgnorieren = l.ButtonIgnorieren;
    TimerBearbeiten = l.Timer;
    ButtonCancel = new QPushButton(QStringLiteral("Abbrechen"), GroupBox);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(DialogLook::scaled(this, 290), DialogLook::scaled(this, 121), DialogLook::scaled(this, 96),
                              DialogLook::scaled(this, 25));

    // Return on the list opens the entry's editor and never gives up the save or send;
    // "Abbrechen" does only when the user went to it.
    FocusFrame::markDefaultApart(ButtonCancel);

    connect(ButtonBearbeiten, &QPushButton::clicked, this, [this] { ButtonBearbeitenClick(); });
    connect(ButtonIgnorieren, &QPushButton::clicked, this, [this] { ButtonIgnorierenClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { ButtonBearbeitenClick(); });
    connect(TimerBearbeiten, &QTimer::timeout, this, [this] { TimerBearbeitenTimer(); });
}

void TFormFortgeschritten::FormShow()
{
    TimerBearbeiten->stop();
    ListBox->clear();
    GrvWeg = false;
    for (const Entry& e : kEntries)
        this->*e.text = LoadStr(e.textId);
    for (int i = 0; i < FortDaten::kTeile; ++i) {
        this->*kEntries[i].opened = false;
        if (!FortDaten::teilDa(i))
            ListBox->addItem(this->*kEntries[i].text);
    }
    if (ListBox->count() > 0)
        ListBox->setCurrentRow(0);
    ButtonBearbeiten->setEnabled(true);
    ButtonIgnorieren->setEnabled(true);
    ButtonBearbeiten->setFocus();
    LetzteWahl = 0;
}

const TFormFortgeschritten::Entry* TFormFortgeschritten::entryOfRow(int row) const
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

// The entry whose editor the list waits for. Its own flag, not LetzteWahl, says so: index 0
// is also the first entry.
const TFormFortgeschritten::Entry* TFormFortgeschritten::wartend() const
{
    for (const Entry& e : kEntries) {
        if (this->*e.opened)
            return &e;
    }
    return nullptr;
}

void TFormFortgeschritten::oeffneZwischenzeiten()
{
    if (!AD.ZwiBer) {
        EO::open(EO::FZwischen);
        return;
    }
    // Computed intergreens need the interlocks of program 1 first.
    if (TestGRVDa(0, AD.phasenzahl)) {
        EO::open(EO::FBerechnen);
        return;
    }
    EO::open(EO::FGrnVer);
    GrvWeg = true;
}

void TFormFortgeschritten::ButtonBearbeitenClick()
{
    // One editor at a time: its entry goes when it is closed again.
    if (wartend())
        return;
    LetzteWahl = ListBox->currentRow();
    const Entry* e = entryOfRow(LetzteWahl);
    if (!e)
        return;
    e->open(*this);
    // An editor that did not open (not in the program, or it refused) is not waited for:
    // its entry stays until it is worked on or dropped.
    if (!e->editorOpen()) {
        GrvWeg = false;
        LetzteWahl = 0;
        return;
    }
    this->*e->opened = true;
    TimerBearbeiten->start();
}

void TFormFortgeschritten::ButtonIgnorierenClick()
{
    LetzteWahl = ListBox->currentRow();
    const Entry* e = entryOfRow(LetzteWahl);
    if (!e)
        return;
    // A dropped entry whose editor is still open is no longer waited for.
    this->*e->opened = false;
    EintragEntfernen();
}

void TFormFortgeschritten::EintragEntfernen()
{
    const Entry* e = entryOfRow(LetzteWahl);
    delete ListBox->takeItem(LetzteWahl);
    // The interlocks were worked on through the intergreen entry: they go with it.
    if (GrvWeg && e && e->text == &TFormFortgeschritten::S2) {
        GrvWeg = false;
        const QList<QListWidgetItem*> grv = ListBox->findItems(S3, Qt::MatchExactly);
        if (!grv.isEmpty()) {
            if (wartend() == &kEntries[2])
                Grv = false;
            delete ListBox->takeItem(ListBox->row(grv.first()));
        }
    }
    const int n = ListBox->count();
    ButtonBearbeiten->setEnabled(n > 0);
    ButtonIgnorieren->setEnabled(n > 0);
    if (n > 0)
        ListBox->setCurrentRow(std::clamp(LetzteWahl - 1, 0, n - 1));
    LetzteWahl = 0;
    if (!wartend())
        TimerBearbeiten->stop();
    if (n == 0)
        weiter();
}

void TFormFortgeschritten::weiter()
{
    done(2);
    switch (CallMode) {
    case 1:
        mitHauptfenster(&IMainWindowServices::DatenSpeichern);
        break;
    case 2:
        mitHauptfenster(&IMainWindowServices::DatenSpeichernUnter);
        break;
    case 3:
        mitHauptfenster(&IMainWindowServices::StartSenden);
        break;
    }
}

void TFormFortgeschritten::TimerBearbeitenTimer()
{
    for (const Entry& e : kEntries) {
        if (!(this->*e.opened) || e.editorOpen())
            continue;
        this->*e.opened = false;
        // The entry by its text: entries above it may have been dropped meanwhile.
        const QList<QListWidgetItem*> items = ListBox->findItems(this->*e.text, Qt::MatchExactly);
        if (!items.isEmpty()) {
            LetzteWahl = ListBox->row(items.first());
            EintragEntfernen();
        } else if (!wartend()) {
            TimerBearbeiten->stop();
        }
        return;
    }
}

void TFormFortgeschritten::ButtonCancelClick()
{
    TimerBearbeiten->stop();
    for (const Entry& e : kEntries)
        this->*e.opened = false;
    done(2);
}

void TFormFortgeschritten::reject() { ButtonCancelClick(); }

void TFormFortgeschritten::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    centreOverMainWindow(this);
}

void TFormFortgeschritten::keyPressEvent(QKeyEvent* event)
{
    if (!HelpGrund(event))
        QDialog::keyPressEvent(event);
}
