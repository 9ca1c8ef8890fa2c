/*
 * Holds one process-wide function that finds an editor by its key; until one is installed, editor
 * returns null.
 */
#include "checks/EditorChecks.h"

#include <utility>

namespace {

EditorChecks::Lookup& lookup()
{
    static EditorChecks::Lookup l;
    return l;
}

} // namespace

namespace EditorChecks {

Lookup installLookup(Lookup l)
{
    return std::exchange(lookup(), std::move(l));
}

QObject* editor(const QString& key)
{
    return lookup() ? lookup()(key) : nullptr;
}

} // namespace EditorChecks
