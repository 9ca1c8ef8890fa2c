#pragma once
// Puts the data-set globals into a known state before each test, so tests do not depend on
// the order in which one process runs them.

#include <gtest/gtest.h>

namespace kvtest {

// Every record zero-filled as at program start, data source "new", setting defaults.
void zeroDataSet();

// Zero, then the defaults of every record, as a new data set gets them.
void defaultDataSet();

class DataSetTest : public testing::Test {
protected:
    void SetUp() override { defaultDataSet(); }
};

} // namespace kvtest
