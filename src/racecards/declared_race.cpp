/*
 * Builds the typed race from a declared one, or says why there is none. CardRaceOf goes from the
 * race to its runners and stops at the first thing that decides: a race abroad or a bumper is left
 * out, and a required field that cannot be taken refuses the whole race, even when one runner
 * alone is at fault. Refusals about a runner carry that runner's line; those about the race carry
 * none, for the caller to place. A race that passes comes back with the number of non-runners
 * skipped.
 */
#include "racecards/declared_race.h"

#include <algorithm>
#include <cctype>

#include "courses/course_name.h"
#include "horse/horse_key.h"
#include "race/off_time.h"
#include "racecard/runner_table.h"
#include "resultsfile/distance_text.h"
#include "resultsfile/race_time.h"
#include "resultsfile/results_layout.h"
#include "text/one_line.h"
#include "text/utf8.h"

namespace racecards {

namespace {

constexpr int64_t kInt16Max = 32767;

// Built by appends: g++ 12 at -O3 takes a join of a literal and a
// temporary for overlapping copies.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  quoted += text::OneLineShown(text::FirstCharacters(text, 40));
  quoted += '"';
  return quoted;
}

// A card that gives no region counts as British here, which leaves the question to the course.
bool IsGreatBritain(const std::string& region) {
  if (region.empty()) {
    return true;
  }
  std::string upper = region;
  // toupper is undefined for a negative char, hence the unsigned parameter.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper == "GB";
}

// A whole number a card can hold: 1 to 32767.
std::optional<Refused> CardNumber(const std::optional<int64_t>& value, const std::string& runner,
                                  const char* field, const char* what, int16_t& into) {
  if (!value) {
    return Refused{runner + ": missing field \"" + field + "\""};
  }
  // Tested in 64 bits before the cast, which would turn 32768 into -32768.
  if (*value < 1 || *value > kInt16Max) {
    return Refused{runner + ": " + field + " " + std::to_string(*value) + " is no " + what +
                   " a card holds"};
  }
  into = static_cast<int16_t>(*value);
  return std::nullopt;
}

}  // namespace

std::string RaceLabel(const DeclaredRace& declared) {
  std::string label = declared.course.empty() ? "?" : declared.course;
  label += " " + (declared.offTime.empty() ? std::string("?") : declared.offTime);
  if (!declared.date.empty()) {
    label += " on " + declared.date;
  }
  if (!declared.raceId.empty()) {
    label += " (race_id " + declared.raceId + ")";
  }
  return text::OneLineShown(label);
}

Reading CardRaceOf(const DeclaredRace& declared, bool abroad) {
  const std::optional<courses::CourseName> course = courses::CourseNameOf(declared.course);
  if (!course) {
    return Refused{"no course"};
  }
  // Course and region must both be British; either one abroad is enough to leave the race out.
  // Tested before the type, so a race abroad with an unknown type is left out, not refused.
  if (!abroad && (!course->british || !IsGreatBritain(declared.region))) {
    return LeftOut::kAbroad;
  }
  // The scraper layout's words are used for every source; a declarations file's kinds are written
  // as such words first.
  const std::optional<resultsfile::RaceKind> kind =
      resultsfile::RaceKindOf(resultsfile::Layout::kScraper, declared.type);
  if (!kind) {
    return Refused{"type " + Quoted(declared.type) +
                   " is not a race type (\"Flat\", \"Hurdle\", \"Chase\" or \"NH Flat\")"};
  }
  if (resultsfile::RaceKindNamed(*kind, declared.raceName) == resultsfile::RaceKind::kBumper) {
    return LeftOut::kBumper;
  }
  const std::optional<resultsfile::RaceDate> date = resultsfile::DateOfIso(declared.date);
  if (!date) {
    return Refused{"date " + Quoted(declared.date) + " is not YYYY-MM-DD, a day that exists"};
  }
  const std::optional<int16_t> off = resultsfile::OffOfTwelveHour(declared.offTime);
  if (!off) {
    return Refused{"off_time " + Quoted(declared.offTime) + " is not an off time such as 1:30"};
  }
  const std::optional<int16_t> furlongs = resultsfile::FurlongsOf(declared.distance);
  if (!furlongs) {
    return Refused{"distance_f " + Quoted(declared.distance) + " is no distance"};
  }

  Read read;
  CardRace& card = read.race;
  racecard::TypedRace& race = card.race;
  switch (*kind) {
    case resultsfile::RaceKind::kHurdle:
      race.type = racecard::kHurdle;
      break;
    case resultsfile::RaceKind::kChase:
      race.type = racecard::kChase;
      break;
    default:
      race.type = racecard::kFlat;
      break;
  }
  race.course = text::FirstCharacters(course->course, racecard::kCourseLength);
  race.year = date->year;
  race.month = date->month;
  race.day = date->day;
  // Written afresh from the minutes, so an off of "1:30" is kept as "1.30".
  race.time = race::CardTimeText(race::OffTime{*off}, '.');
  race.furlongs = *furlongs;
  card.raceId = declared.raceId;

  // Card order: by the number on the card when every runner has one, else
  // as the card lists them.
  std::vector<const DeclaredRunner*> runners;
  // Pointers, so that the runners can be put in order while declared stays as it is.
  for (const DeclaredRunner& runner : declared.runners) {
    runners.push_back(&runner);
  }
  // One runner without a number leaves the whole card as listed. The comparison below reads the
  // numbers unchecked because of this test.
  if (std::all_of(runners.begin(), runners.end(),
                  [](const DeclaredRunner* runner) { return runner->number.has_value(); })) {
    std::stable_sort(
        runners.begin(), runners.end(),
        [](const DeclaredRunner* a, const DeclaredRunner* b) { return *a->number < *b->number; });
  }
  int position = 0;
  for (const DeclaredRunner* declaredRunner : runners) {
    // Non-runners count too: with the second runner withdrawn, the next is still "runner 3" in a
    // refusal.
    ++position;
    // Skipped before the checks, so a withdrawn runner without an age or weight does not refuse
    // the race.
    if (declaredRunner->nonRunner) {
      ++read.nonRunners;
      continue;
    }
    const std::string label =
        "runner " + std::to_string(position) +
        (declaredRunner->name.empty() ? "" : " (" + text::OneLineShown(declaredRunner->name) + ")");
    racecard::TypedRunner runner;
    runner.name = horse::HorseKey(declaredRunner->name);
    if (runner.name.empty()) {
      return Refused{label + ": missing field \"name\"", declaredRunner->line};
    }
    if (!text::IsOneLineText(runner.name) ||
        text::CharacterCount(runner.name) > racecard::kNameLength) {
      return Refused{label + ": name is not one line of at most 255 characters",
                     declaredRunner->line};
    }
    // CardNumber writes the age into the runner when it fits; its refusal knows no line, so the
    // line is added here.
    if (std::optional<Refused> fault =
            CardNumber(declaredRunner->age, label, declared.fields.age, "age", runner.age)) {
      fault->line = declaredRunner->line;
      return *fault;
    }
    if (std::optional<Refused> fault = CardNumber(
            declaredRunner->pounds, label, declared.fields.weight, "weight", runner.weightPounds)) {
      fault->line = declaredRunner->line;
      return *fault;
    }
    // A draw that does not fit stays 0, not known, where an age or weight at fault refuses the
    // race.
    if (declaredRunner->draw && *declaredRunner->draw >= 0 && *declaredRunner->draw <= kInt16Max) {
      runner.draw = static_cast<int16_t>(*declaredRunner->draw);
    }
    const int16_t number = declaredRunner->number && *declaredRunner->number >= 0 &&
                                   *declaredRunner->number <= kInt16Max
                               ? static_cast<int16_t>(*declaredRunner->number)
                               : int16_t{0};
    // Added in step, so that cardNumbers[i] belongs to runners[i].
    race.runners.push_back(std::move(runner));
    card.cardNumbers.push_back(number);
  }
  // Counted without the non-runners: 42 declared with 2 withdrawn leave 40, which pass.
  if (race.runners.size() > static_cast<std::size_t>(racecard::kMostFieldRunners)) {
    return Refused{std::to_string(race.runners.size()) + " runners, more than the " +
                   std::to_string(racecard::kMostFieldRunners) + " a field may have"};
  }
  return read;
}

}  // namespace racecards
