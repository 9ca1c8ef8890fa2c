/*
 * Carries one intergreen path between a calculation row, its stored record and the database
 * stream. The constructor takes the values from a row, and CreateNewERechnenZwischenzeitWegData
 * builds a new row from them. SaveData and LoadData must keep the same field order.
 */
#include "DBZwischenzeitWegData.h"

#include "ERechnenZwischenzeitWegData.h"

DBZwischenzeitWegData::DBZwischenzeitWegData(const ERechnenZwischenzeitWegData* row)
    : m_von(row->getVon())
    , m_nach(row->getNach())
    , m_SpurkennungR(row->m_SpurkennungR)
    , m_SpurkennungE(row->m_SpurkennungE)
    , m_UWeg(row->m_UWeg)
    , m_EWeg(row->getEWeg())
    , m_Ev(row->m_Ev)
    , m_Rv(row->m_Rv)
    , m_FL(row->m_FL)
    , m_Tue(row->m_Tue)
{
}

void DBZwischenzeitWegData::LoadData(StreamIn& in)
{
    LoadVersionExact(in, version, "DBZwischenzeitWegData");
    Load(in, &m_von);
    Load(in, &m_nach);
    Load(in, &m_SpurkennungR);
    Load(in, &m_SpurkennungE);
    Load(in, &m_UWeg);
    Load(in, &m_EWeg);
    Load(in, &m_Ev);
    Load(in, &m_Rv);
    Load(in, &m_FL);
    Load(in, &m_Tue);
}

void DBZwischenzeitWegData::SaveData(QIODevice& out)
{
    // Version, two group numbers, two empty texts and six floats take 4 + 8 + 8 + 24 = 44 bytes,
    // which is minSize; a new field changes that sum.
    Save(out, &version);
    Save(out, &m_von);
    Save(out, &m_nach);
    Save(out, &m_SpurkennungR);
    Save(out, &m_SpurkennungE);
    Save(out, &m_UWeg);
    Save(out, &m_EWeg);
    Save(out, &m_Ev);
    Save(out, &m_Rv);
    Save(out, &m_FL);
    Save(out, &m_Tue);
}

std::unique_ptr<ERechnenZwischenzeitWegData>
DBZwischenzeitWegData::CreateNewERechnenZwischenzeitWegData(ERechnenZwischenzeitWegDataVector* parent) const
{
    // The group numbers are not handed to the row, so choosing a fitting parent is up to the
    // caller.
    auto row = std::make_unique<ERechnenZwischenzeitWegData>(parent);
    row->setSpurkennungR(m_SpurkennungR);
    row->setSpurkennungE(m_SpurkennungE);
    row->m_UWeg = m_UWeg;
    row->m_EWeg = m_EWeg;
    row->m_Ev = m_Ev;
    row->m_Rv = m_Rv;
    row->m_FL = m_FL;
    row->m_Tue = m_Tue;
    return row;
}

bool DBZwischenzeitWegData::operator==(const DBZwischenzeitWegData& other) const
{
    // Makes a record equal to itself even if a float is NaN; the floats below are compared
    // exactly, without tolerance.
    if (this == &other)
        return true;
    return m_von == other.m_von && m_nach == other.m_nach && m_SpurkennungR == other.m_SpurkennungR
        && m_SpurkennungE == other.m_SpurkennungE && m_UWeg == other.m_UWeg && m_EWeg == other.m_EWeg
        && m_Ev == other.m_Ev && m_Rv == other.m_Rv && m_FL == other.m_FL && m_Tue == other.m_Tue;
}
