/*
 * Answers for a runner from the loaded race first, and from the fallback when the file has no form
 * for that slot.
 */
#include "driver/loaded_form.h"

namespace driver {

std::optional<std::vector<racecard::TypedPastRace>> LoadedForm::Offer(console::Console& console,
                                                                      char colourMonitor, int16_t i,
                                                                      const std::string& name) {
  if (i >= 1 && static_cast<std::size_t>(i) <= race_.runners.size()) {
    const std::vector<racecard::TypedPastRace>& form =
        race_.runners[static_cast<std::size_t>(i) - 1].form;
    // Without a fallback, a runner of the file gets its empty list; nullopt is left for other
    // slots.
    if (!form.empty() || otherwise_ == nullptr) {
      return form;
    }
  }
  if (otherwise_ == nullptr) {
    return std::nullopt;
  }
  return otherwise_->Offer(console, colourMonitor, i, name);
}

}  // namespace driver
