// Reads the explanation back from the lines it was shown or printed in (a
// "\r" at a line's end dropped): each runner's header (position, name,
// "RATING n") and the points of the step lines under it, so that a test can
// add up the points a person sees.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct ShownRunner {
  int position = 0;
  std::string name;  // the first header line's part of it
  int32_t rating = 0;
  int32_t pointsShown = 0;  // the sum of the points of its step lines
  int stepLines = 0;
  // Another runner or the end-of-race lines follow, so no step of it can
  // be missing (a session may end part way through the pages).
  bool complete = false;
};

// The runners of explanation lines in the order shown; lines that are neither
// a header nor a step (continuations, empty lines, titles) are passed over.
std::vector<ShownRunner> ReadExplanation(const std::vector<std::string>& lines);

// The explanations in a transcript: the lines after each title line up to the
// next key prompt or end-of-race line, read as above. The ratings of the
// top-rated lines of the reports (" RATING:- n") are added to topRatings.
std::vector<ShownRunner> ReadExplanationsInTranscript(const std::string& transcript,
                                                      std::vector<int32_t>* topRatings = nullptr);

// What a test of a transcript's explanations found: every complete runner's
// points shown add up to its rating, and the first runner of each race shows
// the rating of the report's top-rated line.
struct ExplanationCheck {
  int runnersChecked = 0;
  std::vector<std::string> faults;  // one line each
};
ExplanationCheck CheckExplanations(const std::string& transcript);

// The README's sample race (examples/catterick-flat-race.*) explained: each
// runner's block, header and steps, as shown and printed, in ranked order.
const std::vector<std::vector<std::string>>& SampleRaceBlocks();
// Its printed explanation: the course and time, the title, each block after
// an empty line, then three empty lines; every line ended by "\r\n".
std::string SampleRacePrinted();

}  // namespace testing_support
