/*
 * Builds and runs the window in which the safety checks of a signal controller are operated, by
 * hand or as an autotest, and their results collected. The controls are made in code and hold no
 * state of their own: an input is written into the engine's auswahl, and zeigen copies auswahl
 * back into the controls. While the window is visible a timer ticks the engine, which reaches the
 * link and the window through the nested Host. Results gather in the engine's list, which the grid
 * reads by reference, so a change of the list has to be followed by UpdateDGAuswertung. Closing
 * passes FormCloseQuery, which settles unsaved results before it ends the test mode.
 */
#include "safety/ESignalsicherungPruefen.h"

#include "safety/AuswertungModel.h"
#include "safety/SignalsicherungLegende.h"
#include "safety/SisiShape.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/ModalRunner.h"
#include "link/BytePort.h"
#include "link/ControllerTypeCheck.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "link/Telegram.h"
#include "model/ControllerTypes.h"
#include "platform/CodePage1252.h"
#include "text/MyEncoding.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/UpDown.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

TFormESignalsicherungPruefen* FormESignalsicherungPruefen = nullptr;

namespace {

// Gives the first column of a two-column grid two thirds of the visible width and the second
// the rest, whenever that width changes.
class SpaltenTeilen : public QObject {
public:
    // The grid is the parent, so the filter dies with it and m_grid stays valid for the filter's
    // whole life. The caller still has to install the filter on the grid's viewport; the
    // constructor does not do it.
    explicit SpaltenTeilen(QTableView* grid) : QObject(grid), m_grid(grid) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The viewport is watched and not the grid, because a vertical scroll bar that appears or
        // goes changes the viewport's width while the grid keeps its size.
        if (event->type() == QEvent::Resize && watched == m_grid->viewport()) {
            const int breite = m_grid->viewport()->width();
            m_grid->setColumnWidth(0, breite * 2 / 3);
            // The second column gets the remainder instead of a third of its own, so that rounding
            // leaves no gap: a width of 982 gives 654 and 328, together 982 again.
            m_grid->setColumnWidth(1, breite - breite * 2 / 3);
        }
        // False lets the event travel on; the table needs the same resize for its own layout.
        return false;
    }

private:
    QTableView* m_grid;
};

// Client size of the window in pixels at full height. Positions at the right and bottom edge are
// reckoned from these two constants, so changing one moves the controls there along.
constexpr int kPruefenBreite = 1000;
// Where the data-set warning starts when the status needs its whole place.
constexpr int kDatensatzLinks = 500;
constexpr int kPruefenHoehe = 720;

// Makes a label at a fixed place. The name is optional, and a label that is not addressed again
// goes without one.
QLabel* pruefenLabel(QWidget* parent, const QString& text, const QRect& r, const char* name = nullptr)
{
    auto* l = new QLabel(text, parent);
    // Without this Qt guesses the format, and a text that happens to look like markup would be
    // shown as rich text instead of as it was received.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(r);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

QGroupBox* pruefenBox(QWidget* parent, const char* name, const QString& titel, const QRect& r)
{
    auto* g = new QGroupBox(titel, parent);
    g->setObjectName(QLatin1String(name));
    g->setGeometry(r);
    return g;
}

// A field that shows a value without letting it be edited; read-only rather than disabled, so its
// text can still be selected and copied.
QLineEdit* nurLesen(QWidget* parent, const char* name, const QRect& r)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setGeometry(r);
    return e;
}

} // namespace

// The engine's way out: the link's direct telegrams and the window around it.
class TFormESignalsicherungPruefen::Host : public SignalsicherungHost {
public:
    // Keeps just the reference. The window is still under construction when this runs, so its
    // controls must not be touched here.
    explicit Host(TFormESignalsicherungPruefen& w) : m_w(w) {}
    bool portOffen() override { return BytePorts::controller() != nullptr; }
    void pollDaten(uint8_t record) override { PollDaten(record); }
    void sendpollSisiTest() override { SendpollSisiTest(); }
    void sendeTestEA(uint8_t a, uint8_t b) override { SendeTestEA(a, b); }
    void sendeTagebuch(uint16_t entry, const QByteArray& text) override { SendeTagebuch(entry, text); }
    bool anTypOk() override { return AnTypOk(); }
    void meldeFalscherTyp() override { MeldeFalscherTyp(); }
    void timerAus() override { m_w.TimerActivateIO->stop(); }
    // A request to close, which FormCloseQuery may refuse; hence the look at isVisible afterwards.
    void schliessen() override
    {
        m_w.closeForm();
        // Kept open by the answer to the save question: the ended test is shown as ended.
        if (m_w.isVisible())
            m_w.zeigen();
    }
    // Hides the window directly, without closeForm. TimerActivateIOTimer looks at isVisible again
    // after a tick in case this happened during it.
    void verbergen() override { m_w.hide(); }
    // The text arrives ready made, while the caption comes as a text number and is loaded here.
    int meldung(const QString& text, int captionId, int flags) override
    {
        // Why the test ends is told over the window that holds its results, whichever window
        // the line's loss made active.
        const ModalRunner::AsksFor frager(&m_w);
        return MessageHook::show(text, LoadStr(captionId), flags);
    }
    void legendeSchliessen() override
    {
        if (FormSignalsicherungLegende)
            FormSignalsicherungLegende->close();
    }
    void listeGeaendert() override { m_w.UpdateDGAuswertung(); }

private:
    TFormESignalsicherungPruefen& m_w;
};

// The engine is handed the host, so the host has to be built first, and the grid's model is handed
// the engine's list, so the engine has to exist before the controls are made.
TFormESignalsicherungPruefen::TFormESignalsicherungPruefen()
    : TEditorForm(EditorOpeners::FSignalsicherungPruefen, Announce::Open),
      m_host(std::make_unique<Host>(*this)),
      m_engine(std::make_unique<SignalsicherungTest>(*m_host))
{
    setObjectName(QStringLiteral("FormESignalsicherungPruefen"));
    setWindowTitle(QStringLiteral("Signalsicherung prüfen"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(kPruefenBreite, kPruefenHoehe);

    pruefenLabel(this, QStringLiteral("Verbindung:"), QRect(8, 8, 70, 16));
    LabelDreh = pruefenLabel(this, QString(), QRect(80, 8, 16, 16), "LabelDreh");
    LabelStatus = pruefenLabel(this, QString(), QRect(8, 28, 480, 16), "LabelStatus");
    QFont fett = LabelStatus->font();
    fett.setBold(true);
    LabelStatus->setFont(fett);
    QPalette rot = LabelStatus->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    LabelStatus->setPalette(rot);
    // The data set in memory that is not the controller's, said as the records come in.
    LabelDatensatz = pruefenLabel(this, QString(), QRect(kDatensatzLinks, 30, kPruefenBreite - 8 - kDatensatzLinks, 16), "LabelDatensatz");
    LabelDatensatz->setPalette(rot);
    pruefenLabel(this, QStringLiteral("Aktive Prüffunktion"), QRect(500, 8, 120, 16));
    ComboBoxTestWahl = new QComboBox(this);
    ComboBoxTestWahl->setObjectName(QStringLiteral("ComboBoxTestWahl"));
    // The position of an entry is the value stored in auswahl.testWahlIndex, from 0 for no test to
    // 4 for the autotest. Reordering the entries would select a different test.
    ComboBoxTestWahl->addItems({QStringLiteral("Keine"), QStringLiteral("Grün/Grün Verriegelung"),
                                QStringLiteral("Statusüberwachung"), QStringLiteral("Lampenüberwachung"),
                                QStringLiteral("Autotest")});
    // The English window moves the box to the right by 8 pixels times the scaling factor: at a
    // factor of 1.5 that is 12, so it starts at 638 instead of 626.
    const int versatz = StringTools().getIsEnglish() ? int(8 * TDisplayScaling().displaySkalierungsFaktor) : 0;
    ComboBoxTestWahl->setGeometry(626 + versatz, 4, 200, 22);
    ComboBoxTestWahl->setEnabled(false);
    EditTitel = nurLesen(this, "EditTitel", QRect(8, 50, kPruefenBreite - 16, 21));

    baueGruenGruen();
    baueStatus();
    baueLampen();
    baueAutotest();
    // The order must match the index of auswahl.gbEnabled, which zeigen walks in parallel. The
    // boxes exist only after the four calls above, so the array cannot be filled earlier.
    gb = {GBGruenGruen, GBStatus, GBLampenDefekt, GBAutotest};

    pruefenLabel(this, QStringLiteral("Auswertung Signalsicherung"), QRect(8, 452, 200, 16));
    const auto knopf = [this](const char* name, const QString& hinweis, const QString& text, const QRect& r) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hinweis);
        b->setText(text);
        b->setAutoRaise(true);
        b->setGeometry(r);
        return b;
    };
    BtnProtokollSpeichern =
        knopf("BtnProtokollSpeichern", QStringLiteral("Protokoll speichern"), QStringLiteral("Speichern"), QRect(210, 448, 80, 22));
    BtnProtokollLoeschen =
        knopf("BtnProtokollLoeschen", QStringLiteral("Liste löschen"), QStringLiteral("Löschen"), QRect(294, 448, 80, 22));
    BtnLegende = knopf("BtnLegende", QStringLiteral("Legende"), QStringLiteral("Legende"), QRect(kPruefenBreite - 88, 4, 80, 22));

    // The model keeps a reference to the engine's list but takes its row count only in neu().
    // Lines added to the list stay invisible until UpdateDGAuswertung calls that.
    model = new AuswertungModel(m_engine->auswertungDataVector, this);
    DGAuswertung = new QTableView(this);
    DGAuswertung->setObjectName(QStringLiteral("DGAuswertung"));
    DGAuswertung->setModel(model);
    // A view does not take ownership of its delegate, so the grid is given as parent to have it
    // deleted.
    DGAuswertung->setItemDelegate(new AuswertungZelle(DGAuswertung));
    DGAuswertung->horizontalHeader()->hide();
    DGAuswertung->verticalHeader()->hide();
    // Rows of one text line; a longer verdict wraps and its row grows, so it is read whole.
    DGAuswertung->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DGAuswertung->verticalHeader()->setDefaultSectionSize(AuswertungZelle::Zeilenhoehe);
    // The minimum is lowered as well, since the style's own minimum could otherwise hold a row
    // above the 16 pixels of a single text line.
    DGAuswertung->verticalHeader()->setMinimumSectionSize(AuswertungZelle::Zeilenhoehe);
    DGAuswertung->setShowGrid(false);
    DGAuswertung->setWordWrap(true);
    DGAuswertung->setSelectionMode(QAbstractItemView::NoSelection);
    DGAuswertung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // At full height the list gets 720 - 474 - 40 = 206 pixels; the 40 are kept free for the
    // buttons below it. hoeheAnBildschirm repeats this sum for lower screens.
    DGAuswertung->setGeometry(8, 474, kPruefenBreite - 16, kPruefenHoehe - 474 - 40);
    // First widths, reckoned from the grid's width less its frame. Once the viewport is resized,
    // SpaltenTeilen sets them anew.
    const int client = DGAuswertung->width() - 2 * DGAuswertung->frameWidth();
    DGAuswertung->setColumnWidth(0, client * 2 / 3);
    DGAuswertung->setColumnWidth(1, client / 3);
    // The two columns share what the vertical scroll bar leaves of the width, and the texts
    // wrap there: the list scrolls down only.
    DGAuswertung->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DGAuswertung->viewport()->installEventFilter(new SpaltenTeilen(DGAuswertung));

    BtnReset = editorButton(this, "BtnReset", QStringLiteral("Reset"), QRect(kPruefenBreite - 166, kPruefenHoehe - 33, 75, 25));
    BtnClose = editorButton(this, "BtnClose", QStringLiteral("Beenden"), QRect(kPruefenBreite - 83, kPruefenHoehe - 33, 75, 25));

    TimerActivateIO = new QTimer(this);
    TimerActivateIO->setObjectName(QStringLiteral("TimerActivateIO"));
    // Ten ticks a second. The timer is not started here but in FormShow, and FormHide stops it.
    TimerActivateIO->setInterval(100);

    // The signal activated comes from a choice by the user and not from setCurrentIndex, so zeigen
    // can set the index without starting a test change. The new index is stored first because
    // ComboBoxTestWahlCloseUp reads it from auswahl.
    connect(ComboBoxTestWahl, &QComboBox::activated, this, [this](int i) {
        m_engine->auswahl.testWahlIndex = i;
        ComboBoxTestWahlCloseUp();
    });
    connect(BtnProtokollSpeichern, &QToolButton::clicked, this, [this] { BtnProtokollSpeichernClick(); });
    connect(BtnProtokollLoeschen, &QToolButton::clicked, this, &TFormESignalsicherungPruefen::BtnProtokollLoeschenClick);
    connect(BtnLegende, &QToolButton::clicked, this, &TFormESignalsicherungPruefen::BtnLegendeClick);
    connect(BtnReset, &QPushButton::clicked, this, &TFormESignalsicherungPruefen::BtnResetClick);
    connect(BtnClose, &QPushButton::clicked, this, &TFormESignalsicherungPruefen::BtnCloseClick);
    connect(TimerActivateIO, &QTimer::timeout, this, &TFormESignalsicherungPruefen::TimerActivateIOTimer);
    // Has to follow the building of the controls, since zeigen touches them without checking for
    // null.
    zeigen();
    routeKeys();
}

TFormESignalsicherungPruefen::~TFormESignalsicherungPruefen()
{
    // The global pointer is cleared only if it points to the legend this window owns; that one is
    // destroyed along with m_legende and would leave the pointer dangling. A legend owned
    // elsewhere stays registered.
    if (m_legende && FormSignalsicherungLegende == m_legende.get())
        FormSignalsicherungLegende = nullptr;
}

// Makes a number field from 1 to max with laenge digits and ties it to one SisiFeld of auswahl.
// The tie is a pointer to member, used in both directions: the lambda writes an entry through it,
// and zeigen reads value, limit and enabled state through the pair kept in m_felder.
TDigitField* TFormESignalsicherungPruefen::feld(QWidget* parent, const char* memo, const char* upDown, const QRect& r,
                                                int max, int laenge, SisiFeld SisiAuswahl::*ziel)
{
    auto* f = new TDigitField(parent, memo, upDown, r, 1, max, laenge, true);
    // The arrows run in a circle: with a limit of 24, one step up from 24 leads to 1.
    f->upDown()->setWrap(true);
    connect(f, &TDigitField::changed, this, [this, f, ziel] {
        // A change made by zeigen itself must not be written back as if the user had typed it.
        // While a_ControlDataState is not atsNone, entries are dropped too, and the next zeigen
        // puts the engine's number back over a valid one.
        if (m_zeigend || m_engine->a_ControlDataState != atsNone)
            return;
        // A wrong entry is reported through EinErr, while wert keeps the last good number.
        m_engine->EinErr = f->fehler();
        if (!f->fehler())
            (m_engine->auswahl.*ziel).wert = f->value();
    });
    m_felder.emplace_back(f, ziel);
    return f;
}

// Makes a check box tied to one SisiBox. The pointer leads into m_engine->auswahl and is kept in
// the lambda and in m_boxen, so auswahl has to stay at its address while the window lives; giving
// it new contents is fine.
QCheckBox* TFormESignalsicherungPruefen::box(QWidget* parent, const char* name, const QString& text, const QRect& r,
                                             SisiBox* ziel)
{
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(r);
    connect(b, &QCheckBox::toggled, this, [this, ziel, parent](bool an) {
        // zeigen sets the ticks through setChecked, which emits toggled as well; without the guard
        // each refresh would be taken for input and, in the autotest box, call zeigen again from
        // within itself.
        if (m_zeigend)
            return;
        ziel->checked = an;
        // The autotest's options follow their main box at once, not with the next answer.
        if (parent == GBAutotest)
            zeigen();
    });
    m_boxen.emplace_back(b, ziel);
    return b;
}

void TFormESignalsicherungPruefen::baueGruenGruen()
{
    SisiAuswahl& a = m_engine->auswahl;
    GBGruenGruen = pruefenBox(this, "GBGruenGruen", QStringLiteral("Grün/Grün-Verriegelung prüfen"), QRect(8, 80, 488, 130));
    QGroupBox* g = GBGruenGruen;
    for (int seite = 0; seite < 2; ++seite) {
        // Row 0 lies at y 24 and belongs to the controls whose names end in 1, row 1 at y 68 to
        // those ending in 2.
        const int y = 24 + 44 * seite;
        pruefenLabel(g, QStringLiteral("Gruppe"), QRect(8, y + 2, 44, 16));
        // The limits 24 for a group and 4 for a card hold until zeigen replaces them by the max of
        // the SisiFeld.
        feld(g, seite ? "GGEditGruppe2" : "GGEditGruppe1", seite ? "GGUpDownGruppe2" : "GGUpDownGruppe1",
             QRect(54, y, 28, 21), 24, 2, seite ? &SisiAuswahl::ggGruppe2 : &SisiAuswahl::ggGruppe1);
        pruefenLabel(g, QStringLiteral("Karte"), QRect(106, y + 2, 36, 16));
        feld(g, seite ? "GGEditKarte2" : "GGEditKarte1", seite ? "GGUpDownKarte2" : "GGUpDownKarte1", QRect(142, y, 22, 21),
             4, 1, seite ? &SisiAuswahl::ggKarte2 : &SisiAuswahl::ggKarte1);
        (seite ? GGEditBezeichnung2 : GGEditBezeichnung1) =
            nurLesen(g, seite ? "GGEditBezeichnung2" : "GGEditBezeichnung1", QRect(190, y, 120, 21));
        box(g, seite ? "GGCheckboxGruen2" : "GGCheckboxGruen1", QStringLiteral("Grün"), QRect(320, y, 60, 20),
            seite ? &a.ggGruen2 : &a.ggGruen1);
        TSisiShape* s = new TSisiShape(g, seite ? "GGShapeGruen2" : "GGShapeGruen1");
        s->move(386, y + 2);
        (seite ? GGShapeGruen2 : GGShapeGruen1) = s;
    }
    pruefenLabel(g, QStringLiteral("zu"), QRect(54, 48, 20, 16));
    box(g, "GGCheckBoxAusloesen", QStringLiteral("Bei Auslösung Lampen abschalten"), QRect(8, 104, 260, 20), &a.ggAusloesen);
}

void TFormESignalsicherungPruefen::baueStatus()
{
    SisiAuswahl& a = m_engine->auswahl;
    GBStatus = pruefenBox(this, "GBStatus", QStringLiteral("Statusüberwachung prüfen"), QRect(504, 80, 488, 130));
    QGroupBox* g = GBStatus;
    pruefenLabel(g, QStringLiteral("Gruppe"), QRect(8, 26, 44, 16));
    feld(g, "SEditGruppe", "SUpDownGruppe", QRect(54, 24, 28, 21), 24, 2, &SisiAuswahl::sGruppe);
    pruefenLabel(g, QStringLiteral("Karte"), QRect(106, 26, 36, 16));
    feld(g, "SEditKarte", "SUpDownKarte", QRect(142, 24, 22, 21), 4, 1, &SisiAuswahl::sKarte);
    SEditBezeichnung = nurLesen(g, "SEditBezeichnung", QRect(190, 24, 120, 21));
    static constexpr const char* boxen[4] = {"SCheckBoxRotA", "SCheckBoxRotB", "SCheckBoxGelb", "SCheckBoxGruen"};
    static constexpr const char* formen[4] = {"SShapeRotA", "SShapeRotB", "SShapeGelb", "SShapeGruen"};
    static constexpr const char* texte[4] = {"Rot A", "Rot B", "Gelb", "Grün"};
    // The index stands for the same colour in the three tables here, in a.sBox and in a.sShape, so
    // a new order would have to be made in all of them together. Columns are 110 pixels apart.
    for (int i = 0; i < 4; ++i) {
        box(g, boxen[i], QString::fromUtf8(texte[i]), QRect(8 + 110 * i, 64, 70, 20), &a.sBox[size_t(i)]);
        SShape[size_t(i)] = new TSisiShape(g, formen[i]);
        SShape[size_t(i)]->move(80 + 110 * i, 66);
    }
}

// Builds a field of four rows, one per lamp colour with red split into A and B, by four numbered
// columns. The check boxes and the logic texts count three colours instead, since red is one of
// them there.
void TFormESignalsicherungPruefen::baueLampen()
{
    SisiAuswahl& a = m_engine->auswahl;
    GBLampenDefekt = pruefenBox(this, "GBLampenDefekt", QStringLiteral("Lampen-Defekt prüfen"), QRect(8, 216, 488, 226));
    QGroupBox* g = GBLampenDefekt;
    pruefenLabel(g, QStringLiteral("Gruppe"), QRect(8, 26, 44, 16));
    feld(g, "LEditGruppe", "LUpDownGruppe", QRect(54, 24, 28, 21), 24, 2, &SisiAuswahl::lGruppe);
    LEditBezeichnung = nurLesen(g, "LEditBezeichnung", QRect(106, 24, 120, 21));
    static constexpr const char* boxen[3] = {"LCheckBoxRot", "LCheckBoxGelb", "LCheckBoxGruen"};
    static constexpr const char* boxTexte[3] = {"Rot", "Gelb", "Grün"};
    for (int f = 0; f < 3; ++f)
        box(g, boxen[f], QString::fromUtf8(boxTexte[f]), QRect(250 + 76 * f, 24, 70, 20), &a.lBox[size_t(f)]);
    static constexpr const char* zeilen[4] = {"Rot A", "Rot B", "Gelb", "Grün"};
    static constexpr const char* namen[4] = {"RotA", "RotB", "Gelb", "Gruen"};
    // The name is a temporary that lives until the call ends. That is enough, because pruefenLabel
    // copies it into the object name.
    for (int n = 0; n < 4; ++n)
        LabelK[size_t(n)] = pruefenLabel(g, QString::number(n + 1), QRect(80 + 30 * n, 58, 16, 16),
                                         QStringLiteral("LabelK%1").arg(n + 1).toLatin1().constData());
    for (int r = 0; r < 4; ++r) {
        const int y = 80 + 26 * r;
        pruefenLabel(g, QString::fromUtf8(zeilen[r]), QRect(8, y, 60, 16));
        for (int n = 0; n < 4; ++n) {
            const QByteArray name = QByteArray("LShape") + namen[r] + QByteArray::number(n + 1);
            TSisiShape* s = new TSisiShape(g, name.constData());
            s->move(78 + 30 * n, y);
            // The channel counts row by row, 0 to 15: row 2 (yellow) and column index 2 give 10,
            // the shape named LShapeGelb3. LShape, auswahl.lShape and LampeClick share this
            // number, so it must be formed alike for them.
            const int kanal = 4 * r + n;
            // Shows the effect of the click at once instead of with the next tick.
            s->onClick([this, kanal] {
                m_engine->LampeClick(kanal);
                zeigen();
            });
            LShape[size_t(kanal)] = s;
        }
    }
    static constexpr const char* logik[3] = {"LabelRotLogik", "LabelGelbLogik", "LabelGruenLogik"};
    static constexpr const char* aus[3] = {"LabelRotAus", "LabelGelbAus", "LabelGruenAus"};
    // Leads from the three colours to their rows in the lamp field; row 1, the second red, is
    // skipped because red has one logic text for both rows.
    static constexpr int logikZeile[3] = {0, 2, 3};
    for (int f = 0; f < 3; ++f) {
        // Red is moved down by half a row to stand between its two rows: 80 + 0 + 13 = 93, with
        // the rows at 80 and 106. Yellow lands at 132 and green at 158, level with their rows.
        const int y = 80 + 26 * logikZeile[f] + (f == 0 ? 13 : 0);
        LabelLogik[size_t(f)] = pruefenLabel(g, QString(), QRect(210, y, 50, 16), logik[f]);
        LabelAus[size_t(f)] = pruefenLabel(g, QStringLiteral("X"), QRect(270, y, 16, 16), aus[f]);
        LabelAus[size_t(f)]->hide();
    }
    // A colour box that a reported failure greys out says why here.
    LabelLampenGemeldet = pruefenLabel(g, QString(), QRect(8, 184, 472, 36), "LabelLampenGemeldet");
    LabelLampenGemeldet->setWordWrap(true);
    LabelLampenGemeldet->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette rot = LabelLampenGemeldet->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    LabelLampenGemeldet->setPalette(rot);
}

// Main boxes stand at x 8, their options indented at 26. The indentation is only looks; which
// option depends on which main box is decided in zeigen by hauptBox, so a new option has to be
// entered there too.
void TFormESignalsicherungPruefen::baueAutotest()
{
    SisiAuswahl& a = m_engine->auswahl;
    GBAutotest = pruefenBox(this, "GBAutotest", QStringLiteral("Autotest"), QRect(504, 216, 488, 226));
    QGroupBox* g = GBAutotest;
    box(g, "ACheckBoxGruenGruenVerriegelung", QStringLiteral("Grün/Grün-Verriegelung"), QRect(8, 22, 200, 20), &a.aGruenGruen);
    box(g, "ACheckBoxAusloesen", QStringLiteral("Bei Auslösung Lampen abschalten"), QRect(26, 44, 240, 20), &a.aAusloesen);
    ERadioButtonNurFeindlicheGruppen = new QRadioButton(QStringLiteral("Autotest - nur feindliche Gruppen prüfen"), g);
    ERadioButtonNurFeindlicheGruppen->setObjectName(QStringLiteral("ERadioButtonNurFeindlicheGruppen"));
    ERadioButtonNurFeindlicheGruppen->setGeometry(26, 66, 300, 20);
    ERadioButtonAlleGruppen = new QRadioButton(QStringLiteral("Autotest - alle Gruppen prüfen"), g);
    ERadioButtonAlleGruppen->setObjectName(QStringLiteral("ERadioButtonAlleGruppen"));
    ERadioButtonAlleGruppen->setGeometry(26, 88, 300, 20);
    // One connection serves both buttons: radio buttons with the same parent exclude each other,
    // so choosing the other one toggles this one off and an is false.
    connect(ERadioButtonNurFeindlicheGruppen, &QRadioButton::toggled, this, [this](bool an) {
        if (!m_zeigend)
            m_engine->auswahl.aNurFeindlich = an;
    });
    box(g, "ACheckBoxStatus", QStringLiteral("Statusüberwachung"), QRect(8, 112, 160, 20), &a.aStatus);
    static constexpr const char* status[4] = {"ACheckBoxStatusRotA", "ACheckBoxStatusRotB", "ACheckBoxStatusGelb",
                                              "ACheckBoxStatusGruen"};
    static constexpr const char* statusText[4] = {"Rot A", "Rot B", "Gelb", "Grün"};
    for (int i = 0; i < 4; ++i)
        box(g, status[i], QString::fromUtf8(statusText[i]), QRect(26 + 70 * i, 134, 66, 20), &a.aStatusFarbe[size_t(i)]);
    box(g, "ACheckBoxLampenDefekt", QStringLiteral("Lampen-Defekt-Überwachung"), QRect(8, 158, 200, 20), &a.aLampen);
    static constexpr const char* lampen[3] = {"ACheckBoxLampenRot", "ACheckBoxLampenGelb", "ACheckBoxLampenGruen"};
    static constexpr const char* lampenText[3] = {"Rot", "Gelb", "Grün"};
    for (int i = 0; i < 3; ++i)
        box(g, lampen[i], QString::fromUtf8(lampenText[i]), QRect(26 + 70 * i, 180, 66, 20), &a.aLampenFarbe[size_t(i)]);
    const auto knopf = [g](const char* name, const QString& hinweis, const QString& text, int x) {
        auto* b = new QToolButton(g);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hinweis);
        b->setText(text);
        b->setAutoRaise(true);
        b->setCheckable(true);
        b->setGeometry(x, 20, 60, 22);
        return b;
    };
    ABtnStart = knopf("ABtnStart", QStringLiteral("Autotest starten"), QStringLiteral("Start"), 350);
    ABtnStopp = knopf("ABtnStopp", QStringLiteral("Autotest stoppen"), QStringLiteral("Stopp"), 414);
    ABtnGruppe = new QButtonGroup(g);
    // Of the two buttons exactly one is down, and pressing the one that is down does not release
    // it.
    ABtnGruppe->setExclusive(true);
    ABtnGruppe->addButton(ABtnStart);
    ABtnGruppe->addButton(ABtnStopp);
    ABtnStopp->setChecked(true);
    // Tied to clicked and not to toggled: zeigen sets the pressed state with setChecked, which
    // does not emit clicked, so a refresh can neither start nor stop an autotest.
    connect(ABtnStart, &QToolButton::clicked, this, [this] {
        m_engine->ABtnStartClick();
        zeigen();
    });
    connect(ABtnStopp, &QToolButton::clicked, this, [this] {
        m_engine->ABtnStoppClick();
        zeigen();
    });
    ALabelFortschritt = pruefenLabel(g, QString(), QRect(280, 180, 200, 16), "ALabelFortschritt");
    ALabelFortschritt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AProgressBarFortschritt = new QProgressBar(g);
    AProgressBarFortschritt->setObjectName(QStringLiteral("AProgressBarFortschritt"));
    AProgressBarFortschritt->setGeometry(280, 200, 200, 16);
    AProgressBarFortschritt->setTextVisible(false);
}

// Carries the engine's state into the controls, in this direction only. It runs after user actions
// and with the timer's ticks, so it must be cheap to repeat and must not disturb a number being
// typed.
void TFormESignalsicherungPruefen::zeigen()
{
    // Raised while the controls are being set, so that their change signals are not taken for
    // input. It is lowered at the very end; an early return in between would leave the window deaf
    // to entries.
    m_zeigend = true;
    const SisiAuswahl& a = m_engine->auswahl;
    LabelDreh->setText(a.dreh);
    // A test the program ended says so where the controller's state stood.
    const QString status = m_engine->beendet() ? LoadStr(7294) : a.status;
    LabelStatus->setText(status);
    EditTitel->setText(a.titel);
    // The warning about the data set takes as much of the row as the status leaves it, so that
    // it is read whole; only what still does not fit is shortened, and its tip holds it all.
    const int statusBreite = status.isEmpty() ? 0 : LabelStatus->fontMetrics().horizontalAdvance(status) + 8;
    // With a status text 200 pixels wide, statusBreite is 208 and the warning starts at 8 + 208 +
    // 12 = 228. A text of 480 would give 508 and is held at 500, where the status label is then
    // 480 wide. With no status the warning starts at the left edge, at 8.
    const int datensatzLinks = std::min(kDatensatzLinks, statusBreite == 0 ? 8 : 8 + statusBreite + 12);
    LabelStatus->setGeometry(8, 28, datensatzLinks == kDatensatzLinks ? kDatensatzLinks - 20 : statusBreite, 16);
    LabelDatensatz->setGeometry(datensatzLinks, 30, kPruefenBreite - 8 - datensatzLinks, 16);
    LabelDatensatz->setToolTip(a.datensatz);
    LabelDatensatz->setText(LabelDatensatz->fontMetrics().elidedText(a.datensatz, Qt::ElideMiddle, LabelDatensatz->width()));
    ComboBoxTestWahl->setCurrentIndex(a.testWahlIndex);
    ComboBoxTestWahl->setEnabled(a.testWahlEnabled);
    for (size_t i = 0; i < 4; ++i)
        gb[i]->setEnabled(a.gbEnabled[i]);
    for (auto& [f, ziel] : m_felder) {
        const SisiFeld& s = a.*ziel;
        // The limit goes first, since the new value may lie above the old limit.
        f->setMax(s.max);
        // A wrong entry being typed stays until the field is left.
        if (f->fehler() ? !f->memo()->hasFocus() : f->value() != s.wert)
            f->setValue(s.wert);
        f->memo()->setEnabled(s.enabled);
        f->upDown()->setEnabled(s.enabled);
    }
    // An option of the autotest belongs to its main box: greyed while that is not ticked.
    const auto hauptBox = [&a](const SisiBox* ziel) -> const SisiBox* {
        // An option is recognised by its address within auswahl. Main boxes and the boxes of the
        // other three groups match nothing and get null, which means they depend on no other box.
        if (ziel == &a.aAusloesen)
            return &a.aGruenGruen;
        for (size_t i = 0; i < 4; ++i)
            if (ziel == &a.aStatusFarbe[i])
                return &a.aStatus;
        for (size_t i = 0; i < 3; ++i)
            if (ziel == &a.aLampenFarbe[i])
                return &a.aLampen;
        return nullptr;
    };
    for (auto& [b, ziel] : m_boxen) {
        b->setChecked(ziel->checked);
        const SisiBox* haupt = hauptBox(ziel);
        // An autotest box is usable when the engine allows it, the autotest can be operated at
        // all, and its main box is ticked. If the main box is not ticked the option is greyed but
        // keeps its own tick, so ticking the main box brings the earlier choice back. Boxes
        // outside the autotest follow their own flag alone.
        b->setEnabled(ziel->enabled && (b->parentWidget() != GBAutotest || a.aSteuerungEnabled) && (!haupt || haupt->checked));
    }
    GGEditBezeichnung1->setText(a.ggName1);
    GGEditBezeichnung2->setText(a.ggName2);
    SEditBezeichnung->setText(a.sName);
    LEditBezeichnung->setText(a.lName);
    GGShapeGruen1->setAnzeige(a.ggShape1);
    GGShapeGruen2->setAnzeige(a.ggShape2);
    for (size_t i = 0; i < 4; ++i)
        SShape[i]->setAnzeige(a.sShape[i]);
    for (size_t i = 0; i < 16; ++i)
        LShape[i]->setAnzeige(a.lShape[i]);
    for (size_t n = 0; n < 4; ++n)
        LabelK[n]->setEnabled(a.lKopf[n]);
    LabelLampenGemeldet->setText(a.lGemeldet);
    LabelLampenGemeldet->setToolTip(a.lGemeldet);
    for (size_t f = 0; f < 3; ++f) {
        LabelLogik[f]->setText(a.lLogik[f]);
        LabelAus[f]->setVisible(a.lAus[f]);
    }
    // Both buttons are set because Qt ignores setChecked(false) on the checked button of an
    // exclusive set. When the choice changes to all groups, it is the second line that releases
    // the first button.
    ERadioButtonNurFeindlicheGruppen->setChecked(a.aNurFeindlich);
    ERadioButtonAlleGruppen->setChecked(!a.aNurFeindlich);
    ERadioButtonNurFeindlicheGruppen->setEnabled(a.aSteuerungEnabled && a.aGruenGruen.checked);
    ERadioButtonAlleGruppen->setEnabled(a.aSteuerungEnabled && a.aGruenGruen.checked);
    (a.aStartDown ? ABtnStart : ABtnStopp)->setChecked(true);
    ABtnStart->setEnabled(a.aSteuerungEnabled && a.aStartEnabled);
    // Has no condition of its own; it goes grey only with the whole group box.
    ABtnStopp->setEnabled(true);
    ALabelFortschritt->setText(a.aFortschritt);
    // A range from 0 to 0 would turn the bar into a moving busy display. With no steps known it
    // therefore becomes 0 to 1 and stands at 0.
    AProgressBarFortschritt->setMaximum(std::max(a.aProgressMax, 1));
    AProgressBarFortschritt->setValue(a.aProgressMax == 0 ? 0 : a.aProgressPos);
    BtnProtokollSpeichern->setEnabled(a.speichernEnabled);
    BtnProtokollLoeschen->setEnabled(a.speichernEnabled);
    BtnReset->setEnabled(a.resetEnabled);
    BtnClose->setEnabled(a.resetEnabled);
    // Has to come after the general settings, because it overrides them. The ticks do nothing once
    // the test has ended, so this state lasts until an action of the user calls zeigen again.
    if (m_engine->beendet()) {
        // Nothing of the test can be operated any more: the results can be saved or deleted
        // and the window closed.
        ComboBoxTestWahl->setEnabled(false);
        for (QGroupBox* g : gb)
            g->setEnabled(false);
        BtnReset->setEnabled(false);
        BtnClose->setEnabled(true);
        const bool liste = !m_engine->auswertungDataVector.empty();
        BtnProtokollSpeichern->setEnabled(liste);
        BtnProtokollLoeschen->setEnabled(liste);
    }
    m_zeigend = false;
}

// Builds the title from ComSteu and, once there is one, the protocol number. The number is held as
// raw bytes in code page 1252 and has to be converted before it is shown.
void TFormESignalsicherungPruefen::UpdateCaption()
{
    const QByteArray& nummer = m_engine->anlage.protokollnummer;
    if (nummer.isEmpty()) {
        setWindowTitle(StringTools::substResourceString(7200, QStringLiteral("{1}"), ComSteu));
        return;
    }
    setWindowTitle(StringTools::substResourceString(7201, QStringLiteral("{1}"), ComSteu, QStringLiteral("{2}"),
                                                    CodePage1252::toUnicode(nummer)));
}

void TFormESignalsicherungPruefen::FormShow()
{
    // The window starts its own polling: whatever the link had half received is gone.
    Empfang.reset();
    // Cleared ahead of UpdateCaption, so that the title does not carry the number of an earlier
    // showing.
    m_engine->anlage.protokollnummer.clear();
    m_engine->FormShow(Ist_KSL12());
    UpdateCaption();
    TimerActivateIO->start();
    zeigen();
    hoeheAnBildschirm();
}

// The height is held between 474 + 40 + 64 = 578 and 720. A screen with room for 650 leaves the
// list 136 pixels; one with room for 500 still gets a window of 578, whose list shows four
// single-line rows.
void TFormESignalsicherungPruefen::hoeheAnBildschirm()
{
    // On a screen lower than the window the result list gives up rows, which it scrolls; the
    // choices above it and the buttons stay whole.
    const int hoehe = std::clamp(clientHeightOnScreen(this), 474 + 40 + 4 * 16, kPruefenHoehe);
    setClientSize(kPruefenBreite, hoehe);
    DGAuswertung->setGeometry(8, 474, kPruefenBreite - 16, hoehe - 474 - 40);
    BtnReset->move(kPruefenBreite - 166, hoehe - 33);
    BtnClose->move(kPruefenBreite - 83, hoehe - 33);
}

// A hidden window must not go on polling the controller; FormShow starts the timer again.
void TFormESignalsicherungPruefen::FormHide()
{
    TimerActivateIO->stop();
}

void TFormESignalsicherungPruefen::TimerActivateIOTimer()
{
    // Once the engine has ended the test it is no longer ticked, even if the timer is still
    // running.
    if (!isVisible() || m_engine->beendet())
        return;
    // Leaving cdsWait132 is the cue to rebuild the title. Comparing the state before and after the
    // tick does this once for the change instead of ten times a second.
    const bool vorher132 = m_engine->m_ControlDataState == cdsWait132;
    m_engine->TimerTick();
    if (vorher132 && m_engine->m_ControlDataState != cdsWait132)
        UpdateCaption();
    // The tick can close or hide the window through the host; then there is nothing left to show.
    if (isVisible())
        zeigen();
}

void TFormESignalsicherungPruefen::ComboBoxTestWahlCloseUp()
{
    m_engine->ComboBoxTestWahlCloseUp(m_engine->auswahl.testWahlIndex);
    zeigen();
}

// The line goes into the engine's list, and the grid learns of it only through the update that
// follows.
void TFormESignalsicherungPruefen::AddDGAuswertung(const QString& Pruefung, const QString& Meldung, bool SchriftRot)
{
    m_engine->auswertungDataVector.AddDGAuswertung(Pruefung, Meldung, SchriftRot);
    UpdateDGAuswertung();
}

void TFormESignalsicherungPruefen::LoescheDGAuswertung()
{
    m_engine->listeLoeschen();
}

void TFormESignalsicherungPruefen::UpdateDGAuswertung()
{
    model->neu();
    // Lays the rows out now rather than later, so that scrollToBottom reckons with the final
    // heights, including those of wrapped lines. Without it the newest line could end up below the
    // visible part.
    DGAuswertung->doItemsLayout();
    if (model->rowCount() > 0)
        DGAuswertung->scrollToBottom();
}

// Joins program name and protocol number into a file name. A name "Kreuz 1/2  " and a number "0042
// " lose their blanks and become "Kreuz 1_20042.kvs".
QString TFormESignalsicherungPruefen::dateiVorschlag() const
{
    // Bytes from the controller name the file: nothing in them may leave the folder or
    // reach the file system as a control character. Both are fixed-width fields, so their
    // padding blanks are no part of the name.
    QString name = CodePage1252::toUnicode(m_engine->anlage.ProgName).trimmed() +
                   CodePage1252::toUnicode(m_engine->anlage.protokollnummer).trimmed();
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0) || c == u'/' ||
            c == u'\\')
            c = u'_';
    return name + QStringLiteral(".kvs");
}

// True means that the protocol has been written. An empty list, a cancelled dialog, a refused
// overwrite and a failed write all give false, and the callers that delete the list or close the
// window rely on that to keep the results.
bool TFormESignalsicherungPruefen::speichern()
{
    AuswertungDataVector& v = m_engine->auswertungDataVector;
    if (v.empty())
        return false;
    // Made when first needed: a file dialog starts reading its folder at once and hands in
    // what it found through the message loop, which other windows turn while they work.
    if (!SaveDialog) {
        SaveDialog = new QFileDialog(this);
        SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
        SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
        // The dialog's own question is switched off because the overwrite question is asked
        // further down; otherwise the user would be asked twice.
        SaveDialog->setOption(QFileDialog::DontConfirmOverwrite);
        SaveDialog->setWindowTitle(QStringLiteral("Protokoll speichern"));
        SaveDialog->setNameFilter(QStringLiteral("Korvalinde Sisitestdaten (*.kvs);;alle Dateien (*)"));
        // The dialog adds the suffix when none is typed, so the test for an existing file below
        // sees the name that will really be written.
        SaveDialog->setDefaultSuffix(QStringLiteral("kvs"));
        SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    }
    // Set before each run, as the dialog is kept and would otherwise open in the folder chosen
    // last time.
    SaveDialog->setDirectory(DirDatenSimu);
    SaveDialog->selectFile(dateiVorschlag());
    if (ModalRunner::run(*SaveDialog) != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty())
        return false;
    const QString datei = SaveDialog->selectedFiles().constFirst();
    if (datei.isEmpty())
        return false;
    // The default button is No, so pressing Enter by habit does not overwrite a protocol.
    if (QFileInfo::exists(datei) && MessageHook::show(7260, 1005, MbYesNo | MbDefButton2) != MsgBoxAnswer::Ja)
        return false;
    try {
        // A failed write is reported here, and the list in memory remains for another try under a
        // different name.
        v.SaveToFile(datei, MyEncoding());
    } catch (const Exception&) {
        MessageHook::show(StringTools::substResourceString(7261, QStringLiteral("{1}"), datei), LoadStr(1004), MbOk);
        return false;
    }
    return true;
}

void TFormESignalsicherungPruefen::BtnProtokollSpeichernClick()
{
    speichern();
}

void TFormESignalsicherungPruefen::BtnProtokollLoeschenClick()
{
    const ModalRunner::AsksFor frager(this);
    // Unsaved results need two answers: first whether to delete at all, with No as default, then
    // whether to save beforehand. A list without unsaved changes is deleted without a question.
    if (m_engine->auswertungDataVector.Modified) {
        if (MessageHook::show(7262, 1005, MbYesNo | MbIconQuestion | MbDefButton2) != MsgBoxAnswer::Ja)
            return;
        const int antwort = MessageHook::show(7263, 7264, MbYesNoCancel | MbIconQuestion);
        // Anything but Yes or No, such as Cancel, keeps the list.
        if (antwort != MsgBoxAnswer::Ja && antwort != MsgBoxAnswer::Nein)
            return;
        // A list whose save was cancelled or failed stays.
        if (antwort == MsgBoxAnswer::Ja && !speichern())
            return;
    }
    LoescheDGAuswertung();
    // With the list gone there is nothing to save or delete; zeigen greys both buttons from this
    // flag.
    m_engine->auswahl.speichernEnabled = false;
    zeigen();
}

void TFormESignalsicherungPruefen::BtnLegendeClick()
{
    // Made at the first click and then kept. The global pointer is checked, not m_legende, so a
    // legend that is already registered is used again instead of a second one being made.
    if (!FormSignalsicherungLegende) {
        m_legende = std::make_unique<TFormSignalsicherungLegende>();
        FormSignalsicherungLegende = m_legende.get();
    }
    const QRect haupt = parentWidget() ? parentWidget()->geometry() : geometry();
    // Places the legend centre on centre: with the main window's centre at (800, 500) and a legend
    // of 400 by 300, whose own centre is (199, 149), it moves to (601, 351).
    FormSignalsicherungLegende->move(haupt.center() - FormSignalsicherungLegende->rect().center());
    FormSignalsicherungLegende->show();
    FormSignalsicherungLegende->raise();
}

void TFormESignalsicherungPruefen::BtnResetClick()
{
    m_engine->EinstellVorgabe();
    zeigen();
}

void TFormESignalsicherungPruefen::BtnCloseClick() { closeForm(); }

// What counts as open input here is the unsaved protocol, not the numbers and ticks in the fields.
bool TFormESignalsicherungPruefen::EingabenOffen() { return m_engine->auswertungDataVector.Modified; }

void TFormESignalsicherungPruefen::FormCloseQuery(bool& CanClose)
{
    // Refused from the start, so that each early return below keeps the window open; only the full
    // way through grants it.
    CanClose = false;
    if (!m_engine->darfSchliessen()) {
        const ModalRunner::AsksFor frager(this);
        MessageHook::show(7297, 1001, MbOk | MbIconInformation);
        return;
    }
    // A wrong entry holds the window before the question about saving is asked.
    if (EinErr())
        return;
    // The question about the results stands over them.
    const ModalRunner::AsksFor frager(this);
    if (m_engine->auswertungDataVector.Modified) {
        const int antwort = MessageHook::show(7263, 7264, MbYesNoCancel | MbIconQuestion);
        if (antwort != MsgBoxAnswer::Ja && antwort != MsgBoxAnswer::Nein)
            return;
        // The window stays while the protocol has not been written.
        if (antwort == MsgBoxAnswer::Ja && !speichern())
            return;
    }
    // Comes after the last question, because a Cancel or a failed save must leave the running test
    // mode as it is.
    m_engine->TestmodusBeenden();
    CanClose = true;
    // The legend is a window of its own and would stay behind on the screen; it is closed only
    // once it is certain that this window closes.
    if (FormSignalsicherungLegende)
        FormSignalsicherungLegende->close();
}
