/*
 * Reads a written clock time into its parts, turns those into minutes after midnight, and writes
 * such minutes back as text. TakeClock does the parsing and checks only the shape, so 99:99 gets
 * through it. The range check comes in OffOfClock, which OffOfCardClock calls before it moves card
 * hours past noon.
 */
#include "race/off_time.h"

#include <cstdio>

namespace race {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Exactly two digits at position `at` of text.
std::optional<int16_t> TwoDigits(std::string_view text, std::size_t at) {
  if (text.size() < at + 2 || !IsDigit(text[at]) || !IsDigit(text[at + 1])) {
    return std::nullopt;
  }
  return static_cast<int16_t>((text[at] - '0') * 10 + (text[at + 1] - '0'));
}

}  // namespace

std::optional<Clock> TakeClock(std::string_view& text) {
  std::size_t hourDigits = 0;
  int16_t hours = 0;
  while (hourDigits < text.size() && hourDigits < 2 && IsDigit(text[hourDigits])) {
    hours = static_cast<int16_t>(hours * 10 + (text[hourDigits] - '0'));
    ++hourDigits;
  }
  // A third digit fails here: for 123:00 the loop stops after 12 and finds 3 where the mark should
  // be.
  if (hourDigits == 0 || hourDigits == text.size() ||
      (text[hourDigits] != '.' && text[hourDigits] != ':')) {
    return std::nullopt;
  }
  Clock clock;
  clock.hours = hours;
  clock.mark = text[hourDigits];
  std::size_t end = hourDigits + 1;
  const std::optional<int16_t> minutes = TwoDigits(text, end);
  if (!minutes) {
    return std::nullopt;
  }
  clock.minutes = *minutes;
  end += 2;
  if (end < text.size() && IsDigit(text[end])) {
    return std::nullopt;  // "2.305": more digits than minutes have
  }
  // Only a colon clock goes on to seconds: 2.30:15 yields 2.30 and leaves :15, while "14:30:"
  // fails as a whole.
  if (clock.mark == ':' && end < text.size() && text[end] == ':') {
    const std::optional<int16_t> seconds = TwoDigits(text, end + 1);
    if (!seconds || (end + 3 < text.size() && IsDigit(text[end + 3]))) {
      return std::nullopt;
    }
    clock.seconds = *seconds;
    clock.hasSeconds = true;
    end += 3;
  }
  // The only change to text, made after the last check, so a failure leaves the caller's view
  // whole.
  text.remove_prefix(end);
  return clock;
}

std::optional<Clock> ClockOf(std::string_view text) {
  const std::optional<Clock> clock = TakeClock(text);
  if (!clock || !text.empty()) {
    return std::nullopt;
  }
  return clock;
}

bool IsTimeOfDay(const Clock& clock) {
  return clock.hours >= 0 && clock.hours <= 23 && clock.minutes >= 0 && clock.minutes <= 59 &&
         clock.seconds >= 0 && clock.seconds <= 59;
}

std::optional<OffTime> OffOfClock(const Clock& clock) {
  if (!IsTimeOfDay(clock)) {
    return std::nullopt;
  }
  // Seconds are range-checked but dropped: 14:30:59 gives 870.
  return OffTime{static_cast<int16_t>(clock.hours * 60 + clock.minutes)};
}

std::optional<OffTime> OffOfCardClock(const Clock& clock) {
  const std::optional<OffTime> off = OffOfClock(clock);
  if (!off) {
    return std::nullopt;
  }
  // 1.30 is 90 minutes and becomes 810; 12.15 stays 735.
  if (clock.hours >= 1 && clock.hours <= kLastMorningHour) {
    return OffTime{static_cast<int16_t>(off->minutes + 12 * 60)};
  }
  return off;
}

std::string CardTimeText(OffTime off, char mark) {
  // 810 gives 13, then 1; 720 and 0 both give 0, shown as 12.
  int hours = (off.minutes / 60) % 12;
  if (hours == 0) {
    hours = 12;
  }
  char text[24];
  std::snprintf(text, sizeof text, "%d%c%02d", hours, mark, off.minutes % 60);
  return text;
}

std::string DayTimeText(OffTime off) {
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d", off.minutes / 60, off.minutes % 60);
  return text;
}

}  // namespace race
