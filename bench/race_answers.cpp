// Prints the answer file of the benchmark race: a whole session with one
// 14-runner Flat race, three past races each, then no more races.
#include <iostream>

#include "support/race_script.h"

int main() {
  using testing_support::RaceScript;
  std::cout << testing_support::AsAnswerFile(
      testing_support::SessionAnswers(RaceScript{14, 3, true, false, false}));
  return 0;
}
