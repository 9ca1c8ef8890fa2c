/*
 * Drives the main window's tree as a click would and reports which top-level windows appear. The
 * walk sets the controller kind and versions in the global data, rebuilds the tree from them, then
 * opens its enabled leaves one by one and passes each new window to the caller. It works on the
 * global FormHaupt, which must exist first, and leaves the changed globals as they are. The
 * remaining helpers activate a window and find a tab stop or button in it.
 */
#include "TreeWindows.h"

#include "app/Haupt.h"
#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "model/TimeSwitching.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <set>

namespace kvtest {

void setFuerAlleFenster()
{
    for (int p = 0; p < 12; ++p) {
        AD.ProgDa[p] = 1;
        PD[p].umlaufzeit = 60;
    }
    SCH_ERW.Startzeit[0][0] = 360;
    SCH_ERW.Prog[0][0] = 1;
    SCH_ERW.WoPlan[0] = 1;
    FProgPlanung = 1;
}

QList<int> baumTypen()
{
    return {int(ATypKSL24), int(ATypKSL48), int(ATypVTRFunk), int(ATypKSL12Master), int(ATypKSL3900)};
}

// Compares the visible top-level windows before and after the click, so a window that was already
// open is not in the result, even if the click chose it again.
QList<QWidget*> eintragOeffnen(QTreeWidgetItem* item)
{
    std::set<QWidget*> offen;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            offen.insert(w);
    }
    FormHaupt->TreeView->clearSelection();
    item->setSelected(true);
    FormHaupt->TreeViewClick(FormHaupt->TreeView);
    FormHaupt->TimerEnHauptTimer();
    QList<QWidget*> neu;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !offen.count(w))
            neu << w;
    }
    return neu;
}

void jedesFensterDerBaeume(const std::function<void()>& vorher,
                           const std::function<void(int typ, QTreeWidgetItem* item, QWidget* w)>& fenster,
                           const QList<int>& typen)
{
    for (const int typ : typen.isEmpty() ? baumTypen() : typen) {
        AGD.ATyp = typ;
        AGD.KSLVersion = typ == ATypKSL24 ? 75 : KSLVersionTest;
        AGD.VTRVersion = 3;
        FormHaupt->SetData();
        FormHaupt->AssembleTreeView();
        FormHaupt->PutPufferAlles();
        FormHaupt->AlleKnotenoeffnenClick();
        // The callbacks run while the iterator stands on this tree, and item is used again after
        // vorher, so neither callback may rebuild the tree.
        for (QTreeWidgetItemIterator it(FormHaupt->TreeView); *it; ++it) {
            QTreeWidgetItem* item = *it;
            if (item->childCount() > 0 || item->isDisabled())
                continue;
            vorher();
            for (QWidget* w : eintragOeffnen(item))
                fenster(typ, item, w);
        }
    }
}

void fensterAktivieren(QWidget* w)
{
    for (QWidget* anderes : QApplication::topLevelWidgets()) {
        if (anderes != w && anderes != FormHaupt && anderes->isVisible())
            anderes->hide();
    }
    (void)QTest::qWaitForWindowExposed(w, 1000);
    w->activateWindow();
    if (QTest::qWaitForWindowActive(w, 500) && QApplication::activeWindow() == w)
        return;
    // The platform may report the window focused without the toolkit taking it as the
    // active one yet.
    QApplication::setActiveWindow(w);
}

QWidget* tabVorgaenger(QWidget* f)
{
    QWidget* w = f->window();
    // The focus chain is a ring, so coming back to f means no other stop exists. Children of f are
    // passed over, as are widgets that hand their focus to a proxy.
    for (QWidget* v = f->previousInFocusChain(); v && v != f; v = v->previousInFocusChain()) {
        if (v->window() == w && v != w && !f->isAncestorOf(v) && (v->focusPolicy() & Qt::TabFocus) && v->isVisible()
            && v->isEnabled() && !v->focusProxy())
            return v;
    }
    return nullptr;
}

QAbstractButton* knopfMit(QWidget* w, QStringView beschriftung)
{
    // The search also reaches buttons in child dialogs, which the window() comparison drops;
    // "&Abbrechen" matches "abbrechen".
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (b->isVisible() && b->isEnabled() && b->window() == w
            && b->text().remove(u'&').trimmed().compare(beschriftung, Qt::CaseInsensitive) == 0)
            return b;
    }
    return nullptr;
}

} // namespace kvtest
