/*
 * Generates the typed answers of a race as one flat list of strings, computed from the runner and
 * race numbers, so a given script yields the same lines each time. RaceAnswers appends the race
 * details, the runners, their past races through PastRace, and the closing answers. SessionAnswers
 * puts the introduction in front, and AsAnswerFile ends each line for a file. The order is the
 * contract: one line too many or too few shifts later answers onto the wrong questions.
 */
#include "support/race_script.h"

namespace testing_support {

namespace {

// Fourteen names for runner numbers 1 to 14. RaceAnswers indexes them without a bounds check, so a
// larger field needs more names here.
const char* const kNames[] = {
    "ARKLE",      "MILL HOUSE", "DESERT ORCHID",    "RED RUM",     "BEST MATE",
    "KAUTO STAR", "DENMAN",     "SEA PIGEON",       "NIGHT NURSE", "DAWN RUN",
    "ISTABRAQ",   "FRANKEL",    "BRIGADIER GERARD", "SHERGAR"};
const char* const kCourses[] = {"CARTMEL", "YORK", "FAKENHAM", "ASCOT", "PLUMPTON"};

void Add(std::vector<std::string>& lines, std::initializer_list<std::string> more) {
  lines.insert(lines.end(), more);
}

void PastRace(std::vector<std::string>& lines, const RaceScript& script, int runner, int race) {
  // The day and month go with the first past race alone. Runner 10 gives 1 + 30 % 28 = 3 and month
  // 4; the day stays within 1 to 28.
  if (race == 1) {
    Add(lines, {std::to_string(1 + (runner * 3) % 28), std::to_string(4 + runner % 2)});
  }
  lines.push_back(kCourses[(runner + race) % 5]);
  // On the Flat the "N" declines the under-a-mile question before miles and furlongs; a Hurdle
  // race goes straight to the miles.
  if (script.flat) {
    Add(lines, {"N", "1", std::to_string(runner % 3)});
  } else {
    Add(lines, {"2", std::to_string(runner % 4)});
  }
  lines.push_back(std::to_string(2000 + runner * 750 + race * 310));  // value
  lines.push_back(std::to_string(1 + (runner + race) % 6));           // going
  lines.push_back(std::to_string((runner + race * 2) % 6));           // result
  // The two halves of the starting price: runner 3 in race 2 gives 18 and 1.
  Add(lines, {std::to_string(1 + (runner * 5 + race) % 20), std::to_string(1 + race % 2)});
  lines.push_back("N");  // no amendment
}

}  // namespace

std::vector<std::string> RaceAnswers(const RaceScript& script) {
  std::vector<std::string> lines;
  if (script.flat) {
    Add(lines, {"Y", "CARTMEL", "14", "6", "2.30", "N", "1", "2"});
  } else {
    Add(lines, {"N", "FONTWELL PARK", "3", "12", "1.45", "Y", "2", "4"});
  }
  for (int runner = 1; runner <= script.runners; ++runner) {
    lines.push_back(kNames[runner - 1]);
    // Age, then weight as stones and pounds; % 14 keeps the pounds below a full stone.
    Add(lines, {std::to_string(3 + runner % 4), std::to_string(8 + runner % 3),
                std::to_string(runner % 14)});
    if (script.flat) {
      lines.push_back(std::to_string(runner));
    }
  }
  Add(lines, {"*", "N", "N"});  // end of entry, no amendment of race or runners
  for (int runner = 1; runner <= script.runners; ++runner) {
    for (int race = 1; race <= script.racesEach; ++race) {
      lines.push_back("Y");
      PastRace(lines, script, runner, race);
    }
    // After three past races there is no further question to decline, so an "N" here would answer
    // the next prompt.
    if (script.racesEach < 3) {
      lines.push_back("N");
    }
  }
  lines.push_back(script.printOut ? "Y" : "N");
  if (script.printOut) {
    lines.push_back("Y");  // the printer is ready
  }
  lines.push_back("");  // the end-of-race key
  if (script.anotherRace) {
    Add(lines, {"Y", "Y"});
  } else {
    lines.push_back("N");
  }
  return lines;
}

std::vector<std::string> SessionAnswers(const RaceScript& script) {
  std::vector<std::string> lines = {"Y", "", "Y", "Y"};
  const std::vector<std::string> race = RaceAnswers(script);
  lines.insert(lines.end(), race.begin(), race.end());
  return lines;
}

std::string AsAnswerFile(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) {
    file += line;
    file += '\n';
  }
  return file;
}

}  // namespace testing_support
