/*
 * Turns one race's analysis into finished strings: blocks of text, or one JSON object on one line.
 * The text functions are independent blocks that RunAnalyse's path joins one after another, so
 * each closes with an empty line to part it from the next. AnalysisJson gathers the same matter
 * into a single object, where a null pointer argument leaves its part out. Runners are walked in
 * ranked order, while form origins and card numbers are kept in card order and reached through
 * each runner's cardIndex. Nothing is kept between calls.
 */
#include "commands/analyse/analysis_output.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "analysis/printed_copy.h"
#include "calibrated/price_lines.h"
#include "commands/analyse/courses_taken.h"
#include "race/price.h"
#include "racefile/race_file_values.h"
#include "report/explanation.h"
#include "report/forecast.h"
#include "report/report_lines.h"
#include "text/right_aligned.h"

namespace commands::analyse {

namespace {

// Shared by the price lines and the form origins, so that names end in the same column in both;
// the second line of a shared name is indented from it too.
constexpr int kNameWidth = 20;

// "explain": the steps in order; "moved": only for a runner the close-rating
// adjustment moved.
void AddExplanation(nlohmann::ordered_json& entry, const report::RunnerExplanation& runner) {
  // Made as an array from the start, so that a runner with no steps gives [] and not null.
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

std::string PriceLine(std::string_view name, const race::Price& price, bool value) {
  std::string line = text::RightAligned(name, kNameWidth, text::Measure::kColumns);
  line += " PRICE ";
  line += race::PriceText(price);
  if (value) {
    line += " VALUE";
  }
  return line;
}

std::string AnalysisText(const analysis::Analysis& analysis) {
  const std::vector<std::string> copy = analysis::PrintedCopy(analysis);
  std::vector<std::string> priceLines;
  for (const analysis::RankedRunner& runner : analysis.runners) {
    if (runner.price) {
      priceLines.push_back(PriceLine(runner.verdict.name, *runner.price, runner.value));
    }
  }
  // Index of the first closing empty line, before which the price lines go: with 30 lines of copy
  // and 3 closing ones it is 27. A copy shorter than its closing lines gives 0, as the unsigned
  // subtraction would otherwise wrap round to a huge index.
  const std::size_t tableEnd =
      copy.size() >= analysis::kClosingEmptyLines ? copy.size() - analysis::kClosingEmptyLines : 0;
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

std::string ExplanationText(const analysis::Analysis& analysis) {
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

std::string FormOriginText(const racecard::TypedRace& race,
                           const std::vector<FormOrigin>& origins) {
  std::string text = "WHERE THE FORM CAME FROM:-\n";
  // Origins and runners are paired by their place on the card, and the shorter of the two lists
  // ends the loop.
  for (std::size_t i = 0; i < origins.size() && i < race.runners.size(); ++i) {
    const FormOrigin& origin = origins[i];
    std::string line =
        text::RightAligned(race.runners[i].name, kNameWidth, text::Measure::kColumns) + " ";
    switch (origin.source) {
      case FormOrigin::Source::kFile:
        line += "the race file";
        break;
      case FormOrigin::Source::kBook:
        line += "the form book: " + std::to_string(origin.runs) +
                (origin.runs == 1 ? " run" : " runs") + ", the last on " +
                ::book::DateText(origin.lastRun);
        break;
      case FormOrigin::Source::kNone:
        line += "no form in the file or the book";
        break;
    }
    text += line;
    text += '\n';
    if (origin.sharedName) {
      // 21 spaces, the name's 20 columns and the space after it, so that this line starts under
      // the origin's text.
      text += std::string(kNameWidth + 1, ' ') + std::to_string(origin.horsesNamed) +
              " horses share the name; taken: " + origin.horse + ", the last to run\n";
    }
  }
  text += '\n';
  return text;
}

std::string AnalysisJson(std::string_view file, const analysis::Analysis& analysis, bool explain,
                         const std::vector<FormOrigin>* origins, const racecards::CardRace* card,
                         const calibrated::RaceCalibration* calibration,
                         const std::vector<racefile::CourseTaken>* courses) {
  // The ordered kind writes keys in the order they are set, so moving an assignment below changes
  // the output.
  nlohmann::ordered_json object;
  object["file"] = file;
  if (card != nullptr) {
    object["race_id"] = card->raceId.empty() ? nlohmann::ordered_json(nullptr)
                                             : nlohmann::ordered_json(card->raceId);
  }
  object["course"] = analysis.card.course;
  object["time"] = analysis.card.time;
  nlohmann::ordered_json runners = nlohmann::ordered_json::array();
  // Left empty without explain, which makes the bound check in the loop skip the explanation for
  // every runner.
  const std::vector<report::RunnerExplanation> explained =
      explain ? report::ExplainField(analysis.ranked, analysis.steps)
              : std::vector<report::RunnerExplanation>{};
  for (std::size_t p = 0; p < analysis.runners.size(); ++p) {
    const analysis::RankedRunner& runner = analysis.runners[p];
    const report::RunnerVerdict& verdict = runner.verdict;
    nlohmann::ordered_json entry;
    entry["name"] = verdict.name;
    if (card != nullptr) {
      // Goes from the ranked place back to the card's: a top-ranked runner with cardIndex 4 takes
      // cardNumbers[4], not cardNumbers[0].
      const auto index = static_cast<std::size_t>(runner.cardIndex);
      // 0 stands for no number, whether the card holds 0 or its list is too short; both are
      // written as null.
      const int16_t number = index < card->cardNumbers.size() ? card->cardNumbers[index] : 0;
      entry["number"] = number != 0 ? nlohmann::ordered_json(number) : nullptr;
    }
    entry["rating"] = verdict.rating;
    entry["record"] = verdict.hasPastRace;
    entry["forecast"] =
        verdict.hasPastRace ? nlohmann::ordered_json(report::PlainText(verdict.forecast)) : nullptr;
    // The going may be missing even for a runner with a past race, so the pointer is tested before
    // its name is read.
    entry["going"] = verdict.hasPastRace && verdict.going != nullptr
                         ? nlohmann::ordered_json(verdict.going->fullName)
                         : nullptr;
    // Without a price both keys are left out, unlike the forecast and the going, which stay as
    // null.
    if (runner.price) {
      entry["price"] = race::PriceText(*runner.price);
      entry["value"] = runner.value;
    }
    if (origins != nullptr && static_cast<std::size_t>(runner.cardIndex) < origins->size()) {
      const FormOrigin& origin = (*origins)[static_cast<std::size_t>(runner.cardIndex)];
      entry["form"] = SourceName(origin.source);
      entry["runs"] = origin.runs;
      entry["sharedName"] = origin.sharedName;
      if (origin.sharedName) {
        entry["horse"] = origin.horse;
        entry["horses"] = origin.horsesNamed;
      }
    }
    // Read by ranked place, not by cardIndex: the explanations must come in the same order as
    // analysis.runners.
    if (p < explained.size()) {
      AddExplanation(entry, explained[p]);
    }
    if (calibration != nullptr && !calibration->priced) {
      // Calibration was asked for but gave no prices: the key stays, as null, and the object's
      // "calibration" tells how many races there are and how many are needed.
      entry["calibrated"] = nullptr;
    } else if (calibration != nullptr && p < calibration->priced->runners.size()) {
      const chancemodel::Quote& quote = calibration->priced->runners[p].quote;
      // Rounded to one decimal: 24.637 becomes 246.37, then 246, then 24.6.
      entry["calibrated"] = {{"price", calibrated::PriceText(quote)},
                             {"percent", std::round(quote.percent * 10.0) / 10.0}};
    }
    runners.push_back(std::move(entry));
  }
  object["runners"] = std::move(runners);
  if (calibration != nullptr && !calibration->priced) {
    object["calibration"] = {{"races", calibration->races}, {"needs", calibration->needs}};
  } else if (calibration != nullptr) {
    object["calibration"] = {{"races", calibration->races},
                             {"from", calibration->from},
                             {"to", calibration->to},
                             {"with_market", calibration->priced->withMarket}};
  }
  if (courses != nullptr && !courses->empty()) {
    object["coursesTaken"] = CoursesTakenJson(*courses);
  }
  // An indent of -1 keeps the object on one line, and false leaves letters outside ASCII
  // unescaped. With replace, bytes that are not valid UTF-8, as a name or file path may hold,
  // become the replacement character; the default handler would throw and lose the race's output.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string CalibrationText(const calibrated::RaceCalibration& calibration) {
  std::string text;
  for (const std::string& line : calibrated::CalibratedLines(calibration)) {
    text += line;
    text += '\n';
  }
  text += '\n';
  return text;
}

}  // namespace commands::analyse
