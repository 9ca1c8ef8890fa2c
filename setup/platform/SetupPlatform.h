#pragma once
// The layers that stand in for the Windows interfaces of the setup program, in one place so
// a test can point all of them at its own folders and fakes.

#include "platform/PathMap.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/SystemFacts.h"

namespace setup {

struct SetupPlatform {
    SetupPlatform();
    PathMap paths;
    Registry registry;
    SystemFacts system;
    Processes processes;
};

} // namespace setup
