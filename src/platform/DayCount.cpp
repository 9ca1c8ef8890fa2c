#include "DayCount.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double DayCountMsPerDay = 86400000.0;
const QDate DayCountEpoch(1899, 12, 30);
// About a million years either way: far inside both QDate's range and a 64-bit day count.
constexpr double kLargestDays = 365.0 * 1000000.0;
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
    // Beyond the dates QDate can hold (and for NaN) there is no date; converting such a value
    // to a whole number of days would be undefined.
    if (!(std::fabs(days) < kLargestDays))
        return {};
    const double whole = std::trunc(days);
    const double ms = std::round(std::fabs(days - whole) * DayCountMsPerDay);
    return QDateTime(DayCountEpoch.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(std::min(ms, DayCountMsPerDay - 1))));
}

} // namespace DayCount
