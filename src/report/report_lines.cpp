#include "report/report_lines.h"

#include "report/forecast.h"
#include "text/right_aligned.h"

namespace report {

namespace {

constexpr int kNameWidth = 20;
constexpr int kCourseWidth = 20;
constexpr int kTimeWidth = 20;
constexpr int kRatingWidth = 6;
constexpr int kForecastWidth = 6;
constexpr int kGoingWidth = 18;
constexpr int kClosingEmptyLines = 3;

constexpr std::string_view kNoRecordText = " There is no record of this horse having raced before.";

using text::RightAligned;

}  // namespace

int ReportedCount(const racecard::RunnerTable& runners) {
  return runners.runnerCount < racecard::kMaxRunners ? runners.runnerCount : racecard::kMaxRunners;
}

std::string CourseAndTimeLine(const racecard::RaceCard& card) {
  return RightAligned(card.course, kCourseWidth) + RightAligned(card.time, kTimeWidth);
}

std::string TopRatedName(const racecard::RunnerTable& runners) {
  return RightAligned(runners.name[1], kNameWidth);
}

std::string RatingLine(const racecard::RunnerTable& runners, int16_t total) {
  const int16_t rating = runners.rating[1];
  std::string line = " RATING:- " + std::to_string(rating) + " FORECAST SP:- ";
  line += forecastSp(rating, total);
  line += preferredGoingText(runners.placedGoingAverage[1], GoingForm::kLong);
  return line;
}

std::string TableLine(const racecard::RunnerTable& runners, int i, int16_t total) {
  const auto slot = static_cast<std::size_t>(i);
  std::string line = RightAligned(runners.name[slot], kNameWidth);
  if (HasNoRecord(runners.meritPoints[slot])) {
    line += kNoRecordText;
    return line;
  }
  line += RightAligned(std::to_string(runners.rating[slot]), kRatingWidth);
  line += RightAligned(forecastSp(runners.rating[slot], total), kForecastWidth);
  line += RightAligned(preferredGoingText(runners.placedGoingAverage[slot], GoingForm::kShort),
                       kGoingWidth);
  return line;
}

std::vector<std::string> PrintedCopy(const racecard::RaceCard& card,
                                     const racecard::RunnerTable& runners) {
  std::vector<std::string> lines;
  const int count = ReportedCount(runners);
  lines.push_back(CourseAndTimeLine(card));
  if (count < 1) {
    lines.emplace_back(kNoRunnersLine);
  } else {
    const int16_t total = ratingTotal(runners);
    lines.push_back(std::string(kTopRatedLabel) + TopRatedName(runners));
    lines.push_back(RatingLine(runners, total));
    // On paper the empty line stands before the table heading, not after it.
    lines.emplace_back();
    lines.emplace_back(kOthersLine);
    lines.emplace_back();
    lines.emplace_back(kTableHeading);
    for (int i = 2; i <= count; ++i) {
      lines.push_back(TableLine(runners, i, total));
    }
  }
  lines.insert(lines.end(), kClosingEmptyLines, std::string());
  return lines;
}

}  // namespace report
