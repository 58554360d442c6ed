// The typed answers of whole races, for sessions that need a realistic
// field: benchmarks, fuzzing seeds, the examples and long-session tests.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct RaceScript {
  int runners = 14;          // 0 to 14
  int racesEach = 3;         // past races per runner, 0 to 3
  bool flat = true;          // otherwise a Hurdle race
  bool printOut = false;     // answer Y to the print-out question
  bool anotherRace = false;  // answer Y (same meeting) at the end
};

// The answers of one race from "Is the race a Flat race?" to the end-of-race
// key, then the another-race answer (and the same-meeting answer).
std::vector<std::string> RaceAnswers(const RaceScript& script);

// A whole session: introduction (colour on), one race, no more.
std::vector<std::string> SessionAnswers(const RaceScript& script);

// Lines joined with "\n", as an answer file.
std::string AsAnswerFile(const std::vector<std::string>& lines);

}  // namespace testing_support
