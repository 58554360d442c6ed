// The book's rated history as the chance model learns from it: each rated
// race as a FinishedRace that points into it (the history must outlive
// them), each runner's days since its last run by the calendar; scored when
// the filter takes it (the days and the kind of race the record was asked
// for), every race learned from.
#pragma once

#include <span>
#include <vector>

#include "backtest/rated_race.h"
#include "calibrated/finished_race.h"

namespace calibrated {

std::vector<FinishedRace> FinishedRacesOf(std::span<const backtest::RatedRace> history,
                                          const backtest::Filter& scored = {});

}  // namespace calibrated
