#include "DayCount.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double MsPerDay = 86400000.0;
const QDate Epoch(1899, 12, 30);
} // namespace

namespace DayCount {

double fromDateTime(const QDateTime& t)
{
    return double(Epoch.daysTo(t.date())) + t.time().msecsSinceStartOfDay() / MsPerDay;
}

QDateTime toDateTime(double days)
{
    // Before the epoch the fraction still counts forward from midnight, as the stored value
    // has it: -1.25 is 29 December, 06:00.
    const double whole = std::trunc(days);
    const double ms = std::round(std::fabs(days - whole) * MsPerDay);
    return QDateTime(Epoch.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(std::min(ms, MsPerDay - 1))));
}

} // namespace DayCount
