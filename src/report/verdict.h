// RunnerVerdict: what the report says of one runner of the ranked field: its
// name and rating, whether it has a past race on record, its forecast price
// and the going it runs best on, each worked out once from the field.
#pragma once

#include <cstdint>
#include <string>

#include "form/going.h"
#include "racecard/runner_table.h"
#include "report/forecast.h"

namespace report {

struct RunnerVerdict {
  std::string name;
  int16_t rating = 0;
  bool hasPastRace = false;  // false for a runner with no past race
  Forecast forecast;         // from the rating and the field's rating total
  int16_t placedGoingAverage = 0;
  const form::Going* going = nullptr;  // the preferred going; null when placed nowhere
};

// Position p (1 to 40) of the ranked field, whose ratings add up to total.
RunnerVerdict VerdictOf(const racecard::RunnerTable& ranked, int p, int16_t total);

}  // namespace report
