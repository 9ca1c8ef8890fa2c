#pragma once
// "Anzahl Signalgeber pro Gruppe": the number of signal heads of each of the twelve groups a
// controller of the VTR family can have, checked against the limits of the controller type,
// and printed. The checks before sending ask whether every active group has a head.

#include "dialogs/EditorForm.h"
#include "dialogs/LinkWindows.h"
#include "model/OutputRecords.h"

#include <QRect>

class IPrinter;
class QPlainTextEdit;
class QPushButton;
class TFlagGrid;
class TUpDown;

class TFormSignal : public TEditorForm, public EditorOpeners::ISignalHeadCount {
    Q_OBJECT
public:
    // The groups the dialog shows.
    static constexpr int kGruppen = 12;

    TFormSignal();

    bool TestAktiveSignalgeber() override;
    int GetAktiveSignalgeber() const;
    // Checks the working copy, shows its messages; true when it found an error.
    bool ZeigeFehler();
    void SetKopieen(int Z) { Kopieen = Z == 0 ? 1 : Z; }
    void Drucken(IPrinter& P);

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();

    // The working copy, for tests.
    int tempKoepfe(int g) const { return TempKOEPFE[g]; }
    bool einErr() const { return EinErr; }

protected:
    void FormShow() override;
    void FormHide() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The groups that take part: the data set's, at most twelve.
    static int aktiveGruppen();
    bool GridKeyDown(QKeyEvent* event);
    void setzeAnzahl(int value);
    void zeigeAuswahl(int col);

    KOPF_TYP TempKOEPFE = {};
    bool WasDrin = false;
    int32_t Temp = 0;
    bool EinErr = false;
    int Kopieen = 1;
    QRect Rechteck1;

    TFlagGrid* Grid = nullptr;
    QPlainTextEdit* MemoWert = nullptr;
    TUpDown* UpDownWert = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormSignal* FormSignal;
