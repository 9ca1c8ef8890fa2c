/*
 * Shows the intergreen calculation as a table, one line per calculation of a pair of signal
 * groups, and takes the results over into the intergreen matrix. Showing the window loads
 * TempRe_ErgMap, the working copy that the menu, the keyboard and the entry box change; grid row r
 * stands for its line r - 1, below the heading. Changes to a value that affects the time drop the
 * hand-set intergreen. A bad time sets Fehler, which locks OK and holds the selection on its row.
 * OK checks for missing inputs, unusable times and times above the limit before it saves and hands
 * over, and a timer keeps the information panel beside the selected row.
 */
#include "intergreen/Rechnen.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/EFehler.h"
#include "dialogs/EditorKeys.h"
#include "dialogs/FGeschw.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/ModalRunner.h"
#include "text/SpeedText.h"
#include "model/DataSetHost.h"
#include "model/GeneralData.h"
#include "model/GespeicherteWerte.h"
#include "model/GroupMasterData.h"
#include "model/IntergreenCalcRecords.h"
#include "model/IntergreenCalculation.h"
#include "printing/Canvas.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/DrawGrid.h"
#include "widgets/SelectOnEntry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

TFormRechnen* FormRechnen = nullptr;

namespace IC = IntergreenCalculation;
namespace EO = EditorOpeners;

namespace {

// The rows of the calculation as bytes: each pair's entered intergreen and each row's entries.
QByteArray zeilenBytes(const ERechnenZwischenzeitWegDataVectorMap& map)
{
    QByteArray bytes;
    for (const auto& [paar, zeilen] : map) {
        // The row count goes in as well, so an added or deleted line counts as a change even if
        // its entries are empty.
        alsBytes(bytes, std::make_tuple(paar, zeilen->getTzwM(), zeilen->getTzw(), zeilen->size()));
        for (int i = 0; i < zeilen->size(); ++i) {
            const ERechnenZwischenzeitWegData& z = *(*zeilen)[i];
            alsBytes(bytes, std::tie(z.m_SpurkennungR, z.m_SpurkennungE, z.m_UWeg, z.m_EWeg, z.m_Ev, z.m_Rv, z.m_FL, z.m_Tue,
                                     z.m_SpurkennungNochNichtGesetzt));
        }
    }
    return bytes;
}

// A distance typed into the entry box: a number of metres the box can show.
bool wegEingabe(double wert)
{
    // The upper bound is the largest number with two decimals that fits the seven characters which
    // EditValueKeyPress lets through: 9999,99.
    return GespeicherteWerte::imRahmen(GespeicherteWerte::Feld::Weg, wert) && wert <= 9999.99;
}

// Names the pair of that row which has no usable intergreen.
QString ohneZwischenzeitText(const ERechnenZwischenzeitWegDataVectorMap& map, int zeile)
{
    // zeile counts from 0. Where no such line exists the lookup gives null and the text names
    // group 0 twice; real groups are shown counted from 1.
    const ERechnenZwischenzeitWegData* row = map.getERechnenZwischenzeitWegData(zeile, true);
    const int von = row ? row->getVon() + 1 : 0;
    const int nach = row ? row->getNach() + 1 : 0;
    return StringTools::substResourceString(6390, QStringLiteral("{1}"), QString::number(von), QStringLiteral("{2}"),
                                            QString::number(nach));
}

constexpr int kSpalten = 16;
// Design widths in pixels at scale 1; spaltenBreitenSetzen widens a column whose heading needs
// more.
constexpr int BreiteMS[kSpalten] = {28, 80, 80, 80, 80, 46, 52, 46, 70, 53, 46, 70, 53, 43, 51, 48};
// Text numbers of up to three heading lines per column; 0 stands for no line.
constexpr int kKopfzeilen[kSpalten][3] = {
    {6301, 6302, 0},    {6303, 6304, 0},    {6370, 6371, 6372}, {6305, 6304, 0},
    {6370, 6371, 6373}, {6306, 6307, 6308}, {6309, 6310, 6308}, {6311, 6312, 6313},
    {6311, 6314, 6315}, {6316, 6320, 6317}, {6318, 6319, 6308}, {6318, 6314, 6315},
    {6316, 6320, 6317}, {6321, 6322, 6323}, {6324, 6325, 6323}, {6326, 6327, 6323},
};
const QColor kGelb(255, 255, 0);
const QColor kWeiss(255, 255, 255);
const QColor kGrau(224, 224, 224);
const QColor kFuchsia(255, 0, 255);
const QColor kRot(255, 0, 0);
const QColor kFokusBlau(0, 0, 255);
const QColor kSchwarz(0, 0, 0);

QString textOf(int id) { return id == 0 ? QString() : LoadStr(id); }

// These two settings open columns to the user: entry distance and speed (10 and 11), and vehicle
// length (6).
bool mitEinfahrzeiten() { return ZB.MitEinfahrzeiten != 0; }
bool mitFahrzeuglaenge() { return ZB.MitFahrzeuglaenge != 0; }

// The number with a decimal comma, as the table and the printout show it.
QString zahl(float X, int NKomma)
{
    // The formatting writes a point whatever the system's locale, so replacing it is enough: 3.5
    // with three decimals becomes "3,500".
    return QString::asprintf("%.*f", NKomma, double(X)).replace(u'.', u',');
}

bool istTextSpalte(int c) { return c == 2 || c == 4; }
bool istWegSpalte(int c) { return c == 5 || c == 10; }

// The caption band above the table: title and the group captions over their columns.
class TTitelBand : public QWidget {
public:
    // Keeps references to the form's scale and column widths, not copies, so widths set later show
    // at the next painting. Both must outlive the band, which holds as it is a child of the form
    // that owns them.
    TTitelBand(QWidget* parent, const float& scale, const std::array<int, kSpalten>& spalten)
        : QWidget(parent), m_scale(scale), m_spalten(spalten)
    {
        setObjectName(QStringLiteral("TitleBlock"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, kGelb);
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QFont titel(QStringLiteral("MS Sans Serif"));
        // Two thirds of the scaled line height, in whole pixels: at scale 1 this is 32 * 2 / 3 =
        // 21.
        titel.setPixelSize(int(32 * m_scale) * 2 / 3);
        titel.setBold(true);
        p.setFont(titel);
        const int teil = height() / 2;
        p.drawText(QRect(0, 0, width(), teil), Qt::AlignCenter, LoadStr(6330));
        p.drawLine(0, teil, width(), teil);
        QFont klein(QStringLiteral("MS Sans Serif"));
        klein.setPixelSize(int(16 * m_scale) * 2 / 3);
        p.setFont(klein);
        // First and last column under each caption. The ranges must cover columns 0 to 15 without
        // a gap, because each caption starts where the one before it ended.
        const std::pair<int, int> gruppen[] = {{0, 4}, {5, 9}, {10, 12}, {13, 13}, {14, 15}};
        const int texte[] = {6331, 6332, 6333, 6334, 6335};
        int links = 0;
        for (int i = 0; i < 5; ++i) {
            int breite = 0;
            // One pixel per column is added for its grid line. At design widths the first caption
            // spans 28 + 4 * 80 + 5 = 353 pixels, so its closing line meets the grid line below.
            for (int c = gruppen[i].first; c <= gruppen[i].second; ++c)
                breite += m_spalten[size_t(c)] + 1;
            const QString text = i == 4 ? QStringLiteral("Zwischenzeit") : LoadStr(texte[i]);
            p.drawText(QRect(links, teil, breite, height() - teil), Qt::AlignCenter, text);
            links += breite;
            p.drawLine(links - 1, teil, links - 1, height());
        }
    }

private:
    const float& m_scale;
    const std::array<int, kSpalten>& m_spalten;
};

// The font the table's cells and headings are drawn in.
CanvasFont tabellenSchrift() { return CanvasFont{QStringLiteral("MS Sans Serif"), 8, false, kSchwarz}; }

} // namespace

TFormRechnen::TFormRechnen(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormRechnen"));
    setWindowTitle(QStringLiteral("Zwischenzeitberechnung"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // Needed before buildForm, which computes its heights and positions from it.
    m_scale = TDisplayScaling(this).displaySkalierungsFaktor;
    buildForm();
    buildMenu();
    // The grid, its entry box and its menus edit the rows, which tell a change themselves;
    // the entry box's text is taken into them before the close compares.
    m_eingaben->vergleichen([this] { return zeilenBytes(TempRe_ErgMap); });
    // Runs after the form and menu are built, since it can register just the direct children that
    // exist by then.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        m_eingaben->selbstVerglichen(control);
    spaltenBreitenSetzen();
    setMinimumHeight(530);
    resize(width(), RechnenHoch);
}

TFormRechnen::~TFormRechnen() = default;

// A column keeps its design width unless a line of its heading needs more: the headings are
// drawn centred and keep a few pixels from their neighbours. The window is as wide as the
// table: the sixteen columns with their lines, the grid's frame and its scroll bar, and no
// empty space beside the last column.
void TFormRechnen::spaltenBreitenSetzen()
{
    // Text can be measured only with a painter on some device, and the window is not on screen
    // yet, so a one-pixel image serves.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    TPainterCanvas canvas(painter);
    canvas.setFont(tabellenSchrift());
    const int rand = int(6 * m_scale);
    int tabelle = 2 * Grid->frameWidth() + Grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < kSpalten; ++c) {
        int breite = int(BreiteMS[c] * m_scale);
        for (int id : kKopfzeilen[c]) {
            if (id != 0)
                breite = std::max(breite, canvas.textWidth(LoadStr(id)) + rand);
        }
        // The same array feeds the grid's columns in showEvent and the caption band, which keeps
        // the two aligned.
        m_spalten[size_t(c)] = breite;
        tabelle += breite + Grid->gridLineWidth();
    }
    setFixedWidth(tabelle);
}

void TFormRechnen::buildForm()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The band only stores the reference to m_spalten here; the constructor fills the widths after
    // the form is built.
    TitleBlock = new TTitelBand(this, m_scale, m_spalten);
    TitleBlock->setFixedHeight(int(64 * m_scale));
    layout->addWidget(TitleBlock);

    Grid = new TDrawGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColCount(kSpalten);
    Grid->setFixedCols(0);
    Grid->setFixedRows(1);
    Grid->setDefaultRowHeight(int(16 * m_scale));
    Grid->setRowCount(1);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Kept permanently visible because the fixed window width already includes the scroll bar;
    // there is no horizontal bar, as the window is as wide as the table.
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid->setDrawCell([this](QPainter& p, int c, int r, const QRect& rect, TDrawGrid::CellState state) {
        GridDrawCell(p, c, r, rect, state.selected, state.focused);
    });
    Grid->setSelectCell([this](int c, int r) { return GridSelectCell(c, r); });
    Grid->installEventFilter(this);
    connect(Grid, &TDrawGrid::cellDoubleClicked, this, &TFormRechnen::GridDblClick);
    connect(Grid, &TDrawGrid::cellPressed, this, [this](int c, int r, Qt::MouseButton button, Qt::KeyboardModifiers) {
        // The menu acts on the current cell, so it opens only where the pressed cell is the
        // current one. A cell that GridSelectCell refuses does not become current and gets no
        // menu, nor does the heading.
        if (button != Qt::RightButton || r < 1 || c != Grid->col() || r != Grid->row())
            return;
        // Texts and visible entries depend on the column and must be set before the menu appears.
        PopupMenu1Popup();
        PopupMenu1->popup(Grid->menuPos());
    });
    layout->addWidget(Grid, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PanelUnten"));
    auto* barLayout = new QHBoxLayout(bar);
    LabelFehler = new QLabel(bar);
    LabelFehler->setObjectName(QStringLiteral("LabelFehler"));
    LabelFehler->setTextFormat(Qt::PlainText);
    LabelFehler->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LabelFehler->hide();
    SInfoEinblenden = new QToolButton(bar);
    SInfoEinblenden->setObjectName(QStringLiteral("SInfoEinblenden"));
    SInfoEinblenden->setCheckable(true);
    SInfoEinblenden->setText(QStringLiteral("i"));
    connect(SInfoEinblenden, &QToolButton::clicked, this, &TFormRechnen::SInfoEinblendenClick);
    ButtonClear = new QPushButton(LoadStr(6356), bar);
    ButtonClear->setObjectName(QStringLiteral("ButtonClear"));
    ButtonAbbruch = new QPushButton(QStringLiteral("Abbrechen"), bar);
    ButtonAbbruch->setObjectName(QStringLiteral("ButtonAbbruch"));
    ButtonOK = new QPushButton(QStringLiteral("OK"), bar);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    connect(ButtonClear, &QPushButton::clicked, this, &TFormRechnen::ButtonClearClick);
    connect(ButtonAbbruch, &QPushButton::clicked, this, &TFormRechnen::ButtonAbbruchClick);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormRechnen::ButtonOKClick);
    for (QWidget* w : {static_cast<QWidget*>(ButtonClear), static_cast<QWidget*>(ButtonAbbruch),
                       static_cast<QWidget*>(ButtonOK)})
        w->installEventFilter(this);
    barLayout->addWidget(LabelFehler, 1);
    barLayout->addWidget(SInfoEinblenden);
    barLayout->addWidget(ButtonClear);
    barLayout->addWidget(ButtonAbbruch);
    barLayout->addWidget(ButtonOK);
    layout->addWidget(bar);

    // Not part of the layout: the panel floats over the grid and is placed by TimerPosTimer.
    PanelInfo = new QWidget(this);
    PanelInfo->setObjectName(QStringLiteral("PanelInfo"));
    PanelInfo->setAutoFillBackground(true);
    QPalette pal = PanelInfo->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    PanelInfo->setPalette(pal);
    auto* panelLayout = new QVBoxLayout(PanelInfo);
    panelLayout->setContentsMargins(6, 4, 6, 4);
    LabelZeile1 = new QLabel(PanelInfo);
    LabelZeile1->setObjectName(QStringLiteral("LabelZeile1"));
    LabelZeile2 = new QLabel(PanelInfo);
    LabelZeile2->setObjectName(QStringLiteral("LabelZeile2"));
    LabelTzrw = new QLabel(PanelInfo);
    LabelTzrw->setObjectName(QStringLiteral("LabelTzrw"));
    for (QLabel* l : {LabelZeile1, LabelZeile2, LabelTzrw}) {
        l->setTextFormat(Qt::PlainText);
        panelLayout->addWidget(l);
    }
    PanelInfo->setGeometry(int(40 * m_scale), 0, int(700 * m_scale), int(60 * m_scale));
    PanelInfo->hide();

    // One entry box serves every editable cell. It stays hidden outside the layout until
    // startDirectEdit lays it over a cell.
    EditValue = new QLineEdit(this);
    EditValue->setObjectName(QStringLiteral("EditValue"));
    EditValue->setMaxLength(10);
    selectOnEntry(EditValue);
    EditValue->installEventFilter(this);
    EditValue->hide();

    TimerPos = new QTimer(this);
    TimerPos->setObjectName(QStringLiteral("TimerPos"));
    TimerPos->setInterval(50);
    connect(TimerPos, &QTimer::timeout, this, &TFormRechnen::TimerPosTimer);
}

void TFormRechnen::buildMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Creates one entry and stores it in the member passed in. Without a slot nothing is
    // connected, as for PMClose, where choosing the entry closes the menu anyway.
    const auto item = [this](QAction*& action, const char* name, const QString& text, void (TFormRechnen::*slot)()) {
        action = PopupMenu1->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (slot)
            connect(action, &QAction::triggered, this, slot);
    };
    item(PMKopieren, "PMKopieren", QStringLiteral("Kopieren"), &TFormRechnen::PMKopierenClick);
    item(PMEinfuegen, "PMEinfuegen", QStringLiteral("Einfügen"), &TFormRechnen::PMEinfuegenClick);
    item(PMLoeschen, "PMLoeschen", LoadStr(6356), &TFormRechnen::PMLoeschenClick);
    item(PMStandard, "PMStandard", QStringLiteral("Wert auf Standard"), &TFormRechnen::PMStandardClick);
    item(PMChange, "PMChange", LoadStr(6355), &TFormRechnen::PMChangeClick);
    item(PMAddLine, "PMAddLine", QStringLiteral("Zusätzliche Berechnung einfügen"), &TFormRechnen::PMAddLineClick);
    item(MPDeleteLine, "MPDeleteLine", QStringLiteral("Markierte Berechnung löschen"),
         &TFormRechnen::MPDeleteLineClick);
    item(PMClose, "PMClose", QStringLiteral("Menü schließen"), nullptr);
}

// ---- showing and closing ----

void TFormRechnen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event from the window system, such as restoring a minimised window, must not reload
    // the rows, or open edits would be lost.
    if (event->spontaneous())
        return;
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    endDirectEdit();
    OkAb = false;
    resize(width(), std::max(RechnenHoch, 530));
    centreOverMainWindow(this);
    // Loading comes before the row count, the page count and the selection, which all depend on
    // the number of lines.
    LadeEingaben();
    if (IMainWindowServices* services = mainWindowServices()) {
        services->setWindowEntryVisible(EO::FBerechnen, true);
        services->SetECStatus();
    }
    ClearFehler();
    zeilenZahlSetzen();
    // Room for the three heading lines, which TextZentriertB draws at 2, 16 and 30 design pixels.
    Grid->setRowHeight(0, int(48 * m_scale));
    spaltenBreitenSetzen();
    for (int c = 0; c < kSpalten; ++c)
        Grid->setColWidth(c, m_spalten[size_t(c)]);
    Seiten = IC::Seiten(TempRe_ErgMap.getCount());
    Grid->setFocus();
    MZeileSelektiert = 1;
    if (TempRe_ErgMap.getCount() > 0)
        Grid->setCurrentCell(5, 1);
    MZeileSelektiert = 1;
    TestAbZeile = 0;
    TestAbSpalte = 0;
    SetPanelInfo();
    // A value no real top row has, so the next timer tick sees a change and places the panel.
    MTopRow = 55555;
    TimerPos->start();
    // -1 marks an empty clipboard for distances, since 0 is a distance that can be copied.
    ClipboardValueFloat = -1;
    ClipboardValueString.clear();
    // Last step, so that the loaded rows are the state against which closeEvent looks for changes.
    m_eingaben->beginnen();
}

void TFormRechnen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Minimising hides the window through the system and is not a close, so neither the height nor
    // the main window's entry changes.
    if (event->spontaneous())
        return;
    RechnenHoch = height();
    if (!Ende) {
        if (IMainWindowServices* services = mainWindowServices()) {
            services->setWindowEntryVisible(EO::FBerechnen, false);
            services->SetECStatus();
        }
    }
    TimerPos->stop();
}

// OK and Cancel set OkAb and pass without a question; any other close asks if the rows have
// changed. A no, like Cancel, simply leaves TempRe_ErgMap behind, and the next show loads it
// afresh.
void TFormRechnen::closeEvent(QCloseEvent* event)
{
    endDirectEdit();
    bool schliessen = true;
    if (OkAb)
        OkAb = false;
    else if (m_eingaben->geaendert()) {
        switch (FrageUebernehmen()) {
        case Uebernahme::Ja:
            // Yes takes over as OK does; a failed check keeps the window open.
            schliessen = Uebernehmen();
            // Uebernehmen has set the mark for a close that is already under way here; left
            // standing, it would let the next close skip its question.
            OkAb = false;
            break;
        case Uebernahme::Nein:
            break;
        case Uebernahme::Bleiben:
            schliessen = false;
            break;
        }
    }
    if (!schliessen) {
        event->ignore();
        return;
    }
    event->accept();
    if (IMainWindowServices* services = mainWindowServices())
        services->CheckAnf();
}

void TFormRechnen::keyPressEvent(QKeyEvent* event)
{
    if (!HelpGrund(event) && !EditorKeys::handle(this, event))
        QWidget::keyPressEvent(event);
}

void TFormRechnen::ButtonAbbruchClick()
{
    OkAb = true;
    close();
}

// After a yes, resets the working rows. The search for missing inputs starts again at the first
// line, because its old position may no longer exist.
void TFormRechnen::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    TempRe_ErgMap.InitData();
    TestAbZeile = 0;
    TestAbSpalte = 0;
    zeilenZahlSetzen();
    Grid->viewport()->update();
    SetPanelDaten(Grid->row() - 1);
}

void TFormRechnen::zeilenZahlSetzen()
{
    const int n = TempRe_ErgMap.getCount();
    // The heading's height is read before the row count changes and set again afterwards, so that
    // a rebuild of the rows cannot lose it.
    const int header = Grid->rowHeight(0);
    Grid->setRowCount(n + 1);
    // A grid of the heading alone has no fixed row; once rows come the heading is fixed
    // again, so it stays in view while the rows scroll.
    Grid->setFixedRows(1);
    if (header > 0)
        Grid->setRowHeight(0, header);
}

// The line under the cursor, or null if there is none, as on the heading, where the index becomes
// -1. Callers have to test for null.
ERechnenZwischenzeitWegData* TFormRechnen::aktuelleZeile() const
{
    return TempRe_ErgMap.getERechnenZwischenzeitWegData(Grid->row() - 1, true);
}

// ---- calculation ----

void TFormRechnen::LadeEingaben() { TempRe_ErgMap.LoadAllData(hostDatabase()); }

void TFormRechnen::SpeicherEingaben() { TempRe_ErgMap.SaveData(hostDatabase()); }

// Returns true only if the calculation changed something; an unchanged result and both refused
// cases give false. It may run while the window is hidden, in which case the grid is left alone
// and only messages appear.
bool TFormRechnen::RZNeuBerechnen(bool RechneManuelleNeu)
{
    const IC::Neuberechnung result = IC::RZNeuBerechnen(TempRe_ErgMap, hostDatabase(), RechneManuelleNeu, Seiten);
    if (isVisible()) {
        zeilenZahlSetzen();
        Grid->viewport()->update();
    }
    if (result == IC::Neuberechnung::OhneZwischenzeit) {
        const int zeile = IC::ErsteZeileOhneZwischenzeit(TempRe_ErgMap);
        TMsgBox::ShowMessageBox(ohneZwischenzeitText(TempRe_ErgMap, zeile) + LoadStr(6391), LoadStr(1004),
                                MbOk | MbIconError);
        return false;
    }
    if (result == IC::Neuberechnung::UeberLimit) {
        // Writing such a time would corrupt the matrix (1000 reads as 0 s): nothing is written.
        TMsgBox::ShowMessageBox(
            StringTools::substResourceString(6300, QStringLiteral("{1}"), QString::number(IC::Limit())),
            LoadStr(1004), MbOk | MbIconError);
        return false;
    }
    return result == IC::Neuberechnung::Geaendert;
}

// Returns true when the time is bad. Usability is tested first because only a usable time is
// converted to whole seconds for the limit test. A negative zeile stands for the current row.
// Cancel stays available while Clear and OK are locked.
bool TFormRechnen::TestZwischenzeit(float tzw, int zeile)
{
    if (IC::Verwendbar(tzw))
        return TestErgebnis(IntergreenSeconds(tzw));
    Fehler = 1;
    if (zeile < 0)
        zeile = Grid->row() - 1;
    LabelFehler->setText(ohneZwischenzeitText(TempRe_ErgMap, zeile));
    LabelFehler->show();
    ButtonClear->setEnabled(false);
    ButtonOK->setEnabled(false);
    return true;
}

// The limit itself is still allowed; only a larger value is an error. A good value also removes an
// earlier error and unlocks both buttons.
bool TFormRechnen::TestErgebnis(int value)
{
    Fehler = 0;
    const int limit = IC::Limit();
    if (value > limit) {
        Fehler = 1;
        LabelFehler->setText(StringTools::substResourceString(6300, QStringLiteral("{1}"), QString::number(limit)));
        LabelFehler->show();
    } else {
        ClearFehler();
    }
    ButtonClear->setEnabled(Fehler == 0);
    ButtonOK->setEnabled(Fehler == 0);
    return Fehler != 0;
}

void TFormRechnen::ClearFehler()
{
    Fehler = 0;
    LabelFehler->hide();
    ButtonClear->setEnabled(true);
    ButtonOK->setEnabled(true);
}

// Looks for missing inputs line by line and returns false when the user wants to fill one in. The
// place is kept in TestAbZeile and TestAbSpalte, so the next OK resumes there and does not ask
// again about gaps already waved through. TestAbSpalte counts the three checks, not grid columns.
bool TFormRechnen::EingabeDa()
{
    TFormFehler* const fehler = EO::heldOrMade(FormFehler, EO::FFehler);
    if (fehler) {
        fehler->Typ = 2;
        fehler->Ueberschrift = LoadStr(6347);
        fehler->Button1Caption = LoadStr(6348);
        fehler->Button2Caption = LoadStr(6377);
        fehler->Button3Caption = LoadStr(6349);
    }
    bool alleIgnorieren = false;
    const int n = TempRe_ErgMap.getCount();
    for (int i = TestAbZeile; i < n; ++i) {
        const ERechnenZwischenzeitWegData& row = *TempRe_ErgMap.getERechnenZwischenzeitWegData(i);
        const bool mehrere = row.parent()->size() > 1;
        for (int check = i == TestAbZeile ? TestAbSpalte : 0; check <= 2; ++check) {
            static constexpr int spalte[3] = {2, 4, 5};
            // Lane names are required only where a pair has several lines that need telling apart;
            // the clearing distance in column 5 is required in every line.
            const bool fehlt = (check == 0 && mehrere && row.m_SpurkennungR.isEmpty())
                || (check == 1 && mehrere && row.m_SpurkennungE.isEmpty()) || (check == 2 && row.m_UWeg == 0);
            if (!fehlt || alleIgnorieren)
                continue;
            // Moves the cursor to the gap before asking, so that the question refers to the
            // visible selection.
            Grid->setCurrentCell(spalte[check], i + 1);
            // Without the message window a missing input cannot be waved through.
            if (!fehler) {
                TestAbZeile = i;
                TestAbSpalte = check;
                return false;
            }
            fehler->Zeile1 = StringTools::substResourceString(6350, QStringLiteral("{1}"), QString::number(i + 1));
            const QString von = GetGrpBez(row.getVon());
            const QString nach = GetGrpBez(row.getNach());
            fehler->Zeile2 = von.isEmpty() && nach.isEmpty()
                ? QString()
                : StringTools::substResourceString(6351, QStringLiteral("{1}"), von, QStringLiteral("{2}"), nach);
            fehler->Zeile3.clear();
            fehler->Zeile4.clear();
            const int taste = fehler->ShowModal();
            bool aendern = taste == 1;
            // Ignoring all further gaps needs a second yes; a no to that counts as wanting to
            // change this one. Answers other than 1 and 2 skip just this gap.
            if (taste == 2) {
                if (TMsgBox::ShowMessageBox(6378, 1003, MbYesNo | MbIconInformation) == MsgBoxAnswer::Ja)
                    alleIgnorieren = true;
                else
                    aendern = true;
            }
            if (aendern) {
                Grid->setFocus();
                TestAbZeile = i;
                TestAbSpalte = check;
                ZeichneZeile();
                return false;
            }
        }
        // Only the line resumed at may start in the middle of its checks.
        TestAbSpalte = 0;
    }
    return true;
}

// Returns true once the rows are saved and handed over. On any refusal nothing has been written
// and the window stays open, with the cursor on the row at fault where there is one.
bool TFormRechnen::Uebernehmen()
{
    bool vollstaendig = EingabeDa();
    // Two groups of one kind must share the passing distance; a difference needs a yes.
    if (AD.phasenzahl == 2 && TempRe_ErgMap.size() > 1) {
        auto it = TempRe_ErgMap.begin();
        const ERechnenZwischenzeitWegDataVector& erstes = *it->second;
        const ERechnenZwischenzeitWegDataVector& zweites = *(++it)->second;
        // Compared only if both pairs have exactly one line and both groups have the same KFBP; a
        // distance of 0 counts as not entered and raises no question.
        if (erstes.size() == 1 && zweites.size() == 1 && SigGrpStamm[0].KFBP == SigGrpStamm[1].KFBP) {
            const float a = erstes[0]->getRWeg();
            const float b = zweites[0]->getRWeg();
            if (a > 0 && b > 0 && a != b && TMsgBox::ShowMessageBox(6369, 1001, MbYesNo | MbIconInformation) != MsgBoxAnswer::Ja) {
                Grid->setFocus();
                vollstaendig = false;
            }
        }
    }
    if (!vollstaendig)
        return false;
    // No pair without a usable intergreen and none above the limit reaches the matrix; OK
    // stays locked on that pair.
    for (const int zeile : {IC::ErsteZeileOhneZwischenzeit(TempRe_ErgMap), IC::ErsteZeileUeberLimit(TempRe_ErgMap)}) {
        if (zeile < 0)
            continue;
        Grid->setCurrentCell(15, zeile + 1);
        // Has to name the same row as the cursor: once TestZwischenzeit sets Fehler,
        // GridSelectCell accepts cells of this row alone.
        MZeileSelektiert = zeile + 1;
        TestZwischenzeit(TempRe_ErgMap.Tzw(zeile), zeile);
        return false;
    }
    SpeicherEingaben();
    const bool geaendert = IC::Uebernehmen(TempRe_ErgMap);
    // An open matrix window still shows the old times and has to read them again; a hidden one is
    // left alone.
    if (auto* matrix = EO::windowAs<EO::IIntergreenMatrix>(EO::FZwischen)) {
        auto* window = dynamic_cast<QWidget*>(matrix);
        if (window && window->isVisible())
            matrix->NeuEintragen();
    }
    IMainWindowServices* services = mainWindowServices();
    // A changed matrix triggers the recalculation if the main window permits it; AutoAnf demands
    // it even without a change and is used up by this.
    if ((services && services->KannAutoUmlauf() && geaendert) || AutoAnf)
        EO::AutoUmlaufNeuBerechnen(true);
    AutoAnf = false;
    OkAb = true;
    return true;
}

void TFormRechnen::ButtonOKClick()
{
    if (Uebernehmen())
        close();
}

// ---- table ----

QString TFormRechnen::GetVStr(float Vkmh, bool Dkmh)
{
    return SpeedText::GetFA(Vkmh, Dkmh) + (Dkmh ? QStringLiteral(" km/h") : QStringLiteral(" m/s"));
}

void TFormRechnen::WertB(ICanvas& canvas, float X, const QRect& Rect, int Col, int NKomma) const
{
    const QString text = zahl(X, NKomma);
    // Right-aligned with a gap of four design pixels to the column's edge.
    const int x = Rect.left() + (Grid->colWidth(Col) - canvas.textWidth(text)) - int(4 * m_scale);
    const int y = Rect.top() + int(2 * m_scale);
    canvas.textOut(x, y, text);
}

// Draws up to three lines with one common left edge, chosen so that the widest is centred. In a
// column of 80 pixels, lines of 60 and 40 pixels have offsets 10 and 20, an empty one 40; all
// start at 10.
void TFormRechnen::TextZentriertB(ICanvas& canvas, const QString& T1, const QString& T2, const QString& T3,
                                  const QRect& Rect, int Col) const
{
    const int breite = Grid->colWidth(Col);
    const auto versatz = [&](const QString& t) { return (breite - (t.isEmpty() ? 0 : canvas.textWidth(t))) / 2; };
    const int x = Rect.left() + std::min({versatz(T1), versatz(T2), versatz(T3)});
    canvas.textOut(x, Rect.top() + int(2 * m_scale), T1);
    if (!T2.isEmpty())
        canvas.textOut(x, Rect.top() + int(16 * m_scale), T2);
    if (!T3.isEmpty())
        canvas.textOut(x, Rect.top() + int(30 * m_scale), T3);
}

// Draws one cell from the working rows. A fuchsia frame marks a value that differs from its
// standard, a red one an intergreen set by hand, and the selection frame comes last so that it
// lies on top.
void TFormRechnen::GridDrawCell(QPainter& painter, int Col, int Row, const QRect& Rect, bool selected, bool focused)
{
    TPainterCanvas canvas(painter);
    canvas.setFont(tabellenSchrift());
    canvas.setBrushSolid(true);
    if (Row == 0) {
        canvas.setBrushColour(kGelb);
        canvas.fillRect(Rect);
        const auto& k = kKopfzeilen[Col];
        TextZentriertB(canvas, textOf(k[0]), textOf(k[1]), textOf(k[2]), Rect, Col);
        return;
    }
    const ERechnenZwischenzeitWegData* p = TempRe_ErgMap.getERechnenZwischenzeitWegData(Row - 1, true);
    if (!p)
        return;
    // The shade follows the pair's number, not the row's, so all lines of a pair share one
    // background.
    const QColor zeilenFarbe = p->getGruppenNumber() % 2 != 0 ? kGrau : kWeiss;
    canvas.setBrushColour(zeilenFarbe);
    canvas.fillRect(Rect);
    // With the brush solid this also fills the cell, so a coloured frame has to be drawn before
    // the cell's text.
    const auto rahmen = [&](const QColor& farbe) {
        canvas.setPenColour(farbe);
        canvas.setPenWidth(1);
        canvas.rectangle(Rect.left(), Rect.top(), Rect.left() + Rect.width(), Rect.top() + Rect.height());
    };
    const int von = p->getVon();
    const int nach = p->getNach();
    const auto text = [&](const QString& t) { TextZentriertB(canvas, t, QString(), QString(), Rect, Col); };
    switch (Col) {
    case 0:
        if (!p->getIsDefault())
            rahmen(kFuchsia);
        WertB(canvas, float(Row), Rect, Col, 0);
        break;
    case 1: text(GetGrpBez(von)); break;
    case 2: text(p->m_SpurkennungR); break;
    case 3: text(GetGrpBez(nach)); break;
    case 4: text(p->m_SpurkennungE); break;
    case 5: WertB(canvas, p->m_UWeg, Rect, Col, 2); break;
    case 6:
        // Here and in the speed and time columns below, a stored 0 means that the standard
        // applies, so only other values are marked.
        if (p->m_FL != 0)
            rahmen(kFuchsia);
        WertB(canvas, p->getFLOrDefault(), Rect, Col, 0);
        break;
    case 7: WertB(canvas, p->getRWeg(), Rect, Col, 2); break;
    case 8:
        if (p->m_Rv != 0)
            rahmen(kFuchsia);
        text(GetVStr(p->getRvOrDefault(), SigGrpStamm[von].DimkmhRv != 0));
        break;
    case 9: WertB(canvas, p->getRZeit(), Rect, Col, 3); break;
    case 10: WertB(canvas, p->getEWeg(), Rect, Col, 2); break;
    case 11:
        if (p->m_Ev != 0)
            rahmen(kFuchsia);
        text(GetVStr(p->getEvOrDefault(), SigGrpStamm[nach].DimkmhEv != 0));
        break;
    case 12: WertB(canvas, p->getEZeit(), Rect, Col, 3); break;
    case 13:
        if (p->m_Tue != 0)
            rahmen(kFuchsia);
        WertB(canvas, p->getTueOrDefault(), Rect, Col, 0);
        break;
    case 14: WertB(canvas, p->getTzr(), Rect, Col, 3); break;
    case 15:
        // A pair has one intergreen, shown in the line whose time decides it; its other lines
        // leave this column empty.
        if (p->getIsMAxTzRow()) {
            if (p->getTzwM())
                rahmen(kRot);
            WertB(canvas, p->getTzw(), Rect, Col, 0);
        }
        break;
    default: break;
    }
    if (selected) {
        // The brush is switched off so that the selection frame does not paint over the text.
        canvas.setBrushSolid(false);
        rahmen(focused ? kFokusBlau : kSchwarz);
    }
}

void TFormRechnen::ZeichneZeile() { Grid->viewport()->update(); }

// Decides whether a cell may become current. Columns 3, 7, 9, 12 and 14 show derived or fixed
// content and are refused, as are those whose setting is off. While an error stands, the cursor
// cannot leave its row.
bool TFormRechnen::GridSelectCell(int col, int row)
{
    bool erlaubt = col == 0 || col == 1 || col == 2 || col == 4 || col == 5 || col == 8 || col == 13 || col == 15
        || ((col == 10 || col == 11) && mitEinfahrzeiten()) || (col == 6 && mitFahrzeuglaenge());
    if (Fehler != 0 && row != MZeileSelektiert)
        erlaubt = false;
    if (!erlaubt)
        return false;
    MZeileSelektiert = row;
    SetPanelDaten(row - 1);
    MTopRow = 55555;
    return true;
}

// A double click on the intergreen raises it by one second, after checking that it is usable and
// that the raised value keeps within the limit.
void TFormRechnen::GridDblClick(int col, int row)
{
    if (col != 15 || row < 1)
        return;
    ERechnenZwischenzeitWegData* p = TempRe_ErgMap.getERechnenZwischenzeitWegData(row - 1, true);
    if (!p)
        return;
    // Raising a time that cannot be computed would hide the fault behind a hand value.
    if (!IC::Verwendbar(p->getTzw())) {
        TestZwischenzeit(p->getTzw(), row - 1);
        return;
    }
    const float neu = p->getTzw() + 1;
    // A raise past the limit would be locked at OK or written as a wrong time: refused here.
    if (IC::UeberLimit(IntergreenSeconds(neu))) {
        LabelFehler->setText(
            StringTools::substResourceString(6300, QStringLiteral("{1}"), QString::number(IC::Limit())));
        // Shows the message without setting Fehler: the stored time is unchanged, so OK need not
        // be locked.
        LabelFehler->show();
        return;
    }
    p->setTzw(neu);
    ZeichneZeile();
    SetPanelDaten(row - 1);
}

bool TFormRechnen::IsDigit(const QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return true;
    const QString t = event->text();
    return t.size() == 1 && SpeedText::isDecimalSeparator(t.at(0));
}

// Control combinations are excluded so that shortcuts are not typed into a cell.
bool TFormRechnen::IsChar(const QKeyEvent* event)
{
    if (IsDigit(event))
        return true;
    const QString t = event->text();
    return !t.isEmpty() && (t.at(0).isPrint() || t.at(0) == u' ') && !(event->modifiers() & Qt::ControlModifier);
}

// Returning true keeps the key from the grid. Shortcuts are tested before the typing branch at the
// end, which would otherwise take keys meant for copying, pasting or deleting.
bool TFormRechnen::GridKeyDown(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const int c = Grid->col();
    const int r = Grid->row();
    const bool wertSpalte = istTextSpalte(c) || istWegSpalte(c);
    if ((ctrl && key == Qt::Key_Insert) || (ctrl && key == Qt::Key_C)) {
        PMKopierenClick();
        return true;
    }
    if ((shift && key == Qt::Key_Insert) || (ctrl && key == Qt::Key_V)) {
        PMEinfuegenClick();
        return true;
    }
    if (key == Qt::Key_Delete && wertSpalte) {
        PMLoeschenClick();
        return true;
    }
    // Enter is the table's in every column, never the window's OK: a user entering distances
    // row by row presses it in the speed columns as well.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (r + 1 < Grid->rowCount())
            Grid->setCurrentCell(c, r + 1);
        return true;
    }
    // Jumps over columns that are not typed into: 2, 4, 5, then 10 if entry times are in use.
    // Without a target the key goes back to the grid.
    if (key == Qt::Key_Right) {
        int ziel = -1;
        if (c <= 1)
            ziel = 2;
        else if (c <= 3)
            ziel = 4;
        else if (c == 4)
            ziel = 5;
        else if (c <= 9 && mitEinfahrzeiten())
            ziel = 10;
        if (ziel < 0)
            return false;
        Grid->setCurrentCell(ziel, r);
        return true;
    }
    // The way back, 10, 5, 4, 2; from column 2 the cursor stays where it is.
    if (key == Qt::Key_Left) {
        int ziel = 2;
        if (c > 10 && mitEinfahrzeiten())
            ziel = 10;
        else if (c > 5)
            ziel = 5;
        else if (c == 5)
            ziel = 4;
        Grid->setCurrentCell(ziel, r);
        return true;
    }
    // Typing on a cell opens the entry box and passes the key on, so the first character is not
    // lost. The box has its whole text selected, so that character replaces the old value. The
    // release is sent too, because EditValueKeyUp checks the number then.
    if ((istTextSpalte(c) && IsChar(event)) || (istWegSpalte(c) && IsDigit(event))) {
        PMChangeClick();
        if (!EditValue->isHidden()) {
            QKeyEvent copy(QEvent::KeyPress, key, mods, event->text());
            QCoreApplication::sendEvent(EditValue, &copy);
            QKeyEvent release(QEvent::KeyRelease, key, mods, event->text());
            QCoreApplication::sendEvent(EditValue, &release);
        }
        return true;
    }
    return HelpGrund(event);
}

bool TFormRechnen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress)
        return GridKeyDown(static_cast<QKeyEvent*>(event));
    if (watched == EditValue) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Caught before the box or the window sees them: Enter would otherwise reach the
            // window's own key handling and Escape could close it.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
                EditValueKeyDown(key);
                return true;
            }
            return EditValueKeyPress(key);
        }
        if (event->type() == QEvent::KeyRelease) {
            EditValueKeyUp();
            return false;
        }
        // Leaving the box by mouse or Tab takes the text over as Enter does.
        if (event->type() == QEvent::FocusOut) {
            EditValueExit();
            return false;
        }
    }
    if (event->type() == QEvent::KeyPress && watched != EditValue && qobject_cast<QPushButton*>(watched))
        return HelpGrund(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

// ---- menu ----

void TFormRechnen::PopupMenu1Popup()
{
    // Sets the menu for the current cell: first texts and entries by column, then the case where
    // nothing may be changed, which hides the value commands again.
    const int c = Grid->col();
    const int r = Grid->row();
    const ERechnenZwischenzeitWegData* p = aktuelleZeile();
    PMChange->setText(c == 0 ? LoadStr(6352) : c == 8 ? LoadStr(6353) : c == 11 ? LoadStr(6354) : LoadStr(6355));
    PMLoeschen->setText(c == 15 ? LoadStr(6357) : LoadStr(6356));
    const bool kopierbar = istTextSpalte(c) || istWegSpalte(c);
    PMKopieren->setVisible(kopierbar);
    PMEinfuegen->setVisible(kopierbar);
    // Text can be pasted only into a lane column and a distance only into a distance column.
    PMEinfuegen->setEnabled((!ClipboardValueString.isEmpty() && istTextSpalte(c))
                            || (ClipboardValueFloat >= 0 && istWegSpalte(c)));
    PMLoeschen->setVisible(kopierbar || c == 15);
    const bool standard = c == 6 || c == 8 || c == 11 || c == 13;
    PMStandard->setVisible(standard);
    PMChange->setVisible(standard || (c == 0 && p && !p->getIsDefault()));
    const bool zeilen = r > 0 && c == 1;
    PMAddLine->setVisible(zeilen);
    MPDeleteLine->setVisible(zeilen);
    PMClose->setVisible(zeilen);
    const int anzahl = p ? p->parent()->size() : 0;
    // A pair holds at most 10 lines and keeps at least one.
    PMAddLine->setEnabled(anzahl < 10);
    MPDeleteLine->setEnabled(anzahl > 1);
    const bool aus = r == 0 || c == 1 || c == 3 || c == 7 || c == 9 || c == 12 || c == 14
        || (c == 6 && !mitFahrzeuglaenge()) || ((c == 10 || c == 11) && !mitEinfahrzeiten())
        || (Fehler != 0 && r != MZeileSelektiert);
    // The commands for adding and deleting lines are left out of this list, since they belong to
    // column 1, where all value commands are hidden.
    if (aus) {
        for (QAction* a : {PMStandard, PMChange, PMLoeschen, PMKopieren, PMEinfuegen})
            a->setVisible(false);
    }
}

// Fills one of the two clipboard values and empties the other, so that their content also tells
// which kind of column can take it.
void TFormRechnen::PMKopierenClick()
{
    const ERechnenZwischenzeitWegData* p = aktuelleZeile();
    if (!p)
        return;
    switch (Grid->col()) {
    case 2:
    case 4:
        ClipboardValueString = Grid->col() == 2 ? p->m_SpurkennungR : p->m_SpurkennungE;
        ClipboardValueFloat = -1;
        break;
    case 5:
        ClipboardValueFloat = p->m_UWeg;
        ClipboardValueString.clear();
        break;
    case 10:
        if (mitEinfahrzeiten()) {
            ClipboardValueFloat = p->getEWeg();
            ClipboardValueString.clear();
        }
        break;
    default: break;
    }
}

void TFormRechnen::PMEinfuegenClick()
{
    ERechnenZwischenzeitWegData* p = aktuelleZeile();
    if (!p)
        return;
    const int c = Grid->col();
    if (c == 2 && !ClipboardValueString.isEmpty())
        p->setSpurkennungR(ClipboardValueString);
    else if (c == 4 && !ClipboardValueString.isEmpty())
        p->setSpurkennungE(ClipboardValueString);
    else if (c == 5 && ClipboardValueFloat >= 0)
        p->m_UWeg = ClipboardValueFloat;
    else if (c == 10 && mitEinfahrzeiten() && ClipboardValueFloat >= 0)
        p->m_EWeg = ClipboardValueFloat;
    // The distances have changed, so a time set by hand no longer fits them and the calculated one
    // applies again.
    p->setTzwM(false);
    ZeichneZeile();
    TestZwischenzeit(p->getTzw());
    SetPanelDaten(Grid->row() - 1);
}

// Deleting a lane name leaves a hand-set intergreen alone, deleting a distance drops it, and in
// column 15 dropping it is the whole deletion.
void TFormRechnen::PMLoeschenClick()
{
    ERechnenZwischenzeitWegData* p = aktuelleZeile();
    if (!p)
        return;
    switch (Grid->col()) {
    case 2: p->setSpurkennungR(QString()); break;
    case 4: p->setSpurkennungE(QString()); break;
    case 5:
        p->m_UWeg = 0;
        p->setTzwM(false);
        break;
    case 10:
        p->m_EWeg = 0;
        p->setTzwM(false);
        break;
    case 15: p->setTzwM(false); break;
    default: break;
    }
    ZeichneZeile();
    ClearFehler();
    SetPanelDaten(Grid->row() - 1);
}

// Writing 0 returns a value to its standard. Columns 13, 6 and 11 are named; what remains is the
// clearing speed in column 8.
void TFormRechnen::PMStandardClick()
{
    ERechnenZwischenzeitWegData* p = aktuelleZeile();
    if (!p)
        return;
    switch (Grid->col()) {
    case 13: p->m_Tue = 0; break;
    case 6: p->m_FL = 0; break;
    case 11: p->m_Ev = 0; break;
    default: p->m_Rv = 0; break;
    }
    p->setTzwM(false);
    SetPanelDaten(Grid->row() - 1);
    Grid->viewport()->update();
}

// Opens the right editor for the current column: a value dialog for length and amber time, a speed
// dialog, or the entry box for text and distances. A cancelled dialog leaves the row as it was.
void TFormRechnen::PMChangeClick()
{
    ERechnenZwischenzeitWegData* p = aktuelleZeile();
    if (!p)
        return;
    const int c = Grid->col();
    const int r = Grid->row();
    const int von = p->getVon();
    const int nach = p->getNach();
    const auto wertDialog = [&](int art, float wert, const std::function<void(float)>& setzen) {
        auto* dialog = EO::windowAs<EO::IValueDialog>(EO::FTueLang);
        auto* window = dynamic_cast<QDialog*>(dialog);
        if (!window) {
            TMsgBox::ShowMessageBox(14950, 1001, MbOk | MbIconInformation);
            return false;
        }
        dialog->SetWert(art, int(wert), GetGrpBez(von));
        const int ergebnis = ModalRunner::run(*window);
        float neu = float(dialog->GetWert());
        // A stored length of 0 would mean the group's standard again. Where that standard is above
        // 0, a chosen 0 is therefore kept as a tiny positive number that still calculates as
        // nearly 0.
        if (art == 1 && neu == 0 && SigGrpStamm[von].FLang > 0)
            neu = 1e-8f;
        // Result 2 means accepted; after any other the value just read is thrown away.
        if (ergebnis != 2)
            return false;
        setzen(neu);
        return true;
    };
    const auto geschwindigkeit = [&](int art, float wert, int gruppe, const std::function<void(float)>& setzen) {
        TFormGeschw* dialog = EO::heldOrMade(FormGeschw, EO::FGeschw);
        if (!dialog)
            return false;
        dialog->SetV(art, wert, SigGrpStamm[gruppe].KFBP != 1, GetGrpBez(gruppe));
        if (ModalRunner::run(*dialog) != 2)
            return false;
        setzen(dialog->GetV());
        return true;
    };
    bool geaendert = true;
    switch (c) {
    case 0:
        p->SetDefaults();
        Grid->viewport()->update();
        // Resetting the whole line to its standards needs none of the steps below.
        return;
    case 2:
    case 4:
        EditValue->setText(c == 2 ? p->m_SpurkennungR : p->m_SpurkennungE);
        startDirectEdit(c, r);
        break;
    case 5:
    case 10:
        EditValue->setText(QLocale().toString(double(c == 5 ? p->m_UWeg : p->getEWeg()), 'f', 2)
                           + QStringLiteral(" "));
        startDirectEdit(c, r);
        break;
    case 6:
        geaendert = wertDialog(1, p->getFLOrDefault(), [p](float v) { p->setFLOrDefault(v); });
        break;
    case 11:
        geaendert = geschwindigkeit(2, p->getEvOrDefault(), nach, [p](float v) { p->setEvOrDefault(v); });
        break;
    case 13:
        geaendert = wertDialog(2, p->getTueOrDefault(), [p](float v) { p->setTueOrDefault(v); });
        break;
    default:
        geaendert = geschwindigkeit(1, p->getRvOrDefault(), von, [p](float v) { p->setRvOrDefault(v); });
        break;
    }
    if (!geaendert)
        return;
    p->setTzwM(false);
    SetPanelDaten(r - 1);
    Grid->viewport()->update();
    TestZwischenzeit(p->getTzw());
}

void TFormRechnen::PMAddLineClick()
{
    if (!aktuelleZeile())
        return;
    TempRe_ErgMap.InsertNewRow(Grid->row() - 1);
    zeilenZahlSetzen();
    Grid->viewport()->update();
    // Inserting shifts the lines that follow, so the kept position of the search for gaps would
    // point at another line.
    TestAbZeile = 0;
    TestAbSpalte = 0;
}

void TFormRechnen::MPDeleteLineClick()
{
    if (!aktuelleZeile())
        return;
    TempRe_ErgMap.RemoveRow(Grid->row() - 1);
    zeilenZahlSetzen();
    Grid->viewport()->update();
    TestAbZeile = 0;
    TestAbSpalte = 0;
}

// ---- edit box ----

void TFormRechnen::startDirectEdit(int col, int row)
{
    // The cell is remembered because the grid's current cell may have moved on by the time the
    // text is taken over.
    EditValueCol = col;
    EditValueRow = row;
    const QRect cell = Grid->cellRect(col, row);
    // The box is a child of the window, not of the grid, so the cell's corner is converted to
    // window coordinates.
    const QPoint origin = Grid->viewport()->mapTo(this, cell.topLeft());
    EditValue->setGeometry(origin.x(), origin.y(), cell.width() + int(3 * m_scale), cell.height() + int(2 * m_scale));
    EditValue->show();
    EditValue->raise();
    EditValue->setFocus();
    EditValue->selectAll();
}

void TFormRechnen::endDirectEdit()
{
    // Hiding the box makes it lose the focus, which would run EditValueExit and take over the text
    // that is being dropped; the flag prevents that.
    m_editClosing = true;
    EditValue->hide();
    Grid->setFocus();
    m_editClosing = false;
}

// Returning true swallows the key. In distance columns digits pass up to seven characters, or
// beyond that when a selection will be replaced; lane names are not filtered.
bool TFormRechnen::EditValueKeyPress(QKeyEvent* event)
{
    if (!istWegSpalte(EditValueCol))
        return false;
    const QString t = event->text();
    if (t.isEmpty() || !t.at(0).isPrint() || event->key() == Qt::Key_Backspace)
        return false;
    if (t.at(0).isDigit())
        return !(EditValue->text().length() < 7 || EditValue->hasSelectedText());
    // A point reads as the decimal comma, as in the speed boxes: dropping it would make
    // "5.5" a distance of 55 m.
    if (t.size() == 1 && SpeedText::isDecimalSeparator(t.at(0)))
        return false;
    return true;
}

// Checks the number after each key and puts back the last good one if it is unreadable or out of
// range: typing 10000 returns to 1000. An empty box is allowed, so that a new number can be
// started.
void TFormRechnen::EditValueKeyUp()
{
    if (!istWegSpalte(EditValueCol) || EditValue->text().isEmpty())
        return;
    const std::optional<double> zahl = Dezimalzahl(EditValue->text());
    const double wert = zahl.value_or(0);
    if (!zahl || !wegEingabe(wert)) {
        EditValue->setText(QLocale().toString(EditValueLastDouble));
        EditValue->selectAll();
        EditValue->setFocus();
        return;
    }
    EditValueLastDouble = wert;
}

// Escape drops the text, and the other keys passed in here take it over into the remembered cell.
// Afterwards the time is tested, and the cursor moves down a row only if no error stands, which
// suits entering a column from top to bottom.
void TFormRechnen::EditValueKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        endDirectEdit();
        return;
    }
    ERechnenZwischenzeitWegData* p = TempRe_ErgMap.getERechnenZwischenzeitWegData(EditValueRow - 1, true);
    if (!p) {
        endDirectEdit();
        return;
    }
    double wert = 0;
    if (istWegSpalte(EditValueCol)) {
        // Text pasted into the box passes no key filter: it is read as strictly as typing.
        const std::optional<double> zahl = Dezimalzahl(EditValue->text());
        wert = zahl.value_or(0);
        if (!zahl || !wegEingabe(wert)) {
            // As the number conversion refuses it: the box stays open.
            m_editClosing = true;
            TMsgBox::ShowMessageBox(6201, 1004, MbOk | MbIconError);
            m_editClosing = false;
            EditValue->setFocus();
            return;
        }
    }
    Grid->setCurrentCell(EditValueCol, EditValueRow);
    switch (EditValueCol) {
    case 2: p->setSpurkennungR(EditValue->text()); break;
    case 4: p->setSpurkennungE(EditValue->text()); break;
    // Distances are kept to the centimetre: 12.346 becomes 1235 / 100 = 12.35.
    case 5: p->m_UWeg = float(std::round(wert * 100) / 100); break;
    case 10: p->m_EWeg = float(std::round(wert * 100) / 100); break;
    default: break;
    }
    endDirectEdit();
    ZeichneZeile();
    TestZwischenzeit(p->getTzw());
    if (Fehler == 0 && Grid->row() + 1 < Grid->rowCount())
        Grid->setCurrentCell(Grid->col(), Grid->row() + 1);
    SetPanelDaten(Grid->row() - 1);
}

void TFormRechnen::EditValueExit()
{
    // Nothing to take over if the box is being closed on purpose or is already hidden.
    if (m_editClosing || EditValue->isHidden())
        return;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EditValueKeyDown(&enter);
}

// ---- information panel ----

void TFormRechnen::SetPanelDaten(int index)
{
    // index counts from 0; if there is no such line the panel keeps its last text.
    const ERechnenZwischenzeitWegData* p = TempRe_ErgMap.getERechnenZwischenzeitWegData(index, true);
    if (!p)
        return;
    const int von = p->getVon();
    const int nach = p->getNach();
    // Entry distance 0 means there is no entering movement to describe, so its part of both lines
    // is left out.
    const bool einfahren = p->getEWeg() > 0;
    const QString key1 = QStringLiteral("{1}");
    const QString key2 = QStringLiteral("{2}");
    const QString key3 = QStringLiteral("{3}");
    QString zeile1 = StringTools::substResourceString(6362, key1, GetGrpBez(von));
    if (einfahren)
        zeile1 += StringTools::substResourceString(6363, key1, GetGrpBez(nach));
    const auto faehrt = [&](int id, int g, float v) {
        return StringTools::substString(
            StringTools::substResourceString(id, key1, QString::number(g + 1), key2, GetGrpBez(g)), key3,
            SpeedText::GetV(v, SigGrpStamm[g].KFBP != 1));
    };
    QString zeile2 = faehrt(6364, von, p->getRvOrDefault());
    if (einfahren)
        zeile2 += faehrt(6365, nach, p->getEvOrDefault());
    const float tzr = p->getTzr();
    LabelZeile1->setText(zeile1);
    LabelZeile2->setText(zeile2);
    // Shows the exact time and the next whole second: 4.213 gives "4,213" and 5.
    LabelTzrw->setText(StringTools::substResourceString(6366, key1, zahl(tzr, 3), key2,
                                                        QString::number(double(std::ceil(tzr)))));
}

void TFormRechnen::SetPanelInfo()
{
    SInfoEinblenden->setChecked(ZeigeInfoRechnen != 0);
    SInfoEinblenden->setToolTip(LoadStr(ZeigeInfoRechnen != 0 ? 6360 : 6361));
}

void TFormRechnen::SInfoEinblendenClick()
{
    ZeigeInfoRechnen = SInfoEinblenden->isChecked() ? 1 : 0;
    SInfoEinblenden->setToolTip(LoadStr(ZeigeInfoRechnen != 0 ? 6360 : 6361));
    // Makes the next timer tick show or hide the panel.
    MTopRow = 55555;
}

// Polls the top row, so that scrolling by any means moves the panel along. Other methods force a
// new placement by setting MTopRow to 55555.
void TFormRechnen::TimerPosTimer()
{
    const int top = Grid->topRow();
    if (top == MTopRow)
        return;
    MTopRow = top;
    // k is the selected row's distance from the top visible row and v the number of rows that fit
    // below the heading; outside 0 to v - 1 the row is out of view and the panel is hidden.
    const int k = MZeileSelektiert - top;
    if (Grid->rowCount() < 2)
        return;
    const int zeilenHoehe = std::max(Grid->rowHeight(1), 1);
    const int v = (Grid->viewport()->height() - Grid->rowHeight(0)) / zeilenHoehe;
    const bool sichtbar = ZeigeInfoRechnen != 0 && k >= 0 && k < v;
    if (sichtbar) {
        // The panel goes below the row while there is room, otherwise further up. At scale 1 with
        // v = 12, k = 7 gives 76 + 7 * 17 = 195 pixels from the grid's top and k = 8 gives 2 + 8 *
        // 17 = 138; 17 is a row of 16 with its line.
        const int s = k < v - 4 ? 76 : 2;
        PanelInfo->move(PanelInfo->x(), Grid->y() + int(s * m_scale) + int(k * 17 * m_scale));
        PanelInfo->raise();
    }
    PanelInfo->setVisible(sichtbar);
}
