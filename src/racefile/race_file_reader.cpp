#include "racefile/race_file_reader.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <queue>
#include <stdexcept>

#include "form/past_race.h"
#include "racecard/race_card.h"
#include "racecard/runner_table.h"
#include "racefile/race_file_values.h"
#include "racefile/toml_library.h"
#include "text/one_line.h"
#include "text/utf8.h"

namespace racefile {

namespace {

constexpr auto kMostPastRaces = static_cast<std::size_t>(form::kMostPastRaces);
using form::kPastCourseLength;
using racecard::kCourseLength;
using racecard::kNameLength;
using racecard::kTimeLength;
// How much of a wrong text a message quotes.
constexpr std::size_t kQuotedLength = 40;
// How many faults of one file are put into words; the rest are counted.
constexpr std::size_t kMostMessages = 100;

// Ranges that stay within these bounds let Int16 narrow a 64-bit TOML integer without changing its
// value.
constexpr int64_t kInt16Min = std::numeric_limits<int16_t>::min();
constexpr int64_t kInt16Max = std::numeric_limits<int16_t>::max();

constexpr std::string_view kText20 = "text of one line, at most 20 characters";
constexpr std::string_view kText255 = "text of one line, at most 255 characters";
constexpr std::string_view kDateText = "a date such as 2026-06-15, the year from 1 to 9999";
constexpr int64_t kLatestYear = 9999;
constexpr std::string_view kOddsText =
    "odds such as \"9/2\" (0 to 32767 each, not 0/0) or \"evens\"";
constexpr std::string_view kWeightText =
    "stones-pounds such as \"9-0\" or \"8-13\", pounds 0 to 13, from 0-1 to 2340-7";
constexpr std::string_view kTimeText =
    "text of one line, at most 20 characters; a clock time as cards print the off, 1.00 to "
    "12.59";
// Ends in "; " because Allowed::Words puts the range straight after it: "... pulled up; a whole
// number from -32768 to 32767".
constexpr std::string_view kPlacingText =
    "1, 2, 3, ... for the place, 0 for fell, unseated or pulled up; ";
constexpr std::string_view kResultText = "a [result] table of the race's going and prize";
constexpr std::string_view kGoingText =
    "a going code 1 (Firm) to 6 (Heavy), or one of \"Firm\", \"Good/Firm\", \"Good\", "
    "\"Good/Soft\", \"Soft\", \"Heavy\"";

// What a key allows, put into words only for a message: a fixed text, and
// after it the range of whole numbers when there is one and the text leaves
// room for it (is empty or ends in a blank); a text that says the range in
// its own words, as the going's does, stands alone.
struct Allowed {
  // A view, so the words must outlive the Allowed; the callers here pass literals and constants.
  std::string_view text;
  int64_t lo = 0;
  int64_t hi = -1;  // no range when hi < lo

  std::string Words() const {
    std::string words(text);
    if (lo <= hi && (text.empty() || text.back() == ' ')) {
      words += "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    }
    return words;
  }
};

Allowed Range(int64_t lo, int64_t hi, std::string_view before = {}) {
  return Allowed{before, lo, hi};
}

struct Fault {
  uint32_t line;
  uint32_t column;
  std::size_t order;  // the faults at one place keep the order they were found in
  std::string text;
};

// Orders by line, then column, then order of discovery. As order is a running count, two faults of
// one file never tie: of two at 3:5, the one found 7th comes before the one found 9th.
bool Before(const Fault& a, const Fault& b) {
  if (a.line != b.line) {
    return a.line < b.line;
  }
  return a.column != b.column ? a.column < b.column : a.order < b.order;
}

// A text quoted for a message: at most kQuotedLength characters, with
// control characters shown as '?'.
std::string Quoted(std::string_view value) {
  std::string shown = text::OneLineShown(text::FirstCharacters(value, kQuotedLength));
  // The whole value is counted, not the cut one, so a text of exactly 40 characters gets no dots
  // and one of 41 does.
  if (text::CharacterCount(value) > kQuotedLength) {
    shown += "...";
  }
  return "\"" + shown + "\"";
}

// The buffer has room for whatever the date's small unsigned fields can hold: even "65535-255-255"
// needs only 14 bytes with its closing null.
std::string DateText(const toml::date& date) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d-%02d-%02d", int{date.year}, int{date.month},
                int{date.day});
  return digits;
}

// What a value of the wrong kind is, for a message.
std::string Describe(const toml::node& node) {
  // The pointers from the as_...() calls are used without a test because each case has already
  // settled the node's type.
  switch (node.type()) {
    case toml::node_type::string:
      return "text " + Quoted(node.as_string()->get());
    case toml::node_type::integer:
      return "the number " + std::to_string(node.as_integer()->get());
    case toml::node_type::floating_point:
      return "a number with a fraction";
    case toml::node_type::boolean:
      return node.as_boolean()->get() ? "true" : "false";
    case toml::node_type::date:
      return "a date";
    case toml::node_type::time:
      return "a time of day";
    case toml::node_type::date_time:
      return "a date and time";
    case toml::node_type::array:
      return "a list";
    case toml::node_type::table:
      return "a table";
    case toml::node_type::none:
      break;
  }
  return "nothing";
}

std::string Join(std::initializer_list<std::string_view> keys) {
  std::string joined;
  for (const std::string_view key : keys) {
    if (!joined.empty()) {
      joined += ", ";
    }
    joined += key;
  }
  return joined;
}

// A table's values at the keys it may hold, found in one walk of the table
// (a key it may not hold is a fault: see Reader::CheckKeys), so that a value
// is then found among a few keys rather than searched for in the table.
class Keyed {
 public:
  // The most keys a table of a race file may hold: a runner's nine.
  static constexpr std::size_t kMostKeys = 9;

  Keyed(const toml::table& table, std::initializer_list<std::string_view> keys) : table_(table) {
    if (keys.size() > kMostKeys) {
      throw std::logic_error("a race file's table given more keys than a table may hold");
    }
    for (const std::string_view key : keys) {
      keys_[count_++] = key;
    }
  }

  // Keeps node at key, when key is one of the table's; false when it is not.
  bool Keep(std::string_view key, const toml::node& node) {
    for (std::size_t i = 0; i < count_; ++i) {
      if (Same(keys_[i], key)) {
        nodes_[i] = &node;
        return true;
      }
    }
    return false;
  }

  // The value at key, one of the table's keys; null when the table has none.
  // The reader asks for the keys mostly in the order they are listed, so the
  // search starts after the key found last.
  const toml::node* get(std::string_view key) const {
    std::size_t i = next_;
    for (std::size_t tried = 0; tried < count_; ++tried) {
      if (i == count_) {
        i = 0;
      }
      if (Same(keys_[i], key)) {
        next_ = i + 1;
        return nodes_[i];
      }
      ++i;
    }
    return nullptr;
  }

  const toml::source_region& source() const { return table_.source(); }

 private:
  // Keys are a few letters: compared in place rather than by a call.
  static bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
      return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) {
        return false;
      }
    }
    return true;
  }

  const toml::table& table_;
  std::array<std::string_view, kMostKeys> keys_{};
  std::array<const toml::node*, kMostKeys> nodes_{};
  std::size_t count_ = 0;
  mutable std::size_t next_ = 0;
};

// The checks of one file; every fault found is kept and the reading goes on.
class Reader {
 public:
  Reader(std::string_view fileName, std::size_t mostRunners)
      : shownFileName_(text::OneLineShown(fileName)), mostRunners_(mostRunners) {}

  // The other Add overloads end in this one, the single place where a fault is counted and kept.
  // The stored text reads like "race.day: 45 is out of range; allowed: a whole number from 1 to
  // 31"; Located adds the file name and place later.
  void Add(const toml::source_position& at, std::string_view key, std::string_view problem,
           std::string_view allowed) {
    // Counted ahead of the early return below, so that a fault whose text is dropped still makes
    // ReadDocument refuse the file and still shows in the closing count of Messages. The new count
    // also serves as the fault's order.
    ++count_;
    // Only the first kMostMessages faults by place are kept: the latest of
    // them is on top, and goes when one before it comes.
    Fault fault{at.line, at.column, count_, {}};
    // With the heap full, a fault that does not come before the top would be the next to go, so it
    // is left before its text is built.
    if (faults_.size() == kMostMessages && !Before(fault, faults_.top())) {
      return;
    }
    std::string text(key);
    text += ": ";
    text += problem;
    text += "; allowed: ";
    text += allowed;
    fault.text = std::move(text);
    faults_.push(std::move(fault));
    // The heap holds kMostMessages + 1 entries for a moment. The one popped is an older fault, as
    // the test above lets a new one into a full heap only when it comes before the top.
    if (faults_.size() > kMostMessages) {
      faults_.pop();
    }
  }
  void Add(const toml::node& at, std::string_view key, std::string_view problem,
           std::string_view allowed) {
    Add(at.source().begin, key, problem, allowed);
  }

  // Every key of table must be one of keys: the values at those keys.
  Keyed CheckKeys(const toml::table& table, const std::string& path,
                  std::initializer_list<std::string_view> keys) {
    Keyed keyed(table, keys);
    for (auto&& [key, node] : table) {
      if (!keyed.Keep(key.str(), node)) {
        const std::string where = path.empty() ? "the top of the file" : "[" + path + "]";
        Add(key.source().begin, Path(path, key.str()), "unknown key",
            "in " + where + " only " + Join(keys));
      }
    }
    return keyed;
  }

  // Path("race", "day") is "race.day"; with an empty path, used for the top of the file, the key
  // stands alone.
  static std::string Path(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
  }

  // The node at key, or a fault at the table when a required key is missing.
  void Add(const toml::node& at, std::string_view key, std::string_view problem,
           const Allowed& allowed) {
    // The words are put together here, once a fault is certain, so a value that passes builds no
    // text.
    Add(at, key, problem, allowed.Words());
  }

  const toml::node* Find(const Keyed& table, const std::string& path, std::string_view key,
                         const Allowed& allowed, bool required) {
    const toml::node* node = table.get(key);
    if (node == nullptr && required) {
      Add(table.source().begin, Path(path, key), "missing", allowed.Words());
    }
    return node;
  }

  std::optional<int64_t> Whole(const Keyed& table, const std::string& path, std::string_view key,
                               const Allowed& allowed, bool required = true) {
    const toml::node* node = Find(table, path, key, allowed, required);
    if (node == nullptr) {
      return std::nullopt;
    }
    const auto* integer = node->as_integer();
    if (integer == nullptr) {
      Add(*node, Path(path, key), "found " + Describe(*node), allowed);
      return std::nullopt;
    }
    const int64_t value = integer->get();
    if (value < allowed.lo || value > allowed.hi) {
      Add(*node, Path(path, key), std::to_string(value) + " is out of range", allowed);
      return std::nullopt;
    }
    return value;
  }

  std::optional<int16_t> Int16(const Keyed& table, const std::string& path, std::string_view key,
                               const Allowed& allowed, bool required = true) {
    const auto value = Whole(table, path, key, allowed, required);
    return value ? std::optional<int16_t>(static_cast<int16_t>(*value)) : std::nullopt;
  }

  // A text value; the node is given back for the checks of its form.
  const toml::value<std::string>* String(const Keyed& table, const std::string& path,
                                         std::string_view key, const Allowed& allowed,
                                         bool required = true) {
    const toml::node* node = Find(table, path, key, allowed, required);
    if (node == nullptr) {
      return nullptr;
    }
    const auto* string = node->as_string();
    if (string == nullptr) {
      Add(*node, Path(path, key), "found " + Describe(*node), allowed);
    }
    return string;
  }

  // Text as it would be typed: one line of at most maxCharacters characters.
  std::optional<std::string> Text(const Keyed& table, const std::string& path, std::string_view key,
                                  std::string_view allowed, std::size_t maxCharacters) {
    const auto* string = String(table, path, key, Allowed{allowed});
    if (string == nullptr) {
      return std::nullopt;
    }
    const std::string& value = string->get();
    if (value.find('\n') != std::string::npos) {
      Add(*string, Path(path, key), "holds a line end", allowed);
      return std::nullopt;
    }
    if (!text::IsOneLineText(value)) {
      Add(*string, Path(path, key), Quoted(value) + " holds a control character (shown as ?)",
          allowed);
      return std::nullopt;
    }
    const std::size_t length = text::CharacterCount(value);
    if (length > maxCharacters) {
      Add(*string, Path(path, key), "is " + std::to_string(length) + " characters long", allowed);
      return std::nullopt;
    }
    return value;
  }

  std::optional<race::Price> Odds(const Keyed& table, const std::string& path, std::string_view key,
                                  bool required) {
    const auto* string = String(table, path, key, Allowed{kOddsText}, required);
    if (string == nullptr) {
      return std::nullopt;
    }
    const auto odds = ParseOdds(string->get());
    if (!odds) {
      Add(*string, Path(path, key), Quoted(string->get()) + " is not odds", kOddsText);
    }
    return odds;
  }

  // The elements of a list of tables at key, each with its path; a fault for
  // anything else, and for each element past the most allowed.
  std::vector<std::pair<const toml::table*, std::string>> Tables(const Keyed& table,
                                                                 const std::string& path,
                                                                 std::string_view key,
                                                                 std::size_t most,
                                                                 std::string_view what) {
    std::vector<std::pair<const toml::table*, std::string>> tables;
    const toml::node* node = table.get(key);
    if (node == nullptr) {
      return tables;
    }
    const std::string listPath = Path(path, key);
    // Put into words only for a fault.
    const auto allowed = [&] {
      return "at most " + std::to_string(most) + " [[" +
             (path.empty() ? std::string(key) : "runners." + std::string(key)) +
             "]] tables, one for each " + std::string(what);
    };
    const auto* array = node->as_array();
    if (array == nullptr) {
      Add(*node, listPath, "found " + Describe(*node), allowed());
      return tables;
    }
    tables.reserve(array->size());
    for (std::size_t i = 0; i < array->size(); ++i) {
      const toml::node& element = *array->get(i);
      std::string elementPath;
      elementPath.reserve(listPath.size() + 8);
      elementPath += listPath;
      elementPath += '[';
      elementPath += std::to_string(i + 1);
      elementPath += ']';
      if (i == most) {
        Add(element, elementPath, "one " + std::string(what) + " too many", allowed());
      }
      if (const auto* elementTable = element.as_table()) {
        tables.emplace_back(elementTable, std::move(elementPath));
      } else {
        Add(element, elementPath, "found " + Describe(element), allowed());
      }
    }
    return tables;
  }

  std::optional<racecard::TypedRace> ReadDocument(const toml::table& root,
                                                  std::optional<race::RaceResult>& result) {
    if (!ReadVersion(root)) {
      return std::nullopt;
    }
    const Keyed top = CheckKeys(root, "", {"turfomex", "race", "result", "runners"});
    racecard::TypedRace race;
    const toml::node* raceNode = Find(top, "", "race", Allowed{"a [race] table"}, true);
    if (raceNode != nullptr) {
      if (const auto* raceTable = raceNode->as_table()) {
        ReadRace(*raceTable, race);
      } else {
        Add(*raceNode, "race", "found " + Describe(*raceNode), "a [race] table");
      }
    }
    const toml::node* resultNode = top.get("result");
    if (resultNode != nullptr) {
      result.emplace();
      if (const auto* resultTable = resultNode->as_table()) {
        ReadResultTable(*resultTable, *result);
      } else {
        Add(*resultNode, "result", "found " + Describe(*resultNode), kResultText);
      }
    }
    const auto runnerTables = Tables(top, "", "runners", mostRunners_, "runner");
    race.runners.reserve(runnerTables.size());
    if (result) {
      result->finishes.reserve(runnerTables.size());
    }
    for (const auto& [runnerTable, path] : runnerTables) {
      const Keyed runner =
          CheckKeys(*runnerTable, path,
                    {"name", "age", "weight", "draw", "price", "placing", "sp", "ran", "form"});
      race.runners.push_back(ReadRunner(runner, path));
      const race::Finish finish = ReadFinish(runner, path, resultNode != nullptr);
      if (result) {
        result->finishes.push_back(finish);
      }
    }
    if (count_ > 0) {
      result.reset();
      return std::nullopt;
    }
    return race;
  }

  // The faults in the order of their places in the file, the first
  // kMostMessages of them and then how many more there are.
  std::vector<std::string> Messages() {
    // To be called once, after the reading: it empties faults_ but leaves count_ as it is. The
    // heap gives up the latest fault first, which is why kept is walked backwards below.
    std::vector<Fault> kept;
    kept.reserve(faults_.size());
    while (!faults_.empty()) {
      kept.push_back(faults_.top());
      faults_.pop();
    }
    std::vector<std::string> messages;
    messages.reserve(kept.size() + 1);
    for (auto fault = kept.rbegin(); fault != kept.rend(); ++fault) {
      messages.push_back(Located(fault->line, fault->column, fault->text));
    }
    // With 130 faults there are 100 messages with their places and then one line, "30 more faults
    // after these 100".
    if (count_ > kept.size()) {
      messages.push_back(shownFileName_ + ": " + std::to_string(count_ - kept.size()) +
                         " more faults after these " + std::to_string(kept.size()));
    }
    return messages;
  }

  // Every text of a message is shown on one line, control characters as '?'.
  std::string Located(uint32_t line, uint32_t column, std::string_view text) const {
    std::string message(shownFileName_);
    message += ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
    // The text can hold keys taken from the file, and a quoted TOML key may contain escaped
    // control characters, so the whole text is filtered and not just the values that went through
    // Quoted.
    message += text::OneLineShown(text);
    return message;
  }

 private:
  // A file of another format, or none, is not read any further.
  bool ReadVersion(const toml::table& root) {
    const std::string allowed = "turfomex = " + std::to_string(kFormatVersion);
    const toml::node* node = root.get("turfomex");
    if (node == nullptr) {
      // There is no node to point to, so the fault is put at the first character of the file,
      // where the version belongs.
      Add(toml::source_position{1, 1}, "turfomex",
          "missing: this is not a race file, which starts with its format version", allowed);
      return false;
    }
    const auto* integer = node->as_integer();
    if (integer == nullptr) {
      Add(*node, "turfomex", "found " + Describe(*node), allowed);
      return false;
    }
    const int64_t version = integer->get();
    // Numbers above and below the supported one are told apart so that the user learns whether a
    // newer program is needed or the number is simply wrong.
    if (version > kFormatVersion) {
      Add(*node, "turfomex",
          "format " + std::to_string(version) +
              " is newer than this program reads; a later TURFOMEX wrote it",
          allowed);
      return false;
    }
    if (version < kFormatVersion) {
      Add(*node, "turfomex", "there is no format " + std::to_string(version), allowed);
      return false;
    }
    return true;
  }

  void ReadRace(const toml::table& raceTable, racecard::TypedRace& race) {
    const std::string path = "race";
    const Keyed table =
        CheckKeys(raceTable, path, {"type", "course", "date", "day", "month", "time", "furlongs"});
    const std::string_view typeText = "\"flat\", \"hurdle\" or \"chase\"";
    if (const auto* type = String(table, path, "type", Allowed{typeText})) {
      if (const auto parsed = ParseRaceType(type->get())) {
        race.type = *parsed;
      } else {
        Add(*type, "race.type", Quoted(type->get()) + " is not a race type", typeText);
      }
    }
    race.course = Text(table, path, "course", kText20, racecard::kCourseLength).value_or("");
    ReadRaceDate(table, path, race);
    race.time = ReadTime(table, path);
    race.furlongs =
        Int16(table, path, "furlongs",
              Range(1, kInt16Max, "today's distance in furlongs (miles * 8 + furlongs), "))
            .value_or(0);
  }

  // The off as the card prints it. A text that is no clock time is kept as
  // it is, as the dialogue keeps it; a clock time no card shows is refused.
  std::string ReadTime(const Keyed& table, const std::string& path) {
    std::string time = Text(table, path, "time", kTimeText, racecard::kTimeLength).value_or("");
    if (const auto clock = ParseClockTime(time); clock && !IsCardTime(*clock)) {
      Add(*table.get("time"), Path(path, "time"), Quoted(time) + " is no off a card prints",
          kTimeText);
    }
    return time;
  }

  // The race's date: day and month, or a date with its year standing for
  // them (with both, they agree).
  void ReadRaceDate(const Keyed& table, const std::string& path, racecard::TypedRace& race) {
    const toml::node* dateNode = table.get("date");
    std::optional<toml::date> date;
    if (dateNode != nullptr) {
      if (const auto* value = dateNode->as_date()) {
        if (value->get().year >= 1 && value->get().year <= kLatestYear) {
          date = value->get();
        } else {
          Add(*dateNode, Path(path, "date"),
              "the year " + std::to_string(value->get().year) + " is out of range", kDateText);
        }
      } else {
        Add(*dateNode, Path(path, "date"), "found " + Describe(*dateNode), kDateText);
      }
    }
    const bool required = dateNode == nullptr;
    const auto day = Int16(table, path, "day", Range(1, 31), required);
    const auto month = Int16(table, path, "month", Range(1, 12), required);
    if (!date) {
      race.day = day.value_or(0);
      race.month = month.value_or(0);
      return;
    }
    const std::string agree = "the day and month of the date " + DateText(*date) + ", or no " +
                              "day and month beside the date";
    if (day && *day != date->day) {
      Add(*table.get("day"), Path(path, "day"),
          std::to_string(*day) + " does not agree with date " + DateText(*date), agree);
    }
    if (month && *month != date->month) {
      Add(*table.get("month"), Path(path, "month"),
          std::to_string(*month) + " does not agree with date " + DateText(*date), agree);
    }
    race.day = static_cast<int16_t>(date->day);
    race.month = static_cast<int16_t>(date->month);
    race.year = static_cast<int16_t>(date->year);
  }

  void ReadResultTable(const toml::table& resultTable, race::RaceResult& result) {
    const std::string path = "result";
    const Keyed table = CheckKeys(resultTable, path, {"going", "prize"});
    result.going = ReadGoing(table, path);
    result.prize = static_cast<int32_t>(
        Whole(table, path, "prize",
              Range(0, std::numeric_limits<int32_t>::max(), "the winner's prize value, "))
            .value_or(0));
  }

  // A runner's finish in the recorded result: placing and starting price, or
  // ran = false for a non-runner; none of them in a file without [result].
  race::Finish ReadFinish(const Keyed& table, const std::string& path, bool hasResult) {
    race::Finish finish;
    if (!hasResult) {
      for (const std::string_view key : {"placing", "sp", "ran"}) {
        if (const toml::node* node = table.get(key)) {
          Add(*node, Path(path, key), "a runner's result is given, but the race has no [result]",
              "placing, sp and ran only with a [result] table of the race's going and prize");
        }
      }
      return finish;
    }
    if (const toml::node* ran = table.get("ran")) {
      if (const auto* flag = ran->as_boolean()) {
        finish.ran = flag->get();
      } else {
        Add(*ran, Path(path, "ran"), "found " + Describe(*ran), "true, or false for a non-runner");
      }
    }
    if (!finish.ran) {
      for (const std::string_view key : {"placing", "sp"}) {
        if (const toml::node* node = table.get(key)) {
          Add(*node, Path(path, key), "a non-runner has no " + std::string(key),
              "ran = false alone, or placing and sp without ran = false");
        }
      }
      return finish;
    }
    finish.placing =
        Int16(table, path, "placing", Range(kInt16Min, kInt16Max, kPlacingText)).value_or(0);
    finish.startingPrice = Odds(table, path, "sp", true).value_or(race::Price{});
    return finish;
  }

  // table: the runner's keys, checked by ReadDocument.
  racecard::TypedRunner ReadRunner(const Keyed& table, const std::string& path) {
    racecard::TypedRunner runner;
    runner.name = Text(table, path, "name", kText255, racecard::kNameLength).value_or("");
    runner.age = Int16(table, path, "age", Range(1, kInt16Max)).value_or(0);
    if (const auto* weight = String(table, path, "weight", Allowed{kWeightText})) {
      if (const auto pounds = ParseWeight(weight->get())) {
        if (*pounds < 1) {
          Add(*weight, Path(path, "weight"),
              Quoted(weight->get()) + " is no weight a horse carries", kWeightText);
        }
        runner.weightPounds = *pounds;
      } else {
        Add(*weight, Path(path, "weight"), Quoted(weight->get()) + " is not a weight", kWeightText);
      }
    }
    runner.draw = Int16(table, path, "draw", Range(kInt16Min, kInt16Max), false).value_or(0);
    runner.price = Odds(table, path, "price", false);
    const auto pastTables = Tables(table, path, "form", kMostPastRaces, "past race");
    runner.form.reserve(pastTables.size());
    for (const auto& [raceTable, racePath] : pastTables) {
      runner.form.push_back(ReadPastRace(*raceTable, racePath, runner.form.empty()));
    }
    return runner;
  }

  racecard::TypedPastRace ReadPastRace(const toml::table& pastTable, const std::string& path,
                                       bool first) {
    racecard::TypedPastRace race;
    const Keyed table = CheckKeys(
        pastTable, path, {"day", "month", "course", "furlongs", "prize", "going", "placing", "sp"});
    if (first) {
      race.day = Int16(table, path, "day", Range(1, 31)).value_or(0);
      race.month = Int16(table, path, "month", Range(1, 12)).value_or(0);
    } else {
      for (const std::string_view key : {"day", "month"}) {
        if (const toml::node* node = table.get(key)) {
          Add(*node, Path(path, key), "a date is given for the most recent past race only",
              "day and month in the first [[runners.form]] of a runner, none here");
        }
      }
    }
    race.course = Text(table, path, "course", kText255, kPastCourseLength).value_or("");
    race.furlongs = Int16(table, path, "furlongs",
                          Range(1, kInt16Max, "the distance in furlongs (miles * 8 + furlongs), "))
                        .value_or(0);
    race.prize = static_cast<int32_t>(
        Whole(table, path, "prize",
              Range(0, std::numeric_limits<int32_t>::max(), "the prize value, "))
            .value_or(0));
    race.going = ReadGoing(table, path);
    race.placing =
        Int16(table, path, "placing", Range(kInt16Min, kInt16Max, kPlacingText)).value_or(0);
    race.startingPrice = Odds(table, path, "sp", true).value_or(race::Price{});
    return race;
  }

  int16_t ReadGoing(const Keyed& table, const std::string& path) {
    const toml::node* node = Find(table, path, "going", Allowed{kGoingText}, true);
    if (node == nullptr) {
      return 0;
    }
    if (const auto* name = node->as_string()) {
      if (const auto code = ParseGoingName(name->get())) {
        return *code;
      }
      Add(*node, Path(path, "going"), Quoted(name->get()) + " is not a going", kGoingText);
      return 0;
    }
    return Int16(table, path, "going", Allowed{kGoingText, 1, 6}).value_or(0);
  }

  std::string shownFileName_;
  std::size_t mostRunners_;
  std::size_t count_ = 0;  // every fault found
  // A priority_queue keeps its greatest element on top, which under Before is the latest fault.
  // The function has to be passed in, as a default-made function pointer would be null.
  std::priority_queue<Fault, std::vector<Fault>, decltype(&Before)> faults_{&Before};
};

}  // namespace

// The byte count follows kMostFileBytes, but "1 MiB" is fixed text and has to be changed along
// with it.
std::string TooLargeMessage(std::string_view fileName) {
  return text::OneLineShown(fileName) + ": larger than " + std::to_string(kMostFileBytes) +
         " bytes (1 MiB), the most a race file may be; not read further";
}

ReadResult ReadRaceFile(std::string_view content, std::string_view fileName,
                        std::size_t mostRunners) {
  ReadResult result;
  if (content.size() > kMostFileBytes) {
    result.faults.push_back(TooLargeMessage(fileName));
    return result;
  }
  Reader reader(fileName, mostRunners);
  toml::table root;
  try {
    root = toml::parse(content, fileName);
  } catch (const toml::parse_error& error) {
    const toml::source_position at = error.source().begin;
    result.faults.push_back(
        reader.Located(at.line, at.column, "not valid TOML: " + std::string(error.description())));
    return result;
  }
  result.race = reader.ReadDocument(root, result.result);
  result.faults = reader.Messages();
  return result;
}

}  // namespace racefile
