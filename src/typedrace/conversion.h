// The conversions between a TypedRace and the dialogue's data: the race card
// and the runner table as the race-card entry leaves them, and each runner's
// past races as the form entry hands them to the rating; and back, from what
// the dialogue holds to the race as typed.
#pragma once

#include <optional>
#include <vector>

#include "form/past_race.h"
#include "racecard/race_card.h"
#include "racecard/runner_table.h"
#include "racecard/typed_race.h"

namespace typedrace {

// The race card as the race details entry fills it: the Flat and Hurdle
// answers from the type, the course-list flag, the day number, and the
// distance as typed: under a mile (8 furlongs) on the Flat as furlongs alone,
// otherwise as miles and furlongs.
racecard::RaceCard ToRaceCard(const racecard::TypedRace& race);

// The runner table as the runner entry leaves it: the first 40 runners in
// slots 1 to N, the "*" that ended the entry in slot N + 1, nothing rated.
racecard::RunnerTable ToRunnerTable(const racecard::TypedRace& race);

// One past race as the form entry fills it from what was typed: the day
// number (race 1 only, withDate), the course-list flag, the going score and
// the chance from the starting price.
form::PastRace ToPastRace(const racecard::TypedPastRace& typed, bool withDate);

// A runner's past races as the form entry fills them: race 1's day number,
// the course-list flag, the going score and the chance from the starting
// price; races not given keep their initial values. At most 3 are taken.
form::PastRaces ToPastRaces(const racecard::TypedRunner& runner);

// The typed race from the card, the runner table in card order (before
// the ranking reorders it) and each runner's past races as typed, runner 1
// first; prices, when given, likewise. A runner without an entry in form or
// prices has no past race or no price.
racecard::TypedRace ToTypedRace(const racecard::RaceCard& card,
                                const racecard::RunnerTable& runners,
                                const std::vector<std::vector<racecard::TypedPastRace>>& form,
                                const std::vector<std::optional<race::Price>>& prices = {});

}  // namespace typedrace
