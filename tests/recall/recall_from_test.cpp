// The merge of a horse's runs into the form offered for a race, from runs
// given by hand (no book): the dates typed races take, a typed run beside an
// imported one, runs abroad, runs on or after the race, one horse of a name
// two share.
#include "recall/recall_from.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using race::RaceDate;
using recall::ImportedAppearance;
using recall::KeptAppearance;
using recall::RunsOfHorse;

// A day and month of 0 mean that no date was typed. The remaining details are fixed, so two races
// made here differ only in what the arguments set, whether they end up as typed or imported runs.
racecard::TypedPastRace Race(const std::string& course, int16_t day = 0, int16_t month = 0,
                             int16_t placing = 1) {
  racecard::TypedPastRace race;
  race.course = course;
  race.day = day;
  race.month = month;
  race.furlongs = 8;
  race.prize = 3000;
  race.going = 3;
  race.placing = placing;
  race.startingPrice = {5, 2};
  return race;
}

// A race kept under the given id and date, with the past races typed on its card, newest first.
KeptAppearance Kept(int64_t id, RaceDate date, std::vector<racecard::TypedPastRace> typed) {
  KeptAppearance kept;
  kept.race = id;
  kept.date = date;
  kept.typed = std::move(typed);
  return kept;
}

// The horse name is the same for every run made here, so runs with different ids belong to two
// horses sharing a name. The day and month inside the race stay 0, as the date is held by the run
// itself.
ImportedAppearance Imported(RaceDate date, const std::string& course,
                            const std::string& horse = "id:7", bool british = true) {
  ImportedAppearance run;
  run.date = date;
  run.offTime = "14:30";
  run.race = Race(course);
  run.horse = horse;
  run.horseName = "Sea Bird (GB)";
  run.british = british;
  return run;
}

// The part of a recalled run that the tests compare: where it was run, and its true date rather
// than the day and month shown to the method.
struct Shown {
  std::string course;
  RaceDate date;  // year 0 for an undated typed race
  friend bool operator==(const Shown&, const Shown&) = default;
};

std::vector<Shown> ShownOf(const recall::RecalledForm& form) {
  std::vector<Shown> shown;
  for (const recall::RecalledRun& run : form.runs) {
    shown.push_back({run.race.course, run.date});
  }
  return shown;
}

// The day of the race that form is recalled for; a run must be earlier than this to be offered.
constexpr RaceDate kRace{2024, 7, 1};

TEST(RecallFrom, RunsAreMergedNewestFirstEachOnceAndNoneOnOrAfterTheRace) {
  struct Case {
    const char* what;
    // Kept races first, then imported runs.
    RunsOfHorse runs;
    bool abroad;
    std::vector<Shown> shown;
  };
  // In the first case YORK was typed with day 1 and month 5 on a card of 10 June 2024, so its year
  // comes from the card and it is dated 1 May 2024. Where an undated typed YORK meets an imported
  // "York", one run is left, with the imported spelling and date.
  const std::vector<Case> cases = {
      {"a typed race on the 1st of a month is dated",
       {{Kept(1, {2024, 6, 10}, {Race("YORK", 1, 5), Race("RIPON")})}, {}},
       false,
       {{"YORK", {2024, 5, 1}}, {"RIPON", {}}}},
      {"a newest typed race without a day stays undated",
       {{Kept(1, {2024, 6, 10}, {Race("YORK"), Race("RIPON")})}, {}},
       false,
       {{"YORK", {}}, {"RIPON", {}}}},
      {"an undated typed race beside another race's imported run of that day",
       {{Kept(1, {2024, 6, 10}, {Race("RIPON")})}, {Imported({2024, 6, 9}, "YORK")}},
       false,
       {{"YORK", {2024, 6, 9}}, {"RIPON", {}}}},
      {"an undated typed race that an imported run is",
       {{Kept(1, {2024, 6, 10}, {Race("YORK")})}, {Imported({2024, 6, 2}, "York")}},
       false,
       {{"York", {2024, 6, 2}}}},
      {"a run abroad only when asked for",
       {{}, {Imported({2024, 6, 9}, "LONGCHAMP", "id:7", false), Imported({2024, 5, 9}, "YORK")}},
       false,
       {{"YORK", {2024, 5, 9}}}},
      {"a run abroad when asked for",
       {{}, {Imported({2024, 6, 9}, "LONGCHAMP", "id:7", false), Imported({2024, 5, 9}, "YORK")}},
       true,
       {{"LONGCHAMP", {2024, 6, 9}}, {"YORK", {2024, 5, 9}}}},
      {"nothing on the day of the race or after it",
       {{},
        {Imported({2024, 7, 2}, "ASCOT"), Imported({2024, 7, 1}, "YORK"),
         Imported({2024, 6, 30}, "RIPON")}},
       false,
       {{"RIPON", {2024, 6, 30}}}},
      {"at most three",
       {{},
        {Imported({2024, 6, 4}, "A"), Imported({2024, 6, 3}, "B"), Imported({2024, 6, 2}, "C"),
         Imported({2024, 6, 1}, "D")}},
       false,
       {{"A", {2024, 6, 4}}, {"B", {2024, 6, 3}}, {"C", {2024, 6, 2}}}},
  };
  for (const Case& c : cases) {
    const recall::RecalledForm form = recall::RecallFrom(c.runs, "SEA BIRD", kRace, c.abroad, {});
    EXPECT_EQ(ShownOf(form), c.shown) << c.what;
    // No case has more than one horse id, and kept races beside the runs of that one horse must
    // not make the name count as shared.
    EXPECT_FALSE(form.sharedName()) << c.what;
    // Only the first run carries a day and month, and only a dated one.
    for (std::size_t i = 0; i < form.runs.size(); ++i) {
      // When the newest run is undated, no run has a day, not even a dated one further down.
      const bool dayShown = i == 0 && form.runs[i].date.year != 0;
      EXPECT_EQ(form.runs[i].race.day != 0, dayShown) << c.what << " run " << i;
      EXPECT_EQ(form.runs[i].race.month != 0, dayShown) << c.what << " run " << i;
    }
  }
}

// The run is 373 days old, but 24 June beside 1 July would look like a gap of 7 days to a count
// without years.
TEST(RecallFrom, TheFirstRunCarriesTheDateTheMethodIsToCount) {
  // A year and a week ago: shown as two months before the race.
  const RunsOfHorse runs{{}, {Imported({2023, 6, 24}, "YORK")}};
  const recall::RecalledForm form = recall::RecallFrom(runs, "SEA BIRD", kRace, false, {});
  ASSERT_EQ(form.runs.size(), 1U);
  // The true date is left as it was; only the day and month inside the race are replaced.
  EXPECT_EQ(form.runs[0].date, (RaceDate{2023, 6, 24}));
  EXPECT_EQ(form.runs[0].race.day, 1);
  EXPECT_EQ(form.runs[0].race.month, 5);
}

// Three horses answer to the name here: id:7, id:8 and one known only from the kept race, whose id
// is empty.
TEST(RecallFrom, OneHorseOfASharedNameTheOneAskedForElseTheLatestToRun) {
  const RunsOfHorse runs{
      {Kept(1, {2024, 6, 20}, {Race("TYPED", 10, 6)})},
      {Imported({2024, 6, 9}, "YORK", "id:7"), Imported({2024, 5, 9}, "RIPON", "id:8")}};
  struct Case {
    std::optional<std::string> horse;
    std::vector<Shown> shown;
    // The chosen horse comes first and the others follow, latest to run first. Asking for id:8
    // gives id:8, then the empty id, then id:7.
    std::vector<std::string> candidates;
  };
  for (const Case& c : {
           Case{std::nullopt, {{"TYPED", {2024, 6, 10}}}, {"", "id:7", "id:8"}},
           Case{"id:8", {{"RIPON", {2024, 5, 9}}}, {"id:8", "", "id:7"}},
           Case{"id:7", {{"YORK", {2024, 6, 9}}}, {"id:7", "", "id:8"}},
       }) {
    const recall::RecalledForm form = recall::RecallFrom(runs, "Sea Bird", kRace, false, c.horse);
    EXPECT_EQ(ShownOf(form), c.shown) << c.horse.value_or("none");
    std::vector<std::string> candidates;
    for (const recall::HorseCandidate& candidate : form.candidates) {
      candidates.push_back(candidate.horse);
    }
    EXPECT_EQ(candidates, c.candidates) << c.horse.value_or("none");
  }
}

}  // namespace
