#include "calendar/race_date.h"

#include <cstdio>

namespace calendar {

std::string DateText(const RaceDate& date) {
  // Room for any three 16-bit fields, so the text is never cut.
  char text[24];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace calendar
