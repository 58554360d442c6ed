// make_book: a form book made from a results file as the import command
// makes it (in process, without its summary), and, when asked, a day's race
// cards of horses the book knows (no form in them: the book gives it), for
// measuring `turfomex analyse --book`.
//
//   make_book BOOK RESULTS.csv [CARDS_DIR COUNT]
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "book/form_book.h"
#include "commands/import/unpriced_runs.h"
#include "resultsfile/results_reader.h"

namespace {

constexpr int kRunnersPerCard = 12;

void WriteCards(const std::string& folder, int count, const std::vector<std::string>& horses,
                const book::BookDate& lastDay) {
  // The fixed seed makes the same list of horses give the same cards on each run with the same
  // library.
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, horses.size() - 1);
  const char* const times[] = {"1.15", "1.50", "2.25", "3.00", "3.35", "4.10", "4.45", "5.20"};
  for (int i = 0; i < count; ++i) {
    std::ofstream card(folder + "/race" + std::to_string(i) + ".toml");
    // Eight cards make one course's day: card 10 is COURSE 1 at 2.25. The date is the last day of
    // the year of the last race read, so no card falls before that race.
    card << "turfomex = 1\n[race]\ntype = \"flat\"\ncourse = \"COURSE " << i / 8 << "\"\n"
         << "date = " << book::DateText({lastDay.year, 12, 31}) << "\ntime = \"" << times[i % 8]
         << "\"\nfurlongs = 8\n";
    for (int r = 0; r < kRunnersPerCard; ++r) {
      // Draws run from 1 to 12 and prices from 2/1 to 13/1.
      card << "\n[[runners]]\nname = \"" << horses[pick(random)] << "\"\nage = 4\n"
           << "weight = \"9-0\"\ndraw = " << r + 1 << "\nprice = \"" << 2 + r << "/1\"\n";
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::cerr << "usage: make_book BOOK RESULTS.csv [CARDS_DIR COUNT]\n";
    return 2;
  }
  try {
    book::FormBook formBook = book::FormBook::Open(argv[1], book::OpenMode::kCreate);
    resultsfile::ResultsReader reader(argv[2]);
    if (!reader.Open()) {
      std::cerr << reader.FailureMessage() << '\n';
      return 1;
    }
    std::vector<std::string> horses;
    book::BookDate lastDay;
    book::FormBook::Import import = formBook.BeginImport();
    while (std::optional<resultsfile::ResultRace> race = reader.NextRace()) {
      commands::import::PriceUnpricedRuns(*race);
      if (race->british) {
        for (const book::ImportedRun& run : race->runs) {
          horses.push_back(run.horseKey);
        }
      }
      lastDay = race->Date();
      import.Add(std::move(*race));
    }
    const book::ImportSummary summary = import.Commit();
    std::cerr << summary.added << " runs in " << argv[1] << '\n';
    if (argc == 5) {
      std::sort(horses.begin(), horses.end());
      horses.erase(std::unique(horses.begin(), horses.end()), horses.end());
      WriteCards(argv[3], std::atoi(argv[4]), horses, lastDay);
    }
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
