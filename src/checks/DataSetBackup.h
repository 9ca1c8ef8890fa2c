#pragma once
// The whole data set in memory as it stood at one moment: the fixed records, the header text,
// the intergreen parameters and distances, the group master copy, the extension database and
// the data file path. Whatever replaced the data set since (a load that failed, a read from a
// controller that did not complete) can be taken back with it.

#include "model/Database.h"

#include <QString>

#include <memory>

struct SAVE_TYP;
struct STAMM_TYP;
struct WEGE_TYP;
struct ZB_TYP;

class DatenSicherung {
public:
    explicit DatenSicherung(Database& db);
    ~DatenSicherung();
    DatenSicherung(const DatenSicherung&) = delete;
    DatenSicherung& operator=(const DatenSicherung&) = delete;

    // Puts everything back; can be done again.
    void zurueck() const;

private:
    Database& m_db;
    Database::Snapshot m_snapshot;
    std::unique_ptr<SAVE_TYP> m_saetze;
    std::unique_ptr<ZB_TYP> m_zb;
    std::unique_ptr<WEGE_TYP> m_wege;
    std::unique_ptr<STAMM_TYP[]> m_stamm;
    int8_t m_vorspann[80];
    QString m_dirDaten;
};
