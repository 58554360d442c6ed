// The form book through the real binary in transcript mode: a race kept, its
// result recorded, the next race with the same horses offered their races
// from the book (and rated as if they had been typed), recall declined,
// export then analyse, two programs on one book, and a bad book.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

std::string Lines(const std::vector<std::vector<std::string>>& groups) {
  std::string out;
  for (const auto& group : groups) {
    for (const std::string& line : group) {
      out += line + "\n";
    }
  }
  return out;
}

const std::vector<std::string> kToTheFirstRace = {"N", "", "Y", "Y"};
const std::vector<std::string> kNoPrintNoMoreRaces = {"N", "", "N"};

// The README's sample race: SEA BIRD, RIVER DANCE and NO FORM at CATTERICK.
std::string SampleRace() {
  return ReadFile(std::string(TURFOMEX_SOURCE_DIR) + "/examples/catterick-flat-race.txt");
}

// Its result: Good, value 6000; SEA BIRD won at 5/2, RIVER DANCE second at
// 3/1, NO FORM fell at 10/1.
const std::string kResult =
    Lines({{"1", "3", "6000", "1", "5", "2", "2", "3", "1", "0", "10", "1", "N", "N"}});

// The race card of the next race: CATTERICK again on 30 June over a mile,
// SEA BIRD and RIVER DANCE, both reviews declined.
const std::vector<std::string> kNextCard = {"Y", "CATTERICK", "30", "6", "3.00", "N", "1",
                                            "0", "SEA BIRD",  "3",  "9", "0",    "4", "RIVER DANCE",
                                            "4", "10",        "0",  "7", "*",    "N", "N"};

// Each horse's two races as the book offers them, typed by hand instead.
const std::vector<std::string> kSeaBirdTyped = {
    "Y", "15",     "6", "CATTERICK", "N", "1",    "0", "6000", "3", "1", "5", "2", "N",
    "Y", "REDCAR", "N", "1",         "0", "5000", "3", "1",    "2", "1", "N", "N"};
const std::vector<std::string> kRiverDanceTyped = {
    "Y", "15", "6",    "CATTERICK", "N", "1",    "0", "6000", "3", "2", "3", "1",
    "N", "Y",  "YORK", "Y",         "7", "3000", "5", "2",    "4", "1", "N", "N"};

// The analysis block of a transcript: from the course line to the end.
std::string Analysis(const std::string& transcript) {
  const std::size_t at = transcript.rfind("THE TOP-RATED HORSE IS:-");
  return at == std::string::npos ? std::string() : transcript.substr(at);
}

struct FormBookDialogue : ::testing::Test {
  TempDir dir;
  std::string book = dir.Path("june.book");
  std::vector<std::pair<std::string, std::string>> env = {{"TURFOMEX_PRINTER", "/dev/null"}};

  testing_support::BinaryRun Dialogue(const std::string& answers, const std::string& bookFile) {
    return RunBinary(answers, env, {"--book", bookFile});
  }
};

TEST_F(FormBookDialogue, AResultRecordedIsOfferedNextTimeAndRatesAsTyping) {
  const auto first = Dialogue(SampleRace(), book);
  ASSERT_EQ(first.status, 0) << first.output << first.errors;
  const auto result = RunBinary(kResult, {}, {"results", "--book", book});
  ASSERT_EQ(result.status, 0) << result.output << result.errors;
  EXPECT_NE(result.output.find("is in the form book."), std::string::npos) << result.output;
  const std::string bookAfterResult = dir.Path("copy.book");
  std::filesystem::copy_file(book, bookAfterResult);

  // Both horses' races taken from the book and every review declined.
  const auto recalled = Dialogue(Lines({kToTheFirstRace,
                                        kNextCard,
                                        {"Y", "N", "N", "N", "Y", "N", "N", "N"},
                                        kNoPrintNoMoreRaces}),
                                 book);
  ASSERT_EQ(recalled.status, 0) << recalled.output << recalled.errors;
  // The result comes first, then the race typed before it.
  EXPECT_NE(recalled.output.find("The form book holds these races of SEA BIRD:-\n\n"
                                 "  15/6  CATTERICK          8 f     6000  Good      placed  1     "
                                 "5/2\n"
                                 "        REDCAR             8 f     5000  Good      placed  1     "
                                 "2/1\n\n"
                                 "Use the form book's races for SEA BIRD? ... y/n Y\n"),
            std::string::npos)
      << recalled.output;
  EXPECT_EQ(recalled.output.find("Do you have details of it's last race?"), std::string::npos);

  // The same races declined and typed by hand, on the book as it was.
  const auto typed = Dialogue(Lines({kToTheFirstRace,
                                     kNextCard,
                                     {"N"},
                                     kSeaBirdTyped,
                                     {"N"},
                                     kRiverDanceTyped,
                                     kNoPrintNoMoreRaces}),
                              bookAfterResult);
  ASSERT_EQ(typed.status, 0) << typed.output << typed.errors;
  EXPECT_NE(typed.output.find("Use the form book's races for RIVER DANCE? ... y/n N\n"),
            std::string::npos);
  ASSERT_FALSE(Analysis(recalled.output).empty());
  EXPECT_EQ(Analysis(recalled.output), Analysis(typed.output));

  // Exported, then analysed: the ratings the book keeps for every race.
  const std::string exported = dir.Path("exported");
  const auto exportRun = RunBinary("", {}, {"book", "--book", book, "export", exported});
  ASSERT_EQ(exportRun.status, 0) << exportRun.errors;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(exported)) {
    if (entry.path().extension() == ".toml") {
      files.push_back(entry.path().string());
    }
  }
  ASSERT_EQ(files.size(), 2u);
  // The result recorded goes with its race.
  int withResult = 0;
  for (const std::string& file : files) {
    withResult += testing_support::ReadFile(file).find("\n[result]\n") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(withResult, 1);
  std::vector<std::string> arguments = {"analyse", "--json"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  const auto analysed = RunBinary("", {}, arguments);
  ASSERT_EQ(analysed.status, 0) << analysed.errors;
  const auto horse = RunBinary("", {}, {"book", "--book", book, "--json", "horse", "SEA BIRD"});
  ASSERT_EQ(horse.status, 0) << horse.errors;
  std::map<std::string, int> kept;  // race time -> SEA BIRD's rating kept
  std::size_t start = 0;
  for (std::size_t end; (end = horse.output.find('\n', start)) != std::string::npos;
       start = end + 1) {
    const auto run = nlohmann::json::parse(horse.output.substr(start, end - start));
    if (run.contains("time")) {  // not the last line, of what is offered next
      kept[run.at("time").get<std::string>()] = run.at("rating").get<int>();
    }
  }
  ASSERT_EQ(kept.size(), 2u) << horse.output;
  start = 0;
  int compared = 0;
  for (std::size_t end; (end = analysed.output.find('\n', start)) != std::string::npos;
       start = end + 1) {
    const auto race = nlohmann::json::parse(analysed.output.substr(start, end - start));
    for (const auto& runner : race.at("runners")) {
      if (runner.at("name") == "SEA BIRD") {
        EXPECT_EQ(runner.at("rating").get<int>(), kept.at(race.at("time").get<std::string>()));
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 2);
}

TEST_F(FormBookDialogue, TwoProgramsKeepTheirRacesInOneBookAtOnce) {
  auto one = std::async(std::launch::async, [&] { return Dialogue(SampleRace(), book); });
  auto two = std::async(std::launch::async, [&] { return Dialogue(SampleRace(), book); });
  const auto a = one.get();
  const auto b = two.get();
  EXPECT_EQ(a.status, 0) << a.output << a.errors;
  EXPECT_EQ(b.status, 0) << b.output << b.errors;
  EXPECT_EQ(a.output.find("could not keep"), std::string::npos) << a.output;
  EXPECT_EQ(b.output.find("could not keep"), std::string::npos) << b.output;
  const auto listed = RunBinary("", {}, {"book", "--book", book});
  EXPECT_NE(listed.output.find("3 horses, 2 races"), std::string::npos) << listed.output;
}

TEST_F(FormBookDialogue, ABadBookEndsTheRunBeforeTheScreenAndIsLeftAsItWas) {
  const std::string notABook = dir.Path("notes.txt");
  WriteFile(notABook, "SEA BIRD runs well on Good going\n");
  const auto run = Dialogue(SampleRace(), notABook);
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.output, "");
  EXPECT_NE(run.errors.find(notABook), std::string::npos) << run.errors;
  EXPECT_EQ(ReadFile(notABook), "SEA BIRD runs well on Good going\n");
}

TEST_F(FormBookDialogue, TheBookOfTheEnvironmentIsUsedAndTheOptionWins) {
  env.emplace_back("TURFOMEX_BOOK", book);
  ASSERT_EQ(RunBinary(SampleRace(), env).status, 0);
  const std::string other = dir.Path("other.book");
  ASSERT_EQ(RunBinary(SampleRace(), env, {"--book", other}).status, 0);
  EXPECT_NE(RunBinary("", {}, {"book", "--book", book}).output.find("1 race"), std::string::npos);
  EXPECT_NE(RunBinary("", {}, {"book", "--book", other}).output.find("1 race"), std::string::npos);
}

}  // namespace
