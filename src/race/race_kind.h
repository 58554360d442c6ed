// RaceKind and Surface: what kind of race it is and what it is run on, as
// every layer holds them (a results file, a racecard, the form book, the
// method's record). The numbers are the ones the form book stores.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace race {

// The method's three kinds and the National Hunt flat race (a bumper),
// which is form for later races but is not itself a race the method rates.
enum class RaceKind : int16_t { kFlat = 0, kHurdle = 1, kChase = 2, kBumper = 3 };

enum class Surface : int16_t { kTurf = 0, kAllWeather = 1 };

// "flat", "hurdle", "chase", "bumper": as race files, the book's listings
// and the method's record name a kind.
std::string_view RaceKindName(RaceKind kind);

// The name, for messages and test output.
std::ostream& operator<<(std::ostream& out, RaceKind kind);
std::ostream& operator<<(std::ostream& out, Surface surface);

}  // namespace race
