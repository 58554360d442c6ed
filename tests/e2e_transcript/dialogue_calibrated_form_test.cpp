// --calibrated on the dialogue through the real binary prices a loaded race
// with the form the book holds of its runners: on a book whose imported runs
// carry official ratings that know the horses' abilities, the calibrated
// page's chances fall as the runners' last ratings do, the best rated
// shortest; the same session on the same races without the ratings does not
// give that order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "book/form_book.h"
#include "book/imported_race.h"
#include "calibrated/generated_book.h"
#include "horse/horse_key.h"
#include "support/catterick_card.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

using calibrated_test::kRatedBookHorses;
using calibrated_test::RatedBookRaces;

// The card's own two runners after the book's horses, named as a card
// names them (the book has "HORSE 3 (GB)").
std::string Card() {
  std::string first;
  for (int h : kRatedBookHorses) {
    first += "[[runners]]\nname = \"Horse " + std::to_string(h) +
             "\"\nage = 5\nweight = \"9-0\"\ndraw = 1\n\n";
  }
  return testing_support::CatterickCard(first);
}

// Both reviews declined; for each of the book's horses its races in the
// book not taken as its past races and none typed (the page reads the
// book's form of it all the same); the card's own runners' past races and
// the further-race question declined, printed, a key under the report and
// one under the page, no more races.
std::string Answers() {
  std::string answers = "N\n\nY\nY\nN\nN\n";
  for (std::size_t h = 0; h < std::size(kRatedBookHorses); ++h) {
    answers += "N\nN\n";
  }
  return answers + "N\nN\nN\nN\nY\nY\n\n\nN\n";
}

// Each runner's chance on the calibrated page, by the name it shows.
std::map<std::string, double> PageChances(const std::string& output) {
  std::map<std::string, double> out;
  const std::size_t page = output.find("CALIBRATED PRICES:-");
  EXPECT_NE(page, std::string::npos) << output;
  if (page == std::string::npos) {
    return out;
  }
  std::istringstream lines(output.substr(page));
  std::string line;
  while (std::getline(lines, line) && line.find("Press any key") == std::string::npos) {
    if (line.size() < 32 || line.back() != '%' || line.rfind("  ", 0) != 0) {
      continue;
    }
    std::string name = line.substr(2, 30);
    name.erase(name.find_last_not_of(' ') + 1);
    out[name] = std::strtod(line.substr(line.rfind(' ') + 1).c_str(), nullptr);
  }
  return out;
}

std::map<std::string, double> Session(const TempDir& temp, const std::string& bookPath,
                                      const std::string& card) {
  const auto run = RunBinary(Answers(), {{"TURFOMEX_PRINTER", temp.Path("lpt1")}},
                             {"--load", card, "--book", bookPath, "--calibrated"});
  EXPECT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_NE(run.output.find("Calibrated prices: "), std::string::npos) << run.output;
  return PageChances(run.output);
}

TEST(DialogueCalibratedForm, ThePageFollowsTheOfficialRatingsTheBookHolds) {
  TempDir temp;
  const std::string figures = temp.Path("figures.book");
  const std::string plain = temp.Path("plain.book");
  const std::vector<book::ImportedRace> withRatings = RatedBookRaces(true);
  book::FormBook::Open(figures, book::OpenMode::kCreate).ImportRaces(withRatings);
  book::FormBook::Open(plain, book::OpenMode::kCreate).ImportRaces(RatedBookRaces(false));
  const std::string card = temp.Path("race.toml");
  WriteFile(card, Card());

  // Each horse's last official rating in the book, best rated first.
  std::map<std::string, int> rating;
  for (const book::ImportedRace& past : withRatings) {
    for (const book::ImportedRun& run : past.runs) {
      rating[run.horseKey] = run.officialRating;
    }
  }
  std::vector<std::string> byRating;  // as the card and the page name them
  for (int h : kRatedBookHorses) {
    byRating.push_back("Horse " + std::to_string(h));
  }
  const auto ratingOf = [&](const std::string& name) {
    return rating[horse::HorseKey(name + " (GB)")];
  };
  std::sort(byRating.begin(), byRating.end(),
            [&](const std::string& a, const std::string& b) { return ratingOf(a) > ratingOf(b); });

  const std::map<std::string, double> rated = Session(temp, figures, card);
  const std::map<std::string, double> unrated = Session(temp, plain, card);
  ASSERT_EQ(rated.size(), 9U);
  ASSERT_EQ(unrated.size(), 9U);
  bool unratedInOrder = true;
  for (std::size_t k = 1; k < byRating.size(); ++k) {
    ASSERT_NE(ratingOf(byRating[k - 1]), ratingOf(byRating[k]));
    EXPECT_GT(rated.at(byRating[k - 1]), rated.at(byRating[k])) << byRating[k];
    unratedInOrder = unratedInOrder && unrated.at(byRating[k - 1]) > unrated.at(byRating[k]);
  }
  EXPECT_FALSE(unratedInOrder);
  // The best rated is the shortest of the whole card, the card's own two
  // runners (whom the book does not know) included.
  const auto shortest = [](const std::map<std::string, double>& chances) {
    return std::max_element(chances.begin(), chances.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
  };
  EXPECT_EQ(shortest(rated), byRating.front());
  EXPECT_NE(shortest(unrated), byRating.front());
}

}  // namespace
