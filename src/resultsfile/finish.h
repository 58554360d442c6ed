// Finish: how a runner's race ended, from the finishing position of a
// results file ("1", "2=", "DH1", "PU", "F", "DSQ", "NR", "VOI") or from a
// status and a position ("CompletedRace" 3, "PulledUp" 0, "NonRunner").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace resultsfile {

enum class FinishKind {
  kPlaced,        // finished, in placing
  kNotFinished,   // fell, unseated, pulled up, brought down, refused, ...
  kDisqualified,  // finished but disqualified: placing 0
  kNonRunner,     // did not run: not a run
  kVoid,          // the race was void: not a run
};

struct Finish {
  FinishKind kind = FinishKind::kPlaced;
  int16_t placing = 0;    // 1, 2, 3, ... when placed; 0 otherwise
  bool deadHeat = false;  // the position carries a dead-heat mark ("=", "DH")
  friend bool operator==(const Finish&, const Finish&) = default;
};

// A position as the scraper layout writes it: a number, with a dead-heat
// mark "=" or "DH" before or after it; a code for a runner that did not
// finish (PU, F, UR, BD, RO, SU, RR, REF, CO, DNF); DSQ or DQ; NR; VOI.
// 0 is taken as did not finish. Letter case does not count. None for any
// other text.
std::optional<Finish> FinishOfPosition(std::string_view position);

// A status and a finishing position as the data-set layout writes them:
// CompletedRace with its position (1 or more), the statuses of a runner that
// did not finish (PulledUp, Fell, UnseatedRider, BroughtDown, Refused,
// RefusedToRace, RanOut, SlippedUp, CarriedOut, LeftAtStart, DidNotFinish),
// Disqualified, NonRunner and Void, whatever the position. None for any
// other status, or a completed race without a position.
std::optional<Finish> FinishOfStatus(std::string_view status, std::string_view position);

}  // namespace resultsfile
