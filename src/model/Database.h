#pragma once
// The extension database: everything of the data set whose length varies (intergreen paths,
// signal-head equipment, demand and detector matrices, parameter lists, program-change
// functions, transition programs) in eighteen sections. Editors copy a section out into a
// working object, edit it and store it back, which marks the section changed.

#include "BoolVectorVectorData.h"
#include "DBSignalgeberausstattungData.h"
#include "DBZwischenzeitWegData.h"
#include "DatabaseBase.h"
#include "OptionenParameterlistenData.h"
#include "ProgrammwechselAufAnforderungData.h"
#include "PwDErweitertData.h"
#include "UebergangsprogrammeData.h"

#include <QByteArray>

#include <array>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

class ERechnenZwischenzeitWegDataVectorMap;
class IShowLoadSaveProgressForm;
class SignalgeberausstattungDataGruppeVector;

// The one extension database of the data set.
class Database : public DatabaseBase {
public:
    // The stream version this program writes and fully reads.
    static constexpr int currentVersion = 16;

    explicit Database(IShowLoadSaveProgressForm* progressForm);
    // A database beside the data set's own, that a file is read into to be compared: the
    // intergreen calculation keeps clearing the data set's own paths.
    struct Vergleich {};
    explicit Database(Vergleich);
    ~Database() override;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The stream: every section, gated on reading by the stored version.
    void LoadData(StreamIn& in) override;
    void SaveData(QIODevice& out) override;

    // Copy a section out into the caller's object, which is replaced.
    void LoadData(ERechnenZwischenzeitWegDataVectorMap* map) const;
    void LoadData(SignalgeberausstattungDataGruppeVector* vector) const;
    void LoadData(AnfBeiGruenLoeschenDataVector* target) const;
    void LoadData(SaveStringVector* target) const;
    void LoadData(int id, IntIntVector* target);
    void LoadData(OptionenParameterlistenData* target) const;
    void LoadData(ProgrammwechselAufAnforderungData* target) const;
    void LoadData(EAllRotVorrangschaltungData* target) const;
    void LoadData(PwDErweitertData* target) const;
    void LoadData(DaueranforderungenSetzenDataVector* target) const;
    void LoadData(MaxGruenSchaltenDehnpunktDataVector* target, int dehnpunkt) const;
    void LoadData(MeldereingangSetzenDataVector* target) const;
    void LoadData(AnlagenfunktionenData* target) const;
    void LoadData(AnforderungUnterdrueckenData* target) const;
    void LoadData(ZuordnungUebergangsProgData* target) const;
    void LoadData(UebergangsprogrammeData* target) const;

    // Store the caller's object into its section and mark the section changed; the paths
    // and the equipment are marked only when they are not a reordering of what was stored.
    void SaveData(const ERechnenZwischenzeitWegDataVectorMap* map);
    void SaveData(const SignalgeberausstattungDataGruppeVector* vector);
    void SaveData(const AnfBeiGruenLoeschenDataVector* source);
    void SaveData(const SaveStringVector* source);
    void SaveData(int id, const IntIntVector* source);
    void SaveData(const OptionenParameterlistenData* source);
    void SaveData(const ProgrammwechselAufAnforderungData* source);
    void SaveData(const EAllRotVorrangschaltungData* source);
    void SaveData(const PwDErweitertData* source);
    void SaveData(const DaueranforderungenSetzenDataVector* source);
    void SaveData(const MaxGruenSchaltenDehnpunktDataVector* source, int dehnpunkt);
    void SaveData(const MeldereingangSetzenDataVector* source);
    void SaveData(const AnlagenfunktionenData* source);
    void SaveData(const AnforderungUnterdrueckenData* source);
    void SaveData(const ZuordnungUebergangsProgData* source);
    void SaveData(const UebergangsprogrammeData* source);

    // Every section as the stream writes it, in stream order: two databases hold the same
    // when these are equal, whichever stream version each was read from. The changed flags
    // stay as they are.
    static constexpr int Abschnittszahl = 18;
    std::array<QByteArray, Abschnittszahl> Abschnitte() const;

    void StepProgress();
    void clear();
    bool SignalgeberausstattungDatenVorhanden() const { return !m_DBSignalgeberausstattungDataGruppe.empty(); }
    bool getChanged() const;

    // The changed flag of every section, so a save that did not reach the disk can leave
    // the database as changed as it was.
    using ChangedFlags = std::array<bool, 18>;
    ChangedFlags changedFlags() const;
    void setChangedFlags(const ChangedFlags& flags);

    // A copy of every section with its changed flags and the version, taken and given back
    // without the stream or progress steps, so a load that meets a damaged stream can put the
    // database back as it was.
    class Snapshot {
    public:
        Snapshot();
        ~Snapshot();
        Snapshot(Snapshot&&) noexcept;
        Snapshot& operator=(Snapshot&&) noexcept;

    private:
        friend class Database;
        struct Contents;
        std::unique_ptr<Contents> m_contents;
    };
    Snapshot takeSnapshot() const;
    // The stream read as LoadData(StreamIn&) reads it, each section handed over into the
    // snapshot just before the read replaces it, instead of copying the whole database first:
    // restoreSnapshot then puts back what the read had replaced, and the sections the read
    // never reached were not touched.
    void LoadData(StreamIn& in, Snapshot& before);

    // A read that stands no longer needs the sections it replaced: their lists lend their
    // storage to the next read (the equipment's heads, texts and lists, the flag matrices'
    // rows), and the snapshot is spent.
    void reuseReplaced(Snapshot&& replaced);

    // The stored intergreen paths as read, for the loader's bounds.
    const std::vector<DBZwischenzeitWegData>& ZwischenzeitWege() const { return m_allZwischenzeitWegData; }
    void restoreSnapshot(const Snapshot& snapshot);

    // The stream version found by the last read; 0 before any.
    int version = 0;

private:
    // One of the sections 3 to 18 as the stream sees it.
    struct Section {
        DatabaseBase* record;
        int gate;
        bool* changed;
        std::function<void()> clear;
    };
    std::array<Section, 16> recordSections();
    std::array<bool*, 18> changedFlagPointers();
    void lesen(StreamIn& in, Snapshot* before);
    // Section i (0 the paths, 1 the equipment, then the record sections) moves into the
    // snapshot, when there is one, before the read clears it.
    void aufheben(Snapshot* before, std::size_t i);
    // Everything a section holds; the flag matrices keep their fixed clearing value.
    auto contents()
    {
        return std::tie(m_allZwischenzeitWegData, m_DBSignalgeberausstattungDataGruppe,
                        m_DBAnfBeiGruenLoeschenData.m_BoolVectorVectorData, m_DBParameterlisteBezeichnungenData,
                        m_DehnzeitParameterlisten1, m_DehnzeitParameterlisten2, m_DBOptionenParameterlistenData,
                        m_DBProgrammwechselAufAnforderungData, m_DBEAllRotVorrangschaltungData, m_DBPwDErweitertData,
                        m_DBDauerAnforferungenSetzenData.m_BoolVectorVectorData,
                        m_DBMaxGruenSchaltenDehnpunktData1.m_BoolVectorVectorData,
                        m_DBMaxGruenSchaltenDehnpunktData2.m_BoolVectorVectorData,
                        m_DBMeldereingangSetzenData.m_BoolVectorVectorData, m_DBAnlagenfunktionenData,
                        m_DBAnforderungUnterdrueckenData, m_DBZuordnungUebergangsProgData, m_DBUebergangsprogrammeData);
    }
    DBIntIntVectorData& parameterliste(int id);

    IShowLoadSaveProgressForm* m_pProgressForm;
    // The lists an earlier read replaced, kept only as storage for the next read's lists.
    std::unique_ptr<Snapshot::Contents> m_reusable;

    std::vector<DBZwischenzeitWegData> m_allZwischenzeitWegData;
    std::vector<DBSignalgeberausstattungDataGruppe> m_DBSignalgeberausstattungDataGruppe;
    BoolVectorVectorData m_DBAnfBeiGruenLoeschenData{true};
    DBParameterlisteBezeichnungenData m_DBParameterlisteBezeichnungenData;
    DBIntIntVectorData m_DehnzeitParameterlisten1;
    DBIntIntVectorData m_DehnzeitParameterlisten2;
    DBOptionenParameterlistenData m_DBOptionenParameterlistenData;
    DBProgrammwechselAufAnforderungData m_DBProgrammwechselAufAnforderungData;
    DBEAllRotVorrangschaltungData m_DBEAllRotVorrangschaltungData;
    DBPwDErweitertData m_DBPwDErweitertData;
    BoolVectorVectorData m_DBDauerAnforferungenSetzenData{false};
    BoolVectorVectorData m_DBMaxGruenSchaltenDehnpunktData1{false};
    BoolVectorVectorData m_DBMaxGruenSchaltenDehnpunktData2{false};
    BoolVectorVectorData m_DBMeldereingangSetzenData{false};
    DBAnlagenfunktionenData m_DBAnlagenfunktionenData;
    DBAnforderungUnterdrueckenData m_DBAnforderungUnterdrueckenData;
    DBZuordnungUebergangsProgData m_DBZuordnungUebergangsProgData;
    DBEAPTYPData m_DBUebergangsprogrammeData;

    bool m_ZwischenzeitWegDataChanged = false;
    bool m_SignalgeberausstattungDataGruppChanged = false;
    bool m_DBAnfBeiGruenLoeschenDataChanged = false;
    bool m_DBParameterlisteBezeichnungenDataChanged = false;
    bool m_DehnzeitParameterlisten1Changed = false;
    bool m_DehnzeitParameterlisten2Changed = false;
    bool m_DBOptionenParameterlistenDataChanged = false;
    bool m_DBProgrammwechselAufAnforderungDataChanged = false;
    bool m_DBEAllRotVorrangschaltungDataChanged = false;
    bool m_DBPwDErweitertDataChanged = false;
    bool m_DBDauerAnforferungenSetzenDataChanged = false;
    bool m_DBMaxGruenSchaltenDehnpunktData1Changed = false;
    bool m_DBMaxGruenSchaltenDehnpunktData2Changed = false;
    bool m_DBMeldereingangSetzenDataChanged = false;
    bool m_DBAnlagenfunktionenDataChanged = false;
    bool m_DBAnforderungUnterdrueckenDataChanged = false;
    bool m_DBZuordnungUebergangsProgDataChanged = false;
    bool m_DBUebergangsprogrammeDataChanged = false;
};
