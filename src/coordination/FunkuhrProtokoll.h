#pragma once
// "Protokollmodus Funkuhr": how the controller runs the protocol mode of its radio clock:
// the operating mode, in manual mode which cycle time it sends, and for a fixed cycle time
// one per program. Choices the mode does not use are shown, and stored, as 0. "Ok" checks
// the entries before it stores them: every present program needs a fixed cycle time when
// that is chosen; a refused "Ok" stores nothing.

#include "coordination/ProgrammZeilen.h"

#include <cstdint>

class QComboBox;
class QGroupBox;
class QRadioButton;

class TFormFunkuhrProtokoll : public TProgrammZeilenForm {
    Q_OBJECT
public:
    TFormFunkuhrProtokoll();

    // Handlers, also for tests.
    void ButtonOkClick() override;
    void ButtonAbbruchClick() override;
    void ButtonClearClick() override;
    void ComboBoxBetriebChange();
    void RadioGroupUmlaufClick();

    int betArt() const { return BetArt; }
    int umMode() const { return UmMode; }

protected:
    void FormShow() override;
    void FormCloseQuery(bool& CanClose) override;
    void ZeileGeaendert() override { SetFreigaben(); }

private:
    void SetFreigaben();
    int radioPosition() const;
    void setRadioPosition(int position);
    // A present program would be stored without its fixed cycle time.
    bool fehlendeUmlaufzeit() const;

    bool Okged = false;
    bool Abged = false;
    uint8_t BetArt = 0;
    uint8_t UmMode = 0;
    QComboBox* ComboBoxBetrieb = nullptr;
    QGroupBox* RadioGroupUmlauf = nullptr;
    QRadioButton* Umlauf[3] = {};
};

extern TFormFunkuhrProtokoll* FormFunkuhrProtokoll;
