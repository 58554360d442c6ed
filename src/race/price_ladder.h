// PriceLadder: the prices bookmakers return as starting prices, shortest
// first, from 1/50 to 1000/1, each as numerator and denominator; and the
// ladder price nearest a decimal price or a chance of winning, for results
// that give only decimal odds and for chances that are to be shown as prices.
#pragma once

#include <array>
#include <cstdint>

#include "race/price.h"

namespace race {

inline constexpr std::array<Price, 83> kPriceLadder{{
    {1, 50},  {1, 40},  {1, 33},   {1, 28}, {1, 25}, {1, 22}, {1, 20},  {1, 18},  {1, 16},  {1, 14},
    {1, 12},  {1, 11},  {1, 10},   {1, 9},  {1, 8},  {2, 15}, {1, 7},   {1, 6},   {2, 11},  {1, 5},
    {2, 9},   {1, 4},   {2, 7},    {3, 10}, {1, 3},  {4, 11}, {2, 5},   {4, 9},   {1, 2},   {8, 15},
    {4, 7},   {8, 13},  {4, 6},    {8, 11}, {4, 5},  {5, 6},  {10, 11}, {1, 1},   {11, 10}, {6, 5},
    {5, 4},   {11, 8},  {6, 4},    {13, 8}, {7, 4},  {15, 8}, {2, 1},   {85, 40}, {9, 4},   {5, 2},
    {11, 4},  {3, 1},   {100, 30}, {7, 2},  {4, 1},  {9, 2},  {5, 1},   {11, 2},  {6, 1},   {13, 2},
    {7, 1},   {15, 2},  {8, 1},    {17, 2}, {9, 1},  {10, 1}, {11, 1},  {12, 1},  {14, 1},  {16, 1},
    {18, 1},  {20, 1},  {22, 1},   {25, 1}, {28, 1}, {33, 1}, {40, 1},  {50, 1},  {66, 1},  {80, 1},
    {100, 1}, {150, 1}, {1000, 1},
}};

// The ladder price whose decimal price is nearest `decimal` (the shorter of
// two equally near); decimal prices of 1 or less give the shortest, and
// those beyond the ladder the longest.
Price NearestLadderPrice(double decimal);

// The ladder price whose implied chance is nearest `chance` (0 to 1), found
// as the price nearest the fair decimal price 1 / chance.
Price LadderPriceForChance(double chance);

}  // namespace race
