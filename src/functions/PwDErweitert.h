#pragma once
// "Programmwechsel auf Anforderung erweitert / Dunkelschaltung": eight channels that detector
// inputs activate and end, each with a target to change to; the basic position with its
// minimum time; priority between the channels; the options of activation and deactivation;
// release and log-off seconds. Edits a copy of the extension record, handed back at OK only.

#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"
#include "model/PwDErweitertData.h"
#include "widgets/PanelEnable.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TFlagGrid;
class TUpDown;

class TFormPwDErweitert : public TEditorForm, public EditorOpeners::IDataPresence {
    Q_OBJECT
public:
    TFormPwDErweitert();

    // While the dialog is open: its working copy, grid edits included; else what is stored.
    bool DatenVorhanden() override;

    // The text of a stored channel target or basic position; usable without the window, so
    // the printout shows the stored values as the dialog does.
    static QString GetNormierterIndexKanalWechsel(int index);
    static QString GetNormierterIndexGrundstellung(int index);
    // The continuation choices after a priority: the last channel, the next one, channels
    // 1 to 8; empty beyond them.
    static constexpr int kWeiterMitAnzahl = 10;
    static QString GetWeiterMitText(int index);
    // The index of the text a box shows.
    static int GetNormierterIndexKanalWechsel(const QComboBox* box);
    static int GetNormierterIndexGrundstellung(const QComboBox* box);
    // Selects the item of the index; item 0 when the box does not offer it.
    static void SetNormierterIndexKanalWechsel(QComboBox* box, int index);
    static void SetNormierterIndexGrundstellung(QComboBox* box, int index);

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();
    void CBGrundstellungChange();

    // The working copy, for tests.
    const PwDErweitertData& daten() const { return pwDErweitertData; }

protected:
    void FormShow() override;

private:
    // A memo of up to three digits with its up-down; clamped ones keep their text within the
    // up-down's range as it is typed.
    struct Zahl {
        QPlainTextEdit* memo = nullptr;
        TUpDown* upDown = nullptr;
        bool begrenzt = false;
    };
    Zahl zahlFeld(QWidget* parent, const QByteArray& name, int x, int y, bool begrenzt);
    void CBChange(const Zahl& z);
    static int zahl(const Zahl& z);
    void zeige(const Zahl& z, bool an, int wert);
    void LoadData();
    void SaveData();
    void UpdateCBGrundstellungItems();
    void UpdateCBKanalWechselnItems();
    void WechselGrid(int grid, int kanal, int eingang);
    // The first enabled entry that is no number within its range, or null.
    const Zahl* falscheEingabe() const;

    PwDErweitertData pwDErweitertData;
    std::vector<int> freigegebeneProgs;
    int MaxGrp = 24;
    int MaxProg = 8;

    TPanelEnable pEnabledAlles;
    TPanelEnable pEnabledFreigabe;

    TFlagGrid* GridFktAktivieren = nullptr;
    TFlagGrid* GridFktDeaktivieren = nullptr;
    QComboBox* CBGrundstellung = nullptr;
    Zahl MemoGrundstellungMinZeit;
    QLabel* LabelSpring = nullptr;
    QComboBox* CBKanalWechseln[8] = {};
    QCheckBox* CBVorrang[8] = {};
    Zahl FreigabeKanalInSekunde[8];
    Zahl FreigabeProgrammInSekunde[6];
    Zahl AbmeldungProgrammInSekunde[6];
    Zahl KanalAbmeldenInSekunde[8];
    QComboBox* CBVorrangWeiterMit = nullptr;
    QLabel* LabelWeiterMit = nullptr;
    QCheckBox* CBVorrangsperre = nullptr;
    QCheckBox* CBOptionenMeldevorspeicherung = nullptr;
    QCheckBox* CBOptionenVorGrpLoeschen = nullptr;
    QCheckBox* CBOptionenAllrotVorrang = nullptr;
    QCheckBox* CBOptionenVorrang = nullptr;
    QCheckBox* CBOptionenVorzeitigeAbmeldung = nullptr;
    QCheckBox* CBOptionenZwangsausloesung = nullptr;
    QCheckBox* CBDeaktivierenMeldevorspeicherung = nullptr;
    QCheckBox* CBDeaktivierenVorgespeicherteGrpLoeschen = nullptr;
    QCheckBox* CBDeaktivierenRuecksprung = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormPwDErweitert* FormPwDErweitert;
