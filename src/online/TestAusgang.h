#pragma once
// The output test: drives the lamps of one group and card of a connected controller by hand
// or by the automatic test, shows the controller's feedback per lamp and writes each measured
// lamp and each abort into the controller's log book.

#include "online/OnlineWindow.h"

#include <QByteArray>

#include <array>
#include <cstdint>

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class TDigitField;
class TShape;
class QRect;

// A label of the online windows: table texts shown as they are, at a fixed place.
QLabel* onlineLabel(QWidget* parent, const QString& text, const QRect& geometry, const char* name = nullptr);

class TFormTestAusgang : public TOnlineWindow {
    Q_OBJECT
public:
    TFormTestAusgang();
    ~TFormTestAusgang() override;

    // The lamps in the order the window shows them and writes them into the log book.
    enum Lampe { RotA, RotB, Gelb, Gruen };
    static constexpr int LampenZahl = 4;

    void ButtonOkClick() override;
    void ButtonResetClick();
    void SetDefault();
    void ButtonsAus();

    // A mouse button went down or up on a lamp button; buttons are all that are held.
    void SpeedButtonMouseDown(Lampe lampe, Qt::MouseButton button, Qt::MouseButtons buttons);
    void SpeedButtonMouseUp(Lampe lampe);
    // The 20 ms steps after a press and a release; public so tests run them without waiting.
    void TimerButton1Timer();
    void TimerButton2Timer();
    void TimerProgressTimer();

    QGroupBox* GroupBoxGruppe = nullptr;
    TDigitField* Gruppe = nullptr;
    TDigitField* Karte = nullptr;
    TDigitField* Intervall = nullptr;
    TDigitField* Dauer = nullptr;
    QLabel* LabelKarte = nullptr;
    QCheckBox* CBAutotest = nullptr;
    QGroupBox* GroupBoxTakten = nullptr;
    std::array<QPushButton*, LampenZahl> SpeedButtons{};
    std::array<TShape*, LampenZahl> Shapes{};
    std::array<TShape*, LampenZahl> StatusShapes{};
    std::array<QLabel*, LampenZahl> Labels{};
    QLabel* LabelStatus = nullptr;
    QLabel* LabelKartenliste = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* LabelDreh = nullptr;
    QPushButton* ButtonReset = nullptr;
    QPushButton* ButtonOk = nullptr;
    QTimer* TimerButton1 = nullptr;
    QTimer* TimerButton2 = nullptr;
    QTimer* TimerProgress = nullptr;

    // State the tests read.
    bool autoAkt() const { return AutoAkt; }
    int aStatus() const { return AStatus; }
    bool kartenlisteDa() const { return KartenlisteDa; }
    bool karteInListe(int gruppe, int karte) const { return Kartenliste[(gruppe - 1) * 4 + karte - 1]; }
    int aGruppeSoll() const { return AGruppeSoll; }
    int aKarteSoll() const { return AKarteSoll; }
    bool einErr() const { return m_einErr; }
    bool testAnf() const { return TestAnf; }

protected:
    void FormShow() override;
    void Tick() override;
    void NeueDaten() override;
    void HideAlways() override;
    void HideLink() override;
    void FormCloseQuery(bool& CanClose) override;
    void FormKeyDown(int& key) override;
    // Closing is always allowed, also with a wrong entry in a field.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LampenZustand {
        bool LM = false;     // last pressed with the left mouse button
        int T = 0;           // status records while switched on
        bool UK = false;     // switched off for a short circuit, overload or triggering fault
        bool Fadenok = false;
        bool Statusok = true;
    };

    void CaptionAusgeben();
    void SetCaption();
    void SetGKS();
    void SetFreigaben();
    void Automatik();
    void NaechsteKarte();
    void ShowStatus(const QString& text);
    void StatusAuswerten();
    void AusloeseStoerung();
    void UK(Lampe lampe);
    void SendeErgebnis(uint16_t nummer);
    void testStart();
    void feldGeaendert(TDigitField* feld, bool buttonsAus);

    std::array<LampenZustand, LampenZahl> m_lampen{};
    bool InitFertig = false;
    // The latest check of an input field found it wrong.
    bool m_einErr = false;
    bool Darf = false;
    QPushButton* SpeedButton = nullptr;
    int GZA = 24;
    uint8_t FCode = 0;
    uint8_t FCode2 = 0;
    uint8_t FadenErgebnis = 0;
    bool NoAStoerMeld = false;
    uint8_t GRP_TESTM = 100;
    uint8_t CapCnt = 0;
    uint8_t VerzAus = 0;
    bool AutoAkt = false;
    uint8_t AStatus = 0;
    uint8_t ALampe = 0;
    uint8_t AGruppeSoll = 1;
    uint8_t MAGruppeSoll = 1;
    uint8_t AKarteSoll = 1;
    int ATimer = 0;
    int DS1Count = 0;
    std::array<bool, 96> Kartenliste{};
    bool KartenlisteDa = false;
    bool TestAnf = false;
    bool TestEnde = true;
    QByteArray GrpBez;
    uint8_t SollBirne = 0;
    uint8_t IstBirne = 0;
    uint8_t AbGrund = 0;
    uint8_t ASH_CNT = 0;
    // Bytes 49 and 50 of the record the status message was last evaluated on.
    uint8_t E_PuffVer[2] = {0xFF, 0xFF};
};

extern TFormTestAusgang* FormTestAusgang;
