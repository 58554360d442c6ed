// A damaged form book is never written to: a book whose header and tables
// read well but one page of which is damaged, as `book check` finds it, is
// refused by `import` and by the dialogue with the book's message and
// status 65, and is left byte for byte as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "book/form_book.h"
#include "support/files.h"
#include "support/imported_run.h"
#include "support/run_binary.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

// A book of imported runs many pages long, closed so that all of it is in
// the main file.
void MakeBook(const std::string& path) {
  std::vector<book::ImportedRace> races;
  for (int n = 0; n < 3000; ++n) {
    races.push_back(testing_support::ImportedRun(
        {2025, static_cast<int16_t>(1 + n % 12), static_cast<int16_t>(1 + n % 28)},
        "COURSE " + std::to_string(n % 40), static_cast<int16_t>(1 + n % 9),
        "Horse Number " + std::to_string(n) + " (GB)", std::to_string(n)));
  }
  book::FormBook::Open(path, book::OpenMode::kCreate).ImportRaces(races);
}

const char* const kResults =
    "date,course,off,type,dist_f,going,ran,pos,draw,horse,age,lbs,sp,prize\n"
    "2026-04-01,Thirsk,2:15,Flat,6f,Good,2,1,1,Never Dark (GB),4,126,5/1,1000\n"
    "2026-04-01,Thirsk,2:15,Flat,6f,Good,2,2,2,Sea Bird (GB),4,130,2/1F,3000\n";

TEST(BookDamaged, AnImportOrTheDialogueLeavesADamagedBookAsItWas) {
  TempDir dir;
  const std::string results = dir.Path("results.csv");
  WriteFile(results, kResults);
  // A page a third, a half and two thirds of the way in, its contents
  // overwritten.
  for (const double at : {0.33, 0.5, 0.66}) {
    SCOPED_TRACE(at);
    const std::string path = dir.Path("damaged-" + std::to_string(at) + ".book");
    MakeBook(path);
    std::string bytes = ReadFile(path);
    constexpr std::size_t kPage = 4096;
    const std::size_t page =
        static_cast<std::size_t>(static_cast<double>(bytes.size()) * at) / kPage * kPage;
    bytes.replace(page, 64, 64, '\x5A');
    WriteFile(path, bytes);
    const auto check = RunBinary("", {}, {"book", "--book", path, "check"});
    ASSERT_EQ(check.status, 65) << check.output << check.errors;

    struct Use {
      const char* what;
      std::vector<std::string> arguments;
    };
    for (const Use& use : {Use{"import", {"import", "--book", path, results}},
                           Use{"the dialogue", {"--book", path}}}) {
      SCOPED_TRACE(use.what);
      const auto run = RunBinary("", {}, use.arguments);
      EXPECT_EQ(run.status, 65) << run.output << run.errors;
      EXPECT_NE((run.output + run.errors).find(path + ": is a damaged form book ("),
                std::string::npos)
          << run.output << run.errors;
      EXPECT_TRUE(ReadFile(path) == bytes);
      EXPECT_FALSE(std::filesystem::exists(path + "-wal") &&
                   std::filesystem::file_size(path + "-wal") > 0);
    }
  }
}

}  // namespace
