/*
 * Gives kinds and surfaces their names; a kind is streamed through RaceKindName, so both ways give
 * one word.
 */
#include "race/race_kind.h"

#include <ostream>

namespace race {

std::string_view RaceKindName(RaceKind kind) {
  switch (kind) {
    case RaceKind::kFlat:
      return "flat";
    case RaceKind::kHurdle:
      return "hurdle";
    case RaceKind::kChase:
      return "chase";
    case RaceKind::kBumper:
      return "bumper";
  }
  // Reached by a value outside the enumerators, such as a number cast to RaceKind.
  return "flat";
}

std::ostream& operator<<(std::ostream& out, RaceKind kind) {
  return out << RaceKindName(kind);
}

std::ostream& operator<<(std::ostream& out, Surface surface) {
  return out << (surface == Surface::kAllWeather ? "all-weather" : "turf");
}

}  // namespace race
