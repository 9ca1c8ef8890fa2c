#pragma once
// The online signal-safety test without its window: it reads the installation records 130 to
// 135 from the link's answer buffer, polls the controller's test state, evaluates the state
// bytes of every answer, runs the green/green, status and lamp checks and the autotest over
// a model of the window's selections, and sends its requests through a narrow host. The
// window mirrors its controls into the selections and shows what the engine leaves there.

#include "model/AuswertungData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

enum CDState : int {
    cdsNone = 0,
    cdsStart = 1,
    cdsWait130 = 2,
    cdsWait131 = 3,
    cdsWait132 = 4,
    cdsWait133 = 5,
    cdsWait134 = 6,
    cdsWait135 = 7,
    cdsRunning = 8,
};

enum ATState : int {
    atsNone = 0,
    atsStart = 1,
    atsSet1W = 2,
    atsSet2W = 3,
    atsReset2W = 4,
    atsStartStatus = 5,
    atsSetS = 6,
    atsSetSN = 7,
    atsStartLampen = 8,
    atsSetL = 9,
    atsSetD = 10,
    atsChkA = 11,
    atsLN = 12,
};

// What the engine needs from outside: the controller port and the window around it.
class SignalsicherungHost {
public:
    virtual ~SignalsicherungHost() = default;
    virtual bool portOffen() = 0;
    virtual void pollDaten(uint8_t record) = 0;
    // The test request from the link's eight request bytes.
    virtual void sendpollSisiTest() = 0;
    virtual void sendeTestEA(uint8_t a, uint8_t b) = 0;
    virtual void sendeTagebuch(uint16_t entry, const QByteArray& text) = 0;
    virtual bool anTypOk() = 0;
    virtual void meldeFalscherTyp() = 0;
    virtual void timerAus() = 0;
    // The window closes (closeEvent runs) or disappears without asking.
    virtual void schliessen() = 0;
    virtual void verbergen() = 0;
    virtual int meldung(const QString& text, int captionId, int flags) = 0;
    virtual void legendeSchliessen() = 0;
    // A line was added to the result list or the list was cleared.
    virtual void listeGeaendert() = 0;
};

// The installation as the controller describes it in records 130 to 135.
struct SisiAnlage {
    int8_t STEU_TYP = 0;
    bool IstSimu = false;
    uint8_t GrpZahl = 0;
    std::array<uint8_t, 24> KPG{};
    QByteArray ProgName, Standort1, Standort2, Auftraggeber, VersSteu, VersUeb;
    uint8_t AktProg = 0;
    uint8_t CODE_AKTU = 0;
    std::array<bool, 24> AktiveGruppen{};
    QByteArray GrpNamen;
    QByteArray protokollnummer;
    std::array<std::array<bool, 24>, 24> Feind{};
    // The pairs the loaded data set's interlock tables call hostile, in any released program:
    // the controller's own matrix may lack one, and the test is to find that.
    std::array<std::array<bool, 24>, 24> PlanFeind{};
    std::array<bool, 96> Kartenliste{};
    std::array<bool, 96> KartenlisteAG{};
    QByteArray VersSteuLei, VersUebLei;
    std::array<uint8_t, 360> SISI_DAT{};

    // Entry of monitoring row r for group g: a 4-bit card mask.
    uint8_t sisi(int r, int g) const { return SISI_DAT[size_t(24 * r + g)]; }
};

namespace SisiRecords {
// The fields of record 130 (data from its first byte after the record number); false, and
// nothing taken, when the group count is not 1..24 or a card count is above 4.
bool nimm130(const uint8_t* data, SisiAnlage& a);
// Both records 130 describe the same installation.
bool gleicheAnlage130(const SisiAnlage& a, const SisiAnlage& b);
// The protocol number, the hostility matrix and the card list of record 132.
void nimm132(const uint8_t* data, SisiAnlage& a);
// The 360 monitoring entries of record 135, high nibble first.
void nimm135(const uint8_t* data, SisiAnlage& a);
// n bits, least significant bit of each byte first.
void entpackeBits(const uint8_t* data, bool* out, int n);
// The hostile pairs of the data set in memory.
void nimmPlanFeind(SisiAnlage& a);
// The name of the data set in memory as the controller holds it after a send.
QString datensatzName();
// Where the data set in memory is not the controller's as record 130 describes it: its
// program name, group count, site; empty when it is.
QStringList datensatzAbweichungen(const SisiAnlage& a);
} // namespace SisiRecords

namespace SisiLogik {
// Red of one card counts as defective: by its lamps (card bit in the red A and red B
// presence entries) and its red A/B logic bit.
bool CalcRotDef(bool defA, bool defB, uint8_t rotA, uint8_t rotB, uint8_t logik, uint8_t mask);
// The colour goes off when one monitored card is defective ("oder") ...
bool CalcAusOder(const std::array<bool, 4>& defekt, uint8_t ueberwacht, const std::array<bool, 4>& vorhanden);
// ... or only when every monitored present card is ("und").
bool CalcAusAnd(const std::array<bool, 4>& defekt, uint8_t ueberwacht, const std::array<bool, 4>& vorhanden);
// Next lamp channel of the autotest after a check, and whether a card was finished.
uint8_t naechsterDefCount(uint8_t defCount, bool& karteFertig);
} // namespace SisiLogik

enum class SisiFarbe { Weiss, Rot, Gelb, Lime, Lila, Grau };

// One round or square indicator.
struct SisiAnzeige {
    bool rund = true;
    SisiFarbe farbe = SisiFarbe::Weiss;
    bool sichtbar = true;
    bool schraffiert = false;
};

struct SisiBox {
    bool checked = false;
    bool enabled = true;
};

// A group or card field with its up-down control.
struct SisiFeld {
    int wert = 1;
    int max = 24;
    bool enabled = true;
    void setze(int v) { wert = v < 1 ? 1 : (v > max ? max : v); }
};

// The controls of the window that the tests read and write.
struct SisiAuswahl {
    // Green/green.
    SisiFeld ggGruppe1, ggKarte1{1, 4}, ggGruppe2, ggKarte2{1, 4};
    QString ggName1, ggName2;
    SisiBox ggGruen1, ggGruen2, ggAusloesen;
    SisiAnzeige ggShape1, ggShape2;
    // Status: red A, red B, amber, green.
    SisiFeld sGruppe, sKarte{1, 4};
    QString sName;
    std::array<SisiBox, 4> sBox;
    std::array<SisiAnzeige, 4> sShape;
    // Lamps: boxes red, amber, green; indicators red A cards 1-4, red B, amber, green.
    SisiFeld lGruppe;
    QString lName;
    std::array<SisiBox, 3> lBox;
    std::array<SisiAnzeige, 16> lShape;
    std::array<bool, 4> lKopf{true, true, true, true};
    std::array<QString, 3> lLogik;
    std::array<bool, 3> lAus{};
    // The lamps the controller reports failed in the group shown; empty when none.
    QString lGemeldet;
    // Autotest options.
    SisiBox aGruenGruen, aAusloesen, aStatus, aLampen;
    std::array<SisiBox, 4> aStatusFarbe;
    std::array<SisiBox, 3> aLampenFarbe;
    bool aNurFeindlich = true;
    bool aStartDown = false;
    bool aStartEnabled = false;
    bool aSteuerungEnabled = true;
    QString aFortschritt;
    int aProgressMax = 0;
    int aProgressPos = 0;
    // The window.
    int testWahlIndex = 0;
    bool testWahlEnabled = false;
    std::array<bool, 4> gbEnabled{};
    QString status;
    QString dreh;
    QString titel;
    // The data set in memory is not the controller's: why the pairs are not compared with it.
    QString datensatz;
    bool speichernEnabled = false;
    bool resetEnabled = true;
};

class SignalsicherungTest {
public:
    explicit SignalsicherungTest(SignalsicherungHost& host);

    // The showing of the window: everything back to the start, record 130 requested.
    void FormShow(bool ksl12);
    // The 100 ms tick while the window is visible.
    void TimerTick();
    void UpdateData(bool start);
    void ComboBoxTestWahlCloseUp(int index);
    void EinstellVorgabe();
    void ABtnStartClick();
    void ABtnStoppClick();
    // A click on lamp indicator 0..15.
    void LampeClick(int kanal);
    void SetDef(int kanal, bool wert);
    void SetNDefAlle();
    // The closing question's part that ends test mode.
    void TestmodusBeenden();
    bool darfSchliessen() const { return !TestAktiv || Ausgeloest; }
    // The run was ended by the program (no answers, a shutdown, another installation).
    bool beendet() const { return Ausgeloest; }
    // "Liste löschen": the lines go, the header of the controller read stays.
    void listeLoeschen();

    // The green/green pairs, counts and channel steps of the autotest.
    void CalcAnzahlTests();
    bool NachWeiter(bool MK);
    bool VonWeiter(bool MK);

    SisiAuswahl auswahl;
    SisiAnlage anlage;
    AuswertungDataVector auswertungDataVector;

    CDState m_ControlDataState = cdsNone;
    ATState a_ControlDataState = atsNone;
    int m_TimeoutCounter = 0;
    uint8_t TestWahl = 0;
    uint8_t AutoTestWahl = 0;
    bool TestAktiv = false;
    bool TestAnf = false;
    bool TestEnde = true;
    bool TestAnfM1 = false;
    bool Ausgeloest = false;
    bool EinErr = false;
    bool AF_DA = false;
    bool NOTAUS = false;
    bool LEDMESS = true;
    uint8_t ASH_CNT = 0;
    bool KD1Da = true;
    bool KD2Da = true;
    bool KSL12 = false;
    uint8_t BliCnt = 0;
    int UCNT1 = 0, UCNT2 = 0, UCNT3 = 0, DCNT1 = 0, DCNT2 = 0;
    bool FeindGes = false;
    // Status test.
    uint8_t ST_INFO = 0, ST_INFO_MERK = 0, SB_TEST_MERK = 0, SB_MERK = 0;
    bool ALS = false;
    // The controller reported the trip of the colour SB_MERK since the check began: what
    // the check's verdict says, whatever the monitoring configuration expects.
    bool ST_GEMELDET = false;
    // Lamp test.
    uint8_t GRP_TEST_MERK = 255;
    // Per channel: answers since the request that first carried its defect went out (-1: no
    // check waiting), and whether its colour was seen on since just before.
    std::array<int, 16> LP_SEIT{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<bool, 16> LP_GESEHEN{};
    std::array<bool, 16> ED{}, SD{}, DM{}, Info_ExtDef{};
    std::array<uint8_t, 16> ED_CNT{};
    std::array<bool, 4> K_Da{true, true, true, true};
    std::array<uint8_t, 15> SISI_GRP{};
    bool RotAus = false, GelbAus = false, GruenAus = false;
    // Autotest.
    std::array<std::array<bool, 24>, 24> TFVor{};
    uint8_t gv = 0, kv = 0, gn = 0, kn = 0;
    int ai1 = 0, ai2 = 0;
    uint8_t DefCount = 0, DefCountZeile = 0;
    int TestCount = 0, FTestZahl = 0, GTestZahl = 0, STestZahl = 0, LTestZahl = 0, GesTestZahl = 0;

private:
    // What a green/green check saw: the second green refused, greens switched off after both
    // came on, both left on, or both left on while the controller reported a trip.
    // The first green never came on, or the greens were not switched as asked (the second
    // without the first): no check of the interlock was possible.
    enum class GgErgebnis { Verriegelt, Ausgeloest, Zusammen, GemeldetAberAn, ErstesAus, NichtWieAngefordert };
    // What a lamp check saw: judged by the configuration alone (a simulation, a defect the
    // controller reports), the colour going off, staying on, or nothing reported.
    enum class LampenErgebnis { NachKonfiguration, Aus, An, NichtGemeldet };

    void laufendeAntwort();
    void feindErgebnis(GgErgebnis ergebnis);
    // The request about to go out carries the defect of lamp channel ch.
    bool lampeAngefordert(int ch) const;
    // A lamp channel waits for the controller's answers.
    bool lampeOffen() const;
    void ShowStatus();
    bool FunktionenAllgemein();
    void FunktionenFeind();
    void FunktionenStatus();
    void FunktionenLampen();
    void Autotest();
    void LampentestVorgabe();
    void ProtLampen(int kanal, const SisiBox& box, bool aus);
    bool Ist_IG_EXTD(int defCount) const;
    void ende();
    // An autotest that ends before its last check leaves a red line saying after how many.
    void autotestAbgebrochen(int textId);
    // The request that follows leaves the outputs of a check the autotest has left.
    void anfrageOhneSignal();
    void stufeFortschritt();
    void addLine(const QString& pruefung, const QString& meldung, bool rot);
    void datensatzZeile();
    void kopfFuellen();
    void andereAnlage(const QString& welche);
    static QString titelVon(const SisiAnlage& a);
    void tagebuch(uint16_t entry, const QByteArray& text);
    void gruppenNamen();
    // The test ends on a controller or a line it cannot go on with, saying why.
    void refuse(const QString& warum);

    QString name(int g) const;
    QString anzeigeName(int g) const;
    QByteArray name10(int g) const;
    bool autotestLaeuft() const { return a_ControlDataState != atsNone; }
    SisiBox& pCB1(int i);
    SisiBox& pCB2(int i);
    int ersterPCB1() ;
    // Card c of group g has the signal of status colour farbe (red A, red B, amber, green).
    bool signalDa(int farbe, int g, int c) const;
    // The first chosen status colour from ab on that the card under test has; 4 when none.
    int naechsteStatusFarbe(int ab);
    // The status phase moves on to the next card of an active group, or to the lamps.
    void statusNaechsteKarte();
    const uint8_t* antwort() const;

    SignalsicherungHost& m_host;
    bool m_statusLampen = false;
    // Records 130 and 132 were taken in this showing; all six were read once.
    bool m_130Da = false, m_132Da = false, m_gelesen = false;
    // Repeats of the record awaited that the line cut short.
    int m_kurzGesendet = 0;
    // The autotest ends by itself, not by the stop button.
    bool m_amEnde = false;
    // Checks of the running autotest written as failed (red).
    int m_autotestFehler = 0;
    // A status check has begun whose line is not written yet.
    bool m_statusOffen = false;
    // The signal of a status check that is written while its request is still held.
    uint8_t m_statusBeurteilt = 0;
    // A green/green check is open for the pair group 1, card 1, group 2, card 2, since
    // m_ggSeit answers; both greens were seen on m_ggBeideSeit answers ago (-1: not yet).
    bool m_ggOffen = false;
    std::array<int, 4> m_ggPaar{};
    int m_ggSeit = 0;
    int m_ggBeideSeit = -1;
    // The second green was seen on during the open check.
    bool m_ggZweitesGesehen = false;
    // A status trip was reported while both greens were on.
    bool m_ggAusloesungGemeldet = false;
    // The pairs are compared with the data set in memory: it is the controller's.
    bool m_planVergleich = false;
    QString m_datensatz;
    QString m_abweichungen;
    QString datensatzAnzeige() const;
    // Per lamp colour (red, amber, green): the controller reports it on in the answer to a
    // request that asked for it.
    std::array<bool, 3> m_farbeAn{};
    // The request about to go out asks for the whole colour off, not for declared defects.
    bool m_lampenGanz = false;
};
