// The mapping rules of results files, value by value: goings,
// distances, finishing positions and statuses, starting prices, dates and
// offs, weights, prizes, horse names and the time as the program shows it;
// then whole rows: card numbers and race ids, the weight a row's two weight
// columns give, the race type a race's name and draw put right or in doubt,
// and the fields refused for a control character or their length.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "resultsfile/amounts.h"
#include "resultsfile/distance_text.h"
#include "resultsfile/field_text.h"
#include "resultsfile/finish.h"
#include "resultsfile/form_figures.h"
#include "resultsfile/going_description.h"
#include "resultsfile/horse_name.h"
#include "resultsfile/race_time.h"
#include "resultsfile/results_layout.h"
#include "resultsfile/results_row.h"
#include "resultsfile/starting_price.h"

namespace resultsfile {
namespace {

// The codes run from 1 for the fastest ground to 6 for the heaviest, with all-weather surfaces on
// the same scale: Standard is 3, like Good. Case and underscores make no difference, a slash
// stands for "To", and what follows in brackets or after a comma is dropped, so "Soft, Heavy in
// places" stays 5. A pair needs a code of its own: "Good/Heavy" gives nothing, although Good and
// Heavy are each known.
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
      {"Good/Firm", 2},
      {"Good/Soft", 4},
      {"good / soft", 4},
      {"Standard/Slow", 4},
      {"Yielding/Soft", 5},
      {"Good/Firm (Good in places)", 2},
      {"Good/", std::nullopt},
      {"Good/Heavy", std::nullopt},
      {"Muddy", std::nullopt},
      {"Good To", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    // The text is printed with a failure because the rows have no other label, and EXPECT lets the
    // loop go on to the rows after a failed one.
    EXPECT_EQ(GoingCodeOf(c.text), c.code) << c.text;
  }
}

// The result is whole furlongs, eight to the mile, and a part furlong is cut off, not rounded:
// "1m2½f" is 8 + 2 = 10, and "1m7f214y" is 15 although 214 yards is nearly another furlong. A
// number with no unit is furlongs. Units must come in the order miles, furlongs, yards, a decimal
// is refused on miles, and a distance of nought gives nothing.
TEST(ResultsValues, Distances) {
  struct Case {
    const char* text;
    std::optional<int16_t> furlongs;
  };
  // The half sign is spelt as its two UTF-8 bytes, and the "f" after it stands in a literal of its
  // own. A hex escape takes in as many hex digits as follow, so an "f" in the same literal would
  // become part of the escape.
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
      // A half furlong straight after the miles is dropped.
      {"1m\xC2\xBD"
       "f",
       8},
      {"2m\xC2\xBD"
       "f",
       16},
      {"3m \xC2\xBD"
       "f",
       24},
      {"\xC2\xBD"
       "f",
       std::nullopt},
      {"1m\xC2\xBD\xC2\xBD"
       "f",
       std::nullopt},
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

// A dead heat may be marked by "=" or "DH" on either side of the number, in either case, and gives
// the same position with the flag set. "0" and the letter codes for a horse that did not get round
// all become kNotFinished. Text that cannot be read gives nullopt, which a caller can tell from a
// horse that failed to finish; "DH" without a number is such a text.
TEST(ResultsValues, FinishingPositions) {
  // A Finish holds the kind, the position and the dead-heat flag. The kinds other than kPlaced are
  // expected with position 0 and no dead heat.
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

// The status is decided first, and the position counts just for a completed race. That is why
// "CompletedRace" with "0" or an empty position gives nothing, while "Disqualified" with "2" is
// accepted and comes back with position 0. "Void" is read even when the position is empty. A
// status that is not known gives nullopt, whatever the position says.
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

// Letters after the price, such as F, J, C and JF, are dropped, and the words for even money
// become 1/1. The fraction is kept as written and not reduced: "100/30" must stay 100/30, not
// become 10/3. A nought on the left, a missing right side and a dash in place of the slash are
// refused. 1000/1 is still read; 40000/1 is not.
TEST(ResultsValues, FractionalOdds) {
  using Odds = race::Price;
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

// A decimal price includes the stake, so 1 comes off before the nearest fraction is looked for.
// "2.75" leaves 1.75, which is 7/4 exactly; "1.62" leaves 0.62, and 8/13 is about 0.615; "4.33"
// leaves 3.33, which is 100/30. "1.0" would leave nothing to win and is refused. "nan" has its own
// row because common number parsers accept it as a number.
TEST(ResultsValues, DecimalOddsTakeTheNearestLadderPrice) {
  using Odds = race::Price;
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

// Dates must have four, two and two digits with nothing after them, and the day must exist: 29
// February is read in 2024, a leap year, and refused in 2023.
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
  // The off comes without am or pm, so the hour decides: 1 to 10 are taken as after noon, 11 and
  // 12 stay as they are, and 13 is already on the 24-hour clock. "10:50" therefore becomes 22 * 60
  // + 50 = 1370 minutes after midnight, while "11:00" is 660. Hour 0 and hour 24 are refused, as
  // are one-digit minutes and a dot between the parts.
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

// The data set puts the month first and may leave out leading noughts and the seconds. The time is
// kept as minutes after midnight, so 19:10 is 19 * 60 + 10 = 1150.
TEST(ResultsValues, DataSetOffs) {
  EXPECT_EQ(TimeOfDataSet("06/15/2024 19:10:00"), (RaceTime{{2024, 6, 15}, 19 * 60 + 10}));
  EXPECT_EQ(TimeOfDataSet("6/5/2024 09:05"), (RaceTime{{2024, 6, 5}, 9 * 60 + 5}));
  // The 12-hour clock: 12 PM is noon's hour, 12 AM midnight's.
  struct Case {
    const char* text;
    int minutes;
  };
  const std::vector<Case> twelveHour = {
      {"06/15/2024 1:00:00 PM", 13 * 60},
      {"06/15/2024 9:05:00 pm", 21 * 60 + 5},
      {"06/15/2024 12:30:00 PM", 12 * 60 + 30},
      {"06/15/2024 11:45:00 AM", 11 * 60 + 45},
      {"06/15/2024 12:05:00 AM", 5},
      {"06/15/2024 2:30 PM", 14 * 60 + 30},
      {"06/15/2024 2:30:00PM", 14 * 60 + 30},
  };
  for (const Case& c : twelveHour) {
    EXPECT_EQ(TimeOfDataSet(c.text), (RaceTime{{2024, 6, 15}, static_cast<int16_t>(c.minutes)}))
        << c.text;
  }
  // "15/06/2024" fails because 15 would be the month. With AM or PM the hour must be 1 to 12, so
  // "13:00:00 PM" and "0:30:00 AM" are refused rather than put right. The marker must be complete
  // and come last, and a date without a time is not enough.
  for (const char* bad :
       {"15/06/2024 19:10:00", "2024-06-15 19:10", "06/15/2024", "06/15/2024 25:00",
        "06/15/2024 13:00:00 PM", "06/15/2024 0:30:00 AM", "06/15/2024 1:00:00 XM",
        "06/15/2024 1:00:00 P", "06/15/2024 1:00:00 PM x"}) {
    EXPECT_EQ(TimeOfDataSet(bad), std::nullopt) << bad;
  }
}

// The two answers together sort a text into three groups: read, a real day in a year outside 1900
// to 2999, or no date at all. A row's fault message depends on this difference, as the row tests
// below show for 1899-06-15 and 2024-02-30. Both end years, 1900 and 2999, are inside the range.
TEST(ResultsValues, YearsOutsideTheRangeAreToldApart) {
  struct Case {
    const char* text;
    bool outside;  // a date but for its year
    bool read;
  };
  const std::vector<Case> cases = {
      {"1899-12-31", true, false}, {"3000-01-01", true, false},
      {"0000-01-01", true, false}, {"1900-01-01", false, true},
      {"2999-12-31", false, true}, {"1800-02-30", false, false},  // no such day in any year
      {"24-06-15", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsoDateOutsideYears(c.text), c.outside) << c.text;
    EXPECT_EQ(DateOfIso(c.text).has_value(), c.read) << c.text;
  }
  EXPECT_TRUE(DataSetTimeOutsideYears("06/15/3024 14:00:00"));
  EXPECT_TRUE(DataSetTimeOutsideYears("06/15/1024 2:00:00 PM"));
  EXPECT_FALSE(DataSetTimeOutsideYears("06/15/2024 14:00:00"));
  // June has 30 days, so this is no date in any year, and its far year must not be what gets
  // reported.
  EXPECT_FALSE(DataSetTimeOutsideYears("06/31/3024 14:00:00"));
}

// The hour is on the 12-hour clock without a leading nought or am/pm, and the minutes have two
// digits: 13 * 60 + 30 gives "1.30" and 12 * 60 + 5 gives "12.05". The text uses a dot, which
// OffOfTwelveHour refuses, so it is for showing and cannot be read back by that function.
TEST(ResultsValues, TimeAsTheProgramShowsIt) {
  EXPECT_EQ(OffTimeText(13 * 60 + 30), "1.30");
  EXPECT_EQ(OffTimeText(12 * 60 + 5), "12.05");
  EXPECT_EQ(OffTimeText(11 * 60), "11.00");
  EXPECT_EQ(OffTimeText(21 * 60 + 15), "9.15");
}

// A stone is 14 pounds, so "9-4" is 9 * 14 + 4 = 130 and "11-13" is 154 + 13 = 167. The part after
// the dash must stay below 14, because "9-14" would be a second way to write 10-0. A number
// without a dash is not taken as pounds here.
TEST(ResultsValues, WeightsAndPrizes) {
  EXPECT_EQ(PoundsOfStones("9-4"), 130);
  EXPECT_EQ(PoundsOfStones("11-13"), 167);
  EXPECT_EQ(PoundsOfStones("9-14"), std::nullopt);
  EXPECT_EQ(PoundsOfStones("130"), std::nullopt);
  struct Case {
    const char* text;
    std::optional<int32_t> pounds;
  };
  // Prizes are cut to whole units, so 3493.26 gives 3493. A pound sign, a euro sign or "GBP" may
  // stand in front, but a dollar sign is refused. Commas must split the number into groups of
  // three, which rules out "12,34" and "1234,567". 1000000000 would fit in an int32_t and is
  // refused all the same, so the limit lies below the type's own. The signs are separate literals
  // because the digits after them would otherwise join the hex escape.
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

// The name is put in capitals, blanks at the ends are removed and runs of blanks inside become
// one, so that different spellings of one horse compare equal. A country in brackets at the end is
// split off into the second part, which is empty when none is given. "(GB)" alone gives a country
// and an empty name.
TEST(ResultsValues, HorseNames) {
  EXPECT_EQ(HorseNameOf("Never Dark (GB)"), (HorseName{"NEVER DARK", "GB"}));
  EXPECT_EQ(HorseNameOf("  o'reilly's  pride (ire) "), (HorseName{"O'REILLY'S PRIDE", "IRE"}));
  EXPECT_EQ(HorseNameOf("Sea Bird"), (HorseName{"SEA BIRD", ""}));
  EXPECT_EQ(HorseNameOf("(GB)"), (HorseName{"", "GB"}));
}

// The layout has to go with the word because the two sources use the same words differently:
// "Flat" is a flat race from the scraper but a bumper in the data set, where flat races are called
// "Other". The scraper's "Other" has no meaning here and gives nothing.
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

// One row of a layout: a good row with some of its values changed.
struct Row {
  Layout layout = Layout::kScraper;
  // Pairs of column name and new value. A name that the good row does not have changes nothing, so
  // a further column has to go into added instead.
  std::vector<std::pair<std::string, std::string>> changed;
  std::vector<std::pair<std::string, std::string>> added = {};  // columns after the rest
};

// Both good rows tell of the same run, a win at York over a mile at half past two, each in its
// layout's own columns and formats, so a test can run the same check on either. The changes are
// made first, the pairs are then split into a header and a row, and these go through MatchHeader
// and ReadRow as a file's lines would.
RowResult Read(const Row& row) {
  std::vector<std::pair<std::string, std::string>> values =
      row.layout == Layout::kScraper
          ? std::vector<std::pair<std::string, std::string>>{{"race_id", "812345"},
                                                             {"date", "2024-06-15"},
                                                             {"course", "York"},
                                                             {"off", "2:30"},
                                                             {"race_name", "Handicap Stakes"},
                                                             {"type", "Flat"},
                                                             {"dist", "1m"},
                                                             {"going", "Good"},
                                                             {"num", "7"},
                                                             {"pos", "1"},
                                                             {"draw", "4"},
                                                             {"horse", "Sea Bird (GB)"},
                                                             {"wgt", "9-4"},
                                                             {"lbs", ""},
                                                             {"sp", "2/1"},
                                                             {"comment", "Led"}}
          : std::vector<std::pair<std::string, std::string>>{{"RaceId", "9001"},
                                                             {"CourseName", "York"},
                                                             {"Off", "06/15/2024 14:30:00"},
                                                             {"RaceName", "Handicap Stakes"},
                                                             {"RaceType", "Other"},
                                                             {"DistanceInFurlongs", "8.0"},
                                                             {"Going", "Good"},
                                                             {"HorseName", "Sea Bird (GB)"},
                                                             {"StallNumber", "4"},
                                                             {"Weight", "9-4"},
                                                             {"WeightInPounds", ""},
                                                             {"FractionalOdds", "2/1"},
                                                             {"ResultStatus", "CompletedRace"},
                                                             {"FinishingPosition", "1"},
                                                             {"RaceCardNumber", "7"}};
  std::vector<std::string> header;
  std::vector<std::string> fields;
  for (auto& [name, value] : values) {
    for (const auto& [changedName, changedValue] : row.changed) {
      if (changedName == name) {
        value = changedValue;
      }
    }
    header.push_back(name);
    fields.push_back(value);
  }
  // These are put last, so the good row's columns keep their places and the reader must find the
  // new ones by name.
  for (const auto& [name, value] : row.added) {
    header.push_back(name);
    fields.push_back(value);
  }
  // The layout is not handed over: MatchHeader has to find it from the column names, and ReadRow
  // learns it from the columns it is given.
  const HeaderMatch match = MatchHeader(header);
  EXPECT_TRUE(match.columns.has_value());
  return ReadRow(*match.columns, fields);
}

// A row that was read gives an empty text. The tests use this both as the message of a failed
// assertion and to compare with an expected fault, where "" means the row must be read.
std::string Fault(const RowResult& result) {
  const RowRefused* refused = std::get_if<RowRefused>(&result);
  return refused != nullptr ? refused->what : "";
}

TEST(ResultsRows, CardNumberAndRaceIdAreRead) {
  for (const Layout layout : {Layout::kScraper, Layout::kDataSet}) {
    const RowResult result = Read({layout, {}});
    ASSERT_TRUE(std::holds_alternative<RowRun>(result)) << Fault(result);
    const RowRun& row = std::get<RowRun>(result);
    EXPECT_EQ(row.run.cardNumber, 7);
    EXPECT_EQ(row.raceId, layout == Layout::kScraper ? "812345" : "9001");
  }
  // Both columns may be empty: the row is still read, with card number 0 and an empty race id
  // standing for not given. A card number that is there but is no number, such as "7a", refuses
  // the row instead.
  const RowResult none = Read({Layout::kScraper, {{"num", ""}, {"race_id", ""}}});
  ASSERT_TRUE(std::holds_alternative<RowRun>(none)) << Fault(none);
  EXPECT_EQ(std::get<RowRun>(none).run.cardNumber, 0);
  EXPECT_EQ(std::get<RowRun>(none).raceId, "");
  EXPECT_EQ(Fault(Read({Layout::kDataSet, {{"RaceCardNumber", "7a"}}})),
            "card number not a number: \"7a\"");
}

// Each text goes through three readers because the same figure is good for one and not for
// another. A rating is a whole number from 1 to 250. A class is 1 to 7, bare or after the word
// "Class". A beaten distance is in tenths of a length, rounded to the nearest with halves going
// up: 0.75 is 7.5 tenths and gives 8, while 12.04 is 120.4 and gives 120.
TEST(ResultsValues, FormFiguresAreReadOrNotKnown) {
  struct Case {
    const char* text;
    std::optional<int16_t> rating;
    std::optional<int16_t> raceClass;
    std::optional<int16_t> beatenTenths;
  };
  // For a beaten distance 0 is a real value, which "dht" gives too, so it must not be mixed up
  // with nullopt. The short words have fixed values, such as 2 tenths for "hd" and 300 for "dist".
  // 999 lengths is still read and 1000 is not. A leading point is allowed (".5" is 5), a trailing
  // one is not.
  const std::vector<Case> cases = {
      {"0", std::nullopt, std::nullopt, 0},
      {"1", 1, 1, 10},
      {"4", 4, 4, 40},
      {"7", 7, 7, 70},
      {"8", 8, std::nullopt, 80},
      {"Class 4", std::nullopt, 4, std::nullopt},
      {"class 1", std::nullopt, 1, std::nullopt},
      {"Class 0", std::nullopt, std::nullopt, std::nullopt},
      {"Class 12", std::nullopt, std::nullopt, std::nullopt},
      {"Class", std::nullopt, std::nullopt, std::nullopt},
      {"Group 1", std::nullopt, std::nullopt, std::nullopt},
      {"112", 112, std::nullopt, 1120},
      {"250", 250, std::nullopt, 2500},
      {"251", std::nullopt, std::nullopt, 2510},
      {"1.5", std::nullopt, std::nullopt, 15},
      {"0.75", std::nullopt, std::nullopt, 8},
      {"2.25", std::nullopt, std::nullopt, 23},
      {"12.04", std::nullopt, std::nullopt, 120},
      {"1½", std::nullopt, std::nullopt, 15},
      {"2¼", std::nullopt, std::nullopt, 23},
      {"¾", std::nullopt, std::nullopt, 8},
      {"dht", std::nullopt, std::nullopt, 0},
      {"nse", std::nullopt, std::nullopt, 1},
      {"shd", std::nullopt, std::nullopt, 1},
      {"SHD", std::nullopt, std::nullopt, 1},
      {"hd", std::nullopt, std::nullopt, 2},
      {"nk", std::nullopt, std::nullopt, 3},
      {"snk", std::nullopt, std::nullopt, 3},
      {"dist", std::nullopt, std::nullopt, 300},
      {"999", std::nullopt, std::nullopt, 9990},
      {"1000", std::nullopt, std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt, std::nullopt},
      {"1.", std::nullopt, std::nullopt, std::nullopt},
      {".5", std::nullopt, std::nullopt, 5},
      {"1.5L", std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OfficialRatingOf(c.text), c.rating) << c.text;
    EXPECT_EQ(RaceClassOf(c.text), c.raceClass) << c.text;
    EXPECT_EQ(BeatenTenthsOf(c.text), c.beatenTenths) << c.text;
  }
}

// The official rating, the class and the beaten distance are read from
// either layout; a value that cannot be read is not known and keeps the row.
// Without the overall beaten distance the scraper's btn is taken.
TEST(ResultsRows, FormFiguresAreReadAndAnUnreadableOneKeepsTheRow) {
  struct Case {
    Row row;
    // 0 in the rating or the class means not known, which is free for that use because neither
    // reader accepts 0 as a value.
    int16_t rating;
    int16_t raceClass;
    std::optional<int16_t> beatenTenths;
  };
  // The overall distance wins over btn when both are there: "2.5" gives 25, not 10. An ovr_btn of
  // "-" leaves the distance unknown, and btn does not step in for it. Column names match in either
  // case, as "OR" shows. The sixty nines check that a number too big for any integer type is
  // treated as not known like other unreadable ratings.
  const std::vector<Case> cases = {
      {{Layout::kScraper, {}}, 0, 0, std::nullopt},
      {{Layout::kScraper, {}, {{"or", "84"}, {"class", "Class 4"}, {"ovr_btn", "3.5"}}}, 84, 4, 35},
      {{Layout::kScraper, {}, {{"btn", "nk"}}}, 0, 0, 3},
      {{Layout::kScraper, {}, {{"btn", "1"}, {"ovr_btn", "2.5"}}}, 0, 0, 25},
      {{Layout::kScraper, {}, {{"btn", "1"}, {"ovr_btn", "-"}}}, 0, 0, std::nullopt},
      {{Layout::kScraper, {}, {{"OR", "-"}, {"class", "Listed"}, {"ovr_btn", "far"}}},
       0,
       0,
       std::nullopt},
      {{Layout::kScraper, {}, {{"or", std::string(60, '9')}}}, 0, 0, std::nullopt},
      {{Layout::kDataSet,
        {},
        {{"OfficialRating", "102"}, {"RaceClass", "2"}, {"BeatenDistance", "hd"}}},
       102,
       2,
       2},
      {{Layout::kDataSet, {}, {{"OfficialRating", "x"}, {"RaceClass", "Class 9"}}},
       0,
       0,
       std::nullopt},
  };
  for (const Case& c : cases) {
    const RowResult result = Read(c.row);
    ASSERT_TRUE(std::holds_alternative<RowRun>(result)) << Fault(result);
    const RowRun& row = std::get<RowRun>(result);
    EXPECT_EQ(row.run.officialRating, c.rating);
    EXPECT_EQ(row.raceClass, c.raceClass);
    // 0 tenths is a real distance, so none given needs a number that no distance can have.
    EXPECT_EQ(row.run.beatenTenths, c.beatenTenths.value_or(-1));  // -1: none given
  }
}

// Where a row has both, the stones-pounds win; the data set's pounds are at
// times stones * 16 + pounds. A weight no card shows refuses the row.
TEST(ResultsRows, TheStonesPoundsWinAndAWeightNoCardShowsIsRefused) {
  struct Case {
    Layout layout;
    const char* stones;
    const char* pounds;
    int16_t weight;  // when read
    bool disagreed;
    const char* refused;  // else
  };
  const Layout d = Layout::kDataSet;
  const Layout s = Layout::kScraper;
  // 9-9 is 9 * 14 + 9 = 135, while the data set's sum gives 9 * 16 + 9 = 153; the row keeps 135
  // and sets the flag. The limits are 84 pounds (6-0) and 182 (13-0), both included, and hold for
  // either column. Two empty columns give weight 0, but a written "0" is refused. If either column
  // holds something unreadable the row is refused, even when the other one is good.
  const std::vector<Case> cases = {
      {d, "9-9", "153", 135, true, ""},
      {d, "9-9", "135", 135, false, ""},
      {d, "", "135", 135, false, ""},
      {d, "9-9", "", 135, false, ""},
      {s, "11-13", "189", 167, true, ""},
      {s, "6-0", "", 84, false, ""},
      {s, "13-0", "", 182, false, ""},
      {s, "", "", 0, false, ""},
      {s, "5-13", "", 0, false, "weight outside 6-0 to 13-0: \"5-13\""},
      {s, "13-1", "183", 0, false, "weight outside 6-0 to 13-0: \"13-1\""},
      {d, "", "200", 0, false, "weight outside 6-0 to 13-0: \"200\""},
      {d, "", "0", 0, false, "weight outside 6-0 to 13-0: \"0\""},
      {d, "9-9x", "135", 0, false, "weight not stones-pounds: \"9-9x\""},
      {d, "9-9", "nine", 0, false, "weight not pounds: \"nine\""},
  };
  for (const Case& c : cases) {
    const bool scraper = c.layout == s;
    const RowResult result = Read(
        {c.layout,
         {{scraper ? "wgt" : "Weight", c.stones}, {scraper ? "lbs" : "WeightInPounds", c.pounds}}});
    SCOPED_TRACE(std::string(c.stones) + " / " + c.pounds);
    // An empty refused text marks a row that must be read. The refused ones stop here, since
    // std::get<RowRun> would throw on a result that holds a RowRefused.
    if (*c.refused != '\0') {
      EXPECT_EQ(Fault(result), c.refused);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<RowRun>(result)) << Fault(result);
    EXPECT_EQ(std::get<RowRun>(result).run.weightPounds, c.weight);
    EXPECT_EQ(std::get<RowRun>(result).weightDisagreed, c.disagreed);
  }
}

// A hurdle named as a National Hunt flat race is a bumper; a hurdle or a
// chase from stalls or under two miles is in doubt.
TEST(ResultsRows, ARaceNamedABumperIsOneAndAJumpsRaceFromStallsIsInDoubt) {
  struct Case {
    Layout layout;
    const char* type;
    const char* name;
    const char* distance;
    const char* draw;
    RaceKind kind;
    bool doubtful;
  };
  const Layout d = Layout::kDataSet;
  const Layout s = Layout::kScraper;
  // The name changes a hurdle into a bumper but leaves a chase alone, even with "Bumper" in its
  // name. Two miles is 16 furlongs: "2m" is not in doubt, while "15.5" and "1m7½f" both fall
  // short. The junior bumper over 1m6f is short as well, yet not in doubt, because once it counts
  // as a bumper it is no longer a jumps race. A flat race may have a draw without doubt.
  const std::vector<Case> cases = {
      {s, "Hurdle", "Standard Open National Hunt Flat Race", "2m", "", RaceKind::kBumper, false},
      {d, "Hurdle", "Mares' NH Flat Race", "16.0", "", RaceKind::kBumper, false},
      {d, "Hurdle", "INH Flat Race", "16.0", "", RaceKind::kBumper, false},
      {s, "Hurdle", "Junior BUMPER", "1m6f", "", RaceKind::kBumper, false},
      {s, "Hurdle", "Novices' Hurdle", "2m", "", RaceKind::kHurdle, false},
      {s, "Chase", "Bumper Handicap Chase", "2m4f", "", RaceKind::kChase, false},
      {s, "Hurdle", "Novices' Hurdle", "2m", "3", RaceKind::kHurdle, true},
      {d, "SteepleChase", "Handicap Chase", "15.5", "", RaceKind::kChase, true},
      {d, "Hurdle", "Maiden Hurdle", "16.0", "", RaceKind::kHurdle, false},
      {s, "Hurdle", "Maiden Hurdle",
       "1m7\xC2\xBD"
       "f",
       "", RaceKind::kHurdle, true},
      {s, "Flat", "Maiden Stakes", "5f", "3", RaceKind::kFlat, false},
      {d, "Flat", "Bumper", "12.0", "", RaceKind::kBumper, false},
  };
  for (const Case& c : cases) {
    const bool scraper = c.layout == s;
    // The draw is set in each case, even to an empty text, because the good row has draw 4 and
    // would otherwise put the hurdles and chases in doubt.
    const RowResult result = Read({c.layout,
                                   {{scraper ? "type" : "RaceType", c.type},
                                    {scraper ? "race_name" : "RaceName", c.name},
                                    {scraper ? "dist" : "DistanceInFurlongs", c.distance},
                                    {scraper ? "draw" : "StallNumber", c.draw}}});
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(std::holds_alternative<RowRun>(result)) << Fault(result);
    EXPECT_EQ(std::get<RowRun>(result).kind, c.kind);
    EXPECT_EQ(std::get<RowRun>(result).doubtfulKind, c.doubtful);
  }
}

// A control character in any field refuses the row, as a race file refuses
// one; a line end or a tab, which CSV allows inside quotes, is a blank. A
// field longer than its kind may be refuses the row.
TEST(ResultsRows, ControlCharactersAndOverLongFieldsAreRefused) {
  // 250 letters and the five characters of " (GB)" make exactly 255, the longest horse field that
  // is read. The country counts towards the length, although it is not part of the name proper.
  const std::string name255 = std::string(250, 'A') + " (GB)";
  struct Case {
    Layout layout;
    std::string column;
    std::string value;
    std::string refused;  // empty: read
  };
  const Layout d = Layout::kDataSet;
  const Layout s = Layout::kScraper;
  // The message names the column as the file spells it and shows a ? for each control character,
  // not for each byte: the two bytes C2 9B and the three bytes E2 80 A8 each give one. Lengths are
  // counted in characters too, so 254 letters and an é pass at 255 although they take 256 bytes.
  // The limit depends on the column: 255 for names, 64 for the race id, 40 for the price. The off
  // with a zero byte is built with its length, as the text would otherwise end before it.
  const std::vector<Case> cases = {
      {s, "horse", "Sea\x1b[2JBird",
       "horse \"Sea?[2JBird\" holds a control character (shown as ?)"},
      {s, "comment", "Led\a", "comment \"Led?\" holds a control character (shown as ?)"},
      {d, "CourseName", "York\x7f", "CourseName \"York?\" holds a control character (shown as ?)"},
      {d, "HorseName",
       "Sea\xC2\x9B"
       "Bird",
       "HorseName \"Sea?Bird\" holds a control character (shown as ?)"},
      {d, "RaceName", "Stakes\xE2\x80\xA8",
       "RaceName \"Stakes?\" holds a control character (shown as ?)"},
      {s, "off", std::string("2:30\0", 5), "off \"2:30?\" holds a control character (shown as ?)"},
      {s, "horse", std::string(256, 'A'), "horse is 256 characters long, at most 255"},
      {s, "horse", name255, ""},
      {d, "HorseName", std::string(254, 'A') + "\xC3\xA9", ""},  // 255 characters, 256 bytes
      {s, "race_name", std::string(300, 'x'), "race_name is 300 characters long, at most 255"},
      {d, "RaceId", std::string(65, '9'), "RaceId is 65 characters long, at most 64"},
      {s, "sp", std::string(41, '1'), "sp is 41 characters long, at most 40"},
      {s, "date", "1899-06-15", "date outside the years 1900 to 2999: \"1899-06-15\""},
      {s, "date", "2024-02-30", "date not YYYY-MM-DD: \"2024-02-30\""},
      {d, "Off", "06/15/3024 14:30:00",
       "off outside the years 1900 to 2999: \"06/15/3024 14:30:00\""},
  };
  for (const Case& c : cases) {
    const RowResult result = Read({c.layout, {{c.column, c.value}}});
    SCOPED_TRACE(c.column);
    EXPECT_EQ(Fault(result), c.refused);
  }
  // The line end sits inside "NH Flat Race", so the hurdle becomes a bumper only if the breaks are
  // turned into blanks before the name is looked at.
  const RowResult twoLines = Read({s,
                                   {{"horse", "Sea\r\nBird\t(GB)"},
                                    {"type", "Hurdle"},
                                    {"dist", "2m"},
                                    {"draw", ""},
                                    {"race_name", "Open NH\nFlat Race"}}});
  ASSERT_TRUE(std::holds_alternative<RowRun>(twoLines)) << Fault(twoLines);
  // Carriage return and line feed each become a blank, so two stand between the words, and the tab
  // becomes the one before the country. The shown name keeps them as they are; the key below is
  // made from it with single blanks, in capitals and without the country, so the horse is still
  // found under its usual name.
  EXPECT_EQ(std::get<RowRun>(twoLines).run.horseName, "Sea  Bird (GB)");
  EXPECT_EQ(std::get<RowRun>(twoLines).run.horseKey, "SEA BIRD");
  EXPECT_EQ(std::get<RowRun>(twoLines).kind, RaceKind::kBumper);
}

}  // namespace
}  // namespace resultsfile
