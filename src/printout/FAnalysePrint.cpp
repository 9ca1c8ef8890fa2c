/*
 * Shows a recorded transcript as a picture over a time scale and lets the user load one from a
 * file, zoom, scroll, mark a range of seconds, and save or print it. setDisplayData hands a list
 * to the drawing area, whose reports arrive in OnDataListModified; resizing, scrolling and the
 * menu switches go through the same method, so layout, scroll bar and marked band are brought up
 * to date in one place. A chosen file is first read into a buffer list and moved into the shown
 * list only after it has passed the checks. FormShow sets the drawing area up and reads the
 * settings that FormClose writes, and FormClose also lets go of the lists. Mouse, wheel and key
 * input comes in through eventFilter.
 */
#include "printout/FAnalysePrint.h"

#include "common/FileNames.h"
#include "common/AppGlobals.h"
#include "common/Exception.h"
#include "common/PrintoutFacts.h"
#include "common/Settings.h"
#include "dialogs/DialogLook.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/ModalRunner.h"
#include "dialogs/PrintDialogs.h"
#include "platform/CodePage1252.h"
#include "platform/WholeFile.h"
#include "printing/PrintService.h"
#include "printing/Printer.h"
#include "printout/AnalysePrintDruck.h"
#include "printout/DisplayDataLines.h"
#include "printout/XScale.h"
#include "printout/DruckdatenDatei.h"
#include "text/MyEncoding.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// Does not own the window. The destructor sets it back to null, but only while it still points to
// the window being destroyed.
TFormAnalysePrint* FormAnalysePrint = nullptr;

namespace EO = EditorOpeners;
using Graphics2D::XScaleTick;

namespace {

// Size of the client area that buildControls lays out for, without the menu bar, whose height is
// added at run time. resizeEvent measures the first resize against the same figures, so both
// places must use these constants.
constexpr int kClientWidth = 1016;
constexpr int kClientHeight = 531;
// The design places below the menu bar.
constexpr int kScrollBoxHeight = 456;
constexpr int kScrollBarHeight = 17;
// The scroll bar starts under the start of the time scale.
constexpr int kScrollBarLeft = 151;
constexpr int kStatusBarHeight = 20;
// A wheel notch.
constexpr int kWheelStep = 120;
// Tick distance that counts as 100%. The zoom in percent is distance / 1.6 * 100, so a stored
// distance of 2.4 stands for 150%.
constexpr double kTickDistanceAtZoom1 = 1.6;
// Also the prefix of the settings keys read in FormShow and written in FormClose; changing it
// would orphan the stored values.
const QString kFormName = QStringLiteral("FormAnalysePrint");

// Returns the widget it was given, so that creating, naming and assigning fit into one expression
// while the concrete type is kept.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A value that was not found is passed as -1 and gives "-1s"; UpdateSelectionLabels hides the
// fields when there is no range.
QString secondsText(int value) { return QString::number(value) + QLatin1Char('s'); }

// The static cast rests on getType alone: an item that reports dtPhase must be a DisplayDataPhase.
// Other items give null, which callers use to skip them.
const DisplayDataPhase* asPhase(const IDisplayData* item)
{
    return item->getType() == IDisplayData::dtPhase ? static_cast<const DisplayDataPhase*>(item) : nullptr;
}

} // namespace

// Qt keeps override cursors on a stack, so each of these objects pushes one entry and pops one.
// They must be scoped objects that end in reverse order of creation, or the wrong cursor is
// removed.
ShowWaitCursor::ShowWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
ShowWaitCursor::~ShowWaitCursor() { QGuiApplication::restoreOverrideCursor(); }

// Disables the item for the lifetime of the object. The destructor enables it without looking at
// its earlier state, so use this only on an item that is enabled beforehand; a null item is
// ignored.
DisableEnableMenu::DisableEnableMenu(QAction* item) : m_item(item)
{
    if (m_item)
        m_item->setEnabled(false);
}

DisableEnableMenu::~DisableEnableMenu()
{
    if (m_item)
        m_item->setEnabled(true);
}

// The menu has to be built first, because buildControls places everything below the height it asks
// of MainMenu. The same height is then added to the design height for the first resize.
TFormAnalysePrint::TFormAnalysePrint() : TEditorForm(EO::FDruckIstAuswerten, Announce::Open)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Auswertung Mitschreiben aus CPU"));
    // Sizeable, unlike the editors.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);

    buildMenu();
    buildControls();
    const int menuHeight = MainMenu->sizeHint().height();
    setMinimumSize(930, 400);
    resize(kClientWidth, kClientHeight + menuHeight);

    // Shifts the label within the gap before EditDiff. At a scale factor of 1 it moves from x =
    // 270 to 288, still left of the field at 340; the product is cut down to whole pixels.
    if (StringTools().getIsEnglish())
        LabelDiff->move(LabelDiff->x() + int(18 * TDisplayScaling(this).displaySkalierungsFaktor), LabelDiff->y());

    routeKeys();
}

// Made when a file is first chosen: a file dialog reads its folder as soon as it is made and
// hands in what it found through the message loop, which the window's first opening would wait on.
void TFormAnalysePrint::dateiDialoge()
{
    // OpenData stands for both dialogs: they are made together, so its being set means that
    // SaveData exists too. Calling this again costs nothing, and each user of a dialog calls it
    // first.
    if (OpenData)
        return;
    const auto dialog = [this](const char* name, const QString& title, const QString& filter,
                               QFileDialog::AcceptMode mode) {
        auto* d = named(new QFileDialog(this), name);
        d->setOption(QFileDialog::DontUseNativeDialog);
        d->setWindowTitle(title);
        d->setNameFilter(filter);
        // Qt appends this when the typed name has no suffix, so "Bereich1" is saved as
        // "Bereich1.kvm".
        d->setDefaultSuffix(QStringLiteral("kvm"));
        d->setAcceptMode(mode);
        return d;
    };
    OpenData = dialog("OpenData", QStringLiteral("Mitschrift öffnen"),
                      QStringLiteral("Mitschrift (*.kvm *.kvr *.txt);;Korvalinde Mitschrift (*.kvm);;"
                                     "Terminal Mitschrift (*.txt);;Korvalinde Duckdaten (*.kvr)"),
                      QFileDialog::AcceptOpen);
    OpenData->setFileMode(QFileDialog::ExistingFile);
    SaveData = dialog("SaveData", QStringLiteral("Markierten Bereich speichern"),
                      QStringLiteral("Korvalinde Mitschrift (*.kvm)"), QFileDialog::AcceptSave);
}

TFormAnalysePrint::~TFormAnalysePrint()
{
    // The override cursor belongs to the whole application. If the window went during a drag
    // without this, the drag cursor would stay over the other windows.
    setScreenCursor(Qt::ArrowCursor);
    // The drawing lets go of the lists before they go.
    m_DrawingArea.setDisplayData(nullptr, false, {});
    if (FormAnalysePrint == this)
        FormAnalysePrint = nullptr;
}

// Creates the actions and connects them. What an item does is partly carried in its data(): the
// zoom items hold their percentage there, and AnsichtZoomClick reads it back.
void TFormAnalysePrint::buildMenu()
{
    MainMenu = named(new QMenuBar(this), "MainMenu");
    const auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    const auto checkable = [&item](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = item(menu, name, caption);
        a->setCheckable(true);
        return a;
    };
    // The shortcuts are shown in the menu; the window's key handling carries them out, so
    // that a key the window itself uses for the same item zooms once.
    const auto shown = [](QAction* a, const QKeySequence& key) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetShortcut);
    };

    MDatei = named(MainMenu->addMenu(QStringLiteral("Datei")), "MDatei");
    MDateiDatenLaden = item(MDatei, "MDateiDatenLaden", QStringLiteral("Daten laden"));
    connect(MDateiDatenLaden, &QAction::triggered, this, &TFormAnalysePrint::MDateiDatenLadenClick);
    MDateiDatenBereichSpeichern =
        item(MDatei, "MDateiDatenBereichSpeichern", QStringLiteral("Markierten Bereich speichern"));
    MDateiDatenBereichSpeichern->setEnabled(false);
    connect(MDateiDatenBereichSpeichern, &QAction::triggered, this,
            &TFormAnalysePrint::MDateiDatenBereichSpeichernClick);
    MDateiSchliessen = item(MDatei, "MDateiSchliessen", QStringLiteral("Schließen"));
    connect(MDateiSchliessen, &QAction::triggered, this, &TFormAnalysePrint::BtnCloseClick);

    MDrucken = named(MainMenu->addMenu(QStringLiteral("Drucken")), "MDrucken");
    // Whether a marked range can be printed is worked out when the menu opens, so changes to the
    // selection need not keep the item up to date.
    connect(MDrucken, &QMenu::aboutToShow, this, &TFormAnalysePrint::MDruckenClick);
    MDruckenAlles = item(MDrucken, "MDruckenAlles", QStringLiteral("Alles"));
    connect(MDruckenAlles, &QAction::triggered, this, &TFormAnalysePrint::MDruckenAllesClick);
    MDruckenMarkiertenBereich = item(MDrucken, "MDruckenMarkiertenBereich", QStringLiteral("Markierten Bereich"));
    connect(MDruckenMarkiertenBereich, &QAction::triggered, this, &TFormAnalysePrint::MDruckenMarkiertenBereichClick);

    MSekundenanzeige = named(MainMenu->addMenu(QStringLiteral("Sekundenanzeige")), "MSekundenanzeige");
    MSekundenanzeigeWieSignalzeitenplan =
        checkable(MSekundenanzeige, "MSekundenanzeigeWieSignalzeitenplan", QStringLiteral("Wie Signalzeitenplan"));
    MSekundenanzeigeFortlaufend = checkable(MSekundenanzeige, "MSekundenanzeigeFortlaufend", QStringLiteral("Fortlaufend"));
    // The two items act as alternatives, but no action group ties them together:
    // MSekundenanzeigeClick keeps exactly one of them checked.
    for (QAction* a : {MSekundenanzeigeWieSignalzeitenplan, MSekundenanzeigeFortlaufend})
        connect(a, &QAction::triggered, this, [this, a] { MSekundenanzeigeClick(a); });

    MAnsicht = named(MainMenu->addMenu(QStringLiteral("Ansicht")), "MAnsicht");
    MAnsichtZoom = named(MAnsicht->addMenu(QStringLiteral("Zoom")), "MAnsichtZoom");
    connect(MAnsichtZoom, &QMenu::aboutToShow, this, &TFormAnalysePrint::MAnsichtZoomClick);
    MAnsichtZoomKleiner = item(MAnsichtZoom, "MAnsichtZoomKleiner", QStringLiteral("Kleiner"));
    shown(MAnsichtZoomKleiner, QKeySequence(Qt::KeypadModifier | Qt::Key_Slash));
    MAnsichtZoomGroesser = item(MAnsichtZoom, "MAnsichtZoomGroesser", QStringLiteral("Größer"));
    shown(MAnsichtZoomGroesser, QKeySequence(Qt::Key_Plus));
    MAnsichtZoom->addSeparator();
    MAnsichtZoom50 = checkable(MAnsichtZoom, "MAnsichtZoom50", QStringLiteral("50%"));
    MAnsichtZoom100 = checkable(MAnsichtZoom, "MAnsichtZoom100", QStringLiteral("100%"));
    shown(MAnsichtZoom100, QKeySequence(Qt::ControlModifier | Qt::Key_O));
    MAnsichtZoom150 = checkable(MAnsichtZoom, "MAnsichtZoom150", QStringLiteral("150%"));
    MAnsichtZoom200 = checkable(MAnsichtZoom, "MAnsichtZoom200", QStringLiteral("200%"));
    // Absolute zoom percentages. MAnsichtZoomClick also compares them with the current zoom to set
    // the check marks.
    const std::pair<QAction*, int> presets[] = {
        {MAnsichtZoom50, 50}, {MAnsichtZoom100, 100}, {MAnsichtZoom150, 150}, {MAnsichtZoom200, 200}};
    for (const auto& [a, tag] : presets) {
        a->setData(tag);
        // The init capture "a = a" makes a copy of the pointer; a structured binding cannot be
        // captured directly before C++20.
        connect(a, &QAction::triggered, this, [this, a = a] { AnsichtZoomClick(a); });
    }
    // Unlike the presets, these two are differences in percentage points. AnsichtZoomClick tells
    // them apart by the action, not by the sign of the number.
    MAnsichtZoomKleiner->setData(-10);
    MAnsichtZoomGroesser->setData(10);
    for (QAction* a : {MAnsichtZoomKleiner, MAnsichtZoomGroesser})
        connect(a, &QAction::triggered, this, [this, a] { AnsichtZoomClick(a); });
    MAnsichtAutomatischScrollen =
        checkable(MAnsicht, "MAnsichtAutomatischScrollen", QStringLiteral("Automatisch Scrollen"));
    connect(MAnsichtAutomatischScrollen, &QAction::triggered, this,
            &TFormAnalysePrint::MAnsichtAutomatischScrollenClick);
    MAnsichtRotgelbUndGelbzeiten =
        checkable(MAnsicht, "MAnsichtRotgelbUndGelbzeiten", QStringLiteral("Rotgelb und Gelbzeiten"));
    MAnsichtRotzeiten = checkable(MAnsicht, "MAnsichtRotzeiten", QStringLiteral("Rotzeiten"));
    // Qt turns the check mark over before it emits triggered, so the handler already finds the new
    // state.
    for (QAction* a : {MAnsichtRotgelbUndGelbzeiten, MAnsichtRotzeiten})
        connect(a, &QAction::triggered, this, &TFormAnalysePrint::ToggleClick);
    MAnsicht->addSeparator();
    AlleAnzeigenStandard1 = item(MAnsicht, "AlleAnzeigenStandard1", QStringLiteral("Alle Anzeigen Standard"));
    connect(AlleAnzeigenStandard1, &QAction::triggered, this, &TFormAnalysePrint::AlleAnzeigenStandard1Click);
}

// Places the controls at fixed positions for the design size. FormResize later shifts them by the
// change in size only, so a position given here must be right for kClientWidth by kClientHeight
// plus the menu.
void TFormAnalysePrint::buildControls()
{
    const int top = MainMenu->sizeHint().height();
    MainMenu->setGeometry(0, 0, kClientWidth, top);

    ScrollBox = named(new QScrollArea(this), "ScrollBox");
    // The label keeps the size of its picture instead of being stretched to the viewport; that is
    // what gives the area something to scroll.
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setGeometry(0, top, kClientWidth, kScrollBoxHeight);
    ImageTraffic = named(new QLabel, "ImageTraffic");
    // With the picture in the top left corner, mouse coordinates in the label are picture pixels,
    // which tickAt converts to millimetres without any offset.
    ImageTraffic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without tracking, Qt reports moves only while a button is held, and the cursor could not
    // change when it hovers over an end of the marked range.
    ImageTraffic->setMouseTracking(true);
    ImageTraffic->installEventFilter(this);
    ScrollBox->setWidget(ImageTraffic);

    // Lays the window's own bar over the lower edge of the box: 456 - 17 - 1 puts it 438 pixels
    // below the menu. ResizeScrollBar comes to the same place at the design size.
    const int barTop = top + kScrollBoxHeight - kScrollBarHeight - 1;
    ScrollBoxShaowLeft = named(new QFrame(this), "ScrollBoxShaowLeft");
    ScrollBoxShaowLeft->setFrameShape(QFrame::StyledPanel);
    ScrollBoxShaowLeft->setGeometry(0, barTop, kScrollBarLeft, kScrollBarHeight);
    ScrollBoxShaowLeft->hide();
    const int cornerWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    ShapeRightScrollbar = named(new QFrame(this), "ShapeRightScrollbar");
    ShapeRightScrollbar->setFrameShape(QFrame::StyledPanel);
    ShapeRightScrollbar->setGeometry(kClientWidth - cornerWidth, barTop, cornerWidth, kScrollBarHeight);
    ShapeRightScrollbar->hide();
    ScrollBarOffset = named(new QScrollBar(Qt::Horizontal, this), "ScrollBarOffset");
    ScrollBarOffset->setGeometry(kScrollBarLeft, barTop, kClientWidth - kScrollBarLeft, kScrollBarHeight);
    ScrollBarOffset->setPageStep(5);
    ScrollBarOffset->setRange(0, 0);
    ScrollBarOffset->hide();
    // valueChanged also fires when code sets the value. Places that move the bar as part of a
    // recalculation block its signals, or they would start another one.
    connect(ScrollBarOffset, &QScrollBar::valueChanged, this, &TFormAnalysePrint::ScrollBarOffsetChange);

    const int row = top + kScrollBoxHeight + 14;
    const auto label = [this, row](const char* name, const QString& text, int x) {
        auto* l = named(new QLabel(text, this), name);
        l->setTextFormat(Qt::PlainText);
        l->move(x, row + 3);
        l->adjustSize();
        return l;
    };
    const auto edit = [this, row](const char* name, int x) {
        auto* e = named(new QLineEdit(this), name);
        // The fields only display values. Without focus they cannot take the keys that
        // FormShortCut handles.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setGeometry(x, row, 57, 21);
        return e;
    };
    LabelSelection = label("LabelSelection", QStringLiteral("Auswahl:"), 8);
    LabelStartSel = label("LabelStartSel", QStringLiteral("Start:"), 64);
    EditStartSel = edit("EditStartSel", 98);
    LabelEndSel = label("LabelEndSel", QStringLiteral("Ende:"), 168);
    EditEndSel = edit("EditEndSel", 200);
    LabelDiff = label("LabelDiff", QStringLiteral("Abstand:"), 270);
    EditDiff = edit("EditDiff", 340);
    LabelPrinting = label("LabelPrinting", QStringLiteral("Drucken 1 von 2"), 420);
    // Gives the label a fixed width, since Print puts other texts into it and does not adjust the
    // size again.
    LabelPrinting->resize(140, LabelPrinting->height());
    LabelPrinting->hide();
    ProgressBarPrint = named(new QProgressBar(this), "ProgressBarPrint");
    ProgressBarPrint->setGeometry(560, row + 2, 300, 17);
    ProgressBarPrint->setTextVisible(false);
    ProgressBarPrint->hide();
    BtnClose = editorButton(this, "BtnClose", QStringLiteral("Schließen"), QRect(kClientWidth - 83, row - 2, 75, 25));
    connect(BtnClose, &QPushButton::clicked, this, &TFormAnalysePrint::BtnCloseClick);

    StatusBar = named(new QStatusBar(this), "StatusBar");
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setGeometry(0, top + kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight);
    m_statusZoom = named(new QLabel(QStringLiteral("999%"), StatusBar), "StatusBarZoom");
    m_statusZoom->setTextFormat(Qt::PlainText);
    m_statusZoom->setAlignment(Qt::AlignCenter);
    m_statusZoom->setFixedWidth(40);
    m_statusNote = named(new QLabel(QStringLiteral("Mitschrift oder Dateiname"), StatusBar), "StatusBarNote");
    m_statusNote->setTextFormat(Qt::PlainText);
    StatusBar->addWidget(m_statusZoom);
    StatusBar->addWidget(m_statusNote, 1);

    // Hidden until UpdateSelectionLabels finds a marked range; the same seven widgets are switched
    // there together.
    for (QWidget* w : {static_cast<QWidget*>(LabelSelection), static_cast<QWidget*>(LabelStartSel),
                       static_cast<QWidget*>(EditStartSel), static_cast<QWidget*>(LabelEndSel),
                       static_cast<QWidget*>(EditEndSel), static_cast<QWidget*>(LabelDiff),
                       static_cast<QWidget*>(EditDiff)})
        w->hide();
}

// Panel 0 is the zoom; any other number gives the note.
QString TFormAnalysePrint::statusText(int panel) const
{
    return panel == 0 ? m_statusZoom->text() : m_statusNote->text();
}

// ---- Modes and the shown list ----

void TFormAnalysePrint::setShowPrintDataActive(bool b)
{
    MDateiDatenLaden->setEnabled(!b);
    m_DisplayMode = b ? dmPrintData : dmNone;
}

void TFormAnalysePrint::setShowAnalysedDataActive(bool b)
{
    MDateiDatenLaden->setEnabled(b);
    m_DisplayMode = b ? dmAnalysedData : dmNone;
}

void TFormAnalysePrint::ShowPrintData()
{
    setShowPrintDataActive(true);
    // An empty name brings the original title back and clears the file part, so a printout of this
    // data is not titled with a file loaded earlier.
    setCaption(QString());
    m_statusNote->setText(LoadStr(9311));
    EO::showInFront(this);
}

// Switches the drawing first and destroys afterwards, so the drawing does not hold a pointer to a
// list that has gone. With bDeleteDisplayDataList the window takes ownership of the list; without
// it the caller keeps the list and must have it replaced here before destroying it.
void TFormAnalysePrint::setDisplayData(DisplayDataList* list, bool bDeleteDisplayDataList)
{
    // The drawing never destroys a list; one handed over to own is kept here until the
    // drawing shows another.
    DisplayDataList* previous = m_DrawingArea.getDisplayData();
    m_DrawingArea.setDisplayData(list, false, [this](DisplayDataList* l) { OnDataListModified(l); });
    if (bDeleteDisplayDataList) {
        // Covers a list passed in a second time as well: replaceOwnedList leaves it alone when it
        // is already the owned one.
        replaceOwnedList(list);
    } else if (m_pOwnedList && previous == m_pOwnedList.get() && list != previous) {
        replaceOwnedList(nullptr);
    }
}

void TFormAnalysePrint::replaceOwnedList(DisplayDataList* list)
{
    // Resetting a unique_ptr to the pointer it already holds would destroy the list and keep a
    // dangling pointer.
    if (m_pOwnedList.get() == list)
        return;
    // The band may point into the list that goes.
    if (m_pOwnedList)
        clearSelection();
    m_pOwnedList.reset(list);
}

// For callers that know a list is shown. The assertion works in debug builds only; a release build
// returns null.
DisplayDataList* TFormAnalysePrint::getDisplayDataList() const
{
    DisplayDataList* list = m_DrawingArea.getDisplayData();
    Q_ASSERT(list);
    return list;
}

// ---- Showing and closing ----

void TFormAnalysePrint::FormShow()
{
    {
        // The bar may still stand where the last showing left it. Unblocked, resetting it would
        // run ScrollBarOffsetChange before the drawing area has been initialised again.
        const QSignalBlocker quiet(ScrollBarOffset);
        ScrollBarOffset->setValue(0);
    }
    m_DrawingArea.setImage(ImageTraffic);
    m_DrawingArea.setColorPixelFormat(Graphics2D::pf8bit);
    m_DrawingArea.setHeight(200);
    m_DrawingArea.setWidth(260);
    m_DrawingArea.Init();
    // Gives a valid starting zoom. ZoomScale ignores values out of range, so an unusable stored
    // distance leaves the window at 100%.
    ZoomScale(100, false);
    m_DrawingArea.Redraw();

    TSettings* settings = TSettings::getInstance();
    settings->ReadPosition(this);
    MSekundenanzeigeFortlaufend->setChecked(settings->ReadBool(kFormName + QStringLiteral("_DisplayContinueTime"), false));
    MAnsichtAutomatischScrollen->setChecked(settings->ReadBool(kFormName + QStringLiteral("_AutomaticScrolling"), true));
    MAnsichtRotgelbUndGelbzeiten->setChecked(
        settings->ReadBool(kFormName + QStringLiteral("_RotgelbGelbZeiten"), true));
    MAnsichtRotzeiten->setChecked(settings->ReadBool(kFormName + QStringLiteral("_Rotzeiten"), true));
    const double tickDistance = settings->ReadDouble(kFormName + QStringLiteral("_TickDistance"), kTickDistanceAtZoom1);
    // The setting holds a distance, not a percentage: 2.4 / 1.6 * 100 gives 150. The default
    // distance gives 100.
    ZoomScale(tickDistance / kTickDistanceAtZoom1 * 100, false);

    // Null means that no item was clicked: the state just read for Fortlaufend stays, and the
    // other item is set to its opposite.
    MSekundenanzeigeClick(nullptr);
    UpdateSelectionLabels();
}

void TFormAnalysePrint::FormHide()
{
    setScreenCursor(Qt::ArrowCursor);
}

// The base class may refuse to close. Settings are saved and lists released only after it has
// accepted the event, so a refused close leaves the window intact.
void TFormAnalysePrint::closeEvent(QCloseEvent* event)
{
    TEditorForm::closeEvent(event);
    if (event->isAccepted())
        FormClose();
}

// Undoes what a showing has set up: mode, buffer, shown list and owned list, in that order, then
// saves the settings. The close handler comes last, so it finds the window already without data.
void TFormAnalysePrint::FormClose()
{
    setShowPrintDataActive(false);
    if (Graphics2D::XScale* scale = m_DrawingArea.getXScale())
        scale->HideAllTicks();
    m_pDisplayTestDataList.reset();
    setDisplayData(nullptr, false);
    // setDisplayData destroys the owned list only if it was the one shown; this call also releases
    // one that was not.
    replaceOwnedList(nullptr);

    TSettings* settings = TSettings::getInstance();
    settings->WritePosition(this);
    settings->WriteBool(kFormName + QStringLiteral("_DisplayContinueTime"), MSekundenanzeigeFortlaufend->isChecked());
    settings->WriteBool(kFormName + QStringLiteral("_AutomaticScrolling"), MAnsichtAutomatischScrollen->isChecked());
    settings->WriteBool(kFormName + QStringLiteral("_RotgelbGelbZeiten"), MAnsichtRotgelbUndGelbzeiten->isChecked());
    settings->WriteBool(kFormName + QStringLiteral("_Rotzeiten"), MAnsichtRotzeiten->isChecked());
    // Without a scale there is no distance to store, and the earlier setting is left as it is.
    if (const Graphics2D::XScale* scale = m_DrawingArea.getXScale())
        settings->WriteDouble(kFormName + QStringLiteral("_TickDistance"), scale->getTickDistance());
    // The handler may replace itself.
    const std::function<void()> handler = m_OnFormClose;
    if (handler)
        handler();
}

// The flag turns away a second call that comes in while close() or the message box is still
// running, so the user gets one message. It must be cleared at the end, or a later showing could
// not report the error again.
void TFormAnalysePrint::CloseWithErrorMessage()
{
    if (m_bCloseWithMessageRunning)
        return;
    m_bCloseWithMessageRunning = true;
    close();
    TMsgBox::ShowMessageBox(9300, 9301, MbOk);
    m_bCloseWithMessageRunning = false;
}

// ---- Layout ----

void TFormAnalysePrint::resizeEvent(QResizeEvent* event)
{
    TEditorForm::resizeEvent(event);
    // Qt sends an invalid old size with the first resize event. The design size takes its place,
    // because that is what buildControls has laid out for.
    const QSize old = event->oldSize().isValid() ? event->oldSize()
                                                 : QSize(kClientWidth, kClientHeight + MainMenu->sizeHint().height());
    FormResize(old.width(), old.height());
}

// Works with differences: a window going from 1016 to 1116 wide gives dw = 100, which widens the
// box and moves BtnClose by 100. Each change of size must therefore arrive exactly once; a skipped
// or repeated one would leave the controls displaced.
void TFormAnalysePrint::FormResize(int oldWidth, int oldHeight)
{
    const int dw = width() - oldWidth;
    const int dh = height() - oldHeight;
    if (dw != 0 || dh != 0) {
        // What the design anchors to the right and to the bottom follows the window's edges.
        MainMenu->resize(width(), MainMenu->height());
        ScrollBox->resize(ScrollBox->width() + dw, ScrollBox->height() + dh);
        for (QWidget* w : {static_cast<QWidget*>(ScrollBarOffset), static_cast<QWidget*>(ScrollBoxShaowLeft)})
            w->move(w->x(), w->y() + dh);
        ScrollBarOffset->resize(ScrollBarOffset->width() + dw, ScrollBarOffset->height());
        ShapeRightScrollbar->move(ShapeRightScrollbar->x() + dw, ShapeRightScrollbar->y() + dh);
        for (QWidget* w : {static_cast<QWidget*>(LabelSelection), static_cast<QWidget*>(LabelStartSel),
                           static_cast<QWidget*>(EditStartSel), static_cast<QWidget*>(LabelEndSel),
                           static_cast<QWidget*>(EditEndSel), static_cast<QWidget*>(LabelDiff),
                           static_cast<QWidget*>(EditDiff), static_cast<QWidget*>(LabelPrinting),
                           static_cast<QWidget*>(ProgressBarPrint)})
            w->move(w->x(), w->y() + dh);
        BtnClose->move(BtnClose->x() + dw, BtnClose->y() + dh);
        StatusBar->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
    }
    // The number of seconds that fit depends on the width, so the picture is laid out again even
    // if no control had to move.
    if (DisplayDataList* list = m_DrawingArea.getDisplayData())
        OnDataListModified(list);
}

// Asks the drawing area whether the transcript needs the window's own scroll bar, then divides the
// height between box and bar. The heights are worked out from the window each time and not from
// the last result, so repeated calls do not make the box creep.
void TFormAnalysePrint::ResizeScrollBar()
{
    // Zero means not yet taken. The value is the height of everything outside the box and must be
    // taken while the box still has its full height; at the design size it is the menu height plus
    // 75.
    if (m_ScrollboxInitHeight == 0)
        m_ScrollboxInitHeight = height() - ScrollBox->height();
    bool needed = false;
    {
        // The bar's own changes are this recalculation's, not the user's scrolling.
        const QSignalBlocker quiet(ScrollBarOffset);
        needed = m_DrawingArea.CalculateScrollBar(ScrollBarOffset);
        if (needed) {
            // With the design size and a bar of 17 the box becomes 456 - 17 + 1 = 440 high, and
            // the bar starts 2 pixels above its lower edge, 438 below the menu.
            ScrollBox->resize(ScrollBox->width(), height() - m_ScrollboxInitHeight - ScrollBarOffset->height() + 1);
            const int barTop = ScrollBox->y() + ScrollBox->height() - 2;
            ScrollBarOffset->move(ScrollBarOffset->x(), barTop);
            ScrollBoxShaowLeft->move(ScrollBoxShaowLeft->x(), barTop);
            ShapeRightScrollbar->move(ShapeRightScrollbar->x(), barTop);
            int barWidth = ScrollBox->x() + ScrollBox->width() - ScrollBarOffset->x();
            // Leaves the corner to ShapeRightScrollbar when the box shows a vertical bar. The 2
            // extra pixels match the corner width set in buildControls.
            if (ScrollBox->verticalScrollBar()->isVisibleTo(ScrollBox))
                barWidth -= style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
            ScrollBarOffset->resize(barWidth, ScrollBarOffset->height());
        } else {
            ScrollBox->resize(ScrollBox->width(), height() - m_ScrollboxInitHeight);
            ScrollBarOffset->setValue(0);
        }
    }
    ScrollBoxShaowLeft->setVisible(needed);
    ShapeRightScrollbar->setVisible(needed);
    // While the window's own bar moves through the transcript, the box shows no second one
    // beneath it, however wide the picture is at a large display scale.
    ScrollBox->setHorizontalScrollBarPolicy(needed ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

// ---- Recalculation ----

void TFormAnalysePrint::OnDataListModified(DisplayDataList* list)
{
    if (!isVisible() || !list)
        return;
    // More than one print in the list ends the showing. close() runs FormClose, which takes the
    // list away from the drawing area; that is what the next check looks for.
    if (list->m_printCount > 1)
        CloseWithErrorMessage();
    // A window that closed has let go of the list.
    if (!m_DrawingArea.getDisplayData())
        return;

    // One menu state drives three switches: continuous display shows absolute time and continuous
    // ticks, and turns the suppression of double texts off.
    const bool continuous = MSekundenanzeigeFortlaufend->isChecked();
    m_DrawingArea.setSupressDoubleText(!continuous);
    m_DrawingArea.setContinueTimeTicks(continuous);
    m_DrawingArea.setShowRedYellowTime(MAnsichtRotgelbUndGelbzeiten->isChecked());
    m_DrawingArea.setShowRedDuration(MAnsichtRotzeiten->isChecked());
    m_DrawingArea.setShowAbsTime(continuous);

    // Both values are read before the layout, so that it can be seen afterwards whether seconds
    // were added and whether the start offset has moved.
    const uint32_t previous = m_DrawingArea.getAllTicks();
    const uint32_t offsetUsed = m_DrawingArea.getStartOffsetTick();
    m_DrawingArea.RecalculateDisplay(width());
    Graphics2D::XScaleSelection* band = m_DrawingArea.getXScaleSelection();
    if (!m_DrawingArea.getXScale() || !m_DrawingArea.getDisplayData())
        return;
    // A live recording may have been emptied: a marked end that is no longer one of its
    // seconds would match a new line that happens to take its place in memory.
    if (band && (band->getDisplayDataStart() || band->getDisplayDataEnd())) {
        const std::vector<DisplayDataPhase*>& seconds = list->planLines();
        const auto gone = [&seconds](const DisplayDataPhase* line) {
            return line && std::find(seconds.begin(), seconds.end(), line) == seconds.end();
        };
        if (gone(band->getDisplayDataStart()) || gone(band->getDisplayDataEnd()))
            clearSelection();
    }
    ResizeScrollBar();
    const uint32_t all = m_DrawingArea.getAllTicks();
    const uint32_t shown = m_DrawingArea.getDisplayTicks();
    // Follows the end only when the number of seconds has changed. Otherwise a user scrolling back
    // would be thrown to the end by the very recalculation the scrolling causes.
    if (all != previous && ScrollBarOffset->isVisibleTo(this) && MAnsichtAutomatischScrollen->isChecked()) {
        // The newest seconds come into view.
        const QSignalBlocker quiet(ScrollBarOffset);
        // With 300 seconds of which 120 fit, the bar goes to 180. The difference is taken in
        // signed 64 bits, because with fewer seconds than fit the unsigned one would wrap to a
        // huge number.
        ScrollBarOffset->setValue(int(std::max<int64_t>(0, int64_t(all) - int64_t(shown))));
        m_DrawingArea.setStartOffsetTick(uint32_t(ScrollBarOffset->value()));
    }
    // The scroll bar may have moved the window of seconds: lay it out for where it is now.
    if (m_DrawingArea.getStartOffsetTick() != offsetUsed) {
        m_DrawingArea.RecalculateDisplay(width());
        ResizeScrollBar();
    }
    // Comes after the last layout, since the band's ticks have to belong to the scale that is
    // about to be drawn.
    if (band)
        band->CalculateTicks();
    m_DrawingArea.Redraw();
}

// Carries the bar's position over to the drawing area and recalculates. Also called directly by
// ZoomScale, when the bar itself has not moved.
void TFormAnalysePrint::ScrollBarOffsetChange()
{
    const int position = ScrollBarOffset->value();
    m_DrawingArea.setStartOffsetTick(uint32_t(position));
    // Allows five seconds of empty space past the end: 300 in all and 120 shown give a limit of
    // 185. It is computed signed and never falls below 0.
    const int64_t limit =
        std::max<int64_t>(0, int64_t(m_DrawingArea.getAllTicks()) - int64_t(m_DrawingArea.getDisplayTicks()) + 5);
    if (position > limit) {
        m_DrawingArea.setStartOffsetTick(uint32_t(limit));
        // Position 190 with a limit of 185 sets the bar to 185, and the signal runs this method
        // again with a value that passes. The return then avoids recalculating a second time.
        ScrollBarOffset->setValue(int(limit)); // comes back here
        return;
    }
    if (DisplayDataList* list = m_DrawingArea.getDisplayData())
        OnDataListModified(list);
}

// ---- Zoom ----

void TFormAnalysePrint::ZoomScale(double percent, bool relative)
{
    double z = percent / 100;
    if (relative)
        z = m_DrawingArea.getZoom() + percent / 100;
    // To a tenth, half to even as the original rounding did.
    z = std::nearbyint(z * 10) / 10;
    // The small margin keeps 20% and 500% themselves within the range, whatever the division by 10
    // leaves in the last digits.
    if (z < 0.2 - 1e-9 || z > 5.0 + 1e-9)
        return;
    // Adding 0.5 before the cut matters: 2.3 * 100 comes out just below 230 as a double and would
    // otherwise be shown as 229%.
    m_statusZoom->setText(QString::number(int(z * 100 + 0.5)) + QLatin1Char('%'));
    m_DrawingArea.setZoom(z);
    // Only a relative step down has a negative percentage. As more seconds fit afterwards, the old
    // scroll position may lie past the limit and is checked again.
    if (percent < 0)
        ScrollBarOffsetChange();
}

// Derives the check marks from the actual tick distance, so they are right however the zoom was
// set. At a zoom such as 130% no preset is checked.
void TFormAnalysePrint::MAnsichtZoomClick()
{
    double distance = kTickDistanceAtZoom1;
    if (const Graphics2D::XScale* scale = m_DrawingArea.getXScale())
        distance = scale->getTickDistance();
    const int current = int(distance / kTickDistanceAtZoom1 * 100 + 0.5);
    for (QAction* a : {MAnsichtZoom50, MAnsichtZoom100, MAnsichtZoom150, MAnsichtZoom200})
        a->setChecked(a->data().toInt() == current);
}

void TFormAnalysePrint::AnsichtZoomClick(QAction* sender)
{
    const int tag = sender->data().toInt();
    if (sender == MAnsichtZoomKleiner || sender == MAnsichtZoomGroesser)
        ZoomScale(tag, true);
    else
        ZoomScale(tag, false);
}

// ---- Menu switches ----

void TFormAnalysePrint::MSekundenanzeigeClick(QAction* sender)
{
    if (sender)
        MSekundenanzeigeFortlaufend->setChecked(sender == MSekundenanzeigeFortlaufend);
    MSekundenanzeigeWieSignalzeitenplan->setChecked(!MSekundenanzeigeFortlaufend->isChecked());
    if (DisplayDataList* list = m_DrawingArea.getDisplayData()) {
        OnDataListModified(list);
        // The start and end fields switch between absolute time and plan time along with the
        // picture.
        UpdateSelectionLabels();
    }
}

void TFormAnalysePrint::ToggleClick()
{
    // The item has turned its own check mark over.
    if (DisplayDataList* list = m_DrawingArea.getDisplayData())
        OnDataListModified(list);
}

void TFormAnalysePrint::AlleAnzeigenStandard1Click()
{
    for (QAction* a : {MSekundenanzeigeWieSignalzeitenplan, MAnsichtAutomatischScrollen, MAnsichtRotgelbUndGelbzeiten,
                       MAnsichtRotzeiten}) {
        // Uses trigger instead of setChecked so that the connected handlers run. Items already
        // checked are left out, because triggering them would turn them off.
        if (!a->isChecked())
            a->trigger();
    }
    MAnsichtZoom100->trigger();
}

// ---- Keys and the wheel ----

bool TFormAnalysePrint::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // The same key press can be seen at several objects. It counts only at the widget with the
        // focus, or at the window itself if the focus is nowhere in it, so one press zooms once.
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != this)
            target = this;
        if (watched == target) {
            const auto* key = static_cast<QKeyEvent*>(event);
            FormShortCut(key->key(), key->modifiers(), key->text());
            // Esc here removes the marked range; it does not close the window.
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)
                return true;
        }
        break;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
            break;
        // Collects small movements until a full notch is reached. Three events of 50 make 150: one
        // step, with 30 kept for the next event. Both loops leave a remainder smaller than a
        // notch.
        m_wheelDelta += wheel->angleDelta().y();
        int steps = 0;
        for (; m_wheelDelta >= kWheelStep; m_wheelDelta -= kWheelStep)
            ++steps;
        for (; m_wheelDelta <= -kWheelStep; m_wheelDelta += kWheelStep)
            --steps;
        FormMouseWheel(steps, wheel->modifiers());
        // Using the event up keeps the scroll area from scrolling by itself in addition to
        // FormMouseWheel.
        return true;
    }
    default:
        break;
    }
    if (watched == ImageTraffic) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // A quick second click is a press like the first.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            ImageTrafficMouseDown(mouse->button(), mouse->position().toPoint().x(), mouse->position().toPoint().y());
            return true;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            ImageTrafficMouseMove(mouse->position().toPoint().x(), mouse->position().toPoint().y());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            ImageTrafficMouseUp(mouse->position().toPoint().x(), mouse->position().toPoint().y());
            return true;
        }
        // Not used up, so the label still gets its own leave event.
        case QEvent::Leave:
            ImageTrafficMouseLeave();
            break;
        default:
            break;
        }
    }
    return TEditorForm::eventFilter(watched, event);
}

// The order of the tests carries the rules: Ctrl combinations first, then nothing else with Ctrl,
// then plus, and only after it the exclusion of Shift. Testing Shift earlier would lose the plus
// on layouts where it is a shifted key.
void TFormAnalysePrint::FormShortCut(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (ctrl && !shift && key == Qt::Key_C) {
        if (DisplayDataList* list = m_DrawingArea.getDisplayData())
            QGuiApplication::clipboard()->setText(list->clipboardText());
        return;
    }
    if (ctrl && !shift && key == Qt::Key_O) {
        // Goes through the menu action and not straight to ZoomScale, so key and menu cannot drift
        // apart.
        MAnsichtZoom100->trigger();
        return;
    }
    if (ctrl)
        return;
    // "+" is whatever key types it: on some layouts a key of its own, on others a shifted one.
    if (text == QStringLiteral("+") || (key == Qt::Key_Plus && !shift)) {
        MAnsichtZoomGroesser->trigger();
        return;
    }
    if (shift)
        return;
    switch (key) {
    case Qt::Key_Minus:
        MAnsichtZoomKleiner->trigger();
        break;
    case Qt::Key_Slash:
        // Only the slash of the number pad zooms out, as the menu shows it; the one on the main
        // keyboard does nothing.
        if (keypad)
            MAnsichtZoomKleiner->trigger();
        break;
    case Qt::Key_Escape:
        clearSelection();
        break;
    default:
        break;
    }
}

void TFormAnalysePrint::FormMouseWheel(int steps, Qt::KeyboardModifiers modifiers)
{
    // Drops flags such as the keypad one, which would spoil the comparisons below. Only Ctrl alone
    // zooms and only no modifier scrolls; Shift, Alt or a combination does nothing.
    const Qt::KeyboardModifiers shifts = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // Takes the notches one at a time, counting towards zero from either side. For the zoom this
    // matters at the limits: three steps up from 490% reach 500% and stop there, while one step of
    // 30 would be refused as a whole.
    for (; steps != 0; steps += steps > 0 ? -1 : 1) {
        const bool up = steps > 0;
        if (shifts == Qt::ControlModifier) {
            ZoomScale(up ? 10 : -10, true);
        } else if (shifts == Qt::NoModifier) {
            QScrollBar* bar = ScrollBox->verticalScrollBar();
            const int increment = bar->singleStep();
            bar->setValue(up ? std::max(0, bar->value() - increment) : std::min(bar->maximum(), bar->value() + increment));
        }
    }
}

// ---- Marking a range ----

XScaleTick* TFormAnalysePrint::tickAt(int x, int y, bool& inBarRegion) const
{
    inBarRegion = false;
    const Graphics2D::XScale* scale = m_DrawingArea.getXScale();
    if (!scale)
        return nullptr;
    XScaleTick* tick = scale->nearestTick(m_DrawingArea.PixelToMM(x));
    if (!tick)
        return nullptr;
    // Inside means that the tick is not left of the start of the scale and that y has reached the
    // scale's ToY or lies beyond it.
    inBarRegion = tick->getStartX() >= scale->getStartX() && m_DrawingArea.PixelToMM(y) >= scale->getToY();
    return tick;
}

// Keeps at most one entry of this window on Qt's cursor stack. The arrow stands for taking it
// away, and a second shape replaces the first; pushing again would leave a cursor behind after the
// single restore.
void TFormAnalysePrint::setScreenCursor(Qt::CursorShape shape)
{
    if (shape == Qt::ArrowCursor) {
        if (m_screenCursorSet)
            QGuiApplication::restoreOverrideCursor();
        m_screenCursorSet = false;
        return;
    }
    if (m_screenCursorSet)
        QGuiApplication::changeOverrideCursor(shape);
    else
        QGuiApplication::setOverrideCursor(shape);
    m_screenCursorSet = true;
}

// Either takes hold of an end of the existing band or starts a new one at the pressed second. The
// moves that follow do the dragging, led by m_bleftBtnDown and m_bStartLineBtnDown.
void TFormAnalysePrint::ImageTrafficMouseDown(Qt::MouseButton button, int x, int y)
{
    m_bleftBtnDown = button == Qt::LeftButton;
    bool inRegion = false;
    XScaleTick* tick = tickAt(x, y, inRegion);
    if (!tick)
        return;
    Graphics2D::XScaleSelection* band = m_DrawingArea.getXScaleSelection();
    if (!inRegion || button != Qt::LeftButton || !band) {
        setScreenCursor(Qt::ArrowCursor);
        return;
    }
    if (band->getVisible() && (tick == band->getTickStart() || tick == band->getTickEnd())) {
        setScreenCursor(Qt::SplitHCursor);
        // Remembers which end was taken, so that ImageTrafficMouseMove moves this one and leaves
        // the other in place.
        m_bStartLineBtnDown = tick->getDisplayData() == band->getDisplayDataStart();
    } else {
        // Both ends begin on the same second, which is not yet a range: nothing is counted until
        // one of them moves. The ends may later lie in either order, as labels, saving and
        // printing go by the list's order.
        band->SetDisplayDataStart(tick->getDisplayData());
        band->SetDisplayDataEnd(tick->getDisplayData());
        UpdateSelectionLabels();
        setScreenCursor(Qt::PointingHandCursor);
    }
    m_DrawingArea.Redraw();
}

void TFormAnalysePrint::ImageTrafficMouseMove(int x, int y)
{
    bool inRegion = false;
    XScaleTick* tick = tickAt(x, y, inRegion);
    if (!tick)
        return;
    Graphics2D::XScaleSelection* band = m_DrawingArea.getXScaleSelection();
    // Leaving the region during a drag keeps the last position of the moved end; the drag goes on
    // when the pointer returns.
    if (!inRegion) {
        ImageTraffic->setCursor(Qt::ArrowCursor);
    } else if (m_bleftBtnDown && band) {
        if (m_bStartLineBtnDown)
            band->SetDisplayDataStart(tick->getDisplayData());
        else
            band->SetDisplayDataEnd(tick->getDisplayData());
        UpdateSelectionLabels();
    } else {
        const bool atEnd = band && band->getVisible() && (tick == band->getTickStart() || tick == band->getTickEnd());
        ImageTraffic->setCursor(atEnd ? Qt::SplitHCursor : Qt::PointingHandCursor);
    }
    m_DrawingArea.Redraw();
}

void TFormAnalysePrint::ImageTrafficMouseUp(int x, int y)
{
    // Takes the release position as the last step of the drag. This has to happen before
    // m_bleftBtnDown is cleared, or the move would count as mere hovering.
    ImageTrafficMouseMove(x, y);
    m_bleftBtnDown = false;
    setScreenCursor(Qt::ArrowCursor);
}

void TFormAnalysePrint::ImageTrafficMouseLeave() { ScrollBox->setCursor(Qt::ArrowCursor); }

// The fields are refreshed only if the drawing area reports that there was something to clear.
void TFormAnalysePrint::clearSelection()
{
    if (m_DrawingArea.clearSelection())
        UpdateSelectionLabels();
}

// Walks the list once and takes the first marked second it meets as the start and the other as the
// end, so the direction in which the user dragged makes no difference. Items that are not phases
// are passed over.
void TFormAnalysePrint::UpdateSelectionLabels()
{
    bool visible = false;
    int start = -1;
    int end = -1;
    int count = 0;
    const Graphics2D::XScaleSelection* band = m_DrawingArea.getXScaleSelection();
    const DisplayDataList* list = m_DrawingArea.getDisplayData();
    if (band && list) {
        const bool continuous = MSekundenanzeigeFortlaufend->isChecked();
        // The fields use the same time base as the picture, which is why a change of the seconds
        // display has to refresh them.
        const auto value = [continuous](const DisplayDataPhase* p) { return continuous ? p->m_AbsTime : p->m_Time; };
        const IDisplayData* a = band->getDisplayDataStart();
        const IDisplayData* b = band->getDisplayDataEnd();
        bool inside = false;
        for (const IDisplayData* item : *list) {
            const DisplayDataPhase* phase = asPhase(item);
            if (!phase)
                continue;
            const bool marked = item == a || item == b;
            if (!inside) {
                if (!marked)
                    continue;
                start = value(phase);
                // Both ends on one second leave the count at 0, so the fields stay hidden and
                // saving stays disabled.
                if (a == b) {
                    end = start;
                    break;
                }
                inside = true;
                ++count;
            } else if (marked) {
                // The end is not counted itself. With marks on the 10th and the 15th second in the
                // list, the 10th to the 14th are counted and the distance is "5s". Counting
                // entries makes it independent of where the plan time starts over.
                end = value(phase);
                break;
            } else {
                ++count;
            }
        }
        visible = count > 0;
    }
    MDateiDatenBereichSpeichern->setEnabled(visible);
    EditStartSel->setText(secondsText(start));
    EditEndSel->setText(secondsText(end));
    EditDiff->setText(secondsText(count));
    for (QWidget* w : {static_cast<QWidget*>(LabelSelection), static_cast<QWidget*>(LabelStartSel),
                       static_cast<QWidget*>(EditStartSel), static_cast<QWidget*>(LabelEndSel),
                       static_cast<QWidget*>(EditEndSel), static_cast<QWidget*>(LabelDiff),
                       static_cast<QWidget*>(EditDiff)})
        w->setVisible(visible);
}

// ---- Caption and loading ----

void TFormAnalysePrint::setCaption(const QString& fileName)
{
    m_captionFilename = fileName;
    // The title is taken once, before the first change. Later captions are built from it, so file
    // names do not pile up behind each other.
    if (!m_originalCaptionTaken) {
        m_originalCaption = windowTitle();
        m_originalCaptionTaken = true;
    }
    if (fileName.isEmpty()) {
        setWindowTitle(m_originalCaption);
        m_captionFilePart.clear();
        return;
    }
    QString part = QFileInfo(fileName).fileName();
    // Only this ending is cut off, in any case of letters: "Test.KVM" is shown as "Test", while
    // "Test.txt" stays whole.
    if (part.toLower().endsWith(QLatin1String(".kvm")))
        part.chop(4);
    m_captionFilePart = part;
    setWindowTitle(m_originalCaption + QStringLiteral(" - ") + part);
}

void TFormAnalysePrint::MDateiDatenLadenClick()
{
    if (getShowPrintDataActive()) {
        TMsgBox::ShowMessageBox(LoadStr(9312), windowTitle(), MbOk);
        return;
    }
    ShowAnalysedData();
}

// Nothing in the window changes until a file has been chosen. Then an empty list is put on show,
// the file is read into the buffer, and its items are moved across if it holds exactly one print;
// otherwise a message is given and the window closes.
void TFormAnalysePrint::ShowAnalysedData()
{
    if (!m_pDisplayTestDataList)
        m_pDisplayTestDataList = std::make_unique<DisplayDataList>();
    // The buffer outlives a load, so entries of an earlier attempt are removed before it is used
    // again.
    m_pDisplayTestDataList->clear();

    dateiDialoge();
    OpenData->setDirectory(DirDatenSimu);
    if (ModalRunner::run(*OpenData) != QDialog::Accepted || OpenData->selectedFiles().isEmpty())
        return;
    const QString fileName = OpenData->selectedFiles().constFirst();

    setShowAnalysedDataActive(true);
    EO::showInFront(this);
    // The window takes ownership, which also releases the list of the file loaded before.
    setDisplayData(new DisplayDataList, true);

    DisplayDataList::ValidateError error = DisplayDataList::veNone;
    if (QFileInfo(fileName).isFile()) {
        try {
            const std::optional<DisplayDataList::ValidateError> loaded = loadIntoBuffer(fileName);
            // A refused file has had its one message; nothing of it is shown.
            if (!loaded) {
                m_pDisplayTestDataList->clear();
                close();
                return;
            }
            error = *loaded;
            // Replaces what the reader returned: a buffer without exactly one print is not shown,
            // whatever else was found.
            if (m_pDisplayTestDataList->m_printCount != 1)
                error = DisplayDataList::veOnlyOneProtocol;
            else
                showLoaded(fileName);
        } catch (const std::exception&) {
            // If the loader throws, error is still veNone, so this stays the only message and the
            // window remains open.
            TMsgBox::ShowMessageBox(9309, 9310, MbOk);
        }
    }
    if (error == DisplayDataList::veNone)
        return;
    int text = 9316;
    switch (error) {
    case DisplayDataList::vePrintInProgress:
        text = 9314;
        break;
    case DisplayDataList::veOnlyOneProtocol:
        text = 9315;
        break;
    case DisplayDataList::veNoIstData:
    // Returned above and cannot get here.
    case DisplayDataList::veNone:
        text = 9316;
        break;
    }
    TMsgBox::ShowMessageBox(LoadStr(text), LoadStr(9317), MbOk);
    close();
}

// Fills the buffer in the way the ending asks for. An empty optional means that the file was
// refused and the user has been told; a value is the reader's verdict; unreadable files throw, and
// ShowAnalysedData reports them.
std::optional<DisplayDataList::ValidateError> TFormAnalysePrint::loadIntoBuffer(const QString& fileName)
{
    const ShowWaitCursor wait;
    DisplayDataList& buffer = *m_pDisplayTestDataList;
    const QString extension = QFileInfo(fileName).suffix().toLower();
    // Reset before anything can fail. showLoaded and Print read this flag later, and it must not
    // carry over from the previous file.
    m_geladenOhneAbschluss = false;
    if (extension == QLatin1String("kvr")) {
        QStringList lines;
        const DruckdatenDatei::Befund befund = DruckdatenDatei::laden(fileName, lines);
        // Two findings are accepted: a whole file and one without its closing part. The second is
        // loaded but remembered, so that window and printout can say so.
        if (befund != DruckdatenDatei::Befund::Ganz && befund != DruckdatenDatei::Befund::OhneAbschluss)
            throw Exception(LoadStr(9309));
        m_geladenOhneAbschluss = befund == DruckdatenDatei::Befund::OhneAbschluss;
        try {
            QByteArray text;
            // Turns the stored lines back into bytes in code page 1252 with line ends, so the same
            // text reader serves these files and plain transcripts.
            for (const QString& line : lines)
                text += CodePage1252::fromUnicode(line) + "\r\n";
            QBuffer stream(&text);
            stream.open(QIODevice::ReadOnly);
            return buffer.readFromTextStream(&stream);
        } catch (const std::exception&) {
            TMsgBox::ShowMessageBox(StringTools::substResourceString(9313, QStringLiteral("{1}"), fileName),
                                    windowTitle(), MbOk);
            return DisplayDataList::veNone;
        }
    }
    // A transcript or a stored printout of that size is no capture of a controller's printer;
    // reading it line by line would hold the window for a minute.
    QByteArray bytes;
    if (!WholeFile::read(fileName, MyEncoding::MaxFileBytes, bytes))
        throw Exception(LoadStr(9309));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    if (extension == QLatin1String("txt"))
        return buffer.readFromTextStream(&file);
    // Reached for any ending other than the two handled above, not only for .kvm.
    if (buffer.readFromStream(&file) != DisplayDataList::StreamRead::Read)
        return std::nullopt;
    m_geladenOhneAbschluss = !buffer.m_streamProven;
    return DisplayDataList::veNone;
}

void TFormAnalysePrint::showLoaded(const QString& fileName)
{
    clearSelection();
    setCaption(fileName);
    m_statusNote->clear();
    // A file of an earlier build is shown, as one whose wholeness is unproven.
    if (m_geladenOhneAbschluss)
        m_statusNote->setText(LoadStr(15006));
    DisplayDataList* shown = m_DrawingArea.getDisplayData();
    if (!shown)
        return;
    DisplayDataList& buffer = *m_pDisplayTestDataList;
    shown->CopyParameter(&buffer);
    // OnDataListModified closes the window at a count above 1, so the count is put to 0 before the
    // items move in.
    shown->setPrintCount(0);
    // Holds the reports back during the move. Otherwise each added item could set off a complete
    // layout and redraw of the window.
    shown->setDeactivateOnModfied(true);
    // The reports come back on, and the window is drawn once, also when moving fails.
    struct Reports {
        DisplayDataList* list;
        ~Reports() { list->setDeactivateOnModfied(false); }
    } reports{shown};
    while (!buffer.empty()) {
        // Moves the item without copying it: after pop_front the raw pointer is its only holder,
        // and the unique_ptr takes it over at once. Going from the front keeps the order.
        IDisplayData* item = buffer.front();
        buffer.pop_front();
        shown->push_back(std::unique_ptr<IDisplayData>(item));
    }
}

// ---- Saving the marked range ----

bool TFormAnalysePrint::hasRangeToUse() const
{
    const Graphics2D::XScaleSelection* band = m_DrawingArea.getXScaleSelection();
    return band && band->getDisplayDataStart() && band->getDisplayDataEnd()
        && band->getDisplayDataStart() != band->getDisplayDataEnd();
}

// Builds a separate list with the range, so the shown one is not touched. Seconds are taken only
// between the marks, while items of other kinds are copied from the whole list.
void TFormAnalysePrint::MDateiDatenBereichSpeichernClick()
{
    const DisplayDataList* shown = m_DrawingArea.getDisplayData();
    if (!hasRangeToUse() || !shown)
        return;
    const Graphics2D::XScaleSelection* band = m_DrawingArea.getXScaleSelection();
    const IDisplayData* a = band->getDisplayDataStart();
    const IDisplayData* b = band->getDisplayDataEnd();
    DisplayDataList range;
    range.CopyParameter(shown);
    bool inside = false;
    for (IDisplayData* item : *shown) {
        bool copy = true;
        if (item->getType() == IDisplayData::dtPhase) {
            const bool marked = item == a || item == b;
            // The first mark met switches the copying on, the second switches it off. Testing
            // marked as well keeps the second one in: marks on the 3rd and 6th second copy 3, 4, 5
            // and 6.
            if (marked)
                inside = !inside;
            copy = marked || inside;
        }
        if (copy)
            range.push_back(item->CreateNewInstance(&range, item->originalLine()));
    }
    if (range.empty())
        return;
    dateiDialoge();
    SaveData->setDirectory(DirDatenSimu);
    SaveData->selectFile(QStringLiteral("Bereich1"));
    if (ModalRunner::run(*SaveData) != QDialog::Accepted || SaveData->selectedFiles().isEmpty())
        return;
    const QString target = SaveData->selectedFiles().constFirst();
    // A complete transcript replaces the file, or the old file stays.
    QBuffer transcript;
    transcript.open(QIODevice::WriteOnly);
    // The transcript is first written to memory, so the target is not opened until the whole
    // content is there.
    range.writeIntoStream(&transcript);
    QString grund;
    if (!WholeFile::save(target, transcript.data(), &grund))
        TMsgBox::ShowMessageBox(StringTools::substResourceString(9704, QStringLiteral("{1}"), target)
                                    + SchreibFehlerGrund(target, grund),
                                windowTitle(), MbOk | MbIconError);
}

// ---- Printing ----

void TFormAnalysePrint::MDruckenClick() { MDruckenMarkiertenBereich->setEnabled(hasRangeToUse()); }

// Gives the range as a half-open pair, as printRange expects it. Use the iterators only after a
// true result: if the second mark is missing, first has already been set but end has not.
bool TFormAnalysePrint::markedRange(IDisplayDataList::const_iterator& first, IDisplayDataList::const_iterator& end) const
{
    const DisplayDataList* shown = m_DrawingArea.getDisplayData();
    if (!hasRangeToUse() || !shown)
        return false;
    const Graphics2D::XScaleSelection* band = m_DrawingArea.getXScaleSelection();
    const IDisplayData* a = band->getDisplayDataStart();
    const IDisplayData* b = band->getDisplayDataEnd();
    bool foundFirst = false;
    for (auto it = shown->cbegin(); it != shown->cend(); ++it) {
        if ((*it)->getType() != IDisplayData::dtPhase || (*it != a && *it != b))
            continue;
        if (!foundFirst) {
            first = it;
            foundFirst = true;
            continue;
        }
        // One past the second mark, so that the marked second is printed too. It may equal cend().
        end = std::next(it);
        return true;
    }
    return false;
}

void TFormAnalysePrint::MDruckenAllesClick()
{
    const DisplayDataList* shown = m_DrawingArea.getDisplayData();
    if (!shown)
        return;
    printRange(shown->cbegin(), shown->cend());
}

void TFormAnalysePrint::MDruckenMarkiertenBereichClick()
{
    IDisplayDataList::const_iterator first, end;
    if (!markedRange(first, end))
        return;
    printRange(first, end);
}

// Prepares the printer and lets the user choose before any printing starts. Without a print
// service or printer, or if the choice returns false, nothing is printed.
void TFormAnalysePrint::printRange(IDisplayDataList::const_iterator from, IDisplayDataList::const_iterator to)
{
    IPrintService* service = printService();
    QPrinter* printer = service ? service->programPrinter() : nullptr;
    if (!printer)
        return;
    setUpPrintDevice(*printer, true, printer->pageLayout().pageSize());
    // Set before the dialog, so that a number of copies from an earlier print is not carried over.
    printer->setCopyCount(1);
    if (!choosePrinter(*printer, this, Druckerauswahl == 1))
        return;
    Print(from, to);
}

// Prints the half-open range and shows the progress. The scoped objects bring menu, cursor and
// progress display back on any way out, also when printing throws.
void TFormAnalysePrint::Print(IDisplayDataList::const_iterator from, IDisplayDataList::const_iterator to)
{
    IPrintService* service = printService();
    QPrinter* printer = service ? service->programPrinter() : nullptr;
    const DisplayDataList* shown = m_DrawingArea.getDisplayData();
    if (!printer || !shown)
        return;
    const DisableEnableMenu menu(MDrucken->menuAction());
    const ShowWaitCursor wait;
    struct Progress {
        QProgressBar* bar;
        QLabel* label;
        ~Progress()
        {
            bar->hide();
            label->hide();
        }
    } progress{ProgressBarPrint, LabelPrinting};
    // A provisional range; the real maximum is known only when the pages have been counted.
    ProgressBarPrint->setRange(0, 10);
    ProgressBarPrint->setValue(0);
    ProgressBarPrint->show();
    LabelPrinting->setText(LoadStr(9302));
    LabelPrinting->show();

    const QString designation = PrintoutFacts::progBezeichnung();
    AnalysePrintDruck druck(*shown, from, to, AnalysePrintSettings::current(), m_captionFilename, designation,
                            QDateTime::currentDateTime());
    // The flag belongs to the last file loaded. The mode is checked as well, so that it does not
    // mark a printout of other data.
    if (getShowAnalysedDataActive() && m_geladenOhneAbschluss)
        druck.markUnproven();
    druck.onCounted = [this](int pages) {
        // Counting is one step of its own, hence pages + 1. For 4 pages the maximum is 5: the bar
        // stands at 1 after counting and at 5 after the fourth page.
        ProgressBarPrint->setValue(ProgressBarPrint->value() + 1);
        ProgressBarPrint->setMaximum(pages + 1);
    };
    druck.onPage = [this](int page, int pages) {
        // QProgressBar ignores a value outside its range, so the step is limited to the maximum.
        ProgressBarPrint->setValue(std::min(ProgressBarPrint->maximum(), ProgressBarPrint->value() + 1));
        LabelPrinting->setText(StringTools::substResourceString(9308, QStringLiteral("{1}"), QString::number(page),
                                                                QStringLiteral("{2}"), QString::number(pages)));
    };
    // Data that did not come from a file has no file part, and the program designation serves as
    // the title instead.
    druck.Print(*printer, m_captionFilePart.isEmpty() ? designation : m_captionFilePart);
}
