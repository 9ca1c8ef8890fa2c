#pragma once
// Checks on what a printout painted: texts written into other texts, and anything painted
// off the page. Each finding is one readable line naming the texts or the operation.

#include "RecordingPrinter.h"

#include <QSize>
#include <QStringList>

namespace kvtest {

// Pairs of texts whose letters would touch. A text's cell is taken without the blank part
// above its capitals and below its descenders, so that lines set at their pitch do not
// count; the same text written twice in one place is no collision.
QStringList textCollisions(const Page& page);

// Operations that reach outside the page of the given size, origin at its top-left corner.
QStringList outsidePage(const Page& page, const QSize& size);

} // namespace kvtest
