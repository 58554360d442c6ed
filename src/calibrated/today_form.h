// TodayForms: the form the book holds of each runner of a race priced today,
// from the imported runs of the horses of its name strictly before the
// race's day, judged by the rules the backtest judges a run's form by (see
// backtest/prior_form.h), so that a race priced today reads the same figures
// as a race of the record: of two horses of one name, the one that ran last
// before the day; today's course, trip and weight, and no class (a race file
// gives none). A runner the book does not know knows nothing.
#pragma once

#include <vector>

#include "book/book_date.h"
#include "book/form_book.h"
#include "chancemodel/form_features.h"
#include "racecard/typed_race.h"

namespace calibrated {

using RunnerForms = std::vector<chancemodel::RunnerForm>;

// Each runner's form against the race run on `day`, in card order (runs
// abroad only when `abroad`). Throws the book's BookError when it cannot be
// read.
RunnerForms TodayForms(book::FormBook& formBook, const racecard::TypedRace& race,
                       const book::BookDate& day, bool abroad);

}  // namespace calibrated
