#pragma once
// The live monitoring switches of the 48 family: eight monitorings, each a bit of one byte,
// each switched by a command of its own in both directions.

#include "online/Ueberw.h"

class TFormUeberwKSL48 : public TUeberwFenster {
    Q_OBJECT
public:
    TFormUeberwKSL48();
    ~TFormUeberwKSL48() override;

    // "Ein" for a set bit of the mask in the reply byte at Index, else "Aus".
    QString StrEA(int Index, uint8_t mask) const;
    static QString StrEAB(uint8_t Wert, uint8_t mask);
    // "---" for a set bit, else "Ja" (permanently off).
    static QString StrJNB(uint8_t Wert, uint8_t mask);

protected:
    int shift() const override { return 0; }
    int anfrageCode() const override { return 5150; }
    bool typFalsch() const override;
    void vorgabenLeeren() override;
    void vorgabenUebernehmen() override;
    void zeilenZeigen() override;
    QString programmName() const override;
    QString programmTitel() const override;
    void umschalten(int column) override;
};

extern TFormUeberwKSL48* FormUeberwKSL48;
