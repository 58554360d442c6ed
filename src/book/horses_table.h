// HorsesTable and AliasesTable: the horses of the results files and the
// name keys each ran under (table imported_horses), and the ids of other
// files' id series found to be a horse the book knows by another id (table
// horse_aliases).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "book/book_sql.h"

namespace book {

class HorsesTable {
 public:
  explicit HorsesTable(BookSql sql) : sql_(sql) {}

  // The keys the horse (a HorseIdentity) ran under.
  std::vector<std::string> KeysOf(const std::string& horse);
  void Insert(const std::string& horse, const std::string& key);
  // Lists the horse and key of every run from the run numbered firstRun on;
  // or of every run, read in the order of the index by key and horse.
  void AddOfRunsFrom(int64_t firstRun);
  void AddOfEveryRun();

 private:
  BookSql sql_;
};

class AliasesTable {
 public:
  explicit AliasesTable(BookSql sql) : sql_(sql) {}

  // Every alias, with the id the book knows its horse by.
  std::unordered_map<std::string, std::string> All();
  void Insert(const std::string& alias, const std::string& horseId);
  // The runs kept under an alias, and its horse's keys, moved to the id the
  // book knows the horse by.
  void MoveAliased();

 private:
  BookSql sql_;
};

}  // namespace book
