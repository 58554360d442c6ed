// What the form book offers for a horse of today's race: its up to three
// most recent runs before the race, from every run the book holds (form
// typed in the dialogue, results recorded, runs imported), newest first;
// and, when two horses of results files share the typed name, each of them,
// so that the user (or, where nobody can choose, the book) picks one.
#pragma once

#include <string>
#include <vector>

#include "race/race_date.h"
#include "racecard/typed_race.h"

namespace recall {

using RaceDate = race::RaceDate;

enum class RunSource { kTyped, kResult, kImported };

struct RecalledRun {
  // As the dialogue takes it: the first run carries a day and month (see
  // recall/method_date.h for when that is not the day it was run), the later
  // ones 0.
  racecard::TypedPastRace race;
  // The day it was run; the year is 0 for a typed race without a date.
  RaceDate date;
  RunSource source = RunSource::kTyped;
};

// One horse that answers to a typed name.
struct HorseCandidate {
  std::string horse;   // how the book knows it (HorseIdentity); empty for the races
                       // kept under the typed name
  std::string name;    // as the files write it, "Never Dark (GB)", or as typed
  std::string suffix;  // "GB"; empty when none
  RaceDate lastRun;    // its last run before the race; year 0 when none
};

struct RecalledForm {
  std::vector<RecalledRun> runs;  // newest first, at most three
  // Every horse that answers to the name when there are two or more, the one
  // whose runs are given first; empty when the name is one horse's.
  std::vector<HorseCandidate> candidates;
  bool sharedName() const { return candidates.size() > 1; }
  // The runs as the dialogue's past races.
  std::vector<racecard::TypedPastRace> PastRaces() const {
    std::vector<racecard::TypedPastRace> races;
    for (const RecalledRun& run : runs) {
      races.push_back(run.race);
    }
    return races;
  }
};

}  // namespace recall
