/*
 * Reads the controller's cards one by one and lists them in two tables, one for each data bus.
 * StartLesen sets VersNr to 0 and starts the request; each matching reply reaches NeueDaten, which
 * files the 16-byte record in VB1 or VB2 and raises VersNr so that the next card is asked for. An
 * empty record or the kKarten limit ends the read. Drawing never touches the link: drawCell gets
 * its text from the stored records through GetWert and Zelle.
 */
#include "online/VersLeist.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "link/BytePort.h"
#include "link/ControllerTypeCheck.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "model/ControllerTypes.h"
#include "model/ImageConversion.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/DrawGrid.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cstring>

TFormVersLeist* FormVersLeist = nullptr;

namespace EO = EditorOpeners;

namespace {

constexpr int kAnfrage = 5130;
// All four tables are indexed by grid column, with the row number in column 0. The card fields
// start at column 1, so they are one ahead of the spalte that Zelle expects.
constexpr int kSpaltenBreiten[8] = {22, 38, 38, 56, 30, 40, 40, 30};
constexpr int kKopfTexte[8] = {14602, 14603, 14604, 14605, 14606, 14607, 14608, 14609};
constexpr int kKopfEinzug[8] = {3, 4, 4, 16, 4, 4, 10, 6};
constexpr int kDatenEinzug[8] = {0, 5, 5, 3, 10, 4, 4, 6};

// A card record carries small numbers as value + 32.
int kartenZahl(char c) { return uint8_t(c) - 32; }

// With erste at 2, the bytes 0x25 and 0x21 give "05/1". A record of type 0x22 shows a single
// number, here "  05", indented to stand in the same column.
QString kartenAdresse(const char* karte, int erste)
{
    if (uint8_t(karte[0]) == 0x22)
        return QString::asprintf("  %02d", kartenZahl(karte[erste]));
    return QString::asprintf("%02d/%1d", kartenZahl(karte[erste]), kartenZahl(karte[3]));
}

// Three characters such as "123" become "V1.23". A leading '0' stands for an unknown version,
// whatever follows it.
QString kartenVersion(const char* v)
{
    if (v[0] == '0')
        return QStringLiteral("    ?");
    return QStringLiteral("V") + QChar::fromLatin1(v[0]) + QLatin1Char('.') + QChar::fromLatin1(v[1])
           + QChar::fromLatin1(v[2]);
}

TDrawGrid* kartenTabelle(QWidget* parent, const char* name, int x)
{
    auto* grid = new TDrawGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setColCount(8);
    grid->setRowCount(25);
    grid->setFixedCols(1);
    grid->setFixedRows(1);
    grid->setDefaultRowHeight(15);
    // The columns are sized for the small design font.
    QFont font = grid->canvasFont();
    // Set before the metrics are taken below, so that the widths are measured in the font the
    // cells are drawn with.
    font.setPixelSize(11);
    grid->setCanvasFont(font);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A column keeps its design width unless its heading or the widest value it can show
    // needs more.
    const QFontMetrics fm(font);
    const QString muster[8] = {QStringLiteral("88"), QStringLiteral("88/8"), QStringLiteral("88/8"),
                               LoadStr(14610), QStringLiteral("X"), QStringLiteral("V8.88"),
                               QStringLiteral("V8.88"), QStringLiteral("ABCD")};
    // Starts with 3 pixels for the frame; each column then adds its width and one pixel for the
    // grid line.
    int breite = 3;
    for (int c = 0; c < 8; ++c) {
        int spalte = std::max(kSpaltenBreiten[c], fm.horizontalAdvance(LoadStr(kKopfTexte[c])) + kKopfEinzug[c] + 2);
        // Runs for the type column only, as any of its four names may be the widest. A name of 60
        // pixels needs 60 + 3 + 2 = 65 and so widens the design width of 56.
        for (int typ = 0; c == 3 && typ < 4; ++typ)
            spalte = std::max(spalte, fm.horizontalAdvance(LoadStr(14610 + typ)) + kDatenEinzug[c] + 2);
        spalte = std::max(spalte, fm.horizontalAdvance(muster[c]) + kDatenEinzug[c] + 2);
        grid->setColWidth(c, spalte);
        breite += spalte + 1;
    }
    // The scroll bars are off, so the grid must be high enough for all its rows: (15 + 1) * 25 + 2
    // = 402 pixels for the heading and 24 cards.
    grid->setGeometry(x, 30, breite, (grid->defaultRowHeight() + 1) * 25 + 2);
    return grid;
}

} // namespace

TFormVersLeist::TFormVersLeist() : TOnlineWindow(EO::FVersLeist, DS121Da)
{
    setObjectName(QStringLiteral("FormVersLeist"));
    setClientSize(624, 500);
    auto* l1 = new QLabel(QStringLiteral("Datenbus 1"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    l1->setGeometry(12, 10, 200, 18);
    auto* l2 = new QLabel(QStringLiteral("Datenbus 2"), this);
    l2->setObjectName(QStringLiteral("Label2"));
    l2->setGeometry(318, 10, 200, 18);
    Grid1 = kartenTabelle(this, "Grid1", 12);
    // The second list follows the first at the design distance, however wide the first grew.
    const int zweite = std::max(318, Grid1->geometry().right() + 1 + 3);
    Grid2 = kartenTabelle(this, "Grid2", zweite);
    l2->move(zweite, l2->y());
    // Must come before the buttons, which are placed from the resulting width. If Grid2 ends at
    // pixel 699 the window gets 712, ButtonOk starts at 590 and LabelVerbindung is 452 wide.
    setClientSize(std::max(624, Grid2->geometry().right() + 1 + 12), 500);
    for (auto [grid, liste] : {std::pair{Grid1, 1}, std::pair{Grid2, 2}}) {
        // Copied into plain variables because a lambda cannot capture structured bindings before
        // C++20.
        TDrawGrid* g = grid;
        const int l = liste;
        g->setDrawCell([this, g, l](QPainter& p, int col, int row, const QRect& rect, TDrawGrid::CellState state) {
            drawCell(g, l, p, col, row, rect, state.selected);
        });
    }
    ButtonAkt = editorButton(this, "ButtonAkt", QStringLiteral("Aktualisieren"), QRect(12, 462, 110, 28));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Schließen"), QRect(width() - 122, 462, 110, 28));
    // Once the cards are read the window waits for the user: it says itself that its line
    // has ended, and its caption names the line it now has.
    LabelVerbindung = new QLabel(LoadStr(11635).section(QStringLiteral("\r\n"), 0, 0), this);
    LabelVerbindung->setObjectName(QStringLiteral("LabelVerbindung"));
    LabelVerbindung->setTextFormat(Qt::PlainText);
    LabelVerbindung->setStyleSheet(QStringLiteral("color: red"));
    LabelVerbindung->setAlignment(Qt::AlignCenter);
    LabelVerbindung->setGeometry(130, 462, ButtonOk->x() - 8 - 130, 28);
    LabelVerbindung->hide();
    connect(ButtonAkt, &QPushButton::clicked, this, [this] { ButtonAktClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys();
}

void TFormVersLeist::Tick()
{
    const QString titel = StringTools::substResourceString(14601, QStringLiteral("{1}"), ComSteu);
    // Set only on a change, as the timer comes here again and again.
    if (windowTitle() != titel)
        setWindowTitle(titel);
    LabelVerbindung->setVisible(!BytePorts::controller());
}

void TFormVersLeist::FormShow()
{
    AD_to_Steu();
    ClearListen();
    setWindowTitle(StringTools::substResourceString(14601, QStringLiteral("{1}"), ComSteu));
    Liest = false;
    // May return before it starts the timer, which is why the timer is started again below. The
    // Tick() in between shows the state of the line without waiting for the first timer tick.
    StartLesen();
    Tick();
    // While shown it watches its line, between reads too.
    timerStart();
    ButtonOk->setFocus();
}

void TFormVersLeist::StartLesen()
{
    // Index and lists are reset before S_Sch is checked: if that is not 0, nothing is asked and
    // the tables stay empty. The fill positions Vi1 and Vi2 are reset only when the reply for
    // index 0 arrives.
    VersNr = 0;
    ClearListen();
    if (S_Sch != 0)
        return;
    DS121Da = false;
    timerStart();
    Liest = anfrage(kAnfrage);
}

// A zeroed record counts as empty, because Zelle shows nothing when byte 2 is 32 or less.
void TFormVersLeist::ClearListen()
{
    std::memset(VB1, 0, sizeof VB1);
    std::memset(VB2, 0, sizeof VB2);
    neuZeichnen();
}

void TFormVersLeist::NeueDaten()
{
    if (!AnTypOk()) {
        Liest = false;
        QPointer<TFormVersLeist> self(this);
        MeldeFalscherTyp();
        if (!self)
            return;
        hide();
    }
    // The reply carries the card's index in byte 5, its record in bytes 6 to 21 and a status in
    // byte 23.
    const int index = EP_ERG[5];
    const char* karte = reinterpret_cast<const char*>(EP_ERG + 6);
    // Only the card asked for is stored: a late reply to an index asked before (a slow
    // controller, or one still under way when the read restarted) would repeat a row.
    if (index == uint8_t(VersNr)) {
        if (index == 0)
            Vi1 = Vi2 = 0;
        // A blank in byte 5 of the record means bus 1, any other value bus 2. Each list fills from
        // its own top: cards 0 and 1 on bus 1 and card 2 on bus 2 go to VB1[0], VB1[1] and VB2[0].
        const bool bus1 = karte[5] == ' ';
        int& vi = bus1 ? Vi1 : Vi2;
        if (vi < kKarten) {
            std::memcpy(bus1 ? VB1[vi] : VB2[vi], karte, 16);
            ++vi;
        }
        ++VersNr;
        // The closing record has been stored too, but it shows as an empty row. If it comes at
        // index 7, the seven cards before it are listed.
        if (VersNr >= kKarten || uint8_t(karte[2]) <= 32) {
            Liest = false;
            anfrageEnde();
            const uint8_t status = EP_ERG[23];
            // The window may be gone when the message returns, so self is checked before any
            // member is used. Status 0 leaves the window open with its lists; any other value
            // hides it, with a message only for 1 and 3.
            QPointer<TFormVersLeist> self(this);
            if (status == 1 || status == 3)
                TMsgBox::ShowMessageBox(status == 1 ? 14614 : 14615, 1004, MbIconError);
            if (!self)
                return;
            if (status != 0)
                hide();
        }
    }
    neuZeichnen();
}

// Turns one field of a record into text, with spalte counted from 0 without the row number. Unused
// records give empty text for every field.
QString TFormVersLeist::Zelle(const char* r, int spalte)
{
    if (uint8_t(r[2]) <= 32)
        return {};
    switch (spalte) {
    case 0:
        return kartenAdresse(r, 2);
    case 1:
        return kartenAdresse(r, 4);
    case 2: {
        const uint8_t typ = uint8_t(r[0]);
        // Types 0x21 to 0x24 map to four consecutive texts, so 0x23 gives 14612; any other type
        // leaves the cell blank.
        return typ >= 0x21 && typ <= 0x24 ? LoadStr(14610 + typ - 0x21) : QString();
    }
    case 3:
        return uint8_t(r[1]) == 0x21 ? QStringLiteral(" ") : uint8_t(r[1]) == 0x22 ? QStringLiteral("X") : QStringLiteral("?");
    case 4:
        return kartenVersion(r + 6);
    case 5:
        return kartenVersion(r + 9);
    case 6:
        return QString::fromLatin1(r + 12, 4);
    }
    return {};
}

// An index outside the lists gives empty text, so the grid may ask for rows that have no record.
QString TFormVersLeist::GetWert(int index, int spalte, int liste) const
{
    if (index < 0 || index >= kKarten)
        return {};
    return Zelle(liste == 1 ? VB1[index] : VB2[index], spalte);
}

void TFormVersLeist::drawCell(TDrawGrid* grid, int liste, QPainter& p, int col, int row, const QRect& rect,
                              bool selected)
{
    const bool kopf = row == 0 || col == 0;
    p.fillRect(rect, kopf ? palette().color(QPalette::Button) : QColor(Qt::white));
    QString s;
    int einzug = 0;
    if (row == 0) {
        s = LoadStr(kKopfTexte[col]);
        einzug = kKopfEinzug[col];
    } else if (col == 0) {
        s = QString::number(row);
        // Single digits are moved in further so that the units stand below each other.
        einzug = row < 10 ? 9 : 3;
    } else {
        // Heading row and number column are taken off: the cell at row 1, column 1 shows field 0
        // of record 0.
        s = GetWert(row - 1, col - 1, liste);
        einzug = kDatenEinzug[col];
    }
    p.setPen(Qt::black);
    // Keeps a text that is too long out of the next cell; the clipping is lifted again before the
    // frame is drawn.
    p.setClipRect(rect);
    p.drawText(rect.adjusted(einzug, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, s);
    p.setClipping(false);
    if (!kopf && selected) {
        p.setPen(grid->hasFocus() ? Qt::red : Qt::black);
        // One pixel less each way, because drawRect with a one-pixel pen covers one more than the
        // given width and height.
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

// The cells are painted on the viewport, so that is what must be updated. update() only queues the
// repaint, and calls in quick succession are merged.
void TFormVersLeist::neuZeichnen()
{
    Grid1->viewport()->update();
    Grid2->viewport()->update();
}

// While a read runs the request goes on, now asking for index 0 again.
void TFormVersLeist::ButtonAktClick()
{
    // Without a line nothing can be read: that is said before anything is asked, and the
    // cards read before stay.
    if (!BytePorts::controller()) {
        // Brings up the red line notice before the message box holds up the click.
        Tick();
        TMsgBox::ShowMessageBox(11635, 1004, MbIconError);
        return;
    }
    StartLesen();
}

void TFormVersLeist::ButtonOkClick() { close(); }

// Ends only the request; the cards read so far stay in the lists.
void TFormVersLeist::HideLink() { anfrageEnde(); }

void registerFormVersLeist()
{
    EO::addFormMadeOnFirstUse(EO::FVersLeist, FormVersLeist, [] { return new TFormVersLeist; });
}

// Removed from the registry before it is deleted, so that no opener can reach a window that is
// going away.
void unregisterFormVersLeist()
{
    EO::remove(EO::FVersLeist);
    delete FormVersLeist;
    FormVersLeist = nullptr;
}
