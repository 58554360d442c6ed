// The mapping rules of results files, value by value: course names, goings,
// distances, finishing positions and statuses, starting prices, dates and
// offs, weights, prizes, horse names and the time as the program shows it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "resultsfile/amounts.h"
#include "resultsfile/course_name.h"
#include "resultsfile/distance_text.h"
#include "resultsfile/finish.h"
#include "resultsfile/going_description.h"
#include "resultsfile/horse_name.h"
#include "resultsfile/race_time.h"
#include "resultsfile/results_layout.h"
#include "resultsfile/starting_price.h"

namespace resultsfile {
namespace {

// Bracketed tags at the end of the text are read off the name: (AW) sets the surface, which is
// turf otherwise, and a country tag sets the country. A bracket that is neither, such as (July),
// stays in the name. Leopardstown gives IRE even without a tag, so the country can also follow
// from the name itself. Short names are lengthened, so Lingfield and Lingfield Park give one and
// the same course. With (AW) alone no name is left, and the result is nullopt.
TEST(ResultsValues, CourseNames) {
  struct Case {
    const char* text;
    std::optional<CourseName> expected;
  };
  const Surface aw = Surface::kAllWeather;
  const Surface turf = Surface::kTurf;
  const std::vector<Case> cases = {
      {"Kempton (AW)", CourseName{"KEMPTON", aw, "GB", true}},
      {"Lingfield", CourseName{"LINGFIELD PARK", turf, "GB", true}},
      {"Lingfield (AW)", CourseName{"LINGFIELD PARK", aw, "GB", true}},
      {"Lingfield Park", CourseName{"LINGFIELD PARK", turf, "GB", true}},
      {"Fontwell", CourseName{"FONTWELL PARK", turf, "GB", true}},
      {"cartmel", CourseName{"CARTMEL", turf, "GB", true}},
      {" Catterick  Bridge ", CourseName{"CATTERICK BRIDGE", turf, "GB", true}},
      {"Leopardstown (IRE)", CourseName{"LEOPARDSTOWN", turf, "IRE", false}},
      {"Leopardstown", CourseName{"LEOPARDSTOWN", turf, "IRE", false}},
      {"Dundalk (AW) (IRE)", CourseName{"DUNDALK", aw, "IRE", false}},
      {"Chantilly (FR)", CourseName{"CHANTILLY", turf, "FR", false}},
      {"Belmont Park (USA)", CourseName{"BELMONT PARK", turf, "USA", false}},
      {"Newmarket (July)", CourseName{"NEWMARKET (JULY)", turf, "GB", true}},
      {"Ascot (GB)", CourseName{"ASCOT", turf, "GB", true}},
      {"", std::nullopt},
      {"(AW)", std::nullopt},
  };
  for (const Case& c : cases) {
    // The streamed text names the table row in a failure message; EXPECT rather than ASSERT lets
    // the remaining rows run after a failure.
    EXPECT_EQ(CourseNameOf(c.text), c.expected) << c.text;
  }
}

// Codes run from 1 for the fastest ground to 6 for the heaviest, and the all-weather words share
// that scale, with Standard at 3 beside Good. Case and underscores make no difference. A remark
// after a bracket or comma is dropped, so "Soft, Heavy in places" is 5, not 6. What remains must
// match as a whole: "Good To" gives nullopt instead of falling back to Good.
TEST(ResultsValues, Goings) {
  struct Case {
    const char* text;
    std::optional<int16_t> code;
  };
  const std::vector<Case> cases = {
      {"Firm", 1},
      {"Hard", 1},
      {"Good To Firm", 2},
      {"good to firm", 2},
      {"GOOD_TO_FIRM", 2},
      {"Good", 3},
      {"Good To Soft", 4},
      {"Good To Yielding", 4},
      {"Yielding", 4},
      {"Yielding To Soft", 5},
      {"Soft", 5},
      {"Soft To Heavy", 6},
      {"Very Soft", 6},
      {"Heavy", 6},
      {"Standard", 3},
      {"Standard To Slow", 4},
      {"Standard To Fast", 2},
      {"Slow", 5},
      {"Fast", 1},
      {"Good (Good To Soft in places)", 3},
      {"Soft, Heavy in places", 5},
      {"Muddy", std::nullopt},
      {"Good To", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GoingCodeOf(c.text), c.code) << c.text;
  }
}

// The result is whole furlongs, rounded down, with eight to the mile: 1m7f214y is 8 + 7 = 15, the
// 214 yards being short of another furlong. A bare number counts as furlongs. Units must run from
// large to small, so 2f1m is refused, and a decimal is accepted for furlongs but not for miles.
// Zero is refused as well, so a returned distance is at least one furlong in these rows.
TEST(ResultsValues, Distances) {
  struct Case {
    const char* text;
    std::optional<int16_t> furlongs;
  };
  // The half sign is written as UTF-8 bytes, and its literal is split before the f because a hex
  // escape takes in every hex digit that follows, and f is one.
  const std::vector<Case> cases = {
      {"8f", 8},
      {"10.5f", 10},
      {"19.5", 19},
      {"22", 22},
      {"1m2\xC2\xBD"
       "f",
       10},
      {"2m3\xC2\xBD"
       "f",
       19},
      {"2m", 16},
      {"7f", 7},
      {"2m 4f", 20},
      {"2m4f110y", 20},
      {"1m7f214y", 15},
      {"5f", 5},
      {"", std::nullopt},
      {"f", std::nullopt},
      {"2f1m", std::nullopt},
      {"1.5m", std::nullopt},
      {"8 furlongs", std::nullopt},
      {"0f", std::nullopt},
      {"-8f", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FurlongsOf(c.text), c.furlongs) << c.text;
  }
}

// A dead heat may be marked by = or DH, before or after the number and in either case, but the
// mark needs a number: DH alone is nullopt. Zero and the letter codes for failing to get round
// share one result, so the reason is not kept. An unknown code gives nullopt, not a guess at "not
// finished".
TEST(ResultsValues, FinishingPositions) {
  const Finish first{FinishKind::kPlaced, 1, false};
  const Finish firstDeadHeat{FinishKind::kPlaced, 1, true};
  const Finish notFinished{FinishKind::kNotFinished, 0, false};
  struct Case {
    const char* text;
    std::optional<Finish> finish;
  };
  const std::vector<Case> cases = {
      {"1", first},
      {" 1 ", first},
      {"12", Finish{FinishKind::kPlaced, 12, false}},
      {"1=", firstDeadHeat},
      {"=1", firstDeadHeat},
      {"DH1", firstDeadHeat},
      {"1dh", firstDeadHeat},
      {"dh 3", Finish{FinishKind::kPlaced, 3, true}},
      {"0", notFinished},
      {"PU", notFinished},
      {"F", notFinished},
      {"ur", notFinished},
      {"BD", notFinished},
      {"RO", notFinished},
      {"SU", notFinished},
      {"RR", notFinished},
      {"REF", notFinished},
      {"CO", notFinished},
      {"DSQ", Finish{FinishKind::kDisqualified, 0, false}},
      {"NR", Finish{FinishKind::kNonRunner, 0, false}},
      {"VOI", Finish{FinishKind::kVoid, 0, false}},
      {"", std::nullopt},
      {"XYZ", std::nullopt},
      {"1st", std::nullopt},
      {"-1", std::nullopt},
      {"DH", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FinishOfPosition(c.text), c.finish) << c.text;
  }
}

// The position matters only for a completed race. There it must be a real place, so "0" and "" are
// refused, although FinishOfPosition reads "0" as not finished. For the other statuses it is
// ignored: a horse disqualified from second comes back with place 0.
TEST(ResultsValues, ResultStatuses) {
  const Finish notFinished{FinishKind::kNotFinished, 0, false};
  struct Case {
    const char* status;
    const char* position;
    std::optional<Finish> finish;
  };
  const std::vector<Case> cases = {
      {"CompletedRace", "3", Finish{FinishKind::kPlaced, 3, false}},
      {"completed_race", "1", Finish{FinishKind::kPlaced, 1, false}},
      {"CompletedRace", "0", std::nullopt},
      {"CompletedRace", "", std::nullopt},
      {"PulledUp", "0", notFinished},
      {"Fell", "0", notFinished},
      {"UnseatedRider", "0", notFinished},
      {"BroughtDown", "0", notFinished},
      {"Refused", "0", notFinished},
      {"RanOut", "0", notFinished},
      {"SlippedUp", "0", notFinished},
      {"CarriedOut", "0", notFinished},
      {"Disqualified", "2", Finish{FinishKind::kDisqualified, 0, false}},
      {"NonRunner", "0", Finish{FinishKind::kNonRunner, 0, false}},
      {"Void", "", Finish{FinishKind::kVoid, 0, false}},
      {"Eaten", "0", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FinishOfStatus(c.status, c.position), c.finish) << c.status << " " << c.position;
  }
}

// Favourite letters after the price are dropped, and the fraction is kept as written: 100/30 is
// not reduced to 10/3. Both parts have to be present and above zero, and a numerator as large as
// 40000 is refused.
TEST(ResultsValues, FractionalOdds) {
  using racecard::Odds;
  struct Case {
    const char* text;
    std::optional<Odds> odds;
  };
  const std::vector<Case> cases = {
      {"2/1", Odds{2, 1}},       {"2/1F", Odds{2, 1}},      {"11/4J", Odds{11, 4}},
      {"5/2C", Odds{5, 2}},      {"9/4JF", Odds{9, 4}},     {"10/11F", Odds{10, 11}},
      {"100/30", Odds{100, 30}}, {"Evens", Odds{1, 1}},     {"EvensF", Odds{1, 1}},
      {"Evs", Odds{1, 1}},       {"evsf", Odds{1, 1}},      {"1000/1", Odds{1000, 1}},
      {"", std::nullopt},        {"2-1", std::nullopt},     {"0/1", std::nullopt},
      {"2/", std::nullopt},      {"40000/1", std::nullopt}, {"SP", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OddsOfFraction(c.text), c.odds) << c.text;
  }
}

// Decimal odds include the stake, so one is taken off before the nearest fraction is looked up.
// 2.75 leaves 1.75, which is 7/4; 1.62 leaves 0.62, closest to 8/13 at about 0.615. 1.0 leaves no
// winnings and has no price. The "nan" row matters because the standard number parsers accept that
// word.
TEST(ResultsValues, DecimalOddsTakeTheNearestLadderPrice) {
  using racecard::Odds;
  struct Case {
    const char* text;
    std::optional<Odds> odds;
  };
  const std::vector<Case> cases = {
      {"2.75", Odds{7, 4}},    {"1.62", Odds{8, 13}}, {"3.00", Odds{2, 1}}, {"2", Odds{1, 1}},
      {"4.33", Odds{100, 30}}, {"1.0", std::nullopt}, {"0", std::nullopt},  {"", std::nullopt},
      {"3,5", std::nullopt},   {"nan", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OddsOfDecimal(c.text), c.odds) << c.text;
  }
}

// Dates must have the full yyyy-mm-dd width, nothing after them, and a day that exists: 29
// February passes in 2024 but not in 2023.
TEST(ResultsValues, ScraperDatesAndOffs) {
  EXPECT_EQ(DateOfIso("2024-06-15"), (RaceDate{2024, 6, 15}));
  EXPECT_EQ(DateOfIso("2024-02-29"), (RaceDate{2024, 2, 29}));
  for (const char* bad :
       {"2023-02-29", "2024-13-01", "2024-6-15", "15/06/2024", "", "2024-06-15x"}) {
    EXPECT_EQ(DateOfIso(bad), std::nullopt) << bad;
  }
  struct Case {
    const char* text;
    std::optional<int16_t> minutes;
  };
  // The scraper's times carry no am or pm. Hours 1 to 10 are taken as afternoon or evening, so
  // 10:50 becomes 22:50, while 11:00 stays in the morning and 12:45 just after noon. 13:30 is
  // already on the 24-hour clock and is not shifted again.
  const std::vector<Case> cases = {
      {"1:30", 13 * 60 + 30},  {"2:05", 14 * 60 + 5},   {"10:50", 22 * 60 + 50},
      {"11:00", 11 * 60},      {"12:45", 12 * 60 + 45}, {"13:30", 13 * 60 + 30},
      {"0:30", std::nullopt},  {"2:5", std::nullopt},   {"2.30", std::nullopt},
      {"24:00", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OffOfTwelveHour(c.text), c.minutes) << c.text;
  }
}

// Here the month comes first and the clock is a 24-hour one, so 09:05 stays in the morning.
// Seconds and leading zeros in the date are optional, but a time is required. 15/06/2024 fails
// because there is no month 15; a day-first date with a day up to 12 could not be told apart this
// way.
TEST(ResultsValues, DataSetOffs) {
  EXPECT_EQ(TimeOfDataSet("06/15/2024 19:10:00"), (RaceTime{{2024, 6, 15}, 19 * 60 + 10}));
  EXPECT_EQ(TimeOfDataSet("6/5/2024 09:05"), (RaceTime{{2024, 6, 5}, 9 * 60 + 5}));
  for (const char* bad :
       {"15/06/2024 19:10:00", "2024-06-15 19:10", "06/15/2024", "06/15/2024 25:00"}) {
    EXPECT_EQ(TimeOfDataSet(bad), std::nullopt) << bad;
  }
}

// Input is minutes after midnight: 21 * 60 + 15 is 1275 and shows as 9.15. The half of the day is
// lost, so this text alone cannot be turned back into a time without a rule such as the one in
// OffOfTwelveHour.
TEST(ResultsValues, TimeAsTheProgramShowsIt) {
  EXPECT_EQ(OffTimeText(13 * 60 + 30), "1.30");
  EXPECT_EQ(OffTimeText(12 * 60 + 5), "12.05");
  EXPECT_EQ(OffTimeText(11 * 60), "11.00");
  EXPECT_EQ(OffTimeText(21 * 60 + 15), "9.15");
}

TEST(ResultsValues, WeightsAndPrizes) {
  // A stone is 14 pounds: 9 * 14 + 4 = 130. The second part must therefore stay below 14, and 9-14
  // is refused rather than carried over to 10-0.
  EXPECT_EQ(PoundsOfStones("9-4"), 130);
  EXPECT_EQ(PoundsOfStones("11-13"), 167);
  EXPECT_EQ(PoundsOfStones("9-14"), std::nullopt);
  EXPECT_EQ(PoundsOfStones("130"), std::nullopt);
  struct Case {
    const char* text;
    std::optional<int32_t> pounds;
  };
  // Pence are cut off, not rounded, and a currency mark is removed without converting the amount.
  // Commas must stand at the thousands, so 12,34 is refused. The upper limit is below what int32_t
  // can hold, since 1000000000 would fit but is rejected. The currency bytes are separate literals
  // so that the digits after them do not join the hex escape.
  const std::vector<Case> cases = {
      {"3493.26", 3493},
      {"\xC2\xA3"
       "3,493.26",
       3493},
      {"\xE2\x82\xAC"
       "1,200",
       1200},
      {"0", 0},
      {"1,234,567", 1234567},
      {"GBP 500", 500},
      {"12,34", std::nullopt},
      {"1234,567", std::nullopt},
      {"3493.2x", std::nullopt},
      {"-5", std::nullopt},
      {"1000000000", std::nullopt},
      {"$500", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrizeOf(c.text), c.pounds) << c.text;
  }
}

// Names are put in capitals with single spaces, and the country goes to its own field, left empty
// when there is none. A text with only a country still gives a value, with an empty name, so
// callers have to test the name itself.
TEST(ResultsValues, HorseNames) {
  EXPECT_EQ(HorseNameOf("Never Dark (GB)"), (HorseName{"NEVER DARK", "GB"}));
  EXPECT_EQ(HorseNameOf("  o'reilly's  pride (ire) "), (HorseName{"O'REILLY'S PRIDE", "IRE"}));
  EXPECT_EQ(HorseNameOf("Sea Bird"), (HorseName{"SEA BIRD", ""}));
  EXPECT_EQ(HorseNameOf("(GB)"), (HorseName{"", "GB"}));
}

// The same word means different things in the two layouts: "Flat" is a flat race for the scraper
// but a bumper in the data set, where flat races are called "Other". Passing the wrong layout
// would give a wrong kind without any failure.
TEST(ResultsValues, RaceKindsOfEachLayout) {
  EXPECT_EQ(RaceKindOf(Layout::kScraper, "Flat"), RaceKind::kFlat);
  EXPECT_EQ(RaceKindOf(Layout::kScraper, "NH Flat"), RaceKind::kBumper);
  EXPECT_EQ(RaceKindOf(Layout::kScraper, "Hurdle"), RaceKind::kHurdle);
  EXPECT_EQ(RaceKindOf(Layout::kScraper, "Chase"), RaceKind::kChase);
  EXPECT_EQ(RaceKindOf(Layout::kScraper, "Other"), std::nullopt);
  EXPECT_EQ(RaceKindOf(Layout::kDataSet, "Other"), RaceKind::kFlat);
  EXPECT_EQ(RaceKindOf(Layout::kDataSet, "Flat"), RaceKind::kBumper);
  EXPECT_EQ(RaceKindOf(Layout::kDataSet, "SteepleChase"), RaceKind::kChase);
  EXPECT_EQ(RaceKindOf(Layout::kDataSet, "Hurdle"), RaceKind::kHurdle);
}

}  // namespace
}  // namespace resultsfile
