#pragma once
// The online parameter dialogs read and change parameters of a running controller: the
// green-time dialog the extension and gap times of one group, the green-wave dialog
// (ParaOnlineGrueneWelle.h) the coordination values. The link fills them from the
// controller's records and takes the values to write from them; both are made at start.

#include "dialogs/EditorForm.h"
#include "dialogs/LinkWindows.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TDigitField;
namespace OnlineTicks {
class ITicker;
}

// What both dialogs share: a grid of 12 programs by a number of parameters, each an up-down
// field 0..240, the read and write requests and the close rules.
class TParaOnlineFenster : public TEditorForm, public EditorOpeners::ILinkOnlineValues {
    Q_OBJECT
public:
    static constexpr int Programme = 12;

    TDigitField* feld(int p, int r) const { return m_felder[size_t(p) * m_zeilen + size_t(r)]; }
    int zeilen() const { return m_zeilen; }
    bool einErr() const { return m_einErr; }
    bool gesendet() const { return Gesendet; }
    bool empfangen() const { return Empfangen; }

    void BitBtnLesenClick();
    void BitBtnSchreibenClick();
    void ButtonOkClick() override;

    QGroupBox* GroupBoxParameter = nullptr;
    std::vector<QLabel*> PLabelP;
    QPushButton* BitBtnLesen = nullptr;
    QPushButton* BitBtnSchreiben = nullptr;
    QPushButton* ButtonOk = nullptr;
    // Red "Keine Verbindung zur Steuerung !" while the controller line is closed.
    QLabel* LabelVerbindung = nullptr;

public:
    struct Art {
        const char* groupBoxName;
        QRect groupBox;
        QStringList zeilen;  // row headings
        int blockAbstand;    // extra pitch after every three rows, unscaled
        int lesen;           // request codes
        int schreiben;
        int frageSchreiben;  // "transfer into the controller?"
        int frageLesen;      // "read the program back?" after a write
    };

protected:
    TParaOnlineFenster(const QString& key, const Art& art);
    ~TParaOnlineFenster() override;

    // The request may go: the link is idle and the dialog's own conditions hold.
    virtual bool darfAnfragen() const { return true; }
    // The check of a value field while it is edited; true when the entry is wrong.
    virtual bool wertFalsch(int p, int r) const;
    virtual void SetFreigaben() = 0;
    void SetDefault();
    // Writes the request code when the link is idle and the dialog allows it.
    bool anfordern(int code);
    // Sets the value without the entry counting as the user's.
    void zeige(int p, int r, int wert);
    int zahl(int p, int r) const;

    // Its values go to the controller when sent; its close takes nothing over.
    bool EingabenOffen() override { return false; }
    void FormCloseQuery(bool& CanClose) override;
    void FormHide() override;
    void FormKeyDown(int& key) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Shows whether the line has ended; true while it is there.
    bool leitungDa();

    bool m_einErr = false;
    bool InitFertig = false;
    bool Gesendet = false;
    bool Empfangen = false;

private:
    Art m_art;
    int m_zeilen;
    std::vector<TDigitField*> m_felder;
    // Watches the line while the dialog is shown.
    std::unique_ptr<OnlineTicks::ITicker> m_leitung;
};

class TFormParaOnlineGruenzeiten : public TParaOnlineFenster, public EditorOpeners::ILinkOnlineGruppe {
    Q_OBJECT
public:
    TFormParaOnlineGruenzeiten();
    ~TFormParaOnlineGruenzeiten() override;

    // The group typed, when it is a group 1..24.
    std::optional<uint8_t> GetGruppe() const override;
    // Record 108's data in, record 109's values out.
    void GruenZeitenEintragen(const uint8_t* data, int count);
    QByteArray GruenZeitenAusgeben();

    // ILinkOnlineValues
    void Eintragen(const uint8_t* data, int count) override { GruenZeitenEintragen(data, count); }
    QByteArray Ausgeben() override { return GruenZeitenAusgeben(); }

    TDigitField* Gruppe = nullptr;
    QPlainTextEdit* MemoBezeichnung = nullptr;

protected:
    void FormShow() override;
    bool darfAnfragen() const override;
    bool wertFalsch(int p, int r) const override;
    void SetFreigaben() override;

private:
    static bool istLuecke(int r) { return r == 1 || r == 3; }
    void gruppeWechseln();
    void SetPG(const uint8_t* data, bool mitBezeichnung);

    int MGruppe = 1;
    bool NurPName = false;
};

extern TFormParaOnlineGruenzeiten* FormParaOnlineGruenzeiten;
