// What the analysis of the README's sample race says of each runner, as the
// book keeps it: in card order, with each runner's place in the ranking, its
// forecast and going as the report writes them, nothing of either for a
// runner without a record; and every verdict it gives is one the book keeps.
#include "verdicts/verdicts_of.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis.h"
#include "book/form_book.h"
#include "racefile/race_file_load.h"
#include "support/files.h"

namespace {

TEST(VerdictsOf, TheSampleRacesVerdictsInCardOrderAsTheReportGivesThem) {
  const racefile::LoadResult loaded = racefile::LoadRaceFile(std::string(TURFOMEX_SOURCE_DIR) +
                                                             "/examples/catterick-flat-race.toml");
  ASSERT_TRUE(loaded.race.has_value());
  const racecard::TypedRace& race = *loaded.race;
  const book::KeptVerdicts verdicts = verdicts::VerdictsOf(analysis::AnalyseTypedRace(race));
  ASSERT_EQ(verdicts.runners.size(), race.runners.size());
  struct Said {
    const char* name;
    book::RunnerVerdict verdict;
  };
  for (const Said& said : {Said{"SEA BIRD", {34, 1, "1/2", "Good", true}},
                           Said{"RIVER DANCE", {21, 2, "6/4", "Soft", true}},
                           Said{"NO FORM", {0, 3, "", "", false}}}) {
    bool found = false;
    for (std::size_t i = 0; i < race.runners.size(); ++i) {
      if (race.runners[i].name == said.name) {
        EXPECT_EQ(verdicts.runners[i], said.verdict) << said.name;
        found = true;
      }
    }
    EXPECT_TRUE(found) << said.name;
  }

  testing_support::TempDir folder;
  book::FormBook formBook = book::FormBook::Open(folder.Path("form.book"), book::OpenMode::kCreate);
  const int64_t id = formBook.KeepRace(race, verdicts, "2026-06-20");
  EXPECT_EQ(formBook.Race(id)->analysis, verdicts);
}

}  // namespace
