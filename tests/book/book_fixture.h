// Races to keep in a form book, made to a pattern, and a temporary folder for
// the book's files, for the form book's tests and its writer helper.
#pragma once

#include <string>

#include "book/kept_race.h"
#include "record/race_record.h"

namespace book_testing {

// A past race of the given course, placing and date (0/0 for no date).
record::PastRaceRecord PastRace(const std::string& course, int16_t placing, int16_t day = 0,
                                int16_t month = 0);

// Race number n of a pattern: "RACE n" at CATTERICK-like values, with
// RunnersIn(n) runners, each with three past races.
int RunnersIn(int64_t n);
record::RaceRecord PatternRace(int64_t n);
// One verdict per runner: ratings falling in card order.
book::RaceAnalysis AnalysisOf(const record::RaceRecord& race);

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace book_testing
