#pragma once
// The window "Druckdaten aus Steuerung": keeps any printout the controller sends to the
// printout port as plain text lines, unparsed, to view, copy, print, save as a print-data
// file (".kvr") and load again.

#include "dialogs/EditorForm.h"
#include "dialogs/LinkWindows.h"
#include "printout/FDisplayPrint.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <memory>

class IPrinter;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPrinter;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;
class TRS232Port;
class TShape;

// Paints the lines as the raw window prints them: portrait pages of Courier New 10, centred
// 80-character columns, each page closed by "Seite i von n". No lines, no page painted.
void printPrintData(IPrinter& printer, const QStringList& lines);

class TFormDisplayPrintOutput : public TEditorForm, public EditorOpeners::IPrintoutCapture {
    Q_OBJECT
public:
    // A received line longer than this is dropped.
    static constexpr int kMaxLineLength = 80;
    // How many of the last received bytes the diagnostics keep.
    static constexpr int kLastCharacters = 100;

    TFormDisplayPrintOutput();
    ~TFormDisplayPrintOutput() override;

    // IPrintoutCapture
    void ComPortPrintRxChar() override;
    void printoutLineLost(const QString& port) override;

    void AddData(const QString& line);
    void FlashLED(TColor color);
    void EnableButtons(bool enabled);
    void UpdateButtons();
    void Reset();
    void SetModified(bool modified) { m_bModified = modified; }
    // Returns 1 nothing to save, 6 saved, 7 declined, 2 cancelled, -1 not saved (dialog
    // cancelled, no name, overwriting declined, writing failed).
    int SaveData(bool askFree, bool changesOnly);
    bool LoadData();

    void BtnCloseClick();
    void cbDevicetypeChange();
    void TimerNoDataTimer();
    void TimerFlashTimer();
    void TimerShowErrorTimer();
    void SpeedButtonNeuClick();
    void SpeedButtonLadenClick();
    void SpeedButtonSaveClick();
    void SpeedButtonPrintingClick();
    void PopupMenuPopup();
    void PopupMenuCopyClick();
    void PopupMenuSelectAllClick();

    const QStringList* dataList() const { return m_dataList.get(); }
    bool modified() const { return m_bModified; }
    int errorCount() const { return m_errorCount; }
    ShowErrorState showError() const { return m_ShowError; }
    TColor flashColor() const { return m_flashColor; }
    const std::deque<uint8_t>& lastCharacters() const { return m_lastCharacters; }
    // The printer the window prints on: the program's; a test may point it at a PDF file.
    QPrinter& printer();

    QGroupBox* GroupBox1 = nullptr;
    QToolButton* SpeedButtonNeu = nullptr;
    QToolButton* SpeedButtonLaden = nullptr;
    QToolButton* SpeedButtonSave = nullptr;
    QToolButton* SpeedButtonPrinting = nullptr;
    QLabel* lbDevicetype = nullptr;
    QComboBox* cbDevicetype = nullptr;
    QLabel* Label1 = nullptr;
    QTextEdit* RichEditData = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* PopupMenuCopy = nullptr;
    QAction* PopupMenuSelectAll = nullptr;
    QLabel* Label2 = nullptr;
    TShape* ShapeLED = nullptr;
    QPushButton* BtnClose = nullptr;
    QTimer* TimerNoData = nullptr;
    QTimer* TimerFlash = nullptr;
    QTimer* TimerShowError = nullptr;
    // Made on first use.
    QFileDialog* SaveDialog = nullptr;
    QFileDialog* OpenDialog = nullptr;

protected:
    void FormShow() override;
    void FormHide() override;
    // Lines received and not saved are work the program's end must not drop unasked; the
    // close asks its own question of saving them.
    bool EingabenOffen() override { return m_bModified && m_dataList && !m_dataList->isEmpty(); }
    bool FragtSelbst() const override { return true; }
    // At a session end the lines are kept, one to a line, as the window holds them.
    std::optional<EigeneArbeit> EigeneArbeitSichern() override;
    void EigeneArbeitZurueck(const QByteArray& bytes) override;
    void FormCloseQuery(bool& CanClose) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void writeDiagnostics(const TRS232Port& port);
    QFileDialog* fileDialog(QFileDialog*& dialog, bool save);
    void appendToText(const QString& text);

    QString m_dataLine;
    std::unique_ptr<QStringList> m_dataList;
    bool m_bModified = false;
    // The lines shown were loaded from a file without its closing line and nothing came since.
    bool m_ohneAbschluss = false;
    QString m_caption;
    int m_errorCount = 0;
    TColor m_flashColor = 0;
    ShowErrorState m_ShowError = SESNo;
    int m_MaxErrorCount = 10;
    bool m_bEnabledButtons = false;
    std::deque<uint8_t> m_lastCharacters;
    std::unique_ptr<QPrinter> m_printer;
};

extern TFormDisplayPrintOutput* FormDisplayPrintOutput;
