// RaceResult and Finish: how a race was run and how each runner of its card
// finished, as the punter records it, a race file keeps it and the form
// book holds it. A result sits beside the card it is the result of, never
// in it, so that nothing that rates a card can reach it.
#pragma once

#include <cstdint>
#include <vector>

#include "race/price.h"

namespace race {

// How one runner finished.
struct Finish {
  bool ran = true;      // false for a non-runner
  int16_t placing = 0;  // 1, 2, 3, ...; 0 fell, unseated or pulled up
  Price startingPrice;  // neither number negative, not both 0
  friend bool operator==(const Finish&, const Finish&) = default;
};

// The result of a race, recorded after it was run.
struct RaceResult {
  int16_t going = 0;             // going code 1 (Firm) to 6 (Heavy)
  int32_t prize = 0;             // prize value, 0 or more, as typed
  std::vector<Finish> finishes;  // one per runner, card order
  friend bool operator==(const RaceResult&, const RaceResult&) = default;
};

}  // namespace race
