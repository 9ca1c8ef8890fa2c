#pragma once
// The online signal-safety test window: it shows what the test engine leaves in its
// selections after every processed answer, hands the user's choices to the engine, and keeps
// the result list that is saved as a protocol file. It polls with its own 100 ms timer.

#include "dialogs/EditorForm.h"
#include "safety/SignalsicherungTest.h"

#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;
class QToolButton;
class AuswertungModel;
class TDigitField;
class TSisiShape;
class TFormSignalsicherungLegende;

class TFormESignalsicherungPruefen : public TEditorForm {
    Q_OBJECT
public:
    TFormESignalsicherungPruefen();
    ~TFormESignalsicherungPruefen() override;

    SignalsicherungTest& engine() { return *m_engine; }
    const AuswertungDataVector& auswertung() const { return m_engine->auswertungDataVector; }

    void TimerActivateIOTimer();
    // After a programmatic change of the test choice.
    void ComboBoxTestWahlCloseUp();
    void AddDGAuswertung(const QString& Pruefung, const QString& Meldung, bool SchriftRot);
    void LoescheDGAuswertung();
    void UpdateDGAuswertung();
    void BtnProtokollSpeichernClick();
    void BtnProtokollLoeschenClick();
    void BtnLegendeClick();
    void BtnResetClick();
    void BtnCloseClick();
    void UpdateCaption();
    // The engine's selections into the controls.
    void zeigen();
    // The file name proposed for the protocol.
    QString dateiVorschlag() const;

protected:
    void FormShow() override;
    void FormHide() override;
    // A result list not yet saved; its close asks its own question of saving the protocol,
    // with "Abbrechen" besides.
    bool EingabenOffen() override;
    bool FragtSelbst() const override { return true; }
    void FormCloseQuery(bool& CanClose) override;

private:
    class Host;

    // The window as high as its screen leaves room for, at most its design height.
    void hoeheAnBildschirm();
    void baueGruenGruen();
    void baueStatus();
    void baueLampen();
    void baueAutotest();
    // Saving; false when nothing was written (empty, cancelled, refused or failed).
    bool speichern();
    TDigitField* feld(QWidget* parent, const char* memo, const char* upDown, const QRect& r, int max, int laenge,
                      SisiFeld SisiAuswahl::*ziel);
    QCheckBox* box(QWidget* parent, const char* name, const QString& text, const QRect& r, SisiBox* ziel);

    std::unique_ptr<Host> m_host;
    std::unique_ptr<SignalsicherungTest> m_engine;
    // The legend, made at its first showing unless the program has one already.
    std::unique_ptr<TFormSignalsicherungLegende> m_legende;

    QLabel* LabelDreh = nullptr;
    QLabel* LabelStatus = nullptr;
    QLabel* LabelDatensatz = nullptr;
    QComboBox* ComboBoxTestWahl = nullptr;
    QLineEdit* EditTitel = nullptr;
    std::array<QGroupBox*, 4> gb{};
    QGroupBox* GBGruenGruen = nullptr;
    QGroupBox* GBStatus = nullptr;
    QGroupBox* GBLampenDefekt = nullptr;
    QGroupBox* GBAutotest = nullptr;
    // Fields in the order of SisiAuswahl: gg group 1, card 1, group 2, card 2, status group,
    // card, lamp group.
    std::vector<std::pair<TDigitField*, SisiFeld SisiAuswahl::*>> m_felder;
    std::vector<std::pair<QCheckBox*, SisiBox*>> m_boxen;
    QLineEdit* GGEditBezeichnung1 = nullptr;
    QLineEdit* GGEditBezeichnung2 = nullptr;
    QLineEdit* SEditBezeichnung = nullptr;
    QLineEdit* LEditBezeichnung = nullptr;
    TSisiShape* GGShapeGruen1 = nullptr;
    TSisiShape* GGShapeGruen2 = nullptr;
    std::array<TSisiShape*, 4> SShape{};
    std::array<TSisiShape*, 16> LShape{};
    std::array<QLabel*, 4> LabelK{};
    std::array<QLabel*, 3> LabelLogik{};
    std::array<QLabel*, 3> LabelAus{};
    QLabel* LabelLampenGemeldet = nullptr;
    QRadioButton* ERadioButtonNurFeindlicheGruppen = nullptr;
    QRadioButton* ERadioButtonAlleGruppen = nullptr;
    QToolButton* ABtnStart = nullptr;
    QToolButton* ABtnStopp = nullptr;
    QButtonGroup* ABtnGruppe = nullptr;
    QLabel* ALabelFortschritt = nullptr;
    QProgressBar* AProgressBarFortschritt = nullptr;
    QTableView* DGAuswertung = nullptr;
    AuswertungModel* model = nullptr;
    QToolButton* BtnProtokollSpeichern = nullptr;
    QToolButton* BtnProtokollLoeschen = nullptr;
    QToolButton* BtnLegende = nullptr;
    QPushButton* BtnReset = nullptr;
    QPushButton* BtnClose = nullptr;
    QFileDialog* SaveDialog = nullptr;
    QTimer* TimerActivateIO = nullptr;
    bool m_zeigend = false;
};

extern TFormESignalsicherungPruefen* FormESignalsicherungPruefen;
