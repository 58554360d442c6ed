// RunsOfHorse: every run the form book holds under one horse key, as read from
// the book before the merge that makes the form offered for a race (see
// recall/recall_from.h): the kept races the name was a runner in (each with
// its recorded result and the form typed for it) and the imported runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "racecard/typed_race.h"
#include "recall/recalled_form.h"

namespace recall {

// One kept race the horse was a runner in (its first place on the card when
// the name is there twice).
struct KeptAppearance {
  int64_t race = 0;
  RaceDate date;
  // The race as a past race of the runner, when its result is recorded and
  // the runner ran.
  std::optional<racecard::TypedPastRace> result;
  // The form typed for the runner, most recent first.
  std::vector<racecard::TypedPastRace> typed;
};

// One imported run of a horse that ran under that key (with its runs under
// any other key, where its id says it is the same horse).
struct ImportedAppearance {
  RaceDate date;
  std::string offTime;
  racecard::TypedPastRace race;  // day and month 0
  std::string horse;             // the book's identity of the horse of the file
  std::string horseName;         // as the file writes it
  bool british = true;
};

// The order of RunsOfHorse::imported: newest first (by date, then off time),
// then by course and horse; nothing of the result, nor the order imported.
bool NewerImported(const ImportedAppearance& a, const ImportedAppearance& b);

struct RunsOfHorse {
  // Newest first (then by the race's number, newest first).
  std::vector<KeptAppearance> kept;
  // In NewerImported's order.
  std::vector<ImportedAppearance> imported;
};

// How the book knows a horse of a results file: by the file's id when it has
// one ("id:" and the id), else by its HorseKey ("name:SEA BIRD" for "Sea
// Bird (FRANCE)"), so that one horse is one horse in any letter case.
std::string HorseIdentity(std::string_view horseId, std::string_view horseName);

}  // namespace recall
