#pragma once
// "Auswertung Mitschreiben aus CPU": a controller's as-run printout drawn as the time line of
// every group's signal state. It shows a stored transcript, text printout or print-data file,
// or, while the capture window records, that window's live recording; the user zooms,
// scrolls, marks a range of seconds, saves the range as a transcript of its own and prints.
// Made on first use and kept for the rest of the run.

#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"
#include "printout/AnalysePrintDrawingArea.h"
#include "printout/DisplayData.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QStatusBar;

// The hourglass while a long step runs; the cursor before it comes back at the end.
class ShowWaitCursor {
public:
    ShowWaitCursor();
    ~ShowWaitCursor();
    ShowWaitCursor(const ShowWaitCursor&) = delete;
    ShowWaitCursor& operator=(const ShowWaitCursor&) = delete;
};

// A menu item that stays disabled while a step runs, on every way out.
class DisableEnableMenu {
public:
    explicit DisableEnableMenu(QAction* item);
    ~DisableEnableMenu();
    DisableEnableMenu(const DisableEnableMenu&) = delete;
    DisableEnableMenu& operator=(const DisableEnableMenu&) = delete;

private:
    QAction* m_item;
};

class TFormAnalysePrint : public TEditorForm, public EditorOpeners::IPrintAnalysis {
    Q_OBJECT
public:
    enum DisplayMode : int { dmNone = 0, dmPrintData = 1, dmAnalysedData = 2 };

    TFormAnalysePrint();
    ~TFormAnalysePrint() override;

    // IPrintAnalysis
    bool getShowPrintDataActive() override { return m_DisplayMode == dmPrintData; }
    bool getShowAnalysedDataActive() override { return m_DisplayMode == dmAnalysedData; }
    void ShowAnalysedData() override;
    void ShowPrintData() override;
    void setDisplayData(DisplayDataList* list, bool bDeleteDisplayDataList) override;
    void setOnFormClose(std::function<void()> handler) override { m_OnFormClose = std::move(handler); }

    void setShowPrintDataActive(bool b);
    void setShowAnalysedDataActive(bool b);
    DisplayMode displayMode() const { return m_DisplayMode; }
    // The list shown; asking without one is a programming error.
    DisplayDataList* getDisplayDataList() const;
    // The shown list's change report: recalculates and redraws.
    void OnDataListModified(DisplayDataList* list);

    // Zooms to percent, or by percent when relative; steps outside 20 % to 500 % are refused.
    void ZoomScale(double percent, bool relative);
    void ScrollBarOffsetChange();
    void clearSelection();
    void UpdateSelectionLabels();
    void setCaption(const QString& fileName);

    // Menu handlers.
    void MDateiDatenLadenClick();
    void MDateiDatenBereichSpeichernClick();
    void BtnCloseClick() { close(); }
    void MDruckenClick();
    void MDruckenAllesClick();
    void MDruckenMarkiertenBereichClick();
    void MSekundenanzeigeClick(QAction* sender);
    void MAnsichtZoomClick();
    void AnsichtZoomClick(QAction* sender);
    void MAnsichtAutomatischScrollenClick() {}
    void ToggleClick();
    void AlleAnzeigenStandard1Click();

    // The mouse on the drawing, in pixels of the image.
    void ImageTrafficMouseDown(Qt::MouseButton button, int x, int y);
    void ImageTrafficMouseMove(int x, int y);
    void ImageTrafficMouseUp(int x, int y);
    void ImageTrafficMouseLeave();

    // Prints the lines of the shown list from `from` up to, not including, `to`.
    void Print(IDisplayDataList::const_iterator from, IDisplayDataList::const_iterator to);

    // The lines the marked range prints: from the first marked plan-as-run line to behind
    // the second; false without a band whose two lines are set and differ.
    bool markedRange(IDisplayDataList::const_iterator& first, IDisplayDataList::const_iterator& end) const;

    AnalysePrintDrawingArea& drawing() { return m_DrawingArea; }
    QString statusText(int panel) const;
    const QString& captionFilename() const { return m_captionFilename; }

    QMenuBar* MainMenu = nullptr;
    QMenu* MDatei = nullptr;
    QAction* MDateiDatenLaden = nullptr;
    QAction* MDateiDatenBereichSpeichern = nullptr;
    QAction* MDateiSchliessen = nullptr;
    QMenu* MDrucken = nullptr;
    QAction* MDruckenAlles = nullptr;
    QAction* MDruckenMarkiertenBereich = nullptr;
    QMenu* MSekundenanzeige = nullptr;
    QAction* MSekundenanzeigeWieSignalzeitenplan = nullptr;
    QAction* MSekundenanzeigeFortlaufend = nullptr;
    QMenu* MAnsicht = nullptr;
    QMenu* MAnsichtZoom = nullptr;
    QAction* MAnsichtZoomKleiner = nullptr;
    QAction* MAnsichtZoomGroesser = nullptr;
    QAction* MAnsichtZoom50 = nullptr;
    QAction* MAnsichtZoom100 = nullptr;
    QAction* MAnsichtZoom150 = nullptr;
    QAction* MAnsichtZoom200 = nullptr;
    QAction* MAnsichtAutomatischScrollen = nullptr;
    QAction* MAnsichtRotgelbUndGelbzeiten = nullptr;
    QAction* MAnsichtRotzeiten = nullptr;
    QAction* AlleAnzeigenStandard1 = nullptr;

    QScrollArea* ScrollBox = nullptr;
    QLabel* ImageTraffic = nullptr;
    QScrollBar* ScrollBarOffset = nullptr;
    QFrame* ScrollBoxShaowLeft = nullptr;
    QFrame* ShapeRightScrollbar = nullptr;
    QLabel* LabelSelection = nullptr;
    QLabel* LabelStartSel = nullptr;
    QLineEdit* EditStartSel = nullptr;
    QLabel* LabelEndSel = nullptr;
    QLineEdit* EditEndSel = nullptr;
    QLabel* LabelDiff = nullptr;
    QLineEdit* EditDiff = nullptr;
    QLabel* LabelPrinting = nullptr;
    QProgressBar* ProgressBarPrint = nullptr;
    QPushButton* BtnClose = nullptr;
    QStatusBar* StatusBar = nullptr;
    QFileDialog* OpenData = nullptr;
    QFileDialog* SaveData = nullptr;

protected:
    void FormShow() override;
    void FormHide() override;
    void FormCloseQuery(bool& CanClose) override { CanClose = true; }
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildControls();
    void dateiDialoge();
    void FormClose();
    void FormResize(int oldWidth, int oldHeight);
    // The window's own keys, looked at before the control with the focus gets them.
    void FormShortCut(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void FormMouseWheel(int steps, Qt::KeyboardModifiers modifiers);
    void CloseWithErrorMessage();
    void ResizeScrollBar();
    // Loads the file into the read buffer; the validation result, or none when the file was
    // refused as damaged or of a newer version, which the reader has told the user.
    std::optional<DisplayDataList::ValidateError> loadIntoBuffer(const QString& fileName);
    // The file last loaded had no closing record: it is shown as unproven.
    bool m_geladenOhneAbschluss = false;
    void showLoaded(const QString& fileName);
    bool hasRangeToUse() const;
    void printRange(IDisplayDataList::const_iterator from, IDisplayDataList::const_iterator to);
    // The drawing tick and whether the mouse is in the bar region below the axis.
    Graphics2D::XScaleTick* tickAt(int x, int y, bool& inBarRegion) const;
    void setScreenCursor(Qt::CursorShape shape);
    // Replaces the list the window owns, once the drawing no longer shows it.
    void replaceOwnedList(DisplayDataList* list);

    AnalysePrintDrawingArea m_DrawingArea;
    DisplayMode m_DisplayMode = dmNone;
    std::unique_ptr<DisplayDataList> m_pDisplayTestDataList;
    // The list the window was given to own (a loaded transcript); the drawing only shows it.
    std::unique_ptr<DisplayDataList> m_pOwnedList;
    std::function<void()> m_OnFormClose;
    int m_ScrollboxInitHeight = 0;
    bool m_bleftBtnDown = false;
    bool m_bStartLineBtnDown = false;
    QString m_originalCaption;
    bool m_originalCaptionTaken = false;
    QString m_captionFilename;
    QString m_captionFilePart;
    bool m_bCloseWithMessageRunning = false;
    // Wheel turns smaller than a notch add up until they make one.
    int m_wheelDelta = 0;
    bool m_screenCursorSet = false;
    QLabel* m_statusZoom = nullptr;
    QLabel* m_statusNote = nullptr;
};

extern TFormAnalysePrint* FormAnalysePrint;
