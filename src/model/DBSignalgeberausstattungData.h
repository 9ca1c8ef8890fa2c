#pragma once
// The stored signal-head equipment: one record per group holding one record per head. The
// mask-count adjustment of a head travels in a separate patch record that follows all group
// records in the database stream.

#include "DatabaseBase.h"
#include "SignalgeberausstattungData.h"

#include <vector>

// One stored signal head.
class DBSignalgeberausstattungDataGruppeSignalgeber : public DatabaseBase {
public:
    static constexpr int version = 1;
    static constexpr int patchVersion = 2;
    // Bytes of a head with an empty name and empty lists, the least a head takes.
    static constexpr qint64 minSize = 4 + 4 + 4 + 1 + 4 * 5;

    DBSignalgeberausstattungDataGruppeSignalgeber() = default;
    explicit DBSignalgeberausstattungDataGruppeSignalgeber(const SignalgeberausstattungDataGruppeSignalgeber* source);

    // Writes the record into the editing head through its setters, then replaces its
    // per-mask lists; the head is left unmodified.
    void copyData(SignalgeberausstattungDataGruppeSignalgeber& target) const;

    void LoadData(StreamIn& in) override;
    void SaveData(QIODevice& out) override;
    void LoadUpdateDataVersion2(StreamIn& in);
    void SavePatchDataVersion2(QIODevice& out) const;

    bool operator==(const DBSignalgeberausstattungDataGruppeSignalgeber& other) const;

    int m_AnzahlMasken = 0;
    QString m_Bezeichnung;
    bool m_Kontrastblende = false;
    std::vector<QString> m_MaskeSymbolName;
    BoolVector m_MaskeSymbolSystem;
    std::vector<TColor> m_MaskeFarbe;
    std::vector<float> m_MaskeDurchmesser;
    std::vector<TLeuchtmittel> m_MaskeLeuchtmittel;
    int m_AnzahlMaskenAnpassung = 0;
};

// The stored equipment of one signal group; its place in the database list is its group.
class DBSignalgeberausstattungDataGruppe : public DatabaseBase {
public:
    static constexpr int version = 1;
    static constexpr int patchVersion = 2;
    // Bytes of a group without heads; its patch takes at least 4.
    static constexpr qint64 minSize = 20;
    static constexpr qint64 minPatchSize = 4;

    DBSignalgeberausstattungDataGruppe() = default;
    explicit DBSignalgeberausstattungDataGruppe(const SignalgeberausstattungDataGruppe* source);

    // Sets the editing group's counts, then copies every stored head into it; heads the
    // record lacks keep the defaults the group gave them.
    void copyData(SignalgeberausstattungDataGruppe& target) const;

    void LoadData(StreamIn& in) override;
    void SaveData(QIODevice& out) override;
    void LoadUpdateDataVersion2(StreamIn& in);
    void SavePatchDataVersion2(QIODevice& out) const;

    bool operator==(const DBSignalgeberausstattungDataGruppe& other) const;

    int m_KFBP = 0;
    int m_AnzahlSignalgeber = 0;
    int m_AnzahlBegriffig = 0;
    std::vector<DBSignalgeberausstattungDataGruppeSignalgeber> m_Signalgeber;
};
