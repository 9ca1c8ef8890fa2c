#pragma once
// "Tools": deletes the connected controller's flash memory, the data only or the data with
// the installation identification (request 5900, record 112), after a question. Closes only
// through "Schließen". Made on first use; a lost link destroys it.

#include "dialogs/LinkWindows.h"
#include "online/OnlineWindow.h"

#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;

class TFormTools : public TOnlineWindow, public EditorOpeners::ILinkFlashDelete {
    Q_OBJECT
public:
    TFormTools();

    // ILinkFlashDelete
    uint8_t GetKennung() override { return LKennung; }

    void RadioButtonDatenClick();
    void RadioButtonNichtsClick();
    void BitBtnClearClick();
    void ButtonSchliessenClick();
    // Raises an error on purpose, to try the crash report.
    [[noreturn]] void BtnTestZidevoClick();

protected:
    void FormShow() override;
    void NeueDaten() override;
    void Tick() override;
    bool NimmtAntworten() const override;
    void FormCloseQuery(bool& CanClose) override;

private:
    uint8_t LKennung = 0;
    bool DarfSchliessen = false;
    // A deletion was sent and its status record has not come yet.
    bool WartetAufLoeschen = false;

    QRadioButton* RadioButtonNichts = nullptr;
    QRadioButton* RadioButtonDaten = nullptr;
    QRadioButton* RadioButtonDatenKennung = nullptr;
    QPushButton* BitBtnClear = nullptr;
    QPushButton* BtnTestZidevo = nullptr;
    QPushButton* ButtonSchliessen = nullptr;
    QLabel* LabelVerbindung = nullptr;
};

extern TFormTools* FormTools;

void registerFormTools();
void unregisterFormTools();
