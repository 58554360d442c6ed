// `turfomex import` on files that would swallow rows or memory: a quote
// that is never closed, a line or field past its bound, NUL bytes and an
// endless run of one row, each refused where it is with status 65 while the
// rest of the file is imported.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "book/form_book.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

const std::string kHeader = "date,course,off,type,dist_f,going,pos,horse,sp\n";

// Twenty races of five runners, rows in finishing order, the favourite's
// name in capitals in every other race: 100 rows on lines 2 to 101.
std::vector<std::string> Rows() {
  std::vector<std::string> rows;
  for (int race = 1; race <= 20; ++race) {
    for (int place = 1; place <= 5; ++place) {
      std::string horse = "Runner " + std::to_string(place) + " Of Race " + std::to_string(race);
      if (place == 2 && race % 2 == 0) {
        for (char& c : horse) {
          c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
      }
      const std::string day = (race < 10 ? "0" : "") + std::to_string(race);
      rows.push_back("2024-06-" + day + ",Catterick,2:30,Flat,8f,Good To Firm," +
                     std::to_string(place) + "," + horse + "," + (place == 2 ? "2/1F" : "8/1") +
                     "\n");
    }
  }
  return rows;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string text = kHeader;
  for (const std::string& row : rows) {
    text += row;
  }
  return text;
}

struct ImportLimits : ::testing::Test {
  TempDir dir;
  std::string book = dir.Path("form.book");

  testing_support::BinaryRun Import(const std::string& file, const std::string& input = "") {
    return RunBinary(input, {}, {"import", "--book", book, file});
  }
  int64_t RunsInBook() {
    return book::FormBook::Open(book, book::OpenMode::kRead).ImportedRunCount();
  }
};

// One row spoilt at line 3: the row and its race (lines 2 to 6) are left
// out, every other race is imported.
TEST_F(ImportLimits, ARowPastABoundIsRefusedWhereItIsAndTheRestIsImported) {
  const struct {
    const char* name;
    std::string row3;  // line 3 as spoilt
    const char* error;
  } cases[] = {
      // The quote swallows the rows after it until the field passes its
      // bound; they are read again as the rows they are.
      {"a quote never closed", "2024-06-01,Catterick,2:30,Flat,8f,Good To Firm,2,\"Runner 2,2/1F\n",
       ":3: quote opened here is never closed\n"},
      {"a long field",
       "2024-06-01,Catterick,2:30,Flat,8f,Good To Firm,2,Runner " + std::string(5000, 'x') +
           ",2/1F\n",
       ":3: field longer than 1024 bytes\n"},
      {"a long line",
       "2024-06-01,Catterick,2:30,Flat,8f,Good To Firm,2,Runner 2,2/1F" + std::string(100000, ',') +
           "\n",
       ":3: line longer than 65536 bytes\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> rows = Rows();
    rows[1] = c.row3;
    const std::string file = dir.Path("results.csv");
    WriteFile(file, Joined(rows));
    std::remove(book.c_str());
    const auto run = Import(file);
    EXPECT_EQ(run.status, 65) << c.name;
    EXPECT_EQ(run.errors, file + c.error) << c.name;
    EXPECT_NE(run.output.find(": 100 rows: 95 runs new, "), std::string::npos)
        << c.name << ": " << run.output;
    EXPECT_NE(run.output.find(", 1 refused, 4 in 1 race with refused rows"), std::string::npos)
        << c.name << ": " << run.output;
    EXPECT_EQ(RunsInBook(), 95) << c.name;
  }
}

// NUL bytes where the header should be refuse the file at once.
TEST_F(ImportLimits, NulBytesOnStandardInputAreNotAResultsFile) {
  const auto run = Import("-", std::string(8 << 20, '\0'));
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.errors, "-:1: not a results file: field longer than 1024 bytes\n");
}

// `yes` of one row: one race, refused at its 41st runner; its further rows
// are passed over.
TEST_F(ImportLimits, OneRowOverAndOverIsOneRaceRefusedAtItsFortyFirstRunner) {
  const std::string row = Rows().front();
  std::string input = kHeader;
  input.reserve(input.size() + row.size() * 200000);
  for (int count = 0; count < 200000; ++count) {
    input += row;
  }
  const auto run = Import("-", input);
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.errors, "-:42: race has more than 40 runners\n");
  EXPECT_NE(run.output.find("-: 200000 rows: 0 runs new, 0 already there; "), std::string::npos)
      << run.output;
  // Nothing was imported: no book is left behind.
  EXPECT_FALSE(std::filesystem::exists(book));
}

}  // namespace
