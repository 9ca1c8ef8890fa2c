#pragma once
// "Standard Programmfreigabe": which of the twelve programs are released, the emergency,
// start and manual program and the program names. Unticking a program that holds data
// deletes its data at once after a question; deletions not confirmed with OK can be taken
// back when the dialog closes. Prints the release with the selection flags.

#include "checks/AenderungsProtokoll.h"
#include "dialogs/EditorForm.h"

#include <initializer_list>
#include <utility>

class IPrinter;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class TFormProgrammfreigabe : public TEditorForm {
    Q_OBJECT
public:
    TFormProgrammfreigabe();

    void SetKopieen(bool C, int Z)
    {
        Collate = C;
        Kopieen = Z == 0 ? 1 : Z;
    }
    // One page per copy of the stored release, never the open edit.
    void Drucken(IPrinter& P);

    // One tick of the form's timer; the deletion question waits for the eleventh.
    void TimerFormTimer();
    // The evaluation of the tick boxes after any of them changed.
    void CheckBoxPr1Click();
    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();

    // The chosen emergency, start and manual program: stored value - 1.
    int np() const { return NP; }
    int startp() const { return STARTP; }
    int handp() const { return HANDP; }

protected:
    void FormShow() override;
    void FormHide() override;

private:
    void ComboBoxNotPrChange();
    void ComboBoxStartPrChange();
    void ComboBoxHandPrChange();
    // Fills one of the three lists with the ticked programs and its own last items, moves
    // its value to the first ticked program (or leer) when its program lost its tick, and
    // selects the value's item.
    void listeFuellen(QComboBox* box, int& wert, std::initializer_list<std::pair<int, int>> eigene, int leer);
    static int listenWert(const QComboBox* box, int wert, std::initializer_list<std::pair<int, int>> eigene);

    QCheckBox* PCheckBoxPr[12] = {};
    QLabel* PLabelProgBez[12] = {};
    QPlainTextEdit* PMemoProgBez[12] = {};
    bool PDa[12] = {};
    int NP = 0;
    int STARTP = 0;
    int HANDP = 12;
    bool WasGeloescht = false;
    bool OKGed = false;
    int Ticks = 0;
    // What the deletions of this showing changed, for taking them back.
    TAenderungsProtokoll Geloescht;
    int Kopieen = 1;
    bool Collate = false;

    QTimer* TimerForm = nullptr;
    QComboBox* ComboBoxNotPr = nullptr;
    QComboBox* ComboBoxStartPr = nullptr;
    QComboBox* ComboBoxHandPr = nullptr;
    QGroupBox* BevelStartPr = nullptr;
    QGroupBox* BevelHandPr = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonClear = nullptr;
};

extern TFormProgrammfreigabe* FormProgrammfreigabe;
