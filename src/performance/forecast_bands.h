// The forecast prices the report gives, " 1/3" to " 50/1", as the bands of a
// calibration table: each price with the chance it implies, shortest first;
// and the band of a ladder that a runner's price falls in.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "race/price_ladder.h"

namespace performance {

inline constexpr std::array<race::Price, 20> kForecastLadder{{
    {1, 3}, {1, 2}, {10, 11}, {11, 10}, {6, 4}, {2, 1},  {5, 2},  {3, 1},  {7, 2},  {4, 1},
    {5, 1}, {6, 1}, {7, 1},   {8, 1},   {9, 1}, {10, 1}, {15, 1}, {20, 1}, {33, 1}, {50, 1},
}};

// The index in ladder of price: the entry equal to it, or else the entry
// whose implied chance is nearest (the shorter of two equally near).
std::size_t BandOf(std::span<const race::Price> ladder, race::Price price);
// "5/2".
using race::PriceText;

}  // namespace performance
