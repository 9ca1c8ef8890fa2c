#pragma once
// The growable lists of the extension records and editors. Indexing with a non-negative
// number never fails: writing element 7 of an empty list first extends it, so callers
// address groups and programs by number without sizing the lists. `empty` means "no element
// is set" (no non-zero number, no true flag), not "no elements".

#include "common/KvAssert.h"

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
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

// A list, growable or not, whose elements are compared one by one.
template <typename T>
concept Liste = requires { typename T::value_type; } && std::is_base_of_v<std::vector<typename T::value_type>, T>;

// Equal by value: reading beyond a list's end gives the default, so two lists that differ
// only by default elements at their ends hold the same, in rows of lists too. An editor that
// merely showed a list has grown it so; what it stores need not differ from what it read.
template <typename T>
bool gleicheWerte(const T& a, const T& b)
{
    if constexpr (Liste<T>) {
        using E = typename T::value_type;
        static const E leer{};
        const std::size_t n = std::max(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            const bool inA = i < a.size(), inB = i < b.size();
            if (!gleicheWerte<E>(inA ? a.begin()[i] : leer, inB ? b.begin()[i] : leer))
                return false;
        }
        return true;
    } else {
        return a == b;
    }
}

// Field by field, as a record's werte() ties them.
template <typename... T>
bool gleicheFelder(const std::tuple<const T&...>& a, const std::tuple<const T&...>& b)
{
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (gleicheWerte(std::get<I>(a), std::get<I>(b)) && ...);
    }(std::index_sequence_for<T...>{});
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
