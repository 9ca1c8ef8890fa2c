#pragma once
// The public-transport receiver's text command exchange on the controller line: one command
// line at a time, each closed by the receiver's "OK" or "Error: ..." line, a queue of the
// commands still to go, a time-out counted in ticks of the dialog's 100 ms transfer timer,
// and the echo of every byte the receiver sends while a command runs. The dialog owns the
// controls; this only decides and tells it what to change.

#include "link/BytePort.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class TOEPNVBefehle {
public:
    // erError is kept for its number: an error line ends the operation at once, so the
    // exchange is never left in it.
    enum TEmpfangResult { erNone = 0, erRunning = 1, erOK = 2, erError = 3 };
    enum TTimerMode { tmOff = 0, tmWarteAufOK = 1 };

    // The highest bus channel a reply may name; lines for higher channels are ignored, so a
    // reply cannot grow the dialog's table without bound.
    static constexpr int kMaxKanal = 99;
    // The error text for which the receiver refused a frequency.
    static const QString kFrequenzFehler;

    // What the exchange changes in the dialog.
    class IEmpfaenger {
    public:
        virtual ~IEmpfaenger() = default;
        virtual void SetMode(const QString& n) = 0;
        virtual void SetTelegramfilter(const QString& key) = 0;
        virtual void SetFrequenz(const QString& hz) = 0;
        virtual void SetMeldepunktZeile1(int kanal, const QString& punkt, const QString& timeout) = 0;
        // An empty overrun time leaves the overrun cell as it is.
        virtual void SetMeldepunktZeile2(int kanal, const QString& punkt, const QString& nachlauf) = 0;
        // Appends to the reply list.
        virtual void RueckmeldungTextHinzufuegen(const QString& text) = 0;
        // An error box of the exchange (caption 1004, error image).
        virtual void Meldung(int textId) = 0;
        // The progress display or the transfer timer's state changed.
        virtual void FortschrittGeaendert() = 0;
    };

    using PortProvider = std::function<BytePort*()>;

    explicit TOEPNVBefehle(IEmpfaenger& empfaenger, PortProvider port = BytePorts::controller);

    // Reads what the receiver sent since the last call; nothing without an open line. A
    // line fault ends the call; the next reads on.
    void UpdateData();
    // Whether a text can go out as one command line: printable ASCII only, so no line end or
    // NUL inside it can start a second command.
    static bool einzeilig(const QString& command);

    // Queues a command; starts an operation when none runs. Raises EComError when the line is
    // not open, and Exception for a command that is not einzeilig, which is neither queued
    // nor sent.
    void Sende(const QString& command);
    // Sends the commands one after another, or none of them when one is not einzeilig.
    void SendeAlle(const QStringList& commands);
    bool SendeNaechsteCommand();
    void StartProgress(int textId, TTimerMode mode, int count);
    void EndProgress();
    void SetProgressToNext100();
    void TimerTransferTimer();

    void EmpfangVerarbeiten(const QString& line);
    void EmpfangVerarbeitenStatusNone(const QString& line);

    TEmpfangResult EmpfangResult() const { return m_empfangResult; }
    const QString& EmpfangFehlermeldung() const { return m_empfangFehlermeldung; }
    TTimerMode timerMode() const { return m_timerMode; }
    int timerCount() const { return m_timerCount; }
    int keineAntwortCounter() const { return m_keineAntwortCounter; }
    const std::deque<QString>& SendeStack() const { return m_sendeStack; }

    // The progress display: the label's text, the bar's range and position, whether both
    // are shown, and whether the transfer timer runs.
    int labelText() const { return m_labelText; }
    int progressMax() const { return m_progressMax; }
    int progressPosition() const { return m_progressPosition; }
    bool progressVisible() const { return m_progressVisible; }
    bool timerEnabled() const { return m_timerEnabled; }

private:
    // A channel number of a reply, or -1 when it is no number or above kMaxKanal.
    static int kanal(const QString& text);
    bool passtMuster(const QString& line);

    IEmpfaenger& m_empfaenger;
    PortProvider m_port;

    QRegularExpression regExRBLMode;
    QRegularExpression regExRBLTelegram;
    QRegularExpression regExFrequenz;
    QRegularExpression regExBusAnmeldungV1;
    QRegularExpression regExBusAbmeldungV1;
    QRegularExpression regExBusAnmeldungV2;
    QRegularExpression regExBusAbmeldungV2;

    QString m_empfangspuffer;
    // The line being received has outgrown its bound; the rest of it is dropped.
    bool m_empfangspufferVoll = false;
    // An error line has just ended the operation: its line end is still echoed.
    bool m_fehlerzeileEcho = false;
    TEmpfangResult m_empfangResult = erNone;
    QString m_empfangFehlermeldung;
    TTimerMode m_timerMode = tmOff;
    int m_timerCount = 0;
    int m_keineAntwortCounter = 0;
    std::deque<QString> m_sendeStack;

    int m_labelText = 0;
    int m_progressMax = 0;
    int m_progressPosition = 0;
    bool m_progressVisible = false;
    bool m_timerEnabled = false;
};
