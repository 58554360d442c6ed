// The values of a results row at the edges of what a row may hold, read by
// the results reader from the text of a whole file: a weight of 99 stones
// is a weight (out of range) while 100 stones is not one, a prize may end
// without pence, 10000 yards is a distance, a starting price is odds or
// nothing (no trailing letters, no decimal point), a race type, an off's
// seconds and month and a completed race's position are refused when they
// are not what the layout writes, and a one-field line is a refused row.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "resultsfile/results_reader.h"

namespace resultsfile {
namespace {

constexpr const char* kScraperHeader = "date,course,off,type,dist,going,pos,horse,wgt,sp,prize";
constexpr const char* kScraperRow = "2024-06-15,York,2:30,Flat,1m,Good,1,Sea Bird,9-4,2/1,3493.26";
constexpr const char* kDataSetHeader =
    "RaceId,CourseName,Off,RaceName,RaceType,DistanceInFurlongs,Going,HorseId,HorseName,Age,"
    "StallNumber,Weight,WeightInPounds,FractionalOdds,DecimalOdds,ResultStatus,FinishingPosition,"
    "RaceCardNumber";
constexpr const char* kDataSetRow =
    "9001,Kempton (AW),06/15/2024 19:10:00,Handicap,Other,8.0,Standard,H1,Sea Bird (GB),3,4,9-0,"
    "126,9/4,3.25,CompletedRace,1,1";

// The row with its field number `field` (from 0) written as `value`.
std::string WithField(const std::string& row, std::size_t field, const std::string& value) {
  std::vector<std::string> fields(1);
  for (const char c : row) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  fields.at(field) = value;
  std::string joined;
  for (const std::string& f : fields) {
    joined += (joined.empty() ? "" : ",") + f;
  }
  return joined;
}

struct Read {
  std::vector<std::string> faults;
  std::vector<ResultRace> races;
  ReadStatus status = ReadStatus::kNotOpened;
};

Read ReadText(const std::string& text) {
  Read read;
  ResultsReader reader("f.csv", text, HeaderMode::kResults);
  reader.OnFault([&](const RowFault& fault) { read.faults.push_back(reader.FaultMessage(fault)); });
  EXPECT_TRUE(reader.Open()) << reader.FailureMessage();
  while (std::optional<ResultRace> race = reader.NextRace()) {
    read.races.push_back(std::move(*race));
  }
  read.status = reader.Status();
  return read;
}

int Weight(const ResultRace& race) {
  return race.runs.at(0).weightPounds;
}
int Prize(const ResultRace& race) {
  return race.runs.at(0).prize;
}
int Furlongs(const ResultRace& race) {
  return race.furlongs;
}
int Price(const ResultRace& race) {
  const auto& sp = race.runs.at(0).startingPrice;
  return sp ? sp->numerator * 100 + sp->denominator : -1;
}
int Off(const ResultRace& race) {
  return race.offMinutes;
}
int Month(const ResultRace& race) {
  return race.month;
}

TEST(ResultsValuesAtTheEdges, EachValueIsReadOrItsRowRefusedWithTheReason) {
  struct Case {
    bool dataSet;
    std::size_t field;
    const char* value;
    // The row's fault, or none when the row is read; then what it gives.
    const char* fault;
    std::function<int(const ResultRace&)> read;
    int expected;
  };
  const std::vector<Case> cases = {
      {false, 8, "99-0", "weight outside 6-0 to 13-0: \"99-0\"", {}, 0},
      {false, 8, "100-0", "weight not stones-pounds: \"100-0\"", {}, 0},
      {false, 8, "13-0", nullptr, Weight, 13 * 14},
      {false, 10, "3493", nullptr, Prize, 3493},
      {false, 10,
       "\"\xC2\xA3"
       "1,200\"",
       nullptr, Prize, 1200},
      {false, 10, "1200.", nullptr, Prize, 1200},
      {false, 4, "10000y", nullptr, Furlongs, 45},
      {false, 4, "10001y", "unknown distance \"10001y\"", {}, 0},
      {false, 4, "2m 4f", nullptr, Furlongs, 20},
      {false, 9, "9/4F", nullptr, Price, 904},
      {false, 9, "9/4x", "starting price not odds: \"9/4x\"", {}, 0},
      {false, 9, "2.5/1", "starting price not odds: \"2.5/1\"", {}, 0},
      {false, 9, "9/4.0", "starting price not odds: \"9/4.0\"", {}, 0},
      {false, 3, "Steeplechasexx", "unknown race type \"Steeplechasexx\"", {}, 0},
      {false, 3, "Chase", nullptr, Off, 14 * 60 + 30},
      {true, 2, "06/15/2024 14:30:59", nullptr, Off, 14 * 60 + 30},
      {true,
       2,
       "06/15/2024 14:30:60",
       "off not MM/DD/YYYY HH:MM:SS: \"06/15/2024 14:30:60\"",
       {},
       0},
      {true, 2, "6/15/2024 14:30:00", nullptr, Month, 6},
      {true,
       2,
       "012/15/2024 14:30:00",
       "off not MM/DD/YYYY HH:MM:SS: \"012/15/2024 14:30:00\"",
       {},
       0},
      {true, 4, "Steeplechasexx", "unknown race type \"Steeplechasexx\"", {}, 0},
      {true, 16, "", "completed race without a finishing position: \"\"", {}, 0},
      {true, 16, "3", nullptr, Off, 19 * 60 + 10},
  };
  for (const Case& c : cases) {
    const std::string row = WithField(c.dataSet ? kDataSetRow : kScraperRow, c.field, c.value);
    const Read read =
        ReadText(std::string(c.dataSet ? kDataSetHeader : kScraperHeader) + "\n" + row + "\n");
    EXPECT_EQ(read.status, ReadStatus::kEnded) << row;
    if (c.fault != nullptr) {
      EXPECT_EQ(read.faults, std::vector<std::string>{std::string("f.csv:2: ") + c.fault}) << row;
      EXPECT_TRUE(read.races.empty()) << row;
      continue;
    }
    EXPECT_TRUE(read.faults.empty()) << row << ": " << read.faults.front();
    ASSERT_EQ(read.races.size(), 1U) << row;
    EXPECT_EQ(c.read(read.races.front()), c.expected) << row;
  }
}

// A line of one field that is not blank is a row of the wrong width,
// refused with its line; a blank line is no row at all.
TEST(ResultsValuesAtTheEdges, AOneFieldLineIsARefusedRowAndABlankLineIsNone) {
  const std::string header = std::string(kScraperHeader) + "\n";
  const std::string second = WithField(kScraperRow, 2, "3:05");
  const struct {
    std::string between;
    std::vector<std::string> faults;
    std::size_t races;
  } cases[] = {
      {"junk\n", {"f.csv:3: has 1 fields, the header has 11"}, 0},
      {"x\n", {"f.csv:3: has 1 fields, the header has 11"}, 0},
      {"\n", {}, 2},
      {"\r\n", {}, 2},
  };
  for (const auto& c : cases) {
    const Read read = ReadText(header + kScraperRow + "\n" + c.between + second + "\n");
    EXPECT_EQ(read.faults, c.faults) << c.between;
    // A row whose race cannot be told may be of the race before or after:
    // both are left out.
    EXPECT_EQ(read.races.size(), c.races) << c.between;
  }
}

}  // namespace
}  // namespace resultsfile
