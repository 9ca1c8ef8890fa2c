#pragma once
// A yes/no grid editor whose matrix is a record of the extension database: the form owns the
// matrix, loads it on every showing, stores it on OK, and tells whether the stored record
// holds a "yes". Without a database (no main window) there is nothing to load, and OK stores
// nothing rather than an empty matrix over data it never saw.

#include "dialogs/EditorOpeners.h"
#include "dialogs/FormGridBase.h"
#include "model/BoolVectorVectorData.h"
#include "model/DataSetHost.h"
#include "model/Database.h"

template <typename Vector>
class TFormStoredGrid : public TFormGridBase, public EditorOpeners::IDataPresence {
public:
    static constexpr int kGruppen = 32;
    static constexpr int kProgramme = 12;

    TFormStoredGrid(const QString& entryKey, bool cleared)
        : TFormGridBase(entryKey, QStringLiteral("Basisdialog für ein Bool Grid"))
        , m_cleared(cleared)
    {
    }

    void ClearData() override
    {
        for (int g = 0; g < kGruppen; ++g)
            for (int p = 0; p < kProgramme; ++p)
                m_matrix[g][p] = m_cleared;
    }
    void LoadData() override
    {
        m_matrix.clear();
        m_pDataVector = &m_matrix;
        if (const Database* db = hostDatabase())
            load(*db, &m_matrix);
    }
    void SaveData() override
    {
        if (Database* db = hostDatabase())
            save(*db, &m_matrix);
    }
    bool GetChanged() override
    {
        Vector stored;
        if (const Database* db = hostDatabase())
            load(*db, &stored);
        return jaIn(stored);
    }
    bool DatenVorhanden() override { return GetChanged(); }
    // What GetChanged answers, without a grid: nr names the record as the subclass's load
    // does (the extension point of the maximum-green grids).
    template <typename... Nr>
    static bool JaGespeichert(Nr... nr)
    {
        Vector stored;
        if (const Database* db = hostDatabase())
            db->LoadData(&stored, nr...);
        return jaIn(stored);
    }

    // The matrix being edited, [group][program].
    const Vector& matrix() const { return m_matrix; }
    bool zelle(int g, int p) const
    {
        return g < int(m_matrix.size()) && m_matrix.at(size_t(g))[p];
    }

protected:
    void LadeGespeichert(BoolVectorVector& target) override
    {
        Vector stored;
        if (const Database* db = hostDatabase())
            load(*db, &stored);
        target = stored;
    }
    virtual void load(const Database& db, Vector* target) const = 0;
    virtual void save(Database& db, const Vector* source) = 0;

private:
    static bool jaIn(Vector& stored)
    {
        for (int g = 0; g < kGruppen && g < int(stored.size()); ++g) {
            const BoolVector& row = stored[g];
            for (int p = 0; p < kProgramme && p < int(row.size()); ++p) {
                if (row[p])
                    return true;
            }
        }
        return false;
    }

    Vector m_matrix;
    bool m_cleared;
};
