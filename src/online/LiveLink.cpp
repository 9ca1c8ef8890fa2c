#include "online/LiveLink.h"

#include "common/MessageHook.h"
#include "dialogs/FMessageBox.h"
#include "link/BytePort.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "link/RS232Port.h"
#include "link/Telegram.h"
#include "platform/CodePage1252.h"
#include "text/Texts.h"

#include <QPalette>
#include <QWidget>

namespace LiveLink {
namespace {

constexpr int kLiveTakt = 500;
constexpr size_t kKartenImDS113 = 48;

// A test's manual source ticks on: its first tick ends the wait.
class EinmalTicker : public OnlineTicks::ITicker {
public:
    EinmalTicker(QObject* owner, std::function<void()> done)
        : m_done(std::move(done))
        , m_ticker(OnlineTicks::make(owner, [this] {
            m_ticker->stop();
            m_done();
        }))
    {
    }
    void start() override { m_ticker->start(); }
    void stop() override { m_ticker->stop(); }
    bool isActive() const override { return m_ticker->isActive(); }

private:
    std::function<void()> m_done;
    std::unique_ptr<OnlineTicks::ITicker> m_ticker;
};

} // namespace

std::unique_ptr<OnlineTicks::ITicker> takt(QObject* owner, std::function<void()> tick)
{
    return OnlineTicks::make(owner, std::move(tick), kLiveTakt);
}

std::unique_ptr<OnlineTicks::ITicker> einmal(QObject* owner, int ms, std::function<void()> done)
{
    if (OnlineTicks::installed())
        return std::make_unique<EinmalTicker>(owner, std::move(done));
    return OnlineTicks::make(owner, std::move(done), ms, true);
}

void fensterStil(QWidget* window, bool fixedBorder)
{
    if (fixedBorder)
        window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor(255, 251, 240));
    window->setPalette(pal);
}

void ausgaengeDarstellen()
{
    if (!EditorOpeners::run(EditorOpeners::SpeedButtonAus))
        TMsgBox::ShowMessageBox(14950, 1001, MbIconInformation);
}

bool portOffen() { return BytePorts::controller() != nullptr; }

void senden(const std::function<bool()>& telegramm)
{
    if (!portOffen())
        return;
    try {
        telegramm();
    } catch (const EComError& e) {
        TMsgBox::ShowMessageBox(leitungsfehlerMeldung(e), LoadStr(1004), MbIconError);
    }
}

bool aktDatenAnfordern()
{
    if (!portOffen())
        return false;
    try {
        SendeAktDaten();
    } catch (const EComError&) {
        return false;
    }
    return true;
}

void empfangNeu()
{
    Empfang.WarSTX = false;
    Empfang.E_Marke = 0;
    if (BytePort* port = BytePorts::controller())
        port->purgeInput();
}

const uint8_t* daten() { return EP_ERGA + 5; }

QString text8(const uint8_t* bytes, int length)
{
    int n = length;
    while (n > 0 && bytes[n - 1] == ' ')
        --n;
    return CodePage1252::toUnicode(reinterpret_cast<const char*>(bytes), n);
}

uint8_t programmCode(uint8_t code) { return code == 0 || code > 15 ? 1 : code; }

uint8_t fehlerByte(const Ausfaelle& ausfaelle)
{
    // Each lamp's bit in the low nibble for a filament failure, in the high one for a state
    // failure.
    static constexpr std::pair<int, uint8_t> kBit[] = {{RotA, 0x01}, {Gelb, 0x02}, {Gruen, 0x04}, {RotB, 0x08}};
    uint8_t b = 0;
    for (const auto& [lampe, bit] : kBit) {
        const auto it = ausfaelle.find(lampe);
        if (it == ausfaelle.end())
            continue;
        if (it->second == 1)
            b |= bit;
        else if (it->second == 2)
            b |= uint8_t(bit << 4);
    }
    return b;
}

bool gruenAn(uint8_t lampByte, uint8_t telegrammNr)
{
    const bool an = (lampByte & 0x04) != 0;
    const bool blinkt = (lampByte & 0x40) != 0;
    return an && (!blinkt || telegrammNr == 1);
}

std::vector<CardState> karten(const std::vector<Gruppe>& gruppen)
{
    std::vector<CardState> liste;
    for (const Gruppe& g : gruppen) {
        if (g.aus)
            continue;
        for (int i = 0; i < g.karten; ++i) {
            if (liste.size() == kKartenImDS113)
                return liste;
            const size_t k = size_t(i);
            CardState c;
            c.error = k < g.ausfaelle.size() ? fehlerByte(g.ausfaelle[k]) : 0;
            if (g.anf && i == 0)
                c.state |= 0x01;
            if (k < g.gruen.size() && g.gruen[k])
                c.state |= 0x10;
            liste.push_back(c);
        }
    }
    return liste;
}

} // namespace LiveLink
