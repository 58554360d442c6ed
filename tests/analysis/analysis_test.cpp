// The analysis of a recorded race is the dialogue's: for races typed through
// the scripted dialogue, AnalyseTypedRace gives exactly the lines the printer
// got; and the analysis knows each runner's place on the card and its price.
#include "analysis/analysis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/printed_copy.h"
#include "support/race_script.h"
#include "support/record_answers.h"
#include "support/session.h"

namespace analysis {
namespace {

using testing_support::RaceScript;

// Splits at each CR LF and drops the pair, so "A", CR LF, CR LF gives "A" and an empty line: blank
// printed lines count in the comparison.
std::vector<std::string> PrintedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  // Here start is just past the last CR LF, so any text left over fails the test and is not among
  // the lines returned. Empty input passes, with no lines.
  EXPECT_EQ(start, bytes.size()) << "a printed line without its CR LF";
  return lines;
}

// The answers are queued before Run, which plays the whole dialogue. A status other than 0 fails
// the test and shows the screen text, but the lines are still returned.
std::vector<std::string> TypedAndPrinted(const std::vector<std::string>& answers) {
  testing_support::Session session;
  session.Lines(answers);
  EXPECT_EQ(session.Run(), 0) << session.ScreenText();
  return PrintedLines(session.printer.bytes());
}

// The race that RaceAnswers types, as its record.
racecard::TypedRace RecordOfScript(const RaceScript& script) {
  // One name for each runner of the largest script: r - 1 indexes this table, so a script may have
  // 14 runners at most.
  static const char* const kNames[] = {
      "ARKLE",      "MILL HOUSE", "DESERT ORCHID",    "RED RUM",     "BEST MATE",
      "KAUTO STAR", "DENMAN",     "SEA PIGEON",       "NIGHT NURSE", "DAWN RUN",
      "ISTABRAQ",   "FRANKEL",    "BRIGADIER GERARD", "SHERGAR"};
  static const char* const kCourses[] = {"CARTMEL", "YORK", "FAKENHAM", "ASCOT", "PLUMPTON"};
  racecard::TypedRace race;
  if (script.flat) {
    race = {racecard::kFlat, "CARTMEL", 14, 6, "2.30", 10, {}};
  } else {
    race = {racecard::kHurdle, "FONTWELL PARK", 3, 12, "1.45", 20, {}};
  }
  for (int r = 1; r <= script.runners; ++r) {
    racecard::TypedRunner runner;
    runner.name = kNames[r - 1];
    runner.age = static_cast<int16_t>(3 + r % 4);
    // Whole stones of 14 pounds and the odd pounds: runner 1 has (8 + 1) * 14 + 1 = 127, runner 14
    // has (8 + 2) * 14 + 0 = 140.
    runner.weightPounds = static_cast<int16_t>((8 + r % 3) * 14 + r % 14);
    runner.draw = static_cast<int16_t>(script.flat ? r : 0);
    for (int k = 1; k <= script.racesEach; ++k) {
      racecard::TypedPastRace past;
      // Only the first past race has a date. The day stays within 1 to 28, so it exists in either
      // month: runner 10 gets 1 + 30 % 28 = 3, in month 4.
      if (k == 1) {
        past.day = static_cast<int16_t>(1 + (r * 3) % 28);
        past.month = static_cast<int16_t>(4 + r % 2);
      }
      past.course = kCourses[(r + k) % 5];
      past.furlongs = static_cast<int16_t>(script.flat ? 8 + r % 3 : 16 + r % 4);
      past.prize = 2000 + r * 750 + k * 310;
      past.going = static_cast<int16_t>(1 + (r + k) % 6);
      // Runs from 0 to 5: runner 4 has (4 + 2) % 6 = 0 in its first race.
      past.placing = static_cast<int16_t>((r + k * 2) % 6);
      // The denominator is 2 for races 1 and 3 and 1 for race 2: runner 1's first race is at 7/2.
      past.startingPrice = {static_cast<int16_t>(1 + (r * 5 + k) % 20),
                            static_cast<int16_t>(1 + k % 2)};
      runner.form.push_back(past);
    }
    race.runners.push_back(runner);
  }
  return race;
}

TEST(AnalyseTypedRace, GivesThePrintedCopyOfTheScriptedRaces) {
  // Full fields on the Flat and over hurdles, smaller ones, a lone runner without past races, and
  // a race with no runners at all.
  const RaceScript scripts[] = {
      {14, 3, true, true, false}, {14, 3, false, true, false}, {3, 1, true, true, false},
      {5, 2, false, true, false}, {1, 0, true, true, false},   {0, 0, true, true, false},
  };
  for (const RaceScript& script : scripts) {
    SCOPED_TRACE("runners " + std::to_string(script.runners) + ", races " +
                 std::to_string(script.racesEach) + (script.flat ? ", Flat" : ", Hurdle"));
    const std::vector<std::string> printed =
        TypedAndPrinted(testing_support::SessionAnswers(script));
    // Without this, a dialogue that printed nothing would match an analysis that gave no lines.
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(PrintedCopy(AnalyseTypedRace(RecordOfScript(script))), printed);
  }
}

// Random fields of every kind: Flat under and over a mile, hurdles and
// chases, listed courses in both letter cases, full and empty fields.
TEST(AnalyseTypedRace, GivesThePrintedCopyOfRandomRacesTypedThroughTheDialogue) {
  // The fixed seed gives the same races on every run, so the race number in the trace is enough to
  // find a failure again.
  std::mt19937 random(20240611);
  for (int n = 0; n < 150; ++n) {
    const racecard::TypedRace race = testing_support::RandomRace(random);
    SCOPED_TRACE("race " + std::to_string(n));
    const std::vector<std::string> printed =
        TypedAndPrinted(testing_support::SessionAnswersForRecord(race));
    ASSERT_EQ(PrintedCopy(AnalyseTypedRace(race)), printed);
  }
}

// With as many ranked runners as the card has, each index in range and none seen twice, every
// place on the card is taken exactly once.
TEST(AnalyseTypedRace, KnowsWhereEachRankedRunnerStoodOnTheCard) {
  std::mt19937 random(7);
  for (int n = 0; n < 100; ++n) {
    const racecard::TypedRace race = testing_support::RandomRace(random);
    const Analysis analysis = AnalyseTypedRace(race);
    ASSERT_EQ(analysis.runners.size(), race.runners.size());
    std::vector<bool> seen(race.runners.size(), false);
    for (std::size_t p = 0; p < analysis.runners.size(); ++p) {
      const RankedRunner& runner = analysis.runners[p];
      // A negative cardIndex becomes a huge unsigned number, so the range check below catches it
      // before it is used as an index.
      const auto index = static_cast<std::size_t>(runner.cardIndex);
      ASSERT_LT(index, race.runners.size());
      EXPECT_FALSE(seen[index]);
      seen[index] = true;
      EXPECT_EQ(runner.verdict.name, race.runners[index].name);
      // The ranked table counts its places from 1, the analysis's list from 0.
      EXPECT_EQ(runner.verdict.name, analysis.ranked.name[p + 1]);
      EXPECT_EQ(runner.price, race.runners[index].price);
    }
  }
}

// The forecast's numbers are its text's, and a price is value exactly when it
// is longer than them: never for a runner without a record.
TEST(AnalyseTypedRace, CallsAPriceValueWhenItIsLongerThanTheForecast) {
  std::mt19937 random(11);
  int values = 0;
  int notValues = 0;
  for (int n = 0; n < 200; ++n) {
    racecard::TypedRace race = testing_support::RandomRace(random);
    for (racecard::TypedRunner& runner : race.runners) {
      // Every runner gets a price, from 0 to 19 over 1 to 4, so the checks below can read it
      // without asking whether there is one.
      runner.price =
          race::Price{static_cast<int16_t>(random() % 20), static_cast<int16_t>(1 + random() % 4)};
    }
    for (const RankedRunner& runner : AnalyseTypedRace(race).runners) {
      const report::Forecast& forecast = runner.verdict.forecast;
      const std::string text =
          std::to_string(forecast.odds.numerator) + "/" + std::to_string(forecast.odds.denominator);
      EXPECT_EQ(report::PlainText(forecast), text);
      // Cross-multiplied to stay in whole numbers: 7/2 against a forecast of 3/1 compares 7 * 1
      // with 3 * 2 and is longer, while 6/2 gives 6 against 6 and is not.
      const bool longer = runner.price->numerator * forecast.odds.denominator >
                          forecast.odds.numerator * runner.price->denominator;
      EXPECT_EQ(runner.value, runner.verdict.hasPastRace && longer);
      (runner.value ? values : notValues) += 1;
    }
  }
  // Both outcomes must turn up, or the check above would have tested one side of the rule only.
  EXPECT_GT(values, 0);
  EXPECT_GT(notValues, 0);
}

}  // namespace
}  // namespace analysis
