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
  return line.size() > 3 && std::isdigit(static_cast<unsigned char>(line[1])) && line[2] == ' ' &&
         line.find(" RATING ") != std::string::npos;
}

// A step: two blanks, then the step's name, its points in columns 12 to 17.
bool IsStep(const std::string& line) {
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
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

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
      const std::size_t rating = line.rfind(" RATING ");
      runner.rating = NumberIn(line.substr(rating + 8));
      std::string name = line.substr(3, rating - 3);
      while (!name.empty() && name.back() == ' ') {
        name.pop_back();
      }
      runner.name = name;
      runners.push_back(runner);
    } else if (IsStep(line) && !runners.empty()) {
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
  readInside();
  return runners;
}

ExplanationCheck CheckExplanations(const std::string& transcript) {
  ExplanationCheck check;
  std::vector<int32_t> topRatings;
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

}  // namespace testing_support
