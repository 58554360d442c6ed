/*
 * Makes up a season of race results from a seeded random stream and writes it as CSV in either of
 * two layouts. Races are drawn meeting by meeting, and writing them draws nothing, so the same
 * seed, row count and realism give the same races in both layouts. A season can be written race by
 * race as it is drawn, or held in memory, where results and off times can be changed before a
 * range of its races is written. The order of the random draws is part of the outcome: adding or
 * moving one changes what follows it.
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

// A course's position here is stored in the race and goes into its id, so reordering the list
// changes ids as well as draws. The "(AW)" in a name is what selects the all-weather goings.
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

// The meeting code draws from these with a literal 6, and from the all-weather goings with a
// literal 3, so a change of length must be made there too.
constexpr std::array<const char*, 6> kTurfGoings = {"Firm",         "Good To Firm", "Good",
                                                    "Good To Soft", "Soft",         "Heavy"};
constexpr std::array<const char*, 3> kAllWeatherGoings = {"Standard", "Standard To Slow",
                                                          "Standard To Fast"};

// Names are built with a literal 16 for both word lists, so their lengths must stay in step with
// it.
constexpr std::array<const char*, 16> kFirstWords = {
    "Never", "River", "Sea",    "Golden", "Silver",  "Dark",  "Royal", "Wild",
    "Lucky", "Quiet", "Bright", "Storm",  "Morning", "Noble", "Swift", "Little"};
constexpr std::array<const char*, 16> kSecondWords = {
    "Dark",  "Dance", "Bird",   "Arrow", "Lady", "Prince", "Dream", "Spirit",
    "Glory", "Light", "Breeze", "Star",  "Rose", "King",   "Flyer", "Legend"};
// Chosen by the horse number modulo 4. As 4 divides 16, a first word always brings the same
// suffix: "Sea" is followed by " (IRE)" at the end of the name.
constexpr std::array<const char*, 4> kSuffixes = {"", " (GB)", " (IRE)", " (FR)"};

// Matched by position with the decimals below. The first three are the prices short enough to be
// marked as favourite.
constexpr std::array<const char*, 14> kPrices = {"4/6",  "Evens", "6/4",  "2/1",  "5/2",
                                                 "3/1",  "7/2",   "9/2",  "11/2", "7/1",
                                                 "10/1", "14/1",  "20/1", "33/1"};
// The fraction plus one: "5/2" at position 4 is 3.5 here.
constexpr std::array<double, 14> kDecimals = {1.67, 2.0, 2.5, 3.0,  3.5,  4.0,  4.5,
                                              5.5,  6.5, 8.0, 11.0, 15.0, 21.0, 34.0};

// Turns a horse number into the same name each time, apart from the case of the second word. Horse
// 18 takes words 18 % 16 = 2 and 18 / 16 = 1, giving "Sea Dance (IRE)".
std::string HorseName(int horse, bool otherCase) {
  const int pool = static_cast<int>(kFirstWords.size() * kSecondWords.size());
  std::string second = kSecondWords[static_cast<std::size_t>((horse / 16) % 16)];
  if (otherCase) {
    // Relies on the second words starting with a capital letter.
    second[0] = static_cast<char>(second[0] - 'A' + 'a');  // "Never dark"
  }
  std::string name = std::string(kFirstWords[static_cast<std::size_t>(horse % 16)]) + " " + second;
  // After 256 horses the word pairs repeat, so a number keeps the names apart: horse 274 has the
  // words of horse 18 and becomes "Sea Dance 2 (IRE)".
  if (horse >= pool) {
    name += ' ';
    name += std::to_string(horse / pool + 1);
  }
  return name + kSuffixes[static_cast<std::size_t>(horse % 4)];
}

// CSV quoting, in which a quote inside the field is doubled so that it does not end the field.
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

// "2m3½f"; a half straight after the miles as "1m0½f", or as real files
// write it, "1m½f".
std::string Distance(int furlongs, bool half, bool realistic) {
  std::string text;
  if (furlongs >= 8) {
    text = std::to_string(furlongs / 8) + "m";
  }
  // Whole miles need no furlong part, so 16 furlongs is just "2m", while 5 furlongs has no mile
  // part and is "5f".
  if (furlongs % 8 != 0 || half || furlongs < 8) {
    if (furlongs % 8 != 0 || furlongs < 8 || !realistic) {
      text += std::to_string(furlongs % 8);
    }
    if (half) {
      // The half sign in UTF-8, which takes two bytes.
      text += "\xC2\xBD";
    }
    text += "f";
  }
  return text;
}

// The layouts use different words for a kind, and "Flat" is in both: it is kind 0 for the scraper
// but kind 3, the bumper, in the other layout.
const char* KindText(std::size_t kind, bool scraper) {
  switch (kind) {
    case 0:
      return scraper ? "Flat" : "Other";
    case 1:
      return "Hurdle";
    case 2:
      return scraper ? "Chase" : "SteepleChase";
    default:
      return scraper ? "NH Flat" : "Flat";
  }
}

// The season race by race, from one stream of random numbers, whichever
// layout it is written in.
class RaceMaker {
 public:
  // There is one horse for every six rows but at least 50, so 600 rows share 100 horses. The
  // minimum also keeps the pool larger than the biggest field of 14, which the redrawing of
  // repeated horses needs in order to end.
  RaceMaker(int64_t rows, const SeasonOptions& options)
      : rows_(rows),
        realistic_(options.realistic),
        random_(options.seed),
        horses_(static_cast<int>(std::max<int64_t>(rows / 6, 50))),
        day_(std::chrono::year{2024} / 1 / 1) {}

  bool Done() const { return made_ >= rows_; }

  GeneratedRace Next() {
    // Both counters start at 0, so the first call opens a meeting too.
    if (race_ == races_) {
      StartMeeting();
    }
    const Course& course = kCourses[course_];
    GeneratedRace made;
    made.day = day_;
    made.course = course_;
    made.number = race_;
    // Races are 35 minutes apart: race 2, counting from 0, is off at 780 + 70 = 850 minutes, or
    // 2.10.
    made.offMinutes = 13 * 60 + race_ * 35;  // from 1.00 in the afternoon
    made.going = going_;
    // Over jumps: hurdles, chases and the odd bumper; on the Flat, Flat races.
    const int kindPick = Pick(10);
    // Over jumps, picks 0 to 4 are hurdles, 5 to 8 chases and 9 a bumper. The pick is made on the
    // Flat as well, where it is not used.
    made.kind = !course.jumps ? 0 : kindPick < 5 ? 1 : kindPick < 9 ? 2 : 3;
    made.furlongs = course.jumps ? 16 + Pick(10) : 5 + Pick(12);
    made.half = Pick(4) == 0;
    const int field = 5 + Pick(10);
    made.prize = 2000 + Pick(40) * 500;
    std::vector<int> draws(static_cast<std::size_t>(field));
    std::vector<int> cards(static_cast<std::size_t>(field));
    for (int runner = 0; runner < field; ++runner) {
      draws[static_cast<std::size_t>(runner)] = runner + 1;
      cards[static_cast<std::size_t>(runner)] = runner + 1;
    }
    // Draws are shuffled for jumps races too, though those are given no draw later. The card
    // numbers are shuffled only for realistic files, so the two modes part company in the random
    // stream here.
    std::shuffle(draws.begin(), draws.end(), random_);
    if (realistic_) {
      std::shuffle(cards.begin(), cards.end(), random_);
    }
    // The comma and the quotes in the name make the CSV quoting necessary.
    made.name = std::string(course.jumps ? "Novices' Hurdle" : "Handicap") + ", Class " +
                std::to_string(2 + Pick(5)) + " \"" + std::to_string(race_ + 1) + "\"";
    const std::chrono::year_month_day date{day_};
    // Built from the date, course and race: race 4 at course 3 on 2 March 2024 is 20240302034. The
    // last three digits hold at most 11 * 10 + 6 = 116, so they never run into the date.
    made.id = (static_cast<int64_t>(static_cast<int>(date.year())) * 10000 +
               static_cast<unsigned>(date.month()) * 100 + static_cast<unsigned>(date.day())) *
                  1000 +
              static_cast<int64_t>(course_) * 10 + race_;
    int placing = 0;
    // Stops in the middle of a field once the rows asked for are made, so the last race can have
    // fewer runners than were drawn for it.
    for (int runner = 0; runner < field && made_ < rows_; ++runner) {
      ++made_;
      GeneratedRunner kept;
      kept.horse = Pick(horses_);
      // A horse runs once in a race.
      while (realistic_ &&
             std::any_of(made.runners.begin(), made.runners.end(),
                         [&](const GeneratedRunner& r) { return r.horse == kept.horse; })) {
        kept.horse = Pick(horses_);
      }
      // The pick is skipped unless the file is realistic, as the condition stops at the first
      // false part.
      kept.name = HorseName(kept.horse, realistic_ && Pick(4) == 0);
      kept.cardNumber = cards[static_cast<std::size_t>(runner)];
      kept.age = course.jumps ? 4 + Pick(7) : 2 + Pick(5);
      kept.pounds = course.jumps ? 140 + Pick(28) : 112 + Pick(28);
      kept.price = static_cast<std::size_t>(Pick(kPrices.size()));
      // Only the first runner made can be favourite, so a race has one at most.
      kept.favourite = kept.price < 3 && runner == 0;
      kept.nonRunner = Pick(40) == 0;
      // Non-runners count as finished here, so code that reads this flag must test for a
      // non-runner first.
      kept.finished = kept.nonRunner || !course.jumps || Pick(12) != 0;
      kept.pulledUp = Pick(2) == 0;
      if (!kept.nonRunner && kept.finished) {
        // Places run without gaps in the order the finishers are made, skipping fallers and
        // non-runners.
        kept.placing = ++placing;
      }
      // Whole-number shares: a prize of 6000 pays 6000, 2000 and 1000.
      kept.won = kept.placing == 1   ? made.prize
                 : kept.placing == 2 ? made.prize / 3
                 : kept.placing == 3 ? made.prize / 6
                                     : 0;
      kept.draw = course.jumps ? 0 : draws[static_cast<std::size_t>(runner)];
      kept.rating = 50 + Pick(60);
      kept.topspeed = 40 + Pick(80);
      kept.pence = Pick(100);
      made.runners.push_back(std::move(kept));
    }
    if (realistic_) {
      // As results are published: the placed in order, then those that did
      // not finish, then the non-runners.
      std::stable_sort(made.runners.begin(), made.runners.end(),
                       [](const GeneratedRunner& a, const GeneratedRunner& b) {
                         // The sort is stable and places were given in order, so ranking by group
                         // alone keeps the finishers in finishing order.
                         const auto rank = [](const GeneratedRunner& runner) {
                           return runner.nonRunner ? 2 : runner.finished ? 0 : 1;
                         };
                         return rank(a) < rank(b);
                       });
    }
    // Moved on last, because the number, off time, name and id above all use the current value.
    ++race_;
    return made;
  }

 private:
  // The limit must be above zero, as it is the divisor of the remainder.
  int Pick(std::size_t below) { return static_cast<int>(random_() % static_cast<uint32_t>(below)); }
  int Pick(int below) { return Pick(static_cast<std::size_t>(below)); }

  // Moves on to the next day, except before the first meeting, and then picks a course, its going
  // and a programme of 6 or 7 races. One going holds for the whole meeting.
  void StartMeeting() {
    if (races_ > 0) {
      day_ += std::chrono::days{1};
    }
    course_ = static_cast<std::size_t>(Pick(kCourses.size()));
    const bool allWeather = std::string(kCourses[course_].name).find("(AW)") != std::string::npos;
    going_ = allWeather ? kAllWeatherGoings[static_cast<std::size_t>(Pick(3))]
                        : kTurfGoings[static_cast<std::size_t>(Pick(6))];
    races_ = 6 + Pick(2);
    race_ = 0;
  }

  int64_t rows_;
  bool realistic_;
  std::mt19937 random_;
  int horses_;
  std::chrono::sys_days day_;
  // Rows made so far, non-runners included.
  int64_t made_ = 0;
  std::size_t course_ = 0;
  std::string going_;
  int races_ = 0;
  int race_ = 0;
};

// The columns must stay in the order of the format strings used for the rows.
void WriteHeader(std::ostream& out, resultsfile::Layout layout, bool realistic) {
  if (layout == resultsfile::Layout::kScraper) {
    out << (realistic ? "race_id," : "")
        << "date,course,off,race_name,type,class,dist,dist_f,going,ran,num,pos,draw,horse,"
           "horse_id,age,wgt,lbs,jockey,trainer,or,rpr,sp,dec,prize,comment\n";
  } else {
    out << "RaceId,CourseName,Off,RaceName,RaceType,DistanceInFurlongs,Going,HorseId,HorseName,"
           "Age,StallNumber,Weight,WeightInPounds,FractionalOdds,DecimalOdds,ResultStatus,"
           "FinishingPosition,RaceCardNumber\n";
  }
}

// The data set's race ids are of another series than the scraper's, as
// real files' are.
constexpr int64_t kDataSetIds = 900000000000;

// Writes one row per runner and adds to the counts, which the caller carries from race to race.
void WriteRace(std::ostream& out, resultsfile::Layout layout, bool realistic,
               const GeneratedRace& race, SeasonCounts& counts) {
  const bool scraper = layout == resultsfile::Layout::kScraper;
  const Course& course = kCourses[race.course];
  const std::chrono::year_month_day date{race.day};
  const int hour24 = race.offMinutes / 60;
  const int hour12 = hour24 > 12 ? hour24 - 12 : hour24;
  const int minute = race.offMinutes % 60;
  const char* kind = KindText(race.kind, scraper);
  // The runners that ran: a realistic file's "ran" leaves out the
  // non-runners, as results are published.
  const int field = static_cast<int>(
      realistic ? std::count_if(race.runners.begin(), race.runners.end(),
                                [](const GeneratedRunner& r) { return !r.nonRunner; })
                : static_cast<std::ptrdiff_t>(race.runners.size()));
  ++counts.races;
  // A longer row would be cut to fit, losing its newline and joining the next one, so new columns
  // must leave it room.
  char line[640];
  for (const GeneratedRunner& runner : race.runners) {
    ++counts.rows;
    std::string position;
    // Tested before the finished flag, which is also true for non-runners.
    if (runner.nonRunner) {
      ++counts.nonRunners;
      position = "NR";
    } else if (!runner.finished) {
      position = runner.pulledUp ? "PU" : "F";
    } else {
      position = std::to_string(runner.placing);
    }
    const std::string sp = std::string(kPrices[runner.price]) + (runner.favourite ? "F" : "");
    // A draw of 0, as in jumps races, is written as an empty field.
    const std::string draw = runner.draw == 0 ? "" : std::to_string(runner.draw);
    if (scraper) {
      const std::string id = realistic ? std::to_string(race.id) + "," : "";
      std::snprintf(
          line, sizeof line,
          "%s%04d-%02u-%02u,%s,%d:%02d,%s,%s,Class %d,%s,%d%sf,%s,%d,%d,%s,%s,%s,"
          "%d,%d,%d-%d,%d,A Jockey,B Trainer,%d,%d,%s,%.2f,%d.%02d,%s\n",
          id.c_str(), static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
          static_cast<unsigned>(date.day()), course.name, hour12, minute, Quoted(race.name).c_str(),
          kind, 2 + race.number % 5, Distance(race.furlongs, race.half, realistic).c_str(),
          race.furlongs, race.half ? ".5" : "", race.going.c_str(), field, runner.cardNumber,
          position.c_str(), draw.c_str(), runner.name.c_str(), runner.horse + 1000, runner.age,
          runner.pounds / 14, runner.pounds % 14, runner.pounds, runner.rating, runner.topspeed,
          sp.c_str(), kDecimals[runner.price], runner.won, runner.pence,
          runner.finished ? "\"Chased leaders, \"\"kept on\"\"\"" : "\"Fell, at the 4th\"");
    } else {
      const char* status = runner.nonRunner   ? "NonRunner"
                           : !runner.finished ? (runner.pulledUp ? "PulledUp" : "Fell")
                                              : "CompletedRace";
      char off[32];
      // 13:35 is written "1:35:00 PM" in a realistic file and "13:35:00" otherwise.
      if (realistic) {
        std::snprintf(off, sizeof off, "%d:%02d:00 %s", hour12, minute, hour24 >= 12 ? "PM" : "AM");
      } else {
        std::snprintf(off, sizeof off, "%02d:%02d:00", hour24, minute);
      }
      // The data set's pounds, as real ones are, at times stones * 16 + pounds.
      const int pounds = realistic ? runner.pounds / 14 * 16 + runner.pounds % 14 : runner.pounds;
      // 150 pounds is 10 stone 10, which a realistic file gives as 10 * 16 + 10 = 170. The row of
      // a non-runner is written that way too but not counted.
      if (pounds != runner.pounds && !runner.nonRunner) {
        ++counts.weightDisagreements;
      }
      std::snprintf(line, sizeof line,
                    "%lld,%s,%02u/%02u/%04d %s,%s,%s,%d%s,%s,H%d,%s,%d,%s,%d-%d,%d,"
                    "%s,%.2f,%s,%d,%d\n",
                    static_cast<long long>(kDataSetIds + race.id), course.name,
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                    static_cast<int>(date.year()), off, Quoted(race.name).c_str(), kind,
                    race.furlongs, race.half ? ".5" : ".0", race.going.c_str(), runner.horse,
                    runner.name.c_str(), runner.age, draw.c_str(), runner.pounds / 14,
                    runner.pounds % 14, pounds, sp.c_str(), kDecimals[runner.price], status,
                    runner.placing, runner.cardNumber);
    }
    out << line;
  }
}

}  // namespace

// Holds the whole season in memory so that it can be changed or written in parts. With no rows
// asked for, it has no races.
GeneratedSeason MakeSeason(int64_t rows, const SeasonOptions& options) {
  GeneratedSeason season;
  season.realistic = options.realistic;
  RaceMaker maker(rows, options);
  while (!maker.Done()) {
    season.races.push_back(maker.Next());
    season.rows += static_cast<int64_t>(season.races.back().runners.size());
  }
  return season;
}

// Writes the races from first up to, but not including, end. The header comes with every call, so
// a range makes a complete CSV on its own; an end past the season is brought back to its size, and
// the counts cover only the races written.
SeasonCounts WriteRaces(std::ostream& out, resultsfile::Layout layout,
                        const GeneratedSeason& season, std::size_t first, std::size_t end) {
  WriteHeader(out, layout, season.realistic);
  SeasonCounts counts;
  for (std::size_t race = first; race < std::min(end, season.races.size()); ++race) {
    WriteRace(out, layout, season.realistic, season.races[race], counts);
  }
  return counts;
}

// Swaps first and second in every so-many-th race, counted from one: with 3, races 2, 5 and 8 by
// index. Returns the number of rows changed, two for a swapped race.
int64_t CorrectResults(GeneratedSeason& season, int every) {
  int64_t changed = 0;
  for (std::size_t race = static_cast<std::size_t>(every) - 1; race < season.races.size();
       race += static_cast<std::size_t>(every)) {
    std::vector<GeneratedRunner>& runners = season.races[race].runners;
    const auto placed = [&runners](int placing) {
      return std::find_if(runners.begin(), runners.end(), [placing](const GeneratedRunner& runner) {
        return runner.placing == placing;
      });
    };
    const auto winner = placed(1);
    const auto second = placed(2);
    // A race without two finishers has nothing to swap and is left alone.
    if (winner == runners.end() || second == runners.end()) {
      continue;
    }
    std::swap(winner->placing, second->placing);
    std::swap(winner->won, second->won);
    if (season.realistic) {
      // Realistic races list finishers in order, so the runners change position as well. It comes
      // last because afterwards each iterator points at the other horse.
      std::iter_swap(winner, second);
    }
    changed += 2;
  }
  return changed;
}

// Moves the off of every so-many-th race five minutes later and returns the number of races
// changed. The race id was fixed when the race was made and does not change.
int64_t CorrectOffs(GeneratedSeason& season, int every) {
  int64_t changed = 0;
  for (std::size_t race = static_cast<std::size_t>(every) - 1; race < season.races.size();
       race += static_cast<std::size_t>(every)) {
    season.races[race].offMinutes += 5;
    ++changed;
  }
  return changed;
}

// Writes each race as soon as it is drawn and then drops it, so a large season needs little
// memory. The output is the same as making the season first and writing all of its races.
SeasonCounts WriteSeason(std::ostream& out, resultsfile::Layout layout, int64_t rows,
                         const SeasonOptions& options) {
  WriteHeader(out, layout, options.realistic);
  SeasonCounts counts;
  RaceMaker maker(rows, options);
  while (!maker.Done()) {
    WriteRace(out, layout, options.realistic, maker.Next(), counts);
  }
  return counts;
}

// For callers that choose only the seed; the other options keep their defaults.
SeasonCounts WriteSeason(std::ostream& out, resultsfile::Layout layout, int64_t rows,
                         uint32_t seed) {
  SeasonOptions options;
  options.seed = seed;
  return WriteSeason(out, layout, rows, options);
}

}  // namespace testing_support
