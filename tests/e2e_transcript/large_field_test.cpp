// Fields larger than the dialogue's, through the real binary: `analyse`
// rates a race file of up to 40 runners (a Grand National) and refuses the
// 41st at its line, while `--load` still refuses a 15th runner, as the
// dialogue takes no more than 14.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

// A chase of `runners` runners, every third of them with a past race; the
// line of the last runner's [[runners]] is kept in lastRunnerLine.
std::string Field(int runners, int* lastRunnerLine = nullptr) {
  std::string text =
      "turfomex = 1\n[race]\ntype = \"chase\"\ncourse = \"AINTREE\"\ndate = 2026-04-11\n"
      "time = \"5.15\"\nfurlongs = 34\n";
  int line = 8;
  for (int i = 0; i < runners; ++i) {
    if (lastRunnerLine != nullptr) {
      *lastRunnerLine = line;
    }
    text += "[[runners]]\nname = \"Runner " + std::to_string(i + 1) +
            "\"\nage = " + std::to_string(7 + i % 5) + "\nweight = \"" +
            std::to_string(10 + i % 2) + "-" + std::to_string(i % 14) + "\"\n";
    line += 4;
    if (i % 3 == 0) {
      text +=
          "[[runners.form]]\nday = 1\nmonth = 3\ncourse = \"HAYDOCK\"\nfurlongs = 26\nprize = " +
          std::to_string(5000 + i * 100) + "\ngoing = 4\nplacing = " + std::to_string(1 + i % 4) +
          "\nsp = \"" + std::to_string(2 + i % 9) + "/1\"\n";
      line += 9;
    }
  }
  return text;
}

TEST(LargeField, AnalyseRatesEveryRunnerOfAFieldOfForty) {
  TempDir temp;
  const std::string file = temp.Path("aintree.toml");
  WriteFile(file, Field(40));
  const auto json = RunBinary("", {}, {"analyse", "--json", file});
  ASSERT_EQ(json.status, 0) << json.errors;
  const nlohmann::json race = nlohmann::json::parse(json.output);
  ASSERT_EQ(race["runners"].size(), 40u);
  int withRecord = 0;
  int previous = 32767;
  for (std::size_t p = 0; p < race["runners"].size(); ++p) {
    const nlohmann::json& runner = race["runners"][p];
    withRecord += runner["record"].get<bool>() ? 1 : 0;
    if (p >= 3) {  // below the three whose close ratings may be adjusted
      EXPECT_LE(runner["rating"].get<int>(), previous) << p;
    }
    previous = runner["rating"].get<int>();
  }
  EXPECT_EQ(withRecord, 14);

  const auto text = RunBinary("", {}, {"analyse", file});
  ASSERT_EQ(text.status, 0) << text.errors;
  // Every runner named once, the top-rated above the table, every other in it.
  const std::string top = race["runners"][0]["name"].get<std::string>();
  EXPECT_NE(text.output.find("THE TOP-RATED HORSE IS:-             " + top + "\n"),
            std::string::npos)
      << text.output;
  for (std::size_t p = 1; p < race["runners"].size(); ++p) {
    const std::string name = race["runners"][p]["name"].get<std::string>();
    const std::string after = race["runners"][p]["record"].get<bool>()
                                  ? std::to_string(race["runners"][p]["rating"].get<int>())
                                  : "There is no record";
    EXPECT_NE(text.output.find(" " + name + " "), std::string::npos) << name;
    EXPECT_NE(text.output.find(after, text.output.find(" " + name + " ")), std::string::npos)
        << name;
  }
  EXPECT_NE(text.output.find("Runner 39 There is no record"), std::string::npos) << text.output;
}

TEST(LargeField, TheFortyFirstRunnerAndTheDialoguesFifteenthAreRefused) {
  TempDir temp;
  int line = 0;
  const std::string file = temp.Path("too-many.toml");
  WriteFile(file, Field(41, &line));
  const auto analysed = RunBinary("", {}, {"analyse", file});
  EXPECT_EQ(analysed.status, 65);
  EXPECT_EQ(analysed.output, "");
  EXPECT_EQ(analysed.errors, file + ":" + std::to_string(line) +
                                 ":1: runners[41]: one runner too many; allowed: at most 40 "
                                 "[[runners]] tables, one for each runner\n");

  int fifteenth = 0;
  WriteFile(file, Field(15, &fifteenth));
  EXPECT_EQ(RunBinary("", {}, {"analyse", file}).status, 0);
  const auto loaded = RunBinary("", {}, {"--load", file});
  EXPECT_EQ(loaded.status, 65);
  EXPECT_EQ(loaded.output, "");
  EXPECT_EQ(loaded.errors, file + ":" + std::to_string(fifteenth) +
                               ":1: runners[15]: one runner too many; allowed: at most 14 "
                               "[[runners]] tables, one for each runner\n");
}

}  // namespace
