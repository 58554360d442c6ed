/*
 * Pins the numbers and names of the race kinds and surfaces, so that reordering or renaming an
 * enumerator fails here.
 */
#include "race/race_kind.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>

namespace {

using race::RaceKind;
using race::Surface;

TEST(RaceKind, EachKindHasTheBooksNumberAndOneName) {
  struct Case {
    RaceKind kind;
    int16_t number;
    std::string_view name;
  };
  // The numbers are written out, not taken from the enum, so a changed value shows up.
  const Case cases[] = {
      {RaceKind::kFlat, 0, "flat"},
      {RaceKind::kHurdle, 1, "hurdle"},
      {RaceKind::kChase, 2, "chase"},
      {RaceKind::kBumper, 3, "bumper"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int16_t>(c.kind), c.number) << c.name;
    EXPECT_EQ(race::RaceKindName(c.kind), c.name);
    std::ostringstream shown;
    shown << c.kind;
    // Streaming a kind must give the same name as RaceKindName.
    EXPECT_EQ(shown.str(), c.name);
  }
}

TEST(RaceKind, TheSurfacesHaveTheBooksNumbers) {
  EXPECT_EQ(static_cast<int16_t>(Surface::kTurf), 0);
  EXPECT_EQ(static_cast<int16_t>(Surface::kAllWeather), 1);
  // The surfaces' names are checked through their stream output.
  std::ostringstream shown;
  shown << Surface::kTurf << ' ' << Surface::kAllWeather;
  EXPECT_EQ(shown.str(), "turf all-weather");
}

}  // namespace
