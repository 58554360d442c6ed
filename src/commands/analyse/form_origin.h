// FormOrigin: where a runner's past races came from when a race file is
// analysed with the form book: the file itself, the book (a runner the file
// gives no form), or nowhere. FillFormFromBook gives every runner of a race
// without form in the file its form from the book, by the race's date.
#pragma once

#include <string>
#include <vector>

#include "book/book_date.h"
#include "book/form_book.h"
#include "racecard/typed_race.h"

namespace analyse {

struct FormOrigin {
  enum class Source { kFile, kBook, kNone };
  Source source = Source::kNone;
  int runs = 0;             // the past races the runner has
  book::BookDate lastRun;   // from the book: the day of its last run
  bool sharedName = false;  // two or more horses of the book answer to the name
  int horsesNamed = 0;      // how many, when shared
  std::string horse;        // when shared: the one taken, as the files write it
};

// "file", "book" or "none", as the JSON writes it.
const char* SourceName(FormOrigin::Source source);

// The day the race is run: its own date when the file gives the year, else
// the year the book gives a typed race analysed today (the latest year that
// puts the day and month no more than 14 days after today).
book::BookDate RaceDate(const racecard::TypedRace& race, const book::BookDate& today);

// Each runner with no past races takes the book's up to three most recent
// runs before the race's date (British runs only unless abroad); a name two
// horses share takes the runs of the one that ran most recently before the
// race. Gives one origin per runner, in card order.
std::vector<FormOrigin> FillFormFromBook(racecard::TypedRace& race, book::FormBook& formBook,
                                         const book::BookDate& raceDate, bool abroad);

}  // namespace analyse
