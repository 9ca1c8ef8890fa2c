#pragma once
// "Funktion Syn. Eingänge": in which operating modes the controller evaluates its three sync
// inputs (the radio clock's and the two terminal inputs). The check boxes are the working
// state, filled at each showing and read back by "Ok". Bits 5 to 7 of the terminal inputs'
// bytes are not this window's (bit 7 is the fixed continue time of the controller-wide
// functions) and stay as they are; the radio clock's byte has no such bit and is written
// whole. The window also owns the coordination and radio-clock printout.

#include "coordination/GrueneWelleDruck.h"
#include "dialogs/EditorForm.h"

#include <array>
#include <cstdint>

class IPrinter;
class QCheckBox;
class QPushButton;

class TFormSynEin : public TEditorForm {
    Q_OBJECT
public:
    TFormSynEin();

    void SetKopieen(bool collate, int copies) { Druck.SetKopieen(collate, copies); }
    void Drucken(IPrinter& P) { Druck.Drucken(P); }

    // Handlers, also for tests.
    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();

protected:
    void FormShow() override;

private:
    // The five boxes of one input, in the order 16, 8, 4, 2, 1.
    using Reihe = std::array<QCheckBox*, 5>;
    static void zeigen(const Reihe& reihe, uint8_t bits);
    static uint8_t lesen(const Reihe& reihe);

    TGrueneWelleDruck Druck;
    Reihe CB1{};
    Reihe CB2{};
    Reihe CB3{};
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormSynEin* FormSynEin;
