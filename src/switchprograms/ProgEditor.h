#pragma once
// What the interval and the step editor of the switch programs share as windows: the look,
// the persistent picture in its scroll box beside the signal-program excerpt, the menus, the
// OK enabling the checks govern, the error-list hand-over when a check finds errors, and the
// window size kept in the variant's view settings.

#include "dialogs/EditorForm.h"
#include "switchprograms/ProgMaus.h"
#include "switchprograms/ProgRahmen.h"
#include "timeplans/TeilUmlauf.h"

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class TEAProgBild;
class TFehlerListe;

class TProgEditor : public TEditorForm {
    Q_OBJECT
public:
    TProgEditor(const QString& entryKey, QSize designSize);
    ~TProgEditor() override;

    // ---- View settings of the variant; the hidden bases keep their own ----
    virtual int GetRaster() { return m_raster; }
    virtual void PutRaster(int v) { m_raster = v; }
    virtual int GetHoch() { return m_hoch; }
    virtual void PutHoch(int v) { m_hoch = v; }
    virtual int GetBreit() { return m_breit; }
    virtual void PutBreit(int v) { m_breit = v; }

    virtual void AlleFunktionenAus() = 0;
    virtual void FBild() = 0;

    // Null until the editor first draws.
    const QImage& Picture() const { return m_picture; }

    int PlanTyp = 101;
    int PZahl = 0;
    bool NurP1 = false;
    int MaxProg = 12;
    bool IstVTR = false;
    bool FehlerZeigen = false;
    int ProgErstFehler = -1;
    float ScaleFactor = 1.0f;

    ProgRahmen::Menue Menue;
    QScrollArea* ScrollBox = nullptr;
    TProgImage* Image = nullptr;
    QFrame* PanelInfo = nullptr;
    QLabel* LabelMaxZwi = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonKopier = nullptr;

    // ---- Mouse editing: the state and the pointer mapping both editors share ----
    int ZFunktion = 0;
    int XM = 0, YM = 0, XS = 0, YS = 0;
    bool YOben = false, ZulBereich = false, ShowPanel = false;
    int AbRechts = 0, AbLinks = 0, AbUnten = 0, AbOben = 0;
    int AktCursor = 0;
    int KopieDa = 0;
    int AnzPos = 0;
    QTimer* TimerScroll = nullptr;
    ProgMaus::InfoLabels Info;
    void TimerScrollTimer();

protected:
    // The panel's labels, the scroll timer and the panel's mouse handed to moveHandler.
    void baueMaus(int panelBreite, std::function<void(int x, int y, bool vomPanel)> moveHandler);
    // The pointer mapped to the cell under it; X and Y become picture coordinates. Returns
    // the pointer's y in the visible area and the plot second in s. abzugUnten shortens the
    // bottom scroll distance (the measuring bar).
    int mausAbbilden(int& X, int& Y, bool vomPanel, const TEAProgBild& bild, int abzugUnten, int& s);
    // The panel at the pointer, below it.
    void panelAnMaus(int X, int yVis, int FDick);
    // While the error list or the weekly switching points are shown the panel stays hidden.
    void panelSichtbar(bool vomPanel);
    // The scroll box with the picture control and the hidden info panel.
    void baueBildflaeche();
    // The picture's scroll range.
    void setzeBereich(QSize bereich);
    // The error list's lines, or our own when there is no list window.
    TFehlerListe& fehlerListe();
    // OK, "Editor schließen", "Programmwahl" and "Kopieren" follow the check's verdict.
    void freigabe(bool ok);
    // A program check found errors: the editor opens on the first faulty program when so
    // set, and the error list shows in its OK-only mode.
    void fehlerGefunden(int erstFehler);
    void zeigeMaxZwi(int PWahl);
    void setzeRaster(int r);
    // The closing that goes ahead: tools released, the enabled states back, the size kept.
    void schliessenAufraeumen();
    // The main window takes the data set again and the error list closes.
    void nachSchliessen();
    void resizeEvent(QResizeEvent* event) override;

    // The picture to draw into, made white on first use: an editor that is never opened
    // costs no picture, and the program starts without filling one for every editor.
    QImage& bild();

    TTeilUmlauf m_teil;

private:
    static constexpr QSize kBildGroesse{3200, 1216};

    QImage m_picture;
    QSize m_bereich;
    std::unique_ptr<TFehlerListe> m_eigeneListe;
    int m_raster = 6, m_hoch = 600, m_breit = 800;
};
