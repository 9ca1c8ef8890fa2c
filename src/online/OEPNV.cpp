#include "online/OEPNV.h"

#include "common/AppGlobals.h"
#include "common/Exception.h"
#include "common/FileNames.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FConsole.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/ModalRunner.h"
#include "link/RS232Port.h"
#include "model/DatabaseBase.h"
#include "online/OEPNVData.h"
#include "online/OEPNVDrucken.h"
#include "online/OEPNVFrequenzen.h"
#include "printing/PrintService.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/SelectOnEntry.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

TFormOEPNV* FormOEPNV = nullptr;

const QString TFormOEPNV::frequenzPlatzhalter = OEPNVFrequenzen::kPlatzhalter;

namespace EO = EditorOpeners;
using namespace MsgBoxAnswer;

namespace {

const QString& kNullPunkt = TFOEPNVData::kNullPunkt;
const QString& kNullZeit = TFOEPNVData::kNullZeit;
constexpr int kSpalten = 5;
constexpr int kDesignZeilen = 6;
// The receiver takes the reporting points of these channels only.
constexpr int EmpfaengerKanaele = 5;

bool punktSpalte(int col) { return col == 1 || col == 3; }

QToolButton* toolButton(QWidget* parent, const char* name, const QString& hint, const QString& caption,
                        QStyle::StandardPixmap icon, int index)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    if (caption.isEmpty())
        b->setIcon(parent->style()->standardIcon(icon));
    else
        b->setText(caption);
    b->setGeometry(8 + index * 40, 16, 36, 30);
    return b;
}

QGroupBox* gruppe(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    g->setGeometry(geometry);
    return g;
}

QComboBox* liste(QGroupBox* parent, const char* name, const QRect& geometry)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(geometry);
    c->setContextMenuPolicy(Qt::CustomContextMenu);
    return c;
}

QAction* eintrag(QMenu* menu, const char* name, const QString& text)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
}

QMenu* menue(QWidget* parent, const char* name)
{
    auto* m = new QMenu(parent);
    m->setObjectName(QLatin1String(name));
    return m;
}

QFileDialog* dateiDialog(QWidget* parent, const char* name, const QString& titel, QFileDialog::AcceptMode mode)
{
    auto* d = new QFileDialog(parent);
    d->setObjectName(QLatin1String(name));
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setWindowTitle(titel);
    d->setNameFilter(QStringLiteral("ÖPNV-Daten (*.kvo)"));
    d->setDefaultSuffix(QStringLiteral("kvo"));
    d->setAcceptMode(mode);
    return d;
}

} // namespace

TFormOEPNV::TFormOEPNV(QWidget* owner) : TEditorForm(EO::MOEPNV, Announce::None)
{
    Q_UNUSED(owner);
    setObjectName(QStringLiteral("FormOEPNV"));
    setWindowTitle(QStringLiteral("Konfiguration ÖPNV-Modul"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette p = palette();
    p.setColor(QPalette::Window, DialogLook::cream);
    setPalette(p);
    setAutoFillBackground(true);
    setClientSize(544, 576);
    buildControls();

    m_befehle = std::make_unique<TOEPNVBefehle>(static_cast<TOEPNVBefehle::IEmpfaenger&>(*this));
    FOEPNVData = new TFOEPNVData(this);
    frequenzFileName = Default_Daten + QStringLiteral("/oepnv.frq");
    oldCaption = windowTitle();
    oldSaveFileName = QStringLiteral("Unbenannt.kvo");
    routeKeys();
}

TFormOEPNV::~TFormOEPNV()
{
    delete FOEPNVData;
    if (FormOEPNV == this)
        FormOEPNV = nullptr;
}

void TFormOEPNV::buildControls()
{
    QGroupBox* tools = gruppe(this, "GroupBoxTools", QStringLiteral("Tools"), QRect(8, 4, 528, 54));
    SpeedButtonNeu = toolButton(tools, "SpeedButtonNeu", QStringLiteral("Neue Konfiguration"), {}, QStyle::SP_FileIcon, 0);
    SpeedButtonLaden = toolButton(tools, "SpeedButtonLaden", QStringLiteral("Konfiguration laden"), {},
                                  QStyle::SP_DialogOpenButton, 1);
    SpeedButtonSave = toolButton(tools, "SpeedButtonSave", QStringLiteral("Konfiguration speichern"), {},
                                 QStyle::SP_DialogSaveButton, 2);
    SpeedButtonSenden = toolButton(tools, "SpeedButtonSenden", QStringLiteral("Konfiguration senden"), {},
                                   QStyle::SP_ArrowUp, 3);
    SpeedButtonEmpfangen = toolButton(tools, "SpeedButtonEmpfangen", QStringLiteral("Konfiguration auslesen"), {},
                                      QStyle::SP_ArrowDown, 4);
    BtnMode = toolButton(tools, "BtnMode", QStringLiteral("Betriebsart abfragen"), QStringLiteral("Mode"), {}, 5);
    BtnDrucken = toolButton(tools, "BtnDrucken", QStringLiteral("Konfiguration drucken"), {}, QStyle::SP_FileDialogDetailedView, 6);
    BtnTelegrammfilter = toolButton(tools, "BtnTelegrammfilter", QStringLiteral("Telegrammfilter abfragen"),
                                    QStringLiteral("Rx"), {}, 7);
    BtnFrequenzAbfragen = toolButton(tools, "BtnFrequenzAbfragen", QStringLiteral("Frequenz abfragen"),
                                     QStringLiteral("FRQ"), {}, 8);
    BtnMeldepunkteAbfragen = toolButton(tools, "BtnMeldepunkteAbfragen", QStringLiteral("Meldepunkte abfragen"),
                                        QStringLiteral("MP"), {}, 9);
    BtnMeldepunkteLoeschen = toolButton(tools, "BtnMeldepunkteLoeschen", QStringLiteral("Meldepunkte löschen"),
                                        QStringLiteral("MP"), {}, 10);
    BtnMeldepunkteLoeschen->setStyleSheet(QStringLiteral("color: darkred"));

    QGroupBox* standort = gruppe(this, "GBStandort", QStringLiteral("Standort"), QRect(8, 62, 528, 50));
    EditStandort = new QLineEdit(standort);
    EditStandort->setObjectName(QStringLiteral("EditStandort"));
    EditStandort->setMaxLength(TFOEPNVData::kStandortLaenge);
    selectOnEntry(EditStandort);
    // A pasted line end or other control character would make a file this dialog refuses.
    const QRegularExpression druckbar(QStringLiteral("[^\\x{0}-\\x{1f}\\x{7f}-\\x{9f}]*"));
    EditStandort->setValidator(new QRegularExpressionValidator(druckbar, EditStandort));
    EditStandort->setGeometry(10, 20, 508, 22);

    QGroupBox* betriebsart = gruppe(this, "GBBetriebsart", QStringLiteral("Betriebsart"), QRect(8, 116, 170, 54));
    CBBetriebsart = liste(betriebsart, "CBBetriebsart", QRect(10, 22, 150, 22));
    QGroupBox* frequenz = gruppe(this, "GBEmpfangsfrequenz", QStringLiteral("Empfangsfrequenz"), QRect(186, 116, 170, 54));
    CBEmpfangsfrequenz = liste(frequenz, "CBEmpfangsfrequenz", QRect(10, 22, 112, 22));
    auto* mhz = new QLabel(QStringLiteral("MHz"), frequenz);
    mhz->setObjectName(QStringLiteral("LabelMHz"));
    mhz->setGeometry(128, 24, 34, 18);
    QGroupBox* filter = gruppe(this, "GBTelegrammfilter", QStringLiteral("Telegrammfilter"), QRect(364, 116, 172, 54));
    CBTelegrammfilter = liste(filter, "CBTelegrammfilter", QRect(10, 22, 152, 22));

    QGroupBox* meldepunkte = gruppe(this, "GBMeldepunkte", QStringLiteral("Meldepunkte"), QRect(8, 174, 528, 196));
    GridMeldepunkte = new QTableWidget(kDesignZeilen, kSpalten, meldepunkte);
    GridMeldepunkte->setObjectName(QStringLiteral("GridMeldepunkte"));
    GridMeldepunkte->setGeometry(10, 20, 508, 166);
    GridMeldepunkte->horizontalHeader()->hide();
    GridMeldepunkte->verticalHeader()->hide();
    GridMeldepunkte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridMeldepunkte->setSelectionMode(QAbstractItemView::SingleSelection);
    GridMeldepunkte->setTabKeyNavigation(false);
    GridMeldepunkte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridMeldepunkte->setContextMenuPolicy(Qt::CustomContextMenu);
    GridMeldepunkte->viewport()->installEventFilter(this);
    EditValue = new QLineEdit(meldepunkte);
    EditValue->setObjectName(QStringLiteral("EditValue"));
    selectOnEntry(EditValue);
    EditValue->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditValue));
    EditValue->hide();

    QGroupBox* rueck = gruppe(this, "GBRueckmeldungen", QStringLiteral("Rückmeldungen ÖPNV-Empfänger"), QRect(8, 374, 528, 156));
    MemoRueckmeldungen = new QPlainTextEdit(rueck);
    MemoRueckmeldungen->setObjectName(QStringLiteral("MemoRueckmeldungen"));
    MemoRueckmeldungen->setReadOnly(true);
    MemoRueckmeldungen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoRueckmeldungen->setGeometry(10, 20, 468, 126);
    BtnRueckmeldungen = new QPushButton(rueck);
    BtnRueckmeldungen->setObjectName(QStringLiteral("BtnRueckmeldungen"));
    BtnRueckmeldungen->setToolTip(QStringLiteral("Liste löschen"));
    BtnRueckmeldungen->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    BtnRueckmeldungen->setGeometry(486, 20, 32, 30);

    LabelDaten = new QLabel(this);
    LabelDaten->setObjectName(QStringLiteral("LabelDaten"));
    LabelDaten->setTextFormat(Qt::PlainText);
    QFont bold = LabelDaten->font();
    bold.setBold(true);
    LabelDaten->setFont(bold);
    LabelDaten->setGeometry(10, 542, 110, 20);
    LabelDaten->hide();
    ProgressBarDaten = new QProgressBar(this);
    ProgressBarDaten->setObjectName(QStringLiteral("ProgressBarDaten"));
    ProgressBarDaten->setGeometry(124, 542, 300, 20);
    ProgressBarDaten->setTextVisible(false);
    ProgressBarDaten->hide();
    BtnClose = editorButton(this, "BtnClose", QStringLiteral("Schließen"), QRect(456, 538, 80, 28));

    TimerTransfer = new QTimer(this);
    TimerTransfer->setObjectName(QStringLiteral("TimerTransfer"));
    TimerTransfer->setInterval(100);

    PMBetriebsart = menue(this, "PMBetriebsart");
    MBetriebsartSenden = eintrag(PMBetriebsart, "CBBetriebsartSenden", QStringLiteral("Betriebsart senden"));
    eintrag(PMBetriebsart, "BetriebsartAbbrechen", QStringLiteral("Abbrechen"));
    PMFrequenz = menue(this, "PMFrequenz");
    MFrequenzSenden = eintrag(PMFrequenz, "CBEmpfangsfrequenzSenden", QStringLiteral("Empfangsfrequenz senden"));
    MFrequenzHinzufuegen = eintrag(PMFrequenz, "Empfangsfrequenzhinzufgen", QStringLiteral("Empfangsfrequenz hinzufügen"));
    MFrequenzLoeschen = eintrag(PMFrequenz, "Empfangsfrequenzloeschen", QStringLiteral("Markierte Empfangsfrequenz löschen"));
    eintrag(PMFrequenz, "FrequenzAbbrechen", QStringLiteral("Abbrechen"));
    PMTelegrammfilter = menue(this, "PMTelegrammfilter");
    MTelegrammfilterSenden = eintrag(PMTelegrammfilter, "CBTelegrammfilterSenden", QStringLiteral("Telegrammfilter senden"));
    eintrag(PMTelegrammfilter, "TelegrammfilterAbbrechen", QStringLiteral("Abbrechen"));
    PMMeldepunkte = menue(this, "PMMeldepunkte");
    MMeldepunktLoeschen = eintrag(PMMeldepunkte, "PMMeldepunktLoeschen", QStringLiteral("Meldepunkt löschen"));
    MMeldepunktSenden = eintrag(PMMeldepunkte, "PMMeldepunktSenden", QStringLiteral("Meldepunkt senden"));
    eintrag(PMMeldepunkte, "MeldepunkteAbbrechen", QStringLiteral("Abbrechen"));

    OpenDialog = dateiDialog(this, "OpenDialog", QStringLiteral("Konfiguration ÖPNV-Empfänger laden"), QFileDialog::AcceptOpen);
    SaveDialog = dateiDialog(this, "SaveDialog", QStringLiteral("Konfiguration ÖPNV-Empfänger speichern"),
                             QFileDialog::AcceptSave);
    // The dialog asks its own question before an existing file is replaced.
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite);
    SaveDialog->selectFile(QStringLiteral("Unbenannt.kvo"));

    connect(SpeedButtonNeu, &QToolButton::clicked, this, [this] { SpeedButtonNeuClick(); });
    connect(SpeedButtonLaden, &QToolButton::clicked, this, [this] { SpeedButtonLadenClick(); });
    connect(SpeedButtonSave, &QToolButton::clicked, this, [this] { SpeedButtonSaveClick(); });
    connect(SpeedButtonSenden, &QToolButton::clicked, this, [this] { SpeedButtonSendenClick(); });
    connect(SpeedButtonEmpfangen, &QToolButton::clicked, this, [this] { SpeedButtonEmpfangenClick(); });
    connect(BtnMode, &QToolButton::clicked, this, [this] { BtnModeClick(); });
    connect(BtnDrucken, &QToolButton::clicked, this, [this] { BtnDruckenClick(); });
    connect(BtnTelegrammfilter, &QToolButton::clicked, this, [this] { BtnTelegrammfilterClick(); });
    connect(BtnFrequenzAbfragen, &QToolButton::clicked, this, [this] { BtnFrequenzAbfragenClick(); });
    connect(BtnMeldepunkteAbfragen, &QToolButton::clicked, this, [this] { BtnMeldepunkteAbfragenClick(); });
    connect(BtnMeldepunkteLoeschen, &QToolButton::clicked, this, [this] { BtnMeldepunkteLoeschenClick(); });
    connect(BtnRueckmeldungen, &QPushButton::clicked, this, [this] { BtnRueckmeldungenClick(); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    connect(TimerTransfer, &QTimer::timeout, this, [this] { TimerTransferTimer(); });
    connect(MBetriebsartSenden, &QAction::triggered, this, [this] { CBBetriebsartSenden(); });
    connect(MTelegrammfilterSenden, &QAction::triggered, this, [this] { CBTelegrammfilterSenden(); });
    connect(MFrequenzSenden, &QAction::triggered, this, [this] { CBEmpfangsfrequenzSenden(); });
    connect(MFrequenzHinzufuegen, &QAction::triggered, this, [this] { EmpfangsfrequenzhinzufgenClick(); });
    connect(MFrequenzLoeschen, &QAction::triggered, this, [this] { EmpfangsfrequenzloeschenClick(); });
    connect(MMeldepunktLoeschen, &QAction::triggered, this, [this] { PMMeldepunktLoeschenClick(); });
    connect(MMeldepunktSenden, &QAction::triggered, this, [this] { PMMeldepunktSendenClick(); });
    const auto popup = [this](QWidget* control, QMenu* menu, std::function<void()> vorher) {
        connect(control, &QWidget::customContextMenuRequested, this, [control, menu, vorher](const QPoint& pos) {
            if (vorher)
                vorher();
            menu->popup(control->mapToGlobal(pos));
        });
    };
    popup(CBBetriebsart, PMBetriebsart, {});
    popup(CBEmpfangsfrequenz, PMFrequenz, [this] { PMFrequenzPopup(); });
    popup(CBTelegrammfilter, PMTelegrammfilter, {});
    connect(GridMeldepunkte, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        PMMeldepunktePopup();
        PMMeldepunkte->popup(GridMeldepunkte->viewport()->mapToGlobal(pos));
    });
    onExit(GridMeldepunkte, [this](QWidget*) { GridMeldepunkteExit(); });
    onExit(EditValue, [this](QWidget*) {
        if (EditValue->isVisible())
            EditValueCommit();
    });
}

// ---- Keys and mapping ----

QString TFormOEPNV::GetText(const QString& key) const
{
    const auto it = KeyMapping.find(key);
    return it == KeyMapping.end() ? QString() : it->second;
}

QString TFormOEPNV::GetKey(const QString& text) const
{
    for (const auto& [key, value] : KeyMapping)
        if (value == text)
            return key;
    return {};
}

void TFormOEPNV::AddItemMitKey(QComboBox* list, const QString& key, int textId)
{
    const QString text = LoadStr(textId);
    list->addItem(text);
    KeyMapping.emplace(key, text);
}

// ---- Showing, hiding, closing ----

void TFormOEPNV::FormShow()
{
    setWindowEntryShown(EO::MOEPNV, true);
    m_befehle->EndProgress();
    LadeFrequenzen();
    InitGrid();
    InitValues();
    if (IMainWindowServices* main = mainWindowServices())
        main->InitComPortSteu();
    m_befehle->EndProgress();
    GridMeldepunkteExit();
    SetCaption({});
}

void TFormOEPNV::FormHide()
{
    // No receiver command may go out once the line is the controller's again.
    m_befehle->EndProgress();
    EditValue->hide();
    SpeicherFrequenzen();
    if (Ende)
        return;
    setWindowEntryShown(EO::MOEPNV, false);
    if (IMainWindowServices* main = mainWindowServices())
        main->InitComPortSteu();
}

bool TFormOEPNV::EingabenOffen() { return FOEPNVData && FOEPNVData->DatenImDialogGeaendert(); }

void TFormOEPNV::FormCloseQuery(bool& CanClose)
{
    CanClose = true;
    if (!EingabenOffen())
        return;
    switch (MessageHook::show(11033, 1005, MbYesNoCancel | MbIconInformation)) {
    case Ja:
        // A save that did not happen (the file dialog cancelled) keeps the window.
        SpeedButtonSaveClick();
        CanClose = !EingabenOffen();
        return;
    case Nein:
        return;
    default:
        CanClose = false;
        return;
    }
}

void TFormOEPNV::BtnCloseClick() { closeForm(); }

void TFormOEPNV::DatenSpeicherWennGeaendert()
{
    if (FOEPNVData->DatenImDialogGeaendert() && MessageHook::show(11033, 1005, MbYesNo | MbIconInformation) == Ja)
        SpeedButtonSaveClick();
}

void TFormOEPNV::SetCaption(const QString& path)
{
    setWindowTitle(oldCaption);
    if (path.isEmpty()) {
        SaveDialog->selectFile(oldSaveFileName);
        return;
    }
    setWindowTitle(oldCaption + QStringLiteral(" - ") + QFileInfo(path).completeBaseName());
    SaveDialog->selectFile(path);
}

// ---- Grid ----

QString TFormOEPNV::cell(int col, int row) const
{
    const QTableWidgetItem* item = GridMeldepunkte->item(row, col);
    return item ? item->text() : QString();
}

void TFormOEPNV::setCell(int col, int row, const QString& text)
{
    QTableWidgetItem* item = GridMeldepunkte->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (row == 0 || col == 0)
            item->setBackground(QColor(236, 233, 216));
        // The receiver takes channels 0 to 4 only: a row beyond them is kept and saved, but
        // shown for what it is.
        if (row > EmpfaengerKanaele) {
            item->setForeground(Qt::gray);
            item->setToolTip(StringTools::substResourceString(11039, QStringLiteral("{1}"), QString::number(row - 1)));
        }
        GridMeldepunkte->setItem(row, col, item);
    }
    item->setText(text);
}

void TFormOEPNV::InitGrid()
{
    GridMeldepunkte->setColumnCount(kSpalten);
    const QFontMetrics fm(GridMeldepunkte->font());
    int sum = 0;
    int breiten[kSpalten];
    for (int c = 0; c < kSpalten; ++c) {
        setCell(c, 0, LoadStr(11000 + c));
        breiten[c] = fm.horizontalAdvance(cell(c, 0)) + 16;
        sum += breiten[c];
    }
    const float f = TDisplayScaling(this).displaySkalierungsFaktor;
    const double d = (GridMeldepunkte->width() - 7 * f) / sum;
    for (int c = 0; c < kSpalten; ++c)
        GridMeldepunkte->setColumnWidth(c, int(breiten[c] * d));
    const int zeilen = std::max(GridMeldepunkte->rowCount(), 1);
    const int hoehe = std::max((GridMeldepunkte->height() - 2) / std::min(zeilen, kDesignZeilen), 16);
    GridMeldepunkte->verticalHeader()->setDefaultSectionSize(hoehe);
    GridMeldepunkte->verticalHeader()->setMinimumSectionSize(16);
}

void TFormOEPNV::InitValues()
{
    KeyMapping.clear();
    CBBetriebsart->clear();
    AddItemMitKey(CBBetriebsart, QStringLiteral("vtr"), 11014);
    AddItemMitKey(CBBetriebsart, QStringLiteral("ksl"), 11015);
    CBBetriebsart->setCurrentIndex(0);
    CBTelegrammfilter->clear();
    for (int i = 0; i <= 8; ++i)
        AddItemMitKey(CBTelegrammfilter, QStringLiteral("091") + QString::number(i), 11016 + i);
    AddItemMitKey(CBTelegrammfilter, QStringLiteral("0000"), 11025);
    CBTelegrammfilter->setCurrentIndex(0);
    FOEPNVData->ResetValues();
    MemoRueckmeldungen->clear();
}

void TFormOEPNV::InitMeldepunkt(int kanal)
{
    SetMeldepunktZeile1(kanal, kNullPunkt, kNullZeit);
    SetMeldepunktZeile2(kanal, kNullPunkt, kNullZeit);
}

void TFormOEPNV::GridMeldepunkteExit()
{
    if (EditValue->isVisible())
        return;
    GridMeldepunkte->setCurrentCell(-1, -1);
    GridMeldepunkte->clearSelection();
}

void TFormOEPNV::GridMeldepunkteMouseDown(Qt::MouseButton button, const QPoint& pos)
{
    if (button != Qt::RightButton)
        return;
    const QModelIndex index = GridMeldepunkte->indexAt(pos);
    if (!index.isValid())
        return;
    GridMeldepunkte->setCurrentCell(index.row(), index.column());
}

void TFormOEPNV::PMMeldepunktePopup()
{
    const bool kanal = GridMeldepunkte->selectedItems().size() == 1 && GridMeldepunkte->currentRow() > 0;
    MMeldepunktLoeschen->setEnabled(kanal);
    MMeldepunktSenden->setEnabled(kanal);
}

void TFormOEPNV::PMMeldepunktLoeschenClick()
{
    if (GridMeldepunkte->currentRow() > 0)
        InitMeldepunkt(GridMeldepunkte->currentRow() - 1);
}

// ---- Cell editor ----

bool TFormOEPNV::DefaultKeyDown(int key, const QString& text)
{
    const int col = GridMeldepunkte->currentColumn();
    const int row = GridMeldepunkte->currentRow();
    if (col <= 0 || row <= 0)
        return false;
    const QString trenner = QLocale().decimalPoint();
    const bool ziffer = (key >= Qt::Key_0 && key <= Qt::Key_9) || (!text.isEmpty() && text == trenner);
    if (ziffer) {
        EditValue->setText(cell(col, row));
        startDirectEdit(col, row);
        QCoreApplication::postEvent(EditValue, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        return true;
    }
    if (key == Qt::Key_Delete) {
        setCell(col, row, punktSpalte(col) ? kNullPunkt : kNullZeit);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        NaechstEingabeZelle();
        return true;
    }
    return false;
}

void TFormOEPNV::startDirectEdit(int col, int row)
{
    EditValueCol = col;
    EditValueRow = row;
    EditValue->setMaxLength(TFOEPNVData::zellenBreite(col - 1));
    const QRect r = GridMeldepunkte->visualRect(GridMeldepunkte->model()->index(row, col));
    const QPoint oben = GridMeldepunkte->viewport()->mapTo(GridMeldepunkte->parentWidget(), r.topLeft());
    EditValue->setGeometry(oben.x(), oben.y(), r.width() + 3, r.height() + 2);
    EditValue->show();
    EditValue->raise();
    EditValue->setFocus();
    EditValue->selectAll();
}

void TFormOEPNV::endDirectEdit()
{
    EditValue->hide();
    GridMeldepunkte->setFocus();
}

bool TFormOEPNV::EditValueCommit()
{
    // A box of the check takes the focus from the editor; that exit is no second commit.
    if (m_inCommit)
        return false;
    m_inCommit = true;
    const int col = EditValueCol;
    GridMeldepunkte->setCurrentCell(EditValueRow, col);
    bool ok = false;
    const int wert = EditValue->text().toInt(&ok);
    const bool imBereich = TFOEPNVData::wertImBereich(col - 1, wert);
    const auto ablehnen = [this](int textId, const QString& neu) {
        MessageHook::show(textId, 1004, MbIconError);
        EditValue->setText(neu);
        EditValue->selectAll();
        EditValue->setFocus();
        m_inCommit = false;
        return false;
    };
    if (!ok)
        return ablehnen(11034, QStringLiteral("0"));
    const QString null = punktSpalte(col) ? kNullPunkt : kNullZeit;
    if (!imBereich)
        return ablehnen(punktSpalte(col) ? 11028 : col == 2 ? 11030 : 11029, null);
    setCell(col, EditValueRow, wert == 0 ? null : EditValue->text());
    endDirectEdit();
    NaechstEingabeZelle();
    m_inCommit = false;
    return true;
}

void TFormOEPNV::EditValueEscape() { endDirectEdit(); }

void TFormOEPNV::NaechstEingabeZelle()
{
    int col = GridMeldepunkte->currentColumn();
    int row = GridMeldepunkte->currentRow();
    if (col < GridMeldepunkte->columnCount() - 1) {
        ++col;
    } else if (row < GridMeldepunkte->rowCount() - 1) {
        col = 1;
        ++row;
    }
    GridMeldepunkte->setCurrentCell(row, col);
}

bool TFormOEPNV::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == GridMeldepunkte->viewport()) {
        auto* m = static_cast<QMouseEvent*>(event);
        GridMeldepunkteMouseDown(m->button(), m->position().toPoint());
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == EditValue) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                EditValueCommit();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                EditValueEscape();
                return true;
            }
        } else if (watched == EditStandort || watched == CBBetriebsart || watched == CBEmpfangsfrequenz ||
                   watched == CBTelegrammfilter || watched == GridMeldepunkte || watched == MemoRueckmeldungen) {
            if (DefaultKeyDown(k->key(), k->text()))
                return true;
        }
    }
    return TEditorForm::eventFilter(watched, event);
}

// ---- Reply list ----

void TFormOEPNV::RueckmeldungTextHinzufuegen(const QString& text)
{
    QTextCursor leser = MemoRueckmeldungen->textCursor();
    const bool amEnde = !leser.hasSelection() && leser.atEnd();
    QTextCursor ende(MemoRueckmeldungen->document());
    ende.movePosition(QTextCursor::End);
    ende.insertText(text);
    if (amEnde) {
        leser.movePosition(QTextCursor::End);
        MemoRueckmeldungen->setTextCursor(leser);
        MemoRueckmeldungen->ensureCursorVisible();
    }
}

void TFormOEPNV::BtnRueckmeldungenClick() { MemoRueckmeldungen->clear(); }

// ---- Commands ----

void TFormOEPNV::UpdateData() { m_befehle->UpdateData(); }

namespace {

// A closed line is the link's to report: its text goes to the console, and the operation,
// already marked running, runs out with the dialog's own message that the receiver did not
// answer.
void leitungFehlt(const TFormOEPNV* dialog, const EComError& e)
{
    if (FormConsole)
        FormConsole->WriteLine(dialog, QStringLiteral("ÖPNV-Empfänger: ") + e.Message());
}

} // namespace

void TFormOEPNV::senden(const QStringList& commands)
{
    QStringList nichtLeer = commands;
    nichtLeer.removeAll(QString());
    try {
        m_befehle->SendeAlle(nichtLeer);
    } catch (const EComError& e) {
        leitungFehlt(this, e);
    } catch (const Exception& e) {
        MessageHook::show(e.Message(), LoadStr(1004), MbIconError);
    }
}

void TFormOEPNV::TimerTransferTimer()
{
    try {
        m_befehle->TimerTransferTimer();
    } catch (const EComError& e) {
        m_lesenFehler = true;
        leitungFehlt(this, e);
    } catch (const Exception& e) {
        m_lesenFehler = true;
        MessageHook::show(e.Message(), LoadStr(1004), MbIconError);
    }
    if (m_meldepunkteLesen && !m_befehle->timerEnabled())
        lesenBeendet();
}

void TFormOEPNV::meldepunkteLesen(const QStringList& commands)
{
    m_meldepunkteLesen = true;
    m_lesenFehler = false;
    m_gelistetAn.clear();
    m_gelistetAb.clear();
    senden(commands);
    if (!m_befehle->timerEnabled())
        m_meldepunkteLesen = false;
}

void TFormOEPNV::lesenBeendet()
{
    m_meldepunkteLesen = false;
    // A read that ended in an error, or that the receiver did not answer, leaves the grid
    // as it was but for what came.
    if (m_lesenFehler)
        return;
    const int letzter = std::max(m_gelistetAn.empty() ? -1 : *m_gelistetAn.rbegin(),
                                 m_gelistetAb.empty() ? -1 : *m_gelistetAb.rbegin());
    GridMeldepunkte->setRowCount(std::max(kDesignZeilen, letzter + 2));
    for (int kanal = 0; kanal + 1 < GridMeldepunkte->rowCount(); ++kanal) {
        const int r = kanal + 1;
        setCell(0, r, TFOEPNVData::kanalTitel(kanal));
        if (!m_gelistetAn.count(kanal)) {
            setCell(1, r, kNullPunkt);
            setCell(2, r, kNullZeit);
        }
        if (!m_gelistetAb.count(kanal)) {
            setCell(3, r, kNullPunkt);
            setCell(4, r, kNullZeit);
        }
    }
    InitGrid();
}

void TFormOEPNV::FortschrittGeaendert()
{
    LabelDaten->setText(LoadStr(m_befehle->labelText()));
    ProgressBarDaten->setRange(0, std::max(m_befehle->progressMax(), 1));
    ProgressBarDaten->setValue(m_befehle->progressPosition());
    LabelDaten->setVisible(m_befehle->progressVisible());
    ProgressBarDaten->setVisible(m_befehle->progressVisible());
    if (m_befehle->timerEnabled() && !TimerTransfer->isActive())
        TimerTransfer->start();
    else if (!m_befehle->timerEnabled())
        TimerTransfer->stop();
}

void TFormOEPNV::Meldung(int textId)
{
    m_lesenFehler = true;
    MessageHook::show(textId, 1004, MbIconError);
}

void TFormOEPNV::SpeedButtonEmpfangenClick()
{
    DatenSpeicherWennGeaendert();
    meldepunkteLesen({QStringLiteral("rblmode?"), QStringLiteral("frq?"), QStringLiteral("rbltel?"), QStringLiteral("showbus")});
    SetCaption({});
}

namespace {

// "busan={1},{2},{3}" and "busab={1},{2},{3}" for the channel's row as the grid shows it.
QStringList meldepunktBefehle(const TFormOEPNV& d, int kanal)
{
    const int r = kanal + 1;
    const auto befehl = [&](const QString& muster, int spalte) {
        return StringTools::substString(StringTools::substString(muster, QStringLiteral("{1}"), QString::number(kanal)),
                                        QStringLiteral("{2}"), d.cell(spalte, r), QStringLiteral("{3}"),
                                        d.cell(spalte + 1, r));
    };
    return {befehl(QStringLiteral("busan={1},{2},{3}"), 1), befehl(QStringLiteral("busab={1},{2},{3}"), 3)};
}

QString modusBefehl(const TFormOEPNV& d)
{
    return d.GetKey(d.CBBetriebsart->currentText()) == QStringLiteral("ksl") ? QStringLiteral("rblmode=1")
                                                                            : QStringLiteral("rblmode=2");
}

QString filterBefehl(const TFormOEPNV& d)
{
    return QStringLiteral("rbltel=") + d.GetKey(d.CBTelegrammfilter->currentText());
}

// The channels beyond the receiver's that hold a reporting point in the grid; a row in its
// zero forms holds none.
QStringList ungesendeteKanaele(const TFormOEPNV& d, int zeilen)
{
    QStringList kanaele;
    for (int r = EmpfaengerKanaele + 1; r < zeilen; ++r) {
        for (int spalte = 1; spalte <= 4; ++spalte) {
            const QString text = d.cell(spalte, r).trimmed();
            bool zahl = false;
            const int wert = text.toInt(&zahl);
            if (!text.isEmpty() && (!zahl || wert != 0)) {
                kanaele << QString::number(r - 1);
                break;
            }
        }
    }
    return kanaele;
}

} // namespace

void TFormOEPNV::SpeedButtonSendenClick()
{
    // Channels read from a receiver or a file beyond its five are not lost without a word.
    const QStringList fehlen = ungesendeteKanaele(*this, GridMeldepunkte->rowCount());
    if (!fehlen.isEmpty() &&
        MessageHook::show(StringTools::substResourceString(fehlen.size() == 1 ? 11042 : 11038, QStringLiteral("{1}"),
                                                           fehlen.join(QStringLiteral(", "))),
                          LoadStr(1005), MbYesNo | MbIconQuestion | MbDefButton2) != Ja)
        return;
    QStringList commands{modusBefehl(*this), OEPNVFrequenzen::befehl(CBEmpfangsfrequenz->currentText()),
                         filterBefehl(*this)};
    for (int kanal = 0; kanal < EmpfaengerKanaele; ++kanal)
        commands << meldepunktBefehle(*this, kanal);
    senden(commands);
}

void TFormOEPNV::BtnModeClick() { senden({QStringLiteral("rblmode?")}); }
void TFormOEPNV::BtnTelegrammfilterClick() { senden({QStringLiteral("rbltel?")}); }
void TFormOEPNV::BtnFrequenzAbfragenClick() { senden({QStringLiteral("frq?")}); }
void TFormOEPNV::BtnMeldepunkteAbfragenClick() { meldepunkteLesen({QStringLiteral("showbus")}); }

void TFormOEPNV::BtnMeldepunkteLoeschenClick()
{
    if (MessageHook::show(11005, 1005, MbYesNo | MbIconInformation | MbDefButton2) == Ja)
        senden({QStringLiteral("busdel")});
}

void TFormOEPNV::CBBetriebsartSenden() { senden({modusBefehl(*this)}); }
void TFormOEPNV::CBTelegrammfilterSenden() { senden({filterBefehl(*this)}); }
void TFormOEPNV::CBEmpfangsfrequenzSenden() { senden({OEPNVFrequenzen::befehl(CBEmpfangsfrequenz->currentText())}); }

void TFormOEPNV::PMMeldepunktSendenClick()
{
    const int r = GridMeldepunkte->currentRow();
    if (r >= 1 && r <= EmpfaengerKanaele)
        senden(meldepunktBefehle(*this, r - 1));
    else if (r > EmpfaengerKanaele)
        MessageHook::show(StringTools::substResourceString(11039, QStringLiteral("{1}"), QString::number(r - 1)),
                          LoadStr(1001), MbOk | MbIconInformation);
}

// ---- Reply setters ----

void TFormOEPNV::SetMode(const QString& n)
{
    const QString text = GetText(n == QStringLiteral("1") ? QStringLiteral("ksl") : QStringLiteral("vtr"));
    CBBetriebsart->setCurrentIndex(CBBetriebsart->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TFormOEPNV::SetTelegramfilter(const QString& key)
{
    const QString text = GetText(key);
    CBTelegrammfilter->setCurrentIndex(text.isEmpty() ? -1 : CBTelegrammfilter->findText(text, Qt::MatchExactly));
}

void TFormOEPNV::SetFrequenz(const QString& hz)
{
    const QString text = OEPNVFrequenzen::ausHertz(hz);
    if (!OEPNVFrequenzen::istFrequenz(text))
        return;
    int i = CBEmpfangsfrequenz->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) {
        if (CBEmpfangsfrequenz->count() == 1 && CBEmpfangsfrequenz->itemText(0) == frequenzPlatzhalter)
            CBEmpfangsfrequenz->clear();
        addFrequenz(text);
        i = CBEmpfangsfrequenz->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        frequenzFileNameModified = true;
    }
    CBEmpfangsfrequenz->setCurrentIndex(i);
}

// The grid holds only what its cell editor would let through, so that what is saved loads
// and sends as shown: a reported value beyond a column's range leaves the channel's row as
// it was, as does a frequency that the list could not hold.
void TFormOEPNV::SetMeldepunktZeile1(int kanal, const QString& punkt, const QString& timeout)
{
    if (!TFOEPNVData::zelleGueltig(0, punkt) || !TFOEPNVData::zelleGueltig(1, timeout))
        return;
    const int r = kanal + 1;
    if (GridMeldepunkte->rowCount() < r + 1) {
        const int alt = GridMeldepunkte->rowCount();
        GridMeldepunkte->setRowCount(r + 1);
        for (int row = alt; row <= r; ++row) {
            setCell(0, row, TFOEPNVData::kanalTitel(row - 1));
            for (int c = 1; c < kSpalten; ++c)
                setCell(c, row, punktSpalte(c) ? kNullPunkt : kNullZeit);
        }
    }
    setCell(1, r, punkt);
    setCell(2, r, timeout == QStringLiteral("0") ? kNullZeit : timeout);
    if (m_meldepunkteLesen)
        m_gelistetAn.insert(kanal);
}

void TFormOEPNV::SetMeldepunktZeile2(int kanal, const QString& punkt, const QString& nachlauf)
{
    if (!TFOEPNVData::zelleGueltig(2, punkt) || (!nachlauf.isEmpty() && !TFOEPNVData::zelleGueltig(3, nachlauf)))
        return;
    const int r = kanal + 1;
    // A deregistration line for a channel without a row (its registration line missing) is
    // dropped: this setter adds no rows.
    if (r >= GridMeldepunkte->rowCount())
        return;
    setCell(3, r, punkt);
    if (!nachlauf.isEmpty())
        setCell(4, r, nachlauf == QStringLiteral("0") ? kNullZeit : nachlauf);
    if (m_meldepunkteLesen)
        m_gelistetAb.insert(kanal);
}

// ---- Files ----

QString TFormOEPNV::dateiWahl(QFileDialog* dialog)
{
    dialog->setDirectory(DirDatenOEPNV);
    if (ModalRunner::run(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

bool TFormOEPNV::dateiVorgang(const QString& datei, const std::function<bool(QString* grund)>& vorgang, int fehlerText)
{
    bool ok = false;
    QString grund;
    try {
        ok = vorgang(&grund);
    } catch (const Exception&) {
    }
    if (!ok) {
        MessageHook::show(LoadStr(fehlerText) + (grund.isEmpty() ? QString() : SchreibFehlerGrund(datei, grund)),
                          LoadStr(1004), MbIconError);
        return false;
    }
    SetCaption(datei);
    return true;
}

void TFormOEPNV::SpeedButtonLadenClick()
{
    DatenSpeicherWennGeaendert();
    const QString datei = dateiWahl(OpenDialog);
    if (!datei.isEmpty())
        dateiVorgang(datei, [&](QString*) { return FOEPNVData->LoadDialog(datei); }, 11011);
}

void TFormOEPNV::SpeedButtonSaveClick()
{
    const QString datei = dateiWahl(SaveDialog);
    if (datei.isEmpty())
        return;
    if (QFileInfo::exists(datei) && MessageHook::show(11012, 1003, MbYesNo | MbIconWarning | MbDefButton2) != Ja)
        return;
    dateiVorgang(datei, [&](QString* grund) { return FOEPNVData->SaveDialog(datei, grund); }, 11013);
}

void TFormOEPNV::SpeedButtonNeuClick()
{
    DatenSpeicherWennGeaendert();
    InitValues();
    MemoRueckmeldungen->clear();
    SetCaption({});
}

void TFormOEPNV::BtnDruckenClick()
{
    OEPNVDrucken druck(this, 1);
    if (IPrintService* service = printService())
        service->Drucken(&druck);
}

// ---- Frequency list ----

void TFormOEPNV::addFrequenz(const QString& text)
{
    int i = 0;
    while (i < CBEmpfangsfrequenz->count() && CBEmpfangsfrequenz->itemText(i) <= text)
        ++i;
    CBEmpfangsfrequenz->insertItem(i, text);
}

void TFormOEPNV::LadeFrequenzen()
{
    bool gelesen = false;
    OEPNVFrequenzen::Liste liste = OEPNVFrequenzen::lesen(frequenzFileName, &gelesen);
    if (gelesen) {
        m_frequenzKodierung = liste.kodierung;
        // Lines that are no frequency would go to the receiver as a command of their text;
        // they are left out and said. The one empty line of an emptied list is the placeholder.
        const bool nurLeer = liste.eintraege.size() == 1 && liste.eintraege.constFirst().isEmpty();
        const qsizetype vorher = liste.eintraege.size();
        if (!nurLeer) {
            liste.eintraege.removeIf([](const QString& e) {
                return e != frequenzPlatzhalter && !OEPNVFrequenzen::istFrequenz(e);
            });
        }
        if (liste.eintraege.size() != vorher)
            MessageHook::show(DateiUngueltigText(frequenzFileName), LoadStr(1004), MbIconError);
        CBEmpfangsfrequenz->clear();
        std::sort(liste.eintraege.begin(), liste.eintraege.end());
        CBEmpfangsfrequenz->addItems(liste.eintraege);
    } else if (QFileInfo::exists(frequenzFileName)) {
        MessageHook::show(DateiUngueltigText(frequenzFileName), LoadStr(1004), MbIconError);
    }
    if (CBEmpfangsfrequenz->count() == 1 && CBEmpfangsfrequenz->itemText(0).isEmpty())
        CBEmpfangsfrequenz->setItemText(0, frequenzPlatzhalter);
    CBEmpfangsfrequenz->setCurrentIndex(CBEmpfangsfrequenz->count() > 0 ? 0 : -1);
    frequenzFileNameModified = false;
}

void TFormOEPNV::SpeicherFrequenzen()
{
    if (!frequenzFileNameModified)
        return;
    frequenzFileNameModified = false;
    OEPNVFrequenzen::Liste liste;
    liste.kodierung = m_frequenzKodierung;
    for (int i = 0; i < CBEmpfangsfrequenz->count(); ++i)
        liste.eintraege << CBEmpfangsfrequenz->itemText(i);
    QString grund;
    if (!OEPNVFrequenzen::schreiben(frequenzFileName, liste, &grund))
        MessageHook::show(LoadStr(11027) + SchreibFehlerGrund(frequenzFileName, grund), LoadStr(1004), MbIconError);
}

void TFormOEPNV::PMFrequenzPopup()
{
    const bool echt = CBEmpfangsfrequenz->currentText() != frequenzPlatzhalter;
    MFrequenzSenden->setEnabled(echt);
    MFrequenzLoeschen->setEnabled(echt);
    MFrequenzHinzufuegen->setEnabled(true);
}

void TFormOEPNV::EmpfangsfrequenzhinzufgenClick()
{
    TFormOEPNVFrequenz eingabe(this);
    eingabe.move(x() + width() / 2 - eingabe.width() / 2, y() + height() / 2 - eingabe.height() / 2);
    if (eingabe.ShowModal() != QDialog::Accepted)
        return;
    if (CBEmpfangsfrequenz->count() == 1 && CBEmpfangsfrequenz->itemText(0) == frequenzPlatzhalter)
        CBEmpfangsfrequenz->clear();
    addFrequenz(eingabe.FrequenzStr);
    CBEmpfangsfrequenz->setCurrentIndex(CBEmpfangsfrequenz->findText(eingabe.FrequenzStr, Qt::MatchExactly));
    frequenzFileNameModified = true;
}

void TFormOEPNV::EmpfangsfrequenzloeschenClick()
{
    if (MessageHook::show(11026, 1005, MbYesNo | MbIconInformation | MbDefButton2) != Ja)
        return;
    int i = CBEmpfangsfrequenz->currentIndex();
    if (i >= 0)
        CBEmpfangsfrequenz->removeItem(i);
    if (i < 0 || i > CBEmpfangsfrequenz->count() - 1)
        i = CBEmpfangsfrequenz->count() - 1;
    CBEmpfangsfrequenz->setCurrentIndex(i);
    frequenzFileNameModified = true;
}

// ---- Registration ----

void registerFormOEPNV()
{
    EO::addFormMadeOnFirstUse(EO::MOEPNV, FormOEPNV, [] { return new TFormOEPNV; });
}

void unregisterFormOEPNV()
{
    EO::remove(EO::MOEPNV);
    delete FormOEPNV;
    FormOEPNV = nullptr;
}
