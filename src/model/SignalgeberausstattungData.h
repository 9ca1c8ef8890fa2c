#pragma once
// The editing objects of the signal-head equipment: per group its heads, per head its
// chambers (masks). Setters mark an object modified only when the value differs; a new
// group carries the default equipment of its group kind from the master data.

#include "common/GrowingVectors.h"

#include <QString>

#include <cstdint>
#include <vector>

// Limits of the equipment model: heads per group, chambers per head.
constexpr int maxSignalgeber = 4;
constexpr int maxMasken = 4;

// A colour value: red in the lowest byte, then green, then blue; or one of the pseudo
// colours of chambers that give no light signal.
using TColor = int32_t;

// Lamp type of a chamber; stored as its number.
enum TLeuchtmittel : int32_t { lmNone = 0, lmLED = 1, lmLampe = 2 };

// The texts of a chamber's colour and lamp type as the editor and the printout show them;
// a value without a text gives the empty text.
QString FarbeToString(TColor farbe);
QString LeuchtmittelToString(TLeuchtmittel leuchtmittel);
// The four colours of chambers that give no light signal.
bool istPseudoFarbe(TColor farbe);

// One signal head of a group, with its per-chamber lists.
class SignalgeberausstattungDataGruppeSignalgeber {
public:
    static constexpr TColor clRot = 255;
    static constexpr TColor clGelb = 65535;
    static constexpr TColor clGruen = 32768;
    static constexpr TColor clWeiss = 16777215;
    static constexpr TColor clTonVibration = 9999;
    static constexpr TColor clTon = 9998;
    static constexpr TColor clVibration = 9997;
    static constexpr TColor clHilfssignal = 9996;

    // The id of the head that a setter changed last.
    static inline int LetzterGeaenderterSignalgeber = 0;

    void setBezeichnung(const QString& value);
    void setKontrastblende(bool value);
    // Fills every per-chamber list with default chambers up to maxMasken entries; chambers
    // already there keep their data.
    void setAnzahlMasken(int value);
    void setAnzahlMaskenAnpassung(int value);
    // Visible chambers: count plus adjustment, at least 1, at most maxMasken.
    int getAnzahlMaskenGesamt() const;
    bool getKammerSichtbar(int maske) const { return maske < getAnzahlMaskenGesamt(); }
    // Drops the adjustment; the chambers it had added return to the default chamber.
    void ResetAnzahlMaskenAnpassung();

    const QString& getMaskeSymbolName(int maske) const;
    bool getMaskeSymbolSystem(int maske) const;
    TColor getMaskFarbe(int maske) const;
    // A chamber without a light signal has neither diameter nor lamp, whatever is stored.
    float getMaskeDurchmesser(int maske) const;
    TLeuchtmittel getMaskeLeuchtmittel(int maske) const;
    QString getMaskFarbeToString(int maske) const { return FarbeToString(getMaskFarbe(maske)); }

    void setMaskeSymbolName(int maske, const QString& value);
    void setMaskeSymbolSystem(int maske, bool value);
    void setMaskeFarbe(int maske, TColor value);
    void setMaskeDurchmesser(int maske, float value);
    void setMaskeLeuchtmittel(int maske, TLeuchtmittel value);
    // Makes the chamber a default chamber: symbol "0001" of the built-in set, red, 200, LED.
    void resetMaske(int maske);
    // Whether every per-chamber list has the chamber.
    bool hasMaske(int maske) const;

    std::vector<QString> MaskeSymbolNameVec;
    BoolVector MaskeSymbolSystemVec;
    std::vector<TColor> MaskeFarbeVec;
    std::vector<float> MaskeDurchmesserVec;
    std::vector<TLeuchtmittel> MaskeLeuchtmittelVec;
    int id = 0;
    int m_AnzahlMasken = 0;
    int m_AnzahlMaskenAnpassung = 0;
    bool m_modified = false;
    QString m_Bezeichnung;
    bool m_Kontrastblende = false;

private:
    void updateModified(bool changed);
};

// The equipment of one signal group.
class SignalgeberausstattungDataGruppe {
public:
    // The default equipment of the group with this index (0 to 31), not modified.
    explicit SignalgeberausstattungDataGruppe(int gruppeIdx);

    void Reset();
    void setAnzahlSignalgeber(int value);
    void setAnzahlBegriffig(int value);
    void InitSignalgeber(SignalgeberausstattungDataGruppeSignalgeber& signalgeber, int index);
    void UpdateSignalgeber();
    void setModified(bool value);
    bool getModified() const;

    std::vector<SignalgeberausstattungDataGruppeSignalgeber> Signalgeber;
    int m_KFBP = 0;
    int m_AnzahlSignalgeber = 0;
    int m_AnzahlBegriffig = 0;
    bool m_modified = false;
    int m_GruppeIdx = 0;
};

// The equipment of all groups; element i belongs to signal group i + 1.
class SignalgeberausstattungDataGruppeVector : public std::vector<SignalgeberausstattungDataGruppe> {
public:
    using std::vector<SignalgeberausstattungDataGruppe>::vector;
};
