#pragma once
// The free space of the volume a folder lies on, as the export checks it before it writes.
// Tests put their own answer in.

#include <QString>

#include <functional>

namespace FreeSpace {

struct Volume {
    QString name;       // the volume's root, shown in the message
    qint64 frei = -1;   // bytes the user may still write; -1 when unknown
};

Volume of(const QString& folder);

// Replaces the query (empty: the system's again) and returns the one it replaces.
using Query = std::function<Volume(const QString& folder)>;
Query setQuery(Query query);

} // namespace FreeSpace
