/*
 * Holds the defaults of the extended program-change block, compares a block with them, and streams
 * it in two versions. clear() sets the defaults, which changed() repeats by hand and which a load
 * falls back on for items an older record lacks. Loading and saving share one fixed item order,
 * independent of the order in the class.
 */
#include "PwDErweitertData.h"

void PwDErweitertData::clear()
{
    FunktionAktivieren.clear();
    FunktionDeaktivieren.clear();
    GrundstellungCBIndex = 0;
    GrundstellungMinZeit = 0;
    KanalWechselnNach.clear();
    VorrangKanal.clear();
    VorrangWeiterMit = 0;
    // Three switches are on by default: this one, AktivierenVorrangKontaktsteuerung and
    // DeaktivierenRuecksprungUeberGrundstellung. The other seven are off.
    Vorrangsperre = true;
    VorzeitigeAbmeldung = false;
    Zwangsausloesung = false;
    AktivierenMeldevorspeicherung = false;
    AktivierenVorgespeicherteGruppeLoeschen = false;
    AktivierenAllrotVorrang = false;
    AktivierenVorrangKontaktsteuerung = true;
    DeaktivierenMeldevorspeicherung = false;
    DeaktivierenVorgespeicherteGruppeLoeschen = false;
    DeaktivierenRuecksprungUeberGrundstellung = true;
    FreigabeKanalInSekunde.clear();
    FreigabeProgrammInSekunde.clear();
    AbmeldungProgrammInSekunde.clear();
    KanalAbmeldenInSekunde.clear();
}

// Compares against the values set in clear(), split into eight lists, three numbers and ten
// switches. A new field or a different default has to be entered in both methods, otherwise a
// cleared block reports a change or a real change is missed.
bool PwDErweitertData::changed() const
{
    const bool listen = !FunktionAktivieren.empty() || !FunktionDeaktivieren.empty() || !KanalWechselnNach.empty()
        || !VorrangKanal.empty() || !FreigabeKanalInSekunde.empty() || !FreigabeProgrammInSekunde.empty()
        || !AbmeldungProgrammInSekunde.empty() || !KanalAbmeldenInSekunde.empty();
    const bool zahlen = GrundstellungCBIndex != 0 || GrundstellungMinZeit != 0 || VorrangWeiterMit != 0;
    // The three switches that default to true are negated, since for them false is the deviation.
    const bool schalter = !Vorrangsperre || VorzeitigeAbmeldung || Zwangsausloesung || AktivierenMeldevorspeicherung
        || AktivierenVorgespeicherteGruppeLoeschen || AktivierenAllrotVorrang || !AktivierenVorrangKontaktsteuerung
        || DeaktivierenMeldevorspeicherung || DeaktivierenVorgespeicherteGruppeLoeschen
        || !DeaktivierenRuecksprungUeberGrundstellung;
    return listen || zahlen || schalter;
}

void DBPwDErweitertData::LoadData(StreamIn& in)
{
    const int stored = LoadVersionUpTo(in, version, "DBPwDErweitertData");
    // Resetting first gives every item its default, including those that a version 1 record does
    // not supply.
    m_data.clear();
    if (stored < 1)
        return;
    // The stream order differs from the field order: the second version appended its items.
    Load(in, &m_data.FunktionAktivieren);
    Load(in, &m_data.FunktionDeaktivieren);
    Load(in, &m_data.GrundstellungCBIndex);
    Load(in, &m_data.GrundstellungMinZeit);
    Load(in, &m_data.KanalWechselnNach);
    Load(in, &m_data.VorrangKanal);
    Load(in, &m_data.VorrangWeiterMit);
    Load(in, &m_data.Vorrangsperre);
    Load(in, &m_data.AktivierenMeldevorspeicherung);
    Load(in, &m_data.AktivierenVorgespeicherteGruppeLoeschen);
    Load(in, &m_data.AktivierenAllrotVorrang);
    Load(in, &m_data.AktivierenVorrangKontaktsteuerung);
    Load(in, &m_data.DeaktivierenMeldevorspeicherung);
    Load(in, &m_data.DeaktivierenVorgespeicherteGruppeLoeschen);
    Load(in, &m_data.DeaktivierenRuecksprungUeberGrundstellung);
    Load(in, &m_data.FreigabeKanalInSekunde);
    Load(in, &m_data.AbmeldungProgrammInSekunde);
    Load(in, &m_data.KanalAbmeldenInSekunde);
    // A version 1 record ends after the eighteen items above. Reading on would consume bytes that
    // follow the block, so FreigabeProgrammInSekunde stays empty and both switches stay false.
    if (stored < 2)
        return;
    Load(in, &m_data.FreigabeProgrammInSekunde);
    Load(in, &m_data.VorzeitigeAbmeldung);
    Load(in, &m_data.Zwangsausloesung);
}

void DBPwDErweitertData::SaveData(QIODevice& out)
{
    // Writes the current version even if the block was loaded from a version 1 record, so all 21
    // items must follow. New items belong at the end, with a higher version and a further check in
    // the load.
    Save(out, &version);
    Save(out, &m_data.FunktionAktivieren);
    Save(out, &m_data.FunktionDeaktivieren);
    Save(out, &m_data.GrundstellungCBIndex);
    Save(out, &m_data.GrundstellungMinZeit);
    Save(out, &m_data.KanalWechselnNach);
    Save(out, &m_data.VorrangKanal);
    Save(out, &m_data.VorrangWeiterMit);
    Save(out, &m_data.Vorrangsperre);
    Save(out, &m_data.AktivierenMeldevorspeicherung);
    Save(out, &m_data.AktivierenVorgespeicherteGruppeLoeschen);
    Save(out, &m_data.AktivierenAllrotVorrang);
    Save(out, &m_data.AktivierenVorrangKontaktsteuerung);
    Save(out, &m_data.DeaktivierenMeldevorspeicherung);
    Save(out, &m_data.DeaktivierenVorgespeicherteGruppeLoeschen);
    Save(out, &m_data.DeaktivierenRuecksprungUeberGrundstellung);
    Save(out, &m_data.FreigabeKanalInSekunde);
    Save(out, &m_data.AbmeldungProgrammInSekunde);
    Save(out, &m_data.KanalAbmeldenInSekunde);
    Save(out, &m_data.FreigabeProgrammInSekunde);
    Save(out, &m_data.VorzeitigeAbmeldung);
    Save(out, &m_data.Zwangsausloesung);
}
