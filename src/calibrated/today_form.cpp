#include "calibrated/today_form.h"

#include "book/imported_race.h"

namespace calibrated {

TodayForm TodayForm::Of(book::FormBook& formBook, bool abroad) {
  TodayForm form;
  backtest::PriorFormIndex& index = form.index_;
  formBook.ForEachResultRace([&](const book::ImportedRace& race) {
    index.Add(race, abroad);
    return true;
  });
  index.Seal();
  return form;
}

std::vector<chancemodel::RunnerForm> TodayForm::FormsOf(const racecard::TypedRace& race,
                                                        const book::BookDate& day) const {
  std::vector<chancemodel::RunnerForm> forms;
  forms.reserve(race.runners.size());
  for (const racecard::TypedRunner& runner : race.runners) {
    forms.push_back(index_.FormOfNamed(runner.name, day,
                                       {.course = race.course,
                                        .furlongs = race.furlongs,
                                        .raceClass = 0,
                                        .weightPounds = runner.weightPounds}));
  }
  return forms;
}

}  // namespace calibrated
