// LoadedForm: the past races of a race loaded from a file, offered runner by
// runner for review in place of the past-race questions; with a form book,
// the book's form for each runner the file gives none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "racecard/typed_race.h"
#include "screens/form/known_form.h"

namespace driver {

// Runner slot i gets the races of the file's runner i. A runner the file
// gives no past race, and one added at the review beyond the file's, is
// offered what `otherwise` offers (the form book's races, as for a race
// typed), or asked as usual when there is none.
class LoadedForm : public form_screens::KnownForm {
 public:
  explicit LoadedForm(const racecard::TypedRace& race, form_screens::KnownForm* otherwise = nullptr)
      : race_(race), otherwise_(otherwise) {}

  std::optional<std::vector<racecard::TypedPastRace>> Offer(console::Console& console,
                                                            char colourMonitor, int16_t i,
                                                            const std::string& name) override;

 private:
  const racecard::TypedRace& race_;
  form_screens::KnownForm* otherwise_;
};

}  // namespace driver
