// RunsOfHorse: every run the form book holds under one horse key, as read from
// the book before the merge that makes the form offered for a race: the kept
// races the name was a runner in (each with its recorded result and the form
// typed for it) and the imported runs. RecallFrom is that merge, the one
// FormBook::RecallForm and FormIndex both give.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_date.h"
#include "book/recalled_form.h"
#include "racecard/race_record.h"

namespace book {

// One kept race the horse was a runner in (its first place on the card when
// the name is there twice).
struct KeptAppearance {
  int64_t race = 0;
  BookDate date;
  // The race as a past race of the runner, when its result is recorded and
  // the runner ran.
  std::optional<racecard::PastRaceRecord> result;
  // The form typed for the runner, most recent first.
  std::vector<racecard::PastRaceRecord> typed;
};

// One imported run of a horse of that key.
struct ImportedAppearance {
  BookDate date;
  racecard::PastRaceRecord race;  // day and month 0
  std::string horse;              // the book's identity of the horse of the file
  std::string horseName;          // as the file writes it
  bool british = true;
};

struct RunsOfHorse {
  // Newest first (then by the race's number, newest first).
  std::vector<KeptAppearance> kept;
  // Newest first (by date, then off time, then as imported, latest first).
  std::vector<ImportedAppearance> imported;
};

// The form offered for the horse of the typed name for a race on `before`:
// see FormBook::RecallForm.
RecalledForm RecallFrom(const RunsOfHorse& runs, std::string_view name, const BookDate& before,
                        bool abroad, const std::optional<std::string>& horse);

// How the book knows a horse of a results file: by the file's id when it has
// one, else by its name with its suffix.
std::string HorseIdentity(std::string_view horseId, std::string_view horseName);

}  // namespace book
