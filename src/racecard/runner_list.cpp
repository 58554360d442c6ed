/*
 * Entry empties the table through its count alone, so old column values remain; review changes
 * nothing.
 */
#include "racecard/runner_list.h"

namespace racecard {

void EnterRunners(console::Console&, RunnerTable& runners, char, const RaceCard&) {
  runners.runnerCount = 0;
}
void ReviewRunners(console::Console&, RunnerTable&, char, const RaceCard&) {}

}  // namespace racecard
