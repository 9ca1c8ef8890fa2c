#include "link/OEPNVBefehle.h"

#include "common/Exception.h"
#include "link/RS232Port.h"
#include "text/Texts.h"

#include <algorithm>
#include <exception>
#include <utility>

const QString TOEPNVBefehle::kFrequenzFehler = QStringLiteral("Frequency is not inside the allowed range");

namespace {

const QString kOK = QStringLiteral("OK");
const QString kError = QStringLiteral("Error:");
constexpr int kTextDatenSenden = 11010;
constexpr int kTextKeineAntwort = 11007;
constexpr int kTextUebertragungsfehler = 11009;
constexpr int kTextFrequenzFehler = 11035;
constexpr int kTextProgrammiermodusAktiv = 11036;
constexpr int kTextProgrammiermodusInaktiv = 11037;
// Ticks a command may go without its final line; the next one ends the operation.
constexpr int kGeduld = 5;
// The longest reply line the receiver's patterns can need is some 40 characters; a line far
// beyond that is no reply of the receiver, and what comes beyond the bound is dropped.
constexpr qsizetype kMaxZeile = 4096;
constexpr int kTextZeileZuLang = 11045;

[[noreturn]] void mehrzeilig() { throw Exception(QStringLiteral("Befehl mit Steuerzeichen, nicht gesendet.")); }

} // namespace

TOEPNVBefehle::TOEPNVBefehle(IEmpfaenger& empfaenger, PortProvider port)
    : m_empfaenger(empfaenger)
    , m_port(std::move(port))
    , regExRBLMode(QStringLiteral("RBL mode is (\\d+)"))
    , regExRBLTelegram(QStringLiteral("rbltel: (\\d+)"))
    , regExFrequenz(QStringLiteral("Current frequency is (\\d+) Hz"))
    , regExBusAnmeldungV1(QStringLiteral("Bus (\\d+) Anm: (\\d+)   TOut: (\\d+)"))
    , regExBusAbmeldungV1(QStringLiteral("Bus (\\d+) Abm: (\\d+)"))
    , regExBusAnmeldungV2(QStringLiteral("Bus (\\d+) Anm: (\\d+)   TOut:  (\\d+)"))
    , regExBusAbmeldungV2(QStringLiteral("Bus (\\d+) Abm: (\\d+)   DTime: (\\d+)"))
{
}

void TOEPNVBefehle::UpdateData()
{
    BytePort* port = m_port ? m_port() : nullptr;
    if (!port || !port->isOpen())
        return;
    // The echo of one call goes into the reply list at once: appending byte by byte would
    // make a long reply cost more per byte the longer the list grows.
    QString echo;
    std::exception_ptr verloren;
    try {
        while (port->available() > 0) {
            const uint8_t b = port->readByte();
            const bool zeilenende = b == 13 || b == 10;
            // The line end of the error line that ended an operation still belongs to its echo.
            const bool echoen = m_empfangResult != erNone || (zeilenende && m_fehlerzeileEcho);
            if (!zeilenende)
                m_fehlerzeileEcho = false;
            if (zeilenende) {
                if (!m_empfangspuffer.isEmpty()) {
                    const QString line = std::exchange(m_empfangspuffer, QString());
                    m_empfangspufferVoll = false;
                    if (m_empfangResult == erNone)
                        EmpfangVerarbeitenStatusNone(line);
                    else
                        EmpfangVerarbeiten(line);
                }
            } else if (b >= 32 && b <= 126) {
                // A receiver that sends without ever ending its line fills no more than one
                // line's worth: what comes beyond is dropped up to the next line end, and the
                // reply list says so once.
                if (m_empfangspuffer.size() < kMaxZeile) {
                    m_empfangspuffer += QChar(b);
                } else if (!m_empfangspufferVoll) {
                    m_empfangspufferVoll = true;
                    m_empfaenger.RueckmeldungTextHinzufuegen(echo + LoadStr(kTextZeileZuLang));
                    echo.clear();
                }
            }
            if (echoen)
                echo += QChar(b);
        }
    } catch (const EComError&) {
        // A framing or overrun error costs this tick only; a line that has gone is the
        // link's loss, which the communication pump reports.
        if (!port->isOpen())
            verloren = std::current_exception();
    }
    if (!echo.isEmpty())
        m_empfaenger.RueckmeldungTextHinzufuegen(echo);
    if (verloren)
        std::rethrow_exception(verloren);
}

bool TOEPNVBefehle::einzeilig(const QString& command)
{
    return std::all_of(command.begin(), command.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 126; });
}

void TOEPNVBefehle::SendeAlle(const QStringList& commands)
{
    if (!std::all_of(commands.begin(), commands.end(), &TOEPNVBefehle::einzeilig))
        mehrzeilig();
    for (const QString& c : commands)
        Sende(c);
}

void TOEPNVBefehle::Sende(const QString& command)
{
    if (!einzeilig(command))
        mehrzeilig();
    m_sendeStack.push_back(command);
    if (m_empfangResult == erRunning) {
        m_progressMax += 100;
        m_empfaenger.FortschrittGeaendert();
        return;
    }
    m_empfangFehlermeldung.clear();
    StartProgress(kTextDatenSenden, tmWarteAufOK, int(m_sendeStack.size()));
    SendeNaechsteCommand();
}

bool TOEPNVBefehle::SendeNaechsteCommand()
{
    if (m_sendeStack.empty())
        return false;
    const QString command = m_sendeStack.front();
    if (!einzeilig(command)) {
        // The operation ends with the command that cannot go out whole.
        EndProgress();
        mehrzeilig();
    }
    m_empfangResult = erRunning;
    m_sendeStack.pop_front();
    BytePort* port = m_port ? m_port() : nullptr;
    if (!port || !port->isOpen())
        throw EComError(QStringLiteral("interface not active"));
    port->write(command.toLatin1() + '\r');
    return true;
}

void TOEPNVBefehle::StartProgress(int textId, TTimerMode mode, int count)
{
    m_labelText = textId;
    m_progressMax = count * 100;
    m_progressPosition = 0;
    m_timerMode = mode;
    m_timerEnabled = true;
    m_timerCount = 0;
    m_keineAntwortCounter = 0;
    m_empfaenger.FortschrittGeaendert();
}

void TOEPNVBefehle::EndProgress()
{
    m_empfangResult = erNone;
    m_timerMode = tmOff;
    m_timerEnabled = false;
    m_progressVisible = false;
    m_sendeStack.clear();
    m_empfaenger.FortschrittGeaendert();
}

void TOEPNVBefehle::SetProgressToNext100()
{
    m_progressPosition = std::min(m_progressPosition / 100 * 100 + 100, m_progressMax);
}

void TOEPNVBefehle::TimerTransferTimer()
{
    if (!m_timerEnabled)
        return;
    ++m_timerCount;
    if (m_timerCount >= 2)
        m_progressVisible = true;
    // An error line ends the operation when it comes, so only an OK is left to go on from.
    if (m_empfangResult == erOK) {
        if (m_timerMode == tmWarteAufOK && SendeNaechsteCommand()) {
            m_keineAntwortCounter = 0;
            SetProgressToNext100();
        }
    } else if (++m_keineAntwortCounter > kGeduld) {
        m_progressPosition = m_progressMax;
    }
    const bool fertig = m_empfangResult == erOK;
    if (m_progressPosition != m_progressMax && !fertig) {
        m_progressPosition = std::min(m_progressPosition + 10, m_progressMax);
        m_empfaenger.FortschrittGeaendert();
        return;
    }
    const int meldung = !fertig && m_progressPosition == m_progressMax ? kTextKeineAntwort : 0;
    // The operation is over before its box opens: the timer keeps ticking inside the box's
    // modal loop and must not end the operation a second time.
    EndProgress();
    if (meldung != 0)
        m_empfaenger.Meldung(meldung);
}

void TOEPNVBefehle::EmpfangVerarbeiten(const QString& line)
{
    if (line == kOK) {
        m_empfangResult = erOK;
        return;
    }
    if (line.startsWith(kError)) {
        // The whole rest of the line, without the blanks around it, is the receiver's text.
        m_empfangFehlermeldung = line.mid(kError.size()).trimmed();
        // The operation ends here, its commands still queued with it: a command given before
        // the next tick of the transfer timer starts an operation of its own and sends only
        // itself.
        EndProgress();
        m_fehlerzeileEcho = true;
        m_empfaenger.Meldung(m_empfangFehlermeldung == kFrequenzFehler ? kTextFrequenzFehler : kTextUebertragungsfehler);
        return;
    }
    passtMuster(line);
}

int TOEPNVBefehle::kanal(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= 0 && n <= kMaxKanal ? n : -1;
}

bool TOEPNVBefehle::passtMuster(const QString& line)
{
    QRegularExpressionMatch m;
    if ((m = regExRBLMode.match(line)).hasMatch()) {
        m_empfaenger.SetMode(m.captured(1));
        return true;
    }
    if ((m = regExRBLTelegram.match(line)).hasMatch()) {
        m_empfaenger.SetTelegramfilter(m.captured(1));
        return true;
    }
    if ((m = regExFrequenz.match(line)).hasMatch()) {
        m_empfaenger.SetFrequenz(m.captured(1));
        return true;
    }
    // The order matters: the shorter patterns also match the lines of the longer ones.
    const struct {
        const QRegularExpression& muster;
        bool anmeldung;
    } bus[] = {{regExBusAnmeldungV2, true}, {regExBusAbmeldungV2, false}, {regExBusAnmeldungV1, true},
               {regExBusAbmeldungV1, false}};
    for (const auto& b : bus) {
        m = b.muster.match(line);
        if (!m.hasMatch())
            continue;
        const int k = kanal(m.captured(1));
        if (k < 0)
            return true;
        if (b.anmeldung)
            m_empfaenger.SetMeldepunktZeile1(k, m.captured(2), m.captured(3));
        else
            m_empfaenger.SetMeldepunktZeile2(k, m.captured(2), m.captured(3));
        return true;
    }
    return false;
}

void TOEPNVBefehle::EmpfangVerarbeitenStatusNone(const QString& line)
{
    if (line.contains(QStringLiteral("Command mode enabled")))
        m_empfaenger.RueckmeldungTextHinzufuegen(LoadStr(kTextProgrammiermodusAktiv));
    else if (line.contains(QStringLiteral("Leaving command mode")))
        m_empfaenger.RueckmeldungTextHinzufuegen(LoadStr(kTextProgrammiermodusInaktiv));
}
