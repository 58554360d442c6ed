// The rating explained: for each runner of a ranked field, in ranked order,
// the steps that made the rating the report shows, each with its points and
// the reason in words, and where the close-rating rule moved it. The steps
// come from the records that the rating and the ranking kept as they worked;
// their points add up to the rating shown. Also the same as lines of text, at
// most kExplanationWidth characters, for the screen and the paper.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "racecard/race_card.h"
#include "racecard/runner_table.h"
#include "rating/field_steps.h"
#include "text/right_aligned.h"

namespace report {

// One column short of the screen's 80, so that a full line never wraps the
// cursor onto the next row.
inline constexpr std::size_t kExplanationWidth = 79;

inline constexpr std::string_view kExplanationTitle = "HOW THE RATINGS ARE MADE UP:-";

// One step: "base", "weight", "market", "absence", "course", "distance",
// "odds", "trend", "floor", "cap", "placing" or "record" (no past race).
struct ExplainedStep {
  std::string step;
  int32_t points = 0;
  std::string why;
};

// A change of position made by the close-rating rule: from the position the
// sort by rating gave to the final one.
struct RankingMove {
  int16_t from = 0;
  int16_t to = 0;
  std::string why;
};

struct RunnerExplanation {
  int16_t position = 0;  // 1 is the top-rated runner
  int16_t entry = 0;     // the runner's number in the order of entry
  std::string name;
  int16_t rating = 0;  // as the report shows it
  // The base, every step that gave points and those that gave none but
  // say something; their points add up to rating.
  std::vector<ExplainedStep> steps;
  std::optional<RankingMove> moved;
};

// The field as ranked, positions 1 to runnerCount, from the steps recorded by
// RateRunner for each entry and by RankRunners.
std::vector<RunnerExplanation> ExplainField(const racecard::RunnerTable& ranked,
                                            const rating::FieldSteps& steps);

// One runner as text: the header lines (position, name, "RATING n"; a long
// name goes on over further lines), then one line or more for each step that
// gave points, then one line or more that gathers the steps that gave none.
// The RATING column is placed by the measure of the name: characters on the
// screen, columns on paper.
struct ExplanationBlock {
  std::vector<std::string> header;
  std::vector<std::string> steps;
};
ExplanationBlock BlockOf(const RunnerExplanation& runner,
                         text::Measure measure = text::Measure::kCharacters);

// The first line of the explanation, as of the report: the course
// right-aligned in 20 columns, then the time in 20.
std::string ExplanationHeading(const racecard::RaceCard& card);

// The printed explanation: the course and time, the title, then each
// runner's block after an empty line, and three empty lines to end; widths
// in columns.
std::vector<std::string> PrintedExplanation(const racecard::RaceCard& card,
                                            const std::vector<RunnerExplanation>& field);

}  // namespace report
