#pragma once
// The online windows against a controller on a real pseudo-terminal, driven through the main
// window's communication pump; the windows' ticks and the link's reply clock are the test's.

#include "support/ControllerPeer.h"
#include "support/ManualTicks.h"
#include "support/OnlineController.h"
#include "support/PseudoTerminal.h"

#include "app/LinkWindowHost.h"

#include <gtest/gtest.h>

#include <memory>

class TFormHaupt;
class TFormFunkuhrIP;
class TFormKey;

namespace kvtest {

// The program's host with a reply clock that stands still unless the test moves it.
class ReplyClockHost : public LinkWindowHost {
public:
    bool ZeitStart() override
    {
        tag = stumm ? 1000 : 0;
        return true;
    }
    std::optional<int> Zeit() override { return stumm ? 1000 : tag; }

    int tag = 0;
    // Every wait times out at once.
    bool stumm = false;
};

class OnlineLinkTest : public ::testing::Test {
protected:
    // Out of line: the windows it holds are complete only there.
    OnlineLinkTest();
    ~OnlineLinkTest() override;
    void SetUp() override;
    void TearDown() override;

    // Plans a controller type and firmware index and opens the line to the peer. The peer's
    // status reports that type.
    void plane(int typ, int version);
    // One pass of the pump; the controller answers what the program sent.
    void pass();
    // One 100 ms tick: ten pump passes, then the windows' ticks.
    void tick(int n = 1);
    // The controller stops answering; the link's waits run out at once.
    void stumm();

    std::unique_ptr<TFormHaupt> main;
    PseudoTerminal line;
    std::unique_ptr<ControllerPeer> peer;
    std::unique_ptr<OnlineController> controller;
    ManualTicks ticks;
    ReplyClockHost host;

private:
    std::unique_ptr<TFormFunkuhrIP> m_funkuhrIP;
    std::unique_ptr<TFormKey> m_key;
    LinkHost* m_previousHost = nullptr;
    bool m_installed = false;
};

} // namespace kvtest
