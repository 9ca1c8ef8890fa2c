/*
 * Plays a controller that remembers a data set and returns it. answer() sorts telegrams by command
 * byte: a data record goes through nimm(), which files it in m_send, and block writes in m_bloecke
 * as well, and is then acknowledged by m_sender. A read command makes lesesaetze() convert both
 * stores into a fresh list, which later commands walk with m_next. Record 1 must open a send,
 * because it clears the stores and supplies the version and name that record 2 carries on a read.
 */
#include "StoringController.h"

#include <algorithm>

namespace kvtest {

namespace {

QByteArray bytes(std::initializer_list<int> b)
{
    QByteArray d;
    for (int v : b)
        d.append(char(uint8_t(v)));
    return d;
}

// High byte first: the bytes 1 and 4 give 260.
int wort(const QByteArray& d, int i) { return uint8_t(d[i]) * 256 + uint8_t(d[i + 1]); }

} // namespace

StoringController::StoringController(const ControllerPeer& peer, uint8_t station, uint8_t typCode)
    : m_peer(peer), m_station(station), m_typCode(typCode), m_sender(peer, station)
{
    m_sender.typCode = typCode;
    m_sender.vollerStatus = true;
}

// Bytes that were never written read as zero, so the result has laenge bytes even for an unknown
// block.
QByteArray StoringController::block(int bank, int sorte, int offset, int laenge) const
{
    const auto it = m_bloecke.find({bank, sorte});
    QByteArray d = it == m_bloecke.end() ? QByteArray() : it->second.mid(offset, laenge);
    d.resize(laenge, '\0');
    return d;
}

void StoringController::nimm(const QByteArray& t)
{
    // The record number sits at index 5, the data starts at 6 and the last two bytes are left off:
    // a telegram of 12 bytes carries 4 data bytes.
    const uint8_t n = uint8_t(t[5]);
    const QByteArray d = t.mid(6, t.size() - 8);
    if (n == 102 || n >= 252)
        return;
    if (n == 1) {
        // A send begins: what the controller held goes.
        m_send.clear();
        m_bloecke.clear();
        const int laenge = familie48() ? 32 : 8;
        m_version = d.mid(17, 4);
        m_name = d.mid(21, laenge);
        m_sender.version = m_firmware.isEmpty() ? m_version : m_firmware;
        // A VTR judges the version it is sent against its own.
        m_sender.versOk = m_firmware.isEmpty() || m_firmware == m_version ? 1 : 0;
    }
    if (n == 201) {
        // A block write holds bank, kind, offset and length, then its bytes. The block grows as
        // needed, with zeros in the gaps: 100 bytes at offset 200 make a shorter block 300 long.
        QByteArray& speicher = m_bloecke[{uint8_t(d[0]), uint8_t(d[1])}];
        const int offset = wort(d, 2);
        const int laenge = wort(d, 4);
        if (speicher.size() < offset + laenge)
            speicher.resize(offset + laenge, '\0');
        speicher.replace(offset, laenge, d.mid(6, laenge));
    }
    // The 48 family numbers each record of a send at its end: no part of what is stored.
    QByteArray satz = t.mid(5, t.size() - 7);
    if (familie48())
        satz.chop(2);
    m_send.push_back(satz);
    ++m_taken;
}

void StoringController::setFirmware(const QByteArray& version)
{
    m_firmware = version;
    m_sender.version = version;
}

void StoringController::setKurzerStatus(bool kurz)
{
    m_sender.vollerStatus = !kurz;
}

// Plain records come first in the order sent, converted where the read layout differs; the blocks
// follow, each once however many writes filled it, then record 99. With nothing sent, the list is
// that end record alone.
std::vector<StoringController::Satz> StoringController::lesesaetze() const
{
    const bool ksl = m_station == 2;
    std::vector<Satz> r;
    std::vector<std::pair<int, int>> bloecke;
    bool satz15 = false;
    for (std::size_t i = 0; i < m_send.size(); ++i) {
        const QByteArray& s = m_send[i];
        const uint8_t n = uint8_t(s[0]);
        const QByteArray d = s.mid(1);
        // A sub-header of program or row and a zero: the controller keeps the first.
        const QByteArray ohneNull = d.left(1) + d.mid(2);
        switch (n) {
        case 2: {
            // 108 data bytes, 4 of version and a name of 8 or 32 make 120 or 144; padding to 144
            // puts the type code at the same place for both.
            QByteArray satz = d.mid(2, 108) + m_version + m_name;
            satz.resize(149 - 5, '\0');
            satz.append(char(m_typCode));
            if (ksl)
                satz.append(d.mid(2 + 108));
            r.push_back({2, satz});
            break;
        }
        case 15:
            // One record for the six programs.
            if (ksl) {
                // The first record 15 gathers the data of all of them, less number and sub-header;
                // the later ones add nothing.
                if (!satz15) {
                    satz15 = true;
                    QByteArray alle;
                    for (const QByteArray& t : m_send)
                        if (uint8_t(t[0]) == 15)
                            alle.append(t.mid(2));
                    r.push_back({n, alle});
                }
                break;
            }
            r.push_back({n, d});
            break;
        case 4:
        case 5:
        case 6:
        case 7:
        case 11:
        case 12:
        case 13:
            r.push_back({n, ohneNull});
            break;
        case 8:
            r.push_back({n, ksl ? ohneNull : d});
            break;
        case 25:
            r.push_back({n, d.mid(2)});
            break;
        case 30:
            r.push_back({35, d});
            break;
        case 201: {
            const std::pair<int, int> k{uint8_t(d[0]), uint8_t(d[1])};
            if (std::find(bloecke.begin(), bloecke.end(), k) == bloecke.end())
                bloecke.push_back(k);
            break;
        }
        case 1:
        case 24:
        case 200:
            break;
        default:
            r.push_back({n, d});
            break;
        }
    }
    const auto haelften = [&r, this](uint8_t n, int bank, int sorte, int erste, int zweite) {
        r.push_back({n, bytes({1}) + block(bank, sorte, 0, erste)});
        r.push_back({n, bytes({2}) + block(bank, sorte, erste, zweite)});
    };
    for (const auto& [bank, sorte] : bloecke) {
        // Bank 4, kind 11 gives 411. A block with no case here is stored but not read back.
        const int k = bank * 100 + sorte;
        switch (k) {
        case 301: r.push_back({26, block(3, 1, 0, 240)}); break;
        case 302: haelften(27, 3, 2, 192, 192); break;
        case 303:
        case 304:
        case 405:
            // Twelve programs of 578 bytes, each in three parts (194 + 192 + 192): part 2 of the
            // second program starts at 578 + 194 = 772. The third lead byte is 1, 2 or 3 for kinds
            // 3, 4 and 5.
            for (int p = 0; p < 12; ++p) {
                const int stueck[3][2] = {{0, 194}, {194, 192}, {386, 192}};
                for (int i = 0; i < 3; ++i)
                    r.push_back({28, bytes({p + 1, i + 1, sorte - 2})
                                         + block(bank, sorte, p * 578 + stueck[i][0], stueck[i][1])});
            }
            break;
        case 208: r.push_back({32, block(2, 8, 0, 12)}); break;
        case 306: r.push_back({29, block(3, 6, 0, 96)}); break;
        case 407:
            r.push_back({30, block(4, 7, 0, 144)});
            // The programs lie 360 bytes apart, after the 144 bytes of record 30: the first takes
            // 144 to 359 and 360 to 503.
            for (int p = 0; p < 12; ++p) {
                r.push_back({31, bytes({p + 1, 1}) + block(4, 7, p * 360 + 144, 216)});
                r.push_back({31, bytes({p + 1, 2}) + block(4, 7, p * 360 + 360, 144)});
            }
            break;
        case 209: haelften(33, 2, 9, 180, 180); break;
        case 210: haelften(34, 2, 10, 132, 132); break;
        case 215: haelften(40, 2, 15, 204, 204); break;
        case 411: haelften(36, 4, 11, 200, 145); break;
        case 212: r.push_back({37, block(2, 12, 0, 30)}); break;
        case 213:
            for (int b = 0; b < 16; ++b)
                r.push_back({38, bytes({b}) + block(2, 13, b * 200, b == 15 ? 188 : 200)});
            break;
        case 214: r.push_back({39, block(2, 14, 0, 144)}); break;
        default: break;
        }
    }
    r.push_back({99, {}});
    return r;
}

QByteArray StoringController::answer(const QByteArray& t)
{
    if (t.size() < 5)
        return {};
    const uint8_t befehl = uint8_t(t[4]);
    // The user code, in the plain form and in the 48 family's numbered command form.
    if (t.size() >= 8 && uint8_t(t[5]) == 102 && (befehl == 0x7F || (befehl & 0x0F) == 14))
        return m_sender.answer(t);
    // '2' builds the list and goes on below to send the first record itself; '1' sends the next,
    // and '3' repeats the last without moving on.
    if (befehl == '2') {
        m_lesen = lesesaetze();
        m_next = 0;
    }
    if (befehl == '3')
        return m_last;
    if (befehl == '2' || befehl == '1') {
        if (m_next < int(m_lesen.size())) {
            const Satz& s = m_lesen[size_t(m_next++)];
            m_last = m_peer.record(s.number, s.data);
        } else {
            // Past the end m_next stays put, so returned() does not count these.
            m_last = m_peer.record(1, QByteArray(8, '\0'));
        }
        return m_last;
    }
    if (befehl != 0x7F || t.size() < 8)
        return {};
    const uint8_t n = uint8_t(t[5]);
    // The flash delete: what the controller held goes, and its status record answers.
    if (n == 112) {
        m_send.clear();
        m_bloecke.clear();
        ++m_geloescht;
        QByteArray status = t;
        // The copy is renumbered to 1 so that m_sender answers it with the status record.
        status[5] = char(1);
        return m_sender.answer(status);
    }
    nimm(t);
    if (n >= 252 && n <= 254)
        return m_peer.record(n, QByteArray(60, '\0'));
    return m_sender.answer(t);
}

} // namespace kvtest
