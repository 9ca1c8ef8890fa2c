#pragma once
// "Bezeichnungen Parameterlisten": a free name of up to 24 characters for each of the 24
// parameter lists, stored in the extension database; the extension-time lists show them.

#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"

#include <vector>

class QLineEdit;
class QPushButton;

class TFormBezeichnungenParameterlisten : public TEditorForm, public EditorOpeners::IDataPresence {
    Q_OBJECT
public:
    static constexpr int kListen = 24;

    TFormBezeichnungenParameterlisten();

    // Some list has a name: in the edits while the window shows, else in the stored names.
    bool GetDatenVorhanden();
    bool DatenVorhanden() override { return GetDatenVorhanden(); }
    // Some list has a stored name.
    static bool NamenGespeichert();

    void BtnOkClick();
    void BtnAbbruchClick();
    void BitBtnLoeschenClick();

protected:
    void FormShow() override;
    void FormHide() override;
    int UebernehmenFrage() const override { return 9400; }
    void FormCloseQuery(bool& CanClose) override;

private:
    std::vector<QLineEdit*> m_EditVector;
    bool bOkPressed = false;
    bool bCancelPressed = false;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnAbbruch = nullptr;
    QPushButton* BitBtnLoeschen = nullptr;
};

extern TFormBezeichnungenParameterlisten* FormBezeichnungenParameterlisten;
