#pragma once
// Checks on what a printout painted: texts written into other texts or up against them,
// texts up against the page frame, and anything painted off the page. Each finding is one
// readable line naming the texts or the operation.

#include "RecordingPrinter.h"

#include <QSize>
#include <QStringList>

namespace kvtest {

// Pairs of texts whose letters would touch, or that stand on one line with less than half a
// blank between them, so that a reader takes them for one word. A text's cell is taken
// without the blank part above its capitals and below its descenders, so that lines set at
// their pitch do not count, and without the blanks it begins or ends with; what one call
// writes is one text, whatever blanks it holds. The same text written twice in one place is
// no collision.
QStringList textCollisions(const Page& page);

// Texts that reach the lines of the page frame, or come closer to them than half a blank.
// The frame's lines are the straight lines that run across at least three quarters of the
// page of the given size.
QStringList textsOnFrame(const Page& page, const QSize& size);

// Operations that reach outside the page of the given size, origin at its top-left corner.
QStringList outsidePage(const Page& page, const QSize& size);

} // namespace kvtest
