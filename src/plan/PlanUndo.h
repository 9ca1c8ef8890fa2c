#pragma once
// The undo history of the plan editor: fixed records of the edited program and the group
// master data in a temporary file that lives while the editor is shown. The file belongs to
// this process alone (unique name, owner-only), so two running programs never step through
// each other's history.

#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"

#include <QString>

#include <memory>

class QTemporaryFile;

class TPlanUndo {
public:
    static constexpr qint64 SatzGroesse = qint64(sizeof(PD_TYP)) + qint64(sizeof(STAMM_TYP)) * 32;
    static_assert(SatzGroesse == 10960);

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
    void SEdit(const PD_TYP& P, const STAMM_TYP (&stamm)[32]);
    // Reads the snapshot before the current one; false (nothing read) when there is none.
    bool Rueck(PD_TYP& P, STAMM_TYP (&stamm)[32]);
    // Reads the snapshot after the current one; false when there is none.
    bool Vor(PD_TYP& P, STAMM_TYP (&stamm)[32]);

    bool RueckMoeglich() const { return m_gut && SpLNum > 1; }
    bool VorMoeglich() const { return m_gut && HRueckNum > 0; }

    int SpLNum = 0;
    int HRueckNum = 0;

private:
    bool lies(int satz, PD_TYP& P, STAMM_TYP (&stamm)[32]);

    std::unique_ptr<QTemporaryFile> m_file;
    bool m_gut = false;
};
