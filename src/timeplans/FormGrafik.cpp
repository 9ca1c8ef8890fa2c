/*
 * Runs the window in which a signal plan is edited, from building its palettes, picture and status
 * line to writing the programs back. FormShow copies PD into the working copies PE_A, ProgNachEdit
 * takes one program into the buffer PEDIT, and EditNachProg returns it; the drag preview is drawn
 * from PWork. OkAktionen writes PE_A to PD, and ProgrammWiederhestellen undoes that from copies
 * made at the showing. In the maximum view PEDIT holds the computed plan and Bild.PSave the
 * program, so code that stores has to ask for MaxPlan first. FUpDate also repeats the intergreen
 * test and so releases or blocks OK.
 */
#include "timeplans/PlanWerkzeuge.h"
#include "widgets/ToolIcons.h"

#include "checks/PlanPointChecks.h"
#include "checks/ProgramDataChecks.h"
#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/FormTools.h"
#include "dialogs/EditorKeys.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/ModalRunner.h"
#include "files/DatenDateiBefehle.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/OutputRecords.h"
#include "plan/Licht.h"
#include "plan/PlanEntwurf.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/PlatformCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStringList>
#include <QTimer>
#include <QPointer>
#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <memory>

TFormGrafik* FormGrafik = nullptr;

QString TFormGrafik::sekunden(int s)
{
    return QString::number(s) + QStringLiteral(" s");
}

namespace EO = EditorOpeners;

namespace {

// Hands the widget back with its own type, so it can be made, named and stored in a member in one
// expression.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

namespace {

// Names a tool in the status line while it has the focus, so a user who goes through the
// tools by Tab reads each one's name as the pointer's tooltip would tell it; leaving the
// tool gives the status line back what it said.
class WerkzeugName : public QObject {
public:
    // The tool is the filter's parent, so the filter is deleted with it and needs no owner of its
    // own.
    WerkzeugName(QToolButton* tool, QLabel* status) : QObject(tool), m_tool(tool), m_status(status)
    {
        tool->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_status)
            return false;
        if (event->type() == QEvent::FocusIn && !m_tool->toolTip().isEmpty()) {
            m_vorher = m_status->text();
            m_status->setText(m_tool->toolTip());
            m_zeigt = true;
        } else if (event->type() == QEvent::FocusOut && m_zeigt) {
            m_zeigt = false;
            // The old text goes back only while the tool's name still stands there. A status text
            // written in the meantime, by statusZeigen for example, is newer than m_vorher and
            // stays.
            if (m_status->text() == m_tool->toolTip())
                m_status->setText(m_vorher);
        }
        // The filter only watches: false lets the tool handle its focus event as usual.
        return false;
    }

private:
    QToolButton* m_tool;
    // The label belongs to the status line, not to the tool, and may be deleted first. The
    // QPointer turns null then, which eventFilter asks for before it touches the text.
    QPointer<QLabel> m_status;
    QString m_vorher;
    bool m_zeigt = false;
};

} // namespace

// The order of the build steps matters. The panels must exist before the tool row takes them,
// Ansicht.bauen must run before buildInfoPanel, whose panel is a child of the scroll box's
// viewport, and buildStatusZeile comes last because it walks the buttons of both palettes and
// appends to the finished layout.
TFormGrafik::TFormGrafik(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormGrafik"));
    setMinimumSize(1020, 600);
    resize(1009, 576);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 251, 240)); // cream
    setPalette(pal);
    setAutoFillBackground(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);

    Ansicht.Bild.ZwZeitenAktuell = Zwi.ZwZeitenAktuell;
    TPlanBild::TextLegende();
    werkzeugeBauen();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenu();
    layout->setMenuBar(MainMenu);
    buildPanels();
    auto* tools = new QHBoxLayout;
    tools->addWidget(PanelZeichen, 1);
    tools->addWidget(PanelWerkzeug);
    layout->addLayout(tools);
    layout->addWidget(PanelBedien);

    Ansicht.bauen(this);
    // The edit object keeps the address of the window's own buffer. Changing the program therefore
    // assigns into PEDIT instead of replacing it, and the address stays good for the life of the
    // window.
    Edit.PEDIT = &PEDIT;
    TPlanImage* image = Ansicht.Image;
    image->onMove = [this](int x, int y) { ImageMouseMove(x, y); };
    image->onPress = [this](Qt::MouseButton button, int x, int y) { ImageMouseDown(button, x, y); };
    image->onRelease = [this](Qt::MouseButton button, int x, int y) { ImageMouseUp(button, x, y); };
    image->onDoubleClick = [this](int x, int y) { ImageMouseDoubleClick(x, y); };
    // The pointer off the plan leaves nothing for the panel to tell of, unless it went onto
    // the panel itself, which lies over the plan.
    image->onLeave = [this] {
        m_zeigerDa = false;
        if (!PanelInfo->rect().contains(PanelInfo->mapFromGlobal(QCursor::pos())))
            PanelInfo->hide();
    };
    image->onKey = [this](int key, Qt::KeyboardModifiers modifiers) { return bildTaste(key, modifiers); };
    // Opening the window or coming back to it shows the cursor frame only; the panel tells
    // of the cursor once the keys enter the picture or move the cursor, and covers no row
    // of a plan the user only looks at.
    image->onFokus = [this](bool da, Qt::FocusReason reason) {
        if (da && reason == Qt::ActiveWindowFocusReason)
            Ansicht.Image->update();
        else
            bildFokus(da);
    };
    image->cursor = [this] { return Ansicht.cursorBei(tastZeile(), tastSekunde()); };
    // Return in the picture is the click at its cursor, not the window's OK.
    EditorKeys::takesEnter(image);
    layout->addWidget(Ansicht.ScrollBox, 1);
    // Scrolling moves the plan under a pointer that stands still, so what lies below it has to be
    // found again without a mouse event. A sideways move also needs the position line drawn anew.
    connect(Ansicht.ScrollBox->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        ZeigePosition();
        zeigerNeuVerfolgen();
    });
    connect(Ansicht.ScrollBox->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { zeigerNeuVerfolgen(); });

    buildInfoPanel();

    TimerRefresh = named(new QTimer(this), "TimerRefresh");
    // The timer runs all the time the window exists, but TimerRefreshTimer draws only when
    // Ausgeben was set. A fast drag is thus drawn at most about ten times a second, whatever the
    // number of mouse moves.
    TimerRefresh->setInterval(100);
    connect(TimerRefresh, &QTimer::timeout, this, &TFormGrafik::TimerRefreshTimer);
    TimerRefresh->start();
    buildStatusZeile();
}

// The panel is in no layout: it floats over the plan as a child of the viewport. It starts hidden,
// and the filter installed on it sends its events through eventFilter, so the pointer can be
// followed across it.
void TFormGrafik::buildInfoPanel()
{
    PanelInfo = named(new QFrame(Ansicht.ScrollBox->viewport()), "PanelInfo");
    PanelInfo->setFrameShape(QFrame::Box);
    PanelInfo->setAutoFillBackground(true);
    // Without tracking Qt reports moves only while a button is held. The labels cover much of the
    // panel and get the moves first, so infoLabel sets it for them too.
    PanelInfo->setMouseTracking(true);
    PanelInfo->installEventFilter(this);
    auto* info = new QGridLayout(PanelInfo);
    // The panel's width is the text's plus 8 pixels: margin and frame must fit in those.
    info->setContentsMargins(2, 1, 2, 1);
    info->setHorizontalSpacing(4);
    info->setVerticalSpacing(0);
    const auto infoLabel = [this](const char* name, const QString& text) {
        auto* label = named(new QLabel(text, PanelInfo), name);
        // Plain text, so a name with a character such as "<" is shown as it is and not taken for
        // markup.
        label->setTextFormat(Qt::PlainText);
        label->setMouseTracking(true);
        return label;
    };
    info->addWidget(infoLabel("Label2", QStringLiteral("Gruppe")), 0, 0);
    info->addWidget(LabelGruppe = infoLabel("LabelGruppe", QStringLiteral("---")), 0, 1);
    info->addWidget(infoLabel("Label4", QStringLiteral("Position")), 1, 0);
    // The unit follows the number at a blank's distance, however wide the panel grows.
    auto* position = new QHBoxLayout;
    position->setSpacing(PanelInfo->fontMetrics().horizontalAdvance(u' '));
    position->addWidget(LabelPosition = infoLabel("LabelPosition", QStringLiteral("---")));
    position->addWidget(infoLabel("Label7", QStringLiteral("s")));
    position->addStretch(1);
    info->addLayout(position, 1, 1, 1, 2);
    info->addWidget(LabelFunktion1 = infoLabel("LabelFunktion1", QString()), 2, 0, 1, 3);
    info->addWidget(LabelFunktion2 = infoLabel("LabelFunktion2", QString()), 3, 0, 1, 3);
    // Spans two of the three columns and leaves the third to LabelZF on the same row; the other
    // message rows take the full width.
    info->addWidget(LabelFehler1 = infoLabel("LabelFehler1", QString()), 4, 0, 1, 2);
    info->addWidget(LabelZF = infoLabel("LabelZF", QStringLiteral("x")), 4, 2);
    info->addWidget(LabelFehler2 = infoLabel("LabelFehler2", QString()), 5, 0, 1, 3);
    info->setColumnStretch(1, 1);
    LabelZF->hide();
    PanelInfo->hide();
}

void TFormGrafik::buildStatusZeile()
{
    PanelStatus = named(new QFrame(this), "PanelStatus");
    PanelStatus->setFrameShape(QFrame::StyledPanel);
    auto* zeile = new QHBoxLayout(PanelStatus);
    zeile->setContentsMargins(4, 1, 4, 1);
    zeile->setSpacing(12);
    LabelStatus = named(new QLabel(PanelStatus), "LabelStatus");
    LabelStatus->setTextFormat(Qt::PlainText);
    LabelOkGrund = named(new QLabel(PanelStatus), "LabelOkGrund");
    LabelOkGrund->setTextFormat(Qt::PlainText);
    zeile->addWidget(LabelStatus);
    zeile->addStretch(1);
    zeile->addWidget(LabelOkGrund);
    // The line keeps its height when both texts are empty.
    PanelStatus->setMinimumHeight(PanelStatus->fontMetrics().height() + 6);
    // The cast relies on the constructor having set a QVBoxLayout on the window; this method must
    // not run before that.
    static_cast<QBoxLayout*>(layout())->addWidget(PanelStatus);
    // The tools' names, for a user who reaches them by Tab.
    for (QFrame* panel : {PanelZeichen, PanelWerkzeug}) {
        for (QToolButton* tool : panel->findChildren<QToolButton*>())
            new WerkzeugName(tool, LabelStatus);
    }
}

// Hands out the window's inner state in groups. The tools must have been built, as Gruppe, Punkte
// and Umlauf are read through their pointers, and the result must not outlive the window: its last
// part calls back into it for a file dialog.
TPlanEditorEinblick TFormGrafik::einblick()
{
    TPlanAnsicht& a = Ansicht;
    return {{a.Bild, *a.Image, *a.ScrollBox, *a.TimerScroll, a.AbRechts, a.AbLinks, a.AbUnten, a.AbOben, AnzPos},
            {ZFunktion, ZVon, ShowFehlerCursor, XS, YS, XM, YM, ZulBereich, Gruppe->KopieDa, Punkte->GSPIndex, GSPS2B6,
             Umlauf->RotAnders, MinAlle},
            {PWahl, PZahl, ProgErstFehler, ZFehlerAktiv, FehlerModify, SpeichernWiederrufen, RUebAnders, WarAuto, Zwi,
             Undo},
            {PWork, Edit},
            [this](bool fenster, bool speichern) -> QFileDialog& { return dateiDialog(fenster, speichern); }};
}

// The unique_ptr members own the tools, and each tool gets a reference to this window. They are
// made before the panels, so a button's slot finds its tool there from the first click on.
void TFormGrafik::werkzeugeBauen()
{
    Kein = std::make_unique<TKeinWerkzeug>(*this);
    Intervall = std::make_unique<TIntervallWerkzeug>(*this);
    Rot = std::make_unique<TRotWerkzeug>(*this);
    Gruppe = std::make_unique<TGruppenWerkzeug>(*this);
    Loeschen = std::make_unique<TLoeschWerkzeug>(*this);
    ZeitVerschieben = std::make_unique<TZeitVerschiebenWerkzeug>(*this);
    ZeitAendern = std::make_unique<TZeitAendernWerkzeug>(*this);
    Umlauf = std::make_unique<TUmlaufWerkzeug>(*this);
    Synpunkt = std::make_unique<TSynpunktWerkzeug>(*this);
    Punkte = std::make_unique<TPunktWerkzeug>(*this);
    Automatik = std::make_unique<TAutomatikWerkzeug>(*this);
    // Plain pointers for walking the tools, owned by the members above. Kein, the tool for "no
    // tool", is left out; a new tool has to be entered here as well as created.
    AlleWerkzeuge = {Intervall.get(),   Rot.get(),    Gruppe.get(),   Loeschen.get(), ZeitVerschieben.get(),
                     ZeitAendern.get(), Umlauf.get(), Synpunkt.get(), Punkte.get(),   Automatik.get()};
}

TFormGrafik::~TFormGrafik()
{
    // The global is cleared only if it still names this window, so destroying an older editor does
    // not take the pointer away from a newer one.
    if (FormGrafik == this)
        FormGrafik = nullptr;
    // The picture outlives this part of the window and loses its focus as the window goes.
    Ansicht.Image->onFokus = nullptr;
    // These callbacks capture this and read its members. The picture can still get focus and key
    // events, or repaint, while the base class deletes the children, when those members are gone.
    Ansicht.Image->onKey = nullptr;
    Ansicht.Image->cursor = nullptr;
}

void TFormGrafik::buildMenu()
{
    MainMenu = named(new QMenuBar(this), "MainMenu");
    MDatei = named(MainMenu->addMenu(QStringLiteral("Datei")), "MDatei");
    // Makes a menu entry whose object name is its handle for findChild. A null slot gives a greyed
    // entry instead of one that does nothing when chosen.
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, void (TFormGrafik::*slot)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        else
            a->setEnabled(false);
        return a;
    };
    MEntwurfLaden = item(MDatei, "MEntwurfLaden", QStringLiteral("Entwurf laden"), &TFormGrafik::SLadenClick);
    MEntwurfSpeichern =
        item(MDatei, "MEntwurfSpeichern", QStringLiteral("Entwurf speichern"), &TFormGrafik::SSpeichernUnterClick);
    MFensterLaden = item(MDatei, "MFensterLaden", QStringLiteral("Fenster Entwurf laden"), &TFormGrafik::SFLadenClick);
    MFensterSpeichern = item(MDatei, "MFensterSpeichern", QStringLiteral("Fenster Entwurf speichern"),
                             &TFormGrafik::SFSpeichernUnterClick);
    MEntwurfLoeschen =
        item(MDatei, "MEntwurfLoeschen", QStringLiteral("Entwurf löschen"), &TFormGrafik::ButtonClearClick);
    MEntwurfKopieren =
        item(MDatei, "MEntwurfKopieren", QStringLiteral("Entwurf kopieren"), &TFormGrafik::ButtonKopierClick);
    MDatei->addSeparator();
    // Leaves through ButtonOkClick, with the tests and the write-back, not through a plain close;
    // freigabe therefore greys this entry together with the OK button.
    MBeenden = item(MDatei, "MBeenden", QStringLiteral("Signalzeitenplan Editor schliessen"),
                    &TFormGrafik::ButtonOkClick);
    MProgWahl = named(MainMenu->addMenu(QStringLiteral("Programmwahl")), "MProgWahl");
    // The index counts from 0, the caption and the object name from 1: p = 0 is "Programm 1" and
    // MP1, p = 11 is "Programm 12" and MP12. The slot gets the index, which is also the place in
    // PE_A and AD.ProgDa.
    for (int p = 0; p < 12; ++p) {
        QAction* a = MProgWahl->addAction(QStringLiteral("Programm ") + QString::number(p + 1));
        a->setObjectName(QStringLiteral("MP") + QString::number(p + 1));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, p] { MP1Click(p); });
        MProgramm[p] = a;
    }
    MAnsicht = named(MainMenu->addMenu(QStringLiteral("Ansicht")), "MAnsicht");
    MZeitenEin = MAnsicht->addAction(QStringLiteral("Zeiten einblenden"));
    MZeitenEin->setObjectName(QStringLiteral("MZeitenEin"));
    MZeitenEin->setCheckable(true);
    // Bound to triggered, which setChecked does not emit. The menu entry and the tool button can
    // therefore set each other's check without calling each other in a circle.
    connect(MZeitenEin, &QAction::triggered, this, &TFormGrafik::MZeitenEinblenden1Click);
    QMenu* raster = named(MAnsicht->addMenu(QStringLiteral("Sekundenrasterdarstellung")), "MSekundenraster");
    const auto rasterAction = [this, raster](const char* name, const QString& caption, int value) {
        QAction* a = raster->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, value] { setRaster(value); });
        return a;
    };
    // The numbers 3, 6 and 12 are stored in RasterPhasen and compared again in setRaster and
    // FormShow to set the checks. A changed or added step has to be entered in all three places.
    MKlein = rasterAction("MKlein", QStringLiteral("Klein"), 3);
    MMittel = rasterAction("MMittel", QStringLiteral("Mittel"), 6);
    MGross = rasterAction("MGross", QStringLiteral("Groß"), 12);
    MMinMax = named(MainMenu->addMenu(QStringLiteral("Min / Max Plan")), "MMinMax");
    MMinPlan = item(MMinMax, "MMinPlan", QStringLiteral("Min. Signalzeitenplan"), &TFormGrafik::MMinPlanClick);
    MMaxPlan = item(MMinMax, "MMaxPlan", QStringLiteral("Max. Signalzeitenplan"), &TFormGrafik::MMaxPlanClick);
    MMinPlan->setCheckable(true);
    MMaxPlan->setCheckable(true);
}

namespace {

// One button of the palette. buildPanels makes the buttons in the order of the table, and
// werkzeugeFreigeben walks the same table to lock them before it releases the usable ones.
struct Werkzeug {
    // Object name of the button, by which werkzeug and the lists of names find it. It is read as
    // Latin-1, so keep it to ASCII; text and hint are read as UTF-8 and may hold umlauts.
    const char* name;
    const char* text;
    const char* hint;
    int code; // tool code; 0 for the buttons that are commands
    // Number given to PlatformCursor while the tool is armed; 0 is also the value
    // AlleFunktionenAus sets when no tool is.
    int cursor;
    bool punkt; // a special point: on the tool panel
};

// The tool palette. Every tool whose click on the plan is not built yet stays disabled.
constexpr Werkzeug Werkzeuge[] = {
    {"SGruen", "Gr", "Grünzeit zeichnen", 1, 0, false},
    {"SDunkel", "Du", "Dunkelzeit zeichnen", 1, 0, false},
    {"SRot", "Rt", "Rotzeit zeichnen", 3, 0, false},
    {"SDauergelb", "DG", "Dauergelbzeit zeichnen", 4, 0, false},
    {"SGelbblinken", "GB", "Gelbblinken zeichnen", 5, 0, false},
    {"SWechselblinker", "WB", "Wechselblinker zeichnen", 6, 0, false},
    {"SGruenblinken", "GrB", "Grünblinken Bereich festlegen", 7, 0, false},
    {"SGrpVerschieben", "GV", "Gruppe verschieben", 11, 0, false},
    {"SGrpKopieren", "GK", "Gruppe kopieren", 12, -12, false},
    {"SGrpEinfuegen", "GE", "Gruppe einfügen", 13, -19, false},
    {"SGrpLoeschen", "GL", "Gruppe löschen", 14, -21, false},
    {"SZeitVerschieben", "ZV", "Zeit verschieben", 15, 0, false},
    {"SZeitAendern", "ZÄ", "Zeit Ändern", 16, 0, false},
    {"SZeitLoeschen", "ZL", "Zeit löschen", 17, -21, false},
    {"SMinSetzen", "Min", "Auf min. Zwischenzeit anpassen", 41, 0, false},
    {"SMinAlle", "MinA", "Min. Zwischenzeit auf alle Signalgruppen anpassen", 74, 0, false},
    {"SGuenstigerUmlauf", "Aut", "Günstigsten Umlauf ermitteln", 75, 0, false},
    {"SGuenstigerUmlaufHA", "HA", "Günstigsten Umlauf ermitteln Halbautomatisch", 76, 0, false},
    {"SUmlaufzeit", "TU", "Umlaufzeit setzen / Vergrößern", 40, 0, false},
    {"SRotzeit", "RZ", "Rotzeiten ändern", 42, -14, false},
    {"SFuellen", "Fü", "Signalzeitenplan füllen", 0, 0, false},
    {"SPhasenplanVerschieben", "PV", "Signalzeitenplan verschieben", 0, 0, false},
    {"SRelais1Zu", "R1z", "Relais 1 schließen", 0, 0, false},
    {"SRelais1Auf", "R1a", "Relais 1 öffnen", 0, 0, false},
    {"SRelais2Zu", "R2z", "Relais 2 schließen", 0, 0, false},
    {"SRelais2Auf", "R2a", "Relais 2 öffnen", 0, 0, false},
    {"SRelaisloeschen", "Rl", "Relaisfunktion löschen", 0, 0, false},
    {"SEZPEinfuegen", "EZP", "EZP einfügen", 21, 0, true},
    {"SAZPEinfuegen", "AZP", "AZP einfügen", 22, 0, true},
    {"SGSPEinfuegen", "GSP", "GSP einfügen", 23, 0, true},
    {"SSynpunkt1Einfuegen", "Syn1", "Synpunkt 1 (Grüne Welle) einfügen", 51, 0, true},
    {"SSynpunkt2Einfuegen", "Syn2", "Synpunkt 2 (Grüne Welle) einfügen", 52, 0, true},
    {"SSynausgang1", "SA1", "Syn. Ausgang 1 setzen", 71, 0, true},
    {"SSynausgang2", "SA2", "Syn. Ausgang 2 setzen", 72, 0, true},
    {"SDehnpunktEinfuegen", "DP", "Dehnpunkt einfügen", 31, 0, true},
    {"SDehnpunktLoeschen", "DPl", "Dehnpunkt löschen", 32, 0, true},
    {"SVerlDehn", "V>D", "Verlängern > Dehnzeit", 59, 0, true},
    {"SVerlDehnLoeschen", "V>Dl", "Verlängern > Dehnzeit löschen", 60, 0, true},
    {"SWartepunktEinfuegen", "WP", "Wartepunkt (Handrastpunkt) einfügen", 33, 0, true},
    {"SWartepunktLoeschen", "WPl", "Wartepunkt (Handrastpunkt) löschen", 34, 0, true},
    {"SAnforderung", "Anf", "Abfrage Anforderung", 53, 0, true},
    {"SAnforderungLoeschen", "Anfl", "Abfrage Anforderung löschen", 54, 0, true},
    {"SZiel", "Zl", "Ziel ", 55, 0, true},
    {"SZielLoeschen", "Zll", "Ziel löschen", 56, 0, true},
    {"SWartesignal", "WS", "Wartesignal", 62, 0, true},
    {"SWartesignalLoeschen", "WSl", "Wartesignal löschen", 63, 0, true},
    {"SBDoAEin", "oA+", "Gelbblinken / Dauergelb ohne Anforderung ein ", 64, 0, true},
    {"SBDoAAus", "oA-", "Gelbblinken / Dauergelb ohne Anforderung aus", 65, 0, true},
};

} // namespace


// Builds both palettes from the Werkzeuge table, adds the five buttons for GSP 2 to 6, which
// differ only in their number, and ends with the control row. Three kinds of button come out of
// the table: those with a slot of their own, those armed through werkzeugArmen, and commands with
// code 0.
void TFormGrafik::buildPanels()
{
    PanelZeichen = named(new QFrame(this), "PanelZeichen");
    PanelZeichen->setFrameShape(QFrame::StyledPanel);
    PanelZeichen->setMinimumHeight(30);
    auto* zeichen = new QHBoxLayout(PanelZeichen);
    zeichen->setContentsMargins(2, 2, 2, 2);
    zeichen->setSpacing(1);
    PanelWerkzeug = named(new QFrame(this), "PanelWerkzeug");
    PanelWerkzeug->setFrameShape(QFrame::StyledPanel);
    auto* werkzeugLayout = new QHBoxLayout(PanelWerkzeug);
    werkzeugLayout->setContentsMargins(2, 2, 2, 2);
    werkzeugLayout->setSpacing(1);
    const auto knopf = [](QFrame* panel, QHBoxLayout* layout, const QString& name, const QString& text,
                          const QString& hint) {
        auto* b = new QToolButton(panel);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        // A checkable button has already changed its state when clicked is emitted. The slots can
        // thus read isChecked to tell arming, when it went down, from disarming, when it came up.
        b->setCheckable(true);
        b->setAutoRaise(true);
        ToolIcons::apply(b);
        layout->addWidget(b);
        return b;
    };
    SZeitenEinblenden = knopf(PanelZeichen, zeichen, QStringLiteral("SZeitenEinblenden"), QStringLiteral("Zt"),
                              QStringLiteral("Zeiten einblenden"));
    connect(SZeitenEinblenden, &QToolButton::clicked, this, &TFormGrafik::SZeitenEinblendenClick);
    SRueck = knopf(PanelZeichen, zeichen, QStringLiteral("SRueck"), QStringLiteral("<"), QStringLiteral("Rückgängig"));
    // Undo and redo act once and have no state to show, so the check that knopf gives each button
    // is taken back.
    SRueck->setCheckable(false);
    connect(SRueck, &QToolButton::clicked, this, &TFormGrafik::MRueckClick);
    SVor = knopf(PanelZeichen, zeichen, QStringLiteral("SVor"), QStringLiteral(">"), QStringLiteral("Wiederherstellen"));
    SVor->setCheckable(false);
    connect(SVor, &QToolButton::clicked, this, &TFormGrafik::SVorClick);
    for (const Werkzeug& w : Werkzeuge) {
        QToolButton* b = w.punkt ? knopf(PanelWerkzeug, werkzeugLayout, QString::fromLatin1(w.name),
                                         QString::fromUtf8(w.text), QString::fromUtf8(w.hint))
                                 : knopf(PanelZeichen, zeichen, QString::fromLatin1(w.name), QString::fromUtf8(w.text),
                                         QString::fromUtf8(w.hint));
        // The commands that act at once, and the tools that ask in a dialog first.
        const std::pair<const char*, void (TFormGrafik::*)()> eigene[] = {
            {"SFuellen", &TFormGrafik::SFuellenClick},
            {"SPhasenplanVerschieben", &TFormGrafik::SPhasenplanVerschiebenClick},
            {"SUmlaufzeit", &TFormGrafik::SUmlaufzeitClick},
            {"SRotzeit", &TFormGrafik::SRotzeitClick},
        };
        bool eigen = false;
        for (const auto& [name, slot] : eigene) {
            // Compares the characters, as equal literals need not share an address. SFuellen
            // matches and has code 0: it gets its slot and no check. SUmlaufzeit matches and has
            // code 40: it gets its slot and stays checkable.
            if (std::strcmp(w.name, name) == 0) {
                connect(b, &QToolButton::clicked, this, slot);
                eigen = true;
            }
        }
        if (w.code == 0)
            b->setCheckable(false);
        // A button with its own slot must not be armed as well, or one click would run both. Code
        // 0 stands for no tool and cannot be armed.
        if (w.code == 0 || eigen)
            continue;
        const int code = w.code;
        const int cursor = w.cursor;
        // SGruen and SDunkel share tool code 1; this flag is what tells them apart once the tool
        // is armed.
        const bool dunkel = std::strcmp(w.name, "SDunkel") == 0;
        connect(b, &QToolButton::clicked, this,
                [this, b, code, cursor, dunkel] { werkzeugArmen(b, code, cursor, dunkel); });
    }
    for (int i = 0; i < 5; ++i) {
        // i = 0 makes the button SGSP2Einfuegen with the text GSP2 and sets GSPIndex to 1; i = 4
        // makes GSP6 with index 5. The names follow the same scheme as the entries in
        // MaxPlanGesperrt, which must match to be locked.
        QToolButton* b = knopf(PanelWerkzeug, werkzeugLayout, QStringLiteral("SGSP%1Einfuegen").arg(i + 2),
                               QStringLiteral("GSP") + QString::number(i + 2),
                               QStringLiteral("GSP %1 einfügen").arg(i + 2));
        connect(b, &QToolButton::clicked, this, [this, b, i] {
            // The five buttons share code 73, so the index has to be set before the tool is
            // started: it is what says which point a click places.
            Punkte->GSPIndex = i + 1;
            SpeedButtonsAllUp(b);
            ZFunktion = Edit.Grp.Funktion = 73;
            InitZeichenGrp(b, GSPS2B6[i]->isChecked(), 0);
        });
        GSPS2B6[i] = b;
    }
    zeichen->addStretch(1);
    buildBedien();
}

// Arms or disarms the tool of a clicked button. The other buttons come up first, then the code and
// the tool's own start are set. InitZeichenGrp runs last, because it takes ZFunktion back to 0
// when the click let the button up: a second click on an armed tool turns it off.
void TFormGrafik::werkzeugArmen(QToolButton* b, int code, int cursor, bool dunkel)
{
    SpeedButtonsAllUp(b);
    ZFunktion = code;
    aktuellesWerkzeug().armen();
    Edit.Grp.GrD = dunkel;
    InitZeichenGrp(b, b->isChecked(), cursor);
}

// Builds the row with the closing buttons, the position and measuring fields and the two check
// boxes, then has buildPunktFelder add its part.
void TFormGrafik::buildBedien()
{
    PanelBedien = named(new QFrame(this), "PanelBedien");
    PanelBedien->setFrameShape(QFrame::StyledPanel);
    auto* bedienZeilen = new QVBoxLayout(PanelBedien);
    bedienZeilen->setContentsMargins(4, 2, 4, 2);
    bedienZeilen->setSpacing(2);
    auto* bedien = new QHBoxLayout;
    bedienZeilen->addLayout(bedien);
    const auto button = [this, bedien](const char* name, const QString& caption) {
        auto* b = named(new QPushButton(caption, PanelBedien), name);
        bedien->addWidget(b);
        return b;
    };
    ButtonOk = button("ButtonOk", QStringLiteral("OK"));
    connect(ButtonOk, &QPushButton::clicked, this, &TFormGrafik::ButtonOkClick);
    ButtonAbbruch = button("ButtonAbbruch", QStringLiteral("Abbrechen"));
    connect(ButtonAbbruch, &QPushButton::clicked, this, &TFormGrafik::ButtonAbbruchClick);
    ButtonClear = button("ButtonClear", QStringLiteral("Löschen"));
    connect(ButtonClear, &QPushButton::clicked, this, &TFormGrafik::ButtonClearClick);
    ButtonKopier = button("ButtonKopier", QStringLiteral("Kopieren"));
    connect(ButtonKopier, &QPushButton::clicked, this, &TFormGrafik::ButtonKopierClick);
    const auto edit = [this, bedien](const char* name, const QString& caption) {
        bedien->addWidget(new QLabel(caption, PanelBedien));
        auto* e = named(new QLineEdit(PanelBedien), name);
        // The three fields only display: the values come from AnzPos and Bild.Messpunkt, so text
        // typed here would have no effect.
        e->setReadOnly(true);
        e->setMaximumWidth(60);
        bedien->addWidget(e);
        return e;
    };
    EditPos = edit("EditPos", QStringLiteral("Position:"));
    EditMesspunkt = edit("EditMesspunkt", QStringLiteral("Messpunkt:"));
    EditAbstand = edit("EditAbstand", QStringLiteral("Abstand zum Messpunkt:"));
    BitBtnMesspunkt = button("BitBtnMesspunkt", QStringLiteral("Messpunkt"));
    connect(BitBtnMesspunkt, &QPushButton::clicked, this, &TFormGrafik::BitBtnMesspunktClick);
    CheckBoxMessAus = named(new QCheckBox(QStringLiteral("Messfunktion aus"), PanelBedien), "CheckBoxMessAus");
    connect(CheckBoxMessAus, &QCheckBox::clicked, this, &TFormGrafik::CheckBoxMessAusClick);
    bedien->addWidget(CheckBoxMessAus);
    CheckBoxNurAnfo = named(new QCheckBox(QStringLiteral("GSP2-6 nur PW. Anf."), PanelBedien), "CheckBoxNurAnfo");
    // clicked comes from the user's action, not from setChecked. FormShow and MP1Click can
    // therefore set the box from PEDIT.NAnf without the slot writing to the plan.
    connect(CheckBoxNurAnfo, &QCheckBox::clicked, this, &TFormGrafik::CheckBoxNurAnfoClick);
    bedien->addWidget(CheckBoxNurAnfo);
    bedien->addStretch(1);
    buildPunktFelder();
}

// Refuses to open without a program. GetProgZahl leaves PWahl at 12 when AD.ProgDa has no entry;
// then a message appears, the base class is not called and the window stays hidden. A window
// already shown skips the check, since GetProgZahl would move PWahl away from the program being
// edited.
void TFormGrafik::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        GetProgZahl();
        if (PWahl >= 12) {
            MessageHook::show(11800, 1001, MbOk | MbIconInformation);
            return;
        }
    }
    QWidget::setVisible(visible);
}

void TFormGrafik::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Restoring from the task bar must not reload the working copies over the edits.
    if (event->spontaneous())
        return;
    FormShow();
    // The reference for EingabenOffen. It has to be taken after FormShow has filled PE_A and
    // PEDIT, or the untouched editor would already count as changed.
    arbeitsstand(m_gezeigt);
}

// Writes into the caller's array what a store would save at this moment, without touching PE_A. It
// serves twice, for the picture at the showing and for the one at the question, so both sides of
// the comparison pass through the same adjustments.
void TFormGrafik::arbeitsstand(PD_TYP (&programme)[12]) const
{
    std::memcpy(programme, PE_A, sizeof PE_A);
    // The copy in PE_A is behind for the program shown: its newest state is in PEDIT, or in PSave
    // while PEDIT holds the maximum plan.
    if (PWahl >= 0 && PWahl < 12)
        programme[PWahl] = Ansicht.Bild.MaxPlan ? Ansicht.Bild.PSave : PEDIT;
    // Taking a program into the edit and back numbers it and clears points that lie on its
    // cycle; that is no change of the user's.
    for (int p = 0; p < 12; ++p) {
        PD_TYP& prog = programme[p];
        prog.lfnummer = p + 1;
        // With a cycle of 90 a point stored as 90 becomes 0, as CheckPEDIT does for the edit
        // buffer. The two lists of points have to stay the same.
        for (int32_t* v : {&prog.ezp, &prog.azp, &prog.gsp[0]}) {
            if (*v == prog.umlaufzeit)
                *v = 0;
        }
    }
}

// Tells whether closing would lose something. The values written outside the programs are compared
// with their cancel copies first; a write-back already done or a changed RotUeber counts as open
// too. The programs come last, against the state kept by showEvent.
bool TFormGrafik::EingabenOffen()
{
    if (!isVisible())
        return false;
    if (SpeichernWiederrufen || RUebAnders || AD.Gr2 != Gr2Abbruch || AD.fehla1 != FehlaAbbruch[0]
        || AD.fehla2 != FehlaAbbruch[1] || std::memcmp(SigGrpStM, StMAbbruch, sizeof SigGrpStM) != 0
        || std::memcmp(RotUeber, RotUeberAbbruch, sizeof RotUeber) != 0)
        return true;
    PD_TYP jetzt[12];
    arbeitsstand(jetzt);
    return std::memcmp(jetzt, m_gezeigt, sizeof jetzt) != 0;
}

void TFormGrafik::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Minimising also sends a hide event, marked as spontaneous. The history must survive that,
    // because the user comes back to the same edits.
    if (event->spontaneous())
        return;
    // A hide that bypassed the close path still must not leave the history behind.
    DeleteEditFiles();
    if (!Ende)
        EO::setOpen(EO::FPhasenplan, false);
}

// Sets up the editor afresh for a showing. The steps depend on each other: controller type and
// program count decide which tools are released, the working copies must exist before ProgNachEdit
// reads one, and the undo history gets its first state after the program is in PEDIT. The focus is
// set last, when the repaint has decided whether OK is enabled.
void TFormGrafik::FormShow()
{
    // 1. The undo file.
    Undo.Oeffnen(DirTemp);

    // 3. (first: the tools below depend on the controller type and the programs)
    IstVTR = Befunde.IstVTR = Ist_VTR();
    MaxProg = GetProgTypLimit();
    ZFehlerAktiv = HUFehlerAktiv = OkAb = false;
    Undo.SpLNum = Undo.HRueckNum = 0;
    // Both are stored by FormCloseQuery; until then they may be 0, and the size from the
    // constructor stays.
    if (BreitPhasen > 0 && HochPhasen > 0)
        resize(BreitPhasen, HochPhasen);
    // Over the main window, and wholly in the work area, a stored size too.
    centreOverMainWindow(this);

    // 4., 5. The working copies, and what a cancel puts back.
    arbeitskopienAnlegen();

    // 6. The program shown.
    GetProgZahl();
    // Opened because of a fault, the editor starts on the program that has it instead of the first
    // one that exists.
    if (FehlerZeigen && ProgErstFehler >= 0 && ProgErstFehler < 12)
        PWahl = ProgErstFehler;
    // The request holds for one showing; the next one starts on the first program again.
    FehlerZeigen = false;
    // PWahl is used as an index into arrays of twelve, while GetProgZahl can leave it at 12.
    PWahl = std::clamp(PWahl, 0, 11);
    // Cleared before ProgNachEdit, since CreateDehnList returns at once in the maximum view and
    // neither the cycle limits nor the title would be worked out for this program.
    Ansicht.Bild.MaxPlan = MaxPlanInd = false;
    ProgNachEdit(PWahl);

    // 2. The tools.
    werkzeugeFreigeben();
    SpeedButtonsAllUp(nullptr);
    MMinPlan->setChecked(true);
    MMaxPlan->setChecked(false);
    WarAuto = false;
    // The program as opened goes into the history, so the first change has a state to be undone
    // to.
    SEdit();

    // 7., 8.
    for (QString& z : Ansicht.Bild.ZwZeitenMerk)
        z.clear();
    Zwi.AktuellLeeren();
    for (int g = 0; g < 32; ++g) {
        Ansicht.Bild.PAUSMerk.gruenvon1[g] = 12345;
        Ansicht.Bild.Fuellen[g] = IrgendwasDa(&PEDIT, g);
    }

    // The panel of the last showing says nothing about this one until the pointer moves.
    PanelInfo->hide();
    ShowPanel = false;

    // 9.
    EO::setOpen(EO::FPhasenplan, true);

    // 10. Geometry.
    ZVon = true;
    Ansicht.Bild.ZAktiv = false;
    SetFLLS(UmlaufzeitBegrenzt(PEDIT));
    Ansicht.Bild.SetzeMasse(Ansicht.Bild.ScaleFactor);
    const int n = Ansicht.Bild.AktiveGruppen();
    Ansicht.hoeheFuer(n);
    AnzPos = 0;

    // 11. Measuring line.
    Ansicht.Bild.Messpunkt = 0;
    EditMesspunkt->setText(QStringLiteral("0 s"));
    EditAbstand->setText(QStringLiteral("----"));
    // The line is off at the start even when measuring is allowed by ZeigeMessPhasen; setting a
    // measuring point or working the check box turns it on.
    Ansicht.Bild.ZeigeMesslinie = false;

    // 12. View.
    MZeitenEin->setChecked(ZeitenEinPhasen != 0);
    SZeitenEinblenden->setChecked(ZeitenEinPhasen != 0);
    MKlein->setChecked(RasterPhasen == 3);
    MMittel->setChecked(RasterPhasen == 6);
    MGross->setChecked(RasterPhasen == 12);

    // 13. Visibility.
    const bool visGSPs = !IstVTR && AGD.ATyp != ATypNurPlanung;
    CheckBoxNurAnfo->setVisible(visGSPs);
    punktFelderSichtbar(visGSPs);
    // Copying needs a second program as its partner, so with a single one both ways to it are
    // hidden.
    MEntwurfKopieren->setVisible(PZahl > 1);
    ButtonKopier->setVisible(PZahl > 1);
    MProgWahl->setEnabled(!NurP1);

    // 14.
    CheckProg();
    FBild();
    Ansicht.Bild.SF = Ansicht.Bild.SFV = 0;
    ShowAlle(&PEDIT);
    CheckBoxNurAnfo->setChecked(PEDIT.NAnf != 0);
    Ansicht.scrollZumAnfang();
    CheckBoxMessAus->setChecked(ZeigeMessPhasen == 0);
    const bool mess = ZeigeMessPhasen != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtnMesspunkt, EditMesspunkt, EditAbstand})
        w->setEnabled(mess);
    Fokus();
}

// Makes the copies a session works with. PE_A is edited, PD_Abbruch and the other cancel copies
// keep what ProgrammWiederhestellen puts back, and PE_AV is the state the question before a load
// compares with. MerkRotUeber is apart from RotUeberAbbruch because OkZumachen moves it on once a
// change has been reported.
void TFormGrafik::arbeitskopienAnlegen()
{
    std::memcpy(MerkRotUeber, RotUeber, sizeof RotUeber);
    std::memcpy(RotUeberAbbruch, RotUeber, sizeof RotUeber);
    RUebAnders = false;
    std::memcpy(PE_A, PD, sizeof PD);
    std::memcpy(PD_Abbruch, PD, sizeof PD);
    std::memcpy(StMAbbruch, SigGrpStM, sizeof SigGrpStM);
    Gr2Abbruch = AD.Gr2;
    FehlaAbbruch[0] = AD.fehla1;
    FehlaAbbruch[1] = AD.fehla2;
    SpeichernWiederrufen = false;
    for (int p = 0; p < 12; ++p) {
        // An existing program without a cycle time gets the default, in the working copy only. PD
        // keeps its 0, by which OkAktionen recognises that the new value was no input.
        if (AD.ProgDa[p] && PE_A[p].umlaufzeit == 0)
            PE_A[p].umlaufzeit = GetDefUmlauf();
    }
    // Copied after the defaults were filled in, otherwise they would look like a change and bring
    // up the question before a load.
    std::memcpy(PE_AV, PE_A, sizeof PE_A);
}

// Releases the tools in steps: everything on, the whole table off, then the usable ones on again,
// and at last those that depend on the controller, the number of programs or a dialog. A tool
// added to the table thus stays locked until it is named here.
void TFormGrafik::werkzeugeFreigeben()
{
    // The palette's buttons only: the design file dialogs keep their own states.
    SetSpeedButtonsEnable(PanelZeichen, true);
    SetSpeedButtonsEnable(PanelWerkzeug, true);
    for (const Werkzeug& w : Werkzeuge)
        werkzeug(w.name)->setEnabled(false);
    // Each name has to be in the Werkzeuge table. werkzeug returns null for an unknown one, and
    // the call goes through its result unchecked.
    for (const char* name :
         {"SGruen", "SDunkel", "SRot", "SDauergelb", "SGelbblinken", "SGrpVerschieben", "SGrpKopieren",
          "SGrpEinfuegen", "SGrpLoeschen", "SZeitVerschieben", "SZeitAendern", "SZeitLoeschen", "SEZPEinfuegen",
          "SAZPEinfuegen", "SDehnpunktEinfuegen", "SDehnpunktLoeschen", "SVerlDehn", "SVerlDehnLoeschen",
          "SWartepunktEinfuegen", "SWartepunktLoeschen", "SAnforderung", "SAnforderungLoeschen", "SZiel",
          "SZielLoeschen", "SWartesignal", "SWartesignalLoeschen", "SBDoAEin", "SBDoAAus", "SMinSetzen", "SMinAlle",
          "SGuenstigerUmlauf", "SGuenstigerUmlaufHA", "SUmlaufzeit", "SRotzeit", "SFuellen", "SPhasenplanVerschieben"})
        werkzeug(name)->setEnabled(true);
    werkzeug("SWechselblinker")->setEnabled(VGG70());
    werkzeug("SGruenblinken")->setEnabled(VGG70());
    werkzeug("SSynausgang1")->setEnabled(!IstVTR);
    werkzeug("SSynausgang2")->setEnabled(!IstVTR);
    // The sync points need the coordination area's dialog.
    werkzeug("SSynpunkt1Einfuegen")->setEnabled(SynpunktDialogDa());
    werkzeug("SSynpunkt2Einfuegen")->setEnabled(SynpunktDialogDa() && !IstVTR);
    werkzeug("SGSPEinfuegen")->setEnabled(PZahl > 1);
    for (QToolButton* b : GSPS2B6)
        b->setEnabled(PZahl > 1 && !IstVTR);
    SZeitenEinblenden->setEnabled(true);
}

// Counts the programs and picks the first. The loop runs downwards, so the last hit is the lowest:
// with programs 2 and 5 present PWahl passes 4 and ends at 1, and PZahl is 2. With none, PWahl
// stays 12, which setVisible takes as its sign to refuse. PWahl is overwritten in each case, so do
// not call it while a program is being edited.
void TFormGrafik::GetProgZahl()
{
    PWahl = 12;
    PZahl = 0;
    for (int p = 11; p >= 0; --p) {
        if (AD.ProgDa[p]) {
            PWahl = p;
            ++PZahl;
        }
    }
    NurP1 = PZahl == 1 && PWahl == 0;
    const bool vtr = Ist_VTR();
    for (int p = 0; p < 12; ++p) {
        MProgramm[p]->setVisible(AD.ProgDa[p] != 0);
        // On a VTR controller the programs from the fifth on stay in the menu but cannot be
        // chosen; CheckProg and ButtonOkClick use the same limit.
        MProgramm[p]->setEnabled(p < 4 || !vtr);
    }
}

// Loads a working copy over PEDIT. What PEDIT held is lost, so the caller has to store it first.
// The number is set from the index, because GetEditFile later finds the program of an undo step by
// it.
void TFormGrafik::ProgNachEdit(int prog)
{
    PEDIT = PE_A[prog];
    PEDIT.lfnummer = prog + 1;
    CheckPEDIT();
    CreateDehnList();
}

// The last second of the cycle and second 0 are the same moment; the points are kept as 0. In a
// cycle of 60 an ezp of 60 becomes 0, one of 59 stays.
void TFormGrafik::CheckPEDIT()
{
    const int32_t c = PEDIT.umlaufzeit;
    for (int32_t* v : {&PEDIT.ezp, &PEDIT.azp, &PEDIT.gsp[0]}) {
        if (*v == c)
            *v = 0;
    }
}

// Valid only while PEDIT holds the program itself. In the maximum view it would store the computed
// plan as the program; aktuellesSichern makes that choice for its callers.
void TFormGrafik::EditNachProg(int prog)
{
    CheckPEDIT();
    PE_A[prog] = PEDIT;
}

void TFormGrafik::CheckProg()
{
    // Sets all twelve, not just the new one: choosing the program already shown toggles its check
    // off, and this puts it back.
    for (int p = 0; p < 12; ++p)
        MProgramm[p]->setChecked(PWahl == p && (p < 4 || !IstVTR));
}

// Picks the first of three widgets that can take the focus. isEnabledTo leaves the window's own
// state out, so the choice is the same while the window is disabled.
void TFormGrafik::Fokus()
{
    // The plan picture, whose cursor frame shows where the keys work: on OK or the cancel
    // button Space, meant for the plan, closed the editor.
    if (Ansicht.Image->isEnabledTo(this))
        Ansicht.Image->setFocus();
    else if (ButtonOk->isEnabledTo(this))
        ButtonOk->setFocus();
    else
        ButtonAbbruch->setFocus();
}

// Changes the program shown. The old one is stored first, except in the maximum view, where
// MMaxPlanClick stored it on the way in and editing is locked. The maximum view is kept across the
// change.
void TFormGrafik::MP1Click(int index)
{
    if (Ansicht.Bild.MaxPlan) {
        PEDIT = Ansicht.Bild.PSave;
    } else {
        AlleFunktionenAus();
        EditNachProg(PWahl);
    }
    PWahl = std::clamp(index, 0, 11);
    ProgNachEdit(PWahl);
    CheckProg();
    // Before the swap below, so the history gets the program and not its computed maximum plan.
    SEdit();
    if (Ansicht.Bild.MaxPlan) {
        // CreateDehnList returns early while MaxPlan is set, so the call inside ProgNachEdit did
        // nothing. With the flag off for a moment the maximum plan of the new program is computed;
        // then the program goes to PSave and the result into PEDIT. Without this the view would
        // show the previous program's maximum.
        Ansicht.Bild.MaxPlan = false;
        CreateDehnList();
        Ansicht.Bild.MaxPlan = true;
        Ansicht.Bild.PSave = PEDIT;
        PEDIT = Ansicht.Bild.Max.PEDITMAX;
    }
    SetFLLS(UmlaufzeitBegrenzt(PEDIT));
    MessLinie0Setzen();
    for (int g = 0; g < 32; ++g)
        Ansicht.Bild.Fuellen[g] = IrgendwasDa(&PEDIT, g);
    FBild();
    ShowAlle(&PEDIT);
    CheckBoxNurAnfo->setChecked(PEDIT.NAnf != 0);
}

// ---- Minimum and maximum views ----

namespace {

// The buttons that edit the plan; the maximum view is read-only.
constexpr const char* MaxPlanGesperrt[] = {
    "SRueck", "SVor", "SGruen", "SDunkel", "SRot", "SDauergelb", "SGelbblinken", "SWechselblinker",
    "SGruenblinken", "SUmlaufzeit", "SRotzeit", "SPhasenplanVerschieben", "SFuellen", "SMinSetzen", "SMinAlle",
    "SGuenstigerUmlauf", "SGuenstigerUmlaufHA", "SGrpVerschieben", "SGrpKopieren", "SGrpEinfuegen", "SGrpLoeschen",
    "SZeitVerschieben", "SZeitAendern", "SZeitLoeschen", "SWartesignal", "SWartesignalLoeschen", "SBDoAEin",
    "SBDoAAus", "SEZPEinfuegen", "SAZPEinfuegen", "SGSPEinfuegen", "SGSP2Einfuegen", "SGSP3Einfuegen",
    "SGSP4Einfuegen", "SGSP5Einfuegen", "SGSP6Einfuegen", "SSynpunkt1Einfuegen", "SSynpunkt2Einfuegen",
    "SSynausgang1", "SSynausgang2", "SDehnpunktEinfuegen", "SDehnpunktLoeschen", "SVerlDehn", "SVerlDehnLoeschen",
    "SAnforderung", "SAnforderungLoeschen", "SZiel", "SZielLoeschen", "SWartepunktEinfuegen", "SWartepunktLoeschen",
};

// A control's own enabled state, whatever its window's state is.
void merkeUndSperre(QWidget* w)
{
    // The former state is kept on the widget itself. A tool that was already locked, such as GSP
    // with a single program, is so told apart from one locked by the maximum view and stays locked
    // afterwards.
    w->setProperty("Tag", w->testAttribute(Qt::WA_Disabled) ? 0 : 1);
    w->setEnabled(false);
}

void zurueck(QWidget* w)
{
    const QVariant tag = w->property("Tag");
    // A widget without the mark was not locked by merkeUndSperre and is left as it is.
    if (tag.isValid())
        w->setEnabled(tag.toInt() == 1);
}

} // namespace

void TFormGrafik::SetPListIndMax(int program, bool value)
{
    if (program >= 0 && program < 12)
        m_indMax.Programme[program] = value;
}

// Takes effect at the next CreateDehnList, and then only if MaxPlanInd is set. Numbers outside 0
// to 31 are ignored.
void TFormGrafik::SetDListIndMax(int group, bool value)
{
    if (group >= 0 && group < 32)
        m_indMax.Gruppen[group] = value;
}

// To be called after PEDIT was exchanged for a plan whose cycle may have another length: the
// values that follow from the cycle come first, the repaint last.
void TFormGrafik::ansichtNeu()
{
    SetFLLS(UmlaufzeitBegrenzt(PEDIT));
    MessLinie0Setzen();
    FBild();
}

// Enters the maximum view: stores the program, locks the editing buttons and puts the computed
// plan into PEDIT for display. While it lasts, the program itself is in PSave.
void TFormGrafik::MMaxPlanClick()
{
    if (Ansicht.Bild.MaxPlan) {
        // The click has already toggled the check off; choosing the active view again must leave
        // it checked.
        MMaxPlan->setChecked(true);
        return;
    }
    // Must come before the flag and the exchange, while PEDIT is still the program. It also moves
    // points on the cycle end to 0, so PSave below gets the adjusted state.
    EditNachProg(PWahl);
    MMinPlan->setChecked(false);
    MMaxPlan->setChecked(true);
    Ansicht.Bild.MaxPlan = true;
    AlleFunktionenAus();
    for (const char* name : MaxPlanGesperrt) {
        // Unknown names are passed over here, unlike in werkzeugeFreigeben.
        if (QWidget* b = findChild<QWidget*>(QString::fromLatin1(name)))
            merkeUndSperre(b);
    }
    merkeUndSperre(ButtonClear);
    // PSave has to be filled before PEDIT is overwritten; it is then the copy from which
    // MMinPlanClick and the storing code take the program.
    Ansicht.Bild.PSave = PEDIT;
    PEDIT = Ansicht.Bild.Max.PEDITMAX;
    ansichtNeu();
}

// Reverses MMaxPlanClick. The flag falls before the repaint, as freigabe reads it there and would
// otherwise keep copying locked. The computed plan in PEDIT is dropped.
void TFormGrafik::MMinPlanClick()
{
    if (!Ansicht.Bild.MaxPlan) {
        MMinPlan->setChecked(true);
        return;
    }
    MMinPlan->setChecked(true);
    MMaxPlan->setChecked(false);
    Ansicht.Bild.MaxPlan = false;
    for (const char* name : MaxPlanGesperrt) {
        if (QWidget* b = findChild<QWidget*>(QString::fromLatin1(name)))
            zurueck(b);
    }
    zurueck(ButtonClear);
    PEDIT = Ansicht.Bild.PSave;
    ansichtNeu();
}

void TFormGrafik::SZeitenEinblendenClick()
{
    ZeitenEinPhasen = SZeitenEinblenden->isChecked() ? 1 : 0;
    MZeitenEin->setChecked(ZeitenEinPhasen != 0);
    FUpDate();
}

void TFormGrafik::MZeitenEinblenden1Click()
{
    // The action has already toggled its check; the button follows it.
    SZeitenEinblenden->setChecked(MZeitenEin->isChecked());
    SZeitenEinblendenClick();
}

// The checks are set even for the step already active, since the click on it toggled its entry
// off. A repaint is needed only for a new value; it goes through FBild because the scale changes.
void TFormGrafik::setRaster(int raster)
{
    const bool anders = RasterPhasen != raster;
    RasterPhasen = raster;
    MKlein->setChecked(raster == 3);
    MMittel->setChecked(raster == 6);
    MGross->setChecked(raster == 12);
    if (anders)
        FBild();
}

// ---- Closing ----

void TFormGrafik::aktuellesSichern()
{
    // In the maximum view the edit buffer holds the stretched plan; the program is in PSave.
    if (Ansicht.Bild.MaxPlan)
        PE_A[PWahl] = Ansicht.Bild.PSave;
    else
        EditNachProg(PWahl);
}

// Tests, stores and closes. A failing intergreen test stops everything before the write-back;
// missing group data and hints are looked for after it, so in those cases the editor stays open
// with PD already written. Abbrechen can still take that back.
void TFormGrafik::ButtonOkClick()
{
    PE_A[PWahl] = Ansicht.Bild.MaxPlan ? Ansicht.Bild.PSave : PEDIT;
    int i = 0;
    // Stops at the first existing program that fails; programs that do not exist are passed over
    // whatever their test says. If programs 1 and 3 exist and 3 fails, i ends at 2. If it reaches
    // 12, everything passed.
    while (i < 12 && (Zwi.TestZwischenZeiten(&PE_A[i], i) || !AD.ProgDa[i]))
        ++i;
    FehlerZeigen = false;
    if (i < 12) {
        // The failing program is brought up for the user, unless the controller does not let it be
        // chosen. The adaptation runs in both cases.
        if (i < 4 || !IstVTR)
            MP1Click(i);
        ProgrammModify(PE_A);
        // The adaptation changed the working copies: the program shown is taken from them
        // again, or the next store would put the unadapted edit buffer back over it.
        if (Ansicht.Bild.MaxPlan) {
            Ansicht.Bild.PSave = PE_A[PWahl];
        } else {
            ProgNachEdit(PWahl);
            FBild();
        }
        return;
    }
    OkAktionen();
    QString fehlend;
    for (int p = 0; p < 12; ++p) {
        // Reads PD, which OkAktionen has just brought up to date. Each program without group data
        // adds its number and name to one message, so there is a single question for all of them.
        if (AD.ProgDa[p] && !GrpDatenDa(&PD[p]))
            fehlend += StringTools::substString(LoadStr(4416), QStringLiteral("{1}"),
                                                QString::number(p + 1) + GetProgBez(p));
    }
    if (!fehlend.isEmpty()) {
        const QString meld = LoadStr(4415) + fehlend + LoadStr(4417);
        if (MessageHook::show(meld, LoadStr(1006), MbYesNo | MbIconInformation) == MsgBoxAnswer::Ja)
            return; // stays open on the normal plan to complete the data
    }
    if (!hinweisePruefen())
        OkZumachen();
}

// True when the hint check found something: then the error list shows the hints and the
// editor stays open.
bool TFormGrafik::hinweisePruefen()
{
    return CheckDSW(PD);
}

// Writes the working copies to PD if something changed, and brings the values that depend on them
// up to date. Everything overwritten here must have a cancel copy that ProgrammWiederhestellen
// puts back.
void TFormGrafik::OkAktionen()
{
    // Set before the early return, so a later cancel restores even when nothing was written; that
    // only puts equal values back.
    SpeichernWiederrufen = true;
    const auto VP32 = std::make_unique<PD_TYP[]>(12);
    std::memcpy(VP32.get(), PE_A, sizeof PE_A);
    bool eingabe = false;
    for (int p = 0; p < 12; ++p) {
        // The comparison copy takes the stored cycle times, so that memcmp sees differences other
        // than those. The cycle is judged apart: stored 0 and now the default of the controller is
        // no input, stored 60 and now 70 is one.
        VP32[p].umlaufzeit = PD[p].umlaufzeit;
        if (PE_A[p].umlaufzeit != PD[p].umlaufzeit && PD[p].umlaufzeit >= 1)
            eingabe = true;
    }
    // A cycle time only the default gave is no change by itself.
    if (!eingabe && std::memcmp(VP32.get(), PD, sizeof PD) == 0)
        return;
    std::memcpy(PD, PE_A, sizeof PD);
    for (int p = 0; p < 12; ++p)
        PD[p].lfnummer = p + 1;
    // The programs were drawn against the master data as they are now: a later adaptation
    // reports only what changes after this.
    std::memcpy(SigGrpStM, SigGrpStamm, sizeof SigGrpStM);
    if (Ist_VTR() || AGD.ATyp == 0) {
        for (int p = 0; p < 6; ++p) {
            for (int g = 0; g < 24; ++g) {
                const PD_TYP& P = PD[p];
                // A group counts as green in a program when one of its four green times is not 0.
                // Together with KFBP other than 3 this gives a 1 in RotUeber, else a 0, for the
                // first 24 groups in the first six programs.
                const bool gruen = P.gruenvon1[g] || P.gruenbis1[g] || P.gruenvon2[g] || P.gruenbis2[g];
                RotUeber[g][p] = gruen && SigGrpStamm[g].KFBP != 3 ? 1 : 0;
            }
        }
        // Compared with the state last reported, not with the cancel copy, so OkZumachen tells of
        // a change once.
        RUebAnders = std::memcmp(RotUeber, MerkRotUeber, sizeof RotUeber) != 0;
    }
    for (int p = 0; p < 12; ++p) {
        // Gr2 is only raised here: a plan without second times does not clear it. Going back to
        // the old value is left to the cancel.
        if (TestFarbe2(&PE_A[p]))
            AD.Gr2 = 1;
    }
}

bool TFormGrafik::TestFarbe2(const PD_TYP* P) const
{
    for (int g = 0; g < AD.phasenzahl && g < 32; ++g) {
        if (Gr2Da(P, g) || GeDau2Da(P, g) || GeBli2Da(P, g))
            return true;
    }
    return false;
}

// Closes after a successful OK and returns true if the window has really gone. OkAb tells
// FormCloseQuery that the decision is made, so it must be set before close, or the question would
// come up.
bool TFormGrafik::OkZumachen()
{
    if (WarAuto) {
        MessageHook::show(4620, 1001, MbOk | MbIconInformation);
        WarAuto = false;
    }
    OkAb = true;
    close();
    // Told after the window has closed, so the message and the list opened by it do not stand over
    // the editor. The new state then becomes the reference.
    if (RUebAnders) {
        MessageHook::show(4418, 1001, MbOk | MbIconInformation);
        if (EO::has(EO::FRotUeber))
            EO::open(EO::FRotUeber);
        std::memcpy(MerkRotUeber, RotUeber, sizeof RotUeber);
        RUebAnders = false;
    }
    return !isVisible();
}

// PD is put back before the window closes. With OkAb set, FormCloseQuery neither asks nor refuses
// because of a fault, so this way out works even when the plan fails its tests.
void TFormGrafik::ButtonAbbruchClick()
{
    ProgrammWiederhestellen();
    OkAb = true;
    close();
}

void TFormGrafik::ProgrammWiederhestellen()
{
    // Written by the sync point dialog at once, not by a write-back.
    AD.fehla1 = FehlaAbbruch[0];
    AD.fehla2 = FehlaAbbruch[1];
    // Without a write-back PD still holds the old programs. The edits live in PE_A alone, which
    // the next FormShow fills again.
    if (!SpeichernWiederrufen)
        return;
    SpeichernWiederrufen = false;
    // Everything the write-back touched goes back, not program 1 alone.
    std::memcpy(PD, PD_Abbruch, sizeof PD);
    std::memcpy(SigGrpStM, StMAbbruch, sizeof SigGrpStM);
    std::memcpy(RotUeber, RotUeberAbbruch, sizeof RotUeber);
    AD.Gr2 = Gr2Abbruch;
    RUebAnders = false;
}

void TFormGrafik::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Runs only after the query agreed: it deletes the undo history, which an editor that stays
    // open still needs.
    FormClose();
    event->accept();
}

// Decides whether the window may close. After OK or Abbrechen nothing is asked. On the other ways
// out a fault refuses the close, and open changes bring up the question: Ja stores as OK does,
// Nein restores, Bleiben stays.
bool TFormGrafik::FormCloseQuery()
{
    bool canClose = true;
    if (!OkAb) {
        if (ZFehlerAktiv || HUFehlerAktiv || FehlerModify)
            return false;
        // Unchanged, the editor closes as by "Nein", without the question.
        const Uebernahme antwort = EingabenOffen() ? FrageUebernehmen() : Uebernahme::Nein;
        if (antwort == Uebernahme::Bleiben)
            return false;
        if (antwort == Uebernahme::Ja) {
            aktuellesSichern();
            OkAktionen();
            // The hints are looked for after the store: the window stays open to show them, but
            // the programs are already in PD.
            if (hinweisePruefen())
                canClose = false;
        } else {
            ProgrammWiederhestellen();
        }
    }
    if (canClose) {
        AlleFunktionenAus();
        // The controls are released for the next showing, whatever state the discarded plan left
        // them in. The size is kept for FormShow.
        ButtonOk->setEnabled(true);
        MBeenden->setEnabled(true);
        MProgWahl->setEnabled(true);
        BreitPhasen = width();
        HochPhasen = height();
    }
    return canClose;
}

void TFormGrafik::FormClose()
{
    if (IMainWindowServices* main = mainWindowServices())
        main->SetData();
    DeleteEditFiles();
    if (QWidget* liste = EO::existingWindow(EO::FFehlerHinweise); liste && liste->isVisible())
        liste->close();
}

// ---- Tools ----

QToolButton* TFormGrafik::werkzeug(const char* name) const
{
    // Null when there is no tool button of that name.
    return findChild<QToolButton*>(QString::fromLatin1(name));
}

void TFormGrafik::SpeedButtonsAllUp(QToolButton* except)
{
    // The palette only: the design file dialogs are children of the window too, and their
    // buttons are no tools.
    for (QFrame* panel : {PanelZeichen, PanelWerkzeug}) {
        for (QToolButton* b : panel->findChildren<QToolButton*>()) {
            // SZeitenEinblenden is a view switch, not a tool, and keeps its state. setChecked does
            // not emit clicked, so letting the buttons up runs none of their slots; ZFunktion is
            // the caller's to reset.
            if (b != SZeitenEinblenden && b != except)
                b->setChecked(false);
        }
    }
}

// Goes back to having no tool: buttons up, a begun interval dropped, pointer, preview and status
// line reset. Commands that load, undo or change the plan run it, so that no half-finished input
// is carried over to another plan.
void TFormGrafik::AlleFunktionenAus()
{
    SpeedButtonsAllUp(nullptr);
    if (Ansicht.Bild.ZAktiv)
        IntervallVerwerfen();
    ZFunktion = 0;
    ZVon = true;
    ShowFehlerCursor = false;
    AktCursor = 0;
    SetCursorForm();
    vorschauZeigen();
    statusZeigen();
}

// Prepares the window for the tool just clicked, or for none if downInfo is false because the
// button came up. The button itself is not used. The caller has set ZFunktion before; it is
// cleared here only on disarming.
void TFormGrafik::InitZeichenGrp(QToolButton*, bool downInfo, int cursor)
{
    // The interval begun with the tool before goes, and so does its preview.
    if (Ansicht.Bild.ZAktiv)
        IntervallVerwerfen();
    BerechneZwischenZeiten(&PEDIT, PWahl);
    ShowFehlerCursor = false;
    AktCursor = cursor;
    ZVon = true;
    Ansicht.Bild.ZAktiv = false;
    Edit.Grp.Nr = 0;
    if (!downInfo) {
        ZFunktion = 0;
        AktCursor = 0;
    }
    SetCursorForm();
    // TimerRefreshTimer draws PWork, so it has to start equal to the plan; otherwise the first
    // preview would show the state of an earlier tool.
    std::memcpy(&PWork, &PEDIT, sizeof PEDIT);
    vorschauZeigen();
    statusZeigen();
}

void TFormGrafik::SetCursorForm()
{
    // The fault shape covers the tool's own while ShowFehlerCursor is set. AktCursor is left
    // alone, so the tool's pointer comes back by clearing the flag and calling this again.
    Ansicht.zeiger(PlatformCursor(ShowFehlerCursor ? -18 : AktCursor));
}

// ---- Undo ----

void TFormGrafik::undoKnoepfe()
{
    SRueck->setEnabled(Undo.RueckMoeglich());
    SVor->setEnabled(Undo.VorMoeglich());
}

// Records the plan as one undo step, with the master data and the two AD values, which are written
// directly and not through PEDIT. MRueckClick and SVorClick have to bring all of these back
// together.
void TFormGrafik::SEdit()
{
    Undo.SEdit(PEDIT, SigGrpStamm, {AD.fehla1, AD.fehla2});
    undoKnoepfe();
}

void TFormGrafik::MRueckClick()
{
    TPlanUndo::Bruecken b;
    // PEDIT and the master data are handed over to be replaced; the two AD values come back in b
    // and are taken over only when there was a step.
    if (Undo.Rueck(PEDIT, SigGrpStamm, &b)) {
        AD.fehla1 = b.fehla1;
        AD.fehla2 = b.fehla2;
        GetEditFile();
    }
    undoKnoepfe();
    // The plan under a resting pointer may have changed, so what it points at is looked up again.
    zeigerNeuVerfolgen();
}

void TFormGrafik::SVorClick()
{
    TPlanUndo::Bruecken b;
    if (Undo.Vor(PEDIT, SigGrpStamm, &b)) {
        AD.fehla1 = b.fehla1;
        AD.fehla2 = b.fehla2;
        GetEditFile();
    }
    undoKnoepfe();
    zeigerNeuVerfolgen();
}

// Brings the window in line with the plan an undo or redo put into PEDIT.
void TFormGrafik::GetEditFile()
{
    AlleFunktionenAus();
    // The step can belong to another program than the one shown. Its number says which: 3 leads to
    // PWahl 2. A number outside 1 to 12 leaves the choice unchanged, as PWahl is used as an index.
    if (PEDIT.lfnummer >= 1 && PEDIT.lfnummer <= 12)
        PWahl = PEDIT.lfnummer - 1;
    CheckProg();
    SetFLLS(UmlaufzeitBegrenzt(PEDIT));
    MessLinie0SetzenGrUmlauf(&PEDIT);
    FBild();
    ShowAlle(&PEDIT);
    CheckBoxNurAnfo->setChecked(PEDIT.NAnf != 0);
    CreateDehnList();
}

void TFormGrafik::DeleteEditFiles()
{
    Undo.Schliessen();
}

// ---- Design files ----

QFileDialog& TFormGrafik::dateiDialog(bool fenster, bool speichern)
{
    // A reference to the member pointer, so the assignment below stores the new dialog in the
    // right one of the four, and the next call returns it.
    QFileDialog*& d = fenster ? (speichern ? SaveDialogFenster : OpenDialogFenster)
                              : (speichern ? SaveDialogEntwurf : OpenDialogEntwurf);
    if (d)
        return *d;
    // Made at the first use: the four would cost the start of the program more than the rest
    // of the editor. They run through the modal runner so tests work them like a user.
    static const struct {
        const char* name;
        int titel;
        const char* filter;
    } arten[2][2] = {{{"OpenDialogEntwurf", 4515, "Phasenplanentwürfe (*.kve)"},
                      {"SaveDialogEntwurf", 4520, "Phaenplanentwürfe (*.kve)"}},
                     {{"OpenDialogFenster", 4518, "Fenster Phasenplanentwürfe (*.kvf)"},
                      {"SaveDialogFenster", 4527, "Fenster Phasenplanentwürfe (*.kvf)"}}};
    // Indexed by the two flags, false as 0 and true as 1: a window design to be saved is
    // arten[1][1]. The rows of the table have to keep that order.
    const auto& art = arten[fenster][speichern];
    d = named(new QFileDialog(this), art.name);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setWindowTitle(LoadStr(art.titel));
    d->setNameFilter(QString::fromUtf8(art.filter));
    d->setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Completes a name typed without an extension, so the file matches the filter of the dialog
    // for loading.
    if (speichern)
        d->setDefaultSuffix(fenster ? QStringLiteral("kvf") : QStringLiteral("kve"));
    return *d;
}

// Returns an empty string when the user cancels or nothing is selected; the callers end their
// command on that without a message.
QString TFormGrafik::dateiWahl(QFileDialog* dialog)
{
    dialog->setDirectory(DirDatenStandard);
    if (ModalRunner::run(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

// Asks for a file and saves, either the one plan in PEDIT or the twelve working copies. For the
// latter the caller must run aktuellesSichern first, or the file gets the old state of the program
// shown. True means the file was written; after false a load must not go on, as the work would be
// lost.
bool TFormGrafik::speichern(bool fenster)
{
    QFileDialog* dialog = &dateiDialog(fenster, true);
    dialog->selectFile(LoadStr(fenster ? 4528 : 4521));
    const QString datei = dateiWahl(dialog);
    if (datei.isEmpty())
        return false;
    const QString laufwerk = DatenDateiBefehle::laufwerk(datei);
    // Both designs ask for the room of the larger one. A volume that cannot tell its free
    // space does not stop the save: the write itself is checked.
    const qint64 frei = DatenDateiBefehle::freierPlatz(datei);
    // A negative value means the space is unknown. Exactly as much room as the design needs is
    // refused too.
    if (frei >= 0 && frei <= PlanEntwurf::EntwurfGroesse) {
        MessageHook::show(StringTools::substString(LoadStr(fenster ? 4533 : 4526), QStringLiteral("{1}"), laufwerk),
                          LoadStr(1004), MbOk | MbIconError);
        return false;
    }
    const bool ok = fenster ? PlanEntwurf::FensterSpeichern(datei, PEDIT) : PlanEntwurf::EntwurfSpeichern(datei, PE_A);
    if (!ok) {
        PanelInfo->hide();
        // The message has two parts, the text at basis and the one two numbers on: 4529 and 4531
        // for a window design, 4522 and 4524 for a full one.
        const int basis = fenster ? 4529 : 4522;
        MessageHook::show(StringTools::substString(LoadStr(basis), QStringLiteral("{1}"), laufwerk) + LoadStr(basis + 2),
                          LoadStr(1004), MbOk | MbIconError);
        return false;
    }
    MessageHook::show(fenster ? 4532 : 4525, 1001, MbOk | MbIconInformation);
    return true;
}

void TFormGrafik::SSpeichernUnterClick()
{
    aktuellesSichern();
    // The reference of the question before a load moves only when the design was stored.
    if (speichern(false))
        std::memcpy(PE_AV, PE_A, sizeof PE_A);
}

void TFormGrafik::SFSpeichernUnterClick()
{
    speichern(true);
}

// Turns the result of a load into a yes or no for the caller and reports a refusal with the file's
// name. The callers touch neither the view nor PE_AV after false.
bool TFormGrafik::geladen(PlanEntwurf::Laden ergebnis, const QString& datei)
{
    switch (ergebnis) {
    // A file of another length is as unreadable as one with values out of range: a cut file
    // refused without a word looks like a load that did nothing.
    case PlanEntwurf::Laden::Abgelehnt:
    case PlanEntwurf::Laden::Beschaedigt:
        MessageHook::show(StringTools::substString(LoadStr(9313), QStringLiteral("{1}"), datei), LoadStr(1004),
                          MbOk | MbIconError);
        return false;
    case PlanEntwurf::Laden::Geladen:
        return true;
    }
    return false;
}

// Refreshes what depends on PEDIT once a file has been read into it: the cycle values, the
// measuring line, the fill flags of the groups, the stretched plan with the title, and the
// picture.
void TFormGrafik::nachLaden()
{
    SetFLLS(UmlaufzeitBegrenzt(PEDIT));
    MessLinie0SetzenGrUmlauf(&PEDIT);
    for (int g = 0; g < 32; ++g)
        Ansicht.Bild.Fuellen[g] = IrgendwasDa(&PEDIT, g);
    CreateDehnList();
    FBild();
    ShowAlle(&PEDIT);
    CheckBoxNurAnfo->setChecked(PEDIT.NAnf != 0);
}

void TFormGrafik::SLadenClick()
{
    using namespace MsgBoxAnswer;
    AlleFunktionenAus();
    // The program on show has to be in PE_A first; the comparison with PE_AV would otherwise miss
    // its latest edits.
    aktuellesSichern();
    if (std::memcmp(PE_A, PE_AV, sizeof PE_A) != 0) {
        PanelInfo->hide();
        const int antwort = MessageHook::show(4514, 1006, MbYesNoCancel | MbIconInformation);
        if (antwort == Abbrechen)
            return;
        if (antwort == Ja) {
            // A save that failed or was cancelled ends the load too, as the edits the user wanted
            // to keep would be overwritten.
            if (!speichern(false))
                return;
            std::memcpy(PE_AV, PE_A, sizeof PE_A);
        } else if (antwort != Nein) {
            // An answer that is none of the three buttons is taken as a cancel.
            return;
        }
    }
    const QString datei = dateiWahl(&dateiDialog(false, false));
    if (datei.isEmpty())
        return;
    if (!geladen(PlanEntwurf::EntwurfLaden(datei, PE_A), datei))
        return;
    // The loaded design is the new reference: loading another one right after it asks no question.
    std::memcpy(PE_AV, PE_A, sizeof PE_A);
    ProgNachEdit(PWahl);
    nachLaden();
    MessageHook::show(4516, 1001, MbOk | MbIconInformation);
}

void TFormGrafik::SFLadenClick()
{
    using namespace MsgBoxAnswer;
    AlleFunktionenAus();
    // There is no stored reference for a single program, so the question comes whenever the plan
    // has group data, changed or not.
    if (GrpDatenDa(&PEDIT)) {
        PanelInfo->hide();
        const int antwort = MessageHook::show(4517, 1006, MbYesNoCancel | MbIconInformation);
        if (antwort == Abbrechen)
            return;
        if (antwort == Ja && !speichern(true))
            return;
        if (antwort != Ja && antwort != Nein)
            return;
    }
    const QString datei = dateiWahl(&dateiDialog(true, false));
    if (datei.isEmpty())
        return;
    if (!geladen(PlanEntwurf::FensterLaden(datei, PEDIT, PWahl), datei))
        return;
    nachLaden();
    MessageHook::show(4519, 1001, MbOk | MbIconInformation);
}

// ---- Measuring line and small commands ----

int TFormGrafik::HoleAbstand() const
{
    if (ZeigeMessPhasen == 0)
        return 0;
    // The distance runs forward through the cycle. With the point at 50, the position at 5 and a
    // cycle of 60, the difference is -45 and the result 15.
    int d = AnzPos - Ansicht.Bild.Messpunkt;
    if (d < 0)
        d += PEDIT.umlaufzeit;
    return d;
}

// Puts the position back to 0 after a change of plan, and the measuring point with it if the line
// is shown. MessLinie0SetzenGrUmlauf is the milder form, which keeps values that still fit.
void TFormGrafik::MessLinie0Setzen()
{
    AnzPos = 0;
    if (!Ansicht.Bild.ZeigeMesslinie)
        return;
    Ansicht.Bild.Messpunkt = 0;
    EditMesspunkt->setText(QStringLiteral("0 s"));
    EditAbstand->setText(QStringLiteral("0 s"));
}

void TFormGrafik::MessLinie0SetzenGrUmlauf(const PD_TYP* P)
{
    // Only values beyond the cycle are reset: in a cycle of 60 a position of 70 goes to 0, while
    // 60 stays. The measuring point follows the same rule.
    if (AnzPos > P->umlaufzeit)
        AnzPos = 0;
    if (Ansicht.Bild.ZeigeMesslinie && P->umlaufzeit < Ansicht.Bild.Messpunkt) {
        Ansicht.Bild.Messpunkt = 0;
        EditMesspunkt->setText(QStringLiteral("0 s"));
        EditAbstand->setText(QStringLiteral("0 s"));
    }
}

void TFormGrafik::BitBtnMesspunktClick()
{
    AlleFunktionenAus();
    Ansicht.Bild.ZeigeMesslinie = true;
    // The point is set where the position is now, so the distance starts at 0. The assignment
    // comes before the repaint, which draws the line there.
    Ansicht.Bild.Messpunkt = AnzPos;
    FUpDate();
    EditMesspunkt->setText(sekunden(Ansicht.Bild.Messpunkt));
    EditAbstand->setText(QStringLiteral("0 s"));
}

void TFormGrafik::CheckBoxMessAusClick()
{
    // The box says "off", so a check means 0. Working it also puts the measuring point back to 0;
    // the distance shown is then the position itself, or 0 with measuring off.
    ZeigeMessPhasen = CheckBoxMessAus->isChecked() ? 0 : 1;
    Ansicht.Bild.Messpunkt = 0;
    const bool an = ZeigeMessPhasen != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtnMesspunkt, EditMesspunkt, EditAbstand})
        w->setEnabled(an);
    Ansicht.Bild.ZeigeMesslinie = an;
    EditMesspunkt->setText(sekunden(Ansicht.Bild.Messpunkt));
    EditAbstand->setText(sekunden(HoleAbstand()));
    FUpDate();
}

void TFormGrafik::CheckBoxNurAnfoClick()
{
    PEDIT.NAnf = CheckBoxNurAnfo->isChecked() ? 1 : 0;
}

void TFormGrafik::TimerScrollTimer()
{
    Ansicht.scrollSchritt();
}

// For changes of scale or of the cycle; FUpDate is enough when the picture keeps its measures.
void TFormGrafik::FBild()
{
    Ansicht.masstab(RasterPhasen);
    FUpDate();
}

// Draws the whole plan from PEDIT. The template goes first because it is the ground for the rows,
// and the measuring line comes last, over them. Since the intergreen test runs inside, each call
// also updates the fault state, the reason text and the OK button.
void TFormGrafik::FUpDate()
{
    // Drops a preview still waiting for the timer, which would otherwise draw PWork over the fresh
    // picture.
    Ausgeben = false;
    Ansicht.male([this] {
        Ansicht.Bild.FVorlage();
        BerechneZwischenZeiten(&PEDIT, PWahl);
        CheckWartesignal(&PEDIT);
        Ansicht.zeilen(PEDIT);
        ZeigePosition();
        Ansicht.messlinie();
    });
}

void TFormGrafik::TimerRefreshTimer()
{
    if (!Ausgeben)
        return;
    Ausgeben = false;
    // The drag preview drawn on a fresh picture: rows drawn over the old ones would keep the
    // labels and marks of the plan before the drag beside them.
    Ansicht.male([this] {
        Ansicht.Bild.FVorlage();
        Ansicht.zeilen(PWork);
        Ansicht.messlinie();
    });
}

// Tests a plan and returns true if it passes. The fault flag and its text follow only when the
// number is that of the program shown, so testing another one does not block OK for this one.
// freigabe runs in both cases.
bool TFormGrafik::BerechneZwischenZeiten(const PD_TYP* P, int pnr)
{
    const bool ok = Zwi.TestZwischenZeiten(P, pnr);
    ZeigeZwischenZeiten(pnr);
    if (pnr == PWahl) {
        ZFehlerAktiv = !ok;
        okGrundZwiBerechnen();
    }
    freigabe();
    return ok;
}

// Builds the text that says which groups are in conflict, from the results the last test left in
// Zwi. It must therefore run right after the test, before another plan is tested.
void TFormGrafik::okGrundZwiBerechnen()
{
    OkGrundZwi.clear();
    if (!ZFehlerAktiv)
        return;
    // The first pairs, clearing group before entering group; an overlap is one fault
    // whichever way round, and carries the plan's own overlap mark.
    constexpr int Zeigen = 3;
    const int n = aktiveGruppen();
    const QString ueber = LoadStr(4513);
    const auto gruppe = [](int g) { return QString::number(g + 1) + GetGrpBezKlammer(g); };
    QStringList paare;
    int mehr = 0;
    for (int c = 0; c < n; ++c) {
        for (int e = 0; e < n; ++e) {
            if (Zwi.ZwZeitenAktuellInt[c][e] == 0)
                continue;
            // CALC_ZWI takes the two groups in the other order than ZwZeitenAktuellInt.
            const bool ueberlapp = Zwi.CALC_ZWI[e][c] == TIntergreenTest::Ueberlappung;
            // An overlap can be marked in both directions. For groups 2 and 4 the pair 2 / 4 is
            // listed and 4 / 2 skipped; if only the second is marked, it is listed.
            if (ueberlapp && e < c && Zwi.ZwZeitenAktuellInt[e][c] != 0)
                continue;
            // Pairs beyond the third are counted but not written; the count decides whether the
            // ellipsis follows.
            if (paare.size() == Zeigen) {
                ++mehr;
                continue;
            }
            paare << gruppe(c) + QStringLiteral(" / ") + gruppe(e) + (ueberlapp ? QStringLiteral(" ") + ueber : QString());
        }
    }
    // A failed test lists a pair; should it not, the text still says why OK is refused.
    OkGrundZwi = paare.isEmpty() ? QStringLiteral("Zwischenzeiten nicht eingehalten")
                                 : QStringLiteral("Feindlich: ") + paare.join(QStringLiteral(", "));
    if (mehr > 0)
        OkGrundZwi += QStringLiteral(" …");
}

QString TFormGrafik::okGrund() const
{
    QStringList teile;
    if (ZFehlerAktiv)
        teile << OkGrundZwi;
    if (HUFehlerAktiv)
        teile << OkGrundPunkte;
    // Takes out empty reasons, so that no lone separator appears in the text.
    teile.removeAll(QString());
    return teile.join(QStringLiteral("; "));
}

// The one place that weighs the fault flags and sets OK, closing by menu, program choice and
// copying. Code that changes one of the flags has to call it afterwards, or the buttons keep their
// old state.
void TFormGrafik::freigabe()
{
    const bool fertig = !ZFehlerAktiv && !HUFehlerAktiv && !FehlerModify;
    ButtonOk->setEnabled(fertig);
    MBeenden->setEnabled(fertig);
    // A greyed OK says why, on itself and in the status line.
    const QString grund = fertig ? QString() : okGrund();
    ButtonOk->setToolTip(grund);
    MBeenden->setToolTip(grund);
    if (LabelOkGrund)
        LabelOkGrund->setText(grund.isEmpty() ? QString() : QStringLiteral("OK gesperrt – ") + grund);
    // Unlike OK, the choice of program does not depend on FehlerModify: the other programs stay
    // within reach while that flag is set.
    MProgWahl->setEnabled(!ZFehlerAktiv && !HUFehlerAktiv);
    // A program that fails its intergreen test, or the computed maximum plan, is no source.
    ButtonKopier->setEnabled(!ZFehlerAktiv && !Ansicht.Bild.MaxPlan);
    // isEnabled would also be false while the whole window is disabled, for instance behind a
    // dialog, and would then lock the menu entry; isEnabledTo leaves the window out.
    MEntwurfKopieren->setEnabled(ButtonKopier->isEnabledTo(this));
}

void TFormGrafik::ZeigeZwischenZeiten(int p)
{
    Zwi.ZeigeZwischenZeiten(p);
}

void TFormGrafik::CheckWartesignal(PD_TYP* P)
{
    Befunde.IstVTR = Ist_VTR();
    for (int g = 0; g < 32; ++g)
        Befunde.CheckWartesignalGruppe(P, g);
}

// The active tool gets the key first, so Esc can end a drag. Then a plain Esc is swallowed, then
// help and the editor's general keys have their turn, and what is left goes to the base class.
void TFormGrafik::keyPressEvent(QKeyEvent* event)
{
    if (aktuellesWerkzeug().taste(event->key())) {
        event->accept();
        return;
    }
    // Outside a drag Esc leaves the plan alone: a slip of the key would otherwise close the
    // editor that holds the working copies of every program.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        return;
    }
    if (!HelpGrund(event) && !EditorKeys::handle(this, event))
        QWidget::keyPressEvent(event);
}

bool TFormGrafik::eventFilter(QObject* watched, QEvent* event)
{
    // True means the event was used up for the info panel and goes no further.
    if (infoPanelMaus(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TFormGrafik::CreateDehnList()
{
    // PEDIT is the computed plan in this view: working from it would stretch a stretched plan and
    // overwrite Max. The title is left as it is too. MP1Click lowers the flag for a moment when it
    // needs a new result.
    if (Ansicht.Bild.MaxPlan)
        return;
    ::CreateDehnList(PEDIT, Ansicht.Bild.Max, MaxPlanInd ? m_indMax.Gruppen : nullptr);
    SetCaption();
}

// Names the program and its cycle in the title, from the limits CreateDehnList worked out. With 60
// and 90 the range text is built first and set into the title as its second part; with 60 and 60
// the single number is set in.
void TFormGrafik::SetCaption()
{
    const int p = std::clamp(PWahl, 0, 11);
    const QString programm = QString::number(p + 1) + GetProgBez(p);
    const QString minU = QString::number(Ansicht.Bild.Max.MinUmlauf);
    if (Ansicht.Bild.Max.MinUmlauf != Ansicht.Bild.Max.MaxUmlauf) {
        const QString umlauf = StringTools::substResourceString(4333, QStringLiteral("{1}"), minU, QStringLiteral("{2}"),
                                                                QString::number(Ansicht.Bild.Max.MaxUmlauf));
        setWindowTitle(StringTools::substResourceString(4334, QStringLiteral("{1}"), programm, QStringLiteral("{2}"), umlauf));
        return;
    }
    setWindowTitle(StringTools::substResourceString(4332, QStringLiteral("{1}"), programm, QStringLiteral("{2}"), minU));
}

// Shows AnzPos as a line in the plan and as a number in the fields. The distance is written only
// while the measuring line is shown, so the dashes set at the start stay until there is something
// to measure from.
void TFormGrafik::ZeigePosition()
{
    Ansicht.positionslinie(AnzPos);
    EditPos->setText(sekunden(AnzPos));
    if (Ansicht.Bild.ZeigeMesslinie)
        EditAbstand->setText(sekunden(HoleAbstand()));
}

