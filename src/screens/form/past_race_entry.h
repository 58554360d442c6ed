// The form entry: AssessRunners takes the runners in table order; for each,
// EnterPastRaces asks up to three past races, each shown by ReviewPastRace for
// amendment, and the runner is then rated before the next is entered.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "racecard/race_card.h"
#include "racecard/runner_table.h"
#include "rating/course_list.h"
#include "rating/rating_steps.h"
#include "rating/weight_for_age.h"
#include "screens/form/form_entry.h"
#include "screens/form/known_form.h"

namespace form_screens {

// Where known is given, each runner's known races are offered before its
// questions; where typed is given, it receives every runner's past races as
// finally reviewed; where steps is given, each runner's rating steps are kept
// in its entry slot.
void AssessRunners(console::Console& console, const racecard::RaceCard& card, char colourMonitor,
                   racecard::RunnerTable& runners, const rating::CourseList& courses,
                   const rating::WeightForAgeScale& scale, KnownForm* known = nullptr,
                   FieldForm* typed = nullptr,
                   racecard::RunnerColumn<rating::RatingSteps>* steps = nullptr);

// One pass of AssessRunners for runner i: the records set afresh, the past
// races entered, the screen cleared and the runner rated. The entry is the one
// AssessRunners keeps for all its runners.
void AssessRunner(console::Console& console, const racecard::RaceCard& card,
                  racecard::RaceType raceType, char colourMonitor, racecard::RunnerTable& runners,
                  const rating::CourseList& courses, const rating::WeightForAgeScale& scale,
                  int16_t i, FormEntry& entry, KnownForm* known = nullptr,
                  FieldForm* typed = nullptr, rating::RatingSteps* steps = nullptr);

// Asks whether runner i has a last race and, while the answer is a capital Y,
// enters and reviews up to three races into the entry's records. Known races
// that are taken are reviewed one by one as if just typed, and the entry goes
// on from there. Each race is added to typed, when given, once its review is
// over.
void EnterPastRaces(console::Console& console, const racecard::RaceCard& card, char colourMonitor,
                    const rating::CourseList& courses, const racecard::RunnerTable& runners,
                    int16_t i, FormEntry& entry, KnownForm* known = nullptr,
                    std::vector<racecard::TypedPastRace>* typed = nullptr);

}  // namespace form_screens
