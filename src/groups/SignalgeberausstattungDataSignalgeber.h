#pragma once
// One head column of the equipment editor bound to one head: the panel writes the head into
// its controls, and the name and contrast screen the user types go straight back into the
// head. Chamber values change through the editor's menus, which then refresh the panel.

#include "model/SignalgeberausstattungData.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QImage;
class QLabel;
class QLineEdit;
class QWidget;
class SignalgeberausstattungData;

class SignalgeberausstattungDataSignalgeber {
public:
    SignalgeberausstattungDataSignalgeber(QGroupBox* box, SignalgeberausstattungData* parent, int nr);

    void setDaten(SignalgeberausstattungDataGruppeSignalgeber* daten);
    SignalgeberausstattungDataGruppeSignalgeber* daten() const { return m_Daten; }
    void UpdateDaten();
    void setEnabled(bool on);
    void SetFocusAufBezeichnung();

    void setBezeichnung(const QString& text);
    void setKontrastblende(bool on);
    void setMaske(int maske, const QImage& bild);
    void setFarbe(int maske, TColor farbe);
    void setDurchmesser(int maske, float durchmesser);
    void setLeuchtmittel(int maske, TLeuchtmittel leuchtmittel);
    void setMaskeVisible(int maske, bool visible);

    static QString FarbeToString(TColor farbe) { return ::FarbeToString(farbe); }
    static QString LeuchtmittelToString(TLeuchtmittel leuchtmittel) { return ::LeuchtmittelToString(leuchtmittel); }

    QGroupBox* box() const { return m_pSignalgeberGroupbox; }
    QWidget* maskePanel(int maske) const;
    QLabel* maskLabel(int maske, const char* name) const;

private:
    void BezeichnungChange();
    void KontrastblendeClick();

    QGroupBox* m_pSignalgeberGroupbox = nullptr;
    SignalgeberausstattungData* m_pParent = nullptr;
    SignalgeberausstattungDataGruppeSignalgeber* m_Daten = nullptr;
    int m_nr = 0;
    QLineEdit* m_pEdit = nullptr;
    QCheckBox* m_pCheckbox = nullptr;
};
