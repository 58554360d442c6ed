// The one table of exit statuses: the README's and the manual page's tables
// list exactly its statuses, and the dialogue's runtime error numbers are
// its numbers.
#include "status/exit_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "console/runtime_error.h"
#include "support/files.h"
#include "support/lines.h"

namespace {

using testing_support::ReadFile;
using testing_support::SplitLines;

std::set<int> TheTable() {
  return {status::kAllStatuses.begin(), status::kAllStatuses.end()};
}

// The first column of the table under "## Exit statuses": "| 2, 3, 5 | ...".
std::set<int> ReadmeStatuses(const std::string& readme) {
  std::set<int> found;
  bool inSection = false;
  const std::regex row(R"(^\| ([0-9]+(, [0-9]+)*) \|)");
  for (const std::string& line : SplitLines(readme)) {
    if (line.starts_with("## ")) {
      inSection = line == "## Exit statuses";
      continue;
    }
    std::smatch parts;
    if (inSection && std::regex_search(line, parts, row)) {
      std::istringstream numbers(parts[1].str());
      std::string number;
      while (std::getline(numbers, number, ',')) {
        found.insert(std::stoi(number));
      }
    }
  }
  return found;
}

// The ".TP" items of the page's EXIT STATUS section: ".B 2, 3, 5".
std::set<int> ManualStatuses(const std::string& page) {
  std::set<int> found;
  bool inSection = false;
  bool afterTp = false;
  for (const std::string& line : SplitLines(page)) {
    if (line.starts_with(".SH ")) {
      inSection = line == ".SH EXIT STATUS";
      continue;
    }
    if (inSection && afterTp && line.starts_with(".B ")) {
      std::istringstream numbers(line.substr(3));
      std::string number;
      while (std::getline(numbers, number, ',')) {
        found.insert(std::stoi(number));
      }
    }
    afterTp = line == ".TP";
  }
  return found;
}

TEST(ExitStatus, TheReadmeAndTheManualPageListTheTable) {
  const std::string readme = ReadFile(std::string(TURFOMEX_SOURCE_DIR) + "/README.md");
  EXPECT_EQ(ReadmeStatuses(readme), TheTable());
  const std::string page = ReadFile(TURFOMEX_MAN_PAGE);
  EXPECT_EQ(ManualStatuses(page), TheTable());
}

// The console numbers its runtime errors itself, below the commands.
TEST(ExitStatus, TheRuntimeErrorNumbersAreTheTables) {
  static_assert(console::kFileNotFound == status::kFileNotFound);
  static_assert(console::kPathNotFound == status::kPathNotFound);
  static_assert(console::kAccessDenied == status::kAccessDenied);
  static_assert(console::kReadFault == status::kReadFault);
  static_assert(console::kWriteFault == status::kWriteFault);
  static_assert(console::kBreakExitStatus == status::kBreak);
  // The table holds each status once, smallest first.
  EXPECT_TRUE(std::is_sorted(status::kAllStatuses.begin(), status::kAllStatuses.end()));
  EXPECT_EQ(TheTable().size(), status::kAllStatuses.size());
}

}  // namespace
