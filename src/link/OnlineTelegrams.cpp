/*
 * Builds each telegram byte by byte between Kopf and a closing call, from arguments or the globals
 * that the windows set. Polls and the two records end in Start or StartODS, the short commands in
 * KurzEnde and Sende, whose result goes back to the caller. Oversized input is refused before
 * Kopf, so no telegram is left half built.
 */
#include "link/OnlineTelegrams.h"

#include "link/LinkHost.h"
#include "link/Telegram.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"

#include <algorithm>

bool Testbetrieb = false;
bool Weiter = false;
uint8_t Zyklen = 0;
uint8_t Speichern = 0;
uint8_t GRP_TEST = 0;
uint8_t KA_TEST = 0;
uint8_t SB_TEST = 0;
uint8_t SPZ_TEST = 0;
uint8_t GRP_TEST2 = 0;
uint8_t KA_TEST2 = 0;
uint8_t SB_TEST2 = 0;
uint8_t SPZ_TEST2 = 0;
char UeSchalterPC[4] = {};
char VersNr = 0;
char DSym = 0;

namespace {

// Gives an ASCII digit for 0 to 9 only: 3 becomes '3', but 10 becomes ':'.
uint8_t ziffer(int v) { return uint8_t('0' + v); }

uint8_t planTypCode() { return uint8_t(GetATyp(AGD.ATyp)); }

bool kurzSenden(std::initializer_list<uint8_t> bytes)
{
    Kopf();
    for (uint8_t b : bytes)
        AppendByte(b);
    KurzEnde();
    return Sende();
}

} // namespace

bool SendpollAus()
{
    Kopf();
    AppendByte('5');
    AppendByte(ziffer(Testbetrieb & 1));
    AppendByte(ziffer(Weiter & 1));
    AppendByte(ziffer(Zyklen));
    if (Ist_KSL48A()) {
        // The 48 family takes the switch command raw and the output under test with it.
        const bool test = LinkHosts::current().TestAusgangSichtbar();
        // A Speichern of 3 goes out as byte 3 here, but as the character '3' in the other branch.
        AppendByte(Speichern);
        AppendByte(uint8_t(UeSchalterPC[0]));
        AppendByte(test ? 1 : 0);
        AppendByte(test ? GRP_TEST : 0);
        AppendByte(test ? KA_TEST : 0);
        AppendByte(test ? SB_TEST : 0);
        AppendByte(planTypCode());
    } else {
        AppendByte(ziffer(Speichern));
        for (char c : UeSchalterPC)
            AppendByte(ziffer(c));
    }
    // Both are cleared whatever Start answers, so a command rides on one poll only.
    Weiter = false;
    Speichern = 0;
    return Start();
}

bool SendpollSisiTest()
{
    Kopf();
    for (uint8_t b : {uint8_t('4'), SPZ_TEST, GRP_TEST, KA_TEST, SB_TEST, SPZ_TEST2, GRP_TEST2, KA_TEST2, SB_TEST2})
        AppendByte(b);
    return Start();
}

bool SendpollVers()
{
    Kopf();
    AppendByte('6');
    AppendByte(uint8_t(VersNr));
    AppendByte(planTypCode());
    return Start();
}

bool SendeAktDaten() { return kurzSenden({'7'}); }

bool SendeTaste(uint8_t k) { return kurzSenden({'8', k}); }

bool SendeTestEA(uint8_t a, uint8_t b) { return kurzSenden({'9', a, b}); }

bool PollDaten(uint8_t n) { return kurzSenden({n}); }

bool SendeTagebuch(uint16_t t, const QByteArray& s)
{
    // LEN is one byte and counts seven bytes besides the text.
    if (s.size() > 255 - 7)
        return false;
    Kopf();
    AppendByte('T');
    // At most 248 here, since 248 and the seven other bytes make 255.
    AppendByte(uint8_t(s.size()));
    // High byte first: entry 300 goes out as 1, 44.
    AppendByte(uint8_t(t / 256));
    AppendByte(uint8_t(t % 256));
    Append(s.constData(), int(s.size()));
    KurzEnde();
    return Sende();
}

bool SendDS113(const std::vector<CardState>& cards, uint8_t buttons, uint8_t program)
{
    Kopf();
    AppendByte(113);
    // This part is 96 bytes long for any number of cards, so buttons and program keep their place.
    for (size_t i = 0; i < 48; ++i) {
        const CardState c = i < cards.size() ? cards[i] : CardState{};
        AppendByte(c.error);
        AppendByte(c.state);
    }
    AppendByte(buttons);
    AppendByte(program);
    return StartODS();
}

bool SendDS114(uint8_t command, const uint8_t* data, int n)
{
    if (n < 0 || n > 255)
        return false;
    Kopf();
    AppendByte(114);
    AppendByte(command);
    Append(data, n);
    return StartODS();
}

char Drehen()
{
    static constexpr char zeichen[4] = {'-', '\\', '|', '/'};
    // The mask keeps the index within 0..3 even if DSym was set beyond it.
    const char c = zeichen[DSym & 3];
    DSym = char((DSym + 1) & 3);
    return c;
}
