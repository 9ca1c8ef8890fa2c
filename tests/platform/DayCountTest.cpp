/*
 * Tests the conversion between date-times and fractional day numbers in both directions, with day
 * 0 at midnight of 30 December 1899, and that numbers outside the date range give an invalid
 * date-time.
 */
#include "platform/DayCount.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST(DayCount, ValuesThatHoldNoDateGiveNoDate)
{
    // 4e8 is finite and still refused while 3e8 is accepted, so the limit lies between them.
    for (double days : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e300, 9.3e18, 4e8}) {
        EXPECT_FALSE(DayCount::toDateTime(days).isValid()) << days;
    }
    EXPECT_TRUE(DayCount::toDateTime(3e8).isValid());
}
