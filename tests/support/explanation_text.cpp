#include "support/explanation_text.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "report/explanation.h"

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
  for (const std::string& line : lines) {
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

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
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
  for (const std::string& line : SplitLines(transcript)) {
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

}  // namespace testing_support
