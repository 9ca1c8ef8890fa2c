#pragma once
// The signal timing plan editor: one window for the whole run, shown and hidden. It paints
// the plan of the edited program into a persistent image with TPlanBild, tests the program's
// intergreens after each painting and answers the intergreen tests of the rest of the
// program.

#include "checks/EditorChecks.h"
#include "dialogs/EditorOpeners.h"
#include "plan/IntergreenTest.h"
#include "timeplans/PlanBild.h"

#include <QImage>
#include <QWidget>

class QAction;
class QCheckBox;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;

// The painting surface: shows the plan image and reports the pointer over it.
class TPlanImage : public QWidget {
    Q_OBJECT
public:
    explicit TPlanImage(QWidget* parent);
    QImage Picture;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TFormGrafik : public QWidget,
                    public EditorOpeners::IPlanTypEditor,
                    public EditorOpeners::ISignalPlanIntergreens,
                    public EditorOpeners::ISignalPlanChecks {
    Q_OBJECT
public:
    explicit TFormGrafik(QWidget* parent = nullptr);
    ~TFormGrafik() override;

    // ---- What other windows ask ----
    void SetPlanTyp(int typ) override { PlanTyp = typ; }
    int GetPlanTyp() const { return PlanTyp; }
    bool TestZwiSignalAlle() override;
    bool TestZwischenZeiten(const PD_TYP& program, int p) override;

    // ---- Painting ----
    // Redraws the whole plan of PEDIT without changing the scale.
    void FUpDate();
    // Scale for the cycle, then the whole plan.
    void FBild();
    // The rows of every active group; rows whose data did not change stay as drawn.
    void FZeilen();
    // The intergreen test of P as program pnr (0-based), with the enabling it governs.
    bool BerechneZwischenZeiten(const PD_TYP* P, int pnr);
    // The intergreen texts for program p from the last test.
    void ZeigeZwischenZeiten(int p);
    // Clears the wait-signal flag of groups that cannot have one.
    void CheckWartesignal(PD_TYP* P);
    void CreateDehnList();
    void SetCaption();
    void ZeigePosition();

    // ---- State ----
    TPlanBild Bild;
    TIntergreenTest Zwi;
    int PlanTyp = 100;
    int PWahl = 0;
    int AnzPos = 0;
    bool ZFehlerAktiv = false;
    bool HUFehlerAktiv = false;
    bool FehlerModify = false;
    int ProgErstFehler = -1;
    bool FehlerZeigen = false;
    bool Ausgeben = false;
    bool MaxPlanInd = false;
    bool DListIndMax[32] = {};

    // ---- Controls ----
    QMenuBar* MainMenu = nullptr;
    QMenu* MDatei = nullptr;
    QAction* MBeenden = nullptr;
    QMenu* MProgWahl = nullptr;
    QMenu* MAnsicht = nullptr;
    QAction* MZeitenEin = nullptr;
    QAction* MKlein = nullptr;
    QAction* MMittel = nullptr;
    QAction* MGross = nullptr;
    QMenu* MMinMax = nullptr;
    QFrame* PanelZeichen = nullptr;
    QFrame* PanelWerkzeug = nullptr;
    QToolButton* GSPS2B6[5] = {};
    QFrame* PanelBedien = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonKopier = nullptr;
    QLineEdit* EditPos = nullptr;
    QLineEdit* EditMesspunkt = nullptr;
    QLineEdit* EditAbstand = nullptr;
    QCheckBox* CheckBoxMessAus = nullptr;
    QPushButton* BitBtnMesspunkt = nullptr;
    QCheckBox* CheckBoxNurAnfo = nullptr;
    QScrollArea* ScrollBox = nullptr;
    TPlanImage* Image = nullptr;
    QFrame* PanelPos = nullptr;
    QFrame* PanelInfo = nullptr;
    QLabel* LabelGruppe = nullptr;
    QLabel* LabelPosition = nullptr;
    QLabel* LabelFunktion1 = nullptr;
    QLabel* LabelFunktion2 = nullptr;
    QLabel* LabelFehler1 = nullptr;
    QLabel* LabelFehler2 = nullptr;
    QLabel* LabelZF = nullptr;
    QFileDialog* SaveDialogEntwurf = nullptr;
    QFileDialog* OpenDialogEntwurf = nullptr;
    QFileDialog* SaveDialogFenster = nullptr;
    QFileDialog* OpenDialogFenster = nullptr;
    QTimer* TimerScroll = nullptr;
    QTimer* TimerRefresh = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Runs a painting step on the image and shows the result.
    template <typename Fn>
    void male(Fn&& fn);
    void buildMenu();
    void buildPanels();
    void setRaster(int raster);
    void TimerRefreshTimer();
};

extern TFormGrafik* FormGrafik;
