#pragma once
// "Umlaufzeit automatisch ermitteln": per released program the traffic volumes of groups 1
// and 2 and the saturation flows, from which the cycle time and both greens are proposed;
// on OK, after the choice of plan kind, two-phase programs are built from them. A modeless
// editor that the editors changing intergreens or minimum greens also run modally. Works on
// a copy of BPARMS taken at each showing, written back at OK only.

#include "dialogs/EditorOpeners.h"
#include "dialogs/SmallDialog.h"
#include "model/CycleParameters.h"

#include <QColor>
#include <QRect>

class IPrinter;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class TDrawGrid;
class TFormAuswahl;
class TUpDown;

class TFormAutoUmlauf : public TSmallDialog,
                        public EditorOpeners::IAutoUmlaufDialog,
                        public EditorOpeners::IAutoUmlaufNeuRechnung {
    Q_OBJECT
public:
    explicit TFormAutoUmlauf(QWidget* parent = nullptr);
    ~TFormAutoUmlauf() override;

    void SetUMWNeu(bool neu) override { UMWNeu = neu; }
    void SetShowInfo(bool show) override { ShowInfo = show; }
    void NeuRechnen(bool showInfo) override;

    // Something to print: a released program's stored parameters are not at their default.
    static bool WasDa();
    void SetKopieen(int Z) { Kopieen = Z == 0 ? 1 : Z; }
    // The stored parameters, never the open edit.
    void Drucken(IPrinter& P);

    void UmlaufBerechnen(bool TUmWNeu);
    void GruenBerechnen();
    bool TestDef(int p) const;
    void ProgClear(int p);

    void ButtonOkClick();
    void ButtonAbbruchClick();
    void ButtonClearClick();

    const PARM_TYP& temp(int p) const { return TEMP_PARMS[p]; }
    int pWahl() const { return PWahl; }
    TFormAuswahl* auswahl() const { return m_auswahl; }

protected:
    void FormShow() override;
    void FormHide() override;
    bool CloseQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What OK left to do once its checks passed.
    enum class OkErgebnis { Bleibt, Schliessen, Erzeugen };
    OkErgebnis OkSchritte(int& wahl);
    void Erzeugen(int wahl);
    // False, after saying which program and the least cycle that would fit, when a plan to be
    // built takes longer than its chosen cycle.
    bool AllePlaenePassen();
    void SetData();
    bool PutData();
    void SetCaption();
    void TabPChange(int index);
    void EingabeGeaendert(QPlainTextEdit* memo);
    void Hinweise();
    void UpDownPosition();
    void FelderAuswaehlen();
    void Saettigung(bool an);
    void GridDrawCell(QPainter& painter, int col, int row, const QRect& rect);
    int programmVonTab(int index) const;

    PARM_TYP TEMP_PARMS[12] = {};
    int PWahl = -1;
    int MaxProg = 0;
    bool UMWNeu = false;
    bool ShowInfo = false;
    bool Gr999 = false;
    bool InitFertig = false;
    bool OkAb = false;
    double FTz = 0, Fq1 = 0, Fq2 = 0, Fqs1 = 0, Fqs2 = 0, Fqsi = 0, FTU = 0, FGruen1 = 0, FGruen2 = 0;
    int MinGr1 = 0;
    int MinGr2 = 0;
    QRect Rechteck1;
    int Kopieen = 1;

    TFormAuswahl* m_auswahl = nullptr;
    QTabBar* TabP = nullptr;
    QLabel* LabelGruppe1 = nullptr;
    QLabel* LabelGruppe2 = nullptr;
    QPlainTextEdit* MemoGruppe1 = nullptr;
    QPlainTextEdit* MemoGruppe2 = nullptr;
    QPlainTextEdit* MemoSatt1 = nullptr;
    QPlainTextEdit* MemoSatt2 = nullptr;
    QPlainTextEdit* MemoSatti = nullptr;
    QCheckBox* CBBearbeiten = nullptr;
    QPlainTextEdit* MemoUmR = nullptr;
    QPlainTextEdit* MemoUmW = nullptr;
    TUpDown* UpDownUmW = nullptr;
    QPlainTextEdit* MemoGruen1 = nullptr;
    QPlainTextEdit* MemoGruen2 = nullptr;
    TDrawGrid* Grid = nullptr;
    QLabel* LabelInfo = nullptr;
    QLabel* Label999 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonClear = nullptr;
};

extern TFormAutoUmlauf* FormAutoUmlauf;
