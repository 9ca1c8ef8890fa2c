// The plan editor's hover panel: where it follows the pointer, when it shows, and how its
// size follows its lines. Moves over the panel itself come here too, shifted by the panel's
// place, so the pointer can rest on it.

#include "timeplans/PlanWerkzeuge.h"

#include "dialogs/EditorOpeners.h"
#include "timeplans/PlanInfo.h"
#include "text/Texts.h"

#include <QEvent>
#include <QLabel>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

namespace EO = EditorOpeners;

namespace {

bool fensterSichtbar(const QString& key)
{
    const QWidget* w = EO::existingWindow(key);
    return w && w->isVisible();
}

int textBreite(const QLabel* label)
{
    return label->fontMetrics().horizontalAdvance(label->text());
}

} // namespace

void TFormGrafik::InfoPanel(int X, int YPosScroll)
{
    const float SF = Ansicht.Bild.ScaleFactor;
    const int minWidth = int(140 * SF);
    const TWerkzeug& w = aktuellesWerkzeug();
    if (ZulBereich) {
        PanelInfo->move(X - Ansicht.scrollPos().x(), YPosScroll + (3 * Ansicht.Bild.FDick) / 2);
    } else if (!ZVon && !w.panelAmZeiger()) {
        PanelInfo->move(PanelInfo->x(), Edit.Grp.Nr * Ansicht.Bild.FZAbst + 4 * Ansicht.Bild.FZAbst - Ansicht.Bild.FDick / 4
                                            - Ansicht.scrollPos().y());
        ShowPanel = true;
    }
    if (fensterSichtbar(EO::FFehlerHinweise) || fensterSichtbar(EO::FSchalt))
        ShowPanel = false;
    // Beside or below the plan there is no group and second to tell of.
    if (!m_zeigerImPlan) {
        PanelInfo->hide();
        return;
    }
    PanelInfo->setVisible((ShowPanel || MausVomPanel) && !Ansicht.Bild.MaxPlan);
    if (PanelInfo->isVisible())
        PanelInfo->raise();

    PlanInfoEingabe e;
    e.ZFunktion = w.code();
    e.ZVon = ZVon;
    e.XS = XS;
    e.YS = YS;
    e.Grp = Edit.Grp;
    e.VorneSchieben = Edit.VorneSchieben;
    // Each tool hands in what its own lines need.
    for (const TWerkzeug* t : AlleWerkzeuge)
        t->info(e);
    e.PEDIT = &PEDIT;
    e.Programme = PE_A;
    e.PWahl = PWahl;
    e.ZwZeitenAktuellInt = Zwi.ZwZeitenAktuellInt;
    const PlanInfoZeilen z = PlanInfoBerechnen(e);

    LabelFunktion1->setText(z.Funktion1);
    LabelFunktion2->setText(z.Funktion2);
    LabelPosition->setText(z.Position);
    LabelGruppe->setText(z.Gruppe);
    // A text a little narrower than the least width still needs its 8 pixels of margin.
    const auto breite = [&](int text) { return std::max(minWidth, int(text + 8 * SF)); };
    const auto funktionsBreite = [&] {
        return breite(std::max(textBreite(LabelFunktion1), textBreite(LabelFunktion2)));
    };
    if (z.Syn)
        PanelInfo->setFixedWidth(funktionsBreite());
    if (!z.Programme.isEmpty()) {
        LabelFehler1->setText(LoadStr(4505));
        LabelFehler1->show();
        LabelFehler2->setText(z.Programme);
        LabelFehler2->show();
        PanelInfo->setFixedSize(int(200 * SF), int(94 * SF));
        return;
    }
    if (!z.Feindlich.isEmpty()) {
        LabelFehler1->setText(LoadStr(4506));
        LabelFehler1->show();
        LabelFehler2->setText(z.Feindlich);
        LabelFehler2->show();
        PanelInfo->setFixedSize(breite(textBreite(LabelFehler2)), int(94 * SF));
        LabelZF->setVisible(w.zwischenzeitHinweis());
        return;
    }
    if (z.Syn)
        return;
    LabelFehler1->hide();
    LabelFehler2->hide();
    LabelZF->hide();
    PanelInfo->setFixedSize(funktionsBreite(), int(64 * SF));
}

bool TFormGrafik::infoPanelMaus(QObject* watched, QEvent* event)
{
    if (watched != PanelInfo)
        return false;
    // Off the panel and off the plan: nothing is left to tell of.
    if (event->type() == QEvent::Leave) {
        const QWidget* blick = Ansicht.ScrollBox->viewport();
        if (!blick->rect().contains(blick->mapFromGlobal(QCursor::pos())))
            PanelInfo->hide();
        return false;
    }
    if (event->type() != QEvent::MouseMove)
        return false;
    // The panel's own coordinates, taken back into the image's.
    const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint() + PanelInfo->pos()
                   + Ansicht.scrollPos();
    MausVomPanel = true;
    ImageMouseMove(p.x(), p.y());
    MausVomPanel = false;
    return true;
}
