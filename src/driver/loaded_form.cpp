/*
 * Looks up a runner's past races by slot alone, using neither the console nor the name.
 */
#include "driver/loaded_form.h"

namespace driver {

std::optional<std::vector<racecard::PastRaceRecord>> LoadedForm::Offer(console::Console&, char,
                                                                       int16_t i,
                                                                       const std::string&) {
  // Slots count from 1; testing i < 1 first keeps a negative from wrapping in the cast.
  if (i < 1 || static_cast<std::size_t>(i) > race_.runners.size()) {
    return std::nullopt;
  }
  return race_.runners[static_cast<std::size_t>(i) - 1].form;
}

}  // namespace driver
