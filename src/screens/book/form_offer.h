// BookForm: the form book's races of a horse offered at its past-race entry.
// When the book knows the horse (its name in any letter case), its most
// recent races before today's race are listed under the runner's header and
// the punter is asked whether to use them; a yes gives them to the entry for
// review, a no asks as usual. When two horses answer to the name, the punter
// first picks one by number, each shown with its suffix and its last run.
// A book that fails while it is read ends the dialogue with a runtime error
// whose number is the book's exit status (65 or 74), with the book's message
// on the line after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "book/book_date.h"
#include "book/form_book.h"
#include "screens/form/known_form.h"

namespace book_screens {

class BookForm : public form_screens::KnownForm {
 public:
  // Today's race is run on day/month of the year RaceYear gives from today;
  // with abroad, imported races run abroad are offered too.
  BookForm(book::FormBook& formBook, int16_t day, int16_t month, bool abroad = false);

  std::optional<std::vector<racecard::TypedPastRace>> Offer(console::Console& console,
                                                            char colourMonitor, int16_t i,
                                                            const std::string& name) override;

 private:
  book::FormBook& book_;
  book::BookDate raceDate_;
  bool abroad_ = false;
};

// Where the runtime error of a failed book says it happened.
inline constexpr const char* kRecallLocation = "FormBook.RecallForm";

// One offered race as its line in the list: date (the first race only),
// course, distance, value, going, result and starting price.
std::string OfferedRaceLine(const racecard::TypedPastRace& race);

}  // namespace book_screens
