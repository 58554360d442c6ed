// The README's morning, read from README.md itself: the commands of its "A
// day's racecards" section are run (yesterday's results imported into a new
// book, then today's racecards summed up with it), and the section's shown
// block must be what the summary writes.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/readme_section.h"
#include "support/run_binary.h"

namespace {

using testing_support::ReadFile;
using testing_support::ReadmeSection;
using testing_support::ReadReadmeSection;

const std::string kSource = TURFOMEX_SOURCE_DIR;

TEST(ReadmeRacecards, TheMorningsSummaryIsWhatTheReadmeShows) {
  const std::string readme = ReadFile(kSource + "/README.md");
  const ReadmeSection section = ReadReadmeSection(readme, "### A day's racecards");
  ASSERT_EQ(section.shown.size(), 1U) << "the section shows one block: the summary";

  const std::regex import(R"(^turfomex import --book (\S+) (examples/\S+\.csv)$)");
  const std::regex summary(R"(^turfomex analyse --book (\S+) --summary (examples/\S+\.json)$)");
  std::string bookName;
  std::string results;
  std::string cards;
  std::string analyse;
  for (const std::string& line : section.commands) {
    std::smatch parts;
    if (std::regex_match(line, parts, import)) {
      bookName = parts[1].str();
      results = kSource + "/" + parts[2].str();
    } else if (std::regex_match(line, parts, summary)) {
      analyse = line;
      cards = parts[2].str();
      EXPECT_EQ(parts[1].str(), bookName) << "the summary reads the book the import made";
    }
  }
  ASSERT_FALSE(results.empty()) << "no `turfomex import --book BOOK FILE` in the section";
  ASSERT_FALSE(analyse.empty()) << "no `turfomex analyse --book BOOK --summary FILE` there";

  const testing_support::TempDir dir;
  const std::string bookPath = dir.Path(bookName);
  const auto imported = testing_support::RunBinary("", {}, {"import", "--book", bookPath, results});
  ASSERT_EQ(imported.status, 0) << imported.errors;
  const auto run = testing_support::RunBinary(
      "", {}, {"analyse", "--book", bookPath, "--summary", kSource + "/" + cards});
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string& shown = section.shown.front();
  ASSERT_EQ(shown.rfind("$ " + analyse + "\n", 0), 0U) << shown;
  EXPECT_EQ(shown.substr(analyse.size() + 3), run.output);
  // The line standard error gives is the one the section quotes.
  const std::string note = run.errors.substr(run.errors.find(cards));
  EXPECT_NE(readme.find("`" + note.substr(0, note.size() - 1) + "`"), std::string::npos) << note;
}

}  // namespace
