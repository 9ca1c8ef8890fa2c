#pragma once
// "Signalsicherung" of the 48/24 family: per program, group and power card which lamp
// outputs are monitored, how a red fault is reported, which outputs carry status
// monitoring and which cards' faults shut the controller down; per group the number of
// power cards, at most 48 in all. Works on a working copy of UEBERWACHUNGEN, written back
// whole at OK only. Also prints the configuration and shows the card total.

#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"
#include "model/MonitoringRecords.h"
#include "safety/UeberwachungsWidgets.h"
#include "safety/UeberwachungDruck.h"

class IPrinter;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TDigitField;
class TTabSperre;

class TFormUeberwachung : public TEditorForm, public EditorOpeners::ICardSum, private UeberwachungsWidgets::Lampenfelder {
    Q_OBJECT
public:
    TFormUeberwachung();

    // The card total of the stored record over the active groups, into the main window.
    void ZeigeKartensumme() override;

    void SetKopieen(bool C, int Z) { m_druck.SetKopieen(C, Z); }
    void Drucken(IPrinter& P) { m_druck.Drucken(P); }

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonKopierClick();
    void ButtonClearClick();

    // The operations behind "Kopieren" and "Löschen", on the working copy.
    void KarteCopy(int Kv, int Kn);
    void KarteLoeschen(int Karte);
    void GruppeCopy(int Gv, int Gn);
    void GruppeLoeschen(int Gruppe);
    void ProgCopy(int Pv, int Pn);
    void ProgLoeschen(int Prog);
    bool TestAnyBlind() const;
    bool TestAnyBlindGrp(int Grp) const;

    // State, for tests.
    const UEBER_TYP& temp() const { return Temp_UEBERWACHUNGEN; }
    int pWahl() const { return PWahl; }
    int gWahl() const { return GWahl; }
    int kWahl() const { return KWahl; }
    bool alleGleich() const { return AlleGleich; }
    bool fehler1() const { return Fehler1; }
    int summeKarten() const { return SummeKarten; }

protected:
    void FormShow() override;
    void FormHide() override;
    void FormCloseQuery(bool& CanClose) override;

private:
    void SetData();
    void PutData();
    void MemoKartenChange();
    void SetKartenTabs();
    void UpDownKartenChanging();
    void SetEnables();
    void UpdateFehler();
    void SetFreigaben();
    void SetGruppe();
    void SetCaption();
    void SetProgTabs();
    void SpeedButtonClick(int g);
    void TabPChange(int index);
    void TabKChange(int index);
    void CBDefektRotClick(QCheckBox* box);
    void CBDefektFarbeClick(QCheckBox* box, QCheckBox* const (&karten)[4]);
    bool WarnBlind(QCheckBox* box);
    bool blockiert();
    int eingabeKarten() const;
    void setzeOderUnd(bool oder, bool und);
    void runCopyDialog(bool kopie);

    TUeberwachungDruck m_druck;

    UEBER_TYP Temp_UEBERWACHUNGEN = {};
    int PWahl = 0;
    int GWahl = 0;
    int GWahlVor = 0;
    int KWahl = 0;
    bool Fehler1 = false;
    int SummeKarten = 0;
    bool AlleGleich = false;
    bool RadioJa = false;
    bool InitFertig = false;
    // The program fills the controls: their change signals are no user edits.
    bool m_laden = false;

    TTabSperre* TabP = nullptr;
    TTabSperre* TabK = nullptr;
    QToolButton* SpeedButtonGrp[24] = {};
    TDigitField* Karten = nullptr;
    QPlainTextEdit* MemoKartenGesamt = nullptr;
    QPlainTextEdit* MemoBezeichnung = nullptr;
    QLabel* LabelGruppe = nullptr;
    QCheckBox* CBRot[4] = {};
    QCheckBox* CBGelb[4] = {};
    QCheckBox* CBGruen[4] = {};
    QComboBox* ComboBoxLogikRot = nullptr;
    QComboBox* ComboBoxLogikGelb = nullptr;
    QComboBox* ComboBoxLogikGruen = nullptr;
    QLabel* LabelLogikRot = nullptr;
    QLabel* LabelLogikGelb = nullptr;
    QLabel* LabelLogikGruen = nullptr;
    QGroupBox* GroupBoxBlind = nullptr;
    QRadioButton* RadioButtonJa = nullptr;
    QRadioButton* RadioButtonNein = nullptr;
    QLabel* LabelFehler1 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonKopier = nullptr;
};

extern TFormUeberwachung* FormUeberwachung;
