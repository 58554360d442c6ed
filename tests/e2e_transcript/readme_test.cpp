// The README's sample race, read from README.md itself: the command of its
// "A sample race" section runs the answer file it names, and each plain
// fenced block of the section must be what that run shows, on the screen (the
// transcript) or on paper.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/lines.h"
#include "support/readme_section.h"
#include "support/run_binary.h"
#include "support/sample_race.h"

namespace {

using testing_support::ReadFile;
using testing_support::ReadmeSection;
using testing_support::ReadReadmeSection;
using testing_support::RunBinary;
using testing_support::SplitLines;
using testing_support::TempDir;
using testing_support::WithCrLf;

TEST(Readme, TheSampleRaceShowsWhatTheReadmeSays) {
  const std::string readme = ReadFile(std::string(TURFOMEX_SOURCE_DIR) + "/README.md");
  ASSERT_FALSE(readme.empty());
  const ReadmeSection section = ReadReadmeSection(readme, "### A sample race");
  ASSERT_FALSE(section.shown.empty()) << "no fenced block in the README's sample section";

  // TURFOMEX_PRINTER=analysis.txt build/turfomex < examples/...txt
  const std::regex command(R"(^TURFOMEX_PRINTER=(\S+) build/turfomex < (\S+)$)");
  std::smatch parts;
  bool found = false;
  for (const std::string& line : section.commands) {
    found = std::regex_match(line, parts, command);
    if (found) {
      break;
    }
  }
  ASSERT_TRUE(found) << "no `TURFOMEX_PRINTER=... build/turfomex < answers` in the section";
  const std::string answers = ReadFile(std::string(TURFOMEX_SOURCE_DIR) + "/" + parts[2].str());
  ASSERT_FALSE(answers.empty()) << parts[2];

  const TempDir dir;
  const std::string printed = dir.Path(parts[1].str());
  const auto run = RunBinary(answers, {{"TURFOMEX_PRINTER", printed}});
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string paper = ReadFile(printed);
  for (const std::string& block : section.shown) {
    const bool onScreen = run.output.find(block) != std::string::npos;
    const bool onPaper = paper.find(WithCrLf(block)) != std::string::npos;
    EXPECT_TRUE(onScreen || onPaper) << "the README shows:\n"
                                     << block << "\nthe screen showed:\n"
                                     << run.output << "\nthe paper holds:\n"
                                     << paper;
  }
}

}  // namespace
