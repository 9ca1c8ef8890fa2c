/*
 * Supplies the frame around the program picture: the control that paints it, the exclusive tool
 * buttons, the menus, and the questions asked before clearing or copying. baueMenue fills a Menue
 * whose actions the tick and program-choice functions then set, so it must run before them.
 * Programs are counted from 0 in the code and from 1 in the texts, and 12 stands for no program.
 * The questions only return the user's answer; acting on it is left to the caller.
 */
#include "switchprograms/ProgRahmen.h"

#include "common/MessageHook.h"
#include "dialogs/Copy.h"
#include "dialogs/FClear.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"
#include "model/GeneralData.h"

#include <QAction>
#include <QFrame>
#include <QListWidget>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <QScrollArea>

// ---- Picture control and tool group ----

TProgImage::TProgImage(QWidget* parent, const QImage& picture) : QWidget(parent), m_picture(picture)
{
    // Qt then no longer clears the background, so the picture has to cover the whole control;
    // passeBildAn keeps the control within the limit it is given. The image is held by reference:
    // it must outlive the control, and an image assigned to it later is what the next paint shows.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TProgImage::mouseMoveEvent(QMouseEvent* event)
{
    if (onMove)
        onMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void TProgImage::mousePressEvent(QMouseEvent* event)
{
    if (onPress)
        onPress(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void TProgImage::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TProgImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect r = event->rect();
    // Copies the exposed rectangle one to one, since control and picture share their coordinates.
    painter.drawImage(r.topLeft(), m_picture, r);
}

void TWerkzeugGruppe::add(QToolButton* button)
{
    m_buttons.push_back(button);
    // The connection keeps a pointer to this group, so the group must stay in place as long as its
    // buttons can toggle. Raising the others fires toggled again with false, which returns at
    // once. A slot connected to the button before add() runs while the old button is still down.
    QObject::connect(button, &QToolButton::toggled, button, [this, button](bool down) {
        if (!down)
            return;
        for (QToolButton* other : m_buttons) {
            if (other != button)
                other->setChecked(false);
        }
    });
}

void TWerkzeugGruppe::allUp()
{
    for (QToolButton* b : m_buttons)
        b->setChecked(false);
}

QToolButton* TWerkzeugGruppe::down() const
{
    for (QToolButton* b : m_buttons) {
        if (b->isChecked())
            return b;
    }
    return nullptr;
}

namespace ProgRahmen {

void passeBildAn(QScrollArea& box, QWidget& image, QSize bereich, QSize grenze)
{
    const QSize sicht = box.viewport()->size();
    // The limit has the last word: a range of 500 in a view of 800 gives 800, a range of 4000 with
    // a limit of 3200 gives 3200.
    image.resize(std::min(std::max(bereich.width(), sicht.width()), grenze.width()),
                 std::min(std::max(bereich.height(), sicht.height()), grenze.height()));
}

QFrame* trenner(QWidget* parent, const char* name, int x)
{
    auto* bevel = benannt(new QFrame(parent), name);
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(x, 2, 4, 24);
    return bevel;
}

void baueMenue(QWidget* form, Menue& m, bool sekundenUntermenue, std::function<void()> ok,
               std::function<void(int)> programm, std::function<void(int)> raster)
{
    m.MainMenu = benannt(new QMenuBar(form), "MainMenu");
    QMenu* datei = benannt(m.MainMenu->addMenu(QStringLiteral("Datei")), "MDatei");
    m.MBeenden = benannt(datei->addAction(QStringLiteral("Editor schließen")), "MBeenden");
    QObject::connect(m.MBeenden, &QAction::triggered, form, ok);
    m.MProgWahl = benannt(m.MainMenu->addMenu(QStringLiteral("Programmwahl")), "MProgWahl");
    for (int i = 0; i < 12; ++i) {
        QAction* a = m.MProgWahl->addAction(QStringLiteral("Programm ") + QString::number(i + 1));
        a->setObjectName(QStringLiteral("MP") + QString::number(i + 1));
        a->setCheckable(true);
        // i is captured by value, so each item reports its own index: "Programm 1" calls
        // programm(0). Qt flips the tick of a checkable item on a click by itself, so the ticks
        // need setting again afterwards through checkProg, and for the raster through rasterHaken.
        QObject::connect(a, &QAction::triggered, form, [programm, i] { programm(i); });
        m.MP[i] = a;
    }
    m.MAnsicht = benannt(m.MainMenu->addMenu(QStringLiteral("Ansicht")), "MAnsicht");
    QMenu* ziel = m.MAnsicht;
    if (sekundenUntermenue)
        ziel = benannt(m.MAnsicht->addMenu(QStringLiteral("Sekundenrasterdarstellung")), "MSekunden");
    const std::pair<QAction**, std::pair<const char*, int>> items[] = {
        {&m.MKlein, {"MKlein", 3}}, {&m.MMittel, {"MMittel", 6}}, {&m.MGross, {"MGross", 12}}};
    const QString texte[] = {QStringLiteral("Klein"), QStringLiteral("Mittel"), QStringLiteral("Groß")};
    for (int k = 0; k < 3; ++k) {
        QAction* a = benannt(ziel->addAction(texte[k]), items[k].second.first);
        a->setCheckable(true);
        const int r = items[k].second.second;
        QObject::connect(a, &QAction::triggered, form, [raster, r] { raster(r); });
        *items[k].first = a;
    }
}

// Any other raster leaves all three unticked. setChecked does not emit triggered, so this cannot
// call the raster handler again.
void rasterHaken(const Menue& m, int r)
{
    m.MKlein->setChecked(r == 3);
    m.MMittel->setChecked(r == 6);
    m.MGross->setChecked(r == 12);
}

Wahl programmWahl(const Menue& m, bool IstVTR)
{
    Wahl w;
    for (int i = 0; i < 12; ++i) {
        const bool frei = AD.ProgDa[i] != 0;
        // PWahl is still 12 only until the first released program is met: with indexes 2 and 5
        // released the result is PWahl 2 and PZahl 2. The caller must rule out 12 before using it
        // as an index.
        if (frei && w.PWahl == 12)
            w.PWahl = i;
        w.PZahl += frei ? 1 : 0;
        m.MP[i]->setVisible(frei);
        m.MP[i]->setEnabled(i < 4 || !IstVTR);
    }
    w.NurP1 = w.PZahl == 1 && w.PWahl == 0;
    return w;
}

void checkProg(const Menue& m, int PWahl, bool alleWaehlbar)
{
    for (int i = 0; i < 12; ++i)
        m.MP[i]->setChecked(PWahl == i && (i < 4 || alleWaehlbar));
}

int frageLoeschen(int PZahl, const QString& frageEins, const QString& caption, const QString& eins,
                  const QString& alle)
{
    // The second button is the default, so pressing Enter straight away clears nothing. A count of
    // 0 also goes to the dialog below.
    if (PZahl == 1)
        return TMsgBox::ShowMessageBox(frageEins, caption, MbYesNo | MbIconInformation | MbDefButton2) == MsgBoxAnswer::Ja ? 10 : 0;
    FormClear->SetStr1(eins);
    FormClear->SetStr2(alle);
    return ModalRunner::run(*FormClear);
}

std::optional<std::vector<int>> frageKopieren(QWidget* form, const QString& caption, const QString& bestaetigen,
                                              const std::function<bool(int j)>& ziel,
                                              const std::function<QString(int j)>& eintrag)
{
    TFormCopy* picker = TFormCopy::getInstance();
    picker->setWindowTitle(caption);
    // The picker is a shared instance and may still hold the entries of an earlier call.
    picker->Clear();
    std::vector<int> ziele;
    for (int j = 0; j < 12; ++j) {
        if (!ziel(j))
            continue;
        picker->AddItem(eintrag(j));
        // Keeps the program index for each list row, because skipped programs shift the rows: with
        // 1, 4 and 7 let through, row 1 stands for program index 4.
        ziele.push_back(j);
    }
    picker->CaptionGruppe(bestaetigen);
    picker->move(form->x() + 415, form->y() + 385);
    if (picker->ShowModal() != 6)
        return std::nullopt;
    std::vector<int> gewaehlt;
    QListWidget* liste = picker->listBox();
    for (int row = 0; row < liste->count() && row < int(ziele.size()); ++row) {
        if (liste->item(row)->isSelected())
            gewaehlt.push_back(ziele[size_t(row)]);
    }
    // May be empty when the picker was confirmed with nothing selected, which differs from the
    // nullopt of a cancelled one.
    return gewaehlt;
}

} // namespace ProgRahmen
