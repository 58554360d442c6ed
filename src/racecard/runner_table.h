// RunnerTable: today's runners as parallel columns of slots indexed from 1,
// with their rating results. The dialogue takes at most kMaxRunners (14), and
// its slot 15 only ever takes the "*" that ends the entry of a full field; a
// field read from a file, rated without the dialogue, takes up to
// kMostFieldRunners (40).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace racecard {

// The most runners the dialogue and its screens take.
inline constexpr int16_t kMaxRunners = 14;
// The most runners of a field rated without the dialogue (race files,
// racecards, analyse): the largest fields run in Britain.
inline constexpr int16_t kMostFieldRunners = 40;
inline constexpr int kRunnerSlots = kMostFieldRunners + 1;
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
  int16_t runnerCount = 0;  // 0 to 14 in the dialogue, to 40 without it
};

}  // namespace racecard
