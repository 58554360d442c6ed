// A season made by the generator reads back whole in either layout: every
// row a run or a non-runner, every race as made. The benchmarks rely on it.
// A realistic season carries what real files carry, and reads back the same
// from both layouts.
#include "resultsfile/results_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "resultsfile/results_reader.h"
#include "support/files.h"

namespace testing_support {
namespace {

// What WriteSeason says it wrote is the yardstick for the reader's counts, so a mistake on either
// side shows as a mismatch. Seed 7 makes the same 3000 rows for both layouts.
TEST(ResultsGenerator, SeasonReadsBackInEitherLayout) {
  for (const resultsfile::Layout layout :
       {resultsfile::Layout::kScraper, resultsfile::Layout::kDataSet}) {
    TempDir dir;
    const std::string path = dir.Path("season.csv");
    SeasonCounts made;
    {
      // The inner block closes the stream, and so flushes the last rows to disk, before the reader
      // opens the file.
      std::ofstream out(path);
      made = WriteSeason(out, layout, 3000, 7);
    }
    resultsfile::ResultsReader reader(path);
    ASSERT_TRUE(reader.Open()) << reader.FailureMessage();
    EXPECT_EQ(reader.FileLayout(), layout);
    int64_t runs = 0;
    // NextRace comes back empty at a read failure as well as at the end, so the status is checked
    // after the loop.
    while (std::optional<resultsfile::ResultRace> race = reader.NextRace()) {
      runs += static_cast<int64_t>(race->runs.size());
      EXPECT_TRUE(race->going >= 1 && race->going <= 6);
    }
    const resultsfile::ReadCounts& counts = reader.Counts();
    EXPECT_EQ(reader.Status(), resultsfile::ReadStatus::kEnded);
    EXPECT_EQ(counts.rows, 3000);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(reader.FirstFaults().empty()) << reader.FirstFaults().front();
    EXPECT_EQ(counts.nonRunners, made.nonRunners);
    EXPECT_EQ(counts.runs, made.rows - made.nonRunners);
    EXPECT_EQ(runs, counts.runs);
    EXPECT_EQ(counts.races, made.races);
  }
}

// The races of a file as the reader gives them.
std::vector<resultsfile::ResultRace> RacesOf(const std::string& path,
                                             resultsfile::ReadCounts& counts) {
  resultsfile::ResultsReader reader(path);
  std::vector<resultsfile::ResultRace> races;
  // EXPECT and not ASSERT: a fatal check returns without a value, which a function that returns a
  // vector cannot do.
  EXPECT_TRUE(reader.Open()) << reader.FailureMessage();
  while (std::optional<resultsfile::ResultRace> race = reader.NextRace()) {
    races.push_back(std::move(*race));
  }
  EXPECT_EQ(reader.Status(), resultsfile::ReadStatus::kEnded);
  EXPECT_TRUE(reader.FirstFaults().empty()) << reader.FirstFaults().front();
  // Counts are taken once the last race is out, since the reader runs a row ahead of the race it
  // hands on.
  counts = reader.Counts();
  return races;
}

TEST(ResultsGenerator, ARealisticSeasonCarriesWhatRealFilesCarry) {
  SeasonOptions options;
  options.seed = 11;
  options.realistic = true;
  const GeneratedSeason season = MakeSeason(3000, options);
  TempDir dir;
  std::map<resultsfile::Layout, std::vector<resultsfile::ResultRace>> read;
  for (const resultsfile::Layout layout :
       {resultsfile::Layout::kScraper, resultsfile::Layout::kDataSet}) {
    // Both layouts use the same path: opening it for writing empties the first file, whose races
    // are by then held in `read`.
    const std::string path = dir.Path("season.csv");
    SeasonCounts made;
    {
      std::ofstream out(path);
      made = WriteRaces(out, layout, season);
    }
    resultsfile::ReadCounts counts;
    read[layout] = RacesOf(path, counts);
    EXPECT_EQ(counts.rows, 3000);
    EXPECT_EQ(counts.races, made.races);
    EXPECT_EQ(counts.weightDisagreements, made.weightDisagreements);
    if (layout == resultsfile::Layout::kDataSet) {
      // At 9 stone 0 the column says 144 where the true weight is 126, so the two differ for any
      // weight of a stone or more.
      EXPECT_EQ(made.weightDisagreements, counts.runs);  // stones * 16 + pounds, every run
    } else {
      EXPECT_EQ(made.weightDisagreements, 0);
    }
  }
  const std::vector<resultsfile::ResultRace>& scraper = read[resultsfile::Layout::kScraper];
  const std::vector<resultsfile::ResultRace>& dataSet = read[resultsfile::Layout::kDataSet];
  // Fatal, because the loop below indexes both lists by the size of the first.
  ASSERT_EQ(scraper.size(), dataSet.size());
  int cardOrderIsFinishingOrder = 0;
  int halfAfterMiles = 0;
  std::map<std::string, std::set<std::string>> spellings;
  for (std::size_t race = 0; race < scraper.size(); ++race) {
    const resultsfile::ResultRace& a = scraper[race];
    const resultsfile::ResultRace& b = dataSet[race];
    // The same race whichever the layout, each with its own race id.
    EXPECT_EQ(resultsfile::DateText(a) + resultsfile::OffTimeText(a.offMinutes) + a.course,
              resultsfile::DateText(b) + resultsfile::OffTimeText(b.offMinutes) + b.course);
    EXPECT_FALSE(a.raceId.empty());
    EXPECT_FALSE(b.raceId.empty());
    EXPECT_NE(a.raceId, b.raceId);
    EXPECT_EQ(a.furlongs, b.furlongs);
    ASSERT_EQ(a.runs.size(), b.runs.size());
    bool inCardOrder = true;
    int16_t lastPlacing = 0;
    for (std::size_t run = 0; run < a.runs.size(); ++run) {
      const resultsfile::ResultRun& x = a.runs[run];
      const resultsfile::ResultRun& y = b.runs[run];
      EXPECT_EQ(x.horseKey, y.horseKey);
      EXPECT_EQ(x.weightPounds, y.weightPounds);  // the stones-pounds win
      EXPECT_EQ(x.cardNumber, y.cardNumber);
      EXPECT_EQ(x.placing, y.placing);
      inCardOrder = inCardOrder && x.cardNumber == static_cast<int16_t>(run + 1);
      // Rows in finishing order: the placed first, in order.
      if (x.placing > 0) {
        // Placings must run 1, 2, 3 with no gap or repeat, so a dead heat in the generated season
        // would fail here.
        EXPECT_EQ(x.placing, lastPlacing + 1);
        lastPlacing = x.placing;
      } else {
        // After an unplaced run, a placed one would have to be 1001, so any placed run further
        // down fails the check above.
        lastPlacing = 1000;
      }
      // The key is the same for both cases of a name, so a set of two names is one horse spelt two
      // ways. Only the scraper's runs are added, so the spellings differ between races, not
      // between layouts.
      spellings[x.horseKey].insert(x.horseName);
    }
    cardOrderIsFinishingOrder += inCardOrder ? 1 : 0;
    // The reader keeps whole furlongs only, so the half is looked up in the season by the same
    // index; this needs the races read to line up with the races made. 16 furlongs and a half
    // counts, 19 and a half does not.
    halfAfterMiles += season.races[race].half && season.races[race].furlongs % 8 == 0 ? 1 : 0;
  }
  EXPECT_LT(cardOrderIsFinishingOrder, static_cast<int>(scraper.size()) / 10);
  EXPECT_GT(halfAfterMiles, 0);  // "1m½f", "2m½f" read
  const auto twoCases = std::count_if(spellings.begin(), spellings.end(),
                                      [](const auto& horse) { return horse.second.size() > 1; });
  EXPECT_GT(twoCases, 10);
}

TEST(ResultsGenerator, ASeasonInPartsAndCorrectedKeepsItsRaces) {
  SeasonOptions options;
  options.realistic = true;
  GeneratedSeason season = MakeSeason(600, options);
  // Copied before the corrections, which change the season in place.
  const GeneratedSeason original = season;
  const int64_t changed = CorrectResults(season, 5);
  int64_t swapped = 0;
  std::ostringstream early;
  std::ostringstream late;
  const SeasonCounts first = WriteRaces(early, resultsfile::Layout::kScraper, season, 0, 30);
  const SeasonCounts second = WriteRaces(late, resultsfile::Layout::kScraper, season, 20);
  // The parts are races 0 to 29 and 20 to the last, so races 20 to 29 are written twice: ten more
  // than the season has.
  EXPECT_EQ(first.races + second.races, static_cast<int64_t>(season.races.size()) + 10);
  // A corrected race has its winner and second swapped, the rest as it was.
  for (std::size_t race = 0; race < season.races.size(); ++race) {
    const auto& now = season.races[race].runners;
    const auto& before = original.races[race].runners;
    int differ = 0;
    for (std::size_t runner = 0; runner < now.size(); ++runner) {
      // Rows are compared by position. This sees a correction only because a realistic season is
      // in finishing order, where the two horses trade rows as well as placings.
      differ += now[runner].horse != before[runner].horse ? 1 : 0;
    }
    // Every fifth race is index 4, 9, 14 and so on. One of these may still show no difference, as
    // a race without a winner and a second is passed over.
    EXPECT_TRUE(differ == 0 || (differ == 2 && race % 5 == 4)) << race;
    swapped += differ;
  }
  EXPECT_EQ(swapped, changed);
  // Every seventh race counts here without exception; the first is index 6, and index 5 beside it
  // must keep its off.
  EXPECT_EQ(CorrectOffs(season, 7), static_cast<int64_t>(season.races.size() / 7));
  EXPECT_EQ(season.races[6].offMinutes, original.races[6].offMinutes + 5);
  EXPECT_EQ(season.races[6].id, original.races[6].id);
  EXPECT_EQ(season.races[5].offMinutes, original.races[5].offMinutes);
  // Allows for one fifth race that could not be corrected: with 60 races, 2 * 12 - 2 = 22 runs at
  // the least.
  EXPECT_GE(changed, 2 * static_cast<int64_t>(season.races.size() / 5) - 2);
}

}  // namespace
}  // namespace testing_support
