/*
 * Tests lists by value, so {0, 0} is empty although its size() is 2.
 */
#include "GrowingVectors.h"

#include <algorithm>

bool IntVector::empty() const
{
    return std::none_of(begin(), end(), [](int v) { return v != 0; });
}

bool BoolVector::empty() const
{
    return std::none_of(begin(), end(), [](bool v) { return v; });
}

void BoolVector::copyVector(const BoolVector& other)
{
    // Without this check, clear() would wipe the source when a list is copied onto itself.
    if (&other == this)
        return;
    clear();
    for (bool v : other)
        push_back(v);
}

bool IntBoolVector::empty() const
{
    return std::all_of(begin(), end(), [](const BoolVector& row) { return row.empty(); });
}

bool IntIntVector::empty() const
{
    return std::all_of(begin(), end(), [](const IntVector& row) { return row.empty(); });
}
