#include "DayCount.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double DayCountMsPerDay = 86400000.0;
const QDate DayCountEpoch(1899, 12, 30);
} // namespace

namespace DayCount {

// Before the epoch the fraction still counts forward from midnight: -1.25 is 29 December,
// 06:00.
double fromDateTime(const QDateTime& t)
{
    const double whole = double(DayCountEpoch.daysTo(t.date()));
    const double fraction = t.time().msecsSinceStartOfDay() / DayCountMsPerDay;
    return whole < 0 ? whole - fraction : whole + fraction;
}

QDateTime toDateTime(double days)
{
    const double whole = std::trunc(days);
    const double ms = std::round(std::fabs(days - whole) * DayCountMsPerDay);
    return QDateTime(DayCountEpoch.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(std::min(ms, DayCountMsPerDay - 1))));
}

} // namespace DayCount
