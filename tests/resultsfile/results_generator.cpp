/*
 * Makes up a season of racing and streams it out as CSV, a row at a time, while counting what a
 * reader should find in it. Nested loops go from meeting to race to runner, and the helpers above
 * them build names, distances and quoted fields. One seeded generator feeds every choice, so the
 * order of the draws is part of the result. Scraper rows draw further numbers while being
 * formatted, so one seed gives different seasons in the two layouts.
 */
#include "resultsfile/results_generator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

namespace {

struct Course {
  const char* name;
  bool jumps;  // a jumps course; the others race on the Flat
};

// The "(AW)" in a name is more than text: WriteSeason looks for it to choose between the
// all-weather and the turf goings.
constexpr std::array<Course, 12> kCourses = {{
    {"Catterick", false},
    {"Kempton (AW)", false},
    {"Lingfield (AW)", false},
    {"York", false},
    {"Newmarket", false},
    {"Leopardstown (IRE)", false},
    {"Fontwell", true},
    {"Cartmel", true},
    {"Plumpton", true},
    {"Fakenham", true},
    {"Cheltenham", true},
    {"Punchestown (IRE)", true},
}};

// WriteSeason draws from this list and the next with the literal sizes 6 and 3, so a change of
// length has to be made there too.
constexpr std::array<const char*, 6> kTurfGoings = {"Firm",         "Good To Firm", "Good",
                                                    "Good To Soft", "Soft",         "Heavy"};
constexpr std::array<const char*, 3> kAllWeatherGoings = {"Standard", "Standard To Slow",
                                                          "Standard To Fast"};

// HorseName works with a literal 16 for this list and the next, so both must keep that length.
constexpr std::array<const char*, 16> kFirstWords = {
    "Never", "River", "Sea",    "Golden", "Silver",  "Dark",  "Royal", "Wild",
    "Lucky", "Quiet", "Bright", "Storm",  "Morning", "Noble", "Swift", "Little"};
constexpr std::array<const char*, 16> kSecondWords = {
    "Dark",  "Dance", "Bird",   "Arrow", "Lady", "Prince", "Dream", "Spirit",
    "Glory", "Light", "Breeze", "Star",  "Rose", "King",   "Flyer", "Legend"};
constexpr std::array<const char*, 4> kSuffixes = {"", " (GB)", " (IRE)", " (FR)"};

// Shortest price first: WriteSeason takes the first three as short enough for a favourite's mark.
constexpr std::array<const char*, 14> kPrices = {"4/6",  "Evens", "6/4",  "2/1",  "5/2",
                                                 "3/1",  "7/2",   "9/2",  "11/2", "7/1",
                                                 "10/1", "14/1",  "20/1", "33/1"};
// The same prices in decimal form, stake included, index for index with kPrices: 9/2 is 4.5 + 1 =
// 5.5. Insert or reorder in both lists together.
constexpr std::array<double, 14> kDecimals = {1.67, 2.0, 2.5, 3.0,  3.5,  4.0,  4.5,
                                              5.5,  6.5, 8.0, 11.0, 15.0, 21.0, 34.0};

// The number alone settles the name, so a horse drawn again keeps it. The remainder by 16 picks
// the first word and the next base-16 digit the second, giving 256 pairs; beyond those a counter
// keeps names apart. Horse 45 is "Noble Bird (GB)" and horse 301, with the same words, "Noble Bird
// 2 (GB)".
std::string HorseName(int horse) {
  const int pool = static_cast<int>(kFirstWords.size() * kSecondWords.size());
  std::string name = std::string(kFirstWords[static_cast<std::size_t>(horse % 16)]) + " " +
                     kSecondWords[static_cast<std::size_t>((horse / 16) % 16)];
  if (horse >= pool) {
    name += ' ';
    name += std::to_string(horse / pool + 1);
  }
  return name + kSuffixes[static_cast<std::size_t>(horse % 4)];
}

// CSV quoting: the field is wrapped in quotes and each quote inside is doubled, so commas and
// quotes in it do not end the field.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + "\"";
}

// Miles and the furlongs left over: 5 gives "5f", 16 gives "2m", and 21 with a half gives "2m5½f".
std::string Distance(int furlongs, bool half) {
  std::string text;
  if (furlongs >= 8) {
    text = std::to_string(furlongs / 8) + "m";
  }
  if (furlongs % 8 != 0 || half || furlongs < 8) {
    text += std::to_string(furlongs % 8);
    if (half) {
      // The half sign as its two UTF-8 bytes, written as escapes so that the encoding of the
      // source does not matter.
      text += "\xC2\xBD";
    }
    text += "f";
  }
  return text;
}

}  // namespace

SeasonCounts WriteSeason(std::ostream& out, resultsfile::Layout layout, int64_t rows,
                         uint32_t seed) {
  const bool scraper = layout == resultsfile::Layout::kScraper;
  std::mt19937 random(seed);
  // Gives 0 to below - 1, and below must be positive. Each call moves the shared generator on, so
  // adding, dropping or moving one changes everything drawn after it.
  auto pick = [&random](int below) {
    return static_cast<int>(random() % static_cast<uint32_t>(below));
  };
  if (scraper) {
    // The column order here and in the other header must match the format strings further down;
    // nothing ties them together but position.
    out << "date,course,off,race_name,type,class,dist,dist_f,going,ran,num,pos,draw,horse,"
           "horse_id,age,wgt,lbs,jockey,trainer,or,rpr,sp,dec,prize,comment\n";
  } else {
    out << "RaceId,CourseName,Off,RaceName,RaceType,DistanceInFurlongs,Going,HorseId,HorseName,"
           "Age,StallNumber,Weight,WeightInPounds,FractionalOdds,DecimalOdds,ResultStatus,"
           "FinishingPosition,RaceCardNumber\n";
  }
  SeasonCounts counts;
  // About six rows a horse, so that horses run again: 3000 rows share 500 horses. Small files
  // still have 50 to draw from.
  const int horses = static_cast<int>(std::max<int64_t>(rows / 6, 50));
  std::chrono::sys_days day = std::chrono::year{2024} / 1 / 1;
  // Holds one whole row. snprintf would cut a longer one, line end included, so much longer names
  // or comments need more room here.
  char line[512];
  // The row limit is tested in all three loops, so the file stops at exactly the rows asked for,
  // even in the middle of a race. With 0 rows only the header is written.
  while (counts.rows < rows) {
    const Course& course = kCourses[static_cast<std::size_t>(pick(kCourses.size()))];
    const bool allWeather = std::string(course.name).find("(AW)") != std::string::npos;
    const char* going = allWeather ? kAllWeatherGoings[static_cast<std::size_t>(pick(3))]
                                   : kTurfGoings[static_cast<std::size_t>(pick(6))];
    const std::chrono::year_month_day date{day};
    const int races = 6 + pick(2);
    for (int race = 0; race < races && counts.rows < rows; ++race) {
      // Counted only while rows are still wanted, so each race counted has at least one row in the
      // file.
      ++counts.races;
      // Races are 35 minutes apart, so the seventh is off at 16:30. No two races of a day share a
      // time, which lets a reader tell neighbouring races apart.
      const int offMinutes = 13 * 60 + race * 35;  // from 1.00 in the afternoon
      const int hour24 = offMinutes / 60;
      // The scraper layout writes a 12-hour time with no morning or afternoon mark, so 13:35
      // becomes 1:35; the data set keeps 24 hours.
      const int hour12 = hour24 > 12 ? hour24 - 12 : hour24;
      const int minute = offMinutes % 60;
      // Over jumps: hurdles, chases and the odd bumper; on the Flat, Flat races.
      const int kindPick = pick(10);
      // Over jumps, draws 0 to 4 are hurdles, 5 to 8 chases and 9 a bumper. The layouts use
      // different words, and "Flat" changes its meaning: a Flat race in the scraper's, a bumper in
      // the data set's.
      const char* kind = !course.jumps  ? (scraper ? "Flat" : "Other")
                         : kindPick < 5 ? "Hurdle"
                         : kindPick < 9 ? (scraper ? "Chase" : "SteepleChase")
                                        : (scraper ? "NH Flat" : "Flat");
      const int furlongs = course.jumps ? 16 + pick(10) : 5 + pick(12);
      const bool half = pick(4) == 0;
      const int field = 5 + pick(10);
      const int32_t prize = 2000 + pick(40) * 500;
      std::vector<int> order(static_cast<std::size_t>(field));
      for (int runner = 0; runner < field; ++runner) {
        order[static_cast<std::size_t>(runner)] = runner;
      }
      // Shuffling 0 to field - 1 gives each runner a stall of its own, which separate draws would
      // not.
      std::shuffle(order.begin(), order.end(), random);
      // The comma and the quotes in the name make every row depend on Quoted, and on the reader
      // undoing it.
      const std::string raceName = std::string(course.jumps ? "Novices' Hurdle" : "Handicap") +
                                   ", Class " + std::to_string(2 + pick(5)) + " \"" +
                                   std::to_string(race + 1) + "\"";
      // Goes up for finishers only, so placings have no gaps: a finisher, a non-runner and a
      // finisher read 1, NR, 2.
      int placing = 0;
      for (int runner = 0; runner < field && counts.rows < rows; ++runner) {
        ++counts.rows;
        const int horse = pick(horses);
        const std::string name = HorseName(horse);
        const int age = course.jumps ? 4 + pick(7) : 2 + pick(5);
        const int pounds = course.jumps ? 140 + pick(28) : 112 + pick(28);
        const std::size_t price = static_cast<std::size_t>(pick(kPrices.size()));
        const bool nonRunner = pick(40) == 0;
        // The tests stop at the first that fails, so the one-in-twelve draw is made only for a
        // horse that runs over jumps. The flag covers pulled-up horses too; fallCode tells the two
        // apart.
        const bool fell = !nonRunner && course.jumps && pick(12) == 0;
        const char* fallCode = pick(2) == 0 ? "PU" : "F";
        if (!nonRunner && !fell) {
          ++placing;
        }
        const int32_t won = placing == 1   ? prize
                            : placing == 2 ? prize / 3
                            : placing == 3 ? prize / 6
                                           : 0;
        // Stalls count from 1; 0 stands for no draw over jumps and is written as an empty field.
        const int draw = course.jumps ? 0 : 1 + order[static_cast<std::size_t>(runner)];
        std::string position;
        if (nonRunner) {
          ++counts.nonRunners;
          position = "NR";
        } else if (fell) {
          position = fallCode;
        } else {
          position = std::to_string(placing);
        }
        // The first runner listed is marked as favourite when its price is one of the three
        // shortest, as in "6/4F", so the reader meets prices with a letter after them.
        const std::string sp = std::string(kPrices[price]) + (price < 3 && runner == 0 ? "F" : "");
        if (scraper) {
          // The temporary strings behind the c_str() calls live until the whole call has ended, so
          // they can be passed straight in. Weight is written as stones and pounds and again in
          // pounds: 133 is 9-7.
          std::snprintf(line, sizeof line,
                        "%04d-%02u-%02u,%s,%d:%02d,%s,%s,Class %d,%s,%d%sf,%s,%d,%d,%s,%s,%s,"
                        "%d,%d,%d-%d,%d,A Jockey,B Trainer,%d,%d,%s,%.2f,%d.%02d,%s\n",
                        static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                        static_cast<unsigned>(date.day()), course.name, hour12, minute,
                        Quoted(raceName).c_str(), kind, 2 + race % 5,
                        Distance(furlongs, half).c_str(), furlongs, half ? ".5" : "", going, field,
                        runner + 1, position.c_str(), draw == 0 ? "" : std::to_string(draw).c_str(),
                        name.c_str(), horse + 1000, age, pounds / 14, pounds % 14, pounds,
                        50 + pick(60), 40 + pick(80), sp.c_str(), kDecimals[price], won, pick(100),
                        fell ? "\"Fell, at the 4th\"" : "\"Chased leaders, \"\"kept on\"\"\"");
        } else {
          // This layout gives the outcome in words, and the position column is 0 for a horse that
          // did not finish or did not run.
          const char* status = nonRunner ? "NonRunner"
                               : fell    ? (fallCode[0] == 'P' ? "PulledUp" : "Fell")
                                         : "CompletedRace";
          // The race's running count serves as its id, so ids start at 1. The date goes month
          // first here, unlike the scraper's year-month-day.
          std::snprintf(line, sizeof line,
                        "%lld,%s,%02u/%02u/%04d %02d:%02d:00,%s,%s,%d%s,%s,H%d,%s,%d,%s,%d-%d,%d,"
                        "%s,%.2f,%s,%d,%d\n",
                        static_cast<long long>(counts.races), course.name,
                        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                        static_cast<int>(date.year()), hour24, minute, Quoted(raceName).c_str(),
                        kind, furlongs, half ? ".5" : ".0", going, horse, name.c_str(), age,
                        draw == 0 ? "" : std::to_string(draw).c_str(), pounds / 14, pounds % 14,
                        pounds, sp.c_str(), kDecimals[price], status,
                        nonRunner || fell ? 0 : placing, runner + 1);
        }
        out << line;
      }
    }
    // Moving on a day after each meeting keeps its races apart from the next meeting's, even at
    // the same course and time. The sum is done in days, so month ends and leap years come out
    // right.
    day += std::chrono::days{1};
  }
  return counts;
}

}  // namespace testing_support
