#include "TreeWalk.h"

#include "app/Haupt.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "model/TimeSwitching.h"
#include "common/AppGlobals.h"

#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <set>

namespace kvtest {

const std::vector<int>& alleBaumTypen()
{
    static const std::vector<int> typen = {int(ATypKSL24), int(ATypKSL48), int(ATypVTRFunk), int(ATypKSL12Master),
                                           int(ATypKSL3900)};
    return typen;
}

// A set whose every program is released and whose day plan has a switching point, so that
// every entry of the trees, the holidays and special dates too, opens its own window; the
// guards that first send the user to missing data stand aside.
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

// Opens every leaf of the tree, for each kind of controller, and hands each window the click
// showed to `fenster`, before which `vorher` runs; the box of an opening is answered by its
// close box, a dialog is cancelled.
void jedesFensterDerBaeume(const std::function<void()>& vorher,
                           const std::function<void(int typ, QTreeWidgetItem* item, QWidget* w)>& fenster,
                           const std::vector<int>& typen)
{
    for (const int typ : typen) {
        AGD.ATyp = typ;
        AGD.KSLVersion = typ == ATypKSL24 ? 75 : KSLVersionTest;
        AGD.VTRVersion = 3;
        FormHaupt->SetData();
        FormHaupt->AssembleTreeView();
        FormHaupt->PutPufferAlles();
        FormHaupt->AlleKnotenoeffnenClick();
        for (QTreeWidgetItemIterator it(FormHaupt->TreeView); *it; ++it) {
            QTreeWidgetItem* item = *it;
            if (item->childCount() > 0 || item->isDisabled())
                continue;
            std::set<QWidget*> offen;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible())
                    offen.insert(w);
            }
            vorher();
            FormHaupt->TreeView->clearSelection();
            item->setSelected(true);
            FormHaupt->TreeViewClick(FormHaupt->TreeView);
            FormHaupt->TimerEnHauptTimer();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && !offen.count(w))
                    fenster(typ, item, w);
            }
        }
    }
}


} // namespace kvtest
