// The results dialogue of `turfomex results`: the form book's races without a
// result, newest first, a page of 15 at a time, each shown with its number in
// the book (the number `turfomex book` lists it by); any of them can be
// picked by that number, and the one picked gets its going
// and prize value, then each runner's finishing position (0 fell, unseated or
// pulled up; -1 a non-runner) and starting price; everything is reviewed by
// line number and then recorded in one transaction.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "book/form_book.h"
#include "book/kept_race.h"
#include "console/console.h"

namespace commands::results {

// The placing answer that marks a non-runner.
inline constexpr int16_t kNonRunnerAnswer = -1;
// The races shown on a page of the list.
inline constexpr std::size_t kMostRacesListed = 15;
// The answer that turns the list to its next page.
inline constexpr int16_t kMoreRacesAnswer = -1;

// Records results until the user picks 0 or wants no other.
void EnterResults(console::Console& con, char colourMonitor, ::book::FormBook& formBook);

// Asks the result of one kept race and reviews it; gives what was typed.
::book::RaceResult AskRaceResult(console::Console& con, char colourMonitor,
                                 const ::book::KeptRace& race);

// The whole command on a console: opens the book for writing (it must exist),
// runs the dialogue and gives the exit status: 0; for a book that cannot be
// opened or written, its message on err and 65, 66 or 74; after a console
// failure or the break key, the status the program ends with for them.
int RunResultsCommand(console::Console& con, const std::string& bookPath, std::ostream& err,
                      char colourMonitor = 'Y');

// The book for the command, opened for writing before the console is used:
// a book that cannot be used is refused with its message on err, and status
// set to its exit status.
std::optional<::book::FormBook> OpenResultsBook(const std::string& bookPath, std::ostream& err,
                                                int& status);
// The dialogue on a book already open.
int RunResultsCommand(console::Console& con, ::book::FormBook& formBook, std::ostream& err,
                      char colourMonitor = 'Y');

}  // namespace commands::results
