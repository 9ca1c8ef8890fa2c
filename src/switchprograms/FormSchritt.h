#pragma once
// The editor of the switch-on and switch-off programs in step form: the 12 programs of one
// plan type, each three timed steps, one at a time as a time line, with clear, copy and the
// checks at OK. Instantiated once hidden for the checks and once per plan type as the shown
// variants, which differ only in where they keep their view settings.

#include "checks/EditorChecks.h"
#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"
#include "programs/EAProgLicht.h"
#include "programs/SchrittPruefung.h"
#include "switchprograms/ProgRahmen.h"
#include "switchprograms/SchrittBild.h"
#include "timeplans/TeilUmlauf.h"

#include <QImage>

#include <functional>
#include <memory>

class IOneShotTimer;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class TFehlerListe;

class TFormSchritt : public TEditorForm,
                     public EditorOpeners::IPlanTypEditor,
                     public EditorOpeners::IStepIntergreens,
                     public EditorOpeners::IStepProgramCheck,
                     public EditorOpeners::IStepPairTests {
    Q_OBJECT
public:
    explicit TFormSchritt(const QString& entryKey);
    ~TFormSchritt() override;

    // The step-duration change that a program without durations asks for; while no area
    // provides it, SSchritteAendern is disabled and the timer's tick does nothing.
    using Schrittdauer = std::function<void(TFormSchritt& form)>;
    static Schrittdauer setSchrittdauer(Schrittdauer dialog);

    // ---- What the program asks ----
    void SetPlanTyp(int typ) override;
    int GetPlanTyp() const { return PlanTyp; }
    bool TestZwischenZeitenEAS(const EAS_TYP (&steps)[3], int p) override;
    void ProgrammCheck(EAS_TYP (*programs)[3]) override;
    int GetCalczs(int z, int s) override;
    void Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& ErsteAusgabe, int p, int g,
                   const QString& text) override;
    void BerechneZwischenZeiten2(const EAS_TYP (&steps)[3], int p) override;

    // ---- View settings, kept by each variant in its own globals ----
    virtual int GetRaster() { return m_raster; }
    virtual void PutRaster(int v) { m_raster = v; }
    virtual int GetHoch() { return m_hoch; }
    virtual void PutHoch(int v) { m_hoch = v; }
    virtual int GetBreit() { return m_breit; }
    virtual void PutBreit(int v) { m_breit = v; }
    virtual void AllSpeedFormUp();

    // ---- Frame ----
    void GetProgZahl();
    void CheckProg();
    void SetEnables();
    void PanelZeichenAllUp();
    void AlleFunktionenAus();
    void ProgNachEdit(int Prog);
    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();
    void ButtonKopierClick();
    void MP1Click(int index);
    void TimerSchrittTimer();

    // ---- Picture ----
    void FBild();
    void FUpDate();
    const QImage& Picture() const { return m_picture; }

    // ---- State ----
    int PlanTyp = 101;
    int PZahl = 0;
    bool NurP1 = false;
    int MaxProg = 12;
    bool IstVTR = false;
    bool FehlerZeigen = false;
    int ProgErstFehler = -1;
    EAProg::SchrittSatz Satz;
    EAS_TYP EA_V[12][3] = {};
    TSchrittBild Bild;
    EAProg::TSchrittPruefung Pruefung;
    float ScaleFactor = 1.0f;
    IOneShotTimer* timerSchritt() const { return TimerSchritt.get(); }

    // ---- Controls ----
    ProgRahmen::Menue Menue;
    QFrame* PanelZeichen = nullptr;
    QLabel* LabelMaxZwi = nullptr;
    QScrollArea* ScrollBox = nullptr;
    TProgImage* Image = nullptr;
    QFrame* PanelInfo = nullptr;
    QFrame* PanelBedien = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonKopier = nullptr;
    QToolButton* SDunkel = nullptr;
    QToolButton* SDauergelb = nullptr;
    QToolButton* SRot = nullptr;
    QToolButton* SGruen = nullptr;
    QToolButton* SSchritteAendern = nullptr;
    QToolButton* SGrpKopieren = nullptr;
    QToolButton* SGrpEinfuegen = nullptr;
    QToolButton* SZeitLoeschen = nullptr;
    QToolButton* SGrpLoeschen = nullptr;

protected:
    void FormShow() override;
    void FormHide() override;
    void FormCloseQuery(bool& CanClose) override;
    void FormKeyDown(int& key) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolBar();
    void buildBedien();
    void setzeRaster(int r);
    void freigabe(bool ok);
    void fehlerGefunden();
    void geometrie();
    void zeigeMaxZwi();
    void starteTimerSchritt();
    EAS_TYP (*datensatz())[3];
    TFehlerListe& fehlerListe();

    TTeilUmlauf m_teil;
    QImage m_picture;
    // The scroll range of the picture; the picture shows at least as wide and high as the view.
    QSize m_bereich;
    std::unique_ptr<IOneShotTimer> TimerSchritt;
    std::unique_ptr<TFehlerListe> m_eigeneListe;
    TWerkzeugGruppe m_werkzeuge;
    int m_raster = 6, m_hoch = 600, m_breit = 800;
};

extern TFormSchritt* FormSchritt;
