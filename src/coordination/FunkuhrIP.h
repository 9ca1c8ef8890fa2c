#pragma once
// "Netzwerkeinstellungen Funkuhr ändern": the address, subnet mask and DHCP switch of the
// radio clock of a connected controller, sent at once as record 114, command 2, on the
// controller line, outside the link's send steps; nothing is stored. The output window opens
// it with what the controller last reported and closes it when it hides itself. It stays on
// top of the other windows and has no window-list entry.

#include "dialogs/EditorForm.h"

#include <array>
#include <cstdint>

class IFunkuhrStatus;
class QCheckBox;
class QPushButton;
class TDigitField;

class TFormFunkuhrIP : public TEditorForm {
    Q_OBJECT
public:
    TFormFunkuhrIP();

    // The only way to show the dialog: with the output window's last status values.
    void Zeigen(IFunkuhrStatus& status);
    // The output window hides: the dialog closes without a question and sends nothing.
    void Schliessen();

    // The address "Standard" fills in: a private address.
    static constexpr std::array<uint8_t, 4> kStandardAdresse{192, 168, 1, 100};

    // Handlers, also for tests.
    void ButtonOkClick() override;
    void ButtonStandardClick();
    void ButtonAbbruchClick();

protected:
    void FormShow() override;
    void FormHide() override;

private:
    void SetFreigaben();
    void setMaske();

    std::array<TDigitField*, 8> PMemo{};
    std::array<uint8_t, 9> result{};
    bool InitFertig = false;
    IFunkuhrStatus* m_status = nullptr;
    QCheckBox* CheckBoxDHCP = nullptr;
    QPushButton* ButtonStandard = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormFunkuhrIP* FormFunkuhrIP;
