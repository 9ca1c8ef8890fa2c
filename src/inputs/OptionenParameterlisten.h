#pragma once
// "Parameterlisten Optionen": what happens to the parameter lists when a program is chosen
// manually, externally or as emergency program, and while a special function is active
// (no action, end the active list, load list 1 to 24), and which mode changes end them.
// Stored in the extension database and printed from there.

#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"
#include "model/OptionenParameterlistenData.h"

#include <QString>

#include <array>
#include <vector>

class IPrinter;
class QCheckBox;
class QComboBox;
class QPushButton;

class TFormOptionenParameterlisten : public TEditorForm, public EditorOpeners::IDataPresence {
    Q_OBJECT
public:
    TFormOptionenParameterlisten();

    // The options differ from the defaults: those of the controls while the window shows,
    // else the stored ones.
    bool DatenVorhanden() override;
    // Prints the stored options.
    void Drucken(IPrinter& P, int Kopieen);

    QString KonvertAktionString(Aktion aktion) const;
    Aktion KonvertStringAktion(const QString& text) const;

    void btnOKClick();
    void btnCancelClick();
    void btnDeleteClick();

protected:
    void FormShow() override;
    void FormHide() override;
    int UebernehmenFrage() const override { return 11200; }
    void FormCloseQuery(bool& CanClose) override;

private:
    QComboBox* cloneCombobox(QComboBox* pParent, int x, int y, const QString& name);
    void SetzeAktionItemListe(QComboBox* box);
    void SetTextInCombobox(QComboBox* box, Aktion aktion);
    void LoadData(OptionenParameterlistenData& d);
    void SaveData(OptionenParameterlistenData& d);
    // The box of action type t for program p (1-based).
    QComboBox* box(int t, int p) const { return m_ComboBoxArray[size_t(t)][size_t(p - 1)]; }

    QComboBox* CBSondermasken = nullptr;
    QComboBox* CBBetriebsart = nullptr;
    std::array<QCheckBox*, 8> m_flags{};
    std::vector<std::vector<QComboBox*>> m_ComboBoxArray;
    // What was shown last: a box without a selection stores this value back.
    OptionenParameterlistenData m_gezeigt;
    bool bOkPressed = false;
    bool bCancelPressed = false;
    QString KeineAktion;
    QString AktiveParameterListe;
    QString ParameterListeLadenFormat;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnOK = nullptr;
};

extern TFormOptionenParameterlisten* FormOptionenParameterlisten;
