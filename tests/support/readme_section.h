// ReadmeSection: one section of the README, from its heading to the next
// heading of any level, as the tests that run its examples read it: the
// lines of its ```sh blocks, and each other fenced block as it is shown.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ReadmeSection {
  std::vector<std::string> commands;  // the lines of its ```sh blocks
  std::vector<std::string> shown;     // its other blocks, each line ended by "\n"
};

ReadmeSection ReadReadmeSection(const std::string& readme, const std::string& heading);

}  // namespace testing_support
