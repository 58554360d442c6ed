/*
 * Turns the printed or displayed explanation of the ratings back into numbers, so that tests can
 * check that each runner's steps add up to its rating, and holds the sample race's expected text.
 * Single lines are sorted into headers and steps, gathered into runners by ReadExplanation, and
 * picked out of a whole session by ReadExplanationsInTranscript. CheckExplanations compares the
 * result with itself and with the ratings in the reports before it. A runner counts as complete
 * only once something after it shows that its block has ended, and the sums of incomplete ones are
 * not judged.
 */
#include "support/explanation_text.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "report/explanation.h"
#include "support/lines.h"

namespace testing_support {

namespace {

// A header: the position right-aligned in two columns, a blank, the name,
// and "RATING n" at the end.
bool IsHeader(const std::string& line) {
  // Column 2 is tested because a position below 10 leaves column 1 blank. The size test must come
  // first, as it guards both indexes, and the cast keeps bytes above 127 from reaching isdigit as
  // negative values.
  return line.size() > 3 && std::isdigit(static_cast<unsigned char>(line[1])) && line[2] == ' ' &&
         line.find(" RATING ") != std::string::npos;
}

// A step: two blanks, then the step's name, its points in columns 12 to 17.
bool IsStep(const std::string& line) {
  // A step's continuation lines are indented further, so a blank in column 3 rules them out. The
  // 17 characters guarantee a whole points field for the caller to cut.
  return line.size() >= 17 && line.starts_with("  ") && line[2] != ' ';
}

// The whole number at the start of text, after blanks and a "+"; 0 when
// there is none.
int32_t NumberIn(std::string_view text) {
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  int32_t value = 0;
  // from_chars takes a minus sign but neither blanks nor a plus, hence the skipping above. On
  // failure or overflow it leaves value at 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

// Accepts lines with or without a trailing carriage return, so text from paper and from the screen
// both work. Steps before the first header are dropped, and the last runner is left incomplete,
// since no later header closes it.
std::vector<ShownRunner> ReadExplanation(const std::vector<std::string>& lines) {
  std::vector<ShownRunner> runners;
  for (std::string line : lines) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (IsHeader(line)) {
      if (!runners.empty()) {
        runners.back().complete = true;
      }
      ShownRunner runner;
      runner.position = static_cast<int>(NumberIn(line.substr(0, 2)));
      // The last match is taken, so a name that itself contains the word is kept whole.
      const std::size_t rating = line.rfind(" RATING ");
      runner.rating = NumberIn(line.substr(rating + 8));
      std::string name = line.substr(3, rating - 3);
      while (!name.empty() && name.back() == ' ') {
        name.pop_back();
      }
      runner.name = name;
      runners.push_back(runner);
    } else if (IsStep(line) && !runners.empty()) {
      // Adds up to the rating when the explanation is right: 20, +1, 0 and 0 give 21 for RIVER
      // DANCE.
      runners.back().pointsShown += NumberIn(line.substr(11, 6));
      ++runners.back().stepLines;
    }
  }
  return runners;
}

std::vector<ShownRunner> ReadExplanationsInTranscript(const std::string& transcript,
                                                      std::vector<int32_t>* topRatings) {
  constexpr std::string_view kTopRated = " RATING:- ";
  constexpr std::string_view kEndOfRace = "Press any key to clear the screen.";
  std::vector<ShownRunner> runners;
  std::vector<std::string> inside;
  bool reading = false;
  const auto readInside = [&] {
    for (ShownRunner& runner : ReadExplanation(inside)) {
      runners.push_back(std::move(runner));
    }
    inside.clear();
  };
  for (std::string line : SplitLines(transcript)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.starts_with(report::kExplanationTitle)) {
      reading = true;
    } else if (line.starts_with("Press any key")) {
      // The lines gathered so far are kept, so a runner split by a page break is joined again when
      // the next title resumes reading; the course row between the two is left out.
      reading = false;
      if (line.starts_with(kEndOfRace)) {
        readInside();
        if (!runners.empty()) {
          runners.back().complete = true;
        }
      }
    } else if (reading) {
      inside.push_back(line);
    } else if (topRatings != nullptr && line.starts_with(kTopRated)) {
      topRatings->push_back(NumberIn(std::string_view(line).substr(kTopRated.size())));
    }
  }
  // Picks up a race whose end-of-race prompt never came; its last runner stays incomplete.
  readInside();
  return runners;
}

ExplanationCheck CheckExplanations(const std::string& transcript) {
  ExplanationCheck check;
  std::vector<int32_t> topRatings;
  // Index of the report that belongs to the current explanation; a runner in position 1 starts a
  // new race.
  std::size_t race = 0;
  for (const ShownRunner& runner : ReadExplanationsInTranscript(transcript, &topRatings)) {
    const std::string who = std::to_string(runner.position) + " " + runner.name;
    if (runner.position == 1) {
      if (race >= topRatings.size()) {
        check.faults.push_back(who + ": an explanation without a report before it");
      } else if (runner.rating != topRatings[race]) {
        check.faults.push_back(who + ": RATING " + std::to_string(runner.rating) + ", the report " +
                               std::to_string(topRatings[race]));
      }
      ++race;
    }
    if (!runner.complete) {
      // A block cut short may lack steps, so its sum proves nothing.
      continue;
    }
    if (runner.pointsShown != runner.rating) {
      check.faults.push_back(who + ": points " + std::to_string(runner.pointsShown) + ", RATING " +
                             std::to_string(runner.rating));
    }
    if (runner.stepLines == 0) {
      check.faults.push_back(who + ": no step");
    }
    ++check.runnersChecked;
  }
  return check;
}

// Blocks stand in ranked order without the empty lines between them, which differ by use and are
// added by the caller.
const std::vector<std::vector<std::string>>& SampleRaceBlocks() {
  static const std::vector<std::vector<std::string>> kBlocks = {
      {" 1 SEA BIRD                                                           RATING 34",
       "  base         33  33% chance in its last race",
       "  placing      +1  kept 1st place against RIVER DANCE: form score 6 (market",
       "                   trend 0 + wins and seconds 1 + placed prizes 5) beats RIVER",
       "                   DANCE's 4; top two within 20",
       "  no change     0  carries its standard 126 lb (age 3, 8 f, June, Flat); market",
       "                   not steady; 14 days since its last race (counted in 30-day",
       "                   months); last win not on a listed course; has run within a",
       "                   furlong of 8 f"},
      {" 2 RIVER DANCE                                                        RATING 21",
       "  base         20  20% chance in its last race",
       "  placing      +1  kept 2nd place against NO FORM: form score 4 (market",
       "                   trend 0 + wins and seconds 1 + placed prizes 3) beats NO",
       "                   FORM's -1; top two within 20",
       "  placing       0  stayed 2nd: form score 4 (market trend 0 + wins and",
       "                   seconds 1 + placed prizes 3) does not beat SEA BIRD's 6",
       "  no change     0  carries its standard 140 lb (Flat, age 4 or more); market",
       "                   not steady; 35 days since its last race (counted in 30-day",
       "                   months); no win in its races; has run within a furlong",
       "                   of 8 f"},
      {" 3 NO FORM                                                             RATING 0",
       "  record        0  no record of it having raced before: rated 0",
       "  placing       0  stayed 3rd: form score -1 (no record) does not beat RIVER",
       "                   DANCE's 4"}};
  return kBlocks;
}

std::string SampleRacePrinted() {
  std::string printed = "           CATTERICK                2.30\r\n";
  printed += std::string(report::kExplanationTitle) + "\r\n";
  for (const std::vector<std::string>& block : SampleRaceBlocks()) {
    // An empty line precedes every block, the first included, so the title is set off too.
    printed += "\r\n";
    for (const std::string& line : block) {
      printed += line + "\r\n";
    }
  }
  return printed + "\r\n\r\n\r\n";
}

}  // namespace testing_support
