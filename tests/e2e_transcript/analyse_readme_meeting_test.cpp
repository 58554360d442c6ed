// The README's meeting, read from README.md itself: the commands of its "A
// meeting from results files" section are run (the results file imported
// into a new book, then the meeting's cards summed up with it), and the
// section's shown block must be what the summary writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/lines.h"
#include "support/readme_section.h"
#include "support/run_binary.h"

namespace {

using testing_support::ReadFile;
using testing_support::ReadmeSection;
using testing_support::ReadReadmeSection;
using testing_support::SplitLines;

const std::string kSource = TURFOMEX_SOURCE_DIR;

// The words of a command, a word ending in "*.toml" made the files it names
// in byte order, as the shell's glob gives them, every path under the source
// tree.
std::vector<std::string> Words(const std::string& command, const std::string& bookPath,
                               const std::string& bookName) {
  std::vector<std::string> words;
  std::istringstream in(command);
  for (std::string word; in >> word;) {
    if (word == bookName) {
      words.push_back(bookPath);
    } else if (word.ends_with("/*.toml")) {
      const std::string folder = kSource + "/" + word.substr(0, word.size() - 7);
      std::vector<std::string> files;
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".toml") {
          files.push_back(entry.path().string());
        }
      }
      std::sort(files.begin(), files.end());
      words.insert(words.end(), files.begin(), files.end());
    } else if (word.starts_with("examples/")) {
      words.push_back(kSource + "/" + word);
    } else {
      words.push_back(word);
    }
  }
  return words;
}

TEST(ReadmeMeeting, TheMeetingsSummaryIsWhatTheReadmeShows) {
  const std::string readme = ReadFile(kSource + "/README.md");
  const ReadmeSection section = ReadReadmeSection(readme, "### A meeting from results files");
  ASSERT_EQ(section.shown.size(), 1U) << "the section shows one block: the summary";

  // turfomex import --book BOOK examples/results-sample.csv
  // turfomex analyse --book BOOK --summary examples/meeting/*.toml
  const std::regex import(R"(^turfomex import --book (\S+) (examples/\S+\.csv)$)");
  const std::regex summary(R"(^turfomex analyse --book (\S+) --summary .*$)");
  std::string bookName;
  std::string results;
  std::string analyse;
  for (const std::string& line : section.commands) {
    std::smatch parts;
    if (std::regex_match(line, parts, import)) {
      bookName = parts[1].str();
      results = kSource + "/" + parts[2].str();
    } else if (std::regex_match(line, parts, summary)) {
      analyse = line;
      EXPECT_EQ(parts[1].str(), bookName) << "the summary reads the book the import made";
    }
  }
  ASSERT_FALSE(results.empty()) << "no `turfomex import --book BOOK FILE` in the section";
  ASSERT_FALSE(analyse.empty()) << "no `turfomex analyse --book BOOK --summary ...` in the section";

  const testing_support::TempDir dir;
  const std::string bookPath = dir.Path(bookName);
  const auto imported = testing_support::RunBinary("", {}, {"import", "--book", bookPath, results});
  ASSERT_EQ(imported.status, 0) << imported.errors;
  std::vector<std::string> words = Words(analyse, bookPath, bookName);
  words.erase(words.begin());  // "turfomex"
  const auto run = testing_support::RunBinary("", {}, words);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  // The block shows the command after "$ ", then what it wrote.
  const std::string& shown = section.shown.front();
  ASSERT_EQ(shown.rfind("$ " + analyse + "\n", 0), 0U) << shown;
  EXPECT_EQ(shown.substr(analyse.size() + 3), run.output);
}

}  // namespace
