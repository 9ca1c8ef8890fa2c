/*
 * Keeps one process-wide table from printout key to its callbacks, which add, remove, has and find
 * all reach through registry().
 */
#include "PrintContributors.h"

#include <QHash>

namespace {

QHash<QString, PrintContributors::Contributor>& registry()
{
    // Built on the first call, so a registration made while other files' statics are still being
    // set up finds it ready.
    static QHash<QString, PrintContributors::Contributor> contributors;
    return contributors;
}

} // namespace

namespace PrintContributors {

std::function<int(PrintChoice what)> presentWhen(std::function<bool(PrintChoice what)> present)
{
    return [present = std::move(present)](PrintChoice what) { return present(what) ? 0 : kNichts; };
}

std::function<int(PrintChoice what)> presentForProgram(std::function<bool(int program)> present)
{
    return [present = std::move(present)](PrintChoice what) { return present(what.programArgument()) ? 0 : kNichts; };
}

void add(const QString& key, Contributor contributor)
{
    if (!contributor.print && !contributor.printOwnJob) {
        remove(key);
        return;
    }
    registry().insert(key, std::move(contributor));
}

void remove(const QString& key) { registry().remove(key); }

bool has(const QString& key) { return registry().contains(key); }

const Contributor* find(const QString& key)
{
    // The pointer returned goes into the hash itself, so a later add or remove can leave it
    // dangling.
    const auto it = registry().constFind(key);
    return it == registry().constEnd() ? nullptr : &*it;
}

} // namespace PrintContributors
