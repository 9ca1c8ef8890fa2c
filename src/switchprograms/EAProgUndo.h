#pragma once
// The undo history of an interval editor: fixed records of the working copy and the chosen
// program in a temporary file that lives while the editor is shown. Each window has its own
// file, created exclusively under a unique name and readable by the owner only, so no two
// windows or running programs step through each other's history.

#include "model/SwitchPrograms.h"

#include <QString>

#include <memory>

class QTemporaryFile;

class TEAProgUndo {
public:
    // The working copy, then PWahl as a signed 32-bit little-endian number.
    static constexpr qint64 SatzGroesse = qint64(sizeof(EAP_TYP)) + 4;
    static_assert(SatzGroesse == 3592);

    TEAProgUndo();
    ~TEAProgUndo();
    TEAProgUndo(const TEAProgUndo&) = delete;
    TEAProgUndo& operator=(const TEAProgUndo&) = delete;

    // Creates the empty file in the folder; false when it could not be made, and the history
    // then does nothing.
    bool Oeffnen(const QString& folder);
    // Closes and deletes the file.
    void Schliessen();
    bool Gut() const { return m_gut; }
    QString RFile() const;

    // Writes record SpNum and counts it; the records after it are no longer reachable.
    void SEdit(const EAP_TYP& P, int PWahl);
    // Reads the record before the last one (the state before the last edit) and drops the
    // last; false, and nothing read, when there is none.
    bool Rueck(EAP_TYP& P, int& PWahl);
    bool RueckMoeglich() const { return m_gut && SpNum > 1; }

    int SpNum = 0;

private:
    std::unique_ptr<QTemporaryFile> m_file;
    bool m_gut = false;
};
