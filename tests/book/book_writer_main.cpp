// A tests-only helper: keeps pattern races in a form book in a loop and says
// on standard output, one line each, that it has opened the book and which
// race it has committed. The crash
// tests kill it with SIGKILL at random moments; the two-writer tests run two.
//
//   turfomex_book_writer BOOK FIRST COUNT
// keeps PatternRace(FIRST) to PatternRace(FIRST + COUNT - 1).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "book/book_error.h"
#include "book/book_fixture.h"
#include "book/form_book.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: turfomex_book_writer BOOK FIRST COUNT\n");
    return 2;
  }
  const std::string path = argv[1];
  const long long first = std::atoll(argv[2]);
  const long long count = std::atoll(argv[3]);
  try {
    book::FormBook formBook = book::FormBook::Open(path, book::OpenMode::kCreate);
    constexpr char kOpen[] = "open\n";
    if (::write(STDOUT_FILENO, kOpen, sizeof kOpen - 1) < 0) {
      return 74;
    }
    for (long long n = first; n < first + count; ++n) {
      const racecard::TypedRace race = book_testing::PatternRace(n);
      formBook.KeepRace(race, book_testing::AnalysisOf(race), "2024-06-15");
      // Unbuffered: the line is out before the next race is begun.
      const std::string line = "kept " + std::to_string(n) + "\n";
      if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) {
        return 74;
      }
    }
  } catch (const book::BookError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return error.status();
  }
  return 0;
}
