#pragma once
// Helpers shared by the fixed records of the data set. The records are stored and sent as
// raw little-endian memory images, so the build refuses any other byte order outright.

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

static_assert(std::endian::native == std::endian::little,
              "the data set records are little-endian byte images");

namespace RecordImage {

// Every byte of a record or array to the same value (0 for cleared records, '.' or ' '
// for reserves and texts); padding inside the object is filled too.
template <typename T>
void fill(T& object, uint8_t byte)
{
    static_assert(std::is_trivially_copyable_v<T>);
    std::memset(&object, byte, sizeof object);
}

template <typename T>
void zero(T& object)
{
    fill(object, 0);
}

// Text fields default to blanks, not NUL.
template <typename T>
void blanks(T& text)
{
    fill(text, ' ');
}

template <typename T>
bool allBytesAre(const T& object, uint8_t byte)
{
    static_assert(std::is_trivially_copyable_v<T>);
    // The first byte against the value, then each byte against the one before it: one
    // library compare over the whole record instead of a loop byte by byte (the checks run
    // this over matrices of tens of kilobytes).
    const auto* p = reinterpret_cast<const uint8_t*>(&object);
    return p[0] == byte && std::memcmp(p, p + 1, sizeof object - 1) == 0;
}

} // namespace RecordImage
