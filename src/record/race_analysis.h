// AnalyseRace: the analysis of a recorded race without the dialogue, made by
// the same steps as the dialogue's race loop: each runner rated in card order
// from its past races, the field ranked, and the printed copy of the report.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "racecard/race_card.h"
#include "racecard/race_record.h"
#include "racecard/runner_table.h"
#include "rating/field_steps.h"

namespace record {

// For each ranked position 1 to N, the runner's index in card order (0 for
// the first), as the ranking's steps tell it; index 0 unused.
using CardIndex = std::array<int, racecard::kRunnerSlots + 1>;
CardIndex CardIndexOf(const rating::RankingSteps& ranking);

struct RaceAnalysis {
  racecard::RaceCard card;
  racecard::RunnerTable ranked;  // positions 1 to N, top-rated first
  // For each ranked position, the runner's index in the record's runners.
  CardIndex cardIndex{};
  // The steps of every runner's rating, by card order from 1, and of the
  // ranking, for the explanation.
  rating::FieldSteps steps;
  // The lines the printer receives when the report is printed, without their
  // line ends.
  std::vector<std::string> printedCopy;
};

RaceAnalysis AnalyseRace(const racecard::RaceRecord& race);

}  // namespace record
