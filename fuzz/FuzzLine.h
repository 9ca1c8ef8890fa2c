#pragma once
// What the link targets share: the controller line, on which what the current pass of the
// program delivers is read once while what the program writes goes nowhere; the input cut
// into parts of segments, each what arrives on the line during one pass; the transfer
// dialog's part of the link; the controller image as it stood before the first run; and the
// checked telegram around a payload.

#include "link/BytePort.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "link/Telegram.h"
#include "common/AppGlobals.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvfuzz {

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

// The segments of one part of the input: a length byte (0..254) and that many bytes; a
// length byte of 255 ends the part.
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
    // The next single byte, 0 past the end: the choices the user makes between telegrams.
    uint8_t byte() { return m_p < m_end ? *m_p++ : 0; }
    bool atEnd() const { return m_p >= m_end; }

private:
    const uint8_t* m_p;
    const uint8_t* m_end;
};

// The transfer dialog's part of the link as far as the link asks for it: the reply clock
// runs out once the line has gone quiet, the progress counts as the dialog counts it, and
// the ends of a transfer stop the machine as the dialog does.
class TransferHost : public LinkHost {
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

// The controller types by family; the station follows the type as the program sets it.
constexpr int kTypes[] = {ATypKSL3900, ATypVTRFunk, ATypVTRKabel, ATypKSL48,
                          ATypKSL12Master, ATypKSL12MasterSlave, ATypVTR88M, ATypKSL24};

// The controller three input bytes plan: type, firmware version, check start value.
inline void planController(const uint8_t* plan)
{
    AGD.ATyp = kTypes[plan[0] % (sizeof kTypes / sizeof kTypes[0])];
    AGD.KSLVersion = plan[1] & 0x0F;
    PS_START = plan[2];
    UstNum = Ist_VTR() ? 1 : 2;
    KSL48.ALL48.QuintrelVersion = AGD.KSLVersion;
}

// A checked telegram around the payload (the bytes after the station: command byte, record,
// data) as the controller frames it, in its wire form: the link's own frame code builds it,
// so that what the fuzzer varies reaches the decoders behind the check. The program's send
// buffer, which a resend sends again, is left as it was.
inline QByteArray checkedTelegram(const uint8_t* payload, size_t n)
{
    uint8_t kept[sizeof Hipuf];
    std::memcpy(kept, Hipuf, sizeof Hipuf);
    const int keptAt = PHipuf;
    Kopf();
    // Header and check bytes must fit the buffer with it.
    Append(payload, int(std::min<size_t>(n, sizeof Hipuf - 6)));
    Hipuf[2] = uint8_t(PHipuf + 1);
    BC3Bil();
    QByteArray wire = Verdoppelt(Hipuf, PHipuf);
    std::memcpy(Hipuf, kept, sizeof Hipuf);
    PHipuf = keptAt;
    return wire;
}

// A segment of a reply target onto the line: as it stands when raw, else as the payload of
// a checked telegram.
inline void deliverReply(Line& line, const uint8_t* bytes, size_t n, bool raw)
{
    if (raw) {
        line.deliver(bytes, n);
        return;
    }
    const QByteArray wire = checkedTelegram(bytes, n);
    line.deliver(reinterpret_cast<const uint8_t*>(wire.constData()), size_t(wire.size()));
}

} // namespace kvfuzz
