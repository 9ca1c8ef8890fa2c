/*
 * Copies the live globals on construction and writes them back in zurueck, which leaves its copies
 * untouched. The database is held by reference and must outlive the backup.
 */
#include "checks/DataSetBackup.h"

#include "checks/DataSetChecks.h"
#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "model/DataSet.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t StammZahl = sizeof SigGrpStM / sizeof SigGrpStM[0];
}

DatenSicherung::DatenSicherung(Database& db)
    : m_db(db)
    , m_snapshot(db.takeSnapshot())
    , m_saetze(std::make_unique<SAVE_TYP>())
    , m_zb(std::make_unique<ZB_TYP>(ZB))
    , m_wege(std::make_unique<WEGE_TYP>(Wegstrecken))
    , m_stamm(std::make_unique<STAMM_TYP[]>(StammZahl))
    , m_dirDaten(DirDaten)
{
    SaveAll(*m_saetze);
    std::copy_n(SigGrpStM, StammZahl, m_stamm.get());
    std::memcpy(m_vorspann, Vorspann, sizeof Vorspann);
}

// Defined here because the header only forward-declares the record types, and the unique_ptr
// members need them complete to delete them.
DatenSicherung::~DatenSicherung() = default;

void DatenSicherung::zurueck() const
{
    RecallAll(*m_saetze);
    ZB = *m_zb;
    Wegstrecken = *m_wege;
    std::copy_n(m_stamm.get(), StammZahl, SigGrpStM);
    std::memcpy(Vorspann, m_vorspann, sizeof Vorspann);
    m_db.restoreSnapshot(m_snapshot);
    DataSetOrigin::setDirDaten(m_dirDaten);
}
