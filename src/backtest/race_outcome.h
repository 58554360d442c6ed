// RaceOutcome: what the backtest makes of one past race of the form book,
// the one value that the method's record and the chance model's fits both
// read: the race as the method rated it on its morning (the card, in card
// order, each runner with the form the book held strictly before the race's
// day, and the analysis of it), and beside that, never inside it, what
// became of each runner in the race.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "book/book_date.h"
#include "book/imported_race.h"
#include "chancemodel/form_features.h"
#include "racecard/runner_table.h"
#include "racecard/typed_race.h"

namespace backtest {

// The most runners a race the method rates can have: the largest field run
// in Britain.
inline constexpr auto kMostRunners = static_cast<std::size_t>(racecard::kMostFieldRunners);

// A runner as the card and the book knew it before the race.
struct RatedRunner {
  std::string horse;  // the book's identity of the horse; empty for a kept race's runner
  std::string name;   // as the card writes it
  // The number on the card: a results file's (0 when it gave none); a kept
  // race's place on its card.
  int16_t cardNumber = 0;
  int16_t formCount = 0;          // the runs before the race taken as its form
  int32_t daysSinceLastRun = -1;  // by the calendar; -1 with no run before
  // Its imported runs before the race's day against the race (a kept race's
  // runner by its name).
  chancemodel::RunnerForm form{};
};

// What became of a runner in the race.
struct RunnerResult {
  bool nonRunner = false;
  std::optional<race::Price> sp;  // the starting price; none for a non-runner
  double spDecimal = 0.0;         // the starting price as decimal odds
  int16_t placing = 0;            // 1 won; 0 did not finish (or did not run)
  bool deadHeat = false;          // the placing is shared
  bool finished = false;
};

struct RaceOutcome {
  book::BookDate date;
  std::string course;
  std::string offTime;
  book::RaceKind kind = book::RaceKind::kFlat;
  int16_t raceClass = 0;  // 1 to 7 as the results file gave it; 0 none (a kept race)
  // The race as it was rated: in card order (for an imported race: by card
  // number, then draw, then horse key, never by anything the result
  // decides), each runner with its up to three most recent runs before the
  // date and the starting price as today's price. It holds no result.
  racecard::TypedRace card;
  analysis::Analysis analysis;       // analysis::AnalyseTypedRace(card)
  std::vector<RatedRunner> runners;  // card order
  std::vector<RunnerResult> result;  // card order, beside the rated part
};

}  // namespace backtest
