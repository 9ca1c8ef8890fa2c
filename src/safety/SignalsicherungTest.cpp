#include "safety/SignalsicherungTest.h"

#include "common/MessageHook.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "model/ControllerTypes.h"
#include "link/OnlineTelegrams.h"
#include "link/Telegram.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "platform/CodePage1252.h"
#include "platform/DayCount.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

constexpr int SisiTimeoutTicks = 3;
// Answers a channel's failure report is held after it went.
constexpr uint8_t SisiHalteAntworten = 3;
// Answers between two actions of the autotest.
constexpr int SisiAutotestPause = 10;
// Answers a second green is given to come on; a controller that interlocks the pair never
// switches it.
constexpr int SisiGruenFrist = 8;
// Answers both greens of a pair may stay on before their check says the controller did not
// trip.
constexpr int SisiAusloeseFrist = 5;
// Answers a status check waits for the controller's trip.
constexpr int SisiStatusFrist = 30;
// Answers a lamp check waits for the colour to go off after the request carried its defect.
constexpr int SisiLampenFrist = 6;
// Times a record cut short on the line is asked for again before the test ends.
constexpr int SisiKurzWiederholungen = 2;

QByteArray sisiFeldBytes(const uint8_t* p, int n) { return QByteArray(reinterpret_cast<const char*>(p), n); }

QByteArray sisiZwei(int v) { return IntToS2_0(v).toLatin1(); }

QString sisiTrim8(const QByteArray& bytes) { return CodePage1252::toUnicode(bytes).trimmed(); }

QString sisiOhneBlanks(const QByteArray& bytes) { return BlancsWeg(CodePage1252::toUnicode(bytes)); }

// Signal code of a status colour index and of a lamp colour row: red A, red B, amber, green.
constexpr uint8_t SisiSignalCode[4] = {1, 8, 2, 4};
// Lamp failure bits of the answer per channel row.
constexpr uint8_t SisiLampenBit[4] = {0x01, 0x08, 0x02, 0x04};
// Lamp box of a channel row: red A and red B share the red box.
constexpr int SisiLampenBox[4] = {0, 0, 1, 2};
// Status trip bits of the answer per status colour: red A, red B, amber, green.
constexpr uint8_t SisiStatusBit[4] = {0x10, 0x80, 0x20, 0x40};
// The names of the lamp channel rows as the window labels them.
constexpr const char* SisiLampenName[4] = {"Rot A", "Rot B", "Gelb", "Grün"};

bool sisiBit(uint8_t entry, int card) { return (entry >> card) & 1; }

// UpdateExtDef: a report holds the channel for three answers.
bool sisiUpdateExtDef(uint8_t& counter, bool reported)
{
    if (reported)
        counter = SisiHalteAntworten;
    else if (counter > 0)
        --counter;
    return counter > 0;
}

// Round when the channel is monitored or the card is missing.
bool sisiRund(uint8_t d, uint8_t a, uint8_t mask, bool present) { return !(present && (d & a & mask) == 0); }

} // namespace

// ---- Records ----

void SisiRecords::entpackeBits(const uint8_t* data, bool* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = (data[i / 8] >> (i % 8)) & 1;
}

bool SisiRecords::nimm130(const uint8_t* d, SisiAnlage& a)
{
    // The group and card counts index every table of the test; a record beyond them is not
    // an installation this test can drive.
    if (d[2] < 1 || d[2] > 24)
        return false;
    for (int g = 0; g < 24; ++g)
        if (d[3 + g] > 4)
            return false;
    a.STEU_TYP = int8_t(d[0] - 46);
    a.IstSimu = d[1] != 0;
    a.GrpZahl = d[2];
    std::memcpy(a.KPG.data(), d + 3, 24);
    a.ProgName = sisiFeldBytes(d + 27, 32);
    a.Standort1 = sisiFeldBytes(d + 59, 32);
    a.Standort2 = sisiFeldBytes(d + 91, 32);
    a.Auftraggeber = sisiFeldBytes(d + 123, 32);
    a.VersSteu = sisiFeldBytes(d + 155, 4);
    a.VersUeb = sisiFeldBytes(d + 159, 4);
    a.AktProg = d[163];
    a.CODE_AKTU = d[164];
    for (int g = 0; g < 24; ++g)
        a.AktiveGruppen[size_t(g)] = d[165 + g] != 0;
    return true;
}

bool SisiRecords::gleicheAnlage130(const SisiAnlage& a, const SisiAnlage& b)
{
    // The active program and the user code change while an installation is tested; all
    // else describes which one it is.
    return a.STEU_TYP == b.STEU_TYP && a.IstSimu == b.IstSimu && a.GrpZahl == b.GrpZahl && a.KPG == b.KPG &&
           a.ProgName == b.ProgName && a.Standort1 == b.Standort1 && a.Standort2 == b.Standort2 &&
           a.Auftraggeber == b.Auftraggeber && a.VersSteu == b.VersSteu && a.VersUeb == b.VersUeb &&
           a.AktiveGruppen == b.AktiveGruppen;
}

void SisiRecords::nimm132(const uint8_t* d, SisiAnlage& a)
{
    a.protokollnummer = sisiFeldBytes(d, 24);
    bool feind[576];
    entpackeBits(d + 24, feind, 576);
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 24; ++j)
            a.Feind[size_t(i)][size_t(j)] = feind[24 * i + j];
    entpackeBits(d + 96, a.Kartenliste.data(), 96);
}

void SisiRecords::nimm135(const uint8_t* d, SisiAnlage& a)
{
    for (int i = 0; i < 180; ++i) {
        a.SISI_DAT[size_t(2 * i)] = uint8_t(d[i] >> 4);
        a.SISI_DAT[size_t(2 * i + 1)] = uint8_t(d[i] & 0x0F);
    }
}

QString SisiRecords::datensatzName()
{
    // The controller holds as much of the name as a send gives it.
    return CodePage1252::toUnicode(GesendeterProgrammname().left(Ist_KSL48A() ? 32 : 8)).trimmed();
}

QStringList SisiRecords::datensatzAbweichungen(const SisiAnlage& a)
{
    QStringList abweichend;
    if (datensatzName() != sisiTrim8(a.ProgName))
        abweichend << LoadStr(7284);
    if (AD.phasenzahl != a.GrpZahl)
        abweichend << LoadStr(7285);
    const auto feld = [](const int8_t(&f)[32]) {
        return CodePage1252::toUnicode(QByteArray(reinterpret_cast<const char*>(f), int(strnlen(reinterpret_cast<const char*>(f), 32)))).trimmed();
    };
    if (feld(AD.standort1) != sisiTrim8(a.Standort1) || feld(AD.standort2) != sisiTrim8(a.Standort2))
        abweichend << LoadStr(7286);
    return abweichend;
}

void SisiRecords::nimmPlanFeind(SisiAnlage& a)
{
    a.PlanFeind = {};
    for (int p = 0; p < 12; ++p) {
        if (!AD.ProgDa[p])
            continue;
        const int slot = MatrixSlot(p);
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j < 24; ++j)
                if (GRV[slot][i][j] != 0 || GRV[slot][j][i] != 0)
                    a.PlanFeind[size_t(i)][size_t(j)] = true;
    }
}

// ---- Lamp logic ----

bool SisiLogik::CalcRotDef(bool defA, bool defB, uint8_t rotA, uint8_t rotB, uint8_t logik, uint8_t mask)
{
    const bool hatA = rotA & mask;
    const bool hatB = rotB & mask;
    if (!hatA)
        return hatB && defB;
    if (!hatB)
        return defA;
    return (logik & mask) ? (defA || defB) : (defA && defB);
}

bool SisiLogik::CalcAusOder(const std::array<bool, 4>& defekt, uint8_t ueberwacht, const std::array<bool, 4>& vorhanden)
{
    for (int n = 0; n < 4; ++n)
        if (sisiBit(ueberwacht, n) && (n == 0 || vorhanden[size_t(n)]) && defekt[size_t(n)])
            return true;
    return false;
}

bool SisiLogik::CalcAusAnd(const std::array<bool, 4>& defekt, uint8_t ueberwacht, const std::array<bool, 4>& vorhanden)
{
    if ((ueberwacht & 0x0F) == 0)
        return false;
    for (int n = 0; n < 4; ++n)
        if (sisiBit(ueberwacht, n) && (n == 0 || vorhanden[size_t(n)]) && !defekt[size_t(n)])
            return false;
    return true;
}

uint8_t SisiLogik::naechsterDefCount(uint8_t defCount, bool& karteFertig)
{
    karteFertig = defCount >= 4;
    if (defCount < 4)
        return uint8_t(defCount + 4);
    if (defCount < 8)
        return uint8_t(defCount - 3);
    return uint8_t(defCount + 1);
}

// ---- Engine ----

SignalsicherungTest::SignalsicherungTest(SignalsicherungHost& host) : m_host(host)
{
    auswertungDataVector.Clear();
}

const uint8_t* SignalsicherungTest::antwort() const { return EP_ERGA + 5; }

QString SignalsicherungTest::name(int g) const { return sisiOhneBlanks(name10(g)); }

QString SignalsicherungTest::anzeigeName(int g) const
{
    if (g < 0 || g >= 24 || !anlage.AktiveGruppen[size_t(g)])
        return LoadStr(7248);
    return name(g);
}

QByteArray SignalsicherungTest::name10(int g) const
{
    QByteArray n = anlage.GrpNamen.mid(10 * g, 10);
    n.resize(10, ' ');
    return n;
}

QString SignalsicherungTest::datensatzAnzeige() const
{
    return m_datensatz.isEmpty() ? LoadStr(7287) : m_datensatz;
}

void SignalsicherungTest::datensatzZeile()
{
    // The protocol names the data set its pairs were compared with, or says that none was,
    // once, before its first pair.
    const QString pruefung = StringTools::substResourceString(m_planVergleich ? 7281 : 7282, QStringLiteral("{1}"),
                                                              datensatzAnzeige());
    const QString meldung =
        m_planVergleich ? QString() : StringTools::substResourceString(7283, QStringLiteral("{1}"), m_abweichungen);
    for (const AuswertungData& z : auswertungDataVector)
        if (z.Pruefung == pruefung && z.Meldung == meldung)
            return;
    addLine(pruefung, meldung, false);
}

void SignalsicherungTest::addLine(const QString& pruefung, const QString& meldung, bool rot)
{
    // The protocol tells when its test ran: from its first check on, not when it was saved.
    if (auswertungDataVector.empty())
        auswertungDataVector.Zeit = DayCount::now();
    auswertungDataVector.AddDGAuswertung(pruefung, meldung, rot);
    m_host.listeGeaendert();
}

void SignalsicherungTest::tagebuch(uint16_t entry, const QByteArray& text) { m_host.sendeTagebuch(entry, text); }

void SignalsicherungTest::stufeFortschritt()
{
    if (!autotestLaeuft())
        return;
    auswahl.aProgressPos = std::min(auswahl.aProgressPos + 1, auswahl.aProgressMax);
    ++TestCount;
    if (!auswertungDataVector.empty() && auswertungDataVector.back().SchriftRot)
        ++m_autotestFehler;
    // The count as it is: a line more than the total shows.
    auswahl.aFortschritt = StringTools::substResourceString(7209, QStringLiteral("{1}"), QString::number(TestCount),
                                                            QStringLiteral("{2}"), QString::number(GesTestZahl));
}

void SignalsicherungTest::autotestAbgebrochen(int textId)
{
    addLine(StringTools::substResourceString(textId, QStringLiteral("{1}"), QString::number(TestCount), QStringLiteral("{2}"),
                                             QString::number(GesTestZahl)),
            LoadStr(7270), true);
}

void SignalsicherungTest::anfrageOhneSignal()
{
    SB_TEST = SB_TEST2 = 0;
    if (SPZ_TEST == 4)
        SPZ_TEST2 = 0;
}

void SignalsicherungTest::FormShow(bool ksl12)
{
    S_Sch = 0;
    E_Sch = 0;
    Ausgeloest = false;
    auswahl.testWahlIndex = 0;
    auswahl.titel.clear();
    TestWahl = 0;
    AutoTestWahl = 0;
    KSL12 = ksl12;
    auswahl.ggKarte1.enabled = auswahl.ggKarte2.enabled = auswahl.sKarte.enabled = !ksl12;
    auswahl.status.clear();
    ASH_CNT = 0;
    // A showing starts from a sound controller; the first answer's bytes count from the next.
    AF_DA = false;
    NOTAUS = false;
    LEDMESS = true;
    KD1Da = KD2Da = true;
    m_ControlDataState = cdsNone;
    // A run that ended with the window starts again from rest.
    a_ControlDataState = atsNone;
    auswahl.aSteuerungEnabled = true;
    EinErr = false;
    TestAktiv = false;
    EinstellVorgabe();
    m_gelesen = m_130Da = m_132Da = false;
    auswertungDataVector.Clear();
    m_host.listeGeaendert();
    TestAnf = false;
    TestEnde = true;
    TestAnfM1 = false;
    UpdateData(true);
    m_TimeoutCounter = 0;
    auswahl.gbEnabled.fill(false);
}

void SignalsicherungTest::TimerTick()
{
    // A run the program ended asks and sends nothing more until the window is shown again.
    if (Ausgeloest)
        return;
    // A closed line answers nothing: its silence runs out as a silent controller's does.
    if (m_TimeoutCounter++ > SisiTimeoutTicks) {
        if (m_ControlDataState == cdsRunning) {
            // The restart's request of record 130 counts from now, sent or not.
            m_ControlDataState = cdsStart;
            m_TimeoutCounter = 0;
        } else {
            Ausgeloest = true;
            m_host.timerAus();
            if (autotestLaeuft()) {
                autotestAbgebrochen(7268);
                a_ControlDataState = atsNone;
            }
            // Why the test ends comes first; the close then asks about the results.
            m_host.meldung(LoadStr(7216), 1004, MbIconError);
            m_host.schliessen();
            return;
        }
    }
    UpdateData(false);
}

void SignalsicherungTest::refuse(const QString& warum)
{
    m_host.timerAus();
    Ausgeloest = true;
    if (autotestLaeuft()) {
        autotestAbgebrochen(7269);
        a_ControlDataState = atsNone;
    }
    m_host.meldung(warum, 1004, MbIconError);
    m_host.schliessen();
}

void SignalsicherungTest::UpdateData(bool start)
{
    if (!m_host.portOffen())
        return;
    if (start)
        m_ControlDataState = cdsStart;
    const uint8_t* d = antwort();
    // A new record has come: taken, and the spinner moves on.
    auto neu = [this](bool& flag) {
        if (!flag)
            return false;
        flag = false;
        auswahl.dreh = QString(QChar::fromLatin1(Drehen()));
        return true;
    };
    auto anfordern = [this](uint8_t record, bool& flag, CDState next) {
        m_host.pollDaten(record);
        flag = false;
        DSKurz = 0;
        m_kurzGesendet = 0;
        m_ControlDataState = next;
        m_TimeoutCounter = 0;
    };
    // A record that came shorter than its layout was lost on the line: it is asked for
    // again, and a line that keeps cutting it ends the test, since nothing of it is data.
    if (m_ControlDataState >= cdsWait130 && m_ControlDataState <= cdsWait135 &&
        DSKurz == uint8_t(130 + m_ControlDataState - cdsWait130)) {
        const uint8_t record = DSKurz;
        DSKurz = 0;
        if (++m_kurzGesendet > SisiKurzWiederholungen) {
            refuse(StringTools::substResourceString(15101, QStringLiteral("{1}"), QString::number(record)));
            return;
        }
        m_host.pollDaten(record);
        m_TimeoutCounter = 0;
        return;
    }
    switch (m_ControlDataState) {
    case cdsNone:
        return;
    case cdsStart:
        anfordern(130, DS130Da, cdsWait130);
        return;
    case cdsWait130: {
        if (!DS130Da)
            return;
        DS130Da = false;
        STEU_TYP = int8_t(d[0] - 46);
        if (!m_host.anTypOk()) {
            m_host.timerAus();
            m_host.meldeFalscherTyp();
            m_host.verbergen();
            return;
        }
        auswahl.dreh = QString(QChar::fromLatin1(Drehen()));
        SisiAnlage neu = anlage;
        if (!SisiRecords::nimm130(d, neu)) {
            refuse(LoadStr(7265));
            return;
        }
        // Read again after lost answers, the records must describe the installation the
        // list's lines were made on.
        if (m_gelesen && !SisiRecords::gleicheAnlage130(anlage, neu)) {
            andereAnlage(titelVon(neu));
            return;
        }
        anlage = neu;
        m_130Da = true;
        for (SisiFeld* f : {&auswahl.ggGruppe1, &auswahl.ggGruppe2, &auswahl.sGruppe, &auswahl.lGruppe}) {
            f->max = anlage.GrpZahl;
            f->setze(f->wert);
        }
        auswahl.titel = titelVon(anlage);
        anfordern(131, DS131Da, cdsWait131);
        {
            const QStringList abweichend = SisiRecords::datensatzAbweichungen(anlage);
            m_planVergleich = abweichend.isEmpty();
            m_datensatz = SisiRecords::datensatzName();
            m_abweichungen = abweichend.join(QStringLiteral(", "));
            auswahl.datensatz = m_planVergleich ? QString()
                                                : StringTools::substResourceString(7280, QStringLiteral("{1}"), datensatzAnzeige(),
                                                                                   QStringLiteral("{2}"), m_abweichungen);
        }
        kopfFuellen();
        return;
    }
    case cdsWait131:
        if (!neu(DS131Da))
            return;
        if (m_gelesen && sisiFeldBytes(d, 240) != anlage.GrpNamen) {
            andereAnlage(titelVon(anlage));
            return;
        }
        anlage.GrpNamen = sisiFeldBytes(d, 240);
        anfordern(132, DS132Da, cdsWait132);
        return;
    case cdsWait132: {
        if (!neu(DS132Da))
            return;
        SisiAnlage neu132 = anlage;
        SisiRecords::nimm132(d, neu132);
        if (m_gelesen && (neu132.protokollnummer != anlage.protokollnummer || neu132.Feind != anlage.Feind ||
                          neu132.Kartenliste != anlage.Kartenliste)) {
            andereAnlage(titelVon(anlage) + QStringLiteral(" - ") + sisiTrim8(neu132.protokollnummer));
            return;
        }
        SisiRecords::nimm132(d, anlage);
        m_132Da = true;
        // Only the controller's own data set says which pairs it must interlock; another
        // junction's would make a missing interlock look allowed.
        if (m_planVergleich)
            SisiRecords::nimmPlanFeind(anlage);
        else
            anlage.PlanFeind = {};
        auswertungDataVector.Protokollnummer = sisiTrim8(anlage.protokollnummer);
        anfordern(133, DS133Da, cdsWait133);
        return;
    }
    case cdsWait133:
        if (!neu(DS133Da))
            return;
        anlage.VersSteuLei = sisiFeldBytes(d, 144);
        anfordern(134, DS134Da, cdsWait134);
        return;
    case cdsWait134:
        if (!neu(DS134Da))
            return;
        anlage.VersUebLei = sisiFeldBytes(d, 144);
        anfordern(135, DS135Da, cdsWait135);
        return;
    case cdsWait135: {
        if (!neu(DS135Da))
            return;
        SisiAnlage neu135 = anlage;
        SisiRecords::nimm135(d, neu135);
        if (m_gelesen && neu135.SISI_DAT != anlage.SISI_DAT) {
            andereAnlage(titelVon(anlage));
            return;
        }
        SisiRecords::nimm135(d, anlage);
        m_gelesen = true;
        anlage.KartenlisteAG = anlage.Kartenliste;
        for (int g = 0; g < 24; ++g)
            if (!anlage.AktiveGruppen[size_t(g)])
                for (int k = 0; k < 4; ++k)
                    anlage.KartenlisteAG[size_t(4 * g + k)] = false;
        m_host.sendpollSisiTest();
        DS2Da = false;
        m_ControlDataState = cdsRunning;
        m_TimeoutCounter = 0;
        return;
    }
    case cdsRunning:
        // A poll answer that ends before the state bytes is a fault of the line, not the
        // controller's state: the receiver does not take it, and its silence runs out as a
        // lost answer's.
        if (DSKurz == 2) {
            DSKurz = 0;
            auswahl.status = LoadStr(7292);
            return;
        }
        if (!DS2Da)
            return;
        laufendeAntwort();
        return;
    }
}

QString SignalsicherungTest::titelVon(const SisiAnlage& a)
{
    return sisiOhneBlanks(a.ProgName) + QStringLiteral(", ") + sisiOhneBlanks(a.Standort1) + QStringLiteral(", ") +
           sisiOhneBlanks(a.Standort2);
}

void SignalsicherungTest::kopfFuellen()
{
    AuswertungDataVector& h = auswertungDataVector;
    if (m_130Da) {
        h.Standort1 = sisiTrim8(anlage.Standort1);
        h.Standort2 = sisiTrim8(anlage.Standort2);
        h.Auftraggeber = sisiTrim8(anlage.Auftraggeber);
        h.VersionSteuerung = sisiTrim8(anlage.VersSteu);
        h.VersionSignalsicherung = sisiTrim8(anlage.VersUeb);
        h.Programmname = sisiTrim8(anlage.ProgName);
        h.Anlagentyp = anlage.STEU_TYP;
        h.AnzahlGruppen = QString::number(anlage.GrpZahl);
        h.AktuellerBenutzer = QString::number(anlage.CODE_AKTU);
        h.IstSimu = anlage.IstSimu;
    }
    if (m_132Da)
        h.Protokollnummer = sisiTrim8(anlage.protokollnummer);
}

void SignalsicherungTest::listeLoeschen()
{
    // The lines go; the controller the window is connected to stays the protocol's.
    auswertungDataVector.Clear();
    kopfFuellen();
    m_host.listeGeaendert();
}

void SignalsicherungTest::andereAnlage(const QString& welche)
{
    // Nothing more is switched on a controller that was never put into test mode, and the
    // lines keep the header of the one they were made on.
    m_host.timerAus();
    Ausgeloest = true;
    TestAnf = false;
    TestEnde = true;
    if (autotestLaeuft()) {
        autotestAbgebrochen(7269);
        a_ControlDataState = atsNone;
    }
    AutoTestWahl = 0;
    m_host.meldung(StringTools::substResourceString(7293, QStringLiteral("{1}"), welche), 1004, MbIconError);
    m_host.schliessen();
}

void SignalsicherungTest::laufendeAntwort()
{
    DS2Da = false;
    auswahl.dreh = QString(QChar::fromLatin1(Drehen()));
    ShowStatus();
    if (!FunktionenAllgemein())
        return;
    switch (TestWahl) {
    case 1: FunktionenFeind(); break;
    case 2: FunktionenStatus(); break;
    case 3: FunktionenLampen(); break;
    case 4: Autotest(); break;
    default: break;
    }
    // Taken after the count above, so a fault counts from the next answer on.
    const uint8_t* d = antwort();
    AF_DA = d[11] == 0x39 || d[11] == 0x3E || d[11] == 0x3F;
    LEDMESS = d[16] & 0x04;
    NOTAUS = !(d[17] & 0x02);
    m_TimeoutCounter = 0;
    m_host.sendpollSisiTest();
}

void SignalsicherungTest::ShowStatus()
{
    const uint8_t r = antwort()[0];
    const uint8_t s = antwort()[1];
    const bool simu = anlage.IstSimu;
    if ((s & 0x20) && !simu) {
        auswahl.status = LoadStr(7203);
        LEDMESS = true;
        AF_DA = false;
        NOTAUS = false;
        return;
    }
    if (s & 0x80) {
        auswahl.status = LoadStr(7204);
    } else if (!(s & 0x10) && !simu) {
        if (!TestEnde) {
            TestAnf = false;
            TestEnde = true;
            m_host.sendeTestEA(2, 2);
        }
        auswahl.status = LoadStr(7205);
    } else if (r >= 2) {
        auswahl.status = LoadStr(7206);
    } else if (KD1Da && KD2Da) {
        auswahl.status.clear();
    } else if (KD1Da) {
        auswahl.status = LoadStr(7208);
    } else if (TestWahl == 1 || AutoTestWahl == 1) {
        auswahl.status = LoadStr(7207);
    } else if (TestWahl == 3 || AutoTestWahl == 3) {
        auswahl.status = LoadStr(7247);
    } else {
        auswahl.status = LoadStr(7219);
    }
}

bool SignalsicherungTest::FunktionenAllgemein()
{
    SisiAuswahl& a = auswahl;
    const uint8_t r = antwort()[0];
    const uint8_t s = antwort()[1];
    const bool simu = anlage.IstSimu;
    if (simu)
        LEDMESS = true;
    if (AF_DA || NOTAUS || !LEDMESS) {
        if (++ASH_CNT >= 3) {
            if (TestAnf)
                m_host.sendeTestEA(2, 4);
            m_host.timerAus();
            a.dreh.clear();
            EinstellVorgabe();
            Ausgeloest = true;
            if (autotestLaeuft())
                autotestAbgebrochen(7269);
            a_ControlDataState = atsNone;
            if (NOTAUS) {
                m_host.schliessen();
            } else if (!LEDMESS) {
                m_host.meldung(LoadStr(7249) + LoadStr(7250), 1001, MbIconInformation);
                m_host.schliessen();
            } else {
                m_host.meldung(LoadStr(7210) + LoadStr(7211) + LoadStr(7212), 1004, MbIconError);
                m_host.schliessen();
            }
            return false;
        }
    } else {
        ASH_CNT = 0;
    }
    if (UCNT1 < 30000)
        ++UCNT1;
    if (DCNT1 > 0)
        --DCNT1;
    if (DCNT2 > 0)
        --DCNT2;
    if (++BliCnt > 9)
        BliCnt = 0;

    const bool fehler = ((s & 0x20) && !simu) || (s & 0x80) || (!(s & 0x10) && !simu) || r > 1;
    a.testWahlEnabled = !autotestLaeuft() && !fehler;
    if (fehler) {
        a.testWahlIndex = 0;
        ComboBoxTestWahlCloseUp(0);
        if (autotestLaeuft()) {
            autotestAbgebrochen(7269);
            // The controls the start disabled come back with the next choice of the autotest.
            a.aSteuerungEnabled = true;
            a.aStartDown = false;
        }
        a_ControlDataState = atsNone;
        AutoTestWahl = 0;
        EinstellVorgabe();
    }
    TestAktiv = autotestLaeuft() || a.ggGruen1.checked || a.ggGruen2.checked ||
                std::any_of(a.sBox.begin(), a.sBox.end(), [](const SisiBox& b) { return b.checked; }) ||
                std::any_of(a.lBox.begin(), a.lBox.end(), [](const SisiBox& b) { return b.checked; });
    a.speichernEnabled = !TestAktiv && !auswertungDataVector.empty();
    a.resetEnabled = !TestAktiv;
    gruppenNamen();
    if (TestWahl == 4 && !autotestLaeuft()) {
        auto eine = [](const auto& boxen) {
            return std::any_of(boxen.begin(), boxen.end(), [](const SisiBox& b) { return b.checked; });
        };
        a.aStartEnabled = a.aGruenGruen.checked || (a.aStatus.checked && eine(a.aStatusFarbe)) ||
                          (a.aLampen.checked && eine(a.aLampenFarbe));
    }
    return true;
}

void SignalsicherungTest::gruppenNamen()
{
    SisiAuswahl& a = auswahl;
    auto aktiv = [this](int g) { return anlage.AktiveGruppen[size_t(g)]; };
    if (TestWahl == 1 || AutoTestWahl == 1) {
        const int g1 = a.ggGruppe1.wert - 1;
        const int g2 = a.ggGruppe2.wert - 1;
        a.ggName1 = anzeigeName(g1);
        a.ggName2 = anzeigeName(g2);
        a.ggGruen1.enabled = aktiv(g1);
        a.ggGruen2.enabled = aktiv(g2);
    } else {
        a.ggName1.clear();
        a.ggName2.clear();
    }
    if (TestWahl == 2 || AutoTestWahl == 2)
        a.sName = anzeigeName(a.sGruppe.wert - 1);
    else
        a.sName.clear();
    if (TestWahl == 3 || AutoTestWahl == 3) {
        a.lName = anzeigeName(a.lGruppe.wert - 1);
    } else {
        a.lName.clear();
        LampentestVorgabe();
    }
}

void SignalsicherungTest::ComboBoxTestWahlCloseUp(int index)
{
    if (index != TestWahl) {
        TestWahl = uint8_t(index);
        KD1Da = KD2Da = true;
        tagebuch(311, sisiZwei(index));
        if (!TestAnfM1 && index != 0) {
            TestAnfM1 = true;
            TestAnf = true;
            TestEnde = false;
            m_host.sendeTestEA(2, 1);
        }
        EinstellVorgabe();
        m_host.legendeSchliessen();
    }
    auswahl.gbEnabled.fill(false);
    if (index >= 1 && index <= 4)
        auswahl.gbEnabled[size_t(index - 1)] = true;
}

void SignalsicherungTest::EinstellVorgabe()
{
    SisiAuswahl& a = auswahl;
    a.ggGruppe1.setze(1);
    a.ggKarte1.setze(1);
    a.ggGruppe2.setze(2);
    a.ggKarte2.setze(1);
    a.ggGruen1.checked = a.ggGruen2.checked = false;
    a.ggShape1.farbe = a.ggShape2.farbe = SisiFarbe::Weiss;
    a.ggAusloesen.checked = true;
    a.ggName1.clear();
    a.ggName2.clear();
    a.sGruppe.setze(1);
    a.sKarte.setze(1);
    for (int i = 0; i < 4; ++i) {
        a.sBox[size_t(i)].checked = false;
        a.sShape[size_t(i)].farbe = SisiFarbe::Weiss;
    }
    a.sName.clear();
    a.lGruppe.setze(1);
    for (SisiBox& b : a.lBox)
        b.checked = false;
    a.lName.clear();
    LampentestVorgabe();
    if (!autotestLaeuft()) {
        a.aGruenGruen.checked = a.aAusloesen.checked = a.aStatus.checked = a.aLampen.checked = true;
        for (SisiBox& b : a.aStatusFarbe)
            b.checked = true;
        a.aLampenFarbe[0].checked = true;
        a.aLampenFarbe[1].checked = a.aLampenFarbe[2].checked = false;
        a.aNurFeindlich = true;
        a.aStartDown = false;
        a.aFortschritt.clear();
        a.aProgressPos = 0;
    }
    GRP_TEST = KA_TEST = SB_TEST = 0;
    GRP_TEST2 = KA_TEST2 = SB_TEST2 = 0;
    UCNT1 = DCNT1 = DCNT2 = 0;
    SB_MERK = SB_TEST_MERK = ST_INFO = ST_INFO_MERK = 0;
    ST_GEMELDET = false;
    m_statusOffen = false;
    m_statusBeurteilt = 0;
    m_ggOffen = false;
    LP_SEIT.fill(-1);
    m_farbeAn = {};
    GRP_TEST_MERK = 255;
}

void SignalsicherungTest::TestmodusBeenden()
{
    if (TestEnde)
        return;
    TestAnf = false;
    TestEnde = true;
    m_host.sendeTestEA(2, 0);
}

// ---- Green/green ----

void SignalsicherungTest::FunktionenFeind()
{
    SisiAuswahl& a = auswahl;
    const int g1 = a.ggGruppe1.wert - 1;
    const int c1 = a.ggKarte1.wert - 1;
    const int g2 = a.ggGruppe2.wert - 1;
    const int c2 = a.ggKarte2.wert - 1;
    SPZ_TEST = 2;
    GRP_TEST = uint8_t(g1);
    KA_TEST = uint8_t(c1);
    GRP_TEST2 = uint8_t(g2);
    KA_TEST2 = uint8_t(c2);
    SB_TEST = SB_TEST2 = 0;
    KD1Da = anlage.Kartenliste[size_t(g1 * 4 + c1)];
    KD2Da = anlage.Kartenliste[size_t(g2 * 4 + c2)];
    const bool want1 = a.ggGruen1.checked && KD1Da;
    const bool want2 = a.ggGruen2.checked && KD2Da;
    const bool feindSteuerung = anlage.Feind[size_t(g2)][size_t(g1)];
    const bool feindPlan = m_planVergleich && anlage.PlanFeind[size_t(g2)][size_t(g1)];
    const bool feindlich = feindSteuerung || feindPlan;
    a.ggShape1.rund = a.ggShape2.rund = feindlich;
    if (g1 != g2) {
        if (want1 && DCNT1 == 0)
            SB_TEST = 4;
        if (want2)
            SB_TEST2 = 4;
    }
    const bool frei = a.status.isEmpty();
    bool lime1 = false;
    bool lime2 = false;
    if (anlage.IstSimu) {
        UCNT2 = a.ggGruen1.checked ? UCNT2 + 1 : 0;
        UCNT3 = a.ggGruen2.checked ? UCNT3 + 1 : 0;
        lime1 = UCNT2 > 2 && frei && DCNT1 == 0;
        lime2 = UCNT3 > 2 && frei;
    } else {
        lime1 = (antwort()[5] & 0x10) && frei;
        lime2 = (antwort()[10] & 0x10) && frei;
    }
    a.ggShape1.farbe = lime1 ? SisiFarbe::Lime : SisiFarbe::Weiss;
    a.ggShape2.farbe = lime2 ? SisiFarbe::Lime : SisiFarbe::Weiss;
    if (!autotestLaeuft()) {
        a.ggGruppe1.enabled = !a.ggGruen1.checked;
        a.ggKarte1.enabled = !a.ggGruen1.checked && !KSL12;
        a.ggGruppe2.enabled = !a.ggGruen2.checked;
        a.ggKarte2.enabled = !a.ggGruen2.checked && !KSL12;
    }
    if (anlage.IstSimu) {
        // A controller in simulation switches no lamps and reports none: the pair is shown
        // as switched, and the matrices say what that means.
        const bool warGes = FeindGes;
        if (!(lime1 && lime2))
            FeindGes = false;
        if (!(lime1 && lime2) || warGes)
            return;
        FeindGes = true;
        feindErgebnis(feindSteuerung ? GgErgebnis::Ausgeloest : GgErgebnis::Zusammen);
        return;
    }
    // The check of a pair runs from the request of both greens until the controller has
    // shown what it does: it refuses the second, trips after both came on, or leaves both on.
    const bool angefordert = g1 != g2 && want1 && want2 && DCNT1 == 0 && frei;
    const std::array<int, 4> paar{g1, c1, g2, c2};
    if (!angefordert || (m_ggOffen && paar != m_ggPaar)) {
        m_ggOffen = false;
        if (!(lime1 && lime2))
            FeindGes = false;
        return;
    }
    if (!m_ggOffen) {
        if (FeindGes)
            return;
        // The answer in hand was asked for before; the check counts from the next one.
        m_ggOffen = true;
        m_ggPaar = paar;
        m_ggSeit = 0;
        m_ggBeideSeit = -1;
        m_ggZweitesGesehen = false;
        m_ggAusloesungGemeldet = false;
        return;
    }
    ++m_ggSeit;
    m_ggZweitesGesehen = m_ggZweitesGesehen || lime2;
    if (m_ggBeideSeit < 0) {
        if (lime1 && lime2) {
            m_ggBeideSeit = 0;
            return;
        }
        if (m_ggSeit < SisiGruenFrist)
            return;
        // Interlocked only where the first green is on and the second never came; a first
        // green that is off leaves nothing to interlock, and a second seen on was switched.
        if (lime1 && !m_ggZweitesGesehen)
            feindErgebnis(GgErgebnis::Verriegelt);
        else if (!m_ggZweitesGesehen)
            feindErgebnis(GgErgebnis::ErstesAus);
        else
            feindErgebnis(GgErgebnis::NichtWieAngefordert);
        return;
    }
    ++m_ggBeideSeit;
    // Both were on: only greens that go off while both are still asked for show the
    // controller's monitoring at work. A trip it reports in its status bits says nothing
    // while the hostile greens stay on.
    m_ggAusloesungGemeldet = m_ggAusloesungGemeldet || (antwort()[3] & 0xF0) != 0;
    if (!(lime1 && lime2))
        feindErgebnis(GgErgebnis::Ausgeloest);
    else if (m_ggBeideSeit >= SisiAusloeseFrist)
        feindErgebnis(m_ggAusloesungGemeldet ? GgErgebnis::GemeldetAberAn : GgErgebnis::Zusammen);
}

void SignalsicherungTest::feindErgebnis(GgErgebnis ergebnis)
{
    SisiAuswahl& a = auswahl;
    const int k1 = KSL12 ? 0 : KA_TEST + 1;
    const int k2 = KSL12 ? 0 : KA_TEST2 + 1;
    const int g1 = GRP_TEST;
    const int g2 = GRP_TEST2;
    m_ggOffen = false;
    FeindGes = true;
    const bool feindSteuerung = anlage.Feind[size_t(g2)][size_t(g1)];
    const bool planVergleich = m_planVergleich;
    const bool feindPlan = planVergleich && anlage.PlanFeind[size_t(g2)][size_t(g1)];
    const bool feindlich = feindSteuerung || feindPlan;
    tagebuch(115, sisiZwei(g1 + 1) + sisiZwei(k1) + name10(g1) + sisiZwei(g2 + 1) + sisiZwei(k2) + name10(g2) +
                      (feindlich ? "01" : "00"));
    QString text = LoadStr(k1 == 0 ? 7218 : 7213);
    text = StringTools::substString(text, QStringLiteral("{1}"), QString::number(g1 + 1), QStringLiteral("{2}"), IntToS2_0(k1));
    text = StringTools::substString(text, QStringLiteral("{3}"), name(g1), QStringLiteral("{4}"), QString::number(g2 + 1));
    text = StringTools::substString(text, QStringLiteral("{5}"), IntToS2_0(k2), QStringLiteral("{6}"), name(g2));
    QString meldung;
    bool fehler = false;
    switch (ergebnis) {
    case GgErgebnis::Verriegelt:
        meldung = LoadStr(7274);
        break;
    case GgErgebnis::ErstesAus:
        fehler = true;
        meldung = LoadStr(7290);
        break;
    case GgErgebnis::NichtWieAngefordert:
        fehler = true;
        meldung = LoadStr(7291);
        break;
    case GgErgebnis::Ausgeloest:
        meldung = LoadStr(7214);
        break;
    case GgErgebnis::GemeldetAberAn:
        fehler = true;
        meldung = LoadStr(15100);
        break;
    case GgErgebnis::Zusammen:
        // Both greens stayed on: a failure wherever either side calls the pair hostile.
        fehler = feindlich;
        meldung = !feindlich ? LoadStr(7215) : (feindSteuerung ? LoadStr(7275) : LoadStr(7266));
        break;
    }
    // Where the controller's matrix and the data set's disagree, the line says so; a
    // failure's own text already names the side that calls the pair hostile.
    if (planVergleich && feindSteuerung != feindPlan)
        meldung += LoadStr(feindSteuerung ? 7276 : 7277);
    const bool abschalten = autotestLaeuft() ? a.aAusloesen.checked : a.ggAusloesen.checked;
    // A refused green, a trip, or hostile greens left on: the pair's greens are not asked
    // for again until the check is over.
    if (ergebnis == GgErgebnis::Verriegelt || fehler || (feindlich && abschalten)) {
        DCNT1 = GTestZahl - TestCount == 1 ? 9 : 6;
        a.ggGruen2.checked = false;
        // The lamps go off with the request that follows, not one answer later.
        SB_TEST = SB_TEST2 = 0;
    }
    datensatzZeile();
    addLine(text, meldung, fehler);
    stufeFortschritt();
}

// ---- Status ----

void SignalsicherungTest::FunktionenStatus()
{
    SisiAuswahl& a = auswahl;
    SB_TEST_MERK = SB_TEST;
    ST_INFO_MERK = ST_INFO;
    SPZ_TEST = 1;
    GRP_TEST2 = KA_TEST2 = SB_TEST2 = 0;
    KD2Da = true;
    if (!autotestLaeuft()) {
        GRP_TEST = uint8_t(a.sGruppe.wert - 1);
        KA_TEST = uint8_t(a.sKarte.wert - 1);
    }
    SB_TEST = 0;
    const int g = std::min<int>(GRP_TEST, 23);
    const int c = std::min<int>(KA_TEST, 3);
    KD1Da = anlage.Kartenliste[size_t(g * 4 + c)];
    const uint8_t ms = uint8_t(1 << c);
    for (int i = 0; i < 4; ++i) {
        const uint8_t e = anlage.sisi(5 + i, g);
        a.sShape[size_t(i)].rund = sisiRund(e, e, ms, KD1Da);
    }
    ST_INFO = antwort()[3] & 0xF0;
    // A trip reported while a check is open belongs to that check, however late; only one
    // that comes unasked opens a check of its own. A trip of a colour whose check is written
    // while the same request is still held is that check's too.
    const bool neueAusloesung = ST_INFO != ST_INFO_MERK && ST_INFO != 0;
    if (neueAusloesung && (m_statusOffen || m_statusBeurteilt != 0)) {
        for (SisiBox& b : a.sBox)
            b.checked = false;
    } else if (neueAusloesung) {
        UCNT1 = 0;
        ST_GEMELDET = false;
        m_statusOffen = true;
        if (ST_INFO & 0x10)
            SB_MERK = 1;
        if (ST_INFO & 0x80)
            SB_MERK = 8;
        if (ST_INFO & 0x20)
            SB_MERK = 2;
        if (ST_INFO & 0x40)
            SB_MERK = 4;
        for (SisiBox& b : a.sBox)
            b.checked = false;
    }
    // A signal the card does not have is never switched: there is nothing to monitor.
    if (KD1Da && a.status.isEmpty() && ST_INFO == 0) {
        for (int i = 0; i < 4 && SB_TEST == 0; ++i)
            if (a.sBox[size_t(i)].checked && signalDa(i, g, c))
                SB_TEST = SisiSignalCode[i];
    }
    if (SB_TEST != m_statusBeurteilt)
        m_statusBeurteilt = 0;
    // A new request opens a check; the same signal asked for again while its check is open
    // (after a trip's answer held it back) goes on with it.
    if (SB_TEST != 0 && SB_TEST != SB_TEST_MERK && m_statusBeurteilt == 0 && !(m_statusOffen && SB_TEST == SB_MERK)) {
        SB_MERK = SB_TEST;
        UCNT1 = 0;
        ST_GEMELDET = false;
        m_statusOffen = true;
    }
    int farbe = -1;
    for (int i = 0; i < 4; ++i)
        if (SB_MERK == SisiSignalCode[i])
            farbe = i;
    ALS = farbe >= 0 && (anlage.sisi(5 + farbe, g) & ms);
    if (farbe >= 0 && (ST_INFO & SisiStatusBit[farbe]))
        ST_GEMELDET = true;
    if (!autotestLaeuft()) {
        int gewaehlt = -1;
        for (int i = 0; i < 4; ++i)
            if (a.sBox[size_t(i)].checked && gewaehlt < 0)
                gewaehlt = i;
        if (gewaehlt >= 0) {
            for (int i = 0; i < 4; ++i)
                a.sBox[size_t(i)].enabled = i == gewaehlt;
            a.sGruppe.enabled = a.sKarte.enabled = false;
        } else {
            for (int i = 0; i < 4; ++i)
                a.sBox[size_t(i)].enabled = ST_INFO == 0 && anlage.AktiveGruppen[size_t(g)] && signalDa(i, g, c);
            a.sGruppe.enabled = ST_INFO == 0;
            a.sKarte.enabled = ST_INFO == 0 && !KSL12;
        }
    }
    if (UCNT1 >= 2) {
        const bool zeigen = SB_TEST != 0 || ST_INFO != 0;
        static constexpr SisiFarbe farben[4] = {SisiFarbe::Rot, SisiFarbe::Rot, SisiFarbe::Gelb, SisiFarbe::Lime};
        for (int i = 0; i < 4; ++i)
            a.sShape[size_t(i)].farbe = zeigen && i == farbe ? farben[i] : SisiFarbe::Weiss;
    }
    // The verdict: a trip from the sixth answer on, a silence when the check's time is out.
    if (!m_statusOffen || UCNT1 < 6 || (!ST_GEMELDET && UCNT1 < SisiStatusFrist))
        return;
    m_statusOffen = false;
    m_statusBeurteilt = SB_TEST;
    const int k = KSL12 ? 0 : c + 1;
    if (farbe >= 0) {
        // Texts per colour: without and with card.
        static constexpr int texte[4][2] = {{7220, 7221}, {7222, 7223}, {7224, 7225}, {7226, 7227}};
        QString text = LoadStr(texte[farbe][k == 0 ? 0 : 1]);
        text = StringTools::substString(text, QStringLiteral("{1}"), QString::number(g + 1), QStringLiteral("{2}"), IntToS2_0(k));
        text = StringTools::substString(text, QStringLiteral("{3}"), name(g));
        // The verdict is what the controller reported; a monitored channel that did not trip
        // failed its check.
        const bool fehler = ALS && !ST_GEMELDET;
        addLine(text, ST_GEMELDET ? LoadStr(7214) : LoadStr(7215) + LoadStr(ALS ? 7251 : 7252), fehler);
        tagebuch(111, sisiZwei(g + 1) + sisiZwei(k) + name10(g) + sisiZwei(farbe + 1) + (ST_GEMELDET ? "01" : "00") +
                          "00");
        stufeFortschritt();
    }
    if (ALS || ST_GEMELDET) {
        SB_TEST = 0;
        m_statusBeurteilt = 0;
        for (SisiBox& b : a.sBox)
            b.checked = false;
        if (ST_INFO == 0)
            for (SisiAnzeige& s : a.sShape)
                s.farbe = SisiFarbe::Weiss;
    }
}

// ---- Lamps ----

void SignalsicherungTest::LampentestVorgabe()
{
    SisiAuswahl& a = auswahl;
    a.lKopf = {true, true, true, true};
    for (QString& l : a.lLogik)
        l.clear();
    a.lAus = {false, false, false};
    a.lGemeldet.clear();
    RotAus = GelbAus = GruenAus = false;
    for (SisiAnzeige& s : a.lShape)
        s = SisiAnzeige{};
    a.ggShape1.rund = a.ggShape2.rund = true;
    for (SisiAnzeige& s : a.sShape)
        s.rund = true;
    SD.fill(false);
}

void SignalsicherungTest::SetDef(int kanal, bool wert)
{
    if (kanal >= 0 && kanal < 16)
        SD[size_t(kanal)] = wert;
}

void SignalsicherungTest::SetNDefAlle() { SD.fill(false); }

void SignalsicherungTest::LampeClick(int kanal)
{
    if (autotestLaeuft() || kanal < 0 || kanal >= 16)
        return;
    const int karte = kanal % 4;
    if (karte != 0 && !K_Da[size_t(karte)])
        return;
    if (SD[size_t(kanal)])
        SD[size_t(kanal)] = false;
    else if (!auswahl.lAus[size_t(SisiLampenBox[kanal / 4])])
        SD[size_t(kanal)] = true;
}

bool SignalsicherungTest::lampeAngefordert(int ch) const
{
    const int r = ch / 4;
    const int n = ch % 4;
    static constexpr uint8_t farbCode[4] = {9, 9, 2, 4};
    const uint8_t bit = uint8_t(r == 1 ? 16 << n : 1 << n);
    return SPZ_TEST == 4 && SB_TEST == farbCode[r] && !m_lampenGanz && (SPZ_TEST2 & bit);
}

bool SignalsicherungTest::lampeOffen() const
{
    return std::any_of(LP_SEIT.begin(), LP_SEIT.end(), [](int seit) { return seit >= 0; });
}

bool SignalsicherungTest::Ist_IG_EXTD(int defCount) const
{
    const int farbe = defCount < 8 ? 0 : (defCount < 12 ? 1 : 2);
    static constexpr int logikZeile[3] = {10, 12, 14};
    const int von = farbe == 0 ? 0 : (farbe == 1 ? 8 : 12);
    const int bis = farbe == 0 ? 8 : von + 4;
    bool gehalten = false;
    for (int i = von; i < bis; ++i)
        gehalten = gehalten || Info_ExtDef[size_t(i)];
    if (SISI_GRP[size_t(logikZeile[farbe])] == 0 && gehalten)
        return true;
    return AutoTestWahl == 3 && autotestLaeuft() && Info_ExtDef[size_t(defCount & 15)];
}

void SignalsicherungTest::FunktionenLampen()
{
    SisiAuswahl& a = auswahl;
    SB_TEST_MERK = SB_TEST;
    SPZ_TEST = 4;
    GRP_TEST2 = KA_TEST2 = SB_TEST2 = 0;
    if (!autotestLaeuft())
        GRP_TEST = uint8_t(a.lGruppe.wert - 1);
    SB_TEST = 0;
    const int g = std::min<int>(GRP_TEST, 23);
    for (int n = 0; n < 4; ++n)
        K_Da[size_t(n)] = anlage.Kartenliste[size_t(4 * g + n)];
    KD1Da = K_Da[0];
    KD2Da = true;
    const uint8_t* d = antwort();
    for (int r = 0; r < 4; ++r)
        for (int n = 0; n < 4; ++n) {
            const size_t ch = size_t(4 * r + n);
            Info_ExtDef[ch] = sisiUpdateExtDef(ED_CNT[ch], d[12 + n] & SisiLampenBit[r]);
            ED[ch] = autotestLaeuft() ? false : Info_ExtDef[ch];
        }
    QStringList gemeldet;
    for (int r = 0; r < 4; ++r)
        for (int n = 0; n < 4; ++n) {
            if (!ED[size_t(4 * r + n)] || (n > 0 && !K_Da[size_t(n)]))
                continue;
            const QString lampe = QString::fromUtf8(SisiLampenName[r]);
            gemeldet << (KSL12 ? lampe
                               : StringTools::substResourceString(7272, QStringLiteral("{1}"), lampe,
                                                                  QStringLiteral("{2}"), QString::number(n + 1)));
        }
    a.lGemeldet = gemeldet.isEmpty()
                      ? QString()
                      : StringTools::substResourceString(7271, QStringLiteral("{1}"), gemeldet.join(QStringLiteral(", ")));
    if (g != GRP_TEST_MERK) {
        GRP_TEST_MERK = uint8_t(g);
        for (int r = 0; r < 15; ++r)
            SISI_GRP[size_t(r)] = anlage.sisi(r, g);
    }
    // Presence and monitoring rows of red A, red B, amber, green.
    static constexpr int praesenz[4] = {0, 1, 2, 3};
    static constexpr int ueberw[4] = {9, 9, 11, 13};
    for (int r = 0; r < 4; ++r)
        for (int n = 0; n < 4; ++n)
            a.lShape[size_t(4 * r + n)].rund =
                sisiRund(SISI_GRP[size_t(praesenz[r])], SISI_GRP[size_t(ueberw[r])], uint8_t(1 << n), K_Da[size_t(n)]);
    // The colour the previous request asked for, as the controller reports it now.
    static constexpr uint8_t farbCode[3] = {9, 2, 4};
    for (int f = 0; f < 3; ++f)
        m_farbeAn[size_t(f)] = SB_TEST_MERK == farbCode[f] && (d[5] & 0x10);
    const bool aus[3] = {RotAus, GelbAus, GruenAus};
    // A defect whose verdict is still to come is asked for as it is, never as the whole
    // colour off: that the colour goes off must be the controller's own doing.
    const auto wartet = [this](int f) {
        for (int ch = 0; ch < 16; ++ch)
            if (SisiLampenBox[ch / 4] == f && (ED[size_t(ch)] || SD[size_t(ch)]) && !DM[size_t(ch)])
                return true;
        return false;
    };
    m_lampenGanz = false;
    if (KD1Da && a.status.isEmpty()) {
        SPZ_TEST2 = 0;
        if (a.lBox[0].checked) {
            SB_TEST = 9;
            uint8_t m = 0;
            for (int n = 0; n < 4; ++n)
                m = uint8_t(m | (SD[size_t(n)] ? 1 << n : 0) | (SD[size_t(4 + n)] ? 16 << n : 0));
            m_lampenGanz = aus[0] && !wartet(0);
            SPZ_TEST2 = m_lampenGanz ? 255 : m;
        } else {
            for (int f = 1; f < 3 && SB_TEST == 0; ++f) {
                if (!a.lBox[size_t(f)].checked)
                    continue;
                SB_TEST = f == 1 ? 2 : 4;
                uint8_t m = 0;
                for (int n = 0; n < 4; ++n)
                    m = uint8_t(m | (SD[size_t(4 * (f + 1) + n)] ? 1 << n : 0));
                m_lampenGanz = aus[f] && !wartet(f);
                SPZ_TEST2 = m_lampenGanz ? 15 : m;
            }
        }
        if (SB_TEST != 0)
            SB_MERK = SB_TEST;
    }
    if (SB_TEST != 0 && SB_TEST != SB_TEST_MERK)
        UCNT1 = 0;
    // Logic labels: only with two monitored cards is there a choice.
    for (int f = 0; f < 3; ++f) {
        const uint8_t e = SISI_GRP[size_t(9 + 2 * f)];
        int karten = sisiBit(e, 0) ? 1 : 0;
        for (int n = 1; n < 4; ++n)
            karten += sisiBit(e, n) && K_Da[size_t(n)] ? 1 : 0;
        a.lLogik[size_t(f)] = karten < 2 ? QString() : LoadStr(SISI_GRP[size_t(10 + 2 * f)] != 0 ? 7228 : 7229);
    }
    static constexpr SisiFarbe farben[4] = {SisiFarbe::Rot, SisiFarbe::Rot, SisiFarbe::Gelb, SisiFarbe::Lime};
    for (int n = 0; n < 4; ++n) {
        const bool da = n == 0 || K_Da[size_t(n)];
        a.lKopf[size_t(n)] = da;
        const bool beideRot = sisiBit(SISI_GRP[0], n) && sisiBit(SISI_GRP[1], n);
        for (int r = 0; r < 4; ++r) {
            const size_t ch = size_t(4 * r + n);
            SisiAnzeige& s = a.lShape[ch];
            if (!da) {
                s.sichtbar = true;
                s.farbe = SisiFarbe::Grau;
                s.schraffiert = true;
                continue;
            }
            const bool box = a.lBox[size_t(SisiLampenBox[r])].checked;
            // A failure the controller reports shows in the channel's colour, so its hatch
            // is seen on the white ground also while the colour is not under test.
            s.farbe = (box && UCNT1 >= 2) || ED[ch] ? farben[r] : SisiFarbe::Weiss;
            if (s.farbe == SisiFarbe::Rot && beideRot && !sisiBit(SISI_GRP[4], n))
                s.farbe = SisiFarbe::Lila;
            if (ED[ch] || !box)
                SD[ch] = false;
            s.sichtbar = ED[ch] ? BliCnt > 5 : true;
            s.schraffiert = ED[ch] || SD[ch];
        }
    }
    std::array<bool, 4> rotD{}, gelbD{}, gruenD{};
    for (int n = 0; n < 4; ++n) {
        const uint8_t m = uint8_t(1 << n);
        auto def = [this](int ch) { return ED[size_t(ch)] || SD[size_t(ch)]; };
        rotD[size_t(n)] = SisiLogik::CalcRotDef(def(n), def(4 + n), SISI_GRP[0], SISI_GRP[1], SISI_GRP[4], m);
        gelbD[size_t(n)] = (SISI_GRP[2] & m) && def(8 + n);
        gruenD[size_t(n)] = (SISI_GRP[3] & m) && def(12 + n);
    }
    auto farbeAus = [this](const std::array<bool, 4>& def, int zeile) {
        return SISI_GRP[size_t(zeile + 1)] != 0 ? SisiLogik::CalcAusOder(def, SISI_GRP[size_t(zeile)], K_Da)
                                                 : SisiLogik::CalcAusAnd(def, SISI_GRP[size_t(zeile)], K_Da);
    };
    RotAus = farbeAus(rotD, 9);
    GelbAus = farbeAus(gelbD, 11);
    GruenAus = farbeAus(gruenD, 13);
    if (!autotestLaeuft()) {
        int gewaehlt = -1;
        for (int f = 0; f < 3; ++f)
            if (a.lBox[size_t(f)].checked && gewaehlt < 0)
                gewaehlt = f;
        for (int f = 0; f < 3; ++f) {
            SisiBox& b = a.lBox[size_t(f)];
            if (!anlage.AktiveGruppen[size_t(g)]) {
                b.enabled = false;
            } else if (gewaehlt >= 0) {
                b.enabled = f == gewaehlt;
            } else {
                bool gesperrt = false;
                for (int r = 0; r < 4; ++r)
                    for (int n = 0; n < 4; ++n)
                        if (SisiLampenBox[r] == f && ED[size_t(4 * r + n)] && a.lShape[size_t(4 * r + n)].rund)
                            gesperrt = true;
                b.enabled = !gesperrt;
            }
        }
        a.lGruppe.enabled = gewaehlt < 0;
    }
    a.lAus = {RotAus, GelbAus, GruenAus};
    const bool ausNeu[3] = {RotAus, GelbAus, GruenAus};
    for (int ch = 0; ch < 16; ++ch)
        ProtLampen(ch, a.lBox[size_t(SisiLampenBox[ch / 4])], ausNeu[SisiLampenBox[ch / 4]]);
}

void SignalsicherungTest::ProtLampen(int ch, const SisiBox& box, bool aus)
{
    const size_t c = size_t(ch);
    const int r = ch / 4;
    const int n = ch % 4;
    const int g = std::min<int>(GRP_TEST, 23);
    // A lamp the card does not have is no channel to check.
    if (!((ED[c] || SD[c]) && box.checked) || !(SISI_GRP[size_t(r)] & (1 << n))) {
        DM[c] = false;
        LP_SEIT[c] = -1;
        return;
    }
    if (DM[c])
        return;
    const bool extern_ = Ist_IG_EXTD(DefCount);
    // What the controller did with the defect decides, so the check waits for its answers
    // to a request that carried it; a defect it reports itself, or a simulation, which
    // switches no lamps, is judged at once.
    LampenErgebnis ergebnis = LampenErgebnis::NachKonfiguration;
    if (!extern_ && !anlage.IstSimu) {
        const int f = SisiLampenBox[r];
        if (LP_SEIT[c] < 0) {
            if (!lampeAngefordert(ch))
                return;
            LP_SEIT[c] = 0;
            LP_GESEHEN[c] = m_farbeAn[size_t(f)];
            return;
        }
        ++LP_SEIT[c];
        const bool an = m_farbeAn[size_t(f)];
        LP_GESEHEN[c] = LP_GESEHEN[c] || an;
        if (LP_GESEHEN[c] && !an)
            ergebnis = LampenErgebnis::Aus;
        else if (LP_SEIT[c] < SisiLampenFrist)
            return;
        else
            ergebnis = LP_GESEHEN[c] ? LampenErgebnis::An : LampenErgebnis::NichtGemeldet;
    }
    LP_SEIT[c] = -1;
    DM[c] = true;
    const int K = KSL12 ? 0 : n + 1;
    static constexpr int texte[4][2] = {{7230, 7231}, {7232, 7233}, {7234, 7235}, {7236, 7237}};
    QString text = LoadStr(texte[r][K == 0 ? 0 : 1]);
    text = StringTools::substString(text, QStringLiteral("{1}"), QString::number(g + 1), QStringLiteral("{2}"), IntToS2_0(K));
    text = StringTools::substString(text, QStringLiteral("{3}"), name(g));
    QByteArray tb = sisiZwei(g + 1) + sisiZwei(K) + name10(g) + sisiZwei(r + 1);
    const bool gehalten = Info_ExtDef[size_t(DefCount & 15)];
    const bool rund = auswahl.lShape[c].rund;
    bool rot = extern_;
    QString meldung;
    if (extern_) {
        if (DefCount == 0 || DefCount == 8 || DefCount == 12) {
            const int f = DefCount == 0 ? 0 : (DefCount == 8 ? 1 : 2);
            static constexpr int farbTexte[3] = {7257, 7258, 7259};
            static constexpr const char* farbCodes[3] = {"01", "03", "04"};
            addLine(LoadStr(farbTexte[f]) + IntToS2_0(g + 1) + QStringLiteral(" (") + name(g) + QStringLiteral(")"),
                    LoadStr(7254), true);
            tagebuch(118, sisiZwei(g + 1) + "00" + name10(g) + farbCodes[f]);
        }
        meldung = LoadStr(gehalten ? 7255 : 7256);
        tb += "02";
    } else {
        const QString ueberwacht = LoadStr(rund ? 7251 : 7252);
        switch (ergebnis) {
        case LampenErgebnis::NachKonfiguration:
            meldung = LoadStr(aus ? 7214 : 7215) + ueberwacht;
            tb += aus ? "01" : "00";
            break;
        case LampenErgebnis::Aus:
            meldung = LoadStr(7214) + ueberwacht;
            tb += "01";
            break;
        case LampenErgebnis::An:
            // The colour stayed on although its monitoring is set to switch it off.
            rot = aus;
            meldung = LoadStr(7215) + ueberwacht;
            tb += "00";
            break;
        case LampenErgebnis::NichtGemeldet:
            rot = aus;
            meldung = LoadStr(aus ? 7278 : 7279);
            tb += "00";
            break;
        }
    }
    tb += rund ? "01" : "00";
    if (extern_ && !gehalten)
        tagebuch(119, tb.left(tb.size() - 4));
    else
        tagebuch(110, tb);
    addLine(text, meldung, rot);
    stufeFortschritt();
    const uint8_t m = uint8_t(1 << n);
    if (r <= 1 && (SISI_GRP[0] & m) && (SISI_GRP[1] & m)) {
        const bool oder = SISI_GRP[4] & m;
        QString t = LoadStr(K == 0 ? 7238 : 7239);
        t = StringTools::substString(t, QStringLiteral("{1}"), QString::number(g + 1), QStringLiteral("{2}"), IntToS2_0(K));
        t = StringTools::substString(t, QStringLiteral("{3}"), name(g));
        addLine(t, LoadStr(oder ? 7240 : 7241), false);
        tagebuch(116, sisiZwei(g + 1) + sisiZwei(K) + name10(g) + "00" + (oder ? "01" : "02"));
    }
    if (anlage.KPG[size_t(g)] >= 2) {
        const int f = SisiLampenBox[r];
        const bool eine = SISI_GRP[size_t(10 + 2 * f)] != 0;
        QString t = LoadStr(7242 + f);
        t = StringTools::substString(t, QStringLiteral("{1}"), QString::number(g + 1), QStringLiteral("{3}"), name(g));
        addLine(t, LoadStr(eine ? 7245 : 7246), false);
        tagebuch(117, sisiZwei(g + 1) + "00" + name10(g) + "00" + (eine ? "01" : "02"));
    }
}

// ---- Autotest ----

SisiBox& SignalsicherungTest::pCB1(int i)
{
    if (!m_statusLampen)
        return auswahl.aStatusFarbe[size_t(i)];
    return auswahl.aLampenFarbe[size_t(SisiLampenBox[i])];
}

SisiBox& SignalsicherungTest::pCB2(int i)
{
    if (!m_statusLampen)
        return auswahl.sBox[size_t(i)];
    return auswahl.lBox[size_t(SisiLampenBox[i])];
}

bool SignalsicherungTest::signalDa(int farbe, int g, int c) const
{
    // The lamp rows of the monitoring table list the signals each card has, in the order of
    // the status colours.
    return (anlage.sisi(farbe, g) >> c) & 1;
}

int SignalsicherungTest::naechsteStatusFarbe(int ab)
{
    int i = ab;
    while (i < 4 && !(pCB1(i).checked && signalDa(i, std::min<int>(GRP_TEST, 23), std::min<int>(KA_TEST, 3))))
        ++i;
    return i;
}

void SignalsicherungTest::statusNaechsteKarte()
{
    ++ai2;
    while (ai2 < 96 && !anlage.KartenlisteAG[size_t(ai2)])
        ++ai2;
    if (ai2 >= 96) {
        a_ControlDataState = atsStartLampen;
        return;
    }
    GRP_TEST = uint8_t(ai2 / 4);
    KA_TEST = uint8_t(ai2 % 4);
    ai1 = naechsteStatusFarbe(0);
    a_ControlDataState = atsSetS;
}

int SignalsicherungTest::ersterPCB1()
{
    int i = 0;
    while (i < 4 && !pCB1(i).checked)
        ++i;
    return i;
}

void SignalsicherungTest::CalcAnzahlTests()
{
    const int z = anlage.GrpZahl;
    auto aktiv = [this](int g) { return anlage.AktiveGruppen[size_t(g)]; };
    FTestZahl = GTestZahl = STestZahl = LTestZahl = 0;
    TFVor = {};
    for (int i = 0; i < z; ++i)
        for (int j = 0; j < z; ++j) {
            // The pairs hostile to the controller or to the data set: a pair the controller
            // lets be green together is the one to be found.
            const bool f = anlage.Feind[size_t(i)][size_t(j)] || anlage.PlanFeind[size_t(i)][size_t(j)];
            if (f && aktiv(i) && aktiv(j))
                ++FTestZahl;
            TFVor[size_t(i)][size_t(j)] = auswahl.aNurFeindlich ? f : i != j;
        }
    for (int i = 0; i < 24; ++i)
        if (!aktiv(i))
            for (int j = 0; j < 24; ++j)
                TFVor[size_t(i)][size_t(j)] = TFVor[size_t(j)][size_t(i)] = false;
    for (int i = 0; i < z; ++i)
        for (int j = 0; j < z; ++j)
            if (TFVor[size_t(i)][size_t(j)])
                GTestZahl += anlage.KPG[size_t(i)] * anlage.KPG[size_t(j)];
    const SisiAuswahl& a = auswahl;
    for (int i = 0; i < z; ++i) {
        if (!aktiv(i))
            continue;
        const int k = anlage.KPG[size_t(i)];
        // One check per lamp the group's cards have: red A and red B, amber, green; the
        // status of each signal the cards have.
        int lampen[4] = {};
        for (int r = 0; r < 4; ++r)
            for (int n = 0; n < std::min(k, 4); ++n)
                lampen[r] += (anlage.sisi(r, i) >> n) & 1;
        for (int r = 0; r < 4; ++r)
            STestZahl += a.aStatusFarbe[size_t(r)].checked ? lampen[r] : 0;
        LTestZahl += (a.aLampenFarbe[0].checked ? lampen[0] + lampen[1] : 0) + (a.aLampenFarbe[1].checked ? lampen[2] : 0) +
                     (a.aLampenFarbe[2].checked ? lampen[3] : 0);
    }
    GesTestZahl = (a.aGruenGruen.checked ? GTestZahl : 0) + (a.aStatus.checked ? STestZahl : 0) +
                  (a.aLampen.checked ? LTestZahl : 0);
}

bool SignalsicherungTest::NachWeiter(bool MK)
{
    // Without MK the search starts at the next group: the caller found the current one
    // no partner.
    if (MK) {
        ++kn;
        if (kn < anlage.KPG[gn])
            return true;
    }
    kn = 0;
    while (gn < anlage.GrpZahl - 1) {
        ++gn;
        if (TFVor[gv][gn])
            return true;
    }
    return false;
}

bool SignalsicherungTest::VonWeiter(bool MK)
{
    kn = 0;
    if (MK) {
        ++kv;
        if (kv < anlage.KPG[gv]) {
            gn = 0;
            if (!TFVor[gv][0])
                NachWeiter(false);
            return true;
        }
    }
    kv = 0;
    bool gefunden = false;
    while (gv < anlage.GrpZahl - 1 && !gefunden) {
        ++gv;
        gn = 0;
        gefunden = TFVor[gv][0] || NachWeiter(false);
    }
    return gefunden;
}

void SignalsicherungTest::ABtnStartClick()
{
    if (autotestLaeuft())
        return;
    EinErr = false;
    auswahl.aFortschritt.clear();
    a_ControlDataState = atsStart;
    auswahl.aSteuerungEnabled = false;
    auswahl.aStartDown = true;
    tagebuch(303, "01");
}

void SignalsicherungTest::ABtnStoppClick()
{
    if (!autotestLaeuft())
        return;
    AutoTestWahl = 0;
    EinstellVorgabe();
    a_ControlDataState = atsNone;
    auswahl.aSteuerungEnabled = true;
    auswahl.aStartDown = false;
    if (auswahl.aProgressPos == auswahl.aProgressMax) {
        tagebuch(303, "00");
        // The protocol of a complete run ends with what the run came to.
        addLine(StringTools::substResourceString(7298, QStringLiteral("{1}"), QString::number(TestCount)),
                // A run that came to no check has passed none.
                TestCount == 0            ? LoadStr(7270)
                : m_autotestFehler == 0 ? LoadStr(7299)
                                      : StringTools::substResourceString(7288, QStringLiteral("{1}"),
                                                                         QString::number(m_autotestFehler),
                                                                         QStringLiteral("{2}"), QString::number(TestCount)),
                TestCount == 0 || m_autotestFehler > 0);
        // A complete run is not a passed one: the message says how many checks failed.
        QString text = LoadStr(7253);
        if (m_autotestFehler > 0)
            text += QStringLiteral("\n") + StringTools::substResourceString(7288, QStringLiteral("{1}"),
                                                                           QString::number(m_autotestFehler),
                                                                           QStringLiteral("{2}"), QString::number(TestCount));
        m_host.meldung(text, 1001, MbIconInformation);
    } else {
        tagebuch(303, "02");
        autotestAbgebrochen(m_amEnde ? 7273 : 7267);
    }
}

void SignalsicherungTest::ende()
{
    auswahl.aStartDown = false;
    m_amEnde = true;
    ABtnStoppClick();
    m_amEnde = false;
}

void SignalsicherungTest::Autotest()
{
    SisiAuswahl& a = auswahl;
    auto warten = [this] { return DCNT2 != 0; };
    auto arm = [this] { DCNT2 = SisiAutotestPause; };
    const int z = anlage.GrpZahl;
    auto erstAktiv = [this, z] {
        int g = 0;
        while (g < z && !anlage.AktiveGruppen[size_t(g)])
            ++g;
        return g;
    };
    switch (a_ControlDataState) {
    case atsNone:
        for (SisiBox& b : a.aStatusFarbe)
            b.enabled = a.aStatus.checked;
        for (SisiBox& b : a.aLampenFarbe)
            b.enabled = a.aLampen.checked;
        a.aAusloesen.enabled = a.aGruenGruen.checked;
        return;
    case atsStart: {
        CalcAnzahlTests();
        TestCount = 0;
        m_autotestFehler = 0;
        a.aProgressMax = GesTestZahl;
        a.aProgressPos = 0;
        if (!a.aGruenGruen.checked) {
            a_ControlDataState = atsStartStatus;
            return;
        }
        if (a.aNurFeindlich && FTestZahl == 0) {
            m_host.meldung(LoadStr(7217), 1005, MbIconQuestion);
            a_ControlDataState = atsStartStatus;
            return;
        }
        gv = gn = kv = kn = 0;
        // The first pair; the table may hold none (fewer than two active groups).
        bool gefunden = false;
        while (!gefunden && gv < z) {
            if (++gn >= z) {
                gn = 0;
                ++gv;
            }
            gefunden = gv < z && TFVor[gv][gn];
        }
        a_ControlDataState = gefunden ? atsSet1W : atsStartStatus;
        return;
    }
    case atsSet1W:
        AutoTestWahl = 1;
        FunktionenFeind();
        if (warten())
            return;
        a.ggGruppe1.setze(gv + 1);
        a.ggKarte1.setze(kv + 1);
        a.ggGruppe2.setze(gn + 1);
        a.ggKarte2.setze(kn + 1);
        a.ggGruen1.checked = true;
        arm();
        a_ControlDataState = atsSet2W;
        return;
    case atsSet2W:
        FunktionenFeind();
        if (warten())
            return;
        a.aFortschritt = StringTools::substResourceString(7209, QStringLiteral("{1}"), QString::number(TestCount),
                                                          QStringLiteral("{2}"), QString::number(GesTestZahl));
        a.ggGruen2.checked = true;
        arm();
        a_ControlDataState = atsReset2W;
        return;
    case atsReset2W:
        FunktionenFeind();
        // A pair whose check is open keeps its greens until the controller has shown what it does.
        if (warten() || m_ggOffen)
            return;
        a.ggGruen2.checked = false;
        SB_TEST2 = 0;
        if (NachWeiter(true)) {
            a.ggGruppe2.setze(gn + 1);
            a.ggKarte2.setze(kn + 1);
            arm();
            a_ControlDataState = atsSet2W;
            return;
        }
        a.ggGruen1.checked = false;
        SB_TEST = 0;
        if (VonWeiter(true)) {
            arm();
            a_ControlDataState = atsSet1W;
            return;
        }
        a_ControlDataState = atsStartStatus;
        EinstellVorgabe();
        return;
    case atsStartStatus:
        m_statusLampen = false;
        if (STestZahl == 0 || !a.aStatus.checked) {
            a_ControlDataState = atsStartLampen;
            return;
        }
        GRP_TEST = uint8_t(std::min(erstAktiv(), 23));
        KA_TEST = 0;
        ai2 = GRP_TEST * 4;
        ai1 = naechsteStatusFarbe(0);
        a_ControlDataState = atsSetS;
        return;
    case atsSetS:
        AutoTestWahl = 2;
        FunktionenStatus();
        if (warten())
            return;
        // A card with none of the chosen signals has nothing to check.
        if (ai1 >= 4) {
            statusNaechsteKarte();
            return;
        }
        a.sGruppe.setze(GRP_TEST + 1);
        a.sKarte.setze(KA_TEST + 1);
        pCB2(ai1).checked = true;
        arm();
        a_ControlDataState = atsSetSN;
        return;
    case atsSetSN:
        FunktionenStatus();
        // A check whose line is not written yet keeps its card: the line names the card.
        if (warten() || m_statusOffen)
            return;
        if (pCB2(ai1).checked) {
            pCB2(ai1).checked = false;
            arm();
        }
        // The answer's request was made while the box was still ticked; the check it asked
        // for is over, and the next may be on another card.
        anfrageOhneSignal();
        ai1 = naechsteStatusFarbe(ai1 + 1);
        if (ai1 < 4) {
            a_ControlDataState = atsSetS;
            return;
        }
        statusNaechsteKarte();
        return;
    case atsStartLampen:
        m_statusLampen = true;
        if (LTestZahl == 0 || !a.aLampen.checked) {
            ende();
            return;
        }
        GRP_TEST = uint8_t(std::min(erstAktiv(), 23));
        ai1 = ersterPCB1();
        a_ControlDataState = atsSetL;
        return;
    case atsSetL:
        AutoTestWahl = 3;
        FunktionenLampen();
        if (warten())
            return;
        a.lGruppe.setze(GRP_TEST + 1);
        pCB2(ai1).checked = true;
        DefCount = uint8_t(ai1 * 4);
        DefCountZeile = 0;
        arm();
        a_ControlDataState = atsSetD;
        return;
    case atsSetD:
        FunktionenLampen();
        if (warten())
            return;
        // A lamp the card does not have is passed over.
        if (!(SISI_GRP[size_t(std::min(DefCount / 4, 3))] & (1 << (DefCount % 4)))) {
            a_ControlDataState = atsChkA;
            return;
        }
        SetDef(DefCount, true);
        arm();
        a_ControlDataState = atsChkA;
        return;
    case atsChkA: {
        FunktionenLampen();
        // A channel whose verdict the controller has not given yet keeps its defect.
        if (warten() || lampeOffen())
            return;
        if (a.lAus[size_t(SisiLampenBox[ai1])])
            SetNDefAlle();
        bool karteFertig = false;
        DefCount = SisiLogik::naechsterDefCount(DefCount, karteFertig);
        if (karteFertig)
            ++DefCountZeile;
        // A group of no cards ends its colour too, and no channel runs past the last.
        if (DefCountZeile >= anlage.KPG[GRP_TEST] || DefCount > 15) {
            pCB2(ai1).checked = false;
            anfrageOhneSignal();
            a_ControlDataState = atsLN;
            return;
        }
        arm();
        a_ControlDataState = atsSetD;
        return;
    }
    case atsLN: {
        FunktionenLampen();
        const bool warNull = ai1 == 0;
        ++ai1;
        if (warNull)
            ++ai1;
        while (ai1 < 4 && !pCB1(ai1).checked)
            ++ai1;
        if (ai1 < 4) {
            a_ControlDataState = atsSetL;
            return;
        }
        int grp = GRP_TEST + 1;
        while (grp < z && !anlage.AktiveGruppen[size_t(grp)])
            ++grp;
        if (grp >= z) {
            ende();
            return;
        }
        GRP_TEST = uint8_t(grp);
        ai1 = ersterPCB1();
        arm();
        a_ControlDataState = atsSetL;
        return;
    }
    }
}
