// Feeds the windows that talk to a simulation CPU directly the CPU's records as the link
// delivers them: the CPU simulation, the simulation program choice and the emergency panel.
// Each segment is framed as a checked telegram (or, after the choice 0x08, arrives as it
// stands), the idle receiver files it and raises the record's flag, and the window takes it
// on its next tick: its configuration (123), its group names (124) and its live state (122).
// Between telegrams the input presses the window's keys and buttons. Every message box is
// answered at once, and the window's ticks are stepped by the target, never by a clock.
//
// Input: four bytes, the first three planning the controller (type, firmware version, check
// start value), the fourth choosing the window; then steps: a choice byte, a length byte
// (0..254) and that many bytes: a telegram's payload after its station byte (0x7F, the
// record, its data), or raw line bytes.
//
// Run: live_fuzz -max_total_time=600 -timeout=5 corpus/live

#include "FuzzLine.h"
#include "FuzzSetup.h"

#include "support/ManualTicks.h"

#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "link/EmpfDaten.h"
#include "link/LinkState.h"
#include "model/DataSet.h"
#include "online/LifeTest.h"
#include "online/Notsteuerung.h"
#include "online/SimuWahl.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QRadioButton>
#include <QEvent>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace EO = EditorOpeners;

namespace {

struct Setup {
    Setup()
    {
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        // The windows' settings go to a home of the target's own, never the user's.
        const QByteArray h = QDir(home.path()).absolutePath().toLocal8Bit();
        qputenv("HOME", h);
        qputenv("XDG_CONFIG_HOME", h + "/.config");
        qputenv("XDG_DATA_HOME", h + "/.local/share");
        qputenv("XDG_CACHE_HOME", h + "/.cache");
        app = std::make_unique<QApplication>(argc, argv);
        base = std::make_unique<kvfuzz::Setup>();
        // A box is built and answered with its first button, never waited on.
        TMsgBox::setPresenter([](TMsgBox&) { return 1; });
        DefAlles();
        BytePorts::install([this] { return &line; });
        registerFormLifeTest();
        registerFormSimuWahl();
        registerFormNotsteuerung();
    }

    QTemporaryDir home{kvfuzz::tempRoot()};
    std::unique_ptr<QApplication> app;
    std::unique_ptr<kvfuzz::Setup> base;
    kvtest::ManualTicks ticks;
    kvfuzz::Line line;
};

Setup& setup()
{
    static Setup* s = new Setup;
    return *s;
}

void resetLink()
{
    Empfang.reset();
    S_Sch = E_Sch = 0;
    std::memset(EP_ERGA, 0, sizeof EP_ERGA);
    DS122Da = DS123Da = DS124Da = false;
}

// The user between two telegrams: c's low three bits say what, the rest which key.
void choose(QWidget* w, uint8_t c)
{
    const uint8_t key = uint8_t(c >> 3);
    if (auto* t = dynamic_cast<TFormLifeTest*>(w)) {
        switch (c & 7) {
        case 1: t->ButtonClick(key); break;
        case 2: t->StoerLoeschenClick(); break;
        case 3: t->ClearErrorAndStart((key & 1) != 0); break;
        case 4: t->BitBtnAusClick(); break;
        case 5: t->DatumUhrzeitCPUClick(); break;
        default: break;
        }
    } else if (auto* n = dynamic_cast<TFormNotsteuerung*>(w)) {
        switch (c & 7) {
        case 1: n->ButtonClick(key); break;
        case 4: n->BitBtnAusClick(); break;
        default: break;
        }
    } else if (auto* wahl = dynamic_cast<TFormSimuWahl*>(w)) {
        switch (c & 7) {
        case 1: wahl->RadioButtonErstellt->setChecked(true); break;
        case 2: wahl->RadioButtonVorhanden->setChecked(true); break;
        case 3: wahl->ButtonOKClick(); break;
        case 4: wahl->ButtonAbbruchClick(); break;
        default: break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup& s = setup();
    if (size < 4)
        return 0;
    kvfuzz::planController(data);
    resetLink();
    s.line.clear();
    const QString keys[] = {EO::FLifeTest, EO::FSimuWahl, EO::FNotSteuerung};
    QWidget* w = EO::window(keys[data[3] % 3]);
    if (!w)
        return 0;
    w->show();
    kvfuzz::Parts parts(data + 4, size - 4);
    for (int step = 0; step < 1000 && !parts.atEnd(); ++step) {
        const uint8_t choice = parts.byte();
        choose(w, choice);
        const uint8_t* bytes = nullptr;
        size_t n = 0;
        if (parts.next(&bytes, &n))
            kvfuzz::deliverReply(s.line, bytes, n, choice == 0x08);
        else
            parts.byte();
        // As the communication pump serves the line: the idle receiver, then every live
        // window that is shown.
        EmpfDatenAllgemein();
        for (const QString& key : keys) {
            QWidget* open = EO::existingWindow(key);
            if (auto* live = dynamic_cast<EO::ILiveWindow*>(open); live && open->isVisible())
                live->UpdateData(false);
        }
        s.ticks.tick();
        // A window may have chosen another (the program choice opens the simulation).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = EO::window(keys[data[3] % 3]);
        if (!w || !w->isVisible())
            break;
    }
    for (const QString& key : keys) {
        if (QWidget* open = EO::window(key))
            open->hide();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.line.clear();
    resetLink();
    return 0;
}
