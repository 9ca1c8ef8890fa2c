#pragma once
// "Zwischenzeiten": the required intergreen times of every signal program as a matrix of
// ending (rows) against beginning groups (columns), edited on a working copy of all twelve
// programs and written back on OK; on request it rebuilds the program's interlocks from the
// intergreens. It also prints the stored matrices.

#include "dialogs/EditorOpeners.h"
#include "dialogs/OffeneEingaben.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>

class IPrinter;
class QAction;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class TDrawGrid;
class TUpDown;

class TFormZwischen : public QWidget, public EditorOpeners::IIntergreenMatrix, public IOffeneEingaben {
    Q_OBJECT
public:
    // The matrix's rows and columns: the heading and the 32 groups.
    static constexpr int kZellen = 33;

    explicit TFormZwischen(QWidget* parent = nullptr);
    ~TFormZwischen() override;

    void SetzeStatus();
    void NeuEintragen() override;
    static void CalcZwMasken();
    int SetRiegel();
    void LadeZwi(int P);
    bool Anders() const;
    void ClearZwischen(int p);
    void SpeicherEditPuffer();
    static int32_t Input2(int32_t Key, int32_t Wert, bool neu);
    static int32_t Input3(int32_t Key, int32_t Wert, bool neu);

    void TabPChange();
    void GridDrawCell(QPainter& painter, int ACol, int ARow, const QRect& Rect, bool selected, bool focused);
    bool GridSelectCell(int ACol, int ARow);
    // The typed character; true when it was used.
    bool GridKeyPress(QChar key);
    bool GridKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void UpDownWertChanging();
    void ButtonKopierClick();
    void ButtonClearClick();
    void ButtonAbbruchClick();
    void ButtonOkClick();

    // The working copy of the shown program, for tests and the caption.
    int32_t wert(int p, int nach, int von) const { return TempZWI[p][nach][von]; }
    int PWahl = 0;

    // ---- printout ----
    static bool WasDa(int P);
    // WasDa, and a present program is left to print from Prog on (all programs above 12).
    static bool DruckbarAb(int Prog);
    void SetKopieen(int Z) { Kopieen = Z == 0 ? 1 : Z; }
    void Drucken(IPrinter& P, int Prog);

    // A computed matrix is not edited here; an entered one is, once a value differs from the
    // stored matrices.
    bool EingabenOffen() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void tabsAufbauen(bool jeProgramm);
    void SetCell();
    // Caption and value box follow the selected cell.
    void zeigeAuswahl();
    bool darfTippen() const;
    void setzeWert(int32_t value);

    void Settings(IPrinter& P);
    void PZeile(IPrinter& P, int Z);
    void WertPR(IPrinter& P, int X, int posXR);

    int32_t TempZWI[12][32][32] = {};
    int32_t TempZWI_M[32][32] = {};
    bool NeuSelect = true;
    bool WasDrin = false;
    int32_t Temp = 0;
    int MaxGrp = 32;
    int MaxProg = 12;
    bool nProgs = false;
    QString Tab1Bez;
    bool NoCheck = false;
    bool OkAb = false;
    float m_scale = 1.0f;

    QRect Rechteck1;
    int PRand = 0, PStartX = 0, PStartY = 0, LRand = 0, RRand = 0, p = 0, Y = 0, H = 0, B = 0, Sp1TA = 0;
    int SeitenGes = 0, SCountGes = 0, Kopieen = 1;

    QTabBar* TabP = nullptr;
    TDrawGrid* Grid = nullptr;
    QPushButton* ButtonKopier = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPlainTextEdit* MemoWert = nullptr;
    TUpDown* UpDownWert = nullptr;
    QAction* MKopier = nullptr;
    QAction* MClear = nullptr;
    QAction* MAbbruch = nullptr;
    QAction* MOk = nullptr;
};

extern TFormZwischen* FormZwischen;
