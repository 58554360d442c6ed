/*
 * Turns the text of a day's cards into races, counts of what was left out, and faults.
 * ReadRacecardsJson parses the text and gives the root to a Reader, whose Document walks either
 * shape and calls Race for each race it reaches. Race lets DeclaredOf pick out the fields as the
 * file writes them, then hands them to CardRaceOf, whose answer decides whether the race is kept,
 * counted as left out or put among the faults. The Reader holds the running race number and the
 * result until Take moves the result out, so Take comes last.
 */
#include "racecards/racecards_json.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "racecards/declared_race.h"
#include "text/one_line.h"

namespace racecards {

namespace {

// Read keeping the order of the file: the races come out as the file lists them.
using json = nlohmann::ordered_json;

std::string_view WithoutByteOrderMark(std::string_view content) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  // Content shorter than the mark gives a shorter substr, which cannot equal it, so empty content
  // passes through unchanged.
  if (content.substr(0, kMark.size()) == kMark) {
    content.remove_prefix(kMark.size());
  }
  return content;
}

// Gives a place at or past the end when only blanks are left, so callers compare it with the size
// before indexing.
std::size_t FirstNonBlank(std::string_view text, std::size_t from) {
  while (from < text.size() &&
         (text[from] == ' ' || text[from] == '\t' || text[from] == '\n' || text[from] == '\r')) {
    ++from;
  }
  return from;
}

// A field missing from the race.
struct Missing {
  std::string field;
};

// A null value counts as absent, so "course": null lets the nesting's course stand in. The pointer
// leads into object and is good only as long as object is.
const json* Field(const json& object, const char* name) {
  const auto found = object.find(name);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

// A text field; a number is taken as its digits.
std::optional<std::string> TextOf(const json* value) {
  if (value == nullptr) {
    return std::nullopt;
  }
  if (value->is_string()) {
    return value->get<std::string>();
  }
  if (value->is_number_integer()) {
    return std::to_string(value->get<int64_t>());
  }
  if (value->is_number_unsigned()) {
    return std::to_string(value->get<uint64_t>());
  }
  if (value->is_number_float()) {
    // %g drops a needless fraction and keeps six significant digits: 8.0 gives "8" and 10.5 gives
    // "10.5".
    char text[32];
    std::snprintf(text, sizeof text, "%g", value->get<double>());
    return text;
  }
  return std::nullopt;
}

// A whole number, written as one or as its digits; anything else is none.
std::optional<int64_t> WholeOf(const json* value) {
  if (value == nullptr) {
    return std::nullopt;
  }
  if (value->is_number_integer()) {
    return value->get<int64_t>();
  }
  if (value->is_number_unsigned()) {
    const uint64_t number = value->get<uint64_t>();
    return number > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(number);
  }
  if (value->is_number_float()) {
    const double number = value->get<double>();
    // The bound on the size keeps the cast to int64_t defined; 126.0 gives 126, while 126.5 gives
    // none.
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15) {
      return static_cast<int64_t>(number);
    }
    return std::nullopt;
  }
  if (value->is_string()) {
    const std::string& digits = value->get_ref<const std::string&>();
    // Fifteen digits fit in int64_t, so std::stoll below cannot throw. A sign, blank or point
    // makes the text none: "9" gives 9, "-9" and "9.5" do not.
    if (digits.empty() || digits.size() > 15 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    return std::stoll(digits);
  }
  return std::nullopt;
}

bool SaysNonRunner(const json* value) {
  if (value == nullptr) {
    return false;
  }
  if (value->is_boolean()) {
    return value->get<bool>();
  }
  if (value->is_string()) {
    std::string text = value->get<std::string>();
    for (char& c : text) {
      // std::tolower is undefined for most negative values, which a char outside ASCII may have,
      // hence the step through unsigned char.
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text == "non-runner" || text == "non runner" || text == "nr" || text == "true";
  }
  return false;
}

// What the nesting says of a race: its region, course and off time.
struct Place {
  std::string region;
  std::string course;
  std::string offTime;
};

// The race's fields, the keys of the nesting standing in for those missing.
std::variant<DeclaredRace, Missing> DeclaredOf(const json& object, const Place& place) {
  DeclaredRace race;
  race.raceId = TextOf(Field(object, "race_id")).value_or("");
  race.region = TextOf(Field(object, "region")).value_or(place.region);
  race.raceName = TextOf(Field(object, "race_name")).value_or("");
  // Tries name, then other, then the value from the nesting, an empty instead meaning there is
  // none. A field that holds "" is present, so nothing replaces it.
  const auto text = [&](const char* name, const char* other,
                        const std::string& instead) -> std::optional<std::string> {
    std::optional<std::string> value = TextOf(Field(object, name));
    if (!value && other != nullptr) {
      value = TextOf(Field(object, other));
    }
    if (!value && !instead.empty()) {
      value = instead;
    }
    return value;
  };
  const std::optional<std::string> course = text("course", nullptr, place.course);
  const std::optional<std::string> offTime = text("off_time", nullptr, place.offTime);
  race.course = course.value_or("");
  race.offTime = offTime.value_or("");
  const std::optional<std::string> date = text("date", nullptr, "");
  race.date = date.value_or("");
  // The first field found missing ends the reading: a race lacking both date and type is reported
  // for its date only.
  if (!course) {
    return Missing{"course"};
  }
  if (!date) {
    return Missing{"date"};
  }
  if (!offTime) {
    return Missing{"off_time"};
  }
  const std::optional<std::string> distance = text("distance_f", "distance", "");
  if (!distance) {
    return Missing{"distance_f"};
  }
  race.distance = *distance;
  const std::optional<std::string> type = text("type", "race_type", "");
  if (!type) {
    return Missing{"type"};
  }
  race.type = *type;
  const json* runners = Field(object, "runners");
  if (runners == nullptr || !runners->is_array()) {
    return Missing{"runners"};
  }
  for (const json& entry : *runners) {
    DeclaredRunner runner;
    // An entry that is no object is still added, with an empty name and no numbers, so that it
    // reaches CardRaceOf rather than vanishing here.
    if (entry.is_object()) {
      runner.name = TextOf(Field(entry, "name")).value_or("");
      runner.age = WholeOf(Field(entry, "age"));
      runner.pounds = WholeOf(Field(entry, "lbs"));
      runner.draw = WholeOf(Field(entry, "draw"));
      runner.number = WholeOf(Field(entry, "number"));
      // The jockey's place can mark a non-runner too: "Non-Runner" there is lowered to
      // "non-runner" and matches.
      runner.nonRunner =
          SaysNonRunner(Field(entry, "non_runner")) || SaysNonRunner(Field(entry, "jockey"));
    }
    race.runners.push_back(std::move(runner));
  }
  return race;
}

class Reader {
 public:
  Reader(std::string_view fileName, bool abroad)
      : fileName_(text::OneLineShown(fileName)), abroad_(abroad) {}

  void Race(const json& object, const Place& place) {
    // Counted before any check, so refused and left-out races take a number too, and "race 3" is
    // the third one reached in the file.
    ++count_;
    const std::string number = "race " + std::to_string(count_);
    if (!object.is_object()) {
      read_.faults.push_back(fileName_ + ": " + number + ": not a race object");
      return;
    }
    std::variant<DeclaredRace, Missing> declared = DeclaredOf(object, place);
    if (const auto* missing = std::get_if<Missing>(&declared)) {
      // DeclaredOf gave back only the missing field's name, so the label is built again from what
      // the race and its nesting do hold.
      DeclaredRace partial;
      partial.course = TextOf(Field(object, "course")).value_or(place.course);
      partial.offTime = TextOf(Field(object, "off_time")).value_or(place.offTime);
      partial.date = TextOf(Field(object, "date")).value_or("");
      partial.raceId = TextOf(Field(object, "race_id")).value_or("");
      read_.faults.push_back(fileName_ + ": " + number + " (" + RaceLabel(partial) +
                             "): missing field \"" + missing->field + "\"");
      return;
    }
    const DeclaredRace& race = std::get<DeclaredRace>(declared);
    Reading reading = CardRaceOf(race, abroad_);
    if (auto* refused = std::get_if<Refused>(&reading)) {
      read_.faults.push_back(fileName_ + ": " + number + " (" + RaceLabel(race) +
                             "): " + text::OneLineShown(refused->why));
    } else if (const auto* leftOut = std::get_if<LeftOut>(&reading)) {
      // The conditional yields the counter itself, not a copy, so the increment lands in
      // read_.leftOut.
      ++(*leftOut == LeftOut::kAbroad ? read_.leftOut.abroad : read_.leftOut.bumpers);
    } else {
      Read& taken = std::get<Read>(reading);
      // Non-runners are added for kept races only; those of a race refused or left out are not in
      // the count.
      read_.leftOut.nonRunners += taken.nonRunners;
      read_.races.push_back(std::move(taken.race));
    }
  }

  void Document(const json& root) {
    if (root.is_array()) {
      for (const json& race : root) {
        // A list has no nesting to stand in, so each race must hold its own course and off_time.
        Race(race, {});
      }
      return;
    }
    for (const auto& [region, courses] : root.items()) {
      // A value that is no object at the region or course level is passed over without a number or
      // a fault; at the off-time level Race reports it.
      if (!courses.is_object()) {
        continue;
      }
      for (const auto& [course, times] : courses.items()) {
        if (!times.is_object()) {
          continue;
        }
        for (const auto& [offTime, race] : times.items()) {
          Race(race, {region, course, offTime});
        }
      }
    }
  }

  void Fault(const std::string& what) { read_.faults.push_back(fileName_ + ": " + what); }

  CardsRead Take() { return std::move(read_); }

 private:
  std::string fileName_;
  bool abroad_;
  int count_ = 0;
  CardsRead read_;
};

}  // namespace

bool LooksLikeJson(std::string_view content) {
  content = WithoutByteOrderMark(content);
  const std::size_t first = FirstNonBlank(content, 0);
  if (first >= content.size()) {
    return false;
  }
  if (content[first] == '{') {
    return true;
  }
  if (content[first] != '[') {
    return false;
  }
  // A '[' may also open a TOML table: "[race]" goes on with a letter and "[[runners]]" with
  // another '[', so neither is taken for JSON.
  const std::size_t next = FirstNonBlank(content, first + 1);
  return next < content.size() && (content[next] == '{' || content[next] == ']');
}

CardsRead ReadRacecardsJson(std::string_view content, std::string_view fileName, bool abroad) {
  Reader reader(fileName, abroad);
  json root;
  try {
    root = json::parse(WithoutByteOrderMark(content));
  } catch (const json::exception& error) {
    // A syntax error, or a number too large for any type (out_of_range).
    reader.Fault(std::string("not valid JSON: ") + text::OneLineShown(error.what()));
    // No race has been read yet, so the result holds this one fault and nothing else.
    return reader.Take();
  }
  reader.Document(root);
  return reader.Take();
}

}  // namespace racecards
