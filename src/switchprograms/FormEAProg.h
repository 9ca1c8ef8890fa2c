#pragma once
// The editor of the switch-on, switch-off and transition programs in interval form: the 12
// programs of one plan type, one at a time as a time line, with undo, clear, copy and the
// checks at OK. The class is instantiated once per plan type as the shown variants, which
// differ only in where they keep their view settings (and, for transition programs, in their
// fixed plan type); the program's checks of a plan type ask that type's variant.

#include "checks/EditorChecks.h"
#include "dialogs/EditorOpeners.h"
#include "model/UebergangsprogrammeData.h"
#include "programs/EAProgLicht.h"
#include "programs/EAProgOperationen.h"
#include "programs/EAProgPruefung.h"
#include "switchprograms/EAProgBild.h"
#include "switchprograms/EAProgUndo.h"
#include "switchprograms/ProgEditor.h"
#include "switchprograms/ProgRahmen.h"
#include "timeplans/TeilUmlauf.h"

#include <QImage>

#include <memory>
#include <vector>

class IOneShotTimer;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;

class TFormEAProg : public TProgEditor,
                    public EditorOpeners::IPlanTypEditor,
                    public EditorOpeners::ISwitchProgramLight,
                    public EditorOpeners::IIntervalProgramCheck {
    Q_OBJECT
public:
    explicit TFormEAProg(const QString& entryKey);
    ~TFormEAProg() override;

    // ---- What the program asks ----
    void SetPlanTyp(int typ) override;
    int GetPlanTyp() const { return PlanTyp; }
    int FLicht(const EAP_TYP* program, int g, int t) override { return EAProg::FLicht(program, g, t); }
    int FLicht_T(const EAP_TYP* program, int g, int t) { return EAProg::FLicht_T(program, g, t); }
    void ProgrammCheck(std::span<const EAP_TYP> programs) override;

    // ---- View settings, kept by each variant in its own globals ----
    virtual int GetZeitenEin() { return m_zeitenEin; }
    virtual void PutZeitenEin(int v) { m_zeitenEin = v; }
    virtual int GetZeigeMess() { return m_zeigeMess; }
    virtual void PutZeigeMess(int v) { m_zeigeMess = v; }
    // Releases every tool button but SZeitenEinblenden.
    virtual void AllSpeedFormUp();

    // ---- Frame ----
    void GetProgZahl();
    void CheckProg();
    void ShowProg();
    void SEdit();
    void AlleFunktionenAus() override;
    void PanelZeichenAllUp();
    void OkAktionen();
    void ProgrammWiederherstellen();
    void DeleteEditFiles();
    void SetzeComboboxUebergaenge();
    void DunkelZeitVisible(bool v);
    void PhasenplanVerschiebenVisible();

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();
    void ButtonKopierClick();
    void MP1Click(int index);
    void SRueckClick();
    void SZeitenEinblendenClick();
    void MZeitenEinblendenClick();
    void MKleinClick() { setzeRaster(3); }
    void MMittelClick() { setzeRaster(6); }
    void MGrossClick() { setzeRaster(12); }
    void CheckBoxMessAusClick();
    void CBUebergaengeChange();
    void TimerRefreshTimer();
    void TimerDauer0Timer();

    // ---- Picture ----
    void FBild() override;
    void FUpDate();
    // The rows of every active group from P, only those whose data changed.
    void FZeilen(const EAP_TYP* P);
    // The rows repainted since the last call, for the row cache's tests.
    int GemalteZeilen();

    // ---- State ----
    bool SpeichernWiederrufen = false;
    bool isDunkelZeitVisible = false;
    EAProg::EAProgSatz Satz;
    EAP_TYP EAP_Abbruch[12] = {};
    UebergangsprogrammeData Uebergangsdaten;
    ZuordnungUebergangsProgData ZuordnungUebergangsdaten;
    TEAProgUndo Undo;
    TEAProgBild Bild;
    EAProg::TEAProgPruefung Pruefung;
    int ersterButton = 0;
    int abstandButtons = 26;
    IOneShotTimer* timerDauer0() const { return TimerDauer0.get(); }

    // ---- Mouse editing ----
    EAP_TYP PWork{};
    EAP_TYP PSave{};
    bool ZVon = true;
    bool ShowFehlerCursor = false;
    bool VorneSchieben = false;
    EAProg::GRPGRAF_TYP Grp;
    // A tool button pressed: its tool number and cursor.
    void WerkzeugClick(QToolButton* Sender, int funktion, int cursor);
    void InitZeichenGrp(QObject* Sender, bool DownInfo, int Cursor);
    void ImageMouseDown(Qt::MouseButton Button, int X, int Y);
    void ImageMouseMove(int X, int Y, bool vomPanel = false);
    void SetCursorForm();
    void CancelGruppe();
    void PutGruppe();
    // g counted from 1.
    bool TestVon(const EAP_TYP* P, int Farbe, int g, int z) const;
    bool TestBis(const EAP_TYP* P, int Farbe, int g, int z) const;
    void ZeigeVonBis(const QString& F);
    void ZeigeVonBisZAendern(int V, int B);
    void ZeigePosition();
    int CalcPosition(int AP) const;
    bool AnzPosSoll(int AS);
    int HoleAbstand() const;
    void BitBtnMesspunktClick();
    void MessLinie0Setzen();
    void MessLinie0SetzenGrUmlauf(const EAP_TYP* P);
    void SUmlaufzeitClick();
    void SRotzeitClick();
    void SPhasenplanVerschiebenClick();

    // ---- Controls ----
    QMenuBar* MainMenu = nullptr;
    QAction* MBeenden = nullptr;
    QMenu* MProgWahl = nullptr;
    QAction* MP[12] = {};
    QAction* MZeitenEinblenden = nullptr;
    QAction* MKlein = nullptr;
    QAction* MMittel = nullptr;
    QAction* MGross = nullptr;
    QFrame* PanelZeichen = nullptr;
    QFrame* PanelButtons = nullptr;
    QFrame* PanelZwischenzeit = nullptr;
    QLabel* LabelSekunden = nullptr;
    QComboBox* CBUebergaenge = nullptr;
    QFrame* PanelPos = nullptr;
    QFrame* PanelBedien = nullptr;
    QLineEdit* EditPos = nullptr;
    QLineEdit* EditMesspunkt = nullptr;
    QLineEdit* EditAbstand = nullptr;
    QCheckBox* CheckBoxMessAus = nullptr;
    QPushButton* BitBtnMesspunkt = nullptr;
    QLabel* LabelMp = nullptr;
    QLabel* LabelAMp = nullptr;
    QToolButton* SRueck = nullptr;
    QToolButton* SDunkel = nullptr;
    QToolButton* SGelbblinken = nullptr;
    QToolButton* SDauergelb = nullptr;
    QToolButton* SRot = nullptr;
    QToolButton* SRotGelb = nullptr;
    QToolButton* SGruen = nullptr;
    QToolButton* SWechselblinker = nullptr;
    QToolButton* SGruenblinken = nullptr;
    QToolButton* SUmlaufzeit = nullptr;
    QToolButton* SRotzeit = nullptr;
    QToolButton* SPhasenplanVerschieben = nullptr;
    QToolButton* SGrpKopieren = nullptr;
    QToolButton* SGrpEinfuegen = nullptr;
    QToolButton* SGrpLoeschen = nullptr;
    QToolButton* SZeitVerschieben = nullptr;
    QToolButton* SZeitAendern = nullptr;
    QToolButton* SZeitLoeschen = nullptr;
    QToolButton* SZeitenEinblenden = nullptr;
    QTimer* TimerRefresh = nullptr;

protected:
    void FormShow() override;
    void FormHide() override;
    void FormCloseQuery(bool& CanClose) override;
    void FormKeyDown(int& key) override;
    void closeEvent(QCloseEvent* event) override;
    // The legend fits itself to the width shown; a new width paints it anew.
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenu();
    void buildToolBar();
    void buildBedien();
    QToolButton* werkzeug(const char* name, const QString& hint, int x);
    // The picture drawn into the persistent image; paint draws on the picture's canvas.
    template <typename Paint>
    void male(Paint paint);
    void geometrie();
    void TestDauer0(bool Anfang);
    // The duration question of a program of 0 s; false when it was cancelled.
    bool DauerFragen(bool Anfang);
    EAP_TYP* datensatz();
    void FormClose();
    // Mouse editing.
    void bauMaus();
    void infoPanelTexte();
    bool vorschau();
    void werkzeugAus(QToolButton* b);
    EAProg::MausLage mausLage(int funktion) const;

    // The tools (EAProgWerkzeuge.h): the picture's events go to the one that serves the
    // armed tool number.
    class TWerkzeug;
    class TKeinWerkzeug;
    class TIntervallWerkzeug;
    class TGruppenWerkzeug;
    class TZeitWerkzeug;
    class TZeitachseWerkzeug;
    TWerkzeug& aktuellesWerkzeug() { return werkzeugFuer(ZFunktion); }
    // The tool that serves code; the empty tool for 0 and codes no tool serves.
    TWerkzeug& werkzeugFuer(int code);
    void werkzeugeBauen();
    std::unique_ptr<TKeinWerkzeug> Kein;
    std::unique_ptr<TIntervallWerkzeug> Zeichnen;
    std::unique_ptr<TGruppenWerkzeug> Gruppe;
    std::unique_ptr<TZeitWerkzeug> Zeit;
    std::unique_ptr<TZeitachseWerkzeug> Zeitachse;
    std::vector<TWerkzeug*> AlleWerkzeuge;

    TWerkzeugGruppe m_werkzeuge;
    std::unique_ptr<IOneShotTimer> TimerDauer0;
    std::vector<QWidget*> m_nachDunkel; // moved right when the dark button shows
    std::vector<QWidget*> m_nachPhasenplan; // moved right when the plan-shift button shows
    bool m_phasenplanSichtbar = false;
    int m_zeitenEin = 1, m_zeigeMess = 1;
};

