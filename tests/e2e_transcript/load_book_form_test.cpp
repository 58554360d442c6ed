// A race file loaded into the dialogue with a form book, through the real
// binary: each runner the file gives no form is offered the book's races,
// as typing the race offers them, while a runner whose form is in the file
// keeps it and is offered nothing; without the book the loaded race is
// asked as before.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

const std::string kExample =
    std::string(TURFOMEX_TEST_DIR) + "/../examples/catterick-flat-race.toml";

std::string IsoDate(int daysFromToday) {
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day date{today + std::chrono::days{daysFromToday}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    out += line + "\n";
  }
  return out;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The sample race run today, RIVER DANCE made NEVER DARK without form: SEA
// BIRD keeps its race from the file, NEVER DARK and NO FORM have none.
std::string TodaysFile() {
  std::string race = ReadFile(kExample);
  race = Replaced(race, "day = 15\nmonth = 6", "date = " + IsoDate(0));
  race = Replaced(race, "name = \"RIVER DANCE\"", "name = \"NEVER DARK\"");
  const std::size_t form = race.find("[[runners.form]]\nday = 10");
  const std::size_t next = race.find("[[runners]]", form);
  return race.erase(form, next - form);
}

// NEVER DARK's two runs and one of SEA BIRD, each known by its prize.
std::string Results() {
  return "date,course,off,type,dist_f,going,pos,horse,horse_id,sp,prize,ran\n" + IsoDate(-10) +
         ",Redcar,2:00,Flat,8f,Good,2,Never Dark (GB),77,3/1,1111,8\n" + IsoDate(-40) +
         ",York,2:00,Flat,8f,Good,1,Never Dark (GB),77,5/2,2222,8\n" + IsoDate(-12) +
         ",Ripon,2:00,Flat,8f,Good,1,Sea Bird,78,2/1,3333,8\n";
}

struct LoadBookForm : ::testing::Test {
  TempDir dir;
  std::string book = dir.Path("form.book");
  std::string file = dir.Path("today.toml");
  void SetUp() override {
    WriteFile(dir.Path("results.csv"), Results());
    const auto imported = RunBinary("", {}, {"import", "--book", book, dir.Path("results.csv")});
    ASSERT_EQ(imported.status, 0) << imported.errors;
    WriteFile(file, TodaysFile());
  }
};

TEST_F(LoadBookForm, ARunnerWithoutFormInTheFileIsOfferedTheBooksRaces) {
  // Both reviews declined; SEA BIRD's race reviewed and no other; NEVER
  // DARK's offer taken, each race reviewed, no other; NO FORM without a
  // race; no print; no more races.
  const std::string answers =
      Lines({"N", "", "Y", "Y", "N", "N", "N", "N", "Y", "N", "N", "N", "N", "N", "", "N"});
  const auto run =
      RunBinary(answers, {{"TURFOMEX_PRINTER", "/dev/null"}}, {"--load", file, "--book", book});
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  const std::size_t offer = run.output.find("The form book holds these races of NEVER DARK:-");
  ASSERT_NE(offer, std::string::npos) << run.output;
  const std::size_t taken = run.output.find("Use the form book's races for NEVER DARK? ... y/n Y");
  ASSERT_NE(taken, std::string::npos) << run.output;
  const std::string offered = run.output.substr(offer, taken - offer);
  ASSERT_NE(offered.find("1111"), std::string::npos) << offered;
  EXPECT_LT(offered.find("1111"), offered.find("2222")) << offered;
  // SEA BIRD's race is the file's, the book's never offered.
  EXPECT_EQ(run.output.find("races of SEA BIRD"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("3333"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("REDCAR"), std::string::npos);
  EXPECT_NE(run.output.find("Horse:-  NO FORM\n\n\nDo you have details of it's last race?"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("THE TOP-RATED HORSE IS:-            NEVER DARK"), std::string::npos)
      << run.output;
}

TEST_F(LoadBookForm, WithoutTheBookTheRunnerIsAskedAsBefore) {
  const std::string answers =
      Lines({"N", "", "Y", "Y", "N", "N", "N", "N", "N", "N", "N", "", "N"});
  const auto run = RunBinary(answers, {{"TURFOMEX_PRINTER", "/dev/null"}}, {"--load", file});
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_EQ(run.output.find("The form book"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Horse:-  NEVER DARK\n\n\nDo you have details of it's last race?"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("THE TOP-RATED HORSE IS:-              SEA BIRD"), std::string::npos)
      << run.output;
}

}  // namespace
