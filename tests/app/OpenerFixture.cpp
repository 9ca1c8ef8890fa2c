#include "OpenerFixture.h"

#include "app/DataSetGate.h"

#include "support/ShippedCodes.h"

#include "common/AccessCodes.h"
#include "common/AppGlobals.h"
#include "common/FormHooks.h"
#include "link/LinkState.h"
#include "model/DataSet.h"

#include <QAction>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>

namespace kvtest {

StandInEditor::StandInEditor(const QString& key)
{
    // The object name carries the key: the show and hide events report under it, and each journal
    // entry starts with it.
    setObjectName(key);
    setWindowTitle(key);
    resize(200, 80);
}

void StandInEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, as when the user minimises the window; the
    // editor still counts as open then.
    if (!event->spontaneous())
        EditorOpeners::setOpen(objectName(), true);
}

void StandInEditor::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        EditorOpeners::setOpen(objectName(), false);
}

void OpenerTest::SetUp()
{
    MainWindowTest::SetUp();
    // The journal is static, so entries of an earlier test would otherwise still be in it.
    StandInEditor::journal.clear();
    AccessCodes::setFileName(shippedCodesFile());
    main = makeMain();
    // The error list's stand-in decides what the whole check finds; without one it finds
    // nothing.
    main->Pruefung().setPruefung([this](TFehlerListe& liste) {
        const auto it = m_editors.find(EditorOpeners::FFehlerHinweise);
        if (it != m_editors.end())
            it->second->pruefe(liste);
        else
            liste.ListeLoeschen();
    });
    keyDialog = std::make_unique<TFormKey>();
    FormKey = keyDialog.get();
    DefAlles();
    AD.phasenzahl = 4;
    UstNum = 2;
    FProgPlanung = 0;
    AutoUmlauf = 0;
    EditAktiv = ComSteuAktiv = NoComSteu = NoComPrint = false;
    GFunkt = OnlineParTyp = 0;
    S_Sch = 0;
}

void OpenerTest::TearDown()
{
    // The registered openers hold plain pointers to these windows, so they are removed before the
    // map destroys them.
    for (const auto& [key, editor] : m_editors)
        EditorOpeners::remove(key);
    // The bound is inclusive; a hook numbered above GrVerSetzeStatus would stay installed.
    for (int h = 0; h <= int(FormHooks::Hook::GrVerSetzeStatus); ++h)
        FormHooks::install(FormHooks::Hook(h), {});
    m_editors.clear();
    EditorOpeners::clearOpen();
    FormKey = nullptr;
    keyDialog.reset();
    main.reset();
    AccessCodes::setFileName({});
    FProgPlanung = 0;
    AutoUmlauf = 0;
    EditAktiv = ComSteuAktiv = NoComSteu = NoComPrint = false;
    UstNum = 2;
    MainWindowTest::TearDown();
}

StandInEditor* OpenerTest::registerEditor(const QString& key)
{
    auto& slot = m_editors[key];
    slot = std::make_unique<StandInEditor>(key);
    StandInEditor* window = slot.get();
    EditorOpeners::add(key, {[window]() -> QWidget* { return window; }, {}, {}});
    main->SetECStatus();
    return window;
}

void OpenerTest::registerCheckWindows()
{
    for (const QString* key : {&EditorOpeners::FFehlerHinweise, &EditorOpeners::FPhasenplan, &EditorOpeners::FEinProg,
                               &EditorOpeners::FAus1Prog, &EditorOpeners::FAus2Prog, &EditorOpeners::FEinSchritt,
                               &EditorOpeners::FAus1Schritt, &EditorOpeners::FAus2Schritt, &EditorOpeners::FZu12,
                               &EditorOpeners::FFeierTage, &EditorOpeners::FSonderPlan})
        registerEditor(*key);
}

QStringList OpenerTest::openEditors() const
{
    // The map is sorted, so the keys come in ascending order, not in the order of opening.
    QStringList keys;
    for (const auto& [key, editor] : m_editors) {
        if (editor->isVisible())
            keys << key;
    }
    return keys;
}

void OpenerTest::hideEditors()
{
    for (const auto& [key, editor] : m_editors)
        editor->hide();
}

void OpenerTest::build(int typ, int version, bool zwiBer)
{
    AGD.ATyp = typ;
    // Narrowed to 8 bits: 256 would become 0.
    AGD.KSLVersion = uint8_t(version);
    AD.ZwiBer = zwiBer ? 1 : 0;
    main->AssembleTreeView();
}

QTreeWidgetItem* OpenerTest::node(int TFormHaupt::*member) const
{
    // The field is read at each call, so the node belongs to the tree as last built.
    return main->TreeNode(main.get()->*member);
}

void OpenerTest::choose(int TFormHaupt::*member)
{
    QTreeWidgetItem* n = node(member);
    // A failed assertion leaves only this function; the calling test runs on unless it checks for
    // the failure.
    ASSERT_NE(n, nullptr) << "node not in the tree";
    main->TreeView->clearSelection();
    n->setSelected(true);
    main->TreeViewClick(main->TreeView);
}

bool OpenerTest::locked() const
{
    // A disabled window alone is not enough: the timer must also be running at 300 ms.
    return !main->isEnabled() && main->TimerEnHaupt->isActive() && main->TimerEnHaupt->interval() == 300;
}

void OpenerTest::unlock()
{
    // Runs the timer's handler directly, so no test has to wait for the interval.
    main->TimerEnHauptTimer();
}

void OpenerTest::enterMasterData()
{
    // Raised rather than set, so the value differs from whatever was there before.
    SigGrpStamm[0].MinGr += 1;
    for (STAMM_TYP& group : SigGrpStamm) {
        group.Ev = 36.0f;
        group.Rv = 36.0f;
    }
}

void OpenerTest::enterIntergreens()
{
    ZWI[0][1][0] = 5;
}

void OpenerTest::enterInterlock(int from, int to)
{
    // Both numbers are plain indices counted from 0 and must lie within the array: 2 and 5 set
    // GRV[0][2][5].
    GRV[0][from][to] = 1;
}

void OpenerTest::enterSignalPlan()
{
    PD[0].umlaufzeit = 77;
}

} // namespace kvtest
