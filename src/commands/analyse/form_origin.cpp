/*
 * Gives runners without past races their form from the book and records, one origin per runner,
 * where the form came from. RaceDate settles the day first, since the recall looks for runs before
 * it. FillFormFromBook then changes the race in place, so a second call on the same race would
 * report the book's runs as the file's own.
 */
#include "commands/analyse/form_origin.h"

namespace analyse {

const char* SourceName(FormOrigin::Source source) {
  switch (source) {
    case FormOrigin::Source::kFile:
      return "file";
    case FormOrigin::Source::kBook:
      return "book";
    case FormOrigin::Source::kNone:
      break;
  }
  return "none";
}

book::BookDate RaceDate(const racecard::TypedRace& race, const book::BookDate& today) {
  // A year of 0 means the file gave none.
  const int16_t year = race.year != 0 ? race.year : book::RaceYear(race.day, race.month, today);
  return book::BookDate{year, race.month, race.day};
}

std::vector<FormOrigin> FillFormFromBook(racecard::TypedRace& race, book::FormBook& formBook,
                                         const book::BookDate& raceDate, bool abroad) {
  std::vector<FormOrigin> origins;
  origins.reserve(race.runners.size());
  for (racecard::TypedRunner& runner : race.runners) {
    FormOrigin origin;
    if (!runner.form.empty()) {
      origin.source = FormOrigin::Source::kFile;
      origin.runs = static_cast<int>(runner.form.size());
      origins.push_back(origin);
      continue;
    }
    // Without a choice to make, RecallForm's own pick: the runs of the horse
    // whose last run before the race is the most recent.
    const book::RecalledForm recalled = formBook.RecallForm(runner.name, raceDate, abroad);
    if (!recalled.runs.empty()) {
      runner.form = recalled.PastRaces();
      origin.source = FormOrigin::Source::kBook;
      origin.runs = static_cast<int>(recalled.runs.size());
      origin.lastRun = recalled.runs.front().date;
    }
    // Tested apart from the runs, as a shared name is reported even when no run was recalled.
    if (recalled.sharedName()) {
      origin.sharedName = true;
      origin.horsesNamed = static_cast<int>(recalled.candidates.size());
      const book::HorseCandidate& taken = recalled.candidates.front();
      // A candidate with an empty horse key goes by the runner's name.
      origin.horse = taken.horse.empty() ? runner.name : taken.name;
    }
    origins.push_back(origin);
  }
  return origins;
}

}  // namespace analyse
