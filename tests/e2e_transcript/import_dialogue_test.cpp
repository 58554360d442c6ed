// Imported runs offered by the dialogue through the real binary: a results
// file of one horse's runs around today, imported, then a race typed for
// today with --book: the three most recent British runs before today are
// offered, newest first, never a run of today or later; with --abroad the
// run in Ireland is offered among them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

std::chrono::year_month_day DaysFromToday(int days) {
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return std::chrono::year_month_day{today + std::chrono::days{days}};
}

std::string IsoDate(const std::chrono::year_month_day& date) {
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

// NEVER DARK's runs, each known by its value: before today at 10, 40, 100
// and 400 days (1111 to 4444), today (5555) and tomorrow (6666), and in
// Ireland 5 days before (7777).
std::string NeverDarksRuns() {
  struct Run {
    int days;
    const char* course;
    const char* placing;
    const char* price;
    int value;
  };
  const Run runs[] = {{-100, "Catterick", "3", "6/1", 3333},
                      {-10, "Redcar", "2", "3/1", 1111},
                      {0, "Catterick", "1", "2/1", 5555},
                      {-400, "Ripon", "1", "2/1", 4444},
                      {1, "Redcar", "1", "2/1", 6666},
                      {-40, "York", "1", "5/2", 2222},
                      {-5, "Leopardstown (IRE)", "1", "4/1", 7777}};
  std::string text = "date,course,off,type,dist_f,going,pos,horse,horse_id,sp,prize,ran\n";
  for (const Run& run : runs) {
    text += IsoDate(DaysFromToday(run.days)) + "," + run.course + ",2:00,Flat,8f,Good," +
            run.placing + ",Never Dark (GB),77," + run.price + "," + std::to_string(run.value) +
            ",8\n";
  }
  return text;
}

// Today's race at CATTERICK: NEVER DARK, offered the book's races and every
// review declined, and NO FORM without races.
std::string TodaysRace() {
  const std::chrono::year_month_day today = DaysFromToday(0);
  return Lines({"N",
                "",
                "Y",
                "Y",
                "Y",
                "CATTERICK",
                std::to_string(unsigned{today.day()}),
                std::to_string(unsigned{today.month()}),
                "2.30",
                "N",
                "1",
                "0",
                "NEVER DARK",
                "4",
                "9",
                "0",
                "4",
                "NO FORM",
                "3",
                "8",
                "10",
                "2",
                "*",
                "N",
                "N",
                "Y",
                "N",
                "N",
                "N",
                "N",
                "N",
                "",
                "N"});
}

// The lines of the offer: from its heading to the question after it.
std::string Offer(const std::string& transcript) {
  const std::size_t from = transcript.find("The form book holds these races of NEVER DARK:-");
  const std::size_t to = transcript.find("Use the form book's races for NEVER DARK?", from);
  return from == std::string::npos || to == std::string::npos ? std::string()
                                                              : transcript.substr(from, to - from);
}

struct ImportDialogue : ::testing::Test {
  TempDir dir;
  std::string book = dir.Path("form.book");
  void SetUp() override {
    WriteFile(dir.Path("never-dark.csv"), NeverDarksRuns());
    const auto imported = RunBinary("", {}, {"import", "--book", book, dir.Path("never-dark.csv")});
    ASSERT_EQ(imported.status, 0) << imported.errors;
  }
};

TEST_F(ImportDialogue, TheThreeMostRecentBritishRunsBeforeTodayAreOfferedNewestFirst) {
  const auto run = RunBinary(TodaysRace(), {{"TURFOMEX_PRINTER", "/dev/null"}}, {"--book", book});
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  const std::string offer = Offer(run.output);
  ASSERT_FALSE(offer.empty()) << run.output;
  const std::size_t first = offer.find("1111");
  const std::size_t second = offer.find("2222");
  const std::size_t third = offer.find("3333");
  ASSERT_NE(first, std::string::npos) << offer;
  ASSERT_NE(second, std::string::npos) << offer;
  ASSERT_NE(third, std::string::npos) << offer;
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  for (const char* never : {"4444", "5555", "6666", "7777"}) {
    EXPECT_EQ(offer.find(never), std::string::npos) << never << "\n" << offer;
  }
  // The newest carries its day and month; REDCAR ten days before.
  const std::chrono::year_month_day redcar = DaysFromToday(-10);
  EXPECT_NE(offer.find(std::to_string(unsigned{redcar.day()}) + "/" +
                       std::to_string(unsigned{redcar.month()}) + "  REDCAR"),
            std::string::npos)
      << offer;
  // The races were taken, not typed.
  EXPECT_EQ(run.output.find("Do you have details of it's last race? ... y/n   Y"),
            std::string::npos);
  EXPECT_NE(run.output.find("THE TOP-RATED HORSE IS:-            NEVER DARK"), std::string::npos)
      << run.output;
}

TEST_F(ImportDialogue, AbroadOffersTheRunInIrelandAmongThem) {
  const auto run =
      RunBinary(TodaysRace(), {{"TURFOMEX_PRINTER", "/dev/null"}}, {"--book", book, "--abroad"});
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  const std::string offer = Offer(run.output);
  const std::size_t ireland = offer.find("LEOPARDSTOWN");
  ASSERT_NE(ireland, std::string::npos) << offer;
  EXPECT_NE(offer.find("7777"), std::string::npos) << offer;
  EXPECT_LT(ireland, offer.find("1111"));
  EXPECT_NE(offer.find("2222"), std::string::npos) << offer;
  EXPECT_EQ(offer.find("3333"), std::string::npos) << offer;  // the fourth run now
}

}  // namespace
