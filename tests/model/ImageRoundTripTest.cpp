// A whole data set through the controller image and back, and what the image leaves alone.

#include "DataSetFixture.h"
#include "ImageRecords.h"

#include "common/AppGlobals.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/ImageConversion.h"
#include "model/MonitoringRecords.h"
#include "model/OutputRecords.h"
#include "model/ProgramChangeRecords.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/TimeSwitching.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

using kvtest::dataSetRecords;
using kvtest::imageRecords;
using kvtest::RecordRange;
using kvtest::Snapshot;

// A fixed seed makes a failure repeatable. The other random tests add 1 and 2 to it, so each works
// on its own data.
constexpr unsigned Seed = 20240508;

// How a byte of the data set comes back from the image.
enum Art : uint8_t { Default = 0, Wert = 1, Flag = 2 };

// Which bytes of each data-set record travel through the image, and how. Declared from the
// list of what the image carries, independently of the conversions.
class Reiseplan {
public:
    // Starts with every byte as Default, one row per record in the order of dataSetRecords(). A
    // field nobody marks afterwards is therefore expected to come back with its default, not to be
    // ignored.
    Reiseplan()
    {
        for (const RecordRange& r : dataSetRecords())
            m_arten.emplace_back(r.size, Default);
    }

    // Takes the field by reference, so an array does not decay and sizeof covers all of its
    // elements. To mark only the first part of an array, werte is the one to use.
    template <typename T>
    void wert(const T& feld)
    {
        mark(&feld, sizeof feld, Wert);
    }
    // n counts elements, not bytes: 24 values of int32_t mark 96 bytes. Elements from n on stay
    // Default.
    template <typename T>
    void werte(const T* feld, int n)
    {
        mark(feld, sizeof(T) * n, Wert);
    }
    // Of a flag only the lowest bit is expected back: a random 0x37 returns as 1, a 0x36 as 0.
    void flag(const uint8_t& feld) { mark(&feld, 1, Flag); }
    void flags(const uint8_t* feld, int n) { mark(feld, n, Flag); }

    // record is the index in dataSetRecords() and offset the byte within that record, the same
    // pair that addresses a snapshot.
    Art art(std::size_t record, std::size_t offset) const { return Art(m_arten[record][offset]); }

private:
    // Finds the record by address, so callers must pass fields of the globals themselves; a local
    // copy would lie in no record and fail the test. A second mark on the same bytes replaces the
    // first.
    void mark(const void* p, std::size_t n, Art art)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        const auto& records = dataSetRecords();
        for (std::size_t i = 0; i < records.size(); ++i) {
            const auto* begin = static_cast<const uint8_t*>(records[i].data);
            // Both ends are checked, so a range that begins in a record but runs past its end is
            // reported instead of writing beyond the row.
            if (b >= begin && b + n <= begin + records[i].size) {
                std::memset(m_arten[i].data() + (b - begin), art, n);
                return;
            }
        }
        ADD_FAILURE() << "not inside a data-set record";
    }

    std::vector<std::vector<uint8_t>> m_arten;
};

void allgemeineDaten(Reiseplan& r)
{
    r.wert(AGD); // not defaulted by the read; the firmware index comes back from the image
    r.wert(AD.phasenzahl);
    r.wert(AD.standort1);
    r.wert(AD.standort2);
    r.wert(AD.auftrag);
    r.flag(AD.festzeit);
    r.flag(AD.Gr2);
    r.wert(AD.fehla1);
    r.wert(AD.fehla2);
    r.flags(AD.ProgDa, 12);
    r.wert(AD.NotProg);
    r.wert(AD.Version);
    r.wert(AD.Quelle);
    r.wert(AD.Bauwerksnummer);
    for (const int32_t* v : {&AD.StartProg, &AD.HandProg, &AD.SynAus1, &AD.SynAus2, &AD.RueckRechen, &AD.StoerAus1,
                             &AD.StoerAus2, &AD.AllrotProg, &AD.AllrotSekunde, &AD.AllrotDauer, &AD.DruckDauer,
                             &AD.DCFUhrVerz, &AD.PanelAusMin})
        r.wert(*v);
    // These bytes are expected back whole, unlike the one-byte fields marked as flags, of which
    // only the lowest bit counts.
    for (const uint8_t* v : {&AD.FSynDCF, &AD.FSyn1, &AD.FSyn2, &AD.ExtMelEin, &AD.ExtMelAus})
        r.wert(*v);
    for (const int8_t* v : {&AD.LeuchtDauer, &AD.BaudDrucker, &AD.StoerFrei, &AD.NeustartNach, &AD.MaxNeustart,
                            &AD.WahlNeu, &AD.FUPBetriebsart, &AD.FUPUmlauf})
        r.wert(*v);
    r.wert(AD.ProgVersatz);
    r.wert(AD.FUPManUmlauf);
    r.wert(AD.FUPReserve);
    r.flags(AD.ProgTast, 12);
    r.flags(AD.ProgEing, 12);
    r.flags(AD.GrpAktiv, 24);
    for (const uint8_t* f :
         {&AD.Stoer1Imp,     &AD.Stoer2Imp,     &AD.Auslieferung,  &AD.KeinNeuStart,      &AD.AllrotFunkt,
          &AD.JedeTaste,     &AD.LSAAusDunkel,  &AD.BeiDCF,        &AD.BeiSYN1,           &AD.BeiSYN2,
          &AD.Abfall1,       &AD.Abfall2,       &AD.SynInv1,       &AD.SynInv2,           &AD.GruppenHandSetzen,
          &AD.WarteDauerSignal, &AD.KeinTelegramm, &AD.Fehlermeldungen, &AD.Relais,        &AD.StartExtern,
          &AD.StoerLoeschen, &AD.BlinkenExtern, &AD.StoerExtern,   &AD.AnlageEin,         &AD.HandbetriebExtern,
          &AD.Notprogramm,   &AD.SchTakten,     &AD.SchPruefen,    &AD.DCFUhrSofort,      &AD.PanelAusZeit,
          &AD.SisiNotcheck,  &AD.ExtEin20,      &AD.ExtAus21})
        r.flag(*f);
}

void programme(Reiseplan& r)
{
    // Only indices 0 to 5 are marked. Whatever PD holds from index 6 on stays Default and must
    // come back as the defaults have it.
    for (int p = 0; p < 6; ++p) {
        // Has to be a reference: the plan recognises a field by its address inside PD.
        const PD_TYP& pd = PD[p];
        for (const int32_t* v : {&pd.lfnummer, &pd.umlaufzeit, &pd.anforderzeit1, &pd.anforderzeit2, &pd.weiterzeit1,
                                 &pd.weiterzeit2, &pd.ezp, &pd.azp, &pd.zwangmin, &pd.syncp1, &pd.syncp2, &pd.syncv1,
                                 &pd.syncv2})
            r.wert(*v);
        r.wert(pd.gsp);
        r.flag(pd.NAnf);
        r.flag(pd.festzeitprog);
        r.flag(pd.zwangallrot);
        for (const int32_t* a : {pd.gruenvon1, pd.gruenvon2, pd.gruenbis1, pd.gruenbis2, pd.gelbblinkv1, pd.gelbblinkv2,
                                 pd.gelbblinkb1, pd.gelbblinkb2, pd.gelbdauerv1, pd.gelbdauerv2, pd.gelbdauerb1,
                                 pd.gelbdauerb2, pd.wartepunkt, pd.Dehnpunkt[0], pd.Dehnpunkt[1], pd.Dehnzeit[0],
                                 pd.Dehnzeit[1], pd.Verlaenger[0], pd.Verlaenger[1], pd.AbfrageAnf1, pd.AbfrageAnf2,
                                 pd.Ziel1, pd.Ziel2})
            r.werte(a, 24);
        r.werte(pd.daueranforderung, 24);
        r.werte(pd.verlueDehn, 24);
        r.flags(pd.BlOhneAnf, 24);
        r.flags(pd.Wartesignal, 24);
    }
    r.wert(RotUeber);
    // Stops at 24 groups. The later entries of SigGrpStamm, and fields of the first 24 that are
    // not named here, keep the Default expectation.
    for (int g = 0; g < 24; ++g) {
        const STAMM_TYP& s = SigGrpStamm[g];
        r.wert(s.RG);
        r.wert(s.Ge);
        r.flag(s.StBlinken);
        r.wert(s.Anf);
        r.wert(s.Farbfolge);
        r.wert(s.MinGr);
        r.wert(s.Bezeichnung);
    }
}

void schaltUndMatrizen(Reiseplan& r)
{
    for (auto* programs : {&EP_S, &AP1_S, &AP2_S}) {
        for (int p = 0; p < 6; ++p) {
            // The program index stops at six, but the inner loop takes every entry of a program,
            // so no step count is needed here.
            for (const EAS_TYP& s : (*programs)[p]) {
                r.wert(s.dauer);
                r.flags(s.rotan, 24);
                r.flags(s.gelban, 24);
                r.flags(s.gruenan, 24);
            }
        }
    }
    // Here the loop runs over the whole arrays, so every program of these three records is
    // carried, while EP_S, AP1_S and AP2_S above stop after six.
    for (auto* programs : {&EP_P, &AP1_P, &AP2_P}) {
        for (const EAP_TYP& e : *programs) {
            r.wert(e.Dauer);
            for (const int32_t* a : {e.AusV, e.AusB, e.BlinkenV, e.BlinkenB, e.GelbV, e.GelbB, e.RotV, e.RotB, e.RGeV,
                                     e.RGeB, e.GruenV, e.GruenB})
                r.werte(a, 24);
        }
    }
    for (int n = 0; n < 10; ++n) {
        // Of each day's row the elements 0 to 5 and 12 to 13 travel. Elements 6 to 11 lie between
        // the two marked ranges and are expected back as defaults.
        for (int d = 0; d < 7; ++d) {
            r.werte(SCHALT.Punkt[n][d], 6);
            r.werte(SCHALT.Punkt[n][d] + 12, 2);
        }
    }
    // The matrices are marked for 6 programs and 24 by 24 groups. Each row is marked on its own
    // because a row may be longer than 24, and its tail must stay Default.
    for (int p = 0; p < 6; ++p) {
        for (int i = 0; i < 24; ++i) {
            r.werte(ZWI[p][i], 24);
            r.werte(GRV[p][i], 24);
            r.flags(MW[p].VN[i], 24);
        }
        r.werte(MW[p].Zeit, 24);
    }
    r.wert(VTR_KOEPFE);
    for (int g = 0; g < 24; ++g) {
        r.flags(MEL_VOR[g], 6);
        r.flags(PWD.PAN[g], 6);
        r.flags(PWD.PAB[g], 6);
        r.wert(RANGIER[g]);
    }
    r.werte(PWD.PZIEL, 6);
    r.werte(PWD.PZEIT, 6);
    r.werte(PWD.PGRP, 6);
    r.werte(PWD.PFREIZ, 6);
}

void ksl48Teile(Reiseplan& r)
{
    // The program loop below runs to 12, not to 6 as for the matrices, so programs 7 to 12 of
    // these records are expected back as well.
    const UEBER_TYP& u = UEBERWACHUNGEN;
    r.werte(u.Kartenzahl, 24);
    for (int g = 0; g < 24; ++g) {
        r.wert(u.Leistung[g]);
        r.flags(u.UlaUe[g], 4);
    }
    for (int p = 0; p < 12; ++p) {
        r.flags(u.RotAusOder[p], 24);
        r.flags(u.GelbAusOder[p], 24);
        r.flags(u.GruenAusOder[p], 24);
        for (int g = 0; g < 24; ++g) {
            // Each pointer leads to the four flags of one group in one program, so each of these
            // tables gets 4 marks per group.
            for (const uint8_t* f : {u.RotAus[p][g], u.GelbAus[p][g], u.GruenAus[p][g], u.RotADef[p][g], u.RotBDef[p][g],
                                     u.GelbDef[p][g], u.GruenDef[p][g], u.RotDefOder[p][g], u.RotAStatus[p][g],
                                     u.RotBStatus[p][g], u.GelbStatus[p][g], u.GruenStatus[p][g]})
                r.flags(f, 4);
            r.wert(u.Reserve1[p][g]);
            r.wert(u.Reserve2[p][g]);
        }
        const DEHNVB_TYP& d = DVB[p];
        r.werte(d.DAB, 24);
        r.wert(d.Haltepunkt);
        r.wert(d.NachHaltepunkt);
        r.wert(d.AutoDeakt);
        r.wert(d.AutoDeaktUS);
        r.flag(d.ZSA);
    }
    r.wert(PROGBEZ);
    r.wert(Zu12);
    r.wert(PWVTR_DAT.PZEIT);
    r.wert(PWVTR_DAT.VONP13);
    r.wert(PWVTR_DAT.NACH24);
    r.wert(PWVTR_DAT.VONP24);
    r.wert(PWVTR_DAT.NACH13);
    r.wert(PWVTR_DAT.Nachforder1);
    r.wert(PWVTR_DAT.Nachforder2);
    for (int i = 0; i < 12; ++i) {
        r.flags(PWVTR_DAT.PAN[i], 2);
        r.flags(PWVTR_DAT.PAB[i], 2);
    }
}

// Builds the plan from addresses and sizes alone. It does not depend on what the data set holds at
// the moment and may be made before or after a fill.
Reiseplan reiseplan()
{
    Reiseplan r;
    allgemeineDaten(r);
    programme(r);
    schaltUndMatrizen(r);
    ksl48Teile(r);
    return r;
}

// A random data set whose coded values are among those that come back as they went: a type
// of 6 programs with a firmware that holds every block of the general data.
void zufallsDatensatz(std::mt19937& random)
{
    // The random fill has to come first, since everything below overwrites or trims single fields
    // of it. Fields marked as Wert are compared whole, so each must hold a value that survives the
    // trip unchanged.
    kvtest::fillRandom(dataSetRecords(), random);
    AGD.ATyp = ATypKSL24;
    AGD.KSLVersion = 9;
    // A failed ASSERT leaves only this function, not the test that called it; a caller that wants
    // to stop has to ask HasFailure().
    ASSERT_FALSE(M7P());
    AD.NotProg = 99;
    AD.RueckRechen = 4;
    // The master data come from the first released program: program 3.
    AD.ProgDa[0] = 0;
    // The first two flags are cleared and the third is set, so index 2, program 3, is the first
    // released one whatever the random fill gave.
    AD.ProgDa[1] = 0;
    AD.ProgDa[2] = 1;
    // Keeps the low 16 bits of each switching point: 0x1234ABCD becomes 0xABCD.
    for (auto& plan : SCHALT.Punkt) {
        for (auto& tag : plan) {
            for (int32_t& punkt : tag)
                punkt &= 0xFFFF;
        }
    }
    // The plan compares these numbers whole, so they are cut to 0 or 1 here; a random 7 becomes 1.
    // RotUeber below is treated alike for the same reason.
    for (auto& programm : GRV) {
        for (auto& zeile : programm) {
            for (int32_t& v : zeile)
                v &= 1;
        }
    }
    for (auto& gruppe : RotUeber) {
        for (int32_t& v : gruppe)
            v &= 1;
    }
    for (int g = 0; g < 24; ++g) {
        STAMM_TYP& s = SigGrpStamm[g];
        // The cast to unsigned keeps the remainder from being negative: -1 becomes 4294967295 and
        // gives 295, so the result lies between 0 and 999.
        s.MinGr = int32_t(uint32_t(s.MinGr) % 1000);
        s.Anf = 1; // the random query points of program 3 are not all 0
        s.Farbfolge = 0;
        // Makes sure the random fill has not by chance left both values of a group at 0.
        ASSERT_TRUE(s.RG != 0 || s.Ge != 0);
    }
}

class ImageRoundTrip : public kvtest::DataSetTest {
protected:
    // The base set-up runs first, so the value assigned after it is the one in force when the test
    // body starts.
    void SetUp() override
    {
        DataSetTest::SetUp();
        UstNum = 2;
    }
};

// Sends a random set out and back and compares it byte by byte. The expected byte comes from one
// of two snapshots: the defaults for what the plan leaves at Default, the original for the rest,
// cut to its lowest bit for flags.
TEST_F(ImageRoundTrip, EveryFieldTheImageCarriesComesBack)
{
    std::mt19937 random(Seed);
    zufallsDatensatz(random);
    // An ASSERT that failed in the helper has ended only the helper; without this check the test
    // would go on with a half-prepared set.
    if (HasFailure())
        return;
    const Snapshot original = kvtest::snapshot(dataSetRecords());
    const Reiseplan plan = reiseplan();

    // What the read leaves of the data set where the image carries nothing.
    DefAllesOTZ(true);
    const Snapshot defaults = kvtest::snapshot(dataSetRecords());
    // Copied by value, because restoring the random set overwrites SigGrpStamm[0] just below.
    const STAMM_TYP defaultStamm0 = SigGrpStamm[0];

    // Restore the random set; the image starts from other random content.
    for (std::size_t i = 0; i < original.size(); ++i)
        std::memcpy(dataSetRecords()[i].data, original[i].data(), original[i].size());
    // Goes on with the same generator, so the image gets content unlike the data set. A carried
    // field that the conversion forgot to write would come back as noise and be noticed.
    kvtest::fillRandom(imageRecords(), random);
    // The version text only ever comes from the controller.
    std::memcpy(KSL48.ALL48.Version, AD.Version, 4);

    // The order matters: the first call writes the image from the data set, the second reads the
    // data set back from the image. The data set is not cleared in between, so a Default byte is
    // right only if the read really resets it.
    Tools_to_Steu();
    Quin_to_Tools();

    // Counts the reports; both loops stop at 20, so one shifted field does not flood the output.
    int fehler = 0;
    for (std::size_t i = 0; i < original.size() && fehler < 20; ++i) {
        const auto* now = static_cast<const uint8_t*>(dataSetRecords()[i].data);
        for (std::size_t b = 0; b < original[i].size() && fehler < 20; ++b) {
            const Art art = plan.art(i, b);
            // With an original byte of 0x37, Wert expects 0x37 and Flag expects 1; Default ignores
            // the original and takes the byte of the defaults snapshot.
            const uint8_t expected = art == Default ? defaults[i][b] : art == Wert ? original[i][b] : original[i][b] & 1;
            if (now[b] != expected) {
                ++fehler;
                ADD_FAILURE() << dataSetRecords()[i].name << " byte " << b << ": " << int(now[b]) << " instead of "
                              << int(expected) << (art == Default ? " (default)" : " (travelled)");
            }
        }
    }

    // The comparison copy is taken before minimum greens and names come back.
    for (int g = 0; g < 32; ++g) {
        // Starts from the group as it stands after the read. For the first 24 groups the two
        // fields that arrive later are put back to the defaults of group 1, which serve for all of
        // them; groups 25 to 32 must match as they are.
        STAMM_TYP expected = SigGrpStamm[g];
        if (g < 24) {
            expected.MinGr = defaultStamm0.MinGr;
            std::memcpy(expected.Bezeichnung, defaultStamm0.Bezeichnung, sizeof expected.Bezeichnung);
        }
        EXPECT_EQ(std::memcmp(&SigGrpStM[g], &expected, sizeof expected), 0) << "SigGrpStM group " << g + 1;
    }
}

// Two runs into an image filled with different bytes: a byte that differs afterwards was not
// written by the conversion.
std::vector<std::vector<bool>> unbeschriebeneBytes()
{
    // The two fill values differ in every bit, 10100101 against 01011010. Even a byte of which the
    // conversion sets only some bits therefore ends up different and counts as not written.
    kvtest::fillBytes(imageRecords(), 0xA5);
    Tools_to_Steu();
    const Snapshot first = kvtest::snapshot(imageRecords());
    kvtest::fillBytes(imageRecords(), 0x5A);
    // Converts the same data set again, so the bytes that are written get equal values in both
    // runs, as long as they do not depend on the old image.
    Tools_to_Steu();
    std::vector<std::vector<bool>> untouched;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const auto* second = static_cast<const uint8_t*>(imageRecords()[i].data);
        untouched.emplace_back(first[i].size());
        for (std::size_t b = 0; b < first[i].size(); ++b)
            untouched[i][b] = first[i][b] != second[b];
    }
    return untouched;
}

// The image bytes no conversion writes: records the controller link and the export own,
// the KSL 48 programs 7..12, texts and reserves the controller keeps, and all padding.
std::vector<std::vector<bool>> erwarteteUnbeschriebeneBytes()
{
    // Every byte starts as false, meaning written. Only what is marked below is expected to stay
    // untouched, so a new image field that no conversion fills has to be added here.
    std::vector<std::vector<bool>> expected;
    for (const RecordRange& r : imageRecords())
        expected.emplace_back(r.size, false);
    // Looks the record up by address as Reiseplan does, but among the image records.
    auto mark = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (std::size_t i = 0; i < imageRecords().size(); ++i) {
            const auto* begin = static_cast<const uint8_t*>(imageRecords()[i].data);
            if (b >= begin && b + n <= begin + imageRecords()[i].size) {
                std::fill_n(expected[i].begin() + (b - begin), n, true);
                return;
            }
        }
        ADD_FAILURE() << "not inside an image record";
    };
    // The reference parameter keeps the field's address and its full array size; taken by value,
    // the field would be a copy outside every image record.
    auto whole = [&](const auto& field) { mark(&field, sizeof field); };

    for (const auto* r : {&PARA_P1_6, &PS_P1_6, &ANF_P1_6})
        whole(*r);
    whole(VER_P1_6);
    whole(SUPERDAT);
    whole(InfoDaten);
    whole(EP_PP);
    whole(AP1_PP);
    whole(ALLDAT.pad101);
    whole(ALLDAT.pad119);
    for (const PROGTYPE& p : PROG)
        whole(p.pad39);
    whole(GSP_LIST.pad126);

    const ALL48_TYPE& a = KSL48.ALL48;
    whole(a.Version);
    whole(a.pad43);
    whole(a.pad162);
    whole(a.Anlagentyp);
    whole(a.Reserve1);
    whole(a.pad182);
    whole(a.pad213);
    whole(a.pad234);
    whole(a.Reserve2);
    for (const auto* programs : {&KSL48.EINSCHP, &KSL48.AUSSCH1P, &KSL48.AUSSCH2P}) {
        for (const EAP_TYPE& e : *programs)
            whole(e.Reserve);
    }
    whole(KSL48.PROG);
    whole(KSL48.GRV_P7_12);
    whole(KSL48.ZWI_P7_12);
    for (const DEHNVB2_TYPE& d : KSL48.DVB2)
        whole(d.pad57);
    whole(KSL48.PWVTR_DAT.pad91);
    whole(KSL48.Reserve);
    return expected;
}

// Checks both directions: a byte listed as untouched that gets written fails, and so does a byte
// missing from the list that no conversion writes.
TEST_F(ImageRoundTrip, TheImageKeepsWhatNoConversionWrites)
{
    std::mt19937 random(Seed + 1);
    zufallsDatensatz(random);
    const auto untouched = unbeschriebeneBytes();
    const auto expected = erwarteteUnbeschriebeneBytes();
    int fehler = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        for (std::size_t b = 0; b < expected[i].size() && fehler < 20; ++b) {
            if (untouched[i][b] != expected[i][b]) {
                ++fehler;
                ADD_FAILURE() << imageRecords()[i].name << " byte " << b
                              << (expected[i][b] ? " was written" : " was not written");
            }
        }
    }
}

// Converts twice, changing only uncarried bytes in between. Since the carried bytes stay as they
// were, any difference between the two images shows a field that reaches the image without being
// in the plan.
TEST_F(ImageRoundTrip, DataTheImageDoesNotCarryNeverReachesIt)
{
    std::mt19937 random(Seed + 2);
    zufallsDatensatz(random);
    const Reiseplan plan = reiseplan();
    kvtest::fillBytes(imageRecords(), 0);
    Tools_to_Steu();
    const Snapshot image = kvtest::snapshot(imageRecords());

    // Every byte of the data set outside the carried fields gets other random content,
    // groups 25..32 and programs 7..12 of the 6-program records among them.
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t i = 0; i < dataSetRecords().size(); ++i) {
        auto* p = static_cast<uint8_t*>(dataSetRecords()[i].data);
        for (std::size_t b = 0; b < dataSetRecords()[i].size; ++b) {
            // Flag bytes are left alone too, including the upper bits that do not come back.
            if (plan.art(i, b) == Default)
                p[b] = uint8_t(byte(random));
        }
    }
    // The image is not filled again before this call, so bytes no conversion writes keep their 0
    // and compare equal.
    Tools_to_Steu();

    const Snapshot after = kvtest::snapshot(imageRecords());
    // Comparing inside EXPECT_TRUE reports the record by name instead of printing its bytes.
    for (std::size_t i = 0; i < image.size(); ++i)
        EXPECT_TRUE(image[i] == after[i]) << imageRecords()[i].name << " changed";
}

// Takes an image with 32 groups set, then changes entries of group 25 and converts again; the
// image must stay the same byte for byte.
TEST_F(ImageRoundTrip, GroupTwentyFiveStaysOutOfTheImage)
{
    // Set before the first image is taken, so the group count is the same in both. The conversion
    // has to stop at 24 groups by itself, not because the count tells it to.
    AD.phasenzahl = 32;
    kvtest::fillBytes(imageRecords(), 0);
    Tools_to_Steu();
    const Snapshot image = kvtest::snapshot(imageRecords());
    EXPECT_EQ(ALLDAT.phasenzahl, 32) << "carried without a limit to 24";

    // Indices start at 0, so 24 is group 25, the first one beyond those the image holds.
    const int g = 24;
    for (PD_TYP& pd : PD) {
        pd.gruenvon1[g] = 5;
        pd.gruenbis1[g] = 20;
        pd.Dehnpunkt[1][g] = 7;
        pd.Wartesignal[g] = 1;
        pd.BlOhneAnf[g] = 0;
    }
    SigGrpStamm[g].RG = 2;
    SigGrpStamm[g].MinGr = 9;
    // Copies exactly the ten characters, K25 and seven blanks, without the terminating zero.
    std::memcpy(SigGrpStamm[g].Bezeichnung, "K25       ", 10);
    AD.GrpAktiv[g] = 0;
    for (int p = 0; p < 12; ++p) {
        // Sets both the row and the column of group 25, so a loop running too far in either
        // direction is caught.
        ZWI[p][g][0] = ZWI[p][0][g] = 4;
        GRV[p][g][1] = 1;
        MW[p].VN[g][g] = 1;
        MW[p].Zeit[g] = 9;
        UEBERWACHUNGEN.RotADef[p][g][0] = 0;
        UEBERWACHUNGEN.GruenAusOder[p][g] = 1;
        DVB[p].DAB[g] = 7;
        EP_P[p].GruenV[g] = 3;
    }
    EP_S[0][0].rotan[g] = 1;
    MEL_VOR[g][0] = 0;
    PWD.PAN[g][0] = 1;
    RANGIER[g][2].GrpZiel = 3;
    UEBERWACHUNGEN.Kartenzahl[g] = 2;
    Tools_to_Steu();

    const Snapshot after = kvtest::snapshot(imageRecords());
    for (std::size_t i = 0; i < image.size(); ++i)
        EXPECT_TRUE(image[i] == after[i]) << imageRecords()[i].name << " holds group 25";
}

} // namespace
