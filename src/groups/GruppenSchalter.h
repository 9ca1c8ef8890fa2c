#pragma once
// The base of the editors that set one switch per signal group 1 to 24 (which groups the
// controller drives, which flash green): a check box with the group's name per group in three
// columns of eight, "Löschen", "Abbrechen" and "OK", the close question, and the one-page list
// of the 24 groups with "ja" or "nein". Groups 25 to 32 are never shown or written.

#include "dialogs/EditorForm.h"

#include <QRect>

class IPrinter;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class TGruppenSchalterForm : public TEditorForm {
    Q_OBJECT
public:
    static constexpr int kGruppen = 24;

    // The texts of one editor, by table number.
    struct Texte {
        int checkBox;  // "Gruppe " before the number of each check box
        int headline;  // of the printout
        int gruppe;    // "Gruppe" of each printed line
        int ja, nein;  // the printed state
    };
    // rowDivisor: the row step is the frame's height divided by it.
    TGruppenSchalterForm(const QString& entryKey, const QString& caption, const Texte& texte, int rowDivisor,
                         int firstRowY);

    void SetKopieen(bool C, int Z)
    {
        Collate = C;
        Kopieen = Z == 0 ? 1 : Z;
    }
    // The stored switches, Kopieen pages into the started job.
    void Drucken(IPrinter& P);

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();

    QCheckBox* checkBox(int i) const { return PCheckBoxG[i]; }
    QLabel* nameLabel(int i) const { return PLabelGrpBez[i]; }

protected:
    // The stored switch of group index i (0 .. 23), and writing it.
    virtual bool schalter(int i) const = 0;
    virtual void setzeSchalter(int i, bool on) = 0;
    // The state "Löschen" gives every box.
    virtual bool geloescht() const = 0;

    void FormShow() override;

    QFrame* BevelGruppen = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonClear = nullptr;
    QCheckBox* PCheckBoxG[kGruppen] = {};
    QLabel* PLabelGrpBez[kGruppen] = {};
    int Kopieen = 1;
    bool Collate = false;
    QRect Rechteck1;
    int PStartX = 0;
    int PStartY = 0;
    int PRand = 0;

private:
    Texte m_texte;
};
