/*
 * Offers the two plan types and reports the choice as the modal result. FormShow presets
 * everything for each showing, and the two buttons close with their own code.
 */
#include "coordination/Auswahl.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

TFormAuswahl::TFormAuswahl(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormAuswahl"));
    setWindowTitle(QStringLiteral("Signalzeitenplan erstellen"));
    auto* gruppe = new QGroupBox(QStringLiteral("Signalzeitenplantyp"), this);
    gruppe->setObjectName(QStringLiteral("GroupBoxTyp"));
    gruppe->setGeometry(8, 8, 284, 80);
    RadioButtonV = new QRadioButton(QStringLiteral("Verkehrsabhängig"), gruppe);
    RadioButtonV->setObjectName(QStringLiteral("RadioButtonV"));
    RadioButtonV->setGeometry(12, 22, 260, 20);
    RadioButtonF = new QRadioButton(QStringLiteral("Festzeitprogramm"), gruppe);
    RadioButtonF->setObjectName(QStringLiteral("RadioButtonF"));
    RadioButtonF->setGeometry(12, 48, 260, 20);
    ButtonOk = makeButton(QStringLiteral("Erstellen"), QStringLiteral("ButtonOk"), QRect(66, 98, 80, 25));
    ButtonAbbrechen = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("ButtonAbbrechen"), QRect(154, 98, 80, 25));
    // Wide enough for the title bar to show the caption whole beside its buttons.
    setClientSize(300, 132);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormAuswahl::ButtonOkClick);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &TFormAuswahl::ButtonAbbrechenClick);
    routeKeys();
}

// One dialog object can be shown repeatedly, so the earlier choice is reset here to
// traffic-actuated.
void TFormAuswahl::FormShow()
{
    RadioButtonV->setChecked(true);
    RadioButtonF->setChecked(false);
    // The focus starts on cancel rather than on the button that goes on to build programs.
    ButtonAbbrechen->setFocus();
    // Closing the window counts as cancelled.
    setModalResult(2);
}

// Both radio buttons share one parent, which makes them exclusive, so testing one decides.
void TFormAuswahl::ButtonOkClick() { closeWith(RadioButtonV->isChecked() ? 10 : 11); }

void TFormAuswahl::ButtonAbbrechenClick() { closeWith(2); }
