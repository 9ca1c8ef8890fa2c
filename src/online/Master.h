#pragma once
// The master/slave dialog of the switchable single controllers: reads the mode the
// connected controller runs in, lets the user choose another and, once the user code is
// entered, writes it into the controller for as long as the dialog stays open.

#include "dialogs/LinkWindows.h"
#include "dialogs/SmallDialog.h"

#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TShape;

namespace OnlineTicks {
class ITicker;
}

class TFormMaster : public TSmallDialog, public EditorOpeners::ILinkMasterSlave {
    Q_OBJECT
public:
    explicit TFormMaster(QWidget* parent = nullptr);
    ~TFormMaster() override;

    // ILinkMasterSlave
    void TypDa() override;
    void AntwortDa() override;

    // The access-code dialog accepted the code.
    void CodeEingegeben();

    void ButtonOkClick();
    void ButtonAbbruchClick();

    // The selected item: 0 single, 1 master, 2 slave; -1 for none.
    int ItemIndex() const;

    QLabel* Label3 = nullptr;
    TShape* ShapeUeb = nullptr;
    QGroupBox* RadioGroupTyp = nullptr;
    QRadioButton* Items[3] = {};
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    // Shown while the controller line is closed.
    QLabel* LabelVerbindung = nullptr;

protected:
    void FormShow() override;
    void FormHide() override;

private:
    void waehle(int index);
    // Whether the controller line is open; the label says so when it is not.
    bool leitungDa();

    QButtonGroup* m_gruppe = nullptr;
    std::unique_ptr<OnlineTicks::ITicker> m_leitung;
};

extern TFormMaster* FormMaster;

// Registers the dialog, made on first use into FormMaster, and its step after the code entry.
void registerFormMaster();
void unregisterFormMaster();
