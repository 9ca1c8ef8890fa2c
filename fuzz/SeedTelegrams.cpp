// Writes the seed inputs of the reply targets: the replies of a controller, as the payloads
// the targets frame, and as whole telegrams built and framed by the link's own telegram code
// and taken off the line as the link writes them.
//
//   fuzz_seeds <corpus folder>   (writes <folder>/<target>/<seed>.bin)

#include "common/AppGlobals.h"
#include "link/BytePort.h"
#include "link/LinkState.h"
#include "link/Telegram.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <vector>

namespace {

// Keeps what the link writes.
class Capture : public BytePort {
public:
    bool isOpen() const override { return true; }
    void write(const QByteArray& bytes) override { written += bytes; }
    int available() override { return 0; }
    uint8_t readByte() override { return 0; }
    void purgeInput() override {}
    void purgeOutput() override {}

    QByteArray written;
};

Capture capture;

// A reply record's payload: 0x7F, the record number, its data.
QByteArray reply(uint8_t record, const QByteArray& data)
{
    return char(0x7F) + QByteArray(1, char(record)) + data;
}

// The same as the controller frames it: the wire form, with the doubled 0x02.
QByteArray wire(uint8_t record, const QByteArray& data)
{
    capture.written.clear();
    Kopf();
    AppendByte(0x7F);
    AppendByte(record);
    Append(data.constData(), int(data.size()));
    StartODS();
    return capture.written;
}

QByteArray text(const char* s, int n)
{
    QByteArray b(s);
    b.resize(n, ' ');
    return b;
}

// An input of steps: a choice byte, then the bytes of the line in segments of at most 254.
class Seed {
public:
    explicit Seed(QByteArray plan) : m_bytes(std::move(plan)) {}

    Seed& step(uint8_t choice, const QByteArray& line = {})
    {
        qsizetype at = 0;
        do {
            const qsizetype n = std::min<qsizetype>(254, line.size() - at);
            m_bytes += char(choice);
            m_bytes += char(n);
            m_bytes += line.mid(at, n);
            at += n;
            // Raw bytes go on raw; a payload is framed whole by the target.
            choice = choice == 0x08 ? 0x08 : 0;
        } while (at < line.size());
        return *this;
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The installation of a three-group controller: groups 1 and 2 hostile, card 1 of each
// group present, monitored in every row.
QByteArray record130()
{
    QByteArray d;
    d += '7';
    d += char(0);
    d += char(3);
    d += QByteArray(24, char(1));
    d += text("PROG", 32) + text("Ort 1", 32) + text("Ort 2", 32) + text("Kunde", 32);
    d += text("V7.0", 4) + text("S1.2", 4);
    d += char(1);
    d += char(3);
    for (int g = 0; g < 24; ++g)
        d += char(g < 3 ? 1 : 0);
    return d;
}

QByteArray record131()
{
    QByteArray d;
    for (int g = 0; g < 24; ++g)
        d += text(QByteArray("K" + QByteArray::number(g + 1)).constData(), 10);
    return d;
}

QByteArray record132()
{
    QByteArray d = text("P-0042", 24);
    QByteArray feind(72, '\0');
    feind[0] = char(0x02);
    feind[3] = char(0x01);
    d += feind;
    QByteArray karten(12, '\0');
    karten[0] = char(0x11);
    karten[1] = char(0x01);
    d += karten;
    return d;
}

QByteArray record135()
{
    uint8_t eintrag[360] = {};
    for (int r : {0, 1, 2, 3, 5, 6, 7, 8, 9, 11, 13})
        for (int g = 0; g < 3; ++g)
            eintrag[24 * r + g] = 1;
    QByteArray d(180, '\0');
    for (int i = 0; i < 180; ++i)
        d[i] = char(eintrag[2 * i] << 4 | eintrag[2 * i + 1]);
    return d;
}

// A state poll: byte 1 the test state, a sound controller.
QByteArray poll(uint8_t state, uint8_t b2 = 0)
{
    QByteArray d(20, '\0');
    d[1] = char(state);
    d[2] = char(b2);
    d[16] = 0x04;
    d[17] = 0x02;
    return reply(2, d);
}

Seed anlage()
{
    Seed s(QByteArray("\0\0\0\0", 4));
    s.step(0, reply(130, record130()))
        .step(0, reply(131, record131()))
        .step(0, reply(132, record132()))
        .step(0, reply(133, QByteArray(144, 'a')))
        .step(0, reply(134, QByteArray(144, 'b')))
        .step(0, reply(135, record135()));
    return s;
}

void write(const QString& folder, const char* target, const char* name, const QByteArray& bytes)
{
    QDir().mkpath(folder + '/' + target);
    QFile f(folder + '/' + target + '/' + name + ".bin");
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
}

void sisi(const QString& folder)
{
    write(folder, "sisi", "anlage", anlage().step(0, poll(0)).step(0, poll(0)).bytes());
    // Whole telegrams on the line, the poll split across two passes.
    QByteArray zweiteilig = wire(2, QByteArray(20, '\0'));
    Seed roh(QByteArray("\0\0\0\0", 4));
    roh.step(0x08, wire(130, record130())).step(0x08, wire(131, record131())).step(0x08, zweiteilig.left(9));
    roh.step(0x08, zweiteilig.mid(9));
    write(folder, "sisi", "roh", roh.bytes());
    // Each test in turn, with polls between the choices.
    for (int wahl = 1; wahl <= 4; ++wahl) {
        Seed s = anlage();
        s.step(0, poll(0)).step(uint8_t(1 | wahl << 3), poll(1));
        for (int i = 0; i < 6; ++i)
            s.step(uint8_t(i % 2 ? 2 | (i << 3) : 0), poll(uint8_t(1 + i % 3), uint8_t(i)));
        if (wahl == 4) {
            s.step(2 | 10 << 3, poll(1)).step(2 | 12 << 3, poll(1)).step(2 | 13 << 3, poll(1)).step(4 | 1 << 3, poll(1));
            for (int i = 0; i < 20; ++i)
                s.step(0, poll(uint8_t(1 + i % 4), uint8_t(i)));
            s.step(5, poll(1));
        }
        const char* names[] = {"gruengruen", "status", "lampen", "autotest"};
        write(folder, "sisi", names[wahl - 1], s.bytes());
    }
}

// Every record the read of a data set stores, with program and part 1 and data of small
// values, once for the older type and once for the 48 family.
void records(const QString& folder)
{
    const int numbers[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                           22, 23, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 99, 102};
    for (const char* plan : {"\0\0\0", "\3\7\0"}) {
        Seed s(QByteArray(plan, 3));
        for (int r : numbers) {
            QByteArray d;
            for (int i = 0; i < 200; ++i)
                d += char(1 + (i * 7 + r) % 9);
            s.step(0, char(0x7F) + QByteArray(1, char(r)) + QByteArray("\1\1", 2) + d);
        }
        write(folder, "records", plan[0] == 0 ? "alle" : "alle-48", s.bytes());
    }
    // Raw: a record as the link frames it, and one with a wrong check byte.
    Seed roh(QByteArray("\0\0\0", 3));
    QByteArray falsch = wire(10, QByteArray(12, '\2'));
    falsch[falsch.size() - 1] = char(falsch[falsch.size() - 1] ^ 1);
    roh.step(1, wire(10, QByteArray(12, '\2'))).step(1, falsch);
    write(folder, "records", "roh", roh.bytes());
}

// Each request once, with the reply a controller gives it: an empty record of its number, a
// code check accepted, a status record.
void anfragen(const QString& folder)
{
    for (int wahl = 0; wahl < 20; ++wahl) {
        QByteArray b("\0\0\0", 3);
        b += char(wahl);
        QByteArray code(3, '\0');
        code[0] = 1;
        for (const QByteArray& p : {reply(102, code), reply(1, QByteArray(57, '\0')), reply(121, QByteArray(18, '\0')),
                                    reply(106, QByteArray("\6\x0c", 2))}) {
            b += char(p.size());
            b += p;
        }
        b += char(255);
        char name[16];
        std::snprintf(name, sizeof name, "anfrage-%02d", wahl);
        write(folder, "anfragen", name, b);
    }
}

// A simulation CPU of the 48 family: its configuration (123) with every group released and
// one card each, its group names (124) and live states (122) with lamps and a display text.
QByteArray record123()
{
    QByteArray d(108, '\0');
    d[0] = char(46 + ATypKSL48);
    d[1] = 1;
    d[2] = 24;
    for (int g = 0; g < 24; ++g) {
        d[3 + g] = 1;
        d[27 + g] = 1;
    }
    d.replace(51, 32, text("SIMU", 32));
    d[83] = 1;
    return d;
}

QByteArray record122(uint8_t telegramm)
{
    QByteArray d(240, '\0');
    d[0] = 1;
    d[1] = char(telegramm);
    d.replace(2, 160, text("Programm 1  Umlauf 12", 160));
    for (int g = 0; g < 24; ++g) {
        d[162 + g] = char(g % 4);
        d[186 + g] = char(1 << (g % 4));
    }
    return d;
}

void live(const QString& folder)
{
    const char* names[] = {"simulation", "programmwahl", "notsteuerung"};
    for (int fenster = 0; fenster < 3; ++fenster) {
        QByteArray plan("\3\7\0", 3);
        plan += char(fenster);
        Seed s(plan);
        s.step(0, reply(123, record123())).step(0).step(fenster == 1 ? 3 : 0, reply(124, text("Fahrbahn  Fuss", 240)));
        for (int i = 0; i < 6; ++i)
            s.step(uint8_t(i == 3 ? 1 | (5 << 3) : 0), reply(122, record122(uint8_t(i))));
        write(folder, "live", names[fenster], s.bytes());
    }
    // The simulation's records whole on the line, as the link frames them.
    Seed roh(QByteArray("\3\7\0\0", 4));
    roh.step(0x08, wire(123, record123())).step(0x08, wire(124, text("K1", 240)).left(200));
    write(folder, "live", "roh", roh.bytes());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    DefAlles();
    AGD.ATyp = ATypKSL3900;
    AGD.KSLVersion = 0;
    PS_START = 0;
    UstNum = 2;
    BytePorts::install([] { return &capture; });
    const QString folder = QString::fromLocal8Bit(argv[1]);
    sisi(folder);
    records(folder);
    anfragen(folder);
    live(folder);
    return 0;
}
