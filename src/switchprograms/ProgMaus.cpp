/*
 * Turns a pointer position over the program picture into a group row and a second, and fills,
 * places and shows the info panel from it. The free functions do the arithmetic, InfoLabels owns
 * the panel's contents, and Weiterleitung passes the panel's mouse on to the picture's handler. A
 * move, from the picture or from the panel, goes to the handler given to baueMaus. mausAbbilden
 * leaves its results in the editor's members, which panelSichtbar and the scroll timer read
 * afterwards, so it has to run first.
 */
#include "switchprograms/ProgMaus.h"

#include "dialogs/EditorOpeners.h"
#include "model/GeneralData.h"
#include "switchprograms/EAProgBild.h"
#include "switchprograms/ProgEditor.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace EO = EditorOpeners;

namespace ProgMaus {

int plotSekunde(int X, int FZAbst, int FPpS)
{
    // A pitch of 0 would divide by zero. With FZAbst 20 and FPpS 6 the axis starts at 100: X 133
    // leaves a remainder of 3 and stays at second 5, X 134 leaves 4 and becomes 6. Left of the
    // axis the division truncates towards zero and the remainder is negative, so X 95 still gives
    // second 0 and X 90 gives -1.
    const int ppS = std::max(1, FPpS);
    int s = (X - 5 * FZAbst) / ppS;
    if (X - (5 * FZAbst + s * ppS) > ppS / 2)
        ++s;
    return s;
}

Zeile zeile(int Y, int FZAbst, int FDick)
{
    const int abst = std::max(1, FZAbst);
    // With FZAbst 20 and FDick 16, Y 150 gives e = 86, so row 4 with 6 pixels left; 6 + 2 < 10
    // makes it the upper half. At Y 152 the sum reaches 10 and the lower half begins. Far enough
    // above the rows YS turns negative, so callers must test for YS >= 1.
    const int e = Y - 3 * abst - FDick / 4;
    Zeile z;
    z.YS = e / abst;
    z.YOben = (e - z.YS * abst + 2) < abst / 2;
    return z;
}

QString feindListe(const int32_t (*zwi)[32], int YS, int n)
{
    if (YS < 1 || !zwi)
        return {};
    std::vector<int> gefunden;
    const auto dazu = [&](int nr) {
        if (std::find(gefunden.begin(), gefunden.end(), nr) == gefunden.end())
            gefunden.push_back(nr);
    };
    // In the group's own row the entries are themselves group numbers; in another row an entry
    // equal to YS makes that row's group a conflict. Rows are walked from the top, so the result
    // is not sorted: for YS 2, with a 2 in row 1 and the entries 5 and 3 in row 2, it reads "1, 5,
    // 3".
    for (int i = 0; i < n && i < 32; ++i) {
        for (int j = 0; j < n && j < 32; ++j) {
            const int v = zwi[i][j];
            if (i == YS - 1 && v > 0)
                dazu(v);
            else if (i != YS - 1 && v == YS)
                dazu(i + 1);
        }
    }
    QStringList texte;
    for (int nr : gefunden)
        texte << QString::number(nr);
    return texte.join(QStringLiteral(", "));
}

void InfoLabels::bauen(QFrame* panel, int breite)
{
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0, 255, 255)); // aqua
    panel->setPalette(pal);
    panel->setMouseTracking(true);
    panel->resize(breite, 94);
    const auto label = [panel](const char* name, const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, panel);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        // Without tracking, a label would report moves only while a button is held, and the panel
        // would miss them.
        l->setMouseTracking(true);
        l->setGeometry(x, y, w, 14);
        return l;
    };
    LabelFunktion1 = label("LabelFunktion1", QStringLiteral("----"), 2, 1, 400);
    LabelFunktion2 = label("LabelFunktion2", QStringLiteral("----"), 2, 16, 400);
    label("LabelGruppeText", QStringLiteral("Gruppe"), 2, 31, 40)->adjustSize();
    LabelGruppe = label("LabelGruppe", QString(), 42, 31, 19);
    LabelGruppe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label("LabelPositionText", QStringLiteral("Position"), 2, 46, 40)->adjustSize();
    LabelPosition = label("LabelPosition", QString(), 42, 46, 19);
    LabelPosition->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label("LabelSek", QStringLiteral("s"), 66, 46, 8);
    LabelZF = label("LabelZF", QStringLiteral("x"), 76, 46, 10);
    QFont fett = LabelZF->font();
    fett.setBold(true);
    LabelZF->setFont(fett);
    LabelFeindZu = label("LabelFeindZu", QStringLiteral("Feindlich zu :"), 2, 61, 120);
    LabelFeindGrp = label("LabelFeindGrp", QString(), 2, 76, 400);
    for (QLabel* rot : {LabelZF, LabelFeindZu, LabelFeindGrp}) {
        QPalette p = rot->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        rot->setPalette(p);
    }
    LabelMarken = label("LabelMarken", QString(), 2, 94, 400);
    // Taken from LabelFeindGrp after the loop above has coloured it, so the marks are red too.
    LabelMarken->setPalette(LabelFeindGrp->palette());
    LabelMarken->hide();
    LabelZF->hide();
    LabelFeindZu->hide();
}

// Builds on the size feind() has just set: the text starts at the panel's present bottom edge and
// the panel then grows by the text's height. Calling it again without feind() in between would
// stack the growth.
void InfoLabels::marken(QFrame* panel, const QStringList& zeilen)
{
    LabelMarken->setVisible(!zeilen.isEmpty());
    if (zeilen.isEmpty()) {
        LabelMarken->clear();
        return;
    }
    // Each mark on two lines, where it is and what was measured, so the panel stays narrow
    // enough for the window.
    QStringList teile;
    for (const QString& zeile : zeilen) {
        // The colon stays on the first line and the blank after it is dropped: "A: 5 s" becomes
        // "A:" and an indented "5 s". A line without ": " is kept whole.
        const qsizetype doppelpunkt = zeile.indexOf(QStringLiteral(": "));
        if (doppelpunkt < 0)
            teile << zeile;
        else
            teile << zeile.left(doppelpunkt + 1) << QStringLiteral("    ") + zeile.mid(doppelpunkt + 2);
    }
    LabelMarken->setText(teile.join(u'\n'));
    const QSize gross = LabelMarken->fontMetrics().size(0, LabelMarken->text());
    LabelMarken->setGeometry(2, panel->height(), gross.width() + 2, gross.height());
    panel->resize(std::max(panel->width(), gross.width() + 8), panel->height() + gross.height() + 2);
    // A panel that would reach past the view's right edge moves left, so no line is cut.
    if (const QWidget* eltern = panel->parentWidget()) {
        // A panel at x 700, 200 wide in a parent of 800, sticks out by 100 and moves to 600, but
        // not past the left edge. panelAnMaus sets x afresh, so the shift lasts only if the panel
        // is placed before this.
        const int ueber = panel->x() + panel->width() - eltern->width();
        if (ueber > 0)
            panel->move(std::max(0, panel->x() - ueber), panel->y());
    }
}

int InfoLabels::breite(const QLabel* label) const { return label->fontMetrics().horizontalAdvance(label->text()); }

void InfoLabels::feind(QFrame* panel, const QString& liste, bool zeichen, float scale, int minBreite, int textBreite)
{
    const bool da = !liste.isEmpty();
    LabelFeindZu->setVisible(da);
    LabelFeindGrp->setText(liste);
    LabelZF->setVisible(da && zeichen);
    const int hoehe = int((da ? 94 : 64) * scale);
    // With scale 1 and minBreite 150, a text of 170 gives 178, while one of 150 leaves the panel
    // at 150.
    const int breite = textBreite > minBreite ? int(textBreite + 8 * scale) : minBreite;
    panel->resize(breite, hoehe);
}

Weiterleitung::Weiterleitung(QObject* parent, std::function<void(int x, int y)> move,
                             std::function<void(Qt::MouseButton button, int x, int y)> press)
    : QObject(parent), m_move(std::move(move)), m_press(std::move(press))
{
}

// Returning true ends the event here; without a handler it goes on to the control as usual.
// Coordinates are passed on as the control reports them, so the receiver has to shift them, as
// mausAbbilden does for vomPanel.
bool Weiterleitung::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (!m_move)
            return false;
        m_move(static_cast<QMouseEvent*>(event)->position().toPoint().x(),
               static_cast<QMouseEvent*>(event)->position().toPoint().y());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!m_press)
            return false;
        m_press(static_cast<QMouseEvent*>(event)->button(), static_cast<QMouseEvent*>(event)->position().toPoint().x(),
                static_cast<QMouseEvent*>(event)->position().toPoint().y());
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace ProgMaus

// ---- The editors' shared pointer handling ----

void TProgEditor::baueMaus(int panelBreite, std::function<void(int x, int y, bool vomPanel)> moveHandler)
{
    // PanelInfo and Image must already exist.
    Info.bauen(PanelInfo, int(panelBreite * ScaleFactor));
    TimerScroll = new QTimer(this);
    TimerScroll->setObjectName(QStringLiteral("TimerScroll"));
    TimerScroll->setInterval(50);
    connect(TimerScroll, &QTimer::timeout, this, [this] { TimerScrollTimer(); });
    // Moves over the panel arrive in its own coordinates, moves over its labels already
    // taken into the panel's by the propagation.
    auto* panel = new ProgMaus::Weiterleitung(
        PanelInfo, [moveHandler](int x, int y) { moveHandler(x, y, true); }, nullptr);
    PanelInfo->installEventFilter(panel);
    Image->onMove = [moveHandler](int x, int y) { moveHandler(x, y, false); };
}

int TProgEditor::mausAbbilden(int& X, int& Y, bool vomPanel, const TEAProgBild& bild, int abzugUnten, int& s)
{
    const int hScroll = ScrollBox->horizontalScrollBar()->value();
    const int vScroll = ScrollBox->verticalScrollBar()->value();
    if (vomPanel) {
        // A scrolled picture has a negative position, so subtracting it adds the scroll offset:
        // panel at 200, picture at -300 and X 10 give picture x 510.
        X += PanelInfo->x() - Image->x();
        Y += PanelInfo->y() - Image->y();
    }
    AbRechts = width() - XM + hScroll;
    AbLinks = X - hScroll;
    AbUnten = height() - YM + vScroll - abzugUnten;
    AbOben = Y - vScroll;
    if (AbRechts < 100 || AbLinks < 100 || AbUnten < 180 || AbOben < 90)
        TimerScroll->start();
    const int yVis = Y - vScroll;
    XM = X;
    YM = Y;
    const ProgMaus::Zeile z = ProgMaus::zeile(Y, bild.FZAbst, bild.FDick);
    YS = z.YS;
    YOben = z.YOben;
    s = ProgMaus::plotSekunde(X, bild.FZAbst, bild.FPpS);
    // Takes the picture's offset, in whole seconds, off the plot second: with XOffset 30 and FPpS
    // 6, plot second 12 is program second 7.
    XS = s - bild.XOffset / std::max(1, bild.FPpS);
    const bool inX = XS >= 0 && XS <= bild.FLLS;
    const bool inY = YS >= 1 && YS <= AD.phasenzahl;
    // Both start equal; panelSichtbar may later clear ShowPanel alone, so ZulBereich keeps telling
    // whether the pointer is on a valid cell.
    ZulBereich = ShowPanel = inX && inY;
    return yVis;
}

void TProgEditor::panelAnMaus(int X, int yVis, int FDick)
{
    PanelInfo->move(X - ScrollBox->horizontalScrollBar()->value(), yVis + (3 * FDick) / 2);
}

void TProgEditor::panelSichtbar(bool vomPanel)
{
    const QWidget* liste = EO::existingWindow(EO::FFehlerHinweise);
    if ((liste && liste->isVisible()) || EO::isOpen(EO::FSchalt))
        ShowPanel = false;
    // A move coming from the panel itself keeps it shown, even when ShowPanel is false.
    PanelInfo->setVisible(ShowPanel || vomPanel);
    if (PanelInfo->isVisible())
        PanelInfo->raise();
}

void TProgEditor::TimerScrollTimer()
{
    QScrollBar* h = ScrollBox->horizontalScrollBar();
    QScrollBar* v = ScrollBox->verticalScrollBar();
    // The step grows towards the edge: a distance of 90 gives 1, 75 gives 2 and 55 gives 4.
    // Opposite edges are subtracted from each other, and the scroll bar limits the result to its
    // range.
    const auto schritt = [](int abstand, int a, int b, int c) {
        return (abstand < a ? 1 : 0) + (abstand < b ? 1 : 0) + (abstand < c ? 2 : 0);
    };
    h->setValue(h->value() + schritt(AbRechts, 100, 80, 60) - schritt(AbLinks, 100, 80, 60));
    const int runter = (AbUnten < 180 ? 1 : 0) + (AbUnten < 170 ? 1 : 0);
    const int hoch = (AbOben < 50 ? 1 : 0) + (AbOben < 40 ? 1 : 0);
    v->setValue(v->value() + runter - hoch);
    // One step per start: scrolling goes on only when a further pointer move starts the timer
    // again.
    TimerScroll->stop();
}
