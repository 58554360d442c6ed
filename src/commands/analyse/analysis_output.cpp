#include "commands/analyse/analysis_output.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "racefile/race_file_values.h"
#include "report/explanation.h"
#include "report/forecast.h"
#include "report/report_lines.h"
#include "text/right_aligned.h"

namespace analyse {

namespace {

constexpr int kNameWidth = 20;
constexpr std::size_t kClosingEmptyLines = 3;

// One ranked runner as the analysis shows it.
struct RankedRunner {
  std::string_view name;
  int16_t rating = 0;
  bool hasRecord = false;
  std::string forecast;                 // "1/2"; empty without a record
  std::string going;                    // "Good to Soft"; empty when none is shown
  std::optional<racecard::Odds> price;  // today's, when given
  bool value = false;                   // the price is longer than the forecast
};

// Odds a:b are longer than c:d when a/b > c/d, compared without division so
// that a 0 denominator (infinitely long odds) needs no case of its own.
bool IsLonger(const racecard::Odds& offered, const racecard::Odds& forecast) {
  return int64_t{offered.numerator} * forecast.denominator >
         int64_t{forecast.numerator} * offered.denominator;
}

RankedRunner Ranked(const racecard::RaceRecord& race, const record::RaceAnalysis& analysis, int i,
                    int16_t total) {
  const racecard::RunnerTable& ranked = analysis.ranked;
  const auto slot = static_cast<std::size_t>(i);
  RankedRunner runner;
  runner.name = ranked.name[slot];
  runner.rating = ranked.rating[slot];
  runner.hasRecord = !report::HasNoRecord(ranked.meritPoints[slot]);
  if (runner.hasRecord) {
    runner.forecast = report::ForecastPrice(runner.rating, total);
    runner.going = report::PreferredGoingName(ranked.placedGoingAverage[slot]);
  }
  runner.price = race.runners[static_cast<std::size_t>(analysis.cardIndex[slot])].price;
  if (runner.price && runner.hasRecord) {
    const std::optional<racecard::Odds> forecast = racefile::ParseOdds(runner.forecast);
    runner.value = forecast && IsLonger(*runner.price, *forecast);
  }
  return runner;
}

// "explain": the steps in order; "moved": only for a runner the close-rating
// adjustment moved.
void AddExplanation(nlohmann::ordered_json& entry, const report::RunnerExplanation& runner) {
  nlohmann::ordered_json steps = nlohmann::ordered_json::array();
  for (const report::ExplainedStep& step : runner.steps) {
    nlohmann::ordered_json item;
    item["step"] = step.step;
    item["points"] = step.points;
    item["why"] = step.why;
    steps.push_back(std::move(item));
  }
  entry["explain"] = std::move(steps);
  if (runner.moved) {
    nlohmann::ordered_json moved;
    moved["from"] = runner.moved->from;
    moved["to"] = runner.moved->to;
    moved["why"] = runner.moved->why;
    entry["moved"] = std::move(moved);
  }
}

}  // namespace

std::string PriceLine(std::string_view name, const racecard::Odds& price, bool value) {
  std::string line = text::RightAligned(name, kNameWidth);
  line += " PRICE ";
  line += racefile::FormatOdds(price);
  if (value) {
    line += " VALUE";
  }
  return line;
}

std::string AnalysisText(const racecard::RaceRecord& race, const record::RaceAnalysis& analysis) {
  const std::vector<std::string>& copy = analysis.printedCopy;
  std::vector<std::string> priceLines;
  const int count = report::ReportedCount(analysis.ranked);
  const int16_t total = report::ratingTotal(analysis.ranked);
  for (int i = 1; i <= count; ++i) {
    const RankedRunner runner = Ranked(race, analysis, i, total);
    if (runner.price) {
      priceLines.push_back(PriceLine(runner.name, *runner.price, runner.value));
    }
  }
  const std::size_t tableEnd =
      copy.size() >= kClosingEmptyLines ? copy.size() - kClosingEmptyLines : 0;
  std::string text;
  for (std::size_t line = 0; line < copy.size(); ++line) {
    if (line == tableEnd && !priceLines.empty()) {
      text += '\n';
      for (const std::string& priceLine : priceLines) {
        text += priceLine;
        text += '\n';
      }
    }
    text += copy[line];
    text += '\n';
  }
  text += '\n';
  return text;
}

std::string ExplanationText(const record::RaceAnalysis& analysis) {
  std::string text;
  const std::vector<report::RunnerExplanation> field =
      report::ExplainField(analysis.ranked, analysis.steps);
  for (const std::string& line : report::PrintedExplanation(analysis.card, field)) {
    text += line;
    text += '\n';
  }
  text += '\n';
  return text;
}

std::string AnalysisJson(std::string_view file, const racecard::RaceRecord& race,
                         const record::RaceAnalysis& analysis, bool explain) {
  nlohmann::ordered_json object;
  object["file"] = file;
  object["course"] = race.course;
  object["time"] = race.time;
  nlohmann::ordered_json runners = nlohmann::ordered_json::array();
  const int count = report::ReportedCount(analysis.ranked);
  const int16_t total = report::ratingTotal(analysis.ranked);
  const std::vector<report::RunnerExplanation> explained =
      explain ? report::ExplainField(analysis.ranked, analysis.steps)
              : std::vector<report::RunnerExplanation>{};
  for (int i = 1; i <= count; ++i) {
    const RankedRunner runner = Ranked(race, analysis, i, total);
    nlohmann::ordered_json entry;
    entry["name"] = runner.name;
    entry["rating"] = runner.rating;
    entry["record"] = runner.hasRecord;
    entry["forecast"] = runner.hasRecord ? nlohmann::ordered_json(runner.forecast) : nullptr;
    entry["going"] = runner.going.empty() ? nullptr : nlohmann::ordered_json(runner.going);
    if (runner.price) {
      entry["price"] = racefile::FormatOdds(*runner.price);
      entry["value"] = runner.value;
    }
    if (static_cast<std::size_t>(i) <= explained.size()) {
      AddExplanation(entry, explained[static_cast<std::size_t>(i - 1)]);
    }
    runners.push_back(std::move(entry));
  }
  object["runners"] = std::move(runners);
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace analyse
