/*
 * Keeps a stack of fixed-size records in a temporary file, with SpNum counting the reachable ones.
 * SEdit writes at SpNum and Rueck steps back by one. A failed open, write or read clears m_gut,
 * which stops both until Oeffnen succeeds again.
 */
#include "switchprograms/EAProgUndo.h"

#include <QDir>
#include <QTemporaryFile>
#include <QtEndian>

#include <cstring>

TEAProgUndo::TEAProgUndo() = default;
TEAProgUndo::~TEAProgUndo() = default;

bool TEAProgUndo::Oeffnen(const QString& folder)
{
    Schliessen();
    m_file = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral("TEAPEdit-XXXXXX.TEF")));
    m_gut = m_file->open();
    if (!m_gut)
        m_file.reset();
    return m_gut;
}

void TEAProgUndo::Schliessen()
{
    m_file.reset();
    m_gut = false;
    SpNum = 0;
}

QString TEAProgUndo::RFile() const { return m_file ? m_file->fileName() : QString(); }

void TEAProgUndo::SEdit(const EAP_TYP& P, int PWahl)
{
    if (!m_gut)
        return;
    char satz[SatzGroesse];
    std::memcpy(satz, &P, sizeof P);
    qToLittleEndian<qint32>(PWahl, satz + sizeof P);
    m_gut = m_file->seek(SpNum * SatzGroesse) && m_file->write(satz, SatzGroesse) == SatzGroesse && m_file->flush();
    if (m_gut)
        ++SpNum;
}

bool TEAProgUndo::Rueck(EAP_TYP& P, int& PWahl)
{
    if (!RueckMoeglich())
        return false;
    char satz[SatzGroesse];
    // The last record is the current state, so the one before it is read: with SpNum 3 that is
    // record 1, and SpNum becomes 2.
    m_gut = m_file->seek((SpNum - 2) * SatzGroesse) && m_file->read(satz, SatzGroesse) == SatzGroesse;
    if (!m_gut)
        return false;
    std::memcpy(&P, satz, sizeof P);
    PWahl = qFromLittleEndian<qint32>(satz + sizeof P);
    --SpNum;
    return true;
}
