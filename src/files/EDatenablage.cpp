#include "files/EDatenablage.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "common/MessageHook.h"
#include "common/InputChecks.h"
#include "dialogs/SelStand.h"
#include "platform/SettingsLocation.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TFormDatenablage* FormDatenablage = nullptr;

namespace {

using namespace MsgBoxAnswer;

struct RowDesign {
    const char* label;
    const char* labelName;
    const char* memoName;
    const char* buttonName;
    // The fallback below the user-data root. The public-transport folder falls back to the
    // remote-maintenance folder here, not to the one the settings default to.
    const char* folder;
};

const RowDesign kDesign[TFormDatenablage::ZeilenZahl] = {
    {"Standarddatenpfad", "Label1", "MemoStandard", "ButtonChangeStandard", "Korvalindedaten"},
    {"Datenpfad Eprom Files", "Label4", "MemoEpromFiles", "ButtonChangeEpromFiles", "Epromfiles"},
    {"Datenpfad Export Morvanedaten", "Label2", "MemoQuin", "ButtonChangeQuin", "Quintreldaten"},
    {"Datenpfad Daten ÖPNV-Modul", "Label5", "MemoOEPNV", "ButtonChangeOEPNV", "Daten Fernwartung"},
    {"Datenpfad Simulation mit CPU / Mitschreiben aus CPU", "Label6", "MemoSimulation", "ButtonChangeSimulation",
     "Daten Simulation"},
};

// The order in which OK creates missing folders.
const TFormDatenablage::Zeile kCreateOrder[] = {TFormDatenablage::Standard, TFormDatenablage::Quin,
                                                TFormDatenablage::EpromFiles, TFormDatenablage::OEPNV,
                                                TFormDatenablage::Simulation};

} // namespace

using namespace EinstellControls;

TFormDatenablage::TFormDatenablage(QWidget* parent)
    : TEinstellFenster(EditorOpeners::FDatenablage, parent)
{
    setObjectName(QStringLiteral("FormDatenablage"));
    setWindowTitle(QStringLiteral("Datenablage"));
    setClientSize(523, 360);

    QString* const variables[ZeilenZahl] = {&DirDatenStandard, &DirEPROMFiles, &DirDatenQuin, &DirDatenOEPNV,
                                            &DirDatenSimu};
    for (int r = 0; r < ZeilenZahl; ++r) {
        Row& row = m_rows[r];
        const RowDesign& d = kDesign[r];
        const int y = 8 + 62 * r;
        row.variable = variables[r];
        row.label = new QLabel(QString::fromUtf8(d.label), this);
        row.label->setObjectName(QLatin1String(d.labelName));
        row.label->setGeometry(8, y, 420, 14);
        row.memo = new QPlainTextEdit(this);
        row.memo->setObjectName(QLatin1String(d.memoName));
        row.memo->setGeometry(8, y + 16, 420, 36);
        row.memo->setReadOnly(true);
        row.memo->setFocusPolicy(Qt::NoFocus);
        row.memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        row.memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        row.memo->viewport()->installEventFilter(this);
        row.change = button(this, d.buttonName, QStringLiteral("Ändern"), QRect(440, y + 21, 75, 25));
        const auto zeile = Zeile(r);
        connect(row.change, &QPushButton::clicked, this, [this, zeile] { ButtonChangeClick(zeile); });
    }
    ButtonLoeschen = button(this, "ButtonLoeschen", QStringLiteral("Löschen"), QRect(278, 326, 75, 25));
    ButtonAbbruch = button(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(359, 326, 75, 25));
    ButtonOk = button(this, "ButtonOk", QStringLiteral("Ok"), QRect(440, 326, 75, 25));
    connect(ButtonLoeschen, &QPushButton::clicked, this, [this] { ButtonLoeschenClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys();
    // The folders shown and in use are the window's data; the buttons that change them ask
    // nothing by being pressed.
    eingaben().vergleichen(
        [this] {
            QByteArray ordner;
            for (const Row& row : m_rows)
                ordner += (row.memo->toPlainText() + u'\n' + *row.variable + u'\n').toUtf8();
            return ordner;
        },
        {ButtonLoeschen});
    for (const Row& row : m_rows)
        eingaben().selbstVerglichen(row.change);
}

QString TFormDatenablage::Vorgabe(Zeile zeile)
{
    return Default_Daten + u'/' + QString::fromUtf8(kDesign[zeile].folder);
}

QString TFormDatenablage::memoText(Zeile zeile) const { return m_rows[zeile].memo->toPlainText(); }

void TFormDatenablage::FormShow()
{
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    OkAb = false;
    for (int r = 0; r < ZeilenZahl; ++r) {
        // A folder that is gone is replaced by its default, which is not created here.
        if (!QFileInfo(*m_rows[r].variable).isDir())
            *m_rows[r].variable = Vorgabe(Zeile(r));
    }
    showEntry();
    for (Row& row : m_rows) {
        row.merk = *row.variable;
        row.memo->setPlainText(*row.variable);
    }
    m_rows[Standard].change->setFocus();
}

bool TFormDatenablage::eventFilter(QObject* watched, QEvent* event)
{
    // The memos only display; a click into one goes on to its change button.
    if (event->type() == QEvent::MouseButtonPress) {
        for (Row& row : m_rows) {
            if (watched == row.memo->viewport()) {
                row.change->setFocus();
                return true;
            }
        }
    }
    return TEinstellFenster::eventFilter(watched, event);
}

void TFormDatenablage::ButtonChangeClick(Zeile zeile)
{
    Row& row = m_rows[zeile];
    if (!FormGetStandDir)
        FormGetStandDir = new TFormGetStandDir(this);
    FormGetStandDir->SetCaption(row.label->text());
    FormGetStandDir->SetPfad(memoText(zeile));
    FormGetStandDir->ShowModal();
    // In use at once, before OK.
    *row.variable = FormGetStandDir->GetPfad();
    row.memo->setPlainText(*row.variable);
    delete FormGetStandDir;
    FormGetStandDir = nullptr;
}

void TFormDatenablage::ButtonLoeschenClick()
{
    if (FrageClear() != Ja)
        return;
    // Only the display; OK takes it over.
    for (int r = 0; r < ZeilenZahl; ++r)
        m_rows[r].memo->setPlainText(Vorgabe(Zeile(r)));
}

void TFormDatenablage::ButtonOkClick()
{
    SettingsLocation::userSavedSettings();
    for (int r = 0; r < ZeilenZahl; ++r)
        *m_rows[r].variable = memoText(Zeile(r));
    // A folder that cannot be created stays as it is; later file operations report it.
    for (Zeile zeile : kCreateOrder) {
        const QString& folder = *m_rows[zeile].variable;
        if (!QFileInfo(folder).isDir())
            QDir().mkpath(folder);
    }
    SpeicherPfad = true;
    OkAb = true;
    closeForm();
}

void TFormDatenablage::ButtonAbbruchClick()
{
    for (Row& row : m_rows)
        *row.variable = row.merk;
    OkAb = true;
    closeForm();
}

void TFormDatenablage::FormCloseQuery(bool& CanClose)
{
    if (OkAb) {
        OkAb = false;
        return;
    }
    // The folders as the window showed them leave nothing to take over or put back.
    if (!WerteGeaendert())
        return;
    switch (FrageUebernehmen()) {
    case Uebernahme::Ja:
        ButtonOkClick();
        break;
    case Uebernahme::Nein:
        ButtonAbbruchClick();
        break;
    case Uebernahme::Bleiben:
        CanClose = false;
        return;
    }
    // The OK or Abbrechen run above closes through this same request.
    OkAb = false;
}
