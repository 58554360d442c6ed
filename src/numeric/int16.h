// The program's 16-bit fields and the wider values they are worked out
// from: sums and products are made in 32 or 64 bits, then either saturated
// (a result beyond the field is stored as the nearest value it can hold) or
// refused (a typed distance or weight that does not fit is asked again).
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

namespace numeric {

inline constexpr int64_t kInt16Lowest = std::numeric_limits<int16_t>::min();
inline constexpr int64_t kInt16Highest = std::numeric_limits<int16_t>::max();

// value, or the 16-bit limit nearest to it.
template <std::signed_integral Wide>
constexpr int16_t SaturateToInt16(Wide value) {
  const auto wide = static_cast<int64_t>(value);
  if (wide < kInt16Lowest) {
    return static_cast<int16_t>(kInt16Lowest);
  }
  if (wide > kInt16Highest) {
    return static_cast<int16_t>(kInt16Highest);
  }
  return static_cast<int16_t>(wide);
}

// value as a 16-bit number; nothing when it does not fit.
template <std::signed_integral Wide>
constexpr std::optional<int16_t> ExactInt16(Wide value) {
  const auto wide = static_cast<int64_t>(value);
  if (wide < kInt16Lowest || wide > kInt16Highest) {
    return std::nullopt;
  }
  return static_cast<int16_t>(wide);
}

}  // namespace numeric
