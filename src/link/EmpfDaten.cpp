/*
 * Reads a controller's data set as a step machine that advances by at most one step per call of
 * EmpfDaten. While EmpfD is set, a call first lets EmpfTele drain the port, and the step stays
 * where it is until a record was stored or the wait has failed. EmpfDatenAllgemein fills the same
 * receiver, Empfang, but returns at once unless S_Sch and E_Sch are both 0, so it takes no bytes
 * from a running read. DSZahl stands apart and only looks up record counts.
 */
#include "link/EmpfDaten.h"

#include "common/AppGlobals.h"
#include "link/BytePort.h"
#include "link/CommandRecords.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "link/ReadRecords.h"
#include "link/Replies.h"
#include "link/Telegram.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"

#include <algorithm>
#include <cstring>

int32_t PollCount = 0;

namespace {

// The repeat the controller is asked for: the last telegram until records flow, then the
// repeat request.
void wiederholen()
{
    if (PollCount == 0)
        Sende();
    else
        SendAgain();
}

} // namespace

bool EmpfTele()
{
    bool ergebnis = false;
    LinkHost& host = LinkHosts::current();
    const std::optional<int> zeit = host.Zeit();
    // The first time-out raises FZ to 1, repeats the request and restarts the clock; the second
    // raises it to 2 and ends the wait. A true TelegrammSteckt ends it at the first, without a
    // repeat.
    if (!zeit || *zeit > GetMaxTime()) {
        ++FZ;
        const bool steckt = TelegrammSteckt();
        if (steckt || FZ >= 2) {
            DfueErg = 1;
            ergebnis = true;
        } else {
            wiederholen();
            host.ZeitStart();
        }
    }

    BytePort* port = BytePorts::controller();
    // The port is drained even on a pass that timed out, so a reply already waiting after the
    // first time-out still counts.
    while (port && port->available() > 0) {
        switch (Empfang.nimm(port->readByte())) {
        case TelegrammEmpfang::Ereignis::Weiter:
            break;
        case TelegrammEmpfang::Ereignis::Ueberlauf:
            MeldeUeberlauf(QStringLiteral("EmpfTele: Telegramm ist zu lang: "), Empfang);
            break;
        case TelegrammEmpfang::Ereignis::Komplett:
            if (Telchk(Empfang.E_Puffer, Empfang.E_Marke) && EUstNum == UstNum) {
                // DSNum is set before PutData, which gets no arguments; EmpfDaten later decides by
                // it whether the record counts and whether the read is ending.
                DSNum = Empfang.E_Puffer[4];
                PutData();
                ergebnis = true;
            } else {
                wiederholen();
            }
            break;
        }
    }
    return ergebnis;
}

int EmpfDaten()
{
    // E_Sch may have been zeroed from outside during a wait; dropping EmpfD keeps the idle machine
    // from polling for a reply.
    if (E_Sch == 0)
        EmpfD = false;
    LinkHost& host = LinkHosts::current();
    if (EmpfD) {
        if (!EmpfTele())
            return E_Sch;
        EmpfD = false;
        // Steps from 20 on wait for data records; the wait of step 14 is for the answer to the
        // code and must not move the progress.
        if (E_Sch >= 20 && DfueErg != 1 && DSNum != 1 && DSNum != 24 && VersOk)
            host.NextDS();
        // The time-out is judged first, because then no record arrived that VersOk or Handbox
        // could describe. Each failure zeroes E_Sch, so its result is returned once and the next
        // call gives 0.
        if (DfueErg == 1) {
            E_Sch = 0;
            return 1;
        }
        if (!VersOk) {
            E_Sch = 0;
            return 2;
        }
        if (Handbox) {
            E_Sch = 0;
            return 3;
        }
    }

    if (E_Sch != 0)
        VorDemSenden();
    switch (E_Sch) {
    case 0:
        break;
    case 10:
        CodeErgeb = 255;
        if (BytePort* port = BytePorts::controller())
            port->purgeOutput();
        E_Bereit = 1;
        // A false VersOk or a true Handbox left from an earlier read would end this one with 2 or
        // 3 at its first reply.
        VersOk = true;
        Handbox = false;
        DSNum = 0;
        PollCount = 0;
        SendACK();
        if (UstNum == 2) {
            const std::optional<QByteArray> code = host.GetCode();
            if (!code || code->size() < 6) {
                // Without the dialog's code there is nothing the controller could accept.
                host.WriteLine(QStringLiteral("EmpfDaten: kein Benutzercode, Lesen beendet"), true);
                E_Sch = 0;
                return 7;
            }
            SendDS102(reinterpret_cast<const int8_t*>(code->constData()));
            WantData();
            E_Sch = 14;
        } else {
            E_Sch = 20;
        }
        break;
    case 14:
        // The 255 set in step 10 also fails here, so a reply that brought no answer to the code
        // counts as a refusal.
        if (CodeErgeb != 1) {
            E_Sch = 0;
            return 7;
        }
        E_Sch = 20;
        break;
    case 20:
        SendStart();
        WantData();
        E_Sch = 30;
        break;
    case 30:
        ++PollCount;
        // The request goes out before DSNum is tested, so record 99 is still answered and step 50
        // follows only after that last wait.
        SendNext();
        WantData();
        if (DSNum == 99)
            E_Sch = 50;
        break;
    case 50:
        SendACK();
        setSteuerungGelesen(true);
        E_Sch = 99;
        break;
    // The call after a complete read arrives here with step 99 and returns the machine to idle.
    default:
        E_Sch = 0;
        break;
    }
    return E_Sch;
}

void EmpfDatenAllgemein()
{
    if (S_Sch != 0 || E_Sch != 0)
        return;
    BytePort* port = BytePorts::controller();
    if (!port || !port->isOpen())
        return;
    LinkHost& host = LinkHosts::current();
    while (port->available() > 0) {
        const int vorher = Empfang.E_Marke;
        const TelegrammEmpfang::Ereignis e = Empfang.nimm(port->readByte());
        if (e == TelegrammEmpfang::Ereignis::Weiter) {
            // Logs the length byte once, on the byte that brings the mark to 2.
            if (Empfang.E_Marke == 2 && vorher != 2)
                host.WriteLine(QStringLiteral("EZeichenZahl: ") + QString::number(Empfang.E_Puffer[1]), true);
            continue;
        }
        if (e == TelegrammEmpfang::Ereignis::Ueberlauf) {
            MeldeUeberlauf(QStringLiteral("EmpfDatenAllgemein: Telegramm ist zu lang: "), Empfang);
            continue;
        }
        // Checked with the start value of the planned firmware version.
        KSL48.ALL48.QuintrelVersion = AGD.KSLVersion;
        const int n = Empfang.E_Marke;
        // The frame around the data: start, length, station, kind, record number, then the
        // two check bytes.
        const bool kurz = Telchk(Empfang.E_Puffer, n) && int(Empfang.E_Puffer[1]) - 7 < DatenLaenge(Empfang.E_Puffer[4]);
        if (kurz)
            DSKurz = Empfang.E_Puffer[4];
        // A telegram that fails its check is not short either, so Telchk must be asked again
        // before anything is stored.
        if (!kurz && Telchk(Empfang.E_Puffer, n)) {
            // Bytes behind the telegram are 0, never left from an earlier one.
            const size_t laenge = size_t(std::min(n, int(sizeof EP_ERGA)));
            std::memcpy(EP_ERGA, Empfang.E_Puffer, laenge);
            std::memset(EP_ERGA + laenge, 0, sizeof EP_ERGA - laenge);
            const uint8_t b5 = Empfang.E_Puffer[5];
            switch (Empfang.E_Puffer[4]) {
            case 2: DS2Da = true; break;
            case 122: DS122Da = true; break;
            case 123:
                // The type is the first data byte less 46, so 48 gives 2.
                STEU_TYP = int8_t(b5 - 46);
                DS123Da = true;
                break;
            case 124: DS124Da = true; break;
            case 130:
                STEU_TYP = int8_t(b5 - 46);
                DS130Da = true;
                break;
            case 131: DS131Da = true; break;
            case 132: DS132Da = true; break;
            case 133: DS133Da = true; break;
            case 134: DS134Da = true; break;
            case 135: DS135Da = true; break;
            default: break;
            }
        }
        Empfang.E_Marke = 0;
        Empfang.WarSTX = false;
    }
}

int DSZahl(bool senden)
{
    const auto wieStation1 = [senden] { return senden ? (AGD.VTRVersion != 0 ? 160 : 158) : 108; };
    if (UstNum != 2)
        return wieStation1();
    if (AGD.ATyp == ATypKSL3900)
        return senden ? 335 : 233;
    struct Stufe {
        int bisVersion;
        int senden;
        int lesen;
    };
    constexpr Stufe stufen[] = {{0, 483, 371}, {1, 483, 372}, {2, 486, 374}, {4, 489, 376},
                                {5, 492, 378}, {7, 511, 395}, {15, 516, 398}};
    // The first row whose bisVersion is not below the version wins, so rows must stay ascending:
    // version 3 takes row 4 and gives 489 or 376. Versions above 15 get the station 1 counts.
    for (const Stufe& s : stufen) {
        if (AGD.KSLVersion <= s.bisVersion)
            return senden ? s.senden : s.lesen;
    }
    return wieStation1();
}
