// The summary of a meeting (or of a whole day's racing): one line per race,
// in the order the races are run, saying who the analysis puts on top, at
// what rating, forecast and price, by how much over the second and how many
// runners had form to go on; then the day's selections, the top-rated horses
// ordered by that margin, the clearest first. As text for people (80
// columns) or as JSON Lines for scripts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "book/book_date.h"
#include "racecard/typed_race.h"

namespace commands::analyse {

struct MeetingRace {
  std::string file;
  ::book::BookDate date;
  std::string time;    // as the file writes it
  std::string course;  // as the file writes it
  int runners = 0;
  int withForm = 0;  // runners that had past races, from the file or the book
  // The top-rated horse; none for a race without runners.
  std::optional<std::string> horse;
  int16_t rating = 0;
  bool hasPastRace = false;          // it has a past race, and so a forecast
  std::string forecast;              // "5/2"; empty without a past race
  std::optional<race::Price> price;  // today's, when known
  bool value = false;
  std::optional<int> margin;  // its rating less the second's; none without a second
};

// The summary of one race as analysed: withForm counts the runners of race
// (as analysed, its form filled) that have past races.
MeetingRace SummaryOf(std::string_view file, const racecard::TypedRace& race,
                      const ::book::BookDate& date, const analysis::Analysis& analysis);

// The minutes after midnight of a race time such as "2.30", "2:30" or
// "14:30"; a race card's 12-hour times from 1 to 10 o'clock are afternoon
// and evening races. None for a time that is not a clock time.
std::optional<int> MinutesOfDay(std::string_view time);

// The races in the order they are run: by date, then time, then course,
// then the order given.
void SortByRunning(std::vector<MeetingRace>& races);

// The selections: the races whose top-rated horse has a record and a second
// to beat, and at least half of whose runners had form, the widest margin
// first (equal margins in the order run). The races are in the order run.
std::vector<const MeetingRace*> Selections(const std::vector<MeetingRace>& races);

// The races left out of the selections only for fewer than half their
// runners having had form.
int LeftOutForForm(const std::vector<MeetingRace>& races);

// The text: a heading, one line per race, an empty line, the selections
// (or a line saying there are none) and how many races were left out of
// them for want of form, each line ended by "\n"; no line is wider than 80
// columns.
std::string SummaryText(const std::vector<MeetingRace>& races);

// One JSON object per line: {"kind": "race", ...} for each race in the order
// run, then {"kind": "selection", "rank": 1, ...} for each selection, then
// {"kind": "leftOut", "races": N, "why": ...} when races were left out of
// them for want of form.
std::string SummaryJson(const std::vector<MeetingRace>& races);

}  // namespace commands::analyse
