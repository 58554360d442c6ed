// A FormIndex made from runs given by hand, in any order, recalls for every
// name and day what the merge recalls from the same runs of that name: a
// horse that ran under two names, two horses of one name, kept races with
// their typed form and results, a name twice on one card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "horse/horse_key.h"
#include "recall/form_index.h"
#include "recall/recall_from.h"

namespace {

using race::RaceDate;
using recall::ImportedAppearance;
using recall::KeptAppearance;
using recall::RunsOfHorse;

ImportedAppearance FileRun(RaceDate date, const char* course, const char* horse, const char* name,
                           bool british = true) {
  ImportedAppearance run;
  run.date = date;
  run.offTime = "15:10";
  run.race.course = course;
  run.race.furlongs = 7;
  run.race.prize = 4000;
  run.race.going = 2;
  run.race.placing = 3;
  run.race.startingPrice = {4, 1};
  run.horse = horse;
  run.horseName = name;
  run.british = british;
  return run;
}

void Add(recall::FormIndex::Builder& builder, const ImportedAppearance& run) {
  const std::string key = horse::HorseKey(run.horseName);
  builder.AddImported({run.date, run.offTime, run.race.course, run.horse, run.horseName, key,
                       run.race.furlongs, run.race.prize, run.race.going, run.race.placing,
                       run.race.startingPrice, run.british});
}

void ExpectSame(const recall::RecalledForm& a, const recall::RecalledForm& b,
                const std::string& what) {
  ASSERT_EQ(a.runs.size(), b.runs.size()) << what;
  for (std::size_t i = 0; i < a.runs.size(); ++i) {
    EXPECT_EQ(a.runs[i].race, b.runs[i].race) << what << " run " << i;
    EXPECT_EQ(a.runs[i].date, b.runs[i].date) << what << " run " << i;
    EXPECT_EQ(a.runs[i].source, b.runs[i].source) << what << " run " << i;
  }
  ASSERT_EQ(a.candidates.size(), b.candidates.size()) << what;
  for (std::size_t i = 0; i < a.candidates.size(); ++i) {
    EXPECT_EQ(a.candidates[i].horse, b.candidates[i].horse) << what;
    EXPECT_EQ(a.candidates[i].lastRun, b.candidates[i].lastRun) << what;
  }
}

TEST(FormIndexBuilder, RecallsWhatTheMergeRecallsFromTheSameRuns) {
  // Given out of order: the index sorts each horse's runs itself.
  const std::vector<ImportedAppearance> imported = {
      FileRun({2024, 5, 2}, "YORK", "id:1", "Sea Bird (IRE)"),
      FileRun({2024, 6, 20}, "ASCOT", "id:1", "Ocean Bird"),  // the same horse, renamed
      FileRun({2024, 6, 1}, "RIPON", "id:2", "SEA BIRD (FR)"),
      FileRun({2024, 4, 9}, "LONGCHAMP", "id:2", "Sea Bird (FR)", false),
      FileRun({2024, 6, 25}, "REDCAR", "id:3", "Land Rover"),
      FileRun({2024, 6, 10}, "THIRSK", "id:3", "Land Rover"),
  };
  KeptAppearance kept;
  kept.race = 9;
  kept.date = {2024, 6, 28};
  racecard::TypedPastRace typed;
  typed.course = "REDCAR";
  typed.furlongs = 7;
  typed.placing = 3;
  typed.startingPrice = {4, 1};
  kept.typed = {typed};
  KeptAppearance twice = kept;  // the name twice on one card

  recall::FormIndex::Builder builder;
  builder.AddKept("LAND ROVER", kept);
  builder.AddKept("LAND ROVER", twice);
  for (const ImportedAppearance& run : imported) {
    Add(builder, run);
  }
  const recall::FormIndex index = builder.Build();
  EXPECT_EQ(index.importedRuns(), static_cast<int64_t>(imported.size()));

  // The runs of a name as the book reads them: every horse that ran under
  // its key, with all of each one's runs, newest first.
  const auto runsOf = [&](const std::string& name) {
    const std::string key = horse::HorseKey(name);
    std::vector<std::string> owners;
    for (const ImportedAppearance& run : imported) {
      if (horse::HorseKey(run.horseName) == key &&
          std::find(owners.begin(), owners.end(), run.horse) == owners.end()) {
        owners.push_back(run.horse);
      }
    }
    RunsOfHorse runs;
    if (key == "LAND ROVER") {
      runs.kept = {kept};
    }
    for (const ImportedAppearance& run : imported) {
      if (std::find(owners.begin(), owners.end(), run.horse) != owners.end()) {
        runs.imported.push_back(run);
      }
    }
    std::sort(runs.imported.begin(), runs.imported.end(), recall::NewerImported);
    return runs;
  };
  for (const char* name :
       {"SEA BIRD", "sea bird (ire)", "Ocean Bird", "Land Rover", "NO SUCH HORSE"}) {
    for (const RaceDate before :
         {RaceDate{2024, 6, 15}, RaceDate{2024, 7, 1}, RaceDate{2025, 1, 1}}) {
      for (const bool abroad : {false, true}) {
        for (const std::optional<std::string>& horse :
             {std::optional<std::string>(), std::optional<std::string>("id:2")}) {
          const std::string what = std::string(name) + " before " + race::DateText(before) +
                                   (abroad ? " abroad" : "") + (horse ? " as " + *horse : "");
          ExpectSame(index.Recall(name, before, abroad, horse),
                     recall::RecallFrom(runsOf(name), name, before, abroad, horse), what);
        }
      }
    }
  }
  EXPECT_EQ(index.Recall("SEA BIRD", {2024, 7, 1}).candidates.size(), 2U);
  EXPECT_EQ(index.Recall("LAND ROVER", {2024, 7, 1}).runs.at(0).race.course, "REDCAR");
  // Under its new name, its runs under the old one too.
  EXPECT_EQ(index.Recall("OCEAN BIRD", {2024, 7, 1}).runs.size(), 2U);
}

}  // namespace
