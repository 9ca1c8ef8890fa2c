#pragma once
// The growable lists of the extension records and editors. Indexing with a non-negative
// number never fails: writing element 7 of an empty list first extends it, so callers
// address groups and programs by number without sizing the lists. `empty` means "no element
// is set" (no non-zero number, no true flag), not "no elements".

#include "common/KvAssert.h"

#include <cstddef>
#include <vector>

namespace GrowingVectors {

// Appends default elements until idx exists.
template <typename Vec>
void growTo(Vec& v, int idx)
{
    KV_ASSERT(idx >= 0, "idx >= 0");
    if (v.size() <= static_cast<std::size_t>(idx))
        v.resize(static_cast<std::size_t>(idx) + 1);
}

} // namespace GrowingVectors

// A list of 32-bit numbers that grows when indexed.
class IntVector : public std::vector<int> {
public:
    using std::vector<int>::vector;

    int& operator[](int idx)
    {
        GrowingVectors::growTo(*this, idx);
        return std::vector<int>::operator[](static_cast<std::size_t>(idx));
    }
    bool empty() const;
};

// A list of flags that grows when indexed for writing; reading beyond the end gives false.
class BoolVector : public std::vector<bool> {
public:
    using std::vector<bool>::vector;

    std::vector<bool>::reference operator[](int idx)
    {
        GrowingVectors::growTo(*this, idx);
        return std::vector<bool>::operator[](static_cast<std::size_t>(idx));
    }
    bool operator[](int idx) const
    {
        if (idx < 0 || static_cast<std::size_t>(idx) >= size())
            return false;
        return std::vector<bool>::operator[](static_cast<std::size_t>(idx));
    }
    bool empty() const;
    void copyVector(const BoolVector& other);
};

// Rows of flags; indexing a row beyond the end appends empty rows.
class IntBoolVector : public std::vector<BoolVector> {
public:
    using std::vector<BoolVector>::vector;

    BoolVector& operator[](int idx)
    {
        GrowingVectors::growTo(*this, idx);
        return std::vector<BoolVector>::operator[](static_cast<std::size_t>(idx));
    }
    bool empty() const;
};

// Rows of numbers; indexing a row beyond the end appends empty rows.
class IntIntVector : public std::vector<IntVector> {
public:
    using std::vector<IntVector>::vector;

    IntVector& operator[](int idx)
    {
        GrowingVectors::growTo(*this, idx);
        return std::vector<IntVector>::operator[](static_cast<std::size_t>(idx));
    }
    bool empty() const;
};
