// Feeds byte streams to the controller link as a controller would send them: the read of a
// whole data set through the read step machine (frame assembly, the check, every record the
// read stores), the replies the send step machine waits for, the telegrams the controller
// sends unasked, and the public-transport receiver's text replies. A read that completes is
// taken over as the transfer dialog takes it over, and the whole check runs on the set.
//
// Input: three bytes that plan the controller (type, firmware version, check start value),
// then segments, each what arrives on the line during one pass of the program: a length byte
// (0..254) and that many bytes; a length byte of 255 ends the current part and the line goes
// quiet, so the part ends by its time-out. The parts run in the order read, replies,
// unsolicited telegrams, public-transport receiver.
//
// Run: link_fuzz -max_total_time=600 -timeout=5 corpus/link

#include "FuzzSetup.h"

#include "checks/DataSetChecks.h"
#include "checks/ErrorList.h"
#include "checks/PruefeAlles.h"
#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "link/BytePort.h"
#include "link/EmpfDaten.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "link/OEPNVBefehle.h"
#include "link/Replies.h"
#include "link/Telegram.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/QuietDataSetHost.h"
#include "model/ReadImport.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The controller line: what the current pass delivers, read once; what the program writes
// goes nowhere.
class Line : public BytePort {
public:
    bool isOpen() const override { return true; }
    void write(const QByteArray&) override {}
    int available() override { return int(m_bytes.size() - m_at); }
    uint8_t readByte() override { return uint8_t(m_bytes[m_at++]); }
    void purgeInput() override { clear(); }
    void purgeOutput() override {}

    void deliver(const uint8_t* p, size_t n)
    {
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + std::ptrdiff_t(m_at));
        m_at = 0;
        m_bytes.insert(m_bytes.end(), p, p + n);
    }
    void clear()
    {
        m_bytes.clear();
        m_at = 0;
    }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_at = 0;
};

// The segments of one part of the input.
class Parts {
public:
    Parts(const uint8_t* data, size_t size) : m_p(data), m_end(data + size) {}

    // The next segment of the current part; false at the part's end.
    bool next(const uint8_t** bytes, size_t* n)
    {
        if (m_p >= m_end || *m_p == 255)
            return false;
        const size_t length = *m_p++;
        *n = std::min<size_t>(length, size_t(m_end - m_p));
        *bytes = m_p;
        m_p += *n;
        return true;
    }
    // Past the end marker of the current part, if there is one.
    void nextPart()
    {
        const uint8_t* b = nullptr;
        size_t n = 0;
        while (next(&b, &n)) {
        }
        if (m_p < m_end)
            ++m_p;
    }
    bool quiet() const { return m_p >= m_end || *m_p == 255; }

private:
    const uint8_t* m_p;
    const uint8_t* m_end;
};

// The transfer dialog's part of the link as far as the link asks for it: the reply clock
// runs out once the line has gone quiet, the progress counts as the dialog counts it, and
// the ends of a transfer stop the machine as the dialog does.
class Host : public LinkHost {
public:
    bool ZeitStart() override { return true; }
    std::optional<int> Zeit() override { return quiet ? 1000000 : 0; }
    bool NextDS() override
    {
        ++DSCount;
        return true;
    }
    bool TestAllrot() override { return true; }
    bool WarteAllrot() override { return true; }
    bool WarteBereit() override { return true; }
    bool SE_End_Typ() override
    {
        S_Sch = E_Sch = 0;
        return true;
    }
    bool SE_End_VA() override { return SE_End_Typ(); }
    bool SetModified(bool) override { return true; }
    std::optional<QByteArray> GetCode() override { return QByteArray("\x41\x42\x43\x44\x45\x46", 6); }
    bool TypDa() override { return true; }
    bool MasterAntwort() override { return true; }
    bool GruenZeitenEintragen(const uint8_t* data, int count) override { return touch(data, count); }
    bool GrueneWelleEintragen(const uint8_t* data, int count) override { return touch(data, count); }
    QString Versionsnummer() override { return QStringLiteral("1.00"); }
    QString Get_ProgName() override { return QStringLiteral("FUZZ"); }

    bool quiet = false;
    unsigned sum = 0;

private:
    // The dialogs read every byte they are given.
    bool touch(const uint8_t* data, int count)
    {
        for (int i = 0; i < count; ++i)
            sum += data[i];
        return true;
    }
};

// The receiver dialog's table and reply list, as far as a reply can fill them.
class Receiver : public TOEPNVBefehle::IEmpfaenger {
public:
    void SetMode(const QString& n) override { last = n; }
    void SetTelegramfilter(const QString& key) override { last = key; }
    void SetFrequenz(const QString& hz) override { last = hz; }
    void SetMeldepunktZeile1(int kanal, const QString& punkt, const QString& timeout) override
    {
        rows.at(size_t(kanal)) = punkt + timeout;
    }
    void SetMeldepunktZeile2(int kanal, const QString& punkt, const QString& nachlauf) override
    {
        rows.at(size_t(kanal)) = punkt + nachlauf;
    }
    void RueckmeldungTextHinzufuegen(const QString& text) override
    {
        replies += text;
        if (replies.size() > 4096)
            replies.clear();
    }
    void Meldung(int) override {}
    void FortschrittGeaendert() override {}

    std::vector<QString> rows = std::vector<QString>(TOEPNVBefehle::kMaxKanal + 1);
    QString last;
    QString replies;
};

// The controller types by family; the station follows the type as the program sets it.
constexpr int kTypes[] = {ATypKSL3900, ATypVTRFunk, ATypVTRKabel, ATypKSL48,
                          ATypKSL12Master, ATypKSL12MasterSlave, ATypVTR88M, ATypKSL24};

// The controller image the read writes into, as it stood before the first run.
struct Image {
    std::vector<std::pair<void*, size_t>> parts{
        {&ALLDAT, sizeof ALLDAT},      {PROG, sizeof PROG},         {EINSCH, sizeof EINSCH},
        {AUSSCH1, sizeof AUSSCH1},     {AUSSCH2, sizeof AUSSCH2},   {&SCHALT10, sizeof SCHALT10},
        {GRV_P1_6, sizeof GRV_P1_6},   {ZWI_P1_6, sizeof ZWI_P1_6}, {&KOEPFE, sizeof KOEPFE},
        {PARA_P1_6, sizeof PARA_P1_6}, {PS_P1_6, sizeof PS_P1_6},   {ANF_P1_6, sizeof ANF_P1_6},
        {MIT_P1_6, sizeof MIT_P1_6},   {VER_P1_6, sizeof VER_P1_6}, {&GSP_LIST, sizeof GSP_LIST},
        {&MELDER_V, sizeof MELDER_V},  {SUPERDAT, sizeof SUPERDAT}, {&PWDAT, sizeof PWDAT},
        {&GR_MIN_T, sizeof GR_MIN_T},  {&GrpBezeich, sizeof GrpBezeich}, {&InfoDaten, sizeof InfoDaten},
        {&Konfig, sizeof Konfig},      {&KSL48, sizeof KSL48},      {Puff_Allg, sizeof Puff_Allg},
        {EP_PP, sizeof EP_PP},         {AP1_PP, sizeof AP1_PP},     {E_Name, sizeof E_Name}};
    std::vector<QByteArray> saved;

    void keep()
    {
        for (auto [p, n] : parts)
            saved.emplace_back(static_cast<const char*>(p), qsizetype(n));
    }
    void restore() const
    {
        for (size_t i = 0; i < parts.size(); ++i)
            std::memcpy(parts[i].first, saved[i].constData(), parts[i].second);
    }
};

struct Setup {
    kvfuzz::Setup base;
    std::unique_ptr<QuietDataSetHost> dataSet = std::make_unique<QuietDataSetHost>();
    Line line;
    Host host;
    std::unique_ptr<SAVE_TYP> records = std::make_unique<SAVE_TYP>();
    Image image;
};

Setup& setup()
{
    static Setup* s = [] {
        auto* t = new Setup;
        DefAlles();
        SaveAll(*t->records);
        t->image.keep();
        BytePorts::install([t] { return &t->line; });
        LinkHosts::install(&t->host);
        return t;
    }();
    return *s;
}

void resetLink()
{
    Empfang.reset();
    S_Sch = E_Sch = 0;
    EmpfD = EmpfQ = false;
    DfueErg = FZ = 0;
    PollCount = 0;
    DSCount = 0;
    SEQN_PC = 0;
    Ignore_UGL = 0;
    CodeErgeb = 255;
    setSteuerungGelesen(false);
}

// What the controller sends after the program's pass: the next segment, or nothing more
// once the part has ended, so that the reply clock runs out.
void answer(Setup& s, Parts& parts)
{
    const uint8_t* bytes = nullptr;
    size_t n = 0;
    if (parts.next(&bytes, &n))
        s.line.deliver(bytes, n);
    else
        s.host.quiet = true;
}

// The read from its start until the machine is idle again, one segment per pass.
bool read(Setup& s, Parts& parts)
{
    E_Sch = 10;
    s.host.quiet = false;
    for (int pass = 0; pass < 4000; ++pass) {
        const int r = EmpfDaten();
        if (r == 99)
            return true;
        if (E_Sch == 0)
            return false;
        answer(s, parts);
    }
    return false;
}

// What the transfer dialog does with a complete read: the image becomes the data set, which
// is checked whole when it lies within what a load keeps.
void takeOver(Setup& s)
{
    if (AD.phasenzahl == 0)
        return;
    DataSetOrigin::setDatenquelle(DatenquelleSteuerung);
    Database& db = *s.dataSet->database();
    GelesenUebernehmen(db);
    if (!DatensatzImRahmen(db))
        return;
    TFehlerListe list;
    PruefeAlles(list, &db);
}

// The send step machine's waits: each accepted reply starts the next wait.
void replies(Setup& s, Parts& parts)
{
    s.host.quiet = false;
    WantQuitt();
    for (int pass = 0; pass < 4000; ++pass) {
        if (EmpfQuittTele()) {
            if (DfueErg == 1)
                return;
            WantQuitt();
        }
        answer(s, parts);
    }
}

void unsolicited(Setup& s, Parts& parts)
{
    S_Sch = E_Sch = 0;
    Empfang.reset();
    const uint8_t* bytes = nullptr;
    size_t n = 0;
    while (parts.next(&bytes, &n)) {
        s.line.deliver(bytes, n);
        EmpfDatenAllgemein();
    }
}

void receiver(Setup& s, Parts& parts)
{
    // The exchange compiles its reply patterns when it is made: only for a part with bytes.
    if (parts.quiet())
        return;
    Receiver dialog;
    TOEPNVBefehle exchange(dialog, [&s] { return &s.line; });
    const uint8_t* bytes = nullptr;
    size_t n = 0;
    while (parts.next(&bytes, &n)) {
        if (exchange.EmpfangResult() == TOEPNVBefehle::erNone)
            exchange.SendeAlle({QStringLiteral("status"), QStringLiteral("bus")});
        s.line.deliver(bytes, n);
        exchange.UpdateData();
        exchange.TimerTransferTimer();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup& s = setup();
    if (size < 3)
        return 0;
    RecallAll(*s.records);
    s.image.restore();
    DefAllesOTZ(false);
    AGD.ATyp = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
    AGD.KSLVersion = data[1] & 0x0F;
    PS_START = data[2];
    UstNum = Ist_VTR() ? 1 : 2;
    KSL48.ALL48.QuintrelVersion = AGD.KSLVersion;
    resetLink();
    s.line.clear();

    Parts parts(data + 3, size - 3);
    if (read(s, parts))
        takeOver(s);
    parts.nextPart();
    s.line.clear();
    resetLink();
    replies(s, parts);
    parts.nextPart();
    s.line.clear();
    unsolicited(s, parts);
    parts.nextPart();
    s.line.clear();
    receiver(s, parts);
    s.line.clear();
    resetLink();
    return 0;
}
