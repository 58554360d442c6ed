// Drawn races' chances scored as the record scores any forecast
// (performance::ProbabilityScore), beside the score of equal chances for
// every runner; and the runners by band of chance, each band's forecast
// winners beside the winners there were. Only races with chances and a
// winner count.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "chancemodel/race_sample.h"
#include "performance/probability_score.h"
#include "performance/scored_race.h"

namespace calibration_test {

// The race as the record holds a past race: the winners placed first, the
// other runners unplaced.
inline performance::ScoredRace ScoredOf(const chancemodel::RaceSample& race) {
  performance::ScoredRace scored;
  for (std::size_t i = 0; i < race.runners.size(); ++i) {
    performance::ScoredRunner runner;
    runner.placing = i < race.won.size() && race.won[i] ? int16_t{1} : int16_t{0};
    scored.runners.push_back(runner);
  }
  return scored;
}

struct SampleScore {
  performance::ProbabilityScore chances;
  performance::ProbabilityScore uniform;  // 1 / field size each
  // The sum over races of the log chance of the winner (a dead heat's
  // winners each weighted by their share).
  double LogLikelihood() const { return -chances.logLossSum; }
};

// chances[i] are the chances of races[i]'s runners.
inline SampleScore ScoreSamples(std::span<const chancemodel::RaceSample> races,
                                std::span<const std::vector<double>> chances) {
  SampleScore score;
  for (std::size_t r = 0; r < races.size() && r < chances.size(); ++r) {
    if (chances[r].empty() || chancemodel::WinnerCount(races[r]) == 0) {
      continue;
    }
    const performance::ScoredRace scored = ScoredOf(races[r]);
    score.chances.Add(scored, chances[r]);
    score.uniform.Add(scored,
                      std::vector<double>(scored.runners.size(),
                                          1.0 / static_cast<double>(scored.runners.size())));
  }
  return score;
}

struct ChanceBand {
  double low = 0.0;  // chances from low up to, not including, high
  double high = 0.0;
  int32_t runners = 0;
  double forecastWinners = 0.0;  // the sum of their chances
  double winners = 0.0;          // the wins there were (a dead heat's share each)
  double spread = 0.0;           // sqrt(sum of chance * (1 - chance))
};

// `bounds` ascending from 0 to 1; a chance of 1 falls in the last band.
inline std::vector<ChanceBand> ChanceBands(std::span<const chancemodel::RaceSample> races,
                                           std::span<const std::vector<double>> chances,
                                           std::span<const double> bounds) {
  std::vector<ChanceBand> bands;
  for (std::size_t b = 0; b + 1 < bounds.size(); ++b) {
    bands.push_back({.low = bounds[b], .high = bounds[b + 1]});
  }
  std::vector<double> variance(bands.size(), 0.0);
  for (std::size_t r = 0; r < races.size() && r < chances.size(); ++r) {
    const std::size_t winners = chancemodel::WinnerCount(races[r]);
    if (chances[r].empty() || winners == 0) {
      continue;
    }
    for (std::size_t i = 0; i < chances[r].size() && i < races[r].won.size(); ++i) {
      const double p = chances[r][i];
      std::size_t b = 0;
      while (b + 1 < bands.size() && p >= bands[b].high) {
        ++b;
      }
      ++bands[b].runners;
      bands[b].forecastWinners += p;
      bands[b].winners += races[r].won[i] ? 1.0 / static_cast<double>(winners) : 0.0;
      variance[b] += p * (1.0 - p);
    }
  }
  for (std::size_t b = 0; b < bands.size(); ++b) {
    bands[b].spread = std::sqrt(variance[b]);
  }
  return bands;
}

}  // namespace calibration_test
