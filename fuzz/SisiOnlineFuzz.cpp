// Feeds the online signal-safety test the controller's replies as the link delivers them:
// each segment is framed as a checked telegram (or, after the choice 0x08, arrives as it
// stands), comes in on the line, and the idle receiver checks and files what it frames into
// the answer buffer and raises the record's flag, and the test takes it on its next tick: the
// installation records 130 to 135, then the state polls (record 2) of the running test.
// Between telegrams the input makes the user's choices: the test (green/green, status, lamps,
// autotest), its fields and boxes, lamp clicks, the autotest's start and stop, and ticks in
// which nothing comes, so that the waits run out. Every message the test shows is answered
// at once.
//
// Input: four bytes that plan the controller (type, firmware version, check start value, and
// bit 0 the 12 family's two-card view, bit 1 a type the test refuses), then steps: a choice
// byte, a length byte (0..254) and that many bytes: a telegram's payload after its station
// byte (0x7F, the record, its data), or raw line bytes.
//
// Run: sisi_fuzz -max_total_time=600 -timeout=5 corpus/sisi

#include "FuzzLine.h"
#include "FuzzSetup.h"

#include "common/AppGlobals.h"
#include "link/BytePort.h"
#include "link/EmpfDaten.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "link/Telegram.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "safety/SignalsicherungTest.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>

namespace {

// The window around the test as far as the test reaches it: requests go nowhere, a message
// is answered with its first button, a close or hide ends the run.
class Host : public SignalsicherungHost {
public:
    bool portOffen() override { return true; }
    void pollDaten(uint8_t) override {}
    void sendpollSisiTest() override {}
    void sendeTestEA(uint8_t, uint8_t) override {}
    void sendeTagebuch(uint16_t, const QByteArray& text) override { sum += unsigned(text.size()); }
    bool anTypOk() override { return typOk; }
    void meldeFalscherTyp() override { closed = true; }
    void timerAus() override {}
    void schliessen() override { closed = true; }
    void verbergen() override { closed = true; }
    int meldung(const QString& text, int, int) override
    {
        sum += unsigned(text.size());
        return 1;
    }
    void legendeSchliessen() override {}
    void listeGeaendert() override {}

    bool typOk = true;
    bool closed = false;
    unsigned sum = 0;
};

struct Setup {
    kvfuzz::Setup base;
    kvfuzz::Line line;
};

Setup& setup()
{
    static Setup* s = [] {
        auto* t = new Setup;
        DefAlles();
        BytePorts::install([t] { return &t->line; });
        return t;
    }();
    return *s;
}

void resetLink()
{
    Empfang.reset();
    S_Sch = E_Sch = 0;
    std::memset(EP_ERGA, 0, sizeof EP_ERGA);
    DS2Da = DS130Da = DS131Da = DS132Da = DS133Da = DS134Da = DS135Da = false;
    SPZ_TEST = GRP_TEST = KA_TEST = SB_TEST = 0;
    SPZ_TEST2 = GRP_TEST2 = KA_TEST2 = SB_TEST2 = 0;
}

// A choice of the user between two telegrams; c's low three bits say which, the rest how.
void choose(SignalsicherungTest& t, uint8_t c)
{
    SisiAuswahl& a = t.auswahl;
    const int v = c >> 3;
    switch (c & 7) {
    case 0: break;
    case 1:
        a.testWahlIndex = v % 5;
        t.ComboBoxTestWahlCloseUp(a.testWahlIndex);
        break;
    case 2: {
        SisiBox* boxes[] = {&a.ggGruen1, &a.ggGruen2, &a.ggAusloesen, &a.sBox[0], &a.sBox[1],
                            &a.sBox[2], &a.sBox[3], &a.lBox[0], &a.lBox[1], &a.lBox[2],
                            &a.aGruenGruen, &a.aAusloesen, &a.aStatus, &a.aLampen,
                            &a.aStatusFarbe[0], &a.aStatusFarbe[1], &a.aStatusFarbe[2],
                            &a.aStatusFarbe[3], &a.aLampenFarbe[0], &a.aLampenFarbe[1],
                            &a.aLampenFarbe[2]};
        SisiBox& b = *boxes[size_t(v % 21)];
        b.checked = !b.checked;
        break;
    }
    case 3: {
        SisiFeld SisiAuswahl::*fields[] = {&SisiAuswahl::ggGruppe1, &SisiAuswahl::ggKarte1,
                                           &SisiAuswahl::ggGruppe2, &SisiAuswahl::ggKarte2,
                                           &SisiAuswahl::sGruppe,   &SisiAuswahl::sKarte,
                                           &SisiAuswahl::lGruppe};
        SisiFeld& f = a.*fields[size_t(v % 7)];
        f.setze(f.wert % f.max + 1);
        break;
    }
    case 4:
        a.aNurFeindlich = (v & 1) != 0;
        t.CalcAnzahlTests();
        t.ABtnStartClick();
        break;
    case 5: t.ABtnStoppClick(); break;
    case 6: t.LampeClick(v % 16); break;
    case 7:
        for (int i = 0; i <= v % 8; ++i)
            t.TimerTick();
        break;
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

    Host host;
    host.typOk = (data[3] & 2) == 0;
    SignalsicherungTest test(host);
    test.FormShow((data[3] & 1) != 0);
    kvfuzz::Parts parts(data + 4, size - 4);
    for (int step = 0; step < 2000 && !parts.atEnd() && !host.closed; ++step) {
        const uint8_t choice = parts.byte();
        choose(test, choice);
        const uint8_t* bytes = nullptr;
        size_t n = 0;
        if (parts.next(&bytes, &n))
            kvfuzz::deliverReply(s.line, bytes, n, choice == 0x08);
        else
            parts.byte();
        EmpfDatenAllgemein();
        test.TimerTick();
    }
    if (!host.closed)
        test.TestmodusBeenden();
    s.line.clear();
    resetLink();
    static volatile unsigned sink;
    sink = host.sum;
    return 0;
}
