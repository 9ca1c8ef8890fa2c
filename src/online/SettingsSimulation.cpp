/*
 * Lets the user pick two background colours for the signal lamps and two on/off options, with four
 * sample lamps as the preview. The constructor builds the controls and lamps without any stored
 * values; FormShow loads those from TSettings each time. In between, the check boxes and the lamps
 * themselves hold the pending choice, and the colour buttons, the default button and the clear
 * button change only these. ButtonOkClick alone writes to TSettings, so closing with the cancel
 * button leaves the stored values as they were.
 */
#include "online/SettingsSimulation.h"

#include "common/MessageHook.h"
#include "common/Settings.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/ModalRunner.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "widgets/DisplayScaling.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

#include <cmath>

TFormSettingsSimulation* FormSettingsSimulation = nullptr;

namespace {

// FormShow reads under these keys and ButtonOkClick writes under them. A changed spelling would no
// longer find a value stored earlier, and the default passed to the read would apply.
const QString kSimuBeepKey = QStringLiteral("LT_BeepVirtuelleTastatur");
const QString kSimuStartClearErrorsKey = QStringLiteral("LT_SimuStartClearErrors");
const QString kSimuColor1Key = QStringLiteral("LT_AmpelgruppeColor1");
const QString kSimuColor2Key = QStringLiteral("LT_AmpelgruppeColor2");

// The sample lamps: red, green with demand, red, amber.
constexpr int kSampleLights[4] = {12, 1, 12, 2};

} // namespace

using namespace EinstellControls;

// PanelTemplate has to exist before the lamp loop, because each lamp is built from it and takes
// its position from it.
TFormSettingsSimulation::TFormSettingsSimulation(QWidget* parent)
    : TEinstellFenster(EditorOpeners::FSimulationmitCPUNotsteuerung, parent)
{
    setObjectName(QStringLiteral("FormSettingsSimulation"));
    setWindowTitle(QStringLiteral("Einstellungen Simulation mit CPU / Notsteuerung"));
    setClientSize(573, 261);
    QPalette cream = palette();
    cream.setColor(QPalette::Window, QColor(255, 251, 240));
    setPalette(cream);
    setAutoFillBackground(true);

    GroupBoxLights = groupBox(this, "GroupBoxLights", QStringLiteral("Hintergrundfarbe Signalgeberanzeige"),
                              QRect(8, 8, 406, 212));
    PanelTemplate = designGroupPanel(GroupBoxLights, QStringLiteral("PanelTemplate"));
    BtnChangeGrp1 = button(GroupBoxLights, "BtnChangeGrp1", QStringLiteral("Ändern"), QRect(8, 180, 72, 25));
    BtnChangeGrp2 = button(GroupBoxLights, "BtnChangeGrp2", QStringLiteral("Ändern"), QRect(87, 180, 72, 25));
    BtnStandard = button(GroupBoxLights, "BtnStandard", QStringLiteral("Standard"), QRect(324, 180, 75, 25));
    for (QPushButton* b : {BtnChangeGrp1, BtnChangeGrp2})
        b->setToolTip(QStringLiteral("Farbe ändern"));
    BtnStandard->setToolTip(QStringLiteral("Farbe Standardeinstellung"));

    GroupBoxFlags = groupBox(this, "GroupBoxFlags", QStringLiteral("Optionen"), QRect(422, 8, 143, 212));
    CbBeepVirtuelleTastatur = make<QCheckBox>(GroupBoxFlags, "CbBeepVirtuelleTastatur",
                                              QStringLiteral("Tastenton virtuelle\nTastaturen"), QRect(10, 24, 128, 34));
    CbStartClearErrors = make<QCheckBox>(GroupBoxFlags, "CbStartClearErrors",
                                         QStringLiteral("Taste Start löscht\nalle Störungen"), QRect(10, 66, 128, 34));

    BtnClear = button(this, "BtnClear", QStringLiteral("Löschen"), 328, 228);
    BtnCancel = button(this, "BtnCancel", QStringLiteral("Abbrechen"), 409, 228);
    BtnOK = button(this, "BtnOK", QStringLiteral("OK"), 490, 228);

    const float s = TDisplayScaling(this).displaySkalierungsFaktor;
    // The pitch is cut to whole pixels once and then multiplied, so the gaps stay equal: at a
    // factor of 1.25, 98.75 becomes 98 and the lamps stand at offsets 0, 98, 196 and 294.
    // Unscaled, 79 is also the distance between the two colour buttons (8 and 87).
    const int step = int(std::trunc(79 * s));
    for (int i = 0; i < 4; ++i) {
        auto sample = std::make_unique<LifeTestAmpelGruppe>(PanelTemplate, i + 1, i * step + PanelTemplate->x(),
                                                            PanelTemplate->y(), 0);
        sample->setCaption(StringTools::substResourceString(11400, QStringLiteral("{1}"), QString::number(i + 1)));
        sample->setLights(0, kSampleLights[i]);
        // The vector owns the lamp from here on. Its index is one less than the number in the
        // caption: index 0 shows 1.
        m_vecLifeTestAmpelGruppe.push_back(std::move(sample));
    }
    m_vecLifeTestAmpelGruppe[1]->setLEDAnf(true);

    connect(BtnChangeGrp1, &QPushButton::clicked, this, [this] { BtnChangeGrp1Click(); });
    connect(BtnChangeGrp2, &QPushButton::clicked, this, [this] { BtnChangeGrp2Click(); });
    connect(BtnStandard, &QPushButton::clicked, this, [this] { BtnStandardClick(); });
    connect(BtnClear, &QPushButton::clicked, this, [this] { BtnClearClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys();
}

TFormSettingsSimulation::~TFormSettingsSimulation() = default;

// The defaults for missing entries match those of BtnStandardClick and BtnClearClick; change them
// together.
void TFormSettingsSimulation::FormShow()
{
    showEntry();
    TSettings* settings = TSettings::getInstance();
    CbBeepVirtuelleTastatur->setChecked(settings->ReadBool(kSimuBeepKey, false));
    CbStartClearErrors->setChecked(settings->ReadBool(kSimuStartClearErrorsKey, false));
    setSampleColour(0, settings->ReadInteger(kSimuColor1Key, TColors::clCream));
    setSampleColour(1, settings->ReadInteger(kSimuColor2Key, TColors::clInactiveCaption));
    BtnOK->setFocus();
}

// Two colours alternate over four lamps: index 0 colours lamps 0 and 2, index 1 colours lamps 1
// and 3. Only 0 and 1 are valid, since index + 2 must stay within the four.
void TFormSettingsSimulation::setSampleColour(int index, TColor colour)
{
    sample(index)->setBackgroundColor(colour);
    sample(index + 2)->setBackgroundColor(colour);
}

// The picker starts from the colour the lamp shows now. Unless it is accepted, both lamps of the
// pair keep that colour.
void TFormSettingsSimulation::changeColour(int index)
{
    QColorDialog dialog(TColors::toQColor(sample(index)->getBackgroundColor()), this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    if (ModalRunner::run(dialog) != QDialog::Accepted)
        return;
    setSampleColour(index, TColors::fromQColor(dialog.currentColor()));
}

void TFormSettingsSimulation::BtnStandardClick()
{
    setSampleColour(0, TColors::clCream);
    setSampleColour(1, TColors::clInactiveCaption);
}

// Any answer but yes leaves everything as it is. After a yes the defaults are only shown; they
// reach the settings with OK.
void TFormSettingsSimulation::BtnClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    CbBeepVirtuelleTastatur->setChecked(false);
    CbStartClearErrors->setChecked(false);
    BtnStandardClick();
}

void TFormSettingsSimulation::ButtonOkClick()
{
    TSettings* settings = TSettings::getInstance();
    settings->WriteBool(kSimuBeepKey, CbBeepVirtuelleTastatur->isChecked());
    settings->WriteBool(kSimuStartClearErrorsKey, CbStartClearErrors->isChecked());
    // Lamps 0 and 1 are enough, as 2 and 3 carry the same two colours.
    settings->WriteInteger(kSimuColor1Key, sample(0)->getBackgroundColor());
    settings->WriteInteger(kSimuColor2Key, sample(1)->getBackgroundColor());
    closeByButton();
}

void TFormSettingsSimulation::BtnCancelClick() { closeByButton(); }

void registerFormSettingsSimulation()
{
    EditorOpeners::addFormMadeOnFirstUse(EditorOpeners::FSimulationmitCPUNotsteuerung, FormSettingsSimulation,
                                         [] { return new TFormSettingsSimulation; });
}

void unregisterFormSettingsSimulation()
{
    // The registration goes before the form, so that the opener holds no entry for a deleted
    // dialog. If the dialog was never made, the pointer is null and the delete does nothing.
    EditorOpeners::remove(EditorOpeners::FSimulationmitCPUNotsteuerung);
    delete FormSettingsSimulation;
    FormSettingsSimulation = nullptr;
}
