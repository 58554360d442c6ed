// FormIndex: every run of the form book read once into memory, so that the
// form of many races is recalled without a query each. Its Recall gives
// exactly what the book's own recall (book::FormBook::RecallForm) gives for
// the same name, day and horse on the book as it was read. It is never changed after it is read, so
// threads may share it.
//
// It is kept small, for books of millions of runs: each text (a course, a
// name, a horse's identity, a key, an off time) is held once and referred to
// by number, an imported run is a few numbers, and the runs are one vector,
// each horse's together, newest first.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "racecard/typed_race.h"
#include "recall/recalled_form.h"
#include "recall/runs_of_horse.h"

namespace recall {

// An imported run as a FormIndex takes it: its texts need last only while it
// is added.
struct ImportedFormRow {
  RaceDate date;
  std::string_view offTime;
  std::string_view course;
  std::string_view horse;  // HorseIdentity
  std::string_view horseName;
  std::string_view horseKey;
  int16_t furlongs = 0;
  int32_t value = 0;  // the race's, the run's prize as form
  int16_t going = 0;
  int16_t placing = 0;
  race::Price startingPrice;
  bool british = true;
};

class FormIndex {
 public:
  RecalledForm Recall(std::string_view name, const RaceDate& before, bool abroad = false,
                      const std::optional<std::string>& horse = std::nullopt) const;
  // The runs held, imported and kept, for the sizes of progress reports.
  int64_t importedRuns() const { return importedRuns_; }

  // Makes an index of the runs it is given.
  class Builder {
   public:
    Builder();
    Builder(Builder&&) noexcept;
    Builder& operator=(Builder&&) noexcept;
    ~Builder();
    // A kept race a horse of the key ran in. The keys come in byte order,
    // each one's races newest first; a race given again at once (the name
    // twice on one card) counts once.
    void AddKept(std::string_view key, KeptAppearance kept);
    // An imported run, in any order.
    void AddImported(const ImportedFormRow& run);
    FormIndex Build();

   private:
    struct Building;
    std::unique_ptr<Building> building_;
  };

 private:
  using Text = int32_t;  // a number in texts_

  struct Run {
    Text course = 0;
    Text horseName = 0;
    Text offTime = 0;
    int32_t value = 0;
    int16_t year = 0;
    int16_t furlongs = 0;
    int16_t placing = 0;
    int16_t spNumerator = 0;
    int16_t spDenominator = 0;
    int8_t month = 0;
    int8_t day = 0;
    int8_t going = 0;
    bool british = true;
  };
  // A horse of the files: its identity and its runs, runs_[first, first + count).
  struct Horse {
    Text identity = 0;
    int32_t first = 0;
    int32_t count = 0;
  };
  // A key a horse has run under.
  struct KeyOfHorse {
    Text key = 0;
    int32_t horse = 0;  // in horses_
  };

  // The runs of the horse key, as the book's own reading of them gives them.
  RunsOfHorse RunsOf(const std::string& key) const;
  const std::string& TextOf(Text text) const { return texts_[static_cast<std::size_t>(text)]; }

  std::deque<std::string> texts_;  // a deque: a text stays where it is as others are added
  std::vector<Run> runs_;
  std::vector<Horse> horses_;
  std::vector<KeyOfHorse> keys_;  // by key, then horse
  // The kept races of each key, by key.
  std::vector<std::pair<std::string, std::vector<KeptAppearance>>> kept_;
  int64_t importedRuns_ = 0;
};

}  // namespace recall
