#pragma once
// "Ausgang verschieben": one re-routing of a lamp output, from a group's output to another
// group's output or switched off, refused when another output already uses the target.
// The list "Ausgänge verwalten" runs it modally for a new entry or the selected one.

#include "dialogs/SmallDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TDigitField;

class TFormVerschieben2 : public TSmallDialog {
    Q_OBJECT
public:
    TFormVerschieben2();

    // The entry shown next: source group (1-based, 0 none) and output, its target group and
    // output.
    void SetVorgaben(int GVon, int AVon, int GNach, int ANach)
    {
        GV = GVon;
        AV = AVon;
        GN = GNach;
        AN = ANach;
    }

    void ButtonOkClick();
    void ButtonCancelClick();
    void ButtonClearClick();

    // Another output than the source and the entry being edited already goes to the target;
    // GDa and ADa then name the first one.
    bool ZielSchonBesetzt(int QG, int QA, int ZG, int ZA, int& GDa, int& ADa) const;
    int gMax() const { return GMax; }

protected:
    void FormShow() override;
    void FormHide() override;
    bool CloseQuery() override;
    void FormKeyDown(int& key, QWidget* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ResetVonItems(bool bMitBW, int selectIdx);
    void ResetNachItems(bool bMitBW, int selectIdx);
    void ClearVon();
    void ClearNach();
    void SetDataNach(int G, int A);
    void UpDateDataNach();
    void SetFreigaben();
    void SetEnables();
    void SetGrpNach();
    void CL_Waehlen(QComboBox* combo);
    // The group box's caption with the group's name, plain while an entry is bad or unnamed.
    void gruppenTitel(QGroupBox* box, const TDigitField* field, int ohneName, int mitName) const;
    void GrpBezVon();
    void GrpBezNach();
    void EnableButtonOk();
    int GetGruppeIndex(const TDigitField* field) const;
    static int GetAusgangIndex(const QComboBox* combo);
    static QString GetAusgang(int a);
    static QString HoleGrpBez2(int group);
    void gruppeGeaendert(bool von);
    // Writes the entry; false when the target is taken, after saying so.
    bool speichern();

    QGroupBox* GroupBoxVon = nullptr;
    QGroupBox* GroupBoxNach = nullptr;
    TDigitField* GruppeVon = nullptr;
    TDigitField* GruppeNach = nullptr;
    QComboBox* ComboBoxGruppeVon = nullptr;
    QComboBox* ComboBoxGruppeNach = nullptr;
    QLabel* LabelGruppeNach = nullptr;
    QPushButton* ButtonDummy = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonOk = nullptr;
    bool EinErr = false;
    int GV = 0, AV = 0, GN = 0, AN = 0;
    int GMax = 24;
    bool OkAb = false;
    // A handler is running: the memo changes it makes start no second one.
    bool m_imHandler = false;
};

extern TFormVerschieben2* FormVerschieben2;
