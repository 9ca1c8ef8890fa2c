#pragma once
// The sync point dialog: continue time, sync delay and automatic bridge count of one sync
// point of the program the plan editor is editing. The plan editor hands the values in
// through the setters, runs the dialog modally and takes them back through the getters on
// "OK". Every keystroke is checked: while any entry is invalid (a sync delay directly before
// a GSP counts as invalid) both buttons are disabled and no close is granted. The bridge
// count is controller-wide and can be changed only while program 1 is edited.

#include "dialogs/EditorOpeners.h"
#include "dialogs/SmallDialog.h"

class QLabel;
class QPushButton;
class TDigitField;
struct PD_TYP;

class TFormSyn : public TSmallDialog, public EditorOpeners::ISyncPointDialog {
    Q_OBJECT
public:
    explicit TFormSyn(QWidget* parent = nullptr);

    void SetSynNr(int n) { SNum = n; }
    void SetDefault(bool neu) { Default = neu; }
    void SetWeiterzeit(int t) { Weiterzeit = t; }
    void SetSynVerz(int t) { SynVerz = t; }
    void SetUmlaufzeit(int t) { Umlaufzeit = t; }
    void SetAnforderzeit(int t) { Anforderzeit = t; }
    void SetFehlAnz(int n) { FehlAnz = n; }
    void SetProg(int p) { Prog = p; }
    int GetWeiterzeit() const { return Weiterzeit; }
    int GetSynVerz() const { return SynVerz; }
    int GetFehlAnz() const { return FehlAnz; }

    // The second directly before one of the GSP points of the edited program (GSP 1 always,
    // GSP 2 to 6 when set); second 0 and the cycle time are the same point of the cycle.
    bool istWertDirektVorGsp(int wert) const;

    bool Synpunkt(const PD_TYP& program, int umlaufzeit, int SNr, int pWahl, bool vorgabe,
                  EditorOpeners::SynpunktWerte& werte) override;

    // Handlers, also for tests.
    void ButtonOKClick();
    void ButtonAbbruchClick();
    bool einErr() const { return EinErr; }

    // The program record being edited; not owned.
    const PD_TYP* aktuelleProgramm = nullptr;

protected:
    void FormShow() override;
    bool CloseQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pruefen();
    void Freigaben();

    TDigitField* Weiter = nullptr;
    TDigitField* Verz = nullptr;
    TDigitField* Fehl = nullptr;
    QLabel* LabelWeiterzeit = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LabelF1 = nullptr;
    QLabel* LabelF2 = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOK = nullptr;

    int SNum = 1;
    bool Default = false;
    int Weiterzeit = 0;
    int SynVerz = 0;
    int Umlaufzeit = 0;
    int FehlAnz = 0;
    int Anforderzeit = 0;
    int Prog = 0;
    int Taste = 2;
    bool EinErr = false;
    bool m_fuellen = false;
};

extern TFormSyn* FormSyn;
