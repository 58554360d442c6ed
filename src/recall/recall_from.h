// RecallFrom: the merge of every run the book holds for a horse (typed as
// its form in kept races, recorded as results, imported from results files)
// into the form offered for a race: no SQL, only the runs as given.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "race/race_date.h"
#include "recall/recalled_form.h"
#include "recall/runs_of_horse.h"

namespace recall {

// The past races a horse can be offered, as many as the dialogue takes.
inline constexpr std::size_t kMostRecalled = 3;

// The up to kMostRecalled most recent runs before the day `before` of the
// horse of the typed name (British runs only unless abroad), merged by date,
// newest first, each run once; a run on or after `before` is never given.
//
// A typed past race after a runner's first has no date: it was run before
// the first (or before the kept race, where the first has none either). An
// undated typed race that another run is known to be (the same course,
// distance, placing and price, of a date known or known more closely) is
// that run; of one day's runs a result or an imported run comes before a
// typed one.
//
// The first run carries its day and month as MethodDate gives them (see
// recall/method_date.h), the later ones 0, as typed past races do;
// RecalledRun::date keeps the true day.
//
// When two horses of results files answer to the name (or one of them and
// the races kept under the typed name), the runs are those of `horse` when
// given (a HorseCandidate::horse) and otherwise of the one whose last run
// before the race is the most recent; the candidates list every horse.
RecalledForm RecallFrom(const RunsOfHorse& runs, std::string_view name,
                        const race::RaceDate& before, bool abroad,
                        const std::optional<std::string>& horse);

}  // namespace recall
