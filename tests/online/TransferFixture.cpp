/*
 * Sets up and takes down the surroundings of a data set transfer test, and snapshots the data set
 * as bytes. SetUp makes either all the program's forms or a lone main window with the transfer's
 * step machines and dialogs, and TearDown undoes the same choice. The link state lives in globals
 * that outlast a test, so TearDown resets them by hand.
 */
#include "TransferFixture.h"

#include "support/ShippedCodes.h"

#include "app/Haupt.h"
#include "app/ProgramForms.h"
#include "checks/DataSetChecks.h"
#include "common/AccessCodes.h"
#include "common/ProgramSettings.h"
#include "common/AppGlobals.h"
#include "common/Settings.h"
#include "dialogs/EKommentar.h"
#include "dialogs/EditorOpeners.h"
#include "link/EmpfDaten.h"
#include "link/LinkState.h"
#include "link/SendeDaten.h"
#include "model/DataSet.h"
#include "online/Senden.h"
#include "text/Texts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstring>

namespace kvtest {

QByteArray wholeDataSet()
{
    auto s = std::make_unique<SAVE_TYP>();
    // Cleared first, so that bytes SaveAll leaves unwritten, such as padding, cannot make two
    // equal data sets differ.
    std::memset(s.get(), 0, sizeof(SAVE_TYP));
    SaveAll(*s);
    return QByteArray(reinterpret_cast<const char*>(s.get()), qsizetype(sizeof(SAVE_TYP)));
}

TransferTest::TransferTest(Fenster fenster) : m_fenster(fenster) {}
TransferTest::~TransferTest() = default;

void TransferTest::SetUp()
{
    Texts::replace({});
    TSettings::saveAndDeleteInstance();
    AccessCodes::setFileName(shippedCodesFile());
    SimuRufen = false;
    if (m_fenster == Fenster::Programm) {
        m_forms = std::make_unique<TProgramForms>(QStringList{QStringLiteral("Korvalinde100")});
        // Borrowed from m_forms, so TearDown only nulls it after the reset.
        main = FormHaupt;
        main->show();
        return;
    }
    m_main = std::make_unique<TFormHaupt>(nullptr, QStringList{QStringLiteral("Korvalinde100")});
    main = m_main.get();
    // The machines installed until now are kept, for TearDown to put back.
    m_previous = StepMachines::install({&SendeDaten, &EmpfDaten, &EmpfDatenAllgemein});
    registerFormSenden();
    kommentar = std::make_unique<TFormKommentar>();
    FormKommentar = kommentar.get();
}

void TransferTest::TearDown()
{
    // Stopped first, so that no further timer tick works on a closed line or a window being
    // destroyed.
    main->IO->stop();
    main->LinkPorts.controller().Close();
    if (m_forms) {
        m_forms.reset();
        main = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        EditorOpeners::remove(EditorOpeners::FSend);
        delete FormSenden;
        FormSenden = nullptr;
        // Objects given to deleteLater() go now, while the main window still exists, not during a
        // later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StepMachines::install(std::move(m_previous));
        FormKommentar = nullptr;
        kommentar.reset();
        m_main.reset();
        main = nullptr;
    }
    AccessCodes::setFileName({});
    S_Sch = 0;
    E_Sch = 0;
    EmpfQ = false;
    EmpfD = false;
    DS1Da = false;
    DfueErg = 0;
    // A lost line falls back to no port.
    ComSteu = QStringLiteral("Keine");
    NoComSteu = false;
    FZ = 0;
    PS_START = 255;
    ProgramSettings::setBenutzercode({});
    TSettings::saveAndDeleteInstance();
}

} // namespace kvtest
