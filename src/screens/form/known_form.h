// KnownForm: past races the program already holds for a runner (from a race
// file or the form book), offered at the runner's past-race entry instead of
// asking them; and FieldForm, every runner's past races as finally reviewed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "racecard/runner_table.h"
#include "racecard/typed_race.h"

namespace form_screens {

class KnownForm {
 public:
  virtual ~KnownForm() = default;
  // Called on runner i's entry screen, below its header. The races to review
  // instead of asking them, most recent first; nullopt to ask as usual. May
  // ask the user first.
  virtual std::optional<std::vector<racecard::TypedPastRace>> Offer(console::Console& console,
                                                                    char colourMonitor, int16_t i,
                                                                    const std::string& name) = 0;
};

// The past races of each runner slot as finally reviewed, in card order.
using FieldForm = racecard::RunnerColumn<std::vector<racecard::TypedPastRace>>;

}  // namespace form_screens
