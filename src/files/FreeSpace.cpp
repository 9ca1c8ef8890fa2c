/*
 * Answers how much space is free on a folder's volume, from the replaceable query if one is set,
 * else from the system.
 */
#include "files/FreeSpace.h"

#include <QStorageInfo>

#include <utility>

namespace FreeSpace {

namespace {

Query& query()
{
    static Query q;
    return q;
}

} // namespace

Volume of(const QString& folder)
{
    if (query()) {
        // The copy stays valid even if the query calls setQuery.
        const Query q = query();
        return q(folder);
    }
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return {folder, -1};
    return {storage.rootPath(), storage.bytesAvailable()};
}

Query setQuery(Query q)
{
    Query previous = std::move(query());
    query() = std::move(q);
    return previous;
}

} // namespace FreeSpace
