#pragma once
// Extended program change on demand and dark switching: activation and deactivation inputs,
// basic position, eight channels with their targets, release and log-off seconds, priority
// and the option flags of activation and deactivation.

#include "DatabaseBase.h"

#include <tuple>

// The block as the editor, its printout and the sender of the controller data see it.
class PwDErweitertData {
public:
    PwDErweitertData() { clear(); }

    void clear();
    // Whether any field differs from its cleared value; lists of zeros and false count as
    // cleared.
    bool changed() const;
    auto werte() const
    {
        return std::tie(FunktionAktivieren, FunktionDeaktivieren, GrundstellungCBIndex, GrundstellungMinZeit,
                        KanalWechselnNach, VorrangKanal, VorrangWeiterMit, Vorrangsperre, VorzeitigeAbmeldung,
                        Zwangsausloesung, AktivierenMeldevorspeicherung, AktivierenVorgespeicherteGruppeLoeschen,
                        AktivierenAllrotVorrang, AktivierenVorrangKontaktsteuerung, DeaktivierenMeldevorspeicherung,
                        DeaktivierenVorgespeicherteGruppeLoeschen, DeaktivierenRuecksprungUeberGrundstellung,
                        FreigabeKanalInSekunde, FreigabeProgrammInSekunde, AbmeldungProgrammInSekunde,
                        KanalAbmeldenInSekunde);
    }

    IntBoolVector FunktionAktivieren;
    IntBoolVector FunktionDeaktivieren;
    int GrundstellungCBIndex;
    int GrundstellungMinZeit;
    IntVector KanalWechselnNach;
    BoolVector VorrangKanal;
    int VorrangWeiterMit;
    bool Vorrangsperre;
    bool VorzeitigeAbmeldung;
    bool Zwangsausloesung;
    bool AktivierenMeldevorspeicherung;
    bool AktivierenVorgespeicherteGruppeLoeschen;
    bool AktivierenAllrotVorrang;
    bool AktivierenVorrangKontaktsteuerung;
    bool DeaktivierenMeldevorspeicherung;
    bool DeaktivierenVorgespeicherteGruppeLoeschen;
    bool DeaktivierenRuecksprungUeberGrundstellung;
    IntVector FreigabeKanalInSekunde;
    IntVector FreigabeProgrammInSekunde;
    IntVector AbmeldungProgrammInSekunde;
    IntVector KanalAbmeldenInSekunde;
};

// The stored block; a version-1 record lacks the last three items.
class DBPwDErweitertData : public DatabaseBase {
public:
    static constexpr int version = 2;

    void LoadData(StreamIn& in) override;
    void SaveData(QIODevice& out) override;
    void LoadData(PwDErweitertData* target) const { *target = m_data; }
    void SaveData(const PwDErweitertData* source) { m_data = *source; }
    void clear() { m_data.clear(); }
    bool changed() const { return m_data.changed(); }

    PwDErweitertData m_data;
};
