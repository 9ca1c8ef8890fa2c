#pragma once
// The printout of the early end of extension: two pages of the stored DVB records (the
// activating inputs and the groups whose extension ends; the deactivating inputs, the
// deactivation values and the hold points). Owned by the early-end dialog;
// it reads the data set only, never a working copy.

#include "functions/FunktionsDruck.h"

class IPrinter;

class TDvAbDruck {
public:
    void SetKopieen(bool C, int Z) { m_druck.SetKopieen(C, Z); }
    void Drucken(IPrinter& P);

private:
    void DruckenSeite1(IPrinter& P);
    void DruckenSeite2(IPrinter& P);

    TFunktionsDruck m_druck;
    int XOff = 0;
    int YOff = 0;
};
