#pragma once
// The configuration dialog of the public-transport receiver on the controller port: site,
// operating mode, receive frequency, telegram filter and the reporting points per bus
// channel, read from and written to the receiver with its text commands, kept in ".kvo"
// files, printed, and the list of receive frequencies the user builds up. While it is shown
// it alone uses the controller port.

#include "dialogs/EditorForm.h"
#include "dialogs/LinkWindows.h"
#include "link/OEPNVBefehle.h"
#include "model/OEPNVFrequenzDatei.h"

#include <QString>

#include <functional>
#include <map>
#include <set>
#include <memory>

class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;
class TFOEPNVData;

class TFormOEPNV : public TEditorForm,
                   public EditorOpeners::IReceiverWindow,
                   private TOEPNVBefehle::IEmpfaenger {
    Q_OBJECT
public:
    explicit TFormOEPNV(QWidget* owner = nullptr);
    ~TFormOEPNV() override;

    // IReceiverWindow: the communication timer's receive entry.
    void UpdateData() override;

    QString GetText(const QString& key) const;
    QString GetKey(const QString& text) const;
    void InitMeldepunkt(int kanal);
    void SetCaption(const QString& path);
    void DatenSpeicherWennGeaendert();
    void InitValues();
    void InitGrid();

    // The grid's cell text; the title row and column count.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    // The frequency list's entries added in their sorted place.
    void addFrequenz(const QString& text);

    // Handlers.
    void BtnCloseClick();
    void SpeedButtonNeuClick();
    void SpeedButtonLadenClick();
    void SpeedButtonSaveClick();
    void SpeedButtonSendenClick();
    void SpeedButtonEmpfangenClick();
    void BtnModeClick();
    void BtnTelegrammfilterClick();
    void BtnFrequenzAbfragenClick();
    void BtnMeldepunkteAbfragenClick();
    void BtnMeldepunkteLoeschenClick();
    void BtnDruckenClick();
    void BtnRueckmeldungenClick();
    void CBBetriebsartSenden();
    void CBTelegrammfilterSenden();
    void CBEmpfangsfrequenzSenden();
    void PMMeldepunktSendenClick();
    void PMMeldepunktLoeschenClick();
    void PMMeldepunktePopup();
    void PMFrequenzPopup();
    void EmpfangsfrequenzhinzufgenClick();
    void EmpfangsfrequenzloeschenClick();
    void GridMeldepunkteExit();
    void GridMeldepunkteMouseDown(Qt::MouseButton button, const QPoint& pos);
    void TimerTransferTimer();
    void LadeFrequenzen();
    void SpeicherFrequenzen();

    // Step of the cell editor (Return in the editor); false when the value was refused.
    bool EditValueCommit();
    void EditValueEscape();
    void startDirectEdit(int col, int row);
    void endDirectEdit();
    void NaechstEingabeZelle();
    // A key in one of the data controls; true when it was used.
    bool DefaultKeyDown(int key, const QString& text);

    void RueckmeldungTextHinzufuegen(const QString& text) override;

    TOEPNVBefehle& befehle() { return *m_befehle; }
    TFOEPNVData* daten() { return FOEPNVData; }

    QToolButton* SpeedButtonNeu = nullptr;
    QToolButton* SpeedButtonLaden = nullptr;
    QToolButton* SpeedButtonSave = nullptr;
    QToolButton* SpeedButtonSenden = nullptr;
    QToolButton* SpeedButtonEmpfangen = nullptr;
    QToolButton* BtnMode = nullptr;
    QToolButton* BtnDrucken = nullptr;
    QToolButton* BtnTelegrammfilter = nullptr;
    QToolButton* BtnFrequenzAbfragen = nullptr;
    QToolButton* BtnMeldepunkteAbfragen = nullptr;
    QToolButton* BtnMeldepunkteLoeschen = nullptr;
    QLineEdit* EditStandort = nullptr;
    QComboBox* CBBetriebsart = nullptr;
    QComboBox* CBEmpfangsfrequenz = nullptr;
    QComboBox* CBTelegrammfilter = nullptr;
    QTableWidget* GridMeldepunkte = nullptr;
    QLineEdit* EditValue = nullptr;
    QPlainTextEdit* MemoRueckmeldungen = nullptr;
    QPushButton* BtnRueckmeldungen = nullptr;
    QLabel* LabelDaten = nullptr;
    QProgressBar* ProgressBarDaten = nullptr;
    QPushButton* BtnClose = nullptr;
    QTimer* TimerTransfer = nullptr;
    QMenu* PMBetriebsart = nullptr;
    QMenu* PMFrequenz = nullptr;
    QMenu* PMTelegrammfilter = nullptr;
    QMenu* PMMeldepunkte = nullptr;
    QAction* MBetriebsartSenden = nullptr;
    QAction* MTelegrammfilterSenden = nullptr;
    QAction* MFrequenzSenden = nullptr;
    QAction* MFrequenzHinzufuegen = nullptr;
    QAction* MFrequenzLoeschen = nullptr;
    QAction* MMeldepunktLoeschen = nullptr;
    QAction* MMeldepunktSenden = nullptr;
    QFileDialog* OpenDialog = nullptr;
    QFileDialog* SaveDialog = nullptr;

    int EditValueCol = 0;
    int EditValueRow = 0;
    QString frequenzFileName;
    bool frequenzFileNameModified = false;
    static const QString frequenzPlatzhalter;

protected:
    void FormShow() override;
    void FormHide() override;
    // A configuration changed in the window and not saved is work the program's end asks
    // about; the close asks its own question, with "Abbrechen", which keeps the window.
    bool EingabenOffen() override;
    bool FragtSelbst() const override { return true; }
    void FormCloseQuery(bool& CanClose) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // IEmpfaenger
    void SetMode(const QString& n) override;
    void SetTelegramfilter(const QString& key) override;
    void SetFrequenz(const QString& hz) override;
    void SetMeldepunktZeile1(int kanal, const QString& punkt, const QString& timeout) override;
    void SetMeldepunktZeile2(int kanal, const QString& punkt, const QString& nachlauf) override;
    void Meldung(int textId) override;
    void FortschrittGeaendert() override;

    void AddItemMitKey(QComboBox* list, const QString& key, int textId);
    // Sends the commands; a line that is not open is reported as the program reports it.
    void senden(const QStringList& commands);
    QString dateiWahl(QFileDialog* dialog);
    // Loads or saves the record; a failure, also one that raised, shows its text. On
    // success the caption names the file.
    bool dateiVorgang(const QString& datei, const std::function<bool(QString* grund)>& vorgang, int fehlerText);
    void buildControls();
    // Asks the receiver for its reporting points among the commands; when it has answered
    // all of them, the grid shows what it listed and nothing else.
    void meldepunkteLesen(const QStringList& commands);
    void lesenBeendet();

    QString oldCaption;
    QString oldSaveFileName;
    std::map<QString, QString> KeyMapping;
    OEPNVFrequenzen::Kodierung m_frequenzKodierung = OEPNVFrequenzen::Kodierung::Ansi;
    std::unique_ptr<TOEPNVBefehle> m_befehle;
    TFOEPNVData* FOEPNVData = nullptr;
    bool m_inCommit = false;
    // A read of the reporting points runs; which channels' registration and deregistration
    // lines it took, and whether the operation ended with an error box.
    bool m_meldepunkteLesen = false;
    bool m_lesenFehler = false;
    std::set<int> m_gelistetAn;
    std::set<int> m_gelistetAb;
};

extern TFormOEPNV* FormOEPNV;

// Registers the dialog under MOEPNV, made on first use into FormOEPNV.
void registerFormOEPNV();
void unregisterFormOEPNV();
