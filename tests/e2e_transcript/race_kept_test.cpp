// What becomes of a race through the real binary: with --save or --book it is
// saved and kept before the printer is used, so a printer that fails costs
// nothing typed; the end-of-race warning says the book keeps it; a race
// loaded and saved again keeps each runner's own price; and the analyse
// command's output that cannot be written is an error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/catterick_card.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

std::string SampleAnswers() {
  return ReadFile(std::string(TURFOMEX_SOURCE_DIR) + "/examples/catterick-flat-race.txt");
}

std::size_t FilesIn(const std::string& folder) {
  if (!std::filesystem::is_directory(folder)) {
    return 0;
  }
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++count;
  }
  return count;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(RaceKept, APrinterThatFailsLosesNoRaceThatSaveOrBookWasToKeep) {
  struct Case {
    std::string printer;  // a print command, or a device that refuses every line
    bool save;
    bool book;
  };
  const Case cases[] = {
      {"|false", true, false},
      {"|false", false, true},
      {"|false", true, true},
      {"/dev/full", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer + (c.save ? " --save" : "") + (c.book ? " --book" : ""));
    TempDir temp;
    const std::string races = temp.Path("races");
    const std::string book = temp.Path("races.book");
    std::vector<std::string> arguments;
    if (c.save) {
      arguments.insert(arguments.end(), {"--save", races});
    }
    if (c.book) {
      arguments.insert(arguments.end(), {"--book", book});
    }
    const auto run = RunBinary(SampleAnswers(), {{"TURFOMEX_PRINTER", c.printer}}, arguments);
    EXPECT_EQ(run.status, 101) << run.output;
    EXPECT_NE(run.output.find("Runtime error 101 at Printer."), std::string::npos);
    EXPECT_EQ(FilesIn(races), c.save ? 1u : 0u);
    if (c.book) {
      const auto listed = RunBinary("", {}, {"book", "--book", book, "--json"});
      EXPECT_EQ(listed.status, 0) << listed.errors;
      EXPECT_EQ(Count(listed.output, "\"course\":\"CATTERICK\""), 1u) << listed.output;
    }
  }
}

TEST(RaceKept, TheWarningSaysTheFormBookKeepsTheRace) {
  TempDir temp;
  const auto run = RunBinary(SampleAnswers(), {{"TURFOMEX_PRINTER", temp.Path("lpt1")}},
                             {"--book", temp.Path("races.book")});
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_NE(run.output.find("Press any key to clear the screen. \n"
                            "The race is kept in the form book.\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("It will not be possible to retrieve"), std::string::npos);

  const auto saved = RunBinary(SampleAnswers(), {{"TURFOMEX_PRINTER", temp.Path("lpt2")}},
                               {"--book", temp.Path("races.book"), "--save", temp.Path("races")});
  ASSERT_EQ(saved.status, 0) << saved.output << saved.errors;
  EXPECT_NE(saved.output.find("The race is kept in the form book.\n"
                              "The race is saved in the race file\n"),
            std::string::npos)
      << saved.output;
}

// Three priced runners whose ranked order is the card's turned round: the
// runner without a record first on the card, the top-rated last.
const std::string kReversedCard = testing_support::CatterickCard(R"([[runners]]
name = "NO FORM"
age = 3
weight = "8-10"
draw = 2
price = "10/1"

)");

// The price written after a runner's name in a race file.
std::string PriceOf(const std::string& file, const std::string& name) {
  const std::size_t runner = file.find("name = \"" + name + "\"");
  if (runner == std::string::npos) {
    return "no runner " + name;
  }
  const std::size_t price = file.find("price = ", runner);
  const std::size_t next = file.find("[[runners]]", runner);
  if (price == std::string::npos || (next != std::string::npos && price > next)) {
    return "no price";
  }
  return file.substr(price, file.find('\n', price) - price);
}

TEST(RaceKept, ALoadedRaceSavedAgainKeepsEachRunnersOwnPrice) {
  TempDir temp;
  const std::string file = temp.Path("reversed.toml");
  WriteFile(file, kReversedCard);
  // Both reviews declined; NO FORM given no race; each past race's review
  // and the further-race question declined; printed; no more races.
  const std::string answers = "N\n\nY\nY\nN\nN\nN\nN\nN\nN\nN\nY\nY\n\nN\n";
  const std::string races = temp.Path("races");
  const auto run = RunBinary(answers, {{"TURFOMEX_PRINTER", temp.Path("lpt1")}},
                             {"--load", file, "--save", races});
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  // The ranking turned the card round.
  const std::size_t top = run.output.find("THE TOP-RATED HORSE IS:-              SEA BIRD");
  ASSERT_NE(top, std::string::npos) << run.output;
  ASSERT_LT(run.output.find("RIVER DANCE", top), run.output.find("NO FORM", top));
  const std::string saved = ReadFile(races + "/CATTERICK-15-06-2.30.toml");
  EXPECT_EQ(PriceOf(saved, "NO FORM"), "price = \"10/1\"");
  EXPECT_EQ(PriceOf(saved, "RIVER DANCE"), "price = \"6/4\"");
  EXPECT_EQ(PriceOf(saved, "SEA BIRD"), "price = \"9/2\"");
}

TEST(RaceKept, AnAnalysisThatCannotBeWrittenIsStatus74WithAMessage) {
  TempDir temp;
  const std::string errors = temp.Path("errors");
  const std::string command = std::string("'") + TURFOMEX_BINARY + "' analyse '" +
                              TURFOMEX_SOURCE_DIR + "/examples/catterick-flat-race.toml' " +
                              "> /dev/full 2> '" + errors + "'";
  for (const std::string& json : {std::string(), std::string(" --json")}) {
    const int status = std::system((command + json).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 74) << json;
    EXPECT_EQ(ReadFile(errors), "turfomex: the analysis could not be written\n");
  }
}

}  // namespace
