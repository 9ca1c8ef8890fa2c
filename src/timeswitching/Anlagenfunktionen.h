#pragma once
// "Anlagenfunktionen": the controller-wide functions of the data set (fault and sync outputs,
// restart after a fault, display light, print function, LED panel, special inputs, external
// program mode and further switches). What can be set follows the planned controller type and
// its firmware index; a setting the firmware lacks shows a placeholder and keeps its stored
// value. The controls are the working copy, written back on "Ok".

#include "dialogs/EditorForm.h"
#include "timeswitching/AnlagenfunktionenDruck.h"

#include <cstdint>
#include <functional>
#include <vector>

class IPrinter;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class TDigitField;

class TFormAnlagenfunktionen : public TEditorForm {
    Q_OBJECT
public:
    TFormAnlagenfunktionen();

    // Which firmware a setting needs, as the editor gates it.
    enum class Tor { Immer, Ab1, Ab5, Ab6, Ab6Panel, Ab8, Ab9, Ab11, Ab40 };
    static bool offen(Tor tor, int index, bool notKSL24);

    void SetKopieen(bool collate, int copies) { Druck.SetKopieen(collate, copies); }
    void Drucken(IPrinter& P) { Druck.Drucken(P); }

    // Handlers, also for tests.
    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();
    void TimerFormTimer();
    void RadioButtonNeuEnter();
    void RadioButtonNeuClick();
    void RadioButtonKeinNeuClick();
    void RadioButtonSofortClick();

    // The 25 ms ticks come only from the caller (tests), not from the window's own timer.
    void useInjectedTicks() { m_eigenerTakt = false; }
    int tag() const { return Tag; }
    int wahlNeustart() const { return WahlNeustart; }
    // Caption or enable changes the ticks made since the window was shown.
    int tickAenderungen() const { return m_tickAenderungen; }

protected:
    void FormShow() override;
    void FormHide() override;

private:
    struct Feld {
        std::function<int()> lesen;
        std::function<void(int)> schreiben;
    };
    struct Schalter {
        QCheckBox* box;
        Feld feld;
        Tor tor;
        bool platzhalter;
        bool loeschen;
    };
    struct Zahl {
        TDigitField* field;
        Feld feld;
        Tor tor;
        int platzhalter;
        int loeschen;
    };

    bool frei(Tor tor) const { return offen(tor, m_index, NotKSL24); }
    void gate(QWidget* control, Tor tor) { m_tore.push_back({control, tor}); }
    void SetEnables();
    void SetFreigaben();
    void RestoreWahl();
    // The captions and enable states the ticks follow; answers how many changed.
    int folgen();
    void RadioButtonImpuls1Click();
    void CheckBoxKeineBeschraenkungClick();
    int wahl() const;
    void setWahl(int wahl);
    void setEnabledIfChanged(QWidget* control, bool enabled);

    TAnlagenfunktionenDruck Druck;

    int8_t WahlNeustart = 0;
    bool NotKSL24 = true;
    int Tag = 0;
    int m_index = 0;
    bool m_eigenerTakt = true;
    int m_tickAenderungen = 0;
    bool m_fuellen = false;

    std::vector<Schalter> m_schalter;
    std::vector<Zahl> m_zahlen;
    std::vector<std::pair<QWidget*, Tor>> m_tore;
    std::vector<std::pair<TDigitField*, Tor>> m_upDownTore;

    QTimer* TimerForm = nullptr;
    QRadioButton* RadioButtonImpuls1 = nullptr;
    QRadioButton* RadioButtonDauer1 = nullptr;
    QRadioButton* RadioButtonImpuls2 = nullptr;
    QRadioButton* RadioButtonDauer2 = nullptr;
    QLabel* LabelDauer1 = nullptr;
    QLabel* LabelDauer2 = nullptr;
    QLabel* LabelSek1 = nullptr;
    QLabel* LabelSek2 = nullptr;
    TDigitField* Dauer1 = nullptr;
    TDigitField* Dauer2 = nullptr;
    QRadioButton* RadioButtonNeu = nullptr;
    QRadioButton* RadioButtonKeinNeu = nullptr;
    QRadioButton* RadioButtonSofort = nullptr;
    TDigitField* Nach = nullptr;
    TDigitField* StoerFrei = nullptr;
    TDigitField* Max = nullptr;
    QLabel* LabelNach2 = nullptr;
    QLabel* LabelStoerFreiA = nullptr;
    QLabel* LabelStoerFreiB = nullptr;
    QLabel* LabelStoerFrei2 = nullptr;
    QLabel* LabelMax1 = nullptr;
    QLabel* LabelMax2 = nullptr;
    QRadioButton* RadioButtonDunkel = nullptr;
    QRadioButton* RadioButtonBlinken = nullptr;
    QRadioButton* RadioButton1200 = nullptr;
    QRadioButton* RadioButton9600 = nullptr;
    QRadioButton* RadioButton19200 = nullptr;
    QRadioButton* RadioButtonRelais = nullptr;
    QRadioButton* RadioButtonManuell = nullptr;
    QCheckBox* CBAbfall1 = nullptr;
    QCheckBox* CBAbfall2 = nullptr;
    QCheckBox* CBSynInv1 = nullptr;
    QCheckBox* CBSynInv2 = nullptr;
    QCheckBox* CBAus = nullptr;
    QCheckBox* CBSynEin1 = nullptr;
    QCheckBox* CBSynEin2 = nullptr;
    QCheckBox* CheckBoxKeineBeschraenkung = nullptr;
    QComboBox* CbWarteSignale = nullptr;
    QComboBox* CBQuittungssignale = nullptr;
    TDigitField* DruckDauer = nullptr;
    TDigitField* Aus = nullptr;
    TDigitField* MelderEin = nullptr;
    TDigitField* MelderAus = nullptr;
    QLabel* LabelDruckDauer1 = nullptr;
    QLabel* LabelDruckDauer2 = nullptr;
    QLabel* LabelAus = nullptr;
    QLabel* LabelAusMinuten = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormAnlagenfunktionen* FormAnlagenfunktionen;
