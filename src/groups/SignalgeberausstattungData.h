#pragma once
// The controller behind the equipment editor: the working copy of every active group's
// signal heads, the 32 group buttons and the four head columns it builds from the window's
// templates, the two symbol sets, and the rules that guard data against loss (fewer chambers
// or heads only after a question, no group left without head names).

#include "model/SignalgeberausstattungData.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class Database;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;
class SignalgeberausstattungDataSignalgeber;

// Symbol name to hint text and picture, in ordinal order of the names.
using ImageMap = std::map<QString, std::pair<QString, QImage>>;

class SignalgeberausstattungData : public QObject {
public:
    // The window's chambers-per-head choice and head-count edit; the symbol folders are read
    // here, once for the run.
    SignalgeberausstattungData(QComboBox* begriffig, QLineEdit* anzahlSignalgeber);
    ~SignalgeberausstattungData() override;

    // The controls of one head column and of one chamber row, as the window designs them
    // and as every copy repeats them.
    static QGroupBox* createSignalgeberBox(QWidget* parent, int left, int top);
    static QWidget* createMaskeRow(QWidget* box, int top);

    // The picture of a chamber whose symbol is not loaded: a grey field with a question mark.
    static QImage standardSymbolNichtGefunden();

    void createGruppenSpeedButtons(QToolButton* vorlage, int schritt);
    void createAlleSignalgeber(QGroupBox* vorlage, int schritt);

    void LoadData(const Database* database);
    void SaveData(Database* database) const;
    // The data set's signal groups, as many as the buttons can show.
    static int MaxAktiveGruppen();
    void ClickGruppe(int gruppe);
    void ResetGruppe(unsigned gruppenIndex);
    void ResetAlleGruppen();
    void ResetSignalgeber(int index);
    bool GruppeValide(int gruppenIndex);
    bool AlleGruppenValide();
    bool getModified() const;
    void KopiereAktuelleDaten(int zielGruppe);
    void KopiereSignalgeber(int quelle, int ziel);
    void UpdateBegriffig(int begriffig);
    void ResetAnzahlMaskenAnpassung();
    void UpdateDaten(int panel);
    // The loaded picture, or the one for a missing symbol.
    const QImage& getSymbol(const QString& name, bool system) const;
    void loadAllSymbols();
    // The pictures of one folder; files that cannot be decoded are added to unlesbar.
    void loadSymbols(const QString& ordner, bool system, QStringList& unlesbar);

    void ComboBoxBegriffigChange();
    void AnzahlSignalgeberChange();
    void BtnGruppeClick(QToolButton* button);
    // The menu of a chamber's control, asked for at a global point.
    void ContextPopup(QWidget* control, const QPoint& global);
    void ImageMouseDown(QLabel* image, Qt::MouseButton button, const QPoint& pos);

    SignalgeberausstattungDataGruppe* aktiveGruppe() const { return m_pAktiveGruppe; }
    int aktiveGruppeIdx() const { return m_AktiveGruppeIdx; }
    const SignalgeberausstattungDataGruppeVector& gruppen() const { return m_SignalgeberausstattungDataGruppeVector; }
    const std::vector<QToolButton*>& gruppenButtons() const { return m_GruppenButtons; }
    SignalgeberausstattungDataSignalgeber* panel(int j) const { return m_Signalgeber[size_t(j)].get(); }
    const ImageMap& imageSystemMap() const { return m_ImageSystemMap; }
    const ImageMap& imageUserMap() const { return m_ImageUserMap; }

    QImage SymbolNichtGefunden;
    bool AnzahlSignalgeberUngueltig = false;
    std::function<void()> m_OnGruppeChangeEvent;
    std::function<void(QLabel* image, Qt::MouseButton button, const QPoint& pos)> m_OnImageMouseDownEvent;
    std::function<void(QWidget* control, const QPoint& global)> m_OnContextPopupEvent;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Chamber rows 2 to 4 below the template row of a column.
    void createMasken(QWidget* vorlage, int schritt);
    void relayEvents(QWidget* box);
    // The number in the head-count edit back to the value the group keeps.
    void zeigeAnzahl(int anzahl);

    std::vector<QToolButton*> m_GruppenButtons;
    std::vector<std::unique_ptr<SignalgeberausstattungDataSignalgeber>> m_Signalgeber;
    ImageMap m_ImageSystemMap;
    ImageMap m_ImageUserMap;
    SignalgeberausstattungDataGruppeVector m_SignalgeberausstattungDataGruppeVector;
    SignalgeberausstattungDataGruppe* m_pAktiveGruppe = nullptr;
    int m_AktiveGruppeIdx = 0;
    QComboBox* m_pComboBoxBegriffig = nullptr;
    QLineEdit* m_pAnzahlSignalgeber = nullptr;
};
