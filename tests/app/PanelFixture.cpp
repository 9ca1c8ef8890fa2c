/*
 * Works the panel by setting a list's index and then calling the window's handlers itself, in a
 * fixed order. The port enumerator reads systemPorts each time it is asked, so a test can change
 * the ports while the window exists.
 */
#include "PanelFixture.h"

#include "common/AppGlobals.h"
#include "checks/DataSetChecks.h"
#include "model/ControllerTypes.h"
#include "text/Texts.h"
#include "link/LinkState.h"
#include "model/DataSet.h"

#include <QComboBox>
#include <QCoreApplication>

#include <cstring>

namespace kvtest {

void PanelTest::SetUp()
{
    MainWindowTest::SetUp();
    // Installed before the window is made, and the previous enumerator is kept for TearDown.
    m_previous = TRS232Port::setEnumerator([this] { return systemPorts; });
    ComSteu = ComPrint = QStringLiteral("Keine");
    IOAktiv = false;
    S_Sch = 0;
    DefAlles();
    main = makeMain();
    // The panel tests set up their data set themselves; a first showing would give it the
    // defaults again.
    main->ShowInitExecuted = true;
}

void PanelTest::TearDown()
{
    // The window goes while the test's enumerator is still in place.
    main.reset();
    TRS232Port::setEnumerator(m_previous);
    IOAktiv = false;
    S_Sch = 0;
    MainWindowTest::TearDown();
}

void PanelTest::show(int typ, uint8_t version, int groups)
{
    AGD.ATyp = typ;
    AGD.KSLVersion = version;
    AD.phasenzahl = groups;
    main->SetData();
}

void PanelTest::chooseType(int typ)
{
    main->ComboBoxTyp->setCurrentIndex(main->ComboBoxTyp->findText(LoadStr(ATypTextId(typ))));
    main->ComboBoxTypChange();
    // Delivers the posted message at once; otherwise it would wait for the event loop.
    QCoreApplication::sendPostedEvents(main.get(), WM_USER_UPDATETREE);
}

void PanelTest::chooseVersion(const QString& text)
{
    main->ComboBoxVersion->setCurrentIndex(main->ComboBoxVersion->findText(text));
    main->ComboBoxVersionClick();
    main->ComboBoxVersionChange();
}

void PanelTest::chooseVTRVersion(int index)
{
    // The enter handler has to run while the old index is still selected.
    main->ComboBoxVTRVersionEnter();
    main->ComboBoxVTRVersion->setCurrentIndex(index);
    main->ComboBoxVTRVersionChange();
}

QStringList PanelTest::items(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

std::vector<uint8_t> PanelTest::fixedRecords()
{
    SaveAll();
    std::vector<uint8_t> bytes(sizeof(SAVE_TYP));
    // Copies the whole structure, padding included, so two results can be compared byte by byte.
    std::memcpy(bytes.data(), &SICHER, sizeof(SAVE_TYP));
    return bytes;
}

} // namespace kvtest
