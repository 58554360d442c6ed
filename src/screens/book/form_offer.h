// BookForm: the form book's races of a horse offered at its past-race entry.
// When the book knows the horse (its name exactly as typed), its most recent
// races are listed under the runner's header and the punter is asked whether
// to use them; a yes gives them to the entry for review, a no asks as usual.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "book/form_book.h"
#include "screens/form/known_form.h"

namespace book_screens {

class BookForm : public form_screens::KnownForm {
 public:
  explicit BookForm(book::FormBook& formBook) : book_(formBook) {}

  std::optional<std::vector<racecard::PastRaceRecord>> Offer(console::Console& console,
                                                             char colourMonitor, int16_t i,
                                                             const std::string& name) override;

 private:
  book::FormBook& book_;
};

// One offered race as its line in the list: date (the first race only),
// course, distance, value, going, result and starting price.
std::string OfferedRaceLine(const racecard::PastRaceRecord& race);

}  // namespace book_screens
