#pragma once
// "Ausgänge darstellen": the live status of the connected controller, polled without pause
// (request 5100): program, cycle, clock, faults and demands of 24 groups, the sync inputs,
// the controller's test mode and what its radio clock reports. From here the user switches
// the controller's test mode, steps its cycle second, resets the radio clock and opens the
// radio clock's network dialog. Made on first use; a lost link destroys it.

#include "dialogs/FunkuhrStatus.h"
#include "online/OnlineWindow.h"

#include <array>
#include <cstdint>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TShape;
class TFormFunkuhrIP;

// The radio clock's codes in the status reply as text numbers of the string table; 0 is the
// empty text.
namespace FunkuhrTexte {
int Betriebsart(uint8_t betriebsart);
int Empfang(uint8_t empfang, uint8_t betriebsart);
int Rueckrechnung(uint8_t methode);
int Feiertag(uint8_t code);
} // namespace FunkuhrTexte

class TFormAusgang : public TOnlineWindow, public IFunkuhrStatus {
    Q_OBJECT
public:
    TFormAusgang();
    ~TFormAusgang() override;

    // The pages of the radio clock's section.
    enum Seite { Standard = 0, KeineUhr = 1, KeineAnzeige = 2 };

    // IFunkuhrStatus
    uint8_t GetIP1() override { return IP1; }
    uint8_t GetIP2() override { return IP2; }
    uint8_t GetIP3() override { return IP3; }
    uint8_t GetIP4() override { return IP4; }
    bool GetDHCP() override;

    // Handlers, also for tests.
    void ButtonEndeClick();
    void TestEinClick();
    void TestAusClick();
    void ButtonResetClick();
    void F_IPAdrDblClick();
    // "Weiter" held down (space or mouse) and let go.
    void setTestBetWeiter(bool held) { TestBetWeiter = held; }
    void ShowFunkuhr();

    int seite() const;

protected:
    void FormShow() override;
    void Tick() override;
    void NeueDaten() override;
    void HideAlways() override;
    void HideLink() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The radio clock's network dialog, made at its first showing unless the program has one
    // already.
    std::unique_ptr<TFormFunkuhrIP> m_funkuhrIP;
    QLabel* wert(const char* name, const QString& caption, int x, int y, int width, QWidget* parent);
    void clearAnzeige();

    int WeiterCounter = 0;
    bool TestBetWeiter = false;
    bool ZeigeCaption = false;
    QString Titel;
    uint8_t IP1 = 0, IP2 = 0, IP3 = 0, IP4 = 0;
    bool MV6 = false;
    bool TestFrei = true;

    QLabel* LabelProg = nullptr;
    QLabel* Umlaufzeit = nullptr;
    QLabel* Zeitpunkt = nullptr;
    QLabel* Datum = nullptr;
    QLabel* Zeit = nullptr;
    QLabel* Version = nullptr;
    QLabel* Prog = nullptr;
    QLabel* Benutzer = nullptr;
    QLabel* LabelKartei = nullptr;
    QLabel* LabelTestbetrieb = nullptr;
    QLabel* LabelDreh = nullptr;
    std::array<TShape*, 24> ShapeF{};
    std::array<TShape*, 24> ShapeA{};
    TShape* ShapeSyn1 = nullptr;
    TShape* ShapeSyn2 = nullptr;
    TShape* ShapeSynDCF = nullptr;
    TShape* ShapeSynSer1 = nullptr;
    TShape* ShapeSynSer2 = nullptr;
    QGroupBox* GroupBoxDCF = nullptr;
    QStackedWidget* Notebook = nullptr;
    QLabel* F_Umlaufzeit = nullptr;
    QLabel* F_Zeitpunkt = nullptr;
    QLabel* F_Datum = nullptr;
    QLabel* F_Zeit = nullptr;
    QLabel* F_Betriebsart = nullptr;
    QLabel* F_UhrGest = nullptr;
    QLabel* F_Empfang = nullptr;
    QLabel* F_Version = nullptr;
    QLabel* F_Feiertag = nullptr;
    QLabel* F_Rueck = nullptr;
    QLabel* F_SYN1 = nullptr;
    QLabel* F_SYN2 = nullptr;
    QLabel* F_Prog = nullptr;
    QLabel* F_Sommerzeit = nullptr;
    QLabel* F_IPAdr = nullptr;
    QPushButton* ButtonReset = nullptr;
    QPushButton* TestEin = nullptr;
    QPushButton* TestAus = nullptr;
    QPushButton* TestWeiter = nullptr;
    QPushButton* ButtonEnde = nullptr;
};

extern TFormAusgang* FormAusgang;

// Registers the window under FAusgang, made on first use into FormAusgang.
void registerFormAusgang();
void unregisterFormAusgang();
