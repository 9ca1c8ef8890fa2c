#pragma once
// The editor of the switch-on and switch-off programs in step form: the 12 programs of one
// plan type, each three timed steps, one at a time as a time line, with clear, copy and the
// checks at OK. Instantiated once per plan type as the shown variants, which differ only in
// where they keep their view settings.

#include "checks/EditorChecks.h"
#include "dialogs/EditorOpeners.h"
#include "programs/EAProgLicht.h"
#include "programs/EAProgOperationen.h"
#include "programs/SchrittPruefung.h"
#include "switchprograms/ProgEditor.h"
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

class TFormSchritt : public TProgEditor,
                     public EditorOpeners::IPlanTypEditor,
                     public EditorOpeners::IStepProgramCheck {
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
    void ProgrammCheck(EAS_TYP (*programs)[3]) override;

    virtual void AllSpeedFormUp();

    // ---- Frame ----
    void GetProgZahl();
    void CheckProg();
    void SetEnables();
    void PanelZeichenAllUp();
    void AlleFunktionenAus() override;
    void ProgNachEdit(int Prog);
    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();
    void ButtonKopierClick();
    void MP1Click(int index);
    void TimerSchrittTimer();

    // ---- Picture ----
    void FBild() override;
    void FUpDate();

    // ---- State ----
    EAProg::SchrittSatz Satz;
    EAS_TYP EA_V[12][3] = {};
    TSchrittBild Bild;
    EAProg::TSchrittPruefung Pruefung;
    IOneShotTimer* timerSchritt() const { return TimerSchritt.get(); }

    // ---- Mouse editing ----
    EAS_TYP PKopie[3] = {};
    EAProg::GRPGRAF_TYP Grp;
    // A tool button pressed: its tool number and cursor.
    void WerkzeugClick(QToolButton* Sender, int funktion, int cursor);
    void InitZeichenGrp(QObject* Sender, bool DownInfo, int Cursor);
    void ImageMouseDown(Qt::MouseButton Button, int X, int Y);
    void ImageMouseMove(int X, int Y, bool vomPanel = false);
    void SetCursorForm();
    int GetSchritt() const;
    void PutGruppe();
    void ZeigeVonBis(const QString& F);
    // g1 counted from 1, g from 0.
    void GruppeLoeschen(int g1);
    void GruppeEinfuegen(int g1);
    bool IrgendwasDa(int g) const;

    // ---- Controls ----
    QFrame* PanelZeichen = nullptr;
    QFrame* PanelBedien = nullptr;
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

private:
    void buildToolBar();
    void buildBedien();
    void geometrie();
    void starteTimerSchritt();
    void bauMaus();
    EAS_TYP (*datensatz())[3];
    // false when the user cancelled at the list of hints.
    bool hinweiseBestaetigt();

    std::unique_ptr<IOneShotTimer> TimerSchritt;
    TWerkzeugGruppe m_werkzeuge;
};

