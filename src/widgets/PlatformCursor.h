#pragma once
// The cursors of the editors by the platform's cursor numbers: 0 default, -9 west-east
// sizing, -12 drag, -14 horizontal split, -18 no entry, -19 arrow with hourglass, -21 hand.

#include <Qt>

inline Qt::CursorShape PlatformCursor(int nummer)
{
    switch (nummer) {
    case -9: return Qt::SizeHorCursor;
    case -12: return Qt::DragMoveCursor;
    case -14: return Qt::SplitHCursor;
    case -18: return Qt::ForbiddenCursor;
    case -19: return Qt::BusyCursor;
    case -21: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}
