#pragma once
// A timer that fires once after a delay, behind an interface so that a test can fire it
// itself instead of waiting.

#include <functional>
#include <memory>

class IOneShotTimer {
public:
    virtual ~IOneShotTimer() = default;
    // (Re)starts the delay; a running delay starts over.
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Makes the timer of a window, which calls fire when the delay is over.
using OneShotTimerFactory = std::function<std::unique_ptr<IOneShotTimer>(std::function<void()> fire)>;

class QObject;

// The program's timer: a single-shot QTimer on the thread of the caller. A window gives
// itself as the owner, so that what the timer asks is known to be asked by that window.
std::unique_ptr<IOneShotTimer> makeQtOneShotTimer(std::function<void()> fire, QObject* owner = nullptr);
