// TodayForm: the form the book holds of each runner of a race priced today: its
// imported runs strictly before the race's day, read once for the whole run
// into the index the backtest judges a run's form by, so that a race priced
// today reads the same figures as a race of the record; each runner found by
// its name, with today's course, trip and weight and no class (a race file
// gives none). A runner the book does not know knows nothing.
#pragma once

#include <vector>

#include "backtest/prior_form.h"
#include "book/book_date.h"
#include "book/form_book.h"
#include "chancemodel/form_features.h"
#include "racecard/typed_race.h"

namespace calibrated {

class TodayForm {
 public:
  // Every imported run of the book (a race abroad only when `abroad`).
  static TodayForm Of(book::FormBook& formBook, bool abroad);
  // Each runner's form against the race run on `day`, in card order.
  std::vector<chancemodel::RunnerForm> FormsOf(const racecard::TypedRace& race,
                                               const book::BookDate& day) const;

 private:
  backtest::PriorFormIndex index_;
};

}  // namespace calibrated
