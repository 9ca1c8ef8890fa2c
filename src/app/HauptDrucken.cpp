// The main window's side of the print menu: its dispatch, which owns the menu, and the two
// small operations that were kept with the print group: the group count typed into
// the panel taken over at a mouse move, and whether the automatic cycle may run.

#include "app/Haupt.h"
#include "app/PrintDispatch.h"

#include "checks/DataSetChecks.h"
#include "checks/ProgramDataChecks.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "model/ControllerTypes.h"
#include "model/CycleParameters.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenQueries.h"

#include <QEvent>
#include <QGroupBox>
#include <QWidget>

#include <functional>

namespace EO = EditorOpeners;

TPrintDispatch& TFormHaupt::Druck() { return *m_druck; }

void TFormHaupt::GroupBoxAllgemeineDatenMouseMove()
{
    // A group count typed in is taken over as soon as the mouse moves over the panel.
    if (GrpZahlEnter != AD.phasenzahl)
        MemoGrpZahlExit(this);
}

bool TFormHaupt::KannAutoUmlauf()
{
    return AD.phasenzahl == 2 && AGD.EineZwMaske == 2 && !TestDefAutoUmlauf_All(true)
           && GetZwiZeit(ZWI[0][0][1]) != 0 && GetZwiZeit(ZWI[0][1][0]) != 0 && AutoUmlauf != 0
           && !EO::isOpen(EO::FPha_Aut) && (!TestPhaAutAlle(true) || iTNSignalzeitenplanautomatik == -1);
}

namespace {

// Runs an action for every mouse move over a widget.
class MouseMoves : public QObject {
public:
    MouseMoves(QWidget* widget, std::function<void()> action) : QObject(widget), m_action(std::move(action))
    {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_action();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

void TFormHaupt::connectPrintMenu()
{
    m_druck->connectMenu();
    new MouseMoves(GroupBoxAllgemeineDaten, [this] { GroupBoxAllgemeineDatenMouseMove(); });
}
