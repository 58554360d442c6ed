/*
 * Scans the README once, tracking whether the wanted heading is in force and which kind of fenced
 * block is open.
 */
#include "support/readme_section.h"

#include "support/lines.h"

namespace testing_support {

ReadmeSection ReadReadmeSection(const std::string& readme, const std::string& heading) {
  ReadmeSection section;
  bool inSection = false;
  enum { kOutside, kCommands, kShown } block = kOutside;
  for (const std::string& line : SplitLines(readme)) {
    // Within a block of the section, a line starting with '#' is content, such as a shell comment,
    // and must not end the section.
    if (block == kOutside && line.rfind('#', 0) == 0) {
      inSection = line == heading;
      continue;
    }
    if (!inSection) {
      continue;
    }
    if (line.rfind("```", 0) == 0) {
      if (block != kOutside) {
        block = kOutside;
      } else if (line == "```sh") {
        block = kCommands;
      } else {
        // An empty entry is added at once, so an empty block still counts.
        block = kShown;
        section.shown.emplace_back();
      }
      continue;
    }
    if (block == kCommands) {
      section.commands.push_back(line);
    } else if (block == kShown) {
      section.shown.back() += line + "\n";
    }
  }
  return section;
}

}  // namespace testing_support
