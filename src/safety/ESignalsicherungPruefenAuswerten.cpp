#include "ESignalsicherungPruefenAuswerten.h"
#include "AuswertungModel.h"

#include "SignalsicherungPruefenDrucken.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/ModalRunner.h"
#include "platform/WholeFile.h"
#include "printing/PrintService.h"
#include "text/MyEncoding.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSaveFile>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

TFormESignalsicherungPruefenAuswerten* FormESignalsicherungPruefenAuswerten = nullptr;

namespace {

constexpr int kFensterBreite = 994;

QString fehlerText(int id, const QString& datei)
{
    return StringTools::substString(LoadStr(id), QStringLiteral("{1}"), datei);
}

void meldeFehler(int id, const QString& datei) { MessageHook::show(fehlerText(id, datei), LoadStr(1004), MbOk); }

} // namespace

TFormESignalsicherungPruefenAuswerten::TFormESignalsicherungPruefenAuswerten()
    : TEditorForm(EditorOpeners::FSignalsicherungPruefenAuswerten, Announce::Open)
{
    setObjectName(QStringLiteral("FormESignalsicherungPruefenAuswerten"));
    setWindowTitle(QStringLiteral("Auswertung Signalsicherung prüfen"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(kFensterBreite, 520);
    setMinimumSize(kFensterBreite, 400);
    setMaximumWidth(kFensterBreite);

    const auto knopf = [this](const char* name, const QString& hinweis, const QString& text, int x) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hinweis);
        b->setText(text);
        b->setAutoRaise(true);
        b->setGeometry(x, 6, 90, 25);
        return b;
    };
    BtnLaden = knopf("BtnLaden", QStringLiteral("Protokoll laden"), QStringLiteral("Laden"), 8);
    BtnSpeichern = knopf("BtnSpeichern", QStringLiteral("Protokoll speichern unter"), QStringLiteral("Speichern"), 102);
    BtnDrucken = knopf("BtnDrucken", QStringLiteral("Protokoll drucken"), QStringLiteral("Drucken"), 196);
    BtnDrucken->setEnabled(false);
    EditInfo = new QLineEdit(this);
    EditInfo->setObjectName(QStringLiteral("EditInfo"));
    EditInfo->setReadOnly(true);
    EditInfo->setGeometry(296, 8, kFensterBreite - 304, 21);

    model = new AuswertungModel(auswertungDataVector, this);
    DGData = new QTableView(this);
    DGData->setObjectName(QStringLiteral("DGData"));
    DGData->setModel(model);
    DGData->setItemDelegate(new AuswertungZelle(DGData));
    DGData->horizontalHeader()->hide();
    DGData->verticalHeader()->hide();
    // Rows of one text line; a longer verdict wraps and its row grows, so it is read whole.
    DGData->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DGData->verticalHeader()->setDefaultSectionSize(AuswertungZelle::Zeilenhoehe);
    DGData->verticalHeader()->setMinimumSectionSize(AuswertungZelle::Zeilenhoehe);
    DGData->setShowGrid(false);
    DGData->setWordWrap(true);
    DGData->setSelectionBehavior(QAbstractItemView::SelectRows);
    DGData->setSelectionMode(QAbstractItemView::ContiguousSelection);
    DGData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DGData->setContextMenuPolicy(Qt::CustomContextMenu);
    DGData->setGeometry(8, 38, kFensterBreite - 16, 520 - 38 - 40);
    const int client = DGData->width() - 2 * DGData->frameWidth();
    DGData->setColumnWidth(0, client * 2 / 3);
    DGData->setColumnWidth(1, client / 3);

    BtnClose = editorButton(this, "BtnClose", QStringLiteral("Beenden"), QRect(kFensterBreite - 83, 520 - 33, 75, 25));

    PopupMenuData = new QMenu(this);
    PopupMenuData->setObjectName(QStringLiteral("PopupMenuData"));
    MDrucken = PopupMenuData->addAction(QStringLiteral("Markierten Bereich drucken"));
    MDrucken->setObjectName(QStringLiteral("MDrucken"));
    MSpeichern = PopupMenuData->addAction(QStringLiteral("Markierten Bereich speichern"));
    MSpeichern->setObjectName(QStringLiteral("MSpeichern"));
    Aktionabbrechen1 = PopupMenuData->addAction(QStringLiteral("Aktion abbrechen"));
    Aktionabbrechen1->setObjectName(QStringLiteral("Aktionabbrechen1"));

    connect(BtnLaden, &QToolButton::clicked, this, &TFormESignalsicherungPruefenAuswerten::BtnLadenClick);
    connect(BtnSpeichern, &QToolButton::clicked, this, &TFormESignalsicherungPruefenAuswerten::BtnSpeichernClick);
    connect(BtnDrucken, &QToolButton::clicked, this, &TFormESignalsicherungPruefenAuswerten::BtnDruckenClick);
    connect(BtnClose, &QPushButton::clicked, this, &TFormESignalsicherungPruefenAuswerten::BtnCloseClick);
    connect(MDrucken, &QAction::triggered, this, &TFormESignalsicherungPruefenAuswerten::MDruckenClick);
    connect(MSpeichern, &QAction::triggered, this, &TFormESignalsicherungPruefenAuswerten::MSpeichernClick);
    connect(Aktionabbrechen1, &QAction::triggered, this, &TFormESignalsicherungPruefenAuswerten::Aktionabbrechen1Click);
    connect(DGData, &QTableView::customContextMenuRequested, this, [this](const QPoint& pos) {
        PopupMenuDataPopup();
        PopupMenuData->popup(DGData->viewport()->mapToGlobal(pos));
    });
    orgCaption = windowTitle();
    UpdateDGData();
    routeKeys();
}

TFormESignalsicherungPruefenAuswerten::~TFormESignalsicherungPruefenAuswerten() = default;

void TFormESignalsicherungPruefenAuswerten::FormShow()
{
    LoescheDGData();
    DGData->setFocus();
}

void TFormESignalsicherungPruefenAuswerten::FormCloseQuery(bool& CanClose)
{
    // Nothing here is edited: closing never asks.
    CanClose = true;
}

void TFormESignalsicherungPruefenAuswerten::LoescheDGData()
{
    filename.clear();
    geladeneBytes.clear();
    auswertungDataVector.Clear();
    UpdateDGData();
}

void TFormESignalsicherungPruefenAuswerten::UpdateDGData()
{
    const AuswertungDataVector& v = auswertungDataVector;
    QString info = v.Programmname;
    if (!v.Standort1.isEmpty())
        info += QStringLiteral(", ") + v.Standort1;
    if (!v.Standort2.isEmpty())
        info += QStringLiteral(", ") + v.Standort2;
    EditInfo->setText(info);
    setWindowTitle(v.Protokollnummer.isEmpty() ? orgCaption : orgCaption + QStringLiteral(" - ") + v.Protokollnummer);
    model->neu();
    // The scroll range follows the new line count only after a layout, which the view
    // would otherwise put off until it next paints.
    DGData->doItemsLayout();
    if (!v.empty())
        DGData->scrollToBottom();
    ClearSelection();
    BtnSpeichern->setEnabled(!v.empty());
    BtnDrucken->setEnabled(!v.empty());
}

void TFormESignalsicherungPruefenAuswerten::ClearSelection()
{
    DGData->clearSelection();
    // Selected without becoming current: a current row would scroll the view back to the top.
    if (model->rowCount() > 0)
        DGData->selectionModel()->select(model->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    DGData->viewport()->update();
}

int TFormESignalsicherungPruefenAuswerten::selectionTop() const
{
    const QModelIndexList rows = DGData->selectionModel()->selectedRows();
    int top = rows.isEmpty() ? 0 : rows.first().row();
    for (const QModelIndex& i : rows)
        top = std::min(top, i.row());
    return top;
}

int TFormESignalsicherungPruefenAuswerten::selectionBottom() const
{
    const QModelIndexList rows = DGData->selectionModel()->selectedRows();
    int bottom = 0;
    for (const QModelIndex& i : rows)
        bottom = std::max(bottom, i.row());
    return bottom;
}

QString TFormESignalsicherungPruefenAuswerten::dateiWahl(QFileDialog* dialog)
{
    dialog->setDirectory(DirDatenSimu);
    if (ModalRunner::run(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

bool TFormESignalsicherungPruefenAuswerten::ueberschreibenErlaubt(const QString& ziel)
{
    return !QFileInfo::exists(ziel) || MessageHook::show(7303, 1005, MbYesNo | MbIconQuestion | MbDefButton2) == MsgBoxAnswer::Ja;
}

// Made when first needed: a file dialog reads its folder as soon as it is made and hands in
// what it found through the message loop, and the window is made at every start.
void TFormESignalsicherungPruefenAuswerten::dialogeAnlegen()
{
    if (OpenDialog)
        return;
    const QString filter = QStringLiteral("Korvalinde Sisitestdaten (*.kvs);;alle Dateien (*)");
    const auto dialog = [this, &filter](const char* name, const QString& titel, QFileDialog::AcceptMode mode) {
        auto* d = new QFileDialog(this);
        d->setObjectName(QLatin1String(name));
        d->setOption(QFileDialog::DontUseNativeDialog);
        d->setWindowTitle(titel);
        d->setNameFilter(filter);
        d->setDefaultSuffix(QStringLiteral("kvs"));
        d->setAcceptMode(mode);
        return d;
    };
    OpenDialog = dialog("OpenDialog", QStringLiteral("Sisitestdaten laden"), QFileDialog::AcceptOpen);
    SaveDialog = dialog("SaveDialog", QStringLiteral("Speichern unter"), QFileDialog::AcceptSave);
    // The window asks its own question before an existing file is replaced.
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite);
}

void TFormESignalsicherungPruefenAuswerten::BtnLadenClick()
{
    dialogeAnlegen();
    const QString datei = dateiWahl(OpenDialog);
    if (!datei.isEmpty())
        ladeDatei(datei);
    ClearSelection();
}

void TFormESignalsicherungPruefenAuswerten::ladeDatei(const QString& datei)
{
    if (!QFileInfo(datei).isFile()) {
        MessageHook::show(7300, 1005, MbOk);
        return;
    }
    auswertungDataVector.Clear();
    geladeneBytes.clear();
    // What is shown from here on came from this file, whole or not: a copy is of it.
    filename = datei;
    try {
        auswertungDataVector.LoadFromFile(datei, MyEncoding(), &geladeneBytes);
    } catch (const Exception&) {
        // What was read before the fault is shown, but never as a whole protocol: its last
        // line says so on screen and on paper. The error box stands over these lines, not
        // over the protocol shown before.
        auswertungDataVector.markeAnhaengen();
        UpdateDGData();
        meldeFehler(7301, datei);
    }
    // A protocol of an earlier build, without its closing row, says so too.
    auswertungDataVector.markeAnhaengen();
    UpdateDGData();
}

void TFormESignalsicherungPruefenAuswerten::BtnSpeichernClick()
{
    if (auswertungDataVector.empty())
        return;
    dialogeAnlegen();
    SaveDialog->selectFile(QStringLiteral("unbenannt"));
    const QString ziel = dateiWahl(SaveDialog);
    if (ziel.isEmpty()) {
        ClearSelection();
        return;
    }
    // The same file under another spelling (a link, "..", a second slash) is still the source.
    const QString quelle = QFileInfo(filename).canonicalFilePath();
    if (ziel == filename || (!quelle.isEmpty() && QFileInfo(ziel).canonicalFilePath() == quelle)) {
        MessageHook::show(7302, 1004, MbOk);
        ClearSelection();
        return;
    }
    // The copy is of the bytes the shown protocol was read from, which read back to what is
    // shown, its mark included; the file on disk may have changed since.
    if (geladeneBytes.isEmpty()) {
        MessageHook::show(15005, 1004, MbOk);
        ClearSelection();
        return;
    }
    if (ueberschreibenErlaubt(ziel)) {
        // A complete copy replaces the target, or the target stays as it was.
        QSaveFile target(ziel);
        if (!target.open(QIODevice::WriteOnly) || !WholeFile::commit(target, geladeneBytes))
            meldeFehler(7304, ziel);
    }
    ClearSelection();
}

void TFormESignalsicherungPruefenAuswerten::drucken(int von, int bis)
{
    SignalsicherungPruefenDrucken druck(this, von, bis);
    if (IPrintService* service = printService())
        service->Drucken(&druck);
    ClearSelection();
}

void TFormESignalsicherungPruefenAuswerten::BtnDruckenClick() { drucken(0, -1); }

void TFormESignalsicherungPruefenAuswerten::MDruckenClick() { drucken(selectionTop(), selectionBottom()); }

void TFormESignalsicherungPruefenAuswerten::MSpeichernClick()
{
    if (auswertungDataVector.empty())
        return;
    const int top = selectionTop();
    const int bottom = selectionBottom();
    dialogeAnlegen();
    SaveDialog->selectFile(QStringLiteral("unbenannt"));
    const QString ziel = dateiWahl(SaveDialog);
    if (!ziel.isEmpty() && ueberschreibenErlaubt(ziel)) {
        AuswertungDataVector bereich = auswertungDataVector;
        const auto n = qsizetype(bereich.size());
        bereich.erase(bereich.begin() + std::min<qsizetype>(bottom + 1, n), bereich.end());
        bereich.erase(bereich.begin(), bereich.begin() + std::min<qsizetype>(top, qsizetype(bereich.size())));
        // A range of a protocol not found whole stays marked as such.
        if (auswertungDataVector.MarkeAmEnde && bottom + 1 < n)
            bereich.push_back(auswertungDataVector.back());
        try {
            bereich.SaveToFile(ziel, MyEncoding());
        } catch (const Exception&) {
            meldeFehler(7304, ziel);
        }
    }
    ClearSelection();
}

void TFormESignalsicherungPruefenAuswerten::BtnCloseClick() { closeForm(); }

void TFormESignalsicherungPruefenAuswerten::resizeEvent(QResizeEvent* event)
{
    TEditorForm::resizeEvent(event);
    if (!DGData || !BtnClose)
        return; // sized before its controls exist
    DGData->resize(DGData->width(), height() - 38 - 40);
    BtnClose->move(BtnClose->x(), height() - 33);
}

void TFormESignalsicherungPruefenAuswerten::PopupMenuDataPopup()
{
    MDrucken->setEnabled(!auswertungDataVector.empty());
    MSpeichern->setEnabled(!auswertungDataVector.empty());
}

void TFormESignalsicherungPruefenAuswerten::Aktionabbrechen1Click() { ClearSelection(); }
