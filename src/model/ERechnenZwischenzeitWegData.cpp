#include "ERechnenZwischenzeitWegData.h"

#include "IntergreenCalcRecords.h"

ERechnenZwischenzeitWegData::ERechnenZwischenzeitWegData(ERechnenZwischenzeitWegDataVector* parent)
    : m_parent(parent)
{
}

int ERechnenZwischenzeitWegData::getVon() const
{
    return m_parent ? m_parent->getVon() : 0;
}

int ERechnenZwischenzeitWegData::getNach() const
{
    return m_parent ? m_parent->getNach() : 0;
}

float ERechnenZwischenzeitWegData::getEWeg() const
{
    return ZB.MitEinfahrzeiten != 0 ? m_EWeg : 0.0f;
}

void ERechnenZwischenzeitWegData::setSpurkennungR(const QString& value)
{
    m_SpurkennungR = value;
    m_SpurkennungNochNichtGesetzt = false;
}

void ERechnenZwischenzeitWegData::setSpurkennungE(const QString& value)
{
    m_SpurkennungE = value;
    m_SpurkennungNochNichtGesetzt = false;
}

ERechnenZwischenzeitWegDataVector::ERechnenZwischenzeitWegDataVector(int von, int nach)
    : m_von(von)
    , m_nach(nach)
{
}

void ERechnenZwischenzeitWegDataVector::append(std::unique_ptr<ERechnenZwischenzeitWegData> row)
{
    m_rows.push_back(std::move(row));
}

ERechnenZwischenzeitWegDataVector* ERechnenZwischenzeitWegDataVectorMap::find(int von, int nach) const
{
    const auto it = m_map.find({von, nach});
    return it == m_map.end() ? nullptr : it->second.get();
}

ERechnenZwischenzeitWegDataVector& ERechnenZwischenzeitWegDataVectorMap::add(int von, int nach)
{
    auto& slot = m_map[{von, nach}];
    if (!slot)
        slot = std::make_unique<ERechnenZwischenzeitWegDataVector>(von, nach);
    return *slot;
}
