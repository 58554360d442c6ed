// The command line knows the commands only by their requests: every header
// that driver/command_line.h brings in, followed through their own quoted
// includes, is of a layer below the commands.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/lines.h"

namespace {

// The quoted includes of the header at src/path, and theirs, each once.
std::set<std::string> IncludedFrom(const std::string& path) {
  std::set<std::string> seen;
  std::vector<std::string> pending = {path};
  const std::string mark = "#include \"";
  while (!pending.empty()) {
    const std::string next = pending.back();
    pending.pop_back();
    if (!seen.insert(next).second) {
      continue;
    }
    const std::string text =
        testing_support::ReadFile(std::string(TURFOMEX_SOURCE_DIR) + "/src/" + next);
    for (const std::string& line : testing_support::SplitLines(text)) {
      if (line.starts_with(mark) && line.find('"', mark.size()) != std::string::npos) {
        pending.push_back(line.substr(mark.size(), line.find('"', mark.size()) - mark.size()));
      }
    }
  }
  return seen;
}

TEST(CommandLineIncludes, NoHeaderOfACommandOrOfWhatOnlyTheCommandsUse) {
  const std::set<std::string> included = IncludedFrom("driver/command_line.h");
  // The walk reached the requests.
  EXPECT_TRUE(included.count("requests/record_request.h")) << included.size();
  for (const std::string& header : included) {
    for (const char* folder :
         {"commands/", "performance/", "backtest/", "calibrated/", "chancemodel/", "betlist/"}) {
      EXPECT_FALSE(header.starts_with(folder)) << header;
    }
  }
}

}  // namespace
