/*
 * Clears the four settings blocks and moves their stored twins to and from the data stream. Each
 * load reads the version, empties m_data and fills it only from a version it accepts; each save
 * writes the version and then the fields in the order the load reads them. The pointer overloads
 * in the header copy m_data to and from the editing objects, so a stream load comes before copying
 * out, and copying in comes before a stream save.
 */
#include "ProgrammwechselAufAnforderungData.h"

void ProgrammwechselAufAnforderungData::clear()
{
    Anforderungssperre = 0;
    AbmeldungNachZeit.clear();
}

void AnforderungUnterdrueckenData::clear()
{
    FunktionAktivieren.clear();
    AnforderungUnterdrueckenBeiGruppe.clear();
    FunktionDeaktivieren.clear();
    AutomatischDeaktivieren.clear();
    Sperrzeit.clear();
    FunktionDeaktivierenInUmlaufsekunde.clear();
}

// A list added to this class needs a term here as well as in clear() and werte(), or its content
// goes unnoticed.
bool AnforderungUnterdrueckenData::changed() const
{
    return !FunktionAktivieren.empty() || !AnforderungUnterdrueckenBeiGruppe.empty() || !FunktionDeaktivieren.empty()
        || !AutomatischDeaktivieren.empty() || !Sperrzeit.empty() || !FunktionDeaktivierenInUmlaufsekunde.empty();
}

void DBProgrammwechselAufAnforderungData::LoadData(StreamIn& in)
{
    const int stored = LoadVersionUpTo(in, version, "DBProgrammwechselAufAnforderungData");
    // Clearing comes before the version check, so that an early return leaves an empty block and
    // not the previous contents.
    m_data.clear();
    if (stored != 1)
        return;
    Load(in, &m_data.Anforderungssperre);
    Load(in, &m_data.AbmeldungNachZeit);
}

void DBProgrammwechselAufAnforderungData::SaveData(QIODevice& out)
{
    Save(out, &version);
    Save(out, &m_data.Anforderungssperre);
    Save(out, &m_data.AbmeldungNachZeit);
}

void DBEAllRotVorrangschaltungData::LoadData(StreamIn& in)
{
    const int stored = LoadVersionUpTo(in, version, "DBEAllRotVorrangschaltungData");
    m_data.clear();
    if (stored != 1)
        return;
    Load(in, &m_data.Anforderungssperre);
}

void DBEAllRotVorrangschaltungData::SaveData(QIODevice& out)
{
    Save(out, &version);
    Save(out, &m_data.Anforderungssperre);
}

void DBAnlagenfunktionenData::LoadData(StreamIn& in)
{
    const int stored = LoadVersionUpTo(in, version, "DBAnlagenfunktionenData");
    m_data.clear();
    if (stored < 1)
        return;
    Load(in, &m_data.KeineBeschraenkung);
}

void DBAnlagenfunktionenData::SaveData(QIODevice& out)
{
    Save(out, &version);
    Save(out, &m_data.KeineBeschraenkung);
}

void DBAnforderungUnterdrueckenData::LoadData(StreamIn& in)
{
    const int stored = LoadVersionUpTo(in, version, "DBAnforderungUnterdrueckenData");
    m_data.clear();
    if (stored < 1)
        return;
    // The stream carries no field names: these six loads must keep the sequence of the saves
    // below, or one list is read as another.
    Load(in, &m_data.FunktionAktivieren);
    Load(in, &m_data.AnforderungUnterdrueckenBeiGruppe);
    Load(in, &m_data.FunktionDeaktivieren);
    Load(in, &m_data.AutomatischDeaktivieren);
    Load(in, &m_data.Sperrzeit);
    Load(in, &m_data.FunktionDeaktivierenInUmlaufsekunde);
}

void DBAnforderungUnterdrueckenData::SaveData(QIODevice& out)
{
    Save(out, &version);
    Save(out, &m_data.FunktionAktivieren);
    Save(out, &m_data.AnforderungUnterdrueckenBeiGruppe);
    Save(out, &m_data.FunktionDeaktivieren);
    Save(out, &m_data.AutomatischDeaktivieren);
    Save(out, &m_data.Sperrzeit);
    Save(out, &m_data.FunktionDeaktivierenInUmlaufsekunde);
}
