// Race files through the real binary in transcript mode: a race typed with
// --save, analysed again from its file; loaded with --load, reviewed and
// amended, saved again; and the refusals that stop a run before it starts.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

std::string Example(const std::string& name) {
  return ReadFile(std::string(TURFOMEX_TEST_DIR) + "/../examples/" + name);
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    out += line + "\n";
  }
  return out;
}

// The introduction with colour off, then a yes to the first question.
const std::vector<std::string> kToTheFirstRace = {"N", "", "Y", "Y"};

// The sample race loaded: both reviews declined, each past race's review and
// the further-race question declined, NO FORM without a race, printed, then
// no more races.
std::string LoadedSampleAnswers(const std::vector<std::string>& seaBirdReview = {"N"}) {
  std::vector<std::string> answers = kToTheFirstRace;
  answers.insert(answers.end(), {"N", "N"});
  answers.insert(answers.end(), seaBirdReview.begin(), seaBirdReview.end());
  answers.insert(answers.end(), {"N", "N", "N", "N", "Y", "Y", "", "N"});
  return Lines(answers);
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

struct RaceFileDialogue : ::testing::Test {
  TempDir temp;
  std::string dir = temp.path();
  std::string races = dir + "/races";
};

TEST_F(RaceFileDialogue, ATypedRaceSavedThenAnalysedGivesThePrintedCopyAndLoadSaveIsIdentical) {
  const std::string printed = dir + "/typed.txt";
  const auto typed = RunBinary(Example("catterick-flat-race.txt"), {{"TURFOMEX_PRINTER", printed}},
                               {"--save", races});
  ASSERT_EQ(typed.status, 0) << typed.output << typed.errors;
  ASSERT_EQ(FilesIn(races), std::vector<std::string>{"CATTERICK-15-06-2.30.toml"});
  const std::string saved = races + "/CATTERICK-15-06-2.30.toml";
  EXPECT_NE(typed.output.find("Press any key to clear the screen. \n"
                              "The race is saved in the race file\n" +
                              saved + "\n"),
            std::string::npos)
      << typed.output;
  EXPECT_EQ(typed.output.find("It will not be possible to retrieve"), std::string::npos);

  const auto analysed = RunBinary("", {}, {"analyse", saved});
  EXPECT_EQ(analysed.status, 0) << analysed.errors;
  EXPECT_EQ(analysed.output, WithoutCarriageReturns(ReadFile(printed)) + "\n");

  // Loaded, every review declined, saved again: the same file under the next
  // name, and the same printed copy.
  const std::string reprinted = dir + "/loaded.txt";
  const auto loaded = RunBinary(LoadedSampleAnswers(), {{"TURFOMEX_PRINTER", reprinted}},
                                {"--load", saved, "--save", races});
  ASSERT_EQ(loaded.status, 0) << loaded.output << loaded.errors;
  EXPECT_EQ(FilesIn(races),
            (std::vector<std::string>{"CATTERICK-15-06-2.30-2.toml", "CATTERICK-15-06-2.30.toml"}));
  EXPECT_EQ(ReadFile(races + "/CATTERICK-15-06-2.30-2.toml"), ReadFile(saved));
  EXPECT_EQ(ReadFile(reprinted), ReadFile(printed));
  // The race details and runners were not asked, only reviewed.
  EXPECT_EQ(loaded.output.find("Is the race a Flat race?"), std::string::npos);
  EXPECT_EQ(loaded.output.find("Type in the name of the horse"), std::string::npos);
  EXPECT_NE(loaded.output.find("Please check these details."), std::string::npos);
  EXPECT_NE(loaded.output.find("Horse's Name ... SEA BIRD"), std::string::npos);
}

TEST_F(RaceFileDialogue, ALoadedPastRaceAmendedAtItsReviewIsSavedAndRatedAsAmended) {
  const std::string file = dir + "/sample.toml";
  WriteFile(file, Example("catterick-flat-race.toml"));
  const std::string printed = dir + "/printed.txt";
  // SEA BIRD's last race amended: line 6, the result, from a win to 0.
  const auto run = RunBinary(LoadedSampleAnswers({"Y", "6", "0", "N"}),
                             {{"TURFOMEX_PRINTER", printed}}, {"--load", file, "--save", races});
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  const std::vector<std::string> files = FilesIn(races);
  ASSERT_EQ(files.size(), 1u);
  const std::string saved = ReadFile(races + "/" + files[0]);
  EXPECT_NE(saved.find("placing = 0"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("placing = 1\n"), std::string::npos) << saved;
  // The prices of the file stay with their runners.
  EXPECT_NE(saved.find("price = "), std::string::npos) << saved;
  const auto analysed = RunBinary("", {}, {"analyse", races + "/" + files[0]});
  EXPECT_EQ(analysed.status, 0) << analysed.errors;
  // Its table, then the value lines of the runners with prices.
  std::string table = WithoutCarriageReturns(ReadFile(printed));
  table.erase(table.find_last_not_of('\n') + 1);
  EXPECT_EQ(analysed.output.rfind(table + "\n", 0), 0u) << analysed.output;
  EXPECT_NE(analysed.output.find("PRICE"), std::string::npos) << analysed.output;
}

TEST_F(RaceFileDialogue, ARefusedOrUnreadableLoadStopsBeforeTheDialogue) {
  const std::string bad = dir + "/bad.toml";
  WriteFile(bad, "turfomex = 1\n[race]\ntype = \"gallop\"\n");
  const auto refused = RunBinary("", {}, {"--load", bad});
  EXPECT_EQ(refused.status, 65);
  EXPECT_EQ(refused.output, "");
  EXPECT_NE(refused.errors.find(bad + ":3:"), std::string::npos) << refused.errors;

  const auto missing = RunBinary("", {}, {"--load", dir + "/none.toml"});
  EXPECT_EQ(missing.status, 66);
  EXPECT_EQ(missing.output, "");
  EXPECT_NE(missing.errors.find(dir + "/none.toml"), std::string::npos) << missing.errors;
}

// A folder that cannot take the races is known before the screen is
// touched: one that cannot be made (its parent is a file) or a file.
TEST_F(RaceFileDialogue, ASaveFolderThatCannotBeMadeEndsTheRunBeforeItStarts) {
  WriteFile(dir + "/file", "");
  for (const std::string& folder : {dir + "/file/races", dir + "/file"}) {
    const auto run = RunBinary(Example("catterick-flat-race.txt"),
                               {{"TURFOMEX_PRINTER", dir + "/printed.txt"}}, {"--save", folder});
    EXPECT_EQ(run.status, 73) << folder;
    EXPECT_EQ(run.output, "") << folder;
    EXPECT_EQ(run.errors.rfind("turfomex: --save " + folder + ": ", 0), 0u) << run.errors;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/printed.txt"));
}

// A save that fails once the run is under way (here the file-size limit
// refuses the file's bytes) is reported at the end of the race and the run
// goes on.
TEST_F(RaceFileDialogue, ASaveThatFailsIsReportedAndTheRunGoesOn) {
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit none = saved;
  none.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);  // the binary inherits it
  const auto run = RunBinary(Example("catterick-flat-race.txt"),
                             {{"TURFOMEX_PRINTER", "/dev/null"}}, {"--save", dir + "/races"});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_NE(run.output.find("Press any key to clear the screen. \n"
                            "The race could not be saved: "),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("It will not be possible to retrieve the information on\n"
                            "this race once you have done this!\n"),
            std::string::npos);
  EXPECT_NE(run.output.find("GOOD LUCK!"), std::string::npos);
}

}  // namespace
