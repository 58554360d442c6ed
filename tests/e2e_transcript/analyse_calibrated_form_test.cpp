// analyse --calibrated through the real binary reads the form the book holds
// of today's runners: on a book whose runs carry official ratings that know
// the horses' abilities, the model reads the ratings and today's prices
// follow them, in the order of the ratings, which the same races without
// the ratings do not give; a card's runner the book does not know is
// still priced.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "book/form_book.h"
#include "calibrated/generated_book.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

using calibrated_test::kRatedBookHorses;
using calibrated_test::RatedBookRaces;

// A card after the book's last day; one runner the book has never seen.
std::string Card() {
  std::string card =
      "turfomex = 1\n[race]\ntype = \"flat\"\ncourse = \"YORK\"\ndate = 2024-12-02\n"
      "time = \"2.30\"\nfurlongs = 6\n";
  for (int h : kRatedBookHorses) {
    card += "\n[[runners]]\nname = \"Horse " + std::to_string(h) +
            "\"\nage = 5\nweight = \"9-0\"\ndraw = 1\n";
  }
  return card + "\n[[runners]]\nname = \"STRANGER\"\nage = 5\nweight = \"9-0\"\ndraw = 1\n";
}

// Each runner's calibrated percentage, by name.
std::map<std::string, double> Percents(const std::string& bookPath, const std::string& race) {
  const auto run =
      RunBinary("", {}, {"analyse", "--json", "--book", bookPath, "--calibrated", race});
  EXPECT_EQ(run.status, 0) << run.errors;
  std::map<std::string, double> out;
  const nlohmann::json object = nlohmann::json::parse(run.output);
  for (const nlohmann::json& runner : object["runners"]) {
    out[runner["name"].get<std::string>()] = runner["calibrated"]["percent"].get<double>();
  }
  return out;
}

TEST(AnalyseCalibratedForm, TodaysPricesFollowTheOfficialRatingsTheBookHolds) {
  TempDir temp;
  const std::string figures = temp.Path("figures.book");
  const std::string plain = temp.Path("plain.book");
  book::FormBook::Open(figures, book::OpenMode::kCreate).ImportRaces(RatedBookRaces(true));
  book::FormBook::Open(plain, book::OpenMode::kCreate).ImportRaces(RatedBookRaces(false));
  const std::string race = temp.Path("race.toml");
  WriteFile(race, Card());

  // Each horse's last official rating in the book.
  std::map<std::string, int> rating;
  for (const book::ImportedRace& past : RatedBookRaces(true)) {
    for (const book::ImportedRun& run : past.runs) {
      rating[run.horseKey] = run.officialRating;
    }
  }
  std::vector<std::string> byRating;  // best rated first
  for (int h : kRatedBookHorses) {
    byRating.push_back("HORSE " + std::to_string(h));
  }
  std::sort(byRating.begin(), byRating.end(),
            [&](const std::string& a, const std::string& b) { return rating[a] > rating[b]; });
  const auto name = [](const std::string& key) { return "Horse " + key.substr(6); };
  const std::map<std::string, double> rated = Percents(figures, race);
  const std::map<std::string, double> unrated = Percents(plain, race);
  ASSERT_EQ(rated.size(), 8U);
  ASSERT_EQ(unrated.size(), 8U);
  // With the ratings the chances fall as the ratings do; without them the
  // prices alone do not put the horses in that order.
  bool unratedInOrder = true;
  for (std::size_t k = 1; k < byRating.size(); ++k) {
    ASSERT_NE(rating[byRating[k - 1]], rating[byRating[k]]);
    EXPECT_GT(rated.at(name(byRating[k - 1])), rated.at(name(byRating[k]))) << byRating[k];
    unratedInOrder =
        unratedInOrder && unrated.at(name(byRating[k - 1])) > unrated.at(name(byRating[k]));
  }
  EXPECT_FALSE(unratedInOrder);
  EXPECT_LT(rated.at(name(byRating.back())), unrated.at(name(byRating.back())));
  EXPECT_GT(rated.at("STRANGER"), 0.0);
  // The text says the same.
  const auto text = RunBinary("", {}, {"analyse", "--book", figures, "--calibrated", race});
  const auto plainText = RunBinary("", {}, {"analyse", "--book", plain, "--calibrated", race});
  ASSERT_EQ(text.status, 0) << text.errors;
  EXPECT_NE(text.output.find("Calibrated prices: "), std::string::npos) << text.output;
  EXPECT_NE(text.output, plainText.output);
}

}  // namespace
