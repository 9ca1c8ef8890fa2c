#pragma once
// The intergreen calculation window: all calculation rows of the conflicting group pairs in
// one owner-painted table, edited on a working copy and taken over into the data set on OK;
// the silent recalculation other windows call; and the printout of the rows.

#include "dialogs/EditorOpeners.h"
#include "dialogs/OffeneEingaben.h"
#include "model/ERechnenZwischenzeitWegData.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

class ICanvas;
class IPrinter;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QTimer;
class QToolButton;
class TDrawGrid;

// "Zwischenzeitberechnung", modeless; one instance, FormRechnen.
class TFormRechnen : public QWidget, public EditorOpeners::IIntergreenCalculation, public IOffeneEingaben {
    Q_OBJECT
public:
    explicit TFormRechnen(QWidget* parent = nullptr);
    ~TFormRechnen() override;

    // ---- calculation ----
    bool RZNeuBerechnen(bool RechneManuelleNeu) override;
    void SetAutoAnf(bool on) override { AutoAnf = on; }
    void LadeEingaben();
    void SpeicherEingaben() override;
    // True when the value exceeds the limit; the error label tells it and OK is locked.
    bool TestErgebnis(int value);
    // The limit test of a chosen intergreen, which first must be a usable one; a pair without
    // one is named in the error label. zeile: the row to name, the current one when -1.
    bool TestZwischenzeit(float tzw, int zeile = -1);
    void ClearFehler();
    // The completeness check; true when the rows may be taken over.
    bool EingabeDa();
    void ButtonOKClick();
    void ButtonAbbruchClick();
    void ButtonClearClick();

    // ---- table ----
    void GridDrawCell(QPainter& painter, int Col, int Row, const QRect& Rect, bool selected, bool focused);
    // A speed in km/h as the table shows it, in km/h or in m/s.
    static QString GetVStr(float Vkmh, bool Dkmh);
    void ZeichneZeile();
    bool GridSelectCell(int col, int row);
    void GridDblClick(int col, int row);
    // The key handling of the table; true when the key was used.
    bool GridKeyDown(QKeyEvent* event);

    // ---- menu ----
    void PopupMenu1Popup();
    void PMKopierenClick();
    void PMEinfuegenClick();
    void PMLoeschenClick();
    void PMStandardClick();
    void PMChangeClick();
    void PMAddLineClick();
    void MPDeleteLineClick();

    // ---- edit box and information panel ----
    void startDirectEdit(int col, int row);
    void endDirectEdit();
    void SetPanelDaten(int index);
    void SetPanelInfo();
    void SInfoEinblendenClick();
    void TimerPosTimer();

    // ---- printout ----
    // Loads the rows the printout prints from the data set, leaving the data set and the
    // working copy alone, and counts the pages.
    void DruckVorbereiten();
    int GetSeiten() const { return Seiten; }
    void SetKopieen(bool C, int Z);
    void Drucken(IPrinter& P);

    const ERechnenZwischenzeitWegDataVectorMap& workingCopy() const { return TempRe_ErgMap; }
    ERechnenZwischenzeitWegDataVectorMap& workingCopy() { return TempRe_ErgMap; }
    int fehler() const { return Fehler; }
    // The user worked in the dialog since it was shown and a row differs from its showing.
    bool EingabenOffen() override { return m_eingaben->bearbeitet() && m_eingaben->geaendert(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TEingabeMerker* m_eingaben = new TEingabeMerker(this);
    void buildForm();
    void buildMenu();
    // OK's work up to the close; true when the rows were taken over.
    bool Uebernehmen();
    ERechnenZwischenzeitWegData* aktuelleZeile() const;
    void zeilenZahlSetzen();
    void nachAenderung();
    void EditValueKeyDown(QKeyEvent* event);
    bool EditValueKeyPress(QKeyEvent* event);
    void EditValueKeyUp();
    void EditValueExit();
    static bool IsDigit(const QKeyEvent* event);
    static bool IsChar(const QKeyEvent* event);
    void WertB(ICanvas& canvas, float X, const QRect& Rect, int Col, int NKomma) const;
    void TextZentriertB(ICanvas& canvas, const QString& T1, const QString& T2, const QString& T3, const QRect& Rect,
                        int Col) const;

    // Printout.
    void MaskeDrucken(IPrinter& P);
    void SeiteDrucken(IPrinter& P);
    void PZeile(IPrinter& P, int Z);
    void PZeileLeer(IPrinter& P, int Z);
    void Trenner(IPrinter& P, int Z);
    void WertP(IPrinter& P, float X, int NKomma, int posXR);
    void TextZentriertP(IPrinter& P, const QString& t, int xL, int xR);

    ERechnenZwischenzeitWegDataVectorMap TempRe_ErgMap;
    ERechnenZwischenzeitWegDataVectorMap m_DruckMap;
    bool AutoAnf = false;
    bool OkAb = false;
    int Fehler = 0;
    int TestAbZeile = 0;
    int TestAbSpalte = 0;
    int MZeileSelektiert = 1;
    int MTopRow = 55555;
    QString ClipboardValueString;
    float ClipboardValueFloat = -1;
    int EditValueCol = 0;
    int EditValueRow = 0;
    double EditValueLastDouble = 0;
    bool m_editClosing = false;
    int Seiten = 0;
    float m_scale = 1;
    // The drawn width of each column: its design width, or more where its heading needs it.
    std::array<int, 16> m_spalten{};
    void spaltenBreitenSetzen();

    // Printout state.
    int PRand = 0, LRand = 0, RRand = 0, PStartX = 0, PStartY = 0;
    int TA[16] = {}, WE[16] = {}, ST[16] = {};
    int Kopieen = 1;
    bool Collate = true;
    int SeitenGes = 0, SCount = 0, SCountGes = 0, PIZ = 0;
    QRect Rechteck1;

    TDrawGrid* Grid = nullptr;
    QWidget* TitleBlock = nullptr;
    QLabel* LabelFehler = nullptr;
    QToolButton* SInfoEinblenden = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOK = nullptr;
    QWidget* PanelInfo = nullptr;
    QLabel* LabelZeile1 = nullptr;
    QLabel* LabelZeile2 = nullptr;
    QLabel* LabelTzrw = nullptr;
    QLineEdit* EditValue = nullptr;
    QTimer* TimerPos = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* PMKopieren = nullptr;
    QAction* PMEinfuegen = nullptr;
    QAction* PMLoeschen = nullptr;
    QAction* PMStandard = nullptr;
    QAction* PMChange = nullptr;
    QAction* PMAddLine = nullptr;
    QAction* MPDeleteLine = nullptr;
    QAction* PMClose = nullptr;
};

extern TFormRechnen* FormRechnen;
