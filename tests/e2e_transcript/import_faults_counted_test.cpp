// `turfomex import` through the real binary, the faults of a file told: the
// first twenty refused rows named and the rest counted on a line of their
// own only when there are more, a line of junk refused with status 65 (the
// races either side of it left out, as it might be of either), and
// a directory given as a results file unreadable with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/lines.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

constexpr const char* kHeader = "date,course,off,type,dist,going,pos,horse,sp\n";

// A race of two runners at York at the off given.
std::string Race(const std::string& off) {
  return "2024-06-15,York," + off + ",Flat,1m,Good,1,Sea Bird " + off + ",2/1\n" +
         "2024-06-15,York," + off + ",Flat,1m,Good,2,River Dance " + off + ",3/1\n";
}

std::string Off(int race) {
  return std::to_string(1 + race / 50) + ":" + std::to_string(10 + race % 50);
}

TEST(ImportFaultsCounted, RowsPastTheTwentiethAreCountedOnlyWhenThereAreAny) {
  TempDir dir;
  const struct {
    int refused;
    const char* more;  // the last line of err, or none
  } cases[] = {
      {19, nullptr}, {20, nullptr}, {21, "1 more rows refused"}, {45, "25 more rows refused"}};
  for (const auto& c : cases) {
    // A row refused for its going, then a race of two runners, again and
    // again.
    std::string content = kHeader;
    for (int race = 0; race < c.refused; ++race) {
      content += "2024-06-15,York," + Off(race) + ",Flat,1m,Muddy,1,Sea Bird,2/1\n" +
                 Race(Off(race + 100));
    }
    const std::string file = dir.Path("faults" + std::to_string(c.refused) + ".csv");
    WriteFile(file, content);
    const auto run = RunBinary("", {}, {"import", "--book", dir.Path("form.book"), file});
    EXPECT_EQ(run.status, 65) << c.refused;
    const std::vector<std::string> lines = testing_support::SplitLines(run.errors);
    const std::size_t named = static_cast<std::size_t>(std::min(c.refused, 20));
    ASSERT_EQ(lines.size(), named + (c.more != nullptr ? 1 : 0)) << run.errors;
    for (std::size_t i = 0; i < named; ++i) {
      EXPECT_EQ(lines[i], file + ":" + std::to_string(2 + 3 * i) + ": unknown going \"Muddy\"");
    }
    if (c.more != nullptr) {
      EXPECT_EQ(lines.back(), file + ": " + c.more);
    }
    EXPECT_NE(run.output.find(std::to_string(c.refused) + " refused"), std::string::npos)
        << run.output;
  }
}

TEST(ImportFaultsCounted, AJunkLineIsARefusedRowAndADirectoryIsUnreadable) {
  TempDir dir;
  const std::string junk = dir.Path("junk.csv");
  WriteFile(junk, kHeader + Race("2:30") + "junk\n\n" + Race("3:05") + Race("3:40"));
  const std::string folder = dir.Path("season.csv");
  std::filesystem::create_directory(folder);
  const struct {
    std::string file;
    int status;
    std::string errors;
    const char* summary;
  } cases[] = {
      {junk, 65, junk + ":4: has 1 fields, the header has 9\n",
       ": 7 rows: 2 runs new, 0 already there; left out 0 void race, 0 non-runner, 1 refused, 4 in "
       "2 "
       "races with refused rows"},
      {folder, 66, folder + ": cannot be read: Is a directory\n", nullptr},
  };
  for (const auto& c : cases) {
    const auto run = RunBinary("", {}, {"import", "--book", dir.Path("form.book"), c.file});
    EXPECT_EQ(run.status, c.status) << c.file;
    EXPECT_EQ(run.errors, c.errors);
    if (c.summary != nullptr) {
      EXPECT_EQ(run.output, c.file + c.summary + "\n");
    } else {
      EXPECT_EQ(run.output, "");
    }
  }
}

}  // namespace
