/*
 * Drives a transfer to the controller as a state machine that keeps its place in S_Sch from one
 * call to the next. While a reply is awaited (EmpfQ) no step runs; when the wait ends, antwort
 * judges the outcome and schritt may send the next telegram in the same call. Loops over programs,
 * rows and columns stretch over many calls, so their position lives in file-level counters, and
 * the order of steps and counter resets must be kept together. Device family and firmware version
 * choose the branches. Steps that belong to Anfragen are handed to that module.
 */
#include "link/SendeDaten.h"

#include "common/AppGlobals.h"
#include "link/Anfragen.h"
#include "link/BytePort.h"
#include "link/CommandRecords.h"
#include "link/ControllerTypeCheck.h"
#include "link/DataRecords.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "link/Replies.h"
#include "link/Telegram.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/DetectorRecords.h"
#include "model/GroupMatrices.h"
#include "model/MonitoringRecords.h"
#include "model/TimeSwitching.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

namespace {

// Loop counters of the steps; every loop sets them before use.
uint8_t count = 0;
// Mostly the first column of a group of 8 (0, 8, 16) within program count; in step 1100 the piece
// number 0 to 2.
uint8_t index = 0;
// Which of three switch program tables is being sent; in step 1350 which of the two telegrams of a
// program.
uint8_t countTyp = 0;
// Number of rounds of the running loop. The step before a loop sets it, since it differs by
// family: 4, 6, 4 for a VTR and 6, 9, 10 for the others.
uint8_t limcount = 0;

// Every UstNum other than 2 takes the VTR branches, with their smaller areas and fewer records.
bool vtr() { return UstNum != 2; }
// Compared in steps 3050 to 3080, where it decides how many of the later blocks are sent before
// the run turns to 4900.
uint8_t firmware() { return KSL48.ALL48.QuintrelVersion; }

// The telegram of this step is out: its reply is awaited before `next` runs.
void weiter(int next)
{
    WantQuitt();
    // S_Sch moves on while the reply is still out, so antwort sees the step to come and not the
    // one that sent the telegram.
    S_Sch = next;
}

// Loops rely on weiter having set S_Sch already: they pass the loop's start as next and overwrite
// S_Sch afterwards when the last round is done. Setting S_Sch before this call would be lost.
void block200(int bank, int sorte, int offset, int laenge, int next)
{
    SendDS200(bank, sorte, offset, laenge);
    weiter(next);
}

// Takes raw memory, so packed bytes in TempPuff and whole structures of the image go out the same
// way; laenge must not exceed what lies behind daten.
void block201(int bank, int sorte, int offset, int laenge, const void* daten, int next)
{
    SendDS201(bank, sorte, offset, laenge, static_cast<const uint8_t*>(daten));
    weiter(next);
}

// Closing of one half of a switch program row: 200 over the memory area of records 4, 5, 6.
void haelfte(int sorte, bool zweite, int next)
{
    // The half starts 40 or 80 bytes into the row, and the length is two bytes less than that
    // spacing. Row 2, second half: VTR 2 * 80 + 40 = 200, the others 2 * 160 + 80 = 400. It reads
    // count, so the caller may advance count only afterwards.
    if (vtr())
        block200(1, sorte, count * 80 + (zweite ? 40 : 0), 38, next);
    else
        block200(1, sorte, count * 160 + (zweite ? 80 : 0), 78, next);
}

// Fills the shared work matrix FDat with bit 0 of the source cells. FDat is overwritten by the
// next matrix, so it has to be filled again before each packing.
template <typename Matrix>
void fdatAus(const Matrix& m)
{
    for (int p = 0; p < 6; ++p)
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < 24; ++c)
                FDat[p][r][c] = m[p][r][c] & 1;
}

// Overload for programs that wrap their cells in a structure; overload resolution prefers it to
// the template.
void fdatAus(const PARTYPE (&m)[6])
{
    for (int p = 0; p < 6; ++p)
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < 24; ++c)
                FDat[p][r][c] = m[p].matrix[r][c] & 1;
}

// Sums the 24 by 24 intergreen values of program p, fetched through the index stored in ZWI_P1_6.
// Step 500 passes the result on only for a program marked present in ProgDa.
bool ohneZwischenzeiten(int p)
{
    int32_t summe = 0;
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 24; ++j)
            summe += GetZwiZeit(ZWI_P1_6[p][i][j]);
    return summe == 0;
}

// Picks the program by the two loop counters; the third table serves every countTyp above 1. count
// must be 0 to 11 here.
const EAP_TYPE& schaltprogramm()
{
    switch (countTyp) {
    case 0:
        return EP_PP[count];
    case 1:
        return AP1_PP[count];
    }
    return KSL48.AUSSCH2P[count];
}

using Teil = bool (*)(uint8_t);
// Indexed by (step - 50) / 10, so the order is that of steps 50 to 230: step 80 gives entry 3,
// SendDS34, and step 230 gives entry 18, the last. An entry added or moved shifts the step numbers
// with it.
constexpr Teil Teile[19] = {SendDS31, SendDS32, SendDS33, SendDS34, SendDS35, SendDS36, SendDS37,
                            SendDS38, SendDS39, SendDS3A, SendDS3B, SendDS3C, SendDS3D, SendDS3E,
                            SendDS3F, SendDS3G, SendDS3H, SendDS3I, SendDS3J};

// The switch program pieces of step 1100: offset in the program's block, length, first value.
constexpr int StueckOffset[3] = {0, 194, 386};
// Offsets are in bytes and these are in values of two bytes each: 97 * 2 = 194 and 193 * 2 = 386.
// Both tables must change together.
constexpr int StueckWert[3] = {0, 97, 193};

// Sends one piece per call and advances like an odometer: index over 3 pieces, count over 12
// programs, countTyp over 3 tables. A program takes 194 + 192 + 192 = 578 bytes, that is 289
// values.
void schaltStueck()
{
    const int bank = countTyp == 2 ? 4 : 3;
    const int sorte = countTyp + 3;
    const int laenge = index == 0 ? 194 : 192;
    // Reads on from Dauer as if the program were one array, so the 289 values from Dauer onwards
    // have to stay int32_t, adjacent and in this order in EAP_TYPE.
    PackLong(&schaltprogramm().Dauer + StueckWert[index], laenge / 2);
    block201(bank, sorte, count * 578 + StueckOffset[index], laenge, TempPuff, 1100);
    if (++index <= 2)
        return;
    index = 0;
    if (++count <= 11)
        return;
    count = 0;
    if (++countTyp <= 2)
        return;
    countTyp = 0;
    // Reached after the last piece of the third table; it replaces the 1100 set by block201.
    // countTyp is 0 again because step 1150 loops over the same three tables.
    S_Sch = 1150;
}

// The part common to all programs: 24 card counts, 24 packed flag bytes and 24 * 4 power values
// make the 144 bytes that precede the program blocks.
void ueberwachung()
{
    const UEBER_TYPE& u = KSL48.UEBERWACHUNGEN;
    uint8_t* t = TempPuff;
    for (int g = 0; g < 24; ++g)
        *t++ = uint8_t(u.Kartenzahl[g]);
    for (int g = 0; g < 24; ++g)
        *t++ = Pack4B(u.UlaUe[g]);
    for (int g = 0; g < 24; ++g)
        for (int e = 0; e < 4; ++e)
            *t++ = uint8_t(u.Leistung[g][e]);
    block201(4, 7, 0, 144, TempPuff, 1350);
    count = 0;
    countTyp = 0;
}

// A program's block is 360 bytes in two telegrams: nine tables of 24 bytes (216), then three pairs
// of 24 + 24 bytes (144). The order of the tables is the layout in the controller's area.
void ueberwachungProgramm()
{
    const UEBER_TYPE& u = KSL48.UEBERWACHUNGEN;
    const int p = count;
    uint8_t* t = TempPuff;
    if (countTyp == 0) {
        for (const auto* tabelle : {&u.RotADef, &u.RotBDef, &u.GelbDef, &u.GruenDef, &u.RotDefOder, &u.RotAStatus,
                                    &u.RotBStatus, &u.GelbStatus, &u.GruenStatus})
            for (int g = 0; g < 24; ++g)
                *t++ = Pack4B((*tabelle)[p][g]);
        block201(4, 7, count * 360 + 144, 216, TempPuff, 1350);
    } else {
        const auto aus = [&t, p](const uint8_t (&lampen)[12][24][4], const uint8_t (&oder)[12][24]) {
            for (int g = 0; g < 24; ++g)
                *t++ = Pack4B(lampen[p][g]);
            for (int g = 0; g < 24; ++g)
                *t++ = oder[p][g] & 1;
        };
        aus(u.RotAus, u.RotAusOder);
        aus(u.GelbAus, u.GelbAusOder);
        aus(u.GruenAus, u.GruenAusOder);
        // The offset is 144 for the common part plus 216 for the first telegram. For program 11 it
        // is 4320, and with 144 bytes the area ends at 4464, the length closed in step 1360.
        block201(4, 7, count * 360 + 360, 144, TempPuff, 1350);
    }
    if (++countTyp <= 1)
        return;
    countTyp = 0;
    if (++count > 11)
        S_Sch = 1360;
}

// The cast to 16 bits comes before the shift, so 300 gives 1 and tief gives 44; for -1 both give
// 255.
uint8_t hoch(int32_t v) { return uint8_t(uint16_t(v) >> 8); }
uint8_t tief(int32_t v) { return uint8_t(v); }

// Six programs of the termination of extension, 30 bytes each, from program count on.
void dehnAbbruch()
{
    // The loop advances count itself, so one call packs programs 0 to 5 and the next 6 to 11.
    // count must be 0 on the first call, which step 3060 sees to.
    uint8_t* t = TempPuff;
    for (int i = 0; i < 6; ++i, ++count) {
        const DEHNVB_TYPE& d = KSL48.DVB[count];
        std::memcpy(t, d.DAB, 24);
        t += 24;
        *t++ = tief(d.Haltepunkt);
        *t++ = hoch(d.NachHaltepunkt);
        *t++ = tief(d.NachHaltepunkt);
        *t++ = hoch(d.AutoDeakt);
        *t++ = tief(d.AutoDeakt);
        *t++ = tief(d.AutoDeaktUS);
    }
    // count already stands behind the packed programs, hence the minus 180: offset 0 at count 6
    // and 180 at count 12. Twelve programs fill the 360 bytes closed in step 3071.
    block201(2, 9, count * 30 - 180, 180, TempPuff, count > 11 ? 3071 : 3070);
}

// Same scheme as dehnAbbruch with 22 bytes per program: 7 single bytes, 7 values of two bytes and
// one flag. Six programs make 132 bytes, twelve the 264 closed in step 3073.
void dehnAbbruch2()
{
    uint8_t* t = TempPuff;
    for (int i = 0; i < 6; ++i, ++count) {
        const DEHNVB2_TYPE& d = KSL48.DVB2[count];
        for (int k = 0; k < 7; ++k)
            *t++ = tief(d.Haltepunkt[k]);
        for (int k = 0; k < 7; ++k) {
            *t++ = hoch(d.NachHaltepunkt[k]);
            *t++ = tief(d.NachHaltepunkt[k]);
        }
        *t++ = d.ZSA & 1;
    }
    block201(2, 10, count * 22 - 132, 132, TempPuff, count > 11 ? 3073 : 3072);
}

// Here a program takes 34 bytes: 24 copied, 5 for the times and 5 flags. The two calls cover 2 *
// 204 = 408 bytes, closed in step 3084; step 3080 has set count back to 0 beforehand.
void allrotVorrang()
{
    uint8_t* t = TempPuff;
    for (int i = 0; i < 6; ++i, ++count) {
        const ALLVOR_TYP& a = ALLVOR[count];
        std::memcpy(t, a.AVAD, 24);
        t += 24;
        *t++ = tief(a.SprungInSek);
        *t++ = tief(a.HaltepunktInSek);
        *t++ = hoch(a.AutoDeakt);
        *t++ = tief(a.AutoDeakt);
        *t++ = tief(a.WeiterInSek);
        for (uint8_t f : {a.SpringInSek, a.ZSA, a.Vorrangschaltung, a.MelderVorJa, a.VorgespLoeschen})
            *t++ = f & 1;
    }
    block201(2, 15, count * 34 - 204, 204, TempPuff, count > 11 ? 3084 : 3083);
}

// Records 4, 5 and 6: a row of the switch programs, then the closing of its two halves.
bool schaltfolge(int s)
{
    struct Folge {
        int senden, erste, zweite, sorte;
        const EATYPE* quelle;
        bool (*record)(uint8_t);
    };
    static const Folge folgen[3] = {
        {250, 260, 270, 5, &EINSCH[0][0], SendDS4},
        {300, 310, 320, 6, &AUSSCH1[0][0], SendDS5},
        {350, 360, 330, 7, &AUSSCH2[0][0], SendDS6},
    };
    for (int i = 0; i < 3; ++i) {
        const Folge& f = folgen[i];
        if (s == f.senden) {
            Copy_EA(f.quelle);
            f.record(count);
            weiter(f.erste);
            return true;
        }
        if (s == f.erste) {
            haelfte(f.sorte, false, f.zweite);
            return true;
        }
        if (s != f.zweite)
            continue;
        // Defaults to the next row; after the last row the lines below redirect S_Sch to the next
        // record and set limcount for it. A VTR runs 6 rows, the others 9, and the loop of step
        // 400 after record 6 runs 4 or 10.
        haelfte(f.sorte, true, f.senden);
        if (++count >= limcount) {
            count = 0;
            const bool letzte = i == 2;
            S_Sch = letzte ? 400 : folgen[i + 1].senden;
            limcount = letzte ? (vtr() ? 4 : 10) : (vtr() ? 6 : 9);
        }
        return true;
    }
    return false;
}

// Records 11, 12 and 13: the columns of one packed flag matrix in steps of 8, then its closing.
bool matrixfolge(int s)
{
    struct Folge {
        int senden, naechste, schluss, sorte, danach;
        const PARTYPE (*quelle)[6];
        bool mitProgramm1;
        bool (*record)(uint8_t);
    };
    static const Folge folgen[3] = {
        {550, 560, 570, 3, 600, &PARA_P1_6, false, SendDS11},
        {600, 610, 620, 4, 650, &PS_P1_6, false, SendDS12},
        {650, 660, 670, 8, 700, &ANF_P1_6, true, SendDS13},
    };
    for (const Folge& f : folgen) {
        if (s == f.senden) {
            // Packed afresh for every group of columns, because the work matrices FDat and BDat
            // are shared by all matrix records.
            fdatAus(*f.quelle);
            if (f.mitProgramm1)
                KonvToByteK();
            else
                KonvToByte();
            f.record(count);
            weiter(f.naechste);
            return true;
        }
        if (s == f.naechste) {
            // Sends nothing and sets up no wait, so the step chosen here runs on the next call.
            count += 8;
            S_Sch = count > 23 ? f.schluss : f.senden;
            return true;
        }
        if (s == f.schluss) {
            block200(1, f.sorte, 0, 590, f.danach);
            count = 0;
            index = 0;
            return true;
        }
    }
    return false;
}

// The user code of the transfer dialog, six bytes; without the dialog the transfer cannot go on.
std::optional<int> sendeCode()
{
    const std::optional<QByteArray> code = LinkHosts::current().GetCode();
    if (!code) {
        S_Sch = 0;
        LinkHosts::current().WriteLine(QStringLiteral("SendeDaten: kein Benutzercode, Übertragung beendet"), true);
        return 0;
    }
    int8_t bytes[6] = {};
    std::memcpy(bytes, code->constData(), size_t(std::min<qsizetype>(code->size(), 6)));
    SendDS102(bytes);
    weiter(14);
    return std::nullopt;
}

// One step of the transfer; a value is the call's result, none: the call answers S_Sch.
std::optional<int> schritt()
{
    const int s = S_Sch;
    // Nineteen telegrams for one value of count; step 230 leads to 240, which closes the area and
    // returns to 50 for the next count.
    if (s >= 50 && s <= 230 && s % 10 == 0) {
        Teile[(s - 50) / 10](count);
        weiter(s + 10);
        return std::nullopt;
    }
    if (schaltfolge(s) || matrixfolge(s))
        return std::nullopt;
    switch (s) {
    case 10:
        // Any value but 1 makes step 14 fail with result 7, so a code verdict left from an earlier
        // run cannot pass.
        CodeErgeb = 255;
        // Differences found in an earlier transfer are no news of this one.
        AG12_UGL = 0;
        RANG_UGL = 0;
        if (BytePort* port = BytePorts::controller())
            port->purgeOutput();
        SendACK();
        S_Sch = vtr() ? 11 : 13;
        break;
    case 11:
        SendDS255();
        weiter(12);
        break;
    case 12:
        // Repeats the request of step 11 until E_Bereit is set.
        S_Sch = E_Bereit ? 20 : 11;
        break;
    case 13:
        return sendeCode();
    case 14:
        if (CodeErgeb != 1) {
            S_Sch = 0;
            return 7;
        }
        if (AnTypOk()) {
            S_Sch = Ist_KSL48A() ? 15 : 20;
            break;
        }
        S_Sch = 0;
        E_Sch = 0;
        LinkHosts::current().SE_End_Typ();
        return 0;
    case 15:
        SendACK();
        SendDS254();
        // Waits on its own number, by which antwort knows that the reply belongs to this state
        // query; 16 and 17 work alike.
        weiter(15);
        break;
    case 16:
        SendACK();
        SendDS253();
        weiter(16);
        break;
    case 17:
        SendACK();
        SendDS252();
        weiter(17);
        break;
    case 20:
        SendDS1();
        weiter(30);
        break;
    case 30:
        SendDS2();
        count = 0;
        // Sets count and limcount for the loop of steps 50 to 240. The 48A goes through step 31
        // first, which sets them itself.
        if (vtr()) {
            limcount = 4;
            weiter(40);
        } else if (Ist_KSL48A()) {
            weiter(31);
        } else {
            limcount = 6;
            weiter(50);
        }
        break;
    case 31:
        SendDS25();
        count = 0;
        limcount = 6;
        weiter(50);
        break;
    case 40:
        SendDS24();
        weiter(KSL48.PWVTR_DAT.VTRVersion != 0 ? 41 : 50);
        break;
    case 41:
        SendDS30();
        weiter(42);
        break;
    case 42:
        block200(1, 20, 0, 60, 50);
        break;
    case 240:
        // The spacing of the areas is again two bytes more than the closed length: 360 to 358, or
        // 1000 to 998.
        if (vtr())
            block200(1, 1, count * 360, 358, 50);
        else
            block200(1, 1, count * 1000, 998, 50);
        if (++count >= limcount) {
            S_Sch = 250;
            count = 0;
            limcount = vtr() ? 6 : 9;
        }
        break;
    case 400:
        SendDS7(count);
        weiter(410);
        break;
    case 410:
        block200(1, 2, count * 128, 126, 400);
        if (++count >= limcount) {
            S_Sch = 450;
            count = 0;
        }
        break;
    case 450:
        // A VTR sends this record once, the others in three groups of 8 columns, with empty
        // matrices of present programs filled from program 1.
        if (vtr()) {
            SendDS8(0);
        } else {
            fdatAus(GRV_P1_6);
            KonvToByteK();
            SendDS8(count);
        }
        weiter(460);
        break;
    case 460:
        if (!vtr())
            count += 8;
        S_Sch = !vtr() && count < 24 ? 450 : 470;
        break;
    case 470:
        block200(1, 10, 0, vtr() ? 144 : 590, 500);
        count = 0;
        index = 0;
        break;
    case 500:
        if (vtr()) {
            SendDS9(0, 0, false);
            weiter(540);
        } else {
            // The flag is worked out over the whole matrix of the program, so it is the same for
            // all three column groups.
            SendDS9(count, index, ohneZwischenzeiten(count) && (ALLDAT.ProgDa[count] & 1));
            weiter(510);
        }
        break;
    case 510:
        index += 8;
        S_Sch = index > 23 ? 520 : 500;
        break;
    case 520:
        block200(2, 12, count * 592, 590, 500);
        index = 0;
        // The program loop ends after program 5. Both counters are 0 again, as step 550 counts
        // columns in count.
        if (++count > 5) {
            S_Sch = 550;
            count = 0;
        }
        break;
    case 540:
        block200(1, 12, 0, 144, 700);
        count = 0;
        break;
    case 700:
        if (vtr()) {
            SendDS14(0, 0);
            weiter(720);
        } else {
            SendDS14(count, index);
            weiter(710);
        }
        break;
    case 710:
        index += 8;
        S_Sch = index > 23 ? 720 : 700;
        break;
    case 720:
        // Follows the three column groups of record 14, so program by program the order is 14, 14,
        // 14, 15 and then the closing.
        if (vtr()) {
            SendDS15(0);
            weiter(740);
        } else {
            SendDS15(count);
            weiter(730);
        }
        break;
    case 730:
        block200(2, 11, count * 592, 590, 700);
        index = 0;
        if (++count > 5) {
            S_Sch = 750;
            count = 0;
        }
        break;
    case 740:
        block200(2, 11, 0, 144, 800);
        break;
    case 750:
        SendDS16(count, index);
        weiter(760);
        break;
    case 760:
        index += 8;
        S_Sch = index > 23 ? 770 : 750;
        break;
    case 770:
        block200(2, 13, count * 592, 590, 750);
        index = 0;
        if (++count > 5) {
            S_Sch = 800;
            count = 0;
        }
        break;
    case 800:
        SendDS17();
        weiter(810);
        break;
    case 810:
        if (vtr())
            block200(1, 14, 0, 12, 1000);
        else
            block200(1, 14, 0, 144, 850);
        break;
    case 850:
        SendDS18();
        weiter(860);
        break;
    case 860:
        block200(1, 15, 0, 36, 900);
        break;
    case 900:
        SendDS19();
        weiter(910);
        break;
    case 910:
        SendDS20();
        weiter(920);
        break;
    case 920:
        SendDS21();
        weiter(930);
        break;
    case 930:
        block200(1, 16, 0, 312, 950);
        // Step 950 counts its six telegrams from here.
        count = 0;
        break;
    case 950:
        SendDS22(count);
        weiter(960);
        break;
    case 960:
        ++count;
        S_Sch = count > 5 ? 970 : 950;
        break;
    case 970:
        block200(1, 17, 0, 696, 1000);
        count = 0;
        break;
    case 1000:
        SendDS23();
        weiter(1001);
        break;
    case 1001:
        block200(1, 18, 0, vtr() ? 48 : 144, Ist_KSL48A() ? 1010 : 3050);
        break;
    case 1010:
        block201(3, 1, 0, 240, GrpBezeich, 1011);
        break;
    case 1011:
        block200(3, 20, 0, 240, 1012);
        break;
    case 1012:
        for (int i = 0; i < 12; ++i)
            TempPuff[i] = uint8_t(KSL48.Zu12[i]);
        block201(2, 8, 0, 12, TempPuff, 1013);
        break;
    case 1013:
        block200(2, 27, 0, 12, 1020);
        break;
    case 1020:
        block201(3, 2, 0, 192, KSL48.PROGBEZ, 1021);
        break;
    case 1021:
        // Second half of the 384 bytes; the two parts are closed together in step 1022.
        block201(3, 2, 192, 192, reinterpret_cast<const uint8_t*>(KSL48.PROGBEZ) + 192, 1022);
        break;
    case 1022:
        block200(3, 21, 0, 384, 1100);
        index = 0;
        count = 0;
        countTyp = 0;
        break;
    case 1100:
        schaltStueck();
        break;
    case 1150:
        // One closing per table, areas 22, 23 and 24, with the third in bank 4. The length is 12
        // programs * 578 bytes = 6936.
        block200(countTyp == 2 ? 4 : 3, 22 + countTyp, 0, 6936, 1150);
        if (++countTyp > 2) {
            countTyp = 0;
            S_Sch = 1200;
        }
        break;
    case 1200:
        for (int g = 0; g < 24; ++g)
            for (int e = 0; e < 4; ++e) {
                const RANGIER_TYPE& r = KSL48.RANGIER[g][e];
                // Two numbers in one byte: GrpZiel 5 with AusZiel 2 gives 69. They stay apart only
                // while GrpZiel is below 32 and AusZiel below 8.
                TempPuff[g * 4 + e] = uint8_t(r.GrpZiel + 32 * r.AusZiel);
            }
        block201(3, 6, 0, 96, TempPuff, 1210);
        break;
    case 1210:
        block200(3, 25, 0, 96, 1300);
        break;
    case 1300:
        ueberwachung();
        break;
    case 1350:
        ueberwachungProgramm();
        break;
    case 1360:
        block200(4, 26, 0, 4464, 3050);
        break;
    case 3050:
        // From here the version sets the end of the run: above 1 blocks 3070 follow, above 2 those
        // from 3072, above 4 from 3074, from 6 on 3077 and from 8 on 3081. Whatever falls short
        // goes to 4900.
        if (Ist_KSL48A())
            block200(1, 19, 0, firmware() != 0 ? 152 : 142, 3060);
        else
            block200(1, 9, 0, 120, 4900);
        break;
    case 3060:
        block200(1, 9, 0, 120, firmware() > 1 ? 3070 : 4900);
        count = 0;
        break;
    case 3070:
        dehnAbbruch();
        break;
    case 3071:
        block200(2, 28, 0, 360, firmware() > 2 ? 3072 : 4900);
        count = 0;
        break;
    case 3072:
        dehnAbbruch2();
        break;
    case 3073:
        block200(2, 29, 0, 264, firmware() > 4 ? 3074 : 4900);
        count = 0;
        break;
    case 3074:
        block201(4, 11, 0, 200, &SMS_DATEN, 3075);
        break;
    case 3075:
        block201(4, 11, 200, 145, reinterpret_cast<const uint8_t*>(&SMS_DATEN) + 200, 3076);
        break;
    case 3076:
        block200(4, 30, 0, 345, firmware() < 6 ? 4900 : 3077);
        break;
    case 3077:
        block201(2, 12, 0, 30, &KSL48.ALL48.FUPBetriebsart, 3078);
        break;
    case 3078:
        block200(2, 31, 0, 30, 3079);
        count = 0;
        break;
    case 3079:
        // Sixteen telegrams: 15 * 200 + 188 = 3188 bytes, the length closed in step 3080.
        block201(2, 13, count * 200, count == 15 ? 188 : 200,
                 reinterpret_cast<const uint8_t*>(&SCH_ERW) + count * 200, 3079);
        if (++count > 15)
            S_Sch = 3080;
        break;
    case 3080:
        block200(2, 32, 0, 3188, firmware() < 8 ? 4900 : 3081);
        count = 0;
        break;
    case 3081:
        for (int n = 0; n < 6; ++n)
            for (int g = 0; g < 24; ++g)
                TempPuff[n * 24 + g] = ANF_LOE[g][n] & 1;
        // Sent program by program although ANF_LOE is indexed by group first; the loop above turns
        // the table round.
        block201(2, 14, 0, 144, TempPuff, 3082);
        break;
    case 3082:
        block200(2, 33, 0, 144, 3083);
        break;
    case 3083:
        allrotVorrang();
        break;
    case 3084:
        block200(2, 34, 0, 408, 4900);
        break;
    case 4900:
        // The last telegram's reply is not awaited: the next idle tick drops the wait.
        SendDS10();
        // A VTR has one more closing to send, so it does wait here; for the others 0 ends the run.
        weiter(vtr() ? 4910 : 0);
        break;
    case 4910:
        block200(1, 19, 0, 12, 0);
        break;
    default:
        S_Sch = 0;
        break;
    }
    return std::nullopt;
}

// The reply that ended the wait; a value ends the call with that result.
std::optional<int> antwort()
{
    // Checked first, because after a time-out there is no reply for the tests below to judge.
    if (DfueErg == 1) {
        S_Sch = 0;
        return 1;
    }
    LinkHost& host = LinkHosts::current();
    if (S_Sch >= 15 && S_Sch <= 17) {
        const int n = std::min(Empfang.E_Marke, int(sizeof EP_ERG));
        // Copies at most what EP_ERG holds and clears the rest, so the host never reads remains of
        // a longer reply.
        std::memcpy(EP_ERG, Empfang.E_Puffer, size_t(n));
        std::memset(EP_ERG + n, 0, sizeof EP_ERG - size_t(n));
        const int zustand = S_Sch;
        // Cleared before the host is called, so that a step the host sets stays in force. If it
        // sets none, SendeDaten returns 0.
        S_Sch = 0;
        if (zustand == 15)
            host.TestAllrot();
        else if (zustand == 16)
            host.WarteAllrot();
        else
            host.WarteBereit();
    } else if (S_Sch >= 20) {
        host.NextDS();
    }
    // The first failed check decides the result, in the order version, group count, system number.
    if (DSErgeb == 1) {
        if (VERS_OK == 0) {
            S_Sch = 0;
            return 2;
        }
        if (GRPZ_OK == 0) {
            S_Sch = 0;
            return vtr() ? 4 : 5;
        }
        if (ANUM_OK == 0) {
            S_Sch = 0;
            return 6;
        }
    }
    if (!Ist_KSL12())
        AG12_UGL = 0;
    // Stops the run so that the user can decide; Ignore_UGL records that the difference has been
    // reported.
    if (AG12_UGL != 0 || RANG_UGL != 0) {
        S_Sch = 0;
        Ignore_UGL = 1;
        return 7000;
    }
    return std::nullopt;
}

} // namespace

// Keeps the low 16 bits of each value: 300 becomes the bytes 1 and 44. TempPuff must have room for
// 2 * n bytes.
int PackLong(const int32_t* values, int n)
{
    for (int i = 0; i < n; ++i) {
        TempPuff[2 * i] = uint8_t(values[i] >> 8);
        TempPuff[2 * i + 1] = uint8_t(values[i]);
    }
    return n;
}

// Reads exactly four bytes and uses bit 0 of each: 1, 0, 1, 1 gives 13.
uint8_t Pack4B(const uint8_t* q)
{
    return uint8_t((q[0] & 1) | (q[1] & 1) << 1 | (q[2] & 1) << 2 | (q[3] & 1) << 3);
}

// Element 5 lands in EA[2][1]: the row is k / 2, the slot k % 2.
void Copy_EA(const EATYPE* src)
{
    for (int k = 0; k < 18; ++k)
        EA[k / 2][k % 2] = src[k];
}

// Bit p of a cell stands for program p, so a cell set in programs 0 and 2 becomes 5. BDat is
// cleared first because bits are only added.
void KonvToByte()
{
    std::memset(BDat, 0, sizeof BDat);
    for (int p = 0; p < 6; ++p)
        for (int j = 0; j < 24; ++j)
            for (int k = 0; k < 24; ++k)
                if (FDat[p][j][k])
                    BDat[j][k] |= uint8_t(1 << p);
}

void KonvToByteK()
{
    // Starts at 1, since program 0 is the source. One set cell is enough to keep a program's own
    // matrix, and a program not marked in ProgDa stays empty. FDat is changed in place.
    for (int p = 1; p < 6; ++p) {
        bool leer = true;
        for (int j = 0; j < 24 && leer; ++j)
            for (int k = 0; k < 24 && leer; ++k)
                leer = !FDat[p][j][k];
        if (leer && (ALLDAT.ProgDa[p] & 1))
            std::memcpy(FDat[p], FDat[0], sizeof FDat[0]);
    }
    KonvToByte();
}

int SendeDaten()
{
    // A wait is its request's: once that request has ended, the next one sends its own
    // telegram rather than taking the reply meant for the one before.
    if (S_Sch == 0 || Anfragen::wartetFuerAndere())
        EmpfQ = false;
    if (EmpfQ) {
        // Still waiting: the step number is returned and nothing is sent.
        if (!EmpfQuittTele())
            return S_Sch;
        EmpfQ = false;
        // A request's reply ends the call; its next telegram goes out on the next tick.
        if (Anfragen::istAnfrage(S_Sch))
            return Anfragen::antwort();
        if (const std::optional<int> ergebnis = antwort())
            return *ergebnis;
    }
    // antwort may have cleared S_Sch without giving a result, after a state query for which the
    // host chose no further step.
    if (S_Sch == 0)
        return 0;
    VorDemSenden();
    if (Anfragen::istAnfrage(S_Sch)) {
        if (const std::optional<int> ergebnis = Anfragen::schritt())
            return *ergebnis;
        return S_Sch;
    }
    if (const std::optional<int> ergebnis = schritt())
        return *ergebnis;
    return S_Sch;
}
