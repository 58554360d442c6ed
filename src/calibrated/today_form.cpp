/*
 * Looks up each runner's earlier runs in the book by name and reduces them to its form for today's
 * race. The result has one entry per runner, including those for which the book returns no runs.
 */
#include "calibrated/today_form.h"

#include "backtest/prior_form.h"
#include "book/imported_race.h"

namespace calibrated {

RunnerForms TodayForms(book::FormBook& formBook, const racecard::TypedRace& race,
                       const book::BookDate& day, bool abroad) {
  RunnerForms forms;
  forms.reserve(race.runners.size());
  for (const racecard::TypedRunner& runner : race.runners) {
    // A fresh index for each runner keeps one name's runs from mixing with another's.
    backtest::PriorFormIndex index;
    for (const book::ImportedRace& run : formBook.ImportedRunsUnder(runner.name)) {
      index.Add(run, abroad);
    }
    // Sealing comes after the last Add and before the form is asked for; keep this order.
    index.Seal();
    forms.push_back(index.FormOfNamed(runner.name, day,
                                      {.course = race.course,
                                       .furlongs = race.furlongs,
                                       .raceClass = 0,
                                       .weightPounds = runner.weightPounds}));
  }
  return forms;
}

}  // namespace calibrated
