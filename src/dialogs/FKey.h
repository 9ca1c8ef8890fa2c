#pragma once
// The access-code dialog. The caller's mode word says which code is asked for and what an
// accepted one does: the service code for service functions, the unlock code that lets
// every program's intergreen and interlock matrices be edited, the keyword code for output
// shifting, and the user code that is stored for the controller link. The typed code is
// masked, compared through AccessCodes, and kept nowhere but the link's code buffer.

#include "SmallDialog.h"

#include <cstdint>

namespace FormHooks {
enum class Hook;
}

class QLabel;
class QLineEdit;
class QPushButton;

class TFormKey : public TSmallDialog {
    Q_OBJECT
public:
    // Bits of the mode word; several are combined.
    enum : uint32_t {
        KeyService = 0x1,          // the service code unlocks KeyErgebnis, KeyGrMinLim0, KeyUeberwService
        KeyMeldung = 0x2,          // report a refusal
        KeyUeberwService = 0x4,    // with the service code: open the monitoring switches
        KeyBenutzer = 0x8,         // user code: stored for the controller link
        KeyUeberw = 0x10,          // open the monitoring switches without a code test
        KeyErgebnis = 0x20,        // with the service code: accepted
        KeyMaster = 0x40,          // the master/slave dialog goes on once the code is stored
        KeyGrMinLim0 = 0x80,       // with the service code: minimum greens may go down to 0
        KeyFreischalt = 0x100,     // unlock code: every program's matrices become editable
        KeySchluesselwort = 0x200, // keyword code
        KeyPruefen = 0x800,        // have the controller check the stored user code
        KeyPruefen2 = 0x1000,      // the same
    };

    explicit TFormKey(QWidget* parent = nullptr);

    void SetSForm(uint32_t mode) { SForm = mode; }
    uint32_t getSForm() const { return SForm; }
    bool GetErgebnis() const { return Ergebnis; }
    void ResetOk() { Ergebnis = false; }

    void ButtonOkClick();
    void ButtonAbbrechenClick();

protected:
    void FormShow() override;
    void FormHide() override;
    bool CloseQuery() override;
    void FormKeyDown(int& key, QWidget* target) override;
    void changeEvent(QEvent* event) override;

private:
    void FormDeactivate();
    void openMonitoringSwitches();
    void runOrSayNotAvailable(FormHooks::Hook hook);

    QLabel* Label1 = nullptr;
    QLineEdit* EditCode = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;
    QPushButton* ButtonOk = nullptr;

    bool Ergebnis = false;
    uint32_t SForm = 0;
    bool AbbruchAnf = false;
    bool CVor = false;
};

// The one access-code dialog once it is made; null before.
extern TFormKey* FormKey;

// The access-code dialog, made at its first use; null when the program has none.
TFormKey* keyDialog();
