#pragma once
// "Überwachungen Gruppe": the lamp cards of one signal group with several cards, one panel per
// card, on which the user makes single lamps of that card fail. Cards beyond the group's
// card count are disabled. The close box only hides it; the cards keep their failures.

#include "online/LifeTestAmpelGruppe.h"

#include <QWidget>

#include <memory>
#include <vector>

class QFrame;
class QGroupBox;

class TFormLifeTestGroup : public QWidget {
    Q_OBJECT
public:
    TFormLifeTestGroup();
    ~TFormLifeTestGroup() override;

    void setParentLight(LifeTestAmpelGruppe* parent);
    int getLights(int card) const;
    void setLights(int card, int lights);
    LifeTestAmpelGruppe::FailureMap getFailure(int card) const;
    void setFailure(int card, const LifeTestAmpelGruppe::FailureMap& failures);
    LifeTestAmpelGruppe::TAmpelGruppenTyp getAmpelGruppenTyp(int card) const;
    void setAmpelGruppenTyp(int card, LifeTestAmpelGruppe::TAmpelGruppenTyp typ);
    void BtnFailureClick(LifeTestAmpelGruppe* sender);

    LifeTestAmpelGruppe* card(int index) const;

    QGroupBox* GroupBoxDescription = nullptr;
    QFrame* PanelTemplate = nullptr;

private:
    LifeTestAmpelGruppe* m_pParent = nullptr;
    std::vector<std::unique_ptr<LifeTestAmpelGruppe>> m_vecLifeTestAmpelGruppe;
};
