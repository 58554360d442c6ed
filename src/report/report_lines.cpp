/*
 * Builds the report's lines of text from a race card and finished verdicts. Columns come from
 * right-aligning each part to a fixed width and joining the parts in order. The caller's measure,
 * characters or columns, is passed on only for the course, the time and names.
 */
#include "report/report_lines.h"

#include "report/forecast.h"

namespace report {

namespace {

constexpr int kNameWidth = 20;
constexpr int kCourseWidth = 20;
constexpr int kTimeWidth = 20;
constexpr int kRatingWidth = 6;
constexpr int kForecastWidth = 6;
constexpr int kGoingWidth = 18;

constexpr std::string_view kNoRecordText = " There is no record of this horse having raced before.";

using text::RightAligned;

}  // namespace

std::string CourseAndTimeLine(const racecard::RaceCard& card, text::Measure measure) {
  return RightAligned(card.course, kCourseWidth, measure) +
         RightAligned(card.time, kTimeWidth, measure);
}

std::string NameColumn(std::string_view name, text::Measure measure) {
  return RightAligned(name, kNameWidth, measure);
}

std::string RatingLine(const RunnerVerdict& top) {
  std::string line = " RATING:- " + std::to_string(top.rating) + " FORECAST SP:- ";
  // Most forecast texts bring their own leading blank, so the label is followed by two blanks
  // before "1/2" but one before "8/1".
  line += top.forecast.text;
  line += preferredGoingText(top.placedGoingAverage, GoingForm::kLong);
  return line;
}

std::string TableLine(const RunnerVerdict& runner, text::Measure measure) {
  std::string line = NameColumn(runner.name, measure);
  // Without a past race the line ends here, and the rating held in the verdict is not shown.
  if (!runner.hasPastRace) {
    line += kNoRecordText;
    return line;
  }
  line += RightAligned(std::to_string(runner.rating), kRatingWidth);
  line += RightAligned(runner.forecast.text, kForecastWidth);
  line +=
      RightAligned(preferredGoingText(runner.placedGoingAverage, GoingForm::kShort), kGoingWidth);
  return line;
}

}  // namespace report
