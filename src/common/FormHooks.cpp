#include "FormHooks.h"

#include <map>
#include <utility>

namespace {

std::map<FormHooks::Hook, FormHooks::Action>& actions()
{
    static std::map<FormHooks::Hook, FormHooks::Action> map;
    return map;
}

} // namespace

namespace FormHooks {

Action install(Hook hook, Action action)
{
    return std::exchange(actions()[hook], std::move(action));
}

bool installed(Hook hook)
{
    const auto it = actions().find(hook);
    return it != actions().end() && it->second;
}

bool run(Hook hook)
{
    if (!installed(hook))
        return false;
    // A copy: the action may install another one while it runs.
    const Action action = actions()[hook];
    return action();
}

} // namespace FormHooks
