/*
 * Keeps snapshots as records of equal size, so record n starts at n * SatzGroesse. SpLNum counts
 * the records up to the current state, HRueckNum those after it that can be redone. Undo needs two
 * records, so the starting state has to be stored as well. A failed read or write clears m_gut,
 * which stops everything until Oeffnen succeeds.
 */
#include "plan/PlanUndo.h"

#include <QDir>
#include <QTemporaryFile>

#include <cstring>

TPlanUndo::TPlanUndo() = default;
// Defined here because unique_ptr needs the complete QTemporaryFile to delete it.
TPlanUndo::~TPlanUndo() = default;

bool TPlanUndo::Oeffnen(const QString& folder)
{
    Schliessen();
    // QTemporaryFile creates the file exclusively, under a name no other process holds,
    // readable and writable by the owner only.
    m_file = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral("TEdit-XXXXXX.TEF")));
    m_gut = m_file->open();
    if (!m_gut)
        m_file.reset();
    return m_gut;
}

void TPlanUndo::Schliessen()
{
    m_file.reset();
    m_gut = false;
    SpLNum = 0;
    HRueckNum = 0;
}

QString TPlanUndo::RFile() const
{
    return m_file ? m_file->fileName() : QString();
}

void TPlanUndo::SEdit(const PD_TYP& P, const STAMM_TYP (&stamm)[32], const Bruecken& bruecken)
{
    if (!m_gut)
        return;
    char satz[SatzGroesse];
    std::memcpy(satz, &P, sizeof P);
    std::memcpy(satz + sizeof P, stamm, sizeof stamm);
    std::memcpy(satz + sizeof P + sizeof stamm, &bruecken, sizeof bruecken);
    // After an undo this overwrites the first redo record; later ones stay in the file but are out
    // of reach once HRueckNum is 0. The flush brings out a write error now.
    m_gut = m_file->seek(SpLNum * SatzGroesse) && m_file->write(satz, SatzGroesse) == SatzGroesse && m_file->flush();
    if (!m_gut)
        return;
    ++SpLNum;
    HRueckNum = 0;
}

bool TPlanUndo::lies(int satz, PD_TYP& P, STAMM_TYP (&stamm)[32], Bruecken* bruecken)
{
    char daten[SatzGroesse];
    m_gut = m_file->seek(satz * SatzGroesse) && m_file->read(daten, SatzGroesse) == SatzGroesse;
    if (!m_gut)
        return false;
    std::memcpy(&P, daten, sizeof P);
    std::memcpy(stamm, daten + sizeof P, sizeof stamm);
    if (bruecken)
        std::memcpy(bruecken, daten + sizeof P + sizeof stamm, sizeof *bruecken);
    return true;
}

bool TPlanUndo::Rueck(PD_TYP& P, STAMM_TYP (&stamm)[32], Bruecken* bruecken)
{
    // With three snapshots the current one is record 2. Rueck reads record 1 and leaves SpLNum 2
    // and HRueckNum 1, and Vor then reads record 2 again.
    if (!RueckMoeglich() || !lies(SpLNum - 2, P, stamm, bruecken))
        return false;
    --SpLNum;
    ++HRueckNum;
    return true;
}

bool TPlanUndo::Vor(PD_TYP& P, STAMM_TYP (&stamm)[32], Bruecken* bruecken)
{
    if (!VorMoeglich() || !lies(SpLNum, P, stamm, bruecken))
        return false;
    ++SpLNum;
    --HRueckNum;
    return true;
}
