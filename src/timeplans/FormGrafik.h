#pragma once
// The signal timing plan editor: one window for the whole run, shown and hidden. Its view
// paints the plan of the edited program into a persistent image; the window tests the
// program's intergreens after each painting and answers the intergreen tests of the rest of
// the program. The pointer's events over the plan go to the current tool (PlanWerkzeuge.h),
// the object that serves the armed tool code.

#include "checks/EditorChecks.h"
#include "checks/PlanBefunde.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/OffeneEingaben.h"
#include "model/GroupMasterData.h"
#include "plan/IntergreenTest.h"
#include "plan/PlanAutomatik.h"
#include "plan/PlanEdit.h"
#include "plan/PlanEntwurf.h"
#include "plan/PlanUndo.h"
#include "timeplans/PlanAnsicht.h"
#include "timeplans/PlanBild.h"
#include "timeplans/IndMaxWahl.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QCloseEvent;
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

// What tests and benches look at in the plan editor, without the window publishing its
// fields: the view, the current tool with the pointer it follows, the program shown with its
// checks, and the edit that is begun and not yet stored.
struct TPlanEditorEinblick {
    struct Ansicht {
        TPlanBild& Bild;
        TPlanImage& Image;
        QScrollArea& ScrollBox;
        QTimer& TimerScroll;
        // The pointer's distances from the edges of the visible plan, read by the scroll tick.
        int &AbRechts, &AbLinks, &AbUnten, &AbOben;
        // The second of the position line.
        int& AnzPos;
    };
    struct Werkzeug {
        int& ZFunktion;
        // The next click is a first one.
        bool& ZVon;
        bool& ShowFehlerCursor;
        // Row, second and pixel under the pointer at its last movement, and whether the tool
        // may act there.
        int &XS, &YS, &XM, &YM;
        bool& ZulBereich;
        int& KopieDa;
        int& GSPIndex;
        QToolButton* const (&GSPS2B6)[5];
        int& RotAnders;
        TMinZwAlle& MinAlle;
    };
    struct Programm {
        int& PWahl;
        int& PZahl;
        int& ProgErstFehler;
        bool& ZFehlerAktiv;
        bool& FehlerModify;
        bool& SpeichernWiederrufen;
        bool& RUebAnders;
        bool& WarAuto;
        TIntergreenTest& Zwi;
        TPlanUndo& Undo;
    };
    struct Schwebend {
        // The working copy the trials under the pointer change.
        PD_TYP& PWork;
        // The interval under work.
        TPlanEdit& Edit;
    };
    Ansicht ansicht;
    Werkzeug werkzeug;
    Programm programm;
    Schwebend schwebend;
    // The design file dialogs (fenster: of the window's plan; speichern: the save dialog),
    // made at their first use; asking for one makes it.
    std::function<QFileDialog&(bool fenster, bool speichern)> dateiDialog;
};

class TFormGrafik : public QWidget,
                    public EditorOpeners::IPlanTypEditor,
                    public EditorOpeners::IPlanEditorClose,
                    public EditorOpeners::IIndMaxSignalChoices,
                    public EditorOpeners::ISignalPlanAdaptation,
                    public IOffeneEingaben {
    Q_OBJECT
public:
    explicit TFormGrafik(QWidget* parent = nullptr);
    ~TFormGrafik() override;

    // ---- What other windows ask ----
    void SetPlanTyp(int typ) override { PlanTyp = typ; }
    int GetPlanTyp() const { return PlanTyp; }
    // Finishes a confirmed OK: closes the editor; the error list's "Ignorieren" calls it.
    bool OkZumachen() override;

    // Refuses to open, with a message, while no program is released: the working copies
    // would be indexed past the programs.
    void setVisible(bool visible) override;

    // ---- Individual maximum plans: the choices of their dialog, kept for the printout ----
    void SetPListIndMax(int program, bool value) override;
    void SetDListIndMax(int group, bool value) override;
    void TextUeberschrift(const QString& text) override { m_indMax.Ueberschrift = text; }
    const TIndMaxWahl& indMaxWahl() const { return m_indMax; }

    // ---- Lifecycle and working copies ----
    void FormShow();
    void ProgNachEdit(int prog);
    void EditNachProg(int prog);
    // The program choice; index 0 .. 11 of the menu item.
    void MP1Click(int index);
    void MKleinClick() { setRaster(3); }
    void SZeitenEinblendenClick();
    void ButtonOkClick();
    void ButtonAbbruchClick();

    // ---- Tools ----
    void AlleFunktionenAus();
    QToolButton* werkzeug(const char* name) const;

    // ---- Mouse editing ----
    // Pointer tracking: hit test, permitted area and the drag preview on PWork.
    void ImageMouseMove(int X, int Y);
    // The press that turns the armed tool into an edit of PEDIT; only the left button acts.
    void ImageMouseDown(Qt::MouseButton button, int X, int Y);
    // An interval begun by a first click and not yet stored.
    bool IntervallOffen() const;
    // The keyboard cursor in the picture: its row (1-based) and second, kept within the rows
    // and the plan shown.
    int tastZeile() const;
    int tastSekunde() const;

    // ---- Special points ----
    // A time as the editor's fields show it.
    static QString sekunden(int s);
    void ShowAlle(const PD_TYP* P);
    // A program point lies beyond the cycle; governs OK and the program choice.
    bool TestGrUmlauf(const PD_TYP* P, bool Melden);
    void EditSYN1DblClick();

    // ---- Findings in the error list and the hover panel ----
    // The hint check at OK: true when it listed hints; the list then shows with "Ignorieren".
    bool CheckDSW(const PD_TYP* P);
    // Adapts the 12 programs to changed master data and shows the findings as set.
    void ProgrammModify(PD_TYP* programs) override;

    // ---- Undo and design files ----
    void SEdit();
    void SSpeichernUnterClick();
    void SLadenClick();
    void SFSpeichernUnterClick();
    void SFLadenClick();

    // ---- Automatic cycle, time axis and whole programs ----
    void CreateUmlauf();
    void CreateUmlaufHA();
    void SPhasenplanVerschiebenClick();
    void AlleZwAnpassen();
    void DefPROG(int Prog);
    void ButtonClearClick();
    void ButtonKopierClick();

    // ---- Measuring line and small commands ----
    int HoleAbstand() const;
    void MessLinie0SetzenGrUmlauf(const PD_TYP* P);
    void BitBtnMesspunktClick();
    void TimerScrollTimer();
    // Draws the rows of the drag preview when one waits.
    void TimerRefreshTimer();

    // ---- Painting ----
    // Redraws the whole plan of PEDIT without changing the scale.
    void FUpDate();
    // Scale for the cycle, then the whole plan.
    void FBild();
    // The intergreen test of P as program pnr (0-based), with the enabling it governs.
    bool BerechneZwischenZeiten(const PD_TYP* P, int pnr);
    // The intergreen texts for program p from the last test.
    void ZeigeZwischenZeiten(int p);
    // Clears the wait-signal flag of groups that cannot have one.
    void CheckWartesignal(PD_TYP* P);
    void CreateDehnList();
    void SetCaption();

    // The view, the tool, the program and the pending edit, for tests and benches.
    TPlanEditorEinblick einblick();

    // A value of the programs or of what the editor writes at once differs from when the
    // editor was shown; choosing tools, views and programs changes none.
    bool EingabenOffen() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The shared key handling, also for the keys the buttons and check boxes leave.
    void keyPressEvent(QKeyEvent* event) override;
    // FormCloseQuery and FormClose.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- Minimum and maximum views ----
    void MMinPlanClick();
    void MMaxPlanClick();

    // ---- Lifecycle and working copies ----
    void GetProgZahl();
    void CheckPEDIT();
    void CheckProg();
    void Fokus();
    void SetFLLS(int wert) { Ansicht.Bild.FLLS = wert; }
    void MMittelClick() { setRaster(6); }
    void MGrossClick() { setRaster(12); }
    void MZeitenEinblenden1Click();
    void OkAktionen();
    bool TestFarbe2(const PD_TYP* P) const;
    void ProgrammWiederhestellen();

    // ---- Tools ----
    void SpeedButtonsAllUp(QToolButton* except);
    void InitZeichenGrp(QToolButton* sender, bool downInfo, int cursor);
    void SetCursorForm();

    // ---- Mouse editing ----
    void ImageMouseDoubleClick(int X, int Y);
    // The release of a press that began an interval ends it where the pointer was let go,
    // once the pointer has moved more than one second of the plan away from the press.
    void ImageMouseUp(Qt::MouseButton button, int X, int Y);
    // Drops the begun interval; the tool stays armed.
    void IntervallVerwerfen();
    // The picture's keys: the arrows move the cursor, Home and End go to the plan's first and
    // last second, Return acts as a click at the cursor. True when the key was taken.
    bool bildTaste(int key, Qt::KeyboardModifiers modifiers);
    // The pointer tracking at the cursor: the hover panel and the armed tool's trial follow
    // the cursor as they follow the pointer. A cursor moved by a key is scrolled to
    // (blickFolgt); the focus coming back leaves the view where the user left it.
    void tastCursorVerfolgen(bool blickFolgt = true);
    // A cursor outside the visible part comes to its nearest second and row within it.
    void tastCursorInDenBlick();
    void bildFokus(bool da);

    // ---- Special points ----
    void ShowEZP(const PD_TYP* P);
    void ShowAZP(const PD_TYP* P);
    void ShowGSP(const PD_TYP* P);
    void ShowGSP2B6(const PD_TYP* P);
    void ShowSYN1(const PD_TYP* P);
    void ShowSYN2(const PD_TYP* P);
    void ShowSynAus1(const PD_TYP* P);
    void ShowSynAus2(const PD_TYP* P);
    // The sync point dialog of the coordination area; false when cancelled or not there.
    bool EditSynpunkt(PD_TYP* P, int SNr, bool Default);
    // True while the coordination area offers the sync point dialog.
    bool SynpunktDialogDa() const;
    // The dialog of extension point k (0, 1) of group Grp, opened at image place pX, pY.
    bool EditDehnpunkt(PD_TYP* P, int Grp, int k, int pX, int pY);
    bool TStammAnf(int g);
    bool TStammWB(int g);
    void EditSYN2DblClick();

    // ---- Findings in the error list and the hover panel ----
    // Places, shows and fills PanelInfo for the pointer at image x X, YPosScroll in view.
    void InfoPanel(int X, int YPosScroll);

    // ---- Undo and design files ----
    void MRueckClick();
    void SVorClick();
    void GetEditFile();
    void DeleteEditFiles();

    // ---- Automatic cycle, time axis and whole programs ----
    void SFuellenClick();
    void SUmlaufzeitClick();
    void SRotzeitClick();

    // ---- Measuring line and small commands ----
    void MessLinie0Setzen();
    void CheckBoxMessAusClick();
    void CheckBoxNurAnfoClick();

    // ---- Painting ----
    void ZeigePosition();

    // ---- State ----
    // The painted plan, its scale and scrolling.
    TPlanAnsicht Ansicht;
    TIntergreenTest Zwi;
    TAutoUmlauf Auto{Zwi};
    TMinZwAlle MinAlle{Zwi};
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
    TIndMaxWahl m_indMax;
    int PZahl = 0;
    bool NurP1 = false;
    int MaxProg = 12;
    bool IstVTR = false;
    bool SpeichernWiederrufen = false;
    bool OkAb = false;
    bool WarAuto = false;
    int32_t MerkRotUeber[24][6] = {};
    bool RUebAnders = false;
    // What a cancel puts back: everything the write-back may have changed since showing.
    PD_TYP PD_Abbruch[12] = {};
    // The master data the stored programs were last checked against; a write-back moves it.
    STAMM_TYP StMAbbruch[32] = {};
    int32_t RotUeberAbbruch[24][6] = {};
    uint8_t Gr2Abbruch = 0;
    // The sync point dialog writes the missing-pulse counts straight into the general data.
    int32_t FehlaAbbruch[2] = {};
    TPlanUndo Undo;
    int ZFunktion = 0;
    bool ZVon = true;
    int AktCursor = 0;
    bool ShowFehlerCursor = false;
    // Why the trial under the pointer was refused, where its tool can say; a click on the
    // refused place shows it in the status line instead of doing nothing without a word.
    QString AblehnGrund;
    // Why OK is greyed: the conflicting pairs of the shown program's last test, and the
    // program points behind the cycle.
    QString OkGrundZwi;
    QString OkGrundPunkte;
    // The interval under work and its operations.
    TPlanEdit Edit;
    // The drag preview and the state before its last step.
    PD_TYP PWork = {};
    PD_TYP PSave = {};
    // Hit state of the last pointer movement.
    // The programs as they were when the editor was shown, compared as arbeitsstand gives them.
    PD_TYP m_gezeigt[12] = {};
    void arbeitsstand(PD_TYP (&programme)[12]) const;
    int XS = 0, YS = 0, XM = 0, YM = 0;
    // The pointer is over the picture, at this place in view (not in the picture: a scroll
    // moves the picture beneath it).
    bool m_zeigerDa = false;
    QPoint m_zeigerImBlick;
    // The pointer lies on a second of the cycle in a group's row.
    bool m_zeigerImPlan = false;
    // The keyboard cursor as the keys left it; tastZeile and tastSekunde keep it within the plan.
    int m_tastZeile = 1;
    int m_tastSekunde = 0;
    bool ZulBereich = false;
    bool ShowPanel = false;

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
    QAction* MProgramm[12] = {};
    QAction* MEntwurfLaden = nullptr;
    QAction* MEntwurfSpeichern = nullptr;
    QAction* MFensterLaden = nullptr;
    QAction* MFensterSpeichern = nullptr;
    QAction* MEntwurfKopieren = nullptr;
    QAction* MEntwurfLoeschen = nullptr;
    QAction* MMinPlan = nullptr;
    QAction* MMaxPlan = nullptr;
    QToolButton* SZeitenEinblenden = nullptr;
    QToolButton* SRueck = nullptr;
    QToolButton* SVor = nullptr;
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
    QLineEdit* EditEZP = nullptr;
    QLineEdit* EditAZP = nullptr;
    QLineEdit* EditGSP = nullptr;
    QLineEdit* EditGSP2B6[5] = {};
    QLineEdit* EditSYN1 = nullptr;
    QLineEdit* EditSYN2 = nullptr;
    QLineEdit* EditSynAus1 = nullptr;
    QLineEdit* EditSynAus2 = nullptr;
    QCheckBox* CheckBoxNurAnfo = nullptr;
    QFrame* PanelInfo = nullptr;
    QLabel* LabelGruppe = nullptr;
    QLabel* LabelPosition = nullptr;
    QLabel* LabelFunktion1 = nullptr;
    QLabel* LabelFunktion2 = nullptr;
    QLabel* LabelFehler1 = nullptr;
    QLabel* LabelFehler2 = nullptr;
    QLabel* LabelZF = nullptr;
    // Made at their first use.
    QFileDialog* SaveDialogEntwurf = nullptr;
    QFileDialog* OpenDialogEntwurf = nullptr;
    QFileDialog* SaveDialogFenster = nullptr;
    QFileDialog* OpenDialogFenster = nullptr;
    QTimer* TimerRefresh = nullptr;
    // The status line: what the next click does, and why OK is greyed.
    QFrame* PanelStatus = nullptr;
    QLabel* LabelStatus = nullptr;
    QLabel* LabelOkGrund = nullptr;
    TPlanBefunde Befunde;
    bool MausVomPanel = false;

    void buildMenu();
    void buildPanels();
    // The operating panel: OK, cancel, clear, copy, the position and measuring fields.
    void buildBedien();
    // A tool button's press: arms its tool, or disarms when it was released.
    void werkzeugArmen(QToolButton* b, int code, int cursor, bool dunkel);
    // The hover panel over the plan, hidden until the pointer moves there.
    void buildInfoPanel();
    void buildStatusZeile();
    // The status line for the tool state; hinweis, when given, says why a press was not taken.
    void statusZeigen(const QString& hinweis = QString());
    // The rubber band of the open interval over the picture.
    void vorschauZeigen();
    // The reason OK is greyed, empty while it is enabled.
    QString okGrund() const;
    void okGrundZwiBerechnen();
    void setRaster(int raster);
    // The view with the program in PEDIT: scale, scales, rows, special points.
    void ansichtNeu();
    // The working copies of the programs, and what a cancel puts back.
    void arbeitskopienAnlegen();
    // The tools: every one on, then what the controller, the programs and the built areas
    // allow.
    void werkzeugeFreigeben();
    bool FormCloseQuery();
    void FormClose();
    void schliessen();
    void undoKnoepfe();
    void nachLaden();
    // True when the design was taken; a damaged one is reported.
    bool geladen(PlanEntwurf::Laden ergebnis, const QString& datei);
    // Puts the program shown back into its working copy.
    void aktuellesSichern();
    // The design file dialog, made at its first use.
    QFileDialog& dateiDialog(bool fenster, bool speichern);
    // The design dialogs; empty when cancelled.
    QString dateiWahl(QFileDialog* dialog);
    // Saves through the dialog with the texts of the design (base 4520) or the window
    // (base 4527); false when it was cancelled or failed.
    bool speichern(bool fenster);
    bool hinweisePruefen();
    // The hit test, permitted area and trial of one pointer movement; near the edges the view
    // starts to scroll when asked.
    void zeigerVerfolgen(int X, int Y, bool randScrollen = true);
    // The plan moved under the pointer (a scroll, an undo): the panel and the trial follow the
    // cell now under it, and the panel goes when the pointer is off the plan.
    void zeigerNeuVerfolgen();
    // The armed tool's trial at the permitted place under the pointer, on PWork.
    void werkzeugVersuch(int X, int YPosScroll);
    // The kind of the open interval as the hover panel names it.
    QString intervallName() const;
    // What every first click of the tool with code takes of the group under the pointer
    // into Edit.Grp.
    void klickBeginnen(int g, int code);
    void gruppeLoeschen(int g1);
    // The fields of the special points, in the operating panel.
    void buildPunktFelder();
    // OK, the close item and the program choice follow the intergreen and point faults.
    void freigabe();
    // Shows the fields that belong to the controller type.
    void punktFelderSichtbar(bool visGSPs);
    bool irgendwelcheAnfZiel() const;
    bool infoPanelMaus(QObject* watched, QEvent* event);
    // After the automatic cycle: fill flags, fields, view and undo step.
    void nachAutomatik();
    // The cycle becomes neu unless program points would lie behind it (reported, and nothing
    // changes); the group points behind it are deleted, geloescht says whether any were.
    bool umlaufSetzen(int neu, bool& geloescht);

    // ---- The tools ----
    class TWerkzeug;
    class TKeinWerkzeug;
    class TIntervallWerkzeug;
    class TRotWerkzeug;
    class TGruppenWerkzeug;
    class TLoeschWerkzeug;
    class TZeitVerschiebenWerkzeug;
    class TZeitAendernWerkzeug;
    class TUmlaufWerkzeug;
    class TSynpunktWerkzeug;
    class TPunktWerkzeug;
    class TAutomatikWerkzeug;
    // The current tool: the one that serves the armed code.
    TWerkzeug& aktuellesWerkzeug() { return werkzeugFuer(ZFunktion); }
    // The tool that serves code; the empty tool for 0 and codes no tool serves.
    TWerkzeug& werkzeugFuer(int code);
    void werkzeugeBauen();
    std::unique_ptr<TKeinWerkzeug> Kein;
    std::unique_ptr<TIntervallWerkzeug> Intervall;
    std::unique_ptr<TRotWerkzeug> Rot;
    std::unique_ptr<TGruppenWerkzeug> Gruppe;
    std::unique_ptr<TLoeschWerkzeug> Loeschen;
    std::unique_ptr<TZeitVerschiebenWerkzeug> ZeitVerschieben;
    std::unique_ptr<TZeitAendernWerkzeug> ZeitAendern;
    std::unique_ptr<TUmlaufWerkzeug> Umlauf;
    std::unique_ptr<TSynpunktWerkzeug> Synpunkt;
    std::unique_ptr<TPunktWerkzeug> Punkte;
    std::unique_ptr<TAutomatikWerkzeug> Automatik;
    // Every tool but the empty one, for the lookup by code.
    std::vector<TWerkzeug*> AlleWerkzeuge;
};

extern TFormGrafik* FormGrafik;
