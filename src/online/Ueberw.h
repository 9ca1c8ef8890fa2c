#pragma once
// The live monitoring switches: a technician switches the lamp and signal monitorings of a
// running controller off and on, sees their states, stores them permanently and clears the
// fault memory. TFormUeberw serves the older KSL type and the VTR family, TFormUeberwKSL48
// (UeberwKSL48.h) the 48 family; both are made on first use and destroyed after a link
// failure.

#include "online/OnlineWindow.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class QLabel;
class QPushButton;

// The controller's permanently-off state and its own presets as the last reply gave them.
extern char UeSchalterPe[4];
extern char UeSchalterSt[4];

// What both switch dialogs share: the header of the reply, the caption built once per
// showing, the presets taken over at the second reply and the commands handed to the poll.
class TUeberwFenster : public TOnlineWindow {
    Q_OBJECT
public:
    void ButtonEndeClick();
    void ButtonPermClick();
    void ButtonStSpeicherClick();

    QLabel* Umlaufzeit = nullptr;
    QLabel* Zeitpunkt = nullptr;
    QLabel* Datum = nullptr;
    QLabel* Zeit = nullptr;
    QLabel* Version = nullptr;
    QLabel* Prog = nullptr;
    QLabel* Benutzer = nullptr;
    QLabel* LabelDreh = nullptr;
    QPushButton* ButtonPerm = nullptr;
    QPushButton* ButtonStSpeicher = nullptr;
    QPushButton* ButtonEnde = nullptr;
    // The monitoring buttons, in the order of the columns.
    std::vector<QPushButton*> Buttons;

public:
    struct Art {
        int titel;             // caption text
        uint8_t permanent;     // command "store permanently"
        uint8_t loeschen;      // command "clear the fault memory"
        int geloescht;         // the message once the clear command went out
        bool schliesseKey;     // an accepted code also closes the code dialog
    };

protected:
    explicit TUeberwFenster(const Art& art);

    // Builds the header, the rows (via zeile) and the buttons; columns are the captions of
    // the columns.
    void baue(const QStringList& columns, int rows);
    QLabel* zelle(int row, int column) const { return m_zellen[size_t(row) * m_spalten + size_t(column)]; }
    // A heading label at the left of a row.
    QLabel* zeilenKopf(int row, const QString& first, const QString& second, const char* firstName = nullptr,
                       const char* secondName = nullptr);

    // The characters of the reply from index on; shift is added to the index.

    // What the two families do differently.
    virtual int shift() const = 0;
    virtual int anfrageCode() const = 0;
    virtual void vorgabenLeeren() = 0;
    virtual bool typFalsch() const { return false; }
    virtual void vorgabenUebernehmen() = 0;
    virtual void zeilenZeigen() = 0;
    virtual QString programmName() const = 0;
    virtual QString programmTitel() const = 0;
    virtual void zeigeZeilen() {}
    // The button of the column was pressed while no command is pending.
    virtual void umschalten(int column) = 0;

    void FormShow() override;
    void Tick() override;
    void NeueDaten() override;
    void HideAlways() override;
    void HideLink() override;
    void FormKeyDown(int& key) override;

    bool ZeigeCaption = false;
    QString Titel;

private:
    // The fault-memory command: waiting for a free command slot, handed to the poll, carried
    // by a poll whose answer is still to come.
    enum class Loeschen { Nein, Wartet, Gesetzt, Getragen };

    Art m_art;
    int m_spalten = 0;
    std::vector<QLabel*> m_zellen;
    std::vector<QLabel*> m_kopf;
    bool m_permWartet = false;
    Loeschen m_loeschen = Loeschen::Nein;
    bool m_getragenJetzt = false;
};

class TFormUeberw : public TUeberwFenster {
    Q_OBJECT
public:
    TFormUeberw();
    ~TFormUeberw() override;

    // "Ein" when the reply byte at index (shifted) is 0, else "Aus".
    QString StrEA(int Index) const;
    static QString StrEAB(uint8_t Wert);
    static QString StrJNB(uint8_t Wert);
    static QColor GetColorF(uint8_t wert);
    static QColor GetColorA(uint8_t wert);

    QLabel* LabelVorgabe = nullptr;
    QLabel* LabelSteuer = nullptr;

protected:
    int shift() const override;
    int anfrageCode() const override;
    void vorgabenLeeren() override;
    void vorgabenUebernehmen() override;
    void zeilenZeigen() override;
    QString programmName() const override;
    QString programmTitel() const override;
    void zeigeZeilen() override;
    void umschalten(int column) override;
};

extern TFormUeberw* FormUeberw;

// Registers both switch dialogs, made on first use, under FUeberwachen and installs the code
// dialog's hooks that open, focus and discard them.
void registerFormsUeberw();
void unregisterFormsUeberw();
