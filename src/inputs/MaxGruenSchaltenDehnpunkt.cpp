/*
 * Binds the shared stored-grid editor to one extension point: the number given to the constructor
 * picks the window key, fills the caption and selects the record that load and save use.
 */
#include "inputs/MaxGruenSchaltenDehnpunkt.h"

#include "text/StringTools.h"

TFormMaxGruenSchaltenDehnpunkt1* FormMaxGruenSchaltenDehnpunkt1 = nullptr;
TFormMaxGruenSchaltenDehnpunkt2* FormMaxGruenSchaltenDehnpunkt2 = nullptr;

// Each number other than 1 takes the second window key, while m_DehnpunktNr keeps the number as
// given, so callers pass 1 or 2.
TFormMaxGruenSchaltenDehnpunkt::TFormMaxGruenSchaltenDehnpunkt(int DehnpunktNr)
    : TFormStoredGrid(DehnpunktNr == 1 ? EditorOpeners::FMaxGruenschaltenDehnpunkt1
                                       : EditorOpeners::FMaxGruenschaltenDehnpunkt2,
                      false)
    , m_DehnpunktNr(DehnpunktNr)
{
}

QString TFormMaxGruenSchaltenDehnpunkt::GetCaption(bool dialogCaption)
{
    return StringTools::substResourceString(dialogCaption ? 5300 : 5301, QStringLiteral("{1}"),
                                            QString::number(m_DehnpunktNr));
}

void TFormMaxGruenSchaltenDehnpunkt::load(const Database& db, MaxGruenSchaltenDehnpunktDataVector* target) const
{
    db.LoadData(target, m_DehnpunktNr);
}

void TFormMaxGruenSchaltenDehnpunkt::save(Database& db, const MaxGruenSchaltenDehnpunktDataVector* source)
{
    db.SaveData(source, m_DehnpunktNr);
}
