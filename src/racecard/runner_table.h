// RunnerTable: today's runners as parallel columns of 15 slots indexed from 1,
// with their rating results. Slot 15 only ever takes the "*" that ends the
// entry of a full field.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace racecard {

inline constexpr int16_t kMaxRunners = 14;
inline constexpr int kRunnerSlots = 15;
inline constexpr std::size_t kNameLength = 255;

template <typename T>
using RunnerColumn = std::array<T, kRunnerSlots + 1>;  // index 0 unused

struct RunnerTable {
  RunnerColumn<std::string> name;
  RunnerColumn<int16_t> age{};
  RunnerColumn<int16_t> weightPounds{};  // stones * 14 + pounds
  RunnerColumn<int16_t> draw{};          // Flat races only
  // The runner's assessment, filled by the rating.
  RunnerColumn<int16_t> rating{};
  RunnerColumn<int16_t> marketTrend{};
  RunnerColumn<int16_t> meritPoints{};  // -1: no past race
  RunnerColumn<int16_t> placedGoingAverage{};
  RunnerColumn<uint8_t> lastWinListed{};
  int16_t runnerCount = 0;  // 0 to 14
};

}  // namespace racecard
