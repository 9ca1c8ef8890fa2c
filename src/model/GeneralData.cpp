/*
 * Holds the global records AGD and AD, fills them with defaults, repairs values out of range and
 * tells whether a block still has its defaults. The Def functions overwrite, the Pruefe and Check
 * functions change only what is invalid, and the TestDef functions just compare. DefAD depends on
 * Datenquelle and AGD.KSLVersion, so the version read from a controller must be in place before it
 * runs. Defaults appear in DefAD, again as repair values in CheckAD and again in the TestDef
 * comparisons, and these have to agree.
 */
#include "model/GeneralData.h"

#include "common/AppGlobals.h"
#include "model/GespeicherteWerte.h"
#include "model/SignalPrograms.h"

#include <algorithm>
#include <iterator>

AGD_TYP AGD;
AD_TYP AD;

namespace {

using RecordImage::blanks;

// Controllers of this firmware and later deliver the group types, green-flash flags and
// the newer switches themselves; a reset after reading such a controller keeps them.
constexpr uint8_t KSLVersionLiefertErweiterteDaten = 9;

bool readFromNewerController()
{
    // Both conditions are needed: the version number also has a default, so on its own it does not
    // show that a controller delivered the data.
    return Datenquelle == DatenquelleSteuerung && AGD.KSLVersion >= KSLVersionLiefertErweiterteDaten;
}

// The twelve plan-header texts lie back to back from PlanNr to Sachbearbeiter.
constexpr std::size_t planHeaderBegin = offsetof(AD_TYP, PlanNr);
// The offset of the field after the last text, so the range is half open.
constexpr std::size_t planHeaderEnd = offsetof(AD_TYP, FreigabeDunkel);
// TestDefADGrundeinstellungen scans this range as raw bytes. A field inserted between the texts,
// or a changed length, would break that scan, so it stops the build here.
static_assert(planHeaderEnd - planHeaderBegin == 12 * 256);

template <std::size_t N>
void setAll(uint8_t (&flags)[N], uint8_t value)
{
    std::fill(std::begin(flags), std::end(flags), value);
}

// T is deduced from both arguments, which is why callers cast their literals: a plain 1 is an int
// and would not match a uint8_t array.
template <typename T, std::size_t N>
bool allEqual(const T (&values)[N], T value)
{
    return std::all_of(std::begin(values), std::end(values), [value](T v) { return v == value; });
}

// Out of range reads as negative for the 8-bit detector-input fields.
bool pruefeByteAlsChar(uint8_t* value, int8_t from, int8_t to, int8_t def)
{
    // A stored 200 is seen as -56, falls below a lower bound of 0 and is replaced by the default.
    return PruefeChar(reinterpret_cast<int8_t*>(value), from, to, def);
}

} // namespace

bool PruefeBool(uint8_t* value, bool def)
{
    // True means "was repaired", not "is valid"; the other Pruefe functions answer the same way.
    if (*value == 0 || *value == 1)
        return false;
    *value = def ? 1 : 0;
    return true;
}

bool PruefeLong(int32_t* value, int32_t from, int32_t to, int32_t def)
{
    // Both bounds belong to the range. The default is written unchecked, so it has to lie within
    // them itself.
    if (*value >= from && *value <= to)
        return false;
    *value = def;
    return true;
}

bool PruefeWord(uint16_t* value, uint16_t from, uint16_t to, uint16_t def)
{
    if (*value >= from && *value <= to)
        return false;
    *value = def;
    return true;
}

bool PruefeChar(int8_t* value, int8_t from, int8_t to, int8_t def)
{
    if (*value >= from && *value <= to)
        return false;
    *value = def;
    return true;
}

void DefAGD()
{
    AGD.ATyp = 7;        // "KSL 24"
    AGD.EineZwMaske = 2;
    AGD.KSLVersion = 15; // "7.5x", the newest version offered
    RecordImage::zero(AGD.Reserve);
    // VTRVersion is the main window's: it sets it from its own default.
}

void DefAD()
{
    const bool keepDelivered = readFromNewerController();

    AD.phasenzahl = 2;
    blanks(AD.standort1);
    blanks(AD.standort2);
    blanks(AD.auftrag);
    AD.festzeit = 1;
    AD.fehla1 = 0;
    AD.fehla2 = 0;
    AD.Gr2 = 0;
    setAll(AD.ProgDa, 0);
    // Must follow the setAll above, which clears this entry too. TestDefProgrammfreigaben expects
    // exactly this pattern: the first program 1, the others 0.
    AD.ProgDa[0] = 1;
    AD.NotProg = 1;
    // Copies four characters without a terminating zero.
    std::copy_n("6.30", 4, AD.Version);
    blanks(AD.Bauwerksnummer);
    AD.StartProg = 1;
    AD.HandProg = 1;
    setAll(AD.ProgTast, 1);
    setAll(AD.ProgEing, 1);
    setAll(AD.GrpAktiv, 1);
    AD.SynAus1 = 2;
    AD.SynAus2 = 2;
    AD.RueckRechen = 1;
    std::fill(std::begin(AD.ProgVersatz), std::end(AD.ProgVersatz), 0);
    AD.Stoer1Imp = 1;
    AD.Stoer2Imp = 1;
    AD.StoerAus1 = 2;
    AD.StoerAus2 = 2;
    AD.Auslieferung = 0;
    AD.KeinNeuStart = 0;
    AD.FSynDCF = 4;
    AD.FSyn1 = 27;
    AD.FSyn2 = 27;
    AD.AllrotFunkt = 0;
    AD.AllrotProg = 0;
    AD.AllrotSekunde = 0;
    AD.AllrotDauer = 0;
    AD.LeuchtDauer = 2;
    AD.JedeTaste = 0;
    AD.LSAAusDunkel = 0;
    AD.BaudDrucker = 0;
    AD.StoerFrei = 4;
    AD.NeustartNach = 1;
    AD.MaxNeustart = 2;
    AD.WahlNeu = 0;
    RecordImage::fill(AD.Reserve2, '.');
    // The texts from here to Sachbearbeiter form the block that TestDefADGrundeinstellungen
    // expects to consist of spaces.
    blanks(AD.PlanNr);
    blanks(AD.Erstellt);
    blanks(AD.ErstelltDatum);
    blanks(AD.Anders1);
    blanks(AD.Anders1Datum);
    blanks(AD.Anders2);
    blanks(AD.Anders2Datum);
    blanks(AD.Anders3);
    blanks(AD.Anders3Datum);
    blanks(AD.Bauvorhaben);
    blanks(AD.Behoerde);
    blanks(AD.Sachbearbeiter);
    AD.FreigabeDunkel = 0;
    AD.FreigabeBlinken = 0;
    blanks(AD.Passwort);
    // A set read from a controller has no intergreen calculation behind it.
    AD.ZwiBer = Datenquelle == DatenquelleSteuerung ? 0 : 1;
    AD.BeiDCF = 1;
    AD.BeiSYN1 = 1;
    AD.BeiSYN2 = 1;
    AD.Abfall1 = 1;
    AD.Abfall2 = 1;
    AD.SynInv1 = 0;
    AD.SynInv2 = 0;
    AD.GruppenHandSetzen = 1;
    AD.WarteDauerSignal = 1;
    AD.DruckDauer = 20;
    AD.KeinTelegramm = 1;
    AD.Fehlermeldungen = 1;
    AD.Relais = 1;
    AD.StartExtern = 1;
    AD.StoerLoeschen = 1;
    AD.BlinkenExtern = 0;
    AD.StoerExtern = 0;
    AD.AnlageEin = 1;
    AD.HandbetriebExtern = 0;
    AD.Notprogramm = 0;
    AD.SchTakten = 1;
    AD.SchPruefen = 1;
    AD.DCFUhrSofort = 1;
    AD.PanelAusZeit = 0;
    AD.DCFUhrVerz = 1;
    AD.PanelAusMin = 20;
    AD.SisiNotcheck = 0;
    AD.ExtEin20 = 0;
    AD.ExtAus21 = 0;
    AD.ExtMelEin = 0;
    AD.ExtMelAus = 0;
    // These are the fields a newer controller delivers itself; resetting them would lose what was
    // just read.
    if (!keepDelivered) {
        AD.QuittungDauerSignal = 1;
        AD.InformativeStoermeldung = 0;
        AD.AuslProgWechselAufAnforderung = 0;
        setAll(AD.GruenBlinken, 0);
        AD.GrpSetNot = 0;
        AD.MaxGruenNot = 0;
        AD.GrpSetManuellPW = 0;
        AD.EingangExternDauer = 0;
        AD.AutAusStd = 0;
        AD.AutAusMin = 0;
        AD.AutAusSek = 0;
    }
    // Runs in either case: the protocol-mode block is not among the values kept from a controller.
    DefFUPDaten();
    RecordImage::fill(AD.Reserve3, '.');
}

void DefFUPDaten()
{
    AD.FUPBetriebsart = 0;
    AD.FUPUmlauf = 0;
    std::fill(std::begin(AD.FUPManUmlauf), std::end(AD.FUPManUmlauf), uint16_t(0));
    RecordImage::zero(AD.FUPReserve);
}

bool TestFUPDaten()
{
    // Repairs as well as tests. Since |= has no short circuit, the remaining fields are still
    // checked after a first bad one.
    bool repaired = PruefeChar(&AD.FUPBetriebsart, 0, 3, 0);
    repaired |= PruefeChar(&AD.FUPUmlauf, 0, 2, 0);
    for (uint16_t& umlauf : AD.FUPManUmlauf)
        repaired |= PruefeWord(&umlauf, 0, 999, 0);
    return repaired;
}

bool CheckAD()
{
    // The group count bounds every loop over the 32-entry group arrays; a damaged file must
    // not be able to push those loops past the end.
    const GespeicherteWerte::Grenze& gruppen = GespeicherteWerte::grenze(GespeicherteWerte::Feld::Gruppenzahl);
    // The limits come from the shared table of stored values, so both places agree on what a valid
    // group count is.
    bool r = PruefeLong(&AD.phasenzahl, int32_t(gruppen.kleinster), int32_t(gruppen.groesster), 2);

    // Each check has to run for its side effect. Writing r = r || ... would skip the remaining
    // repairs after the first hit. The repair values match those DefAD sets.
    r |= PruefeBool(&AD.BeiDCF, true);
    r |= PruefeBool(&AD.BeiSYN1, true);
    r |= PruefeBool(&AD.BeiSYN2, true);
    r |= PruefeBool(&AD.Abfall1, true);
    r |= PruefeBool(&AD.Abfall2, true);
    r |= PruefeBool(&AD.SynInv1, false);
    r |= PruefeBool(&AD.SynInv2, false);
    r |= PruefeBool(&AD.GruppenHandSetzen, true);
    r |= PruefeBool(&AD.WarteDauerSignal, true);
    // A 0 or a 61 becomes 20, while 1 and 60 stay.
    r |= PruefeLong(&AD.DruckDauer, 1, 60, 20);
    r |= PruefeBool(&AD.KeinTelegramm, true);
    r |= PruefeBool(&AD.Fehlermeldungen, true);
    r |= PruefeBool(&AD.Relais, true);
    r |= PruefeBool(&AD.StartExtern, true);
    r |= PruefeBool(&AD.StoerLoeschen, true);
    r |= PruefeBool(&AD.BlinkenExtern, false);
    r |= PruefeBool(&AD.StoerExtern, false);
    r |= PruefeBool(&AD.AnlageEin, true);
    r |= PruefeBool(&AD.HandbetriebExtern, false);
    r |= PruefeBool(&AD.Notprogramm, false);
    r |= PruefeBool(&AD.SchTakten, true);
    r |= PruefeBool(&AD.SchPruefen, true);
    r |= PruefeBool(&AD.DCFUhrSofort, true);
    r |= PruefeBool(&AD.PanelAusZeit, false);
    r |= PruefeLong(&AD.DCFUhrVerz, 1, 96, 1);
    r |= PruefeLong(&AD.PanelAusMin, 1, 60, 20);
    r |= PruefeBool(&AD.SisiNotcheck, false);
    r |= PruefeBool(&AD.ExtEin20, false);
    r |= PruefeBool(&AD.ExtAus21, false);
    // These are byte fields checked as signed values, so anything above 127 also ends up as 0.
    r |= pruefeByteAlsChar(&AD.ExtMelEin, 0, 24, 0);
    r |= pruefeByteAlsChar(&AD.ExtMelAus, 0, 24, 0);
    r |= PruefeBool(&AD.QuittungDauerSignal, true);
    r |= PruefeBool(&AD.InformativeStoermeldung, false);
    r |= PruefeBool(&AD.AuslProgWechselAufAnforderung, false);
    // Switches stored as 32-bit numbers, hence the range 0 to 1 in place of PruefeBool.
    r |= PruefeLong(&AD.GrpSetNot, 0, 1, 0);
    r |= PruefeLong(&AD.MaxGruenNot, 0, 1, 0);
    r |= PruefeLong(&AD.GrpSetManuellPW, 0, 1, 0);
    r |= PruefeLong(&AD.EingangExternDauer, 0, 1, 0);
    r |= PruefeLong(&AD.AutAusStd, 0, 240, 0);
    r |= PruefeLong(&AD.AutAusMin, 0, 240, 0);
    r |= PruefeLong(&AD.AutAusSek, 0, 240, 0);

    // One damaged green-flash byte makes the whole row untrustworthy.
    bool gruenBlinkenRepaired = false;
    for (uint8_t& flag : AD.GruenBlinken)
        gruenBlinkenRepaired |= PruefeBool(&flag, false);
    // Waits until the loop is done. With a single 7 among valid flags, the flags that were 1 are
    // cleared too.
    if (gruenBlinkenRepaired)
        setAll(AD.GruenBlinken, 0);

    return r || gruenBlinkenRepaired;
}

// CheckAD does not look at the protocol-mode block, so a complete check needs both functions.
void CheckData()
{
    // One bad value in the protocol-mode block resets the whole block.
    if (TestFUPDaten())
        DefFUPDaten();
}

bool TestDefFUPDaten()
{
    // Only compares, unlike TestFUPDaten, which repairs. The reserve bytes count too: one that is
    // not 0 makes the block differ from its default.
    return AD.FUPBetriebsart == 0 && AD.FUPUmlauf == 0 && allEqual(AD.FUPManUmlauf, uint16_t(0))
        && allEqual(AD.FUPReserve, int8_t(0));
}

bool TestDefADGrundeinstellungen()
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&AD);
    return std::all_of(bytes + planHeaderBegin, bytes + planHeaderEnd, [](uint8_t b) { return b == ' '; });
}

bool TestDefProgrammfreigaben()
{
    // The program names lie outside AD but belong to the same question: one entered name is enough
    // to make the answer false.
    if (!RecordImage::allBytesAre(PROGBEZ, ' '))
        return false;
    if (AD.ProgDa[0] != 1)
        return false;
    // Starts at 1 because the first program is enabled by default and was tested above.
    for (int p = 1; p < 12; ++p) {
        if (AD.ProgDa[p] != 0)
            return false;
    }
    return AD.NotProg == 1 && AD.StartProg == 1 && AD.HandProg == 1;
}

bool TestDefProgrammfreigabenErw()
{
    return allEqual(AD.ProgTast, uint8_t(1)) && allEqual(AD.ProgEing, uint8_t(1));
}

bool TestDefAktiveGruppen()
{
    return allEqual(AD.GrpAktiv, uint8_t(1));
}

bool TestDefSynEingaenge()
{
    // The same three numbers as in DefAD; a default changed there has to change here as well.
    return AD.FSynDCF == 4 && AD.FSyn1 == 27 && AD.FSyn2 == 27;
}

bool TestDefVersatzzeiten()
{
    // The three Bei switches are set far from the offsets in DefAD but are judged together with
    // them, so switching one off already makes the answer false.
    return AD.RueckRechen == 1 && allEqual(AD.ProgVersatz, int32_t(0)) && AD.BeiDCF == 1 && AD.BeiSYN1 == 1
        && AD.BeiSYN2 == 1;
}
