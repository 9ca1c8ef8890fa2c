#include "platform/DayCount.h"

#include <gtest/gtest.h>

TEST(DayCount, CountsLocalDaysFromTheEndOf1899WithTheTimeAsFraction)
{
    const struct {
        QDateTime time;
        double days;
    } rows[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(2023, 3, 15), QTime(12, 0)), 45000.5},
        {QDateTime(QDate(2023, 3, 15), QTime(18, 0)), 45000.75},
        // before the start the fraction still counts forward from midnight
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DayCount::toDateTime(row.days), row.time) << row.days;
        EXPECT_DOUBLE_EQ(DayCount::fromDateTime(row.time), row.days) << row.days;
    }
}
