/*
 * Settles how the horse of an imported run is identified, and an order in which two runs tie only
 * when date, off time, course and horse are all equal.
 */
#include "recall/runs_of_horse.h"

#include "horse/horse_key.h"
#include "recall/race_days.h"

namespace recall {

std::string HorseIdentity(std::string_view horseId, std::string_view horseName) {
  // The two prefixes keep an id from ever equalling a name's key.
  return horseId.empty() ? "name:" + horse::HorseKey(horseName) : "id:" + std::string(horseId);
}

bool NewerImported(const ImportedAppearance& a, const ImportedAppearance& b) {
  const int64_t dayA = DateKey(a.date.year, a.date.month, a.date.day);
  const int64_t dayB = DateKey(b.date.year, b.date.month, b.date.day);
  if (dayA != dayB) {
    return dayA > dayB;
  }
  if (a.offTime != b.offTime) {
    return a.offTime > b.offTime;
  }
  if (a.race.course != b.race.course) {
    return a.race.course < b.race.course;
  }
  return a.horse < b.horse;
}

}  // namespace recall
