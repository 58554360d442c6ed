/*
 * Turns the recorded steps of a field's rating and ranking into sentences, runner by runner, and
 * lays them out as fixed-width text. ExplainField first gathers the names by entry number, since a
 * placing line names the rival, then gives each runner its rating steps followed by its part in
 * the ranking's challenges. BlockOf sets one runner out as header and step lines, and
 * PrintedExplanation joins those blocks under the race's heading. Outcomes and points are read
 * from the records, not judged again here. Two numberings run side by side: the ranked table goes
 * by final position, the step records by entry number.
 */
#include "report/explanation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <string_view>

#include "rating/rating_rules.h"
#include "report/report_lines.h"
#include "text/ordinal.h"
#include "text/right_aligned.h"
#include "text/utf8.h"
#include "text/wrap.h"

namespace report {

namespace {

using rating::BaseFrom;
using rating::Challenge;
using rating::CourseOutcome;
using rating::MarketOutcome;
using rating::RankingSteps;
using rating::RatingSteps;
using rating::StandardFrom;
using text::LeftAligned;
using text::Ordinal;
using text::RightAligned;

// A step line: two blanks, the step in 9 columns, its points right-aligned
// in 6, two blanks, then the reason, which goes on under itself.
constexpr std::size_t kStepIndent = 2;
constexpr std::size_t kStepWidth = 9;
constexpr std::size_t kPointsWidth = 6;
// 2 + 9 + 6 + 2 = 19 columns stand before the reason, and AddStepLines indents the lines that
// continue it by the same 19.
constexpr std::size_t kWhyColumn = kStepIndent + kStepWidth + kPointsWidth + 2;
constexpr std::size_t kWhyWidth = kExplanationWidth - kWhyColumn;
// A header line: the position in 2 columns and a blank, the name, and
// "RATING n" at the right-hand end.
constexpr std::size_t kPositionWidth = 3;

// Nine characters, which fills the step column exactly; a narrower kStepWidth would have no room
// for it.
constexpr std::string_view kNoChange = "no change";

// Only a gain needs its sign added: 5 gives "+5", while -3 already has its sign and 0 stays "0".
std::string Signed(int32_t points) {
  std::string text = std::to_string(points);
  if (points > 0) {
    text.insert(text.begin(), '+');
  }
  return text;
}

std::string Percent(int16_t chance) {
  return std::to_string(chance) + "%";
}

std::string MonthName(int16_t month) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  // A month outside 1 to 12 is written as its number, which also keeps the index below inside the
  // table.
  if (month < 1 || month > 12) {
    return "month " + std::to_string(month);
  }
  return std::string(kMonths[static_cast<std::size_t>(month - 1)]);
}

std::string_view RaceTypeName(racecard::RaceType type) {
  switch (type) {
    case racecard::kFlat:
      return "Flat";
    case racecard::kHurdle:
      return "Hurdle";
    case racecard::kChase:
      return "Chase";
    case race::RaceKind::kBumper:
      break;  // not a race the method rates
  }
  return "Flat";
}

std::string Pounds(int32_t pounds) {
  return std::to_string(pounds) + " lb";
}

std::string Furlongs(int32_t furlongs) {
  return std::to_string(furlongs) + " f";
}

std::string Days(int32_t days) {
  return std::to_string(days) + (days == 1 ? " day" : " days");
}

// The reach of the distance rule: "within a furlong".
std::string WithinTheDistanceRule() {
  // The wording follows the rule's own constant at compile time, so a reach changed to 2 would
  // read "within 2 f" with no edit here.
  if constexpr (rating::kDistanceMatchFurlongs == 1) {
    return "within a furlong";
  } else {
    return "within " + Furlongs(rating::kDistanceMatchFurlongs);
  }
}

// The three chances from the oldest race to the last; every list of chances
// runs in that order.
std::string ChancesInOrder(const RatingSteps& s) {
  // Slot 1 is the last race and slot 3 the oldest, hence the descending indices: chances of 30, 20
  // and 10 in slots 1 to 3 read "10%, 20% then 30%".
  return Percent(s.chances[3]) + ", " + Percent(s.chances[2]) + " then " + Percent(s.chances[1]);
}

std::string BaseWhy(const RatingSteps& s) {
  switch (s.baseFrom) {
    case BaseFrom::kLastRace:
      return Percent(s.chances[1]) + " chance in its last race";
    case BaseFrom::kMeanOfTwo:
      return "mean of its last two chances, " + Percent(s.chances[2]) + " then " +
             Percent(s.chances[1]);
    // Leaves the switch for the shared return below, so that the function returns a sentence on
    // every path.
    case BaseFrom::kMiddleOfThree:
      break;
  }
  return "middle of its last three chances, " + ChancesInOrder(s);
}

// The scale's inputs: age, distance (and the distance the scale read, when
// today's is beyond it), month and race type.
std::string ScaleInputs(const RatingSteps& s) {
  std::string distance = Furlongs(s.furlongs);
  if (s.scaleFurlongs != s.furlongs) {
    distance += " read as " + Furlongs(s.scaleFurlongs);
  }
  return "age " + std::to_string(s.age) + ", " + distance + ", " + MonthName(s.month) + ", " +
         std::string(RaceTypeName(s.raceType));
}

std::string WeightWhy(const RatingSteps& s) {
  // One figure is enough when the weight is the standard; otherwise both are given, so that the
  // reader can see the difference the step is about.
  const std::string carries =
      s.weightCarried == s.standardWeight
          ? "carries its standard " + Pounds(s.standardWeight)
          : "carries " + Pounds(s.weightCarried) + ", standard " + Pounds(s.standardWeight);
  const std::string raceType(RaceTypeName(s.raceType));
  switch (s.standardFrom) {
    // The two fixed standards depend on race type and a least age alone, so distance and month are
    // left out of the reason.
    case StandardFrom::kFixedFlat:
      return carries + " (" + raceType + ", age " + std::to_string(rating::kFixedFlatAge) +
             " or more)";
    case StandardFrom::kFixedJumps:
      return carries + " (" + raceType + ", age " + std::to_string(rating::kFixedJumpsAge) +
             " or more)";
    case StandardFrom::kOffScale:
      return carries + ": age " + std::to_string(s.age) + " is not on the scale";
    case StandardFrom::kScale:
      break;
  }
  // Here a standard of 0 marks a gap in the scale, not a weight. The inputs are listed so that the
  // reader can tell which entry was looked up.
  if (s.standardWeight == 0) {
    return carries + ": the scale has no weight for " + ScaleInputs(s);
  }
  return carries + " (" + ScaleInputs(s) + ")";
}

std::string MarketWhy(const RatingSteps& s) {
  switch (s.market) {
    case MarketOutcome::kRisingWithForm:
      // The trend quoted here is the rule's constant, whereas the unsteady case at the end quotes
      // the trend recorded for the runner.
      return "chances rose " + ChancesInOrder(s) + ", and it was placed: trend " +
             Signed(rating::kRisingMarketTrend);
    case MarketOutcome::kRisingShortOdds:
      return "chances rose " + ChancesInOrder(s) + ", but the last is not above " +
             Percent(rating::kRisingMarketChanceAbove);
    case MarketOutcome::kRisingNoForm:
      return "chances rose " + ChancesInOrder(s) +
             ", but unplaced in its last two races and not 2nd or 3rd in the one before";
    case MarketOutcome::kFalling:
      return "chances fell " + ChancesInOrder(s);
    case MarketOutcome::kNoSteadyTrend:
      break;
  }
  // An unsteady market can still have a trend recorded. It is quoted only when it is not zero: 6
  // reads "market not steady (trend +6)".
  return s.marketTrend == 0 ? std::string("market not steady")
                            : "market not steady (trend " + Signed(s.marketTrend) + ")";
}

// Days are counted between day numbers, which give every month 30 days.
std::string AbsenceWhy(const RatingSteps& s) {
  std::string why = Days(s.daysSinceLastRace) + " since its last race (counted in " +
                    std::to_string(racecard::kDayNumberMonthDays) + "-day months)";
  if (s.lastRaceLastYear) {
    why += ", run last year";
  }
  // The limit is mentioned only when the absence changed the points; otherwise the count of days
  // stands alone.
  if (s.absencePoints != 0) {
    why += ": more than " + std::to_string(rating::kAbsenceDaysAllowed);
  }
  return why;
}

std::string CourseWhy(const RatingSteps& s) {
  switch (s.course) {
    case CourseOutcome::kWinListedToday:
      return "last win on a listed course, as today's is";
    case CourseOutcome::kWinListedNotToday:
      return "last win on a listed course, today's is not listed";
    case CourseOutcome::kWinNotListed:
      return "last win not on a listed course";
    case CourseOutcome::kNoWin:
      break;
  }
  return "no win in its races";
}

// The rule reads all three race slots, so with fewer than three races a slot
// left empty, with its distance, can be the one within reach of today's.
std::string DistanceWhy(const RatingSteps& s) {
  const std::string within = WithinTheDistanceRule() + " of " + Furlongs(s.furlongs);
  // A race really run is tested first, so the empty slot is blamed only when no true race was
  // within reach.
  if (s.raceMatched) {
    return "has run " + within;
  }
  if (s.emptySlotMatched) {
    return "only a race slot left empty is " + within + ": the rating counts it as " +
           Furlongs(s.emptySlotFurlongs) + ", not a race it ran";
  }
  return "no past race " + within;
}

std::string TrendWhy(const RatingSteps& s) {
  const std::string rating = "rating " + std::to_string(s.ratingBeforeTrend);
  const std::string above = "above " + std::to_string(rating::kTrendAddedAbove);
  // The rating quoted is the one before the trend went in, the figure that was held against the
  // threshold; the final rating could seem to contradict the sentence.
  return s.trendAdded ? rating + " is " + above + ": market trend " + Signed(s.trend) + " added"
                      : "trend " + Signed(s.trend) + " not added: " + rating + " not " + above;
}

// The steps of the rating itself, in the order the rating takes them. A step
// that gave no points is kept only when it says something.
std::vector<ExplainedStep> RatingStepsOf(const RatingSteps& s) {
  // With no past race this is the only rating step. BlockOf looks for the label "record" and
  // prints the line although its points are 0, so the two must change together.
  if (s.noPastRace) {
    return {{"record", 0, "no record of it having raced before: rated 0"}};
  }
  std::vector<ExplainedStep> steps;
  // These six steps are listed even at 0 points; BlockOf later gathers the reasons of those that
  // changed nothing into one line. The base must keep its label, which BlockOf tests to print it
  // without a sign.
  steps.push_back({"base", s.base, BaseWhy(s)});
  steps.push_back({"weight", s.weightPoints, WeightWhy(s)});
  steps.push_back({"market", s.marketPoints, MarketWhy(s)});
  steps.push_back({"absence", s.absencePoints, AbsenceWhy(s)});
  steps.push_back({"course", s.coursePoints, CourseWhy(s)});
  steps.push_back({"distance", s.distancePoints, DistanceWhy(s)});
  if (s.longestOdds) {
    steps.push_back({"odds", s.oddsPoints, "every price longer than 99/1"});
  }
  // Either figure is reason enough: a trend of +6 that was not added has 0 points but still needs
  // explaining, while a trend of 0 with no points says nothing.
  if (s.trendPoints != 0 || s.trend != 0) {
    steps.push_back({"trend", s.trendPoints, TrendWhy(s)});
  }
  // The points are the size of the lift, so taking them from the floor gives back the earlier
  // rating: with a floor of 10 and a lift of 4 the line would read "raised to 10 from 6".
  if (s.floorPoints != 0) {
    steps.push_back({"floor", s.floorPoints,
                     "raised to " + std::to_string(rating::kRatingFloor) + " from " +
                         std::to_string(rating::kRatingFloor - s.floorPoints)});
  }
  // The ceiling is the largest int16_t, 32767.
  if (s.capPoints != 0) {
    steps.push_back({"cap", s.capPoints,
                     "held at " + std::to_string(std::numeric_limits<int16_t>::max()) +
                         ", the highest rating"});
  }
  return steps;
}

// What the placing lines read of the field: the name and the rating record
// of each runner by its entry number.
struct FieldView {
  // Held by reference, so a view must not outlive the FieldSteps it was made from.
  const rating::FieldSteps& steps;
  racecard::RunnerColumn<std::string> names{};
};

// "form score 6 (market trend 0 + wins and seconds 1 + placed prizes 5)": the
// score the adjustment compares, with its parts when the record gives them.
std::string FormScore(int32_t score, const RatingSteps& s) {
  const std::string number = "form score " + std::to_string(score);
  if (s.noPastRace) {
    return number + " (no record)";
  }
  // The parts are shown only when they add up to the score that was compared. Parts of 0, 1 and 5
  // are listed for a score of 6; for a score of 7 the number stands alone, so that no false sum is
  // printed.
  if (int32_t{s.trend} + s.winsAndSeconds + s.placedPrizeThousands != score) {
    return number;
  }
  return number + " (market trend " + Signed(s.trend) + " + wins and seconds " +
         std::to_string(s.winsAndSeconds) + " + placed prizes " +
         std::to_string(s.placedPrizeThousands) + ")";
}

// The own score against the other runner's: "beats X's 4", "ties with X's 4,
// and a tie keeps the higher place", or the verb given.
std::string Against(const FieldView& view, int16_t own, int32_t ownScore, int16_t other,
                    int32_t otherScore, std::string_view lowerVerb) {
  const std::size_t ownSlot = static_cast<std::size_t>(own);
  const std::string theirs =
      view.names[static_cast<std::size_t>(other)] + "'s " + std::to_string(otherScore);
  // Only the runner's own score is broken into its parts; the rival's is a bare number, which
  // keeps the sentence short.
  const std::string score = FormScore(ownScore, view.steps.runners[ownSlot]);
  if (ownScore > otherScore) {
    return score + " beats " + theirs;
  }
  // The wording names neither side as the winner of the tie, so the same sentence serves the
  // challenger and the defender.
  if (ownScore == otherScore) {
    return score + " ties with " + theirs + ", and a tie keeps the higher place";
  }
  return score + " " + std::string(lowerVerb) + " " + theirs;
}

// "rated 41 (40 + 1)"; the highest rating stays as it is.
std::string OnePointAbove(int16_t rating, int16_t after) {
  if (after == rating) {
    return "rated " + std::to_string(after) + ", the highest";
  }
  return "rated " + std::to_string(after) + " (" + std::to_string(rating) + " + " +
         std::to_string(rating::kPlacingPoint) + ")";
}

// What one challenge meant for the runner with this entry number, if it took
// part; each line names the runner it was compared with.
std::optional<ExplainedStep> PlacingOf(const FieldView& view, const Challenge& c, int16_t entry) {
  // A challenge that was not made gives no line, and its other fields are not read.
  if (!c.made) {
    return std::nullopt;
  }
  // The challenger starts from c.position and tries for the place above it: position 3 makes 2 the
  // contested place and 3 the one it falls back on.
  const std::string above = Ordinal(c.position - 1);
  const std::string below = Ordinal(c.position);
  const std::string& challenger = view.names[static_cast<std::size_t>(c.challenger)];
  const std::string& defender = view.names[static_cast<std::size_t>(c.defender)];
  // Each side's sentence puts its own score first. The verb passed in is used only when that score
  // is the lower one, so a beaten defender reads "form score 4 against X's 6".
  const auto challengerSays = [&] {
    return Against(view, c.challenger, c.challengerScore, c.defender, c.defenderScore,
                   "does not beat");
  };
  const auto defenderSays = [&] {
    return Against(view, c.defender, c.defenderScore, c.challenger, c.challengerScore, "against");
  };
  // The winner is rated from the defender's rating, not its own, so its gain can be more than the
  // placing point. A challenger on 38 that beats a defender on 40 and is rated 41 shows +3,
  // explained as "rated 41 (40 + 1)".
  if (entry == c.challenger && c.challengerWon) {
    return ExplainedStep{"placing", int32_t{c.ratingAfter} - c.challengerRating,
                         "took " + above + " place from " + defender + ": " + challengerSays() +
                             "; " + OnePointAbove(c.defenderRating, c.ratingAfter)};
  }
  if (entry == c.challenger) {
    return ExplainedStep{"placing", 0, "stayed " + below + ": " + challengerSays()};
  }
  // Losing the place costs no points: the defender's line has 0 and only tells why it moved down.
  if (entry == c.defender && c.challengerWon) {
    return ExplainedStep{"placing", 0,
                         "lost " + above + " place to " + challenger + ": " + defenderSays()};
  }
  // A defender that holds its place may gain as well, so its points are the difference between its
  // rating after and before.
  if (entry == c.defender) {
    return ExplainedStep{"placing", int32_t{c.ratingAfter} - c.defenderRating,
                         "kept " + above + " place against " + challenger + ": " + defenderSays() +
                             "; top two within " + std::to_string(rating::kCloseRatingGap)};
  }
  return std::nullopt;
}

int16_t PositionOf(const racecard::RunnerColumn<int16_t>& entries, int count, int16_t entry) {
  // Positions start at 1, which leaves 0 free to mean that the entry is not among the first
  // `count`.
  for (int p = 1; p <= count; ++p) {
    if (entries[static_cast<std::size_t>(p)] == entry) {
      return static_cast<int16_t>(p);
    }
  }
  return 0;
}

// The ranking's part: the two challenges in the order they were made, or the
// gap that kept the top two from the adjustment.
void AddPlacing(RunnerExplanation& runner, const FieldView& view) {
  const RankingSteps& ranking = view.steps.ranking;
  // The place by rating alone, before any challenge; set against the final position below, it
  // shows whether the runner moved.
  const int16_t sortedAt = PositionOf(ranking.sortedEntry, ranking.count, runner.entry);
  // The gap is the one between the first two, so only they are told of it, and only when there are
  // two runners to compare.
  if (ranking.count >= 2 && !ranking.adjusted && sortedAt >= 1 && sortedAt <= 2) {
    runner.steps.push_back({"placing", 0,
                            "top two " + std::to_string(ranking.gap) + " points apart, more than " +
                                std::to_string(rating::kCloseRatingGap) +
                                ": no close-rating adjustment"});
    return;
  }
  std::string moves;
  // Third against second comes first because its winner is the one who may go on to challenge the
  // leader. One runner can therefore collect two lines, and `moves` joins their reasons with "; ".
  for (const Challenge* c : {&ranking.thirdAgainstSecond, &ranking.secondAgainstFirst}) {
    if (std::optional<ExplainedStep> step = PlacingOf(view, *c, runner.entry)) {
      moves += moves.empty() ? "" : "; ";
      // The reason must be copied before the step is moved into the list, which may leave its text
      // empty.
      moves += step->why;
      runner.steps.push_back(std::move(*step));
    }
  }
  // A runner missing from the sorted entries has 0 here and is not said to have moved. One sorted
  // third that ends first gets a move from 3 to 1, with both reasons.
  if (sortedAt != 0 && sortedAt != runner.position) {
    runner.moved = RankingMove{sortedAt, runner.position, moves};
  }
}

// A word as the wrapping sees it, without the punctuation after it.
std::string_view Bare(std::string_view word) {
  while (!word.empty() &&
         (word.back() == ',' || word.back() == ';' || word.back() == ':' || word.back() == ')')) {
    // Repeated so that several marks go at once: "1);" becomes "1". An opening bracket stays, so
    // "(40" does not count as a number.
    word.remove_suffix(1);
  }
  return word;
}

bool IsNumber(std::string_view word) {
  word = Bare(word);
  if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
    // One sign is dropped, so "+6" is a number; a lone "+" is left empty and is refused by the
    // test below, as all_of alone would accept an empty word.
    word.remove_prefix(1);
  }
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    // The cast matters because isdigit is undefined for a negative char, which a byte of a UTF-8
    // name can be.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

// A figure stays on the line of what it counts: a number with the unit after
// it ("8 f", "126 lb", "14 days") and with the word before it ("score 6",
// "trend +6"); and a sum does not start a line with its "+".
bool KeepsTogether(std::string_view before, std::string_view after) {
  static constexpr std::array<std::string_view, 5> kUnits = {"f", "lb", "day", "days", "points"};
  // The unit is compared without its punctuation, so "14 days," holds together just as "14 days"
  // does.
  if (IsNumber(before) && std::find(kUnits.begin(), kUnits.end(), Bare(after)) != kUnits.end()) {
    return true;
  }
  // The last character must be a letter, so a word that ends in a comma or colon does not hold the
  // number after it and the line may break there.
  const bool wordBefore =
      !before.empty() && std::isalpha(static_cast<unsigned char>(before.back())) != 0;
  // The rules chain: in "standard 126 lb" the word holds the number and the number holds its unit.
  // The "+" is matched only as a word of its own, as in a sum, not as the sign of "+6".
  return (wordBefore && IsNumber(after)) || after == "+";
}

void AddStepLines(std::vector<std::string>& lines, std::string_view step, const std::string& points,
                  std::string_view why) {
  const std::vector<std::string> whyLines = text::WrapWords(why, kWhyWidth, KeepsTogether);
  for (std::size_t k = 0; k < whyLines.size(); ++k) {
    std::string line(kStepIndent, ' ');
    if (k == 0) {
      line += LeftAligned(step, kStepWidth) + RightAligned(points, static_cast<int>(kPointsWidth)) +
              "  ";
    } else {
      // The indent is already in the line, so 19 - 2 = 17 more blanks bring the continuation under
      // the start of the reason.
      line.append(kWhyColumn - kStepIndent, ' ');
    }
    line += whyLines[k];
    lines.push_back(std::move(line));
  }
}

}  // namespace

std::vector<RunnerExplanation> ExplainField(const racecard::RunnerTable& ranked,
                                            const rating::FieldSteps& steps) {
  int count = ranked.runnerCount;
  // The limit is applied before the count is used as an index; positions past it get no
  // explanation.
  if (count > racecard::kMostFieldRunners) {
    count = racecard::kMostFieldRunners;
  }
  FieldView view{steps};
  // All names are filled in before any runner is explained, since a placing line may name a rival
  // that stands lower in the table.
  for (int p = 1; p <= count; ++p) {
    const auto slot = static_cast<std::size_t>(p);
    // Past the ranking's count, position and entry are taken to be the same. Within it, a
    // finalEntry[1] of 3 puts the top name in names[3].
    const auto entry = p <= steps.ranking.count ? steps.ranking.finalEntry[slot] : p;
    view.names[static_cast<std::size_t>(entry)] = ranked.name[slot];
  }
  std::vector<RunnerExplanation> field;
  for (int p = 1; p <= count; ++p) {
    const auto slot = static_cast<std::size_t>(p);
    RunnerExplanation runner;
    runner.position = static_cast<int16_t>(p);
    // The same fallback as in the loop above; if the two differed, a runner's steps and the names
    // quoted in them would belong to different horses.
    runner.entry = p <= steps.ranking.count ? steps.ranking.finalEntry[slot] : runner.position;
    runner.name = ranked.name[slot];
    runner.rating = ranked.rating[slot];
    // Name and rating come from the ranked table by position, but the steps must be fetched by
    // entry number.
    runner.steps = RatingStepsOf(steps.runners[static_cast<std::size_t>(runner.entry)]);
    // Called last because it reads the entry and position set above and adds its lines after the
    // rating steps.
    AddPlacing(runner, view);
    field.push_back(std::move(runner));
  }
  return field;
}

ExplanationBlock BlockOf(const RunnerExplanation& runner, text::Measure measure) {
  ExplanationBlock block;
  const std::string rating = "RATING " + std::to_string(runner.rating);
  // The 1 keeps a blank between name and rating: "RATING 41" takes 9 columns, so the name has the
  // full width less 3 + 1 + 9 = 13.
  const std::size_t nameWidth = kExplanationWidth - kPositionWidth - 1 - rating.size();
  const std::vector<std::string> nameLines = text::WrapWords(runner.name, nameWidth);
  for (std::size_t k = 0; k < nameLines.size(); ++k) {
    std::string line = k == 0 ? RightAligned(std::to_string(runner.position),
                                             static_cast<int>(kPositionWidth) - 1) +
                                    " "
                              : std::string(kPositionWidth, ' ');
    line += nameLines[k];
    if (k == 0) {
      // The first line is padded to just short of the rating, which puts the rating at the
      // right-hand end; a long name's further lines carry no rating.
      line = LeftAligned(line, kExplanationWidth - rating.size(), measure) + rating;
    }
    block.header.push_back(std::move(line));
  }

  std::string unchanged;
  for (const ExplainedStep& step : runner.steps) {
    if (step.step == "base") {
      // The base is where the rating starts, not a change to it, so it is printed as "40" and not
      // "+40".
      AddStepLines(block.steps, step.step, std::to_string(step.points), step.why);
    } else if (step.points != 0 || step.step == "record" || step.step == "placing") {
      // A record or placing line is kept even at 0 points, because it tells what happened to the
      // runner and not merely that a rule had no effect.
      AddStepLines(block.steps, step.step, Signed(step.points), step.why);
    } else {
      unchanged += unchanged.empty() ? "" : "; ";
      unchanged += step.why;
    }
  }
  if (!unchanged.empty()) {
    // Written after the loop, so the gathered reasons come last in the block, below any placing
    // lines.
    AddStepLines(block.steps, kNoChange, "0", unchanged);
  }
  return block;
}

std::string ExplanationHeading(const racecard::RaceCard& card) {
  return CourseAndTimeLine(card);
}

std::vector<std::string> PrintedExplanation(const racecard::RaceCard& card,
                                            const std::vector<RunnerExplanation>& field) {
  std::vector<std::string> lines;
  // The printed copy measures in columns here and in BlockOf alike, so heading and blocks are laid
  // out by one measure.
  lines.push_back(CourseAndTimeLine(card, text::Measure::kColumns));
  lines.emplace_back(kExplanationTitle);
  for (const RunnerExplanation& runner : field) {
    const ExplanationBlock block = BlockOf(runner, text::Measure::kColumns);
    // An empty line goes before each runner, which also parts the first one from the title.
    lines.emplace_back();
    lines.insert(lines.end(), block.header.begin(), block.header.end());
    lines.insert(lines.end(), block.steps.begin(), block.steps.end());
  }
  lines.insert(lines.end(), 3, std::string());
  return lines;
}

}  // namespace report
