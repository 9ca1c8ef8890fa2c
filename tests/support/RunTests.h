#pragma once
// What a test program's main returns. ctest runs one suite per process and shows a suite as
// not run only by its exit code, so a run whose every test stepped aside (a facility the
// machine lacks) and none failed ends with the code cmake/TestSuitesList.cmake names for it.

#include <gtest/gtest.h>

namespace kvtest {

inline constexpr int kAllSkipped = 77;

inline int runAllTests()
{
    const int result = RUN_ALL_TESTS();
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    if (result == 0 && unit.test_to_run_count() > 0 && unit.skipped_test_count() == unit.test_to_run_count())
        return kAllSkipped;
    return result;
}

} // namespace kvtest
