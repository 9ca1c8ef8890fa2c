/*
 * Ties the check boxes of the shared switch form to the GrpAktiv flags of the global data, which
 * the two overridden accessors read and write directly, without a copy in between.
 */
#include "groups/AktiveGruppen.h"

#include "dialogs/EditorOpeners.h"
#include "dialogs/FormTools.h"
#include "model/GeneralData.h"
#include "text/Texts.h"

#include <QCheckBox>
#include <QLabel>

TFormAktiveGruppen* FormAktiveGruppen = nullptr;

TFormAktiveGruppen::TFormAktiveGruppen()
    : TGruppenSchalterForm(EditorOpeners::FAktiveGruppen, QStringLiteral("Aktive Gruppen"),
                           {TextId(2100), TextId(2101), TextId(2104), TextId(2102), TextId(2103)}, 10, 30)
{
    Label4 = new QLabel(QStringLiteral("Gruppen die angesteuert werden"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(20, 14, 300, 17);
    routeKeys();
}

bool TFormAktiveGruppen::schalter(int i) const { return AD.GrpAktiv[i] != 0; }

// Stores exactly 1 or 0, whereas schalter() takes whatever value is not 0 as on.
void TFormAktiveGruppen::setzeSchalter(int i, bool on) { AD.GrpAktiv[i] = on ? 1 : 0; }

void TFormAktiveGruppen::FormShow()
{
    TGruppenSchalterForm::FormShow();
    PCheckBoxG[0]->setFocus();
    SimTABST();
}
