#pragma once
// "Gruppen-Zuordnungsliste KSL 12": which signal group each of the eight master outputs (and
// the four slave outputs in master-and-slave operation) drives, checked so that every active
// group has exactly one output, and printed. The main window asks whether the stored list is
// valid and whether it is the standard 1:1 list.

#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"

#include <QRect>

#include <array>

class IPrinter;
class QLabel;
class QPushButton;
class TDigitField;

class TFormZu12 : public TEditorForm, public EditorOpeners::IGroupAssignmentList {
    Q_OBJECT
public:
    static constexpr int kPositionen = 12;

    TFormZu12();

    // Source 1 the entry fields, 2 the stored list; any other reads no group anywhere.
    bool CheckZuord12(int Quelle) override;
    bool Check1Zu1() override;
    void SetKopieen(int Z) { Kopieen = Z == 0 ? 1 : Z; }
    // Prints the stored list, never the entry fields.
    void Drucken(IPrinter& P);

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();

    int gLimit() const { return GLimit; }
    int aGruppen() const { return AGruppen; }

protected:
    void FormShow() override;
    void FormCloseQuery(bool& CanClose) override;

private:
    void SetAGruppen();
    bool CheckDoppelt();
    void SetGrpBez();
    void SetFreigaben();
    void feldGeaendert();
    // The group in the entry field of the position; -1 for a text that is no number 0..12.
    int feldGruppe(int p) const;
    // How many of the first GLimit positions name each active group.
    bool zaehleGruppen(int Quelle, bool nurDoppelte);

    std::array<TDigitField*, kPositionen> PFeld{};
    std::array<QLabel*, kPositionen> PLabel{};
    bool EinErr = false;
    int GLimit = 8;
    int AGruppen = 0;
    bool WarOK = false;
    int Kopieen = 1;
    QRect Rechteck1;

    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOK = nullptr;
};

extern TFormZu12* FormZu12;
