#pragma once
// Four small settings blocks the fixed records had no room for: additions to program change
// on demand, the demand lock of all-red / priority switching, a plant-wide function and the
// suppression of demands. Each editing class has a stored twin named with the prefix DB.

#include "DatabaseBase.h"

#include <tuple>

// Demand lock and log-off time per program of program change on demand.
class ProgrammwechselAufAnforderungData {
public:
    void clear();
    auto werte() const { return std::tie(Anforderungssperre, AbmeldungNachZeit); }

    int Anforderungssperre = 0;
    IntVector AbmeldungNachZeit;
};

// Demand lock per program of the all-red / priority switching.
class EAllRotVorrangschaltungData {
public:
    void clear() { Anforderungssperre.clear(); }
    auto werte() const { return std::tie(Anforderungssperre); }

    IntVector Anforderungssperre;
};

// The plant-wide function: no limit on the duration of the print function.
class AnlagenfunktionenData {
public:
    void clear() { KeineBeschraenkung = false; }
    bool changed() const { return KeineBeschraenkung; }

    bool KeineBeschraenkung = false;
};

// Suppression of demands, every list per program.
class AnforderungUnterdrueckenData {
public:
    void clear();
    // Whether any list holds a true flag or a non-zero value.
    bool changed() const;
    auto werte() const
    {
        return std::tie(FunktionAktivieren, AnforderungUnterdrueckenBeiGruppe, FunktionDeaktivieren,
                        AutomatischDeaktivieren, Sperrzeit, FunktionDeaktivierenInUmlaufsekunde);
    }

    IntBoolVector FunktionAktivieren;
    IntBoolVector AnforderungUnterdrueckenBeiGruppe;
    IntBoolVector FunktionDeaktivieren;
    IntVector AutomatischDeaktivieren;
    IntVector Sperrzeit;
    IntVector FunktionDeaktivierenInUmlaufsekunde;
};

// A stored block of one of the editing classes; versions older than 1 leave it cleared.
template <typename Data>
class DBSettingsBlock : public DatabaseBase {
public:
    static constexpr int version = 1;

    void LoadData(Data* target) const { *target = m_data; }
    void SaveData(const Data* source) { m_data = *source; }
    void clear() { m_data.clear(); }

    Data m_data;
};

class DBProgrammwechselAufAnforderungData : public DBSettingsBlock<ProgrammwechselAufAnforderungData> {
public:
    using DBSettingsBlock::LoadData;
    using DBSettingsBlock::SaveData;
    void LoadData(StreamIn& in) override;
    void SaveData(QIODevice& out) override;
};

class DBEAllRotVorrangschaltungData : public DBSettingsBlock<EAllRotVorrangschaltungData> {
public:
    using DBSettingsBlock::LoadData;
    using DBSettingsBlock::SaveData;
    void LoadData(StreamIn& in) override;
    void SaveData(QIODevice& out) override;
};

class DBAnlagenfunktionenData : public DBSettingsBlock<AnlagenfunktionenData> {
public:
    using DBSettingsBlock::LoadData;
    using DBSettingsBlock::SaveData;
    void LoadData(StreamIn& in) override;
    void SaveData(QIODevice& out) override;
    bool changed() const { return m_data.changed(); }
};

class DBAnforderungUnterdrueckenData : public DBSettingsBlock<AnforderungUnterdrueckenData> {
public:
    using DBSettingsBlock::LoadData;
    using DBSettingsBlock::SaveData;
    void LoadData(StreamIn& in) override;
    void SaveData(QIODevice& out) override;
    bool changed() const { return m_data.changed(); }
};
