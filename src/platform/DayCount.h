#pragma once
// The date-time value files and tables store: local days since 30 December 1899, the time of
// day as the fraction.

#include <QDateTime>

namespace DayCount {

double fromDateTime(const QDateTime& t);
QDateTime toDateTime(double days);
inline double now() { return fromDateTime(QDateTime::currentDateTime()); }

} // namespace DayCount
