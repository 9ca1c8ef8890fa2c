/*
 * Answers the program's telegrams from the public fields, which a test may change between two
 * telegrams. answer sorts a telegram with kindOf, notes it and picks the record; the Daten methods
 * build only the data, and m_peer.record makes the telegram from number and data. The data has no
 * field marks, so the order and width of the appends are the record layout.
 */
#include "support/OnlineController.h"

namespace kvtest {

// The command byte stands at index 4. The polls '5' and '6' may be longer than five bytes, while
// '7', 123 and 124 count as polls only in a telegram of exactly five.
int OnlineController::kindOf(const QByteArray& t)
{
    if (t.size() >= 5 && (t[4] == '5' || t[4] == '6'))
        return uint8_t(t[4]);
    if (t.size() == 5 && (t[4] == '7' || uint8_t(t[4]) == 123 || uint8_t(t[4]) == 124))
        return uint8_t(t[4]);
    // Records carry 0x7F, or for the 48 family the command's sequence number with 14.
    const uint8_t befehl = t.size() >= 8 ? uint8_t(t[4]) : 0;
    // Index 5 holds the record number. A command byte 0x3E passes, since its low four bits are 14;
    // a telegram under 8 bytes has befehl 0 and gives -1.
    return befehl == 0x7F || (befehl & 0x0F) == 14 ? uint8_t(t[5]) : -1;
}

std::vector<QByteArray> OnlineController::of(int kind) const
{
    std::vector<QByteArray> r;
    for (const QByteArray& t : telegramme) {
        if (kindOf(t) == kind)
            r.push_back(t);
    }
    return r;
}

QByteArray OnlineController::karte(uint8_t typ, uint8_t led, int adresse, int unter, int zweite, bool bus1,
                                   const char* steuer, const char* sisi, const char* res)
{
    QByteArray k;
    k.append(char(typ));
    k.append(char(led));
    // Addresses are sent 32 higher, so address 5 becomes byte 37. The card comes to 6 + 3 + 3 + 4
    // = 16 bytes, and the three texts must hold at least that many characters.
    k.append(char(adresse + 32));
    k.append(char(unter + 32));
    k.append(char(zweite + 32));
    k.append(bus1 ? ' ' : '!');
    k.append(steuer, 3);
    k.append(sisi, 3);
    k.append(res, 4);
    return k;
}

QByteArray OnlineController::statusRecord() const
{
    // The first five bytes of status are not data and are skipped: the default end of 142 sends
    // 137 bytes. statusEnde must stay between 5 and 256.
    return m_peer.record(1, QByteArray(reinterpret_cast<const char*>(status.data()) + 5, statusEnde - 5));
}

namespace {

// A fixed 8-bit text field, blank-padded to its width.
QByteArray feld(const QByteArray& text, int breite)
{
    return text.left(breite).leftJustified(breite, ' ');
}

// High byte first: 300 goes out as 1, 44.
void be16(QByteArray& out, uint16_t wert)
{
    out.append(char(uint8_t(wert >> 8)));
    out.append(char(uint8_t(wert & 0xFF)));
}

} // namespace

QByteArray OnlineController::gruenzeitenDaten(int gruppe) const
{
    QByteArray d;
    for (const auto& p : gruenzeiten)
        for (uint8_t wert : p)
            d.append(char(wert));
    d.append(feld(programmName, 32));
    // The group changes only this text, "Gruppe 03" for 3; the times are the same whichever group
    // is asked for.
    d.append(feld("Gruppe " + QByteArray::number(gruppe).rightJustified(2, '0'), 10));
    return d;
}

QByteArray OnlineController::welleDaten() const
{
    QByteArray d;
    for (const Welle& w : welle) {
        d.append(char(w.allrot));
        d.append(char(w.syn1));
        for (uint16_t wert : {w.syn2, w.weiter1, w.weiter2, w.ausg1, w.ausg2, w.verz1, w.verz2})
            be16(d, wert);
    }
    // The offset times and, further down, the limits stand in blocks of their own behind the six
    // programs: 96 + 12 + 32 + 10 + 12 = 162 bytes.
    for (const Welle& w : welle)
        be16(d, w.versatz);
    d.append(feld(programmName, 32));
    d.append(QByteArray(10, ' '));
    for (const Welle& w : welle)
        be16(d, w.grenze);
    return d;
}

QByteArray OnlineController::konfigurationDaten() const
{
    QByteArray d;
    d.append(char(typCode));
    d.append(char(simulation));
    d.append(char(24));
    d.append(QByteArray(24, char(1))); // one lamp card per group
    d.append(QByteArray(24, char(1))); // every group released
    d.append(feld(programmName, 32));
    d.append(char(1));
    d.append(QByteArray(24, '\0')); // normal groups
    return d;
}

QByteArray OnlineController::gruppenNamen()
{
    QByteArray d;
    for (int g = 1; g <= 24; ++g)
        d.append(feld("Gruppe " + QByteArray::number(g).rightJustified(2, '0'), 10));
    return d;
}

QByteArray OnlineController::liveDaten() const
{
    QByteArray d;
    d.append(char(1)); // display lit
    d.append(char(1)); // flash phase
    // Cut or padded to 160, so a longer or shorter text does not shift the fields behind it.
    d.append(feld(live, 160));
    d.append(QByteArray(24, '\0'));    // no LED lit
    d.append(QByteArray(24, char(0x01))); // every group red
    d.append(QByteArray(4, '\0'));     // outputs
    d.append('\0');                    // no fault
    d.append(QByteArray(24, '\0'));    // relays
    d.append('\0');                    // operating mode
    return d;
}

QByteArray OnlineController::answer(const QByteArray& t)
{
    const int kind = kindOf(t);
    if (kind < 0)
        return {};
    // Noted before stumm is looked at, so a test can still see what a silent controller was sent.
    telegramme.push_back(t);
    if (stumm)
        return {};
    switch (kind) {
    case '5':
    case 112:
        return statusRecord();
    case '6': {
        const int index = uint8_t(t[5]);
        QByteArray daten;
        daten.append(char(index));
        // With three cards, indexes 0 to 2 give their records and 3 gives sixteen blanks, the sign
        // that no card follows.
        daten.append(index < int(karten.size()) ? karten[size_t(index)] : QByteArray(16, ' '));
        daten.append(char(typCode));
        daten.append(char(inventar));
        return m_peer.record(121, daten);
    }
    case 101:
        return m_peer.record(101, {});
    case 106:
        return m_peer.record(106, QByteArray(1, char(anlagentyp)) + char(betriebsart));
    case 108:
        // Program, then the group asked for.
        return t.size() >= 8 ? m_peer.record(108, gruenzeitenDaten(uint8_t(t[7]))) : QByteArray();
    case 110:
        return m_peer.record(110, welleDaten());
    case 123:
        return m_peer.record(123, konfigurationDaten());
    case 124:
        return m_peer.record(124, gruppenNamen());
    case '7':
        return m_peer.record(122, liveDaten());
    }
    return {};
}

} // namespace kvtest
