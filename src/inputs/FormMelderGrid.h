#pragma once
// A yes/no grid editor over a fixed [group][program] record of the data set: the form edits
// a copy of all 32 x 12 flags, made at every showing, writes the whole record back at OK
// (the cells outside the editable block included), and prints the record itself.

#include "dialogs/FormGridBase.h"
#include "model/BoolVectorVectorData.h"
#include "model/DetectorRecords.h"

class TFormMelderGrid : public TFormGridBase {
public:
    static constexpr int kGruppen = 32;
    static constexpr int kProgramme = 12;

    // cleared: the value of every flag after "Löschen".
    TFormMelderGrid(const QString& entryKey, const QString& designCaption, MELDER_TYP& record, bool cleared)
        : TFormGridBase(entryKey, designCaption)
        , m_record(record)
        , m_cleared(cleared)
    {
    }

    void ClearData() override
    {
        for (int g = 0; g < kGruppen; ++g)
            for (int p = 0; p < kProgramme; ++p)
                TempMD[g][p] = m_cleared;
    }
    void LoadData() override
    {
        LadeGespeichert(TempMD);
        m_pDataVector = &TempMD;
    }
    void SaveData() override
    {
        for (int g = 0; g < kGruppen; ++g)
            for (int p = 0; p < kProgramme; ++p)
                m_record[g][p] = TempMD[g][p] ? 1 : 0;
    }

    // The working copy, [group][program].
    bool zelle(int g, int p) { return TempMD[g][p]; }

protected:
    void LadeGespeichert(BoolVectorVector& target) override
    {
        target.clear();
        for (int g = 0; g < kGruppen; ++g)
            for (int p = 0; p < kProgramme; ++p)
                target[g][p] = m_record[g][p] != 0;
    }

    MELDER_TYP& m_record;

private:
    BoolVectorVector TempMD;
    bool m_cleared;
};
