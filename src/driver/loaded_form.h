// LoadedForm: the past races of a race loaded from a file, offered runner by
// runner for review in place of the past-race questions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "racecard/race_record.h"
#include "screens/form/known_form.h"

namespace driver {

// Runner slot i gets the races of the file's runner i. A runner added at the
// review, beyond the file's, is asked as usual, as is one the file gives no
// past race.
class LoadedForm : public form_screens::KnownForm {
 public:
  explicit LoadedForm(const racecard::RaceRecord& race) : race_(race) {}

  std::optional<std::vector<racecard::PastRaceRecord>> Offer(console::Console& console,
                                                             char colourMonitor, int16_t i,
                                                             const std::string& name) override;

 private:
  const racecard::RaceRecord& race_;
};

}  // namespace driver
