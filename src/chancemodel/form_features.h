// Form features: what a runner's past races, as the book holds them before
// the race's day, say against today's race: its official rating against the
// field's and its change, the lengths it was beaten by lately, the class and
// weight against its last race, whether it has won or placed at today's
// trip, and whether it has won over today's course and distance. Each is a
// candidate feature of the chance model (see feature_selection.h).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "chancemodel/features.h"

namespace chancemodel {

// Beaten distances are read up to this many lengths: a horse tailed off by
// 60 lengths ran no worse, for the next race, than one beaten 30.
inline constexpr double kBeatenLengthsCap = 30.0;

// One past race of the runner, as the book holds it (the course text is
// only read during the call it is given to).
struct PriorRun {
  std::string_view course{};
  int16_t furlongs = 0;        // whole furlongs
  int16_t placing = 0;         // 1, 2, 3, ...; 0 did not finish
  int16_t officialRating = 0;  // 0 when not known
  int16_t beatenTenths = -1;   // lengths behind the winner in tenths; -1 when not known
  int16_t raceClass = 0;       // 1 to 7; 0 when not known
  int16_t weightPounds = 0;    // 0 when not known
};

// What is known of today's race for the runner before the off.
struct TodayRun {
  std::string_view course{};
  int16_t furlongs = 0;
  int16_t raceClass = 0;     // 0 when not known
  int16_t weightPounds = 0;  // 0 when not known
};

// The runner's form against today's race, each figure none where its past
// races do not give it.
struct RunnerForm {
  std::optional<int16_t> officialRating{};  // the last one its past races gave
  std::optional<int16_t> ratingChange{};    // its last rating less the one before
  std::optional<double> logBeaten{};        // the mean over its last three that gave one
  std::optional<int16_t> classDrop{};       // today's class less its last race's
  std::optional<int16_t> weightChange{};    // today's weight less its last race's
  bool placedAtTrip = false;
  bool courseDistanceWinner = false;
  friend bool operator==(const RunnerForm&, const RunnerForm&) = default;
};

// The form of a runner from its past races, newest first (all of them
// before today's race's day, and only those).
RunnerForm FormOf(const TodayRun& today, std::span<const PriorRun> newestFirst);

// Sets the form features of each runner of a field (forms in field order;
// a field given no forms, or fewer than its runners, takes those missing as
// knowing nothing), and the rating share by the log of the field size.
void SetFormFeatures(std::span<Features> field, std::span<const RunnerForm> forms);

}  // namespace chancemodel
