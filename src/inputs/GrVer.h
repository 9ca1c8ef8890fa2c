#pragma once
// "Grünverriegelungen": which pairs of signal groups are interlocked in each signal program, a
// symmetric yes/no matrix with an inert diagonal, edited on a working copy of all twelve
// programs. Its window, grid, tabs, buttons and handlers are shared by the plan-automatic
// matrix and the detector input assignment, which override the virtual operations.

#include "dialogs/EditorForm.h"
#include "widgets/DrawGrid.h"

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <functional>

class IPrinter;
class QAction;
class QFrame;
class QPainter;
class QPushButton;
class QScrollArea;
class QTabBar;

class TFormGrVer : public TEditorForm {
    Q_OBJECT
public:
    // The matrix's rows and columns: the heading and the 32 groups.
    static constexpr int kZellen = 33;

    explicit TFormGrVer(QWidget* Owner = nullptr);
    ~TFormGrVer() override;

    // Re-applies the edit state after AGD.EineZwMaske changed (the code dialog's unlock).
    void SetzeStatus();
    // 2 when all programs share one intergreen and interlock matrix, else 1.
    static void CalcZwMasken();
    void ClearGrVer(int p);

    // ---- the handlers, reached by the controls and by tests ----
    void TabPChange();
    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();
    void ButtonKopierClick();
    void GridMouseDown(const QPoint& pos);
    void GridDblClick();
    // The key pressed in the grid; true when it was used. Space and Enter toggle the cell
    // under the cell cursor.
    bool GridKeyDown(int key);
    // The typed character; true when it was used.
    bool GridKeyPress(QChar key);
    bool GridSelectCell(int ACol, int ARow);
    void GridDrawCell(QPainter& painter, int ACol, int ARow, const QRect& Rect, TDrawGrid::CellState State);

    // The working copy: the cell of column c and row r (1-based) of program p (0-based).
    bool zelle(int p, int c, int r) const { return TempGRV[p][c - 1][r - 1]; }
    // The program shown, 0..11; -1 in the derived editors while no program is released.
    int PWahl = 0;
    bool kannWechsel() const { return KannWechsel; }

    // ---- printout of the stored matrices ----
    static bool WasDa(int P);
    void SetKopieen(int Z) { Kopieen = Z == 0 ? 1 : Z; }
    void Drucken(IPrinter& P, int Prog);

protected:
    // The derived editors: their window-list key, how they announce themselves, and that
    // their cells toggle in every program.
    TFormGrVer(const QString& entryKey, Announce announce);

    virtual void FormInit();
    virtual void ClearKnopf();
    virtual void OkKnopf();
    // Run when the window is hidden, after the matrices' sharing was recomputed.
    void FormHide() override;
    virtual void Wechsel();
    virtual void PChange();
    virtual void DoCopy();
    virtual void ZeichneZelle(QPainter& painter, int ACol, int ARow, const QRect& Rect, TDrawGrid::CellState State);
    // The window caption for the selected cell.
    virtual QString AuswahlTitel(int ACol, int ARow) const;

    // The interlocks compare their working copy with the stored matrices.
    bool WerteGeaendert() override;

    // ---- shared by the three editors ----
    void FormShow() final;
    void FormCloseQuery(bool& CanClose) override;
    void FormKeyDown(int& key) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

    // The tabs anew, one per caption, each `breite` design pixels wide (scaled).
    void tabsNeu(const QStringList& captions, int breite);
    // The program whose caption (text(i) for program i) the selected tab shows; -1 for none.
    int gewaehltesProgramm(const std::function<QString(int i)>& text) const;
    // Grid sizes from the window; with anpassen the window then fits the grid exactly.
    void gridSkalieren(bool anpassen);
    // What every showing shares: picture, type limits.
    void zeigenVorbereiten();
    // The derived editors' showing: their tabs, Kopieren with more than one released program
    // of the KSL family; then, once their working copy is loaded, the first released program.
    void zeigeProgramme(const QStringList& tabs, int breite);
    void ersteFreigegebene();
    // The programs other than the shown one that are released, as copy targets.
    QVector<int> freigegebeneZiele() const;
    // Their delete question: the dialog while Kopieren is offered, else the program's.
    void loeschenFreigegeben(const QString& einProgramm, const QString& alle, const std::function<void(int p)>& clear);
    void zeigeAuswahl();
    void redrawCell(int ACol, int ARow);
    // The heading cells, and the cells beyond the type's groups; true when the cell was one.
    bool zeichneRand(QPainter& painter, int ACol, int ARow, const QRect& Rect, const QString& ecke, int versatz);
    void zeichneAuswahlRahmen(QPainter& painter, const QRect& Rect, TDrawGrid::CellState State);
    // A white cell with the picture when set.
    void zeichneWeiss(QPainter& painter, const QRect& Rect);
    void zeichneJa(QPainter& painter, const QRect& Rect, int versatz);
    // The delete question: the dialog with this program and all programs, or the plain
    // question; clear(p) for each program to clear.
    void loeschen(bool mitDialog, const QString& einProgramm, const QString& alle, const std::function<bool()>& frage,
                  const std::function<void(int p)>& clear);
    // The copy picker over the programs listed; copy(target) for each one chosen.
    void kopieren(const QString& titel, const QVector<int>& ziele, const std::function<QString(int p)>& eintrag,
                  const QString& ok, int versatzX, int versatzY, const std::function<void(int target)>& copy);
    // The text with {1} replaced by the number as given.
    static QString mitNummer(int id, const QString& nummer);
    // " (" + name + ")" of group g (0-based), or nothing for an unnamed group.
    static QString klammerName(int g);

    // The printout: the released programs from Prog on (above 12: all), each copy a page
    // with its headline and table; `einmal` prints one program only.
    void druckeProgramme(IPrinter& P, int Prog, bool einmal, const std::function<QString(int p)>& headline,
                         const std::function<void(IPrinter& P)>& tabelle);
    // The 33 x 33 table of a stored matrix; the interlocks hatch the diagonal instead of
    // marking it.
    void druckeMatrix(IPrinter& P, const int32_t (&matrix)[32][32], bool diagonaleSchraffiert);
    void Settings(IPrinter& P);
    void PZeile(IPrinter& P, int Z, const int32_t (&matrix)[32][32], bool diagonaleSchraffiert);
    void WertP(IPrinter& P, bool X, int posXR);

    QTabBar* TabP = nullptr;
    QFrame* Bevel2 = nullptr;
    TDrawGrid* Grid = nullptr;
    // Holds the grid; it shows the grid whole unless the screen's work area is lower than the
    // window, which then keeps its button strip on the screen and scrolls the grid.
    QScrollArea* ScrollBoxGrid = nullptr;
    QAction* MKopier = nullptr;
    QAction* MClear = nullptr;
    QAction* MAbbruch = nullptr;
    QAction* MOk = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* ButtonKopier = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;

    bool KannWechsel = false;
    bool nProgs = false;
    QString Tab1Bez;
    QRect Rechteck1;
    int PRand = 0, PStartX = 0, PStartY = 0, LRand = 0, RRand = 0, p = 0, Y = 0, H = 0, B = 0;
    int Kopieen = 1;
    QPixmap JaBitmap;
    int MaxGrp = 32;
    int MaxProg = 12;
    float m_scale = 1.0f;

private:
    void buildForm();
    // The grid's box as high as the grid, or as the screen leaves room for.
    void passeAnBildschirm();
    // This is the interlock editor itself, not a derived one.
    bool istVerriegelung() const;
    // Whether a toggle may change the shown program.
    virtual bool darfWechseln() const;
    // The toggle of the selected cell by a double click or a key, when the cell lies in the
    // editable square and the program may change.
    void wechselnWennErlaubt(bool imQuadrat);

    bool TempGRV[12][32][32] = {};
};

extern TFormGrVer* FormGrVer;
