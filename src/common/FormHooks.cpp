#include "FormHooks.h"

#include <map>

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
    Action previous = std::move(actions()[hook]);
    actions()[hook] = std::move(action);
    return previous;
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
