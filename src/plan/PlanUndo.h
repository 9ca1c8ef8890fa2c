#pragma once
// The undo history of the plan editor: fixed records of the edited program, the group
// master data and the sync points' bridge counts (held controller-wide, not in the program)
// in a temporary file that lives while the editor is shown. The file belongs to
// this process alone (unique name, owner-only), so two running programs never step through
// each other's history.

#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"

#include <QString>

#include <memory>

class QTemporaryFile;

// The missing sync pulses after which each sync point's automatic bridge starts.
struct TPlanUndoBruecken {
    int32_t fehla1 = 0;
    int32_t fehla2 = 0;
};

class TPlanUndo {
public:
    using Bruecken = TPlanUndoBruecken;
    static constexpr qint64 SatzGroesse =
        qint64(sizeof(PD_TYP)) + qint64(sizeof(STAMM_TYP)) * 32 + qint64(sizeof(Bruecken));
    static_assert(SatzGroesse == 10968);

    TPlanUndo();
    ~TPlanUndo();
    TPlanUndo(const TPlanUndo&) = delete;
    TPlanUndo& operator=(const TPlanUndo&) = delete;

    // Creates the empty file in the folder; the counters start again. False when it could
    // not be created: snapshot, undo and redo then do nothing.
    bool Oeffnen(const QString& folder);
    // Closes and deletes the file (DeleteEditFiles).
    void Schliessen();
    bool Gut() const { return m_gut; }
    QString RFile() const;

    // Writes the next snapshot and discards the redo states.
    void SEdit(const PD_TYP& P, const STAMM_TYP (&stamm)[32], const Bruecken& bruecken = {});
    // Reads the snapshot before the current one; false (nothing read) when there is none.
    // The bridge counts are read into bruecken where one is given.
    bool Rueck(PD_TYP& P, STAMM_TYP (&stamm)[32], Bruecken* bruecken = nullptr);
    // Reads the snapshot after the current one; false when there is none.
    bool Vor(PD_TYP& P, STAMM_TYP (&stamm)[32], Bruecken* bruecken = nullptr);

    bool RueckMoeglich() const { return m_gut && SpLNum > 1; }
    bool VorMoeglich() const { return m_gut && HRueckNum > 0; }

    int SpLNum = 0;
    int HRueckNum = 0;

private:
    bool lies(int satz, PD_TYP& P, STAMM_TYP (&stamm)[32], Bruecken* bruecken);

    std::unique_ptr<QTemporaryFile> m_file;
    bool m_gut = false;
};
