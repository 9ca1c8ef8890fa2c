#pragma once
// The base of the online windows that talk to the controller through a request code in
// S_Sch: an editor window with a 100 ms timer that takes each new reply when the link has set
// the window's new-data flag. Minimising and restoring neither stop nor restart the polling;
// only the program's own showing and hiding do. While the program shuts down (Ende) the hide
// leaves the link and the main window alone.
//
// The timer's ticks come from a replaceable source, so tests step the windows by hand instead
// of waiting for real time.

#include "dialogs/EditorForm.h"

#include <functional>
#include <memory>

class QObject;

namespace OnlineTicks {

// What drives one window's 100 ms ticks.
class ITicker {
public:
    virtual ~ITicker() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Makes the ticker of a window; it calls tick on every tick while started. The default runs
// a 100 ms QTimer owned by the window.
using Factory = std::function<std::unique_ptr<ITicker>(QObject* owner, std::function<void()> tick)>;
// Installs the factory for windows made from now on and returns the previous one; an empty
// factory goes back to the QTimer.
Factory setFactory(Factory factory);
// Whether a test has installed a factory.
bool installed();
// Without an installed factory a QTimer of ms milliseconds, firing once when once is set;
// an installed factory decides its ticks itself.
std::unique_ptr<ITicker> make(QObject* owner, std::function<void()> tick, int ms = 100, bool once = false);

} // namespace OnlineTicks

class TOnlineWindow : public TEditorForm {
    Q_OBJECT
public:
    // replyFlag is the link's new-data flag whose replies the window takes (DS1Da, DS121Da).
    TOnlineWindow(const QString& entryKey, bool& replyFlag);
    ~TOnlineWindow() override;

    // One tick of the timer: the window's own work of the tick, then, when the flag is set,
    // the flag is cleared and the reply taken. Tests call it directly.
    void NeueDatenTimer();
    bool timerActive() const;

    // A data-set transfer (send or read) holds the link; the online requests must not
    // replace its step.
    static bool TransferLaeuft();

protected:
    // What every tick does before the reply is looked at.
    virtual void Tick() {}
    // A new reply is in the link's buffer.
    virtual void NeueDaten() {}
    // Whether the window takes replies now; one that asked for none leaves the flag to the
    // window that did.
    virtual bool NimmtAntworten() const { return true; }
    // The hide's own work: HideAlways always runs first, HideLink only when the program is
    // not shutting down, after the timer has stopped.
    virtual void HideAlways() {}
    virtual void HideLink() {}

    void timerStart();
    void timerStop();
    // Starts a request with the code in S_Sch; refused (false, nothing written) while a
    // data-set transfer runs.
    bool anfrage(int code);
    // Ends the window's request (S_Sch = 0), never a transfer's step.
    void anfrageEnde();

    // Online windows close without asking: there is nothing to take over.
    // A window of the running controller: its close takes nothing over into the data set.
    bool EingabenOffen() override { return false; }
    void FormCloseQuery(bool& CanClose) override;
    void FormHide() final;

    bool& m_replyFlag;

private:
    std::unique_ptr<OnlineTicks::ITicker> m_ticker;
};
