// Range rules shared by the record assignments.
#pragma once

#include <cstdint>

namespace record_value_rules
{
// Kept when 0 to count - 1 (compared unsigned, so negative values are out of
// range), else the fallback.
inline int32_t KeepBelow(int32_t value, uint32_t count, int32_t fallback)
{
    return static_cast<uint32_t>(value) < count ? value : fallback;
}

inline int32_t KeepBetween(int32_t value, int32_t low, int32_t high, int32_t fallback)
{
    return value >= low && value <= high ? value : fallback;
}

template <class E>
E KeepEnumBelow(E value, uint32_t count, int32_t fallback)
{
    return static_cast<E>(KeepBelow(static_cast<int32_t>(value), count, fallback));
}

inline int32_t Clamp(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : (value > high ? high : value);
}

inline void PutLittleEndian(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
    out[2] = static_cast<uint8_t>(value >> 16);
    out[3] = static_cast<uint8_t>(value >> 24);
}
}  // namespace record_value_rules
