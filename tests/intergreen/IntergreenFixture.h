#pragma once
// A small data set for the intergreen calculation: groups with speeds, conflicts in
// program 1's interlock matrix, and an extension database of its own.

#include "model/Database.h"
#include "model/QuietDataSetHost.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace kvtest {

class IntergreenTest : public testing::Test {
protected:
    void SetUp() override;

    // Group g (0-based) with clearing and entering speed, vehicle length and passing time.
    static void gruppe(int g, float rv, float ev, float fl = 0, int tue = 0);
    // The two groups conflict in program 1 (both directions).
    static void feindlich(int a, int b);
    // n groups, each with 36 km/h both ways, 6 m and 2 s, each conflicting with every other.
    static void alleFeindlich(int n);

    QuietDataSetHost host;
};

} // namespace kvtest
