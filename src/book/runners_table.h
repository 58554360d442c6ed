// RunnersTable: the runners of the kept races (table runners), each in its
// place on the card, as it stood there, with what the analysis said of it;
// and the horses, by name key, that the kept races hold.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "book/book_date.h"
#include "book/book_sql.h"
#include "book/kept_race.h"
#include "book/stored_verdict.h"
#include "racecard/typed_race.h"

namespace book {

struct KeptRunner {
  int64_t race = 0;
  int64_t card = 0;              // from 1
  racecard::TypedRunner runner;  // without its form
  RunnerVerdict verdict;
};

// A kept race a horse was a runner in: its number, day and place on the card.
struct RunnerPlace {
  int64_t race = 0;
  BookDate date;
  int64_t card = 0;
};

// The kept races of one name key: its first name in byte order and the races.
struct KeptName {
  std::string key;
  std::string name;
  int64_t races = 0;
};

class RunnersTable {
 public:
  explicit RunnersTable(BookSql sql) : sql_(sql) {}

  // The runner with its verdict, whose forecast and going are stored as
  // `stored` (see book/stored_verdict.h).
  void Insert(int64_t race, int64_t card, const racecard::TypedRunner& runner,
              const RunnerVerdict& verdict, const StoredVerdict& stored);
  // A race's runners in card order.
  std::vector<KeptRunner> OfRace(int64_t race);
  // The runners of the name key, newest race first, then by card.
  std::vector<KeptRunner> OfHorse(const std::string& key);
  // The same as places: newest race first, then by card.
  std::vector<RunnerPlace> PlacesOf(const std::string& key);
  // Every runner's place, by key, then newest race first and by card.
  void ForEachPlace(const std::function<void(std::string_view key, const RunnerPlace&)>& visit);

  // Every name key, with its first name; in byte order of those names.
  std::vector<HorseSummary> Horses();
  // Every name key, in no order.
  std::vector<KeptName> Names();

 private:
  BookSql sql_;
};

}  // namespace book
